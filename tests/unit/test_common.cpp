// Strict number conversion, normalising of typed numbers, the code page and
// the date-and-time stamp.
#include "common/cp1250.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/stamp.h"

#include <QTest>

using namespace zenta;

// Covers tryToInt/toInt, normalizeNumber, cp1250::encode/decode and dateTimeStamp.
class CommonTest : public QObject {
    Q_OBJECT
private slots:
    void strictConversion_data();
    void strictConversion();
    void conversionErrorText();
    void normalizing_data();
    void normalizing();
    void codePageRoundTrip();
    void unmappableBecomesQuestionMark();
    void stamp();
};

// tryToInt accepts an optional sign, ASCII digits and leading zeros, within the int range. Any
// blank, letter, other digit or overflow makes it return false.
void CommonTest::strictConversion_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "604" << true << 604;
    QTest::newRow("leading zeros") << "000120" << true << 120;
    QTest::newRow("sign") << "-5" << true << -5;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    // 2147483648 does not fit in an int, so the minimum is written as a long long literal and
    // converted.
    QTest::newRow("min") << "-2147483648" << true << int(-2147483648LL);
    // One past the int maximum is refused rather than wrapping around to a negative value.
    QTest::newRow("overflow") << "2147483648" << false << 0;
    QTest::newRow("long overflow") << "99999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("blank inside") << "1 2" << false << 0;
    QTest::newRow("leading blank") << " 12" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("letters") << "12a" << false << 0;
    // A digit outside ASCII is refused, even though it is a digit in Unicode.
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("١") << false << 0;
}

// tryToInt and toInt must agree on every row: toInt returns the same value, or throws
// ConversionError where tryToInt returns false.
void CommonTest::strictConversion() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int got = -1;
    QCOMPARE(tryToInt(text, &got), ok);
    if (ok) {
        QCOMPARE(got, value);
        QCOMPARE(toInt(text), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(ConversionError, toInt(text));
    }
}

// ConversionError carries both the quoted message and the rejected text itself.
void CommonTest::conversionErrorText() {
    try {
        toInt(QStringLiteral("abc"));
        QFAIL("no error");
    } catch (const ConversionError &e) {
        QCOMPARE(e.message(), QStringLiteral("'abc' is not a valid integer value"));
        QCOMPARE(e.rejected(), QStringLiteral("abc"));
    }
}

// normalizeNumber returns the fallback `empty` for an empty text and otherwise drops leading
// zeros. A lone "0" stays "0" rather than becoming empty or the fallback.
void CommonTest::normalizing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty district") << "" << "1" << "1";
    QTest::newRow("empty count") << "" << "0" << "0";
    QTest::newRow("007") << "007" << "1" << "7";
    QTest::newRow("zero stays") << "0" << "1" << "0";
    QTest::newRow("000120") << "000120" << "0" << "120";
}

void CommonTest::normalizing() {
    QFETCH(QString, text);
    QFETCH(QString, empty);
    QFETCH(QString, expected);
    QCOMPARE(normalizeNumber(text, empty), expected);
}

// Every character here has one byte in code page 1250, so encode keeps the length and decode gives
// back the same text.
void CommonTest::codePageRoundTrip() {
    const QString slovak = QStringLiteral("Žilinský kraj: ľščťžýáíéúäôňďĺŕ ĽŠČŤŽÝÁÍÉÚÄÔŇĎĹŔ „“ –");
    const QByteArray bytes = cp1250::encode(slovak);
    QCOMPARE(bytes.size(), slovak.size());
    QCOMPARE(static_cast<unsigned char>(bytes[0]), 0x8E);  // Ž
    QCOMPARE(cp1250::decode(bytes), slovak);
}

void CommonTest::unmappableBecomesQuestionMark() {
    // The literal is split in two so that b is not read as part of the \x80 hex escape. A
    // character with no byte in the code page becomes '?'.
    QCOMPARE(cp1250::encode(QStringLiteral("a€b✓")), QByteArray("a\x80" "b?"));
}

// The stamp is day.month.year with two-digit day and month, a comma and two blanks, then
// hours:minutes.seconds on a 24-hour clock. For example, 14:05:09 becomes "14:05.09" and midnight
// "00:00.00".
void CommonTest::stamp() {
    const QDateTime when(QDate(2005, 11, 19), QTime(14, 5, 9));
    QCOMPARE(dateTimeStamp(when), QStringLiteral("19.11.2005,  14:05.09"));
    QCOMPARE(dateTimeStamp(QDateTime(QDate(2005, 1, 2), QTime(0, 0, 0))), QStringLiteral("02.01.2005,  00:00.00"));
}

QTEST_APPLESS_MAIN(CommonTest)
#include "test_common.moc"
