/*
 * Holds the exchange file values of one account in memory between the organisation's parameter
 * store and the window. The constructor reads only the two text options; open() or setAccount()
 * chooses the account, and load() then fills the fields, the level and mainParameters. setValue,
 * setBudgetLevel and pick change memory alone, and save() writes the result in one transaction. A
 * value has a name per account, the prefix with the account appended, and a name for the
 * organisation, which is written only while mainParameters is on.
 */
#include "treasury/settings/form_file_settings.h"

#include "platform/ui/ui.h"
#include "shell/services/cls_org.h"

namespace vorn::treasury {

namespace {

using FieldInfo = form_file_settings::FieldInfo;

// The names are those the exchange object and the writers read the values by.
const FieldInfo kFields[form_file_settings::kFieldCount] = {
    {"m_NameBug", "Н_бюд", "Наим_бюджета", 255, false},
    {"m_NAME_UBP_GRS", "NU_GR", "NAME_UBP_GRS", 255, false},
    {"m_NAME_FO", "N_FO", "NAME_FO", 255, false},
    {"m_DOL_RUK_UBP", "D_RUK", "DOL_RUK_UBP", 100, false},
    {"m_NAME_RUK_UBP", "N_RUK", "NAME_RUK_UBP", 50, false},
    {"DOL_BUH_UBP", "D_BUH", "DOL_BUH_UBP", 100, false},
    {"NAME_BUH_UBP", "N_BUH", "NAME_BUH_UBP", 50, false},
    {"DOL_ISP", "D_ISP", "DOL_ISP", 100, false},
    {"NAME_ISP", "N_ISP", "NAME_ISP", 50, false},
    {"TEL_ISP", "T_ISP", "TEL_ISP", 50, false},
    {"m_Kod_Ubp", "KOD_U", "KOD_UBP", 8, true},
    {"m_Name_Ubp", "NAME", "NAME_UBP", 500, false},
    {"m_Kod_TOFK", "KOD_T", "KOD_TOFK", 4, true},
    {"m_Name_TOFK", "TOFK", "NAME_TOFK", 500, false},
};

// The budget level is no text field and has no row in kFields, so its pair of names stands here.
// For account "17" the first becomes "BUDG17"; with no account it stays "BUDG".
const QString kLevelAccountName = QStringLiteral("BUDG");
const QString kLevelOrgName = QStringLiteral("BUDG_LEVEL");
// Holds the account that was last saved as the main one, not a flag.
const QString kMainAccount = QStringLiteral("m_Osn");
const QString kDelSpaces = QStringLiteral("ФЛ_Удал_Проб");
const QString kReplaceN = QStringLiteral("ФЛ_Заменять_№-N");
// The two file options belong to no organisation.
constexpr int kSystemWide = 0;

}  // namespace

const FieldInfo& form_file_settings::info(Field f) {
    // The table is indexed by the enum, so its rows must keep the order of Field. kFieldCount
    // itself is not a valid argument.
    return kFields[f];
}

const QStringList& form_file_settings::levelNames() {
    // Entry 0 is level 1. The list must stay as long as kLevelCount, which bounds the level when
    // it is loaded and set.
    static const QStringList names = {
        QStringLiteral("1 - федеральный бюджет"),
        QStringLiteral("2 - бюджет субъекта Российской Федерации"),
        QStringLiteral("3 - местный бюджет"),
        QStringLiteral("4 - бюджет Государственного внебюджетного фонда"),
        QStringLiteral("5 - бюджет территориального государственного внебюджетного фонда"),
        QStringLiteral("6 - cредства юридических лиц"),
    };
    return names;
}

// The three services are kept as references and must outlive this object.
form_file_settings::form_file_settings(shell::cls_Org& org, db::Database& db, ui::Ui& ui,
                                       int kodorg, QStringList accounts)
    : org_(org), db_(db), ui_(ui), kodorg_(kodorg), accounts_(std::move(accounts)) {
    // open() looks for a trimmed account in this list, so padded entries would never match.
    for (QString& a : accounts_) {
        a = a.trimmed();
    }
    // Only the exact text "T" means on; any other stored text reads as off.
    delSpaces_ = org_.GetParamAdmins(kDelSpaces, QStringLiteral("T"), kSystemWide) == u"T";
    replaceN_ = org_.GetParamAdmins(kReplaceN, QStringLiteral("T"), kSystemWide) == u"T";
}

void form_file_settings::open(const QString& account) {
    const QString wanted = account.isEmpty()
                               ? org_.GetParamAdmins(kMainAccount, QString(), kodorg_).trimmed()
                               : account.trimmed();
    // An account outside the list becomes the empty one, whose value names are the bare prefixes.
    setAccount(accounts_.contains(wanted) ? wanted : QString());
}

void form_file_settings::setAccount(const QString& account) {
    account_ = account.trimmed();
    load();
}

void form_file_settings::load() {
    for (int f = 0; f < kFieldCount; ++f) {
        // Both names go into each lookup: for NameFo and account "17" they are "N_FO17" and
        // "NAME_FO".
        values_[std::size_t(f)] =
            org_.GetFileParam(QString::fromUtf8(kFields[f].accountName) + account_,
                              QString::fromUtf8(kFields[f].orgName), QString(), kodorg_);
    }
    bool ok = false;
    const int level = org_.GetFileParam(kLevelAccountName + account_, kLevelOrgName,
                                        QString::number(kDefaultLevel), kodorg_)
                          .toInt(&ok);
    // A stored value that no list position has shows the default, as a new window does.
    level_ = ok && level >= 1 && level <= kLevelCount ? level : kDefaultLevel;
    const QString main = org_.GetParamAdmins(kMainAccount, QString(), kodorg_).trimmed();
    // The box is ticked when no main account is stored yet or when the one shown is it. With "17"
    // stored, account "18" and the empty account both load unticked.
    mainParameters = main.isEmpty() || main == account_;
}

// A text of exactly the field's length is accepted: KodUbp takes 8 characters and refuses 9.
bool form_file_settings::setValue(Field f, const QString& text) {
    if (text.size() > kFields[f].length) {
        return false;
    }
    values_[std::size_t(f)] = text;
    return true;
}

// Blanks at the ends do not count, so a field of spaces alone is yellow. A KodTofk of 3 characters
// is yellow, one of 4 is not.
bool form_file_settings::isYellow(Field f) const {
    const QString v = values_[std::size_t(f)].trimmed();
    return kFields[f].fullLength ? v.size() < kFields[f].length : v.isEmpty();
}

// The position counts from 1, so a list index has to be raised by one first.
bool form_file_settings::setBudgetLevel(int position) {
    if (position < 1 || position > kLevelCount) {
        return false;
    }
    level_ = position;
    return true;
}

// Written at once because save() does not include the two file options.
bool form_file_settings::setDeleteDoubleBlanks(bool on) {
    delSpaces_ = on;
    return org_.SetParamAdmins(kDelSpaces, on ? QStringLiteral("T") : QStringLiteral("F"),
                               kSystemWide);
}

bool form_file_settings::setReplaceNumberSign(bool on) {
    replaceN_ = on;
    return org_.SetParamAdmins(kReplaceN, on ? QStringLiteral("T") : QStringLiteral("F"),
                               kSystemWide);
}

// Fills the values in memory only; they reach the store with the next save().
bool form_file_settings::pick(Pick which, std::int64_t bankrekRow) {
    const auto rows =
        db_.query(u"SELECT kod_bp, org FROM bankrekb WHERE c_tab = ?", {qlonglong(bankrekRow)});
    if (!rows || rows->empty()) {
        ui_.messageBox(QStringLiteral("Выбранные реквизиты не найдены"), ui::kOk,
                       QStringLiteral("Ошибка"));
        return false;
    }
    const QString code = (*rows)[0]["kod_bp"].text().trimmed();
    const QString name = (*rows)[0]["org"].text().trimmed();
    // The code is checked before either value changes, so a refused row never leaves a new name
    // beside an old code. A code of 5 characters is refused for KodTofk, which takes 4.
    const auto fill = [&](Field codeField, Field nameField) {
        if (code.size() > kFields[codeField].length) {
            ui_.messageBox(QStringLiteral("Код \"") + code + QStringLiteral("\" длиннее ") +
                               QString::number(kFields[codeField].length) +
                               QStringLiteral(" знаков: реквизиты не перенесены"),
                           ui::kOk, QStringLiteral("Ошибка"));
            return false;
        }
        values_[std::size_t(codeField)] = code;
        values_[std::size_t(nameField)] = name;
        return true;
    };
    // The first two buttons fill a name alone, so the length of the row's code does not matter to
    // them.
    switch (which) {
        case Pick::NameUbpGrs:
            values_[NameUbpGrs] = name;
            return true;
        case Pick::NameFo:
            values_[NameFo] = name;
            return true;
        case Pick::Sender:
            return fill(KodUbp, NameUbp);
        case Pick::Receiver:
            return fill(KodTofk, NameTofk);
    }
    return false;
}

bool form_file_settings::save() {
    std::array<Field, kFieldCount> all{};
    for (int f = 0; f < kFieldCount; ++f) {
        all[std::size_t(f)] = Field(f);
    }
    return save(all);
}

// The level is written whatever fields are given, and so is the main account while mainParameters
// is on. An empty list of fields therefore still stores those.
bool form_file_settings::save(std::span<const Field> fields) {
    bool ok = true;
    // Every value of one save lands together or not at all.
    const bool committed = org_.inTransaction([&] {
        if (mainParameters) {
            ok = org_.SetParamAdmins(kMainAccount, account_, kodorg_) && ok;
        }
        const auto store = [&](const QString& accountName, const QString& orgName,
                               const QString& value) {
            // The call stands left of && so that it runs even after an earlier failure; the other
            // way round, the first failure would skip every later write.
            ok = org_.SetParamAdmins(accountName + account_, value, kodorg_) && ok;
            if (mainParameters) {
                ok = org_.SetParamAdmins(orgName, value, kodorg_) && ok;
            }
        };
        store(kLevelAccountName, kLevelOrgName, QString::number(level_));
        for (const Field f : fields) {
            const QString& v = values_[std::size_t(f)];
            // NameTofk loses the blanks at its ends on the way to the store; the other fields are
            // stored as typed.
            store(QString::fromUtf8(kFields[f].accountName), QString::fromUtf8(kFields[f].orgName),
                  f == NameTofk ? v.trimmed() : v);
        }
        // The result tells inTransaction whether the writes succeeded, and the caller gets true
        // only when the commit did too.
        return ok;
    });
    return committed && ok;
}

}  // namespace vorn::treasury
