#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace zenta::exchange {

// The results file: one line of 372 data fields and the integrity number
// TKC, every field closed by "|", no line end.
inline constexpr int kDataFields = 372;
inline constexpr int kCouncilCandidates = 320;
inline constexpr int kChairmanCandidates = 32;
inline constexpr auto kExportPassword = "kvopt";

// "O" + municipality + "." + district (trimmed), and the archive "S" + ...
// (untrimmed).
QString resultsFileName(const QString &municipality, const QString &district);
QString archiveName(const QString &municipality, const QString &district);
// The results file an import waits for: the archive's name with its first
// character replaced by "O".
QString expectedResultsName(const QString &archiveFileName);

// TKC: the sum of position x byte value over the text without its "|",
// positions from 1, bytes unsigned, as a 32-bit signed integer (wrapping, so
// a hostile text cannot make it undefined).
std::int32_t tkc_sucet(QByteArrayView text);

struct TkcVerdict {
    bool verified = false;
    QByteArray found;      // the found TKC as decimal digits, leading zeros dropped
    bool foundFits = true; // false: too many digits for a 32-bit integer
    std::int32_t computed = 0;
    // "TKC najdene: ...\rTKC vypocitane: ..." when not verified.
    QString mismatchMessage() const;
};

// Whether the TKC at the end of a complete line matches the line. Pure: the
// caller shows mismatchMessage() on a false verdict.
TkcVerdict tkc_kontrola(QByteArrayView line);

// The record as it stands in the entry fields and vote tables.
struct ResultsValues {
    QString area, municipality, district, kc1;
    std::array<QString, 5> counts;
    QString kc2;
    std::array<QString, kCouncilCandidates> council; // candidate n at n-1
    std::array<QString, 8> kc3;                      // KČ3A .. KČ3H
    std::array<QString, kChairmanCandidates> chairman;
    QString kc4;
    QString validity = QStringLiteral("0"); // position 10
};

// Blanks and control characters at both ends removed.
QString trimmedField(const QString &text);

// The 372 data fields in file order (trimmed where the format says so).
QList<QByteArray> resultsFields(const ResultsValues &values);
// The whole line: the fields, each closed by "|", then the TKC and "|".
QByteArray resultsLine(const ResultsValues &values);
// The values back from 372 data fields (positions as in the file).
ResultsValues valuesFromFields(const QList<QByteArray> &fields);

// Reading a results file back.
enum class ParseOutcome {
    Parsed,      // 372 fields
    UnknownType, // empty or not beginning with a digit
    WrongCount,  // verified, but not 372 fields
    Integrity,   // TKC mismatch (fields stay empty, then the count message)
    BadField,    // a data field that the record cannot hold
};

struct ParsedResults {
    ParseOutcome outcome = ParseOutcome::UnknownType;
    TkcVerdict tkc;
    QList<QByteArray> fields; // empty unless verified
    int badPosition = 0;      // 1-based, for BadField
};

// The first line of the file content (up to its first line end).
QByteArray firstLine(QByteArrayView content);
// Checks and cuts one results line.
ParsedResults parseResultsLine(QByteArrayView line);

// Whether a data field at `position` (1-based) holds what the record can
// hold there: decimal digits (a check number may have a minus sign) of at
// most the given width; position 10 is only compared, so anything goes.
bool fieldFits(int position, QByteArrayView field);
// Width of the field that receives a position on import.
int fieldWidth(int position);

// The import's messages.
QString integrityMessage(const QString &fileName);
QString countMessage(qsizetype found);
QString badFieldMessage(int position, QByteArrayView field);

} // namespace zenta::exchange
