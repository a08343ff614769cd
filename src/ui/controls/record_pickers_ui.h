#pragma once

// The record lookups of enumeration items, banks, requisites and contracts: each holds a
// record lookup container Cls_txt_spr1 that keeps the key of the chosen row, and shows a text
// of that row in its box.

#include "ui/controls/cls_txt_spr_ui.h"
#include "ui/controls/contract_lookup.h"
#include "ui/controls/picker_books.h"
#include "ui/controls/place_pickers.h"

namespace vorn::controls {

// The standard record lookup whose list ends with its text shown again, whether or not a
// row was chosen, and whose settings may be made just before each opening.
class ShownRecordPicker : public RecordPicker {
    Q_OBJECT
public:
    ShownRecordPicker(PickerContext& context, RecordLookup& lookup, QWidget* parent);

    // The key as a number, 0 for none.
    std::int64_t key() const { return get_value().integer(); }
    // The list at the pointer, or at the given offsets.
    void openList(std::optional<std::pair<int, int>> offsets = std::nullopt);

protected:
    // What the box shows for the key.
    virtual void showKey() = 0;
    virtual void beforeOpening() {}
    void Valid(bool) override { showKey(); }

    PickerContext& context_;
};

// An item of one group of the enumerations, identified by its key.
class cls_txt_spr_enum : public ShownRecordPicker {
    Q_OBJECT
public:
    cls_txt_spr_enum(PickerContext& context, RecordLookup& lookup, QWidget* parent = nullptr);

    EnumerationBook book;  // save_field_view, save_field_kod, save_field_gr_name and _value

    QString get_kod();
    void set_kod(const QString& code);
    // The group's default item, when it has one.
    void set_default();

protected:
    void showKey() override;
    void beforeOpening() override;

private:
    EnumerationItems items_;
};

class cls_txt_spr_bank : public ShownRecordPicker {
    Q_OBJECT
public:
    cls_txt_spr_bank(PickerContext& context, RecordLookup& lookup, QWidget* parent = nullptr);

protected:
    void showKey() override;

    RequisitesLookups lookups_;
};

class cls_txt_spr_bankrek : public cls_txt_spr_bank {
    Q_OBJECT
public:
    cls_txt_spr_bankrek(PickerContext& context, RecordLookup& lookup, QWidget* parent = nullptr);

    bool fl_Resize = false;

    std::optional<db::Value> get_field(const QString& name = QStringLiteral("org")) {
        return lookups_.field(key(), name);
    }
    std::optional<db::Value> get_field_bank(const QString& name = QStringLiteral("im")) {
        return lookups_.fieldBank(key(), name);
    }
    // The organisation's own requisites (the current organisation's when none is given).
    void set_org_def(std::optional<int> organisation = std::nullopt);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// A contract of the current organisation; in the budget obligation mode one that carries an
// accepted obligation, shown by the obligation's number.
class cls_txt_spr_dogovor : public ShownRecordPicker {
    Q_OBJECT
public:
    cls_txt_spr_dogovor(PickerContext& context, RecordLookup& lookup, QWidget* parent = nullptr);

    bool fl_sved_bo = false;

    std::optional<db::Value> get_field(const QString& name = QStringLiteral("ob_soder")) {
        return contracts_.field(key(), name);
    }
    std::optional<QString> get_im_kontragent() { return contracts_.counterparty(key()); }
    std::optional<db::Value> get_field_dop(const QString& name = QStringLiteral("numreestr")) {
        return contracts_.fieldDop(key(), name);
    }
    void set_sved_bo_flag(bool flag);
    void set_sved_bo_num(const QString& number);

protected:
    void showKey() override;
    void beforeOpening() override;

private:
    ContractLookups contracts_;
};

}  // namespace vorn::controls
