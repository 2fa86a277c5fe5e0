#pragma once

#include "common/ui_service.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

namespace zenta {

// Test double: records every call in order and answers from a script.
class RecordingUiService final : public UiService {
public:
    struct Entry {
        MessageKind kind;
        QString text;
    };

    void information(const QString &text) override { record(MessageKind::Information, text); }
    void error(const QString &text) override { record(MessageKind::Error, text); }
    bool warningYesNo(const QString &text) override;
    void message(const QString &text) override { record(MessageKind::Plain, text); }
    void beep() override { ++beeps; events << QStringLiteral("beep"); }
    QString openFile(const FileDialogRequest &request) override;
    QString saveFile(const FileDialogRequest &request) override;
    void pause(int milliseconds) override;
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingDirectory) override;

    std::optional<ReportOutputOptions> reportOutput(const QStringList &printers,
                                                    const QString &defaultPrinter) override;

    QStringList texts() const;
    void clear();

    QList<Entry> messages;
    QStringList events;  // messages, beeps, pauses and programs in order
    int beeps = 0;
    QList<int> pauses;
    std::deque<bool> yesNoAnswers;    // empty: answers No
    std::deque<QString> fileAnswers;  // empty: cancels
    QList<FileDialogRequest> fileRequests;
    QList<QStringList> programs;      // program followed by its arguments
    bool programsStart = true;
    // Answers of the output-options dialog; empty: cancels.
    std::deque<ReportOutputOptions> outputAnswers;
    int outputRequests = 0;
    // Runs started programs for real, to their end, before answering; the
    // waits that follow then find their files at once.
    bool runPrograms = false;
    QList<int> programExitCodes;
    // Called at every pause, after it is recorded (tests sample the busy
    // window's text there).
    std::function<void(int)> onPause;

private:
    void record(MessageKind kind, const QString &text);
};

} // namespace zenta
