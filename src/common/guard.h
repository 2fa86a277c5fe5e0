#pragma once

#include "common/errors.h"
#include "common/scope_exit.h"
#include "common/ui_service.h"

#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace zenta {

// Runs one user action. An ActionError ends it with its message in an error
// box; ActionAborted ends it silently. Nothing escapes into the event loop.
// Returns true when the action ran to its end.
bool runAction(UiService &ui, const std::function<void()> &action);

// Shows failureMessage() in an error box; none without `ui`.
void reportFailure(UiService *ui);

// Runs `action` through runAction whenever `button` is clicked, for as long
// as `context` lives.
template <typename Button>
void connectGuarded(UiService &ui, Button *button, QObject *context, std::function<void()> action) {
    QObject::connect(button, &Button::clicked, context,
                     [&ui, action = std::move(action)] { runAction(ui, action); });
}

// Runs `action` through runAction once the events now waiting have been
// handled: an exit handler runs after the focus change that triggered it
// has completed, so that a message box it shows never fights the move.
void runQueued(UiService &ui, QObject *context, std::function<void()> action);

// Disables a control for the length of an action and enables it again.
class DisabledWhile {
public:
    explicit DisabledWhile(QWidget *widget) : m_widget(widget) {
        if (m_widget)
            m_widget->setEnabled(false);
    }
    ~DisabledWhile() {
        if (m_widget)
            m_widget->setEnabled(true);
    }
    DisabledWhile(const DisabledWhile &) = delete;
    DisabledWhile &operator=(const DisabledWhile &) = delete;

private:
    QPointer<QWidget> m_widget;
};

} // namespace zenta
