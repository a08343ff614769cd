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
    return QStringLiteral("LEFT JOIN (SELECT c_mat, min(rowid) AS k FROM %1 GROUP BY c_mat) %2k ON "
                          "%2k.c_mat = m.c_tab LEFT JOIN %1 %2 ON %2.rowid = %2k.k")
        .arg(QLatin1String(table), QLatin1String(alias));
}

}  // namespace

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

const std::array<const char*, 9>& metalColumns() {
    static const std::array<const char*, 9> m{"serebro", "zoloto", "palladiy", "platina", "iridiy",
                                              "tantal",  "indiy",  "med",      "latun"};
    return m;
}

std::vector<StatementItem> readStatementItems(db::Database& db, const QString& statement,
                                              const grids::GridCondition* where, int parts) {
    std::vector<StatementItem> out;
    const QStringList present = db.columnsOf(statement);
    if (present.isEmpty()) {
        return out;
    }
    const bool vidb = present.contains(QStringLiteral("vidb"), Qt::CaseInsensitive);
    db::Args args;
    QString filter;
    if (where && !where->isEmpty()) {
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
        return read ? QString::fromLatin1(columns)
                    : QStringList(QString::fromLatin1(columns).split(u',').size(),
                                  QStringLiteral("NULL"))
                          .join(QStringLiteral(", "));
    };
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
    const auto rows = db.query(sql, args);
    if (!rows) {
        return out;
    }
    out.reserve(rows->size());
    for (auto r : *rows) {
        StatementItem s;
        s.gr3 = int(r[0].integer());
        s.kodxr = r[1].text().trimmed();
        s.imxr = r[2].text().trimmed();
        s.kodmol = r[3].text().trimmed();
        s.immol = r[4].text().trimmed();
        s.kodmat = r[5].text().trimmed();
        s.vidb = r[6].text().trimmed();
        s.sch = r[7].text();
        s.numinv = r[8].text().trimmed();
        s.immat = r[9].text();
        s.datvvod = r[10].date();
        s.kolm_on = r[11].quantity();
        s.kolm_d = r[12].quantity();
        s.kolm_k = r[13].quantity();
        s.kolm_ok = r[14].quantity();
        s.summ_on = r[15].money();
        s.summ_ok = r[16].money();
        s.am_nach = r[17].money();
        s.pr_izn = r[18].money();
        s.cena_on = r[19].fixed<5>();
        s.cena_d = r[20].fixed<5>();
        s.cena_k = r[21].fixed<5>();
        s.cena_ok = r[22].fixed<5>();
        s.inDirectory = !r[23].isNull();
        s.dirName = r[24].text();
        s.dirSch = r[25].text().trimmed();
        s.edizm = r[26].text().trimmed();
        s.dirPrice = r[27].fixed<6>();
        s.card = !r[28].isNull();
        s.cardDatvvod = r[29].date();
        s.datizg = r[30].date();
        s.zavNum = r[31].text().trimmed();
        s.model = r[32].text().trimmed();
        s.card2 = !r[33].isNull();
        s.okof = r[34].text().trimmed();
        s.numCard = int(r[35].integer());
        s.idGrAmort = int(r[36].integer());
        s.metodAmort = int(r[37].integer());
        s.mesIsp = int(r[38].integer());
        s.nizn = r[39].fixed<6>();
        s.metals = !r[40].isNull();
        for (int i = 0; i < 9; ++i) {
            s.content[std::size_t(i)] = r[41 + i].fixed<6>();
        }
        s.unitKnown = !r[50].isNull();
        s.unitName = r[50].text().trimmed();
        s.okei = r[51].text();
        out.push_back(std::move(s));
    }
    return out;
}

QString dayText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString formDate(const FormContext& c, const char* mask, const QDate& d) {
    return c.engine.GetDateStr(QString::fromUtf8(mask), d);
}

void commissionTexts(const FormContext& c, std::map<int, QString>& texts, bool toEight) {
    for (auto& [n, text] :
         inventories::commissionSlots(output::commissionOf(c.session), toEight)) {
        texts[n] = text;
    }
}

std::vector<db::Column> formColumns(const QStringList& names, const QString& kinds) {
    using namespace db::col;
    std::vector<db::Column> out;
    for (int i = 0; i < names.size(); ++i) {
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
    const std::int64_t units = grams.units();
    const std::int64_t whole = units / Fixed<9>::kFactor;
    const Fixed<9> part = Fixed<9>::fromUnits(units % Fixed<9>::kFactor);
    QString text = shell::propis_1c(Quantity::fromWhole(whole));
    if (dropZeroPart && part.isZero()) {
        return text;
    }
    // Seven characters with six decimals: a leading nought gives way, as the field is narrow.
    QString digits = part.to<6>().toString();
    if (digits.size() > 7 && (digits.startsWith(u"0.") || digits.startsWith(u"-0."))) {
        digits.remove(digits.indexOf(u'0'), 1);
    }
    return text + QStringLiteral(" г. ") + digits.rightJustified(7, u' ');
}

QString periodText(const shell::CExportTableToExcel& engine, const QDate& from, const QDate& to,
                   int year) {
    const bool month = from.isValid() && to.isValid() && from.year() == year &&
                       to.year() == year && from.month() == to.month() && from.day() == 1 &&
                       to.day() == to.daysInMonth();
    if (month) {
        return QStringLiteral("за  ") + engine.GetDateStr(QStringLiteral("MM1 YY г."), to);
    }
    return QStringLiteral("с  ") + engine.GetDateStr(QStringLiteral("d0.mm.YY"), from) +
           QStringLiteral(" по ") + engine.GetDateStr(QStringLiteral("d0.mm.YY"), to);
}

shell::ExcelResult writePlan(shell::Session& session, shell::CExportTableToExcel& excel,
                             const FormPlan& plan) {
    if (plan.sheets.empty()) {
        return {};
    }
    db::Database& db = session.database();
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
            made << def.name;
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
            out = excel.lAddList(*names, plan.cellByCell, i + 1 < plan.sheets.size());
            if (!out) {
                break;
            }
        }
        drop();
        return out;
    }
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
