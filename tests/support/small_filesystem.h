#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zenta::test {

// A small tmpfs, for a file system that really fills up; needs root. When it
// cannot be mounted, `mounted` is false and `failure` says why.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QByteArray &size);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    QString path() const { return m_dir.path(); }
    // Fills the disk with the file `filler`, then gives back `leave` bytes
    // (rounded up to whole 4 KB blocks).
    void fill(qint64 leave);

    bool mounted = false;
    QString failure;

private:
    QTemporaryDir m_dir;
};

} // namespace zenta::test
