// The waybills: the entry checked whole and written in one transaction, the numbers through
// every organisation or one, the fuel used beside the norm, and the print as LibreOffice reads it.

#include "material_fixture.h"
#include "materials/waybills/form_roadsheets.h"
#include "platform/xlsx/workbook.h"

#include <QTemporaryDir>

namespace vorn::materials {
namespace {

class Waybills : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->odate.SetCurDate(QDate(2024, 6, 3));
        session->odate.SetDate();
        session->pub.m_kodorg = 1;
        item({.kod = "A001", .sch = "101 35", .immat = "ГАЗель NEXT А123ВС"});
        item({.kod = "T001", .sch = "105 33", .immat = "Бензин АИ-92"});
        ASSERT_TRUE(db->insert(u"roadsheets_norm", {{"im", "ГАЗель, лето"}, {"norm", 12.5}}));
        norm = db->scalar(u"SELECT max(c_tab) FROM roadsheets_norm")->integer();
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        sheets = std::make_unique<form_roadsheets>(*session);
    }

    Waybill waybill() {
        Waybill w = sheets->fresh();
        w.kod_auto = QStringLiteral("A001");
        w.kod_fuel = QStringLiteral("T001");
        w.driver = QStringLiteral("Петров П. П.");
        w.id_norm = norm;
        w.sp_begin = Kilometres::fromWhole(10000);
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
    EXPECT_EQ(next.fuel_in, Quantity());
    // A change keeps its number; the delete takes it away.
    auto loaded = sheets->load(*key);
    ASSERT_TRUE(loaded);
    loaded->fuel_end = Quantity::fromWhole(35);
    ASSERT_EQ(sheets->save(*loaded), key);
    EXPECT_EQ(sheets->load(*key)->used(), Quantity::fromWhole(15));
    ASSERT_TRUE(sheets->remove(*key));
    EXPECT_EQ(count(), 0);
}

TEST_F(Waybills, NumbersRunThroughEveryOrganisationUnlessSetOtherwise) {
    ASSERT_TRUE(sheets->save(waybill()));
    session->pub.m_kodorg = 2;
    EXPECT_EQ(sheets->fresh().numer, 2);
    Waybill other = waybill();
    other.numer = 1;
    answers.expect(QStringLiteral("Путевой лист № 1 уже есть в 2024 году."));
    EXPECT_FALSE(sheets->save(other));
    // Numbered within the organisation alone, its 1 is free.
    session->oadm.UpdateParameter(QStringLiteral("num_putlist_on_allorg"), QStringLiteral("0"),
                                  shell::KeyPart(0), shell::KeyPart(0));
    EXPECT_EQ(sheets->fresh().numer, 1);
    EXPECT_TRUE(sheets->save(other));
    EXPECT_EQ(count(), 2);
}

TEST_F(Waybills, BadEntriesAreRefusedWritingNothing) {
    struct Case {
        const char* what;
        std::function<void(Waybill&)> spoil;
        const char* message;
    };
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
        EXPECT_EQ(count(), 0);
    }
    // The numbers as typed: taken whole, or refused with what is wrong.
    Waybill w = waybill();
    EXPECT_TRUE(sheets->typedValues(w, {"12 000,5", "12 100", "1,25", "", "0,250"}));
    EXPECT_EQ(w.sp_begin, Kilometres::fromUnits(120005));
    EXPECT_EQ(w.fuel_begin, Quantity::fromUnits(1250));
    EXPECT_EQ(w.fuel_in, Quantity());
    EXPECT_EQ(w.used(), Quantity::fromWhole(1));
    for (const QStringList& typed :
         {QStringList{"100,25", "200", "1", "1", "1"}, QStringList{"100", "200", "1,2345", "1", "1"},
          QStringList{"100", "сто", "1", "1", "1"}}) {
        SCOPED_TRACE(typed.join(u'|').toStdString());
        Waybill before = waybill();
        Waybill t = before;
        answers.expect(QString());
        EXPECT_FALSE(sheets->typedValues(t, typed));
        EXPECT_EQ(t.sp_begin, before.sp_begin);
        EXPECT_TRUE(answers.finished());
    }
}

TEST_F(Waybills, ThePrintAsLibreOfficeReadsIt) {
    session->pub.m_kodorg = 1;
    const auto key = sheets->save(waybill());
    ASSERT_TRUE(key);
    auto wb = sheets->printed(*key);
    ASSERT_TRUE(wb);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("waybill.xlsx"));
    QString error;
    ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();
    QTemporaryDir profile;
    const auto run = test::convertWithOffice(
        path, QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"), out.path(), profile.path());
    if (run.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << run.text.toStdString();
    }
    ASSERT_EQ(run.verdict, test::OtherProgram::Verdict::Accepted) << run.text.toStdString();
    const QByteArray csv = test::readFile(out.filePath(QStringLiteral("waybill.csv")));
    const std::string diff = test::goldenDiff(QStringLiteral("materials/waybills/waybill.csv"), csv);
    EXPECT_TRUE(diff.empty()) << diff;
}

}  // namespace
}  // namespace vorn::materials
