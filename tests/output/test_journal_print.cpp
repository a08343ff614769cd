// The journal's print command: what each kind opens, the menus of forms, and what a chosen,
// a cancelled or a later form prints.

#include "output/journal_print.h"
#include "output/single_forms.h"
#include "print_fixture.h"

using namespace vorn;
using namespace vorn::output;

namespace {

TEST(PrintTarget, KindsInTheOrderOfTheirTests) {
    struct Case {
        const char* kind;
        PrintTarget target;
    } cases[] = {
        {"31", PrintTarget::Invoice},       {"32", PrintTarget::Invoice},
        {"92", PrintTarget::Invoice},       {"24", PrintTarget::CashRequest},
        {"41", PrintTarget::FormMenu},      {"42", PrintTarget::FormMenu},
        {"43", PrintTarget::FormMenu},      {"46", PrintTarget::FormMenu},
        {"47", PrintTarget::FormMenu},      {"51", PrintTarget::FormMenu},
        {"90", PrintTarget::FormMenu},      {"61", PrintTarget::Correction},
        {"40", PrintTarget::AdvanceReport}, {"38", PrintTarget::Memorial},
        {"33", PrintTarget::Requisitions},  {"34", PrintTarget::Requisitions},
        {"35", PrintTarget::Requisitions},  {"01", PrintTarget::CashReceipt},
        {"22", PrintTarget::CashReceipt},   {"26", PrintTarget::CashReceipt},
        {"02", PrintTarget::CashOut},       {"23", PrintTarget::CashOut},
        {"27", PrintTarget::CashOut},       {"21", PrintTarget::PaymentOrder},
        {"99", PrintTarget::Nothing},       {"44", PrintTarget::Nothing},
        {"", PrintTarget::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printTarget(c.kind), c.target) << c.kind;
    }
}

TEST(FormMenu, TheListsOfTheKinds) {
    auto codes = [](const char* kind) {
        QStringList out;
        for (const QStringList& row : formMenu(kind)) {
            out << row[0];
            EXPECT_TRUE(row[1].startsWith("   ") && !row[1].startsWith("    ")) << kind;
        }
        return out.join(',');
    };
    for (const char* kind : {"41", "42", "43", "46", "47"}) {
        EXPECT_EQ(codes(kind), "1,30,32,3,7,4,6,20,19,31,9,10,11,12,13,14,15,16,17,29,21") << kind;
    }
    EXPECT_EQ(codes("90"), "6,20,19,21");
    EXPECT_EQ(codes("51"), "3,7");
    EXPECT_EQ(codes("24"), "");
    EXPECT_EQ(formMenu("41")[0][1],
              "   Акт о приеме-передаче объектов нефинансовых активов (Ф-0504101) на 1-м листе");
    EXPECT_EQ(formMenu("41")[20][1], "   Арм. карточка (книга)(Ф-0504206)");
    EXPECT_EQ(formMenu("90")[1][1], "   Накладная на отпуск материалов на сторону (Ф-0504205)");
}

TEST(FormMenu, TheDialogStandsOnCodeOneOrOnTheFirstRow) {
    grids::form_select_any_arr assets = formMenuDialog("41");
    EXPECT_EQ(assets.selected(), 0);
    EXPECT_EQ(assets.widths(), (std::vector<int>{0, 600}));
    EXPECT_EQ(assets.size().height(), 380);
    EXPECT_EQ(assets.rows().rowCount(), 21);
    for (const char* kind : {"90", "51"}) {
        grids::form_select_any_arr menu = formMenuDialog(kind);
        EXPECT_EQ(menu.selected(), 0) << kind;
        ASSERT_TRUE(menu.cmdOk());
        EXPECT_EQ(menu.result.m_String_SelectAny, QString(kind) == "90" ? "6" : "3");
    }
}

TEST(FormMenu, CodesOfTheFrameAndOfTheWriteOffs) {
    for (const char* code : {"1", "3", "4", "6", "7", "19", "20", "21", "30", "32"}) {
        EXPECT_TRUE(isFrameCode(code)) << code;
    }
    for (const char* code : {"9", "10", "11", "12", "13", "14", "15", "16", "17", "29", "31"}) {
        EXPECT_FALSE(isFrameCode(code)) << code;
    }
}

class Dispatch : public test::PrintDatabase {
protected:
    void SetUp() override {
        PrintDatabase::SetUp();
        templates();
        windows.form_viddok_sfak = [this](std::int64_t c) {
            calls << QString("sfak %1").arg(c);
            return std::optional<documents::InvoiceTotals>();
        };
        windows.form_viddok_avans = [this](std::int64_t c) { calls << QString("avans %1").arg(c); };
        windows.form_print_24_zr = [this](std::int64_t c, bool working, const QString& n,
                                          const QDate& d, const QString& r) {
            calls << QString("zr %1 %2 '%3' %4 '%5'")
                         .arg(c)
                         .arg(working)
                         .arg(n)
                         .arg(d.isValid())
                         .arg(r);
            return std::int64_t(-1);
        };
        windows.cash = [this](const QString& form, std::int64_t c, const documents::PlatPor& p) {
            calls << QString("%1 %2 %3").arg(form).arg(c).arg(p.m_PlatPor_sumpl.toString());
        };
    }

    // Prints the document with the menu answered by `answer` (nothing: cancelled).
    void click(std::int64_t counter, std::optional<QString> answer = std::nullopt) {
        JournalPrint print(*session, windows, [this, answer](grids::form_select_any_arr& menu) {
            calls << QString("menu %1").arg(menu.rows().rowCount());
            return answer;
        });
        print.cmdPrint(counter);
    }

    QStringList written() const { return QDir(prog.file("Выходные Формы")).entryList(QDir::Files); }

    documents::PrintWindows windows;
    QStringList calls;
};

TEST_F(Dispatch, EachKindOpensItsWindowOrMenuOrNothing) {
    struct Case {
        const char* kind;
        const char* call;  // %1 the counter
    } cases[] = {
        {"31", "sfak %1"},
        {"92", "sfak %1"},
        {"24", "zr %1 0 '' 0 ''"},
        {"40", "avans %1"},
        {"41", "menu 21"},
        {"90", "menu 4"},
        {"51", "menu 2"},
        {"99", ""},
        {"61", ""},
        {"38", ""},
        {"33", "menu 4"},
        {"01", "form_viddok_pko %1 0.00"},
        {"23", "form_viddok_rko %1 0.00"},
        {"21", "form_viddok_platpor %1 0.00"},
    };
    for (const Case& c : cases) {
        calls.clear();
        const auto counter = document(c.kind);
        click(counter);
        EXPECT_EQ(calls.join(';'), QString(c.call).arg(counter)) << c.kind;
    }
    // The correction certificate and the memorial order print without a window.
    EXPECT_EQ(written(), (QStringList{"240305 Исправительная справка (Ф.0504833).xlsx",
                                      "240305 Мемориальный Ордер (простой).xlsx"}));
    // No current row: nothing at all.
    calls.clear();
    click(0, "6");
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(Dispatch, APaymentOrderIsHandedTheSumThroughTheCashDeskAndTheAccounts) {
    const auto counter = document("21");
    operation(counter, {"201 34 510", "401 10 172", 100.10});
    operation(counter, {"302 26 830", "201 35 610", 23.35});
    operation(counter, {"401 20 226", "302 26 730", 1000});  // no money moves
    const auto doc = output::readDocument(*db, counter);
    ASSERT_TRUE(doc);
    const documents::PlatPor p = output::platPor(*session, *doc);
    EXPECT_EQ(p.m_PlatPor_sumpl, Money::fromDouble(123.45));
    EXPECT_EQ(p.m_PlatPor_ddp, QDate(2024, 3, 5));
    EXPECT_EQ(p.m_PlatPor_schd.value_or("-"), "201 34 510");
    EXPECT_EQ(p.m_PlatPor_give.value_or("-"), "");
}

TEST_F(Dispatch, AWindowNotGivenLeavesItsKindsPrintingNothing) {
    JournalPrint print(*session, {}, {});
    print.cmdPrint(document("31"));
    print.cmdPrint(document("40"));
    print.cmdPrint(document("24"));
    print.cmdPrint(document("41"));  // no menu to choose from either
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(Dispatch, AChosenFormIsWrittenAndACancelledMenuWritesNothing) {
    const auto counter = document("41");
    click(counter);
    click(counter, QString());
    EXPECT_TRUE(written().isEmpty());
    click(counter, QString("6"));
    EXPECT_EQ(written(), QStringList{"240305 Накладная-требование (Ф-0504204).xlsx"});
    click(counter, QString("31"));
    EXPECT_EQ(written(),
              (QStringList{"240305 Накладная-требование (Ф-0504204).xlsx",
                           "Акт о списании материальных запасов (Ф-0504230) № 12.xlsx"}));
}

}  // namespace
