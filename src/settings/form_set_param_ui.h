#pragma once

// The window of form_set_param: one container of controls per variant, all built, one shown.
// The controls show what the form holds; what the user types or picks goes back to the form,
// whose rules say what is enabled and what is cleared.

#include "settings/form_set_param.h"
#include "ui/controls/cls_text_ui.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDialog>
#include <QLabel>

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;

namespace vorn::controls {
class base_text;
class cls_text_an;
class cls_text_podr;
class cls_text_doh;
class cls_text_kosgu;
class cls_text_mol;
class cls_text_sch;
class cls_text_xr;
class cls_txt_spr_enum;
}  // namespace vorn::controls

namespace vorn::settings {

// A label that tells of a click: the labels beside the check boxes flip them.
class FlipLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class SetParamDialog : public QDialog {
    Q_OBJECT
public:
    SetParamDialog(
        form_set_param& form, shell::Session& session, QWidget* parent = nullptr,
        std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); });
    ~SetParamDialog() override;

    // The controls of a group, for the hosts' tests.
    struct Group {
        QWidget* container = nullptr;
        controls::cls_text_sch* account = nullptr;
        controls::cls_text_an* item = nullptr;
        controls::cls_text_doh* income = nullptr;
        QCheckBox* offBalance = nullptr;
        FlipLabel* offBalanceLabel = nullptr;
        controls::cls_text_sch* offBalanceAccount = nullptr;
        QLabel* offBalanceAccountLabel = nullptr;
        QCheckBox* samePerson = nullptr;
        FlipLabel* samePersonLabel = nullptr;
        controls::cls_text_xr* place = nullptr;
        controls::cls_text_mol* person = nullptr;
        controls::ClickLabel* expenseKindLabel = nullptr;
        controls::cls_txt_spr_enum* expenseKind = nullptr;
        controls::cls_text_kosgu* kosgu = nullptr;
        QCheckBox* onlyMarked = nullptr;
        FlipLabel* onlyMarkedLabel = nullptr;
        QRadioButton* writeOff = nullptr;
        QRadioButton* transfer = nullptr;
        QCheckBox* retam = nullptr;
        controls::cls_vidb* budgetKind = nullptr;
        // Variant 9.
        controls::base_text* orgName = nullptr;
        controls::cls_rub* unit = nullptr;
        QCheckBox* kosguCode = nullptr;
        controls::base_text* registerCode = nullptr;
        // Variant 5.
        QComboBox* cashNumbering = nullptr;
        QComboBox* cashContent = nullptr;
        QComboBox* cashLines = nullptr;
        // Variant 6.
        std::vector<QCheckBox*> columns;
        // Variant 10.
        controls::cls_text_podr* subdivision = nullptr;
        // Variant 4.
        QComboBox* cboVidB = nullptr;
        QPushButton* cmdSavePar1 = nullptr;
        QComboBox* cboURMsch = nullptr;
        QComboBox* cboRsch = nullptr;
        QPushButton* cmdSavePar2 = nullptr;
        QComboBox* cboURMsch2 = nullptr;
        QComboBox* cboVidB2 = nullptr;
        QPushButton* command3 = nullptr;
    };
    const Group& group(int variant) const { return groups_.at(variant); }
    QPushButton* okButton() const { return cmdOk_; }
    QLabel* heading() const { return lblCaption_; }

    // Placed from the pointer as the form says; where it was designed otherwise.
    void placeFromPointer();

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGroup(int variant);
    void wire(int variant);
    // The shown group's controls take what the form holds.
    void showGroup(int variant);
    // The controls that the rules do not follow as they change give their values back.
    void pull();
    void buildMapping(Group& g, QWidget* c, QVBoxLayout* rows);
    void showMapping();

    form_set_param& form_;
    shell::Session& session_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
    std::map<int, Group> groups_;
    QStackedWidget* stack_;
    QLabel* lblCaption_;
    QPushButton* cmdOk_;
    bool showing_ = false;
    bool finished_ = false;
};

// Opens the dialog for a request, modal over `parent`: the form as it closed.
struct SetParamResult {
    bool confirmed = false;
    QString l_p_kosgu;
};
SetParamResult openSetParam(shell::Session& session, const SetParamRequest& request,
                            QWidget* parent, const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::settings
