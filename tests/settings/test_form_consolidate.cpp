/*
 * Tests the two-list selection behind the consolidation dialogs without opening a window. The rows
 * of a table are split by their fl_sel mark into an available and a chosen list, the cmd methods
 * move rows between the lists in memory, and cmdOk writes the outcome back as marks. The tests
 * with data insert their rows first, build the dialog from them, move rows by setting a current
 * index before the call, and then read the marks back with plain SQL, so that the check does not
 * rest on the dialog's own lists.
 */
#include "settings/form_consolidate.h"
#include "settings_test.h"

namespace vorn::settings {
namespace {

using test::SettingsTest;

class Consolidate : public SettingsTest {
protected:
    // Adds one budget kind per pair of code and mark, all for the same year. The name is built
    // from the code, so code 2 is shown as "Бюджет 2". The result of the insert is not tested
    // here: a refused row shows up only as a wrong list later.
    void kinds(int year, std::initializer_list<std::pair<const char*, bool>> rows) {
        for (const auto& [vidb, sel] : rows) {
            db->insert(u"vidbudb", {{QStringLiteral("vidb"), QString::fromLatin1(vidb)},
                                    {QStringLiteral("sign"), QStringLiteral("МБ")},
                                    {QStringLiteral("im"), QStringLiteral("Бюджет ") + vidb},
                                    {QStringLiteral("fl_year"), year},
                                    {QStringLiteral("fl_sel"), sel}});
        }
    }
    // Gives the first column of each row, trimmed. A failed query gives an empty list just as a
    // table without marks does, so the callers compare with lists that are not empty.
    QStringList marked(const QString& sql) {
        QStringList out;
        if (auto rows = db->query(sql)) {
            for (const auto& r : *rows) {
                out << r[0].text().trimmed();
            }
        }
        return out;
    }
    static QStringList codes(const std::vector<form_consolidate::Row>& rows) {
        QStringList out;
        for (const auto& r : rows) {
            out << r.code.trimmed();
        }
        return out;
    }
};

TEST_F(Consolidate, BudgetKindsShowAndRewriteTheMarksOfTheWorkingYearOnly) {
    // Years that the delivered budget kinds leave empty.
    session->pub.m_year = 2090;
    // The two years hold opposite marks for codes 1 and 2. A read or a write that ignored the year
    // would therefore change both the lists and the final marks.
    kinds(2090, {{"1", true}, {"2", false}, {"3", false}});
    kinds(2089, {{"1", false}, {"2", true}});
    auto dialog = form_consolidate::vidb(*session);
    EXPECT_EQ(codes(dialog.lstSelected()), QStringList{"1"});
    EXPECT_EQ(codes(dialog.lstAvailable()), (QStringList{"2", "3"}));
    EXPECT_EQ(dialog.lstAvailable()[0].columns, (QStringList{" 2", " МБ", " Бюджет 2"}));
    // Moving back and forth marks exactly the rows that end in the marked list.
    dialog.currentAvailable = 1;
    dialog.cmdAdd();
    EXPECT_EQ(dialog.currentAvailable, 0) << "none took its place: the first row";
    dialog.currentSelected = 0;
    dialog.cmdRemove();
    dialog.cmdAddAll();
    EXPECT_TRUE(dialog.lstAvailable().empty());
    EXPECT_FALSE(dialog.focusOnAvailable());
    // All three kinds are chosen at this point and the second row is "2". Sending it back leaves 1
    // and 3 to be marked.
    dialog.currentSelected = 1;
    dialog.cmdRemove();
    ASSERT_TRUE(dialog.cmdOk());
    EXPECT_EQ(marked("SELECT vidb FROM vidbudb WHERE fl_sel AND fl_year = 2090 ORDER BY vidb"),
              (QStringList{"1", "3"}));
    // Code 2 has just lost its mark in 2090, while the row of the same code in 2089 keeps its own.
    EXPECT_EQ(marked("SELECT vidb FROM vidbudb WHERE fl_sel AND fl_year = 2089"), QStringList{"2"});
}

TEST_F(Consolidate, AnyKeepsTheRowsOutsideItsConditionAndMarksEveryChosenCode) {
    // More codes than one statement binds.
    for (int i = 0; i < 1200; ++i) {
        // Codes 0 to 999 go to group 002 without a mark, codes 1000 to 1199 to group 010 with one.
        // The 200 marked rows lie outside the condition given to the dialog below.
        db->insert(u"table_enumerate", {{QStringLiteral("gr"),
                                         i < 1000 ? QStringLiteral("002") : QStringLiteral("010")},
                                        {QStringLiteral("kod"), QString::number(i)},
                                        {QStringLiteral("im"), QStringLiteral("вариант")},
                                        {QStringLiteral("fl_sel"), i >= 1000}});
    }
    // The last argument limits the dialog to a part of the table: an SQL condition with a
    // placeholder, and the value bound to it. The same limit has to hold when the marks are
    // cleared and written.
    auto dialog = form_consolidate::any(*session, QStringLiteral("table_enumerate"),
                                        QStringLiteral("kod"), QStringLiteral("im"),
                                        {QStringLiteral("gr = ?"), {QStringLiteral("002")}});
    EXPECT_EQ(dialog.caption(), QStringLiteral(" Выбор Вариантов"));
    EXPECT_EQ(dialog.lstAvailable().size(), 1000u);
    EXPECT_TRUE(dialog.lstSelected().empty());
    dialog.cmdAddAll();
    ASSERT_TRUE(dialog.cmdOk());
    // The 1000 chosen rows and the 200 marked ones of the other group make 1200.
    EXPECT_EQ(count("SELECT count(*) FROM table_enumerate WHERE fl_sel"), 1200);
    // The same dialog goes on after a successful cmdOk. Saving an empty choice clears the 1000
    // marks that it wrote before.
    dialog.cmdRemoveAll();
    ASSERT_TRUE(dialog.cmdOk());
    EXPECT_EQ(count("SELECT count(*) FROM table_enumerate WHERE fl_sel"), 200)
        << "the other group keeps its marks";
}

// The third table differs from the second by one character at its end and still gets the general
// captions, so the special ones belong to the exact table name and not to its beginning.
TEST_F(Consolidate, TheCaptionsFollowTheTable) {
    struct Case {
        const char* table;
        const char* caption;
        const char* available;
    } cases[] = {
        {"table_spr_koran2", " Выбор дополнительной разбивки проводок", "    Доступная Аналитика:"},
        {"table_mater_group", " Выбор материальных групп", "    Доступные Группы:"},
        {"table_mater_group2", " Выбор Вариантов", "    Доступные Варианты:"},
    };
    for (const auto& c : cases) {
        auto dialog = form_consolidate::any(*session, QString::fromLatin1(c.table),
                                            QStringLiteral("kod"), QStringLiteral("im"));
        EXPECT_EQ(dialog.caption(), QString::fromUtf8(c.caption)) << c.table;
        EXPECT_EQ(dialog.lblAvailable(), QString::fromUtf8(c.available)) << c.table;
        EXPECT_EQ(dialog.lblSelected(), QStringLiteral("    Выбранные Варианты:"));
    }
}

TEST_F(Consolidate, AnEmptyBookOrAnUnknownFieldWritesNothing) {
    session->pub.m_year = 2090;
    // Without rows for the year both lists are empty, and cmdOk still reports success: nothing to
    // write is no failure.
    auto empty = form_consolidate::vidb(*session);
    EXPECT_TRUE(empty.lstAvailable().empty());
    EXPECT_TRUE(empty.cmdOk());
    // Takes the marks off whatever kinds are already there before the only marked row is added.
    // The count of 1 at the end can then mean that row alone.
    db->exec(u"UPDATE vidbudb SET fl_sel = 0");
    kinds(2090, {{"1", true}});
    // The field given here is no column name but a piece of SQL. The dialog comes up without rows,
    // and the count below shows that the marked row neither lost its mark nor was deleted.
    auto unknown = form_consolidate::any(*session, QStringLiteral("vidbudb"),
                                         QStringLiteral("vidb); DELETE FROM vidbudb; --"),
                                         QStringLiteral("im"));
    EXPECT_TRUE(unknown.lstSelected().empty());
    EXPECT_TRUE(unknown.cmdOk());
    EXPECT_EQ(count("SELECT count(*) FROM vidbudb WHERE fl_sel"), 1);
}

TEST_F(Consolidate, AnOrganisationWithoutItsShortNameIsShownByItsFullName) {
    // The first row has both names and is shown by the short one. The second has no organ, so
    // organfull takes its place. The codes 1 and 2 follow the order of the inserts.
    db->insert(u"konfigb", {{QStringLiteral("organ"), QStringLiteral("Школа")},
                            {QStringLiteral("organfull"), QStringLiteral("МБОУ Школа № 1")}});
    db->insert(u"konfigb", {{QStringLiteral("organfull"), QStringLiteral("МБДОУ Детский сад")}});
    auto dialog = form_consolidate::org(*session);
    ASSERT_EQ(dialog.lstAvailable().size(), 2u);
    EXPECT_EQ(dialog.lstAvailable()[0].columns, (QStringList{"1", " Школа"}));
    EXPECT_EQ(dialog.lstAvailable()[1].columns, (QStringList{"2", " МБДОУ Детский сад"}));
}

// The clear and the marks are one rewrite: when a mark cannot be written, the marks stay as
// they stood, not cleared with only some of the chosen rows marked.
TEST_F(Consolidate, AMarkThatFailsLeavesTheMarksAsTheyStood) {
    for (const char* organ : {"Управление", "Школа", "Сад"}) {
        db->insert(u"konfigb", {{QStringLiteral("organ"), QString::fromUtf8(organ)}});
    }
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET fl_sel = 1 WHERE c_tab IN (1, 3)"));
    // Only setting the mark of code 2 is refused, clearing it is not. RAISE(ABORT) undoes just the
    // failing statement, so marks cleared earlier come back only if the whole rewrite is rolled
    // back.
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER refuse_mark BEFORE UPDATE OF fl_sel ON konfigb WHEN "
                 u"new.fl_sel AND old.c_tab = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    shell::ErrorHandlerScope quiet(*db, session->oerror, [] { return false; });
    auto dialog = form_consolidate::org(*session);
    dialog.cmdAddAll();
    EXPECT_FALSE(dialog.cmdOk());
    EXPECT_EQ(marked("SELECT c_tab FROM konfigb WHERE fl_sel ORDER BY c_tab"),
              (QStringList{"1", "3"}));
}

TEST_F(Consolidate, MarkedOrganisationsAreWhatTheMarkedModeReads) {
    for (const char* organ : {"Управление", "Школа", "Сад"}) {
        db->insert(u"konfigb", {{QStringLiteral("organ"), QString::fromUtf8(organ)}});
    }
    auto dialog = form_consolidate::org(*session);
    EXPECT_EQ(dialog.lstAvailable()[1].columns, (QStringList{"2", " Школа"}));
    dialog.currentAvailable = 1;
    dialog.cmdAdd();
    dialog.currentAvailable = 1;  // "Сад" took the place of "Школа"
    dialog.cmdAdd();
    ASSERT_TRUE(dialog.cmdOk());
    // Mode 3 takes the organisations from the marks in konfigb, so it has to be asked after cmdOk
    // has written them. Codes 2 and 3 were chosen, 1 was not.
    session->oorg.SetConsolidate(3);
    EXPECT_EQ(session->oorg.GetConsolidateString(), QStringLiteral("2,3"));
    const auto where = session->oorg.get_where_string();
    // where.sql is put straight after the column name, so it carries its own comparison, and its
    // values are bound separately through where.args.
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM konfigb WHERE c_tab") + where.sql, where.args),
        2);
}

}  // namespace
}  // namespace vorn::settings
