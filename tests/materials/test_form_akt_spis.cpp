// The write-off acts of a month: the lines chosen by account or by document, narrowed by
// place and person; the commission stored and handed to the acts; the filler of the acts and
// the issue statement v1 over the cases that decide its rows and texts; the acts read back.

#include "materials/movement/form_akt_spis.h"
#include "output/print_fixture.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

#include <set>

using namespace vorn;
using namespace vorn::materials;
using output::WriteOffAct;
using output::WriteOffLine;

namespace {

// Adds what the write-off form needs on top of the base print database: accounts that the form
// offers or leaves out, and four items. The form chooses an account or a document by its index in
// a list, so the tests turn an account code or a document counter into a row through the two
// helpers below. The lock is a member, so it outlives each form made inside a test and can be read
// after the form is gone.
class AktSpis : public test::PrintDatabase {
protected:
    void SetUp() override {
        PrintDatabase::SetUp();
        // An account the base database already holds is left alone, so the insert cannot add it a
        // second time.
        for (const char* sch : {"101 34 000", "101 00 000", "101 34 410", "105 36 000", "205 11 000"}) {
            if (!db->scalar(u"SELECT 1 FROM schetab WHERE fl_year = 2024 AND sch = ?", {sch})) {
                ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", 2024}, {"sch", sch}}));
            }
        }
        item("000000000301", "Бумага", 300);
        item("000000000302", "Стол", 4000);
        item("000000000303", "Мел", 10);
        // The last argument leaves this item without its attribute row; no case below expects it
        // among the chosen lines, though a March line issues it.
        item("000000000304", "Без атрибутов", 10, {}, false);
    }
    // The codes of the lines the form selects.
    static std::set<QString> codes(const WriteOffAct& a) {
        // A set drops the order and the repeats, so the comparisons tell which items were taken,
        // not how many lines each of them had.
        std::set<QString> out;
        for (const WriteOffLine& l : a.lines) {
            out.insert(l.kodmat);
        }
        return out;
    }
    // Gives -1 when the form does not offer the account; the checks that an account is left out
    // rest on that.
    int accountRow(const form_akt_spis& f, const QString& sch) {
        for (int i = 0; i < int(f.accounts().size()); ++i) {
            if (f.accounts()[i].sch == sch) {
                return i;
            }
        }
        return -1;
    }
    // The row holds only for the list as it stands: setMonth changes the documents, so look the
    // row up after the month is set.
    int documentRow(const form_akt_spis& f, std::int64_t counter) {
        for (int i = 0; i < int(f.documents().size()); ++i) {
            if (f.documents()[i].counter == counter) {
                return i;
            }
        }
        return -1;
    }
    shell::Blokirovka lock;
};

TEST_F(AktSpis, TheLinesByAccountOrByDocumentNarrowedByPlaceAndPerson) {
    // The number is stored with a space on each side. The act keeps the leading one and drops the
    // trailing one, which is why "№  7" is expected with two spaces.
    const auto march = document("41", QDate(2024, 3, 5), " 7 ");
    // The pair is the debit account, then the credit account. The account chosen in the form is
    // matched against the credit.
    const auto op = operation(march, {"401 20 272", "101 34 410", 0});
    line(march, op, "30", "000000000301", 2, 600);
    // The last argument is the person's code. This is the one issue of item 303 in March, so
    // choosing person 2 must leave just this item.
    line(march, op, "30", "000000000303", 1, 10, "02");
    // Same item as the issue above, but under the default person. If receipts were taken, 303
    // would show up in the case "by document, a person", which expects only 301 and 302.
    line(march, op, "20", "000000000303", 1, 10);  // a receipt
    line(march, op, "30", "000000000304", 1, 10);  // no attribute row
    // A second operation of the same document with another credit account: choosing the document
    // takes both operations, choosing an account parts them.
    const auto other = operation(march, {"401 20 272", "105 36 440", 0});
    line(march, other, "30", "000000000302", 1, 4000);
    // An internal move credited on the account, of a kind the document list does not offer.
    const auto move = document("39", QDate(2024, 3, 20), " 8 ");
    // Credited on 101 34 310, while the document above is credited on 101 34 410; the account 101
    // 34 000 takes both. By account, item 302 comes from this line, and by document from the
    // operation on 105 36 440.
    line(move, operation(move, {"101 34 410", "101 34 310", 0}), "30", "000000000302", 1, 4000);
    const auto april = document("41", QDate(2024, 4, 2), " 9 ");
    line(april, operation(april, {"401 20 272", "101 34 410", 0}), "30", "000000000303", 3, 30);

    form_akt_spis f(*session, lock);
    f.Init();
    EXPECT_EQ(lock.get(), 1);
    EXPECT_EQ(f.month(), 3);
    // Of the codes added in SetUp, 101 34 000 is offered, while the wider 101 00 000, the detailed
    // 101 34 410 and 205 11 000 are not.
    EXPECT_GE(accountRow(f, "101 34 000"), 0);
    EXPECT_LT(accountRow(f, "101 00 000"), 0);
    EXPECT_LT(accountRow(f, "101 34 410"), 0);
    EXPECT_LT(accountRow(f, "205 11 000"), 0);
    ASSERT_EQ(f.documents().size(), 1u);  // kind 39 is not offered, April is another month
    EXPECT_EQ(f.lblKodVid().right(4), "(41)");

    struct Case {
        const char* name;
        bool byAccount;
        int month;
        const char* account;
        // A counter above 0 is a document to look up, 0 goes with the choice by account, and -1
        // stands for a month whose document list is empty.
        std::int64_t document;
        // Indexes into the form's lists, where 0 means all places or all persons.
        int place, person;
        std::set<QString> expected;
        // A null string ({}) leaves the number unchecked, while "" demands an empty one.
        QString numdok;
        // The budget kind narrows the choice by account only: with "2" the account gives no line,
        // yet the March document still gives all three items.
        const char* kind = "4";
    };
    const std::vector<Case> cases = {
        {"by account, every kind", true, 3, "101 34 000", 0, 0, 0,
         {"000000000301", "000000000302", "000000000303"}, "по счету (101 34 000)"},
        {"another budget kind", true, 3, "101 34 000", 0, 0, 0, {}, "по счету (101 34 000)", "2"},
        {"by document, whatever the kind", false, 3, nullptr, march, 0, 0,
         {"000000000301", "000000000302", "000000000303"}, "№  7", "2"},
        {"another account", true, 3, "105 36 000", 0, 0, 0, {"000000000302"}, "по счету (105 36 000)"},
        {"by account, April", true, 4, "101 34 000", 0, 0, 0, {"000000000303"}, "по счету (101 34 000)"},
        {"the place and a person", true, 3, "101 34 000", 0, 1, 2, {"000000000303"}, {}},
        {"by document", false, 3, nullptr, march, 0, 0,
         {"000000000301", "000000000302", "000000000303"}, "№  7"},
        {"by document, a person", false, 3, nullptr, march, 1, 1,
         {"000000000301", "000000000302"}, "№  7"},
        {"a month without documents", false, 6, nullptr, -1, 0, 0, {}, ""},
    };
    // One form goes through all the cases, so whatever a case does not set stays from the case
    // before it. The cases by document, for instance, keep the last account, which must not narrow
    // their lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.byAccount = c.byAccount;
        // Comes before the account and document rows are looked up, because the documents offered
        // depend on the month.
        f.setMonth(c.month);
        if (c.account) {
            f.account = accountRow(f, c.account);
        }
        if (c.document > 0) {
            f.document = documentRow(f, c.document);
        } else if (!c.byAccount) {
            EXPECT_TRUE(f.documents().empty());
            // With nothing to choose from, the form itself puts the chosen row to -1; the test
            // does not set it.
            EXPECT_EQ(f.document, -1);
        }
        // The place goes first: setting it can clear the person, as the end of this test shows, so
        // the opposite order could lose the choice.
        f.setPlace(c.place);
        f.person = c.person;
        f.vidb.set_vidb(c.kind);
        ASSERT_EQ(f.vidb.getvidbcodes(), QStringList{c.kind});
        const WriteOffAct a = f.act();
        EXPECT_EQ(codes(a), c.expected);
        // isNull, not isEmpty: the month without documents expects an empty number, and that has
        // to be compared too.
        if (!c.numdok.isNull()) {
            EXPECT_EQ(a.m_xls_numdok, c.numdok);
        }
        // An act by account covers many documents and so has no date of its own; only the act of
        // one document carries that document's date.
        EXPECT_EQ(a.m_xls_datdok, c.document > 0 ? QDate(2024, 3, 5) : QDate());
        EXPECT_EQ(a.m_xls_imxr, c.place ? "Склад" : "");
        EXPECT_EQ(a.m_xls_immol, c.person == 2 ? "Орлова О.О." : c.person == 1 ? "Иванов И.И." : "");
        EXPECT_EQ(a.m_xls_org, "МБОУ Школа № 1");
        EXPECT_EQ(a.m_xls_ondate, c.month == 3 ? "за Март 2024 г." : a.m_xls_ondate);
    }
    // The marked kinds and the kinds not marked by account: a choice that lists no kind takes
    // no line, not the lines of every kind.
    f.byAccount = true;
    f.setMonth(3);
    f.account = accountRow(f, "101 34 000");
    f.setPlace(0);
    struct Marked {
        const char* name;
        // "v" takes the kinds marked in vidbudb, "x" the kinds left unmarked.
        const char* chosen;
        const char* marked;  // the kind marked before the act
        std::set<QString> expected;
    };
    const std::vector<Marked> marks = {
        {"the marked kind", "v", "4", {"000000000301", "000000000302", "000000000303"}},
        {"none marked", "v", "", {}},
        {"all but the marked ones, every one marked", "x", "", {}},
    };
    for (const Marked& c : marks) {
        SCOPED_TRACE(c.name);
        // The marks live in the table, not in the form, so they are written before the choice is
        // set and the act is built. The comparison marks the one kind given and clears the others.
        ASSERT_TRUE(db->exec(u"UPDATE vidbudb SET fl_sel = (vidb = ?) WHERE fl_year = 2024",
                             {QString::fromUtf8(c.marked)}));
        // With every kind marked, "all but the marked ones" leaves an empty list of kinds, the
        // same outcome as "none marked" reached from the other side.
        if (QString::fromUtf8(c.chosen) == "x") {
            ASSERT_TRUE(db->exec(u"UPDATE vidbudb SET fl_sel = 1 WHERE fl_year = 2024"));
        }
        f.vidb.set_vidb(c.chosen);
        EXPECT_EQ(codes(f.act()), c.expected);
    }
    // A person only within a place; all places again clears the person.
    f.setPlace(0);
    EXPECT_FALSE(f.personEnabled());
    // The one entry left is the "all persons" row; a place adds its own persons after it, here
    // two, which makes three.
    EXPECT_EQ(f.persons().size(), 1u);
    f.setPlace(1);
    EXPECT_TRUE(f.personEnabled());
    ASSERT_EQ(f.persons().size(), 3u);
    EXPECT_EQ(f.persons()[0].im, " Все МОЛ");
    f.person = 2;
    f.setPlace(0);
    EXPECT_EQ(f.person, 0);
}

TEST_F(AktSpis, TheLockIsReleasedWhenTheFormCloses) {
    {
        // The inner block ends the form's life before the last check, since the lock is given back
        // when the form is destroyed.
        form_akt_spis f(*session, lock);
        f.Init();
        EXPECT_TRUE(lock.locked());
    }
    EXPECT_FALSE(lock.locked());
}

TEST_F(AktSpis, TheCommissionOfThePanelIsStoredAndReachesTheActs) {
    test::ScriptedAnswers answers;
    form_akt_spis f(*session, lock);
    f.Init();
    // The panel is a flat row of pairs, post then name: 0 and 1 are the chairman, and member k,
    // counted from 0, has 2k + 2 and 2k + 3. Fields 8 and 9 are therefore post[3] and name[3],
    // which the message calls member 4.
    f.commission[0] = "Директор";
    f.commission[1] = "Кузнецов К.К.";
    f.commission[8] = "Завхоз";
    // One character over the limit of 250, the shortest text that must be refused.
    f.commission[9] = QString(251, QChar(u'ж'));
    // Has to be queued before storeCommission runs, since the message comes up inside that call.
    answers.expect("Член комиссии 4 (расшифровка подписи)");
    EXPECT_FALSE(f.storeCommission());
    // The chairman's name was valid, yet it is not stored either: one bad field holds back the
    // whole panel, so no half of a commission is left behind.
    EXPECT_EQ(output::commissionOf(*session).chairName, "");  // nothing stored
    f.commission[9] = "Орлова О.О.";
    ASSERT_TRUE(f.storeCommission());
    const output::Commission c = f.act().commission;
    EXPECT_EQ(c.chairPost, "Директор");
    EXPECT_EQ(c.chairName, "Кузнецов К.К.");
    EXPECT_EQ(c.post[3], "Завхоз");
    EXPECT_EQ(c.name[3], "Орлова О.О.");
    EXPECT_EQ(output::commissionOf(*session).name[3], "Орлова О.О.");
    // An emptied field is stored empty.
    f.commission[1].clear();
    ASSERT_TRUE(f.storeCommission());
    EXPECT_EQ(output::commissionOf(*session).chairName, "");
}

TEST_F(AktSpis, TheVariantsInTheirOrder) {
    const auto v = form_akt_spis::variants();
    QStringList order;
    for (const QStringList& r : v) {
        order << r[0];
    }
    // This is the order of display, not of the codes: 11 stands between 4 and 5. Find a variant by
    // its code in the first column, not by its position.
    EXPECT_EQ(order.join(','), "1,2,3,4,11,5,6,7,8,9,10");
    // Index 10 is the last row of the list, and that row has the code 10 only because 11 was moved
    // up.
    EXPECT_EQ(v[10][1], "  Ведомость на выдачу кормов (Ф-0504210)");
    // The name given here ends in .xls, while the acts printed from the xlsx templates are saved
    // with .xlsx, as the printing tests below expect.
    EXPECT_EQ(form_akt_spis::outputOf(2, "№ 5"), "Акт о списании инвентаря № 5.xls");
    EXPECT_TRUE(form_akt_spis::templateOf(4).isEmpty());
}

// The filler on the program's templates.
class Filler : public test::PrintDatabase {
protected:
    // EXPECT is used because a gtest ASSERT can't return from a function that gives a value. The
    // result may be null, so each caller asserts it before use.
    std::unique_ptr<xlsx::Workbook> open(const char* name) {
        QString error;
        auto wb = xlsx::Workbook::open(QStringLiteral(TEMPLATES_DIR "/") + name, &error);
        EXPECT_TRUE(wb) << error.toStdString();
        return wb;
    }
    // Reads the first cell of the named range on the sheet the name points to. A missing name
    // gives a visible text instead of a crash, so the failed comparison tells what was wrong.
    static QString at(xlsx::Workbook& wb, const char* name) {
        const auto r = wb.namedRange(QString::fromLatin1(name));
        return r ? wb.sheet(r->first).content(r->second.first.row, r->second.first.col)
                 : QString("<no name>");
    }
    // Builds a line as if read from the database; the trailing spaces of the operation's text are
    // there on purpose, and the issue statement must print it without them.
    static WriteOffLine l(const char* kod, const char* name, double kol, double sum,
                          const char* schk = "4 101 34 410") {
        WriteOffLine w;
        w.kodmat = kod;
        w.immat = name;
        w.edizm = "шт";
        w.kolmat = Quantity::fromStored(kol);
        w.summat = Money::fromStored(sum);
        w.schd = "4 401 20 272";
        w.schk = schk;
        w.datdok = QDate(2024, 3, 5);
        w.soder = "Списание  ";
        return w;
    }
    // Without a chairman both of his fields stay empty, which shows how the texts read when the
    // head of the list is missing.
    static output::Commission commission(bool chairman) {
        output::Commission c;
        if (chairman) {
            c.chairPost = "Директор";
            c.chairName = "Кузнецов К.К.";
        }
        c.post[0] = "Бухгалтер";
        c.name[0] = "Петрова А.А.";
        // In the cell for his post this member still appears, but the sentence that lists the
        // commission passes him over.
        c.post[1] = "Завхоз";  // a post without a name
        c.post[2] = "Кладовщик";
        c.name[2] = "Иванов И.И.";
        c.order = "№ 15 от 01.02.2024";
        return c;
    }
};

TEST_F(Filler, TheMaterialsActSumsAnItemAndKeepsItsCreditAccountsApart) {
    struct Case {
        const char* name;
        std::vector<WriteOffLine> lines;
        bool chairman;
        std::vector<QStringList> rows;  // name, code, quantity, price, amount, credit
        QString words;
    };
    // Lines join when item and credit account agree: 2 + 1 = 3 pieces for 600 + 300 = 900, so the
    // price is 900 / 3 = 300. A quantity of 0 can't divide the amount, so the amount 0.5 is itself
    // the price. The words cover all rows: 600 + 0.5 gives six hundred roubles 50 kopecks.
    const std::vector<Case> cases = {
        {"two lines of an item summed",
         {l("301", "Бумага  ", 2, 600), l("301", "Бумага  ", 1, 300)},
         true,
         {{"Бумага", "301", "3", "300", "900", "4 101 34 410"}},
         "Девятьсот рублей 00 копеек"},
        {"two credit accounts apart, a quantity 0 priced at its amount",
         {l("301", "Бумага", 2, 600), l("301", "Бумага", 0, 0.5, "4 105 36 440")},
         false,
         {{"Бумага", "301", "2", "300", "600", "4 101 34 410"},
          {"Бумага", "301", "0", "0.5", "0.5", "4 105 36 440"}},
         "Шестьсот рублей 50 копеек"},
        {"a total under a rouble", {l("303", "Мел", 1, 0.45)}, true,
         {{"Мел", "303", "1", "0.45", "0.45", "4 101 34 410"}}, "Ноль рублей 45 копеек"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto wb = open("t_Акт о списании материальных запасов (Б).xlsx");
        ASSERT_TRUE(wb);
        WriteOffAct a;
        a.m_xls_org = "МБОУ Школа № 1";
        a.m_xls_immol = "Иванов И.И.";
        a.rukfio = "Сидоров С.С.  ";
        a.commission = commission(c.chairman);
        a.lines = c.lines;
        // Must be read before the fill, because the filler removes the marker row and its name
        // with it.
        const auto marker = wb->namedRange("name_immat")->second.first.row;
        output::fillWriteOffAct(*wb, 1, a);
        const xlsx::Sheet s = wb->sheet(1);
        // The first line goes on the row above the marker: with the marker on row 20, say, the
        // lines start on row 19.
        const int first = marker - 1;
        for (int i = 0; i < int(c.rows.size()); ++i) {
            const QStringList got{s.text(first + i, 1), s.text(first + i, 2),
                                  s.content(first + i, 4), s.content(first + i, 5),
                                  s.content(first + i, 6), s.text(first + i, 8)};
            EXPECT_EQ(got, c.rows[i]);
        }
        // one blank line row follows, the marker row went
        EXPECT_EQ(s.text(first + int(c.rows.size()), 1), "");
        EXPECT_FALSE(wb->namedRange("name_immat"));
        EXPECT_EQ(at(*wb, "name_sumprop"), c.words);
        EXPECT_EQ(at(*wb, "name_rukfio"), "Сидоров С.С.");
        // The number in the cell's name counts members from 1, so CKomDol2 is post[1] and CKFIO2
        // is name[1], the member who has a post but no name.
        EXPECT_EQ(at(*wb, "name_CKomDol2"), "Завхоз");
        EXPECT_EQ(at(*wb, "name_CKFIO2"), "");
        // The separators stay even where the chairman is missing, so the text then goes from the
        // colon straight to a comma.
        EXPECT_EQ(at(*wb, "name_sostkom"),
                  QString("Комиссия в составе :   ") +
                      (c.chairman ? "Директор Кузнецов К.К." : "") +
                      " , Бухгалтер Петрова А.А. , Кладовщик Иванов И.И.");
        EXPECT_EQ(at(*wb, "name_Prikaz"),
                  "назначенная приказом (распоряжением)  № 15 от 01.02.2024  произвела проверку "
                  "выданных со склада в подразделения");
    }
}

TEST_F(Filler, AnEmptyMaterialsActKeepsItsMarkerAndHasNoWords) {
    auto wb = open("t_Акт о списании материальных запасов (Б).xlsx");
    ASSERT_TRUE(wb);
    WriteOffAct a;
    a.commission = commission(true);
    output::fillWriteOffAct(*wb, 1, a);
    // With no lines the marker row is not removed, unlike in a filled act, and the sum in words
    // stays empty instead of reading zero roubles. The commission is written all the same.
    EXPECT_TRUE(wb->namedRange("name_immat"));
    EXPECT_EQ(at(*wb, "name_sumprop"), "");
    EXPECT_EQ(at(*wb, "name_PKomFIO"), "Кузнецов К.К.");
}

TEST_F(Filler, TheInventoryAct) {
    struct Case {
        const char* name;
        QDate date;
        std::vector<WriteOffLine> lines;
        QString datdok, datdok2, words;
        double total;
    };
    // The blank to be filled in by hand; an act without a date must leave it standing.
    const QString keptDate = "от  \"____\" ______________ 20___ года";
    // The day in words has no leading zero, the short date does. The total is 600 + 4000.25 =
    // 4600.25. Unlike the materials act, this one writes out a sum of zero when it has no lines.
    const std::vector<Case> cases = {
        {"dated, two lines", QDate(2024, 3, 5), {l("301", "Бумага", 2, 600), l("302", "Стол", 1, 4000.25)},
         "от  5 Марта 2024 года", "05.03.2024", "Четыре тысячи шестьсот рублей 25 копеек", 4600.25},
        {"an empty act date", {}, {l("303", "Мел", 0, 0.3)}, keptDate, "__.__.____",
         "Ноль рублей 30 копеек", 0.3},
        {"no lines", QDate(2024, 3, 5), {}, "от  5 Марта 2024 года", "05.03.2024",
         "Ноль рублей 00 копеек", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto wb = open("t_Акт о списании инвентаря (Б).xlsx");
        ASSERT_TRUE(wb);
        WriteOffAct a;
        a.m_xls_org = "МБОУ Школа № 1";
        a.m_xls_numdok = "№ 7";
        a.m_xls_datdok = c.date;
        a.okpo = "12345678";
        a.commission = commission(false);
        a.lines = c.lines;
        // Taken before the fill, while the marker is sure to be in its place.
        const int first = wb->namedRange("name_num")->second.first.row - 1;
        output::fillWriteOffAct(*wb, 2, a);
        EXPECT_EQ(at(*wb, "name_org"), "Учреждение   МБОУ Школа № 1");
        EXPECT_EQ(at(*wb, "name_datdok"), c.datdok);
        EXPECT_EQ(at(*wb, "name_datdok2"), c.datdok2);
        EXPECT_EQ(at(*wb, "name_okpo"), "12345678");
        // Here the commission is listed by names alone, without posts; the member who has no name
        // is again left out.
        EXPECT_EQ(at(*wb, "name_sostkom"), "Комиссия в составе :    , Петрова А.А. , Иванов И.И.");
        // In this template a 1 follows the member's number: CKomDol31 is the post of member 3,
        // CKFIO11 the name of member 1.
        EXPECT_EQ(at(*wb, "name_CKomDol31"), "Кладовщик");
        EXPECT_EQ(at(*wb, "name_CKFIO11"), "Петрова А.А.");
        // The total's cell is looked up after the fill, so the check holds wherever the lines have
        // pushed it.
        EXPECT_DOUBLE_EQ(wb->sheet(1).number(wb->namedRange("name_sumit")->second.first.row,
                                             wb->namedRange("name_sumit")->second.first.col),
                         c.total);
        EXPECT_EQ(wb->namedRange("name_sumprop")->first, 2);
        EXPECT_EQ(at(*wb, "name_sumprop"), c.words);
        const xlsx::Sheet s = wb->sheet(1);
        for (int i = 0; i < int(c.lines.size()); ++i) {
            EXPECT_EQ(s.number(first + i, 1), i + 1);
            EXPECT_EQ(s.text(first + i, 2), c.lines[i].immat);
        }
    }
}

TEST_F(Filler, TheIssueStatementOfNoneAndOfThreeRecords) {
    for (int n : {0, 3}) {
        SCOPED_TRACE(n);
        auto wb = open("t_Ведомость выдачи материалов v1.xlsx");
        ASSERT_TRUE(wb);
        // The sheet is a view of the workbook, not a copy: after the fill it shows the new cells.
        // Whatever is to be compared later must be read out of it first.
        const xlsx::Sheet s = wb->sheet(1);
        const int first = wb->namedRange("name_1")->second.first.row;
        // Two neighbouring cells are joined, so a text that moves by one row between them still
        // compares equal if the other cell is blank.
        const QString below = s.text(first + 3, 1) + s.text(first + 4, 1);
        const int lastBefore = s.lastUsedCell().row;
        WriteOffAct a;
        a.m_xls_ondate = "за Март 2024 г.";
        for (int i = 0; i < n; ++i) {
            a.lines.push_back(l("301", " Бумага ", i + 1, 100 * (i + 1)));
        }
        output::fillWriteOffAct(*wb, 3, a);
        EXPECT_EQ(at(*wb, "name_date"), "за Март 2024 г.");
        if (n == 0) {
            // An empty statement keeps its blank line rows to be written by hand.
            EXPECT_EQ(s.lastUsedCell().row, lastBefore);
        } else {
            // The sheet grows by n - 2 rows, so three records make it 3 - 2 = 1 row longer.
            EXPECT_EQ(s.lastUsedCell().row, lastBefore + n - 2);
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(s.text(first + i, 2), "Бумага");
                EXPECT_EQ(s.text(first + i, 5), "Списание");
            }
            EXPECT_EQ(s.text(first + n, 1) + s.text(first + n + 1, 1), below);
        }
    }
}

TEST_F(Filler, TheStatementV2IsLeftAsItStands) {
    auto wb = open("t_Ведомость выдачи материалов v2.xlsx");
    ASSERT_TRUE(wb);
    // The contents are taken before the fill as a list of their own; variant 4 has to leave them
    // the same even though the act has an organisation and a line to print.
    const auto before = wb->sheet(1).contentsContaining(QString());
    WriteOffAct a;
    a.m_xls_org = "МБОУ Школа № 1";
    a.lines = {l("301", "Бумага", 1, 1)};
    output::fillWriteOffAct(*wb, 4, a);
    EXPECT_EQ(wb->sheet(1).contentsContaining(QString()), before);
}

// Variants 1 to 3 printed from the form and read back by LibreOffice.
TEST_F(AktSpis, TheActsAreSavedAndReadBackWithTheirTotals) {
    // Registered before the form prints; the Filler tests call fillWriteOffAct directly and do
    // without it.
    output::registerWriteOffActFiller();
    const auto d = document("41", QDate(2024, 3, 5), " 7 ");
    const auto op = operation(d, {"401 20 272", "101 34 410", 0});
    line(d, op, "30", "000000000301", 2, 600);
    line(d, op, "30", "000000000301", 1, 300.5);
    line(d, op, "30", "000000000303", 1, 10);
    form_akt_spis f(*session, lock);
    f.Init();
    f.byAccount = false;
    f.document = documentRow(f, d);
    f.commission[1] = "Кузнецов К.К.";
    ASSERT_TRUE(f.storeCommission());
    struct Case {
        int variant;
        QString file, figures, words;
    };
    // The materials act joins the two lines of item 301 into 600 + 300.5 = 900.5, the inventory
    // act totals all three, 910.5, and the issue statement keeps the lines apart, so 300.5 stands
    // alone.
    const std::vector<Case> cases = {
        {1, "Акт о списании материальных запасов №  7.xlsx", "900.5",
         "Девятьсот десять рублей 50 копеек"},
        {2, "Акт о списании инвентаря №  7.xlsx", "910.5", "Девятьсот десять рублей 50 копеек"},
        {3, "Ведомость выдачи материалов №  7.xlsx", "300.5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        QString saved;
        const auto rows = printedBy([&] { return f.print(c.variant); },
                                    QString::number(c.variant), &saved);
        if (!rows) {
            // The skip leaves the whole test, so nothing further down is checked either when
            // LibreOffice gives no result.
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        EXPECT_EQ(saved, c.file) << saved.toStdString();
        const QString all = [&] {
            QStringList t;
            for (const QStringList& r : *rows) {
                t << r.join('|');
            }
            return t.join('\n');
        }();
        EXPECT_TRUE(all.contains(c.figures)) << all.toStdString();
        // For variant 2 the words are not looked for here, as they stand on another sheet, which
        // is read at the end of the test.
        if (!c.words.isEmpty() && c.variant == 1) {
            EXPECT_TRUE(all.contains(c.words)) << all.toStdString();
        }
        EXPECT_TRUE(c.variant == 3 || all.contains("Кузнецов К.К.")) << all.toStdString();
    }
    // The group act ОС-4б prints into the journal's form with the panel's members.
    f.commission[2] = "Бухгалтер";
    f.commission[3] = "Член1 Ч.Ч.";
    // The last time this test stores the panel; what is typed into it from here on must not reach
    // the database.
    ASSERT_TRUE(f.storeCommission());
    for (const QStringList& v : form_akt_spis::variants()) {
        EXPECT_TRUE(form_akt_spis::offered(v[0].toInt())) << v[0].toStdString();
    }
    EXPECT_FALSE(form_akt_spis::offered(12));
    const auto group = printedBy([&] { return f.print(9); }, "9");
    ASSERT_TRUE(group);
    QStringList groupText;
    for (const QStringList& r : *group) {
        groupText << r.join('|');
    }
    EXPECT_TRUE(groupText.join('\n').contains("0306033"));
    EXPECT_TRUE(groupText.join('\n').contains("Бухгалтер - Член1 Ч.Ч.")) << groupText.join('\n').toStdString();

    // The acts ОС-4 and ОС-4а and the feed sheet take the panel as it stands, stored or not,
    // and total their columns.
    f.commission[4] = "Завхоз";
    // Field 5 is the name of the second member, name[1]; the check after the loop reads that name
    // from the store and expects it empty.
    f.commission[5] = "Орлова О.О.";
    struct Own {
        int variant;
        QString file;
        QStringList shown, total;
    };
    // The feed sheet totals the quantity, 2 + 1 + 1 = 4, and the amount, 600 + 300.5 + 10 =
    // 910.50.
    const std::vector<Own> own = {
        {5, "Акт о списании ОС-4 №  7.xlsx", {"0306003", "Бумага", "Завхоз - Орлова О.О."}, {}},
        {6, "Акт о списании ОС-4а №  7.xlsx", {"0306004", "Бумага", "4 401 20 272"}, {}},
        {10,
         "Ведомость на выдачу кормов №  7.xlsx",
         {"0504210", "Бумага", "05.03.2024", "Орлова О.О."},
         {"4", "910.50"}},
    };
    for (const Own& c : own) {
        SCOPED_TRACE(c.variant);
        QString saved;
        const auto rows = printedBy([&] { return f.print(c.variant); },
                                    QString::number(c.variant), &saved);
        ASSERT_TRUE(rows);
        EXPECT_EQ(saved, c.file);
        QStringList t;
        for (const QStringList& r : *rows) {
            t << r.join('|');
        }
        for (const QString& text : c.shown) {
            EXPECT_TRUE(t.join('\n').contains(text)) << text.toStdString() << "\n"
                                                      << t.join('\n').toStdString();
        }
        if (!c.total.isEmpty()) {
            QStringList total = rowWith(*rows, "Итого");
            ASSERT_FALSE(total.isEmpty());
            // Drops the caption "Итого", so that only the figures are compared.
            total.removeFirst();
            EXPECT_EQ(total, c.total);
        }
    }
    EXPECT_EQ(output::commissionOf(*session).name[1], "") << "the panel was not stored";

    // The inventory act's amount in words stands on its second sheet.
    ASSERT_TRUE(QFile::remove(prog.file("Выходные Формы/Акт о списании инвентаря №  7.xlsx")));
    // The last argument asks for the second sheet; the null pointer says that the saved name is
    // not wanted.
    const auto words = printedBy([&] { return f.print(2); }, "2b", nullptr, 2);
    ASSERT_TRUE(words);
    QStringList text;
    for (const QStringList& r : *words) {
        text << r.join('|');
    }
    EXPECT_TRUE(text.join('\n').contains("Девятьсот десять рублей 50 копеек")) << text.join('\n').toStdString();
}

}  // namespace

// A name of the directory's full length wraps in its cell: its row grows to hold it, and the
// next line is printed below it, not under its last words.
TEST_F(AktSpis, ALongNameGrowsItsRowOverNoOtherLine) {
    output::registerWriteOffActFiller();
    const QString name = "Бумага офисная для лазерных принтеров формата А4 плотностью 80 г/м2 "
                         "белизна 146% (пачка 500 листов) марки Снегурочка";
    item("000000000305", name.toUtf8().constData(), 250);
    const auto d = document("41", QDate(2024, 3, 5), " 7 ");
    const auto op = operation(d, {"401 20 272", "101 34 410", 0});
    line(d, op, "30", "000000000305", 4, 1000);
    // The neighbour that would suffer: if the row above did not grow, the long name's last words
    // would run into this line.
    line(d, op, "30", "000000000302", 1, 4000);
    form_akt_spis f(*session, lock);
    f.Init();
    f.byAccount = false;
    f.document = documentRow(f, d);
    templates();
    const QDir out(prog.file("Выходные Формы"));
    for (int variant : {1, 2, 3}) {
        SCOPED_TRACE(variant);
        const QStringList before = out.entryList(QDir::Files);
        ASSERT_TRUE(f.print(variant));
        QStringList made = out.entryList(QDir::Files);
        // The new file is found as the difference between the two listings, so the test need not
        // know its name; exactly one must remain.
        for (const QString& b : before) {
            made.removeAll(b);
        }
        ASSERT_EQ(made.size(), 1);
        // A folder for each variant keeps the pages of one act from mixing with those of another.
        const QString folder = prog.file(QStringLiteral("pages-%1").arg(variant));
        QDir().mkpath(folder);
        const test::PrintedPages p =
            test::printedPages(out.filePath(made[0]), folder, prog.file("profile"));
        if (p.run.verdict == test::OtherProgram::Verdict::NoVerdict) {
            GTEST_SKIP() << "LibreOffice gave no verdict";
        }
        // The words are joined and compared with an empty text, so a failure prints the misplaced
        // words themselves.
        EXPECT_EQ(p.misplacedWords().join('\n').toStdString(), "");
        // A wrapped name comes back broken over several lines; simplified() turns each break into
        // one space, so the name's end can be found as running text and is shown not to be cut
        // off.
        const QString text = p.pages.join('\n').simplified();
        EXPECT_TRUE(text.contains("(пачка 500 листов) марки Снегурочка")) << text.toStdString();
    }
}
