#include "admin/checks/checks_routine.h"
#include "admin_test.h"

#include "platform/dbf/dbf.h"

#include <QFile>
#include <QRegularExpression>

namespace vorn::admin {
namespace {

class ChecksDefaults : public test::AdminTest {
protected:
    int organisation(const QString& name) {
        EXPECT_TRUE(db->insert(u"konfigb", {{"organ", name}}));
        return static_cast<int>(db->lastInsertId());
    }

    // A posting of a document of the organisation on the date; its id.
    std::int64_t posting(int org, const QString& date, const db::Args& values = {},
                         const QString& columns = {}) {
        EXPECT_TRUE(db->insert(u"documents", {{"c_org", org}, {"datdok", date}}));
        const auto counter = db->lastInsertId();
        QString sql = QStringLiteral("INSERT INTO operab (counter%1) VALUES (?%2)")
                          .arg(columns.isEmpty() ? QString() : ", " + columns)
                          .arg(QString(", ?").repeated(values.size()));
        db::Args args = {counter};
        args.insert(args.end(), values.begin(), values.end());
        EXPECT_TRUE(db->exec(sql, args));
        return db->lastInsertId();
    }

    QString cell(QStringView sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->text() : QStringLiteral("<none>");
    }

    void run() {
        answers.expect(QStringLiteral("Почистить файл ресурсов ???"), ui::kAnswerNo);
        answers.expect(kChecksDone);
        ChecksRoutine checks(*session, session->ui(), {}, false);
        EXPECT_TRUE(checks.run());
        EXPECT_TRUE(answers.finished());
    }

    // The kinds of an organisation with their items, "kod im: kodan im; ...".
    QStringList kinds(int org) {
        QStringList out;
        auto rows = db->query(
            u"SELECT c_tab, kod, im FROM spanalb WHERE c_org = ? ORDER BY kod, "
            u"c_tab",
            {org});
        for (auto k : *rows) {
            QStringList items;
            auto its = db->query(u"SELECT kodan, im FROM analb WHERE c_an = ? ORDER BY kodan",
                                 {k[0].integer()});
            for (auto i : *its) {
                items << i[0].text() + " " + i[1].text();
            }
            out << k[1].text() + " " + k[2].text() + ": " + items.join("; ");
        }
        return out;
    }
};

TEST_F(ChecksDefaults, TheDefaultSourcesAreCarriedAndWrittenIntoPostingsThatLackThem) {
    const QString code = QStringLiteral("000 01 05 02 01 05 0000 510");
    struct Case {
        int year;
        bool gets21003;
    };
    for (const Case c : {Case{2014, false}, Case{2015, true}}) {
        SCOPED_TRACE(c.year);
        session->pub.m_year = c.year;
        const int withDefaults = organisation("with");
        const int without = organisation("without");
        session->oadm.InsertParameter("default_istd_", code, withDefaults, c.year - 1);
        session->oadm.InsertParameter("default_istk_", code, withDefaults, c.year);
        const QString day = QStringLiteral("%1-05-01").arg(c.year);
        const auto debit = posting(withDefaults, day, {"201 11 510", ""}, "schd, kodandopd");
        const auto typed = posting(withDefaults, day, {"201 11 510", "typed"}, "schd, kodandopd");
        const auto other = posting(withDefaults, day, {"201 12 510"}, "schd");
        const auto cash = posting(withDefaults, day, {"210 03 560", "210 03 560"}, "schd, schk");
        const auto lastYear = posting(withDefaults, QStringLiteral("%1-12-31").arg(c.year - 1),
                                      {"201 11 510"}, "schd");
        const auto credit = posting(withDefaults, day, {"202 21 610"}, "schk");
        const auto none = posting(without, day, {"201 11 510", "201 11 510"}, "schd, schk");
        run();
        auto side = [&](std::int64_t id, const char* which) {
            return cell(
                QStringLiteral("SELECT andop%1 || '|' || kodandop%1 FROM operab WHERE id = ?")
                    .arg(which),
                {id});
        };
        EXPECT_EQ(side(debit, "d"), "И|" + code);
        EXPECT_EQ(side(typed, "d"), "|typed");
        EXPECT_EQ(side(other, "d"), "|");
        EXPECT_EQ(side(lastYear, "d"), "|");
        EXPECT_EQ(side(credit, "k"), "И|" + code);
        EXPECT_EQ(side(cash, "d"), c.gets21003 ? "И|" + code : QStringLiteral("|"));
        EXPECT_EQ(side(cash, "k"), c.gets21003 ? "И|" + code : QStringLiteral("|"));
        EXPECT_EQ(side(none, "d"), "|");
        EXPECT_EQ(side(none, "k"), "|");
        // Both years' rows of both keys, carried where the year was empty.
        for (const char* key : {"default_istd_", "default_istk_"}) {
            for (int year : {c.year - 1, c.year}) {
                EXPECT_EQ(rowsOf(shell::AdmParameters::composeKey(key, without, year)).size(), 1)
                    << key << year;
            }
        }
        EXPECT_EQ(session->oadm.SelectParameter("default_istd_", withDefaults, c.year), code);
        EXPECT_EQ(session->oadm.SelectParameter("default_istk_", withDefaults, c.year), code);
        EXPECT_EQ(session->oadm.SelectParameter("default_istk_", withDefaults, c.year - 1), "");
        EXPECT_EQ(session->oadm.SelectParameter("default_istd_", without, c.year), "");
    }
}

TEST_F(ChecksDefaults, ReferenceRowsAreFilledAndASecondRunAddsNothing) {
    session->pub.m_year = 2022;
    const int fresh = organisation("fresh");
    const int withEnp = organisation("enp elsewhere");
    const int with15 = organisation("15 without enp");
    // Kinds an organisation has already are left as they are, whatever their items.
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", withEnp}, {"kod", "08"}, {"im", "own"}}));
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", withEnp}, {"kod", "15"}, {"im", "ЕНП kind"}}));
    ASSERT_TRUE(
        db->insert(u"analb", {{"c_an", db->lastInsertId()}, {"kodan", "0099"}, {"im", " ЕНП "}}));
    ASSERT_TRUE(db->insert(u"spanalb", {{"c_org", with15}, {"kod", "15"}, {"im", "taxes"}}));
    ASSERT_TRUE(
        db->insert(u"analb", {{"c_an", db->lastInsertId()}, {"kodan", "0001"}, {"im", "x"}}));
    // The instruction codes: a chain of empty years in either stored order.
    for (auto [vidb, year, prik] :
         std::vector<std::tuple<const char*, int, const char*>>{{"1", 2012, "0001"},
                                                                {"1", 2013, ""},
                                                                {"1", 2014, ""},
                                                                {"2", 2012, "0002"},
                                                                {"2", 2014, ""},
                                                                {"2", 2013, ""},
                                                                {"3", 2011, "0003"},
                                                                {"3", 2012, ""}}) {
        ASSERT_TRUE(db->insert(u"vidbudb", {{"vidb", vidb}, {"fl_year", year}, {"prik", prik}}));
    }
    // The analytic kind "00": no kind, no item.
    posting(fresh, "2022-02-01", {"", "A1", "00", "B1"}, "kspad, kodad, kspak, kodak");
    posting(fresh, "2022-02-01", {"03", "A1", "03", "B1"}, "kspad, kodad, kspak, kodak");
    ASSERT_TRUE(db->insert(u"ostatb", {{"c_org", fresh}, {"an", ""}, {"kodan", "C1"}}));
    // The requisites of an item, and the groups offered for materials.
    ASSERT_TRUE(db->insert(u"bankrekb", {{"smallorg", "ООО Ромашка"}, {"tip", 2}}));
    ASSERT_TRUE(db->insert(u"bankrekb", {{"smallorg", "ООО Ромашка  "}, {"tip", 1}}));
    const auto main = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"bankrekb", {{"smallorg", "ООО Ромашка"}, {"tip", 1}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 999}, {"kodan", "1"}, {"im", "ООО Ромашка"}}));
    ASSERT_TRUE(db->insert(u"analb", {{"c_an", 999}, {"kodan", "2"}, {"im", "ООО Лютик"}}));
    // A database of an earlier edition, whose groups carry the names of before 2018.
    ASSERT_TRUE(db->exec(u"DELETE FROM table_enumerate2"));
    ASSERT_TRUE(db->insert(u"table_enumerate2", {{"gr", "002"}, {"kod", "101 02"}, {"im", "old"}}));
    ASSERT_TRUE(
        db->insert(u"table_enumerate2", {{"gr", "002"}, {"kod", "101 02"}, {"im", "old2"}}));
    ASSERT_TRUE(db->insert(u"table_enumerate2",
                           {{"gr", "002"}, {"kod", "101 07"}, {"im", "Биологические ресурсы"}}));
    ASSERT_TRUE(
        db->insert(u"table_enumerate2", {{"gr", "002"}, {"kod", "101 07"}, {"im", "mine"}}));
    run();

    EXPECT_EQ(kinds(fresh).filter(QRegularExpression("^(08|09|15) ")),
              QStringList({"08 Предпр. деят-ть: 0001 Родительская плата; 0002 Прочие доходы",
                           "09 Налоги к 30305: 0001 Земельный налог; 0002 Транспортный налог; "
                           "0003 Налог на имущество; 0004 Налог на экологию; 0005 Штрафы и "
                           "пени; 0006 Прочие налоги",
                           "15 Единый налоговый платеж: 0001 НДФЛ сч. 30301; 0002 ФСС сч. "
                           "30302; 0003 ФФОМС сч. 30307; 0004 ПФР сч. 30310; 0005 Налог на "
                           "имущество сч. 30312; 0006 НДС сч. 30304; 0021 ЕНП"}));
    EXPECT_EQ(kinds(withEnp).filter(QRegularExpression("^(08|15) ")),
              QStringList({"08 own: ", "15 ЕНП kind: 0099  ЕНП"}));
    EXPECT_EQ(kinds(with15).filter(QRegularExpression("^15 ")),
              QStringList({"15 taxes: 0001 x; 0021 ЕНП"}));

    auto prik = [&](const char* vidb, int year) {
        return cell(u"SELECT coalesce(prik, '') FROM vidbudb WHERE vidb = ? AND fl_year = ?",
                    {vidb, year});
    };
    EXPECT_EQ(prik("1", 2013), "0001");
    EXPECT_EQ(prik("1", 2014), "0001");  // sees 2013 as the run left it
    EXPECT_EQ(prik("2", 2013), "0002");
    EXPECT_EQ(prik("2", 2014), "");  // read before 2013 was filled: the next run fills it
    EXPECT_EQ(prik("3", 2012), "");  // before 2013: not carried

    EXPECT_EQ(cell(u"SELECT group_concat(kspad || kodad || '|' || kspak || kodak, ',') FROM "
                   u"operab ORDER BY id"),
              "00|00,03A1|03B1");
    EXPECT_EQ(cell(u"SELECT an || kodan FROM ostatb"), "00");
    EXPECT_EQ(cell(u"SELECT group_concat(c_brek, ',') FROM analb WHERE c_an = 999 ORDER BY kodan"),
              QString::number(main) + ",0");
    EXPECT_EQ(
        cell(u"SELECT group_concat(kod || '=' || im, ',') FROM table_enumerate2 ORDER BY rowid"),
        "101 02=Нежилые помещения, сооружения,101 02=Нежилые помещения, сооружения,"
        "101 07=Биологические ресурсы,101 07=mine");

    // The second run: only the code left for it changes, and no second kind appears.
    const auto before = kinds(fresh) + kinds(withEnp) + kinds(with15);
    run();
    EXPECT_EQ(kinds(fresh) + kinds(withEnp) + kinds(with15), before);
    EXPECT_EQ(prik("2", 2014), "0002");
}

TEST_F(ChecksDefaults, AKindIsAddedWholeOrNotAtAll) {
    ASSERT_TRUE(db->exec(u"DELETE FROM konfigb"));
    const int org = organisation("one");
    // The items of the tax kind cannot be written this time.
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER no_items BEFORE INSERT ON analb WHEN NEW.kodan = '0004' "
                 u"BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    answers.expect(QStringLiteral("Почистить файл ресурсов ???"), ui::kAnswerNo);
    // The failed item of the tax kind and of the single payment, told by the handler.
    answers.expect(QString());
    answers.expect(QString());
    answers.expect(kChecksDone);
    {
        ChecksRoutine checks(*session, session->ui(), {}, false);
        EXPECT_TRUE(checks.run());
    }
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(kinds(org).filter(QRegularExpression("^0[89] ")).size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM spanalb WHERE kod IN ('09', '15')")), 0);
    ASSERT_TRUE(db->exec(u"DROP TRIGGER no_items"));
    run();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM analb a JOIN spanalb k ON k.c_tab = "
                                   "a.c_an WHERE k.kod = '09' AND k.c_org = ?"),
                    {org}),
              6);
    EXPECT_EQ(kinds(org).filter(QRegularExpression("^15 ")).size(), 1);
}

}  // namespace
}  // namespace vorn::admin

namespace vorn::admin {
namespace {

class ChecksTreasury : public ChecksDefaults {
protected:
    QString file() const { return prog.file("update/bspkazv.dbf"); }

    void write(const std::vector<dbf::Record>& rows) {
        QDir().mkpath(prog.file("update"));
        dbf::Error e;
        ASSERT_TRUE(dbf::Table::create(
            file(), {dbf::Field::C("Nomb", 4), dbf::Field::C("Org", 100), dbf::Field::C("inn", 12)},
            rows, &e))
            << e.text().toStdString();
    }

    QStringList bodies() {
        QStringList out;
        auto orgs = db->query(u"SELECT TOFK, Name FROM RF_Org ORDER BY rowid");
        for (auto r : *orgs) {
            out << "org " + r[0].text() + " " + r[1].text();
        }
        auto bodies = db->query(
            u"SELECT KOD_TOFK_PAY, INN_OK_PAY, NM_OK_PAY, NAME_BUDG FROM FL_TOFK ORDER BY rowid");
        for (auto r : *bodies) {
            out << "tofk " + r[0].text() + " " + r[1].text() + " " + r[2].text() + "|" +
                       r[3].text();
        }
        return out;
    }
};

TEST_F(ChecksTreasury, BodiesOfTheUpdateFileAreAddedOnce) {
    ASSERT_TRUE(db->insert(u"FL_TOFK", {{"KOD_TOFK_PAY", "0100"}, {"NAME_BUDG", "kept"}}));
    write({{"0100", "  УФК первое  ", "0100000001"},
           {"0200", " УФК второе", "0200000002"},
           {"0200", "again", "0"}});
    run();
    const QStringList expected = {"org 0100 УФК первое", "org 0200 УФК второе", "tofk 0100  |kept",
                                  "tofk 0200 0200000002 УФК второе|"};
    EXPECT_EQ(bodies(), expected);
    run();
    EXPECT_EQ(bodies(), expected);
}

TEST_F(ChecksTreasury, ADamagedFileIsToldByItsNameAndAddsNothing) {
    write({{"0100", "УФК", "1"}, {"0200", "УФК", "2"}});
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(f.size() - 30));
    f.close();
    answers.expect(QStringLiteral("Почистить файл ресурсов ???"), ui::kAnswerNo);
    answers.expect(QString());
    answers.expect(kChecksDone);
    {
        ChecksRoutine checks(*session, session->ui(), {}, false);
        EXPECT_TRUE(checks.run());
    }
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(answers.shown()[1].text.contains("bspkazv.dbf"))
        << answers.shown()[1].text.toStdString();
    EXPECT_EQ(bodies(), QStringList());
}

}  // namespace
}  // namespace vorn::admin

namespace vorn::admin {
namespace {

// Of each code of the working year the first stored row stays; other years are left alone.
TEST_F(ChecksDefaults, DuplicatesOfTheWorkingYearGoAndTheFirstStoredRowStays) {
    struct Case {
        int year;
        bool articlesGo;
    };
    for (const Case c : {Case{2017, false}, Case{2018, true}}) {
        SCOPED_TRACE(c.year);
        session->pub.m_year = c.year;
        ASSERT_TRUE(db->exec(u"DELETE FROM schetab"));
        ASSERT_TRUE(db->exec(u"DELETE FROM korschb"));
        ASSERT_TRUE(db->exec(u"DELETE FROM tsp12"));
        for (const char* im : {"first", "second", "third"}) {
            ASSERT_TRUE(db->insert(u"schetab",
                                   {{"fl_year", c.year}, {"sch", "201 11 510"}, {"imsch", im}}));
        }
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", c.year}, {"sch", "201 11 510 "}}));
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", c.year}, {"sch", "201 12 510"}}));
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", c.year - 1}, {"sch", "201 11 510"}}));
            ASSERT_TRUE(db->insert(u"tsp12", {{"fl_year", c.year}, {"cstat", "0110000010"}}));
        }
        // Correspondences cannot be stored twice by pair where the database keeps them
        // unique; here only that a pair differing in one account is not taken for a duplicate.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO korschb (fl_year, schd, schk, im) VALUES (?, "
                     u"'201 11 510', '401 10 172', 'first'), (?, '201 11 510', "
                     u"'401 20 172', 'other pair')",
                     {c.year, c.year}));
        ASSERT_TRUE(db->insert(u"tsp12", {{"fl_year", 2016}, {"cstat", "0110001"}}));
        ASSERT_TRUE(db->insert(u"tsp12", {{"fl_year", 2017}, {"cstat", " 0110001 "}}));
        run();  // nothing reported: the duplicates are gone before they are looked for
        EXPECT_EQ(cell(u"SELECT group_concat(sch || '=' || imsch, ',') FROM schetab WHERE "
                       u"fl_year = ? ORDER BY rowid",
                       {c.year}),
                  "201 11 510=first,201 12 510=");
        EXPECT_EQ(
            count(QStringLiteral("SELECT count(*) FROM schetab WHERE fl_year = ?"), {c.year - 1}),
            2);
        EXPECT_EQ(cell(u"SELECT group_concat(im, ',') FROM korschb ORDER BY rowid"),
                  "first,other pair");
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tsp12 WHERE fl_year = ?"), {c.year}),
                  c.articlesGo ? 1 : 2);
        EXPECT_EQ(cell(u"SELECT group_concat(fl_year, ',') FROM tsp12 WHERE length(trim(cstat)) "
                       u"< 10"),
                  "2016");
    }
}

}  // namespace
}  // namespace vorn::admin
