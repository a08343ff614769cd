#pragma once

// The account and analytics pickers that stand in pairs on the operation forms: an account of
// the working year's chart, and an item of the analytic kind that the account requires.

#include "ui/controls/cls_text_ui.h"
#include "ui/controls/picker_books.h"

namespace vorn::controls {

// An account of the chart of accounts of the working year. Its check gives no status: hosts
// read get_im or the chart.
class cls_text_sch : public CodePicker {
    Q_OBJECT
public:
    cls_text_sch(PickerContext& context, bool fl_text_only = false, QWidget* parent = nullptr);

    // The field of the working year's chart row of the shown account; nothing when the chart
    // has no such account.
    std::optional<db::Value> get_field(const QString& field = QStringLiteral("an"));
    // Appends the plan kind of the organisation to the member's save_where; a host that
    // replaced save_where calls it again.
    void set_where();

    int check() override;

protected:
    void clear() override;
};

// An analytic item of one kind of the current organisation, the kind beside it.
class cls_text_an : public CodePicker {
    Q_OBJECT
public:
    cls_text_an(PickerContext& context, QWidget* parent = nullptr);

    CodeBox* Base_text2;  // the kind, read-only

    QString save_an;            // the kind last taken from an account
    QString save_sch;           // the account last handed to set_sch
    BookCondition local_where;  // the host's condition on the items, for the next list
    bool fl_empty_im_with_empty_kod = false;

    QString get_an() const { return Base_text2->text(); }
    QString get_kodan() const { return get_value(); }
    void set_enabled(bool enabled);
    void set_an(const QString& kind) { Base_text2->setText(kind); }
    void set_kodan(const QString& code) { set_value(code); }
    void set_c_tab(std::int64_t key);
    std::int64_t get_c_tab();
    std::int64_t get_bankrek();
    // The kind from the account, or empty text when the chart has no such account.
    QString set_sch(const QString& account);

    int check() override;

private:
    void openItems(std::optional<std::pair<int, int>> offsets);
    void openKinds();

    PickerContext& context_;
};

}  // namespace vorn::controls
