#pragma once

// The window of form_analitika_new: groups on the left, their entries on the right, the
// buttons of each list above it. Every action goes to the form; the window shows its lists.

#include "reference/form_analitika_new.h"

#include <QDialog>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace vorn::reference {

class ListView;

class AnalitikaDialog : public QDialog {
    Q_OBJECT
public:
    AnalitikaDialog(form_analitika_new& form, shell::Session& session, QWidget* parent = nullptr);

    ListView* leftList() const { return left_; }
    ListView* rightList() const { return right_; }
    // After a change of organisation.
    void orgrefresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* button(const QString& caption, const QString& tip, QHBoxLayout* row);
    void showLists();
    void layRight();

    form_analitika_new& form_;
    shell::Session& session_;
    ListView* left_ = nullptr;
    ListView* right_ = nullptr;
    QVBoxLayout* rightBox_ = nullptr;
    int rightLayout_ = -1;
};

}  // namespace vorn::reference
