#pragma once

#include <QTableView>

namespace zenta {

// The grid of the candidate votes. Its current column never changes by the
// Left and Right arrow keys, whatever Shift, Ctrl or Alt is held: counts are
// typed down a column, and a stray arrow must not put them into the
// neighbouring candidate's cell. Inside an open cell editor Left and Right
// still move the caret; where the editor lets them go (caret at the end,
// text selected, an editor without a caret) the grid drops them. Tab,
// Shift+Tab, the mouse, Up, Down, Home, End and the page keys work as in any
// table view.
class TDBGrid1 : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid1(QWidget *parent = nullptr);

    static bool isHorizontalArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
};

} // namespace zenta
