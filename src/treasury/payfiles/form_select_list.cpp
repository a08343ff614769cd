/*
 * Runs the payment export dialog for one organisation: it loads the stored settings, lets the
 * caller change them, then checks and stores them and starts a writer. The constructor reads the
 * organisation's accounts, builds the exchange object and the header values, and open() fills
 * everything else in layers, organisation values first and account values over them. save() and
 * saveTable() share one course: refusals first, then the settings in a transaction, then the
 * output. Register formats go to writeRegister, other formats to the exchange object, and the
 * table to writeRegisterTable. The budget name lives in header_ and not in a member here, so both
 * panels and the writers see one value. Some switches are written to the store the moment they are
 * set, while the page values wait for a save or close().
 */
#include "treasury/payfiles/form_select_list.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_adm.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"
#include "treasury/payfiles/register_file.h"
#include "treasury/payfiles/register_table.h"
#include "treasury/payfiles/register_texts.h"
#include "treasury/requests/funding_sources.h"

namespace vorn::treasury {

namespace {

using F = form_file_settings::Field;
using Scope = form_select_list::OptionInfo::Scope;

// Indexed by the Option enumerators, so the rows must stay in the order of the enum: a row moved
// alone would show and store one switch under another's name. The third column is read for
// Scope::Account rows only, which is why the other rows leave it empty.
const form_select_list::OptionInfo kOptions[form_select_list::kOptionCount] = {
    {"ZR_5", "Копировать назначение платежа в 5 раздел", "ZR_FL_5", Scope::Account},
    {"ZR_K_C", "Копировать 'Код цели' в примечание (5 раздел)", "ZR_K_C", Scope::Account},
    {"ZR_5_K", "Без КБК", "ZR_5_K", Scope::Account},
    {"Get_vid_pl", "Вид платежа словом (Электронно)", "", Scope::Organisation},
    {"ZR_G_R", "Обрезать \"город\" в наименовании банка", "ZR_G_R", Scope::Account},
    {"ZR_GR", "Обрезать \"город\" в наименовании банка", "ZR_GR", Scope::Account},
    {"ZR_Pl_Sch", "В поле \"ПолучательСчет\" заносить Расч. счёт", "ZR_Pl_Sch", Scope::Account},
    {"ZR_Error_53", "Ошибка \"53 поля\"", "ZR_Error_53", Scope::Account},
    {"ZR_Tp_OSN", "У сокращённой заявки 'оставлять' поле 'осн. документа'", "ZR_Tp_OSN",
     Scope::Account},
    {"ФЛ_Заменять_№-N", "Заменять \"№\" -> \"N\"", "", Scope::AllOrganisations},
    {"pp_rezerv_stat", "ПлП (ЭКР в резервное поле)", "", Scope::System},
};

// The fields of pages 1 to 3 that the dialog shows and stores at its close.
constexpr F kPageFields[] = {F::NameBug, F::NameUbpGrs, F::NameFo,   F::DolRuk, F::NameRuk,
                             F::DolBuh,  F::NameBuh,    F::KodUbp,   F::NameUbp, F::KodTofk,
                             F::NameTofk};

// The organisation number under which values common to every organisation are kept, passed where
// the others pass m_kodorg.
constexpr int kAllOrganisations = 0;
// One constant for the read in open() and the write in setZeroKbk(), so the two can't drift apart.
const QString kZeroKbk = QStringLiteral("занулить_кбк_при_выгрузке");

// The stored form of a switch in the organisation's parameters. Reading compares with exactly "T",
// so any other stored text counts as off. The general store (s_.adm) uses "1" and "0" instead.
QString tf(bool on) {
    return on ? QStringLiteral("T") : QStringLiteral("F");
}

QString u(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

// The index is not checked: kOptionCount is an enumerator too, but it has no row.
const form_select_list::OptionInfo& form_select_list::optionInfo(Option o) {
    return kOptions[o];
}

// The same text is put in the list by fillFormats() and compared in save() to pick the writer, so
// both must take it from here.
QString form_select_list::clientBankEntry() {
    return QStringLiteral("Клиент банк (Банк Левобережный)");
}

const QStringList& form_select_list::levelNames() {
    // The six levels of the header-values window, here in their short words; the position
    // is what is stored, so both windows read and write the same digit.
    static const QStringList names = {
        QStringLiteral("1 - федеральный бюджет"), QStringLiteral("2 - бюджет субъекта РФ"),
        QStringLiteral("3 - местный бюджет"),     QStringLiteral("4 - бюджет ГВФ РФ"),
        QStringLiteral("5 - бюджет ТГВФ"),        QStringLiteral("6 - средства юридических лиц"),
    };
    return names;
}

// Services holds references, so the database, the stores, the variables and the user interface
// must outlive the dialog. After the move into s_ the parameter is spent, and everything below
// reads s_. The defaults for sources have to be filled in before it is moved into the exchange
// object.
form_select_list::form_select_list(Services services, WriterSources sources)
    : s_(std::move(services)) {
    if (!sources.db) {
        sources.db = &s_.db;
    }
    // The writers read the dialog's own switches of the general store (the reserve field of
    // the payment orders) through it; without it they would go by the defaults.
    if (!sources.parameters) {
        sources.parameters = &s_.adm;
    }
    if (!sources.workingDate) {
        sources.workingDate = s_.workingDate;
    }
    // The date and the time of a file's moment from one reading of the clock: read apart, a
    // file written at midnight would be stamped the day before at 00:00:00.
    if (!sources.now) {
        sources.now = [] { return QDateTime::currentDateTime(); };
    }
    exchange_ = std::make_unique<m_class_fk_import>(
        &s_.org, s_.vars, s_.ui, [] { return QDate::currentDate(); }, std::move(sources));
    // The row order fixes the positions that selectAccount() and accountIndex() use. When the
    // query fails the list stays empty and the dialog opens without an account.
    if (const auto rows = s_.db.query(
            u"SELECT rsch, im FROM table_rsch WHERE c_org = ? ORDER BY rowid", {s_.vars.m_kodorg})) {
        for (const db::Row r : *rows) {
            accounts_.push_back({r["rsch"].text().trimmed(), r["im"].text().trimmed()});
        }
    }
    QStringList numbers;
    for (const Account& a : accounts_) {
        numbers << a.number;
    }
    // Has to exist before open(), which calls header_ in its first steps and again through
    // selectAccount() and setTreasuryCode().
    header_ = std::make_unique<form_file_settings>(s_.org, s_.db, s_.ui, s_.vars.m_kodorg, numbers);
    open();
}

form_select_list::~form_select_list() = default;

// Empty while no account is selected. Keys built as name + account() then become the bare
// organisation key.
QString form_select_list::account() const {
    return account_ >= 0 ? accounts_[std::size_t(account_)].number : QString();
}

// The order of the steps decides which value wins. Organisation values come first as a base,
// selectAccount() lays the account's own over them, and the later reads take what is then held as
// their default where one is given.
void form_select_list::open() {
    const int org = s_.vars.m_kodorg;
    // 1. The opening values of the panels, the switches and the sources.
    header_->setAccount(QString());
    okpoFo = s_.org.GetParamAdmins(QStringLiteral("OKPO_FO"), {}, org);
    loadOptions();
    writeReport = s_.org.GetParamAdmins(QStringLiteral("ПП_ЛогФайл"), QStringLiteral("F"), org) ==
                  u"T";
    bool ok = false;
    const int stored =
        s_.org.GetParamAdmins(QStringLiteral("ZR_KOD_IST_Imp"), QStringLiteral("1"),
                              kAllOrganisations)
            .toInt(&ok);
    // Text that is no number, or a number outside 1 to 6, falls back to 1: "4" gives 4, while "7"
    // and "abc" both give 1.
    source = ok && stored >= 1 && stored <= 6 ? stored : 1;
    zeroKbk_ = s_.adm.SelectParameter(kZeroKbk, false, false, QStringLiteral("0")) == u"1";
    // Must come before selectFormat() below, which looks the stored text up in this list.
    fillFormats();

    // 3. The stored account, when the organisation still has it.
    const QString wanted = s_.org.GetParamAdmins(QStringLiteral("РасчётныйСчёт"), {}, org).trimmed();
    int index = -1;
    for (std::size_t i = 0; i < accounts_.size(); ++i) {
        // An empty stored value is kept from matching an account row whose number is blank. Both
        // sides are trimmed, so padding in the table does no harm.
        if (!wanted.isEmpty() && accounts_[i].number == wanted) {
            index = int(i);
            break;
        }
    }
    selectAccount(index);

    // 4. The register panel's organisation values, each with what it holds as default.
    setTreasuryCode(s_.org.GetParamAdmins(QStringLiteral("Код_ТОФК"), treasuryCode_, org));
    // These reads follow setTreasuryCode() because a known four-character code has just filled the
    // same values from FL_TOFK. Those serve as the defaults here, and a stored organisation value
    // replaces them. In the opposite order the lookup would overwrite the stored values.
    treasuryInn = s_.org.GetParamAdmins(QStringLiteral("ИНН_органа_ФК"), treasuryInn, org);
    treasuryName = s_.org.GetParamAdmins(QStringLiteral("Наим_ФК"), treasuryName, org);
    header_->setValue(F::NameBug, s_.org.GetParamAdmins(QStringLiteral("Наим_бюджета"),
                                                        header_->value(F::NameBug), org)
                                      .left(form_file_settings::info(F::NameBug).length));
    chapter = s_.org.GetParamAdmins(QStringLiteral("КодППП"), {}, org);

    // 5. The extension, the organisation code, the format and the folder.
    extensionPP =
        s_.org.GetParamAdmins(QStringLiteral("ФайлВыгрузки"), QStringLiteral("PF"), org) == u"PP";
    organisationCode = s_.org.GetParamAdmins(QStringLiteral("КодБП"), QStringLiteral("00000"), org);
    QString format =
        s_.org.GetParamAdmins(QStringLiteral("ФорматВыгрузки"), QStringLiteral("2005.12"), org);
    // A stored text with a small "v" in it is cut to its last three characters, so "xv1.1" would
    // be looked up as "1.1".
    if (format.contains(u'v')) {
        format = format.right(3);
    }
    // A stored format that the list lacks selects the first entry.
    selectFormat(format);
    folder = s_.org.GetParamAdmins(QStringLiteral("СохрПлатёжек"), s_.homeFolder, org);
}

// Loads the values that hold without an account. For the account options this is only the starting
// state, which selectAccount() then refines. An option for all organisations counts as on when
// nothing is stored, the others as off.
void form_select_list::loadOptions() {
    const int org = s_.vars.m_kodorg;
    for (int o = 0; o < kOptionCount; ++o) {
        const OptionInfo& info = kOptions[o];
        bool& on = options_[std::size_t(o)];
        switch (info.scope) {
            case Scope::Account:
            case Scope::Organisation:
                on = s_.org.GetParamAdmins(u(info.name), QStringLiteral("F"), org) == u"T";
                break;
            case Scope::AllOrganisations:
                on = s_.org.GetParamAdmins(u(info.name), QStringLiteral("T"), kAllOrganisations) ==
                     u"T";
                break;
            case Scope::System:
                on = s_.adm.SelectParameter(u(info.name), true, false, QStringLiteral("0")) == u"1";
                break;
        }
    }
}

// An index outside the list deselects, and the values on show stay as they are. Otherwise the
// account's row in FL_TOFK_RSCH is applied first and its parameters after it.
void form_select_list::selectAccount(int index) {
    account_ = index >= 0 && index < int(accounts_.size()) ? index : -1;
    if (account_ < 0) {
        return;
    }
    const int org = s_.vars.m_kodorg;
    const QString a = account();
    // 1. The account's Treasury values.
    if (const auto rows = s_.db.query(
            u"SELECT KOD_TOFK_PAY, VneBud, NameBud, KodPPP FROM FL_TOFK_RSCH "
            u"WHERE rtrim(Rsch) = ? AND ID_Org = ? ORDER BY rowid LIMIT 1",
            {a, org});
        rows && !rows->empty()) {
        const db::Row r = (*rows)[0];
        // Goes before the budget name below, because a known code also sets that name from
        // FL_TOFK. The account's own NameBud then replaces the office's, and a blank one leaves it
        // standing.
        setTreasuryCode(r["KOD_TOFK_PAY"].text().trimmed());
        offBudget = r["VneBud"].logical();
        // A blank chapter in the row is taken as not given, so the chapter already shown is kept.
        if (!r["KodPPP"].text().trimmed().isEmpty()) {
            chapter = r["KodPPP"].text().trimmed();
        }
        if (!r["NameBud"].text().trimmed().isEmpty()) {
            header_->setValue(F::NameBug, r["NameBud"].text().trimmed());
        }
    }
    // 2 and 3. The account's values of pages 1 to 4 (the budget name among them).
    header_->setAccount(a);
    // Looks for the account's key first and then for the organisation's, the two keys that
    // storePages() writes.
    okpoFo = s_.org.GetFileParam(QStringLiteral("OKPO_FO") + a, QStringLiteral("OKPO_FO"), {}, org);
    for (int o = 0; o < kOptionCount; ++o) {
        const OptionInfo& info = kOptions[o];
        if (info.scope == Scope::Account) {
            bool& on = options_[std::size_t(o)];
            // The account's key is the option name with the number appended: for ZR_5 and an
            // account "123" it is "ZR_5123", with "ZR_FL_5" as the fallback key. The state already
            // held is passed as the last default, so loadOptions() must have run before.
            on = s_.org.GetFileParam(u(info.name) + a, u(info.fallback), tf(on), org) == u"T";
        }
    }
}

// Builds the list for the current kind: the register formats, then those of the exchange object,
// then the client bank entry for PP only. It leaves format_ alone, which may now point at another
// entry or past the end, so a caller must select a format afterwards.
void form_select_list::fillFormats() {
    const QString kind = kindPP_ ? QStringLiteral("PP") : QStringLiteral("ZR");
    formats_ = registerFormats();
    // Number 0 asks for the count, and 1 up to that count for the texts.
    const int count = int(exchange_->get_ver_file(kind, 0).number());
    for (int n = 1; n <= count; ++n) {
        formats_ << exchange_->get_ver_file(kind, n).text().trimmed();
    }
    if (kindPP_) {
        formats_ << clientBankEntry();
    }
}

void form_select_list::setKindPP(bool pp) {
    if (pp == kindPP_) {
        return;
    }
    // Read before the list is rebuilt, since format() looks format_ up in formats_. Selection goes
    // by text because the same format can stand at another position in the new list.
    const QString before = format();
    kindPP_ = pp;
    fillFormats();
    selectFormat(before);
}

// Any index out of range becomes 0, including the -1 that a failed text search hands over. With an
// empty list format() still returns an empty text, as QStringList::value() checks the range.
void form_select_list::selectFormat(int index) {
    format_ = index >= 0 && index < formats_.size() ? index : 0;
}

void form_select_list::selectFormat(const QString& text) {
    selectFormat(int(formats_.indexOf(text.trimmed())));
}

// Goes by the format's text and not its position, and decides in save() which checks apply and
// which writer runs.
bool form_select_list::registerMode() const {
    return isRegisterFormat(format());
}

void form_select_list::chooseFolder() {
    const QString chosen = s_.ui.getDir(
        QStringLiteral("Выбор папки: Путь, куда будет сохранён созданный файл:"), folder);
    if (!chosen.isEmpty()) {
        folder = chosen;
    }
}

// The flag is read again at each call and is common to all organisations, like the stored source
// digit.
QStringList form_select_list::sources() const {
    return fundingSources(s_.org.GetParamAdmins(QStringLiteral("ZR_KOD_IST_1"), QStringLiteral("F"),
                                                kAllOrganisations) == u"T");
}

void form_select_list::setZeroKbk(bool on) {
    zeroKbk_ = on;
    // The two closing flags must match those of the read in open().
    s_.adm.UpdateParameter(kZeroKbk, on ? QStringLiteral("1") : QStringLiteral("0"), false, false);
}

// The code is kept whatever its length, so a half-typed one is not lost, but the lookup runs only
// at exactly four characters: "12" changes nothing else. The length counts spaces, so a padded
// code has to be trimmed by the caller. A code that FL_TOFK does not know leaves the name, the INN
// and the budget name as they were.
void form_select_list::setTreasuryCode(const QString& code) {
    treasuryCode_ = code;
    if (code.size() != 4) {
        return;
    }
    if (const auto rows = s_.db.query(
            u"SELECT INN_OK_PAY, NM_OK_PAY, NAME_BUDG FROM FL_TOFK WHERE KOD_TOFK_PAY = ? "
            u"ORDER BY rowid LIMIT 1",
            {code});
        rows && !rows->empty()) {
        const db::Row r = (*rows)[0];
        treasuryInn = r["INN_OK_PAY"].text().trimmed();
        treasuryName = r["NM_OK_PAY"].text().trimmed();
        header_->setValue(F::NameBug, r["NAME_BUDG"].text().trimmed());
    }
}

// The counterpart of loadOptions() and selectAccount(): organisation number, key and encoding in
// each case must agree with the read there. A System option, for instance, is stored as "1" or "0"
// and not as "T" or "F".
void form_select_list::setOption(Option o, bool on) {
    options_[std::size_t(o)] = on;
    const OptionInfo& info = kOptions[o];
    const int org = s_.vars.m_kodorg;
    switch (info.scope) {
        case Scope::Account:
            // Without an account the organisation's own key, which a new account opens on.
            s_.org.SetParamAdmins(u(info.name) + account(), tf(on), org);
            break;
        case Scope::Organisation:
            s_.org.SetParamAdmins(u(info.name), tf(on), org);
            break;
        case Scope::AllOrganisations:
            s_.org.SetParamAdmins(u(info.name), tf(on), kAllOrganisations);
            break;
        case Scope::System:
            s_.adm.UpdateParameter(u(info.name), on ? QStringLiteral("1") : QStringLiteral("0"),
                                   true, false);
            break;
    }
}

// Only a hint for display. save() and saveTable() make their own checks, which differ in places: a
// code of five characters is not yellow, yet the register needs exactly four.
bool form_select_list::isYellow(Colored c) const {
    switch (c) {
        case Colored::Account:
            return account_ < 0;
        case Colored::Chapter:
            return chapter.trimmed().size() < 3;
        case Colored::TreasuryCode:
            return treasuryCode_.trimmed().size() < 4;
        case Colored::Participant:
            return header_->value(form_file_settings::KodUbp).trimmed().size() < 8;
        case Colored::OkpoFo:
            return okpoFo.trimmed().isEmpty();
    }
    // Reached by no enumerator; it gives the function a result after a switch without a default.
    return false;
}

// The checks that hold for both buttons. The first failure is told and returned, so the user sees
// one message at a time.
form_select_list::Refusal form_select_list::refuseCommon() {
    const auto refuse = [&](const char* text) {
        s_.ui.messageBox(u(text), ui::kIconExclamation, QStringLiteral("Предупреждение:"));
    };
    if (account_ < 0) {
        refuse("Выберите расчётный счёт");
        return Refusal::Account;
    }
    if (folder.trimmed().isEmpty()) {
        refuse("Введите названия файла");
        return Refusal::Folder;
    }
    return Refusal::None;
}

// Each limit applies only where the output has the narrow field. For the file, the budget name is
// checked for the formats of registerGroupA() and the office name for every format but 2007.07;
// the table checks both. A name of exactly the limit passes.
form_select_list::Refusal form_select_list::refuseLongNames(bool table) {
    const QString chosen = format();
    if ((table || registerGroupA(chosen)) &&
        registerSqueezed(header_->value(F::NameBug)).size() > kRegisterBudgetName) {
        s_.ui.messageBox(QStringLiteral("Наименование бюджета больше %1 символов")
                             .arg(kRegisterBudgetName),
                         ui::kIconExclamation, QStringLiteral("Предупреждение:"));
        return Refusal::BudgetName;
    }
    if ((table || chosen != u"2007.07") && treasuryName.trimmed().size() > kRegisterTreasuryName) {
        s_.ui.messageBox(QStringLiteral("Наименование органа ФК больше %1 символов")
                             .arg(kRegisterTreasuryName),
                         ui::kIconExclamation, QStringLiteral("Предупреждение:"));
        return Refusal::TreasuryName;
    }
    return Refusal::None;
}

// Writes the organisation keys that open() reads back. The && chain stops at the first failure, so
// later keys are then not tried; the callers run it in a transaction together with the table rows.
bool form_select_list::storeRegisterKeys() {
    const int org = s_.vars.m_kodorg;
    auto set = [&](const char* key, const QString& value) {
        return s_.org.SetParamAdmins(u(key), value.trimmed(), org);
    };
    return set("РасчётныйСчёт", account()) && set("КодППП", chapter) &&
           set("ФайлВыгрузки", extension()) && set("КодБП", organisationCode) &&
           set("ФорматВыгрузки", format()) && set("СохрПлатёжек", folder) &&
           set("Код_ТОФК", treasuryCode_) && set("ИНН_органа_ФК", treasuryInn) &&
           set("Наим_ФК", treasuryName) && set("Наим_бюджета", header_->value(F::NameBug));
}

// With `all` the account's whole row is replaced. Without it only the office code is, so the
// off-budget mark, the budget name and the chapter of an existing row survive a save of the table.
bool form_select_list::storeTreasuryRows(bool all) {
    const int org = s_.vars.m_kodorg;
    const QString a = account();
    const QString code = treasuryCode_.trimmed();
    const QString budget = header_->value(F::NameBug).trimmed();
    // One row per key whichever workstation saves first: the unique keys make the insert
    // of a second one an update.
    bool ok = all ? s_.db.exec(
                        u"INSERT INTO FL_TOFK_RSCH (Rsch, ID_Org, KOD_TOFK_PAY, VneBud, NameBud, "
                        u"KodPPP) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (Rsch, ID_Org) DO UPDATE "
                        u"SET KOD_TOFK_PAY = excluded.KOD_TOFK_PAY, VneBud = excluded.VneBud, "
                        u"NameBud = excluded.NameBud, KodPPP = excluded.KodPPP",
                        {a, org, code, offBudget, budget, chapter.trimmed()})
                  : s_.db.exec(
                        u"INSERT INTO FL_TOFK_RSCH (Rsch, ID_Org, KOD_TOFK_PAY) VALUES (?, ?, ?) "
                        u"ON CONFLICT (Rsch, ID_Org) DO UPDATE SET "
                        u"KOD_TOFK_PAY = excluded.KOD_TOFK_PAY",
                        {a, org, code});
    // Skipped when the first statement failed. The row is keyed by the office code alone, with no
    // organisation or account in it, so a name changed here is what setTreasuryCode() will find
    // for every account of that office.
    ok = ok && s_.db.exec(u"INSERT INTO FL_TOFK (KOD_TOFK_PAY, INN_OK_PAY, NM_OK_PAY, NAME_BUDG) "
                          u"VALUES (?, ?, ?, ?) ON CONFLICT (KOD_TOFK_PAY) DO UPDATE SET "
                          u"INN_OK_PAY = excluded.INN_OK_PAY, NM_OK_PAY = excluded.NM_OK_PAY, "
                          u"NAME_BUDG = excluded.NAME_BUDG",
                          {code, treasuryInn.trimmed(), treasuryName.trimmed(), budget});
    return ok;
}

// Gathers the current values for the register writers, which thus need no access to the dialog.
// Both buttons call it after their checks have passed.
RegisterSettings form_select_list::registerSettings() const {
    RegisterSettings r;
    r.format = format();
    r.account = account();
    r.organisationCode = organisationCode;
    r.extension = extension();
    r.folder = folder.trimmed();
    r.treasuryCode = treasuryCode_;
    r.treasuryInn = treasuryInn;
    r.treasuryName = treasuryName;
    r.budgetName = header_->value(F::NameBug);
    r.offBudget = offBudget;
    r.chapter = chapter.trimmed();
    r.writeLog = writeReport;
    return r;
}

// The checks for the register run only when a register format is chosen; the other formats need
// just an account and a folder.
form_select_list::Outcome form_select_list::save() {
    Outcome out;
    out.refusal = refuseCommon();
    if (out.refusal != Refusal::None) {
        return out;
    }
    const bool reg = registerMode();
    if (reg && treasuryCode_.trimmed().size() != 4) {
        s_.ui.messageBox(QStringLiteral("Код ТОФК должен состоять из 4 цифр"), ui::kIconExclamation,
                         QStringLiteral("Предупреждение:"));
        out.refusal = Refusal::TreasuryCode;
        return out;
    }
    // Emptiness is checked before length, as an empty name would pass refuseLongNames().
    if (reg && header_->value(F::NameBug).trimmed().isEmpty()) {
        s_.ui.messageBox(QStringLiteral("Введите наименование бюджета"), ui::kIconExclamation,
                         QStringLiteral("Предупреждение:"));
        out.refusal = Refusal::BudgetName;
        return out;
    }
    if (reg) {
        out.refusal = refuseLongNames(false);
        if (out.refusal != Refusal::None) {
            return out;
        }
    }
    // 4 to 6 in one transaction. The writers read what was stored, so nothing is written
    // when the store failed: the handler has told why, and the dialog stays open.
    if (!s_.org.inTransaction([&] { return storeRegisterKeys() && storeTreasuryRows(true); })) {
        out.refusal = Refusal::NotStored;
        return out;
    }
    const QDate date = s_.workingDate();
    const int org = s_.vars.m_kodorg;
    if (reg) {
        const RegisterOutcome written =
            writeRegister(s_.db, s_.org, s_.ui, org, date, registerSettings(),
                          registerSwitches(s_.org, s_.adm), s_.vars.m_size_cstat,
                          s_.vars.m_caption_date);
        // The dialog closes only on a written register. Any other result leaves it open with the
        // refusal still None, so a caller must look at `close` and not at the refusal alone.
        out.close = written.kind == RegisterOutcome::Written;
        return out;
    }
    // The header values go to the store before the exchange writers start. The register path above
    // returns without this step, as it gets its values through registerSettings().
    if (!storePages()) {
        out.refusal = Refusal::NotStored;
        return out;
    }
    exchange_->set_patch_out(folder);
    // With the filter off -1 goes out in place of a digit from 1 to 6.
    const int chosenSource = sourceFilter ? source : -1;
    // The values are passed by position, and both writers below get the same list, so a change of
    // order here touches both.
    const std::vector<shell::XValue> params = {
        shell::XValue(account()),  shell::XValue(date),         shell::XValue(org),
        shell::XValue(chapter.trimmed()), shell::XValue(header_->value(F::NameBug)),
        shell::XValue(chosenSource), shell::XValue(zeroKbk_)};
    if (format() == clientBankEntry()) {
        exchange_->import_1c_pp(params);
    } else {
        const QString kind = kindPP_ ? QStringLiteral("PP") : QStringLiteral("ZR");
        // A negative result brings the message about the format, with the kind and the format in
        // it.
        if (exchange_->import_file(kind, format(), params) < 0) {
            s_.ui.messageBox(QStringLiteral("Данный формат не поддерживается :(\ncTipFile=") + kind +
                                 QStringLiteral("\ncFormatFile=") + format(),
                             ui::kOk, QString());
        }
    }
    out.close = true;
    return out;
}

// Works whatever format is selected and so applies the register checks unconditionally. It also
// asks for a chapter of exactly three characters, which save() does not.
form_select_list::Outcome form_select_list::saveTable() {
    Outcome out;
    out.refusal = refuseCommon();
    if (out.refusal != Refusal::None) {
        return out;
    }
    // Sets the refusal in `out` and returns a copy of it, so that a check can tell the user and
    // leave in one statement.
    const auto refuse = [&](const char* text, Refusal where) {
        s_.ui.messageBox(u(text), ui::kIconExclamation, QStringLiteral("Предупреждение:"));
        out.refusal = where;
        return out;
    };
    if (treasuryCode_.trimmed().size() != 4) {
        return refuse("Код ТОФК должен состоять из 4 цифр", Refusal::TreasuryCode);
    }
    if (header_->value(F::NameBug).trimmed().isEmpty()) {
        return refuse("Введите наименование бюджета", Refusal::BudgetName);
    }
    if (chapter.trimmed().size() != 3) {
        return refuse("Код по ППП должен состоять из 3 цифр", Refusal::Chapter);
    }
    out.refusal = refuseLongNames(true);
    if (out.refusal != Refusal::None) {
        return out;
    }
    // Passes false, so the account's row gets only its office code from this button.
    if (!s_.org.inTransaction([&] { return storeRegisterKeys() && storeTreasuryRows(false); })) {
        out.refusal = Refusal::NotStored;
        return out;
    }
    const RegisterTableOutcome written =
        writeRegisterTable(s_.db, s_.ui, s_.vars.m_kodorg, s_.workingDate(), registerSettings(),
                           s_.vars.m_size_cstat, s_.homeFolder);
    out.close = written.kind == RegisterTableOutcome::Written;
    return out;
}

// With an account, its header fields and its own OKPO key are stored first, and a failure there
// ends the call before the organisation's key. Without one, only the organisation's key is
// written.
bool form_select_list::storePages() {
    const int org = s_.vars.m_kodorg;
    const QString a = account();
    if (account_ >= 0 && !(header_->save(kPageFields) &&
                           s_.org.SetParamAdmins(QStringLiteral("OKPO_FO") + a, okpoFo, org))) {
        return false;
    }
    // The finance body's OKPO code of the organisation, whatever the main-parameters flag.
    return s_.org.SetParamAdmins(QStringLiteral("OKPO_FO"), okpoFo, org);
}

void form_select_list::close() {
    // Told by the handler when it fails; the dialog closes all the same.
    storePages();
    const int org = s_.vars.m_kodorg;
    // These are the two keys that open() reads back: the report switch for this organisation, the
    // source digit for all of them. sourceFilter is not stored, so a new dialog starts with the
    // filter off.
    s_.org.SetParamAdmins(QStringLiteral("ПП_ЛогФайл"), tf(writeReport), org);
    s_.org.SetParamAdmins(QStringLiteral("ZR_KOD_IST_Imp"), QString::number(source),
                          kAllOrganisations);
}

}  // namespace vorn::treasury
