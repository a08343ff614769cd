/*
 * Lists the amendments of one plan row and adds new ones, in the pair of tables chosen by the
 * limits flag. Init has to succeed before the window is shown, because it reads the plan year that
 * add checks dates against. add turns away a bad date or a zero sum before writing, and after a
 * write it reads the list and the sums again, so the window shows what the database holds.
 */
#include "budget/plan/form_budb_new_his.h"

#include "platform/ui/ui.h"
#include "shell/services/record_stamp.h"
#include "shell/services/session.h"

namespace vorn::budget {

form_budb_new_his::form_budb_new_his(shell::Session& session, std::int64_t key,
                                     const QString& label, bool limits)
    : s_(session), key_(key), label_(label), tables_(planTables(limits)) {
    date_oper = s_.odate.GetDate();
}

// A key of 0, which stands for no row, is answered here without a query.
bool form_budb_new_his::rowExists() const {
    return key_ > 0 && s_.database()
                           .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE c_tab = ?")
                                       .arg(db::Database::quoteName(tables_.table)),
                                   {key_})
                           .has_value();
}

bool form_budb_new_his::Init() {
    if (!rowExists()) {
        // An amendment of no row would be kept for a key that no row has.
        s_.ui().messageBox(QStringLiteral("Не выбрана запись для уточнения"),
                           ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return false;
    }
    load();
    return true;
}

void form_budb_new_his::load() {
    rows_.clear();
    sums_.clear();
    auto rows = s_.database().query(
        QStringLiteral("SELECT c_tab, date_oper, field_izm, sum_izm FROM %1 WHERE c_budb = ? "
                       "ORDER BY date_oper, c_tab")
            .arg(db::Database::quoteName(tables_.history)),
        {key_});
    if (rows) {
        for (const auto& r : *rows) {
            rows_.push_back({r[0].integer(), r[1].date(), r[2].text(), r[3].fixed<2>()});
        }
    }
    auto row = s_.database().query(
        QStringLiteral(
            "SELECT sum1, sum2, sum3, sum4, year2, year3, year4, data FROM %1 WHERE c_tab = ?")
            .arg(db::Database::quoteName(tables_.table)),
        {key_});
    if (row && !row->empty()) {
        // The sums fill indexes 0 to 6 of the result and the date comes at index 7, so a column
        // added to the query would move it.
        for (int i = 0; i < 7; ++i) {
            sums_.push_back((*row)[0][i].fixed<2>());
        }
        year_ = (*row)[0][7].date().year();
    }
}

bool form_budb_new_his::add() {
    if (!date_oper.isValid()) {
        s_.ui().messageBox(QStringLiteral("Укажите дату уточнения."),
                           ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return false;
    }
    // A year_ of 0 means load found no row to take it from, and the check is skipped. With a plan
    // of 2024, 31.12.2024 passes and 01.01.2025 is refused.
    if (year_ > 0 && date_oper.year() != year_) {
        // The plan as at a date of the year, and the changes of a month, go by the date.
        s_.ui().messageBox(QStringLiteral("Дата уточнения должна быть в году плана: с %1 по %2.")
                               .arg(QDate(year_, 1, 1).toString(QStringLiteral("dd.MM.yyyy")),
                                    QDate(year_, 12, 31).toString(QStringLiteral("dd.MM.yyyy"))),
                           ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return false;
    }
    if (sum_izm.isZero()) {
        s_.ui().messageBox(QStringLiteral("Укажите сумму уточнения."),
                           ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return false;
    }
    if (!addAmendment(s_.database(), tables_, key_, date_oper, field_izm, sum_izm)) {
        // A second look at the row picks the message: a row that is gone is reported as deleted,
        // one that is still there invites another try.
        if (!rowExists()) {
            // Deleted at another workstation since the window opened: trying again is no use.
            shell::RecordStamp::refuse(s_.ui(), shell::RecordStamp::Since::Deleted);
            return false;
        }
        s_.ui().messageBox(QStringLiteral("Запись не произведена, повторите попытку еще раз."),
                           ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return false;
    }
    // The column and the date stay as entered, so the next amendment needs only a new sum.
    sum_izm = Money();
    load();
    return true;
}

}  // namespace vorn::budget
