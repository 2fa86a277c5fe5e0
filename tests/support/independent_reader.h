#pragma once

#include <QJsonArray>
#include <QString>

namespace zenta::test {

// The program's tables read back by python3-dbf, a dBase reader that is not
// ours, so that a fault shared by our writer and our reader cannot hide.
// It runs under /usr/bin/python3, where the Debian package puts the module.

// Empty when python3-dbf can be used; otherwise the reason a test skips.
QString pythonDbfMissing();

// Every row of a table: objects keyed by upper-case field name, texts
// without trailing blanks. Empty, with `error` set, when the reader cannot
// read the file.
QJsonArray readRows(const QString &path, QString *error);

} // namespace zenta::test
