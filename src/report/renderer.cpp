/*
 * Turns a parsed project and its data connections into painted pages. The constructor binds every
 * field item to its connection and field index, and splits each page design into sheets, each
 * holding as many region rows as fit in the region. render then walks those sheets in order: it
 * paints each page's fixed items, then paints one band per row, all through paintItem. Positions
 * stay in millimetres until paintItem scales them by the device's logical DPI, so a device needs
 * setUpDevice's zero-margin layout first. writePdf chains these steps into a file that is synced
 * to disk before it returns.
 */
#include "report/renderer.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <unistd.h>

namespace zenta::report {
namespace {

// Align::Left, and any value outside the enum, falls out of the switch to left alignment.
Qt::Alignment horizontal(Align align) {
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Millimetres to device pixels.
struct Scale {
    double x;
    double y;
    QPointF point(QPointF mm) const { return {mm.x() * x, mm.y() * y}; }
    QRectF rect(QRectF mm) const { return {point(mm.topLeft()), QSizeF(mm.width() * x, mm.height() * y)}; }
    // Averages the two axes' factors so that a line width in millimetres comes out close in either
    // direction; with equal DPI on both axes it is just mm * x.
    double length(double mm) const { return mm * (x + y) / 2; }
};

Scale scaleOf(const QPaintDevice &device) {
    return {device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4};
}

QFont fontOf(const FontSpec &spec) {
    QFont font(spec.family);
    font.setPointSizeF(spec.points);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

// Text wrapped at word boundaries on as many whole lines as fit in the box.
void drawWrapped(QPainter &painter, const QRectF &box, const QString &text, Qt::Alignment align) {
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Lays lines out from the top, in device pixels. If a line would end more than half a pixel
    // below the box, it gets width zero and layout stops, so no line is placed past the last one
    // that fits. For example, a 30 px box with 12 px lines places lines at 0 and 12, and the
    // third, ending at 36, stops the loop.
    layout.beginLayout();
    double y = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        if (y + line.height() > box.height() + 0.5) {
            line.setLineWidth(0);
            break;
        }
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    // Only lines that lie inside the box and hold text are drawn, each offset by the box's top
    // left corner.
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (line.position().y() + line.height() <= box.height() + 0.5 && line.textLength() > 0)
            line.draw(&painter, box.topLeft());
    }
}

} // namespace

// Builds one BoundPage per page design in project order and then that page's sheets, so m_pages
// indices match project.pages and the sheets stay in page order.
Renderer::Renderer(const Project &project, const DataSet &data) : m_project(project), m_data(data) {
    for (const PageDesign &design : project.pages) {
        BoundPage page{&design, {}, {}, nullptr};
        for (const Item &item : design.items)
            page.items.push_back(bind(item));
        int rows = 0;
        int perSheet = 1;
        if (design.region) {
            const Region &region = *design.region;
            // An unknown region connection is refused here, before anything is painted, with the
            // region's source line.
            page.regionConnection = data.find(region.connection);
            if (!page.regionConnection)
                projectError(project.fileName, region.sourceLine,
                             QStringLiteral("neznáme dátové spojenie „%1“").arg(region.connection));
            for (const Item &item : region.band)
                page.band.push_back(bind(item));
            rows = page.regionConnection->rowCount();
            // Bands per sheet is the number of whole bands that fit the region's height. The
            // epsilon keeps an exact fit such as 100 / 20 = 5 from rounding down to 4, and there
            // is never fewer than one.
            perSheet = std::max(1, int(std::floor(region.box.height() / region.bandHeight + 1e-9)));
        }
        const int pageIndex = int(m_pages.size());
        m_pages.push_back(std::move(page));
        // The do-while gives every design at least one sheet, even without a region or with zero
        // rows. For example, 12 rows at 5 per sheet give sheets starting at rows 0, 5 and 10,
        // holding 5, 5 and 2 rows.
        int first = 0;
        do {
            const int onSheet = std::min(perSheet, rows - first);
            m_sheets.push_back({pageIndex, first, std::max(0, onSheet)});
            first += perSheet;
        } while (first < rows);
    }
}

// Only Field items are bound; the others keep a null connection and field -1. A missing connection
// or field name ends construction through projectError, which reports the item's source line.
Renderer::BoundItem Renderer::bind(const Item &item) const {
    BoundItem bound{&item};
    if (item.kind != Item::Kind::Field)
        return bound;
    bound.connection = m_data.find(item.connection);
    if (!bound.connection)
        projectError(m_project.fileName, item.sourceLine,
                     QStringLiteral("neznáme dátové spojenie „%1“").arg(item.connection));
    bound.field = bound.connection->fieldIndex(item.field);
    if (bound.field < 0)
        projectError(m_project.fileName, item.sourceLine,
                     QStringLiteral("dátové spojenie „%1“ nemá pole „%2“").arg(item.connection, item.field));
    return bound;
}

// Zero margins in millimetres put the painter's origin at the paper's corner, which every item
// coordinate assumes.
void Renderer::setUpDevice(QPagedPaintDevice &device) const {
    device.setPageLayout(QPageLayout(m_project.pageSize, m_project.orientation, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0)));
}

// row is the region row for band items on the region's own connection and -1 otherwise; sheet is
// the 0-based sheet index used for page numbers.
void Renderer::paintItem(QPainter &painter, const BoundItem &bound, QPointF offset, int row, int sheet) const {
    const Item &item = *bound.item;
    const Scale scale = scaleOf(*painter.device());
    const auto pen = [&](double widthMm) {
        QPen p(Qt::black);
        // Pens are at least one device pixel wide; 0.25 mm at 600 dpi is about 5.9 pixels.
        p.setWidthF(std::max(1.0, scale.length(widthMm)));
        return p;
    };
    switch (item.kind) {
    case Item::Kind::Line:
        painter.setPen(pen(item.lineWidth));
        painter.drawLine(scale.point(item.from + offset), scale.point(item.to + offset));
        return;
    case Item::Kind::Frame:
        painter.setPen(pen(item.lineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(scale.rect(item.box.translated(offset)));
        return;
    case Item::Kind::Text:
    case Item::Kind::Field:
    case Item::Kind::PageNumber:
        break;
    }

    QString text;
    if (item.kind == Item::Kind::Text) {
        text = item.text;
    } else if (item.kind == Item::Kind::PageNumber) {
        text = item.text;
        // %p becomes the 1-based sheet number and %n the total sheet count of the whole document,
        // not just of this design.
        text.replace(QLatin1String("%p"), QString::number(sheet + 1));
        text.replace(QLatin1String("%n"), QString::number(pageCount()));
    } else {
        // A field with row -1 shows its connection's first row, and a connection with no rows
        // gives empty text.
        const int r = row >= 0 ? row : 0;
        text = r < bound.connection->rowCount() ? bound.connection->value(r, bound.field) : QString();
    }
    const QRectF box = scale.rect(item.box.translated(offset));
    if (text.isEmpty()) {
        if (item.ruledBlank) {
            // Left blank to be written by hand: a dotted rule under each line.
            QPen p = pen(0.2);
            p.setStyle(Qt::DotLine);
            painter.setPen(p);
            // Rules are 6 mm apart. A wrapped box at least 12 mm tall gets a rule every 6 mm down
            // from its top, so a 20 mm box gets rules at 6, 12 and 18 mm. Any other box gets a
            // single rule along its bottom edge.
            const double step = scale.y * 6;
            if (item.wrap && box.height() >= 2 * step) {
                for (double y = box.top() + step; y <= box.bottom() + 0.5; y += step)
                    painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            } else {
                painter.drawLine(box.bottomLeft(), box.bottomRight());
            }
        }
        return;
    }
    painter.setPen(Qt::black);
    painter.setFont(fontOf(item.font));
    const Qt::Alignment align = horizontal(item.align);
    if (item.wrap)
        drawWrapped(painter, box, text, align);
    else
        painter.drawText(box, int(align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), text);
}

// A failed begin or newPage throws ReportError and ends painting at that point.
void Renderer::render(QPagedPaintDevice &device, const Progress &progress) const {
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Zostavu %1 nie je kam vytlačiť: výstup sa nedá otvoriť.")
                              .arg(m_project.fileName));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int s = 0; s < int(m_sheets.size()); ++s) {
        // The device already stands on its first page, so newPage is called only between sheets.
        if (s > 0 && !device.newPage())
            throw ReportError(QStringLiteral("Zostava %1: ďalšia strana sa nedá začať.").arg(m_project.fileName));
        // progress receives 1-based sheet numbers, from 1 to pageCount().
        if (progress)
            progress(s + 1);
        const Sheet &sheet = m_sheets[size_t(s)];
        const BoundPage &page = m_pages[size_t(sheet.page)];
        for (const BoundItem &item : page.items)
            paintItem(painter, item, {}, -1, s);
        if (!page.design->region)
            continue;
        const Region &region = *page.design->region;
        // Band i on the sheet sits i band heights below the region's top left corner and shows row
        // firstRow + i.
        for (int i = 0; i < sheet.rows; ++i) {
            const QPointF offset = region.box.topLeft() + QPointF(0, i * region.bandHeight);
            const int row = sheet.firstRow + i;
            for (const BoundItem &item : page.band) {
                // Band items on another connection get row -1, so every band shows that
                // connection's first row.
                const bool ownRow = item.connection == page.regionConnection;
                paintItem(painter, item, offset, ownRow ? row : -1, s);
            }
        }
    }
    painter.end();
}

void writePdf(const Project &project, const DataSet &data, const QString &path, const QString &title,
              const Renderer::Progress &progress) {
    // The renderer is built before the file is opened, so a project naming an unknown connection
    // or field throws without truncating an existing file at path.
    const Renderer renderer(project, data);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportError(QStringLiteral("Súbor %1 sa nedá zapísať: %2.").arg(path, file.errorString()));
    {
        // The writer lives in this inner block, so it is destroyed before the file is flushed and
        // synced below.
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("ZENTA 2005"));
        writer.setResolution(600);
        renderer.setUpDevice(writer);
        renderer.render(writer, progress);
    }
    // An archived record must survive a power cut like the tables do.
    if (!file.flush() || ::fdatasync(file.handle()) != 0 || file.error() != QFileDevice::NoError)
        throw ReportError(QStringLiteral("Súbor %1 sa nedá zapísať: %2.").arg(path, file.errorString()));
}

} // namespace zenta::report
