/*
 * Builds the fixed 824 by 58 "Časť I." group box. It holds three digit fields for electoral area,
 * municipality code and polling district, the check-number-1 field, an OK button that is hidden at
 * once, and a two-line label for the municipality name. Captions run along one row above their
 * fields.
 */
#include "app/part1_panel.h"

#include "app/form_builder.h"

#include <QLabel>
#include <QPushButton>

namespace zenta {

Part1Panel::Part1Panel(QWidget *parent) : QGroupBox(QStringLiteral("Časť I."), parent) {
    setObjectName(QStringLiteral("GroupBox2"));
    resize(kWidth, kHeight);

    Label1 = form::label(this, QStringLiteral("Identifikácia okrsku: "), QRect(8, 32, 140, 16), true,
                         QStringLiteral("Label1"));

    // All captions share y 15 and all fields y 30 with height 21. The columns start 102 pixels
    // apart (160, 262, 364, 466), which leaves a 22-pixel gap after each 80-pixel digit field.
    constexpr int labelY = 15, fieldY = 30, fieldH = 21;
    Button7 = form::button(this, QStringLiteral("Button7"), QStringLiteral("OK"), QRect(150, fieldY, 34, fieldH));
    // The button is created but hidden straight away; nothing here shows it again.
    Button7->hide();

    obvodLabel = form::label(this, QStringLiteral("Volebný obvod"), QRect(160, labelY, 100, 15), true);
    MaskEdit1 = form::digitEdit(this, QStringLiteral("MaskEdit1"), QRect(160, fieldY, 80, fieldH), 3,
                                QStringLiteral("0"));
    obecLabel = form::label(this, QStringLiteral("Kód obce"), QRect(262, labelY, 100, 15), true);
    MaskEdit2 = form::digitEdit(this, QStringLiteral("MaskEdit2"), QRect(262, fieldY, 80, fieldH), 6,
                                QStringLiteral("0"));
    okrsokLabel = form::label(this, QStringLiteral("Volebný okrsok"), QRect(364, labelY, 100, 15), true);
    MaskEdit3 = form::digitEdit(this, QStringLiteral("MaskEdit3"), QRect(364, fieldY, 80, fieldH), 3,
                                QStringLiteral("0"));
    kc1Label = form::label(this, QStringLiteral("KČ 1"), QRect(466, labelY, 100, 15), true);
    Edit3 = form::checkField(this, QStringLiteral("Edit3"), QRect(466, fieldY, 100, fieldH));

    form::name(obvodLabel, MaskEdit1);
    form::name(obecLabel, MaskEdit2);
    form::name(okrsokLabel, MaskEdit3);
    form::name(kc1Label, Edit3);

    // Long municipality names take a second line within the box.
    Label6 = form::label(this, QStringLiteral("-- OBEC --"), QRect(590, 14, 209, 40), false,
                         QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    // Left and vertically centred, so a one-line name sits in the middle of the 40-pixel label
    // while a long one wraps onto two lines.
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // An explicit tab order takes keyboard entry from area to municipality to district to KČ 1,
    // whatever order the labels and the hidden button were created in.
    setTabOrder(MaskEdit1, MaskEdit2);
    setTabOrder(MaskEdit2, MaskEdit3);
    setTabOrder(MaskEdit3, Edit3);
}

} // namespace zenta
