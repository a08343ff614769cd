#pragma once

// The window of form_aktsverki: the settlement account and its analytic kinds, the counterparty,
// the budget kinds, the period, the view, the options and the buttons of the act and the card
// in its first 390 pixels; the signatures of both parties on the side panel beyond them, which
// two narrow buttons open and close. Every action goes to the plain class.

#include "ledger/form_aktsverki.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/form_select_any_arr.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace vorn::controls {
class cls_text_an;
}

namespace vorn::ledger {

class OptionLabel;

class AktsverkiWindow : public QWidget {
    Q_OBJECT
public:
    AktsverkiWindow(std::unique_ptr<form_aktsverki> form, shell::Session& session,
                    controls::MarkingDialogs* marking, QWidget* parent = nullptr);
    ~AktsverkiWindow() override;

    form_aktsverki& form() { return *form_; }

    QComboBox* cboSch;
    QComboBox* cboAn;
    controls::cls_text_an* Cls_text_an1;
    controls::cls_vidb* Cls_vidb1;
    controls::cls_daterange* Cls_daterange1;
    QRadioButton* optYes;  // "  по датам"
    QRadioButton* optNo;   // "  свернуто"
    QLineEdit* txtNaimSovet;
    QLineEdit* txtGlBuhSovetDol;
    QLineEdit* txtGlBuhSovet;
    QRadioButton* optGlBuh;
    QRadioButton* optRuk;
    QLineEdit* txtNaimOrg;
    QLineEdit* txtGlBuhOrgDol;
    QLineEdit* txtGlBuhOrg;
    std::array<QCheckBox*, kActOptionCount> chk{};
    std::array<OptionLabel*, kActOptionCount> lbl{};
    QPushButton* cmdPrint;
    QPushButton* Command3;  // the card
    QPushButton* cmdExit;
    QPushButton* Command1;  // the panel's buttons
    QPushButton* Command2;
    QTimer* Timer1;

    // The analytic kinds and the counterparty brought into line with the chosen account; with
    // true, with the kind chosen in the list.
    void initfirmlist(bool lFlagAn = false);
    // After a change of the organisation or the working date: the own name and signatory of
    // a newly chosen organisation, then the kinds and the counterparty.
    void orgrefresh();
    // The variant menu, then the act; the card.
    void print();
    void card();
    // A click on a panel button; one tick of the animation.
    void panelClick();
    void timerTick();

    // The variant menu as it opens; tests answer it.
    std::function<grids::SelectAnyArrResult(grids::form_select_any_arr&)> choosePrint;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // After the picker's own check: the counterparty's boxes.
    void counterpartyChecked();
    void showSignatory();
    void readChoosers();

    std::unique_ptr<form_aktsverki> form_;
    shell::Session& session_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    controls::FilterContext filterContext_;
};

}  // namespace vorn::ledger
