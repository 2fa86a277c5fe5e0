#pragma once

#include <QObject>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace zenta {

class BusyIndicator;
class UiService;
namespace store {
class Table;
}
namespace exchange {
struct CodelistImportKind;
struct CodelistLine;
}

// The import of the three code lists on the page "Vstupné databázy".
class CodelistImportHandlers : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QPushButton *Imp_vs_bd;  // "Importovať"
        QTableView *DBGrid1;  // regions
        QTableView *DBGrid2;  // municipalities
        QTableView *DBGrid3;  // electoral areas
        QPlainTextEdit *Memo1;
        QCheckBox *CheckBox1;  // KRAJE05
        QCheckBox *CheckBox2;  // OBCE05
        QCheckBox *CheckBox3;  // OBVODY05
    };
    struct Tables {
        store::Table &regions;        // Table1
        store::Table &municipalities; // Table2
        store::Table &areas;          // Table3
    };

    // Wires "Importovať".
    CodelistImportHandlers(UiService &ui, BusyIndicator &busy, Controls controls, Tables tables,
                           QObject *parent = nullptr);

private:
    // Imports each ticked code list in turn, with the grids hidden.
    void Imp_vs_bdClick();
    void import_ciselnikov_kraje();
    void import_ciselnikov_obecsr();
    void import_ciselnikov_obvody();
    // Shows the cells of one line in Memo1, one memo line per cell.
    void import_record(const exchange::CodelistLine &line);
    void importOne(const exchange::CodelistImportKind &kind, store::Table &table);

    UiService &m_ui;
    BusyIndicator &m_busy;
    Controls m_c;
    Tables m_t;
};

} // namespace zenta
