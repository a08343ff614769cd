#include "ledger/mask_movement_print.h"

#include "platform/db/cursor_rows.h"
#include "platform/db/functions.h"

namespace vorn::ledger {

namespace {

using F = MovementField;

bool writeTable(db::Database& db, const QString& name, const MovementStatement& s,
                bool detailOnly) {
    using namespace db::col;
    db::TableDef layout;
    layout.name = name;
    layout.columns = {C("razdel", 4),   C("podrazd", 10), C("stat", 3),    C("cstat", 10),
                      C("vrash", 3),    B("sumd", 2),     B("sumk", 2),    B("razn", 2),
                      C("schd", 10),    C("schk", 10),    C("vidb", 1),    D("datdok"),
                      C("viddok", 254), C("numdok", 10),  C("soder", 254), C("rsch", 20),
                      C("koran", 60),   C("koran2", 60),  C("koran3", 60), C("statan", 60),
                      C("statan2", 60), C("statan3", 60)};
    std::vector<db::Args> lines;
    for (const MovementRow& r : s.rows) {
        if (detailOnly && r.grItog != 0) {
            continue;
        }
        const db::Args line{r.field(F::Razdel),
                            r.field(F::Podrazd),
                            r.field(F::Stat),
                            r.field(F::Cstat),
                            r.field(F::Vrash),
                            r.sumd,
                            r.sumk,
                            r.razn,
                            r.field(F::Schd),
                            r.field(F::Schk),
                            r.field(F::Vidb),
                            r.datdok,
                            r.viddok,
                            r.field(F::Numdok),
                            r.soder(),
                            r.field(F::Rsch),
                            r.field(F::Koran),
                            r.field(F::Koran2),
                            r.field(F::Koran3),
                            r.field(F::Statan),
                            r.field(F::Statan2),
                            r.field(F::Statan3)};
        lines.push_back(line);
    }
    return db::fillCursor(db, name, layout, lines);
}

}  // namespace

shell::ExcelResult printMaskMovement(db::Database& db, const MovementStatement& statement,
                                     const MovementPrint& p) {
    if (!writeTable(db, p.cursorName, statement, p.detailOnly)) {
        db.dropCursor(p.cursorName);
        return {};
    }
    shell::CExportTableToExcel excel(db, QString::fromUtf8(kMovementTemplate), p.workingDate);
    excel.SetEnableNull(true);
    excel.SetPath(p.templatesFolder, p.outputFolder);
    // The period, the masks and the filters stay on the screen: the sheet is the rows alone.
    excel.SetText(1, p.organfull);
    excel.SelectCursor(p.cursorName);
    shell::ExcelResult out = excel.ExportToExel(p.cellByCell);
    db.dropCursor(p.cursorName);
    return out;
}

}  // namespace vorn::ledger
