#pragma once

#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

namespace zenta {

// The keyboard map of the entry fields: Up, Down and Enter (either Enter
// key) run the move given for the field, whatever modifiers are held. A key
// with no move given is left to the field.
class KeyFlow : public QObject {
    Q_OBJECT
public:
    using Move = std::function<void()>;
    explicit KeyFlow(QObject *parent = nullptr) : QObject(parent) {}

    void map(QWidget *field, Move up, Move down, Move enter);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Moves {
        Move up, down, enter;
    };
    QHash<QObject *, Moves> m_moves;
};

// A move that gives the focus to `target`.
KeyFlow::Move focusTo(QWidget *target);

} // namespace zenta
