#pragma once

// The personal account picker, the correspondence group picker of one chart section and the
// picker of the codes of one payment order field.

#include "ui/controls/cls_text_ui.h"
#include "ui/controls/payment_code_pickers.h"
#include "ui/controls/picker_books.h"

namespace vorn::controls {

class cls_text_ls : public CodePicker {
    Q_OBJECT
public:
    cls_text_ls(PickerContext& context, QWidget* parent = nullptr);

    // Settlement accounts in place of personal ones, in a box wider by 62 at each call.
    void set_size_rs();
    int check() override;

protected:
    void clear() override {}

private:
    PaymentCodeChecks checks_;
};

class cls_text_koroperation : public CodePicker {
    Q_OBJECT
public:
    cls_text_koroperation(PickerContext& context, QWidget* parent = nullptr);

    QString save_razdel = QStringLiteral("0");
    int check() override;

private:
    void openGroups(std::optional<std::pair<int, int>> offsets);

    PickerContext& context_;
    PaymentCodeChecks checks_;
};

// The code box alone: no check and no name beside it.
class cls_text_plpkod : public CodePicker {
    Q_OBJECT
public:
    cls_text_plpkod(PickerContext& context, QWidget* parent = nullptr);

    QString save_gr;

    void set_kod(const QString& code) { Cls_text1->Base_text1->setText(code); }
    QString get_kod() const { return get_value(); }
    QString get_im() { return checks_.paymentCodeName(save_gr, get_kod()); }
    void set_default() { set_kod(checks_.defaultPaymentCode(save_gr)); }
    int check() override { return 1; }

protected:
    void resizeEvent(QResizeEvent* event) override { QWidget::resizeEvent(event); }

private:
    void openCodes(std::optional<std::pair<int, int>> offsets);

    PickerContext& context_;
    PaymentCodeChecks checks_;
};

}  // namespace vorn::controls
