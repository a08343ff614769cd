#pragma once

// The window of form_enter_string2: the text box txtKodReplace with the column's mask, and
// the lookup list that F1 or a right click on the box opens.

#include "ui/grids/form_enter_string2.h"

#include <QDialog>

class QLineEdit;
class QTreeView;

namespace vorn::grids {

// The lookup list: the codes and names of the column's reference rows, read-only. A right
// click, Enter or Ctrl+W chooses the current row; Esc closes it without a choice.
class CodeLookupDialog : public QDialog {
    Q_OBJECT
public:
    CodeLookupDialog(CursorModel& rows, int start, QWidget* parent = nullptr);
    // The chosen row (0 first); -1 when none was chosen.
    int chosen() const { return chosen_; }

    QTreeView* list;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void choose();

    int chosen_ = -1;
};

class EnterString2Dialog : public QDialog {
    Q_OBJECT
public:
    EnterString2Dialog(form_enter_string2& form, QWidget* parent = nullptr);

    // The dialog, modal: what the caller gets back.
    static EnterString2Result ask(db::Database& db, const shell::PublicVars& pub,
                                  const XValue& left, const XValue& top, const QString& column,
                                  const XValue& caption = {}, const XValue& initial = {},
                                  const EnterString2Result& start = {}, QWidget* parent = nullptr);

    // The lookup (F1 or a right click on the box).
    void lookup();

    QLineEdit* txtKodReplace;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString boxValue() const;

    form_enter_string2& form_;
};

}  // namespace vorn::grids
