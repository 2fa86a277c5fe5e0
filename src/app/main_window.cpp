#include "app/main_window.h"

#include "app/ballot_handlers.h"
#include "app/bottom_panels.h"
#include "app/busy_window.h"
#include "app/button_keys.h"
#include "app/codelist_import_handlers.h"
#include "app/exchange_handlers.h"
#include "app/focus_tracker.h"
#include "app/header_handlers.h"
#include "app/identification_handlers.h"
#include "app/key_flow.h"
#include "app/page_codelists.h"
#include "app/page_header.h"
#include "app/page_output.h"
#include "app/page_part2.h"
#include "app/page_protocol.h"
#include "app/page_votes.h"
#include "app/part1_panel.h"
#include "app/record_handlers.h"
#include "app/state_binding.h"
#include "app/vote_check_handlers.h"
#include "app/vote_grid_handlers.h"
#include "common/guard.h"
#include "common/stamp.h"
#include "common/ui_service.h"
#include "entry/ballot_counts.h"
#include "entry/identification.h"
#include "store/paths.h"
#include "store/schema.h"
#include "store/startup_check.h"
#include "widgets/align_edit.h"
#include "widgets/table_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

namespace zenta {

using store::TableId;

FormT10::FormT10(UiService &ui, const QString &root, QWidget *parent)
    : QMainWindow(parent), m_ui(ui), m_tables(root) {
    setObjectName(QStringLiteral("FormT10"));
    setWindowTitle(QStringLiteral("ZENTA 2005 ZIVAZE"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    buildLayout();
    connectHandlers();
    new EnterPressesButton(this);
    // FormCreate: the start-up check, then page 0.
    m_startupOk = kontrola_databaz();
    setActivePage(PageII);
    m_part1->MaskEdit1->setFocus();
}

FormT10::~FormT10() = default;

void FormT10::buildLayout() {
    auto *central = new QWidget(this);
    setCentralWidget(central);

    m_part1 = new Part1Panel(central);
    m_part1->setGeometry(4, 2, 816, 58);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(4, 62, 816, 396);
    PageControl1->setUsesScrollButtons(true);
    m_part2 = new Part2Page();
    m_pageIIIA = new CouncilVotesPage(CouncilVotesPage::partA());
    m_pageIIIB = new CouncilVotesPage(CouncilVotesPage::partB());
    m_pageIV = new ChairmanVotesPage();
    m_protocol = new ProtocolPage();
    m_header = new HeaderPage();
    m_output = new OutputPage();
    m_codelists = new CodelistPage();
    PageControl1->addTab(m_part2, QStringLiteral("Časť II."));
    PageControl1->addTab(m_pageIIIA, QStringLiteral("Časť III.A"));
    PageControl1->addTab(m_pageIIIB, QStringLiteral("Časť III.B"));
    PageControl1->addTab(m_pageIV, QStringLiteral("Časť IV."));
    PageControl1->addTab(m_protocol, QStringLiteral("Protokol o kontrole zápisnice"));
    PageControl1->addTab(m_header, QStringLiteral("Príprava zápisnice"));
    PageControl1->addTab(m_output, QStringLiteral("Tlačené výstupy / EXPORT súborov"));
    PageControl1->addTab(m_codelists, QStringLiteral("Vstupné databázy"));
    // The record header page is kept but neither shown nor reachable.
    PageControl1->setTabVisible(PageHeader, false);
    PageControl1->setTabEnabled(PageHeader, false);

    m_quickEntry = new QuickEntryPanel(central);
    m_quickEntry->setGeometry(2, 460, QuickEntryPanel::kWidth, QuickEntryPanel::kHeight);
    m_quickEntry->hide();
    m_figures = new FiguresPanel(central);
    m_figures->setGeometry(294, 460, FiguresPanel::kWidth, FiguresPanel::kHeight);
    m_candidates = new CandidatesPanel(central);
    m_candidates->setGeometry(586, 460, CandidatesPanel::kWidth, CandidatesPanel::kHeight);
    kont_databaz = new QPushButton(QStringLiteral("Kontrola vstupnych databaz"), central);
    kont_databaz->setObjectName(QStringLiteral("kont_databaz"));
    kont_databaz->setGeometry(620, 506, 200, 20);
    kont_databaz->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int width : {150, 150, 672}) {
        auto *panel = new QLabel(StatusBar1);
        panel->setFixedWidth(width);
        StatusBar1->addWidget(panel);
    }
    setStatusBar(StatusBar1);

    // Tab order of the top-level controls.
    setTabOrder(m_part1, PageControl1);
    setTabOrder(PageControl1, m_quickEntry);
    setTabOrder(m_quickEntry, kont_databaz);
    setTabOrder(kont_databaz, m_figures);
    setTabOrder(m_figures, m_candidates);

    // Code-list grids, read-only.
    m_codelists->DBGrid1->setModel(new TableModel(&m_tables[TableId::Kraje], this));
    m_codelists->DBGrid2->setModel(new TableModel(&m_tables[TableId::Obce], this));
    m_codelists->DBGrid3->setModel(new TableModel(&m_tables[TableId::Obvody], this));
    m_part2->stav_dbgrid->setModel(new TableModel(&m_tables[TableId::Stav], this));
    m_protocol->DBGrid_chyb_protokol->setModel(new TableModel(&m_tables[TableId::ChybProtokol], this));

    setFixedSize(824, 552);
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void FormT10::buildStateBinding() {
    m_state = bindRecordState(
        {m_part1, m_part2, m_pageIIIA, m_pageIIIB, m_pageIV, m_candidates, m_figures, m_protocol},
        m_tables[TableId::Stav]);
}

void FormT10::connectHandlers() {
    buildStateBinding();
    m_identification = new IdentificationHandlers(
        m_ui,
        {m_part1, m_protocol->RichEdit1, m_codelists->DBGrid2},
        {m_tables[TableId::Kraje], m_tables[TableId::Obce], m_tables[TableId::Obvody]}, *m_state, this);

    m_ballots = new BallotHandlers(m_ui, {m_part2}, *m_state, this);
    // Handlers the window keeps no pointer to live as its children.
    new VoteCheckHandlers(
        m_ui, {m_pageIIIA, m_pageIIIB, m_pageIV, m_quickEntry, m_protocol->RichEdit1},
        {m_tables[TableId::VotesA], m_tables[TableId::VotesB], m_tables[TableId::VotesIV]},
        {*m_state, *m_identification, *this, [this](bool partA) { setActivePage(partA ? PageIIIA : PageIIIB); }},
        this);
    buildKeyFlow();
    buildVoteGrids();
    buildHeader();
    m_records = new RecordHandlers(
        m_ui, *this,
        {m_protocol->KontrolaZapisnice, m_part2->erase_tables, m_protocol->RichEdit1, m_output->bezchybnost,
         {m_part1->MaskEdit1, m_part1->MaskEdit2, m_part1->MaskEdit3}, m_codelists->DBGrid2, m_pageIIIA->grid,
         m_pageIIIB->grid, m_pageIV->grid},
        {m_tables[TableId::Kraje], m_tables[TableId::Obce], m_tables[TableId::Obvody], m_tables[TableId::VotesA],
         m_tables[TableId::VotesB], m_tables[TableId::VotesIV], m_tables[TableId::ChybProtokol]},
        {*m_state, *m_identification, *m_headerHandlers}, this);

    new CodelistImportHandlers(
        m_ui, *this,
        {m_codelists->Imp_vs_bd, m_codelists->DBGrid1, m_codelists->DBGrid2, m_codelists->DBGrid3,
         m_codelists->Memo1, m_codelists->CheckBox1, m_codelists->CheckBox2, m_codelists->CheckBox3},
        {m_tables[TableId::Kraje], m_tables[TableId::Obce], m_tables[TableId::Obvody]}, this);

    // The recapitulation on page IV copies KČ2 and KČ3A-KČ3H as they change.
    connect(m_part2->Edit10, &QLineEdit::textChanged, m_pageIV->recap[0], &QLineEdit::setText);
    for (int i = 0; i < 4; ++i) {
        connect(m_pageIIIA->kc[i], &QLineEdit::textChanged, m_pageIV->recap[1 + i], &QLineEdit::setText);
        connect(m_pageIIIB->kc[i], &QLineEdit::textChanged, m_pageIV->recap[5 + i], &QLineEdit::setText);
    }
    buildPrinting();
    buildExchange();

    m_focus = new FocusTracker(this);
    connect(m_focus, &FocusTracker::moved, this, &FormT10::onFocusMoved);

    PageControl1->tabBar()->installEventFilter(this);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_settingPage)
            return;
        // The focus parked on the page control for the change goes on into
        // the new page; arrow keys on the tab bar leave it on the tab bar.
        if (!QApplication::focusWidget() || std::exchange(m_focusParked, false))
            focusFirstIn(PageControl1->widget(index));
        // PageControl1Change
        runQueued(m_ui, this, [this] { page_change(); });
    });
    // Button9Click, Button10Click, Button12Click: on to the next part.
    connectGuarded(m_ui, m_part2->Button9, this, [this] { openPage(PageIIIA); });
    connectGuarded(m_ui, m_pageIIIA->nextButton, this, [this] { openPage(PageIIIB); });
    connectGuarded(m_ui, m_pageIIIB->nextButton, this, [this] { openPage(PageIV); });
    connectGuarded(m_ui, kont_databaz, this, [this] { kontrola_databaz(); });
    // The hidden "About" button (Button2) does nothing when clicked.

    // Keyboard access to every page from anywhere in the window, as in any
    // tabbed window: Ctrl+PgDown / Ctrl+Tab forward, Ctrl+PgUp /
    // Ctrl+Shift+Tab back. The vote grids would take Ctrl+Tab for themselves.
    const auto pageShortcut = [this](QKeySequence keys, int step) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] { stepPage(step); });
    };
    pageShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    pageShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    pageShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
    pageShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    pageShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);

    akt_cas_timer = new QTimer(this);
    akt_cas_timer->setObjectName(QStringLiteral("akt_cas_timer"));
    akt_cas_timer->setInterval(1000);
    // akt_cas_timerTimer: the clock on the header page.
    connect(akt_cas_timer, &QTimer::timeout, this,
            [this] { m_header->akt_cas->setText(dateTimeStamp(QDateTime::currentDateTime())); });
    akt_cas_timer->start();
}

void FormT10::buildExchange() {
    new ExchangeHandlers(
        m_ui, *this, {m_output},
        {m_tables[TableId::VotesA], m_tables[TableId::VotesB], m_tables[TableId::VotesIV], m_tables[TableId::Stav]},
        {*m_state, *m_identification, *m_records},
        m_tables.root(), this);
}

void FormT10::buildKeyFlow() {
    auto *flow = new KeyFlow(this);
    Part1Panel *p1 = m_part1;
    Part2Page *p2 = m_part2;
    flow->map(p1->MaskEdit1, {}, focusTo(p1->MaskEdit2), focusTo(p1->MaskEdit2));
    flow->map(p1->MaskEdit2, focusTo(p1->MaskEdit1), focusTo(p1->MaskEdit3), focusTo(p1->MaskEdit3));
    const KeyFlow::Move toCounts = [this] {
        setActivePage(PageII);
        m_part2->MaskEdit4->setFocus(Qt::OtherFocusReason);
    };
    flow->map(p1->MaskEdit3, focusTo(p1->MaskEdit2), toCounts, toCounts);
    flow->map(p2->MaskEdit4, {}, focusTo(p2->MaskEdit5), focusTo(p2->MaskEdit5));
    flow->map(p2->MaskEdit5, focusTo(p2->MaskEdit4), focusTo(p2->MaskEdit6), focusTo(p2->MaskEdit6));
    flow->map(p2->MaskEdit6, focusTo(p2->MaskEdit5), focusTo(p2->MaskEdit7), focusTo(p2->MaskEdit7));
    flow->map(p2->MaskEdit7, focusTo(p2->MaskEdit6), focusTo(p2->MaskEdit8), focusTo(p2->MaskEdit8));
    flow->map(p2->MaskEdit8, focusTo(p2->MaskEdit7), focusTo(p2->Button9), focusTo(p2->Button9));
    QuickEntryPanel *q = m_quickEntry;
    flow->map(q->MaskEdit9, focusTo(q->MaskEdit10), focusTo(q->MaskEdit10), focusTo(q->MaskEdit10));
    // Enter or an arrow in the votes presses the hidden "OK".
    const KeyFlow::Move quickEntry = [q] { q->Button11->click(); };
    flow->map(q->MaskEdit10, quickEntry, quickEntry, quickEntry);
}

bool FormT10::eventFilter(QObject *watched, QEvent *event) {
    // A click on a tab: the focus leaves the old page for the page control
    // first, as with the next-part buttons.
    if (watched == PageControl1->tabBar() && event->type() == QEvent::MouseButtonPress) {
        const int tab = PageControl1->tabBar()->tabAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (tab >= 0 && tab != PageControl1->currentIndex())
            m_focusParked = parkFocusForPageChange(Qt::MouseFocusReason, true);
    }
    return QMainWindow::eventFilter(watched, event);
}

void FormT10::closeEvent(QCloseEvent *event) {
    // Closing needs no question, but what was typed into the field or the
    // cell that has the focus is kept like everything typed before it.
    if (m_startupOk) {
        runAction(m_ui, [this] {
            QWidget *focus = QApplication::focusWidget();
            for (TAlignEdit *count : m_part2->counts())
                if (focus == count)
                    m_ballots->normalizeCountField(count);
            for (VoteGridHandlers *grid : {m_gridIIIA, m_gridIIIB, m_gridIV})
                if (grid)
                    grid->commitEditor();
        });
    }
    QMainWindow::closeEvent(event);
}

void FormT10::onFocusMoved(QWidget *from, QWidget *to) {
    if (from == m_part1->MaskEdit3)
        runQueued(m_ui, this, [this] { m_identification->MaskEdit3Exit(); });
    // Each count is normalised on exit; leaving the last also runs the check.
    for (TAlignEdit *count : m_part2->counts())
        if (from == count && count != m_part2->MaskEdit8)
            runQueued(m_ui, this, [this, count] { m_ballots->normalizeCountField(count); });
    if (from == m_part2->MaskEdit8)
        runQueued(m_ui, this, [this] { m_ballots->MaskEdit8Exit(); });
    if (from && FocusTracker::inside(from, m_part1) && !FocusTracker::inside(to, m_part1))
        runQueued(m_ui, this, [this] { m_identification->Button7Click(); });
    // GroupBox1Exit: the quick entry starts afresh for the next candidate.
    if (from && FocusTracker::inside(from, m_quickEntry) && !FocusTracker::inside(to, m_quickEntry)) {
        m_quickEntry->MaskEdit9->clear();
        m_quickEntry->MaskEdit10->clear();
    }
    // MaskEdit9Enter, MaskEdit10Enter: the next entry types over the last.
    if (to == m_quickEntry->MaskEdit9 || to == m_quickEntry->MaskEdit10)
        runQueued(m_ui, to, [edit = static_cast<QLineEdit *>(to)] { edit->selectAll(); });
    // Edit10Enter: the read-only KČ2 never keeps the focus.
    if (to == m_part2->Edit10)
        m_part2->Button8->setFocus(Qt::OtherFocusReason);
    // TabSheet1Enter, TabSheet4Enter: the quick entry serves the council
    // pages only.
    if ((FocusTracker::inside(to, m_part2) && !FocusTracker::inside(from, m_part2)) ||
        (FocusTracker::inside(to, m_codelists) && !FocusTracker::inside(from, m_codelists)))
        m_quickEntry->hide();
}

bool FormT10::kontrola_databaz() {
    const store::StartupCheckResult check =
        store::checkTableFiles([this](const QString &path) { return store::fileExists(m_tables.root(), path); });
    for (const QString &message : check.messages)
        m_ui.information(message);
    if (!check.allPresent) {
        m_ui.information(store::kTablesMissingMessage);
        close();
        return false;
    }
    // A table that cannot be written, is damaged or has another shape ends
    // the program before anything is typed; nothing is repaired.
    // The message about missing tables would send the user looking for a
    // file that is there: each refusal names its file and what is wrong.
    const QStringList refused = store::checkTables(m_tables.root());
    for (const QString &message : refused)
        m_ui.error(message);
    if (!refused.isEmpty()) {
        close();
        return false;
    }
    // A table that is present but cannot be read ends the program as well:
    // nothing could be entered or kept without it. The file is left as it is.
    const bool opened = runAction(m_ui, [this] {
        for (TableId id : {TableId::Zapisnica, TableId::Stav, TableId::Kraje, TableId::Obce, TableId::Obvody,
                           TableId::VotesA, TableId::VotesB, TableId::VotesIV, TableId::ChybProtokol})
            m_tables[id].open();
        m_state->restore();
    });
    // The store's message names the file and what is wrong with it; the
    // message about missing tables would send the user looking for a file
    // that is there.
    if (!opened)
        close();
    return opened;
}

void FormT10::openPrintTables() {
    for (TableId id : {TableId::PrintA, TableId::PrintB, TableId::PrintIV})
        m_tables[id].open();
}


void FormT10::pracujem_1(const QString &text) {
    if (text == u"off") {
        m_ui.pause(500);
        setEnabled(true);
        if (m_busy)
            m_busy->hide();
        if (!isActiveWindow())
            activateWindow();
        // Disabling the window took the focus away; the typist goes on where
        // they were unless the operation moved the focus itself.
        if (m_focusBeforeBusy && !QApplication::focusWidget())
            m_focusBeforeBusy->setFocus();
        return;
    }
    if (isEnabled())
        m_focusBeforeBusy = QApplication::focusWidget();
    setEnabled(false);
    if (!m_busy)
        return;
    if (text == u"on")
        m_busy->setText(QStringLiteral("Pracujem..."));
    else
        m_busy->setText(text);
    m_busy->show();
    m_busy->raise();
    m_busy->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FormT10::setBusyWindow(BusyWindow *busy) {
    m_busy = busy;
    // The busy window never takes the keyboard from the main window.
    if (m_busy) {
        m_busy->setAttribute(Qt::WA_ShowWithoutActivating);
        m_busy->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    }
}

bool FormT10::parkFocusForPageChange(Qt::FocusReason reason, bool fromAnywhere) {
    // The focus waits on the page control while the old page goes, so that it
    // never passes through another box (whose exit would run its check).
    // A page the user selects takes the focus from anywhere in the window
    // (the quick entry, which its page may hide, or Part I); a page made
    // active by code takes it only from the page it replaces.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != this)
        return false;
    const bool onTabs = focus == PageControl1 || focus == PageControl1->tabBar();
    if (fromAnywhere ? onTabs : !FocusTracker::inside(focus, PageControl1->currentWidget()))
        return false;
    PageControl1->setFocus(reason);
    return true;
}

void FormT10::setActivePage(int index) {
    if (index == PageControl1->currentIndex())
        return;
    const bool parked = parkFocusForPageChange(Qt::OtherFocusReason);
    m_settingPage = true;
    PageControl1->setCurrentIndex(index);
    m_settingPage = false;
    // The focus follows into the new page, as the typist expects, instead of
    // wandering to whatever control comes next in the window.
    if (parked)
        focusFirstIn(PageControl1->widget(index));
}

void FormT10::stepPage(int step) {
    const int count = PageControl1->count();
    int index = PageControl1->currentIndex();
    for (int i = 0; i < count; ++i) {
        index = (index + step + count) % count;
        if (PageControl1->isTabVisible(index) && PageControl1->isTabEnabled(index))
            break;
    }
    m_focusParked = parkFocusForPageChange(Qt::ShortcutFocusReason, true);
    // A selection by the user: the page rules run.
    PageControl1->setCurrentIndex(index);
}

void FormT10::focusFirstIn(QWidget *page) {
    // The first control of the page in the window's focus chain.
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (FocusTracker::inside(w, page) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) &&
            w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    PageControl1->setFocus(Qt::OtherFocusReason);
}

void FormT10::page_change() {
    const int index = PageControl1->currentIndex();
    m_quickEntry->setVisible(index == PageIIIA || index == PageIIIB);
    if (index != PageProtocol)
        return;
    const bool headerCorrect = m_identification->kc1_kontrola(entry::CheckMode::Protocol);
    m_protocol->RichEdit1->clear();
    // As a click of the hidden button, but a failed check ends this action too.
    if (headerCorrect)
        m_records->run();
    else
        m_ui.message(QStringLiteral("Nemáte dobre vyplnenú hlavičku"));
}

void FormT10::openPage(Page page) {
    setActivePage(page);
    page_change();
}

} // namespace zenta
