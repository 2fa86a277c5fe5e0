// libFuzzer target: the report project reader and the binding of a project
// to the data connections, on arbitrary bytes. A broken project must end in
// ReportError; an accepted one must lay out to at least one page.

#include "report/project.h"
#include "report/renderer.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace zenta::report;

// Connection with fixed field names and row count whose every value is "row/field", for example
// "2/1" for row 2, field 1, so any layout can be rendered without tables.
class Connection final : public DataConnection {
public:
    Connection(QStringList fields, int rows) : m_fields(std::move(fields)), m_rows(rows) {}
    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return m_rows; }
    QString value(int row, int field) const override { return QStringLiteral("%1/%2").arg(row).arg(field); }

private:
    QStringList m_fields;
    int m_rows;
};

// Built on the first call and reused for every input; only the connection names 1, 2, 3 and 6 are
// bound.
const DataSet &data() {
    static const Connection stav({QStringLiteral("VOL_OBV"), QStringLiteral("OBEC"), QStringLiteral("VOL_OKRSOK")}, 1);
    static const Connection header({QStringLiteral("DAT_HOD_PO")}, 1);
    static const Connection votes({QStringLiteral("CISLO_K1"), QStringLiteral("POCET_HL1")}, 40);
    static const Connection protocol({QStringLiteral("CIS_CHYBY"), QStringLiteral("CHYB_OZNAM")}, 30);
    static const DataSet set = [] {
        DataSet s;
        s.add(QStringLiteral("RepDataConnection1"), stav);
        s.add(QStringLiteral("RepDataConnection2"), header);
        s.add(QStringLiteral("RepDataConnection3"), votes);
        s.add(QStringLiteral("RepDataConnection6"), protocol);
        return s;
    }();
    return set;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    const QByteArray text(reinterpret_cast<const char *>(bytes), qsizetype(size));
    try {
        const Project project = parseProject(text, QStringLiteral("fuzz.zrp"));
        // A project accepted with no pages counts as a failure.
        if (project.pages.empty())
            std::abort();
        const Renderer renderer(project, data());
        // Every page of the project has to lay out to at least one rendered page.
        if (renderer.pageCount() < int(project.pages.size()))
            std::abort();
    } catch (const ReportError &e) {
        // Every ReportError has to name the project and a line; any other exception escapes, and
        // libFuzzer reports it as a crash.
        if (!e.message().startsWith(QStringLiteral("Chyba v projekte zostavy fuzz.zrp na riadku ")))
            std::abort();
    }
    return 0;
}
