#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zenta {

// Page "Tlačené výstupy / EXPORT súborov": printing the record and the
// error protocol, the export of the results, and the import of a results
// archive, which is built but kept hidden.
class OutputPage : public QWidget {
    Q_OBJECT
public:
    explicit OutputPage(QWidget *parent = nullptr);

    QGroupBox *GroupBox9;
    QPushButton *Button4;  // print the record
    QCheckBox *cast6;
    QPushButton *Button3;  // print the error protocol

    QGroupBox *GroupBox10;
    QPushButton *Button1;  // export
    QCheckBox *platny;
    QCheckBox *bezchybnost;
    QLabel *ktoLabel;
    QLineEdit *kto;
    QLabel *kedyLabel;
    QLineEdit *kedy;
    QLabel *datumLabel;
    QLineEdit *datum;
    QLabel *casLabel;
    QLineEdit *cas;

    QGroupBox *GroupBox11;
    QPushButton *Button5;
    QLabel *zipPswLabel;
    QLineEdit *zip_psw;

    QPushButton *Button2;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace zenta
