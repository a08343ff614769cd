#pragma once

// The window of the consolidation choice: the rows not marked and the rows marked side by
// side with the move buttons between them, and "ОК". Every action goes to the form.

#include "settings/form_consolidate.h"
#include "ui/controls/marking_dialogs.h"

#include <QDialog>

#include <functional>

class QTreeWidget;

namespace vorn::settings {

class ConsolidateDialog : public QDialog {
    Q_OBJECT
public:
    // `left` and `top` as the callers give them: a top of 0 leaves the window centred.
    ConsolidateDialog(form_consolidate& form, int left = 0, int top = 0, QWidget* parent = nullptr);

    QTreeWidget* lstAvailable() const { return lstAvailable_; }
    QTreeWidget* lstSelected() const { return lstSelected_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLists();
    void run(void (form_consolidate::*action)());
    void ok();

    form_consolidate& form_;
    int left_;
    int top_;
    QTreeWidget* lstAvailable_;
    QTreeWidget* lstSelected_;
};

// The dialogs as the filters and pickers of the report headers open them, over `parent`.
class ConsolidationDialogs : public controls::MarkingDialogs {
public:
    ConsolidationDialogs(shell::Session& session, QWidget& parent,
                         std::function<int(QDialog&)> execDialog)
        : session_(session), parent_(parent), execDialog_(std::move(execDialog)) {}

    void consolidateAny(int left, int top, const QString& table, const QString& codeField,
                        const QString& nameField, const controls::BookCondition& where) override;
    void consolidateVidb(int left, int top) override;
    void consolidateOrg();

private:
    void run(form_consolidate& form, int left, int top);

    shell::Session& session_;
    QWidget& parent_;
    std::function<int(QDialog&)> execDialog_;
};

}  // namespace vorn::settings
