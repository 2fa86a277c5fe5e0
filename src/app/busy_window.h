#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

namespace zenta {

// The picture of the busy window, decoded from the program's resources.
QImage busyPicture();

// The small borderless window shown while a long operation keeps the main
// window disabled: the hourglass picture and one line of status text.
// Switching it on and off belongs to the main window.
class BusyWindow : public QWidget {
    Q_OBJECT
public:
    explicit BusyWindow(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

    QLabel *Image1;
    QLabel *Label1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void centreOnScreen();
};

} // namespace zenta
