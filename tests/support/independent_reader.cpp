/*
 * Reads a dBase table back through an outside Python reader. readRows runs /usr/bin/python3 with
 * the embedded script and the table's path, then parses the JSON list the script prints.
 * pythonDbfMissing runs only an import of the module under the same interpreter and limits, so a
 * test can skip before it reads. Both judge the child process through ranCleanly.
 */
#include "support/independent_reader.h"

#include <QJsonDocument>
#include <QProcess>

namespace zenta::test {
namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");
constexpr int kPythonTimeoutMs = 30000;

// Passed through -c, so sys.argv[1] is the path given after it; each record becomes an object
// keyed by upper-cased field name, with trailing blanks cut from texts only.
const char *const kDbfReader = R"(
import json, sys
import dbf
table = dbf.Table(sys.argv[1])
table.open(dbf.READ_ONLY)
rows = []
for record in table:
    row = {}
    for name in table.field_names:
        value = record[name]
        row[name.upper()] = value.rstrip() if isinstance(value, str) else value
    rows.append(row)
table.close()
print(json.dumps(rows))
)";

// False on a timeout after 30 s, on a crash or on a non-zero exit; a child that never started also
// fails the wait.
bool ranCleanly(QProcess &process) {
    return process.waitForFinished(kPythonTimeoutMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

QString pythonDbfMissing() {
    QProcess probe;
    probe.start(kPython, {QStringLiteral("-c"), QStringLiteral("import dbf")});
    if (!ranCleanly(probe))
        return QStringLiteral(
            "/usr/bin/python3 with the dbf module is missing (./test installs python3-dbf)");
    return {};
}

QJsonArray readRows(const QString &path, QString *error) {
    QProcess python;
    python.start(kPython, {QStringLiteral("-c"), QLatin1String(kDbfReader), path});
    if (!ranCleanly(python)) {
        *error = QStringLiteral("python3-dbf could not read %1: %2")
                     .arg(path, QString::fromUtf8(python.readAllStandardError()));
        return {};
    }
    // Only a JSON array counts as rows; any other output, even valid JSON, is reported as no rows.
    const QJsonDocument doc = QJsonDocument::fromJson(python.readAllStandardOutput());
    if (!doc.isArray()) {
        *error = QStringLiteral("python3-dbf printed no rows for %1").arg(path);
        return {};
    }
    return doc.array();
}

} // namespace zenta::test
