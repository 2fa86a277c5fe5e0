#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace zenta::store {

enum class FieldType : char { Character = 'C', Logical = 'L', Numeric = 'N', Date = 'D', Float = 'F' };

struct FieldDef {
    QString name;  // up to ten ASCII characters
    FieldType type = FieldType::Character;
    int width = 1;  // Logical: 1, Date: 8
};

// The version byte of the tables this engine reads and writes: dBase III+
// without memo.
inline constexpr unsigned char kDbaseVersion = 0x03;

// One dBase III+ table file, held in memory and written through.
//
// Rows marked deleted are skipped: row numbers count only the live rows.
// Every write goes to the file at once; sync() (or every write when
// autoSync is on, the default) makes it durable with fdatasync before the
// call returns. All errors are StoreError with a Slovak message that names
// the file; a damaged file is never rewritten.
class DbfFile {
public:
    // Reads and validates the whole file, opened for reading and writing:
    // a file that may only be read is refused ("... sa nedá otvoriť na
    // zápis: ...").
    static DbfFile open(const QString &path);
    // Writes a new table file (replacing any file of that name at once, see
    // replaceRows) with the given rows of raw field values (cp1250 bytes, cut
    // and padded here) and makes it durable. Code page 1250 is declared in
    // the header.
    static void create(const QString &path, const std::vector<FieldDef> &fields,
                       const std::vector<std::vector<QByteArray>> &rows = {});
    // Parses an image of a table file without touching the disk; `name`
    // names the file in messages. Used by open() and by the fuzz target.
    static DbfFile parse(const QByteArray &image, const QString &name);

    DbfFile() = default;
    DbfFile(DbfFile &&) noexcept;
    DbfFile &operator=(DbfFile &&) noexcept;
    DbfFile(const DbfFile &) = delete;
    DbfFile &operator=(const DbfFile &) = delete;
    ~DbfFile();

    const QString &path() const { return m_path; }
    const std::vector<FieldDef> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const;  // -1 when absent
    int rowCount() const { return static_cast<int>(m_live.size()); }
    unsigned char languageDriver() const { return m_languageDriver; }
    unsigned char version() const { return m_version; }
    // 0-based physical number of the first record marked deleted; -1 if none.
    int firstDeletedRecord() const;

    // Raw bytes of a field, blank-padded to its width as stored.
    QByteArray raw(int row, int field) const;

    // Replace the raw values of a row (one per field; cut to width, padded
    // with blanks) and write the record to the file.
    void writeRow(int row, const std::vector<QByteArray> &values);
    // Add a row at the end and write it; returns its row number.
    int appendRow(const std::vector<QByteArray> &values);
    // Replaces every row of the table by `rows` in one step that a crash or
    // a full disk never leaves half done: the whole new file is written
    // beside the old one, synced, renamed over it and the folder synced.
    // The header is kept but for its date and count. Afterwards this object
    // holds the new file (open if it was open); if the replacement fails
    // it holds whatever the name holds then, normally the old table.
    void replaceRows(const std::vector<std::vector<QByteArray>> &rows);
    // Delete every row: the file keeps its header and holds no records
    // (replaceRows with no rows).
    void empty();

    // When off, writes are not synced until sync() is called (batching
    // within one action).
    void setAutoSync(bool on) { m_autoSync = on; }
    bool autoSync() const { return m_autoSync; }
    void sync();
    void close();
    bool isOpen() const { return m_fd >= 0; }

private:
    static QByteArray encodeRecord(const std::vector<FieldDef> &fields, const std::vector<QByteArray> &values);
    void reload(bool keepOpen);
    void writeAt(qint64 offset, const QByteArray &bytes);
    void writeHeaderCount();
    void afterWrite();
    [[noreturn]] void fail(const QString &what) const;

    QString m_path;
    int m_fd = -1;
    std::vector<FieldDef> m_fields;
    std::vector<int> m_offsets;  // offset of each field within a record (after the flag)
    QByteArray m_header;         // the header as read, descriptors included
    unsigned char m_version = 0;
    int m_headerLength = 0;
    int m_recordLength = 0;
    unsigned char m_languageDriver = 0;
    QByteArray m_records;        // every physical record, deleted ones included
    int m_physicalCount = 0;
    int m_headerCount = 0;       // record count as written in the file's header
    std::vector<int> m_live;     // physical index of each live row
    bool m_autoSync = true;
    bool m_dirty = false;
};

} // namespace zenta::store
