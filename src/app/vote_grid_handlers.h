#pragma once

#include "common/ui_service.h"
#include "entry/vote_entry.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zenta {

class StateBinding;
class TDBGrid1;
class TableModel;
class VoteCellDelegate;
namespace store {
class Table;
}

// One vote grid bound to its vote table, with its keyboard flow: the cell
// editor open on the current vote cell, the commit of a typed count with its
// warnings, Enter walking down a column and on into the next one, the page's
// computation after the last cell, and a table that never gains or loses a
// row.
//
// The grid's current row is the table's current row: moving the table's
// cursor from code moves the grid, and moving in the grid moves the cursor.
class VoteGridHandlers : public QObject {
    Q_OBJECT
public:
    struct Controls {
        TDBGrid1 *grid;
        QWidget *page;               // the page that holds the grid
        QPushButton *computeButton;  // "Vypočítať" of the page
    };

    struct Tables {
        store::Table &votes;  // Table6, Table7 or Table8, after `kind`
    };

    // A typed count is checked against the valid ballots and the number of
    // candidates of its grid, which the binding reads.
    VoteGridHandlers(UiService &ui, entry::VoteGrid kind, const Controls &controls, Tables tables,
                     const StateBinding &state, QObject *parent = nullptr);
    ~VoteGridHandlers() override;

    TableModel *model() const { return m_model; }
    entry::VoteGrid kind() const { return m_kind; }

    // Current cell of the grid: 0-based row and column index.
    int row() const;
    int column() const;
    // Both keep the other coordinate. A candidate-number column is never
    // selected: the vote column to its right is.
    void selectColumn(int column);
    void goToRow(int row);

    // Table6POCET_HL1SetText and its twins: the set-text hook of the four
    // vote fields.
    void commitVoteCell(store::Table &table, int field, const QString &text);
    // DBGrid6Enter, TabSheet3Enter and their twins.
    void DBGridEnter();
    void TabSheetEnter();
    // Table6BeforeInsert, Table6AfterInsert and their twins: no row is ever
    // added; the request moves on as Enter on the last row does.
    void TableBeforeInsert(store::Table &table);
    static void TableAfterInsert(store::Table &table);
    // Writes what was typed into the open cell editor, if anything; false
    // when the write was refused.
    bool commitEditor();

signals:
    // The focus entered the grid's page (TabSheet7Enter hides the quick
    // entry on the chairman's page).
    void pageEntered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class VoteCellDelegate;

    struct Notice {
        MessageKind kind;
        bool beep;
        QString text;
    };

    void configureGrid();
    QModelIndex currentIndex() const;
    void setCell(int row, int column);
    void syncTableToGrid();
    void onTableCurrentChanged(int row);
    void onCurrentChanged(const QModelIndex &current);
    void onFocusChanged(QWidget *now);

    // Key handling shared by the open cell editor and the grid itself;
    // true when the key was used up.
    bool keyPress(QKeyEvent *event, bool inEditor);
    bool keyRelease(QKeyEvent *event);
    bool typedAtGrid(QKeyEvent *event);
    void DBGridKeyPressEnter();
    void DBGridKeyUp(int key);
    void requestNewRow();
    void clickCompute();

    // The open cell editor, if any.
    QLineEdit *openEditor() const;
    void editorCreated(QLineEdit *editor, const QModelIndex &index);
    // Writes the editor's text through the table when it was changed.
    bool writeCell(QLineEdit *editor, const QModelIndex &index);
    bool focusInGrid() const;
    void ensureEditor();
    void scheduleEnsureEditor();

    void notify(const Notice &notice);
    void flushNotices();
    void scheduleFlush();

    UiService &m_ui;
    entry::VoteGrid m_kind;
    store::Table &m_table;
    // The grid as a widget, and as the view it is while that widget lives
    // (the focus and event handlers run while it is being destroyed too).
    QPointer<QWidget> m_grid;
    TDBGrid1 *m_view;
    QPointer<QWidget> m_page;
    const StateBinding &m_state;
    QPointer<QPushButton> m_compute;
    int m_lastRow;  // the number of the grid's last row, counted from 1
    TableModel *m_model = nullptr;
    VoteCellDelegate *m_delegate = nullptr;

    QPointer<QLineEdit> m_editor;
    QPersistentModelIndex m_editorIndex;
    std::vector<Notice> m_notices;

    bool m_focusInPage = false;
    bool m_focusInGrid = false;
    bool m_inFocusChange = false;
    bool m_movingTable = false;
    bool m_writing = false;
    bool m_flushing = false;
    bool m_flushQueued = false;
    bool m_ensureQueued = false;
};

} // namespace zenta
