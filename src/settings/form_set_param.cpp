/*
 * Holds the state and rules of a parameter form whose groups of controls are numbered by variant.
 * The constructor loads the stored parameters of the groups into memory and then applies the
 * request to the one shown. Setters work on the shown group and pass a change through
 * validatePlace, validateAccount or a "Changed" method, which enable, disable or clear the
 * dependent controls. Most values reach the store when Destroy runs, while posting variants, cash
 * book choices, defaults of group 10 and contract columns are written as they change. Group 4
 * instead keeps a mapping with its own choose and save methods.
 */
#include "settings/form_set_param.h"

#include "shell/services/adm_parameters.h"
#include "shell/services/session.h"
#include "ui/controls/code_check.h"
#include "ui/controls/place_pickers.h"

namespace vorn::settings {

namespace {

using F = ParamField;

// Gives keysOf a list to return by reference for a group without a table; being static, it
// outlives the call.
const std::vector<ParamKey>& noKeys() {
    static const std::vector<ParamKey> none;
    return none;
}

// Each group's keys in the order the group reads them. Group 4's keys are made of the codes
// of the file being imported, group 6's live in the workstation's store.
const std::map<int, std::vector<ParamKey>>& keyTables() {
    // After the field and its key come: whether the key is kept per organisation, the default
    // text, whether it applies from 2022 on, whether it is written at every change, and whether it
    // falls back to the organisation's default budget kind. Omitted trailing flags are false, so
    // {F::ExpenseKind, "set_par1_kvr_per", true, "", true} is per organisation, empty by default
    // and read from 2022 on. The same field may stand in several groups under different keys, so a
    // field alone does not identify a parameter.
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
        {5,
         {
             {F::CashNumbering, "par_kassnum", false, "1", false, true},
             {F::CashContent, "par_kasssoder", false, "1", false, true},
             {F::CashLines, "par_kassview", false, "1", false, true},
         }},
        {9,
         {
             {F::OrgName, "set_par9_org", true, ""},
             {F::Unit, "set_par9_rub", true, "2"},
             {F::KosguCode, "set_par9_kodan", false, "0"},
             {F::RegisterCode, "set_par9_svodreestr", true, "00000000"},
         }},
        {10,
         {
             {F::BudgetKind, "set_par10_vidb_", true, "1", false, true, true},
             {F::Subdivision, "set_par10_podr_", true, "", false, true},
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

// A subdivision as its picker keeps it: a code given is filled with zeros to ten characters,
// an empty one stays empty.
QString paddedSubdivision(const QString& code) {
    return code.trimmed().isEmpty() ? QString() : controls::padSubdivision(code);
}

// Turns a row of a combo into its stored text, with anything out of range falling back to the
// first row: with two rows, 2 gives "2", while 0 and 3 give "1".
QString rowText(int row, int rows) {
    return QString::number(row >= 1 && row <= rows ? row : 1);
}

// Just "1", with or without blanks around it, counts as set; an empty or any other text counts as
// not set.
bool isYes(const ParamControl& c) {
    return c.value.trimmed() == QLatin1String("1");
}

QString flagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

// Groups 4 and 6 and unknown numbers get the empty list, so the loops over keys in load and
// Destroy simply do nothing for them.
const std::vector<ParamKey>& form_set_param::keysOf(int variant) {
    const auto& tables = keyTables();
    const auto it = tables.find(variant);
    return it == tables.end() ? noKeys() : it->second;
}

// A variant of 0 means group 1. The order of the body matters: the groups must be loaded before
// the request is applied to the shown one, because load sets values and states that the later
// lines override.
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
    // The extra parameter may come as a logical or as a number: a logical is taken as it is, a
    // number is true when it is not 0, and a value of another type gives false.
    dop1_ = request.lDopPar1.isLogical()
                ? request.lDopPar1.logical()
                : (request.lDopPar1.isNumber() && request.lDopPar1.number() != 0);
    // Every group is built, and reads its keys, whichever one is shown.
    for (int v = 1; v <= kVariants; ++v) {
        load(v);
    }
    // columns_ runs parallel to contractColumns(): the flag at index i belongs to the key at index
    // i, and setColumn relies on that. These settings go through the LocSet calls, apart from the
    // parameters read by load.
    for (const ContractColumn& c : contractColumns()) {
        columns_.push_back(
            session_.oadm
                .SelectParameterLocSet(QString::fromLatin1(c.key), 0, 0,
                                       c.byDefault ? QStringLiteral("1") : QStringLiteral("0"))
                .trimmed() == QLatin1String("1"));
    }
    // The mapping needs the codes carried by the request, so it is built here and not in load, and
    // just when group 4 is the one shown.
    if (variant_ == 4) {
        loadMapping(request);
    }
    ParamGroup& g = group();
    // Kosgu comes from the caller and not from the store. Without the extra parameter it is hidden
    // and emptied, so Destroy then hands back an empty code.
    if ((variant_ == 1 || variant_ == 8) && g.has(F::Kosgu)) {
        g.at(F::Kosgu).visible = dop1_;
        g.at(F::Kosgu).value = dop1_ ? kosgu_ : QString();
    }
    // In group 14 the same extra parameter has another effect: it hides the off-balance account,
    // and setOffBalanceAccount then ignores changes. The loaded value stays and is written back by
    // Destroy.
    if (variant_ == 14 && dop1_) {
        g.at(F::OffBalanceAccount).visible = false;
    }
}

// Goes by the working year of the session, not by the computer's clock, so the same form shows or
// hides the expense kind depending on the year being worked in.
bool form_set_param::fromYear2022() const {
    return session_.pub.m_year >= 2022;
}

// Reads one parameter, falling back to the default of its table row. A key marked
// defaultKindUntilChosen is looked up in three steps: its own stored value, then def_vidb_with_org
// for the organisation and year, then the default text. So with nothing stored under either key,
// group 10 shows "1".
QString form_set_param::read(const ParamKey& key) {
    const shell::KeyPart org = key.scoped ? shell::KeyPart(true) : shell::KeyPart();
    if (key.defaultKindUntilChosen) {
        // The budget-kind choosers go by the organisation's default kind of the year while
        // this key is missing; a read that stored the default here would win over it.
        const int kodorg = session_.pub.m_kodorg;
        if (auto stored = session_.oadm.storedParameter(
                QString::fromLatin1(key.key), key.scoped ? std::optional(kodorg) : std::nullopt,
                std::nullopt)) {
            return *stored;
        }
        return session_.oadm
            .storedParameter(QStringLiteral("def_vidb_with_org"), kodorg, session_.pub.m_year)
            .value_or(QString::fromUtf8(key.byDefault));
    }
    return session_.oadm.SelectParameter(QString::fromLatin1(key.key), org, {},
                                         QString::fromUtf8(key.byDefault));
}

// Counterpart of read. Since read leaves a missing defaultKindUntilChosen key missing, the first
// choice has to insert it; later choices find it stored and update it. The lookup must use the
// same organisation scope as read, or the two would disagree on whether the key exists.
void form_set_param::write(const ParamKey& key, const QString& value) {
    const shell::KeyPart org = key.scoped ? shell::KeyPart(true) : shell::KeyPart();
    if (key.defaultKindUntilChosen &&
        !session_.oadm.storedParameter(
            QString::fromLatin1(key.key),
            key.scoped ? std::optional(session_.pub.m_kodorg) : std::nullopt, std::nullopt)) {
        session_.oadm.InsertParameter(QString::fromLatin1(key.key), value, org);
        return;
    }
    session_.oadm.UpdateParameter(QString::fromLatin1(key.key), value, org);
}

// Fills one group in three stages: the raw values, then the rules that derive enabled states from
// them, then the rules special to the group. The rules clear dependent values as they would after
// a user's change, which is why some values are saved and put back around them.
void form_set_param::load(int variant) {
    ParamGroup& g = groups_[variant];
    g.variant = variant;
    const bool year2022 = fromYear2022();
    for (const ParamKey& key : keysOf(variant)) {
        ParamControl c;
        // Before 2022 the control exists but is hidden and empty, and the store is not read.
        // Destroy skips the same keys under the same condition, so the empty text does not
        // overwrite a stored value.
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
    // Kosgu has no row in the key tables, so its control is made by hand; the constructor fills it
    // and sets its visibility when the group is the one shown.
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
    // The same pattern as for the place: the kind of the loaded account is new to the group and
    // would clear the item. Group 7 has an account but no item, hence the inner check.
    if (g.has(F::Account)) {
        const QString item = g.value(F::Item);
        validateAccount(g, g.value(F::Account), true);
        if (g.has(F::Item)) {
            g.at(F::Item).value = item;
        }
    }
    // Must follow validateAccount, which sets the same flag from the account. Any stored text
    // other than "0", even an empty one, leaves the income code enabled.
    if (g.has(F::IncomeEnabled)) {
        // The stored state wins over what the loaded account gives.
        g.at(F::Income).enabled = g.value(F::IncomeEnabled).trimmed() != QLatin1String("0");
    }
    // These calls come last because they decide whether the place and the person are enabled,
    // overriding what validatePlace gave. In group 12 the account and the item are fixed: disabled
    // here, they are refused by setAccount and setItem.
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

// Takes over a place and clears the person if the place differs from the one the person was chosen
// for; blanks around the code do not count as a difference. It uses Person without checking for
// it, so a group given a Place in the key tables needs a Person as well.
void form_set_param::validatePlace(ParamGroup& g, const QString& code) {
    const QString place = code.trimmed();
    g.at(F::Place).value = place;
    if (place != g.personPlace) {
        g.personPlace = place;
        g.at(F::Person).value.clear();
    }
    enablePerson(g);
}

// A person can be chosen only within a place, so both are required: an enabled place control and a
// non-empty place. Call this after any change to either of them, since the flag is not recomputed
// on its own.
void form_set_param::enablePerson(ParamGroup& g) {
    if (g.has(F::Person)) {
        g.at(F::Person).enabled = g.at(F::Place).enabled && !g.personPlace.isEmpty();
    }
}

// Stores the account and derives from it which dependent controls are open. In groups 1 and 2 the
// income code opens when the account's andop_def is "Д"; a failed lookup closes it.
void form_set_param::validateAccount(ParamGroup& g, const QString& account, bool loading) {
    Q_UNUSED(loading);
    g.at(F::Account).value = account;
    controls::CodeCheck check(session_.database(), session_.pub, session_.oadm);
    if (g.variant == 1 || g.variant == 2) {
        const auto kind = check.accountField(account, QStringLiteral("andop_def"));
        g.at(F::Income).enabled = kind && kind->text().trimmed() == QStringLiteral("Д");
    }
    if (g.has(F::Item)) {
        // The item is cleared only when the kind of the account changes, so moving between two
        // accounts of one kind keeps it. When the lookup gives no kind, the item's value and the
        // remembered kind stay but the control is disabled. An empty kind or "00" disables it too.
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
    // The expense kind depends on the pair of the chosen account and a credit account, which is
    // 105 for group 1 and 101 for group 2. Before 2022 the control is hidden, and the check is not
    // made.
    if ((g.variant == 1 || g.variant == 2) && fromYear2022()) {
        const QString credit = g.variant == 1 ? QStringLiteral("105") : QStringLiteral("101");
        g.at(F::ExpenseKind).enabled = session_.oerror.IS_Peredacha(account, credit);
    }
}

// In group 2 the box governs just the off-balance account, and the box itself must be enabled,
// which the posting variant decides. In groups 1 and 7 it governs the whole chain: account,
// same-person box, place and person. Switching it off disables these controls without clearing
// them, so their values return when it is switched on and are still written by Destroy.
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

// Place and person are to be given just when the person is not the same, so a set box closes both.
// offBalanceChanged calls this only while its own box is set; otherwise it closes the two itself.
void form_set_param::samePersonChanged(ParamGroup& g) {
    g.at(F::Place).enabled = !isYes(g.at(F::SamePerson));
    enablePerson(g);
}

// Here a set box opens the place, the reverse of samePersonChanged. It applies to groups 11 and
// 13; group 3 also has a Retam box, but there the place does not depend on it.
void form_set_param::retamChanged(ParamGroup& g) {
    g.at(F::Place).enabled = isYes(g.at(F::Retam));
    enablePerson(g);
}

// Normalises the row before using it: "2" stays, anything else, such as an empty text, becomes
// "1". The normalised row is written at once when store is set, which includes loading, so Destroy
// leaves this field out. Row 1 enables the off-balance box, and offBalanceChanged must follow
// because it reads that flag.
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

// Works out the dialog's corner from the pointer and the requested offsets, or gives no position
// when the top comes to exactly 0. Negative results become 0. A dialog reaching past the main
// window is pulled back inside: with a pointer at y 700, no offset, a height of 400 and a window
// of 900, 1100 exceeds 900 and the top becomes 900 - 400 - 26 = 474.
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

// Like the other setters, acts on the shown group and ignores the call when the control is absent
// or disabled. It goes through validateAccount, which may clear the item, so set the account
// before the item.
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

// Set the place before the person: a new place clears the person, and without a place setPerson is
// refused.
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

// Checks visibility and not the enabled flag, since the constructor shows or hides this control by
// the extra parameter. The value stays in memory until Destroy trims it into kosgu_.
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

// Stores the flag and then runs the rule that hangs on this box, so that the dependent controls
// follow at once. A disabled box is left as it is, and boxes without a rule, such as OnlyMarked,
// just take the value.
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
    // Goes through setCheck so that a click on the label has the same consequences as a click on
    // the box.
    if (flips && g.has(box) && g.at(box).enabled) {
        setCheck(box, !isYes(g.at(box)));
    }
}

// Unlike the check boxes, this choice is written at once, before Destroy runs. Rows other than 2
// count as 1.
void form_set_param::setPostingVariant(int row) {
    ParamGroup& g = group();
    if (g.has(F::PostingVariant)) {
        g.at(F::PostingVariant).value = QString::number(row == 2 ? 2 : 1);
        postingVariantChanged(g, true);
    }
}

// Accepts accounts starting with 0 except those whose second and third characters are 00 or 31:
// "021" passes, "031" does not. SQL substr counts from 1.
db::SqlCondition form_set_param::offBalanceAccounts() {
    return {QStringLiteral("substr(sch, 1, 1) = '0' AND substr(sch, 2, 2) NOT IN ('00', '31')"),
            {}};
}

// Reads fixed positions of an account written with blanks between its parts. For "105 32 000" the
// first three characters are 105, the sixth is 2 and the text from the eighth on is 000, so it
// passes; "105 37 000" fails on the sixth.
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

// Finds the group by the field together with the atOnce flag, because a field can occur in several
// groups: BudgetKind is in 10 and 12, but only the row of group 10 is marked. The control is
// updated along with the store so that both hold the same value.
void form_set_param::storeAtOnce(ParamField field, const QString& value) {
    for (const auto& [variant, g] : groups_) {
        for (const ParamKey& key : keysOf(variant)) {
            if (key.field == field && key.atOnce && g.has(field)) {
                groups_.at(variant).at(field).value = value;
                write(key, value);
                return;
            }
        }
    }
}

// A text longer than kTextLength is refused as a whole, not cut, and the previous value stays.
void form_set_param::setText(ParamField box, const QString& text) {
    ParamGroup& g = group();
    if ((box == F::OrgName || box == F::RegisterCode) && g.has(box) && text.size() <= kTextLength) {
        g.at(box).value = text;
    }
}

// The session's unit changes immediately, while the stored parameter follows when Destroy runs.
// Rows outside 1 to 3 change neither.
void form_set_param::setUnit(int row) {
    ParamGroup& g = group();
    if (g.has(F::Unit) && row >= 1 && row <= 3) {
        g.at(F::Unit).value = QString::number(row);
        session_.pub.m_rub = row;
    }
}

void form_set_param::setCashBook(ParamField combo, int row) {
    if (variant_ == 5 && group().has(combo)) {
        storeAtOnce(combo, rowText(row, 2));
    }
}

// The order is part of the contract: setColumn and columns_ address a column by its index here.
const std::vector<ContractColumn>& form_set_param::contractColumns() {
    static const std::vector<ContractColumn> columns = {
        {"dog_ved_field01", "chkDocColSum", "Наименование Дог.", true},
        {"dog_ved_field02", "chkDocColKontr", "Содержание Дог.", false},
        {"dog_ved_field03", "chkDocColComp", "Дата Договора", false},
        {"dog_ved_field04", "chkDocColDIns", "Номер Договора", false},
        {"dog_ved_field05", "chkDocColDUpd", "Регистрационный №", false},
        {"dog_ved_field06", "Check6", "№ реестровой зап.", false},
        {"dog_ved_field07", "Check1", "Сумма по Договора", true},
        {"dog_ved_field08", "Check2", "Дата Начала Об-ва", false},
        {"dog_ved_field09", "Check3", "Дата Окончания Об-ва", false},
        {"dog_ved_field10", "Check4", "Вид Обязательства", false},
        {"dog_ved_field11", "Check5", "Группа Обязательства", false},
    };
    return columns;
}

// Writes the one flag at once, so group 6 has nothing left for Destroy. The index is checked first
// because it addresses both columns_ and the column table.
void form_set_param::setColumn(int index, bool shown) {
    if (variant_ != 6 || index < 0 || index >= int(columns_.size())) {
        return;
    }
    columns_[std::size_t(index)] = shown;
    session_.oadm.UpdateParameterLocSet(QString::fromLatin1(contractColumns()[index].key),
                                        shown ? QStringLiteral("1") : QStringLiteral("0"));
}

void form_set_param::setDefaultBudgetKind(const QString& code, bool single) {
    // A choice of all, of the marked or of the excluded kinds is no default.
    if (variant_ == 10 && single) {
        storeAtOnce(F::BudgetKind, code.trimmed());
    }
}

void form_set_param::setDefaultSubdivision(const QString& code) {
    if (variant_ == 10) {
        storeAtOnce(F::Subdivision, paddedSubdivision(code));
    }
}

// Builds a key from a prefix and a trimmed code, so " 4 " and "4" both lead to "set_par4_vb_4".
// Reading and saving must use the same prefix to meet in the same parameter.
QString form_set_param::mappingKey(const char* name, const QString& code) {
    return QString::fromLatin1(name) + code.trimmed();
}

// Prepares the lists of group 4 and the first selections. The accounts and kinds have to be filled
// before the choose calls at the end, which search them for the stored mapping. If a query fails
// or finds nothing, the list stays empty and its selection is -1, which the save methods treat as
// nothing to save.
void form_set_param::loadMapping(const SetParamRequest& request) {
    const shell::KeyPart org(true);
    for (const QString& code : request.budgetKinds) {
        mapping_.budgetKinds << code.trimmed();
        session_.oadm.SelectParameter(mappingKey("set_par4_vb_", code), org);
    }
    for (const QString& account : request.personalAccounts) {
        mapping_.personalAccounts << account.trimmed();
        session_.oadm.SelectParameter(mappingKey("set_par4_ls_", account), org);
        session_.oadm.SelectParameter(mappingKey("set_par4_lsvb_", account), org);
    }
    if (auto rows = session_.database().query(
            u"SELECT rsch, im FROM table_rsch WHERE c_org = ? ORDER BY rsch",
            {session_.pub.m_kodorg})) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            mapping_.accounts.push_back({(*rows)[i][0].text(), (*rows)[i][1].text()});
        }
    }
    if (auto rows = session_.database().query(
            u"SELECT vidb FROM vidbudb WHERE fl_year = ? ORDER BY vidb", {session_.pub.m_year})) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            mapping_.kinds << (*rows)[i][0].text();
        }
    }
    // The first row is the starting choice; the choose calls below replace it if a stored mapping
    // matches another row.
    mapping_.account = mapping_.accounts.empty() ? -1 : 0;
    mapping_.kind = mapping_.kinds.isEmpty() ? -1 : 0;
    chooseBudgetKind(0);
    choosePersonal(0);
    choosePersonalForKind(0);
}

void form_set_param::chooseBudgetKind(int row) {
    if (row < 0 || row >= mapping_.budgetKinds.size()) {
        return;
    }
    mapping_.budgetKind = row;
    const QString account = session_.oadm.SelectParameter(
        mappingKey("set_par4_vb_", mapping_.budgetKinds[row]), shell::KeyPart(true));
    // A kind without a mapping leaves the account shown.
    if (!account.trimmed().isEmpty()) {
        mapping_.settlementAccount = account;
    }
}

// Selects a personal account and moves the account selection to the one mapped to it. With no
// mapping, or one that matches no listed account, the account selected before stays.
void form_set_param::choosePersonal(int row) {
    if (row < 0 || row >= mapping_.personalAccounts.size()) {
        return;
    }
    mapping_.personal = row;
    const QString ours =
        session_.oadm
            .SelectParameter(mappingKey("set_par4_ls_", mapping_.personalAccounts[row]),
                             shell::KeyPart(true))
            .trimmed();
    if (ours.isEmpty()) {
        return;
    }
    for (std::size_t i = 0; i < mapping_.accounts.size(); ++i) {
        if (mapping_.accounts[i].rsch.trimmed() == ours) {
            mapping_.account = int(i);  // the last such row
        }
    }
}

// Works on the same list of personal accounts as choosePersonal but keeps its own selected row, so
// the mapping to a budget kind can be edited independently of the mapping to an account.
void form_set_param::choosePersonalForKind(int row) {
    if (row < 0 || row >= mapping_.personalAccounts.size()) {
        return;
    }
    mapping_.personalForKind = row;
    const QString kind =
        session_.oadm
            .SelectParameter(mappingKey("set_par4_lsvb_", mapping_.personalAccounts[row]),
                             shell::KeyPart(true))
            .trimmed();
    if (kind.isEmpty()) {
        return;
    }
    const qsizetype found = mapping_.kinds.indexOf(kind);
    if (found >= 0) {
        mapping_.kind = int(found);
    }
}

void form_set_param::chooseAccount(int row) {
    if (row >= 0 && row < int(mapping_.accounts.size())) {
        mapping_.account = row;
    }
}

void form_set_param::chooseKind(int row) {
    if (row >= 0 && row < mapping_.kinds.size()) {
        mapping_.kind = row;
    }
}

// Writes the settlement account now held for the selected budget kind. As choosing an unmapped
// kind keeps the previous account, saving then stores that account for the new kind too.
void form_set_param::saveBudgetKindAccount() {
    if (mapping_.budgetKind >= 0) {
        session_.oadm.UpdateParameter(
            mappingKey("set_par4_vb_", mapping_.budgetKinds[mapping_.budgetKind]),
            mapping_.settlementAccount, shell::KeyPart(true));
    }
}

// Needs a selection on both sides; -1 on either means its list is empty, and nothing is written.
// The account is trimmed because choosePersonal compares trimmed texts.
void form_set_param::savePersonalAccount() {
    if (mapping_.personal >= 0 && mapping_.account >= 0) {
        session_.oadm.UpdateParameter(
            mappingKey("set_par4_ls_", mapping_.personalAccounts[mapping_.personal]),
            mapping_.accounts[std::size_t(mapping_.account)].rsch.trimmed(), shell::KeyPart(true));
    }
}

void form_set_param::savePersonalKind() {
    if (mapping_.personalForKind >= 0 && mapping_.kind >= 0) {
        session_.oadm.UpdateParameter(
            mappingKey("set_par4_lsvb_", mapping_.personalAccounts[mapping_.personalForKind]),
            mapping_.kinds[mapping_.kind].trimmed(), shell::KeyPart(true));
    }
}

db::SqlCondition form_set_param::settlementAccounts() {
    return db::SqlCondition::in(
        QStringLiteral("sch"),
        {QStringLiteral("201 11 000"), QStringLiteral("201 21 000"), QStringLiteral("304 05 000")});
}

// Reads the parameters edited in group 9 straight from the store, so it sees changes after Destroy
// has written them; its fallbacks repeat the defaults of the key table. Unit "3" gives thousands
// with divisor 1000, and any other value, including "1" and "2", gives roubles with divisor 1.
PlanPrintSettings planPrintSettings(shell::AdmParameters& parameters) {
    const shell::KeyPart org(true);
    PlanPrintSettings s;
    s.organisation = parameters.SelectParameter(QStringLiteral("set_par9_org"), org, {}, {});
    s.unit =
        parameters.SelectParameter(QStringLiteral("set_par9_rub"), org, {}, QStringLiteral("2"))
            .trimmed();
    const bool thousands = s.unit == QLatin1String("3");
    s.divisor = thousands ? 1000 : 1;
    s.unitText = thousands ? QStringLiteral("тыс.руб") : QStringLiteral("руб");
    s.unitCode = thousands ? QStringLiteral("384") : QStringLiteral("383");
    s.kosguAsIndicator =
        parameters.SelectParameter(QStringLiteral("set_par9_kodan"), {}, {}, QStringLiteral("0"))
            .trimmed() == QLatin1String("1");
    s.registerCode = parameters.SelectParameter(QStringLiteral("set_par9_svodreestr"), org, {},
                                                QStringLiteral("00000000"));
    return s;
}

// Writes the shown group back to the store; the other loaded groups are not touched. Disabled and
// hidden controls are written as well, except the fields skipped below, so a value closed off by a
// box is there again at the next load.
void form_set_param::Destroy() {
    ParamGroup& g = group();
    for (const ParamKey& key : keysOf(variant_)) {
        const ParamControl& c = g.at(key.field);
        if (key.field == F::PostingVariant || key.atOnce) {
            continue;  // kept at every change
        }
        if (key.from2022 && !fromYear2022()) {
            continue;
        }
        QString value = c.value;
        // The flag is taken from the state of the income control, not from the text loaded for
        // IncomeEnabled, since validateAccount may have changed that state meanwhile. load reads
        // it back the same way.
        if (key.field == F::IncomeEnabled) {
            value = flagText(g.at(F::Income).enabled);
        } else if (keptTrimmed(key.field)) {
            value = value.trimmed();
        }
        write(key, value);
    }
    // Kosgu is not among the keys, so it is handed back through kosgu_ instead of being stored.
    if (variant_ == 1 || variant_ == 8) {
        kosgu_ = g.value(F::Kosgu).trimmed();
    }
}

}  // namespace vorn::settings
