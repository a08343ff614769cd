#pragma once

// The window of form_select_any2: the list, "Выбрать", "Отменить", "Удалить" and, in
// template mode, "Добавить" and "Обновить".

#include "ui/grids/form_select_any2.h"
#include "ui/grids/select_dialog_ui.h"

namespace vorn::grids {

class SelectAny2Dialog : public SelectDialogBase {
    Q_OBJECT
public:
    SelectAny2Dialog(form_select_any2& form, QWidget* parent = nullptr);

    // The dialog, modal, over the form: what the caller gets back.
    static SelectAny2Result run(form_select_any2& form, QWidget* parent = nullptr);
    // The name entry of "Добавить": form_enter_string over `parent`.
    static form_select_any2::EnterName nameEntry(QWidget* parent = nullptr);

    QPushButton* cmdDelete;
    QPushButton* m_BtAdd;
    QPushButton* m_BtUpdate;

protected:
    bool choose() override { return form_.cmdOk(); }
    void rowChanged(int row) override { form_.list().select(row); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    form_select_any2& form_;
};

}  // namespace vorn::grids
