#include "ledger/form_kassbook_new.h"

#include "ledger/drill_list.h"
#include "platform/ui/ui.h"
#include "shell/services/parameter_stores.h"

namespace vorn::ledger {

namespace {

QString amount(Money m) {
    return m.isZero() ? QString() : report::money(m.units());
}

// Row kinds of the display: 1 a sheet's heading, 2 a balance or total, 0 an order.
const report::RowStyle kHeadingStyle{true, false, QStringLiteral("#e0e0e0")};
const report::RowStyle kSummaryStyle{true, false, QStringLiteral("#f0f0f0")};

}  // namespace

StatementDisplay cashBookDisplay(const QString& title, const CashBook& book) {
    StatementDisplay d;
    report::Layout& l = d.report.layout;
    l.name = QStringLiteral("report_kassbook");
    l.title = title;
    l.landscape = false;
    l.values = {{QStringLiteral("Остаток на начало периода:"), report::money(book.opening.units())},
                {QStringLiteral("Приход за период:"), report::money(book.receipts.units())},
                {QStringLiteral("Расход за период:"), report::money(book.disbursements.units())},
                {QStringLiteral("Остаток на конец периода:"), report::money(book.closing.units())}};
    l.columns = {{QStringLiteral("Номер документа"), 10},
                 {QStringLiteral("От кого получено или кому выдано"), 40},
                 {QStringLiteral("Корр. счет"), 12},
                 {QStringLiteral("Приход, руб."), 14, report::Align::Right},
                 {QStringLiteral("Расход, руб."), 14, report::Align::Right}};
    l.styles[1] = kHeadingStyle;
    l.styles[2] = kSummaryStyle;
    for (const CashBookSheet& s : book.sheets) {
        QString heading = QStringLiteral("КАССА за ") +
                          s.date.toString(QStringLiteral("dd.MM.yyyy")) +
                          QStringLiteral("   Лист ") + QString::number(s.number);
        if (!s.vidb.isEmpty()) {
            heading += QStringLiteral("   Вид бюджета ") + s.vidb;
        }
        d.report.rows.push_back({{QString(), heading, QString(), QString(), QString()}, 1});
        const std::vector<CashSheetLine> lines = sheetLines(s);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const CashSheetLine& c = lines[i];
            // The balances stand in the receipt column, the day's totals in both.
            const bool balance = i == 0 || i + 1 == lines.size();
            const bool totals = i + 2 == lines.size();
            d.report.rows.push_back(
                {{c.numdok, c.text, c.account,
                  balance || totals ? report::money(c.receipt.units()) : amount(c.receipt),
                  totals ? report::money(c.disbursement.units()) : amount(c.disbursement)},
                 balance || totals ? 2 : 0});
        }
    }
    d.values = {{QStringLiteral("m_kassbook_title"), title}};
    return d;
}

std::optional<CashBook> form_kassbook_new::compute(const StatementFilters& f) {
    const auto choice = choiceOf(f);
    if (!choice) {
        return std::nullopt;
    }
    const auto date = balanceDate();
    if (!date) {
        return std::nullopt;
    }
    CashBookChoice c;
    c.statement = *choice;
    c.balanceDate = *date;
    c.settings = CashBookSettings::read(c_.parameters);
    auto book = cashBook(c_.db, c);
    if (book) {
        choice_ = c;
        book_ = *book;
    }
    return book;
}

bool form_kassbook_new::cmdGo(const StatementFilters& f) {
    const auto book = compute(f);
    if (!book) {
        return false;
    }
    show(cashBookDisplay(QStringLiteral("Кассовая книга за период с %1 по %2")
                             .arg(f.from.toString(QStringLiteral("dd.MM.yyyy")),
                                  f.to.toString(QStringLiteral("dd.MM.yyyy"))),
                         *book));
    return true;
}

shell::ExcelResult form_kassbook_new::cmdPrintBook(const StatementFilters& f,
                                                   const CashBookPrint& p) {
    const auto book = compute(f);
    if (!book) {
        return {};
    }
    if (book->sheets.empty()) {
        c_.ui.messageBox(QString::fromUtf8(kNothing), ui::kIconInformation,
                         QString::fromUtf8(kCaption));
        return {};
    }
    return printCashBook(c_.db, *book, p);
}

shell::ExcelResult form_kassbook_new::cmdPrintJournal(const StatementFilters& f,
                                                      const CashBookPrint& p) {
    const auto book = compute(f);
    if (!book) {
        return {};
    }
    if (book->journal.empty()) {
        c_.ui.messageBox(QString::fromUtf8(kNothing), ui::kIconInformation,
                         QString::fromUtf8(kCaption));
        return {};
    }
    return printCashJournal(c_.db, *book, f.from, f.to, p);
}

std::optional<db::SqlCondition> form_kassbook_new::drillDown(int row, int position,
                                                             const QString& enumerate) const {
    if (position != 4 && position != 5) {
        return std::nullopt;
    }
    // Each sheet stands in the display as its heading, its opening, its lines, its totals and
    // its closing.
    int at = 0;
    for (const CashBookSheet& s : book_.sheets) {
        const int line = row - at - 2;
        if (line >= 0 && line < int(s.lines.size())) {
            const CashBookLine& l = s.lines[std::size_t(line)];
            if ((position == 4 ? l.receipt : l.disbursement).isZero()) {
                return std::nullopt;
            }
            return postingsDrillList(cashLinePostings(choice_, s, l, position == 4), enumerate);
        }
        at += int(s.lines.size()) + 4;
    }
    return std::nullopt;
}

}  // namespace vorn::ledger
