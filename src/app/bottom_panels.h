#pragma once

#include "widgets/align_edit.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zenta {

// "Vstup údajov": quick entry of one candidate's votes by number, shown
// below the pages of the council votes only.
class QuickEntryPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit QuickEntryPanel(QWidget *parent = nullptr);

    static constexpr int kWidth = 290;
    static constexpr int kHeight = 66;

    QLabel *candidateLabel;
    QLabel *votesLabel;
    TAlignEdit *MaskEdit9;   // candidate number
    TAlignEdit *MaskEdit10;  // votes
    QPushButton *Button11;
};

// The vote totals and the number of seats, below the pages.
class FiguresPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit FiguresPanel(QWidget *parent = nullptr);

    static constexpr int kWidth = 290;
    static constexpr int kHeight = 66;

    QLabel *phl3Label;
    QLabel *phl4Label;
    QLabel *seatsLabel;
    QLineEdit *phl_3;
    QLineEdit *phl_4;
    QLineEdit *p_vol_poslancov;
};

// The numbers of candidates of the area and of the region.
class CandidatesPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit CandidatesPanel(QWidget *parent = nullptr);

    static constexpr int kWidth = 236;
    static constexpr int kHeight = 66;

    QLabel *chairmenLabel;
    QLabel *councillorsLabel;
    QLineEdit *p_predsedov;
    QLineEdit *p_poslancov;
};

} // namespace zenta
