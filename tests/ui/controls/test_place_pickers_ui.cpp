/*
 * Puts pickers on a real QWidget and drives them through setters, key presses and mouse clicks
 * against rows seeded in the database. A right click makes a picker hand a request to FakeLookup,
 * which records it, lets a hook look at the open list and returns the prepared answer for the
 * picker to store. The bank requisites chooser gets its answer by another route, the G_Return
 * variable, which its opener callback fills. The pickers of a test share one context, so what a
 * step leaves in the lookup or the database carries over to the next step.
 */
#include "ui/controls/payment_code_pickers_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/requisites_lookups_ui.h"

#include "shell/services/org_requisites.h"
#include "shell/shell_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace vorn;
using namespace vorn::controls;

namespace {

class FakeLookup : public CodeLookup {
public:
    // The request is recorded before the hook runs, and the hook runs before the answer goes back,
    // so a hook can read the list's temporary table while the picker still keeps it. The answer is
    // returned as a copy and stays set for the next opening.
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

class PlacePickersUi : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Place 00002 has no subdivision, and person code 001 exists in both places, so a person
        // list built without regard to the place would show a wrong name. Subdivision 0702000012
        // and payment code ТП are the rows marked as defaults.
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO sprpodrb (c_org, fl_year, kod, org, fl_def) VALUES
                (5, 2024, '0701000000', 'Дошкольное образование', 0),
                (5, 2024, '0702000012', 'Школа 12', 1);
            INSERT INTO mestxr (c_tab, c_org, kod, im, podrazd) VALUES
                (1, 5, '00001', 'Основной склад', '0701000000'),
                (2, 5, '00002', 'Кухня', '');
            INSERT INTO mol (c_xr, kodmol, im) VALUES
                (1, '001', 'Иванова'), (1, '002', 'Петров'), (2, '001', 'Сидорова');
            INSERT INTO table_plp_kods (gr_var, kod, im, fl_def) VALUES
                ('106', 'ТП', 'Платежи текущего года', 1), ('110', 'ПЕ', 'Пеня', 0);
            INSERT INTO bankrekb (c_tab, tip, org, id_list) VALUES (10, 1, 'ООО Ромашка', 1);
        )"));
        window.resize(600, 200);
    }

    // The context takes the lookup and org, so both are declared ahead of it. The window comes
    // last and is therefore destroyed first: it deletes the pickers made with it as parent while
    // the objects they were given still exist.
    FakeLookup lookup;
    shell::OrgRequisites org{*db, vars, admParameters, date, ui};
    PickerContext context{*db, vars, admParameters, lookup, org, ui};
    QWidget window;
};

// A short code is filled with zeros on the right to ten characters: 0701 becomes 0701000000 and
// finds its row. 07 becomes 0700000000, which has no row, so check_valid gives 2 although the code
// stays in the box. An empty box counts as valid and gives 1.
TEST_F(PlacePickersUi, TheSubdivisionBoxTakesTheCompletedCode) {
    auto* podr = new cls_text_podr(context, false, &window);
    podr->set_value("0701");
    EXPECT_EQ(podr->get_value(), "0701000000");
    EXPECT_EQ(podr->get_im(), "Дошкольное образование");
    EXPECT_EQ(podr->check_valid(), 1);
    podr->set_value("07");
    EXPECT_EQ(podr->get_value(), "0700000000");
    EXPECT_EQ(podr->check_valid(), 2);
    podr->set_value("");
    EXPECT_EQ(podr->check_valid(), 1);
    podr->set_default();
    EXPECT_EQ(podr->get_value(), "0702000012");
    // With no row marked as default, set_default empties the box instead of keeping 0702000012.
    ASSERT_TRUE(db->exec(u"UPDATE sprpodrb SET fl_def = 0"));
    podr->set_default();
    EXPECT_EQ(podr->get_value(), "");

    auto* textOnly = new cls_text_podr(context, true, &window);
    EXPECT_EQ(textOnly->Cls_text1->Base_text1->x(), 0);
    EXPECT_TRUE(textOnly->Cls_text1->Label1->isHidden());
}

TEST_F(PlacePickersUi, ANewPlaceClearsThePersonAndThePersonListHoldsThePlacesOwn) {
    auto* xr = new cls_text_xr(context, &window);
    auto* mol = new cls_text_mol(context, &window);
    mol->move(0, 30);
    // Pairing takes effect at once: no place is chosen yet, so the person box is disabled until
    // the place gets a code.
    pairPlaceAndPerson(*xr, *mol);
    EXPECT_FALSE(mol->Cls_text1->Base_text1->isEnabled());
    EXPECT_EQ(xr->get_im(), "Все склады.");

    xr->set_kod("00001");
    EXPECT_TRUE(mol->Cls_text1->Base_text1->isEnabled());
    EXPECT_EQ(xr->get_kod_podrazd(), "0701000000");
    EXPECT_EQ(xr->get_kod_podrazd("00002"), "");
    QStringList offered;
    // The persons are read here, while the list is open, because the picker's cursor is gone once
    // RightClick returns. Place 00001 yields Иванова and Петров but not Сидорова, whose code 001
    // belongs to place 00002.
    lookup.onOpen = [&](const LookupRequest& r) {
        auto rows =
            db->query(QStringLiteral("SELECT im FROM %1 ORDER BY kodmol").arg(r.book.save_table));
        for (auto row : *rows) {
            offered << row[0].text();
        }
    };
    lookup.answer = "002";
    mol->Cls_text1->Base_text1->RightClick(5, 5);
    EXPECT_EQ(offered, (QStringList{"Иванова", "Петров"}));
    EXPECT_EQ(lookup.requests.back().m_tmp_xr, "00001");  // where the window adds persons
    EXPECT_FALSE(db->cursorExists(kPersonCursor));
    EXPECT_EQ(mol->get_kod(), "002");
    EXPECT_EQ(mol->get_im(), "Петров");

    xr->set_kod("00001");  // the same place keeps the person
    EXPECT_EQ(mol->get_kod(), "002");
    xr->set_kod("00002");
    EXPECT_EQ(mol->get_kod(), "");
    mol->fl_empty_im_with_empty_kod = true;
    EXPECT_EQ(mol->get_im(), "");
}

// A place or a person is typed freely but no longer than its code: a longer one, stored cut
// by the material lines, would have named another place or person.
TEST_F(PlacePickersUi, APlaceOrAPersonTakesNoMoreThanItsCode) {
    auto* xr = new cls_text_xr(context, &window);
    auto* mol = new cls_text_mol(context, &window);
    mol->move(0, 30);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct {
        CodePicker* picker;
        const char* typed;
        const char* kept;
    } cases[] = {
        {xr, "000012", "00001"},
        {mol, "0012", "001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* box = c.picker->Cls_text1->Base_text1;
        // The pickers are not paired here, so the box is enabled by hand and takes keys whatever
        // state it starts in.
        box->setEnabled(true);
        box->setFocus();
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text(), c.kept);
        box->clear();
        // A text longer than the code is treated differently when pasted: typing 000012 leaves
        // 00001, while pasting it leaves the box empty rather than cut to fit.
        QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "");
    }
}

TEST_F(PlacePickersUi, TheSettlementAccountBoxWidensAtEachCall) {
    auto* ls = new cls_text_ls(context, &window);
    const int width = ls->Cls_text1->Base_text1->width();
    const int button = ls->Cls_text1->Base_button1->x();
    // The growth adds up: two calls leave the box 124 pixels wider, and the button moves right by
    // the same 124, so the gap between them is kept.
    ls->set_size_rs();
    ls->set_size_rs();
    EXPECT_EQ(ls->Cls_text1->Base_text1->width(), width + 124);
    EXPECT_EQ(ls->Cls_text1->Base_button1->x(), button + 124);
    EXPECT_EQ(ls->Cls_text1->Label1->text(), "р/с");
    EXPECT_EQ(ls->Cls_text1->save_caption, " расчетные счета");
}

TEST_F(PlacePickersUi, APaymentCodeIsNamedWithoutACheck) {
    auto* plp = new cls_text_plpkod(context, &window);
    // Codes and defaults are looked up within save_gr. ПЕ exists in group 110 but not in 106, so
    // under 106 its name is empty and Label2 is hidden. Group 110 has no default, so set_default
    // gives an empty code there.
    plp->save_gr = "106";
    plp->set_default();
    EXPECT_EQ(plp->get_kod(), "ТП");
    EXPECT_EQ(plp->get_im(), "Платежи текущего года");
    plp->set_kod("ПЕ");
    EXPECT_EQ(plp->get_im(), "");
    EXPECT_TRUE(plp->Cls_text1->Label2->isHidden());
    plp->save_gr = "110";
    plp->set_default();
    EXPECT_EQ(plp->get_kod(), "");

    lookup.answer = "ПЕ";
    plp->Cls_text1->Base_text1->RightClick(5, 5);
    ASSERT_EQ(lookup.requests.size(), 1u);
    EXPECT_EQ(lookup.requests[0].book.save_table, "tmp_cursor_plp_kods");
    EXPECT_EQ(lookup.requests[0].m_tmp_gr, db::Value("110"));
    EXPECT_EQ(plp->get_kod(), "ПЕ");
    EXPECT_FALSE(db->cursorExists(kPaymentCodeCursor));

    auto* groups = new cls_text_koroperation(context, &window);
    groups->save_razdel = "2";
    // The answer ПЕ from the opening above is still set; without this reset the next picker would
    // be handed it as its choice.
    lookup.answer = std::nullopt;
    groups->Cls_text1->Base_text1->RightClick(5, 5);
    EXPECT_EQ(lookup.requests.back().m_tmp_op, "2");
    EXPECT_TRUE(lookup.requests.back().book.save_where.isEmpty());
}

TEST_F(PlacePickersUi, TheChooserShowsTheChoiceAndHidesAButtonTheHostDisabled) {
    int opened = 0;
    auto* chooser = new m_bank_rec_select(
        context,
        [&](int, std::int64_t, int) {
            ++opened;
            vars.G_Return = 10;
        },
        &window);
    // A button disabled before Init is left out of the layout and leaves no gap. The others are
    // squares of the height, 22, taken from the right: m_Slovar starts at 300 - 22 = 278, m_Clear
    // at 256, and the name gets the remaining 256 pixels.
    chooser->m_Edit->setEnabled(false);
    chooser->setGeometry(0, 0, 300, 22);
    chooser->Init();
    // isVisible is false for a child of a window that is not shown, so the window has to be shown
    // before the buttons are checked.
    window.show();
    EXPECT_EQ(chooser->m_NameOrg->text(), "--- --- ---");
    EXPECT_FALSE(chooser->m_Edit->isVisible());
    EXPECT_TRUE(chooser->m_Slovar->isVisible());
    EXPECT_EQ(chooser->m_Slovar->x(), 278);
    EXPECT_EQ(chooser->m_Clear->x(), 256);
    EXPECT_EQ(chooser->m_NameOrg->width(), 256);
    QTest::mouseClick(chooser->m_Slovar, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(chooser->m_get_org(), 10);
    EXPECT_EQ(chooser->m_NameOrg->text(), "ООО Ромашка");
    QTest::mouseClick(chooser->m_Clear, Qt::LeftButton);
    EXPECT_EQ(chooser->m_get_org(), -1);
    EXPECT_EQ(chooser->m_NameOrg->text(), "--- --- ---");
}

}  // namespace
