/*
 * Builds the council and chairman vote pages. A council page is laid out once from a Names bundle,
 * so partA and partB give two identical layouts that differ only in object names, captions and
 * grid title. The council grid stretches with the page height on each resize. The chairman page
 * has a shorter grid, one check field with its compute button, and a group box that repeats KČ2
 * and KČ3A to KČ3H in nine rows.
 */
#include "app/page_votes.h"

#include "app/form_builder.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace zenta {

// Aggregate initialisation follows the member order of Names: page, grid, kc, kcSuffix,
// computeButton, totalField, totalCaption, nextButton, nextCaption, gridTitle. Reordering either
// side silently swaps names.
CouncilVotesPage::Names CouncilVotesPage::partA() {
    return {QStringLiteral("TabSheet3"),
            QStringLiteral("DBGrid6"),
            {QStringLiteral("Editkc3a"), QStringLiteral("Editkc3b"), QStringLiteral("Editkc3c"),
             QStringLiteral("Editkc3d")},
            {QStringLiteral("3A"), QStringLiteral("3B"), QStringLiteral("3C"), QStringLiteral("3D")},
            QStringLiteral("Button14"),
            QStringLiteral("phl_3a"),
            QStringLiteral("Počet hlasov v III.A"),
            QStringLiteral("Button10"),
            QStringLiteral("Časť III.B >>"),
            QStringLiteral("Hlasy kandidátov na poslancov 1 - 160")};
}

// Same order as partA, with the second set of check fields (3E to 3H), and its next button leads
// on to part IV.
CouncilVotesPage::Names CouncilVotesPage::partB() {
    return {QStringLiteral("TabSheet6"),
            QStringLiteral("DBGrid7"),
            {QStringLiteral("Editkc3e"), QStringLiteral("Editkc3f"), QStringLiteral("Editkc3g"),
             QStringLiteral("Editkc3h")},
            {QStringLiteral("3E"), QStringLiteral("3F"), QStringLiteral("3G"), QStringLiteral("3H")},
            QStringLiteral("Button16"),
            QStringLiteral("phl_3b"),
            QStringLiteral("Počet hlasov v III.B"),
            QStringLiteral("Button12"),
            QStringLiteral("Časť IV. >>"),
            QStringLiteral("Hlasy kandidátov na poslancov 161 - 320")};
}

CouncilVotesPage::CouncilVotesPage(const Names &names, QWidget *parent) : QWidget(parent) {
    setObjectName(names.page);

    grid = new TDBGrid1(this);
    grid->setObjectName(names.grid);
    grid->setGeometry(4, 4, 560, 362);
    grid->setAccessibleName(names.gridTitle);

    // Labels form a column at x 580 and fields one at x 696. Each label is fieldX - labelX - 4 =
    // 112 pixels wide, leaving a 4-pixel gap before its field.
    constexpr int labelX = 580, fieldX = 696, fieldW = 110, rowH = 21;
    for (int i = 0; i < 4; ++i) {
        // Rows are 28 pixels apart: y is 10, 38, 66 and 94. Each label sits 3 pixels lower so its
        // 15-pixel text lines up inside the 21-pixel field.
        const int y = 10 + i * 28;
        kcLabel[i] = form::label(this, QStringLiteral("Kontrolné číslo ") + names.kcSuffix[i],
                                 QRect(labelX, y + 3, fieldX - labelX - 4, 15));
        kc[i] = form::checkField(this, names.kc[i], QRect(fieldX, y, fieldW, rowH));
        form::name(kcLabel[i], kc[i]);
    }
    // At y 122 the button sits just below the last check field, which ends at 94 + 21 = 115.
    computeButton =
        form::button(this, names.computeButton, QStringLiteral("Vypočítať"), QRect(fieldX, 122, fieldW, 25));

    totalLabel = form::label(this, names.totalCaption, QRect(labelX, 173, fieldX - labelX - 4, 15));
    totalField = form::lineEdit(this, names.totalField, QRect(fieldX, 170, fieldW, rowH), 0, QStringLiteral("0"));
    totalField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The total is only shown, never typed: it is read-only and disabled and starts at "0".
    totalField->setReadOnly(true);
    totalField->setEnabled(false);
    form::name(totalLabel, totalField);

    nextButton = form::button(this, names.nextButton, names.nextCaption, QRect(fieldX, 214, fieldW, 27));
}

void CouncilVotesPage::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Width and top stay fixed; the height becomes the page height minus twice the top offset, so
    // the gap below matches the gap above. For example, a page 400 high gives 400 - 8 = 392, while
    // a page 100 high would give 92 and is raised to the minimum of 120.
    grid->resize(grid->width(), qMax(120, height() - 2 * grid->y()));
}

ChairmanVotesPage::ChairmanVotesPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet7"));

    grid = new TDBGrid1(this);
    grid->setObjectName(QStringLiteral("DBGrid8"));
    // Only 214 pixels high so that check number 4 and its button fit below the grid, at y 230 and
    // 258.
    grid->setGeometry(4, 4, 560, 214);
    grid->setAccessibleName(QStringLiteral("Hlasy kandidátov na predsedu"));

    kcLabel[0] = form::label(this, QStringLiteral("Kontrolné číslo 4"), QRect(4, 233, 112, 15));
    kc[0] = form::checkField(this, QStringLiteral("Edit4"), QRect(120, 230, 110, 21));
    form::name(kcLabel[0], kc[0]);
    computeButton =
        form::button(this, QStringLiteral("Button15"), QStringLiteral("Vypočítať"), QRect(120, 258, 110, 25));

    GroupBox8 = new QGroupBox(QStringLiteral("Rekapitulácia kontrolných čísiel"), this);
    GroupBox8->setObjectName(QStringLiteral("GroupBox8"));
    GroupBox8->setGeometry(576, 4, 236, 268);

    const auto row = [this](int i, const QString &suffix, const QString &objectName) {
        // Rows are 26 pixels apart inside the group box from y 22. The ninth row (i = 8) sits at
        // 22 + 208 = 230 and ends at 251, within the box's 268.
        const int y = 22 + i * 26;
        recapLabel[i] = form::label(GroupBox8, QStringLiteral("Kontrolné číslo ") + suffix, QRect(8, y + 3, 108, 15));
        TAlignEdit *field = form::checkField(GroupBox8, objectName, QRect(120, y, 106, 21));
        form::name(recapLabel[i], field);
        return field;
    };
    // Row 0 is KČ2 and rows 1 to 8 are KČ3A to KČ3H, so recap indices follow the order the header
    // describes.
    recap[0] = row(0, QStringLiteral("2"), QStringLiteral("EditRkc2"));
    // Eight letters plus the terminator; the loop reads only indices 0 to 7. Object names keep the
    // lower-case letter (EditRkc3a), captions the upper-case one (3A).
    const char letters[] = "abcdefgh";
    for (int i = 0; i < 8; ++i) {
        const QChar letter = QLatin1Char(letters[i]);
        recap[i + 1] = row(i + 1, QStringLiteral("3") + letter.toUpper(), QStringLiteral("EditRkc3") + letter);
    }
}

} // namespace zenta
