#include "platform/report/form_layout.h"

namespace vorn::report::form {

void Builder::text(double x, double y, double w, double h, const QString& text, double points,
                   int align, bool bold) {
    layout.items.push_back({Item::Kind::Text, QRectF(x, y, w, h), text, points, bold, align, true});
}

void Builder::value(double x, double y, double w, double h, const QString& name, double points,
                    int align, bool frame) {
    layout.items.push_back(
        {Item::Kind::Value, QRectF(x, y, w, h), name, points, false, align, true, frame});
}

void Builder::frame(double x, double y, double w, double h) {
    Item i;
    i.kind = Item::Kind::Frame;
    i.mm = QRectF(x, y, w, h);
    layout.items.push_back(i);
}

void Builder::line(const QRectF& from) {
    Item i;
    i.kind = Item::Kind::Line;
    i.mm = from;
    layout.items.push_back(i);
}

std::vector<QString> texts(const Layout& layout, const Values& values) {
    std::vector<QString> out;
    for (const Item& i : layout.items) {
        switch (i.kind) {
            case Item::Kind::Text:
                out.push_back(i.text);
                break;
            case Item::Kind::Value:
                out.push_back(values ? values(i.text) : QString());
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace vorn::report::form
