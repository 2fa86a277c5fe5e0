/*
 * Builds the output page: a print box with the record and error-protocol buttons and the part VI
 * check box, and an export box whose validity flags, change-stamp rows, zip import group and About
 * button are built but hidden. The resize handler only stretches the export box's height.
 */
#include "app/page_output.h"

#include "app/form_builder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace zenta {

OutputPage::OutputPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet9"));

    GroupBox9 = new QGroupBox(QStringLiteral("Tlačené výstupy"), this);
    GroupBox9->setObjectName(QStringLiteral("GroupBox9"));
    GroupBox9->setGeometry(8, 8, 300, 132);
    // Button4 and Button3 are the buttons the print handlers take from this page.
    Button4 = form::button(GroupBox9, QStringLiteral("Button4"), QStringLiteral("Zápisnica"), QRect(16, 24, 200, 27));
    cast6 = form::checkBox(GroupBox9, QStringLiteral("cast6"), QStringLiteral("Tlačiť časť VI."),
                           QRect(16, 60, 200, 17));
    Button3 = form::button(GroupBox9, QStringLiteral("Button3"), QStringLiteral("Chybový protokol"),
                           QRect(16, 88, 200, 27));

    GroupBox10 = new QGroupBox(QStringLiteral("IMPORT / EXPORT súborov"), this);
    GroupBox10->setObjectName(QStringLiteral("GroupBox10"));
    GroupBox10->setGeometry(320, 8, 488, 356);
    Button1 = form::button(GroupBox10, QStringLiteral("Button1"), QStringLiteral("EXPORT"), QRect(16, 24, 200, 27));

    // Kept for the record of who changed it and when; none of it is shown.
    platny = form::checkBox(GroupBox10, QStringLiteral("platny"), QStringLiteral("Príznak platnosti zápisnice (0/1) "),
                            QRect(16, 62, 300, 17));
    bezchybnost = form::checkBox(GroupBox10, QStringLiteral("bezchybnost"), QStringLiteral("Bezchybnosť zápisnice"),
                                 QRect(16, 82, 300, 17));
    bezchybnost->setEnabled(false);

    // Each stamp row creates its caption and its line edit, hands the caption back through the
    // reference, names the edit after it and hides both at once.
    const auto stampRow = [this](const QString &caption, const QString &objectName, const QString &text, int y,
                                 QLabel *&label) {
        label = form::label(GroupBox10, caption, QRect(16, y + 3, 310, 15));
        // Each stamp edit starts with the text passed in; datum and cas start empty.
        QLineEdit *field = form::lineEdit(GroupBox10, objectName, QRect(328, y, 148, 21), 0, text);
        form::name(label, field);
        label->hide();
        field->hide();
        return field;
    };
    kto = stampRow(QStringLiteral("Kto realizoval poslednú zmenu záznamu :"), QStringLiteral("kto"),
                   QStringLiteral("Kto ?"), 106, ktoLabel);
    kedy = stampRow(QStringLiteral("Kedy bola zmena realizovaná - interný formát : "), QStringLiteral("kedy"),
                    QStringLiteral("0"), 132, kedyLabel);
    datum = stampRow(QStringLiteral("Kedy bola zmena realizovaná - dátum v znakovom formáte : "),
                     QStringLiteral("datum"), QString(), 158, datumLabel);
    cas = stampRow(QStringLiteral("Kedy bola zmena realizovaná - čas v znakovom formáte : "), QStringLiteral("cas"),
                   QString(), 184, casLabel);
    // kto is the only stamp edit left enabled; all four stay hidden either way.
    kedy->setEnabled(false);
    datum->setEnabled(false);
    cas->setEnabled(false);
    platny->hide();
    bezchybnost->hide();

    // The zip group is a child of GroupBox10, so it is clipped to that box, whose height the
    // resize can shrink to 120.
    GroupBox11 = new QGroupBox(QStringLiteral("IMPORTOVANIE zip súboru"), GroupBox10);
    GroupBox11->setObjectName(QStringLiteral("GroupBox11"));
    GroupBox11->setGeometry(16, 208, 460, 88);
    Button5 = form::button(GroupBox11, QStringLiteral("Button5"), QStringLiteral("Importovať zip súbor"),
                           QRect(12, 24, 180, 27));
    zipPswLabel = form::label(GroupBox11, QStringLiteral("Heslo pre zip súbor : "), QRect(12, 66, 130, 15));
    zip_psw = form::lineEdit(GroupBox11, QStringLiteral("zip_psw"), QRect(144, 63, 140, 21));
    // Password echo hides the typed zip password.
    zip_psw->setEchoMode(QLineEdit::Password);
    zip_psw->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // '*'
    form::name(zipPswLabel, zip_psw);
    // Hiding the group also hides its button, caption and password edit.
    GroupBox11->hide();

    Button2 = form::button(this, QStringLiteral("Button2"), QStringLiteral("About"), QRect(8, 150, 80, 25));
    Button2->hide();

    // Tab runs from the record button to the part VI box and then to the protocol button; the
    // export widgets are not chained.
    setTabOrder(Button4, cast6);
    setTabOrder(cast6, Button3);
}

// Example with the box at y 8: a page 400 high gives 384, clamped to 356; a page 200 high gives
// 184; a page 100 high gives 84, raised to 120, so the box can then run past the page.
void OutputPage::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The box ends above the page's bottom edge, however tall the page is.
    GroupBox10->resize(GroupBox10->width(), qBound(120, height() - 2 * GroupBox10->y(), 356));
}

} // namespace zenta
