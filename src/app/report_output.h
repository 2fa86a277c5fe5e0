#pragma once

#include "report/data.h"
#include "report/project.h"

class QWidget;

namespace zenta {

class UiService;

// Executes a report project over the data connections as the engine
// settings say: the output options first (preview preselected), then the
// preview "Report Preview" (maximised, modal, 75 %, may print), the printer
// (job "ZENTA Report", scale 100 %) or a PDF file chosen in a save dialog,
// with the status window "Report Status" while pages are generated or
// printed. Returns when the preview was closed or the output written.
// Engine errors are thrown as report::ReportError.
void executeReport(UiService &ui, QWidget *parent, const report::Project &project, const report::DataSet &data,
                   const QString &pdfName);

} // namespace zenta
