#pragma once

// A statement window whose build, shown in the browse, leads from its amounts to the postings
// behind them: the right button offers the drill-down on a cell that leads somewhere, a double
// click takes it at once, and the list opens beside the cell's column.

#include "ledger/form_vedoper_ui.h"

#include <functional>
#include <memory>
#include <optional>

class QDialog;

namespace vorn::controls {
class RecordLookup;
}
namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::ledger {

class DrillStatementWindow : public StatementWindow {
    Q_OBJECT
public:
    DrillStatementWindow(form_vedoper& form, shell::Session& session, QMainWindow* main,
                         controls::MarkingDialogs* marking, const char* caption,
                         const char* heading, const grids::RecordEditForms* editForms,
                         std::function<int(QDialog&)> execDialog, QWidget* parent = nullptr);
    ~DrillStatementWindow() override;

    // The postings behind the browse's cell at `row` and the display `position` (from 1);
    // true when the user confirmed a document, false also where the cell leads nowhere.
    bool drill(report::BrowseWindow& browse, int row, int position);

    // Called once the browse window of a build is up, after the drill-down is wired; a test
    // reads it and closes it there.
    std::function<void(report::BrowseWindow&, report::PrintToolbar&)> afterShown;
    void setLookup(controls::RecordLookup* lookup) { records_ = lookup; }

protected:
    // The list behind a cell of the last build; nothing where it leads nowhere.
    virtual std::optional<db::SqlCondition> postingsAt(int row, int position) const = 0;

private:
    void wire(report::BrowseWindow& browse);

    std::unique_ptr<controls::RecordLookup> ownRecords_;
    controls::RecordLookup* records_ = nullptr;
};

// The workstation's column dialog of the statements, opened by its name.
inline constexpr const char* kColumnDialog = "form_simpleobor_set_view";

// Opens the column dialog, when it is among `forms`, on `variant`, placed left of and above
// `button` in the terms of `window`'s parent (the main window); the settings changed apply at
// the next build.
void openColumnSettings(const shell::FormRegistry* forms, QWidget& window, QWidget& button,
                        int variant);

}  // namespace vorn::ledger
