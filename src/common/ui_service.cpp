/*
 * Puts UiService on Qt: each box and dialog is modal, parented to m_parent, and blocks in its own
 * exec until answered, while beep and startProgram return at once. Message texts pass through
 * displayText first, so their carriage returns become line breaks. The file dialogs are Qt's
 * widget dialogs and return the first selected file, or an empty string.
 */
#include "common/ui_service.h"

#include "common/output_options_dialog.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

namespace zenta {

QString displayText(const QString &text) {
    QString out = text;
    // CRLF is replaced first so that it becomes one break, not two; "a\r\nb" gives "a\nb", and a
    // lone "\r" is handled on the next line.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

namespace {

void showBox(QWidget *parent, QMessageBox::Icon icon, const QString &text) {
    QMessageBox box(icon, QApplication::applicationName(), displayText(text), QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("ZentaMessageBox"));
    box.exec();
}

QString fileDialog(QWidget *parent, const FileDialogRequest &request, QFileDialog::AcceptMode mode) {
    // The initial folder is resolved against the current working directory, so a relative folder
    // depends on where the program is running.
    QFileDialog dialog(parent, request.title, QDir::current().absoluteFilePath(request.initialFolder));
    dialog.setAcceptMode(mode);
    dialog.setNameFilters(request.filters);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // A cancel and an accepted dialog with no selection both give an empty string, which is how
    // UiService signals a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void QtUiService::information(const QString &text) {
    showBox(m_parent, QMessageBox::Information, text);
}

void QtUiService::error(const QString &text) { showBox(m_parent, QMessageBox::Critical, text); }

// The box is returned unshown, so a caller can change it before calling exec; warningYesNo calls
// exec on it and then drops it.
std::unique_ptr<QMessageBox> createYesNoBox(QWidget *parent, const QString &text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QApplication::applicationName(),
                                             displayText(text), QMessageBox::Yes | QMessageBox::No, parent);
    box->setObjectName(QStringLiteral("ZentaMessageBox"));
    box->button(QMessageBox::Yes)->setText(QStringLiteral("&Áno"));
    box->button(QMessageBox::No)->setText(QStringLiteral("&Nie"));
    return box;
}

bool QtUiService::warningYesNo(const QString &text) {
    // Only Yes counts, so No or any other result gives false.
    return createYesNoBox(m_parent, text)->exec() == QMessageBox::Yes;
}

void QtUiService::message(const QString &text) { showBox(m_parent, QMessageBox::NoIcon, text); }

void QtUiService::beep() { QApplication::beep(); }

QString QtUiService::openFile(const FileDialogRequest &request) {
    return fileDialog(m_parent, request, QFileDialog::AcceptOpen);
}

QString QtUiService::saveFile(const FileDialogRequest &request) {
    return fileDialog(m_parent, request, QFileDialog::AcceptSave);
}

void QtUiService::pause(int milliseconds) {
    // A nested loop keeps the busy window painting; user input stays out.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // ExcludeUserInputEvents lets paint and timer events through, while clicks and keys wait until
    // the loop ends.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool QtUiService::startProgram(const QString &program, const QStringList &arguments,
                               const QString &workingDirectory) {
    // Returns without waiting, and the child process keeps running after this call has returned.
    return QProcess::startDetached(program, arguments, workingDirectory);
}

std::optional<ReportOutputOptions> QtUiService::reportOutput(const QStringList &printers,
                                                             const QString &defaultPrinter) {
    OutputOptionsDialog dialog(printers, defaultPrinter, m_parent);
    // A cancel gives nullopt; the options are read after exec, while the dialog still lives on the
    // stack.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}

} // namespace zenta
