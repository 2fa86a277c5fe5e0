/*
 * Table wraps one DbfFile as a cursor with Closed, Browse, Edit and Insert states. edit() or
 * insert() copies the current row or a blank row into a raw buffer, setText and storeText change
 * that buffer, post() writes it to the file through writeRow or appendRow, and cancel() drops it.
 * Moving the cursor while editing posts first, so typed values are kept. beginBatch and endBatch
 * nest a counter that turns the file's autoSync off, and TableBatch holds a batch open for a
 * scope.
 */
#include "store/table.h"

#include "common/cp1250.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "store/paths.h"

namespace zenta::store {
namespace {

// Only trailing blanks and NUL bytes are removed; leading blanks stay.
QString trimTrailing(const QString &text) {
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == QChar(0)))
        --end;
    return text.left(end);
}

// Logical fields read T/t/Y/y as "True" and F/f/N/n as "False", and anything else, including an
// empty field, as empty. Numeric fields are trimmed on both sides, other fields only on the right.
QString fieldToText(const FieldDef &field, const QByteArray &raw) {
    switch (field.type) {
    case FieldType::Logical: {
        const char c = raw.isEmpty() ? ' ' : raw[0];
        if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
            return QStringLiteral("True");
        if (c == 'F' || c == 'f' || c == 'N' || c == 'n')
            return QStringLiteral("False");
        return {};
    }
    case FieldType::Numeric:
    case FieldType::Float:
        return cp1250::decode(raw).trimmed();
    default:
        return trimTrailing(cp1250::decode(raw));
    }
}

// Logical text becomes one byte, for example "true" gives "T" and "x" gives " ". Other text is cut
// to the field width in characters before it is encoded.
QByteArray textToField(const FieldDef &field, const QString &text) {
    if (field.type == FieldType::Logical) {
        const QString t = text.trimmed().toUpper();
        if (t == u"T" || t == u"TRUE" || t == u"Y" || t == u"1")
            return QByteArrayLiteral("T");
        if (t == u"F" || t == u"FALSE" || t == u"N" || t == u"0")
            return QByteArrayLiteral("F");
        return QByteArrayLiteral(" ");
    }
    return cp1250::encode(QStringView(text).left(field.width));
}

} // namespace

Table::Table(QString name, QString relativePath, QString root, QObject *parent)
    : QObject(parent), m_name(std::move(name)), m_relativePath(std::move(relativePath)), m_root(std::move(root)) {}

QString Table::filePath() const { return resolvePath(m_root, m_relativePath); }

// A batch already running turns autoSync off on the newly opened file, because beginBatch only
// touched the file that was open at that time.
void Table::open() {
    if (isOpen())
        close();
    m_file = DbfFile::open(filePath());
    if (m_batchDepth > 0)
        m_file.setAutoSync(false);
    m_state = State::Browse;
    first();
    emit layoutReset();
}

// An unposted buffer is dropped, not written.
void Table::close() {
    if (m_state == State::Closed)
        return;
    m_buffer.clear();
    m_file.close();
    m_state = State::Closed;
    m_row = -1;
    m_eof = true;
    emit layoutReset();
}

void Table::requireOpen() const {
    if (m_state == State::Closed)
        throw StoreError(QStringLiteral("Tabuľka %1 (%2) nie je otvorená.").arg(m_name, m_relativePath));
}

void Table::requireEditing(const char *operation) const {
    requireOpen();
    if (m_state != State::Edit && m_state != State::Insert)
        throw StoreError(QStringLiteral("Tabuľka %1 (%2): %3 bez úpravy riadku.")
                             .arg(m_name, m_relativePath, QString::fromLatin1(operation)));
}

int Table::recordCount() const { return isOpen() ? m_file.rowCount() : 0; }

// 1-based; 0 when there is no current row.
int Table::recNo() const { return m_row + 1; }

int Table::fieldCount() const { return int(m_file.fields().size()); }

const std::vector<FieldDef> &Table::fields() const { return m_file.fields(); }

// The row is clamped into range, for example 7 in a five-row table gives 4. An empty table leaves
// no current row and sets eof.
void Table::moveTo(int row) {
    requireOpen();
    // Leaving a row that is being edited keeps what was typed into it.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    const int count = recordCount();
    if (count == 0) {
        m_row = -1;
        m_eof = true;
    } else {
        m_row = std::clamp(row, 0, count - 1);
        m_eof = false;
    }
    emit currentChanged(m_row);
}

void Table::first() { moveTo(0); }

// Past the last row the cursor stays where it is: any edit is posted and eof is set, without
// currentChanged.
void Table::next() {
    requireOpen();
    if (m_row + 1 < recordCount()) {
        moveTo(m_row + 1);
    } else {
        if (m_state == State::Edit || m_state == State::Insert)
            post();
        m_eof = true;
    }
}

// On an empty table this asks for row −1, which moveTo handles as empty.
void Table::last() { moveTo(recordCount() - 1); }

QString Table::text(int field) const {
    requireOpen();
    if (field < 0 || field >= fieldCount())
        throw StoreError(QStringLiteral("Tabuľka %1 (%2) nemá pole č. %3.").arg(m_name, m_relativePath).arg(field));
    const FieldDef &def = m_file.fields()[size_t(field)];
    // While editing, the buffer is read, so values not yet posted read back.
    if (m_state == State::Edit || m_state == State::Insert)
        return fieldToText(def, m_buffer[size_t(field)]);
    if (m_row < 0)
        return {};
    return fieldToText(def, m_file.raw(m_row, field));
}

int Table::integer(int field) const { return toInt(text(field)); }

bool Table::isBlank(int field) const { return text(field).trimmed().isEmpty(); }

// Unlike text(), a closed table or a bad field yields empty text rather than an error. The row is
// passed to raw() unchecked.
QString Table::textAt(int row, int field) const {
    if (!isOpen() || field < 0 || field >= fieldCount())
        return {};
    if (row == m_row && (m_state == State::Edit || m_state == State::Insert))
        return text(field);
    return fieldToText(m_file.fields()[size_t(field)], m_file.raw(row, field));
}

std::vector<QByteArray> Table::currentRaw() const {
    std::vector<QByteArray> raw;
    raw.reserve(size_t(fieldCount()));
    for (int f = 0; f < fieldCount(); ++f)
        raw.push_back(m_file.raw(m_row, f));
    return raw;
}

// An empty table has no row to copy, so editing it starts a new row (Insert) instead.
void Table::edit() {
    requireOpen();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (recordCount() == 0) {
        startNewRow();
        return;
    }
    if (m_row < 0)
        m_row = 0;
    m_buffer = currentRaw();
    m_state = State::Edit;
}

// A refusal from the hook leaves the state and buffer untouched, because both are set only after
// the hook. Each field starts as blanks of its full width.
void Table::startNewRow() {
    if (m_beforeInsert)
        m_beforeInsert(*this);  // may refuse with ActionAborted
    m_buffer.assign(size_t(fieldCount()), QByteArray());
    for (int f = 0; f < fieldCount(); ++f)
        m_buffer[size_t(f)] = QByteArray(m_file.fields()[size_t(f)].width, ' ');
    m_state = State::Insert;
    if (m_afterInsert)
        m_afterInsert(*this);
}

// The new row is added at the end of the file when posted (appendRow), so insert and append behave
// the same.
void Table::insert() {
    requireOpen();
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    startNewRow();
}

void Table::append() { insert(); }

// An empty hook removes the field's hook.
void Table::setSetTextHook(int field, SetTextHook hook) {
    if (hook)
        m_setTextHooks[field] = std::move(hook);
    else
        m_setTextHooks.erase(field);
}

// The hook gets the text unconverted and decides what is stored, for example by calling storeText.
void Table::setText(int field, const QString &text) {
    requireEditing("zápis do poľa");
    const auto hook = m_setTextHooks.find(field);
    if (hook != m_setTextHooks.end())
        hook->second(*this, field, text);
    else
        storeText(field, text);
}

// Skips the hooks but still demands an edit in progress.
void Table::storeText(int field, const QString &text) {
    requireEditing("zápis do poľa");
    if (field < 0 || field >= fieldCount())
        throw StoreError(QStringLiteral("Tabuľka %1 (%2) nemá pole č. %3.").arg(m_name, m_relativePath).arg(field));
    m_buffer[size_t(field)] = textToField(m_file.fields()[size_t(field)], text);
}

// If the write throws, the state and buffer are kept, so the edit can be posted again or
// cancelled. After an insert the cursor moves to the appended row, and layoutReset tells listeners
// that the row count changed. In Browse this does nothing.
void Table::post() {
    requireOpen();
    if (m_state == State::Edit) {
        m_file.writeRow(m_row, m_buffer);
        m_state = State::Browse;
        m_buffer.clear();
        emit rowChanged(m_row);
    } else if (m_state == State::Insert) {
        m_row = m_file.appendRow(m_buffer);
        m_eof = false;
        m_state = State::Browse;
        m_buffer.clear();
        emit layoutReset();
    }
}

// After an Insert the cursor never moved, so the clamp only guards a row past the end.
void Table::cancel() {
    if (m_state == State::Edit || m_state == State::Insert) {
        m_state = State::Browse;
        m_buffer.clear();
        if (m_row >= recordCount())
            m_row = recordCount() - 1;
    }
}

// A closed table is opened only for this call and stays closed. Missing trailing texts become
// blank fields and extra texts are ignored. Any edit is cancelled first, not posted.
void Table::replaceRows(const std::vector<QStringList> &rows) {
    cancel();
    DbfFile closedFile;
    if (!isOpen())
        closedFile = DbfFile::open(filePath());
    DbfFile &file = isOpen() ? m_file : closedFile;
    const std::vector<FieldDef> &fields = file.fields();
    std::vector<std::vector<QByteArray>> raw;
    raw.reserve(rows.size());
    for (const QStringList &texts : rows) {
        std::vector<QByteArray> row(fields.size());
        for (size_t f = 0; f < fields.size(); ++f)
            row[f] = f < size_t(texts.size()) ? textToField(fields[f], texts[qsizetype(f)])
                                              : textToField(fields[f], QString());
        raw.push_back(std::move(row));
    }
    // afterReplace runs on failure too, since the file may then hold a different table or be
    // closed.
    try {
        file.replaceRows(raw);
    } catch (...) {
        if (isOpen())
            afterReplace();
        throw;
    }
    if (isOpen())
        afterReplace();
    else
        emit layoutReset();
}

// The cursor returns to the first row of whatever the file now holds.
void Table::afterReplace() {
    if (!m_file.isOpen()) {
        // The file could not be read back: the table is closed.
        m_state = State::Closed;
        m_row = -1;
        m_eof = true;
    } else {
        m_row = -1;
        first();
    }
    emit layoutReset();
}

void Table::empty() { replaceRows({}); }

void updateRow(Table &table, std::initializer_list<std::pair<int, QString>> values, SetTextHooks hooks) {
    updateRow(table, std::vector<std::pair<int, QString>>(values), hooks);
}

// Any failure cancels the edit, so the table is never left in Edit with a partly changed buffer.
// SetTextHooks chooses between setText, which runs the hooks, and storeText.
void updateRow(Table &table, const std::vector<std::pair<int, QString>> &values, SetTextHooks hooks) {
    try {
        table.edit();
        for (const auto &[field, text] : values) {
            if (hooks == SetTextHooks::Run)
                table.setText(field, text);
            else
                table.storeText(field, text);
        }
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
}

// Only the outermost call changes autoSync. The depth counts even on a closed table, and open()
// applies it later.
void Table::beginBatch() {
    if (m_batchDepth++ == 0 && isOpen())
        m_file.setAutoSync(false);
}

// An unmatched end is ignored. The outermost end turns autoSync back on and syncs the pending
// writes; that sync may throw StoreError.
void Table::endBatch() {
    if (m_batchDepth == 0)
        return;
    if (--m_batchDepth == 0) {
        m_file.setAutoSync(true);
        if (isOpen())
            m_file.sync();
    }
}

TableBatch::TableBatch(std::initializer_list<Table *> tables) : m_tables(tables) {
    for (Table *t : m_tables)
        t->beginBatch();
}

// Emptying m_tables first keeps the destructor from ending these batches a second time.
void TableBatch::finish() {
    std::vector<Table *> tables;
    tables.swap(m_tables);
    for (Table *t : tables)
        t->endBatch();
}

// Ends the batches of tables that finish() did not reach. A StoreError is swallowed so the
// destructor throws nothing.
TableBatch::~TableBatch() {
    for (Table *t : m_tables) {
        try {
            t->endBatch();
        } catch (const StoreError &) {
            // A failed sync at the end of a batch surfaced on the write itself.
        }
    }
}

} // namespace zenta::store
