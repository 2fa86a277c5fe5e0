#pragma once

namespace zenta {

// The candidate look-ups of the Part I handlers, which the reset and the
// check-number computations run as well.
class CandidateLookUps {
public:
    virtual ~CandidateLookUps() = default;
    virtual void pockand_pos() = 0;
    virtual void pockand_predseda() = 0;
};

} // namespace zenta
