/*
 * Supplies the contract list with its columns, settings and SQL statement, and reads single facts
 * about a contract by its key. contractLookup() takes its columns from contractColumns(), and
 * their cells name the result columns and table aliases of contractList(), so all three must be
 * called with the same obligations value and changed together. ContractLookups works apart from
 * the list: its methods that take a key treat 0 as no contract and give nothing for it.
 */
#include "ui/controls/contract_lookup.h"

#include "shell/services/checked_names.h"

namespace vorn::controls {

ColumnCells contractColumns(bool obligations) {
    ColumnCells c = {
        {"c_tab", "", "0", "", "0", "", ""},
        {"im", "Контрагент", "150", "a.im, ob_date, ob_num", "1", "", "im, ob_date, ob_num"},
        {"ob_date", "Дата", "48", "ob_date, a.im, ob_num", "0", "", "ob_date, im, ob_num"},
        {"ob_num", "№ дог.", "58", "ob_num, ob_date, a.im", "1", "", "ob_num, ob_date, im"},
        {"ob_sum", "Сумма", "65", "ob_sum, a.im, ob_date", "1", "", "ob_sum, im, ob_date"},
        {"ob_soder", "Содержание", "150", "ob_soder, a.im, ob_date", "1", "",
         "ob_soder, im, ob_date"},
        {"ob_naprd", "Направление деятельности", "120", "e1.im, a.im, ob_date", "1", "",
         "ob_naprd, im, ob_date"},
        {"ob_gr", "Группа обязательств", "120", "e2.im, a.im, ob_date", "1", "",
         "ob_gr, im, ob_date"},
        {"ob_date_begin", "Дата начала", "60", "ob_date_begin, a.im, ob_date", "0", "",
         "ob_date_begin, im, ob_date"},
        {"ob_date_end", "Дата окончания", "60", "ob_date_end, a.im, ob_date", "0", "",
         "ob_date_end, im, ob_date"},
        {"ob_name", "Наименование", "150", "ob_name, a.im, ob_date", "1", "",
         "ob_name, im, ob_date"},
    };
    // The replacement goes by position: 2 is the date and 3 the number. A column inserted before
    // them has to shift these indexes too.
    if (obligations) {
        c[2] = {"sved_bo_date",
                "Дата",
                "48",
                "sved_bo_date, a.im, sved_bo_num",
                "0",
                "",
                "sved_bo_date, im, sved_bo_num"};
        c[3] = {"sved_bo_num",
                "№ Свед.",
                "58",
                "sved_bo_num, sved_bo_date, a.im",
                "1",
                "",
                "sved_bo_num, sved_bo_date, im"};
    }
    return c;
}

// For m_year 2024 the selective condition binds "2024-01-01": a contract that ended on 2023-12-31
// falls out, one ending on 2024-01-01 stays. The year is padded to four digits because texts
// compare correctly as dates only at equal width.
RecordBook contractLookup(const shell::PublicVars& vars, bool obligations) {
    RecordBook s;
    s.save_caption = obligations ? kObligationsCaption : kContractsCaption;
    s.save_fieldim = QStringLiteral("ob_soder");
    s.save_editformname = QStringLiteral("form_dogovor_edit");
    s.save_order = obligations ? QStringLiteral("sved_bo_num, sved_bo_date")
                               : QStringLiteral("ob_date, ob_num");
    // An empty end is a contract without a term; dates are kept as ISO text, so a later year
    // compares greater.
    s.save_fieldsel = {QStringLiteral("(ob_date_end IS NULL OR ob_date_end = '' OR "
                                      "ob_date_end >= ?)"),
                       {QStringLiteral("%1-01-01").arg(vars.m_year, 4, 10, QLatin1Char('0'))}};
    s.save_c_org = true;
    s.save_grfield = QStringLiteral("ob_gr");
    // Key 0 means that no contract is chosen, the same meaning it has in ContractLookups.
    s.save_value = 0;
    s.save_array(contractColumns(obligations));
    return s;
}

// The statement has no ORDER BY of its own; the starting order is kept in save_order of the book.
ContractList contractList(const shell::PublicVars& vars, bool obligations,
                          const BookCondition& where) {
    // One of two fixed texts, so it can go straight into the statement; it also decides which date
    // and number columns the result has.
    const QString dateNum = obligations ? QStringLiteral("d.sved_bo_date, d.sved_bo_num")
                                        : QStringLiteral("d.ob_date, d.ob_num");
    ContractList list;
    // The left joins keep contracts without a direction or group, whose names then come out as
    // NULL, while the inner join on analb drops those without a counterparty.
    list.sql = QStringLiteral(
                   "SELECT 0 AS fl_def, d.c_tab, a.im, %1, d.ob_sum, d.ob_soder, "
                   "e1.im AS ob_naprd, e2.im AS ob_gr, d.ob_date_begin, d.ob_date_end, "
                   "d.ob_name FROM table_dogovors d JOIN analb a ON a.c_tab = d.c_analb "
                   "LEFT JOIN table_enumerate e1 ON e1.c_tab = d.ob_c_naprd "
                   "LEFT JOIN table_enumerate e2 ON e2.c_tab = d.ob_c_gr WHERE d.c_org = ?")
                   .arg(dateNum);
    list.args = {vars.m_kodorg};
    if (obligations) {
        // A NULL flag fails this comparison as well, so such a contract is left out like one with
        // 0.
        list.sql += QStringLiteral(" AND d.sved_bo_flag <> 0");
    }
    // Added after arg() has run, so a percent sign in the host's condition is not taken for a
    // placeholder. The brackets hold an OR together, and the arguments follow the organisation's.
    if (!where.isEmpty()) {
        list.sql += QStringLiteral(" AND (") + where.sql + QStringLiteral(")");
        list.args.insert(list.args.end(), where.args.begin(), where.args.end());
    }
    return list;
}

std::optional<QString> ContractLookups::shown(std::int64_t key, bool obligations) {
    if (key == 0) {
        return std::nullopt;
    }
    // field() gives nothing both for a missing row and for a column that checkedColumn does not
    // confirm; either way the box is emptied, unlike key 0, which leaves it alone.
    auto v = field(key, obligations ? QStringLiteral("sved_bo_num") : QStringLiteral("ob_name"));
    return v ? v->text() : QString();
}

// A column name cannot be bound as an argument, so only the name that checkedColumn returns is put
// into the SQL.
std::optional<db::Value> ContractLookups::field(std::int64_t key, const QString& name) {
    auto column = shell::checkedColumn(db_, u"table_dogovors",
                                       name.isEmpty() ? QStringLiteral("ob_soder") : name);
    if (!column || key == 0) {
        return std::nullopt;
    }
    return db_.scalar(
        QStringLiteral("SELECT %1 FROM table_dogovors WHERE c_tab = ? LIMIT 1").arg(*column),
        {key});
}

// Nothing comes back also when the contract exists but its c_analb matches no row of analb.
std::optional<QString> ContractLookups::counterparty(std::int64_t key) {
    if (key == 0) {
        return std::nullopt;
    }
    auto name = db_.scalar(
        u"SELECT a.im FROM table_dogovors d JOIN analb a ON a.c_tab = d.c_analb "
        u"WHERE d.c_tab = ? LIMIT 1",
        {key});
    if (!name) {
        return std::nullopt;
    }
    return name->text();
}

// The key is still that of the contract, matched against c_dogovor and not against a key of the
// register row.
std::optional<db::Value> ContractLookups::fieldDop(std::int64_t key, const QString& name) {
    auto column = shell::checkedColumn(db_, u"table_dogovors_dop",
                                       name.isEmpty() ? QStringLiteral("numreestr") : name);
    if (!column || key == 0) {
        return std::nullopt;
    }
    return db_.scalar(
        QStringLiteral("SELECT %1 FROM table_dogovors_dop WHERE c_dogovor = ? LIMIT 1")
            .arg(*column),
        {key});
}

// Trailing blanks do not matter, leading ones do. If the contracts with keys 12 and 40 both carry
// the number, the order by c_tab makes the answer 12 at each call.
std::int64_t ContractLookups::keyOfObligation(const QString& number) {
    if (number.trimmed().isEmpty()) {
        return 0;
    }
    auto key = db_.scalar(
        u"SELECT c_tab FROM table_dogovors WHERE c_org = ? AND rtrim(sved_bo_num) = rtrim(?) "
        u"ORDER BY c_tab LIMIT 1",
        {vars_.m_kodorg, number});
    return key ? key->integer() : 0;
}

}  // namespace vorn::controls
