/*
 * Imports the ticked code lists into their tables when "Importovať" is clicked. The click handler
 * hides the three grids and runs one import for each ticked box, in the order regions,
 * municipalities, areas. Each import asks for a file, may raise the busy window, and leaves the
 * reading and checking to exchange::importCodelist. A rejected line is laid out cell by cell in
 * Memo1 with a message about its cell count. A successful import clears Memo1.
 */
#include "app/codelist_import_handlers.h"

#include "app/busy_scope.h"
#include "common/cp1250.h"
#include "common/guard.h"
#include "common/ui_service.h"
#include "exchange/codelist_import.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <optional>

namespace zenta {

CodelistImportHandlers::CodelistImportHandlers(UiService &ui, BusyIndicator &busy, Controls controls, Tables tables,
                                               QObject *parent)
    : QObject(parent), m_ui(ui), m_busy(busy), m_c(controls), m_t(tables) {
    connectGuarded(ui, m_c.Imp_vs_bd, this, [this] { Imp_vs_bdClick(); });
}

void CodelistImportHandlers::Imp_vs_bdClick() {
    QTableView *grids[] = {m_c.DBGrid1, m_c.DBGrid2, m_c.DBGrid3};
    for (QTableView *grid : grids)
        grid->hide();
    // Shown again however the imports end.
    ScopeExit showGrids([grids] {
        for (QTableView *grid : grids)
            grid->show();
    });
    if (m_c.CheckBox1->isChecked())
        import_ciselnikov_kraje();
    if (m_c.CheckBox2->isChecked())
        import_ciselnikov_obecsr();
    if (m_c.CheckBox3->isChecked())
        import_ciselnikov_obvody();
}

void CodelistImportHandlers::import_ciselnikov_kraje() { importOne(exchange::kraje05Import(), m_t.regions); }

void CodelistImportHandlers::import_ciselnikov_obecsr() {
    importOne(exchange::obce05Import(), m_t.municipalities);
}

void CodelistImportHandlers::import_ciselnikov_obvody() { importOne(exchange::obvody05Import(), m_t.areas); }

void CodelistImportHandlers::import_record(const exchange::CodelistLine &line) {
    m_c.Memo1->clear();
    for (const QByteArray &cell : line.cells)
        m_c.Memo1->appendPlainText(cp1250::decode(cell));
}

void CodelistImportHandlers::importOne(const exchange::CodelistImportKind &kind, store::Table &table) {
    const QString path = m_ui.openFile({kind.dialogTitle, QStringLiteral("ciselniky"), kind.offeredFile,
                                        {QStringLiteral("Exporty (*.txt)"), QStringLiteral("Všetky súbory (*.*)")}});
    // Cancelling the file dialog imports nothing and leaves Memo1 as it was.
    if (path.isEmpty())
        return;
    // The optional holds a BusyScope only for kinds that ask for one. Once made, it lives until
    // the function returns, so it covers the import and any message about a bad line.
    std::optional<BusyScope> busy;
    if (kind.showsBusy)
        busy.emplace(m_busy);
    // The whole file is read and checked before the table is touched, so a
    // bad line leaves the code list as it was.
    const exchange::CodelistImportResult result = exchange::importCodelist(table, path, kind);
    if (result.badLine) {
        import_record(*result.badLine);
        // The message is built from the number of cells found on the rejected line.
        m_ui.information(exchange::cellCountMessage(qsizetype(result.badLine->cells.size())));
        return;
    }
    m_c.Memo1->clear();
}

} // namespace zenta
