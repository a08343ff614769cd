#pragma once

// The window of form_spr_grid_any: the grid over the form's result set, the full-name box,
// the tool buttons and toggles, the total of the sum column, the group combo and the hot-find
// box. Every action goes to the form; the window only shows what the form says.

#include "ui/grids/form_spr_grid_any.h"
#include "ui/grids/grid_menus.h"
#include "ui/grids/record_edit_forms.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vorn::shell {
class Session;
}

namespace vorn::controls {
class base_sum;
class base_text;
class cls_text_koran;
struct PickerContext;
}  // namespace vorn::controls

namespace vorn::grids {

class cls_grid;
class CodeLookupWindow;

class SprGridAnyDialog : public QDialog, public GridMenuHost {
    Q_OBJECT
public:
    // `editForms` are the edit forms that exist in this program; none: add and edit stay
    // disabled whenever the caller names one.
    SprGridAnyDialog(form_spr_grid_any& form, shell::Session& session,
                     const RecordEditForms* editForms, QWidget* parent = nullptr);
    ~SprGridAnyDialog() override;

    // Every dialog that the window opens passes here; tests answer them.
    std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); };
    // The group combo of a window with a group field, placed in the tool strip; it tells
    // the form the group chosen (groupChosen) and then calls afterOperation. The window
    // makes its own for the obligation groups of contracts (ob_gr); a caller may put another
    // in its place.
    void setGroupCombo(QWidget* combo);
    QWidget* groupCombo() const { return groupCombo_; }

    bool menuCall(const QString& call, const QVariantList& args) override;
    // The grid column that is active: 0 the mark column, n the n-th described column.
    int activeColumn() const { return activeColumn_; }
    form_spr_grid_any& form() const { return form_; }
    cls_grid* grid() const { return grdSpr_; }
    // Runs after the group combo changed the form's group: the grid follows.
    void afterOperation();

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose();
    void syncCurrent();
    void syncToggles();
    void syncHotFind();
    void fitColumns();
    void layOut();
    void editAt(const QString& variant, bool fromGrid);

    form_spr_grid_any& form_;
    shell::Session& session_;
    const RecordEditForms* editForms_;
    cls_grid* grdSpr_;
    QPlainTextEdit* edtIm_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    QToolButton* cmdNew_;
    QToolButton* cmdEdit_;
    QToolButton* cmdDelete_;
    QToolButton* cmdMark_;
    QToolButton* cmdFind_;
    QToolButton* optFiltr_;
    QToolButton* cmdPrint_;
    QToolButton* optView_;
    QToolButton* optItog_;
    QToolButton* optRet_urn_;
    QLabel* imgSum_;
    controls::base_sum* txtSum_;
    QLabel* lblSum_;
    QWidget* groupCombo_ = nullptr;
    std::unique_ptr<CodeLookupWindow> codeLookup_;
    std::unique_ptr<controls::PickerContext> pickers_;
    controls::base_text* txtHotFind_;
    QCheckBox* chkHotFindAnyPart_;
    int activeColumn_ = 1;
    bool syncing_ = false;
    bool placed_ = false;
};

}  // namespace vorn::grids
