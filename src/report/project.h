#pragma once

#include "common/errors.h"

#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

// A report project: pages of a given paper size holding texts, data fields,
// lines, frames and the page number, and at most one region per page whose
// band repeats once per row of a data connection. Measures in millimetres
// from the paper's top left corner. Read from a plain XML file (see
// docs/report-projects.md); nothing here paints.
namespace zenta::report {

// An error of the engine: an unreadable project, bad syntax, an unknown data
// connection or field. The message is the Slovak text shown to the user.
// Like any other failure of an action, it ends the action with its message.
class ReportError : public ActionError {
public:
    using ActionError::ActionError;
};

// The error of a project file: which file, which line, what is wrong.
[[noreturn]] void projectError(const QString &fileName, int line, const QString &what);

enum class Align { Left, Center, Right };

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double points = 10;
    bool bold = false;
    bool italic = false;
};

struct Item {
    enum class Kind { Text, Field, Line, Frame, PageNumber };
    Kind kind = Kind::Text;
    QRectF box;        // Text, Field, Frame, PageNumber: x, y, width, height
    QPointF from, to;  // Line
    double lineWidth = 0.25;
    QString text;        // Text: the text; PageNumber: the format, %p the page, %n the page count
    QString connection;  // Field
    QString field;       // Field
    FontSpec font;
    Align align = Align::Left;
    bool wrap = false;        // text wrapped on as many lines as fit in the box
    bool ruledBlank = false;  // Field: an empty value leaves a ruled line to write on
    int sourceLine = 0;
};

// Repeats once per row of its connection, first to last.
struct Region {
    QRectF box;
    QString connection;
    double bandHeight = 0;
    std::vector<Item> band;  // positions relative to the band's top left corner
    int sourceLine = 0;
};

struct PageDesign {
    std::vector<Item> items;
    std::optional<Region> region;
};

struct Project {
    QString title;
    QString fileName;  // as given when read, for messages
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<PageDesign> pages;
};

// Reads a project from its text. `fileName` names it in error messages.
Project parseProject(const QByteArray &text, const QString &fileName);
// Reads a project file; a missing or unreadable file is a ReportError.
Project readProjectFile(const QString &path, const QString &displayName);

} // namespace zenta::report
