#pragma once

// The code reference window opened modal for a picker: what the pickers' F1, right click and
// button open.

#include "ui/controls/code_check.h"

#include <QDialog>

#include <functional>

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

private:
    shell::Session& session_;
    QWidget* parent_;
    std::function<int(QDialog&)> execDialog_;
};

}  // namespace vorn::grids
