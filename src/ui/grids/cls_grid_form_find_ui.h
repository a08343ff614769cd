#pragma once

// The journal grid's own search and filter prompt: a text box, the box "с любой частью" and
// one button, modal, placed where the grid asks. The grid opens it unless its host gives
// the grid another window for searching and filtering.

#include "ui/grids/cls_grid_form.h"

#include <QDialog>
#include <QPoint>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace vorn::grids {

class GridFindPrompt : public QDialog {
    Q_OBJECT
public:
    using Step = std::function<void(const QString& value, bool anyPart, bool next)>;

    // The search: every change of the text, and the button, call `step` with the text
    // lower-cased and without its surrounding blanks; Enter and Esc close it.
    static void search(QWidget* parent, QPoint at, const QString& mask, const Step& step);
    // The filter: Enter or the button give back the text; Esc gives nothing.
    static std::optional<FindAnswer> filter(QWidget* parent, QPoint at, const QString& mask);

    // `mask` is the column's input mask as the forms write it ("999 XX XXX"); every place of
    // it may be left unfilled.
    GridFindPrompt(bool filterMode, const QString& mask, QWidget* parent = nullptr);
    FindAnswer answer() const;
    Step step;

private:
    void report(bool next);

    QLineEdit* text_;
    QCheckBox* anyPart_;
};

}  // namespace vorn::grids
