#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zenta::test {

// One entry of a hand-made archive; any name, any mode, so that archives the
// packer would never write can be made too.
struct RawEntry {
    QByteArray name;
    QByteArray data;
    unsigned mode = 0100644; // Unix mode with the file type
    QByteArray password;     // ZipCrypto when not empty
    bool stored = false;     // no compression: only the CRC can tell a wrong password
};

// A ZIP archive of the given entries, made with libzip.
QByteArray rawArchive(const QList<RawEntry> &entries);

// The packer programs of this build.
QString packerPath();
QString unpackerPath();
// Installs pkzip.exe and pkunzip.exe into a working directory.
void installPackers(const QString &workdir);

struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
// Runs a program to its end with an argument list (no shell).
ProcessResult run(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                  int timeoutMs = 60000);

// Every path below a folder (relative, sorted), folders included.
QStringList listTree(const QString &folder);

void writeBytes(const QString &path, const QByteArray &data);
QByteArray readBytes(const QString &path);

} // namespace zenta::test
