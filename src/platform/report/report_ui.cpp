#include "platform/report/report_ui.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>

namespace vorn::report {

namespace {

QPageLayout pageOf(const Report& report) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       report.layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

void render(const Report& report, QPagedPaintDevice& device) {
    QTextDocument document;
    // Laid out on the page's printable area at the resolution its fonts are measured in,
    // without margins of its own: the table takes the page's width and the text its size in
    // points; the printer scales the page to the device.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    document.setDocumentMargin(0);
    document.setPageSize(device.pageLayout().paintRectPoints().size() * (dpi / 72.0));
    document.setHtml(html(report));
    document.print(&device);
}

}  // namespace

bool writePdf(const Report& report, const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) {
            *error = file.errorString();
        }
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(report.layout.title);
        writer.setPageLayout(pageOf(report));
        writer.setResolution(150);
        render(report, writer);
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        if (error) {
            *error = file.errorString();
        }
        return false;
    }
    return true;
}

void preview(const Report& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageOf(report));
    printer.setDocName(report.layout.title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(report.layout.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&report](QPrinter* p) { render(report, *p); });
    dialog.exec();
}

}  // namespace vorn::report
