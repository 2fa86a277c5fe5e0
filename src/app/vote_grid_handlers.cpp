#include "app/vote_grid_handlers.h"

#include "app/state_binding.h"
#include "common/errors.h"
#include "common/guard.h"
#include "store/schema.h"
#include "store/table.h"
#include "widgets/align_edit.h"
#include "widgets/table_model.h"
#include "widgets/vote_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <algorithm>

namespace zenta {
namespace {

constexpr int kFirstVoteColumn = 1;
constexpr int kLastVoteColumn = 7;
using store::kVoteFields;

store::TableId votesTable(entry::VoteGrid kind) {
    switch (kind) {
    case entry::VoteGrid::IIIA:
        return store::TableId::VotesA;
    case entry::VoteGrid::IIIB:
        return store::TableId::VotesB;
    case entry::VoteGrid::IV:
        break;
    }
    return store::TableId::VotesIV;
}

bool isCandidateColumn(int column) { return column >= 0 && column % 2 == 0; }

// DBGridColEnter: a candidate-number column never becomes current; whatever
// would make it current (Tab, Shift+Tab, a click, code) lands on the vote
// column to its right. Only the current cell is ever selected, so a click on
// a candidate number does not highlight it either.
class VoteSelectionModel : public QItemSelectionModel {
public:
    using QItemSelectionModel::QItemSelectionModel;
    using QItemSelectionModel::select;

    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override {
        QModelIndex target = index;
        if (index.isValid() && isCandidateColumn(index.column()) && index.column() + 1 < model()->columnCount())
            target = model()->index(index.row(), index.column() + 1);
        QItemSelectionModel::setCurrentIndex(target, command);
    }

    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override {
        const QModelIndex current = currentIndex();
        if (current.isValid() && !selection.isEmpty() && (command & (Select | Toggle))) {
            QItemSelectionModel::select(QItemSelection(current, current), ClearAndSelect);
            return;
        }
        QItemSelectionModel::select(selection, command);
    }
};

bool isDigitText(const QString &text) {
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

} // namespace

// The cell editor of the vote columns: the right-aligned digits-only edit.
// Its keys reach the grid's keyboard flow before the delegate's own
// handling of Tab, Enter and Escape.
class VoteCellDelegate : public QStyledItemDelegate {
public:
    VoteCellDelegate(VoteGridHandlers *handlers, QObject *parent)
        : QStyledItemDelegate(parent), m_handlers(handlers) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override {
        auto *editor = new TAlignEdit(parent);
        editor->setAlignment(TAlignEdit::RightJustify);
        editor->setFrame(false);
        if (m_handlers) {
            const auto &fields = m_handlers->m_table.fields();
            if (index.column() >= 0 && static_cast<std::size_t>(index.column()) < fields.size())
                editor->setMaxLength(fields[static_cast<std::size_t>(index.column())].width);
            m_handlers->editorCreated(editor, index);
        }
        return editor;
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override {
        if (m_handlers)
            m_handlers->writeCell(static_cast<QLineEdit *>(editor), index);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (m_handlers && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
            auto *key = static_cast<QKeyEvent *>(event);
            const bool used =
                event->type() == QEvent::KeyPress ? m_handlers->keyPress(key, true) : m_handlers->keyRelease(key);
            if (used)
                return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QPointer<VoteGridHandlers> m_handlers;
};

VoteGridHandlers::VoteGridHandlers(UiService &ui, entry::VoteGrid kind, const Controls &controls, Tables tables,
                                   const StateBinding &state, QObject *parent)
    : QObject(parent), m_ui(ui), m_kind(kind), m_table(tables.votes), m_grid(controls.grid), m_view(controls.grid),
      m_page(controls.page), m_state(state), m_compute(controls.computeButton),
      m_lastRow(store::schema(votesTable(kind)).fixedRows) {
    store::Table &table = m_table;
    const QString candidateTitle = QStringLiteral("Číslo kand.");
    const QString votesTitle = QStringLiteral("Počet hl.");
    m_model = new TableModel(&table,
                             {candidateTitle, votesTitle, candidateTitle, votesTitle, candidateTitle, votesTitle,
                              candidateTitle, votesTitle},
                             this);
    m_model->setEditable(true);
    // The colour the system paints scroll bars with.
    const QBrush grey(m_view->palette().color(QPalette::Button));
    for (int column = 0; column <= kLastVoteColumn; ++column) {
        if (isCandidateColumn(column)) {
            m_model->setColumnAlignment(column, Qt::AlignCenter);
            m_model->setColumnBackground(column, grey);
            m_model->setColumnReadOnly(column, true);
        } else {
            m_model->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    m_model->setErrorCallback([this](const QString &message) { notify({MessageKind::Error, false, message}); });
    configureGrid();

    // The hooks stay with the table, which may outlive this object.
    const QPointer<VoteGridHandlers> self(this);
    for (int field : kVoteFields) {
        table.setSetTextHook(field, [self](store::Table &t, int f, const QString &text) {
            if (self)
                self->commitVoteCell(t, f, text);
            else
                t.storeText(f, text);
        });
    }
    table.setBeforeInsert([self](store::Table &t) {
        if (self)
            self->TableBeforeInsert(t);
        throw ActionAborted();
    });
    table.setAfterInsert(&VoteGridHandlers::TableAfterInsert);

    connect(&table, &store::Table::currentChanged, this, &VoteGridHandlers::onTableCurrentChanged);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { onFocusChanged(now); });
}

VoteGridHandlers::~VoteGridHandlers() = default;

void VoteGridHandlers::configureGrid() {
    TDBGrid1 *grid = m_view;
    grid->setModel(m_model);
    QItemSelectionModel *defaultSelection = grid->selectionModel();
    auto *selection = new VoteSelectionModel(m_model, grid);
    grid->setSelectionModel(selection);
    delete defaultSelection;

    m_delegate = new VoteCellDelegate(this, grid);
    grid->setItemDelegate(m_delegate);
    // The editor is opened on the current cell whenever the grid has the
    // focus (ensureEditor); a typed digit opens it too.
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setTabKeyNavigation(true);
    grid->setCornerButtonEnabled(false);
    grid->setWordWrap(false);

    QHeaderView *titles = grid->horizontalHeader();
    titles->setVisible(true);
    titles->setSectionsMovable(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setHighlightSections(false);
    for (int column = 0; column <= kLastVoteColumn; ++column)
        titles->resizeSection(column, isCandidateColumn(column) ? 60 : 68);

    QHeaderView *indicator = grid->verticalHeader();
    indicator->setVisible(true);
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setMinimumSectionSize(grid->fontMetrics().height() + 2);
    indicator->setDefaultSectionSize(grid->fontMetrics().height() + 6);

    grid->installEventFilter(this);
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) { onCurrentChanged(current); });
    // Tab, Shift+Tab and Escape close the editor; it opens again on the
    // cell that is current afterwards.
    connect(m_delegate, &QAbstractItemDelegate::closeEditor, this, &VoteGridHandlers::scheduleEnsureEditor);
}

QModelIndex VoteGridHandlers::currentIndex() const { return m_grid ? m_view->currentIndex() : QModelIndex(); }

int VoteGridHandlers::row() const {
    const QModelIndex current = currentIndex();
    if (current.isValid())
        return current.row();
    return std::max(0, m_table.currentRow());
}

int VoteGridHandlers::column() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : kFirstVoteColumn;
}

void VoteGridHandlers::selectColumn(int column) { setCell(row(), column); }

void VoteGridHandlers::goToRow(int row) { setCell(row, column()); }

void VoteGridHandlers::setCell(int row, int column) {
    if (!m_grid || row < 0 || row >= m_model->rowCount() || column < 0 || column >= m_model->columnCount())
        return;
    m_view->setCurrentIndex(m_model->index(row, column));
    // The cell may have been current already while the table was elsewhere.
    syncTableToGrid();
}

void VoteGridHandlers::syncTableToGrid() {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !m_table.isOpen() || m_table.currentRow() == current.row())
        return;
    const QScopedValueRollback<bool> moving(m_movingTable, true);
    m_table.moveTo(current.row());
}

void VoteGridHandlers::onTableCurrentChanged(int row) {
    // The table's own moves while a cell is written, or the moves this
    // object makes to follow the grid, are no moves of the grid.
    if (m_movingTable || m_writing || !m_grid || row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    m_view->setCurrentIndex(m_model->index(row, current.isValid() ? current.column() : kFirstVoteColumn));
}

void VoteGridHandlers::onCurrentChanged(const QModelIndex &current) {
    if (!current.isValid())
        return;
    runAction(m_ui, [this] { syncTableToGrid(); });
    // Opening the editor moves the focus; never while a focus change is
    // being reported.
    if (m_inFocusChange)
        scheduleEnsureEditor();
    else
        ensureEditor();
}

void VoteGridHandlers::onFocusChanged(QWidget *now) {
    // A message box or the busy window taking the focus for a while is no
    // move inside the main window.
    if (!now || !m_grid || !m_page || now->window() != m_grid->window())
        return;
    const bool inPage = now == m_page || m_page->isAncestorOf(now);
    const bool inGrid = now == m_grid || m_grid->isAncestorOf(now);
    const bool enteredPage = inPage && !m_focusInPage;
    const bool enteredGrid = inGrid && !m_focusInGrid;
    m_focusInPage = inPage;
    m_focusInGrid = inGrid;
    if (enteredPage || enteredGrid) {
        const QScopedValueRollback<bool> reporting(m_inFocusChange, true);
        runAction(m_ui, [&] {
            if (enteredPage)
                TabSheetEnter();
            if (enteredGrid)
                DBGridEnter();
        });
    }
    if (inGrid)
        scheduleEnsureEditor();
}

void VoteGridHandlers::DBGridEnter() { selectColumn(kFirstVoteColumn); }

void VoteGridHandlers::TabSheetEnter() {
    selectColumn(kFirstVoteColumn);
    emit pageEntered();
}

bool VoteGridHandlers::focusInGrid() const {
    const QWidget *focus = QApplication::focusWidget();
    return m_grid && focus && (focus == m_grid || m_grid->isAncestorOf(focus));
}

QLineEdit *VoteGridHandlers::openEditor() const {
    // A closed editor is hidden at once and deleted later.
    if (m_editor && m_grid && m_editor->isVisibleTo(m_grid))
        return m_editor;
    return nullptr;
}

void VoteGridHandlers::editorCreated(QLineEdit *editor, const QModelIndex &index) {
    m_editor = editor;
    m_editorIndex = index;
}

void VoteGridHandlers::ensureEditor() {
    if (!m_grid || !m_grid->isVisible() || !m_grid->isEnabled() || !focusInGrid())
        return;
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid() || !(m_model->flags(current) & Qt::ItemIsEditable))
        return;
    if (QLineEdit *editor = openEditor(); editor && m_editorIndex == current) {
        if (!editor->hasFocus())
            editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_view->edit(current);
}

void VoteGridHandlers::scheduleEnsureEditor() {
    if (m_ensureQueued)
        return;
    m_ensureQueued = true;
    runQueued(m_ui, this, [this] {
        m_ensureQueued = false;
        ensureEditor();
    });
}

bool VoteGridHandlers::writeCell(QLineEdit *editor, const QModelIndex &index) {
    // An editor that was not typed into writes nothing: leaving a cell
    // neither rewrites the file nor repeats the cell's warnings.
    if (m_writing || !editor || !editor->isModified() || !index.isValid())
        return true;
    bool written = false;
    {
        const QScopedValueRollback<bool> writing(m_writing, true);
        written = m_model->setData(index, editor->text(), Qt::EditRole);
    }
    if (written)
        editor->setModified(false);
    return written;
}

bool VoteGridHandlers::commitEditor() {
    bool written = true;
    if (QLineEdit *editor = openEditor())
        written = writeCell(editor, m_editorIndex);
    flushNotices();
    return written;
}

void VoteGridHandlers::commitVoteCell(store::Table &table, int field, const QString &text) {
    const bool chairman = m_kind == entry::VoteGrid::IV;
    const record::Figures figures = m_state.readFigures();
    const entry::VoteCommitResult result = entry::commitVote(
        {m_kind, text, table.text(field - 1), chairman ? figures.chairmanCandidates : figures.councilCandidates,
         m_state.text(chairman ? store::stav::PL_HL_PRED : store::stav::PL_HL_ZAST)});
    table.storeText(field, result.stored);
    for (const entry::EntryMessage &message : result.messages) {
        notify({message.kind == entry::EntryMessage::Information ? MessageKind::Information : MessageKind::Plain,
                message.beep, message.text});
    }
}

// The warnings of a commit are shown once the write is done: at once after
// a key of the grid's flow, otherwise when the event that committed (a
// click, the focus leaving the grid) has been handled.
void VoteGridHandlers::notify(const Notice &notice) {
    m_notices.push_back(notice);
    scheduleFlush();
}

void VoteGridHandlers::scheduleFlush() {
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    runQueued(m_ui, this, [this] {
        m_flushQueued = false;
        flushNotices();
    });
}

void VoteGridHandlers::flushNotices() {
    // A box shown here lets other events run; they add to the queue, which
    // this loop empties in order.
    if (m_flushing)
        return;
    const QScopedValueRollback<bool> flushing(m_flushing, true);
    while (!m_notices.empty()) {
        const Notice notice = m_notices.front();
        m_notices.erase(m_notices.begin());
        if (notice.beep)
            m_ui.beep();
        switch (notice.kind) {
        case MessageKind::Information:
            m_ui.information(notice.text);
            break;
        case MessageKind::Error:
            m_ui.error(notice.text);
            break;
        default:
            m_ui.message(notice.text);
            break;
        }
    }
}

bool VoteGridHandlers::eventFilter(QObject *watched, QEvent *event) {
    // Only keys matter here; other events also come while the grid is
    // being destroyed.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    if (watched != m_grid)
        return false;
    if (event->type() == QEvent::KeyPress)
        return keyPress(static_cast<QKeyEvent *>(event), false);
    if (event->type() == QEvent::KeyRelease)
        return keyRelease(static_cast<QKeyEvent *>(event));
    return false;
}

bool VoteGridHandlers::keyPress(QKeyEvent *event, bool inEditor) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool plain = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    const bool onLastRow = row() == m_model->rowCount() - 1;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        runAction(m_ui, [this] { DBGridKeyPressEnter(); });
        return true;
    case Qt::Key_Down:
        // Moving on past the last row would add a row.
        if (onLastRow && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
            requestNewRow();
            return true;
        }
        return false;
    case Qt::Key_Tab:
        if (plain && onLastRow && column() >= kLastVoteColumn) {
            requestNewRow();
            return true;
        }
        return false;
    case Qt::Key_Insert:
        if (plain) {
            requestNewRow();
            return true;
        }
        return false;
    case Qt::Key_Delete:
        // The grid's request to delete the row: the rows are fixed.
        return (modifiers & Qt::ControlModifier) != 0;
    default:
        break;
    }
    // The open editor lets only digits and Backspace through by itself.
    return inEditor ? false : typedAtGrid(event);
}

bool VoteGridHandlers::typedAtGrid(QKeyEvent *event) {
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;  // a key that types nothing: the grid's own navigation
    if (!isDigitText(text) && event->key() != Qt::Key_Backspace)
        return true;  // dropped, and never a search for a cell by its text
    if (QLineEdit *editor = openEditor()) {
        editor->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(editor, event);
        return true;
    }
    const QModelIndex current = currentIndex();
    // On an editable cell the grid opens the editor with this key.
    return !(current.isValid() && (m_model->flags(current) & Qt::ItemIsEditable));
}

bool VoteGridHandlers::keyRelease(QKeyEvent *event) {
    if (event->isAutoRepeat())
        return false;
    const int key = event->key();
    if (key != Qt::Key_Home && key != Qt::Key_End)
        return false;
    runAction(m_ui, [this, key] { DBGridKeyUp(key); });
    return true;
}

void VoteGridHandlers::DBGridKeyUp(int key) {
    if (!commitEditor())
        return;
    if (key == Qt::Key_Home)
        setCell(0, kFirstVoteColumn);
    else
        setCell(m_model->rowCount() - 1, kLastVoteColumn);
    // The key moved the caret in the editor before its release moved the
    // cell; the count is typed over the cell's text, as on any other cell.
    if (QLineEdit *editor = openEditor(); editor && m_editorIndex == currentIndex())
        editor->selectAll();
}

// Enter, the one typed character besides the digits and Backspace that does
// something: down the column, and from the last row on to the top of the
// next vote column, or to the page's computation after the last one.
void VoteGridHandlers::DBGridKeyPressEnter() {
    if (!commitEditor())
        return;
    const int current = column();
    if (row() + 1 == m_lastRow) {
        goToRow(0);
        if (current >= kLastVoteColumn)
            clickCompute();
        else
            selectColumn(current + 2);
    } else {
        goToRow(row() + 1);
    }
}

void VoteGridHandlers::requestNewRow() {
    runAction(m_ui, [this] {
        if (!commitEditor())
            return;
        m_table.insert();  // refused by TableBeforeInsert
    });
}

void VoteGridHandlers::TableBeforeInsert(store::Table &) {
    const int current = column();
    goToRow(0);
    if (current >= kLastVoteColumn) {
        clickCompute();
        selectColumn(kFirstVoteColumn);
        goToRow(0);
    } else {
        selectColumn(current + 2);
    }
    throw ActionAborted();
}

void VoteGridHandlers::TableAfterInsert(store::Table &table) {
    table.cancel();
    table.first();
}

void VoteGridHandlers::clickCompute() {
    if (!m_compute)
        return;
    m_compute->click();
    // The computation disables the window for a while. Unless it moved the
    // focus on itself, the typist goes on in the grid.
    if (!m_grid || !m_grid->isVisible())
        return;
    const QWidget *focus = m_grid->window()->focusWidget();
    if (!focus || !focus->isVisible() || !focus->isEnabled())
        m_grid->setFocus(Qt::OtherFocusReason);
}

} // namespace zenta
