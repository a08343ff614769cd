#include "ledger/form_ostatb.h"

#include "documents/document_write.h"
#include "platform/text.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"
#include "ui/controls/number_mask.h"

#include <algorithm>
#include <unordered_map>

namespace vorn::ledger {

namespace {

const QString kWriteFailed = QStringLiteral("Запись не произведена, повторите попытку еще раз.");
const QString kInformation = QStringLiteral(" Информация");
const QString kError = QStringLiteral(" Ошибка");

// The columns that leaving edit mode writes back; the date, the kind, the extra code's kind
// and the organisation never change there.
const char* const kSavedColumns[] = {
    "rsch",     "podrazd", "razdel",  "stat",    "cstat",    "vrash",    "sumd",    "sumk",
    "kodandop", "sch",     "statadm", "statdop", "statan",   "statan2",  "statan3", "koran",
    "koran2",   "koran3",  "an",      "kodan",   "id_means", "c_dogovor"};

std::vector<std::pair<QString, db::Value>> savedValues(const BalanceRow& row) {
    const auto all = storedValues(row);
    std::vector<std::pair<QString, db::Value>> out;
    for (const char* name : kSavedColumns) {
        const QString column = QString::fromLatin1(name);
        for (const auto& [c, v] : all) {
            if (c == column) {
                out.emplace_back(c, v);
            }
        }
    }
    return out;
}

// The rows by their keys, the first of a key where two share it (rows not yet stored).
std::unordered_map<std::int64_t, const BalanceRow*> byKey(const std::vector<BalanceRow>& rows) {
    std::unordered_map<std::int64_t, const BalanceRow*> out;
    for (const BalanceRow& r : rows) {
        out.try_emplace(r.c_tab, &r);
    }
    return out;
}

bool sameSaved(const BalanceRow& a, const BalanceRow& b) {
    const auto x = savedValues(a);
    const auto y = savedValues(b);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (text::rightTrimmed(x[i].second.text()) != text::rightTrimmed(y[i].second.text())) {
            return false;
        }
    }
    return true;
}

// A sum as the calculation shows it: 14 characters with two decimals.
QString figure(Money m) {
    return m.toString(QLatin1Char(',')).rightJustified(14, QLatin1Char(' '));
}

bool is303WithDebit(const BalanceRow& r) {
    return (r.sch.startsWith(QLatin1String("303 02")) ||
            r.sch.startsWith(QLatin1String("303 07")) ||
            r.sch.startsWith(QLatin1String("303 10"))) &&
           !r.sumd.isZero();
}

// The sums' cells take what the money boxes take: twelve whole places and two decimals.
const controls::NumberMask& sumMask() {
    static const controls::NumberMask mask(QStringLiteral("999 999 999 999.99"));
    return mask;
}

}  // namespace

const std::vector<BalanceColumn>& balanceColumns() {
    static const std::vector<BalanceColumn> columns = {
        {"Счет", "sch", form_ostatb::kAccountMask, 10, true},
        {"Код ан", "iman", "", 0, false},
        {"Подр-ние", "podrazd", "9999999999", 10, true},
        {"Раздел", "razdel", "9999", 4, true},
        {"Статья", "stat", "999", 3, true},
        {"Ц. стат.", "cstat", "", 10, true},
        {"Вид Р.", "vrash", "999", 3, true},
        {"Дебет", "sumd", "", 18, true},
        {"Кредит", "sumk", "", 18, true},
        {"Код Доп.", "kodandop", "", 27, true},
        {"Кор.Ан.3", "koran3", "", 30, true},
        {"Кор.Ан.1", "koran", "", 30, true},
        {"Вед-во", "statadm", "", 3, true},
        {"тип ср.", "meanstype", "", 0, false},
        {"Ст.Ан.1", "statan", "", 10, true},
        {"Ст.Ан.2", "statan2", "", 10, true},
        {"Ст.Ан.3", "statan3", "", 10, true},
        {"КодЦели", "statdop", "", 20, true},
        {"Кор.Ан.2", "koran2", "", 30, true},
        {"расч. счет", "rsch", "", 20, true},
        {"Договор", "im_dogovor", "", 0, false},
    };
    return columns;
}

form_ostatb::form_ostatb(shell::Session& session, shell::Blokirovka& lock)
    : vidb(session.database(), session.pub, session.oadm), s_(session), lock_(lock) {}

form_ostatb::~form_ostatb() {
    Destroy();
}

bool form_ostatb::Init() {
    if (!s_.oadm.CheckOpenYear()) {
        return false;
    }
    lock_.set(1);
    open_ = true;
    vidb.Init();
    clear_values();
    month = 1;
    lblSelect();
    return true;
}

void form_ostatb::Destroy() {
    if (open_) {
        lock_.set(0);
        open_ = false;
    }
}

const BalanceRow* form_ostatb::currentRow() const {
    const auto& shown = rows();
    return current >= 0 && current < int(shown.size()) ? &shown[std::size_t(current)] : nullptr;
}

void form_ostatb::clear_values() {
    // The department, the settlement account, the kinds and the month keep their values.
    const QString statadm = entry.statadm;
    const QString rsch = entry.rsch;
    entry = Entry{};
    entry.statadm = statadm;
    entry.rsch = rsch;
}

void form_ostatb::set_filter() {
    str_filter.kinds = vidb.getvidbcodes();
    str_filter.month = month;
}

bool form_ostatb::load_table() {
    db::Database& db = s_.database();
    const int org = s_.pub.m_kodorg;
    rschRows = {{}};
    if (auto accounts =
            db.query(u"SELECT rsch, im FROM table_rsch WHERE c_org = ? ORDER BY rsch", {org})) {
        for (const auto& r : *accounts) {
            rschRows.push_back({QLatin1Char(' ') + r[0].text(), QLatin1Char(' ') + r[1].text()});
        }
    }
    auto rows =
        readBalances(db, org, str_filter.condition(QStringLiteral("o."), org, s_.pub.m_year));
    list_ = rows.value_or(std::vector<BalanceRow>{});
    totalDebit = Money();
    totalCredit = Money();
    for (const BalanceRow& r : list_) {
        totalDebit += r.sumd;
        totalCredit += r.sumk;
    }
    show303 = s_.pub.m_year == 2023 && std::any_of(list_.begin(), list_.end(), is303WithDebit);
    const int count = int(this->rows().size());
    current = count == 0 ? -1 : std::clamp(current, 0, count - 1);
    focus = Focus::Grid;
    return bool(rows);
}

void form_ostatb::lblSelect() {
    clear_values();
    set_filter();
    load_table();
}

void form_ostatb::orgrefresh() {
    if (editMode_) {
        leaveEditMode();
        return;
    }
    lblSelect();
}

void form_ostatb::standOn(std::int64_t key) {
    const auto& shown = rows();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].c_tab == key) {
            current = int(i);
            return;
        }
    }
}

bool form_ostatb::ask(const QString& question, int icon) {
    return s_.ui().messageBox(question, ui::kYesNo | icon | ui::kDefault2,
                              QStringLiteral(" Подтверждение")) == ui::kAnswerYes;
}

void form_ostatb::notice(const QString& text, int icon, const QString& caption) {
    s_.ui().messageBox(text, ui::kOk | icon, caption);
}

bool form_ostatb::periodOpen(bool monthBoxToo) {
    const int year = s_.pub.m_year;
    if (monthBoxToo && !s_.oadm.CheckDateClosePeriod(QDate(year, month, 1))) {
        return false;
    }
    if ((!monthBoxToo || str_filter.month != month) &&
        !s_.oadm.CheckDateClosePeriod(str_filter.firstDay(year))) {
        return false;
    }
    return true;
}

bool form_ostatb::finish(db::Transaction& t, const QString& failure) {
    if (t.isActive() && (!beforeCommit || beforeCommit()) && t.commit()) {
        return true;
    }
    t.rollback();
    notice(failure, ui::kIconStop, kError);
    return false;
}

bool form_ostatb::cmdInsert() {
    focus = Focus::Stay;
    // A line of no organisation would be kept where no book reads it.
    if (!documents::DocumentWrite::organisationChosen(s_.pub, s_.ui())) {
        return false;
    }
    const QDate date(s_.pub.m_year, month, 1);
    if (!s_.oadm.CheckDateClosePeriod(date)) {
        return false;
    }
    const QString sch = entry.sch.trimmed();
    if (sch.isEmpty() || sch.startsWith(QLatin1String("000"))) {
        notice(QStringLiteral("Выберите счет."), ui::kIconInformation, kInformation);
        focus = Focus::Account;
        return false;
    }
    if (entry.sumd.isZero() && entry.sumk.isZero()) {
        notice(QStringLiteral("С нулями заносить не обязательно"), ui::kIconInformation,
               kInformation);
        focus = Focus::Debit;
        return false;
    }
    const QString kind = vidb.get_kod();
    if (kind.isEmpty()) {
        notice(QStringLiteral("Выберите вид бюджета, на который занести данные."),
               ui::kIconInformation, kInformation);
        return false;
    }
    if (entry.an != QLatin1String("00") && entry.kodan.trimmed().isEmpty()) {
        notice(QStringLiteral("Выберите аналитику."), ui::kIconInformation, kInformation);
        focus = Focus::Analytics;
        return false;
    }
    QString code = entry.code;
    code.remove(QLatin1Char(' '));
    if (entry.extraEnabled &&
        (entry.variant == QStringLiteral("Д") || entry.variant == QStringLiteral("И")) &&
        code.isEmpty()) {
        notice(QStringLiteral("Выберите код Дохода/Источника."), ui::kIconInformation,
               kInformation);
        focus = Focus::ExtraCode;
        return false;
    }

    BalanceRow row;
    row.c_org = s_.pub.m_kodorg;
    row.data = date;
    row.vidb = kind;
    row.sch = entry.sch;
    row.sumd = entry.sumd;
    row.sumk = entry.sumk;
    row.an = entry.an;
    row.kodan = entry.an == QLatin1String("00") ? QString() : entry.kodan;
    row.kodandop = composeKodandop(entry.adm, entry.code);
    row.andop = row.kodandop.trimmed().isEmpty() ? QString() : entry.variant;
    row.stat = entry.stat;
    row.statadm = entry.statadm;
    row.podrazd = entry.podrazd;
    row.razdel = entry.razdel;
    row.cstat = entry.cstat;
    row.vrash = entry.vrash;
    row.rsch = entry.rsch.trimmed();
    row.statan = entry.statan.trimmed();
    row.statan2 = entry.statan2.trimmed();
    row.statdop = entry.statdop.trimmed();
    row.statan3 = entry.statan3;
    row.koran = entry.koran;
    row.koran2 = entry.koran2;
    row.koran3 = entry.koran3;
    row.id_means = entry.id_means;
    auto key = insertBalance(s_.database(), row, false);
    if (!key) {
        return false;
    }
    clear_values();
    // The list follows the kind and month the row went in with, so that the new row shows
    // even when they were chosen without "применить".
    set_filter();
    load_table();
    standOn(*key);
    focus = Focus::Account;
    return true;
}

bool form_ostatb::cmdEnableGrid() {
    if (!periodOpen(true)) {
        return false;
    }
    if (editMode_) {
        return leaveEditMode();
    }
    const std::int64_t key = currentRow() ? currentRow()->c_tab : 0;
    copy_ = list_;
    for (BalanceRow& r : copy_) {
        r.fl_sel = false;
    }
    snapshot_ = list_;
    editMode_ = true;
    standOn(key);
    return true;
}

bool form_ostatb::leaveEditMode() {
    const std::int64_t key = currentRow() ? currentRow()->c_tab : 0;
    // The grid keeps showing the edits while the user decides whether to keep them.
    const bool save = ask(QStringLiteral("Сохранить изменения ???"), ui::kIconQuestion);
    // Edits that could not be written stay on the screen in edit mode: the user, told to try
    // again, saves them again instead of typing them anew.
    if (save && !saveEdits()) {
        return false;
    }
    editMode_ = false;
    lblSelect();
    standOn(key);
    return true;
}

bool form_ostatb::saveEdits() {
    std::vector<const BalanceRow*> changed;
    std::vector<const BalanceRow*> before;
    const auto read = byKey(snapshot_);
    for (const BalanceRow& row : copy_) {
        const auto it = read.find(row.c_tab);
        if (it != read.end() && !sameSaved(row, *it->second)) {
            changed.push_back(&row);
            before.push_back(it->second);
        }
    }
    if (changed.empty()) {
        return true;
    }
    db::Database& db = s_.database();
    db::Transaction t(db);
    QStringList conflicts;
    for (std::size_t i = 0; i < changed.size() && t.isActive(); ++i) {
        const BalanceRow& row = *changed[i];
        // A row changed or removed by another workstation since it was read keeps what that
        // workstation stored.
        auto stored = readBalance(db, row.c_tab);
        if (!stored || !sameSaved(*stored, *before[i])) {
            conflicts << before[i]->sch.trimmed();
            continue;
        }
        if (!db.update(u"ostatb", savedValues(row), u"c_tab = ?", {row.c_tab})) {
            t.rollback();
        }
    }
    if (!finish(t, kWriteFailed)) {
        return false;
    }
    if (!conflicts.isEmpty()) {
        notice(QStringLiteral("Строки остатков по счетам %1 изменены или удалены на другом "
                              "рабочем месте после их загрузки.\n\nИзменения этих строк не "
                              "записаны; остальные записаны.")
                   .arg(conflicts.join(QStringLiteral(", "))),
               ui::kIconExclamation, kInformation);
    }
    return true;
}

std::optional<bool> form_ostatb::storedAsLoaded(const std::vector<BalanceRow>& loaded) {
    const int org = s_.pub.m_kodorg;
    const auto stored = readBalances(
        s_.database(), org, str_filter.condition(QStringLiteral("o."), org, s_.pub.m_year));
    if (!stored) {
        return std::nullopt;
    }
    if (stored->size() != loaded.size()) {
        return false;
    }
    const auto read = byKey(loaded);
    for (const BalanceRow& row : *stored) {
        const auto it = read.find(row.c_tab);
        if (it == read.end() || !sameSaved(row, *it->second)) {
            return false;
        }
    }
    return true;
}

std::optional<QString> form_ostatb::accountCalculation() const {
    const BalanceRow* row = currentRow();
    if (!row) {
        return std::nullopt;
    }
    Money d;
    Money k;
    for (const BalanceRow& r : rows()) {
        if (r.sch == row->sch) {
            d += r.sumd;
            k += r.sumk;
        }
    }
    const QString sep = QStringLiteral("   - ");
    const Money net = d - k;
    const QString last = net > Money() ? figure(net) + QStringLiteral("   -")
                                       : figure(Money()) + sep + figure(k - d);
    return QStringLiteral("по счету  \"%1\"\n\n%2\n%3")
        .arg(text::rightTrimmed(row->sch), figure(d) + sep + figure(k), last);
}

void form_ostatb::showAccountCalculation() {
    if (auto text = accountCalculation()) {
        notice(*text, ui::kIconInformation, QStringLiteral(" Калькуляция по Счету"));
    }
}

void form_ostatb::toggleMark() {
    if (editMode_ || current < 0 || current >= int(list_.size())) {
        return;
    }
    list_[std::size_t(current)].fl_sel = !list_[std::size_t(current)].fl_sel;
}

BalanceRow* form_ostatb::copyRow(int row) {
    if (!editMode_ || row < 0 || row >= int(copy_.size())) {
        return nullptr;
    }
    return &copy_[std::size_t(row)];
}

bool form_ostatb::setCell(int row, const QString& field, const QString& text) {
    BalanceRow* r = copyRow(row);
    const auto& columns = balanceColumns();
    auto column = std::find_if(columns.begin(), columns.end(), [&field](const BalanceColumn& c) {
        return field == QLatin1String(c.field);
    });
    if (!r || column == columns.end() || !column->editable) {
        return false;
    }
    if (field == QLatin1String("sumd") || field == QLatin1String("sumk")) {
        const auto read = sumMask().read(text);
        if (!read.number) {
            notice(sumMask().refusalText(read.refusal, text), ui::kIconExclamation, kError);
            return false;
        }
        (field == QLatin1String("sumd") ? r->sumd : r->sumk) = Money::fromUnits(read.number->units);
        return true;
    }
    if (column->length > 0 && text.size() > column->length) {
        notice(QStringLiteral("В колонке \"%1\" помещается не больше %2 знаков.")
                   .arg(QString::fromUtf8(column->caption))
                   .arg(column->length),
               ui::kIconExclamation, kError);
        return false;
    }
    for (const auto& f : textFields()) {
        if (field == QLatin1String(f.column)) {
            // The target article is kept without blanks.
            r->*f.member =
                field == QLatin1String("cstat") ? QString(text).remove(QLatin1Char(' ')) : text;
            return true;
        }
    }
    return false;
}

bool form_ostatb::setItem(int row, const QString& an, const QString& kodan, const QString& name) {
    BalanceRow* r = copyRow(row);
    if (!r || kodan.trimmed().isEmpty() ||
        (text::rightTrimmed(r->an) == text::rightTrimmed(an) &&
         text::rightTrimmed(r->kodan) == text::rightTrimmed(kodan))) {
        return false;
    }
    r->an = an;
    r->kodan = kodan;
    r->iman = itemText(an, kodan, name);
    return true;
}

bool form_ostatb::setMeans(int row, std::int64_t key, const QString& code) {
    BalanceRow* r = copyRow(row);
    if (!r || key == 0 || key == r->id_means) {
        return false;
    }
    r->id_means = key;
    r->meanstype = code;
    return true;
}

bool form_ostatb::setContract(int row, std::int64_t key, const QString& name) {
    BalanceRow* r = copyRow(row);
    if (!r || key == 0 || key == r->c_dogovor) {
        return false;
    }
    r->c_dogovor = key;
    r->im_dogovor = name;
    return true;
}

bool form_ostatb::clearCell(int row, const QString& field) {
    BalanceRow* r = copyRow(row);
    if (!r) {
        return false;
    }
    if (field == QLatin1String("meanstype") && r->id_means != 0) {
        r->id_means = 0;
        r->meanstype.clear();
        return true;
    }
    if (field == QLatin1String("im_dogovor") && r->c_dogovor != 0) {
        r->c_dogovor = 0;
        r->im_dogovor.clear();
        return true;
    }
    return false;
}

bool form_ostatb::checkStatDop(const QString& text) {
    const QString code = text.trimmed();
    // An empty box names no code, so there is nothing to look up.
    if (code.isEmpty()) {
        return true;
    }
    auto found =
        s_.database().scalar(u"SELECT count(*) FROM table_stat_dop WHERE rtrim(kod) = ?", {code});
    if (found && found->integer() > 0) {
        return true;
    }
    notice(QStringLiteral("Статья введена неверно.\nнажмите F1 или F2 для выбора из справочника"),
           ui::kIconExclamation, kError);
    return false;
}

std::optional<form_ostatb::SubdivisionCodes> form_ostatb::subdivisionCodes(const QString& code) {
    const QString padded = code.trimmed().leftJustified(10, QLatin1Char('0'), true);
    auto rows = s_.database().query(
        u"SELECT cstat, vrash FROM sprpodrb WHERE c_org = ? AND fl_year = ? AND kod = ?",
        {s_.pub.m_kodorg, s_.pub.m_year, padded});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const auto r = (*rows)[0];
    return SubdivisionCodes{padded.left(4), r[0].text().trimmed(), r[1].text().trimmed()};
}

QString form_ostatb::defaultSubdivision() {
    return s_.oorg.Get_podrazd_def().trimmed();
}

}  // namespace vorn::ledger
