#pragma once

// The code reference window opened modal for a picker: what the pickers' F1, right click and
// button open.

#include "ui/controls/code_check.h"
#include "ui/grids/form_spr_grid.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::grids {

class CodeLookupWindow : public controls::CodeLookup {
public:
    CodeLookupWindow(
        shell::Session& session, QWidget* parent,
        std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); });
    std::optional<QString> choose(const controls::LookupRequest& request) override;

    // The named edit form of the window (the analytic item editor), when the program has one.
    std::function<std::optional<SprEditResult>(const SprEditRequest&)> namedEditDialog;

private:
    shell::Session& session_;
    QWidget* parent_;
    std::function<int(QDialog&)> execDialog_;
};

}  // namespace vorn::grids
