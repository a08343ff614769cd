#pragma once

// The add-ons' window: the module list above with its run button, the function list below
// with its delete and run buttons, and the exit button.

#include "admin/addons/form_add_ons.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <memory>

class QPushButton;
class QTableView;

namespace vorn::shell {
class FormRegistry;
}

namespace vorn::admin::addons {

// One of the two lists, read-only.
class AddOnListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AddOnListModel(const std::vector<AddOnRow>& rows, QObject* parent = nullptr)
        : QAbstractTableModel(parent), rows_(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The rows changed under the model.
    void refresh();

private:
    const std::vector<AddOnRow>& rows_;
};

class AddOnsWindow : public QDialog {
    Q_OBJECT
public:
    explicit AddOnsWindow(std::unique_ptr<form_add_ons> form, QWidget* parent = nullptr);
    ~AddOnsWindow() override;

    form_add_ons& form() { return *form_; }
    QTableView* moduls() const { return grdListModuls_; }
    QTableView* functions() const { return grdListFunctions_; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void takeCurrent();
    void refresh();

    std::unique_ptr<form_add_ons> form_;
    AddOnListModel* modulModel_ = nullptr;
    AddOnListModel* functionModel_ = nullptr;
    QTableView* grdListModuls_ = nullptr;
    QTableView* grdListFunctions_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace vorn::admin::addons
