// A titled, empty Qt window: what start-up costs before any program logic.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Qt window"));
    window.resize(824, 552);
    window.show();
    return QApplication::exec();
}
