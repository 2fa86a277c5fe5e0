/*
 * Builds the protocol page at fixed positions. It holds a title label at a larger font, a
 * read-only plain-text memo for the check's findings, and three controls that are created and then
 * hidden straight away.
 */
#include "app/page_protocol.h"

#include "app/form_builder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

namespace zenta {

ProtocolPage::ProtocolPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet5"));

    Label39 = form::label(this, QStringLiteral("Protokol o kontrole zápisnice"), QRect(20, 8, 737, 32), false,
                          QStringLiteral("Label39"));
    // A fresh QFont with only the pixel size set, so the title keeps the default family and weight
    // at 23 pixels.
    QFont title;
    title.setPixelSize(23);
    Label39->setFont(title);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setGeometry(20, 46, 737, 265);
    // The memo only displays findings: read-only and without rich text, so any markup in a quoted
    // text shows as typed. It starts unwrapped, though the complete check switches it to
    // widget-width wrapping once it has filled it.
    RichEdit1->setReadOnly(true);
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form::name(Label39, RichEdit1);

    // The hidden controls lie over the memo's lower part; they are never
    // shown.
    KontrolaZapisnice = form::button(this, QStringLiteral("KontrolaZapisnice"),
                                     QStringLiteral("Kompletná kontrola zápisnice"), QRect(20, 282, 200, 25));
    KontrolaZapisnice->hide();

    chlavicka = form::checkBox(this, QStringLiteral("chlavicka"), QStringLiteral("Bezchybnosť hlavičky"),
                               QRect(236, 286, 180, 17));
    // Disabled as well as hidden, so the box could not be toggled by the user even if something
    // showed it.
    chlavicka->setEnabled(false);
    chlavicka->hide();

    DBGrid_chyb_protokol = new QTableView(this);
    DBGrid_chyb_protokol->setObjectName(QStringLiteral("DBGrid_chyb_protokol"));
    DBGrid_chyb_protokol->setGeometry(430, 260, 327, 50);
    // NoEditTriggers keeps the error-protocol grid view-only; its rows come from the table the
    // complete check writes.
    DBGrid_chyb_protokol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid_chyb_protokol->setAccessibleName(QStringLiteral("Chybový protokol"));
    DBGrid_chyb_protokol->hide();
}

} // namespace zenta
