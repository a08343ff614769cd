// The receipts: the entry checked whole, written with its lines in one transaction, listed,
// changed and deleted; and the print as LibreOffice reads it back.

#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "treasury/receipts/form_tickets.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

// Every test starts from the same state: organisation 1, working year 2024, current date 3 June
// 2024, one row in konfigb and one payer in bankrekb. A message that a test has not announced
// through answers.expect fails it, so a refusal has to be expected before the call that causes it.
class Receipts : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 1;
        session->pub.m_year = 2024;
        session->odate.SetCurDate(QDate(2024, 6, 3));
        session->odate.SetDate();
        // Set again after SetDate, so the tests run under organisation 1 whatever SetDate leaves
        // in pub.
        session->pub.m_kodorg = 1;
        ASSERT_TRUE(db->exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (1, 'МБДОУ Детский "
                             u"сад № 5')"));
        ASSERT_TRUE(db->insert(u"bankrekb", {{"org", "Иванова Мария Петровна"}}));
        // The payer inserted just above is read back as the highest c_tab; receipt() puts this key
        // into komu.
        payer = db->scalar(u"SELECT max(c_tab) FROM bankrekb")->integer();
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        // The organisation must be read from the session at each call, not kept from here: tests
        // change pub.m_kodorg later and expect the same object to follow.
        tickets = std::make_unique<form_tickets>(*session);
    }

    // A receipt that save accepts, not yet stored. The number comes from fresh(), so a call made
    // after a save carries the next one. Quantity units are thousandths and Money units kopecks:
    // fromUnits(1500) is 1.5 and fromUnits(3333) is 33.33. The second line has no code, which is
    // allowed.
    Receipt receipt() {
        Receipt r = tickets->fresh();
        r.komu = payer;
        r.tip = QStringLiteral("Оплата за питание");
        r.lines = {{QStringLiteral("Питание, июнь"), Quantity::fromUnits(1500), QStringLiteral("дн"),
                    Money::fromUnits(3333), QStringLiteral("01")},
                   {QStringLiteral("Молоко"), Quantity::fromWhole(2), QStringLiteral("л"),
                    Money::fromUnits(8990), QString()}};
        return r;
    }

    // Counts the rows of every organisation. A table name cannot be bound as a parameter, so it is
    // joined into the SQL text; the callers pass literals.
    std::int64_t count(const char* table) {
        return db->scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(table))
            ->integer();
    }

    std::int64_t payer = 0;
    std::unique_ptr<form_tickets> tickets;
    test::ScriptedAnswers answers;
};

TEST_F(Receipts, EnteredChangedListedAndDeleted) {
    const Receipt r = receipt();
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(r.date, QDate(2024, 6, 3));
    // 1.5 days at 33.33 is 49.995, to the kopeck 50.00; with the milk 229.80.
    EXPECT_EQ(r.lines[0].sum(), Money::fromUnits(5000));
    EXPECT_EQ(r.summ(), Money::fromUnits(22980));
    const auto key = tickets->save(r);
    ASSERT_TRUE(key);
    auto loaded = tickets->load(*key);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->lines.size(), 2u);
    EXPECT_EQ(loaded->lines[0].kolm, Quantity::fromUnits(1500));
    EXPECT_EQ(loaded->lines[1].cena, Money::fromUnits(8990));
    // One receipt of the year is stored, so the number proposed moves from 1 to 2.
    EXPECT_EQ(tickets->fresh().number, 2);
    // A change replaces the lines.
    loaded->lines.pop_back();
    loaded->tip = QStringLiteral("Питание");
    // The loaded receipt carries its key, so the save changes that row and returns the same key
    // instead of adding a second receipt.
    ASSERT_EQ(tickets->save(*loaded), key);
    EXPECT_EQ(count("tickets"), 1);
    // One line was left in the receipt. Had the save added its lines to the stored ones, there
    // would be three here.
    EXPECT_EQ(count("tickets_spec"), 1);
    const auto rows = tickets->list(QDate(2024, 1, 1), QDate(2024, 12, 31));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].payer, "Иванова Мария Петровна");
    EXPECT_EQ(rows[0].tip, "Питание");
    // The list's sum follows the lines that are left: 50.00 without the milk, not the earlier
    // 229.80.
    EXPECT_EQ(rows[0].summ, Money::fromUnits(5000));
    // The receipt of 3 June lies before this period, so the list goes by the receipt's date.
    EXPECT_TRUE(tickets->list(QDate(2024, 7, 1), QDate(2024, 12, 31)).empty());
    // Another organisation neither lists nor loads it.
    session->pub.m_kodorg = 2;
    EXPECT_TRUE(tickets->list(QDate(2024, 1, 1), QDate(2024, 12, 31)).empty());
    EXPECT_FALSE(tickets->load(*key));
    session->pub.m_kodorg = 1;
    // Removed under its own organisation, set back just above. The lines must go with the header,
    // or they would stay in tickets_spec without a receipt.
    ASSERT_TRUE(tickets->remove(*key));
    EXPECT_EQ(count("tickets"), 0);
    EXPECT_EQ(count("tickets_spec"), 0);
}

TEST_F(Receipts, BadEntriesAreRefusedWritingNothing) {
    // One good receipt goes in first. It takes number 1 for the first case, and it makes the
    // counts below non-zero, so a refusal that deleted rows would show as well as one that added
    // them.
    ASSERT_TRUE(tickets->save(receipt()));
    const std::int64_t receipts = count("tickets");
    const std::int64_t lines = count("tickets_spec");
    struct Case {
        const char* what;
        // Breaks one rule of an otherwise valid receipt, so that the message can come only from
        // the check named in `what`.
        std::function<void(Receipt&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"the number taken", [](Receipt& r) { r.number = 1; },
         "Квитанция № 1 уже есть в 2024 году."},
        {"no number", [](Receipt& r) { r.number = 0; }, "Номер квитанции должен быть больше нуля."},
        {"another year", [](Receipt& r) { r.date = QDate(2023, 12, 31); },
         "Дата квитанции должна быть в рабочем 2024 году."},
        {"no payer", [](Receipt& r) { r.komu = 0; }, "Выберите, от кого принято."},
        {"a payer not there", [](Receipt& r) { r.komu = 999; }, "Выберите, от кого принято."},
        {"nothing for", [](Receipt& r) { r.tip = QStringLiteral("  "); },
         "Укажите, за что принято."},
        {"a purpose too long", [](Receipt& r) { r.tip = QString(101, u'я'); },
         "Текст \"за что принято\" длиннее 100 знаков."},
        {"no lines", [](Receipt& r) { r.lines.clear(); }, "В квитанции нет строк."},
        {"a line without its name", [](Receipt& r) { r.lines[1].name.clear(); },
         "В строке 2 нет наименования."},
        {"a name too long", [](Receipt& r) { r.lines[0].name = QString(255, u'я'); },
         "Наименование в строке 1 длиннее 254 знаков."},
        {"a unit too long",
         [](Receipt& r) {
             // Eleven letters and two exclamation marks make 13 characters, one over the limit of
             // 12.
             r.lines[0].edizm = QStringLiteral(
                 "килограммов!"
                 "!");
         },
         "Единица измерения в строке 1 длиннее 12 знаков."},
        {"a code too long", [](Receipt& r) { r.lines[0].kod = QStringLiteral("1234567"); },
         "Код в строке 1 длиннее 6 знаков."},
        {"no quantity", [](Receipt& r) { r.lines[1].kolm = Quantity(); },
         "Количество в строке 2 должно быть больше нуля."},
        {"a price below zero", [](Receipt& r) { r.lines[0].cena = Money::fromUnits(-1); },
         "Цена в строке 1 не может быть меньше нуля."},
        // The largest quantity and price the boxes take: their product wrapped round to
        // another amount.
        {"a sum past any amount",
         [](Receipt& r) {
             // In raw units the two factors multiply to about 10^26, while a signed 64-bit integer
             // ends near 9.2 * 10^18. A check made on the plain product would look at a wrapped
             // number and might let it through.
             r.lines[1].kolm = Quantity::fromUnits(999'999'999'999);
             r.lines[1].cena = Money::fromUnits(99'999'999'999'999);
         },
         "Сумма строки 2 не помещается: до запятой не больше 12 цифр."},
        {"a sum past the box",
         [](Receipt& r) {
             // A quantity of 1000 at 1 000 000 000.00 gives 1 000 000 000 000.00, the smallest
             // amount with 13 digits before the decimal mark, so this case stands right on the
             // limit.
             r.lines[0].kolm = Quantity::fromUnits(1'000'000);
             r.lines[0].cena = Money::fromUnits(100'000'000'000'000 / 1000);
         },
         "Сумма строки 1 не помещается: до запятой не больше 12 цифр."},
        {"a total past the box",
         [](Receipt& r) {
             // Each line is 1 at 999 999 999 999.99 and still fits by itself. The two together
             // come to 1 999 999 999 999.98, so only the check of the total can refuse this
             // receipt.
             for (ReceiptLine& l : r.lines) {
                 l.kolm = Quantity::fromUnits(1000);
                 l.cena = Money::fromUnits(99'999'999'999'999);
             }
         },
         "Сумма квитанции не помещается: до запятой не больше 12 цифр."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new receipt for each case, so the damage of one does not carry into the next. As the
        // refused ones are not stored, the number stays 2 throughout.
        Receipt r = receipt();
        c.spoil(r);
        // Queued before the save, because the message comes up during the call.
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(tickets->save(r));
        // The refusal must have shown its message; a save that returned nothing in silence fails
        // here.
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(count("tickets"), receipts);
        EXPECT_EQ(count("tickets_spec"), lines);
    }
    // With no organisation there is nowhere to put one.
    session->pub.m_kodorg = 0;
    // The wording is left open for this case: a message may come or not, and what counts is that
    // the save refuses and writes nothing.
    answers.onUnexpected = [](const QString&) {};
    EXPECT_FALSE(tickets->save(receipt()));
    EXPECT_EQ(count("tickets"), receipts);
}

// typedLine turns the text of one grid row into a ReceiptLine. It accepts a comma or a point as
// the decimal mark and spaces between thousands, and it refuses what it would otherwise have to
// round. Blank quantity and price are read as zero here; a zero quantity is refused later, by
// save.
TEST_F(Receipts, LinesAsTypedAreTakenWholeOrRefused) {
    struct Case {
        // In the order name, unit, quantity, price, with the fifth cell left blank in these cases.
        QStringList cells;
        const char* quantity;  // nullptr: refused with `message`
        const char* price;
        // nullptr for a line that is taken; some of the refused cases give only the first words of
        // the message.
        const char* message;
    };
    const Case cases[] = {
        {{"Питание", "дн", "1,5", "1 234,50", ""}, "1.500", "1234.50", nullptr},
        {{"Питание", "дн", "2.125", "10", ""}, "2.125", "10.00", nullptr},
        {{"Питание", "дн", "", "", ""}, "0.000", "0.00", nullptr},
        {{"Питание", "дн", "1,2345", "10", ""}, nullptr, nullptr,
         "Количество в строке 3 (\"1,2345\") - не число с не более чем тремя знаками после "
         "запятой."},
        {{"Питание", "дн", "1", "10,005", ""}, nullptr, nullptr,
         "Цена в строке 3 (\"10,005\") - не сумма в рублях и копейках."},
        {{"Питание", "дн", "два", "10", ""}, nullptr, nullptr, "Количество в строке 3"},
        {{"Питание", "дн", "1", "1e3", ""}, nullptr, nullptr, "Цена в строке 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.join(u'|').toStdString());
        if (c.message) {
            answers.expect(QString::fromUtf8(c.message));
        }
        // The 3 is the line number that the messages quote; no receipt with three lines is needed.
        const auto line = tickets->typedLine(3, c.cells);
        EXPECT_TRUE(answers.finished());
        // A refused line comes back empty, not as a line with zeros that could be stored by
        // mistake.
        ASSERT_EQ(line.has_value(), c.quantity != nullptr);
        if (line) {
            // toString writes out the decimals in full with a point, so "1,5" is compared as
            // "1.500" and a price of "10" as "10.00".
            EXPECT_EQ(line->kolm.toString(), c.quantity);
            EXPECT_EQ(line->cena.toString(), c.price);
        }
    }
}

TEST_F(Receipts, ThePrintAsLibreOfficeReadsIt) {
    const auto key = tickets->save(receipt());
    ASSERT_TRUE(key);
    auto wb = tickets->printed(*key);
    ASSERT_TRUE(wb);
    QTemporaryDir out;
    // The base name matters: the converted file is read below as receipt.csv from the same folder.
    const QString path = out.filePath(QStringLiteral("receipt.xlsx"));
    QString error;
    ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();
    // A profile folder of its own keeps the conversion apart from the settings of an office
    // installed for the user.
    QTemporaryDir profile;
    // The three numbers are LibreOffice's CSV options: fields parted by a semicolon (59), text
    // quoted with a double quote (34), and UTF-8 (76), which is how the file is decoded below.
    const auto run = test::convertWithOffice(path, QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"),
                                             out.path(), profile.path());
    // With no verdict from the converter there is nothing to compare, so the test is skipped with
    // the reason and not failed.
    if (run.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << run.text.toStdString();
    }
    ASSERT_EQ(run.verdict, test::OtherProgram::Verdict::Accepted) << run.text.toStdString();
    const QString csv = QString::fromUtf8(test::readFile(out.filePath(QStringLiteral("receipt.csv"))));
    const std::string diff = test::goldenDiff(QStringLiteral("treasury/receipts/receipt.csv"),
                                              csv.toUtf8());
    EXPECT_TRUE(diff.empty()) << diff;
    // No receipt has this key, since only one is stored; the print gives no workbook rather than
    // an empty form.
    EXPECT_FALSE(tickets->printed(*key + 100));
}

// Every caption whole beside its value and the receipt on one portrait page, as a printer lays
// it out.
TEST_F(Receipts, ThePrintFitsOnePageWithEveryCaptionWhole) {
    const auto key = tickets->save(receipt());
    ASSERT_TRUE(key);
    auto wb = tickets->printed(*key);
    ASSERT_TRUE(wb);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("receipt.xlsx"));
    QString error;
    ASSERT_TRUE(wb->save(path, &error)) << error.toStdString();
    QTemporaryDir profile;
    const test::PrintedPages p = test::printedPages(path, out.path(), profile.path());
    if (p.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
        GTEST_SKIP() << p.run.text.toStdString();
    }
    // Kept before the checks that follow, so the PDF is there to look at when one of them fails.
    test::keepForReview(p.pdf, QStringLiteral("treasury/receipts/receipt.pdf"));
    ASSERT_EQ(p.pages.size(), 1) << p.pages.join("\n---\n").toStdString();
    // Narrower than high, which means portrait.
    EXPECT_LT(p.sizes[0].width(), p.sizes[0].height());
    EXPECT_EQ(p.misplacedWords().join('\n').toStdString(), "");
    // simplified() turns line breaks and runs of spaces into one space, so a caption of several
    // words is found even where the page text breaks between them.
    const QString text = p.pages[0].simplified();
    for (const char* caption : {"Учреждение", "Принято от", "Форма по ОКУД", "Сумма прописью"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption << "\n"
                                                               << text.toStdString();
    }
}

// The program makes its output folder at start; the receipt goes there with every other print,
// not into a second folder of the same name in other letter case.
TEST_F(Receipts, ThePrintGoesIntoTheProgramsOutputFolder) {
    const auto key = tickets->save(receipt());
    ASSERT_TRUE(key);
    const QDir program(paths::programFolder());
    // The folder is made first, with a capital Ф, as the one the print has to find. mkpath also
    // succeeds when the folder is already there.
    ASSERT_TRUE(program.mkpath(QStringLiteral("Выходные Формы")));
    desktop::clearShown();
    ASSERT_TRUE(tickets->print(*key));
    EXPECT_TRUE(
        QFileInfo::exists(program.filePath(QStringLiteral("Выходные Формы/Квитанция № 1.xlsx"))));
    // QDir matches name filters without regard to case unless told otherwise, so a second folder
    // spelt "Выходные формы" would appear in this list too.
    EXPECT_EQ(program.entryList({QStringLiteral("Выходные*")}, QDir::Dirs),
              QStringList{QStringLiteral("Выходные Формы")});
}

// Each receipt's print keeps its own workbook: the next one's print does not take its place.
TEST_F(Receipts, EachReceiptIsPrintedIntoAFileOfItsOwn) {
    const auto first = tickets->save(receipt());
    ASSERT_TRUE(first);
    // Made after the first save, so it gets number 2. The other purpose tells the two workbooks
    // apart.
    Receipt r = receipt();
    r.tip = QStringLiteral("Оплата за проживание");
    const auto second = tickets->save(r);
    ASSERT_TRUE(second);
    desktop::clearShown();
    ASSERT_TRUE(tickets->print(*first));
    ASSERT_TRUE(tickets->print(*second));
    // Spelt with a small ф here; paths::local has to lead to the folder the prints went to all the
    // same.
    const QDir out(paths::local(QStringLiteral("Выходные формы")));
    // Sorted by name, so the comparison does not hang on the order in which the file system
    // returns the entries.
    EXPECT_EQ(
        out.entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name),
        (QStringList{QStringLiteral("Квитанция № 1.xlsx"), QStringLiteral("Квитанция № 2.xlsx")}));
    QString error;
    const auto printed =
        xlsx::Workbook::open(out.filePath(QStringLiteral("Квитанция № 1.xlsx")), &error);
    ASSERT_TRUE(printed) << error.toStdString();
    // Two file names alone would not show which receipt is inside. The first file must still hold
    // the first purpose after the second print.
    EXPECT_FALSE(printed->sheet(1).cellsContaining(QStringLiteral("Оплата за питание")).empty());
}

}  // namespace
}  // namespace vorn::treasury
