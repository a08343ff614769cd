#include "treasury/schedules/header_templates.h"

#include "schedule_fixture.h"
#include "treasury/records/day_offsets.h"

namespace vorn::treasury {
namespace {

class Templates : public test::ScheduleDatabase {
protected:
    // Each call builds a new object over the same database, so what one step leaves for the next
    // passes through the tables alone.
    HeaderTemplates templates() {
        return HeaderTemplates(*db, session->ui(), kOrg, session->odate.GetCurDate());
    }
    // The list as the user works it: `act` presses its buttons.
    TemplateDialogs dialogs(std::function<void(grids::form_select_any2&)> act,
                            std::optional<QString> name = std::nullopt) {
        TemplateDialogs d;
        // Holds its own copy of the callback, since the returned dialogs are used after this
        // function has ended. The list's result is read after the callback, once its buttons have
        // set it.
        d.list = [act](grids::form_select_any2& list) {
            act(list);
            return list.result;
        };
        // The caption and the proposed name are checked on each call. Without a name the start
        // value goes back unchanged, which the button treats as Esc.
        d.name = [name](const QString& caption, const grids::EnterStringResult& start) {
            EXPECT_EQ(caption, QStringLiteral("Введите имя шаблона"));
            EXPECT_EQ(start.m_NewString, QStringLiteral("Новый шаблон"));
            return name ? grids::EnterStringResult{true, *name} : start;
        };
        return d;
    }
    static void choose(grids::form_select_any2& list, int row) {
        list.list().select(row);
        list.cmdOk();
    }
    std::int64_t rang(std::int64_t id, const char* table = "AP_Reestr_Template") {
        // A table name cannot be bound as a parameter, so it is put into the text; the ID is
        // bound.
        return count(QStringLiteral("SELECT Rang FROM %1 WHERE ID = ?").arg(table).toUtf8(), {id});
    }
    RegisterHeader registerOn(const QDate& date) {
        RegisterHeader h;
        h.NOM_R_RR = "7";
        h.DATE_R_RR = date;
        // The approval date lies one day after the register's, which a template stores as 1.
        // Without a register date it stays empty too.
        h.DATE_UTV_R_R = date.isValid() ? date.addDays(1) : QDate();
        h.ID_UBP = 11;
        h.KOD_PPP = "901";
        h.LS_UBP = "03111";
        h.NAME_BUD = "Бюджет";
        h.DOL_RUK = "Директор";
        return h;
    }
};

TEST_F(Templates, DatesKeepTheirDistanceFromTheRegistersDate) {
    RegisterHeader fifth = registerOn(QDate(2024, 3, 5));
    // The distance -100 doubles as the mark for an empty date, so a real date exactly 100 days
    // earlier comes back invalid, while -99 survives.
    fifth.DATE_POD_RR = QDate(2024, 3, 5).addDays(-100);  // saved as "no date"
    fifth.DATE_POD_RR_ISP = QDate(2024, 3, 5).addDays(-99);
    const auto id = templates().saveRegister("Март", fifth);
    ASSERT_TRUE(id);
    EXPECT_EQ(rang(*id), 0);

    RegisterHeader twentieth;
    twentieth.NOM_R_RR = "13";
    twentieth.DATE_R_RR = QDate(2024, 5, 20);
    // The target's date of 20 May stays and the offsets count from it: +1 gives 21 May. The apply
    // also raises Rang from 0 to 1.
    ASSERT_TRUE(templates().applyRegister(*id, twentieth));
    EXPECT_EQ(twentieth.DATE_R_RR, QDate(2024, 5, 20));
    EXPECT_EQ(twentieth.DATE_UTV_R_R, QDate(2024, 5, 21));
    EXPECT_FALSE(twentieth.DATE_POD_RR.isValid());
    EXPECT_EQ(twentieth.DATE_POD_RR_ISP, QDate(2024, 5, 20).addDays(-99));
    EXPECT_EQ(twentieth.NOM_R_RR, "13") << "the proposed number stays";
    EXPECT_EQ(twentieth.ID_UBP, 11);
    EXPECT_EQ(twentieth.LS_UBP, "03111");
    EXPECT_EQ(twentieth.ID_GRS, kNoRequisites);
    EXPECT_EQ(twentieth.DOL_RUK, "Директор");
    EXPECT_EQ(rang(*id), 1);

    // A register without a date counts from the working date and takes it.
    RegisterHeader undated;
    // The working date is 10 March 2024, so the offset 1 gives 11 March.
    ASSERT_TRUE(templates().applyRegister(*id, undated));
    EXPECT_EQ(undated.DATE_R_RR, QDate(2024, 3, 10));
    EXPECT_EQ(undated.DATE_UTV_R_R, QDate(2024, 3, 11));

    // An empty template number clears the number.
    RegisterHeader unnumbered = registerOn(QDate(2024, 3, 5));
    // The template's number works as a switch: the filled "7" above left the target's "13" alone,
    // the empty one here wipes it.
    unnumbered.NOM_R_RR.clear();
    const auto blank = templates().saveRegister("Без номера", unnumbered);
    ASSERT_TRUE(blank);
    ASSERT_TRUE(templates().applyRegister(*blank, twentieth));
    EXPECT_EQ(twentieth.NOM_R_RR, "");

    ASSERT_TRUE(db->exec(u"DELETE FROM AP_Reestr_Template WHERE ID = ?", {*blank}));
    RegisterHeader untouched = registerOn(QDate(2024, 6, 1));
    const RegisterHeader before = untouched;
    // With its template gone, apply reports failure and must leave the header as it was, not half
    // filled.
    EXPECT_FALSE(templates().applyRegister(*blank, untouched));
    EXPECT_EQ(untouched, before);
}

TEST_F(Templates, TheListShowsTheOrganisationsTemplatesMostUsedFirst) {
    const auto insert = [&](const char* name, int rang, int org) {
        EXPECT_TRUE(
            db->insert(u"AP_Reestr_Template", {{"ID_Org", org}, {"NAME", name}, {"Rang", rang}}));
    };
    insert("Бета", 1, kOrg);
    insert("Альфа", 1, kOrg);
    insert("Часто", 9, kOrg);
    insert("Чужой", 50, kOrg + 1);
    insert("Новый", 0, kOrg);
    QStringList shown;
    templates().choose(TemplateKind::Register, dialogs([&](grids::form_select_any2& list) {
                           for (int r = 0; r < list.list().rowCount(); ++r) {
                               shown << list.list().text(r, 1).trimmed();
                           }
                       }));
    // Rang sorts downwards and the name settles ties: Альфа precedes Бета at 1 although it was
    // inserted later. Чужой has the highest Rang, 50, but belongs to another organisation and is
    // left out.
    EXPECT_EQ(shown, QStringList({"Часто", "Альфа", "Бета", "Новый"}));
}

TEST_F(Templates, TheButtonAppliesSavesOrOverwrites) {
    RegisterHeader h = registerOn(QDate(2024, 3, 5));
    const auto none = [](grids::form_select_any2&) {};
    EXPECT_EQ(templates().registerButton(h, dialogs(none)), HeaderTemplates::Outcome::Nothing);

    // "Добавить", then Esc in the name dialog: nothing saved, nothing applied.
    const auto add = [](grids::form_select_any2& list) { list.m_BtAdd(); };
    EXPECT_EQ(templates().registerButton(h, dialogs(add)), HeaderTemplates::Outcome::Nothing);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr_Template"), 0);

    EXPECT_EQ(templates().registerButton(h, dialogs(add, QStringLiteral("Ежемесячный"))),
              HeaderTemplates::Outcome::Saved);
    // Saving does not count as a use, so Rang is 0. The dates are stored as distances: 5 March is
    // the origin, 0, and 6 March is 1.
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr_Template WHERE NAME = 'Ежемесячный' AND "
                    "ID_Org = ? AND Rang = 0 AND DATE_R_RR = 0 AND DATE_UTV_R_R = 1",
                    {kOrg}),
              1);
    const std::int64_t id = count("SELECT ID FROM AP_Reestr_Template");

    // "Обновить" over it: the header now on the screen, its name kept, used once more.
    h.NAME_BUD = "Другой бюджет";
    const auto update = [](grids::form_select_any2& list) {
        // Overwriting works on the selected row, so the selection comes first.
        list.list().select(0);
        list.m_BtUpdate();
    };
    EXPECT_EQ(templates().registerButton(h, dialogs(update)),
              HeaderTemplates::Outcome::Overwritten);
    EXPECT_EQ(count("SELECT count(*) FROM AP_Reestr_Template WHERE NAME = 'Ежемесячный' AND "
                    "NAME_BUD = 'Другой бюджет' AND Rang = 1"),
              1);

    RegisterHeader fresh;
    fresh.DATE_R_RR = QDate(2024, 4, 1);
    EXPECT_EQ(templates().registerButton(fresh, dialogs([](auto& l) { choose(l, 0); })),
              HeaderTemplates::Outcome::Applied);
    EXPECT_EQ(fresh.NAME_BUD, "Другой бюджет");
    // The overwrite made it 1 and this apply makes it 2.
    EXPECT_EQ(rang(id), 2);
}

TEST_F(Templates, ASchedulesKindsKeepTheirTotalsOnlyWhileOn) {
    ScheduleHeader s;
    s.NOM_RR = "4";
    s.DATE_FORM_RR = QDate(2024, 3, 5);
    s.DATE_UTV = QDate(2024, 3, 6);
    s.VID_RR = "1";
    s.ID_UBP = 21;
    s.LS_UBP = "02555";
    s.RASP_SCH = true;
    s.NOTE_CODE = "01";
    s.NOTE_RR = "Указание";
    s.TYPE_KBK = "31";
    // The middle kind is off but still carries a date and totals, so the checks below can tell
    // whether they are dropped.
    s.enabled = {true, false, true};
    s.enteredOn = {QDate(2024, 3, 7), QDate(2024, 3, 8), QDate(2024, 3, 9)};
    s.totals = {KindTotals{Money::fromUnits(100), Money::fromUnits(200), Money::fromUnits(300)},
                KindTotals{Money::fromUnits(1), Money::fromUnits(2), Money::fromUnits(3)},
                KindTotals{Money::fromUnits(5000), Money::fromUnits(6), Money::fromUnits(7)}};
    s.ID_PP = 77;
    s.NOM_PP = "12";
    s.DATE_PP = QDate(2024, 3, 1);
    // The editor brings its totals up to date from its pages before a save.
    const auto refresh = [](ScheduleHeader& h) { h.totals[0][0] = Money::fromUnits(150); };
    EXPECT_EQ(templates().scheduleButton(
                  s, dialogs([](auto& l) { l.m_BtAdd(); }, QStringLiteral("Расписание")), refresh),
              HeaderTemplates::Outcome::Saved);
    // Offsets count from 5 March: DATE_PP is 1 March, -4, and DATE_UTV_POF is 9 March, 4. The kind
    // that is off gets -100 and zero sums. Amounts are stored in whole money, so 5000 units become
    // 50. The posting's key 77 is replaced by -1.
    EXPECT_EQ(count("SELECT count(*) FROM AP_Docum_Template WHERE ID_PP = -1 AND DATE_PP = -4 "
                    "AND DATE_UTV_LBO = -100 AND SUM_LBO_1Y = 0 AND SUM_LBO_3Y = 0 AND "
                    "SUM_BA_1Y = 1.5 AND SUM_POF_2Y = 0 AND SUM_POF_1Y = 50 AND DATE_UTV_POF = 4"),
              1);

    ScheduleHeader applied;
    applied.NOM_RR = "9";
    applied.DATE_FORM_RR = QDate(2024, 6, 10);
    // Starts as true so that the apply has something to untick; the template's account is "02555".
    applied.RASP_SCH = true;
    EXPECT_EQ(templates().scheduleButton(applied, dialogs([](auto& l) { choose(l, 0); })),
              HeaderTemplates::Outcome::Applied);
    EXPECT_EQ(applied.NOM_RR, "9");
    EXPECT_EQ(applied.DATE_FORM_RR, QDate(2024, 6, 10));
    EXPECT_EQ(applied.DATE_UTV, QDate(2024, 6, 11));
    EXPECT_EQ(applied.VID_RR, "1");
    EXPECT_EQ(applied.ID_UBP, 21);
    EXPECT_FALSE(applied.RASP_SCH) << "an account not of \"03\" unticks the box";
    EXPECT_EQ(applied.NOTE_RR, "Указание");
    EXPECT_EQ(applied.TYPE_KBK, "31");
    EXPECT_EQ(applied.enabled, (std::array<bool, 3>{true, false, true}));
    // 7 March was two days after the schedule's date, so 10 June gives 12 June.
    EXPECT_EQ(applied.enteredOn[0], QDate(2024, 6, 12));
    EXPECT_FALSE(applied.enteredOn[1].isValid());
    EXPECT_EQ(applied.totals[0][0], Money::fromUnits(150));
    EXPECT_EQ(applied.totals[0][2], Money::fromUnits(300));
    EXPECT_EQ(applied.totals[1][0], Money());
    // The third kind keeps its first amount only, even while on: the 6 and 7 units are not saved.
    // The first kind keeps its third amount, as the check of 300 above shows.
    EXPECT_EQ(applied.totals[2], (KindTotals{Money::fromUnits(5000), Money(), Money()}));
    EXPECT_EQ(applied.ID_PP, -1) << "the posting is the schedule's own";
    EXPECT_EQ(applied.NOM_PP, "");
}

}  // namespace
}  // namespace vorn::treasury
