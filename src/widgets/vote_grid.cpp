#include "widgets/vote_grid.h"

#include <QKeyEvent>

namespace zenta {

TDBGrid1::TDBGrid1(QWidget *parent) : QTableView(parent) {}

// An arrow that the open cell editor does not take (caret already at that
// end, whole text selected, Ctrl held, an editor without a caret) travels on
// to the view as an ignored key press and ends here.
void TDBGrid1::keyPressEvent(QKeyEvent *event) {
    if (isHorizontalArrow(event->key())) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex TDBGrid1::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // Any other way into the view's cursor movement keeps the column too.
    if (cursorAction == MoveLeft || cursorAction == MoveRight)
        return currentIndex();
    return QTableView::moveCursor(cursorAction, modifiers);
}

} // namespace zenta
