/*
 * Writes clarification notices from the tables UF_Docum and UF_Docum_Table to exchange files in
 * several format versions, then compares the bytes with stored samples or reads the fields back.
 * The fixture builds a notice from the top down: counterparties, the notice, its clarified
 * documents, and the rows of new details that point to a document. object() makes a ready writer,
 * import_file() produces the file in a temporary folder, and write() does both and reads the
 * result. Parameters of the organisation steer the output, so a test sets them before writing.
 */
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/exchange_reader.h"
#include "support/testsupport.h"
#include "treasury/engine/fk_import.h"
#include "treasury/notices/notice_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

using shell::XValue;
using Values = std::vector<std::pair<QString, db::Value>>;

// A fixed day handed to the writer in place of the clock, so that the stored samples stay valid
// whenever the tests run.
const QDate kToday(2024, 3, 5);
// Serves both as the session's organisation and as ID_Org of the notice, so the two agree.
constexpr int kOrg = 5;

// The notice of the format's example: two clarified documents, the first with two rows of new
// details (a code and amount of its own; a recipient of its own with the code and amount as
// before), the second with none.
class NoticeFiles : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = kOrg;
        session->pub.m_year = 2024;
        session->pub.m_caption_date = QDate(2024, 1, 15);
        // The slash belongs to the path, because file names are appended to it directly in
        // written().
        out = folder.path() + QLatin1Char('/');
        // These are the organisation's own header values. They are used unless a notice is written
        // by account and the account has values of its own; see
        // HeaderValuesByTheFinanceBodysAccount.
        auto& org = session->oorg;
        org.SetParamAdmins("KOD_UBP", "03123");
        org.SetParamAdmins("NAME_UBP", "МБДОУ Детский сад № 5");
        org.SetParamAdmins("KOD_TOFK", "4800");
        org.SetParamAdmins("NAME_TOFK", "УФК по области");
    }

    // Adds one counterparty and returns its key, to be stored in one of the notice's ID_ columns.
    // The values are taken by copy, so the added tip does not reach the caller's list.
    std::int64_t requisites(Values v) {
        v.push_back({"tip", 6});
        EXPECT_TRUE(db->insert(u"bankrekb", v));
        return db->lastInsertId();
    }

    // The counterparties go in first, because the notice stores their keys. They carry only a few
    // details: the finance body alone has an okpo, which the files show from version 12.0 on.
    std::int64_t notice() {
        const auto participant =
            requisites({{"org", "МБДОУ Детский сад № 5"}, {"kod_bp", "03123"}});
        const auto chief = requisites({{"org", "Управление образования"}});
        const auto finance = requisites({{"org", "Финансовое управление"}, {"okpo", "02290012"}});
        const auto office = requisites({{"org", "УФК по области"}, {"kod_bp", "4800"}});
        const auto payer = requisites({{"org", "МБДОУ Детский сад № 5"}});
        // The passport is spread over three columns with stray blanks, "паспорт ", " 4200" and
        // "123456"; the file must hold them joined without blanks, "паспорт4200123456".
        // FUND_SOURCE "1" is the value the new details can take over from the notice.
        EXPECT_TRUE(db->insert(u"UF_Docum", {{"ID_Org", kOrg},
                                             {"NOM_UF", "3"},
                                             {"DATE_UF", QDate(2024, 3, 4)},
                                             {"ID_UBP", participant},
                                             {"LS_UBP", "03123000011"},
                                             {"ID_GRS", chief},
                                             {"GLAVA_GRS", "075"},
                                             {"NAME_BUD", "Бюджет города"},
                                             {"ID_UBP_FO", finance},
                                             {"LS_FO", "02123000033"},
                                             {"ID_TOFK", office},
                                             {"FUND_SOURCE", "1"},
                                             {"NOM_ZF", "5"},
                                             {"DATE_ZF", QDate(2024, 3, 1)},
                                             {"ID_PL", payer},
                                             {"INN_PL", "4800123456"},
                                             {"KPP_PL", "480001001"},
                                             {"PASP", "паспорт "},
                                             {"PASP2", " 4200"},
                                             {"PASP3", "123456"},
                                             {"BS_PL", "40701810000000000001"},
                                             {"DOL_RUK", "Заведующий"},
                                             {"NAME_RUK", "Петрова О.И."},
                                             {"DOL_ISP", "Бухгалтер"},
                                             {"NAME_ISP", "Иванова А.А."},
                                             {"TEL_ISP", "22-33-44"},
                                             {"DATE_POD", QDate(2024, 3, 4)}}));
        return db->lastInsertId();
    }

    // Parent 0 makes the row a clarified document; any other value is the key of the document
    // whose new details the row holds. Inside this function the parameter notice hides the method
    // of that name.
    std::int64_t line(std::int64_t notice, std::int64_t parent, Values v) {
        v.push_back({"ID_Docum", notice});
        v.push_back({"ID_Docum_Table", parent});
        EXPECT_TRUE(db->insert(u"UF_Docum_Table", v));
        return db->lastInsertId();
    }

    std::int64_t clarified(std::int64_t notice, Values extra = {}) {
        // The column СNAME_PP starts with a Cyrillic letter, while the field CNAME_PP read back
        // from the file is Latin. Retyping one as the other names something else, though both look
        // alike.
        Values v = {{"KOD_DOC", "PP"},
                    {"NAME_PP", "Платёжное поручение"},
                    {"NOM_PP", "101"},
                    {"DATE_PP", QDate(2024, 2, 20)},
                    {"СNAME_PP", "ООО Ромашка"},
                    {"INN_PP", "4800111111"},
                    {"KPP_PP", "480001001"},
                    {"OKATO", "42401000000"},
                    {"LS_UBP", "03123000011"},
                    {"KBK", "07507010210100590611"},
                    {"TYPE_KBK", "10"},
                    {"ADD_KLASS", "22-001"},
                    {"SUM_PP", 1500},
                    {"PURPOSE", "Оплата по договору 7"},
                    {"NOM_ZR", "11"},
                    {"DATE_ZR", QDate(2024, 2, 19)}};
        // A value in extra replaces the default of the same column, or is added when there is
        // none, so a column is passed once. For example {"SUM_PP", 200} turns 1500 into 200 and
        // leaves the rest as it was.
        for (auto& e : extra) {
            auto at = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.first == e.first; });
            if (at != v.end()) {
                at->second = e.second;
            } else {
                v.push_back(e);
            }
        }
        return line(notice, 0, v);
    }

    // The example of the format.
    std::int64_t fixture() {
        const auto n = notice();
        const auto first = clarified(n);
        clarified(n, {{"KOD_DOC", "ZR"},
                      {"NAME_PP", "Заявка на кассовый расход"},
                      {"NOM_PP", "55"},
                      {"СNAME_PP", "ИП Сидоров"},
                      {"KBK", "07507010210100590612"},
                      {"SUM_PP", 200},
                      {"PURPOSE", "Услуги связи"}});
        // A code and an amount of its own.
        line(n, first, {{"KBK", "07507010210100590244"}, {"TYPE_KBK", "10"}, {"SUM_PP", 1000}});
        // A recipient and a kind of funds of its own, the code and the amount as before.
        line(n, first,
             {{"СNAME_PP", "ООО Василёк"},
              {"INN_PP", "4800222222"},
              {"PURPOSE", "Уточнённое назначение"},
              {"FUND_SOURCE", "2"}});
        return n;
    }

    // Makes a new writer for each file, so that error text, line count and file name of one run
    // cannot show up in the next. The notice writers are registered last, on the object already
    // set up, and import_file() can be called as soon as it is returned.
    std::unique_ptr<m_class_fk_import> object() {
        auto o = std::make_unique<m_class_fk_import>(
            &session->oorg, session->pub, answers, [] { return kToday; }, WriterSources{.db = db});
        o->Init();
        o->set_patch_out(XValue(out));
        o->set_log_view(false);
        registerNoticeFileWriters(*o, *db, session->oorg);
        return o;
    }

    // Valid only after import_file(), which sets file_name. A file that is not there reads as
    // empty bytes, the same as an empty one, so tests about deleted files look at the folder
    // instead.
    QByteArray written(const m_class_fk_import& o) {
        QFile f(out + o.file_name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A notice written in the version, read back.
    test::ReadFile write(std::int64_t n, const char* version, bool perAccount = false,
                         double* result = nullptr) {
        auto o = object();
        // The notice's key goes in as a number of type double; RefusedKeys shows that the same key
        // as text is turned away. The second argument asks for header values by the finance body's
        // account.
        const double r = o->import_file("UF", version, {XValue(double(n)), perAccount});
        if (result) {
            *result = r;
        }
        // Copied into the fixture because the writer is destroyed when this function returns. Both
        // hold the state of the latest write().
        remarks = o->file_log_error;
        name = o->file_name;
        return test::readDocumentFile(written(*o), "UF", version);
    }

    // Picks the lines with one tag and keeps their order in the file. It gives an empty vector
    // when there are none, and at(0) on that throws.
    static std::vector<QMap<QString, QString>> tagged(const test::ReadFile& f, const char* tag) {
        std::vector<QMap<QString, QString>> lines;
        for (const auto& l : f.lines) {
            if (l.tag == QLatin1String(tag)) {
                lines.push_back(l.fields);
            }
        }
        return lines;
    }

    QTemporaryDir folder;
    QString out;
    ui::ScriptedUi answers;
    QString remarks;
    QString name;
};

TEST_F(NoticeFiles, TheWriterKnowsEveryFieldOfEveryVersion) {
    for (const char* w : {"import_uf_1_0", "import_uf_3_0", "import_uf_4_0", "import_uf_100701",
                          "import_uf_120101", "import_uf_140101"}) {
        // An empty list means that the writer found no field it does not know. There is one name
        // for each of the six versions written in GoldenFilesAndTheirReading.
        EXPECT_EQ(noticeFieldsUnknown(QString::fromLatin1(w)), QStringList()) << w;
    }
}

TEST_F(NoticeFiles, GoldenFilesAndTheirReading) {
    const auto n = fixture();
    // Both modes are run over the same notice in six versions, twelve files in all. Full mode
    // fills the new details from the clarified document, while plain mode leaves most unchanged
    // fields empty.
    for (const bool full : {false, true}) {
        session->oorg.SetParamAdmins("UF_UFPP_Full", full ? "T" : "F");
        for (const char* v : {"1.0", "3.0", "4.0", "6.0", "8.0", "12.0"}) {
            const QString version = QString::fromLatin1(v);
            SCOPED_TRACE((version + (full ? " full" : " plain")).toStdString());
            auto o = object();
            EXPECT_EQ(o->import_file("UF", version, {XValue(double(n)), false}), 1.0);
            const QByteArray bytes = written(*o);
            // goldenDiff() returns an empty text on a match. The comparison is made on bytes, so
            // encoding and line ends count as well; 6.0 in full mode is compared with
            // UF_6.0_full.txt.
            EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/notices/UF_") + version +
                                           (full ? "_full.txt" : ".txt"),
                                       bytes),
                      "");
            const test::ReadFile read = test::readDocumentFile(bytes, "UF", version);
            ASSERT_EQ(read.error, QString());
            QStringList tags;
            for (const auto& l : read.lines) {
                tags << l.tag;
            }
            // All documents come before all details, so a detail line is tied to its document by
            // LINE_NOM and not by its position. The third UFPP_N belongs to the second document,
            // which has no detail rows.
            EXPECT_EQ(tags, QStringList({"FK", "FROM", "TO", "UF", "UFPP", "UFPP", "UFPP_N",
                                         "UFPP_N", "UFPP_N"}));
            // The versions differ by fields: the kind of funds appears from 6.0, the finance
            // body's OKPO from 12.0, and the account in the document line is written only before
            // 6.0.
            const double number = version.toDouble();
            const auto uf = tagged(read, "UF").at(0);
            EXPECT_EQ(uf.value("PASP"), "паспорт4200123456");
            EXPECT_EQ(uf.value("FUND_SOURCE"), number >= 6 ? "1" : "");
            EXPECT_EQ(uf.value("OKPO_FO"), number >= 12 ? "02290012" : "");
            const auto pp = tagged(read, "UFPP");
            EXPECT_EQ(pp[0].value("LINE_NOM"), "1");
            EXPECT_EQ(pp[1].value("LINE_NOM"), "2");
            EXPECT_EQ(pp[0].value("CNAME_PP"), "ООО Ромашка");
            EXPECT_EQ(pp[0].value("LS_UBP"), number < 6 ? "03123000011" : "");
            const auto details = tagged(read, "UFPP_N");
            // Both lines carry 1 because they describe the first document; LINE_NOM does not
            // number the details themselves.
            EXPECT_EQ(details[0].value("LINE_NOM"), "1");
            EXPECT_EQ(details[1].value("LINE_NOM"), "1");
            // Sorted by the code written: the unchanged code, stored empty, first in plain
            // mode; in full mode the document's code, after the new one.
            const auto& recipient = full ? details[1] : details[0];
            const auto& code = full ? details[0] : details[1];
            // This row has a code and an amount of its own and nothing else. Plain mode leaves its
            // recipient empty, and full mode takes "ООО Ромашка" from the document.
            EXPECT_EQ(code.value("KBK"), "07507010210100590244");
            EXPECT_EQ(code.value("TYPE_KBK"), "10");
            EXPECT_EQ(code.value("SUM"), "1000.00");
            EXPECT_EQ(code.value("CNAME_UBP"), full ? "ООО Ромашка" : "");
            EXPECT_EQ(code.value("FUND_SOURCE"), full && number >= 6 ? "1" : "");
            EXPECT_EQ(recipient.value("CNAME_UBP"), "ООО Василёк");
            // The row stores no code. In full mode the document's code and type are written in its
            // place, in plain mode nothing.
            EXPECT_EQ(recipient.value("KBK"), full ? "07507010210100590611" : "");
            EXPECT_EQ(recipient.value("TYPE_KBK"), full ? "10" : "");
            // An amount as before is the document's, in either mode.
            EXPECT_EQ(recipient.value("SUM"), "1500.00");
            EXPECT_EQ(recipient.value("FUND_SOURCE"), number >= 6 ? "2" : "");
            // The second document's line is empty but for its number.
            QMap<QString, QString> empty;
            // The expected line is built from the fields this version has, so one check fits
            // versions with and without FUND_SOURCE.
            for (const QString& k : details[2].keys()) {
                empty.insert(k, k == u"LINE_NOM" ? QStringLiteral("2") : QString());
            }
            EXPECT_EQ(details[2], empty);
            // The whole text is compared, so a remark about any other field would fail too. Only
            // the second document lacks new details, hence a single remark.
            EXPECT_EQ(o->file_log_error,
                      "!!   В строчке №2 отсутствуют новые реквизиты документа (UFPP_N)\r");
            // The account of the notice itself, LS_UBP.
            EXPECT_EQ(o->rsch, "03123000011");
        }
    }
}

TEST_F(NoticeFiles, LaterVersionsAreWrittenAs12) {
    const auto n = fixture();
    auto twelve = object();
    ASSERT_EQ(twelve->import_file("UF", "12.0", {XValue(double(n)), false}), 1.0);
    // Kept in memory before the other versions are written, so the comparison does not depend on
    // whether they reuse the file's name.
    const QByteArray base = written(*twelve);
    for (const char* v : {"22.0", "25.0"}) {
        SCOPED_TRACE(v);
        auto o = object();
        ASSERT_EQ(o->import_file("UF", v, {XValue(double(n)), false}), 1.0);
        // The first line names the format, and file_ver reports 12.0 as well: the number asked
        // for, 22.0 or 25.0, does not survive in either.
        EXPECT_TRUE(written(*o).startsWith("FK|TXUF140101|"));
        EXPECT_EQ(written(*o), base);
        EXPECT_EQ(o->file_ver, "12.0");
    }
}

TEST_F(NoticeFiles, NewDetailsByMode) {
    // Code and type are taken as a pair. Type 31 without a code is dropped in plain mode, and in
    // full mode gives way to the document's own pair, code ending in 611 with type 10; a new code
    // without a type gets the document's 10. The amount is filled in both modes: 1500.00 where the
    // row has none, 700.00 where it stores 700.
    struct Case {
        const char* name;
        bool full;
        Values row;
        QStringList expected;  // CNAME_UBP INN_UBP KBK TYPE_KBK SUM PURPOSE
    } cases[] = {
        {"a changed code, plain",
         false,
         {{"KBK", "07507010210100590244"}, {"TYPE_KBK", "10"}},
         {"", "", "07507010210100590244", "10", "1500.00", ""}},
        {"a changed code, full",
         true,
         {{"KBK", "07507010210100590244"}, {"TYPE_KBK", "10"}},
         {"ООО Ромашка", "4800111111", "07507010210100590244", "10", "1500.00",
          "Оплата по договору 7"}},
        {"a changed amount, plain", false, {{"SUM_PP", 700}}, {"", "", "", "", "700.00", ""}},
        {"a type beside an empty code, plain",
         false,
         {{"TYPE_KBK", "31"}, {"СNAME_PP", "ООО Василёк"}},
         {"ООО Василёк", "", "", "", "1500.00", ""}},
        {"a type beside an empty code, full",
         true,
         {{"TYPE_KBK", "31"}},
         {"ООО Ромашка", "4800111111", "07507010210100590611", "10", "1500.00",
          "Оплата по договору 7"}},
        {"a code without its type, full",
         true,
         {{"KBK", "07507010210100590244"}},
         {"ООО Ромашка", "4800111111", "07507010210100590244", "10", "1500.00",
          "Оплата по договору 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Detail and document rows go first, then the notice, so that each case starts with a
        // single notice and a single detail row.
        ASSERT_TRUE(db->exec(u"DELETE FROM UF_Docum_Table"));
        ASSERT_TRUE(db->exec(u"DELETE FROM UF_Docum"));
        const auto n = notice();
        // The inner call runs first and inserts the document, whose key then becomes the parent of
        // the detail row.
        line(n, clarified(n), c.row);
        // Set on the session's organisation before write() creates its writer.
        session->oorg.SetParamAdmins("UF_UFPP_Full", c.full ? "T" : "F");
        const auto read = write(n, "8.0");
        ASSERT_EQ(read.error, QString());
        const auto details = tagged(read, "UFPP_N");
        // Stops the test here when the number of lines is wrong, so that details[0] below exists.
        ASSERT_EQ(details.size(), 1u);
        QStringList got;
        for (const char* f : {"CNAME_UBP", "INN_UBP", "KBK", "TYPE_KBK", "SUM", "PURPOSE"}) {
            got << details[0].value(f);
        }
        EXPECT_EQ(got, c.expected);
        // The document has its new details in every case, so the remark about a missing UFPP_N
        // line must not appear.
        EXPECT_EQ(remarks, QString());
    }
}

TEST_F(NoticeFiles, AClarifiedDocumentWithoutCode) {
    const auto n = notice();
    // The empty KBK replaces the default while type 10 stays in the table. The file must show both
    // as empty, since a type is written only along with a code.
    line(n, clarified(n, {{"KBK", ""}, {"TYPE_KBK", "10"}}), {{"SUM_PP", 100}});
    const auto read = write(n, "6.0");
    ASSERT_EQ(read.error, QString());
    EXPECT_EQ(tagged(read, "UFPP").at(0).value("TYPE_KBK"), "");
    EXPECT_EQ(tagged(read, "UFPP").at(0).value("KBK"), "");
}

TEST_F(NoticeFiles, TheKindOfFundsOfNewDetails) {
    const auto n = notice();
    // The detail row has no FUND_SOURCE of its own, so what the file shows depends on the flag
    // alone: empty for "F", the notice's "1" for "T".
    line(n, clarified(n), {{"SUM_PP", 100}});
    struct Case {
        const char* version;
        const char* flag;
        bool field;
        const char* fund;
    } cases[] = {{"6.0", "F", true, ""},
                 {"6.0", "T", true, "1"},
                 {"12.0", "T", true, "1"},
                 {"4.0", "T", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + c.flag);
        session->oorg.SetParamAdmins("UF_UFPP_N_F_S", c.flag);
        // Copied, not bound by reference: the vector it comes from is a temporary that ends with
        // this statement.
        const auto details = tagged(write(n, c.version), "UFPP_N").at(0);
        // value() gives an empty text both for an empty field and for one the format lacks.
        // contains() tells 6.0 with "F", where the field is there but empty, from 4.0, where there
        // is none.
        EXPECT_EQ(details.contains("FUND_SOURCE"), c.field);
        EXPECT_EQ(details.value("FUND_SOURCE"), c.fund);
    }
}

TEST_F(NoticeFiles, HeaderValuesByTheFinanceBodysAccount) {
    const auto n = fixture();
    // The names of these parameters end in the finance body's account, the LS_FO that notice()
    // stores. They are the values looked up first when writing by account.
    session->oorg.SetParamAdmins("KOD_U02123000033", "02999");
    session->oorg.SetParamAdmins("TOFK02123000033", "ОФК по району");
    struct Case {
        const char* name;
        const char* account;
        bool perAccount;
        const char* code;
        const char* office;
    } cases[] = {
        {"the organisation's without the flag", "02123000033", false, "03123", "УФК по области"},
        {"the organisation's for an empty account", "", true, "03123", "УФК по области"},
        {"the account's first", "02123000033", true, "02999", "ОФК по району"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // There is only one notice, so no condition is needed. An empty account leaves nothing to
        // look up, and the organisation's values are used even with the flag on.
        ASSERT_TRUE(db->exec(u"UPDATE UF_Docum SET LS_FO = ?", {c.account}));
        const auto read = write(n, "12.0", c.perAccount);
        EXPECT_EQ(read.lines.at(1).fields.value("KOD_UBP"), c.code);
        EXPECT_EQ(read.lines.at(2).fields.value("NAME_TOFK"), c.office);
        // The code chosen for the header also begins the file name, after three zeros: 00003123 or
        // 00002999.
        EXPECT_TRUE(name.startsWith(QStringLiteral("000") + c.code)) << name.toStdString();
    }
}

TEST_F(NoticeFiles, MissingCounterparties) {
    const auto n = fixture();
    struct Case {
        const char* name;
        const char* sql;
        const char* version;
        const char* field;
        const char* remark;  // the description of the field, when it draws one
    } cases[] = {
        {"no Treasury body", "UPDATE UF_Docum SET ID_TOFK = -1", "12.0", "KOD_TOFK",
         "Код органа ФК"},
        {"no finance body before 8.0", "UPDATE UF_Docum SET ID_UBP_FO = -1", "6.0", "NAME_UBP_FO",
         "финансового органа"},
        {"no finance body from 8.0", "UPDATE UF_Docum SET ID_UBP_FO = -1", "8.0", "NAME_UBP_FO",
         nullptr},
        {"no participant", "UPDATE UF_Docum SET ID_UBP = -1", "1.0", "KOD_UBP", nullptr},
    };
    // The true keys are read once, in the order in which the UPDATE in the loop puts them back.
    const auto keys = db->query(u"SELECT ID_TOFK, ID_UBP_FO, ID_UBP FROM UF_Docum");
    ASSERT_TRUE(keys && keys->size() == 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores all three links before one of them is broken, so that each case tests a single
        // missing counterparty.
        ASSERT_TRUE(db->exec(u"UPDATE UF_Docum SET ID_TOFK = ?, ID_UBP_FO = ?, ID_UBP = ?",
                             {(*keys)[0][0], (*keys)[0][1], (*keys)[0][2]}));
        ASSERT_TRUE(db->exec(QString::fromUtf8(c.sql)));
        const auto read = write(n, c.version);
        ASSERT_EQ(read.error, QString());
        EXPECT_EQ(tagged(read, "UF").at(0).value(c.field), "");
        // The fixture's second document has no new details, so this remark is expected in every
        // case, whatever else is missing.
        const QString lineRemark =
            QStringLiteral("!!   В строчке №2 отсутствуют новые реквизиты документа (UFPP_N)\r");
        if (c.remark) {
            EXPECT_TRUE(remarks.contains(QString::fromUtf8(c.remark))) << remarks.toStdString();
            EXPECT_TRUE(remarks.contains("Не содержит значения"));
        } else {
            EXPECT_EQ(remarks, lineRemark);
        }
    }
}

TEST_F(NoticeFiles, ANoticeWithoutLines) {
    // A notice with no documents is still a complete file of four lines, and the notice itself
    // counts as the one record reported at the end. No document means no remark about missing
    // details.
    const auto n = notice();
    double result = 0;
    const auto read = write(n, "3.0", false, &result);
    ASSERT_EQ(read.error, QString());
    ASSERT_EQ(read.lines.size(), 4u);
    EXPECT_EQ(read.lines[3].tag, "UF");
    EXPECT_EQ(result, 1.0);
    EXPECT_EQ(remarks, QString());
    // Checked first, because back() on an empty list is undefined.
    ASSERT_FALSE(answers.waitTexts().isEmpty());
    EXPECT_EQ(answers.waitTexts().back(), "Файл сохранён, \r   выгружена: 1 запись");
}

TEST_F(NoticeFiles, RefusedKeys) {
    const auto n = fixture();
    // The fixture holds one notice, so n + 10 matches none. By account the notice is needed before
    // the header can be made, and the run is refused just as for a key of 0; without the account
    // it returns 1, says that no record was written, and leaves no file.
    struct Case {
        const char* name;
        XValue key;
        bool perAccount;
        double result;
        bool file;
    } cases[] = {
        {"a key of 0", XValue(0), false, 0, false},
        {"a negative key", XValue(-3), false, 0, false},
        {"a key in text", XValue(QString::number(n)), false, 0, false},
        {"no notice, by account", XValue(double(n + 10)), true, 0, false},
        // Without the account the header lines are written, and the empty file deleted.
        {"no notice", XValue(double(n + 10)), false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = object();
        // Only the case that gets as far as writing shows a message, so it is scripted for that
        // one alone.
        if (c.result == 1) {
            answers.expect("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!");
        }
        EXPECT_EQ(o->import_file("UF", "6.0", {c.key, c.perAccount}), c.result);
        // Error text and error flag go together with a result of 0; the run that ends without
        // records is not counted as an error.
        EXPECT_EQ(o->error_text.contains("не задан ID номер организации (_nID_Docum)"),
                  c.result == 0);
        EXPECT_EQ(o->error_flag, c.result == 0);
        // No case may leave a file behind, and the folder is shared by all of them, so a leftover
        // would also fail the cases after it.
        EXPECT_TRUE(QDir(out).isEmpty());
    }
    EXPECT_TRUE(answers.pending().isEmpty());
}

// Lines that cannot be read leave no notice written with the lines read before: the notice
// counts as one without records, and its file goes.
TEST_F(NoticeFiles, LinesThatCannotBeReadWriteNoNotice) {
    // The rows go in before the column is renamed, because clarified() writes PURPOSE and its
    // insert would fail afterwards.
    const auto n = fixture();
    ASSERT_TRUE(
        db->execScript(u"ALTER TABLE UF_Docum_Table RENAME COLUMN PURPOSE TO PURPOSE_GONE;"));
    answers.expect("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!");
    auto o = object();
    o->import_file("UF", "6.0", {XValue(double(n)), false});
    EXPECT_EQ(o->count_lines, 0);
    // The name shows that the run got as far as choosing a file; an empty folder alone would also
    // fit a run refused at the start.
    ASSERT_FALSE(o->file_name.isEmpty());
    EXPECT_TRUE(QDir(out).isEmpty());
    EXPECT_TRUE(answers.pending().isEmpty());
}

}  // namespace
}  // namespace vorn::treasury
