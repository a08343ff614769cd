#pragma once

// The window of form_analitika_edit: code, name, territory and department codes or the post,
// and the bank requisites, with OK and Cancel. Every action goes to the form.

#include "reference/form_analitika_edit.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace vorn::controls {
class base_text;
class cls_txt_spr_bankrek;
}  // namespace vorn::controls

namespace vorn::grids {
struct SprEditRequest;
struct SprEditResult;
}  // namespace vorn::grids

namespace vorn::reference {

class AnalitikaEditDialog : public QDialog {
    Q_OBJECT
public:
    AnalitikaEditDialog(
        form_analitika_edit& form, shell::Session& session, QWidget* parent = nullptr,
        std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); });
    ~AnalitikaEditDialog() override;

    controls::base_text* txtKod() const { return txtKod_; }
    controls::base_text* txtIm() const { return txtIm_; }
    controls::base_text* txtOkato() const { return txtOkato_; }
    controls::base_text* txtVed() const { return txtVed_; }
    controls::base_text* txtDolgnost() const { return txtDolgnost_; }
    controls::cls_txt_spr_bankrek* bankRequisites() const { return bankrek_; }
    QLabel* lblOkatoDolgnost() const { return lblOkatoDolgnost_; }
    QLabel* Label5() const { return label5_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void takeEntries();
    void showForm();
    void ok();

    form_analitika_edit& form_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    controls::base_text* txtKod_;
    controls::base_text* txtIm_;
    controls::base_text* txtOkato_;
    controls::base_text* txtVed_;
    controls::base_text* txtDolgnost_;
    controls::cls_txt_spr_bankrek* bankrek_;
    QLabel* lblOkatoDolgnost_;
    QLabel* label3_;
    QLabel* label5_;
    QPushButton* cmdOk_;
    QPushButton* cmdClose_;
};

// The call by key of the analytics dictionary: the key of the saved row, nothing after a
// cancel.
std::optional<std::int64_t> openAnalitikaEdit(
    shell::Session& session, const AnalitikaEditCall& call, QWidget* parent,
    const std::function<int(QDialog&)>& execDialog = [](QDialog& d) { return d.exec(); });

// The call by code and name, as the item list of the analytic picker opens its named edit
// form: the saved values, nothing after a cancel.
std::optional<grids::SprEditResult> openAnalitikaEditForList(
    shell::Session& session, const grids::SprEditRequest& request, QWidget* parent,
    const std::function<int(QDialog&)>& execDialog = [](QDialog& d) { return d.exec(); });

}  // namespace vorn::reference
