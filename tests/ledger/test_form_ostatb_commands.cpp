#include "ledger_test.h"

#include "ledger/form_ostatb.h"
#include "platform/paths.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn::test {
namespace {

using ledger::form_ostatb;

class Commands : public LedgerTest {
protected:
    void dop(std::int64_t counter, std::int64_t id) {
        ASSERT_TRUE(db->insert(u"operab_dop", {{"counter", counter}, {"id", id}}));
    }
};

TEST_F(Commands, DeleteTakesTheMarkedRowsWithTheirOwnExtraRows) {
    const auto a = bal({"101 11 310", 100});
    const auto b = bal({"205 21 560", 10});
    const auto c = bal({"302 26 730", 0, 5});
    dop(0, a);
    dop(0, c);
    dop(77, a);  // an operation's row with the same number is not the balance's
    auto f = editor();
    answers.expect(
        "Нет помеченных на удаление записей !!!\n\nДля удаления ненужных строк - "
        "выделите их \"Пробелом\".");
    EXPECT_FALSE(f->cmdDelete());
    for (int row : {0, 2}) {
        f->current = row;
        f->toggleMark();
    }
    answers.expect("Удалить выделенные строки ???\n\nБудет удалено  2  строк !!!", ui::kAnswerNo);
    EXPECT_FALSE(f->cmdDelete());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb"), 3);
    answers.expect("Будет удалено  2  строк", ui::kAnswerYes);
    EXPECT_TRUE(f->cmdDelete());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE c_tab = ?", {b}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM operab_dop WHERE counter = 0"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM operab_dop WHERE counter = 77"), 1);
    EXPECT_EQ(f->currentRow()->c_tab, b);
}

TEST_F(Commands, DeleteAllAsksThriceAndIsRefusedForAClosedMonthInTheBox) {
    const auto a = bal({"101 11 310", 100});
    bal({"205 21 560", 10});
    bal({"205 21 560", 10, 0, "2"});
    bal({"205 21 560", 10, 0, "1", 2});
    dop(0, a);
    auto f = editor();
    answers.expect("Действительно удалить ВСЕ ОСТАТКИ ???", ui::kAnswerYes)
        .expect("подтвердите удаление еще раз !!!", ui::kAnswerNo);
    EXPECT_FALSE(f->cmdDeleteAll());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb"), 4);
    // The box moved to a closed month after the last apply.
    closePeriod("29.02.2024");
    f->month = 2;
    answers.expect("Дата 01.02.2024 находится в заблокированном периоде.");
    EXPECT_FALSE(f->cmdDeleteAll());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb"), 4);
    f->month = 1;
    // January is closed too: the rows of the applied month are refused as well.
    answers.expect("Дата 01.01.2024 находится в заблокированном периоде.");
    EXPECT_FALSE(f->cmdDeleteAll());
    closePeriod("");
    answers.expect("Действительно", ui::kAnswerYes)
        .expect("подтвердите удаление", ui::kAnswerYes)
        .expect("действительно они должны быть удалены ???", ui::kAnswerYes);
    EXPECT_TRUE(f->cmdDeleteAll());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb"), 2);  // kind 2 and February stay
    EXPECT_EQ(count("SELECT count(*) FROM operab_dop"), 0);
    EXPECT_TRUE(f->cursor_ostatb().empty());
}

TEST_F(Commands, AFailedDeleteLeavesTheRowsAndSaysSo) {
    bal({"101 11 310", 100});
    auto f = editor();
    f->current = 0;
    f->toggleMark();
    f->beforeCommit = [] { return false; };
    answers.expect("Будет удалено  1  строк", ui::kAnswerYes)
        .expect("Во время удаления произошла ошибка,\nпопробуйте перезапустить программу");
    EXPECT_FALSE(f->cmdDelete());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb"), 1);
}

TEST_F(Commands, CopyMakesTheSameRowWithoutItsContractInTheSameMonth) {
    auto f = editor();
    answers.expect("Выберите строку для копирования !");
    EXPECT_FALSE(f->cmdCopy());
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    const auto a = bal(
        {"205 21 560", 100, 20, "1", 1, "03", "0007", "0701000001", "075 2 02 30024 04 0000 150"});
    ASSERT_TRUE(db->update(u"ostatb", {{"c_dogovor", 50}, {"id_means", 4}, {"koran2", "K"}},
                           u"c_tab = ?", {a}));
    f->lblSelect();
    f->current = 0;
    ASSERT_TRUE(f->cmdCopy());
    ASSERT_EQ(f->cursor_ostatb().size(), 2u);
    const ledger::BalanceRow& copy = *f->currentRow();
    const ledger::BalanceRow& source = f->cursor_ostatb()[copy.c_tab == a ? 1 : 0];
    EXPECT_NE(copy.c_tab, a);
    EXPECT_EQ(copy.c_dogovor, 0);
    ledger::BalanceRow expected = source;
    expected.c_dogovor = 0;
    EXPECT_TRUE(copy.sameStored(expected));
    EXPECT_EQ(copy.data, QDate(2024, 1, 1));
}

TEST_F(Commands, TheReportingMonthIsAlwaysTheFirst) {
    session->oadm.SelectParameter("begin_month", {}, {}, "1");
    ASSERT_TRUE(db->exec(u"UPDATE admin SET parameter = '4' WHERE kod = 'begin_month'"));
    auto f = editor();
    f->month = 5;
    f->cmdMarkBeginMonth();
    EXPECT_EQ(db->scalar(u"SELECT parameter FROM admin WHERE kod = 'begin_month'")->text(), "1");
}

TEST_F(Commands, GroupingFromEditModeStoresTheTypedValuesAndEndsInListMode) {
    const auto a = bal({"101 11 310", 100});
    bal({"101 11 310", 0, 40});
    bal({"205 21 560", 100});
    dop(0, a);
    auto f = editor();
    answers.expect("Группировка работает только при редактировании таблицы !");
    EXPECT_FALSE(f->cmdGroupBy());
    ASSERT_TRUE(f->cmdEnableGrid());
    ASSERT_TRUE(f->setCell(0, "sumd", "110"));  // not saved before the grouping
    answers.expect("Сгруппировать все остатки ?", ui::kAnswerYes)
        .expect("ОТМЕНА ГРУППИРОВКИ БУДЕТ НЕВОЗМОЖНА", ui::kAnswerNo);
    EXPECT_FALSE(f->cmdGroupBy());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb"), 3);
    answers.expect("Сгруппировать", ui::kAnswerYes)
        .expect("ОТМЕНА ГРУППИРОВКИ", ui::kAnswerYes)
        .expect("Сохранить изменения ???", ui::kAnswerYes);
    ASSERT_TRUE(f->cmdGroupBy());
    EXPECT_FALSE(f->editMode());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE sch = '101 11 310' AND sumd = 70"), 1);
    // The balances the grouping removed take their rows along.
    EXPECT_EQ(count("SELECT count(*) FROM operab_dop"), 0);
    EXPECT_TRUE(f->tmp_table_ostatb().empty());
}

TEST_F(Commands, AFailureInTheMiddleOfTheGroupingLeavesTheRowsAsTheyWere) {
    bal({"101 11 310", 100});
    bal({"101 11 310", 0, 40});
    auto f = editor();
    ASSERT_TRUE(f->cmdEnableGrid());
    f->beforeCommit = [this] {
        // The grouped rows are in place when the commit is refused.
        return count("SELECT count(*) FROM ostatb") != 1;
    };
    answers.expect("Сгруппировать", ui::kAnswerYes)
        .expect("ОТМЕНА ГРУППИРОВКИ", ui::kAnswerYes)
        .expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(f->cmdGroupBy());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE sumd = 100"), 1);
    // The edit copy is kept, so nothing typed is lost.
    EXPECT_TRUE(f->editMode());
    EXPECT_EQ(f->rows().size(), 2u);
}

class Conversion : public Commands {
protected:
    void SetUp() override {
        Commands::SetUp();
        openYear(2023);
        ASSERT_TRUE(db->insert(u"spanalb", {{"c_tab", 15}, {"c_org", 5}, {"kod", "15"}}));
        bal({"303 02 831", 500});
        bal({"303 07 731", 0, 200});
        bal({"303 10 731", 70, 0, "1", 1, "00", "", "", ""});
    }
};

TEST_F(Conversion, In2023DebitsMoveTo303_14UnderTheSingleTaxItem) {
    auto f = editor();
    ASSERT_TRUE(f->show303);
    answers.expect("Заменить остатки по \"303\"-м счетам на счет \"303 14\" ?", ui::kAnswerNo);
    EXPECT_FALSE(f->cmd40140ToDoc());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE sch LIKE '303 14%'"), 0);
    answers.expect("Заменить остатки", ui::kAnswerYes);
    ASSERT_TRUE(f->cmd40140ToDoc());
    auto rows = db->query(u"SELECT sch, an, kodan, sumd, sumk FROM ostatb ORDER BY sch");
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0][0].text(), "303 07 731");  // the credit stays where it was
    EXPECT_EQ((*rows)[0][1].text(), "00");
    EXPECT_EQ((*rows)[1][0].text(), "303 14 731");
    EXPECT_EQ((*rows)[1][3].money(), Money::fromWhole(70));
    EXPECT_EQ((*rows)[2][0].text(), "303 14 831");
    EXPECT_EQ((*rows)[2][1].text(), "15");
    EXPECT_EQ((*rows)[2][2].text(), "0021");
    EXPECT_EQ(count("SELECT count(*) FROM analb WHERE c_an = 15 AND kodan = '0021' AND im = 'ЕНП'"),
              1);
    EXPECT_FALSE(f->show303);
}

TEST_F(Conversion, AnItemNamedForTheSingleTaxUnderAnotherCodeIsUsed) {
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 15}, {"kodan", "0099"}, {"im", " ЕНП "}}));
    auto f = editor();
    answers.expect("Заменить остатки", ui::kAnswerYes);
    ASSERT_TRUE(f->cmd40140ToDoc());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE sch = '303 14 831' AND kodan = '0099'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM analb"), 1);
}

TEST_F(Conversion, InAnotherYearNothingChangesAfterTheQuestion) {
    session->pub.m_year = 2024;
    ASSERT_TRUE(db->exec(u"UPDATE ostatb SET data = '2024-01-01'"));
    auto f = editor();
    EXPECT_FALSE(f->show303);
    answers.expect("Заменить остатки", ui::kAnswerYes);
    EXPECT_FALSE(f->cmd40140ToDoc());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE sch LIKE '303 14%'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM analb"), 0);
}

TEST_F(Commands, TheClearCommandsChangeOnlyTheEditCopy) {
    const auto a = bal({"101 11 310", 100});
    ASSERT_TRUE(db->update(u"ostatb", {{"stat", "310"}, {"id_means", 4}}, u"c_tab = ?", {a}));
    auto f = editor();
    answers.expect("Обнуление статей работает только при редактировании таблицы !");
    EXPECT_FALSE(f->cmdClearStat());
    EXPECT_FALSE(f->cmdDelMeans());  // no copy yet
    ASSERT_TRUE(f->cmdEnableGrid());
    answers.expect("Обнулить всю колонку статей ?", ui::kAnswerYes);
    EXPECT_TRUE(f->cmdClearStat());
    answers.expect("Удалить ВСЕ !!! Типы средств", ui::kAnswerYes)
        .expect("ОТМЕНА данной операции БУДЕТ НЕВОЗМОЖНА", ui::kAnswerNo);
    EXPECT_FALSE(f->cmdDelMeans());
    EXPECT_EQ(f->rows()[0].id_means, 4);
    answers.expect("Удалить ВСЕ !!! Типы средств", ui::kAnswerYes)
        .expect("ОТМЕНА данной операции", ui::kAnswerYes);
    EXPECT_TRUE(f->cmdDelMeans());
    EXPECT_EQ(f->rows()[0].stat, "");
    EXPECT_EQ(f->rows()[0].id_means, 0);
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE stat = '310' AND id_means = 4"), 1);
    answers.expect("Сохранить изменения ???", ui::kAnswerYes);
    ASSERT_TRUE(f->cmdEnableGrid());
    EXPECT_EQ(count("SELECT count(*) FROM ostatb WHERE stat = '' AND id_means = 0"), 1);
}

TEST_F(Commands, ThePrintListsTheTenColumnsUnderTheTwoTexts) {
    ASSERT_TRUE(db->update(u"konfigb", {{"organfull", " Школа № 5 "}}, u"c_tab = 5"));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO konfigb (c_tab, organfull) SELECT 5, ' Школа № 5 ' "
                 u"WHERE NOT EXISTS (SELECT 1 FROM konfigb WHERE c_tab = 5)"));
    session->oorg.FillValues();
    bal({"101 11 310", 100, 0, "1", 4, "00", "", "0701000001"});
    bal({"205 21 560", 0, 0, "1", 4});
    QDir(prog.path()).mkpath("templates");
    const QString name = QStringLiteral("Остатки на счетах.xlsx");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name, prog.file("templates/" + name)));
    auto f = editor();
    f->month = 4;
    f->lblSelect();
    const QDir out(prog.file("Выходные Формы"));
    ASSERT_TRUE(f->cmdPrint());
    const QStringList made = out.entryList(QDir::Files);
    ASSERT_EQ(made.size(), 1);
    const QString saved = out.filePath(made[0]);
    expectOtherReaderAccepts(saved);
    const QString office = prog.file("office");
    QDir().mkpath(office);
    const auto lo = convertWithOffice(saved, "csv:Text - txt - csv (StarCalc):44,34,76", office,
                                      prog.file("profile"));
    if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << lo.text.toStdString();
    }
    ASSERT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
    const auto rows = officeCsvRows(QString::fromUtf8(
        readFile(QDir(office).filePath(QFileInfo(saved).completeBaseName() + ".csv"))));
    auto lineWith = [&rows](const QString& text) {
        for (const QStringList& r : rows) {
            if (r.contains(text)) {
                return r;
            }
        }
        return QStringList{};
    };
    EXPECT_FALSE(lineWith("Школа № 5").isEmpty());
    // The year's first day, whatever month is listed.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QStringList& r) {
        return r.join(' ').contains("01.01.2024");
    }));
    const QStringList first = lineWith("101 11 310");
    ASSERT_GE(first.size(), 10);
    const int at = int(first.indexOf("101 11 310"));
    EXPECT_EQ(first.mid(at - 1, 10),
              (QStringList{"1", "101 11 310", "", "0701000001", "", "", "", "", "100.00", "0.00"}));
    const QStringList zero = lineWith("205 21 560");
    const int z = int(zero.indexOf("205 21 560"));
    EXPECT_EQ(zero.mid(z + 7, 2), (QStringList{"0.00", "0.00"}));
    // On paper: one page across, the credit column beside the debit one, not on a page of its
    // own.
    const QString pdf = prog.file("pages");
    QDir().mkpath(pdf);
    const PrintedPages pages = printedPages(saved, pdf, prog.file("profile"));
    if (pages.run.verdict == OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << pages.run.text.toStdString();
    }
    ASSERT_EQ(pages.run.verdict, OtherProgram::Verdict::Accepted) << pages.run.text.toStdString();
    ASSERT_EQ(pages.pages.size(), 1);
    for (const char* t : {"Бюджет", "Счет", "Дебет", "Кредит", "101 11 310", "100.00"}) {
        EXPECT_TRUE(pages.pages[0].contains(QString::fromUtf8(t))) << t;
    }
}

}  // namespace
}  // namespace vorn::test
