#pragma once

// The windows of a notice on clarifying a payment: the notice editor with its three pages and
// the editor of one of its lines, each modal; the registry's kind 6 opens both by name.

#include "treasury/notices/form_uf_docum.h"
#include "treasury/notices/form_uf_docum_table.h"
#include "treasury/notices/form_uv_findlist.h"
#include "treasury/notices/notice_print.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/m_srch_select_ui.h"

#include <QDialog>
#include <QVariantList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vorn::controls {
class m_bank_rec_select;
class m_kod_bk;
}  // namespace vorn::controls
namespace vorn::panels {
class PanelWindows;
class ad_main_functions;
class m_date_panel;
class m_grid_panel;
}  // namespace vorn::panels

namespace vorn::treasury {

using ExecDialog = std::function<int(QDialog&)>;

// The account combo of the notices: typed or taken from the organisation's accounts, telling
// the window of every change.
class NoticeAccountBox : public grids::m_srch_select {
    Q_OBJECT
public:
    NoticeAccountBox(db::Database& db, const QString& name, QWidget* parent = nullptr)
        : m_srch_select(db, name, false, parent) {}
    std::function<void()> changed;

protected:
    bool interactivechange_user() override {
        if (changed) {
            changed();
        }
        return true;
    }
};

class NoticeLineDialog : public QDialog {
    Q_OBJECT
public:
    // "Документ" opens `chooseSource` with the line's source row (the window stays without it).
    using ChooseSource =
        std::function<std::optional<form_uv_findlist::Choice>(std::int64_t current)>;
    NoticeLineDialog(form_uf_docum_table& form, shell::Session& session, QWidget* parent,
                     ExecDialog execDialog, ChooseSource chooseSource = {});
    ~NoticeLineDialog() override;

    QComboBox* kind;
    QLineEdit* name;
    QPushButton* cmdDocument;
    QLineEdit* number;
    panels::m_date_panel* date;
    controls::m_bank_rec_select* recipient;
    QLineEdit* recipientName;
    QLineEdit* inn;
    QLineEdit* kpp;
    QLineEdit* okato;
    NoticeAccountBox* account;
    controls::m_kod_bk* code;
    QLineEdit* addKlass;
    QLineEdit* sum;
    QLineEdit* purpose;
    QLineEdit* note;
    QLineEdit* requestNumber;
    panels::m_date_panel* requestDate;
    QComboBox* fund;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    // The restore buttons, in the order of form_uf_docum_table::Field.
    std::vector<QToolButton*> restoreButtons;

    // What G_Return holds when the window has closed.
    int result() const { return result_; }
    // "Записать": false, with a message, while the sum is not an amount.
    bool save();

private:
    void showForm();
    void showMarks();
    void takeBoxes();

    form_uf_docum_table& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    ChooseSource chooseSource_;
    // The calendar of the date panels.
    std::unique_ptr<panels::PanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> adMain_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    bool showing_ = false;
    int result_ = -1;
    // The line's amount that the sum box last stood for.
    Money shownSum_;
};

class NoticeDialog : public QDialog {
    Q_OBJECT
public:
    // `print` holds the print settings that the panel "Настройки печати:" shows.
    NoticeDialog(form_uf_docum& form, shell::Session& session, QWidget* parent,
                 ExecDialog execDialog, FindListMemory* memory = nullptr,
                 NoticePrint* print = nullptr);
    ~NoticeDialog() override;

    QTabWidget* pages;
    QLineEdit* number;
    panels::m_date_panel* date;
    controls::m_bank_rec_select* participant;
    NoticeAccountBox* participantAccount;
    controls::m_bank_rec_select* chief;
    QLineEdit* chapter;
    controls::m_bank_rec_select* treasury;
    QLineEdit* requestNumber;
    panels::m_date_panel* requestDate;
    controls::m_bank_rec_select* payer;
    QLineEdit* payerInn;
    QLineEdit* payerKpp;
    NoticeAccountBox* payerAccount;
    QLineEdit* passport[3];
    panels::m_date_panel* signDate;
    QComboBox* fund;
    panels::m_grid_panel* upper;
    panels::m_grid_panel* lower;
    QLineEdit* budgetName;
    controls::m_bank_rec_select* financialBody;
    NoticeAccountBox* financialAccount;
    QLineEdit* headPosition;
    QLineEdit* headName;
    QLineEdit* executorPosition;
    QLineEdit* executorName;
    QLineEdit* executorPhone;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdPrint;
    QPushButton* cmdTemplate;
    QFrame* printSettings;
    QCheckBox* UF_UFPP_Full;
    QCheckBox* UF_Purpose_2;
    QCheckBox* UF_Summa_2;
    QPushButton* printSettingsClose;

    // The print settings panel, over the window.
    void showPrintSettings();
    void reject() override;

private:
    void showForm();
    void showMarks();
    void takeBoxes();
    controls::m_bank_rec_select* picker(const char* name, std::function<bool(std::int64_t)> take,
                                        QWidget* focus);

    form_uf_docum& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    FindListMemory* memory_;
    NoticePrint* print_;
    // The calendar of the date panels.
    std::unique_ptr<panels::PanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> adMain_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    bool showing_ = false;
};

// form_uf_docum with the registry's arguments (id, print flag, copy flag): what G_Return
// takes. The lines' source choice keeps its kind and month in `memory`, the run's; without it
// "Документ" stays disabled.
int openNotice(shell::Session& session, const QVariantList& args, QWidget* parent,
               const ExecDialog& execDialog, FindListMemory* memory = nullptr);
// form_uf_docum_table with its arguments: what G_Return takes; -1 when it did not open.
int openNoticeLine(shell::Session& session, const QVariantList& args, QWidget* parent,
                   const ExecDialog& execDialog, FindListMemory* memory = nullptr);

}  // namespace vorn::treasury
