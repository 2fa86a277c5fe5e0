/*
 * Builds the record-header page: a group box of labelled line edits, one per field of the header
 * table, plus a clock display. Each edit made through fieldEdit has its length taken from the
 * header schema and is recorded with its field name in m_bound. After all edits exist, m_bound is
 * re-sorted into schema order and the tab order is set by hand. boundEdits and editFor let other
 * code find an edit by field name.
 */
#include "app/page_header.h"

#include "app/form_builder.h"
#include "store/schema.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace zenta {
namespace {

// Searches the header schema field by field and returns the width of the first field with that
// name, or 0 when no field has it.
int fieldWidth(const QString &field) {
    for (const store::FieldDef &def : store::schema(store::TableId::Zapisnica).fields)
        if (def.name == field)
            return def.width;
    return 0;
}

} // namespace

// Every bound edit is made here, so each one lands in GroupBox5 and in m_bound; an edit built some
// other way is not bound.
QLineEdit *HeaderPage::fieldEdit(const QString &objectName, const QString &field, const QRect &geometry, int limit) {
    // An edit takes as many characters as its field holds unless a smaller
    // limit is given.
    int maxLength = fieldWidth(field);
    // Examples: limit 5 with a field width of 8 gives 5; limit 10 with a width of 8 stays 8; limit
    // 5 with no such field (width 0) gives 5; limit 0 keeps the field width, even when it is 0.
    if (limit > 0 && (maxLength == 0 || limit < maxLength))
        maxLength = limit;
    QLineEdit *edit = form::lineEdit(GroupBox5, objectName, geometry, maxLength);
    // Entries are appended in construction order; the constructor re-sorts them into schema order
    // at its end.
    m_bound.emplace_back(field, edit);
    return edit;
}

// Linear search over m_bound; returns the first edit bound to the field, or nullptr for a field
// with no edit, so callers must check the result.
QLineEdit *HeaderPage::editFor(const QString &field) const {
    for (const auto &[name, edit] : m_bound)
        if (name == field)
            return edit;
    return nullptr;
}

HeaderPage::HeaderPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet2"));

    GroupBox5 = new QGroupBox(QStringLiteral("Zápisnica"), this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    GroupBox5->setGeometry(2, 0, 753, 369);
    QWidget *box = GroupBox5;
    // One row height shared by all single-line edits, except the member edits, which are 19 high.
    constexpr int h = 21;

    // Line 1: "Z celkového počtu [..] členov komisie bolo prítomných [..] členov."
    QLabel *l1a = form::label(box, QStringLiteral("Z celkového počtu   "), QRect(8, 21, 104, 15));
    // The label is passed to form::name with its edit so that the edit is named by the caption in
    // front of it.
    DBEdit1 = fieldEdit(QStringLiteral("DBEdit1"), QStringLiteral("C_POC_CLEN"), QRect(112, 18, 25, h));
    QLabel *l1b = form::label(box, QStringLiteral("členov komisie bolo prítomných"), QRect(142, 21, 166, 15));
    DBEdit2 = fieldEdit(QStringLiteral("DBEdit2"), QStringLiteral("PRIT_CLENY"), QRect(310, 18, 33, h));
    form::label(box, QStringLiteral("členov."), QRect(348, 21, 50, 15));
    form::name(l1a, DBEdit1);
    form::name(l1b, DBEdit2);

    // Line 2
    QLabel *l2 = form::label(box, QStringLiteral("Ďalej boli prítomní   "), QRect(8, 47, 112, 15));
    DBEdit3 = fieldEdit(QStringLiteral("DBEdit3"), QStringLiteral("DALEJ_BOLI"), QRect(120, 44, 593, h));
    form::name(l2, DBEdit3);

    // Line 3
    QLabel *l3a = form::label(box, QStringLiteral("Zápisnica obsahuje"), QRect(8, 73, 96, 15));
    DBEdit25 = fieldEdit(QStringLiteral("DBEdit25"), QStringLiteral("POC_STRAN"), QRect(106, 70, 25, h));
    form::label(box,
                QStringLiteral("strán, správnosť údajov potvrdzujú členovia okrskovej volebnej komisie "
                               "vlastnoručnými podpismi."),
                QRect(136, 73, 600, 15));
    form::name(l3a, DBEdit25);

    // Line 4: chairman and recorder
    QLabel *l4a = form::label(box, QStringLiteral("Predseda volebnej komisie"), QRect(8, 98, 170, 15));
    DBEdit4 = fieldEdit(QStringLiteral("DBEdit4"), QStringLiteral("PRED_VOL_K"), QRect(8, 114, 160, h));
    QLabel *l4b = form::label(box, QStringLiteral("Zapisovateľ volebnej komisie"), QRect(200, 98, 170, 15));
    DBEdit5 = fieldEdit(QStringLiteral("DBEdit5"), QStringLiteral("ZAPISOVATE"), QRect(200, 114, 160, h));
    form::name(l4a, DBEdit4);
    form::name(l4b, DBEdit5);

    // Lines 5 to 7: texts of up to 250 characters
    const auto longText = [&](const QString &caption, const QString &objectName, const QString &field, int y) {
        QLabel *label = form::label(box, caption, QRect(8, y, 400, 15));
        QLineEdit *edit = fieldEdit(objectName, field, QRect(8, y + 16, 537, h));
        form::name(label, edit);
        return edit;
    };
    DBEdit6 = longText(QStringLiteral("Zápisnicu odmietol podpísať   (250 znakov)"), QStringLiteral("DBEdit6"),
                       QStringLiteral("ZAP_ODMIET"), 142);
    DBEdit7 = longText(QStringLiteral("Dôvody odmietnutia podpisu:   (250 znakov)"), QStringLiteral("DBEdit7"),
                       QStringLiteral("DOVOD_ODM"), 184);
    DBEdit24 = longText(QStringLiteral("Okolnosti:   (250 znakov)"), QStringLiteral("DBEdit24"),
                        QStringLiteral("OKOLNOSTI"), 226);
    // The hint in brackets is no part of the field's name.
    DBEdit6->setAccessibleName(QStringLiteral("Zápisnicu odmietol podpísať"));
    DBEdit7->setAccessibleName(QStringLiteral("Dôvody odmietnutia podpisu"));
    DBEdit24->setAccessibleName(QStringLiteral("Okolnosti"));

    // Lines 8 to 10: times and date
    const auto shortField = [&](const QString &caption, const QString &objectName, const QString &field, int y,
                                int width, int limit) {
        QLabel *label = form::label(box, caption, QRect(8, y + 3, 140, 15));
        QLineEdit *edit = fieldEdit(objectName, field, QRect(150, y, width, h), limit);
        form::name(label, edit);
        return edit;
    };
    DBEdit9 = shortField(QStringLiteral("Čas začiatku hlasovania:"), QStringLiteral("DBEdit9"),
                         QStringLiteral("CAS_ZACIAT"), 274, 60, 5);
    DBEdit10 = shortField(QStringLiteral("Čas ukončenia hlasovania:"), QStringLiteral("DBEdit10"),
                          QStringLiteral("CAS_UKONCE"), 300, 60, 5);
    DBEdit11 = shortField(QStringLiteral("Dátum konania volieb:"), QStringLiteral("DBEdit11"),
                          QStringLiteral("DAT_KON"), 326, 80, 10);

    // Beside them: when the record was made
    stampLabel = form::wrappedLabel(box, QStringLiteral("Dátum a hodina\nvyhotovenia zápisnice:"),
                                    QRect(270, 272, 200, 30));
    // akt_cas is made directly with form::lineEdit rather than fieldEdit, so it never enters
    // m_bound and is not bound to any header field.
    akt_cas = form::lineEdit(box, QStringLiteral("akt_cas"), QRect(270, 306, 200, h), 0, QStringLiteral("0"));
    akt_cas->setEnabled(false);
    form::name(stampLabel, akt_cas);
    // DAT_HOD_PO still goes through fieldEdit, so it stays in m_bound even though the user never
    // sees or edits it.
    DBEdit8 = fieldEdit(QStringLiteral("DBEdit8"), QStringLiteral("DAT_HOD_PO"), QRect(270, 332, 200, h));
    DBEdit8->setReadOnly(true);
    DBEdit8->setEnabled(false);
    DBEdit8->hide();
    DBEdit8->setAccessibleName(QStringLiteral("Dátum a hodina vyhotovenia zápisnice"));

    // Right column: the members of the commission
    membersLabel = form::wrappedLabel(box, QStringLiteral("Členovia volebnej komisie\nmeno a priezvisko"),
                                      QRect(572, 94, 170, 30));
    // Pointers to the member pointers, so the loop can assign all twelve fields DBEdit12 to
    // DBEdit23.
    QLineEdit **members[12] = {&DBEdit12, &DBEdit13, &DBEdit14, &DBEdit15, &DBEdit16, &DBEdit17,
                               &DBEdit18, &DBEdit19, &DBEdit20, &DBEdit21, &DBEdit22, &DBEdit23};
    for (int i = 0; i < 12; ++i) {
        // Zero-padded to two digits: i = 0 gives CLEN01 and DBEdit12, i = 11 gives CLEN12 and
        // DBEdit23; each row is 19 pixels below the previous one, from y 126.
        const QString field = QStringLiteral("CLEN%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        *members[i] = fieldEdit(QStringLiteral("DBEdit%1").arg(12 + i), field, QRect(577, 126 + i * 19, 160, 19));
        (*members[i])->setAccessibleName(QStringLiteral("Člen volebnej komisie %1").arg(i + 1));
    }
    // The single column caption serves all twelve edits, so its buddy is the first one.
    membersLabel->setBuddy(DBEdit12);

    // The order of the header table, for whoever binds the edits to it.
    const std::vector<store::FieldDef> &fields = store::schema(store::TableId::Zapisnica).fields;
    // A bound field missing from the schema gets position fields.size() and sorts after every
    // known field; stable_sort keeps such fields, and any equal positions, in construction order.
    std::stable_sort(m_bound.begin(), m_bound.end(), [&fields](const auto &a, const auto &b) {
        const auto position = [&fields](const QString &name) {
            return std::find_if(fields.begin(), fields.end(), [&name](const store::FieldDef &d) {
                       return d.name == name;
                   }) - fields.begin();
        };
        return position(a.first) < position(b.first);
    });

    // The tab order follows the form's reading order, with the hidden DBEdit8 and the disabled
    // clock left out; each adjacent pair is chained below.
    QWidget *tabOrder[] = {DBEdit1,  DBEdit2,  DBEdit3,  DBEdit25, DBEdit4,  DBEdit5,  DBEdit6,
                           DBEdit7,  DBEdit24, DBEdit9,  DBEdit10, DBEdit11, DBEdit12, DBEdit13,
                           DBEdit14, DBEdit15, DBEdit16, DBEdit17, DBEdit18, DBEdit19, DBEdit20,
                           DBEdit21, DBEdit22, DBEdit23};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

} // namespace zenta
