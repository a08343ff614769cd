#include "ledger/contract_turnover_print.h"

#include "platform/xlsx/workbook.h"

namespace vorn::ledger {

namespace {

// The template's columns of a contract, in the order of contractColumnChoices.
constexpr int kContractColumns = 11;

// A date the contract lacks is an empty text: the engine takes a column for dates only when
// each of its values is one or is empty.
db::Value dateOf(const QDate& d) {
    return d.isValid() ? db::Value(d) : db::Value(QString());
}

}  // namespace

std::optional<std::size_t> contractCaptionColumn(const std::vector<bool>& shown) {
    for (std::size_t c = 0; c < shown.size() && c < std::size_t(kContractColumns); ++c) {
        if (shown[c] && c != 2 && c != 6 && c != 7 && c != 8) {
            return c;
        }
    }
    return std::nullopt;
}

shell::ExcelResult printContractTurnover(db::Database& db,
                                         const std::vector<ContractTurnoverLine>& lines,
                                         const ContractTurnoverPrint& p) {
    using namespace db::col;
    const auto shown = [&](int column) {
        return column < int(p.shown.size()) && p.shown[std::size_t(column)];
    };
    std::vector<db::Args> rows;
    ContractTurnoverLine total;
    for (const ContractTurnoverLine& l : lines) {
        rows.push_back({l.name, l.content, dateOf(l.date), l.number, l.regnum, l.registry, l.sum,
                        dateOf(l.begin), dateOf(l.end), l.kind, l.group, l.opening, l.obligations,
                        l.payments, l.closing});
        total.sum += l.sum;
        total.opening += l.opening;
        total.obligations += l.obligations;
        total.payments += l.payments;
        total.closing += l.closing;
    }
    db::Args last{QString(), QString(), QString(), QString(), QString(), QString(),
                  total.sum, QString(), QString(), QString(), QString(), total.opening,
                  total.obligations, total.payments, total.closing};
    if (const auto at = contractCaptionColumn(p.shown)) {
        last[*at] = QStringLiteral("Итого");
    }
    rows.push_back(last);
    return printRows(
        db, kContractTurnoverTemplate, p,
        {C("ob_name", 254), C("ob_soder", 254), D("ob_date"), C("ob_num", 30), C("ob_regnum", 30),
         C("numreestr", 30), B("ob_sum", 2).null(), D("ob_begin"), D("ob_end"), C("kind", 60),
         C("grp", 60), B("opening", 2), B("obligations", 2), B("payments", 2), B("closing", 2)},
        rows, {printPeriod(p.from, p.to)}, [&](xlsx::Sheet& sheet) {
            // The columns the workstation does not show go, from the right; the first, which
            // also holds the headings above the table, is hidden instead.
            for (int c = kContractColumns - 1; c >= 1; --c) {
                if (!shown(c)) {
                    sheet.deleteColumn(c + 1);
                }
            }
            if (!shown(0)) {
                sheet.setColumnHidden(1, true);
            }
        });
}

}  // namespace vorn::ledger
