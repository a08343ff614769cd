#pragma once

// base_text: the text box that every input field of the program is made from. It takes its
// colours from the parameters when it is made, remembers the value it had when it got the
// focus, and turns F1 and a right click into a request for the field's lookup, which the
// lookup containers and the forms fill in.

#include "shell/services/parameter_stores.h"
#include "ui/controls/control_look.h"

#include <QLineEdit>

namespace vorn::controls {

class base_text : public QLineEdit {
    Q_OBJECT
public:
    base_text(shell::ParameterReader& parameters, QWidget* parent = nullptr);

    // The check when the field is left; false keeps the focus in it. Accepts every value;
    // containers and forms give their checks.
    virtual bool Valid(bool rightClick);
    // The lookup hook: F1 asks for it with the offsets 10 and 10, a right click with the
    // pointer's offset over the field. Does nothing here; by default it tells whoever
    // listens through lookupRequested.
    virtual void RightClick(int top, int left);

    // What a save reads first when its key leaves the focus where it is: the box of `window`
    // that has the focus is checked as when it is left. False when it refused (the focus
    // stays in it); true otherwise.
    static bool takeFocused(const QWidget& window);

    const FocusColours& colours() const { return colours_; }
    // The value at the moment the field got the focus; empty while it does not have it.
    const QString& gotfocus_value() const { return gotfocus_value_; }

signals:
    void lookupRequested(int top, int left);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    FocusColours colours_;
    QString gotfocus_value_;
    bool checking_ = false;
    bool holding_ = false;
};

// The widget that a mouse press is giving the focus to while `box` is being left; nothing
// when the box is left otherwise (a key, the program). Read before the box's check, whose
// message takes the mouse's buttons.
QWidget* pressTakingFocus(const QWidget& box);
// A box whose check refused its text as it was left keeps the focus as if it had never been
// left: the focus comes back once the leaving is over, and the press that took the focus
// away (to `pressTaker`, from pressTakingFocus) reaches nothing, so that the button clicked
// does not run its command over the refused text.
void keepFocusAfterRefusal(QWidget& box, QWidget* pressTaker);

// What a box tells when a paste was longer than its room: how much of it went in.
QString pastedTooShort(qsizetype pasted, qsizetype room);

// A paste longer than the box's room is refused whole, with a beep and a word beside the box:
// the toolkit would keep its start and drop the rest unseen. The keys and the middle button
// refuse so; the editing menu then offers no paste. Call once per box without an input mask.
void refuseLongPastes(QLineEdit& box);
// The words shown beside a box that refused a paste of `pasted` characters with `room` left.
QString pasteRefused(qsizetype pasted, qsizetype room);

// The box takes at most what `column` of `table` stores, so that nothing typed is cut when it
// is written, and a plain box refuses a paste longer than its room as refuseLongPastes does
// (a base_text keeps what fits and says so); a column that the catalog does not know as text
// leaves the box as it is.
void fitToColumn(QLineEdit& box, QStringView table, QStringView column);

// A code of up to `places` digits: letters and signs are not taken, and typing goes where the
// user clicked, as a box with a digit mask of the toolkit (whose unfilled places keep the
// cursor from the start) would not. A paste longer than its room, or with anything but digits,
// is refused whole with a word beside the box.
void takeDigits(QLineEdit& box, int places);
// A paste with anything but digits is refused with a word beside the box: a box whose validator
// takes digits alone would otherwise drop it without one. Call once per box without an input
// mask; takeDigits does so itself.
void refuseNonDigitPastes(QLineEdit& box);
// The words shown beside a box of digits that refused `pasted`.
QString pasteNotDigits(const QString& pasted);

// A box with an input mask types from its first unfilled place whenever a click, or the
// toolkit setting the text, leaves the cursor beyond it: the toolkit would type from the
// click on, skipping the places before it, and take nothing after a click past the end. A
// cursor put among the filled places stays there, to correct them. Call once per box; the
// mask may change afterwards.
void typeFromFirstFree(QLineEdit& box);
// Every box made with an input mask is made so: the toolkit's mask (an empty one takes the mask
// away), typing from the first unfilled place.
void setMaskedEntry(QLineEdit& box, const QString& toolkitMask);

}  // namespace vorn::controls
