/*
 * Exercises pickers that store a record's integer key and show a text read from its row:
 * enumeration items, bank requisites and contracts. Setters move between key, code and text
 * without a list, while openList sends a RecordBook describing the list to the fake opener and
 * takes its answer as the new key. Much turns on what becomes of the text when the key is 0,
 * unknown or from another group, since the pickers differ there. Steps within a test build on one
 * another, because the picker and the opener keep their state.
 */
#include "ui/controls/record_pickers_ui.h"

#include "shell/services/org_requisites.h"
#include "shell/shell_fixture.h"

#include <QTest>

using namespace vorn;
using namespace vorn::controls;

namespace {

// Fills the CodeLookup place in PickerContext. The pickers here open their lists through the
// RecordLookup they are given separately, so this one just answers as a list closed without a
// choice.
class NoCodeLookup : public CodeLookup {
public:
    std::optional<QString> choose(const LookupRequest&) override { return std::nullopt; }
};

// The record reference window as the lookups see it: it keeps each request and answers with
// the key a test gives.
class FakeOpener : public RecordLookup {
public:
    std::optional<db::Value> choose(const RecordLookupRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::vector<RecordLookupRequest> requests;
    // Returned again at each opening until a test changes it; empty stands for a list closed
    // without a choice.
    std::optional<db::Value> answer;
};

class RecordPickers : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Requisites 13 have no bank (c_bank 0) but are the own ones of organisation 5, and
        // contract 4 points to analb row 99, which does not exist. R1 is the single item of group
        // 013 and is not its default.
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO table_enumerate (c_tab, gr, kod, im, fl_def) VALUES
                (2, '010', '2', 'Собственные доходы', 0),
                (3, '010', '4', 'Субсидии на задание', 1),
                (5, '013', 'R1', 'Реестр контрактов', 0);
            INSERT INTO table_bank (c_tab, im, bik) VALUES (1, 'Отделение Тула', '047003001');
            INSERT INTO bankrekb (c_tab, tip, org, c_bank, org_def, id_list) VALUES
                (10, 1, 'ООО Ромашка', 1, 0, 1), (13, 1, 'Школа 12', 0, 5, 2);
            INSERT INTO spanalb (c_tab, kod, im, c_org) VALUES (1, '03', 'Контрагенты', 5);
            INSERT INTO analb (c_tab, c_an, kodan, im) VALUES (10, 1, '0001', 'ООО Ромашка');
            INSERT INTO table_dogovors (c_tab, c_org, c_analb, ob_num, ob_soder, ob_name,
                sved_bo_flag, sved_bo_num) VALUES
                (3, 5, 10, '3/24', 'Аренда', 'Договор 3', 1, '0300000777'),
                (4, 5, 99, '4/24', 'Связь', 'Договор 4', 0, '');
        )"));
        window.resize(400, 200);
    }

    NoCodeLookup lookup;
    FakeOpener opener;
    shell::OrgRequisites org{*db, vars, admParameters, date, ui};
    PickerContext context{*db, vars, admParameters, lookup, org, ui};
    // Declared last, so destroyed first: the pickers it owns go while the context and the opener
    // they were given still exist.
    QWidget window;
};

TEST_F(RecordPickers, AnEnumerationItemIsChosenWithinItsGroup) {
    auto* e = new cls_txt_spr_enum(context, opener, &window);
    // The group has to be set before a default or a code is looked up. In group 010 the default is
    // key 3, the item with fl_def 1; code R1 and key 5 belong to group 013 and show nothing here,
    // although their row exists.
    e->book.save_field_gr_value = "010";
    e->set_default();
    EXPECT_EQ(e->get_value(), 3);
    EXPECT_EQ(e->get_im(), "Субсидии на задание");
    EXPECT_EQ(e->get_kod(), "4");
    e->set_kod("R1");  // of another group
    EXPECT_EQ(e->get_value(), 0);
    EXPECT_EQ(e->get_im(), "");
    e->set_value(5);
    EXPECT_EQ(e->get_im(), "");
    EXPECT_EQ(e->get_kod(), "");

    // save_field_view picks the column the box shows. With kod there, get_im gives the code, which
    // is why key 3 reads 4 further down and no longer Субсидии на задание.
    e->book.save_field_view = "kod";
    e->set_value(2);
    EXPECT_EQ(e->get_im(), "2");
    e->set_im("typed");
    EXPECT_EQ(e->get_kod(), "typed");  // the box's text, without the table

    opener.answer = 3;
    e->openList({{5, 5}});
    ASSERT_EQ(opener.requests.size(), 1u);
    const RecordBook& r = opener.requests[0].book;
    EXPECT_EQ(r.save_caption, "*");
    EXPECT_EQ(r.save_var1.text(), "table_enumerate");
    EXPECT_EQ(r.save_var2.text(), "010");
    EXPECT_EQ(r.save_where.args, (db::Args{"010"}));
    EXPECT_EQ(r.array_cursor[1][1], "Мнемокод");
    EXPECT_EQ(e->get_value(), 3);
    EXPECT_EQ(e->get_im(), "4");

    // Leaving the box puts back the chosen item's text, or empties it without one.
    e->set_im("something");
    e->Cls_txt_spr1->Base_text1->Valid(false);
    EXPECT_EQ(e->get_im(), "4");
    e->set_value(0);
    e->set_im("something");
    e->Cls_txt_spr1->Base_text1->Valid(false);
    EXPECT_EQ(e->get_im(), "");

    e->book.save_field_gr_value = "013";
    e->set_value(5);
    e->set_default();  // no default in the group: the key stays
    EXPECT_EQ(e->get_value(), 5);

    // The button opens the list once, and a list closed without a choice keeps the key.
    opener.answer = std::nullopt;
    // The opener still holds the request of the earlier opening, so the count is taken relative to
    // it.
    const std::size_t before = opener.requests.size();
    QTest::mouseClick(e->Cls_txt_spr1->Base_button1, Qt::LeftButton);
    EXPECT_EQ(opener.requests.size(), before + 1);
    EXPECT_EQ(e->get_value(), 5);
    EXPECT_EQ(e->get_im(), "R1");  // the code is the shown field here
}

TEST_F(RecordPickers, RequisitesKeepAShownNameWithoutAKey) {
    auto* r = new cls_txt_spr_bankrek(context, opener, &window);
    // Key 0 means no record, so a name taken from a document stays. Key 99 names a record that
    // cannot be found, and then the box is emptied; the name of key 10 would otherwise pass for
    // that of 99.
    r->set_im("Имя из документа");
    r->set_value(0);
    EXPECT_EQ(r->get_im(), "Имя из документа");
    r->set_value(10);
    EXPECT_EQ(r->get_im(), "ООО Ромашка");
    EXPECT_EQ(r->get_field_bank("bik")->text(), "047003001");
    r->set_value(99);
    EXPECT_EQ(r->get_im(), "");
    EXPECT_EQ(r->get_field(), std::nullopt);

    // Without an argument the organisation is the current one, 5, whose own requisites are row 13.
    r->set_org_def();
    EXPECT_EQ(r->get_value(), 13);
    EXPECT_EQ(r->get_im(), "Школа 12");
    EXPECT_EQ(r->get_field_bank(), std::nullopt);  // no bank
    r->set_org_def(6);                             // no own requisites: key 0, the name stays
    EXPECT_EQ(r->get_value(), 0);
    EXPECT_EQ(r->get_im(), "Школа 12");

    opener.answer = std::nullopt;
    r->openList({{5, 5}});
    EXPECT_EQ(opener.requests.back().book.save_where.args, (db::Args{1}));
    EXPECT_EQ(opener.requests.back().book.save_editformname, "form_bankrek");

    // Only a host that asks lays the member out.
    window.show();
    // Qt delivers a resize event at once to a visible widget but holds it back for a hidden one,
    // so the window is shown before the sizes are compared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit* box = r->Cls_txt_spr1->Base_text1;
    const QSize before = box->size();
    r->resize(300, 30);
    EXPECT_EQ(box->size(), before);
    r->fl_Resize = true;
    // One pixel wider than before, because resizing to the same 300 by 30 would send no event.
    // From 301 by 30 the box comes out 24 narrower and 1 lower, and the button starts 21 pixels
    // from the right edge.
    r->resize(301, 30);
    EXPECT_EQ(box->size(), QSize(277, 29));
    EXPECT_EQ(r->Cls_txt_spr1->Base_button1->x(), 280);
}

TEST_F(RecordPickers, AContractShowsTheTextOfItsMode) {
    auto* d = new cls_txt_spr_dogovor(context, opener, &window);
    d->set_value(3);
    EXPECT_EQ(d->get_im(), "Договор 3");
    d->set_value(0);
    EXPECT_EQ(d->get_im(), "Договор 3");  // set_im is needed to clear it
    d->set_value(4);                      // not listed for want of a counterparty, but shown
    EXPECT_EQ(d->get_im(), "Договор 4");
    // Contract 4 itself is found, but its c_analb 99 leads to no row, so there is no counterparty
    // name to give.
    EXPECT_EQ(d->get_im_kontragent(), std::nullopt);

    // In this mode the box shows sved_bo_num, and that number also finds the contract: 0300000777
    // leads to key 3.
    d->set_sved_bo_flag(true);
    d->set_sved_bo_num("0300000777");
    EXPECT_EQ(d->get_value(), 3);
    EXPECT_EQ(d->get_im(), "0300000777");
    EXPECT_EQ(d->get_field("ob_num")->text(), "3/24");
    d->set_im("0300000999");
    // No contract has this number, so the key drops from 3 to 0; kept, it would name a contract
    // other than the one the box shows.
    d->set_sved_bo_num("0300000999");
    EXPECT_EQ(d->get_value(), 0);
    EXPECT_EQ(d->get_im(), "0300000999");  // the typed number stays

    opener.answer = 3;
    d->openList({{5, 5}});
    const RecordBook& r = opener.requests.back().book;
    EXPECT_EQ(r.save_caption, " Сведения о принятых Бюджетных обязательствах");
    EXPECT_EQ(r.array_cursor[3][0], "sved_bo_num");
    // The list's own SQL is run as a subquery with its arguments, which tests the rows it would
    // offer and not its wording. Contract 4 has neither the flag nor a counterparty, so key 3 is
    // left.
    auto keys = db->queryIntegers("SELECT c_tab FROM (" + r.save_sql.sql + ")", r.save_sql.args);
    ASSERT_TRUE(keys);
    EXPECT_EQ(*keys, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(d->get_im(), "0300000777");

    d->set_sved_bo_flag(false);  // the columns go back, the caption stays
    EXPECT_EQ(d->Cls_txt_spr1->array_cursor[3][0], "ob_num");
    EXPECT_EQ(d->Cls_txt_spr1->save_caption, " Сведения о принятых Бюджетных обязательствах");
}

}  // namespace
