#pragma once

#include "app/identification_handlers.h"
#include "app/record_peers.h"

#include <QObject>

class QCheckBox;
class QPushButton;
class QTableView;
class QTextEdit;
class QWidget;

namespace zenta {

class UiService;
class BusyIndicator;
class StateBinding;
class CandidateLookUps;
namespace store {
class Table;
}
namespace record {
struct CompleteCheck;
struct RecordValues;
}

// The complete check with its error protocol, and the database reset.
class RecordHandlers : public QObject, public RecordCheck {
    Q_OBJECT
public:
    struct Controls {
        QPushButton *checkButton;   // KontrolaZapisnice
        QPushButton *eraseButton;   // erase_tables
        QTextEdit *memo;            // RichEdit1
        QCheckBox *verdict;         // bezchybnost, which only shows the verdict
        IdentificationEdits identification;
        QTableView *municipalityGrid;  // DBGrid2
        QTableView *gridIIIA;
        QTableView *gridIIIB;
        QTableView *gridIV;
    };
    struct Tables {
        store::Table &regions;
        store::Table &municipalities;
        store::Table &areas;
        store::Table &votesA;
        store::Table &votesB;
        store::Table &votesIV;
        store::Table &protocol;  // tableChybProtokol
    };
    struct Peers {
        StateBinding &state;
        CandidateLookUps &lookUps;
        HeaderPreparation &header;
    };

    RecordHandlers(UiService &ui, BusyIndicator &busy, Controls controls, Tables tables, Peers peers,
                   QObject *parent = nullptr);

    // Runs every check in protocol mode, decides whether the record is
    // without errors and rebuilds the error-protocol table; true when it is
    // without errors. A conversion error ends it and passes on to the caller.
    bool run() override;
    void KontrolaZapisniceClick();
    void erase_tablesClick();

private:
    record::RecordValues gather();
    void show(const record::CompleteCheck &result);
    void resetValues();

    UiService &m_ui;
    BusyIndicator &m_busy;
    Controls m_c;
    Tables m_t;
    Peers m_p;
};

} // namespace zenta
