/*
 * Lists, adds, edits and deletes the ostatb_dop rows of the session's organisation and year,
 * limited to the budget kinds chosen in vidb. Init loads the rows; cmdNew or cmdEdit then opens an
 * entry, and cmdSave or cmdCancel closes it. While an entry is open, entryMode_ blocks a second
 * one and any deletion, and the shared head bar is held. current_c_tab decides what a save does: 0
 * inserts, any other value updates that row. The results for the window are left in rows_,
 * current, entry and focus.
 */
#include "budget/plan/form_ostat_transfert.h"

#include "budget/plan/plan_rows.h"
#include "platform/ui/ui.h"
#include "shell/services/record_stamp.h"
#include "shell/services/session.h"

namespace vorn::budget {

namespace {
const QString kInformation = QStringLiteral(" Информация");
const QString kError = QStringLiteral(" Ошибка");
}  // namespace

form_ostat_transfert::form_ostat_transfert(shell::Session& session)
    : vidb(session.database(), session.pub, session.oadm), s_(session) {}

form_ostat_transfert::~form_ostat_transfert() {
    Destroy();
}

// vidb has to be initialised before load_table, which builds its condition from the chosen kinds.
// Setting open_ is what lets Destroy do its work later.
void form_ostat_transfert::Init() {
    open_ = true;
    vidb.Init();
    current_c_tab = 0;
    entry = Entry{};
    load_table();
    enabled_sets(false);
}

// Can be called more than once: open_ makes later calls, including the destructor's, do nothing.
// It gives the head bar back if an entry was still open.
void form_ostat_transfert::Destroy() {
    if (open_) {
        holdHeadBar(false);
        rows_.clear();
        open_ = false;
    }
}

controls::CodeBook form_ostat_transfert::accountBook() {
    controls::CodeBook b;
    b.save_field1 = QStringLiteral("sch");
    b.save_field2 = QStringLiteral("imsch");
    b.save_table = QStringLiteral("schetab");
    b.save_order = QStringLiteral("sch");
    b.save_caption = QStringLiteral(" План счетов");
    // Both values are bound to the marks in order. An account passes when characters 1 to 3 are
    // 202 and characters 8 to 10 are 000, so 2021100000 is offered and 2021100001 is not.
    b.save_where = {QStringLiteral("substr(sch, 1, 3) = ? AND substr(sch, 8, 3) = ?"),
                    {QStringLiteral("202"), QStringLiteral("000")}};
    b.save_padr = true;
    return b;
}

controls::CodeBook form_ostat_transfert::dkdBook() const {
    controls::CodeBook b;
    b.save_field1 = QStringLiteral("dkd");
    b.save_field2 = QStringLiteral("im");
    b.save_field3 = QStringLiteral("fl_itog");
    b.save_table = QStringLiteral("tsp17");
    b.save_order = QStringLiteral("dkd");
    b.save_caption = QStringLiteral(" Классификатор дополнительных кодов");
    b.save_nomodify = false;
    // The code layout depends on the session year: 2015 still takes the first, digit-grouped mask,
    // 2016 takes the second.
    b.save_maskkod = s_.pub.m_year <= 2015
                         ? QStringLiteral("999 9999 9999999 999 999 ##########")
                         : QStringLiteral("999 9999 XXXXXXXXXX 999  XXXXXXXXXXXX XXXXXX");
    b.save_lenghtkod = QStringLiteral("50");
    b.save_col_width1 = 205;
    b.save_col_width2 = 294;
    b.save_year = true;
    return b;
}

void form_ostat_transfert::load_table() {
    const KindsCondition kinds = kindsCondition(QStringLiteral("o.vidb"), vidb.getvidbcodes());
    // The arguments follow the order of the question marks: organisation, year, then those of the
    // kinds condition, which is put in place of %1. A new condition must keep both orders in step.
    db::Args args{s_.pub.m_kodorg, s_.pub.m_year};
    args.insert(args.end(), kinds.args.begin(), kinds.args.end());
    auto rows = s_.database().query(
        QStringLiteral("SELECT o.c_tab, o.vidb, o.sch, o.sumo, o.dkd, o.statdop, o.rasdd, "
                       "coalesce((SELECT t.im FROM tsp17 t WHERE t.dkd = o.dkd AND t.fl_year = "
                       "o.fl_year LIMIT 1), '') FROM ostatb_dop o WHERE o.c_org = ? AND "
                       "o.fl_year = ? AND %1 ORDER BY o.sch, o.dkd, o.rasdd, o.c_tab")
            .arg(kinds.sql),
        args);
    // The key of the selected row is taken before the list is cleared, so the selection can follow
    // the row to its new position. 0 means nothing was selected.
    const std::int64_t keep =
        current >= 0 && current < int(rows_.size()) ? rows_[std::size_t(current)].c_tab : 0;
    rows_.clear();
    if (rows) {
        for (const auto& r : *rows) {
            rows_.push_back({r[0].integer(), r[1].text(), r[2].text(), r[3].fixed<2>(), r[4].text(),
                             r[5].text(), r[6].text(), r[7].text()});
        }
    }
    // Falls back to the first row when the kept one is gone, and to -1 when the list is empty,
    // which is also the result of a failed query.
    current = rows_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].c_tab == keep) {
            current = int(i);
        }
    }
    focus = Focus::Grid;
}

// Switches between browsing and entry. Turning it off resets current_c_tab, so cmdNew can rely on
// finding 0 there. The other entry fields are left as they are.
void form_ostat_transfert::enabled_sets(bool on) {
    entryMode_ = on;
    // The income code is emptied both ways: a new row starts without one.
    entry.adm.clear();
    entry.code.clear();
    if (!on) {
        current_c_tab = 0;
    }
    holdHeadBar(on);
}

void form_ostat_transfert::holdHeadBar(bool hold) {
    // Only what the window took is given back: the bar is shared with the windows that keep
    // it fixed over this one.
    if (hold != holdsHeadBar_) {
        holdsHeadBar_ = hold;
        // The argument is the reverse of hold: taking the bar passes false, giving it back passes
        // true.
        s_.oadm.LockHeadBar(!hold);
    }
}

void form_ostat_transfert::cmdNew() {
    if (entryMode_) {
        return;
    }
    enabled_sets(true);
    focus = Focus::Account;
}

bool form_ostat_transfert::cmdEdit() {
    if (entryMode_ || current < 0 || current >= int(rows_.size())) {
        return false;
    }
    // Must come before the fields are filled, because it empties adm and code.
    enabled_sets(true);
    const TransferBalance& r = rows_[std::size_t(current)];
    current_c_tab = r.c_tab;
    entry.sch = r.sch;
    // Splits what cmdSave joined: "182 101" gives adm "182" and code "101", skipping the separator
    // at position 3. This relies on adm being three characters long.
    entry.adm = r.rasdd.left(3);
    entry.code = r.rasdd.mid(4);
    entry.dkd = r.dkd;
    entry.statdop = r.statdop;
    entry.sumo = r.sumo;
    focus = Focus::Account;
    return true;
}

bool form_ostat_transfert::cmdDelete() {
    if (entryMode_ || current < 0 || current >= int(rows_.size())) {
        return false;
    }
    if (s_.ui().messageBox(QStringLiteral("Удалить текущую строчку ???"),
                           ui::kYesNo | ui::kIconStop | ui::kDefault2,
                           QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    // load_table moves current, so the position is remembered first. After deleting index 1 of
    // three rows, index 1 is the former third row; after deleting index 2, nothing is selected and
    // current is -1.
    const int at = current;
    // The row of this organisation and year only, whatever a stale list holds.
    if (!s_.database().exec(u"DELETE FROM ostatb_dop WHERE c_tab = ? AND c_org = ? AND fl_year = ?",
                            {rows_[std::size_t(at)].c_tab, s_.pub.m_kodorg, s_.pub.m_year})) {
        return false;
    }
    load_table();
    current = at < int(rows_.size()) ? at : -1;
    return true;
}

// Returns true only when the row was written. On a refused check or a failed write the entry stays
// open with its values, so the user can correct it and save again.
bool form_ostat_transfert::cmdSave() {
    if (!entryMode_) {
        return false;
    }
    if (!s_.oadm.CheckOrganisationChosen()) {
        return false;
    }
    const QString sch = controls::CodeCheck::padAccount(entry.sch);
    entry.sch = sch;
    // Two blank parts give an empty string rather than a lone space. The trimming serves only this
    // test; the stored value keeps its spacing.
    const QString rasdd = (entry.adm + QLatin1Char(' ') + entry.code).trimmed().isEmpty()
                              ? QString()
                              : entry.adm + QLatin1Char(' ') + entry.code;
    // The budget kind comes from vidb at the moment of saving, not from entry, for new and edited
    // rows alike.
    const QString kind = vidb.get_kod();
    struct Check {
        bool failed;
        const char* message;
        Focus at;
    };
    // The order sets the priority: only the first failed check is reported, and focus goes to its
    // field. With a zero sum and no account, the user hears about the sum. statdop is not checked,
    // so it may stay empty.
    const Check checks[] = {
        {entry.sumo.isZero(), "С нулями заносить не обязательно", Focus::Sum},
        {kind.isEmpty(), "Выберите вид бюджета, на который занести данные.", Focus::Vidb},
        {sch.trimmed().isEmpty(), "Выберите счет.", Focus::Account},
        {rasdd.trimmed().isEmpty(), "Выберите код дохода.", Focus::IncomeCode},
        {entry.dkd.trimmed().isEmpty(), "Выберите классификацию.", Focus::Dkd},
    };
    for (const Check& c : checks) {
        if (c.failed) {
            notice(QString::fromUtf8(c.message), ui::kIconInformation, kInformation);
            focus = c.at;
            return false;
        }
    }
    std::vector<std::pair<QString, db::Value>> values{
        {"id", 0},
        {"sch", sch},
        {"sumo", entry.sumo},
        {"vidb", kind},
        {"fl_year", s_.pub.m_year},
        {"c_org", s_.pub.m_kodorg},
        {"dkd", entry.dkd.trimmed()},
        {"rasdd", rasdd},
        {"statdop", entry.statdop.trimmed()},
    };
    db::Database& db = s_.database();
    std::int64_t key = current_c_tab;
    bool written = false;
    if (key == 0) {
        written = db.insert(u"ostatb_dop", values);
        if (written) {
            // The new row's key is needed below to select it after the reload.
            key = s_.oorg.iGetIdNew(QStringLiteral("ostatb_dop"), QStringLiteral("c_tab"));
        }
    } else {
        written = db.update(u"ostatb_dop", values, u"c_tab = ?", {key});
        if (written && db.changes() == 0) {
            // Deleted at another workstation since the entry began: the entry stays open.
            shell::RecordStamp::refuse(s_.ui(), shell::RecordStamp::Since::Deleted);
            return false;
        }
    }
    if (!written) {
        notice(QStringLiteral("Запись не произведена, повторите попытку еще раз."),
               ui::kIconExclamation, kError);
        return false;
    }
    // The account, dkd, statdop and sum outlive the save, so the next cmdNew starts with them;
    // only the income code is emptied.
    const Entry kept = entry;
    enabled_sets(false);
    entry = kept;
    entry.adm.clear();
    entry.code.clear();
    load_table();
    // Selects the saved row through the local key, since current_c_tab is already 0 here. If the
    // chosen kinds leave that row out, the selection made by load_table stands.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].c_tab == key) {
            current = int(i);
        }
    }
    return true;
}

void form_ostat_transfert::cmdCancel() {
    if (entryMode_) {
        enabled_sets(false);
        focus = Focus::Grid;
    }
}

// Only warns: the text is neither changed nor refused, and an empty one passes silently.
// leaveStDop works the same way against its own table.
void form_ostat_transfert::leaveDkd(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return;
    }
    if (!s_.database()
             .scalar(u"SELECT 1 FROM tsp17 WHERE rtrim(dkd) = ? LIMIT 1", {text.trimmed()})
             .has_value()) {
        notice(QStringLiteral("Код не соответствует классификатору !!!"), ui::kIconStop, kError);
    }
}

void form_ostat_transfert::leaveStDop(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return;
    }
    if (!s_.database()
             .scalar(u"SELECT 1 FROM table_stat_dop WHERE rtrim(kod) = ? LIMIT 1", {text.trimmed()})
             .has_value()) {
        notice(QStringLiteral("Статья введена неверно.\nнажмите F1 или F2 для выбора из "
                              "справочника"),
               ui::kIconExclamation, kError);
    }
}

void form_ostat_transfert::clearCodes() {
    entry.dkd.clear();
    entry.adm.clear();
    entry.code.clear();
}

void form_ostat_transfert::notice(const QString& text, int icon, const QString& caption) {
    s_.ui().messageBox(text, ui::kOk | icon, caption);
}

}  // namespace vorn::budget
