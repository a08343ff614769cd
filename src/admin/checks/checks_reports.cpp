// The steps of the Checks that tell the user what is left to mend in the reference books:
// duplicates the removal could not decide, codes that lines and balances of materials name
// but the books lack, and the sections of subdivisions that order 124n requires. A report
// never stops the run.

#include "admin/checks/checks_routine.h"
#include "admin/checks/checks_sql.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/checks/postingchecks.h"
#include "shell/services/session.h"

#include <QDate>

namespace vorn::admin {
namespace {

const QString kInformation = QStringLiteral(" Информация");
const QString kEnterCodes =
    QStringLiteral("\r\rВнимательно посмотрите и занесите эти коды в справочник !!!");

// One row for each responsible person of each storage place; a line or a balance meets it by
// organisation, place and person.
const QString kPersons = QStringLiteral(
    "WITH persons AS (SELECT x.c_org AS c_org, x.kod AS kodxr, x.im AS imxr, m.kodmol AS kodmol, "
    "m.im AS immol FROM mestxr x JOIN mol m ON m.c_xr = x.c_tab) ");

// The place's and the person's names of a row by its triple; empty when the list lacks it.
QString namesBy(const QString& org, const QString& row) {
    // The names come from subqueries, not from a join, so a line without a person still appears,
    // and one with several matches appears once. The statement must begin with kPersons, which
    // defines persons. The organisation is passed apart from the row, since a line takes it from
    // its document.
    return QStringLiteral(
               "coalesce((SELECT p.imxr FROM persons p WHERE %1 = p.c_org AND %2.kodxr = p.kodxr "
               "AND %2.kodmol = p.kodmol LIMIT 1), '') AS imxr, %2.kodmol AS kodmol, "
               "coalesce((SELECT p.immol FROM persons p WHERE %1 = p.c_org AND %2.kodxr = "
               "p.kodxr AND %2.kodmol = p.kodmol LIMIT 1), '') AS immol")
        .arg(org, row);
}

QString itemName(const QString& row) {
    // An item the book lacks gives an empty name here, so the reports on persons still show lines
    // whose material is gone as well.
    return QStringLiteral(
               "coalesce((SELECT s.immat FROM materspr s WHERE %1.kodmat = s.kod LIMIT 1), '') "
               "AS immat")
        .arg(row);
}

QString noItem(const QString& row) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM materspr s WHERE %1.kodmat = s.kod)").arg(row);
}

QString noPerson(const QString& org, const QString& row) {
    // Organisation, place and person must all match: a person listed at one place but named on a
    // line of another counts as lacking there. So does any person of a place that has none in the
    // list.
    return QStringLiteral(
               "NOT EXISTS (SELECT 1 FROM persons p WHERE %1 = p.c_org AND %2.kodxr = p.kodxr "
               "AND %2.kodmol = p.kodmol)")
        .arg(org, row);
}

// The organisations of the budget and autonomous kind in the working year, with their names.
std::vector<std::pair<int, QString>> budgetAndAutonomous(shell::Session& session, int year) {
    // The list is read to its end before the parameter is asked for. If the query fails it stays
    // empty, and the callers do nothing.
    std::vector<std::pair<int, QString>> all;
    if (auto rows = session.database().query(u"SELECT c_tab, organ FROM konfigb ORDER BY c_tab")) {
        for (auto r : *rows) {
            all.emplace_back(static_cast<int>(r[0].integer()), r[1].text().trimmed());
        }
    }
    std::vector<std::pair<int, QString>> out;
    for (auto& [org, name] : all) {
        // Organisations that answer '1' are left out, the same test by which
        // fillIncomePlanArticles() turns back.
        if (session.oadm.SelectParameter(QStringLiteral("2011_plan_sch_"), org, year,
                                         QStringLiteral("1")) != QLatin1String("1")) {
            out.emplace_back(org, name);
        }
    }
    return out;
}

}  // namespace

void ChecksRoutine::report(const QString& message, const QString& select, const db::Args& args,
                           const QStringList& columns) {
    db::Database& db = session_.database();
    const QString cursor = db.nextCursorName(QStringLiteral("tmp_checks_"));
    // A select that fails ends the report without a message, and the run goes on with what
    // follows.
    if (!db.createCursor(cursor, select, args)) {
        return;
    }
    auto found =
        db.scalar(QStringLiteral("SELECT count(*) FROM ") + db::Database::quoteName(cursor));
    if (found && found->integer() > 0) {
        ui_.messageBox(message, ui::kIconInformation, kInformation);
        // The handler is optional. It gets the name of the cursor, not its rows, and the cursor is
        // dropped right after it returns, so it has to be done with it by then.
        if (showResult_) {
            showResult_({cursor, columns});
        }
    }
    // Reached with and without findings, so no temporary cursor is left behind.
    db.dropCursor(cursor);
}

void ChecksRoutine::reportDuplicateAccounts() {
    // The duplicates come from the query the posting checks supply; it is wrapped to choose the
    // columns and their order, and its one argument is the working year.
    report(QStringLiteral("Найдены Дублированные счета в Плане счетов !!!\r\rВнимательно "
                          "посмотрите и удалите лишние записи в справочнике Плана счетов !!!"),
           QStringLiteral("SELECT num, sch FROM (%1) ORDER BY sch")
               .arg(shell::PostingChecks::duplicatesSql(24)),
           {session_.pub.m_year}, {QStringLiteral("num"), QStringLiteral("sch")});
}

void ChecksRoutine::reportDuplicateCorrespondences() {
    // A duplicate is shown by both its accounts, since one account alone does not tell a pair.
    report(QStringLiteral("Найдены Дублированные корреспонденции счетов !!!\r\rВнимательно "
                          "посмотрите и удалите лишние записи в справочнике Корреспонденций "
                          "счетов !!!"),
           QStringLiteral("SELECT num, schd, schk FROM (%1) ORDER BY schd, schk")
               .arg(shell::PostingChecks::duplicatesSql(23)),
           {session_.pub.m_year},
           {QStringLiteral("num"), QStringLiteral("schd"), QStringLiteral("schk")});
}

void ChecksRoutine::reportMissingCodes() {
    const int year = session_.pub.m_year;
    // One pair of dates serves all four reports, as each select has just two question marks, those
    // of its BETWEEN.
    const db::Args bounds = {QDate(year, 1, 1), QDate(year, 12, 31)};
    // This piece and the next end in AND, so a condition must follow. A statement is put together
    // as persons, columns, source, condition and order.
    const QString lines = QStringLiteral(
        " FROM dvimat m JOIN documents d ON d.counter = m.counter WHERE d.datdok BETWEEN ? AND ? "
        "AND ");
    const QString balances =
        QStringLiteral(" FROM ostatmat b WHERE b.datoper BETWEEN ? AND ? AND ");
    const QString lineOrder = QStringLiteral(" ORDER BY d.datdok, d.counter, m.c_tab");
    const QString balanceOrder = QStringLiteral(" ORDER BY b.datoper, b.c_tab");
    // The lists repeat the output names of their selects in the same order, so a column added to a
    // select belongs in its list too.
    const QStringList cols1 = {"datdok", "koddok", "numdok", "soder", "kodmat", "oper",
                               "kolm",   "summ",   "kodxr",  "imxr",  "kodmol", "immol"};
    const QStringList cols2 = {"datoper", "kodmat", "summ",   "kolm",
                               "kodxr",   "imxr",   "kodmol", "immol"};
    const QStringList cols3 = {"datdok", "koddok", "numdok", "soder", "kodmat", "immat", "oper",
                               "summ",   "kolm",   "kodxr",  "imxr",  "kodmol", "immol"};
    const QStringList cols4 = {"datoper", "kodmat", "immat",  "summ", "kolm",
                               "kodxr",   "imxr",   "kodmol", "immol"};
    // A line of dvimat is matched by the organisation of its document, a balance by its own.
    const QString org = QStringLiteral("d.c_org");
    const QString borg = QStringLiteral("b.c_org");

    // The first two reports look for materials the book lacks, so they show the code without a
    // name; the two on persons add the material's name.
    report(QStringLiteral("Найдены коды материалов разнесенные в движении, но удаленные в "
                          "справочнике материалов !!!") +
               kEnterCodes,
           kPersons +
               QStringLiteral("SELECT d.datdok, d.koddok, d.numdok, d.soder, m.kodmat, m.oper, "
                              "m.kolm, m.summ, m.kodxr, ") +
               namesBy(org, QStringLiteral("m")) + lines + noItem(QStringLiteral("m")) + lineOrder,
           bounds, cols1);
    report(QStringLiteral("Найдены коды материалов, по которым имеются остатки, но удаленные в "
                          "справочнике материалов !!!") +
               kEnterCodes,
           kPersons + QStringLiteral("SELECT b.datoper, b.kodmat, b.summ, b.kolm, b.kodxr, ") +
               namesBy(borg, QStringLiteral("b")) + balances + noItem(QStringLiteral("b")) +
               balanceOrder,
           bounds, cols2);
    // The same lines are read again with another condition, so a line that lacks both its material
    // and its person turns up in both reports.
    report(QStringLiteral("Найдены коды МОЛ разнесенные в движении, но удаленные в справочнике "
                          "Материально-ответственных лиц !!!") +
               kEnterCodes,
           kPersons + QStringLiteral("SELECT d.datdok, d.koddok, d.numdok, d.soder, m.kodmat, ") +
               itemName(QStringLiteral("m")) +
               QStringLiteral(", m.oper, m.summ, m.kolm, m.kodxr, ") +
               namesBy(org, QStringLiteral("m")) + lines + noPerson(org, QStringLiteral("m")) +
               lineOrder,
           bounds, cols3);
    report(QStringLiteral("Найдены коды МОЛ разнесенные в остатках, но удаленные в справочнике "
                          "Материально-ответственных лиц !!!") +
               kEnterCodes,
           kPersons + QStringLiteral("SELECT b.datoper, b.kodmat, ") +
               itemName(QStringLiteral("b")) + QStringLiteral(", b.summ, b.kolm, b.kodxr, ") +
               namesBy(borg, QStringLiteral("b")) + balances + noPerson(borg, QStringLiteral("b")) +
               balanceOrder,
           bounds, cols4);
}

void ChecksRoutine::moveSubdivisionsUnderSections() {
    db::Database& db = session_.database();
    const int year = session_.pub.m_year;
    const db::Value begin = QDate(year, 1, 1);
    const db::Value end = QDate(year, 12, 31);
    const QString postings = checks::postingsOfOrganisationYear();
    for (const auto& [org, name] : budgetAndAutonomous(session_, year)) {
        const db::Args scope = checks::organisationYear(org, year);
        // The given arguments go before those of the organisation and year, matching conditions
        // that begin with podrazd = ? and end with the postings' scope.
        auto withArgs = [&scope](db::Args args) {
            args.insert(args.end(), scope.begin(), scope.end());
            return args;
        };
        // The five tables move together: the pairs are found in the postings only, so a run
        // stopped between them would leave balances, plans and places on codes that no later
        // run finds again.
        {
            // Each organisation has a rewrite of its own, so one that fails is skipped and the
            // others still go through. The block ends it before the messages and before
            // fillIncomeSection() starts another.
            shell::schema::BulkRewrite bulk(db);
            if (!bulk.isActive()) {
                continue;
            }
            // Codes that still start with 0000 are paired with the section their postings carry;
            // postings with a blank or 0000 section cannot tell where a code belongs and are left
            // out.
            auto pairs = db.query(
                QStringLiteral("SELECT DISTINCT podrazd, razdel FROM operab WHERE trim(razdel) "
                               "<> '' AND razdel <> '0000' AND substr(podrazd, 1, 4) = '0000' "
                               "AND ") +
                    postings + QStringLiteral(" ORDER BY podrazd, razdel"),
                scope);
            if (!pairs) {
                continue;
            }
            bool whole = true;
            for (auto p : *pairs) {
                const QString old = p[0].text();
                // The section replaces the first four characters and the next six are kept:
                // '0000000012' with section '0702' becomes '0702000012'.
                const QString now = p[1].text().trimmed() + old.mid(4, 6);
                // After the first failure the && lets no further statement run, and the block is
                // left without a commit. The scopes differ by table: the plans are limited to
                // fl_what 'R', and mestxr is changed without a year.
                whole =
                    whole &&
                    db.exec(
                        u"UPDATE sprpodrb SET kod = ? WHERE c_org = ? AND fl_year = ? AND "
                        u"kod = ?",
                        {now, org, year, old}) &&
                    bulk.postings({{"podrazd", "?"}}, QStringLiteral("podrazd = ? AND ") + postings,
                                  {now}, withArgs({old})) &&
                    db.exec(
                        u"UPDATE ostatb SET podrazd = ? WHERE c_org = ? AND data BETWEEN "
                        u"? AND ? AND podrazd = ?",
                        {now, org, begin, end, old}) &&
                    db.exec(
                        u"UPDATE budb SET podrazd = ? WHERE c_org = ? AND fl_what = 'R' "
                        u"AND data BETWEEN ? AND ? AND podrazd = ?",
                        {now, org, begin, end, old}) &&
                    db.exec(u"UPDATE mestxr SET podrazd = ? WHERE c_org = ? AND podrazd = ?",
                            {now, org, old});
            }
            // Leaving here skips the messages and the income section for this organisation as
            // well.
            if (!whole || !bulk.commit()) {
                continue;
            }
        }
        const QString about = QStringLiteral("По организации \"%1\"").arg(name);
        const QString rule = QStringLiteral(
            "\rСогласно Приказа Минфина РФ от 06.08.2015 N 124н с 01.01.2017г. учет ведется с "
            "разделами и подразделами.");
        // A count that fails is read as none, so it brings up no message.
        auto has = [&db](const QString& sql, const db::Args& args) {
            auto n = db.scalar(sql, args);
            return n && n->integer() > 0;
        };
        // The move above passed these rows over, since 0000 names no section; the user has to set
        // one. Postings, balances and plans are counted apart, so up to three messages can come
        // for one organisation.
        if (has(QStringLiteral("SELECT count(*) FROM operab WHERE razdel = '0000' AND ") + postings,
                scope)) {
            ui_.messageBox(
                about + QStringLiteral(" в операциях имеются не определенные разделы!") + rule,
                ui::kIconInformation, kInformation);
        }
        if (has(QStringLiteral("SELECT count(*) FROM ostatb WHERE c_org = ? AND data BETWEEN ? AND "
                               "? AND razdel = '0000'"),
                {org, begin, end})) {
            ui_.messageBox(
                about + QStringLiteral(" в остатках имеются не определенные разделы!") + rule,
                ui::kIconInformation, kInformation);
        }
        if (has(QStringLiteral("SELECT count(*) FROM budb WHERE c_org = ? AND fl_what = 'R' AND "
                               "data BETWEEN ? AND ? AND razdel = '0000'"),
                {org, begin, end})) {
            ui_.messageBox(
                about + QStringLiteral(" в плане имеются не определенные разделы!") + rule,
                ui::kIconInformation, kInformation);
        }
        // Comes after the commit, so the postings already have their new subdivisions when the
        // income section is filled in.
        fillIncomeSection(org, name);
    }
}

void ChecksRoutine::fillIncomeSections() {
    // The same work that ends moveSubdivisionsUnderSections(), for the same organisations, but
    // without moving codes first.
    for (const auto& [org, name] : budgetAndAutonomous(session_, session_.pub.m_year)) {
        fillIncomeSection(org, name);
    }
}

void ChecksRoutine::fillIncomeSection(int organisation, const QString& name) {
    const QString subdivision = session_.oorg.Get_podrazd_def(organisation).trimmed();
    // Without a default subdivision there is nothing to take the section from; the user is told
    // and the postings stay as they are. In a run over several organisations the next one still
    // follows.
    if (subdivision.isEmpty()) {
        ui_.messageBox(
            QStringLiteral("В организации \"%1\" не определено основное подразделение по "
                           "умолчанию.\rОпределите его и еще раз нажмите кнопку "
                           "\"Проверки\".")
                .arg(name),
            ui::kIconInformation, kInformation);
        return;
    }
    // The first four characters are the section, as in the codes built above: '0702000012' gives
    // '0702'. A section of 0000 is refused, as it would fill the postings with the undefined one.
    const QString section = subdivision.left(4);
    if (section == QLatin1String("0000")) {
        ui_.messageBox(QStringLiteral("В организации \"%1\" подразделение по умолчанию имеет "
                                      "неопределенный раздел!\rВыберите другое подразделение по "
                                      "умолчанию и еще раз нажмите кнопку \"Проверки\".")
                           .arg(name),
                       ui::kIconInformation, kInformation);
        return;
    }
    const auto rewrite = checks::incomeSection();
    // The section answers the question mark of the new value, and the organisation and year those
    // of the condition, so the pieces from incomeSection() must keep to these arguments.
    shell::schema::rewritePostings(session_.database(), rewrite.set, rewrite.where, {section},
                                   checks::organisationYear(organisation, session_.pub.m_year));
}

}  // namespace vorn::admin
