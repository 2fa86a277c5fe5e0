/*
 * Builds the modal Output Options dialog: three destination radio buttons, a form with the
 * printer, copies, collation and duplex, and OK and Cancel buttons wired to accept and reject.
 * Each destination toggle reruns updateEnabled so that the form follows the choice. options()
 * reads the controls back into a ReportOutputOptions once exec has returned.
 */
#include "common/output_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zenta {

OutputOptionsDialog::OutputOptionsDialog(const QStringList &printers, const QString &defaultPrinter,
                                         QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("OutputOptions"));
    setWindowTitle(QStringLiteral("Output Options"));
    setModal(true);

    auto *where = new QGroupBox(QStringLiteral("Výstup"), this);
    toPreview = new QRadioButton(QStringLiteral("&Náhľad"), where);
    toPrinter = new QRadioButton(QStringLiteral("&Tlačiareň"), where);
    toFile = new QRadioButton(QStringLiteral("&Súbor (PDF)"), where);
    toPreview->setObjectName(QStringLiteral("toPreview"));
    toPrinter->setObjectName(QStringLiteral("toPrinter"));
    toFile->setObjectName(QStringLiteral("toFile"));
    // Preview is checked from the start, so a dialog accepted without changes returns Preview.
    toPreview->setChecked(true);
    auto *whereLayout = new QVBoxLayout(where);
    whereLayout->addWidget(toPreview);
    whereLayout->addWidget(toPrinter);
    whereLayout->addWidget(toFile);

    printer = new QComboBox(this);
    printer->setObjectName(QStringLiteral("printer"));
    printer->addItems(printers);
    // The default printer is preselected only when it is in the list; otherwise the combo keeps
    // its first entry, or none for an empty list.
    if (const qsizetype i = printers.indexOf(defaultPrinter); i >= 0)
        printer->setCurrentIndex(int(i));
    copies = new QSpinBox(this);
    copies->setObjectName(QStringLiteral("copies"));
    // Copies stay between 1 and 99, and the spin box starts at 1 like ReportOutputOptions.
    copies->setRange(1, 99);
    collate = new QCheckBox(QStringLiteral("Zo&radiť kópie"), this);
    collate->setObjectName(QStringLiteral("collate"));
    collate->setChecked(true);
    duplex = new QComboBox(this);
    duplex->setObjectName(QStringLiteral("duplex"));
    // The order of these items must match ReportDuplex (None, LongSide, ShortSide), because
    // options() casts the index directly; index 1 becomes LongSide.
    duplex->addItems({QStringLiteral("Jednostranne"), QStringLiteral("Obojstranne, po dlhšej strane"),
                      QStringLiteral("Obojstranne, po kratšej strane")});

    auto *form = new QFormLayout;
    auto *printerLabel = new QLabel(QStringLiteral("Tla&čiareň:"), this);
    // Buddies let each label's ampersand shortcut move the focus to its control.
    printerLabel->setBuddy(printer);
    auto *copiesLabel = new QLabel(QStringLiteral("&Počet kópií:"), this);
    copiesLabel->setBuddy(copies);
    auto *duplexLabel = new QLabel(QStringLiteral("&Obojstranná tlač:"), this);
    duplexLabel->setBuddy(duplex);
    form->addRow(printerLabel, printer);
    form->addRow(copiesLabel, copies);
    // An empty label keeps the checkbox aligned with the fields above and below it.
    form->addRow(QString(), collate);
    form->addRow(duplexLabel, duplex);
    printer->setAccessibleName(QStringLiteral("Tlačiareň"));
    copies->setAccessibleName(QStringLiteral("Počet kópií"));
    duplex->setAccessibleName(QStringLiteral("Obojstranná tlač"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušiť"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // toggled fires for the button losing the check and for the one gaining it, so updateEnabled
    // runs twice for each change of destination.
    for (QRadioButton *b : {toPreview, toPrinter, toFile})
        connect(b, &QRadioButton::toggled, this, &OutputOptionsDialog::updateEnabled);
    // Called once by hand so that the starting state matches the preselected preview, since
    // setChecked above ran before these connections existed.
    updateEnabled();
    toPreview->setFocus();
}

void OutputOptionsDialog::updateEnabled() {
    // Copies and duplex matter only on paper; the printer also for the
    // preview, whose print button prints to it.
    const bool paper = toPrinter->isChecked();
    // With an empty printer list the combo stays disabled even when Printer is chosen.
    printer->setEnabled(!toFile->isChecked() && printer->count() > 0);
    copies->setEnabled(paper);
    collate->setEnabled(paper);
    duplex->setEnabled(paper);
}

ReportOutputOptions OutputOptionsDialog::options() const {
    ReportOutputOptions o;
    // If no button is checked, neither test holds and Preview is the result.
    o.destination = toPrinter->isChecked() ? ReportDestination::Printer
                    : toFile->isChecked()  ? ReportDestination::File
                                           : ReportDestination::Preview;
    // An empty list gives an empty name, which ReportOutputOptions treats as the default printer.
    o.printer = printer->currentText();
    o.copies = copies->value();
    o.collate = collate->isChecked();
    o.duplex = ReportDuplex(duplex->currentIndex());
    return o;
}

} // namespace zenta
