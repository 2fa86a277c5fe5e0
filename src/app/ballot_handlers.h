#pragma once

#include <QObject>

namespace zenta {

class UiService;
class TAlignEdit;
class Part2Page;
class StateBinding;

// The handlers of the ballot counts: normalising each count on leaving it
// and the Part II check with KČ2.
class BallotHandlers : public QObject {
    Q_OBJECT
public:
    struct Controls {
        Part2Page *part2;
    };

    BallotHandlers(UiService &ui, Controls controls, StateBinding &state, QObject *parent = nullptr);

    // The Part II check as the user runs it: the findings in one box, KČ2
    // computed and Part I and Part II stored. (The complete check runs the
    // same rules on values, without the window.)
    void kc2_kontrola();
    void Button8Click();
    // MaskEdit4Exit ... MaskEdit7Exit: the count left.
    void normalizeCountField(TAlignEdit *field);
    void MaskEdit8Exit();

private:
    UiService &m_ui;
    Controls m_c;
    StateBinding &m_state;
};

} // namespace zenta
