/*
 * Lays out the code-list page: three read-only grids for regions, municipalities and electoral
 * areas, a read-only memo and an import box with three check boxes and a button. The constructor
 * places everything at a starting size, and resizeEvent recomputes the heights from the page
 * height while every width stays fixed.
 */
#include "app/page_codelists.h"

#include "app/form_builder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>

namespace zenta {
namespace {

// Each code-list grid is built the same way; NoEditTriggers means no cell can be edited from the
// grid.
QTableView *codelistGrid(QWidget *parent, const QString &objectName, const QString &title, const QRect &geometry) {
    auto *grid = new QTableView(parent);
    grid->setObjectName(objectName);
    grid->setGeometry(geometry);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAccessibleName(title);
    return grid;
}

} // namespace

// The geometries here hold only until the first resizeEvent, which replaces the heights and top
// edges.
CodelistPage::CodelistPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet4"));

    DBGrid1 = codelistGrid(this, QStringLiteral("DBGrid1"), QStringLiteral("Kraje"), QRect(4, 4, 808, 110));
    DBGrid2 = codelistGrid(this, QStringLiteral("DBGrid2"), QStringLiteral("Obce"), QRect(4, 118, 400, 250));
    DBGrid3 =
        codelistGrid(this, QStringLiteral("DBGrid3"), QStringLiteral("Volebné obvody"), QRect(408, 118, 404, 150));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(408, 272, 172, 96);
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("Importovaný riadok"));

    GroupBox6 = new QGroupBox(QStringLiteral("Import vstupných databáz"), this);
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    GroupBox6->setGeometry(584, 272, 228, 96);
    // The three check boxes start checked.
    CheckBox1 = form::checkBox(GroupBox6, QStringLiteral("CheckBox1"), QStringLiteral("KRAJE05"),
                               QRect(12, 20, 100, 17), true);
    CheckBox2 = form::checkBox(GroupBox6, QStringLiteral("CheckBox2"), QStringLiteral("OBCE05"),
                               QRect(12, 44, 100, 17), true);
    CheckBox3 = form::checkBox(GroupBox6, QStringLiteral("CheckBox3"), QStringLiteral("OBVODY05"),
                               QRect(12, 68, 100, 17), true);
    Imp_vs_bd = form::button(GroupBox6, QStringLiteral("Imp_vs_bd"), QStringLiteral("Importovať"),
                             QRect(120, 40, 96, 27));
    // The import button starts disabled; nothing in this file enables it.
    Imp_vs_bd->setEnabled(false);
}

// Worked example, page height 400: regionsHeight = (400 - 12) / 3 = 129, lowerTop = 137,
// lowerHeight = 259, DBGrid3 gets 259 - 96 - 4 = 159, and the memo and import box start at 300.
// The floor of 240 gives 76, 84, 152, 52 and 140, so DBGrid3 never gets a negative height.
void CodelistPage::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    constexpr int margin = 4, importHeight = 96;
    const int h = qMax(240, height());
    // Regions take a third at the top; below, municipalities on the left,
    // electoral areas on the right above the memo and the import box.
    const int regionsHeight = (h - 3 * margin) / 3;
    const int lowerTop = margin + regionsHeight + margin;
    const int lowerHeight = h - lowerTop - margin;
    DBGrid1->setGeometry(margin, margin, 808, regionsHeight);
    DBGrid2->setGeometry(margin, lowerTop, 400, lowerHeight);
    // DBGrid3 leaves room below it for the import row plus one margin, so it ends 4 pixels above
    // the memo.
    DBGrid3->setGeometry(408, lowerTop, 404, lowerHeight - importHeight - margin);
    const int importTop = lowerTop + lowerHeight - importHeight;
    Memo1->setGeometry(408, importTop, 172, importHeight);
    GroupBox6->setGeometry(584, importTop, 228, importHeight);
}

} // namespace zenta
