#pragma once

// The window of form_select_list, "Выгрузка реестра платёжных поручений в текстовый файл...":
// the account, the kind, the format and the folder at the top, the four pages of values and
// the buttons "Сохранить", "DBF" and "Отмена". The boxes show what the form holds; each edit
// goes back to it, and every close stores what the close stores.

#include "treasury/payfiles/form_select_list.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace vorn::treasury {

class SelectListDialog : public QDialog {
    Q_OBJECT
public:
    // `main` is the main window's size the placement keeps the dialog within; top 0 centres it.
    SelectListDialog(form_select_list& form, int top, int left, QSize main,
                     QWidget* parent = nullptr);

    QComboBox* accountBox() const { return account_; }
    QPushButton* kindButton() const { return kind_; }
    QComboBox* formatBox() const { return format_; }
    QLineEdit* folderBox() const { return folder_; }
    QLineEdit* organisationCodeBox() const { return codBP_; }
    QLineEdit* chapterBox() const { return kodPPP_; }
    QPushButton* extensionButton() const { return extension_; }
    QCheckBox* reportBox() const { return report_; }
    QCheckBox* sourceFilterBox() const { return filter_; }
    QComboBox* sourceBox() const { return source_; }
    QComboBox* levelBox() const { return level_; }
    QTabWidget* pages() const { return pages_; }
    QWidget* registerPanel() const { return panel_; }
    QWidget* exchangePanel() const { return panel2_; }
    QLineEdit* treasuryCodeBox() const { return codTOFK_; }
    QLineEdit* budgetNameBox() const { return nameBug_; }
    QWidget* fieldBox(form_file_settings::Field f) const { return boxes_[std::size_t(f)]; }
    QCheckBox* optionBox(form_select_list::Option o) const { return options_[std::size_t(o)]; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* tableButton() const { return dbf_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The folder choice ("..."): a chosen folder replaces the field.
    void chooseFolder();

protected:
    void done(int result) override;

private:
    void showForm();
    void showFormat();
    void showColours();
    void act(const form_select_list::Outcome& out);
    QLineEdit* line(int length, const QString& mask = {});

    form_select_list& form_;
    bool showing_ = false;
    bool closed_ = false;
    QComboBox* account_;
    QPushButton* kind_;
    QComboBox* format_;
    QLineEdit* folder_;
    QWidget* codBPRow_;
    QLineEdit* codBP_;
    QLineEdit* kodPPP_;
    QPushButton* extension_;
    QCheckBox* report_;
    QWidget* filterPanel_;
    QCheckBox* filter_;
    QComboBox* source_;
    QCheckBox* zeroKbk_;
    QTabWidget* pages_;
    QWidget* panel_;
    QWidget* panel2_;
    QLineEdit* codTOFK_;
    QLineEdit* inn_;
    QLineEdit* nameFK_;
    QLineEdit* nameBug_;
    QCheckBox* offBudget_;
    QLineEdit* nameBug2_;
    QLineEdit* okpoFo_;
    QComboBox* level_;
    QCheckBox* main_;
    std::array<QWidget*, form_file_settings::kFieldCount> boxes_{};
    std::array<QCheckBox*, form_select_list::kOptionCount> options_{};
    QPushButton* save_;
    QPushButton* dbf_;
    QPushButton* cancel_;
};

}  // namespace vorn::treasury
