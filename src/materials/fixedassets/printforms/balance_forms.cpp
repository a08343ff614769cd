// The inventory list of the precious metals the assets contain (9), the act of the results of
// an inventory (14) and the statement of the balances of fixed assets (15).

#include "materials/fixedassets/printforms/statement_forms.h"

#include "shell/services/propis.h"
#include "shell/services/session.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::materials::fixedassets {

// Builds one sheet. A single pass over the filtered items writes the rows and adds up the grams
// per metal and over all metals. The slots in words can be filled only after that pass, because
// they need the final count and sums.
FormPlan preciousMetals(const FormContext& c) {
    const PrintFormsPreparation& p = c.p;
    shell::Session& s = c.session;
    FormPlan plan;
    plan.cellByCell = p.cellByCell;
    FormSheet sheet;
    auto& t = sheet.texts;
    t[2] = formDate(c, "d0.mm.YY", s.odate.GetDate());
    t[3] = s.oorg.GetCur_okpo();
    t[4] = formDate(c, "d0 MM2 YY г.", p.to);
    // The chairman and members 1 to 3: the form signs four.
    std::map<int, QString> commission;
    commissionTexts(c, commission, false);
    // The commission goes into a scratch map first, so only slots 10 to 17 reach the sheet
    // whatever else commissionTexts writes. Indexing a missing slot yields an empty string, so all
    // eight slots are set.
    for (int n = 10; n <= 17; ++n) {
        t[n] = commission[n];
    }
    QStringList names{"npp", "immat", "kodmat", "okei", "edizm", "datizg", "numinv", "zav_num",
                      "model"};
    QString kinds = QStringLiteral("ISSSSSSSS");
    // Each metal adds a G column, and every metal after the first puts an R column before it.
    // Names and kind letters must grow together. Nine metals give 9 + 9 + 8 = 26 columns, which is
    // also the number of cells the row loop writes.
    for (std::size_t m = 0; m < metalColumns().size(); ++m) {
        if (m > 0) {
            names << QStringLiteral("zero%1").arg(m);
            kinds += u'R';
        }
        names << QString::fromLatin1(metalColumns()[m]);
        kinds += u'G';
    }
    FormTable table{formColumns(names, kinds), {}};
    const grids::GridCondition where = p.itemRows();
    std::array<Fixed<9>, 9> sums{};
    Fixed<9> all;
    int n = 0;
    for (const StatementItem& i : readStatementItems(s.database(), p.statement, &where, kCards | kMetals | kUnits)) {
        // Rows with no positive quantity, no directory item, no card or no metals are left out
        // before the number is taken, so npp runs without gaps and the count in words equals the
        // rows printed.
        if (i.kolm_ok <= Quantity() || !i.inDirectory || !i.card || !i.metals) {
            continue;
        }
        db::Args r{++n, i.immat, i.kodmat, i.unitKnown ? i.okei : QStringLiteral("   "), i.edizm,
                   dayText(i.datizg), i.numinv, i.zavNum, i.model};
        for (std::size_t m = 0; m < 9; ++m) {
            // This fills the zeroN column that precedes each metal but the first. Without it the
            // later cells would shift against the headings.
            if (m > 0) {
                r.push_back(Fixed<6>());
            }
            // The quantity times the content of one unit, exact.
            const Fixed<9> grams = multiply<9>(i.kolm_ok, i.content[m]);
            sums[m] += grams;
            all += grams;
            r.push_back(grams);
        }
        table.rows.push_back(std::move(r));
    }
    const QString count = shell::propis_1c(Quantity::fromWhole(n));
    t[5] = count;
    t[6] = count;
    // With no rows slot 7 stays unset, while slots 5 and 6 still carry the count of zero in words.
    if (n > 0) {
        t[7] = gramsInWords(all, false);
    }
    // Metal m owns slot 20 + m, so the first metal has slot 20 and the ninth slot 28. A metal with
    // a zero sum leaves its slot unset.
    for (std::size_t m = 0; m < 9; ++m) {
        if (!sums[m].isZero()) {
            t[20 + int(m)] = gramsInWords(sums[m], true);
        }
    }
    sheet.tables.push_back(std::move(table));
    plan.sheets.push_back(std::move(sheet));
    return plan;
}

// Fills text slots alone: it reads no statement rows and adds no table, hence the Slots write
// mode.
FormPlan inventoryResults(const FormContext& c) {
    const PrintFormsPreparation& p = c.p;
    shell::Session& s = c.session;
    FormPlan plan;
    plan.write = FormPlan::Write::Slots;
    plan.cellByCell = p.cellByCell;
    FormSheet sheet;
    auto& t = sheet.texts;
    const QDate today = s.odate.GetDate();
    t[4] = formDate(c, "d0.mm.YY", p.from);
    t[5] = formDate(c, "d0.mm.YY", p.to);
    t[8] = s.oorg.GetCur_okpo();
    t[9] = formDate(c, "d0.mm.YY", today);
    commissionTexts(c, t, false);
    t[20] = s.oorg.GetCur_rukfio();
    t[21] = s.oorg.GetCur_glavfio();
    t[23] = p.personName;
    t[25] = formDate(c, "d0 MM2 YY г.", today);
    plan.sheets.push_back(std::move(sheet));
    return plan;
}

// Lists the items by account with a total for each and a grand total. The last cell tells the
// row's format: 1 for an account heading, 0 for an item, 2 for an account total, 3 for the grand
// total. The sheet is dated the day after the period, so a period ending on 31 March gives 1
// April.
FormPlan assetBalances(const FormContext& c) {
    const PrintFormsPreparation& p = c.p;
    FormPlan plan;
    plan.cellByCell = p.cellByCell;
    // The refusal is returned before any query, and the plan then has no sheets.
    if (!p.inventoryColumns) {
        plan.refusal = QString::fromUtf8(kBalancesMessage);
        return plan;
    }
    FormSheet sheet;
    // The day on which the balances stand.
    sheet.texts[2] = formDate(c, "d0.mm.YY г.", p.to.isValid() ? p.to.addDays(1) : QDate());
    const grids::GridCondition where = p.itemRows();
    std::vector<StatementItem> items =
        readStatementItems(c.session.database(), p.statement, &where, kDirectoryOnly);
    // The grouping loop below needs the rows of one account side by side. Rows equal in account
    // and name keep the order in which they were read.
    std::stable_sort(items.begin(), items.end(), [](const StatementItem& a, const StatementItem& b) {
        return std::tie(a.sch, a.immat) < std::tie(b.sch, b.immat);
    });
    FormTable table{formColumns({"caption", "immat", "kolm_ok", "datvvod", "pr_izn", "cena_ok",
                                 "summ_ok", "formatline"},
                                QStringLiteral("SSQSMVMI")),
                    {}};
    const Quantity zero;
    Value5 value;
    Money residual;
    // The outer loop has no step of its own. The inner loop moves i, and its first test always
    // holds because sch was taken from that same row. Accounts A, A, B give the formats 1, 0, 0,
    // 2, 1, 0, 2, 3.
    for (std::size_t i = 0; i < items.size();) {
        const QString sch = items[i].sch;
        table.rows.push_back({sch, QString(), zero, QString(), Money(), Value5(), Money(), 1});
        Value5 accountValue;
        Money accountResidual;
        for (; i < items.size() && items[i].sch == sch; ++i) {
            const StatementItem& s = items[i];
            table.rows.push_back({QString(), s.immat, s.kolm_ok, dayText(s.datvvod), s.pr_izn,
                                  s.cena_ok, s.summ_ok, 0});
            accountValue += s.cena_ok;
            accountResidual += s.summ_ok;
        }
        table.rows.push_back({QStringLiteral("Итого по ") + sch + u':', QString(), zero, QString(),
                              Money(), accountValue, accountResidual, 2});
        value += accountValue;
        residual += accountResidual;
    }
    // This row is added even when there are no items, so an empty list prints a single total of
    // zeros.
    table.rows.push_back(
        {QStringLiteral("ВСЕГО:"), QString(), zero, QString(), Money(), value, residual, 3});
    sheet.tables.push_back(std::move(table));
    plan.sheets.push_back(std::move(sheet));
    return plan;
}

}  // namespace vorn::materials::fixedassets
