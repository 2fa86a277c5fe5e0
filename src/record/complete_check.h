#pragma once

#include "entry/finding.h"
#include "entry/identification.h"
#include "record/error_protocol.h"
#include "record/record_values.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zenta::store {
class Table;
class TableSet;
} // namespace zenta::store

namespace zenta::record {

// A look-up that falls back to its default says so in an information box,
// in the middle of the check; this receives the text.
using NoticeFn = std::function<void(const QString &text)>;

struct CompleteCheck {
    // The record as the checks left it: KČ1, the municipality's name, KČ2,
    // KČ3A-KČ3H, KČ4, the looked-up figures and the vote totals refreshed.
    StateRow state;
    Figures figures;
    // New state of the header flag; none when the district finding ended the
    // Part I check (the flag keeps its state then).
    std::optional<bool> headerCorrect;
    // Where the Part I check puts the focus.
    entry::IdentificationFocus focus = entry::IdentificationFocus::None;
    bool selectDistrict = false;

    entry::Findings findings;  // in the order of the check
    QStringList lines;         // the memo: the findings' lines, with the no-errors line where due
    bool withoutErrors = false;
    std::vector<ProtocolRow> rows;  // the error-protocol table
};

// What the computation of a council half (III.A with `secondHalf` false,
// III.B with it true) leaves in the record: its four check numbers in the
// state row, its vote total and the total of both halves in the figures.
// Throws ConversionError when the other half's total is not a number.
void applyCouncilChecks(const entry::CouncilChecks &checks, bool secondHalf, StateRow &state, Figures &figures);
// The same for the chairman: KČ4 and the chairman's vote total.
void applyChairmanChecks(const entry::ChairmanChecks &checks, StateRow &state, Figures &figures);

// The complete check on the record's values: the Part I check, the Part II
// check, KČ3A-KČ3D, KČ3E-KČ3H, K07, KČ4, K09, in this order and each as in
// protocol mode, then the verdict and the protocol rows. Writes nothing.
// Throws ConversionError where a routine meets a text that is not a number.
CompleteCheck completeCheck(const RecordValues &record, const NoticeFn &notice);

// The complete check of the record in the tables, without a window: loads
// the record (the tables must be open), checks it, stores the refreshed
// state row and rebuilds the error-protocol table.
CompleteCheck runCompleteCheck(store::TableSet &tables, const NoticeFn &notice);

} // namespace zenta::record
