/*
 * Turns fee accruals, payments and write-offs into accounting documents and takes those documents
 * back. A LineSet holds one condition with its arguments, and the selection, the recount and the
 * update are all built from it, so that they cover the same lines. Posting checks the accounts,
 * prepares the credit item and hands a callback to the document writer; the callback reads the
 * records again, links them to the new document's counter and adds the item and the cash order
 * where needed. A link above zero means posted, and rolling back deletes the documents and sets
 * their links to -1, which makes the records available again.
 */
#include "parentalfees/posting/fee_ledger.h"

#include "cashdocs/cash/cash_order.h"
#include "documents/document_write.h"
#include "documents/numbering.h"
#include "shell/schema/schema.h"
#include "shell/services/calendar_names.h"
#include "shell/services/session.h"

#include <algorithm>
#include <set>

namespace vorn::parentalfees {

namespace {

// Relies on the column order of selectionOf: ID, ID_Deti, Summa, Data. A line without a valid date
// still counts towards the total but cannot move the latest date.
void addLine(FeeSelection& s, const db::Row& r) {
    s.ids.push_back(r[0].integer());
    s.total += r[2].money();
    const QDate date = r[3].date();
    if (date.isValid() && (!s.latest.isValid() || date > s.latest)) {
        s.latest = date;
    }
    // The child is kept only while the selection has a single line; the second line sets it back
    // to 0, even if both belong to the same child.
    s.child = s.ids.size() == 1 ? r[1].integer() : 0;
}

QString changedText(const Money& now) {
    return QStringLiteral("Записи изменены с другого рабочего места: сумма к проведению теперь ") +
           now.toString(QLatin1Char(',')) + QStringLiteral(". Проводка не произведена.");
}

}  // namespace

// Keeps the order of first appearance and drops repeats. From " 12 7 12 07 5" come 12 and 7: the
// second 12 is a repeat, "07" differs from the digits of its value, and 5 has no blank after it.
std::vector<std::int64_t> keysOfList(const QString& list) {
    std::vector<std::int64_t> out;
    std::set<std::int64_t> seen;
    const qsizetype n = list.size();
    for (qsizetype at = 0; at < n;) {
        if (list[at] == u' ') {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < n && list[end] != u' ') {
            ++end;
        }
        // A key belongs to the list only framed by blanks, written as its digits.
        const QStringView word = QStringView(list).mid(at, end - at);
        bool ok = false;
        const std::int64_t key = word.toLongLong(&ok);
        if (ok && at > 0 && end < n && QString::number(key) == word && seen.insert(key).second) {
            out.push_back(key);
        }
        at = end;
    }
    return out;
}

// Keys 12 and 7 give "[12,7]". No keys give "[]", from which json_each yields no rows, so an empty
// list selects nothing.
QString keysJson(const std::vector<std::int64_t>& keys) {
    QString out = QStringLiteral("[");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out += (i ? QStringLiteral(",") : QString()) + QString::number(keys[i]);
    }
    return out + u']';
}

// ID_Nachisl holds the counter of the document that posted the line, so `<= 0` picks the lines not
// yet posted, including those rollBack has set to -1.
LineSet writeOffLines(std::int64_t batch) {
    return {QStringLiteral("ID_Viplate = ? AND Tip = 'с' AND ID_Nachisl <= 0"), {batch}};
}

// `batches` decides whether the keys name whole batches (ID_Viplate) or single lines (ID).
// Write-off lines are left out in both cases, as they are posted through writeOffLines.
LineSet paymentLines(const QString& list, bool batches) {
    // The keys go as one bound array, however many were marked. Opening balances (batch 0)
    // are never payments, whatever their link holds.
    return {batches ? QStringLiteral("ID_Viplate IN (SELECT value FROM json_each(?)) AND "
                                     "ID_Viplate <> 0 AND Tip <> 'с' AND ID_Nachisl <= 0")
                    : QStringLiteral("ID IN (SELECT value FROM json_each(?)) AND ID_Viplate <> 0 "
                                     "AND Tip <> 'с' AND ID_Nachisl <= 0"),
            {keysJson(keysOfList(list))}};
}

// A failed query gives the same empty selection as a condition that matches nothing; the caller
// cannot tell them apart here.
FeeSelection selectionOf(db::Database& db, const LineSet& lines) {
    FeeSelection s;
    if (auto rows = db.query(QStringLiteral("SELECT ID, ID_Deti, Summa, Data FROM RP_ViplateList "
                                            "WHERE ") +
                                 lines.where + QStringLiteral(" ORDER BY ID"),
                             lines.args)) {
        for (const auto& r : *rows) {
            addLine(s, r);
        }
    }
    return s;
}

FeeSelection writeOffSelection(db::Database& db, std::int64_t batch) {
    return selectionOf(db, writeOffLines(batch));
}

FeeSelection paymentSelection(db::Database& db, const QString& list, bool batches) {
    return selectionOf(db, paymentLines(list, batches));
}

// Each amount is rounded to a whole number before the sum, so 0.1 and 0.2 add up as 10 + 20 = 30
// units. No matching lines give a count of 0 and a zero sum, whereas a failed query gives nullopt,
// and post treats the two differently.
std::optional<std::pair<int, Money>> countOf(db::Database& db, const LineSet& lines) {
    // Whole kopecks, so that the sum is exact however many lines it adds.
    auto rows = db.query(QStringLiteral("SELECT count(*), coalesce(sum(CAST(round(Summa * 100) AS "
                                        "INTEGER)), 0) FROM RP_ViplateList WHERE ") +
                             lines.where,
                         lines.args);
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    return std::make_pair(int((*rows)[0][0].integer()), Money::fromUnits((*rows)[0][1].integer()));
}

std::optional<Money> accrualTotal(db::Database& db, std::int64_t accrual) {
    auto rows = db.query(u"SELECT Summa FROM RP_NachislList WHERE ID_Nachisl = ?", {accrual});
    // An accrual without lines gives no total instead of zero, so that post refuses it even when
    // the requested amount is zero.
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    Money total;
    for (const auto& r : *rows) {
        total += r[0].money();
    }
    return total;
}

QString monthWord(const QDate& date) {
    if (!date.isValid()) {
        return {};
    }
    // The list of names starts at 0 and QDate months at 1, so March, month 3, is read at index 2.
    return shell::monthNames().value(date.month() - 1).toLower();
}

FeeLedger::FeeLedger(shell::Session& session, std::function<void(std::int64_t)> openEditor)
    : session_(session), openEditor_(std::move(openEditor)) {}

// Gives the largest number found plus one, as text: 3, 17 and 9 lead to "18", and no documents at
// all lead to "1". Only a failed query returns nullopt, which both callers also turn into "1".
std::optional<QString> FeeLedger::numberOf(const QString& sql, const db::Args& args) {
    auto rows = session_.database().query(sql, args);
    if (!rows) {
        return std::nullopt;
    }
    std::int64_t largest = 0;
    for (const auto& r : *rows) {
        const auto value = documents::DocumentNumbering::valueOf(r[0].text());
        if (!value) {
            // A number too long to be counted on: the sequence starts again.
            return QStringLiteral("1");
        }
        largest = std::max(largest, *value);
    }
    return QString::number(largest + 1);
}

// The year is compared as text with the first four characters of datdok, which is why it is padded
// to four digits.
QString FeeLedger::yearNumber(const QString& koddok) {
    return numberOf(QStringLiteral("SELECT numdok FROM documents WHERE c_org = ? AND "
                                   "trim(koddok) = ? AND substr(datdok, 1, 4) = ?"),
                    {session_.pub.m_kodorg, koddok,
                     QString::number(session_.pub.m_year).rightJustified(4, u'0')})
        .value_or(QStringLiteral("1"));
}

QString FeeLedger::allYearsNumber(const QString& koddok) {
    return numberOf(QStringLiteral("SELECT numdok FROM documents WHERE c_org = ? AND "
                                   "trim(koddok) = ?"),
                    {session_.pub.m_kodorg, koddok})
        .value_or(QStringLiteral("1"));
}

// Goes from the account to its analytic kind, from the kind to its key and from the key to the
// item named kItemName. If an early step finds nothing, the result is returned as it was created.
// This method only reads: an item that does not exist yet is described with `missing` set, and
// post inserts it within its own write.
FeeLedger::CreditItem FeeLedger::creditItem(const QString& schk) {
    db::Database& db = session_.database();
    CreditItem out;
    auto kind = db.scalar(
        u"SELECT an FROM schetab WHERE fl_year = ? AND sch = ? AND an <> '00' "
        u"AND trim(an) <> '' LIMIT 1",
        {session_.pub.m_year, schk.trimmed()});
    if (!kind) {
        return out;
    }
    auto key = db.scalar(u"SELECT c_tab FROM spanalb WHERE c_org = ? AND kod = ? LIMIT 1",
                         {session_.pub.m_kodorg, kind->text()});
    if (!key) {
        return out;
    }
    out.kind = kind->text();
    out.kindKey = key->integer();
    if (auto found =
            db.scalar(u"SELECT kodan FROM analb WHERE c_an = ? AND im = ? ORDER BY c_tab LIMIT 1",
                      {out.kindKey, kItemName})) {
        out.code = found->text();
        return out;
    }
    std::int64_t largest = 0;
    if (auto codes = db.query(u"SELECT kodan FROM analb WHERE c_an = ?", {out.kindKey})) {
        for (const auto& r : *codes) {
            // A code that cannot be read as a number counts as 0 and so does not affect the next
            // code.
            largest =
                std::max(largest, documents::DocumentNumbering::valueOf(r[0].text()).value_or(0));
        }
    }
    // Padding only fills up to four characters: a largest code of 12 gives "0013", while 9999
    // gives the five characters "10000". This is why post compares the length with the width of
    // the field.
    out.code = QString::number(largest + 1).rightJustified(4, u'0');
    out.missing = true;
    return out;
}

// Returns true when posting must stop, after showing the reason. A failed query is reported like
// an unknown account; only a row that was found and is marked as a summary gets the other message.
bool FeeLedger::accountRefused(const QString& account) {
    auto rows = session_.database().query(
        u"SELECT fl_itog FROM schetab WHERE fl_year = ? AND sch = ? LIMIT 1",
        {session_.pub.m_year, account.trimmed()});
    if (rows && !rows->empty() && !(*rows)[0][0].logical()) {
        return false;
    }
    const bool summary = rows && !rows->empty();
    session_.ui().messageBox((summary ? QStringLiteral("На итоговые позиции разносить НЕЛЬЗЯ !")
                                      : QStringLiteral("Счет введен неверно.")) +
                                 QStringLiteral("\n") + QStringLiteral("Счет: ") +
                                 account.trimmed(),
                             ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
    return true;
}

// Everything up to the call of write() is preparation, and a refusal there leaves the database
// untouched. The record links, the item and the cash order are written in the `rows` callback,
// where returning false refuses the posting and `refusal` carries the reason, if there is one to
// tell.
FeeLedger::Posted FeeLedger::post(const FeePosting& p) {
    // An account that the panel marks wrong is not posted, whatever the pair.
    Posted posted;
    if (accountRefused(p.op.schd) || accountRefused(p.op.schk)) {
        return posted;
    }
    documents::WriteRequest request;
    request.header.koddok = p.koddok;
    request.header.numdok = p.numdok;
    request.header.soder = p.soder;
    request.header.datdok = p.date;
    request.header.datecreate = p.date;
    request.failureMessage = kFailed;
    request.failureCaption = QStringLiteral("Ошибка");
    request.failureIcon = ui::kIconStop;

    documents::OperationValue o;
    o.row.op = p.op;
    documents::Operation& op = o.row.op;
    // The amount and the analytic fields set here replace whatever the caller's operation held;
    // accounts, extra kinds and extra codes are taken over as given.
    op.sumop = p.amount;
    op.kspad = QStringLiteral("00");
    op.kodad.clear();
    op.statadm.clear();
    CreditItem item;
    // Payments do not look up a credit item, so for them `item` keeps the defaults of its type.
    if (p.kind != FeePosting::Kind::Payment) {
        item = creditItem(op.schk);
        // The item to be made under a code its field would keep cut, and so perhaps another
        // item's: refused before anything is written.
        if (const int held = shell::schema::textWidth(u"analb", u"kodan");
            item.missing && held > 0 && item.code.size() > held) {
            session_.ui().messageBox(
                QStringLiteral("Код новой статьи аналитики %1 не помещается в поле кода: в нём не "
                               "больше %2 знаков. Заведите статью \"%3\" в справочнике "
                               "аналитики сами.")
                    .arg(item.code)
                    .arg(held)
                    .arg(kItemName),
                ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
            return posted;
        }
    }
    op.kspak = item.kind;
    op.kodak = item.code;
    // The boxes the posting fills are open to the check: an empty one of them refuses.
    o.open = {};
    o.open.budgetKind = true;
    o.open.creditAnalytic = op.kspak != u"00";
    o.open.debitExtra = op.andopd == u"Д" || op.andopd == u"И";
    o.open.creditExtra = op.andopk == u"Д" || op.andopk == u"И";

    QString refusal;
    documents::DocumentValue value;
    value.operations.push_back(o);
    // Both lambdas refer to locals of this method by reference. `refusal` is filled by the `rows`
    // callback and read afterwards, so these locals have to live until write() returns.
    value.refusal = [&refusal] { return refusal; };
    value.rows = [&](db::Database& d, std::int64_t counter,
                     const std::vector<std::int64_t>& operations) -> bool {
        // Set only once the writer has reached this callback, which separates a posting stopped by
        // the earlier checks from one that failed or was refused during the write.
        posted.transacted = true;
        // The records again, now that no other workstation writes: what was posted
        // meanwhile is left out, and a posting whose amount that changes is refused.
        if (p.kind == FeePosting::Kind::Accrual) {
            auto link = d.scalar(u"SELECT ID_Provodka FROM RP_Nachisl WHERE ID = ?", {p.record});
            const std::optional<Money> total = accrualTotal(d, p.record);
            if (!link || link->integer() > 0 || !total) {
                refusal = QStringLiteral("Не найдено не проведённых записей");
                return false;
            }
            if (*total != p.amount) {
                refusal = changedText(*total);
                return false;
            }
            // The condition on the old link is repeated in the update, and exactly one changed row
            // is required, so an accrual that already has a document cannot be linked to a second
            // one.
            if (!d.exec(u"UPDATE RP_Nachisl SET ID_Provodka = ? WHERE ID = ? AND ID_Provodka <= 0",
                        {counter, p.record}) ||
                d.changes() != 1) {
                return false;
            }
        } else {
            const LineSet lines = p.kind == FeePosting::Kind::WriteOff
                                      ? writeOffLines(p.record)
                                      : paymentLines(p.list, p.batches);
            const auto now = countOf(d, lines);
            if (!now) {
                return false;
            }
            // No lines left is a refusal with a reason of its own, while a failed count above
            // returns without one.
            if (now->first == 0) {
                refusal = p.kind == FeePosting::Kind::WriteOff
                              ? QStringLiteral("Не найдено не проведённых записей")
                              : kAllPosted;
                return false;
            }
            // Write-off lines are summed with the opposite sign: lines adding up to -500 are
            // compared with a posting of 500.
            const Money total = p.kind == FeePosting::Kind::WriteOff ? -now->second : now->second;
            if (total != p.amount) {
                refusal = changedText(total);
                return false;
            }
            // The same lines, no other workstation writing meanwhile.
            db::Args args = lines.args;
            // The placeholder of SET stands before those of the condition, so the counter has to
            // become the first argument.
            args.insert(args.begin(), counter);
            // The number of changed rows must equal the number counted, otherwise the amount of
            // the document would not match the lines linked to it.
            if (!d.exec(
                    QStringLiteral("UPDATE RP_ViplateList SET ID_Nachisl = ? WHERE ") + lines.where,
                    args) ||
                d.changes() != now->first) {
                return false;
            }
        }
        if (item.kind != u"00") {
            // The item again: another workstation may have made it meanwhile.
            const CreditItem now = creditItem(op.schk);
            // The operation was prepared with the kind found earlier. If the account now leads to
            // another kind key, the operation would no longer fit its account, so the posting
            // stops.
            if (now.kindKey != item.kindKey) {
                return false;
            }
            // Another workstation's items may have taken the code past its field meanwhile.
            if (const int held = shell::schema::textWidth(u"analb", u"kodan");
                now.missing && held > 0 && now.code.size() > held) {
                return false;
            }
            if (now.missing &&
                !d.insert(u"analb",
                          {{"c_an", now.kindKey}, {"im", kItemName}, {"kodan", now.code}})) {
                return false;
            }
            // The code may have moved on since it was first worked out: if "0013" has been taken
            // by another item, the second lookup gives "0014", and the operation is corrected to
            // point to the item actually used.
            if (now.code != item.code &&
                !d.exec(u"UPDATE operab SET kodak = ? WHERE id = ?", {now.code, operations[0]})) {
                return false;
            }
        }
        // The cash order is stored under the same counter as the document and repeats its number,
        // date, accounts and amount, so the two agree from the start.
        if (p.receipt) {
            cashdocs::CashOrder order;
            order.ndp = p.numdok;
            order.ddp = p.date;
            order.debet = op.schd;
            order.kredit = op.schk;
            order.sumpl = p.amount;
            order.give = p.payer;
            if (!cashdocs::insertCashOrder(d, cashdocs::traitsOf(cashdocs::CashKind::Receipt),
                                           counter, session_.pub.m_kodorg, order)) {
                return false;
            }
        }
        // The optional hook runs last, after all the rows above are written, and its false refuses
        // the posting like a failed step.
        return !beforeCommit || beforeCommit();
    };
    documents::DocumentWrite write(session_.database(), session_.pub, session_.oerror,
                                   session_.oadm, session_.oorg, session_.ui());
    const documents::WriteOutcome out = write.write(request, value);
    if (out.result == documents::WriteOutcome::Result::Written) {
        posted.counter = out.counter;
    }
    return posted;
}

// Takes back the documents of one accrual if `accrual` is given, otherwise those of payment and
// write-off lines. The period and the kind of every existing document are checked before the
// transaction begins, so one refusal leaves them all in place.
bool FeeLedger::rollBack(const std::vector<std::int64_t>& counters,
                         std::optional<std::int64_t> accrual) {
    db::Database& db = session_.database();
    std::vector<std::int64_t> present;
    for (std::int64_t counter : counters) {
        auto kind = db.scalar(u"SELECT koddok FROM documents WHERE counter = ?", {counter});
        if (!kind) {
            continue;  // deleted elsewhere: only the links are left to reset
        }
        if (!session_.oadm.CheckDateClosePeriod(counter) ||
            !documents::kindAllowed(session_.pub, session_.oadm, session_.ui(), kind->text())) {
            return false;
        }
        present.push_back(counter);
    }
    documents::DocumentWrite write(db, session_.pub, session_.oerror, session_.oadm, session_.oorg,
                                   session_.ui());
    bool shown = false;
    db::Transaction t(db);
    bool ok = t.isActive();
    // Once `ok` is false, the remaining steps are skipped by short-circuiting. The comma
    // expression records that remove() has already reported its failure and yields false, so the
    // general message below is not shown as well.
    for (std::int64_t counter : present) {
        // The journal's delete, inside this transaction: a failure there has been said.
        ok = ok && (write.remove(counter) || (shown = true, false));
    }
    // This loop runs over all the given counters, not just those in `present`, so links to
    // documents that no longer exist are cleared too. A link is reset only if it still holds that
    // counter; one that points to another document stays.
    for (std::int64_t counter : counters) {
        if (accrual) {
            ok = ok && db.exec(
                           u"UPDATE RP_Nachisl SET ID_Provodka = -1 WHERE ID = ? AND "
                           u"ID_Provodka = ?",
                           {*accrual, counter});
        } else {
            ok = ok && db.exec(
                           u"UPDATE RP_ViplateList SET ID_Nachisl = -1 WHERE ID_Viplate <> 0 "
                           u"AND ID_Nachisl = ?",
                           {counter});
        }
    }
    // The hook runs before the commit, so its refusal undoes the deletions and the link resets
    // together. A failed commit takes the same path.
    ok = ok && (!beforeCommit || beforeCommit()) && t.commit();
    if (!ok) {
        t.rollback();
        if (!shown) {
            session_.ui().messageBox(QStringLiteral("Запись не произведена, повторите попытку еще "
                                                    "раз."),
                                     ui::kOk | ui::kIconInformation, QStringLiteral(" Информация"));
        }
    }
    return ok;
}

bool FeeLedger::openDocument(std::int64_t counter) {
    auto kind =
        session_.database().scalar(u"SELECT koddok FROM documents WHERE counter = ?", {counter});
    // A document that is not found is passed on with an empty kind, and kindAllowed decides
    // whether the opening goes ahead.
    if (!documents::kindAllowed(session_.pub, session_.oadm, session_.ui(),
                                kind ? kind->text() : QString())) {
        return false;
    }
    // The editor callback may be empty; the result is then still true, so true means that opening
    // was allowed, not that a window appeared.
    if (openEditor_) {
        openEditor_(counter);
    }
    return true;
}

}  // namespace vorn::parentalfees
