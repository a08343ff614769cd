#pragma once

// The tree reference window opened modal for a tree code lookup.

#include "ui/controls/tree_lookup.h"

#include <QDialog>

#include <functional>

namespace vorn::shell {
class Session;
}

namespace vorn::grids {

class TreeLookupWindow : public controls::TreeLookup {
public:
    TreeLookupWindow(
        shell::Session& session, QWidget* parent,
        std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); });
    std::optional<QString> choose(const controls::TreeLookupRequest& request) override;

private:
    shell::Session& session_;
    QWidget* parent_;
    std::function<int(QDialog&)> execDialog_;
};

}  // namespace vorn::grids
