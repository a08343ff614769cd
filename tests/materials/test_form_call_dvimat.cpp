// The edit form of the material-line lists of the turnover statements: its three stops, the
// editor's mode, and the rewrite of the operation's lines with what the editor hands back,
// in one write that a closed period or a failure leaves undone.

#include "materials/movement/form_call_dvimat.h"
#include "materials/movement/operation_lines.h"
#include "material_fixture.h"

#include <functional>

namespace vorn::materials {
namespace {

class CallDvimat : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->pub.m_kodlogin = 1;
        item({.kod = "M1", .sch = "105 36", .immat = "Мука"});
        item({.kod = "M2", .sch = "105 36", .immat = "Соль"});
        const auto p1 = place(1, "01", "Склад 1");
        const auto p2 = place(1, "02", "Склад 2");
        person(p1, "001", "Иванов");
        person(p2, "002", "Петров");
    }

    QStringList stored(std::int64_t id) {
        QStringList out;
        const auto rows = db->query(u"SELECT oper, kodmat, kolm, summ, kodxr, kodmol, counter "
                                    u"FROM dvimat WHERE id = ? ORDER BY c_tab",
                                    {id});
        for (const auto& r : *rows) {
            out << QStringList{r[0].text(), r[1].text(), r[2].fixed<3>().toString(),
                               r[3].money().toString(), r[4].text(), r[5].text(),
                               r[6].text()}
                       .join(' ');
        }
        return out;
    }
    Money sumop(std::int64_t id) {
        return db->scalar(u"SELECT sumop FROM operab WHERE id = ?", {id})->money();
    }

    // The real editor, acted on by `act`; false from `act` closes it without saving.
    DvimatEditor editor(std::function<bool(form_dvimat&)> act) {
        return [this, act](DviMatCall call) {
            modes.push_back(call.m_what_run_of_dvimat);
            form_dvimat f(*session, std::move(call));
            if (!act(f)) {
                return f.result();
            }
            answers.expect("Записать данные ?", ui::kAnswerYes);
            EXPECT_TRUE(f.cmdSaveDok());
            if (!thenTold.isEmpty()) {
                answers.expect(thenTold, ui::kOk);
            }
            return f.result();
        };
    }
    static bool keep(form_dvimat&) { return true; }

    test::ScriptedAnswers answers;
    std::vector<int> modes;
    QString thenTold;  // what the write tells after a save
};

TEST_F(CallDvimat, TheAddActionAnEmptyKeyAndAMissingOperationDoNothing) {
    const auto id = operation(QDate(2024, 3, 5), "105 36 340", "302 34 000", 10);
    line(id, {.oper = "20", .kodmat = "M1", .kolm = 1, .summ = 10});
    struct Case {
        std::int64_t id;
        const char* variant;
    };
    for (const Case& c : {Case{id, "N"}, Case{0, "E"}, Case{0, ""}, Case{id + 100, "E"}}) {
        const CallDvimatOutcome out = form_call_dvimat(*session, c.id, c.variant, editor(keep));
        EXPECT_FALSE(out.opened) << c.variant << c.id;
        EXPECT_EQ(out.m_return_value, 0);
    }
    EXPECT_TRUE(modes.empty());
    // Any variant but "N", the empty one included, edits.
    EXPECT_TRUE(form_call_dvimat(*session, id, "", editor(keep)).opened);
    // Through the edit-form protocol: a key of false or an empty text stops; a save gives
    // back the key, a close without one false.
    using shell::XValue;
    auto quiet = editor([](form_dvimat&) { return false; });
    modes.clear();
    EXPECT_TRUE(form_call_dvimat(*session, {XValue(false), XValue("N"), 0, 0}, quiet).isEmpty());
    EXPECT_TRUE(form_call_dvimat(*session, {XValue(""), XValue("E"), 0, 0}, quiet).isEmpty());
    EXPECT_TRUE(modes.empty());
    EXPECT_TRUE(form_call_dvimat(*session, {XValue(double(id)), XValue("E"), 0, 0}, quiet)
                    .isEmpty());
    const XValue saved =
        form_call_dvimat(*session, {XValue(double(id)), XValue("E"), 0, 0}, editor(keep));
    EXPECT_EQ(saved.number(), double(id));
}

TEST_F(CallDvimat, TheModeFollowsThePairOfAccounts) {
    struct Case {
        const char* schd;
        const char* schk;
        int mode;
    };
    const Case cases[] = {{"105 36 340", "105 36 440", 4}, {"105 38 000", "105 39 000", 2},
                          {"105 36 340", "302 34 000", 2}, {"401 20 272", "105 36 440", 3},
                          {"109 61 000", "105 39 000", 0}, {"302 34 000", "201 11 000", 0}};
    for (const Case& c : cases) {
        modes.clear();
        const auto id = operation(QDate(2024, 3, 5), c.schd, c.schk, 10);
        form_call_dvimat(*session, id, "E", editor([](form_dvimat&) { return false; }));
        ASSERT_EQ(modes.size(), 1u);
        EXPECT_EQ(modes.front(), c.mode) << c.schd << " " << c.schk;
    }
}

TEST_F(CallDvimat, ASaveRewritesTheLinesAndTheSumByThePairOfAccounts) {
    struct Case {
        const char* schd;
        const char* schk;
        std::vector<Line> lines;
        std::function<bool(form_dvimat&)> act;
        QStringList after;
        double sumop;
    };
    auto deleteAll = [this](form_dvimat& f) {
        while (!f.lines().empty()) {
            f.setCurrent(0);
            answers.expect("Удалить запись движения материала ?", ui::kAnswerYes);
            if (!f.cmdDeleteMat()) {
                return false;
            }
        }
        return true;
    };
    const Line in{.oper = "20", .kodmat = "M1", .kolm = 2, .summ = 5, .kodxr = "02",
                  .kodmol = "002"};
    const Line out{.oper = "30", .kodmat = "M1", .kolm = 2, .summ = 5};
    const Line lone{.oper = "20", .kodmat = "M2", .kolm = 1, .summ = 3};
    const Case cases[] = {
        // A move within one account keeps its sum.
        {"105 36 340", "105 36 440", {in, out}, keep,
         {"20 M1 2.000 5.00 02 002", "30 M1 2.000 5.00 01 001"}, 100},
        // 105 37 under another debit takes the total of the lines.
        {"105 36 340", "105 37 000", {in, out}, keep,
         {"20 M1 2.000 5.00 02 002", "30 M1 2.000 5.00 01 001"}, 5},
        {"105 36 340", "302 34 000", {in, lone}, keep,
         {"20 M1 2.000 5.00 02 002", "20 M2 1.000 3.00 01 001"}, 8},
        // Every line deleted removes every line of the operation.
        {"105 36 340", "302 34 000", {in, lone}, deleteAll, {}, 0},
        // A move line without its pair is not shown, so the save drops it.
        {"105 36 340", "105 37 000", {in, out, lone}, keep,
         {"20 M1 2.000 5.00 02 002", "30 M1 2.000 5.00 01 001"}, 5},
    };
    for (const Case& c : cases) {
        const auto id = operation(QDate(2024, 3, 5), c.schd, c.schk, 100);
        for (const Line& l : c.lines) {
            line(id, l);
        }
        const QString counter =
            db->scalar(u"SELECT counter FROM operab WHERE id = ?", {id})->text();
        const CallDvimatOutcome o = form_call_dvimat(*session, id, "E", editor(c.act));
        EXPECT_TRUE(o.written) << c.schd << " " << c.schk;
        EXPECT_EQ(o.m_return_value, id);
        QStringList expected;
        for (const QString& s : c.after) {
            expected << s + " " + counter;
        }
        EXPECT_EQ(stored(id), expected) << c.schd << " " << c.schk;
        EXPECT_EQ(sumop(id), Money::fromDouble(c.sumop)) << c.schd << " " << c.schk;
    }
}

TEST_F(CallDvimat, TheHandedBackFieldsAreWrittenAndTheOtherOperationsStay) {
    const auto id = operation(QDate(2024, 3, 5), "105 36 340", "302 34 000", 10);
    line(id, {.oper = "20", .kodmat = "M1", .kolm = 1, .summ = 10});
    const auto counter = db->scalar(u"SELECT counter FROM operab WHERE id = ?", {id})->integer();
    ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                       {"schd", "105 36 340"},
                                       {"schk", "302 34 000"},
                                       {"sumop", 4},
                                       {"vidb", "1"}}));
    const auto other = db->scalar(u"SELECT max(id) FROM operab")->integer();
    line(other, {.oper = "20", .kodmat = "M2", .kolm = 4, .summ = 4});
    const QStringList otherBefore = stored(other);
    const auto o = form_call_dvimat(*session, id, "E", editor([](form_dvimat& f) {
                                        f.koran = "К1";
                                        f.koran3 = "К3";
                                        f.cstat = "340";
                                        return true;
                                    }));
    ASSERT_TRUE(o.written);
    const auto r = db->query(u"SELECT koran, koran2, koran3, cstat, schd, schk, vidb FROM operab "
                             u"WHERE id = ?",
                             {id});
    ASSERT_EQ(r->size(), 1u);
    EXPECT_EQ((*r)[0][0].text(), "К1");
    EXPECT_EQ((*r)[0][2].text(), "К3");
    EXPECT_EQ((*r)[0][3].text(), "340");
    EXPECT_EQ((*r)[0][4].text(), "105 36 340");
    EXPECT_EQ((*r)[0][5].text(), "302 34 000");
    EXPECT_EQ((*r)[0][6].text(), "1");
    EXPECT_EQ(stored(other), otherBefore);
    EXPECT_EQ(sumop(other), Money::fromDouble(4));
}

TEST_F(CallDvimat, NoSaveAClosedPeriodOrAFailedWriteLeaveTheStoredLines) {
    const auto id = operation(QDate(2024, 1, 20), "105 36 340", "302 34 000", 10);
    line(id, {.oper = "20", .kodmat = "M1", .kolm = 1, .summ = 10});
    const QStringList before = stored(id);
    auto addLine = [](form_dvimat& f) {
        if (!f.cmdAddMat()) {
            return false;
        }
        f.entry.kodmat = "M2";
        f.entry.kolmat = Quantity::fromWhole(1);
        f.entry.summat = Money::fromDouble(3);
        f.setPlaceD("01");
        f.entry.kodmolD = "001";
        return f.saveLine();
    };
    // Closed without a save.
    auto o = form_call_dvimat(*session, id, "E", editor([&](form_dvimat& f) {
                                  addLine(f);
                                  return false;
                              }));
    EXPECT_TRUE(o.opened);
    EXPECT_FALSE(o.written);
    EXPECT_EQ(o.m_return_value, 0);
    EXPECT_EQ(stored(id), before);
    // A failure inside the transaction.
    thenTold = "Запись не произведена, повторите попытку еще раз.";
    o = form_call_dvimat(*session, id, "E", editor(addLine), [] { return false; });
    EXPECT_FALSE(o.written);
    EXPECT_EQ(o.m_return_value, id);
    EXPECT_EQ(stored(id), before);
    EXPECT_EQ(sumop(id), Money::fromDouble(10));
    // The closed period.
    ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'date_close_period%'"));
    session->oadm.InsertParameter("date_close_period", "31.01.2024", true);
    thenTold = "Дата 20.01.2024 находится в заблокированном периоде.\r\rДля изменения "
               "информации обратитесь к Администратору Системы.";
    // The editor enters no line into it; a save of what it shows is refused by the write.
    o = form_call_dvimat(*session, id, "E", editor(keep));
    EXPECT_FALSE(o.written);
    EXPECT_EQ(o.m_return_value, id);
    EXPECT_EQ(stored(id), before);
}

}  // namespace
}  // namespace vorn::materials
