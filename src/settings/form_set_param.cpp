#include "settings/form_set_param.h"

#include "shell/services/session.h"
#include "ui/controls/code_check.h"

namespace vorn::settings {

namespace {

using F = ParamField;

const std::vector<ParamKey>& noKeys() {
    static const std::vector<ParamKey> none;
    return none;
}

// Each group's keys in the order the group reads them. Groups 4, 5, 6, 9 and 10 have
// controls and keys of their own that are not part of this dialog yet.
const std::map<int, std::vector<ParamKey>>& keyTables() {
    static const std::map<int, std::vector<ParamKey>> tables = {
        {1,
         {
             {F::Account, "set_par1_schk", false, "401 20 272"},
             {F::Item, "set_par1_schan", true, ""},
             {F::OffBalance, "set_par1_chkzab", false, "0"},
             {F::OffBalanceAccount, "set_par1_schzab", false, "027"},
             {F::SamePerson, "set_par1_chkmol", false, "1"},
             {F::Place, "set_par1_kodxr", true, ""},
             {F::Person, "set_par1_kodmol", true, ""},
             {F::IncomeEnabled, "set_par1_doh_ena", false, "0"},
             {F::Income, "set_par1_doh_val", false, "000 2 07 05000 10 0000 180"},
             {F::ExpenseKind, "set_par1_kvr_per", true, "", true},
         }},
        {2,
         {
             {F::Account, "set_par2_schk", false, "401 20 242"},
             {F::Item, "set_par2_schan", true, ""},
             {F::IncomeEnabled, "set_par2_doh_ena", false, "0"},
             {F::Income, "set_par2_doh_val", false, "000 2 07 05000 10 0000 180"},
             {F::OffBalance, "set_par2_chkzab", false, "0"},
             {F::OffBalanceAccount, "set_par2_schzab", false, "021"},
             {F::ExpenseKind, "set_par2_kvr_per", true, "", true},
             {F::PostingVariant, "set_par2_var_prov", false, "1"},
         }},
        {3,
         {
             {F::Place, "set_par3_kodxr", true, ""},
             {F::Person, "set_par3_kodmol", true, ""},
             {F::Retam, "set_par3_retam", false, "0"},
             {F::Account, "set_par3_schkor", false, "401 20 241"},
             {F::Item, "set_par3_schan", true, ""},
         }},
        {7,
         {
             {F::OnlyMarked, "set_par7_chksel", false, "0"},
             {F::Account, "set_par7_schkor", false, "401 20 271"},
             {F::OffBalance, "set_par7_chkzab", false, "0"},
             {F::OffBalanceAccount, "set_par7_schzab", false, "021"},
             {F::SamePerson, "set_par7_chkmol", false, "1"},
             {F::Place, "set_par7_kodxr", true, ""},
             {F::Person, "set_par7_kodmol", true, ""},
         }},
        {8,
         {
             {F::Place, "set_par8_kodxr", true, ""},
             {F::Person, "set_par8_kodmol", true, ""},
         }},
        {11,
         {
             {F::Place, "set_par11_kodxr", true, ""},
             {F::Person, "set_par11_kodmol", true, ""},
             {F::Retam, "set_par11_retam", true, "0"},
             {F::Account, "set_par11_schkor", false, "304 04 000"},
             {F::Item, "set_par11_schan", true, ""},
         }},
        {12,
         {
             {F::BudgetKind, "set_par12_vidb", true, "1"},
             {F::Account, "set_par12_schkor", false, "304 06 000"},
             {F::Item, "set_par12_schan", true, ""},
         }},
        {13,
         {
             {F::Place, "set_par13_kodxr", true, ""},
             {F::Person, "set_par13_kodmol", true, ""},
             {F::Retam, "set_par13_retam", true, "0"},
             {F::Account, "set_par13_schkor", false, "105 32 000"},
         }},
        {14,
         {
             {F::Place, "set_par14_kodxr", true, ""},
             {F::Person, "set_par14_kodmol", true, ""},
             {F::OffBalanceAccount, "set_par14_schzab", false, "025"},
         }},
    };
    return tables;
}

// Codes are kept as their pickers give them, but a place, a person, an item and an
// enumeration code carry no blanks around them.
bool keptTrimmed(ParamField f) {
    return f == F::Place || f == F::Person || f == F::Item || f == F::ExpenseKind;
}

bool isYes(const ParamControl& c) {
    return c.value.trimmed() == QLatin1String("1");
}

QString flagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

const std::vector<ParamKey>& form_set_param::keysOf(int variant) {
    const auto& tables = keyTables();
    const auto it = tables.find(variant);
    return it == tables.end() ? noKeys() : it->second;
}

form_set_param::form_set_param(shell::Session& session, const SetParamRequest& request)
    : session_(session),
      variant_(request.lVar == 0 ? 1 : request.lVar),
      top_(request.lTop),
      left_(request.lLeft),
      kosgu_(request.l_p_kosgu) {
    if (request.lCaptionForm.isText() && !request.lCaptionForm.text().isEmpty()) {
        caption_ = request.lCaptionForm.text();
    }
    if (request.lCaptionLabel.isText() && !request.lCaptionLabel.text().isEmpty()) {
        heading_ = request.lCaptionLabel.text();
    }
    dop1_ = request.lDopPar1.isLogical()
                ? request.lDopPar1.logical()
                : (request.lDopPar1.isNumber() && request.lDopPar1.number() != 0);
    // Every group is built, and reads its keys, whichever one is shown.
    for (int v = 1; v <= kVariants; ++v) {
        load(v);
    }
    ParamGroup& g = group();
    if ((variant_ == 1 || variant_ == 8) && g.has(F::Kosgu)) {
        g.at(F::Kosgu).visible = dop1_;
        g.at(F::Kosgu).value = dop1_ ? kosgu_ : QString();
    }
    if (variant_ == 14 && dop1_) {
        g.at(F::OffBalanceAccount).visible = false;
    }
}

bool form_set_param::fromYear2022() const {
    return session_.pub.m_year >= 2022;
}

QString form_set_param::read(const ParamKey& key) {
    const shell::KeyPart org = key.scoped ? shell::KeyPart(true) : shell::KeyPart();
    return session_.oadm.SelectParameter(QString::fromLatin1(key.key), org, {},
                                         QString::fromUtf8(key.byDefault));
}

void form_set_param::write(const ParamKey& key, const QString& value) {
    const shell::KeyPart org = key.scoped ? shell::KeyPart(true) : shell::KeyPart();
    session_.oadm.UpdateParameter(QString::fromLatin1(key.key), value, org);
}

void form_set_param::load(int variant) {
    ParamGroup& g = groups_[variant];
    g.variant = variant;
    const bool year2022 = fromYear2022();
    for (const ParamKey& key : keysOf(variant)) {
        ParamControl c;
        if (key.from2022 && !year2022) {
            c.visible = false;
        } else {
            c.value = read(key);
            if (keptTrimmed(key.field)) {
                c.value = c.value.trimmed();
            }
        }
        g.controls[key.field] = c;
    }
    if (variant == 1 || variant == 8) {
        g.controls[F::Kosgu] = ParamControl{{}, true, false};
    }
    if (g.has(F::IncomeEnabled)) {
        g.at(F::IncomeEnabled).visible = false;  // the picker's state, not a control
    }

    // The rules as the controls' validations and change actions run while loading: the place
    // before the person and the account before the item, so that the loaded ones survive.
    if (g.has(F::Place)) {
        const QString person = g.value(F::Person);
        validatePlace(g, g.value(F::Place));
        g.at(F::Person).value = person;
    }
    if (g.has(F::Account)) {
        const QString item = g.value(F::Item);
        validateAccount(g, g.value(F::Account), true);
        if (g.has(F::Item)) {
            g.at(F::Item).value = item;
        }
    }
    if (g.has(F::IncomeEnabled)) {
        // The stored state wins over what the loaded account gives.
        g.at(F::Income).enabled = g.value(F::IncomeEnabled).trimmed() != QLatin1String("0");
    }
    switch (variant) {
        case 1:
        case 7:
            offBalanceChanged(g);
            break;
        case 2:
            postingVariantChanged(g, true);
            break;
        case 11:
        case 13:
            retamChanged(g);
            break;
        case 12:
            g.at(F::Account).enabled = false;
            g.at(F::Item).enabled = false;
            break;
        default:
            break;
    }
}

void form_set_param::validatePlace(ParamGroup& g, const QString& code) {
    const QString place = code.trimmed();
    g.at(F::Place).value = place;
    if (place != g.personPlace) {
        g.personPlace = place;
        g.at(F::Person).value.clear();
    }
    enablePerson(g);
}

void form_set_param::enablePerson(ParamGroup& g) {
    if (g.has(F::Person)) {
        g.at(F::Person).enabled = g.at(F::Place).enabled && !g.personPlace.isEmpty();
    }
}

void form_set_param::validateAccount(ParamGroup& g, const QString& account, bool loading) {
    Q_UNUSED(loading);
    g.at(F::Account).value = account;
    controls::CodeCheck check(session_.database(), session_.pub, session_.oadm);
    if (g.variant == 1 || g.variant == 2) {
        const auto kind = check.accountField(account, QStringLiteral("andop_def"));
        g.at(F::Income).enabled = kind && kind->text().trimmed() == QStringLiteral("Д");
    }
    if (g.has(F::Item)) {
        const auto kind = check.accountKind(account);
        if (kind) {
            if (*kind != g.itemKind) {
                g.itemKind = *kind;
                g.at(F::Item).value.clear();
            }
            g.itemsWithOkatoOnly = session_.oerror.valid_ArrProv2(account);
        }
        const QString k = g.itemKind.trimmed();
        g.at(F::Item).enabled = kind && !k.isEmpty() && k != QLatin1String("00");
    }
    if ((g.variant == 1 || g.variant == 2) && fromYear2022()) {
        const QString credit = g.variant == 1 ? QStringLiteral("105") : QStringLiteral("101");
        g.at(F::ExpenseKind).enabled = session_.oerror.IS_Peredacha(account, credit);
    }
}

void form_set_param::offBalanceChanged(ParamGroup& g) {
    const bool on = isYes(g.at(F::OffBalance));
    if (g.variant == 2) {
        g.at(F::OffBalanceAccount).enabled = on && g.at(F::OffBalance).enabled;
        return;
    }
    g.at(F::OffBalanceAccount).enabled = on;
    g.at(F::SamePerson).enabled = on;
    if (on) {
        samePersonChanged(g);
    } else {
        g.at(F::Place).enabled = false;
        g.at(F::Person).enabled = false;
    }
}

void form_set_param::samePersonChanged(ParamGroup& g) {
    g.at(F::Place).enabled = !isYes(g.at(F::SamePerson));
    enablePerson(g);
}

void form_set_param::retamChanged(ParamGroup& g) {
    g.at(F::Place).enabled = isYes(g.at(F::Retam));
    enablePerson(g);
}

void form_set_param::postingVariantChanged(ParamGroup& g, bool store) {
    QString row = g.value(F::PostingVariant).trimmed();
    if (row != QLatin1String("2")) {
        row = QStringLiteral("1");
    }
    g.at(F::PostingVariant).value = row;
    if (store) {
        for (const ParamKey& key : keysOf(2)) {
            if (key.field == F::PostingVariant) {
                write(key, row);
            }
        }
    }
    g.at(F::OffBalance).enabled = row == QLatin1String("1");
    offBalanceChanged(g);
}

std::optional<QPoint> form_set_param::place(QPoint pointer, QSize dialog, QSize mainWindow) const {
    int top = pointer.y() + top_.value_or(0);
    int left = pointer.x() + left_.value_or(0);
    if (top == 0) {
        return std::nullopt;
    }
    if (top < 0) {
        top = 0;
    }
    if (left < 0) {
        left = 0;
    }
    if (left != 0 && left + dialog.width() > mainWindow.width()) {
        left = mainWindow.width() - dialog.width() - 7;
    }
    if (top != 0 && top + dialog.height() > mainWindow.height()) {
        top = mainWindow.height() - dialog.height() - 26;
    }
    return QPoint(left, top);
}

void form_set_param::setAccount(const QString& account) {
    ParamGroup& g = group();
    if (g.has(F::Account) && g.at(F::Account).enabled) {
        validateAccount(g, account, false);
    }
}

void form_set_param::setItem(const QString& code) {
    ParamGroup& g = group();
    if (g.has(F::Item) && g.at(F::Item).enabled) {
        g.at(F::Item).value = code.trimmed();
    }
}

void form_set_param::setPlace(const QString& code) {
    ParamGroup& g = group();
    if (g.has(F::Place) && g.at(F::Place).enabled) {
        validatePlace(g, code);
    }
}

void form_set_param::setPerson(const QString& code) {
    ParamGroup& g = group();
    if (g.has(F::Person) && g.at(F::Person).enabled) {
        g.at(F::Person).value = code.trimmed();
    }
}

void form_set_param::setOffBalanceAccount(const QString& account) {
    ParamGroup& g = group();
    if (g.has(F::OffBalanceAccount) && g.at(F::OffBalanceAccount).visible &&
        g.at(F::OffBalanceAccount).enabled) {
        g.at(F::OffBalanceAccount).value = account;
    }
}

void form_set_param::setIncome(const QString& code) {
    ParamGroup& g = group();
    if (g.has(F::Income) && g.at(F::Income).enabled) {
        g.at(F::Income).value = code;
    }
}

void form_set_param::setExpenseKind(const QString& code) {
    ParamGroup& g = group();
    if (g.has(F::ExpenseKind) && g.at(F::ExpenseKind).visible && g.at(F::ExpenseKind).enabled) {
        g.at(F::ExpenseKind).value = code.trimmed();
    }
}

void form_set_param::clearExpenseKind() {
    ParamGroup& g = group();
    if (g.has(F::ExpenseKind) && g.at(F::ExpenseKind).visible && g.at(F::ExpenseKind).enabled) {
        g.at(F::ExpenseKind).value.clear();
    }
}

void form_set_param::setKosgu(const QString& code) {
    ParamGroup& g = group();
    if (g.has(F::Kosgu) && g.at(F::Kosgu).visible) {
        g.at(F::Kosgu).value = code;
    }
}

void form_set_param::setBudgetKind(const QString& code, bool single) {
    ParamGroup& g = group();
    if (!g.has(F::BudgetKind)) {
        return;
    }
    // A choice of all, of the marked or of the excluded kinds names no kind to change to.
    if (single) {
        g.at(F::BudgetKind).value = code.trimmed();
    }
}

void form_set_param::setCheck(ParamField box, bool checked) {
    ParamGroup& g = group();
    if (!g.has(box) || !g.at(box).enabled) {
        return;
    }
    g.at(box).value = flagText(checked);
    if (box == F::OffBalance) {
        offBalanceChanged(g);
    } else if (box == F::SamePerson) {
        samePersonChanged(g);
    } else if (box == F::Retam && (g.variant == 11 || g.variant == 13)) {
        retamChanged(g);
    }
}

void form_set_param::clickLabel(ParamField box) {
    ParamGroup& g = group();
    // Only the labels of the write-off groups flip their boxes; the others have no action.
    const bool flips =
        (box == F::OffBalance && (g.variant == 1 || g.variant == 2 || g.variant == 7)) ||
        (box == F::SamePerson && (g.variant == 1 || g.variant == 7)) ||
        (box == F::OnlyMarked && g.variant == 7);
    if (flips && g.has(box) && g.at(box).enabled) {
        setCheck(box, !isYes(g.at(box)));
    }
}

void form_set_param::setPostingVariant(int row) {
    ParamGroup& g = group();
    if (g.has(F::PostingVariant)) {
        g.at(F::PostingVariant).value = QString::number(row == 2 ? 2 : 1);
        postingVariantChanged(g, true);
    }
}

db::SqlCondition form_set_param::offBalanceAccounts() {
    return {QStringLiteral("substr(sch, 1, 1) = '0' AND substr(sch, 2, 2) NOT IN ('00', '31')"),
            {}};
}

db::SqlCondition form_set_param::productAccounts() {
    return {QStringLiteral("substr(sch, 1, 3) = '105' AND substr(sch, 6, 1) BETWEEN '1' AND '6' "
                           "AND substr(sch, 8) = '000'"),
            {}};
}

db::SqlCondition form_set_param::leaseAccounts() {
    return {QStringLiteral("substr(sch, 1, 3) IN ('025', '026')"), {}};
}

db::SqlCondition form_set_param::kosguCodes() {
    return db::SqlCondition::in(
        QStringLiteral("trim(vop)"),
        {QStringLiteral("346"), QStringLiteral("347"), QStringLiteral("349")});
}

void form_set_param::Destroy() {
    ParamGroup& g = group();
    for (const ParamKey& key : keysOf(variant_)) {
        const ParamControl& c = g.at(key.field);
        if (key.field == F::PostingVariant) {
            continue;  // kept at every change
        }
        if (key.from2022 && !fromYear2022()) {
            continue;
        }
        QString value = c.value;
        if (key.field == F::IncomeEnabled) {
            value = flagText(g.at(F::Income).enabled);
        } else if (keptTrimmed(key.field)) {
            value = value.trimmed();
        }
        write(key, value);
    }
    if (variant_ == 1 || variant_ == 8) {
        kosgu_ = g.value(F::Kosgu).trimmed();
    }
}

}  // namespace vorn::settings
