/*
 * Builds the part II page: five labelled count fields, the control number field with its compute
 * button, the button to part III.A, a database reset button and a hidden state grid. The count
 * rows come from the kCounts table, and the Tab chain runs down the counts, through compute and
 * next part, and ends at the control number.
 */
#include "app/page_part2.h"

#include "app/form_builder.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace zenta {
namespace {

// One count row: the field's object name, its caption and how many full stops follow the caption.
struct Count {
    const char *objectName;
    const char *caption;
    int fullStops;  // the leader from the caption to the field
};

// The full-stop counts differ per row; each runs the caption's leader toward the field column.
const Count kCounts[5] = {
    {"MaskEdit4", "Počet oprávnených osôb vo volebnom okrsku zapísaných do zoznamu voličov", 41},
    {"MaskEdit5", "Počet voličov, ktorým boli vydané obálky", 94},
    {"MaskEdit6", "Počet odovzdaných obálok", 114},
    {"MaskEdit7", "Počet platných hlasovacích lístkov odovzdaných pre voľby do zastupiteľstva", 42},
    {"MaskEdit8", "Počet platných hlasovacích lístkov odovzdaných pre voľby predsedu", 55},
};

} // namespace

Part2Page::Part2Page(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet1"));

    GroupBox4 = new QGroupBox(this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    GroupBox4->setGeometry(4, 4, 808, 262);

    // The shared column: every count field, the control field and both right-hand buttons start at
    // x 628 and are 90 wide, except the 120-wide next-part button.
    constexpr int fieldX = 628, fieldW = 90, rowH = 21;
    TAlignEdit *counts[5];
    for (int i = 0; i < 5; ++i) {
        // Rows are 27 apart: y = 18, 45, 72, 99 and 126 for the five counts.
        const int y = 18 + i * 27;
        const QString caption = QString::fromUtf8(kCounts[i].caption) + QString(kCounts[i].fullStops, QLatin1Char('.'));
        // The run of full stops is cut where the field begins.
        countLabel[i] = form::label(GroupBox4, caption, QRect(8, y + 3, fieldX - 8 - 6, 15), true);
        counts[i] = form::digitEdit(GroupBox4, QString::fromLatin1(kCounts[i].objectName), QRect(fieldX, y, fieldW, rowH),
                                    6, QStringLiteral("0"));
        form::name(countLabel[i], counts[i]);
    }
    // The loop fills a local array; the named members are copied out afterwards in kCounts order.
    MaskEdit4 = counts[0];
    MaskEdit5 = counts[1];
    MaskEdit6 = counts[2];
    MaskEdit7 = counts[3];
    MaskEdit8 = counts[4];

    // The label spans x 468 to 622 and is right-aligned, so it ends 6 pixels before the field,
    // like the count captions.
    kc2Label = form::label(GroupBox4, QStringLiteral("Kontrolné číslo 2 :"), QRect(fieldX - 160, 163, 154, 15), true);
    kc2Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit10 = form::checkField(GroupBox4, QStringLiteral("Edit10"), QRect(fieldX, 160, fieldW, rowH));
    form::name(kc2Label, Edit10);
    Button8 = form::button(GroupBox4, QStringLiteral("Button8"), QStringLiteral("Vypočítať"),
                           QRect(fieldX, 188, fieldW, 25));
    Button9 = form::button(GroupBox4, QStringLiteral("Button9"), QStringLiteral("Časť III.A >>"),
                           QRect(fieldX, 224, 120, 27));

    // A reset of everything typed is not a step of the entry flow, so Tab
    // passes it by; it is reached with the mouse.
    erase_tables = form::button(GroupBox4, QStringLiteral("erase_tables"), QStringLiteral("Nulovať\ndatabázu"),
                                QRect(8, 206, 110, 45));
    erase_tables->setFocusPolicy(Qt::ClickFocus);
    erase_tables->setFont(form::bold());
    QPalette red = erase_tables->palette();
    red.setColor(QPalette::ButtonText, Qt::red);
    erase_tables->setPalette(red);

    // The state grid is placed below the group box but hidden.
    stav_dbgrid = new QTableView(this);
    stav_dbgrid->setObjectName(QStringLiteral("stav_dbgrid"));
    stav_dbgrid->setGeometry(4, 270, 400, 40);
    stav_dbgrid->setAccessibleName(QStringLiteral("Stav"));
    stav_dbgrid->hide();

    // Edit10 comes last in the Tab chain, after Button9, and erase_tables takes focus only by
    // click.
    setTabOrder(MaskEdit4, MaskEdit5);
    setTabOrder(MaskEdit5, MaskEdit6);
    setTabOrder(MaskEdit6, MaskEdit7);
    setTabOrder(MaskEdit7, MaskEdit8);
    setTabOrder(MaskEdit8, Button8);
    setTabOrder(Button8, Button9);
    setTabOrder(Button9, Edit10);
}

} // namespace zenta
