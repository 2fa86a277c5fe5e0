#include "support/window_fixture.h"

#include "store/schema.h"
#include "store/table.h"

#include <QApplication>
#include <QTest>
#include <stdexcept>

namespace zenta::test {

WindowFixture::WindowFixture(const Workdir::Codelists &lists) : workdir(lists) { restart(); }

void WindowFixture::restart() {
    form.reset();
    form = std::make_unique<FormT10>(ui, workdir.path());
    form->show();
    QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get()))
        throw std::runtime_error("main window did not become active");
    settle();
}

void WindowFixture::settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void WindowFixture::focus(QWidget *widget) {
    widget->setFocus(Qt::OtherFocusReason);
    settle();
}

QStringList WindowFixture::fileRow(store::TableId id, int row) const {
    store::Table t(QStringLiteral("check"), store::schema(id).path, workdir.path());
    t.open();
    QStringList out;
    for (int f = 0; f < t.fieldCount(); ++f)
        out << t.textAt(row, f);
    return out;
}

} // namespace zenta::test
