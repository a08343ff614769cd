#pragma once

// The window of form_parameters: one page frame, each control handing its change to the form
// at once and showing what the form says it holds afterwards.

#include "settings/form_parameters.h"

#include "shell/forms/dialog_ui.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"

#include <QDialog>
#include <QHash>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace vorn::shell {
class Session;
}
namespace vorn::controls {
class CodePicker;
}

namespace vorn::settings {

class ParametersDialog : public shell::CentredDialog {
    Q_OBJECT
public:
    ParametersDialog(form_parameters& form, shell::Session& session, QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_Settings_; }
    // A control by its page and name, as the tests find it.
    QWidget* control(int page, const QString& name) const;

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* page1();
    QWidget* page2();
    QWidget* page3();
    QWidget* page4();
    QWidget* page5();
    QListWidget* orgList(int page, QWidget* parent);
    QAbstractButton* check(int page, const char* name, const QString& caption, QWidget* parent);
    QLineEdit* text(int page, const char* name, int maxLength, QWidget* parent);
    QComboBox* combo(int page, const char* name, const QStringList& rows, QWidget* parent);
    void addRow(QGridLayout* grid, int row, const QString& label, QWidget* field);

    void bindPicker(int page, const QString& name, controls::CodePicker* picker);
    QWidget* accountPicker(int page, const char* name, QWidget* parent);
    QWidget* placePicker(const char* name, QWidget* parent);
    // Every date box reads what was typed in it; false after the refusal of one.
    bool commitTypedDates();
    QWidget* dateBox(int page, const char* name, QWidget* parent);
    QWidget* defaultCodeBox(const char* name, const QString& mask, QWidget* parent);
    QComboBox* orgCombo(const char* name, QWidget* parent);
    QWidget* analyticBox(const char* name, QWidget* parent);

    void showPage(int page);
    void showAppearance();
    void showRules();
    void showPassports();
    void showEditor();
    void showPanel();
    void showExamples();
    void pageActivated(int index);
    void finish();

    form_parameters& form_;
    shell::Session& session_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    QTabWidget* m_Settings_ = nullptr;
    QHash<QString, QWidget*> controls_;
    QListWidget* lists_[form_parameters::kPages + 1] = {};
    QButtonGroup* mainDate_ = nullptr;
    QSpinBox* offsets_[3] = {};
    QWidget* panel_ = nullptr;
    QComboBox* passports_ = nullptr;
    QWidget* editor_ = nullptr;
    QLineEdit* layout_ = nullptr;
    QLineEdit* example_ = nullptr;
    QButtonGroup* numbering_ = nullptr;
    QLabel* primer2_ = nullptr;
    QLabel* primer3_ = nullptr;
    QLabel* primer31_ = nullptr;
    struct SampleBox {
        QLineEdit* box;
        int back;  // the colour of form_parameters::Colour behind the text, or -1
        int fore;
    };
    std::vector<SampleBox> samples_;
    QButtonGroup* pictures_ = nullptr;
    QComboBox* enter_ = nullptr;
    QSpinBox* spnDecimals_ = nullptr;
    QWidget* changePlanCaption_ = nullptr;
    bool finished_ = false;
    bool showing_ = false;
};

}  // namespace vorn::settings
