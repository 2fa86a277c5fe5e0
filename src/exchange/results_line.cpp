/*
 * Builds and reads back the one-line results format: 372 "|"-closed data fields followed by the
 * TKC integrity number. resultsLine encodes the values through resultsFields into cp1250 and
 * appends the TKC from tkc_sucet. On import, parseResultsLine checks the line with tkc_kontrola,
 * cuts off the TKC, splits the fields, and checks their count and each field with fieldFits;
 * valuesFromFields then turns the fields back into values. The positions used by resultsFields,
 * valuesFromFields and isCheckNumber must agree.
 */
#include "exchange/results_line.h"

#include "common/cp1250.h"

#include <algorithm>
#include <limits>

namespace zenta::exchange {

QString resultsFileName(const QString &municipality, const QString &district) {
    return QStringLiteral("O") + municipality + u'.' + trimmedField(district);
}

QString archiveName(const QString &municipality, const QString &district) {
    return QStringLiteral("S") + municipality + u'.' + district;
}

// For example "S12.3" becomes "O12.3"; an empty name gives "O".
QString expectedResultsName(const QString &archiveFileName) {
    return QStringLiteral("O") + archiveFileName.mid(1);
}

std::int32_t tkc_sucet(QByteArrayView text) {
    // Unsigned arithmetic wraps where a signed sum would be undefined; a
    // real line never comes near the limit.
    std::uint32_t sum = 0;
    std::uint32_t position = 0;
    for (const char c : text) {
        if (c == '|')
            continue;
        ++position;
        // Bars add nothing and take no position: "12|3" gives 1·49 + 2·50 + 3·51 = 302.
        sum += position * static_cast<unsigned char>(c);
    }
    return static_cast<std::int32_t>(sum);
}

QString TkcVerdict::mismatchMessage() const {
    return QStringLiteral("TKC najdene: ") + QString::fromLatin1(found) +
           QStringLiteral("\rTKC vypocitane: ") + QString::number(computed);
}

TkcVerdict tkc_kontrola(QByteArrayView line) {
    static const QByteArray shortLine("0000");
    // A line of fewer than 3 bytes is checked as "0000". Its digits "000" give found "0" and its
    // empty prefix gives computed 0, so the verdict is verified.
    if (line.size() < 3)
        line = shortLine;
    // The last character closes the TKC field; walk back from the one before.
    qsizetype start = line.size() - 1; // first character of the found TKC
    while (start > 0 && line[start - 1] != '|')
        --start;
    // The found TKC runs from start up to, but not including, the final character; the prefix is
    // everything before it, its own closing "|" included. E.g. for "12|149|", start is 3, digits
    // are "149", prefix is "12|", and computed is 1·49 + 2·50 = 149, so the line is verified.
    const QByteArrayView digits = line.sliced(start, line.size() - 1 - start);
    const QByteArrayView prefix = line.first(start);

    TkcVerdict v;
    QByteArray found;
    // Each non-digit byte counts as the digit 0, so "1x9" is read as 109.
    for (const char c : digits)
        found.append(c >= '0' && c <= '9' ? c : '0');
    qsizetype zeros = 0;
    while (zeros < found.size() && found[zeros] == '0')
        ++zeros;
    found.remove(0, zeros);
    if (found.isEmpty())
        found = "0";
    v.found = found;
    v.computed = tkc_sucet(prefix);
    // A TKC beyond a 32-bit integer can only come from a damaged file: it
    // never matches.
    v.foundFits = found.size() <= 10 && found.toLongLong() <= std::numeric_limits<std::int32_t>::max();
    v.verified = v.foundFits && found.toLongLong() == v.computed;
    return v;
}

QString trimmedField(const QString &text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.sliced(begin, end - begin);
}

QList<QByteArray> resultsFields(const ResultsValues &v) {
    QList<QByteArray> out;
    out.reserve(kDataFields);
    // trimmed removes blanks and control characters before encoding; shown encodes the text as it
    // stands and is used only for KČ3 and KČ4.
    const auto trimmed = [&out](const QString &text) { out.append(cp1250::encode(trimmedField(text))); };
    const auto shown = [&out](const QString &text) { out.append(cp1250::encode(text)); };
    for (const QString *t : {&v.area, &v.municipality, &v.district, &v.kc1})
        trimmed(*t);
    for (const QString &count : v.counts)
        trimmed(count);
    out.append("0"); // the validity flag is always written as 0
    trimmed(v.kc2);
    for (const QString &votes : v.council)
        trimmed(votes);
    for (const QString &kc : v.kc3)
        shown(kc);
    for (const QString &votes : v.chairman)
        trimmed(votes);
    shown(v.kc4);
    return out;
}

QByteArray resultsLine(const ResultsValues &values) {
    QByteArray line;
    line.reserve(4096);
    for (const QByteArray &field : resultsFields(values)) {
        line.append(field);
        line.append('|');
    }
    // The TKC is summed over the whole line built so far; tkc_sucet skips its "|" characters, so
    // the sum equals what tkc_kontrola computes over the line's prefix.
    line.append(QByteArray::number(tkc_sucet(line)));
    line.append('|');
    return line;
}

ResultsValues valuesFromFields(const QList<QByteArray> &f) {
    ResultsValues v;
    // Positions are 1-based as in the file; f must hold at least 372 fields.
    const auto at = [&f](int position) { return cp1250::decode(f.at(position - 1)); };
    v.area = at(1);
    v.municipality = at(2);
    v.district = at(3);
    v.kc1 = at(4);
    // The layout is: counts at 5–9, validity at 10, KČ2 at 11, 320 council votes at 12–331, eight
    // KČ3 at 332–339, 32 chairman votes at 340–371, and KČ4 at 372.
    for (int i = 0; i < 5; ++i)
        v.counts[static_cast<size_t>(i)] = at(5 + i);
    v.validity = at(10);
    v.kc2 = at(11);
    for (int i = 0; i < kCouncilCandidates; ++i)
        v.council[static_cast<size_t>(i)] = at(12 + i);
    for (int i = 0; i < 8; ++i)
        v.kc3[static_cast<size_t>(i)] = at(332 + i);
    for (int i = 0; i < kChairmanCandidates; ++i)
        v.chairman[static_cast<size_t>(i)] = at(340 + i);
    v.kc4 = at(372);
    return v;
}

QByteArray firstLine(QByteArrayView content) {
    qsizetype end = 0;
    // Either CR or LF ends the line, so for a CR LF file the result is the text before the CR.
    while (end < content.size() && content[end] != '\n' && content[end] != '\r')
        ++end;
    return content.first(end).toByteArray();
}

namespace {

bool isCheckNumber(int position) {
    return position == 4 || position == 11 || (position >= 332 && position <= 339) || position == 372;
}

} // namespace

int fieldWidth(int position) {
    switch (position) {
    case 1:
    case 3:
        return 3;
    case 4:
    case 11:
        return 10;
    default:
        // Positions 4 and 11 are check numbers too, but they are caught above with width 10; the
        // remaining check numbers get 15 and every other field gets 6.
        return isCheckNumber(position) ? 15 : 6;
    }
}

bool fieldFits(int position, QByteArrayView field) {
    if (position == 10)
        return true;
    if (field.size() > fieldWidth(position))
        return false;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9')
            continue;
        // A minus is allowed only as the first byte of a check-number field. An empty field passes
        // because the loop never runs.
        if (c == '-' && i == 0 && isCheckNumber(position))
            continue;
        return false;
    }
    return true;
}

ParsedResults parseResultsLine(QByteArrayView line) {
    ParsedResults r;
    if (line.isEmpty() || line[0] < '0' || line[0] > '9') {
        r.outcome = ParseOutcome::UnknownType;
        return r;
    }
    r.tkc = tkc_kontrola(line);
    if (!r.tkc.verified) {
        r.outcome = ParseOutcome::Integrity;
        return r;
    }
    // Cut off the TKC field: everything after the last "|" before the final
    // character.
    qsizetype cut = line.size() - 2;
    // cut starts before the final "|" and stops on the "|" that closes the last data field. rest
    // keeps that "|", so every data field in it is closed by one.
    while (cut >= 0 && line[cut] != '|')
        --cut;
    const QByteArrayView rest = line.first(cut + 1);
    qsizetype begin = 0;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] == '|') {
            r.fields.append(rest.sliced(begin, i - begin).toByteArray());
            begin = i + 1;
        }
    }
    if (r.fields.size() != kDataFields) {
        r.outcome = ParseOutcome::WrongCount;
        return r;
    }
    for (int position = 1; position <= kDataFields; ++position) {
        if (!fieldFits(position, r.fields.at(position - 1))) {
            r.outcome = ParseOutcome::BadField;
            r.badPosition = position;
            return r;
        }
    }
    r.outcome = ParseOutcome::Parsed;
    return r;
}

QString integrityMessage(const QString &fileName) {
    return QStringLiteral("Chyba integrity, poškodený súbor:  \r") + fileName;
}

QString countMessage(qsizetype found) {
    return QStringLiteral("IMPORT bol zrušený\rPočet recordov musi byť 372.\rNajdené recordy :") +
           QString::number(found) + QStringLiteral("\rChyba pri importovaní");
}

QString badFieldMessage(int position, QByteArrayView field) {
    // At most 20 bytes of the field are shown, with an ellipsis when more were cut.
    QString shown = cp1250::decode(field.first(std::min<qsizetype>(field.size(), 20)));
    if (field.size() > 20)
        shown += QStringLiteral("…");
    return QStringLiteral("IMPORT bol zrušený\rNeplatný údaj na pozícii %1: \"%2\"\rChyba pri importovaní")
        .arg(position)
        .arg(shown);
}

} // namespace zenta::exchange
