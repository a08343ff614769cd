#pragma once

// The window of form_simpleobor_set_view: the heading, the container of the variant asked
// for (the others are built and read too, hidden) and "  ОК". Each control stores its key
// the moment it changes; the label beside a check box toggles it.

#include "materials/inventories/form_simpleobor_set_view.h"

#include <QDialog>
#include <QLabel>

#include <functional>
#include <map>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QPushButton;

namespace vorn::shell {
class Session;
}

namespace vorn::materials::inventories {

// A label that toggles the check box beside it.
class ToggleLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class SetViewDialog : public QDialog {
    Q_OBJECT
public:
    SetViewDialog(form_simpleobor_set_view& form, int variant, QWidget* parent = nullptr);

    QCheckBox* checkBox(const QString& key) const;
    ToggleLabel* label(const QString& key) const;
    QButtonGroup* options(const QString& key) const;
    QWidget* container(int variant) const;
    QPushButton* cmdOk;

private:
    void applyVar3();

    form_simpleobor_set_view& form_;
    std::map<QString, QCheckBox*> checks_;
    std::map<QString, ToggleLabel*> labels_;
    std::map<QString, QButtonGroup*> options_;
    std::map<int, QWidget*> containers_;
};

// The dialog over the main window, modal through `execDialog`: the variant (7 when none),
// the wished place in the main window's coordinates (none: the designed place). True when it
// was closed with "  ОК"; the settings changed are stored either way.
bool form_simpleobor_set_view_open(shell::Session& session, QWidget& mainWindow,
                                   const std::function<int(QDialog&)>& execDialog,
                                   std::optional<int> variant, std::optional<QPoint> at);

}  // namespace vorn::materials::inventories
