#include "materials/movement/form_ostatmat.h"
#include "materials/movement/form_ostatmat_perenos.h"
#include "materials/movement/form_select_mol.h"
#include "material_fixture.h"

namespace vorn::materials {
namespace {

constexpr int kOrg = 1;
constexpr int kYear = 2024;

Quantity q(double v) {
    return Quantity::fromDouble(v);
}
Money m(double v) {
    return Money::fromDouble(v);
}

class Opening : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->odate.SetCurDate(QDate(kYear, 3, 15));
        for (const char* kind : {"1", "2", "3"}) {
            if (count("SELECT count(*) FROM vidbudb WHERE fl_year = ? AND vidb = ?",
                      {kYear, kind}) == 0) {
                ASSERT_TRUE(db->insert(u"vidbudb", {{"fl_year", kYear}, {"vidb", kind}}));
            }
        }
        for (const char* sch : {"105 36 000", "105 26 000", "105 34 000", "102 10 000",
                                "102 21 000", "101 34 000", "104 34 000", "105 30 000",
                                "105 00 000", "105 36 341", "201 11 000"}) {
            if (count("SELECT count(*) FROM schetab WHERE fl_year = ? AND sch = ?",
                      {kYear, sch}) == 0) {
                ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", kYear}, {"sch", sch}}));
            }
        }
        item({.kod = "M1", .sch = "105 36", .immat = "Бумага"});
        item({.kod = "M2", .sch = "105 36", .immat = "Ручка"});
        const auto first = place(kOrg, "01", "Склад 1");
        const auto second = place(kOrg, "02", "Склад 2");
        place(kOrg, "03", "Пустой склад");
        person(first, "001", "Иванов");
        person(first, "002", "Петров");
        person(second, "001", "Сидоров");
    }
    std::int64_t opening(const char* kod, const char* sch, const char* vidb = "1",
                         const char* xr = "01", const char* mol = "001", int org = kOrg,
                         double kolm = 1, double summ = 10) {
        balance({kod, sch, kolm, summ, xr, mol, vidb, QDate(kYear, 1, 1), org});
        return db->scalar(u"SELECT max(c_tab) FROM ostatmat")->integer();
    }
    long long count(const char* sql, const db::Args& args = {}) {
        return db->scalar(QString::fromUtf8(sql), args)->integer();
    }
    QString stored(std::int64_t key) {
        auto rows = db->query(u"SELECT vidb, sch FROM ostatmat WHERE c_tab = ?", {key});
        return (*rows)[0]["vidb"].text().trimmed() + "|" + (*rows)[0]["sch"].text().trimmed();
    }
    static int accountRow(const form_ostatmat_perenos& f, const QString& sch) {
        for (int i = 0; i < int(f.accounts().size()); ++i) {
            if (f.accounts()[std::size_t(i)].sch == sch) {
                return i;
            }
        }
        ADD_FAILURE() << "no account " << sch.toStdString();
        return 0;
    }
    static QStringList items(const std::vector<OpeningRow>& rows) {
        QStringList out;
        for (const OpeningRow& r : rows) {
            out << r.kodmat + "/" + r.kodxr + "/" + r.kodmol + "/" + r.vidb;
        }
        return out;
    }
    // The transfer window on January of kind "1".
    std::unique_ptr<form_ostatmat_perenos> transferWindow() {
        auto f = std::make_unique<form_ostatmat_perenos>(*session);
        f->Init();
        f->month = 1;
        f->source.set_vidb("1");
        f->apply();
        return f;
    }
    test::ScriptedAnswers answers;
};

// --- the transfer --------------------------------------------------------------------------

TEST_F(Opening, TheAccountListsHoldTheGroupAccountsAfterAll) {
    form_ostatmat_perenos f(*session);
    f.Init();
    QStringList codes;
    for (const AccountGroup& a : f.accounts()) {
        codes << a.sch;
    }
    EXPECT_EQ(codes.front(), "Все");
    for (const char* in : {"105 36 000", "105 26 000", "102 10 000", "101 34 000"}) {
        EXPECT_TRUE(codes.contains(in)) << in;
    }
    for (const char* out : {"104 34 000", "105 30 000", "105 00 000", "105 36 341", "201 11 000"}) {
        EXPECT_FALSE(codes.contains(out)) << out;
    }
    EXPECT_TRUE(isMaterialAccountGroup("102 20 000"));  // a 0 in character 6 only on 102
    EXPECT_FALSE(isMaterialAccountGroup("101 20 000"));
    EXPECT_EQ(f.month, 3);  // the working date's
    EXPECT_EQ(f.str_order, (QStringList{"kodmat", "kodxr", "kodmol", "sch"}));
}

TEST_F(Opening, TheTransferKeepsToTheAccountGroupAndNeedsOneTargetKind) {
    struct Case {
        const char* from;  // the row's account; "Все" leaves the source list on all
        const char* to;    // "Все" keeps the account
        const char* refusal;
        const char* after;  // kind|account of the row
    };
    const Case cases[] = {
        {"105 36 000", "105 26 000", nullptr, "2|105 26 000"},
        {"105 36 000", "105 34 000", form_ostatmat_perenos::kOtherGroup, "1|105 36 000"},
        {"102 10 000", "102 21 000", nullptr, "2|102 21 000"},
        {"105 36 000", "102 21 000", form_ostatmat_perenos::kOtherGroup, "1|105 36 000"},
        {"Все", "105 26 000", form_ostatmat_perenos::kNoSource, "1|105 36 000"},
        {"105 36 000", "Все", nullptr, "2|105 36 000"},
        {"Все", "Все", nullptr, "2|105 36 000"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db->exec(u"DELETE FROM ostatmat"));
        const QString sch = QString(c.from) == "Все" ? "105 36 000" : c.from;
        const auto key = opening("M1", sch.toUtf8().constData());
        auto f = transferWindow();
        f->cboSch = QString(c.from) == "Все" ? 0 : accountRow(*f, c.from);
        f->cboSch2 = QString(c.to) == "Все" ? 0 : accountRow(*f, c.to);
        ASSERT_TRUE(f->grid_refresh());
        ASSERT_EQ(f->cursor_ostatmat1().size(), 1u) << c.from << " " << c.to;
        f->m_recno_om_p1 = 0;
        ASSERT_TRUE(f->mark());
        f->target.set_vidb("2");
        if (c.refusal) {
            answers.expect(c.refusal);
            EXPECT_FALSE(f->transfer());
            EXPECT_EQ(answers.shown().back().caption, " Предупреждение...");
            EXPECT_EQ(f->tmp_ostatmat_perenos().size(), 1u);
        } else {
            EXPECT_TRUE(f->transfer()) << c.from << " " << c.to;
            EXPECT_TRUE(f->tmp_ostatmat_perenos().empty());
        }
        EXPECT_EQ(stored(key), c.after) << c.from << " -> " << c.to;
    }
    // A group row of the target chooser is no kind.
    const auto key = opening("M2", "105 36 000");
    auto f = transferWindow();
    f->m_recno_om_p1 = 0;
    ASSERT_TRUE(f->mark());
    f->target.choose(0);
    answers.expect(form_ostatmat_perenos::kNoTarget);
    EXPECT_FALSE(f->transfer());
    EXPECT_EQ(stored(key), "1|105 36 000");
}

TEST_F(Opening, MarkedRowsHiddenByANewChoiceAreTransferredAndEqualRowsAreNotMerged) {
    const auto a = opening("M1", "105 36 000");
    const auto b = opening("M2", "105 36 000");
    const auto twin = opening("M1", "105 36 000", "2");  // already of the target kind
    const auto alien = opening("M1", "105 36 000", "1", "01", "001", 7);
    auto f = transferWindow();
    EXPECT_EQ(items(f->cursor_ostatmat1()), (QStringList{"M1/01/001/1", "M2/01/001/1"}));
    f->m_recno_om_p1 = 0;
    ASSERT_TRUE(f->mark());
    EXPECT_EQ(items(f->cursor_ostatmat2()), QStringList{"M1/01/001/1"});
    // Another month, re-read by a header click: the marked row is hidden, not forgotten.
    f->month = 2;
    ASSERT_TRUE(f->sortBy(1));
    EXPECT_EQ(f->str_order, (QStringList{"immat", "imxr", "immol", "sch"}));
    EXPECT_TRUE(f->cursor_ostatmat1().empty());
    EXPECT_TRUE(f->cursor_ostatmat2().empty());
    EXPECT_FALSE(f->sortBy(2));  // "Кол-во" does not sort
    f->target.set_vidb("2");
    ASSERT_TRUE(f->transfer());
    EXPECT_EQ(stored(a), "2|105 36 000");
    EXPECT_EQ(stored(b), "1|105 36 000");
    EXPECT_EQ(stored(twin), "2|105 36 000");
    EXPECT_EQ(stored(alien), "1|105 36 000");  // another organisation's
    EXPECT_EQ(count("SELECT count(*) FROM ostatmat WHERE kodmat = 'M1' AND vidb = '2'"), 2);
}

TEST_F(Opening, ARowMarkedUnderAnotherAccountTakesNoAccountOutsideItsGroup) {
    const auto paper = opening("M1", "101 34 000");
    const auto pen = opening("M2", "105 36 000");
    auto f = transferWindow();
    f->cboSch = accountRow(*f, "101 34 000");
    ASSERT_TRUE(f->grid_refresh());
    f->m_recno_om_p1 = 0;
    ASSERT_TRUE(f->mark());
    // The source list moved on: the row marked before stays in the list.
    f->cboSch = accountRow(*f, "105 36 000");
    ASSERT_TRUE(f->grid_refresh());
    f->m_recno_om_p1 = 0;
    ASSERT_TRUE(f->mark());
    ASSERT_EQ(f->tmp_ostatmat_perenos().size(), 2u);
    f->target.set_vidb("2");
    f->cboSch2 = accountRow(*f, "105 26 000");
    answers.expect(form_ostatmat_perenos::kOtherGroup);
    EXPECT_FALSE(f->transfer());
    EXPECT_EQ(stored(paper), "1|101 34 000");
    EXPECT_EQ(stored(pen), "1|105 36 000");
    EXPECT_EQ(f->tmp_ostatmat_perenos().size(), 2u);
    // Without the foreign row the same transfer is made.
    f->m_recno_om_p2 = 0;
    ASSERT_EQ(f->cursor_ostatmat2().front().sch, "101 34 000");
    ASSERT_TRUE(f->unmark());
    ASSERT_TRUE(f->transfer());
    EXPECT_EQ(stored(paper), "1|101 34 000");
    EXPECT_EQ(stored(pen), "2|105 26 000");
}

TEST_F(Opening, MarkingKeepsTheRowNumberAndUnmarkingReturnsTheRow) {
    for (const char* kod : {"M1", "M2", "M3"}) {
        opening(kod, "105 36 000");
    }
    auto f = transferWindow();
    f->m_recno_om_p1 = 2;  // the last
    ASSERT_TRUE(f->mark());
    EXPECT_EQ(f->m_recno_om_p1, 1);
    f->m_recno_om_p1 = 0;
    ASSERT_TRUE(f->mark());
    EXPECT_EQ(items(f->cursor_ostatmat1()), QStringList{"M2/01/001/1"});
    EXPECT_EQ(f->m_recno_om_p1, 0);
    ASSERT_TRUE(f->mark());  // the only row
    EXPECT_TRUE(f->cursor_ostatmat1().empty());
    EXPECT_EQ(f->m_recno_om_p1, -1);
    EXPECT_FALSE(f->mark());
    EXPECT_EQ(f->cursor_ostatmat2().size(), 3u);
    f->m_recno_om_p2 = 2;
    ASSERT_TRUE(f->unmark());
    EXPECT_EQ(f->m_recno_om_p2, 1);
    EXPECT_EQ(f->focus, form_ostatmat_perenos::Focus::UpperGrid);
    EXPECT_EQ(items(f->cursor_ostatmat1()), QStringList{"M3/01/001/1"});
    f->apply();
    EXPECT_TRUE(f->tmp_ostatmat_perenos().empty());
    EXPECT_EQ(f->cursor_ostatmat1().size(), 3u);
    EXPECT_FALSE(f->unmark());
}

TEST_F(Opening, NoSourceKindKeepsTheGridsAndAClosedOrFailedTransferChangesNothing) {
    const auto a = opening("M1", "105 36 000");
    auto f = transferWindow();
    f->m_recno_om_p1 = 0;
    ASSERT_TRUE(f->mark());
    f->source.choose(1);  // the marked kinds, none marked
    answers.expect(form_ostatmat_perenos::kNoKinds);
    EXPECT_FALSE(f->grid_refresh());
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    EXPECT_EQ(f->focus, form_ostatmat_perenos::Focus::SourceKinds);
    EXPECT_EQ(f->cursor_ostatmat2().size(), 1u);

    f->source.set_vidb("1");
    f->target.set_vidb("2");
    f->beforeCommit = [] { return false; };
    answers.expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(f->transfer());
    EXPECT_EQ(stored(a), "1|105 36 000");
    f->beforeCommit = nullptr;
    ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'date_close_period%'"));
    session->oadm.InsertParameter("date_close_period", "31.01.2024", true);
    answers.expect("01.01.2024");
    EXPECT_FALSE(f->transfer());
    EXPECT_EQ(stored(a), "1|105 36 000");
}

TEST_F(Opening, TheCallersErrorHandlerComesBackWhenTheTransferCloses) {
    int callerSaw = 0;
    db->setErrorHandler([&](const db::DbError&, const std::source_location&) { ++callerSaw; });
    {
        form_ostatmat_perenos f(*session);
        answers.onUnexpected = [](const QString&) {};
        EXPECT_FALSE(db->exec(u"SELECT * FROM no_such_table"));
        EXPECT_EQ(callerSaw, 0);
    }
    EXPECT_FALSE(db->exec(u"SELECT * FROM no_such_table"));
    EXPECT_EQ(callerSaw, 1);
}

// --- the picker ----------------------------------------------------------------------------

TEST_F(Opening, ThePickerTestsThePlaceBeforeThePerson) {
    form_select_mol f(*session);
    const auto places = f.places();
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0].code, "*");
    EXPECT_EQ(f.persons("03").size(), 1u);  // a place without persons: "*" only
    EXPECT_EQ(f.persons("01").size(), 3u);
    EXPECT_EQ(f.persons("*").size(), 1u);

    answers.expect(form_select_mol::kNoPlace);
    EXPECT_FALSE(f.accept("*", "*", ""));
    EXPECT_EQ(answers.shown().back().caption, " Ошибка");
    answers.expect(form_select_mol::kNoPerson);
    EXPECT_FALSE(f.accept("03", "*", ""));
    EXPECT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(f.accept(" 01 ", "002 ", " Петров "), (SelectedMol{"01", "002", "Петров"}));

    EXPECT_EQ(form_select_mol::position({100, 50}, 0, 0), QPoint(100, 50));
    EXPECT_EQ(form_select_mol::position({100, 50}, 300, 0), QPoint(300, 50));
    EXPECT_EQ(form_select_mol::position({100, 50}, 0, 20), QPoint(100, 20));
}

// --- the opening-balance form --------------------------------------------------------------

TEST_F(Opening, BalancesEnteredInTheEditorAreStoredWithTheirAnalyticsAndTypeOfMeans) {
    const auto other = opening("M2", "105 26 000", "1");  // another account stays
    form_ostatmat f(*session);
    f.Init();
    f.vidb.set_vidb("1");
    f.account = 0;
    while (f.account < int(f.accounts().size()) && f.accounts()[f.account].sch != "105 36 000") {
        ++f.account;
    }
    ASSERT_LT(f.account, int(f.accounts().size()));
    auto call = f.editCall();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->m_what_run_of_dvimat, 1);
    EXPECT_EQ(call->lSch, "105 36 000");
    EXPECT_EQ(call->lVidb, "1");
    {
        form_dvimat editor(*session, *call);
        ASSERT_TRUE(editor.m_edit);  // mode 1 without lines starts a line
        editor.entry.kodmat = "M1";
        editor.entry.kolmat = q(3);
        editor.entry.summat = m(10);
        editor.setPlaceD("01");
        editor.entry.kodmolD = "001";
        editor.koran = "K1";
        editor.koran3 = "K3";
        editor.id_means = 42;
        ASSERT_TRUE(editor.saveLine());
        answers.expect("Записать данные ?", ui::kAnswerYes);
        ASSERT_TRUE(editor.cmdSaveDok());
        ASSERT_TRUE(f.store(editor.result()));
    }
    ASSERT_EQ(f.rows().size(), 1u);
    const OpeningRow& r = f.rows()[0];
    EXPECT_EQ(r.kodmat, "M1");
    EXPECT_EQ(r.immat, "Бумага");
    EXPECT_EQ(r.imxr, "Склад 1");
    EXPECT_EQ(r.immol, "Иванов");
    EXPECT_EQ(r.kolm, q(3));
    EXPECT_EQ(r.summ, m(10));
    EXPECT_EQ(r.koran, "K1");
    EXPECT_EQ(r.koran3, "K3");
    EXPECT_EQ(r.id_means, 42);
    EXPECT_EQ(r.sch, "105 36 000");
    EXPECT_EQ(r.datoper, QDate(kYear, 1, 1));
    EXPECT_EQ(stored(other), "1|105 26 000");

    // Read back into the editor, the row keeps its analytics; changed, it replaces itself.
    auto again = f.editCall();
    ASSERT_TRUE(again);
    ASSERT_EQ(again->tmpEditMat.size(), 1u);
    EXPECT_EQ(again->tmpEditMat[0].koran, "K1");
    EXPECT_EQ(again->tmpEditMat[0].id_means, 42);
    {
        form_dvimat editor(*session, *again);
        ASSERT_TRUE(editor.cmdChangeMat());
        EXPECT_EQ(editor.koran, "K1");
        editor.entry.summat = m(12.5);
        ASSERT_TRUE(editor.saveLine());
        answers.expect("Записать данные ?", ui::kAnswerYes);
        ASSERT_TRUE(editor.cmdSaveDok());
        ASSERT_TRUE(f.store(editor.result()));
    }
    EXPECT_EQ(count("SELECT count(*) FROM ostatmat WHERE sch = '105 36 000'"), 1);
    EXPECT_EQ(f.rows()[0].summ, m(12.5));
    EXPECT_EQ(f.rows()[0].id_means, 42);
}

TEST_F(Opening, NoEditorOpensWhileNoOrganisationIsChosen) {
    // A new database before its first organisation: balances kept for none are read by no
    // statement.
    session->pub.m_kodorg = 0;
    form_ostatmat f(*session);
    f.Init();
    f.vidb.set_vidb("1");
    f.account = 1;
    answers.expect("Не выбрана рабочая организация");
    EXPECT_FALSE(f.editCall());
    EXPECT_TRUE(answers.finished());
}

TEST_F(Opening, AClosedPeriodKeepsTheBalancesFromTheEditor) {
    const auto kept = opening("M2", "105 36 000", "1");
    form_ostatmat f(*session);
    f.Init();
    f.vidb.set_vidb("1");
    while (f.accounts()[f.account].sch != "105 36 000") {
        ++f.account;
    }
    f.load();
    auto close = [&] {
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'date_close_period%'"));
        session->oadm.InsertParameter("date_close_period", "31.01.2024", true);
    };
    close();
    answers.expect("Дата 01.01.2024 находится в заблокированном периоде.");
    EXPECT_FALSE(f.editCall());
    EXPECT_TRUE(answers.finished());

    // Closed while the editor was open: its lines are not written.
    ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'date_close_period%'"));
    auto call = f.editCall();
    ASSERT_TRUE(call);
    form_dvimat editor(*session, *call);
    ASSERT_TRUE(editor.cmdAddMat());
    editor.entry.kodmat = "M1";
    editor.entry.kolmat = q(1);
    editor.setPlaceD("01");
    editor.entry.kodmolD = "001";
    ASSERT_TRUE(editor.saveLine());
    answers.expect("Записать данные ?", ui::kAnswerYes);
    ASSERT_TRUE(editor.cmdSaveDok());
    close();
    answers.expect("Дата 01.01.2024 находится в заблокированном периоде.");
    EXPECT_FALSE(f.store(editor.result()));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM ostatmat WHERE c_tab = ?", {kept}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ostatmat"), 1);
}

TEST_F(Opening, TheEditorRefusesADuplicateOfTheKindAndAFailedWriteKeepsTheRows) {
    opening("M1", "105 26 000", "1");  // the same item, place and person on another account
    opening("M1", "105 26 000", "2", "02", "001");
    const auto kept = opening("M2", "105 36 000", "1");
    form_ostatmat f(*session);
    f.Init();
    f.vidb.set_vidb("1");
    while (f.accounts()[f.account].sch != "105 36 000") {
        ++f.account;
    }
    f.load();
    auto call = f.editCall();
    ASSERT_TRUE(call);
    form_dvimat editor(*session, *call);
    ASSERT_TRUE(editor.cmdAddMat());
    editor.entry.kodmat = "M1";
    editor.entry.kolmat = q(1);
    editor.setPlaceD("01");
    editor.entry.kodmolD = "001";
    answers.expect("Остатки на данный материал уже занесены в Базу !!!");
    EXPECT_FALSE(editor.saveLine());
    editor.setPlaceD("02");
    editor.entry.kodmolD = "001";  // kind 2 holds it, kind 1 does not
    ASSERT_TRUE(editor.saveLine());
    answers.expect("Записать данные ?", ui::kAnswerYes);
    ASSERT_TRUE(editor.cmdSaveDok());

    f.beforeCommit = [] { return false; };
    answers.expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(f.store(editor.result()));
    EXPECT_EQ(count("SELECT count(*) FROM ostatmat WHERE c_tab = ?", {kept}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ostatmat"), 3);
    EXPECT_EQ(items(f.rows()), QStringList{"M2/01/001/1"});
    // A close without a save writes nothing.
    EXPECT_FALSE(f.store(DviMatResult{}));
}

// Two workstations in the editor of one account and kind at once: the second save finds
// the rows it was handed changed, or the same item entered, and writes nothing over them.
TEST_F(Opening, ASaveOverBalancesChangedOnAnotherWorkstationIsRefused) {
    auto window = [&] {
        auto f = std::make_unique<form_ostatmat>(*session);
        f->Init();
        f->vidb.set_vidb("1");
        while (f->accounts()[f->account].sch != "105 36 000") {
            ++f->account;
        }
        f->load();
        return f;
    };
    // The line entered in an editor open on the account; its save follows later.
    auto enter = [&](const DviMatCall& call, bool change, double summ) {
        auto editor = std::make_unique<form_dvimat>(*session, call);
        if (change) {
            EXPECT_TRUE(editor->cmdChangeMat());
        } else {
            EXPECT_TRUE(editor->m_edit || editor->cmdAddMat());
            editor->entry.kodmat = "M1";
            editor->entry.kolmat = q(1);
            editor->setPlaceD("01");
            editor->entry.kodmolD = "001";
        }
        editor->entry.summat = m(summ);
        EXPECT_TRUE(editor->saveLine());
        return editor;
    };
    const char* refusal = "Остатки по счету 105 36 000 изменены на другом рабочем месте";
    auto save = [&](form_ostatmat& f, form_dvimat& editor, bool refused = false) {
        answers.expect("Записать данные ?", ui::kAnswerYes);
        EXPECT_TRUE(editor.cmdSaveDok());
        if (refused) {
            answers.expect(refusal);
        }
        return f.store(editor.result());
    };
    auto sums = [&] {
        QStringList out;
        const auto rows = db->query(
            u"SELECT kodmat, summ FROM ostatmat WHERE sch = '105 36 000' ORDER BY c_tab");
        for (const db::Row& r : *rows) {
            out << r["kodmat"].text().trimmed() + "=" + r["summ"].money().toString();
        }
        return out;
    };

    auto first = window(), second = window();
    {
        // Both enter the item's first balance.
        const auto one = first->editCall(), two = second->editCall();
        ASSERT_TRUE(one && two);
        auto a = enter(*one, false, 10), b = enter(*two, false, 20);
        ASSERT_TRUE(save(*first, *a));
        EXPECT_FALSE(save(*second, *b, true));
        EXPECT_EQ(sums(), QStringList{"M1=10.00"});
        EXPECT_EQ(items(second->rows()), QStringList{"M1/01/001/1"});  // read again
    }
    {
        // Both change the row now stored.
        const auto one = first->editCall(), two = second->editCall();
        ASSERT_TRUE(one && two);
        auto a = enter(*one, true, 11), b = enter(*two, true, 12);
        ASSERT_TRUE(save(*first, *a));
        EXPECT_FALSE(save(*second, *b, true));
        EXPECT_EQ(sums(), QStringList{"M1=11.00"});
    }
    {
        // The row transferred to another kind while the editor was open stays transferred.
        const auto one = first->editCall();
        ASSERT_TRUE(one);
        auto a = enter(*one, true, 13);
        ASSERT_TRUE(db->exec(u"UPDATE ostatmat SET vidb = '2' WHERE sch = '105 36 000'"));
        EXPECT_FALSE(save(*first, *a, true));
        EXPECT_EQ(sums(), QStringList{"M1=11.00"});
        EXPECT_EQ(db->scalar(u"SELECT group_concat(vidb) FROM ostatmat WHERE sch = '105 36 000'")
                      ->text(),
                  "2");
    }
}

TEST_F(Opening, ThePickedPlaceAndPersonNarrowTheListAndACancelKeepsThem) {
    opening("M1", "105 36 000", "1", "01", "001");
    opening("M2", "105 36 000", "1", "01", "002");
    opening("M2", "105 36 000", "1", "02", "001");
    form_ostatmat f(*session);
    f.Init();
    f.vidb.set_vidb("1");
    while (f.accounts()[f.account].sch != "105 36 000") {
        ++f.account;
    }
    f.load();
    EXPECT_EQ(f.rows().size(), 3u);
    form_select_mol picker(*session);
    f.takePicked(picker.accept("01", "002", "Петров"));
    EXPECT_EQ(items(f.rows()), QStringList{"M2/01/002/1"});
    f.takePicked(std::nullopt);  // cancelled
    EXPECT_EQ(f.narrowed, (SelectedMol{"01", "002", "Петров"}));
    EXPECT_EQ(items(f.rows()), QStringList{"M2/01/002/1"});
    // The editor is handed every row of the account and kind all the same.
    EXPECT_EQ(f.editCall()->tmpEditMat.size(), 3u);
    f.clearNarrowing();
    EXPECT_EQ(f.rows().size(), 3u);
}

}  // namespace
}  // namespace vorn::materials
