#include "materials/fixedassets/statement/statement_print.h"

#include "platform/db/database.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/excel_output.h"
#include "shell/services/session.h"

namespace vorn::materials::fixedassets {

namespace {

// One column of a print cursor: its name and type, and what it takes from the grid's row ("g")
// joined to the item's directory entry ("m").
struct PrintColumn {
    db::Column def;
    QString expr;
};

bool turnover(int view, const StatementPrintSwitches& s) {
    return (view == 3 || view == 6) && s.columns.turnoverLayout;
}

QString field(const QString& name) {
    return QStringLiteral("g.") + db::Database::quoteName(name);
}

// A column of the grid's row, or `otherwise` when the statement was computed without it.
QString fieldOr(const QStringList& present, const QString& name, const QString& otherwise) {
    return present.contains(name, Qt::CaseInsensitive) ? field(name) : otherwise;
}

// The value columns of views 3 and 6 by layout, quantities and the balance at the balance date.
QStringList valueColumns(const StatementPrintSwitches& s) {
    const bool kol = s.columns.quantities;
    const bool o1 = s.columns.januaryColumns;
    QStringList c;
    if (s.columns.turnoverLayout) {
        const QString value = s.columns.view3ResidualValues ? QStringLiteral("summ_")
                                                            : QStringLiteral("cena_");
        QStringList suffixes{QStringLiteral("on"), QStringLiteral("d"), QStringLiteral("k"),
                             QStringLiteral("ok")};
        if (o1) {
            suffixes.prepend(QStringLiteral("o1"));
        }
        for (const QString& x : suffixes) {
            if (kol) {
                c << QStringLiteral("kolm_") + x;
            }
            c << value + x;
        }
        return c;
    }
    if (o1) {
        if (kol) {
            c << QStringLiteral("kolm_o1");
        }
        c << QStringLiteral("cena_o1") << QStringLiteral("summ_o1");
    }
    if (kol) {
        c << QStringLiteral("kolm_ok");
    }
    c << QStringLiteral("cena_ok") << QStringLiteral("am_nach") << QStringLiteral("summ_ok")
      << QStringLiteral("pr_izn");
    return c;
}

db::Column numberColumn(const QString& name) {
    if (name.startsWith(u"kolm_")) {
        return db::col::B(name, 3);
    }
    if (name.startsWith(u"cena_") || name.startsWith(u"bal_")) {
        return db::col::B(name, 5);
    }
    return db::col::B(name, 2);
}

const QString kFormat3 = QStringLiteral(
    "CASE WHEN g.gr = 3 THEN 3 WHEN g.gr3 = 3 AND g.gr2 = 3 THEN 2 WHEN g.gr3 = 3 THEN 1 ELSE 0 "
    "END");

// The print cursors' columns of a view; `present` are the grid cursor's columns.
std::vector<std::vector<PrintColumn>> printColumns(int view, const StatementPrintSwitches& s,
                                                   const QStringList& present) {
    using namespace db::col;
    std::vector<std::vector<PrintColumn>> out;
    if (view == 1) {
        std::vector<PrintColumn> c{
            {C(QStringLiteral("kodmat"), 20),
             field(s.columns.view1ByInventoryNumber ? QStringLiteral("numinv")
                                                    : QStringLiteral("kodmat"))},
            {C(QStringLiteral("immat"), 150), field(QStringLiteral("immat"))},
            {C(QStringLiteral("edizm"), 20), field(QStringLiteral("edizm"))}};
        for (const char* x : {"on", "d", "k", "ok"}) {
            for (const char* kind : {"kolm_", "summ_"}) {
                const QString name = QLatin1String(kind) + QLatin1String(x);
                c.push_back({numberColumn(name), field(name)});
            }
        }
        out.push_back(std::move(c));
        return out;
    }
    if (view == 4) {
        const bool byNumber = s.columns.view4ByInventoryNumber;
        const QString value = s.columns.view4ResidualValues ? QStringLiteral("summ_")
                                                            : QStringLiteral("bal_");
        for (int q = 1; q <= 4; ++q) {
            const QString open = q == 1 ? QStringLiteral("o1") : QStringLiteral("%1kv_o").arg(q - 1);
            std::vector<PrintColumn> c{
                {C(QStringLiteral("kodmat"), 20),
                 field(byNumber ? QStringLiteral("numinv") : QStringLiteral("kodmat"))},
                {C(QStringLiteral("immat"), 150), field(QStringLiteral("immat"))}};
            for (const QString& x : {open, QStringLiteral("%1kv_d").arg(q),
                                     QStringLiteral("%1kv_k").arg(q),
                                     QStringLiteral("%1kv_o").arg(q)}) {
                c.push_back({numberColumn(QStringLiteral("kolm_") + x),
                             field(QStringLiteral("kolm_") + x)});
                c.push_back({numberColumn(value + x), field(value + x)});
            }
            c.push_back({I(QStringLiteral("formatline")),
                         QStringLiteral("CASE WHEN g.gr = 3 THEN %1 ELSE 0 END").arg(q)});
            out.push_back(std::move(c));
        }
        return out;
    }
    if (view != 3 && view != 6) {
        return out;
    }
    const bool allNames = s.columns.namesOnEveryRow;
    // The inventory number, or for land the cadastral number its card keeps.
    const QString numinv =
        s.cadastralNumber
            ? QStringLiteral("CASE WHEN m.m_id IS NOT NULL AND substr(trim(m.m_sch), 1, 3) = "
                             "'103' THEN IFNULL(m.m_zav_num, '') ELSE g.numinv END")
            : field(QStringLiteral("numinv"));
    const PrintColumn place{
        C(QStringLiteral("imxr"), 269),
        view == 6 ? QStringLiteral("''")
                  : field(allNames ? QStringLiteral("imxr") : QStringLiteral("imxr_str"))};
    const PrintColumn person{C(QStringLiteral("immol"), 269),
                             field(allNames ? QStringLiteral("immol") : QStringLiteral("immol_str"))};
    const PrintColumn vidb =
        s.columns.vidbColumn
            ? PrintColumn{C(QStringLiteral("vidb"), 1), fieldOr(present, QStringLiteral("vidb"), "''")}
            : PrintColumn{I(QStringLiteral("vidb")), QStringLiteral("0")};
    std::vector<PrintColumn> c{place, person};
    if (s.columns.turnoverLayout) {
        c.push_back({C(QStringLiteral("kodmat"), 254),
                     s.columns.view3ByInventoryNumber ? numinv : field(QStringLiteral("kodmat"))});
        c.push_back(vidb);
        c.push_back({C(QStringLiteral("immat"), 150), field(QStringLiteral("immat"))});
    } else {
        c.push_back(vidb);
        c.push_back({C(QStringLiteral("sch"), 6),
                     view == 6 ? QStringLiteral("''") : field(QStringLiteral("sch"))});
        c.push_back({C(QStringLiteral("kodmat"), 12), field(QStringLiteral("kodmat"))});
        c.push_back({C(QStringLiteral("numinv"), 254), numinv});
        c.push_back({C(QStringLiteral("immat"), 150), field(QStringLiteral("immat"))});
        c.push_back({D(QStringLiteral("datvvod")), field(QStringLiteral("datvvod"))});
        c.push_back({D(QStringLiteral("date_out")), field(QStringLiteral("date_out"))});
    }
    for (const QString& v : valueColumns(s)) {
        c.push_back({numberColumn(v), field(v)});
    }
    if (!s.columns.turnoverLayout && s.extraColumns) {
        // Rows without a card (the totals among them) keep only their own values.
        c.push_back({C(QStringLiteral("prim1"), 254), QStringLiteral("IFNULL(m.m_prim1, '')")});
        c.push_back({C(QStringLiteral("mesto"), 100), QStringLiteral("IFNULL(m.m_mesto, '')")});
    }
    c.push_back({I(QStringLiteral("formatline")), kFormat3});
    out.push_back(std::move(c));
    return out;
}

// The item's directory entry with its card: the first materspr row of the code that has a
// materspr_dop row, with its materspr_dop2 row where there is one.
const QString kItemCard = QStringLiteral(
    "LEFT JOIN (SELECT mm.kod AS m_kod, mm.c_tab AS m_id, mm.sch AS m_sch, d.zav_num AS "
    "m_zav_num, d.prim1 AS m_prim1, d2.mesto AS m_mesto FROM materspr mm JOIN materspr_dop d ON "
    "d.c_mat = mm.c_tab LEFT JOIN materspr_dop2 d2 ON d2.c_mat = mm.c_tab WHERE mm.c_tab = "
    "(SELECT min(x.c_tab) FROM materspr x JOIN materspr_dop xd ON xd.c_mat = x.c_tab WHERE "
    "x.kod = mm.kod) GROUP BY mm.kod) m ON m.m_kod = g.kodmat");

}  // namespace

StatementPrintSwitches StatementPrintSwitches::read(shell::Session& session) {
    StatementPrintSwitches s;
    s.columns = ColumnSettings::read(session.oadm);
    auto database = [&](const char* key, const char* byDefault) {
        return session.oadm
                   .SelectParameter(QString::fromLatin1(key), {}, {}, QString::fromLatin1(byDefault))
                   .trimmed();
    };
    s.cadastralNumber = database("obor_zem_kadastr", "1") == u"1";
    s.extraColumns = database("dop_kol_in_obor", "0") == u"1";
    s.cellByCell = database("excel_fast", "0") == u"1";
    return s;
}

QString statementTemplate(int view, const StatementPrintSwitches& s) {
    switch (view) {
        case 1:
            return QStringLiteral("n_Оборотка по материалам v1.xlt");
        case 3:
        case 6: {
            const int variant = (s.columns.quantities ? 1 : 3) + (s.columns.januaryColumns ? 1 : 0);
            return QStringLiteral("n_Гр Оборотка по ОС%1 v%2.xlt")
                .arg(s.columns.turnoverLayout ? QString() : QStringLiteral(" Инв"))
                .arg(variant);
        }
        case 4:
            return QStringLiteral("n_Оборотка по Балансовой.xlt");
        default:
            return {};
    }
}

std::map<int, QString> statementSlots(int view, const StatementPrintHeading& h,
                                      const shell::CExportTableToExcel& masks) {
    auto date = [&](const char* mask, const QDate& d) {
        return masks.GetDateStr(shell::XValue(QString::fromUtf8(mask)), shell::XValue(d));
    };
    std::map<int, QString> t;
    const QString account = h.account.trimmed();
    if (account.isEmpty()) {
        t[1] = QStringLiteral("всем счетам основных средств");
    } else {
        t[1] = QStringLiteral("счету  ") +
               (h.vidbCode.trimmed().isEmpty() ? QString() : h.vidbCode.trimmed() + u' ') +
               account;
    }
    const QDate next = h.to.addDays(1);
    t[2] = date("на dd-е MM2 YY г.", next);
    t[3] = h.organfull;
    t[4] = h.vidbShown.trimmed() + QStringLiteral("  (") + h.vidbSign.trimmed() +
           QStringLiteral(")  ") + h.vidbName.trimmed();
    t[5] = h.place;
    t[6] = h.person;
    t[7] = date("d0.mm.YY", h.from);
    // A whole month of the working year is named; any other period gives its bounds.
    const int year = h.workingDate.year();
    const QDate monthStart(year, h.to.month(), 1);
    const QDate monthEnd(year, h.to.month(), monthStart.daysInMonth());
    if (h.from == monthStart && h.to == monthEnd) {
        t[8] = QStringLiteral("за  ") + date("MM1", h.to);
    } else {
        t[8] = QStringLiteral("с ") + date("d0.mm.YY", h.from) + QStringLiteral(" по ") +
               date("d0.mm.YY", h.to);
    }
    t[9] = date("d0.mm.YY", next);
    t[10] = date("d0.mm.YY", QDate(year, 1, 1));
    if (view == 4) {
        const QDate q[] = {QDate(year, 3, 31), QDate(year, 4, 1),  QDate(year, 6, 30),
                           QDate(year, 7, 1),  QDate(year, 9, 30), QDate(year, 10, 1),
                           QDate(year, 12, 31)};
        for (int i = 0; i < 7; ++i) {
            t[11 + i] = date("d0.mm.YY", q[i]);
        }
    }
    return t;
}

std::vector<QStringList> statementPrintColumns(int view, const StatementPrintSwitches& switches) {
    std::vector<QStringList> out;
    for (const auto& cursor : printColumns(view, switches, {QStringLiteral("vidb")})) {
        QStringList names;
        for (const PrintColumn& c : cursor) {
            names << c.def.name;
        }
        out.push_back(names);
    }
    return out;
}

bool buildStatementPrintCursors(db::Database& db, const StatementPrintSource& source,
                                const StatementPrintSwitches& switches, const QStringList& names) {
    const QStringList present = db.columnsOf(source.gridCursor);
    const auto cursors = printColumns(source.view, switches, present);
    if (cursors.empty() || int(cursors.size()) > names.size() || present.isEmpty()) {
        return false;
    }
    db::Args args;
    QString where = source.filter.isEmpty() ? QStringLiteral("1") : source.filter.sql(args);
    if (source.view == 1) {
        where = QStringLiteral("(%1) AND g.gr = 1").arg(where);
    }
    // The grid's sort runs on the statement's own columns, so that the group markers keep every
    // total under its group; without a sort the rows keep the statement's order.
    QString order = source.order.trimmed();
    if (order.isEmpty()) {
        order = QStringLiteral("g.c_tab");
    }
    const bool joined = source.view == 3 || source.view == 6;
    for (std::size_t i = 0; i < cursors.size(); ++i) {
        db::TableDef layout;
        layout.name = names[int(i)];
        QStringList exprs;
        for (const PrintColumn& c : cursors[i]) {
            layout.columns.push_back(c.def);
            exprs << c.expr;
        }
        db.dropCursor(layout.name);
        const bool made =
            db.createCursor(layout.name, layout) &&
            db.exec(QStringLiteral("INSERT INTO %1 SELECT %2 FROM %3 g %4 WHERE %5 ORDER BY %6")
                        .arg(db::Database::quoteName(layout.name), exprs.join(QStringLiteral(", ")),
                             db::Database::quoteName(source.gridCursor),
                             joined ? kItemCard : QString(), where, order),
                    args);
        if (!made) {
            for (std::size_t j = 0; j <= i; ++j) {
                db.dropCursor(names[int(j)]);
            }
            return false;
        }
    }
    return true;
}

void adjustStatementHeadings(xlsx::Workbook& wb, int view, const StatementPrintSwitches& s) {
    auto write = [&](const char* name, const QString& text) {
        if (const auto at = wb.namedRange(QString::fromLatin1(name))) {
            wb.sheet(at->first).setText(at->second.first.row, at->second.first.col, text);
        }
    };
    auto widen = [&](const char* name) {
        if (const auto at = wb.namedRange(QString::fromLatin1(name))) {
            xlsx::Sheet sheet = wb.sheet(at->first);
            sheet.setColumnHidden(at->second.first.col, false);
            sheet.setColumnWidth(at->second.first.col, 11);
        }
    };
    const QString number = QStringLiteral("Инвент. номер");
    const QString balance = QStringLiteral("Бал. Ст-ть");
    if (view == 1) {
        if (s.columns.view1ByInventoryNumber) {
            write("name_col1", number);
        }
    } else if (view == 3 && s.columns.turnoverLayout) {
        if (s.columns.view3ByInventoryNumber) {
            write("name_col3", number);
        }
        if (!s.columns.view3ResidualValues) {
            if (s.columns.januaryColumns) {
                write("name_col6", balance);
                write("name_col8", balance);
                write("name_col14", balance);
            } else {
                write("name_col6", balance);
                write("name_col12", balance);
            }
        }
    } else if (view == 3) {
        if (s.extraColumns) {
            widen("name_col_prim");
            widen("name_col_mesto");
        }
    } else if (view == 6) {
        // Whatever they hold: the budget kind or the account, then the place.
        xlsx::Sheet first = wb.sheet(1);
        first.deleteColumn(4);
        first.deleteColumn(1);
    }
}

shell::ExcelResult printStatement(db::Database& db, const StatementPrintSource& source,
                                  const StatementPrintSwitches& switches,
                                  const StatementPrintHeading& heading,
                                  const StatementPrintFolders& folders) {
    const QString name = statementTemplate(source.view, switches);
    if (name.isEmpty() || source.gridCursor.isEmpty()) {
        return {};
    }
    const bool quarters = source.view == 4;
    QStringList names{folders.cursorPrefix + QStringLiteral("tmpTable")};
    if (quarters) {
        for (int q = 2; q <= 4; ++q) {
            names << folders.cursorPrefix + QStringLiteral("tmpTable%1").arg(q);
        }
    }
    if (!buildStatementPrintCursors(db, source, switches, names)) {
        return {};
    }
    shell::ExcelResult out;
    {
        shell::CExportTableToExcel excel(db, name, heading.workingDate);
        excel.SetEnableNull(true);
        excel.SetPath(folders.templates, folders.output);
        for (const auto& [n, text] : statementSlots(source.view, heading, excel)) {
            excel.SetText(n, text);
        }
        excel.SelectCursor(names.front());
        if (quarters) {
            out = excel.ExportTablesToExel(names.join(u','), true);
        } else {
            out = excel.ExportToExel(switches.cellByCell, true);
            if (out && out.workbook) {
                adjustStatementHeadings(*out.workbook, source.view, switches);
                const QString shown = shell::showTemporaryCopy(*out.workbook);
                out.path = shown;
                out.shown = !shown.isEmpty();
            }
        }
    }
    out.workbook = nullptr;  // it went with the engine
    for (const QString& n : names) {
        db.dropCursor(n);
    }
    return out;
}

}  // namespace vorn::materials::fixedassets
