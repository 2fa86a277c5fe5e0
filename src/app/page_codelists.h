#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace zenta {

// Page "Vstupné databázy": the three code lists and their import.
class CodelistPage : public QWidget {
    Q_OBJECT
public:
    explicit CodelistPage(QWidget *parent = nullptr);

    QTableView *DBGrid1;  // regions
    QTableView *DBGrid2;  // municipalities
    QTableView *DBGrid3;  // electoral areas
    QPlainTextEdit *Memo1;
    QGroupBox *GroupBox6;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox3;
    QPushButton *Imp_vs_bd;

protected:
    // The grids share whatever height the window gives the page.
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace zenta
