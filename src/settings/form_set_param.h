#pragma once

// form_set_param: the parameters of one batch operation, asked for just before the caller runs
// it. The caller names a variant; the window shows that variant's group of controls. Every
// group reads its keys when the window is built (so a missing key is created with the group's
// default, whichever variant is shown), and the visible group keeps its values when the window
// closes, by OK and Esc alike. The operations then read the keys; the result tells them
// whether the user confirmed.

#include "platform/db/sql_condition.h"
#include "shell/services/xvalue.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::settings {

// What one control of a group holds.
enum class ParamField {
    Account,            // Cls_text_sch1: the expense or correspondence account
    Item,               // Cls_text_an1: its analytic item
    IncomeEnabled,      // the income-code picker's state, "1" or "0"
    Income,             // Cls_text_doh1: "adm code body", e.g. "000 2 07 05000 10 0000 180"
    OffBalance,         // chkParN_zab
    OffBalanceAccount,  // Cls_text_sch2 or Cls_text_schZab
    SamePerson,         // chkParN_mol
    Place,              // Cls_text_xr1
    Person,             // Cls_text_mol1
    ExpenseKind,        // Cls_txt_spr_enum_kvr_peredacha: the code of an item of group "014"
    Kosgu,              // Cls_text_kosgu1 (not stored: handed back as l_p_kosgu)
    OnlyMarked,         // chkPar7_sel
    PostingVariant,     // optVarProv: "1" write-off, "2" gratuitous transfer
    Retam,              // chkParN_retam
    BudgetKind,         // Cls_vidb1
};

struct ParamControl {
    QString value;
    bool enabled = true;
    bool visible = true;
};

// One key of a group: where its value lives and what a new key holds.
struct ParamKey {
    ParamField field;
    const char* key;
    bool scoped;  // stored under the key followed by the working organisation's code
    const char* byDefault;
    bool from2022 = false;  // read and kept from working year 2022 only
};

struct ParamGroup {
    int variant = 0;
    std::map<ParamField, ParamControl> controls;
    // What the item picker and the person picker remember: the kind last taken from the
    // account, the place last validated.
    QString itemKind;
    QString personPlace;
    // The item lookup offers only items with an OKATO code (the account needs one).
    bool itemsWithOkatoOnly = false;

    bool has(ParamField f) const { return controls.count(f) != 0; }
    const ParamControl& at(ParamField f) const { return controls.at(f); }
    ParamControl& at(ParamField f) { return controls.at(f); }
    QString value(ParamField f) const { return has(f) ? at(f).value : QString(); }
    bool flag(ParamField f) const { return value(f).trimmed() == QLatin1String("1"); }
};

struct SetParamRequest {
    // Offsets added to the pointer's position; nothing counts as 0.
    std::optional<int> lTop;
    std::optional<int> lLeft;
    int lVar = 0;  // 1 to 14; 0 counts as 1
    shell::XValue lDopPar1;
    shell::XValue lDopPar2;
    shell::XValue lDopPar3;  // read by no variant
    shell::XValue lCaptionForm;
    shell::XValue lCaptionLabel;
    // The operation code that variants 1 and 8 show and give back.
    QString l_p_kosgu;
};

class form_set_param {
public:
    form_set_param(shell::Session& session, const SetParamRequest& request);

    static constexpr int kVariants = 14;

    int variant() const { return variant_; }
    QString caption() const { return caption_; }
    QString heading() const { return heading_; }

    // Where the dialog of that size goes for the pointer's position within the window under
    // it; nothing when it keeps its designed place.
    std::optional<QPoint> place(QPoint pointer, QSize dialog, QSize mainWindow) const;

    // Every group the window holds; the visible one is group(variant()).
    bool hasGroup(int variant) const { return groups_.count(variant) != 0; }
    const ParamGroup& group(int variant) const { return groups_.at(variant); }
    const ParamGroup& shown() const { return groups_.at(variant_); }
    // The keys of a variant's group, in their reading order.
    static const std::vector<ParamKey>& keysOf(int variant);

    // What a user does to the shown group. Each runs the group's rules as the control's
    // validation or change action does.
    void setAccount(const QString& account);
    void setItem(const QString& code);
    void setPlace(const QString& code);
    void setPerson(const QString& code);
    void setOffBalanceAccount(const QString& account);
    void setIncome(const QString& code);
    void setExpenseKind(const QString& code);
    void setKosgu(const QString& code);
    void setBudgetKind(const QString& code, bool single);
    void setCheck(ParamField box, bool checked);
    // A click on the label beside a check box flips the box when the label is enabled.
    void clickLabel(ParamField box);
    // The double click on "КВР п.:".
    void clearExpenseKind();
    // Variant 2's posting variant: kept at once.
    void setPostingVariant(int row);

    // The lookup conditions on the working year's chart of the pickers with a list of their
    // own: the off-balance accounts, the accounts of the products' move (variant 13), the
    // lease accounts (variant 14); and the KOSGU codes the move and the write-off offer.
    static db::SqlCondition offBalanceAccounts();
    static db::SqlCondition productAccounts();
    static db::SqlCondition leaseAccounts();
    static db::SqlCondition kosguCodes();

    // OK.
    void confirm() { result_ = true; }
    // Closing by OK or Esc: the visible group keeps its values.
    void Destroy();
    bool m_return_value() const { return result_; }
    // The KOSGU code handed back by variants 1 and 8 (trimmed), else what the caller gave.
    QString l_p_kosgu() const { return kosgu_; }

private:
    ParamGroup& group() { return groups_.at(variant_); }
    QString read(const ParamKey& key);
    void write(const ParamKey& key, const QString& value);
    void load(int variant);
    void validateAccount(ParamGroup& g, const QString& account, bool loading);
    void validatePlace(ParamGroup& g, const QString& code);
    void offBalanceChanged(ParamGroup& g);
    void samePersonChanged(ParamGroup& g);
    void retamChanged(ParamGroup& g);
    void postingVariantChanged(ParamGroup& g, bool store);
    void enablePerson(ParamGroup& g);
    bool fromYear2022() const;

    shell::Session& session_;
    int variant_ = 1;
    QString caption_ = QStringLiteral("  Настройка параметров");
    QString heading_ = QStringLiteral("Настройка:");
    std::optional<int> top_;
    std::optional<int> left_;
    bool dop1_ = false;
    QString kosgu_;
    std::map<int, ParamGroup> groups_;
    bool result_ = false;
};

}  // namespace vorn::settings
