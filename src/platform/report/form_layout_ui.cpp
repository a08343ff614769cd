#include "platform/report/form_layout_ui.h"

#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace vorn::report::form {

namespace {

QRectF scaled(const QRectF& mm, double k) {
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

}  // namespace

void render(QPainter& painter, const Layout& layout, const Values& values, double dotsPerMm) {
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.25 * dotsPerMm);
    painter.setPen(pen);
    for (const Item& i : layout.items) {
        const QRectF r = scaled(i.mm, dotsPerMm);
        switch (i.kind) {
            case Item::Kind::Frame:
                painter.drawRect(r);
                continue;
            case Item::Kind::Line:
                painter.drawLine(r.topLeft(), r.bottomRight());
                continue;
            default:
                break;
        }
        if (i.frame) {
            painter.drawRect(r);
        }
        const QString text =
            i.kind == Item::Kind::Value ? (values ? values(i.text) : QString()) : i.text;
        QFont font(QStringLiteral("DejaVu Sans"));
        // A point is 25.4 / 72 mm; the painter's device counts dots.
        int pixels = std::max(1, int(i.points * 25.4 / 72.0 * dotsPerMm));
        font.setPixelSize(pixels);
        font.setBold(i.bold);
        painter.setFont(font);
        const QRectF inner = r.adjusted(0.8 * dotsPerMm, 0, -0.8 * dotsPerMm, 0);
        const int flags = i.align | (i.wrap ? Qt::TextWordWrap : 0);
        // A text longer than its box is drawn smaller until it fits, so that it neither runs
        // over the lines and boxes beside it nor off the page.
        while (pixels > 1 && !text.isEmpty()) {
            const QRectF needed = painter.boundingRect(inner, flags, text);
            if (needed.height() <= r.height() && needed.width() <= inner.width()) {
                break;
            }
            pixels = std::max(1, pixels * 9 / 10);
            font.setPixelSize(pixels);
            painter.setFont(font);
        }
        painter.drawText(inner, flags, text);
    }
    painter.restore();
}

bool writePdf(const Layout& layout, const Values& values, const QString& path, QString* error) {
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(layout.pageMm, QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(300);
    pdf.setTitle(layout.title);
    QPainter painter;
    if (!painter.begin(&pdf)) {
        if (error) {
            *error = QStringLiteral("Невозможно записать файл \"%1\"").arg(path);
        }
        return false;
    }
    render(painter, layout, values, 300 / 25.4);
    painter.end();
    return QFile::exists(path);
}

void preview(const Layout& layout, const Values& values, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(layout.pageMm, QPageSize::Millimeter));
    printer.setFullPage(true);
    printer.setDocName(layout.title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(layout.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&layout, &values](QPrinter* p) {
                         QPainter painter(p);
                         const double k = p->resolution() / 25.4;
                         render(painter, layout, values, k);
                     });
    dialog.exec();
}

}  // namespace vorn::report::form
