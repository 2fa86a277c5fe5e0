/*
 * Keeps a dBase III table in memory while holding its file open for reading and writing. parse
 * checks the header and field descriptors of a file image. It then keeps the header bytes, the
 * record bytes, and the list of records not marked deleted, through which live rows map to
 * physical records. Single-row writes go to the file at their offset and to the in-memory copy,
 * and the header's record count is raised only in sync, after the records are on disk. create and
 * replaceRows write a whole new image through fileio::replaceFile, and replaceRows adopts the
 * descriptor it returns.
 */
#include "store/dbf_file.h"

#include "common/errors.h"
#include "store/file_io.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zenta::store {
namespace {

using fileio::systemError;

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr char kTerminator = 0x0D;
constexpr char kEof = 0x1A;
constexpr unsigned char kCodePage1250 = 0xC8;
constexpr int kMaxWidth = 254;

// Little-endian reads: the bytes 10 27 00 00 (hex) give 0x2710, which is 10000.
quint32 le32(const char *p) {
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}
quint16 le16(const char *p) {
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint16(u[0] | u[1] << 8);
}
// put32 and put16 write the same little-endian layout that le32 and le16 read.
void put32(char *p, quint32 v) {
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}
void put16(char *p, quint16 v) {
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}

// Writes three bytes from the local current date: years since 1900, month and day.
void putDate(char *p) {
    const QDate today = QDate::currentDate();
    p[0] = char(today.year() - 1900);
    p[1] = char(today.month());
    p[2] = char(today.day());
}

bool validType(char t) {
    switch (t) {
    case 'C': case 'L': case 'N': case 'D': case 'F':
        return true;
    default:
        return false;
    }
}

// The header is 32 bytes, plus 32 per field, plus the terminator, so three fields give 129. The
// image starts zero-filled, so unused descriptor bytes and the tail of each name stay zero. Names
// are cut to 10 Latin-1 bytes, which leaves each 11-byte name slot NUL-terminated.
QByteArray headerImage(const std::vector<FieldDef> &fields, quint32 count, int recordLength) {
    const int headerLength = kHeaderSize + kDescriptorSize * int(fields.size()) + 1;
    QByteArray h(headerLength, '\0');
    char *d = h.data();
    d[0] = 0x03;  // dBase III+ without memo
    putDate(d + 1);
    put32(d + 4, count);
    put16(d + 8, quint16(headerLength));
    put16(d + 10, quint16(recordLength));
    d[29] = char(kCodePage1250);
    for (size_t i = 0; i < fields.size(); ++i) {
        char *f = d + kHeaderSize + kDescriptorSize * int(i);
        const QByteArray name = fields[i].name.toLatin1().left(10);
        std::memcpy(f, name.constData(), size_t(name.size()));
        f[11] = char(fields[i].type);
        f[16] = char(fields[i].width);
    }
    d[headerLength - 1] = kTerminator;
    return h;
}

} // namespace

DbfFile::DbfFile(DbfFile &&other) noexcept { *this = std::move(other); }

// close() first syncs and releases this table's own descriptor. The source is then left with fd
// -1, so its destructor closes nothing.
DbfFile &DbfFile::operator=(DbfFile &&other) noexcept {
    if (this != &other) {
        close();
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
        m_fields = std::move(other.m_fields);
        m_offsets = std::move(other.m_offsets);
        m_header = std::move(other.m_header);
        m_version = other.m_version;
        m_headerLength = other.m_headerLength;
        m_recordLength = other.m_recordLength;
        m_languageDriver = other.m_languageDriver;
        m_records = std::move(other.m_records);
        m_physicalCount = other.m_physicalCount;
        m_headerCount = other.m_headerCount;
        m_live = std::move(other.m_live);
        m_autoSync = other.m_autoSync;
        m_dirty = other.m_dirty;
    }
    return *this;
}

DbfFile::~DbfFile() { close(); }

// Throws StoreError naming the file, so each check in parse stops at the first one that fails.
void DbfFile::fail(const QString &what) const {
    throw StoreError(QStringLiteral("Súbor %1 je poškodený alebo nie je tabuľkou dBase: %2").arg(m_path, what));
}

DbfFile DbfFile::parse(const QByteArray &image, const QString &name) {
    DbfFile t;
    t.m_path = name;
    const qint64 size = image.size();
    const char *d = image.constData();
    // The 32-byte header plus at least one more byte must be present before offsets 4 to 11 are
    // read.
    if (size < kHeaderSize + 1)
        t.fail(QStringLiteral("hlavička je príliš krátka."));
    const quint32 count = le32(d + 4);
    const int headerLength = le16(d + 8);
    const int recordLength = le16(d + 10);
    // The smallest valid header holds one descriptor and the terminator, which is 65 bytes.
    if (headerLength < kHeaderSize + kDescriptorSize + 1 || headerLength > size)
        t.fail(QStringLiteral("dĺžka hlavičky nezodpovedá súboru."));

    // Field descriptors run up to the terminator byte.
    int pos = kHeaderSize;
    // Each descriptor is 32 bytes: the name in bytes 0 to 10, the type at 11 and the width at 16.
    // A descriptor must end before the header's last byte, which is kept for the terminator.
    while (pos < headerLength && d[pos] != kTerminator) {
        if (pos + kDescriptorSize > headerLength - 1)
            t.fail(QStringLiteral("chýba koniec popisu polí."));
        const char *f = d + pos;
        const int index = int(t.m_fields.size()) + 1;
        int nameLength = 0;
        // A name runs to its first NUL or to 11 bytes, and it must be non-empty printable ASCII
        // without spaces.
        while (nameLength < 11 && f[nameLength] != '\0')
            ++nameLength;
        bool nameOk = nameLength > 0;
        for (int i = 0; i < nameLength; ++i) {
            const auto ch = static_cast<unsigned char>(f[i]);
            if (ch < 0x21 || ch > 0x7E)
                nameOk = false;
        }
        const char type = f[11];
        const int width = static_cast<unsigned char>(f[16]);
        // Widths run from 1 to 254; a logical field must be 1 wide and a date field 8 wide.
        const bool widthOk = width > 0 && width <= kMaxWidth && (type != 'L' || width == 1) &&
                             (type != 'D' || width == 8);
        if (!nameOk || !validType(type) || !widthOk)
            t.fail(QStringLiteral("pole č. %1 má chybný popis.").arg(index));
        t.m_fields.push_back({QString::fromLatin1(f, nameLength), FieldType(type), width});
        pos += kDescriptorSize;
    }
    if (pos >= headerLength)
        t.fail(QStringLiteral("chýba koniec popisu polí."));
    // Records start right after the terminator; a longer header would shift them.
    if (pos != headerLength - 1)
        t.fail(QStringLiteral("dĺžka hlavičky nezodpovedá popisu polí."));
    if (t.m_fields.empty())
        t.fail(QStringLiteral("tabuľka nemá žiadne pole."));

    // Computes each field's offset inside a record, after the flag byte; widths 10 and 8 give
    // offsets 0 and 10 and a record length of 19.
    int offset = 0;
    for (const FieldDef &f : t.m_fields) {
        t.m_offsets.push_back(offset);
        offset += f.width;
    }
    if (recordLength != offset + 1)
        t.fail(QStringLiteral("dĺžka záznamu nezodpovedá popisu polí."));
    // The size is computed in 64 bits so a huge count cannot wrap; a trailing EOF byte is not
    // required.
    if (qint64(headerLength) + qint64(count) * recordLength > size)
        t.fail(QStringLiteral("počet záznamov presahuje koniec súboru."));

    t.m_header = image.left(headerLength);
    t.m_version = static_cast<unsigned char>(d[0]);
    t.m_headerLength = headerLength;
    t.m_recordLength = recordLength;
    t.m_languageDriver = static_cast<unsigned char>(d[29]);
    t.m_physicalCount = int(count);
    t.m_headerCount = int(count);
    t.m_records = image.mid(headerLength, qsizetype(count) * recordLength);
    t.m_live.reserve(count);
    // m_live lists the physical indices of records whose flag byte is not '*'. With records 0 and
    // 2 live and record 1 deleted, it is {0, 2}, so row 1 reads physical record 2.
    for (int i = 0; i < int(count); ++i)
        if (t.m_records[qsizetype(i) * recordLength] != '*')
            t.m_live.push_back(i);
    return t;
}

DbfFile DbfFile::open(const QString &path) {
    // Every table is written as the user works, so one that may only be
    // read is refused here rather than at the first write.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    // Permission-type errors get a message saying the file cannot be opened for writing; other
    // errors get a plain open message.
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EROFS || error == EPERM || error == ETXTBSY)
            throw StoreError(
                QStringLiteral("Súbor %1 sa nedá otvoriť na zápis: %2").arg(path, systemError(error)));
        throw StoreError(QStringLiteral("Súbor %1 sa nedá otvoriť: %2").arg(path, systemError(error)));
    }
    QByteArray image;
    char buffer[65536];
    // Reads to the end of the file, retrying any read interrupted by a signal.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The reason is taken before close, which could change errno.
            const QString why = systemError();
            ::close(fd);
            throw StoreError(QStringLiteral("Súbor %1 sa nedá prečítať: %2").arg(path, why));
        }
        if (n == 0)
            break;
        image.append(buffer, n);
    }
    // The descriptor passes to the table only when parsing succeeds; otherwise it is closed and
    // the parse error rethrown.
    try {
        DbfFile t = parse(image, path);
        t.m_fd = fd;
        return t;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

// Builds one record: a space flag byte marking it live, then each value cut to its field's width.
// Missing values stay blank and extra values are ignored.
QByteArray DbfFile::encodeRecord(const std::vector<FieldDef> &fields, const std::vector<QByteArray> &values) {
    int offset = 0;
    for (const FieldDef &f : fields)
        offset += f.width;
    QByteArray record(offset + 1, ' ');
    offset = 1;
    for (size_t i = 0; i < fields.size(); ++i) {
        const int width = fields[i].width;
        if (i < values.size()) {
            const QByteArray &v = values[i];
            std::memcpy(record.data() + offset, v.constData(), size_t(std::min<qsizetype>(v.size(), width)));
        }
        offset += width;
    }
    return record;
}

// Writes the header, every row and the EOF byte as one image, with the record count taken from
// rows.size().
void DbfFile::create(const QString &path, const std::vector<FieldDef> &fields,
                     const std::vector<std::vector<QByteArray>> &rows) {
    int recordLength = 1;
    for (const FieldDef &f : fields)
        recordLength += f.width;
    QByteArray image = headerImage(fields, quint32(rows.size()), recordLength);
    for (const auto &row : rows)
        image += encodeRecord(fields, row);
    image += kEof;
    fileio::replaceFile(path, image, false);
}

// Needs a table that was read by parse. It rewrites the whole file, which also drops every deleted
// record.
void DbfFile::replaceRows(const std::vector<std::vector<QByteArray>> &rows) {
    if (m_header.isEmpty())
        throw StoreError(QStringLiteral("Súbor %1 nie je otvorený.").arg(m_path));
    // The header is kept byte for byte: only the date and the count change.
    QByteArray image = m_header;
    putDate(image.data() + 1);
    put32(image.data() + 4, quint32(rows.size()));
    QByteArray records;
    records.reserve(qsizetype(rows.size()) * m_recordLength);
    for (const auto &row : rows)
        records += encodeRecord(m_fields, row);
    image += records;
    image += kEof;

    // wasOpen is recorded so that reload and close below leave the descriptor open or closed as it
    // was before.
    const bool wasOpen = m_fd >= 0;
    int fd = -1;
    try {
        fd = fileio::replaceFile(m_path, image, true);
    } catch (...) {
        // The name holds the old table, or the new one when only the
        // folder's sync failed: follow what is on the disk.
        reload(wasOpen);
        throw;
    }
    // On success, the descriptor from replaceFile replaces the old one and memory matches the
    // written file. Rows become physical records 0 to n-1, and the header count equals the record
    // count.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    m_header = image.left(m_headerLength);
    m_records = std::move(records);
    m_physicalCount = int(rows.size());
    m_headerCount = m_physicalCount;
    m_live.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        m_live[i] = int(i);
    m_dirty = false;
    if (!wasOpen)
        close();
}

// Re-reads the file under the same path and keeps the autoSync setting; if the file can no longer
// be read, the table is closed.
void DbfFile::reload(bool keepOpen) {
    const QString path = m_path;
    const bool autoSync = m_autoSync;
    try {
        DbfFile again = open(path);
        again.m_autoSync = autoSync;
        *this = std::move(again);
        if (!keepOpen)
            close();
    } catch (const StoreError &) {
        // Nothing readable is there now: further writes report it.
        close();
    }
}

// Matches names case-insensitively and returns the first matching field, or -1.
int DbfFile::fieldIndex(const QString &name) const {
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Returns a physical record index, counting deleted records, or -1 when no record is marked '*'.
int DbfFile::firstDeletedRecord() const {
    for (int i = 0; i < m_physicalCount; ++i)
        if (m_records[qsizetype(i) * m_recordLength] == '*')
            return i;
    return -1;
}

// row is a live-row index; an out-of-range row or field gives an empty array. Offset 1 skips the
// flag byte: with records of 19 bytes, field offset 10 of physical record 2 starts at 2 * 19 + 1 +
// 10 = 49.
QByteArray DbfFile::raw(int row, int field) const {
    if (row < 0 || row >= rowCount() || field < 0 || field >= int(m_fields.size()))
        return {};
    const qsizetype at = qsizetype(m_live[size_t(row)]) * m_recordLength + 1 + m_offsets[size_t(field)];
    return m_records.mid(at, m_fields[size_t(field)].width);
}


// Writes at a position through the kept descriptor; a closed table throws.
void DbfFile::writeAt(qint64 offset, const QByteArray &bytes) {
    if (m_fd < 0)
        throw StoreError(QStringLiteral("Súbor %1 nie je otvorený.").arg(m_path));
    fileio::writeAll(m_fd, offset, bytes, m_path);
}

// Overwrites header bytes 1 to 7, the date and the 32-bit count, in one write.
void DbfFile::writeHeaderCount() {
    char bytes[7];
    putDate(bytes);
    put32(bytes + 3, quint32(m_physicalCount));
    writeAt(1, QByteArray(bytes, sizeof bytes));
    m_headerCount = m_physicalCount;
}

// With autoSync, each write is synced before the call returns; otherwise the sync waits for sync()
// or close().
void DbfFile::afterWrite() {
    m_dirty = true;
    if (m_autoSync)
        sync();
}

// The file is written first, so a failed write throws before the in-memory record changes.
void DbfFile::writeRow(int row, const std::vector<QByteArray> &values) {
    if (row < 0 || row >= rowCount())
        throw StoreError(QStringLiteral("Súbor %1: riadok %2 neexistuje.").arg(m_path).arg(row + 1));
    const QByteArray record = encodeRecord(m_fields, values);
    const int physical = m_live[size_t(row)];
    writeAt(m_headerLength + qint64(physical) * m_recordLength, record);
    std::memcpy(m_records.data() + qsizetype(physical) * m_recordLength, record.constData(), size_t(m_recordLength));
    afterWrite();
}

int DbfFile::appendRow(const std::vector<QByteArray> &values) {
    // The EOF byte goes to disk right after the new record, over the previous EOF byte; memory
    // keeps only the record itself.
    const QByteArray record = encodeRecord(m_fields, values) + kEof;
    writeAt(m_headerLength + qint64(m_physicalCount) * m_recordLength, record);
    m_records.append(record.constData(), m_recordLength);
    m_live.push_back(m_physicalCount);
    ++m_physicalCount;
    // The record count in the header is raised only after the record itself
    // is on disk (see sync), so a crash never leaves a count beyond the file.
    afterWrite();
    // The new row is always the last live row.
    return rowCount() - 1;
}

// An empty row list rewrites the file with zero records.
void DbfFile::empty() { replaceRows({}); }

// Does nothing when the table is unchanged or closed. Records are synced before the count is
// written, and the count is synced again, so the header never counts records that are not yet on
// disk.
void DbfFile::sync() {
    if (!m_dirty || m_fd < 0)
        return;
    fileio::syncData(m_fd, m_path);
    if (m_headerCount != m_physicalCount) {
        writeHeaderCount();
        fileio::syncData(m_fd, m_path);
    }
    m_dirty = false;
}

// Closing twice is harmless, since the descriptor is set to -1.
void DbfFile::close() {
    if (m_fd >= 0) {
        try {
            sync();
        } catch (const StoreError &) {
            // Closing never throws; the failed write was reported when made.
        }
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace zenta::store
