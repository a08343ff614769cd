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
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace vorn::shell {
class AdmParameters;
class Session;
}  // namespace vorn::shell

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
    OrgName,            // txtNaimOrg
    Unit,               // Cls_rub1: "1" kopecks, "2" roubles, "3" thousands
    KosguCode,          // chkPar9_kodan
    RegisterCode,       // txtKodOnSvodReestr
    CashNumbering,      // cboKassNum
    CashContent,        // cboKassSoder
    CashLines,          // cboKassView
    Subdivision,        // Cls_text_podr1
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
    bool atOnce = false;    // written at every change, not at closing
    // Read without storing: until the user chooses, a missing key shows the value the
    // program goes by without it (the organisation's default budget kind of the year).
    bool defaultKindUntilChosen = false;
};

// The contract statements' columns, kept per workstation: the key, its caption and whether a
// new workstation shows it.
struct ContractColumn {
    const char* key;
    const char* control;
    const char* caption;
    bool byDefault;
};

// The mapping of a workplace's codes onto the organisation (variant 4): the codes of the file
// being imported, the organisation's accounts and the year's budget kinds, and the rows chosen.
struct ImportMapping {
    QStringList budgetKinds;       // cboVidB
    QStringList personalAccounts;  // cboURMsch and cboURMsch2
    struct Account {
        QString rsch;
        QString im;
    };
    std::vector<Account> accounts;  // cboRsch
    QStringList kinds;              // cboVidB2
    int budgetKind = -1;
    int personal = -1;
    int personalForKind = -1;
    int account = -1;
    int kind = -1;
    QString settlementAccount;  // Cls_text_sch1
};

// What the plan reports print by the plan print settings.
struct PlanPrintSettings {
    QString organisation;
    QString unit;  // "1", "2" or "3"
    double divisor = 1;
    QString unitText;  // "руб" or "тыс.руб"
    QString unitCode;  // "383" or "384"
    bool kosguAsIndicator = false;
    QString registerCode;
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
    // Variant 4: the budget-kind codes and the workplace's personal accounts met in the file.
    QStringList budgetKinds;
    QStringList personalAccounts;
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

    // Variant 9.
    void setText(ParamField box, const QString& text);
    // A unit the user chose: also the program's current unit.
    void setUnit(int row);
    static constexpr int kTextLength = 250;

    // Variant 5: each choice is kept at once.
    void setCashBook(ParamField combo, int row);

    // Variant 6: the columns, each click kept at once in the workstation's store.
    static const std::vector<ContractColumn>& contractColumns();
    bool column(int index) const { return columns_.at(std::size_t(index)); }
    void setColumn(int index, bool shown);

    // Variant 10: the default budget kind (kept only for a single kind) and subdivision, each
    // kept at once.
    void setDefaultBudgetKind(const QString& code, bool single);
    void setDefaultSubdivision(const QString& code);

    // Variant 4.
    const ImportMapping& mapping() const { return mapping_; }
    void chooseBudgetKind(int row);
    void choosePersonal(int row);
    void choosePersonalForKind(int row);
    void setSettlementAccount(const QString& account) { mapping_.settlementAccount = account; }
    void chooseAccount(int row);
    void chooseKind(int row);
    // The three save buttons, each writing its one key.
    void saveBudgetKindAccount();
    void savePersonalAccount();
    void savePersonalKind();
    static db::SqlCondition settlementAccounts();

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
    void loadMapping(const SetParamRequest& request);
    QString mappingKey(const char* name, const QString& code);
    void storeAtOnce(ParamField field, const QString& value);

    shell::Session& session_;
    int variant_ = 1;
    QString caption_ = QStringLiteral("  Настройка параметров");
    QString heading_ = QStringLiteral("Настройка:");
    std::optional<int> top_;
    std::optional<int> left_;
    bool dop1_ = false;
    QString kosgu_;
    std::map<int, ParamGroup> groups_;
    std::vector<bool> columns_;
    ImportMapping mapping_;
    bool result_ = false;
};

// The plan print settings of the working organisation, as the plan reports print them.
PlanPrintSettings planPrintSettings(shell::AdmParameters& parameters);

}  // namespace vorn::settings
