/*
 * Checks how a record line is built, from the text of one field up to whole files of lines. The
 * FieldFormat tests call the free functions directly and take formatField as the reference that
 * appendField must match byte for byte. The Lines tests drive one m_class_fk_import: file_create
 * opens a file, line calls fill it, and written() closes it and reads its bytes back. Beside the
 * bytes they compare the remarks gathered in file_log_error and the tags kept in teg_tables. The
 * object carries its file, error state and tag tables from call to call, so the order of calls
 * inside a test matters.
 */
#include "treasury/engine/fk_import.h"
#include "treasury/engine/layout_values.h"

#include "platform/codepage/codepage.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <iterator>
#include <ostream>

// GoogleTest finds this by the type of the argument, so it has to stand in the global namespace,
// where QString is declared. With it a failed comparison prints readable text in quotes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

using shell::XValue;

// Gives each Lines test its own session, temporary directory and importer, so no file, remark or
// error state passes from one test to another.
class Lines : public test::ShellDatabase {
protected:
    // The base SetUp runs first because the lines below already use the session.
    void SetUp() override {
        ShellDatabase::SetUp();
        // Set before the importer is built from session->pub, so its constructor and Init already
        // find the value 5.
        session->pub.m_kodorg = 5;
        // The lambda stands in for the clock and gives the same day on every run, so nothing
        // written can depend on the date of the run.
        o = std::make_unique<m_class_fk_import>(&session->oorg, session->pub, answers,
                                                [] { return QDate(2024, 3, 5); });
        o->Init(XValue(dir.path()));
    }
    // Closes the file before reading, so the whole content is on disk. A test therefore calls it
    // after its last line; a further line needs a new file_create.
    QByteArray written() {
        o->file_close();
        return test::readFile(dir.path() + "/" + o->file_name);
    }
    // Members are destroyed in reverse order, so the importer goes first, while the scripted
    // answers and the directory of its file still exist. Keep o last.
    QTemporaryDir dir;
    ui::ScriptedUi answers;
    std::unique_ptr<m_class_fk_import> o;
};

TEST(FieldFormat, EveryTypeAsTheClientReadsIt) {
    // With both options on, "№" becomes "N" and runs of blanks shrink to one; with both off, the
    // two stay as they are.
    const TextOptions on{true, true};
    const TextOptions off{false, false};
    struct Case {
        XValue value;
        const char* type;
        TextOptions options;
        const char* text;
    };
    // One amount takes a different shape by type: NUMBER1 writes hundredths without a point (1.23
    // gives 123), NUMBER2 two decimals with a point, NUMBER5 two with a comma, NUMBER3 and NUMBER4
    // four decimals, and NUMBER a whole number, with 2.5 rounded to 3. In texts "|" becomes "/"
    // under either option, since it would otherwise read as a separator; line breaks vanish
    // without a gap, and blanks at the ends are cut.
    const Case cases[] = {
        {XValue(1.23), "NUMBER1", on, "123"},
        {XValue(Money::fromUnits(123)), "N1", on, "123"},
        {XValue(0.0), "NUMBER1", on, "0"},
        {XValue(12.5), "NUMBER2", on, "12.50"},
        {XValue(0.05), "NUMBER2", on, "0.05"},
        {XValue(-7.0), "NUMBER2", on, "-7.00"},
        {XValue(0.0), "NUMBER2", on, "0.00"},
        {XValue(nullptr), "NUMBER2", on, ""},
        {XValue(Money::fromUnits(-5)), "NUMBER2", on, "-0.05"},
        {XValue(0.005), "NUMBER2", on, "0.01"},  // halves away from zero
        {XValue(-0.005), "NUMBER2", on, "-0.01"},
        {XValue(12.5), "NUMBER5", on, "12,50"},
        {XValue(0.0), "NUMBER5", on, "0,00"},
        {XValue(-0.5), "N5", on, "-0,50"},
        {XValue(0.05), "NUMBER4", on, "0.0500"},
        {XValue(0.0005), "NUMBER3", on, "0.0005"},
        {XValue(0.0), "NUMBER3", on, "0.0000"},
        {XValue(2.5), "NUMBER", on, "3"},
        {XValue(-2.5), "N", on, "-3"},
        {XValue(QDate(2024, 3, 5)), "DATE", on, "05.03.2024"},
        {XValue(QDate()), "DATE", on, ""},
        {XValue(QDate(2024, 3, 5)), "DATE1", on, "03.2024"},
        {XValue(QDateTime(QDate(2024, 3, 5), QTime(9, 5))), "DATETIME", on, "05.03.2024 09:05:00"},
        {XValue(QDateTime(QDate(2024, 3, 5), QTime(9, 5))), "TIME", on, "09:05:00"},
        {XValue(QDate(2024, 3, 31)), "DATETIME", on, "31.03.2024 00:00:00"},
        {XValue("{1234}"), "GUID", on, ""},
        {XValue("  ZR "), "TEG", on, "ZR"},
        {XValue("Счет №5 |  два"), "STRING", on, "Счет N5 / два"},
        {XValue("Счет №5 |  два"), "S", off, "Счет №5 /  два"},
        {XValue("a\r\nb\tc «d»"), "STRING", on, "ab c d"},
        {XValue("a\r\nb\tc «d»"), "STRING", off, "ab c  d"},
        {XValue("   "), "STRING", on, ""},
        {XValue("ёЁ\u20AC"), "STRING", on, "ёЁ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto f = formatField(c.value, QString::fromLatin1(c.type), std::nullopt, c.options);
        // Must stop the test here, because the next line dereferences the result.
        ASSERT_TRUE(f);
        EXPECT_EQ(f->text, QString::fromUtf8(c.text));
    }
    // An unknown type gives no result at all, which differs from the empty text that GUID, a null
    // number or an invalid date give.
    EXPECT_FALSE(formatField(XValue("x"), QStringLiteral("ERROR_KESTRO_ERROR"), {}, on));
    // A rule needs a known comparison and a numeric bound: "=<>" is refused, and so is the bound
    // "8" when it comes as text. Accepted signs are trimmed and brought to one spelling, " == " to
    // "=" and "!=" to "<>".
    EXPECT_FALSE(lengthRule(QStringLiteral("=<>"), XValue(3)));
    EXPECT_FALSE(lengthRule(QStringLiteral("<="), XValue("8")));
    EXPECT_EQ(lengthRule(QStringLiteral(" == "), XValue(3))->comparison, "=");
    EXPECT_EQ(lengthRule(QStringLiteral("!="), XValue(3))->comparison, "<>");
}

// The line writer writes a field's bytes straight into the line; they must be the text of
// formatField in code page 1251, whatever the value and the type.
TEST(FieldFormat, TheLineWritersBytesAreTheFormattedText) {
    // Each value meets each type below, so most pairs do not fit, such as a text under DATE or a
    // date under NUMBER2. The two functions have to agree on those as well.
    const XValue values[] = {
        XValue(),
        XValue(nullptr),
        XValue(""),
        XValue("   "),
        XValue("  Сад № 5 | группа  "),
        XValue("Иванов  Иван\tИванович"),
        XValue("ёЁ\u20AC\U0001F600 «x»"),
        XValue("a\r\nb"),
        XValue(" | № ||  \t"),
        XValue("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяЁё"),
        XValue(" !\"#$%&'()*+,-./0123456789:;<=>?@AZ[\\]^_`az{}~\x7f\u00a0\u0401\u0451\u2116 "),
        XValue(" 12,50 "),
        XValue(true),
        XValue(0.0),
        XValue(0.005),
        XValue(-0.005),
        XValue(7.0),
        XValue(-1234.5678),
        XValue(1e12),
        XValue(Money::fromUnits(0)),
        XValue(Money::fromUnits(5)),
        XValue(Money::fromUnits(-5)),
        XValue(Money::fromUnits(-150)),
        XValue(Money::fromUnits(123456789)),
        XValue(QDate()),
        XValue(QDate(2024, 3, 5)),
        XValue(QDate(5, 1, 9)),
        XValue(QDate(12345, 12, 31)),
        XValue(QDate(-44, 3, 15)),
        XValue(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58))),
        XValue(QDateTime()),
    };
    // Short and long names of the types, one in lower case, and one name that is no type, which
    // takes the branch without a result.
    const char* types[] = {"STRING",  "S",       "TEG",     "GUID",    "DATE",
                           "D",       "DATE1",   "TIME",    "T",       "DATETIME",
                           "DT",      "NUMBER",  "N",       "NUMBER1", "N1",
                           "NUMBER2", "N2",      "NUMBER5", "N5",      "NUMBER3",
                           "N3",      "NUMBER4", "N4",      "number2", "ERROR_KESTRO_ERROR"};
    const LengthRule dictionary{QStringLiteral("<="), 5};
    for (const TextOptions options : {TextOptions{true, true}, TextOptions{false, false}}) {
        for (const char* type : types) {
            const QString name = QString::fromLatin1(type);
            // The plan is made once for a type and then serves all the values, so it must not
            // depend on any one of them.
            const FieldPlan plan = planField(name, dictionary);
            for (const XValue& value : values) {
                // The type alone would not tell which of the values failed, so the trace adds its
                // kind, text and date.
                SCOPED_TRACE(std::string(type) + " " + std::to_string(int(value.kind())) + " " +
                             value.text().toStdString() + value.date().toString().toStdString());
                const auto expected = formatField(value, name, dictionary, options);
                // The line already holds bytes, so the test also sees whether appendField adds
                // behind them and leaves them alone when it refuses the type.
                QByteArray line("x|");
                const auto length = appendField(line, value, plan, options);
                ASSERT_EQ(length.has_value(), expected.has_value());
                if (!expected) {
                    EXPECT_EQ(line, "x|");
                    continue;
                }
                // Characters that code page 1251 lacks are the reason for the replacing
                // conversion: both sides must treat them alike.
                EXPECT_EQ(line, "x|" + codepage::toCp1251Replacing(expected->text));
                // The length is that of the QString, which length rules are measured against, and
                // not a count taken from the line.
                EXPECT_EQ(*length, expected->text.size());
                // The rule in the plan must be the one formatField reports for the same type and
                // dictionary, or a line and its remark would be judged by different bounds.
                EXPECT_EQ(plan.rule.has_value(), expected->rule.has_value());
                if (plan.rule && expected->rule) {
                    EXPECT_EQ(plan.rule->comparison, expected->rule->comparison);
                    EXPECT_EQ(plan.rule->bound, expected->rule->bound);
                }
            }
        }
    }
}

// mayBreak decides from the length alone whether a remark is due. The test asks for equality in
// both directions: a missed remark and a needless one both fail.
TEST(FieldFormat, ATextIsMadeForTheRemarkWheneverItCouldBreakItsRule) {
    const char* comparisons[] = {"=", "<", "<=", ">", ">=", "<>"};
    for (const char* comparison : comparisons) {
        for (const bool required : {true, false}) {
            // Lengths 0 to 4 around the bound 2 cover the empty text, one below, the bound itself
            // and two above. With "=" only length 2 keeps the rule; with "<>" length 2 is the one
            // that breaks it.
            for (int length = 0; length <= 4; ++length) {
                SCOPED_TRACE(std::string(comparison) + " " + std::to_string(length));
                const LengthRule r{QString::fromLatin1(comparison), 2};
                const QString text(length, u'a');
                const bool remarked =
                    !lengthRemark(text, r, QStringLiteral("Поле"), required).isEmpty();
                EXPECT_EQ(mayBreak(length, r, required), remarked);
            }
        }
    }
}

// Fixes the exact layout of a remark. Each of its lines ends in a lone "\r"; a required field is
// marked with "!!", an optional one has blanks of the same width there.
TEST(FieldFormat, RemarksByteForByte) {
    struct Case {
        const char* text;
        const char* comparison;
        int bound;
        bool required;
        const char* remark;
    };
    // An empty required text under "<=" is reported as having no value, while under "=" the remark
    // names the size. The wording states the opposite of the rule, so "ab" under ">" 2 reads as
    // less than or equal to 2, and the noun after the number changes its ending for 1. A text that
    // keeps its rule gives an empty remark.
    const Case cases[] = {
        {"0123456789", "<=", 8, true,
         "!!   Поле\r!!        | Значение = '0123456789'\r!!        | Его размер больше 8 "
         "символов\r"},
        {"", "=", 1, true,
         "!!   Поле\r!!        | Значение = ''\r!!        | Его размер не равен 1 символу\r"},
        {"", "<=", 36, true, "!!   Поле\r!!        | Не содержит значения\r"},
        {"", "=", 10, true,
         "!!   Поле\r!!        | Значение = ''\r!!        | Его размер не равен 10 символам\r"},
        {"abc", "=", 4, false,
         "     Поле\r          | Значение = 'abc'\r          | Его размер не равен 4 символам\r"},
        {"ab", ">", 2, true,
         "!!   Поле\r!!        | Значение = 'ab'\r!!        | Его размер меньше или равен 2 "
         "символов\r"},
        {"ab", "<>", 2, true,
         "!!   Поле\r!!        | Значение = 'ab'\r!!        | Его размер равен 2 символам\r"},
        {"ab", "<=", 8, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remark);
        EXPECT_EQ(
            lengthRemark(QString::fromUtf8(c.text), {QString::fromLatin1(c.comparison), c.bound},
                         QStringLiteral("Поле"), c.required),
            QString::fromUtf8(c.remark));
    }
}

// One importer serves every kind in turn; written() closes the file of one kind before file_create
// opens that of the next.
TEST_F(Lines, TheHeaderLinesOfEveryKindsNewestVersion) {
    for (const char* kind : registerKinds()) {
        SCOPED_TRACE(kind);
        const auto versions = versionsOf(QString::fromLatin1(kind));
        const FileVersion& newest = versions.back();
        o->param_file_load();
        ASSERT_TRUE(o->file_create(XValue(QString::fromLatin1(kind)),
                                   XValue(QString::fromUtf8(newest.version))));
        ASSERT_TRUE(o->writeHeaderLines());
        // The date is expected from session->pub and not from the fixed clock of the fixture.
        // Empty fields still get their separators, as in the two at the end of the first line.
        const QString expected = QStringLiteral("FK|") + QString::fromLatin1(newest.fullCode) +
                                 QStringLiteral("|kestro НП|") +
                                 session->pub.m_caption_date.toString("dd.MM.yyyy") +
                                 QStringLiteral("||\r\nFROM|3|00000||\r\nTO|0000||\r\n");
        EXPECT_EQ(written(), codepage::toCp1251(expected).bytes);
        EXPECT_EQ(o->teg_tables.rows(), 4);
        EXPECT_EQ(o->teg_tables.tags[0].descriptions.join(","),
                  "Номер версии формата,(0)Наименование программного продукта, сформировавшего "
                  "файл,(0)Версия программного продукта,(0)Ссылка на документ, утверждающий "
                  "формат файла");
    }
}

TEST_F(Lines, MasksSeparatorsAndUnknownFields) {
    ASSERT_TRUE(o->file_create(XValue("ZR"), XValue("33.0")));
    // No final separator; a run of "|" is one; the start skips leading columns.
    const std::vector<XValue> row = {XValue("skip"), XValue("0000"), XValue("УФК")};
    // The start column counts from 1, so 2 begins at row[1]: "skip" is passed over and "0000" goes
    // to KOD_TOFK. Blanks around the mask do not reach the line.
    EXPECT_TRUE(o->_str_to_file(2, row, QStringLiteral("  TO||KOD_TOFK|NAME_TOFK  ")));
    // The total line with ";": the tag "=" with nothing after it, no separator at the end.
    o->_get_array({XValue(3), XValue("0312"), XValue(150.5)});
    // The mask is still split at "|", but ";" goes into the line. The sign "=" joins the first
    // value directly, giving "=3;0312;150,50", and the "(0)" is a mark on the field that is not
    // written.
    EXPECT_TRUE(o->_str_to_file(1, o->ar_return,
                                QStringLiteral("=|КОЛ_СТРОК|ЛИЦЕВОЙ_СЧЁТ(0)|SUMMA_RP_ITOG"), false,
                                XValue(";")));
    // Three values, two fields: only two are written.
    o->_get_array({XValue("0001"), XValue("Казначейство"), XValue("лишнее")});
    EXPECT_TRUE(o->_str_to_file(1, o->ar_return, QStringLiteral("TO|KOD_TOFK(0)|NAME_TOFK|")));
    // The first TO line had no "(0)" in its mask. The later one has it on KOD_TOFK, yet the stored
    // descriptions stay without it.
    EXPECT_EQ(o->teg_tables.tags[0].descriptions.join(","), "Код ОрФК,Наименование ОрФК")
        << "the first line of a tag keeps its marks";
    // A field the dictionary does not know: the message, the field and its separator left out.
    answers.expect(
        QStringLiteral("Inner_File_Data: ОШИБКА - неизвестный тип\r_cTip=ERROR_KESTRO_ERROR"
                       "\r_cPrim=UNKNOWN"));
    // The unknown field uses up its value: "x" is dropped with it and "y" still lands in
    // NAME_TOFK, so the line is "TO|y|". The call returns true all the same, and the failure shows
    // in error_flag.
    EXPECT_TRUE(
        o->_str_to_file(1, {XValue("x"), XValue("y")}, QStringLiteral("TO|UNKNOWN|NAME_TOFK|")));
    EXPECT_EQ(written(), codepage::toCp1251(QStringLiteral("TO|0000|УФК\r\n=3;0312;150,50\r\n"
                                                           "TO|0001|Казначейство|\r\nTO|y|\r\n"))
                             .bytes);
    // The flag outlives the closing of the file, which is why the next file_create fails.
    EXPECT_TRUE(o->error_flag);
    EXPECT_FALSE(o->file_create(XValue("ZR"), XValue("33.0"))) << "the next file is refused";
    // Confirms that the expected message was really shown.
    EXPECT_TRUE(answers.finished());
    // No file open: nothing written, the line refused.
    o->_set_error();
    // Unlike an unknown field, a missing file makes the call itself return false, with the reason
    // left in error_text.
    EXPECT_FALSE(o->_str_to_file(1, {}, QStringLiteral("TO|KOD_TOFK|")));
    EXPECT_TRUE(o->error_text.contains("не открыт файл"));
}

// A broken length rule does not shorten the value or stop the line; it only adds a remark, and the
// remarks of one line follow each other in the order of its fields.
TEST_F(Lines, RemarksAreGatheredAndTheValueIsWrittenWhole) {
    ASSERT_TRUE(o->file_create(XValue("ZR"), XValue("33.0")));
    o->_get_array({XValue("45"), XValue("Очень длинный код"), XValue("")});
    // "45" has 2 characters where 1 is asked, and the second text has 17 where 8 is the limit. The
    // third is empty, but its "(0)" keeps it out of the remarks.
    o->_str_to_file(1, o->ar_return, QStringLiteral("FROM|BUDG_LEVEL|KOD_UBP|NAME_UBP(0)|"));
    EXPECT_EQ(o->file_log_error,
              "!!   Уровень бюджета\r!!        | Значение = '45'\r!!        | Его размер не "
              "равен 1 символу\r!!   Код УБП\r!!        | Значение = 'Очень длинный "
              "код'\r!!        | Его размер больше 8 символов\r");
    EXPECT_EQ(written(),
              codepage::toCp1251(QStringLiteral("FROM|45|Очень длинный код||\r\n")).bytes);
}

TEST_F(Lines, AnAmountIsMeasuredByItsTypesRuleNotByTheDictionarysPair) {
    ASSERT_TRUE(o->file_create(XValue("ZR"), XValue("33.0")));
    // The dictionary records "=" 1 for an amount; its type's "<=" 21 is what holds.
    o->_get_array({XValue(Money::fromUnits(1250)), XValue()});
    // 1250 units are written as "12.50", five characters: a rule of exactly 1 would draw a remark,
    // the type's limit of 21 does not. The second amount is empty, so it gets the remark about a
    // missing value and still keeps its place in the line.
    o->_str_to_file(1, o->ar_return, QStringLiteral("ZRST|SUM_V_KBK|SUM_R_KBK|"));
    EXPECT_EQ(o->file_log_error,
              "!!   Сумма по коду БК в рублях\r!!        | Не содержит значения\r");
    EXPECT_EQ(written(), codepage::toCp1251(QStringLiteral("ZRST|12.50||\r\n")).bytes);
}

TEST_F(Lines, ALayoutsRegistryLinesCarryTheirOwnSeparatorAndNoTag) {
    // Only the file name is given, with no kind or version, so the lines find their layout through
    // the LayoutLine passed to each call.
    ASSERT_TRUE(o->file_create({}, {}, {}, XValue("реестр.txt")));
    const RecordLayout& bc1 = *recordLayout(QStringLiteral("BC1"));
    const std::vector<XValue> child = {XValue("00012"),
                                       XValue("Иванов Иван"),
                                       XValue("Сад"),
                                       XValue("Группа"),
                                       XValue("07507011234567890130"),
                                       XValue("11111111111"),
                                       XValue(Money::fromUnits(-150))};
    // The name of this line serves for the lookup and as its entry in the tag tables, but is not
    // written: the text begins with "00012". The "=" of the control line below is written.
    EXPECT_TRUE(o->writeLayoutLine(*layoutLine(bc1, QStringLiteral("Данные")), 1, child));
    o->_get_array({XValue(1), XValue("0312"), XValue(Money::fromUnits(-150))});
    EXPECT_TRUE(o->writeLayoutLine(*layoutLine(bc1, QStringLiteral("=")), 1, o->ar_return));
    EXPECT_EQ(written(),
              codepage::toCp1251(QStringLiteral("00012;Иванов Иван;Сад;Группа;07507011234567890130;"
                                                "11111111111;-1,50\r\n=1;0312;-1,50\r\n"))
                  .bytes);
    EXPECT_EQ(o->teg_tables.tags[0].tag, "Данные");
    // The account of the control line is not of eleven characters.
    EXPECT_EQ(o->file_log_error,
              "     Лицевой счет организации\r          | Значение = '0312'\r"
              "          | Его размер не равен 11 символам\r");
}

TEST_F(Lines, ValuesByPointerWriteWhatTheRowWritesAndTheTagTablesHoldEachTagOnce) {
    // The third argument of layoutLine picks another form of the ZR line by a field name. Both
    // forms share one tag, which matters for the tag list checked at the end.
    const RecordLayout& zr = *recordLayout(QStringLiteral("ZR"), QStringLiteral("33.0"));
    const LayoutLine& line = *layoutLine(zr, QStringLiteral("ZRST"));
    const LayoutLine& request = *layoutLine(zr, QStringLiteral("ZR"));
    const LayoutLine& taxed = *layoutLine(zr, QStringLiteral("ZR"), QStringLiteral("PAYSTATUS"));
    // Four fields of the line, the third a 30-character code that draws a remark; the fields
    // beyond the values are written empty.
    const std::vector<XValue> row = {XValue("skipped"), XValue("1"), XValue("10"),
                                     XValue(QString(30, u'1')), XValue("20")};
    // Writes the same lines from a row or from pointers and returns all that can be observed, so
    // that the two ways can be compared. Each run opens its own file; remarks left over from the
    // first would make the comparison fail.
    auto writeBy = [&](bool pointers) {
        EXPECT_TRUE(o->file_create(XValue("ZR"), XValue("33.0")));
        // The second round repeats every tag, which shows that a repeated tag adds no entry to the
        // tables.
        for (int k = 0; k < 2; ++k) {
            if (pointers) {
                // The pointers leave out row[0], as start column 2 does in the other branch. They
                // point into row, which outlives the call.
                std::vector<const XValue*> p;
                for (std::size_t i = 1; i < row.size(); ++i) {
                    p.push_back(&row[i]);
                }
                EXPECT_TRUE(o->writeLayoutLine(line, p));
                // With no values at all, every field of the line is written empty.
                EXPECT_TRUE(o->writeLayoutLine(request, std::span<const XValue* const>()));
                EXPECT_TRUE(o->writeLayoutLine(taxed, std::span<const XValue* const>()));
            } else {
                EXPECT_TRUE(o->writeLayoutLine(line, 2, row));
                EXPECT_TRUE(o->writeLayoutLine(request, 1, {}));
                EXPECT_TRUE(o->writeLayoutLine(taxed, 1, {}));
            }
        }
        // A braced list is evaluated from left to right, so written() closes the file before the
        // remarks are copied.
        struct Out {
            QByteArray bytes;
            QString remarks;
            std::vector<QString> tags;
            std::vector<QStringList> descriptions;
        } out{written(), o->file_log_error, {}, {}};
        // Copied out because the next run uses the same importer and its tables.
        for (const TagTables::Tag& t : o->teg_tables.tags) {
            out.tags.push_back(t.tag);
            out.descriptions.push_back(t.descriptions);
        }
        return out;
    };
    const auto byRow = writeBy(false);
    const auto byPointer = writeBy(true);
    EXPECT_EQ(byPointer.bytes, byRow.bytes);
    EXPECT_EQ(byPointer.remarks, byRow.remarks);
    EXPECT_EQ(byPointer.tags, byRow.tags);
    EXPECT_EQ(byPointer.descriptions, byRow.descriptions);
    // Six lines with three layouts leave two tags, in the order of their first use.
    EXPECT_EQ(byRow.tags, (std::vector<QString>{"ZRST", "ZR"}));
    // The four values fill the first fields, the long code whole in spite of its remark, and the
    // rest of the line is bare separators.
    EXPECT_TRUE(byRow.bytes.startsWith("ZRST|1|10|" + QByteArray(30, '1') + "|20||||||||\r\nZR|"));
    EXPECT_EQ(byRow.bytes.count("ZRST|"), 2);
    EXPECT_TRUE(byRow.remarks.contains(QStringLiteral("Значение = '") + QString(30, u'1') + u'\''));
}

TEST_F(Lines, ValuesHandedAgainByTheirWriterWriteWhatTheyHoldOnEveryLine) {
    const RecordLayout& zr = *recordLayout(QStringLiteral("ZR"), QStringLiteral("33.0"));
    const LayoutLine& line = *layoutLine(zr, QStringLiteral("ZRST"));
    const LayoutLine& basis = *layoutLine(zr, QStringLiteral("ZROSN"));
    // Codes that come back after more lines than a field keeps, some of a wrong length (a
    // remark each time), amounts of equal worth in other kinds, a minus zero, dates and notes
    // whose "№" the option turns into "N" from the seventh line on. The codes and the notes
    // that do not come back are set down anew for lines on end; from line 80 each code holds
    // for ten lines, and is kept again.
    QStringList codes;
    // The prefix has 13 digits, so a width of 7 makes codes of 20 characters and a width of 6, for
    // k = 0, 3, 6 and 9, codes of 19.
    for (int k = 0; k < 11; ++k) {
        codes << QStringLiteral("0750701011001%1").arg(k, k % 3 ? 7 : 6, 10, QChar(u'0'));
    }
    const XValue amounts[] = {XValue(Money::fromUnits(1250)),
                              XValue(12.5),
                              XValue(-0.0),
                              XValue(0.0),
                              XValue(Money()),
                              XValue(),
                              XValue(QString())};
    const QDate dates[] = {QDate(2024, 3, 1), QDate(2024, 3, 1), QDate(), QDate(2024, 2, 29)};
    // Both vectors live outside the lambda and keep their elements, so the pointers name the same
    // addresses on every line while the contents change. A writer that went by the address alone
    // would repeat old text.
    std::vector<XValue> held(11), heldBasis(5);
    auto writeBy = [&](bool pointers) {
        EXPECT_TRUE(o->file_create(XValue("ZR"), XValue("33.0")));
        for (int k = 0; k < 120; ++k) {
            // The option is on for rounds 0 to 5 and 31 to 99 and off otherwise, so it switches
            // three times while one file is open. Text formatted under the former setting must not
            // be used again.
            o->fl_str_replace_n = k < 6 || (k > 30 && k < 100);
            held[0] = XValue("1");
            if (k % 4 != 3) {  // the same text handed again as it is
                // Up to round 79 the step of 7 over 11 codes brings a code back after 11 rounds.
                // From 80 on, k / 10 holds one code for ten rounds, such as codes[8] for 80 to 89.
                // Every fourth round leaves the value untouched.
                setText(held[2], codes[(k < 80 ? k * 7 : k / 10) % codes.size()]);
            }
            // The two amounts run three places apart through the list of seven, so the fields of
            // one line do not simply share a value.
            held[7] = amounts[k % std::size(amounts)];
            held[8] = amounts[(k + 3) % std::size(amounts)];
            // The "|" in the note has to become "/", and the same note returns after ten rounds.
            held[10] = XValue(QStringLiteral("счёт № %1 | %2").arg(k % 5).arg(k % 2));
            heldBasis[2] = XValue(QString::number(k % 3));
            heldBasis[3] = XValue(dates[k % std::size(dates)]);
            if (pointers) {
                std::vector<const XValue*> p, b;
                for (const XValue& v : held) {
                    p.push_back(&v);
                }
                for (const XValue& v : heldBasis) {
                    b.push_back(&v);
                }
                EXPECT_TRUE(o->writeLayoutLine(line, p));
                EXPECT_TRUE(o->writeLayoutLine(basis, b));
            } else {
                EXPECT_TRUE(o->writeLayoutLine(line, 1, held));
                EXPECT_TRUE(o->writeLayoutLine(basis, 1, heldBasis));
            }
        }
        return std::pair(written(), o->file_log_error);
    };
    const auto byRow = writeBy(false);
    const auto byPointer = writeBy(true);
    // The row way is the reference; any stale field in the pointer way shows up here as a
    // difference in bytes.
    EXPECT_EQ(byPointer.first, byRow.first);
    EXPECT_EQ(byPointer.second, byRow.second);
    // What the lines hold indeed changes from line to line.
    EXPECT_TRUE(byRow.first.contains("|12.50|"));
    EXPECT_TRUE(byRow.first.contains(codepage::toCp1251(QStringLiteral("счёт N 1 / 1")).bytes));
    // Rounds 1 and 11 give the same note but fall on either side of a switch of the option, so
    // both spellings have to occur.
    EXPECT_TRUE(byRow.first.contains(codepage::toCp1251(QStringLiteral("счёт № 1 / 1")).bytes));
    EXPECT_TRUE(byRow.first.contains("|29.02.2024|"));
    // Guards against a run in which few codes were judged and the comparison of remarks proved
    // little.
    EXPECT_GT(byRow.second.count(QStringLiteral("Его размер")), 10);
}

}  // namespace
}  // namespace vorn::treasury
