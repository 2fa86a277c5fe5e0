#pragma once

#include "common/ui_service.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace zenta {

// "Output Options": where a report goes (preview, preselected; printer;
// file) with the printer, copies, collation and duplex.
class OutputOptionsDialog : public QDialog {
    Q_OBJECT
public:
    OutputOptionsDialog(const QStringList &printers, const QString &defaultPrinter, QWidget *parent = nullptr);
    ReportOutputOptions options() const;

    QRadioButton *toPreview;
    QRadioButton *toPrinter;
    QRadioButton *toFile;
    QComboBox *printer;
    QSpinBox *copies;
    QCheckBox *collate;
    QComboBox *duplex;

private:
    void updateEnabled();
};

} // namespace zenta
