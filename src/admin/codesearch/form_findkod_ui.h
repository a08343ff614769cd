#pragma once

// The code search window: the criteria above, the result grid, and the bottom bar with the
// password box, the total and the delete, save, print and exit buttons. Every action goes to
// form_findkod; the window reads the criteria controls and shows the result.

#include "admin/codesearch/form_findkod.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <memory>

class QCheckBox;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace vorn::controls {
class base_sum;
class cls_text_an;
class cls_text_doh;
class cls_text_ekr;
class cls_text_fkr;
class cls_text_kcsr;
class cls_text_koran;
class cls_text_kvr;
class cls_text_podr;
class cls_text_sch;
}  // namespace vorn::controls

namespace vorn::admin {

// The rows of the result in its current order, one column per shown field.
class FindKodModel : public QAbstractTableModel {
    Q_OBJECT
public:
    FindKodModel(form_findkod& form, QObject* parent = nullptr);
    void reset();
    void rowChanged(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    form_findkod& form_;
};

class FindKodWindow : public QDialog {
    Q_OBJECT
public:
    FindKodWindow(std::unique_ptr<form_findkod> form, shell::Session& session,
                  QWidget* parent = nullptr);
    ~FindKodWindow() override;

    form_findkod& form() { return *form_; }
    // What the criteria controls hold now.
    FindCriteria criteria() const;
    // The widgets a test drives.
    QTableView* grdFind = nullptr;
    QLineEdit* txtAdminPassword = nullptr;
    QToolButton* cmdDeleteSelected = nullptr;
    QToolButton* cmdSaveChanges = nullptr;
    QLabel* txtSumColumn = nullptr;

    void headerLeftClick(int column);
    void headerRightClick(int column);
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCriteria(QVBoxLayout* rows);
    void clearCriteria();
    void find();
    void showTotal();
    void syncLock();
    // The subsidy code's pick list, or the purpose codes' book.
    void criterionLookup(QLineEdit* box);
    // The right click on a cell: its lookup, or the drill-down's menu.
    void cellMenu(QTableView* view, const QPoint& at);
    void placeFixedColumns();

    std::unique_ptr<form_findkod> form_;
    shell::Session& session_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    FindKodModel* model_ = nullptr;
    QTableView* frozen_ = nullptr;  // the first six columns, fixed

    controls::cls_vidb* Cls_vidb1 = nullptr;
    controls::cls_daterange* Cls_daterange1 = nullptr;
    controls::cls_text_sch* Cls_text_schD = nullptr;
    controls::cls_text_sch* Cls_text_schK = nullptr;
    controls::cls_text_an* Cls_text_anD = nullptr;
    controls::cls_text_an* Cls_text_anK = nullptr;
    controls::cls_text_doh* Cls_text_dohD = nullptr;
    controls::cls_text_doh* Cls_text_dohK = nullptr;
    controls::cls_text_podr* Cls_text_podr1 = nullptr;
    controls::cls_text_fkr* Cls_text_fkr1 = nullptr;
    controls::cls_text_ekr* Cls_text_ekr1 = nullptr;
    controls::cls_text_kcsr* Cls_text_kcsr1 = nullptr;
    controls::cls_text_kvr* Cls_text_kvr1 = nullptr;
    controls::cls_text_fkr* Cls_text_fkrRD = nullptr;
    controls::cls_text_koran* Cls_text_koran1 = nullptr;
    controls::cls_text_koran* Cls_text_koran2 = nullptr;
    controls::cls_text_koran* Cls_text_koran_means = nullptr;
    controls::base_sum* txtSumop = nullptr;
    QLineEdit* txtSoder = nullptr;
    QLineEdit* txtStatDop = nullptr;
    QLineEdit* txtDkd = nullptr;
    QCheckBox* chkDkd = nullptr;
    QCheckBox* chkSchD = nullptr;
    QCheckBox* chkSchK = nullptr;
    QCheckBox* chkPodrazd = nullptr;
    QCheckBox* chkRazdel = nullptr;
    QCheckBox* chkStat = nullptr;
    QCheckBox* chkCstat = nullptr;
    QCheckBox* chkVrash = nullptr;
};

}  // namespace vorn::admin
