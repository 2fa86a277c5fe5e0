// Table store: one durable posted row, and a full-size code list written.
//
//   build/bench/bench_store
//
// The temporary working directory lies in the system's temporary folder;
// the figures mean something only where that folder is on a real disk
// (fdatasync on tmpfs costs nothing).

#include "bench_support.h"
#include "common/errors.h"
#include "exchange/codelist_file.h"
#include "exchange/workdir_layout.h"
#include "store/dbf_file.h"
#include "store/schema.h"
#include "store/table.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

using zenta::bench::Latencies;
using zenta::store::Table;
using zenta::store::TableId;
namespace stav = zenta::store::stav;

// One state-table row changed and posted, as the identification check does
// it: edit, five fields, post. Post writes the record and fdatasyncs it.
void BM_PostStateRow(benchmark::State &state) {
    QTemporaryDir dir;
    try {
        zenta::exchange::layOutWorkdir(dir.path(), QStringLiteral(ZENTA_SOURCE_SAMPLE_CODELISTS), false);
    } catch (const zenta::ActionError &e) {
        state.SkipWithError(qPrintable(e.message()));
        return;
    }
    Table table(QStringLiteral("stav"), zenta::store::schema(TableId::Stav).path, dir.path());
    table.open();

    Latencies latencies(state);
    int n = 0;
    for (auto _ : state) {
        // Different texts every time, so that every post changes the file.
        const QString municipality = QString::number(500 + n % 1000);
        const QString kc1 = QString::number(604 + n % 1000);
        ++n;
        latencies.measure([&] {
            table.edit();
            table.setText(stav::VOL_OBV, QStringLiteral("101"));
            table.setText(stav::OBEC, municipality);
            table.setText(stav::VOL_OKRSOK, QStringLiteral("3"));
            table.setText(stav::KC1, kc1);
            table.setText(stav::NAZOV_OBCE, QStringLiteral("Skúšobná Ves"));
            table.post();
        });
    }
    table.close();
    latencies.report();
}
BENCHMARK(BM_PostStateRow)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floor under any durable row on this disk: one record-sized pwrite
// into an existing file and fdatasync, with no table logic at all.
void BM_RawRecordSync(benchmark::State &state) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("raw.bin")));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    QByteArray record(4096, ' ');
    if (fd < 0 || ::pwrite(fd, record.constData(), size_t(record.size()), 0) != record.size() ||
        ::fsync(fd) != 0) {
        state.SkipWithError("cannot write the scratch file");
        if (fd >= 0)
            ::close(fd);
        return;
    }
    // The state table's record: its fields and the deletion flag.
    qsizetype recordLength = 1;
    for (const auto &field : zenta::store::schema(TableId::Stav).fields)
        recordLength += field.width;
    Latencies latencies(state);
    int n = 0;
    for (auto _ : state) {
        record[1] = char('0' + n++ % 10);
        bool synced = true;
        latencies.measure([&] {
            synced = ::pwrite(fd, record.constData(), size_t(recordLength), 1024) == recordLength &&
                     ::fdatasync(fd) == 0;
        });
        if (!synced) {
            state.SkipWithError("write or fdatasync failed");
            break;
        }
    }
    ::close(fd);
    latencies.report();
}
BENCHMARK(BM_RawRecordSync)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

struct MunicipalityList {
    std::vector<std::vector<QByteArray>> rows;
    QString error;
};

const MunicipalityList &municipalityList() {
    static const MunicipalityList list = [] {
        MunicipalityList out;
        try {
            const QString path =
                QDir(QStringLiteral(ZENTA_FULL_CODELISTS)).filePath(QStringLiteral("OBCE05.TXT"));
            for (const auto &line : zenta::exchange::readCodelistFile(path, 5))
                out.rows.push_back(line.cells);
        } catch (const zenta::ActionError &e) {
            out.error = e.message();
        }
        return out;
    }();
    return list;
}

// The municipality code list (2,926 rows) written as a new table file and
// made durable; the text file is read once beforehand.
void BM_WriteMunicipalityList(benchmark::State &state) {
    const MunicipalityList &list = municipalityList();
    if (!list.error.isEmpty()) {
        state.SkipWithError(qPrintable(list.error));
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("obce05.dbf"));
    const auto &fields = zenta::store::schema(TableId::Obce).fields;
    for (auto _ : state)
        zenta::store::DbfFile::create(path, fields, list.rows);
    state.counters["rows"] = static_cast<double>(list.rows.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.rows.size()));
}
BENCHMARK(BM_WriteMunicipalityList)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same with the text file read and split each time: the whole path
// from OBCE05.TXT to the table.
void BM_ReadAndWriteMunicipalityList(benchmark::State &state) {
    if (!municipalityList().error.isEmpty()) {
        state.SkipWithError(qPrintable(municipalityList().error));
        return;
    }
    QTemporaryDir dir;
    const QString source = QDir(QStringLiteral(ZENTA_FULL_CODELISTS)).filePath(QStringLiteral("OBCE05.TXT"));
    const QString path = dir.filePath(QStringLiteral("obce05.dbf"));
    const auto &fields = zenta::store::schema(TableId::Obce).fields;
    for (auto _ : state) {
        std::vector<std::vector<QByteArray>> rows;
        for (auto &line : zenta::exchange::readCodelistFile(source, 5))
            rows.push_back(std::move(line.cells));
        zenta::store::DbfFile::create(path, fields, rows);
    }
}
BENCHMARK(BM_ReadAndWriteMunicipalityList)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
