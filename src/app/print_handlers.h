#pragma once

#include "app/record_peers.h"
#include "record/print_tables.h"
#include "report/project.h"

#include <QObject>

class QCheckBox;
class QPushButton;
class QWidget;

namespace zenta {

class UiService;
class BusyIndicator;
namespace store {
class Table;
}

// The two print buttons of the page "Tlačené výstupy / EXPORT súborov":
// the record of the count and the error protocol, each after a complete
// check and with the header stamped.
class PrintHandlers : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QPushButton *Button4;  // "Zápisnica"
        QPushButton *Button3;  // "Chybový protokol"
        QCheckBox *cast6;      // "Tlačiť časť VI."
        QWidget *window;       // owner of the dialogs and the preview
    };
    struct Tables {
        record::PrintRefreshTables votes;  // the vote tables and their print tables
        store::Table &state;               // stav
        store::Table &header;              // table_zapisnica
        store::Table &protocol;            // tableChybProtokol
    };
    struct Peers {
        // The complete check of the protocol page; its findings do not stop
        // a print, a conversion error in it does.
        RecordCheck &check;
    };

    PrintHandlers(UiService &ui, BusyIndicator &busy, Controls controls, Tables tables, Peers peers, QString root,
                  QObject *parent = nullptr);

private:
    void Button4Click();
    void Button3Click();
    void aktualizuj_tlac();
    void stamp();
    void execute(const report::Project &project, const QString &pdfName);

    UiService &m_ui;
    BusyIndicator &m_busy;
    Controls m_c;
    Tables m_t;
    Peers m_p;
    QString m_root;
};

} // namespace zenta
