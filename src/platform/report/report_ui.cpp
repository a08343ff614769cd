#include "platform/report/report_ui.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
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
