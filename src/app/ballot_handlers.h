#pragma once

#include "entry/check_mode.h"

#include <QObject>

class QTextEdit;

namespace zenta {

class UiService;
class TAlignEdit;
class Part1Panel;
class Part2Page;
namespace store {
class Table;
}

// The handlers of the ballot counts: normalising each count on leaving it
// and the Part II check with KČ2.
class BallotHandlers : public QObject {
    Q_OBJECT
public:
    BallotHandlers(UiService &ui, Part1Panel *part1, Part2Page *part2, QTextEdit *memo, store::Table &state,
                   QObject *parent = nullptr);

    void kc2_kontrola(entry::CheckMode mode);
    void Button8Click();
    // MaskEdit4Exit ... MaskEdit7Exit: the count left.
    void normalizeCountField(TAlignEdit *field);
    void MaskEdit8Exit();

private:
    UiService &m_ui;
    Part1Panel *m_part1;
    Part2Page *m_part2;
    QTextEdit *m_memo;
    store::Table &m_state;
};

} // namespace zenta
