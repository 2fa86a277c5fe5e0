// The floor of the report benchmark: the smallest Qt program that writes a
// one-page PDF with one line of text (Qt start-up, font load, PDF writer).
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 1;
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(12);
    painter.setFont(font);
    painter.drawText(QPointF(1000, 1000), QStringLiteral("Zápisnica okrskovej volebnej komisie"));
    return painter.end() ? 0 : 1;
}
