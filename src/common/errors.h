#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace zenta {

// Base of every error that ends the current user action with a message.
// Caught at the handler boundary (see guard.h), never inside the event loop.
class ActionError : public std::runtime_error {
public:
    explicit ActionError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A text that is not a valid integer where one is needed.
class ConversionError : public ActionError {
public:
    explicit ConversionError(const QString &rejected);
    const QString &rejected() const { return m_rejected; }

private:
    QString m_rejected;
};

// A table or file operation that failed (missing, damaged, unwritable).
class StoreError : public ActionError {
public:
    using ActionError::ActionError;
};

// Ends the current action silently, like a refused insert in a grid.
class ActionAborted : public std::exception {
public:
    const char *what() const noexcept override { return "action aborted"; }
};

// The one catch list of the program, for the exception being handled (call
// it inside a catch block): ActionAborted silently, ActionError with its
// message, a lack of memory and anything else with a general message. Gives
// the text of the error box, none for a silent end.
std::optional<QString> failureMessage();

} // namespace zenta
