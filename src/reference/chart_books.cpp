/*
 * Answers the chart editors' questions from the database and the organisation's parameters.
 * Nothing is kept between calls: each function works from its arguments and reads afresh. The
 * journal list and its index lookup belong together, as the lookup relies on the first item
 * standing for no journal.
 */
#include "reference/chart_books.h"

#include "platform/text.h"
#include "shell/services/adm_parameters.h"
#include "shell/services/public_vars.h"
#include "ui/controls/code_check.h"
#include "ui/controls/picker_books.h"

#include <QDate>

namespace vorn::reference {

std::vector<JournalItem> journalItems(db::Database& db) {
    // The "none" item is there even when the query fails or finds no rows, so index 0 can always
    // be selected.
    std::vector<JournalItem> items{{QStringLiteral(" "), kNoJournal}};
    if (auto rows = db.query(u"SELECT zur, im FROM zurnals ORDER BY zur, c_tab")) {
        for (auto r : *rows) {
            items.push_back({QLatin1Char(' ') + r[0].text(), QStringLiteral("  ") + r[1].text()});
        }
    }
    return items;
}

int journalIndexOf(const std::vector<JournalItem>& items, const QString& code) {
    const QString wanted = code.trimmed();
    if (wanted.isEmpty()) {
        return 0;
    }
    // Starts past the "none" item. Codes carry a leading blank in the list, so both sides are
    // compared trimmed: "3" finds " 3".
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (items[i].code.trimmed() == wanted) {
            return int(i);
        }
    }
    return 0;
}

InstitutionTypes institutionTypesOfOrganisation(shell::AdmParameters& parameters) {
    const QString kind =
        parameters
            .SelectParameter(QStringLiteral("2011_plan_sch_"), true, true, QStringLiteral("1"))
            .trimmed();
    // At most one flag is set: "2" gives false, true, false, and "4" gives three times false.
    return {kind == QLatin1String("1"), kind == QLatin1String("2"), kind == QLatin1String("3")};
}

QString accountName(db::Database& db, const shell::PublicVars& vars,
                    shell::AdmParameters& parameters, const QString& code) {
    controls::CodeCheck check(db, vars, parameters);
    controls::CodeBook book = controls::accountBook(vars);
    // The plan condition has to join the book's filter before `account` searches with it.
    book.save_where.append(check.planKindCondition());
    return check.account(book, code).text;
}

bool accountUsedInPostings(db::Database& db, int year, const QString& account) {
    const QString code = text::rightTrimmed(account);
    // The inner LIMIT 1 ends the search at the first match, so the count is 0 or 1. Both year ends
    // are included: 2024 covers 1 January to 31 December.
    auto found = db.scalar(
        u"SELECT count(*) FROM (SELECT 1 FROM operab o CROSS JOIN documents d "
        u"WHERE d.counter = o.counter AND (rtrim(o.schd) = ? OR rtrim(o.schk) = ?) "
        u"AND d.datdok BETWEEN ? AND ? LIMIT 1)",
        {code, code, QDate(year, 1, 1), QDate(year, 12, 31)});
    return found && found->integer() > 0;
}

bool pairUsedInPostings(db::Database& db, int year, const QString& debit, const QString& credit) {
    // The sides are not interchangeable: a posting with the two accounts swapped does not count.
    auto found = db.scalar(
        u"SELECT count(*) FROM (SELECT 1 FROM operab o CROSS JOIN documents d "
        u"WHERE d.counter = o.counter AND rtrim(o.schd) = ? AND rtrim(o.schk) = ? "
        u"AND d.datdok BETWEEN ? AND ? LIMIT 1)",
        {text::rightTrimmed(debit), text::rightTrimmed(credit), QDate(year, 1, 1),
         QDate(year, 12, 31)});
    return found && found->integer() > 0;
}

}  // namespace vorn::reference
