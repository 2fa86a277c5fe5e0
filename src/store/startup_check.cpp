/*
 * Two start-up passes over the table files in startupCheckOrder. checkTableFiles only asks a
 * caller-given predicate whether each checkedPath exists and gathers the messages. checkTables
 * opens each resolved file, compares it with its schema through shapeDifferences and collects
 * every problem rather than stopping at the first. Only when all tables pass is the folder of the
 * tables tested for write access.
 */
#include "store/startup_check.h"

#include "common/errors.h"
#include "store/dbf_file.h"
#include "store/file_io.h"
#include "store/paths.h"
#include "store/schema.h"
#include "store/table_shape.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace zenta::store {
namespace {

// The message for a missing file; the print tables have none.
QString missingMessage(TableId id) {
    // Each TableId is named, so the switch covers the whole enum. mid(5) drops the five characters
    // "data\" from checkedPath.
    switch (id) {
    case TableId::PrintA:
    case TableId::PrintB:
    case TableId::PrintIV:
        return {};
    case TableId::Zapisnica:
    case TableId::ChybProtokol:
    case TableId::Kraje:
    case TableId::Obce:
    case TableId::Obvody:
        return QStringLiteral("Neexistuje databaza    %1").arg(schema(id).checkedPath.mid(5));
    // The working tables leave the switch and get the longer message below.
    case TableId::Stav:
    case TableId::VotesA:
    case TableId::VotesB:
    case TableId::VotesIV:
        break;
    }
    return QStringLiteral("Neexistuje databaza    %1  je to pracovna tabuľka programu")
        .arg(schema(id).checkedPath.mid(5));
}

} // namespace

// The predicate receives the unresolved program path. A missing print table still clears
// allPresent but adds no message.
StartupCheckResult checkTableFiles(const std::function<bool(const QString &)> &exists) {
    StartupCheckResult result;
    for (TableId id : startupCheckOrder()) {
        if (exists(schema(id).checkedPath))
            continue;
        result.allPresent = false;
        const QString message = missingMessage(id);
        if (!message.isEmpty())
            result.messages << message;
    }
    return result;
}

QStringList checkTables(const QString &root) {
    QStringList problems;
    for (TableId id : startupCheckOrder()) {
        const TableSchema &table = schema(id);
        const QString path = resolvePath(root, table.checkedPath);
        try {
            // open() asks for reading and writing, so a read-only file is reported through the
            // catch below, as is a damaged one.
            const DbfFile file = DbfFile::open(path);
            const QStringList differences = shapeDifferences(file, table);
            if (!differences.isEmpty())
                problems << shapeMessage(path, differences);
        } catch (const StoreError &e) {
            // Each failing table adds its message and the loop goes on to the next table.
            problems << e.message();
        }
    }
    if (!problems.isEmpty())
        return problems;
    // The error protocol (and any table rebuilt whole) is written as a new
    // file beside the old one, so the folder must take new files too.
    const QString folder = QFileInfo(resolvePath(root, schema(TableId::Stav).path)).absolutePath();
    // AT_EACCESS tests with the effective ids, the ones a new file would be created with;
    // systemError() reads errno right after the failed call.
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK, AT_EACCESS) != 0)
        problems << QStringLiteral("Do priečinka %1 sa nedá zapisovať: %2").arg(folder, fileio::systemError());
    return problems;
}

} // namespace zenta::store
