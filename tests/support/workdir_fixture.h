#pragma once

#include "store/table_set.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace zenta::test {

// A fresh working directory in a temporary folder, laid out by the same
// code as the real one, with small code lists of the test's choosing.
class Workdir {
public:
    // Code lists in the text format (cp1250 bytes, lines closed by CR LF).
    struct Codelists {
        QByteArray kraje;
        QByteArray obce;
        QByteArray obvody;
    };
    static Codelists defaultCodelists();

    explicit Workdir(const Codelists &lists = defaultCodelists());
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const;  // below the working directory
    bool remove(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};

// A fresh working directory with every table open, as the program holds
// them after its start.
struct OpenWorkdir {
    OpenWorkdir();
    Workdir workdir;
    store::TableSet set{workdir.path()};
};

// Text of code-list lines given in UTF-8, converted to the code page.
QByteArray codelistText(const QStringList &lines);

} // namespace zenta::test
