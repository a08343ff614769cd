#include "shell/maintenance/delivered_data.h"

#include "platform/codepage/codepage.h"
#include "platform/dbf/dbf.h"
#include "shell/schema/schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <set>
#include <utility>

namespace vorn::shell::delivered {
namespace {

const QString kYears = QStringLiteral("years.csv");
const QString kJournals = QStringLiteral("zurnals.csv");
const QString kAccounts = QStringLiteral("schetab.csv");
const QString kPairs = QStringLiteral("korschb.csv");
const QString kKosgu = QStringLiteral("tspgs.csv");
const QString kSections = QStringLiteral("tsp1n.csv");
const QString kExpenseKinds = QStringLiteral("tsp13.csv");
const QString kBudgetKinds = QStringLiteral("vidbudb.csv");
const QString kDocumentKinds = QStringLiteral("viddokb.csv");
const QString kEnumerations2 = QStringLiteral("table_enumerate2.csv");

// How a classification table keeps its codes.
struct CodeTableDef {
    const char* table;
    const char* codeColumn;
    int digits;
    bool withImdop;
    bool withDopkod = false;
    bool withItog = true;  // the table keeps a summary flag
};

CodeTableDef defOf(CodeTable t) {
    switch (t) {
        case CodeTable::Kosgu:
            return {"tspgs", "vop", 3, false};
        case CodeTable::Sections:
            return {"tsp1n", "razdel", 4, false};
        case CodeTable::ExpenseKinds:
            return {"tsp13", "vrash", 3, true};
        case CodeTable::Articles:
            return {"tsp14", "stat", 3, false};
        case CodeTable::Departments:
            return {"tsp11", "ved", 3, false, false, false};
        case CodeTable::TargetArticles:
            return {"tsp12", "cstat", 10, true};
        case CodeTable::Sources:
            return {"tsp15", "razdel", 27, true};
        case CodeTable::SubsidyCodes:
            return {"tsp17", "dkd", 50, true, true};
    }
    return {"tspgs", "vop", 3, false};
}

const CodeTable kCodeTables[] = {CodeTable::Kosgu, CodeTable::Sections, CodeTable::ExpenseKinds,
                                 CodeTable::Articles};

int widthOf(const char* table, const char* column) {
    return schema::textWidth(QString::fromLatin1(table), QString::fromLatin1(column));
}

// The file's rows after its header, each with its line number.
struct Line {
    int number = 0;
    QStringList cells;
};

// A row being checked: its failures name its file and line.
class RowCheck {
public:
    RowCheck(QStringList& failures, const QString& file, int line)
        : failures_(failures), file_(file), line_(line) {}

    void fail(const QString& what) {
        failures_ << QStringLiteral("%1:%2: %3").arg(file_).arg(line_).arg(what);
        ok_ = false;
    }
    bool ok() const { return ok_; }
    int line() const { return line_; }

    // A text that must fit its column and the code page of the files the system exchanges.
    QString text(const QString& value, const char* table, const char* column, bool required) {
        if (required && value.isEmpty()) {
            fail(QStringLiteral("%1 is empty").arg(QLatin1String(column)));
        }
        const int width = widthOf(table, column);
        if (width > 0 && value.size() > width) {
            fail(QStringLiteral("%1 \"%2\" is longer than the %3 characters of %4.%1")
                     .arg(QLatin1String(column), value)
                     .arg(width)
                     .arg(QLatin1String(table)));
        }
        if (auto r = codepage::toCp1251(value); !r.ok) {
            fail(QStringLiteral("%1: %2").arg(QLatin1String(column), r.errorText()));
        }
        return value;
    }

    bool flag(const QString& value, const char* column) {
        if (value != u"0" && value != u"1") {
            fail(QStringLiteral("%1 must be 0 or 1, not \"%2\"").arg(QLatin1String(column), value));
        }
        return value == u"1";
    }

    // Letters each taken at most once from `allowed`; at least one when required.
    QString letters(const QString& value, const QString& allowed, const char* column,
                    bool required) {
        std::set<QChar> seen;
        bool good = !required || !value.isEmpty();
        for (QChar c : value) {
            good = good && allowed.contains(c) && seen.insert(c).second;
        }
        if (!good) {
            fail(QStringLiteral("%1 \"%2\" must be letters of \"%3\", each once")
                     .arg(QLatin1String(column), value, allowed));
        }
        return value;
    }

    QString digits(const QString& value, int count, const char* column) {
        static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
        if (value.size() != count || !re.match(value).hasMatch()) {
            fail(QStringLiteral("%1 \"%2\" is not of %3 digits")
                     .arg(QLatin1String(column), value)
                     .arg(count));
        }
        return value;
    }

    Years years(const QString& value, int first, int last) {
        static const QRegularExpression re(QStringLiteral("^([0-9]{4})(-([0-9]{4})?)?$"));
        auto m = re.match(value);
        if (!m.hasMatch()) {
            fail(QStringLiteral("years \"%1\" is not a year, a year and \"-\", or two years "
                                "joined by \"-\"")
                     .arg(value));
            return {};
        }
        Years y;
        y.from = m.captured(1).toInt();
        y.to = m.captured(2).isEmpty()   ? y.from
               : m.captured(3).isEmpty() ? last
                                         : m.captured(3).toInt();
        if (y.from < first || y.to > last || y.from > y.to) {
            fail(QStringLiteral("years \"%1\" are not within the delivered years %2-%3")
                     .arg(value)
                     .arg(first)
                     .arg(last));
            return {};
        }
        return y;
    }

    QString account(const QString& value, const char* column) {
        static const QRegularExpression re(
            QStringLiteral("^([0-9]{3} [0-9]{2} [0-9]{3}|[0-9]{3})$"));
        if (!re.match(value).hasMatch()) {
            fail(QStringLiteral("%1 \"%2\" is neither an account of ten characters \"999 99 999\" "
                                "nor an off-balance account of three digits")
                     .arg(QLatin1String(column), value));
        }
        return value;
    }

private:
    QStringList& failures_;
    QString file_;
    int line_;
    bool ok_ = true;
};

// Splits one line at ";". A value that begins with a double quote runs to the closing one, a
// doubled quote inside standing for one, so that a value may hold ";".
bool splitLine(const QString& line, QStringList* cells) {
    cells->clear();
    qsizetype i = 0;
    while (true) {
        QString cell;
        if (i < line.size() && line.at(i) == QLatin1Char('"')) {
            ++i;
            while (true) {
                if (i >= line.size()) {
                    return false;  // no closing quote
                }
                if (line.at(i) == QLatin1Char('"')) {
                    if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                        cell += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += line.at(i++);
            }
            if (i < line.size() && line.at(i) != QLatin1Char(';')) {
                return false;  // text after the closing quote
            }
        } else {
            const qsizetype end = line.indexOf(QLatin1Char(';'), i);
            cell = line.mid(i, end < 0 ? -1 : end - i);
            i = end < 0 ? line.size() : end;
        }
        cells->append(cell);
        if (i >= line.size()) {
            return true;
        }
        ++i;  // the ";"
    }
}

// The rows of a file whose header names exactly `columns`; comment lines (beginning with "#")
// and empty lines are skipped. Nothing when the file is malformed.
std::optional<std::vector<Line>> rowsOf(const SourceFile& file, const QStringList& columns,
                                        QStringList& failures) {
    const QString fileName = file.name;
    const QString text = QString::fromUtf8(file.text);
    const QStringList lines = text.split(QLatin1Char('\n'));
    std::vector<Line> rows;
    bool header = false;
    bool good = true;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString raw = lines.at(n);
        if (raw.endsWith(QLatin1Char('\r'))) {
            raw.chop(1);
        }
        if (raw.isEmpty() || raw.startsWith(QLatin1Char('#'))) {
            continue;
        }
        RowCheck check(failures, fileName, int(n + 1));
        QStringList cells;
        if (!splitLine(raw, &cells)) {
            check.fail(QStringLiteral("a quoted value is not closed, or text follows its quote"));
            good = false;
            continue;
        }
        if (!header) {
            header = true;
            if (cells != columns) {
                check.fail(QStringLiteral("the columns are \"%1\", not \"%2\"")
                               .arg(columns.join(u';'), cells.join(u';')));
                return std::nullopt;
            }
            continue;
        }
        if (cells.size() != columns.size()) {
            check.fail(QStringLiteral("%1 values where the header has %2")
                           .arg(cells.size())
                           .arg(columns.size()));
            good = false;
            continue;
        }
        for (const QString& c : cells) {
            if (c != c.trimmed()) {
                check.fail(QStringLiteral("the value \"%1\" has blanks around it").arg(c));
                good = false;
            }
        }
        rows.push_back({int(n + 1), cells});
    }
    if (!header) {
        failures << QStringLiteral("%1: no header line").arg(fileName);
        return std::nullopt;
    }
    if (!good) {
        return std::nullopt;
    }
    return rows;
}

// The key of a year-free table: its rows are keyed once, under year 0.
constexpr int kAnyYear = 0;

// The years of a row that something concerns, as a message names them.
QString yearList(const std::vector<int>& years) {
    QStringList out;
    for (int y : years) {
        out << QString::number(y);
    }
    return out.join(QLatin1String(", "));
}

// The keys of one file, per year: a second row with a key names the first.
class Keys {
public:
    explicit Keys(const char* what) : what_(QLatin1String(what)) {}
    void add(RowCheck& check, const QString& key, const Years& years) {
        std::vector<int> twice;
        int first = 0;
        for (int y = years.from; y <= years.to; ++y) {
            auto [it, fresh] = lines_.emplace(std::make_pair(key, y), check.line());
            if (!fresh) {
                twice.push_back(y);
                first = it->second;
            }
        }
        if (!twice.empty()) {
            const QString of = twice == std::vector<int>{kAnyYear}
                                   ? QString()
                                   : QStringLiteral(" of ") + yearList(twice);
            check.fail(QStringLiteral("the %1 \"%2\"%3 is there twice (first on line %4)")
                           .arg(what_, key, of)
                           .arg(first));
        }
    }
    void add(RowCheck& check, const QString& key, int year) { add(check, key, Years{year, year}); }
    bool has(const QString& key, int year) const { return lines_.count({key, year}) > 0; }

private:
    QString what_;
    std::map<std::pair<QString, int>, int> lines_;
};

void readJournals(const std::vector<Line>& rows, const QString& file, DataSet& set,
                  QStringList& failures) {
    Keys keys("journal");
    for (const auto& r : rows) {
        RowCheck check(failures, file, r.number);
        Journal j;
        j.line = r.number;
        j.zur = check.text(r.cells[0], "zurnals", "zur", true);
        j.kod = check.text(r.cells[1], "zurnals", "kod", false);
        j.im = check.text(r.cells[2], "zurnals", "im", true);
        keys.add(check, j.zur, kAnyYear);
        if (check.ok()) {
            set.journals.push_back(j);
        }
    }
}

bool isJournal(const DataSet& set, const QString& zur) {
    for (const auto& j : set.journals) {
        if (j.zur == zur) {
            return true;
        }
    }
    return false;
}

void checkJournal(RowCheck& check, const DataSet& set, const QString& zur) {
    if (!zur.isEmpty() && !isJournal(set, zur)) {
        check.fail(QStringLiteral("the journal \"%1\" is not one of %2").arg(zur, kJournals));
    }
}

void readDocumentKinds(const std::vector<Line>& rows, const QString& file, DataSet& set,
                       QStringList& failures) {
    Keys keys("document kind");
    std::set<QString> kinds;
    for (const auto& r : rows) {
        kinds.insert(r.cells[0]);
    }
    for (const auto& r : rows) {
        RowCheck check(failures, file, r.number);
        DocumentKind k;
        k.line = r.number;
        k.kod = check.digits(r.cells[0], 2, "kod");
        k.viddok = check.text(r.cells[1], "viddokb", "viddok", false);
        k.imdok = check.text(r.cells[2], "viddokb", "imdok", true);
        k.dopkod = r.cells[3];
        k.dopkod2 = r.cells[4];
        k.dopkod3 = r.cells[5];
        for (const QString& linked : {k.dopkod, k.dopkod2, k.dopkod3}) {
            if (!linked.isEmpty() && !kinds.count(linked)) {
                check.fail(QStringLiteral("the linked kind \"%1\" is not delivered").arg(linked));
            }
        }
        k.repeatnum = check.flag(r.cells[6], "repeatnum");
        k.form = check.text(r.cells[7], "viddokb", "for", false);
        k.rschEn = check.flag(r.cells[8], "rsch_en");
        k.prefix = check.text(r.cells[9], "viddokb", "prefix", false);
        keys.add(check, k.kod, kAnyYear);
        if (check.ok()) {
            set.documentKinds.push_back(k);
        }
    }
}

void readEnumerations2(const std::vector<Line>& rows, const QString& file, DataSet& set,
                       QStringList& failures) {
    Keys keys("enumeration code");
    for (const auto& r : rows) {
        RowCheck check(failures, file, r.number);
        Enumeration e;
        e.line = r.number;
        e.gr = check.digits(r.cells[0], 3, "gr");
        e.kod = check.text(r.cells[1], "table_enumerate2", "kod", true);
        e.im = check.text(r.cells[2], "table_enumerate2", "im", true);
        keys.add(check, e.gr + u' ' + e.kod, kAnyYear);
        if (check.ok()) {
            set.enumerations2.push_back(e);
        }
    }
}

// The code of a ten-character account (characters 8-10) must be one of the year's KOSGU:
// the checks of a posting and the reports join the account's code with that table. "000"
// stands for no code.
void checkKosgu(RowCheck& check, const DataSet& set, const QString& sch, const Years& years) {
    if (sch.size() != 10 || sch.endsWith(QLatin1String("000"))) {
        return;
    }
    const QString code = sch.right(3);
    std::vector<int> missing;
    for (int y = years.from; y <= years.to; ++y) {
        const bool found = std::any_of(set.kosgu.begin(), set.kosgu.end(), [&](const Code& c) {
            return c.code == code && c.years.contains(y);
        });
        if (!found) {
            missing.push_back(y);
        }
    }
    if (!missing.empty()) {
        check.fail(QStringLiteral("the KOSGU code \"%1\" of the account \"%2\" is not in %3 of %4")
                       .arg(code, sch, kKosgu, yearList(missing)));
    }
}

// The kinds of institution as the files write them.
QString kindsOf(bool isK, bool isB, bool isA) {
    QString out;
    if (isK) {
        out += u'К';
    }
    if (isB) {
        out += u'Б';
    }
    if (isA) {
        out += u'А';
    }
    return out;
}

void readAccounts(const std::vector<Line>& rows, const QString& file, DataSet& set,
                  QStringList& failures, Keys& chart) {
    for (const auto& r : rows) {
        RowCheck check(failures, file, r.number);
        Account a;
        a.line = r.number;
        a.years = check.years(r.cells[0], set.firstYear, set.lastYear);
        a.sch = check.account(r.cells[1], "sch");
        a.imsch = check.text(r.cells[2], "schetab", "imsch", true);
        a.an = check.text(r.cells[3], "schetab", "an", true);
        if (a.an.size() != 2) {
            check.fail(
                QStringLiteral("an \"%1\" is not an analytic kind of two characters").arg(a.an));
        }
        a.kinds = check.letters(r.cells[4], QStringLiteral("ДРИ"), "kbk", false);
        const QString types = check.letters(r.cells[5], QStringLiteral("КБА"), "types", true);
        a.isK = types.contains(u'К');
        a.isB = types.contains(u'Б');
        a.isA = types.contains(u'А');
        a.zur = check.text(r.cells[6], "schetab", "zur", false);
        checkJournal(check, set, a.zur);
        a.itog = check.flag(r.cells[7], "itog");
        if (a.years.from > 0) {
            chart.add(check, a.sch, a.years);
            checkKosgu(check, set, a.sch, a.years);
        }
        if (check.ok()) {
            set.accounts.push_back(a);
        }
    }
}

void readPairs(const std::vector<Line>& rows, const QString& file, DataSet& set,
               QStringList& failures, const Keys& chart) {
    Keys keys("pair");
    // The kinds an account serves, per year.
    std::map<std::pair<QString, int>, QString> served;
    for (const auto& a : set.accounts) {
        for (int y = a.years.from; y <= a.years.to; ++y) {
            served[{a.sch, y}] = kindsOf(a.isK, a.isB, a.isA);
        }
    }
    for (const auto& r : rows) {
        RowCheck check(failures, file, r.number);
        Pair p;
        p.line = r.number;
        p.years = check.years(r.cells[0], set.firstYear, set.lastYear);
        p.schd = check.account(r.cells[1], "schd");
        p.schk = check.account(r.cells[2], "schk");
        p.im = check.text(r.cells[3], "korschb", "im", true);
        p.razdel = r.cells[4];
        if (!p.razdel.isEmpty() && !QStringLiteral("12345").contains(p.razdel.at(0))) {
            check.fail(QStringLiteral("razdel \"%1\" is not a section 1 to 5").arg(p.razdel));
        }
        if (p.razdel.size() > 1) {
            check.fail(QStringLiteral("razdel \"%1\" is not one digit").arg(p.razdel));
        }
        p.gruppa = r.cells[5];
        if (!p.gruppa.isEmpty() && (check.digits(p.gruppa, 4, "gruppa").left(1) != p.razdel)) {
            check.fail(QStringLiteral("gruppa \"%1\" does not begin with its section \"%2\"")
                           .arg(p.gruppa, p.razdel));
        }
        p.zur = check.text(r.cells[6], "korschb", "zur", false);
        checkJournal(check, set, p.zur);
        p.listzur = check.text(r.cells[7], "korschb", "listzur", false);
        if (!p.listzur.isEmpty()) {
            const QStringList list = p.listzur.split(QStringLiteral(", "));
            for (const QString& j : list) {
                checkJournal(check, set, j);
            }
            if (std::set<QString>(list.begin(), list.end()).size() != std::size_t(list.size())) {
                check.fail(QStringLiteral("listzur \"%1\" names a journal twice").arg(p.listzur));
            }
        }
        const QString types = check.letters(r.cells[8], QStringLiteral("КБА"), "types", true);
        p.isK = types.contains(u'К');
        p.isB = types.contains(u'Б');
        p.isA = types.contains(u'А');
        p.kbkR = check.flag(r.cells[9], "kbk_r");
        if (p.years.from > 0) {
            for (const QString& account : {p.schd, p.schk}) {
                std::vector<int> missing;
                for (int y = p.years.from; y <= p.years.to; ++y) {
                    if (!chart.has(account, y)) {
                        missing.push_back(y);
                    }
                }
                if (!missing.empty()) {
                    check.fail(QStringLiteral("the account \"%1\" is not in the chart of %2")
                                   .arg(account, yearList(missing)));
                }
            }
            keys.add(check, p.schd + QStringLiteral(" / ") + p.schk, p.years);
            // A pair that a kind of institution may post needs both its accounts in that
            // kind's chart, or the account check refuses what the pair allows.
            for (const QString& account : {p.schd, p.schk}) {
                std::vector<int> years;
                QString lacking;
                for (int y = p.years.from; y <= p.years.to; ++y) {
                    auto it = served.find({account, y});
                    if (it == served.end()) {
                        continue;  // told above
                    }
                    QString notServed;
                    for (QChar kind : types) {
                        if (!it->second.contains(kind)) {
                            notServed += kind;
                        }
                    }
                    if (!notServed.isEmpty()) {
                        years.push_back(y);
                        lacking = notServed;
                    }
                }
                if (!years.empty()) {
                    check.fail(QStringLiteral("the pair serves \"%1\", which the account \"%2\" "
                                              "does not serve in %3")
                                   .arg(lacking, account, yearList(years)));
                }
            }
        }
        if (check.ok()) {
            set.pairs.push_back(p);
        }
    }
}

void readCodes(const std::vector<Line>& rows, const QString& file, CodeTable table, DataSet& set,
               std::vector<Code>& out, QStringList& failures) {
    const CodeTableDef def = defOf(table);
    Keys keys("code");
    for (const auto& r : rows) {
        RowCheck check(failures, file, r.number);
        Code c;
        c.line = r.number;
        qsizetype i = 0;
        c.years = check.years(r.cells[i++], set.firstYear, set.lastYear);
        c.code = check.digits(r.cells[i++], def.digits, def.codeColumn);
        c.im = check.text(r.cells[i++], def.table, "im", true);
        if (def.withImdop) {
            c.imdop = check.text(r.cells[i++], def.table, "imdop", false);
        }
        c.itog = check.flag(r.cells[i++], "itog");
        if (c.years.from > 0) {
            keys.add(check, c.code, c.years);
        }
        if (check.ok()) {
            out.push_back(c);
        }
    }
}

// A KOSGU code with codes under it (a group "X00" over "XY0" and "XYZ", an article "XY0" over
// "XYZ") is a summary code: the pickers offer it as a heading and the reports total under it.
void checkKosguGroups(const std::vector<Code>& codes, const QString& file, QStringList& failures) {
    auto isUnder = [](const QString& code, const QString& group) {
        if (code == group || !group.endsWith(u'0')) {
            return false;
        }
        return group.mid(1, 2) == u"00" ? code.at(0) == group.at(0) : code.left(2) == group.left(2);
    };
    for (const auto& g : codes) {
        if (g.itog) {
            continue;
        }
        std::vector<int> years;
        QString first;
        for (int y = g.years.from; y <= g.years.to; ++y) {
            for (const auto& c : codes) {
                if (c.years.contains(y) && isUnder(c.code, g.code)) {
                    years.push_back(y);
                    if (first.isEmpty()) {
                        first = c.code;
                    }
                    break;
                }
            }
        }
        if (!years.empty()) {
            RowCheck check(failures, file, g.line);
            check.fail(
                QStringLiteral("the code \"%1\" has codes under it (%2) in %3, so it must be "
                               "a summary code (itog 1)")
                    .arg(g.code, first, yearList(years)));
        }
    }
}

void readBudgetKinds(const std::vector<Line>& rows, const QString& file, DataSet& set,
                     QStringList& failures) {
    Keys keys("budget kind");
    for (const auto& r : rows) {
        RowCheck check(failures, file, r.number);
        BudgetKind k;
        k.line = r.number;
        k.years = check.years(r.cells[0], set.firstYear, set.lastYear);
        k.vidb = check.text(r.cells[1], "vidbudb", "vidb", true);
        k.sign = check.text(r.cells[2], "vidbudb", "sign", false);
        k.im = check.text(r.cells[3], "vidbudb", "im", true);
        if (k.years.from > 0) {
            keys.add(check, k.vidb, k.years);
        }
        if (check.ok()) {
            set.budgetKinds.push_back(k);
        }
    }
}

bool readYears(const std::vector<Line>& rows, const QString& file, DataSet& set,
               QStringList& failures) {
    if (rows.size() != 1) {
        failures << QStringLiteral("%1: one row of years, not %2").arg(file).arg(rows.size());
        return false;
    }
    RowCheck check(failures, file, rows[0].number);
    set.firstYear = check.digits(rows[0].cells[0], 4, "first").toInt();
    set.lastYear = check.digits(rows[0].cells[1], 4, "last").toInt();
    if (check.ok() && set.firstYear > set.lastYear) {
        check.fail(QStringLiteral("the first year comes after the last"));
    }
    return check.ok();
}

QString baseName(const QString& name) {
    return QFileInfo(name).fileName();
}

// Inserts the row unless the table has one with the key: `keyWhere` compares the key columns,
// trailing blanks ignored, with the values that follow the row's.
bool insertMissing(db::Database& db, const QString& table, const QStringList& columns,
                   const db::Args& values, const QString& keyWhere, const db::Args& keyValues) {
    db::Args args = values;
    args.insert(args.end(), keyValues.begin(), keyValues.end());
    return db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS "
                                  "(SELECT 1 FROM %1 WHERE %4)")
                       .arg(table, columns.join(QLatin1String(", ")),
                            QStringList(columns.size(), QStringLiteral("?")).join(u','), keyWhere),
                   args);
}

bool ensureTable(db::Database& db, const QString& table) {
    if (db.tableExists(table)) {
        return true;
    }
    const db::TableDef* def = schema::catalog().find(table);
    if (!def || !db.exec(def->createSql())) {
        return false;
    }
    for (const auto& sql : def->indexSql()) {
        if (!db.exec(sql)) {
            return false;
        }
    }
    return true;
}

template <typename Row>
std::vector<Row> ofYear(const std::vector<Row>& rows, int year) {
    std::vector<Row> out;
    for (const auto& r : rows) {
        if (r.years.contains(year)) {
            out.push_back(r);
        }
    }
    return out;
}

}  // namespace

std::vector<Code> DataSet::codes(CodeTable table) const {
    switch (table) {
        case CodeTable::Kosgu:
            return kosgu;
        case CodeTable::Sections:
            return sections;
        case CodeTable::ExpenseKinds:
            return expenseKinds;
        case CodeTable::Departments:
        case CodeTable::TargetArticles:
        case CodeTable::Sources:
        case CodeTable::SubsidyCodes:
            return {};
        case CodeTable::Articles: {
            std::vector<Code> out;
            for (const auto& c : kosgu) {
                if (c.code.startsWith(u'2') || c.code.startsWith(u'3')) {
                    out.push_back(c);
                }
            }
            return out;
        }
    }
    return {};
}

std::optional<DataSet> read(const std::vector<SourceFile>& files, QStringList* failures) {
    QStringList local;
    QStringList& out = failures ? *failures : local;
    const qsizetype before = out.size();
    const std::map<QString, QStringList> layouts = {
        {kYears, {"first", "last"}},
        {kJournals, {"zur", "kod", "im"}},
        {kAccounts, {"years", "sch", "imsch", "an", "kbk", "types", "zur", "itog"}},
        {kPairs,
         {"years", "schd", "schk", "im", "razdel", "gruppa", "zur", "listzur", "types", "kbk_r"}},
        {kKosgu, {"years", "vop", "im", "itog"}},
        {kSections, {"years", "razdel", "im", "itog"}},
        {kExpenseKinds, {"years", "vrash", "im", "imdop", "itog"}},
        {kBudgetKinds, {"years", "vidb", "sign", "im"}},
        {kDocumentKinds,
         {"kod", "viddok", "imdok", "dopkod", "dopkod2", "dopkod3", "repeatnum", "for", "rsch_en",
          "prefix"}},
        {kEnumerations2, {"gr", "kod", "im"}},
    };
    std::map<QString, std::vector<Line>> rows;
    std::map<QString, QString> names;
    for (const auto& f : files) {
        const QString base = baseName(f.name);
        auto layout = layouts.find(base);
        if (layout == layouts.end()) {
            out << QStringLiteral("%1: not a file of the delivered data").arg(f.name);
            continue;
        }
        names[base] = f.name;
        if (auto r = rowsOf(f, layout->second, out)) {
            rows[base] = std::move(*r);
        }
    }
    for (const auto& [base, layout] : layouts) {
        if (!names.count(base)) {
            out << QStringLiteral("%1: missing from the delivered data").arg(base);
        }
    }
    if (out.size() > before) {
        return std::nullopt;
    }
    DataSet set;
    if (!readYears(rows[kYears], names[kYears], set, out)) {
        return std::nullopt;
    }
    readJournals(rows[kJournals], names[kJournals], set, out);
    readDocumentKinds(rows[kDocumentKinds], names[kDocumentKinds], set, out);
    readEnumerations2(rows[kEnumerations2], names[kEnumerations2], set, out);
    readCodes(rows[kKosgu], names[kKosgu], CodeTable::Kosgu, set, set.kosgu, out);
    checkKosguGroups(set.kosgu, names[kKosgu], out);
    Keys chart("account");
    readAccounts(rows[kAccounts], names[kAccounts], set, out, chart);
    readPairs(rows[kPairs], names[kPairs], set, out, chart);
    readCodes(rows[kSections], names[kSections], CodeTable::Sections, set, set.sections, out);
    readCodes(rows[kExpenseKinds], names[kExpenseKinds], CodeTable::ExpenseKinds, set,
              set.expenseKinds, out);
    readBudgetKinds(rows[kBudgetKinds], names[kBudgetKinds], set, out);
    if (out.size() > before) {
        return std::nullopt;
    }
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const auto& [base, name] : names) {
        for (const auto& f : files) {
            if (f.name == name) {
                hash.addData(base.toUtf8());
                hash.addData(QByteArrayView("\0", 1));
                hash.addData(f.text);
                hash.addData(QByteArrayView("\0", 1));
            }
        }
    }
    set.digest = QString::fromLatin1(hash.result().toHex());
    return set;
}

std::vector<SourceFile> filesIn(const QString& folder) {
    std::vector<SourceFile> out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) {
            out.push_back({dir.filePath(name), f.readAll()});
        }
    }
    return out;
}

std::vector<SourceFile> builtInFiles() {
    return filesIn(QStringLiteral(":/delivered"));
}

const DataSet& builtIn() {
    static const DataSet set = [] {
        auto s = read(builtInFiles(), nullptr);
        return s ? *s : DataSet{};
    }();
    return set;
}

QString tableOf(CodeTable table) {
    return QLatin1String(defOf(table).table);
}

QString codeColumnOf(CodeTable table) {
    return QLatin1String(defOf(table).codeColumn);
}

namespace {

QString rightTrimmed(QString text) {
    while (text.endsWith(u' ')) {
        text.chop(1);
    }
    return text;
}

}  // namespace

bool replaceCodes(db::Database& db, CodeTable table, int year, const std::vector<Code>& codes) {
    const CodeTableDef def = defOf(table);
    const QString t = QLatin1String(def.table);
    const QString code = QLatin1String(def.codeColumn);
    db::Transaction tx(db);
    if (!tx.isActive() ||
        !db.exec(QStringLiteral("UPDATE %1 SET ret_urn = 'old' WHERE fl_year = ? AND "
                                "rtrim(ret_urn) = 'vorn'")
                     .arg(t),
                 {year})) {
        return false;
    }
    // The year's rows by their code, read once: a year of tens of thousands of codes is then
    // one pass, not one pass a code. Codes are equal with trailing blanks ignored; leading
    // blanks and case count.
    std::unordered_map<QString, std::vector<std::int64_t>> held;
    if (!db.forEachRow(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE fl_year = ?").arg(code, t),
                       {year}, [&held](const db::StreamedRow& row) {
                           held[rightTrimmed(row.value(1).text())].push_back(row.integer(0));
                       })) {
        return false;
    }
    for (const auto& c : codes) {
        std::vector<std::pair<QString, db::Value>> names;
        if (def.withDopkod) {
            names.push_back({QStringLiteral("dopkod"), c.dopkod});
        }
        names.push_back({QStringLiteral("im"), c.im});
        if (def.withImdop) {
            names.push_back({QStringLiteral("imdop"), c.imdop});
        }
        names.push_back({QStringLiteral("ret_urn"), QStringLiteral("vorn")});
        std::vector<std::int64_t>& rows = held[rightTrimmed(c.code)];
        if (!rows.empty()) {
            for (std::int64_t row : rows) {
                if (!db.update(t, names, u"rowid = ?", {row})) {
                    return false;
                }
            }
            continue;
        }
        std::vector<std::pair<QString, db::Value>> row = {{code, c.code}};
        row.insert(row.end(), names.begin(), names.end());
        if (def.withItog) {
            row.push_back({QStringLiteral("fl_itog"), c.itog});
        }
        row.push_back({QStringLiteral("fl_year"), year});
        if (!db.insert(t, row)) {
            return false;
        }
        const auto added = db.lastInsertRowid(t);
        if (!added) {
            return false;
        }
        rows.push_back(*added);
    }
    return tx.commit();
}

bool addMissing(db::Database& db, const QString& table, const QStringList& keys,
                const std::vector<NewRow>& rows, const std::function<bool(int year)>& takesYear) {
    QStringList columns;
    for (const QString& k : keys) {
        columns << db::Database::quoteName(k);
    }
    const QString read = QStringLiteral("SELECT %1 FROM %2 WHERE fl_year = ?")
                             .arg(columns.join(u", "), db::Database::quoteName(table));
    db::Transaction tx(db);
    if (!tx.isActive()) {
        return false;
    }
    // The keys of each year taken, read once when its first row comes.
    std::map<int, std::optional<std::set<QStringList>>> years;
    for (const NewRow& r : rows) {
        auto year = years.find(r.year);
        if (year == years.end()) {
            year = years.emplace(r.year, std::nullopt).first;
            if (!takesYear || takesYear(r.year)) {
                std::set<QStringList> held;
                if (!db.forEachRow(read, {r.year}, [&held, &keys](const db::StreamedRow& row) {
                        QStringList key;
                        for (int i = 0; i < int(keys.size()); ++i) {
                            key << rightTrimmed(row.value(i).text());
                        }
                        held.insert(key);
                    })) {
                    return false;
                }
                year->second = std::move(held);
            }
        }
        if (!year->second) {
            continue;
        }
        QStringList key;
        for (const QString& k : keys) {
            const auto v = std::find_if(r.values.begin(), r.values.end(),
                                        [&k](const auto& p) { return p.first == k; });
            key << rightTrimmed(v == r.values.end() ? QString() : v->second.text());
        }
        if (!year->second->insert(key).second) {
            continue;
        }
        std::vector<std::pair<QString, db::Value>> values = {{QStringLiteral("fl_year"), r.year}};
        values.insert(values.end(), r.values.begin(), r.values.end());
        if (!db.insert(table, values)) {
            return false;
        }
    }
    return tx.commit();
}

namespace {

const char* const kTargetTables[] = {"zurnals", "viddokb", "schetab", "korschb",
                                     "vidbudb", "tspgs",   "tsp1n",   "tsp13",
                                     "tsp14",   "admin",   "table_enumerate2"};

// The database parameter that keeps the digest of the set a database took.
const QString kDigestKey = QStringLiteral("delivered_data");

bool storeDigest(db::Database& db, const QString& digest) {
    if (!db.exec(u"DELETE FROM admin WHERE rtrim(kod) = ?", {kDigestKey})) {
        return false;
    }
    return db.exec(u"INSERT INTO admin (kod, parameter, num) VALUES (?, ?, 0)",
                   {kDigestKey, digest});
}

bool ensureTargetTables(db::Database& db) {
    for (const char* t : kTargetTables) {
        if (!ensureTable(db, QLatin1String(t))) {
            return false;
        }
    }
    return true;
}

// The rows every load and upgrade adds where they are missing: they carry no kinds of
// institution and no user marks of their own to bring up to date.
bool insertYearFreeRows(db::Database& db, const DataSet& set) {
    for (const auto& j : set.journals) {
        if (!insertMissing(db, QStringLiteral("zurnals"), {"zur", "kod", "im"},
                           {j.zur, j.kod, j.im}, QStringLiteral("rtrim(zur) = ?"), {j.zur})) {
            return false;
        }
    }
    for (const auto& k : set.documentKinds) {
        if (!insertMissing(db, QStringLiteral("viddokb"),
                           {"kod", "viddok", "imdok", "dopkod", "dopkod2", "dopkod3", "repeatnum",
                            "\"for\"", "rsch_en", "prefix"},
                           {k.kod, k.viddok, k.imdok, k.dopkod, k.dopkod2, k.dopkod3, k.repeatnum,
                            k.form, k.rschEn, k.prefix},
                           QStringLiteral("rtrim(kod) = ?"), {k.kod})) {
            return false;
        }
    }
    for (const auto& e : set.enumerations2) {
        if (!insertMissing(db, QStringLiteral("table_enumerate2"), {"gr", "kod", "im", "fl_def"},
                           {e.gr, e.kod, e.im, false},
                           QStringLiteral("rtrim(gr) = ? AND rtrim(kod) = ?"), {e.gr, e.kod})) {
            return false;
        }
    }
    return true;
}

// The accounts of a year added where the chart lacks them, in one reading of its keys.
bool insertAccounts(db::Database& db, int year, const std::vector<Account>& accounts) {
    std::vector<NewRow> rows;
    for (const Account& a : accounts) {
        rows.push_back({year,
                        {{"sch", a.sch},
                         {"imsch", a.imsch},
                         {"an", a.an},
                         {"andop_d", a.kinds.contains(u'Д')},
                         {"andop_r", a.kinds.contains(u'Р')},
                         {"andop_i", a.kinds.contains(u'И')},
                         {"andop_def", a.kinds.left(1)},
                         {"is_k", a.isK},
                         {"is_b", a.isB},
                         {"is_a", a.isA},
                         {"zur", a.zur},
                         {"fl_itog", a.itog},
                         {"fl_user", false}}});
    }
    return addMissing(db, QStringLiteral("schetab"), {QStringLiteral("sch")}, rows, {});
}

bool insertPairs(db::Database& db, int year, const std::vector<Pair>& pairs) {
    std::vector<NewRow> rows;
    for (const Pair& p : pairs) {
        rows.push_back({year,
                        {{"schd", p.schd},
                         {"schk", p.schk},
                         {"im", p.im},
                         {"dopsch", QString()},
                         {"kor_razdel", p.razdel},
                         {"kor_gruppa", p.gruppa},
                         {"zur", p.zur},
                         {"listzur", p.listzur},
                         {"is_k", p.isK},
                         {"is_b", p.isB},
                         {"is_a", p.isA},
                         {"kbk_r", p.kbkR},
                         {"fl_user", false}}});
    }
    return addMissing(db, QStringLiteral("korschb"), {QStringLiteral("schd"), QStringLiteral("schk")},
                      rows, {});
}

bool insertBudgetKind(db::Database& db, int year, const BudgetKind& k) {
    return insertMissing(db, QStringLiteral("vidbudb"),
                         {"vidb", "sign", "im", "ppp", "vbrefer", "vbkass", "fl_year", "fl_sel"},
                         {k.vidb, k.sign, k.im, QString(), QString(), QString(), year, false},
                         QStringLiteral("fl_year = ? AND rtrim(vidb) = ?"), {year, k.vidb});
}

// The first set served every row to budgetary institutions alone; a row still so, whose
// other delivered columns are this set's, is that set's row untouched.
const QString kAsFirstDelivered =
    QStringLiteral("is_b <> 0 AND is_k = 0 AND is_a = 0 AND fl_user = 0");

bool takeKindsOfAccount(db::Database& db, int year, const Account& a) {
    return db.exec(
        QStringLiteral("UPDATE schetab SET is_k = ?, is_b = ?, is_a = ? WHERE fl_year = ? AND "
                       "rtrim(sch) = ? AND rtrim(imsch) = ? AND rtrim(an) = ? AND andop_d = ? AND "
                       "andop_r = ? AND andop_i = ? AND rtrim(andop_def) = ? AND rtrim(zur) = ? "
                       "AND fl_itog = ? AND ") +
            kAsFirstDelivered,
        {a.isK, a.isB, a.isA, year, a.sch, a.imsch, a.an, a.kinds.contains(u'Д'),
         a.kinds.contains(u'Р'), a.kinds.contains(u'И'), a.kinds.left(1), a.zur, a.itog});
}

// The first set delivered every pair without kbk_r: such a row takes this set's flag with its
// kinds.
bool takeKindsOfPair(db::Database& db, int year, const Pair& p) {
    return db.exec(
        QStringLiteral("UPDATE korschb SET is_k = ?, is_b = ?, is_a = ?, kbk_r = ? WHERE "
                       "fl_year = ? AND rtrim(schd) = ? AND rtrim(schk) = ? AND rtrim(im) = ? AND "
                       "rtrim(dopsch) = '' AND rtrim(kor_razdel) = ? AND rtrim(kor_gruppa) = ? "
                       "AND rtrim(zur) = ? AND rtrim(listzur) = ? AND (kbk_r = ? OR kbk_r = 0) "
                       "AND ") +
            kAsFirstDelivered,
        {p.isK, p.isB, p.isA, p.kbkR, year, p.schd, p.schk, p.im, p.razdel, p.gruppa, p.zur,
         p.listzur, p.kbkR});
}

// The codes a year of a classification table lacks, marked as delivered; a delivered code
// whose name is the set's becomes a summary code where the set makes it one (the earlier set
// delivered every such code as a leaf; a leaf made a summary code by the user stays so). Nothing is
// marked "old" and no name is replaced: that is the classification update's, which the user runs.
bool addMissingCodes(db::Database& db, CodeTable table, int year, const std::vector<Code>& codes) {
    const CodeTableDef def = defOf(table);
    const QString t = QLatin1String(def.table);
    const QString code = QLatin1String(def.codeColumn);
    for (const auto& c : codes) {
        const bool inserted =
            def.withImdop
                ? insertMissing(
                      db, t, {def.codeColumn, "im", "imdop", "fl_itog", "ret_urn", "fl_year"},
                      {c.code, c.im, c.imdop, c.itog, QStringLiteral("vorn"), year},
                      QStringLiteral("fl_year = ? AND rtrim(%1) = ?").arg(code), {year, c.code})
                : insertMissing(db, t, {def.codeColumn, "im", "fl_itog", "ret_urn", "fl_year"},
                                {c.code, c.im, c.itog, QStringLiteral("vorn"), year},
                                QStringLiteral("fl_year = ? AND rtrim(%1) = ?").arg(code),
                                {year, c.code});
        if (!inserted ||
            (c.itog && !db.exec(QStringLiteral(
                                    "UPDATE %1 SET fl_itog = 1 WHERE fl_year = ? AND rtrim(%2) = ? "
                                    "AND rtrim(ret_urn) = 'vorn' AND rtrim(im) = ? AND fl_itog = 0")
                                    .arg(t, code),
                                {year, c.code, c.im}))) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString takenDigest(db::Database& db) {
    if (!db.tableExists(QStringLiteral("admin"))) {
        return {};
    }
    auto v = db.scalar(u"SELECT parameter FROM admin WHERE rtrim(kod) = ? ORDER BY id LIMIT 1",
                       {kDigestKey});
    return v ? v->text().trimmed() : QString();
}

bool upgrade(db::Database& db, const DataSet& set) {
    if (takenDigest(db) == set.digest) {
        return true;
    }
    db::Transaction tx(db);
    if (!tx.isActive() || !ensureTargetTables(db) || !insertYearFreeRows(db, set)) {
        return false;
    }
    for (int year = set.firstYear; year <= set.lastYear; ++year) {
        const auto accounts = ofYear(set.accounts, year);
        for (const auto& a : accounts) {
            if (!takeKindsOfAccount(db, year, a)) {
                return false;
            }
        }
        const auto pairs = ofYear(set.pairs, year);
        for (const auto& p : pairs) {
            if (!takeKindsOfPair(db, year, p)) {
                return false;
            }
        }
        if (!insertAccounts(db, year, accounts) || !insertPairs(db, year, pairs)) {
            return false;
        }
        for (const auto& k : ofYear(set.budgetKinds, year)) {
            if (!insertBudgetKind(db, year, k)) {
                return false;
            }
        }
        for (CodeTable table : kCodeTables) {
            if (!addMissingCodes(db, table, year, ofYear(set.codes(table), year))) {
                return false;
            }
        }
    }
    return storeDigest(db, set.digest) && tx.commit();
}

bool load(db::Database& db, const DataSet& set) {
    db::Transaction tx(db);
    if (!tx.isActive() || !ensureTargetTables(db)) {
        return false;
    }
    if (!insertYearFreeRows(db, set)) {
        return false;
    }
    for (int year = set.firstYear; year <= set.lastYear; ++year) {
        if (!insertAccounts(db, year, ofYear(set.accounts, year)) ||
            !insertPairs(db, year, ofYear(set.pairs, year))) {
            return false;
        }
        for (const auto& k : ofYear(set.budgetKinds, year)) {
            if (!insertBudgetKind(db, year, k)) {
                return false;
            }
        }
        for (CodeTable table : kCodeTables) {
            const auto codes = ofYear(set.codes(table), year);
            if (!codes.empty() && !replaceCodes(db, table, year, codes)) {
                return false;
            }
        }
    }
    return storeDigest(db, set.digest) && tx.commit();
}

bool writeUpdateTables(const DataSet& set, const QString& folder, QString* failure) {
    using dbf::Field;
    if (!QDir().mkpath(folder)) {
        if (failure) {
            *failure = QStringLiteral("%1: the folder cannot be made").arg(folder);
        }
        return false;
    }
    const QString year = QStringLiteral("fl_year");
    std::vector<std::pair<QString, std::vector<Field>>> layouts;
    std::vector<std::vector<dbf::Record>> records(6);
    for (int y = set.firstYear; y <= set.lastYear; ++y) {
        for (const auto& a : ofYear(set.accounts, y)) {
            records[0].push_back({y, a.sch, a.imsch, a.an, a.kinds.left(1), a.kinds.contains(u'Д'),
                                  a.kinds.contains(u'Р'), a.kinds.contains(u'И'), a.isA, a.isB,
                                  a.isK, false, a.itog, a.zur});
        }
        for (const auto& p : ofYear(set.pairs, y)) {
            records[1].push_back({y, p.schd, p.schk, p.im, p.razdel, p.gruppa, p.isA, p.isB, p.isK,
                                  false, p.zur, p.listzur});
        }
        int n = 2;
        for (CodeTable table : kCodeTables) {
            for (const auto& c : ofYear(set.codes(table), y)) {
                records[n].push_back(table == CodeTable::ExpenseKinds
                                         ? dbf::Record{y, c.code, c.im, c.imdop}
                                         : dbf::Record{y, c.code, c.im});
            }
            ++n;
        }
    }
    const auto L = [](const char* n) { return Field::L(QLatin1String(n)); };
    const auto C = [](const char* n, int w) { return Field::C(QLatin1String(n), w); };
    layouts.push_back({QStringLiteral("u_schetab_upd.dbf"),
                       {Field::N(year, 4), C("sch", 10), C("imsch", 254), C("an", 2),
                        C("andop_def", 1), L("andop_d"), L("andop_r"), L("andop_i"), L("is_a"),
                        L("is_b"), L("is_k"), L("fl_user"), L("fl_itog"), C("zur", 10)}});
    layouts.push_back({QStringLiteral("u_korschb_add.dbf"),
                       {Field::N(year, 4), C("schd", 10), C("schk", 10), C("im", 254),
                        C("kor_razdel", 1), C("kor_gruppa", 4), L("is_a"), L("is_b"), L("is_k"),
                        L("fl_user"), C("zur", 10), C("listzur", 254)}});
    layouts.push_back(
        {QStringLiteral("u_tspgsv.dbf"), {Field::N(year, 4), C("vop", 3), C("im", 254)}});
    layouts.push_back(
        {QStringLiteral("u_tsp1nv.dbf"), {Field::N(year, 4), C("rasd", 4), C("im", 254)}});
    layouts.push_back({QStringLiteral("u_tsp13v.dbf"),
                       {Field::N(year, 4), C("cstv", 3), C("im", 254), C("imdop", 254)}});
    layouts.push_back(
        {QStringLiteral("u_tsp14v.dbf"), {Field::N(year, 4), C("st", 3), C("im", 254)}});
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        dbf::Error e;
        if (!dbf::Table::create(QDir(folder).filePath(layouts[i].first), layouts[i].second,
                                records[i], &e)) {
            if (failure) {
                *failure = e.text();
            }
            return false;
        }
    }
    return true;
}

}  // namespace vorn::shell::delivered
