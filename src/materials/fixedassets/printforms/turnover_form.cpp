// The turnover statement of non-financial assets (form 0504035) in its three variants: every
// item of the statement (22), those the directory prices at 100 000,00 or more (25), and the
// accumulated depreciation with its movement (27).

#include "materials/fixedassets/printforms/statement_forms.h"

#include "materials/inventories/inventory_forms.h"
#include "shell/services/session.h"

#include <algorithm>
#include <array>

namespace vorn::materials::fixedassets {

// Builds a plan with one sheet and one table: the lines sorted by name, then their total. The code
// picks the variant: 25 only narrows the choice of items, while 27 replaces the values and the
// turnover quantities and changes the side captions. The plan keeps the default way of writing, so
// writePlan() selects this table for the export.
FormPlan turnoverStatement(const FormContext& c) {
    const PrintFormsPreparation& p = c.p;
    const bool depreciation = c.code == u"27";
    const bool costly = c.code == u"25";
    FormPlan plan;
    plan.cellByCell = p.cellByCell;
    FormSheet sheet;
    auto& t = sheet.texts;
    t[2] = formDate(c, "d0.mm.YY", c.session.odate.GetDate());
    t[3] = formDate(c, "MM1 YY г.", p.to);
    t[6] = p.placeName;
    t[8] = c.session.oorg.GetCur_okpo();
    if (!p.account.trimmed().isEmpty()) {
        t[9] = inventories::filterAccountLine(p.vidb, p.account);
    }
    t[11] = formDate(c, "1 MM2 YY г.", p.from);
    t[12] = formDate(c, "MM1", p.to);
    // Stepping from the first of the month gives the day after the closing month: an end of
    // 15.12.2024 gives 01.01.2025. An empty end date is passed on as empty.
    t[13] = formDate(c, "1 MM2 YY г.",
                     p.to.isValid() ? QDate(p.to.year(), p.to.month(), 1).addMonths(1) : QDate());
    t[23] = p.personName;
    // The side of the opening balance, of the two turnovers and of the closing balance.
    const std::array<const char*, 4> sides =
        depreciation ? std::array<const char*, 4>{"кредит", "дебет", "кредит", "кредит"}
                     : std::array<const char*, 4>{"дебет", "дебет", "кредит", "дебет"};
    // Slots 24 to 27 follow the order of the kol and value arrays: opening, debit turnover, credit
    // turnover, closing.
    for (int i = 0; i < 4; ++i) {
        t[24 + i] = QString::fromUtf8(sides[std::size_t(i)]);
    }

    struct Line {
        QString numinv, immat, edizm;
        std::array<Quantity, 4> kol;
        std::array<Value5, 4> value;
    };
    std::vector<Line> lines;
    const Fixed<6> threshold = Fixed<6>::fromWhole(100000);
    for (const StatementItem& s : readStatementItems(c.session.database(), p.statement, nullptr, kDirectoryOnly)) {
        // A row without an item code or without a directory entry is left out of all three
        // variants, and so out of the total. A price of exactly 100000 stays in the costly one.
        if (s.kodmat.isEmpty() || !s.inDirectory || (costly && s.dirPrice < threshold)) {
            continue;
        }
        Line l{s.numinv, s.immat, s.edizm, {s.kolm_on, s.kolm_d, s.kolm_k, s.kolm_ok},
               {s.cena_on, s.cena_d, s.cena_k, s.cena_ok}};
        if (depreciation) {
            // A fall of the depreciation is a debit turnover, a rise a credit one.
            const Value5 start = s.cena_on - s.summ_on.to<5>();
            // With an opening value of 1000, of which 700 is residual, the start is 300. An end of
            // 350 gives debit 0 and credit 50; an end of 200 gives debit 100 and credit 0. Start
            // less debit plus credit thus equals the end on each line.
            const Value5 end = s.am_nach.to<5>();
            l.kol = {s.kolm_on, Quantity(), Quantity(), s.kolm_ok};
            l.value = {start, std::max(start - end, Value5()), std::max(end - start, Value5()),
                       end};
        }
        lines.push_back(std::move(l));
    }
    // Items of the same name keep the statement's order. Names compare by character code, so
    // capitals and small letters sort apart.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.immat < b.immat; });
    // The total is the sum of the lines printed above it.
    Line total{QString(), QStringLiteral("ИТОГО: "), QString(), {}, {}};
    for (const Line& l : lines) {
        for (std::size_t i = 0; i < 4; ++i) {
            // The depreciation variant totals values only; the quantities of its total line stay
            // zero.
            if (!depreciation) {
                total.kol[i] += l.kol[i];
            }
            total.value[i] += l.value[i];
        }
    }
    FormTable table;
    // The letters go with the names one by one: a number, three texts, four pairs of quantity and
    // value, and the line's mark.
    table.columns = formColumns({"id", "numinv", "immat", "edizm", "kolm_on", "cena_on", "kolm_d",
                                 "cena_d", "kolm_k", "cena_k", "kolm_ok", "cena_ok", "formatline"},
                                QStringLiteral("ISSSQVQVQVQVI"));
    int id = 0;
    auto put = [&](const Line& l, int formatline) {
        // The cells must follow the columns above: four here, eight from the loop and the mark,
        // thirteen in all. The id runs on through the total line.
        db::Args r{++id, l.numinv, l.immat, l.edizm};
        for (std::size_t i = 0; i < 4; ++i) {
            r.push_back(l.kol[i]);
            r.push_back(l.value[i]);
        }
        r.push_back(formatline);
        table.rows.push_back(std::move(r));
    };
    for (const Line& l : lines) {
        put(l, 0);
    }
    // The mark 1 tells the total from the item lines. It is added even when no item was chosen, so
    // the table then holds a single line of zeros.
    put(total, 1);
    sheet.tables.push_back(std::move(table));
    plan.sheets.push_back(std::move(sheet));
    return plan;
}

}  // namespace vorn::materials::fixedassets
