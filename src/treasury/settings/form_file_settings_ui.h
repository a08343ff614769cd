#pragma once

// The window of form_file_settings, "Параметры файла ...": the account box, the four pages
// and the two buttons. The boxes show what the form holds; each edit goes back to it.

#include "treasury/settings/form_file_settings.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QTabWidget;
class QWidget;

namespace vorn::grids {
class m_srch_select;
}

namespace vorn::treasury {

class FileSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // `accountBox` is the account combo, already filled; the dialog takes it. `choose` opens the
    // requisites picker and gives the chosen row, nothing when none was chosen.
    FileSettingsDialog(form_file_settings& form, grids::m_srch_select* accountBox,
                       std::function<std::optional<std::int64_t>()> choose,
                       QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    QWidget* fieldBox(form_file_settings::Field f) const { return boxes_[std::size_t(f)]; }
    QComboBox* levelBox() const { return level_; }
    QCheckBox* mainBox() const { return main_; }
    grids::m_srch_select* accountBox() const { return account_; }
    void pick(form_file_settings::Pick which);
    void save();

private:
    void showForm();
    void showColour(form_file_settings::Field f);
    QWidget* fieldEdit(form_file_settings::Field f, bool lines);

    form_file_settings& form_;
    std::function<std::optional<std::int64_t>()> choose_;
    grids::m_srch_select* account_;
    QCheckBox* main_;
    QTabWidget* pages_;
    QComboBox* level_;
    std::array<QWidget*, form_file_settings::kFieldCount> boxes_{};
    bool showing_ = false;
};

}  // namespace vorn::treasury
