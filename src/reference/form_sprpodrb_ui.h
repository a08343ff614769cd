#pragma once

// The window of form_sprpodrb: the list of subdivisions on the left, the edit fields on the
// right, the buttons above. Every action goes to the form; the window shows what it says.

#include "reference/form_sprpodrb.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vorn::controls {
class base_text;
}

namespace vorn::reference {

class ListView;

class SprpodrbDialog : public QDialog {
    Q_OBJECT
public:
    SprpodrbDialog(form_sprpodrb& form, shell::Session& session, QWidget* parent = nullptr);

    ListView* list() const { return list_; }
    QPushButton* cmdNew() const { return cmdNew_; }
    QPushButton* cmdChange() const { return cmdChange_; }
    QPushButton* cmdDelete() const { return cmdDelete_; }
    controls::base_text* field(const char* name) const;
    // The form's refresh after a change of organisation or working date.
    void orgrefresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    controls::base_text* text(const char* name, QWidget* parent);
    void takeEntries();
    // The form's state in the window, the focus put where the form asks.
    void showForm();
    // The same without moving the focus: a box left by the user lets it go where it went.
    void showFields();

    form_sprpodrb& form_;
    shell::Session& session_;
    ListView* list_;
    QPushButton* cmdNew_;
    QPushButton* cmdChange_;
    QPushButton* cmdDelete_;
    QToolButton* cmdPrint_;
    QToolButton* cmdClose_;
    QLabel* razdelName_;
    QLabel* meansLabel_;
    QLabel* meansCode_;
    QLabel* defLabel_;
    QCheckBox* chkDef_;
    QWidget* fields_;
    std::vector<controls::base_text*> texts_;
};

}  // namespace vorn::reference
