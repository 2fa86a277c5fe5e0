// The results line and the record on the tables of a working directory: an
// import puts every value into its field and every candidate's votes into
// its cell, read back by field name; the export reads the same values back;
// a replacement that fails half-way leaves every table as it was.
#include "common/errors.h"
#include "exchange/results_record.h"
#include "store/file_io.h"
#include "store/schema.h"
#include "store/table.h"
#include "store/table_set.h"
#include "support/workdir_fixture.h"

#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <functional>
#include <map>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

namespace {

struct Tables : OpenWorkdir {
    Tables() {
        // A record typed before the import: the municipality's name must
        // survive it, the rest is overwritten.
        store::updateRow(set[TableId::Stav], {{store::stav::NAZOV_OBCE, QStringLiteral("Stará Obec")},
                                              {store::stav::OBEC, QStringLiteral("999")},
                                              {store::stav::KC3H, QStringLiteral("5")}});
    }
    exchange::ResultsTables results() {
        return {set[TableId::VotesA], set[TableId::VotesB], set[TableId::VotesIV], set[TableId::Stav]};
    }
    // Every row of a table as a fresh table object reads it from the file,
    // keyed by field name.
    QList<std::map<QString, QString>> stored(TableId id) const {
        store::Table t(QStringLiteral("probe"), store::schema(id).path, workdir.path());
        t.open();
        QList<std::map<QString, QString>> rows;
        for (int r = 0; r < t.recordCount(); ++r) {
            std::map<QString, QString> row;
            for (int f = 0; f < t.fieldCount(); ++f)
                row[t.fields()[size_t(f)].name] = t.textAt(r, f);
            rows << row;
        }
        return rows;
    }
    QString fileName(TableId id) const { return QFileInfo(set[id].filePath()).fileName(); }
};

// A distinct text in every field and cell, so that a shifted layout shows.
exchange::ResultsValues distinctValues() {
    exchange::ResultsValues v;
    v.area = QStringLiteral("101");
    v.municipality = QStringLiteral("500123");
    v.district = QStringLiteral("007");
    v.kc1 = QStringLiteral("123456789");
    v.counts = {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"),
                QStringLiteral("1004"), QStringLiteral("1005")};
    v.kc2 = QStringLiteral("987654321");
    for (int i = 0; i < 8; ++i)
        v.kc3[size_t(i)] = QStringLiteral("30000000000%1").arg(i + 1);
    v.kc4 = QStringLiteral("-44444");
    for (int n = 1; n <= 320; ++n)
        v.council[size_t(n - 1)] = QString::number(10000 + n);
    for (int n = 1; n <= 32; ++n)
        v.chairman[size_t(n - 1)] = QString::number(20000 + n);
    v.validity = QStringLiteral("1");
    return v;
}

const std::pair<const char *, const char *> kImportedState[] = {
    {"VOL_OBV", "101"},           {"OBEC", "500123"},
    {"VOL_OKRSOK", "007"},        {"KC1", "123456789"},
    {"POC_OPR_OS", "1001"},       {"VYD_OBAL", "1002"},
    {"ODOV_OBAL", "1003"},        {"PL_HL_ZAST", "1004"},
    {"PL_HL_PRED", "1005"},       {"KC2", "987654321"},
    {"NAZOV_OBCE", "Stará Obec"}, {"KC3A", "300000000001"},
    {"KC3B", "300000000002"},     {"KC3C", "300000000003"},
    {"KC3D", "300000000004"},     {"KC3E", "300000000005"},
    {"KC3F", "300000000006"},     {"KC3G", "300000000007"},
    {"KC3H", "300000000008"},     {"KC4", "-44444"}};

// Candidate n of a vote table lies in row r of column pair k (both from 0):
// council candidates r + 1 + 40k in Table6 and 160 + r + 1 + 40k in Table7,
// chairman candidates r + 1 + 8k in Table8.
struct VoteLayout {
    TableId table;
    int rows;
    int step;
    int first;
    int base; // what distinctValues() adds to the candidate number
};
const VoteLayout kVoteLayouts[] = {{TableId::VotesA, 40, 40, 1, 10000},
                                   {TableId::VotesB, 40, 40, 161, 10000},
                                   {TableId::VotesIV, 8, 8, 1, 20000}};

// Makes the rename that puts the new file of a table in place fail, for
// the tables named, each once, in the order they come.
struct FailingRenames {
    QStringList files;
    explicit FailingRenames(QStringList names) : files(std::move(names)) {
        store::fileio::setFaultHook([this](store::fileio::Operation op, const QString &path) {
            if (op != store::fileio::Operation::Rename || files.isEmpty() ||
                QFileInfo(path).fileName() != files.first())
                return 0;
            files.removeFirst();
            return EIO;
        });
    }
    ~FailingRenames() { store::fileio::setFaultHook({}); }
};

} // namespace

class ResultsRecordTest : public QObject {
    Q_OBJECT
  private slots:
    void importLandsEveryValue();
    void importReturnsWhatTheWindowShows_data();
    void importReturnsWhatTheWindowShows();
    void failedReplacementChangesNothing_data();
    void failedReplacementChangesNothing();
    void shortVoteTableIsRefused();
};

void ResultsRecordTest::importLandsEveryValue() {
    Tables t;
    const auto palatneBefore = [&t](TableId id) {
        QStringList flags;
        for (const auto &row : t.stored(id))
            flags << row.at(QStringLiteral("PALATNE"));
        return flags;
    };
    const QStringList flagsA = palatneBefore(TableId::VotesA);
    const exchange::ResultsValues values = distinctValues();
    exchange::storeResults(values, t.results(), {});

    const auto state = t.stored(TableId::Stav);
    QCOMPARE(state.size(), 1);
    QCOMPARE(state[0].size(), std::size(kImportedState));
    for (const auto &[name, text] : kImportedState)
        QCOMPARE(state[0].at(QString::fromLatin1(name)), QString::fromUtf8(text));

    for (const VoteLayout &layout : kVoteLayouts) {
        const auto rows = t.stored(layout.table);
        QCOMPARE(rows.size(), layout.rows);
        for (int r = 0; r < layout.rows; ++r) {
            for (int k = 0; k < 4; ++k) {
                const int n = layout.first + r + layout.step * k;
                const QString pair = QString::number(k + 1);
                // The number beside the votes names the same candidate.
                QCOMPARE(rows[r].at(QStringLiteral("CISLO_K") + pair), QString::number(n) + u'.');
                QCOMPARE(rows[r].at(QStringLiteral("POCET_HL") + pair), QString::number(layout.base + n));
            }
        }
    }
    QCOMPARE(palatneBefore(TableId::VotesA), flagsA);
    for (TableId id : {TableId::VotesA, TableId::VotesB, TableId::VotesIV, TableId::Stav})
        QCOMPARE(t.set[id].currentRow(), 0);

    // The export reads the same values back from the stored record.
    QCOMPARE(
        exchange::resultsLine(exchange::resultsValues(record::readState(t.set[TableId::Stav]), t.results())),
        exchange::resultsLine(values));
}

void ResultsRecordTest::importReturnsWhatTheWindowShows_data() {
    QTest::addColumn<QString>("validity");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << "1" << true;
    QTest::newRow("not valid") << "0" << false;
    QTest::newRow("anything else") << "01" << false;
}

void ResultsRecordTest::importReturnsWhatTheWindowShows() {
    QFETCH(QString, validity);
    QFETCH(bool, valid);
    Tables t;
    exchange::ResultsValues values = distinctValues();
    values.validity = validity;
    const record::Figures shown{QStringLiteral("7"),  QStringLiteral("2"),  QStringLiteral("11"),
                                QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("81"),
                                QStringLiteral("99")};
    const exchange::ImportedRecord imported = exchange::storeResults(values, t.results(), shown);

    QCOMPARE(imported.valid, valid);
    // The window shows the row as stored, the municipality's name included.
    QCOMPARE(imported.state, record::readState(t.set[TableId::Stav]));
    QCOMPARE(imported.state[store::stav::NAZOV_OBCE], QStringLiteral("Stará Obec"));
    // All candidates of the line until the look-ups count them again; the
    // other figures stay.
    const record::Figures expected{QStringLiteral("320"), QStringLiteral("32"), QStringLiteral("11"),
                                   QStringLiteral("40"),  QStringLiteral("41"), QStringLiteral("81"),
                                   QStringLiteral("99")};
    QCOMPARE(imported.figures, expected);
}

void ResultsRecordTest::failedReplacementChangesNothing_data() {
    // The tables are replaced in the order Table6, Table7, Table8, stav; the
    // roll-back gives the replaced ones back in that order.
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<bool>("firstKeepsImport");
    QTest::newRow("Table6") << QStringList{"sumtab01.dbf"} << "sumtab01.dbf" << false;
    QTest::newRow("Table7") << QStringList{"sumtab02.dbf"} << "sumtab02.dbf" << false;
    QTest::newRow("Table8") << QStringList{"sumtab03.dbf"} << "sumtab03.dbf" << false;
    QTest::newRow("stav") << QStringList{"sumtab00.dbf"} << "sumtab00.dbf" << false;
    // The roll-back of Table6 fails too: the first failure is reported and
    // the others still get their rows back.
    QTest::newRow("stav, then the roll-back of Table6")
        << QStringList{"sumtab00.dbf", "sumtab01.dbf"} << "sumtab00.dbf" << true;
}

void ResultsRecordTest::failedReplacementChangesNothing() {
    QFETCH(QStringList, failing);
    QFETCH(QString, reported);
    QFETCH(bool, firstKeepsImport);
    Tables t;
    const TableId ids[] = {TableId::VotesA, TableId::VotesB, TableId::VotesIV, TableId::Stav};
    std::map<TableId, QList<std::map<QString, QString>>> before;
    for (TableId id : ids)
        before[id] = t.stored(id);
    QString message;
    {
        FailingRenames fault(failing);
        try {
            exchange::storeResults(distinctValues(), t.results(), {});
        } catch (const StoreError &e) {
            message = e.message();
        }
        QVERIFY2(fault.files.isEmpty(), qPrintable(fault.files.join(u',')));
    }
    QVERIFY2(message.contains(reported), qPrintable(message));
    for (TableId id : ids) {
        const bool imported = firstKeepsImport && id == TableId::VotesA;
        QCOMPARE(t.stored(id) == before[id], !imported);
        // The open table follows its file.
        QCOMPARE(t.set[id].textAt(0, 1), t.stored(id)[0].at(t.set[id].fields()[1].name));
    }
}

void ResultsRecordTest::shortVoteTableIsRefused() {
    Tables t;
    store::Table &votes = t.set[TableId::VotesIV];
    std::vector<QStringList> rows;
    for (int r = 0; r < 7; ++r)
        rows.push_back({QString::number(r + 1) + u'.', QStringLiteral("0")});
    votes.replaceRows(rows);
    const auto votesABefore = t.stored(TableId::VotesA);
    const auto stateBefore = t.stored(TableId::Stav);
    for (const auto &action : std::initializer_list<std::function<void()>>{
             [&t] { exchange::storeResults(distinctValues(), t.results(), {}); },
             [&t] { exchange::resultsValues(record::readState(t.set[TableId::Stav]), t.results()); }}) {
        QString message;
        try {
            action();
        } catch (const StoreError &e) {
            message = e.message();
        }
        QCOMPARE(message, QStringLiteral("Tabuľka Table8 nemá 8 riadkov."));
    }
    QCOMPARE(t.stored(TableId::VotesA), votesABefore);
    QCOMPARE(t.stored(TableId::Stav), stateBefore);
}

QTEST_GUILESS_MAIN(ResultsRecordTest)
#include "test_results_record.moc"
