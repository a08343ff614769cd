// The context menus of the hub's registers: where they are, what their bars run, and the
// roll-backs of postings with the document of a posting opened from them.

#include "posting_fixture.h"

#include "parentalfees/hub/computed_rows.h"

using namespace vorn;
using namespace vorn::parentalfees;

namespace {

// Drives the hub without any real window: the services handed to it record what it asks for, while
// its database, ledger and computed rows work on the fixture's data. A test makes a hub, selects
// rows, queues the expected dialogs and then chooses a bar.
class FeeMenus : public test::PostingFixture {
protected:
    using Hub = form_rod_plata_slovar;

    void SetUp() override {
        PostingFixture::SetUp();
        f = std::make_unique<panels::ad_main_functions>(*db, session->pub, windows);
        computed = std::make_unique<ComputedRows>(*db, session->oorg, [] { return 5; });
    }

    // The services capture this fixture, so a hub must not outlive the test that made it. The
    // register is chosen solely by the argument passed to Init.
    std::unique_ptr<Hub> hub(int reg) {
        Hub::Services s;
        s.workDate = [] { return QDate(2024, 3, 15); };
        s.formaOplaty = [] { return QStringLiteral("0"); };
        s.formBuilt = [](const QString&) { return true; };
        // Only the request is noted here, and nothing is written. A test that needs a posted
        // record must therefore run the posting form itself or set the link in the database.
        s.openForm = [this](const QString& form, const QVariantList& args) -> std::optional<int> {
            opened.push_back({form, args});
            return -1;
        };
        s.ledger = ledger.get();
        s.computedRows = [this](Source source, const panels::PanelRow& row1, const Month& month) {
            return computed->rows(source, row1, month);
        };
        s.releaseRows = [this](Source source) { computed->release(source); };
        auto h = std::make_unique<Hub>(*db, session->pub, *f, session->ui(), s);
        Hub::Arguments a;
        a.iNum = reg;
        h->Init(a);
        return h;
    }

    // The bar of the menu of a panel chosen, as the pop-up would.
    void choose(Hub& h, Hub::Panel panel, const QString& caption, int occurrence = 0) {
        // The bar has to be chosen inside the callback, because the hub knows the menu's panel
        // only while the pop-up is up; the check for -1 below shows that it is forgotten
        // afterwards.
        const bool shown = h.rightReleased(panel, [&](const QString& menu) {
            const auto bars = Hub::menuBars(menu);
            for (std::size_t i = 0; i < bars.size(); ++i) {
                // The count drops only on a matching caption, thanks to the order of the two
                // conditions. With occurrence 1 the first match lowers it to 0 and the second
                // match is the one that runs.
                if (bars[i].caption == caption && occurrence-- == 0) {
                    h.menuChosen(menu, int(i));
                    return;
                }
            }
            ADD_FAILURE() << "no bar " << caption.toStdString();
        });
        // A panel without a menu never calls the callback, so the missing-bar failure above could
        // not report it; this check does.
        EXPECT_TRUE(shown);
        EXPECT_EQ(h.m_NumMenuPanel, -1);
    }

    // Lines 1 (batch 1) and 6 (batch 2) posted at the cash desk as one document.
    std::int64_t postAcrossBatches() {
        // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
        // A failed save therefore still returns, and callers that depend on the counter compare it
        // with 47 themselves.
        form_rod_plata_viplata_doc form(*session, *ledger);
        EXPECT_TRUE(form.Init({" 1  6 ", ""}));
        form.budget = budgetOf(form, "2");
        form.choosePlace(0);
        EXPECT_TRUE(form.cmdSave());
        return form.written;
    }

    // Select the upper row before the lower one, since choosing in Panel1 refreshes the lower
    // panel. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void select(Hub& h, Hub::Panel p, std::int64_t key) {
        auto& s = h.panel(p);
        s.rowChanged(s.model().firstRowWhere(
            grids::GridCondition::equal(QStringLiteral("ID"), qlonglong(key))));
        ASSERT_EQ(s.current().key(), key);
        if (p == Hub::Panel1) {
            h.m_updategrild2();  // as the window does when the upper row moves
        }
    }

    // Declared before f, which is built with it, so that it is destroyed after f.
    test::FakeWindows windows;
    std::unique_ptr<panels::ad_main_functions> f;
    std::unique_ptr<ComputedRows> computed;
    // Requests pile up in order for the whole test and are not cleared between choices, which is
    // why later checks use a size, an index or back().
    std::vector<std::pair<QString, QVariantList>> opened;
};

TEST_F(FeeMenus, TheMenusAreWhereTheirRegistersPutThem) {
    QStringList found;
    for (int reg : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40}) {
        auto h = hub(reg);
        for (auto p : {Hub::Panel1, Hub::Panel2}) {
            // The callback chooses nothing and only notes the menu's name. As it runs only where a
            // menu exists, the exact list below also proves that the other registers and panels
            // have none.
            h->rightReleased(p, [&](const QString& menu) {
                found << QString::number(reg) + u'/' + QString::number(int(p) + 1) + u' ' + menu;
            });
        }
    }
    EXPECT_EQ(found, (QStringList{"7/1 menu_rp_nach1", "8/1 menu_rp_viplata", "8/2 menu_rp_viplata",
                                  "9/2 rp_form_rod_plata_slovar"}));
    // The bars of the three menus, as their one declaration gives them.
    QString listing;
    for (const char* menu : {"menu_rp_nach1", "menu_rp_viplata", "rp_form_rod_plata_slovar"}) {
        listing += QString::fromLatin1(menu) + u'\n';
        for (const auto& bar : Hub::menuBars(QString::fromLatin1(menu))) {
            using K = Hub::MenuBar::Kind;
            // What a bar's value means depends on its kind: for a button it is an index into the
            // four names, so 3 prints "delete"; for a command it is the number given to m_menu.
            listing += bar.kind == K::Separator ? QStringLiteral("  -\n")
                       : bar.kind == K::Button
                           ? QStringLiteral("  %1: the panel's %2 button\n")
                                 .arg(bar.caption,
                                      QStringList{"add", "edit", "third", "delete"}[bar.value])
                           : QStringLiteral("  %1: m_menu(%2)\n").arg(bar.caption).arg(bar.value);
        }
    }
    EXPECT_EQ(test::goldenDiff("parentalfees/menus.txt", listing.toUtf8()), "");
    // Outside a pop-up no command runs.
    auto h = hub(8);
    h->m_menu(1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(FeeMenus, AnAccrualIsPostedAndRolledBackFromItsRegister) {
    auto h = hub(7);
    select(*h, Hub::Panel1, 1);
    // Expected dialogs are queued before the choice, because the choice raises them and takes its
    // answer before it returns.
    answers.expect("Выделенное начисление не проведено.");
    choose(*h, Hub::Panel1, "Откатить отработку в хозяйственном учёте");
    choose(*h, Hub::Panel1, "Отработать в хозяйственном учёте...");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "form_rod_plata_nachisl_doc");
    EXPECT_EQ(opened[0].second, (QVariantList{qlonglong(1)}));
    EXPECT_EQ(h->G_iIDActivTable, 1);
    // Posted meanwhile (as the window would); a No keeps it, a Yes rolls it back.
    form_rod_plata_nachisl_doc form(*session, *ledger);
    ASSERT_TRUE(form.Init({1}));
    form.budget = budgetOf(form, "2");
    ASSERT_TRUE(form.cmdSave());
    // The posting was made without the hub, so its upper panel is refreshed before the roll-back
    // is chosen; the first choice of this bar found the same record unposted.
    h->m_updategrild1(1);
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerNo);
    choose(*h, Hub::Panel1, "Откатить отработку в хозяйственном учёте");
    EXPECT_EQ(count("SELECT ID_Provodka FROM RP_Nachisl WHERE ID = 1"), form.written);
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerYes);
    choose(*h, Hub::Panel1, "Откатить отработку в хозяйственном учёте");
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT ID_Provodka FROM RP_Nachisl WHERE ID = 1"), -1);
    // New postings in this fixture start at counter 47, so "above 46" picks out just the document
    // made here and leaves the fixture's own alone.
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE counter > 46"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM operab"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM documents_dop"), 0);
    EXPECT_EQ(h->panel(Hub::Panel1).current().key(), 1);
}

TEST_F(FeeMenus, ARollBackOfABatchResetsOtherBatchesAndKeepsOpeningBalances) {
    // The opening balance of group 47 holds in its link the counter the posting will get.
    ASSERT_TRUE(db->exec(u"UPDATE RP_ViplateList SET ID_Nachisl = 47 WHERE ID = 7"));
    const std::int64_t counter = postAcrossBatches();
    ASSERT_EQ(counter, 47);
    EXPECT_EQ(count("SELECT count(*) FROM table_viddok_pko"), 1);
    auto h = hub(8);
    select(*h, Hub::Panel1, 1);
    answers.expect("Вы уверены, что хотите удалить выделенную запись ?", ui::kAnswerYes);
    choose(*h, Hub::Panel1, "Откатить проводку");
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT ID_Nachisl FROM RP_ViplateList WHERE ID = 1"), -1);
    EXPECT_EQ(count("SELECT ID_Nachisl FROM RP_ViplateList WHERE ID = 6"), -1);
    EXPECT_EQ(count("SELECT ID_Nachisl FROM RP_ViplateList WHERE ID = 7"), 47);
    // The other postings of the batch (line 5's document 44) go with it.
    EXPECT_EQ(count("SELECT ID_Nachisl FROM RP_ViplateList WHERE ID = 5"), -1);
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE counter IN (44, 47)"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM table_viddok_pko"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM documents_dop"), 0);
    // A batch with nothing posted: nothing asked, nothing done.
    choose(*h, Hub::Panel1, "Откатить проводку");
    EXPECT_TRUE(answers.finished());
}

TEST_F(FeeMenus, TheLinesPanelOpensPostedDocumentsAndRollsBackOneLinesPosting) {
    const std::int64_t counter = postAcrossBatches();
    auto h = hub(8);
    select(*h, Hub::Panel1, 1);
    // Marked lines, all posted (47 and 44): the smallest counter opens, nothing reloads.
    ASSERT_TRUE(db->exec(u"UPDATE RP_ViplateList SET ID_Nachisl = 44 WHERE ID = 2"));
    h->m_activstr = QStringLiteral(" 1  2 ");
    choose(*h, Hub::Panel2, "Отработать в хозяйственном учёте...");
    EXPECT_EQ(editorOpened, (std::vector<std::int64_t>{44}));
    EXPECT_EQ(h->m_activstr, " 1  2 ");
    EXPECT_TRUE(opened.empty());
    // A marked line not posted: the window gets the marks and the current line's name.
    h->m_activstr = QStringLiteral(" 1  2 ");
    // One unposted line among the marks is enough to change the path from the document editor to
    // the posting window. This time the marks are used up, whereas opening a document kept them.
    ASSERT_TRUE(db->exec(u"UPDATE RP_ViplateList SET ID_Nachisl = -1 WHERE ID = 2"));
    select(*h, Hub::Panel2, 2);
    choose(*h, Hub::Panel2, "Отработать возврат денег родителям");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].second, (QVariantList{" 1  2 ", "Иванов Пётр Ильич"}));
    EXPECT_TRUE(h->m_activstr.isEmpty());
    // The write-off from the lower panel acts on the upper panel's batch.
    choose(*h, Hub::Panel2, "Отработать списание по бюджету");
    EXPECT_EQ(opened.back().second, (QVariantList{qlonglong(1), QVariant(), "Списание"}));
    // The roll-back of the current line: unposted, then posted.
    select(*h, Hub::Panel2, 2);
    answers.expect("Выделенное начисление не проведено.");
    choose(*h, Hub::Panel2, "Откатить проводку");
    select(*h, Hub::Panel2, 1);
    answers.expect("Вы уверены, что хотите откатить проводку ?", ui::kAnswerYes);
    choose(*h, Hub::Panel2, "Откатить проводку");
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID_Nachisl = 47"), 0);
    EXPECT_EQ(count("SELECT ID_Nachisl FROM RP_ViplateList WHERE ID = 6"), -1);
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE counter = 47"), 0);
    EXPECT_EQ(h->panel(Hub::Panel2).current().key(), 1);
    (void)counter;
}

TEST_F(FeeMenus, BatchesArePostedByTheCurrentOneOrTheMarksWhichStay) {
    auto h = hub(8);
    select(*h, Hub::Panel1, 1);
    // With no marks the current batch is passed as a list of one, " 1 ", in the same spaced form
    // as marks. Marks, when present, replace it and go through unchanged, in the order they were
    // made.
    choose(*h, Hub::Panel1, "Отработать в хозяйственном учёте...");
    h->m_activstr1 = QStringLiteral(" 2  1 ");
    choose(*h, Hub::Panel1, "Отработать возврат денег родителям");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], (std::pair<QString, QVariantList>{"form_rod_plata_viplata_doc",
                                                           {" 1 ", "", "", "Группа"}}));
    EXPECT_EQ(opened[1].second, (QVariantList{" 2  1 ", "", "", "Группа"}));
    EXPECT_EQ(h->m_activstr1, " 2  1 ");
    EXPECT_EQ(h->panel(Hub::Panel1).current().key(), 1);
}

TEST_F(FeeMenus, ARollBackInTheClosedPeriodOrWithoutTheRightChangesNothing) {
    const std::int64_t counter = postAcrossBatches();
    auto h = hub(8);
    select(*h, Hub::Panel1, 1);
    select(*h, Hub::Panel2, 1);
    // The period is closed only after the posting is made, since a save dated within it would be
    // refused. The confirmation comes first and the refusal follows a Yes, hence two queued
    // dialogs in that order.
    session->oadm.UpdateParameter("date_close_period", "31.03.2024", 5);
    answers.expect("Вы уверены, что хотите откатить проводку ?", ui::kAnswerYes);
    answers.expect("заблокированном периоде");
    choose(*h, Hub::Panel2, "Откатить проводку");
    // The closed period is lifted so that the next refusal can come only from the user's rights.
    ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'date_close_period%'"));
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 7}, {"kod", "u7"}, {"Field1", "38"}}));
    session->pub.m_kodlogin = 7;
    answers.expect("Вы уверены, что хотите откатить проводку ?", ui::kAnswerYes);
    answers.expect("Не хватает прав на редактирование данного типа документа !");
    choose(*h, Hub::Panel2, "Откатить проводку");
    // Nor is the document opened for a user without the right to its kind.
    h->m_activstr = QStringLiteral(" 1 ");
    answers.expect("Не хватает прав на редактирование данного типа документа !");
    choose(*h, Hub::Panel2, "Отработать в хозяйственном учёте...");
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(editorOpened.empty());
    // Both lines, 1 and 6, still hold the link, so neither refusal left the roll-back half done.
    EXPECT_EQ(count("SELECT count(*) FROM RP_ViplateList WHERE ID_Nachisl = 47"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM documents WHERE counter = 47"), 1);
    EXPECT_EQ(counter, 47);
}

TEST_F(FeeMenus, DeregisteringAChildMovesToTheNextRowAndOpensItsWindow) {
    ASSERT_TRUE(
        db->execScript(uR"(
        INSERT INTO RP_Uchet (ID, DateSt, DateFn, ID_Deti, ID_Grup) VALUES
            (1, '2024-01-10', '', 1, 1), (2, '2024-01-10', '', 2, 1);
        INSERT INTO RP_GrafRab (ID, Name, D_PN) VALUES (1, 'Пятидневка', 10);
        UPDATE RP_Grup SET ID_GrafRab = 1;
    )"));
    auto h = hub(9);
    select(*h, Hub::Panel1, 1);
    auto& lower = h->panel(Hub::Panel2);
    // The steps below address the last row as index 1, which holds only with exactly two children
    // listed.
    ASSERT_EQ(lower.model().rowCount(), 2);
    // On the last row: the window gets the child and the group, and the first row is noted.
    lower.rowChanged(1);
    const std::int64_t child = lower.current().key();
    // There is no row after the last one, so the first is the one noted to move to.
    const std::int64_t first = lower.model().value(0, QStringLiteral("ID")).integer();
    choose(*h, Hub::Panel2, "Снять с учёта");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "form_rod_plata_uchet_1");
    EXPECT_EQ(opened[0].second, (QVariantList{qlonglong(child), qlonglong(1)}));
    // The child is still listed (the window did nothing): it stays current.
    EXPECT_EQ(lower.current().key(), child);
    // Gone from the list: the noted row is current.
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_Uchet WHERE ID_Deti = ?", {child}));
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_NachislList WHERE ID_Dety = ?", {child}));
    ASSERT_TRUE(db->exec(u"DELETE FROM RP_ViplateList WHERE ID_Deti = ?", {child}));
    // The rows were deleted behind the panel's back, so it can still stand on the child. The
    // choice then finds the child gone and falls back to the noted row.
    lower.rowChanged(1);
    choose(*h, Hub::Panel2, "Снять с учёта");
    EXPECT_EQ(lower.current().key(), first);
}

}  // namespace
