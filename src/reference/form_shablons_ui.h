#pragma once

// The window of form_shablons: the list of the shipped templates, the note of the Treasury
// appendices, " Запуск" and " Выход".

#include "reference/form_shablons.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vorn::shell {
class Session;
}

namespace vorn::reference {

class ShablonsDialog : public QDialog {
    Q_OBJECT
public:
    ShablonsDialog(const form_shablons& form, QWidget* parent = nullptr);

    QTableWidget* list;
    QLabel* lblNote;
    QPushButton* cmdRun;
    QPushButton* cmdExit;
    QToolButton* cmdOpen;
    QToolButton* cmdDelete;
    // " Запуск", Enter and a double click on the current row.
    std::function<void(int row)> run;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runCurrent();
};

// The window over a variant (1 when none is given), modal.
void openShablons(shell::Session& session, int variant, QWidget* parent,
                  const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::reference
