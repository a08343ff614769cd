#pragma once

// The window of form_viddok_sfak: the heading with the document's number and date, the seven
// parties, the contract, the bill, act and payment document, the signatories and the
// options, the tax requisites, the lines grid with its buttons and the pair of sums. Every
// action goes to the form.

#include "cashdocs/document_window_ui.h"
#include "cashdocs/invoice/form_viddok_sfak.h"
#include "ui/grids/grid_model.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class QToolButton;

namespace vorn::controls {
class cls_text_doh;
class cls_twosum;
class cls_txt_spr_dogovor;
}  // namespace vorn::controls

namespace vorn::grids {
class cls_grid;
class form_select_any_arr;
}  // namespace vorn::grids

namespace vorn::cashdocs {

class SfakDialog : public QDialog {
    Q_OBJECT
public:
    SfakDialog(
        form_viddok_sfak& form, shell::Session& session, const grids::RecordEditForms* editForms,
        QWidget* parent = nullptr,
        std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); });
    ~SfakDialog() override;

    // The line editor in line mode over a line: the values after ОК, nothing after Esc.
    std::function<std::optional<InvoiceLine>(const InvoiceLine& line, QPoint at)> editLine;
    // The print menu: the chosen variant's code, nothing after Esc.
    std::function<std::optional<QString>(grids::form_select_any_arr& menu)> choosePrint;
    // The template's name: the typed text, nothing after Esc.
    std::function<std::optional<QString>()> askTemplateName;

    void showForm();
    void takeEntries();
    void save();
    void newLine();
    void changeLine();
    void deleteLine();
    void roundLines();
    void openTemplates();
    void saveTemplate();
    // Печать: the chosen form of what the window shows, saved or not.
    void print();

    controls::cls_txt_spr_bankrek* party(Party p) const { return parties_[std::size_t(p)]; }
    grids::cls_grid* grid() const { return grdMat_; }
    controls::cls_twosum* sums() const { return sums_; }

protected:
    void reject() override;

private:
    void showParties();
    void showLines();
    void showOptions();
    QCheckBox* option(SfakOption o) const { return options_[std::size_t(o)]; }

    form_viddok_sfak& form_;
    shell::Session& session_;
    DocumentWindowServices services_;
    grids::GridModel model_;
    std::array<controls::cls_txt_spr_bankrek*, kParties> parties_{};
    std::array<QCheckBox*, kOptions> options_{};
    controls::cls_txt_spr_dogovor* contract_;
    controls::base_text* txtNumDok_;
    controls::cls_date* txtDatDok_;
    controls::base_text* txtNumDokS_;
    controls::cls_date* txtDatDokS_;
    controls::base_text* txtNumDokA_;
    controls::cls_date* txtDatDokA_;
    controls::base_text* txt06_;
    controls::cls_date* txt06_2_;
    controls::base_text* txtNazPlat_;
    controls::base_text* txtPrim1_;
    controls::base_text* txtRukDOL_;
    controls::base_text* txtRukFIO_;
    controls::base_text* txtGlavDOL_;
    controls::base_text* txtGlavFIO_;
    controls::base_text* txtGruzoText_;
    controls::cls_text_doh* doh104_;
    controls::cls_text_plpkod* kod106_;
    controls::cls_text_plpkod* kod110_;
    controls::base_text* txtN105_;
    controls::base_text* txtN107_;
    controls::base_text* txtN108_;
    controls::base_text* txtN109_;
    grids::cls_grid* grdMat_;
    controls::cls_twosum* sums_;
    QToolButton* cmdNew_;
    QToolButton* cmdChange_;
    QToolButton* cmdDelete_;
    QPushButton* Command1_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    QPushButton* cmdPrint_;
    QToolButton* cmdSaveTemplate_;
    QToolButton* cmdOpenTemplate_;
};

// The window run modally on a document's counter: the totals when it stored lines.
std::optional<documents::InvoiceTotals> openSfak(
    shell::Session& session, std::int64_t counter, const grids::RecordEditForms* editForms,
    QWidget* parent,
    const std::function<int(QDialog&)>& execDialog = [](QDialog& d) { return d.exec(); });

}  // namespace vorn::cashdocs
