#include "parentalfees/hub/computed_rows.h"

#include "parentalfees/records/balances.h"
#include "platform/db/database.h"
#include "shell/services/cls_org.h"

namespace vorn::parentalfees {

namespace {

QString q(const QString& name) {
    return db::Database::quoteName(name);
}

}  // namespace

ComputedRows::ComputedRows(db::Database& db, shell::cls_Org& oorg,
                           std::function<int()> organisation)
    : db_(db), oorg_(oorg), organisation_(std::move(organisation)) {}

panels::BoundSql ComputedRows::rows(Source source, const panels::PanelRow& row1,
                                    const Month& month) {
    const int org = organisation_ ? organisation_() : 0;
    const QString kept = kept_;
    const Month keptMonth = keptMonth_;
    kept_.clear();
    switch (source) {
        case Source::Query:
            break;
        case Source::GroupBalances: {
            const QString rez = kUpper + QStringLiteral("_Rez");
            oorg_.GetBalans(rez, month.first, month.last, true);
            keptMonth_ = month;
            // The groups with a schedule and figures, none of the five of them zero.
            return {QStringLiteral(
                        "g.Name, r.Name AS GrafName, b.StSumma, b.Nach, b.Per, b.Vipl, b.FnSumma, "
                        "g.Opis, g.ID, vlower(g.Name) AS sort FROM RP_Grup g JOIN RP_GrafRab r ON "
                        "r.ID = g.ID_GrafRab JOIN %1 b ON b.ID_Grup = g.ID WHERE g.ID_Org = ? AND "
                        "(b.StSumma <> 0 OR b.Nach <> 0 OR b.Per <> 0 OR b.Vipl <> 0 OR "
                        "b.FnSumma <> 0) ORDER BY sort, g.ID")
                        .arg(q(rez)),
                    {org}};
        }
        case Source::ChildBalances: {
            const QString itog = kLower + QStringLiteral("_Itog");
            // A panel 1 without a row is the group 0, which has no children. Right after the
            // groups were loaded for the month, their figures per child serve.
            if (!kept.isEmpty() && keptMonth.first == month.first && keptMonth.last == month.last &&
                db_.cursorExists(kept)) {
                db_.createCursor(itog,
                                 QStringLiteral("SELECT * FROM %1 WHERE ID_Grup = ?").arg(q(kept)),
                                 {qlonglong(row1.key())});
                db_.dropCursor(kept);
            } else {
                oorg_.GetBalans(itog, month.first, month.last, (long long)row1.key());
            }
            const BalanceColumns c = balanceColumns(QStringLiteral("b"));
            const QString children =
                QStringLiteral(
                    "SELECT d.NameF, d.NameN, d.NameO, vsum(%1) AS StSumma, vsum(%2) AS Nach, "
                    "vsum(%3) AS Per, vsum(%4) AS Vipl, vsum(%5) AS FnSumma, CASE WHEN b.Uchet "
                    "THEN '' WHEN vsum(%3) <> 0 THEN ? ELSE ? END AS Prim, b.ID_Dety AS ID FROM "
                    "%6 b LEFT JOIN RP_Deti d ON d.ID = b.ID_Dety GROUP BY d.NameF, d.NameN, "
                    "d.NameO, b.Uchet, b.ID_Dety")
                    .arg(c.opening, c.accrued, c.transferred, c.paid, c.closing, q(itog));
            return {QStringLiteral("* FROM (%1) WHERE Prim = '' OR StSumma <> 0 OR Nach <> 0 OR "
                                   "Per <> 0 OR Vipl <> 0 OR FnSumma <> 0 ORDER BY NameF, NameN, "
                                   "NameO, ID")
                        .arg(children),
                    {kTransfer, kGone}};
        }
        case Source::ClientBank: {
            const QString rez = kUpper + QStringLiteral("_Rez");
            oorg_.GetBalans(rez, month.first, month.last);
            const BalanceColumns c = balanceColumns(QStringLiteral("b"));
            return {QStringLiteral(
                        "d.Sch, d.NameF, d.NameN, d.NameO, vsum(%1) AS StSumma, vsum(%2) AS Nach, "
                        "vsum(%3) AS Per, vsum(%4) AS Vipl, vsum(%5) AS FnSumma, d.ID, d.Ignore_KB "
                        "FROM %6 b JOIN RP_Deti d ON d.ID = b.ID_Dety WHERE d.ID_Org = ? AND "
                        "trim(coalesce(d.Sch, '')) <> '' GROUP BY d.ID ORDER BY d.Sch, d.NameF, "
                        "d.NameN, d.NameO, d.ID")
                        .arg(c.opening, c.accrued, c.transferred, c.paid, c.closing, q(rez)),
                    {org}};
        }
        case Source::Corrections: {
            // The month's correction lines: counted at their accrual's date, or dated its
            // first day themselves.
            const QString ofMonth =
                QStringLiteral("l.DateKor <> '' AND (l.DateKor = ? OR n.Date = ?)");
            const QString columns = QStringLiteral(
                "n.Date, g.Name, d.NameF, d.NameN, d.NameO, l.Kof, l.Day, l.Clock, l.Summa, l.ID "
                "AS ID, "
                "n.ID_Grup AS sort1, l.ID_Dety AS sort2");
            const QString from = QStringLiteral(
                "FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID = l.ID_Nachisl JOIN RP_Grup g "
                "ON g.ID = n.ID_Grup JOIN RP_Deti d ON d.ID = l.ID_Dety WHERE g.ID_Org = ?");
            const QString blank = QString(kCorrected.size(), QLatin1Char(' '));
            return {
                QStringLiteral("? AS cText, %1, 0 AS sort3 %2 AND l.ID IN (SELECT l.ID_Kor "
                               "FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID = "
                               "l.ID_Nachisl WHERE %3) UNION ALL SELECT ?, %1, 1 %2 AND %3 "
                               "ORDER BY sort1, sort2, sort3, ID")
                    .arg(columns, from, ofMonth),
                {kCorrected, org, month.first, month.first, blank, org, month.first, month.first}};
        }
    }
    return {};
}

void ComputedRows::dropKept() {
    if (!kept_.isEmpty() && db_.cursorExists(kept_)) {
        db_.dropCursor(kept_);
    }
    kept_.clear();
}

void ComputedRows::release(Source source) {
    if (source == Source::GroupBalances) {
        // The balance service's figures per child stay for the children's panel; the other
        // sets it made go.
        const QString detail = kUpper + QStringLiteral("_Rez_Itog");
        dropKept();
        for (const QString& cursor : db_.cursorNames()) {
            if (cursor.startsWith(kUpper, Qt::CaseInsensitive) &&
                cursor.compare(detail, Qt::CaseInsensitive) != 0) {
                db_.dropCursor(cursor);
            }
        }
        if (db_.cursorExists(detail)) {
            kept_ = detail;
        }
    } else if (source == Source::ClientBank) {
        oorg_.lUseInMask(kUpper + QStringLiteral("*"));
    } else if (source == Source::ChildBalances) {
        oorg_.lUseInMask(kLower + QStringLiteral("*"));
    }
}

}  // namespace vorn::parentalfees
