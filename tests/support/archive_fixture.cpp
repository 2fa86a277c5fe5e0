/*
 * Helpers shared by the process tests. rawArchive builds a ZIP in memory with libzip, letting each
 * entry set its name bytes, Unix mode, compression and ZipCrypto password. run starts a program in
 * a given folder and captures its exit code and both output streams. listTree, writeBytes and
 * readBytes let tests compare folders and file contents before and after a run.
 */
#include "support/archive_fixture.h"

#include "exchange/workdir_layout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <stdexcept>
#include <zip.h>

namespace zenta::test {

QByteArray rawArchive(const QList<RawEntry> &entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *za = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!za)
        throw std::runtime_error("libzip: cannot open an archive in memory");
    // Keeping the source lets it outlive zip_close, so the finished bytes can be read back from it
    // below.
    zip_source_keep(buffer);
    for (const RawEntry &e : entries) {
        // libzip is not told to free e.data, which stays alive because entries is held by
        // reference until zip_close.
        zip_source_t *content = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        const zip_int64_t index = zip_file_add(za, e.name.constData(), content, ZIP_FL_ENC_RAW);
        if (index < 0)
            throw std::runtime_error(std::string("libzip: ") + zip_strerror(za));
        // The Unix mode goes in the upper 16 bits of the external attributes, where ZIP keeps it
        // for ZIP_OPSYS_UNIX.
        zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(e.mode) << 16);
        if (e.stored)
            zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0);
        if (!e.password.isEmpty())
            zip_file_set_encryption(za, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, e.password.constData());
    }
    if (zip_close(za) != 0)
        throw std::runtime_error(std::string("libzip: ") + zip_strerror(za));
    zip_stat_t st;
    zip_source_stat(buffer, &st);
    QByteArray out(qsizetype(st.size), '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, out.data(), st.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    return out;
}

QString packerPath() {
    return QStringLiteral(ZENTA_BINARY_DIR "/zenta-pkzip");
}
QString unpackerPath() {
    return QStringLiteral(ZENTA_BINARY_DIR "/zenta-pkunzip");
}

void installPackers(const QString &workdir) {
    exchange::installPackers(workdir, QStringLiteral(ZENTA_BINARY_DIR));
}

ProcessResult run(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                  int timeoutMs) {
    QProcess p;
    p.setWorkingDirectory(workingDirectory);
    p.start(program, arguments);
    ProcessResult r;
    if (!p.waitForFinished(timeoutMs))
        return r;
    // A crash gives -1, which differs from the 0 and 1 the tests expect.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Paths are relative to folder and sorted, and subfolders count as entries, so two calls compare
// equal only for the same tree.
QStringList listTree(const QString &folder) {
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext())
        out << base.relativeFilePath(it.next());
    out.sort();
    return out;
}

void writeBytes(const QString &path, const QByteArray &data) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray readBytes(const QString &path) {
    QFile f(path);
    // A missing file reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace zenta::test
