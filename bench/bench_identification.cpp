// The identification check over the full-size code lists: the scan of every
// municipality with KČ1, and the three look-ups that follow it.
//
//   build/bench/bench_identification

#include "common/errors.h"
#include "entry/identification.h"
#include "exchange/workdir_layout.h"
#include "store/schema.h"
#include "store/table.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using zenta::store::Table;
using zenta::store::TableId;

// A working directory laid out with the full-size code lists, their tables
// open, and one real municipality to check.
struct Fixture {
    // Removed with the fixture, which as a function-local static lives until the program exits, so
    // the laid-out copy serves every benchmark in the run.
    QTemporaryDir dir;
    std::unique_ptr<Table> regions;
    std::unique_ptr<Table> municipalities;
    std::unique_ptr<Table> areas;
    zenta::entry::IdentificationFields fields;
    // Empty means the setup succeeded; otherwise it holds the ActionError's message, and ready()
    // skips each benchmark with it.
    QString error;

    Fixture() {
        // Laying out the folder and opening any table may throw ActionError; the catch keeps the
        // failure for ready() to report instead of ending the run.
        try {
            zenta::exchange::layOutWorkdir(dir.path(), QStringLiteral(ZENTA_FULL_CODELISTS), false);
            regions = open(TableId::Kraje);
            municipalities = open(TableId::Obce);
            areas = open(TableId::Obvody);
        } catch (const zenta::ActionError &e) {
            error = e.message();
            // The tables may be null or half opened here, so the fields are left unset.
            return;
        }
        // A municipality from the middle of the list; the scan goes to the
        // end whatever the match.
        const int row = municipalities->recordCount() / 2;
        namespace obce = zenta::store::obce;
        // The area and the municipality come from the same row, so the check is given a pair that
        // the list itself holds; with 3000 rows that is row 1500.
        fields.area = municipalities->textAt(row, obce::OBVOD);
        fields.municipality = municipalities->textAt(row, obce::OBEC);
        fields.district = QStringLiteral("1");
        fields.name = QStringLiteral("-- OBEC --");
        fields.kc1 = QStringLiteral("0");
    }

    // Builds the table from its schema's component and path under the laid-out folder; open() may
    // throw, which the constructor catches.
    std::unique_ptr<Table> open(TableId id) {
        const auto &schema = zenta::store::schema(id);
        auto table = std::make_unique<Table>(schema.component, schema.path, dir.path());
        table->open();
        return table;
    }
};

// Built on the first call only, so the code lists are laid out and opened once for all three
// benchmarks rather than once per benchmark.
Fixture &fixture() {
    static Fixture f;
    return f;
}

bool ready(benchmark::State &state) {
    if (!fixture().error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture().error));
        return false;
    }
    return true;
}

void BM_CheckIdentification(benchmark::State &state) {
    if (!ready(state))
        return;
    Fixture &f = fixture();
    // Folded over every iteration: one run that rejects the header or yields any finding marks the
    // whole benchmark as failed.
    bool correct = true;
    size_t findings = 0;  // a correct identification has none
    for (auto _ : state) {
        const auto result = zenta::entry::checkIdentification(f.fields, *f.municipalities);
        correct = correct && result.headerCorrect;
        findings += result.findings.size();
        benchmark::DoNotOptimize(result);
    }
    if (!correct || findings != 0)
        state.SkipWithError("the municipality taken from the list was not accepted");
    // The number of municipalities the scan walks, reported so that times can be read per row.
    state.counters["rows"] = f.municipalities->recordCount();
}
// Ten repetitions, reported as their mean, median and spread only, timed by the wall clock.
BENCHMARK(BM_CheckIdentification)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_LookUps(benchmark::State &state) {
    if (!ready(state))
        return;
    Fixture &f = fixture();
    for (auto _ : state) {
        // All three look-ups are keyed by the area alone; the municipality plays no part in them.
        auto council = zenta::entry::lookUpCouncilCandidates(f.fields.area, QStringLiteral("0"), *f.areas);
        auto chairman =
            zenta::entry::lookUpChairmanCandidates(f.fields.area, QStringLiteral("0"), *f.regions);
        auto seats = zenta::entry::lookUpSeats(f.fields.area, *f.areas);
        benchmark::DoNotOptimize(council);
        benchmark::DoNotOptimize(chairman);
        benchmark::DoNotOptimize(seats);
    }
}
BENCHMARK(BM_LookUps)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// What leaving the identification box computes: the check and the three
// look-ups (the state-table write is measured by bench_store).
void BM_WholeCheck(benchmark::State &state) {
    if (!ready(state))
        return;
    Fixture &f = fixture();
    size_t findings = 0;
    for (auto _ : state) {
        auto result = zenta::entry::checkIdentification(f.fields, *f.municipalities);
        findings += result.findings.size();
        auto council = zenta::entry::lookUpCouncilCandidates(f.fields.area, QStringLiteral("0"), *f.areas);
        auto chairman =
            zenta::entry::lookUpChairmanCandidates(f.fields.area, QStringLiteral("0"), *f.regions);
        auto seats = zenta::entry::lookUpSeats(f.fields.area, *f.areas);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(council);
        benchmark::DoNotOptimize(chairman);
        benchmark::DoNotOptimize(seats);
    }
    // Only the findings are tested here; the header verdict is left to BM_CheckIdentification.
    if (findings != 0)
        state.SkipWithError("the municipality taken from the list was not accepted");
}
BENCHMARK(BM_WholeCheck)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
