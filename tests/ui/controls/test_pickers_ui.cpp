#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_text_sch_ui.h"

#include "shell/services/org_requisites.h"
#include "shell/shell_fixture.h"
#include "ui/controls/control_palette_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace vorn;
using namespace vorn::controls;

namespace {

// The code reference window as the pickers see it: it records each opening and answers with
// the code a test gives (nothing: closed without a choice).
class FakeLookup : public CodeLookup {
public:
    std::optional<QString> choose(const LookupRequest& request) override {
        requests.push_back(request);
        if (onOpen) {
            onOpen(request);
        }
        return answer;
    }
    std::vector<LookupRequest> requests;
    std::optional<QString> answer;
    std::function<void(const LookupRequest&)> onOpen;
};

class Pickers : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        admParameters.InsertParameter("lbl_forecolor_nor", QString::number(0x4F0000));
        admParameters.InsertParameter("lbl_forecolor_err", "128");
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO tsp1n (razdel, im, fl_itog, fl_year) VALUES
                ('0100', 'Общегосударственные вопросы', 1, 2024),
                ('0104', 'Функционирование правительства', 0, 2024);
            INSERT INTO tsp11 (ved, im, fl_year) VALUES ('075', 'Министерство', 2024);
            INSERT INTO konfigb (c_tab, statadm) VALUES (5, '075');
            INSERT INTO schetab (fl_year, sch, imsch, an, is_k) VALUES
                (2024, '205 31 560', 'Расчеты по доходам', '03', 1),
                (2024, '502 11 226', 'Принятые обязательства', '00', 1);
            INSERT INTO spanalb (c_tab, kod, im, c_org) VALUES (1, '03', 'Контрагенты', 5);
            INSERT INTO analb (c_tab, c_an, kodan, im) VALUES (10, 1, '0001', 'ООО Ромашка');
        )"));
        window.resize(500, 200);
    }
    void show() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    static QColor nameColour(const cls_text& t) {
        return t.Label2->palette().color(QPalette::WindowText);
    }

    FakeLookup lookup;
    shell::OrgRequisites org{*db, vars, admParameters, date, ui};
    PickerContext context{*db, vars, admParameters, lookup, org, ui};
    QWidget window;
};

TEST_F(Pickers, ATypedCodeShowsItsNameOrTheMessageWhenTheBoxIsLeft) {
    auto* fkr = new cls_text_fkr(context, false, &window);
    fkr->setGeometry(10, 10, 400, 22);
    auto* after = new QLineEdit(&window);
    after->setGeometry(10, 60, 100, 22);
    show();
    QLineEdit* box = fkr->Cls_text1->Base_text1;
    struct {
        const char* typed;
        const char* shown;
        int status;
        QColor colour;
    } cases[] = {
        {"0104", "Функционирование правительства", 1, QColor(0, 0, 79)},
        {"0999", "НЕВЕРНЫЙ КОД !!!", 2, QColor(128, 0, 0)},
        {"0100", "ИТОГОВЫЙ КОД !!!", 2, QColor(128, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_TRUE(after->hasFocus());  // the check never holds the focus
        EXPECT_EQ(fkr->Cls_text1->Label2->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(nameColour(*fkr->Cls_text1), c.colour);
        EXPECT_EQ(fkr->check_valid(), c.status);
    }
    // A double click on the caption clears the code and its name.
    QTest::mouseDClick(fkr->Cls_text1->Label1, Qt::LeftButton);
    EXPECT_EQ(fkr->get_value().trimmed(), "");
    EXPECT_EQ(fkr->Cls_text1->Label2->text(), "");
    EXPECT_EQ(fkr->check_valid(), 1);
}

TEST_F(Pickers, F1AsksForTheBookAtTheTypedCodeAndTakesTheChoice) {
    auto* fkr = new cls_text_fkr(context, false, &window);
    fkr->setGeometry(30, 40, 400, 22);
    show();
    QLineEdit* box = fkr->Cls_text1->Base_text1;
    box->setFocus();
    QTest::keyClicks(box, "01");
    lookup.answer = "0104";
    QTest::keyClick(box, Qt::Key_F1);
    ASSERT_EQ(lookup.requests.size(), 1u);
    const LookupRequest& r = lookup.requests[0];
    EXPECT_EQ(r.code, "01");
    EXPECT_EQ(r.book.save_table, "tsp1n");
    EXPECT_EQ(r.book.save_field1, "razdel");
    EXPECT_EQ(r.book.save_caption, " Разделы (Функциональная классификация расходов)");
    EXPECT_TRUE(r.book.save_year);
    // 10 and 10 from the box's corner, in the form's coordinates.
    const QPoint corner = box->mapTo(&window, QPoint(0, 0));
    EXPECT_EQ(r.top, corner.y() + 10);
    EXPECT_EQ(r.left, corner.x() + 10);
    EXPECT_EQ(fkr->get_value(), "0104");
    EXPECT_EQ(fkr->Cls_text1->Label2->text(), "Функционирование правительства");

    // Closed without a choice: the box stays, the check runs again.
    lookup.answer.reset();
    fkr->Cls_text1->Base_button1->click();
    EXPECT_EQ(lookup.requests.size(), 2u);
    EXPECT_EQ(fkr->get_value(), "0104");
}

TEST_F(Pickers, TheTextOnlyLayoutShowsTheBoxAndTheButtonAlone) {
    auto* kvr = new cls_text_kvr(context, true, &window);
    auto* ekr = new cls_text_ekr(context, true, &window);
    show();
    EXPECT_FALSE(kvr->Cls_text1->Label1->isVisible());
    EXPECT_FALSE(kvr->Cls_text1->Label2->isVisible());
    EXPECT_EQ(kvr->Cls_text1->Base_text1->x(), 0);
    const QSize before = kvr->Cls_text1->size();
    kvr->resize(300, 40);
    EXPECT_EQ(kvr->Cls_text1->size(), before);
    // The economic article keeps its boxes where they are.
    EXPECT_GT(ekr->Cls_text1->Base_text1->x(), 0);
    EXPECT_FALSE(ekr->Cls_text1->Label1->isVisible());
}

TEST_F(Pickers, TheEconomicArticleStartsWithTheOrganisationsAdministrator) {
    test::ScriptedAnswers answers;
    auto* ekr = new cls_text_ekr(context, false, &window);
    auto* after = new QLineEdit(&window);
    after->setGeometry(10, 60, 100, 22);
    show();
    EXPECT_EQ(ekr->get_adm(), "075");
    ekr->set_adm("999");  // no check when set
    EXPECT_TRUE(answers.shown().empty());
    ekr->Base_text2->setFocus();
    answers.expect("Неправильно введено ведомство !!!");
    QTest::mouseClick(after, Qt::LeftButton);
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, " Ошибка");
    EXPECT_EQ(ekr->get_adm(), "999");  // the code stays
    ekr->fl_no_valid_adm = true;
    ekr->Base_text2->setFocus();
    QTest::mouseClick(after, Qt::LeftButton);
    EXPECT_EQ(answers.shown().size(), 1u);
}

// The economic and target articles have no mask, but their boxes take no more than their
// classifiers' codes hold: a longer code typed is stopped at that length, a longer paste is
// refused whole, and nothing is cut later where the operation's column is written.
TEST_F(Pickers, TheArticlesWithoutAMaskTakeNoMoreThanTheirCodesHold) {
    auto* ekr = new cls_text_ekr(context, false, &window);
    auto* kcsr = new cls_text_kcsr(context, false, &window);
    show();
    const struct {
        CodePicker* picker;
        const char* typed;
        const char* kept;
    } cases[] = {
        {ekr, "987zz", "987"},
        {kcsr, "01A00123456", "01A0012345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* box = c.picker->Cls_text1->Base_text1;
        box->setFocus();
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text(), c.kept);
        box->clear();
        QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "");
    }
}

TEST_F(Pickers, AnAccountHandsItsKindToTheAnalyticsPicker) {
    auto* sch = new cls_text_sch(context, false, &window);
    auto* an = new cls_text_an(context, &window);
    an->move(0, 40);
    show();
    sch->set_value("502 21 226");
    EXPECT_EQ(sch->get_im(), "Принятые обязательства");
    sch->set_value("205 31 560");
    EXPECT_EQ(an->set_sch(sch->get_value()), "03");
    EXPECT_EQ(an->get_an(), "03");
    EXPECT_EQ(an->Cls_text1->Label2->text(), "");  // emptied, without a check
    an->set_kodan("0001");
    EXPECT_EQ(an->get_im(), "ООО Ромашка");
    EXPECT_EQ(an->get_c_tab(), 10);

    // The item list opens over the kind's items and names the kind while it is open.
    QString kindWhileOpen;
    std::vector<QString> listed;
    lookup.onOpen = [&](const LookupRequest& r) {
        kindWhileOpen = vars.m_tmp_an;
        auto rows = db->query(u"SELECT kodan FROM tmp_cursor_an");
        for (auto row : *rows) {
            listed.push_back(row[0].text());
        }
        EXPECT_EQ(r.book.save_table, "tmp_cursor_an");
    };
    lookup.answer = "0001      ";  // with the blanks of its field
    QTest::keyClick(an->Cls_text1->Base_text1, Qt::Key_F1);
    EXPECT_EQ(kindWhileOpen, "03");
    EXPECT_EQ(listed, std::vector<QString>{"0001"});
    EXPECT_EQ(vars.m_tmp_an, "");
    EXPECT_FALSE(db->cursorExists("tmp_cursor_an"));
    EXPECT_EQ(an->Cls_text1->Label2->text(), "ООО Ромашка");

    // An account missing from the chart empties kind, item and name.
    EXPECT_EQ(an->set_sch("999 99 999"), "");
    EXPECT_EQ(an->get_an(), "");
    EXPECT_EQ(an->get_kodan(), "");
}

TEST_F(Pickers, TheIncomeCodeFollowsTheVariantsOfItsAccount) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO tsp2n (razdel, im, fl_itog, fl_year) VALUES
            ('000 2 07 05000 10 0000 180', 'Прочие безвозмездные', 0, 2024);
        INSERT INTO tsp15 (razdel, im, fl_itog, fl_year) VALUES
            ('000 01 03 01 00 10 0000 810', 'Погашение кредитов', 0, 2024);
        UPDATE konfigb SET kodadm = '075', istadm = '092' WHERE c_tab = 5;
        UPDATE schetab SET andop_def = 'Д', andop_d = 1, andop_i = 1 WHERE sch = '205 31 560';
    )"));
    auto* doh = new cls_text_doh(context, &window);
    doh->setGeometry(10, 10, 480, 22);
    show();
    EXPECT_EQ(doh->set_sch("205 31 560"), kIncome);
    EXPECT_TRUE(doh->Cls_text1->Base_text1->isEnabled());
    doh->set_value("2 07 05000 10 0000 180");
    EXPECT_EQ(doh->get_adm(), "075");  // the organisation's administrator of income codes
    EXPECT_EQ(doh->get_value(), "2 07 05000 10 0000 180");
    EXPECT_EQ(doh->Cls_text1->Label2->text(), "Прочие безвозмездные");
    EXPECT_EQ(doh->check_valid(), 1);

    // The same account again changes nothing; the variant button empties the code.
    EXPECT_EQ(doh->set_sch("205 31 560"), kIncome);
    EXPECT_EQ(doh->get_adm(), "075");
    doh->cmdVariant->click();
    EXPECT_EQ(doh->get_variant(), kSource);
    EXPECT_EQ(doh->cmdVariant->text(), kSource);
    EXPECT_EQ(doh->get_value().trimmed(), "");
    EXPECT_EQ(doh->get_adm(), "");

    // F1 in the body opens the sources at the typed body with the administrator "000".
    QLineEdit* body = doh->Cls_text1->Base_text1;
    body->setFocus();
    QTest::keyClicks(body, "0103010010");
    lookup.answer = "000 01 03 01 00 10 0000 810";
    QTest::keyClick(body, Qt::Key_F1);
    ASSERT_FALSE(lookup.requests.empty());
    EXPECT_EQ(lookup.requests.back().code, "000 01 03 01 00 10");
    EXPECT_EQ(lookup.requests.back().book.save_table, "tsp15");
    EXPECT_EQ(doh->get_value(), "01 03 01 00 10 0000 810");
    EXPECT_EQ(doh->get_adm(), "092");
    EXPECT_EQ(doh->Cls_text1->Label2->text(), "Погашение кредитов");

    // An account missing from the chart disables the whole picker.
    EXPECT_EQ(doh->set_sch("999 99 999"), "");
    EXPECT_FALSE(doh->cmdVariant->isEnabled());
    EXPECT_FALSE(doh->isEnabled());
}

}  // namespace
