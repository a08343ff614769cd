/*
 * Holds the code in the texts of the boxes themselves: the getters read them afresh and the plain
 * setters write a box without any check. Only the variant, the allowed variants and the account
 * are kept as separate state.
 */
#pragma once

// cls_text_doh: the income or source code of an account in four boxes (administrator, body,
// programme, tail) with the variant button that steps through the variants the account
// allows.

#include "ui/controls/cls_text_ui.h"
#include "ui/controls/income_code.h"
#include "ui/controls/picker_books.h"

#include <QPushButton>

namespace vorn::controls {

class cls_text_doh : public QWidget {
    Q_OBJECT
public:
    cls_text_doh(PickerContext& context, QWidget* parent = nullptr);

    cls_text* Cls_text1;  // Base_text1 is the body
    CodeBox* Base_text2;  // administrator
    CodeBox* Base_text3;  // programme
    CodeBox* Base_text4;  // tail
    QPushButton* cmdVariant;

    QString save_variant;
    // Starts as one empty string; stepVariant changes the variant only when there are at least two
    // entries.
    QStringList array_var_kbk{QString()};
    // The last account given to set_sch, which does nothing when it gets the same one again.
    QString save_sch;
    // While true, check() returns 1 at once: no defaults are filled in and the name is not
    // refreshed.
    bool flag_NoValid = false;
    // When false, a click on the variant button does nothing, not even move the focus.
    bool flag_ChangeVariant = true;

    void clear_values(const QString& variant);
    void set_adm(const QString& code) { Base_text2->setText(code); }
    void set_adm_default();
    void set_value(const QString& code);
    void set_programma(const QString& code) { Base_text3->setText(code); }
    void set_programma_default();
    QString get_adm() const { return Base_text2->text(); }
    QString get_programma() const { return Base_text3->text(); }
    QString get_xvostik() const { return Base_text4->text(); }
    QString get_body_value() const { return Cls_text1->Base_text1->text(); }
    void set_xvostik(const QString& code) { Base_text4->setText(code); }
    QString get_variant() const { return save_variant; }
    // Changes the stored variant alone; mask, book, button text and boxes follow only through
    // clear_values.
    void set_variant(const QString& variant) { save_variant = variant; }
    bool get_flag_novalid() const { return flag_NoValid; }
    void set_flag_novalid(bool flag) { flag_NoValid = flag; }
    QString get_value() const;
    void set_enabled(bool enabled, std::optional<bool> variantToo = std::nullopt);
    QString set_sch(const QString& account);
    void set_array_var_kbk(const QString& a, const QString& b = {}, const QString& c = {});
    int check_valid() { return check(); }

    // The variant button.
    void stepVariant();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int check();
    void openCodes(std::optional<std::pair<int, int>> offsets);

    PickerContext& context_;
    IncomeCodeCheck check_;
};

}  // namespace vorn::controls
