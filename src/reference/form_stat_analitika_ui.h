#pragma once

// The window of form_stat_analitika: the tree of the economic articles of the working year
// with their analytic articles, the buttons of its commands and the shortcut menu
// menu_for_statan. Every action goes to the form; the window only shows its nodes.

#include "reference/form_stat_analitika.h"
#include "ui/grids/grid_menus.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorn::grids {
struct CodeAndName;
}

namespace vorn::shell {
class ErrorHandlerScope;
class FormRegistry;
}  // namespace vorn::shell

namespace vorn::reference {

class StatAnalitikaDialog : public QDialog, public grids::GridMenuHost {
    Q_OBJECT
public:
    StatAnalitikaDialog(form_stat_analitika& form, shell::Session& session,
                        QWidget* parent = nullptr);
    ~StatAnalitikaDialog() override;

    // Every dialog that the window opens passes here; tests answer them.
    std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); };

    bool menuCall(const QString& call, const QVariantList& args) override;
    QTreeWidget* tree() const { return oleTree_; }
    QTreeWidgetItem* item(const QString& key) const { return items_.value(key); }
    // The picture of a default code.
    static QIcon marker();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void choose();
    void addCode();
    void editCode();
    // The entry dialog at the pointer: the confirmed code and name, nothing after Esc.
    std::optional<grids::CodeAndName> enter(const QString& kod, const QString& im);
    void run(const std::function<void()>& command);

    form_stat_analitika& form_;
    shell::Session& session_;
    QTreeWidget* oleTree_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    QToolButton* cmdNew_;
    QToolButton* cmdEdit_;
    QToolButton* cmdDelete_;
    QToolButton* cmdMark_;
    QToolButton* cmdFind_;
    QToolButton* optFiltr_;
    QHash<QString, QTreeWidgetItem*> items_;
    std::unique_ptr<shell::ErrorHandlerScope> errors_;
    bool syncing_ = false;
};

// The window in picker mode: the chosen code, nothing when the window was left without one.
std::optional<QString> pickStatAn(
    shell::Session& session, QWidget* parent, const QString& lStat, const QString& lAn,
    bool lCheck = true,
    const std::function<int(QDialog&)>& execDialog = [](QDialog& d) { return d.exec(); });

// form_stat_analitika under its name: without arguments the list of the menu, with an
// article, a code and the check flag the picker (whose choice the registry does not carry:
// a field that wants it calls pickStatAn).
void registerStatAnalitikaForms(shell::FormRegistry& forms, shell::Session& session,
                                QWidget& parent, const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::reference
