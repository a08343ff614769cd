#pragma once

// The window of the transfer of children between groups. Every action goes to the form.

#include "parentalfees/master/form_rod_plata_uchet_group.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vorn::parentalfees {

// The children a transfer could not move: the old registration, the child, the category and
// the balance of each, read only.
class NotMovedDialog : public QDialog {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("Не перенесённые дети");
    NotMovedDialog(const std::vector<form_rod_plata_uchet_group::NotMoved>& children,
                   QWidget* parent = nullptr);
    QTableWidget* m_Grid;
};

class UchetGroupDialog : public QDialog {
    Q_OBJECT
public:
    // `execDialog` shows the list of the children not moved, modal (exec when not given).
    UchetGroupDialog(form_rod_plata_uchet_group& form, QWidget* parent = nullptr,
                     std::function<int(QDialog&)> execDialog = {});

    QComboBox* m_GrupOld;
    QComboBox* m_GrupNew;
    QToolButton* Command3;
    QComboBox* m_Date;
    QTableWidget* m_Grild;
    QPushButton* m_BEdit;
    QCheckBox* m_Check;
    QCheckBox* m_Check2;
    QPushButton* m_BAdd;
    QPushButton* Command7;

private:
    void fillGroups();
    void showRows();
    void colour();

    form_rod_plata_uchet_group& form_;
    std::function<int(QDialog&)> execDialog_;
};

}  // namespace vorn::parentalfees
