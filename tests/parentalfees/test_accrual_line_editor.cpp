#include "parentalfees/accruals/accrual_line_editor.h"

#include "group_month_fixture.h"

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

using Editor = AccrualLineEditor;

// July's unposted accrual of group 1 with two ordinary lines and a correction, July's posted
// accrual of group 4 and June's accrual of group 1.
class AccrualLines : public test::GroupMonthFixture {
protected:
    void SetUp() override {
        GroupMonthFixture::SetUp();
        ASSERT_TRUE(db->execScript(kAccruals));
    }
    static constexpr QStringView kAccruals =
        uR"(
        INSERT INTO RP_Nachisl (ID, ID_Grup, Date, ID_Provodka) VALUES
            (1, 1, '2024-07-01', -1), (2, 4, '2024-07-01', 40), (3, 1, '2024-06-01', -1);
        INSERT INTO RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Day, Clock, Summa, DateKor,
                                    ID_Kor, ID_Comment) VALUES
            (10, 1, 1, 1, 23, 230, 2300, '', 0, 0), (11, 1, 3, 0.5, 23, 230, 1150, '', 0, 0),
            (12, 1, 1, 1, 0, 0, -100, '2024-07-05', 10, 0),
            (20, 2, 2, 1, 8, 80, 800, '', 0, 0), (30, 3, 1, 1, 20, 200, 2000, '', 0, 0);
    )";
    std::unique_ptr<Editor> open(Editor::Kind kind, const QVariantList& args) {
        auto e = std::make_unique<Editor>(*db, answers, org, 5, workDate, kind);
        if (!e->Init(args)) {
            return nullptr;
        }
        return e;
    }
    QStringList line(std::int64_t id) {
        return rows(
            u"SELECT ID_Nachisl, ID_Dety, Kof, Day, Clock, Summa, DateKor, ID_Kor, "
            u"ID_Comment FROM RP_NachislList WHERE ID = ?",
            {id});
    }
};

TEST_F(AccrualLines, ANewCorrectionOfALineOfTheMonth) {
    auto e = open(Editor::Kind::NewCorrection, {});
    ASSERT_TRUE(e);
    QStringList offered;
    for (const auto& c : e->correctable()) {
        offered << QString::number(c.line) + " " + c.text;
    }
    // Neither the posted accrual's line, nor June's, nor the correction.
    EXPECT_EQ(offered, QStringList({"11 Солнышко, Иванов Пётр Ильич, 1150.00",
                                    "10 Солнышко, Иванов Пётр Ильич, 2300.00"}));
    answers.expect("Выберите строку начисления.");
    EXPECT_FALSE(e->save());
    e->chooseCorrected(20);  // not offered
    EXPECT_EQ(e->corrected(), std::nullopt);
    e->chooseCorrected(11);
    e->m_Summa = *Money::parse(u"-50.25");
    ASSERT_TRUE(e->save());
    EXPECT_EQ(line(e->G_Return), QStringList({"1|3|0.5|0|0|-50.25|2024-07-15|11|0"}));
    EXPECT_TRUE(answers.finished());
}

TEST_F(AccrualLines, TheCorrectionEditorEditsACorrectionOrMakesOne) {
    auto edit = open(Editor::Kind::Correction, {"RP_NachislList", 12});
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->m_Summa, Money::fromWhole(-100));
    edit->m_Summa = Money::fromWhole(-150);
    ASSERT_TRUE(edit->save());
    EXPECT_EQ(edit->G_Return, 12);
    EXPECT_EQ(line(12), QStringList({"1|1|1|0|0|-150|2024-07-15|10|0"}));

    auto make = open(Editor::Kind::Correction, {"RP_NachislList", 10});
    ASSERT_TRUE(make);
    EXPECT_EQ(make->subject(), "Солнышко, Иванов Пётр Ильич");
    make->m_Summa = Money::fromWhole(30);
    ASSERT_TRUE(make->save());
    EXPECT_GT(make->G_Return, 30);
    EXPECT_EQ(line(make->G_Return), QStringList({"1|1|1|0|0|30|2024-07-15|10|0"}));

    // Refused, said, and nothing opened: a posted accrual, another month, a missing line,
    // another table.
    struct Case {
        QVariantList args;
        const char* said;
    } cases[] = {
        {{"RP_NachislList", 20}, "уже проведено"},
        {{"RP_NachislList", 30}, "не к рабочему месяцу"},
        {{"RP_NachislList", 99}, "не найдена"},
        {{"RP_ViplateList", 10}, "не найдена"},
    };
    for (const auto& c : cases) {
        answers.expect(c.said);
        EXPECT_FALSE(open(Editor::Kind::Correction, c.args)) << c.said;
    }
    EXPECT_TRUE(answers.finished());
}

TEST_F(AccrualLines, AChildsLineUnderTheGroupsAccrual) {
    auto e = open(Editor::Kind::Line, {QVariant(), QDate(2024, 7, 20), 2, 1});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->subject(), "Солнышко, Петрова Анна Олеговна");
    e->m_Kof = *Editor::Coefficient::parse(u"0.5");
    e->m_Day = 8;
    e->m_Clock = Money::fromWhole(80);
    e->m_Summa = Money::fromWhole(401);
    org.RP_Set_Round(0);
    ASSERT_TRUE(e->save());
    EXPECT_EQ(line(e->G_Return), QStringList({"1|2|0.5|8|80|401||0|0"}));

    auto again = open(Editor::Kind::Line, {e->G_Return});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->m_Day, 8);
    again->m_Day = -1;
    answers.expect("не могут быть меньше нуля");
    EXPECT_FALSE(again->save());
    again->m_Day = 9;
    ASSERT_TRUE(again->save());
    EXPECT_EQ(line(e->G_Return).value(0).section('|', 3, 3), "9");

    // A group without an accrual of the month, a posted one, a correction line.
    answers.expect("нет начисления");
    EXPECT_FALSE(open(Editor::Kind::Line, {QVariant(), QDate(2024, 7, 20), 2, 3}));
    answers.expect("уже проведено");
    EXPECT_FALSE(open(Editor::Kind::Line, {QVariant(), QDate(2024, 7, 20), 2, 4}));
    answers.expect("не найдена");
    EXPECT_FALSE(open(Editor::Kind::Line, {12}));
    EXPECT_TRUE(answers.finished());
}

// The amount typed is stored as it was typed: one that the fee rounding (whole roubles, or
// kopecks) would change is refused with a message, not stored rounded.
TEST_F(AccrualLines, AnAmountTheRoundingWouldChangeIsRefused) {
    struct Case {
        Editor::Kind kind;
        QVariantList args;
        int precision;
        const char* typed;
        const char* said;  // nothing: stored as typed
        const char* stored;
    } cases[] = {
        {Editor::Kind::Correction, {"RP_NachislList", 12}, 0, "-150.50", "в целых рублях", ""},
        {Editor::Kind::Correction, {"RP_NachislList", 12}, 0, "-150", nullptr, "-150"},
        {Editor::Kind::Correction, {"RP_NachislList", 12}, 2, "-150.50", nullptr, "-150.5"},
        {Editor::Kind::Line, {11}, 0, "400.50", "в целых рублях", ""},
        {Editor::Kind::Line, {11}, 0, "-0.49", "в целых рублях", ""},
        {Editor::Kind::Line, {11}, 0, "400", nullptr, "400"},
    };
    for (const auto& c : cases) {
        org.RP_Set_Round(c.precision);
        auto e = open(c.kind, c.args);
        ASSERT_TRUE(e) << c.typed;
        const QString before = line(c.args.last().toLongLong()).value(0);
        e->m_Summa = *Money::parse(QString::fromLatin1(c.typed));
        if (c.said) {
            answers.expect(c.said);
            EXPECT_FALSE(e->save()) << c.typed;
            EXPECT_EQ(line(c.args.last().toLongLong()).value(0), before) << c.typed;
        } else {
            ASSERT_TRUE(e->save()) << c.typed;
            EXPECT_EQ(line(e->G_Return).value(0).section('|', 5, 5), c.stored) << c.typed;
        }
        EXPECT_TRUE(answers.finished()) << c.typed;
    }
}

TEST_F(AccrualLines, AnAccrualPostedMeanwhileIsNotWritten) {
    auto e = open(Editor::Kind::Correction, {"RP_NachislList", 12});
    ASSERT_TRUE(e);
    auto n = open(Editor::Kind::Line, {QVariant(), QDate(2024, 7, 20), 2, 1});
    ASSERT_TRUE(n);
    ASSERT_TRUE(db->exec(u"UPDATE RP_Nachisl SET ID_Provodka = 41 WHERE ID = 1"));
    e->m_Summa = Money::fromWhole(1);
    answers.expect("уже проведено");
    EXPECT_FALSE(e->save());
    answers.expect("уже проведено");
    EXPECT_FALSE(n->save());
    EXPECT_EQ(line(12), QStringList({"1|1|1|0|0|-100|2024-07-05|10|0"}));
    EXPECT_EQ(count(u"RP_NachislList"), 5);
    EXPECT_EQ(e->G_Return, -1);
    EXPECT_TRUE(answers.finished());
}

// A line or a correction changed or deleted at another workstation while its window was open,
// the accrual saved again there among them (its ordinary lines written anew): the save says so
// and writes nothing, and the window keeps what was typed. The accrual posted there is told
// as before, whatever else changed with it; a change of another line is no change of this one.
TEST_F(AccrualLines, ALineChangedOrDeletedMeanwhileIsNotOverwritten) {
    const QString deleted = "Запись удалена с другого рабочего места. Запись не произведена.";
    const QString changed =
        "Запись изменена с другого рабочего места после того, как карточка была открыта. Запись "
        "не произведена: закройте карточку и откройте её снова.";
    struct Case {
        Editor::Kind kind;
        QVariantList args;
        QString other;
        QString said;  // empty: saved
    } cases[] = {
        {Editor::Kind::Line,
         {10},
         "UPDATE RP_NachislList SET Day = 20, Summa = 2000 WHERE ID = 10",
         changed},
        {Editor::Kind::Line, {10}, "UPDATE RP_NachislList SET Kof = 0.75 WHERE ID = 10", changed},
        {Editor::Kind::Line,
         {10},
         "DELETE FROM RP_NachislList WHERE ID_Nachisl = 1 AND DateKor = ''; INSERT INTO "
         "RP_NachislList (ID, ID_Nachisl, ID_Dety, Kof, Day, Clock, Summa, DateKor, ID_Kor, "
         "ID_Comment) VALUES (13, 1, 1, 1, 22, 220, 2200, '', 0, 0)",
         deleted},
        {Editor::Kind::Correction,
         {"RP_NachislList", 12},
         "UPDATE RP_NachislList SET Summa = -120 WHERE ID = 12",
         changed},
        {Editor::Kind::Correction,
         {"RP_NachislList", 12},
         "DELETE FROM RP_NachislList WHERE ID = 12",
         deleted},
        {Editor::Kind::Line,
         {10},
         "UPDATE RP_NachislList SET Summa = 1 WHERE ID = 10; UPDATE RP_Nachisl SET ID_Provodka "
         "= 41 WHERE ID = 1",
         "Начисление уже проведено: его строки не изменяются."},
        {Editor::Kind::Line, {10}, "UPDATE RP_NachislList SET Summa = 1 WHERE ID = 11", ""},
    };
    const auto all = [this] {
        return rows(
                   u"SELECT ID, ID_Nachisl, ID_Dety, Kof, Day, Clock, Summa, DateKor, ID_Kor FROM "
                   u"RP_NachislList ORDER BY ID")
            .join(" / ");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other.toStdString());
        ASSERT_TRUE(db->execScript(u"DELETE FROM RP_Nachisl; DELETE FROM RP_NachislList;"));
        ASSERT_TRUE(db->execScript(kAccruals));
        auto e = open(c.kind, c.args);
        ASSERT_TRUE(e);
        ASSERT_TRUE(db->execScript(c.other));
        const QString before = all();
        if (c.kind == Editor::Kind::Line) {
            e->m_Kof = *Editor::Coefficient::parse(u"0.5");
            e->m_Day = 11;
            e->m_Clock = Money::fromWhole(110);
        }
        e->m_Summa = Money::fromWhole(-70);
        if (c.said.isEmpty()) {
            EXPECT_TRUE(e->save());
            EXPECT_EQ(line(10), QStringList({"1|1|0.5|11|110|-70||0|0"}));
            continue;
        }
        answers.expect(c.said);
        EXPECT_FALSE(e->save());
        EXPECT_EQ(e->G_Return, -1);
        EXPECT_EQ(all(), before);
        if (c.kind == Editor::Kind::Line) {
            EXPECT_EQ(e->m_Kof, *Editor::Coefficient::parse(u"0.5"));
            EXPECT_EQ(e->m_Day, 11);
            EXPECT_EQ(e->m_Clock, Money::fromWhole(110));
        }
        EXPECT_EQ(e->m_Summa, Money::fromWhole(-70));
        EXPECT_TRUE(answers.finished());
    }
}

}  // namespace
