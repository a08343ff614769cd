// The plain half of the fixed-asset statement's window: the view list stored at once, the
// analytics band, the item picker's filter, the totals-only filter of each view, the settings
// dialog's variant, the move of month bounds and the life of the form.

#include "material_fixture.h"
#include "materials/fixedassets/statement/form_card_simpleobor_osn.h"
#include "shell/services/local_settings.h"
#include "shell/services/menu_lock.h"
#include "ui/grids/cls_grid_form.h"

namespace vorn::materials::fixedassets {
namespace {

class SimpleOborOsn : public test::MaterialDatabase {
protected:
    // The stored view; "none" when the workstation has no row (the read then stores it).
    QString storedView() {
        return session->oadm.SelectParameterLocSet(form_card_simpleobor_osn::kViewKey, 0, 0,
                                                   QStringLiteral("none"));
    }
    bool hasStoredView() {
        shell::local_settings::Access table({}, QString(), false);
        const auto rows = table.ok() ? table.rows() : std::nullopt;
        return rows && std::any_of(rows->begin(), rows->end(), [](const auto& r) {
                   return r.first.trimmed().startsWith(form_card_simpleobor_osn::kViewKey);
               });
    }
    shell::Blokirovka lock;
};

TEST_F(SimpleOborOsn, TheViewIsStoredAtOnceAndClosingWritesNothing) {
    ASSERT_FALSE(hasStoredView());
    {
        form_card_simpleobor_osn form(*session, lock);
        form.Init();
        EXPECT_EQ(lock.get(), 1);
        // A workstation without the row opens on view 3 and gets the row.
        EXPECT_EQ(form.view(), 3);
        EXPECT_EQ(storedView(), u"3");
        form.setView(6);
        EXPECT_EQ(storedView(), u"6");
        form.setView(1);
        EXPECT_EQ(storedView(), u"1");
        // Outside the list: nothing changes.
        form.setView(7);
        EXPECT_EQ(form.view(), 1);
        form.Destroy();
        EXPECT_EQ(lock.get(), 0);
        EXPECT_EQ(storedView(), u"1");
        form.Destroy();
        EXPECT_EQ(lock.get(), 0);
    }
    form_card_simpleobor_osn again(*session, lock);
    again.Init();
    EXPECT_EQ(again.view(), 1);
    EXPECT_EQ(form_card_simpleobor_osn::views().size(), 6);
    EXPECT_EQ(form_card_simpleobor_osn::views()[2], u" Групп-ка по складам         ");
}

TEST_F(SimpleOborOsn, InternalMovesBoxByViewPlaceAndPerson) {
    const struct {
        int view;
        const char* place;
        const char* person;
        bool shown;
    } cases[] = {
        {1, "01", "", true},   {1, "01", "001", false}, {1, "", "", false},
        {1, " ", "", false},   {3, "01", "", false},    {4, "01", "", false},
        {6, "01", "", false},  {1, "", "001", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form_card_simpleobor_osn::view_fl_no_per(c.view, QString::fromUtf8(c.place),
                                                           QString::fromUtf8(c.person)),
                  c.shown)
            << c.view << " '" << c.place << "' '" << c.person << "'";
    }
}

TEST_F(SimpleOborOsn, MonthBoundsMoveToTheWorkingMonth) {
    form_card_simpleobor_osn form(*session, lock);
    form.Init();
    session->odate.SetCurDate(QDate(2024, 5, 14));
    const struct {
        QDate from, to, wantFrom, wantTo;
    } cases[] = {
        {{2024, 3, 1}, {2024, 3, 31}, {2024, 5, 1}, {2024, 5, 31}},
        {{2024, 3, 15}, {2024, 3, 31}, {2024, 3, 15}, {2024, 5, 31}},
        {{2023, 3, 1}, {2023, 3, 31}, {2023, 3, 1}, {2023, 3, 31}},
        {{2024, 5, 1}, {2024, 5, 31}, {2024, 5, 1}, {2024, 5, 31}},
        {{2024, 2, 1}, {2024, 4, 30}, {2024, 5, 1}, {2024, 5, 31}},
    };
    for (const auto& c : cases) {
        QDate from = c.from;
        QDate to = c.to;
        form.orgrefresh(from, to);
        EXPECT_EQ(from, c.wantFrom) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(to, c.wantTo) << c.to.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(SimpleOborOsn, TotalsOnlyByViewAndState) {
    const auto totals = grids::GridCondition::equal(QStringLiteral("gr3"), 3);
    for (bool pressed : {true, false}) {
        const auto three = form_card_simpleobor_osn::totalsFilter(3, pressed);
        ASSERT_TRUE(three);
        EXPECT_EQ(three->isEmpty(), !pressed);
        if (pressed) {
            db::Args a, b;
            EXPECT_EQ(three->sql(a), totals.sql(b));
        }
        const auto one = form_card_simpleobor_osn::totalsFilter(1, pressed);
        ASSERT_TRUE(one);
        EXPECT_TRUE(one->isEmpty());
        for (int view : {2, 4, 5, 6}) {
            EXPECT_FALSE(form_card_simpleobor_osn::totalsFilter(view, pressed)) << view;
        }
    }
    EXPECT_EQ(form_card_simpleobor_osn::settingsVariant(6), 3);
    EXPECT_EQ(form_card_simpleobor_osn::settingsVariant(4), 4);
    EXPECT_EQ(form_card_simpleobor_osn::settingsVariant(1), 1);
}

TEST_F(SimpleOborOsn, TheItemFilterByAccount) {
    // Items of every class, one of another organisation.
    struct {
        const char* kod;
        const char* sch;
        int org;
    } items[] = {{"A1", "101 04", 0}, {"A2", "101 06", 1}, {"A3", "102 01", 0},
                 {"A4", "103 11", 0}, {"A5", "108 51", 0}, {"A6", "105 36", 0},
                 {"A7", "101 04", 2}, {"A8", "108 91", 2}};
    for (const auto& i : items) {
        ASSERT_TRUE(db->insert(u"materspr", {{"kod", QString::fromUtf8(i.kod)},
                                             {"sch", QString::fromUtf8(i.sch)},
                                             {"c_org", i.org}}));
    }
    auto codes = [&](const db::SqlCondition& c) {
        const auto rows =
            db->query(QStringLiteral("SELECT kod FROM materspr WHERE %1 ORDER BY kod").arg(c.sql),
                      c.args);
        QStringList out;
        if (rows) {
            for (const db::Row& r : *rows) {
                out << r[0].text();
            }
        }
        return out.join(QLatin1Char(','));
    };
    // At opening every organisation's assets.
    EXPECT_EQ(codes(form_card_simpleobor_osn::itemFilterAtOpening()), u"A1,A2,A3,A4,A5,A7,A8");
    form_card_simpleobor_osn form(*session, lock);
    form.Init();
    const struct {
        const char* account;
        const char* codes;
    } cases[] = {
        {"", "A1,A2,A3,A4"},            // no account: the three classes, ours and shared
        {"108 00 000", "A1,A2,A3,A4"},  // a synthetic account outside them likewise
        {"101 00 000", "A1,A2"},        // a class: its first three characters
        {"103 00 000", "A4"},
        {"101 34 000", "A1"},           // an account of its own: its item account
        {"101 36 310", "A2"},
        {"108 51 000", "A1,A2"},        // kept on the items of 101
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codes(form.itemFilterForAccount(QString::fromUtf8(c.account))),
                  QString::fromUtf8(c.codes))
            << c.account;
    }
}

TEST_F(SimpleOborOsn, WithoutTheBandTheAnalyticsDoNotFilter) {
    const auto a = place(1, "01", "Склад А");
    person(a, "001", "Иванов");
    item({.kod = "101340000001", .sch = "101 04", .immat = "Станок", .cena = 1000});
    balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 1000});
    StatementFilters f;
    f.view = 1;
    f.from = QDate(2024, 2, 1);
    f.to = QDate(2024, 2, 29);
    f.kinds = {QStringLiteral("1")};
    f.allMat = false;
    // A condition nothing meets.
    f.koran[0] = [](const QString&) { return db::SqlCondition{QStringLiteral("1 = 0"), {}}; };
    auto rows = [&](bool band) {
        session->oadm.SelectParameter(QStringLiteral("filter_on_koran_in_obor"), {}, {},
                                      QStringLiteral("0"));
        session->oadm.UpdateParameter(QStringLiteral("filter_on_koran_in_obor"),
                                      band ? QStringLiteral("1") : QStringLiteral("0"));
        form_card_simpleobor_osn form(*session, lock);
        form.Init();
        EXPECT_EQ(form.fl_filter_on_koran(), band);
        EXPECT_TRUE(form.lblSelect(f));
        EXPECT_EQ(form.save_kodvar(), 1);
        return form.statement().rows().size();
    };
    // The item and the total without the band; with it, the item is left out.
    EXPECT_LT(rows(true), rows(false));
}

TEST_F(SimpleOborOsn, TheGridTakesTheLastComputation) {
    item({.kod = "101340000001", .sch = "101 04", .immat = "Станок", .cena = 1000});
    balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 1000});
    form_card_simpleobor_osn form(*session, lock);
    form.Init();
    StatementFilters f;
    f.view = 3;
    f.from = QDate(2024, 2, 1);
    f.to = QDate(2024, 2, 29);
    f.kinds = {QStringLiteral("1")};
    ASSERT_TRUE(form.lblSelect(f));
    grids::GridFormState grid(*db, session->oadm, QStringLiteral("tmpCls_grid_t1"));
    form.describe(grid);
    EXPECT_EQ(grid.SaveTable, form.cNameCursor());
    EXPECT_TRUE(grid.SaveEnableRW);
    EXPECT_TRUE(grid.enable_string_select);
    EXPECT_EQ(grid.first_lock_column, form.statement().columns().first_lock_column);
    ASSERT_TRUE(grid.load_table());
    // The item row, the person's, the place's and the grand total.
    EXPECT_EQ(grid.model().rowCount(), int(form.statement().rows().size()));
    // A view that is not built leaves the last computation.
    f.view = 2;
    EXPECT_FALSE(form.lblSelect(f));
    EXPECT_EQ(form.save_kodvar(), 3);
}

class Drilling : public SimpleOborOsn {
protected:
    void SetUp() override {
        SimpleOborOsn::SetUp();
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        person(a, "002", "Петров");
        item({.kod = "A", .sch = "101 04", .immat = "Станок", .cena = 1000});
        balance({.kodmat = "A", .sch = "101 34 000", .kolm = 1, .summ = 1000});
        line(operation(QDate(2024, 5, 20), "401 20 241", "101 34 410", 1000),
             {.oper = "30", .kodmat = "A", .kolm = 1, .summ = 1000});
        item({.kod = "B", .sch = "101 06", .immat = "Компьютер", .cena = 500});
        line(operation(QDate(2024, 4, 10), "101 36 310", "302 34 730", 500),
             {.oper = "20", .kodmat = "B", .kolm = 1, .summ = 500, .kodmol = "002"});
        // The same item received on the second budget kind.
        line(operation(QDate(2024, 4, 12), "101 36 310", "302 34 730", 500, "43", 1, "2"),
             {.oper = "20", .kodmat = "B", .kolm = 1, .summ = 500, .kodmol = "002"});
        item({.kod = "C", .sch = "101 06", .immat = "Принтер", .cena = 300});
        line(operation(QDate(2024, 1, 15), "101 36 310", "302 34 730", 300),
             {.oper = "20", .kodmat = "C", .kolm = 1, .summ = 300});
    }
    // Computes a view with the two display settings and gives the drill of a position on the
    // first row that meets the condition, as "kodmat:date" of its lines, or "none".
    QString drill(int view, bool inventory, bool vidb, const QString& rowWhere, int position) {
        session->oadm.SelectParameterLocSet(QStringLiteral("ob_var3_ved"), 0, 0, "1");
        session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var3_ved"), inventory ? "1" : "0");
        session->oadm.SelectParameterLocSet(QStringLiteral("ob_var3_vidb"), 0, 0, "1");
        session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var3_vidb"), vidb ? "1" : "0");
        form_card_simpleobor_osn form(*session, lock);
        form.Init();
        StatementFilters f;
        f.view = view;
        f.from = QDate(2024, 2, 1);
        f.to = QDate(2024, 6, 30);
        f.kinds = {QStringLiteral("1"), QStringLiteral("2")};
        f.allMat = false;
        EXPECT_TRUE(form.lblSelect(f));
        const auto rows = db->query(
            QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY c_tab LIMIT 1")
                .arg(form.cNameCursor(), rowWhere));
        EXPECT_TRUE(rows && !rows->empty()) << rowWhere.toStdString();
        if (!rows || rows->empty()) {
            return QStringLiteral("no row");
        }
        const db::Row row = *rows->begin();
        const QStringList columns = rows->columns;
        const auto d = form.drillDown(
            [&](const QString& name) {
                const int i = int(columns.indexOf(name));
                return i < 0 ? db::Value() : row[i];
            },
            position);
        if (!d) {
            return QStringLiteral("none");
        }
        const auto lines = db->query(d->list.sql + QStringLiteral(" ORDER BY d.datdok"),
                                     d->list.args);
        EXPECT_TRUE(lines);
        QStringList out;
        if (lines) {
            const int kod = int(lines->columns.indexOf(QStringLiteral("kodmat")));
            const int date = int(lines->columns.indexOf(QStringLiteral("datdok")));
            EXPECT_EQ(lines->columns.size(), 24);
            for (const db::Row& r : *lines) {
                out << r[kod].text() + QLatin1Char(':') + r[date].date().toString("MM.dd");
            }
        }
        // The keys find a clicked item row again (on a total, the first row of its keys).
        db::Args args;
        const QString again = d->refind.sql(args);
        if (!again.isEmpty() && row[int(columns.indexOf("gr3"))].integer() == 1) {
            const auto found = db->scalar(QStringLiteral("SELECT min(c_tab) FROM %1 WHERE %2")
                                              .arg(form.cNameCursor(), again),
                                          args);
            EXPECT_TRUE(found && found->integer() == row[int(columns.indexOf("c_tab"))].integer())
                << rowWhere.toStdString() << " " << position;
        }
        return out.join(QLatin1Char(','));
    }
};

TEST_F(Drilling, ByViewLayoutAndPosition) {
    const QString item = QStringLiteral("gr = 1 AND gr2 = 1 AND gr3 = 1 AND kodmat = '%1'");
    const struct {
        int view;
        bool inventory;
        bool vidb;
        const char* item;  // the row: an item's, or a raw condition when it has no letter
        int position;
        const char* lines;
    } cases[] = {
        // The turnover layout of view 3 and view 1.
        {3, false, true, "C", 17, "C:01.15"},
        {3, false, true, "B", 19, "B:04.10"},  // its own budget kind's row
        {3, false, false, "B", 19, "B:04.10,B:04.12"},
        {3, false, true, "A", 21, "A:05.20"},
        {3, false, true, "A", 19, ""},
        {3, false, true, "A", 23, "A:05.20"},
        {3, false, true, "A", 25, "none"},
        {3, false, true, "A", 15, "none"},
        {1, true, true, "B", 20, "B:04.10,B:04.12"},
        {1, true, true, "C", 18, "C:01.15"},
        // The inventory layout: the closing figures only.
        {3, true, true, "A", 19, "A:05.20"},
        {3, true, true, "A", 24, "A:05.20"},
        {3, true, true, "A", 17, "none"},
        {3, true, true, "A", 21, "none"},
        {3, true, true, "A", 23, "none"},
        {3, true, true, "A", 28, "none"},
        {6, true, true, "A", 22, "A:05.20"},
        // View 4: a balance column lists its quarter alone.
        {4, true, true, "B", 27, "B:04.10,B:04.12"},
        {4, true, true, "B", 23, "B:04.10,B:04.12"},
        {4, true, true, "C", 21, "C:01.15"},
        {4, true, true, "C", 27, ""},
        {4, true, true, "A", 25, "A:05.20"},
        {4, true, true, "A", 16, "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drill(c.view, c.inventory, c.vidb, item.arg(QString::fromUtf8(c.item)),
                        c.position),
                  QString::fromUtf8(c.lines))
            << c.view << " " << c.inventory << " " << c.vidb << " " << c.item << " "
            << c.position;
    }
}

TEST_F(Drilling, TotalsByTheirKeys) {
    // A person's total lists its place and person; a place's its place; the grand total none.
    EXPECT_EQ(drill(3, false, true, "gr3 = 3 AND gr2 <> 3 AND rtrim(kodmol) = '002'", 19),
              "B:04.10,B:04.12");
    EXPECT_EQ(drill(3, false, true, "gr3 = 3 AND gr2 = 3", 23), "C:01.15,B:04.10,B:04.12,A:05.20");
    EXPECT_EQ(drill(3, false, true, "gr = 3", 23), "none");
    // View 6 by the person's name.
    EXPECT_EQ(drill(6, true, true, "gr3 = 3 AND rtrim(immol) = 'Петров'", 19),
              "B:04.10,B:04.12");
}

}  // namespace
}  // namespace vorn::materials::fixedassets
