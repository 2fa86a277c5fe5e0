// The grid model over a table of the store, on a real file in a temporary
// working directory.

#include "common/cp1250.h"
#include "common/errors.h"
#include "store/dbf_file.h"
#include "store/table.h"
#include "widgets/table_model.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <new>
#include <stdexcept>

using namespace zenta;
using namespace zenta::store;

// How the set-text hook of a failing edit fails.
enum class Failure { Conversion, Aborted, OutOfMemory, Unexpected };

// init gives each test a fresh temporary folder with a `data` subfolder. cleanup drops the table
// before the folder, so the table is gone before its file is deleted.
class TestTableModel : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Table> m_table;

    QString filePath() const { return m_dir->filePath(QStringLiteral("data/sumtab01.dbf")); }

    // Two candidate pairs: number C(4), votes C(6).
    Table &openVotes() {
        std::vector<std::vector<QByteArray>> rows;
        for (int r = 1; r <= 3; ++r)
            rows.push_back({QByteArray::number(r) + '.', "0", QByteArray::number(r + 3) + '.', QByteArray::number(r * 10)});
        DbfFile::create(filePath(),
                        {{QStringLiteral("CISLO_K1"), FieldType::Character, 4},
                         {QStringLiteral("POCET_HL1"), FieldType::Character, 6},
                         {QStringLiteral("CISLO_K2"), FieldType::Character, 4},
                         {QStringLiteral("POCET_HL2"), FieldType::Character, 6}},
                        rows);
        // The table is named by an upper-case path with a backslash, while the file on disk is
        // data/sumtab01.dbf.
        m_table = std::make_unique<Table>(QStringLiteral("Table6"), QStringLiteral("data\\SUMTAB01.DBF"), m_dir->path());
        m_table->open();
        return *m_table;
    }

    QString inFile(int row, int field) const {
        // Reads the file afresh, so it shows what was actually written. Values are decoded from
        // CP1250 and their padding is trimmed.
        const DbfFile file = DbfFile::open(filePath());
        return cp1250::decode(file.raw(row, field)).trimmed();
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("data")));
    }
    void cleanup() {
        m_table.reset();
        m_dir.reset();
    }

    void showsFieldsAndRows() {
        TableModel model(&openVotes());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("POCET_HL1"));
        // The vertical header counts rows from 1: row 2 shows 3.
        QCOMPARE(model.headerData(2, Qt::Vertical).toInt(), 3);
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("2."));
        QCOMPARE(model.data(model.index(2, 3)).toString(), QStringLiteral("30"));
        QCOMPARE(model.data(model.index(2, 3), Qt::EditRole).toString(), QStringLiteral("30"));
        // A row past the end gives an invalid value.
        QVERIFY(!model.data(model.index(3, 0)).isValid());
    }

    void titlesChooseTheLeadingFields() {
        // Two titles give two columns: the first two fields, shown under those titles.
        TableModel model(&openVotes(), {QStringLiteral("Číslo kand."), QStringLiteral("Počet hl.")});
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Číslo kand."));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Počet hl."));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("0"));
    }

    void followsPostsAndReopening() {
        Table &table = openVotes();
        TableModel model(&table);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        // A write by the program, not through the grid, shows at once.
        table.moveTo(1);
        table.edit();
        table.storeText(3, QStringLiteral("77"));
        // The post of a change made through the table emits exactly one dataChanged, for row 1 and
        // column 3.
        table.post();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.at(0).at(1).toModelIndex().column(), 3);
        QCOMPARE(model.data(model.index(1, 3)).toString(), QStringLiteral("77"));

        // Closing resets the model to zero rows and columns. Opening resets it again, and the
        // posted value is read back from the file.
        table.close();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        table.open();
        QCOMPARE(reset.count(), 2);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.data(model.index(1, 3)).toString(), QStringLiteral("77"));
    }

    void readOnlyUnlessMadeEditable() {
        TableModel model(&openVotes());
        const QModelIndex cell = model.index(0, 1);
        // By default, a cell has no editable flag, setData refuses it, and the file keeps its
        // value.
        QVERIFY(!(model.flags(cell) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(cell, QStringLiteral("5")));
        QCOMPARE(inFile(0, 1), QStringLiteral("0"));

        model.setEditable(true);
        // A read-only column stays closed even in an editable model, while the other columns open.
        model.setColumnReadOnly(0, true);
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("9.")));
        QCOMPARE(inFile(0, 0), QStringLiteral("1."));
        QVERIFY(model.flags(cell) & Qt::ItemIsEditable);
    }

    void editsGoThroughTheTableAndItsHook() {
        Table &table = openVotes();
        QStringList hookCalls;
        table.setSetTextHook(3, [&hookCalls](Table &t, int field, const QString &text) {
            hookCalls << text;
            // The hook receives the text as typed and stores its own form of it.
            t.storeText(field, QString::number(text.trimmed().toInt()));  // 007 is stored as 7
        });
        TableModel model(&table);
        model.setEditable(true);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QVERIFY(model.setData(model.index(2, 3), QStringLiteral("007")));
        QCOMPARE(hookCalls, QStringList{QStringLiteral("007")});
        QCOMPARE(inFile(2, 3), QStringLiteral("7"));  // in the file at once
        QCOMPARE(model.data(model.index(2, 3)).toString(), QStringLiteral("7"));
        // After a successful edit, the table is back in browse state, with its current row moved
        // to the edited row.
        QCOMPARE(table.state(), Table::State::Browse);
        QCOMPARE(table.currentRow(), 2);

        // A field without a hook is stored as given.
        QVERIFY(model.setData(model.index(0, 1), QStringLiteral("12")));
        QCOMPARE(inFile(0, 1), QStringLiteral("12"));
    }

    void failedEditsAreReportedAndRefused_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QStringList>("reported");  // what the error box would show
        QTest::newRow("error with a message")
            << int(Failure::Conversion) << QStringList{QStringLiteral("'x' is not a valid integer value")};
        QTest::newRow("silent refusal") << int(Failure::Aborted) << QStringList{};
        QTest::newRow("lack of memory")
            << int(Failure::OutOfMemory) << QStringList{QStringLiteral("Nedostatok pamäte. Akcia sa nedokončila.")};
        QTest::newRow("unexpected error")
            << int(Failure::Unexpected) << QStringList{QStringLiteral("Neočakávaná chyba: broken hook")};
    }

    void failedEditsAreReportedAndRefused() {
        QFETCH(int, failure);
        QFETCH(QStringList, reported);
        Table &table = openVotes();
        table.setSetTextHook(1, [failure](Table &t, int field, const QString &text) {
            // The hook stores the text before it throws, so a refusal must also undo this partial
            // change.
            t.storeText(field, text);  // half done when the failure comes
            switch (Failure(failure)) {
            case Failure::Conversion:
                throw ConversionError(text);
            case Failure::Aborted:
                throw ActionAborted();
            case Failure::OutOfMemory:
                throw std::bad_alloc();
            case Failure::Unexpected:
                throw std::logic_error("broken hook");
            }
        });
        TableModel model(&table);
        model.setEditable(true);
        QStringList messages;
        // Collects what would be shown in the error box. A silent refusal adds nothing.
        model.setErrorCallback([&messages](const QString &message) { messages << message; });

        QVERIFY(!model.setData(model.index(1, 1), QStringLiteral("x")));
        QCOMPARE(messages, reported);
        QCOMPARE(table.state(), Table::State::Browse);
        // The file and the model still hold "0", so the "x" the hook stored never reached the
        // file.
        QCOMPARE(inFile(1, 1), QStringLiteral("0"));
        QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("0"));

        // The next edit of another field works as usual.
        QVERIFY(model.setData(model.index(1, 3), QStringLiteral("21")));
        QCOMPARE(inFile(1, 3), QStringLiteral("21"));
    }

    void columnPresentation() {
        TableModel model(&openVotes());
        model.setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        model.setColumnBackground(0, QBrush(Qt::lightGray));
        QCOMPARE(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        // Columns with no alignment or background set give an invalid value for that role.
        QVERIFY(!model.data(model.index(0, 3), Qt::TextAlignmentRole).isValid());
        QCOMPARE(model.data(model.index(2, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::lightGray));
        QVERIFY(!model.data(model.index(2, 1), Qt::BackgroundRole).isValid());
    }
};

QTEST_MAIN(TestTableModel)
#include "test_table_model.moc"
