#pragma once

// The window of form_opermat, " Операции по материалам", beside the other windows with the
// main menu locked while it is open. It only lays the form out: every rule is the form's.

#include "materials/movement/form_opermat.h"
#include "ui/controls/filter_controls_ui.h"

#include <QWidget>

class QComboBox;
class QTableWidget;

namespace vorn::materials {

class OpermatWindow : public QWidget {
    Q_OBJECT
public:
    OpermatWindow(form_opermat& form, shell::Session& session, QWidget* parent = nullptr);
    ~OpermatWindow() override;

    QComboBox* cboMonth;
    QComboBox* cboSch;
    controls::cls_vidb* Cls_vidb1;
    QTableWidget* grdOperMat;
    void refreshGrid();
    // After the toolbar chose another organisation or working date: the list is built again
    // with the filters it was built with, so that its commands never act on lines of the
    // organisation before.
    void orgrefresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readFilters();
    void run(bool (form_opermat::*command)());

    form_opermat& form_;
    shell::Session& session_;
    controls::FilterContext filterContext_;
};

}  // namespace vorn::materials
