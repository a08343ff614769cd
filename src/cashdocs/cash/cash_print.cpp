/*
 * Turns a cash document's operations and the boxes of its open window into printable data, then
 * has the template engine write it. A menu code picks the route: "1" is served by layout(), while
 * workbook() sends the others to the method that builds their CashWorkbook. Those methods fill
 * numbered texts, list tags and table rows without touching a spreadsheet, and
 * exportCashWorkbook() later copies the table into a temporary cursor, fills the template, trims
 * its spare rows and saves. The operations are read once, when cash_print is constructed, and the
 * methods share that list and its cash-account subset. The window is held by reference, so its
 * boxes are read afresh at each call.
 */
#include "cashdocs/cash/cash_print.h"

#include "platform/db/sql_condition.h"
#include "platform/paths.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"

#include <QDir>

#include <algorithm>

namespace vorn::cashdocs {
namespace {

// Takes off trailing blanks and leaves leading ones, so a code part that begins with blanks keeps
// its position.
QString trimRight(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) {
        s.chop(1);
    }
    return s;
}

QString capitalised(QString s) {
    // Indexing the first character is valid only for a string that has one.
    if (!s.isEmpty()) {
        s[0] = s[0].toUpper();
    }
    return s;
}

// Name of the output folder under the program folder, used when the caller of the export passes
// none. It is stored as UTF-8 bytes, so it must be converted with fromUtf8.
constexpr const char* kOutput = "Выходные формы";

}  // namespace

bool onCash(const QString& account) {
    // The first six characters include the blank, so "201 34 510" matches and "20134510" does not.
    // A shorter account simply yields a shorter head that matches nothing.
    const QString head = account.left(6);
    return head == u"201 34" || head == u"201 35" || head == u"210 03";
}

// Money counts in hundredths, and the sign is dropped here: -123450 units give "1234" and "50",
// and 5 units give "0" and "05". A caller that needs the minus must take it from the amount
// itself, as hyphenAmount does.
AmountParts amountParts(Money amount) {
    const std::int64_t units = amount.units() < 0 ? -amount.units() : amount.units();
    return {QString::number(units / 100),
            QStringLiteral("%1").arg(int(units % 100), 2, 10, QLatin1Char('0'))};
}

QString orderWords(const QString& txtSumProp, Money amount) {
    QString words = trimRight(txtSumProp);
    // The amount comes from the order and the words from an editable box; the digits alone decide
    // whether the suffix is added. "Сто рублей  " with 100.00 becomes "Сто рублей 00 копеек", and
    // with 100.50 it is only trimmed.
    if (amountParts(amount).kopecks == u"00") {
        words += QStringLiteral(" 00 копеек");
    }
    return words;
}

QString cutWords(const QString& words) {
    const qsizetype at = words.indexOf(QStringLiteral("рубл"));
    if (at < 0) {
        return words;
    }
    // One character more is cut to remove the blank before "рубл". The lower bound of 0 covers
    // text that starts with "рубл": a length of -1 would make left() return the whole string
    // instead of an empty one.
    return words.left(std::max<qsizetype>(at - 1, 0));
}

QString hyphenAmount(Money amount) {
    const AmountParts p = amountParts(amount);
    // The sign is put back from the amount because the parts carry none, so -0.50 prints as
    // "-0-50" and not as "0-50".
    return (amount.units() < 0 ? QStringLiteral("-") : QString()) + p.roubles + u'-' + p.kopecks;
}

QString padRight(const QString& text, int width, const QString& fill) {
    QString out = text;
    // An empty fill would never make the text longer, so it ends the loop at once.
    while (out.size() < width && !fill.isEmpty()) {
        out += fill;
    }
    // A fill of several characters can overshoot: "ab" filled with "= " to width 5 grows to 6
    // characters and is cut to "ab= =". Text that was already wider than the width is returned
    // uncut, so no words of an amount are lost.
    return out.size() > width && text.size() <= width ? out.left(width) : out;
}

std::vector<CashOperation> documentOperations(db::Database& db, std::int64_t counter) {
    std::vector<CashOperation> ops;
    // The numeric indexes below follow the order of this column list, so a column added or moved
    // here must be moved there too. Ordering by id matters beyond the look of the print:
    // sourceText() takes the first operation that matches.
    auto rows = db.query(
        u"SELECT schd, schk, vidb, razdel, cstat, vrash, stat, sumop, kspad, kodad, podrazd, "
        u"andopd, kodandopd, andopk, kodandopk, kspak, kodak FROM operab WHERE counter = ? "
        u"ORDER BY id",
        {qlonglong(counter)});
    // A failed query gives the same empty list as a document without operations; callers can't
    // tell the two apart.
    if (!rows) {
        return ops;
    }
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const db::Row r = (*rows)[i];
        CashOperation o;
        o.schd = r[0].text();
        o.schk = r[1].text();
        o.vidb = r[2].text();
        o.razdel = r[3].text();
        o.cstat = r[4].text();
        o.vrash = r[5].text();
        o.stat = r[6].text();
        o.sumop = r[7].money();
        o.kspad = r[8].text();
        o.kodad = r[9].text();
        o.podrazd = r[10].text();
        o.andopd = r[11].text();
        o.kodandopd = r[12].text();
        o.andopk = r[13].text();
        o.kodandopk = r[14].text();
        o.kspak = r[15].text();
        o.kodak = r[16].text();
        ops.push_back(o);
    }
    return ops;
}

// Copies in stored order. An operation with cash accounts on both sides is taken once.
std::vector<CashOperation> cashOperations(const std::vector<CashOperation>& all) {
    std::vector<CashOperation> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [](const CashOperation& o) { return onCash(o.schd) || onCash(o.schk); });
    return out;
}

// Either side is enough, and a document without operations gives false, which selects the ordinary
// template.
bool fundFlag(const std::vector<CashOperation>& all) {
    return std::any_of(all.begin(), all.end(), [](const CashOperation& o) {
        return o.schd.startsWith(u"201 35") || o.schk.startsWith(u"201 35");
    });
}

// The blank is added even when vidb is empty. Sorting and printing use this same string, so rows
// are ordered as they are read.
QString kindPrefixed(const QString& vidb, const QString& account) {
    return vidb + u' ' + account;
}

// Each part is trimmed on the right first, or blanks from the stored columns would end up inside
// the joined code.
QString joinedCode(const CashOperation& o) {
    return trimRight(o.razdel) + trimRight(o.cstat) + trimRight(o.vrash) + trimRight(o.stat);
}

QString spacedCode(const CashOperation& o) {
    return trimRight(o.razdel) + trimRight(o.cstat) + trimRight(o.vrash) + QStringLiteral("  ") +
           trimRight(o.stat);
}

// The separators stay when a part is empty, so a code with an empty second part shows two blanks
// in a row.
QString blankCode(const CashOperation& o) {
    return trimRight(o.razdel) + u' ' + trimRight(o.cstat) + u' ' + trimRight(o.vrash) + u' ' +
           trimRight(o.stat);
}

// The codes are identifiers, not positions: they are out of sequence on purpose of lookup alone,
// and workbook() compares them as text. Their meaning depends on the kind, since "2" is a receipt
// order in one menu and a cash request in the other. A new entry also needs a branch in
// workbook().
std::vector<PrintEntry> printMenu(CashKind kind) {
    // The layout printer's name, in brackets after the captions of the layouts it prints.
    const QString printer = QStringLiteral(" (макет ВОРН)");
    auto e = [](const char* code, const QString& caption) {
        return PrintEntry{QString::fromLatin1(code), QStringLiteral("   ") + caption};
    };
    if (kind == CashKind::Receipt) {
        return {e("1", QStringLiteral("Приходный кассовый ордер") + printer),
                e("2", QStringLiteral("Приходный кассовый ордер (MS Excel)"))};
    }
    return {
        e("1", QStringLiteral("Расходный кассовый ордер") + printer),
        e("6", QStringLiteral("Расходный кассовый ордер (MS Excel)")),
        e("2", QStringLiteral("Заявка на выдачу денег. вар.1 (MS Excel)")),
        e("8", QStringLiteral("Заявка на выдачу денег. вар.2 (MS Excel)")),
        e("9", QStringLiteral("Заявка на выдачу денег. вар.3 (MS Excel)")),
        e("10", QStringLiteral("Заявка на выдачу денег. вар.4 (MS Excel)")),
        e("3", QStringLiteral("Объявление на взнос наличными (MS Excel) v1")),
        e("4", QStringLiteral("Объявление на взнос наличными (MS Excel) v2")),
        e("5", QStringLiteral("Объявление на взнос наличными (MS Excel) v3")),
        e("7", QStringLiteral("Ведомость на выдачу денег из кассы подотчетным лицам (Ф-0504501)")),
    };
}

// Blanks around the number don't count, so a box holding only blanks passes as not given. The test
// looks at length alone.
bool innAcceptable(const QString& inn) {
    const QString t = inn.trimmed();
    return t.isEmpty() || t.size() >= 10;
}

BlockTrim blockTrim(std::size_t rows) {
    // Three rows or more give neither flag, two rows give only the first, and one or none give
    // both.
    return {rows <= 2, rows <= 1};
}

// Members are initialised in the order the class declares them, so all_ must stay declared before
// cash_, which is filtered from it. The session and the form are kept as references and must
// outlive this object. Operations written after this point are not seen.
cash_print::cash_print(shell::Session& session, const form_viddok_cash& form)
    : session_(session),
      form_(form),
      all_(documentOperations(session.database(), form.dok_counter)),
      cash_(cashOperations(all_)),
      dates_(session.database()) {}

QString cash_print::date(const QString& mask, const QDate& d) const {
    return dates_.GetDateStr(mask, d);
}

QString cash_print::chiefPost() const {
    return session_.oadm
        .SelectParameter(QStringLiteral("glbuhname_plp_"), true, {},
                         QStringLiteral("Главный бухгалтер"))
        .trimmed();
}

// Values common to both kinds come first, then those of one kind. The amount is unsigned with a
// point, as in "1234.50", and an invalid order date gives empty strings. layout() starts from this
// map and overwrites part of it.
std::map<QString, QString> cash_print::namedValues() const {
    const CashOrder& o = form_.shown;
    const bool receipt = form_.traits.kind == CashKind::Receipt;
    const AmountParts parts = amountParts(o.sumpl);
    std::map<QString, QString> v{
        {"m_PlatPor_inn", form_.txtINN.trimmed()},
        {"m_PlatPor_ndp", o.ndp},
        {"m_PlatPor_ddp", o.ddp.isValid() ? o.ddp.toString(Qt::ISODate) : QString()},
        {"m_PlatPor_ddp_str",
         o.ddp.isValid() ? o.ddp.toString(QStringLiteral("dd.MM.yyyy")) : QString()},
        {"m_PlatPor_kodstrpodr", o.kodstrpodr},
        {"m_PlatPor_debet", o.debet},
        {"m_PlatPor_kodan", o.kodan},
        {"m_PlatPor_kredit", o.kredit},
        {"m_PlatPor_sumpl", parts.roubles + u'.' + parts.kopecks},
        {"m_PlatPor_sumprop", words()},
        {"m_PlatPor_kodnaz", o.kodnaz},
        {"m_PlatPor_give", o.give},
        {"m_PlatPor_osnov", o.osnov},
        {"m_PlatPor_pril", o.pril},
        {"m_PlatPor_naimorg", receipt ? form_.txtNaimOrg : form_.orgShown},
        {"m_PlatPor_strpodr", form_.txtStrPodr},
        {"m_PlatPor_glbuh", form_.txtGlBuh},
        {"m_PlatPor_givekass", form_.txtGiveKass},
        {"m_PlatPor_okpo", form_.txtOkpo},
        {"m_PlatPor_dolg_glbuh", chiefPost()},
        {"m_PlatPor_sumpl_k", QString()},
    };
    // For a receipt the kopecks replace the empty default set above, while the additional kopecks
    // value stays empty until layout() fills it. A disbursement keeps the empty default, because
    // its words still contain the kopecks.
    if (receipt) {
        v["m_PlatPor_sumpl_r"] = parts.roubles;
        v["m_PlatPor_sumpl_k"] = parts.kopecks;
        v["m_PlatPor_sumpl_k_dop"] = QString();
        v["m_PlatPor_sumprop2"] = words();
        v["m_PlatPor_vtomchisle"] = o.own;
    } else {
        v["m_PlatPor_po"] = o.own;
        v["m_PlatPor_rukorg"] = form_.txtRukOrg;
        v["m_PlatPor_dolg"] = form_.m_PlatPor_dolg;
    }
    return v;
}

LayoutPrint cash_print::layout() const {
    LayoutPrint p;
    p.named = namedValues();
    const bool receipt = form_.traits.kind == CashKind::Receipt;
    // The layout gives the kopecks a place of their own unless the amount is printed whole.
    if (!form_.chkWithNul) {
        const QString kop = amountParts(form_.shown.sumpl).kopecks;
        // Words and kopecks change together: once the words are cut before "рубл" they no longer
        // name the kopecks, so the separate value has to carry them. For 1234.50 that value is
        // "50".
        p.named["m_PlatPor_sumprop"] = cutWords(words());
        p.named["m_PlatPor_sumpl_k"] = kop;
        if (receipt) {
            p.named["m_PlatPor_sumpl_k_dop"] = kop;
        }
    }
    for (const CashOperation& o : cash_) {
        p.rows.push_back({kindPrefixed(o.vidb, o.schd), kindPrefixed(o.vidb, o.schk), o.stat,
                          joinedCode(o), o.sumop});
    }
    // Sorting comes before the first row is read below, so which account stands in the heading
    // depends on this order. Rows equal in all four keys keep their stored order.
    std::stable_sort(p.rows.begin(), p.rows.end(), [](const LayoutRow& a, const LayoutRow& b) {
        return std::tie(a.schd, a.schk, a.stat, a.kod) < std::tie(b.schd, b.schk, b.stat, b.kod);
    });
    // With several rows the heading can name one side only: the first debit for a receipt, the
    // first credit for a disbursement. The opposite account and the code are blanked because they
    // may differ from row to row. With exactly one row its own accounts and code replace the
    // order's, and with none the order's values stand.
    if (p.rows.size() > 1) {
        p.several = true;
        p.named["m_PlatPor_debet"] = receipt ? p.rows[0].schd : QString();
        p.named["m_PlatPor_kredit"] = receipt ? QString() : p.rows[0].schk;
        p.named["m_PlatPor_kodnaz"] = QString();
    } else if (p.rows.size() == 1) {
        p.named["m_PlatPor_debet"] = p.rows[0].schd;
        p.named["m_PlatPor_kredit"] = p.rows[0].schk;
        p.named["m_PlatPor_kodnaz"] = p.rows[0].kod;
    }
    return p;
}

// No output name is set here, which makes the export fall back to a name built by the engine.
CashWorkbook cash_print::receiptOrder() const {
    const CashOrder& o = form_.shown;
    const shell::cls_Org& org = session_.oorg;
    const AmountParts parts = amountParts(o.sumpl);
    CashWorkbook b;
    b.templateName =
        fundFlag(all_) ? QStringLiteral("ПКО(Ф) v1.xlt") : QStringLiteral("ПКО v1.xlt");
    b.texts = {
        {1, org.GetCur_organfull().trimmed()},
        {2, org.GetCur_okpo()},
        {3, o.ndp.trimmed()},
        {4, date(QStringLiteral("d0.mm.YY"), o.ddp)},
        {5, date(QStringLiteral("d0 MM2 YY г."), o.ddp)},
        {12, o.own},
        {13, o.pril},
        {24, parts.roubles},
        {25, parts.kopecks},
        {29, org.GetCur_glavfio()},
        {30, org.GetCur_kassirfio()},
    };
    // Builds the settings text of one list tag: k=3 and l=32 give
    // "nStart=1,nFinish=3,nStep=1,nStrLeng=32". The same value is passed under two patterns with
    // different limits, because the text appears twice in the form in places of different size.
    auto tag = [](const char* pattern, int k, int l, const QString& text) {
        return ListTagValue{QString::fromLatin1(pattern),
                            QStringLiteral("nStart=1,nFinish=%1,nStep=1,nStrLeng=%2").arg(k).arg(l),
                            text};
    };
    b.listTags = {
        tag("<NAME_GIVE#>", 1, 70, o.give),     tag("<NAME2_GIVE#>", 3, 32, o.give),
        tag("<NAME_OSNOV#>", 1, 70, o.osnov),   tag("<NAME2_OSNOV#>", 5, 32, o.osnov),
        tag("<NAME_SUMPROP#>", 1, 70, words()), tag("<NAME2_SUMPROP#>", 2, 42, words()),
    };
    // A copy is sorted, so the shared list keeps its stored order for the other forms.
    std::vector<CashOperation> ops = cash_;
    std::stable_sort(ops.begin(), ops.end(), [](const CashOperation& a, const CashOperation& b) {
        // The keys are temporary strings, so the tuple must own them; std::tie holds references
        // and can't bind to temporaries.
        return std::make_tuple(kindPrefixed(a.vidb, a.schd), kindPrefixed(a.vidb, a.schk),
                               spacedCode(a)) < std::make_tuple(kindPrefixed(b.vidb, b.schd),
                                                                kindPrefixed(b.vidb, b.schk),
                                                                spacedCode(b));
    });
    b.columns = 8;
    for (const CashOperation& op : ops) {
        // Each row must have exactly as many cells as the column count above, because the export
        // binds one value per column. The empty cells hold places between the filled ones.
        b.rows.push_back({kindPrefixed(op.vidb, op.schd),
                          {},
                          {},
                          kindPrefixed(op.vidb, op.schk),
                          {},
                          hyphenAmount(op.sumop),
                          {},
                          spacedCode(op)});
    }
    return b;
}

CashWorkbook cash_print::disbursementOrder() const {
    const CashOrder& o = form_.shown;
    const shell::cls_Org& org = session_.oorg;
    const bool fund = fundFlag(all_);
    CashWorkbook b;
    b.templateName = fund ? QStringLiteral("РКО(Ф) v1.xlt") : QStringLiteral("РКО v1.xlt");
    b.outputName = (fund ? QStringLiteral("РКО(Ф) № ") : QStringLiteral("РКО № ")) + o.ndp +
                   QStringLiteral(".xls");
    b.texts = {
        {1, org.GetCur_organfull().trimmed()},
        {2, org.GetCur_okpo()},
        {3, o.ndp.trimmed()},
        {4, date(QStringLiteral("d0.mm.YY"), o.ddp)},
        {6, o.give},
        {8, o.osnov},
        {13, o.pril},
        {23, o.own},
        {26, words()},
        {27, form_.m_PlatPor_dolg},
        {28, form_.txtRukOrg},
        {29, org.GetCur_glavfio()},
        {30, org.GetCur_kassirfio()},
    };
    std::vector<CashOperation> ops = cash_;
    std::stable_sort(ops.begin(), ops.end(), [](const CashOperation& a, const CashOperation& b) {
        // The code is not part of the key here, so operations with equal accounts stay in stored
        // order.
        return std::make_pair(kindPrefixed(a.vidb, a.schd), kindPrefixed(a.vidb, a.schk)) <
               std::make_pair(kindPrefixed(b.vidb, b.schd), kindPrefixed(b.vidb, b.schk));
    });
    b.columns = 37;
    for (const CashOperation& op : ops) {
        // Indexes count from 0 while the cursor's columns are named from c1, so index 8 lands in
        // c9 and index 36 in c37, the last one.
        std::vector<QString> row(37);
        row[8] = kindPrefixed(op.vidb, op.schd);
        row[22] = kindPrefixed(op.vidb, op.schk);
        row[29] = hyphenAmount(op.sumop);
        row[36] = spacedCode(op);
        b.rows.push_back(row);
    }
    return b;
}

CashWorkbook cash_print::statement() const {
    db::Database& db = session_.database();
    const CashOrder& o = form_.shown;
    shell::cls_Org& org = session_.oorg;
    CashWorkbook b;
    b.templateName = QStringLiteral("Ведомость на выдачу денег из кассы (Ф-0504501).xlt");
    b.outputName =
        QStringLiteral("Ведомость на выдачу денег из кассы № ") + o.ndp + QStringLiteral(".xls");
    struct Line {
        QString name, second, podrazd, debit, credit, words;
        Money sum;
    };
    std::vector<Line> lines;
    // A document of thousands of operations names few people and subdivisions: each is read
    // once.
    std::map<std::pair<QString, QString>, QString> people;
    std::map<QString, QString> subdivisions;
    auto person = [&](const QString& kind, const QString& item) {
        // Both parts form the key, since the same item code can occur under different kinds.
        const auto key = std::make_pair(kind, item);
        if (const auto it = people.find(key); it != people.end()) {
            return it->second;
        }
        QString name;
        // The order with a limit of one makes the choice repeatable when several records match. No
        // match leaves the name empty.
        if (auto im = db.scalar(
                u"SELECT a.im FROM analb a JOIN spanalb s ON s.c_tab = a.c_an "
                u"WHERE s.c_org = ? AND s.kod = ? AND a.kodan = ? ORDER BY a.rowid LIMIT 1",
                {session_.pub.m_kodorg, kind, item})) {
            name = im->text().trimmed();
        }
        // An empty name is stored too, so a person who isn't found costs one query and not one per
        // operation.
        return people[key] = name;
    };
    auto subdivision = [&](const QString& code) {
        if (const auto it = subdivisions.find(code); it != subdivisions.end()) {
            return it->second;
        }
        return subdivisions[code] = org.Get_podrazd_param(code).text().trimmed().left(200);
    };
    for (const CashOperation& op : all_) {
        // Works on the full list, not the cash subset, and by credit alone: an operation crediting
        // 201 11 is listed here though onCash() rejects that account, and one crediting 210 03 is
        // not.
        if (!op.schk.startsWith(u"201")) {
            continue;
        }
        Line l;
        l.name = person(op.kspad, op.kodad);
        l.podrazd = op.podrazd;
        // The second column holds either the budget code or the subdivision's name. The heading in
        // text 9 follows the same box, so the two must change together.
        l.second = form_.chkVedKBK ? blankCode(op) : subdivision(op.podrazd);
        l.debit = kindPrefixed(op.vidb, op.schd);
        l.credit = kindPrefixed(op.vidb, op.schk);
        l.sum = op.sumop;
        // The export declares its text columns 254 characters wide, and the words are cut to fit
        // that width.
        l.words = capitalised(shell::propis(op.sumop, true)).left(254);
        lines.push_back(l);
    }
    b.texts = {
        {1, org.GetCur_organfull().trimmed()},
        {2, org.GetCur_okpo()},
        {3, o.ndp.trimmed()},
        {4, date(QStringLiteral("d0.mm.YY"), o.ddp)},
        {9, form_.chkVedKBK
                ? QStringLiteral("Бюджетный код")
                : QStringLiteral("Наименование учреждения, структурного подразделения")},
        {10, date(QStringLiteral("за d0 MM2 YY г."), o.ddp)},
        {26, words()},
        {28, form_.txtRukOrg},
        {29, org.GetCur_glavfio()},
        {30, org.GetCur_kassirfio()},
    };
    b.listTags = {{QStringLiteral("<NAME_SUMPROP#>"),
                   QStringLiteral("nStart=1,nFinish=1,nStep=1,nStrLeng=71"), words()}};
    auto same = [&lines](auto field) {
        // all_of is true for an empty range, and without this test the callers would go on to read
        // the front of an empty vector.
        if (lines.empty()) {
            return false;
        }
        return std::all_of(lines.begin(), lines.end(),
                           [&](const Line& l) { return field(l) == field(lines.front()); });
    };
    // A value shared by all lines goes into the heading once. If the lines differ, the number is
    // left out of the map and the export sets no text for it.
    if (same([](const Line& l) { return l.podrazd; })) {
        b.texts[5] = org.Get_podrazd_param(lines.front().podrazd).text().trimmed();
        b.texts[6] =
            org.Get_podrazd_param(lines.front().podrazd, QStringLiteral("pnorg")).text().trimmed();
    }
    if (same([](const Line& l) { return l.credit; })) {
        b.texts[7] = lines.front().credit;
    }
    if (same([](const Line& l) { return l.debit; })) {
        b.texts[8] = lines.front().debit;
    }
    Money total;
    // Adds up the listed lines, whereas text 26 spells out the order's own amount; the two agree
    // when the listed operations cover the whole order.
    for (const Line& l : lines) {
        total += l.sum;
    }
    // The total and the amounts are numbers: the form's own sum column adds them up.
    b.texts[11] = total.toString();
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return std::tie(a.name, a.second) < std::tie(b.name, b.second);
    });
    b.columns = 34;
    for (const Line& l : lines) {
        std::vector<QString> row(34);
        row[0] = l.name;
        row[9] = l.second;
        row[20] = l.debit;
        row[26] = l.sum.toString();
        row[33] = l.words;
        b.rows.push_back(row);
    }
    // Must name the same index as the cell that receives the sum above. If the sum moves without
    // it, the amounts reach the workbook as text.
    b.amountColumns = {26};
    return b;
}

// Four variants share one set of texts and differ in the template alone; code "2" takes the name
// without a suffix. The column count stays 0, so the export builds no cursor.
CashWorkbook cash_print::request(const QString& code) const {
    const CashOrder& o = form_.shown;
    const shell::cls_Org& org = session_.oorg;
    const AmountParts parts = amountParts(o.sumpl);
    CashWorkbook b;
    const QString variant = code == u"8"    ? QStringLiteral(" v2")
                            : code == u"9"  ? QStringLiteral(" v3")
                            : code == u"10" ? QStringLiteral(" v4")
                                            : QString();
    b.templateName = QStringLiteral("Заявка на выдачу денег") + variant + QStringLiteral(".xlt");
    b.outputName = QStringLiteral("Заявка на выдачу денег № ") + o.ndp + QStringLiteral(".xls");
    const std::int64_t units = o.sumpl.units() < 0 ? -o.sumpl.units() : o.sumpl.units();
    b.texts = {
        {1, form_.txtSumProp.trimmed()},
        {2, o.osnov},
        {3, o.give},
        {4, org.GetCur_organ().trimmed()},
        {5, org.GetCur_rukfio().trimmed()},
        {6, date(QStringLiteral("d0 MM2 YY г."), o.ddp)},
        {7, chiefPost()},
        {8, org.GetCur_glavfio().trimmed()},
        {9, session_.oadm
                .SelectParameter(QStringLiteral("rukname_plp_"), true, {},
                                 QStringLiteral("Руководитель"))
                .trimmed()},
        {10, org.GetCur_rukfio().trimmed()},
        {11, QString::number((units + 50) / 100)},
        {16, QString::number(session_.pub.m_year)},
        {30, padRight(cutWords(words()) + u' ', 150, QStringLiteral("="))},
        {31, parts.roubles},
        {32, parts.kopecks},
        {33, date(QStringLiteral("‹‹ dd ›› MM2 YY г."), session_.odate.GetDate())},
    };
    return b;
}

std::pair<QString, QString> cash_print::bankLines(const QString& name) {
    const QString n = name.trimmed();
    if (n.size() <= 40) {
        return {n, QString()};
    }
    const QString first = n.left(40);
    // The last blank within the first 40 characters is the cut, so that a word isn't split. With
    // 45 characters and that blank at index 35, the first line gets 35 characters and the second
    // gets the 4 left before the limit plus the last 5; the blank itself is dropped.
    const qsizetype blank = first.lastIndexOf(u' ');
    // A name without a blank in that stretch is split at exactly 40 characters.
    if (blank < 0) {
        return {first, n.mid(40)};
    }
    return {first.left(blank), first.mid(blank + 1) + n.mid(40)};
}

QString cash_print::sourceText() const {
    db::Database& db = session_.database();
    QString code;
    // Within an operation the debit side is tried before the credit side, and the first mark found
    // ends the search even if its code is blank.
    for (const CashOperation& op : all_) {
        if (op.andopd.trimmed() == u"Д") {
            code = op.kodandopd;
            break;
        }
        if (op.andopk.trimmed() == u"Д") {
            code = op.kodandopk;
            break;
        }
    }
    QString name;
    if (!code.trimmed().isEmpty()) {
        // The administrator and the first figure of the programme differ between payers.
        const QString general = QStringLiteral("000 ") + code.mid(4, 14) + u'0' + code.mid(19);
        if (auto im = db.scalar(u"SELECT im FROM tsp2n WHERE fl_year = ? AND razdel = ? LIMIT 1",
                                {session_.pub.m_year, general})) {
            name = im->text().trimmed();
        }
    }
    code.remove(u' ');
    // The day before the first of the order's month falls in the previous month. A March order in
    // working year 2024 gives 29 February 2024, and a January one gives December 2023. The year is
    // the session's working year, not that of the order date.
    const QDate d = form_.shown.ddp;
    const QString month = d.isValid() ? date(QStringLiteral("MM1 YY г."),
                                             QDate(session_.pub.m_year, d.month(), 1).addDays(-1))
                                      : date(QStringLiteral("MM1 YY г."), QDate());
    return QStringLiteral("ист 01 код дох ") +
           (code.isEmpty() ? QStringLiteral(" ......... ") : code) + u' ' + name +
           QStringLiteral(" за ") + month;
}

CashWorkbook cash_print::announcement(const QString& code) const {
    db::Database& db = session_.database();
    const CashOrder& o = form_.shown;
    const AmountParts parts = amountParts(o.sumpl);
    CashWorkbook b;
    const QString variant = code == u"4"   ? QStringLiteral(" v2")
                            : code == u"5" ? QStringLiteral(" v3")
                                           : QString();
    b.templateName =
        QStringLiteral("Объявление на взнос наличными") + variant + QStringLiteral(".xlt");
    b.outputName =
        QStringLiteral("Объявление на взнос наличными № ") + o.ndp + QStringLiteral(".xls");
    QString nrs, inn, kpp, lnrs, mnOk, okato, bankName, bik;
    bool found = false;  // requisites chosen and still in the book
    // Without chosen requisites, or when the record is gone, found stays false and the bank
    // details remain empty; the form is still built.
    if (auto rows = db.query(u"SELECT nrs, inn, kpp, lnrs, mn_ok, no_okato, c_bank FROM bankrekb "
                             u"WHERE c_tab = ?",
                             {qlonglong(form_.orgRequisites)});
        form_.orgRequisites > 0 && rows && !rows->empty()) {
        const db::Row r = (*rows)[0];
        found = true;
        nrs = r[0].text().trimmed();
        inn = r[1].text().trimmed();
        kpp = r[2].text().trimmed();
        lnrs = r[3].text().trimmed();
        mnOk = r[4].text().trimmed();
        okato = r[5].text().trimmed();
        // The bank is looked up separately through the last selected column. If that fails, the
        // account details read above are kept and just the bank's name and BIK stay empty.
        if (auto bank =
                db.query(u"SELECT im, bik FROM table_bank WHERE c_tab = ?", {r[6].integer()});
            bank && !bank->empty()) {
            bankName = (*bank)[0][0].text().trimmed();
            bik = (*bank)[0][1].text().trimmed();
        }
    }
    const QString shownName = form_.orgShown.trimmed();
    QString payer = shownName;
    // Code "3" prints the plain name. The others wrap it: with INN I, mnOk M, name N and account
    // L, code "4" gives "I M (N л/с L)" and code "5" gives "M (N л/с L)", as that form has its own
    // place for the INN. Empty parts are left out together with their blank.
    if (code != u"3" && found) {
        payer.clear();
        if (code == u"4" && !inn.isEmpty()) {
            payer += inn + u' ';
        }
        if (!mnOk.isEmpty()) {
            payer += mnOk + u' ';
        }
        payer += u'(' + shownName;
        if (!lnrs.isEmpty()) {
            payer += QStringLiteral(" л/с ") + lnrs;
        }
        payer += u')';
    }
    const QString cut = cutWords(words());
    // Built from the parts, so unlike hyphenAmount() it carries no sign.
    const QString amount = parts.roubles + u'-' + parts.kopecks;
    // This variant numbers its texts differently from the other two, so it fills its own map and
    // returns. The bank lines, BIK and account appear under two numbers each.
    if (code == u"5") {
        const auto [line1, line2] = bankLines(bankName);
        b.texts = {
            {1, date(QStringLiteral("d0"), o.ddp)},
            {2, date(QStringLiteral("MM2"), o.ddp)},
            {3, date(QStringLiteral("yy"), o.ddp)},
            {4, QStringLiteral("От кого ") + payer},
            {5, QStringLiteral("Получатель ") + payer},
            {6, inn},
            {7, kpp},
            {8, nrs},
            {9, okato},
            {10, line1},
            {11, line2},
            {12, bik},
            {13, line1},
            {14, line2},
            {15, bik},
            {16,
             padRight(QStringLiteral("Сумма прописью ") + cut + u' ', 200, QStringLiteral("= "))},
            {17, parts.kopecks},
            {18, QStringLiteral("Источник поступления ") + sourceText()},
            {19, nrs},
            {20, amount},
        };
        return b;
    }
    // The first variant has a colon after its captions; the second has a blank.
    const QString colon = code == u"3" ? QStringLiteral(": ") : QStringLiteral(" ");
    b.texts = {
        {1, date(QStringLiteral("d0 MM2 YY г."), o.ddp)},
        {2, QStringLiteral("От кого") + colon + payer},
        {3, QStringLiteral("Банк получателя") + colon + bankName},
        {4, QStringLiteral("Получатель") + colon + payer},
        {5, nrs},
        {6, padRight(cut + u' ', 150, QStringLiteral("="))},
        {7, amount},
        {8, parts.kopecks},
    };
    // sourceText() can query the database, so it is called just for the variants that print it.
    if (code == u"4") {
        b.texts[9] = QStringLiteral("Источник взноса ") + sourceText();
    }
    return b;
}

// The kind is tested before the code because both menus use "2". Code "1" falls through to an
// empty result in either kind, so the caller must send it to layout() instead.
std::optional<CashWorkbook> cash_print::workbook(const QString& code) const {
    if (form_.traits.kind == CashKind::Receipt) {
        if (code == u"2") {
            return receiptOrder();
        }
        return std::nullopt;
    }
    if (code == u"6") {
        return disbursementOrder();
    }
    if (code == u"7") {
        return statement();
    }
    if (code == u"2" || code == u"8" || code == u"9" || code == u"10") {
        return request(code);
    }
    if (code == u"3" || code == u"4" || code == u"5") {
        return announcement(code);
    }
    return std::nullopt;
}

shell::ExcelResult exportCashWorkbook(shell::Session& session, const CashWorkbook& book,
                                      const QString& templatesFolder, const QString& outputFolder) {
    db::Database& db = session.database();
    QString cursor;
    // A book without columns skips the cursor altogether, and the same test below decides how the
    // template is exported.
    if (book.columns > 0) {
        cursor = session.oadm.GetNameCursor(QStringLiteral("tmpTable"));
        db::TableDef layout;
        layout.name = cursor;
        for (int i = 0; i < book.columns; ++i) {
            const QString name = QStringLiteral("c%1").arg(i + 1);
            // The column's type decides whether a spreadsheet can add its values: amount columns
            // are declared numeric with two decimals, the rest as text.
            layout.columns.push_back(book.amountColumns.count(i) ? db::col::B(name, 2)
                                                                 : db::col::C(name, 254));
        }
        // Nothing has been created at this point, so there is nothing to drop before the empty
        // result is returned.
        if (!db.createCursor(cursor, layout)) {
            return {};
        }
        // Rows go in a hundred to a statement: thousands of operations written a row at a
        // time cost more than the workbook itself.
        constexpr std::size_t kBatch = 100;
        // The marks are counted from the column count, so a row with more or fewer cells would
        // shift the values of the rows after it.
        const QString row = u'(' + db::placeholders(book.columns) + u')';
        for (std::size_t first = 0; first < book.rows.size(); first += kBatch) {
            // The last batch takes what is left: 250 rows go as 100, 100 and 50. The widest book
            // here has 37 columns, so a full batch binds 3700 values; a larger batch raises that
            // number against the database's limit on parameters.
            const std::size_t n = std::min(kBatch, book.rows.size() - first);
            QStringList marks;
            db::Args args;
            for (std::size_t i = first; i < first + n; ++i) {
                marks << row;
                for (const QString& cell : book.rows[i]) {
                    args.push_back(cell);
                }
            }
            const QString insert = QStringLiteral("INSERT INTO %1 VALUES %2")
                                       .arg(db::Database::quoteName(cursor), marks.join(u','));
            if (!db.exec(insert, args)) {
                // An early return must drop the cursor itself, since the usual drop comes after
                // the export. Rows already inserted go with it.
                db.dropCursor(cursor);
                return {};
            }
        }
    }
    const QDir program(paths::programFolder());
    // A form named by the engine takes the working date into its name; the others are named
    // after the form and the order's number.
    const bool named = !book.outputName.isEmpty();
    shell::CExportTableToExcel excel(
        db, named ? shell::XValue(QStringLiteral("none")) : shell::XValue(book.templateName),
        named ? shell::XValue() : shell::XValue(session.odate.GetDate()));
    if (named) {
        excel.SetName(book.templateName, book.outputName);
    }
    excel.SetEnebleNull(false);
    // Each folder falls back on its own, so a caller may give one and leave the other at its
    // default under the program folder.
    excel.SetPath(
        templatesFolder.isEmpty() ? program.filePath(QStringLiteral("templates")) : templatesFolder,
        outputFolder.isEmpty() ? program.filePath(QString::fromUtf8(kOutput)) : outputFolder);
    for (const auto& [n, text] : book.texts) {
        excel.SetText(n, text);
    }
    for (const ListTagValue& t : book.listTags) {
        excel.Set_Teg_List_Param(t.pattern, t.settings, t.value);
    }
    shell::ExcelResult result;
    if (book.columns > 0) {
        excel.SelectCursor(cursor);
        result = excel.ExportToExel(true, true);
        // Dropped before the result is examined, so a failed export leaves no cursor behind
        // either.
        db.dropCursor(cursor);
        // A failed export skips trimming and saving, and its result goes back to the caller
        // unchanged.
        if (result && result.workbook) {
            // The rows of the block that no operation filled go before the file is saved, so
            // that the saved workbook is the one shown.
            const BlockTrim trim = blockTrim(book.rows.size());
            // Inside this block the name means the found range and hides the flag declared above.
            // A template without the range is saved untrimmed.
            if (const auto named = result.workbook->namedRange(QStringLiteral("name_del"), 1)) {
                xlsx::Sheet sheet = result.workbook->sheet(named->first);
                const int row = named->second.first.row;
                // The lower row goes first: deleting the range's own row would move the lower one
                // up, and row + 1 would then point at a row outside the block.
                if (trim.below) {
                    sheet.deleteRows(row + 1, 1);
                }
                if (trim.own) {
                    sheet.deleteRows(row, 1);
                }
            }
            result = excel.SaveAndShow();
        }
    } else {
        // There is no cursor to select and no block to trim, so the result of this call is final.
        result = excel.ExportToExel(false, false);
    }
    return result;
}

}  // namespace vorn::cashdocs
