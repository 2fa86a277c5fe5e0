// The question of the program answers in Slovak.
#include "app/application.h"
#include "common/ui_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void questionButtonsAreSlovak() {
        // Translations go in before the box is built; the test expects the standard Yes and No
        // buttons to carry Slovak text afterwards.
        zenta::installSlovakTranslations(*qApp);
        const auto box = zenta::createYesNoBox(nullptr, QStringLiteral("Naozaj chcete vymazať databázu?"));
        // Ampersands are removed first, so the comparison holds whichever letter the translation
        // marks as the button's shortcut.
        QCOMPARE(box->button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Áno"));
        QCOMPARE(box->button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Nie"));
        QCOMPARE(box->text(), QStringLiteral("Naozaj chcete vymazať databázu?"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
    }
};

QTEST_MAIN(TranslationsTest)
#include "test_translations.moc"
