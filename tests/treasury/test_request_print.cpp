// The print of a cash expense request: the layouts and the rows they cut, the options as the
// store keeps them, the tags and lines of the form, and the workbooks read back by LibreOffice
// with their tags, lines and cut rows.

#include "treasury/requests/request_print.h"

#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "request_fixture.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace vorn::treasury {
namespace {

using shell::RowCut;

// The entry alone fixes the template except for "2": there template 4 is chosen when the cut
// option is on and the header basis is empty, and template 2 in the three other combinations, two
// of which are tried here. Entry and template number are different scales: entry "4" gives
// template 5.
TEST(RequestTemplates, TheEntryAndTheHeaderBasisChooseTheTemplate) {
    struct Case {
        const char* entry;
        bool tableDel;
        bool headerEmpty;
        int number;
        const char* file;
    };
    const Case cases[] = {
        {"1", true, true, 1, "ZR_Заявка на кассовый расход1.xlsx"},
        {"2", true, true, 4, "ZR_Заявка на кассовый расход-4.xlsx"},
        {"2", false, true, 2, "ZR_Заявка на кассовый расход-2.xlsx"},
        {"2", true, false, 2, "ZR_Заявка на кассовый расход-2.xlsx"},
        {"3", true, true, 3, "ZR_Заявка на кассовый расход.xlsx"},
        {"4", false, false, 5, "ZR_Заявка на кассовый расход-5.xlsx"},
    };
    for (const Case& c : cases) {
        const auto t = requestTemplate(c.entry, c.tableDel, c.headerEmpty);
        // Stops the test before the result is dereferenced, because an unknown entry yields an
        // empty result instead of a default template.
        ASSERT_TRUE(t) << c.entry;
        EXPECT_EQ(t->number, c.number) << c.entry << c.tableDel << c.headerEmpty;
        EXPECT_EQ(t->file, QString::fromUtf8(c.file));
    }
    // An entry that matches no layout, the empty text included, gives no template at all.
    EXPECT_FALSE(requestTemplate("5", true, true));
    EXPECT_FALSE(requestTemplate("", true, true));
}

// A cut is a pair of first and last row, both ends included and both numbered as in the untouched
// template, so {81, 81} is one row. Later cuts are not shifted by earlier ones.
TEST(RequestCuts, EachTemplateCutsItsSectionsAndSpareTableRows) {
    struct Case {
        int layout;
        bool tableDel, section2Empty, section4Empty;
        int basis, lines;
        std::vector<RowCut> cuts;
    };
    // The last two numbers are counts of basis documents and of table lines. On template 1 the
    // table takes rows 79 to 81: no line or one line cuts 80-81, two lines cut 81, three or more
    // cut nothing, so row 79 stays even for an empty table. With the first flag off, empty
    // sections 2 and 4 stay, but spare rows still go.
    const Case cases[] = {
        // Template 1: an empty section 2 goes whole, else its unused basis rows.
        {1, true, true, true, 1, 0, {{41, 49}, {55, 61}, {80, 81}}},
        {1, true, false, false, 1, 1, {{45, 48}, {80, 81}}},
        {1, false, true, true, 1, 2, {{45, 48}, {81, 81}}},
        {1, true, false, false, 5, 3, {}},
        {1, true, false, false, 6, 4, {}},
        {2, true, true, true, 1, 0, {{31, 34}, {53, 59}, {64, 65}}},
        {2, true, false, false, 3, 2, {{33, 34}, {65, 65}}},
        {3, true, true, true, 1, 1, {{27, 35}, {41, 46}, {51, 52}}},
        {3, false, false, true, 2, 0, {{32, 34}, {51, 52}}},
        {4, true, true, true, 1, 0, {{45, 50}, {55, 56}}},
        {4, false, true, true, 1, 3, {}},
        {5, true, true, true, 1, 0, {{55, 64}}},
        {5, true, true, false, 1, 0, {}},
    };
    // Cuts are compared in order as well as in content, so they have to come from top to bottom.
    for (const Case& c : cases) {
        EXPECT_EQ(
            requestCuts(c.layout, c.tableDel, c.section2Empty, c.section4Empty, c.basis, c.lines),
            c.cuts)
            << "template " << c.layout << " basis " << c.basis << " lines " << c.lines;
    }
}

// The zero text is built from two independent settings: ZR_SumNull picks the form ("1" a full
// zero, "2" a bare 0, "3" nothing) and ZR_SumRazdel supplies the sign inside the full zero.
TEST(RequestOptions, TheZeroTextFollowsTheSignAndStrayValuesCountAsTheFirst) {
    RequestPrintOptions o;
    EXPECT_EQ(o.zeroText(), "0,00");
    o.ZR_SumRazdel = "3";
    EXPECT_EQ(o.decimalSign(), "-");
    EXPECT_EQ(o.zeroText(), "0-00");
    // The stray "7" stays in place for the rest of the test, so the last check has stray values in
    // both settings and still expects "0,00".
    o.ZR_SumRazdel = "7";
    EXPECT_EQ(o.decimalSign(), ",");
    o.ZR_SumNull = "2";
    EXPECT_EQ(o.zeroText(), "0");
    o.ZR_SumNull = "3";
    EXPECT_EQ(o.zeroText(), "");
    o.ZR_SumNull = "x";
    EXPECT_EQ(o.zeroText(), "0,00");
}

// Gives the print tests a payer, a recipient with a bank, the signers' settings and a temporary
// output folder. A test first assigns fullRequest() to key, then adds lines and basis documents,
// sets options, and calls compute() for the tags alone or print() for the workbook too.
class RequestPrint : public test::RequestDatabase {
protected:
    void SetUp() override {
        // The base sets up first, because everything below works through its db and session.
        RequestDatabase::SetUp();
        // With showing off, a printed workbook is noted in desktop::shown() and print() picks its
        // path from there. The list outlives a single test, so it is emptied here.
        desktop::setShowingEnabled(false);
        desktop::clearShown();
        folders.templates = QStringLiteral(TEMPLATES_DIR);
        folders.output = out.path();
        // The underscores in the stored names are deliberate: the form is expected to print them
        // as blanks, "Школа_№_5" becoming "Школа № 5".
        ASSERT_TRUE(db->insert(u"bankrekb", {{"org", "Школа_№_5"},
                                             {"mn_ok", "УФК_по_области"},
                                             {"inn", "7300000001"},
                                             {"kpp", "730001001"},
                                             {"kod_bp", "00345678"},
                                             {"kod_tofk", "4500"}}));
        // The id has to be taken before the next insert, which would replace it.
        payer = db->lastInsertId();
        ASSERT_TRUE(db->insert(
            u"table_bank",
            {{"im", "Отделение_Банка"}, {"bik", "047308001"}, {"korsch", "30101810000000000001"}}));
        // The bank goes in before the recipient, whose c_bank must point at it. The recipient's
        // BIC and correspondent account reach the form through this link.
        const auto bank = db->lastInsertId();
        ASSERT_TRUE(db->insert(u"bankrekb", {{"org", "ООО Поставщик"},
                                             {"inn", "7300000099"},
                                             {"kpp", "730001099"},
                                             {"lnrs", "05123000010"},
                                             {"nrs", "40702810000000000001"},
                                             {"c_bank", bank}}));
        recipient = db->lastInsertId();
        // Inside this loop key is the name of a setting and hides the fixture's member key, which
        // still holds 0 at this point.
        for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
                 {"Наим_бюджета", "Бюджет области"},
                 {"NAME_FO", "Финансовое_управление"},
                 {"NAME_UBP_GRS", "Министерство_образования"},
                 {"КодППП", "075"},
                 {"DOL_RUK_UBP", "Директор"},
                 {"NAME_RUK_UBP", "Иванов И.И."},
                 {"DOL_BUH_UBP", "Главный бухгалтер"},
                 {"NAME_BUH_UBP", "Петрова А.А."}}) {
            // The settings are stored for organisation 5, the one the header test also uses for
            // its account row.
            ASSERT_TRUE(
                session->oorg.SetParamAdmins(QString::fromUtf8(key), QString::fromUtf8(value), 5));
        }
        // Section 4 stands empty unless a case fills it.
        options.ZR_Table_Del = true;
    }

    // Creates a request with usual values and returns its id. An entry of `more` replaces the
    // default of the same column or is added as a new one: {"DATE_ISP", QString()} empties the
    // date, {"DOL_RUK", ...} adds a column. The blanks around BO-77 are there to check that the
    // print trims them.
    std::int64_t fullRequest(std::vector<std::pair<QString, db::Value>> more = {}) {
        std::vector<std::pair<QString, db::Value>> v{{"UBP_PAY", payer},
                                                     {"ID_RCP", recipient},
                                                     {"DATE_ISP", QDate(2024, 3, 15)},
                                                     {"NOM_BO", " BO-77 "},
                                                     {"TYPE_AP", "1"},
                                                     {"ORDER_PL", "5"},
                                                     {"VID_PL", "3"},
                                                     {"PURPOSE", "Оплата по счёту 12"}};
        for (const auto& m : more) {
            const auto same = std::find_if(v.begin(), v.end(),
                                           [&](const auto& have) { return have.first == m.first; });
            // Replacing in place keeps a column from being named twice in the list handed to
            // request().
            if (same != v.end()) {
                same->second = m.second;
            } else {
                v.push_back(m);
            }
        }
        return request(v);
    }
    // A posting of the document with its line of codes.
    void line(double sum, const char* pay, const char* target = "", const char* purpose = "",
              const char* note = "", const char* rcp = "") {
        // The posting carries the sum and the ZR_DocumTable row carries the codes; the form needs
        // both, joined by the update below. The member key must already hold the request,
        // otherwise the row belongs to document 0.
        const std::int64_t op = posting({.sum = sum});
        ASSERT_TRUE(db->insert(u"ZR_DocumTable", {{"ID_ZR_Docum", key},
                                                  {"TYPE_KBK_PAY", "10"},
                                                  {"KBK_PAY", pay},
                                                  {"ADD_Klass_PAY", target},
                                                  {"TYPE_KBK_RCP", "10"},
                                                  {"KBK_RCP", rcp},
                                                  {"PURPOSE_KBK", purpose},
                                                  {"NOTE_KBK", note}}));
        // Here lastInsertId() still means the ZR_DocumTable row just added, while op was saved
        // earlier, so no other insert may come between.
        ASSERT_TRUE(
            db->exec(u"UPDATE operab SET ID_ZR_Doc = ? WHERE id = ?", {db->lastInsertId(), op}));
    }
    // `sort` serves both as the order of the document and as its day in February 2024, so it must
    // lie between 1 and 29 to give a valid date.
    void basis(const char* vid, const char* nom, int sort) {
        ASSERT_TRUE(db->insert(u"ZR_DocumTableDokumOsn", {{"ID_ZR_Docum", key},
                                                          {"VID_OSN", vid},
                                                          {"NOM_OSN", nom},
                                                          {"DATE_OSN", QDate(2024, 2, sort)},
                                                          {"OSN", "Поставка"},
                                                          {"Num_Sort", sort}}));
    }
    // Builds the values that come from the caller and not from the stored request. It copies the
    // member key as it stands, so call it after fullRequest(). The sum defaults to 100 and is
    // independent of what line() adds.
    RequestPrintInput input(Money sum = Money::fromWhole(100)) const {
        RequestPrintInput in;
        in.request = key;
        in.number = "17";
        in.date = QDate(2024, 3, 12);
        in.account = "03234643";
        in.documentKey = counter;
        in.ownPurpose = "по счёту 12";
        in.sourceShown = "1 - средства бюджета";
        in.sum = sum;
        in.vat = Money();
        return in;
    }
    // Computes the form with the fixture's options as they are at this moment, so a test changes
    // them before the call.
    RequestPrintForm compute(const QString& entry, const RequestPrintInput& in) {
        auto f = computeRequestPrint(*session, in, entry, options);
        // A fatal assertion cannot be used in a function that returns a value. A failed
        // computation is reported here and the caller goes on with an empty form.
        EXPECT_TRUE(f);
        return f.value_or(RequestPrintForm{});
    }
    RequestPrintForm compute(const QString& entry) { return compute(entry, input()); }

    // The form printed, its workbook as saved, and its sheet as LibreOffice reads it (empty
    // when LibreOffice gave no verdict, which the caller skips on).
    struct Printed {
        RequestPrintForm form;
        // Null when the saved file could not be opened; the tests assert it before they look at
        // the rows.
        std::unique_ptr<xlsx::Workbook> wb;
        std::vector<QStringList> rows;
    };
    // Computes the form, prints it through the real print path, opens the saved file with our own
    // reader, then has LibreOffice turn the same file into CSV. This checks the workbook with a
    // program that shares no code with the writer.
    Printed print(const QString& entry, const RequestPrintInput& in) {
        Printed p;
        p.form = compute(entry, in);
        // A test may print more than once; without this the count of one below would include the
        // earlier print.
        desktop::clearShown();
        EXPECT_TRUE(printRequestForm(*session, p.form, folders));
        EXPECT_EQ(desktop::shown().size(), 1);
        // value(0) gives an empty path when nothing was shown, so a failed print ends in a
        // reported open error and not in an index out of range.
        const QString saved = desktop::shown().value(0);
        QString error;
        p.wb = xlsx::Workbook::open(saved, &error);
        EXPECT_TRUE(p.wb) << error.toStdString();
        // A separate folder for each print keeps the second conversion of a test from being
        // confused with the CSV of the first.
        const QString office = QDir(out.path()).filePath("office" + QString::number(++prints));
        QDir().mkpath(office);
        // The filter numbers ask for a comma (44) as separator, a quote (34) around text and UTF-8
        // (76), which the decoding below relies on. The LibreOffice profile lies in the temporary
        // folder, apart from the user's own.
        const auto lo = test::convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76",
                                                office, QDir(out.path()).filePath("profile"));
        // A refused file is a failure of the print. Any other verdict short of acceptance leaves
        // the rows empty without failing, and the caller turns that into a skip.
        if (lo.verdict != test::OtherProgram::Verdict::Accepted) {
            EXPECT_NE(lo.verdict, test::OtherProgram::Verdict::Refused) << lo.text.toStdString();
            return p;
        }
        // LibreOffice names the CSV after the workbook; completeBaseName() drops just the last
        // suffix, so points inside the file name survive.
        p.rows = test::officeCsvRows(QString::fromUtf8(
            test::readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv"))));
        return p;
    }
    Printed print(const QString& entry) { return print(entry, input()); }

    // Row and column count from 1, as on the sheet, and col must be at least 1. A place outside
    // the rows reads as empty, so an expected "" cannot tell an empty cell from a missing one;
    // where that matters a test first checks that the row exists.
    static QString cell(const std::vector<QStringList>& rows, int row, int col) {
        return row >= 1 && row <= int(rows.size()) && col <= rows[std::size_t(row - 1)].size()
                   ? rows[std::size_t(row - 1)][col - 1]
                   : QString();
    }
    // The first row whose first cell is `text`, -1 without one.
    static int rowOf(const std::vector<QStringList>& rows, const QString& text) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (!rows[r].isEmpty() && rows[r][0] == text) {
                // Counted from 1 so that the result can go straight into cell(), which gives an
                // empty text for the -1 below.
                return int(r) + 1;
            }
        }
        return -1;
    }
    // Every cell that still holds a tag.
    static QStringList tagsLeft(const std::vector<QStringList>& rows) {
        QStringList left;
        for (const QStringList& r : rows) {
            for (const QString& c : r) {
                // Both brackets are required, so a cell with a lone comparison sign is not taken
                // for a tag.
                if (c.contains(u'<') && c.contains(u'>')) {
                    left << c;
                }
            }
        }
        return left;
    }

    // Removed with everything in it when the fixture goes, so the prints and the office profile
    // leave nothing behind.
    QTemporaryDir out;
    SchedulePrintFolders folders;
    // Read at the time of compute(), not stored in the request; changing it between two prints of
    // one request gives two different forms.
    RequestPrintOptions options;
    std::int64_t payer = 0;
    std::int64_t recipient = 0;
    // The request under test. It is 0 until the test assigns it, and line(), basis() and input()
    // all use it silently.
    std::int64_t key = 0;
    // Numbers the office folders within one test.
    int prints = 0;
};

// The values come from four places: the caller's input, the request row, the payer and recipient
// rows, and the settings. Where two sources offer the same thing, the nearer one wins, such as the
// request's own post of the chief over the organisation's.
TEST_F(RequestPrint, TheHeaderPayerRecipientAndSettingsFillTheirTags) {
    key = fullRequest({{"DOL_RUK", "И.о. директора"}});
    // A setting whose name ends in the account number overrides the organisation's budget name,
    // and the account row below does the same for the chapter: 901 instead of 075.
    ASSERT_TRUE(session->oorg.SetParamAdmins("Н_бюд03234643", "Бюджет района", 5));
    ASSERT_TRUE(
        db->insert(u"FL_TOFK_RSCH", {{"Rsch", "03234643"}, {"ID_Org", 5}, {"KodPPP", "901"}}));
    // The sum is large enough to show the grouping of thousands, and the target code 123 must
    // appear joined to the end of the payer code.
    line(1234567.5, "07507010110012345611241", "123");
    const RequestPrintForm f = compute("3");
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"<NOM_ZR>", "17"},
        {"<DATE_ZR_DD>", "12"},
        {"<DATE_ZR_MM>", "марта"},
        {"<DATE_ZR_YY>", "24"},
        {"<DATE_ZR>", "12.03.2024"},
        {"<LS_UBP_PAY>", "03234643"},
        {"<KOD_V>", "643"},
        {"<SUM_V>", "100,00"},
        {"<SUM_V_NDS>", "0,00"},
        {"<SUM_V_KBK_R>", "0,00"},
        {"<SUM_DOC>", "0,00"},
        {"<DATE_ISP>", "15.03.2024"},
        {"<TYPE_AP>", "Да"},
        {"<ORDER_PL>", "5"},
        {"<NOM_BO>", "BO-77"},
        {"<VID_PL>", "электронно"},
        {"<PURPOSE>", "Оплата по счёту 12"},
        {"<KOD_IST_KBK>", "средства бюджета"},
        {"<KBK_PAY>", "07507010110012345611241123"},
        // The account's own budget name and chapter; the rest the organisation's.
        {"<NAME_BUD>", "Бюджет района"},
        {"<NAME_FO>", "Финансовое управление"},
        {"<NAME_UBP_GRS>", "Министерство образования"},
        {"<GLAVA_GRS>", "901"},
        {"<DOL_RUK_UBP_New>", "И.о. директора"},
        {"<NAME_RUK_UBP_New>", "Иванов И.И."},
        {"<DOL_BUH_UBP>", "Главный бухгалтер"},
        // Never set, the chief accountant's name is not printed.
        {"<NAME_BUH_UBP>", ""},
        {"<NAME_UBP_PAY>", "Школа № 5"},
        {"<NAME_TOFK>", "УФК по области"},
        {"<INN_UBP>", "7300000001"},
        {"<KPP_UBP>", "730001001"},
        {"<KOD_UBP_PAY>", "00345678"},
        {"<KOD_TOFK>", "4500"},
        {"<NAME_RCP>", "ООО Поставщик"},
        {"<INN_RCP>", "7300000099"},
        {"<KPP_RCP>", "730001099"},
        {"<LS_UBP_RCP>", "05123000010"},
        {"<KS_BIC_RCP>", "30101810000000000001"},
        {"<BS_RCP>", "40702810000000000001"},
        {"<BIC_RCP>", "047308001"},
        {"<NAME_BIC_RCP>", "Отделение Банка"},
    };
    for (const auto& [tag, value] : expected) {
        EXPECT_EQ(f.tag(QString::fromLatin1(tag)), QString::fromUtf8(value)) << tag;
    }
    // The size is asserted first because the columns are then read by index. Column 6 holds the
    // sum of the line; column 7 is zeroed while ZR_Summ_Null is on, and the test of the zero texts
    // shows it filled with the option off.
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0][6], "1 234 567,50");
    EXPECT_EQ(f.lines[0][7], "0,00") << "the rubles column is zeroed";

    // Without an account: the organisation's values, and no row of accounts is asked.
    RequestPrintInput bare = input();
    // Three options are turned round at the same time: ZR_Pl_Kod_SR empties the payer's code,
    // ZR_Buch_FIO lets the accountant's name through, and ZR_Ruk_Dol off drops the chief's post
    // although the request names its own.
    bare.account.clear();
    options.ZR_Pl_Kod_SR = true;
    options.ZR_Buch_FIO = true;
    options.ZR_Ruk_Dol = false;
    const RequestPrintForm g = compute("3", bare);
    EXPECT_EQ(g.tag("<NAME_BUD>"), "Бюджет области");
    EXPECT_EQ(g.tag("<GLAVA_GRS>"), "075");
    EXPECT_EQ(g.tag("<KOD_UBP_PAY>"), "");
    EXPECT_EQ(g.tag("<NAME_BUH_UBP>"), "Петрова А.А.");
    EXPECT_EQ(g.tag("<DOL_RUK_UBP_New>"), "");
}

// Missing references are no error for the form: their tags come out empty, and no tag text may be
// left to print.
TEST_F(RequestPrint, GonePartiesPrintEmptyAndARecipientWithoutABankHasNoAccount) {
    key = fullRequest();
    // The recipient's nrs is still filled, yet <BS_RCP> is expected empty: without a bank the
    // settlement account is not shown, while the name and the personal account stay.
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET c_bank = 0 WHERE c_tab = ?", {recipient}));
    // No payer has the id 999, and '7' is a kind of payment without a text, unlike the '3' that
    // prints as "электронно". <KBK_PAY> is empty for another reason: the request has no lines.
    ASSERT_TRUE(db->exec(u"UPDATE ZR_Docum SET UBP_PAY = 999, VID_PL = '7' WHERE ID = ?", {key}));
    const RequestPrintForm f = compute("1");
    for (const char* tag : {"<NAME_UBP_PAY>", "<NAME_TOFK>", "<INN_UBP>", "<KOD_TOFK>", "<BS_RCP>",
                            "<BIC_RCP>", "<KS_BIC_RCP>", "<VID_PL>", "<KBK_PAY>"}) {
        EXPECT_EQ(f.tag(QString::fromLatin1(tag)), "") << tag;
    }
    EXPECT_EQ(f.tag("<NAME_RCP>"), "ООО Поставщик");
    EXPECT_EQ(f.tag("<LS_UBP_RCP>"), "05123000010");
    // A request that does not exist is different from gaps in one that does: there is no form at
    // all, so nothing can be printed by mistake.
    EXPECT_FALSE(computeRequestPrint(
        *session,
        [&] {
            RequestPrintInput in = input();
            in.request = 4242;
            return in;
        }(),
        "1", options));
}

// The lines are entered with codes ending in 241, 226 and 211 and are expected as 211, 226, 241:
// the print follows the code, not the order of entry.
TEST_F(RequestPrint, CodesNotesAndPurposesOfTheLinesFollowTheOptions) {
    key = fullRequest();
    line(10, "07507010110012345611241", "123", "", "к оплате");
    // A purpose of its own on the line stands in all three cases, whichever way the options fill
    // the empty ones.
    line(20, "07507010110012345611226", "", "Своё назначение", "", "07507010110012345611226");
    line(30, "07507010110012345611211", "77", "", "");
    struct Case {
        const char* name;
        std::function<void(RequestPrintOptions&)> set;
        // payer code, purpose and note of each line in the printed order
        std::vector<std::array<const char*, 3>> lines;
    };
    const Case cases[] = {
        {"the defaults",
         [](RequestPrintOptions&) {},
         {{"0750701011001234561121177", "Оплата по счёту 12", ""},
          {"07507010110012345611226", "Своё назначение", ""},
          {"07507010110012345611241123", "Оплата по счёту 12", "к оплате"}}},
        {"laid out, the user's own purpose, the target code in parentheses with КЦ",
         [](RequestPrintOptions& o) {
             // ZR_KBK splits the code into groups of 3, 4, 10, 3 and 3 digits and adds the target
             // code as one more group: 075-0701-0110012345-611-211-77. The line without a target
             // code gets neither the extra group nor a prefix in its note.
             o.ZR_KBK = true;
             o.ZR_Copy_Purpose_Not_KBK = true;
             o.ZR_Not_Kod_C_5 = true;
             o.ZR_Not_Kod_C5 = true;
             o.ZR_Not_Kod_C6 = true;  // only without separators
         },
         {{"075-0701-0110012345-611-211-77", "по счёту 12", "(77) "},
          {"075-0701-0110012345-611-226", "Своё назначение", ""},
          {"075-0701-0110012345-611-241-123", "по счёту 12", "(123) к оплате"}}},
        {"no target code in the codes, КЦ before it in the note, nothing copied",
         [](RequestPrintOptions& o) {
             // ZR_Not_Kod_C takes the target code out of the payer code, and ZR_Not_Kod_C_5 puts
             // it before the note. An empty note keeps the blank after the prefix, hence "КЦ 77 ".
             o.ZR_Not_Kod_C = true;
             o.ZR_Not_Kod_C_5 = true;
             o.ZR_Not_Kod_C6 = true;
             o.ZR_Copy_Purpose = false;
         },
         {{"07507010110012345611211", "", "КЦ 77 "},
          {"07507010110012345611226", "Своё назначение", ""},
          {"07507010110012345611241", "", "КЦ 123 к оплате"}}},
    };
    for (const Case& c : cases) {
        // Starting from fresh options keeps the flags of one case from leaking into the next.
        options = RequestPrintOptions{};
        c.set(options);
        const RequestPrintForm f = compute("1");
        ASSERT_EQ(f.lines.size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            // Numbers are given after sorting, so they run 1, 2, 3 whatever the order of entry.
            EXPECT_EQ(f.lines[i][0], QString::number(i + 1)) << c.name;
            EXPECT_EQ(f.lines[i][2], QString::fromUtf8(c.lines[i][0])) << c.name << " line " << i;
            EXPECT_EQ(f.lines[i][8], QString::fromUtf8(c.lines[i][1])) << c.name << " line " << i;
            EXPECT_EQ(f.lines[i][10], QString::fromUtf8(c.lines[i][2])) << c.name << " line " << i;
        }
        // The header shows the payer code of the first printed line, in the same layout as in the
        // table.
        EXPECT_EQ(f.tag("<KBK_PAY>"), QString::fromUtf8(c.lines[0][0])) << c.name;
    }
    // A note at its stored width keeps all of it behind the target code.
    const QString note(254, u'н');
    ASSERT_TRUE(
        db->exec(u"UPDATE ZR_DocumTable SET NOTE_KBK = ? WHERE ADD_Klass_PAY = '77'", {note}));
    options = RequestPrintOptions{};
    options.ZR_Not_Kod_C_5 = true;
    // The prefix makes the printed note longer than the stored one: 3 + 254 = 257 characters, and
    // none of them may be cut. The changed line has the lowest code, so it is lines[0].
    EXPECT_EQ(compute("1").lines[0][10], "77 " + note);
}

TEST_F(RequestPrint, ZeroTextsAndTheDashSignReadBackFromTheWorkbook) {
    // An empty date is stored on purpose to see the placeholder of points and blanks in place of a
    // date.
    key = fullRequest({{"DATE_ISP", QString()}});
    line(0, "07507010110012345611241");
    line(100.5, "07507010110012345611242");
    // With ZR_Summ_Null off the rubles column repeats the sum of the line, so both columns are
    // checked below for the zero line and for 100.5, which prints as "100-50".
    options.ZR_Summ_Null = false;
    options.ZR_SumNull = "2";
    options.ZR_SumRazdel = "3";
    Printed p = print("3", input(Money()));
    ASSERT_TRUE(p.wb);
    EXPECT_EQ(p.form.tag("<SUM_V>"), "0");
    EXPECT_EQ(p.form.tag("<DATE_ISP>"), " . . ");
    // The checks of the form above have already run; a machine without LibreOffice skips just the
    // reading back.
    if (p.rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_TRUE(tagsLeft(p.rows).isEmpty()) << tagsLeft(p.rows).join(" | ").toStdString();
    EXPECT_EQ(cell(p.rows, 1, 1), "ЗАЯВКА НА КАССОВЫЙ РАСХОД № 17");
    EXPECT_EQ(cell(p.rows, 2, 3), "от «12» марта 2024 г.");
    // Section 1: the sums, then the empty latest execution date as blanks between points.
    EXPECT_EQ(cell(p.rows, 16, 1), "0");
    EXPECT_EQ(cell(p.rows, 16, 3), "0");
    EXPECT_EQ(cell(p.rows, 16, 7), "электронно");
    EXPECT_EQ(cell(p.rows, 17, 3), " . . ");
    // One header basis of none, section 2 and 4 empty: rows 27-35 and 41-46 go, the table at
    // row 50 comes up by 15; two lines keep two of the three table rows.
    const int table = 50 - 9 - 6;
    // Section 3 moves up from row 36 by the nine rows cut before it.
    EXPECT_EQ(cell(p.rows, 27, 1), "Раздел 3. Реквизиты получателя");
    EXPECT_EQ(cell(p.rows, table - 3, 1), "Раздел 5. Расшифровка");
    EXPECT_EQ(rowOf(p.rows, "Раздел 2. Реквизиты документа-основания для платежа"), -1);
    EXPECT_EQ(rowOf(p.rows, "Раздел 4. Реквизиты налогового платежа"), -1);
    EXPECT_EQ(cell(p.rows, table, 1), "1");
    EXPECT_EQ(cell(p.rows, table, 3), "07507010110012345611241");
    EXPECT_EQ(cell(p.rows, table, 7), "0") << "a zero line prints the zero text";
    EXPECT_EQ(cell(p.rows, table, 8), "0");
    EXPECT_EQ(cell(p.rows, table + 1, 7), "100-50");
    EXPECT_EQ(cell(p.rows, table + 1, 8), "100-50");
    EXPECT_EQ(cell(p.rows, table + 2, 5), "Итого");

    // The empty zero text leaves the cells empty.
    options.ZR_SumNull = "3";
    // The cuts do not depend on the zero text, so `table` computed for the first print holds here
    // too.
    p = print("3", input(Money()));
    if (p.rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_EQ(cell(p.rows, 16, 1), "");
    EXPECT_EQ(cell(p.rows, 16, 3), "");
    EXPECT_EQ(cell(p.rows, table, 3), "07507010110012345611241");
    EXPECT_EQ(cell(p.rows, table, 7), "");
    EXPECT_EQ(cell(p.rows, table, 8), "");
    // A sum that is not zero keeps its text; ZR_SumNull touches zeros alone.
    EXPECT_EQ(cell(p.rows, table + 1, 7), "100-50");
}

TEST_F(RequestPrint, OneHeaderBasisOnTemplateOneKeepsOneRowOfSectionTwo) {
    // The basis document stands in the header of the request and not in the list of basis(), and
    // it still counts as one document.
    key = fullRequest({{"VID_OSN", "Договор"},
                       {"NOM_OSN", "Д-5"},
                       {"DATE_OSN", QDate(2024, 1, 10)},
                       {"OSN", "Поставка бумаги"},
                       {"NOM_DOK", "15"}});
    line(10, "07507010110012345611241");
    Printed p = print("1");
    ASSERT_TRUE(p.wb);
    // Section 4 with only its document number counts as empty.
    EXPECT_TRUE(p.form.section4Empty);
    // One document keeps row 44 and cuts 45-48, the empty section 4 takes 55-61, and one line
    // leaves table row 79 and cuts 80-81.
    EXPECT_EQ(p.form.cuts, (std::vector<RowCut>{{45, 48}, {55, 61}, {80, 81}}));
    if (p.rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_TRUE(tagsLeft(p.rows).isEmpty()) << tagsLeft(p.rows).join(" | ").toStdString();
    EXPECT_EQ(cell(p.rows, 41, 1), "Раздел 2. Реквизиты документа-основания для платежа");
    EXPECT_EQ(cell(p.rows, 44, 1), "1");
    EXPECT_EQ(cell(p.rows, 44, 2), "Договор");
    EXPECT_EQ(cell(p.rows, 44, 5), "Д-5");
    EXPECT_EQ(cell(p.rows, 44, 7), "10.01.2024");
    EXPECT_EQ(cell(p.rows, 44, 9), "Поставка бумаги");
    // Rows 45-48 are gone: section 3 stands at 50 - 4.
    EXPECT_EQ(cell(p.rows, 46, 1), "Раздел 3. Реквизиты получателя");
    EXPECT_EQ(rowOf(p.rows, "Раздел 4. Реквизиты налогового платежа"), -1);
    // The table starts at template row 79; four rows went from section 2 and seven from section 4,
    // so the line stands at 68 and the total at 69.
    EXPECT_EQ(cell(p.rows, 79 - 4 - 7, 3), "07507010110012345611241");
    EXPECT_EQ(cell(p.rows, 79 - 4 - 7 + 1, 5), "Итого");
    // The chief accountant's name stays off while its box was never set.
    const int signatures = rowOf(p.rows, "Главный бухгалтер");
    // Without this a missing row would make cell() return "", and the check for an empty name
    // would pass for the wrong reason.
    ASSERT_GT(signatures, 0);
    EXPECT_EQ(cell(p.rows, signatures, 3), "Главный бухгалтер");
    EXPECT_EQ(cell(p.rows, signatures, 7), "");
    EXPECT_EQ(cell(p.rows, rowOf(p.rows, "Руководитель"), 7), "Иванов И.И.");
}

TEST_F(RequestPrint, SixBasisDocumentsFillTheFiveRowsAndTaxRequisitesStay) {
    key = fullRequest({{"PAYSTATUS", "01"}, {"KDOH", "18210102010011000110"}, {"NOM_DOK", "0"}});
    // The payer status is a code whose name is looked up here; section 4 prints the name unless
    // ZR_4_Raz_Full is off, as the end of the test shows.
    ASSERT_TRUE(db->insert(u"table_plp_kods",
                           {{"gr_var", "101"}, {"kod", "01"}, {"im", "налогоплательщик"}}));
    // Entered from the last to the first, so the right order on the form can come from Num_Sort
    // and not from the order of entry.
    for (int k = 6; k >= 1; --k) {
        basis("Счёт", QByteArray::number(k).constData(), k);
    }
    // Equal codes leave the order of entry to decide, and the sums 10 to 13 make that order
    // visible.
    for (int k = 0; k < 4; ++k) {
        line(10 + k, "07507010110012345611241");
    }
    Printed p = print("1");
    ASSERT_TRUE(p.wb);
    EXPECT_EQ(p.form.basisCount, 6);
    EXPECT_TRUE(p.form.cuts.empty()) << "four lines and six documents cut nothing";
    // The numbers in these tags start at 0, so the sixth document has the tag with 5. It exists in
    // the form data although the sheet has just five rows, 44 to 48.
    EXPECT_EQ(p.form.tag("<NOM_OSN5>"), "6");
    if (p.rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_TRUE(tagsLeft(p.rows).isEmpty()) << tagsLeft(p.rows).join(" | ").toStdString();
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(cell(p.rows, 44 + k, 5), QString::number(k + 1));
        EXPECT_EQ(cell(p.rows, 44 + k, 7),
                  QStringLiteral("%1.02.2024").arg(k + 1, 2, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(cell(p.rows, 49 + 1, 1), "Раздел 3. Реквизиты получателя");
    EXPECT_EQ(cell(p.rows, 55, 1), "Раздел 4. Реквизиты налогового платежа");
    EXPECT_EQ(cell(p.rows, 57, 1), "налогоплательщик");
    EXPECT_EQ(cell(p.rows, 57, 3), "18210102010011000110");
    // Four lines: the block grew by one row and the total follows them.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(cell(p.rows, 79 + k, 1), QString::number(k + 1));
        EXPECT_EQ(cell(p.rows, 79 + k, 7), QStringLiteral("%1,00").arg(10 + k));
    }
    // Three table rows are in the template and four lines need 79 to 82, so the inserted row
    // pushes the total from 82 to 83.
    EXPECT_EQ(cell(p.rows, 83, 5), "Итого");

    // The codes of section 4 in place of their names.
    options.ZR_4_Raz_Full = false;
    EXPECT_EQ(compute("1").tag("<PAYSTATUS>"), "01");
}

TEST_F(RequestPrint, TheTwoPageEntryLooksAtTheHeaderAloneAndNoLineKeepsOneRow) {
    // The header basis stays empty while two documents are listed through basis(). The choice
    // between templates 4 and 2 looks at the header, so the listed documents do not prevent
    // template 4.
    key = fullRequest();
    basis("Счёт", "1", 1);
    basis("Акт", "2", 2);
    Printed p = print("2");
    ASSERT_TRUE(p.wb);
    EXPECT_EQ(p.form.layout.number, 4) << "the header names no basis document";
    EXPECT_EQ(p.form.tag("<KBK_PAY>"), "");
    EXPECT_EQ(p.form.cuts, (std::vector<RowCut>{{45, 50}, {55, 56}}));
    if (p.rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_EQ(rowOf(p.rows, "Раздел 2. Реквизиты документа-основания для платежа"), -1);
    // Rows 45-50 are gone, which brings section 5 up from 51 to 45 and the first table row from 54
    // to 48.
    EXPECT_EQ(cell(p.rows, 45, 1), "Раздел 5. Расшифровка");
    // The one empty table row stays, the total right under it.
    EXPECT_EQ(cell(p.rows, 48, 1).trimmed(), "");
    EXPECT_EQ(cell(p.rows, 49, 5), "Итого");
    // There are no lines to add up; the 100 is the sum given by input().
    EXPECT_EQ(cell(p.rows, 49, 7), "100,00");

    // Section 2 kept on the two-page form with sections: the two rows stay, three go.
    options.ZR_Table_Del = false;
    p = print("2");
    ASSERT_TRUE(p.wb);
    EXPECT_EQ(p.form.layout.number, 2);
    if (p.rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    // Two documents fill rows 30 and 31, the spare rows 32-34 are cut, and section 3 moves from 36
    // to 33.
    EXPECT_EQ(cell(p.rows, 30, 2), "Счёт");
    EXPECT_EQ(cell(p.rows, 31, 2), "Акт");
    EXPECT_EQ(cell(p.rows, 32, 1), "");
    EXPECT_EQ(cell(p.rows, 33, 1), "Раздел 3. Реквизиты получателя");
    EXPECT_EQ(cell(p.rows, 53 - 3, 1), "Раздел 4. Реквизиты налогового платежа");
}

// The request has no tax requisites, so rows 55-64 go and section 5 takes the place of section 4
// at row 55.
TEST_F(RequestPrint, TheShortFormCutsItsTaxSection) {
    key = fullRequest();
    line(5, "07507010110012345611241");
    Printed p = print("4");
    ASSERT_TRUE(p.wb);
    EXPECT_EQ(p.form.layout.number, 5);
    if (p.rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    EXPECT_TRUE(tagsLeft(p.rows).isEmpty()) << tagsLeft(p.rows).join(" | ").toStdString();
    EXPECT_EQ(cell(p.rows, 1, 1), "ЗАЯВКА НА КАССОВЫЙ РАСХОД (СОКРАЩЕННАЯ) № 17");
    EXPECT_EQ(cell(p.rows, 2, 11), "0531851");
    EXPECT_EQ(cell(p.rows, 55, 1), "Раздел 5. Расшифровка");
    EXPECT_EQ(cell(p.rows, 58, 7), "5,00");
}

TEST_F(RequestPrint, TheListRemembersTheLayoutButNotTheSettingsEntry) {
    key = fullRequest();
    // A remembered choice is stored first, so the test can see both that the list opens on it and
    // whether it is later overwritten.
    ASSERT_TRUE(session->oorg.SetParamAdmins(kRequestFormKey, "3"));
    QString stoodOn;
    std::size_t entries = 0;
    const auto answer = [&](const char* code) -> ChooseRequestForm {
        return [&, code](const std::vector<QStringList>& rows, const QString& current) {
            stoodOn = current;
            entries = rows.size();
            return code ? std::optional<QString>(QString::fromLatin1(code)) : std::nullopt;
        };
    };
    // "5" is the settings entry after the four layouts. It prints nothing and must not be
    // remembered, otherwise the next list would open on the settings and not on a layout.
    EXPECT_EQ(printRequest(*session, input(), options, answer("5"), folders),
              RequestPrintResult::Settings);
    EXPECT_EQ(stoodOn, "3");
    EXPECT_EQ(entries, 5u);
    EXPECT_EQ(session->oorg.GetParamAdmins(kRequestFormKey), "3");
    EXPECT_EQ(printRequest(*session, input(), options, answer(nullptr), folders),
              RequestPrintResult::Cancelled);
    // Covers both calls above: neither the settings entry nor a cancelled list may produce a
    // workbook.
    EXPECT_TRUE(desktop::shown().isEmpty());
    EXPECT_EQ(printRequest(*session, input(), options, answer("1"), folders),
              RequestPrintResult::Printed);
    // The choice is stored once a layout is really printed.
    EXPECT_EQ(session->oorg.GetParamAdmins(kRequestFormKey), "1");
    EXPECT_EQ(desktop::shown().size(), 1);
    // Another organisation remembers its own.
    session->pub.m_kodorg = 6;
    // Cancelled at once; the call is made to see which entry the list stands on for an
    // organisation without a stored choice.
    printRequest(*session, input(), options, answer(nullptr), folders);
    EXPECT_EQ(stoodOn, "1") << "a missing choice stands on the first entry";
}

TEST_F(RequestPrint, TheOptionsAreKeptForAllOrganisationsWithTheirDefaults) {
    // Nothing has been stored yet, so this shows the defaults that load() falls back on.
    RequestPrintOptions o = RequestPrintOptions::load(session->oorg);
    EXPECT_TRUE(o.ZR_Table_Del);
    EXPECT_TRUE(o.ZR_Ruk_FIO);
    EXPECT_FALSE(o.ZR_Buch_FIO);
    EXPECT_TRUE(o.ZR_Summ_Null);
    EXPECT_EQ(o.ZR_SumRazdel, "1");
    o.ZR_Buch_FIO = true;
    o.ZR_Table_Del = false;
    o.ZR_SumNull = "3";
    o.store(session->oorg);
    // The 0 asks for the value common to all organisations; flags are kept as the letters T and F.
    EXPECT_EQ(session->oorg.GetParamAdmins("ZR_Buch_FIO", {}, 0), "T");
    EXPECT_EQ(session->oorg.GetParamAdmins("ZR_Table_Del", {}, 0), "F");
    // Loading under another organisation proves that the options are not tied to the one that
    // stored them.
    session->pub.m_kodorg = 8;
    const RequestPrintOptions back = RequestPrintOptions::load(session->oorg);
    EXPECT_TRUE(back.ZR_Buch_FIO);
    EXPECT_FALSE(back.ZR_Table_Del);
    EXPECT_EQ(back.ZR_SumNull, "3");
}

// With a point before the kopecks, a sum reads back with both its decimals; a person's
// taxpayer number of twelve digits reads back as its digits.
TEST_F(RequestPrint, SumsWithAPointAndATwelveDigitTaxpayerNumberReadBackWhole) {
    // The number must be changed before the form is computed, since print() reads the recipient's
    // row afresh.
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET inn = '730000000123' WHERE c_tab = ?", {recipient}));
    key = fullRequest();
    line(600.5, "07507010110012345611241");
    options.ZR_Summ_Null = false;
    options.ZR_SumRazdel = "2";
    // fromUnits() counts in hundredths, so 60050 is 600.50, the same sum as on the line.
    Printed p = print("3", input(Money::fromUnits(60050)));
    ASSERT_TRUE(p.wb);
    EXPECT_EQ(p.form.tag("<SUM_V>"), "600.50");
    EXPECT_EQ(p.form.tag("<INN_RCP>"), "730000000123");
    if (p.rows.empty()) {
        GTEST_SKIP() << "LibreOffice did not read the print";
    }
    // With a point the text looks like a number; a cell turned into one would read back as 600.5
    // and lose the last zero.
    EXPECT_EQ(cell(p.rows, 16, 1), "600.50");
    EXPECT_EQ(cell(p.rows, 16, 3), "600.50");
    bool inn = false;
    for (const QStringList& r : p.rows) {
        // The whole cell must equal the digits, so a number shown in exponent form would not be
        // found. The search covers all rows because the place of the cell is not what is tested.
        inn = inn || r.contains(QStringLiteral("730000000123"));
    }
    EXPECT_TRUE(inn);
}

}  // namespace
}  // namespace vorn::treasury
