/*
 * Builds the real main window over a temporary working directory and drives it the way a user
 * would. After each step it settles the event queue, so page rules and exit handlers have run
 * before the test checks anything. restart, focus, selectPage and identify all end in settle. find
 * and counts stop the run through qFatal when a control is missing, while restart and identify
 * throw.
 */
#include "support/window_fixture.h"

#include "store/schema.h"
#include "store/table.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <stdexcept>

namespace zenta::test {

WindowFixture::WindowFixture(const Workdir::Codelists &lists) : workdir(lists) { restart(); }

void WindowFixture::restart() {
    // The old window is destroyed before the new one is built, so two windows never exist at once
    // over the same directory.
    form.reset();
    form = std::make_unique<FormT10>(ui, workdir.path());
    form->show();
    QApplication::setActiveWindow(form.get());
    // qWaitForWindowActive returns false when the window does not become active in time; that case
    // is turned into an exception.
    if (!QTest::qWaitForWindowActive(form.get()))
        throw std::runtime_error("main window did not become active");
    settle();
}

void WindowFixture::settle() {
    // Queued exit handlers may queue further work, and that work more: run
    // until a pass finds no posted event left. Deferred deletes count too,
    // so that a closed editor is gone before the test looks.
    // Qt tells nobody how many events wait, so each pass counts what it
    // delivered; a pass that delivered nothing found the queue empty.
    struct Counter : QObject {
        int delivered = 0;
        // Sees every event the application delivers while the filter is installed; it returns
        // false, so each event still reaches its target.
        bool eventFilter(QObject *, QEvent *) override {
            ++delivered;
            return false;
        }
    } counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    // The 1000 passes put a bound on a queue that keeps refilling itself; hitting that bound ends
    // the run through qFatal.
    for (int pass = 0; pass < 1000; ++pass) {
        counter.delivered = 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (counter.delivered == 0) {
            QCoreApplication::instance()->removeEventFilter(&counter);
            return;
        }
    }
    qFatal("settle(): the posted events never ran out");
}

void WindowFixture::focus(QWidget *widget) {
    widget->setFocus(Qt::OtherFocusReason);
    settle();
}

void WindowFixture::selectPage(int page, Qt::Key key) {
    auto *pages = find<QTabWidget>(QStringLiteral("PageControl1"));
    // Ctrl+key is pressed at most as many times as there are pages. Example: with 4 pages,
    // reaching page 2 from page 0 by PageDown takes two presses, and a fifth press would mean the
    // page is never reached.
    for (int pressed = 0; pages->currentIndex() != page; ++pressed) {
        if (pressed == pages->count())
            qFatal("page %d is not reached by Ctrl+%s", page, key == Qt::Key_PageUp ? "PgUp" : "PgDown");
        QWidget *target = QApplication::focusWidget();
        // The key goes to the focused widget, so its own key handling and the page rules see it;
        // when nothing has focus, the window gets it.
        QTest::keyClick(target ? target : form.get(), key, Qt::ControlModifier);
        settle();
    }
}

void WindowFixture::identify() {
    auto *area = form->findChild<QLineEdit *>(QStringLiteral("MaskEdit1"));
    auto *obec = form->findChild<QLineEdit *>(QStringLiteral("MaskEdit2"));
    auto *district = form->findChild<QLineEdit *>(QStringLiteral("MaskEdit3"));
    // The area field gets the focus before the texts are set. Moving the focus to MaskEdit4
    // afterwards is what makes the window check the identification.
    focus(area);
    area->setText(QStringLiteral("101"));
    obec->setText(QStringLiteral("500"));
    district->setText(QStringLiteral("3"));
    focus(form->findChild<QWidget *>(QStringLiteral("MaskEdit4")));
    auto *flag = form->findChild<QCheckBox *>(QStringLiteral("chlavicka"));
    // Accepted means the box is checked within 2 s and no message was shown; either failure
    // throws, with the message texts joined by "|".
    if (!QTest::qWaitFor([flag] { return flag->isChecked(); }, 2000) || !ui.texts().isEmpty())
        throw std::runtime_error(("identification not accepted: " + ui.texts().join(u'|')).toStdString());
    ui.clear();
}

QList<QLineEdit *> WindowFixture::counts() const {
    QList<QLineEdit *> out;
    for (const char *name : {"MaskEdit4", "MaskEdit5", "MaskEdit6", "MaskEdit7", "MaskEdit8"})
        out << find<QLineEdit>(QLatin1String(name));
    return out;
}

QStringList WindowFixture::fileRow(store::TableId id, int row) const {
    // Opens a separate Table on the file at each call and reads every field of the row as text;
    // unlike the store probes, it catches nothing, so a read failure reaches the test.
    store::Table t(QStringLiteral("check"), store::schema(id).path, workdir.path());
    t.open();
    QStringList out;
    for (int f = 0; f < t.fieldCount(); ++f)
        out << t.textAt(row, f);
    return out;
}

} // namespace zenta::test
