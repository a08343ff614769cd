/*
 * Turns the order shown in the window into print values and sends them where the user's menu
 * choice points. cmdPrint is the entry: printValues builds a map keyed by m_PlatPor_ names, which
 * goes whole to the layout printer or, through bankFormSlots, into the numbered texts of an Excel
 * template. The notice takes another path: it ignores the map and is built by noticeContent from
 * the document's stored postings, then passed to the template through a temporary cursor. The
 * result is the saved workbook's path, empty when none was written.
 */
#include "cashdocs/payment/payment_print.h"

#include "cashdocs/payment/form_viddok_platpor.h"
#include "output/asset_forms.h"
#include "output/document_lines.h"
#include "output/print_frame.h"

#include "platform/paths.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"

#include <QDir>

#include <algorithm>
#include <tuple>

namespace vorn::cashdocs {

namespace {

const QString kOutputFolder = QStringLiteral("Выходные Формы");

// Leading blanks stay, since callers compare codes by character position.
QString rightTrimmed(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) {
        --n;
    }
    return s.left(n);
}

// Where the engine finds the templates and leaves the workbooks.
void setFolders(shell::CExportTableToExcel& excel) {
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")), program.filePath(kOutputFolder));
}

QString savedPath(const shell::CExportTableToExcel& excel, const shell::ExcelResult& r) {
    return r ? excel.savedFile() : QString();
}

}  // namespace

// Picks 20 characters by position and drops those between, whatever they are: "123 4 56 78901 23
// 4567 890" becomes "12345678901234567890". The box text must still have its separators, so this
// is applied once, in printValues; a second pass would lose digits. A shorter text just gives
// fewer characters.
QString n104Digits(const QString& box) {
    // Characters 1-3, 5, 7-8, 10-14, 16-17, 19-22 and 24-26 of the mask.
    static const std::pair<int, int> kPlaces[] = {{0, 3},  {4, 1},  {6, 2}, {9, 5},
                                                  {15, 2}, {18, 4}, {23, 3}};
    QString digits;
    for (const auto& [from, count] : kPlaces) {
        digits += box.mid(from, count);
    }
    return digits;
}

// An unfilled date mask holds only dots and blanks and gives an empty text. Anything else is
// returned as it stands, dots included, even a date filled in halfway.
QString termText(const QString& box) {
    QString rest = box;
    rest.remove(QLatin1Char('.'));
    return rest.trimmed().isEmpty() ? QString() : box;
}

PrintValues printValues(const form_viddok_platpor& form) {
    const PaymentOrder& o = form.shown;
    PrintValues v;
    auto put = [&v](const char* name, const QString& value) {
        v[QString::fromLatin1(name)] = value;
    };
    put("m_PlatPor_ndp", o.ndp);
    put("m_PlatPor_ddp",
        o.ddp.isValid() ? o.ddp.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    const QString words = form.txtSumProp.trimmed();
    // One flag governs both the figure and the words, so the two must be changed together or the
    // printed order may disagree with itself.
    put("m_PlatPor_sumpl", shell::amountFigure(o.sumpl, form.chkWithNul));
    put("m_PlatPor_sumprop", form.chkWithNul ? words : shell::wordsWithoutKopecks(words));
    put("m_PlatPor_org", o.org);
    put("m_PlatPor_nrs", o.nrs);
    put("m_PlatPor_knrs", o.knrs);
    put("m_PlatPor_inn", o.inn);
    put("m_PlatPor_kpp", o.kpp);
    put("m_PlatPor_imbank", o.imbank);
    put("m_PlatPor_mfo", o.mfo);
    put("m_PlatPor_orgp", o.orgp);
    put("m_PlatPor_nrsp", o.nrsp);
    put("m_PlatPor_knrsp", o.knrsp);
    put("m_PlatPor_innp", o.innp);
    put("m_PlatPor_kppp", o.kppp);
    put("m_PlatPor_imbankp", o.imbankp);
    put("m_PlatPor_mfop", o.mfop);
    // The printed kind of payment is the text of the list entry, not the vpl kept in the order. An
    // index below zero or past the list prints blank.
    const int vpl = form.vplIndex;
    put("m_PlatPor_vpl", vpl >= 0 && vpl < form_viddok_platpor::kVplEntries.size()
                             ? form_viddok_platpor::kVplEntries[vpl]
                             : QString());
    put("m_PlatPor_opl", o.opl);
    put("m_PlatPor_vidpl", form.txtVidPl);
    put("m_PlatPor_srok", form.txtSrok);
    put("m_PlatPor_memprim", o.purpose);
    put("m_PlatPor_n101", o.n101);
    put("m_PlatPor_n104", n104Digits(o.n104));
    put("m_PlatPor_n105", o.n105);
    put("m_PlatPor_n106", o.n106);
    put("m_PlatPor_n107", o.n107);
    put("m_PlatPor_n108", o.n108);
    put("m_PlatPor_n109", o.n109);
    put("m_PlatPor_n110", o.n110);
    put("m_PlatPor_uin", o.uin);
    return v;
}

// The codes in the first column are what cmdPrint turns into a number and bankForm switches on;
// renumbering a line here means changing both.
grids::SelectArray paymentPrintMenu() {
    const QString indent(3, QLatin1Char(' '));
    return {
        {QStringLiteral("1"), indent + QStringLiteral("ПлП (") + kLayoutPrinterName + u')'},
        {QStringLiteral("2"), indent + QStringLiteral("ПлП (MS Excel)")},
        {QStringLiteral("3"),
         indent +
             QStringLiteral("ПлП (MS Excel) Плательщик: <Наименование ФК> (<Наименование орг>)")},
        {QStringLiteral("4"), indent + QStringLiteral("Инкассовое поручение (MS Excel)")},
        {QStringLiteral("5"), indent + QStringLiteral("Платежное требование (MS Excel)")},
        {QStringLiteral("6"), indent + QStringLiteral("Извещение (Ф-0504805)")},
    };
}

grids::form_select_any_arr printMenuDialog(std::optional<QPoint> button) {
    shell::XValue top, left;
    if (button) {
        top = button->y();
        left = button->x();
    }
    return grids::form_select_any_arr(top, left, paymentPrintMenu(), 2, QStringLiteral("0,500"),
                                      QStringLiteral("1"));
}

// Entries 2 and 3 share one template and differ only in the payer's text that printBankForm
// prepares. The layout, the notice and an unknown number have no bank form.
std::optional<BankForm> bankForm(int entry) {
    switch (entry) {
        case 2:
        case 3:
            return BankForm{QStringLiteral("Платежное поручение.xlt"),
                            QStringLiteral("Платежное поручение № ")};
        case 4:
            return BankForm{QStringLiteral("Инкассовое поручение.xlt"),
                            QStringLiteral("Инкассовое поручение № ")};
        case 5:
            return BankForm{QStringLiteral("Платежное требование.xlt"),
                            QStringLiteral("Платежное требование № ")};
        default:
            return std::nullopt;
    }
}

// The keys are the text numbers passed to SetText, so they have to agree with the templates. A
// name absent from the map gives an empty text.
std::map<int, QString> bankFormSlots(const PrintValues& values, const QString& treasury) {
    auto v = [&values](const char* name) {
        const auto it = values.find(QString::fromLatin1(name));
        return it == values.end() ? QString() : it->second;
    };
    QString purpose = v("m_PlatPor_memprim");
    // A carriage return shows in a cell as a box; the line feed alone breaks the line.
    purpose.remove(QLatin1Char('\r'));
    // With treasury "A" and organisation "B" the payer reads "A (B)"; with a blank treasury it is
    // "B" alone.
    const QString payer = treasury.trimmed().isEmpty() ? v("m_PlatPor_org")
                                                       : treasury.trimmed() + QStringLiteral(" (") +
                                                             v("m_PlatPor_org") + QLatin1Char(')');
    // The INN and KPP texts carry their captions, so a party without an INN still prints the bare
    // caption. The term goes through termText to keep the dots of an empty mask off the form.
    std::map<int, QString> s = {
        {1, v("m_PlatPor_ndp")},
        {2, v("m_PlatPor_ddp")},
        {3, v("m_PlatPor_vpl")},
        {4, v("m_PlatPor_n101")},
        {5, v("m_PlatPor_sumprop")},
        {6, QStringLiteral("ИНН ") + v("m_PlatPor_inn")},
        {7, QStringLiteral("КПП ") + v("m_PlatPor_kpp")},
        {8, v("m_PlatPor_sumpl")},
        {9, payer},
        {10, v("m_PlatPor_nrs")},
        {11, v("m_PlatPor_imbank")},
        {12, v("m_PlatPor_mfo")},
        {13, v("m_PlatPor_knrs")},
        {14, v("m_PlatPor_imbankp")},
        {15, v("m_PlatPor_mfop")},
        {16, v("m_PlatPor_knrsp")},
        {17, QStringLiteral("ИНН ") + v("m_PlatPor_innp")},
        {18, QStringLiteral("КПП ") + v("m_PlatPor_kppp")},
        {19, v("m_PlatPor_nrsp")},
        {20, v("m_PlatPor_orgp")},
        {21, v("m_PlatPor_vidpl")},
        {22, termText(v("m_PlatPor_srok"))},
        {23, v("m_PlatPor_opl")},
        {24, v("m_PlatPor_n104")},
        {25, v("m_PlatPor_n105")},
        {26, v("m_PlatPor_n106")},
        {27, v("m_PlatPor_n107")},
        {28, v("m_PlatPor_n108")},
        {29, v("m_PlatPor_n109")},
        {30, v("m_PlatPor_n110")},
        {31, purpose},
        {32, v("m_PlatPor_uin")},
    };
    // This also takes line breaks off both ends of the purpose; those inside it stay.
    for (auto& [n, text] : s) {
        text = text.trimmed();
    }
    return s;
}

namespace {

struct Party {
    QString org, okpo, inn, kpp;
};

// The requisites' name, OKPO, INN and KPP.
std::optional<Party> partyOf(db::Database& db, std::int64_t bankrekb) {
    if (bankrekb <= 0) {
        return std::nullopt;
    }
    const db::Rows rows = output::rowsOf(
        db.query(u"SELECT org, okpo, inn, kpp FROM bankrekb WHERE c_tab = ?", {bankrekb}));
    if (rows.empty()) {
        return std::nullopt;
    }
    const db::Row r = rows[0];
    return Party{r["org"].text().trimmed(), r["okpo"].text().trimmed(), r["inn"].text().trimmed(),
                 r["kpp"].text().trimmed()};
}

// The requisites of the organisation's analytic item of kind "03" with that code.
std::int64_t counterpartyRequisites(db::Database& db, int org, const QString& item) {
    // Items without requisites are skipped, and of several matches the lowest key is taken, so the
    // choice is repeatable. No match gives 0, which partyOf turns into no party without a query.
    const db::Rows rows = output::rowsOf(
        db.query(u"SELECT a.c_brek FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
                 u"WHERE s.c_org = ? AND s.kod = '03' AND a.kodan = ? AND a.c_brek <> 0 "
                 u"ORDER BY a.c_brek LIMIT 1",
                 {org, item}));
    return rows.empty() ? 0 : rows[0]["c_brek"].integer();
}

// The working year's income code that agrees with the posting's past the administrator and
// the program group's first two digits.
QString incomeName(db::Database& db, int year, const QString& code) {
    if (code.trimmed().isEmpty()) {
        return {};
    }
    // SQL counts characters from 1 and mid from 0, so substr(razdel, 5, 14) faces mid(4, 14) and
    // substr(razdel, 21) faces mid(20). For a code AAAABBBBBBBBBBBBBBCCDDD only the B and D parts
    // are compared; characters 1-4 and 19-20 may differ. Several codes can therefore match, and
    // the first in order of razdel gives the name.
    const db::Rows rows = output::rowsOf(
        db.query(u"SELECT im FROM tsp2n WHERE fl_year = ? AND substr(razdel, 5, 14) = ? AND "
                 u"rtrim(substr(razdel, 21)) = ? ORDER BY razdel LIMIT 1",
                 {year, code.mid(4, 14), rightTrimmed(code.mid(20))}));
    return rows.empty() ? QString() : rightTrimmed(rows[0]["im"].text());
}

}  // namespace

std::optional<NoticeContent> noticeContent(shell::Session& session, std::int64_t counter) {
    if (counter <= 0) {
        return std::nullopt;  // not saved yet
    }
    db::Database& db = session.database();
    struct Posting {
        output::OperationRow op;
        QString income;
    };
    std::vector<Posting> postings;
    for (const output::OperationRow& op : output::operationsOf(db, counter)) {
        // A posting counts when either account begins with 205 or 401, unless its debit begins
        // with 202 or 402. Debit 205 with credit 401 is kept; debit 202 with credit 205 is
        // dropped.
        const bool side205or401 = op.schd.startsWith(u"205") || op.schd.startsWith(u"401") ||
                                  op.schk.startsWith(u"205") || op.schk.startsWith(u"401");
        if (!side205or401 || op.schd.startsWith(u"202") || op.schd.startsWith(u"402")) {
            continue;
        }
        // The income code comes from the side on account 205, the debit first. A posting with 401
        // but no 205 keeps it empty, and its row then has no name.
        QString income;
        if (op.schd.startsWith(u"205")) {
            income = op.kodandopd;
        } else if (op.schk.startsWith(u"205")) {
            income = op.kodandopk;
        }
        postings.push_back({op, income});
    }
    if (postings.empty()) {
        return std::nullopt;
    }
    const db::Rows docs = output::rowsOf(
        db.query(u"SELECT datdok, numdok FROM documents WHERE counter = ?", {counter}));
    if (docs.empty()) {
        return std::nullopt;
    }
    NoticeContent c;
    c.datdok = docs[0]["datdok"].date();
    // This exporter is used only to format dates; no workbook comes from it.
    shell::CExportTableToExcel dates(db);
    c.texts[8] = docs[0]["numdok"].text().trimmed();
    c.texts[9] = dates.GetDateStr(QStringLiteral("d0 | mm | yy"), c.datdok);
    c.texts[12] = dates.GetDateStr(QStringLiteral("от d0 MM2 YY г."), c.datdok);

    // The organisation receives the notice.
    const int org = session.pub.m_kodorg;
    c.texts[40] = session.oorg.Get_statadm();
    c.texts[22] = session.oorg.GetCur_glavfio();
    c.texts[25] = session.oorg.GetCur_rukfio();
    // When no requisites are found, these texts are simply not set and the notice is still made.
    // The same holds for the sender below.
    if (const auto own = partyOf(db, session.oorg.Get_org_def(org))) {
        c.texts[1] = own->org;
        c.texts[14] = own->okpo;
        c.texts[42] = own->inn;
        c.texts[44] = own->kpp;
    }
    // The sender is the counterparty of the first posting's analytics.
    const output::OperationRow& first = postings[0].op;
    // The debit side wins if its analytic kind is 03 and its code is filled; otherwise the credit
    // side is tried. With kind 03 on both sides, an empty debit code and credit code 17, the
    // sender is looked up by 17.
    const bool debit = first.kspad.trimmed() == u"03" && !first.kodad.trimmed().isEmpty();
    const QString kind = (debit ? first.kspad : first.kspak).trimmed();
    const QString item = (debit ? first.kodad : first.kodak).trimmed();
    if (kind == u"03" && !item.isEmpty()) {
        if (const auto sender = partyOf(db, counterpartyRequisites(db, org, item))) {
            c.texts[5] = sender->org;
            c.texts[15] = sender->okpo;
            c.texts[41] = sender->inn;
            c.texts[43] = sender->kpp;
        }
    }
    for (auto& [n, text] : c.texts) {
        text = text.trimmed();
    }

    // Part 1 is the sender's and stays empty; the organisation's entries go to part 2.
    constexpr int kName = 0, kDebit2 = 12, kCredit2 = 16, kSum2 = 20, kKind = 21;
    // A row has 22 cells: texts, amounts in 11 and 20, and the row kind in 21. Kind 0 is a
    // posting, 1 the total, 2 the heading of the turnovers and 3 a turnover. The amounts start as
    // zero Money so that unused ones still fit their columns.
    auto row = [](int kindOfRow) {
        db::Args r(22, QString());
        for (int col : {11, 20}) {
            r[col] = Money();
        }
        r[21] = kindOfRow;
        return r;
    };
    const int size = session.pub.m_size_cstat;
    const int year = session.pub.m_year;
    // Postings with the same debit and credit texts share one entry: amounts of 100 and 50 give
    // two rows of kind 0 but one turnover of 150.
    std::map<std::pair<QString, QString>, Money> pairs;
    Money total;
    for (const Posting& p : postings) {
        db::Args r = row(0);
        r[kName] = incomeName(db, year, p.income);
        // This notice takes an extra code up to its 23rd character (the journal's notice takes
        // it whole), so the code text is made of the code cut there.
        output::OperationRow cut = p.op;
        cut.kodandopd = cut.kodandopd.left(23);
        cut.kodandopk = cut.kodandopk.left(23);
        const QString d = output::noticeCodeText(cut, true, size);
        const QString k = output::noticeCodeText(cut, false, size);
        r[kDebit2] = d;
        r[kCredit2] = k;
        r[kSum2] = p.op.sumop;
        pairs[{d, k}] += p.op.sumop;
        total += p.op.sumop;
        c.rows.push_back(std::move(r));
    }
    db::Args sum = row(1);
    sum[kName] = QStringLiteral("Итого");
    for (int col : {3, 7, 12, 16}) {
        sum[col] = QStringLiteral("X");
    }
    sum[kSum2] = total;
    c.rows.push_back(std::move(sum));
    db::Args heading = row(2);
    heading[3] = QStringLiteral("Обороты в журнал операций");
    c.rows.push_back(std::move(heading));
    for (const auto& [codes, amount] : pairs) {
        db::Args r = row(3);
        r[kDebit2] = codes.first;
        r[kCredit2] = codes.second;
        r[kSum2] = amount;
        c.rows.push_back(std::move(r));
    }
    // The kind comes first in the key and keeps the sections in order: postings, total, heading,
    // turnovers. Within a section the credit text goes before the debit, whereas the map above
    // yields debit first, so the turnovers are reordered here too. Rows with equal keys keep the
    // order of their postings.
    std::stable_sort(c.rows.begin(), c.rows.end(), [&](const db::Args& a, const db::Args& b) {
        auto key = [&](const db::Args& r) {
            return std::make_tuple(r[kKind].integer(), r[kCredit2].text(), r[kDebit2].text(),
                                   r[kName].text());
        };
        return key(a) < key(b);
    });
    return c;
}

QString PlatporPrint::cmdPrint(const form_viddok_platpor& form, std::optional<QPoint> button) {
    const PrintValues values = printValues(form);
    grids::form_select_any_arr menu = printMenuDialog(button);
    const std::optional<QString> code = choose_(menu);
    if (!code) {
        return {};
    }
    // A code that is not a number becomes 0, which bankForm refuses, so nothing is printed.
    const int entry = code->trimmed().toInt();
    if (entry == 1) {
        if (layout_) {
            layout_(values);
        }
        return {};
    }
    if (entry == 6) {
        // Only the counter is passed on: the notice shows what is stored, not what is typed in the
        // window.
        return printNotice(form.dok_counter);
    }
    return printBankForm(entry, values, form.payerKey());
}

QString PlatporPrint::printBankForm(int entry, const PrintValues& values, std::int64_t payerKey) {
    const std::optional<BankForm> form = bankForm(entry);
    if (!form) {
        return {};
    }
    db::Database& db = session_.database();
    QString treasury;
    // Only entry 3 reads the treasury name. If the payer has no key or the name is blank, the
    // result is the same as entry 2.
    if (entry == 3 && payerKey > 0) {
        const db::Rows rows =
            output::rowsOf(db.query(u"SELECT mn_ok FROM bankrekb WHERE c_tab = ?", {payerKey}));
        if (!rows.empty()) {
            treasury = rows[0]["mn_ok"].text().trimmed();
        }
    }
    shell::CExportTableToExcel excel(db);
    const auto number = values.find(QStringLiteral("m_PlatPor_ndp"));
    // The order's number becomes part of the file name: number 15 gives the prefix, then "15.xls".
    excel.SetName(form->templateFile, form->outputPrefix +
                                          (number == values.end() ? QString() : number->second) +
                                          QStringLiteral(".xls"));
    setFolders(excel);
    for (const auto& [n, text] : bankFormSlots(values, treasury)) {
        excel.SetText(n, text);
    }
    const shell::ExcelResult r = excel.ExportToExel();
    return savedPath(excel, r);
}

QString PlatporPrint::printNotice(std::int64_t counter) {
    const std::optional<NoticeContent> content = noticeContent(session_, counter);
    if (!content) {
        return {};
    }
    db::Database& db = session_.database();
    output::Block block;
    // The 21 letters describe cells 0 to 20 in order, with M where row() puts Money. The row kind
    // in cell 21 goes to the column that formatLine adds, so letters, flag and row() have to
    // change together.
    block.kinds = QStringLiteral("CCCCCCCCCCCMCCCCCCCCM");
    block.formatLine = true;
    const QString cursor = session_.oadm.GetNameCursor(QStringLiteral("tmpTable"));
    const db::TableDef def = block.layout(cursor);
    if (!db.createCursor(cursor, def)) {
        return {};
    }
    const QString insert =
        QStringLiteral("INSERT INTO %1 VALUES (%2)")
            .arg(db::Database::quoteName(cursor), db::placeholders(int(def.columns.size())));
    for (const db::Args& r : content->rows) {
        // From here on the cursor exists, so each way out has to drop it.
        if (!db.exec(insert, r)) {
            db.dropCursor(cursor);
            return {};
        }
    }
    shell::CExportTableToExcel excel(db, QStringLiteral("Извещение (Ф-0504805).xlt"),
                                     content->datdok);
    excel.SetEnebleNull(true);
    setFolders(excel);
    excel.SetMaxTEXT(60);
    for (const auto& [n, text] : content->texts) {
        excel.SetText(n, text);
    }
    // The export reads its rows from the cursor, so the drop has to wait until ExportToExel has
    // returned.
    excel.SelectCursor(cursor);
    const shell::ExcelResult r = excel.ExportToExel(true);
    const QString saved = savedPath(excel, r);
    db.dropCursor(cursor);
    return saved;
}

}  // namespace vorn::cashdocs
