// oorg's parental-fee routines: balances of the children's fee accounts, the second benefit,
// working days and hours of a group, the deletion test and the rounding of fee amounts.

#include "shell/services/parental_fees.h"
#include "platform/ui/ui.h"
#include "shell/services/cls_date.h"
#include "shell/services/public_vars.h"

#include <cmath>

namespace vorn::shell {
namespace {

// Stands in when a caller gives no usable cursor name. The intermediate cursors add their suffix
// to it, as in tmp_Balans_Transfer.
const QString kBalansName = QStringLiteral("tmp_Balans");

// Accepts ASCII letters, digits and the underscore, with no digit in front. isLetter also accepts
// Cyrillic, so the test against 127 in the loop is what turns such names away.
bool isIdentifier(const QString& name) {
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == QLatin1Char('_'))) {
        return false;
    }
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Blanks around the name are dropped first. An empty name or one such as "1x" becomes tmp_Balans,
// so two calls that both fall back work on the same cursor names.
QString ParentalFees::balansCursor(const QString& name) {
    return isIdentifier(name.trimmed()) ? name.trimmed() : kBalansName;
}

// Builds one cursor per source of money, then the list of all group and child pairs, and returns a
// select that joins them. The returned text holds cursor names and no data, so those cursors must
// still stand, unchanged, when the caller runs it.
QString ParentalFees::BalansSelect(const QString& name, const QDate& start, const QDate& end,
                                   bool withRecords) {
    const QString n = balansCursor(name);
    const QDate from = start.isValid() ? start : date_.GetBeginEndCurPeriod({});
    // Without an end the period runs one month from its start, not to the end of the calendar
    // month: from 15 January it ends on 14 February.
    const QDate to = end.isValid() ? end : from.addMonths(1).addDays(-1);
    auto cursor = [&](const QString& suffix) { return n + suffix; };
    auto q = [](const QString& c) { return db::Database::quoteName(c); };
    // Accruals by the accrual's date: the days of the period, the sums before it and up to
    // its end.
    db_.createCursor(
        cursor("_NachisAll"),
        u"SELECT n.ID_Grup AS ID_Grup, l.ID_Dety AS ID_Dety, "
        u"sum(CASE WHEN n.Date >= ?1 AND n.Date <= ?2 THEN l.Day ELSE 0 END) AS DayAll, "
        u"vsum(CASE WHEN n.Date < ?1 THEN l.Summa END) AS SumSt, "
        u"vsum(CASE WHEN n.Date <= ?2 THEN l.Summa END) AS SumFn "
        u"FROM RP_Nachisl n JOIN RP_NachislList l ON l.ID_Nachisl = n.ID "
        u"GROUP BY n.ID_Grup, l.ID_Dety",
        {from, to});
    // Payments by their own date, counted to the group of their batch.
    db_.createCursor(cursor("_ViplateListAll"),
                     u"SELECT b.ID_Grup AS ID_Grup, v.ID_Deti AS ID_Dety, "
                     u"vsum(CASE WHEN v.Data < ?1 THEN v.Summa END) AS SumSt, "
                     u"vsum(CASE WHEN v.Data <= ?2 THEN v.Summa END) AS SumFn "
                     u"FROM RP_ViplateList v JOIN RP_Viplate b ON b.ID = v.ID_Viplate "
                     u"WHERE v.ID_Viplate <> 0 GROUP BY b.ID_Grup, v.ID_Deti",
                     {from, to});
    // Opening balances, whatever their date; stored with the sign turned.
    db_.createCursor(cursor("_ViplateListStart"),
                     u"SELECT ID_Nachisl AS ID_Grup, ID_Deti AS ID_Dety, -vsum(Summa) AS SumSt "
                     u"FROM RP_ViplateList WHERE ID_Viplate = 0 GROUP BY ID_Nachisl, ID_Deti");
    // Both halves of every transfer. Two transfers alike in group, child, date and sum are
    // still two transfers, so each half counts, also when another is the same.
    db_.createCursor(cursor("_Transfer_1"),
                     u"SELECT ID_GrupIn AS ID_Grup, ID_Deti AS ID_Dety, DateIn AS Data, "
                     u"-Summa AS Summa FROM RP_Transfer "
                     u"UNION ALL SELECT ID_GrupOut, ID_Deti, DateOut, Summa FROM RP_Transfer");
    // Transfers are taken one day later than accruals and payments: one dated on the first day of
    // the period already belongs to the opening sum, and one dated the day after its end to the
    // closing sum. For March, a transfer of 1 March is in SumSt and one of 1 April in SumFn. The
    // closing sum of March thus equals the opening sum of April.
    db_.createCursor(cursor("_Transfer"),
                     QStringLiteral("SELECT ID_Grup, ID_Dety, "
                                    "vsum(CASE WHEN Data <= ?1 THEN Summa END) AS SumSt, "
                                    "vsum(CASE WHEN Data <= ?2 THEN Summa END) AS SumFn "
                                    "FROM %1 GROUP BY ID_Grup, ID_Dety")
                         .arg(q(cursor("_Transfer_1"))),
                     {from, to.addDays(1)});
    // UNION drops duplicates, so a pair found in several sources is listed once, and a pair found
    // in just one of them is still listed. This list must come after the four cursors it reads.
    db_.createCursor(cursor("_DetiAll"),
                     QStringLiteral("SELECT ID_Grup, ID_Dety FROM %1 UNION SELECT ID_Grup, ID_Dety "
                                    "FROM %2 UNION SELECT ID_Grup, ID_Dety FROM %3 UNION "
                                    "SELECT ID_Grup, ID_Dety FROM %4")
                         .arg(q(cursor("_NachisAll")), q(cursor("_ViplateListAll")),
                              q(cursor("_ViplateListStart")), q(cursor("_Transfer"))));
    // Each joined cursor is grouped by group and child, so no join multiplies the rows. A pair
    // that a source lacks counts as 0 there; a null would otherwise make the whole balance null.
    // The group is joined from the left too, so a pair whose group row is gone stays, with a null
    // ID_Org.
    QString select =
        QStringLiteral(
            "SELECT g.ID_Org AS ID_Org, a.ID_Grup AS ID_Grup, a.ID_Dety AS ID_Dety, "
            "coalesce(s.SumSt, 0) AS NachBal, coalesce(na.DayAll, 0) AS DayAll, "
            "coalesce(na.SumSt, 0) AS StNach, coalesce(na.SumFn, 0) AS FnNach, "
            "coalesce(v.SumSt, 0) AS StVipl, coalesce(v.SumFn, 0) AS FnVipl, "
            "coalesce(t.SumSt, 0) AS StPer, coalesce(t.SumFn, 0) AS FnPer%1 "
            "FROM %2 a LEFT JOIN RP_Grup g ON g.ID = a.ID_Grup "
            "LEFT JOIN %3 na ON na.ID_Grup = a.ID_Grup AND na.ID_Dety = a.ID_Dety "
            "LEFT JOIN %4 v ON v.ID_Grup = a.ID_Grup AND v.ID_Dety = a.ID_Dety "
            "LEFT JOIN %5 s ON s.ID_Grup = a.ID_Grup AND s.ID_Dety = a.ID_Dety "
            "LEFT JOIN %6 t ON t.ID_Grup = a.ID_Grup AND t.ID_Dety = a.ID_Dety")
            .arg(withRecords ? QStringLiteral(", u.ID_Uchet IS NOT NULL AS Uchet, "
                                              "coalesce(u.ID_Uchet, -1) AS ID_Uchet")
                             : QString(),
                 q(cursor("_DetiAll")), q(cursor("_NachisAll")), q(cursor("_ViplateListAll")),
                 q(cursor("_ViplateListStart")), q(cursor("_Transfer")));
    if (!withRecords) {
        return select;
    }
    // At most one record per group and child, so joining them keeps the rows as they are.
    // Each pair seeks the stays of its child, a few, rather than those of its group, many
    // (the + keeps the group's index out of the choice).
    db_.createCursor(cursor("_DetiUchet"),
                     QStringLiteral("SELECT a.ID_Grup, a.ID_Dety, max(u.ID) AS ID_Uchet FROM %1 a "
                                    "JOIN RP_Uchet u ON +u.ID_Grup = a.ID_Grup AND "
                                    "u.ID_Deti = a.ID_Dety WHERE u.DateSt <= ?1 AND "
                                    "(u.DateFn = '' OR u.DateFn >= ?1) "
                                    "GROUP BY a.ID_Grup, a.ID_Dety")
                         .arg(q(cursor("_DetiAll"))),
                     {to});
    // The alias u feeds the Uchet and ID_Uchet columns already placed in the select list, so those
    // columns and this join must be added or left out together. A pair with no stay open on the
    // end date gets a false Uchet and -1.
    return select + QStringLiteral(
                        " LEFT JOIN %1 u ON u.ID_Grup = a.ID_Grup AND "
                        "u.ID_Dety = a.ID_Dety")
                        .arg(q(cursor("_DetiUchet")));
}

// Stores the rows of BalansSelect, then filters them to one group or sums them per group when
// asked. Whatever the mode, the final result lies in the cursor named n, and its rows are what is
// counted at the end.
long long ParentalFees::GetBalans(const QString& name, const QDate& start, const QDate& end,
                                  const BalansGroup& group) {
    const QString n = balansCursor(name);
    // The same defaults as in BalansSelect; they are worked out here as well because the count of
    // open stays below needs the end date.
    const QDate from = start.isValid() ? start : date_.GetBeginEndCurPeriod({});
    const QDate to = end.isValid() ? end : from.addMonths(1).addDays(-1);
    // A group key gives mode 1 and true gives mode 2. False is treated like no group at all and
    // leaves mode 3, every row.
    int mode = 3;
    if (std::holds_alternative<long long>(group)) {
        mode = 1;
    } else if (std::holds_alternative<bool>(group) && std::get<bool>(group)) {
        mode = 2;
    }
    auto cursor = [&](const QString& suffix) { return n + suffix; };
    auto q = [](const QString& c) { return db::Database::quoteName(c); };
    // In mode 3 the detail rows are the result and go straight into n. The other modes read the
    // detail while they build n, so it needs a name of its own.
    const QString detail = mode == 3 ? n : cursor("_Itog");
    db_.createCursor(detail, BalansSelect(n, from, to));
    if (mode == 1) {
        db_.createCursor(n, QStringLiteral("SELECT * FROM %1 WHERE ID_Grup = ?").arg(q(detail)),
                         {std::get<long long>(group)});
    } else if (mode == 2) {
        // KolDet counts the stays open on the end date, an empty DateFn meaning a stay without an
        // end. KolDetAll further down counts the balance rows of the group instead, including
        // children who have already left, so the two may differ.
        db_.createCursor(cursor("_Group1"),
                         u"SELECT ID_Grup, count(*) AS KolDet FROM RP_Uchet WHERE DateSt <= ?1 AND "
                         u"(DateFn = '' OR DateFn >= ?1) GROUP BY ID_Grup",
                         {to});
        // A balance is the opening balance plus accruals, less payments, plus transfers. With
        // NachBal 100, StNach 500, StVipl 450 and StPer 0 the child owes 150. Opening and closing
        // differ just in the St and Fn sums.
        const QString opening = QStringLiteral("vround(NachBal + StNach - StVipl + StPer, 2)");
        const QString closing = QStringLiteral("vround(NachBal + FnNach - FnVipl + FnPer, 2)");
        // Each child's balance is rounded and sorted by its sign before it is summed, so one
        // child's debt is not hidden by another's overpayment. Balances of 150 and -40 give
        // StSummaD 150, StSummaK 40 and StSumma 110.
        db_.createCursor(
            cursor("_Group2"),
            QStringLiteral("SELECT ID_Org, ID_Grup, "
                           "coalesce(vsum(CASE WHEN %1 > 0 THEN %1 END), 0) AS StSummaD, "
                           "coalesce(-vsum(CASE WHEN %1 < 0 THEN %1 END), 0) AS StSummaK, "
                           "coalesce(vsum(%1), 0) AS StSumma, sum(DayAll) AS DayAll, "
                           "count(*) AS KolDetAll, coalesce(vsum(FnNach - StNach), 0) AS Nach, "
                           "coalesce(vsum(FnPer - StPer), 0) AS Per, "
                           "coalesce(vsum(FnVipl - StVipl), 0) AS Vipl, "
                           "coalesce(vsum(CASE WHEN %2 > 0 THEN %2 END), 0) AS FnSummaD, "
                           "coalesce(-vsum(CASE WHEN %2 < 0 THEN %2 END), 0) AS FnSummaK, "
                           "coalesce(vsum(%2), 0) AS FnSumma FROM %3 GROUP BY ID_Org, ID_Grup")
                .arg(opening, closing, q(detail)));
        // The totals lead the join: a group with balances but no open stay remains with KolDet 0,
        // while a group with open stays but no balance rows does not appear.
        db_.createCursor(n, QStringLiteral("SELECT s.*, coalesce(k.KolDet, 0) AS KolDet FROM %1 s "
                                           "LEFT JOIN %2 k ON k.ID_Grup = s.ID_Grup")
                                .arg(q(cursor("_Group2")), q(cursor("_Group1"))));
    }
    auto rows = db_.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q(n)));
    return rows ? rows->integer() : 0;
}

// Walks the child's stays that carry a second benefit, in order of their start, and keeps the
// coefficient that fits the date and the group. Without a child, or without such stays, the result
// is 1.
double ParentalFees::nGetRPLgot2Kof(const QDate& date, long long child, long long group) {
    if (child <= 0) {
        return 1.0;
    }
    // An empty date never matches the remembered one, so a call without a date is computed anew
    // each time. This also keeps a fresh object, whose remembered date is empty, from answering
    // with its initial 1.0.
    if (p_rp_ddate.isValid() && date == p_rp_ddate && child == p_rp_niddety &&
        group == p_rp_nidgroup) {
        return p_rp_nreturn;
    }
    // The arguments are remembered here and the result at the very end. A return added between the
    // two would leave the new arguments paired with the old result.
    p_rp_ddate = date;
    p_rp_niddety = child;
    p_rp_nidgroup = group;
    double result = 1.0;
    // The inner join leaves out stays whose ID_Lgota2 has no row in RP_Lgot. The walk below stops
    // at the first stay that is too late, so it depends on the order by start date.
    auto stays = db_.query(
        u"SELECT u.ID_Grup AS grp, u.DateSt AS started, l.Kof AS kof "
        u"FROM RP_Uchet u JOIN RP_Lgot l ON l.ID = u.ID_Lgota2 "
        u"WHERE u.ID_Deti = ? ORDER BY u.DateSt",
        {child});
    if (stays && !stays->empty()) {
        // For group 7 on 15 March, take three stays in that group: from 1 January at 0.5, from 1
        // March at 0.8 and from 1 April at 1. The first sets 0.5, the second replaces it with 0.8,
        // and the third starts too late and ends the walk, so the result is 0.8.
        bool matched = group <= 0;
        bool first = true;
        for (auto s : *stays) {
            const bool ours = s["grp"].integer() == group;
            const double kof = s["kof"].real();
            // The earliest stay gives its coefficient whatever its date and group, so there is a
            // value to fall back on when no later stay fits better.
            if (first) {
                first = false;
                result = kof;
                matched = matched || ours;
                continue;
            }
            // The empty date lies before every stay.
            const QDate started = s["started"].date();
            // A stay without a valid start date counts as already begun, unless the date asked for
            // is itself empty.
            const bool after = !date.isValid() || (started.isValid() && started > date);
            if (after) {
                if (matched) {
                    break;
                }
                // No stay of the asked group has been matched so far, so the first one that starts
                // after the date is taken rather than a coefficient from another group.
                if (ours) {
                    matched = true;
                    result = kof;
                }
            } else if (!matched || ours) {
                result = kof;
            }
        }
    }
    p_rp_nreturn = result;
    return result;
}

// Any kind other than "ч", blanks around it aside, asks for days. Hours and days share one double
// as the result, so the caller has to know which it asked for.
double ParentalFees::Get_Month_HD(const QString& kind, const QDate& start, long long group,
                                  const QDate& end) {
    if (!start.isValid()) {
        return 0;
    }
    const bool hoursWanted = kind.trimmed() == QStringLiteral("ч");
    const QDate month(start.year(), start.month(), 1);
    // The month's accrual is sought under the first day of the month. Its figures are returned as
    // stored, and the start and end days do not narrow them. An accrual with neither days nor
    // hours is passed over, and the schedule decides.
    if (auto accrual = db_.query(u"SELECT Day, Clock FROM RP_Nachisl WHERE ID_Grup = ? AND "
                                 u"Date = ? AND (Day > 0 OR Clock > 0) LIMIT 1",
                                 {group, month});
        accrual && !accrual->empty()) {
        return hoursWanted ? (*accrual)[0]["Clock"].money().toStored()
                           : double((*accrual)[0]["Day"].integer());
    }
    const auto walked = scheduleWorkTime(group, start, end);
    if (!walked) {
        return 0;
    }
    return hoursWanted ? walked->hours.toStored() : double(walked->days);
}

// Adds up the schedule's hours day by day, then corrects the sums for holidays. Nothing is
// returned for an invalid start or a group without a schedule, which a caller can tell from a true
// zero; Get_Month_HD turns both into 0.
std::optional<ParentalFees::WorkTime> ParentalFees::scheduleWorkTime(long long group,
                                                                     const QDate& start,
                                                                     const QDate& end) {
    if (!start.isValid()) {
        return std::nullopt;
    }
    const QDate month(start.year(), start.month(), 1);
    // A stay that ends in a later month counts to the end of this one.
    const QDate monthEnd = month.addMonths(1).addDays(-1);
    // From 10 March, an end of 20 March is kept, while an end of 5 April or none at all gives 31
    // March. Start and last day thus share one month, and the loop below can count plain day
    // numbers.
    const QDate last = end.isValid() && end < monthEnd ? end : monthEnd;
    if (last < start) {
        return WorkTime{};
    }
    auto schedule = db_.query(
        u"SELECT s.Prazd, s.D_PN, s.D_VT, s.D_SR, s.D_CHT, s.D_PT, s.D_SB, s.D_VS FROM RP_Grup g "
        u"JOIN RP_GrafRab s ON s.ID = g.ID_GrafRab WHERE g.ID = ? LIMIT 1",
        {group});
    if (!schedule || schedule->empty()) {
        return std::nullopt;
    }
    const auto row = (*schedule)[0];
    // Column 0 is the holiday flag and columns 1 to 7 are the weekdays, so the order of the select
    // matters. Index 0 is Monday, which fits dayOfWeek() less one below.
    Money week[7];
    for (int d = 0; d < 7; ++d) {
        week[d] = row[d + 1].money();
    }
    // The weekday of a day number, counted on from the start date's weekday.
    const int firstWeekday = start.dayOfWeek() - 1;
    // With a start on Friday 15 March 2024, firstWeekday is 4 and day 18 gives (4 + 3) % 7 = 0,
    // Monday. The added 7 keeps the index from going negative for a day before the start.
    auto weekday = [&](int day) { return (firstWeekday + (day - start.day()) % 7 + 7) % 7; };
    Money hours;
    int days = 0;
    for (int day = start.day(); day <= last.day(); ++day) {
        hours += week[weekday(day)];
        if (week[weekday(day)] > Money()) {
            ++days;
        }
    }
    if (row["Prazd"].logical()) {
        // Holidays are matched by day and month and their year is not compared, so one row serves
        // every year.
        auto holidays = db_.query(u"SELECT Date, Work FROM RP_Prazd");
        for (auto h : holidays ? *holidays : db::Rows{}) {
            const QDate d = h["Date"].date();
            // 29 February falls on no day of a February that has 28.
            if (!d.isValid() || d.month() != month.month() ||
                !QDate(month.year(), month.month(), d.day()).isValid() || d.day() < start.day() ||
                d.day() > last.day()) {
                continue;
            }
            // The loop above has already counted this day as an ordinary one, so just the
            // difference is applied. With 8 usual hours, a holiday of 7 takes off one hour and
            // keeps the day; a holiday of 0 takes off 8 hours and the day.
            const Money usual = week[weekday(d.day())];
            const Money work = h["Work"].money();
            hours += work - usual;
            if (work.isZero() && usual > Money()) {
                --days;
            }
        }
    }
    return WorkTime{days, hours};
}

// Kinds "0" and "1" leave the decision to the user and do not look the key up. Kinds "3", "4" and
// "5" depend on the stored row, and a row that is not found refuses the deletion, as does any
// other kind.
bool ParentalFees::RP_Is_Delete(const db::Value& kind, const db::Value& key) {
    if (!kind.isText() || !(key.isInteger() || key.isReal())) {
        return false;
    }
    const QString k = kind.text().trimmed();
    if (k == QLatin1String("0") || k == QLatin1String("1")) {
        return ui_.messageBox(QStringLiteral("Вы уверены, что хотите удалить выделенную запись ?"),
                              ui::kYesNo | ui::kIconExclamation | ui::kDefault2,
                              QStringLiteral("Предупреждение...")) == ui::kAnswerYes;
    }
    const QDate today = date_.GetDate();
    // An empty date is in no month, so a row without a date cannot be deleted.
    auto inWorkingMonth = [&](const db::Value& v) {
        const QDate d = v.date();
        return d.isValid() && d.year() == today.year() && d.month() == today.month();
    };
    // The key is that of the accrual line, but the date and the posting are read from the accrual
    // it belongs to. One posted accrual therefore blocks all its lines.
    if (k == QLatin1String("3") || k == QLatin1String("5")) {
        auto r = db_.query(
            u"SELECT n.Date AS Date, n.ID_Provodka AS posted FROM RP_NachislList l "
            u"JOIN RP_Nachisl n ON n.ID = l.ID_Nachisl WHERE l.ID = ?",
            {key});
        return r && !r->empty() && inWorkingMonth((*r)[0]["Date"]) &&
               (*r)[0]["posted"].integer() <= 0;
    }
    // A positive ID_Nachisl blocks the deletion. Opening balances keep their group's key in that
    // column, as BalansSelect reads it, so they are refused here too.
    if (k == QLatin1String("4")) {
        auto r = db_.query(u"SELECT Data, ID_Nachisl FROM RP_ViplateList WHERE ID = ?", {key});
        return r && !r->empty() && inWorkingMonth((*r)[0]["Data"]) &&
               (*r)[0]["ID_Nachisl"].integer() <= 0;
    }
    return false;
}

// Reads the store on first use and again whenever the working organisation has changed; otherwise
// the remembered precision is returned.
int ParentalFees::RP_Get_Round() {
    if (m_rp_round < 0 || m_rp_round_org != vars_.m_kodorg) {
        m_rp_round_org = vars_.m_kodorg;
        const QString stored = orgParameters_.orgParameter(QStringLiteral("RP_Round"),
                                                           QStringLiteral("2"), vars_.m_kodorg);
        bool ok = false;
        const double v = stored.trimmed().toDouble(&ok);
        // A fraction is cut off, so "1.9" gives 1. Empty text, text that is no number and negative
        // numbers give 2, so the remembered value does not stay at the -1 that means not loaded.
        m_rp_round = ok && v >= 0 ? int(std::trunc(v)) : 2;
    }
    return m_rp_round;
}

// Takes numbers only; text is refused before anything changes. The result is the store's own
// answer about the saving.
bool ParentalFees::RP_Set_Round(const db::Value& precision) {
    if (!(precision.isInteger() || precision.isReal())) {
        return false;
    }
    // Both fields are set together, so that RP_Get_Round does not take the new precision for
    // another organisation's and reload it. A value cut to a negative number counts as not loaded,
    // and the next call reads the store again.
    m_rp_round = int(std::trunc(precision.real()));
    m_rp_round_org = vars_.m_kodorg;
    return orgParameters_.setOrgParameter(QStringLiteral("RP_Round"), QString::number(m_rp_round),
                                          vars_.m_kodorg);
}

// The precision is asked for on every call, so a change of organisation takes effect at once. With
// precision 0, 12.5 becomes 13 and -12.5 becomes -13.
Money ParentalFees::RP_Round(double amount) {
    return Money::fromDouble(roundHalfAway(amount, RP_Get_Round()));
}

}  // namespace vorn::shell
