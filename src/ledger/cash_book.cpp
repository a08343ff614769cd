#include "ledger/cash_book.h"

#include "ledger/journal_code.h"
#include "ledger/statement_account.h"
#include "shell/services/leading_number.h"
#include "shell/services/parameter_stores.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace vorn::ledger {

namespace {

// A posting on one side of the till, as the book lists it.
struct TillPosting {
    std::int64_t id = 0;
    std::int64_t counter = 0;
    QDate date;
    QString vidb;
    QString numdok;
    QString soder;
    QString give;
    QString account;
    Money sum;
    bool receipt = true;
    std::int64_t number = 0;   // the number's order
    bool receiptLast = false;  // a disbursement: after the day's receipts
};

// The postings of the period on the till's debit side (receipts) and credit side
// (disbursements), each with its document and its order's party. A posting from the till to
// the till is on both.
db::SqlCondition sideQuery(const CashBookChoice& choice, bool receipt) {
    const AccountScope scope(choice.till);
    db::SqlCondition where =
        scope.condition(receipt ? QStringLiteral("o.schd") : QStringLiteral("o.schk"));
    where.append(postingChoice(choice.statement));
    where.append(postingPeriod(choice.statement));
    const QString sql =
        QStringLiteral(
            "SELECT o.id, o.counter, o.doc_datdok AS datdok, o.vidb, o.sumop, o.%1 AS kor, "
            "d.numdok, d.soder, (SELECT p.give FROM %2 p WHERE p.counter = o.counter "
            "ORDER BY p.rowid LIMIT 1) AS give FROM operab o CROSS JOIN documents d WHERE "
            "d.counter = o.counter AND ")
            .arg(receipt ? QStringLiteral("schk") : QStringLiteral("schd"),
                 receipt ? QStringLiteral("table_viddok_pko") : QStringLiteral("table_viddok_rko"));
    return {sql + where.sql, where.args};
}

// The number order of cash orders: by the number's leading digits, then as text.
std::int64_t numberKey(const QString& numdok) {
    const auto n = shell::leadingNumber(numdok);
    return n ? *n : std::numeric_limits<std::int64_t>::max();
}

bool readSide(db::Database& db, const CashBookChoice& choice, bool receipt,
              std::vector<TillPosting>& into) {
    const db::SqlCondition q = sideQuery(choice, receipt);
    const auto text = [](const db::StreamedRow& r, int column) {
        const std::string_view v = r.text(column);
        return QString::fromUtf8(v.data(), qsizetype(v.size()));
    };
    // Read as the engine gives them, in the order of the statement's columns; stored texts
    // hold no trailing blanks.
    return db.forEachRow(q.sql, q.args, [&](const db::StreamedRow& r) {
        TillPosting& p = into.emplace_back();
        p.id = r.integer(0);
        p.counter = r.integer(1);
        p.date = QDate::fromString(text(r, 2), Qt::ISODate);
        p.vidb = text(r, 3);
        p.sum = r.fixed<2>(4);
        p.account = text(r, 5);
        p.numdok = text(r, 6);
        p.soder = text(r, 7);
        p.give = text(r, 8);
        p.receipt = receipt;
        p.receiptLast = !receipt;
        p.number = numberKey(p.numdok);
    });
}

// The days before the period on which each book's till moved since the first day of the
// period's year: where the period's sheets take up their numbers. Keyed by budget kind, or by
// the empty text for one book.
std::optional<std::map<QString, int>> sheetsBefore(db::Database& db, const CashBookChoice& choice) {
    std::map<QString, int> out;
    const QDate yearStart(choice.statement.from.year(), 1, 1);
    if (choice.statement.from <= yearStart) {
        return out;
    }
    const AccountScope scope(choice.till);
    const QString kind =
        choice.settings.byBudgetKind ? QStringLiteral("o.vidb") : QStringLiteral("''");
    QStringList parts;
    db::Args args;
    for (const char* column : {"o.schd", "o.schk"}) {
        db::SqlCondition w = scope.condition(QString::fromUtf8(column));
        w.append(postingChoice(choice.statement));
        w.append({QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok < ?"),
                  {yearStart, choice.statement.from}});
        parts << QStringLiteral("SELECT %1 AS k, o.doc_datdok AS day FROM operab o WHERE ")
                         .arg(kind) +
                     w.sql;
        args.insert(args.end(), w.args.begin(), w.args.end());
    }
    const auto rows =
        db.query(QStringLiteral("SELECT k, count(*) AS n FROM (") +
                     parts.join(QStringLiteral(" UNION ")) + QStringLiteral(") GROUP BY k"),
                 args);
    if (!rows) {
        return std::nullopt;
    }
    for (const db::Row& r : *rows) {
        out[rtrim(r["k"].text())] = int(r["n"].integer());
    }
    return out;
}

// A posting's place within its book: the day, receipts first, the number, the document, the
// posting.
auto orderOf(const TillPosting& p) {
    return std::tie(p.date, p.receiptLast, p.number, p.numdok, p.counter, p.id);
}

QString lineText(const CashBookSettings& s, const TillPosting& p) {
    // A document that is no cash order has no party: its content stands in.
    return s.partyText && !p.give.isEmpty() ? p.give : p.soder;
}

}  // namespace

CashBookSettings CashBookSettings::read(shell::ParameterReader& parameters) {
    const auto second = [&](const char* key) {
        return parameters
                   .parameter(QString::fromLatin1(key), QStringLiteral("1"), std::nullopt,
                              std::nullopt)
                   .trimmed() == u"2";
    };
    CashBookSettings s;
    s.byBudgetKind = second("par_kassnum");
    s.partyText = second("par_kasssoder");
    s.byDocuments = second("par_kassview");
    return s;
}

std::optional<Money> tillBalance(db::Database& db, const CashBookChoice& choice, const QDate& day,
                                 const QStringList& kinds) {
    StatementChoice c = choice.statement;
    c.from = day;
    c.kinds = kinds;
    const auto opening = accountOpening(db, c, AccountScope(choice.till), choice.balanceDate);
    if (!opening) {
        return std::nullopt;
    }
    return opening->first - opening->second;
}

std::optional<CashBook> cashBook(db::Database& db, const CashBookChoice& choice) {
    std::vector<TillPosting> postings;
    if (!readSide(db, choice, true, postings) || !readSide(db, choice, false, postings)) {
        return std::nullopt;
    }
    const bool byKind = choice.settings.byBudgetKind;
    // The books: one of every kind, or one for each kind chosen.
    std::vector<QStringList> books;
    if (byKind) {
        QStringList kinds = choice.statement.kinds;
        for (QString& k : kinds) {
            k = rtrim(k);
        }
        kinds.sort();
        kinds.removeDuplicates();
        for (const QString& k : kinds) {
            books.push_back({k});
        }
    } else {
        books.push_back(choice.statement.kinds);
    }
    const auto before = sheetsBefore(db, choice);
    if (!before) {
        return std::nullopt;
    }

    // The books' order: each book's days, receipts before disbursements, in number order.
    const auto inOrder = [byKind](const TillPosting& a, const TillPosting& b) {
        if (byKind && a.vidb != b.vidb) {
            return a.vidb < b.vidb;
        }
        return orderOf(a) < orderOf(b);
    };
    std::stable_sort(postings.begin(), postings.end(), inOrder);

    CashBook out;
    std::set<std::pair<std::int64_t, bool>> journaled;
    for (const QStringList& kinds : books) {
        const QString book = byKind ? kinds.value(0) : QString();
        const auto opening = tillBalance(db, choice, choice.statement.from, kinds);
        if (!opening) {
            return std::nullopt;
        }
        out.opening += *opening;
        Money balance = *opening;
        int number = before->count(book) ? before->at(book) : 0;
        int numberedYear = choice.statement.from.year();
        CashBookSheet* sheet = nullptr;
        std::set<std::pair<std::int64_t, bool>> sheetOrders;
        for (const TillPosting& p : postings) {
            if (byKind && p.vidb != book) {
                continue;
            }
            if (!sheet || sheet->date != p.date) {
                // Each year's book numbers its sheets from 1: a period over 1 January opens
                // the new year's first day on sheet 1.
                if (p.date.year() != numberedYear) {
                    numberedYear = p.date.year();
                    number = 0;
                }
                sheet = &out.sheets.emplace_back();
                sheet->date = p.date;
                sheet->vidb = book;
                sheet->number = ++number;
                sheet->opening = balance;
                sheetOrders.clear();
            }
            if (sheetOrders.insert({p.counter, p.receipt}).second) {
                ++(p.receipt ? sheet->receiptOrders : sheet->disbursementOrders);
            }
            const bool joins = choice.settings.byDocuments && !sheet->lines.empty() &&
                               sheet->lines.back().counter == p.counter &&
                               sheet->lines.back().receipt.isZero() != p.receipt;
            if (joins) {
                CashBookLine& l = sheet->lines.back();
                if (!l.account.split(QStringLiteral(", ")).contains(p.account)) {
                    l.account += QStringLiteral(", ") + p.account;
                }
                (p.receipt ? l.receipt : l.disbursement) += p.sum;
            } else {
                CashBookLine& l = sheet->lines.emplace_back();
                l.counter = p.counter;
                l.numdok = p.numdok;
                l.text = lineText(choice.settings, p);
                l.account = p.account;
                (p.receipt ? l.receipt : l.disbursement) = p.sum;
            }
            (p.receipt ? sheet->receipts : sheet->disbursements) += p.sum;
            balance += p.receipt ? p.sum : -p.sum;
            sheet->closing = balance;
        }
        out.closing += balance;
    }
    for (const CashBookSheet& s : out.sheets) {
        out.receipts += s.receipts;
        out.disbursements += s.disbursements;
    }

    // The journal: each order once, by date, receipts before disbursements, in number order;
    // a document on both sides of the till is an order of each.
    std::map<std::pair<std::int64_t, bool>, std::size_t> at;
    std::vector<const TillPosting*> byDate;
    for (const TillPosting& p : postings) {
        byDate.push_back(&p);
    }
    std::stable_sort(byDate.begin(), byDate.end(), [](const TillPosting* a, const TillPosting* b) {
        return orderOf(*a) < orderOf(*b);
    });
    for (const TillPosting* p : byDate) {
        const auto [it, fresh] = at.try_emplace({p->counter, p->receipt}, out.journal.size());
        if (fresh) {
            CashJournalRow& r = out.journal.emplace_back();
            r.number = int(out.journal.size());
            r.counter = p->counter;
            r.date = p->date;
            r.numdok = p->numdok;
            r.receipt = p->receipt;
            r.text = lineText(choice.settings, *p);
        }
        out.journal[it->second].sum += p->sum;
    }
    return out;
}

db::SqlCondition cashLinePostings(const CashBookChoice& choice, const CashBookSheet& sheet,
                                  const CashBookLine& line, bool receipt) {
    const AccountScope scope(choice.till);
    db::SqlCondition w{QStringLiteral("d.counter = o.counter AND o.counter = ?"),
                       {qlonglong(line.counter)}};
    w.append(scope.condition(receipt ? QStringLiteral("o.schd") : QStringLiteral("o.schk")));
    StatementChoice c = choice.statement;
    if (!sheet.vidb.isEmpty()) {
        c.kinds = {sheet.vidb};
    }
    w.append(postingChoice(c));
    w.append(postingPeriod(c));
    return w;
}

}  // namespace vorn::ledger
