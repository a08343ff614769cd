#pragma once

// The window of form_bankrek: the card list and the requisites list one above the other,
// the requisites editor at the right, the picker's bar at the bottom and, when help is on,
// the help pane under a splitter. Every action goes to the form; the window shows what it
// says.

#include "reference/form_bankrek.h"

#include <QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QToolButton;

namespace vorn::controls {
class base_text;
}
namespace vorn::panels {
class ad_main_functions;
class m_grid_panel;
class QtPanelWindows;
}  // namespace vorn::panels

namespace vorn::reference {

class BankrekDialog : public QDialog {
    Q_OBJECT
public:
    BankrekDialog(form_bankrek& form, shell::Session& session, QWidget* parent = nullptr);
    ~BankrekDialog() override;

    // The card list and the requisites list: grid panels over the form's lists.
    panels::m_grid_panel* cardList() const { return cards_; }
    panels::m_grid_panel* requisitesList() const { return requisites_; }
    QWidget* editor() const { return editor_; }
    QPushButton* button(const char* name) const;
    controls::base_text* field(const char* name) const;
    QPlainTextEdit* nameBox() const { return txtOrg_; }
    // The help pane with the page of this window, made once, hidden until asked for.
    void dim_viewhelp();
    QTextBrowser* helpPane() const { return help_; }
    // The pointer over the buttons and the find labels: the ordinary one (true) or the help
    // pointer (false), for the pane's help on an element.
    void help_on_element(bool ordinary);
    // The pane's help-on-element state: the buttons explain themselves instead of acting,
    // but for " Отмена" and the exit.
    bool flag_spravka = false;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    controls::base_text* text(const char* name, QWidget* parent, int width);
    void takeEntries();
    void showForm();
    void act(const std::function<void()>& action);
    // True when the help on an element takes the button's click.
    bool helpTakes(const QString& button);
    // A hook of a panel's button: the form's action, and the panel's own step skipped.
    std::function<bool()> hookOf(std::function<void()> action);
    void setUpPanels();
    // The cards the card list shows, in its order, while its find box hides some of the
    // form's; none while it shows them all.
    std::optional<std::vector<std::int64_t>> shownCards() const;

    form_bankrek& form_;
    shell::Session& session_;
    std::unique_ptr<panels::QtPanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> ad_main_functions1_;
    panels::m_grid_panel* cards_;
    panels::m_grid_panel* requisites_;
    bool syncing_ = false;
    QWidget* lists_;
    QWidget* editor_;
    QWidget* pickerBar_;
    QSplitter* splitter_;
    QTextBrowser* help_ = nullptr;
    QPushButton* razdel_;
    QComboBox* combo1_;
    QPlainTextEdit* txtOrg_;
    QPlainTextEdit* txtOrgBank_;
    QCheckBox* chkOrgDef_;
    controls::base_text* bankName_;
    QLabel* bankBoxes_;
    std::vector<controls::base_text*> texts_;
    std::vector<QPushButton*> buttons_;
};

}  // namespace vorn::reference
