/*
 * Turns the rows of a registry cursor into a workbook with one sheet per account. The callback
 * registered at the end reads the cursor, collects the organisation's texts and hands both to
 * fill. That groups the rows by account, copies the template's first sheet for each group, writes
 * header, table and footer through named cells, and finally removes the template sheet. The order
 * matters: rows are sorted before the header is written, because the header takes its date from
 * the first of them, and the footer is written once the table has its final height. Names the
 * template lacks are gathered along the way and make the run fail at its end.
 */
#include "cashdocs/payment/prog_generate_reestrplpor.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/excel_output.h"
#include "shell/excel/prog_export_to_excel.h"
#include "shell/services/propis.h"
#include "shell/services/registry_settings.h"
#include "shell/services/session.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn::cashdocs {

// An empty cursor name and a failed query both give an empty list, which the caller treats as
// nothing to print. The cursor's name is an identifier and cannot be bound as a parameter, so it
// is quoted into the text.
std::vector<RegistryRow> readRegistryCursor(db::Database& db, const QString& cursor) {
    if (cursor.isEmpty()) {
        return {};
    }
    const auto rows = db.query(
        QStringLiteral("SELECT id, rsch, datdok, datdokfull, numdok, sumpl, sumplfull, typesch, "
                       "numdoksort FROM %1")
            .arg(db::Database::quoteName(cursor)));
    if (!rows) {
        return {};
    }
    std::vector<RegistryRow> out;
    for (const db::Row r : *rows) {
        RegistryRow x;
        // Marks the kind of row: 2 is a total, and whatever else is stored counts as a payment, 1.
        // The sort and the table rely on there being just these two values.
        x.id = r["id"].text().trimmed() == u"2" ? 2 : 1;
        x.rsch = r["rsch"].text().trimmed();
        x.datdok = r["datdok"].date();
        x.datdokfull = r["datdokfull"].text().trimmed();
        x.numdok = r["numdok"].text().trimmed();
        x.sumpl = r["sumpl"].money();
        x.sumplfull = r["sumplfull"].text().trimmed();
        x.typesch = r["typesch"].text().trimmed();
        // Left untrimmed, unlike the texts around it: it serves only as a sort key, and blanks in
        // front of a number take part in the comparison.
        x.numdoksort = r["numdoksort"].text();
        out.push_back(std::move(x));
    }
    return out;
}

// The per-account texts are functions that look the setting up when called, and they hold the
// session by reference, so the result must not outlive the session. The plain texts further down
// are read once, here.
RegistryTexts registryTexts(shell::Session& session) {
    RegistryTexts t;
    // Each per-account text falls back to the organisation's and then to the default; the
    // defaults are read every time, so that a missing post setting is stored when printed.
    auto byAccount = [&session](const char* first, const char* second,
                                std::function<QString()> fallback) {
        // The prefix, the section and the fallback are captured by value because they are gone
        // when byAccount returns. The key is the prefix with the account joined on: "NAME" and
        // account 123 give "NAME123".
        return [&session, first, second, fallback](const QString& account) {
            const QString byDefault = fallback();
            return session.oorg.GetFileParam(QString::fromLatin1(first) + account.trimmed(),
                                             QString::fromLatin1(second), byDefault);
        };
    };
    t.organisation = byAccount("NAME", "NAME_UBP",
                               [&session] { return session.oorg.GetCur_organfull().trimmed(); });
    t.headPost = byAccount("D_RUK", "DOL_RUK_UBP",
                           [&session] { return shell::registryHeadPost(session.oadm); });
    t.head = byAccount("N_RUK", "NAME_RUK_UBP",
                       [&session] { return session.oorg.GetCur_rukfio().trimmed(); });
    t.accountantPost = byAccount("D_BUH", "DOL_BUH_UBP", [&session] {
        return shell::registryChiefAccountantPost(session.oadm);
    });
    t.accountant = byAccount("N_BUH", "NAME_BUH_UBP",
                             [&session] { return session.oorg.GetCur_glavfio().trimmed(); });
    t.organ = session.oorg.GetCur_organ().trimmed();
    t.rukfio = session.oorg.GetCur_rukfio().trimmed();
    t.glavfio = session.oorg.GetCur_glavfio().trimmed();
    t.inn = session.oorg.GetCur_inn().trimmed();
    t.kpp = session.oorg.GetCur_kpp().trimmed();
    t.order = shell::registryOrder(session.database(), session.pub.m_kodorg);
    t.monthName = [&session](int month) { return session.odate.GetMonthString_okWithParam(month); };
    return t;
}

// Builds a name that a spreadsheet accepts and that is not in use yet. The fixed beginning takes
// 11 of the 31 characters allowed, so an account of 20 digits still fits whole.
QString registrySheetName(const QString& account, const std::set<QString>& taken) {
    QString name = QStringLiteral("Реестр ПлП ") + account.trimmed();
    // A spreadsheet refuses these in a sheet's name, and a leading or trailing apostrophe.
    for (QChar& c : name) {
        if (QStringView(u"\\/?*[]:").contains(c)) {
            c = u'_';
        }
    }
    name = name.left(31);
    // Done after the cut, which may itself bring an apostrophe to the end. None can stand in
    // front, where the fixed beginning is.
    while (name.endsWith(u'\'')) {
        name.chop(1);
    }
    // Sheet names that differ only in case count as the same in a spreadsheet.
    auto used = [&taken](const QString& n) {
        return std::any_of(taken.begin(), taken.end(), [&n](const QString& t) {
            return t.compare(n, Qt::CaseInsensitive) == 0;
        });
    };
    // Accounts 12/3 and 12*3 both turn into 12_3; the second one gets " (2)". The base is
    // shortened by the length of the tail, here to 27 characters, so the whole stays within 31.
    // Each try starts from the base again, so tails do not pile up.
    const QString base = name;
    for (int n = 2; used(name); ++n) {
        const QString tail = QStringLiteral(" (%1)").arg(n);
        name = base.left(31 - tail.size()) + tail;
    }
    return name;
}

namespace {

// The versions of variant 4 that are printed without four of the template's rows and with the
// heading in ordinary case instead of capitals.
const QSet<QString> kShortForms = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"),
                                   QStringLiteral("5"), QStringLiteral("12")};

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

// 7 becomes 007, while 1234 stays as it is.
QString padded3(const QString& number) {
    return number.size() < 3 ? number.rightJustified(3, u'0') : number;
}

// An amount goes in as a number, which the spreadsheet adds, shown with its kopecks.
void putAmount(xlsx::Sheet& sheet, int row, int col, Money sum) {
    sheet.setNumber(row, col, sum.toStored());
    sheet.setNumberFormat(row, col, 4);
}

// The hyphen before the kopecks becomes a point; the minus of an amount below zero stays.
QString withPoint(QString amount) {
    // The last hyphen is the one before the kopecks: "-150-25" becomes "-150.25". A hyphen at
    // position 0 is a minus sign and is left alone, so "-150" does not change.
    const qsizetype at = amount.lastIndexOf(QLatin1Char('-'));
    if (at > 0) {
        amount[at] = QLatin1Char('.');
    }
    return amount;
}

// Writes to one sheet by cell names. A missing name does not stop the filling but goes into a set
// shared by all the sheets, so one run reports all it met, each once. It keeps references only:
// the workbook and the set must outlive it.
class SheetFill {
public:
    SheetFill(xlsx::Workbook& book, int index, std::set<QString>& missing)
        : book_(book), index_(index), missing_(missing) {}

    xlsx::Sheet sheet() const { return book_.sheet(index_); }
    // The named cell of this sheet: false when the template has none of that name, which is
    // kept among the missing.
    std::optional<xlsx::CellRef> cell(const char* name) const {
        // The name is looked up anew on each call, so it is found where it stands after rows were
        // inserted or deleted. A name that leads to another sheet counts as missing; otherwise the
        // text would land on the template or on another account's copy.
        const auto at = book_.namedRange(QString::fromLatin1(name), index_);
        if (!at || at->first != index_) {
            missing_.insert(QString::fromLatin1(name));
            return std::nullopt;
        }
        return at->second.first;
    }
    void set(const char* name, const QString& text) {
        if (const auto c = cell(name)) {
            sheet().setText(c->row, c->col, text);
        }
    }
    // Reads the alignment first and changes one property, so the cell keeps its vertical alignment
    // and wrapping.
    void alignLeft(const char* name) {
        if (const auto c = cell(name)) {
            xlsx::Alignment a = sheet().alignment(c->row, c->col);
            a.horizontal = QStringLiteral("left");
            sheet().setAlignment(c->row, c->col, a);
        }
    }

private:
    xlsx::Workbook& book_;
    int index_;
    std::set<QString>& missing_;
};

}  // namespace

// Speaks of the last call of fill, which empties the set when it starts.
QStringList prog_generate_reestrplpor::missing() const {
    QStringList out;
    for (const QString& name : missing_) {
        out << QStringLiteral("имя \"%1\"").arg(name);
    }
    return out;
}

// Returns false in two cases: there are no rows, and then the workbook is untouched, or the
// template lacks names, and then the copies have been made and the template sheet is still in
// place. missing() tells the two apart.
bool prog_generate_reestrplpor::fill(xlsx::Workbook& book, int variant,
                                     const std::vector<RegistryRow>& rows,
                                     const QString& m_xls_ver) {
    missing_.clear();
    // Other variants are not handled here: the workbook stays as it is and that counts as success.
    if (variant < 4 || variant > 9) {
        return true;
    }
    if (rows.empty()) {
        return false;
    }
    const QString ver = m_xls_ver.trimmed();
    const bool byNumber = texts_.order == u"1";
    // Holds pointers into rows, which must stay unchanged until the filling ends. A total finds
    // its sheet by its account just as a payment does. The map's ascending order of accounts is
    // what the sheet positions below are reckoned from.
    std::map<QString, std::vector<const RegistryRow*>> byAccount;
    for (const RegistryRow& r : rows) {
        byAccount[r.rsch].push_back(&r);
    }
    std::set<QString> names;
    for (int i = 1; i <= book.sheetCount(); ++i) {
        names.insert(book.sheet(i).name());
    }
    // The short forms of variant 4 go without rows 10, 9, 5 and 4. None of them holds a cell
    // that is written, so they are taken from the template sheet once rather than from every
    // copy: each deletion moves the references of the whole workbook.
    if (variant == 4 && kShortForms.contains(ver)) {
        xlsx::Sheet model = book.sheet(1);
        // Taken from the bottom up, so that a deletion does not shift the rows still to go. After
        // deleting row 4 first, the old row 5 would be row 4.
        for (int row : {10, 9, 5, 4}) {
            model.deleteRows(row, 1);
        }
    }
    // Every copy is made and named before any is filled: a new name is looked for in the
    // formulas of every sheet, which costs little while the copies are still empty. Each copy
    // goes directly after the template sheet, so the accounts end up in descending order.
    for (const auto& [account, list] : byAccount) {
        // The new name joins the taken ones at once, so the next account cannot receive it too.
        const int index = book.copySheet(1, 1);
        const QString sheetName = registrySheetName(account, names);
        book.sheet(index).setName(sheetName);
        names.insert(sheetName);
    }
    const int accounts = int(byAccount.size());
    int filled = 0;
    for (auto& [account, list] : byAccount) {
        // Finds the copy made for this account. With accounts A, B and C each copy pushed the
        // earlier ones back, leaving template, C, B, A; so A is at 2 + (3 - 1 - 0) = 4, B at 3 and
        // C at 2. Both loops must go through the map in the same order.
        const int index = 2 + (accounts - 1 - filled++);
        // Payments come before the total, whatever the chosen order; the table below needs the
        // total last. Payments then go by date and number, or by amount with date and number to
        // settle ties. Rows equal in all of these keep the cursor's order.
        std::stable_sort(list.begin(), list.end(), [byNumber](const auto* a, const auto* b) {
            if (a->id != b->id) {
                return a->id < b->id;
            }
            if (byNumber) {
                return std::tie(a->datdok, a->numdoksort) < std::tie(b->datdok, b->numdoksort);
            }
            return std::tie(a->sumpl, a->datdok, a->numdoksort) <
                   std::tie(b->sumpl, b->datdok, b->numdoksort);
        });
        book.selectSheet(index);
        xlsx::Sheet sheet = book.sheet(index);
        SheetFill f(book, index, missing_);

        // The header's date is that of the first row after sorting. Ordered by amount, that is the
        // payment with the smallest amount, not necessarily the earliest one. The date's text
        // serves when the date value itself is not valid.
        const RegistryRow& first = *list.front();
        const QDate on = first.datdok.isValid()
                             ? first.datdok
                             : QDate::fromString(first.datdokfull, QStringLiteral("dd.MM.yyyy"));
        const QString month = texts_.monthName ? texts_.monthName(on.month()) : QString();
        // The 5th of a month gives "5" in the one and "05" in the other; the variants differ in
        // which they print.
        const QString day = QString::number(on.day());
        const QString day2 = on.toString(QStringLiteral("dd"));
        const QString year = QString::number(on.year());
        const QString accountLine =
            QStringLiteral("Номер ") +
            (first.typesch == u"L" ? QStringLiteral("лицевого") : QStringLiteral("расчетного")) +
            QStringLiteral(" счета") + blanks(5) + account;
        auto dateLine = [&](const QString& word, const QString& d, const QString& m) {
            return word + u' ' + d + u' ' + m + u' ' + year + QStringLiteral(" г.");
        };

        // --- the header ---
        if (variant == 4) {
            f.set("name_head", kShortForms.contains(ver)
                                   ? QStringLiteral("Реестр платежных поручений")
                                   : QStringLiteral("РЕЕСТР ПЛАТЕЖНЫХ ПОРУЧЕНИЙ"));
            f.set("name_org", texts_.organisation(account));
            f.set("name_lsch", accountLine);
            f.set("name_ondate", ver == u"5" ? dateLine(QStringLiteral("за"), day, month.toLower())
                                             : dateLine(QStringLiteral("За"), day, month));
            const int width = ver == u"12" ? 24 : 21;
            f.set("type_ruk", texts_.headPost(account) + u':');
            f.set("name_imruk", blanks(width) + texts_.head(account));
            f.set("name_imglbuh", blanks(width) + texts_.accountant(account));
        } else if (variant == 5) {
            f.set("name_inn", QStringLiteral(" ИНН  ") + texts_.inn);
            f.set("name_kpp", QStringLiteral("КПП  ") + texts_.kpp);
            // The row goes before the cells below it are written. Their names are looked up
            // afterwards and so lead to the moved cells.
            if (ver == u"4") {
                sheet.deleteRows(5, 1);
            }
            f.set("name_org", u' ' + texts_.organisation(account));
            if (ver == u"4") {
                f.alignLeft("name_org");
                f.set("name_head",
                      QStringLiteral("Реестр платежных поручений подлежащих оплате с текущего "
                                     "счета № ") +
                          account + QStringLiteral(" от ") + day2 + u'.' +
                          on.toString(QStringLiteral("MM")) + u'.' + year + QStringLiteral(" г."));
            } else {
                f.set("name_reestr", QStringLiteral("РЕЕСТР"));
                f.set("name_head",
                      QStringLiteral("Платежных поручений подлежащих оплате с текущего счета № ") +
                          account + QStringLiteral(" от ") + day2 + u' ' + month + u' ' + year +
                          QStringLiteral(" года"));
            }
        } else {
            f.set("name_head", variant == 7 ? QStringLiteral("РЕЕСТР ПЛАТЕЖНЫХ ПОРУЧЕНИЙ")
                                            : QStringLiteral("Реестр платежных поручений"));
            // Variant 7 prints the organ, the same on all its sheets; the others print the
            // organisation's text for the account.
            f.set("name_org", variant == 7 ? texts_.organ : texts_.organisation(account));
            f.set("name_lsch", accountLine);
            f.set("name_ondate", variant == 9   ? dateLine(QStringLiteral("за"), day2, month)
                                 : variant == 8 ? dateLine(QStringLiteral("За"), day2, month)
                                                : dateLine(QStringLiteral("За"), day, month));
            if (variant == 9) {
                f.set("name_ruk", u' ' + texts_.headPost(account));
                f.set("name_glbuh", u' ' + texts_.accountantPost(account));
            }
            // Variants 6 and 7 take the signatories read once for the organisation. Variants 8 and
            // 9 ask for those set for the account, and only variant 9, the last branch, puts the
            // blanks after the name.
            if (variant == 6 || variant == 7) {
                const int width = variant == 6 ? 19 : 22;
                f.set("name_imruk", blanks(width) + texts_.rukfio);
                f.set("name_imglbuh", blanks(width) + texts_.glavfio);
            } else if (variant == 8) {
                f.set("name_imruk", blanks(21) + texts_.head(account));
                f.set("name_imglbuh", blanks(21) + texts_.accountant(account));
            } else {
                f.set("name_imruk", texts_.head(account) + blanks(10));
                f.set("name_imglbuh", texts_.accountant(account) + blanks(10));
            }
        }

        // --- the table ---
        const auto start = f.cell("name_1");
        // Without its first table cell this sheet gets no table, but the remaining sheets are
        // still gone through so that their missing names are noted too. The lookup has already
        // noted this one, so fill ends with false.
        if (!start) {
            continue;
        }
        // One sheet row per cursor row (and the two empty rows before the total of variant 9),
        // each made like the first table row, and the template's spare row under them taken
        // out, so that what followed it stands under the table. The rows are put in at once:
        // every insertion moves the references of the whole workbook.
        const int top = start->row;
        // Looking at the last row is enough, since the sort has put the total there.
        const bool totalApart = variant == 9 && list.back()->id == 2;
        // Three payments and a total in variant 9 make 4 + 2 = 6 rows. With the table starting at
        // row 12, four rows go in at 13, the spare row moves from 13 to 17, and the total is
        // written on 17, with 15 and 16 left empty. Two rows need no insertion: the first and the
        // spare one are enough.
        const int made = int(list.size()) + (totalApart ? 2 : 0);
        if (made == 1) {
            sheet.deleteRows(top + 1, 1);
        } else {
            // The spare row becomes the last row of the table.
            if (made > 2) {
                sheet.insertRows(top + 1, made - 2);
            }
            const int last = top + made - 1;
            // What the template holds in the spare row is emptied first, because not every form
            // writes all four columns of the last row.
            for (int col = 1; col <= 4; ++col) {
                sheet.clear(last, col);
            }
            sheet.copyRowFormat(top, last);
        }
        int r = top;
        int count = 0;
        for (const RegistryRow* l : list) {
            const bool total = l->id == 2;
            if (total && totalApart) {
                r += 2;
            }
            // Counts payments only. The total prints this count in some forms, which is right only
            // because it is the last row.
            if (!total) {
                ++count;
            }
            auto put = [&](int col, const QString& text) { sheet.setText(r, col, text); };
            if (variant == 4) {
                // Version 12 has a column more, the running number, so its amount goes to column 4
                // and not to 3.
                if (ver == u"12") {
                    if (!total) {
                        sheet.setNumber(r, 1, count);
                        put(2, padded3(l->numdok));
                        put(3, l->datdokfull);
                    } else {
                        put(3, QStringLiteral("Итого платёжных поручений %1 на сумму ").arg(count));
                        xlsx::Alignment a = sheet.alignment(r, 3);
                        a.horizontal = QStringLiteral("right");
                        a.vertical = QStringLiteral("center");
                        a.wrap = false;
                        sheet.setAlignment(r, 3, a);
                    }
                    putAmount(sheet, r, 4, l->sumpl);
                } else if (!total) {
                    put(1, ver == u"4" ? padded3(l->numdok) : l->numdok);
                    put(2, l->datdokfull);
                    putAmount(sheet, r, 3, l->sumpl);
                } else {
                    put(1, QStringLiteral("ИТОГО"));
                    // The date column of the total depends on the version: 3 empties it, 5 leaves
                    // it alone, the others print the text the total row carries there.
                    if (ver == u"3") {
                        sheet.clear(r, 2);
                    } else if (ver != u"5") {
                        put(2, l->datdokfull);
                    }
                    putAmount(sheet, r, 3, l->sumpl);
                }
            } else if (variant == 5) {
                if (!total) {
                    put(1, u' ' + QString::number(count));
                    put(2, u' ' + l->numdok);
                    put(3, u' ' + l->datdokfull);
                    putAmount(sheet, r, 4, l->sumpl);
                } else {
                    // The first two template rows after the table.
                    const int at = r + 1;
                    sheet.setText(at, 1,
                                  ver == u"4" ? QStringLiteral(" Итого:")
                                              : QStringLiteral(" Итого по реестру:"));
                    putAmount(sheet, at, 4, l->sumpl);
                    sheet.setText(r + 2, 1,
                                  (ver == u"5" ? QStringLiteral(" Итого по реестру: ")
                                               : QStringLiteral(" ")) +
                                      shell::propis(l->sumpl, true));
                    if (ver == u"4") {
                        for (int col = 1; col <= 4; ++col) {
                            // The present border is read and only the named sides are changed, so
                            // the sides the template has set remain.
                            xlsx::Border b = sheet.border(at, col);
                            b.bottom = QStringLiteral("thin");
                            if (col == 4) {
                                b.left = QStringLiteral("thin");
                            }
                            sheet.setBorder(at, col, b);
                        }
                    }
                }
            } else if (variant == 8 && ver == u"1") {
                if (!total) {
                    put(1, u' ' + l->numdok);
                    put(2, l->datdokfull);
                    putAmount(sheet, r, 3, l->sumpl);
                } else {
                    put(1, QStringLiteral(" Итого платёжных поручений %1 на сумму ").arg(count) +
                               withPoint(l->sumplfull));
                }
            } else {
                // Serves variants 6, 7 and 9, and variant 8 in versions other than 1. The first
                // two indent by one blank more and empty the date cell of the total.
                const bool wide = variant == 6 || variant == 7;
                if (!total) {
                    put(1, (wide ? blanks(2) : blanks(1)) + l->numdok);
                    put(2, wide ? u' ' + l->datdokfull : l->datdokfull);
                } else {
                    put(1, variant == 6   ? QStringLiteral("  ИТОГО")
                           : variant == 7 ? QStringLiteral("  Итого:")
                                          : QStringLiteral(" Итого"));
                    if (wide) {
                        sheet.clear(r, 2);
                    }
                }
                putAmount(sheet, r, 3, l->sumpl);
            }
            ++r;
        }

        // --- the footer ---
        if (variant == 5) {
            if (ver == u"4") {
                f.set("name_kl", QStringLiteral(" М.П.  Подписи клиента"));
                const QString d = u'"' + day2 + QStringLiteral("\" ") + month + u' ' + year +
                                  QStringLiteral(" г.");
                f.set("name_date1", u' ' + d);
                f.set("name_date2", d);
            } else {
                f.set("name_kl", QStringLiteral(" М.П.  Подпись клиента"));
                f.set("name_ruk", blanks(11) + texts_.headPost(account));
                f.set("name_imruk", texts_.head(account));
                f.set("name_glbuh", blanks(11) + texts_.accountantPost(account));
                f.set("name_imglbuh", texts_.accountant(account));
                f.set("name_date1",
                      blanks(11) + day2 + u' ' + month + u' ' + year + QStringLiteral(" года."));
                // Day and month are left open on paper, and only the year is printed.
                f.set("name_date2", QStringLiteral("\"   \" ") + QString(13, u'_') + u' ' + year +
                                        QStringLiteral(" года."));
            }
        }
    }
    // The template sheet is kept in this case, and the caller is expected to drop the result and
    // report the names.
    if (!missing_.empty()) {
        return false;
    }
    // Removed last, since all the copies were made from it and the positions used above count it
    // as sheet 1. Sheet 1 is then the one of the highest account, and the workbook opens on it.
    book.deleteSheet(1);
    book.selectSheet(1);
    return true;
}

// The registered callback keeps a reference to the session, so the session must live for as long
// as the filler can be called.
void registerRegistryFiller(shell::Session& session) {
    shell::registerExcelFiller(
        QStringLiteral("prog_generate_reestrplpor"),
        [&session](xlsx::Workbook& book, int variant, const shell::ExcelFillerInput& in) {
            const std::vector<RegistryRow> rows = readRegistryCursor(session.database(), in.cursor);
            // The message is for the variants that fill handles. For another variant an empty
            // cursor goes on to fill, which accepts it and changes nothing.
            if (rows.empty() && variant >= 4 && variant <= 9) {
                session.ui().messageBox(QStringLiteral("Нет платежных поручений для реестра."),
                                        ui::kOk + ui::kIconInformation,
                                        QStringLiteral(" Информация"));
                return false;
            }
            // The texts are gathered anew for each run, so a changed setting shows in the next
            // registry.
            prog_generate_reestrplpor registry(registryTexts(session));
            if (registry.fill(book, variant, rows, in.m_xls_ver)) {
                return true;
            }
            // The only other failure of fill, no rows, has been answered above, so a missing name
            // is what remains to be told.
            if (!registry.missing().isEmpty()) {
                shell::tellTemplateLacks(in.templateFile, registry.missing());
            }
            return false;
        });
}

}  // namespace vorn::cashdocs
