#pragma once

#include "widgets/align_edit.h"

#include <QGroupBox>

class QLabel;
class QPushButton;

namespace zenta {

// "Časť I.": the identification of the polling district across the top of
// the main window, with check number 1 and the municipality's name.
class Part1Panel : public QGroupBox {
    Q_OBJECT
public:
    explicit Part1Panel(QWidget *parent = nullptr);

    static constexpr int kWidth = 824;
    static constexpr int kHeight = 58;

    QLabel *Label1;
    QLabel *obvodLabel;
    QLabel *obecLabel;
    QLabel *okrsokLabel;
    QLabel *kc1Label;
    TAlignEdit *MaskEdit1;  // electoral area
    TAlignEdit *MaskEdit2;  // municipality code
    TAlignEdit *MaskEdit3;  // polling district
    TAlignEdit *Edit3;      // check number 1
    QPushButton *Button7;
    QLabel *Label6;         // municipality name
};

} // namespace zenta
