// The editor's commands over the list: delete, copy, reporting month, print, grouping, the
// conversion to 303 14 and the clearing of columns of the edit copy.

#include "ledger/balance_grouping.h"
#include "ledger/form_ostatb.h"
#include "platform/paths.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/session.h"

#include <QDir>

namespace vorn::ledger {

namespace {

// The first text goes to finish() from the two delete commands, the second from storeGrouped(),
// which grouping and the 303 14 conversion share.
const QString kDeleteFailed = QStringLiteral(
    "Во время удаления произошла ошибка,\nпопробуйте перезапустить программу и повторить "
    "операцию");
const QString kWriteFailed = QStringLiteral("Запись не произведена, повторите попытку еще раз.");
const QString kInformation = QStringLiteral(" Информация");

}  // namespace

// Deletes the rows marked in list_, by key, in one transaction. The marks are collected before the
// question so that it can name the number of rows, and with no mark the user gets a hint instead.
// The list is read again whether or not the delete went through, so the grid shows what is stored.
bool form_ostatb::cmdDelete() {
    if (!periodOpen(true) || list_.empty()) {
        return false;
    }
    std::vector<std::int64_t> keys;
    for (const BalanceRow& r : list_) {
        if (r.fl_sel) {
            keys.push_back(r.c_tab);
        }
    }
    if (keys.empty()) {
        notice(QStringLiteral("Нет помеченных на удаление записей !!!\n\nДля удаления ненужных "
                              "строк - выделите их \"Пробелом\"."),
               ui::kIconInformation, kInformation);
        return false;
    }
    if (!ask(QStringLiteral("Удалить выделенные строки ???\n\nБудет удалено  %1  строк !!!")
                 .arg(keys.size()),
             ui::kIconStop)) {
        return false;
    }
    db::Transaction t(s_.database());
    // A failed delete is rolled back here, and finish() is still called: the commit, the failure
    // text and the result all go through it. A transaction that did not start skips the delete and
    // takes the same way.
    if (t.isActive() && !deleteBalances(s_.database(), keys)) {
        t.rollback();
    }
    const bool done = finish(t, kDeleteFailed);
    // The index is kept from before the reload, as the deleted rows shift those below them. It is
    // then held to the last row: with 10 rows, the cursor on index 9 and 3 rows deleted, 7 remain
    // and the cursor goes to index 6.
    const int position = current;
    load_table();
    if (!list_.empty() && position >= 0) {
        current = std::min(position, int(list_.size()) - 1);
    }
    return done;
}

// "All" means every stored row that meets the applied filter for the working organisation and
// year, whatever is marked. Each of the three questions must be agreed to; the first refusal ends
// the command with nothing touched.
bool form_ostatb::cmdDeleteAll() {
    if (!periodOpen(true) || list_.empty()) {
        return false;
    }
    for (const char* question :
         {"Действительно удалить ВСЕ ОСТАТКИ ???",
          "ВСЕ ОСТАТКИ БУДУТ УДАЛЕНЫ  -  подтвердите удаление еще раз !!!",
          "ВСЕ ОСТАТКИ БУДУТ УДАЛЕНЫ  -  действительно они должны быть удалены ???"}) {
        if (!ask(QString::fromUtf8(question), ui::kIconStop)) {
            return false;
        }
    }
    db::Database& db = s_.database();
    const db::SqlCondition where = str_filter.condition(QString(), s_.pub.m_kodorg, s_.pub.m_year);
    db::Transaction t(db);
    // The dependent operab_dop rows go first because their subquery finds them through ostatb;
    // once the balances were gone it would match nothing and leave them behind. If either
    // statement fails, both are undone.
    if (t.isActive() &&
        !(db.exec(QStringLiteral("DELETE FROM operab_dop WHERE counter = 0 AND id IN "
                                 "(SELECT c_tab FROM ostatb WHERE %1)")
                      .arg(where.sql),
                  where.args) &&
          db.exec(QStringLiteral("DELETE FROM ostatb WHERE %1").arg(where.sql), where.args))) {
        t.rollback();
    }
    const bool done = finish(t, kDeleteFailed);
    load_table();
    return done;
}

// Stores a duplicate of the current row of the list and puts the cursor on it. Edit mode counts as
// having no row, so it ends in the same message as an empty selection or a row without a key.
bool form_ostatb::cmdCopy() {
    focus = Focus::Grid;
    const BalanceRow* row = editMode_ ? nullptr : currentRow();
    if (!row || row->c_tab == 0) {
        notice(QStringLiteral("Выберите строку для копирования !"), ui::kIconExclamation,
               QStringLiteral(" Ошибка"));
        return false;
    }
    if (!periodOpen(false)) {
        return false;
    }
    // Taken by value: row points into list_, which load_table() refills below. The duplicate
    // belongs to the working organisation and starts without a contract.
    BalanceRow copy = *row;
    copy.c_org = s_.pub.m_kodorg;
    copy.c_dogovor = 0;
    auto key = insertBalance(s_.database(), copy, false);
    if (!key) {
        return false;
    }
    load_table();
    // The new row is found by its key, since its place in the reloaded list is not known
    // beforehand.
    standOn(*key);
    focus = Focus::Grid;
    return true;
}

// Sets the parameter of the begin_month row to "1". The code is compared without trailing blanks,
// so a padded value in the column matches too.
void form_ostatb::cmdMarkBeginMonth() {
    s_.database().update(u"admin", {{QStringLiteral("parameter"), QStringLiteral("1")}},
                         u"rtrim(kod) = ?", {QStringLiteral("begin_month")});
}

// Prints list_, so unsaved edits of the copy are not included. The rows pass through a temporary
// cursor that the Excel export reads; once created, it is dropped on each way out.
bool form_ostatb::cmdPrint() {
    db::Database& db = s_.database();
    using namespace db::col;
    db::TableDef layout;
    layout.name = s_.oadm.GetNameCursor(QStringLiteral("tmp_ostatb_print_"));
    // The insert below names no columns, so the order here, the ten placeholders and the order of
    // the bound values must be changed together.
    layout.columns = {C("vidb", 1),   C("sch", 10),   C("iman", 254), C("podrazd", 10),
                      C("razdel", 4), C("cstat", 10), C("vrash", 3),  C("stat", 3),
                      B("sumd", 2),   B("sumk", 2)};
    if (!db.createCursor(layout.name, layout)) {
        return false;
    }
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(db::Database::quoteName(layout.name), db::placeholders(10));
    for (const BalanceRow& r : list_) {
        if (!db.exec(insert, {r.vidb, r.sch, r.iman, r.podrazd, r.razdel, r.cstat, r.vrash, r.stat,
                              r.sumd, r.sumk})) {
            db.dropCursor(layout.name);
            return false;
        }
    }
    shell::CExportTableToExcel excel(db, QStringLiteral("Остатки на счетах.xlt"),
                                     s_.odate.GetDate());
    // Zero amounts are printed as the numbers they are.
    excel.SetEnableNull(false);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные Формы")));
    excel.SetText(1, s_.oorg.GetCur_organfull().trimmed());
    // The balances are dated the first day of the working year, whatever the month box shows:
    // 01.01.2023 for 2023.
    excel.SetText(2, QDate(s_.pub.m_year, 1, 1).toString(QStringLiteral("dd.MM.yyyy")));
    excel.SelectCursor(layout.name);
    // The result is kept in a variable because the cursor can be dropped only after the export has
    // read it.
    const bool ok = bool(excel.ExportToExel(true));
    db.dropCursor(layout.name);
    return ok;
}

// Replaces the stored rows of the applied filter with the grouped `source`. The comparison with
// `loaded`, the extra step, the deletes and the inserts share one transaction, so a failure at any
// point leaves the old rows in place.
bool form_ostatb::storeGrouped(const std::vector<BalanceRow>& source,
                               const std::vector<BalanceRow>& loaded,
                               const std::function<bool()>& alsoInside) {
    const std::vector<BalanceRow> grouped = BalanceGrouping::group(source);
    db::Database& db = s_.database();
    const db::SqlCondition where = str_filter.condition(QString(), s_.pub.m_kodorg, s_.pub.m_year);
    db::Transaction t(db);
    if (t.isActive()) {
        // Three outcomes: true goes on; false rolls back, tells the user and returns; no value
        // means the comparison itself failed. The last also rolls back, which makes `ok` false
        // below, and ends in finish() with the general failure text.
        const auto same = storedAsLoaded(loaded);
        if (same && !*same) {
            t.rollback();
            notice(QStringLiteral("Остатки выборки изменены или удалены на другом рабочем месте "
                                  "после их загрузки.\n\nГруппировка не произведена: загрузите "
                                  "остатки заново и повторите её."),
                   ui::kIconExclamation, kInformation);
            return false;
        }
        if (!same) {
            t.rollback();
        }
    }
    // The caller's step runs in this transaction so that what it adds is undone if the grouping
    // fails.
    bool ok = t.isActive() && (!alsoInside || alsoInside());
    // The balances removed take the rows that belong to them along.
    ok = ok &&
         db.exec(QStringLiteral("DELETE FROM operab_dop WHERE counter = 0 AND id IN "
                                "(SELECT c_tab FROM ostatb WHERE %1)")
                     .arg(where.sql),
                 where.args) &&
         db.exec(QStringLiteral("DELETE FROM ostatb WHERE %1").arg(where.sql), where.args);
    // The inserts must follow the deletes: the new rows can meet the same filter and would be
    // removed with the old ones. The first failed insert ends the loop.
    for (std::size_t i = 0; ok && i < grouped.size(); ++i) {
        ok = bool(insertBalance(db, grouped[i], true));
    }
    // Rows left with nothing on either side are dropped: 0 and 0 goes, 0 and 5 stays.
    ok = ok &&
         db.exec(
             QStringLiteral("DELETE FROM ostatb WHERE %1 AND sumd = 0 AND sumk = 0").arg(where.sql),
             where.args);
    if (!ok) {
        t.rollback();
    }
    return finish(t, kWriteFailed);
}

// The ordinary form needs edit mode and two confirmations; the silent one skips both but still
// needs an open period.
bool form_ostatb::cmdGroupBy(bool silent) {
    if (list_.empty()) {
        return false;
    }
    if (!silent) {
        if (!editMode_) {
            notice(QStringLiteral("Группировка работает только при редактировании таблицы !"),
                   ui::kIconExclamation, kInformation);
            return false;
        }
        if (!ask(QStringLiteral("Сгруппировать все остатки ?"), ui::kIconQuestion) ||
            !ask(QStringLiteral("ОТМЕНА ГРУППИРОВКИ БУДЕТ НЕВОЗМОЖНА  -  подтвердите данную "
                                "операцию еще раз !!!"),
                 ui::kIconQuestion)) {
            return false;
        }
    }
    if (!periodOpen(false)) {
        return false;
    }
    // From edit mode the edited copy is grouped, yet the stored rows are compared with snapshot_:
    // the copy holds unsaved edits and would differ from the table by itself. The silent form
    // groups and compares the list as read.
    if (!storeGrouped(silent ? list_ : copy_, silent ? list_ : snapshot_)) {
        return false;
    }
    // The edits are already stored within the grouped rows. The copy is emptied before edit mode
    // is left so that no old row remains in it to be written back.
    copy_.clear();
    if (!silent && editMode_) {
        cmdEnableGrid();
    }
    load_table();
    return true;
}

// Moves debit balances of three 303 accounts to 303 14 and regroups the list. It works for 2023
// only. The changes are made in a copy, as list_ must stay as loaded for the comparison in
// storeGrouped().
bool form_ostatb::cmd40140ToDoc() {
    if (!ask(QStringLiteral("Заменить остатки по \"303\"-м счетам на счет \"303 14\" ?"),
             ui::kIconQuestion)) {
        return false;
    }
    if (s_.pub.m_year != 2023 || list_.empty() || !periodOpen(false)) {
        return false;
    }
    db::Database& db = s_.database();
    std::vector<BalanceRow> source = list_;
    std::function<bool()> addItem;
    auto kind = db.scalar(
        u"SELECT c_tab FROM spanalb WHERE c_org = ? AND rtrim(kod) = '15' "
        u"ORDER BY c_tab LIMIT 1",
        {s_.pub.m_kodorg});
    // Without analytics kind 15 in the organisation no account is changed, and the rows are only
    // grouped.
    if (kind && !kind->isNull()) {
        const std::int64_t c_an = kind->integer();
        QString code = QStringLiteral("0021");
        auto named = db.scalar(
            u"SELECT kodan FROM analb WHERE c_an = ? AND trim(im) = 'ЕНП' "
            u"ORDER BY c_tab LIMIT 1",
            {c_an});
        // An item already named ЕНП lends its code. Otherwise 0021 is used, and the item is added
        // only when that code is still free within the kind.
        if (named && !named->isNull()) {
            code = named->text();
        } else {
            auto existing = db.scalar(
                u"SELECT count(*) FROM analb WHERE c_an = ? AND rtrim(kodan) = '0021'", {c_an});
            if (existing && existing->integer() == 0) {
                addItem = [&db, c_an] {
                    return db.insert(u"analb", {{QStringLiteral("c_an"), c_an},
                                                {QStringLiteral("kodan"), QStringLiteral("0021")},
                                                {QStringLiteral("im"), QStringLiteral("ЕНП")}});
                };
            }
        }
        for (BalanceRow& r : source) {
            // Only a non-zero debit qualifies; a row with just a credit keeps its account. The
            // last three characters are carried over: "303 02 730" becomes "303 14 730", as the
            // part before them takes positions 0 to 6.
            if ((r.sch.startsWith(QLatin1String("303 02")) ||
                 r.sch.startsWith(QLatin1String("303 07")) ||
                 r.sch.startsWith(QLatin1String("303 10"))) &&
                !r.sumd.isZero()) {
                r.sch = QStringLiteral("303 14 ") + r.sch.mid(7, 3);
                r.an = QStringLiteral("15");
                r.kodan = code;
            }
        }
    }
    const bool ok = storeGrouped(source, list_, addItem);
    load_table();
    return ok;
}

bool form_ostatb::cmdClearStat() {
    if (list_.empty()) {
        return false;
    }
    if (!editMode_) {
        notice(QStringLiteral("Обнуление статей работает только при редактировании таблицы !"),
               ui::kIconExclamation, kInformation);
        return false;
    }
    if (!ask(QStringLiteral("Обнулить всю колонку статей ?"), ui::kIconStop)) {
        return false;
    }
    // Only the edit copy changes; the table follows when edit mode is left and the edits are
    // saved.
    for (BalanceRow& r : copy_) {
        r.stat.clear();
    }
    return true;
}

bool form_ostatb::cmdDelMeans() {
    if (copy_.empty()) {
        return false;
    }
    if (!editMode_) {
        notice(
            QStringLiteral("Удаление Типов Средств работает только при редактировании таблицы !"),
            ui::kIconExclamation, kInformation);
        return false;
    }
    if (!ask(QStringLiteral("Удалить ВСЕ !!! Типы средств в данной выборке остатков ?"),
             ui::kIconQuestion) ||
        !ask(QStringLiteral("ОТМЕНА данной операции БУДЕТ НЕВОЗМОЖНА  -  подтвердите данную "
                            "операцию еще раз !!!"),
             ui::kIconQuestion)) {
        return false;
    }
    // The key and the text shown for it are cleared together so that the grid does not show a type
    // the row no longer has.
    for (BalanceRow& r : copy_) {
        r.id_means = 0;
        r.meanstype.clear();
    }
    return true;
}

// The reload relies on openPerenos returning after the dialog has finished. Calling an empty
// std::function would throw, hence the test.
void form_ostatb::cmdEdit() {
    if (openPerenos) {
        openPerenos();
    }
    load_table();
}

}  // namespace vorn::ledger
