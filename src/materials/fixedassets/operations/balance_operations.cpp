/*
 * Turns the rows of a computed balance statement into depreciation documents for the month,
 * opening balances for 1 January, or the month's rows of the property-tax table.
 * BalanceOperations::run picks the operation by its code; each operation makes its refusals first
 * and writes last. The carry-forward and the tax base share one pattern: clear the error flag,
 * open a transaction, write row by row, commit while the flag is still down, otherwise roll back
 * and call failed(). Depreciation hands its documents to GeneratedRun instead and keeps the result
 * in written. The tax classification in taxRows works on plain rows and gets its card data through
 * a callback.
 */
#include "materials/fixedassets/operations/balance_operations.h"

#include "materials/fixedassets/operations/asset_operations.h"
#include "platform/db/sql_condition.h"
#include "shell/services/session.h"

#include <map>
#include <set>
#include <tuple>

namespace vorn::materials::fixedassets {
namespace {

const QString kInformation = QStringLiteral(" Информация");
const QString kError = QStringLiteral(" Ошибка");

// Plain text prefixes, so a prefix may end inside the sub-account: "101 1" takes "101 11" as well
// as "101 12". The account must come trimmed, since a leading space defeats the match.
bool startsWithAny(const QString& s, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes) {
        if (s.startsWith(QString::fromLatin1(p))) {
            return true;
        }
    }
    return false;
}

// Exact comparison, for accounts whose neighbours must not be taken along; a trailing space is
// enough to miss, so callers trim first.
bool equalsAny(const QString& s, std::initializer_list<const char*> values) {
    for (const char* v : values) {
        if (s == QString::fromLatin1(v)) {
            return true;
        }
    }
    return false;
}

// The year changes the rule: "101 34" counts here for 2018 but not for 2019, when just the listed
// groups and two single accounts remain. Accounts on 106 qualify from 2019 on.
bool immovable(const QString& sch, int year) {
    if (year >= 2019) {
        return startsWithAny(sch, {"101 1", "106 1"}) || equalsAny(sch, {"101 91", "101 92"});
    }
    return startsWithAny(sch, {"101", "102"});
}

// Holds from 2020. For 2019 an account such as "101 34" is therefore neither immovable nor
// movable, and taxRows drops its rows.
bool movable(const QString& sch, int year) {
    return year >= 2020 && (startsWithAny(sch, {"101 2", "101 3", "106 2", "106 3"}) ||
                            equalsAny(sch, {"101 94", "101 95", "101 96", "101 98"}));
}

// Trimmed because the conditions built from these values compare them with trim(vidb).
db::Args kindArgs(const QStringList& kinds) {
    db::Args a;
    for (const QString& k : kinds) {
        a.push_back(k.trimmed());
    }
    return a;
}

}  // namespace

// Tells whether the filters leave out part of the statement by place, person, item, group, means
// or analytics. The analytics conditions count only while their filter is switched on.
bool narrowsItems(const StatementFilters& f) {
    // A condition may be set and still select everything, so it is called with a dummy column
    // name: empty text back means that it restricts nothing.
    const auto chosen = [](const ColumnCondition& c) {
        return c && !c(QStringLiteral("x")).isEmpty();
    };
    bool analytics = false;
    if (f.filterOnKoran) {
        for (const ColumnCondition& c : f.koran) {
            analytics = analytics || chosen(c);
        }
    }
    return !f.place.trimmed().isEmpty() || !f.person.trimmed().isEmpty() ||
           !f.item.trimmed().isEmpty() || chosen(f.group) || chosen(f.means) || analytics;
}

// Decided by the balance value of one unit, not by the residual value. For an item put into use in
// 2018 or later, 300000 over 3 pieces is 100000 each and exempt, while 300000 over 2 pieces is
// 150000 and not. An invalid date is never exempt.
bool taxExempt(const QDate& datvvod, Money balance, Quantity quantity) {
    if (!datvvod.isValid() || datvvod.year() < 2018) {
        return false;
    }
    // With no quantity the whole balance is taken as the value of one piece.
    const Quantity per = quantity.isZero() ? Quantity::fromWhole(1) : quantity;
    return unitWithin(balance, per, Money::fromWhole(100000));
}

// Makes one tax row for each accepted item row, in the order of the source. An item for which the
// callback returns nothing is skipped without notice, so a caller whose lookup can fail has to
// record the failure itself, as propertyTax does.
std::vector<TaxRow> taxRows(const std::vector<BalanceRow>& rows, int year, int month,
                            bool only106,
                            const std::function<std::optional<TaxItem>(const QString&)>& items) {
    std::vector<TaxRow> out;
    for (const BalanceRow& r : rows) {
        if (r.gr3 != 1 || r.kodmat.isEmpty()) {
            continue;
        }
        const QString sch = r.sch.trimmed();
        // A call takes either the 106 accounts or all the others, never both. propertyTax deletes
        // old rows along the same division, so the two tests must change together.
        if (sch.startsWith(u"106") != only106) {
            continue;
        }
        const auto item = items(r.kodmat);
        if (!item || (only106 && item->katnal != 4)) {
            continue;
        }
        const bool fixedProperty = immovable(sch, year);
        // A movable row also needs a positive residual value at the start or the end of the month.
        // An immovable one is kept even when both are zero.
        const bool movableProperty = !fixedProperty && movable(sch, year) &&
                                     (r.summ_o1 > Money() || r.summ_ok > Money());
        if (!fixedProperty && !movableProperty) {
            continue;
        }
        TaxRow t;
        t.kodmat = r.kodmat;
        t.immat = r.immat;
        t.imxr = r.imxr;
        t.immol = r.immol;
        t.vidb = r.vidb;
        t.sch = sch;
        t.datvvod = r.datvvod;
        const bool january = month == 1;
        // In January an item whose closing value is zero shows its opening value instead: opening
        // 500000 and closing 0 give 500000 for month 1, but 0 for month 2. The quantity below
        // follows the same rule on its own, and the residual values do not take part in it.
        t.cenapost = (january && r.cena_ok.isZero()) ? r.cena_o1 : r.cena_ok;
        const Quantity kolm = (january && r.kolm_ok.isZero()) ? r.kolm_o1 : r.kolm_ok;
        // A whole number of pieces; the part after the point is not kept.
        t.kolm = kolm.units() / Quantity::kFactor;
        if (fixedProperty) {
            // Tested separately for the two ends of the month, because the balance value may cross
            // the limit in between. One piece worth 90000 at the start and 120000 at the end gives
            // a zero cenaost and the full closing residual in oststoim.
            const bool exemptStart = taxExempt(r.datvvod, r.cena_o1, r.kolm_o1);
            const bool exemptEnd = taxExempt(r.datvvod, r.cena_ok, r.kolm_ok);
            // The preferential rows are a subset of the grouped ones, so the amounts below overlap
            // and must not be added together. With katnal 1, id_gr_amort 3, no exemption and an
            // opening residual of 200000, cenaost, cenaostl and cenaost3 each receive 200000.
            const bool grouped = item->id_gr_amort != 1 && item->id_gr_amort != 2;
            const bool preferential = item->katnal == 1 && grouped;
            t.cenaost = exemptStart ? Money() : r.summ_o1;
            t.oststoim = exemptEnd ? Money() : r.summ_ok;
            t.cenaostl = preferential && !exemptStart ? r.summ_o1 : Money();
            t.oststoiml = preferential && !exemptEnd ? r.summ_ok : Money();
            t.cenaost3 = grouped && !exemptStart ? r.summ_o1 : Money();
            t.oststoim3 = grouped && !exemptEnd ? r.summ_ok : Money();
        } else {
            // Movable property goes into its own pair of fields, and the unit-value exemption is
            // not applied to it.
            t.cenaostd = r.summ_o1;
            t.oststoimd = r.summ_ok;
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Has to list the same codes as run. Code 13 is accepted here although run answers it with a
// message and returns false.
bool BalanceOperations::runs(const QString& code) {
    const QString c = code.trimmed();
    return c == u"4" || c == u"9" || c == u"12" || c == u"13";
}

// The list of written documents is emptied first, so after a refused or failed run it holds
// nothing of an earlier one. Only the depreciation fills it again; the other operations report by
// their return value.
bool BalanceOperations::run(const QString& code, const BalanceScope& scope) {
    const QString c = code.trimmed();
    written.clear();
    if (c == u"4") {
        return postDepreciation(scope);
    }
    if (c == u"9") {
        return propertyTax(scope);
    }
    if (c == u"12") {
        return carryForward(scope);
    }
    if (c == u"13") {
        inform(QStringLiteral("Операция отключена."));
    }
    return false;
}

// True when both the stored parameter and the scope agree. A scope that says nothing about the
// column leaves the decision to the parameter.
bool BalanceOperations::vidbColumn(const BalanceScope& scope) {
    return s_.oadm.SelectParameterLocSet(QStringLiteral("ob_var3_vidb"), 0, 0, QStringLiteral("1"))
                   .trimmed() == u"1" &&
           scope.vidbColumn.value_or(true);
}

void BalanceOperations::inform(const QString& text) {
    s_.ui().messageBox(text, ui::kOk + ui::kIconInformation, kInformation);
}

// Shows the general message only while the error flag is down. The callers clear the flag before
// their transaction, so an old error cannot silence this message.
void BalanceOperations::failed() {
    if (!s_.oerror.GetFlag()) {
        inform(QStringLiteral("Запись не произведена, повторите попытку еще раз."));
    }
}

// --- the month's depreciation --------------------------------------------------------------

bool BalanceOperations::postDepreciation(const BalanceScope& scope) {
    // Two ways to know the budget kind: with the column shown each row brings its own, otherwise
    // the single kind of the scope stands for all rows. With neither, no document could be given a
    // kind, hence the refusal.
    const bool ownKinds = vidbColumn(scope);
    if (!ownKinds && scope.vidb.trimmed().isEmpty()) {
        inform(QStringLiteral("Амортизацию можно проводить только по предопределенным видам "
                              "бюджетов !!!\nВыберите Бюджет в фильтре отбора, либо в "
                              "\"Настройках\" отобразите колонку бюджета !"));
        return false;
    }
    AssetOperations common(s_);
    if (!common.confirm(QStringLiteral("Провести амортизацию в операциях ?"))) {
        return false;
    }
    // Documents are dated at the month's end, whatever day the statement was computed to. Only the
    // month is taken from the scope; its year is not passed on.
    const QDate date = s_.odate.GetEndDay(scope.upper.month());
    const QString byParameter =
        s_.oadm
            .SelectParameter(QStringLiteral("2011_sch_amortiz"), shell::KeyPart(true),
                             shell::KeyPart(true), QStringLiteral("401 20 271"))
            .trimmed();
    // Tested on the document date, before any row is looked at.
    if (!s_.oadm.CheckDateClosePeriod(date)) {
        return false;
    }
    const auto kindOf = [&](const BalanceRow& r) {
        return ownKinds ? r.vidb.trimmed() : scope.vidb.trimmed();
    };
    // Tests for non-zero rather than positive, so a negative month's amount is posted too. The
    // same test serves the place check, the pairs and the operations, which keeps the three in
    // agreement.
    const auto depreciated = [](const BalanceRow& r) {
        return !r.kodmat.isEmpty() && !r.am_mes.isZero();
    };
    // The set makes each place be checked once. The order of the conditions matters: a place is
    // entered only by a row that qualifies, and Check_Podrazdel runs only when the place is new to
    // the set.
    std::set<QString> tested;
    for (const BalanceRow& r : scope.rows) {
        if (depreciated(r) && startsWithAny(r.sch.trimmed(), {"101", "102"}) &&
            tested.insert(r.kodxr.trimmed()).second && !s_.oorg.Check_Podrazdel(r.kodxr.trimmed())) {
            return false;
        }
    }
    // One document is made per budget kind and account. Rows of kinds 2 and 4 on "101 34" give two
    // pairs and so two documents; repeated rows of one pair fall together.
    std::set<std::pair<QString, QString>> pairs;
    for (const BalanceRow& r : scope.rows) {
        if (depreciated(r) && startsWithAny(r.sch.trimmed(), {"101", "102", "111"})) {
            pairs.insert({kindOf(r), r.sch.trimmed()});
        }
    }
    if (pairs.empty()) {
        inform(QStringLiteral("Нет ни одной амортизационной суммы для ее проведения !!!"));
        return false;
    }

    std::vector<GeneratedDocument> docs;
    QStringList numbers;
    for (const auto& [kind, sch] : pairs) {
        GeneratedDocument doc;
        doc.koddok = QStringLiteral("43");
        doc.date = date;
        // Both kinds of one account carry the same number in a month.
        doc.fixedNumber = QStringLiteral("01 (") + QString(sch).remove(u' ') + QStringLiteral(")");
        // This text is also the key by which an earlier posting is found, here and again in the
        // run's callback. If its wording changes, depreciation posted under the old wording is no
        // longer recognised and can be posted twice.
        doc.soder = QStringLiteral("Амортизация по счету (") + kind + QLatin1Char(' ') + sch +
                    QStringLiteral(") (из оборотки)");
        const auto posted = s_.database().scalar(
            u"SELECT count(*) FROM documents WHERE c_org = ? AND datdok = ? AND soder = ?",
            {s_.pub.m_kodorg, date, doc.soder});
        // No value means that the query failed, which is not the same as a count of zero; the
        // whole operation stops before anything is written.
        if (!posted) {
            return false;
        }
        // Only this pair is left out. The remaining pairs go on, so a repeated run can complete a
        // month that was posted in part.
        if (posted->integer() > 0) {
            inform(QStringLiteral("По счету \"") + kind + QLatin1Char(' ') + sch +
                   QStringLiteral("\" уже проведена амортизация !!!"));
            continue;
        }
        const QString debit = sch.startsWith(u"111 6") ? QStringLiteral("401 20 226") : byParameter;
        const QString credit = s_.oerror.get_sch_os_amort(sch, QStringLiteral("K"));
        const QString statadm = s_.oorg.Get_statadm(s_.pub.m_kodorg, kind);
        using Key = std::tuple<QString, QString, QString, QString>;
        // One operation per place and analytics. With the analytics band off the three analytics
        // are blank in the key, so all rows of a place fall into one operation.
        std::map<Key, documents::OperationValue> operations;
        for (const BalanceRow& r : scope.rows) {
            if (!depreciated(r) || r.sch.trimmed() != sch || (ownKinds && kindOf(r) != kind)) {
                continue;
            }
            const bool band = scope.filterOnKoran;
            const Key key{r.kodxr.trimmed(), band ? r.koran.trimmed() : QString(),
                          band ? r.koran2.trimmed() : QString(),
                          band ? r.koran3.trimmed() : QString()};
            auto found = operations.find(key);
            if (found == operations.end()) {
                documents::OperationValue v;
                documents::Operation& o = v.row.op;
                o.schd = debit;
                o.kspad = o.kspak = QStringLiteral("00");
                o.schk = credit;
                o.vidb = kind;
                o.stat = QStringLiteral("310");
                // The subdivision is derived from the place, and the fields after it are derived
                // from the subdivision, so this order has to stay.
                o.podrazd =
                    s_.oorg.Get_mestxr_param(std::get<0>(key), QStringLiteral("podrazd"))
                        .text()
                        .trimmed();
                o.razdel = o.podrazd.left(4);
                o.cstat =
                    s_.oorg.Get_podrazd_param(o.podrazd, QStringLiteral("cstat")).text().trimmed();
                o.vrash =
                    s_.oorg.Get_podrazd_param(o.podrazd, QStringLiteral("vrash")).text().trimmed();
                o.statadm = statadm;
                std::tie(std::ignore, o.koran, o.koran2, o.koran3) = key;
                found = operations.emplace(key, std::move(v)).first;
            }
            documents::MaterialLine l;
            l.kodoper = QStringLiteral("30");
            l.kodmat = r.kodmat;
            l.summat = r.am_mes;
            l.kodxr = r.kodxr;
            l.kodmol = r.kodmol;
            found->second.lines.push_back(std::move(l));
            // The operation's sum grows with its lines and stays equal to their total: rows of
            // 100.00 and 50.00 in one place give one operation of 150.00 with two lines.
            found->second.row.op.sumop += r.am_mes;
        }
        for (auto& [key, v] : operations) {
            doc.operations.push_back(std::move(v));
        }
        // The index this document will have in docs, taken before the push. Documents skipped as
        // already posted are not counted in it.
        const std::size_t at = docs.size();
        const int org = s_.pub.m_kodorg;
        const QString soder = doc.soder;
        // The captures are copies because the callback outlives this pass of the loop, and doc
        // itself is moved away below. The condition on counter leaves out the document being
        // written, which carries the same text and would otherwise count as its own duplicate.
        doc.rows = [this, at, org, date, soder](db::Database& db, std::int64_t counter,
                                                const std::vector<std::int64_t>&) {
            // Posted by another workstation since the test above: the run is not written.
            const auto other = db.scalar(
                u"SELECT count(*) FROM documents WHERE c_org = ? AND datdok = ? AND soder = ? "
                u"AND counter <> ?",
                {org, date, soder, counter});
            return other && other->integer() == 0 && (!afterEach || afterEach(at));
        };
        // Documents of different kinds on one account share a number, and the closing message
        // should name it once.
        if (!numbers.contains(doc.fixedNumber)) {
            numbers << doc.fixedNumber;
        }
        docs.push_back(std::move(doc));
    }
    // Reached when every pair had already been posted.
    if (docs.empty()) {
        inform(QStringLiteral("Ни одного документа амортизации не проведено."));
        return false;
    }
    // All documents go to the writer in one call, and written is set only after it succeeds.
    GeneratedRun run(s_);
    const auto done = run.write(std::move(docs));
    if (!done) {
        return false;
    }
    written = *done;
    inform(QStringLiteral("Амортизация проведена в документах № \"") +
           numbers.join(QStringLiteral("\", \"")) + QStringLiteral("\" датой ") +
           date.toString(QStringLiteral("dd.MM.yy")) + QStringLiteral("."));
    return true;
}

// --- the carry-forward ---------------------------------------------------------------------

bool BalanceOperations::carryForward(const BalanceScope& scope) {
    // Closing balances become the opening balances of the next day, so anything but the year's
    // last day would put them on a date other than 1 January.
    if (scope.upper != s_.odate.GetEndDay(12)) {
        inform(QStringLiteral(
            "Переносить остатки можно только просчитав их на 31.12 текущего года."));
        return false;
    }
    // Each carried row is stored with its own budget kind, which requires the kind column.
    if (!vidbColumn(scope)) {
        inform(QStringLiteral("Операция доступна только при выбранных параметрах \"Колонка вида "
                              "Бюджета\" в настройках отображения."));
        return false;
    }
    const QDate on = scope.upper.addDays(1);
    const QString account = scope.account.trimmed();
    // Characters 5 and 6 of the account are its group and sub-account: "101 00 000" is a total and
    // refused, "101 34 000" passes.
    if (!account.isEmpty() && account.mid(4, 2) == u"00") {
        inform(QStringLiteral("По итоговому счету операцию проводить нельзя !!!"));
        return false;
    }
    db::Database& db = s_.database();
    // Describes the balances this run would duplicate. It has to cover the same organisation,
    // date, kinds and accounts as the rows being carried: wider, and it refuses without cause;
    // narrower, and balances are doubled.
    db::SqlCondition existing{QStringLiteral("c_org = ? AND datoper = ?"), {s_.pub.m_kodorg, on}};
    existing.append(db::SqlCondition::in(QStringLiteral("trim(vidb)"), kindArgs(scope.kinds)));
    if (account.isEmpty()) {
        // The accounts of the statement over all accounts: the inventories' balances, 105 and
        // 108 56, are carried by their own statement.
        existing.append(
            {QStringLiteral("substr(sch, 1, 3) <> '105' AND substr(sch, 1, 6) <> '108 56'"), {}});
    } else if (account.at(5) == u'0') {
        // A group total holds the rows of its sub-accounts.
        existing.append({QStringLiteral("substr(sch, 1, 5) = ?"), {account.left(5)}});
    } else {
        existing.append({QStringLiteral("trim(sch) = ?"), {account}});
    }
    // Refers to the condition instead of copying it, so it may be called only once the condition
    // is complete. It runs twice, before the transaction and inside it.
    const auto carriedBefore = [&db, &existing] {
        return db.scalar(QStringLiteral("SELECT count(*) FROM ostatmat WHERE ") + existing.sql,
                         existing.args);
    };
    const auto twice = [&] {
        s_.ui().messageBox(QStringLiteral("по выбранным параметрам на ") +
                               on.toString(QStringLiteral("dd.MM.yy")) +
                               QStringLiteral(" уже присутствуют остатки по данной организации "
                                              "!!!\n\nчтобы пересчитать их - удалите сначала "
                                              "существующие !!!"),
                           ui::kOk + ui::kIconStop, kError);
    };
    // An early test that spares the user the work; the one inside the transaction is what decides.
    const auto found = carriedBefore();
    if (!found) {
        return false;
    }
    if (found->integer() > 0) {
        twice();
        return false;
    }
    std::vector<const BalanceRow*> carried;
    for (const BalanceRow& r : scope.rows) {
        // Either value is enough: a fully depreciated item has no residual sum left but still has
        // a quantity to carry. The pointers stay valid because scope.rows is not changed during
        // the run.
        if (!r.kodmat.isEmpty() && (!r.kolm_ok.isZero() || !r.summ_ok.isZero())) {
            carried.push_back(&r);
        }
    }
    if (carried.empty()) {
        inform(QStringLiteral("Ничего не получилось выбрать для переноса."));
        return false;
    }
    // A flag left from an earlier action would otherwise block the commit below.
    s_.oerror.ClearFlag();
    db::Transaction t(db);
    bool ok = t.isActive();
    // Again, now that no other workstation writes until this one ends: two runs at once
    // would otherwise both find nothing and carry the balances twice.
    if (ok) {
        const auto now = carriedBefore();
        ok = now.has_value();
        if (ok && now->integer() > 0) {
            // Rolled back before the message, so that the transaction does not stay open while the
            // box waits for an answer.
            t.rollback();
            twice();
            return false;
        }
    }
    // The card price of a sum-only item: the last of its rows in the grid's order.
    std::map<QString, Money> prices;
    for (std::size_t i = 0; ok && i < carried.size(); ++i) {
        const BalanceRow& r = *carried[i];
        const bool band = scope.filterOnKoran;
        // The statement's account is extended to the full form, "101 34" becoming "101 34 000".
        // Analytics are stored only if the statement was computed with them; otherwise they are
        // written blank.
        ok = db.insert(u"ostatmat", {{"datoper", on},
                                     {"kodmat", r.kodmat},
                                     {"kodxr", r.kodxr},
                                     {"kodmol", r.kodmol},
                                     {"kolm", r.kolm_ok},
                                     {"summ", r.summ_ok},
                                     {"c_org", s_.pub.m_kodorg},
                                     {"vidb", r.vidb},
                                     {"sch", r.sch.trimmed() + QStringLiteral(" 000")},
                                     {"koran", band ? r.koran : QString()},
                                     {"koran2", band ? r.koran2 : QString()},
                                     {"koran3", band ? r.koran3 : QString()}}) &&
             (!afterEach || afterEach(i));
        // Collected for every carried item under its trimmed code, a later row replacing an
        // earlier one. Which cards are really changed is left to the update below.
        prices[r.kodmat.trimmed()] = r.cena_ok;
    }
    for (auto it = prices.begin(); ok && it != prices.end(); ++it) {
        // Limited to items marked sum_uchet, and cards that already have this price are left
        // untouched.
        ok = db.exec(
            u"UPDATE materspr SET cena = ? WHERE trim(kod) = ? AND cena <> ? AND c_tab IN "
            u"(SELECT c_mat FROM materspr_dop WHERE sum_uchet)",
            {it->second, it->first, it->second});
    }
    // The order counts: commit is not reached when a write failed or the error flag was raised,
    // even if each database call reported success. Balances and card prices are thus kept or
    // dropped together.
    ok = ok && !s_.oerror.GetFlag() && t.commit();
    if (!ok) {
        t.rollback();
        failed();
        return false;
    }
    inform(QStringLiteral("Остатки по выбранным параметрам перенесены на 01.01 следующего года."));
    return true;
}

// --- the property-tax base -----------------------------------------------------------------

bool BalanceOperations::propertyTax(const BalanceScope& scope) {
    // The statement must cover either all accounts or an account of 106; these are the two halves
    // that taxRows tells apart.
    const QString account = scope.account.trimmed();
    // Collected instead of returning at once, so the user sees both objections in one attempt.
    bool refused = false;
    if (!account.isEmpty() && !account.startsWith(u"106")) {
        s_.ui().messageBox(QStringLiteral("Данные нужно выбирать по всем счетам."),
                           ui::kOk + ui::kIconExclamation, kError);
        refused = true;
    }
    if (!vidbColumn(scope)) {
        s_.ui().messageBox(
            QStringLiteral("Проверьте отображение колонки Бюджета в \"Настройках\"."),
            ui::kOk + ui::kIconExclamation, kInformation);
        refused = true;
    }
    if (refused) {
        return false;
    }
    // The month's rows of every place are replaced: a narrowed statement would leave only its
    // own.
    if (scope.narrowed) {
        s_.ui().messageBox(
            QStringLiteral("Данные нужно выбирать по ВСЕМ Складам, МОЛ, материалам и группам !!!"),
            ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    const int month = scope.upper.month();
    const int year = s_.pub.m_year;
    const bool only106 = !account.isEmpty();
    db::Database& db = s_.database();
    // Each item is looked up once, however many rows it has. An item without card data is
    // remembered as well and is not queried again.
    std::map<QString, std::optional<TaxItem>> known;
    bool readFailed = false;
    const auto items = [&](const QString& kodmat) -> std::optional<TaxItem> {
        const QString kod = kodmat.trimmed();
        auto it = known.find(kod);
        if (it == known.end()) {
            // Inner joins: an item lacking either supplementary record yields no row and therefore
            // does not enter the tax base.
            const auto rows = db.query(
                u"SELECT d.katnal, d2.id_gr_amort FROM materspr m JOIN materspr_dop d ON "
                u"d.c_mat = m.c_tab JOIN materspr_dop2 d2 ON d2.c_mat = m.c_tab WHERE "
                u"trim(m.kod) = ? LIMIT 1",
                {kod});
            std::optional<TaxItem> item;
            if (!rows) {
                // To taxRows a failed query looks the same as an item without card data, so the
                // difference is kept here.
                readFailed = true;
            } else if (!rows->empty()) {
                item = TaxItem{int((*rows)[0][0].integer()), int((*rows)[0][1].integer())};
            }
            it = known.emplace(kod, item).first;
        }
        return it->second;
    };
    const std::vector<TaxRow> rows = taxRows(scope.rows, year, month, only106, items);
    // Must come before the delete. Otherwise a failed lookup would replace the month's complete
    // rows with an incomplete set.
    if (readFailed) {
        return false;
    }
    s_.oerror.ClearFlag();
    db::Transaction t(db);
    bool ok = t.isActive();
    // Removes what this run replaces: the same organisation, month, half of the accounts and
    // budget kinds. Rows of the other half or of other kinds stay. With no new rows the old ones
    // are still deleted and the run succeeds.
    db::SqlCondition old{QStringLiteral("c_org = ? AND i_month = ? AND i_year = ? AND ") +
                             (only106 ? QStringLiteral("substr(sch, 1, 3) = '106'")
                                      : QStringLiteral("substr(sch, 1, 3) <> '106'")),
                         {s_.pub.m_kodorg, month, year}};
    old.append(db::SqlCondition::in(QStringLiteral("trim(vidb)"), kindArgs(scope.kinds)));
    // Runs in the same transaction as the inserts, so a failure further on brings the old rows
    // back.
    ok = ok && db.exec(QStringLiteral("DELETE FROM table_nalog2 WHERE ") + old.sql, old.args);
    for (std::size_t i = 0; ok && i < rows.size(); ++i) {
        const TaxRow& r = rows[i];
        ok = db.insert(u"table_nalog2", {{"c_org", s_.pub.m_kodorg},
                                         {"i_month", month},
                                         {"i_year", year},
                                         {"kodmat", r.kodmat},
                                         {"immat", r.immat},
                                         {"datvvod", r.datvvod},
                                         {"cenapost", r.cenapost},
                                         {"cenaost", r.cenaost},
                                         {"kolm", r.kolm},
                                         {"oststoim", r.oststoim},
                                         {"imxr", r.imxr},
                                         {"immol", r.immol},
                                         {"vidb", r.vidb},
                                         {"sch", r.sch},
                                         {"cenaostl", r.cenaostl},
                                         {"oststoiml", r.oststoiml},
                                         {"cenaost3", r.cenaost3},
                                         {"oststoim3", r.oststoim3},
                                         {"cenaostd", r.cenaostd},
                                         {"oststoimd", r.oststoimd}}) &&
             (!afterEach || afterEach(i));
    }
    // As in the carry-forward, a raised error flag prevents the commit even when all inserts
    // succeeded.
    ok = ok && !s_.oerror.GetFlag() && t.commit();
    if (!ok) {
        t.rollback();
        failed();
        return false;
    }
    inform(QStringLiteral("Данные для Налога на имущество за \"") +
           s_.odate.GetMonthStringWithParam(month) + QStringLiteral("\" записаны."));
    return true;
}

}  // namespace vorn::materials::fixedassets
