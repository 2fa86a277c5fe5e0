#pragma once

#include "store/dbf_file.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zenta::store {

// A table of the program: bound to one file by its program path, with a
// current row. Fields are addressed by position and read and written as
// text; everything else in the program reaches the tables through this.
class Table : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Browse, Edit, Insert };

    // `name` is the component name ("stav", "Table6"); `relativePath` the
    // program path ("data\\sumtab00.dbf"), resolved below `root`.
    Table(QString name, QString relativePath, QString root, QObject *parent = nullptr);

    const QString &name() const { return m_name; }
    const QString &relativePath() const { return m_relativePath; }
    QString filePath() const;

    void open();
    void close();
    bool isOpen() const { return m_state != State::Closed; }
    State state() const { return m_state; }

    void first();
    void next();
    void last();
    void moveTo(int row);  // 0-based, clamped
    bool eof() const { return m_eof; }
    int recordCount() const;
    // 1-based number of the current row; 0 when there is none.
    int recNo() const;
    int currentRow() const { return m_row; }  // 0-based, -1 when empty
    int fieldCount() const;
    const std::vector<FieldDef> &fields() const;

    // Text of a field of the current row (or of the row being edited),
    // without trailing blanks; empty when the table has no row.
    QString text(int field) const;
    // The field's text through the strict integer conversion.
    int integer(int field) const;
    bool isBlank(int field) const;
    // Text of any row without moving the cursor (for grid models).
    QString textAt(int row, int field) const;

    void edit();    // on a table without rows this starts a new row
    void insert();  // new row; appended at the end (there are no indexes)
    void append();
    // Stores a text into the field of the row being edited, cut to the
    // width. The field's set-text hook, if any, runs instead.
    void setText(int field, const QString &text);
    // Stores without the hook (what the hook itself calls).
    void storeText(int field, const QString &text);
    void post();
    void cancel();
    // Replaces every row by `rows` (texts by field position, cut to the
    // widths; a missing text is blank) in one step that a crash or a full
    // disk never leaves half done: the new file is written beside the old,
    // synced and renamed over it (DbfFile::replaceRows). No hook runs. A
    // pending edit is dropped; an open table stays open on its first row, a
    // closed one stays closed. On failure the table holds what its file
    // holds, normally the old rows.
    void replaceRows(const std::vector<QStringList> &rows);
    // Deletes every row (replaceRows with none), open or closed.
    void empty();

    using InsertHook = std::function<void(Table &)>;
    using SetTextHook = std::function<void(Table &, int field, const QString &text)>;
    // May throw ActionAborted to refuse the new row.
    void setBeforeInsert(InsertHook hook) { m_beforeInsert = std::move(hook); }
    void setAfterInsert(InsertHook hook) { m_afterInsert = std::move(hook); }
    void setSetTextHook(int field, SetTextHook hook);

    // Batching: while a batch is open, posts are written at once but made
    // durable only when the outermost batch ends.
    void beginBatch();
    void endBatch();

signals:
    void rowChanged(int row);      // a posted row
    void layoutReset();            // opened, closed, emptied, row added
    void currentChanged(int row);

private:
    void requireOpen() const;
    void requireEditing(const char *operation) const;
    void startNewRow();
    std::vector<QByteArray> currentRaw() const;
    void afterReplace();

    QString m_name;
    QString m_relativePath;
    QString m_root;
    DbfFile m_file;
    State m_state = State::Closed;
    int m_row = -1;
    bool m_eof = true;
    std::vector<QByteArray> m_buffer;  // row being edited or inserted
    InsertHook m_beforeInsert;
    InsertHook m_afterInsert;
    std::map<int, SetTextHook> m_setTextHooks;
    int m_batchDepth = 0;
};

// Edits the current row (creating it in an empty table), sets the fields in
// the order given and posts; a failure drops the pending edit and rethrows.
// With SetTextHooks::Skip the texts are stored as they are, as code that
// writes fixed values does (no field's set-text hook runs).
enum class SetTextHooks { Run, Skip };
void updateRow(Table &table, std::initializer_list<std::pair<int, QString>> values,
               SetTextHooks hooks = SetTextHooks::Run);
void updateRow(Table &table, const std::vector<std::pair<int, QString>> &values,
               SetTextHooks hooks = SetTextHooks::Run);

// Keeps a batch open for the length of a scope.
class TableBatch {
public:
    explicit TableBatch(std::initializer_list<Table *> tables);
    ~TableBatch();
    // Ends the batches now and makes the rows durable; throws StoreError
    // when that fails. Without it the destructor ends them quietly.
    void finish();
    TableBatch(const TableBatch &) = delete;
    TableBatch &operator=(const TableBatch &) = delete;

private:
    std::vector<Table *> m_tables;
};

} // namespace zenta::store
