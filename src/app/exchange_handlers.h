#pragma once

#include "app/record_peers.h"
#include "exchange/results_record.h"

#include <QObject>
#include <QString>

namespace zenta {

class UiService;
class BusyIndicator;
class CandidateLookUps;
class StateBinding;
class OutputPage;

// The export of the results into the password-protected archive and the
// import of such an archive, both through the packer programs in the
// working directory. The record is read and shown through the state
// binding; the tables are read and stored by the core (results_record.h).
class ExchangeHandlers : public QObject {
    Q_OBJECT
  public:
    struct Controls {
        OutputPage *output;
    };
    using Tables = exchange::ResultsTables;
    struct Peers {
        StateBinding &state;
        CandidateLookUps &lookUps; // run after the export and the import
        // The complete check; a record with errors is not exported, and a
        // conversion error in the check ends the export.
        RecordCheck &check;
    };

    ExchangeHandlers(UiService &ui, BusyIndicator &busy, Controls controls, Tables tables, Peers peers,
                     QString workdir, QObject *parent = nullptr);

    void Button1Click(); // export
    void Button5Click(); // import
    // Reads, verifies and loads the unpacked results file `name` in the
    // working directory; does nothing when there is none.
    void import_zip(const QString &name);
    void ktoChange();

  private:
    QString path(const QString &name) const;
    void busy(const QString &text);
    void busyOff();
    // Polls for `name` in the working directory as the packers are waited
    // for: 500 ms, then up to 16 tests a second apart, counting in the busy
    // window. True when the file came.
    bool waitFor(const QString &name, const QString &countText);
    void stamp();
    void exportAfterDialog(const QString &chosen);
    void keepArchive(const QString &archive, const QString &folder, const QString &reason);
    void load(const exchange::ResultsValues &values);
    void lookUpCandidates();

    UiService &m_ui;
    BusyIndicator &m_busy;
    Controls m_c;
    Tables m_t;
    Peers m_p;
    QString m_workdir;
    bool m_busyOn = false;
};

} // namespace zenta
