#pragma once

namespace zenta {

// The complete check of the record as the protocol page runs it, for the
// handlers that need it before their own work (the prints, the export).
// A conversion error in the check passes on to the caller and ends its
// action too, as a click of the check's button would not.
class RecordCheck {
public:
    virtual ~RecordCheck() = default;
    // Runs the check and shows its result; true when the record is without
    // errors.
    virtual bool run() = 0;
};

// The preparation of the record header, which the reset runs.
class HeaderPreparation {
public:
    virtual ~HeaderPreparation() = default;
    virtual void priprava_zapisnice() = 0;
};

} // namespace zenta
