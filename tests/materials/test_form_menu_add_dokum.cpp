// The editor of a menu requisition: its numbers, the copy, what "Создать" and "Отменить"
// store and remove, the lines with their amounts in step, the search, the cost of a child-day,
// the balance and the average price by the budget kind, and the retried deletes.

#include "materials/movement/form_menu_add_dokum.h"
#include "menu_fixture.h"

namespace vorn::materials {
namespace {

class MenuEditor : public test::MenuDatabase {
protected:
    static MenuQuantity q(const char* text) { return *MenuQuantity::parse(QString(text)); }
    static Money m(const char* text) { return *Money::parse(QString(text)); }
};

TEST_F(MenuEditor, NewNumbersCountTheYearInEveryOrganisation) {
    struct Case {
        Requisition stored;
        const char* next;
    };
    const Case cases[] = {
        {{"", {}}, "1"},  // nothing stored yet in the year
        {{"12а", QDate(kYear, 2, 1)}, "13"},
        {{"20", QDate(kYear, 12, 31), 0, {}, 2}, "21"},  // another organisation
        {{"99", QDate(kYear - 1, 5, 1)}, "21"},          // another year
        {{"№5", QDate(kYear, 5, 1)}, "21"},              // no leading digit
    };
    for (const Case& c : cases) {
        if (c.stored.date.isValid()) {
            requisition(c.stored);
        }
        form_menu_add_dokum f(*session);
        EXPECT_EQ(f.number, c.next) << c.stored.numer.toStdString();
        EXPECT_EQ(f.caption(), "Создание документа меню - раскладки");
        EXPECT_EQ(f.id(), -1);
    }
}

TEST_F(MenuEditor, ACopyIsMadeAtOnceAndRefusedItsSourcesNumber) {
    const std::int64_t source = requisition({"7",
                                             QDate(kYear, 3, 2),
                                             12,
                                             {{"105020000001", 2.5, 100}, {"105020000002", 1, 30}},
                                             kOrg,
                                             55,
                                             0,
                                             0,
                                             "обед"});
    ASSERT_TRUE(db->exec(u"UPDATE MenuDokum SET Budjet = '2'"));
    test::ScriptedAnswers answers;
    {
        form_menu_add_dokum f(*session, source, true);
        EXPECT_EQ(f.caption(), "Копирование документа меню - раскладки");
        ASSERT_NE(f.id(), source);
        EXPECT_EQ(count("MenuDokum"), 2);
        auto copy = db->query(
            u"SELECT Numer, Date, Opis, Budjet, KolDet, ID_Provod, C_org FROM "
            u"MenuDokum WHERE ID = ?",
            {f.id()});
        ASSERT_TRUE(copy && copy->size() == 1);
        const auto r = (*copy)[0];
        EXPECT_EQ(r[0].text() + "|" + r[1].text() + "|" + r[2].text() + "|" + r[3].text() + "|" +
                      r[4].text() + "|" + r[5].text() + "|" + r[6].text(),
                  "7|2024-03-02|обед|2|12|-1|1");
        ASSERT_EQ(f.lines().size(), 2u);
        EXPECT_EQ(f.lines()[0].kol, q("2.5"));
        EXPECT_EQ(f.budjet, "2");
        EXPECT_EQ(f.childDayText(), "130,00 / 12 = 10,8333");

        answers.expect("Документ с таким номером уже существует, смените номер документа");
        EXPECT_FALSE(f.cmdCreate());
        EXPECT_EQ(f.focus, form_menu_add_dokum::Focus::Number);
        f.number = "8";
        EXPECT_TRUE(f.cmdCreate());
        EXPECT_EQ(f.iFindID(), f.id());
        EXPECT_EQ(count("MenuDokum", "Numer = '8'"), 1);
    }
    {
        // Discarded: the copy and its lines go, the registry goes back.
        form_menu_add_dokum f(*session, source, true);
        EXPECT_EQ(count("MenuDokumAtrib"), 6);
        f.cmdCancel();
        EXPECT_EQ(f.iFindID(), -1);
        EXPECT_EQ(count("MenuDokum"), 2);
        EXPECT_EQ(count("MenuDokumAtrib"), 4);
    }
    EXPECT_TRUE(answers.finished());
}

// Two workstations creating a requisition of one number at the same moment: the other one
// stores it after our check has passed and before our write. Ours is refused, for a new
// requisition without lines as for a copy, and the number stays with one requisition.
TEST_F(MenuEditor, ANumberStoredOnAnotherWorkstationMeanwhileIsRefused) {
    const std::int64_t source = requisition({"7", QDate(kYear, 3, 2)});
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "new");
        test::ScriptedAnswers answers;
        form_menu_add_dokum f(*session, copy ? std::optional<std::int64_t>(source) : std::nullopt,
                              copy);
        f.number = copy ? "30" : "20";
        f.beforeWrite = [&] {
            auto other = db::Database::open(prog.file("dat"));
            ASSERT_TRUE(other);
            ASSERT_TRUE(
                other->exec(u"INSERT INTO MenuDokum (C_org, Numer, Date, ID_Provod) "
                            u"VALUES (2, ?, ?, -1)",
                            {f.number, QDate(kYear, 4, 1)}));
        };
        answers.expect("Документ с таким номером уже существует, смените номер документа");
        EXPECT_FALSE(f.cmdCreate());
        EXPECT_TRUE(answers.finished());
        EXPECT_EQ(f.focus, form_menu_add_dokum::Focus::Number);
        EXPECT_EQ(count("MenuDokum", "Numer = ?", {f.number}), 1);
        f.beforeWrite = nullptr;
        f.number = copy ? "31" : "21";
        EXPECT_TRUE(f.cmdCreate());
        EXPECT_EQ(count("MenuDokum", "Numer = ?", {f.number}), 1);
    }
}

TEST_F(MenuEditor, ANewOneIsStoredWithItsFirstLineAndRemovedWhenCancelled) {
    requisition({"1", QDate(kYear, 1, 10)});
    test::ScriptedAnswers answers;
    {
        form_menu_add_dokum f(*session);
        f.budjet = "1";
        ASSERT_EQ(f.number, "2");
        f.number = "1";  // taken, but the header stored with its line is not tested again
        f.kolDet = 20;
        f.productTyped("мук");
        f.productLeft();
        EXPECT_EQ(f.product, "Мука");
        f.quantityChanged(q("2"));
        f.priceChanged(m("40.50"));
        EXPECT_EQ(f.sum, m("81.00"));
        f.noteChanged("  на обед ");
        ASSERT_TRUE(f.cmdAddLine());
        ASSERT_GT(f.id(), 0);
        EXPECT_EQ(count("MenuDokumAtrib",
                        "ID_Menu = ? AND Opis = 'на обед' AND ID_Kod = "
                        "'105020000003'",
                        {f.id()}),
                  1);
        EXPECT_EQ(f.childDayText(), "81,00 / 20 = 4,0500");
        f.number = "1";
        EXPECT_TRUE(f.cmdCreate());
        EXPECT_EQ(count("MenuDokum", "Numer = '1'"), 2);
    }
    {
        form_menu_add_dokum f(*session);
        f.productTyped("Молоко");
        f.quantityChanged(q("1"));
        ASSERT_TRUE(f.cmdAddLine());
        f.productTyped("Масло");
        f.quantityChanged(q("0.5"));
        ASSERT_TRUE(f.cmdAddLine());
        EXPECT_EQ(f.lines().size(), 2u);
        EXPECT_EQ(f.currentLine(), 1);  // the line just added
        f.cmdCancel();
        EXPECT_EQ(f.iFindID(), -1);
        EXPECT_EQ(count("MenuDokum"), 2);
        EXPECT_EQ(count("MenuDokumAtrib"), 1);
    }
    {
        // "Создать" without a line stores the header alone; an empty number is refused.
        form_menu_add_dokum f(*session);
        f.number = " ";
        answers.expect("Введите номер документа");
        EXPECT_FALSE(f.cmdCreate());
        EXPECT_EQ(f.focus, form_menu_add_dokum::Focus::Number);
        f.number = "1";
        answers.expect("Документ с таким номером уже существует, смените номер документа");
        EXPECT_FALSE(f.cmdCreate());
        f.number = "3";
        f.budjet = "*";
        // Without a date the registry, which lists by date, would never show it again.
        f.date = QDate();
        answers.expect("Введите дату");
        EXPECT_FALSE(f.cmdCreate());
        EXPECT_EQ(f.focus, form_menu_add_dokum::Focus::Date);
        EXPECT_EQ(count("MenuDokum", "Numer = '3'"), 0);
        f.date = QDate(kYear, 3, 2);
        EXPECT_TRUE(f.cmdCreate());
        EXPECT_GT(f.iFindID(), 0);
        EXPECT_EQ(count("MenuDokum", "Numer = '3' AND Budjet = '*' AND ID_Provod = -1"), 1);
        EXPECT_EQ(count("MenuDokumAtrib", "ID_Menu = ?", {f.iFindID()}), 0);
    }
    EXPECT_TRUE(answers.finished());
}

// The editor gone without "Создать" or "Отменить", as when the program quits under it: a new
// requisition or a copy that it stored goes, as its cancel would take it; an edited one and
// one created stay.
TEST_F(MenuEditor, AnEditorGoneWithoutCreateOrCancelLeavesNoUnfinishedRequisition) {
    const std::int64_t source = requisition({"1", QDate(kYear, 3, 2), 0, {{"105020000001", 1, 1}}});
    const struct {
        const char* name;
        std::optional<std::int64_t> id;
        bool copy;
        bool created;
        bool stays;
    } cases[] = {
        {"a new one with a line", std::nullopt, false, false, false},
        {"a copy", source, true, false, false},
        {"a stored one edited", source, false, false, true},
        {"a new one created", std::nullopt, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t id = 0;
        {
            form_menu_add_dokum f(*session, c.id, c.copy);
            f.number = QString::number(count("MenuDokum") + 10);
            f.productTyped("Молоко");
            f.quantityChanged(q("1"));
            ASSERT_TRUE(f.cmdAddLine());
            if (c.created) {
                ASSERT_TRUE(f.cmdCreate());
            }
            id = f.id();
        }
        EXPECT_EQ(count("MenuDokum", "ID = ?", {id}), c.stays ? 1 : 0);
        EXPECT_EQ(count("MenuDokumAtrib", "ID_Menu = ?", {id}) > 0, c.stays);
    }
    EXPECT_EQ(count("MenuDokumAtrib", "ID_Menu = ?", {source}), 2);  // its line and the edit's
}

TEST_F(MenuEditor, AddingALineRefusesWhatIsMissing) {
    form_menu_add_dokum f(*session);
    test::ScriptedAnswers answers;
    struct Case {
        const char* product;
        const char* kol;
        QDate date;
        const char* message;
        form_menu_add_dokum::Focus focus;
    };
    using F = form_menu_add_dokum::Focus;
    const Case cases[] = {
        {"", "1", QDate(kYear, 3, 1), "Выберите продукт питания", F::Product},
        {"Мука", "0", QDate(kYear, 3, 1), "Введите количество продуктов питания", F::Quantity},
        {"Мука", "-1", QDate(kYear, 3, 1), "Введите количество продуктов питания", F::Quantity},
        {"Мука", "1", QDate(), "Введите дату", F::Date},
    };
    for (const Case& c : cases) {
        f.productTyped(c.product);
        f.quantityChanged(q(c.kol));
        f.date = c.date;
        answers.expect(c.message);
        EXPECT_FALSE(f.cmdAddLine()) << c.message;
        EXPECT_EQ(f.focus, c.focus) << c.message;
    }
    // A name typed while the directory has no food product at all: no product to add, and the
    // user is told so (before, the button did nothing without a word).
    ASSERT_TRUE(db->exec(u"DELETE FROM materspr WHERE sch = '105 02'"));
    form_menu_add_dokum empty(*session);
    empty.productTyped("Хлеб");
    empty.quantityChanged(q("1"));
    answers.expect("Выберите продукт питания");
    EXPECT_FALSE(empty.cmdAddLine());
    EXPECT_EQ(empty.focus, F::Product);
    EXPECT_EQ(count("MenuDokum"), 0);
    EXPECT_TRUE(answers.finished());
}

TEST_F(MenuEditor, ALineChosenShowsItsStoredSumAndItsRoundedPrice) {
    const std::int64_t id = requisition(
        {"1", QDate(kYear, 3, 2), 0, {{"105020000002", 3, 100.00, "к"}, {"105020000001", 2, 5}}});
    form_menu_add_dokum f(*session, id);
    EXPECT_EQ(f.caption(), "Редактирование документа меню - раскладки");
    // The first line is in the boxes at the opening: its sum as stored, not the rounded price
    // times the quantity, which a change of its note alone then stored as 99.99.
    EXPECT_EQ(f.product, "Масло сливочное");
    EXPECT_EQ(f.price, m("33.33"));
    EXPECT_EQ(f.sum, m("100.00"));
    EXPECT_EQ(f.note, "к");
    EXPECT_EQ(f.unit(), "кг");
    EXPECT_FALSE(f.changeEnabled());
    EXPECT_EQ(f.childDayText(), "105,00 / XXX = 0,0000");
    // A box left as it was changes nothing: the rounded price does not make the sum again.
    EXPECT_TRUE(f.quantityChanged(q("3")));
    EXPECT_EQ(f.sum, m("100.00"));
    EXPECT_TRUE(f.priceChanged(m("33.33")));
    EXPECT_EQ(f.sum, m("100.00"));
    EXPECT_TRUE(f.sumChanged(m("100.00")));
    EXPECT_EQ(f.price, m("33.33"));
    EXPECT_FALSE(f.changeEnabled());
    f.noteChanged("к ужину");
    ASSERT_TRUE(f.changeEnabled());
    EXPECT_TRUE(f.cmdChangeLine());
    EXPECT_EQ(count("MenuDokumAtrib", "ID_Kod = '105020000002' AND Kol = 3 AND Cena = 100"), 1);

    // A quantity of 0 goes in only through "Внести изменения"; its price shows 0.
    f.lineChosen(1);
    f.quantityChanged(q("0"));
    EXPECT_EQ(f.price, Money());
    EXPECT_EQ(f.sum, Money());
    ASSERT_TRUE(f.changeEnabled());
    EXPECT_TRUE(f.cmdChangeLine());
    EXPECT_EQ(count("MenuDokumAtrib", "ID_Kod = '105020000001' AND Kol = 0 AND Cena = 0"), 1);
    EXPECT_EQ(f.currentLine(), 0);  // the first line after a change
    EXPECT_FALSE(f.changeEnabled());
    EXPECT_FALSE(f.cmdChangeLine());

    // The sum typed gives the price; the price typed gives the sum.
    f.quantityChanged(q("3"));
    f.sumChanged(m("10.00"));
    EXPECT_EQ(f.price, m("3.33"));
    f.priceChanged(m("0.07"));
    EXPECT_EQ(f.sum, m("0.21"));
    // A header stored by "Закрыть" without a number test.
    f.kolDet = 5;
    f.opis = "ужин";
    EXPECT_TRUE(f.cmdCreate());
    EXPECT_EQ(count("MenuDokum", "KolDet = 5 AND Opis = 'ужин'"), 1);
    EXPECT_EQ(f.iFindID(), id);
}

TEST_F(MenuEditor, AnAmountPastItsBoxIsRefusedAndTheBoxesStayAsTheyWere) {
    // Before, the price times the quantity wrapped round to another sum, or gave a sum (or a
    // price) the boxes show as stars, and the line was stored with it.
    using F = form_menu_add_dokum::Focus;
    const char* const sumTooLong =
        "Сумма не помещается в поле \" итого:\": до запятой не "
        "больше 12 цифр.";
    const char* const priceTooLong =
        "Цена не помещается в поле \"Цена:\": до запятой не "
        "больше 12 цифр.";
    enum class Box { Quantity, Price, Sum };
    struct Case {
        const char* kol;
        const char* price;
        Box box;
        const char* typed;
        const char* message;  // none: taken
        F focus;
        const char* sum;  // the sum that follows what was taken
    };
    const Case cases[] = {
        {"999999999.9999", "1", Box::Price, "999999999999.99", sumTooLong, F::Price, nullptr},
        {"1", "999999999999.99", Box::Quantity, "999999999.9999", sumTooLong, F::Quantity, nullptr},
        {"100000000", "9999", Box::Price, "10000.01", sumTooLong, F::Price, nullptr},
        {"0.0001", "1", Box::Sum, "999999999999.99", priceTooLong, F::Sum, nullptr},
        {"1000", "1", Box::Quantity, "99999999.9999", nullptr, F::None, "100000000.00"},
        {"1", "1", Box::Price, "999999999999.99", nullptr, F::None, "999999999999.99"},
        {"0.0001", "1", Box::Sum, "99999999.99", nullptr, F::None, "99999999.99"},
    };
    test::ScriptedAnswers answers;
    for (const Case& c : cases) {
        form_menu_add_dokum f(*session);
        f.productTyped("Молоко");
        ASSERT_TRUE(f.quantityChanged(q(c.kol)));
        ASSERT_TRUE(f.priceChanged(m(c.price)));
        const Money sum = f.sum, price = f.price;
        if (c.message) {
            answers.expect(c.message);
        }
        const bool taken = c.box == Box::Quantity ? f.quantityChanged(q(c.typed))
                           : c.box == Box::Price  ? f.priceChanged(m(c.typed))
                                                  : f.sumChanged(m(c.typed));
        EXPECT_EQ(taken, c.message == nullptr) << c.typed;
        EXPECT_EQ(f.focus, c.focus) << c.typed;
        if (c.message) {
            EXPECT_EQ(f.kol, q(c.kol)) << c.typed;
            EXPECT_EQ(f.price, price) << c.typed;
            EXPECT_EQ(f.sum, sum) << c.typed;
        } else {
            EXPECT_EQ(f.sum, m(c.sum)) << c.typed;
        }
    }
    EXPECT_TRUE(answers.finished());
}

TEST_F(MenuEditor, AQuantityKeepsFourDecimalsThroughSaveAndReload) {
    form_menu_add_dokum f(*session);
    f.productTyped("Молоко");
    f.quantityChanged(q("0.1235"));
    f.priceChanged(m("100"));
    EXPECT_EQ(f.sum, m("12.35"));
    ASSERT_TRUE(f.cmdAddLine());
    ASSERT_TRUE(f.cmdCreate());
    form_menu_add_dokum again(*session, f.id());
    ASSERT_EQ(again.lines().size(), 1u);
    EXPECT_EQ(again.lines()[0].kol, q("0.1235"));
    EXPECT_EQ(again.kol, q("0.1235"));
    EXPECT_EQ(again.sum, m("12.35"));
}

TEST_F(MenuEditor, TheSearchTakesTheNameThenTheCodeElseKeepsTheItem) {
    form_menu_add_dokum f(*session);
    ASSERT_EQ(f.items().size(), 3u);  // only the food products, by name
    EXPECT_EQ(f.items()[0].immat, "Масло сливочное");
    struct Case {
        const char* typed;
        const char* current;
    };
    const Case cases[] = {
        {"  мол", "Молоко"},                 // by name, whatever the case and the blanks
        {"10502000000", "Масло сливочное"},  // by code: the first of the name order
        {"105020000003", "Мука"},
        {"хлеб", "Мука"},         // nothing found: the item stays
        {"", "Масло сливочное"},  // cleared: the first item
    };
    for (const Case& c : cases) {
        f.productTyped(c.typed);
        EXPECT_EQ(f.items()[size_t(f.currentItem())].immat, c.current) << c.typed;
    }
    EXPECT_FALSE(f.changeEnabled());  // no line is current
    f.itemAdded("105020000009");      // a code the list does not hold: nothing changes
    product("105020000004", "Агуша", "шт");
    f.itemAdded("105020000004");
    EXPECT_EQ(f.items()[size_t(f.currentItem())].immat, "Агуша");
    EXPECT_EQ(f.product, "Агуша");
    EXPECT_EQ(f.focus, form_menu_add_dokum::Focus::Product);
}

TEST_F(MenuEditor, TheBalanceAndTheAveragePriceFollowTheBudgetKind) {
    for (auto [vidb, kolm, summ] :
         std::vector<std::tuple<const char*, double, double>>{{"1", 10, 300}, {"2", 5, 100}}) {
        ASSERT_TRUE(db->insert(u"ostatmat", {{"c_org", kOrg},
                                             {"datoper", QDate(kYear, 1, 1)},
                                             {"kodmat", "105020000001"},
                                             {"kodxr", "01"},
                                             {"kodmol", "001"},
                                             {"vidb", vidb},
                                             {"sch", "105 32"},
                                             {"kolm", kolm},
                                             {"summ", summ}}));
    }
    // An issue on the day itself counts in the balance.
    ASSERT_TRUE(db->insert(u"documents",
                           {{"c_org", kOrg}, {"datdok", QDate(kYear, 3, 15)}, {"koddok", "43"}}));
    const std::int64_t counter = db->lastInsertId();
    ASSERT_TRUE(db->insert(u"operab", {{"counter", counter},
                                       {"schd", "401 20 272"},
                                       {"schk", "105 32 340"},
                                       {"vidb", "1"},
                                       {"sumop", 30}}));
    ASSERT_TRUE(db->insert(u"dvimat", {{"counter", counter},
                                       {"id", db->lastInsertId()},
                                       {"oper", "30"},
                                       {"kodmat", "105020000001"},
                                       {"kodxr", "01"},
                                       {"kodmol", "001"},
                                       {"kolm", 1},
                                       {"summ", 30}}));
    form_menu_add_dokum f(*session);
    f.productTyped("Молоко");
    f.quantityChanged(q("1.5"));
    struct Case {
        const char* budjet;
        const char* balance;
    };
    // The three group rows ask for no kind.
    const Case cases[] = {{"1", "9"}, {"2", "5"}, {"*", "14"}, {"v", "14"}, {"x", "14"}};
    for (const Case& c : cases) {
        f.budjet = c.budjet;
        EXPECT_EQ(f.unitText(), QStringLiteral("л     (Остаток: %1 )").arg(c.balance)) << c.budjet;
    }
    f.budjet = "1";
    f.cmdAverage();
    EXPECT_EQ(f.sum, m("45.00"));
    EXPECT_EQ(f.price, m("30.00"));
    f.budjet = "2";
    f.cmdAverage();
    EXPECT_EQ(f.sum, m("30.00"));
    EXPECT_EQ(f.price, m("20.00"));
}

// Open in the editor while another workstation posts it: the lines and the header stay as
// the posting wrote them off. While another deletes it: no line is written under a
// requisition that is gone (before, the lines stayed behind belonging to none). Either way
// "Закрыть" says so and closes (before, a posted one kept the window open with no way out).
TEST_F(MenuEditor, ARequisitionPostedOrDeletedOnAnotherWorkstationIsNotChanged) {
    struct Case {
        bool deleted;
        const char* refusal;
        int lines, headers;  // what stays in the tables
    };
    const Case cases[] = {
        {false, "Меню-требование проведено на другом рабочем месте", 2, 1},
        {true, "Меню-требование удалено на другом рабочем месте: изменения не записаны.", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        const std::int64_t id = requisition(
            {"1", QDate(kYear, 3, 2), 0, {{"105020000001", 1, 1}, {"105020000002", 1, 2}}});
        form_menu_add_dokum f(*session, id);
        ASSERT_EQ(f.lines().size(), 2u);
        if (c.deleted) {
            ASSERT_TRUE(deleteMenuRequisition(*db, id, {}));
        } else {
            const std::int64_t counter = posting(QDate(kYear, 3, 2));
            ASSERT_TRUE(
                db->exec(u"UPDATE MenuDokum SET ID_Provod = ? WHERE ID = ?", {counter, id}));
        }
        test::ScriptedAnswers answers;
        f.productTyped("Мука");
        f.quantityChanged(q("3"));
        answers.expect(c.refusal);
        EXPECT_FALSE(f.cmdAddLine());
        f.lineChosen(0);
        f.quantityChanged(q("5"));
        answers.expect(c.refusal);
        EXPECT_FALSE(f.cmdChangeLine());
        // The lines read again: a deleted requisition's grid is empty, and its delete has no
        // line to take.
        ASSERT_EQ(f.lines().size(), size_t(c.lines));
        if (!c.deleted) {
            f.lineChosen(1);
            answers.expect(c.refusal);
        }
        EXPECT_FALSE(f.cmdDeleteLine());
        // "Закрыть" stores nothing and closes: the window has no other way out of an edit.
        f.number = "7";
        answers.expect(c.refusal);
        EXPECT_TRUE(f.cmdCreate());
        EXPECT_EQ(count("MenuDokumAtrib", "ID_Menu = ?", {id}), c.lines);
        EXPECT_EQ(count("MenuDokumAtrib", "ID_Menu = ? AND Kol = 1", {id}), c.lines);
        EXPECT_EQ(count("MenuDokum", "ID = ? AND Numer = '1'", {id}), c.headers);
        EXPECT_TRUE(answers.finished());
    }
}

TEST_F(MenuEditor, AFailedDeleteOfALineOrOfTheDiscardedOneKeepsItAndSaysSo) {
    const std::int64_t source =
        requisition({"1", QDate(kYear, 3, 2), 0, {{"105020000001", 1, 1}, {"105020000002", 1, 2}}});
    test::ScriptedAnswers answers;
    const QString message =
        "Во время удаления произошла ошибка,\nпопробуйте попробуйте удалить "
        "эту менюшку в окне МЕНЮ - ТРЕБОВАНИЯ";
    form_menu_add_dokum f(*session, source, true);
    std::vector<int> tried;
    f.attempt = [&](int n) {
        tried.push_back(n);
        return false;
    };
    answers.expect(message);
    EXPECT_FALSE(f.cmdDeleteLine());
    EXPECT_EQ(tried, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(f.lines().size(), 2u);
    answers.expect(message);
    f.cmdCancel();
    EXPECT_GT(f.iFindID(), source);  // the copy stays stored
    EXPECT_EQ(count("MenuDokumAtrib"), 4);

    f.attempt = [](int n) { return n == 2; };
    f.lineChosen(1);
    EXPECT_TRUE(f.cmdDeleteLine());
    ASSERT_EQ(f.lines().size(), 1u);
    EXPECT_EQ(f.lines()[0].immat, "Молоко");
    EXPECT_EQ(f.childDayText(), "1,00 / XXX = 0,0000");
    EXPECT_TRUE(answers.finished());
}

}  // namespace
}  // namespace vorn::materials
