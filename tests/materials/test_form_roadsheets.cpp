// The waybills: the entry checked whole and written in one transaction, the numbers through
// every organisation or one, the fuel used beside the norm, the print as LibreOffice reads it,
// and the fuel used written off as a document of the ledger, undone with it.

#include "documents/document_write.h"
#include "material_fixture.h"
#include "materials/waybills/form_roadsheets.h"
#include "platform/paths.h"
#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vorn::materials {
namespace {

// Everything starts from one complete waybill that the form accepts. Each test changes what it is
// about, so a refusal can be traced to that change.
class Waybills : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        // Setting the current date and then calling SetDate is done as a pair wherever these tests
        // move the working day.
        session->odate.SetCurDate(QDate(2024, 6, 3));
        session->odate.SetDate();
        session->pub.m_kodorg = 1;
        item({.kod = "A001", .sch = "101 35", .immat = "ГАЗель NEXT А123ВС"});
        item({.kod = "T001", .sch = "105 33", .immat = "Бензин АИ-92"});
        ASSERT_TRUE(db->insert(u"roadsheets_norm", {{"im", "ГАЗель, лето"}, {"norm", 12.5}}));
        // The row just inserted has the highest key, which the waybill then uses as its norm.
        norm = db->scalar(u"SELECT max(c_tab) FROM roadsheets_norm")->integer();
        // A message that no test has announced fails the test with its text, so a save that should
        // be silent cannot complain unnoticed.
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        sheets = std::make_unique<form_roadsheets>(*session);
    }

    // Number and date come from the form's own proposal, so a second call after a save gives the
    // next number. The readings are fixed: 123.4 km driven and 20 + 30 - 34.5 = 15.5 litres used.
    Waybill waybill() {
        Waybill w = sheets->fresh();
        w.kod_auto = QStringLiteral("A001");
        w.kod_fuel = QStringLiteral("T001");
        w.driver = QStringLiteral("Петров П. П.");
        w.id_norm = norm;
        w.sp_begin = Kilometres::fromWhole(10000);
        // Units are tenths of a kilometre here and thousandths of a litre in Quantity, so 34500
        // below is 34.5 litres.
        w.sp_end = Kilometres::fromUnits(101234);  // 10 123.4
        w.fuel_begin = Quantity::fromWhole(20);
        w.fuel_in = Quantity::fromWhole(30);
        w.fuel_end = Quantity::fromUnits(34500);
        return w;
    }

    std::int64_t count() { return db->scalar(u"SELECT count(*) FROM roadsheets")->integer(); }

    std::int64_t norm = 0;
    std::unique_ptr<form_roadsheets> sheets;
    test::ScriptedAnswers answers;
};

TEST_F(Waybills, EnteredWithTheFuelUsedAndTheNorm) {
    const Waybill w = waybill();
    EXPECT_EQ(w.numer, 1);
    EXPECT_EQ(w.run(), Kilometres::fromUnits(1234));
    // Fuel at departure plus fuel issued less fuel at return: 20 + 30 - 34.5.
    EXPECT_EQ(w.used(), Quantity::fromUnits(15500));
    // 123.4 km at 12.5 l/100 km: 15.425 litres.
    EXPECT_EQ(sheets->byNorm(w), Quantity::fromUnits(15425));
    const auto key = sheets->save(w);
    ASSERT_TRUE(key);
    const auto rows = sheets->list(QDate(2024, 1, 1), QDate(2024, 12, 31));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].vehicle, "ГАЗель NEXT А123ВС");
    EXPECT_EQ(rows[0].used, Quantity::fromUnits(15500));
    // The next one goes on from where the vehicle came back.
    const Waybill next = sheets->fresh();
    EXPECT_EQ(next.numer, 2);
    EXPECT_EQ(next.kod_auto, "A001");
    EXPECT_EQ(next.sp_begin, Kilometres::fromUnits(101234));
    EXPECT_EQ(next.fuel_begin, Quantity::fromUnits(34500));
    // Only what the vehicle came back with is carried over. Fuel issued belongs to one trip and
    // starts at zero.
    EXPECT_EQ(next.fuel_in, Quantity());
    // A change keeps its number; the delete takes it away.
    auto loaded = sheets->load(*key);
    ASSERT_TRUE(loaded);
    loaded->fuel_end = Quantity::fromWhole(35);
    // A loaded waybill carries its key, so the save changes that row and returns the same key
    // instead of adding a second waybill.
    ASSERT_EQ(sheets->save(*loaded), key);
    // 20 + 30 - 35 = 15 litres.
    EXPECT_EQ(sheets->load(*key)->used(), Quantity::fromWhole(15));
    ASSERT_TRUE(sheets->remove(*key));
    EXPECT_EQ(count(), 0);
}

TEST_F(Waybills, ANewOneGoesOnFromTheLastTripUpToItsDay) {
    // Moves the working day, from which fresh() takes the date of the waybill and the point up to
    // which it looks for the previous trip.
    auto workOn = [&](const QDate& d) {
        session->odate.SetCurDate(d);
        session->odate.SetDate();
    };
    workOn(QDate(2024, 12, 20));
    Waybill december = waybill();
    ASSERT_TRUE(sheets->save(december));
    workOn(QDate(2025, 1, 10));
    Waybill january = waybill();
    // Readings that differ from December's closing 10 123.4 km, so that a proposal shows at once
    // which trip it was taken from.
    january.sp_begin = Kilometres::fromWhole(10500);
    january.sp_end = Kilometres::fromWhole(10600);
    january.fuel_begin = Quantity::fromWhole(30);
    january.fuel_in = Quantity();
    january.fuel_end = Quantity::fromWhole(18);
    ASSERT_TRUE(sheets->save(january));
    // Back in the last days of December: the trip of 20 December is the one before, not
    // January's.
    workOn(QDate(2024, 12, 28));
    const Waybill late = sheets->fresh();
    EXPECT_EQ(late.data, QDate(2024, 12, 28));
    // The numbers run within the year: 2024 has one waybill, and January's, saved later, belongs
    // to 2025.
    EXPECT_EQ(late.numer, 2);
    EXPECT_EQ(late.sp_begin, Kilometres::fromUnits(101234));
    EXPECT_EQ(late.fuel_begin, Quantity::fromUnits(34500));
    // The first trip of the new year goes on from December's last.
    workOn(QDate(2025, 1, 9));
    // 9 January lies before the trip of 10 January, so December's closing reading is still the
    // latest one.
    EXPECT_EQ(sheets->fresh().sp_begin, Kilometres::fromUnits(101234));
    workOn(QDate(2025, 1, 11));
    // From 11 January the trip of the 10th counts, and its return at 10 600 km becomes the new
    // start.
    EXPECT_EQ(sheets->fresh().sp_begin, Kilometres::fromWhole(10600));
}

TEST_F(Waybills, NumbersRunThroughEveryOrganisationUnlessSetOtherwise) {
    ASSERT_TRUE(sheets->save(waybill()));
    session->pub.m_kodorg = 2;
    // Organisation 2 has no waybill of its own, yet gets 2, because number 1 of organisation 1
    // counts.
    EXPECT_EQ(sheets->fresh().numer, 2);
    Waybill other = waybill();
    // The proposed number is overwritten with one already taken, to reach the check made by the
    // save.
    other.numer = 1;
    answers.expect(QStringLiteral("Путевой лист № 1 уже есть в 2024 году."));
    EXPECT_FALSE(sheets->save(other));
    // Numbered within the organisation alone, its 1 is free.
    session->oadm.UpdateParameter(QStringLiteral("num_putlist_on_allorg"), QStringLiteral("0"),
                                  shell::KeyPart(0), shell::KeyPart(0));
    EXPECT_EQ(sheets->fresh().numer, 1);
    // The very entry refused above is accepted once the parameter has changed.
    EXPECT_TRUE(sheets->save(other));
    EXPECT_EQ(count(), 2);
}

TEST_F(Waybills, BadEntriesAreRefusedWritingNothing) {
    // Each case spoils one thing in a valid waybill, names it for the trace and gives the message
    // the user must get.
    struct Case {
        const char* what;
        std::function<void(Waybill&)> spoil;
        const char* message;
    };
    // Several cases sit just past a limit: a name of 101 letters where 100 are allowed, 50.001
    // litres returned where 20 + 30 were there, 9 999 km after 10 000. The letters take two bytes
    // each in UTF-8, so the limit counts characters. A driver made of a space counts as none.
    const Case cases[] = {
        {"no number", [](Waybill& w) { w.numer = 0; }, "Номер путевого листа должен быть больше нуля."},
        {"another year", [](Waybill& w) { w.data = QDate(2025, 1, 9); },
         "Дата путевого листа должна быть в рабочем 2024 году."},
        {"a vehicle not in the directory", [](Waybill& w) { w.kod_auto = QStringLiteral("A999"); },
         "Выберите автомобиль из справочника материалов."},
        {"no fuel", [](Waybill& w) { w.kod_fuel.clear(); },
         "Выберите топливо из справочника материалов."},
        {"no driver", [](Waybill& w) { w.driver = QStringLiteral(" "); }, "Укажите водителя."},
        {"a driver too long", [](Waybill& w) { w.driver = QString(101, u'я'); },
         "Имя водителя длиннее 100 знаков."},
        {"the odometer back", [](Waybill& w) { w.sp_end = Kilometres::fromWhole(9999); },
         "Показание спидометра при возвращении меньше, чем при выезде."},
        {"more fuel back than there was", [](Waybill& w) { w.fuel_end = Quantity::fromUnits(50001); },
         "Топлива при возвращении больше, чем было в баке при выезде и выдано."},
        {"fuel below zero", [](Waybill& w) { w.fuel_in = Quantity::fromWhole(-1); },
         "Показания спидометра и топливо не могут быть меньше нуля."},
        {"a norm not there", [](Waybill& w) { w.id_norm = 999; },
         "Нет такой нормы расхода топлива."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Waybill w = waybill();
        c.spoil(w);
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(sheets->save(w));
        EXPECT_TRUE(answers.finished());
        // Checked after each case, so a refusal that had still stored its row would be caught at
        // once.
        EXPECT_EQ(count(), 0);
    }
    // The numbers as typed: taken whole, or refused with what is wrong.
    Waybill w = waybill();
    // The texts go in the order odometer out, odometer back, fuel out, issued, fuel back. Spaces
    // may group thousands, the comma marks decimals, and an empty box is zero.
    EXPECT_TRUE(sheets->typedValues(w, {"12 000,5", "12 100", "1,25", "", "0,250"}));
    EXPECT_EQ(w.sp_begin, Kilometres::fromUnits(120005));
    EXPECT_EQ(w.fuel_begin, Quantity::fromUnits(1250));
    EXPECT_EQ(w.fuel_in, Quantity());
    // 1.25 + 0 - 0.25 = 1 litre.
    EXPECT_EQ(w.used(), Quantity::fromWhole(1));
    // The three fail differently: two decimals where the odometer takes one, four where fuel takes
    // three, and a word instead of a number.
    for (const QStringList& typed :
         {QStringList{"100,25", "200", "1", "1", "1"}, QStringList{"100", "200", "1,2345", "1", "1"},
          QStringList{"100", "сто", "1", "1", "1"}}) {
        SCOPED_TRACE(typed.join(u'|').toStdString());
        Waybill before = waybill();
        Waybill t = before;
        answers.expect(QString());
        EXPECT_FALSE(sheets->typedValues(t, typed));
        // The first text is a valid number in the second and third entries, yet it must not reach
        // the waybill: a refused entry fills in nothing.
        EXPECT_EQ(t.sp_begin, before.sp_begin);
        EXPECT_TRUE(answers.finished());
    }
}

TEST_F(Waybills, ThePrintAsLibreOfficeReadsIt) {
    session->pub.m_kodorg = 1;
    const auto key = sheets->save(waybill());
    ASSERT_TRUE(key);
    // The workbook is built in memory; the test itself saves it to a temporary folder.
    auto wb = sheets->printed(*key);
    ASSERT_TRUE(wb);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("waybill.xlsx"));
    QString error;
    ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();
    // A profile of its own keeps the user's office settings and a running office out of the
    // conversion.
    QTemporaryDir profile;
    // The filter options ask for semicolons (59) between fields, double quotes (34) around text,
    // and UTF-8 (76). The stored expected text depends on them.
    const auto run = test::convertWithOffice(
        path, QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"), out.path(), profile.path());
    // Where the converter gives no verdict the test is skipped, so it does not fail for reasons
    // outside the waybill.
    if (run.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << run.text.toStdString();
    }
    ASSERT_EQ(run.verdict, test::OtherProgram::Verdict::Accepted) << run.text.toStdString();
    const QByteArray csv = test::readFile(out.filePath(QStringLiteral("waybill.csv")));
    // An empty result means that the sheet matches the stored text; otherwise the difference is
    // the failure message.
    const std::string diff = test::goldenDiff(QStringLiteral("materials/waybills/waybill.csv"), csv);
    EXPECT_TRUE(diff.empty()) << diff;
}

// The program makes its output folder at start; the waybill goes there with every other print,
// not into a second folder of the same name in other letter case.
TEST_F(Waybills, ThePrintGoesIntoTheProgramsOutputFolder) {
    session->pub.m_kodorg = 1;
    const auto key = sheets->save(waybill());
    ASSERT_TRUE(key);
    const QDir program(paths::programFolder());
    // Made beforehand with a capital letter in its second word, as the folder the print has to
    // find and use.
    ASSERT_TRUE(program.mkpath(QStringLiteral("Выходные Формы")));
    ASSERT_TRUE(sheets->print(*key));
    EXPECT_TRUE(QFileInfo::exists(
        program.filePath(QStringLiteral("Выходные Формы/Путевой лист № 1.xlsx"))));
    // On a file system that tells letter cases apart, a second spelling would appear here as a
    // second entry.
    EXPECT_EQ(program.entryList({QStringLiteral("Выходные*")}, QDir::Dirs),
              QStringList{QStringLiteral("Выходные Формы")});
}

// Each waybill's print keeps its own workbook: the next one's print does not take its place.
TEST_F(Waybills, EachWaybillIsPrintedIntoAFileOfItsOwn) {
    session->pub.m_kodorg = 1;
    const auto first = sheets->save(waybill());
    ASSERT_TRUE(first);
    // Built after the first save, so it takes number 2, and the file name with it.
    Waybill w = waybill();
    w.driver = QStringLiteral("Сидоров С. С.");
    const auto second = sheets->save(w);
    ASSERT_TRUE(second);
    // Both are printed before either file is opened, so the second print has had its chance to
    // overwrite the first.
    ASSERT_TRUE(sheets->print(*first));
    ASSERT_TRUE(sheets->print(*second));
    const QDir out(paths::local(QStringLiteral("Выходные формы")));
    EXPECT_EQ(out.entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Путевой лист № 1.xlsx"),
                           QStringLiteral("Путевой лист № 2.xlsx")}));
    QString error;
    const auto printed =
        xlsx::Workbook::open(out.filePath(QStringLiteral("Путевой лист № 1.xlsx")), &error);
    ASSERT_TRUE(printed) << error.toStdString();
    // Only the first waybill names this driver, so finding him proves that file 1 still holds its
    // own waybill.
    EXPECT_FALSE(printed->sheet(1).cellsContaining(QStringLiteral("Петров П. П.")).empty());
}

// A waybill ready to post: the fuel on hand at the kitchen's place, its subdivision, the pair.
class WaybillPosting : public Waybills {
protected:
    void SetUp() override {
        Waybills::SetUp();
        // Covers both working years that the posting test goes through.
        garage({2018, 2024});
        // 50 litres for 2 500.00 on hand: 50.00 a litre.
        balance({.kodmat = QStringLiteral("T001"), .sch = QStringLiteral("105 33"), .kolm = 50,
                 .summ = 2500});
    }
    // Adds the place, the person and the budget kind. A waybill can be saved without them, but it
    // can't be posted.
    Waybill ready() {
        Waybill w = waybill();
        w.kodxr = QStringLiteral("01");
        w.kodmol = QStringLiteral("001");
        w.vidb = QStringLiteral("1");
        return w;
    }
    QString cell(QStringView sql, const db::Args& args = {}) {
        auto v = db->scalar(sql, args);
        return v ? v->text() : QStringLiteral("<none>");
    }
    std::int64_t rows(const char* table) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))
            ->integer();
    }
    // The counter of the write-off document that the waybill points to, or 0 while it is not
    // posted.
    std::int64_t linked(std::int64_t key) {
        return db->scalar(u"SELECT doc_counter FROM roadsheets WHERE c_tab = ?", {key})->integer();
    }
    // Every row a posting writes, as one text.
    QString written(std::int64_t counter) {
        // Joined inside SQL, where one NULL makes the whole text NULL, so a column left unset
        // would lose its entire line and not just its own place in it.
        QStringList out;
        out << cell(u"SELECT koddok || '|' || numdok || '|' || soder || '|' || datdok || '|' || "
                    u"datecreate || '|' || c_org FROM documents WHERE counter = ?",
                    {counter});
        out << cell(u"SELECT schd || '|' || kspad || '|' || schk || '|' || kspak || '|' || sumop "
                    u"|| '|' || vidb || '|' || stat || '|' || razdel || '|' || podrazd || '|' || "
                    u"cstat || '|' || vrash FROM operab WHERE counter = ?",
                    {counter});
        auto lines = db->query(
            u"SELECT oper, kodmat, kodxr, kodmol, kolm, summ FROM dvimat WHERE counter = ?",
            {counter});
        for (const auto& r : *lines) {
            out << r[0].text() + "|" + r[1].text() + "|" + r[2].text() + "|" + r[3].text() + "|" +
                       r[4].quantity().toString() + "|" + r[5].money().toString();
        }
        return out.join(u'\n');
    }
};

// Posts, undoes, deletes the document from the journal's side, posts again and deletes the
// waybill, checking after each step that the waybill and its document agree.
TEST_F(WaybillPosting, TheFuelUsedIsWrittenOffByTheWorkingYearAndUndone) {
    struct Case {
        int year;
        const char* rows;
    };
    // The sum is 15.5 litres at 2500 / 50 = 50.00 a litre, that is 775.00. It reads 775.0 in the
    // operation, where SQL turns it into text, and 775.00 in the line, where Money does. Between
    // the years the credit account changes from 440 to 443 and the classification from 340 to 343.
    const Case cases[] = {
        {2018,
         "43|1|Путевой лист №1 за 03.06.2018|2018-06-03|2018-06-03|1\n"
         "401 20 272|00|105 33 440|00|775.0|1|340|0701|0701000000|0210000590|244\n"
         "30|T001|01|001|15.500|775.00"},
        {2024,
         "43|1|Путевой лист №1 за 03.06.2024|2024-06-03|2024-06-03|1\n"
         "401 20 272|00|105 33 443|00|775.0|1|343|0701|0701000000|0210000590|244\n"
         "30|T001|01|001|15.500|775.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        session->pub.m_year = c.year;
        session->odate.SetCurDate(QDate(c.year, 6, 3));
        session->odate.SetDate();
        // The years share one database, so each starts without waybills and with only the balance
        // dated 1 January of its own year.
        ASSERT_TRUE(db->exec(u"DELETE FROM roadsheets"));
        ASSERT_TRUE(db->exec(u"DELETE FROM ostatmat"));
        balance({.kodmat = QStringLiteral("T001"), .sch = QStringLiteral("105 33"), .kolm = 50,
                 .summ = 2500, .on = QDate(c.year, 1, 1)});
        const auto key = sheets->save(ready());
        ASSERT_TRUE(key);
        const auto counter = sheets->post(*key);
        ASSERT_TRUE(counter);
        // The link is stored with the waybill, and this is what makes it count as posted.
        EXPECT_EQ(linked(*key), *counter);
        EXPECT_EQ(written(*counter).toStdString(), c.rows);
        const QDate first(c.year, 1, 1), last(c.year, 12, 31);
        EXPECT_TRUE(sheets->list(first, last)[0].posted);
        // Undone: the document goes whole and the waybill is free again.
        ASSERT_TRUE(sheets->unpost(*key));
        EXPECT_EQ(linked(*key), 0);
        for (const char* table : {"documents", "operab", "dvimat"}) {
            EXPECT_EQ(rows(table), 0) << table;
        }
        EXPECT_FALSE(sheets->list(first, last)[0].posted);
    }
    // The document deleted from the journal leaves the waybill not posted, to post again.
    const std::int64_t key = db->scalar(u"SELECT c_tab FROM roadsheets")->integer();
    // Posts the waybill left by the last case, that of 2024.
    const auto counter = sheets->post(key);
    ASSERT_TRUE(counter);
    documents::DocumentWrite journal(*db, session->pub, session->oerror, session->oadm,
                                     session->oorg, session->ui());
    // The delete goes through the ledger's own writer, not the waybill form, and must still clear
    // the link in the waybill.
    ASSERT_TRUE(journal.remove(*counter));
    EXPECT_EQ(linked(key), 0);
    const auto again = sheets->post(key);
    ASSERT_TRUE(again);
    // A posted waybill deleted takes its write-off with it.
    ASSERT_TRUE(sheets->remove(key));
    for (const char* table : {"roadsheets", "documents", "operab", "dvimat"}) {
        EXPECT_EQ(rows(table), 0) << table;
    }
}

TEST_F(WaybillPosting, APostingThatCannotBeMadeIsRefusedWritingNothing) {
    // The change is made to a waybill already saved, so what is tested is the check made when
    // posting, not the one made when saving.
    struct Case {
        const char* what;
        std::function<void(db::Database&, shell::Session&, std::int64_t key)> spoil;
        const char* message;
    };
    // Most cases alter the stored rows by SQL, so the posting has to read them anew. Setting
    // fuel_end to fuel_begin + fuel_in leaves 50 - 50 = 0 litres used. A failed ASSERT inside a
    // lambda leaves only that lambda, which is why they return nothing.
    const Case cases[] = {
        {"the fuel gone from the directory",
         [](db::Database& d, shell::Session&, std::int64_t) {
             ASSERT_TRUE(d.exec(u"DELETE FROM materspr WHERE kod = 'T001'"));
         },
         "Выберите топливо из справочника материалов."},
        {"no fuel used",
         [](db::Database& d, shell::Session&, std::int64_t key) {
             ASSERT_TRUE(d.exec(
                 u"UPDATE roadsheets SET fuel_end = fuel_begin + fuel_in WHERE c_tab = ?", {key}));
         },
         "По путевому листу не израсходовано топливо, списывать нечего."},
        {"no place",
         [](db::Database& d, shell::Session&, std::int64_t key) {
             ASSERT_TRUE(d.exec(u"UPDATE roadsheets SET kodxr = '' WHERE c_tab = ?", {key}));
         },
         "Выберите склад, с которого списывается топливо."},
        {"no person",
         [](db::Database& d, shell::Session&, std::int64_t key) {
             ASSERT_TRUE(d.exec(u"UPDATE roadsheets SET kodmol = '' WHERE c_tab = ?", {key}));
         },
         "Выберите материально ответственного человека"},
        {"no budget kind",
         [](db::Database& d, shell::Session&, std::int64_t key) {
             ASSERT_TRUE(d.exec(u"UPDATE roadsheets SET vidb = '' WHERE c_tab = ?", {key}));
         },
         "Данную операцию можно проводить только по определенному виду бюджета !!!"},
        {"a place without a subdivision",
         [](db::Database& d, shell::Session&, std::int64_t) {
             ASSERT_TRUE(d.exec(u"UPDATE mestxr SET podrazd = '' WHERE kod = '01'"));
         },
         "К Складу Гараж не привязано подразделение !"},
        {"the month closed",
         [](db::Database&, shell::Session& session, std::int64_t) {
             session.oadm.InsertParameter("date_close_period", "30.06.2024", 1);
             session.oadm.UpdateParameter("date_close_period", "30.06.2024", 1);
         },
         "Дата 03.06.2024 находится в заблокированном периоде."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db->exec(u"DELETE FROM roadsheets"));
        // Undoes what an earlier case left behind, as do the next two steps with the fuel item and
        // the subdivision. Otherwise the first fault would hide the later ones.
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'date_close_period%'"));
        if (!db->scalar(u"SELECT 1 FROM materspr WHERE kod = 'T001'")) {
            item({.kod = "T001", .sch = "105 33", .immat = "Бензин АИ-92"});
        }
        ASSERT_TRUE(db->exec(u"UPDATE mestxr SET podrazd = '0701000000'"));
        const auto key = sheets->save(ready());
        ASSERT_TRUE(key);
        c.spoil(*db, *session, *key);
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(sheets->post(*key));
        EXPECT_TRUE(answers.finished());
        // The refusal leaves the waybill free, so it can be posted once the cause is put right.
        EXPECT_EQ(linked(*key), 0);
        for (const char* table : {"documents", "operab", "dvimat"}) {
            EXPECT_EQ(rows(table), 0) << table;
        }
    }
    // Posted once: a second posting and a change are refused, and nothing more is written.
    ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod LIKE 'date_close_period%'"));
    ASSERT_TRUE(db->exec(u"DELETE FROM roadsheets"));
    const auto key = sheets->save(ready());
    ASSERT_TRUE(key);
    const auto counter = sheets->post(*key);
    ASSERT_TRUE(counter);
    answers.expect(QStringLiteral("Путевой лист № 1 уже проведен."));
    EXPECT_FALSE(sheets->post(*key));
    Waybill changed = *sheets->load(*key);
    // A real change, 10 litres used instead of 15.5, so the stored value read below would show it
    // had it been written.
    changed.fuel_end = Quantity::fromWhole(40);
    answers.expect(QStringLiteral("Нельзя изменить проведенный путевой лист."));
    EXPECT_FALSE(sheets->save(changed));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(rows("documents"), 1);
    EXPECT_EQ(rows("dvimat"), 1);
    // Still 34.5 litres, the value that the write-off was made from.
    EXPECT_EQ(sheets->load(*key)->fuel_end, Quantity::fromUnits(34500));
    EXPECT_EQ(linked(*key), *counter);
    // Once its month is closed, the posting is neither undone nor deleted with the waybill.
    session->oadm.InsertParameter("date_close_period", "30.06.2024", 1);
    session->oadm.UpdateParameter("date_close_period", "30.06.2024", 1);
    // Announced again for the delete below: each call gives its own message, and each announcement
    // is meant for one.
    answers.expect(QStringLiteral("Дата 03.06.2024 находится в заблокированном периоде."));
    EXPECT_FALSE(sheets->unpost(*key));
    answers.expect(QStringLiteral("Дата 03.06.2024 находится в заблокированном периоде."));
    EXPECT_FALSE(sheets->remove(*key));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(rows("documents"), 1);
    // The delete is refused whole. With the write-off kept, the waybill must stay too, or the
    // document would lose what it belongs to.
    EXPECT_EQ(rows("roadsheets"), 1);
    EXPECT_EQ(linked(*key), *counter);
    // Nor, in an open month, by a user whose kinds leave out the posting's.
    session->oadm.UpdateParameter("date_close_period", "01.01.2001", 1);
    // The list has 01 and 02 but not 43, the kind of the write-off document.
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 7}, {"kod", "u7"}, {"Field1", "01,02"}}));
    session->pub.m_kodlogin = 7;
    answers.expect(QStringLiteral("Не хватает прав на редактирование данного типа документа !"));
    EXPECT_FALSE(sheets->unpost(*key));
    answers.expect(QStringLiteral("Не хватает прав на редактирование данного типа документа !"));
    EXPECT_FALSE(sheets->remove(*key));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(rows("documents"), 1);
    EXPECT_EQ(rows("roadsheets"), 1);
    EXPECT_EQ(linked(*key), *counter);
    session->pub.m_kodlogin = 1;
}

TEST_F(WaybillPosting, AFailureBeforeTheCommitLeavesEverythingAsItWas) {
    const auto key = sheets->save(ready());
    ASSERT_TRUE(key);
    // Fails the posting at its last moment, when the document, the operation, the line and the
    // link are ready to commit together.
    sheets->beforeCommit = [] { return false; };
    answers.expect(QStringLiteral("Путевой лист не проведен, повторите попытку еще раз."));
    EXPECT_FALSE(sheets->post(*key));
    EXPECT_EQ(linked(*key), 0);
    for (const char* table : {"documents", "operab", "dvimat", "documents_dop"}) {
        EXPECT_EQ(rows(table), 0) << table;
    }
    // Without the hook the same waybill posts, so the failed try left nothing in its way.
    sheets->beforeCommit = nullptr;
    const auto counter = sheets->post(*key);
    ASSERT_TRUE(counter);
    // Kept as text to compare every written row later, not just their number.
    const QString posted = written(*counter);
    // Neither the undoing nor the delete goes halfway.
    sheets->beforeCommit = [] { return false; };
    answers.expect(QStringLiteral("Проведение путевого листа не отменено"));
    EXPECT_FALSE(sheets->unpost(*key));
    answers.expect(QStringLiteral("Путевой лист не удален, повторите попытку еще раз."));
    EXPECT_FALSE(sheets->remove(*key));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(linked(*key), *counter);
    // The document, its operation and its line read exactly as before the two failed tries.
    EXPECT_EQ(written(*counter), posted);
    EXPECT_EQ(rows("roadsheets"), 1);
}

}  // namespace
}  // namespace vorn::materials
