#include "app/print_handlers.h"

#include "app/report_output.h"
#include "common/guard.h"
#include "common/stamp.h"
#include "common/ui_service.h"
#include "record/print_preparation.h"
#include "report/builtin.h"
#include "report/store_data.h"
#include "store/paths.h"
#include "store/table.h"

#include <QCheckBox>
#include <QDateTime>
#include <QPushButton>

namespace zenta {

PrintHandlers::PrintHandlers(UiService &ui, Controls controls, Tables tables, Actions actions, QString root,
                             QObject *parent)
    : QObject(parent), m_ui(ui), m_c(controls), m_t(tables), m_actions(std::move(actions)), m_root(std::move(root)) {
    connect(m_c.Button4, &QPushButton::clicked, this, [this] { runAction(m_ui, [this] { Button4Click(); }); });
    connect(m_c.Button3, &QPushButton::clicked, this, [this] { runAction(m_ui, [this] { Button3Click(); }); });
}

void PrintHandlers::aktualizuj_tlac() {
    // The print-table holder opens them at start; reopen after a failure.
    for (store::Table *t : {&m_t.printA, &m_t.printB, &m_t.printIV})
        if (!t->isOpen())
            t->open();
    record::refreshPrintTables(m_t.votesA, m_t.votesB, m_t.votesIV, m_t.printA, m_t.printB, m_t.printIV);
}

void PrintHandlers::stamp() {
    record::stampHeader(m_t.header, dateTimeStamp(QDateTime::currentDateTime()));
}

void PrintHandlers::Button4Click() {
    // Findings do not stop the print; a conversion error does.
    m_actions.completeCheck();
    {
        m_actions.pracujem_1(QStringLiteral("on"));
        ScopeExit off([this] { m_actions.pracujem_1(QStringLiteral("off")); });
        aktualizuj_tlac();
        stamp();
    }
    const QString file = m_c.cast6->isChecked() ? QStringLiteral("reporty\\zapisnica.zrp")
                                                : QStringLiteral("reporty\\zapisnicaokr.zrp");
    m_recordProject.reset();
    try {
        m_recordProject = report::readProjectFile(store::resolvePath(m_root, file), file);
    } catch (const report::ReportError &e) {
        m_ui.error(e.message());
        return;
    }
    execute(*m_recordProject, QStringLiteral("zapisnica.pdf"));
}

void PrintHandlers::Button3Click() {
    m_actions.completeCheck();
    stamp();
    try {
        execute(report::errorProtocolProject(), QStringLiteral("chybovy_protokol.pdf"));
    } catch (const report::ReportError &e) {
        m_ui.error(e.message());
    }
}

void PrintHandlers::execute(const report::Project &project, const QString &pdfName) {
    const report::StoreDataSet data(
        {m_t.state, m_t.header, m_t.printA, m_t.printB, m_t.printIV, m_t.protocol});
    try {
        executeReport(m_ui, m_c.window, project, data.data(), pdfName);
    } catch (const report::ReportError &e) {
        m_ui.error(e.message());
    }
}

} // namespace zenta
