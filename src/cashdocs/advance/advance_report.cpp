/*
 * Keeps the header of an advance report, works out its figures from the document's operations and
 * lays both out as the content of a printed form. The figures come in two stages: one pass over
 * the document's own operations yields the person, the entries and the amounts spent, returned and
 * paid out, and a query over other documents then finds the advance received. The second stage
 * relies on the person, budget kinds and accounts gathered in the first. Laying out the form reads
 * the finished figures and changes nothing in the database.
 */
#include "cashdocs/advance/advance_report.h"

#include "platform/db/sql_condition.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/propis.h"
#include "shell/services/record_stamp.h"
#include "shell/services/session.h"

#include <algorithm>
#include <map>

namespace vorn::cashdocs {
namespace {

// The code is looked up in the table that the organisation's kind points to; the lowest rowid wins
// among duplicates. A blank kind or code, a failed query and an unknown item all give an empty
// name, so callers test for emptiness and need no error path.
QString itemName(db::Database& db, int org, const QString& kind, const QString& code) {
    if (kind.trimmed().isEmpty() || code.trimmed().isEmpty()) {
        return {};
    }
    const auto im = db.scalar(
        u"SELECT a.im FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
        u"WHERE s.c_org = ? AND s.kod = ? AND a.kodan = ? ORDER BY a.rowid LIMIT 1",
        {org, kind.trimmed(), code.trimmed()});
    return im ? im->text().trimmed() : QString();
}

// The money the person pays back or is paid: the cash desk, or the institution's own
// accounts (201) for a return or an overspend paid through the bank.
bool moneyAccount(const QString& account) {
    return account.startsWith(u"201") || onCash(account);
}

QString amountText(Money m) {
    return m.isZero() ? QString() : m.toString(u',');
}

}  // namespace

// A failed query and an absent row give the same empty result, so a caller cannot tell them apart
// from it.
std::optional<AdvanceHeader> readAdvanceHeader(db::Database& db, std::int64_t counter) {
    auto rows = db.query(
        u"SELECT c_tab_org, im_org2, adr_org2, s_prim FROM table_viddok_avans WHERE counter = ? "
        u"ORDER BY rowid LIMIT 1",
        {qlonglong(counter)});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const db::Row r = (*rows)[0];
    AdvanceHeader h;
    h.c_tab_org = r[0].integer();
    h.im_org2 = r[1].text();
    h.adr_org2 = r[2].text();
    h.s_prim = r[3].text();
    return h;
}

AdvanceSave storeAdvanceHeader(db::Database& db, std::int64_t counter,
                               const AdvanceHeader& header) {
    // The looks and the write in one transaction: two workstations saving the report of one
    // document leave one row, the later save's, and a document deleted meanwhile gets none.
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return AdvanceSave::Failed;
    }
    // Three outcomes: no value means the check itself failed, false means the document is gone,
    // true lets the write go on. Both early returns come before anything is written.
    const std::optional<bool> stored = shell::documentStored(db, counter);
    if (!stored) {
        return AdvanceSave::Failed;
    }
    if (!*stored) {
        return AdvanceSave::NoDocument;
    }
    const auto found = db.scalar(u"SELECT count(*) FROM table_viddok_avans WHERE counter = ?",
                                 {qlonglong(counter)});
    if (!found) {
        return AdvanceSave::Failed;
    }
    const std::vector<std::pair<QString, db::Value>> fields{
        {QStringLiteral("c_tab_org"), qlonglong(header.c_tab_org)},
        {QStringLiteral("im_org2"), header.im_org2},
        {QStringLiteral("adr_org2"), header.adr_org2},
        {QStringLiteral("s_prim"), header.s_prim},
    };
    bool written = false;
    // The count picks the statement. An update reaches all rows of the counter, so duplicates end
    // up with the same header.
    if (found->integer() > 0) {
        written = db.update(u"table_viddok_avans", fields, u"counter = ?", {qlonglong(counter)});
    } else {
        // The counter is added for the insert alone; an update finds its rows by it and leaves it
        // as it is.
        auto values = fields;
        values.insert(values.begin(), {QStringLiteral("counter"), qlonglong(counter)});
        written = db.insert(u"table_viddok_avans", values);
    }
    // The commit is attempted only after a successful write, and its own failure is reported as
    // Failed too.
    return written && tx.commit() ? AdvanceSave::Saved : AdvanceSave::Failed;
}

bool onAdvanceAccount(const QString& account) {
    return account.startsWith(u"208");
}

// Each rule is switched on by the value "2" alone; the default "1" and anything else leave it off.
AdvanceRules advanceRules(shell::Session& session) {
    AdvanceRules r;
    r.byUsedAccounts =
        session.oadm
            .SelectParameter(QStringLiteral("sum_rasch_ost_avans"), {}, {}, QStringLiteral("1"))
            .trimmed() == u"2";
    r.lastIssueDay =
        session.oadm
            .SelectParameter(QStringLiteral("sum_rasch_pol_avans"), {}, {}, QStringLiteral("1"))
            .trimmed() == u"2";
    return r;
}

AdvanceFigures advanceFigures(db::Database& db, int org, const output::JournalDocument& doc,
                              const AdvanceRules& rules) {
    AdvanceFigures f;
    const std::vector<CashOperation> ops = documentOperations(db, doc.counter);

    // The first operation that touches the settlement account decides the person, and its credit
    // side is tested before its debit side. The item is taken from the same side as the account,
    // since the other side's item describes something else.
    for (const CashOperation& op : ops) {
        if (onAdvanceAccount(op.schk)) {
            f.personKind = op.kspak;
            f.personCode = op.kodak;
            break;
        }
        if (onAdvanceAccount(op.schd)) {
            f.personKind = op.kspad;
            f.personCode = op.kodad;
            break;
        }
    }
    f.person = itemName(db, org, f.personKind, f.personCode);

    if (!ops.empty()) {
        const QString first = ops.front().podrazd.trimmed();
        // One operation with a different subdivision leaves the field empty. Spaces around the
        // code do not count as a difference.
        if (std::all_of(ops.begin(), ops.end(), [&first](const CashOperation& op) {
                return op.podrazd.trimmed() == first;
            })) {
            f.podrazd = first;
        }
    }

    QString content;
    if (auto soder =
            db.scalar(u"SELECT soder FROM documents WHERE counter = ?", {qlonglong(doc.counter)})) {
        content = soder->text().trimmed();
    }
    // Maps a pair of accounts to its index in the entries, which keeps them in order of first
    // appearance. Two operations of 100 and 50 on one pair make one entry of 150; the same
    // accounts under another budget kind make a separate entry, because the kind is part of the
    // key.
    std::map<std::pair<QString, QString>, std::size_t> entryAt;
    QStringList used;
    // The budget kinds of the report's settlements with the person: the advance account is
    // kept per kind, and an advance of another kind is not this report's.
    QStringList kinds;
    for (const CashOperation& op : ops) {
        const QString debit = kindPrefixed(op.vidb, op.schd);
        const QString credit = kindPrefixed(op.vidb, op.schk);
        const auto key = std::make_pair(debit, credit);
        if (const auto it = entryAt.find(key); it != entryAt.end()) {
            f.entries[it->second].sum += op.sumop;
        } else {
            // The size is read before the push, so it is the index the new entry is about to take.
            entryAt[key] = f.entries.size();
            f.entries.push_back({debit, credit, op.sumop});
        }
        if ((onAdvanceAccount(op.schk) || onAdvanceAccount(op.schd)) &&
            !kinds.contains(op.vidb.trimmed())) {
            kinds << op.vidb.trimmed();
        }
        // The credit side goes first, so an operation with settlement accounts on both sides is
        // not taken for a payment to the person.
        if (onAdvanceAccount(op.schk)) {
            // An advance is issued on the account's increase and taken off on its decrease:
            // the two share the account and its article, the first six characters.
            if (!used.contains(op.schk.left(6))) {
                used << op.schk.left(6);
            }
            if (moneyAccount(op.schd)) {
                f.returned += op.sumop;
            } else {
                f.spent += op.sumop;
                QString name = itemName(db, org, op.kspad, op.kodad);
                // An expense without a named item on its debit side falls back to the document's
                // content. Expenses stay one per operation, unlike the summed entries.
                f.expenses.push_back({name.isEmpty() ? content : name, debit, op.sumop});
            }
        } else if (onAdvanceAccount(op.schd) && moneyAccount(op.schk)) {
            // Money against a debited settlement account is an overspend paid out. A debit against
            // any other account adds to none of the amounts, though it remains among the entries.
            f.paidOut += op.sumop;
        }
    }

    // Without a person there is nobody to search the other documents for, and the received sum
    // stays zero. Past this point the list of budget kinds holds at least one value, because the
    // operation that named the person also added its kind.
    if (f.personKind.trimmed().isEmpty() || f.personCode.trimmed().isEmpty()) {
        return f;
    }
    // The advance the person was given by the other documents of the organisation: the
    // settlement accounts debited to the person's item, under the report's budget kinds.
    QString where = QStringLiteral(
        "FROM operab o JOIN documents d ON d.counter = o.counter WHERE d.c_org = ? AND "
        "o.counter <> ? AND o.schd LIKE '208%' AND o.kspad = ? AND o.kodad = ?");
    // The arguments are bound by position, so they must be appended in the order in which the
    // condition gains its placeholders: organisation, document, person, kinds, accounts and lastly
    // the day.
    db::Args args{org, qlonglong(doc.counter), f.personKind, f.personCode};
    const db::SqlCondition ofKinds =
        db::SqlCondition::in(QStringLiteral("o.vidb"), db::Args(kinds.begin(), kinds.end()));
    where += QStringLiteral(" AND ") + ofKinds.sql;
    args.insert(args.end(), ofKinds.args.begin(), ofKinds.args.end());
    // A report that credits no settlement account has nothing to narrow by, and all 208 accounts
    // are searched then.
    if (rules.byUsedAccounts && !used.isEmpty()) {
        where +=
            QStringLiteral(" AND substr(o.schd, 1, 6) IN (%1)").arg(db::placeholders(used.size()));
        for (const QString& a : used) {
            args.push_back(a);
        }
    }
    QDate day = doc.datdok;
    if (rules.lastIssueDay) {
        // A copy takes the date limit, so the argument list for the sum below is left without it.
        // With issues of 300 on the 5th and 200 on the 10th and a report dated the 12th, this
        // picks the 10th and 200 is received; without the rule the day stays the 12th and nothing
        // is found.
        db::Args before = args;
        before.push_back(doc.datdok);
        const auto last = db.scalar(
            QStringLiteral("SELECT max(d.datdok) %1 AND d.datdok <= ?").arg(where), before);
        day = last ? last->date() : QDate();
    }
    // With no usable day, as after a failed query for the last issue, the received sum stays zero.
    if (!day.isValid()) {
        return f;
    }
    args.push_back(day);
    if (const auto sum = db.scalar(
            QStringLiteral("SELECT coalesce(vsum(o.sumop), 0) %1 AND d.datdok = ?").arg(where),
            args)) {
        f.received = sum->money();
    }
    return f;
}

output::FormContent advanceForm(shell::Session& session, const output::JournalDocument& doc,
                                const AdvanceHeader& header, const AdvanceFigures& figures) {
    shell::cls_Org& org = session.oorg;
    const shell::CExportTableToExcel dates(session.database());
    output::FormContent c;
    c.templateName = QString::fromUtf8(kAdvanceTemplate);
    c.zerosBlank = true;
    QStringList place;
    // Blank parts are left out, so a missing name or address leaves no stray comma.
    for (const QString& part : {header.im_org2.trimmed(), header.adr_org2.trimmed()}) {
        if (!part.isEmpty()) {
            place << part;
        }
    }
    const QString subdivision = figures.podrazd.isEmpty()
                                    ? QString()
                                    : org.Get_podrazd_param(figures.podrazd).text().trimmed();
    // Each number is the slot that takes the text. Slots 16 and 17 are left empty for a zero
    // amount, while slot 18 gets the figure even when it is zero.
    c.texts = {
        {1, org.GetCur_organfull().trimmed()},
        {2, org.GetCur_okpo().trimmed()},
        {3, doc.numdok},
        {4, dates.GetDateStr(QStringLiteral("d0.mm.YY"), doc.datdok)},
        {5, dates.GetDateStr(QStringLiteral("d0 MM2 YY г."), doc.datdok)},
        {6, subdivision},
        {7, figures.person},
        {8, header.s_prim.trimmed()},
        {9, place.join(QStringLiteral(", "))},
        {10, shell::propis(figures.spent, true)},
        {11, org.GetCur_glavfio().trimmed()},
        {12, org.GetCur_twobuhfio().trimmed()},
        {13, org.GetCur_kassirfio().trimmed()},
        {14, org.GetCur_rukfio().trimmed()},
        {15, QString::number(figures.expenses.size())},
        {16, amountText(figures.returned)},
        {17, amountText(figures.paidOut)},
        {18, figures.spent.toString(u',')},
        {19, org.GetCur_dolg().trimmed()},
    };

    // One letter stands for one value, so a row pushed into a block must match its string in count
    // and order: three values here, four for the entries, seven for the expenses.
    output::Block lines{QStringLiteral("CCM"), {}, false, {}};
    auto figure = [&lines](const char* caption, const char* code, Money sum) {
        lines.rows.push_back({QString::fromUtf8(caption), QString::fromLatin1(code), sum});
    };
    // The balance left from earlier advances is the person's account over the year, which
    // the report does not reckon: its lines print blank (zeros do) to be written by hand.
    figure("Предыдущий аванс: остаток", "010", Money());
    figure("Предыдущий аванс: перерасход", "020", Money());
    figure("Получен аванс", "030", figures.received);
    figure("Итого получено", "040", figures.received);
    figure("Израсходовано", "050", figures.spent);
    // At most one of these two is above zero. With 1000 received and 800 spent the remainder is
    // 200; with 1200 spent the overspend is 200. Money returned or paid out does not enter either.
    figure("Остаток", "060", figures.remainder());
    figure("Перерасход", "070", figures.overspend());

    output::Block entries{QStringLiteral("CMCM"), {}, false, {}};
    for (const AdvanceEntry& e : figures.entries) {
        entries.rows.push_back({e.debit, e.sum, e.credit, e.sum});
    }

    output::Block expenses{QStringLiteral("IDCCMMC"), {}, false, {}};
    int n = 0;
    for (const AdvanceExpense& e : figures.expenses) {
        // Every expense carries the date and number of the report itself, and its one sum fills
        // both amount columns.
        expenses.rows.push_back({++n, doc.datdok, doc.numdok, e.name, e.sum, e.sum, e.debit});
    }
    c.blocks = {lines, entries, expenses};
    return c;
}

}  // namespace vorn::cashdocs
