#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// Rules of the record header (table_zapisnica): the clearing with its
// stamp, the Enter chain of the header edits and the entry masks of the
// date and the two times. No widgets here; the page applies the results.
namespace zenta::record {

// Field positions of the header row.
namespace zapisnica {
enum : int {
    DAT_KON = 0, CAS_ZACIAT = 1, CAS_UKONCE = 2, C_POC_CLEN = 3, PRIT_CLENY = 4, DALEJ_BOLI = 5,
    PRED_VOL_K = 6, CLEN01 = 7, CLEN12 = 18, ZAPISOVATE = 19, ZAP_ODMIET = 20, DOVOD_ODM = 21,
    DAT_HOD_PO = 22, OKOLNOSTI = 23, POC_STRAN = 24,
};
inline constexpr int kFieldCount = 25;
} // namespace zapisnica

using FieldWrite = std::pair<int, QString>;

// The writes of `priprava_zapisnice`, in the order they are made: every
// field but DAT_KON, which keeps the date of the election, emptied, and the
// stamp in DAT_HOD_PO. Fixed in length so that the whole list goes into the
// row in one edit and one post.
inline constexpr std::size_t kClearingWrites = zapisnica::kFieldCount - 1;
std::array<FieldWrite, kClearingWrites> headerClearing(const QString &stamp);

// The fields in the order of the Enter chain; Enter moves from each to the
// one after it, and the last (DAT_KON) ends the chain. DAT_HOD_PO is never
// typed into and is not part of it.
const std::vector<int> &enterChain();
std::optional<int> nextInEnterChain(int field);

// Entry masks are written as in the masked edits the commission knows:
// "9" an optional digit, "0" a required digit, "/" the date separator,
// ":" the time separator, "\" makes the next character a literal; a leading
// "!" puts the unfilled optional positions first, as blanks; the second part
// "1" keeps the separators in the stored text; the third part is the blank
// character shown while typing. Only digit masks are supported.
//
// The separators are fixed to the Slovak ones, "." in a date and ":" in a
// time, whatever the locale of the machine: the stored texts are printed on
// the record and must read the same everywhere, "19.11.2005", " 7:05".
inline constexpr QChar kDateSeparator = u'.';
inline constexpr QChar kTimeSeparator = u':';

// The mask of a header field; none for a field without one.
std::optional<QString> entryMask(int field);

// The same mask for QLineEdit::setInputMask, whose digit characters have the
// opposite meanings ("9" required, "0" optional) and which knows no "!".
QString qtInputMask(const QString &mask);

enum class EntryState {
    Empty,       // nothing typed at all: allowed, stored as an empty text
    Complete,    // every required position filled
    Incomplete,  // a required position left empty: refused
};

struct MaskedEntry {
    EntryState state;
    QString stored;  // the text for the table; empty unless Complete
};

// Reads what a masked edit shows (QLineEdit::displayText(), blank positions
// shown as the mask's blank character). The digits typed into each group
// between two separators move to its end, so "7_:05" is the time " 7:05";
// only then are the required positions checked. A group with no digit at all
// is incomplete as well: a date has a day and a month of one or two digits.
MaskedEntry readMaskedEntry(const QString &mask, const QString &display);

// The text to give the masked edit for a stored text: the blanks of the
// stored form become the mask's blank character so that every digit keeps
// its position. A text that does not fit the mask is passed on as it is.
QString maskedEditText(const QString &mask, const QString &stored);

// The message that refuses an incomplete entry under the mask.
QString incompleteEntryMessage(const QString &mask);

} // namespace zenta::record
