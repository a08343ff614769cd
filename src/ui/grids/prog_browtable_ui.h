#pragma once

#include <QVariantList>

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class Session;
}

namespace vorn::grids {

// prog_browtable (table name, top offset, left offset): the window over the classification
// table, modal over `parent`; the row chosen, if any, is not used. Without offsets the window
// opens at the pointer. A table the browser does not serve opens nothing.
void prog_browtable(shell::Session& session, const QVariantList& args, QWidget* parent,
                    const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::grids
