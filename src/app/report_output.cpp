/*
 * Sends a built report to the destination the user picks: preview, printer or PDF file.
 * executeReport builds the renderer first and then asks the UI service for the output options.
 * Printer and preview share one printer set-up, and a small status dialog names the page being
 * produced. Rendering errors in the preview are caught inside its signal handler and rethrown as
 * ActionError once the dialog has closed.
 */
#include "app/report_output.h"

#include "common/guard.h"

#include "common/ui_service.h"
#include "report/builtin.h"
#include "report/renderer.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>
#include <memory>

namespace zenta {
namespace {

namespace settings = report::settings;

// "Report Status": the page being generated or printed.
class StatusWindow {
public:
    // The dialog is owned by the unique_ptr, so it goes away with the StatusWindow at the end of
    // the render's scope. It is only shown on the first page call.
    StatusWindow(QWidget *parent, const QString &format) : m_format(format) {
        m_dialog.reset(new QDialog(parent));
        m_dialog->setObjectName(QStringLiteral("ReportStatus"));
        m_dialog->setWindowTitle(settings::kStatusTitle);
        m_label = new QLabel(m_dialog.get());
        m_label->setObjectName(QStringLiteral("ReportStatusText"));
        m_label->setMinimumWidth(220);
        (new QVBoxLayout(m_dialog.get()))->addWidget(m_label);
    }
    void page(int page) {
        m_label->setText(report::pageStatus(m_format, page));
        if (!m_dialog->isVisible())
            m_dialog->show();
        // Non-input events are processed so that the label repaints during a long render without
        // the user being able to click into the windows.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    std::unique_ptr<QDialog> m_dialog;
    QLabel *m_label = nullptr;
    QString m_format;
};

void setUpPrinter(QPrinter &printer, const ReportOutputOptions &options) {
    // With no name given, the printer keeps Qt's default printer.
    if (!options.printer.isEmpty())
        printer.setPrinterName(options.printer);
    printer.setDocName(settings::kPrintJob);
    printer.setCreator(QStringLiteral("ZENTA 2005"));
    printer.setFullPage(true);  // the project measures from the paper's corner
    printer.setCopyCount(options.copies);
    printer.setCollateCopies(options.collate);
    // Maps the options' duplex choice one to one onto Qt's duplex modes.
    switch (options.duplex) {
    case ReportDuplex::None:
        printer.setDuplex(QPrinter::DuplexNone);
        break;
    case ReportDuplex::LongSide:
        printer.setDuplex(QPrinter::DuplexLongSide);
        break;
    case ReportDuplex::ShortSide:
        printer.setDuplex(QPrinter::DuplexShortSide);
        break;
    }
}

void toPrinter(QWidget *parent, const report::Renderer &renderer, const ReportOutputOptions &options) {
    // Qt falls back to another printer or to a PDF nobody asked for when a
    // name is unknown: a print must go where the user chose or not at all.
    if (!options.printer.isEmpty() && !QPrinterInfo::availablePrinterNames().contains(options.printer))
        throw report::ReportError(QStringLiteral("Tlačiareň %1 nie je dostupná.").arg(options.printer));
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, options);
    // Even after set-up, a printer that is invalid, has no name or does not print natively (a PDF
    // output, for instance) is refused. The message depends on whether the user named a printer.
    if (!printer.isValid() || printer.printerName().isEmpty() ||
        printer.outputFormat() != QPrinter::NativeFormat)
        throw report::ReportError(options.printer.isEmpty()
                                      ? QStringLiteral("V systéme nie je nastavená žiadna tlačiareň.")
                                      : QStringLiteral("Tlačiareň %1 nie je dostupná.").arg(options.printer));
    renderer.setUpDevice(printer);
    StatusWindow status(parent, settings::kPrintingPage);
    renderer.render(printer, [&status](int page) { status.page(page); });
}

void toPreview(QWidget *parent, const report::Renderer &renderer, const ReportOutputOptions &options) {
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, options);
    renderer.setUpDevice(printer);
    // The preview is declared after the printer it draws on, so it is destroyed first.
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("ReportPreview"));
    preview.setWindowTitle(settings::kPreviewTitle);
    preview.setWindowModality(Qt::ApplicationModal);
    QString failure;
    // Each repaint of the preview renders again. A failure keeps only the message from
    // failureMessage, and when that gives nothing, failure stays empty and nothing is thrown
    // later.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter *target) {
        // Never let an engine error cross the preview's event handling.
        try {
            renderer.setUpDevice(*target);
            StatusWindow status(&preview, settings::kGeneratingPage);
            renderer.render(*target, [&status](int page) { status.page(page); });
        } catch (const std::exception &) {
            failure = failureMessage().value_or(QString());
        }
    });
    // The zoom is set only if the dialog's inner preview widget is found; otherwise Qt's own zoom
    // applies.
    if (auto *view = preview.findChild<QPrintPreviewWidget *>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(settings::kPreviewZoom);
    }
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
    if (!failure.isEmpty())
        throw ActionError(failure);
}

void toFile(UiService &ui, QWidget *parent, const report::Project &project, const report::DataSet &data,
            const QString &pdfName) {
    const QString path = ui.saveFile({QStringLiteral("Uložiť zostavu ako PDF"), QStringLiteral("exporty"), pdfName,
                                      {QStringLiteral("Dokument PDF (*.pdf)")}});
    // A cancelled save dialog gives an empty path, and nothing is written.
    if (path.isEmpty())
        return;
    StatusWindow status(parent, settings::kGeneratingPage);
    // The PDF is written from the project and data directly, not through the renderer built in
    // executeReport.
    report::writePdf(project, data, path, project.title, [&status](int page) { status.page(page); });
}

} // namespace

void executeReport(UiService &ui, QWidget *parent, const report::Project &project, const report::DataSet &data,
                   const QString &pdfName) {
    // A project that names an unknown connection or field fails here,
    // before the user is asked anything.
    const report::Renderer renderer(project, data);
    const std::optional<ReportOutputOptions> options =
        ui.reportOutput(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
    // No options means the user cancelled the output dialog, so nothing is produced.
    if (!options)
        return;
    switch (options->destination) {
    case ReportDestination::Preview:
        toPreview(parent, renderer, *options);
        break;
    case ReportDestination::Printer:
        toPrinter(parent, renderer, *options);
        break;
    case ReportDestination::File:
        toFile(ui, parent, project, data, pdfName);
        break;
    }
}

} // namespace zenta
