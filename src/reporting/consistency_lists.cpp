#include "reporting/consistency_lists.h"

#include "reporting/entry_set.h"
#include "shell/services/session.h"

namespace vorn::reporting {

QString listMessage(int number) {
    const QString notInReport = QStringLiteral("\r\rВ отчет они не попадут.");
    const QString checkErrors = QStringLiteral("\r\rПроверьте проводки в \"работе над ошибками\".");
    switch (number) {
        case 1:
            return QStringLiteral("У этих проводок пустой журнал операций.") + notInReport;
        case 2:
            return QStringLiteral("Этих проводок нет в корреспонденции счетов.") + notInReport;
        case 3:
            return QStringLiteral("У этих проводок счет дебета итоговый.") + notInReport;
        case 4:
            return QStringLiteral("У этих проводок счет кредита итоговый.") + notInReport;
        case 5:
            return QStringLiteral("У этих проводок счет \"402 20\" сформирован не верно.") +
                   notInReport +
                   QStringLiteral(
                       "\r\rДля исправления ситуации - нажмите Проверки в Администрировании.");
        case 6:
            return QStringLiteral("У этих проводок счет Дебета имеет неверный КОСГУ.") +
                   notInReport;
        case 7:
            return QStringLiteral("У этих проводок счет Кредита имеет неверный КОСГУ.") +
                   notInReport;
        case 8:
            return QStringLiteral(
                       "У этих проводок при безвозмездной передаче не проставлен КВР "
                       "передачи.") +
                   checkErrors;
        case 9:
            return QStringLiteral(
                       "У этих проводок при безвозмездной передаче возможно не верный КВР "
                       "передачи.") +
                   checkErrors;
        default:
            return {};
    }
}

namespace {

// The period postings of the source sets, the section-5 exclusion as the list says; `more`
// narrows them further.
db::SqlCondition periodPostings(const RunValues& v, const SourceSets& sets, bool section5Out,
                                const QString& more, const db::Args& moreArgs) {
    QString sql = QStringLiteral(
                      "SELECT d.*, o.* FROM %1 d JOIN %2 o ON o.counter = d.counter "
                      "WHERE d.datdok >= ? AND d.datdok < ? AND d.koddok <> '90' "
                      "AND length(rtrim(o.schd)) > 3")
                      .arg(sets.s_documents, sets.s_operab);
    if (section5Out) {
        sql += QStringLiteral(" AND substr(o.schd, 1, 1) <> '5'");
    }
    db::Args args{v.periodFrom(), v.periodBefore()};
    const db::SqlCondition kinds = v.kindIn(QStringLiteral("o.vidb"));
    const db::SqlCondition orgs = v.orgIn(QStringLiteral("d.c_org"));
    sql += QStringLiteral(" AND ") + kinds.sql + QStringLiteral(" AND ") + orgs.sql +
           QStringLiteral(" AND (") + more +
           QStringLiteral(") ORDER BY d.datdok, o.vidb, o.schd, o.schk, o.id");
    args.insert(args.end(), kinds.args.begin(), kinds.args.end());
    args.insert(args.end(), orgs.args.begin(), orgs.args.end());
    args.insert(args.end(), moreArgs.begin(), moreArgs.end());
    return {sql, args};
}

}  // namespace

std::vector<ConsistencyList> consistencyLists(shell::Session& session, const RunValues& v,
                                              const SourceSets& sets, bool* failed) {
    db::Database& db = session.database();
    registerRunFunctions(session);
    std::vector<ConsistencyList> lists;
    bool ok = true;
    // The lists the run's variant has.
    auto add = [&](int number, const QString& sql, const db::Args& args) {
        if (!ok || number > v.is().lists) {
            return;
        }
        auto rows = db.query(sql, args);
        if (!rows) {
            ok = false;
            return;
        }
        if (!rows->empty()) {
            lists.push_back({number, listMessage(number), std::move(*rows)});
        }
    };
    auto addPostings = [&](int number, bool section5Out, const QString& more,
                           const db::Args& args = {}) {
        const db::SqlCondition s = periodPostings(v, sets, section5Out, more, args);
        add(number, s.sql, s.args);
    };
    const QString entries = QLatin1String(kEntrySet);
    add(1,
        QStringLiteral("SELECT g.* FROM %1 g WHERE g.gr = '1' AND EXISTS (SELECT 1 FROM korschb k "
                       "WHERE k.fl_year = ? AND k.schd = g.nd AND k.schk = g.nk AND "
                       "rtrim(k.zur) = '')")
            .arg(entries),
        {v.year});
    addPostings(2, true,
                QStringLiteral("NOT EXISTS (SELECT 1 FROM korschb k WHERE k.fl_year = ? AND "
                               "k.schd = o.schd AND k.schk = o.schk)"),
                {v.year});
    addPostings(3, true,
                QStringLiteral("EXISTS (SELECT 1 FROM schetab s WHERE s.fl_year = ? AND "
                               "s.sch = o.schd AND s.fl_itog)"),
                {v.year});
    addPostings(4, true,
                QStringLiteral("EXISTS (SELECT 1 FROM schetab s WHERE s.fl_year = ? AND "
                               "s.sch = o.schk AND s.fl_itog)"),
                {v.year});
    addPostings(5, false,
                QStringLiteral("(substr(o.schd, 1, 6) = '402 20' AND rtrim(o.andopd) = '' AND "
                               "rtrim(substr(o.schd, 8, 3)) <> rtrim(o.vrash)) OR "
                               "(substr(o.schk, 1, 6) = '402 20' AND rtrim(o.andopk) = '' AND "
                               "rtrim(substr(o.schk, 8, 3)) <> rtrim(o.vrash))"));
    // Account codes whose KOSGU is a group of articles.
    auto kosgu = [&](int number, const char* column) {
        add(number,
            QStringLiteral("SELECT g.numdok, g.datdok, g.soder, g.* FROM %1 g WHERE "
                           "substr(g.%2, 8, 3) IN ('120', '130', '140', '180', '290') AND "
                           "substr(g.%2, 1, 1) <> '5' AND substr(g.%2, 1, 3) NOT IN ('307', "
                           "'402') ORDER BY g.datdok, g.tmp_count")
                .arg(entries, QLatin1String(column)),
            {});
    };
    kosgu(6, "nd");
    kosgu(7, "nk");
    if (ok && v.is().transfers && v.year >= 2022) {
        const auto transfers =
            db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE peredacha").arg(entries));
        if (!transfers) {
            ok = false;
        } else if (transfers->integer() > 0) {
            const QString head = QStringLiteral(
                                     "SELECT g.numdok, g.datdok, g.soder, g.* FROM %1 g WHERE "
                                     "g.peredacha AND ")
                                     .arg(entries);
            add(8, head + QStringLiteral("rtrim(g.statan2) = '' ORDER BY g.datdok, g.tmp_count"),
                {});
            add(9,
                head + QStringLiteral("rtrim(g.statan2) <> '' AND NOT rep_check_kvr(g.nd, g.nk, "
                                      "g.statan2) ORDER BY g.datdok, g.tmp_count"),
                {});
        }
    }
    if (failed) {
        *failed = !ok;
    }
    return lists;
}

}  // namespace vorn::reporting
