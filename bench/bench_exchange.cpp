// The export end to end with its real pauses, in the real main window on the
// offscreen platform, with the real packer started as a detached process:
//
//   - BM_ExportHandler: the export after a complete check that found no
//     error (the handler with the check already done), against the sum of
//     its own waits: 500 ms after starting the packer, 500 ms after the
//     archive appeared, and the busy window's 500 ms: 1500 ms;
//   - BM_ExportClick: the EXPORT button as pressed, the complete check
//     included, whose own waits add 300 ms (the error protocol) and 500 ms
//     (its busy window): 2300 ms.
//
//   build-release/bench/bench_exchange
//
// Each figure is printed as the time per export and as `ratio`, the time
// over the floor of the waits. The save dialog answers at once with a folder
// in the system's temporary folder.

#include "app/busy_window.h"
#include "app/bottom_panels.h"
#include "app/exchange_handlers.h"
#include "app/fonts.h"
#include "app/identification_handlers.h"
#include "app/main_window.h"
#include "app/page_output.h"
#include "app/page_part2.h"
#include "app/page_protocol.h"
#include "app/page_votes.h"
#include "app/part1_panel.h"
#include "app/state_binding.h"
#include "common/ui_service.h"
#include "exchange/workdir_layout.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

using zenta::store::TableId;

// Real pauses and real processes; the save dialog answers with `chosen`.
class BenchUi final : public zenta::UiService {
  public:
    void information(const QString &text) override { messages << text; }
    void error(const QString &text) override { messages << text; }
    bool warningYesNo(const QString &text) override {
        messages << text;
        return false;
    }
    void message(const QString &text) override { messages << text; }
    void beep() override {}
    QString openFile(const zenta::FileDialogRequest &) override { return chosen; }
    QString saveFile(const zenta::FileDialogRequest &) override { return chosen; }
    void pause(int milliseconds) override {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    bool startProgram(const QString &program, const QStringList &arguments, const QString &workdir) override {
        return QProcess::startDetached(program, arguments, workdir);
    }
    // The export prints nothing: no output is chosen.
    std::optional<zenta::ReportOutputOptions> reportOutput(const QStringList &, const QString &) override {
        return std::nullopt;
    }

    QString chosen;
    QStringList messages;
};

struct Setup {
    QTemporaryDir work;
    QTemporaryDir medium;
    BenchUi ui;
    std::unique_ptr<zenta::FormT10> form;
    zenta::BusyWindow busy;

    Setup() {
        zenta::exchange::layOutWorkdir(work.path(), QStringLiteral(ZENTA_SOURCE_SAMPLE_CODELISTS), false);
        zenta::exchange::installPackers(work.path(), QStringLiteral(ZENTA_BINARY_DIR));
        form = std::make_unique<zenta::FormT10>(ui, work.path());
        form->setBusyWindow(&busy);
        form->show();
        ui.chosen = QDir(medium.path()).filePath(QStringLiteral("O500.3"));
        // Area 101 of the sample code lists, a record without errors.
        find<QLineEdit>("MaskEdit1")->setText(QStringLiteral("101"));
        find<QLineEdit>("MaskEdit2")->setText(QStringLiteral("500"));
        find<QLineEdit>("MaskEdit3")->setText(QStringLiteral("3"));
        // The identification check with its look-ups, as leaving the box runs it.
        find<QPushButton>("Button7")->click();
        const QStringList counts = {"100", "80", "80", "75", "78"};
        const char *fields[] = {"MaskEdit4", "MaskEdit5", "MaskEdit6", "MaskEdit7", "MaskEdit8"};
        for (int i = 0; i < 5; ++i)
            find<QLineEdit>(fields[i])->setText(counts[i]);
        set(TableId::VotesA, 0, "40");
        set(TableId::VotesA, 1, "25");
        set(TableId::VotesA, 2, "10");
        set(TableId::VotesIV, 0, "50");
        set(TableId::VotesIV, 1, "28");
    }
    // A control of the window by its object name.
    template <typename T = QWidget> T *find(const QString &objectName) const {
        return zenta::test::WindowFixture::find<T>(form.get(), objectName);
    }
    void set(TableId id, int row, const QString &votes) {
        zenta::store::Table &t = form->table(id);
        t.moveTo(row);
        zenta::store::updateRow(t, {{1, votes}}, zenta::store::SetTextHooks::Skip);
        t.first();
    }
    void check(benchmark::State &state) {
        if (ui.messages != QStringList{QStringLiteral("Export bol dokončený")} ||
            !QFile::exists(QDir(medium.path()).filePath(QStringLiteral("S500.3"))))
            state.SkipWithError(
                ("the export did not finish: " + ui.messages.join(u'|')).toStdString().c_str());
        ui.messages.clear();
        QFile::remove(QDir(medium.path()).filePath(QStringLiteral("S500.3")));
    }
};

// The window's record bound to its panels and pages, found by their object
// names, as the window binds it.
std::unique_ptr<zenta::StateBinding> bindState(const Setup &s) {
    return zenta::bindRecordState(
        {s.find<zenta::Part1Panel>("GroupBox2"), s.find<zenta::Part2Page>("TabSheet1"),
         s.find<zenta::CouncilVotesPage>("TabSheet3"), s.find<zenta::CouncilVotesPage>("TabSheet6"),
         s.find<zenta::ChairmanVotesPage>("TabSheet7"), s.find<zenta::CandidatesPanel>("GroupBox7"),
         s.find<zenta::FiguresPanel>("GroupBox3"), s.find<zenta::ProtocolPage>("TabSheet5")},
        s.form->table(TableId::Stav));
}

void report(benchmark::State &state, qint64 totalNs, double floorMs) {
    const double perExport = double(totalNs) / 1e6 / double(state.iterations());
    state.counters["ms"] = perExport;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = perExport / floorMs;
}

void BM_ExportHandler(benchmark::State &state) {
    Setup s;
    // The check runs once beforehand; the handler is then given its verdict.
    s.find<QPushButton>("KontrolaZapisnice")->click();
    if (!s.find<QCheckBox>("bezchybnost")->isChecked()) {
        state.SkipWithError("the record has errors");
        return;
    }
    struct CheckedBefore : zenta::RecordCheck {
        bool run() override { return true; }
    } checkedBefore;
    const auto binding = bindState(s);
    // The window's own candidate look-ups.
    auto *lookUps = s.form->findChild<zenta::IdentificationHandlers *>();
    zenta::ExchangeHandlers handlers(s.ui, *s.form, {s.find<zenta::OutputPage>("TabSheet9")},
                                     {s.form->table(TableId::VotesA), s.form->table(TableId::VotesB),
                                      s.form->table(TableId::VotesIV), s.form->table(TableId::Stav)},
                                     {*binding, *lookUps, checkedBefore},
                                     s.work.path());
    qint64 total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        handlers.Button1Click();
        total += timer.nsecsElapsed();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        s.check(state);
        state.ResumeTiming();
    }
    report(state, total, 1500);
}
BENCHMARK(BM_ExportHandler)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExportClick(benchmark::State &state) {
    Setup s;
    QPushButton *exportButton = s.find<QPushButton>("Button1");
    qint64 total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        exportButton->click();
        total += timer.nsecsElapsed();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        s.check(state);
        state.ResumeTiming();
    }
    report(state, total, 2300);
}
BENCHMARK(BM_ExportClick)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
