/*
 * Keeps the lists behind a document journal: documents of a period, the operations of one document
 * and the material lines of one operation, each held in its own cursor of the session's database.
 * Init reads the rights, the kinds, the computers and the settings, then makes the first load, and
 * later changes of a filter go through load_table. That method has documentsSql build one SELECT
 * from the shared state (period, kind, computer, budget kinds, settings), while the lower two
 * lists are refilled by load_table_op and load_table_mat. The column descriptions and the selected
 * fields must agree, so both follow the same settings. A load may stop after a first screen, and
 * load_rest then appends what remains.
 */
#include "documents/form_enterdoc_new.h"

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"

namespace vorn::documents {

namespace {

using grids::CellAlignment;
using grids::GridColumn;
using grids::GridDescription;

// A description row that the settings switch off: no caption, hidden, and a field that
// every load produces, so the grid never asks for a missing one.
GridColumn placeholder(const char* field) {
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.hidden = true;
    return c;
}

// Captions are read as UTF-8 because they hold Cyrillic, while field names and orders are plain
// ASCII. The order is a comma-separated list of fields that goes into ORDER BY, the column's own
// field first. valueField names the copy that the filter by value compares, and stays empty where
// no separate copy exists.
GridColumn column(const char* field, const char* caption, int width, const char* order,
                  bool searchable, const char* valueField = "") {
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.order = QString::fromLatin1(order);
    c.searchable = searchable;
    c.valueFilterField = QString::fromLatin1(valueField);
    return c;
}

// Double quotes end the grid's filter text, so the filter by value compares a copy without
// them.
QString withoutQuotes(const QString& expr) {
    return QStringLiteral("replace(%1, '\"', ' ')").arg(expr);
}

// The cursors of the operations and material grids keep their shape; the views reading them
// hold them open, so they are emptied and filled again rather than made anew.
bool refill(db::Database& db, const QString& cursor, const QString& select, const db::Args& args) {
    if (!db.cursorExists(cursor)) {
        return db.createCursor(cursor, select, args);
    }
    // Both texts are put in by one call of arg, so a percent sign inside the select is never taken
    // for a place mark. The insert runs only if the delete succeeded.
    const QString name = db::Database::quoteName(cursor);
    return db.exec(QStringLiteral("DELETE FROM %1").arg(name)) &&
           db.exec(QStringLiteral("INSERT INTO %1 %2").arg(name, select), args);
}

// A field of the row (0 first) of a cursor in its stored order; 0 when there is no such row.
std::int64_t keyAtRow(db::Database& db, const QString& cursor, const QString& field, int row) {
    if (row < 0) {
        return 0;
    }
    // The rows were inserted already sorted, so rowid order is the order on the screen. Row 2
    // skips two rows and reads the third.
    const auto v =
        db.scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1 OFFSET ?")
                      .arg(db::Database::quoteName(field), db::Database::quoteName(cursor)),
                  {row});
    return v ? v->integer() : 0;
}

// The row (0 first) of the first row of a cursor whose field holds the key; -1 when none does.
int rowOfKey(db::Database& db, const QString& cursor, const QString& field, std::int64_t key) {
    const QString c = db::Database::quoteName(cursor);
    // The position is the number of rows with a smaller rowid, so gaps do no harm: with rowids 4,
    // 5 and 7, the key at rowid 7 gives row 2.
    const auto n =
        db.scalar(QStringLiteral("SELECT (SELECT count(*) FROM %1 b WHERE b.rowid < a.rowid) "
                                 "FROM %1 a WHERE a.%2 = ? ORDER BY a.rowid LIMIT 1")
                      .arg(c, db::Database::quoteName(field)),
                  {key});
    return n ? int(n->integer()) : -1;
}

}  // namespace

// Only the names of the cursors are taken here; the tables appear with the loads. The operation
// and material columns do not depend on the settings, so they are built once, while the document
// columns are rebuilt at each load. The session is kept by reference and must outlive this object,
// whose destructor still uses its database.
form_enterdoc_new::form_enterdoc_new(shell::Session& session) : session_(session) {
    auto& names = session_.oadm;
    cNameCursor = names.GetNameCursor(QStringLiteral("tmpTable_doc_"));
    cNameCursorOp = names.GetNameCursor(QStringLiteral("tmpTable_op_"));
    cNameCursorMat = names.GetNameCursor(QStringLiteral("tmpTable_mat_"));
    cNameNames_ = names.GetNameCursor(QStringLiteral("tmpTable_doc_names_"));
    const QDate today = session_.odate.GetDate();
    periodFrom = QDate(today.year(), today.month(), 1);
    // Going one month on and one day back finds the last day whatever the month's length: 1 April
    // becomes 1 May, then 30 April.
    periodTo = periodFrom.addMonths(1).addDays(-1);
    array_cursor_op = set_grid_columns_op();
    array_cursor_mat = set_grid_columns_mat();
}

form_enterdoc_new::~form_enterdoc_new() {
    dropCursors();
}

// Each name is checked first because the object may go before some of its cursors were made, for
// example when Init stopped early or no operation list was ever loaded.
void form_enterdoc_new::dropCursors() {
    db::Database& db = session_.database();
    for (const QString& name : {cNameCursorMat, cNameCursorOp, cNameCursor, cNameNames_}) {
        if (db.cursorExists(name)) {
            db.dropCursor(name);
        }
    }
}

// The order matters: the rights come before the kinds, which they limit, and the settings before
// the computers, whose starting row depends on them. Returns false with nothing read when the year
// check fails, otherwise the result of the first load.
bool form_enterdoc_new::Init() {
    if (!session_.oadm.CheckOpenYear()) {
        return false;
    }
    db::Database& db = session_.database();
    const auto& pub = session_.pub;
    // Login 1 sees every kind of document. For any other login save_where2 holds the permitted
    // kind codes separated by commas, and both the list of kinds and the journal query are cut to
    // them.
    rightsLimited_ = pub.m_kodlogin != 1;
    save_where2 =
        rightsLimited_
            ? session_.oadm.SelParamLogin(QStringLiteral("Field1"), pub.m_kodlogin).trimmed()
            : QString();

    // fill_viddok_combo
    kinds = {{QStringLiteral(" *"), QString(), QStringLiteral(" все типы документов")}};
    QString kindSql = QStringLiteral("SELECT viddok, kod, imdok FROM viddokb");
    db::Args kindArgs;
    if (rightsLimited_) {
        // Commas are put round both the list and the code so that only a whole code matches: in
        // ',01,12,' the code 12 is found, but 2 is not.
        kindSql += QStringLiteral(" WHERE instr(',' || ? || ',', ',' || rtrim(kod) || ',') > 0");
        kindArgs.push_back(save_where2);
    }
    // If the query fails, the list keeps just its first row, which has an empty code and so sets
    // no condition on the kind.
    if (auto rows = db.query(kindSql + QStringLiteral(" ORDER BY kod"), kindArgs)) {
        for (const auto& r : *rows) {
            // The code and the name get a leading blank for display. scopeSql and lblTip trim it
            // off again, and a comparison with the stored code would fail without that.
            kinds.push_back({r[0].text(), QStringLiteral(" ") + r[1].text(),
                             QStringLiteral(" ") + r[2].text()});
        }
    }
    kindRow = 0;

    // fill_comp_combo
    settings = JournalSettings::read(session_.oadm);
    computers = {QStringLiteral("  * все *")};
    computerRow = 0;
    computerEnabled =
        session_.oadm.SelectParameter(QStringLiteral("history_log"), {}, {}, QStringLiteral("0"))
            .trimmed() == QLatin1String("1");
    // The recursion starts from the smallest name and each step takes the smallest one greater
    // than the last; when none is left, min gives null and it ends. DISTINCT then merges long
    // names that agree in their first 35 characters.
    if (computerEnabled) {
        // One computer after another through the index of names, a step per name, where the
        // history of every year and organisation was read whole.
        if (auto rows = db.query(
                u"WITH RECURSIVE n(x) AS (SELECT min(im_comp) FROM documents_dop UNION ALL "
                u"SELECT (SELECT min(y.im_comp) FROM documents_dop y WHERE y.im_comp > n.x) FROM "
                u"n WHERE n.x IS NOT NULL) SELECT DISTINCT rtrim(substr(x, 1, 35)) AS c FROM n "
                u"WHERE x IS NOT NULL ORDER BY c")) {
            for (const auto& r : *rows) {
                computers << r[0].text();
                // With sel_comp set, the list starts on this machine's own name, if the history
                // holds it. The name was just added, so its row is the size less one; otherwise
                // row 0, all computers, stays chosen.
                if (settings.sel_comp && r[0].text() == pub.m_computername.trimmed()) {
                    computerRow = int(computers.size()) - 1;
                }
            }
        }
    }
    // load_table rereads the settings but leaves this flag alone, so the material grid's
    // visibility changes only here and in setViewAnswered.
    fl_matgrid_visible = settings.mat_grd;
    array_cursor = set_grid_columns(settings);
    // Set before the load, so that budgetChanged reloads from now on even if this first load
    // fails.
    fl_init_form = true;
    return load_table();
}

// The description has 14 rows whatever the settings are, so a column keeps its position when
// others are switched off. The placeholders name rsch or numdok, which documentsSql selects
// unconditionally. An order goes on with the date, kind or number of the document to settle equal
// values.
GridDescription form_enterdoc_new::set_grid_columns(const JournalSettings& s) {
    GridDescription d;
    d.push_back(s.d_cre ? column("datecreate", "Д.Созд.", 50, "datecreate,koddok,numdok", false,
                                 "datcre_str")
                        : placeholder("rsch"));
    d.push_back(column("datdok", "Д.Пров.", 50, "datdok,koddok,numdok", false, "datdok_str"));
    d.push_back(column("numdok", "№ док", 60, "numdok,datdok,koddok", true));
    GridColumn kind = column("koddok", "Тип", 30, "koddok,datdok,numdok", true);
    kind.filterMask = QStringLiteral("99");
    kind.alignment = CellAlignment::Centre;
    d.push_back(kind);
    d.push_back(column("soder", "Содержание", 270, "soder,datdok,numdok", true, "soder_str"));
    d.push_back(s.rsch ? column("rsch", "р. счет", 130, "rsch,datdok,koddok,numdok", true)
                       : placeholder("rsch"));
    d.push_back(placeholder("rsch"));  // the means type is never shown
    if (s.sum) {
        GridColumn sum = column("sumdok", "Сумма", 90, "sumdok,datdok,koddok,numdok", false);
        sum.format = QStringLiteral("Z");
        sum.displayMask = QStringLiteral("9 999 999 999.99");
        sum.negativeInRed = true;
        sum.noValueFilter = true;
        d.push_back(sum);
    } else {
        d.push_back(placeholder("numdok"));
    }
    // The counterparties take two positions in each case: one shared column and a placeholder,
    // separate debit and credit columns, or two placeholders. Dropping a placeholder would shift
    // the contract column and those after it.
    if (s.kontr && s.k_1col) {
        d.push_back(
            column("kontr", "Контрагент", 150, "kontr,datdok,koddok,numdok", true, "kontr_str"));
        d.push_back(placeholder("numdok"));
    } else if (s.kontr) {
        d.push_back(column("kontrd", "Контрагент Д.", 150, "kontrd,datdok,koddok,numdok", true,
                           "kontrd_str"));
        d.push_back(column("kontrk", "Контрагент К.", 150, "kontrk,datdok,koddok,numdok", true,
                           "kontrk_str"));
    } else {
        d.push_back(placeholder("numdok"));
        d.push_back(placeholder("numdok"));
    }
    d.push_back(s.dogovor ? column("ob_name", "Договор", 150, "ob_name,datdok,koddok,numdok", true)
                          : placeholder("numdok"));
    d.push_back(s.comp ? column("im_comp", "Компьютер", 70, "im_comp,datdok,koddok,numdok", true)
                       : placeholder("numdok"));
    d.push_back(s.dins ? column("rec_insert", "Дата заведения", 100,
                                "rec_insert,datdok,koddok,numdok", true)
                       : placeholder("numdok"));
    d.push_back(s.dupd ? column("rec_update", "Дата изменения", 100,
                                "rec_update,datdok,koddok,numdok", true)
                       : placeholder("numdok"));
    return d;
}

// The field names here also make up the select list of load_table_op, so a new row needs a field
// that its subquery yields: a column of operab or the computed meanstype.
GridDescription form_enterdoc_new::set_grid_columns_op() {
    struct Row {
        const char* field;
        const char* caption;
        int width;
        bool centred;
    };
    static const Row rows[] = {
        {"vidb", "ВБ", 12, true},
        {"schd", "Дебет", 68, false},
        {"kspad", "Ан", 20, true},
        {"kodad", "Код", 40, false},
        {"schk", "Кредит", 68, false},
        {"kspak", "Ан", 20, true},
        {"kodak", "Код", 40, false},
        {"sumop", "Сумма", 76, false},
        {"statadm", "Адм", 28, false},
        {"meanstype", "Тип Ср.", 40, false},
        {"stat", "ЭКР", 28, false},
        {"podrazd", "Подразд-е", 64, false},
        {"razdel", "ФКР", 28, false},
        {"cstat", "КЦСР", 64, false},
        {"vrash", "КВР", 28, false},
        {"andopd", "АД", 16, true},
        {"kodandopd", "Код Ан. Доп. Д.", 144, false},
        {"andopk", "АК", 16, true},
        {"kodandopk", "Код Ан. Доп. К.", 144, false},
        {"statan", "Ст.Ан.1", 40, false},
        {"statan2", "Ст.Ан.2", 40, false},
        {"statan3", "Ст.Ан.3", 40, false},
        {"koran", "Кор.Ан.1", 50, false},
        {"koran2", "Кор.Ан.2", 50, false},
        {"koran3", "Кор.Ан.3", 50, false},
        {"statdop", "Ст.Доп.", 40, false},
    };
    GridDescription d;
    for (const Row& r : rows) {
        GridColumn c = column(r.field, r.caption, r.width, r.field, false);
        // A column sorts by its own field unless changed here. The two accounts take each other as
        // second key, so operations with equal debits are lined up by credit, and the reverse.
        if (c.field == QLatin1String("schd")) {
            c.order = QStringLiteral("schd,schk");
        } else if (c.field == QLatin1String("schk")) {
            c.order = QStringLiteral("schk,schd");
        } else if (c.field == QLatin1String("sumop")) {
            c.displayMask = QStringLiteral("9 999 999 999.99");
        }
        if (r.centred) {
            c.alignment = CellAlignment::Centre;
        }
        d.push_back(c);
    }
    return d;
}

// These fields are selected by name in load_table_mat, so each of its three forms of the query has
// to yield them all. The orders may use only those fields too, since the sorting is done outside
// that query.
GridDescription form_enterdoc_new::set_grid_columns_mat() {
    struct Row {
        const char* field;
        const char* caption;
        int width;
        const char* order;
        bool centred;
        const char* mask;
    };
    static const Row rows[] = {
        {"kodmat", "код Мат.", 75, "kodmat,imxrd,immold,imxrk,immolk", false, ""},
        {"immat", "Наименование", 90, "immat,imxrd,immold,imxrk,immolk", false, ""},
        {"kolm", "Кол-во", 65, "kolm,immat,imxrd,immold,imxrk,immolk", false, "999 999 999.999"},
        {"summ", "Сумма", 75, "summ,immat,imxrd,immold,imxrk,immolk", false, "9 999 999 999.99"},
        {"kodxrd", "код", 25, "kodxrd,immold,immat", true, ""},
        {"imxrd", "МХ Д.", 85, "imxrd,immold,immat", false, ""},
        {"kodmold", "код", 35, "kodmold,immat", true, ""},
        {"immold", "МОЛ Д.", 85, "immold,immat", false, ""},
        {"kodxrk", "код", 25, "kodxrk,immolk,immat", true, ""},
        {"imxrk", "МХ К.", 85, "imxrk,immolk,immat", false, ""},
        {"kodmolk", "код", 35, "kodmolk,immat", true, ""},
        {"immolk", "МОЛ К.", 85, "immolk,immat", false, ""},
    };
    GridDescription d;
    for (const Row& r : rows) {
        GridColumn c = column(r.field, r.caption, r.width, r.order, false);
        c.displayMask = QString::fromLatin1(r.mask);
        if (r.centred) {
            c.alignment = CellAlignment::Centre;
        }
        d.push_back(c);
    }
    return d;
}

// The organisation, period and kind conditions over the journal's rows as d.
QString form_enterdoc_new::scopeSql(db::Args& args, bool everyKind) const {
    // Arguments are pushed in the order in which their question marks stand in the text. BETWEEN
    // takes in both ends, so documents of the first and the last day belong to the period.
    QString where = QStringLiteral("d.c_org = ? AND d.datdok BETWEEN ? AND ?");
    args.push_back(session_.pub.m_kodorg);
    args.push_back(periodFrom);
    args.push_back(periodTo);
    // Row 0, a row out of range and everyKind all leave the kind empty. The limit by rights then
    // applies instead; a chosen kind needs no such check, as the list it comes from was already
    // cut to the permitted kinds.
    const QString kind = !everyKind && kindRow > 0 && kindRow < int(kinds.size())
                             ? kinds[kindRow].kod.trimmed()
                             : QString();
    if (!kind.isEmpty()) {
        where += QStringLiteral(" AND d.koddok = ?");
        args.push_back(kind);
    } else if (rightsLimited_) {
        where += QStringLiteral(" AND instr(',' || ? || ',', ',' || rtrim(d.koddok) || ',') > 0");
        args.push_back(save_where2);
    }
    return where;
}

// Builds the journal's SELECT and appends its arguments in the order of the question marks: scope,
// computer, budget kinds, extra condition, limit. The field list and the joins stand before all of
// these in the text, so a question mark added there would shift every value. The extra text must
// begin with its own AND, and a limit of 0 means no limit. With counterparties switched on,
// readNames must have run first, because the joins read its table.
QString form_enterdoc_new::documentsSql(db::Args& args, bool everyKind, const QString& extra,
                                        const db::Args& extraArgs, int limit) const {
    QString where = scopeSql(args, everyKind);
    if (computerEnabled && computerRow > 0 && computerRow < computers.size()) {
        // The name as the list shows it (cut at 35 characters), so a long name still finds
        // its documents.
        where += QStringLiteral(" AND rtrim(substr(d.im_comp, 1, 35)) = ?");
        args.push_back(computers[computerRow]);
    }
    // EXISTS keeps a document to one row however many of its operations have a chosen kind. An
    // empty choice sets no condition.
    if (!budgetKinds.isEmpty()) {
        const auto in = db::SqlCondition::in(QStringLiteral("b.vidb"),
                                             db::Args(budgetKinds.begin(), budgetKinds.end()));
        where += QStringLiteral(
                     " AND EXISTS (SELECT 1 FROM operab b WHERE b.counter = d.counter AND %1)")
                     .arg(in.sql);
        args.insert(args.end(), in.args.begin(), in.args.end());
    }
    where += extra;
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());

    // Each optional field below answers to a branch of set_grid_columns and has to be switched by
    // the same setting, or a visible column would have no field. The copies ending in _str are
    // there for the filter by value; in them a date is written with dots, 2023-05-07 as
    // 2023.05.07.
    const JournalSettings& s = settings;
    QStringList joins;
    // The grid shows this cursor itself, with its mark first.
    QStringList fields = {
        QStringLiteral("0 AS fl_def"),
        QStringLiteral("d.counter"),
        QStringLiteral("d.datdok"),
        QStringLiteral("replace(d.datdok, '-', '.') AS datdok_str"),
        QStringLiteral("d.datecreate"),
        QStringLiteral("replace(d.datecreate, '-', '.') AS datcre_str"),
        QStringLiteral("d.numdok"),
        QStringLiteral("d.koddok"),
        QStringLiteral("d.soder"),
        withoutQuotes(QStringLiteral("d.soder")) + QStringLiteral(" AS soder_str"),
        QStringLiteral("d.c_org"),
        QStringLiteral("d.rsch"),
    };
    if (s.comp) {
        fields << QStringLiteral("coalesce(d.im_comp, '') AS im_comp");
    }
    if (s.dins) {
        fields << QStringLiteral("coalesce(d.rec_insert, '') AS rec_insert");
    }
    if (s.dupd) {
        fields << QStringLiteral("coalesce(d.rec_update, '') AS rec_update");
    }
    if (s.sum) {
        // Without its column's type, as the sums have always come into the list. A document
        // without a counted operation has no sum.
        fields << (s.s_no500 ? QStringLiteral("+d.sumdok_no500 AS sumdok")
                             : QStringLiteral("+d.sumdok AS sumdok"));
    }
    if (s.kontr) {
        // The counterparties of the document's first operation: only the kinds of
        // counterparties name one (the names' table holds no other), and never a wage item.
        const QString names = db::Database::quoteName(cNameNames_);
        // Left joins keep documents that have no counterparty. They cannot double a document
        // either, because readNames stores one row for each pair of kind and code; the limit and
        // the row counts in load_table depend on that.
        joins << QStringLiteral(
                     "LEFT JOIN %1 nd ON nd.kod = rtrim(d.kspad) AND nd.kodan = "
                     "rtrim(d.kodad)")
                     .arg(names)
              << QStringLiteral(
                     "LEFT JOIN %1 nk ON nk.kod = rtrim(d.kspak) AND nk.kodan = "
                     "rtrim(d.kodak)")
                     .arg(names);
        // The result is never null: a missing name becomes an empty string, and a null code fails
        // the comparison and falls to the ELSE branch.
        const auto nameOf = [](const char* code, const char* item, bool filtered) {
            const QString name =
                QStringLiteral("CASE WHEN rtrim(d.%1) <> 'зп' THEN coalesce(%2.im, '') ELSE '' END")
                    .arg(QLatin1String(code), QLatin1String(item));
            return filtered ? withoutQuotes(name) : name;
        };
        const auto side = [&](bool debit, bool filtered) {
            return debit ? nameOf("kodad", "nd", filtered) : nameOf("kodak", "nk", filtered);
        };
        // One column shows the debit name, or the credit name when the debit one is blank. Both
        // versions test the unfiltered debit name, so the shown text and its copy without quotes
        // are taken from the same side.
        if (s.k_1col) {
            const QString kontr = QStringLiteral("CASE WHEN rtrim(%1) <> '' THEN %2 ELSE %3 END");
            fields << kontr.arg(side(true, false), side(true, false), side(false, false)) +
                          QStringLiteral(" AS kontr")
                   << kontr.arg(side(true, false), side(true, true), side(false, true)) +
                          QStringLiteral(" AS kontr_str");
        } else {
            fields << side(true, false) + QStringLiteral(" AS kontrd")
                   << side(true, true) + QStringLiteral(" AS kontrd_str")
                   << side(false, false) + QStringLiteral(" AS kontrk")
                   << side(false, true) + QStringLiteral(" AS kontrk_str");
        }
    }
    // The subquery takes at most one contract and the empty string stands for none, so a document
    // without a contract stays in the list.
    if (s.dogovor) {
        fields << QStringLiteral(
            "coalesce((SELECT g.ob_name FROM table_dogovors g WHERE g.c_tab = d.c_dogovor LIMIT "
            "1), '') AS ob_name");
    }
    // The journal's rows of the organisation's period, read in the list's order from the
    // index that holds them in it: no document, operation or history row is read.
    QString sql = QStringLiteral(
                      "SELECT %1 FROM documents_journal d %2 WHERE %3 ORDER BY d.datdok, "
                      "d.koddok, d.numdok, d.counter")
                      .arg(fields.join(QStringLiteral(", ")), joins.join(QLatin1Char(' ')), where);
    // The counter as last key settles documents equal in date, kind and number, so a limited
    // reading is a definite beginning of the list that later rows can continue. The limit's mark
    // is the last in the text, hence its value is pushed last.
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        args.push_back(limit);
    }
    return sql;
}

// Fills the table of names that documentsSql joins to. With counterparties switched off the query
// does not mention that table, so there is nothing to prepare and the answer is true.
bool form_enterdoc_new::readNames() const {
    if (!settings.kontr) {
        return true;
    }
    db::Database& db = session_.database();
    // The organisation's counterparties, each named once for the whole list. A kind and a
    // code compare as the books compare them, trailing blanks aside, so they are kept
    // trimmed and found by their bytes; of two items under one code the first in the books'
    // order names it. The table stays for the window's life, emptied at each load: a table
    // made anew would make the engine prepare every statement that names it again.
    const QString names = db::Database::quoteName(cNameNames_);
    // The steps are chained, so the first failure ends the work and gives false. row_number keeps
    // one item for each pair: if items 40 and 52 of one analytic carry the same code, number 40
    // gets n = 1 and names it. The index also holds the name, so a lookup can be answered from the
    // index alone.
    return db.exec(
               QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (kod TEXT, kodan TEXT, im TEXT)")
                   .arg(names)) &&
           db.exec(
               QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (kod, kodan, im)")
                   .arg(db::Database::quoteName(cNameNames_ + QStringLiteral("_key")), names)) &&
           db.exec(QStringLiteral("DELETE FROM %1").arg(names)) &&
           db.exec(QStringLiteral("INSERT INTO %1 (kod, kodan, im) SELECT kod, kodan, im FROM "
                                  "(SELECT rtrim(sp.kod) AS kod, rtrim(an.kodan) AS kodan, an.im, "
                                  "row_number() OVER (PARTITION BY rtrim(sp.kod), rtrim(an.kodan) "
                                  "ORDER BY sp.c_tab, an.c_tab) AS n FROM spanalb sp JOIN analb "
                                  "an ON an.c_an = sp.c_tab WHERE sp.c_org = ? AND sp.kod COLLATE "
                                  "CP1251 IN ('03', '04', '08')) named WHERE n = 1")
                       .arg(names),
                   {session_.pub.m_kodorg});
}

// Loads in one of three ways: the whole list when firstScreen is not positive, everything up to
// the day of the document the grid stands on plus one more screen, or just the first screen. In
// the last two, restPending_ tells whether load_rest may still have rows to add.
bool form_enterdoc_new::load_table() {
    db::Database& db = session_.database();
    // One reading for both the fields and the columns: a setting changed behind the
    // journal's back (a dialog left with Esc, another journal) cannot part them.
    settings = JournalSettings::read(session_.oadm);
    array_cursor = set_grid_columns(settings);
    ++loads_;
    // Cleared before anything can fail, so after a failed load load_rest does not add rows to a
    // list that was not read.
    restPending_ = false;
    if (!readNames()) {
        return false;
    }
    db::Args args;
    if (firstScreen <= 0) {
        const QString sql = documentsSql(args, false, QString(), {}, 0);
        return db.createCursor(cNameCursor, sql, args);
    }
    // The grid stands on this document again, so every document before it is read now: the
    // whole days up to its own, the first key of the order.
    const std::int64_t standing = standingOn ? standingOn() : 0;
    // The day of that document, none when there is none.
    db::Args through;
    // A counter of 0 means the grid stands on no document. If the document is no longer found, no
    // day is set and the load falls back to the plain first screen.
    if (standing != 0) {
        if (auto day = db.scalar(u"SELECT datdok FROM documents WHERE counter = ?", {standing});
            day && !day->isNull()) {
            through.push_back(*day);
        }
    }
    const bool byDay = !through.empty();
    // The day is a further condition on top of the usual ones, so the document itself appears only
    // if it still passes the filters. Whole days need no limit; the first screen does.
    const QString sql =
        byDay ? documentsSql(args, false, QStringLiteral(" AND d.datdok <= ?"), through, 0)
              : documentsSql(args, false, QString(), {}, firstScreen);
    if (!db.createCursor(cNameCursor, sql, args)) {
        return false;
    }
    // One screen more is read past the standing document's day. With a firstScreen of 100, adding
    // 100 rows means that more may follow, while adding 60 means the list has ended.
    if (byDay) {
        const auto appended = appendDocuments(firstScreen);
        if (!appended) {
            return false;
        }
        restPending_ = *appended == firstScreen;
    } else {
        const auto read = db.scalar(
            QStringLiteral("SELECT count(*) FROM %1").arg(db::Database::quoteName(cNameCursor)));
        // A list exactly one screen long, or a count that failed, is taken as unfinished. If
        // nothing was left after all, load_rest simply inserts no rows.
        restPending_ = !read || read->integer() >= firstScreen;
    }
    return true;
}

// Adds the documents that the cursor does not hold yet, at most limit of them, or all with 0.
// Returns how many were added, or nothing when a statement failed, so that 0 added rows can be
// told from an error.
std::optional<int> form_enterdoc_new::appendDocuments(int limit) {
    db::Database& db = session_.database();
    const QString cursor = db::Database::quoteName(cNameCursor);
    // What the cursor holds is a beginning of the order (whole days, or the first rows of
    // it), so the rest in the same order continues it.
    db::Args args;
    const QString rest = documentsSql(
        args, false, QStringLiteral(" AND d.counter NOT IN (SELECT counter FROM %1)").arg(cursor),
        {}, limit);
    // The names are read again because load_rest may come long after the load that filled them.
    if (!readNames() || !db.exec(QStringLiteral("INSERT INTO %1 %2").arg(cursor, rest), args)) {
        return std::nullopt;
    }
    // This counts the rows of the latest statement, so no other statement may come between the
    // insert and this line.
    return db.changes();
}

bool form_enterdoc_new::load_rest() {
    if (!restPending_) {
        return true;
    }
    // Cleared before the attempt: a second call does nothing, and a failed one is not repeated
    // until load_table sets the flag again.
    restPending_ = false;
    return appendDocuments(0).has_value();
}

// Finds the documents that match a grid filter without touching the journal's cursor. The journal
// query becomes a subquery, so the filter can use the same field names as the grid. The chosen
// kind is left out, but the organisation, period, rights, computer and budget kinds still hold. An
// empty vector means no match, and no value means that a query failed.
std::optional<std::vector<std::int64_t>> form_enterdoc_new::filteredCounters(
    const grids::GridCondition& filter) const {
    if (!readNames()) {
        return std::nullopt;
    }
    db::Args args;
    const QString rows = documentsSql(args, true, QString(), {}, 0);
    // Must come after documentsSql: the filter's text follows the subquery, so its arguments have
    // to follow the subquery's.
    const QString where = filter.sql(args);
    const auto found = session_.database().query(
        QStringLiteral("SELECT counter FROM (%1) WHERE %2").arg(rows, where), args);
    if (!found) {
        return std::nullopt;
    }
    std::vector<std::int64_t> counters;
    for (const db::Row r : *found) {
        counters.push_back(r["counter"].integer());
    }
    return counters;
}

// Refills the operations list for one document. The fields come from the column description, with
// the mark fl_def before them and id after them; operationAt and sortOperations find their rows by
// that id.
bool form_enterdoc_new::load_table_op(std::int64_t counter) {
    QStringList fields = {QStringLiteral("0 AS fl_def")};
    for (const GridColumn& c : array_cursor_op) {
        fields << c.field;
    }
    fields << QStringLiteral("id");
    // Read from the book by the document's index when the document becomes current: a copy
    // of every operation of the period, made at each load, cost more than the whole rest of
    // it. Within the chosen order they stay as written.
    const QString order = grids::orderSql(Save_order_op);
    // The inner query adds meanstype to the operation's own columns, so that it can be selected
    // and sorted like them. The id always closes the ORDER BY, alone when no order is chosen, and
    // keeps equal rows in a fixed sequence.
    return refill(session_.database(), cNameCursorOp,
                  QStringLiteral("SELECT %1 FROM (SELECT o.*, coalesce((SELECT e.kod FROM "
                                 "table_enumerate e WHERE e.gr = '010' AND e.c_tab = o.id_means "
                                 "LIMIT 1), '') AS meanstype FROM operab o WHERE o.counter = ?) "
                                 "ORDER BY %2id")
                      .arg(fields.join(QStringLiteral(", ")),
                           order.isEmpty() ? QString() : order + QStringLiteral(", ")),
                  {counter});
}

// Refills the material list for one operation. The accounts decide whether its lines are paired
// into movements or shown one by one, and all forms give the same field names, so the cursor keeps
// its shape.
bool form_enterdoc_new::load_table_mat(std::int64_t operationId) {
    db::Database& db = session_.database();
    bool move = false;
    // An operation is a movement when both accounts begin with 1 and neither begins with 109,
    // except for debit 105 38 with credit 105 39. So 105 36 against 105 36 is paired, and 109
    // against 105 is not. An operation that is not found counts as no movement.
    if (auto op = db.query(u"SELECT schd, schk FROM operab WHERE id = ?", {operationId});
        op && !op->empty()) {
        const QString d = (*op)[0][0].text();
        const QString k = (*op)[0][1].text();
        move = d.startsWith(QLatin1Char('1')) && k.startsWith(QLatin1Char('1')) &&
               !(d.startsWith(QLatin1String("105 38")) && k.startsWith(QLatin1String("105 39"))) &&
               !d.startsWith(QLatin1String("109")) && !k.startsWith(QLatin1String("109"));
    }
    db::Args args;
    QString rows;
    // This form has no question marks, so the arguments stay empty. It still names every field,
    // because the first call creates the cursor from it.
    if (!fl_matgrid_visible) {
        // Nothing shown: an empty set of the grid's shape.
        rows = QStringLiteral(
            "SELECT 0 AS c_tab, 0 AS counter, 0 AS id, '' AS kodmat, '' AS immat, 0 AS kolm, 0 "
            "AS summ, '' AS kodxrd, '' AS imxrd, '' AS kodmold, '' AS immold, '' AS kodxrk, '' "
            "AS imxrk, '' AS kodmolk, '' AS immolk WHERE 0");
    } else {
        // The operation's lines by its index, named when read, in the order written.
        const QString lines = QStringLiteral(
            "WITH xm AS (SELECT x.kod AS kodxr, x.im AS imxr, m.kodmol, m.im AS immol FROM "
            "mestxr x JOIN mol m ON m.c_xr = x.c_tab WHERE x.c_org = ?), "
            "l AS (SELECT l.c_tab, l.counter, l.id, l.oper, l.kolm, l.summ, l.kodmat, "
            "coalesce((SELECT s.immat FROM materspr s WHERE s.kod = l.kodmat LIMIT 1), '') AS "
            "immat, l.kodxr, coalesce((SELECT xm.imxr FROM xm WHERE xm.kodxr = l.kodxr AND "
            "xm.kodmol = l.kodmol LIMIT 1), '') AS imxr, l.kodmol, coalesce((SELECT xm.immol "
            "FROM xm WHERE xm.kodxr = l.kodxr AND xm.kodmol = l.kodmol LIMIT 1), '') AS immol "
            "FROM dvimat l WHERE l.id = ?%1) ");
        // The organisation belongs to the query of storage places, which stands first in the text,
        // and the operation to the lines. Both forms below add no marks of their own, so these two
        // values serve either.
        args = {session_.pub.m_kodorg, operationId};
        // Lines with oper '20' supply the debit side, the quantity and the sum; lines with '30'
        // supply the credit side. The join is an inner one, so a line without a partner is not
        // shown: three arrivals and two departures give two rows.
        if (move) {
            // The n-th arrival pairs with the n-th departure, in the order written.
            rows = lines.arg(QStringLiteral(" AND l.oper IN ('20', '30')")) +
                   QStringLiteral(
                       ", p AS (SELECT *, row_number() OVER (PARTITION BY oper ORDER BY c_tab) "
                       "AS n FROM l) "
                       "SELECT a.c_tab, a.counter, a.id, a.kodmat, a.immat, a.kolm, a.summ, "
                       "a.kodxr AS kodxrd, a.imxr AS imxrd, a.kodmol AS kodmold, a.immol AS "
                       "immold, b.kodxr AS kodxrk, b.imxr AS imxrk, b.kodmol AS kodmolk, b.immol "
                       "AS immolk FROM p a JOIN p b ON b.oper = '30' AND b.n = a.n WHERE a.oper "
                       "= '20'");
        } else {
            // Without pairing each line stays a row of its own, and oper decides which side is
            // filled. A line with '30' puts its place and person into the fields ending in k and
            // leaves those ending in d empty; a line with another code does the opposite.
            const QString side = QStringLiteral("CASE WHEN oper %1 '30' THEN %2 ELSE '' END AS %3");
            QStringList f = {QStringLiteral("c_tab"), QStringLiteral("counter"),
                             QStringLiteral("id"),    QStringLiteral("kodmat"),
                             QStringLiteral("immat"), QStringLiteral("kolm"),
                             QStringLiteral("summ")};
            for (const char* op : {"<>", "="}) {
                const QString suffix = QString::fromLatin1(op) == QLatin1String("=") ? "k" : "d";
                f << side.arg(op, "kodxr", "kodxr" + suffix)
                  << side.arg(op, "imxr", "imxr" + suffix)
                  << side.arg(op, "kodmol", "kodmol" + suffix)
                  << side.arg(op, "immol", "immol" + suffix);
            }
            rows = lines.arg(QString()) + QStringLiteral("SELECT %1 FROM l").arg(f.join(", "));
        }
    }
    QStringList fields = {QStringLiteral("0 AS fl_def")};
    for (const GridColumn& c : array_cursor_mat) {
        fields << c.field;
    }
    fields << QStringLiteral("c_tab") << QStringLiteral("counter") << QStringLiteral("id");
    const QString order = grids::orderSql(Save_order_mat);
    // c_tab closes the order so that equal rows keep the sequence in which they were written;
    // sortMaterial also uses it to find the current row again.
    return refill(db, cNameCursorMat,
                  QStringLiteral("SELECT %1 FROM (%2) ORDER BY %3c_tab")
                      .arg(fields.join(QStringLiteral(", ")), rows,
                           order.isEmpty() ? QString() : order + QStringLiteral(", ")),
                  args);
}

// Takes the row of the description counted from 1, so 2 picks "schd,schk". A row out of range, or
// one without an order, returns false and leaves the former order in force. The list itself
// changes only when load_table_op runs next.
bool form_enterdoc_new::set_order_op(int descriptionRow) {
    if (descriptionRow < 1 || descriptionRow > int(array_cursor_op.size()) ||
        array_cursor_op[descriptionRow - 1].order.isEmpty()) {
        return false;
    }
    Save_order_op = array_cursor_op[descriptionRow - 1].order;
    return true;
}

// Works as set_order_op does, for the material list: row 6 picks "imxrd,immold,immat".
bool form_enterdoc_new::set_order_mat(int descriptionRow) {
    if (descriptionRow < 1 || descriptionRow > int(array_cursor_mat.size()) ||
        array_cursor_mat[descriptionRow - 1].order.isEmpty()) {
        return false;
    }
    Save_order_mat = array_cursor_mat[descriptionRow - 1].order;
    return true;
}

// Sorts by a grid column counted from 0 and returns the new row of the operation that was current,
// so the caller can stay on it. The answer is -1 when there was no current row or it is gone, and
// no value when the column cannot be sorted by.
std::optional<int> form_enterdoc_new::sortOperations(int column, int currentRow,
                                                     std::int64_t counter) {
    if (!set_order_op(column + 1)) {
        return std::nullopt;
    }
    db::Database& db = session_.database();
    const QString key = QStringLiteral("id");
    // Read before the reload, because refilling the cursor changes which operation stands at this
    // row.
    const std::int64_t kept = keyAtRow(db, cNameCursorOp, key, currentRow);
    load_table_op(counter);
    return kept != 0 ? rowOfKey(db, cNameCursorOp, key, kept) : -1;
}

// The same steps as in sortOperations, with c_tab as the key. For a paired movement that is the
// c_tab of the arrival line.
std::optional<int> form_enterdoc_new::sortMaterial(int column, int currentRow,
                                                   std::int64_t operationId) {
    if (!set_order_mat(column + 1)) {
        return std::nullopt;
    }
    db::Database& db = session_.database();
    const QString key = QStringLiteral("c_tab");
    const std::int64_t kept = keyAtRow(db, cNameCursorMat, key, currentRow);
    load_table_mat(operationId);
    return kept != 0 ? rowOfKey(db, cNameCursorMat, key, kept) : -1;
}

// Turns a grid row into the id that load_table_mat takes. A negative row or one past the end gives
// 0.
std::int64_t form_enterdoc_new::operationAt(int row) const {
    return keyAtRow(session_.database(), cNameCursorOp, QStringLiteral("id"), row);
}

// Returns true when the date is refused, after telling the user. An invalid date has year 0 and is
// refused in the same way.
bool form_enterdoc_new::rejectOtherYear(const QDate& date) {
    if (date.year() == session_.pub.m_year) {
        return false;
    }
    session_.ui().messageBox(QStringLiteral("Менять год нельзя !!!"), ui::kOk | ui::kIconStop,
                             QStringLiteral(" Ошибка"));
    return true;
}

// False means either a refused date, with the old start kept, or a failed load, with the new start
// already in place. A start later than the end gives an empty list, since BETWEEN then matches
// nothing.
bool form_enterdoc_new::setPeriodFrom(const QDate& date) {
    if (rejectOtherYear(date)) {
        return false;
    }
    periodFrom = date;
    return load_table();
}

// Checks the year and reloads as setPeriodFrom does; each end of the period is set by itself, so
// moving both costs two loads.
bool form_enterdoc_new::setPeriodTo(const QDate& date) {
    if (rejectOtherYear(date)) {
        return false;
    }
    periodTo = date;
    return load_table();
}

// A row outside the list falls back to 0, which stands for all kinds.
void form_enterdoc_new::chooseKind(int row) {
    kindRow = row >= 0 && row < int(kinds.size()) ? row : 0;
    load_table();
}

QString form_enterdoc_new::lblTip() const {
    return kindRow < int(kinds.size()) ? kinds[kindRow].imdok.trimmed() : QString();
}

// A row outside the list falls back to 0, all computers. The choice affects the query only while
// computerEnabled is set, as documentsSql tests both.
void form_enterdoc_new::chooseComputer(int row) {
    computerRow = row >= 0 && row < computers.size() ? row : 0;
    load_table();
}

// The choice is stored even before Init has got as far as its load, which then takes it into
// account; reloading earlier would run without the rights and settings that Init reads.
void form_enterdoc_new::budgetChanged(const QStringList& kindsChosen) {
    budgetKinds = kindsChosen;
    if (fl_init_form) {
        load_table();
    }
}

// A refused dialog changes nothing. The flag for the material grid has to be taken over here,
// because load_table rereads the settings without it.
void form_enterdoc_new::setViewAnswered(bool ok) {
    if (!ok) {
        return;
    }
    settings = JournalSettings::read(session_.oadm);
    fl_matgrid_visible = settings.mat_grd;
    load_table();
}

// Moves a period of whole months to the current month within the session's year, then reloads.
// Each end is judged by itself: if today is in May, 1 to 31 March becomes 1 to 31 May, while 5 to
// 31 March becomes 5 March to 31 May, as a start chosen by hand is kept.
void form_enterdoc_new::orgrefresh() {
    const QDate today = session_.odate.GetDate();
    const int year = session_.pub.m_year;
    const QDate firstOfMonth(year, periodFrom.month(), 1);
    // The comparison includes the year, so a start that lies in another year than the session's is
    // left as it is.
    if (periodFrom == firstOfMonth && periodFrom.month() != today.month()) {
        periodFrom = QDate(year, today.month(), 1);
    }
    const QDate lastOfMonth = QDate(year, periodTo.month(), 1).addMonths(1).addDays(-1);
    // Only an end that is exactly the last day of its month moves; the new one is again worked out
    // from the first of the next month, so it fits the month's length.
    if (periodTo == lastOfMonth && periodTo.month() != today.month()) {
        periodTo = QDate(year, today.month(), 1).addMonths(1).addDays(-1);
    }
    load_table();
}

// Does nothing unless the cache of reference lists is switched on. The word "close" closes it, and
// any other text opens it.
void form_enterdoc_new::openclosecachespr(const QString& lFlag) {
    if (!session_.oadm.GetCacheSpr()) {
        return;
    }
    if (lFlag == QLatin1String("close")) {
        session_.oadm.CloseSprCache();
    } else {
        session_.oadm.OpenSprCache();
    }
}

// Gives one entry for each column of the description, empty for a hidden one, so a heading's
// position is also the column's position. It follows the columns of the latest load.
QStringList form_enterdoc_new::excelHeadings() const {
    QStringList h;
    // A column the grid keeps hidden has no heading: its field name is no word for the user.
    for (const GridColumn& c : array_cursor) {
        h << (c.hidden ? QString() : c.shownCaption());
    }
    return h;
}

}  // namespace vorn::documents
