// Rules of the record header: the clearing with its stamp, the Enter chain
// and the entry masks of the date and the two times.
#include "common/stamp.h"
#include "record/record_header.h"
#include "store/schema.h"

#include <QTest>

using namespace zenta;
using namespace zenta::record;

namespace {

// `at` throws on a position outside the schema instead of reading past it.
QString fieldName(int field) {
    return store::schema(store::TableId::Zapisnica).fields.at(std::size_t(field)).name;
}

// Linear search by name. An unknown name stops the whole run through `qFatal`, so a misspelt name
// in the test data cannot pass silently.
int fieldNamed(const QString &name) {
    const auto &fields = store::schema(store::TableId::Zapisnica).fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name)
            return int(i);
    qFatal("no header field %s", qPrintable(name));
}

// Masks in the record's own notation. `qtMask` pins their Qt form.
const QString kDate = QStringLiteral("!99/99/0000;1;_");
const QString kTime = QStringLiteral("!90:00;1;_");

} // namespace

class RecordHeaderTest : public QObject {
    Q_OBJECT
private slots:
    void fieldPositions();
    void clearing_data();
    void clearing();
    void enterChain_data();
    void enterChain();
    void enterChainTakesEveryTypedFieldOnce();
    void masksOfTheFields();
    void qtMask_data();
    void qtMask();
    void readEntry_data();
    void readEntry();
    void storedTextBackIntoTheEdit_data();
    void storedTextBackIntoTheEdit();
};

void RecordHeaderTest::fieldPositions() {
    using namespace zapisnica;
    const std::pair<int, const char *> expected[] = {
        {DAT_KON, "DAT_KON"},       {CAS_ZACIAT, "CAS_ZACIAT"}, {CAS_UKONCE, "CAS_UKONCE"},
        {C_POC_CLEN, "C_POC_CLEN"}, {PRIT_CLENY, "PRIT_CLENY"}, {DALEJ_BOLI, "DALEJ_BOLI"},
        {PRED_VOL_K, "PRED_VOL_K"}, {CLEN01, "CLEN01"},         {CLEN12, "CLEN12"},
        {ZAPISOVATE, "ZAPISOVATE"}, {ZAP_ODMIET, "ZAP_ODMIET"}, {DOVOD_ODM, "DOVOD_ODM"},
        {DAT_HOD_PO, "DAT_HOD_PO"}, {OKOLNOSTI, "OKOLNOSTI"},   {POC_STRAN, "POC_STRAN"}};
    // Every named position must index the field of that name, and the schema must hold exactly
    // `kFieldCount` fields.
    for (const auto &[position, name] : expected)
        QCOMPARE(fieldName(position), QString::fromLatin1(name));
    QCOMPARE(int(store::schema(store::TableId::Zapisnica).fields.size()), kFieldCount);
}

void RecordHeaderTest::clearing_data() {
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("stamp");
    // Day, month and hour are zero-padded: 5 March at 7:04:09 becomes "05.03.2005,  07:04.09".
    QTest::newRow("one-digit hour") << QDateTime(QDate(2005, 3, 5), QTime(7, 4, 9)) << "05.03.2005,  07:04.09";
    QTest::newRow("afternoon") << QDateTime(QDate(2005, 11, 19), QTime(14, 5, 59)) << "19.11.2005,  14:05.59";
}

void RecordHeaderTest::clearing() {
    QFETCH(QDateTime, when);
    QFETCH(QString, stamp);
    QStringList writes;
    // `headerClearing` yields field and text pairs. They are compared in order, so both the order
    // and the set of cleared fields are pinned.
    for (const auto &[field, text] : headerClearing(dateTimeStamp(when)))
        writes << fieldName(field) + u'=' + text;
    // Every field is emptied except DAT_HOD_PO, which takes the stamp.
    QStringList expected{"C_POC_CLEN=", "PRIT_CLENY=", "DALEJ_BOLI=", "PRED_VOL_K=", "ZAPISOVATE=",
                         "ZAP_ODMIET=", "DOVOD_ODM=",  "DAT_HOD_PO=" + stamp, "CAS_ZACIAT=", "CAS_UKONCE="};
    // The width 2 with '0' padding gives CLEN01 to CLEN12.
    for (int i = 1; i <= 12; ++i)
        expected << QStringLiteral("CLEN%1=").arg(i, 2, 10, QLatin1Char('0'));
    expected << "OKOLNOSTI=" << "POC_STRAN=";
    // DAT_KON, the date of the election, is never among them.
    QCOMPARE(writes, expected);
}

void RecordHeaderTest::enterChain_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");  // empty: Enter goes nowhere
    // The chain is not in field order: DALEJ_BOLI goes to POC_STRAN and then back to PRED_VOL_K.
    // DAT_KON and DAT_HOD_PO both end it.
    const char *pairs[][2] = {
        {"C_POC_CLEN", "PRIT_CLENY"}, {"PRIT_CLENY", "DALEJ_BOLI"}, {"DALEJ_BOLI", "POC_STRAN"},
        {"POC_STRAN", "PRED_VOL_K"},  {"PRED_VOL_K", "ZAPISOVATE"}, {"ZAPISOVATE", "ZAP_ODMIET"},
        {"ZAP_ODMIET", "DOVOD_ODM"},  {"DOVOD_ODM", "OKOLNOSTI"},   {"OKOLNOSTI", "CLEN01"},
        {"CLEN01", "CLEN02"},         {"CLEN06", "CLEN07"},         {"CLEN11", "CLEN12"},
        {"CLEN12", "CAS_ZACIAT"},     {"CAS_ZACIAT", "CAS_UKONCE"}, {"CAS_UKONCE", "DAT_KON"},
        {"DAT_KON", ""},              {"DAT_HOD_PO", ""},
    };
    for (const auto &[from, to] : pairs)
        QTest::newRow(from) << QString::fromLatin1(from) << QString::fromLatin1(to);
}

void RecordHeaderTest::enterChain() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    const std::optional<int> next = nextInEnterChain(fieldNamed(from));
    // No next field compares as an empty name.
    QCOMPARE(next ? fieldName(*next) : QString(), to);
}

void RecordHeaderTest::enterChainTakesEveryTypedFieldOnce() {
    QStringList walked;
    std::optional<int> field = zapisnica::C_POC_CLEN;
    // The cap of 100 steps ends the walk if the chain loops.
    for (int steps = 0; field && steps < 100; ++steps, field = nextInEnterChain(*field))
        walked << fieldName(*field);
    // Every field but DAT_HOD_PO is walked, so the count is one less than the field count, and the
    // walk ends at DAT_KON.
    QCOMPARE(walked.size(), zapisnica::kFieldCount - 1);
    QCOMPARE(walked.last(), QStringLiteral("DAT_KON"));
    QStringList all;
    for (const store::FieldDef &def : store::schema(store::TableId::Zapisnica).fields)
        if (def.name != u"DAT_HOD_PO")
            all << def.name;
    // Sorted equality together with the count shows that each field appears exactly once.
    walked.sort();
    all.sort();
    QCOMPARE(walked, all);
}

void RecordHeaderTest::masksOfTheFields() {
    for (int field = 0; field < zapisnica::kFieldCount; ++field) {
        const std::optional<QString> mask = entryMask(field);
        // Only the date and the two times have a mask. Every other field must have none, and a
        // failure names the field.
        if (field == zapisnica::DAT_KON)
            QCOMPARE(mask.value_or(QString()), kDate);
        else if (field == zapisnica::CAS_ZACIAT || field == zapisnica::CAS_UKONCE)
            QCOMPARE(mask.value_or(QString()), kTime);
        else
            QVERIFY2(!mask, qPrintable(fieldName(field)));
    }
}

void RecordHeaderTest::qtMask_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("qt");
    // Optional and required swap places; the separators are the Slovak ones.
    QTest::newRow("date") << kDate << "00.00.9999;_";
    QTest::newRow("time") << kTime << "09:99;_";
    QTest::newRow("other blank") << "!90:00;1;*" << "09:99;*";
    // A literal that Qt would read as a mask character is escaped.
    QTest::newRow("literal A") << "00\\A9" << "99\\A0;_";
}

void RecordHeaderTest::qtMask() {
    QFETCH(QString, mask);
    QFETCH(QString, qt);
    QCOMPARE(qtInputMask(mask), qt);
}

void RecordHeaderTest::readEntry_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("stored");
    const int empty = int(EntryState::Empty);
    const int complete = int(EntryState::Complete);
    const int incomplete = int(EntryState::Incomplete);
    QTest::newRow("time two-digit hour") << kTime << "14:05" << complete << "14:05";
    // A single hour digit, typed in either place, is stored right-aligned with a space: " 7:05".
    QTest::newRow("time hour typed first") << kTime << "7_:05" << complete << " 7:05";
    QTest::newRow("time hour typed second") << kTime << "_7:05" << complete << " 7:05";
    // A missing hour or minute digit makes the entry incomplete, and nothing is stored.
    QTest::newRow("time no hour") << kTime << "__:05" << incomplete << "";
    QTest::newRow("time one minute digit") << kTime << "70:5_" << incomplete << "";
    QTest::newRow("time no minutes") << kTime << "12:__" << incomplete << "";
    // All blanks, or no text at all, count as empty and not as incomplete.
    QTest::newRow("time untouched") << kTime << "__:__" << empty << "";
    QTest::newRow("time nothing shown") << kTime << "" << empty << "";
    QTest::newRow("date full") << kDate << "19.11.2005" << complete << "19.11.2005";
    // One-digit day and month are each stored with a leading space.
    QTest::newRow("date one-digit day and month") << kDate << "7_.3_.2005" << complete << " 7. 3.2005";
    QTest::newRow("date without day") << kDate << "__.11.2005" << incomplete << "";
    QTest::newRow("date without month") << kDate << "19.__.2005" << incomplete << "";
    QTest::newRow("date year only") << kDate << "__.__.2005" << incomplete << "";
    // The year needs all four digits.
    QTest::newRow("date short year") << kDate << "19.11.200_" << incomplete << "";
    QTest::newRow("date no year") << kDate << "19.11.____" << incomplete << "";
    QTest::newRow("date untouched") << kDate << "__.__.____" << empty << "";
}

void RecordHeaderTest::readEntry() {
    QFETCH(QString, mask);
    QFETCH(QString, display);
    QFETCH(int, state);
    QFETCH(QString, stored);
    const MaskedEntry entry = readMaskedEntry(mask, display);
    QCOMPARE(int(entry.state), state);
    QCOMPARE(entry.stored, stored);
}

void RecordHeaderTest::storedTextBackIntoTheEdit_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<bool>("fits");
    QTest::newRow("time") << kTime << "14:05" << "14:05" << true;
    // A stored space becomes the mask's blank "_" in the edit.
    QTest::newRow("time one-digit hour") << kTime << " 7:05" << "_7:05" << true;
    QTest::newRow("date") << kDate << " 7. 3.2005" << "_7._3.2005" << true;
    QTest::newRow("empty") << kDate << "" << "" << true;
    // Texts that do not fit the mask are left to the edit to place.
    QTest::newRow("foreign separator") << kDate << "19/11/2005" << "19/11/2005" << false;
    // " 7:05" fits the mask but "7:05" is one character short, so it is handed over unchanged.
    QTest::newRow("too short") << kTime << "7:05" << "7:05" << false;
}

void RecordHeaderTest::storedTextBackIntoTheEdit() {
    QFETCH(QString, mask);
    QFETCH(QString, stored);
    QFETCH(QString, editText);
    QFETCH(bool, fits);
    // `maskedEditText` is the reverse of `readMaskedEntry`. For texts that fit, reading the edit
    // text back must give the stored text again.
    QCOMPARE(maskedEditText(mask, stored), editText);
    // What the edit is given for a stored text that fits reads back as it.
    if (fits)
        QCOMPARE(readMaskedEntry(mask, editText).stored, stored);
}

// Runs the tests without creating any application object.
QTEST_APPLESS_MAIN(RecordHeaderTest)
#include "test_record_header.moc"
