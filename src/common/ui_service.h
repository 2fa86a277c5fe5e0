#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace zenta {

enum class MessageKind { Information, Error, Warning, Plain };

struct FileDialogRequest {
    QString title;
    QString initialFolder;  // relative to the working directory
    QString fileName;       // offered file name
    QStringList filters;    // "Exporty (*.txt)", ...
};

// What the output-options dialog of a report returns.
enum class ReportDestination { Preview, Printer, File };
enum class ReportDuplex { None, LongSide, ShortSide };
struct ReportOutputOptions {
    ReportDestination destination = ReportDestination::Preview;
    QString printer;  // a name from the printer list; empty for the default printer
    int copies = 1;
    bool collate = true;
    ReportDuplex duplex = ReportDuplex::None;
};

// The one door to everything that talks to the user outside the main window
// or to the outside world: message boxes, beeps, file dialogs, pauses and
// external programs. The program uses QtUiService; tests install
// RecordingUiService, which scripts the answers and records every call.
class UiService {
public:
    virtual ~UiService() = default;

    // Information box with an OK button.
    virtual void information(const QString &text) = 0;
    // Error box with an OK button.
    virtual void error(const QString &text) = 0;
    // Warning box with Yes and No; true for Yes.
    virtual bool warningYesNo(const QString &text) = 0;
    // Plain message box with an OK button (no icon).
    virtual void message(const QString &text) = 0;
    virtual void beep() = 0;
    // Empty result: the user cancelled.
    virtual QString openFile(const FileDialogRequest &request) = 0;
    virtual QString saveFile(const FileDialogRequest &request) = 0;
    // Waits while the user interface keeps painting; user input is not taken.
    virtual void pause(int milliseconds) = 0;
    // Starts a program detached, without a shell; false if it could not start.
    virtual bool startProgram(const QString &program, const QStringList &arguments,
                              const QString &workingDirectory) = 0;
    // The output options of a report ("Output Options"), preview preselected;
    // empty: the user cancelled. `printers` as Qt lists them.
    virtual std::optional<ReportOutputOptions> reportOutput(const QStringList &printers,
                                                           const QString &defaultPrinter) = 0;
};

// The message boxes of the real program.
class QtUiService final : public UiService {
public:
    explicit QtUiService(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    void information(const QString &text) override;
    void error(const QString &text) override;
    bool warningYesNo(const QString &text) override;
    void message(const QString &text) override;
    void beep() override;
    QString openFile(const FileDialogRequest &request) override;
    QString saveFile(const FileDialogRequest &request) override;
    void pause(int milliseconds) override;
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingDirectory) override;
    std::optional<ReportOutputOptions> reportOutput(const QStringList &printers,
                                                    const QString &defaultPrinter) override;

private:
    QWidget *m_parent;
};

// The warning box with "Áno" and "Nie" (Qt's own Slovak texts lack them).
std::unique_ptr<QMessageBox> createYesNoBox(QWidget *parent, const QString &text);

// Texts in the program use "\r" as the line break of a message; shown as a
// real line break.
QString displayText(const QString &text);

} // namespace zenta
