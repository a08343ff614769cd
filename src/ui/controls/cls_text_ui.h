#pragma once

// cls_text: a code box with its lookup button, a caption and the name of the entered code.
// It knows how to open the code reference window over its book (the save_ settings it
// inherits) and take the chosen code back; how a typed code is checked is given by whoever
// places it. CodePicker is the common frame of the ready pickers that hold one as Cls_text1.

#include "ui/controls/base_button_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/code_check.h"

#include <QFrame>
#include <QLabel>

#include <functional>

namespace vorn::controls {

// A label that tells of a double click (clearing a picker).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The code box of a container: its check and its lookup are those the container is given.
class CodeBox : public base_text {
    Q_OBJECT
public:
    using base_text::base_text;
    std::function<void()> check;
    std::function<void(std::optional<std::pair<int, int>>)> lookup;

    bool Valid(bool rightClick) override;
    void RightClick(int top, int left) override;
};

// A form's input mask ("999 XX XXX": 9 a digit or blank, X any character, the rest shown as
// it stands) as the box's own.
void setFoxMask(QLineEdit& box, const QString& mask);

class cls_text : public QWidget, public CodeBook {
    Q_OBJECT
public:
    cls_text(shell::ParameterReader& parameters, CodeLookup& lookup, QWidget* parent = nullptr);

    CodeBox* Base_text1;
    QFrame* Shape3;
    base_button* Base_button1;
    ClickLabel* Label1;
    ClickLabel* Label2;

    // The standard opening: the window over the book at the box's code, placed by the given
    // offsets (top, left) or by the pointer's offset; a chosen code goes into the box, which
    // takes the focus. False when nothing was chosen.
    bool standardOpening(std::optional<std::pair<int, int>> offsets);
    // One opening of the window over a book at a code, anchored at a box of the form: the
    // given offsets, else the pointer's offset when asked for, else the box's corner. The
    // chosen code, or nothing.
    std::optional<QString> ask(const CodeBook& book, const QString& code, QWidget& box,
                               std::optional<std::pair<int, int>> offsets, bool pointer = true);
    // Fills in what a picker's prepared list stands for, before each opening.
    std::function<void(LookupRequest&)> prepareRequest;

    // The name label shows what a check gives.
    void show(const CheckShown& shown);
    // The layout of a box of the given width: caption, box, button, name; lead leaves room
    // before the box for a box of a picker's own.
    void place(int boxWidth, bool textOnly, int lead = 0);
    void fit(int width, int height, bool textOnly);

private:
    CodeLookup& lookup_;
};

// A picker over one code box: the standard accessors, lookup, clearing and resize. The check
// is the standard one over the member's book unless a picker gives its own.
class CodePicker : public QWidget {
    Q_OBJECT
public:
    CodePicker(shell::ParameterReader& parameters, CodeLookup& lookup, CodeCheck check,
               bool fl_text_only, QWidget* parent);

    cls_text* Cls_text1;
    const bool fl_text_only;

    QString get_value() const { return Cls_text1->Base_text1->text(); }
    void set_value(const QString& code);
    QString get_im();
    void set_enabled(bool enabled);
    // Runs the check, shows it and gives its status.
    virtual int check();

protected:
    // Only the pickers whose check gives a status offer it.
    int check_valid() { return check(); }
    // The double click on the caption.
    virtual void clear();
    void resizeEvent(QResizeEvent* event) override;
    // Called after a picker has made its settings.
    void applyLayout(int boxWidth);

    CodeCheck check_;
};

}  // namespace vorn::controls
