#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace zenta {

class UiService;
class Part1Panel;
class Part2Page;
class CouncilVotesPage;
class ChairmanVotesPage;
class CandidatesPanel;
class OutputPage;
namespace store {
class Table;
}
namespace exchange {
struct ResultsValues;
}

// The export of the results into the password-protected archive and the
// import of such an archive, both through the packer programs in the
// working directory.
class ExchangeHandlers : public QObject {
    Q_OBJECT
  public:
    struct Controls {
        Part1Panel *part1;
        Part2Page *part2;
        CouncilVotesPage *pageIIIA;
        CouncilVotesPage *pageIIIB;
        ChairmanVotesPage *pageIV;
        CandidatesPanel *candidates;
        OutputPage *output;
    };
    struct Tables {
        store::Table &votesA;  // Table6
        store::Table &votesB;  // Table7
        store::Table &votesIV; // Table8
        store::Table &state;   // stav
    };
    // What the exchange needs from the rest of the window.
    struct Services {
        std::function<void(const QString &)> pracujem_1; // the busy window
        // The complete check; it ticks bezchybnost and lets a conversion
        // error pass on, which ends the export.
        std::function<void()> completeCheck;
        // pockand_pos, then pockand_predseda.
        std::function<void()> lookUpCandidates;
    };

    ExchangeHandlers(UiService &ui, Controls controls, Tables tables, Services services, QString workdir,
                     QObject *parent = nullptr);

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
    exchange::ResultsValues currentValues() const;
    void exportAfterDialog(const QString &chosen);
    void keepArchive(const QString &archive, const QString &folder, const QString &reason);
    void load(const exchange::ResultsValues &values);

    UiService &m_ui;
    Controls m_c;
    Tables m_t;
    Services m_s;
    QString m_workdir;
    bool m_busyOn = false;
};

} // namespace zenta
