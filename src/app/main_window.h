#pragma once

#include "app/busy_scope.h"
#include "app/busy_window.h"
#include "store/table_set.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;

namespace zenta {

class UiService;
class FocusTracker;
class IdentificationHandlers;
class BallotHandlers;
class VoteGridHandlers;
class HeaderHandlers;
class RecordHandlers;
class StateBinding;
class Part1Panel;
class QuickEntryPanel;
class FiguresPanel;
class CandidatesPanel;
class Part2Page;
class CouncilVotesPage;
class ChairmanVotesPage;
class ProtocolPage;
class HeaderPage;
class OutputPage;
class CodelistPage;

// The main window: the fixed panels, the eight pages and the page flow.
// The handlers of each subsystem live in their own classes; this class
// assembles them and routes focus moves and clicks to them.
class FormT10 : public QMainWindow, public BusyIndicator {
    Q_OBJECT
public:
    enum Page { PageII = 0, PageIIIA = 1, PageIIIB = 2, PageIV = 3, PageProtocol = 4, PageHeader = 5,
                PageOutput = 6, PageCodelists = 7 };

    // Runs the start-up check in the given working directory; see
    // startupSucceeded().
    FormT10(UiService &ui, const QString &root, QWidget *parent = nullptr);
    ~FormT10() override;

    bool startupSucceeded() const { return m_startupOk; }
    store::Table &table(store::TableId id) { return m_tables[id]; }
    void setBusyWindow(BusyWindow *busy);

    // Busy window: "on", "off" or a status text.
    void pracujem_1(const QString &text) override;
    // Makes a page active from code: the page-change rules do not run.
    void setActivePage(int index);
    // Opens the print tables TIIIA, TIIIB and TIV that the record report
    // reads; throws when one cannot be read.
    void openPrintTables();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The page-change rules of the active page.
    void page_change();
    // The start-up check of the tables; false when the program must end.
    bool kontrola_databaz();
    void buildLayout();
    void buildStateBinding();
    void connectHandlers();
    void buildKeyFlow();
    void focusFirstIn(QWidget *page);
    // Moves the focus onto the page control for a page change; false when it
    // stays where it is (see the definition for where it is taken from).
    bool parkFocusForPageChange(Qt::FocusReason reason, bool fromAnywhere = false);
    // The next (+1) or previous (-1) page the user can reach, as a selection.
    void stepPage(int step);
    // The three vote grids bound to their tables (main_window_votes.cpp).
    void buildVoteGrids();
    // The record header page bound to its table (main_window_header.cpp).
    void buildHeader();
    // The two print buttons (main_window_print.cpp).
    void buildPrinting();
    // The export and the import of the results.
    void buildExchange();
    void onFocusMoved(QWidget *from, QWidget *to);
    // The next-part buttons: the page becomes active and its rules run.
    void openPage(Page page);

    UiService &m_ui;
    store::TableSet m_tables;
    bool m_startupOk = false;
    bool m_settingPage = false;
    bool m_focusParked = false;  // the focus waits on the page control during a page change
    QPointer<BusyWindow> m_busy;
    QPointer<QWidget> m_focusBeforeBusy;

    Part1Panel *m_part1 = nullptr;
    QuickEntryPanel *m_quickEntry = nullptr;
    FiguresPanel *m_figures = nullptr;
    CandidatesPanel *m_candidates = nullptr;
    QPushButton *kont_databaz = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    Part2Page *m_part2 = nullptr;
    CouncilVotesPage *m_pageIIIA = nullptr;
    CouncilVotesPage *m_pageIIIB = nullptr;
    ChairmanVotesPage *m_pageIV = nullptr;
    ProtocolPage *m_protocol = nullptr;
    HeaderPage *m_header = nullptr;
    OutputPage *m_output = nullptr;
    CodelistPage *m_codelists = nullptr;
    QTimer *akt_cas_timer = nullptr;
    FocusTracker *m_focus = nullptr;
    std::unique_ptr<StateBinding> m_state;
    IdentificationHandlers *m_identification = nullptr;
    BallotHandlers *m_ballots = nullptr;
    HeaderHandlers *m_headerHandlers = nullptr;
    RecordHandlers *m_records = nullptr;
    VoteGridHandlers *m_gridIIIA = nullptr;
    VoteGridHandlers *m_gridIIIB = nullptr;
    VoteGridHandlers *m_gridIV = nullptr;
};

} // namespace zenta
