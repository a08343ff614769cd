#pragma once

// The windows of the menu requisitions: the registry form_menu_treb beside the other windows
// and its editor form_menu_add_dokum, modal over it.

#include "materials/movement/form_menu_add_dokum.h"
#include "materials/movement/form_menu_treb.h"
#include "materials/movement/menu_prints.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vorn::controls {
class base_sum;
class cls_date;
class cls_vidb;
struct FilterContext;
}  // namespace vorn::controls

namespace vorn::panels {
class ad_main_functions;
class paneldate;
class PanelWindows;
}  // namespace vorn::panels

namespace vorn::materials {

class MenuAddDokumDialog : public QDialog {
    Q_OBJECT
public:
    // `newItem` opens the item card for a new food product: its code, empty for none.
    MenuAddDokumDialog(form_menu_add_dokum& form, shell::Session& session,
                       std::function<QString()> newItem, QWidget* parent = nullptr);
    ~MenuAddDokumDialog() override;

    QLineEdit* txtNumber;
    panels::paneldate* txtDate;
    QLineEdit* txtOpis;
    QLineEdit* txtKolDet;
    QLineEdit* txtCost;
    controls::cls_vidb* Cls_vidb1;
    QTableWidget* grdLines;
    QLabel* lblItems;
    QTableWidget* grdItems;
    QLineEdit* txtProduct;
    controls::base_sum* txtKol;
    QLabel* lblUnit;
    QLabel* lblPer;
    controls::base_sum* txtPrice;
    controls::base_sum* txtSum;
    QLineEdit* txtNote;
    QPushButton* cmdChange;
    QPushButton* cmdCreate;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override {}  // no close box: the window closes through its buttons

private:
    void readHeader();
    void showLines();
    void showLine();
    void showUnit();
    void showCost();
    void showItem();
    void applyFocus();

    form_menu_add_dokum& form_;
    std::function<QString()> newItem_;
    std::unique_ptr<controls::FilterContext> filterContext_;
    QMetaObject::Connection focusWatch_;  // the item list shown with the product box
};

class MenuTrebWindow : public QWidget {
    Q_OBJECT
public:
    MenuTrebWindow(form_menu_treb& form, shell::Session& session, QWidget* parent = nullptr);
    ~MenuTrebWindow() override;

    QTableWidget* grdList;
    QTableWidget* grdLines;
    QComboBox* cboOtkogo;
    QComboBox* cboKomu;
    controls::cls_date* txtFrom;
    controls::cls_date* txtTo;
    QLineEdit* txtSum;
    QToolButton* cmdPost;
    // m_updatetable and the grids shown afresh.
    void m_updatetable();

private:
    void showList();
    void showLines();
    void print();
    void run(const std::function<void()>& command);
    void filter();

    form_menu_treb& form_;
    std::unique_ptr<panels::PanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> adMain_;
};

// The lines grid of a requisition: its six headers, and its rows filled.
QStringList menuLineHeaders();
void fillMenuLines(QTableWidget* grid, const std::vector<MenuLine>& lines);

// The registry beside the other windows; its editor modal through `execDialog`, the item card
// through `newItem`, the posting through `posting` (none: the posting form is not there).
void openMenuTreb(shell::Session& session, QWidget* parent,
                  const std::function<int(QDialog&)>& execDialog, std::function<QString()> newItem,
                  form_menu_treb::PostingOpener posting);

}  // namespace vorn::materials
