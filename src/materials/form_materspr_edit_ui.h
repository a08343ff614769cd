#pragma once

// The window of form_materspr_edit, and the card as its callers open it: the directory with
// a key and a group, the record lookups of items through grids::RecordEditForms.

#include "materials/form_materspr_edit.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::materials {

class MaterialCardDialog : public QDialog {
    Q_OBJECT
public:
    MaterialCardDialog(form_materspr_edit& form, QWidget* parent = nullptr);
    QLineEdit* box(form_materspr_edit::Field f) const { return boxes_[f]; }
    // The names beside the depreciation group and the OKOF code.
    QLabel* groupLabel() const { return groupName_; }
    QLabel* okofLabel() const { return okofName_; }
    // " Сохранить": the fields to the card, saved, the window closed.
    void save();

private:
    void assetFieldsShown();
    void groupTyped();
    void okofTyped();
    QComboBox* chooser(const QStringList& items, form_materspr_edit::Field f);

    form_materspr_edit& form_;
    std::array<QLineEdit*, form_materspr_edit::kFieldCount> boxes_{};
    QLabel* groupName_ = nullptr;
    QLabel* okofName_ = nullptr;
};

// The card with the edit-form protocol's arguments: the key or the code, the mode, left, top
// and the account group; what it leaves in m_return_value.
shell::XValue openMaterialCard(shell::Session& session, const std::vector<shell::XValue>& args,
                               QWidget* parent, const std::function<int(QDialog&)>& execDialog);

// Adds form_materspr_edit to the edit forms of the record windows.
void registerRecordEditForms(grids::RecordEditForms& forms, shell::Session& session,
                             QWidget& parent, const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::materials
