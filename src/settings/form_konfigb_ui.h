#pragma once

// The window of form_konfigb: the organisations list with the column of buttons along its
// right edge. "  Выбрать" is the only way out, so leaving always hands the current
// organisation to the toolbar.

#include "settings/form_konfigb.h"

#include <QDialog>

class QTreeWidget;

namespace vorn::settings {

class KonfigbDialog : public QDialog {
    Q_OBJECT
public:
    explicit KonfigbDialog(form_konfigb& form, QWidget* parent = nullptr);

    QTreeWidget* lstOrg() const { return lstOrg_; }

protected:
    void reject() override {}  // Esc does nothing; Select closes
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Back in front, the list reads the organisations again: one that another workstation
    // added or changed meanwhile shows.
    void changeEvent(QEvent* event) override;

private:
    void showList();
    void run(void (form_konfigb::*action)());

    form_konfigb& form_;
    QTreeWidget* lstOrg_;
    bool activatedBefore_ = false;  // the first activation follows the opening's own read
};

}  // namespace vorn::settings
