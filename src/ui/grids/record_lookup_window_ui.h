#pragma once

// The record reference window opened modal for a record lookup: what cls_txt_spr's F1, right
// click and button open.

#include "ui/controls/record_lookup.h"
#include "ui/grids/record_edit_forms.h"

#include <QDialog>

#include <functional>

namespace vorn::shell {
class Session;
}

namespace vorn::grids {

class SprGridAnyDialog;

class RecordLookupWindow : public controls::RecordLookup {
public:
    // `editForms`: the edit forms of this program (none: add and edit stay disabled).
    RecordLookupWindow(
        shell::Session& session, QWidget* parent, const RecordEditForms* editForms = nullptr,
        std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); });
    std::optional<db::Value> choose(const controls::RecordLookupRequest& request) override;

    // The group combo of the windows that filter by group.
    std::function<QWidget*(SprGridAnyDialog&)> makeGroupCombo;

private:
    shell::Session& session_;
    QWidget* parent_;
    const RecordEditForms* editForms_;
    std::function<int(QDialog&)> execDialog_;
};

}  // namespace vorn::grids
