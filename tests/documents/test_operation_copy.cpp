// The copy of an operation as a new one, and the material window's mode and the amount that
// the operation takes from its lines.

#include "documents/operation_copy.h"
#include "editor_fixture.h"
#include "shell/services/cls_document.h"

using namespace vorn;
using namespace vorn::documents;

namespace {

MaterialLine line(const char* kodoper, double sum, std::int64_t id = 0) {
    return {.id = id, .kodoper = kodoper, .kodmat = "M", .summat = Money::fromDouble(sum)};
}

TEST(MaterialLines, ModeAndAmountOfThePairs) {
    const std::vector<MaterialLine> lines = {line("20", 100), line("30", 100), line("20", 0.01)};
    struct Case {
        const char* d;
        const char* k;
        int mode;
        std::optional<double> amount;  // none: the amount stays as entered
    };
    const Case cases[] = {
        {"105 34 000", "101 31 000", 4, 100.01},  // halved, rounded half away
        {"105 38 000", "105 39 000", 2, 200.01}, {"109 60 000", "105 34 000", 3, 200.01},
        {"105 34 000", "109 60 000", 2, 200.01}, {"105 36 000", "105 36 000", 4, std::nullopt},
        {"105 36 000", "105 37 000", 4, 100.01}, {"109 60 000", "105 39 000", 0, 200.01},
        {"105 34 000", "401 20 272", 2, 200.01}, {"302 34 730", "105 34 000", 3, 200.01},
        {"401 20 226", "302 26 730", 0, 200.01},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dvimatMode(c.d, c.k), c.mode) << c.d << " / " << c.k;
        const auto amount = amountFromLines(c.d, c.k, lines);
        if (c.amount) {
            EXPECT_EQ(amount, Money::fromDouble(*c.amount)) << c.d << " / " << c.k;
        } else {
            EXPECT_FALSE(amount) << c.d << " / " << c.k;
        }
    }
    EXPECT_FALSE(amountFromLines("105 34 000", "101 31 000", {}));
}

class OperationCopyTest : public test::EditorDatabase {};

TEST_F(OperationCopyTest, ACopyIsStoredAsANewOperationAndLeavesTheLinesWithItsSource) {
    test::ScriptedAnswers answers;
    auto form = open();
    OperationCopy copy(*session, *form);
    answers.expect("Не выбрана проводка для клонирования");
    EXPECT_FALSE(copy.cmdProvCopy());
    EXPECT_FALSE(form->panelOpen());

    ASSERT_TRUE(form->cmdDokNew());
    ASSERT_TRUE(form->lists().addLine(line("20", 5)));
    Operation op = test::posting("201 11 510", "401 10 172", 300);
    form->panel = op;
    form->save_id_link_op = 77;
    ASSERT_TRUE(form->cmdProvSave());
    const std::int64_t source = *form->current;

    ASSERT_TRUE(copy.cmdProvCopy());
    EXPECT_TRUE(form->panelOpen());
    EXPECT_TRUE(form->fl_NewProv);
    EXPECT_EQ(form->save_id_link_op, 77);
    EXPECT_EQ(copy.materialKey(), 0);
    ASSERT_TRUE(form->cmdProvSave());
    const auto rows = form->lists().rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].tmpEdit_id, source + 1);
    EXPECT_EQ(rows[1].op, rows[0].op);
    EXPECT_EQ(form->lists().lines(source).size(), 1u);
    EXPECT_TRUE(form->lists().lines(source + 1).empty());
}

TEST_F(OperationCopyTest, TheMaterialWindowGetsTheOperationAndItsLinesSetTheAmount) {
    test::ScriptedAnswers answers;
    auto form = open();
    form->header.koddok = "05";
    form->header.numdok = "12";
    form->header.soder = "Приход";
    form->header.datecreate = QDate(2024, 3, 2);
    enter(*form, test::posting("201 11 510", "401 10 172", 1));
    const std::int64_t stored = *form->current;
    // A line of the stored operation that every window is shown.
    ASSERT_TRUE(form->lists().addLine(line("20", 5, stored)));
    shell::cls_Document oDocument(*db);
    OperationCopy copy(*session, *form);

    struct Run {
        bool change;  // an existing operation, or a new one
        bool save;    // the window saved, or was closed
        int mode = -1;
        std::int64_t key = -1;
        std::size_t shown = 0;
    };
    for (Run run : {Run{false, true}, Run{true, true}, Run{true, false}}) {
        ASSERT_TRUE(run.change ? form->cmdDokChange() : form->cmdDokNew());
        form->panel.schd = "105 34 000";
        form->panel.schk = "101 31 000";
        form->panel.sumop = Money::fromWhole(9);
        form->panel.podrazd = "0701000000";
        const auto before = form->lists().lines();
        EXPECT_TRUE(copy.cmdProvMat(
            oDocument,
            [&](const shell::cls_Document& d, int mode, const std::vector<MaterialLine>& lines)
                -> std::optional<std::vector<MaterialLine>> {
                run.mode = mode;
                run.key = d.GetId();
                run.shown = lines.size();
                EXPECT_EQ(d.Get_d_datdok(), QDate(2024, 3, 2));
                EXPECT_EQ(d.Get_d_numdok(), "12");
                EXPECT_EQ(d.Get_o_schd(), "105 34 000");
                EXPECT_EQ(d.Get_o_podrazd(), "0701000000");
                EXPECT_EQ(d.Get_o_sumop(), Money::fromWhole(9));
                if (!run.save) {
                    return std::nullopt;
                }
                std::vector<MaterialLine> out = lines;
                std::erase_if(out, [&](const MaterialLine& l) { return l.id == d.GetId(); });
                out.push_back(line("20", 40, d.GetId()));
                out.push_back(line("30", 40, d.GetId()));
                return out;
            }));
        EXPECT_EQ(run.mode, 4);
        EXPECT_EQ(run.key, run.change ? stored : 0);
        EXPECT_EQ(run.shown, before.size());
        if (run.save) {
            EXPECT_EQ(form->lists().lines(run.key).size(), 2u);
            EXPECT_EQ(form->panel.sumop, Money::fromWhole(40));
        } else {
            // Closed without saving: the lines stay, and the amount follows them all the same.
            EXPECT_EQ(form->lists().lines().size(), before.size());
            EXPECT_EQ(form->panel.sumop, Money::fromWhole(40));
        }
        EXPECT_TRUE(form->panelOpen());
        form->cmdProvCancel();
    }
    // Without a window nothing opens.
    ASSERT_TRUE(form->cmdDokChange());
    EXPECT_FALSE(copy.cmdProvMat(oDocument, {}));
}

}  // namespace
