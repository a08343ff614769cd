/*
 * Holds the grouping switches of the movement by analytics and the last statement computed from
 * them. A changed box alters only the switches; compute copies them into the choice, and the
 * statement that comes back carries the switches its columns are shown by. The ticks are rebuilt
 * with the statement and run parallel to its rows, so one row number serves both. The drill-down
 * and the search for an item read the kept statement too.
 */
#include "ledger/form_dvi_on_an.h"

#include "ledger/drill_list.h"

namespace vorn::ledger {

using F = AnalyticField;

// Entry i describes check box i of the window, but the switch is found by the field: boxChanged
// writes to switches_[int(field)].
const std::array<AnalyticSwitchBox, kAnalyticFields> kAnalyticSwitchBoxes{{
    {"chkVidb", "вид б-та", nullptr, F::Vidb},
    {"chkRazdel", "раздел", nullptr, F::Razdel},
    {"chkPodrazd", "подразд-е", nullptr, F::Podrazd},
    {"chkStat", "экр", nullptr, F::Stat},
    {"chkCstat", "ц. стат.", nullptr, F::Cstat},
    {"chkVrash", "вид расх.", nullptr, F::Vrash},
    {"chkKoran", "кор. ан.", " Кор.Ан. 1 (аналитика на корреспонденцию №1) ", F::Koran},
    {"chkStatan", "ст. ан.", " Стат.Ан. 1 (аналитика на ЭКР №1) ", F::Statan},
    {"chkStatan2", nullptr, " Стат.Ан. 2 (аналитика на ЭКР №2) ", F::Statdop},
    {"chkStatan3", nullptr, " Стат.Ан. 3 (аналитика на ЭКР №3) ", F::Statan3},
    {"chkVr", "в.р.", nullptr, F::Vr},
    {"chkKoran2", nullptr, " Кор.Ан. 2 (аналитика на корреспонденцию №2)  ", F::Koran2},
    {"chkKoran3", nullptr, " Кор.Ан. 3 (аналитика на корреспонденцию №3) ", F::Koran3},
    {"chkDohod", "доходы", nullptr, F::Dohod},
    {"chkMeans", "тип ср-в", nullptr, F::Means},
    {"chkKosgu", "косгу", nullptr, F::Kosgu},
    {"chkStatAdm", "адм", nullptr, F::StatAdm},
    {"chkDog", "дог.", nullptr, F::Dog},
}};

// The index is the column number used by the grid and by kKosguColumn. The six amounts stand
// together at 20 to 25, in the order in which the window's model lists its sums.
const std::array<AnalyticColumn, kAnalyticColumnCount> kAnalyticColumns{{
    {"v", {}},
    {"Код", {}},
    {"Наименование", {}},
    {"ВБ", F::Vidb},
    {"В.Р", F::Vr},
    {"косгу", F::Kosgu},
    {"Адм", F::StatAdm},
    {"тип ср.", F::Means},
    {"Раздел", F::Razdel},
    {"Подразд-е", F::Podrazd},
    {"ЭКР", F::Stat},
    {"КЦСР", F::Cstat},
    {"КВР", F::Vrash},
    {"код Дохода", F::Dohod},
    {"Кор.Ан.1", F::Koran},
    {"Кор.Ан.2", F::Koran2},
    {"Кор.Ан.3", F::Koran3},
    {"Ст.Ан.1", F::Statan},
    {"код цели", F::Statdop},
    {"Ст.Ан.3", F::Statan3},
    {"Ост.Н. Д.", {}},
    {"Ост.Н. К.", {}},
    {"Обор. Д.", {}},
    {"Обор. К.", {}},
    {"Ост.К. Д.", {}},
    {"Ост.К. К.", {}},
    {"Договор", F::Dog},
}};

// The order of the tests decides. Column 5 of a row of kind 3 is 0xF0C8C8, not 0xFFDCFF, and on
// the highlighted row it is 0x9CF8F8 like its neighbours.
unsigned analyticRowColour(int grItog, bool highlighted, int column) {
    if (highlighted) {
        return 0x9CF8F8;
    }
    if (column == kKosguColumn) {
        return 0xF0C8C8;
    }
    switch (grItog) {
        case 2:
            return 0xCCCCFF;
        case 3:
            return 0xFFDCFF;
        default:
            return 0xF0F0F0;
    }
}

form_dvi_on_an::form_dvi_on_an(const QString& stored) : switches_(readAnalyticSwitches(stored)) {}

void form_dvi_on_an::boxChanged(AnalyticField f, bool checked) {
    // The new state is stored first, because the exclusion rule works on the whole set and may
    // clear other switches.
    switches_[int(f)] = checked;
    analyticSwitchChanged(switches_, f);
}

void form_dvi_on_an::labelClick(AnalyticField f) {
    boxChanged(f, !switchOn(f));
}

bool form_dvi_on_an::pairShown(const QString& account) {
    return !pairedAccount(account).isEmpty();
}

QString form_dvi_on_an::pairTooltip(const QString& account) {
    if (account.startsWith(QLatin1String("302"))) {
        return QStringLiteral(" вместе с соответствующим 206-м счетом ");
    }
    if (account.startsWith(QLatin1String("206"))) {
        return QStringLiteral(" вместе с соответствующим 302-м счетом ");
    }
    return {};
}

bool form_dvi_on_an::compute(db::Database& db, ItemMovementChoice choice) {
    // The choice is a copy, so filling in the switches and the subtotal state does not touch the
    // caller's.
    choice.switches = switches_;
    choice.subtotalsHidden = subtotalsHidden();
    auto s = analyticMovement(db, choice);
    if (!s) {
        return false;
    }
    statement_ = std::move(*s);
    computed_ = true;
    // The toggle is read before the ticks are reset and applied again afterwards, so it carries
    // over to the new rows.
    const bool hidden = subtotalsHidden();
    std::vector<TickedRows::Row> rows;
    rows.reserve(statement_.rows.size());
    for (const ItemMovementRow& r : statement_.rows) {
        // The rows go in the statement's order, one for one: visible(i) and the current row are
        // used as statement row numbers. The two amounts are the closing debit and credit.
        rows.push_back({r.sumKd, r.sumKk, r.grItog == 1, false, r.grItog == 3});
    }
    ticks_.reset(std::move(rows));
    ticks_.hideTotals(hidden);
    return true;
}

bool form_dvi_on_an::columnShown(int column) const {
    const auto& f = kAnalyticColumns[column].field;
    // The statement's switches are asked, not switches_: a box changed since the computation
    // leaves the columns alone until the next one.
    return !computed_ || !f || on(statement_.switches, *f);
}

std::optional<db::SqlCondition> form_dvi_on_an::drillDown(int row, int position,
                                                          const QString& enumerate) const {
    if (!computed_ || row < 0 || row >= int(statement_.rows.size())) {
        return std::nullopt;
    }
    const auto w = analyticDrillDown(statement_, statement_.rows[row], position);
    if (!w) {
        return std::nullopt;
    }
    return postingsDrillList(*w, enumerate, DrillColumns::WithAnalytics);
}

int form_dvi_on_an::rowOfItem(const QString& an, const QString& kod) const {
    for (int i = 0; i < int(statement_.rows.size()); ++i) {
        const ItemMovementRow& r = statement_.rows[i];
        // Rows of kind 3 and rows hidden by the toggle are passed over, so the caller can make the
        // result the current row.
        if (ticks_.visible(i) && r.grItog != 3 && r.an == an && r.kod == kod) {
            return i;
        }
    }
    return -1;
}

}  // namespace vorn::ledger
