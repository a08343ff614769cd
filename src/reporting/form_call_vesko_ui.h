#pragma once

// The window of form_call_vesko: the two folders with their dialog buttons, the budget kinds
// and the period, the options of a run, the notice of the chart of accounts and the run and
// close buttons. Every action goes to the plain class; the lists of a run are shown in the
// read-only browse window, which the run waits for.

#include "reporting/form_call_vesko.h"
#include "ui/controls/filter_controls_ui.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vorn::report {
class BrowseWindow;
}

namespace vorn::reporting {

class CallVeskoWindow : public QWidget {
    Q_OBJECT
public:
    CallVeskoWindow(std::unique_ptr<form_call_vesko> form, shell::Session& session,
                    controls::MarkingDialogs* marking, QWidget* parent = nullptr);
    ~CallVeskoWindow() override;

    form_call_vesko& form() { return *form_; }

    // prog_orgrefresh: the folders, kinds and autonomous box, then the period.
    void orgrefresh();

    QLineEdit* txtPath;
    QPushButton* cmdPath;
    QLineEdit* txtPathDB;
    QPushButton* cmdPathDB;
    controls::cls_vidb* Cls_vidb1;
    controls::cls_daterange* Cls_daterange1;
    QCheckBox* chkSpeedUp;
    QCheckBox* chk5Plan;
    QCheckBox* chk5Prov;
    QCheckBox* chkLimFromAssig;
    QLabel* lblLimFromAssig_chk;
    QCheckBox* chkNextAssigFromCurrent;
    QLabel* lblNextAssigFromCurrent_chk;
    QCheckBox* chkAutonomnoeOrg;
    QCheckBox* chkOldRun;
    QLabel* Label11;
    QLabel* lblObnovl;
    QPlainTextEdit* txtObnovl;
    QPushButton* cmdRun;
    QPushButton* cmdExit;
    // Called once a list's browse window is up (a test reads and closes it there).
    std::function<void(report::BrowseWindow&)> listShown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showForm(const form_call_vesko& f);
    void showList(const ConsistencyList& list);

    std::unique_ptr<form_call_vesko> form_;
    shell::Session& session_;
    controls::FilterContext filterContext_;
    QLabel* lbl5Plan_ = nullptr;
    QLabel* lbl5Prov_ = nullptr;
    bool destroyed_ = false;
    // While a list's browse window is open the run is still under way in this window.
    bool browsing_ = false;
};

}  // namespace vorn::reporting
