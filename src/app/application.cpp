#include "app/application.h"

#include "app/busy_window.h"
#include "app/fonts.h"
#include "app/main_window.h"
#include "common/errors.h"
#include "common/guard.h"
#include "common/ui_service.h"
#include "store/startup_check.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

namespace zenta {
namespace {

// Never let an exception cross the event loop: whatever a handler missed is
// reported and the program goes on.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    UiService *ui = nullptr;

    bool notify(QObject *receiver, QEvent *event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &) {
            reportFailure(ui);
        }
        return false;
    }
};

} // namespace

bool installSlovakTranslations(QApplication &app) {
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    auto *qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Slovak), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QApplication::installTranslator(qt);
    return true;
}

int runApplication(int argc, char **argv) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZENTA 2005"));
    installFontSubstitutions();
    installSlovakTranslations(app);

    QtUiService ui;
    app.ui = &ui;

    FormT10 form(ui, QDir::currentPath());
    ui.setParentWidget(&form);
    if (!form.startupSucceeded())
        return 1;
    // The print tables (DataModule1) open after the window. Without them the
    // record cannot be printed: the same end as for any other damaged table.
    if (!runAction(ui, [&form] { form.openPrintTables(); })) {
        ui.information(store::kTablesMissingMessage);
        return 1;
    }
    BusyWindow busy;
    form.setBusyWindow(&busy);
    form.show();
    // The typist starts at once: the window takes the keyboard when shown.
    form.raise();
    form.activateWindow();
    return QApplication::exec();
}

} // namespace zenta
