/*
 * Builds the three fixed-size group boxes shown below the pages. QuickEntryPanel takes a candidate
 * number and that candidate's votes. FiguresPanel and CandidatesPanel show figures in disabled
 * fields. Each widget gets a fixed geometry and an object name through the form helpers, and
 * form::name pairs every caption label with its field. The widgets stay public members so other
 * code can read and fill them.
 */
#include "app/bottom_panels.h"

#include "app/form_builder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zenta {

QuickEntryPanel::QuickEntryPanel(QWidget *parent) : QGroupBox(QStringLiteral("Vstup údajov"), parent) {
    setObjectName(QStringLiteral("GroupBox1"));
    resize(kWidth, kHeight);

    candidateLabel = form::label(this, QStringLiteral("Poradové číslo kandidáta"), QRect(8, 18, 136, 15));
    votesLabel = form::label(this, QStringLiteral("Počet platných hlasov"), QRect(150, 18, 130, 15));
    // Both edits are left-justified digit edits. The candidate number takes 3 and the votes 6 as
    // the width argument.
    MaskEdit9 = form::digitEdit(this, QStringLiteral("MaskEdit9"), QRect(8, 36, 64, 21), 3, QString(),
                                TAlignEdit::LeftJustify);
    MaskEdit10 = form::digitEdit(this, QStringLiteral("MaskEdit10"), QRect(150, 36, 80, 21), 6, QString(),
                                 TAlignEdit::LeftJustify);
    form::name(candidateLabel, MaskEdit9);
    form::name(votesLabel, MaskEdit10);

    // The OK button is created but hidden at once, so the panel offers only the two edits.
    Button11 = form::button(this, QStringLiteral("Button11"), QStringLiteral("OK"), QRect(240, 36, 40, 21));
    Button11->hide();

    // Tab moves from the candidate number straight to the votes.
    setTabOrder(MaskEdit9, MaskEdit10);
    // The panel starts hidden and is shown by other code when needed.
    hide();
}

FiguresPanel::FiguresPanel(QWidget *parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("GroupBox3"));
    resize(kWidth, kHeight);

    // Each figure is a wrapped caption above a field inset 10 px. The label comes back through the
    // reference argument, and the field is disabled and right-aligned.
    const auto figure = [this](const QString &objectName, const QString &caption, int x, QLabel *&label) {
        label = form::wrappedLabel(this, caption, QRect(x, 4, 90, 30));
        QLineEdit *field = form::lineEdit(this, objectName, QRect(x + 10, 38, 70, 21), 0, QStringLiteral("0"));
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setEnabled(false);
        form::name(label, field);
        return field;
    };
    phl_3 = figure(QStringLiteral("phl_3"), QStringLiteral("Počet hlasov v III."), 6, phl3Label);
    phl_4 = figure(QStringLiteral("phl_4"), QStringLiteral("Počet hlasov v IV."), 100, phl4Label);
    p_vol_poslancov =
        figure(QStringLiteral("p_vol_poslancov"), QStringLiteral("Počet volených poslancov"), 194, seatsLabel);
    // The two vote totals are also made read-only. The seat count is only disabled.
    phl_3->setReadOnly(true);
    phl_4->setReadOnly(true);
}

CandidatesPanel::CandidatesPanel(QWidget *parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("GroupBox7"));
    resize(kWidth, kHeight);

    chairmenLabel = form::label(this, QStringLiteral("Počet kandidátov na predsedu :"), QRect(8, 12, 176, 15));
    councillorsLabel = form::label(this, QStringLiteral("Počet kandidátov na poslancov :"), QRect(8, 39, 176, 15));
    p_predsedov = form::lineEdit(this, QStringLiteral("p_predsedov"), QRect(188, 9, 40, 21), 3, QStringLiteral("0"));
    p_poslancov = form::lineEdit(this, QStringLiteral("p_poslancov"), QRect(188, 36, 40, 21), 3, QStringLiteral("0"));
    // Both counts are right-aligned and disabled.
    for (QLineEdit *field : {p_predsedov, p_poslancov}) {
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setEnabled(false);
    }
    form::name(chairmenLabel, p_predsedov);
    form::name(councillorsLabel, p_poslancov);
}

} // namespace zenta
