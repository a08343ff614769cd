#pragma once

// The posting windows on screen: the account panel as six boxes with their pick lists and
// keys, and the two windows "Создание проводки..." of the accrual or write-off and of the
// payment. Every check, message and write is the plain halves' (posting_form.h).

#include "parentalfees/posting/form_rod_plata_nachisl_doc.h"
#include "parentalfees/posting/form_rod_plata_viplata_doc.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorn::panels {
class paneldate;
}

namespace vorn::parentalfees {

class AccountPanelWidget : public QWidget {
    Q_OBJECT
public:
    AccountPanelWidget(AccountPanel& panel, QWidget* parent = nullptr);

    QLineEdit* txtD = nullptr;
    QLabel* lblD = nullptr;
    QLineEdit* txtK = nullptr;
    QLabel* lblK = nullptr;
    QLineEdit* txtAndopD = nullptr;
    QLineEdit* txtKodandopD = nullptr;
    QLineEdit* txtAndopK = nullptr;
    QLineEdit* txtKodandopK = nullptr;

    // Shows what the panel holds.
    void sync();
    // The boxes' texts into the panel.
    void pull();
    // Esc in an account box.
    std::function<void()> cancel;
    // A pick list opened: the row taken, or nothing; the list's own window while none is
    // given (window tests choose through it).
    std::function<std::optional<int>(const AccountPanel::PickList&)> pick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Box { Account, Type, Code };
    void left(AccountPanel::Side side, Box box);
    void openList(AccountPanel::Side side, Box box, bool full);
    std::optional<int> runList(const AccountPanel::PickList& list);

    AccountPanel& panel_;
    bool syncing_ = false;
};

// What both windows share: the date, the amount, the budget kinds, the panel, the type of
// means and the two buttons, laid out in one column.
class PostingDialog : public QDialog {
    Q_OBJECT
public:
    PostingDialog(PostingForm& form, shell::Session& session, QWidget* parent);

    panels::paneldate* m_dDate = nullptr;
    QLineEdit* m_Summa = nullptr;
    QComboBox* m_Budjet = nullptr;
    QLabel* m_VidB = nullptr;
    AccountPanelWidget* m_PanelKod = nullptr;
    controls::cls_txt_spr_enum* Cls_txt_spr_enum1 = nullptr;
    QLabel* lblMeans = nullptr;
    QPushButton* m_BAdd = nullptr;
    QPushButton* Command7 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Сохранить: true when the window closes.
    virtual bool save() = 0;
    void pullCommon();
    void focusAfter();

    PostingForm& base_;
    QWidget* top_ = nullptr;  // the rows above the panel that each window adds

private:
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
};

class NachislDocDialog : public PostingDialog {
    Q_OBJECT
public:
    NachislDocDialog(form_rod_plata_nachisl_doc& form, shell::Session& session,
                     QWidget* parent = nullptr);

protected:
    bool save() override;

private:
    form_rod_plata_nachisl_doc& form_;
};

class ViplataDocDialog : public PostingDialog {
    Q_OBJECT
public:
    ViplataDocDialog(form_rod_plata_viplata_doc& form, shell::Session& session,
                     QWidget* parent = nullptr);

    QLineEdit* m_Name = nullptr;
    QComboBox* m_Mesto = nullptr;

protected:
    bool save() override;

private:
    form_rod_plata_viplata_doc& form_;
};

}  // namespace vorn::parentalfees
