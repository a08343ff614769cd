// The card's form: the stored variant, its two refusals, and the card written into its
// template and read back by LibreOffice (texts, the document, operation and line rows).

#include "material_fixture.h"
#include "materials/cards/form_card_matsch.h"

#include "platform/shell/desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn::materials {
namespace {

class CardForm : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        item({.kod = "M1", .sch = "105 36", .immat = "Мука"});
        item({.kod = "M2", .sch = "105 36", .immat = "Соль"});
        balance({.kodmat = "M1", .sch = "105 36 000", .kolm = 10, .summ = 100});
        ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", 1},
                                           {"data", QDate(2024, 1, 1)},
                                           {"sch", "105 36 000"},
                                           {"vidb", "1"},
                                           {"sumd", 100},
                                           {"sumk", 0}}));
        const auto in = operation(QDate(2024, 1, 10), "105 36 340", "302 34 000", 30);
        line(in, {.oper = "20", .kodmat = "M1", .kolm = 3, .summ = 30});
        const auto out = operation(QDate(2024, 2, 5), "401 20 272", "105 36 440", 200);
        line(out, {.oper = "30", .kodmat = "M1", .kolm = 2, .summ = 20});
        line(out, {.oper = "30", .kodmat = "M1", .kolm = 2, .summ = 20});
        const auto both = operation(QDate(2024, 2, 6), "105 36 340", "105 36 440", 7);
        line(both, {.oper = "20", .kodmat = "M2", .kolm = 1, .summ = 7, .kodxr = "02"});
        line(both, {.oper = "30", .kodmat = "M2", .kolm = 1.5, .summ = 7});
        const auto move = operation(QDate(2024, 2, 7), "105 36 340", "105 36 440", 0, "90");
        line(move, {.oper = "20", .kodmat = "M1", .kolm = 4, .summ = 40, .kodxr = "02"});
        line(move, {.oper = "30", .kodmat = "M1", .kolm = 4, .summ = 40, .kodxr = "01"});
        ASSERT_TRUE(db->exec(u"UPDATE documents SET numdok = counter"));
    }
    CardRequest request(QDate from, QDate to) {
        CardRequest r;
        r.from = from;
        r.to = to;
        r.sch = "105 36 000";
        r.vidbCode = "1";
        r.vidbs = {"1"};
        r.vidbMark = "1";
        r.vidbSign = "Б";
        r.vidbName = "Бюджет";
        return r;
    }
    test::ScriptedAnswers answers;
};

// A chooser that lists no kind (none marked, or every one marked and excluded) prints no card:
// it would show the account as holding nothing.
TEST_F(CardForm, AChoiceOfKindsThatListsNoneIsRefused) {
    form_card_matsch form(*session);
    CardRequest r = request(QDate(2024, 2, 1), QDate(2024, 2, 29));
    r.vidbs.clear();
    answers.expect(
        "Список видов бюджета пуст: не выбран ни один вид бюджета. Карточка не построена.");
    EXPECT_EQ(form.cmdGo(r), form_card_matsch::Result::NoKinds);
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(QDir(prog.file("Выходные формы")).exists());
}

TEST_F(CardForm, TheStoredVariantAndTheTwoRefusals) {
    EXPECT_EQ(form_card_matsch::variantList(),
              (QStringList{" по счету        ", " по материалу    "}));
    form_card_matsch form(*session);
    EXPECT_EQ(form.storedVariant(), 1);
    form.setVariant(2);
    EXPECT_EQ(form_card_matsch(*session).storedVariant(), 2);

    CardRequest r = request(QDate(2024, 2, 1), QDate(2024, 2, 29));
    r.variant = 2;
    answers.expect(
        "Версия \"по материалу\" в данной карточке не реализована.\n"
        "Используйте варианты из Обороток.");
    EXPECT_EQ(form.cmdGo(r), form_card_matsch::Result::NotImplemented);
    r.variant = 1;
    r.sch = "          ";
    answers.expect("       Выберите счет !!!       ");
    EXPECT_EQ(form.cmdGo(r), form_card_matsch::Result::NoAccount);
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[0].caption, " Информация");
    EXPECT_EQ(answers.shown()[1].text, "       Выберите счет !!!       ");
    EXPECT_EQ(answers.shown()[1].caption, " Ошибка");
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(QDir(prog.file("Выходные формы")).exists());
}

TEST_F(CardForm, TheItemPickerFollowsTheAccount) {
    // The directory keeps an item under the account of its kind ("105 06" for the group 36).
    item({.kod = "F1", .sch = "101 04", .immat = "Стол"});
    item({.kod = "P1", .sch = "105 06", .immat = "Краска"});
    form_card_matsch form(*session);
    const auto items = [&](const QString& account) {
        const db::SqlCondition c = form.itemPickerCondition(account);
        QStringList found;
        const auto rows =
            db->query("SELECT kod FROM materspr WHERE " + c.sql + " ORDER BY kod", c.args);
        EXPECT_TRUE(rows);
        for (const auto& r : *rows) {
            found << r[0].text();
        }
        return found;
    };
    // Until an account is accepted, the items of 105; then those under the chart's item
    // account of it.
    EXPECT_EQ(items(""), (QStringList{"M1", "M2", "P1"}));
    EXPECT_EQ(items("          "), (QStringList{"M1", "M2", "P1"}));
    EXPECT_EQ(items("105 36 000"), (QStringList{"P1"}));
    EXPECT_EQ(items("101 34 000"), (QStringList{"F1"}));
}

// Each print read back: the rows holding a mark, their cells joined by '|', trailing
// empties cut.
TEST_F(CardForm, ThePrintedCardReadsBackWithItsTextsAndRows) {
    QDir(prog.path()).mkpath("templates");
    const QString file = QStringLiteral("Карточка счета.xlsx");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + file, prog.file("templates/" + file)));
    const QString office = prog.file("office");
    QDir().mkpath(office);
    struct Case {
        const char* name;
        CardRequest request;
        QStringList expected;
    };
    CardRequest february = request(QDate(2024, 2, 1), QDate(2024, 2, 29));
    CardRequest intoPlace = february;
    intoPlace.kodxr = "02";
    intoPlace.placeName = "Склад 2";
    CardRequest synthetic = request(QDate(2024, 1, 1), QDate(2024, 1, 30));
    synthetic.sch = "105 00 000";
    CardRequest empty = request(QDate(2024, 5, 1), QDate(2024, 5, 30));
    empty.vidbCode.clear();
    const Case cases[] = {
        // A credit balance at the end, an operation on both sides, two identical lines; the
        // move of kind "90" left out without a place.
        {"february",
         february,
         {"Карточка счета 1 105 36 000", "за  февраль 2024 года", "Вид бюджета:||1  (Б)  Бюджет",
          "Склад:||Все склады.", "М О Л:||Все коды МОЛ.", "Сальдо на 01.02.2024||||130,00||0,00",
          "Обороты за период||||7,00||207,00", "Сальдо на конец 29.02.2024||||0,00||-70,00",
          "Остаток на 01.02.2024||||13,000|130,00||0,00",
          "Поступило / выбыло за период||||1,000|7,00|5,500|47,00",
          "Остаток на конец 29.02.2024||||8,500|90,00||0,00", "05.02.24||2|операция",
          "||||||1 401 20 272||1 105 36 440|200.00", "||||M1|Мука|||2.000|20.00",
          "||||M1|Мука|||2.000|20.00", "06.02.24||3|операция",
          "||||||1 105 36 340|7.00|1 105 36 440|7.00", "||||M2|Соль|1.000|7.00",
          "||||M2|Соль|||1.500|7.00"}},
        // With a place: the move into it is a receipt.
        {"into a place",
         intoPlace,
         {"Карточка счета 1 105 36 000", "за  февраль 2024 года", "Вид бюджета:||1  (Б)  Бюджет",
          "Склад:||Склад 2", "М О Л:||Все коды МОЛ.", "Сальдо на 01.02.2024||||130,00||0,00",
          "Обороты за период||||7,00||207,00", "Сальдо на конец 29.02.2024||||0,00||-70,00",
          "Остаток на 01.02.2024|||||0,00||0,00",
          "Поступило / выбыло за период||||5,000|47,00|0,000|0,00",
          "Остаток на конец 29.02.2024||||5,000|47,00||0,00", "06.02.24||3|операция",
          "||||||1 105 36 340|7.00|1 105 36 440|7.00", "||||M2|Соль|1.000|7.00",
          "07.02.24||4|операция", "||||||1 105 36 340||1 105 36 440", "||||M1|Мука|4.000|40.00"}},
        // The synthetic account compares three characters; 1 to 30 January is not a whole
        // month.
        {"synthetic",
         synthetic,
         {"Карточка счета 1 105 00 000", "за период с 01.01.2024 по 30.01.2024",
          "Вид бюджета:||1  (Б)  Бюджет", "Склад:||Все склады.", "М О Л:||Все коды МОЛ.",
          "Сальдо на 01.01.2024||||100,00||0,00", "Обороты за период||||30,00||0,00",
          "Сальдо на конец 30.01.2024||||130,00||0,00",
          "Остаток на 01.01.2024||||10,000|100,00||0,00",
          "Поступило / выбыло за период||||3,000|30,00|0,000|0,00",
          "Остаток на конец 30.01.2024||||13,000|130,00||0,00", "10.01.24||1|операция",
          "||||||1 105 36 340|30.00|1 302 34 000", "||||M1|Мука|3.000|30.00"}},
        // No lines in the period: every text, an empty table.
        {"empty",
         empty,
         {"Карточка счета 0 105 36 000", "за период с 01.05.2024 по 30.05.2024",
          "Вид бюджета:||1  (Б)  Бюджет", "Склад:||Все склады.", "М О Л:||Все коды МОЛ.",
          "Сальдо на 01.05.2024||||0,00||-70,00", "Обороты за период||||0,00||0,00",
          "Сальдо на конец 30.05.2024||||0,00||-70,00",
          "Остаток на 01.05.2024||||8,500|90,00||0,00",
          "Поступило / выбыло за период||||0,000|0,00|0,000|0,00",
          "Остаток на конец 30.05.2024||||8,500|90,00||0,00"}},
    };
    const QStringList heads = {"Карточка",  "за ",      "Вид бюджета", "Склад",
                               "М О Л",     "Сальдо",   "Обороты",     "Остаток",
                               "Поступило", "операция", " 105 36 ",    "|M"};
    for (const Case& c : cases) {
        form_card_matsch form(*session);
        desktop::clearShown();
        ASSERT_EQ(form.cmdGo(c.request), form_card_matsch::Result::Printed) << c.name;
        ASSERT_FALSE(desktop::shown().isEmpty());
        const QString saved = form.savedFile();
        // Under the working date; a name taken is numbered.
        const auto n = &c - cases;
        EXPECT_EQ(QFileInfo(saved).fileName().toStdString(),
                  (session->odate.GetDate().toString("yyMMdd") +
                   (n ? QString("-%1").arg(n) : QString()) + " Карточка счета.xlsx")
                      .toStdString())
            << c.name;
        const auto lo = test::convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76",
                                                office, prog.file("profile"));
        if (lo.verdict == test::OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "LibreOffice did not read the card: " << lo.text.toStdString();
        }
        ASSERT_EQ(lo.verdict, test::OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        const auto csv = test::officeCsvRows(QString::fromUtf8(
            test::readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv"))));
        QStringList found;
        for (QStringList r : csv) {
            while (!r.isEmpty() && r.back().trimmed().isEmpty()) {
                r.removeLast();
            }
            const QString line = r.join("|");
            EXPECT_FALSE(line.contains("<TEXT") || line.contains("<Format")) << line.toStdString();
            if (std::any_of(heads.begin(), heads.end(),
                            [&](const QString& m) { return line.contains(m); })) {
                found << line;
            }
        }
        EXPECT_EQ(found.join("\n").toStdString(), c.expected.join("\n").toStdString()) << c.name;
    }
}

// On the page: a sum of tens of billions in both sum columns, not as ###, and a code of
// twelve characters on one line of its column.
TEST_F(CardForm, TheWidestSumsAndAWholeCodeStandInTheirColumns) {
    QDir(prog.path()).mkpath("templates");
    const QString file = QStringLiteral("Карточка счета.xlsx");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + file, prog.file("templates/" + file)));
    item({.kod = "105360000123", .sch = "105 36", .immat = "Здание склада"});
    const auto in = operation(QDate(2024, 3, 5), "105 36 340", "105 36 440", 98765432109.87);
    line(in, {.oper = "20", .kodmat = "105360000123", .kolm = 1, .summ = 98765432109.87});
    line(in, {.oper = "30", .kodmat = "105360000123", .kolm = 1, .summ = 98765432109.87});
    form_card_matsch form(*session);
    ASSERT_EQ(form.cmdGo(request(QDate(2024, 3, 1), QDate(2024, 3, 31))),
              form_card_matsch::Result::Printed);
    ASSERT_TRUE(QDir().mkpath(prog.file("pages")));
    const test::PrintedPages p =
        test::printedPages(form.savedFile(), prog.file("pages"), prog.file("profile"));
    if (p.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << "LibreOffice did not lay out the card: " << p.run.text.toStdString();
    }
    ASSERT_EQ(p.run.verdict, test::OtherProgram::Verdict::Accepted) << p.run.text.toStdString();
    const QString all = p.pages.join(u'\n');
    EXPECT_FALSE(all.contains(u"###")) << all.toStdString();
    EXPECT_EQ(all.count(u"98,765,432,109.87"), 4) << all.toStdString();
    EXPECT_TRUE(all.contains(u"105360000123")) << all.toStdString();
}

}  // namespace
}  // namespace vorn::materials
