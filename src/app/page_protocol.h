#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class QTextEdit;

namespace zenta {

// Page "Protokol o kontrole zápisnice": the findings of the complete check.
class ProtocolPage : public QWidget {
    Q_OBJECT
public:
    explicit ProtocolPage(QWidget *parent = nullptr);

    QLabel *Label39;
    QTextEdit *RichEdit1;
    QPushButton *KontrolaZapisnice;
    QCheckBox *chlavicka;
    QTableView *DBGrid_chyb_protokol;
};

} // namespace zenta
