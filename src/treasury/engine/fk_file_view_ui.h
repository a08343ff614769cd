#pragma once

// The window of m_class_fk_file_view: the pages of line kinds, the boxes of the marks, the
// text and the hint.

#include "treasury/engine/fk_file_view.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QTabBar;
class QWidget;

namespace vorn::treasury {

class FileViewDialog : public QDialog {
public:
    FileViewDialog(m_class_fk_file_view& view, QWidget* parent = nullptr);

    QTabBar* pages() const { return pages_; }
    QCheckBox* box(int number) const { return boxes_[size_t(number - 1)]; }
    QPlainTextEdit* textBox() const { return text_; }
    QPlainTextEdit* hintBox() const { return hint_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBoxes();
    void showText();
    void updateHint();

    m_class_fk_file_view& view_;
    QTabBar* pages_;
    QWidget* area_;
    std::vector<QCheckBox*> boxes_;
    QPlainTextEdit* text_;
    QPlainTextEdit* hint_;
    bool filling_ = false;
};

// The viewer as the report opens it: modal, maximised, until one of its buttons or the close
// box ends it.
void showFileView(m_class_fk_import& exchange, ui::Ui& ui, QWidget* parent = nullptr);

}  // namespace vorn::treasury
