#pragma once

#include <QString>

namespace zenta::exchange {

// How many rows each code list received.
struct WorkdirSummary {
    int kraje = 0;
    int obce = 0;
    int obvody = 0;
    // The old data folder, when it could not be removed after the new one
    // took its place; empty otherwise.
    QString leftOver;
};

// Lays out a working directory in `dir`: data/ with every table and its
// delivered rows, the code lists filled from KRAJE05.TXT, OBCE05.TXT and
// OBVODY05.TXT in `codelistFolder` (names matched without regard to case),
// and the empty folders reporty/, exporty/ and ciselniky/.
//
// Refuses a data/ folder that already holds a table file unless `force` is
// set. The code-list files are read and checked before anything is written,
// and the tables are written and synced in a new folder beside data/ that
// takes its place only when all are on the disk: a bad file or a failed
// write (a full disk) leaves the directory as it was. Files in an existing
// data/ that are not tables stay. Throws StoreError.
WorkdirSummary layOutWorkdir(const QString &dir, const QString &codelistFolder, bool force);

} // namespace zenta::exchange

namespace zenta::exchange {

// The packer programs under the names the program starts them by.
inline constexpr auto kPackerName = "pkzip.exe";
inline constexpr auto kUnpackerName = "pkunzip.exe";

// Copies the built packer programs (zenta-pkzip, zenta-pkunzip) from
// `toolFolder` into `dir` as pkzip.exe and pkunzip.exe, replacing older
// copies. Throws StoreError.
void installPackers(const QString &dir, const QString &toolFolder);

} // namespace zenta::exchange
