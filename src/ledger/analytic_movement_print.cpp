#include "ledger/analytic_movement_print.h"

#include "ledger/journal_code.h"
#include "platform/db/cursor_rows.h"
#include "platform/db/functions.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/excel/excel_output.h"

#include <QDir>
#include <QTemporaryFile>

namespace vorn::ledger {

namespace {

using F = AnalyticField;

bool writeRows(db::Database& db, const QString& name, std::vector<db::Column> columns,
               const std::vector<db::Args>& lines) {
    db::TableDef layout;
    layout.name = name;
    layout.columns = std::move(columns);
    return db::fillCursor(db, name, layout, lines);
}

// The statement's rows with the 23 columns of the sheet: the grouping codes printed, those the
// statement was not grouped by empty.
std::vector<db::Args> statementLines(const ItemMovement& s, bool subtotalsHidden) {
    std::vector<db::Args> out;
    for (const ItemMovementRow& r : s.rows) {
        if (subtotalsHidden && r.grItog == 2) {
            continue;
        }
        out.push_back({r.kod,
                       r.im,
                       r.field(F::Vidb),
                       r.field(F::Vr),
                       r.field(F::Razdel),
                       r.field(F::Podrazd),
                       r.field(F::Stat),
                       r.field(F::Cstat),
                       r.field(F::Vrash),
                       r.field(F::Dohod),
                       r.sumNd,
                       r.sumNk,
                       r.sumOd,
                       r.sumOk,
                       r.sumKd,
                       r.sumKk,
                       r.meanstype,
                       r.field(F::Koran),
                       r.field(F::Koran2),
                       r.field(F::Koran3),
                       r.field(F::Statan),
                       r.field(F::Statdop),
                       r.field(F::Statan3),
                       r.grItog == 1   ? 0
                       : r.grItog == 2 ? 1
                                       : 2});
    }
    return out;
}

std::vector<db::Column> statementColumns() {
    using namespace db::col;
    return {C("kod", 10),       C("im", 254),     C("vidb", 1),     C("vr", 2),
            C("razdel", 4),     C("podrazd", 10), C("stat", 3),     C("cstat", 10),
            C("vrash", 3),      C("dohod", 27),   B("sum_nd", 2),   B("sum_nk", 2),
            B("sum_od", 2),     B("sum_ok", 2),   B("sum_kd", 2),   B("sum_kk", 2),
            C("meanstype", 60), C("koran", 30),   C("koran2", 30),  C("koran3", 30),
            C("statan", 10),    C("statdop", 30), C("statan3", 10), I("formatline")};
}

// The subtotals and "ИТОГО:", each subtotal named anew from the organisation's item.
std::optional<std::vector<db::Args>> sheetLines(db::Database& db, const ItemMovement& s,
                                                int organisation) {
    std::vector<db::Args> out;
    for (const ItemMovementRow& r : s.rows) {
        if (r.grItog == 1 || (r.grItog == 3 && r.im != QStringLiteral("ИТОГО:"))) {
            continue;
        }
        QString name = r.im;
        if (r.grItog == 2) {
            const auto rows = db.query(
                u"SELECT a.im FROM analb a JOIN spanalb k ON k.c_tab = a.c_an "
                u"WHERE k.c_org = ? AND k.kod = ? AND a.kodan = ? ORDER BY a.c_tab LIMIT 1",
                {organisation, r.an, r.kod});
            if (!rows) {
                return std::nullopt;
            }
            if (!rows->data.empty() && !rows->data[0][0].isNull()) {
                name = rtrim(rows->data[0][0].text());
            }
        }
        out.push_back({QString(), name, r.sumNd, r.sumNk, r.sumOd, r.sumOk, r.sumKd, r.sumKk,
                       r.grItog == 2 ? 0 : 3});
    }
    return out;
}

const ItemMovementRow* firstTotal(const ItemMovement& s) {
    for (const ItemMovementRow& r : s.rows) {
        if (r.grItog == 3) {
            return &r;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<ItemMovementMenuEntry>& itemMovementMenu() {
    static const std::vector<ItemMovementMenuEntry> menu{
        {ItemMovementForm::Statement, "  Печать выборки", "Движение по аналитике.xlt"},
        {ItemMovementForm::Settlements,
         "  Инвентаризационная опись по дебиторам-кредиторам (Ф-0504089)",
         "Инвентаризационная опись Дебиторов-Кредиторов (Ф-0504089).xlt"},
        {ItemMovementForm::TurnoverSheet, "  Оборотно-сальдовая ведомость по счету",
         "Оборотно-сальдовая ведомость по счету.xlt"},
        {ItemMovementForm::Card, "  Карточка учета средств и расчетов (Ф-0504051)",
         "Карточка учета средств и расчетов (Ф-0504051).xlt"},
        {ItemMovementForm::Inventory,
         "  Инвентаризационная опись остатков на счетах учета (Ф-0504082)",
         "Инвентаризационная опись остатков на счетах учета (Ф-0504082).xlt"},
        {ItemMovementForm::Appendix, "  Приложение ИНВ-17", "Приложение ИНВ-17.xlt"},
        {ItemMovementForm::Receivables, "  Анализ дебиторской задолженности",
         "Анализ дебиторской задолженности.xlt"},
    };
    return menu;
}

QString budgetKindText(const QString& code, const QString& sign, const QString& name) {
    return (code.trimmed() + QStringLiteral(" (") + sign.trimmed() + QStringLiteral(") ") + name)
        .trimmed();
}

QString itemPickerText(const QString& kind, const QString& code, const QString& name) {
    if (!code.trimmed().isEmpty()) {
        return name;
    }
    const QString k = kind.trimmed();
    return !k.isEmpty() && k != QLatin1String("00") ? QStringLiteral("Все коды аналитики.")
                                                    : QString();
}

const std::array<const char*, 10> kCommissionKeys{
    "АС_ПредКомДол", "АС_ПредКомФИО", "АС_ЧКДол1", "АС_ЧКФИО1", "АС_ЧКДол2",
    "АС_ЧКФИО2",     "АС_ЧКДол3",     "АС_ЧКФИО3", "АС_ЧКДол4", "АС_ЧКФИО4"};

ItemFormsChoice ownFiguresChoice(const ItemMovementChoice& now, int year, int cstatSize,
                                 ColumnCondition organisations) {
    ItemFormsChoice own;
    own.account = now.account;
    own.pair = now.pair;
    own.itemKind = now.itemKind;
    own.itemCode = now.itemCode;
    own.from = now.from;
    own.to = now.to;
    own.balanceDate = now.balanceDate.isValid() ? now.balanceDate : QDate(year, 1, 1);
    own.organisation = now.organisation;
    own.year = year;
    own.cstatSize = cstatSize;
    own.kinds = now.kinds;
    own.koran = now.koran;
    own.organisations = std::move(organisations);
    return own;
}

QString itemMovementPeriod(const QDate& from, const QDate& to) {
    const auto shortDate = [](const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
    };
    return QStringLiteral("c  ") + shortDate(from) + QStringLiteral("  по  ") + shortDate(to);
}

namespace {

// The forms of their own figures: their tables, their texts, written cell by cell, saved and
// shown by the engine.
ItemMovementPrinted printOwnFigures(db::Database& db, ItemMovementForm form,
                                    const ItemMovementPrint& p, const char* templateName) {
    using namespace db::col;
    ItemMovementPrinted out;
    QStringList cursors;
    const auto table = [&](const QString& suffix, std::vector<db::Column> columns,
                           const std::vector<db::Args>& lines) {
        const QString name = p.cursorName + suffix;
        cursors << name;
        return writeRows(db, name, std::move(columns), lines);
    };
    bool written = false;
    if (form == ItemMovementForm::Settlements || form == ItemMovementForm::Appendix) {
        auto groups = itemBalances(db, p.own);
        if (!groups) {
            return out;
        }
        const bool byName = form == ItemMovementForm::Appendix;
        // The settlements by account, name and group; the appendix by name, code, account and
        // group; names in the code page's order.
        const auto keyOf = [byName](const ItemBalance& b) {
            std::string k;
            const QStringList parts = byName ? QStringList{b.name, b.code, b.synthetic, b.group}
                                             : QStringList{b.synthetic, b.name, b.group};
            for (const QString& part : parts) {
                db::appendSortKey(part.toStdString(), k);
            }
            return k;
        };
        std::stable_sort(groups->begin(), groups->end(),
                         [&](const auto& a, const auto& b) { return keyOf(a) < keyOf(b); });
        if (byName) {
            std::vector<db::Args> lines;
            int n = 0;
            for (const ItemBalance& b : *groups) {
                lines.push_back({++n, b.name, QString(), QString(), b.debtor ? b.amount : Money(),
                                 b.debtor ? Money() : b.amount});
            }
            written = table(QString(),
                            {I("nomer"), C("im", 254), C("empty1", 1), C("empty2", 1),
                             B("debet", 2), B("kredit", 2)},
                            lines);
        } else {
            std::vector<db::Args> debtors, creditors;
            for (const ItemBalance& b : *groups) {
                (b.debtor ? debtors : creditors).push_back({b.name, b.code, b.amount, b.amount});
            }
            const std::vector<db::Column> columns{C("im", 254), C("code", 60), B("summa", 2),
                                                  B("summa2", 2)};
            written = table(QStringLiteral("_d"), columns, debtors) &&
                      table(QStringLiteral("_k"), columns, creditors);
        }
    } else if (form == ItemMovementForm::Card) {
        const auto card = accountCard(db, p.own);
        if (!card) {
            return out;
        }
        std::vector<db::Args> lines;
        for (const AccountCardRow& r : *card) {
            lines.push_back({r.date, r.journal, r.text, r.debit, r.credit, r.balanceDebit,
                             r.balanceCredit, r.formatLine});
        }
        written = table(QString(),
                        {C("data", 10), C("zur", 10), C("text", 254), B("oborot_d", 2),
                         B("oborot_k", 2), B("ostat_d", 2), B("ostat_k", 2), I("formatline")},
                        lines);
    } else {
        const auto rows = receivables(db, p.own);
        if (!rows) {
            return out;
        }
        std::vector<db::Args> lines;
        for (const ReceivableRow& r : *rows) {
            lines.push_back({r.code, r.atStart, Money(), r.atEnd, Money(), r.deviation});
        }
        written = table(
            QString(),
            {C("code", 20), B("nach", 2), B("zero1", 2), B("kon", 2), B("zero2", 2), B("otkl", 2)},
            lines);
    }
    if (!written) {
        for (const QString& c : cursors) {
            db.dropCursor(c);
        }
        return out;
    }
    shell::CExportTableToExcel excel(db, QString::fromUtf8(templateName), p.workingDate);
    excel.SetEnableNull(true);
    excel.SetPath(p.templatesFolder, p.outputFolder);
    excel.SetText(1, p.organfull);
    excel.SetText(6, p.glavfio);
    const QDate d2 = p.own.to;
    if (form == ItemMovementForm::Settlements) {
        excel.SetText(2, excel.GetDateStr(QStringLiteral("d0 MM2 YY г."), d2));
        excel.SetText(3, p.organ);
        excel.SetText(8, p.okpo);
        excel.SetText(9, excel.GetDateStr(QStringLiteral("d0.mm.YY"), d2));
        for (int i = 0; i < 10; ++i) {
            excel.SetText(10 + i, p.commission[std::size_t(i)]);
        }
    } else if (form == ItemMovementForm::Card) {
        excel.SetText(2, excel.GetDateStr(QStringLiteral("d0 MM2 YY г."), d2));
        excel.SetText(8, p.okpo);
        excel.SetText(9, excel.GetDateStr(QStringLiteral("d0.mm.YY"), d2));
        const QString kind = p.singleKind.trimmed();
        excel.SetText(3, (kind.isEmpty() ? QString() : kind + u' ') + p.own.account);
        excel.SetText(4, QStringLiteral("Наименование дебитора (кредитора)  ") + rtrim(p.itemText));
    } else if (form == ItemMovementForm::Receivables) {
        excel.SetText(2, excel.GetDateStr(QStringLiteral("d0.mm.YY"), d2.addDays(1)));
        excel.SetText(3, p.kindsNames);
        excel.SetText(4, excel.GetDateStr(QStringLiteral("d0.mm.YY"), p.own.from));
    }
    const shell::ExcelResult filled = excel.ExportTablesToExel(cursors.join(u','), true);
    for (const QString& c : cursors) {
        db.dropCursor(c);
    }
    out.ok = filled.ok;
    out.saved = out.shown = excel.savedFile();
    return out;
}

}  // namespace

ItemMovementPrinted printItemMovement(db::Database& db, ItemMovementForm form,
                                      const ItemMovement& s, const ItemMovementPrint& p) {
    ItemMovementPrinted out;
    const auto& menu = itemMovementMenu();
    const auto entry =
        std::find_if(menu.begin(), menu.end(), [form](const auto& e) { return e.form == form; });
    if (entry == menu.end()) {
        return out;
    }
    if (ownFigures(form)) {
        return printOwnFigures(db, form, p, entry->templateName);
    }
    bool written = false;
    if (form == ItemMovementForm::Statement) {
        written =
            writeRows(db, p.cursorName, statementColumns(), statementLines(s, p.subtotalsHidden));
    } else if (form == ItemMovementForm::TurnoverSheet) {
        using namespace db::col;
        const auto lines = sheetLines(db, s, p.organisation);
        written = lines && writeRows(db, p.cursorName,
                                     {C("empty", 1), C("im", 254), B("sum_nd", 2), B("sum_nk", 2),
                                      B("sum_od", 2), B("sum_ok", 2), B("sum_kd", 2),
                                      B("sum_kk", 2), I("formatline")},
                                     *lines);
    } else {
        using namespace db::col;
        std::vector<db::Args> lines;
        for (const ItemMovementRow& r : s.rows) {
            if (r.grItog == 3) {
                lines.push_back({r.sumKd - r.sumKk});
            }
        }
        written = writeRows(db, p.cursorName, {B("ostatok", 2)}, lines);
    }
    if (!written) {
        db.dropCursor(p.cursorName);
        return out;
    }

    shell::CExportTableToExcel excel(db, QString::fromUtf8(entry->templateName), p.workingDate);
    excel.SetEnableNull(true);
    excel.SetPath(p.templatesFolder, p.outputFolder);
    excel.SetText(1, p.organfull);
    excel.SetText(6, p.glavfio);
    excel.SelectCursor(p.cursorName);
    shell::ExcelResult filled;
    if (form == ItemMovementForm::Statement) {
        excel.SetText(2, p.budgetText.trimmed());
        excel.SetText(3, p.account + QStringLiteral("  -  ") + rtrim(p.accountName));
        excel.SetText(4, rtrim(p.itemText));
        excel.SetText(5, itemMovementPeriod(p.from, p.to));
        filled = excel.ExportToExel(p.cellByCell, true);
        if (filled.ok && filled.workbook) {
            // The income code and the expense classification are never printed together; the
            // switch as it stands now decides.
            xlsx::Sheet sheet = filled.workbook->sheet(1);
            if (p.incomeNow) {
                for (int i = 0; i < 5; ++i) {
                    sheet.deleteColumn(5);
                }
            } else {
                sheet.deleteColumn(10);
            }
        }
    } else if (form == ItemMovementForm::TurnoverSheet) {
        excel.SetText(2, p.budgetText.trimmed());
        excel.SetText(3, QStringLiteral("по счету  ") + p.account);
        excel.SetText(5, QStringLiteral("за период   ") + itemMovementPeriod(p.from, p.to));
        filled = excel.ExportToExel(true, true);
        int rows = 0;
        for (const ItemMovementRow& r : s.rows) {
            rows += r.grItog == 2 || (r.grItog == 3 && r.im == QStringLiteral("ИТОГО:"));
        }
        if (filled.ok && filled.workbook && rows <= 2) {
            filled.workbook->sheet(1).deleteRows(12, 1);
        }
    } else {
        excel.SetText(2, excel.GetDateStr(QStringLiteral("\" d0 \" MM2 YY г."), p.to));
        excel.SetText(3, excel.GetDateStr(QStringLiteral("YY"), p.to));
        excel.SetText(8, p.okpo);
        excel.SetText(9, excel.GetDateStr(QStringLiteral("d0.mm.YY"), p.to));
        for (int i = 0; i < 8; ++i) {
            excel.SetText(10 + i, p.commission[std::size_t(i)]);
        }
        const ItemMovementRow* total = firstTotal(s);
        excel.SetText(26,
                      total ? excel.cSetNumToStr((total->sumKd - total->sumKk).toStored()).trimmed()
                            : QStringLiteral("0,00"));
        filled = excel.ExportToExel(true);
        out.ok = filled.ok;
        out.saved = out.shown = excel.savedFile();
    }
    db.dropCursor(p.cursorName);
    if (form != ItemMovementForm::Inventory && filled.ok && filled.workbook) {
        out.shown = shell::showTemporaryCopy(*filled.workbook);
        out.ok = !out.shown.isEmpty();
    }
    return out;
}

}  // namespace vorn::ledger
