/*
 * Runs a private Xvfb display for end-to-end tests and drives the real program on it through
 * xdotool. startForTest decides whether a test can run at all. The constructor finds a free
 * display number and starts the server, which is kept in m_server until the destructor stops it.
 * The xdotool helper sets DISPLAY for each call and is used to find windows and send keys.
 * startProgram launches the program with an environment aimed at the same display; layOutWorkdir
 * prepares its folder through a separate tool.
 */
#include "support/xvfb_session.h"

#include "support/wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace zenta::test {
namespace {

// Bounds the wait for the Xvfb process to start and, separately, the wait for its display
// announcement.
constexpr int kServerStartMs = 10000;
constexpr int kDisplayTries = 20;

} // namespace

XvfbSession::XvfbSession() {
    QStringList missing;
    for (const char *tool : {"Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            missing << QLatin1String(tool);
    }
    if (!missing.isEmpty()) {
        m_unavailable = QStringLiteral("%1 not installed (./test installs the packages xvfb and xdotool)")
                            .arg(missing.join(QLatin1String(" and ")));
        return;
    }
    // Start away from the low numbers a desktop or another session would
    // take; a busy number makes Xvfb exit at once and the next is tried.
    const int base = 100 + static_cast<int>(QCoreApplication::applicationPid() % 400);
    for (int i = 0; i < kDisplayTries; ++i) {
        if (startServer(base + i))
            return;
    }
    // Reached only after every one of the kDisplayTries numbers failed; unavailable() then reports
    // this text.
    m_unavailable = QStringLiteral("Xvfb did not start on any of the displays :%1 to :%2")
                        .arg(base)
                        .arg(base + kDisplayTries - 1);
}

std::unique_ptr<XvfbSession> XvfbSession::startForTest(QString *skip,
                                                       const std::function<QString()> &prerequisite) {
    // Missing environment paths or a failed prerequisite return no session. Otherwise a session is
    // returned even when Xvfb did not start, with skip holding the reason, so the caller must
    // check skip and not only the pointer.
    if (programPath().isEmpty() || workdirToolPath().isEmpty()) {
        *skip = QStringLiteral("ZENTA_BIN and ZENTA_WORKDIR_BIN are not set (run through ctest)");
        return nullptr;
    }
    *skip = prerequisite ? prerequisite() : QString();
    if (!skip->isEmpty())
        return nullptr;
    auto session = std::make_unique<XvfbSession>();
    *skip = session->unavailable();
    return session;
}

XvfbSession::~XvfbSession() {
    if (!m_server)
        return;
    // The server is asked to terminate first; it is killed only if it is still up after 5 s.
    m_server->terminate();
    if (!m_server->waitForFinished(5000)) {
        m_server->kill();
        m_server->waitForFinished(5000);
    }
}

bool XvfbSession::startServer(int display) {
    // An existing lock file means the number is taken, so no start is attempted on it.
    if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        return false;
    auto server = std::make_unique<QProcess>();
    server->setProgram(QStringLiteral("Xvfb"));
    // With -displayfd the server writes its display number to our end of
    // the pipe once it accepts clients: that is the readiness signal.
    // Without -noreset it resets whenever its last client goes (a killed
    // program, an xdotool call), and a program started then cannot connect.
    server->setArguments({QStringLiteral(":%1").arg(display), QStringLiteral("-displayfd"),
                          QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                          QStringLiteral("-noreset")});
    server->setStandardErrorFile(QProcess::nullDevice());
    server->start();
    if (!server->waitForStarted(kServerStartMs))
        return false;
    QByteArray announced;
    const QDeadlineTimer deadline(kServerStartMs);
    // Reads until a full line arrives, the server exits or the deadline passes; the wait passed to
    // waitForReadyRead is never below 1 ms.
    while (!announced.contains('\n') && !deadline.hasExpired()) {
        if (server->state() != QProcess::Running)
            break;
        server->waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
        announced += server->readAllStandardOutput();
    }
    // For display 445, the server prints 445 and a newline. Anything else, including nothing,
    // means it did not come up on that number, and it is killed before the next try.
    if (announced.trimmed() != QByteArray::number(display)) {
        server->kill();
        server->waitForFinished(5000);
        return false;
    }
    // Only a server that announced itself is kept, so the destructor has a server to stop only
    // after a success.
    m_server = std::move(server);
    m_display = display;
    return true;
}

XvfbSession::Result XvfbSession::xdotool(const QStringList &arguments, int timeoutMs) const {
    Result result;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForStarted(5000)) {
        result.err = process.errorString();
        return result;
    }
    // On a timeout the process is killed and the exit code is not set; after a crash, only the
    // output fields are filled in.
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(5000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QStringList XvfbSession::visibleWindows(const QString &namePattern) const {
    // Without matches xdotool exits with 1 and prints nothing.
    const Result r = xdotool(
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), namePattern});
    // A failed search and a search without matches both give an empty list.
    return r.out.split(u'\n', Qt::SkipEmptyParts);
}

QString XvfbSession::waitForWindow(const QString &namePattern, int timeoutMs) const {
    // --sync makes xdotool wait until a matching window exists, so timeoutMs bounds the whole
    // wait. The first window id is returned, or an empty string when the call is not ok.
    const Result r = xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                              QStringLiteral("--onlyvisible"), QStringLiteral("--name"), namePattern},
                             timeoutMs);
    if (!r.ok())
        return {};
    return r.out.split(u'\n', Qt::SkipEmptyParts).value(0);
}

bool XvfbSession::waitForWindowGone(const QString &window, int timeoutMs) const {
    // Lists every visible window every 50 ms until the given id is no longer among them.
    return waitUntil(
        [&] {
            const Result r = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--name"), QStringLiteral(".*")});
            return !r.out.split(u'\n', Qt::SkipEmptyParts).contains(window);
        },
        timeoutMs, 50);
}

QString XvfbSession::windowName(const QString &window) const {
    const Result r = xdotool({QStringLiteral("getwindowname"), window});
    if (!r.ok())
        return {};
    QString name = r.out;
    // Only the final newline added by xdotool is cut, so blanks inside the title stay.
    if (name.endsWith(u'\n'))
        name.chop(1);
    return name;
}

bool XvfbSession::key(const QString &window, const QStringList &keys) const {
    // Keys go to the focused window, so the focus is moved there first; the keys are then sent 30
    // ms apart.
    if (!xdotool({QStringLiteral("windowfocus"), window}).ok())
        return false;
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys)
        .ok();
}

bool XvfbSession::type(const QString &window, const QString &text) const {
    // As in key: the focus is moved first, and the text is typed with 30 ms between characters.
    if (!xdotool({QStringLiteral("windowfocus"), window}).ok())
        return false;
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text}).ok();
}

QProcessEnvironment XvfbSession::programEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program reads no variables of its own; the test runner's must not
    // reach it all the same.
    for (const QString &name : env.keys()) {
        if (name.startsWith(QLatin1String("ZENTA_")))
            env.remove(name);
    }
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Under the sanitizers: libxkbcommon-x11, which the xcb platform loads,
    // hands strndup a name without a terminating zero. That is valid, but
    // strict string checks report it before the program is even up.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    // The option is added after the existing setting rather than replacing it, so the rest of
    // ASAN_OPTIONS stays as the runner set it.
    if (asan.contains(QLatin1String("strict_string_checks=1")))
        env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QLatin1String(":strict_string_checks=0"));
    env.insert(QStringLiteral("DISPLAY"), display());
    // xcb together with DISPLAY makes the program connect to this Xvfb; WAYLAND_DISPLAY was
    // removed above.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

std::unique_ptr<QProcess> XvfbSession::startProgram(const QString &workdir) const {
    auto process = std::make_unique<QProcess>();
    process->setProgram(programPath());
    process->setWorkingDirectory(workdir);
    process->setProcessEnvironment(programEnvironment());
    // The program's output goes straight to the test's own streams and is not buffered here;
    // nullptr is returned when the program does not start within 10 s.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted(10000))
        return nullptr;
    return process;
}

QString XvfbSession::programPath() {
    // Empty when the variable is unset, which startForTest treats as a reason to skip.
    return qEnvironmentVariable("ZENTA_BIN");
}

QString XvfbSession::workdirToolPath() {
    return qEnvironmentVariable("ZENTA_WORKDIR_BIN");
}

QString XvfbSession::layOutWorkdir(const QString &dir, const QString &codelists) {
    QStringList arguments{dir};
    // Without codelists, the tool is called with the folder alone.
    if (!codelists.isEmpty())
        arguments << QStringLiteral("--codelists") << codelists;
    QProcess tool;
    // Returns an empty string on success; otherwise a message with the reason or the tool's error
    // output.
    tool.start(workdirToolPath(), arguments);
    if (!tool.waitForFinished(60000))
        return QStringLiteral("zenta-workdir did not finish: %1").arg(tool.errorString());
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QStringLiteral("zenta-workdir failed: %1").arg(QString::fromUtf8(tool.readAllStandardError()));
    return {};
}

ProgramGuard::~ProgramGuard() {
    // Kills a program that is still running, so a test that ends early leaves no program behind on
    // the display.
    if (process && process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
    }
}

} // namespace zenta::test
