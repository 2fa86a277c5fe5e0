#pragma once

#include "app/main_window.h"
#include "support/recording_ui_service.h"
#include "support/workdir_fixture.h"

#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <memory>

namespace zenta::test {

// The real main window over a fresh working directory, with the recording
// message service, shown and active under the offscreen platform.
struct WindowFixture {
    explicit WindowFixture(const Workdir::Codelists &lists = Workdir::defaultCodelists());
    // A new window over the same working directory, as after a restart.
    void restart();
    // Lets queued exit handlers and page rules run.
    static void settle();
    // Moves the focus to `widget` as a user would, then settles.
    void focus(QWidget *widget);
    // Selects `page` from the keyboard as a user does, pressing Ctrl+`key`
    // (Qt::Key_PageDown or Qt::Key_PageUp) until it is the active page; the
    // page rules of every page on the way run. Fails the test when the page
    // cannot be reached.
    void selectPage(int page, Qt::Key key);
    // A correct identification (area 101, municipality 500, district 3)
    // checked by leaving the box; the focus ends on the first count and the
    // recorded messages are cleared.
    void identify();
    // A control of the window by its object name; fails the test when it is
    // absent or not unique.
    template <typename T = QWidget>
    T *find(const QString &objectName) const {
        return find<T>(form.get(), objectName);
    }
    // The same inside `scope`: a page found first (the twin vote pages), or
    // a window built without the fixture.
    template <typename T = QWidget>
    static T *find(const QObject *scope, const QString &objectName) {
        const QList<T *> found = scope->findChildren<T *>(objectName);
        if (found.size() != 1)
            qFatal("%s: %d controls %s", qPrintable(scope->objectName()), int(found.size()),
                   qPrintable(objectName));
        return found.first();
    }
    // The five ballot counts of page II in their order, MaskEdit4 .. MaskEdit8.
    QList<QLineEdit *> counts() const;
    // Texts of one row of a table, read back from its file.
    QStringList fileRow(store::TableId table, int row = 0) const;

    Workdir workdir;
    RecordingUiService ui;
    std::unique_ptr<FormT10> form;
};

} // namespace zenta::test
