/*
 * Runs a two-level dictionary: groups on the left, the entries of the chosen group on the right,
 * over spanalb and analb in mode 1 and over mestxr and mol in mode 2. Refilling or moving in the
 * left list refills the right one, which also sets the column layout used for editing and the
 * printout. Adding and changing are left to the callbacks editLeft and editRight, whose returned
 * key is used to reload the list. Deleting tests for references and removes the row in one
 * transaction, and printing copies the rows as the grid shows them.
 */
#include "reference/form_analitika_new.h"

#include "platform/paths.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/session.h"
#include "ui/grids/cls_grid_form.h"

#include <QDir>

namespace vorn::reference {

namespace {

const QString kError = QStringLiteral(" Ошибка");

// A usage test of the right list: the first that finds a row refuses the delete.
struct Usage {
    const char* sql;  // binds the entry's key, the group code, the entry code, the organisation
    const char* message;
};

// The tests run in this order and the first hit gives the message. Code and group are compared as
// a pair, so entry "0001" of group "03" is not held by an operation with "0001" of group "04".
// Where a value is not needed, a term such as `?1 = ?1` still names it, so that the four bindings
// of usage() fit each statement.
const std::vector<Usage>& itemUsages() {
    static const std::vector<Usage> tests = {
        {"SELECT 1 FROM operab o JOIN documents d ON d.counter = o.counter WHERE ?1 = ?1 AND "
         "d.c_org = ?4 AND ((rtrim(o.kodad) = ?3 AND rtrim(o.kspad) = ?2) OR "
         "(rtrim(o.kodak) = ?3 AND rtrim(o.kspak) = ?2)) LIMIT 1",
         "Данный код разнесен в операциях !!!"},
        {"SELECT 1 FROM ostatb WHERE ?1 = ?1 AND rtrim(kodan) = ?3 AND rtrim(an) = ?2 AND "
         "c_org = ?4 LIMIT 1",
         "Данный код разнесен в остатках по счетам !!!"},
        {"SELECT 1 FROM doveren3 WHERE id_sotr = ?1 AND ?2 = ?2 AND ?3 = ?3 AND ?4 = ?4 LIMIT 1",
         "Данный код разнесен в Доверенностях !!!"},
        {"SELECT 1 FROM table_dogovors WHERE c_analb = ?1 AND ?2 = ?2 AND ?3 = ?3 AND ?4 = ?4 "
         "LIMIT 1",
         "Данный код разнесен в Договорах !!!"},
    };
    return tests;
}

const std::vector<Usage>& personUsages() {
    static const std::vector<Usage> tests = {
        {"SELECT 1 FROM dvimat m JOIN documents d ON d.counter = m.counter WHERE ?1 = ?1 AND "
         "d.c_org = ?4 AND rtrim(m.kodmol) = ?3 AND rtrim(m.kodxr) = ?2 LIMIT 1",
         "Данный код разнесен в движении материалов !!!"},
        {"SELECT 1 FROM ostatmat WHERE ?1 = ?1 AND rtrim(kodmol) = ?3 AND rtrim(kodxr) = ?2 AND "
         "c_org = ?4 LIMIT 1",
         "Данный код разнесен в остатках материалов !!!"},
        {"SELECT 1 FROM table_mater_zabal WHERE ?1 = ?1 AND c_org = ?4 AND "
         "((rtrim(kodmol) = ?3 AND rtrim(kodxr) = ?2) OR (rtrim(kodmol2) = ?3 AND "
         "rtrim(kodxr2) = ?2)) LIMIT 1",
         "Данный код разнесен на забалансе !!!"},
        // A waybill writes its fuel off from the place and person it names when it is posted.
        {"SELECT 1 FROM roadsheets WHERE ?1 = ?1 AND c_org = ?4 AND rtrim(kodmol) = ?3 AND "
         "rtrim(kodxr) = ?2 LIMIT 1",
         "Данный код разнесен в Путевых листах !!!"},
    };
    return tests;
}

// Matches SQLite's rtrim, which the queries apply to the stored code: trailing spaces go, leading
// ones stay, so " 1  " becomes " 1".
QString trimmedEnd(QString s) {
    while (s.endsWith(QLatin1Char(' '))) {
        s.chop(1);
    }
    return s;
}

}  // namespace

form_analitika_new::form_analitika_new(shell::Session& session, int mode)
    : session_(session),
      mode_(mode == 2 ? 2 : 1),
      left_(session.database(), session.oadm.GetNameCursor(QStringLiteral("tmpTable_spr_")),
            QStringLiteral("c_tab")),
      right_(session.database(), session.oadm.GetNameCursor(QStringLiteral("tmpTable_an_")),
             QStringLiteral("c_tab")) {}

QString form_analitika_new::caption() const {
    return mode_ == 2 ? QStringLiteral(" Места хранения (Склады)")
                      : QStringLiteral(" Группы аналитики");
}

// The last part of each entry is the sort taken when that column is chosen: the column itself,
// then a second one for equal values. An empty list means that set_order_left_table ignores the
// column.
const std::vector<DictionaryColumn>& form_analitika_new::leftColumns() const {
    static const std::vector<DictionaryColumn> kinds = {
        {"fl_def", "", 0, {}},
        {"c_tab", "", 0, {}},
        {"kod", "Код", 36, {"kod", "im"}},
        {"im", "Наименование", 212, {"im", "kod"}},
    };
    static const std::vector<DictionaryColumn> places = {
        {"fl_def", "", 0, {}},
        {"c_tab", "", 0, {}},
        {"kod", "Код", 40, {"kod", "im"}},
        {"im", "Наименование", 293, {"im", "kod"}},
        {"podrazd", "Подр-ние", 65, {"podrazd", "im"}},
    };
    return mode_ == 2 ? places : kinds;
}

// Each known layout has exactly five entries, with a hidden kod standing in where a field does not
// apply. cmdPrint relies on that count and order to place the fields under the template's
// captions. Layout 1, for instance, hides the third and fourth. An unknown layout gives no
// columns.
std::vector<DictionaryColumn> form_analitika_new::gridColumns(int layout) {
    const DictionaryColumn hidden{"kod", "", 0, {}};
    const DictionaryColumn kod{"kod", "Код", 50, {"kod", "im"}};
    switch (layout) {
        case 1:
            return {kod,
                    {"im", "Наименование", 240, {"im", "kod"}},
                    hidden,
                    hidden,
                    {"im_brek", "Банк. реквизит", 180, {"im_brek", "im"}}};
        case 2:
            return {kod,
                    {"im", "Наименование", 200, {"im", "kod"}},
                    {"okato", "ОКТМО", 75, {"okato", "im", "kod"}},
                    {"ved", "ППП", 26, {"ved", "im", "kod"}},
                    {"im_brek", "Банк. реквизит", 118, {"im_brek", "im"}}};
        case 3:
            return {{"kod", "Код", 60, {"kod", "im"}},
                    {"im", "Наименование", 250, {"im", "kod"}},
                    hidden,
                    hidden,
                    {"dolgnost", "Должность", 110, {"dolgnost", "im"}}};
        case 4:
            return {kod,
                    {"im", "Наименование", 200, {"im", "kod"}},
                    hidden,
                    {"dolgnost", "Должность", 110, {"dolgnost", "im"}},
                    {"im_brek", "Банк. реквизит", 100, {"im_brek", "im"}}};
        default:
            return {};
    }
}

grids::GridDescription form_analitika_new::set_grid_columns(int layout) {
    grids::GridDescription out;
    for (const DictionaryColumn& c : gridColumns(layout)) {
        grids::GridColumn g;
        g.field = c.field;
        g.caption = c.caption;
        g.width = c.width;
        g.order = c.order.join(QLatin1Char(','));
        g.hidden = c.hidden();
        g.searchable = !c.hidden();
        out.push_back(std::move(g));
    }
    return out;
}

// order_ holds names joined by commas; each is quoted on its own because it goes into the SQL text
// and cannot be bound. "im,kod" thus sorts by im, then by kod.
bool form_analitika_new::load_left_table(std::optional<std::int64_t> key) {
    QStringList order;
    for (const QString& f : order_.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        order << db::Database::quoteName(f.trimmed());
    }
    const QString sql = mode_ == 2 ? QStringLiteral(
                                         "SELECT 0 AS fl_def, c_tab, kod, im, podrazd FROM mestxr "
                                         "WHERE c_org = ? ORDER BY %1")
                                   : QStringLiteral(
                                         "SELECT 0 AS fl_def, c_tab, kod, im FROM spanalb "
                                         "WHERE c_org = ? ORDER BY %1");
    const bool ok = left_.fill(sql.arg(order.join(u", ")), {session_.pub.m_kodorg}, key);
    // The right list is refilled before `ok` is looked at: with the operands swapped, a failed
    // left fill would skip it and leave the former group's entries in place.
    return load_right_table() && ok;
}

// The current key is taken before the reload, so that the same group can be chosen again at its
// new place. An unknown field changes nothing.
void form_analitika_new::set_order_left_table(const QString& field) {
    for (const DictionaryColumn& c : leftColumns()) {
        if (c.field.compare(field, Qt::CaseInsensitive) != 0 || c.order.isEmpty()) {
            continue;
        }
        const auto key = left_.currentKey();
        order_ = c.order.join(QLatin1Char(','));
        load_left_table(key);
        focus_ = Focus::Left;
        return;
    }
}

void form_analitika_new::setLeftCurrent(int row) {
    left_.setCurrent(row);
    load_right_table();
}

// Reads the entries of the group whose code stands in the current left row, then records the
// layout for it. The layout is set even if the fill fails.
bool form_analitika_new::load_right_table(std::optional<std::int64_t> key) {
    const QString group = trimmedEnd(left_.value(QStringLiteral("kod")).text());
    bool ok = false;
    int layout = 3;
    if (mode_ == 1) {
        // Group "03" shows the territory code and ППП, "04" the post, and others such as "07" only
        // code, name and bank requisite.
        layout = group == u"03" ? 2 : group == u"04" ? 4 : 1;
        // The left join keeps items whose c_brek finds no bankrekb row; they get 250 blanks in
        // im_brek, the same length at which substr cuts a longer name.
        ok = right_.fill(
            u"SELECT a.c_tab, a.kodan AS kod, a.im, a.okato, a.ved, a.dolgnost, "
            u"CASE WHEN b.c_tab IS NULL THEN printf('%250s', '') ELSE substr(b.org, 1, 250) END "
            u"AS im_brek FROM spanalb s JOIN analb a ON a.c_an = s.c_tab "
            u"LEFT JOIN bankrekb b ON b.c_tab = a.c_brek WHERE s.c_org = ? AND rtrim(s.kod) = ? "
            u"ORDER BY a.rowid",
            {session_.pub.m_kodorg, group}, key);
    } else {
        ok = right_.fill(
            u"SELECT m.c_tab, m.kodmol AS kod, m.im, m.dolgnost FROM mestxr x "
            u"JOIN mol m ON m.c_xr = x.c_tab WHERE x.c_org = ? AND rtrim(x.kod) = ? "
            u"ORDER BY m.rowid",
            {session_.pub.m_kodorg, group}, key);
    }
    layout_ = layout;
    return ok;
}

void form_analitika_new::stop(const QString& text) {
    session_.ui().messageBox(text, ui::kOk + ui::kIconStop, kError);
}

// kDefault2 puts the default on the second button, so Enter alone answers No.
bool form_analitika_new::askDelete() {
    return session_.ui().messageBox(QStringLiteral("Удалить текущую позицию ?"),
                                    ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                                    QStringLiteral(" Подтверждение")) == ui::kAnswerYes;
}

// The work is done by the editLeft callback, which gets no key for a new group and hands back the
// key saved. An empty callback counts as a cancel. Reloading at the saved key refreshes both
// lists, since load_left_table refills the right one.
bool form_analitika_new::add_edit_spr_line(bool add) {
    const auto key = left_.currentKey();
    if (!add && !key) {
        return false;
    }
    const auto saved = editLeft ? editLeft(add ? std::nullopt : key, leftTable()) : std::nullopt;
    if (saved) {
        load_left_table(saved);
        focus_ = Focus::Left;
    }
    return saved.has_value();
}

bool form_analitika_new::add_edit_grid_line(bool add) {
    if (layout_ == 0) {
        session_.ui().messageBox(QStringLiteral("Неопределена форма для редактирования."),
                                 ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
        return false;
    }
    const auto key = right_.currentKey();
    if (!add && !key) {
        return false;
    }
    if (add && !left_.currentKey()) {
        // An entry is kept under its group: one typed with no group chosen could only be lost.
        session_.ui().messageBox(
            mode_ == 2 ? QStringLiteral("Не выбрано место хранения (склад). Добавьте место "
                                        "хранения в левом списке, затем его МОЛ.")
                       : QStringLiteral("Не выбрана группа аналитики. Добавьте группу в левом "
                                        "списке, затем ее позиции."),
            ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    const QString group = trimmedEnd(left_.value(QStringLiteral("kod")).text());
    const auto saved = editRight ? editRight(add ? std::nullopt : key, group,
                                             left_.currentKey().value_or(0), layout_)
                                 : std::nullopt;
    if (saved) {
        load_right_table(saved);
        focus_ = Focus::Right;
    }
    return saved.has_value();
}

// Gives nothing when the entry is free, a message when a row refers to it, and an empty text when
// a query failed. The caller must treat the empty text as a refusal too, without showing a box for
// it. The call belongs inside the transaction that deletes.
std::optional<QString> form_analitika_new::usage(std::int64_t key, const QString& group,
                                                 const QString& entry) {
    for (const Usage& u : mode_ == 2 ? personUsages() : itemUsages()) {
        auto found = session_.database().query(QString::fromUtf8(u.sql),
                                               {key, group, entry, session_.pub.m_kodorg});
        if (!found) {
            return QString();  // a failed test refuses as well; the handler has told why
        }
        if (!found->empty()) {
            return QString::fromUtf8(u.message);
        }
    }
    return std::nullopt;
}

void form_analitika_new::setRightCurrentKey(std::optional<std::int64_t> key) {
    right_.setCurrent(key ? right_.rowOf(*key) : -1);
}

// `shownNext` is the key the caller wants to be current afterwards; without it the neighbour in
// the list itself is used.
bool form_analitika_new::delete_grid_line(std::optional<std::int64_t> shownNext) {
    focus_ = Focus::Right;
    const auto key = right_.currentKey();
    if (!key || !askDelete()) {
        return false;
    }
    const QString group = left_.value(QStringLiteral("kod")).text().trimmed();
    const QString entry = right_.value(QStringLiteral("kod")).text().trimmed();
    // Worked out before the delete, while the current row is still in the list and has a
    // neighbour.
    const auto next = shownNext ? shownNext : right_.neighbourKey();
    {
        // The tests and the delete in one transaction: no reference can be written between
        // them by another workstation.
        db::Transaction t(session_.database());
        if (!t.isActive()) {
            return false;
        }
        // The rollback comes before the message, so that the transaction is not held open while
        // the user reads it.
        if (auto refused = usage(*key, group, entry)) {
            t.rollback();
            if (!refused->isEmpty()) {
                stop(*refused);
            }
            return false;
        }
        // The steps below are chained by ||, so the first failure ends the method and the commit
        // is reached only when the deletes went through. Passport rows belong to analb items and
        // are left alone in mode 2.
        const QString table = mode_ == 2 ? QStringLiteral("mol") : QStringLiteral("analb");
        // An employee's passport data, kept for the powers of attorney, are the item's own.
        if ((mode_ == 1 && !session_.database().exec(
                               u"DELETE FROM doveren_passport3 WHERE id_sotr = ?", {*key})) ||
            !session_.database().exec(QStringLiteral("DELETE FROM %1 WHERE c_tab = ?").arg(table),
                                      {*key}) ||
            !t.commit()) {
            return false;
        }
    }
    load_right_table(next);
    return true;
}

// A group goes only when it is empty; its entries are never removed along with it. The count is
// taken inside the transaction, so that no entry is added between the test and the delete.
bool form_analitika_new::cmdDeleteSpr() {
    focus_ = Focus::Left;
    const auto key = left_.currentKey();
    if (!key || !askDelete()) {
        return false;
    }
    const auto next = left_.neighbourKey();
    {
        db::Transaction t(session_.database());
        if (!t.isActive()) {
            return false;
        }
        const bool places = mode_ == 2;
        auto used =
            session_.database().scalar(places ? u"SELECT count(*) FROM mol WHERE c_xr = ?"
                                              : u"SELECT count(*) FROM analb WHERE c_an = ?",
                                       {*key});
        // count(*) gives a row even when nothing matches, so no value here means a failed query,
        // not an unused group.
        if (!used) {
            return false;
        }
        if (used->integer() > 0) {
            t.rollback();
            stop(places ? QStringLiteral("По данному складу есть заполненные МОЛ !!!\n\n"
                                         "для удаления склада, сначала удалите все позиции МОЛ.")
                        : QStringLiteral("По данной группе есть аналитика !!!\n\n"
                                         "для удаления группы, сначала удалите все позиции "
                                         "аналитики."));
            return false;
        }
        if (!session_.database().exec(
                QStringLiteral("DELETE FROM %1 WHERE c_tab = ?").arg(leftTable()), {*key}) ||
            !t.commit()) {
            return false;
        }
    }
    // Refills the right list as well, which would otherwise still belong to the deleted group.
    load_left_table(next);
    return true;
}

// Fills the sheet's texts, builds a temporary table in the template's column order from the grid's
// rows and exports it. False means that the table could not be made or the export failed.
bool form_analitika_new::cmdPrint(const grids::GridFormState& grid) {
    auto& db = session_.database();
    shell::CExportTableToExcel excel(db, QStringLiteral("spr_template_00.xlt"),
                                     session_.odate.GetDate());
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные формы")));
    excel.SetText(1, caption().trimmed());
    // Five columns fill texts 4 to 8. A hidden one has no caption, so its field name is put in:
    // layout 1 gives Код, Наименование, kod, kod, Банк. реквизит.
    int n = 4;
    for (const DictionaryColumn& c : gridColumns(layout_)) {
        excel.SetText(n++, c.caption.isEmpty() ? c.field : c.caption);
    }
    // The template puts the column captions over the table's third to seventh columns: the
    // five described fields come there in their order (a hidden row's kod again), the rest of
    // the grid's columns after them.
    QStringList fields = {QStringLiteral("fl_def"), QStringLiteral("c_tab")};
    QStringList rest = mode_ == 2 ? QStringList{"kod", "im", "dolgnost"}
                                  : QStringList{"kod", "im", "okato", "ved", "dolgnost", "im_brek"};
    int k = 0;
    for (const DictionaryColumn& c : gridColumns(layout_)) {
        // The number in the alias keeps the names apart when hidden places repeat kod. Layout 1
        // gives p1_kod, p2_im, p3_kod, p4_kod and p5_im_brek after fl_def and c_tab, so they land
        // in columns 3 to 7; okato, ved and dolgnost then follow from `rest`.
        fields << QStringLiteral("%1 AS p%2_%3")
                      .arg(db::Database::quoteName(c.field))
                      .arg(++k)
                      .arg(c.field);
        rest.removeAll(c.field);
    }
    for (const QString& f : rest) {
        fields << db::Database::quoteName(f);
    }
    // The rows as the grid shows them: the filter in force (a sort shows every row again while
    // filter_outer keeps the earlier filter), its order, else the order they came in.
    db::Args args;
    QString sql =
        QStringLiteral("SELECT %1 FROM temp.%2")
            .arg(fields.join(QStringLiteral(", ")), db::Database::quoteName(grid.cNameCursor()));
    // The condition's values are collected in args while its text is built, so the same args have
    // to go to createCursor.
    if (const grids::GridCondition& shown = grid.model().filter(); !shown.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + shown.sql(args);
    }
    const QString order = grid.shownOrderSql();
    sql += QStringLiteral(" ORDER BY ") + (order.isEmpty() ? QStringLiteral("rowid") : order);
    const QString table = QStringLiteral("tmpTable");
    if (!db.createCursor(table, sql, args)) {
        return false;
    }
    excel.SelectCursor(table);
    // The result is kept first, so that the table is dropped after a failed export too.
    const bool done = bool(excel.ExportToExel());
    db.dropCursor(table);
    return done;
}

}  // namespace vorn::reference
