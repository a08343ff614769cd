#pragma once

// The pickers of the parts of an expenditure code: section, target article, expense kind,
// economic article (with its administrator code) and operation code.

#include "ui/controls/cls_text_ui.h"
#include "ui/controls/picker_books.h"

namespace vorn::controls {

class ClassificationCodePicker : public CodePicker {
    Q_OBJECT
public:
    ClassificationCodePicker(PickerContext& context, Classification part, bool fl_text_only,
                             QWidget* parent);
    using CodePicker::check_valid;
};

class cls_text_fkr : public ClassificationCodePicker {
    Q_OBJECT
public:
    cls_text_fkr(PickerContext& context, bool fl_text_only = false, QWidget* parent = nullptr)
        : ClassificationCodePicker(context, Classification::Section, fl_text_only, parent) {}
};

class cls_text_kcsr : public ClassificationCodePicker {
    Q_OBJECT
public:
    cls_text_kcsr(PickerContext& context, bool fl_text_only = false, QWidget* parent = nullptr)
        : ClassificationCodePicker(context, Classification::TargetArticle, fl_text_only, parent) {}
};

class cls_text_kvr : public ClassificationCodePicker {
    Q_OBJECT
public:
    cls_text_kvr(PickerContext& context, bool fl_text_only = false, QWidget* parent = nullptr)
        : ClassificationCodePicker(context, Classification::ExpenseKind, fl_text_only, parent) {}
};

class cls_text_kosgu : public ClassificationCodePicker {
    Q_OBJECT
public:
    cls_text_kosgu(PickerContext& context, bool fl_text_only = false, QWidget* parent = nullptr)
        : ClassificationCodePicker(context, Classification::Kosgu, fl_text_only, parent) {}
};

// The economic article, with the administrator code of the department beside it.
class cls_text_ekr : public ClassificationCodePicker {
    Q_OBJECT
public:
    cls_text_ekr(PickerContext& context, bool fl_text_only = false, QWidget* parent = nullptr);

    CodeBox* Base_text2;  // the administrator (ved of tsp11)
    QString save_vidb;    // the budget kind of set_adm_default when it is given none
    bool fl_no_valid_adm = false;

    QString get_adm() const { return Base_text2->text(); }
    void set_adm(const QString& code) { Base_text2->setText(code); }
    // The administrator of the current organisation for the budget kind (save_vidb when none
    // is given; an empty kind is the organisation's default).
    void set_adm_default(std::optional<QString> vidb = std::nullopt);
    void set_enabled(bool enabled);

    // The check when the administrator box is left: it only warns.
    void checkAdm();

private:
    void openDepartments(std::optional<std::pair<int, int>> offsets);

    PickerContext& context_;
};

}  // namespace vorn::controls
