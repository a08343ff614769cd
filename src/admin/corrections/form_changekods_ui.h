#pragma once

// The window of the global code replacement: the code part and the administrator part with
// their "  Выполнить" buttons, the budget kinds and the range they share. Every action goes to
// form_changekods; the window reads its boxes into it and shows what it fills.

#include "admin/corrections/form_changekods.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorn::controls {
class cls_txt_spr_enum;
}
namespace vorn::shell {
class FormRegistry;
}

namespace vorn::admin::corrections {

class ChangeKodsWindow : public QDialog {
    Q_OBJECT
public:
    ChangeKodsWindow(std::unique_ptr<form_changekods> form, shell::Session& session,
                     QWidget* parent = nullptr);
    ~ChangeKodsWindow() override;

    form_changekods& form() { return *form_; }
    QCheckBox* codeKind(int i) const { return codeKinds_[i]; }
    QCheckBox* adminKind(int i) const { return adminKinds_[i]; }
    QLineEdit* txtKod1 = nullptr;
    QLineEdit* txtKod2 = nullptr;
    QLineEdit* txtKodAdmOld = nullptr;
    QLineEdit* txtKodAdmNew = nullptr;
    QLineEdit *txtRazdel = nullptr, *txtPodrazd = nullptr, *txtCstat = nullptr,
              *txtVrash = nullptr, *txtStat = nullptr, *txtSch = nullptr, *txtKodEnd = nullptr;
    QCheckBox* chkPlan = nullptr;
    QLabel* lblMeansType = nullptr;
    controls::cls_txt_spr_enum* cls_txt_spr_enum_old = nullptr;
    controls::cls_txt_spr_enum* cls_txt_spr_enum_new = nullptr;
    controls::cls_vidb* Cls_vidb1 = nullptr;
    controls::cls_daterange* Cls_daterange1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void read();
    void focusOn(form_changekods::Focus focus);
    void showCodeKind();
    void showAdminKind();
    QLineEdit* box(const char* name, const QString& mask, int width);

    std::unique_ptr<form_changekods> form_;
    shell::Session& session_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    std::vector<QCheckBox*> codeKinds_;
    std::vector<QCheckBox*> adminKinds_;
};

// "form_changekods" in the registry: the window over the administration window.
void registerChangeKods(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                        const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::admin::corrections
