#pragma once

// The window of form_komissiya: the chairman, eight members and the appointing order, with
// " Сохранить" (Ctrl+S) and "  Отменить " (Esc).

#include "materials/form_komissiya.h"

#include <QDialog>

#include <vector>

class QLineEdit;

namespace vorn::materials {

class KomissiyaDialog : public QDialog {
    Q_OBJECT
public:
    KomissiyaDialog(form_komissiya& form, QWidget* parent = nullptr);

    QLineEdit* field(int i) const { return boxes_[i]; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void save();

    form_komissiya& form_;
    std::vector<QLineEdit*> boxes_;
};

}  // namespace vorn::materials
