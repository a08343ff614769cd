#pragma once

// The window of form_sch_kor_edit_sch: fixed size, no caption text, the fields of one account
// of the working year's chart with " Сохранить" and "  Отменить ".

#include "reference/form_sch_kor_edit_sch.h"
#include "ui/controls/picker_books.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorn::controls {
class cls_text_sch;
class ClickLabel;
}  // namespace vorn::controls

namespace vorn::reference {

class ChartEntryDialog : public QDialog {
    Q_OBJECT
public:
    // `at`: the screen point the user clicked in the opener; none keeps the default place.
    ChartEntryDialog(form_sch_kor_edit_sch& form, shell::Session& session,
                     controls::CodeLookup& lookup, std::optional<QPoint> at,
                     QWidget* parent = nullptr);
    ~ChartEntryDialog() override;

    controls::cls_text_sch* txtSch;
    QLineEdit* txtIm;
    QLineEdit* txtAn;
    QLabel* lblAn;
    QCheckBox* chkItog;
    QCheckBox* chkD;
    QCheckBox* chkR;
    QCheckBox* chkI;
    controls::ClickLabel* lblD;
    controls::ClickLabel* lblR;
    controls::ClickLabel* lblI;
    QLineEdit* txtDef;
    QComboBox* cboZur;
    QLabel* lblZur;
    QCheckBox* chkK;
    QCheckBox* chkB;
    QCheckBox* chkA;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeKinds();
    void save();

    form_sch_kor_edit_sch& form_;
    controls::CodeLookup& lookup_;
    const shell::PublicVars& vars_;
    std::optional<QPoint> at_;
    std::unique_ptr<controls::PickerContext> context_;
};

}  // namespace vorn::reference
