/*
 * Keeps the grouping switches, the last computed statement and its ticks for a window that owns
 * one form_dvi_on_sch. A scheme fills the switches from one column of a static table, clicks
 * change them in the free scheme, and compute() turns them into a choice, runs the query and then
 * replaces statement, ticks and the copy of the switches together. Column visibility follows that
 * copy, while drillDown() reads the switches as they stand now. Ticks and statement rows share one
 * index.
 */
#include "ledger/form_dvi_on_sch.h"

namespace vorn::ledger {

using F = MovementField;

// The order is a contract: kMovementColumns and switches_ refer to these entries by index.
// Inserting one shifts the numbers there.
const std::array<MovementSwitch, kMovementSwitchCount> kMovementSwitches{{
    {"chkRazdel", "раздел", F::Razdel, {true, true, false}},
    {"chkPodrazd", "подразд-е", F::Podrazd, {true, true, false}},
    {"chkSchD", "дебет", F::Schd, {true, false, false}},
    {"chkSchK", "кредит", F::Schk, {true, false, false}},
    {"chkStat", "эк. статья", F::Stat, {true, true, false}},
    {"chkCstat", "ц. стат.", F::Cstat, {true, true, false}},
    {"chkVrash", "вид расх.", F::Vrash, {true, true, false}},
    {"chkRsch", "расч./счет", F::Rsch, {true, false, false}},
    {"chkVidb", "вид б-та", F::Vidb, {true, false, false}},
    {"chkDatdok", "дата", F::Datdok, {true, false, false}},
    {"chkViddok", "вид док.", F::Koddok, {true, false, false}},
    {"chkNumdok", "№ док.", F::Numdok, {true, false, false}},
    {"chkSoder", "содерж-е", F::Soder, {true, false, false}},
    {"chkRazn", "разница", std::nullopt, {false, true, false}},
    {"chkKoran", "кор. ан.", F::Koran, {true, false, false}},
    {"chkKoran2", nullptr, F::Koran2, {true, false, false}},
    {"chkKoran3", nullptr, F::Koran3, {true, false, false}},
    {"chkStatan", "ст. ан.", F::Statan, {true, false, false}},
    {"chkStatan2", nullptr, F::Statan2, {true, false, false}},
    {"chkStatan3", nullptr, F::Statan3, {true, false, false}},
    {"chkMeans", "тип ср-в", F::IdMeans, {true, false, false}},
}};

// The position here is also the column number the grid's model answers by. For example "КВР" at
// index 6 is shown by switch 6, chkVrash.
const std::array<MovementColumn, kMovementColumnCount> kMovementColumns{{
    {"v", -1},          {"Адм", -1},       {"Раздел", 0},   {"Подразд-е", 1}, {"ЭКР", 4},
    {"КЦСР", 5},        {"КВР", 6},        {"Сумма Д", -1}, {"Сумма К", -1},  {"Счет Д", 2},
    {"Счет К", 3},      {"ВБ", 8},         {"Дата", 9},     {"Вид Д.", 10},   {"№ док.", 11},
    {"Содержание", 12}, {"расч./счет", 7}, {"разница", 13}, {"тип ср.", 20},  {"Кор.Ан.1", 14},
    {"Кор.Ан.2", 15},   {"Кор.Ан.3", 16},  {"Ст.Ан.1", 17}, {"Ст.Ан.2", 18},  {"Ст.Ан.3", 19},
}};

unsigned movementRowColour(int grItog, bool highlighted) {
    if (highlighted) {
        return 0x9CF8F8;
    }
    switch (grItog) {
        case 2:
            return 0xCCCCFF;
        case 3:
            return 0xFFDCFF;
        case 4:
            return 0xFFBCFF;
        default:
            return 0xF0F0F0;
    }
}

form_dvi_on_sch::form_dvi_on_sch() {
    opt_click(1);
}

// Re-choosing the scheme in force returns early, so boxes set by hand in scheme 3 survive.
// Entering 3 from another scheme clears them all, as its table column is all false.
void form_dvi_on_sch::opt_click(int scheme) {
    if (scheme == flagOptnum_ || scheme < 1 || scheme > 3) {
        return;
    }
    for (int i = 0; i < kMovementSwitchCount; ++i) {
        switches_[i] = kMovementSwitches[i].schemes[scheme - 1];
    }
    flagOptnum_ = scheme;
}

void form_dvi_on_sch::boxClick(int sw) {
    if (boxesEnabled() && sw >= 0 && sw < kMovementSwitchCount) {
        switches_[sw] = !switches_[sw];
    }
}

void form_dvi_on_sch::labelClick(int sw) {
    if (sw >= 0 && sw < kMovementSwitchCount && kMovementSwitches[sw].label) {
        boxClick(sw);
    }
}

void form_dvi_on_sch::applyTo(MovementChoice& choice) const {
    choice.scheme = flagOptnum_ == 2   ? MovementScheme::BySections
                    : flagOptnum_ == 3 ? MovementScheme::Free
                                       : MovementScheme::ByDocuments;
    // The target is indexed by field, not by switch, so it is emptied first and filled through the
    // field's number. chkRazn has no field and adds no grouping.
    choice.switches = {};
    for (int i = 0; i < kMovementSwitchCount; ++i) {
        if (switches_[i] && kMovementSwitches[i].field) {
            choice.switches[int(*kMovementSwitches[i].field)] = true;
        }
    }
}

bool form_dvi_on_sch::compute(db::Database& db, MovementChoice choice) {
    applyTo(choice);
    auto s = maskMovement(db, choice);
    // Leaving here, before the first assignment to a member, is what keeps the previous statement,
    // ticks and columns consistent after a failure.
    if (!s) {
        return false;
    }
    statement_ = std::move(*s);
    // Later clicks change switches_ but not the rows already computed, so columnShown() needs this
    // copy. After scheme 1, column 17 (switch 13) is hidden until a new computation.
    computedWith_ = switches_;
    computed_ = true;
    std::vector<TickedRows::Row> rows;
    rows.reserve(statement_.rows.size());
    for (const MovementRow& r : statement_.rows) {
        rows.push_back({r.sumd, r.sumk, r.grItog == 0, false});
    }
    ticks_.reset(std::move(rows));
    return true;
}

bool form_dvi_on_sch::columnShown(int column) const {
    const int sw = kMovementColumns[column].sw;
    return !computed_ || sw < 0 || computedWith_[sw];
}

std::optional<db::SqlCondition> form_dvi_on_sch::drillDown(int row, int position,
                                                           const QString& enumerate) const {
    if (!computed_ || row < 0 || row >= int(statement_.rows.size())) {
        return std::nullopt;
    }
    MovementChoice now;
    applyTo(now);
    return movementDrillDown(statement_, statement_.rows[row], position, now.switches, enumerate);
}

shell::ExcelResult form_dvi_on_sch::print(db::Database& db, MovementPrint p) const {
    p.detailOnly = ticks_.totalsHidden();
    return printMaskMovement(db, statement_, p);
}

}  // namespace vorn::ledger
