#pragma once

// The window of form_enterdoc_set_view: one check box per journal setting, written as it
// changes, and OK.

#include "documents/form_enterdoc_set_view.h"

#include <QDialog>

#include <map>

class QCheckBox;
class QPushButton;

namespace vorn::documents {

class SetViewWindow : public QDialog {
    Q_OBJECT
public:
    explicit SetViewWindow(shell::WorkstationSettings& store, QWidget* parent = nullptr);

    form_enterdoc_set_view& form() { return form_; }
    QCheckBox* box(const QString& key) const;
    // At the caller's screen position, kept on the screen.
    void placeAt(QPoint at);

    QPushButton* cmdOk;

private:
    form_enterdoc_set_view form_;
    std::map<QString, QCheckBox*> boxes_;
};

}  // namespace vorn::documents
