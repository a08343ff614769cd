/*
 * Exports cash requests from a small database to text files and checks the result as bytes against
 * golden files and field by field through the reader of the test support. A test first stores
 * documents, requests, budget lines and postings, then builds an import object over the same
 * session and database, writes one account, day and organisation, and reads the file back from a
 * temporary folder. The return value, the object's counters and its list of remarks are checked
 * beside the file. A table of edge cases varies one small day in the versions each case names,
 * with the tables emptied in between. Further tests compare the record layouts with the published
 * tables, try refused arguments and unreadable tables, and hold the number of SQL statements
 * steady.
 */
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/exchange_reader.h"
#include "support/testsupport.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/record_layouts.h"
#include "treasury/requestfiles/cash_request_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sqlite3.h>

namespace vorn::treasury {
namespace {

using shell::XValue;

// The clock handed to the object. It is eight days after kDay, so a field filled from the current
// date instead of the requested day shows: DATE_POD_UBP must read 12.03.2024.
const QDate kToday(2024, 3, 20);
const QDate kDay(2024, 3, 12);
// Doubles as the suffix of parameter names: NU_GR followed by this number holds the value for this
// account alone.
const QString kAccount = QStringLiteral("03234643000");
const QString kNoRequest = QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!");

// Holds the session values, parameters and bank rows that the tests share, and the helpers that
// add requests to them. Nothing is exported until a test calls object() and write(), so a test can
// still change rows and parameters first.
class RequestFiles : public test::ShellDatabase {
protected:
    // The base SetUp has to run first, because the session and the database are used from the next
    // line on.
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        // A third date, different from both kDay and kToday, so that a file dated from the session
        // would not match either.
        session->pub.m_caption_date = QDate(2024, 1, 15);
        // The trailing slash matters: written() joins this path and the file name without a
        // separator.
        out = folder.path() + QLatin1Char('/');
        // A message that no test announced with answers.expect() is recorded as a failure. Tests
        // that expect a written file therefore also prove that the object showed no message.
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        param(QStringLiteral("KOD_UBP"), QStringLiteral("03123"));
        param(QStringLiteral("NAME_UBP"), QStringLiteral("МБДОУ Детский сад № 5"));
        param(QStringLiteral("BUDG_LEVEL"), QStringLiteral("3"));
        param(QStringLiteral("KOD_TOFK"), QStringLiteral("4800"));
        param(QStringLiteral("NAME_TOFK"), QStringLiteral("УФК по области"));
        param(QStringLiteral("Наим_бюджета"), QStringLiteral("Бюджет города"));
        // The account's own values beside the organisation's, which they hide.
        param(QStringLiteral("NU_GR") + kAccount, QStringLiteral("Управление образования"));
        param(QStringLiteral("NAME_UBP_GRS"), QStringLiteral("не этот распорядитель"));
        param(QStringLiteral("N_FO") + kAccount, QStringLiteral("Финансовое управление"));
        // Stored without the account in its name, unlike its neighbours. The full request case
        // expects this value in OKPO_FO, which covers the fall back to the organisation's own key.
        param(QStringLiteral("OKPO_FO"), QStringLiteral("02290011"));
        param(QStringLiteral("D_RUK") + kAccount, QStringLiteral("Заведующий"));
        param(QStringLiteral("N_RUK") + kAccount, QStringLiteral("Петрова И.И."));
        param(QStringLiteral("D_BUH") + kAccount, QStringLiteral("Главный бухгалтер"));
        param(QStringLiteral("N_BUH") + kAccount, QStringLiteral("Сидорова О.О."));

        // Added before the recipient, whose c_bank holds the id of this row. The town at the end
        // of the name is what the case with ZR_GR cuts off.
        bank = add(u"table_bank", {{"im", "ПАО Сбербанк г. Липецк"},
                                   {"bik", "044206604"},
                                   {"korsch", "30101810800000000604"}});
        payer = add(u"bankrekb", {{"kod_bp", "03123"},
                                  {"org", "МБДОУ Детский сад № 5"},
                                  {"inn", "4825000001"},
                                  {"kpp", "482501001"},
                                  {"kod_tofk", "4800"},
                                  {"mn_ok", "УФК по Липецкой области"}});
        // The two blanks inside the name are deliberate data: the case that keeps blanks expects
        // both of them in NAME_RCP.
        recipient = add(u"bankrekb", {{"org", "ООО  \"Поставщик\""},
                                      {"inn", "4826000002"},
                                      {"kpp", "482601001"},
                                      {"lnrs", "03461000001"},
                                      {"nrs", "40702810035000000001"},
                                      {"c_bank", bank}});
    }

    // ASSERT_TRUE leaves only this helper, so after a failed write the test is marked as failed
    // but its caller goes on. An org of 0 is passed for the keys that the edge cases later delete
    // under a name ending in _0.
    void param(const QString& key, const QString& value, std::optional<int> org = {}) {
        ASSERT_TRUE(session->oorg.SetParamAdmins(key, value, org));
    }
    // Returns the id that the other rows refer to, read straight after the insert because the next
    // insert replaces it. A fatal assertion cannot stand in a function that returns a value, so a
    // failed insert marks the test and the function still returns.
    std::int64_t add(QStringView table, const std::vector<std::pair<QString, db::Value>>& v) {
        EXPECT_TRUE(db->insert(table, v));
        return db->lastInsertId();
    }
    // The default organisation is the 5 that SetUp puts into the session and that write() passes.
    // Another date, account or organisation puts the document outside the exported day. The number
    // is text, which decides the order in the file.
    std::int64_t document(const char* number, const QString& account = kAccount, QDate date = kDay,
                          int org = 5) {
        return add(u"documents", {{"c_org", org},
                                  {"koddok", "24"},
                                  {"numdok", number},
                                  {"datdok", date},
                                  {"rsch", account}});
    }
    // A request of the document: a full one of source 1 paying the recipient, with what
    // `more` adds or replaces.
    std::int64_t request(std::int64_t doc, std::vector<std::pair<QString, db::Value>> more = {}) {
        std::vector<std::pair<QString, db::Value>> v = {
            {"ID_Docum", doc},
            {"TYPE", "1"},
            {"UBP_PAY", payer},
            {"ID_RCP", recipient},
            {"DATE_ISP", QDate(2024, 3, 14)},
            {"NOM_BO", "0348230000124000017"},
            {"TYPE_AP", "0"},
            {"Stavka_NDS", 20.0},
            {"ORDER_PL", "5"},
            {"VID_PL", "0"},
            {"KOD_IST_KBK", "1"},
            {"KOD_INCOME", "1"},
            {"PURPOSE", "(07507010110012345611) Оплата"},
            {"PURPOSE_2", "Оплата"}};
        // Replaces a column by its exact name or appends it, so that no column is named twice in
        // the insert. With {"TYPE", "2"} the stored "1" is overwritten, while {"PAYSTATUS", "08"}
        // becomes a new pair at the end. The search starts anew for each pair, so the growth of
        // the vector leaves no stale iterator in use.
        for (auto& [name, value] : more) {
            auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.first == name; });
            if (it != v.end()) {
                it->second = value;
            } else {
                v.emplace_back(name, value);
            }
        }
        return add(u"ZR_Docum", v);
    }
    // A budget line of a request and the posting of the document that points to it.
    std::int64_t line(std::int64_t doc, std::int64_t zr, double sum,
                      std::vector<std::pair<QString, db::Value>> more = {}) {
        // The sum is not part of the budget line. It goes into the posting below, and the file's
        // sums are expected from there.
        std::vector<std::pair<QString, db::Value>> v = {{"ID_ZR_Docum", zr},
                                                        {"TYPE_KBK_PAY", "10"},
                                                        {"KBK_PAY", "07507010110012345611"},
                                                        {"ADD_Klass_PAY", "ЦЕЛЬ-1"},
                                                        {"TYPE_KBK_RCP", "20"},
                                                        {"KBK_RCP", "07511302995050000130"},
                                                        {"ADD_Klass_RCP", "Ц-2"},
                                                        {"NOTE_KBK", "за март"}};
        for (auto& p : more) {
            auto it = std::find_if(v.begin(), v.end(), [&](auto& q) { return q.first == p.first; });
            if (it != v.end()) {
                it->second = p.second;
            } else {
                v.push_back(p);
            }
        }
        // The line comes first because the posting stores its id in id_zr_doc. A posting without
        // that id is left out of the sums, as fixture() checks with one of 1000.
        const std::int64_t id = add(u"ZR_DocumTable", v);
        add(u"operab", {{"counter", doc}, {"sumop", sum}, {"id_zr_doc", id}});
        return id;
    }
    // The rows are expected in the file by Num_Sort and, where that is equal, by date, so callers
    // may add them in any order.
    void basis(std::int64_t zr, int sort, QDate date, const char* number, const char* subject) {
        add(u"ZR_DocumTableDokumOsn", {{"ID_ZR_Docum", zr},
                                       {"OSN_PLAT", "2"},
                                       {"VID_OSN", "договор"},
                                       {"NOM_OSN", number},
                                       {"DATE_OSN", date},
                                       {"OSN", subject},
                                       {"Num_Sort", sort}});
    }

    // The day of every golden file: a full request with three basis rows and two lines, a
    // short one, one of source 2 numbered so that it sorts after them as text, a document
    // without its request and one of another account.
    void fixture() {
        const auto a = document("12");
        // The register fields belong to the contract line, which 33.0 writes for this request and
        // for number 9 but not for the short number 13.
        const auto za = request(
            a, {{"NOM_REESTR", "0348230000124000017"}, {"ID_DOC", "77"}, {"VID_REESTR", "01"}});
        // Added against the expected order on purpose. Sorted, they give Д-1 (sort 1, 15 January),
        // Д-2 (sort 1, 2 February) and Д-3 (sort 2), although Д-3 has the earliest date.
        basis(za, 2, QDate(2024, 1, 10), "Д-3", "поставка мебели");
        basis(za, 1, QDate(2024, 2, 2), "Д-2", "поставка");
        basis(za, 1, QDate(2024, 1, 15), "Д-1", "услуги");
        // The two lines make 60.00 + 40.50 = 100.50, the SUM_V expected of request 12. Only the
        // first has a purpose of its own.
        line(a, za, 60.00, {{"PURPOSE_KBK", "мебель"}});
        line(a, za, 40.50);
        // A posting without its line counts for nothing.
        add(u"operab", {{"counter", a}, {"sumop", 1000.0}});

        const auto b = document("13");
        // A short request without basis rows: its supporting document stands in the request
        // itself. The subject is expected to be dropped from the file, and the signatory's post
        // must not replace the account's value in the object.
        const auto zb = request(b, {{"TYPE", "2"},
                                    {"OSN_PLAT", "1"},
                                    {"VID_OSN", "счёт"},
                                    {"NOM_OSN", "С-7"},
                                    {"DATE_OSN", QDate(2024, 3, 1)},
                                    {"OSN", "канцтовары"},
                                    {"DOL_RUK", "И.о. заведующего"}});
        line(b, zb, 25.00);

        // As text "9" sorts after "12" and "13", as a number it would come first. Having only a
        // subject, it also tells apart the versions that make a basis record of that from those
        // that do not.
        const auto c = document("9");
        const auto zc = request(c, {{"KOD_IST_KBK", "2"}, {"OSN", "по смете"}});
        line(c, zc, 10.00, {{"KBK_RCP", ""}, {"ADD_Klass_RCP", ""}});

        document("14");  // no request
        // Requests of another day and of another organisation.
        for (const auto other :
             {document("16", kAccount, kDay.addDays(1)), document("17", kAccount, kDay, 6)}) {
            // The postings are complete, so only the date or the organisation of the document can
            // keep these two out of the file.
            line(other, request(other), 7.00);
        }
        const auto e = document("15", QStringLiteral("03234643111"));
        line(e, request(e), 5.00);
    }

    // Builds a new import object on the shared session, with the clock fixed at kToday. Tests put
    // their rows, parameters and renamed columns in place before calling it. The file goes to the
    // temporary folder, never to a configured one.
    std::unique_ptr<m_class_fk_import> object() {
        auto o = std::make_unique<m_class_fk_import>(
            &session->oorg, session->pub, answers, [] { return kToday; },
            WriterSources{.db = db, .parameters = &session->oadm});
        o->Init();
        o->set_patch_out(XValue(out));
        o->set_log_view(false);
        return o;
    }
    // The export of the dialog: the seven values through the dispatch.
    double write(m_class_fk_import& o, const QString& version, double source = -1,
                 bool zero = false, const XValue& account = XValue(kAccount),
                 const XValue& date = XValue(kDay), const XValue& org = XValue(5)) {
        // The values are matched by position: account, date, organisation, the code expected back
        // in glava_grs, one left empty, the source, and the flag that zeroes payer codes.
        return o.import_file(
            QStringLiteral("ZR"), version,
            {account, date, org, XValue("075"), XValue(), XValue(source), XValue(zero)});
    }
    QByteArray written(const m_class_fk_import& o) {
        QFile f(out + o.file_name);
        // The name is tested first, because with an empty one the path would be the folder itself.
        // The file is opened without text mode, so the line ends reach the comparisons unchanged.
        // An unopened file gives an empty array, which the later comparisons then report.
        return !o.file_name.isEmpty() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Removed together with the test object. As every test gets a new one, QDir(out).isEmpty()
    // speaks only of the files of that test.
    QTemporaryDir folder;
    QString out;
    ui::ScriptedUi answers;
    std::int64_t bank = 0, payer = 0, recipient = 0;
};

// Keeps the order of the file. The pointers lead into f.lines, so the ReadFile has to outlive the
// result and must not be changed meanwhile.
std::vector<const test::ReadLine*> linesTagged(const test::ReadFile& f, const char* tag) {
    std::vector<const test::ReadLine*> lines;
    for (const test::ReadLine& l : f.lines) {
        if (l.tag == QLatin1String(tag)) {
            lines.push_back(&l);
        }
    }
    return lines;
}

QStringList tags(const test::ReadFile& f) {
    QStringList t;
    for (const test::ReadLine& l : f.lines) {
        t << l.tag;
    }
    return t;
}

// Versions 11.0, 16.0, 20.0, 22.0 and 25.0 have no golden file. The next test ties them to 9.0 and
// 12.0, whose files are compared here.
const char* const kGoldenVersions[] = {"1.0", "3.0",  "6.0",  "7.0",  "8.0",
                                       "9.0", "12.0", "29.0", "31.0", "33.0"};

TEST_F(RequestFiles, GoldenFilesOfEveryFamilyReadBackByThePublishedLayouts) {
    fixture();
    for (const char* v : kGoldenVersions) {
        const QString version = QString::fromLatin1(v);
        SCOPED_TRACE(v);
        auto o = object();
        // Three of the seven documents qualify: 12, 13 and 9. Number 14 has no request, 15 has
        // another account, 16 another day and 17 another organisation.
        EXPECT_EQ(write(*o, version), 3.0);
        const QByteArray bytes = written(*o);
        // An empty difference means equal bytes. The field checks below are still needed: they say
        // which value is wrong, and they would catch a golden file that was itself stored with a
        // mistake in these fields.
        EXPECT_EQ(
            test::goldenDiff(QStringLiteral("treasury/requests/ZR_") + version + ".txt", bytes),
            "");
        const test::ReadFile read = test::readRequestFile(bytes, version);
        EXPECT_EQ(read.error, QString());
        const auto zr = linesTagged(read, "ZR");
        // Fatal, because the elements are indexed below and a shorter list would be read past its
        // end.
        ASSERT_EQ(zr.size(), 3u);
        // Ordered by the number as text; the sum is that of the postings with a line.
        EXPECT_EQ(zr[0]->fields.value("NOM_ZR"), "12");
        EXPECT_EQ(zr[1]->fields.value("NOM_ZR"), "13");
        EXPECT_EQ(zr[2]->fields.value("NOM_ZR"), "9");
        EXPECT_EQ(zr[0]->fields.value("SUM_V"), "100.50");
        EXPECT_EQ(zr[0]->fields.value("LS_UBP_PAY"), kAccount);
        EXPECT_EQ(zr[0]->fields.value("NAME_UBP_GRS"), "Управление образования");
        EXPECT_EQ(zr[0]->fields.value("DATE_POD_UBP"), "12.03.2024");
        const auto st = linesTagged(read, "ZRST");
        // Two lines of request 12 and one each of 13 and 9.
        ASSERT_EQ(st.size(), 4u);
        EXPECT_EQ(st[0]->fields.value("SUM_V_KBK"), "60.00");
        EXPECT_EQ(st[1]->fields.value("SUM_V_KBK"), "40.50");
        EXPECT_EQ(st[0]->fields.value("PURPOSE_KBK"), "мебель");
        const auto osn = linesTagged(read, "ZROSN");
        // The two oldest versions have no basis records and carry the supporting document in the
        // request line itself.
        const bool layoutA = version == u"1.0" || version == u"3.0";
        if (layoutA) {
            EXPECT_TRUE(osn.empty());
            EXPECT_EQ(zr[1]->fields.value("NOM_OSN"), "С-7");
        } else {
            // Num_Sort 1 by date, then 2; the short request's header document; the subject
            // alone of the third makes a record only up to 8.0.
            const bool subjectCounts = version == u"6.0" || version == u"7.0" || version == u"8.0";
            // Three rows of request 12 and the header document of 13 make four. The bare subject
            // of request 9 makes the fifth where it counts.
            ASSERT_EQ(osn.size(), subjectCounts ? 5u : 4u);
            EXPECT_EQ(osn[0]->fields.value("NOM_OSN"), "Д-1");
            EXPECT_EQ(osn[1]->fields.value("NOM_OSN"), "Д-2");
            EXPECT_EQ(osn[2]->fields.value("NOM_OSN"), "Д-3");
            EXPECT_EQ(osn[3]->fields.value("NOM_OSN"), "С-7");
            // Request 13 is short, so its subject "канцтовары" is left out while the number stays.
            EXPECT_EQ(osn[3]->fields.value("OSN"), "");
        }
        EXPECT_EQ(linesTagged(read, "ZRCONTR").size(), version == u"33.0" ? 2u : 0u);
        // The object keeps the account's own header values, not a request's signatures.
        EXPECT_EQ(o->count_lines, 3);
        EXPECT_EQ(o->rsch, kAccount);
        EXPECT_EQ(o->glava_grs, "075");
        EXPECT_EQ(o->name_bud, "Бюджет города");
        // Request 13 was stored with the post "И.о. заведующего". Finding the account's value here
        // shows that writing a request leaves the object's own header untouched.
        EXPECT_EQ(o->dol_ruk_ubp, "Заведующий");
        EXPECT_EQ(o->name_ubp_grs, "Управление образования");
    }
}

// Lets versions without a golden file lean on one that has it: apart from the first line, the
// bytes must be the same.
TEST_F(RequestFiles, VersionsOfOneWriterDifferOnlyInTheirCode) {
    fixture();
    const std::pair<const char*, const char*> siblings[] = {{"6.0", "7.0"},   {"9.0", "11.0"},
                                                            {"12.0", "16.0"}, {"12.0", "20.0"},
                                                            {"12.0", "22.0"}, {"12.0", "25.0"}};
    // Drops everything before the first line end, which is where the version code stands. Two
    // empty arrays would also be equal, so the second file is read below and must have lines.
    auto withoutCode = [](QByteArray bytes) { return bytes.mid(bytes.indexOf("\r\n")); };
    for (const auto& [first, second] : siblings) {
        SCOPED_TRACE(second);
        auto a = object();
        write(*a, QString::fromLatin1(first));
        auto b = object();
        write(*b, QString::fromLatin1(second));
        // Both files lie in the same folder. With equal names the second would overwrite the first
        // and the comparison below would compare a file with itself.
        EXPECT_NE(a->file_name, b->file_name);
        EXPECT_EQ(withoutCode(written(*a)), withoutCode(written(*b)));
        const test::ReadFile read = test::readRequestFile(written(*b), QString::fromLatin1(second));
        EXPECT_EQ(read.error, QString());
        ASSERT_FALSE(read.lines.empty());
        EXPECT_EQ(read.lines[0].fields.value("NUM_VER"), b->file_ver_dop);
    }
    auto twenty = object();
    write(*twenty, QStringLiteral("20.0"));
    // The other codes are only compared with the object's own file_ver_dop. This one is fixed as a
    // literal, so a change made in both places at once still shows.
    EXPECT_EQ(twenty->file_ver_dop, "TXZR160328");
}

// Each request line of the register's versions, field by field with its mark, is the one
// that the published tables give.
TEST_F(RequestFiles, TheLayoutsAreThePublishedOnes) {
    // Guards the published side of the comparison. Without these numbers, a table that had lost a
    // field could agree with a layout that had lost the same one.
    const std::pair<const char*, int> counts[] = {
        {"1.0", 54},  {"3.0", 54},  {"6.0", 53},  {"7.0", 53},  {"8.0", 53},
        {"9.0", 54},  {"11.0", 54}, {"12.0", 55}, {"16.0", 55}, {"20.0", 55},
        {"22.0", 55}, {"25.0", 55}, {"29.0", 59}, {"31.0", 60}, {"33.0", 60}};
    for (const auto& [v, count] : counts) {
        const QString version = QString::fromLatin1(v);
        SCOPED_TRACE(v);
        const RecordLayout* layout = recordLayout(QStringLiteral("ZR"), version);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(test::requestLayout(version, QStringLiteral("ZR")).size(), count);
        // Only these two versions have the variant with 53 fields, so the loop skips that
        // combination for the rest.
        const bool nine = version == u"9.0" || version == u"11.0";
        const bool layoutA = version == u"1.0" || version == u"3.0";
        for (bool taxed : {false, true}) {
            for (bool without53 : {false, true}) {
                if (without53 && !nine) {
                    continue;
                }
                // A variant is named by its words joined with one blank, "ZR_Error_53" before
                // "PAYSTATUS". With neither option the name is empty and means the plain line.
                QStringList variant;
                if (without53) {
                    variant << QStringLiteral("ZR_Error_53");
                }
                // The oldest layouts have no variant for a tax status. The published table is
                // still asked with taxed set, so it must give the same fields there as without it.
                if (taxed && !layoutA) {
                    variant << QStringLiteral("PAYSTATUS");
                }
                const LayoutLine* zr = layoutLine(*layout, QStringLiteral("ZR"), variant.join(' '));
                ASSERT_NE(zr, nullptr) << variant.join(' ').toStdString();
                QStringList words = maskOf(*zr).split(u'|', Qt::SkipEmptyParts);
                // The first word of the mask has no counterpart in the published list and is
                // dropped. The others are a field name with its mark, such as NOM_BO(0), so a
                // changed mark fails as well as a moved or missing field.
                words.removeFirst();
                EXPECT_EQ(words,
                          test::requestLayout(version, QStringLiteral("ZR"), taxed, without53))
                    << (taxed ? "taxed " : "") << (without53 ? "53" : "");
            }
        }
        for (const char* tag : {"ZRCONTR", "ZROSN", "ZRST", "FK", "FROM", "TO"}) {
            const LayoutLine* l = layoutLine(*layout, QString::fromLatin1(tag));
            const QStringList published = test::requestLayout(version, QString::fromLatin1(tag));
            // A record must be present on both sides or absent on both. Only then are the fields
            // compared, so a version without ZRCONTR or ZROSN passes without a mask.
            ASSERT_EQ(l != nullptr, !published.isEmpty()) << tag;
            if (l) {
                QStringList words = maskOf(*l).split(u'|', Qt::SkipEmptyParts);
                words.removeFirst();
                EXPECT_EQ(words, published) << tag;
            }
        }
    }
    // One writer per register name of the kind, each registered on every object.
    auto o = object();
    // Ties the register to the writers: a version whose writer name is in no request family fails
    // here. qstrcmp compares the characters, since equal names may be different pointers.
    for (const FileVersion& v : versionsOf(QStringLiteral("ZR"))) {
        EXPECT_TRUE(
            std::any_of(requestFamilies().begin(), requestFamilies().end(),
                        [&](const RequestFamily& f) { return qstrcmp(f.writer, v.writer) == 0; }))
            << v.writer;
    }
}

TEST_F(RequestFiles, RefusedArgumentsMakeNoFile) {
    fixture();
    struct Case {
        XValue account, date, org;
        const char* error;
    };
    // Values of the wrong type are refused like missing ones: the number 12 is not taken as an
    // account, nor the text "5" as an organisation, nor a date given as text. An account of blanks
    // counts as empty.
    const Case cases[] = {
        {XValue(QStringLiteral("   ")), XValue(kDay), XValue(5), "не задан счёт _cRsch"},
        {XValue(12), XValue(kDay), XValue(5), "не задан счёт _cRsch"},
        {XValue(kAccount), XValue(QDate()), XValue(5), "не задана дата _dDate"},
        {XValue(kAccount), XValue("12.03.2024"), XValue(5), "не задана дата _dDate"},
        {XValue(kAccount), XValue(kDay), XValue(0), "не задан ID номер организации (_nIDOrg)"},
        {XValue(kAccount), XValue(kDay), XValue("5"), "не задан ID номер организации (_nIDOrg)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        auto o = object();
        EXPECT_EQ(write(*o, QStringLiteral("33.0"), -1, false, c.account, c.date, c.org), 0.0);
        // The reason is expected in error_text alone. A message shown to the user would fail
        // through onUnexpected.
        EXPECT_TRUE(o->error_text.contains(QString::fromUtf8(c.error)))
            << o->error_text.toStdString();
        EXPECT_TRUE(QDir(out).isEmpty());
    }
}

TEST_F(RequestFiles, ADayWithoutRequestsLeavesNoFile) {
    fixture();
    for (const char* v : {"1.0", "33.0"}) {
        SCOPED_TRACE(v);
        auto o = object();
        // One message is announced before each export, since an unannounced one fails the test.
        // The same object serves both exports, so the second also runs on whatever the first left
        // in it.
        answers.expect(kNoRequest);
        EXPECT_EQ(write(*o, QString::fromLatin1(v), -1, false, XValue("03234643999")), 1.0);
        EXPECT_EQ(o->count_lines, 0);
        // A source no request of the day has.
        answers.expect(kNoRequest);
        // The day does have requests, but of sources 1 and 2. The filter alone makes it empty, and
        // that must end like an account without documents.
        EXPECT_EQ(write(*o, QString::fromLatin1(v), 5), 1.0);
        EXPECT_TRUE(QDir(out).isEmpty());
    }
    // Checks the opposite direction: the announced messages must really have come.
    EXPECT_TRUE(answers.finished());
}

// A day whose requisites, lines or basis rows cannot be read is not written with what was read
// before: it counts as a day without requests, and its file goes.
TEST_F(RequestFiles, WhatCannotBeReadWritesNoDay) {
    fixture();
    // One column from each of the three reads: basis rows, budget lines and requisites. A failure
    // in any of them has to empty the whole day, although the requests themselves can still be
    // read.
    const std::pair<const char*, const char*> columns[] = {
        {"ZR_DocumTableDokumOsn", "OSN"}, {"ZR_DocumTable", "NOTE_KBK"}, {"bankrekb", "lnrs"}};
    for (const auto& [table, column] : columns) {
        SCOPED_TRACE(std::string(table) + "." + column);
        const QString rename = QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3;");
        const QString gone = QString::fromLatin1(column) + QStringLiteral("_gone");
        // Renaming makes a query that names the column fail but keeps the data, so the rename back
        // at the end of the round restores the table for the next one.
        ASSERT_TRUE(db->execScript(rename.arg(table, column, gone)));
        auto o = object();
        answers.expect(kNoRequest);
        write(*o, QStringLiteral("33.0"));
        // The count is checked instead of the return value, which for a day without requests is 1
        // and not 0.
        EXPECT_EQ(o->count_lines, 0);
        EXPECT_TRUE(QDir(out).isEmpty());
        ASSERT_TRUE(db->execScript(rename.arg(table, gone, column)));
    }
    EXPECT_TRUE(answers.finished());
}

// One request or option changed from the fixture's day, written in the versions named, and
// what the file and its remarks then show.
struct EdgeCase {
    const char* name;
    std::vector<const char*> versions;
    // Runs after the tables were emptied and before the object is built, so it has to create the
    // whole day, parameters included.
    std::function<void(RequestFiles&)> setUp;
    // Passed to write() together with the next field. Since check follows them and the cases are
    // filled by position, a case has to spell out both even when it keeps the defaults.
    double source = -1;
    bool zero = false;
    // Gets the version because one case may expect different results in different versions. The
    // remarks are the object's file_log_error after the export.
    std::function<void(const QString& version, const test::ReadFile&, const QString& remarks)>
        check;
    bool without53 = false;  // the file is read as the 53 fields of 9.0 and 11.0
};

// The helpers are protected in the base class, and the functions of the table are plain lambdas
// outside it. The using declarations open them, and the accessors do the same for the data
// members.
class RequestEdges : public RequestFiles {
public:
    using RequestFiles::add;
    using RequestFiles::basis;
    using RequestFiles::document;
    using RequestFiles::line;
    using RequestFiles::param;
    using RequestFiles::request;
    // Returned by reference so that a case can put another recipient in place. request() reads the
    // id when it is called, so the swap must come before the request is added.
    std::int64_t& recipientRow() { return recipient; }
    std::int64_t& payerRow() { return payer; }
    db::Database& database() { return *db; }
    shell::Session& shellSession() { return *session; }
};

// Gives the n-th record of a tag, counted from 0. If there is none, it returns an empty record
// that lives as long as the program, so an expected value fails with a readable message instead of
// an index past the end.
const test::ReadLine& first(const test::ReadFile& f, const char* tag, std::size_t n = 0) {
    static const test::ReadLine none;
    const auto lines = linesTagged(f, tag);
    return n < lines.size() ? *lines[n] : none;
}

// A day of one request of document 1 with a line of 1 200 roubles, and what `more` sets.
std::function<void(RequestFiles&)> oneRequest(
    std::vector<std::pair<QString, db::Value>> more = {},
    std::vector<std::pair<QString, db::Value>> lineMore = {}) {
    // The lists are captured by value because the function runs long after the arguments are gone.
    // The cast down is valid as the table is used only from a RequestEdges test. 1200 suits the
    // rate of 20 in request(): the tax contained in it is 1200 * 20 / 120 = 200.
    return [more, lineMore](RequestFiles& f) {
        auto& e = static_cast<RequestEdges&>(f);
        const auto doc = e.document("1");
        e.line(doc, e.request(doc, more), 1200.00, lineMore);
    };
}

TEST_F(RequestEdges, EdgeCases) {
    // 150 + 1 + 149 = 300 characters with a single blank in the middle, so a cut at any shorter
    // length shows.
    const QString longName = QString(150, u'Б') + u' ' + QString(149, u'В');
    const EdgeCase cases[] = {
        {"source filter 2",
         {"33.0", "6.0"},
         [](RequestFiles& f) {
             auto& e = static_cast<RequestEdges&>(f);
             // The loop value serves as both number and source, so two documents share the number
             // 2. Both must appear, which also rules out merging requests by number.
             for (const char* source : {"1", "2", "2"}) {
                 const auto doc = e.document(source);
                 e.line(doc, e.request(doc, {{"KOD_IST_KBK", source}}), 1);
             }
         },
         2,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             const auto zr = linesTagged(r, "ZR");
             ASSERT_EQ(zr.size(), 2u);
             for (const auto* l : linesTagged(r, "ZRST")) {
                 EXPECT_EQ(l->fields.value("KOD_IST_KBK"), "2");
             }
         }},
        {"sums not zeroed",
         {"33.0", "1.0", "8.0"},
         [](RequestFiles& f) {
             static_cast<RequestEdges&>(f).param("ZR_Summ_Null", "F", 0);
             oneRequest()(f);
         },
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             // With the option off, the sum is repeated in the second sum fields. The next case
             // shows the default, where these are 0.00 and only SUM_V and SUM_V_KBK carry it.
             EXPECT_EQ(first(r, "ZR").fields.value("SUM_DOC"), "1200.00");
             EXPECT_EQ(first(r, "ZRST").fields.value("SUM_R_KBK"), "1200.00");
         }},
        {"sums zeroed by default",
         {"33.0", "1.0"},
         oneRequest(),
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             EXPECT_EQ(first(r, "ZR").fields.value("SUM_V"), "1200.00");
             EXPECT_EQ(first(r, "ZR").fields.value("SUM_DOC"), "0.00");
             EXPECT_EQ(first(r, "ZRST").fields.value("SUM_V_KBK"), "1200.00");
             EXPECT_EQ(first(r, "ZRST").fields.value("SUM_R_KBK"), "0.00");
         }},
        {"short against full",
         {"33.0", "12.0", "6.0", "1.0"},
         oneRequest({{"TYPE", "2"}}),
         -1,
         false,
         [](const QString& v, const test::ReadFile& r, const QString&) {
             const auto& zr = first(r, "ZR").fields;
             const auto& st = first(r, "ZRST").fields;
             if (v == u"1.0") {
                 // The oldest layout knows no short request.
                 EXPECT_EQ(zr.value("NAME_UBP_GRS"), "Управление образования");
                 EXPECT_EQ(zr.value("LS_UBP_RCP"), "03461000001");
                 EXPECT_EQ(zr.value("DOL_RUK_UBP"), "Заведующий");
                 EXPECT_EQ(st.value("KBK_RCP"), "07511302995050000130");
                 EXPECT_EQ(st.value("NOTE_KBK"), "за март");
                 return;
             }
             for (const char* empty : {"NAME_UBP_GRS", "NAME_FO", "OKPO_FO", "SUM_DOC", "SUM_V_NDS",
                                       "LS_UBP_RCP", "DOL_RUK_UBP", "DOL_BUH_UBP"}) {
                 EXPECT_EQ(zr.value(empty), "") << empty;
             }
             // The reverse of the fields above: the payer's INN and KPP are written for a short
             // request and stay empty for a full one. The signatory's name stays too, although the
             // post is dropped.
             EXPECT_EQ(zr.value("INN_UBP"), "4825000001");
             EXPECT_EQ(zr.value("KPP_UBP"), "482501001");
             EXPECT_EQ(zr.value("NAME_RUK_UBP"), "Петрова И.И.");
             for (const char* empty : {"TYPE_KBK_RCP", "KBK_RCP", "ADD_KLASS_RCP", "SUM_R_KBK",
                                       "PURPOSE_KBK", "NOTE_KBK"}) {
                 EXPECT_EQ(st.value(empty), "") << empty;
             }
             EXPECT_EQ(st.value("KBK_PAY"), "07507010110012345611");
             EXPECT_TRUE(linesTagged(r, "ZRCONTR").empty());
         }},
        {"full request",
         {"33.0", "6.0"},
         oneRequest(),
         -1,
         false,
         [](const QString& v, const test::ReadFile& r, const QString&) {
             const auto& zr = first(r, "ZR").fields;
             EXPECT_EQ(zr.value("INN_UBP"), "");
             EXPECT_EQ(zr.value("KPP_UBP"), "");
             EXPECT_EQ(zr.value("NAME_FO"), "Финансовое управление");
             if (v == u"33.0") {
                 EXPECT_EQ(zr.value("OKPO_FO"), "02290011");
                 // Empty register fields still make the contract line.
                 ASSERT_EQ(linesTagged(r, "ZRCONTR").size(), 1u);
                 EXPECT_EQ(first(r, "ZRCONTR").fields.value("NOM_REGISTER"), "");
             }
         }},
        {"the finance body's name left out of requests that are not short",
         {"33.0", "6.0"},
         [](RequestFiles& f) {
             auto& e = static_cast<RequestEdges&>(f);
             // Stored through oadm under its bare name and not through param(), so the loop below
             // has to delete it by that exact name.
             e.shellSession().oadm.InsertParameter("name_fo_full_zkr", "1");
             oneRequest()(f);
         },
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             const auto& zr = first(r, "ZR").fields;
             EXPECT_EQ(zr.value("NAME_FO"), "");
             EXPECT_EQ(zr.value("NAME_UBP_GRS"), "Управление образования");
         }},
        {"a request of no type has no contract line",
         {"33.0"},
         oneRequest({{"TYPE", ""}}),
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             // An empty type is neither full nor short. It lacks the contract line of a full
             // request, but the INN stays empty as in one.
             EXPECT_TRUE(linesTagged(r, "ZRCONTR").empty());
             EXPECT_EQ(first(r, "ZR").fields.value("INN_UBP"), "");
         }},
        {"header with the subject alone",
         {"33.0", "9.0", "8.0", "6.0"},
         oneRequest({{"OSN", "по смете"}}),
         -1,
         false,
         [](const QString& v, const test::ReadFile& r, const QString& remarks) {
             // Without a number or date, the subject makes a record only in the older of these
             // versions, and that record is then remarked upon as incomplete.
             const bool counts = v == u"8.0" || v == u"6.0";
             ASSERT_EQ(linesTagged(r, "ZROSN").size(), counts ? 1u : 0u);
             if (counts) {
                 EXPECT_EQ(first(r, "ZROSN").fields.value("OSN"), "по смете");
                 EXPECT_TRUE(remarks.contains(QStringLiteral("!!"))) << remarks.toStdString();
             }
         }},
        {"short request with the subject alone",
         {"8.0", "6.0"},
         oneRequest({{"OSN", "по смете"}, {"TYPE", "2"}}),
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             // The short request drops its subject and has nothing else to fill a record, so none
             // is written, although a full request with the same data gets one here.
             EXPECT_TRUE(linesTagged(r, "ZROSN").empty());
         }},
        {"short request keeping its subject",
         {"8.0", "33.0"},
         [](RequestFiles& f) {
             static_cast<RequestEdges&>(f).param("ZR_Tp_OSN" + kAccount, "T");
             // The number 5 is needed for 33.0, where a subject alone would make no record and the
             // option could not be seen.
             oneRequest({{"OSN", "по смете"}, {"NOM_OSN", "5"}, {"TYPE", "2"}})(f);
         },
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             EXPECT_EQ(first(r, "ZROSN").fields.value("OSN"), "по смете");
             EXPECT_EQ(first(r, "ZROSN").fields.value("NOM_OSN"), "5");
         }},
        {"zeroed payer codes",
         {"33.0", "12.0", "8.0", "1.0"},
         oneRequest({}, {{"KBK_PAY", "07507010110012345611241"}}),
         -1,
         true,
         [](const QString& v, const test::ReadFile& r, const QString&) {
             const auto& st = first(r, "ZRST").fields;
             // The middle of the code becomes zeros while its first and last three characters
             // stay. From 07507010110012345611241 the older versions keep 075 and 241. The newer
             // ones cut the code to 20 characters first, so its end is 611. The order of cutting
             // and zeroing is what this case fixes.
             const bool whole = v == u"8.0" || v == u"1.0";
             EXPECT_EQ(st.value("KBK_PAY"),
                       whole ? "07500000000000000241" : "07500000000000000611");
             EXPECT_EQ(st.value("KBK_RCP"), "07511302995050000130");
         }},
        {"an empty payer code is not zeroed",
         {"33.0"},
         oneRequest({}, {{"KBK_PAY", ""}, {"TYPE_KBK_PAY", "10"}}),
         -1,
         true,
         [](const QString&, const test::ReadFile& r, const QString&) {
             // Zeroing must not turn an empty code into a row of zeros. The stored type 10 is left
             // out as well, since it has no code to describe.
             EXPECT_EQ(first(r, "ZRST").fields.value("KBK_PAY"), "");
             EXPECT_EQ(first(r, "ZRST").fields.value("TYPE_KBK_PAY"), "");
         }},
        {"23 characters of the payer code",
         {"1.0", "6.0", "9.0", "11.0", "12.0", "25.0", "33.0"},
         oneRequest({}, {{"KBK_PAY", "07507010110012345611241"}}),
         -1,
         false,
         [](const QString& v, const test::ReadFile& r, const QString& remarks) {
             // Where the code is written whole, its 23 characters also earn a remark. Where it is
             // cut to 20 the value fits, so nothing is reported.
             const bool whole = v == u"1.0" || v == u"6.0" || v == u"9.0" || v == u"11.0";
             EXPECT_EQ(first(r, "ZRST").fields.value("KBK_PAY"),
                       whole ? "07507010110012345611241" : "07507010110012345611");
             EXPECT_EQ(remarks.contains(QStringLiteral("07507010110012345611241")), whole)
                 << remarks.toStdString();
         }},
        {"target code copied to the note",
         {"33.0", "1.0"},
         [](RequestFiles& f) {
             static_cast<RequestEdges&>(f).param("ZR_K_C" + kAccount, "T");
             oneRequest()(f);
         },
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             EXPECT_EQ(first(r, "ZRST").fields.value("NOTE_KBK"), "ЦЕЛЬ-1 за март");
         }},
        {"target code copied with the blanks kept",
         {"33.0"},
         [](RequestFiles& f) {
             auto& e = static_cast<RequestEdges&>(f);
             e.param("ZR_K_C", "T");
             e.param("ФЛ_Удал_Проб", "F", 0);
             oneRequest()(f);
         },
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             // With blank removal off, the 6 characters of the code and 18 blanks take 24 places
             // before the note. In the case above, the same copy leaves a single blank.
             EXPECT_EQ(first(r, "ZRST").fields.value("NOTE_KBK"),
                       QStringLiteral("ЦЕЛЬ-1") + QString(18, u' ') + QStringLiteral("за март"));
             EXPECT_EQ(first(r, "ZR").fields.value("NAME_RCP"), "ООО  \"Поставщик\"");
         }},
        {"no target code to copy",
         {"33.0"},
         [](RequestFiles& f) {
             static_cast<RequestEdges&>(f).param("ZR_K_C", "T");
             oneRequest({}, {{"ADD_Klass_PAY", ""}})(f);
         },
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             // Without a target code the note stays as it was, with no separating blank in front.
             EXPECT_EQ(first(r, "ZRST").fields.value("NOTE_KBK"), "за март");
         }},
        {"typed purpose copied to the lines",
         {"33.0", "6.0"},
         [](RequestFiles& f) {
             auto& e = static_cast<RequestEdges&>(f);
             // Two options work together here, and the text comes from PURPOSE_2. The next case
             // sets ZR_5 and gets PURPOSE instead, with the code in brackets.
             e.param("ZR_FL_5", "T");
             e.param("ZR_5_K" + kAccount, "T");
             oneRequest()(f);
         },
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             EXPECT_EQ(first(r, "ZRST").fields.value("PURPOSE_KBK"), "Оплата");
         }},
        {"composed purpose copied to the lines",
         {"33.0"},
         [](RequestFiles& f) {
             static_cast<RequestEdges&>(f).param("ZR_5" + kAccount, "T");
             oneRequest()(f);
         },
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             EXPECT_EQ(first(r, "ZRST").fields.value("PURPOSE_KBK"),
                       "(07507010110012345611) Оплата");
         }},
        {"no purpose copied",
         {"33.0"},
         oneRequest(),
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             EXPECT_EQ(first(r, "ZRST").fields.value("PURPOSE_KBK"), "");
         }},
        {"recipient without INN and KPP",
         {"33.0", "6.0", "1.0"},
         [](RequestFiles& f) {
             auto& e = static_cast<RequestEdges&>(f);
             e.recipientRow() = e.add(u"bankrekb", {{"org", "ИП Иванов"}});
             oneRequest()(f);
         },
         -1,
         false,
         [](const QString& v, const test::ReadFile& r, const QString& remarks) {
             const auto& zr = first(r, "ZR").fields;
             // The later layouts fill a missing INN and KPP with 0, while 1.0 leaves them empty.
             // That 0 is a valid filling and must not be listed as a wrong value.
             const QString zero = v == u"1.0" ? "" : "0";
             EXPECT_EQ(zr.value("INN_RCP"), zero);
             EXPECT_EQ(zr.value("KPP_RCP"), zero);
             // The missing bank is listed, the optional INN of 1.0 is not.
             EXPECT_TRUE(remarks.contains(QStringLiteral("!!"))) << remarks.toStdString();
             EXPECT_FALSE(remarks.contains(QStringLiteral("'0'"))) << remarks.toStdString();
         }},
        {"recipient without KPP, the default off",
         {"33.0"},
         [](RequestFiles& f) {
             auto& e = static_cast<RequestEdges&>(f);
             e.param("РПлП_КПП_0", "F", 0);
             e.recipientRow() = e.add(u"bankrekb", {{"org", "ИП Иванов"}, {"inn", "482600000003"}});
             oneRequest()(f);
         },
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             EXPECT_EQ(first(r, "ZR").fields.value("INN_RCP"), "482600000003");
             EXPECT_EQ(first(r, "ZR").fields.value("KPP_RCP"), "");
         }},
        {"a payer name of 300 characters",
         {"33.0", "1.0"},
         [longName](RequestFiles& f) {
             auto& e = static_cast<RequestEdges&>(f);
             // The long name is kept as a separate text, and the row refers to it by id_org. The
             // short name in the org column stays, so finding the long one shows which of them
             // wins.
             const auto key = e.shellSession().oorg.Set_Text(longName);
             ASSERT_TRUE(e.database().exec(u"UPDATE bankrekb SET id_org = ? WHERE c_tab = ?",
                                           {key, e.payerRow()}));
             oneRequest()(f);
         },
         -1,
         false,
         [longName](const QString&, const test::ReadFile& r, const QString&) {
             EXPECT_EQ(first(r, "ZR").fields.value("NAME_UBP_PAY"), longName);
         }},
        {"tax status without its income code",
         {"33.0", "29.0", "6.0", "1.0", "3.0"},
         oneRequest({{"PAYSTATUS", "08"}, {"OKATO", "42701000"}}),
         -1,
         false,
         [](const QString& v, const test::ReadFile& r, const QString& remarks) {
             EXPECT_EQ(first(r, "ZR").fields.value("PAYSTATUS"), "08");
             const bool required = v != u"1.0" && v != u"3.0";
             // An empty income code is a mandatory field's remark while the status requires
             // it; the oldest layout keeps it optional, so an empty one is none.
             EXPECT_EQ(
                 remarks.contains(QStringLiteral("!!   Код бюджетной классификации (поле 104)")),
                 required)
                 << remarks.toStdString();
             // Searched again without the leading marks, so that the oldest layouts are shown to
             // give no milder remark about the field either.
             EXPECT_EQ(remarks.contains(QStringLiteral("Код бюджетной классификации (поле 104)")),
                       required);
         }},
        {"no tax status",
         {"33.0", "6.0"},
         oneRequest(),
         -1,
         false,
         [](const QString&, const test::ReadFile&, const QString& remarks) {
             EXPECT_FALSE(remarks.contains(QStringLiteral("Код бюджетной классификации")))
                 << remarks.toStdString();
         }},
        {"VAT from the rate",
         {"1.0", "6.0", "8.0", "9.0"},
         oneRequest(),
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             // No tax sum is stored, so it is taken out of the total: 1200 * 20 / (100 + 20) =
             // 200.00.
             EXPECT_EQ(first(r, "ZR").fields.value("SUM_V_NDS"), "200.00");
         }},
        {"VAT at rate 0",
         {"1.0", "8.0"},
         oneRequest({{"Stavka_NDS", 0.0}}),
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             // A rate of 0 is a known rate and gives 0.00, not an empty field.
             EXPECT_EQ(first(r, "ZR").fields.value("SUM_V_NDS"), "0.00");
         }},
        {"VAT as stored",
         {"3.0", "8.0"},
         oneRequest({{"Sum_NDS", 15.50}}),
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             // A stored sum goes before the rate, which would have given 200.00.
             EXPECT_EQ(first(r, "ZR").fields.value("SUM_V_NDS"), "15.50");
         }},
        {"VAT of a short request",
         {"6.0", "9.0"},
         oneRequest({{"TYPE", "2"}}),
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             EXPECT_EQ(first(r, "ZR").fields.value("SUM_V_NDS"), "");
         }},
        {"VAT at rate -100",
         {"1.0", "9.0"},
         oneRequest({{"Stavka_NDS", -100.0}}),
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString& remarks) {
             // At this rate the divisor 100 + rate is zero. The field has to become 0.00, and the
             // rate itself is named in the remarks.
             EXPECT_EQ(first(r, "ZR").fields.value("SUM_V_NDS"), "0.00");
             EXPECT_TRUE(remarks.contains(QStringLiteral("Ставка НДС = '-100.00'")))
                 << remarks.toStdString();
         }},
        {"53 fields",
         {"9.0", "11.0", "12.0"},
         [](RequestFiles& f) {
             static_cast<RequestEdges&>(f).param("ZR_Error_53" + kAccount, "T");
             oneRequest()(f);
         },
         -1,
         false,
         [](const QString& v, const test::ReadFile& r, const QString&) {
             // Read as the 53 fields that lack GUID_SV, where NOM_BO is the 17th; 12.0 keeps
             // its 55 whatever the option says.
             EXPECT_EQ(r.error, QString());
             EXPECT_EQ(first(r, "ZR").fields.size(), v == u"12.0" ? 55 : 53);
             // indexOf counts from 0, so 16 is the 17th field. In 12.0 two more fields stand
             // before it, which gives 18.
             EXPECT_EQ(test::requestLayout(v, "ZR", false, true).indexOf("NOM_BO(0)"),
                       v == u"12.0" ? 18 : 16);
             EXPECT_EQ(first(r, "ZR").fields.value("NOM_BO"), "0348230000124000017");
         },
         true},
        {"54 fields",
         {"9.0"},
         [](RequestFiles& f) {
             static_cast<RequestEdges&>(f).param("ZR_Error_53", "F");
             oneRequest()(f);
         },
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             EXPECT_EQ(r.error, QString());
             EXPECT_EQ(first(r, "ZR").fields.size(), 54);
             // GUID_SV takes the place that NOM_BO has in the shorter record. Reading this file as
             // 53 fields would therefore shift the values from here on.
             EXPECT_EQ(test::requestLayout("9.0", "ZR").indexOf("GUID_SV(0)"), 16);
             EXPECT_EQ(first(r, "ZR").fields.value("GUID_SV"), "");
             EXPECT_EQ(first(r, "ZR").fields.value("NOM_BO"), "0348230000124000017");
         }},
        {"a recipient account of 25 characters",
         {"6.0", "7.0"},
         [](RequestFiles& f) {
             auto& e = static_cast<RequestEdges&>(f);
             ASSERT_TRUE(e.database().exec(u"UPDATE bankrekb SET nrs = ? WHERE c_tab = ?",
                                           {"4070281003500000000112345", e.recipientRow()}));
             oneRequest()(f);
         },
         -1,
         false,
         [](const QString& v, const test::ReadFile& r, const QString& remarks) {
             EXPECT_EQ(first(r, "ZR").fields.value("BS_RCP"), "4070281003500000000112345");
             // Both versions write the account in full, but only 7.0 remarks on it. For ordinary
             // data the two differ in nothing but their code, so this is the case that tells them
             // apart.
             EXPECT_EQ(remarks.contains(QStringLiteral("4070281003500000000112345")), v == u"7.0")
                 << remarks.toStdString();
         }},
        {"a request whose postings have no line",
         {"33.0", "8.0"},
         [](RequestFiles& f) {
             auto& e = static_cast<RequestEdges&>(f);
             const auto doc = e.document("1");
             e.request(doc);
             e.add(u"operab", {{"counter", doc}, {"sumop", 500.0}});
         },
         -1,
         false,
         [](const QString& v, const test::ReadFile& r, const QString&) {
             // The request is still written, with a sum of zero and no budget lines. The posting
             // of 500 must not slip in through its document.
             EXPECT_EQ(first(r, "ZR").fields.value("SUM_V"), "0.00");
             EXPECT_TRUE(linesTagged(r, "ZRST").empty());
             if (v == u"8.0") {
                 EXPECT_EQ(first(r, "ZR").fields.value("SUM_V_NDS"), "0.00");
             }
         }},
        {"town cut off the bank's name",
         {"33.0", "1.0"},
         [](RequestFiles& f) {
             static_cast<RequestEdges&>(f).param("ZR_GR" + kAccount, "T");
             oneRequest()(f);
         },
         -1,
         false,
         [](const QString&, const test::ReadFile& r, const QString&) {
             EXPECT_EQ(first(r, "ZR").fields.value("NAME_BIC_RCP"), "ПАО Сбербанк");
         }},
    };
    for (const EdgeCase& c : cases) {
        for (const char* v : c.versions) {
            SCOPED_TRACE(std::string(c.name) + " in " + v);
            // Each case on a day of its own.
            ASSERT_TRUE(db->exec(u"DELETE FROM documents"));
            ASSERT_TRUE(db->exec(u"DELETE FROM ZR_Docum"));
            ASSERT_TRUE(db->exec(u"DELETE FROM ZR_DocumTable"));
            ASSERT_TRUE(db->exec(u"DELETE FROM ZR_DocumTableDokumOsn"));
            ASSERT_TRUE(db->exec(u"DELETE FROM operab"));
            for (const char* key :
                 {"ZR_Summ_Null_0", "РПлП_КПП_0_0", "ФЛ_Удал_Проб_0", "name_fo_full_zkr"}) {
                ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod = ?", {QString::fromUtf8(key)}));
            }
            // An underscore matches any character in LIKE, so it is escaped to mean itself. None
            // of the parameters from SetUp begins with ZR_, so they survive the deletion.
            ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'ZR\\_%' ESCAPE '\\'"));
            // A case may have changed the member through recipientRow(). It is put back after the
            // check so that the next round pays the usual recipient.
            const std::int64_t keptRecipient = recipient;
            c.setUp(*this);
            auto o = object();
            const double result = write(*o, QString::fromLatin1(v), c.source, c.zero);
            // Also catches a day that came out empty by mistake: the export would then return 1
            // with a count of 0.
            EXPECT_EQ(result, double(o->count_lines));
            const test::ReadFile read =
                test::readRequestFile(written(*o), QString::fromLatin1(v), c.without53);
            c.check(QString::fromLatin1(v), read, o->file_log_error);
            recipient = keptRecipient;
        }
    }
}

// The statements of a day do not grow with its requests.
TEST_F(RequestFiles, ADayTakesAFixedNumberOfStatements) {
    auto statementsFor = [this](int requests) {
        // Removing the documents is enough to empty the day. Requests left from the earlier run no
        // longer belong to any document of it.
        EXPECT_TRUE(db->exec(u"DELETE FROM documents"));
        for (int i = 0; i < requests; ++i) {
            const auto doc = document(QByteArray::number(100 + i).constData());
            const auto zr = request(doc);
            basis(zr, 1, kDay, "1", "");
            line(doc, zr, 1);
            line(doc, zr, 2);
        }
        auto o = object();
        int statements = 0;
        // Tracing starts after the object is built, so the statements of its setup are not
        // counted. The callback captures nothing, as a C function pointer requires, and reaches
        // the counter through the context pointer.
        sqlite3_trace_v2(
            db->handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* n, void*, void*) {
                ++*static_cast<int*>(n);
                return 0;
            },
            &statements);
        EXPECT_EQ(write(*o, QStringLiteral("33.0")), double(requests));
        // Has to be switched off before the lambda returns, because the callback holds the address
        // of a local variable.
        sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
        EXPECT_EQ(o->count_lines, requests);
        return statements;
    };
    const int one = statementsFor(1);
    // A query run once per request, line or basis row would make the second number larger.
    // Comparing the two runs leaves the fixed number itself free to change.
    EXPECT_EQ(statementsFor(20), one);
}

}  // namespace
}  // namespace vorn::treasury
