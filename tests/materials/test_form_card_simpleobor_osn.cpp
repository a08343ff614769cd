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

}  // namespace
}  // namespace vorn::materials::fixedassets
