#include "ledger/book_views.h"

#include "ledger/journal_code.h"
#include "shell/services/cls_counter.h"

#include <algorithm>
#include <map>

namespace vorn::ledger {

namespace {

const QString kTotal = QStringLiteral("Итого: ");

QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
}
QString dateKey(const QDate& d) {
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}
QString number(int n) {
    return QStringLiteral("%1").arg(n, 12, 10, QLatin1Char('0'));
}

// The lines of a layout, summed by their key, in the order they first came.
class Groups {
public:
    BookLine& add(const QStringList& key, const BookRow& row, const BookLine& shape) {
        const QString k = key.join(QChar(0x1f));
        auto it = index_.find(k);
        if (it == index_.end()) {
            it = index_.emplace(k, lines_.size()).first;
            lines_.push_back(shape);
        }
        BookLine& line = lines_[it->second];
        line.sumplan += row.sumplan;
        line.sumdo += row.sumdo;
        line.sumop += row.sumop;
        line.sumend = line.sumdo + line.sumop;
        return line;
    }
    std::vector<BookLine>& lines() { return lines_; }

private:
    std::map<QString, std::size_t> index_;
    std::vector<BookLine> lines_;
};

// A line's columns taken from a book row, the options as they were chosen.
BookLine shapeOf(const BookRow& r, const BookResult& book) {
    BookLine l;
    l.gr1 = r.gr1;
    l.kod = r.kod;
    l.datdok = r.datdok;
    l.numdok = r.numdok;
    l.soder = r.soder;
    l.razdel = r.razdel;
    l.podrazd = r.podrazd;
    l.stat = r.stat;
    l.cstat = r.cstat;
    l.vrash = r.vrash;
    l.c_org = r.c_org;
    if (book.dopKr) {
        l.koran = r.koran;
        l.koran2 = r.koran2;
        l.koran3 = r.koran3;
        if (!isIncomeBook(book.book)) {
            l.statan = r.statan;
            l.statan2 = r.statan2;
            l.statan3 = r.statan3;
        }
    }
    if (book.dopTs) {
        l.id_means = r.id_means.value_or(0);
        l.meanstype = r.meanstype;
    }
    return l;
}
QStringList options(const BookLine& l) {
    return {
        l.koran,    l.koran2, l.koran3, l.statan, l.statan2, l.statan3, QString::number(l.id_means),
        l.meanstype};
}

struct Ordered {
    QStringList key;
    BookLine line;
};

// Rows sorted by their keys, numbered, with the watched columns blanked on repeats.
std::vector<BookLine> finish(
    std::vector<Ordered> rows,
    const std::function<void(shell::cls_Counter&, std::int64_t, BookLine&)>& blank) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Ordered& a, const Ordered& b) { return a.key < b.key; });
    shell::cls_Counter counter;
    std::vector<BookLine> out;
    out.reserve(rows.size());
    for (auto& r : rows) {
        r.line.c_tab = int(out.size()) + 1;
        if (blank) {
            blank(counter, r.line.c_tab, r.line);
        }
        out.push_back(std::move(r.line));
    }
    return out;
}
void blankAlone(shell::cls_Counter& c, int which, std::int64_t recno, QString& text) {
    const bool fresh = which == 0   ? c.CheckRepeat(recno, text)
                       : which == 1 ? c.CheckRepeat1(recno, text)
                                    : c.CheckRepeat2(recno, text);
    if (!fresh) {
        text.clear();
    }
}
// The document's date, number and content on its first line only.
void blankDocument(shell::cls_Counter& c, std::int64_t recno, BookLine& l) {
    const QString number = l.numdok_str;
    const QString content = l.soder_str;
    blankAlone(c, 0, recno, l.datdok_str);
    if (!c.CheckRepeat1(recno, number, content)) {
        l.numdok_str.clear();
    }
    if (!c.CheckRepeat2(recno, content, number)) {
        l.soder_str.clear();
    }
}

BookLine totalOf(const BookResult& book, bool ordinaryOnly) {
    BookLine t;
    t.gr4 = 2;
    t.formatline = 3;
    for (const auto& r : book.rows) {
        if (ordinaryOnly && r.gr1 != 1) {
            continue;
        }
        t.sumplan += r.sumplan;
        t.sumdo += r.sumdo;
        t.sumop += r.sumop;
    }
    t.sumend = t.sumdo + t.sumop;
    return t;
}
void addTo(BookLine& sum, const BookLine& line) {
    sum.sumplan += line.sumplan;
    sum.sumdo += line.sumdo;
    sum.sumop += line.sumop;
    sum.sumend = sum.sumdo + sum.sumop;
}

std::vector<BookLine> layoutIncome(const BookResult& book, BookNames& names) {
    const bool sources = book.book == "2";
    auto name = [&](const QString& kod) { return sources ? names.source(kod) : names.income(kod); };
    Groups lines;
    for (const auto& r : book.rows) {
        BookLine shape = shapeOf(r, book);
        BookLine l;
        l.gr1 = r.gr1;
        l.kod = r.kod;
        l.koran = shape.koran;
        l.koran2 = shape.koran2;
        l.koran3 = shape.koran3;
        l.id_means = shape.id_means;
        l.meanstype = shape.meanstype;
        lines.add(QStringList{l.kod, QString::number(l.gr1)} + options(l), r, l);
    }
    std::map<QString, BookLine> first;
    std::map<QString, BookLine> second;
    for (const auto& l : lines.lines()) {
        const QString kod1 =
            sources
                ? QStringLiteral("000 ") + l.kod.mid(4, 5) + QStringLiteral(" 00 00 00 0000 000")
                : QStringLiteral("000 ") + l.kod.mid(4, 4) + QStringLiteral(" 00000 00 0000 000");
        const QString kod2 = sources ? QStringLiteral("000 ") + l.kod.mid(4, 2) +
                                           QStringLiteral(" 00 00 00 00 0000 000")
                                     : QStringLiteral("000 ") + l.kod.mid(4, 1) +
                                           QStringLiteral(" 00 00000 00 0000 000");
        auto& a = first.try_emplace(kod1).first->second;
        a.kod = kod1;
        a.gr2 = 2;
        a.formatline = 1;
        addTo(a, l);
        auto& b = second.try_emplace(kod2).first->second;
        b.kod = kod2;
        b.gr3 = 2;
        b.formatline = 2;
        addTo(b, l);
    }
    std::vector<Ordered> rows;
    auto push = [&](BookLine l) {
        const bool shown = sources ? !(l.sumdo.isZero() && l.sumop.isZero() && l.sumend.isZero())
                                   : !(l.sumplan.isZero() && l.sumdo.isZero() && l.sumop.isZero() &&
                                       l.sumend.isZero());
        if (!shown) {
            return;
        }
        l.kod_sort = l.gr4 == 2 ? QString() : l.kod.mid(4);
        l.im = l.gr4 == 2 ? kTotal : name(l.kod);
        rows.push_back({QStringList{QString::number(l.gr4), l.kod_sort, l.kod} + options(l), l});
    };
    for (auto& l : lines.lines()) {
        push(l);
    }
    for (auto& [k, l] : first) {
        push(l);
    }
    for (auto& [k, l] : second) {
        push(l);
    }
    if (!book.rows.empty()) {
        push(totalOf(book, false));
    }
    return finish(std::move(rows), {});
}

std::vector<BookLine> layoutDocuments(const BookResult& book, bool expense) {
    Groups lines;
    for (const auto& r : book.rows) {
        if (r.sumop.isZero()) {
            continue;
        }
        BookLine l = shapeOf(r, book);
        l.koran = l.koran2 = l.koran3 = l.statan = l.statan2 = l.statan3 = l.meanstype = {};
        l.id_means = 0;
        QStringList key{dateKey(l.datdok), l.numdok, l.soder};
        if (expense) {
            key << l.razdel << l.podrazd << l.stat << QString::number(l.gr1) << l.cstat << l.vrash
                << QString::number(l.c_org);
        } else {
            key << l.kod << QString::number(l.gr1);
        }
        lines.add(key, r, l);
    }
    std::vector<Ordered> rows;
    for (auto& l : lines.lines()) {
        l.sumplan = l.sumdo = l.sumend = Money();
        l.datdok_str = dateText(l.datdok);
        l.numdok_str = l.numdok;
        l.soder_str = QStringLiteral(" ") + l.soder;
        QStringList key{QStringLiteral("1"), dateKey(l.datdok), l.numdok};
        if (expense) {
            key << l.razdel << l.podrazd << l.stat << l.cstat << l.vrash;
        } else {
            key << l.kod;
        }
        rows.push_back({key, l});
    }
    if (!book.rows.empty()) {
        BookLine t = totalOf(book, expense);
        t.sumplan = t.sumdo = t.sumend = Money();
        t.soder_str = kTotal;
        rows.push_back({{QStringLiteral("2")}, t});
    }
    return finish(std::move(rows), blankDocument);
}

std::vector<BookLine> layoutDates(const BookResult& book, BookNames& names, bool expense) {
    Groups lines;
    std::map<std::pair<QString, int>, BookLine> days;
    for (const auto& r : book.rows) {
        if (r.sumop.isZero()) {
            continue;
        }
        BookLine l = shapeOf(r, book);
        l.koran = l.koran2 = l.koran3 = l.statan = l.statan2 = l.statan3 = l.meanstype = {};
        l.id_means = 0;
        l.numdok.clear();
        l.soder.clear();
        QStringList key{dateKey(l.datdok)};
        if (expense) {
            key << l.razdel << l.podrazd << l.stat << QString::number(l.gr1) << l.cstat << l.vrash
                << QString::number(l.c_org);
        } else {
            l.razdel = l.podrazd = l.stat = l.cstat = l.vrash = {};
            l.c_org = 0;
            key << l.kod << QString::number(l.gr1);
        }
        lines.add(key, r, l);
        if (!expense || r.gr1 == 1) {
            auto& day = days.try_emplace({dateKey(r.datdok), expense ? r.c_org : 0}).first->second;
            day.datdok = r.datdok;
            day.c_org = expense ? r.c_org : 0;
            day.gr2 = 2;
            day.formatline = 1;
            day.im =
                QStringLiteral("      всего за ") + dateText(r.datdok) + QStringLiteral(":   ");
            day.sumop += r.sumop;
        }
    }
    std::vector<Ordered> rows;
    for (auto& l : lines.lines()) {
        l.sumplan = l.sumdo = l.sumend = Money();
        l.datdok_str = dateText(l.datdok);
        if (expense) {
            l.kod.clear();
            l.im = names.article(l.stat);
            rows.push_back({{QStringLiteral("1"), dateKey(l.datdok), QStringLiteral("1"),
                             number(l.c_org), l.razdel, l.podrazd, l.stat, l.cstat, l.vrash},
                            l});
        } else {
            l.im = book.book == "2" ? names.source(l.kod) : names.income(l.kod);
            rows.push_back(
                {{QStringLiteral("1"), dateKey(l.datdok), QStringLiteral("1"), l.kod}, l});
        }
    }
    for (auto& [k, d] : days) {
        d.datdok_str = dateText(d.datdok);
        rows.push_back({{QStringLiteral("1"), k.first, QStringLiteral("2"), number(k.second)}, d});
    }
    if (!book.rows.empty()) {
        BookLine t = totalOf(book, expense);
        t.sumplan = t.sumdo = t.sumend = Money();
        t.im = kTotal;
        rows.push_back({{QStringLiteral("2")}, t});
    }
    return finish(std::move(rows), [](shell::cls_Counter& c, std::int64_t recno, BookLine& l) {
        blankAlone(c, 0, recno, l.datdok_str);
    });
}

// An expense layout's lines, its two levels of subtotals and the total over the ordinary rows.
template <class First, class Second, class Push>
void pushExpenseRows(const BookResult& book, const std::vector<BookLine>& lines, const First& first,
                     const Second& second, const Push& push) {
    for (const auto& l : lines) {
        push(l);
    }
    for (const auto& [k, l] : first) {
        push(l);
    }
    for (const auto& [k, l] : second) {
        push(l);
    }
    if (!book.rows.empty()) {
        BookLine t = totalOf(book, true);
        t.sumplan = Money();
        t.im = kTotal;
        push(t);
    }
}

// Layouts 4 and 8: by section, organisation and subdivision (8 merges the subdivisions).
std::vector<BookLine> layoutExpanded(const BookResult& book, BookNames& names, bool bySubdivision) {
    Groups lines;
    for (const auto& r : book.rows) {
        BookLine l = shapeOf(r, book);
        l.kod.clear();
        l.datdok = QDate();
        l.numdok.clear();
        l.soder.clear();
        if (!bySubdivision) {
            l.podrazd.clear();
        }
        lines.add(QStringList{l.razdel, l.podrazd, l.stat, QString::number(l.gr1), l.cstat, l.vrash,
                              QString::number(l.c_org)} +
                      options(l),
                  r, l);
    }
    std::map<std::tuple<QString, int, QString>, BookLine> first;
    std::map<QString, BookLine> second;
    std::vector<Ordered> rows;
    for (auto& l : lines.lines()) {
        l.razdel_str = l.razdel;
        l.podrazd_str = l.podrazd;
        if (l.gr1 == 2) {
            l.im = QStringLiteral("   в том числе амортизация");
        } else {
            l.stat_str = l.stat.left(3);
            l.cstat_str = l.cstat;
            l.vrash_str = l.vrash.left(3);
            l.im = names.article(l.stat);
            if (bySubdivision) {
                auto& a = first.try_emplace({l.razdel, l.c_org, l.podrazd}).first->second;
                a.razdel = l.razdel;
                a.c_org = l.c_org;
                a.podrazd = l.podrazd;
                a.gr2 = 2;
                a.formatline = 1;
                a.podrazd_str = names.subdivision(l.podrazd, l.c_org);
                addTo(a, l);
            }
            auto& b = second.try_emplace(l.razdel).first->second;
            b.razdel = l.razdel;
            b.gr3 = 2;
            b.formatline = 2;
            b.razdel_str = names.section(l.razdel);
            addTo(b, l);
        }
    }
    auto push = [&](const BookLine& l) {
        rows.push_back({QStringList{QString::number(l.gr4), l.razdel, QString::number(l.gr3),
                                    number(l.c_org), l.podrazd, QString::number(l.gr2), l.stat,
                                    l.cstat, l.vrash, QString::number(l.gr1)} +
                            options(l),
                        l});
    };
    pushExpenseRows(book, lines.lines(), first, second, push);
    return finish(std::move(rows), [](shell::cls_Counter& c, std::int64_t recno, BookLine& l) {
        blankAlone(c, 0, recno, l.razdel_str);
        blankAlone(c, 1, recno, l.podrazd_str);
    });
}

// Layout 5: by economic article, organisation and section.
std::vector<BookLine> layoutCollapsed(const BookResult& book, BookNames& names) {
    Groups lines;
    for (const auto& r : book.rows) {
        BookLine l = shapeOf(r, book);
        l.kod.clear();
        l.datdok = QDate();
        l.numdok.clear();
        l.soder.clear();
        l.cstat.clear();
        l.vrash.clear();
        lines.add(QStringList{l.stat, l.razdel, l.podrazd, QString::number(l.gr1),
                              QString::number(l.c_org)} +
                      options(l),
                  r, l);
    }
    std::map<std::tuple<QString, int, QString>, BookLine> first;
    std::map<QString, BookLine> second;
    std::vector<Ordered> rows;
    for (auto& l : lines.lines()) {
        l.im = names.subdivision(l.podrazd, l.c_org);
        l.stat_str = l.stat.left(3);
        l.razdel_str = l.razdel;
        l.podrazd_str = l.podrazd;
        if (l.gr1 != 1) {
            continue;
        }
        auto& a = first.try_emplace({l.stat, l.c_org, l.razdel}).first->second;
        a.stat = l.stat;
        a.c_org = l.c_org;
        a.razdel = l.razdel;
        a.gr2 = 2;
        a.formatline = 1;
        a.razdel_str = names.section(l.razdel);
        addTo(a, l);
        auto& b = second.try_emplace(l.stat).first->second;
        b.stat = l.stat;
        b.gr3 = 2;
        b.formatline = 2;
        b.stat_str = QStringLiteral(" ") + l.stat.left(3) + QStringLiteral("  ") +
                     names.article(l.stat).mid(1).left(247);
        addTo(b, l);
    }
    auto push = [&](const BookLine& l) {
        rows.push_back(
            {QStringList{QString::number(l.gr4), l.stat, QString::number(l.gr3), number(l.c_org),
                         l.razdel, QString::number(l.gr2), l.podrazd, QString::number(l.gr1)} +
                 options(l),
             l});
    };
    pushExpenseRows(book, lines.lines(), first, second, push);
    return finish(std::move(rows), [](shell::cls_Counter& c, std::int64_t recno, BookLine& l) {
        blankAlone(c, 0, recno, l.stat_str);
        blankAlone(c, 1, recno, l.razdel_str);
    });
}

}  // namespace

db::TableDef bookCursorLayout(const QString& name) {
    using namespace db::col;
    db::TableDef t;
    t.name = name;
    t.columns = {I("gr1"),
                 I("gr2"),
                 I("gr3"),
                 I("gr4"),
                 C("kod", 40),
                 C("kod_sort", 40),
                 C("im", 254),
                 D("datdok"),
                 C("numdok", 20),
                 C("soder", 254),
                 C("razdel", 4),
                 C("podrazd", 20),
                 C("stat", 3),
                 C("cstat", 10),
                 C("vrash", 3),
                 I("c_org"),
                 C("datdok_str", 30),
                 C("numdok_str", 20),
                 C("soder_str", 254),
                 C("razdel_str", 4),
                 C("podrazd_str", 20),
                 C("stat_str", 3),
                 C("cstat_str", 10),
                 C("vrash_str", 3),
                 C("koran", 20),
                 C("koran2", 20),
                 C("koran3", 20),
                 C("statan", 20),
                 C("statan2", 20),
                 C("statan3", 20),
                 I("id_means"),
                 C("meanstype", 60),
                 B("sumplan", 2),
                 B("sumdo", 2),
                 B("sumop", 2),
                 B("sumend", 2),
                 I("formatline"),
                 I("c_tab")};
    return t;
}

BookNames::BookNames(db::Database& db, int year) : db_(db), year_(year) {}

QString BookNames::matchKey(const QString& code, int from, int to, int rest) {
    return rtrim(code.mid(from - 1, to - from + 1) + QChar(0x1f) + code.mid(rest - 1));
}

QString BookNames::matched(QHash<QString, QString>& cache, const QString& table, int from, int to,
                           int rest, const QString& kod) {
    bool& read = table == "tsp2n" ? incomesRead_ : sourcesRead_;
    if (!read) {
        read = true;
        // The table is the program's own name; the year is bound.
        const auto rows = db_.query(
            QStringLiteral("SELECT razdel, im FROM %1 WHERE fl_year = ? ORDER BY rowid").arg(table),
            {year_});
        if (rows) {
            for (const auto& row : *rows) {
                const QString key = matchKey(row[0].text(), from, to, rest);
                if (!cache.contains(key)) {
                    cache.insert(key, QStringLiteral(" ") + row[1].text().left(253));
                }
            }
        }
    }
    return cache.value(matchKey(kod, from, to, rest));
}

QString BookNames::income(const QString& kod) {
    return matched(incomes_, QStringLiteral("tsp2n"), 5, 17, 21, kod);
}
QString BookNames::source(const QString& kod) {
    return matched(sources_, QStringLiteral("tsp15"), 5, 18, 22, kod);
}

QString BookNames::named(const QString& table, const QString& column, const QString& code) {
    const QString key = table + QChar(0x1f) + code;
    const auto it = names_.find(key);
    if (it != names_.end()) {
        return *it;
    }
    const auto v = db_.scalar(
        QStringLiteral(
            "SELECT im FROM %1 WHERE fl_year = ? AND RTRIM(%2) = ? ORDER BY rowid LIMIT 1")
            .arg(table, column),
        {year_, rtrim(code)});
    const QString name = v && !v->isNull() ? QStringLiteral(" ") + v->text().left(253) : QString();
    names_.insert(key, name);
    return name;
}
QString BookNames::article(const QString& stat) {
    return named(QStringLiteral("tsp14"), QStringLiteral("stat"), stat);
}
QString BookNames::section(const QString& razdel) {
    return named(QStringLiteral("tsp1n"), QStringLiteral("razdel"), razdel);
}
QString BookNames::subdivision(const QString& podrazd, int c_org) {
    const QString key =
        QStringLiteral("sprpodrb") + QChar(0x1f) + QString::number(c_org) + QChar(0x1f) + podrazd;
    const auto it = names_.find(key);
    if (it != names_.end()) {
        return *it;
    }
    const auto v = db_.scalar(
        u"SELECT org FROM sprpodrb WHERE fl_year = ? AND c_org = ? AND RTRIM(kod) = ? ORDER BY "
        u"rowid "
        u"LIMIT 1",
        {year_, c_org, rtrim(podrazd)});
    const QString name = v && !v->isNull() ? QStringLiteral(" ") + v->text() : QString();
    names_.insert(key, name);
    return name;
}

std::vector<BookLine> arrangeBook(const BookResult& book, BookNames& names) {
    switch (book.layout) {
        case 1:
            return layoutIncome(book, names);
        case 2:
            return layoutDocuments(book, false);
        case 3:
            return layoutDates(book, names, false);
        case 4:
            return layoutExpanded(book, names, true);
        case 5:
            return layoutCollapsed(book, names);
        case 6:
            return layoutDocuments(book, true);
        case 7:
            return layoutDates(book, names, true);
        case 8:
            return layoutExpanded(book, names, false);
        default:
            return {};
    }
}

}  // namespace vorn::ledger
