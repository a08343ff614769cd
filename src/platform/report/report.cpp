#include "platform/report/report.h"

namespace vorn::report {

namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

const char* alignment(Align a) {
    switch (a) {
        case Align::Right:
            return "right";
        case Align::Center:
            return "center";
        case Align::Left:
            break;
    }
    return "left";
}

}  // namespace

QString html(const Report& report) {
    const Layout& l = report.layout;
    int total = 0;
    for (const Column& c : l.columns) {
        total += c.width > 0 ? c.width : 1;
    }
    QString out;
    out += QStringLiteral(
        "<html><head><meta charset=\"utf-8\"></head>"
        "<body style=\"font-family: 'DejaVu Sans'; font-size: 7pt;\">");
    out += QStringLiteral("<p align=\"center\" style=\"font-size: 10pt;\"><b>") + escaped(l.title) +
           QStringLiteral("</b></p>");
    for (const Value& v : l.values) {
        out += QStringLiteral("<p>") + escaped(v.caption) + QStringLiteral(" <b>") +
               escaped(v.text) + QStringLiteral("</b></p>");
    }
    out += QStringLiteral(
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
        "style=\"border-collapse: collapse;\"><thead><tr>");
    int given = 0;
    for (std::size_t i = 0; i < l.columns.size(); ++i) {
        const Column& c = l.columns[i];
        // The last column takes what the rounding left, so that the shares fill the page.
        const int share = i + 1 == l.columns.size()
                              ? 100 - given
                              : (c.width > 0 ? c.width : 1) * 100 / (total > 0 ? total : 1);
        given += share;
        out += QStringLiteral("<th width=\"%1%\" bgcolor=\"#e0e0e0\">").arg(share) +
               escaped(c.heading) + QStringLiteral("</th>");
    }
    out += QStringLiteral("</tr></thead><tbody>");
    for (const Row& r : report.rows) {
        const auto style = l.styles.find(r.kind);
        const RowStyle s = style == l.styles.end() ? RowStyle{} : style->second;
        out += s.background.isEmpty()
                   ? QStringLiteral("<tr>")
                   : QStringLiteral("<tr bgcolor=\"%1\">").arg(escaped(s.background));
        for (std::size_t i = 0; i < l.columns.size(); ++i) {
            const QString cell =
                i < std::size_t(r.cells.size()) ? r.cells[qsizetype(i)] : QString();
            QString text = escaped(cell);
            if (s.bold) {
                text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
            }
            if (s.italic) {
                text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
            }
            out += QStringLiteral("<td align=\"%1\">")
                       .arg(QLatin1String(alignment(l.columns[i].align))) +
                   text + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</tbody></table></body></html>");
    return out;
}

QString money(long long units) {
    const bool negative = units < 0;
    unsigned long long a = negative ? 0ull - (unsigned long long)units : (unsigned long long)units;
    QString whole = QString::number(a / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) {
        whole.insert(i, QLatin1Char(' '));
    }
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',') +
           QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
}

}  // namespace vorn::report
