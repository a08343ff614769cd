#pragma once

// cls_txt_spr: the record lookup container. A text box and a lookup button that open the
// record reference window over the book its settings describe (the save_ properties it
// inherits) and keep the key of the chosen row in save_value. The key is never typed: the
// box shows only what the wrapper that holds the container derives from the key (as a rule
// the row's name), through the valid hook.

#include "ui/controls/base_button_ui.h"
#include "ui/controls/cls_text_ui.h"
#include "ui/controls/record_lookup.h"

#include <QFrame>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace vorn::controls {

class cls_txt_spr : public QWidget, public RecordBook {
    Q_OBJECT
public:
    cls_txt_spr(shell::ParameterReader& parameters, RecordLookup& lookup,
                QWidget* parent = nullptr);

    CodeBox* Base_text1;
    base_button* Base_button1;
    QFrame* Shape3;

    // The wrapper's Valid: shows the text for save_value; `chosen` is true after a choice in
    // the window. The container's own does nothing.
    std::function<void(bool chosen)> valid;
    // The wrapper's run-time settings, made just before each opening (a query, a condition,
    // extra values for the edit form).
    std::function<void()> beforeOpening;

    // Opens the window: at the given offsets (top, left) or, without them, at the pointer's
    // place within the form, each plus the box's place in the form. A chosen key goes into
    // save_value and valid(true) runs; false when nothing was chosen.
    bool RightClick(std::optional<std::pair<int, int>> offsets = std::nullopt);

    // The standard accessors of the wrappers.
    const db::Value& get_value() const { return save_value; }
    void set_value(const db::Value& key);
    QString get_im() const { return Base_text1->text(); }
    void set_im(const QString& text) { Base_text1->setText(text); }
    void set_enabled(bool enabled);
    // The wrapper's Resize: the container takes the width and height, the box W - 24 by
    // H - 1, the button and its frame the room at the right.
    void fit(int width, int height);

    // The request of the last opening, as the window got it.
    const std::optional<RecordLookupRequest>& lastRequest() const { return last_; }

private:
    void runValid(bool chosen);

    RecordLookup& lookup_;
    std::optional<RecordLookupRequest> last_;
};

}  // namespace vorn::controls
