/*
 * Sums the expenditure plan rows of the scope into two tables and hands them to a spreadsheet
 * template as one result. Each row is read once and added to a map with KOSGU, a map without it
 * and a grand total; the maps then become the lines, in the order of their keys. FormTable holds
 * the column pattern, so lines are written as plain values and the gaps of the form fill
 * themselves. Columns have to be declared before the first row is added.
 */
#include "budget/planreports/plan_allocation_notice.h"

#include "budget/planreports/plan_schedules.h"
#include "platform/db/catalog.h"

#include <map>
#include <tuple>

namespace vorn::budget {

namespace {

using namespace db::col;

const QString kExpenditureTotal = QStringLiteral("Итого расходов");

// A table laid out in the columns of the form: every value in the column its cell takes, the
// columns between them empty, so that a form drawn on a fine grid of merged cells receives each
// value where its cell begins.
class FormTable {
public:
    explicit FormTable(const QString& name) { t_.layout.name = name; }
    // The counter runs on through the whole table, so the filler names never repeat: empty()
    // followed later by empty(19) gives e1 and then e2 to e20.
    FormTable& empty(int count = 1) {
        for (int i = 0; i < count; ++i) {
            t_.layout.columns.push_back(C(QStringLiteral("e%1").arg(++empties_), 1));
            kinds_.push_back(Kind::Empty);
        }
        return *this;
    }
    FormTable& text(const QString& name, int width) {
        t_.layout.columns.push_back(C(name, width));
        kinds_.push_back(Kind::Value);
        return *this;
    }
    FormTable& amount(const QString& name) {
        t_.layout.columns.push_back(B(name, 2));
        kinds_.push_back(Kind::Value);
        return *this;
    }
    FormTable& formatline() {
        t_.layout.columns.push_back(I("formatline"));
        kinds_.push_back(Kind::Value);
        return *this;
    }
    // A row of the values in their order; the empty columns are put in between.
    void add(const std::vector<db::Value>& values) {
        std::vector<db::Value> row;
        row.reserve(kinds_.size());
        // next moves only on value columns. A row with fewer values than there are value columns
        // makes at() throw, so the values must follow the declared columns in number and order.
        std::size_t next = 0;
        for (Kind k : kinds_) {
            row.push_back(k == Kind::Empty ? db::Value(QString()) : values.at(next++));
        }
        t_.rows.push_back(std::move(row));
    }
    // Moves the table out, so it comes last, after the totals are added.
    ReportTable take() { return std::move(t_); }

private:
    enum class Kind { Empty, Value };
    ReportTable t_;
    std::vector<Kind> kinds_;
    int empties_ = 0;
};

std::optional<PlanReportResult> allocationNotice(const PlanReportInput& in) {
    // Every subdivision counts, and the amounts stay as stored.
    PlanReportScope scope = in.scope;
    scope.subdivision = QStringLiteral("0000000000");
    const auto rows = expenditureRows(in.db, scope);
    if (!rows) {
        return std::nullopt;
    }
    const auto names = classifierNames(in.db, scope.year, LadderOptions::Groups::None);
    auto nameOf = [&](const QString& razdel) {
        // A section the classifier lacks gets an empty name, and its line still prints.
        return names(kLevelSubsection, razdel).value_or(QString());
    };
    // razd1, razd2, cstat, vrash, stat, statdop, the section's name
    using ByKosgu = std::tuple<QString, QString, QString, QString, QString, QString, QString>;
    // razd1, razd2, cstat, vrash, statdop, the section's name
    using ByPurpose = std::tuple<QString, QString, QString, QString, QString, QString>;
    std::map<ByKosgu, std::array<Money, 5>> byKosgu;
    std::map<ByPurpose, Money> byPurpose;
    std::array<Money, 5> total{};
    for (const ExpenditureRow& r : *rows) {
        const QString razdel = r.razdel.left(4);
        const QString im = nameOf(razdel);
        const std::array<Money, 5> s{r.year(), r.sum1, r.sum2, r.sum3, r.sum4};
        // The map starts a new key with zero sums. A razdel of 0104 splits into 01 and 04, and as
        // these lead the key, the lines come out ordered by section and subsection.
        auto& k =
            byKosgu[{razdel.left(2), razdel.mid(2, 2), r.cstat, r.vrash, r.stat, r.statdop, im}];
        for (std::size_t i = 0; i < s.size(); ++i) {
            k[i] += s[i];
            total[i] += s[i];
        }
        // s[0] is the year; rows that differ only in stat fall together here.
        byPurpose[{razdel.left(2), razdel.mid(2, 2), r.cstat, r.vrash, r.statdop, im}] += s[0];
    }

    // Thirteen value columns: seven texts, the year with four quarters, and formatline. The rows
    // built by amounts() must match that count.
    FormTable quarters(QStringLiteral("tmpTable"));
    quarters.empty().text("im", 254).empty(19).text("razd1", 2).empty(13).text("razd2", 2);
    quarters.empty(9).text("cstat", 10).empty(12).text("vrash", 3).empty(10).text("stat", 3);
    quarters.text("statdop", 20).empty().amount("god");
    for (const char* q : {"kv1", "kv2", "kv3", "kv4"}) {
        quarters.amount(QString::fromLatin1(q));
    }
    quarters.formatline();
    // Takes the texts by value and appends the five sums and the line format, so detail lines and
    // the total share one column order.
    auto amounts = [](std::vector<db::Value> v, const std::array<Money, 5>& s, int formatline) {
        for (const Money& m : s) {
            v.emplace_back(m);
        }
        v.emplace_back(formatline);
        return v;
    };
    for (const auto& [k, s] : byKosgu) {
        const auto& [razd1, razd2, cstat, vrash, stat, statdop, im] = k;
        quarters.add(amounts({im, razd1, razd2, cstat, vrash, stat, statdop}, s, 0));
    }

    FormTable year(QStringLiteral("tmpTable1"));
    year.empty().text("im", 254).empty(19).text("razd1", 2).empty(13).text("razd2", 2);
    year.empty(10).text("cstat", 10).empty(12).text("vrash", 3).empty(10).text("statdop", 20);
    year.empty(10).amount("god").amount("god_2").amount("god_3").formatline();
    for (const auto& [k, sum] : byPurpose) {
        const auto& [razd1, razd2, cstat, vrash, statdop, im] = k;
        // The single year sum fills god, god_2 and god_3 alike.
        year.add({im, razd1, razd2, cstat, vrash, statdop, sum, sum, sum, 0});
    }
    // An empty plan gives empty tables, without their totals.
    if (!rows->empty()) {
        const QString none;
        // The total line carries formatline 1 in this table and 2 in the other, while detail lines
        // have 0 in both.
        quarters.add(amounts({kExpenditureTotal, none, none, none, none, none, none}, total, 1));
        year.add(
            {kExpenditureTotal, none, none, none, none, none, total[0], total[0], total[0], 2});
    }
    PlanReportResult result;
    result.templateName = QStringLiteral("Сводное уведомление о бюджетных ассигнованиях.xlt");
    result.tables.push_back(quarters.take());
    result.tables.push_back(year.take());
    return result;
}

}  // namespace

std::vector<PlanReportDefinition> allocationNoticeReports() {
    return {{kExpenditurePlan, QStringLiteral("9"), allocationNotice}};
}

}  // namespace vorn::budget
