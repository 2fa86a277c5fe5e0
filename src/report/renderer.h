#pragma once

#include "report/data.h"
#include "report/project.h"

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace zenta::report {

// Lays a project out over its data connections and paints it page by page.
// Built once per run: the constructor binds every data field of the project
// to its connection and refuses a project that names an unknown connection
// or field (ReportError with the line of the project).
class Renderer {
public:
    Renderer(const Project &project, const DataSet &data);

    int pageCount() const { return int(m_sheets.size()); }

    // Paper size, orientation and no margins, so that the painter's origin
    // is the paper's top left corner (a QPrinter also needs full-page mode).
    void setUpDevice(QPagedPaintDevice &device) const;

    // Paints every page; `progress` hears the number of each page before it
    // is painted. The device must have been set up.
    using Progress = std::function<void(int page)>;
    void render(QPagedPaintDevice &device, const Progress &progress = {}) const;

private:
    struct BoundItem {
        const Item *item;
        const DataConnection *connection = nullptr;
        int field = -1;
    };
    struct BoundPage {
        const PageDesign *design;
        std::vector<BoundItem> items;
        std::vector<BoundItem> band;
        const DataConnection *regionConnection = nullptr;
    };
    // One printed sheet: a page design and the rows of its region on it.
    struct Sheet {
        int page;
        int firstRow = 0;
        int rows = 0;
    };

    BoundItem bind(const Item &item) const;
    void paintItem(QPainter &painter, const BoundItem &bound, QPointF offset, int row, int sheet) const;

    const Project &m_project;
    const DataSet &m_data;
    std::vector<BoundPage> m_pages;
    std::vector<Sheet> m_sheets;
};

// Renders a whole project into a PDF file (paper, fonts and layout as
// printed). Throws ReportError when the file cannot be written.
void writePdf(const Project &project, const DataSet &data, const QString &path, const QString &title,
              const Renderer::Progress &progress = {});

} // namespace zenta::report
