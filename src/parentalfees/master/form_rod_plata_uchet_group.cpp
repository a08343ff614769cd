/*
 * Moves children from one group to another at a month's end. A temporary table holds the open
 * stays to move: choosing the old group fills it, the chooser edits it, and rows() joins it to
 * names, coefficients and balances. The move works on what rows() returns, so its filters decide
 * who is moved as well as who is shown. In one transaction each stay still open is closed, a stay
 * in the new group is found or made, and a transfer row ties the two together. Afterwards the
 * children still without a stay in the new group are collected for the caller.
 */
#include "parentalfees/master/form_rod_plata_uchet_group.h"

#include "parentalfees/master/form_rod_plata_edit_grup.h"
#include "parentalfees/master/form_rod_plata_uchet.h"
#include "parentalfees/records/fee_records.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/own_insert_key.h"
#include "shell/services/parental_fees.h"

#include <QLocale>

#include <map>
#include <set>

namespace vorn::parentalfees {

namespace {
const QString kWarn = QStringLiteral("Предупреждение:");
const QString kBalans = QStringLiteral("rp_perevod_balans");
const QString kMonths[12] = {QStringLiteral("Январь"),   QStringLiteral("Февраль"),
                             QStringLiteral("Март"),     QStringLiteral("Апрель"),
                             QStringLiteral("Май"),      QStringLiteral("Июнь"),
                             QStringLiteral("Июль"),     QStringLiteral("Август"),
                             QStringLiteral("Сентябрь"), QStringLiteral("Октябрь"),
                             QStringLiteral("Ноябрь"),   QStringLiteral("Декабрь")};
}  // namespace

form_rod_plata_uchet_group::form_rod_plata_uchet_group(db::Database& db, ui::Ui& ui,
                                                       shell::ParentalFees& fees, QDate workDate,
                                                       int kodOrg, OpenForm openForm,
                                                       RunChooser runChooser)
    : db_(db), ui_(ui), fees_(fees), workDate_(workDate), kodOrg_(kodOrg),
      openForm_(std::move(openForm)), runChooser_(std::move(runChooser)) {
    // A table left on this connection would make the CREATE fail, so it is dropped first. The
    // temp. prefix keeps the drop from reaching a permanent table of the same name.
    db_.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(kList));
    db_.exec(QStringLiteral("CREATE TEMP TABLE %1 (ID_Dety INTEGER, DateSt TEXT, ID_Lgota "
                            "INTEGER, ID_Uchet INTEGER)")
                 .arg(kList));
}

form_rod_plata_uchet_group::~form_rod_plata_uchet_group() {
    // A temporary table lives as long as its connection, not as long as this window.
    db_.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(kList));
}

QStringList form_rod_plata_uchet_group::monthItems(int year) {
    QStringList out;
    for (int n = 1; n <= 12; ++n) {
        // Each item names a month and the one after it. The index n % 12 wraps December round to
        // January, and only then does the year advance: for 2024, n = 12 gives "12 Декабрь 2024 -
        // Январь 2025".
        out << QStringLiteral("%1 %2 %3 - %4 %5")
                   .arg(n)
                   .arg(kMonths[n - 1])
                   .arg(year)
                   .arg(kMonths[n % 12])
                   .arg(n == 12 ? year + 1 : year);
    }
    return out;
}

QDate form_rod_plata_uchet_group::lastDay() const {
    // Going one month on and one day back copes with months of any length and leap years: February
    // 2024 gives 1 March less a day, 29 February. m_Date must be 1 to 12, otherwise the date is
    // invalid.
    return QDate(workDate_.year(), m_Date, 1).addMonths(1).addDays(-1);
}

void form_rod_plata_uchet_group::loadGroups() {
    // Cleared before the query, so a failed read leaves no groups instead of stale ones.
    oldGroups_.clear();
    if (auto rows = db_.query(u"SELECT ID, trim(Name) FROM RP_Grup WHERE ID_Org = ? ORDER BY "
                              u"vlower(Name) COLLATE CP1251, ID",
                              {kodOrg_})) {
        for (auto r : *rows) {
            oldGroups_.push_back({r[0].integer(), r[1].text()});
        }
    }
}

void form_rod_plata_uchet_group::Init(const QVariantList& args) {
    m_Date = workDate_.month();
    loadGroups();
    // A missing or unreadable argument comes back as -1 and is raised to 0. If no group has the
    // asked key, the first by name is taken below.
    const std::int64_t asked = std::max<std::int64_t>(numberArg(args, 0), 0);
    std::optional<std::int64_t> old;
    for (const auto& g : oldGroups_) {
        if (g.key == asked) {
            old = g.key;
        }
    }
    if (!old && !oldGroups_.empty()) {
        old = oldGroups_.front().key;
    }
    // Needs loadGroups() to have run, because the list of new groups is built from the old one.
    // The second argument limits the list to one child; -1, when it is missing, means all of them.
    chooseOldGroup(old, numberArg(args, 1));
}

// Sets the old group and rebuilds what depends on it: the groups offered as new and the working
// list. With no group it stops early and leaves both as they were; rows(), editList() and
// m_creatdata() each test m_GrupOld before using them.
void form_rod_plata_uchet_group::chooseOldGroup(std::optional<std::int64_t> group,
                                                std::int64_t onlyChild) {
    m_GrupOld = group;
    if (!group) {
        return;
    }
    newGroups_.clear();
    for (const auto& g : oldGroups_) {
        if (g.key != *group) {
            newGroups_.push_back(g);
        }
    }
    // A new group chosen earlier may be the one now chosen as old; it is dropped so that the two
    // differ.
    if (m_GrupNew && *m_GrupNew == *group) {
        m_GrupNew.reset();
    }
    // The list is refilled from the database, so changes made to it through editList() do not
    // outlast a new choice of group.
    db_.exec(QStringLiteral("DELETE FROM %1").arg(kList));
    // A stay is open when its DateFn is NULL or empty. The child's key is bound twice: 0 or less
    // switches the filter off, otherwise only that child's stays are taken.
    db_.exec(QStringLiteral("INSERT INTO %1 (ID_Dety, DateSt, ID_Lgota, ID_Uchet) SELECT ID_Deti, "
                            "DateSt, ID_Lgota, ID FROM RP_Uchet WHERE ID_Grup = ? AND "
                            "coalesce(DateFn, '') = '' AND (? <= 0 OR ID_Deti = ?) ORDER BY ID")
                 .arg(kList),
             {*group, onlyChild, onlyChild});
}

std::vector<form_rod_plata_uchet_group::Row> form_rod_plata_uchet_group::rows() const {
    std::vector<Row> out;
    if (!m_GrupOld) {
        return out;
    }
    // Every date counts: the balance of the period that begins on 1 January 3000.
    fees_.GetBalans(kBalans, QDate(3000, 1, 1), QDate(3000, 1, 31),
                    shell::ParentalFees::BalansGroup((long long)*m_GrupOld));
    // The balance belongs to the child, not the stay, so a child with two open stays shows the
    // same amount on both rows; no balance row counts as 0. Stays that start on the last day of
    // the month or later are left out, as are those whose child or coefficient no longer exists,
    // because of the inner joins.
    auto rows = db_.query(
        QStringLiteral("SELECT d.NameF, d.NameN, d.NameO, t.DateSt, "
                       "coalesce((SELECT vround(b.NachBal + b.StNach - b.StVipl + b.StPer, 2) "
                       "FROM %2 b WHERE b.ID_Dety = t.ID_Dety LIMIT 1), 0), "
                       "trim(l.Name) || ' (' || l.Kof || ')', t.ID_Dety, t.ID_Uchet, t.ID_Lgota "
                       "FROM %1 t JOIN RP_Deti d ON d.ID = t.ID_Dety JOIN RP_Lgot l ON "
                       "l.ID = t.ID_Lgota WHERE t.DateSt < ? ORDER BY d.NameF, d.NameN, d.NameO, "
                       "t.ID_Uchet")
            .arg(kList, db::Database::quoteName(kBalans)),
        {db::Value(lastDay())});
    if (!rows) {
        return out;
    }
    for (auto r : *rows) {
        Row row{0,          r[0].text(),    r[1].text(),    r[2].text(),
                r[3].date(), r[4].money(),  r[5].text(),    r[6].integer(),
                r[7].integer(), r[8].integer()};
        // With m_Check set only balances above zero remain. Numbers are given after this test and
        // so have no gaps: balances 150, 0 and 20 give rows 1 and 2.
        if (m_Check && row.balance <= Money()) {
            continue;
        }
        row.number = int(out.size()) + 1;
        out.push_back(row);
    }
    return out;
}

bool form_rod_plata_uchet_group::editList() {
    if (!m_GrupOld) {
        ui_.messageBox(QStringLiteral("Выберите группу"), ui::kOk | ui::kIconExclamation, kWarn);
        focus_ = Field::GrupOld;
        return false;
    }
    using Chooser = form_rod_plata_edit_grup;
    Chooser::Call call;
    call.iID = 1;
    const QString name = fullNameSql(QStringLiteral("d"));
    // The column order matters: add below reads child, start, coefficient and stay from positions
    // 1 to 4. Children already in the working list are not offered.
    call.source = Chooser::query(
        db_,
        QStringLiteral("SELECT %1 AS Name, u.ID_Deti, u.DateSt, u.ID_Lgota, u.ID FROM RP_Uchet u "
                       "JOIN RP_Deti d ON d.ID = u.ID_Deti WHERE u.ID_Grup = ? AND "
                       "coalesce(u.DateFn, '') = '' AND u.ID_Deti NOT IN (SELECT ID_Dety FROM %2) "
                       "ORDER BY Name, u.ID")
            .arg(name, kList),
        {*m_GrupOld});
    // One line per child, however many of its stays are listed. The child's key is in column 1, as
    // in the source query.
    call.chosen = Chooser::query(
        db_,
        QStringLiteral("SELECT DISTINCT %1 AS Name, d.ID FROM %2 t JOIN RP_Deti d ON "
                       "d.ID = t.ID_Dety ORDER BY Name, d.ID")
            .arg(name, kList),
        {});
    // The size test refuses a row without all five source columns, such as the two-column rows of
    // the chosen side.
    call.add = [this](const Chooser::Entry& e) {
        return e.row.size() >= 5 &&
               db_.exec(QStringLiteral("INSERT INTO %1 (ID_Dety, DateSt, ID_Lgota, ID_Uchet) "
                                       "VALUES (?, ?, ?, ?)")
                            .arg(kList),
                        {e.row[1], e.row[2], e.row[3], e.row[4]});
    };
    // Removal goes by child, matching the chosen side, so all of the child's stays leave the list
    // together.
    call.remove = [this](const Chooser::Entry& e) {
        return e.key() &&
               db_.exec(QStringLiteral("DELETE FROM %1 WHERE ID_Dety = ?").arg(kList), {*e.key()});
    };
    call.removeAll = [this] { return db_.exec(QStringLiteral("DELETE FROM %1").arg(kList)); };
    Chooser chooser;
    if (chooser.Init(call) && runChooser_) {
        runChooser_(chooser);
    }
    return true;
}

int form_rod_plata_uchet_group::newGroup() {
    if (!openForm_) {
        return -1;
    }
    const int key = openForm_(QStringLiteral("form_rod_plata_grup"), {});
    if (key > 0) {
        const auto old = m_GrupOld;
        // The groups are read again first so that the new one is among those offered; only then is
        // it selected.
        loadGroups();
        chooseOldGroup(old);
        m_GrupNew = key;
    }
    return key;
}

bool form_rod_plata_uchet_group::m_creatdata() {
    // Emptied before any check, so an attempt that stops early does not show the children of the
    // previous one.
    notMoved_.clear();
    if (!m_GrupOld) {
        ui_.messageBox(QStringLiteral("Выберите группу ребёнка"), ui::kOk | ui::kIconExclamation,
                       kWarn);
        focus_ = Field::GrupOld;
        return false;
    }
    if (!m_GrupNew) {
        ui_.messageBox(QStringLiteral("Выберите группу ребёнка"), ui::kOk | ui::kIconExclamation,
                       kWarn);
        focus_ = Field::GrupNew;
        return false;
    }
    const QDate F = firstDay();
    const QDate L = lastDay();
    const auto name = [this](std::int64_t g) {
        auto v = db_.scalar(u"SELECT trim(Name) FROM RP_Grup WHERE ID = ?", {g});
        return v ? v->text() : QString();
    };
    // Goes only into stays made here; a stay that is reused keeps its own text.
    const QString note =
        QStringLiteral("Перевод из ") + name(*m_GrupOld) + QStringLiteral(" в ") + name(*m_GrupNew);
    const auto shown = rows();
    // Every child moved, or none.
    db::Transaction tx(db_);
    if (!tx.isActive()) {
        return false;
    }
    // A child listed for two open old stays is moved with each, but its balance leaves the old
    // group once: every transfer row counts in the balances, so a second one carrying the same
    // amount would take the debt out of the old group twice and bring it into the new twice.
    std::set<std::int64_t> carried;
    for (const Row& r : shown) {
        // The old stay as it is now: gone, or closed at another workstation meanwhile, it is
        // not moved.
        auto second = db_.scalar(
            u"SELECT ID_Lgota2 FROM RP_Uchet WHERE ID = ? AND coalesce(DateFn, '') = ''", {r.stay});
        if (!second) {
            continue;
        }
        if (!db_.exec(u"UPDATE RP_Uchet SET DateFn = ? WHERE ID = ?", {db::Value(L), r.stay})) {
            return false;
        }
        std::int64_t fresh = -1;
        // A stay in the new group that is open or ends on F or later is reused and reopened, so
        // that no second one overlaps it. With F = 1 April, a stay ended 15 April is reopened,
        // while one ended 31 March leads to a new stay. A child's second old stay finds the one
        // made for its first.
        if (auto open = db_.scalar(u"SELECT ID FROM RP_Uchet WHERE ID_Deti = ? AND ID_Grup = ? "
                                   u"AND (coalesce(DateFn, '') = '' OR DateFn >= ?) ORDER BY ID "
                                   u"LIMIT 1",
                                   {r.child, *m_GrupNew, db::Value(F)})) {
            fresh = open->integer();
            if (!db_.exec(u"UPDATE RP_Uchet SET DateFn = ? WHERE ID = ?",
                          {db::Value(QDate()), fresh})) {
                return false;
            }
        } else {
            if (!db_.insert(u"RP_Uchet", {{QStringLiteral("DateSt"), db::Value(F)},
                                          {QStringLiteral("DateFn"), db::Value(QDate())},
                                          {QStringLiteral("ID_Deti"), r.child},
                                          {QStringLiteral("ID_Grup"), *m_GrupNew},
                                          {QStringLiteral("ID_Lgota"), r.lgota},
                                          {QStringLiteral("ID_Lgota2"), *second},
                                          {QStringLiteral("Opis"), note}})) {
                return false;
            }
            auto made = shell::ownInsertKey(db_, u"RP_Uchet", u"ID");
            if (!made) {
                return false;
            }
            fresh = *made;
        }
        // The child is marked only here, after the check that the stay is still open, so a skipped
        // stay does not use up the balance. With a balance of 500 and two stays moved, the first
        // transfer carries 500 and the second 0. Without m_Check2 each carries 0.
        const Money amount = m_Check2 && carried.insert(r.child).second ? r.balance : Money();
        // The In columns describe the side being left, with its last day L; the Out columns
        // describe the side being entered, with F.
        const std::vector<std::pair<QString, db::Value>> transfer{
            {QStringLiteral("ID_Deti"), r.child},         {QStringLiteral("Summa"), db::Value(amount)},
            {QStringLiteral("DateIn"), db::Value(L)},     {QStringLiteral("ID_GrupIn"), *m_GrupOld},
            {QStringLiteral("ID_UchetIn"), r.stay},       {QStringLiteral("DateOut"), db::Value(F)},
            {QStringLiteral("ID_GrupOut"), *m_GrupNew},   {QStringLiteral("ID_UchetOut"), fresh},
            {QStringLiteral("ID_Org"), kodOrg_}};
        // An old stay has one transfer row. If it was moved before and opened again, that row is
        // overwritten, since a second would count in the balances too.
        const bool known =
            db_.scalar(u"SELECT 1 FROM RP_Transfer WHERE ID_UchetIn = ?", {r.stay}).has_value();
        if (known ? !db_.update(u"RP_Transfer", transfer, u"ID_UchetIn = ?", {r.stay})
                  : !db_.insert(u"RP_Transfer", transfer)) {
            return false;
        }
    }
    if (!tx.commit()) {
        return false;
    }
    // The children shown that hold no stay in the new group open or ending after F.
    for (const Row& r : shown) {
        // Checked after the commit, against what is stored. A stay skipped above is reported only
        // if its child has no such stay in the new group, and the result is still true.
        if (!db_.scalar(u"SELECT 1 FROM RP_Uchet WHERE ID_Deti = ? AND ID_Grup = ? AND "
                        u"(coalesce(DateFn, '') = '' OR DateFn > ?)",
                        {r.child, *m_GrupNew, db::Value(F)})) {
            notMoved_.push_back({r.stay, r.child, r.lgota, r.balance});
        }
    }
    if (!notMoved_.empty()) {
        ui_.messageBox(
            QStringLiteral("Не удалось перенести следующих детей: (для просмотра нажмите ОК)"),
            ui::kOk | ui::kIconExclamation, kWarn);
    }
    return true;
}

}  // namespace vorn::parentalfees
