#pragma once

// The reference data that comes with the program: the files of data/ (CSV text, each headed
// by the regulation it follows), built into the program. A new database takes it at its first
// start; the build checks it and writes it as the update tables of the classification update,
// which bring it into databases made before it.
//
// The files: years.csv (the working years the data covers), zurnals.csv, schetab.csv,
// korschb.csv, tspgs.csv, tsp1n.csv, tsp13.csv, vidbudb.csv, viddokb.csv, table_enumerate2.csv
// (the enumerations of table_enumerate2: the account groups of items). The economic
// articles (tsp14) are the KOSGU codes of the expenses and of the receipt of non-financial
// assets (groups 200 and 300), so they have no file of their own.

#include "platform/db/database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vorn::shell::delivered {

// The working years a row holds for, both ends included.
struct Years {
    int from = 0;
    int to = 0;
    bool contains(int year) const { return year >= from && year <= to; }
};

struct Journal {
    int line = 0;
    QString zur, kod, im;
};

struct Account {
    int line = 0;
    Years years;
    QString sch, imsch, an;
    QString
        kinds;  // the classification codes it may carry, "Д", "Р", "И"; the first is the default
    bool isK = false, isB = false, isA = false;
    QString zur;
    bool itog = false;
};

struct Pair {
    int line = 0;
    Years years;
    QString schd, schk, im, razdel, gruppa, zur, listzur;
    bool isK = false, isB = false, isA = false;
    bool kbkR = false;
};

// A code of a classification table with its name (and, for the subsidy codes, the row's
// additional code).
struct Code {
    int line = 0;
    Years years;
    QString code, im, imdop;
    bool itog = false;
    QString dopkod;
};

struct BudgetKind {
    int line = 0;
    Years years;
    QString vidb, sign, im;
};

struct DocumentKind {
    int line = 0;
    QString kod, viddok, imdok, dopkod, dopkod2, dopkod3, form, prefix;
    bool repeatnum = false;
    bool rschEn = false;
};

// A row of an enumeration of `table_enumerate2`: its group and code, and its name.
struct Enumeration {
    int line = 0;
    QString gr, kod, im;
};

// The classification tables that take their codes by the marked replacement. The set built
// into the program delivers the first four; the update files deliver all of them.
enum class CodeTable {
    Kosgu,
    Sections,
    ExpenseKinds,
    Articles,
    Departments,
    TargetArticles,
    Sources,
    SubsidyCodes
};

// The table of a classification and its code column.
QString tableOf(CodeTable table);
QString codeColumnOf(CodeTable table);

struct DataSet {
    int firstYear = 0;
    int lastYear = 0;
    std::vector<Journal> journals;
    std::vector<Account> accounts;
    std::vector<Pair> pairs;
    std::vector<Code> kosgu, sections, expenseKinds;
    std::vector<BudgetKind> budgetKinds;
    std::vector<DocumentKind> documentKinds;
    std::vector<Enumeration> enumerations2;
    // What the files held, as a database remembers the set it took (SHA-1 in hex).
    QString digest;

    // The rows of a classification table; the articles are drawn from the KOSGU codes.
    std::vector<Code> codes(CodeTable table) const;
};

// One file of the set: its name as messages give it, and its text.
struct SourceFile {
    QString name;
    QByteArray text;
};

// Reads and checks a set. Nothing, and every failure as "<file>:<line>: <what>", when a row is
// wrong: a malformed value, a text wider than its column, an account that is not of ten
// characters, a pair whose account is not in the chart of its year, a journal that is not
// delivered, a key twice in a year, a year outside the set's years; and what does not agree
// across the files: an account whose KOSGU code is not a code of that year, a KOSGU code with
// codes under it that is not a summary code, a pair serving a kind of institution that one
// of its accounts does not serve.
std::optional<DataSet> read(const std::vector<SourceFile>& files, QStringList* failures);

// The .csv files of a folder, by name, each named by its path.
std::vector<SourceFile> filesIn(const QString& folder);
// The files built into the program (the build has checked them).
std::vector<SourceFile> builtInFiles();
// The built-in set, read once.
const DataSet& builtIn();

// Loads every year of the set in one transaction: the journals, document kinds, accounts,
// pairs and budget kinds that the database lacks (a row present, a user's too, keeps all its
// columns), and the classification codes by the marked replacement. The target tables are
// made from the catalog when the database lacks them. False, with nothing changed, when a
// statement fails.
bool load(db::Database& db, const DataSet& set);

// Brings a database made with an earlier set up to this one, at a start, in one transaction:
// the journals, document kinds, accounts, pairs, budget kinds and classification codes it
// lacks are added; a row as an earlier set delivered it (every delivered column the same,
// served to budgetary institutions only, as the first set did) takes the kinds of institution
// of this set, and a delivered code ("vorn", its name unchanged) its summary flag. No other
// row is touched: a row the user entered or changed stays as it is, byte for byte. Does
// nothing when the database has taken this very set already (the digest it keeps in `admin`),
// so a row the user removed is not brought back at every start. False, with nothing
// changed, when a statement fails.
bool upgrade(db::Database& db, const DataSet& set);

// The digest of the set a database took last; empty when it has none.
QString takenDigest(db::Database& db);

// The marked replacement of one year of a classification table, as the classification update
// does it: the delivered rows of the year become "old", then each code given takes its names
// and "vorn" in every row that has it (codes equal with trailing blanks ignored), or is added.
// A user's row (blank mark) is never marked "old" and never removed. Runs inside the caller's
// transaction when there is one.
bool replaceCodes(db::Database& db, CodeTable table, int year, const std::vector<Code>& codes);

// A row that a table gets only when it lacks its key: the year, then the columns and values,
// the key columns among them.
struct NewRow {
    int year = 0;
    std::vector<std::pair<QString, db::Value>> values;
};

// The one way delivered rows are added where missing (the first start's load, the
// classification update's chart and correspondences, the correspondences of the corrections):
// each row of a year that `takesYear` accepts is inserted, values shaped by the catalog, unless
// the table holds a row of that year whose `keys` columns equal the row's, trailing blanks
// ignored. A row present keeps all its columns. Runs inside the caller's transaction when
// there is one; false, with nothing of the call kept, when a statement fails.
bool addMissing(db::Database& db, const QString& table, const QStringList& keys,
                const std::vector<NewRow>& rows, const std::function<bool(int year)>& takesYear);

// Writes every year of the set into `folder` as the update tables u_schetab_upd, u_korschb_add,
// u_tspgsv, u_tsp1nv, u_tsp13v and u_tsp14v. False with the reason when a file cannot be
// written.
bool writeUpdateTables(const DataSet& set, const QString& folder, QString* failure);

}  // namespace vorn::shell::delivered
