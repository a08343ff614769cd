#pragma once

// A print layout of our own: boxes placed on a page in millimetres, each a fixed text, a named
// value or a frame, printed over a cursor's row and named values. The layouts are declared
// in code beside the form that prints them; report_ui.h draws, previews and writes them.

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

namespace vorn::report::form {

struct Item {
    enum class Kind { Text, Value, Frame, Line };
    Kind kind = Kind::Text;
    QRectF mm;     // on the page, in millimetres; a line runs from its top left to bottom right
    QString text;  // the text, or the value's name
    double points = 9;
    bool bold = false;
    int align = 0x0001 | 0x0080;  // Qt::AlignLeft | Qt::AlignVCenter
    bool wrap = false;
    bool frame = false;  // a value or text with its box drawn round it
};

struct Layout {
    QString name;   // what the program knows the layout by
    QString title;  // what the preview window and the document are called for the user
    QSizeF pageMm{210, 297};
    std::vector<Item> items;
};

// Places the items of a layout declared in code, in millimetres, in the order they print.
struct Builder {
    Layout layout;
    void text(double x, double y, double w, double h, const QString& text, double points = 8,
              int align = 0x0001 | 0x0080, bool bold = false);
    void value(double x, double y, double w, double h, const QString& name, double points = 9,
               int align = 0x0001 | 0x0080, bool frame = false);
    void frame(double x, double y, double w, double h);
    void line(const QRectF& from);  // from its top left to its bottom right
    void hline(double x, double y, double w) { line(QRectF(x, y, w, 0)); }
    void vline(double x, double y, double h) { line(QRectF(x, y, 0, h)); }
};

// The named values a layout reads; a name not known gives empty text.
using Values = std::function<QString(const QString& name)>;

// The texts the layout shows, in the order of its items (a frame or line gives nothing):
// what a page would print, without drawing it.
std::vector<QString> texts(const Layout& layout, const Values& values);

}  // namespace vorn::report::form
