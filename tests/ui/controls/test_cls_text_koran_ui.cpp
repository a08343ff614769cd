#include "ui/controls/cls_text_koran_ui.h"

#include "shell/services/org_requisites.h"
#include "shell/shell_fixture.h"

#include <QTest>

using namespace vorn;
using namespace vorn::controls;

namespace {

class NoLookup : public CodeLookup {
public:
    std::optional<QString> choose(const LookupRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::vector<LookupRequest> requests;
    std::optional<QString> answer;
};

class Marking : public MarkingDialogs {
public:
    void consolidateAny(int, int, const QString& table, const QString& code, const QString& name,
                        const BookCondition& where) override {
        opened << table + "|" + code + "|" + name + "|" + where.sql;
    }
    void consolidateVidb(int, int) override { opened << "vidb"; }
    QStringList opened;
};

class KoranPicker : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        admParameters.InsertParameter("lbl_forecolor_err", "128");
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO table_spr_koran (kod, im, fl_def) VALUES
                ('K1', 'Первая', 0), ('K2', 'Вторая', 1), ('K3', 'Третья', 0);
            INSERT INTO table_enumerate (c_tab, gr, kod, im, fl_def) VALUES
                (7, '002', 'G1', 'Группа один', 0), (8, '002', 'G2', 'Группа два', 1),
                (9, '003', 'G1', 'Чужая', 1);
        )"));
    }
    cls_text_koran* picker(int kind, bool combo, const BookCondition& where = {}) {
        auto* p = new cls_text_koran(context, &marking, &window);
        p->fill_data(kind, combo, where);
        return p;
    }

    NoLookup lookup;
    Marking marking;
    shell::OrgRequisites org{*db, vars, admParameters, date, ui};
    PickerContext context{*db, vars, admParameters, lookup, org, ui};
    QWidget window;
};

TEST_F(KoranPicker, TheSetRowsGiveNoCodeAndTheirNames) {
    auto* p = picker(1, true);
    EXPECT_EQ(p->Cls_text1->Label1->text(), "Кор.Ан.1:");
    EXPECT_EQ(p->get_value(), "K2") << "the default code is the starting row";
    const struct {
        int row;
        const char* name;
        bool selGroup;
    } rows[] = {{0, "Все варианты", false},
                {1, "Выбранные коды", true},
                {2, "Исключая выбранные коды", true},
                {3, "Первая", false}};
    for (const auto& r : rows) {
        p->Base_combo1->setCurrentIndex(r.row);
        EXPECT_EQ(p->get_im(), r.name);
        EXPECT_EQ(p->get_value(), r.row < 3 ? "" : "K1");
        EXPECT_EQ(p->cmdSelGroup->isEnabled(), r.selGroup) << r.row;
    }
    p->Base_combo1->setCurrentIndex(1);
    p->get_im();
    p->set_enabled(false);
    EXPECT_FALSE(p->cmdSelGroup->isEnabled()) << "a disabled picker disables it in every case";
    p->set_enabled(true);
    EXPECT_TRUE(p->cmdSelGroup->isEnabled());
    p->cmdSelGroup->click();
    EXPECT_EQ(marking.opened, QStringList{"table_spr_koran|kod|im|"});
}

TEST_F(KoranPicker, ACodeThatIsNotInTheListChoosesAllCodes) {
    auto* p = picker(1, true);
    for (const QString code : {"K9", "", " K3 "}) {
        p->set_value(code);
        EXPECT_EQ(p->currentRow(), code.trimmed() == "K3" ? 5 : 0) << code.toStdString();
    }
    p->set_value("K3");
    emit p->Cls_text1->Label1->doubleClicked();
    EXPECT_EQ(p->currentRow(), 0);
    EXPECT_EQ(p->get_im(), "Все варианты");
}

TEST_F(KoranPicker, AChoiceInTheWindowThatTheListLacksSelectsAllCodes) {
    auto* p = picker(1, true);
    ASSERT_TRUE(db->exec(u"INSERT INTO table_spr_koran (kod, im) VALUES ('K4', 'Новая')"));
    lookup.answer = "K4";
    p->Base_combo1->RightClick(10, 10);
    ASSERT_EQ(lookup.requests.size(), 1u);
    EXPECT_EQ(lookup.requests[0].code, "K2") << "the window opens on the list's code";
    EXPECT_EQ(lookup.requests[0].book.save_table, "table_spr_koran");
    EXPECT_EQ(p->currentRow(), 0) << "the list is not built again";
}

TEST_F(KoranPicker, TheObligationGroupsStandOnTheirDefaultUnderTheHostsCondition) {
    auto* p = picker(5, true, {"gr = ?", {"002"}});
    EXPECT_EQ(p->get_value(), "G2");
    EXPECT_EQ(p->get_c_tab(), 8);
    EXPECT_EQ(p->get_c_tab("G1"), 7) << "not the row of group 003";
    EXPECT_EQ(p->Base_combo1->count(), 5);
    const BookCondition c = p->condition("ob_gr");
    EXPECT_EQ(c.sql, "\"ob_gr\" = ?");
    ASSERT_EQ(c.args.size(), 1u);
    EXPECT_EQ(c.args[0].text(), "G2");
}

TEST_F(KoranPicker, TextModeTakesAnyCodeAndSaysWhetherItIsKnown) {
    auto* p = picker(11, false, {"gr = ?", {"002"}});
    EXPECT_FALSE(p->Base_combo1->isVisible());
    p->set_value("G1");
    EXPECT_EQ(p->get_im(), "Группа один");
    p->set_value("XX");
    EXPECT_EQ(p->get_im(), kWrongCode);
    EXPECT_EQ(p->get_value(), "XX");
    EXPECT_EQ(p->get_c_tab(), 0);
    p->set_value("");
    EXPECT_EQ(p->get_im(), "");
    EXPECT_TRUE(p->condition("id_means", true).isEmpty()) << "an empty box: no condition";
}

}  // namespace
