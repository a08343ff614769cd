/*
 * Runs form_sprpodrb without a window against a test database, from opening the list through
 * adding, changing, deleting and printing. The fixture fills sprpodrb with rows inside and outside
 * organisation 5 and year 2024; a test opens the form, calls its commands, then compares the
 * form's state with what SQL finds in the tables. A message or question the form will raise is
 * queued in `answers` before the call that raises it. Edits go through `fields` between cmdNew or
 * cmdChange and save(), and a refused save leaves the edit open. The stored kod is the section
 * followed by the subdivision's own code, so 0701 and 000001 give 0701000001.
 */
#include "reference/form_sprpodrb.h"

#include "platform/xlsx/workbook.h"
#include "reference_test.h"

#include <QDate>
#include <QDir>
#include <QFile>

using namespace vorn;
using namespace vorn::reference;

namespace {

class SprpodrbTest : public test::ReferenceTest {
protected:
    void SetUp() override {
        ReferenceTest::SetUp();
        // The all-zero code is the total row. It sorts before the others, so a form opened without
        // a code stands on it, and cmdDelete treats it apart.
        add("0000000000", "Итого по организации");
        add("0701000001", "Школа");
        add("0702000001", "Сад");
        // This row and the next differ from the working pair in year and in organisation, so a
        // list of three out of these five rows shows that both filters apply.
        add("0701000009", "Школа прошлого года", 5, 2023);
        add("0701000005", "Школа другой организации", 6, 2024);
    }

    void add(const QString& kod, const QString& org, int c_org = 5, int year = 2024) {
        ASSERT_TRUE(db->insert(u"sprpodrb",
                               {{"kod", kod}, {"org", org}, {"c_org", c_org}, {"fl_year", year}}));
    }

    // The code goes in through the constructor, but the list and its current row are there only
    // after Init(), so every test gets its form with Init() already called.
    std::unique_ptr<form_sprpodrb> open(const QString& code = {}) {
        auto f = std::make_unique<form_sprpodrb>(*session, code);
        f->Init();
        return f;
    }

    QString currentCode(form_sprpodrb& f) { return f.list().value("kod").text(); }

    // Moves the list as a user's click would: the code gives the key c_tab, rowOf() turns the key
    // into a row number, and listRowChanged() takes that number. Organisation and year are in the
    // query because a code need not be unique across them.
    void standOn(form_sprpodrb& f, const QString& code) {
        auto key = db->scalar(
            u"SELECT c_tab FROM sprpodrb WHERE kod = ? AND c_org = 5 AND "
            u"fl_year = 2024",
            {code});
        ASSERT_TRUE(key);
        f.listRowChanged(f.list().rowOf(key->integer()));
    }

    // A use of a code in another table of the organisation, dated on `day`.
    void use(const char* table, const QString& code, const QDate& day) {
        const QString t = QString::fromUtf8(table);
        // An operab row is inserted with no date or organisation of its own; it gets both through
        // the documents row with the same counter, 77. Without that row the posting would belong
        // to no year.
        if (t == "operab") {
            ASSERT_TRUE(db->insert(u"documents", {{"counter", 77}, {"c_org", 5}, {"datdok", day}}));
            ASSERT_TRUE(db->insert(u"operab", {{"counter", 77}, {"podrazd", code}}));
        } else if (t == "mestxr") {
            // A storage place is inserted without a date, so `day` has no effect on this table.
            ASSERT_TRUE(db->insert(u"mestxr", {{"c_org", 5}, {"kod", "00001"}, {"podrazd", code}}));
        } else {
            ASSERT_TRUE(db->insert(t, {{"c_org", 5}, {"data", day}, {"podrazd", code}}));
        }
    }
};

TEST_F(SprpodrbTest, OpensOnTheGivenCodeOrTheFirstRow) {
    // The blanks around the code are deliberate: they must not keep the form from finding
    // 0702000001.
    auto f = open(" 0702000001 ");
    EXPECT_EQ(currentCode(*f), "0702000001");
    EXPECT_EQ(f->list().count(), 3);
    auto g = open();
    EXPECT_EQ(currentCode(*g), "0000000000");
    // m_recno_sprpodrb() counts rows from 1, so the first row gives 1 and not 0.
    EXPECT_EQ(g->m_recno_sprpodrb(), 1);
}

TEST_F(SprpodrbTest, TheTotalRowIsNotDeleted) {
    auto f = open();
    // Only the refusal is queued, with no question before it: the total row is turned down before
    // the user is asked to confirm.
    answers.expect("Удалять итоговую стороку нет необходимости.");
    f->cmdDelete();
    EXPECT_EQ(f->list().count(), 3);
}

// Each use of a code in the working year refuses its delete, and all but the limits its
// change; a use of another year refuses nothing.
TEST_F(SprpodrbTest, UsesOfACodeRefuseItsDeleteAndChange) {
    // `line` is the first part of the message, shared by the delete and the change; the test
    // appends the ending that belongs to each. `refusesChange` is false for limb alone.
    struct Case {
        const char* table;
        const char* line;
        bool refusesChange;
    } cases[] = {
        {"budb", "на подразделение  \"0701000001\"  разнесен план !!!", true},
        {"limb", "на подразделение  \"0701000001\"  разнесены лимиты !!!", false},
        {"operab", "подразделение  \"0701000001\"  стоит в проводках !!!", true},
        {"ostatb", "подразделение  \"0701000001\"  стоит в остатках !!!", true},
        {"mestxr", "подразделение  \"0701000001\"  прикреплено к складам в местах хранения !!!",
         true},
    };
    for (const Case& c : cases) {
        // All the tables are emptied in each round so that only the current case can cause the
        // refusal. documents is among them because the operab case adds a row there.
        for (const char* t : {"budb", "limb", "operab", "documents", "ostatb", "mestxr"}) {
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(t)));
        }
        // The limb case ends with the row renamed to 0701000002. The row is found by its name,
        // which no case changes, and gets its old code back before the next case.
        ASSERT_TRUE(db->exec(u"UPDATE sprpodrb SET kod = '0701000001' WHERE org = 'Школа'"));
        use(c.table, "0701000001", QDate(2024, 6, 1));
        auto f = open("0701000001");
        // The user is asked first and the uses are looked for after the yes, so two answers are
        // queued in this order.
        answers.expect("Удалить подразделение  \"0701000001\"  ?", ui::kAnswerYes);
        answers.expect(QString(c.line) + "\r\rудалить его невозможно !!!");
        f->cmdDelete();
        EXPECT_EQ(f->list().count(), 3) << c.table;

        f->cmdChange();
        ASSERT_TRUE(f->changing());
        // Only the last six digits are replaced. The section 0701 stays from the loaded row, so
        // the full new code is 0701000002.
        f->fields.kod = "000002";
        if (c.refusesChange) {
            answers.expect(QString(c.line) + "\r\rизменить его невозможно !!!");
            EXPECT_FALSE(f->save()) << c.table;
            EXPECT_TRUE(f->changing());
            EXPECT_EQ(f->focus(), form_sprpodrb::Field::Kod);
        } else {
            // The limits keep the old code: a change is not carried into them.
            EXPECT_TRUE(f->save()) << c.table;
            EXPECT_EQ(currentCode(*f), "0701000002");
            EXPECT_EQ(db->scalar(u"SELECT podrazd FROM limb")->text(), "0701000001");
        }
    }
}

TEST_F(SprpodrbTest, APostingOfAnotherYearStopsNothing) {
    // The last day before the working year: a check that compared anything wider than the year
    // 2024 would refuse the change and the delete below.
    use("operab", "0701000001", QDate(2023, 12, 31));
    auto f = open("0701000001");
    f->cmdChange();
    f->fields.kod = "000007";
    ASSERT_TRUE(f->save());
    EXPECT_EQ(currentCode(*f), "0701000007");
    // The question names the code as it was just saved, so the form must have taken the new code
    // into its current row.
    answers.expect("Удалить подразделение  \"0701000007\"  ?", ui::kAnswerYes);
    f->cmdDelete();
    EXPECT_EQ(f->list().count(), 2);
}

TEST_F(SprpodrbTest, OneDefaultPerOrganisationAndYear) {
    // All five rows are marked, so the other year and the other organisation each have a default
    // that the save could wrongly clear.
    ASSERT_TRUE(db->exec(u"UPDATE sprpodrb SET fl_def = 1"));
    auto f = open("0702000001");
    f->cmdChange();
    EXPECT_TRUE(f->fields.fl_def);
    ASSERT_TRUE(f->save());
    auto marked =
        db->query(u"SELECT kod, c_org, fl_year FROM sprpodrb WHERE fl_def = 1 ORDER BY kod");
    QStringList codes;
    for (auto r : *marked) {
        codes << r[0].text() + "/" + r[1].text() + "/" + r[2].text();
    }
    // Saving 0702000001 clears the marks of 0000000000 and 0701000001, its neighbours in
    // organisation 5 and 2024. The marks of 6/2024 and 5/2023 stay.
    EXPECT_EQ(codes, QStringList({"0701000005/6/2024", "0701000009/5/2023", "0702000001/5/2024"}));
    // A save without the mark leaves the others alone.
    standOn(*f, "0701000001");
    // This row lost its mark in the save above, so it is loaded with fl_def off and saved that
    // way.
    f->cmdChange();
    ASSERT_TRUE(f->save());
    EXPECT_TRUE(db->scalar(u"SELECT fl_def FROM sprpodrb WHERE kod = '0702000001'")->logical());
}

// The other default cannot be cleared: the save fails and writes nothing, instead of leaving
// two defaults behind a save that looked done.
TEST_F(SprpodrbTest, ADefaultThatCannotBeClearedFailsTheSave) {
    // The comparison yields 1 for the one matching row and 0 for the others, which leaves a single
    // default.
    ASSERT_TRUE(db->exec(u"UPDATE sprpodrb SET fl_def = (kod = '0701000001')"));
    // The trigger fires only when the mark of 0701000001 is being cleared. ABORT undoes the
    // failing statement but not the earlier ones of a transaction, so the save itself has to roll
    // those back.
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER keep_default BEFORE UPDATE OF fl_def ON sprpodrb WHEN NOT "
                 u"new.fl_def AND old.kod = '0701000001' BEGIN SELECT RAISE(ABORT, 'refused'); "
                 u"END"));
    shell::ErrorHandlerScope quiet(*db, session->oerror, [] { return false; });
    auto f = open("0702000001");
    f->cmdChange();
    f->fields.fl_def = true;
    // The name is changed along with the mark, so the last check can tell whether any part of the
    // row was written.
    f->fields.org = "Сад переименованный";
    EXPECT_FALSE(f->save());
    auto marked =
        db->query(u"SELECT kod FROM sprpodrb WHERE fl_def = 1 AND c_org = 5 ORDER BY kod");
    ASSERT_TRUE(marked);
    QStringList codes;
    for (auto r : *marked) {
        codes << r[0].text();
    }
    EXPECT_EQ(codes, QStringList{"0701000001"});
    EXPECT_EQ(db->scalar(u"SELECT org FROM sprpodrb WHERE kod = '0702000001'")->text(), "Сад");
}

TEST_F(SprpodrbTest, AChangeOverAnotherWorkstationsChangeOrDeleteIsRefused) {
    auto f = open("0701000001");
    f->cmdChange();
    ASSERT_TRUE(f->editing());
    // Written past the form, as another workstation would do it. The column differs from the one
    // edited below, so the refusal does not depend on both sides touching the same field.
    ASSERT_TRUE(db->exec(u"UPDATE sprpodrb SET pnruk = 'Петрова' WHERE kod = '0701000001'"));
    f->fields.org = "Школа № 1";
    answers.expect("Запись изменена с другого рабочего места");
    EXPECT_FALSE(f->save());
    EXPECT_TRUE(f->editing());
    EXPECT_EQ(f->fields.org, "Школа № 1");
    // Both halves matter: the old name shows that the refused save wrote nothing, and the new
    // pnruk that the other workstation's change was kept.
    EXPECT_EQ(
        db->scalar(u"SELECT org || '|' || pnruk FROM sprpodrb WHERE kod = '0701000001'")->text(),
        "Школа|Петрова");

    standOn(*f, "0702000001");
    // The refused edit is still open here. It is dropped and the row chosen again, so that
    // cmdChange starts from 0702000001.
    f->abandon();
    standOn(*f, "0702000001");
    f->cmdChange();
    ASSERT_TRUE(db->exec(u"DELETE FROM sprpodrb WHERE kod = '0702000001'"));
    f->fields.org = "Сад № 2";
    answers.expect("Запись удалена с другого рабочего места");
    EXPECT_FALSE(f->save());
    // A save over a deleted row must not bring it back as a new one; a count of 0 reads as false.
    EXPECT_FALSE(db->scalar(u"SELECT count(*) FROM sprpodrb WHERE org = 'Сад № 2'")->logical());
}

TEST_F(SprpodrbTest, AddingChecksItsEntriesAndPadsTheCode) {
    ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 5}, {"glava", "075"}}));
    // The session holds the organisation's values, so they are read again after the insert. Only
    // then can cmdNew offer 075 as cPPP.
    session->oorg.FillValues();
    auto f = open();
    f->cmdNew();
    ASSERT_TRUE(f->adding());
    EXPECT_EQ(f->fields.cPPP, "075");
    EXPECT_EQ(f->listWidth(), form_sprpodrb::kNarrowList);
    EXPECT_EQ(f->newCaption(), "Сохранить");
    struct Step {
        const char* razdel;
        const char* kod;
        const char* org;
        const char* message;
        form_sprpodrb::Field focus;
    } steps[] = {
        {"0701", "12", "", "Введите наименование подразделения.", form_sprpodrb::Field::Org},
        {"", "12", "Новая", "Введите раздел функциональной классификации расходов.",
         form_sprpodrb::Field::Razdel},
        {"0701", "", "Новая", "Введите код подразделения.", form_sprpodrb::Field::Kod},
        {"0701", "12", "Новая", "Введите правильный код подразделения (6 знаков).",
         form_sprpodrb::Field::Kod},
        {"0701", "000001", "Новая", "Такой код подразделения уже существует !!!",
         form_sprpodrb::Field::Kod},
    };
    // The order of the steps shows the order of the checks. In the first step both the name and
    // the two-digit code are wrong, and the name is reported; in the second the missing section
    // comes before the code's length. Each step sets all three fields, so nothing carries over
    // from the one before.
    for (const Step& s : steps) {
        f->fields.razdel = s.razdel;
        f->fields.kod = s.kod;
        f->fields.org = s.org;
        answers.expect(s.message);
        EXPECT_FALSE(f->save()) << s.message;
        EXPECT_EQ(f->focus(), s.focus) << s.message;
        EXPECT_TRUE(f->adding());
    }
    f->fields.kod = "12";
    // Zeros are added on the right: 12 becomes 120000, not 000012. save() does not pad, which is
    // why 12 was refused in the loop above.
    f->leaveKod();
    EXPECT_EQ(f->fields.kod, "120000");
    f->fields.razdel = "07";
    f->fields.pnsch = "40204810800";
    // cKod1 takes the sixth to tenth characters of the account: 40204 is skipped, 81080 is taken
    // and the last 0 is left.
    f->leavePnsch();
    EXPECT_EQ(f->fields.cKod1, "81080");
    f->fields.pnsch2.clear();
    f->fields.cKod2 = "typed";
    // With an empty account there is nothing to derive, so a value typed by hand has to survive
    // leaving the field.
    f->leavePnsch2();
    EXPECT_EQ(f->fields.cKod2, "typed");
    ASSERT_TRUE(f->save());
    EXPECT_FALSE(f->editing());
    EXPECT_EQ(currentCode(*f), "07120000");  // a short section is saved as typed
    auto row =
        db->query(u"SELECT c_org, fl_year, cPPP, cKod1 FROM sprpodrb WHERE kod = '07120000'");
    ASSERT_TRUE(row && !row->empty());
    EXPECT_EQ((*row)[0][0].integer(), 5);
    EXPECT_EQ((*row)[0][1].integer(), 2024);
    EXPECT_EQ((*row)[0][2].text(), "075");
    EXPECT_EQ((*row)[0][3].text(), "81080");
}

TEST_F(SprpodrbTest, NoSubdivisionIsStoredWhileNoOrganisationIsChosen) {
    session->pub.m_kodorg = 0;
    const auto before = db->scalar(u"SELECT count(*) FROM sprpodrb")->integer();
    auto f = open();
    // The entries below would pass every other check, since 0701120000 is not in the table. The
    // missing organisation is thus the only ground for refusal.
    f->cmdNew();
    f->fields.razdel = "0701";
    f->fields.kod = "120000";
    f->fields.org = "Новая";
    answers.expect("Не выбрана рабочая организация");
    EXPECT_FALSE(f->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(f->adding());
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM sprpodrb")->integer(), before);
}

TEST_F(SprpodrbTest, AbandonLeavesNoRowAndTheNextAddStartsEmpty) {
    auto f = open();
    f->cmdNew();
    f->fields.org = "Брошенная";
    f->fields.id_means = 3;
    // While a row is being added, cmdDelete cancels the entry instead of deleting, and no
    // confirmation is queued for it.
    f->cmdDelete();  // "Отменить"
    EXPECT_FALSE(f->editing());
    EXPECT_EQ(f->list().count(), 3);
    EXPECT_EQ(f->listWidth(), form_sprpodrb::kWideList);
    f->cmdNew();
    EXPECT_EQ(f->fields.org, "");
    EXPECT_EQ(f->fields.id_means, 0);
}

TEST_F(SprpodrbTest, AfterTheLastRowIsDeletedNoRowIsCurrent) {
    // 0702000001 is the last of the three rows in code order. After its delete the list does not
    // step back to the row above, and cmdChange has to cope with having no row.
    auto f = open("0702000001");
    answers.expect("Удалить подразделение  \"0702000001\"  ?", ui::kAnswerYes);
    f->cmdDelete();
    EXPECT_EQ(f->list().current(), -1);
    answers.expect("Не выбрана запись для изменения");
    f->cmdChange();
    EXPECT_FALSE(f->editing());
}

TEST_F(SprpodrbTest, AnEditOfAnotherOrganisationIsDroppedByTheRefresh) {
    auto f = open("0701000001");
    f->cmdChange();
    f->fields.org = "Не туда";
    // The working organisation changes under an open edit. orgrefresh() must drop the edit without
    // saving it and then list organisation 6, whose only row of 2024 is 0701000005.
    session->pub.m_kodorg = 6;
    f->orgrefresh();
    EXPECT_FALSE(f->editing());
    EXPECT_EQ(currentCode(*f), "0701000005");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM sprpodrb WHERE org = 'Не туда'")->integer(), 0);
}

TEST_F(SprpodrbTest, ThePrintHasTheListInCodeOrder) {
    // QFile::copy does not create directories, so the template's folder is made first, and the
    // template must be in place before print() looks for it.
    QDir(prog.path()).mkpath("templates");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/spr_template_00.xlsx"),
                            prog.file("templates/spr_template_00.xlsx")));
    auto f = open();
    ASSERT_TRUE(f->print());
    QDir out(prog.file("Выходные Формы"));
    // The pattern leaves the start of the file name open; only its ending, the template's name, is
    // fixed.
    const QStringList made = out.entryList({"*spr_template_00.xlsx"}, QDir::Files);
    ASSERT_EQ(made.size(), 1);
    QString error;
    auto wb = xlsx::Workbook::open(out.filePath(made[0]), &error);
    ASSERT_TRUE(wb) << error.toStdString();
    xlsx::Sheet s = wb->sheet(1);
    EXPECT_EQ(s.text(1, 2), "Справочник подразделений");
    EXPECT_EQ(s.text(4, 5), "ФКР");
    QStringList rows;
    // The headings are in row 4, so the three subdivisions fill rows 5 to 7. Column 5 shows the
    // section, the first four digits of the code in column 3.
    for (int r = 5; r <= 7; ++r) {
        rows << s.text(r, 3) + " " + s.text(r, 5);
    }
    EXPECT_EQ(rows, QStringList({"0000000000 0000", "0701000001 0701", "0702000001 0702"}));
}

TEST_F(SprpodrbTest, TheLookupsFillTheirFieldsAndTheKindOfMeansTakesItsKey) {
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "010"}, {"kod", "2"}, {"im", "Субсидии"}}));
    // Read before the second insert, while the row of group 010 is still the newest. The row of
    // group 011 has the same kod, so a lookup by kod alone could take the wrong key.
    const std::int64_t means = lastKey("table_enumerate", "c_tab");
    ASSERT_TRUE(db->insert(u"table_enumerate", {{"gr", "011"}, {"kod", "2"}, {"im", "Другая"}}));
    std::vector<grids::SprGridParams> asked;
    auto f = open();
    // Stands in for the lookup window: it records what was asked for and returns a choice at once,
    // 2 for table_enumerate and 0701 for any other table.
    f->sprGrid = [&](const grids::SprGridParams& p) -> std::optional<QString> {
        asked.push_back(p);
        return p.lTable == "table_enumerate" ? QString("2") : QString("0701");
    };
    f->pick(form_sprpodrb::Lookup::Razdel);  // browsing: nothing opens
    EXPECT_TRUE(asked.empty());
    f->cmdNew();
    f->pick(form_sprpodrb::Lookup::Razdel);
    f->pick(form_sprpodrb::Lookup::Means);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].lTable, "tsp1n");
    EXPECT_TRUE(asked[0].lYear);
    EXPECT_EQ(asked[1].lWhere.args, db::Args({"010"}));
    EXPECT_EQ(f->fields.razdel, "0701");
    // The lookup returns the code 2, but the field keeps the key of that row; meansCode() leads
    // from the key back to the code.
    EXPECT_EQ(f->fields.id_means, means);
    EXPECT_EQ(f->meansCode(), "2");
}

}  // namespace
