/*
 * Implements the rules of the record header: the fixed list of writes that clears it, the Enter
 * order of its edits and its digit entry masks. Each mask function parses the mask text into a
 * ParsedMask of positions on every call and holds no state between calls. readMaskedEntry turns
 * what a masked edit shows into the stored text, maskedEditText turns a stored text back into edit
 * text, and qtInputMask translates the mask for QLineEdit.
 */
#include "record/record_header.h"

#include <QStringList>
#include <algorithm>

namespace zenta::record {

using namespace zapisnica;

// The braces must hold exactly kClearingWrites entries, here 24. CLEN01 + 0 to + 10 and CLEN12
// cover the twelve member fields, and DAT_KON is the one field that gets no write.
std::array<FieldWrite, kClearingWrites> headerClearing(const QString &stamp) {
    const QString none;
    return {{
        {C_POC_CLEN, none}, {PRIT_CLENY, none}, {DALEJ_BOLI, none}, {PRED_VOL_K, none},
        {ZAPISOVATE, none}, {ZAP_ODMIET, none}, {DOVOD_ODM, none},
        {DAT_HOD_PO, stamp},
        {CAS_ZACIAT, none}, {CAS_UKONCE, none},
        {CLEN01 + 0, none}, {CLEN01 + 1, none}, {CLEN01 + 2, none}, {CLEN01 + 3, none},
        {CLEN01 + 4, none}, {CLEN01 + 5, none}, {CLEN01 + 6, none}, {CLEN01 + 7, none},
        {CLEN01 + 8, none}, {CLEN01 + 9, none}, {CLEN01 + 10, none}, {CLEN12, none},
        {OKOLNOSTI, none}, {POC_STRAN, none},
    }};
}

const std::vector<int> &enterChain() {
    // The list is built on the first call only. It holds 9 header fields, the 12 members CLEN01 to
    // CLEN12 and 3 closing fields, 24 in all.
    static const std::vector<int> chain = [] {
        std::vector<int> c{C_POC_CLEN, PRIT_CLENY, DALEJ_BOLI, POC_STRAN, PRED_VOL_K,
                           ZAPISOVATE, ZAP_ODMIET, DOVOD_ODM, OKOLNOSTI};
        for (int member = CLEN01; member <= CLEN12; ++member)
            c.push_back(member);
        // After the members the chain goes to the times, not to the date.
        c.insert(c.end(), {CAS_ZACIAT, CAS_UKONCE, DAT_KON});
        return c;
    }();
    return chain;
}

std::optional<int> nextInEnterChain(int field) {
    const std::vector<int> &chain = enterChain();
    const auto it = std::find(chain.begin(), chain.end(), field);
    // Returns nothing both for a field outside the chain (DAT_HOD_PO) and for the last one. For
    // example, CLEN12 gives CAS_ZACIAT, and DAT_KON gives nothing.
    if (it == chain.end() || it + 1 == chain.end())
        return std::nullopt;
    return *(it + 1);
}

// Only the date and the two time fields have masks.
std::optional<QString> entryMask(int field) {
    switch (field) {
    case DAT_KON:
        return QStringLiteral("!99/99/0000;1;_");
    case CAS_ZACIAT:
    case CAS_UKONCE:
        return QStringLiteral("!90:00;1;_");
    default:
        return std::nullopt;
    }
}

namespace {

// The literal character is only used when the kind is Literal.
struct Position {
    enum Kind { Optional, Required, Literal } kind;
    QChar literal;
};

// These defaults apply when the mask has no second or third part: literals are kept, and '_' is
// the blank.
struct ParsedMask {
    std::vector<Position> positions;
    bool optionalFirst = false;
    bool keepLiterals = true;
    QChar blank = u'_';
    bool isDate = false;

    // Counts the digit positions only; "!90:00" gives 4.
    int inputCount() const {
        return int(std::count_if(positions.begin(), positions.end(),
                                 [](const Position &p) { return p.kind != Position::Literal; }));
    }
};

// A second part of exactly "0" drops the literals, and any other value keeps them. The blank is
// the first character of the third part. '!' adds no position. '/' and ':' become the fixed
// separators, so "99/99/0000" gives '.' literals. A trailing lone backslash stays as a literal
// backslash.
ParsedMask parse(const QString &mask) {
    ParsedMask m;
    const QStringList parts = mask.split(u';');
    const QString body = parts.value(0);
    if (parts.size() > 1)
        m.keepLiterals = parts[1] != u"0";
    if (parts.size() > 2 && !parts[2].isEmpty())
        m.blank = parts[2][0];
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == u'!') {
            m.optionalFirst = true;
        } else if (c == u'9') {
            m.positions.push_back({Position::Optional, {}});
        } else if (c == u'0') {
            m.positions.push_back({Position::Required, {}});
        } else if (c == u'/') {
            m.isDate = true;
            m.positions.push_back({Position::Literal, kDateSeparator});
        } else if (c == u':') {
            m.positions.push_back({Position::Literal, kTimeSeparator});
        } else if (c == u'\\' && i + 1 < body.size()) {
            m.positions.push_back({Position::Literal, body[++i]});
        } else {
            m.positions.push_back({Position::Literal, c});
        }
    }
    return m;
}

// These are the characters that Qt's input mask treats as syntax, so a literal among them must be
// escaped.
bool isQtMaskCharacter(QChar c) {
    return QStringLiteral("AaNnXx90DdHhBb#><!{}[]\\;").contains(c);
}

} // namespace

// For example, "!90:00;1;_" becomes "09:99;_" and "!99/99/0000;1;_" becomes "00.00.9999;_". The
// '!' and the keep-literals part have no Qt counterpart and are dropped.
QString qtInputMask(const QString &mask) {
    const ParsedMask m = parse(mask);
    QString out;
    for (const Position &p : m.positions) {
        switch (p.kind) {
        case Position::Optional:
            out += u'0';
            break;
        case Position::Required:
            out += u'9';
            break;
        case Position::Literal:
            if (isQtMaskCharacter(p.literal))
                out += u'\\';
            out += p.literal;
            break;
        }
    }
    return out + u';' + m.blank;
}

MaskedEntry readMaskedEntry(const QString &mask, const QString &display) {
    const ParsedMask m = parse(mask);
    // A position counts as untyped when it lies past the end of the display, or when it shows the
    // mask's blank or a space.
    const auto typed = [&](std::size_t i) {
        if (qsizetype(i) >= display.size())
            return QChar();
        const QChar c = display[qsizetype(i)];
        return (c == m.blank || c == u' ') ? QChar() : c;
    };

    // Each group of input positions between two literals, its typed
    // characters packed to the end ("!") or to the start.
    std::vector<QChar> filled(m.positions.size());
    bool anyTyped = false;
    bool groupLeftEmpty = false;
    for (std::size_t start = 0; start < m.positions.size();) {
        if (m.positions[start].kind == Position::Literal) {
            ++start;
            continue;
        }
        std::size_t end = start;
        QString chars;
        for (; end < m.positions.size() && m.positions[end].kind != Position::Literal; ++end)
            if (!typed(end).isNull())
                chars += typed(end);
        anyTyped = anyTyped || !chars.isEmpty();
        groupLeftEmpty = groupLeftEmpty || chars.isEmpty();
        // Time example "7_:05": the first group finds "7" in two positions, so with '!' it starts
        // at 2 - 1 = 1, which puts '7' in position 1 and leaves position 0 empty.
        const std::size_t first = m.optionalFirst ? end - std::size_t(chars.size()) : start;
        for (qsizetype k = 0; k < chars.size(); ++k)
            filled[first + std::size_t(k)] = chars[k];
        start = end;
    }
    if (!anyTyped)
        return {EntryState::Empty, QString()};
    // A day or a month has one digit at least, even where both are optional.
    if (groupLeftEmpty)
        return {EntryState::Incomplete, QString()};

    QString stored;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const Position &p = m.positions[i];
        // A kept literal goes into the stored text, so the time example gives " 7:05".
        if (p.kind == Position::Literal) {
            if (m.keepLiterals)
                stored += p.literal;
        } else if (filled[i].isNull()) {
            // Only a required position makes the entry incomplete; an empty optional one is stored
            // as a space.
            if (p.kind == Position::Required)
                return {EntryState::Incomplete, QString()};
            stored += u' ';
        } else {
            stored += filled[i];
        }
    }
    return {EntryState::Complete, stored};
}

QString maskedEditText(const QString &mask, const QString &stored) {
    const ParsedMask m = parse(mask);
    // With literals kept, the stored length must equal every position (5 for the time mask);
    // without them, it must equal the digit count only.
    const qsizetype expected = m.keepLiterals ? qsizetype(m.positions.size()) : m.inputCount();
    if (stored.isEmpty() || stored.size() != expected)
        return stored;
    QString out;
    qsizetype s = 0;
    for (const Position &p : m.positions) {
        if (p.kind == Position::Literal) {
            // A separator that differs from the mask's literal means the text does not fit, so it
            // is returned unchanged.
            if (m.keepLiterals && stored[s++] != p.literal)
                return stored;
            out += p.literal;
            continue;
        }
        const QChar c = stored[s++];
        // Stored " 7:05" becomes "_7:05", so the '7' stays in the second position.
        out += c == u' ' ? m.blank : c;
    }
    return out;
}

QString incompleteEntryMessage(const QString &mask) {
    // isDate is set only by a '/' in the mask, so every other mask gets the time message.
    if (parse(mask).isDate)
        return QStringLiteral("Neúplný údaj: vyplňte celý dátum v tvare dd.mm.rrrr, napríklad 19.11.2005.");
    return QStringLiteral("Neúplný údaj: vyplňte celý čas v tvare hh:mm, napríklad 7:05 alebo 14:05.");
}

} // namespace zenta::record
