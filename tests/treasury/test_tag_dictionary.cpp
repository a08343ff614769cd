/*
 * Checks the dictionary that gives a field of an exchange file its type, comparison, bound and
 * description. The answer depends on the field's name, the kind of line it stands in and a context
 * of year, item width and file label. The first test holds the table's own shape, the next two ask
 * it through findTeg and through the exchange object, and the last compares a listing of the whole
 * table with a stored one.
 */
#include "treasury/engine/tag_dictionary.h"

#include "platform/ui/scriptedui.h"
#include "shell/services/public_vars.h"
#include "support/testsupport.h"
#include "treasury/engine/fk_import.h"

#include <QStringList>

#include <ostream>
#include <set>

// It stands in the global namespace because GoogleTest finds a printer through the namespace of
// the argument's type, and QString is a global class. The quotes make an empty text or a trailing
// blank visible in a failure.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

using shell::XValue;

TagContext at(int year, int width = 10, const char* label = "") {
    return {year, width, QString::fromLatin1(label)};
}

TEST(TagDictionary, HoldsItsEntriesUnderTheirNamesWithTheLastRowOfEachAlwaysHolding) {
    // There are more names than entries because one entry can answer to several names, as CNAME
    // does further down; a new alias raises the second count only.
    EXPECT_EQ(tagEntryCount(), 313);
    EXPECT_EQ(tagNameCount(), 320);
    const std::set<QString> longNames = {"STRING",  "DATE",    "DATE1",   "DATETIME", "NUMBER",
                                         "NUMBER1", "NUMBER2", "NUMBER5", "GUID"};
    const auto rows = tagRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TagRow& r = rows[i];
        SCOPED_TRACE(r.names);
        EXPECT_TRUE(longNames.count(QString::fromLatin1(r.type)));
        EXPECT_TRUE(QByteArray(r.comparison) == "=" || QByteArray(r.comparison) == "<=");
        // Only a text has a length to limit. For the other types the pair is fixed at = and 1, so
        // 1 there is no width.
        if (QByteArray(r.type) != "STRING") {
            EXPECT_EQ(QByteArray(r.comparison), "=");
            EXPECT_EQ(r.bound, 1);
        }
        // Rows of one entry stand together, so an entry ends where the next row's names differ.
        // The size check comes first to keep the last row from reading past the end, and
        // QByteArray compares the texts, not their pointers.
        const bool lastOfEntry =
            i + 1 == rows.size() || QByteArray(rows[i + 1].names) != QByteArray(r.names);
        if (lastOfEntry) {
            // The closing row has no condition on kind, year or label, so it can answer for
            // whatever the narrower rows before it leave out.
            EXPECT_EQ(QByteArray(r.kinds), "");
            EXPECT_EQ(r.years, TagYears::Any);
            EXPECT_EQ(QByteArray(r.label), "");
        }
    }
}

TEST(TagDictionary, TheEntriesTheirCasesName) {
    struct Case {
        const char* field;
        const char* kind;
        TagContext context;
        const char* type;
        const char* comparison;
        int bound;
        const char* description;
    };
    const char* const target = "Код по бюджетной классификации ";
    // Neighbouring cases show what decides: NOM_BO in a ZR line is 16 long in 2015 and 19 in 2016,
    // and BS_RCP there goes from at most 34 to exactly 20 with another label, while a PPT line
    // keeps 20 under the first label. Lower case and an index such as (0) do not count. An unknown
    // name yields the marker type with no comparison, bound 0 and the name, in capitals and
    // without its index, as the description.
    const Case cases[] = {
        {"kod_ubp(0)", "FROM", at(2024), "STRING", "<=", 8, "Код УБП"},
        {"kod_ubp(0)", "APRC", at(2024), "STRING", "<=", 8,
         "Код получателя бюджетных средств по Сводному реестру"},
        {"KOD_TOFK", "TO", at(2024), "STRING", "=", 4, "Код ОрФК"},
        {"KOD_TOFK", "FROM", at(2024), "STRING", "=", 4, "Код ОрФК"},
        {"KOD_TOFK", "SM", at(2024), "STRING", "=", 4, "Код органа ФК (Кому)"},
        {"KOD_TOFK", "ZR", at(2024), "STRING", "=", 4, "Код органа ФК"},
        {"NOM_BO", "ZR", at(2015), "STRING", "=", 16, "Номер обязательства"},
        {"NOM_BO", "ZR", at(2016), "STRING", "=", 19, "Номер обязательства"},
        {"NOM_BO", "ZV", at(2015), "STRING", "=", 16, "Номер бюджетного обязательства"},
        {"NOM_BO", "ZV", at(2016), "STRING", "=", 19, "Номер бюджетного обязательства"},
        {"KBK", "PPT", at(2024), "STRING", "<=", 20, "Код бюджетной классификации"},
        {"KBK", "DKST", at(2024), "STRING", "<=", 20, "Код бюджетной классификации"},
        {"KBK", "ZVDOC", at(2024), "STRING", "=", 20,
         "Код БК, по которому осуществляется возврат."},
        {"KBK", "APLBOSTR", at(2024), "STRING", "=", 20, "Код по БК"},
        {"KBK", "ZRST", at(2024), "STRING", "=", 20, "Код по КБК"},
        {"STATIA", "FC", at(2024, 10), "STRING", "=", 10, target},
        {"STATIA", "FCST", at(2015, 7), "STRING", "=", 7, target},
        {"GLAVA", "FDST", at(2024), "STRING", "=", 3, target},
        {"RAZDEL", "FFST", at(2024), "STRING", "=", 4, target},
        {"VID", "FNST", at(2024), "STRING", "=", 3, target},
        {"DATE_FORM", "FD", at(2024), "DATE", "=", 1, "Дата формирования файла"},
        {"DATE_FORM", "APINF", at(2024), "DATE", "=", 1, "Дата формирования файла"},
        {"DATE_FORM", "AP", at(2024), "DATE", "=", 1, "Дата расходного расписания"},
        {"Лицевой_счёт_ребёнка", "", at(2024), "STRING", "<=", 20, "Лицевой счет ребенка"},
        {"BS_RCP", "ZR", at(2024, 10, "ZR_2010.07_6.0"), "STRING", "<=", 34,
         "Банковский счет контрагента"},
        {"BS_RCP", "ZR", at(2024, 10, "ZR_2011.01_7.0"), "STRING", "=", 20,
         "Банковский счет контрагента"},
        {"BS_RCP", "PPT", at(2024, 10, "ZR_2010.07_6.0"), "STRING", "=", 20,
         "Расчетный счет Получателя"},
        {"KS_BIC_RCP", "ZR", at(2024, 10, "ZR_2010.07_6.0"), "STRING", "<=", 34,
         "Корсчет банка контрагента"},
        {"PURPOSE", "UFPP", at(2024), "STRING", "<=", 500, "Назначение платежа"},
        {"NOM_PP", "PPT", at(2024), "STRING", "<=", 10, "№ платежного поручения"},
        {"SUM_IST", "SMSTI", at(2024), "NUMBER2", "=", 1, "Сумма по БК за период"},
        {"SUM_IST", "SM", at(2024), "NUMBER2", "=", 1,
         "Всего: сумма сметных назначений по источникам финансирования дефицита "},
        {"NUM_VER", "FK", at(2024), "STRING", "<=", 10, "Номер версии формата"},
        {"FORMER", "FK", at(2024), "STRING", "<=", 50,
         "Наименование программного продукта, сформировавшего файл"},
        {"NORM_DOC", "FK", at(2024), "STRING", "<=", 250,
         "Ссылка на документ, утверждающий формат файла"},
        {"NAME_TOFK", "TO", at(2024), "STRING", "<=", 2000, "Наименование ОрФК"},
        {"SUMMA", "BC1", at(2024), "NUMBER2", "=", 1, "Сумма в рублях"},
        {"SUMR_KBK", "ZSST", at(2024), "NUMBER2", "=", 1, "Сумма в рублях"},
        {"ABC_DEF", "ZR", at(2024), "ERROR_KESTRO_ERROR", "", 0, "ABC_DEF"},
        {"abc_def(0)", "ZR", at(2024), "ERROR_KESTRO_ERROR", "", 0, "ABC_DEF"},
        // Written with a Latin C, the payment orders' Cyrillic name is another name.
        {"CNAME_UBP_RCP", "PPT", at(2024), "ERROR_KESTRO_ERROR", "", 0, "CNAME_UBP_RCP"},
        {"СNAME_UBP_RCP", "PPT", at(2024), "STRING", "<=", 160, "Краткое наименование получателя"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.kind);
        const FieldEntry e =
            findTeg(QString::fromUtf8(c.field), QString::fromLatin1(c.kind), c.context);
        EXPECT_EQ(e.type, QString::fromLatin1(c.type));
        EXPECT_EQ(e.comparison, QString::fromLatin1(c.comparison));
        EXPECT_EQ(e.bound.number(), c.bound);
        EXPECT_EQ(e.description, QString::fromUtf8(c.description));
    }
    // One entry under both its names, Cyrillic С and Latin C alike.
    for (const char* kind : {"DKST", "FDST"}) {
        const FieldEntry latin = findTeg(QStringLiteral("CNAME"), kind, at(2024));
        const FieldEntry cyrillic = findTeg(QStringLiteral("СNAME"), kind, at(2024));
        EXPECT_EQ(latin.description, cyrillic.description);
        // The marker's bound is 0, so 254 also shows that both spellings reached a real entry.
        EXPECT_EQ(latin.bound.number(), 254);
        EXPECT_EQ(cyrillic.bound.number(), 254);
    }
}

TEST(TagDictionary, TheExchangeObjectAsksItUnderTheWorkingYearAndTheFilesKindLabel) {
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_year = 2015;
    vars.m_size_cstat = 7;
    // The object keeps working from vars itself, so the year and width changed further down reach
    // it without building it anew.
    m_class_fk_import o(nullptr, vars, answers);
    EXPECT_EQ(o._find_teg(XValue("NOM_BO"), XValue("zr ")).bound.number(), 16);
    EXPECT_EQ(o._find_teg(XValue("STATIA"), XValue(3.0)).bound.number(), 7);
    // A line kind that is not a text is the empty one.
    EXPECT_EQ(o._find_teg(XValue("KOD_UBP"), XValue(3.0)).description, "Код УБП");
    vars.m_year = 2016;
    vars.m_size_cstat = 10;
    EXPECT_EQ(o._find_teg(XValue("NOM_BO"), XValue("ZR")).bound.number(), 19);
    EXPECT_EQ(o._find_teg(XValue("STATIA")).bound.number(), 10);
    o.file_tip = QStringLiteral("ZR_2010.07_6.0");
    EXPECT_EQ(o._find_teg(XValue("BS_RCP"), XValue("ZR")).bound.number(), 34);
    EXPECT_EQ(o.get_teg_opis(XValue("kod_tofk"), XValue("SM")), "Код органа ФК (Кому)");
    // Without an entry, the name as it was given.
    EXPECT_EQ(o.get_teg_opis(XValue("ABC_DEF")), "ABC_DEF");
    // findTeg's marker would describe this as ABC_DEF; here the caller gets back its own spelling,
    // index included.
    EXPECT_EQ(o.get_teg_opis(XValue("abc_def(0)")), "abc_def(0)");
    EXPECT_TRUE(isMarker(o._find_teg(XValue(1.0), XValue("ZR"))));
}

// Puts a row's conditions into words in the fixed order kind, year, label: kind ZR with years
// before 2016 reads "ZR, год до 2016". Kind and label are read through their pointers, so a
// missing condition must be an empty string, not null.
QString conditionText(const TagRow& r, bool alone) {
    QStringList parts;
    if (*r.kinds) {
        parts << QString::fromLatin1(r.kinds);
    }
    if (r.years == TagYears::Before2016) {
        parts << QStringLiteral("год до 2016");
    } else if (r.years == TagYears::From2016) {
        parts << QStringLiteral("год с 2016");
    }
    if (*r.label) {
        parts << QString::fromLatin1(r.label);
    }
    // A row without conditions is a dash when it is the entry's sole row and "иначе" when it
    // stands beside narrower ones.
    return parts.isEmpty() ? (alone ? QStringLiteral("-") : QStringLiteral("иначе"))
                           : parts.join(QStringLiteral(", "));
}

TEST(TagDictionary, TheListingOfEveryEntryAndVariant) {
    QByteArray listing;
    const auto rows = tagRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TagRow& r = rows[i];
        const bool first = i == 0 || QByteArray(rows[i - 1].names) != QByteArray(r.names);
        const bool last =
            i + 1 == rows.size() || QByteArray(rows[i + 1].names) != QByteArray(r.names);
        // This bound is a token for the width taken from the context, so it is listed by name
        // instead of as a number.
        const QString bound =
            r.bound == kTargetItemWidth ? QStringLiteral("m_size_cstat") : QString::number(r.bound);
        // The names appear on the first row of an entry only, so its variants read as a group.
        // Negative widths pad on the right. The last four values go in through one call, so a
        // percent sign with a digit inside a description is not taken for a place to fill.
        listing += QStringLiteral("%1 | %2 | %3 %4 %5 | \"%6\"\n")
                       .arg(first ? QString::fromUtf8(r.names) : QString(), -24)
                       .arg(conditionText(r, first && last), -26)
                       .arg(QString::fromLatin1(r.type), QString::fromLatin1(r.comparison), bound,
                            QString::fromUtf8(r.description))
                       .toUtf8();
    }
    EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/tag_dictionary.txt"), listing), "");
}

}  // namespace
}  // namespace vorn::treasury
