// The table store's cursor API over a real file in a temporary working
// directory.

#include "common/cp1250.h"
#include "common/errors.h"
#include "store/dbf_file.h"
#include "store/table.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace zenta;
using namespace zenta::store;

class TableTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Table> m_table;

    // The same file the table opens, spelled with forward slashes and in lower case, so it can
    // serve as the reference that the table's own path resolution is checked against.
    QString filePath() const { return m_dir->filePath(QStringLiteral("data/sumtab00.dbf")); }

    // data/sumtab00.dbf with POCET C(6) and NAZOV C(64), opened as the
    // program names it.
    Table &openTable(const QList<QPair<QString, QString>> &rows) {
        // One vector of cp1250 bytes per row, with POCET first and NAZOV second, in the field
        // order given to create below.
        std::vector<std::vector<QByteArray>> raw;
        for (const auto &[pocet, nazov] : rows)
            raw.push_back({cp1250::encode(pocet), cp1250::encode(nazov)});
        // The widths are what later tests lean on: six digits fill POCET exactly (the full-width
        // integer case), and NAZOV cuts at 64 characters (longTextCutToWidth).
        DbfFile::create(filePath(),
                        {{QStringLiteral("POCET"), FieldType::Character, 6},
                         {QStringLiteral("NAZOV"), FieldType::Character, 64}},
                        raw);
        // The table gets a relative, backslash-separated path plus the temporary folder as base,
        // not the resolved file path, so every test goes through the table's own lookup of the
        // file.
        m_table = std::make_unique<Table>(QStringLiteral("stav"), QStringLiteral("data\\sumtab00.dbf"),
                                          m_dir->path());
        m_table->open();
        return *m_table;
    }

    // What another reader finds in the file right now.
    QStringList fileColumn(int field) const {
        // A separate DbfFile opened from the path sees only what has reached the file, not rows or
        // edits still held by m_table; that is how the tests tell buffered changes from written
        // ones.
        const DbfFile f = DbfFile::open(filePath());
        QStringList out;
        for (int r = 0; r < f.rowCount(); ++r)
            out << cp1250::decode(f.raw(r, field)).remove(QRegularExpression(QStringLiteral(" +$")));
        return out;
    }

private slots:
    void init() {
        // init runs before every test function, so each gets an empty folder and no test sees a
        // file left by another.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The table path starts with data\, so the file can only be created and found inside this
        // subfolder.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("data")));
    }
    void cleanup() {
        // The table is destroyed before the folder, so its file is closed before QTemporaryDir
        // deletes the directory.
        m_table.reset();
        m_dir.reset();
    }

    void navigation() {
        Table &t = openTable({{"1", "a"}, {"2", "b"}, {"3", "c"}});
        QCOMPARE(t.recordCount(), 3);
        // Record numbers count from 1 and the cursor starts on the first row of a non-empty table.
        QCOMPARE(t.recNo(), 1);
        QVERIFY(!t.eof());

        QStringList seen;
        QList<int> numbers;
        for (t.first(); !t.eof(); t.next()) {
            seen << t.text(0);
            numbers << t.recNo();
        }
        QCOMPARE(seen, QStringList({"1", "2", "3"}));
        QCOMPARE(numbers, QList<int>({1, 2, 3}));
        // A further next at the end leaves the cursor at eof; it does not wrap round to the first
        // row.
        t.next();
        QVERIFY(t.eof());

        t.last();
        QCOMPARE(t.recNo(), 3);
        QCOMPARE(t.text(1), QStringLiteral("c"));
        t.first();
        QCOMPARE(t.recNo(), 1);
        QVERIFY(!t.eof());
        QCOMPARE(t.text(1), QStringLiteral("a"));
    }

    void tableWithoutRows() {
        Table &t = openTable({});
        QCOMPARE(t.recordCount(), 0);
        // With no rows the record number is 0, first lands at eof, and reading a field gives an
        // empty string and counts as blank instead of failing.
        QCOMPARE(t.recNo(), 0);
        t.first();
        QVERIFY(t.eof());
        t.last();
        QCOMPARE(t.recNo(), 0);
        QCOMPARE(t.text(0), QString());
        QVERIFY(t.isBlank(1));
    }

    void integer_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("number") << "12" << true << 12;
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("negative") << "-7" << true << -7;
        QTest::newRow("full width") << "123456" << true << 123456;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("letter") << "12a" << false << 0;
        // Trailing blanks are padding, but a leading or inner blank is part of the text, so " 12"
        // and "1 2" are refused like a letter.
        QTest::newRow("leading blank") << " 12" << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
    }
    void integer() {
        QFETCH(QString, stored);
        QFETCH(bool, valid);
        QFETCH(int, value);
        Table &t = openTable({{stored, "x"}});
        if (valid) {
            QCOMPARE(t.integer(0), value);
            return;
        }
        try {
            t.integer(0);
            QFAIL("no conversion error");
        } catch (const ConversionError &e) {
            // The error carries the stored text as it was refused, e.g. "12a", or an empty string
            // for the empty case.
            QCOMPARE(e.rejected(), stored);
        }
    }

    void editPostCancel() {
        Table &t = openTable({{"1", "prvy"}, {"2", "druhy"}});
        t.next();
        QCOMPARE(t.state(), Table::State::Browse);

        t.edit();
        QCOMPARE(t.state(), Table::State::Edit);
        t.setText(0, QStringLiteral("99"));
        QCOMPARE(t.text(0), QStringLiteral("99"));
        // setText changes only the table's buffer; the file keeps "1", "2" until post.
        QCOMPARE(fileColumn(0), QStringList({"1", "2"}));
        t.cancel();
        QCOMPARE(t.state(), Table::State::Browse);
        // cancel brings back the value the row held before edit, and the file was never touched.
        QCOMPARE(t.text(0), QStringLiteral("2"));
        QCOMPARE(fileColumn(0), QStringList({"1", "2"}));

        t.edit();
        t.setText(0, QStringLiteral("42"));
        t.post();
        QCOMPARE(t.state(), Table::State::Browse);
        // Posting an edit keeps the cursor on the edited row and adds no row: 2 rows, recNo still
        // 2.
        QCOMPARE(t.recNo(), 2);
        QCOMPARE(t.recordCount(), 2);
        QCOMPARE(t.text(0), QStringLiteral("42"));
        QCOMPARE(t.text(1), QStringLiteral("druhy"));
        QCOMPARE(fileColumn(0), QStringList({"1", "42"}));
        QCOMPARE(fileColumn(1), QStringList({"prvy", "druhy"}));
    }

    // The first edit of an empty state table creates its single row.
    void editOnEmptyTable_data() {
        QTest::addColumn<bool>("post");
        QTest::newRow("posted") << true;
        QTest::newRow("cancelled") << false;
    }
    void editOnEmptyTable() {
        QFETCH(bool, post);
        Table &t = openTable({});
        t.edit();
        t.setText(1, QStringLiteral("-- OBEC --"));
        if (post)
            t.post();
        else
            t.cancel();
        QCOMPARE(t.state(), Table::State::Browse);
        // Only post creates the row; after cancel the table and the file still have no rows.
        QCOMPARE(t.recordCount(), post ? 1 : 0);
        QCOMPARE(fileColumn(1), post ? QStringList({"-- OBEC --"}) : QStringList());
        QCOMPARE(t.text(1), post ? QStringLiteral("-- OBEC --") : QString());
    }

    void appendAddsRowAtEnd() {
        Table &t = openTable({{"1", "a"}, {"2", "b"}});
        t.first();
        t.append();
        QCOMPARE(t.state(), Table::State::Insert);
        // The appended row starts blank, and after post NAZOV is written as an empty field.
        QVERIFY(t.isBlank(0));
        QCOMPARE(t.text(1), QString());
        t.setText(0, QStringLiteral("3"));
        t.post();
        QCOMPARE(t.recordCount(), 3);
        // The new row is the last one, so after post the cursor is on row 3 of 3.
        QCOMPARE(t.recNo(), 3);
        QCOMPARE(t.text(0), QStringLiteral("3"));
        QCOMPARE(fileColumn(0), QStringList({"1", "2", "3"}));
        QCOMPARE(fileColumn(1), QStringList({"a", "b", ""}));
    }

    void emptyClosedTable() {
        Table &t = openTable({{"1", "a"}, {"2", "b"}});
        t.close();
        QVERIFY(!t.isOpen());
        // empty works on a closed table and rewrites the file with zero rows; after open the
        // cursor is at eof and append still adds the first row.
        t.empty();
        QCOMPARE(DbfFile::open(filePath()).rowCount(), 0);
        t.open();
        QCOMPARE(t.recordCount(), 0);
        QVERIFY(t.eof());
        t.append();
        t.setText(0, QStringLiteral("K03 :"));
        t.post();
        QCOMPARE(fileColumn(0), QStringList({"K03 :"}));
    }

    void setTextHook() {
        Table &t = openTable({{"1", "a"}});
        QList<QPair<int, QString>> calls;
        // The hook gets the text as passed to setText and stores it itself through storeText, so
        // what lands is "5!".
        t.setSetTextHook(0, [&calls](Table &table, int field, const QString &text) {
            calls.append({field, text});
            table.storeText(field, text + QStringLiteral("!"));
        });
        t.edit();
        t.setText(0, QStringLiteral("5"));
        QCOMPARE(calls, (QList<QPair<int, QString>>{{0, "5"}}));
        QCOMPARE(t.text(0), QStringLiteral("5!"));

        t.setText(1, QStringLiteral("bez"));
        // storeText bypasses the hook (calls stays 1), and field 1 has no hook, so both values are
        // stored unchanged.
        t.storeText(0, QStringLiteral("7"));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(t.text(0), QStringLiteral("7"));
        t.post();
        QCOMPARE(fileColumn(0), QStringList({"7"}));
        QCOMPARE(fileColumn(1), QStringList({"bez"}));
    }

    void insertHooksOrder() {
        Table &t = openTable({{"1", "a"}});
        QStringList log;
        const auto stateName = [](Table::State s) {
            return s == Table::State::Insert ? QStringLiteral("insert")
                   : s == Table::State::Browse ? QStringLiteral("browse")
                                               : QStringLiteral("other");
        };
        // The log shows beforeInsert runs while the table is still in Browse and afterInsert once
        // it is in Insert.
        t.setBeforeInsert([&](Table &table) { log << "before " + stateName(table.state()); });
        t.setAfterInsert([&](Table &table) { log << "after " + stateName(table.state()); });
        t.append();
        QCOMPARE(log, QStringList({"before browse", "after insert"}));
        // Cancelling the appended row drops it, leaving the single original row.
        t.cancel();
        QCOMPARE(t.recordCount(), 1);
    }

    // The vote tables refuse new rows this way.
    void beforeInsertRefuses_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("rows");
        QTest::newRow("append") << "append" << 2;
        QTest::newRow("insert") << "insert" << 2;
        QTest::newRow("edit of empty table") << "edit" << 0;
    }
    void beforeInsertRefuses() {
        QFETCH(QString, operation);
        QFETCH(int, rows);
        QList<QPair<QString, QString>> content;
        for (int i = 0; i < rows; ++i)
            content.append({QString::number(i), QStringLiteral("x")});
        Table &t = openTable(content);
        bool afterCalled = false;
        // Throwing ActionAborted from beforeInsert is the refusal; edit on an empty table is
        // refused too, since it would create the first row.
        t.setBeforeInsert([](Table &) { throw ActionAborted(); });
        t.setAfterInsert([&afterCalled](Table &) { afterCalled = true; });

        // The lambda is called at once so the exception comes out inside the macro's check.
        QVERIFY_THROWS_EXCEPTION(ActionAborted, [&] {
            if (operation == QLatin1String("append"))
                t.append();
            else if (operation == QLatin1String("insert"))
                t.insert();
            else
                t.edit();
        }());
        QCOMPARE(t.state(), Table::State::Browse);
        QVERIFY(!afterCalled);
        // No row was added in the table or in the file, and afterInsert never ran.
        QCOMPARE(t.recordCount(), rows);
        QCOMPARE(DbfFile::open(filePath()).rowCount(), rows);
    }

    void longTextCutToWidth() {
        Table &t = openTable({{"1", "a"}});
        QString text;
        // Each repeat is 10 characters, so 7 of them make exactly 70 and the truncate leaves the
        // text whole.
        while (text.size() < 70)
            text += QStringLiteral("Ťažký kôň ");
        text.truncate(70);
        t.edit();
        t.setText(1, text);
        t.post();
        // cp1250 has one byte per character for these letters, so 64 characters fill the 64-byte
        // field and the last 6 are dropped.
        QCOMPARE(t.text(1), text.left(64));
        QCOMPARE(fileColumn(1), QStringList({text.left(64)}));
        QCOMPARE(fileColumn(0), QStringList({"1"}));
    }

    void pathFoundWithoutRegardToCase() {
        DbfFile::create(filePath(), {{QStringLiteral("A"), FieldType::Character, 1}}, {{"x"}});
        // The upper-case name still finds the lower-case file; canonical paths are compared
        // because case and separators differ between the two spellings.
        Table t(QStringLiteral("stav"), QStringLiteral("data\\SUMTAB00.DBF"), m_dir->path());
        QCOMPARE(QFileInfo(t.filePath()).canonicalFilePath(), QFileInfo(filePath()).canonicalFilePath());
        t.open();
        QVERIFY(t.isOpen());
        QCOMPARE(t.text(0), QStringLiteral("x"));
    }

    void missingFileNamed() {
        Table t(QStringLiteral("tableChybProtokol"), QStringLiteral("data\\chybovy_protokol.dbf"),
                m_dir->path());
        try {
            t.open();
            QFAIL("a missing file was opened");
        } catch (const StoreError &e) {
            // The message names the file that is missing, in whatever case it was resolved to.
            QVERIFY2(e.message().contains(QStringLiteral("chybovy_protokol.dbf"), Qt::CaseInsensitive),
                     qPrintable(e.message()));
        }
        QVERIFY(!t.isOpen());
    }

    // In a batch a changed row is in the file at once; added rows are
    // counted in the file when the outermost batch ends.
    void batch() {
        Table &t = openTable({{"1", "a"}, {"2", "b"}});
        {
            // TableBatch ends its batch on the table when it leaves this scope, which is what the
            // check after the block depends on.
            TableBatch batch({&t});
            for (t.first(); !t.eof(); t.next()) {
                t.edit();
                t.setText(0, QStringLiteral("0"));
                t.post();
            }
            QCOMPARE(fileColumn(0), QStringList({"0", "0"}));
            t.append();
            t.setText(0, QStringLiteral("9"));
            t.post();
            // The table counts the appended row at once, even though the file does not count it
            // yet.
            QCOMPARE(t.recordCount(), 3);
        }
        QCOMPARE(fileColumn(0), QStringList({"0", "0", "9"}));

        t.beginBatch();
        t.beginBatch();
        t.append();
        t.setText(0, QStringLiteral("5"));
        t.post();
        // Ending the inner of two nested batches writes nothing; only the outer endBatch puts row
        // "5" in the file.
        t.endBatch();
        QCOMPARE(fileColumn(0), QStringList({"0", "0", "9"}));
        t.endBatch();
        QCOMPARE(fileColumn(0), QStringList({"0", "0", "9", "5"}));
    }
};

QTEST_GUILESS_MAIN(TableTest)
#include "test_table.moc"
