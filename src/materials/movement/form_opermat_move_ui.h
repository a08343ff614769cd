#pragma once

// The windows of the internal moves: the header step form_opermat_signature (modal) and the
// registry form_opermat_move beside the other windows, with the menu locked while it is open.

#include "materials/movement/form_opermat_move.h"
#include "materials/movement/form_opermat_signature.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QTableWidget;

namespace vorn::controls {
class cls_date;
class cls_text_sch;
}

namespace vorn::materials {

class OpermatSignatureDialog : public QDialog {
    Q_OBJECT
public:
    OpermatSignatureDialog(form_opermat_signature& form, shell::Session& session,
                           QWidget* parent = nullptr);

    controls::cls_date* txtDate;
    QLineEdit* txtNumber;
    QLineEdit* txtContent;
    controls::cls_vidb* Cls_vidb1;
    controls::cls_text_sch* Cls_text_sch1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void next();

    form_opermat_signature& form_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
};

class OpermatMoveWindow : public QWidget {
    Q_OBJECT
public:
    OpermatMoveWindow(form_opermat_move& form, shell::Session& session, QWidget* parent = nullptr);
    ~OpermatMoveWindow() override;

    QTableWidget* grdOperMat;
    void refreshGrid();
    // After the toolbar chose another organisation or working date: the list is built again,
    // for another organisation from all its places, so that its commands never act on moves
    // of the organisation before.
    void orgrefresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readFilters();
    void print();

    form_opermat_move& form_;
    shell::Session& session_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    controls::cls_daterange* Cls_daterange1;
    controls::cls_vidb* Cls_vidb1;
    controls::cls_text_sch* Cls_text_sch1;
    controls::cls_xrmol* Cls_xrmol1;
};

// The header step opened modally on oDocument, with the line editor in its internal-move mode
// through `editor`: the mode it left.
int openOpermatSignature(shell::Session& session, shell::cls_Document& oDocument,
                         documents::MaterialWindow editor, QWidget* parent,
                         const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::materials
