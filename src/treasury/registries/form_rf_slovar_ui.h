#pragma once

// The window of form_rf_slovar: the master panel with its label, list, buttons, find box and
// filter button, the filter panel of dates, the detail panel below the splitter.

#include "treasury/registries/form_rf_slovar.h"

#include <map>

#include <QAbstractTableModel>
#include <QDialog>
#include <QVariantList>

#include <functional>

class QCheckBox;
class QRadioButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QToolButton;

namespace vorn::panels {
class paneldate;
}

namespace vorn::treasury {

// One of the two lists of the form as the grid shows it: its shown columns, their captions.
class RegistryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RegistryListModel(const form_rf_slovar& form, bool detail, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void reload();

private:
    const form_rf_slovar& form_;
    bool detail_;
};

class RegistryDialog : public QDialog {
    Q_OBJECT
public:
    // The form has been opened with its kind.
    RegistryDialog(form_rf_slovar& form, shell::Session& session, QWidget* parent = nullptr);

    QLabel* m_Label1;
    QTableView* m_Grild1;
    QPushButton* buttons[form_rf_slovar::ButtonCount];
    QLineEdit* m_Find;
    QToolButton* m_Filter;
    QFrame* m_FiltrPanel;
    QCheckBox* m_Start;
    QCheckBox* m_Finish;
    panels::paneldate* m_DateSt;
    panels::paneldate* m_DateFn;
    QToolButton* m_FilterClose;
    QSplitter* m_Spliter1;
    QWidget* m_Panel2;
    QLabel* m_Label2;
    QTableView* m_Grild2;
    QPushButton* detailButtons[form_rf_slovar::LineButtonCount];
    // The print settings of the cash-withdrawal request forms, over the lists while shown.
    QFrame* m_Setting_Print_ZS;
    std::map<QString, QCheckBox*> settingBoxes;  // by key
    QList<QRadioButton*> signOptions;
    QList<QRadioButton*> groupOptions;
    QPushButton* settingsClose;

    // Reads the form again: lists, current rows, buttons, the find box and the filter.
    void sync();
    // prog_orgrefresh: the list read again from its first row.
    void orgrefresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void run(const std::function<void()>& command);
    void holdSplitter();
    void buildSettings();
    void syncSettings();

    form_rf_slovar& form_;
    RegistryListModel* masterModel_;
    RegistryListModel* detailModel_;
    bool syncing_ = false;
    bool activated_ = false;
};

// form_rf_slovar with its kind, modal over `parent` through `execDialog`; the editors and the
// save dialog are opened by name from `forms`.
void openRegistry(shell::Session& session, shell::FormRegistry& forms, const QVariantList& args,
                  QWidget* parent, const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::treasury
