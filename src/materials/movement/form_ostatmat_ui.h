#pragma once

// The windows of the opening balances of materials: the form itself (form_ostatmat), the
// transfer to another budget kind (form_ostatmat_perenos) and the storage place and person
// picker (form_select_mol). They only lay the plain forms out.

#include "materials/movement/form_ostatmat.h"
#include "materials/movement/form_ostatmat_perenos.h"
#include "materials/movement/form_select_mol.h"
#include "ui/controls/filter_controls_ui.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::materials {

// Opening-balance rows through a list of (caption, field) columns; the current row is
// painted by the view, every other row light grey.
class OpeningRowsModel : public QAbstractTableModel {
public:
    struct Column {
        QString caption, field;
    };
    OpeningRowsModel(const std::vector<OpeningRow>& rows, std::vector<Column> columns,
                     QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void reload();

private:
    const std::vector<OpeningRow>& rows_;
    std::vector<Column> columns_;
};

class OstatMatPerenosDialog : public QDialog {
    Q_OBJECT
public:
    OstatMatPerenosDialog(form_ostatmat_perenos& form, shell::Session& session,
                          QWidget* parent = nullptr);

    controls::cls_vidb* Cls_vidb1;
    controls::cls_onmonth* Cls_onmonth1;
    QComboBox* cboSch;
    QToolButton* lblSelect;
    QToolButton* cmdExit;
    QTableView* grdOstatMat1;
    QToolButton* Button1;
    QToolButton* Button2;
    controls::cls_vidb* Cls_vidb2;
    QComboBox* cboSch2;
    QToolButton* Label3;
    QTableView* grdOstatMat2;

    void showLoaded();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void take();

    form_ostatmat_perenos& form_;
    controls::FilterContext filterContext_;
    OpeningRowsModel* upper_;
    OpeningRowsModel* lower_;
};

class SelectMolDialog : public QDialog {
    Q_OBJECT
public:
    SelectMolDialog(form_select_mol& form, shell::Session& session, int nLeft = 0, int nTop = 0,
                    QWidget* parent = nullptr);
    controls::cls_xrmol* Cls_xrmol1;
    QPushButton* cmdRun2;  // "ОК"
    QPushButton* cmdOk;    // "Отмена"
    const std::optional<SelectedMol>& result() const { return result_; }

private:
    form_select_mol& form_;
    controls::FilterContext filterContext_;
    std::optional<SelectedMol> result_;
};

class OstatMatDialog : public QDialog {
    Q_OBJECT
public:
    // `openEditor` opens the material line editor on a call and hands back its result;
    // `openTransfer` and `openPicker` the two dialogs.
    OstatMatDialog(form_ostatmat& form, shell::Session& session,
                   std::function<DviMatResult(DviMatCall)> openEditor,
                   std::function<void()> openTransfer,
                   std::function<std::optional<SelectedMol>(QPoint)> openPicker,
                   QWidget* parent = nullptr);
    controls::cls_vidb* Cls_vidb1;
    QComboBox* cboSch;
    QLabel* lblMol;
    QTableView* grdOstatMat;
    QPushButton* cmdEdit;
    QPushButton* cmdMol;
    QPushButton* cmdAllMol;
    QPushButton* cmdPerenos;
    QPushButton* cmdExit;

    void showLoaded();

private:
    void take();

    form_ostatmat& form_;
    controls::FilterContext filterContext_;
    OpeningRowsModel* model_;
    std::function<DviMatResult(DviMatCall)> openEditor_;
    std::function<void()> openTransfer_;
    std::function<std::optional<SelectedMol>(QPoint)> openPicker_;
};

// form_ostatmat for the main menu, with its editor, transfer and picker, modal through
// `execDialog`.
void openOstatMat(shell::Session& session, QWidget* parent,
                  const grids::RecordEditForms* editForms,
                  const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::materials
