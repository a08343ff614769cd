#pragma once

// The window of form_viddok_platpor: the order's boxes under the names the print reads, with
// Записать, Отмена and the print. Every action goes to the form.

#include "cashdocs/document_window_ui.h"
#include "cashdocs/payment/form_viddok_platpor.h"
#include "cashdocs/payment/payment_print.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vorn::controls {
class cls_txt_spr_bank;
}  // namespace vorn::controls

namespace vorn::cashdocs {

class PlatporDialog : public QDialog {
    Q_OBJECT
public:
    // `editForms`: the program's edit forms, which the requisites and bank lists add and
    // change rows through (none: those lists only choose).
    PlatporDialog(
        form_viddok_platpor& form, shell::Session& session, QWidget* parent = nullptr,
        std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); },
        const grids::RecordEditForms* editForms = nullptr);
    ~PlatporDialog() override;

    // The field-104 list, F1 marked codes or F2 all: the chosen code, nothing after Esc.
    std::function<std::optional<QString>(const std::vector<std::pair<QString, QString>>& codes,
                                         int start)>
        chooseN104;

    // The print menu's dialog and the layout's preview; a test puts its own in.
    PlatporPrint::Chooser choosePrint;
    PlatporPrint::LayoutPrinter previewLayout;
    // The print button and Ctrl+P: what the window shows, in the form chosen; the saved
    // workbook, empty when none was written.
    QString print();

    void showForm();
    void takeEntries();
    // The amount or date still typed in its box read as when it is left; false when it is
    // refused (its box has said why).
    bool takeTyped();
    void save();
    void openN104(bool all);
    // The template list over the purpose box; a chosen template is applied.
    void openTemplates();
    void saveTemplate();
    // The name dialog of a template: the confirmed text, nothing after Esc.
    std::function<std::optional<QString>(const QString& shown)> askTemplateName;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct SideBoxes {
        controls::cls_txt_spr_bankrek* org;
        controls::base_text* inn;
        controls::base_text* kpp;
        controls::base_text* nrs;
        controls::base_text* lsch;
        controls::cls_txt_spr_bank* bank;
        controls::base_text* mfo;
        controls::base_text* knrs;
    };
    SideBoxes& boxes(Side s) { return s == Side::Payer ? payer_ : payee_; }
    void afterList(Side side);
    void showSide(Side side);
    void applyFocus();

    form_viddok_platpor& form_;
    shell::Session& session_;
    DocumentWindowServices services_;
    SideBoxes payer_{};
    SideBoxes payee_{};
    controls::base_text* txtNdp_;
    controls::cls_date* txtDdp_;
    controls::base_sum* txtSumpl_;
    controls::base_text* txtSumProp_;
    QComboBox* cboVpl_;
    controls::base_text* txtOpl_;
    controls::base_text* txtSrok_;
    controls::base_text* txtUIN_;
    controls::cls_text_plpkod* kod101_;
    controls::cls_text_plpkod* kod106_;
    controls::cls_text_plpkod* kod110_;
    controls::base_text* txtN104_;
    controls::base_text* txtN105_;
    controls::base_text* txtN107_;
    controls::base_text* txtN108_;
    controls::base_text* txtN109_;
    QPlainTextEdit* edtMemPrim_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    QPushButton* cmdPrint_;
    QLabel* m_Shit_;
    QCheckBox* chkWithNul_;
    QLabel* lblWithNul_;
    controls::base_text* txtVidPl_;
    QPushButton* cmdPlPorSh_;
    void showCount();
    QString purposeShown_;
    bool closing_ = false;
    // While the layout's preview is open the window's own keys do nothing.
    bool hotKeysOff_ = false;
};

// The window run modally on a document's counter with the caller's values; G_Return.
std::optional<bool> openPlatpor(
    shell::Session& session, std::optional<std::int64_t> counter, const PlatPorValues& values,
    QWidget* parent,
    const std::function<int(QDialog&)>& execDialog = [](QDialog& d) { return d.exec(); },
    const grids::RecordEditForms* editForms = nullptr);

}  // namespace vorn::cashdocs
