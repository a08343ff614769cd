/*
 * Tests the contract editor without its window: fields are set directly, the set, choose and
 * confirm methods are called as the controls would call them, and save() is judged by its result,
 * the focus it leaves, the key in m_return_value and the stored rows. An editor opened with key 0
 * starts a new contract, another key loads a stored one. Lines stay in three temporary working
 * lists until save() writes them together with the contract. Messages are queued in the scripted
 * answers before the call that raises them. The closing test checks contractKbk alone.
 */
#include "treasury/contracts/form_dogovor_edit.h"

#include "changed_elsewhere.h"
#include "contract_fixture.h"
#include "platform/dbf/dbf.h"
#include "shell/services/cls_date.h"
#include "support/write_faults.h"
#include "treasury/contracts/contract_lines.h"
#include "ui/controls/okp_book.h"

#include <QDir>
#include <QFileInfo>

#include <ostream>

// The function is inline because another test file defines the same one in the global namespace;
// two ordinary definitions would clash when both are linked into one program.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

class ContractEditor : public test::ContractDatabase {
protected:
    // Key 0 opens a new contract. The caller owns the editor, and its working lists last only as
    // long as it does, so a temporary such as editor()->ob_num leaves nothing behind.
    std::unique_ptr<form_dogovor_edit> editor(std::int64_t key = 0) {
        auto f = std::make_unique<form_dogovor_edit>(*session);
        f->open(key);
        return f;
    }
    // What a line editor does: a new line under the next key, or the line rewritten.
    form_dogovor_edit::LineEditor financingEditor(form_dogovor_edit& f, int year, double cena) {
        // The callback gets 0 for a new line or the key of the line to rewrite, and answers with
        // the key of the line it wrote. It holds the editor by reference, so it must not be used
        // after the editor is gone.
        return [&f, year, cena](std::int64_t key) -> std::optional<std::int64_t> {
            WorkingLines& lines = f.cena();
            // The price is split over January and December so that the months add up to it: 1000.0
            // gives 500.0 in each.
            const std::vector<std::pair<QString, db::Value>> values = {
                {"i_year", year},      {"vidb", "1"},         {"type_kbk", "10"},
                {"statadm", "075"},    {"razdel", "0702"},    {"cstat", "0210000590"},
                {"vrash", "244"},      {"stat", "226"},       {"cena", cena},
                {"sum_jan", cena / 2}, {"sum_dec", cena / 2}, {"note", "оплата"}};
            if (key == 0) {
                // The key is taken first and put into the row by hand, because the same value has
                // to be returned to the editor.
                const std::int64_t k = lines.nextKey();
                auto row = values;
                row.push_back({"c_tab", k});
                lines.insert(row);
                return k;
            }
            // The values carry no c_tab here, so the rewritten line keeps its key.
            lines.update(key, values);
            return key;
        };
    }
    // Takes the list itself rather than the editor, so that one helper serves both goods and
    // services. With a key other than 0 it changes nothing and hands the key back.
    static form_dogovor_edit::LineEditor goodsEditor(WorkingLines& lines, const char* kod,
                                                     const char* unit = "шт") {
        return [&lines, kod, unit](std::int64_t key) -> std::optional<std::int64_t> {
            const std::int64_t k = key ? key : lines.nextKey();
            if (key == 0) {
                lines.insert({{"c_tab", k},
                              {"kod", kod},
                              {"kolm", 2.0},
                              {"summ", 150.5},
                              {"edizm", unit},
                              {"im", "товар"}});
            }
            return k;
        };
    }
    // Gives the keys in the order the list returns its rows. A failed read gives an empty vector,
    // so the comparison in the test fails instead of the program crashing.
    std::vector<std::int64_t> keys(WorkingLines& lines) {
        std::vector<std::int64_t> out;
        if (auto rows = lines.rows({"c_tab"})) {
            for (const auto& r : *rows) {
                out.push_back(r[0].integer());
            }
        }
        return out;
    }
    // The product classifier is read from a dbf file and not from the database, so the file has to
    // be made before the editor loads lines that carry a product code. A failed ASSERT_TRUE leaves
    // only this helper; the calling test runs on.
    void writeClassifier() {
        const QString file = paths::local(controls::OkpBook::kStoredPath);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        dbf::Error e;
        ASSERT_TRUE(dbf::Table::create(
            file,
            {dbf::Field::C("kod", 15), dbf::Field::C("kod_parent", 15), dbf::Field::C("im", 100),
             dbf::Field::N("num_pic", 2), dbf::Field::L("fl_return")},
            {{"151000", "", "Оборудование энергетическое", 2, true}}, &e))
            << e.text().toStdString();
    }

    test::ScriptedAnswers answers;
};

TEST_F(ContractEditor, NumbersOneAboveTheOrganisationsLargestPaddedToNine) {
    // No editor in this test is saved, so opening one reserves no number: each new editor works
    // its number out again from the stored contracts.
    EXPECT_EQ(editor()->ob_num, "000000001") << "the first contract";
    contract("000000007");
    contract("12а");
    contract("б/н");
    contract("500", 0, kOrg + 1);
    // Only leading digits count: 000000007 gives 7, 12а gives 12, б/н gives nothing, and 500
    // belongs to another organisation. The largest is 12, so the next number is 13, padded to nine
    // digits.
    EXPECT_EQ(editor()->ob_num, "000000013") << "\"12а\" counts 12, other organisations not";
    contract("1234567890");
    EXPECT_EQ(editor()->ob_num, "1234567891") << "nine digits and more are not padded";
    // Twenty digits starting with 12 exceed the largest signed 64-bit integer, which has nineteen.
    // The smaller numbers already stored do not help then: the result is 1, not 1234567891.
    contract("12345678901234567890");
    EXPECT_EQ(editor()->ob_num, "000000001") << "a number too long to read starts again";
}

TEST_F(ContractEditor, ANewContractStartsOnTheDefaults) {
    const auto own = requisites("Школа № 5");
    // The requisites are tied to the organisation through org_def; that link is what the editor
    // follows to fill c_our_org.
    ASSERT_TRUE(db->exec(u"UPDATE bankrekb SET org_def = ? WHERE c_tab = ?", {kOrg, own}));
    ASSERT_TRUE(session->oorg.SetParamAdmins("NAME_RUK_UBP", "Петров П.П."));
    ASSERT_TRUE(session->oorg.SetParamAdmins("DOL_RUK_UBP", "Директор"));
    // The last argument marks an entry as the default. This one is marked and still must not be
    // taken over, while for code 003 the marked second entry has to win over the unmarked first.
    enumeration("001", "01", "Образование", true);
    enumeration("003", "A", "Первичные");
    const auto tip = enumeration("003", "B", "Изменение", true);
    const auto fin = enumeration("004", "1", "Бюджет", true);
    enumeration("013", "01", "Реестр соглашений");
    auto f = editor();
    EXPECT_EQ(f->save_id, 0);
    // Each kind starts with a blank in the list, but the display name built below from the first
    // kind has none.
    EXPECT_EQ(f->kinds, (QStringList{" Договор", " Государственный контракт", " Соглашение"}));
    EXPECT_EQ(f->ob_vid, 1);
    // The date is a fixed one, so a new contract has to take it from the test's session and not
    // from the day the test runs.
    EXPECT_EQ(f->ob_date, QDate(2024, 3, 10));
    EXPECT_EQ(f->ob_name, "Договор от 10.03.2024 № 000000001");
    EXPECT_EQ(f->counterpartyKind, "03");
    EXPECT_EQ(f->c_tipsved, tip);
    EXPECT_EQ(f->c_istfin, fin);
    EXPECT_EQ(f->c_vidreestr, 0) << "no register kind is marked default";
    EXPECT_EQ(f->ob_c_naprd, 0) << "the direction takes no default";
    EXPECT_EQ(f->ob_c_gr, 0);
    EXPECT_FALSE(f->ispoldoc);
    EXPECT_FALSE(f->fl_smp);
    EXPECT_FALSE(f->sved_bo_flag);
    EXPECT_EQ(f->c_our_org, own);
    EXPECT_EQ(f->nameruk, "Петров П.П.");
    EXPECT_EQ(f->dolruk, "Директор");
    // Counts cannot be negative, so a sum of 0 shows that all three lists are empty.
    EXPECT_EQ(f->cena().count() + f->mat2().count() + f->usl2().count(), 0);
    // Only the prefix of each list's name is compared; the rest is left open.
    EXPECT_TRUE(f->cNameCursorCena.startsWith("tmpCur_dog_cena_"));
    EXPECT_TRUE(f->cNameCursorMat2.startsWith("tmpCur_dog_mat2_"));
    EXPECT_TRUE(f->cNameCursorUsl2.startsWith("tmpCur_dog_usl2_"));
}

TEST_F(ContractEditor, TheDisplayNameFollowsOnlyKindNumberAndDate) {
    auto f = editor();
    // Setting a field runs no code. The name is rebuilt only inside numberConfirmed, chooseKind
    // and dateConfirmed, so text typed by hand stands until one of these is called.
    f->ob_name = "Набрано вручную";
    f->ob_soder = "Поставка угля";
    f->komment = "срочно";
    EXPECT_EQ(f->ob_name, "Набрано вручную") << "other boxes leave it";
    // The blanks around the number must not reach the name: "  17 " is shown as № 17.
    f->ob_num = "  17 ";
    f->numberConfirmed();
    EXPECT_EQ(f->ob_name, "Договор от 10.03.2024 № 17");
    f->ob_name = "Снова вручную";
    // Kinds are counted from 1, so 3 is the third entry of the list, Соглашение. The call replaces
    // the name typed by hand just before.
    f->chooseKind(3);
    EXPECT_EQ(f->ob_name, "Соглашение от 10.03.2024 № 17");
    f->ob_date = QDate();
    f->dateConfirmed();
    EXPECT_EQ(f->ob_name, "Соглашение от " + QString(50, ' ') + " № 17")
        << "the empty date as the date text gives it";
}

TEST_F(ContractEditor, TheStateContractTakesTheExecutiveDocumentAway) {
    auto f = editor();
    // The box has to be ticked first; otherwise finding it cleared after the change of kind would
    // prove nothing.
    f->setIspolDoc(true);
    EXPECT_TRUE(f->executiveDocument().boxEnabled);
    f->chooseKind(form_dogovor_edit::kStateContract);
    EXPECT_FALSE(f->ispoldoc);
    EXPECT_FALSE(f->executiveDocument().boxEnabled);
    f->chooseKind(1);
    EXPECT_TRUE(f->executiveDocument().boxEnabled);
    EXPECT_FALSE(f->ispoldoc) << "enabled again, but left cleared";
}

TEST_F(ContractEditor, TheExecutiveDocumentDisablesTheRegisterDataAndRelabels) {
    auto f = editor();
    // executiveDocument() describes the state at the moment of the call. This copy does not follow
    // the tick set later, so the method is called again after setIspolDoc.
    const auto cleared = f->executiveDocument();
    EXPECT_TRUE(cleared.registerEnabled);
    EXPECT_FALSE(cleared.noticeShown);
    EXPECT_EQ(cleared.basisCaption1, "Вид (наименование) документа, подтверждающего");
    EXPECT_EQ(cleared.basisCaption2, "основание заключения контракта:");
    EXPECT_EQ(cleared.numberCaption, "№:");
    f->setIspolDoc(true);
    const auto set = f->executiveDocument();
    EXPECT_FALSE(set.registerEnabled);
    EXPECT_TRUE(set.noticeShown);
    EXPECT_EQ(set.basisCaption1, "Наименование судебного органа,");
    EXPECT_EQ(set.basisCaption2, "выдавшего исполнительный документ:");
    EXPECT_EQ(set.numberCaption, "№ уведомления:");
}

TEST_F(ContractEditor, ACounterpartyBringsItsLinkedRequisitesOrEmptiesThem) {
    const auto bank = requisites("ООО Ромашка, р/с");
    item("100", "ООО Ромашка", bank);
    item("200", "ИП Сидоров");
    // This item has the same requisites linked as the first one but lies under other
    // counterparties. Had it been accepted, c_brek would hold the bank key and not 0.
    item("300", "Чужой", bank, otherCounterparties);
    auto f = editor();
    f->setCounterparty("100");
    EXPECT_EQ(f->counterpartyName, "ООО Ромашка");
    EXPECT_EQ(f->c_brek, bank);
    f->setCounterparty("200");
    EXPECT_EQ(f->c_brek, 0) << "an item without requisites empties the box";
    // The box is filled again by hand, so that the 0 expected next comes from this choice and is
    // not left over from item 200.
    f->c_brek = bank;
    f->setCounterparty("300");
    EXPECT_EQ(f->c_brek, 0) << "another organisation's item is no item";
    EXPECT_EQ(f->counterpartyKey(), 0);
}

TEST_F(ContractEditor, SavingWithoutACounterpartyIsRefused) {
    auto f = editor();
    answers.expect(
        "Нужно обязательно выбрать Контрагента !\nесли Контрагент еще не известен - "
        "заведите \"Пустого\" Контрагента.");
    EXPECT_FALSE(f->save());
    // The refused save names the box the window should go to, and m_return_value stays empty,
    // which tells the caller that no contract was stored.
    EXPECT_EQ(f->focus, form_dogovor_edit::Focus::Counterparty);
    EXPECT_FALSE(f->m_return_value);
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors_dop"), 0);
}

TEST_F(ContractEditor, NoContractIsStoredWhileNoOrganisationIsChosen) {
    item("100", "ООО Ромашка");
    // The organisation is taken away before the editor opens. The counterparty is still set, so
    // that the save is not refused for the lack of one instead.
    session->pub.m_kodorg = 0;
    auto f = editor();
    f->setCounterparty("100");
    answers.expect("Не выбрана рабочая организация");
    EXPECT_FALSE(f->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_FALSE(f->m_return_value);
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors"), 0);
}

TEST_F(ContractEditor, AnObligationNumberOfAnotherContractIsRefused) {
    const auto who = item("100", "ООО Ромашка");
    // The first contract holds its number without the flag, the second holds one with the flag but
    // under another organisation. Between them they show that the organisation decides and the
    // flag of the other contract does not.
    contract("1", who, kOrg, "БО-7", false);
    contract("2", who, kOrg + 1, "БО-8", true);
    struct Case {
        const char* number;
        bool refused;
    } cases[] = {
        {"БО-7", true},    // the other contract has no flag: refused all the same
        {"БО-7  ", true},  // trailing blanks do not count
        {"БО-8", false},   // another organisation's
        {"БО-9", false},
    };
    // Each case gets a new editor, because one that has saved would go on as a stored contract
    // with a key of its own.
    for (const auto& c : cases) {
        auto f = editor();
        f->setCounterparty("100");
        f->sved_bo_flag = true;
        f->sved_bo_num = c.number;
        if (c.refused) {
            // The message quotes the number without its trailing blanks: "БО-7  " is reported as
            // "БО-7".
            answers.expect(QStringLiteral("Номер Бюджетного Обязательства \"%1\" уже "
                                          "зарегистрирован !\nВведите другой номер.")
                               .arg(QString::fromUtf8(c.number).trimmed()));
        }
        EXPECT_EQ(f->save(), !c.refused) << c.number;
        EXPECT_EQ(f->focus, c.refused ? form_dogovor_edit::Focus::ObligationNumber
                                      : form_dogovor_edit::Focus::None);
        if (!c.refused) {
            // The contract just saved is deleted, so that every case meets the same two stored
            // contracts.
            ASSERT_TRUE(
                db->exec(u"DELETE FROM table_dogovors WHERE c_tab = ?", {*f->m_return_value}));
        }
    }
    EXPECT_TRUE(answers.finished());
}

// Two workstations saving one obligation number at the same moment: the other one's contract
// is stored after our check has passed and before our writes. Ours is refused and nothing of
// it is written, so the number stays with one contract.
TEST_F(ContractEditor, AnObligationNumberSavedOnAnotherWorkstationMeanwhileIsRefused) {
    const auto who = item("100", "ООО Ромашка");
    auto f = editor();
    f->setCounterparty("100");
    // The setter does more than the plain field: with no number typed, turning the flag on gives
    // the next free one, here 000000001. The other workstation's row below is written with exactly
    // this number.
    f->setSvedBoFlag(true);
    ASSERT_EQ(f->sved_bo_num, "000000001");
    // The hook runs inside save(), after the first check of the number and before the writes. It
    // opens a second connection to the same database file, so its row arrives as another
    // workstation's would, and only a check repeated at the time of writing can find it.
    f->beforeWrite = [&] {
        auto other = db::Database::open(prog.file("dat"));
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->exec(
            u"INSERT INTO table_dogovors (c_org, c_analb, ob_num, sved_bo_num, sved_bo_flag) "
            u"VALUES (?, ?, '5', '000000001', 1)",
            {kOrg, who}));
    };
    answers.expect(
        "Номер Бюджетного Обязательства \"000000001\" уже зарегистрирован !\nВведите другой "
        "номер.");
    EXPECT_FALSE(f->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(f->focus, form_dogovor_edit::Focus::ObligationNumber);
    EXPECT_FALSE(f->m_return_value);
    // The one contract with this number is the row the hook inserted; this editor has added
    // nothing to either table.
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors WHERE sved_bo_num = '000000001'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors_dop"), 0);

    // Under another number it is saved.
    f->beforeWrite = nullptr;
    // The editor stays usable after a refusal. With the hook removed no further row is inserted,
    // so the two contracts counted below are the other workstation's and this one.
    f->sved_bo_num = QStringLiteral("000000002");
    EXPECT_TRUE(f->save());
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors"), 2);
}

TEST_F(ContractEditor, TwoEmptyObligationNumbersClashOnlyWithTheFlag) {
    const auto who = item("100", "ООО Ромашка");
    // This contract is stored with no obligation number, and the save below adds a second one
    // without a number. Both are needed for the clash that follows.
    const auto stored = contract("1", who);
    auto f = editor();
    f->setCounterparty("100");
    EXPECT_TRUE(f->save()) << "without the flag nothing is compared";
    auto again = editor(stored);
    // With the flag on, an empty number is compared like any other and equals the empty number of
    // the contract saved above.
    again->sved_bo_flag = true;
    answers.expect("Номер Бюджетного Обязательства \"\" уже зарегистрирован !");
    EXPECT_FALSE(again->save());
}

TEST_F(ContractEditor, SavedTwiceKeepsItsKeyAndRenewsItsLines) {
    item("100", "ООО Ромашка");
    const auto naprd = enumeration("001", "01", "Образование");
    auto f = editor();
    f->setCounterparty("100");
    f->chooseKind(form_dogovor_edit::kStateContract);
    // Units are hundredths: 1234567 is 12345.67. The line price of 1000.0 entered below is
    // likewise read back as 100000 units.
    f->ob_sum = Money::fromUnits(1234567);
    f->ob_avans = Money::fromUnits(30000);
    f->ob_soder = "  Поставка угля ";
    f->ob_c_naprd = naprd;
    f->ob_date_end = QDate(2024, 12, 31);
    f->komment = "комментарий";
    f->sved_bo_flag = true;
    f->sved_bo_num = "БО-1";
    f->sved_bo_date = QDate(2024, 3, 11);
    // Sixty and thirty characters are the most these two fields take; one more is refused, as a
    // later test shows. Here they must come back uncut.
    f->dolruk = QString(60, QLatin1Char('Д'));
    f->numr_br = QString(30, QLatin1Char('7'));
    f->docosnk = "Протокол";
    f->fl_smp = true;
    // newLine calls the line editor with key 0. The three lines stay in the working lists until
    // save() gives them rows in the contract's tables.
    f->newLine(financingEditor(*f, 2024, 1000.0));
    f->newLine(goodsEditor(f->mat2(), "101"));
    f->newLine(goodsEditor(f->usl2(), "000010", "усл"));
    ASSERT_TRUE(f->save());
    const std::int64_t key = *f->m_return_value;
    EXPECT_EQ(count("SELECT c_org FROM table_dogovors WHERE c_tab = ?", {key}), kOrg);
    // Joins the row keys of the three child tables into one text, so that a single comparison
    // before and after the second save shows whether rows were replaced. All three subqueries use
    // the same bound key through ?1.
    const auto childKeys = [&] {
        auto rows = db->query(
            u"SELECT (SELECT group_concat(c_tab) FROM table_dogovors_cena WHERE c_dogovor = ?1), "
            u"(SELECT group_concat(c_tab) FROM table_dogovors_mat WHERE c_dogovor = ?1), "
            u"(SELECT group_concat(rowid) FROM table_dogovors_dop WHERE c_dogovor = ?1)",
            {key});
        return rows ? (*rows)[0][0].text() + "|" + (*rows)[0][1].text() + "|" + (*rows)[0][2].text()
                    : QString();
    };
    const QString first = childKeys();

    auto reopened = editor(key);
    EXPECT_EQ(reopened->counterpartyCode, "100");
    EXPECT_EQ(reopened->ob_vid, form_dogovor_edit::kStateContract);
    EXPECT_EQ(reopened->ob_sum, Money::fromUnits(1234567));
    EXPECT_EQ(reopened->ob_avans, Money::fromUnits(30000));
    // The blanks typed around the text are gone after the round trip, while those inside it stay.
    EXPECT_EQ(reopened->ob_soder, "Поставка угля");
    EXPECT_EQ(reopened->ob_c_naprd, naprd);
    EXPECT_EQ(reopened->ob_date_end, QDate(2024, 12, 31));
    EXPECT_EQ(reopened->ob_name, "Государственный контракт от 10.03.2024 № 000000001");
    EXPECT_TRUE(reopened->sved_bo_flag);
    EXPECT_EQ(reopened->sved_bo_num, "БО-1");
    EXPECT_EQ(reopened->sved_bo_date, QDate(2024, 3, 11));
    EXPECT_EQ(reopened->dolruk, QString(60, QLatin1Char('Д'))) << "as full as the field holds";
    EXPECT_EQ(reopened->numr_br, QString(30, QLatin1Char('7')));
    EXPECT_EQ(reopened->docosnk, "Протокол");
    EXPECT_TRUE(reopened->fl_smp);
    EXPECT_EQ(reopened->cena().count(), 1);
    EXPECT_EQ(reopened->mat2().count(), 1);
    EXPECT_EQ(reopened->usl2().count(), 1);
    ASSERT_TRUE(reopened->save()) << "its own obligation number is no clash";
    // Saving again updates the contract in place: the key is the same and there is still one row,
    // although the rows below it are replaced.
    EXPECT_EQ(*reopened->m_return_value, key);
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors_dop"), 1);
    const QString second = childKeys();
    EXPECT_NE(first, second) << "the lines are written anew";
    auto rows = db->query(
        u"SELECT i_year, vidb, type_kbk, statadm, razdel, cstat, vrash, stat, cena, sum_jan, "
        u"sum_dec, note FROM table_dogovors_cena WHERE c_dogovor = ?",
        {key});
    ASSERT_TRUE(rows && rows->size() == 1);
    const auto& r = (*rows)[0];
    EXPECT_EQ(r["i_year"].integer(), 2024);
    EXPECT_EQ(r["cstat"].text(), "0210000590");
    EXPECT_EQ(r["cena"].money(), Money::fromUnits(100000));
    EXPECT_EQ(r["sum_dec"].money(), Money::fromUnits(50000));
    EXPECT_EQ(r["note"].text(), "оплата");
    // Goods and services share one table and are told apart by gr: 2 for the lines of mat2, 3 for
    // those of usl2.
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors_mat WHERE c_dogovor = ? AND gr = '2' "
                    "AND kod = '101' AND kolm = 2 AND summ = 150.5",
                    {key}),
              1);
    EXPECT_EQ(
        count("SELECT count(*) FROM table_dogovors_mat WHERE c_dogovor = ? AND gr = '3'", {key}),
        1);
}

// The boxes of the position and of the termination's register number take more than their
// fields hold: a longer text is refused whole, and nothing is written.
TEST_F(ContractEditor, APositionOrATerminationNumberLongerThanItsFieldIsRefused) {
    item("100", "ООО Ромашка");
    struct Case {
        QString dolruk, numr_br;
        const char* message;
        form_dogovor_edit::Focus focus;
    } cases[] = {
        {QString(61, QLatin1Char('Д')), QString(), "Должность длиннее 60 символов",
         form_dogovor_edit::Focus::ManagerPost},
        {QString(), QString(31, QLatin1Char('7')),
         "Номер реестровой записи прекращения длиннее 30 символов",
         form_dogovor_edit::Focus::BreakNumber},
    };
    // Each case makes just one text a single character too long, 61 for 60 or 31 for 30, so the
    // message and the focus can only come from that field.
    for (const Case& c : cases) {
        auto f = editor();
        f->setCounterparty("100");
        f->dolruk = c.dolruk;
        f->numr_br = c.numr_br;
        answers.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(f->save()) << c.message;
        EXPECT_EQ(f->focus, c.focus);
        EXPECT_EQ(count("SELECT count(*) FROM table_dogovors"), 0);
    }
    EXPECT_TRUE(answers.finished());
}

// A new contract with lines of each kind, stopped at any row its save writes: nothing of it
// stays, and the open editor then saves it, once.
TEST_F(ContractEditor, ASaveStoppedAtAnyWriteLeavesNoContract) {
    item("100", "ООО Ромашка");
    // One editor serves all the runs. A save that is stopped must therefore leave its fields, its
    // working lists and its idea of being a new contract fit for the next attempt.
    auto f = editor();
    f->setCounterparty("100");
    f->chooseKind(form_dogovor_edit::kStateContract);
    f->ob_sum = Money::fromUnits(1234567);
    f->sved_bo_flag = true;
    f->sved_bo_num = "БО-1";
    f->newLine(financingEditor(*f, 2024, 1000.0));
    f->newLine(goodsEditor(f->mat2(), "101"));
    f->newLine(goodsEditor(f->usl2(), "000010", "усл"));
    bool finished = false;
    const auto faults = test::stopAtEachWrite(
        *db, answers, {}, [&] { return f->save(); }, &finished,
        test::kLogTables + QStringList{"admin"});
    // The sweep has to reach a save that runs to its end; without that, an empty list of faults
    // would say little about the later writes.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(faults.empty()) << test::describeRuns(faults);
    // Exactly one contract: the stopped saves left no row, and the one that got through did not
    // write a second.
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors"), 1);
}

TEST_F(ContractEditor, AFailedSaveLeavesTheContractAsItWas) {
    const auto who = item("100", "ООО Ромашка");
    const auto stored = contract("5", who);
    // The child rows are put straight into the tables, so that the failing save has something to
    // lose.
    ASSERT_TRUE(db->insert(u"table_dogovors_cena",
                           {{"c_dogovor", stored}, {"i_year", 2024}, {"cena", 10.0}}));
    ASSERT_TRUE(db->insert(u"table_dogovors_dop", {{"c_dogovor", stored}, {"numreestr", "R-1"}}));
    auto f = editor(stored);
    f->ob_soder = "изменено";
    // The register row cannot be written: the failure comes after the old lines were deleted.
    ASSERT_TRUE(
        db->execScript(u"CREATE TEMP TRIGGER refuse_dop BEFORE INSERT ON "
                       u"table_dogovors_dop BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    // Both messages are queued in the order they appear, first the error and then the notice that
    // nothing was written.
    answers.expect("Произошла ошибка");
    answers.expect("Запись не произведена, повторите попытку еще раз.");
    EXPECT_FALSE(f->save());
    EXPECT_FALSE(f->m_return_value);
    // RAISE(ABORT) takes back only the statement it stops. The old line, deleted earlier in the
    // same save, is there again only because save() undoes the whole of its work.
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors_cena WHERE c_dogovor = ?", {stored}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors_dop WHERE numreestr = 'R-1'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors WHERE ob_soder = 'изменено'"), 0);
}

TEST_F(ContractEditor, AContractDeletedOnAnotherWorkstationLeavesNoLines) {
    const auto who = item("100", "ООО Ромашка");
    const auto stored = contract("5", who);
    auto f = editor(stored);
    f->newLine(financingEditor(*f, 2024, 500.0));
    f->newLine(goodsEditor(f->mat2(), "101"));
    // The contract goes after the editor has loaded it, so the editor still holds its key. An
    // UPDATE that meets no row is no error in SQL, so save() has to notice this itself.
    ASSERT_TRUE(db->exec(u"DELETE FROM table_dogovors WHERE c_tab = ?", {stored}));
    answers.expect("Договор не найден: он удален на другом рабочем месте.");
    EXPECT_FALSE(f->save());
    EXPECT_FALSE(f->m_return_value);
    // Without that check the lines and the register row would be inserted under a key that no
    // contract has any longer.
    for (const char* t : {"table_dogovors_dop", "table_dogovors_cena", "table_dogovors_mat"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(t).toUtf8().constData()), 0)
            << t;
    }
}

// What another workstation saves of a contract while its window is open here: the contract,
// its register row or one of its lines. The save here is refused and writes nothing over it.
TEST_F(ContractEditor, AContractChangedOnAnotherWorkstationIsNotWrittenOver) {
    const auto who = item("100", "ООО Ромашка");
    struct Case {
        const char* what;
        const char* sql;
    };
    const Case cases[] = {
        {"the contract", "UPDATE table_dogovors SET komment = 'там' WHERE c_tab = ?1"},
        {"its register row",
         "INSERT INTO table_dogovors_dop (c_dogovor, numreestr) VALUES (?1, 'там')"},
        {"a financing line",
         "INSERT INTO table_dogovors_cena (c_dogovor, i_year, note) VALUES (?1, 2024, 'там')"},
        {"a goods line",
         "INSERT INTO table_dogovors_mat (c_dogovor, gr, kod) VALUES (?1, '2', 'там')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a contract of its own, so a change made for one case cannot cause the
        // refusal in the next.
        const auto stored = contract("5", who);
        auto f = editor(stored);
        f->komment = "здесь";
        f->newLine(financingEditor(*f, 2024, 500.0));
        // The change has to come after the editor has read the contract; made earlier, it would be
        // loaded as the present state and the save would go through. The child table cases add a
        // row and leave the contract's own row alone, so comparing that row would not be enough.
        ASSERT_TRUE(db->exec(QString::fromUtf8(c.sql), {stored}));
        answers.expect(test::kChangedElsewhere);
        EXPECT_FALSE(f->save());
        EXPECT_TRUE(answers.finished());
        EXPECT_FALSE(f->m_return_value);
        EXPECT_EQ(count("SELECT count(*) FROM table_dogovors WHERE komment = 'здесь'"), 0);
        // 500 is the price of the line added in this window, so a count of 0 shows that the
        // refused save did not reach the lines either.
        EXPECT_EQ(count("SELECT count(*) FROM table_dogovors_cena WHERE cena = 500"), 0);
        EXPECT_EQ(f->komment, "здесь") << "what was typed stays in the window";
    }

    // The editor's own saves one after another go through.
    const auto stored = contract("6", who);
    auto f = editor(stored);
    f->newLine(financingEditor(*f, 2024, 700.0));
    ASSERT_TRUE(f->save());
    f->komment = "второе";
    // The first save changed the stored rows itself. The editor has to take them as its new
    // starting point, or this second save would be refused as a change made elsewhere.
    ASSERT_TRUE(f->save());
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors WHERE c_tab = ? AND komment = 'второе'",
                    {stored}),
              1);
    // The line was written by both saves, yet one row remains, because a save replaces the stored
    // lines and does not add to them.
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors_cena WHERE c_dogovor = ?", {stored}), 1);
}

TEST_F(ContractEditor, CancellingANewContractWithLinesLeavesNoRow) {
    item("100", "ООО Ромашка");
    QString lists;
    {
        // The inner block ends the editor's life without a save, which is what cancelling comes to
        // here.
        auto f = editor();
        f->setCounterparty("100");
        f->newLine(financingEditor(*f, 2024, 500.0));
        f->newLine(goodsEditor(f->mat2(), "101"));
        f->newLine(goodsEditor(f->usl2(), "000010"));
        // The name is copied out, because it is needed after the editor is gone. Checking that the
        // list exists first gives the later check its meaning.
        lists = f->cNameCursorCena;
        EXPECT_TRUE(db->cursorExists(lists));
    }
    EXPECT_FALSE(db->cursorExists(lists)) << "the working lists go with the editor";
    for (const char* t :
         {"table_dogovors", "table_dogovors_dop", "table_dogovors_cena", "table_dogovors_mat"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(t).toUtf8().constData()), 0)
            << t;
    }
}

TEST_F(ContractEditor, LineButtonsAskForALineAndNewKeysPassDeletedOnes) {
    auto f = editor();
    const auto edit = financingEditor(*f, 2024, 100.0);
    answers.expect("Выберите запись для редактировния.");
    // No key means that no line is selected. The editor answers with the message and does not call
    // the line editor, and deleting likewise stops before its question.
    EXPECT_FALSE(f->editLine(std::nullopt, edit));
    answers.expect("Выберите запись для удаления.");
    EXPECT_FALSE(f->deleteLine(f->cena(), std::nullopt));
    EXPECT_EQ(f->cena().count(), 0) << "no question was asked";

    const auto one = f->newLine(edit);
    const auto two = f->newLine(edit);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(*one, 1);
    answers.expect("Удалить параметр  ???", ui::kAnswerNo);
    EXPECT_FALSE(f->deleteLine(f->cena(), two));
    answers.expect("Удалить параметр  ???", ui::kAnswerYes);
    EXPECT_TRUE(f->deleteLine(f->cena(), two));
    // Keys 1 and 2 were given and 2 was deleted. The largest key left is 1, so taking one more
    // than that would give out 2 a second time.
    const auto three = f->newLine(edit);
    ASSERT_TRUE(three);
    EXPECT_GT(*three, *two) << "a new line never takes the key of one deleted meanwhile";
    EXPECT_EQ(f->editLine(one, edit), one) << "a line rewritten keeps its key and place";
    EXPECT_EQ(keys(f->cena()), (std::vector<std::int64_t>{*one, *three}));
    EXPECT_TRUE(answers.finished());
}

TEST_F(ContractEditor, LoadedLinesTakeTheirNamesAndUnitsFromTheDirectories) {
    // The file has to be there before the editor is opened, since names are looked up while the
    // lines are loaded.
    writeClassifier();
    const auto who = item("100", "ООО Ромашка");
    const auto stored = contract("5", who);
    ASSERT_TRUE(db->insert(u"materspr", {{"kod", "101"}, {"immat", "Уголь"}, {"edizm", "т"}}));
    ASSERT_TRUE(db->insert(u"table_spr_uslugi",
                           {{"gr", "00"}, {"kod", "000010"}, {"im", "Вывоз"}, {"edizm", "рейс"}}));
    // Code 101 is in the goods directory and 999 is not. Both rows are stored with the unit кг, so
    // whatever unit is shown afterwards cannot be the stored one.
    for (const char* kod : {"101", "999"}) {
        ASSERT_TRUE(db->insert(
            u"table_dogovors_mat",
            {{"c_dogovor", stored}, {"gr", "2"}, {"kod", kod}, {"edizm", "кг"}, {"kolm", 1.0}}));
    }
    ASSERT_TRUE(
        db->insert(u"table_dogovors_mat",
                   {{"c_dogovor", stored}, {"gr", "3"}, {"kod", "000010"}, {"edizm", "ч"}}));
    // A row of another group does not belong to either list.
    ASSERT_TRUE(
        db->insert(u"table_dogovors_mat", {{"c_dogovor", stored}, {"gr", "1"}, {"kod", "7"}}));
    // The lines are inserted as 2025, then 2024 with budget kind 2, then 2024 with kind 1, the
    // reverse of the order expected in the list. They also cover a known product code, an unknown
    // one and none.
    struct Line {
        int year;
        const char* vidb;
        const char* type;
        const char* razdel;
        const char* kbk_ist;
        const char* okp;
    } lines[] = {
        {2025, "1", "10", "07", "", "151000"},
        {2024, "2", "31", "", "000 01050201100000510", "999999"},
        {2024, "1", "32", "", " 000 0106 ", ""},
    };
    for (const auto& l : lines) {
        ASSERT_TRUE(db->insert(u"table_dogovors_cena", {{"c_dogovor", stored},
                                                        {"i_year", l.year},
                                                        {"vidb", l.vidb},
                                                        {"type_kbk", l.type},
                                                        {"statadm", "075"},
                                                        {"razdel", l.razdel},
                                                        {"cstat", "02100"},
                                                        {"vrash", "244"},
                                                        {"stat", "226"},
                                                        {"kbk_ist", l.kbk_ist},
                                                        {"kod_okp", l.okp}}));
    }
    auto f = editor(stored);
    auto cena = f->cena().rows({"i_year", "vidb", "kbk", "immat"});
    ASSERT_TRUE(cena && cena->size() == 3);
    EXPECT_EQ((*cena)[0][2].text(), "0000106") << "by year, then budget kind";
    EXPECT_EQ((*cena)[0][3].text(), "") << "a line without a product code";
    EXPECT_EQ((*cena)[1][1].text(), "2");
    EXPECT_EQ((*cena)[1][2].text(), "00001050201100000510");
    EXPECT_EQ((*cena)[1][3].text(), "") << "a code the classifier lacks has no name";
    // For type 10 the parts are joined without padding: 075, 07, 02100, 244 and 226 give
    // 0750702100244226, even though the second and third are shorter than in other lines.
    EXPECT_EQ((*cena)[2][2].text(), "0750702100244226") << "the parts as they stand";
    EXPECT_EQ((*cena)[2][3].text(), "Оборудование энергетическое");

    auto goods = f->mat2().rows({"kod", "edizm", "im"});
    ASSERT_TRUE(goods && goods->size() == 2);
    EXPECT_EQ((*goods)[0][1].text(), "т") << "the directory's unit, not the stored one";
    EXPECT_EQ((*goods)[0][2].text(), "Уголь");
    EXPECT_EQ((*goods)[1][0].text(), "999");
    EXPECT_EQ((*goods)[1][1].text(), "") << "an item gone from the directory";
    EXPECT_EQ((*goods)[1][2].text(), "");
    auto services = f->usl2().rows({"kod", "edizm", "im"});
    ASSERT_TRUE(services && services->size() == 1);
    EXPECT_EQ((*services)[0][1].text(), "рейс");
    EXPECT_EQ((*services)[0][2].text(), "Вывоз");

    // The save writes what the working lists hold and not what was loaded from the tables, so the
    // unit emptied for item 999 is stored empty as well.
    ASSERT_TRUE(f->save());
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors_mat WHERE c_dogovor = ? AND kod = '999' "
                    "AND edizm = ''",
                    {stored}),
              1)
        << "saved without a unit";
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors_mat WHERE gr = '1'"), 0)
        << "a row of another group is lost at the save";
    EXPECT_EQ(count("SELECT count(*) FROM table_dogovors_cena WHERE c_dogovor = ?", {stored}), 3);
}

TEST_F(ContractEditor, AStoredContractWithoutRegisterRowKeepsTheDefaults) {
    const auto tip = enumeration("003", "B", "Изменение", true);
    const auto who = item("100", "ООО Ромашка");
    const auto bank = requisites("Ромашка, другой счёт");
    // Only the contract's row is made, with no register row beside it; the register kind must then
    // come from the default entry, as for a new contract.
    const auto stored = contract("5", who);
    ASSERT_TRUE(db->update(
        u"table_dogovors",
        {{"c_brek", bank}, {"ob_vid", 2}, {"ob_name", "Свой текст"}, {"id_oper_bo", 999}},
        u"c_tab = ?", {stored}));
    auto f = editor(stored);
    EXPECT_EQ(f->c_tipsved, tip);
    EXPECT_EQ(f->c_brek, bank) << "the stored requisites replace the item's";
    EXPECT_EQ(f->ob_name, "Свой текст") << "the stored name stands";
    EXPECT_FALSE(f->executiveDocument().boxEnabled);
    EXPECT_EQ(f->id_oper_bo, 0) << "a posting that no longer exists is no link";
    ASSERT_TRUE(f->save());
    // The default shown in the editor becomes a stored value: the save creates the register row
    // and writes the kind into it.
    EXPECT_EQ(count("SELECT c_tipsved FROM table_dogovors_dop WHERE c_dogovor = ?", {stored}), tip);
    // The link to posting 999 was dropped on loading, and the save writes that 0 back over the
    // stored key.
    EXPECT_EQ(count("SELECT id_oper_bo FROM table_dogovors WHERE c_tab = ?", {stored}), 0);
}

TEST_F(ContractEditor, AStoredStateContractKeepsItsExecutiveDocumentTicked) {
    const auto who = item("100", "ООО Ромашка");
    const auto stored = contract("5", who);
    ASSERT_TRUE(db->update(u"table_dogovors", {{"ob_vid", 2}}, u"c_tab = ?", {stored}));
    ASSERT_TRUE(db->insert(u"table_dogovors_dop", {{"c_dogovor", stored}, {"ispoldoc", true}}));
    auto f = editor(stored);
    // Loading sets the stored tick and disables the box but does not clear it. Choosing this kind
    // by hand does clear it, so loading a contract must not go through the same step.
    EXPECT_TRUE(f->ispoldoc);
    EXPECT_FALSE(f->executiveDocument().boxEnabled);
}

TEST(ContractKbk, TypeTenJoinsThePartsAsTheyStandSourcesLoseTheirBlanks) {
    // The size limits only the cstat part: with 7, 0210000590 is cut to 0210000, with 10 it is
    // taken whole. Type 10 ignores kbk_ist, so "x y" leaves no trace in 07724. Types 31 and 32 use
    // kbk_ist alone, with its blanks removed, so " 0 0 " gives 00.
    struct Case {
        const char* type;
        const char* statadm;
        const char* razdel;
        const char* cstat;
        const char* vrash;
        const char* stat;
        const char* kbk_ist;
        int size;
        const char* shown;
    } cases[] = {
        {"10", "075", "0702", "0210000590", "244", "226", "", 10, "07507020210000590244226"},
        {"10", "075", "0702", "0210000590", "244", "226", "", 7, "07507020210000244226"},
        {"10", "07", "7", "", "24", "", "x y", 10, "07724"},
        {"31", "075", "0702", "", "", "", "075 01050201100000510", 10, "07501050201100000510"},
        {"32", "", "", "", "", "", " 0 0 ", 10, "00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            contractKbk(c.type, c.statadm, c.razdel, c.cstat, c.vrash, c.stat, c.kbk_ist, c.size),
            QString::fromUtf8(c.shown))
            << c.shown;
    }
}

}  // namespace
}  // namespace vorn::treasury
