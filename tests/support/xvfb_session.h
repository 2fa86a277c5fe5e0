#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zenta::test {

// Names of the program's windows, as patterns for visibleWindows() and
// waitForWindow(): the main window and its message boxes.
inline const QString kMainWindow = QStringLiteral("^ZENTA 2005 ZIVAZE$");
inline const QString kMessageBox = QStringLiteral("^ZENTA 2005$");
// How long a window may take to show on a loaded machine.
inline constexpr int kWindowTimeoutMs = 20000;

// A private X server (Xvfb) for driving the real program from outside, with
// xdotool for the keyboard and for finding windows.
//
// The constructor starts the server on a free display and waits until it
// accepts clients; the destructor stops it. When Xvfb or xdotool is not
// installed, or the server does not come up, unavailable() says why and the
// test skips.
class XvfbSession {
  public:
    XvfbSession();
    ~XvfbSession();
    XvfbSession(const XvfbSession &) = delete;
    XvfbSession &operator=(const XvfbSession &) = delete;

    // The session of an end-to-end test. Null, with the reason to skip in
    // `skip`, when the programs under test are not given or `prerequisite`
    // (asked next) names what else is missing; otherwise the session, with
    // `skip` set to unavailable().
    static std::unique_ptr<XvfbSession> startForTest(QString *skip,
                                                     const std::function<QString()> &prerequisite = {});

    // Empty when the session is usable; otherwise the reason it is not.
    const QString &unavailable() const { return m_unavailable; }
    QString display() const { return QStringLiteral(":%1").arg(m_display); }

    struct Result {
        bool finished = false; // false: still running at the timeout, killed
        int exitCode = -1;
        QString out;
        QString err;
        bool ok() const { return finished && exitCode == 0; }
    };
    // Runs xdotool with DISPLAY set to this session (no shell involved).
    Result xdotool(const QStringList &arguments, int timeoutMs = 10000) const;

    // Ids of the visible windows whose name matches the regular expression.
    QStringList visibleWindows(const QString &namePattern) const;
    // Waits until a visible window whose name matches the regular expression
    // exists; its id, or an empty text at the timeout.
    QString waitForWindow(const QString &namePattern, int timeoutMs) const;
    // Waits until the window is no longer visible.
    bool waitForWindowGone(const QString &window, int timeoutMs) const;
    QString windowName(const QString &window) const;

    // Gives the window the keyboard focus (there is no window manager to do
    // it) and sends the keys to it, in order, through the server.
    bool key(const QString &window, const QStringList &keys) const;
    // Types a text into the focused control of the window.
    bool type(const QString &window, const QString &text) const;

    // Environment for a program shown on this display: the caller's own,
    // without the test runner's ZENTA_* variables, with the xcb platform.
    QProcessEnvironment programEnvironment() const;
    // Starts the program from ZENTA_BIN, without arguments, in `workdir`.
    // Its output goes to the test's output. Null when it does not start.
    std::unique_ptr<QProcess> startProgram(const QString &workdir) const;

    // Programs under test, from the variables CTest sets; empty when unset.
    static QString programPath();
    static QString workdirToolPath();
    // Lays out a working directory with zenta-workdir (its sample code lists
    // unless `codelists` is given); an empty text, or what went wrong.
    static QString layOutWorkdir(const QString &dir, const QString &codelists = {});

  private:
    bool startServer(int display);

    std::unique_ptr<QProcess> m_server;
    int m_display = -1;
    QString m_unavailable;
};

// Ends a program still running when a check fails half-way.
struct ProgramGuard {
    std::unique_ptr<QProcess> process;
    ~ProgramGuard();
};

} // namespace zenta::test
