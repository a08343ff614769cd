#include "ledger/transfer_journal_print.h"

#include "platform/xlsx/workbook.h"

namespace vorn::ledger {

QString transferGroupingText(TransferGrouping grouping) {
    switch (grouping) {
        case TransferGrouping::ByAdministrator:
            return QStringLiteral("по коду администратора");
        case TransferGrouping::ByOrganisation:
            return QStringLiteral("по организациям");
        case TransferGrouping::ByCode:
            break;
    }
    return QStringLiteral("по коду дохода");
}

shell::ExcelResult printTransferJournal(db::Database& db, const std::vector<TransferLine>& lines,
                                        const TransferJournalPrint& p) {
    using namespace db::col;
    std::vector<db::Args> rows;
    for (const TransferLine& l : lines) {
        if (l.kind == TransferLine::Kind::Posting) {
            rows.push_back({l.date, (l.koddok + QLatin1Char(' ') + l.numdok).trimmed(), l.soder,
                            l.schd, l.schk, l.vidb, l.code, l.sum});
        } else {
            rows.push_back({QString(), QString(), l.caption, QString(), QString(), QString(),
                            QString(), l.sum});
        }
    }
    return printRows(db, kTransferJournalTemplate, p,
                     {D("datdok"), C("doc", 40), C("soder", 254), C("schd", 10), C("schk", 10),
                      C("vidb", 1), C("code", 27), B("sumop", 2)},
                     rows, {printPeriod(p.from, p.to), transferGroupingText(p.grouping)},
                     [&](xlsx::Sheet& sheet) {
                         // A group's line and the total stand out as in the grid.
                         for (std::size_t i = 0; i < lines.size(); ++i) {
                             if (lines[i].kind != TransferLine::Kind::Posting) {
                                 for (int c = 1; c <= 8; ++c) {
                                     sheet.setFillRgb(6 + int(i), c, QStringLiteral("FFF0F0F0"));
                                 }
                             }
                         }
                     });
}

}  // namespace vorn::ledger
