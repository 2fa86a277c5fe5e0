#pragma once

#include "widgets/align_edit.h"
#include "widgets/vote_grid.h"

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zenta {

// Page of the council votes; the same page serves candidates 1-160 and
// 161-320, with the names of its controls given per instance.
class CouncilVotesPage : public QWidget {
    Q_OBJECT
public:
    struct Names {
        QString page;
        QString grid;
        QString kc[4];
        QString kcSuffix[4];  // "3A" in "Kontrolné číslo 3A"
        QString computeButton;
        QString totalField;
        QString totalCaption;
        QString nextButton;
        QString nextCaption;
        QString gridTitle;  // accessible name of the grid
    };
    static Names partA();  // TabSheet3, candidates 1-160
    static Names partB();  // TabSheet6, candidates 161-320

    explicit CouncilVotesPage(const Names &names, QWidget *parent = nullptr);

    TDBGrid1 *grid;
    QLabel *kcLabel[4];
    TAlignEdit *kc[4];
    QPushButton *computeButton;
    QLabel *totalLabel;
    QLineEdit *totalField;
    QPushButton *nextButton;

protected:
    // The grid takes the page's whole height, whatever room the window gives.
    void resizeEvent(QResizeEvent *event) override;
};

// Page "Časť IV.": the chairman votes with check number 4 and the
// recapitulation of all check numbers.
class ChairmanVotesPage : public QWidget {
    Q_OBJECT
public:
    explicit ChairmanVotesPage(QWidget *parent = nullptr);

    TDBGrid1 *DBGrid8;
    QLabel *kc4Label;
    TAlignEdit *Edit4;
    QPushButton *Button15;
    QGroupBox *GroupBox8;
    QLabel *recapLabel[9];  // "Kontrolné číslo 2", then 3A .. 3H
    TAlignEdit *EditRkc2;
    TAlignEdit *EditRkc3a;
    TAlignEdit *EditRkc3b;
    TAlignEdit *EditRkc3c;
    TAlignEdit *EditRkc3d;
    TAlignEdit *EditRkc3e;
    TAlignEdit *EditRkc3f;
    TAlignEdit *EditRkc3g;
    TAlignEdit *EditRkc3h;
    TAlignEdit *recap3[8];  // the eight fields above, in order
};

} // namespace zenta
