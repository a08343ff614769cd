#pragma once

// The window of form_enteroper: the header, the operation list with its totals, the panel of
// one operation and the commands. It shows what the form holds and hands every action to it.

#include "documents/editor_print.h"
#include "documents/form_enteroper.h"
#include "ui/controls/picker_books.h"
#include "ui/controls/record_lookup.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QHBoxLayout;
class QPushButton;
class QTableView;
class QToolButton;
class QTreeWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::controls {
class base_combo;
class base_sum;
class base_text;
class cls_date;
class cls_text_an;
class cls_text_doh;
class cls_text_ekr;
class cls_text_fkr;
class cls_text_kcsr;
class cls_text_kvr;
class cls_text_podr;
class cls_text_sch;
class cls_txt_spr_dogovor;
class cls_txt_spr_enum;
class LeftChecks;
}  // namespace vorn::controls

namespace vorn::grids {
class CursorModel;
class RecordEditForms;
}  // namespace vorn::grids

namespace vorn::panels {
class ad_main_functions;
class QtPanelWindows;
}  // namespace vorn::panels

namespace vorn::documents {

class EnterOperDialog : public QDialog {
    Q_OBJECT
public:
    // `print`: the print windows of the kinds that have one.
    EnterOperDialog(form_enteroper& form, shell::Session& session, QWidget* parent = nullptr,
                    PrintWindows print = {});
    ~EnterOperDialog() override;

    // The window is left through "запись" or "отмена" only.
    void reject() override {}

    QPushButton* cmdDokNew;
    QPushButton* cmdDokChange;
    QPushButton* cmdDokDelete;
    QPushButton* cmdDokSave;
    QPushButton* cmdDokCancel;
    QPushButton* cmdTwoRecords;
    QPushButton* cmdProvSave;
    QPushButton* cmdProvCancel;
    QPushButton* cmdMat;
    QPushButton* cmdPrint;

    controls::base_text* txtKodDok;
    QLineEdit* txtNumDok;
    QLineEdit* txtSoder;
    controls::cls_date* txtDateCreate;
    controls::cls_date* txtDatDok;
    controls::base_combo* cboRsch;
    QTableView* grdProv;
    QLineEdit* txtSumDok;
    QTreeWidget* lstSumDok;

    controls::cls_text_sch* Cls_text_schD;
    controls::cls_text_sch* Cls_text_schK;
    controls::cls_text_an* Cls_text_anD;
    controls::cls_text_an* Cls_text_anK;
    controls::cls_text_doh* Cls_text_dohD;
    controls::cls_text_doh* Cls_text_dohK;
    controls::base_sum* txtSum;
    controls::base_sum* txtNds;
    controls::base_text* txtVidb;
    controls::cls_text_ekr* Cls_text_ekr1;
    controls::cls_text_fkr* Cls_text_fkr1;
    controls::cls_text_podr* Cls_text_podr1;
    controls::base_text* txtPodr;  // the subdivision picker's box
    controls::cls_text_kcsr* Cls_text_kcsr1;
    controls::cls_text_kvr* Cls_text_kvr1;
    controls::base_text* txtStDop;
    controls::base_text* txtStAn;
    controls::base_text* txtStAn2;
    controls::base_text* txtStAn3;
    controls::base_text* txtKorAn;
    controls::base_text* txtKorAn2;
    controls::base_text* txtKorAn3;
    controls::base_text* txtDkd;
    controls::base_text* txtRasdd;
    QCheckBox* chkBackKass;
    QCheckBox* chkBack_Old_Y;
    QCheckBox* chkBack_Old_D;
    QCheckBox* chkBO_Next;
    QCheckBox* chkNot_KassOp;

    // The lookups of the header and of the panel. The windows they open are the program's
    // own unless a caller puts others here: the record window, the code window, and the
    // analytic articles of an economic article (the article and the code typed; the code
    // chosen).
    std::function<std::optional<db::Value>(const controls::RecordLookupRequest&)> chooseRecord;
    std::function<std::optional<QString>(const controls::LookupRequest&)> chooseCode;
    std::function<std::optional<QString>(const QString& stat, const QString& kod)> chooseStatAn;
    // The type of means ("ТипСр.:").
    controls::cls_txt_spr_enum* Cls_txt_spr_enum1 = nullptr;

    QLabel* lblKodVid = nullptr;
    QLabel* lblKodNaim = nullptr;
    QLabel* lblVidb = nullptr;
    QLabel* lblStAn = nullptr;
    QLabel* lblStAn2 = nullptr;
    QLabel* lblStDop = nullptr;
    QLabel* lblDkd = nullptr;
    // What the pair rules show (form_enteroper_pairs_ui.cpp): the correspondence's name, and
    // from 2022 the expense kind of a gratuitous transfer in analytic article 2's place.
    QLabel* lblImKorSch = nullptr;
    QLabel* Label21 = nullptr;
    controls::cls_txt_spr_enum* Cls_txt_spr_enum_kvr_peredacha = nullptr;
    // The windows that the pair and subsidy parts and the pickers' code lookups open pass
    // here; tests answer them.
    std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); };
    // The picker of the subsidy code and its income code (form_enteroper_subsidy_ui.cpp).
    void get_dop_kod_subvenc();

    // The panel's shortcuts: the copy, the templates, the link to a basis document and the
    // contract's labels (form_enteroper_commands_ui.cpp).
    QToolButton* cmdProvCopy = nullptr;
    QToolButton* cmdSaveTemplate = nullptr;
    QToolButton* cmdOpenTemplate = nullptr;
    QToolButton* cmdLinkToDok = nullptr;
    QLabel* imgLinkToDok = nullptr;
    QLabel* lblDogovor1 = nullptr;
    QLabel* lblDogovor2 = nullptr;
    controls::cls_txt_spr_dogovor* Cls_txt_spr_dogovor1 = nullptr;

private:
    void build();
    void bindKeys();
    // The form's state into the window, and the panel's boxes into the form.
    void refresh();
    void takeHeader();
    void takePanel();
    void showPanel();
    void accountsChanged();
    // The pair rules' part of the panel: built once, applied after an account changed,
    // shown with a row, taken before a command.
    void buildPairs(QGridLayout* panel);
    void applyPairs();
    void showPairs();
    void takePairs(Operation& o);
    void visible_kvr_peredacha(const QString& d, const QString& k);
    void wireSubsidyCodes();
    // The header's fields and the budget kind: their validations and what they show.
    void wireHeader(QGridLayout* head, QHBoxLayout* amounts);
    void showHeader();
    // The lookups' windows and the picker of the type of means, and what it puts into the
    // operation and shows of it.
    void wireLookups();
    void wireAccountLookups();
    void wirePlainLookups(QGridLayout* panel);
    void takeLookupFields(Operation& o);
    void showLookupFields(const Operation& o);
    // What an account's validation does after its defaults: the item filter, the article's
    // administrator.
    void afterAccount(OperationCodeFields::Side side);
    // The panel's code fields: each one's leaving fills the others and the names.
    void wireCodeFields(QGridLayout* panel);
    void showCodeNames();
    void run(const std::function<void()>& command);
    void wireShortcuts(QGridLayout* head, QHBoxLayout* commands, QHBoxLayout* flags);
    void showShortcuts();
    // The document's contract: shown with the header, taken with it.
    void showContract();
    void takeContract();
    struct Shortcuts;
    std::shared_ptr<Shortcuts> shortcuts_;

    form_enteroper& form_;
    shell::Session& session_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    // The edit forms of the record windows (the lookups' and the shortcuts' lists), and the
    // pickers' way to those windows.
    std::unique_ptr<grids::RecordEditForms> editForms_;
    std::unique_ptr<controls::RecordLookup> chosenRecords_;
    grids::CursorModel* model_ = nullptr;
    std::vector<QWidget*> panelBoxes_;
    bool showing_ = false;
    // The kind and the budget kind, checked again before a command when refused or not left.
    controls::LeftChecks* leftChecks_ = nullptr;
    std::unique_ptr<grids::RecordLookupWindow> records_;
    // The calendar of the date boxes.
    std::unique_ptr<panels::QtPanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> ad_main_functions1_;
    PrintWindows print_;
};

// Opens the editor modally over `parent` with the arguments of form_enteroper (counter,
// variant, left, top); the result as the form gives it, nothing when it did not open.
std::optional<form_enteroper::Result> runEnterOper(
    shell::Session& session, const QVariantList& args, QWidget* parent,
    const std::function<int(QDialog&)>& execDialog = [](QDialog& d) { return d.exec(); },
    const PrintWindows& print = {});

// The editor as the edit form of the record reference windows (the drill-down opens a
// listed operation's document in it): arguments counter, variant, left, top; the result is the
// counter it leaves in m_return_value, false when it left none. `print` holds the windows of
// the print forms, the same for every editor the program makes.
void registerRecordEditForms(
    grids::RecordEditForms& forms, shell::Session& session, QWidget& parent,
    const PrintWindows& print,
    const std::function<int(QDialog&)>& execDialog = [](QDialog& d) { return d.exec(); });

// The editor under its name, for the forms that open documents, with those print windows.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const PrintWindows& print, const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::documents
