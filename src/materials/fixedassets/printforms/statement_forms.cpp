/*
 * Connects a form's code to its builder, reads the statement's rows for the builders and pours a
 * finished plan into the template engine. A builder found by formBuilder() gets its rows from
 * readStatementItems(), shapes texts and columns with the small helpers here, and returns a
 * FormPlan without writing anything. writePlan() then makes temporary cursors of the plan's
 * tables, sets the slots, calls the export the plan names and drops the cursors. The positions in
 * the SELECT list and the order of metalColumns() are shared between the query and the code that
 * unpacks each row, so they change together.
 */
#include "materials/fixedassets/printforms/statement_forms.h"

#include "materials/inventories/inventory_forms.h"
#include "output/writeoff.h"
#include "platform/db/database.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"

#include <map>

namespace vorn::materials::fixedassets {

namespace {

// The first row of an item's table (one row an item, as the cards are kept), as `alias`.
QString first(const char* table, const char* alias) {
    // The lowest rowid of each c_mat is taken so that an item with several rows in the table still
    // joins once; a plain join would repeat the statement's row and double its sums. The text
    // expects the directory to be joined already as m.
    return QStringLiteral("LEFT JOIN (SELECT c_mat, min(rowid) AS k FROM %1 GROUP BY c_mat) %2k ON "
                          "%2k.c_mat = m.c_tab LEFT JOIN %1 %2 ON %2.rowid = %2k.k")
        .arg(QLatin1String(table), QLatin1String(alias));
}

}  // namespace

// Several codes share a builder, which tells its variants apart by the code in its context. Codes
// printed by printRegisterForm(), such as 4 or 29, are not in the map and get nullptr, so the
// result is tested before it is called.
FormBuilder formBuilder(const QString& code) {
    static const std::map<QString, FormBuilder> builders{
        {QStringLiteral("22"), turnoverStatement},
        {QStringLiteral("25"), turnoverStatement},
        {QStringLiteral("27"), turnoverStatement},
        {QStringLiteral("17"), discrepancyStatement},
        {QStringLiteral("16"), groupedStatement},
        {QStringLiteral("1"), groupedStatement},
        {QStringLiteral("2"), inventoryList},
        {QStringLiteral("18"), inventoryList},
        {QStringLiteral("3"), inventoryList},
        {QStringLiteral("11"), inventoryList},
        {QStringLiteral("9"), preciousMetals},
        {QStringLiteral("14"), inventoryResults},
        {QStringLiteral("15"), assetBalances},
    };
    const auto it = builders.find(code.trimmed());
    return it == builders.end() ? nullptr : it->second;
}

// The names are columns of materspr_drag, and their order is also the index into
// StatementItem::content. Another metal means changing the array's size, content, the loop bound
// of nine and the column numbers after the metals in readStatementItems().
const std::array<const char*, 9>& metalColumns() {
    static const std::array<const char*, 9> m{"serebro", "zoloto", "palladiy", "platina", "iridiy",
                                              "tantal",  "indiy",  "med",      "latun"};
    return m;
}

// Gives one item for each statement row that passes the filter: the directory, cards, metals and
// units are left joined, at most one row apiece, so a missing record leaves its flag false and
// loses no row. A null or empty condition lets the whole statement through.
std::vector<StatementItem> readStatementItems(db::Database& db, const QString& statement,
                                              const grids::GridCondition* where, int parts) {
    std::vector<StatementItem> out;
    const QStringList present = db.columnsOf(statement);
    if (present.isEmpty()) {
        return out;
    }
    // The vidb column is optional in a statement; naming it in the query when it is absent would
    // fail the whole read, so an empty text takes its place.
    const bool vidb = present.contains(QStringLiteral("vidb"), Qt::CaseInsensitive);
    db::Args args;
    QString filter;
    if (where && !where->isEmpty()) {
        // The condition adds its values to args while its text is made, so the same args must go
        // with the query below.
        filter = QStringLiteral(" WHERE ") + where->sql(args);
    }
    const bool cards = parts & kCards;
    const bool drag = parts & kMetals;
    const bool units = parts & kUnits;
    QStringList metals;
    for (const char* m : metalColumns()) {
        metals << (drag ? QStringLiteral("r.") + QLatin1String(m) : QStringLiteral("NULL"));
    }
    // A part not read gives its columns as nulls, so that every row keeps its layout.
    auto part = [](bool read, const char* columns) {
        // The columns are counted by their commas: "r.c_mat" gives one NULL, "e.im, e.kod" gives
        // "NULL, NULL". An expression with a comma of its own would therefore be counted wrongly.
        return read ? QString::fromLatin1(columns)
                    : QStringList(QString::fromLatin1(columns).split(u',').size(),
                                  QStringLiteral("NULL"))
                          .join(QStringLiteral(", "));
    };
    // The filter sits in the inner query, where only the statement's columns are in reach, so a
    // name such as sch or immat is not ambiguous with the directory's. The inner rowid, kept as
    // rn, restores the statement's order after the joins. When several directory entries have the
    // same kod, the smallest c_tab wins. All markers are filled in one pass, so a percent sign
    // inside the filter is not taken for a marker.
    const QString sql =
        QStringLiteral(
            "SELECT g.gr3, g.kodxr, g.imxr, g.kodmol, g.immol, g.kodmat, %1, g.sch, g.numinv, "
            "g.immat, g.datvvod, g.kolm_on, g.kolm_d, g.kolm_k, g.kolm_ok, g.summ_on, g.summ_ok, "
            "g.am_nach, g.pr_izn, g.cena_on, g.cena_d, g.cena_k, g.cena_ok, "
            "m.c_tab, m.immat, m.sch, m.edizm, m.cena, %8, %9, %10, %2, %11 "
            "FROM (SELECT rowid AS rn, * FROM %3%4) g "
            "LEFT JOIN materspr m ON m.c_tab = (SELECT min(x.c_tab) FROM materspr x WHERE x.kod = "
            "g.kodmat) "
            "%5 %6 %7 "
            "ORDER BY g.rn")
            .arg(vidb ? QStringLiteral("g.vidb") : QStringLiteral("''"),
                 metals.join(QStringLiteral(", ")), db::Database::quoteName(statement), filter,
                 cards ? first("materspr_dop", "d") + u' ' + first("materspr_dop2", "d2")
                       : QString(),
                 drag ? first("materspr_drag", "r") : QString(),
                 units ? QStringLiteral(
                             "LEFT JOIN (SELECT trim(im) AS im, min(rowid) AS k FROM edizm WHERE "
                             "trim(im) <> '' GROUP BY 1) ek ON ek.im = trim(m.edizm) LEFT JOIN "
                             "edizm e ON e.rowid = ek.k")
                       : QString(),
                 part(cards, "d.c_mat, d.datvvod, d.datizg, d.zav_num, d.model"),
                 part(cards, "d2.c_mat, d2.okof, d2.num_card, d2.id_gr_amort, d2.metod_amort, "
                             "d2.mes_isp, d2.nizn"),
                 part(drag, "r.c_mat"), part(units, "e.im, e.kod"));
    // Streamed: the rows are many and each is read once.
    const bool read = db.forEachRow(sql, args, [&](const db::StreamedRow& r) {
        auto text = [&](int c) {
            const std::string_view b = r.bytes(c);
            return QString::fromUtf8(b.data(), qsizetype(b.size()));
        };
        // Each joined part begins with its key column, so a null there means that no record was
        // joined, or that the part was not asked for.
        auto null = [&](int c) { return r.type(c) == db::StreamedRow::Type::Null; };
        auto whole = [&](int c) { return null(c) ? 0 : int(r.integer(c)); };
        StatementItem s;
        s.gr3 = whole(0);
        s.kodxr = text(1).trimmed();
        s.imxr = text(2).trimmed();
        s.kodmol = text(3).trimmed();
        s.immol = text(4).trimmed();
        s.kodmat = text(5).trimmed();
        s.vidb = text(6).trimmed();
        s.sch = text(7);
        s.numinv = text(8).trimmed();
        s.immat = text(9);
        s.datvvod = r.value(10).date();
        s.kolm_on = r.fixed<3>(11);
        s.kolm_d = r.fixed<3>(12);
        s.kolm_k = r.fixed<3>(13);
        s.kolm_ok = r.fixed<3>(14);
        s.summ_on = r.money(15);
        s.summ_ok = r.money(16);
        s.am_nach = r.money(17);
        s.pr_izn = r.money(18);
        s.cena_on = r.fixed<5>(19);
        s.cena_d = r.fixed<5>(20);
        s.cena_k = r.fixed<5>(21);
        s.cena_ok = r.fixed<5>(22);
        s.inDirectory = !null(23);
        s.dirName = text(24);
        s.dirSch = text(25).trimmed();
        s.edizm = text(26).trimmed();
        s.dirPrice = r.fixed<6>(27);
        s.card = !null(28);
        if (s.card) {
            s.cardDatvvod = r.value(29).date();
            s.datizg = r.value(30).date();
            s.zavNum = text(31).trimmed();
            s.model = text(32).trimmed();
        }
        s.card2 = !null(33);
        if (s.card2) {
            s.okof = text(34).trimmed();
            s.numCard = whole(35);
            s.idGrAmort = whole(36);
            s.metodAmort = whole(37);
            s.mesIsp = whole(38);
            s.nizn = r.fixed<6>(39);
        }
        s.metals = !null(40);
        if (s.metals) {
            // The metals take columns 41 to 49, after their key at 40 and before the unit at 50.
            for (int i = 0; i < 9; ++i) {
                s.content[std::size_t(i)] = r.fixed<6>(41 + i);
            }
        }
        // The unit is matched by its trimmed name, and blank names are left out of the join, so an
        // item without a unit of measure stays unknown here.
        s.unitKnown = !null(50);
        if (s.unitKnown) {
            s.unitName = text(50).trimmed();
            s.okei = text(51);
        }
        out.push_back(std::move(s));
    });
    // Rows gathered before a failure are thrown away, so that no form is totalled from part of a
    // statement.
    if (!read) {
        out.clear();
    }
    return out;
}

QString dayText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Masks are decoded as UTF-8 because they may hold Cyrillic, as "MM1 YY г." does.
QString formDate(const FormContext& c, const char* mask, const QDate& d) {
    return c.engine.GetDateStr(QString::fromUtf8(mask), d);
}

void commissionTexts(const FormContext& c, std::map<int, QString>& texts, bool toEight) {
    // A slot already in the map under the same number is replaced; the others stay as they were.
    for (auto& [n, text] :
         inventories::commissionSlots(output::commissionOf(c.session), toEight)) {
        texts[n] = text;
    }
}

std::vector<db::Column> formColumns(const QStringList& names, const QString& kinds) {
    using namespace db::col;
    std::vector<db::Column> out;
    for (int i = 0; i < names.size(); ++i) {
        // Names and kinds are matched by position, so kinds needs at least one letter for each
        // name.
        switch (kinds[i].unicode()) {
            case 'I':
                out.push_back(I(names[i]).null());
                break;
            case 'Q':
                out.push_back(B(names[i], 3).null());
                break;
            case 'M':
                out.push_back(B(names[i], 2).null());
                break;
            case 'V':
                out.push_back(B(names[i], 5).null());
                break;
            case 'R':
                out.push_back(B(names[i], 6).null());
                break;
            case 'G':
                out.push_back(B(names[i], 9).null());
                break;
            case 'D':
                out.push_back(D(names[i]).null());
                break;
            default:
                out.push_back(C(names[i], 254).null());
        }
    }
    return out;
}

QString gramsInWords(const Fixed<9>& grams, bool dropZeroPart) {
    // The part is written with six decimals: rounded first, so that a part that rounds up to
    // a gram counts in the whole grams and not as "1.000000" beside them.
    const std::int64_t units = grams.to<6>().units();
    // For 12.5 grams there are 12500000 units: the whole is 12 and the part 0.500000. Division
    // cuts toward zero, so the remainder of a negative amount keeps its minus sign.
    const std::int64_t whole = units / Fixed<6>::kFactor;
    const Fixed<6> part = Fixed<6>::fromUnits(units % Fixed<6>::kFactor);
    QString text = shell::propis_1c(Quantity::fromWhole(whole));
    // The test follows the rounding: 3.0000001 grams count as exactly three and lose the part as
    // well.
    if (dropZeroPart && part.isZero()) {
        return text;
    }
    // Seven characters with six decimals: a leading nought gives way, as the field is narrow.
    QString digits = part.toString();
    // "0.500000" has eight characters and becomes ".500000"; "-0.500000" becomes "-.500000", still
    // eight, which the padding below leaves uncut.
    if (digits.size() > 7 && (digits.startsWith(u"0.") || digits.startsWith(u"-0."))) {
        digits.remove(digits.indexOf(u'0'), 1);
    }
    return text + QStringLiteral(" г. ") + digits.rightJustified(7, u' ');
}

QString periodText(const shell::CExportTableToExcel& engine, const QDate& from, const QDate& to,
                   int year) {
    // With the working year 2024, 01.02.2024 to 29.02.2024 is a whole month, while an end on
    // 28.02.2024 is not. A full month of another year is also written as two dates.
    const bool month = from.isValid() && to.isValid() && from.year() == year &&
                       to.year() == year && from.month() == to.month() && from.day() == 1 &&
                       to.day() == to.daysInMonth();
    if (month) {
        return QStringLiteral("за  ") + engine.GetDateStr(QStringLiteral("MM1 YY г."), to);
    }
    return QStringLiteral("с  ") + engine.GetDateStr(QStringLiteral("d0.mm.YY"), from) +
           QStringLiteral(" по ") + engine.GetDateStr(QStringLiteral("d0.mm.YY"), to);
}

// The plan's refusal is not looked at here; a plan with no sheets returns a default result before
// the database is touched.
shell::ExcelResult writePlan(shell::Session& session, shell::CExportTableToExcel& excel,
                             const FormPlan& plan) {
    if (plan.sheets.empty()) {
        return {};
    }
    db::Database& db = session.database();
    // Holds the cursors of all sheets made so far, so that each way out after this point can drop
    // them, even when a later table fails.
    QStringList made;
    auto drop = [&] {
        for (const QString& name : made) {
            db.dropCursor(name);
        }
    };
    // The tables of a sheet as cursors; their names joined by commas.
    auto cursors = [&](const FormSheet& sheet) -> std::optional<QString> {
        QStringList names;
        for (std::size_t i = 0; i < sheet.tables.size(); ++i) {
            const FormTable& t = sheet.tables[i];
            db::TableDef def;
            def.name = session.oadm.GetNameCursor(i == 0 ? QStringLiteral("tmpTable_")
                                                         : QStringLiteral("tmpTable%1_").arg(i + 1));
            def.columns = t.columns;
            if (!db.createCursor(def.name, def)) {
                return std::nullopt;
            }
            // Noted before the rows go in, so that a cursor whose filling fails is dropped too.
            made << def.name;
            // The width is the number of columns, so each row of the table must hold exactly that
            // many cells.
            if (!insertCursorRows(db, def.name, int(t.columns.size()), t.rows.size(),
                                  [&](std::size_t r, db::Args& a) {
                                      a.insert(a.end(), t.rows[r].begin(), t.rows[r].end());
                                  })) {
                return std::nullopt;
            }
            names << def.name;
        }
        return names.join(u',');
    };
    auto setTexts = [&](const FormSheet& sheet) {
        for (const auto& [n, text] : sheet.texts) {
            excel.SetText(n, text);
        }
    };
    shell::ExcelResult out;
    if (plan.write == FormPlan::Write::Sheets) {
        for (std::size_t i = 0; i < plan.sheets.size(); ++i) {
            const auto names = cursors(plan.sheets[i]);
            if (!names) {
                drop();
                return {};
            }
            setTexts(plan.sheets[i]);
            // The last argument is true while another sheet follows: for three sheets it is true,
            // true, false.
            out = excel.lAddList(*names, plan.cellByCell, i + 1 < plan.sheets.size());
            // The first failed sheet ends the loop, and its result is what the caller gets.
            if (!out) {
                break;
            }
        }
        drop();
        return out;
    }
    // The other ways of writing use the first sheet alone; the check for an empty plan above
    // guarantees there is one.
    const FormSheet& sheet = plan.sheets.front();
    const auto names = cursors(sheet);
    if (!names) {
        drop();
        return {};
    }
    setTexts(sheet);
    switch (plan.write) {
        case FormPlan::Write::Tables:
            out = excel.ExportTablesToExel(*names, plan.cellByCell);
            break;
        case FormPlan::Write::Table:
            // Only the first name is selected, since this export works on a single cursor; further
            // tables of the sheet would be made but not handed over.
            excel.SelectCursor(names->section(u',', 0, 0));
            out = excel.ExportToExel(plan.cellByCell);
            break;
        default:
            out = excel.ExportToExel(plan.cellByCell);
    }
    drop();
    return out;
}

}  // namespace vorn::materials::fixedassets
