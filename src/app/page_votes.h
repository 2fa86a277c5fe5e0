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

    // The same parts as on a council page: grid DBGrid8, check number Edit4,
    // "Vypočítať" Button15.
    TDBGrid1 *grid;
    QLabel *kcLabel[1];
    TAlignEdit *kc[1];
    QPushButton *computeButton;
    // "Rekapitulácia kontrolných čísiel": copies of KČ2 (EditRkc2) and of
    // KČ3A .. KČ3H (EditRkc3a .. EditRkc3h), in this order.
    QGroupBox *GroupBox8;
    QLabel *recapLabel[9];
    TAlignEdit *recap[9];
};

} // namespace zenta
