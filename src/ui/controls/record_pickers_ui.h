#pragma once

// The record lookups of enumeration items, banks, requisites and contracts: a name box with
// its list button that keeps the key of the chosen row and shows a text of it. The list is
// the record reference window, asked through the opener the lookup is given.

#include "ui/controls/base_button_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/contract_lookup.h"
#include "ui/controls/picker_books.h"
#include "ui/controls/place_pickers.h"
#include "ui/controls/record_list.h"

#include <QFrame>

#include <functional>

namespace vorn::controls {

// The name box: leaving it shows the chosen row's text again, whatever was typed.
class RecordNameBox : public base_text {
    Q_OBJECT
public:
    using base_text::base_text;
    std::function<void()> check;
    std::function<void(std::optional<std::pair<int, int>>)> lookup;

    bool Valid(bool rightClick) override;
    void RightClick(int top, int left) override;
};

class RecordPicker : public QWidget {
    Q_OBJECT
public:
    RecordPicker(PickerContext& context, RecordListOpener& opener, QWidget* parent);

    RecordNameBox* Base_text1;
    QFrame* Shape3;
    base_button* Base_button1;

    RecordLookupSettings settings;
    std::int64_t save_value = 0;

    std::int64_t get_value() const { return save_value; }
    void set_value(std::int64_t key);
    QString get_im() const { return Base_text1->text(); }
    void set_im(const QString& text) { Base_text1->setText(text); }
    void set_enabled(bool enabled);
    // The list at the pointer, or at the given offsets; the shown text is run again after
    // it, whether or not a row was chosen.
    void openList(std::optional<std::pair<int, int>> offsets = std::nullopt);

protected:
    // What the name box shows for the key (its Valid).
    virtual void showKey() = 0;
    // The window's parameters for the next opening.
    virtual RecordListRequest request();
    void resizeEvent(QResizeEvent* event) override;
    // The layout of the member in a container of the given size.
    void fit(int width, int height);

    PickerContext& context_;

private:
    RecordListOpener& opener_;
};

// An item of one group of the enumerations, identified by its key.
class cls_txt_spr_enum : public RecordPicker {
    Q_OBJECT
public:
    cls_txt_spr_enum(PickerContext& context, RecordListOpener& opener, QWidget* parent = nullptr);

    EnumerationBook book;  // save_field_view, save_field_kod, save_field_gr_name and _value

    QString get_kod();
    void set_kod(const QString& code);
    // The group's default item, when it has one.
    void set_default();

protected:
    void showKey() override;
    RecordListRequest request() override;

private:
    EnumerationItems items_;
};

class cls_txt_spr_bank : public RecordPicker {
    Q_OBJECT
public:
    cls_txt_spr_bank(PickerContext& context, RecordListOpener& opener, QWidget* parent = nullptr);

protected:
    void showKey() override;

    RequisitesLookups lookups_;
};

class cls_txt_spr_bankrek : public cls_txt_spr_bank {
    Q_OBJECT
public:
    cls_txt_spr_bankrek(PickerContext& context, RecordListOpener& opener,
                        QWidget* parent = nullptr);

    bool fl_Resize = false;

    std::optional<db::Value> get_field(const QString& name = QStringLiteral("org")) {
        return lookups_.field(save_value, name);
    }
    std::optional<db::Value> get_field_bank(const QString& name = QStringLiteral("im")) {
        return lookups_.fieldBank(save_value, name);
    }
    // The organisation's own requisites (the current organisation's when none is given).
    void set_org_def(std::optional<int> organisation = std::nullopt);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// A contract of the current organisation; in the budget obligation mode one that carries an
// accepted obligation, shown by the obligation's number.
class cls_txt_spr_dogovor : public RecordPicker {
    Q_OBJECT
public:
    cls_txt_spr_dogovor(PickerContext& context, RecordListOpener& opener,
                        QWidget* parent = nullptr);

    bool fl_sved_bo = false;

    std::optional<db::Value> get_field(const QString& name = QStringLiteral("ob_soder")) {
        return contracts_.field(save_value, name);
    }
    std::optional<QString> get_im_kontragent() { return contracts_.counterparty(save_value); }
    std::optional<db::Value> get_field_dop(const QString& name = QStringLiteral("numreestr")) {
        return contracts_.fieldDop(save_value, name);
    }
    void set_sved_bo_flag(bool flag);
    void set_sved_bo_num(const QString& number);

protected:
    void showKey() override;
    RecordListRequest request() override;

private:
    ContractLookups contracts_;
};

}  // namespace vorn::controls
