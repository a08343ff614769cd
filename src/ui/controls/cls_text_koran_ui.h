#pragma once

// cls_text_koran: the additional analytics picker. In text mode a code box of one of twelve
// small books (koran_kinds.h) with its name and its lookup; in combo mode a list of the set
// rows (all codes, the marked ones, all but the marked ones) and the codes, with a button to
// the marking dialog. The host turns the choice into a condition on its column (condition).

#include "ui/controls/base_combo_ui.h"
#include "ui/controls/cls_text_ui.h"
#include "ui/controls/koran_kinds.h"
#include "ui/controls/marking_dialogs.h"
#include "ui/controls/picker_books.h"

#include <QFrame>
#include <QToolButton>

#include <functional>
#include <memory>

namespace vorn::controls {

class cls_text_koran : public QWidget {
    Q_OBJECT
public:
    // `marking` opens the marking dialog of cmdSelGroup; none: the button does nothing.
    cls_text_koran(PickerContext& context, MarkingDialogs* marking, QWidget* parent = nullptr);

    cls_text* Cls_text1;
    base_combo* Base_combo1;
    QToolButton* cmdSelGroup;
    QFrame* Shape1;
    bool flag_combo = false;

    // Once, from the host's Init: the kind 1 to 12, the mode (true: combo) and the host's
    // condition for the kinds that take one.
    void fill_data(int kind, bool combo, const BookCondition& condition = {});
    void fill_combo(bool firstRun);

    QString get_value() const;
    // The name of the code chosen in the combo, trimmed; empty on its set rows and in the text
    // mode. Unlike get_im it runs no change of the picker, so a change's own hook may ask it.
    QString chosenName() const;
    void set_value(const QString& code);
    QString get_im();
    void set_enabled(bool enabled);
    // The key of the code (the current one when none is given); 0 when it has none.
    std::int64_t get_c_tab(const QString& code = {}) const;
    // The condition on the host's column for the current choice: none for all codes,
    // membership in the marked rows or its opposite, equality with the code (with byKey its
    // key); its values are bound, never pasted into the host's statement.
    BookCondition get_where_string(const QString& column, bool byKey = false) const;
    // What the report hosts make of the choice: a chosen code is the column equal to it,
    // otherwise the set row's condition; for the type of means (byKey) the key.
    BookCondition condition(const QString& column, bool byKey = false) const;

    // The width of its boxes and buttons, up to where the item's name begins: the least a
    // host's layout may give it without cutting them off.
    int partsWidth() const { return Cls_text1->Label2->x(); }

    // The row of the list that is current (0 to 2 the set rows); -1 in text mode.
    int currentRow() const;
    // The host's extension of the list's InteractiveChange, run after the class's own.
    std::function<void()> interactiveChange;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void comboChanged();
    void checkCode();
    void openMarking();
    void comboLookup(int top, int left);
    void clear();

    PickerContext& context_;
    MarkingDialogs* marking_;
    const KoranKind* kind_ = nullptr;
    std::unique_ptr<KoranBook> book_;
    std::vector<KoranBook::Row> rows_;
};

}  // namespace vorn::controls
