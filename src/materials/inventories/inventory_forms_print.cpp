/*
 * Prints one inventory form, picked by its code, into an Excel workbook built on that form's
 * template. The printer object serves a single call: it takes item rows from a temporary table
 * under the grid's filter, or reads documents, balances and the ledger, and adds directory data.
 * Apart from the food receipts sheet, a form sets its numbered text slots, turns its rows into a
 * named cursor and hands that cursor to the export object. Success, message, file and sheet count
 * gather in one shared outcome, which goes back to the caller.
 */
#include "materials/inventories/inventory_forms_print.h"

#include "ledger/period_balance.h"
#include "materials/balances/material_opening.h"
#include "materials/inventories/inventory_cards.h"
#include "materials/inventories/inventory_food.h"
#include "materials/inventories/inventory_forms.h"
#include "materials/inventories/inventory_reconciliation.h"
#include "materials/print_cursors.h"
#include "output/writeoff.h"
#include "platform/db/catalog.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/excel/excel_output.h"
#include "shell/services/cls_material.h"
#include "shell/services/propis.h"
#include "shell/services/registry_settings.h"
#include "shell/services/session.h"

#include <QDir>

#include <array>
#include <map>
#include <set>

namespace vorn::materials::inventories {

namespace {

// The width of the statement's item names.
constexpr int kNameWidth = 150;

// Cuts to n characters and then pads with blanks, so the result is exactly n long: with n = 4,
// "12" becomes "12" and two blanks, and "123456" becomes "1234". It gives kbkOf() parts of a fixed
// width whatever the directory holds.
QString fit(const QString& v, int n) {
    return v.left(n).leftJustified(n, u' ');
}

// An absent value becomes a default db::Value, not a zero, so a cell without an amount stays
// distinct from a real 0.00. The overloads differ in type alone, which lets the row builders below
// treat money, quantity and price alike.
db::Value opt(const std::optional<Money>& v) {
    return v ? db::Value(*v) : db::Value();
}
db::Value opt(const std::optional<Quantity>& v) {
    return v ? db::Value(*v) : db::Value();
}
db::Value opt(const std::optional<Price>& v) {
    return v ? db::Value(*v) : db::Value();
}

// State for printing a single form. Rows read by items() pile up in summ_ and texts pile up in
// excel_, so a second form needs a new object, as printInventoryForm() makes one for each call.
class FormPrint {
public:
    // Prepares what the forms have in common: the template and output folders, the organisation's
    // name in slot 1 and the two settings that steer reading and export. `form` is used here for
    // its template and is not kept, while the copy's name, the filter and the choice are held by
    // value.
    FormPrint(shell::Session& s, const QString& copy, const grids::GridCondition& filter,
              const QString& code, const FormsChoice& c, const InventoryForm& form)
        : s_(s),
          db_(s.database()),
          copy_(copy),
          filter_(filter),
          code_(code),
          c_(c),
          excel_(db_, form.templ, s.odate.GetDate()),
          cursors_(s) {
        excel_.SetEnableNull(true);
        const QDir program(paths::programFolder());
        excel_.SetPath(program.filePath(QStringLiteral("templates")),
                       program.filePath(QStringLiteral("Выходные формы")));
        excel_.SetText(1, s_.oorg.GetCur_organfull().trimmed());
        // True when the setting asks for the kind and the copy really has a "vidb" column. Both
        // tests matter: items() names c.vidb in its statement on the strength of this flag, and
        // that statement would fail on a copy without the column.
        vidbShown_ =
            s_.oadm.SelectParameterLocSet(QStringLiteral("ob_var5_vidb"), 0, 0, QStringLiteral("1"))
                    .trimmed() == u"1" &&
            db_.columnsOf(copy_).contains(QStringLiteral("vidb"));
        // Read once and passed on to the export calls of sheet() and foodReceipts(). The default
        // is "0", so cell-by-cell output has to be switched on in the settings.
        cellByCell_ =
            s_.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {}, QStringLiteral("0"))
                .trimmed() == u"1";
    }

    // `handled` is set before anything can fail, so a refused form still counts as taken by this
    // printer. A refusal comes back as a message and no form method runs after it.
    FormsOutcome run() {
        out_.handled = true;
        out_.message = formRefusal(code_, vidbShown_, c_.kind, c_.account);
        if (!out_.message.isEmpty()) {
            return out_;
        }
        // Some codes share a method and differ by the flag passed: 2 and 8 go to list(), 4 and 12
        // to cards(), 9 and 10 to reconciliation(). The comparisons need a trimmed code, which
        // printInventoryForm() supplies.
        if (code_ == u"1") {
            sheet();
        } else if (code_ == u"2" || code_ == u"8") {
            list(code_ == u"2");
        } else if (code_ == u"5") {
            discrepancies();
        } else if (code_ == u"11") {
            turnover();
        } else if (code_ == u"3") {
            byDocuments();
        } else if (code_ == u"4" || code_ == u"12") {
            cards(code_ == u"12");
        } else if (code_ == u"6") {
            foodReceipts();
        } else if (code_ == u"7") {
            foodConsumption();
        } else {
            // Takes codes 9 and 10, the two left over from printInventoryForm()'s list. A code
            // added to that list without a branch above would land here and print a
            // reconciliation.
            reconciliation(code_ == u"10");
        }
        return out_;
    }

private:
    QString dmy(const QDate& d) const { return excel_.GetDateStr(QStringLiteral("d0.mm.YY"), d); }
    QString longDate(const QDate& d) const {
        return excel_.GetDateStr(QStringLiteral("d0 MM2 YY г."), d);
    }

    // Slots 8, 9, 25 and the commission.
    void countSlots(bool toEight) {
        const QDate today = s_.odate.GetDate();
        excel_.SetText(8, s_.oorg.GetCur_okpo());
        excel_.SetText(9, dmy(today));
        excel_.SetText(25, longDate(today));
        for (const auto& [n, text] : commissionSlots(output::commissionOf(s_), toEight)) {
            excel_.SetText(n, text);
        }
    }

    // The classification parts of a place and kind, blank-padded to their widths.
    KbkParts kbkOf(const QString& place, const QString& vidb, QString* podrazd = nullptr) {
        // Items repeat the same few places and kinds, so the directory is asked once per place and
        // once per kind, and later rows take the answer from places_ and adm_. Changing a lookup
        // here means checking that its result still depends on the cache key alone.
        auto it = places_.find(place);
        if (it == places_.end()) {
            const int size = s_.pub.m_size_cstat;
            // The lookup goes in two steps: the place gives its "podrazd" code, and that code
            // gives "cstat" and "vrash". The unpadded code is stored beside the parts because
            // callers may want it through `podrazd`, while the section holds it at four
            // characters.
            const QString p =
                s_.oorg.Get_mestxr_param(place, QStringLiteral("podrazd")).text().trimmed();
            KbkParts k;
            k.section = fit(p, 4);
            k.cstat =
                fit(s_.oorg.Get_podrazd_param(p, QStringLiteral("cstat")).text().trimmed(), size);
            k.vrash =
                fit(s_.oorg.Get_podrazd_param(p, QStringLiteral("vrash")).text().trimmed(), 3);
            it = places_.emplace(place, std::make_pair(p, k)).first;
        }
        // A copy is filled in, not the cached entry, because the kind and the administrator code
        // belong to this call. Two rows of one place with different kinds share the cached
        // section, cstat and vrash and still get their own vidb and adm.
        KbkParts k = it->second.second;
        k.vidb = vidb;
        auto adm = adm_.find(vidb);
        if (adm == adm_.end()) {
            adm = adm_.emplace(vidb, fit(s_.oorg.Get_statadm(s_.pub.m_kodorg, vidb).trimmed(), 3))
                      .first;
        }
        k.adm = adm->second;
        if (podrazd) {
            *podrazd = it->second.first;
        }
        return k;
    }

    // The item rows of the copy the form takes, with what the directory adds.
    std::vector<HeldItem> items(FormRows rows) {
        db::Args args;
        db::Args markArgs;
        const grids::GridCondition all = formRowCondition(FormRows::Items, filter_, false);
        const QString table = QStringLiteral("temp.") + db::Database::quoteName(copy_);
        bool marked = false;
        // When marked items are asked for, the rows inside the filter are first counted with
        // fl_sel. formRowCondition() is told whether there are any, so it can tell "some are
        // marked" from "none are". A failed count leaves `marked` false, the same as no marks.
        if (rows == FormRows::MarkedItems) {
            const auto n =
                db_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE fl_sel AND ").arg(table) +
                               all.sql(markArgs),
                           markArgs);
            marked = n && n->integer() > 0;
        }
        const grids::GridCondition where = formRowCondition(rows, filter_, marked);
        // The filter stands inside the subquery, where its bare column names can mean just the
        // copy's columns; after the join a name such as sch would exist on both sides. The copy's
        // rowid is carried out as rn to keep the copy's own order. The join drops rows whose item
        // the directory lacks. The three texts go in through one arg() call, so a percent sign
        // inside the condition is not taken for a placeholder.
        const QString sql =
            QStringLiteral(
                "SELECT c.kodxr, c.imxr, c.immol, %1, c.kodmat, c.immat, c.sch, m.sch, m.numinv, "
                "m.edizm, c.kolm_ok, c.summ_ok, c.cena_ok, c.summ_o1, c.summ_d, c.summ_k FROM "
                "(SELECT rowid AS rn, * FROM %2 WHERE %3) c JOIN materspr m ON m.kod = c.kodmat "
                "ORDER BY c.rn")
                .arg(vidbShown_ ? QStringLiteral("c.vidb") : QStringLiteral("NULL"), table,
                     where.sql(args));
        std::vector<HeldItem> out;
        const auto got = db_.query(sql, args);
        if (!got) {
            // A failed query gives an empty list, which callers can't tell from a copy without
            // matching rows.
            return out;
        }
        for (auto r : *got) {
            HeldItem h;
            h.kodxr = r[0].text().trimmed();
            h.imxr = r[1].text().trimmed();
            h.immol = r[2].text().trimmed();
            // Without a kind column the query yields NULL in r[3], and the kind chosen for the
            // form stands for all its rows.
            h.vidb = vidbShown_ ? r[3].text().trimmed() : c_.kind.trimmed();
            // Must follow the two assignments above, since the place and the kind are the keys of
            // the lookup. It fills h.podrazd as well.
            h.kbk = kbkOf(h.kodxr, h.vidb, &h.podrazd);
            h.kodmat = r[4].text().trimmed();
            h.immat = r[5].text();
            // The account is cut to its first six characters but not trimmed, while the
            // directory's own account in the next field is trimmed whole. Comparing the two needs
            // that difference in mind.
            h.sch = r[6].text().left(6);
            h.dirSch = r[7].text().trimmed();
            h.numinv = r[8].text().trimmed();
            h.edizm = r[9].text().trimmed();
            h.kolm_ok = r[10].quantity();
            h.summ_ok = r[11].money();
            h.cena_ok = r[12].fixed<6>();
            // Pushed in step with `out`, so summ_[i] belongs to the i-th item returned.
            // reconciliation() relies on this pairing, and it holds while items() runs once per
            // object, because summ_ is not emptied here.
            summ_.push_back({r[13].money(), r[14].money(), r[15].money()});
            out.push_back(h);
        }
        return out;
    }

    // The common end of the forms that save a workbook. A method that returns before reaching it
    // leaves ok and file as they were, so an early return reports no success unless the method has
    // set ok itself.
    void done(const shell::ExcelResult& r) {
        out_.ok = r.ok;
        out_.file = excel_.savedFile();
    }

    // The inventory sheet, one page per person.
    void sheet() {
        const QString accountLine = filterAccountLine(c_.kind, c_.account);
        excel_.SetText(28, c_.kindCaption);
        countSlots(false);
        const std::vector<HeldItem> held = items(FormRows::Held);
        // Names, not codes, are collected, and a set keeps one of each. Slot 6 gets the place when
        // the whole sheet has a single one; with two or more it is left unset, as no single name
        // would be right.
        std::set<QString> places;
        for (const HeldItem& h : held) {
            places.insert(h.imxr);
        }
        if (places.size() == 1) {
            excel_.SetText(6, *places.begin());
        }
        const QStringList persons = inventorySheetPersons(held);
        out_.ok = true;  // nothing held prints nothing
        for (int i = 0; i < persons.size(); ++i) {
            std::vector<HeldItem> mine;
            // Picks this person's rows by name in the order items() gave them. The comparison is
            // on the trimmed immol, the same text inventorySheetPersons() has to return for the
            // rows to be found.
            for (const HeldItem& h : held) {
                if (h.immol == persons[i]) {
                    mine.push_back(h);
                }
            }
            excel_.SetText(27, persons[i]);
            // The person, post and account of the heading are filled when one person holds
            // everything. With several persons slots 22, 23 and 24 stay unset, and slot 27 alone
            // names the person of each page.
            if (persons.size() == 1) {
                excel_.SetText(23, persons[i]);
                // The post is looked up by name because the rows carry no person code here.
                // Several records may share a name, so blank posts are skipped and the lowest
                // c_tab decides. No match leaves an empty text in the slot.
                const auto post = db_.scalar(
                    u"SELECT dolgnost FROM mol WHERE trim(im) = ? AND trim(coalesce(dolgnost, '')) "
                    u"<> '' ORDER BY c_tab LIMIT 1",
                    {persons[i]});
                excel_.SetText(22, post ? post->text() : QString());
                excel_.SetText(24, inventorySheetAccount(mine, accountLine));
            }
            std::vector<db::Args> rows;
            for (const SheetLine& l : inventorySheetLines(mine)) {
                // The quantity and the sum go in twice, first for the kol and summ columns and
                // again for kol_f and summ_f, so both pairs on the sheet start out equal.
                rows.push_back({l.vidb, l.text, l.kodmat, l.numinv, l.edizm, opt(l.cena),
                                opt(l.kol), opt(l.sum), opt(l.kol), opt(l.sum), l.formatline});
            }
            const QString t = cursors_.make({"vidb", "text", "kodmat", "numinv", "edizm", "cena",
                                             "kol", "summ", "kol_f", "summ_f", "formatline"},
                                            QStringLiteral("SSSSSPQMQMI"), rows);
            if (t.isEmpty()) {
                out_.ok = false;
                return;
            }
            // The last argument is true while more persons follow and false on the final page.
            // With three persons the calls get true, true, false, so the workbook is finished
            // once, with the last page.
            const shell::ExcelResult r = excel_.lAddList(t, cellByCell_, i + 1 < persons.size());
            if (!r) {
                out_.ok = false;
                return;
            }
            ++out_.sheets;
            out_.file = excel_.savedFile();
        }
    }

    // The inventory lists of the unified form, with the accounts' table (`twoTables`) or in
    // the second variant.
    void list(bool twoTables) {
        excel_.SetText(2, longDate(c_.from));
        excel_.SetText(3, longDate(c_.to));
        excel_.SetText(4, dmy(c_.from));
        excel_.SetText(5, dmy(c_.to));
        // The choice's name is used just when its code is filled in. A blank code means no single
        // place was chosen, and the slot is then cleared whatever placeName holds.
        excel_.SetText(6, c_.place.trimmed().isEmpty() ? QString() : c_.placeName);
        excel_.SetText(7, QStringLiteral("по счету:  ") + c_.account);
        countSlots(twoTables);
        excel_.SetText(20, s_.oorg.GetCur_rukfio());
        excel_.SetText(21, s_.oorg.GetCur_glavfio());
        excel_.SetText(23, c_.person.trimmed().isEmpty() ? QString() : c_.personName);
        // A blank kind is looked up as "0", here and for the administrator code. The original
        // c_.kind still goes to inventoryListAccount(), which therefore sees that no kind was
        // chosen.
        const QString kind = c_.kind.trimmed().isEmpty() ? QStringLiteral("0") : c_.kind.trimmed();
        std::optional<KbkParts> place;
        // `place` stays empty when no place is chosen, which is how inventoryListAccount() learns
        // that there are no parts of a place to put in the account line.
        if (!c_.place.trimmed().isEmpty()) {
            KbkParts k = kbkOf(c_.place.trimmed(), kind);
            place = k;
        }
        // The administrator code whole here, right-trimmed.
        QString adm = s_.oorg.Get_statadm(s_.pub.m_kodorg, kind);
        // Blanks are taken off the right end alone, since trimmed() would also drop leading ones
        // and shift the code's characters. The code is not cut to three characters as kbkOf()
        // does.
        while (!adm.isEmpty() && adm.back().isSpace()) {
            adm.chop(1);
        }
        excel_.SetText(24,
                       inventoryListAccount(adm, place, c_.kind, c_.account, s_.pub.m_size_cstat));
        // The post depends on the pair of place and person, so it is looked up when both are
        // chosen. Otherwise slot 22 is not set at all.
        if (!c_.place.trimmed().isEmpty() && !c_.person.trimmed().isEmpty()) {
            excel_.SetText(22, s_.oorg
                                   .Get_mol_param(c_.place.trimmed(), c_.person.trimmed(),
                                                  QStringLiteral("dolgnost"))
                                   .text());
        }
        const std::vector<ListRow> rows = inventoryListRows(items(FormRows::Held), twoTables);
        // Counts the rows as printed, after inventoryListRows() has worked on the items, so the
        // number agrees with the last npp of the table and not with the rows of the copy.
        excel_.SetText(26, shell::propis_1c(Quantity::fromWhole(std::int64_t(rows.size()))));
        std::vector<db::Args> one;
        std::vector<db::Args> two;
        int n = 0;
        for (const ListRow& r : rows) {
            ++n;
            if (twoTables) {
                one.push_back({n, r.plain, r.numinv, r.edizm, r.price(), r.kol, r.sum});
                two.push_back({n, r.sch, r.kol, r.sum});
            } else {
                // The name at the full width of the statement's names, then the code.
                one.push_back({n, r.plain.leftJustified(kNameWidth, u' ') + r.kodmat, r.numinv,
                               r.edizm, r.price(), r.kol, r.sum, r.kol, r.sum});
            }
        }
        if (twoTables) {
            const QString t1 =
                cursors_.make({"npp", "immat", "numinv", "edizm", "cena", "kol", "summ"},
                              QStringLiteral("ISSSPQM"), one);
            const QString t2 =
                cursors_.make({"npp", "sch", "kol", "summ"}, QStringLiteral("ISQM"), two);
            // Both cursors are needed for the export, so the failure of either one ends the form
            // before done().
            if (t1.isEmpty() || t2.isEmpty()) {
                return;
            }
            // The cursor names travel as one comma-separated text, the items' table first and the
            // accounts' table second. The order has to be the one in which the template expects
            // its tables.
            done(excel_.ExportTablesToExel(t1 + u',' + t2, true));
        } else {
            const QString t = cursors_.make(
                {"npp", "immat", "numinv", "edizm", "cena", "kol_f", "summ_f", "kol", "summ"},
                QStringLiteral("ISSSPQMQM"), one);
            if (t.isEmpty()) {
                return;
            }
            excel_.SelectCursor(t);
            done(excel_.ExportToExel());
        }
    }

    // The discrepancy statement: every row of the copy whose item and unit exist.
    void discrepancies() {
        excel_.SetText(6, c_.place.trimmed().isEmpty() ? QString() : c_.placeName);
        excel_.SetText(23, c_.person.trimmed().isEmpty() ? QString() : c_.personName);
        countSlots(false);
        const QString table = QStringLiteral("temp.") + db::Database::quoteName(copy_);
        // Works on the copy directly and applies neither the filter nor the marks. Unit names are
        // compared trimmed on both sides, and the name printed is the one from edizm. An item with
        // an unknown unit is left out by the EXISTS, so the running number has no gaps.
        const auto got = db_.query(
            QStringLiteral("SELECT c.immat, c.kodmat, (SELECT e.im FROM edizm e WHERE trim(e.im) = "
                           "trim(m.edizm) LIMIT 1), c.sch, c.cena_ok FROM %1 c JOIN materspr m ON "
                           "m.kod = c.kodmat WHERE EXISTS (SELECT 1 FROM edizm e WHERE trim(e.im) "
                           "= trim(m.edizm)) ORDER BY c.rowid")
                .arg(table));
        if (!got) {
            return;
        }
        std::vector<db::Args> rows;
        int n = 0;
        for (auto r : *got) {
            rows.push_back({++n, r[0].text(), r[1].text(), r[2].text().trimmed(), r[3].text(),
                            r[4].fixed<6>()});
        }
        const QString t = cursors_.make({"npp", "immat", "kodmat", "edizm", "sch", "cena"},
                                        QStringLiteral("ISSSSP"), rows);
        if (t.isEmpty()) {
            return;
        }
        excel_.SelectCursor(t);
        done(excel_.ExportToExel());
    }

    // The turnover statement of non-financial assets: every row of the copy whose item the
    // directory holds, whatever the grid shows, by name, and the total of the item rows.
    void turnover() {
        excel_.SetText(2, dmy(s_.odate.GetDate()));
        excel_.SetText(3, excel_.GetDateStr(QStringLiteral("MM1 YY г."), c_.to));
        excel_.SetText(8, s_.oorg.GetCur_okpo());
        excel_.SetText(6, c_.place.trimmed().isEmpty() ? QString() : c_.placeName);
        excel_.SetText(23, c_.person.trimmed().isEmpty() ? QString() : c_.personName);
        if (!c_.account.trimmed().isEmpty()) {
            excel_.SetText(9, filterAccountLine(c_.kind, c_.account));
        }
        excel_.SetText(11, excel_.GetDateStr(QStringLiteral("1 MM2 YY г."), c_.from));
        excel_.SetText(12, excel_.GetDateStr(QStringLiteral("MM1"), c_.to));
        // The first day of the month after the period's end. For an end of 15.12.2023 the date
        // built is 01.12.2023, and one month more gives 01.01.2024, so the year turns over by
        // itself.
        excel_.SetText(13, excel_.GetDateStr(QStringLiteral("1 MM2 YY г."),
                                             QDate(c_.to.year(), c_.to.month(), 1).addMonths(1)));
        // The sides of the opening balance, the two turnovers and the closing balance.
        const char* const sides[] = {"дебет", "дебет", "кредит", "дебет"};
        // Fills slots 24 to 27 in the order of the four column pairs. A slot number has its
        // meaning from the form's template: 25 is a long date in countSlots() and a side of the
        // balance here, so the two must not be used on one form.
        for (int i = 0; i < 4; ++i) {
            excel_.SetText(24 + i, QString::fromUtf8(sides[i]));
        }
        const QString table = QStringLiteral("temp.") + db::Database::quoteName(copy_);
        const auto got = db_.query(
            QStringLiteral("SELECT m.numinv, c.immat, m.edizm, c.kolm_on, c.summ_on, c.kolm_d, "
                           "c.summ_d, c.kolm_k, c.summ_k, c.kolm_ok, c.summ_ok, c.gr3 FROM %1 c "
                           "JOIN materspr m ON m.kod = c.kodmat ORDER BY c.immat, c.rowid")
                .arg(table));
        if (!got) {
            return;
        }
        // The four quantities and sums stand in the order opening, debit turnover, credit
        // turnover, closing. The same index i runs through the query's columns, the printed row
        // and the totals.
        std::vector<db::Args> rows;
        std::array<Quantity, 4> kol{};
        std::array<Money, 4> sum{};
        int n = 0;
        for (auto r : *got) {
            db::Args line{++n, r[0].text().trimmed(), r[1].text(), r[2].text().trimmed()};
            // Rows with another gr3 are printed too, but they stay out of the totals. Adding them
            // as well would count amounts again wherever such a row sums up item rows.
            const bool item = r[11].integer() == 1;
            for (int i = 0; i < 4; ++i) {
                // Column pairs begin at r[3]: i = 0 reads 3 and 4, i = 1 reads 5 and 6, i = 2
                // reads 7 and 8, i = 3 reads 9 and 10. Adding a column before kolm_on in the query
                // would shift all of them, and gr3 at r[11] too.
                const Quantity q = r[3 + 2 * i].quantity();
                const Money m = r[4 + 2 * i].money();
                line.push_back(q);
                line.push_back(m);
                if (item) {
                    kol[i] = kol[i] + q;
                    sum[i] = sum[i] + m;
                }
            }
            // The formatline value: 0 for a row of the copy, 1 for the total row added below the
            // loop.
            line.push_back(0);
            rows.push_back(line);
        }
        // The total takes the next running number, so after twelve rows it gets 13. It is added
        // even when the copy gave no rows, and then shows zeros.
        db::Args total{++n, QString(), QStringLiteral("ИТОГО:"), QString()};
        for (int i = 0; i < 4; ++i) {
            total.push_back(kol[i]);
            total.push_back(sum[i]);
        }
        total.push_back(1);
        rows.push_back(total);
        const QString t = cursors_.make(
            {"npp", "numinv", "immat", "edizm", "kolm_on", "summ_on", "kolm_d", "summ_d", "kolm_k",
             "summ_k", "kolm_ok", "summ_ok", "formatline"},
            QStringLiteral("ISSSQMQMQMQMI"), rows);
        if (t.isEmpty()) {
            return;
        }
        excel_.SelectCursor(t);
        // Passes true where foodReceipts() passes cellByCell_, so the setting has no say in how
        // this form is written.
        done(excel_.ExportToExel(true));
    }

    // The items received and written off by the documents of the last computation's period:
    // a table of receipts and one of write-offs.
    void byDocuments() {
        excel_.SetText(2, QStringLiteral("с ") +
                              excel_.GetDateStr(QStringLiteral("d0.mm.YY г."), c_.from) +
                              QStringLiteral(" по ") +
                              excel_.GetDateStr(QStringLiteral("d0.mm.YY г."), c_.to));
        db::Args codes;
        std::set<QString> seen;
        for (const HeldItem& h : items(FormRows::Items)) {
            // An item may stand in the copy several times, under different places or persons. The
            // set keeps its code from being bound more than once in the condition below.
            if (seen.insert(h.kodmat).second) {
                codes.push_back(h.kodmat);
            }
        }
        QStringList tables;
        // One table per operation code, "20" for receipts and "30" for write-offs. The loop's
        // order is the order of the tables in the export.
        for (const char* oper : {"20", "30"}) {
            // Starts from a copy of the period's condition each time, because the appended parts
            // are specific to this pass. Each part brings its values along with its text, which
            // keeps the question marks and the arguments in the same order.
            db::SqlCondition where = c_.period;
            where.append({QStringLiteral("dv.oper = ?"), {QString::fromLatin1(oper)}});
            where.append({QStringLiteral("d.koddok <> ?"), {QStringLiteral("90")}});
            where.append(db::SqlCondition::in(QStringLiteral("dv.kodmat"), codes));
            const QString sql =
                QStringLiteral("SELECT dv.kodmat, m.immat, d.datdok, (SELECT v.imdok FROM viddokb v "
                               "WHERE v.kod = d.koddok LIMIT 1), d.numdok, dv.kolm, dv.summ FROM ") +
                QString::fromLatin1(kMaterialLines) +
                QStringLiteral(" JOIN materspr m ON m.kod = dv.kodmat JOIN materspr_dop mdop ON "
                               "mdop.c_mat = m.c_tab WHERE ") +
                where.sql + QStringLiteral(" ORDER BY m.immat, d.datdok, dv.rowid");
            const auto got = db_.query(sql, where.args);
            // A failure in either pass ends the form, so a workbook with receipts but no
            // write-offs is not produced.
            if (!got) {
                return;
            }
            std::vector<DocumentLine> lines;
            for (auto r : *got) {
                lines.push_back({r[0].text().trimmed(), r[1].text(), r[2].date(), r[3].text(),
                                 r[4].text(), r[5].quantity(), r[6].money()});
            }
            std::vector<db::Args> rows;
            for (const DocumentTableLine& l : documentTableLines(lines)) {
                // documentTableLines() returns lines of more than one sort, told apart by
                // formatline. A line without a number gets an empty npp and not a zero.
                rows.push_back({l.npp ? db::Value(*l.npp) : db::Value(), l.name, opt(l.kol),
                                opt(l.cena), opt(l.sum), l.document, l.formatline});
            }
            const QString t = cursors_.make(
                {"npp", "immat", "kol", "cena", "summ", "document", "formatline"},
                QStringLiteral("ISQPMSI"), rows);
            if (t.isEmpty()) {
                return;
            }
            tables << t;
        }
        done(excel_.ExportTablesToExel(tables.join(u','), true));
    }

    // The movement rows of the card's items: the lines of the period, what moves the stored
    // openings to the period's start, the openings and, with `offBalance`, the rows of the
    // off-balance accounts. False when a statement failed.
    bool cardRows(const db::Args& codes, const QDate& balanceDate, bool offBalance,
                  std::vector<CardRow>& out) {
        // Maps place code and person code to place name and person name. Both codes form the key
        // because a person's code is looked up within a place. It is read once here so that naming
        // thousands of rows costs no further queries.
        std::map<std::pair<QString, QString>, std::pair<QString, QString>> names;
        const auto pairs = db_.query(
            u"SELECT x.kod, x.im, m.kodmol, m.im FROM mestxr x JOIN mol m ON m.c_xr = x.c_tab "
            u"WHERE x.c_org = ?",
            {s_.pub.m_kodorg});
        if (!pairs) {
            return false;
        }
        for (auto r : *pairs) {
            // try_emplace keeps the first entry for a pair of codes and ignores later ones. Keys
            // are trimmed, and the lookup below trims the row's codes in the same way.
            names.try_emplace({r[0].text().trimmed(), r[2].text().trimmed()}, r[1].text().trimmed(),
                              r[3].text().trimmed());
        }
        auto named = [&](CardRow& row) {
            // The codes are trimmed even if no name is found, so that rows from different tables
            // agree on them. A pair the directory lacks keeps its empty names, and the row is
            // still used.
            row.kodxr = row.kodxr.trimmed();
            row.kodmol = row.kodmol.trimmed();
            if (const auto it = names.find({row.kodxr, row.kodmol}); it != names.end()) {
                row.imxr = it->second.first;
                row.immol = it->second.second;
            }
        };
        // Lines are matched to the card's account by its first three characters: with "105.36"
        // chosen, a line on any account beginning with "105" takes part.
        const QString acc3 = c_.account.left(3);
        const db::SqlCondition items = db::SqlCondition::in(QStringLiteral("dv.kodmat"), codes);
        // The lines of a span of dates: into the period's amounts (`sign` 0) or added to (+1)
        // or taken from (-1) the opening.
        auto lines = [&](const db::SqlCondition& dates, int sign) {
            db::SqlCondition where{QStringLiteral("d.c_org = ?"), {s_.pub.m_kodorg}};
            where.append(dates);
            where.append(items);
            // The two computed columns say how a line touches the account: r[9] is a receipt, with
            // the account on the schd side and operation 20, and r[10] is an issue, with it on the
            // schk side and operation 30. The operation test keeps one line from being both.
            const QString sql =
                QStringLiteral(
                    "SELECT d.counter, d.datdok, (SELECT v.imdok FROM viddokb v WHERE v.kod = "
                    "d.koddok LIMIT 1), d.numdok, d.soder, o.vidb, dv.kodxr, dv.kodmol, "
                    "dv.kodmat, substr(o.schd, 1, 3) = ? AND dv.oper = '20', substr(o.schk, 1, "
                    "3) = ? AND dv.oper = '30', dv.kolm, dv.summ FROM ") +
                QString::fromLatin1(kMaterialLines) + QStringLiteral(" WHERE ") + where.sql;
            // The two question marks of the select list come before those of the WHERE part, so
            // the account has to be bound twice ahead of the condition's values.
            db::Args args{acc3, acc3};
            args.insert(args.end(), where.args.begin(), where.args.end());
            const auto got = db_.query(sql, args);
            if (!got) {
                return false;
            }
            for (auto r : *got) {
                CardRow row;
                row.kodmat = r[8].text().trimmed();
                row.vidb = r[5].text().trimmed();
                row.kodxr = r[6].text();
                row.kodmol = r[7].text();
                const bool receipt = r[9].integer() != 0;
                const bool issue = r[10].integer() != 0;
                const Quantity q = r[11].quantity();
                const Money m = r[12].money();
                // Period lines keep their document's key, date and texts, since they are printed
                // one by one. A line that is neither receipt nor issue still makes a row here,
                // with no amounts set.
                if (sign == 0) {
                    row.docKey = r[0].integer();
                    row.date = r[1].date();
                    row.kindName = r[2].text().trimmed();
                    row.number = r[3].text().trimmed();
                    row.content = r[4].text().trimmed();
                    if (receipt) {
                        row.kolD = q;
                        row.sumD = m;
                    } else if (issue) {
                        row.kolK = q;
                        row.sumK = m;
                    }
                } else {
                    row.rowClass = CardRowClass::Opening;
                    // Without off-balance accounts the openings share the documents' order value;
                    // with them they get one of their own. The stored balances below use the same
                    // rule, and the two places must agree.
                    row.kindOrder = offBalance ? kCardOrderOpening : kCardOrderDocument;
                    // Lines taken away from the opening count as the other side's.
                    const bool toReceipts = sign > 0 ? receipt : issue;
                    const bool toIssues = sign > 0 ? issue : receipt;
                    // An example for sign -1: a receipt of 10 inside the span is already part of
                    // the stored balance, so it is put into kolBeforeK and lowers the opening by
                    // 10. With sign +1 the same receipt would go into kolBeforeD and raise it.
                    if (toReceipts) {
                        row.kolBeforeD = q;
                        row.sumBeforeD = m;
                    } else if (toIssues) {
                        row.kolBeforeK = q;
                        row.sumBeforeK = m;
                    } else {
                        continue;  // it moves no opening
                    }
                }
                named(row);
                out.push_back(std::move(row));
            }
            return true;
        };
        // Both ends of the period are included. The opening is therefore the state before c_.from,
        // and the lines of that day count as movement.
        if (!lines({QStringLiteral("d.datdok >= ? AND d.datdok <= ?"), {c_.from, c_.to}}, 0)) {
            return false;
        }
        // Balances are stored for one date, which need not be the first day of the period. The
        // span holds the dates in between and the direction in which their lines count; when it is
        // empty the stored balances need no correction.
        const ledger::OpeningSpan span = ledger::openingSpan(balanceDate, c_.from);
        if (!span.empty() && !lines(spanDates(span), span.sign)) {
            return false;
        }
        {
            // Reads the balances stored for exactly balanceDate. They go to kolBalance and
            // sumBalance, apart from the Before amounts, and aggregateCardRows() receives both
            // kinds of row together.
            db::SqlCondition where{QStringLiteral("dv.c_org = ? AND dv.datoper = ?"),
                                   {s_.pub.m_kodorg, balanceDate}};
            where.append(items);
            const auto got = db_.query(
                QStringLiteral("SELECT dv.kodmat, dv.vidb, dv.kodxr, dv.kodmol, dv.kolm, dv.summ "
                               "FROM ostatmat dv WHERE ") +
                    where.sql,
                where.args);
            if (!got) {
                return false;
            }
            for (auto r : *got) {
                CardRow row;
                row.rowClass = CardRowClass::Opening;
                row.kindOrder = offBalance ? kCardOrderOpening : kCardOrderDocument;
                row.kodmat = r[0].text().trimmed();
                row.vidb = r[1].text().trimmed();
                row.kodxr = r[2].text();
                row.kodmol = r[3].text();
                row.kolBalance = r[4].quantity();
                row.sumBalance = r[5].money();
                named(row);
                out.push_back(std::move(row));
            }
        }
        // Up to here the rows are the same for both card forms. The off-balance table is read for
        // form 12 alone.
        if (!offBalance) {
            return true;
        }
        // There is an upper bound but no lower one: the rows before c_.from make up the
        // off-balance opening, as this table has no stored balance to start from.
        db::SqlCondition where{QStringLiteral("dv.c_org = ? AND dv.data <= ?"),
                               {s_.pub.m_kodorg, c_.to}};
        where.append(items);
        const auto got =
            db_.query(QStringLiteral("SELECT dv.c_tab, dv.data, dv.kodmat, dv.kodxr, dv.kodmol, "
                                     "dv.kodxr2, dv.kodmol2, dv.kolm, dv.summ, dv.vidb, dv.sch "
                                     "FROM table_mater_zabal dv WHERE ") +
                          where.sql,
                      where.args);
        if (!got) {
            return false;
        }
        for (auto r : *got) {
            const QDate on = r[1].date();
            // The first place and person receive, the second pair gives. A record with both is a
            // move between places: 5 units make a receipt of 5 for the first pair and an issue of
            // 5 for the second. A record with neither place makes no row.
            const bool receiving = !r[3].text().trimmed().isEmpty();
            const bool giving = !r[5].text().trimmed().isEmpty();
            // A record dated on the period's first day is a movement, not part of the opening,
            // which matches the rule for the document lines.
            const bool before = on < c_.from;
            for (const bool receipt : {true, false}) {
                if (receipt ? !receiving : !giving) {
                    continue;
                }
                CardRow row;
                row.kodmat = r[2].text().trimmed();
                row.vidb = r[9].text().trimmed();
                row.kodxr = r[receipt ? 3 : 5].text();
                row.kodmol = r[receipt ? 4 : 6].text();
                const Quantity q = r[7].quantity();
                const Money m = r[8].money();
                if (before) {
                    row.rowClass = CardRowClass::Opening;
                    row.kindOrder = kCardOrderOpening;
                    (receipt ? row.kolBeforeD : row.kolBeforeK) = q;
                    (receipt ? row.sumBeforeD : row.sumBeforeK) = m;
                } else {
                    // Gets both flags besides the side at hand, so the text can tell a move
                    // between two places from a plain receipt or issue.
                    const OffBalanceText t =
                        offBalanceText(receipt, receiving, giving, r[10].text());
                    row.kindOrder = kCardOrderOffBalance;
                    row.docKey = r[0].integer();
                    row.date = on;
                    row.kindName = t.kindName;
                    row.content = t.content;
                    (receipt ? row.kolD : row.kolK) = q;
                    (receipt ? row.sumD : row.sumK) = m;
                }
                named(row);
                out.push_back(std::move(row));
            }
        }
        return true;
    }

    // The cards of the items, one sheet each, with (`offBalance`) or without the off-balance
    // accounts.
    void cards(bool offBalance) {
        const QDate today = s_.odate.GetDate();
        excel_.SetText(8, s_.oorg.GetCur_okpo());
        excel_.SetText(9, dmy(today));
        excel_.SetText(24, c_.account);
        excel_.SetText(26, c_.accountName);
        excel_.SetText(25, longDate(today));
        excel_.SetText(20, shell::registryChiefAccountantPost(s_.oadm).trimmed());
        excel_.SetText(21, s_.oorg.GetCur_glavfio().trimmed());
        // The items: distinct code and name pairs, by name.
        std::set<std::pair<QString, QString>> pairs;
        // The name stands first in the pair, which makes the set sort by name and then by code. An
        // item held in several places gives one pair, and a code met under two names gives two,
        // each with its own sheet.
        for (const HeldItem& h : items(FormRows::MarkedItems)) {
            pairs.insert({h.immat.trimmed(), h.kodmat});
        }
        out_.ok = true;  // no items print nothing
        if (pairs.empty()) {
            return;
        }
        db::Args codes;
        for (const auto& [name, code] : pairs) {
            codes.push_back(code);
        }
        const QDate balanceDate = shell::cls_Material(db_, s_.pub, s_.oadm).balanceDate();
        std::vector<CardRow> raw;
        // The rows of all items are read in one go and split by item afterwards, which spares a
        // round of queries per sheet.
        if (!cardRows(codes, balanceDate, offBalance, raw)) {
            out_.ok = false;
            return;
        }
        std::map<QString, std::vector<CardMovement>> byItem;
        for (CardMovement& m : aggregateCardRows(raw)) {
            // The classification is added after the rows have been grouped, so it is looked up per
            // movement and not per raw row. The trimmed place code is what the cache of kbkOf()
            // needs to find its entry.
            m.kbk = kbkOf(m.kodxr, m.vidb);
            byItem[m.kodmat].push_back(std::move(m));
        }
        QStringList itemNames;
        for (const auto& [name, code] : pairs) {
            itemNames << name;
        }
        // Names are worked out for all sheets together, in the order of `pairs`, so sheetNames[i -
        // 1] belongs to the i-th card.
        const QStringList sheetNames = cardSheetNames(itemNames);
        const int count = int(pairs.size());
        shell::ExcelResult r;
        QString t;
        int i = 0;
        for (const auto& [name, code] : pairs) {
            excel_.SetText(27, name);
            const auto numinv = s_.oorg.GetFieldOnMaterial(code, QStringLiteral("numinv"));
            excel_.SetText(28, numinv ? numinv->text().trimmed() : QString());
            // An item without movements has no entry in byItem; the index then creates an empty
            // one, and the item still gets its sheet.
            const CardSheet sheet = cardSheet(byItem[code]);
            excel_.SetText(6, sheet.place);
            excel_.SetText(23, sheet.person);
            std::vector<db::Args> rows;
            rows.reserve(sheet.lines.size());
            for (const CardLine& l : sheet.lines) {
                // The QString() values fill the columns empty1, empty2 and empty3, which the
                // cursor must have although the card has nothing for them. The row has 14 values,
                // the number that refill() is given below.
                rows.push_back({l.date, l.number, l.content, QString(), QString(), opt(l.price),
                                QString(), opt(l.kolD), opt(l.sumD), opt(l.kolK), opt(l.sumK),
                                opt(l.kolOst), opt(l.sumOst), l.formatline});
            }
            // One cursor for all sheets, its rows replaced for each.
            if (t.isEmpty()) {
                t = cursors_.make(
                    {"datdok", "numdok", "soder", "empty1", "empty2", "cena", "empty3", "kolm_d",
                     "summ_d", "kolm_k", "summ_k", "kolm_ok", "summ_ok", "formatline"},
                    QStringLiteral("SSSSSPSQMQMQMI"), rows);
            } else if (!cursors_.refill(t, 14, rows)) {
                // A failed refill empties the name, so that one check below catches both a cursor
                // that was not made and one that was not refilled. Without this the previous
                // item's rows could be printed under the new name.
                t.clear();
            }
            if (t.isEmpty()) {
                out_.ok = false;
                return;
            }
            // Kept hidden to the end, so that every sheet is named before the workbook is saved.
            r = excel_.lAddList(t, false, true);
            // The workbook pointer is tested as well, because the sheet is renamed through it at
            // once. After the loop it is used without a test, which holds because `pairs` is not
            // empty and each pass has come through here.
            if (!r || !r.workbook) {
                out_.ok = false;
                return;
            }
            ++i;
            xlsx::Sheet page = r.workbook->sheet(i);
            // A name a sheet may not take (empty, or another sheet's) keeps a number after it.
            if (!page.setName(sheetNames[i - 1])) {
                // Cutting the name to 25 characters leaves room for the longest suffix: " (999)"
                // takes 6, which makes 31, the most Excel allows for a sheet name. The loop stops
                // at the first number that is accepted, and after 999 tries the sheet keeps the
                // name it had.
                for (int n = 1; n < 1000 && !page.setName(sheetNames[i - 1].left(25) +
                                                          QStringLiteral(" (%1)").arg(n));
                     ++n) {
                }
            }
            // Progress is told between sheets and not after the last one. The callback is
            // optional, so it is tested before the call.
            if (i < count && c_.note) {
                c_.note(cardProgressNote(i, count, name), i, count);
            }
        }
        // The card sheets are the first `count` ones, so whatever stands after them is deleted,
        // from the last sheet backwards, which leaves the numbers of the others unchanged.
        while (r.workbook->sheetCount() > count) {
            r.workbook->deleteSheet(r.workbook->sheetCount());
        }
        r.workbook->selectSheet(1);
        out_.sheets = count;
        done(excel_.SaveAndShow());
    }

    // The conditions both food sheets share: the kinds, the means, no internal moves, and the
    // place and person on the material line "dv".
    db::SqlCondition foodCondition(const QString& lines) const {
        db::Args kinds;
        for (const QString& k : c_.kinds) {
            kinds.push_back(k);
        }
        db::SqlCondition where{QStringLiteral("d.datdok >= ? AND d.datdok <= ? AND d.koddok <> ?"),
                               {c_.from, c_.to, QStringLiteral("90")}};
        where.append(db::SqlCondition::in(QStringLiteral("o.vidb"), kinds));
        // The condition on the means is given as a function that takes the column's name. When no
        // function was given, the means are not limited.
        if (c_.means) {
            where.append(c_.means(QStringLiteral("o.id_means")));
        }
        // `lines` is the caller's own condition on the material line and comes first in this part.
        // A caller with nothing to add passes "1", which is true for every row and keeps the AND
        // that follows valid.
        db::SqlCondition at{lines, {}};
        if (!c_.place.trimmed().isEmpty()) {
            at.sql += QStringLiteral(" AND dv.kodxr = ?");
            at.args.push_back(c_.place.trimmed());
            // The person counts only together with a place; a person chosen without a place does
            // not narrow the rows.
            if (!c_.person.trimmed().isEmpty()) {
                at.sql += QStringLiteral(" AND dv.kodmol = ?");
                at.args.push_back(c_.person.trimmed());
            }
        }
        where.append(at);
        return where;
    }

    // The cumulative sheet of food received: shown, not saved.
    void foodReceipts() {
        // The query below compares the account, so a blank one is refused before anything is read.
        // focusAccount lets the caller lead the user to that field, and ok is left untouched.
        if (c_.account.trimmed().isEmpty()) {
            out_.message = QString::fromUtf8(kFoodAccountMessage);
            out_.focusAccount = true;
            return;
        }
        const QDate today = s_.odate.GetDate();
        excel_.SetText(3, c_.placeName);
        excel_.SetText(4, c_.personName);
        excel_.SetText(5, foodReceiptsPeriod(c_.from, c_.to, s_.pub.m_year,
                                             excel_.GetDateStr(QStringLiteral("MM1"), c_.to),
                                             dmy(c_.from), dmy(c_.to)));
        excel_.SetText(7, dmy(today));
        excel_.SetText(8, s_.oorg.GetCur_okpo());
        excel_.SetText(20, shell::registryChiefAccountantPost(s_.oadm).trimmed());
        excel_.SetText(21, s_.oorg.GetCur_glavfio().trimmed());
        // Receipts alone are taken here, by operation 20, within the current organisation and with
        // the account compared on its first six characters. foodConsumption() goes over several
        // organisations and looks at the schk side instead.
        db::SqlCondition where = foodCondition(QStringLiteral("dv.oper = '20'"));
        where.append({QStringLiteral("d.c_org = ? AND substr(o.schd, 1, 6) = ?"),
                      {s_.pub.m_kodorg, c_.account.left(6)}});
        const QString sql =
            QStringLiteral(
                "SELECT dv.kodmat, m.immat, m.edizm, d.datdok, d.numdok, o.kspak, o.kodak, "
                "(SELECT a.im FROM analb a JOIN spanalb k ON k.c_tab = a.c_an WHERE k.c_org = ? "
                "AND k.kod = o.kspak AND a.kodan = o.kodak LIMIT 1), dv.kolm, dv.summ FROM ") +
            QString::fromLatin1(kMaterialLines) +
            QStringLiteral(" JOIN materspr m ON m.kod = dv.kodmat WHERE ") + where.sql;
        // The subquery in the select list has the first question mark, so the organisation is
        // bound ahead of the condition's values, in which it appears once more.
        db::Args args{s_.pub.m_kodorg};
        args.insert(args.end(), where.args.begin(), where.args.end());
        const auto got = db_.query(sql, args);
        if (!got) {
            return;
        }
        std::vector<FoodReceipt> lines;
        for (auto r : *got) {
            // When the supplier's codes find no name, 90 blanks stand for it, so the receipt stays
            // in the sheet with its codes.
            lines.push_back({r[0].text(), r[1].text(), r[2].text(), r[3].date(), r[4].text(),
                             r[5].text(), r[6].text(),
                             r[7].isNull() ? QString(90, u' ') : r[7].text(), r[8].quantity(),
                             r[9].money()});
        }
        // Filled and kept open: the blocks are laid in after the tags.
        const shell::ExcelResult r = excel_.ExportToExel(cellByCell_, true);
        // Both the result and the open workbook are needed: the filling below works on the
        // workbook itself, not on a cursor.
        if (!r || !r.workbook) {
            return;
        }
        // A false result is followed by a check of the three named ranges that the blocks hang on,
        // so the user is told which of them the template lacks. The sheet is then not shown.
        if (!fillFoodReceipts(*r.workbook, lines)) {
            QStringList missing;
            for (const char* name : {"col_imorg", "col_kodmat", "col_date"}) {
                if (!r.workbook->namedRange(QString::fromLatin1(name), 1)) {
                    missing << QStringLiteral("имя \"%1\"").arg(QLatin1String(name));
                }
            }
            shell::tellTemplateLacks(excel_.templateFile(), missing);
            return;
        }
        r.workbook->selectSheet(1);
        // Since nothing is saved in the output folder, the outcome's file is the temporary copy,
        // and an empty path means that it could not be shown.
        out_.file = shell::showTemporaryCopy(*r.workbook);
        out_.ok = !out_.file.isEmpty();
        out_.sheets = 1;
    }

    // The cumulative sheet of food consumed, day by day, over the organisations consolidated.
    void foodConsumption() {
        excel_.SetText(2, c_.kindCaption);
        excel_.SetText(3, c_.placeName);
        excel_.SetText(4, c_.personName);
        excel_.SetText(
            5, QStringLiteral("за ") + excel_.GetDateStr(QStringLiteral("MM1 YY г."), c_.to));
        excel_.SetText(8, s_.oorg.GetCur_okpo());
        excel_.SetText(7, dmy(s_.odate.GetDate()));
        // The account is used in two ways: its first six characters pick the operations, while
        // `group`, derived from it, picks the directory's items when all of them are wanted. A
        // blank account leaves `group` empty.
        const QString account = c_.account.left(6);
        const QString group =
            account.trimmed().isEmpty() ? QString() : s_.oerror.get_sch_materspr(account).trimmed();
        std::vector<FoodConsumed> consumed;
        std::vector<FoodFed> fed;
        std::vector<FoodItem> catalog;
        // Without an account nothing is queried, and the sheet is built from empty lists, so the
        // form comes out with its headings and no consumption.
        if (!account.trimmed().isEmpty()) {
            db::Args orgs;
            // The organisations come as comma-separated text. Empty parts are skipped and blanks
            // trimmed, so "1, 2," gives the numbers 1 and 2.
            for (const QString& o :
                 s_.oorg.GetConsolidateString().split(u',', Qt::SkipEmptyParts)) {
                orgs.push_back(o.trimmed().toLongLong());
            }
            db::SqlCondition common = db::SqlCondition::in(QStringLiteral("d.c_org"), orgs);
            common.append({QStringLiteral("substr(o.schk, 1, 6) = ?"), {account}});
            {
                // `common` is copied because both queries build on it. foodCondition() gets "1",
                // since the side of the account is already fixed by schk and no operation code is
                // asked for.
                db::SqlCondition where = common;
                where.append(foodCondition(QStringLiteral("1")));
                const auto got = db_.query(
                    QStringLiteral("SELECT dv.kodmat, d.datdok, dv.kolm, dv.summ FROM ") +
                        QString::fromLatin1(kMaterialLines) + QStringLiteral(" WHERE ") + where.sql,
                    where.args);
                if (!got) {
                    return;
                }
                for (auto r : *got) {
                    consumed.push_back(
                        {r[0].text().trimmed(), r[1].date().day(), r[2].quantity(), r[3].money()});
                }
            }
            {
                // The operations fed on a day: those with a line at the place and person.
                db::SqlCondition where = common;
                where.append(foodCondition(QStringLiteral("1")));
                // The inner query finds the operations, the outer one reads each of them once.
                // Joining the lines directly would repeat an operation for each of its lines: one
                // with three lines and a sumop of 100 would count as 300.
                const auto got = db_.query(
                    QStringLiteral(
                        "SELECT d.datdok, o.freeparam1, o.sumop FROM documents d JOIN "
                        "operab o ON o.counter = d.counter WHERE o.id IN (SELECT o.id FROM ") +
                        QString::fromLatin1(kMaterialLines) + QStringLiteral(" WHERE ") +
                        where.sql + u')',
                    where.args);
                if (!got) {
                    return;
                }
                for (auto r : *got) {
                    fed.push_back({r[0].date().day(), r[1].text(), r[2].money()});
                }
            }
            std::optional<db::Rows> items;
            // With all items wanted, the directory gives those whose account begins with `group`,
            // including the ones not consumed. Otherwise the list is limited to the codes met in
            // `consumed`, which is why that query has to run first.
            if (chooseAll()) {
                items = db_.query(
                    u"SELECT kod, immat, edizm FROM materspr WHERE substr(sch, 1, "
                    u"length(?)) = ? ORDER BY immat",
                    {group, group});
            } else {
                db::Args codes;
                std::set<QString> seen;
                for (const FoodConsumed& c : consumed) {
                    if (seen.insert(c.kodmat).second) {
                        codes.push_back(c.kodmat);
                    }
                }
                const db::SqlCondition in = db::SqlCondition::in(QStringLiteral("kod"), codes);
                items = db_.query(
                    QStringLiteral("SELECT kod, immat, edizm FROM materspr WHERE ") + in.sql,
                    in.args);
            }
            if (!items) {
                return;
            }
            for (auto r : *items) {
                catalog.push_back({r[0].text().trimmed(), r[1].text(), r[2].text()});
            }
        }
        const FoodSheet sheet = foodConsumptionSheet(consumed, fed, catalog, chooseAll());
        // The columns depend on the data: seven fixed ones, then one for each day in sheet.days. A
        // day's column is named by the day plus 500, so the 1st is n501 and the 31st is n531.
        QStringList names{"immat", "kod", "edizm", "kolm", "cena", "summ", "spare"};
        for (const int d : sheet.days) {
            names << QStringLiteral("n%1").arg(d + 500);
        }
        names << QStringLiteral("formatline");
        std::vector<db::Args> rows;
        for (const FoodLine& l : sheet.lines) {
            db::Args row;
            // The cells are ready texts, laid out by foodConsumptionSheet() in the order of
            // `names`. Their count has to be that of the names less one, as formatline is added
            // separately.
            for (const QString& cell : l.cells) {
                row.push_back(cell);
            }
            row.push_back(l.formatline);
            rows.push_back(std::move(row));
        }
        const QString t =
            cursors_.make(names, QString(names.size() - 1, u'S') + QStringLiteral("I"), rows);
        if (t.isEmpty()) {
            return;
        }
        excel_.SelectCursor(t);
        done(excel_.ExportToExel());
    }
    bool chooseAll() const { return c_.allItems; }

    // Sets the turnover statement against the ledger, on one sheet for all kinds or, with
    // `byKind`, on a sheet for each kind with its items. Both ways share the statement rows and
    // the ledger totals and part after these are ready.
    void reconciliation(bool byKind) {
        const QDate first(s_.pub.m_year, 1, 1);
        // With `byKind` slot 28 is set in the loop over the kinds instead, where it names the kind
        // of the sheet at hand.
        if (!byKind) {
            excel_.SetText(28, c_.kindCaption);
        }
        excel_.SetText(2, QStringLiteral("с ") +
                              excel_.GetDateStr(QStringLiteral("d0.mm.YY г."), c_.from) +
                              QStringLiteral(" по ") +
                              excel_.GetDateStr(QStringLiteral("d0.mm.YY г."), c_.to));
        excel_.SetText(4, dmy(first));
        excel_.SetText(5, dmy(c_.to));
        excel_.SetText(25, longDate(c_.to));
        excel_.SetText(27, QStringLiteral("Сверка Оборотной ведомости с Книгой-Главной"));
        const std::vector<HeldItem> rows = items(FormRows::Items);
        std::vector<ReconRow> st;
        // Walks by index because the opening sum and the two turnovers are in summ_ and not in the
        // item; summ_[i] was stored together with rows[i]. The closing sum and quantity come from
        // the item itself.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const HeldItem& h = rows[i];
            st.push_back({h.vidb, h.sch, kbkLabel(h.kbk), h.kodmat, h.immat, summ_[i][0],
                          summ_[i][1], summ_[i][2], h.summ_ok, h.kolm_ok});
        }
        out_.ok = true;
        // ok is already true at this point, so an empty statement counts as done without a file.
        // Later failures have to set it back to false.
        if (st.empty()) {
            return;  // nothing to set against the ledger
        }
        QString wrongMonth;
        const auto balance = ledger::balanceDate(
            s_.oadm.SelectParameter(QStringLiteral("begin_month"), {}, {}, QStringLiteral("1")),
            s_.pub.m_year, &wrongMonth);
        // A month setting that can't be used stops the form with the text ledger::balanceDate()
        // left in wrongMonth, before the ledger is read.
        if (!balance) {
            out_.ok = false;
            out_.message = wrongMonth;
            return;
        }
        // Limits the ledger to what the statement covers: the same organisation, year, kinds and
        // end of period. The two sides can be compared only while these agree with the rows in
        // `st`.
        LedgerScope scope;
        scope.kodOrg = s_.pub.m_kodorg;
        scope.year = s_.pub.m_year;
        scope.balanceDate = *balance;
        scope.periodEnd = c_.to;
        scope.kinds = c_.kinds;
        scope.cstatSize = s_.pub.m_size_cstat;
        const auto lg = ledgerAggregates(db_, scope);
        if (!lg) {
            out_.ok = false;
            return;
        }
        if (!byKind) {
            std::vector<db::Args> lines;
            for (const ReconLine& l : reconciliationLines(st, *lg)) {
                // Statement and ledger amounts alternate, st before lg, for the opening, the two
                // turnovers and the closing. The column names follow the same rhythm: summ_ is the
                // statement's amount, sum_ the ledger's.
                lines.push_back({l.vidb, l.text, l.st_o1, l.lg_o1, l.st_d, l.lg_d, l.st_k, l.lg_k,
                                 l.st_ok, l.lg_ok, l.formatline});
            }
            const QString t = cursors_.make({"vidb", "text", "summ_o1", "sum_o1", "summ_d", "sum_d",
                                             "summ_k", "sum_k", "summ_ok", "sum_ok", "formatline"},
                                            QStringLiteral("SSMMMMMMMMI"), lines);
            if (t.isEmpty()) {
                out_.ok = false;
                return;
            }
            done(excel_.lAddList(t, true));
            // The count follows done(), because it depends on the success stored there.
            out_.sheets = out_.ok ? 1 : 0;
            return;
        }
        const QStringList kinds = reconciliationKinds(st);
        shell::ExcelResult r;
        for (int i = 0; i < kinds.size(); ++i) {
            excel_.SetText(28, kinds[i]);
            std::vector<db::Args> lines;
            // The whole statement and the whole ledger go in for each kind, and the function takes
            // out the part that belongs to kinds[i]. Lines may lack a quantity or an amount, hence
            // opt().
            for (const ReconItemLine& l : reconciliationItemLines(kinds[i], st, *lg)) {
                lines.push_back({l.vidb, l.text, l.kodmat, opt(l.kol), opt(l.sum), opt(l.ledger),
                                 l.formatline});
            }
            const QString t =
                cursors_.make({"vidb", "text", "kodmat", "kol", "summ", "sum_ok", "formatline"},
                              QStringLiteral("SSSQMMI"), lines);
            if (t.isEmpty()) {
                out_.ok = false;
                return;
            }
            // Kept hidden to the end, so that every sheet is named before the workbook is saved.
            r = excel_.lAddList(t, true, true);
            if (!r || !r.workbook) {
                out_.ok = false;
                return;
            }
            // Sheets count from 1 and the kinds from 0, so kind i is on sheet i + 1. This relies
            // on lAddList() having added one sheet per pass.
            r.workbook->sheet(i + 1).setName(reconciliationSheetName(kinds[i]));
        }
        // The repeated sheet's pattern stands after the pages.
        while (r.workbook->sheetCount() > int(kinds.size())) {
            // The last sheet goes first, so the pages of the kinds at the front keep their places
            // until their number is all that is left.
            r.workbook->deleteSheet(r.workbook->sheetCount());
        }
        r.workbook->selectSheet(1);
        out_.sheets = int(kinds.size());
        done(excel_.SaveAndShow());
    }

    // The order of these members matters: they are initialised as declared, and excel_ is built
    // from db_, which in turn comes from the session. The session and the database are held by
    // reference and must outlive the printer.
    shell::Session& s_;
    db::Database& db_;
    QString copy_;
    grids::GridCondition filter_;
    QString code_;
    FormsChoice c_;
    shell::CExportTableToExcel excel_;
    PrintCursors cursors_;
    bool vidbShown_ = true;
    bool cellByCell_ = false;
    // Place code to its "podrazd" code and the parts that depend on the place alone; the kind and
    // the administrator code in the stored parts are left unset.
    std::map<QString, std::pair<QString, KbkParts>> places_;
    // Kind to the administrator code, already brought to three characters. The organisation is not
    // in the key, since it is the session's current one throughout a print.
    std::map<QString, QString> adm_;
    std::vector<std::array<Money, 3>> summ_;  // summ_o1, summ_d, summ_k of the rows read
    FormsOutcome out_;
};

}  // namespace

// Checks that the code is one printed here, then builds a printer for this call and runs it. An
// unknown code gives a default outcome, on which run() has not set `handled`, so the caller can
// tell "not mine" from "refused" or "failed".
FormsOutcome printInventoryForm(shell::Session& session, const QString& copy,
                                const grids::GridCondition& filter, const QString& code,
                                const FormsChoice& choice) {
    const QString c = code.trimmed();
    static const QStringList mine{QStringLiteral("1"),  QStringLiteral("2"), QStringLiteral("8"),
                                  QStringLiteral("5"),  QStringLiteral("9"), QStringLiteral("10"),
                                  QStringLiteral("11"), QStringLiteral("3"), QStringLiteral("4"),
                                  QStringLiteral("12"), QStringLiteral("6"), QStringLiteral("7")};
    // Two conditions have to hold: the code has a form description, which supplies the template,
    // and it is in the list above. A code with a description but no branch in run() must stay out
    // of that list.
    const InventoryForm* form = inventoryForm(c);
    if (!form || !mine.contains(c)) {
        return {};
    }
    FormPrint print(session, copy, filter, c, choice, *form);
    return print.run();
}

}  // namespace vorn::materials::inventories
