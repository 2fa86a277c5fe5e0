/*
 * Wires the two print buttons. Each runs the protocol page's complete check, stamps the record
 * header with the current time and passes a report project and the same six tables to
 * executeReport. The record print first reopens any closed print table and refreshes them under a
 * busy indicator, then picks one of two project files by the part VI check box. The error protocol
 * uses a built-in project without refreshing the print tables.
 */
#include "app/print_handlers.h"

#include "app/busy_scope.h"
#include "app/report_output.h"
#include "common/guard.h"
#include "common/ui_service.h"
#include "report/builtin.h"
#include "report/store_data.h"
#include "store/paths.h"
#include "store/table.h"

#include <QCheckBox>
#include <QDateTime>
#include <QPushButton>

namespace zenta {

PrintHandlers::PrintHandlers(UiService &ui, BusyIndicator &busy, Controls controls, Tables tables, Peers peers,
                             QString root, QObject *parent)
    : QObject(parent), m_ui(ui), m_busy(busy), m_c(controls), m_t(tables), m_p(peers), m_root(std::move(root)) {
    connectGuarded(m_ui, m_c.Button4, this, [this] { Button4Click(); });
    connectGuarded(m_ui, m_c.Button3, this, [this] { Button3Click(); });
}

void PrintHandlers::aktualizuj_tlac() {
    // The print tables are opened at start; reopen them after a failure.
    for (store::Table *t : {&m_t.votes.printA, &m_t.votes.printB, &m_t.votes.printIV})
        if (!t->isOpen())
            t->open();
    record::refreshPrintTables(m_t.votes);
}

void PrintHandlers::stamp() { record::stampHeader(m_t.header, QDateTime::currentDateTime()); }

void PrintHandlers::Button4Click() {
    // Findings do not stop the print; a conversion error does.
    m_p.check.run();
    {
        // The busy scope covers only the refresh and the stamp; it ends before execute asks the
        // user where the output goes.
        BusyScope busy(m_busy);
        aktualizuj_tlac();
        stamp();
    }
    // With part VI ticked the full template is read, otherwise the shorter one. The relative
    // backslash path goes both resolved and unresolved to readProjectFile.
    const QString file = m_c.cast6->isChecked() ? QStringLiteral("reporty\\zapisnica.zrp")
                                                : QStringLiteral("reporty\\zapisnicaokr.zrp");
    execute(report::readProjectFile(store::resolvePath(m_root, file), file), QStringLiteral("zapisnica.pdf"));
}

void PrintHandlers::Button3Click() {
    m_p.check.run();
    // The stamp comes after the check, so the header carries the time of this print, not of an
    // earlier check.
    stamp();
    execute(report::errorProtocolProject(), QStringLiteral("chybovy_protokol.pdf"));
}

void PrintHandlers::execute(const report::Project &project, const QString &pdfName) {
    // Both reports are given the same six tables in this order, whichever project is run.
    const report::StoreDataSet data(
        {m_t.state, m_t.header, m_t.votes.printA, m_t.votes.printB, m_t.votes.printIV, m_t.protocol});
    executeReport(m_ui, m_c.window, project, data.data(), pdfName);
}

} // namespace zenta
