// The plain half of the acts window: the kinds each account offers, the options stored from the
// first opening on, the signatory, the side panel's ticks, and the act and the card printed
// from what the window holds, refused where there is nothing to print.

#include "aktsverki_session.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"

namespace vorn::test {
namespace {

using namespace ledger;

using AktsverkiForm = AktsverkiSession;

// The acts form is driven directly, without its window: the tests set its fields, call its methods
// and read back its state, the stored parameters or the printed workbook. A form comes from
// opened(), and tests that check what is kept destroy the first form and open a second over the
// same database. The printing tests add the templates and an empty list of shown files, and start
// from a form already filled for one counterparty, from which each refusal then takes away one
// thing.
TEST_F(AktsverkiForm, EachAccountOffersTheKindsOfItsAccountsInTheChart) {
    struct Case {
        int account;
        QStringList kinds;
        // What noneKind gives. For account 3 it is "08" even while the chart offers that account
        // no kinds at all.
        const char* none;
    };
    // Before the chart has any 205, 304 01 or 209 account with a kind.
    const Case before[] = {
        {0, {"03"}, "03"}, {1, {"03"}, "03"}, {2, {"03"}, "03"}, {3, {}, "08"},
        {4, {}, "03"},     {5, {}, "03"},     {6, {"03"}, "03"},
    };
    auto f = opened();
    for (const Case& c : before) {
        f->account = c.account;
        EXPECT_EQ(f->accountKinds(), c.kinds) << c.account;
        EXPECT_EQ(f->noneKind(), c.none) << c.account;
    }
    // 205 by two kinds and one without analytics; 304 01 beside 304 02; 209 of the next year.
    for (auto [sch, an, year] : {std::tuple{"205 31 560", "08", 2024},
                                 {"205 11 560", "03", 2024},
                                 {"205 21 560", "03", 2024},
                                 {"205 51 560", "00", 2024},
                                 {"304 01 730", "12", 2024},
                                 {"304 02 730", "13", 2024},
                                 {"209 30 560", "03", 2025}}) {
        ASSERT_TRUE(db->insert(u"schetab", {{"fl_year", year}, {"sch", sch}, {"an", an}}));
    }
    // The form was opened before the chart was filled, so the kinds must be read anew on each
    // call. For 205 the two "03" become one, "00" is left out, and "03" comes before "08" though
    // it was inserted later. The "13" of 304 02 is not offered for 304 01, and the 209 account of
    // 2025 does not count in 2024.
    const Case after[] = {{3, {"03", "08"}, "08"}, {4, {"12"}, "03"}, {5, {}, "03"}};
    for (const Case& c : after) {
        f->account = c.account;
        EXPECT_EQ(f->accountKinds(), c.kinds) << c.account;
    }
}

TEST_F(AktsverkiForm, AFreshDatabaseStoresTheDefaultsAndEveryChangeIsStoredAtOnce) {
    // A value other than "1" reads as off and is written back as "0".
    session->oadm.InsertParameter("aktsv_dogovor", "2");
    auto f = opened();
    // The order must follow the option indices, since keys[i] is compared with option(i), and
    // there must be kActOptionCount of them.
    const char* keys[] = {"aktsv_fullrek",       "aktsv_dogovor",   "aktsv_dogsheets",
                          "aktsv_dogcenasheets", "aktsv_fillkontr", "aktsv_205on40141"};
    for (int i = 0; i < kActOptionCount; ++i) {
        EXPECT_EQ(f->option(i), i == FillKontr) << keys[i];
        EXPECT_EQ(stored(keys[i]), i == FillKontr ? "1" : "0") << keys[i];
    }
    // Each option is turned away from its default, one on and one off, so the reopened form cannot
    // pass by falling back to the defaults.
    f->setOption(DogSheets, true);
    f->setOption(FillKontr, false);
    // Read before Destroy, so the value must have been stored by setOption itself and not on
    // closing.
    EXPECT_EQ(stored("aktsv_dogsheets"), "1");
    EXPECT_EQ(stored("aktsv_fillkontr"), "0");
    f->Destroy();
    auto again = opened();
    EXPECT_TRUE(again->option(DogSheets));
    EXPECT_FALSE(again->option(FillKontr));
}

TEST_F(AktsverkiForm, OpeningLocksTheMenuFromTheFirstOfJanuaryAndTheHeadSignsNextTime) {
    auto f = opened();
    EXPECT_TRUE(menu.locked());
    EXPECT_EQ(f->from, QDate(2024, 1, 1));
    EXPECT_EQ(f->to, QDate(2024, 3, 31));
    EXPECT_TRUE(f->byDates);
    // On the first opening the chief accountant signs, as the three texts below show.
    EXPECT_FALSE(f->headSigns());
    EXPECT_EQ(f->txtNaimSovet, "МБОУ Школа № 1");
    EXPECT_EQ(f->txtGlBuhSovetDol, "Главный бухгалтер");
    EXPECT_EQ(f->txtGlBuhSovet, "Иванова И.И.");
    // One call stores the choice and replaces both the post and the name at once.
    f->choosePodpis(true);
    EXPECT_EQ(stored("akt_sverki_rukbuh"), "1");
    EXPECT_EQ(f->txtGlBuhSovetDol, "Директор");
    EXPECT_EQ(f->txtGlBuhSovet, "Петров П.П.");
    // Destroy is what releases the menu, and it comes before the second opening, which locks it
    // again.
    f->Destroy();
    EXPECT_FALSE(menu.locked());
    auto again = opened();
    EXPECT_TRUE(again->headSigns());
    EXPECT_EQ(again->txtGlBuhSovet, "Петров П.П.");
    again->choosePodpis(false);
    EXPECT_EQ(stored("akt_sverki_rukbuh"), "0");
    EXPECT_EQ(again->txtGlBuhSovet, "Иванова И.И.");
}

TEST_F(AktsverkiForm, TheCounterpartyTakesItsRequisitesRowOrTheNameShown) {
    auto f = opened();
    // The name passed along must be ignored when the requisites row is found.
    const CounterpartyTexts linked = f->counterparty(requisites, QStringLiteral("не это"));
    EXPECT_EQ(linked.naimOrg, "ООО Ромашка");
    EXPECT_EQ(linked.glBuhOrgDol, "Главный бухгалтер ООО");
    EXPECT_EQ(linked.glBuhOrg, "Сидорова С.С.");
    // An id of 0 means no linked row: the name shown is taken, the post gets its general wording,
    // and the signatory stays blank.
    const CounterpartyTexts bare = f->counterparty(0, QStringLiteral("ИП Клюев"));
    EXPECT_EQ(bare.naimOrg, "ИП Клюев");
    EXPECT_EQ(bare.glBuhOrgDol, "Главный бухгалтер");
    EXPECT_EQ(bare.glBuhOrg, "");
    // A name as long as its column holds reaches the act whole.
    const QString longName = QString(253, u'о') + u'Я';
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET org = ? WHERE c_tab = ?", {longName, requisites}));
    EXPECT_EQ(f->counterparty(requisites, {}).naimOrg, longName);
}

TEST_F(AktsverkiForm, ThePanelOpensAndClosesAboutItsCentreInAHundredTicksEach) {
    PanelAnimation p;
    EXPECT_EQ(p.tick().leftShift, 0) << "no tick moves anything before a click";
    ASSERT_TRUE(p.start());
    EXPECT_FALSE(p.start()) << "a click while it runs";
    int left = 0;
    PanelAnimation::Step s;
    for (int i = 0; i < 100; ++i) {
        // Looks at the step before this tick, so finished may first be set by the hundredth. On
        // the first pass it reads the default Step, which must be unfinished.
        EXPECT_FALSE(s.finished) << i;
        s = p.tick();
        left += s.leftShift;
    }
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(s.width, 790);
    // The left edge moves by 200 while the width ends 400 above its closed 390, half the growth on
    // each side, which keeps the centre in place.
    EXPECT_EQ(left, -200);
    EXPECT_TRUE(p.formtimerposition);
    EXPECT_FALSE(p.formtimerenabled);
    // A tick after the end gives the final width again and does not start the closing; only
    // start() does that.
    EXPECT_EQ(p.tick().width, 790) << "stands open";
    ASSERT_TRUE(p.start());
    for (int i = 0; i < 100; ++i) {
        s = p.tick();
        left += s.leftShift;
    }
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(s.width, 390);
    EXPECT_FALSE(p.formtimerposition);
    // The closing's last tick leaves the edge where it stands.
    EXPECT_EQ(left, -2);
}

class AktsverkiPrint : public AktsverkiSession {
protected:
    void SetUp() override {
        AktsverkiSession::SetUp();
        templates();
        desktop::setShowingEnabled(false);
        // The list is shared by the whole process, and the tests below count on finding only their
        // own prints in it.
        desktop::clearShown();
    }
    // The window's state for counterparty 77 in March, all budget kinds.
    std::unique_ptr<form_aktsverki> march() {
        auto f = opened();
        // Only the start is moved; the end stays at 31 March, where opening put it.
        f->from = QDate(2024, 3, 1);
        f->kinds = {QStringLiteral("1"), QStringLiteral("2")};
        f->kind = QStringLiteral("03");
        // The trailing space is deliberate input: a padded code must still find the counterparty.
        f->kodan = QStringLiteral("77 ");
        f->bankrek = requisites;
        f->txtNaimOrg = QStringLiteral("ООО Ромашка");
        f->txtGlBuhOrgDol = QStringLiteral("Главный бухгалтер ООО");
        f->txtGlBuhOrg = QStringLiteral("Сидорова С.С.");
        return f;
    }
    // EXPECT, since this returns a value; after a failure value(0) gives an empty path instead of
    // reading past the list, and the callers assert on the pointer.
    std::unique_ptr<xlsx::Workbook> shown() {
        EXPECT_EQ(desktop::shown().size(), 1);
        QString error;
        auto wb = xlsx::Workbook::open(desktop::shown().value(0), &error);
        EXPECT_TRUE(wb) << error.toStdString();
        return wb;
    }
};

TEST_F(AktsverkiPrint, NothingToPrintWithoutACodeAKindOrAPeriod) {
    auto f = march();
    // A code of spaces alone counts as none.
    f->kodan = QStringLiteral("  ");
    EXPECT_FALSE(f->cmdPrint(2));  // no message
    EXPECT_FALSE(f->cardPrint());
    // The code is restored before the kinds are cleared, so each refusal has a single cause.
    f->kodan = QStringLiteral("77");
    f->kinds.clear();
    answers.expect("не выбран ни один вид бюджета. Акт сверки не сформирован.");
    EXPECT_FALSE(f->cmdPrint(2));
    answers.expect("не выбран ни один вид бюджета. Карточка расчетов не сформирована.");
    EXPECT_FALSE(f->cardPrint());
    f->kinds = {QStringLiteral("1")};
    // A null date is an unset end of the period.
    f->to = QDate();
    answers.expect("Не задан период");
    EXPECT_FALSE(f->cmdPrint(1));
    // Every message announced above was really given.
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(desktop::shown().isEmpty());
}

TEST_F(AktsverkiPrint, VariantTwoWithFullRequisitesOwesToTheOwnOrganisation) {
    auto f = march();
    f->setOption(FullRek, true);
    ASSERT_TRUE(f->cmdPrint(2));
    const auto wb = shown();
    ASSERT_TRUE(wb);
    const xlsx::Sheet s = wb->sheet(1);
    // The cells are joined with a bar, so the place of a text in the template does not matter, yet
    // a match must lie within one cell, as none of the expected texts contains a bar.
    QStringList all;
    for (int r = 1; r <= 30; ++r) {
        for (int c = 1; c <= 10; ++c) {
            all << s.text(r, c);
        }
    }
    const QString text = all.join(QLatin1Char('|'));
    EXPECT_TRUE(text.contains("главный бухгалтер  ИНН 7701 МБОУ Школа № 1  Иванова И.И."))
        << text.toStdString();
    // The post was set as "Главный бухгалтер ООО"; the act puts the whole of it in lower case, the
    // last word included, but leaves the names as they are.
    EXPECT_TRUE(text.contains("главный бухгалтер ооо  ООО Ромашка  Сидорова С.С."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("задолженность в пользу МБОУ Школа № 1 3 600,00 руб."))
        << text.toStdString();
}

TEST_F(AktsverkiPrint, TheCardOfTheCounterpartyForThePeriod) {
    auto f = march();
    ASSERT_TRUE(f->cardPrint());
    const auto wb = shown();
    ASSERT_TRUE(wb);
    const xlsx::Sheet s = wb->sheet(1);
    QStringList all;
    for (int r = 1; r <= 30; ++r) {
        // Only the first column is read, so both texts must stand in it.
        all << s.text(r, 1);
    }
    const QString text = all.join(QLatin1Char('|'));
    EXPECT_TRUE(text.contains("ООО Ромашка")) << text.toStdString();
    EXPECT_TRUE(text.contains("Счет: ")) << text.toStdString();
}

}  // namespace
}  // namespace vorn::test
