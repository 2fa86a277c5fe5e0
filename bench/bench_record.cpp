// Keyboard entry and the checks of the record, over a working directory laid
// out with the full-size code lists:
//
//   - one typed vote committed and made durable, through the vote table
//     with the cell's commit as its set-text hook, and through the real
//     grid of page III.A;
//   - the computation behind "Vypočítať" on page III.A, alone and as the
//     real button's action;
//   - the complete check's computation, alone and as the real action.
//
//   build-release/bench/bench_record
//
// The busy window's pause (500 ms) and the error protocol's (300 ms) go
// through the message service; the recording service used here notes them
// without waiting, so no figure includes them. The real actions do include
// their durable writes, the plain computations none.

#include "app/fonts.h"
#include "app/main_window.h"
#include "bench_support.h"
#include "common/errors.h"
#include "entry/ballot_counts.h"
#include "entry/identification.h"
#include "entry/vote_checks.h"
#include "entry/vote_entry.h"
#include "exchange/workdir_layout.h"
#include "record/complete_check.h"
#include "record/error_protocol.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/recording_ui_service.h"
#include "support/window_fixture.h"
#include "widgets/table_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using zenta::bench::Latencies;
using zenta::store::Table;
using zenta::store::TableId;

std::unique_ptr<Table> openTable(const QString &root, TableId id) {
    const auto &schema = zenta::store::schema(id);
    auto table = std::make_unique<Table>(schema.component, schema.path, root);
    table->open();
    return table;
}

// A record without any finding for a municipality from the middle of the
// full list: the counts agree, every registered council candidate has
// ceil(ballots / candidates) votes (so the total lies between the ballots
// and the ballots times the seats), and the chairman votes add up to the
// chairman ballots.
struct Record {
    zenta::entry::IdentificationFields identification;
    zenta::entry::BallotCounts counts{QStringLiteral("3000"), QStringLiteral("2000"), QStringLiteral("1900"),
                                      QStringLiteral("1000"), QStringLiteral("1000")};
    QString councilCandidates;
    QString chairmanCandidates;
    QString seats;
};

Record pickRecord(Table &municipalities, Table &areas, Table &regions) {
    namespace obce = zenta::store::obce;
    Record r;
    const int row = municipalities.recordCount() / 2;
    r.identification = {municipalities.textAt(row, obce::OBVOD), municipalities.textAt(row, obce::OBEC),
                        QStringLiteral("1"), QStringLiteral("-- OBEC --"), QStringLiteral("0")};
    const QString area = r.identification.area;
    r.councilCandidates = zenta::entry::lookUpCouncilCandidates(area, QStringLiteral("0"), areas).text;
    r.chairmanCandidates = zenta::entry::lookUpChairmanCandidates(area, QStringLiteral("0"), regions).text;
    r.seats = zenta::entry::lookUpSeats(area, areas).value_or(QStringLiteral("0"));
    return r;
}

void fillVotes(Table &votesA, Table &votesB, Table &votesIV, const Record &r) {
    zenta::store::TableBatch batch{&votesA, &votesB, &votesIV};
    const auto write = [&](const zenta::store::VoteCell &cell, int votes) {
        Table &t = cell.table == TableId::VotesA ? votesA : cell.table == TableId::VotesB ? votesB : votesIV;
        t.moveTo(cell.row);
        t.edit();
        t.storeText(cell.field, QString::number(votes));
        t.post();
    };
    const int ballots = r.counts.councilBallots.toInt();
    const int council = std::min(320, r.councilCandidates.toInt());
    for (int n = 1; n <= council; ++n)
        write(*zenta::store::councilCell(n), (ballots + council - 1) / council);
    const int chairmanBallots = r.counts.chairmanBallots.toInt();
    const int chairman = std::min(32, r.chairmanCandidates.toInt());
    for (int n = 1; n <= chairman; ++n)
        write(*zenta::store::chairmanCell(n),
              chairmanBallots / chairman + (n == 1 ? chairmanBallots % chairman : 0));
    batch.finish();
}

// The tables of a laid-out working directory, opened by themselves.
struct Tables {
    QTemporaryDir dir;
    std::unique_ptr<Table> regions, municipalities, areas, votesA, votesB, votesIV;
    Record record;
    QString error;

    Tables() {
        try {
            zenta::exchange::layOutWorkdir(dir.path(), QStringLiteral(ZENTA_FULL_CODELISTS), false);
            regions = openTable(dir.path(), TableId::Kraje);
            municipalities = openTable(dir.path(), TableId::Obce);
            areas = openTable(dir.path(), TableId::Obvody);
            votesA = openTable(dir.path(), TableId::VotesA);
            votesB = openTable(dir.path(), TableId::VotesB);
            votesIV = openTable(dir.path(), TableId::VotesIV);
            record = pickRecord(*municipalities, *areas, *regions);
            fillVotes(*votesA, *votesB, *votesIV, record);
        } catch (const zenta::ActionError &e) {
            error = e.message();
        }
    }
};

Tables &tables() {
    static Tables t;
    return t;
}

bool ready(benchmark::State &state, const QString &error) {
    if (error.isEmpty())
        return true;
    state.SkipWithError(qPrintable(error));
    return false;
}

// --- one typed vote ----------------------------------------------------

// What the grid does when a typed count leaves its cell, without the grid:
// the vote table's row edited, the text set through the cell's commit
// (normalised and checked against the candidate count and the ballots),
// and the row posted with its fdatasync.
void BM_CommitVoteCell(benchmark::State &state) {
    // Tables of its own: the counts written here would upset the record
    // that the computations walk.
    Tables t;
    if (!ready(state, t.error))
        return;
    Table &votes = *t.votesA;
    const QString candidates = t.record.councilCandidates;
    const QString ballots = t.record.counts.councilBallots;
    int warnings = 0;
    for (int field : {1, 3, 5, 7}) {
        votes.setSetTextHook(field, [&](Table &table, int f, const QString &text) {
            const auto result = zenta::entry::commitVote(
                {zenta::entry::VoteGrid::IIIA, text, table.text(f - 1), candidates, ballots});
            table.storeText(f, result.stored);
            warnings += int(result.messages.size());
        });
    }
    Latencies latencies(state);
    // Rows of registered candidates only; the text changes every time, so
    // every post changes the file.
    const int rows = std::clamp(candidates.toInt(), 1, 40);
    int n = 0;
    for (auto _ : state) {
        const int row = n % rows;
        const QString typed = QStringLiteral("0%1").arg(20 + n % 7);
        ++n;
        latencies.measure([&] {
            votes.moveTo(row);
            votes.edit();
            votes.setText(1, typed);
            votes.post();
        });
    }
    for (int field : {1, 3, 5, 7})
        votes.setSetTextHook(field, {});
    if (warnings != 0)
        state.SkipWithError("the typed counts drew warnings");
    latencies.report();
}
BENCHMARK(BM_CommitVoteCell)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// --- "Vypočítať" on page III.A -----------------------------------------

// KČ3A-KČ3H with the vote totals and the K08 and K12 walk over both council
// tables, then the K07 test of the total.
void BM_ComputeCouncil(benchmark::State &state) {
    Tables &t = tables();
    if (!ready(state, t.error))
        return;
    const Record &r = t.record;
    qsizetype findings = 0;
    for (auto _ : state) {
        const auto a = zenta::entry::computeCouncilChecks(*t.votesA, false, r.counts.councilBallots,
                                                          r.councilCandidates);
        const auto b =
            zenta::entry::computeCouncilChecks(*t.votesB, true, r.counts.councilBallots, r.councilCandidates);
        const auto totals = zenta::entry::checkCouncilTotal(r.counts.councilBallots, r.seats,
                                                            QString::number(a.total + b.total));
        findings = qsizetype(a.findings.size() + b.findings.size() + totals.size());
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(totals);
    }
    if (findings != 0)
        state.SkipWithError("the record drew findings");
    state.counters["candidates"] = r.councilCandidates.toDouble();
}
BENCHMARK(BM_ComputeCouncil)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// --- the complete check ------------------------------------------------

// Every check in protocol mode as the complete check runs them, with the
// candidate counts refreshed where the checks refresh them, the findings
// gathered as memo lines, the verdict and the rows of the error protocol.
void BM_CompleteCheckComputation(benchmark::State &state) {
    Tables &t = tables();
    if (!ready(state, t.error))
        return;
    namespace entry = zenta::entry;
    namespace stav = zenta::store::stav;
    const Record &r = t.record;
    bool withoutErrors = true;
    qsizetype rowCount = 0;
    for (auto _ : state) {
        // The record read as the window reads it: the fields as values, the
        // vote tables and the code lists from their tables.
        zenta::record::RecordValues values;
        values.state[stav::VOL_OBV] = r.identification.area;
        values.state[stav::OBEC] = r.identification.municipality;
        values.state[stav::VOL_OKRSOK] = r.identification.district;
        values.state[stav::NAZOV_OBCE] = r.identification.name;
        values.state[stav::KC1] = r.identification.kc1;
        values.state[stav::POC_OPR_OS] = r.counts.entitled;
        values.state[stav::VYD_OBAL] = r.counts.issued;
        values.state[stav::ODOV_OBAL] = r.counts.handedIn;
        values.state[stav::PL_HL_ZAST] = r.counts.councilBallots;
        values.state[stav::PL_HL_PRED] = r.counts.chairmanBallots;
        values.figures.councilCandidates = r.councilCandidates;
        values.figures.chairmanCandidates = r.chairmanCandidates;
        values.figures.seats = r.seats;
        values.votesA = entry::voteRows(*t.votesA);
        values.votesB = entry::voteRows(*t.votesB);
        values.votesIV = entry::voteRows(*t.votesIV);
        values.codeLists.municipalities = entry::municipalityRows(*t.municipalities, r.identification.municipality);
        values.codeLists.areas = entry::areaRows(*t.areas);
        values.codeLists.regions = entry::regionRows(*t.regions);
        const auto result = zenta::record::completeCheck(values, {});

        withoutErrors = withoutErrors && result.headerCorrect.value_or(false) && result.withoutErrors;
        rowCount = qsizetype(result.rows.size());
        benchmark::DoNotOptimize(result);
    }
    if (!withoutErrors || rowCount != 1)
        state.SkipWithError("the record was not judged without errors");
    state.counters["municipalities"] = t.municipalities->recordCount();
}
BENCHMARK(BM_CompleteCheckComputation)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// --- the same through the real main window ------------------------------

// The main window over its own working directory, shown on the platform
// the benchmark runs on (offscreen unless told otherwise), with the record
// typed in and checked once.
struct Window {
    QTemporaryDir dir;
    zenta::RecordingUiService ui;
    std::unique_ptr<zenta::FormT10> form;
    Record record;
    QString error;

    Window() {
        try {
            zenta::exchange::layOutWorkdir(dir.path(), QStringLiteral(ZENTA_FULL_CODELISTS), false);
            form = std::make_unique<zenta::FormT10>(ui, dir.path());
            if (!form->startupSucceeded()) {
                error = QStringLiteral("the main window did not start");
                return;
            }
            form->show();
            settle();
            record = pickRecord(form->table(TableId::Obce), form->table(TableId::Obvody),
                                form->table(TableId::Kraje));
            find<QLineEdit>("MaskEdit1")->setText(record.identification.area);
            find<QLineEdit>("MaskEdit2")->setText(record.identification.municipality);
            find<QLineEdit>("MaskEdit3")->setText(record.identification.district);
            // The identification check with its look-ups, as leaving the box runs it.
            find<QPushButton>("Button7")->click();
            find<QLineEdit>("MaskEdit4")->setText(record.counts.entitled);
            find<QLineEdit>("MaskEdit5")->setText(record.counts.issued);
            find<QLineEdit>("MaskEdit6")->setText(record.counts.handedIn);
            find<QLineEdit>("MaskEdit7")->setText(record.counts.councilBallots);
            find<QLineEdit>("MaskEdit8")->setText(record.counts.chairmanBallots);
            fillVotes(form->table(TableId::VotesA), form->table(TableId::VotesB),
                      form->table(TableId::VotesIV), record);
            settle();
            if (!ui.texts().isEmpty())
                error = QStringLiteral("setting up the record drew messages: %1").arg(ui.texts().join(u'|'));
        } catch (const zenta::ActionError &e) {
            error = e.message();
        }
    }

    // A control of the window by its object name.
    template <typename T> T *find(const QString &objectName) const {
        return zenta::test::WindowFixture::find<T>(form.get(), objectName);
    }

    void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
};

// A count typed into grid III.A leaves its cell: the grid's model writes
// it through the vote table, whose hook is the cell's commit, and posts.
// The repaint that follows, outside the measured time, is the window's.
void BM_CommitVoteInGrid(benchmark::State &state) {
    Window w;
    if (!ready(state, w.error))
        return;
    QAbstractItemModel *model = w.find<QTableView>("DBGrid6")->model();
    Latencies latencies(state);
    const int rows = std::clamp(w.record.councilCandidates.toInt(), 1, 40);
    int n = 0;
    bool written = true;
    for (auto _ : state) {
        const QModelIndex cell = model->index(n % rows, 1);
        const QString typed = QStringLiteral("0%1").arg(20 + n % 7);
        ++n;
        state.SetIterationTime(
            latencies.measure([&] { written = model->setData(cell, typed, Qt::EditRole) && written; }));
        w.settle();
    }
    if (!written || !w.ui.texts().isEmpty())
        state.SkipWithError("a count was refused or drew a warning");
    latencies.report();
}
BENCHMARK(BM_CommitVoteInGrid)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// "Vypočítať" on page III.A as its click runs it: both council walks, the
// check numbers and totals on screen, the candidate counts refreshed, KČ3A-
// KČ3H stored in the state table (two durable posts), K07.
void BM_ComputeCouncilClick(benchmark::State &state) {
    Window w;
    if (!ready(state, w.error))
        return;
    QPushButton *compute = w.find<QPushButton>("Button14");
    Latencies latencies(state);
    for (auto _ : state) {
        state.SetIterationTime(latencies.measure([&] { compute->click(); }));
        w.settle();
    }
    // The busy window's pause is the only call to the service.
    if (w.ui.texts().size() != 0)
        state.SkipWithError(
            qPrintable(QStringLiteral("the computation drew messages: %1").arg(w.ui.texts().join(u'|'))));
    latencies.report();
}
BENCHMARK(BM_ComputeCouncilClick)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The complete check as the protocol page runs it: every check in protocol
// mode with its state-table post, the memo, the verdict, and the error
// protocol emptied and written again (made durable once).
void BM_CompleteCheckClick(benchmark::State &state) {
    Window w;
    if (!ready(state, w.error))
        return;
    QPushButton *check = w.find<QPushButton>("KontrolaZapisnice");
    Latencies latencies(state);
    for (auto _ : state) {
        state.SetIterationTime(latencies.measure([&] { check->click(); }));
        w.settle();
        w.ui.clear();
    }
    if (!w.find<QCheckBox>("bezchybnost")->isChecked() ||
        w.find<QTextEdit>("RichEdit1")->toPlainText() != QStringLiteral("          BEZ CHÝB"))
        state.SkipWithError("the record was not judged without errors");
    latencies.report();
}
BENCHMARK(BM_CompleteCheckClick)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
