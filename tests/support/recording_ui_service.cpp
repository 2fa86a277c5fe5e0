/*
 * Stands in for the message service in tests. Each call is appended to its own list and to the
 * shared events log. Calls that need an answer take it from the front of a deque that the test
 * fills beforehand. clear empties these records but keeps the scripted answers, the flags and
 * programExitCodes.
 */
#include "support/recording_ui_service.h"

#include <QProcess>

namespace zenta {

void RecordingUiService::record(MessageKind kind, const QString &text) {
    messages.append({kind, text});
    events << text;
}

bool RecordingUiService::warningYesNo(const QString &text) {
    record(MessageKind::Warning, text);
    // Once the scripted answers run out, every question is answered No.
    if (yesNoAnswers.empty())
        return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

QString RecordingUiService::openFile(const FileDialogRequest &request) {
    fileRequests.append(request);
    if (fileAnswers.empty())
        return {};
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

// Shares openFile's request list and answer queue, so open and save dialogs draw their answers in
// a single order.
QString RecordingUiService::saveFile(const FileDialogRequest &request) { return openFile(request); }

void RecordingUiService::pause(int milliseconds) {
    pauses.append(milliseconds);
    events << QStringLiteral("pause %1").arg(milliseconds);
    if (onPause)
        onPause(milliseconds);
}

bool RecordingUiService::startProgram(const QString &program, const QStringList &arguments,
                                      const QString &workingDirectory) {
    programs.append(QStringList{program} + arguments);
    events << QStringLiteral("start %1").arg(program);
    // With programsStart false, nothing is run and false is returned. A run that outlasts 60 s
    // returns false and records no exit code, though the call is already listed in programs.
    if (runPrograms && programsStart) {
        QProcess process;
        process.setWorkingDirectory(workingDirectory);
        process.start(program, arguments);
        if (!process.waitForFinished(60000))
            return false;
        programExitCodes << process.exitCode();
    }
    return programsStart;
}

std::optional<ReportOutputOptions> RecordingUiService::reportOutput(const QStringList &, const QString &) {
    ++outputRequests;
    events << QStringLiteral("output options");
    // No queued answer means the dialog was cancelled.
    if (outputAnswers.empty())
        return std::nullopt;
    ReportOutputOptions answer = outputAnswers.front();
    outputAnswers.pop_front();
    return answer;
}

QStringList RecordingUiService::texts() const {
    QStringList out;
    for (const auto &m : messages)
        out << m.text;
    return out;
}

void RecordingUiService::clear() {
    messages.clear();
    events.clear();
    beeps = 0;
    pauses.clear();
    programs.clear();
    fileRequests.clear();
    outputRequests = 0;
}

} // namespace zenta
