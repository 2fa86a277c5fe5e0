// Rebuilding the error protocol whole: the atomic way (a new file beside
// the old, synced, renamed over it, the folder synced) against the
// in-place way it replaced (header emptied and synced, file cut, rows
// appended, synced, count written and synced), and what the rename and
// the folder's sync add.
//
//   build/bench/bench_rebuild
//
// The files lie in the system's temporary folder; the figures mean
// something only where that folder is on a real disk.

#include "bench_support.h"
#include "common/errors.h"
#include "record/error_protocol.h"
#include "store/dbf_file.h"
#include "store/file_io.h"
#include "store/schema.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using zenta::bench::Latencies;
using zenta::store::Table;
using zenta::store::TableId;

// Protocol lines of a record with findings: `count` lines of about 160
// characters (state.range(0)); one line is a record without errors.
QStringList lines(int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("K%1 : Počet platných hlasov nesúhlasí s počtom platných hlasovacích lístkov, "
                              "riadok %2, hodnoty %3")
                   .arg(i % 10, 2, 10, QLatin1Char('0'))
                   .arg(i)
                   .arg(QString(60, QChar(u'9')));
    return out;
}

struct Protocol {
    QTemporaryDir dir;
    QString path;
    Protocol() {
        QDir(dir.path()).mkdir(QStringLiteral("data"));
        path = dir.filePath(QStringLiteral("data/chybovy_protokol.dbf"));
        zenta::store::DbfFile::create(path, zenta::store::schema(TableId::ChybProtokol).fields);
    }
};

// The rebuild as the complete check makes it: record::storeProtocol on the
// open table (Table::replaceRows).
void BM_RebuildAtomic(benchmark::State &state) {
    Protocol p;
    Table table(QStringLiteral("tableChybProtokol"), zenta::store::schema(TableId::ChybProtokol).path,
                p.dir.path());
    table.open();
    const QStringList memo = lines(int(state.range(0)));
    Latencies latencies(state);
    for (auto _ : state)
        latencies.measure([&] { zenta::record::storeProtocol(table, memo); });
    latencies.report();
}
BENCHMARK(BM_RebuildAtomic)->Arg(1)->Arg(15)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same file image written in place the old way, with its four syncs:
// the count set to 0 and synced, the end marker written and the file cut
// and synced, the rows appended and synced, the count raised and synced.
void BM_RebuildInPlace(benchmark::State &state) {
    Protocol p;
    const int rows = int(state.range(0));
    const QByteArray header = [&] {
        QFile f(p.path);
        f.open(QIODevice::ReadOnly);
        return f.readAll().chopped(1);
    }();
    const int headerLength = int(header.size());
    const int recordLength = 1 + 5 + 254;
    QByteArray records(qsizetype(rows) * recordLength, ' ');
    records += '\x1A';
    const int fd = ::open(QFile::encodeName(p.path).constData(), O_RDWR);
    if (fd < 0) {
        state.SkipWithError("cannot open the table");
        return;
    }
    const auto count = [](quint32 n) {
        const char bytes[4] = {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char(n >> 24)};
        return QByteArray(bytes, 4);
    };
    Latencies latencies(state);
    bool ok = true;
    for (auto _ : state) {
        latencies.measure([&] {
            ok = ::pwrite(fd, count(0).constData(), 4, 4) == 4 && ::fdatasync(fd) == 0 &&
                 ::pwrite(fd, "\x1A", 1, headerLength) == 1 && ::ftruncate(fd, headerLength + 1) == 0 &&
                 ::fdatasync(fd) == 0 &&
                 ::pwrite(fd, records.constData(), size_t(records.size()), headerLength) == records.size() &&
                 ::fdatasync(fd) == 0 && ::pwrite(fd, count(quint32(rows)).constData(), 4, 4) == 4 &&
                 ::fdatasync(fd) == 0 && ok;
        });
    }
    ::close(fd);
    if (!ok)
        state.SkipWithError("a write or sync failed");
    latencies.report();
}
BENCHMARK(BM_RebuildInPlace)->Arg(1)->Arg(15)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The parts of the atomic rebuild: the new file written and synced, and
// then the rename over the old one with the folder's sync
// (fileio::replaceFile does both; this splits them).
void BM_NewFileSynced(benchmark::State &state) {
    Protocol p;
    const QByteArray image(97 + 1 + int(state.range(0)) * 260, ' ');
    const QByteArray temp = QFile::encodeName(p.path + QStringLiteral(".tmp"));
    Latencies latencies(state);
    bool ok = true;
    for (auto _ : state) {
        latencies.measure([&] {
            ::unlink(temp.constData());
            const int fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
            ok = fd >= 0 && ::pwrite(fd, image.constData(), size_t(image.size()), 0) == image.size() &&
                 ::fdatasync(fd) == 0 && ok;
            if (fd >= 0)
                ::close(fd);
        });
    }
    if (!ok)
        state.SkipWithError("a write or sync failed");
    latencies.report();
}
BENCHMARK(BM_NewFileSynced)->Arg(15)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_RenameAndFolderSync(benchmark::State &state) {
    Protocol p;
    const QByteArray temp = QFile::encodeName(p.path + QStringLiteral(".tmp"));
    Latencies latencies(state);
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        const int fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        ok = fd >= 0 && ::pwrite(fd, "x", 1, 0) == 1 && ::fdatasync(fd) == 0 && ok;
        if (fd >= 0)
            ::close(fd);
        state.ResumeTiming();
        latencies.measure([&] {
            try {
                zenta::store::fileio::renameOver(p.path + QStringLiteral(".tmp"), p.path);
            } catch (const zenta::ActionError &) {
                ok = false;
            }
        });
    }
    if (!ok)
        state.SkipWithError("the rename or a sync failed");
    latencies.report();
}
BENCHMARK(BM_RenameAndFolderSync)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
