// The results line and its integrity number: the worked examples, the edge
// cases of the verification, building the line and reading it back.

#include "exchange/results_line.h"

#include <QTest>

using namespace zenta::exchange;

namespace {

// A record where every field is different, so a field in the wrong place shows.
ResultsValues distinctValues() {
    ResultsValues v;
    // Area and district carry blanks that the written line must drop, as parts[0] and parts[2]
    // check.
    v.area = QStringLiteral(" 101 ");
    v.municipality = QStringLiteral("500");
    v.district = QStringLiteral("3 ");
    v.kc1 = QStringLiteral("1234");
    v.counts = {QStringLiteral("900"), QStringLiteral("800"), QStringLiteral("700"), QStringLiteral("600"),
                QStringLiteral("500")};
    v.kc2 = QStringLiteral("98765");
    for (int i = 0; i < kCouncilCandidates; ++i)
        v.council[static_cast<size_t>(i)] = QString::number(1000 + i);
    // Eight KČ3 values, 70000 to 70007, which land at fields 331 to 338.
    for (int i = 0; i < 8; ++i)
        v.kc3[static_cast<size_t>(i)] = QString::number(70000 + i);
    for (int i = 0; i < kChairmanCandidates; ++i)
        v.chairman[static_cast<size_t>(i)] = QString::number(2000 + i);
    // A negative KČ4 shows that it is written as given and not read as a number.
    v.kc4 = QStringLiteral("-5");
    return v;
}

// Builds count copies of field, each closed by a bar, then the integrity number of that prefix and
// a final bar; line372("0") is 372 times "0|" followed by "3330144|", and the default count is
// 372, as allZeroLineIsAsDocumented shows.
QByteArray line372(const QByteArray &field, int count = kDataFields) {
    QByteArray prefix;
    for (int i = 0; i < count; ++i)
        prefix += field + '|';
    return prefix + QByteArray::number(tkc_sucet(prefix)) + '|';
}

} // namespace

class TestResultsLine : public QObject {
    Q_OBJECT

  private slots:
    // The expected sums fit each byte other than a bar, taken unsigned, times its position among
    // such bytes: "1|2|3|" gives 49·1+50·2+51·3 = 302, so moving a bar changes nothing while
    // swapping two digits does, 50·1+49·2+51·3 = 301.
    void tkc_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("tkc");
        QTest::newRow("worked example") << QByteArray("1|2|3|") << 302;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("only separators") << QByteArray("|||") << 0;
        QTest::newRow("boundary moved left") << QByteArray("12|3|") << 302;
        QTest::newRow("boundary moved right") << QByteArray("1|23|") << 302;
        QTest::newRow("digits swapped") << QByteArray("21|3|") << 301;
        QTest::newRow("bytes above 127 are unsigned") << QByteArray("\xff") << 255;
        // Zeros are byte 48, so 48 × (1+2+…+372) = 48 × 69378 = 3330144.
        QTest::newRow("372 zero fields") << QByteArray("0|").repeated(372) << 3330144;
    }
    void tkc() {
        QFETCH(QByteArray, text);
        QFETCH(int, tkc);
        QCOMPARE(tkc_sucet(text), tkc);
    }

    void tkcOfAHugeTextWrapsInsteadOfOverflowing() {
        // 100 000 bytes of 0xff: the true sum is beyond 2^31; what matters is
        // that the arithmetic is defined (the sanitizer build checks it).
        const QByteArray text(100000, '\xff');
        // The exact sum, 255 × n(n+1)/2, is held in 64 bits; only the low 32 bits are compared, so
        // the result must wrap modulo 2^32.
        const std::uint64_t exact = 255ull * 100000ull * 100001ull / 2ull;
        QCOMPARE(static_cast<std::uint32_t>(tkc_sucet(text)), static_cast<std::uint32_t>(exact));
    }

    // The expected values fit reading the integrity number between the last bar before the final
    // character and that character, and summing everything up to that bar: "1|2|3|302" reads 30
    // against 302, and "12345" reads 1234 against 0.
    void verification_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QString>("message");
        QTest::newRow("worked example") << QByteArray("1|2|3|302|") << true << QString();
        QTest::newRow("mismatch") << QByteArray("1|2|3|303|") << false
                                  << QStringLiteral("TKC najdene: 303\rTKC vypocitane: 302");
        QTest::newRow("not closed by a bar")
            << QByteArray("1|2|3|302") << false << QStringLiteral("TKC najdene: 30\rTKC vypocitane: 302");
        // Each character counts as one decimal digit and a non-digit as 0, so "3a2" reads
        // 3·100+0·10+2 = 302.
        QTest::newRow("non-digit counts as zero") << QByteArray("1|2|3|3a2|") << true << QString();
        QTest::newRow("leading zeros") << QByteArray("1|2|3|0302|") << true << QString();
        QTest::newRow("no bar at all")
            << QByteArray("12345") << false << QStringLiteral("TKC najdene: 1234\rTKC vypocitane: 0");
        // Lines of one or two characters are expected to pass.
        QTest::newRow("one character") << QByteArray("7") << true << QString();
        QTest::newRow("two characters") << QByteArray("7|") << true << QString();
        QTest::newRow("empty TKC field")
            << QByteArray("1|2|3||") << false << QStringLiteral("TKC najdene: 0\rTKC vypocitane: 302");
        QTest::newRow("TKC of 20 digits") << QByteArray("1|2|3|00000000000000000302|") << true << QString();
        // The found number is reported in full, not cut to 32 bits, and does not match.
        QTest::newRow("TKC beyond 32 bits")
            << QByteArray("1|2|3|12345678901234567890|") << false
            << QStringLiteral("TKC najdene: 12345678901234567890\rTKC vypocitane: 302");
        // 2147483648 is 2^31, one past the largest 32-bit int, and must not match either.
        QTest::newRow("TKC just beyond 32 bits")
            << QByteArray("1|2|3|2147483648|") << false
            << QStringLiteral("TKC najdene: 2147483648\rTKC vypocitane: 302");
        QTest::newRow("all-zero record") << line372("0") << true << QString();
    }
    void verification() {
        QFETCH(QByteArray, line);
        QFETCH(bool, verified);
        QFETCH(QString, message);
        // The message is compared only for a failed verdict; it joins the found and the computed
        // numbers with a carriage return.
        const TkcVerdict v = tkc_kontrola(line);
        QCOMPARE(v.verified, verified);
        if (!verified)
            QCOMPARE(v.mismatchMessage(), message);
    }

    void allZeroLineIsAsDocumented() { QCOMPARE(line372("0"), QByteArray("0|").repeated(372) + "3330144|"); }

    // The district is trimmed before use in a name, and expectedResultsName puts O in place of the
    // first letter, whatever that letter is.
    void names() {
        QCOMPARE(resultsFileName(QStringLiteral("123456"), QStringLiteral("7")), QStringLiteral("O123456.7"));
        QCOMPARE(resultsFileName(QStringLiteral("123456"), QStringLiteral(" 7 ")),
                 QStringLiteral("O123456.7"));
        QCOMPARE(archiveName(QStringLiteral("123456"), QStringLiteral("7")), QStringLiteral("S123456.7"));
        QCOMPARE(expectedResultsName(QStringLiteral("S123456.7")), QStringLiteral("O123456.7"));
        QCOMPARE(expectedResultsName(QStringLiteral("X123456.7")), QStringLiteral("O123456.7"));
    }

    // Expected layout: 0 to 3 area, municipality, district and KČ1; 4 to 8 the counts; 9 the
    // validity written as 0; 10 KČ2; 11 to 330 the 320 council candidates; 331 to 338 KČ3; 339 to
    // 370 the 32 chairman candidates; 371 KČ4; 372 the integrity number.
    void lineLaysOutEveryFieldInItsPlace() {
        const QByteArray line = resultsLine(distinctValues());
        QVERIFY(!line.endsWith('\n'));
        QVERIFY(line.endsWith('|'));
        const QList<QByteArray> parts = line.split('|');
        QCOMPARE(parts.size(), 374);           // 373 fields and the empty text after the last bar
        QCOMPARE(parts[0], QByteArray("101")); // trimmed
        QCOMPARE(parts[1], QByteArray("500"));
        QCOMPARE(parts[2], QByteArray("3"));
        QCOMPARE(parts[3], QByteArray("1234"));
        QCOMPARE(parts[4], QByteArray("900"));
        QCOMPARE(parts[8], QByteArray("500"));
        QCOMPARE(parts[9], QByteArray("0"));
        QCOMPARE(parts[10], QByteArray("98765"));
        QCOMPARE(parts[11], QByteArray("1000"));   // council candidate 1
        QCOMPARE(parts[330], QByteArray("1319"));  // council candidate 320
        QCOMPARE(parts[331], QByteArray("70000")); // KČ3A
        QCOMPARE(parts[338], QByteArray("70007")); // KČ3H
        QCOMPARE(parts[339], QByteArray("2000"));  // chairman candidate 1
        QCOMPARE(parts[370], QByteArray("2031"));  // chairman candidate 32
        QCOMPARE(parts[371], QByteArray("-5"));    // KČ4 as shown
        QVERIFY(tkc_kontrola(line).verified);
    }

    // Council votes are trimmed, while a KČ3 value keeps its blanks.
    void checkNumbersAreWrittenAsShown() {
        ResultsValues v = distinctValues();
        v.kc3[0] = QStringLiteral(" 12 ");
        v.council[0] = QStringLiteral(" 12 ");
        const QList<QByteArray> fields = resultsFields(v);
        QCOMPARE(fields[331], QByteArray(" 12 "));
        QCOMPARE(fields[11], QByteArray("12"));
    }

    void roundTrip() {
        ResultsValues v = distinctValues();
        // Set without blanks, since the line trims them and the values read back would otherwise
        // differ.
        v.area = QStringLiteral("101");
        v.district = QStringLiteral("3");
        v.council[5].clear(); // an empty field stays empty
        const ParsedResults p = parseResultsLine(resultsLine(v));
        QCOMPARE(p.outcome, ParseOutcome::Parsed);
        const ResultsValues back = valuesFromFields(p.fields);
        QCOMPARE(back.area, v.area);
        QCOMPARE(back.municipality, v.municipality);
        QCOMPARE(back.district, v.district);
        QCOMPARE(back.kc1, v.kc1);
        QCOMPARE(back.counts, v.counts);
        QCOMPARE(back.kc2, v.kc2);
        QCOMPARE(back.council, v.council);
        QCOMPARE(back.kc3, v.kc3);
        QCOMPARE(back.chairman, v.chairman);
        QCOMPARE(back.kc4, v.kc4);
        // The validity is not among the values given; it is written and read back as "0".
        QCOMPARE(back.validity, QStringLiteral("0"));
    }

    // badPosition counts fields from 1: 21 for the field at index 20 and 2 for the municipality;
    // it is 0 when no single field is at fault.
    void parsing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("badPosition");
        const QByteArray good = line372("7");
        QTest::newRow("good") << good << int(ParseOutcome::Parsed) << 372 << 0;
        QTest::newRow("CR LF after the TKC") << good + "\r\n" << int(ParseOutcome::Parsed) << 372 << 0;
        QTest::newRow("empty") << QByteArray() << int(ParseOutcome::UnknownType) << 0 << 0;
        // A first field that is not a number makes the line of unknown type, and no fields are
        // returned.
        QTest::newRow("letter first") << QByteArray("x|") + good << int(ParseOutcome::UnknownType) << 0 << 0;
        QTest::newRow("371 fields") << line372("7", 371) << int(ParseOutcome::WrongCount) << 371 << 0;
        QTest::newRow("373 fields") << line372("7", 373) << int(ParseOutcome::WrongCount) << 373 << 0;
        QTest::newRow("one character") << QByteArray("5") << int(ParseOutcome::WrongCount) << 0 << 0;
        QTest::newRow("two characters") << QByteArray("5|") << int(ParseOutcome::WrongCount) << 0 << 0;
        QByteArray broken = good;
        broken[0] = '8';
        // Turning the first '7' into '8' keeps the field count but changes the sum, so the line
        // fails its integrity check.
        QTest::newRow("mismatch") << broken << int(ParseOutcome::Integrity) << 0 << 0;
        QTest::newRow("TKC of 20 digits") << QByteArray("7|").repeated(372) + "12345678901234567890|"
                                          << int(ParseOutcome::Integrity) << 0 << 0;
        QByteArray letters = QByteArray("7|").repeated(20) + "ab|" + QByteArray("7|").repeated(351);
        QTest::newRow("letters in a vote") << letters + QByteArray::number(tkc_sucet(letters)) + '|'
                                           << int(ParseOutcome::BadField) << 372 << 21;
        // Seven digits are wider than a vote field allows.
        QByteArray wide = QByteArray("7|").repeated(20) + "1234567|" + QByteArray("7|").repeated(351);
        QTest::newRow("vote wider than its field")
            << wide + QByteArray::number(tkc_sucet(wide)) + '|' << int(ParseOutcome::BadField) << 372 << 21;
        QByteArray path = QByteArray("7|../x|") + QByteArray("7|").repeated(370);
        QTest::newRow("path as municipality")
            << path + QByteArray::number(tkc_sucet(path)) + '|' << int(ParseOutcome::BadField) << 372 << 2;
        // "01" at index 9, the validity field, is accepted even though the line writes 0 there.
        QByteArray flag = QByteArray("7|").repeated(9) + "01|" + QByteArray("7|").repeated(362);
        QTest::newRow("validity flag is only compared")
            << flag + QByteArray::number(tkc_sucet(flag)) + '|' << int(ParseOutcome::Parsed) << 372 << 0;
    }
    void parsing() {
        QFETCH(QByteArray, content);
        QFETCH(int, outcome);
        QFETCH(int, fields);
        QFETCH(int, badPosition);
        const ParsedResults p = parseResultsLine(firstLine(content));
        QCOMPARE(int(p.outcome), outcome);
        QCOMPARE(p.fields.size(), fields);
        QCOMPARE(p.badPosition, badPosition);
    }

    // The messages use a carriage return as their line break.
    void messages() {
        QCOMPARE(countMessage(371),
                 QStringLiteral("IMPORT bol zrušený\rPočet recordov musi byť 372.\rNajdené "
                                "recordy :371\rChyba pri importovaní"));
        QCOMPARE(integrityMessage(QStringLiteral("O500.3")),
                 QStringLiteral("Chyba integrity, poškodený súbor:  \rO500.3"));
    }
};

QTEST_APPLESS_MAIN(TestResultsLine)
#include "test_results_line.moc"
