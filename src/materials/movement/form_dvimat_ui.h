#pragma once

// The window of form_dvimat, " Учет материалов": the document and the operation above, the
// grid of the lines, the entry of one line below with its balances, and the buttons. It only
// lays the form out: every rule is the form's.

#include "documents/editor_print.h"
#include "materials/movement/form_dvimat.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vorn::controls {
class base_sum;
class cls_text_mol;
class cls_text_podr;
class cls_text_sch;
class cls_text_xr;
class cls_twosum;
class cls_txt_spr_enum;
class cls_txt_spr_sprmat;
}  // namespace vorn::controls

namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::materials {

class DvimatModel;

class DvimatDialog : public QDialog {
    Q_OBJECT
public:
    DvimatDialog(form_dvimat& form, shell::Session& session,
                 const grids::RecordEditForms* editForms, std::function<int(QDialog&)> execDialog,
                 QWidget* parent = nullptr);
    ~DvimatDialog() override;

    // The form's state shown again, the boxes enabled by it and the focus where it says.
    void refresh();

    QTableView* grdDviMat;
    QComboBox* cboMatOp;
    controls::cls_txt_spr_sprmat* cls_txt_spr_sprmat1;
    QLabel* lblEdizm;
    controls::base_sum* txtKolMat;
    controls::base_sum* txtSumMat;
    controls::base_sum* txtCenaMat;
    controls::cls_text_xr* cls_text_xrD;
    controls::cls_text_mol* cls_text_molD;
    controls::cls_text_xr* cls_text_xrK;
    controls::cls_text_mol* cls_text_molK;
    controls::cls_txt_spr_enum* cls_txt_spr_enum1;
    controls::cls_txt_spr_enum* cls_txt_spr_enum_means;
    QLineEdit* txtKorAn[3];
    controls::cls_text_sch* cls_text_schD;
    controls::cls_text_sch* cls_text_schK;
    controls::cls_text_podr* cls_text_podr1;
    QLineEdit* txtRazdel;
    QLineEdit* txtCstat;
    QLineEdit* txtVrash;
    QLineEdit* txtVidB;
    controls::cls_twosum* cls_twosum1;
    QLabel* lblOstSch[2];
    QLabel* lblOstXr[2];
    QLabel* lblRefresh;
    QPushButton* cmdAddMat;
    QPushButton* cmdChangeMat;
    QPushButton* cmdCopyMat;
    QPushButton* cmdDeleteMat;
    QPushButton* cmdRefresh;
    QPushButton* cmdGetMatOstat;
    QPushButton* cmdSaveDok;
    QPushButton* cmdExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildEntry();
    void take();  // the boxes into the form
    void run(const std::function<void()>& command);
    // The leaving of a number box: its number read, then the price and the sum that follow
    // it; false when the number was refused.
    bool leaveNumber(controls::base_sum& box);
    void showEntry();
    void showBalances();
    void chooseKoran(int n);
    // "Мат.": the balances of the credit account in the record window; a chosen row is the line.
    void chooseFromBalances();

    form_dvimat& form_;
    shell::Session& session_;
    std::function<int(QDialog&)> execDialog_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    DvimatModel* model_;
    QLabel* header_[5];
    QLabel* lblAnD;
    QLabel* lblAnK;
    QLabel* lblEkr;
    QLabel* lblKomu;
    QLabel* lblMeans;
    bool showing_ = false;
};

// form_dvimat opened modally on the call; its result once the window has closed.
DviMatResult openDvimat(shell::Session& session, DviMatCall call, QWidget* parent,
                        const grids::RecordEditForms* editForms,
                        const std::function<int(QDialog&)>& execDialog);

// The material window of the journal's editor ("мат. учет"): the document's lines as
// tmpEditMat rows in, the saved rows back.
documents::MaterialWindow materialWindow(shell::Session& session, QWidget* parent,
                                         const grids::RecordEditForms* editForms,
                                         std::function<int(QDialog&)> execDialog);

}  // namespace vorn::materials
