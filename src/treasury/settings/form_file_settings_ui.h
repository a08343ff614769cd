#pragma once

// The window of form_file_settings, "Параметры файла ...": the account box, the four pages
// and the two buttons. The boxes show what the form holds; each edit goes back to it.

#include "treasury/settings/form_file_settings.h"
#include "ui/grids/m_srch_select_ui.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QTabWidget;
class QWidget;

namespace vorn::treasury {

// The account combo of the window: list-only, telling the window of every change.
class AccountBox : public grids::m_srch_select {
    Q_OBJECT
public:
    AccountBox(db::Database& db, QWidget* parent = nullptr)
        : m_srch_select(db, QStringLiteral("m_srch_select"), true, parent) {}
    std::function<void()> changed;

protected:
    bool interactivechange_user() override {
        if (changed) {
            changed();
        }
        return true;
    }
};

class FileSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // `accountBox` is the account combo, already filled; the dialog takes it. `choose` opens the
    // requisites picker and gives the chosen row, nothing when none was chosen.
    FileSettingsDialog(form_file_settings& form, AccountBox* accountBox,
                       std::function<std::optional<std::int64_t>()> choose,
                       QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    QWidget* fieldBox(form_file_settings::Field f) const { return boxes_[std::size_t(f)]; }
    QComboBox* levelBox() const { return level_; }
    QCheckBox* mainBox() const { return main_; }
    AccountBox* accountBox() const { return account_; }
    void pick(form_file_settings::Pick which);
    void save();

private:
    void showForm();
    void showColour(form_file_settings::Field f);
    QWidget* fieldEdit(form_file_settings::Field f, bool lines);

    form_file_settings& form_;
    std::function<std::optional<std::int64_t>()> choose_;
    AccountBox* account_;
    QCheckBox* main_;
    QTabWidget* pages_;
    QComboBox* level_;
    std::array<QWidget*, form_file_settings::kFieldCount> boxes_{};
    bool showing_ = false;
};

}  // namespace vorn::treasury
