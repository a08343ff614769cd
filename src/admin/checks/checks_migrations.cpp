// The steps of the Checks that move stored postings, balances, plans, the chart of accounts,
// the correspondences and the journals to the codes a later year's rules require. Each rule
// selects only rows still in their old form, so a second run finds nothing to change.
//
// An account has ten characters: 1 to 3 the synthetic account, 5 and 6 the group, 8 to 10
// the tail; the rules below speak of them by these places.

#include "admin/checks/checks_routine.h"
#include "platform/db/database.h"
#include "shell/schema/bulk_rewrite.h"
#include "shell/services/cls_date.h"
#include "shell/services/session.h"

#include <QDate>

namespace vorn::admin {
namespace {

// The groups of accounts 105 whose tail takes the group's second digit.
const QString kGroups =
    QStringLiteral("('21', '22', '23', '24', '25', '26', '31', '32', '33', '34', '35', '36')");

// Account 105 of a group of the list with one of the tails, in the column %1.
QString account105(const QString& tails) {
    // The tails are pasted in as SQL, so they come quoted and separated by commas, such as '340',
    // '440'. The marker %1 stays open for on() or arg(); a single arg() call fills all its uses.
    return QStringLiteral("substr(%1, 1, 3) = '105' AND substr(%1, 5, 2) IN ") + kGroups +
           QStringLiteral(" AND substr(%1, 8, 3) IN (") + tails + QLatin1Char(')');
}

// Places 1 to 9 stay and the group's second digit becomes the last one: '105 36 340' gives '105 36
// 34' and '6', so '105 36 346'. The groups of the list end in 1 to 6, so the result no longer ends
// in 0 and a second run passes it by.
const QString kGroupDigit = QStringLiteral("substr(%1, 1, 9) || substr(%1, 6, 1)");
// '104 34 410' becomes '104 34 411'. A rule used with this value must leave out accounts that
// already end in 1, or a second run would rewrite finished rows.
const QString kLastOne = QStringLiteral("substr(%1, 1, 9) || '1'");

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

// The bounds of the years from `from` to `to` (0: no end), as the dates are stored.
db::Args years(int from, int to) {
    // Both bounds count, as they go into BETWEEN: 2019 alone runs from 2019-01-01 to 2019-12-31,
    // and an end of 0 becomes 9999-12-31.
    return {QDate(from, 1, 1), to ? QDate(to, 12, 31) : QDate(9999, 12, 31)};
}

// A rule or a value that names its column as %1, for that column; a constant as it stands.
QString on(const QString& text, const QString& column) {
    // QString::arg logs a warning when the text has no place marker, so a constant such as '104 52
    // 411' goes round it.
    return text.contains(QLatin1String("%1")) ? text.arg(column) : text;
}

// The postings of the documents of a span of years.
const QString kOfYears =
    QStringLiteral("counter IN (SELECT counter FROM documents WHERE datdok BETWEEN ? AND ?)");

// What the months' turnovers tell of the postings a rule over their keys picks in the years
// (the rules here read the accounts and articles only, which the months keep).
shell::schema::BulkRewrite::Among inMonths(const QString& rule, const db::Args& ruleArgs, int from,
                                           int to) {
    // Arguments are matched by position: those of the rule stand first and the two dates after
    // them, in the order of the question marks in the text below.
    db::Args args = ruleArgs;
    for (const db::Value& v : years(from, to)) {
        args.push_back(v);
    }
    // The brackets keep a rule made of several sides joined by OR within the span of months;
    // without them the bounds would hold for the last side alone.
    return {QStringLiteral("(%1) AND month BETWEEN ? AND ?").arg(rule), args, true};
}

// The statements of one step, in one transaction: the postings through the bulk rewrite, which
// brings the journal and the turnovers up to date once at the end, the rest beside them.
class Migrations {
public:
    explicit Migrations(db::Database& db) : db_(db), bulk_(db) {}
    // The commit comes when the object leaves its scope, so the enclosing block decides which
    // changes go in together. Statements sent to the same database while the object lives run
    // before that commit.
    ~Migrations() { bulk_.commit(); }
    Migrations(const Migrations&) = delete;
    Migrations& operator=(const Migrations&) = delete;

    // For rules that bind values of their own. The postings() methods below pass on no arguments
    // but the years, so their rules and values must be complete SQL except for the column.
    shell::schema::BulkRewrite& bulk() { return bulk_; }

    // One side of the postings of the years: the column given the new value where the
    // condition holds. `rule` and `value` name the column as %1.
    void postings(const QString& column, const QString& rule, const QString& value, int from,
                  int to = 0) {
        // The rule is joined to the years without brackets, so it must be a chain of AND; an OR at
        // its top level would reach postings of other years.
        bulk_.postings({{column, on(value, column)}},
                       QStringLiteral("%1 AND %2").arg(on(rule, column), kOfYears), {},
                       years(from, to), inMonths(on(rule, column), {}, from, to));
    }
    // Several sides at once, each rule reading its own column only: one pass over the
    // postings of the years instead of one a side, with the same rows changed.
    struct Side {
        QString column;
        QString rule;
        QString value;
    };
    void postings(const std::vector<Side>& sides, int from, int to = 0) {
        std::vector<shell::schema::BulkRewrite::Set> set;
        QStringList any;
        for (const Side& s : sides) {
            const QString rule = on(s.rule, s.column);
            // A posting is picked when at least one side matches, so the other side needs the ELSE
            // to keep its value. Under the rules for 303, debit '303 05 830' against credit '201
            // 11 610' gives '303 05 831' and leaves the credit as it was.
            set.push_back({s.column, QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END")
                                         .arg(rule, on(s.value, s.column), s.column)});
            any << rule;
        }
        const QString rules = any.join(QStringLiteral(" OR "));
        bulk_.postings(set, QStringLiteral("(%1) AND %2").arg(rules, kOfYears), {}, years(from, to),
                       inMonths(rules, {}, from, to));
    }
    void bothSides(const QString& rule, const QString& value, int from, int to = 0) {
        // on() turns the one rule into a condition on schd and another on schk, so a posting with
        // both accounts in the old form has both changed in the same pass.
        postings({{QStringLiteral("schd"), rule, value}, {QStringLiteral("schk"), rule, value}},
                 from, to);
    }
    void balances(const QString& rule, const QString& value, int from, int to = 0) {
        // A balance has a single account and a date of its own, so it needs neither the documents
        // nor the bulk rewrite. The rule is joined without brackets here too and must not have an
        // OR at its top level.
        db_.exec(QStringLiteral("UPDATE ostatb SET sch = %1 WHERE %2 AND data BETWEEN ? AND ?")
                     .arg(on(value, QStringLiteral("sch")), on(rule, QStringLiteral("sch"))),
                 years(from, to));
    }
    // The chart of the years. An account is stored once a year: where the renamed account is
    // there already, it keeps its own name and settings and the row in its old form goes.
    void chart(const QString& rule, const QString& value, int from, int to) {
        // The subquery below reads schetab a second time as s, so the outer column carries its
        // table's name; a bare sch in there would mean s.sch, and the test would no longer look at
        // the row to be deleted.
        const QString own = QStringLiteral("schetab.sch");
        const QString there = QStringLiteral(
                                  "EXISTS (SELECT 1 FROM schetab s WHERE s.fl_year = "
                                  "schetab.fl_year AND rtrim(s.sch) = rtrim(%1))")
                                  .arg(on(value, own));
        const db::Args bounds = {from, to ? to : 9999};
        // The delete has to come before the update. With '111 42 350' and '111 42 351' in one year
        // the first goes here; once renamed, it could not be told from the second by its account.
        // The rtrim lets accounts match whatever blanks they are stored with at the end.
        db_.exec(QStringLiteral("DELETE FROM schetab WHERE %1 AND fl_year BETWEEN ? AND ? AND %2")
                     .arg(on(rule, own), there),
                 bounds);
        // No row in the old form has a renamed twin left in its year, so those that remain can
        // take the new account.
        db_.exec(QStringLiteral("UPDATE schetab SET sch = %1 WHERE %2 AND fl_year BETWEEN ? AND ?")
                     .arg(on(value, QStringLiteral("sch")), on(rule, QStringLiteral("sch"))),
                 bounds);
    }
    // One side of the correspondences of the years. A pair is stored once a year: where the
    // renamed pair is there already, the row in its old form is the duplicate and goes.
    void correspondences(const QString& column, const QString& rule, const QString& value, int from,
                         int to = 0) {
        const QString other =
            column == QLatin1String("schd") ? QStringLiteral("schk") : QStringLiteral("schd");
        const QString own = QStringLiteral("korschb.") + column;
        const db::Args bounds = {from, to ? to : 9999};
        // OR IGNORE makes SQLite skip a row whose new pair would break a uniqueness rule of the
        // table and go on with the others. The skipped row keeps its old form, by which the delete
        // below finds it. The column after SET stands bare, as SQL takes no table name there.
        db_.exec(QStringLiteral("UPDATE OR IGNORE korschb SET %1 = %2 WHERE %3 AND fl_year "
                                "BETWEEN ? AND ?")
                     .arg(column, on(value, own), on(rule, own)),
                 bounds);
        // Take '111 42 350' and '111 42 351' with the same account on the other side: the update
        // passed over the first, and it goes here. The other side has to be equal as well, or a
        // pair without a renamed twin would be lost.
        db_.exec(QStringLiteral("DELETE FROM korschb WHERE %1 AND fl_year BETWEEN ? AND ? AND "
                                "EXISTS (SELECT 1 FROM korschb k WHERE k.fl_year = "
                                "korschb.fl_year AND k.%2 = %3 AND k.%4 = korschb.%4)")
                     .arg(on(rule, own), column, on(value, own), other),
                 bounds);
    }
    void bothCorrespondenceSides(const QString& rule, const QString& value, int from, int to = 0) {
        // The second pass works on the result of the first: '111 42 350' with '111 42 450' becomes
        // '111 42 351' with '111 42 450', and then '111 42 351' with '111 42 451'.
        correspondences(QStringLiteral("schd"), rule, value, from, to);
        correspondences(QStringLiteral("schk"), rule, value, from, to);
    }

private:
    // Borrowed: the database must outlive this object, whose destructor still commits.
    db::Database& db_;
    shell::schema::BulkRewrite bulk_;
};

}  // namespace

bool ChecksRoutine::runsWhole(int step) {
    // The ends belong to the ranges, so 19 and 25 answer true and 20 to 24 false. Steps are known
    // by number here, so renumbering them means changing this list as well.
    return (step >= 6 && step <= 19) || (step >= 25 && step <= 27) || step == 29 || step == 46 ||
           step == 49;
}

void ChecksRoutine::moveSanctioningJournal() {
    db::Database& db = session_.database();
    // The chart, the correspondences and the list of journals each hold the journal's code, so the
    // three statements belong together; with one left out, accounts and the list would name
    // different journals.
    db.exec(
        u"UPDATE schetab SET zur = '8/2' WHERE fl_year >= 2018 AND substr(sch, 1, 1) = '5' "
        u"AND zur = '9'");
    // The debit account alone decides here, and listzur is replaced as a whole, so it ends up
    // naming this one journal.
    db.exec(
        u"UPDATE korschb SET zur = '8/2', listzur = '8/2' WHERE fl_year >= 2018 AND "
        u"substr(schd, 1, 1) = '5' AND zur = '9'");
    // The list of journals is changed without a bound on the year, code and name at once.
    db.exec(u"UPDATE zurnals SET zur = '8/2', im = ? WHERE zur = '9'",
            {s(u"Журнал по прочим операциям (санкционирование)")});
}

void ChecksRoutine::addCorrectionsJournal() {
    // A SELECT without a table yields one row, or none when '8/3' is listed already; so a journal
    // that is there keeps its name and code.
    session_.database().exec(
        u"INSERT INTO zurnals (zur, kod, im) SELECT '8/3', '008', ? WHERE NOT EXISTS (SELECT 1 "
        u"FROM zurnals WHERE zur = '8/3')",
        {s(u"Журнал по прочим операциям (Исправление ошибок прошлых лет)")});
}

void ChecksRoutine::fillIncomePlanArticles() {
    // The current organisation's kind decides for the plans of every organisation.
    if (session_.oadm.SelectParameter(QStringLiteral("2011_plan_sch_"), session_.pub.m_kodorg,
                                      session_.pub.m_year,
                                      QStringLiteral("1")) == QLatin1String("1")) {
        // The answer '1' marks the kind that budgetAndAutonomous() in the reports leaves out too;
        // for it the plans stay as they are.
        return;
    }
    // Places 24 to 26 of razdel choose the article: '130' gives '131', while '180' gives '162' for
    // vidb '6' and '152' otherwise. The list at the end repeats the codes of the CASE, which has
    // no ELSE; a code added to the list alone would set statan to NULL. Articles already entered
    // are kept, since the rule asks for a blank statan.
    session_.database().exec(
        u"UPDATE budb SET statan = CASE substr(razdel, 24, 3) WHEN '180' THEN CASE WHEN vidb = "
        u"'6' THEN '162' ELSE '152' END WHEN '120' THEN '121' WHEN '130' THEN '131' WHEN '140' "
        u"THEN '141' WHEN '150' THEN '152' WHEN '160' THEN '162' WHEN '410' THEN '410' WHEN "
        u"'420' THEN '420' WHEN '430' THEN '430' WHEN '440' THEN '441' END WHERE fl_what = 'D' "
        u"AND data >= '2019-01-01' AND trim(statan) = '' AND vidb <> '1' AND substr(razdel, 24, "
        u"3) IN ('180', '120', '130', '140', '150', '160', '410', '420', '430', '440')");
}

void ChecksRoutine::correctTails2019() {
    Migrations m(session_.database());
    // The debit rule takes tail 340 and the credit rule 340 and 440, so the sides need separate
    // calls: credit '105 36 440' becomes '105 36 446', while a debit with tail 440 is left alone.
    m.postings(QStringLiteral("schd"), account105(QStringLiteral("'340'")), kGroupDigit, 2019,
               2019);
    m.postings(QStringLiteral("schk"), account105(QStringLiteral("'340', '440'")), kGroupDigit,
               2019, 2019);
    m.bothSides(QStringLiteral("substr(%1, 1, 3) = '104' AND substr(%1, 8, 3) = '410'"), kLastOne,
                2019, 2019);
    // The debit side decides the article; the credit side only where the debit did not.
    const QString any105 =
        QStringLiteral("substr(%1, 1, 3) = '105' AND substr(%1, 5, 2) IN ") + kGroups;
    // The account's marker is filled first, so the %1 that is left stands for stat. The digit
    // comes from place 6 of the account, which the tail changes above do not touch, so it is the
    // same before and after them.
    m.postings(QStringLiteral("stat"), QStringLiteral("%1 = '340' AND ") + any105.arg("schd"),
               QStringLiteral("'34' || substr(schd, 6, 1)"), 2019, 2019);
    // Where the debit pass matched, stat is now 341 to 346 and no longer meets this rule. With
    // debit '105 36 346' and credit '105 34 446' the article becomes 346 and stays so.
    m.postings(QStringLiteral("stat"), QStringLiteral("%1 = '340' AND ") + any105.arg("schk"),
               QStringLiteral("'34' || substr(schk, 6, 1)"), 2019, 2019);
    // balances() rewrites sch, while here sch is read and stat is written, so the statement is
    // spelled out.
    session_.database().exec(QStringLiteral("UPDATE ostatb SET stat = '34' || substr(sch, 6, 1) "
                                            "WHERE stat = '340' AND %1 AND data BETWEEN ? AND ?")
                                 .arg(any105.arg(QStringLiteral("sch"))),
                             years(2019, 2019));
}

void ChecksRoutine::removeWrongTails2019() {
    db::Database& db = session_.database();
    const QString wrong105 = account105(QStringLiteral("'340', '440'"));
    // The old forms are deleted from the chart, not renamed, so this step adds no account with the
    // new tail.
    db.exec(QStringLiteral("DELETE FROM schetab WHERE fl_year = 2019 AND ") +
            wrong105.arg(QStringLiteral("sch")));
    // Pairs with the old form on the debit side go before the credit side is renamed, so the
    // rename below deals with the remaining pairs alone.
    db.exec(QStringLiteral("DELETE FROM korschb WHERE fl_year = 2019 AND ") +
            wrong105.arg(QStringLiteral("schd")));
    // The unnamed object ends with this statement and commits there, before the deletes for 104
    // that follow. A credit of '105 36 440' becomes '105 36 446'.
    Migrations(db).correspondences(QStringLiteral("schk"), wrong105, kGroupDigit, 2019, 2019);
    const QString wrong104 =
        QStringLiteral("substr(%1, 1, 3) = '104' AND substr(%1, 8, 3) = '410'");
    db.exec(QStringLiteral("DELETE FROM schetab WHERE fl_year = 2019 AND ") +
            wrong104.arg(QStringLiteral("sch")));
    db.exec(QStringLiteral("DELETE FROM korschb WHERE fl_year = 2019 AND ") +
            wrong104.arg(QStringLiteral("schd")));
    db.exec(QStringLiteral("DELETE FROM korschb WHERE fl_year = 2019 AND ") +
            wrong104.arg(QStringLiteral("schk")));
}

void ChecksRoutine::foldBalances20551() {
    // The NOT repeats the target state, so finished rows are passed by; a column added to the SET
    // belongs there too. Rows are not added up: each one keeps its amounts, even where several now
    // have the same keys.
    session_.database().exec(
        u"UPDATE ostatb SET sch = '205 51 561', podrazd = '', razdel = '', statadm = '', stat = "
        u"'', cstat = '', vrash = '' WHERE data >= '2020-01-01' AND substr(sch, 1, 6) = '205 51' "
        u"AND NOT (sch = '205 51 561' AND trim(podrazd) = '' AND trim(razdel) = '' AND "
        u"trim(statadm) = '' AND trim(stat) = '' AND trim(cstat) = '' AND trim(vrash) = '')");
}

void ChecksRoutine::correctTails303() {
    Migrations m(session_.database());
    // Two markers are open here. The calls below pass both texts to one arg(), with "%1" put back
    // as itself, so the column stays open for on(); chained calls would fill that returned marker
    // with the tail.
    const QString tail = QStringLiteral(
        "substr(%1, 1, 3) = '303' AND substr(%1, 8, 2) = '%2' AND substr(%1, 10, 1) <> '1'");
    // The debit takes tails that start with 83 and the credit those with 73: '303 05 830' and '303
    // 05 832' both become '303 05 831' on the debit side.
    m.postings(
        {{QStringLiteral("schd"), tail.arg(QStringLiteral("%1"), QStringLiteral("83")), kLastOne},
         {QStringLiteral("schk"), tail.arg(QStringLiteral("%1"), QStringLiteral("73")), kLastOne}},
        2019);
    // A balance has no debit and credit account to tell apart, so both tails are put right in the
    // one column.
    m.balances(QStringLiteral("substr(%1, 1, 3) = '303' AND substr(%1, 8, 2) IN ('73', '83') AND "
                              "substr(%1, 10, 1) <> '1'"),
               kLastOne, 2020);
}

void ChecksRoutine::correctTails21003() {
    Migrations m(session_.database());
    const QString tail = QStringLiteral("substr(%1, 1, 6) = '210 03' AND substr(%1, 8, 3) IN (%2)");
    // The whole tail is compared, so a finished '210 03 561' or '210 03 661' falls outside the
    // rule without a further test.
    m.postings({{QStringLiteral("schd"), tail.arg(QStringLiteral("%1"), QStringLiteral("'560'")),
                 kLastOne},
                {QStringLiteral("schk"), tail.arg(QStringLiteral("%1"), QStringLiteral("'660'")),
                 kLastOne}},
               2019);
    m.balances(tail.arg(QStringLiteral("%1"), QStringLiteral("'560', '660'")), kLastOne, 2020);
}

void ChecksRoutine::dropCorrespondences302() {
    db::Database& db = session_.database();
    // A pair goes when either of its accounts matches, whatever the other one is. Tails such as
    // 731 or 831 are not in the list and stay.
    for (const char* side : {"schd", "schk"}) {
        db.exec(QStringLiteral("DELETE FROM korschb WHERE fl_year = 2019 AND substr(%1, 1, 3) = "
                               "'302' AND substr(%1, 8, 3) IN ('730', '830')")
                    .arg(QLatin1String(side)));
    }
}

void ChecksRoutine::correctTails1114() {
    Migrations m(session_.database());
    // Five places are compared, so groups 40 to 49 are all meant. One rule serves postings, chart
    // and correspondences, so that the three go on naming the same accounts.
    const QString rule =
        QStringLiteral("substr(%1, 1, 5) = '111 4' AND substr(%1, 8, 3) IN ('350', '450')");
    m.bothSides(rule, kLastOne, 2019, 2019);
    m.chart(rule, kLastOne, 2019, 2019);
    m.bothCorrespondenceSides(rule, kLastOne, 2019, 2019);
}

void ChecksRoutine::correctCreditTails1044() {
    Migrations m(session_.database());
    // Just the credit side is renamed, in postings and correspondences alike: '104 42 450' becomes
    // '104 42 451'. A debit with this tail and the chart are left as they are.
    const QString rule = QStringLiteral("substr(%1, 1, 5) = '104 4' AND substr(%1, 8, 3) = '450'");
    m.postings(QStringLiteral("schk"), rule, kLastOne, 2019, 2019);
    m.correspondences(QStringLiteral("schk"), rule, kLastOne, 2019, 2019);
}

void ChecksRoutine::zeroGroupDigit109() {
    Migrations m(session_.database());
    const QString rule = QStringLiteral("substr(%1, 1, 3) = '109' AND substr(%1, 6, 1) <> '0'");
    // '109 61 211' becomes '109 60 211': the sixth place is replaced and the tail is kept.
    const QString value = QStringLiteral("substr(%1, 1, 5) || '0' || substr(%1, 7)");
    m.bothSides(rule, value, 2020);
    // Different old accounts can meet in one new one: '109 61 211' and '109 62 211' against the
    // same account both turn into '109 60 211', and correspondences() keeps one of the pairs.
    m.bothCorrespondenceSides(rule, value, 2020);
}

void ChecksRoutine::setIncomeCode130() {
    // razdel is compared as a whole, so sections with other digits before the 130 are not touched.
    session_.database().exec(
        u"UPDATE tsp2n SET kosgu = '131' WHERE fl_year >= 2020 AND razdel = '000 0 00 00000 00 "
        u"0000 130' AND kosgu <> '131'");
}

void ChecksRoutine::moveAccount209ToJournal5() {
    db::Database& db = session_.database();
    db.exec(
        u"UPDATE schetab SET zur = '5' WHERE fl_year >= 2020 AND substr(sch, 1, 3) = '209' "
        u"AND zur <> '5'");
    // One condition covers both columns, and replace() leaves a text without an 8 as it is: a
    // listzur of '6, 8' becomes '6, 5'. Either account of the pair may be the 209.
    db.exec(
        u"UPDATE korschb SET zur = replace(zur, '8', '5'), listzur = replace(listzur, '8', "
        u"'5') WHERE fl_year >= 2020 AND (substr(schd, 1, 3) = '209' OR substr(schk, 1, 3) = "
        u"'209') AND (instr(zur, '8') > 0 OR instr(listzur, '8') > 0)");
}

void ChecksRoutine::setKind03Of2019() {
    // Accounts are compared whole, so other tails of 205 61 keep their kind.
    session_.database().exec(
        u"UPDATE schetab SET an = '03' WHERE fl_year = 2019 AND sch IN ('401 10 161', '401 40 "
        u"151', '205 61 000', '205 61 561', '205 61 661') AND an <> '03'");
}

void ChecksRoutine::split30406Of2020() {
    db::Database& db = session_.database();
    const QDate changed = shell::shortDateFromText(session_.oadm.SelectParameter(
        QStringLiteral("date_change_plan"), session_.pub.m_kodorg, session_.pub.m_year,
        shell::shortDateText(session_.odate.GetEmptyDate())));
    // The date decides on the postings alone; the correspondences and the chart below are dealt
    // with whatever it is.
    if (changed.isValid() && changed.year() == 2020) {
        struct Move {
            bool government;
            const char* from;
            const char* to;
        };
        // This object ends with the block, so the postings are committed before the
        // correspondences and the chart are changed.
        Migrations mig(db);
        // vidb '1' takes the ending 2 and the rest the ending 1. The conditions exclude each
        // other, and no new account is an old one of the list, so an account moves once: '304 06
        // 730' goes to '304 06 732' or to '304 06 731'.
        for (const Move& m :
             {Move{true, "304 06 730", "304 06 732"}, Move{true, "304 06 830", "304 06 832"},
              Move{false, "304 06 730", "304 06 731"}, Move{false, "304 06 830", "304 06 831"}}) {
            for (const char* side : {"schd", "schk"}) {
                const QString rule =
                    QStringLiteral("%1 = ? AND vidb %2 '1'")
                        .arg(QLatin1String(side),
                             m.government ? QStringLiteral("=") : QStringLiteral("<>"));
                // The new account answers the question mark of the value; the old account and the
                // two dates answer those of the condition, in that order.
                mig.bulk().postings({{QLatin1String(side), QStringLiteral("?")}},
                                    QStringLiteral("%1 AND %2").arg(rule, kOfYears),
                                    {QString::fromLatin1(m.to)},
                                    {QString::fromLatin1(m.from), QDate(2020, 1, 1),
                                     QDate(2020, 12, 31)},
                                    inMonths(rule, {QString::fromLatin1(m.from)}, 2020, 2020));
            }
        }
    }
    // The flags, and the kind in the chart below, are set before the rows are split, because the
    // copies take them from their source row.
    db.exec(
        u"UPDATE korschb SET is_a = 1, is_b = 1, is_k = 1 WHERE fl_year = 2020 AND "
        u"(substr(schd, 1, 6) = '304 06' OR substr(schk, 1, 6) = '304 06') AND NOT (is_a AND "
        u"is_b AND is_k)");
    db.exec(
        u"UPDATE schetab SET an = '03' WHERE fl_year = 2020 AND substr(sch, 1, 6) = '304 06' "
        u"AND an <> '03'");
    // The rows are read before their copies are made, so that a copy is never a source.
    const QString split = QStringLiteral("substr(%1, 1, 9) IN ('304 06 73', '304 06 83')");
    // A pair with both accounts to be split is left out. That also keeps the second pass off the
    // copies of the first, whose debit is a 304 06 account of this kind.
    for (const auto& [side, other] : {std::pair{u"schd", u"schk"}, std::pair{u"schk", u"schd"}}) {
        const QString own = QString::fromUtf16(side);
        const QString far = QString::fromUtf16(other);
        auto rows = db.queryIntegers(
            QStringLiteral("SELECT rowid FROM korschb WHERE fl_year = 2020 AND %1 AND NOT %2 "
                           "ORDER BY rowid")
                .arg(split.arg(own), split.arg(far)));
        if (!rows) {
            continue;
        }
        for (std::int64_t row : *rows) {
            for (const char* digit : {"1", "2"}) {
                // The source row stays and the missing endings are added beside it: '304 06 730'
                // gets '304 06 731' and '304 06 732' with the same other side. An ending already
                // there is not added again, so a second run inserts nothing.
                db.exec(QStringLiteral("INSERT INTO korschb (fl_year, %1, %2, im, kor_razdel, "
                                       "kor_gruppa, is_a, is_b, is_k, fl_user, zur, listzur, "
                                       "kbk_r) SELECT 2020, substr(r.%1, 1, 9) || ?, r.%2, r.im, "
                                       "r.kor_razdel, r.kor_gruppa, r.is_a, r.is_b, r.is_k, "
                                       "r.fl_user, r.zur, r.listzur, r.kbk_r FROM korschb r WHERE "
                                       "r.rowid = ? AND NOT EXISTS (SELECT 1 FROM korschb k WHERE "
                                       "k.fl_year = 2020 AND k.%1 = substr(r.%1, 1, 9) || ? AND "
                                       "k.%2 = r.%2)")
                            .arg(own, far),
                        {QString::fromLatin1(digit), row, QString::fromLatin1(digit)});
            }
        }
    }
    auto accounts = db.queryIntegers(
        QStringLiteral("SELECT rowid FROM schetab WHERE fl_year = 2020 AND %1 ORDER BY rowid")
            .arg(split.arg(QStringLiteral("sch"))));
    if (!accounts) {
        return;
    }
    for (std::int64_t row : *accounts) {
        for (const char* digit : {"1", "2"}) {
            // The chart is split in the same way, so that the accounts of the new pairs exist
            // there, with the name, kind, flags and journal of their source.
            db.exec(
                u"INSERT INTO schetab (fl_year, sch, imsch, an, andop_def, andop_d, andop_r, "
                u"andop_i, is_a, is_b, is_k, fl_user, fl_itog, zur) SELECT 2020, "
                u"substr(r.sch, 1, 9) || ?, r.imsch, r.an, r.andop_def, r.andop_d, "
                u"r.andop_r, r.andop_i, r.is_a, r.is_b, r.is_k, r.fl_user, r.fl_itog, r.zur "
                u"FROM schetab r WHERE r.rowid = ? AND NOT EXISTS (SELECT 1 FROM schetab s "
                u"WHERE s.fl_year = 2020 AND s.sch = substr(r.sch, 1, 9) || ?)",
                {QString::fromLatin1(digit), row, QString::fromLatin1(digit)});
        }
    }
}

void ChecksRoutine::setJournals30314() {
    // No year is named, so the pairs of all years are set. Both columns are tested, as a row with
    // just one of them right still needs the update.
    session_.database().exec(
        u"UPDATE korschb SET zur = '2/1', listzur = '2/1, 6' WHERE substr(schd, 1, 6) = '303 14' "
        u"AND substr(schk, 1, 6) = '304 05' AND NOT (zur = '2/1' AND listzur = '2/1, 6')");
}

void ChecksRoutine::moveTails2018() {
    db::Database& db = session_.database();
    struct Move {
        const char* from;
        const char* to;
        bool debit;
        bool credit;
    };
    // No target is a source further down, so the order of the rows does not matter. The flags
    // choose the sides: '205 10 560' moves as a debit and '205 10 660' as a credit.
    const Move moves[] = {
        {"210 02 120", "210 02 129", true, true},  {"210 02 130", "210 02 131", true, true},
        {"210 02 140", "210 02 145", true, true},  {"401 10 120", "401 10 129", true, true},
        {"401 10 130", "401 10 131", true, true},  {"401 10 140", "401 10 145", true, true},
        {"304 05 290", "304 05 296", true, true},  {"401 20 290", "401 20 296", true, true},
        {"205 10 560", "205 11 560", true, false}, {"205 10 660", "205 11 660", false, true},
    };
    const db::Args bounds = years(2018, 2018);
    Migrations mig(db);
    for (const Move& m : moves) {
        // Within this loop the name on is the flag of the side and hides the function on(), so the
        // rule is built with arg().
        for (const auto& [side, on] : {std::pair{"schd", m.debit}, std::pair{"schk", m.credit}}) {
            if (!on) {
                continue;
            }
            const QString rule = QStringLiteral("%1 = ?").arg(QLatin1String(side));
            mig.bulk().postings({{QLatin1String(side), QStringLiteral("?")}},
                                QStringLiteral("%1 AND %2").arg(rule, kOfYears),
                                {QString::fromLatin1(m.to)},
                                {QString::fromLatin1(m.from), bounds[0], bounds[1]},
                                inMonths(rule, {QString::fromLatin1(m.from)}, 2018, 2018));
        }
    }
    const QString tail410 = QStringLiteral("substr(%1, 1, 3) = '104' AND substr(%1, 8, 3) = '410'");
    const QString to411 = QStringLiteral("substr(%1, 1, 7) || '411'");
    mig.bothSides(tail410, to411, 2018, 2018);
    mig.balances(tail410, to411, 2018, 2018);
    // This rule needs the tails put right first: '104 58 410' became '104 58 411' above and
    // becomes '104 52 411' here. In the other order it would stop at '104 58 411'.
    const QString is58 = QStringLiteral("%1 = '104 58 411'");
    const QString to52 = QStringLiteral("'104 52 411'");
    mig.bothSides(is58, to52, 2018, 2018);
    mig.balances(is58, to52, 2018, 2018);
}

void ChecksRoutine::validate40110139() {
    session_.database().exec(
        u"UPDATE schetab SET is_k = 1 WHERE fl_year >= 2022 AND sch = '401 10 139' AND NOT is_k");
}

void ChecksRoutine::setKinds30404() {
    db::Database& db = session_.database();
    // Just the working year is changed; another year is set when the step runs with that year
    // chosen.
    const int year = session_.pub.m_year;
    db.exec(
        u"UPDATE schetab SET andop_d = 1 WHERE fl_year = ? AND substr(sch, 1, 8) = '304 04 3' "
        u"AND NOT andop_d",
        {year});
    // Eight places cover the tails 300 to 399. A kind other than '00' is taken as chosen and kept.
    db.exec(
        u"UPDATE schetab SET an = '03' WHERE fl_year = ? AND substr(sch, 1, 8) = '304 04 3' "
        u"AND an = '00'",
        {year});
    db.exec(
        u"UPDATE schetab SET an = '03' WHERE fl_year = ? AND sch IN ('401 20 241', '401 20 "
        u"281', '401 20 251', '401 20 254') AND an = '00'",
        {year});
}

}  // namespace vorn::admin
