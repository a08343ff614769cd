#include "ledger/form_ostatb_perenos.h"

#include "shell/services/session.h"

#include <algorithm>

namespace vorn::ledger {

const std::vector<MoveColumn>& moveColumns() {
    static const std::vector<MoveColumn> columns = {
        {"Счет", "sch", "999 XX XXX"},
        {"Код ан", "iman", ""},
        {"Подр-ние", "podrazd", "9999999999"},
        {"Раздел", "razdel", "9999"},
        {"Статья", "stat", "999"},
        {"Ц. стат.", "cstat", ""},
        {"Вид Р.", "vrash", "9999"},
        {"Дебет", "sumd", "9999999999999.99"},
        {"Кредит", "sumk", "9999999999999.99"},
        {"Код Доп.", "kodandop", ""},
        {"расч. счет", "rsch", "99999999999999999999"},
    };
    return columns;
}

form_ostatb_perenos::form_ostatb_perenos(shell::Session& session)
    : source(session.database(), session.pub, session.oadm),
      target(session.database(), session.pub, session.oadm),
      s_(session) {}

void form_ostatb_perenos::Init() {
    source.Init();
    target.Init();
    month = controls::nextMonth(s_.odate.GetDate());
    chosen_.clear();
    set_filter();
    load();
}

void form_ostatb_perenos::set_filter() {
    str_filter.kinds = source.getvidbcodes();
    str_filter.month = month;
}

bool form_ostatb_perenos::load() {
    db::Database& db = s_.database();
    const int org = s_.pub.m_kodorg;
    const db::SqlCondition scope = str_filter.condition(QStringLiteral("o."), org, s_.pub.m_year);
    auto rows = readBalances(db, org, scope);
    offered_.clear();
    taken_.clear();
    for (BalanceRow& r : rows.value_or(std::vector<BalanceRow>{})) {
        const bool isChosen = std::find(chosen_.begin(), chosen_.end(), r.c_tab) != chosen_.end();
        (isChosen ? taken_ : offered_).push_back(std::move(r));
    }
    currentOffered =
        offered_.empty() ? -1 : std::clamp(currentOffered, 0, int(offered_.size()) - 1);
    currentTaken = taken_.empty() ? -1 : std::clamp(currentTaken, 0, int(taken_.size()) - 1);
    return bool(rows);
}

void form_ostatb_perenos::apply() {
    chosen_.clear();
    set_filter();
    load();
}

bool form_ostatb_perenos::choose() {
    if (currentOffered < 0 || currentOffered >= int(offered_.size()) ||
        offered_[std::size_t(currentOffered)].c_tab == 0) {
        return false;
    }
    chosen_.push_back(offered_[std::size_t(currentOffered)].c_tab);
    load();
    return true;
}

bool form_ostatb_perenos::unchoose() {
    if (currentTaken < 0 || currentTaken >= int(taken_.size()) ||
        taken_[std::size_t(currentTaken)].c_tab == 0) {
        return false;
    }
    const std::int64_t key = taken_[std::size_t(currentTaken)].c_tab;
    chosen_.erase(std::remove(chosen_.begin(), chosen_.end(), key), chosen_.end());
    load();
    return true;
}

bool form_ostatb_perenos::move() {
    const QString kind = target.get_kod();
    if (kind.isEmpty()) {
        s_.ui().messageBox(
            QStringLiteral("Выберите вид бюджета на который вы хотите перевести выбранные остатки"),
            ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение..."));
        return false;
    }
    // The rows moved are of the applied month: a closed month keeps its balances.
    if (!s_.oadm.CheckDateClosePeriod(str_filter.firstDay(s_.pub.m_year))) {
        return false;
    }
    bool ok = true;
    if (!chosen_.empty()) {
        db::Database& db = s_.database();
        db::Args args{kind, s_.pub.m_kodorg};
        args.insert(args.end(), chosen_.begin(), chosen_.end());
        db::Transaction t(db);
        ok = t.isActive() &&
             db.exec(QStringLiteral("UPDATE ostatb SET vidb = ? WHERE c_org = ? AND c_tab IN (%1)")
                         .arg(db::placeholders(qsizetype(chosen_.size()))),
                     args) &&
             (!beforeCommit || beforeCommit()) && t.commit();
        if (!ok) {
            t.rollback();
            s_.ui().messageBox(QStringLiteral("Запись не произведена, повторите попытку еще раз."),
                               ui::kOk | ui::kIconStop, QStringLiteral(" Ошибка"));
            return false;
        }
    }
    chosen_.clear();
    load();
    return ok;
}

}  // namespace vorn::ledger
