/*
 * Fills the content of the act of transfer of assets from one journal document: numbered text
 * slots and three blocks of rows. acceptanceAct reads the material lines once and passes over them
 * three times: for the lines that move an asset in or out, which give the head and the prices; for
 * the objects, grouped by their descriptive data; and for the accounting entries, summed by their
 * texts. The direction in the header chooses the slots and the layout of the entries, and the form
 * code chooses whether the objects show a quantity. depreciationMethod and actEntryText supply the
 * wording of single cells.
 */
#include "output/asset_forms.h"

#include "shell/services/session.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::output {

namespace {

// Beginnings of account numbers. 106 is among the leaving accounts but not the arriving ones, so a
// receipt debited to 106 does not count as an object taken in.
const QStringList kLeaving{QStringLiteral("101"), QStringLiteral("103"), QStringLiteral("106"),
                           QStringLiteral("108")};
const QStringList kArriving{QStringLiteral("101"), QStringLiteral("103"), QStringLiteral("108")};
const QStringList kOutOfUse{QStringLiteral("104"), QStringLiteral("106"), QStringLiteral("108")};

// An issue that only moves an asset between the organisation's own asset accounts
// (depreciation, investments) is no transfer of the object.
bool internalIssue(const MaterialLine& l) {
    return l.issue() && l.op.schd.startsWith(u"1") && startsWithAny(l.op.schk, kOutOfUse);
}

// line points into the vector of material lines, which must outlive the row and not be changed
// meanwhile.
struct MainRow {
    const MaterialLine* line;
    bool attrs;  // the item has both extension rows
    QString place, person, method;
};

// An invalid date leaves its cell empty instead of being formatted.
QString dateText(shell::CExportTableToExcel& e, const QString& mask, const QDate& d) {
    return d.isValid() ? e.GetDateStr(mask, d) : QString();
}

}  // namespace

// Empty for a zero price. The limits add up, and any one that holds is enough: 30 000 is written
// off whole in 2012 by the limit of 40 000, but goes by the linear method in 2010, when the
// highest limit is 20 000. The threshold decides alone only for 2008, because from 2009 the limit
// of 20 000 covers both values acceptanceAct passes.
QString depreciationMethod(Money price, const QDate& commissioned, Money threshold) {
    if (price.isZero()) {
        return {};
    }
    // A missing date counts as year 0 and so falls under the oldest rule, the limit of 10 000.
    const int y = commissioned.isValid() ? commissioned.year() : 0;
    // From 2018 an asset up to 100 000 is written off whole as it is commissioned, as the
    // statement's month of depreciation does it.
    const bool whole = (price <= Money::fromWhole(10000) && y <= 2007) ||
                       (price <= threshold && y > 2007) ||
                       (price <= Money::fromWhole(20000) && y >= 2009) ||
                       (price <= Money::fromWhole(40000) && y >= 2011) ||
                       (price <= Money::fromWhole(100000) && y >= 2018);
    return whole ? QStringLiteral("100% при вводе в эксплуатацию") : QStringLiteral("линейный");
}

// Builds the text of one side of an entry: classification, a gap of spaces, the budget kind, a dot
// and the account. acceptanceAct uses the result as a key for summing, so any change in the
// spacing or parts also changes which lines fall together.
QString actEntryText(const OperationRow& op, bool debit, bool receiving, int year, int sizeCstat,
                     const shell::cls_Error& rules) {
    const QString& account = debit ? op.schd : op.schk;
    const QString& other = debit ? op.schk : op.schd;
    // From 2022, when the opposite account begins with 1 and the rules call the pair a transfer, a
    // filled statan2 takes the place of vrash at the end of the classification.
    const bool transferKind = year >= 2022 && !op.statan2.trimmed().isEmpty() &&
                              other.startsWith(u"1") && rules.IS_Peredacha(op.schd, op.schk);
    QString prefix = op.statadm + QLatin1Char('.') + op.razdel + op.cstat.left(sizeCstat) +
                     (transferKind ? op.statan2.trimmed() : op.vrash);
    const QString& extraKind = debit ? op.andopd : op.andopk;
    // On the receiving side a filled extra kind replaces the whole classification, not just its
    // end, with the matching code stripped of spaces.
    if (receiving && !extraKind.trimmed().isEmpty()) {
        prefix = QString(debit ? op.kodandopd : op.kodandopk).remove(QLatin1Char(' '));
    }
    // The gap is 17 spaces on the debit side and 7 on the credit side.
    return prefix + QString(debit ? 17 : 7, QLatin1Char(' ')) + op.vidb + QLatin1Char('.') +
           account;
}

FormContent acceptanceAct(shell::Session& session, const JournalDocument& doc,
                          const FrameHeader& header, const QString& code) {
    db::Database& db = session.database();
    shell::CExportTableToExcel dates(db);
    // Each head value below has two slot numbers, the first for the sending side and the second
    // for the receiving one.
    const bool sending = header.dir.fl_out;
    const bool withQuantity = code == u"32";
    const Money threshold =
        Money::fromWhole(session.oadm.SelectParameter(QStringLiteral("sum_nach_full_amort"), {}, {},
                                                      QStringLiteral("1")) == u"1"
                             ? 10000
                             : 20000);
    const std::vector<MaterialLine> lines = materialLinesOf(db, doc.counter);

    // Rows in the order of the document. The first one alone fills the head; all of them go to the
    // block of prices.
    std::vector<MainRow> main;
    for (const MaterialLine& l : lines) {
        // An issue from 106 or 108 to an account beginning with 1 stays within the assets and is
        // no departure; from 106 to 401 it is one.
        const bool leaves = startsWithAny(l.op.schk, kLeaving) && l.issue() &&
                            !((l.op.schk.startsWith(u"106") || l.op.schk.startsWith(u"108")) &&
                              l.op.schd.startsWith(u"1"));
        const bool arrives = startsWithAny(l.op.schd, kArriving) && l.receipt();
        if (!leaves && !arrives) {
            continue;
        }
        // Without both extension rows the method stays empty, and the inventory number, price and
        // service life are not taken from the item.
        MainRow r{&l, l.item.found && l.item.hasDop && l.item.hasDop2, {}, {}, {}};
        r.place = session.oorg.Get_mestxr_param(l.kodxr).text().trimmed();
        r.person = session.oorg.Get_mol_param(l.kodxr, l.kodmol).text().trimmed();
        if (r.attrs) {
            r.method = depreciationMethod(l.item.cena, l.item.datvvod, threshold);
        }
        main.push_back(r);
    }

    FormContent c;
    // A document without such a line leaves these slots unset, while the commission, objects and
    // entries are still built.
    if (!main.empty()) {
        const MainRow& f = main.front();
        const MaterialLine& l = *f.line;
        const QString& account = sending ? l.op.schk : l.op.schd;
        c.texts[sending ? 40 : 4] = f.place;
        c.texts[11] = l.op.vidb + QLatin1Char('.') +
                      account.left(6).replace(QLatin1Char(' '), QLatin1Char('.')) +
                      QStringLiteral(".000");
        c.texts[sending ? 35 : 12] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), doc.datdok);
        c.texts[sending ? 37 : 23] = QString();
        c.texts[sending ? 38 : 24] = f.person;
        if (f.attrs) {
            c.texts[10] = l.item.numinv;
            c.texts[13] = l.item.okof;
            c.texts[16] = l.item.immat;
            c.texts[17] = dateText(dates, QStringLiteral("d0.mm.YY"), l.item.datizg);
            c.texts[18] = l.item.cena.isZero() ? QString() : l.item.cena.toString(u',');
            c.texts[19] = QString::number(l.item.mes_isp);
            c.texts[36] = l.item.im_orgizg;
        } else {
            c.texts[19] = QStringLiteral("0");
        }
        c.texts[20] = f.method;
    }

    // The commission and the order that appointed it.
    const std::pair<int, const char*> commission[] = {
        {26, "АС_ПредКомДол_"}, {27, "АС_ПредКомФИО_"}, {28, "АС_ЧКДол1_"}, {29, "АС_ЧКФИО1_"},
        {30, "АС_ЧКДол2_"},     {31, "АС_ЧКФИО2_"},     {32, "АС_ЧКДол3_"}, {33, "АС_ЧКФИО3_"},
        {45, "АС_ЧКФИО4_"},     {51, "АС_ЧКФИО5_"},     {52, "АС_ЧКФИО6_"}, {53, "АС_ЧКФИО7_"},
        {54, "АС_ЧКФИО8_"}};
    // The keys are narrow literals with Cyrillic letters, hence the decoding from UTF-8.
    for (const auto& [slot, key] : commission) {
        c.texts[slot] = session.oadm.SelectParameter(QString::fromUtf8(key), true, {}, QString());
    }
    c.texts[46] = session.oorg.cGetParamAdmins(
        QStringLiteral("АС_ПРИКАЗ"),
        QStringLiteral("от \" ____ \" ______________________   20 ____ г.   № ________"));
    c.texts[49] = dates.GetDateStr(QStringLiteral(" ''d0''  MM2  YYг."), doc.datdok).trimmed();

    // The objects: grouped by name, service period, inventory and factory numbers.
    struct Group {
        Quantity quantity;
        Money balance, depreciation;
    };
    using Key = std::tuple<QString, QString, QString, QString>;
    // The map gives the rows sorted by name, then period, inventory number and factory number. Two
    // items of one name stay apart as soon as one of the other three differs.
    std::map<Key, Group> groups;
    for (const MaterialLine& l : lines) {
        // Only items with their first extension row count here; the second, which the main rows
        // also ask for, is not needed. Lines debited to 106 are passed over.
        if (!l.item.found || !l.item.hasDop || l.op.schd.startsWith(u"106") || internalIssue(l)) {
            continue;
        }
        // The service period runs from commissioning to the date of the document, and is empty
        // when the commissioning date is not valid.
        const QString period = l.item.datvvod.isValid()
                                   ? session.odate.GetStringPeriod(l.item.datvvod, doc.datdok)
                                   : QString();
        Group& g = groups[Key{l.item.immat, period, l.item.numinv, l.item.zav_num}];
        g.quantity += l.kolm;
        // The two sums are independent: an issue of 5 000 from 101 to 104 adds 5 000 to the
        // balance and 5 000 to the depreciation. A line between 104 and 401 adds to the
        // depreciation alone.
        if (startsWithAny(l.op.schd, kArriving) || startsWithAny(l.op.schk, kLeaving)) {
            g.balance += l.summ;
        }
        if (l.op.schd.startsWith(u"104") || l.op.schk.startsWith(u"104")) {
            g.depreciation += l.summ;
        }
    }
    Block objects;
    // One letter for each cell: 13 + 2 + 2 = 17, the size of each row below. The middle pair
    // depends on the form, so the balance stands in cell 14 beside a quantity and in cell 13
    // without one; the letters and the cells must change together.
    objects.kinds = QStringLiteral("CCCCCCCCCCCCC") +
                    (withQuantity ? QStringLiteral("QM") : QStringLiteral("MC")) +
                    QStringLiteral("CM");
    for (const auto& [key, g] : groups) {
        db::Args row(17, QString());
        row[0] = std::get<0>(key);
        row[2] = std::get<1>(key);
        row[5] = std::get<2>(key);
        row[7] = std::get<3>(key);
        if (withQuantity) {
            row[13] = g.quantity;
            row[14] = g.balance;
        } else {
            row[13] = g.balance;
        }
        row[16] = g.depreciation;
        objects.rows.push_back(std::move(row));
    }

    // The prices and lives of the objects, by name.
    std::vector<const MainRow*> byName;
    // Pointers into main are taken only now that it has stopped growing, as a push_back could move
    // its rows.
    for (const MainRow& r : main) {
        byName.push_back(&r);
    }
    // Rows without the extension data sort as an empty name and come first. Stable, so rows of one
    // name keep the order of the document.
    std::stable_sort(byName.begin(), byName.end(), [](const MainRow* a, const MainRow* b) {
        return (a->attrs ? a->line->item.immat : QString()) <
               (b->attrs ? b->line->item.immat : QString());
    });
    Block prices;
    prices.kinds = QStringLiteral("MCCCCCC");
    for (const MainRow* r : byName) {
        db::Args row(7, QString());
        const Item& item = r->line->item;
        row[0] = r->attrs ? item.cena : Money();
        // A service life of 0 months leaves the cell empty instead of printing a zero.
        row[3] = r->attrs && item.mes_isp != 0
                     ? QString::number(item.mes_isp) + QStringLiteral(" мес.")
                     : QString();
        row[5] = r->method;
        row[6] = r->attrs ? item.numinv : QString();
        prices.rows.push_back(std::move(row));
    }

    // The accounting entries, by the pair of their texts.
    const int year = session.pub.m_year;
    const int size = session.pub.m_size_cstat;
    // Lines whose debit and credit texts are both the same become one row: two of 100 and 250 give
    // a single entry of 350. The map also sorts the entries by debit text, then by credit text.
    std::map<std::pair<QString, QString>, Money> entries;
    for (const MaterialLine& l : lines) {
        if (internalIssue(l)) {
            continue;
        }
        const bool receiving = !sending;
        entries[{actEntryText(l.op, true, receiving, year, size, session.oerror),
                 actEntryText(l.op, false, receiving, year, size, session.oerror)}] += l.summ;
    }
    Block postings;
    postings.kinds = sending ? QStringLiteral("CCCM") : QStringLiteral("CCCCCCCCCCCCCCM");
    for (const auto& [texts, sum] : entries) {
        // The row takes its size from kinds, 4 cells when sending and 15 when receiving, so the
        // sum falls in the last cell, 3 or 14, either way.
        db::Args row(postings.kinds.size(), QString());
        row[sending ? 0 : 6] = texts.first;
        row[sending ? 1 : 9] = texts.second;
        row[sending ? 3 : 14] = sum;
        postings.rows.push_back(std::move(row));
    }
    c.blocks = {objects, prices, postings};
    c.cellByCell = true;
    return c;
}

}  // namespace vorn::output
