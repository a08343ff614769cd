/*
 * Prints the inventories statement by copying the grid's rows into a temporary table and filling
 * an Excel template from it. The view number and the four workstation switches choose both the
 * template and the column list, so inventoryPrintTemplate and inventoryPrintColumns have to be
 * changed together. Ten heading texts are set before the export. Views 4 and 5 need changes to the
 * filled workbook and are then shown as a temporary copy, while the others are left as the engine
 * produces them.
 */
#include "materials/inventories/inventory_print.h"

#include "materials/inventories/inventory_columns.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/excel/excel_output.h"
#include "shell/services/session.h"
#include "shell/services/workstation_settings.h"
#include "ui/grids/cls_grid_form.h"

#include <QDir>

namespace vorn::materials::inventories {

namespace {

// Only "1" after trimming switches a setting on; any other text counts as off.
bool on(shell::WorkstationSettings& s, const char* key, const char* byDefault) {
    return s.SelectParameterLocSet(QString::fromLatin1(key), 0, 0, QString::fromLatin1(byDefault))
               .trimmed() == u"1";
}

QString dmy(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The blocks of views 1, 3 and 4: the opening balances when asked, then the period's four,
// each with its price when asked.
QStringList blocks(const PrintSwitches& sw) {
    QStringList out;
    QStringList names;
    if (sw.ost) {
        names << QStringLiteral("o1");
    }
    names << QStringLiteral("on") << QStringLiteral("d") << QStringLiteral("k")
          << QStringLiteral("ok");
    // Within a block the order is quantity, price, sum. With both switches off this gives 4 blocks
    // of 2, or 8 columns; with both on, 5 blocks of 3, or 15.
    for (const QString& b : names) {
        out << QStringLiteral("kolm_") + b;
        if (sw.cena) {
            out << QStringLiteral("cena_") + b;
        }
        out << QStringLiteral("summ_") + b;
    }
    return out;
}

// 3 the grand total, 2 a place's total, 1 a person's, 0 an item.
const QString kGroupedFormat = QStringLiteral(
    "CASE WHEN gr = 3 THEN 3 WHEN gr3 = 3 AND gr2 = 3 THEN 2 WHEN gr3 = 3 THEN 1 ELSE 0 END "
    "AS formatline");

}  // namespace

PrintSwitches PrintSwitches::read(shell::WorkstationSettings& settings) {
    PrintSwitches sw;
    sw.ost = on(settings, "ob_var5_ost", "0");
    sw.cena = on(settings, "ob_var5_cena", "0");
    // The budget kind is the one switch whose default is on.
    sw.vidb = on(settings, "ob_var5_vidb", "1");
    sw.allstr = on(settings, "ob_var5_allstr", "0");
    return sw;
}

QString inventoryPrintTemplate(int view, const PrintSwitches& sw) {
    // Opening balances add 1 and prices add 2 to a base of 1: prices without opening balances give
    // v3, both together v4.
    const int variant = sw.cena ? (sw.ost ? 4 : 3) : (sw.ost ? 2 : 1);
    switch (view) {
        case 1:
            return QStringLiteral("n_Оборотка по материалам v%1.xlt").arg(variant);
        case 2:
            return QStringLiteral("n_Оборотка по материалам (по документам).xlt");
        case 3:
        case 4:
            return QStringLiteral("n_Гр Оборотка по материалам v%1.xlt").arg(variant);
        case 5:
            return QStringLiteral("n_Шахматная ведомость по материалам.xlt");
        default:
            // The empty name tells printInventoryStatement that the view has no print form, and it
            // stops before touching the database.
            return {};
    }
}

QStringList inventoryPrintColumns(int view, const PrintSwitches& sw,
                                  const std::vector<ChessColumn>& chess) {
    QStringList c;
    // With the switch off the column is still selected, as a constant 0, so the columns after it
    // keep their positions. Views 3 and 4 use this; view 2 takes vidb as it is.
    const QString kind = sw.vidb ? QStringLiteral("vidb") : QStringLiteral("0 AS vidb");
    switch (view) {
        case 1:
            c << QStringLiteral("kodmat") << QStringLiteral("immat") << QStringLiteral("edizm")
              << blocks(sw);
            break;
        case 2:
            // This list ignores the switches, just as the view's template has a single variant.
            for (const char* f : {"kodmat", "edizm", "immat", "groupmat", "datdok", "koddok",
                                  "numdok", "soder", "vidb", "schd", "schk", "imxr", "immol",
                                  "kolm_d", "cena_d", "summ_d", "kolm_k", "cena_k", "summ_k"}) {
                c << QString::fromLatin1(f);
            }
            break;
        case 3:
            // Either source is selected under the same name, so the switch changes the contents of
            // the column but not its name or place.
            c << (sw.allstr ? QStringLiteral("imxr") : QStringLiteral("imxr_str AS imxr"))
              << (sw.allstr ? QStringLiteral("immol") : QStringLiteral("immol_str AS immol"))
              << kind << QStringLiteral("kodmat") << QStringLiteral("immat") << blocks(sw)
              << kGroupedFormat;
            break;
        case 4:
            // View 4 shares the template of view 3, so an empty place column holds the first
            // position; printInventoryStatement deletes it from the sheet after filling.
            c << QStringLiteral("'' AS imxr")
              << (sw.allstr ? QStringLiteral("immol") : QStringLiteral("immol_str AS immol"))
              << kind << QStringLiteral("kodmat") << QStringLiteral("immat") << blocks(sw)
              << kGroupedFormat;
            break;
        case 5: {
            c << QStringLiteral("kodmat") << QStringLiteral("immat");
            // Empty parts are skipped because a blank column name would break the SELECT that is
            // joined from this list.
            for (const QString& f : get_fields_string(chess, 0).split(u',', Qt::SkipEmptyParts)) {
                c << f.trimmed();
            }
            // Read ready-made from the table here, whereas views 3 and 4 work it out with
            // kGroupedFormat.
            c << QStringLiteral("formatline");
            break;
        }
        default:
            break;
    }
    return c;
}

std::array<QString, 10> inventoryPrintTexts(const PrintHeading& h,
                                            const shell::CExportTableToExcel& engine) {
    std::array<QString, 10> t;
    if (h.account.trimmed().isEmpty()) {
        t[0] = QStringLiteral(" всем материальным счетам");
    } else {
        // The kind and its space appear only when a kind is given: kind "2" with account "105 36
        // 000" ends in "2 105 36 000", no kind in "105 36 000".
        t[0] = QStringLiteral("счету  ") +
               (h.kind.trimmed().isEmpty() ? QString() : h.kind.trimmed() + u' ') + h.account;
    }
    // Closing balances are dated the day after the period: one ending on 31.03 gives 01.04. Used
    // again for the ninth text.
    const QDate after = h.to.addDays(1);
    t[1] = engine.GetDateStr(QStringLiteral("на dd-е MM2 YY г."), after);
    t[2] = h.organfull.trimmed();
    t[3] = h.kindCode.trimmed() + QStringLiteral("  (") + h.kindSign.trimmed() +
           QStringLiteral(")  ") + h.kindName.trimmed();
    t[4] = h.place.trimmed().isEmpty() ? QStringLiteral("Все склады.") : h.place.trimmed();
    t[5] = h.person.trimmed().isEmpty() ? QStringLiteral("Все коды МОЛ.") : h.person.trimmed();
    t[6] = dmy(h.from);
    // True only for one full calendar month of the statement's year. 01.02.2024 to 29.02.2024 with
    // year 2024 qualifies; 01.01 to 31.03 does not, as the start is compared with 01.03, and is
    // printed as a range.
    const bool wholeMonth = h.to.isValid() && h.from.isValid() && h.to.year() == h.year &&
                            h.from == QDate(h.to.year(), h.to.month(), 1) &&
                            h.to.day() == h.to.daysInMonth();
    t[7] = wholeMonth
               ? QStringLiteral("  за  ") + engine.GetDateStr(QStringLiteral("MM1"), h.to).toLower()
               : QStringLiteral("с ") + dmy(h.from) + QStringLiteral(" по ") + dmy(h.to);
    t[8] = dmy(after);
    t[9] = dmy(QDate(h.year, 1, 1));
    return t;
}

// Heads the columns of the filled chessboard, starting at the template's name first_col, with the
// place in that row and the person in the row below. Returns false before changing anything when
// the name is absent.
bool finishChessboard(xlsx::Workbook& wb, const std::vector<ChessColumn>& chess) {
    const auto at = wb.namedRange(QStringLiteral("first_col"), 1);
    if (!at) {
        return false;
    }
    xlsx::Sheet sheet = wb.sheet(at->first);
    const int row = at->second.first.row;
    int col = at->second.first.col;
    for (std::size_t i = 0; i < chess.size(); ++i) {
        // The last entry of chess is taken as the total, so its own names are not printed.
        const bool total = i + 1 == chess.size();
        sheet.setText(row, col, total ? QStringLiteral("Итого") : chess[i].imxr.trimmed());
        sheet.setText(row + 1, col, total ? QString() : chess[i].immol.trimmed());
        // Each entry spans two sheet columns. With first_col in column 5 and 3 entries, the
        // headings stand in 5, 7 and 9 and col ends at 11.
        col += 2;
    }
    for (int i = 0; i < 41; ++i) {
        // col does not advance, because each deletion moves the next column into its number; from
        // 11, the former columns 11 to 51 go.
        sheet.deleteColumn(col);
    }
    return true;
}

PrintOutcome printInventoryStatement(shell::Session& session, const grids::GridFormState& grid,
                                     int view, const std::vector<ChessColumn>& chess,
                                     const PrintHeading& heading) {
    PrintOutcome out;
    const PrintSwitches sw = PrintSwitches::read(session.oadm);
    const QString name = inventoryPrintTemplate(view, sw);
    if (name.isEmpty()) {
        return out;
    }
    db::Database& db = session.database();
    shell::CExportTableToExcel excel(db, name, session.odate.GetDate());
    excel.SetEnableNull(true);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные формы")));
    const auto texts = inventoryPrintTexts(heading, excel);
    for (int i = 0; i < 10; ++i) {
        // The engine numbers its texts from 1 and the array from 0, so t[0] becomes text 1.
        excel.SetText(i + 1, texts[std::size_t(i)]);
    }
    // The rows as the grid shows them: the filter in force (a sort shows every row again while
    // filter_outer keeps the earlier filter) and its order; the simple view without its grand
    // total.
    db::Args args;
    QString sql = QStringLiteral("SELECT %1 FROM temp.%2")
                      .arg(inventoryPrintColumns(view, sw, chess).join(QStringLiteral(", ")),
                           db::Database::quoteName(grid.cNameCursor()));
    grids::GridCondition where = grid.model().filter();
    // Added to the grid's filter before the emptiness test below, so view 1 gets a WHERE even when
    // the grid is unfiltered.
    if (view == 1) {
        where = where && grids::GridCondition::equal(QStringLiteral("gr"), 1);
    }
    if (!where.isEmpty()) {
        // The condition is rendered with args, so the same args must go to createCursor together
        // with this text.
        sql += QStringLiteral(" WHERE ") + where.sql(args);
    }
    const QString order = grid.shownOrderSql();
    // With no order shown in the grid, the rows keep the order of the table itself.
    sql += QStringLiteral(" ORDER BY ") + (order.isEmpty() ? QStringLiteral("rowid") : order);
    const QString table = session.oadm.GetNameCursor(QStringLiteral("tmpTable_print_"));
    // Nothing has to be dropped on this return, since the table was not created.
    if (!db.createCursor(table, sql, args)) {
        return out;
    }
    excel.SelectCursor(table);
    if (view == 4 || view == 5) {
        // Finished after the engine and shown as a temporary copy: the print saves nothing.
        const shell::ExcelResult filled = excel.ExportToExel(false, true);
        if (filled.ok && filled.workbook) {
            bool made = true;
            if (view == 4) {
                // Done after filling, so the rows have already gone into the columns the template
                // gives them.
                filled.workbook->sheet(1).deleteColumn(1);  // the shared template's place
            } else if (!finishChessboard(*filled.workbook, chess)) {
                // Without the cell of its first column the places would head no columns.
                shell::tellTemplateLacks(excel.templateFile(),
                                         {QStringLiteral("имя \"first_col\"")});
                made = false;
            }
            if (made) {
                filled.workbook->selectSheet(1);
                out.file = shell::showTemporaryCopy(*filled.workbook);
                // Success depends on the copy: without a file name the outcome stays failed,
                // though the template was filled.
                out.ok = !out.file.isEmpty();
            }
        }
    } else {
        out.ok = bool(excel.ExportToExel());
        out.file = excel.savedFile();
    }
    // Both branches come through here, after the engine has finished reading the table.
    db.dropCursor(table);
    return out;
}

}  // namespace vorn::materials::inventories
