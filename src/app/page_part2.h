#pragma once

#include "widgets/align_edit.h"

#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace zenta {

// Page "Časť II.": the five ballot counts with check number 2, the way on
// to the council votes and the reset of the database.
class Part2Page : public QWidget {
    Q_OBJECT
public:
    explicit Part2Page(QWidget *parent = nullptr);

    QGroupBox *GroupBox4;
    QLabel *countLabel[5];  // labels of MaskEdit4 .. MaskEdit8
    TAlignEdit *MaskEdit4;  // persons entitled to vote
    TAlignEdit *MaskEdit5;  // envelopes issued
    TAlignEdit *MaskEdit6;  // envelopes handed in
    TAlignEdit *MaskEdit7;  // valid ballots, council
    TAlignEdit *MaskEdit8;  // valid ballots, chairman
    // The five counts in their order (and the order of their state-table fields).
    std::array<TAlignEdit *, 5> counts() const { return {MaskEdit4, MaskEdit5, MaskEdit6, MaskEdit7, MaskEdit8}; }
    QLabel *kc2Label;
    TAlignEdit *Edit10;     // check number 2
    QPushButton *Button8;
    QPushButton *Button9;
    QPushButton *erase_tables;
    QTableView *stav_dbgrid;
};

} // namespace zenta
