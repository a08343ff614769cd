#pragma once

// The window of form_uv_findlist: the list in a grid panel, the settings button at its left
// that shows the kinds and the month, and "Выбрать" and "Закрыть" in the select mode.

#include "treasury/notices/form_uv_findlist.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QFrame;

namespace vorn::panels {
class PanelWindows;
class ad_main_functions;
class m_date_panel;
class m_grid_panel;
}  // namespace vorn::panels

namespace vorn::treasury {

class FindListDialog : public QDialog {
    Q_OBJECT
public:
    FindListDialog(form_uv_findlist& form, shell::Session& session, QWidget* parent = nullptr);
    ~FindListDialog() override;

    panels::m_grid_panel* list;
    QPushButton* settingsButton;
    QFrame* settings;
    std::array<QRadioButton*, form_uv_findlist::kOptions> options{};
    std::array<QLabel*, form_uv_findlist::kOptions> optionLabels{};
    panels::m_date_panel* month;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

    // What the caller reads; nothing when the window was closed by its frame.
    std::optional<form_uv_findlist::Choice> result() const { return result_; }

    void choose();
    void setOption(int option);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showOption();

    form_uv_findlist& form_;
    // The calendar of the month box.
    std::unique_ptr<panels::PanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> adMain_;
    std::optional<form_uv_findlist::Choice> result_;
};

// form_uv_findlist with its arguments over the run's memory; nothing when it did not open or
// was closed by its frame.
std::optional<form_uv_findlist::Choice> openFindList(
    shell::Session& session, FindListMemory& memory, const QVariantList& args, QWidget* parent,
    const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::treasury
