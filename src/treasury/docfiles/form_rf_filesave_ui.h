#pragma once

// The window of form_rf_filesave: the version list, the kind's option container, the
// folder with its browse button, the header values and Treasury client buttons, Save and
// Cancel. The controls show what the form holds; each change goes back to it.

#include "treasury/docfiles/form_rf_filesave.h"

#include <QDialog>
#include <QVariantList>

#include <functional>

#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorn::grids {
class m_srch_select;
}

namespace vorn::panels {
class ad_main_functions;
class m_date_panel;
class PanelWindows;
}  // namespace vorn::panels

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

// form_rf_filesave (document key, kind number), modal over `parent` through `execDialog`;
// nothing is shown when the arguments are not two numbers or the kind is not 1 to 14.
void openFileSave(shell::Session& session, const QVariantList& args, QWidget* parent,
                  const std::function<int(QDialog&)>& execDialog);

class FileSaveDialog : public QDialog {
    Q_OBJECT
public:
    // `windows` and `functions` serve the date panels of the directories.
    FileSaveDialog(form_rf_filesave& form, db::Database& db, int kodOrg,
                   panels::ad_main_functions& functions, QWidget* parent = nullptr);

    QComboBox* formatList() const { return m_FormatList; }
    QLineEdit* folderBox() const { return m_File; }
    QPushButton* saveButton() const { return m_ComSave; }
    QPushButton* cancelButton() const { return cmdCancel; }
    // A control of the option containers by its name (m_Pocht, AP_FullFrom, m_KPP ...).
    QWidget* control(const QString& name) const;

    void save();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QCheckBox* check(QWidget* parent, const char* name, const QString& caption, bool& value);
    QLineEdit* text(QWidget* parent, const char* name, int length, QString& value);
    void showForm();

    form_rf_filesave& form_;
    QComboBox* m_FormatList = nullptr;
    QLineEdit* m_File = nullptr;
    QPushButton* m_ComBrows = nullptr;
    QPushButton* m_SED_Def = nullptr;
    QPushButton* m_PochInf = nullptr;
    QPushButton* m_ComSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QWidget* container_ = nullptr;
    QRadioButton* variant1_ = nullptr;
    QRadioButton* variant2_ = nullptr;
    grids::m_srch_select* m_srch_select = nullptr;
    panels::m_date_panel* m_Date_St = nullptr;
    panels::m_date_panel* m_Date_Fn = nullptr;
    std::map<QString, QWidget*> controls_;
    bool activated_ = false;
};

}  // namespace vorn::treasury
