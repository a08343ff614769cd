#include "platform/report/form_layout.h"

namespace vorn::report::form {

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
