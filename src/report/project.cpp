/*
 * Parses report project XML into a Project. The root is a report element whose children are pages.
 * Each page holds items and at most one region, and each region holds exactly one band of items.
 * One Reader walks the text with a QXmlStreamReader, and each read method starts on a start
 * element and returns after its end element. Unknown elements or attributes, stray text, bad
 * values and XML syntax errors are all thrown as ReportError with the file name and current line.
 * readProjectFile adds checks on existence, readability and size before parsing.
 */
#include "report/project.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>
#include <cmath>

namespace zenta::report {

// Formats every rejection with the line that the reader stands on when it is raised.
void projectError(const QString &fileName, int line, const QString &what) {
    throw ReportError(QStringLiteral("Chyba v projekte zostavy %1 na riadku %2: %3.").arg(fileName).arg(line).arg(what));
}

namespace {

// The stream's position is the shared state. Every helper reads the attributes or children of the
// element the stream currently stands on, so the order of calls matters.
class Reader {
public:
    Reader(const QByteArray &text, const QString &fileName)
        : m_xml(text), m_file(fileName), m_empty(text.trimmed().isEmpty()) {}

    Project read() {
        // Empty or whitespace-only text gets the plain "empty project" message instead of an XML
        // syntax error.
        if (m_xml.device() == nullptr && m_empty)
            fail(QStringLiteral("projekt je prázdny"));
        Project project;
        project.fileName = m_file;
        // False here means the text has no root element at all.
        if (!nextStart())
            fail(QStringLiteral("projekt je prázdny"));
        if (m_xml.name() != u"report")
            fail(QStringLiteral("projekt má začínať prvkom <report>, nie <%1>").arg(m_xml.name()));
        allow({u"title", u"paper", u"orientation"});
        project.title = attr(u"title");
        // A4 is the default, and only these four paper names are accepted.
        const QString paper = attr(u"paper", QStringLiteral("A4"));
        if (paper == u"A4")
            project.pageSize = QPageSize(QPageSize::A4);
        else if (paper == u"A5")
            project.pageSize = QPageSize(QPageSize::A5);
        else if (paper == u"A3")
            project.pageSize = QPageSize(QPageSize::A3);
        else if (paper == u"Letter")
            project.pageSize = QPageSize(QPageSize::Letter);
        else
            fail(QStringLiteral("neznámy formát papiera „%1“").arg(paper));
        const QString orientation = attr(u"orientation", QStringLiteral("portrait"));
        // Only "landscape" changes the orientation; "portrait", the default, leaves it as it is.
        if (orientation == u"landscape")
            project.orientation = QPageLayout::Landscape;
        else if (orientation != u"portrait")
            fail(QStringLiteral("neznáma orientácia „%1“").arg(orientation));

        // This stops at the end tag of report, so nothing after the root element is read.
        while (nextStart()) {
            if (m_xml.name() != u"page")
                fail(QStringLiteral("v prvku <report> môžu byť len strany <page>, nie <%1>").arg(m_xml.name()));
            project.pages.push_back(readPage());
        }
        // Catches an error that ended the page loop instead of a clean end tag.
        if (m_xml.hasError())
            syntaxError();
        // A project must have at least one page.
        if (project.pages.empty())
            fail(QStringLiteral("projekt nemá žiadnu stranu"));
        return project;
    }

private:
    // projectError always throws, which is why this and syntaxError can be marked noreturn and
    // callers need no return value after them.
    [[noreturn]] void fail(const QString &what) const {
        projectError(m_file, int(m_xml.lineNumber()), what);
    }
    [[noreturn]] void syntaxError() const {
        fail(QStringLiteral("chybná syntax XML (%1)").arg(m_xml.errorString()));
    }

    // The next start element inside the current element; false at its end.
    bool nextStart() {
        // Comments, processing instructions and whitespace are skipped. Any other text is refused,
        // and the message quotes at most 40 trimmed characters of it.
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::Characters:
                if (!m_xml.isWhitespace())
                    fail(QStringLiteral("text „%1“ mimo prvku").arg(m_xml.text().trimmed().left(40)));
                break;
            // syntaxError throws, so this case never falls through to default.
            case QXmlStreamReader::Invalid:
                syntaxError();
            default:
                break;
            }
        }
        if (m_xml.hasError())
            syntaxError();
        return false;
    }

    // Every attribute of the current element must appear in names, so an empty list allows no
    // attributes.
    void allow(std::initializer_list<QStringView> names) {
        for (const QXmlStreamAttribute &a : m_xml.attributes()) {
            bool known = false;
            for (QStringView n : names)
                known = known || a.name() == n;
            if (!known)
                fail(QStringLiteral("prvok <%1> nepozná atribút „%2“").arg(m_xml.name(), a.name()));
        }
    }

    // An absent attribute gives the fallback, while a present but empty one gives an empty text.
    QString attr(QStringView name, const QString &fallback = {}) const {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QString key = name.toString();
        return attributes.hasAttribute(key) ? attributes.value(key).toString() : fallback;
    }

    // An absent attribute without a fallback is an error. A present one must parse as a finite
    // number from -1000 to 1000 mm, so "1500" or "abc" is refused. The fallback itself is not
    // range-checked.
    double number(QStringView name, std::optional<double> fallback = std::nullopt) const {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QString key = name.toString();
        if (!attributes.hasAttribute(key)) {
            if (fallback)
                return *fallback;
            fail(QStringLiteral("prvku <%1> chýba atribút „%2“").arg(m_xml.name(), name));
        }
        const QString text = attributes.value(key).toString();
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < -1000 || value > 1000)
            fail(QStringLiteral("„%1“ v atribúte „%2“ nie je rozmer v milimetroch").arg(text, name));
        return value;
    }

    // Absent means false, and only the exact texts "true" and "false" are accepted, so "True" is
    // refused.
    bool flag(QStringView name) const {
        const QString text = attr(name, QStringLiteral("false"));
        if (text == u"true")
            return true;
        if (text != u"false")
            fail(QStringLiteral("atribút „%1“ má byť true alebo false, nie „%2“").arg(name, text));
        return false;
    }

    // Unlike attr, an empty value counts as missing.
    QString required(QStringView name) const {
        const QString value = attr(name);
        if (value.isEmpty())
            fail(QStringLiteral("prvku <%1> chýba atribút „%2“").arg(m_xml.name(), name));
        return value;
    }

    // Width and height are read and checked first; x and y may be negative down to -1000.
    QRectF box() const {
        const double w = number(u"w");
        const double h = number(u"h");
        if (w <= 0 || h <= 0)
            fail(QStringLiteral("šírka a výška musia byť kladné"));
        return QRectF(number(u"x"), number(u"y"), w, h);
    }

    void readFont(Item &item) {
        // Without a font attribute the item keeps its current family. The size defaults to 10
        // points and must lie from 1 to 200.
        item.font.family = attr(u"font", item.font.family);
        item.font.points = number(u"size", 10);
        if (item.font.points < 1 || item.font.points > 200)
            fail(QStringLiteral("veľkosť písma %1 nie je v rozsahu 1 až 200 bodov").arg(item.font.points));
        item.font.bold = flag(u"bold");
        item.font.italic = flag(u"italic");
        const QString align = attr(u"align", QStringLiteral("left"));
        if (align == u"left")
            item.align = Align::Left;
        else if (align == u"center")
            item.align = Align::Center;
        else if (align == u"right")
            item.align = Align::Right;
        else
            fail(QStringLiteral("neznáme zarovnanie „%1“").arg(align));
        item.wrap = flag(u"wrap");
    }

    QString elementText() {
        // Reads up to and including the end tag, and a child element inside makes it fail.
        const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.error() == QXmlStreamReader::UnexpectedElementError)
            fail(QStringLiteral("v prvku môže byť len text"));
        if (m_xml.hasError())
            syntaxError();
        return text;
    }

    // For elements that must be empty: it consumes the end tag, and any child element fails.
    void skipEnd() {
        if (nextStart())
            fail(QStringLiteral("prvok <%1> nemôže obsahovať ďalšie prvky").arg(m_xml.name()));
    }

    // One item; false when the element is not an item.
    bool readItem(Item &item) {
        // The line of the item's start tag is kept with the item.
        item.sourceLine = int(m_xml.lineNumber());
        const QStringView name = m_xml.name();
        static const std::initializer_list<QStringView> textAttributes = {
            u"x", u"y", u"w", u"h", u"font", u"size", u"bold", u"italic", u"align", u"wrap"};
        if (name == u"text" || name == u"pagenumber") {
            allow(textAttributes);
            item.kind = name == u"text" ? Item::Kind::Text : Item::Kind::PageNumber;
            item.box = box();
            readFont(item);
            item.text = elementText();
            // An empty page number defaults to the "%p" placeholder.
            if (item.kind == Item::Kind::PageNumber && item.text.isEmpty())
                item.text = QStringLiteral("%p");
            return true;
        }
        if (name == u"field") {
            allow({u"x", u"y", u"w", u"h", u"font", u"size", u"bold", u"italic", u"align", u"wrap", u"connection",
                   u"name", u"blank"});
            item.kind = Item::Kind::Field;
            item.box = box();
            readFont(item);
            item.connection = required(u"connection");
            item.field = required(u"name");
            // The default is "none", and only "ruled" sets ruledBlank.
            const QString blank = attr(u"blank", QStringLiteral("none"));
            if (blank == u"ruled")
                item.ruledBlank = true;
            else if (blank != u"none")
                fail(QStringLiteral("atribút „blank“ má byť ruled alebo none, nie „%1“").arg(blank));
            skipEnd();
            return true;
        }
        if (name == u"line") {
            allow({u"x1", u"y1", u"x2", u"y2", u"width"});
            item.kind = Item::Kind::Line;
            item.from = QPointF(number(u"x1"), number(u"y1"));
            item.to = QPointF(number(u"x2"), number(u"y2"));
            // The line width defaults to 0.25 mm; the same default applies to frames.
            item.lineWidth = number(u"width", 0.25);
            skipEnd();
            return true;
        }
        if (name == u"frame") {
            allow({u"x", u"y", u"w", u"h", u"width"});
            item.kind = Item::Kind::Frame;
            item.box = box();
            item.lineWidth = number(u"width", 0.25);
            skipEnd();
            return true;
        }
        // The element is left unread, so the caller can refuse it by name.
        return false;
    }

    PageDesign readPage() {
        // A page takes no attributes.
        allow({});
        PageDesign page;
        while (nextStart()) {
            if (m_xml.name() == u"region") {
                // A second region on the same page is refused.
                if (page.region)
                    fail(QStringLiteral("strana môže mať len jednu oblasť <region>"));
                page.region = readRegion();
                continue;
            }
            Item item;
            if (!readItem(item))
                fail(QStringLiteral("neznámy prvok <%1>").arg(m_xml.name()));
            page.items.push_back(std::move(item));
        }
        return page;
    }

    Region readRegion() {
        allow({u"x", u"y", u"w", u"h", u"connection"});
        Region region;
        region.sourceLine = int(m_xml.lineNumber());
        region.box = box();
        region.connection = required(u"connection");
        bool haveBand = false;
        while (nextStart()) {
            // Any element other than the first band, including a second band, gets the same
            // message.
            if (m_xml.name() != u"band" || haveBand)
                fail(QStringLiteral("oblasť <region> obsahuje práve jeden pás <band>"));
            haveBand = true;
            allow({u"height"});
            region.bandHeight = number(u"height");
            // The band height must fit inside the region. For example, a region 50 mm high refuses
            // a band of 60 mm, and any band below 1 mm is refused.
            if (region.bandHeight < 1 || region.bandHeight > region.box.height())
                fail(QStringLiteral("výška pásu musí byť aspoň 1 mm a nie väčšia ako výška oblasti"));
            while (nextStart()) {
                Item item;
                if (!readItem(item))
                    fail(QStringLiteral("neznámy prvok <%1> v páse").arg(m_xml.name()));
                // Page numbers may appear only directly on a page, not in a repeated band.
                if (item.kind == Item::Kind::PageNumber)
                    fail(QStringLiteral("číslo strany nemôže byť v páse"));
                region.band.push_back(std::move(item));
            }
        }
        // A region with no children is refused as well.
        if (!haveBand)
            fail(QStringLiteral("oblasti <region> chýba pás <band>"));
        return region;
    }

    QXmlStreamReader m_xml;
    QString m_file;
    bool m_empty;
};

} // namespace

// Each call builds a fresh Reader, so no parsing state is shared between projects.
Project parseProject(const QByteArray &text, const QString &fileName) {
    return Reader(text, fileName).read();
}

// The checks run in this order: the path is a regular file, it opens, it is at most 4 MiB
// (4,194,304 bytes), and it reads without error. displayName is used in every message and becomes
// the project's fileName.
Project readProjectFile(const QString &path, const QString &displayName) {
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw ReportError(QStringLiteral("Projekt zostavy %1 neexistuje.").arg(displayName));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("Projekt zostavy %1 sa nedá prečítať: %2.").arg(displayName, file.errorString()));
    constexpr qint64 kLargest = 4 * 1024 * 1024;
    if (file.size() > kLargest)
        throw ReportError(QStringLiteral("Projekt zostavy %1 je príliš veľký na projekt zostavy.").arg(displayName));
    const QByteArray text = file.readAll();
    // A read error is reported even after part of the file was read.
    if (file.error() != QFileDevice::NoError)
        throw ReportError(
            QStringLiteral("Projekt zostavy %1 sa nedá prečítať: %2.").arg(displayName, file.errorString()));
    return parseProject(text, displayName);
}

} // namespace zenta::report
