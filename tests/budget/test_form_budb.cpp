/*
 * Drives the plan window as a user would, for income, sources and expenditure: choosing filters,
 * adding, changing, copying and deleting rows, and dating amendments. Each test puts its rows into
 * the database first and then opens the window, which reads them on Init; the outcome is checked
 * both in the window's public state and by queries on the tables. Messages are scripted in advance
 * through answers, in the order in which they must appear, because the window asks them while a
 * command is still running. Other workstations are played by direct writes, a second connection or
 * a separate peer program.
 */
#include "budget_test.h"

#include "budget/plan/form_budb.h"
#include "budget/plan/form_budb_new_his.h"
#include "support/peer.h"
#include "support/testsupport.h"

#include <memory>
#include <set>

namespace vorn::test {
namespace {

using budget::form_budb;
using Focus = form_budb::Focus;

// Base for the window tests. Rows and session settings must be in place before window() is called,
// since Init reads them; a row planned later stays out of the grid until the window reads again.
class PlanWindowTest : public BudgetTest {
protected:
    std::unique_ptr<form_budb> window(const char* kind, bool limits = false) {
        auto f = std::make_unique<form_budb>(*session, QString::fromUtf8(kind), limits);
        EXPECT_TRUE(f->Init());
        return f;
    }
    // The rows of a window as text, one line a row, every column in order.
    static QString listing(const form_budb& f) {
        QString out;
        for (const auto& r : f.tmp_cursor_budb()) {
            // The order of the cells is the layout of the golden file: moving, adding or dropping
            // one changes every line of it.
            QStringList cells{r.razdel,
                              r.statan,
                              r.statan2,
                              r.statdop,
                              r.razd,
                              r.cstat,
                              r.vrash,
                              r.koran,
                              r.koran2,
                              r.koran3,
                              QString("[%1]").arg(r.meanstype),
                              r.im};
            for (Money m : {r.sum1, r.sum2, r.sum3, r.sum4, r.on_god, r.year2, r.year3, r.year4}) {
                cells << m.toString();
            }
            // Keys go in as 1 or 0, present or not, so that the listing does not depend on the
            // numbers the database gave out.
            cells << QString::number(r.c_tab > 0) << QString::number(r.id_means > 0);
            out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        return out;
    }
    // Rows of every kind, the working organisation's and others'.
    void fixture() {
        plan({.kind = "D", .razdel = "182 1 01 02010 01 1000 110", .sum1 = 10, .statan = "101"});
        plan({.kind = "D",
              .razdel = "182 1 01 99999 01 1000 110",
              .sum1 = 20,
              .id_means = int(means)});
        // This row and the next two repeat the code of the first and differ from it in one part of
        // the scope each: organisation, year, budget kind. A filter that lets one through shows up
        // as 5 too much in the income total.
        plan({.kind = "D", .razdel = "182 1 01 02010 01 1000 110", .sum1 = 5, .org = 6});
        plan({.kind = "D", .razdel = "182 1 01 02010 01 1000 110", .sum1 = 5, .year = 2029});
        plan({.kind = "D", .razdel = "182 1 01 02010 01 1000 110", .sum1 = 5, .vidb = "2"});
        plan({.kind = "I", .razdel = "992 01 05 02 01 10 0000 510", .sum1 = 30});
        plan({.kind = "R", .stat = "213", .sum1 = 1, .sum2 = 2.5});
        plan({.kind = "R", .stat = "211", .sum1 = 3});
        plan({.kind = "R", .stat = "999", .sum1 = 4});
        // Same kind, year and organisation, but in a subdivision: it stays out of the list until
        // that subdivision is chosen.
        plan({.kind = "R", .podrazd = "0102000000", .sum1 = 7});
    }
};

TEST_F(PlanWindowTest, RowsOfTheThreeKindsFromOneFixture) {
    fixture();
    QString all;
    for (const char* kind : {"D", "I", "R"}) {
        auto f = window(kind);
        all += QString::fromUtf8(kind) + QStringLiteral(":\n") + listing(*f);
    }
    // goldenDiff gives an empty text when the listing matches the stored one, so a mismatch prints
    // the difference itself.
    EXPECT_EQ(goldenDiff("budget/plan/tmp_cursor_budb.txt", all.toUtf8()), "");
}

TEST_F(PlanWindowTest, CaptionsHeadersAndTotalsFollowTheKindAndYear) {
    fixture();
    auto r = window("R", true);
    EXPECT_EQ(r->caption(), " Бюджетные лимиты по расходам");
    EXPECT_EQ(r->table_budb, "limb");
    EXPECT_EQ(r->table_budb_history, "limb_history");
    EXPECT_EQ(r->yearHeaders(),
              QStringList({"на 2030 год", "на 2031 год", "на 2032 год", "на 2033 год"}));
    EXPECT_EQ(r->panelYearCaptions(), QStringList({"2031 год:", "2032 год:", "2033 год:"}));
    // The fixture writes to budb alone, so a window on the limits has nothing to list, and its
    // totals are zero.
    EXPECT_TRUE(r->tmp_cursor_budb().empty());
    EXPECT_EQ(r->totals().year, Money());
    auto d = window("D");
    EXPECT_EQ(d->caption(), " Бюджетные ассигнования по доходам");
    EXPECT_EQ(d->codeHeader(), "ст.дохода");
    EXPECT_EQ(d->statanHeader(), "Косгу");
    // 10 + 20 from the two rows in scope; the three rows of 5 belong to another organisation, year
    // and budget kind.
    EXPECT_EQ(d->totals().sum1, Money::fromWhole(30));
    // An empty kind opens the expenditure plan.
    auto i = window("");
    EXPECT_EQ(i->str_budb, "R");
    EXPECT_EQ(i->totals().sum2, Money::parse(u"2.5"));
    // The year adds all four quarters of the listed rows: 1 + 2.5 for 213, 3 for 211 and 4 for 999
    // make 10.5. The 7 of the subdivision is not in it.
    EXPECT_EQ(i->totals().year, Money::parse(u"10.5"));
}

TEST_F(PlanWindowTest, ASubdivisionShowsItsOwnRowsForgetsTheRowAndFillsThePanel) {
    fixture();
    auto f = window("R");
    ASSERT_EQ(f->podrazd.size(), 2u);
    EXPECT_EQ(f->tmp_cursor_budb().size(), 3u);  // "0000000000" alone, not the subdivision
    // The grid's remembered key is set to a row that the subdivision does not hold, so choosing
    // the subdivision has to clear it to 0 and stand on the first row instead.
    f->int_counter_for_set = f->tmp_cursor_budb()[2].c_tab;
    f->choosePodrazd(1);
    EXPECT_EQ(f->int_counter_for_set, 0);
    EXPECT_EQ(f->lblPodrazd, "  Отдел");
    ASSERT_EQ(f->tmp_cursor_budb().size(), 1u);
    EXPECT_EQ(f->current, 0);
    // The panel follows the current row without a command: these are the codes of the
    // subdivision's one row.
    EXPECT_EQ(f->panel.section, "0102");
    EXPECT_EQ(f->panel.cstat, "0110000010");
    EXPECT_EQ(f->panel.vrash, "111");
}

TEST_F(PlanWindowTest, AFailedReadShowsItsMessageAndOneEmptyRowThatNoCommandTakes) {
    plan({.kind = "R"});
    // The plan row itself is still there; dropping a table that the read needs makes the query
    // fail. The window must still open, which window() checks through Init.
    ASSERT_TRUE(db->exec(u"DROP TABLE tsp14"));
    answers.expect("");  // the error handler's own report
    answers.expect("Не удается выбрать данные ! Возможно не заполнены справочники");
    auto f = window("R");
    // This one row is a placeholder and no plan row. Counting rows therefore cannot tell a failed
    // read from a plan of one line; readFailed() does.
    ASSERT_EQ(f->tmp_cursor_budb().size(), 1u);
    EXPECT_TRUE(f->readFailed());
    EXPECT_EQ(f->totals().year, Money());
    // Both commands stop at the message. No confirmation is scripted, so a deletion that went on
    // to ask would find no answer prepared.
    answers.expect("Не выбрана запись для удаления");
    EXPECT_FALSE(f->deleteRow());
    answers.expect("Не выбрана запись для изменения");
    EXPECT_FALSE(f->startChange());
    EXPECT_TRUE(answers.finished());
}

TEST_F(PlanWindowTest, AKindChoiceWithoutKindsListsNoRow) {
    fixture();
    auto f = window("D");
    f->chooseVidb(1);  // the marked kinds, none marked
    EXPECT_TRUE(f->tmp_cursor_budb().empty());
    f->chooseVidb(0);
    // Row 0 of the filter takes all budget kinds: the 10, the 20 and the 5 of kind "2". The rows
    // of organisation 6 and of 2029 stay out, because the filter widens the kind alone.
    EXPECT_EQ(f->tmp_cursor_budb().size(), 3u);
}

// The copy button, by the working year and what the year holds.
TEST_F(PlanWindowTest, TheCopyButtonShowsFrom2022WhileTheChosenKindsHaveNoRow) {
    struct Case {
        int year;
        std::vector<Plan> rows;
        int kindRow;  // the filter's row: 3 the first kind ("1"), 4 the second
        bool shown;
    } cases[] = {
        {2021, {}, 3, false},
        {2022, {}, 3, true},
        {2022, {{.podrazd = "0102000000", .year = 2022}}, 3, false},
        {2022, {{.vidb = "2", .year = 2022}}, 3, true},
        {2022, {{.vidb = "2", .year = 2022}}, 4, false},
    };
    // kYear counts as opened from the start. A year is prepared once, on its first case; the later
    // cases of 2022 find it in the set and just switch the session to it.
    std::set<int> opened{kYear};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // Rows of the case before would hide the button, so each case starts from an empty plan.
        ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
        if (opened.insert(c.year).second) {
            openYear(c.year);
        } else {
            session->pub.m_year = c.year;
        }
        for (const Plan& p : c.rows) {
            plan(p);
        }
        auto f = window("R");
        f->chooseVidb(c.kindRow);
        EXPECT_EQ(f->cmdCopyToNextYearVisible, c.shown);
    }
}

TEST_F(PlanWindowTest, TheCopyTakesEverySubdivisionOfTheKindsAndLeavesTheAmendments) {
    // Of these four rows two are to be copied: the first, from a subdivision the window does not
    // list, and the 50. The 70 is of another budget kind and the 80 stands in the limits.
    const auto a = plan({.podrazd = "0102000000", .sum1 = 100, .year = 2029});
    plan({.sum1 = 50, .year = 2029});
    plan({.sum1 = 70, .vidb = "2", .year = 2029});
    plan({.sum1 = 80, .year = 2029}, "limb");
    // month1 and year2 are told apart by the copy: the month starts again at 0, while the figure
    // for the later year goes over as it stands.
    ASSERT_TRUE(db->exec(u"UPDATE budb SET month1 = 9, year2 = 11 WHERE c_tab = ?", {a}));
    // The amendment takes 10 off the row at once, so the copy must carry 90, the plan as amended,
    // and not the 100 first entered.
    ASSERT_TRUE(budget::addAmendment(*db, budget::planTables(false), a, QDate(2029, 5, 1), "sum1",
                                     Money::fromWhole(-10)));
    auto f = window("R");
    ASSERT_TRUE(f->cmdCopyToNextYearVisible);
    f->cmdCopyToNextYear();
    EXPECT_FALSE(f->cmdCopyToNextYearVisible);
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE data = '2030-01-01'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE data = '2030-01-01' AND podrazd = "
                    "'0102000000' AND sum1 = 90 AND month1 = 0 AND year2 = 11"),
              1);
    // Still the one amendment of the 2029 row: the new year's rows begin without a history.
    EXPECT_EQ(count("SELECT count(*) FROM budb_history"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM limb"), 1);
    // Two rows were copied but the grid, read again after the copy, lists just the one outside the
    // subdivision.
    EXPECT_EQ(f->tmp_cursor_budb().size(), 1u);
}

// Two workstations saw the year empty; the second to press the button finds the first one's
// rows and copies nothing, so that no line of the plan stands twice in the year.
TEST_F(PlanWindowTest, TheYearIsCopiedOnceWhenTwoWorkstationsPressTheButton) {
    plan({.sum1 = 100, .year = 2029});
    plan({.podrazd = "0102000000", .sum1 = 50, .year = 2029});
    // This window has to be opened before the other connection copies, so that its button is still
    // showing when the year is no longer empty.
    auto here = window("R");
    ASSERT_TRUE(here->cmdCopyToNextYearVisible);
    auto elsewhere = db::Database::open(db->folder());
    ASSERT_TRUE(elsewhere);
    elsewhere->setCatalog(&shell::schema::catalog());
    // The 5 is the working organisation; the result is the number of rows written, here both rows
    // of 2029.
    EXPECT_EQ(budget::copyPreviousYear(*elsewhere, budget::planTables(false), 5, kYear, "R", {"1"}),
              2);
    here->cmdCopyToNextYear();
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE data = '2030-01-01'"), 2);
    // The press copied nothing, yet the button goes, because the window has looked at the year
    // again.
    EXPECT_FALSE(here->cmdCopyToNextYearVisible);
    // Nor does a copy of another budget kind or plan kind stand in its way.
    plan({.sum1 = 70, .vidb = "2", .year = 2029});
    EXPECT_EQ(budget::copyPreviousYear(*elsewhere, budget::planTables(false), 5, kYear, "R", {"2"}),
              1);
    // One kind that already has rows in the year is enough to stop the copy for all the kinds
    // asked for. The total stays at 3: two rows of kind "1" and one of kind "2".
    EXPECT_EQ(budget::copyPreviousYear(*db, budget::planTables(false), 5, kYear, "R", {"1", "2"}),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE data = '2030-01-01'"), 3);
}

TEST_F(PlanWindowTest, AFailedCopyLeavesTheYearEmpty) {
    plan({.sum1 = 100, .year = 2029});
    plan({.sum1 = 50, .year = 2029});
    // The callback answers false, which makes the copy fail. The year must then hold no row at all
    // rather than part of the two, or the next attempt would find it occupied and copy nothing.
    const auto copied = budget::copyPreviousYear(*db, budget::planTables(false), 5, kYear, "R",
                                                 {"1"}, [] { return false; });
    EXPECT_FALSE(copied);
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE data >= '2030-01-01'"), 0);
}

// --- the save -------------------------------------------------------------------------------

class PlanSave : public PlanWindowTest {
protected:
    // Codes that save() takes without a question, so that a test has to script messages only for
    // the fields it spoils. Call it after startAdd() or startChange(), since both fill the panel
    // themselves. The article is a parameter because "999" is a code that save() asks about.
    void fillExpenditure(form_budb& f, const char* stat = "211") {
        f.panel.statadm = "075";
        f.panel.stat = stat;
        f.panel.section = "0102";
        f.panel.cstat = "0110000010";
        f.panel.vrash = "111";
        f.panel.sum1 = Money::fromWhole(100);
    }
};

TEST_F(PlanSave, ExpenditureChecksInTheirOrder) {
    struct Case {
        const char* name;
        std::function<void(form_budb&)> change;
        std::vector<std::pair<const char*, int>> messages;  // in order, with the answer
        bool saved;
        Focus focus;
    } cases[] = {
        {"all budgets",
         [](form_budb& f) { f.chooseVidb(0); },
         {{"Выберите вид бюджета, на который занести данные.", ui::kAnswerOk}},
         false,
         Focus::Ekr},
        {"no article",
         [](form_budb& f) { f.panel.stat.clear(); },
         {{"Выберите статью экономической классификации расходов.", ui::kAnswerOk}},
         false,
         Focus::Ekr},
        {"no article and section",
         [](form_budb& f) {
             f.panel.cstat.clear();
             f.panel.vrash.clear();
             f.panel.section.clear();
         },
         {{"Целевую статью желательно поставить сразу !!!", ui::kAnswerOk},
          {"Вид расходов желательно поставить сразу !!!", ui::kAnswerOk},
          {"Раздел должен быть заполнен !!!", ui::kAnswerOk}},
         false,
         Focus::Section},
        {"two warnings then saved",
         [](form_budb& f) {
             f.panel.cstat.clear();
             f.panel.vrash.clear();
         },
         {{"Целевую статью желательно поставить сразу !!!", ui::kAnswerOk},
          {"Вид расходов желательно поставить сразу !!!", ui::kAnswerOk}},
         true,
         Focus::Grid},
        {"wrong article, No",
         [](form_budb& f) { f.panel.stat = "999"; },
         {{"Код Экономической статьи классификации расходов - некорректен !!!\n\nПодтвердите",
           ui::kAnswerNo}},
         false,
         Focus::Ekr},
        {"summary article and wrong kind, Yes twice",
         [](form_budb& f) {
             f.panel.stat = "210";
             f.panel.vrash = "999";
         },
         {{"Код Экономической статьи", ui::kAnswerYes}, {"Код вида расходов", ui::kAnswerYes}},
         true,
         Focus::Grid},
        {"wrong target article, No",
         [](form_budb& f) { f.panel.cstat = "9"; },
         {{"Код Целевой статьи расходов - некорректен !!!", ui::kAnswerNo}},
         false,
         Focus::Cstat},
        {"wrong section, No",
         [](form_budb& f) { f.panel.section = "9999"; },
         {{"Код Раздела функциональной классификации расходов", ui::kAnswerNo}},
         false,
         Focus::Section},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
        auto f = window("R");
        f->startAdd();
        fillExpenditure(*f);
        c.change(*f);
        // The script must be complete before save() runs, since the messages are answered inside
        // it. An expected text may be just a part of the message, as "Код вида расходов" is.
        for (const auto& [text, answer] : c.messages) {
            answers.expect(QString::fromUtf8(text), answer);
        }
        EXPECT_EQ(f->save(), c.saved);
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(f->focus, c.focus);
        // A refused save leaves the panel open with what was typed; only a successful one ends the
        // editing.
        EXPECT_EQ(f->editing(), !c.saved);
        EXPECT_EQ(count("SELECT count(*) FROM budb"), c.saved ? 1 : 0);
    }
}

TEST_F(PlanSave, ANewRowIsWrittenWithItsScopeAndTheGridStandsOnIt) {
    // A row already in the grid, so that standing on the new one is more than standing on the only
    // one.
    plan({.stat = "213"});
    auto f = window("R");
    f->startAdd();
    fillExpenditure(*f);
    f->panel.statan = "01";
    f->panel.koran = "K1";
    f->panel.id_means = means;
    f->panel.year3 = Money::fromWhole(7);
    ASSERT_TRUE(f->save());
    // save() leaves the new row's key here, and the query below finds the row by it rather than by
    // its codes.
    const auto key = f->int_counter_for_set;
    auto row = db->query(
        u"SELECT c_org, vidb, podrazd, fl_what, data, razdel, stat, statadm, "
        u"statan, koran, id_means, sum1, year3 FROM budb WHERE c_tab = ?",
        {key});
    ASSERT_TRUE(row && row->size() == 1);
    const auto r = (*row)[0];
    EXPECT_EQ(r[0].integer(), 5);
    EXPECT_EQ(r[1].text(), "1");
    // "0000000000" stands for no subdivision in the expenditure plan; the income plan stores an
    // empty text instead.
    EXPECT_EQ(r[2].text(), "0000000000");
    EXPECT_EQ(r[3].text(), "R");
    // A row typed in bears a date within the year, while rows brought by the copy button are dated
    // 1 January. Reads of a year have to allow for both.
    EXPECT_EQ(r[4].text(), "2030-03-15");
    EXPECT_EQ(r[5].text(), "0102");
    EXPECT_EQ(r[6].text(), "211");
    EXPECT_EQ(r[7].text(), "075");
    EXPECT_EQ(r[8].text(), "01");
    EXPECT_EQ(r[9].text(), "K1");
    EXPECT_EQ(r[10].integer(), means);
    EXPECT_EQ(r[11].real(), 100.0);
    EXPECT_EQ(r[12].real(), 7.0);
    ASSERT_NE(f->currentRow(), nullptr);
    EXPECT_EQ(f->currentRow()->c_tab, key);
    EXPECT_FALSE(f->editing());
    // The next new row keeps the codes but its article, and starts at zero.
    f->startAdd();
    EXPECT_EQ(f->panel.stat, "");
    EXPECT_EQ(f->panel.statadm, "075");
    EXPECT_EQ(f->panel.cstat, "0110000010");
    EXPECT_EQ(f->panel.koran, "K1");
    EXPECT_EQ(f->panel.id_means, means);
    EXPECT_EQ(f->panel.sum1, Money());
}

TEST_F(PlanSave, NoRowIsStoredWhileNoOrganisationIsChosen) {
    // A new database before its first organisation is made: a row kept for none would be read
    // by no plan report, and the organisation made later would not see it either.
    session->pub.m_kodorg = 0;
    auto f = window("R");
    f->startAdd();
    fillExpenditure(*f);
    answers.expect("Не выбрана рабочая организация");
    EXPECT_FALSE(f->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(f->editing());
    EXPECT_EQ(count("SELECT count(*) FROM budb"), 0);
}

TEST_F(PlanSave, DuplicatesAreTheSameCodesUnderTheSameScope) {
    // The row every case is compared with stands outside any subdivision and under budget kind
    // "1".
    plan({.stat = "211", .sum1 = 5});
    struct Case {
        const char* name;
        const char* podrazdRow;  // the subdivision chosen
        int kindRow;
        bool refused;
    } cases[] = {
        {"same codes, other sums", "0000000000", 3, true},
        {"other subdivision", "0102000000", 3, false},
        {"other budget kind", "0000000000", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = window("R");
        f->choosePodrazd(QString::fromUtf8(c.podrazdRow) == QLatin1String("0000000000") ? 0 : 1);
        f->chooseVidb(c.kindRow);
        f->startAdd();
        fillExpenditure(*f);
        // The sums differ on purpose: a duplicate is judged by codes and scope, and 999 against 5
        // must not make it another article.
        f->panel.sum1 = Money::fromWhole(999);
        if (c.refused) {
            answers.expect("Такая статья уже существует !!!");
        }
        EXPECT_EQ(f->save(), !c.refused);
        EXPECT_TRUE(answers.finished());
    }
    // A peer's row saved meanwhile counts, though the grid has not shown it.
    auto f = window("R");
    f->startAdd();
    fillExpenditure(*f, "213");
    // Written after the window has read its rows, so the refusal can come only from a look at the
    // table during save().
    plan({.stat = "213"});
    answers.expect("Такая статья уже существует !!!");
    EXPECT_FALSE(f->save());
}

// The same article saved on another workstation while this one's question about a code is
// on the screen: the save is asked again under the write lock and refused, where the article
// stood twice in the plan.
TEST_F(PlanSave, AnArticleSavedElsewhereDuringTheQuestionsIsNotWrittenTwice) {
    // Answers that act at a chosen moment: the hook runs when the confirming question appears and
    // before it is answered, so its changes are in the table by the time save() goes on.
    struct Acting : ScriptedAnswers {
        std::function<void()> onQuestion;
        int messageBox(const QString& text, int flags, const QString& caption) override {
            if (onQuestion && text.contains(QStringLiteral("Подтвердите запись"))) {
                onQuestion();
            }
            return ScriptedAnswers::messageBox(text, flags, caption);
        }
    };
    const auto rows = [&] { return count("SELECT count(*) FROM budb WHERE rtrim(stat) = '999'"); };
    // Both ways into a duplicate are tried, a new row and an existing one changed into the
    // article, because a check made for additions alone would let the second through.
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "a row changed into the article" : "a new row");
        ASSERT_TRUE(db->exec(u"DELETE FROM budb WHERE rtrim(stat) = '999'"));
        if (change) {
            // The row to be changed starts under 213 and so is no duplicate until its article is
            // retyped.
            plan({.stat = "213"});
        }
        auto f = window("R");
        if (change) {
            ASSERT_TRUE(f->startChange());
        } else {
            f->startAdd();
        }
        // 999 is a code that save() asks about. With an accepted article there would be no
        // question and the hook would never run.
        fillExpenditure(*f, "999");
        Acting acting;
        acting.onQuestion = [&] { plan({.stat = "999"}); };
        // Two messages in this order: the question, answered Yes, and then the refusal, which the
        // second check for duplicates gives. The first check had passed, as the row did not exist
        // yet.
        acting.expect("Код Экономической статьи", ui::kAnswerYes)
            .expect("Такая статья уже существует !!!");
        EXPECT_FALSE(f->save());
        EXPECT_TRUE(acting.finished());
        // The one row is the other workstation's; ours was not written.
        EXPECT_EQ(rows(), 1);
        EXPECT_TRUE(f->editing());
    }
}

TEST_F(PlanSave, AChangedRowIsNoDuplicateOfItselfAndKeepsItsScopeAndAmendments) {
    const auto key = plan({.stat = "211", .sum1 = 5, .sum2 = 6});
    ASSERT_TRUE(db->exec(u"UPDATE budb SET month3 = 4 WHERE c_tab = ?", {key}));
    ASSERT_TRUE(budget::addAmendment(*db, budget::planTables(false), key, QDate(2030, 3, 1), "sum2",
                                     Money::fromWhole(1)));
    auto f = window("R");
    ASSERT_TRUE(f->startChange());
    EXPECT_EQ(f->panel.statadm, "075");
    EXPECT_EQ(f->panel.stat, "211");
    EXPECT_EQ(f->panel.section, "0102");
    // 6 as entered and 1 of amendment: the panel shows the amended sum.
    EXPECT_EQ(f->panel.sum2, Money::fromWhole(7));
    f->panel.sum1 = Money::fromWhole(50);
    ASSERT_TRUE(f->save());
    // month3 has no part in the change, so the save must leave it at 4 instead of writing the row
    // anew from the panel.
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE c_tab = ? AND sum1 = 50 AND month3 = 4 AND "
                    "podrazd = '0000000000'",
                    {key}),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM budb_history WHERE c_budb = ?", {key}), 1);
    // The plan as at a date is the present sum less the amendments dated after it: 7 - 1 = 6 on 28
    // February, the day before the amendment of 1 March.
    EXPECT_EQ(budget::planAsAt(*db, budget::planTables(false), key, "sum2", QDate(2030, 2, 28)),
              Money::fromWhole(6));
    // Changing with "Все бюджеты" chosen is refused as adding is.
    f->chooseVidb(0);
    // The change may be started with all budgets chosen; the refusal comes at the save, and the
    // panel stays open until cancel().
    ASSERT_TRUE(f->startChange());
    answers.expect("Выберите вид бюджета, на который занести данные.");
    EXPECT_FALSE(f->save());
    EXPECT_TRUE(f->editing());
    f->cancel();
    EXPECT_FALSE(f->editing());
}

TEST_F(PlanSave, IncomeAndSourceCodesAreAskedAboutAndKeptInTheirLayout) {
    auto d = window("D");
    d->startAdd();
    d->panel.docAdm = "182";
    d->panel.docCode = "1 01 02010 01 1000 110";
    d->panel.kosgu = "101";
    d->panel.sum1 = Money::fromWhole(10);
    ASSERT_TRUE(d->save());
    // Administrator and code are joined with a blank into razdel and the kosgu goes into statan.
    // Article and subdivision are stored as empty texts, not null, since the query compares them
    // with ''.
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE razdel = '182 1 01 02010 01 1000 110' AND "
                    "statan = '101' AND stat = '' AND podrazd = '' AND fl_what = 'D'"),
              1);
    d->startAdd();
    d->panel.docAdm = "182";
    d->panel.docCode = "1 01 99999 01 1000 110";
    answers.expect("Код Доходов - некорректен !!!\n\nПодтвердите запись.", ui::kAnswerNo);
    EXPECT_FALSE(d->save());
    EXPECT_EQ(d->focus, Focus::Doh);
    // No startAdd() in between: after a No the same panel is still being edited and can be saved
    // again with another answer.
    answers.expect("Код Доходов", ui::kAnswerYes);
    EXPECT_TRUE(d->save());

    auto i = window("I");
    i->startAdd();
    i->panel.docAdm = "";
    i->panel.docCode = "";
    // Both halves of the code empty count as no code at all, which is refused outright, while an
    // unknown code can be confirmed.
    answers.expect("Раздел должен быть заполнен !!!");
    EXPECT_FALSE(i->save());
    EXPECT_EQ(i->focus, Focus::Doh);
    i->panel.docAdm = "992";
    i->panel.docCode = "01 05 02 01 10 0000 510";
    i->panel.statan = "X";  // the sources plan keeps no analytic articles
    ASSERT_TRUE(i->save());
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE fl_what = 'I' AND statan = '' AND razdel = "
                    "'992 01 05 02 01 10 0000 510'"),
              1);
    EXPECT_TRUE(answers.finished());
}

// The administrator takes the first three places of razdel however many of them were typed:
// the code starts at the fifth, where the names, the reports and "Изменить." read it.
TEST_F(PlanSave, AnAdministratorTypedShortLeavesTheCodeInItsPlace) {
    const struct {
        // "18" is filled up to three places and a blank follows, giving "18  1 01 ..."; no
        // administrator gives four blanks. In both the code begins at the fifth place.
        const char* adm;
        const char* razdel;
    } cases[] = {{"18", "18  1 01 02010 01 1000 110"}, {"", "    1 01 02010 01 1000 110"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adm);
        ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
        auto d = window("D");
        d->startAdd();
        d->panel.docAdm = c.adm;
        d->panel.docCode = "1 01 02010 01 1000 110";
        d->panel.sum1 = Money::fromWhole(10);
        ASSERT_TRUE(d->save());
        auto stored = db->scalar(u"SELECT razdel FROM budb");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->text(), c.razdel);
        // The name is found by the code within razdel, so it would come out wrong or empty if the
        // code had moved by a place.
        EXPECT_EQ(d->currentRow()->im, "НДФЛ");
        ASSERT_TRUE(d->startChange());
        // Trimmed because the administrator may come back with the blanks that fill its three
        // places; the code below must match exactly.
        EXPECT_EQ(d->panel.docAdm.trimmed(), c.adm);
        EXPECT_EQ(d->panel.docCode, "1 01 02010 01 1000 110");
    }
    EXPECT_TRUE(answers.finished());
}

// The code column joins the administrator and the article with a blank whatever their
// widths: a row of no administrator or of a short one is still changed on its own article.
TEST_F(PlanSave, ChangingARowKeepsItsEconomicArticleWhateverTheAdministratorsWidth) {
    // With "7" the joined column reads "7 211". Cut at the four places that suit "075", it would
    // leave "1" for the article.
    for (const char* statadm : {"", "7", "075"}) {
        SCOPED_TRACE(statadm);
        ASSERT_TRUE(db->exec(u"DELETE FROM budb"));
        const auto key = plan({.stat = "211", .statadm = statadm, .sum1 = 5});
        auto f = window("R");
        ASSERT_TRUE(f->startChange());
        EXPECT_EQ(f->panel.statadm, statadm);
        EXPECT_EQ(f->panel.stat, "211");
        f->panel.sum1 = Money::fromWhole(8);
        ASSERT_TRUE(f->save());
        EXPECT_EQ(
            count("SELECT count(*) FROM budb WHERE c_tab = ? AND stat = '211' AND statadm = ? "
                  "AND sum1 = 8",
                  {key, statadm}),
            1);
    }
    EXPECT_TRUE(answers.finished());
}

// Two workstations change one row: the later save is refused, its panel keeps what was typed,
// and changed again the row shows the other's sum and keeps it beside its own.
TEST_F(PlanSave, OfTwoChangesOfOneRowTheLaterIsRefusedAndNothingIsLost) {
    const auto key = plan({.stat = "211", .sum1 = 5, .sum2 = 6});
    // The peer is a program of its own with the same database folder open. ask() waits for its
    // reply, which fixes the order of the steps between the two.
    test::Peer peer{QStringLiteral(PLAN_PEER_PATH)};
    ASSERT_EQ(peer.ask("open " + db->folder()), "ok");
    auto f = window("R");
    ASSERT_TRUE(f->startChange());
    // The other's change falls between the opening of the panel and the save. It touches sum2 and
    // this window sum1, but a change to any part of the row read at the start is enough for this
    // refusal to be due here.
    ASSERT_EQ(peer.ask(QStringLiteral("change %1 sum2 9").arg(key)), "ok");
    f->panel.sum1 = Money::fromWhole(50);
    answers.expect(
        "Запись изменена с другого рабочего места после того, как карточка была открыта. "
        "Запись не произведена");
    EXPECT_FALSE(f->save());
    EXPECT_TRUE(f->editing());
    EXPECT_EQ(f->panel.sum1, Money::fromWhole(50));
    // 5 and 9: the other's sum is in, ours is not. Writing the panel now would have put the old 6
    // back over the 9.
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE c_tab = ? AND sum1 = 5 AND sum2 = 9", {key}),
              1);

    f->cancel();
    // Starting again reads the row afresh, so the panel has the 9 and the save below can go
    // through with both sums.
    ASSERT_TRUE(f->startChange());
    EXPECT_EQ(f->panel.sum2, Money::fromWhole(9));
    f->panel.sum1 = Money::fromWhole(50);
    ASSERT_TRUE(f->save());
    EXPECT_EQ(count("SELECT count(*) FROM budb WHERE c_tab = ? AND sum1 = 50 AND sum2 = 9", {key}),
              1);

    // A row the other changes between this window's read and "Изменить." is shown as it is.
    ASSERT_EQ(peer.ask(QStringLiteral("change %1 statdop 77").arg(key)), "ok");
    // No refresh of the grid comes before this, so the 77 can only have been read from the table
    // by startChange() itself.
    ASSERT_TRUE(f->startChange());
    EXPECT_EQ(f->panel.statdop, "77");
    f->cancel();
    // And one it deletes meanwhile is not brought back.
    ASSERT_TRUE(db->exec(u"DELETE FROM budb WHERE c_tab = ?", {key}));
    answers.expect("Запись удалена с другого рабочего места. Список обновлен.");
    EXPECT_FALSE(f->startChange());
    EXPECT_FALSE(f->editing());
    peer.send("quit");
    EXPECT_TRUE(answers.finished());
}

TEST_F(PlanSave, TheFieldChecksWhenTheFocusLeaves) {
    // Analytic article 01 is entered for article 211 and this year, so the check goes by the pair:
    // "01" passes under 211 and fails under 213. An empty field always passes here, as the
    // analytic article may be left out.
    ASSERT_TRUE(db->insert(u"table_stat_an", {{"stat", "211"}, {"kod", "01"}, {"fl_year", kYear}}));
    ASSERT_TRUE(db->insert(u"table_stat_dop", {{"kod", "D1"}}));
    ASSERT_TRUE(db->insert(u"table_spr_koran2", {{"kod", "K2"}}));
    auto f = window("R");
    f->startAdd();
    EXPECT_TRUE(f->leaveStAn("01", "211"));
    EXPECT_FALSE(f->leaveStAn("02", "211"));
    EXPECT_FALSE(f->leaveStAn("01", "213"));
    EXPECT_TRUE(f->leaveStAn("", "211"));
    EXPECT_TRUE(f->leaveStDop("D1"));
    EXPECT_FALSE(f->leaveStDop("D2"));
    f->leaveKorAn(2, "K2");
    answers.expect("нет такой позиции \"Кор.Ан.3\" в справочнике !");
    // Each of these fields has a directory of its own: K2 is entered in the second, so the same
    // code is unknown in the third. The call above must show nothing, as no message is scripted
    // for it.
    f->leaveKorAn(3, "K2");
    EXPECT_TRUE(answers.finished());
}

// --- deletion and amendments --------------------------------------------------------------------

TEST_F(PlanWindowTest, DeletionReturnsToTheNextRowOrTheOneBefore) {
    const auto a = plan({.stat = "211"});
    const auto b = plan({.stat = "213"});
    const auto c = plan({.stat = "999"});
    // The amendment is put on the row that is deleted first, to see it go together with its row.
    ASSERT_TRUE(budget::addAmendment(*db, budget::planTables(false), b, QDate(2030, 3, 1), "sum1",
                                     Money::fromWhole(1)));
    auto f = window("R");
    // The rows stand in the order of their articles, so index 1 is 213; after it is gone the grid
    // stands on 999.
    f->current = 1;
    answers.expect("Удалить запись ?", ui::kAnswerYes);
    ASSERT_TRUE(f->deleteRow());
    EXPECT_EQ(f->currentRow()->c_tab, c);
    EXPECT_EQ(count("SELECT count(*) FROM budb_history"), 0);
    answers.expect("Удалить запись ?", ui::kAnswerNo);
    EXPECT_FALSE(f->deleteRow());
    answers.expect("Удалить запись ?", ui::kAnswerYes);
    ASSERT_TRUE(f->deleteRow());  // the last row: the one before
    EXPECT_EQ(f->currentRow()->c_tab, a);
    answers.expect("Удалить запись ?", ui::kAnswerYes);
    ASSERT_TRUE(f->deleteRow());  // the only row: none
    EXPECT_EQ(f->currentRow(), nullptr);
    EXPECT_EQ(f->int_counter_for_set, 0);
    EXPECT_EQ(answers.shown()[0].caption, " Подтверждение");
}

TEST_F(PlanWindowTest, AFailureInTheSecondStatementKeepsTheRowAndItsAmendments) {
    const auto key = plan({.stat = "211"});
    ASSERT_TRUE(budget::addAmendment(*db, budget::planTables(false), key, QDate(2030, 3, 1), "sum1",
                                     Money::fromWhole(1)));
    // The trigger fires for each amendment deleted, so the row needs the one above for it to fire
    // at all. It aborts the delete on budb_history, and the deletion of the plan row must be
    // undone with it. Being temporary, it is seen by this connection alone.
    ASSERT_TRUE(
        db->exec(u"CREATE TEMP TRIGGER no_history BEFORE DELETE ON budb_history BEGIN "
                 u"SELECT RAISE(ABORT, 'kept'); END"));
    auto f = window("R");
    answers.expect("Удалить запись ?", ui::kAnswerYes);
    answers.expect("");  // the error handler's report
    EXPECT_FALSE(f->deleteRow());
    EXPECT_EQ(count("SELECT count(*) FROM budb"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM budb_history"), 1);
}

TEST_F(PlanWindowTest, ALimitRowIsDeletedFromTheLimitsAlone) {
    const auto allocation = plan({.stat = "211"});
    const auto limit = plan({.stat = "211"}, "limb");
    // With equal keys a delete sent to the wrong table would also find a row and seem to succeed,
    // so the counts of all four tables are needed below.
    ASSERT_EQ(allocation, limit);  // the same key in both tables
    ASSERT_TRUE(budget::addAmendment(*db, budget::planTables(false), allocation, QDate(2030, 3, 1),
                                     "sum1", Money::fromWhole(1)));
    ASSERT_TRUE(budget::addAmendment(*db, budget::planTables(true), limit, QDate(2030, 3, 1),
                                     "sum1", Money::fromWhole(1)));
    auto f = window("R", true);
    answers.expect("Удалить запись ?", ui::kAnswerYes);
    ASSERT_TRUE(f->deleteRow());
    EXPECT_EQ(count("SELECT count(*) FROM limb"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM limb_history"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM budb"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM budb_history"), 1);
}

TEST_F(PlanWindowTest, TheAmendmentsLabelKeyAndAnAmendmentByDate) {
    const auto key = plan({.stat = "211", .sum2 = 200});
    auto f = window("R");
    // Administrator, section, target article, kind of expenditure and article, in this order; the
    // amendments window is given this text to show which row it belongs to.
    EXPECT_EQ(f->amendmentLabel(), "075  0102 0110000010 111  211");
    EXPECT_EQ(f->takeAmendmentKey(), key);
    EXPECT_EQ(f->int_counter_for_set, key);

    budget::form_budb_new_his his(*session, key, f->amendmentLabel(), false);
    ASSERT_TRUE(his.Init());
    his.field_izm = "sum2";
    his.date_oper = QDate(2030, 3, 10);
    his.sum_izm = Money::fromWhole(-50);
    ASSERT_TRUE(his.add());
    ASSERT_EQ(his.rows().size(), 1u);
    // The amendment was written through another window, and the grid keeps the old sum until it is
    // read again: 200 - 50 = 150.
    f->refreshrecordsource();
    EXPECT_EQ(f->currentRow()->sum2, Money::fromWhole(150));
    const auto t = budget::planTables(false);
    // An amendment counts from its own day on: on the 9th it is taken back, 150 + 50 = 200, and on
    // the 10th it is already in.
    EXPECT_EQ(budget::planAsAt(*db, t, key, "sum2", QDate(2030, 3, 9)), Money::fromWhole(200));
    EXPECT_EQ(budget::planAsAt(*db, t, key, "sum2", QDate(2030, 3, 10)), Money::fromWhole(150));
    EXPECT_EQ(budget::planAsAt(*db, t, key, "sum2", QDate(2030, 12, 31)), Money::fromWhole(150));
    // A successful add() clears the sum, so pressing again does not write the same amendment twice
    // but asks for a sum.
    answers.expect("Укажите сумму уточнения.");
    EXPECT_FALSE(his.add());

    // The grid on no row passes the key 0, which has no amendments.
    f->current = -1;
    EXPECT_EQ(f->takeAmendmentKey(), 0);
    budget::form_budb_new_his none(*session, 0, f->amendmentLabel(), false);
    answers.expect("Не выбрана запись для уточнения");
    EXPECT_FALSE(none.Init());
    EXPECT_EQ(count("SELECT count(*) FROM budb_history"), 1);

    // The row deleted at another workstation while its amendments are open: the amendment is
    // not written, and the user is told why rather than asked to try again.
    ASSERT_TRUE(budget::deletePlanRow(*db, t, key));
    // A sum is entered first, or add() would stop at the missing sum and never come to the deleted
    // row.
    his.sum_izm = Money::fromWhole(5);
    answers.expect("Запись удалена с другого рабочего места. Запись не произведена.");
    EXPECT_FALSE(his.add());
    EXPECT_TRUE(answers.finished());
    // The row's own amendment went with it, and the one just refused did not take its place.
    EXPECT_EQ(count("SELECT count(*) FROM budb_history"), 0);
}

// An amendment belongs to its row's plan year: one dated in another year would be taken off
// the plan as at a date of the year (or never), and counted among the changes of a month of
// the year by its month alone.
TEST_F(PlanWindowTest, AnAmendmentIsDatedInItsRowsPlanYear) {
    const auto key = plan({.stat = "211", .sum1 = 100});
    budget::form_budb_new_his his(*session, key, QStringLiteral("211"), false);
    ASSERT_TRUE(his.Init());
    const struct {
        QDate date;
        // The first and the last day of the year and the day on either side of them, since the
        // year's limits are included.
        bool taken;
    } cases[] = {{QDate(2029, 12, 31), false},
                 {QDate(2030, 1, 1), true},
                 {QDate(2030, 12, 31), true},
                 {QDate(2031, 1, 1), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        his.date_oper = c.date;
        // The sum is given again on every round because add() clears it when it succeeds.
        his.sum_izm = Money::fromWhole(-10);
        if (!c.taken) {
            answers.expect("Дата уточнения должна быть в году плана: с 01.01.2030 по 31.12.2030.");
        }
        EXPECT_EQ(his.add(), c.taken);
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(count("SELECT count(*) FROM budb_history WHERE date_oper = ?", {c.date}),
                  c.taken ? 1 : 0);
    }
    // Two of the four were taken: 100 - 10 - 10 = 80. The refused ones left neither an amendment
    // nor a change in the row's sum.
    EXPECT_EQ(count("SELECT sum1 FROM budb WHERE c_tab = ?", {key}), 80);
}

TEST_F(PlanWindowTest, AYearNotPreparedDoesNotOpen) {
    ASSERT_TRUE(db->exec(u"DELETE FROM korschb"));
    answers.expect("Заполните справочники КБК на текущий год.");
    // Built directly and not through window(), which expects Init() to succeed.
    form_budb f(*session, "R", false);
    EXPECT_FALSE(f.Init());
}

}  // namespace
}  // namespace vorn::test
