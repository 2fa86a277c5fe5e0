/*
 * Builds the frameless 400×110 white "Pracujem" window: the hourglass picture fills it and a bold
 * status label lies over it. busyPicture reads the JPEG from the program's resources, registering
 * them first. The window centres itself on the available screen area when built and again whenever
 * shown.
 */
#include "app/busy_window.h"

#include "app/jpeg_image.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

// Resources of a static library are registered only when asked for.
static void registerResources() { Q_INIT_RESOURCE(resources); }

namespace zenta {

QImage busyPicture() {
    registerResources();
    QFile file(QStringLiteral(":/hourglass.jpg"));
    // A missing resource yields an empty image, so the window shows only the label.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeJpeg(file.readAll());
}

BusyWindow::BusyWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pracujem"));
    setFixedSize(400, 110);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 400, 110);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(QPixmap::fromImage(busyPicture()));

    Label1 = new QLabel(QStringLiteral("Pracujem..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The label sits over the picture's right-hand part, off its left edge.
    Label1->setGeometry(88, 40, 297, 33);
    Label1->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(20);
    font.setBold(true);
    Label1->setFont(font);

    centreOnScreen();
}

void BusyWindow::setText(const QString &text) { Label1->setText(text); }

QString BusyWindow::text() const { return Label1->text(); }

void BusyWindow::showEvent(QShowEvent *event) {
    // Centring again on each show keeps the window centred even if the screen changed since
    // construction.
    centreOnScreen();
    QWidget::showEvent(event);
}

void BusyWindow::centreOnScreen() {
    QScreen *screen = this->screen();
    // With no screen at all the window stays where it is.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

} // namespace zenta
