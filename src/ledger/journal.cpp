/*
 * Computes the rows of one journal for a period: its postings, the balances of its accounts, the
 * turnovers for the general ledger and the journal's sum. run picks the account layout by the
 * year, and compute checks the choice and gathers options and filters in a Run that the later
 * steps share. Most journals then go through selectPostings, namePostings, balances and
 * ledgerRows, in that order, since each reads what the one before left in the Run; the codes 003,
 * 004 and 009 go through settlementRows instead. The statements only narrow what is read, and the
 * rules in C++ give each posting its owning journal. At the end compute orders and numbers the
 * rows.
 */
#include "ledger/journal.h"

#include "platform/db/functions.h"
#include "platform/ui/ui.h"
#include "shell/services/parameter_stores.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace vorn::ledger {

namespace {

// The beginning of the item codes that mark a salary. The rules below compare codes with it to
// tell a salary settlement on a 302 account from one with a supplier.
const QString kSalary = QStringLiteral("зп");

QString ltrim(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) {
        ++i;
    }
    return text.mid(i);
}

bool beginsAny(const QString& sch, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes) {
        if (begins(sch, p)) {
            return true;
        }
    }
    return false;
}

bool salaryCode(const QString& item) {
    // Leading blanks are passed over and only the beginning counts, so "  зп01" is a salary's code
    // as much as "зп".
    return ltrim(item).startsWith(kSalary);
}

// A side of a salary settlement: an account of 302 whose item is a salary's or, from 2016,
// whose group is 66.
bool salarySide(const QString& sch, const QString& item, bool upTo2015 = false) {
    return begins(sch, "302") && (salaryCode(item) || (!upTo2015 && group(sch) == "66"));
}

// One side on 303 14 is enough, together with the item 290. selectPostings uses this to keep such
// postings out of journal 6, though under the salary rule a salary side on 302 still lets them in.
bool has303_14_290(const JournalComputation::Posting& p) {
    return (begins(p.schd, "303 14") || begins(p.schk, "303 14")) && rtrim(p.stat) == "290";
}

db::SqlCondition codeCondition(const QString& column, const CodeFilter& f, bool integers) {
    db::Args values;
    for (const QString& code : f.codes) {
        // A code that is not a number becomes 0 here, since toLongLong returns 0 for text it
        // cannot read.
        if (integers) {
            values.push_back(code.toLongLong());
        } else {
            values.push_back(code);
        }
    }
    switch (f.mode) {
        case CodeFilter::Mode::All:
            return {};
        case CodeFilter::Mode::One:
            // With no code given an empty value is bound all the same, so that the statement's one
            // placeholder keeps its value.
            return {column + QStringLiteral(" = ?"),
                    {values.empty() ? db::Value() : values.front()}};
        case CodeFilter::Mode::Marked:
            return db::SqlCondition::in(column, values);
        case CodeFilter::Mode::Unmarked:
            // With nothing unmarked there is nothing to leave out, so no condition is made.
            // Otherwise coalesce turns a missing code into an empty text: NULL NOT IN (...) is
            // neither true nor false in SQL, and rows without a code would drop out of the
            // selection.
            if (values.empty()) {
                return {};
            }
            return {QStringLiteral("coalesce(%1, '') NOT IN (%2)")
                        .arg(column, db::placeholders(values.size())),
                    values};
    }
    return {};
}

// The statement of the postings every selection of the journals reads: the document, the
// operation, the pair's row of the year's correspondence (the first, should there be two), the
// kind's text and the payment purpose. Its one value is the year.
const char* const kPostingSelect =
    "SELECT d.datdok, d.koddok, d.numdok, d.soder, d.c_org, d.counter, o.id, o.schd, o.schk, "
    "o.sumop, o.kspad, o.kodad, o.kspak, o.kodak, o.kodandopd, o.kodandopk, o.statadm, "
    "o.razdel, o.cstat, o.vrash, o.stat, o.vidb, k.c_tab AS k_tab, k.zur AS k_zur, "
    "k.listzur AS k_list, "
    "(SELECT coalesce(trim(v.viddok), '') || ' (' || coalesce(trim(v.imdok), '') || ')' "
    "FROM viddokb v WHERE v.kod = d.koddok LIMIT 1) AS kindtext, "
    "(SELECT t.naznplat1 FROM tplat t WHERE t.counter = d.counter LIMIT 1) AS nazn "
    "FROM documents d JOIN operab o ON o.counter = d.counter "
    "LEFT JOIN korschb k ON k.c_tab = (SELECT k2.c_tab FROM korschb k2 WHERE k2.fl_year = ? "
    "AND k2.schd = o.schd AND k2.schk = o.schk ORDER BY k2.c_tab LIMIT 1)";

// The same statement for a journal whose rules take only pairs of the correspondence: the
// keys of the pairs' postings of the period first, from the account indexes alone (which hold
// the organisation and date), so that no posting of another journal is read; then those
// postings in the order of their keys, each near the one before it rather than anywhere in the
// table, each with its document and its pair's row of the correspondence. Its one value is
// the year.
QString pairPostingSelect() {
    QString select = QString::fromUtf8(kPostingSelect);
    // The fragment must match kPostingSelect letter for letter, or replace changes nothing. The
    // new text has no ON, so whoever adds the WHERE must also give d.counter = o.counter; without
    // it every posting would meet every document.
    select.replace(QStringLiteral("FROM documents d JOIN operab o ON o.counter = d.counter"),
                   QStringLiteral("FROM operab o CROSS JOIN documents d"));
    return select;
}

// The same figures summed over everything the rules and the code texts read, for the
// turnovers before the period: a year's postings come back as a few hundred sums. The
// condition goes inside, on the postings themselves.
QString postingTotals() {
    // The document's fields are constants here, so the result has the same column names as the
    // postings and PostingReader can read both. The year's placeholder stands inside the inner
    // statement, ahead of the condition that the caller adds at its end. The text leaves the
    // bracket open for that condition, and kPostingTotalsGroup closes it.
    return QStringLiteral(
        "SELECT NULL AS datdok, '' AS koddok, '' AS numdok, '' AS soder, t.c_org, "
        "0 AS counter, 0 AS id, t.schd, t.schk, vsum(t.sumop) AS sumop, t.kspad, t.kodad, "
        "t.kspak, t.kodak, t.kodandopd, t.kodandopk, t.statadm, t.razdel, t.cstat, "
        "t.vrash, t.stat, t.vidb, t.k_tab, t.k_zur, t.k_list, '' AS kindtext, "
        "NULL AS nazn FROM (SELECT d.c_org, o.schd, o.schk, o.sumop, o.kspad, o.kodad, "
        "o.kspak, o.kodak, o.kodandopd, o.kodandopk, o.statadm, o.razdel, o.cstat, "
        "o.vrash, o.stat, o.vidb, k.c_tab AS k_tab, k.zur AS k_zur, k.listzur AS k_list "
        "FROM documents d JOIN operab o ON o.counter = d.counter LEFT JOIN korschb k ON "
        "k.c_tab = (SELECT k2.c_tab FROM korschb k2 WHERE k2.fl_year = ? AND "
        "k2.schd = o.schd AND k2.schk = o.schk ORDER BY k2.c_tab LIMIT 1)");
}
// k_zur and k_list are not grouped because they come from the very row that k_tab names. NULL in
// k_tab forms groups of its own: the postings whose pair is not in the correspondence.
const char* const kPostingTotalsGroup =
    ") t GROUP BY t.c_org, t.schd, t.schk, t.kspad, t.kodad, t.kspak, t.kodak, t.kodandopd, "
    "t.kodandopk, t.statadm, t.razdel, t.cstat, t.vrash, t.stat, t.vidb, t.k_tab";

// The columns of the journal's sums, over a grouped statement "t" of the sums by pair and
// codes, whose select list the caller goes on with after the pair's accounts.
const char* const kTotalsHead =
    "SELECT NULL AS datdok, '' AS koddok, '' AS numdok, '' AS soder, t.c_org, 0 AS counter, "
    "0 AS id, t.schd, t.schk, t.sumop, t.kspad, t.kodad, t.kspak, t.kodak, t.kodandopd, "
    "t.kodandopk, t.statadm, t.razdel, t.cstat, t.vrash, t.stat, t.vidb, k.c_tab AS k_tab, "
    "k.zur AS k_zur, k.listzur AS k_list, '' AS kindtext, NULL AS nazn FROM (SELECT "
    "o.doc_c_org AS c_org, o.schd, o.schk, ";

// The same sums for a journal whose rules take only pairs of the correspondence: the postings
// are reached through those pairs (the account indexes of the postings, which hold their
// organisation and date) rather than through every document of the organisation, and each sum
// looks its pair up once. The documents are read only where the condition asks for theirs (a
// settlement account, a kind). The statement binds the pairs' values, the condition joins
// them; the tail binds the year.
QString pairTotals(const QString& pairs, bool withDocuments) {
    // The text stops before WHERE. The condition must tie "o" to the pair "p", and also "d" to "o"
    // when the documents are joined. kPairTotalsTail then groups and closes the inner statement.
    return QLatin1String(kTotalsHead) +
           QStringLiteral(
               "vsum(o.sumop) AS sumop, o.kspad, o.kodad, o.kspak, o.kodak, o.kodandopd, "
               "o.kodandopk, o.statadm, o.razdel, o.cstat, o.vrash, o.stat, o.vidb FROM (") +
           pairs +
           (withDocuments ? QStringLiteral(") p CROSS JOIN operab o CROSS JOIN documents d")
                          : QStringLiteral(") p CROSS JOIN operab o"));
}
// The correspondence is joined after the grouping, so the lookup runs once for a sum and not once
// for a posting. Its placeholder comes behind those of the condition, which is why the year is
// bound last here, unlike in postingTotals.
const char* const kPairTotalsTail =
    " GROUP BY o.doc_c_org, o.schd, o.schk, o.kspad, o.kodad, o.kspak, o.kodak, o.kodandopd, "
    "o.kodandopk, o.statadm, o.razdel, o.cstat, o.vrash, o.stat, o.vidb) t "
    "LEFT JOIN korschb k ON k.c_tab = (SELECT k2.c_tab FROM korschb k2 WHERE k2.fl_year = ? "
    "AND k2.schd = t.schd AND k2.schk = t.schk ORDER BY k2.c_tab LIMIT 1)";

// The same sums over the turnovers the database keeps by month (operab_months "o", summed in
// kopecks), for the whole months before the period, with the columns of the two above. Over
// the journal's pairs when given (their values bound first), else over every turnover of the
// organisations, each looking its pair up; the condition joins them; the tail binds the year.
QString monthTotals(const QString& pairs) {
    const QString columns = QStringLiteral(
        "o.kspad, o.kodad, o.kspak, o.kodak, o.kodandopd, o.kodandopk, o.statadm, o.razdel, "
        "o.cstat, o.vrash, o.stat, o.vidb");
    // Without pairs the year's placeholder is inside this text, before the condition, and
    // kMonthTotalsGroup binds nothing. With pairs the year belongs to the tail. earlierTotals
    // fills the lists of values accordingly, and a change of one form must keep to its order.
    // Kopecks are divided by 100.0 and not by 100, so that 12345 gives 123.45 and not 123.
    if (pairs.isEmpty()) {
        return QStringLiteral(
                   "SELECT NULL AS datdok, '' AS koddok, '' AS numdok, '' AS soder, t.c_org, "
                   "0 AS counter, 0 AS id, t.schd, t.schk, sum(t.kop) / 100.0 AS sumop, t.kspad, "
                   "t.kodad, t.kspak, t.kodak, t.kodandopd, t.kodandopk, t.statadm, t.razdel, "
                   "t.cstat, t.vrash, t.stat, t.vidb, t.k_tab, t.k_zur, t.k_list, '' AS kindtext, "
                   "NULL AS nazn FROM (SELECT o.doc_c_org AS c_org, o.schd, o.schk, o.kop, ") +
               columns +
               QStringLiteral(
                   ", k.c_tab AS k_tab, k.zur AS k_zur, k.listzur AS k_list FROM operab_months o "
                   "LEFT JOIN korschb k ON k.c_tab = (SELECT k2.c_tab FROM korschb k2 WHERE "
                   "k2.fl_year = ? AND k2.schd = o.schd AND k2.schk = o.schk ORDER BY k2.c_tab "
                   "LIMIT 1)");
    }
    // The monthly table goes by the alias "o" and has the column names of the postings' table, so
    // the tail made for the postings, kPairTotalsTail, closes this statement too.
    return QLatin1String(kTotalsHead) + QStringLiteral("sum(o.kop) / 100.0 AS sumop, ") + columns +
           QStringLiteral(" FROM (") + pairs + QStringLiteral(") p CROSS JOIN operab_months o");
}
const char* const kMonthTotalsGroup =
    ") t GROUP BY t.c_org, t.schd, t.schk, t.kspad, t.kodad, t.kspak, t.kodak, t.kodandopd, "
    "t.kodandopk, t.statadm, t.razdel, t.cstat, t.vrash, t.stat, t.vidb, t.k_tab";

const char* const kBalanceSelect =
    "SELECT b.c_org, b.sch, b.sumd, b.sumk, b.an, b.kodan, b.kodandop, b.statadm, b.razdel, "
    "b.cstat, b.vrash, b.stat, b.vidb FROM ostatb b";

// The texts of one column of a streamed result, each made once: the postings of a period repeat
// their accounts and codes, and those of one document come one after another. `remember` keeps
// every text seen (a column of few values); otherwise only the one before is kept (a column of
// the documents, whose postings come together).
class ColumnTexts {
public:
    ColumnTexts(bool trimmed, bool remember) : trimmed_(trimmed), remember_(remember) {}
    bool trimmed() const { return trimmed_; }

    QString take(const db::StreamedRow& r, int column) {
        // A column that the result does not have is numbered -1 and reads as an empty text.
        if (column < 0) {
            return {};
        }
        const auto type = r.type(column);
        // A value that is neither text nor NULL is turned into text each time; only texts are
        // compared by their bytes and kept.
        if (type != db::StreamedRow::Type::Text && type != db::StreamedRow::Type::Null) {
            const QString text = r.value(column).text();
            return trimmed_ ? rtrim(text) : text;
        }
        const std::string_view utf8 = r.bytes(column);
        // last_ is empty before anything has been read, so any_ tells an empty text already read
        // from none read yet.
        if (any_ && utf8 == last_) {
            return lastText_;
        }
        any_ = true;
        last_.assign(utf8);
        if (remember_) {
            // The map is asked only when the text differs from the one before, so a run of equal
            // values costs one comparison of bytes for each row.
            const auto [it, fresh] = texts_.try_emplace(last_);
            if (fresh) {
                it->second = make(utf8);
            }
            lastText_ = it->second;
        } else {
            lastText_ = make(utf8);
        }
        return lastText_;
    }

private:
    QString make(std::string_view utf8) const {
        QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        // The raw bytes are looked at first, and rtrim runs only for a text that may end in a
        // blank.
        return trimmed_ && mayEndInBlank(utf8) ? rtrim(text) : text;
    }

    bool trimmed_;
    bool remember_;
    std::unordered_map<std::string, QString> texts_;
    std::string last_;
    QString lastText_;
    bool any_ = false;
};

// Reads the postings of one result: the columns are looked up once, not at every row, and a
// side's code text is made once for each set of fields, as a year's postings share a few. A
// streamed result makes each text once for the rows that share it.
class PostingReader {
public:
    // Over the columns of a result, by their names.
    PostingReader(const QStringList& columns, int cstatSize, bool upTo2015)
        : cstatSize_(cstatSize), upTo2015_(upTo2015) {
        // The two lists run in parallel: the name at a place belongs to the field at the same
        // place. A column added to one must be added to the other at the same position, or the
        // fields after it read the wrong columns.
        int* const at[] = {&datdok_,  &koddok_, &numdok_,    &soder_,     &kindtext_, &c_org_,
                           &counter_, &id_,     &schd_,      &schk_,      &sumop_,    &kspad_,
                           &kodad_,   &kspak_,  &kodak_,     &stat_,      &statadm_,  &razdel_,
                           &cstat_,   &vrash_,  &kodandopd_, &kodandopk_, &vidb_,     &k_tab_,
                           &k_zur_,   &k_list_, &nazn_};
        const char* const names[] = {
            "datdok",    "koddok", "numdok",  "soder",  "kindtext", "c_org", "counter",
            "id",        "schd",   "schk",    "sumop",  "kspad",    "kodad", "kspak",
            "kodak",     "stat",   "statadm", "razdel", "cstat",    "vrash", "kodandopd",
            "kodandopk", "vidb",   "k_tab",   "k_zur",  "k_list",   "nazn"};
        for (std::size_t i = 0; i < std::size(names); ++i) {
            *at[i] = int(columns.indexOf(QString::fromUtf8(names[i]), 0));
            // The exact name is tried first, then one that differs only in case. A column found by
            // neither stays at -1 and gives empty values instead of failing.
            for (int c = 0; *at[i] < 0 && c < columns.size(); ++c) {
                if (columns.at(c).compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
                    *at[i] = c;
                }
            }
        }
    }

    JournalComputation::Posting operator()(const db::Row& r) {
        // Both operators hand the same `read` a way to get values and texts, so a stored row and a
        // streamed row become postings by one set of rules. Only the streamed one uses the kept
        // texts; here the ColumnTexts just says whether to trim.
        auto value = [&](int column) { return column < 0 ? db::Value() : r[column]; };
        return read(value, [&](int column, const ColumnTexts& texts) {
            const QString text = value(column).text();
            return texts.trimmed() ? rtrim(text) : text;
        });
    }
    JournalComputation::Posting operator()(const db::StreamedRow& r) {
        auto value = [&](int column) { return column < 0 ? db::Value() : r.value(column); };
        return read(value, [&](int column, ColumnTexts& texts) { return texts.take(r, column); });
    }

private:
    // `value` gives a column's value, `text` its text through the column's texts (trimmed
    // there where the posting holds it trimmed).
    template <class Get, class Text>
    JournalComputation::Posting read(const Get& value, const Text& text) {
        JournalComputation::Posting p;
        p.counter = value(counter_).integer();
        p.c_org = int(value(c_org_).integer());
        // The document's own fields, read again only when the document changes.
        if (!document_ || document_->counter != p.counter || document_->c_org != p.c_org) {
            JournalComputation::Posting d;
            d.counter = p.counter;
            d.c_org = p.c_org;
            d.datdok = value(datdok_).date();
            d.koddok = text(koddok_, koddok_t);
            d.numdok = text(numdok_, numdok_t);
            d.soder = text(soder_, soder_t);
            d.kindText = text(kindtext_, kindtext_t);
            d.hasPurpose = !value(nazn_).isNull();
            d.naznplat1 = text(nazn_, nazn_t);
            document_ = std::move(d);
        }
        p.datdok = document_->datdok;
        p.koddok = document_->koddok;
        p.numdok = document_->numdok;
        p.soder = document_->soder;
        p.kindText = document_->kindText;
        p.hasPurpose = document_->hasPurpose;
        p.naznplat1 = document_->naznplat1;
        p.id = value(id_).integer();
        p.schd = text(schd_, schd_t);
        p.schk = text(schk_, schk_t);
        p.sumop = value(sumop_).money();
        p.kspad = text(kspad_, kspad_t);
        p.kodad = text(kodad_, kodad_t);
        p.kspak = text(kspak_, kspak_t);
        p.kodak = text(kodak_, kodak_t);
        p.stat = text(stat_, stat_t);
        // The fields are set by position, and the debit and credit code texts differ only in
        // kodandop and the account. The struct is therefore filled for the debit side, and after
        // its code is made just those two are replaced for the credit side.
        CodeFields f{text(statadm_, statadm_t),
                     text(razdel_, razdel_t),
                     text(cstat_, cstat_t),
                     text(vrash_, vrash_t),
                     text(kodandopd_, kodandopd_t),
                     text(vidb_, vidb_t),
                     p.schd,
                     p.stat};
        p.schd1 = code(f);
        f.kodandop = text(kodandopk_, kodandopk_t);
        f.sch = p.schk;
        p.schk1 = code(f);
        // k_tab is NULL when the LEFT JOIN found no row of the correspondence for the pair of
        // accounts in that year.
        p.inPairs = !value(k_tab_).isNull();
        p.pairZur = text(k_zur_, k_zur_t).trimmed();
        p.listzur = text(k_list_, k_list_t);
        return p;
    }

    QString code(const CodeFields& f) {
        // The separator keeps neighbouring fields apart: without it "1" and "23" would make the
        // same key as "12" and "3" and share a wrong code text. The layout and cstatSize_ also
        // shape the text, but they are fixed for a reader and need no place in the key.
        const QChar gap(0x1F);
        key_.clear();
        for (const QString* part :
             {&f.statadm, &f.razdel, &f.cstat, &f.vrash, &f.kodandop, &f.vidb, &f.sch, &f.stat}) {
            key_ += *part;
            key_ += gap;
        }
        auto it = codes_.find(key_);
        if (it == codes_.end()) {
            it = codes_
                     .emplace(key_,
                              upTo2015_ ? codeTextUpTo2015(f, cstatSize_) : codeText(f, cstatSize_))
                     .first;
        }
        return it->second;
    }

    int cstatSize_;
    bool upTo2015_;
    int datdok_ = -1, koddok_ = -1, numdok_ = -1, soder_ = -1, kindtext_ = -1, c_org_ = -1,
        counter_ = -1, id_ = -1, schd_ = -1, schk_ = -1, sumop_ = -1, kspad_ = -1, kodad_ = -1,
        kspak_ = -1, kodak_ = -1, stat_ = -1, statadm_ = -1, razdel_ = -1, cstat_ = -1, vrash_ = -1,
        kodandopd_ = -1, kodandopk_ = -1, vidb_ = -1, k_tab_ = -1, k_zur_ = -1, k_list_ = -1,
        nazn_ = -1;
    // The document's columns keep their one text before; the postings' keep every text. The
    // keys and codes the rules compare are held without their trailing blanks.
    ColumnTexts koddok_t{true, false}, numdok_t{true, false}, soder_t{false, false},
        kindtext_t{false, false}, nazn_t{false, false};
    ColumnTexts schd_t{true, true}, schk_t{true, true}, kspad_t{true, true}, kodad_t{true, true},
        kspak_t{true, true}, kodak_t{true, true}, stat_t{true, true}, statadm_t{false, true},
        razdel_t{false, true}, cstat_t{false, true}, vrash_t{false, true}, kodandopd_t{false, true},
        kodandopk_t{false, true}, vidb_t{false, true}, k_zur_t{false, true}, k_list_t{false, true};
    std::optional<JournalComputation::Posting> document_;
    QString key_;
    std::unordered_map<QString, QString> codes_;
};

// The date as the program writes dates everywhere else: 11.12.2026, not 11/12/26, which reads
// as a month first to some and leaves the century out.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The dates' texts of the listed rows, each made once: a period's postings share a few days.
class DateTexts {
public:
    const QString& operator()(const QDate& d) {
        // Invalid dates share the one key kNone and give an empty text. The reference returned
        // stays good while further dates are added, because an unordered_map does not move its
        // elements.
        const auto [it, fresh] = texts_.try_emplace(d.isValid() ? d.toJulianDay() : kNone);
        if (fresh) {
            it->second = dateText(d);
        }
        return it->second;
    }

private:
    static constexpr qint64 kNone = std::numeric_limits<qint64>::min();
    std::unordered_map<qint64, QString> texts_;
};

void addKey(std::string& key, const QString& text) {
    db::appendSortKey(text.toStdString(), key);
}

// The places of a column's texts in the order of their sort keys, the key of each distinct
// text made once: texts of one key share a place.
class TextRanks {
public:
    std::uint32_t id(const QString& text) {
        // Numbers are given out in the order in which texts are first seen, and they serve as
        // indexes into the result of ranks(). They say nothing about sorting until ranks() has
        // turned them into places.
        const auto [it, fresh] = ids_.try_emplace(text, std::uint32_t(texts_.size()));
        if (fresh) {
            texts_.push_back(text);
        }
        return it->second;
    }
    // A number's place by its text, as the key orders it.
    std::uint32_t number(int n, int width = 0) {
        // Numbers sort as texts, so the width matters: padded to 2, "02" comes before "10", while
        // unpadded "10" would come before "2". The number alone is the key here, so one column
        // must keep to one width.
        const auto [it, fresh] = numbers_.try_emplace(n, 0);
        if (fresh) {
            it->second = id(QString::number(n).rightJustified(width, QLatin1Char('0')));
        }
        return it->second;
    }
    // The result has one place for each text known at this moment, so it is to be called only
    // after the ids of the whole column have been taken.
    std::vector<std::uint32_t> ranks() const {
        std::vector<std::string> keys(texts_.size());
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            addKey(keys[i], texts_[i]);
        }
        return keyRanks(keys);
    }

private:
    std::unordered_map<QString, std::uint32_t> ids_;
    std::map<int, std::uint32_t> numbers_;
    std::vector<QString> texts_;
};

// The rows' places in the journal's order: by number, name and group, date, document, the
// accounts and their codes, as the texts' sort keys order them one after another; equal rows
// in the order they were made. Each distinct text's key is made once rather than each row's.
std::vector<std::size_t> journalOrder(const std::vector<JournalRow>& rows) {
    constexpr int kTexts = 9;  // number, name, group, document kind and number, four codes
    // Each column has ranks of its own, because places are compared only within one column. An
    // order change means changing the fill below and the tuple further down together.
    TextRanks columns[kTexts];
    struct Place {
        std::uint32_t text[kTexts];
        std::int64_t day;  // nothing before every date
    };
    std::vector<Place> places(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JournalRow& r = rows[i];
        Place& p = places[i];
        p.text[0] = columns[0].number(r.gr, 2);
        p.text[1] = columns[1].id(r.gr1);
        p.text[2] = columns[2].number(r.gr2);
        p.text[3] = columns[3].id(r.koddok);
        p.text[4] = columns[4].id(r.numdok);
        p.text[5] = columns[5].id(r.schd);
        p.text[6] = columns[6].id(r.schk);
        p.text[7] = columns[7].id(r.schd1);
        p.text[8] = columns[8].id(r.schk1);
        // A row without a date, such as a total or a ledger turnover, comes before the dated rows
        // of the same number, name and group.
        p.day = r.datdok.isValid() ? r.datdok.toJulianDay() : std::numeric_limits<qint64>::min();
    }
    for (int c = 0; c < kTexts; ++c) {
        const std::vector<std::uint32_t> rank = columns[c].ranks();
        for (Place& p : places) {
            // The id is exchanged for its place in the column, after which comparing two rows
            // compares small integers and no text.
            p.text[c] = rank[p.text[c]];
        }
    }
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    auto key = [&](std::size_t i) {
        const std::uint32_t* t = places[i].text;
        // The day goes in after number, name and group. The row's own index closes the tuple, so
        // no two keys are equal and std::sort, which promises nothing for equal elements, still
        // leaves equal rows in the order they were made.
        return std::make_tuple(t[0], t[1], t[2], places[i].day, t[3], t[4], t[5], t[6], t[7], t[8],
                               i);
    };
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    return order;
}

// c_tab is left out of the comparison: compute gives it only to the rows that stay, so at this
// point it tells nothing about the content.
bool sameRow(const JournalRow& a, const JournalRow& b) {
    auto fields = [](const JournalRow& r) {
        return std::tie(r.dat_str, r.numdok, r.imdok, r.iman, r.soder, r.ostnd, r.ostnk, r.schd1,
                        r.schk1, r.sumop, r.ostkd, r.ostkk, r.schd, r.schk, r.gr, r.counter, r.id,
                        r.datdok, r.koddok, r.formatline, r.gr1, r.gr2);
    };
    return fields(a) == fields(b);
}

}  // namespace

// --- the run's state -----------------------------------------------------------------------

struct JournalComputation::Run {
    JournalChoice c;
    QString zur;
    QString kod;
    QString rsch;
    bool salary = false;   // journal 6 under the salary rule
    bool persons = false;  // journal 7 by responsible persons
    bool with500 = false;  // journal 8 with the 500 accounts
    bool purpose = false;  // journal 2/1 with the payment purpose as content
    bool exclude210 = false;
    bool upTo2015 = false;  // the layout of accounts of the years up to 2015
    bool plans = false;     // the journal of the plan accounts: "8/2", up to 2015 "9"
    OpeningSpan span;
    // The same choice is written three times because the statements reach the organisation and the
    // codes through different tables. Whatever is added to one of them must go to the others as
    // well, or the balances would no longer belong to the same postings as the turnovers.
    db::SqlCondition postingFilter;
    db::SqlCondition ownFilter;  // the same over the organisation the postings hold
    db::SqlCondition balanceFilter;
    std::vector<Posting> postings;
    std::vector<JournalRow> rows;
    std::map<QString, QString> accounts;  // the balance accounts with their journal

    // A balance source row.
    struct Source {
        QString sch;
        QString code;
        // Signed amounts: debit is positive and credit negative. They are split into two columns
        // only after all sources of an account and code have been summed.
        Money opening;
        Money period;
    };
    std::vector<Source> sources;

    QString collapseCode(const QString& text) const {
        return upTo2015 ? collapseCodeTextUpTo2015(text, c.collapse)
                        : collapseCodeText(text, c.collapse);
    }
    // The stored balances get their code text here, by the same layout that PostingReader uses for
    // the postings; the two must agree, since a balance and its turnovers meet only under an equal
    // code.
    QString code(const CodeFields& f, int cstatSize) const {
        return upTo2015 ? codeTextUpTo2015(f, cstatSize) : codeText(f, cstatSize);
    }
};

// The postings that carry the stored balances to the period's start. A period that begins
// before the balance date counts its postings up to that date as its own turnovers, so the
// ones taken away from the stored balances are chosen as the period's are, kind included.
static db::SqlCondition spanFilter(const JournalComputation::Run& r);
static std::optional<db::SqlCondition> pairSet(const JournalComputation::Run& r, int year);
static db::SqlCondition candidates(const JournalComputation::Run& r);
static void earlierTotals(const JournalComputation::Run& r, int year, OpeningQuery& q);

db::SqlCondition commonFilter(const JournalChoice& choice, const QString& rsch, FilterOver over) {
    const bool balances = over == FilterOver::Balances;
    // The codes are read from the posting or the balance row. The organisation of a posting can
    // come from the document ("d.c_org") or from the posting's own "o.doc_c_org", which needs no
    // join with the documents.
    const QString a = balances ? QStringLiteral("b.") : QStringLiteral("o.");
    const QString docs = balances ? QStringLiteral("b.") : QStringLiteral("d.");
    const QString org = over == FilterOver::Postings ? QStringLiteral("o.doc_") : docs;
    db::SqlCondition w;
    db::Args orgs;
    for (int o : choice.organisations) {
        orgs.push_back(o);
    }
    w.append(db::SqlCondition::in(org + QStringLiteral("c_org"), orgs));
    db::Args kinds;
    for (const QString& k : choice.kinds) {
        kinds.push_back(k);
    }
    w.append(db::SqlCondition::in(a + QStringLiteral("vidb"), kinds));
    // The settlement account is the document's field even in the filter over postings, where it is
    // still written "d.rsch". A statement using that filter therefore has to join the documents
    // whenever rsch is set; the callers pass !r.rsch.isEmpty() for this.
    if (!rsch.isEmpty()) {
        w.append({docs + QStringLiteral("rsch = ?"), {rsch}});
    }
    w.append(codeCondition(a + QStringLiteral("koran"), choice.koran, false));
    w.append(codeCondition(a + QStringLiteral("koran2"), choice.koran2, false));
    w.append(codeCondition(a + QStringLiteral("koran3"), choice.koran3, false));
    w.append(codeCondition(a + QStringLiteral("id_means"), choice.means, true));
    return w;
}

SettlementAccounts settlementAccounts(db::Database& db, int organisation) {
    SettlementAccounts out;
    // The first entry, with an empty rsch, stands for all accounts and puts no condition on the
    // postings. It is also all that is left when the query fails.
    out.entries.push_back({QString(), QString::fromUtf8(JournalComputation::kAllAccounts)});
    const auto rows = db.query(
        u"SELECT rsch, im, fl_def FROM table_rsch WHERE c_org = ? ORDER BY rsch", {organisation});
    if (!rows) {
        return out;
    }
    for (const db::Row& r : *rows) {
        out.entries.push_back({r["rsch"].text().trimmed(), r["im"].text().trimmed()});
        // The first default account wins. 0 means that none has been found yet, which works
        // because place 0 is the entry for all accounts: if the second account of the table is the
        // default, there are three entries by then and the place is 2.
        if (out.preselected == 0 && r["fl_def"].logical()) {
            out.preselected = int(out.entries.size()) - 1;
        }
    }
    return out;
}

JournalComputation::JournalComputation(db::Database& db, ui::Ui& ui,
                                       shell::ParameterReader& parameters, int kodOrg, int year,
                                       int cstatSize)
    : db_(db),
      ui_(ui),
      parameters_(parameters),
      kodOrg_(kodOrg),
      year_(year),
      cstatSize_(cstatSize) {}

std::optional<std::vector<JournalRow>> JournalComputation::run(const JournalChoice& choice,
                                                               const AccountPicker& pickAccount) {
    if (year_ <= 2015) {
        return run_on_2015(choice, pickAccount);
    }
    return compute(choice, pickAccount, false);
}

std::optional<std::vector<JournalRow>> JournalComputation::run_on_2015(
    const JournalChoice& choice, const AccountPicker& pickAccount) {
    return compute(choice, pickAccount, true);
}

std::optional<std::vector<JournalRow>> JournalComputation::compute(const JournalChoice& choice,
                                                                   const AccountPicker& pickAccount,
                                                                   bool upTo2015) {
    names_.clear();  // the book may have changed since the last run
    Run r;
    r.c = choice;
    r.upTo2015 = upTo2015;
    r.zur = choice.zur.trimmed();
    r.kod = choice.kod.trimmed();
    if (r.zur.isEmpty()) {
        ui_.messageBox(QStringLiteral("Выберите Журнал !!!"), ui::kIconExclamation,
                       QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    // These three codes are computed by settlementRows, with the balances broken down by item,
    // while the others follow the common path.
    const bool settlements = r.kod == "003" || r.kod == "004" || r.kod == "009";
    if (r.kod == "002") {
        const SettlementAccounts accounts = settlementAccounts(db_, kodOrg_);
        if (accounts.offered()) {
            // Without a picker, with nothing chosen or with a place outside the list, the run ends
            // with no rows and no message. Choosing the first entry gives an empty rsch and so no
            // restriction.
            const std::optional<int> chosen = pickAccount ? pickAccount(accounts) : std::nullopt;
            if (!chosen || *chosen < 0 || *chosen >= int(accounts.entries.size())) {
                return std::nullopt;
            }
            r.rsch = accounts.entries[std::size_t(*chosen)].rsch;
        }
    }
    // An empty list would select nothing at all: say which one, rather than show an empty
    // journal as if the period had no postings.
    if (choice.organisations.empty()) {
        ui_.messageBox(QStringLiteral("Список организаций пуст: не выбрана ни одна организация. "
                                      "Журнал не рассчитан."),
                       ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    if (choice.kinds.isEmpty()) {
        ui_.messageBox(QStringLiteral("Список видов бюджета пуст: не выбран ни один вид бюджета. "
                                      "Журнал не рассчитан."),
                       ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    // The stored parameter counts as on only when it is exactly "1" after trimming; any other text
    // is off.
    auto option = [&](const char* key, const char* byDefault) {
        return parameters_
                   .parameter(QString::fromUtf8(key), QString::fromUtf8(byDefault), std::nullopt,
                              std::nullopt)
                   .trimmed() == "1";
    };
    r.salary = r.zur == "6" && option("zur_6_new_view_", "1");
    r.persons = r.zur == "7" && option("zur_7_mol_view_", "1");
    // Those years have neither the 500 accounts in journal 8 nor the payment purpose.
    r.with500 = !upTo2015 && r.zur == "8" && option("zur_8_500-e", "0");
    r.purpose = !upTo2015 && r.zur == "2/1" && option("naznplat_to_soder", "0");
    // The journal of the plan accounts goes by another number in each layout. With this flag the
    // selection looks at accounts beginning with 5 on both sides and not at the correspondence, so
    // no set of pairs can be used to read it.
    r.plans = r.zur == (upTo2015 ? "9" : "8/2");
    QString message;
    const auto date =
        balanceDate(parameters_.parameter(QStringLiteral("begin_month"), QStringLiteral("1"),
                                          std::nullopt, std::nullopt),
                    year_, &message);
    if (!date) {
        ui_.messageBox(message, ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    // The span between the date of the stored balances and the start of the period. Its sign says
    // whether the postings in between are added to those balances or taken away from them.
    r.span = openingSpan(*date, choice.from);
    if (settlements) {
        r.rsch.clear();
    }
    r.exclude210 = !upTo2015 && !settlements && r.zur == "2/1" && choice.noSch210;
    r.postingFilter = commonFilter(choice, r.rsch, FilterOver::Documents);
    r.ownFilter = commonFilter(choice, r.rsch, FilterOver::Postings);
    r.balanceFilter = commonFilter(choice, r.rsch, FilterOver::Balances);
    if (r.exclude210) {
        // A posting is left out if either side is on 210 02. The condition goes to all three
        // filters: were the balances left unfiltered, the opening figures would include an account
        // whose turnovers are not shown.
        const db::SqlCondition no210{QStringLiteral("substr(o.schd, 1, 6) <> '210 02' AND "
                                                    "substr(o.schk, 1, 6) <> '210 02'"),
                                     {}};
        r.postingFilter.append(no210);
        r.ownFilter.append(no210);
        r.balanceFilter.append({QStringLiteral("substr(b.sch, 1, 6) <> '210 02'"), {}});
    }
    if (settlements) {
        if (!settlementRows(r)) {
            return std::nullopt;
        }
    } else {
        // The selection gives the owners, and the naming may split a posting among persons. Both
        // must be finished before the rows are made and the balances summed, as both work on
        // r.postings.
        if (!selectPostings(r) || !namePostings(r)) {
            return std::nullopt;
        }
        DateTexts dates;
        r.rows.reserve(r.postings.size() + 64);
        for (const Posting& p : r.postings) {
            // A posting without an owner gets no line in the journal, but it stays in r.postings,
            // and balances still counts it where its accounts belong to the journal.
            if (p.owner.isEmpty()) {
                continue;
            }
            JournalRow row;
            row.gr = 1;
            row.formatline = 0;
            row.datdok = p.datdok;
            row.dat_str = dates(p.datdok);
            row.koddok = p.koddok;
            row.numdok = p.numdok;
            row.imdok = p.kindText;
            row.iman = p.iman;
            row.soder = p.soder;
            // The purpose of payment replaces the document's content only where it says something;
            // a blank one leaves the content in place.
            if (r.purpose && !p.naznplat1.trimmed().isEmpty()) {
                row.soder = p.naznplat1;
            }
            // The limit is applied after the choice between content and purpose, so it holds for
            // both.
            row.soder = row.soder.left(254);
            row.schd1 = p.schd1;
            row.schk1 = p.schk1;
            row.sumop = p.sumop;
            row.schd = p.schd;
            row.schk = p.schk;
            row.counter = p.counter;
            row.id = p.id;
            r.rows.push_back(std::move(row));
        }
        if (!balances(r)) {
            return std::nullopt;
        }
        ledgerRows(r);
    }
    // The rows stay where they are while they are ordered, and move once.
    const std::vector<std::size_t> order = journalOrder(r.rows);
    std::vector<JournalRow> out;
    out.reserve(order.size());
    for (const std::size_t at : order) {
        JournalRow& row = r.rows[at];
        // Up to 2015 a row that another already is, field for field, is left out.
        if (upTo2015 && !out.empty() && sameRow(out.back(), row)) {
            continue;
        }
        // The number is given only after the repeated rows have been passed over, so it runs 1, 2,
        // 3 without gaps.
        row.c_tab = int(out.size()) + 1;
        out.push_back(std::move(row));
    }
    return out;
}

static db::SqlCondition postingStatement(const db::SqlCondition& filter, int year,
                                         const QDate& from, const QDate& before, bool withKind) {
    // `before` is not part of the period: for a period up to 31 March the callers give 1 April, as
    // choice.to.addDays(1).
    db::SqlCondition where = filter;
    where.append({QStringLiteral("d.datdok >= ? AND d.datdok < ?"), {from, before}});
    if (withKind) {
        where.append(
            {QStringLiteral("EXISTS (SELECT 1 FROM viddokb v WHERE v.kod = d.koddok)"), {}});
    }
    db::SqlCondition out{QString::fromUtf8(kPostingSelect) + QStringLiteral(" WHERE ") + where.sql +
                             QStringLiteral(" ORDER BY o.id"),
                         {year}};
    // The year comes first because its placeholder is in the join of kPostingSelect, ahead of the
    // WHERE. Values are bound in the order in which their placeholders appear in the text.
    out.args.insert(out.args.end(), where.args.begin(), where.args.end());
    return out;
}

// The period's postings of the pairs: the year, the pairs' own values, then the postings'
// condition (over their own columns, and their documents' when `withDocuments`), their dates,
// and last the condition over the whole row (`more`, which may name the pair's row "k").
static db::SqlCondition pairPostingStatement(int year, const db::SqlCondition& pairs,
                                             const db::SqlCondition& own, bool withDocuments,
                                             const db::SqlCondition& more, const QDate& from,
                                             const QDate& before, bool withKind) {
    // The tie between the pairs and the postings has to come from here, as CROSS JOIN has no ON.
    // The inner statement ties the documents too when it joins them, and the outer one ties them
    // once more for its own "o" and "d".
    db::SqlCondition keys = db::SqlCondition::join(
        {withDocuments
             ? QStringLiteral("o.schd = p.schd AND o.schk = p.schk AND d.counter = o.counter")
             : QStringLiteral("o.schd = p.schd AND o.schk = p.schk"),
         {}},
        own);
    keys.append({QStringLiteral("o.doc_datdok >= ? AND o.doc_datdok < ?"), {from, before}});
    db::SqlCondition where{
        QStringLiteral("o.id IN (SELECT o.id FROM (") + pairs.sql +
            (withDocuments ? QStringLiteral(") p CROSS JOIN operab o CROSS JOIN documents d")
                           : QStringLiteral(") p CROSS JOIN operab o")) +
            QStringLiteral(" WHERE ") + keys.sql + QStringLiteral(") AND d.counter = o.counter"),
        pairs.args};
    where.args.insert(where.args.end(), keys.args.begin(), keys.args.end());
    where.append(more);
    if (withKind) {
        where.append(
            {QStringLiteral("EXISTS (SELECT 1 FROM viddokb v WHERE v.kod = d.koddok)"), {}});
    }
    db::SqlCondition out{pairPostingSelect() + QStringLiteral(" WHERE ") + where.sql +
                             QStringLiteral(" ORDER BY o.id"),
                         {year}};
    // For the year 2024 and journal "4" the values run: 2024 for the join, 2024 and "4" for the
    // pairs, then the organisations, kinds and codes, the two dates, and last the "4" of the
    // condition on the row. Moving a part of the text means moving its values with it.
    out.args.insert(out.args.end(), where.args.begin(), where.args.end());
    return out;
}

// The turnovers from the balance date to the period's start, as openingSources reads them.
static db::SqlCondition earlierStatement(const JournalChoice& choice,
                                         const db::SqlCondition& postings, int year,
                                         const QDate& balanceDate, bool months) {
    // The Run is made by hand and holds only what earlierTotals reads: the choice, the journal,
    // two filters and the span. The salary and 500 flags stay off, so this shows the plain rule
    // for pairs.
    JournalComputation::Run r;
    r.c = choice;
    r.zur = choice.zur.trimmed();
    r.postingFilter = postings;
    r.ownFilter = commonFilter(choice, {}, FilterOver::Postings);
    r.span = openingSpan(balanceDate, choice.from);
    OpeningQuery q;
    earlierTotals(r, year, q);
    const QString& statement = months ? q.months : q.postings;
    const db::SqlCondition& own = months ? q.monthsWhere : q.postingsWhere;
    const db::SqlCondition where = db::SqlCondition::join(
        own, {QStringLiteral("%1 >= ? AND %1 < ?").arg(months ? q.monthColumn : q.dateColumn),
              {r.span.from, r.span.before}});
    // The values of the statement's head, then the condition with the dates, then those of the
    // tail. In the form with pairs the year is in the tail and must come after the dates.
    db::Args args = months ? q.monthsArgs : q.postingsArgs;
    args.insert(args.end(), where.args.begin(), where.args.end());
    const db::Args& tail = months ? q.monthsTailArgs : q.postingsTailArgs;
    args.insert(args.end(), tail.begin(), tail.end());
    return {statement + QStringLiteral(" WHERE ") + where.sql +
                (months ? q.monthsTail : q.postingsTail),
            args};
}

std::vector<std::pair<QString, db::SqlCondition>> journalStatements(const JournalChoice& choice,
                                                                    int year,
                                                                    const QDate& balanceDate) {
    const db::SqlCondition postings = commonFilter(choice, {}, FilterOver::Documents);
    db::SqlCondition balances = commonFilter(choice, {}, FilterOver::Balances);
    balances.append({QStringLiteral("b.data = ?"), {balanceDate}});
    // Again a Run with its flags off, so that pairSet gives the pairs of the plain rule, the ones
    // listed for the journal.
    JournalComputation::Run r;
    r.c = choice;
    r.zur = choice.zur.trimmed();
    const auto pairs = pairSet(r, year);
    return {
        {QStringLiteral("postings"),
         postingStatement(postings, year, choice.from, choice.to.addDays(1), true)},
        {QStringLiteral("pair postings"),
         pairPostingStatement(year, pairs.value_or(db::SqlCondition{}),
                              commonFilter(choice, {}, FilterOver::Postings), false, candidates(r),
                              choice.from, choice.to.addDays(1), true)},
        {QStringLiteral("balances"),
         {QString::fromUtf8(kBalanceSelect) + QStringLiteral(" WHERE ") + balances.sql,
          balances.args}},
        {QStringLiteral("earlier"), earlierStatement(choice, postings, year, balanceDate, false)},
        {QStringLiteral("earlier months"),
         earlierStatement(choice, postings, year, balanceDate, true)},
    };
}

std::optional<std::vector<JournalComputation::Posting>> JournalComputation::readPostings(
    const Run& r, const QDate& from, const QDate& before, bool withKind,
    const db::SqlCondition& more) {
    // Where the rules take pairs alone, the postings are reached through the pairs, and the
    // documents are joined to the search for keys only when a settlement account is asked for.
    // Otherwise the statement starts from the documents of the organisations.
    const auto pairs = pairSet(r, year_);
    const db::SqlCondition statement =
        pairs ? pairPostingStatement(year_, *pairs, r.ownFilter, !r.rsch.isEmpty(), more, from,
                                     before, withKind)
              : postingStatement(db::SqlCondition::join(r.postingFilter, more), year_, from, before,
                                 withKind);
    // Each row becomes its posting as the engine reads it, without a copy of the whole result.
    std::vector<Posting> out;
    std::optional<PostingReader> read;
    const bool ok = db_.forEachRow(statement.sql, statement.args, [&](const db::StreamedRow& row) {
        // The column names come with the first row, so the reader is made there. A result without
        // rows never makes one and gives an empty list, whereas a failed statement gives nothing;
        // the callers treat the two differently.
        if (!read) {
            QStringList columns;
            for (int c = 0; c < row.columnCount(); ++c) {
                columns << row.name(c);
            }
            read.emplace(columns, cstatSize_, r.upTo2015);
        }
        out.push_back((*read)(row));
    });
    if (!ok) {
        return std::nullopt;
    }
    return out;
}

// --- selection -----------------------------------------------------------------------------

// What the rules can take at all, so that the statement leaves the rest behind: the journal's
// pairs, the salary accounts, the 500 accounts. The rules themselves decide.
static db::SqlCondition candidates(const JournalComputation::Run& r) {
    // The commas put around both texts make the search match whole entries: a list "4, 8" becomes
    // ", 4, 8," and contains ", 8,", while "8/2" becomes ", 8/2," and does not. The entries of
    // listzur are therefore expected to be parted by a comma and a blank.
    const QString listed = QStringLiteral(
        "(k.c_tab IS NOT NULL AND instr(', ' || trim(coalesce(k.listzur, '')) || ',', "
        "', ' || ? || ',') > 0)");
    const QString five =
        QStringLiteral("(substr(o.schd, 1, 1) = '5' AND substr(o.schk, 1, 1) = '5')");
    if (r.plans) {
        return {five, {}};
    }
    if (r.salary) {
        // mid(1) cuts off the opening bracket of `listed`, whose closing bracket then ends the
        // inner group of alternatives; the last one added ends the whole. A change to the brackets
        // of `listed` breaks this statement.
        return {QStringLiteral("(k.c_tab IS NOT NULL AND (substr(o.schd, 1, 3) = '302' OR "
                               "substr(o.schk, 1, 3) = '302' OR ") +
                    listed.mid(1) + QStringLiteral(")"),
                {r.zur}};
    }
    if (r.with500) {
        // The outer brackets are needed because the condition is joined to others: AND binds more
        // tightly than OR, and without them the accounts beginning with 5 would escape the filters
        // on organisation and date.
        return {QStringLiteral("(") + listed + QStringLiteral(" OR ") + five + QStringLiteral(")"),
                {r.zur}};
    }
    return {listed, {r.zur}};
}

// The pairs of the year that the rules can take, when the rules take pairs alone (not the
// 500 accounts, nor the plan accounts' journal): the journal's listed pairs, under the salary
// rule also those of a 302 account.
static std::optional<db::SqlCondition> pairSet(const JournalComputation::Run& r, int year) {
    // Postings between accounts beginning with 5 are taken whether or not their pair is in the
    // correspondence, so a list of pairs would miss some. Nothing returned tells the callers to
    // read without pairs.
    if (r.plans || r.with500) {
        return std::nullopt;
    }
    // The statement takes DISTINCT pairs, and must: the sums join the pairs to the postings, and a
    // pair entered twice in the year would otherwise count its postings twice.
    QString which = QStringLiteral(
        "instr(', ' || trim(coalesce(k3.listzur, '')) || ',', ', ' || ? || ',') > 0");
    if (r.salary) {
        which =
            QStringLiteral("substr(k3.schd, 1, 3) = '302' OR substr(k3.schk, 1, 3) = '302' OR ") +
            which;
    }
    // Each with the first row of the pair in the year, which its postings read.
    return db::SqlCondition{
        QStringLiteral("SELECT DISTINCT k3.schd, k3.schk, (SELECT k2.c_tab FROM korschb k2 WHERE "
                       "k2.fl_year = k3.fl_year AND k2.schd = k3.schd AND k2.schk = k3.schk "
                       "ORDER BY k2.c_tab LIMIT 1) AS first FROM korschb k3 WHERE k3.fl_year = ? "
                       "AND (") +
            which + QStringLiteral(")"),
        {year, r.zur}};
}

// Whether the filter reads only what the monthly turnovers hold: not the documents' own
// fields (a settlement account, a kind), nor the correspondent analytics or the type of means.
static bool monthsHold(const JournalComputation::Run& r) {
    const auto all = [](const CodeFilter& f) { return f.mode == CodeFilter::Mode::All; };
    // A negative sign rules the months out as well. Those postings are filtered by the document's
    // kind, which the monthly sums do not have.
    return r.rsch.isEmpty() && r.span.sign > 0 && all(r.c.koran) && all(r.c.koran2) &&
           all(r.c.koran3) && all(r.c.means);
}

// The statement of the turnovers between the balance date and the period.
static void earlierTotals(const JournalComputation::Run& r, int year, OpeningQuery& q) {
    const auto pairs = pairSet(r, year);
    // The monthly statement is filled in only when the filter allows it; the one over single
    // postings is filled in either way.
    if (monthsHold(r)) {
        q.monthColumn = QStringLiteral("o.month");
        if (pairs) {
            q.months = monthTotals(pairs->sql);
            q.monthsArgs = pairs->args;
            q.monthsWhere = db::SqlCondition::join(
                {QStringLiteral("o.schd = p.schd AND o.schk = p.schk"), {}}, r.ownFilter);
            q.monthsTail = QString::fromUtf8(kPairTotalsTail);
            q.monthsTailArgs = {year};
        } else {
            q.months = monthTotals({});
            q.monthsArgs = {year};
            // The candidates can be joined here because this form of the statement has the
            // correspondence "k" inside, where the condition goes. The form with pairs has already
            // made that choice in its pairs and needs only the tie to them.
            q.monthsWhere = db::SqlCondition::join(r.ownFilter, candidates(r));
            q.monthsTail = QString::fromUtf8(kMonthTotalsGroup);
        }
    }
    if (pairs) {
        // The documents are joined for the two conditions that name them: the settlement account,
        // and the document's kind asked for when the span is negative.
        const bool withDocuments = !r.rsch.isEmpty() || r.span.sign < 0;
        q.postings = pairTotals(pairs->sql, withDocuments);
        q.postingsArgs = pairs->args;
        q.dateColumn = QStringLiteral("o.doc_datdok");
        // The pairs first, then their postings, then the documents: the order of the joins
        // is the order of the reading.
        q.postingsWhere = db::SqlCondition::join(
            {withDocuments
                 ? QStringLiteral("o.schd = p.schd AND o.schk = p.schk AND d.counter = o.counter")
                 : QStringLiteral("o.schd = p.schd AND o.schk = p.schk"),
             {}},
            r.ownFilter);
        if (r.span.sign < 0) {
            q.postingsWhere.append(
                {QStringLiteral("EXISTS (SELECT 1 FROM viddokb v WHERE v.kod = d.koddok)"), {}});
        }
        q.postingsTail = QString::fromUtf8(kPairTotalsTail);
        q.postingsTailArgs = {year};
        return;
    }
    // With no set of pairs the sums start from the documents. The year stands in the inner
    // statement here and is bound first, so the tail has no values of its own.
    q.postings = postingTotals();
    q.postingsTail = QString::fromUtf8(kPostingTotalsGroup);
    q.postingsArgs = {year};
    q.postingsWhere = spanFilter(r);
}

static db::SqlCondition spanFilter(const JournalComputation::Run& r) {
    db::SqlCondition where = db::SqlCondition::join(r.postingFilter, candidates(r));
    if (r.span.sign < 0) {
        where.append(
            {QStringLiteral("EXISTS (SELECT 1 FROM viddokb v WHERE v.kod = d.koddok)"), {}});
    }
    return where;
}

bool JournalComputation::selectPostings(Run& r) {
    // candidates() only keeps down the number of postings read; the rules below test every posting
    // again and set its owner.
    auto period = readPostings(r, r.c.from, r.c.to.addDays(1), true, candidates(r));
    if (!period) {
        return false;
    }
    if (r.upTo2015) {
        selectUpTo2015(r, *period);
        return true;
    }
    // The ids already taken by the rule for the 500 accounts. In journal 8 the same posting may
    // also be listed in the correspondence, and without this set it would be shown and summed
    // twice.
    std::set<std::int64_t> taken;
    auto ruleA = [&](const Posting& p) { return begins(p.schd, "5") && begins(p.schk, "5"); };
    if (r.zur == "8/2" || r.with500) {
        for (const Posting& p : *period) {
            if (ruleA(p)) {
                Posting q = p;
                q.owner = r.zur == "8/2" ? QStringLiteral("8/2") : QStringLiteral("8");
                taken.insert(q.id);
                r.postings.push_back(q);
            }
        }
        // Journal 8/2 has nothing but postings between accounts beginning with 5, so the
        // correspondence is not looked at. Journal 8 goes on to its listed pairs.
        if (r.zur == "8/2") {
            return true;
        }
    }
    r.postings.reserve(r.postings.size() + period->size());
    for (Posting& p : *period) {
        if (!p.inPairs || taken.count(p.id)) {
            continue;
        }
        if (r.salary) {
            // A pair enters by being listed for journal 6, unless it is a 303 14 posting with item
            // 290, or by a salary side on a 302 account, whatever its list says.
            const bool listed = inListzur(p.listzur, QStringLiteral("6")) && !has303_14_290(p);
            if (!listed && !salarySide(p.schd, p.kodad) && !salarySide(p.schk, p.kodak)) {
                continue;
            }
            // A charge to 302 outside the groups 11, 12, 13 and 66 belongs to salaries only by its
            // item. With a credit on 302 21, the item "зп01" gives the owner 6, while an item
            // "0015" leaves the owner empty: the posting is then not listed but still reaches the
            // balances. Group 64 is taken without a salary item when its pair is listed for
            // journal 6 alone.
            if (beginsAny(p.schd, {"401 20", "304 06", "106"}) && begins(p.schk, "302") &&
                !QStringList{"11", "12", "13", "66"}.contains(group(p.schk))) {
                if (ltrim(p.kodak).startsWith(kSalary)) {
                    p.owner = QStringLiteral("6");
                } else if (group(p.schk) == "64" && p.listzur.trimmed() == "6") {
                    p.owner = QStringLiteral("6");
                }
            } else if (salarySide(p.schd, p.kodad) || salarySide(p.schk, p.kodak)) {
                p.owner = QStringLiteral("6");
            } else {
                p.owner = p.pairZur;
            }
        } else {
            // Unlike under the salary rule, the pair has to be listed for this very journal. The
            // owner may still turn out to be another one: such a posting is shown here, but
            // ledgerRows leaves it out of the turnovers for the general ledger.
            if (!inListzur(p.listzur, r.zur)) {
                continue;
            }
            if (r.zur == "6" && has303_14_290(p)) {
                continue;
            }
            // The account 106 is absent from this list, so without the salary rule a charge from
            // 106 to 302 keeps the journal of its pair. For the two accounts named here the owner
            // is 6 by a salary item, else 8 if the pair belongs to 8, else empty.
            if (beginsAny(p.schd, {"401 20", "304 06"}) && begins(p.schk, "302") &&
                !QStringList{"11", "12", "13", "66"}.contains(group(p.schk))) {
                if (ltrim(p.kodak).startsWith(kSalary)) {
                    p.owner = QStringLiteral("6");
                } else if (p.pairZur == "8") {
                    p.owner = QStringLiteral("8");
                }
            } else {
                p.owner = p.pairZur;
            }
        }
        r.postings.push_back(std::move(p));
    }
    return true;
}

void JournalComputation::selectUpTo2015(Run& r, const std::vector<Posting>& period) {
    for (const Posting& p : period) {
        Posting q = p;
        // In these years the plan journal takes postings between accounts beginning with 5 and
        // nothing else, so the tests of the pairs are passed over.
        if (r.plans) {
            if (begins(p.schd, "5") && begins(p.schk, "5")) {
                q.owner = QStringLiteral("9");
                r.postings.push_back(q);
            }
            continue;
        }
        if (!p.inPairs) {
            continue;
        }
        // Passing true leaves out the test for group 66, so here only the item of a 302 account
        // makes a salary.
        const bool salaryPosting =
            salarySide(p.schd, p.kodad, true) || salarySide(p.schk, p.kodak, true);
        if (r.salary ? !inListzur(p.listzur, QStringLiteral("6")) && !salaryPosting
                     : !inListzur(p.listzur, r.zur)) {
            continue;
        }
        // Group 66 is not among the exceptions as it is from 2016, and 106 is on the list with and
        // without the salary rule. A charge that is not a salary's ends with an empty owner and is
        // kept for the balances only.
        if (beginsAny(p.schd, {"401 20", "304 06", "106"}) && begins(p.schk, "302") &&
            !QStringList{"11", "12", "13"}.contains(group(p.schk))) {
            q.owner = salaryCode(p.kodak) ? QStringLiteral("6") : QString();
        } else if (r.salary && salaryPosting) {
            q.owner = QStringLiteral("6");
        } else {
            q.owner = p.pairZur;
        }
        r.postings.push_back(q);
    }
}

// --- naming --------------------------------------------------------------------------------

QString JournalComputation::itemName(int organisation, const QString& kind, const QString& code) {
    const auto key = std::make_tuple(organisation, kind, code);
    // An item that was not found is remembered too, as an empty name, so a code missing from the
    // book is asked for once in a run. compute clears names_ at its start, which lets a corrected
    // book show in the next run.
    if (const auto known = names_.find(key); known != names_.end()) {
        return known->second;
    }
    const auto name = db_.scalar(
        u"SELECT an.im FROM spanalb sp JOIN analb an ON an.c_an = sp.c_tab WHERE sp.c_org = ? "
        u"AND sp.kod = ? AND an.kodan = ? LIMIT 1",
        {organisation, kind, code});
    return names_.emplace(key, name ? name->text().trimmed() : QString()).first->second;
}

bool JournalComputation::namePostings(Run& r) {
    if (!r.persons) {
        for (Posting& p : r.postings) {
            if (p.c_org != kodOrg_) {
                continue;  // the names are the working organisation's
            }
            p.iman = itemName(p.c_org, p.kspad, p.kodad);
            // The debit item names the posting, and the credit item is tried only when the first
            // has no name.
            if (p.iman.isEmpty()) {
                p.iman = itemName(p.c_org, p.kspak, p.kodak);
            }
        }
        return true;
    }
    std::vector<Posting> out;
    for (const Posting& p : r.postings) {
        const auto lines = db_.query(
            u"SELECT oper, summ, kodxr, kodmol FROM dvimat WHERE id = ? ORDER BY c_tab", {p.id});
        if (!lines) {
            return false;
        }
        // A posting without lines of movement stays whole and gets no person's name.
        if (lines->empty()) {
            out.push_back(p);
            continue;
        }
        const QString d = p.schd.left(3);
        const QString k = p.schk.left(3);
        QString skipped;
        // The account 108 joined the moves in 2016.
        const bool with108 = !r.upTo2015;
        // The pair of accounts decides which lines are passed over. For a debit on 101 and a
        // credit on 106 the lines with oper "30" do not count; for a debit on 104 and a credit on
        // 101 those with "20" do not. For other pairs `skipped` stays empty and all lines are
        // summed.
        if ((d == "101" || d == "105" || (with108 && d == "108")) && k == "106") {
            skipped = QStringLiteral("30");
        } else if ((d == "104" && (k == "101" || (with108 && k == "108"))) ||
                   (d == "106" && (k == "101" || k == "105"))) {
            skipped = QStringLiteral("20");
        }
        // A list and not a map, so that the persons keep the order in which their lines stand in
        // the table.
        std::vector<std::pair<QString, Money>> persons;
        for (const db::Row& line : *lines) {
            if (!skipped.isEmpty() && line["oper"].text().trimmed() == skipped) {
                continue;
            }
            QString name;
            // Names are looked up for the working organisation alone. For another one the name
            // stays empty, and all its lines gather in one nameless sum.
            if (p.c_org == kodOrg_) {
                const auto found = db_.scalar(
                    u"SELECT m.im FROM mestxr x JOIN mol m ON m.c_xr = x.c_tab WHERE x.c_org = ? "
                    u"AND x.kod = ? AND m.kodmol = ? LIMIT 1",
                    {p.c_org, line["kodxr"].text(), line["kodmol"].text()});
                name = found ? found->text().trimmed() : QString();
            }
            auto same = std::find_if(persons.begin(), persons.end(),
                                     [&](const auto& e) { return e.first == name; });
            if (same == persons.end()) {
                persons.emplace_back(name, line["summ"].money());
            } else {
                same->second += line["summ"].money();
            }
        }
        // One posting becomes as many as it has persons, each with the id and accounts of the
        // first but with the person's own sum. With lines of 60 and 40 for two persons, a posting
        // of 100 turns into two of 60 and 40, and the balances are built from these.
        for (const auto& [name, sum] : persons) {
            Posting q = p;
            q.iman = name;
            q.sumop = sum;
            out.push_back(q);
        }
    }
    r.postings = std::move(out);
    return true;
}

// --- the balance section -------------------------------------------------------------------

bool JournalComputation::balances(Run& r) {
    const auto chart = db_.query(u"SELECT sch, zur FROM schetab WHERE fl_year = ?", {year_});
    if (!chart) {
        return false;
    }
    for (const db::Row& a : *chart) {
        const QString sch = rtrim(a["sch"].text());
        const QString zur = a["zur"].text().trimmed();
        if (sch.isEmpty()) {
            continue;
        }
        // Under the salary rule the 302 accounts of journal 4 come in too, since salary
        // settlements can be kept on them. The map remembers the journal of each account so that
        // `enters` can treat these more strictly.
        if (r.salary ? (zur == "6" || (begins(sch, "302") && zur == "4")) : zur == r.zur) {
            r.accounts.emplace(sch, zur);
        }
    }
    auto enters = [&](const QString& sch, const QString& item, bool earlier) {
        const auto a = r.accounts.find(sch);
        if (a == r.accounts.end()) {
            return false;
        }
        // An account of journal 6 counts whatever its item; one of journal 4 counts only for a
        // salary's item, so that the debts to suppliers on the same account stay out.
        if (!r.salary || a->second == "6") {
            return true;
        }
        // Up to 2015 an item of "зп" exactly, wherever it comes from.
        return earlier && !r.upTo2015 ? item.startsWith(kSalary) : item == kSalary;
    };
    auto add = [&](const QString& sch, const QString& code, Money opening, Money period) {
        // Account and code are collapsed before they are stored, so that sources which differ only
        // in a collapsed part fall into one line of balances.
        r.sources.push_back(
            {collapseAccount(sch, r.c.collapse), r.collapseCode(code), opening, period});
    };
    for (const Posting& p : r.postings) {
        // Each side is tested on its own, the debit entering with plus and the credit with minus.
        // If both accounts belong to the journal, the posting moves two lines and adds nothing to
        // the total.
        if (enters(p.schd, p.kodad, false)) {
            add(p.schd, p.schd1, Money(), p.sumop);
        }
        if (enters(p.schk, p.kodak, false)) {
            add(p.schk, p.schk1, Money(), -p.sumop);
        }
    }
    // The balance at the period's start.
    OpeningQuery q;
    earlierTotals(r, year_, q);
    q.balances = QString::fromUtf8(kBalanceSelect);
    q.balancesWhere = r.balanceFilter;
    const auto opening = openingSources(db_, r.span, q);
    if (!opening) {
        return false;
    }
    // The opening turnovers come as stored rows with their own column list, so they get a reader
    // of their own. Their rows are sums and not single postings, but the rules below need only
    // accounts, codes and the pair.
    PostingReader read(opening->postings.columns, cstatSize_, r.upTo2015);
    for (const db::Row& row : opening->postings) {
        const Posting p = read(row);
        bool taken = false;
        // The rules are tested again because the statement only narrowed the rows. For the plan
        // journal the two accounts are enough; elsewhere the pair must be in the correspondence as
        // well.
        if (r.plans) {
            taken = begins(p.schd, "5") && begins(p.schk, "5");
        } else if (r.salary) {
            taken = p.inPairs && (inListzur(p.listzur, QStringLiteral("6")) ||
                                  salarySide(p.schd, p.kodad, r.upTo2015) ||
                                  salarySide(p.schk, p.kodak, r.upTo2015));
        } else {
            taken = p.inPairs && inListzur(p.listzur, r.zur);
        }
        if (!taken) {
            continue;
        }
        // A negative sign belongs to a period that begins before the date of the stored balances.
        // The turnovers between the two are then taken away: a stored debit of 500 with 200 posted
        // on the debit in between gives 300 at the start of the period.
        const Money sum = opening->postingSign < 0 ? -p.sumop : p.sumop;
        if (enters(p.schd, p.kodad, true)) {
            add(p.schd, p.schd1, sum, Money());
        }
        if (enters(p.schk, p.kodak, true)) {
            add(p.schk, p.schk1, -sum, Money());
        }
    }
    for (const db::Row& b : opening->stored) {
        const QString sch = rtrim(b["sch"].text());
        if (!enters(sch, rtrim(b["kodan"].text()), true)) {
            continue;
        }
        const CodeFields f{b["statadm"].text(),
                           b["razdel"].text(),
                           b["cstat"].text(),
                           b["vrash"].text(),
                           b["kodandop"].text(),
                           b["vidb"].text(),
                           sch,
                           b["stat"].text()};
        // The stored balance comes with two columns and is made one signed amount here, to be
        // summed with the turnovers under the same account and code.
        add(sch, r.code(f, cstatSize_), b["sumd"].money() - b["sumk"].money(), Money());
    }
    std::map<std::pair<QString, QString>, std::pair<Money, Money>> groups;
    for (const Run::Source& s : r.sources) {
        auto& g = groups[{s.sch, s.code}];
        g.first += s.opening;
        g.second += s.period;
    }
    Money opening2;
    Money period2;
    Money closing2;
    for (const auto& [key, sums] : groups) {
        JournalRow row;
        row.gr = 2;
        row.formatline = 1;
        row.schd = key.first;
        row.schd1 = key.second;
        // The closing balance is netted from the signed sum and not from the printed columns. An
        // opening credit of 300 is -300; with turnovers of +500 the closing is a debit of 200.
        const Netted o = net(sums.first);
        const Netted c = net(sums.first + sums.second);
        row.ostnd = o.debit;
        row.ostnk = o.credit;
        row.sumop = sums.second;
        row.ostkd = c.debit;
        row.ostkk = c.credit;
        opening2 += row.ostnd - row.ostnk;
        period2 += sums.second;
        closing2 += row.ostkd - row.ostkk;
        r.rows.push_back(row);
    }
    JournalRow total;
    total.gr = 3;
    total.formatline = 2;
    total.soder = QStringLiteral("ИТОГО");
    total.schd1 = QStringLiteral("x");
    total.schk1 = QStringLiteral("x");
    // The total is netted once more over all lines, so it shows one side only: a line with a debit
    // of 200 and one with a credit of 300 give a credit of 100.
    const Netted o = net(opening2);
    const Netted c = net(closing2);
    total.ostnd = o.debit;
    total.ostnk = o.credit;
    total.ostkd = c.debit;
    total.ostkk = c.credit;
    // With no line of balances the sum of the total stays empty and is not shown as zero.
    if (!groups.empty()) {
        total.sumop = period2;
    }
    r.rows.push_back(total);
    return true;
}

void JournalComputation::ledgerRows(Run& r) {
    std::map<std::tuple<QString, QString, QString, QString>, Money> pairs;
    std::optional<Money> sum;
    for (const Posting& p : r.postings) {
        // Here only the journal's own postings count. One that is listed in several journals is
        // shown in each of them, but its turnover goes to the general ledger from its owner alone.
        if (p.owner != r.zur) {
            continue;
        }
        pairs[{p.schd1, p.schk1, p.schd, p.schk}] += p.sumop;
        // The sum stays empty until the first posting is found, which keeps a journal without
        // turnovers apart from one whose postings add up to zero.
        sum = sum.value_or(Money()) + p.sumop;
    }
    for (const auto& [key, total] : pairs) {
        JournalRow row;
        row.gr = 4;
        row.formatline = 3;
        // The fields are tied in the order of the key above: the two code texts, then the two
        // accounts.
        std::tie(row.schd1, row.schk1, row.schd, row.schk) = key;
        row.sumop = total;
        row.soder = QStringLiteral("Обороты для главной книги");
        r.rows.push_back(row);
    }
    JournalRow last;
    last.gr = 5;
    last.formatline = 4;
    last.schk1 = QStringLiteral("сумма по журналу");
    last.sumop = sum;
    r.rows.push_back(last);
}

// --- the settlement journals ---------------------------------------------------------------

namespace {

// A posting as a settlement with an analytic item.
struct Settlement {
    // Points into the caller's list of postings, so the list must outlive the settlement and must
    // not change in the meantime.
    const JournalComputation::Posting* p = nullptr;
    QString kind;
    QString code;
    QString owner;
    // Signed by the side that holds the item: a posting of 100 gives +100 when the settlement is
    // on the debit and -100 when it is on the credit.
    Money sumras;
    QString sch1;
    QString code1;
    bool second = false;
    QString sch2;
    QString code2;
    QString item2;  // the second side's own item: its balance is that item's
};

std::optional<Settlement> settle(const JournalComputation::Posting& p, const QString& kod,
                                 bool upTo2015) {
    Settlement s;
    s.p = &p;
    bool debit = false;
    if (kod == "003") {
        if (p.kspad != "04" && p.kspak != "04") {
            return std::nullopt;
        }
        // When both sides are of kind "04" the debit is taken and the credit side makes no
        // settlement of its own; only kind "03" knows a second side.
        debit = p.kspad == "04";
        s.kind = QStringLiteral("04");
        s.code = debit ? p.kodad : p.kodak;
        s.owner = p.pairZur;
    } else if (kod == "004") {
        if (p.kspad != "03" && p.kspak != "03") {
            return std::nullopt;
        }
        debit = p.kspad == "03";
        s.kind = QStringLiteral("03");
        // The debit item is used only when the debit account is itself a settlement account, 206
        // or 302. Otherwise the item is read from the credit side, even if the debit is of kind
        // "03".
        s.code = debit && beginsAny(p.schd, {"206", "302"}) ? p.kodad : p.kodak;
        s.second = p.kspad == "03" && p.kspak == "03";
        if ((beginsAny(p.schd, {"401 20", "304 06", "106", "109"}) && begins(p.schk, "302")) ||
            begins(p.schd, "302")) {
            const bool salary =
                salarySide(p.schd, p.kodad, upTo2015) || salarySide(p.schk, p.kodak, upTo2015);
            // A salary settlement gets an empty owner, and settlementRows drops it from the
            // listing and from the balances alike. What is left of the 302 accounts belongs to
            // journal 4, whatever journal the pair names.
            s.owner = salary ? QString() : QStringLiteral("4");
        } else {
            s.owner = p.pairZur;
        }
    } else {
        // For the receipts the account and not the kind decides the side, and the kind is then
        // taken from that side. The account 209 joins 205 only in the layout from 2016.
        debit = begins(p.schd, "205") || (!upTo2015 && begins(p.schd, "209"));
        s.kind = debit ? p.kspad : p.kspak;
        s.code = debit ? p.kodad : p.kodak;
        s.owner = p.pairZur;
    }
    s.sumras = debit ? p.sumop : -p.sumop;
    s.sch1 = debit ? p.schd : p.schk;
    s.code1 = debit ? p.schd1 : p.schk1;
    // Both sides are of kind "03" here. The credit side gets its own account, code and item, and
    // the callers add it with the opposite sign.
    if (s.second) {
        s.sch2 = p.schk;
        s.code2 = p.schk1;
        s.item2 = p.kodak;
    }
    return s;
}

// The credit side of a posting between two items of kind "03" moves the credit item's
// balance: an advance of one supplier set off against the debt to another closes both.
Settlement secondSide(const Settlement& s) {
    // Only the item changes; account and code of the second side are passed separately by the
    // callers. It is meant for settlements with `second` set, since otherwise item2 is empty.
    Settlement out = s;
    out.code = s.item2;
    return out;
}

}  // namespace

bool JournalComputation::settlementRows(Run& r) {
    const bool only20521 = !r.upTo2015 && r.kod == "009" &&
                           parameters_
                                   .parameter(QStringLiteral("zur_5_20521_"), QStringLiteral("0"),
                                              std::nullopt, std::nullopt)
                                   .trimmed() == "1";
    // Both the postings of the period and the earlier turnovers go through this test, so that the
    // opening balance and the turnovers cover the same pairs. With the restriction on, one side on
    // 205 21 is enough.
    auto listed = [&](const Posting& p) {
        if (!p.inPairs || !inListzur(p.listzur, r.zur)) {
            return false;
        }
        return !only20521 || begins(p.schd, "205 21") || begins(p.schk, "205 21");
    };
    const auto period = readPostings(r, r.c.from, r.c.to.addDays(1), true, candidates(r));
    if (!period) {
        return false;
    }
    OpeningQuery q;
    // The opening is read by the same means as in balances(): earlierTotals fills in the
    // turnovers, the stored balances are added here, and openingSources returns both with the sign
    // to apply.
    earlierTotals(r, year_, q);
    q.balances = QString::fromUtf8(kBalanceSelect);
    q.balancesWhere = r.balanceFilter;
    const auto opening = openingSources(db_, r.span, q);
    if (!opening) {
        return false;
    }
    std::vector<Posting> earlier;
    PostingReader read(opening->postings.columns, cstatSize_, r.upTo2015);
    for (const db::Row& row : opening->postings) {
        earlier.push_back(read(row));
    }
    const auto chart = db_.query(u"SELECT sch, zur FROM schetab WHERE fl_year = ?", {year_});
    if (!chart) {
        return false;
    }
    // The journal of every account of the year. A stored balance is used further down only if its
    // account is found here with a journal set.
    std::map<QString, QString> accountZur;
    for (const db::Row& a : *chart) {
        accountZur.emplace(rtrim(a["sch"].text()), a["zur"].text().trimmed());
    }
    std::map<std::tuple<int, QString, QString>, QString> names;
    auto nameOf = [&](int org, const QString& kind, const QString& code) {
        const auto key = std::make_tuple(org, kind, code);
        auto it = names.find(key);
        if (it == names.end()) {
            it = names.emplace(key, itemName(org, kind, code)).first;
        }
        return it->second;
    };
    const bool only206302 = r.kod == "004";
    auto balanceAccount = [&](const QString& sch) {
        // In journal 4 only 206 and 302 have lines of balances. A posting whose settlement falls
        // on another account is still listed, but `add` drops its share of the balances.
        return !only206302 || beginsAny(sch, {"206", "302"});
    };

    struct Source {
        QString sch;
        QString code;
        Money opening;
        Money period;
        // The full amount of the posting without a sign, kept beside the signed sum to tell later
        // whether an item had any movement at all.
        Money posting;
        QString kind;
        QString item;
        QString name;
        bool listed = false;  // from the period's listing (parts a and b)
    };
    std::vector<Source> sources;
    auto add = [&](const QString& sch, const QString& code, Money opening, Money periodSum,
                   Money posting, const Settlement& s, const QString& name, bool fromListing) {
        if (!balanceAccount(sch)) {
            return;
        }
        sources.push_back({collapseAccount(sch, r.c.collapse), r.collapseCode(code), opening,
                           periodSum, posting, s.kind, s.code, name, fromListing});
    };
    std::optional<Money> journalSum;
    std::map<std::tuple<QString, QString, QString, QString>, Money> pairs;
    DateTexts dates;
    for (const Posting& p : *period) {
        if (!listed(p)) {
            continue;
        }
        const auto s = settle(p, r.kod, r.upTo2015);
        // Unlike on the common path, a posting without an owner leaves no trace: neither a line
        // nor a share in the balances.
        if (!s || s->owner.isEmpty()) {
            continue;
        }
        const QString name = nameOf(p.c_org, s->kind, s->code);
        JournalRow row;
        row.gr = 1;
        row.gr2 = 1;
        row.formatline = 0;
        // The name goes into gr1, by which the rows are ordered, so that the postings of an item
        // stand together; gr2 then puts its balances and its total behind them.
        row.gr1 = name;
        row.iman = name;
        row.datdok = p.datdok;
        row.dat_str = dates(p.datdok);
        row.koddok = p.koddok;
        row.numdok = p.numdok;
        row.imdok = p.kindText;
        row.soder = p.soder.left(254);
        row.schd1 = p.schd1;
        row.schk1 = p.schk1;
        row.sumop = p.sumop;
        row.schd = p.schd;
        row.schk = p.schk;
        row.counter = p.counter;
        row.id = p.id;
        r.rows.push_back(std::move(row));
        add(s->sch1, s->code1, Money(), s->sumras, p.sumop, *s, name, true);
        // A set-off between two suppliers moves both. For a posting of 100 the debit item gets
        // +100 and the credit item -100, so the total stays as it was while each supplier's
        // balance changes.
        if (s->second) {
            add(s->sch2, s->code2, Money(), -s->sumras, p.sumop, secondSide(*s),
                nameOf(p.c_org, s->kind, s->item2), true);
        }
        // The turnovers for the general ledger and the journal's sum take only postings this
        // journal owns, as ledgerRows does; those of another owner are listed and move the
        // balances.
        if (s->owner == r.zur) {
            pairs[{p.schd1, p.schk1, p.schd, p.schk}] += p.sumop;
            journalSum = journalSum.value_or(Money()) + p.sumop;
        }
    }
    for (const Posting& p : earlier) {
        if (!listed(p)) {
            continue;
        }
        const auto s = settle(p, r.kod, r.upTo2015);
        if (!s || s->owner.isEmpty()) {
            continue;
        }
        const QString name = nameOf(p.c_org, s->kind, s->code);
        // The turnovers before the period make no lines. They only shift the opening balance, with
        // the sign turned when the period begins before the date of the stored balances.
        const Money sum = opening->postingSign < 0 ? -s->sumras : s->sumras;
        add(s->sch1, s->code1, sum, Money(), Money(), *s, name, false);
        if (s->second) {
            add(s->sch2, s->code2, -sum, Money(), Money(), secondSide(*s),
                nameOf(p.c_org, s->kind, s->item2), false);
        }
    }
    for (const db::Row& b : opening->stored) {
        const QString sch = rtrim(b["sch"].text());
        const QString an = rtrim(b["an"].text());
        const QString kodan = rtrim(b["kodan"].text());
        const auto chartRow = accountZur.find(sch);
        if (chartRow == accountZur.end() || chartRow->second.isEmpty()) {
            continue;
        }
        // The stored balances follow the rules of the postings: the kind "04" on 208 for code 003,
        // the kind "03" on 206 and 302 without salary items for 004, and 205 with, from 2016, 209
        // for 009. Were the two to part, the opening would hold items whose turnovers are never
        // counted.
        bool kept = false;
        if (r.kod == "003") {
            kept = an == "04" && begins(sch, "208");
        } else if (r.kod == "004") {
            kept =
                an == "03" && beginsAny(sch, {"206", "302"}) && !ltrim(kodan).startsWith(kSalary);
        } else {
            kept = (begins(sch, "205") || (!r.upTo2015 && begins(sch, "209"))) &&
                   (!only20521 || begins(sch, "205 21"));
        }
        if (!kept) {
            continue;
        }
        const CodeFields f{b["statadm"].text(),
                           b["razdel"].text(),
                           b["cstat"].text(),
                           b["vrash"].text(),
                           b["kodandop"].text(),
                           b["vidb"].text(),
                           sch,
                           b["stat"].text()};
        // `add` reads only the kind and the item of the settlement, so the rest is left empty for
        // a stored balance.
        Settlement s;
        s.kind = an;
        s.code = kodan;
        add(sch, r.code(f, cstatSize_), b["sumd"].money() - b["sumk"].money(), Money(), Money(), s,
            nameOf(int(b["c_org"].integer()), an, kodan), false);
    }

    auto figures = [](JournalRow& row, Money s, Money t) {
        const Netted o = net(s);
        // The closing balance comes from the signed opening and turnover together: an opening of
        // -300 and a turnover of +100 close as a credit of 200.
        const Netted c = net(s + t);
        row.ostnd = o.debit;
        row.ostnk = o.credit;
        row.sumop = t;
        row.ostkd = c.debit;
        row.ostkk = c.credit;
    };
    auto allZero = [](Money s, Money t) { return s.isZero() && t.isZero() && (s + t).isZero(); };
    using AccountKey = std::tuple<QString, QString, QString, QString, QString>;
    using ItemKey = std::tuple<QString, QString, QString>;
    std::map<AccountKey, std::pair<Money, Money>> byAccount;
    std::map<ItemKey, std::pair<Money, Money>> byItem;
    std::set<QString> movedNames;
    Money totalOpening;
    Money totalPeriod;
    for (const Source& s : sources) {
        // Each source is counted in three places: in its account and code within the item, in the
        // item as a whole, and in the journal's total.
        auto& a = byAccount[{s.sch, s.code, s.kind, s.item, s.name}];
        a.first += s.opening;
        a.second += s.period;
        auto& i = byItem[{s.kind, s.item, s.name}];
        i.first += s.opening;
        i.second += s.period;
        totalOpening += s.opening;
        totalPeriod += s.period;
        // An item that moved by +100 and -100 has a turnover of zero. Its name is noted here so
        // that its total is not taken for an empty one.
        if (s.listed && !s.posting.isZero()) {
            movedNames.insert(s.name);
        }
    }
    for (const auto& [key, sums] : byAccount) {
        // Without withEmpty a line needs an opening or a turnover other than zero. Unlike the item
        // totals below, movements that cancel out do not keep it.
        if (!r.c.withEmpty && allZero(sums.first, sums.second)) {
            continue;
        }
        JournalRow row;
        row.gr = 1;
        row.gr2 = 2;
        row.formatline = 1;
        row.schd = std::get<0>(key);
        row.schd1 = std::get<1>(key);
        row.gr1 = std::get<4>(key);
        row.iman = row.gr1;
        figures(row, sums.first, sums.second);
        r.rows.push_back(row);
    }
    for (const auto& [key, sums] : byItem) {
        const QString& name = std::get<2>(key);
        // The total also stays for a name with listed postings whose sums cancel out, so that the
        // postings shown above have their closing line. The test goes by name, so items that share
        // a name are kept together.
        if (!r.c.withEmpty && allZero(sums.first, sums.second) && !movedNames.count(name)) {
            continue;
        }
        JournalRow row;
        row.gr = 1;
        row.gr2 = 3;
        row.formatline = 5;
        row.gr1 = name;
        row.iman = name;
        // An item without a name keeps its total but gets no caption.
        if (!name.trimmed().isEmpty()) {
            row.soder = QStringLiteral("Итого по ") + name.trimmed();
        }
        figures(row, sums.first, sums.second);
        r.rows.push_back(row);
    }
    JournalRow total;
    total.gr = 3;
    total.formatline = 2;
    total.soder = QStringLiteral("ИТОГО");
    total.schd1 = QStringLiteral("x");
    total.schk1 = QStringLiteral("x");
    // The total is summed from the sources and not from the lines made above; those left out as
    // empty were zero and take nothing away from it.
    figures(total, totalOpening, totalPeriod);
    // With no source at all the turnover is shown empty and not as zero, as on the common path.
    if (sources.empty()) {
        total.sumop.reset();
    }
    r.rows.push_back(total);
    for (const auto& [key, sum] : pairs) {
        JournalRow row;
        row.gr = 4;
        row.formatline = 3;
        std::tie(row.schd1, row.schk1, row.schd, row.schk) = key;
        row.sumop = sum;
        row.soder = QStringLiteral("Обороты для главной книги");
        r.rows.push_back(row);
    }
    JournalRow last;
    last.gr = 5;
    last.formatline = 4;
    last.schk1 = QStringLiteral("сумма по журналу");
    // Empty when the journal owns none of the listed postings.
    last.sumop = journalSum;
    r.rows.push_back(last);
    return true;
}

}  // namespace vorn::ledger
