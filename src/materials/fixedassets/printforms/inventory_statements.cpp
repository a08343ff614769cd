// The inventory documents of the statement: the discrepancy statement (17), the grouped
// statements of intangible assets (16) and by person (1), and the inventory lists (2 and its
// second variant 18, the list of inventory cards 3, the inventory list of assets 11).

#include "materials/fixedassets/printforms/statement_forms.h"

#include "materials/inventories/inventory_forms.h"
#include "platform/db/database.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace vorn::materials::fixedassets {

namespace {

// Returns exactly n characters, cutting or padding on the right: "12" at width 4 becomes "12" and
// two blanks, "12345" becomes "1234".
QString fit(const QString& v, int n) {
    return v.left(n).leftJustified(n, u' ');
}

// The value of one unit: the value over the quantity, the value itself for none.
Money unitValue(Value5 value, Quantity kol) {
    if (kol.isZero()) {
        return value.to<2>();
    }
    // The quotient is dereferenced unchecked, which relies on the zero quantity having been
    // handled above. A value of 10 over a quantity of 4 gives 2.50.
    return *divide<2>(value, kol);
}

// The slots the inventory documents share: the organisation's code, today, the commission.
void countTexts(const FormContext& c, std::map<int, QString>& t, bool toEight) {
    const QDate today = c.session.odate.GetDate();
    t[8] = c.session.oorg.GetCur_okpo();
    t[9] = formDate(c, "d0.mm.YY", today);
    t[25] = formDate(c, "d0 MM2 YY г.", today);
    commissionTexts(c, t, toEight);
}

// The parts of the classification of places and budget kinds, read once each.
class Classification {
public:
    // The compact flag shapes the cached target article, so one object serves one kind of form.
    // The session is held by reference and must outlive the object.
    Classification(shell::Session& s, bool compact) : s_(s), compact_(compact) {}

    // The subdivision of a place.
    QString podrazd(const QString& place) { return parts(place).first; }
    // The administrator code, section, target article and expense kind of a place and kind.
    inventories::KbkParts of(const QString& place, const QString& vidb) {
        // This is a copy on purpose: the budget kind and the administrator code vary between calls
        // for the same place, and writing them through a reference would change the cached entry.
        inventories::KbkParts k = parts(place).second;
        k.vidb = vidb;
        auto a = adm_.find(vidb);
        // The cache key is the budget kind alone, which holds as long as the session's m_kodorg
        // does not change during the object's life.
        if (a == adm_.end()) {
            a = adm_.emplace(vidb, fit(s_.oorg.Get_statadm(s_.pub.m_kodorg, vidb), 3)).first;
        }
        k.adm = a->second;
        return k;
    }

private:
    // Looks a place up once and keeps its subdivision with the section, target article and expense
    // kind. The kind and administrator code are left for of() to fill. The returned reference
    // stays valid through later lookups because std::map does not move its entries.
    const std::pair<QString, inventories::KbkParts>& parts(const QString& place) {
        auto it = places_.find(place);
        if (it == places_.end()) {
            const QString sub =
                s_.oorg.Get_mestxr_param(place, QStringLiteral("podrazd")).text().trimmed();
            const int size = s_.pub.m_size_cstat;
            inventories::KbkParts k;
            k.section = fit(sub, 4);
            const QString cstat =
                s_.oorg.Get_podrazd_param(sub, QStringLiteral("cstat"), size).text();
            // The intangible assets' label: the article without blanks, seven characters at most.
            k.cstat = compact_ ? QString(cstat).remove(u' ').left(7) : fit(cstat, size);
            k.vrash = fit(s_.oorg.Get_podrazd_param(sub, QStringLiteral("vrash"), 3).text(), 3);
            it = places_.emplace(place, std::make_pair(sub, k)).first;
        }
        return it->second;
    }

    shell::Session& s_;
    bool compact_;
    std::map<QString, std::pair<QString, inventories::KbkParts>> places_;
    std::map<QString, QString> adm_;
};

// The item rows under the grid's filter whose item the directory holds.
std::vector<StatementItem> filteredItems(const FormContext& c, int parts, bool secondCard = false) {
    const grids::GridCondition where = c.p.itemRows();
    std::vector<StatementItem> out =
        readStatementItems(c.session.database(), c.p.statement, &where, parts);
    // Drops rows without an item code or without a directory item. The second card is demanded
    // only when the caller asks for it, as the intangible statement does.
    std::erase_if(out, [&](const StatementItem& s) {
        return s.kodmat.isEmpty() || !s.inDirectory || (secondCard && !s.card2);
    });
    return out;
}

QString methodText(int method) {
    switch (method) {
        case 1:
            return QStringLiteral("линейный");
        case 2:
            return QStringLiteral("100%");
        case 3:
            return QStringLiteral("не начислять");
        // Any other method prints as twelve blanks, not as an empty string.
        default:
            return QStringLiteral("            ");
    }
}

// A line of a grouped statement before it is put into its table.
struct GroupedItem {
    // Points into the item vector of groupedStatement, which must stay alive and unchanged while
    // these records are in use.
    const StatementItem* s;
    QString vidb, podrazd, label;
};

// The rows of a grouped statement for its items: per budget kind a heading (1), per account a
// heading (2), the items (0), per account a total (4), then the grand total (3).
std::vector<db::Args> groupedRows(const std::vector<GroupedItem>& items, bool intangible) {
    using Key = std::tuple<QString, int, QString, QString, int, QString>;
    // Rows are collected in no particular order and sorted by key at the end. The key is budget
    // kind, level, subdivision, label, rank, name. Level 0 is the kind's heading and level 1 all
    // the rest; within a label, rank 0 is a heading, 1 an item and 2 the total.
    std::vector<std::pair<Key, db::Args>> out;
    std::set<QString> kinds;
    std::map<std::tuple<QString, QString, QString, QString>, QString> headers;
    std::map<std::tuple<QString, QString, QString>, Value5> totals;
    Value5 value;
    Quantity kol;
    Money amort, residual;
    const db::Value none;
    for (const GroupedItem& g : items) {
        const StatementItem& s = *g.s;
        kinds.insert(g.vidb);
        // The map below keeps one entry per distinct heading. In the statement by person the place
        // name is part of the heading, so one label may have several headings, and they sort
        // together ahead of its items.
        const QString heading = intangible ? s.dirSch : g.label + u'\n' + s.imxr;
        headers[{g.vidb, g.podrazd, g.label, heading}] = heading;
        // The total's key leaves the heading out, so a label gets one total however many headings
        // it has.
        totals[{g.vidb, g.podrazd, g.label}] += s.cena_ok;
        value += s.cena_ok;
        kol += s.kolm_ok;
        amort += s.am_nach;
        residual += s.summ_ok;
        db::Args r;
        if (intangible) {
            // The cells follow the sixteen intangible columns. The kind cell is empty because only
            // the kind's heading row carries it. The nizn figure is divided by twelve to six
            // decimals, so 10 becomes 0.833333.
            r = {QString(), s.immat, s.numinv, s.okof, s.idGrAmort, methodText(s.metodAmort),
                 dayText(s.datvvod), QStringLiteral("Введено в эксплуатацию"),
                 *divide<6>(s.nizn, Fixed<0>::fromWhole(12)), s.mesIsp, s.pr_izn, s.cena_ok,
                 s.kolm_ok, s.am_nach, s.summ_ok, 0};
        } else {
            // Eleven cells in the order of sheetColumns. Quantity and value are written twice, the
            // second time for kol_f and summ_f.
            r = {QString(), s.immat, s.kodmat, s.numinv, s.edizm, unitValue(s.cena_ok, s.kolm_ok),
                 s.kolm_ok, s.cena_ok, s.kolm_ok, s.cena_ok, 0};
        }
        out.push_back({{g.vidb, 1, g.podrazd, g.label, 1, s.immat}, std::move(r)});
    }
    // The width must equal the number of cells in an item row and of columns in groupedStatement.
    // The row format goes into the last cell, index 15 or 10, and cells not set stay null.
    const int width = intangible ? 16 : 11;
    auto blank = [&](const QString& vidb, const QString& im, int formatline) {
        db::Args r(std::size_t(width), none);
        r[0] = vidb;
        r[1] = im;
        r[std::size_t(width - 1)] = formatline;
        return r;
    };
    for (const QString& k : kinds) {
        out.push_back({{k, 0, {}, {}, 0, {}}, blank(k, QString(), 1)});
    }
    for (const auto& [key, heading] : headers) {
        const auto& [vidb, podrazd, label, text] = key;
        out.push_back({{vidb, 1, podrazd, label, 0, heading}, blank(QString(), heading, 2)});
    }
    for (const auto& [key, sum] : totals) {
        const auto& [vidb, podrazd, label] = key;
        // Takes what follows the last dot of the label, so a label ending in ".101" prints 101. A
        // label without a dot is printed whole.
        const QString of = intangible ? label.section(u'.', -1) : label;
        db::Args r = blank(QString(), QStringLiteral("Итого по счету") + u'\n' + of, 4);
        // The indexes are column positions: 11 is cena_ok in the intangible layout, 7 and 9 are
        // summ and summ_f in the other.
        if (intangible) {
            r[11] = sum;
        } else {
            r[7] = sum;
            r[9] = sum;
        }
        out.push_back({{vidb, 1, podrazd, label, 2, {}}, std::move(r)});
    }
    // Only the keys are compared, so items of the same name under one label keep their statement
    // order. One kind with one label, one heading and two items comes out with the formats 1, 2,
    // 0, 0, 4.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<db::Args> rows;
    rows.reserve(out.size() + 1);
    for (auto& [key, r] : out) {
        rows.push_back(std::move(r));
    }
    // The grand total has no key and is appended after the sort, which keeps it last.
    db::Args grand = blank(QString(), QStringLiteral("ВСЕГО:"), 3);
    if (intangible) {
        grand[11] = value;
        grand[12] = kol;
        grand[13] = amort;
        grand[14] = residual;
    } else {
        grand[6] = Quantity();
        grand[7] = value;
        grand[9] = value;
    }
    rows.push_back(std::move(grand));
    return rows;
}

// One line of the inventory lists: an item and its statement account, its places and persons
// summed.
struct ListLine {
    QString prefix, display, sch, kodmat;
    // The item that opened the line. Its name, inventory number, unit and card stand for all the
    // rows merged into it. It points into the caller's items, so those must outlive the line.
    const StatementItem* first = nullptr;
    Quantity kol;
    Value5 value;
};

// Merges the items by code and account, then orders the lines. The hash holds positions in the
// result and not pointers, because the vector may move its elements as it grows.
std::vector<ListLine> listLines(const std::vector<StatementItem>& items) {
    std::vector<ListLine> out;
    QHash<QString, std::size_t> at;
    at.reserve(qsizetype(items.size()));
    std::vector<QString> keys;
    for (const StatementItem& s : items) {
        // The separator keeps the two parts apart: without it code "12" with account "345" and
        // code "123" with account "45" would share a key.
        const QString key = s.kodmat + u'\x1f' + s.sch;
        auto it = at.constFind(key);
        if (it == at.cend()) {
            // Only trailing blanks are removed from the name; leading ones stay and take part in
            // the order.
            qsizetype end = s.immat.size();
            while (end > 0 && s.immat.at(end - 1).isSpace()) {
                --end;
            }
            ListLine l;
            l.prefix = s.kodmat.left(5);
            l.display = s.immat.left(std::min<qsizetype>(end, 200)) +
                        QStringLiteral(" (") + s.kodmat + u')';
            l.sch = s.sch;
            l.kodmat = s.kodmat;
            l.first = &s;
            // The order: the code's first five characters, then the name with its code.
            keys.push_back(l.prefix + u'\x1f' + l.display + u'\x1f' + key);
            // The position is recorded before the line is appended, so out.size() is the index the
            // line is about to take.
            it = at.insert(key, out.size());
            out.push_back(std::move(l));
        }
        ListLine& l = out[*it];
        l.kol += s.kolm_ok;
        l.value += s.cena_ok;
    }
    std::vector<std::size_t> order(out.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Indexes are sorted rather than lines, because keys runs parallel to out. Each key ends with
    // the code and account and is therefore unique, so a stable sort is not needed. The comparison
    // goes by character codes, not by the rules of a language.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<ListLine> sorted;
    sorted.reserve(out.size());
    for (std::size_t i : order) {
        // Each index occurs once in the order, so moving the line out is sound.
        sorted.push_back(std::move(out[i]));
    }
    return sorted;
}

}  // namespace

// Prints one numbered row per statement row, without merging places or persons as the inventory
// lists do.
FormPlan discrepancyStatement(const FormContext& c) {
    FormPlan plan;
    plan.cellByCell = c.p.cellByCell;
    FormSheet sheet;
    sheet.texts[6] = c.p.placeName;
    sheet.texts[23] = c.p.personName;
    countTexts(c, sheet.texts, false);
    FormTable table;
    table.columns = formColumns({"npp", "immat", "numinv", "edizm", "sch", "cena_ok"},
                                QStringLiteral("ISSSSV"));
    int n = 0;
    // Every row whose item the directory holds, whatever the grid shows.
    for (const StatementItem& s :
         readStatementItems(c.session.database(), c.p.statement, nullptr, kUnits)) {
        if (s.kodmat.isEmpty() || !s.inDirectory) {
            continue;
        }
        // A unit that is not known is printed as pieces, padded with twelve blanks to fourteen
        // characters.
        const QString unit = s.unitKnown ? s.unitName : QStringLiteral("шт") + QString(12, u' ');
        table.rows.push_back({++n, s.immat, s.numinv, unit, s.sch, s.cena_ok});
    }
    sheet.tables.push_back(std::move(table));
    plan.sheets.push_back(std::move(sheet));
    return plan;
}

// Serves two layouts. Code 16 gives one sheet for intangible assets; any other code gives a sheet
// per person. Both put their items through the same classification and groupedRows.
FormPlan groupedStatement(const FormContext& c) {
    const PrintFormsPreparation& p = c.p;
    const bool intangible = c.code == u"16";
    FormPlan plan;
    plan.cellByCell = p.cellByCell;
    // The preparation's flag is not enough: the column must also exist in the statement table,
    // whatever the case of its name. Otherwise the single kind of the filter applies to all rows,
    // and a blank one is refused below.
    const bool byColumn =
        p.vidbColumn &&
        c.session.database().columnsOf(p.statement).contains(QStringLiteral("vidb"),
                                                             Qt::CaseInsensitive);
    if (!byColumn && p.vidb.trimmed().isEmpty()) {
        plan.refusal = QString::fromUtf8(kKindMessage);
        return plan;
    }
    const std::vector<StatementItem> items =
        filteredItems(c, intangible ? kCards : kDirectoryOnly, intangible);
    if (items.empty()) {
        return plan;  // nothing is written
    }
    Classification kbk(c.session, intangible);
    std::vector<GroupedItem> grouped;
    std::set<QString> places;
    for (const StatementItem& s : items) {
        const QString vidb = byColumn ? s.vidb : p.vidb.trimmed();
        // The address of s stays good because items is constant and lives until the function
        // returns.
        grouped.push_back({&s, vidb, kbk.podrazd(s.kodxr),
                           inventories::kbkLabel(kbk.of(s.kodxr, vidb), s.dirSch)});
        places.insert(s.imxr);
    }
    std::map<int, QString> common;
    // The place slot is filled only when all the rows share one place name; with several it stays
    // unset.
    if (places.size() == 1) {
        common[6] = *places.begin();
    }
    // The order of these names, the letters given to formColumns and the cells built in
    // groupedRows have to agree: sixteen here, eleven in the list below.
    const QStringList intangibleColumns{"col_vidb", "im",      "numinv",      "okof",
                                        "id_gr_amort", "metod", "datvvod",    "status",
                                        "nizn_mes",  "mes_isp", "pr_izn",     "cena_ok",
                                        "kolm_ok",   "am_nach", "summ_ok",    "formatline"};
    const QStringList sheetColumns{"col_vidb", "im",  "kodmat", "numinv", "edizm",  "cena",
                                   "kol",      "summ", "kol_f", "summ_f", "formatline"};
    if (intangible) {
        common[3] = periodText(c.engine, p.from, p.to, c.session.pub.m_year);
        common[9] = formDate(c, " ''d0'' MM2 YYг.", c.session.odate.GetDate()).trimmed();
        FormSheet sheet;
        sheet.texts = common;
        sheet.tables.push_back(
            {formColumns(intangibleColumns, QStringLiteral("SSSSISSSRIMVQMMI")),
             groupedRows(grouped, true)});
        plan.sheets.push_back(std::move(sheet));
        return plan;
    }
    // One sheet a person, in the order of the names.
    plan.write = FormPlan::Write::Sheets;
    common[28] = p.kindCaption;
    countTexts(c, common, false);
    std::set<QString> persons;
    for (const StatementItem& s : items) {
        persons.insert(s.immol);
    }
    for (const QString& person : persons) {
        std::vector<GroupedItem> mine;
        // The items are scanned again for each person, which keeps their order and lets
        // groupedRows compute totals for that person alone.
        for (const GroupedItem& g : grouped) {
            if (g.s->immol == person) {
                mine.push_back(g);
            }
        }
        FormSheet sheet;
        // The common texts go on the first sheet only; the later ones carry just the person in
        // slot 27.
        if (plan.sheets.empty()) {
            sheet.texts = common;
        }
        sheet.texts[27] = person;
        // Slots 22 to 24 describe a single person, so they are filled only when the whole
        // statement has one.
        if (persons.size() == 1) {
            sheet.texts[23] = person;
            // Of several matching records the one with the lowest c_tab and a post that is not
            // blank is taken. When there is none, slot 22 stays unset.
            const auto post = c.session.database().scalar(
                u"SELECT dolgnost FROM mol WHERE trim(im) = ? AND trim(IFNULL(dolgnost, '')) <> '' "
                u"ORDER BY c_tab LIMIT 1",
                {person});
            if (post) {
                sheet.texts[22] = post->text().trimmed();
            }
            std::set<QString> labels;
            std::set<std::pair<QString, QString>> pairs;
            for (const GroupedItem& g : mine) {
                labels.insert(g.label);
                pairs.insert({g.vidb, g.s->dirSch});
            }
            // The account line takes the narrowest text that is true of all rows: the shared
            // label, else the shared kind and account, else the line made from the filter. Two
            // subdivisions with the same kind 2 and account 101 differ in label but still give "2
            // 101".
            if (labels.size() == 1) {
                sheet.texts[24] = *labels.begin();
            } else if (pairs.size() == 1) {
                sheet.texts[24] = pairs.begin()->first + u' ' + pairs.begin()->second;
            } else {
                sheet.texts[24] = inventories::filterAccountLine(p.vidb, p.account);
            }
        }
        sheet.tables.push_back(
            {formColumns(sheetColumns, QStringLiteral("SSSSSMQVQVI")), groupedRows(mine, false)});
        plan.sheets.push_back(std::move(sheet));
    }
    return plan;
}

// Fills the slots common to the four lists, merges the items into lines by listLines, then builds
// the tables for the code. Codes other than 2, 18 and 3 take the last branch.
FormPlan inventoryList(const FormContext& c) {
    const PrintFormsPreparation& p = c.p;
    shell::Session& s = c.session;
    FormPlan plan;
    plan.cellByCell = p.cellByCell;
    FormSheet sheet;
    auto& t = sheet.texts;
    t[2] = formDate(c, "d0 MM2 YY г.", p.from);
    t[3] = formDate(c, "d0 MM2 YY г.", p.to);
    t[4] = formDate(c, "d0.mm.YY", p.from);
    t[5] = formDate(c, "d0.mm.YY", p.to);
    t[6] = p.placeName;
    t[7] = QStringLiteral("по счету:  ") + p.account;
    countTexts(c, t, true);
    t[20] = s.oorg.GetCur_rukfio();
    t[21] = s.oorg.GetCur_glavfio();
    t[23] = p.personName;
    // A blank kind becomes "0" for the lookups only; the account line below still receives the
    // filter's own kind.
    const QString kind = p.vidb.trimmed().isEmpty() ? QStringLiteral("0") : p.vidb.trimmed();
    QString adm = s.oorg.Get_statadm(s.pub.m_kodorg, kind);
    while (!adm.isEmpty() && adm.back().isSpace()) {
        adm.chop(1);
    }
    std::optional<inventories::KbkParts> place;
    if (!p.placeCode.trimmed().isEmpty()) {
        // The temporary object may go at the end of the statement because of() returns its parts
        // by value. Without a place code the optional stays empty.
        place = Classification(s, false).of(p.placeCode.trimmed(), kind);
    }
    t[24] = inventories::inventoryListAccount(adm, place, p.vidb, p.account, s.pub.m_size_cstat);
    // The post is looked up by place and person together, so slot 22 is left unset unless both
    // codes are given.
    if (!p.placeCode.trimmed().isEmpty() && !p.personCode.trimmed().isEmpty()) {
        t[22] = s.oorg
                    .Get_mol_param(p.placeCode.trimmed(), p.personCode.trimmed(),
                                   QStringLiteral("dolgnost"))
                    .text()
                    .trimmed();
    }
    // The lists of cards read the cards; the others the directory alone.
    const bool cardLists = c.code == u"3" || c.code == u"11";
    const std::vector<StatementItem> items = filteredItems(c, cardLists ? kCards : kDirectoryOnly);
    // The lines point into items, so items has to stay in scope until the last table is built.
    std::vector<ListLine> lines = listLines(items);
    if (c.code == u"2") {
        // Two tables of the same numbered lines, written cell by cell.
        plan.write = FormPlan::Write::Tables;
        plan.cellByCell = true;
        FormTable one{formColumns({"npp", "immat", "numinv", "edizm", "cena", "kol", "summ"},
                                  QStringLiteral("ISSSMQV")),
                      {}};
        FormTable two{formColumns({"npp", "sch", "kol", "summ"}, QStringLiteral("ISQV")), {}};
        int n = 0;
        // Both tables take the same number for the same line, so a row in one can be matched to
        // its row in the other. The unit value comes from the merged sums: 30 over a quantity of 4
        // gives 7.50.
        for (const ListLine& l : lines) {
            ++n;
            one.rows.push_back({n, l.first->immat, l.first->numinv, l.first->edizm,
                                unitValue(l.value, l.kol), l.kol, l.value});
            two.rows.push_back({n, l.sch, l.kol, l.value});
        }
        sheet.tables.push_back(std::move(one));
        sheet.tables.push_back(std::move(two));
    } else if (c.code == u"18") {
        Quantity kol;
        Value5 value;
        FormTable one{formColumns({"npp", "immat", "numinv", "edizm", "cena", "kol_f", "summ_f",
                                   "kol", "summ"},
                                  QStringLiteral("ISSSMQVQV")),
                      {}};
        int n = 0;
        // The merged quantity and value fill both pairs of columns. The running sums feed the
        // slots in words below, while slot 26 counts lines, not quantities.
        for (const ListLine& l : lines) {
            kol += l.kol;
            value += l.value;
            // The name at the whole width of its field, the code right after it.
            one.rows.push_back({++n, l.first->immat.leftJustified(150, u' ', true) + l.kodmat,
                                l.first->numinv, l.first->edizm, unitValue(l.value, l.kol), l.kol,
                                l.value, l.kol, l.value});
        }
        t[26] = shell::propis_1c(Quantity::fromWhole(std::int64_t(lines.size())));
        t[27] = shell::propis_1c(kol);
        t[28] = shell::propis(value.to<2>(), true);
        sheet.tables.push_back(std::move(one));
    } else if (c.code == u"3") {
        // These replace the dates set above for all lists, adding quotes around the day.
        t[2] = formDate(c, "''d0'' MM2 YY г.", p.from);
        t[3] = formDate(c, "''d0'' MM2 YY г.", p.to);
        // The set orders the rows by card number, then by name, and drops identical ones. An item
        // listed under two accounts with the same card data therefore prints once.
        std::set<std::tuple<int, QString, QString, QString>> rows;
        for (const ListLine& l : lines) {
            rows.insert({l.first->numCard, l.display, l.first->okof, l.first->numinv});
        }
        FormTable one{formColumns({"okof", "num_card", "numinv", "im"}, QStringLiteral("SISS")),
                      {}};
        // The tuple is laid out for sorting, so its fields are put back into column order here.
        for (const auto& [card, display, okof, numinv] : rows) {
            one.rows.push_back({okof, card, numinv, display});
        }
        sheet.tables.push_back(std::move(one));
    } else {
        // As in list 3, the set sorts by card number and name and removes repeats, but here the
        // name comes from the directory and has no code attached. The date takes part as text.
        std::set<std::tuple<int, QString, QString, QString, QString>> rows;
        for (const ListLine& l : lines) {
            rows.insert({l.first->numCard, l.first->dirName, dayText(l.first->cardDatvvod),
                         l.first->zavNum, l.first->numinv});
        }
        FormTable one{formColumns({"num_card", "datvvod", "zav_num", "numinv", "immat"},
                                  QStringLiteral("ISSSS")),
                      {}};
        for (const auto& [card, name, date, zav, numinv] : rows) {
            one.rows.push_back({card, date, zav, numinv, name});
        }
        sheet.tables.push_back(std::move(one));
    }
    plan.sheets.push_back(std::move(sheet));
    return plan;
}

}  // namespace vorn::materials::fixedassets
