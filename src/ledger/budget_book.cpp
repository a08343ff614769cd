#include "ledger/budget_book.h"

#include "ledger/period_balance.h"
#include "platform/ui/ui.h"
#include "shell/services/parameter_stores.h"

#include <QHash>

#include <string>
#include <unordered_map>

namespace vorn::ledger {

namespace {

using db::SqlCondition;

SqlCondition anyOf(const std::vector<SqlCondition>& parts) {
    SqlCondition out;
    for (const auto& p : parts) {
        out.sql += (out.sql.isEmpty() ? QStringLiteral("(") : QStringLiteral(" OR (")) + p.sql +
                   QStringLiteral(")");
        out.args.insert(out.args.end(), p.args.begin(), p.args.end());
    }
    return out;
}
SqlCondition allOf(const std::vector<SqlCondition>& parts) {
    SqlCondition out;
    for (const auto& p : parts) {
        out.append(p);
    }
    return out;
}
SqlCondition notAny(const std::vector<SqlCondition>& parts) {
    SqlCondition any = anyOf(parts);
    any.sql = QStringLiteral("NOT (") + any.sql + QStringLiteral(")");
    return any;
}
SqlCondition begins(const char* column, const char* prefix) {
    return accountBegins(QString::fromUtf8(column), QString::fromUtf8(prefix));
}
SqlCondition beginsAny(const char* column, std::initializer_list<const char*> prefixes) {
    std::vector<SqlCondition> parts;
    for (const char* p : prefixes) {
        parts.push_back(begins(column, p));
    }
    return anyOf(parts);
}
SqlCondition equals(const char* column, const char* value) {
    return {QString::fromUtf8(column) + QStringLiteral(" = ?"), {QString::fromUtf8(value)}};
}
SqlCondition articleFilled(const char* alias) {
    return {QStringLiteral("IFNULL(TRIM(%1.stat), '') <> ''").arg(QString::fromUtf8(alias)), {}};
}
SqlCondition among(const QString& expr, const QStringList& values) {
    db::Args args;
    for (const auto& v : values) {
        args.emplace_back(v);
    }
    return SqlCondition::in(expr, args);
}
SqlCondition amongOrgs(const QString& expr, const std::vector<int>& orgs) {
    db::Args args;
    for (int o : orgs) {
        args.emplace_back(o);
    }
    return SqlCondition::in(expr, args);
}

// The cash accounts of the cash-expense books, paid out to anything but a move of means.
SqlCondition cashPaidOut() {
    return allOf(
        {beginsAny("o.schd", {"201 11", "201 21"}),
         notAny({begins("o.schk", "304 04"), begins("o.schk", "401 10"), begins("o.schk", "201 34"),
                 begins("o.schk", "205"), begins("o.schk", "301")})});
}
// A return of cash expenses through the cash desk's own account.
SqlCondition cashReturned() {
    return allOf({beginsAny("o.schd", {"201 11", "201 21"}),
                  begins("o.schk", "201 34"),
                  {QStringLiteral("IFNULL(o.backkass, 0) <> 0"), {}}});
}

const char* const kMeansGroup = "010";

// The columns every source row gives, in this order. The postings come first, through their
// account indexes, which hold the organisation and date; each one's document by its key.
QString postingSelect(const QString& kod) {
    return QStringLiteral(
               "SELECT o.sumop, %1, o.podrazd, o.razdel, o.stat, o.cstat, o.vrash, o.koran, "
               "o.koran2, o.koran3, o.statan, o.statan2, o.statan3, o.id_means, "
               "IFNULL(e.kod, ''), d.datdok, d.numdok, d.soder, d.c_org, d.counter "
               "FROM operab o CROSS JOIN documents d ON d.counter = o.counter "
               "LEFT JOIN table_enumerate e ON e.gr = ? AND e.c_tab = o.id_means")
        .arg(kod);
}
// The source rows by organisation, date, kind and number of their documents, a document's
// postings by their sums and accounts, as they were always listed.
const char* const kPostingOrder =
    " ORDER BY d.c_org, d.datdok, d.koddok, d.numdok, o.counter, o.sumop, o.schd, o.schk, o.id";
QString balanceSelect(const QString& column) {
    return QStringLiteral(
               "SELECT b.%1, b.kodandop, b.podrazd, b.razdel, b.stat, b.cstat, b.vrash, "
               "b.koran, b.koran2, b.koran3, b.statan, b.statan2, b.statan3, b.id_means, "
               "IFNULL(e.kod, ''), NULL, '', ?, b.c_org, 0 "
               "FROM ostatb b "
               "LEFT JOIN table_enumerate e ON e.gr = ? AND e.c_tab = b.id_means")
        .arg(column);
}

// The opening's postings as they are summed: every column a layout keeps apart, and the
// document. No document is read for them and no order asked: a year's postings become a line
// each of the book, and a layout sums lines by its columns whatever their order.
QString openingSelect(const QString& kod) {
    return QStringLiteral(
               "SELECT o.sumop, %1, o.podrazd, o.razdel, o.stat, o.cstat, o.vrash, o.koran, "
               "o.koran2, o.koran3, o.statan, o.statan2, o.statan3, o.id_means, o.doc_c_org, "
               "o.counter FROM operab o")
        .arg(kod);
}
// The text columns of openingSelect, kod to statan3.
constexpr int kOpeningFirstText = 1;
constexpr int kOpeningLastText = 12;

// The opening's postings summed by line, in the order the lines first come. Columns compare
// as written, so that no two a layout tells apart are merged. A line of one posting keeps its
// document, as the listing of the postings would show it; a line of several has none.
class OpeningLines {
public:
    void add(const db::StreamedRow& row) {
        key_.clear();
        for (int c = kOpeningFirstText; c <= kOpeningLastText; ++c) {
            const std::string_view text = row.bytes(c);
            const auto size = std::uint32_t(text.size());
            key_.append(reinterpret_cast<const char*>(&size), sizeof size);
            key_.append(text);
        }
        const bool noMeans = row.type(13) == db::StreamedRow::Type::Null;
        const std::int64_t numbers[] = {noMeans ? 0 : 1, noMeans ? 0 : row.integer(13),
                                        row.integer(14)};
        key_.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
        auto [it, fresh] = index_.try_emplace(key_, lines_.size());
        if (fresh) {
            Line line;
            BookRow& b = line.row;
            QString* texts[] = {&b.kod,   &b.podrazd, &b.razdel, &b.stat,   &b.cstat,   &b.vrash,
                                &b.koran, &b.koran2,  &b.koran3, &b.statan, &b.statan2, &b.statan3};
            for (int c = kOpeningFirstText; c <= kOpeningLastText; ++c) {
                *texts[c - kOpeningFirstText] = row.value(c).text();
            }
            if (!noMeans) {
                b.id_means = row.integer(13);
            }
            b.c_org = int(row.integer(14));
            line.counter = row.integer(15);
            lines_.push_back(std::move(line));
        }
        Line& line = lines_[it->second];
        line.sum += row.value(0).fixed<2>();
        ++line.postings;
    }

    // The lines as opening rows of the book, each sum with its sign; false when a statement
    // failed.
    bool rows(db::Database& db, int sign, int gr1, std::vector<BookRow>& out) {
        QHash<std::int64_t, QString> means;
        for (Line& line : lines_) {
            BookRow b = std::move(line.row);
            b.gr1 = gr1;
            b.sumdo = sign < 0 ? -line.sum : line.sum;
            if (b.id_means) {
                auto m = means.find(*b.id_means);
                if (m == means.end()) {
                    const auto kod =
                        db.query(u"SELECT kod FROM table_enumerate WHERE gr = ? AND c_tab = ?",
                                 {QString::fromUtf8(kMeansGroup), qint64(*b.id_means)});
                    if (!kod) {
                        return false;
                    }
                    m = means.insert(*b.id_means, kod->empty() ? QString() : (*kod)[0][0].text());
                }
                b.meanstype = *m;
            }
            if (line.postings == 1 && gr1 == 1) {
                const auto d = db.query(
                    u"SELECT d.datdok, d.numdok, d.soder, d.counter FROM documents d "
                    u"WHERE d.counter = ?",
                    {qint64(line.counter)});
                if (!d) {
                    return false;
                }
                if (!d->empty()) {
                    b.datdok = (*d)[0][0].date();
                    b.numdok = (*d)[0][1].text();
                    b.soder = (*d)[0][2].text();
                    b.counter = (*d)[0][3].integer();
                }
            }
            if (gr1 == 2) {
                b.kod.clear();
            }
            out.push_back(std::move(b));
        }
        return true;
    }

private:
    struct Line {
        BookRow row;
        Money sum;
        std::int64_t postings = 0;
        std::int64_t counter = 0;
    };
    std::string key_;
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<Line> lines_;
};

SqlCondition spanDays(const OpeningSpan& span) {
    return {QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok < ?"), {span.from, span.before}};
}

// The keys of a side's postings in [from, before), which the side's index gives alone with
// their accounts, kinds and organisations: a year's postings are then read in the order they
// are stored, where the index's order of dates would read a page for nearly every posting
// once they lie spread over the whole table.
SqlCondition inStoredOrder(const SqlCondition& index, const SqlCondition& keys,
                           const OpeningSpan& span) {
    SqlCondition inner = SqlCondition::join(index, keys);
    inner.append(
        {QStringLiteral("p.doc_datdok >= ? AND p.doc_datdok < ?"), {span.from, span.before}});
    return {QStringLiteral("o.id IN (SELECT p.id FROM operab p WHERE %1)").arg(inner.sql),
            inner.args};
}

// The source rows of postings under a condition that holds their dates, as they are read.
SqlCondition sourceStatement(const QString& kodColumn, const SqlCondition& where) {
    SqlCondition out{postingSelect(kodColumn) + QStringLiteral(" WHERE ") + where.sql +
                         QString::fromUtf8(kPostingOrder),
                     {kMeansGroup}};
    out.args.insert(out.args.end(), where.args.begin(), where.args.end());
    return out;
}

BookRow bookRow(const db::Row& row, int sign, int gr1) {
    BookRow b;
    b.gr1 = gr1;
    const Money amount = row[0].fixed<2>();
    b.sumop = sign < 0 ? -amount : amount;
    b.kod = row[1].text();
    b.podrazd = row[2].text();
    b.razdel = row[3].text();
    b.stat = row[4].text();
    b.cstat = row[5].text();
    b.vrash = row[6].text();
    b.koran = row[7].text();
    b.koran2 = row[8].text();
    b.koran3 = row[9].text();
    b.statan = row[10].text();
    b.statan2 = row[11].text();
    b.statan3 = row[12].text();
    if (!row[13].isNull()) {
        b.id_means = row[13].integer();
    }
    b.meanstype = row[14].text();
    b.datdok = row[15].date();
    b.numdok = row[16].text();
    b.soder = row[17].text();
    b.c_org = int(row[18].integer());
    b.counter = row[19].integer();
    if (gr1 == 2) {
        // The depreciation line is one figure under its article, not a list of documents.
        b.kod.clear();
        b.datdok = QDate();
        b.numdok.clear();
        b.soder.clear();
    }
    return b;
}

}  // namespace

SqlCondition accountBegins(const QString& column, const QString& prefix) {
    // The codes compare as text, so the codes that begin with the prefix are the range from
    // it up to the prefix with its last character raised.
    QString upper = prefix;
    upper[upper.size() - 1] = QChar(upper.at(upper.size() - 1).unicode() + 1);
    return {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column), {prefix, upper}};
}

const std::vector<BookEntry>& budgetBooks() {
    static const std::vector<BookEntry> books{
        {"1", "Книга доходов по исполнению бюджета (кредит счета  \"402 10\")"},
        {"2", "Книга источников финансирования дефицита бюджета"},
        {"3", "Книга доходов учреждения (счет  \"205 00\" и \"401 10\")"},
        {"4", "Книга финансирования (счет  \"304 04\")"},
        {"5", "Книга кассовых расходов (счет  \"202 11\",\"202 21\")"},
        {"6", "Книга кассовых расходов (счет  \"201 11\",\"201 21\" и \"304 05\")"},
        {"8", "Книга кассовых расходов (счет  \"304 05\")"},
        {"9", "Книга кассовых расходов (счет  \"201 11\",\"201 21\")"},
        {"7", "Книга фактических расходов (счет  \"401 20\")"},
    };
    return books;
}

bool isIncomeBook(const QString& code) {
    return code == "1" || code == "2" || code == "3";
}

int bookLayout(const QString& code, int view) {
    static const int income[] = {1, 1, 2, 3, 1};
    static const int expense[] = {4, 5, 6, 7, 8};
    if (view < 1 || view > 5 || !bookRules(code)) {
        return 0;
    }
    return isIncomeBook(code) ? income[view - 1] : expense[view - 1];
}

std::optional<BookRules> bookRules(const QString& code) {
    using B = BookRules::Balances;
    BookRules r;
    if (code == "1") {
        r.credit = allOf({begins("o.schk", "402"), equals("o.andopk", "Д")});
        r.creditSign = 1;
        r.debit = allOf({begins("o.schd", "402"), equals("o.andopd", "Д")});
        r.debitSign = -1;
        r.creditIndex = begins("p.schk", "402");
        r.debitIndex = begins("p.schd", "402");
    } else if (code == "2") {
        r.credit = allOf({begins("o.schk", "202"), equals("o.andopk", "И")});
        r.creditSign = -1;
        r.debit = allOf({begins("o.schd", "202"), equals("o.andopd", "И")});
        r.debitSign = 1;
        r.balance = allOf({begins("b.sch", "202"), equals("b.andop", "И")});
        r.balanceColumn = "sumd";
        r.balances = B::Always;
        r.creditIndex = begins("p.schk", "202");
        r.debitIndex = begins("p.schd", "202");
    } else if (code == "3") {
        r.credit = anyOf({allOf({begins("o.schk", "205"), notAny({begins("o.schd", "401 4")})}),
                          allOf({begins("o.schk", "401 10"),
                                 notAny({begins("o.schd", "205"), begins("o.schd", "1"),
                                         begins("o.schd", "401 4")})})});
        r.creditSign = 1;
        r.debit = allOf({begins("o.schd", "205 51"), begins("o.schk", "210 02")});
        r.debitSign = -1;
        r.balance = beginsAny("b.sch", {"205", "401 10"});
        r.balanceColumn = "sumd";
        r.balances = B::AfterJanuary;
        r.creditIndex = beginsAny("p.schk", {"205", "401 10"});
        r.debitIndex = begins("p.schd", "205 51");
    } else if (code == "4") {
        r.credit = anyOf({beginsAny("o.schk", {"304 04 2", "304 04 3"}), begins("o.schd", "031")});
        r.creditSign = 1;
        r.balance = beginsAny("b.sch", {"304 04 2", "304 04 3", "031"});
        r.balanceColumn = "sumk";
        r.balances = B::AfterJanuary;
        r.articleRequired = true;
        r.creditIndex =
            anyOf({beginsAny("p.schk", {"304 04 2", "304 04 3"}), begins("p.schd", "031")});
    } else if (code == "5") {
        r.credit = beginsAny("o.schk", {"202 11", "202 21"});
        r.creditSign = 1;
        r.debit = allOf({beginsAny("o.schd", {"202 11", "202 21"}),
                         notAny({begins("o.schk", "202 12"), begins("o.schk", "202 22")})});
        r.debitSign = -1;
        r.balance = begins("b.sch", "402 20");
        r.balanceColumn = "sumd";
        r.balances = B::Always;
        r.articleRequired = true;
        r.creditIndex = beginsAny("p.schk", {"202 11", "202 21"});
        r.debitIndex = beginsAny("p.schd", {"202 11", "202 21"});
    } else if (code == "6") {
        r.credit = beginsAny("o.schk", {"201 11", "201 21", "304 05"});
        r.creditSign = 1;
        // The accounts every part of the rule begins with come first, as ranges of the debit
        // index; the parts themselves, each with its own conditions, cannot lead to it.
        r.debit = allOf({beginsAny("o.schd", {"201 11", "201 21", "304 05"}),
                         anyOf({cashPaidOut(), cashReturned(), begins("o.schd", "304 05")})});
        r.debitSign = -1;
        r.balance = beginsAny("b.sch", {"201 11", "201 21", "304 05"});
        r.balanceColumn = "sumk";
        r.balances = B::AfterJanuary;
        r.articleRequired = true;
        r.creditIndex = beginsAny("p.schk", {"201 11", "201 21", "304 05"});
        r.debitIndex = beginsAny("p.schd", {"201 11", "201 21", "304 05"});
    } else if (code == "8") {
        r.credit = begins("o.schk", "304 05");
        r.creditSign = 1;
        r.debit = begins("o.schd", "304 05");
        r.debitSign = -1;
        r.balance = begins("b.sch", "304 05");
        r.balanceColumn = "sumk";
        r.balances = B::AfterJanuary;
        r.articleRequired = true;
        r.creditIndex = begins("p.schk", "304 05");
        r.debitIndex = begins("p.schd", "304 05");
    } else if (code == "9") {
        r.credit = beginsAny("o.schk", {"201 11", "201 21"});
        r.creditSign = 1;
        r.debit = allOf(
            {beginsAny("o.schd", {"201 11", "201 21"}), anyOf({cashPaidOut(), cashReturned()})});
        r.debitSign = -1;
        r.balance = beginsAny("b.sch", {"201 11", "201 21"});
        r.balanceColumn = "sumk";
        r.balances = B::AfterJanuary;
        r.articleRequired = true;
        r.creditIndex = beginsAny("p.schk", {"201 11", "201 21"});
        r.debitIndex = beginsAny("p.schd", {"201 11", "201 21"});
    } else if (code == "7") {
        r.credit = begins("o.schk", "401 20");
        r.creditSign = -1;
        r.debit = begins("o.schd", "401 20");
        r.debitSign = 1;
        r.balance = begins("b.sch", "401 20");
        r.balanceColumn = "sumd";
        r.balances = B::AfterJanuary;
        r.articleRequired = true;
        r.creditIndex = begins("p.schk", "401 20");
        r.debitIndex = begins("p.schd", "401 20");
    } else {
        return std::nullopt;
    }
    return r;
}

BudgetBookComputation::BudgetBookComputation(db::Database& db, ui::Ui& ui,
                                             shell::ParameterReader& parameters, int year)
    : db_(db), ui_(ui), parameters_(parameters), year_(year) {}

std::optional<BookResult> BudgetBookComputation::run(const BookChoice& choice) {
    const auto rules = bookRules(choice.book.trimmed());
    if (!rules) {
        ui_.messageBox(QStringLiteral("Выберите Книгу !!!"), ui::kIconExclamation,
                       QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    // An empty list would select nothing at all: say which one, rather than show an empty
    // book as if the period had no postings.
    if (choice.organisations.empty()) {
        ui_.messageBox(QStringLiteral("Список организаций пуст: не выбрана ни одна организация. "
                                      "Книга не рассчитана."),
                       ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    if (choice.kinds.isEmpty()) {
        ui_.messageBox(QStringLiteral("Список видов бюджета пуст: не выбран ни один вид бюджета. "
                                      "Книга не рассчитана."),
                       ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    const QString beginMonth = parameters_
                                   .parameter(QStringLiteral("begin_month"), QStringLiteral("1"),
                                              std::nullopt, std::nullopt)
                                   .trimmed();
    QString message;
    const auto date = balanceDate(beginMonth, year_, &message);
    if (!date) {
        ui_.messageBox(message, ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }

    BookResult r;
    r.book = choice.book.trimmed();
    r.layout = bookLayout(r.book, choice.view);
    if (r.layout == 0) {
        ui_.messageBox(QStringLiteral("Вариант отображения не выбран."), ui::kIconExclamation,
                       QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    r.dopKr = choice.dopKr;
    r.dopTs = choice.dopTs;
    r.balanceDate = *date;
    r.from = choice.from;
    r.to = choice.to;

    SqlCondition common = allOf({among(QStringLiteral("o.vidb"), choice.kinds),
                                 amongOrgs(QStringLiteral("o.doc_c_org"), choice.organisations),
                                 {QStringLiteral("IFNULL(d.koddok, '') <> ?"), {"90"}}});
    // The internal moves left out by their documents' keys, which the documents' index of
    // kinds gives once, rather than by each posting's document.
    db::Args internal;
    for (int o : choice.organisations) {
        internal.emplace_back(o);
    }
    internal.emplace_back(QStringLiteral("90"));
    r.postingsKept = allOf(
        {among(QStringLiteral("o.vidb"), choice.kinds),
         amongOrgs(QStringLiteral("o.doc_c_org"), choice.organisations),
         {QStringLiteral("o.counter NOT IN (SELECT k.counter FROM documents k WHERE k.c_org IN "
                         "(%1) AND k.koddok = ?)")
              .arg(db::placeholders(qsizetype(choice.organisations.size()))),
          internal}});
    r.postingKeys = allOf({among(QStringLiteral("p.vidb"), choice.kinds),
                           amongOrgs(QStringLiteral("p.doc_c_org"), choice.organisations)});
    if (!choice.koran.isEmpty()) {
        common.append(among(QStringLiteral("o.koran"), choice.koran));
        r.postingsKept.append(among(QStringLiteral("o.koran"), choice.koran));
    }
    const OpeningSpan span = openingSpan(*date, choice.from);
    r.where1Sign = span.sign;
    r.where1 = span.empty() ? SqlCondition{QStringLiteral("0 = 1"), {}}
                            : SqlCondition::join(common, spanDays(span));
    r.where2 = SqlCondition::join(
        common,
        {QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok <= ?"), {choice.from, choice.to}});
    r.where3 = SqlCondition::join(
        common, {QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok <= ?"), {*date, choice.to}});
    r.where4 = allOf({among(QStringLiteral("b.vidb"), choice.kinds),
                      amongOrgs(QStringLiteral("b.c_org"), choice.organisations)});
    if (!choice.koran.isEmpty()) {
        r.where4.append(among(QStringLiteral("b.koran"), choice.koran));
    }
    r.schk = rules->credit;
    r.schd = rules->debit;
    if (rules->articleRequired) {
        r.dopStat = articleFilled("o");
    }

    const bool balances =
        rules->balances == BookRules::Balances::Always ||
        (rules->balances == BookRules::Balances::AfterJanuary && date->month() != 1);
    bool stored = balances;  // the stored rows are taken once, with the first side
    if (rules->creditSign != 0) {
        if (!sideRows(r, rules->credit, rules->creditIndex, rules->creditSign,
                      QStringLiteral("o.kodandopk"), stored, *rules, common, 1)) {
            return std::nullopt;
        }
        stored = false;
    }
    if (rules->debitSign != 0) {
        if (!sideRows(r, rules->debit, rules->debitIndex, rules->debitSign,
                      QStringLiteral("o.kodandopd"), stored, *rules, common, 1)) {
            return std::nullopt;
        }
    }
    if (r.book == "7" && choice.view == 1) {
        // Depreciation charged to the expenses, and its reversals taken back off, so that the
        // line never shows more than its article holds.
        if (!sideRows(r, allOf({rules->debit, begins("o.schk", "104")}), rules->debitIndex, 1,
                      QStringLiteral("''"), false, *rules, common, 2) ||
            !sideRows(r, allOf({rules->credit, begins("o.schd", "104")}), rules->creditIndex, -1,
                      QStringLiteral("''"), false, *rules, common, 2)) {
            return std::nullopt;
        }
    }
    if (isIncomeBook(r.book) && !planRows(r, choice)) {
        return std::nullopt;
    }
    return r;
}

bool BudgetBookComputation::sideRows(BookResult& r, const SqlCondition& rule,
                                     const SqlCondition& index, int sign, const QString& kodColumn,
                                     bool withBalances, const BookRules& rules,
                                     const SqlCondition& common, int gr1) {
    SqlCondition postings = SqlCondition::join(common, rule);
    if (rules.articleRequired) {
        postings.append(articleFilled("o"));
    }
    OpeningQuery q;
    q.postings = openingSelect(kodColumn);
    q.postingsWhere = SqlCondition::join(r.postingsKept, rule);
    if (rules.articleRequired) {
        q.postingsWhere.append(articleFilled("o"));
    }
    const OpeningSpan span = openingSpan(r.balanceDate, r.from);
    if (!span.empty()) {
        q.postingsWhere.append(inStoredOrder(index, r.postingKeys, span));
    }
    OpeningLines lines;
    q.eachPosting = [&lines](const db::StreamedRow& row) { lines.add(row); };
    q.dateColumn = QStringLiteral("o.doc_datdok");
    q.balances =
        balanceSelect(rules.balanceColumn.isEmpty() ? QStringLiteral("sumd") : rules.balanceColumn);
    q.balancesArgs = {QStringLiteral("остаток"), kMeansGroup};
    if (withBalances) {
        q.balancesWhere = allOf({r.where4, rules.balance});
        if (rules.articleRequired) {
            q.balancesWhere.append(articleFilled("b"));
        }
    } else {
        q.balancesWhere = {QStringLiteral("0 = 1"), {}};
    }
    const auto opening = openingSources(db_, span, q);
    if (!opening) {
        return false;
    }
    for (const auto& row : opening->stored) {
        BookRow b = bookRow(row, 1, gr1);
        b.sumdo = b.sumop;
        b.sumop = Money();
        r.rows.push_back(std::move(b));
    }
    if (!lines.rows(db_, sign * opening->postingSign, gr1, r.rows)) {
        return false;
    }
    const SqlCondition period = sourceStatement(
        kodColumn,
        SqlCondition::join(
            postings, {QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok <= ?"), {r.from, r.to}}));
    const auto rows = db_.query(period.sql, period.args);
    if (!rows) {
        return false;
    }
    for (const auto& row : *rows) {
        r.rows.push_back(bookRow(row, sign, gr1));
    }
    return true;
}

bool BudgetBookComputation::planRows(BookResult& r, const BookChoice& choice) {
    SqlCondition where = allOf({{QStringLiteral("p.data >= ? AND p.data < ?"),
                                 {QDate(year_, 1, 1), QDate(year_ + 1, 1, 1)}},
                                {QStringLiteral("p.fl_what = ?"), {r.book == "2" ? "I" : "D"}},
                                among(QStringLiteral("p.vidb"), choice.kinds),
                                amongOrgs(QStringLiteral("p.c_org"), choice.organisations)});
    if (!choice.koran.isEmpty()) {
        where.append(among(QStringLiteral("p.koran"), choice.koran));
    }
    db::Args args{kMeansGroup};
    args.insert(args.end(), where.args.begin(), where.args.end());
    const auto rows = db_.query(
        QStringLiteral("SELECT p.sum1, p.sum2, p.sum3, p.sum4, p.razdel, p.podrazd, p.stat, "
                       "p.cstat, p.vrash, p.koran, p.koran2, p.koran3, p.statan, p.statan2, "
                       "p.statan3, p.id_means, IFNULL(e.kod, ''), p.data, p.c_org "
                       "FROM budb p LEFT JOIN table_enumerate e ON e.gr = ? AND "
                       "e.c_tab = p.id_means WHERE ") +
            where.sql,
        args);
    if (!rows) {
        return false;
    }
    for (const auto& row : *rows) {
        BookRow b;
        b.sumplan = row[0].fixed<2>() + row[1].fixed<2>() + row[2].fixed<2>() + row[3].fixed<2>();
        b.kod = row[4].text();
        b.razdel = row[4].text();
        b.podrazd = row[5].text();
        b.stat = row[6].text();
        b.cstat = row[7].text();
        b.vrash = row[8].text();
        b.koran = row[9].text();
        b.koran2 = row[10].text();
        b.koran3 = row[11].text();
        b.statan = row[12].text();
        b.statan2 = row[13].text();
        b.statan3 = row[14].text();
        if (!row[15].isNull()) {
            b.id_means = row[15].integer();
        }
        b.meanstype = row[16].text();
        b.datdok = row[17].date();
        b.c_org = int(row[18].integer());
        r.rows.push_back(std::move(b));
    }
    return true;
}

std::vector<std::pair<QString, SqlCondition>> bookStatements(const BookResult& r) {
    std::vector<std::pair<QString, SqlCondition>> out;
    const auto rules = bookRules(r.book);
    if (!rules) {
        return out;
    }
    auto side = [&](const char* name, const SqlCondition& rule, const SqlCondition& index,
                    const char* kod) {
        if (rule.isEmpty()) {
            return;
        }
        const QString kodColumn = QString::fromUtf8(kod);
        out.emplace_back(
            QStringLiteral("period ") + QString::fromUtf8(name),
            sourceStatement(kodColumn,
                            SqlCondition::join(SqlCondition::join(r.where2, rule), r.dopStat)));
        if (r.where1Sign != 0) {
            const OpeningSpan span = openingSpan(r.balanceDate, r.from);
            SqlCondition where = SqlCondition::join(
                SqlCondition::join(SqlCondition::join(r.postingsKept, rule), r.dopStat),
                inStoredOrder(index, r.postingKeys, span));
            where.append(spanDays(span));
            out.emplace_back(
                QStringLiteral("opening ") + QString::fromUtf8(name),
                SqlCondition{openingSelect(kodColumn) + QStringLiteral(" WHERE ") + where.sql,
                             where.args});
        }
    };
    side("credits", r.schk, rules->creditIndex, "o.kodandopk");
    side("debits", r.schd, rules->debitIndex, "o.kodandopd");
    return out;
}

}  // namespace vorn::ledger
