#pragma once

// The window of form_call_dop_functions, and the chooser that the hosts' call_dop_functions
// opens it through.

#include "settings/form_call_dop_functions.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace vorn::settings {

class DopFunctionsDialog : public QDialog {
    Q_OBJECT
public:
    DopFunctionsDialog(form_call_dop_functions& form, QWidget* parent = nullptr);

    QTreeWidget* list() const { return lstSelect_; }
    // Placed near the point it was asked for, inside the main window; centred without one.
    void placeNearPoint();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void layOut();
    void showNote();
    void confirm();

    form_call_dop_functions& form_;
    QTreeWidget* lstSelect_;
    QPlainTextEdit* edtIm_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    QToolButton* optView_;
    bool finished_ = false;
};

// The chooser window of the hosts' additional functions, modal over `parent`.
class DopFunctionsChooser : public controls::DopFunctionsWindow {
public:
    DopFunctionsChooser(shell::Session& session, QWidget& parent,
                        std::function<int(QDialog&)> execDialog)
        : session_(session), parent_(parent), execDialog_(std::move(execDialog)) {}
    shell::XValue open(const controls::DopFunctionsRequest& request) override;

private:
    shell::Session& session_;
    QWidget& parent_;
    std::function<int(QDialog&)> execDialog_;
};

}  // namespace vorn::settings
