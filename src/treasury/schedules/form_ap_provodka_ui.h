#pragma once

// The window of form_ap_provodka: the date, the number with its prefix and suffix, the
// account, the budget kind, which operations to make, "Записать" and "Отмена". Modal.

#include "treasury/schedules/form_ap_provodka.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorn::panels {
class ad_main_functions;
class m_date_panel;
class QtPanelWindows;
}  // namespace vorn::panels

namespace vorn::treasury {

class ApProvodkaDialog : public QDialog {
    Q_OBJECT
public:
    ApProvodkaDialog(form_ap_provodka& form, shell::Session& session, QWidget* parent);
    ~ApProvodkaDialog() override;

    panels::m_date_panel* m_date;
    QLineEdit* txtPrefix;
    QLineEdit* txtNumber;
    QLineEdit* txtSuffix;
    QComboBox* cmbAccount;
    QComboBox* cmbBudget;
    QRadioButton* optFinancing;
    QRadioButton* optDistribution;
    QRadioButton* optBoth;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

private:
    void take();
    void mark();

    form_ap_provodka& form_;
    std::unique_ptr<panels::QtPanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> functions_;
};

// The posting with its caller's arguments; G_Return holds the document's counter, or -1.
void openApProvodka(shell::Session& session, const QVariantList& args, QWidget* parent,
                    const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::treasury
