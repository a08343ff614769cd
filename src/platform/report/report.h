#pragma once

// A printed report: a layout (title, the report's values, column headings, the styles of its
// kinds of rows) over rows that the report's computation gave. The layout knows nothing of
// what the rows mean; it lays them out in order and a row's kind picks its style, so totals
// print as the rows give them. The document that printers and PDF render is made here without
// a widget; report_ui.h prints it.

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace vorn::report {

enum class Align { Left, Right, Center };

struct Column {
    QString heading;
    int width = 10;  // its share of the page's width, in characters
    Align align = Align::Left;
};

// A value the report states once, above its table ("Остаток на начало: 100,00").
struct Value {
    QString caption;
    QString text;
};

struct RowStyle {
    bool bold = false;
    bool italic = false;
    QString background;  // "#rrggbb"; empty: none
};

struct Row {
    QStringList cells;  // in column order, as printed
    int kind = 0;       // the style of the layout for this kind; none: plain
};

struct Layout {
    QString name;   // what the toolbar prints by (report_vedoper_sch)
    QString title;  // the heading of the first page
    std::vector<Value> values;
    std::vector<Column> columns;
    std::map<int, RowStyle> styles;
    bool landscape = true;
};

struct Report {
    Layout layout;
    std::vector<Row> rows;
};

// The report as one HTML document: the title, the values, then one table whose headings the
// printer repeats on every page.
QString html(const Report& report);

// "1 234 567,89", "-5,00", "0,00": an amount of kopecks as the reports print it.
QString money(long long units);

}  // namespace vorn::report
