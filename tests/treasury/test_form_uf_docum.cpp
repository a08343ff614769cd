/*
 * Drives the notice editor without its windows: the template list, the print and the name prompt
 * are callbacks that the fixture answers. A new notice is a row in UF_Docum as soon as it is
 * opened, so that lines in UF_Docum_Table can refer to it, and m_Flag_DelDoc marks that row for
 * deletion if the editor is left unsaved. A stored notice is compared with the database on saving,
 * so that another workstation's change is not lost. The upper list sets Id_docum_table, the
 * clarified document whose new details the lower list shows. The remaining tests cover numbering,
 * templates, copying and the filling in of requisites.
 */
#include "treasury/notices/form_uf_docum.h"

#include "changed_elsewhere.h"
#include "notice_fixture.h"
#include "treasury/notices/notice_templates.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/fake_windows.h"
#include "ui/panels/m_grid_panel.h"

namespace vorn::treasury {
namespace {

// Holds the scripted answers and a record of what the editor asked for. The callbacks read these
// members when they are called, so a test may change listAnswer, printAnswer or lineToWrite while
// an editor is open.
class NoticeEditor : public test::NoticeDatabase {
protected:
    // What the template list is to answer, once per opening.
    std::function<grids::SelectAny2Result(grids::form_select_any2&)> listAnswer =
        [](grids::form_select_any2&) { return grids::SelectAny2Result{}; };

    // Opens an editor and returns it still open. An id of -1 makes a new notice; destroying the
    // result closes the editor, which for an unsaved new notice deletes its row.
    std::unique_ptr<form_uf_docum> editor(std::int64_t id = -1, bool print = false,
                                          bool copy = false) {
        auto f = std::make_unique<form_uf_docum>(
            *session,
            [this](grids::form_select_any2& list) {
                ++listShown;
                return listAnswer(list);
            },
            [this](std::int64_t key) {
                printed.push_back(key);
                return printAnswer;
            },
            [](const QString&, const grids::EnterStringResult&) {
                // The prompt for a template's name is accepted with this one name, which the
                // template test looks for in the table.
                return grids::EnterStringResult{true, QStringLiteral("Мой шаблон")};
            });
        // False when open has done its work without needing a window, as with the print flag.
        shown = f->open(id, print, copy);
        return f;
    }
    // The two lists of the editor, with a line editor that writes `lineToWrite`.
    void lists(form_uf_docum& f) {
        // Made before the two panels, which are given a reference to it.
        functions = std::make_unique<panels::ad_main_functions>(*db, session->pub, windows);
        upper = std::make_unique<panels::GridPanelState>(*db, session->pub, *functions, answers);
        lower = std::make_unique<panels::GridPanelState>(*db, session->pub, *functions, answers);
        // The columns and queries have to be described before Init loads the lists.
        f.describeLines(
            *upper, *lower,
            [this](std::int64_t notice, std::optional<std::int64_t> line,
                   std::optional<std::int64_t> clarified, std::optional<int> fund) -> int {
                // Notes each opening of the line editor as "notice line clarified fund", with "-"
                // for a value not passed. That keeps an absent clarified document apart from one
                // passed as -1.
                opened << QStringLiteral("%1 %2 %3 %4")
                              .arg(notice)
                              .arg(line ? QString::number(*line) : "-")
                              .arg(clarified ? QString::number(*clarified) : "-")
                              .arg(fund ? QString::number(*fund) : "-");
                // -1 says that no line was written, as when the line editor is cancelled.
                return lineToWrite ? lineToWrite(notice, clarified.value_or(-1)) : -1;
            });
        for (auto* p : {upper.get(), lower.get()}) {
            p->m_button_visible(QStringLiteral("init добавить редактировать удалить"));
        }
        // The upper list loads first: it chooses the clarified document by which the lower one is
        // filled.
        ASSERT_TRUE(upper->Init());
        ASSERT_TRUE(lower->Init());
    }
    QStringList shownColumn(panels::GridPanelState& p, const char* column) {
        QStringList out;
        for (int r = 0; r < p.model().rowCount(); ++r) {
            out << p.model().value(r, column).text().trimmed();
        }
        return out;
    }

    bool shown = false;
    int listShown = 0;
    std::vector<std::int64_t> printed;
    bool printAnswer = true;
    test::FakeWindows windows;
    std::unique_ptr<panels::ad_main_functions> functions;
    std::unique_ptr<panels::GridPanelState> upper;
    std::unique_ptr<panels::GridPanelState> lower;
    QStringList opened;
    std::function<int(std::int64_t notice, std::int64_t clarified)> lineToWrite;
};

TEST_F(NoticeEditor, ProposesNumbersOverEveryOrganisationsNoticesOfTheWorkingYear) {
    // The editor lives only to the end of this statement, and its unsaved notice goes with it.
    EXPECT_EQ(editor()->h.NOM_UF, "1") << "the year's first";
    ASSERT_TRUE(db->exec(u"DELETE FROM UF_Docum"));
    notice("11", QDate(2024, 1, 5));
    notice("12а", QDate(2024, 2, 5), kOrg + 1);
    notice("99", QDate(2023, 12, 31));
    notice("б/н", QDate(2024, 2, 6));
    // The highest number of 2024 plus one, taken from the leading digits: "12а" counts as 12
    // although it belongs to another organisation, "б/н" has no number, and 99 is of the year
    // before.
    EXPECT_EQ(editor()->h.NOM_UF, "13");
}

TEST_F(NoticeEditor, ANewNoticeIsARowAtOnceAndCancelTakesItWithItsLines) {
    // Set before the editor opens, since a new notice takes its default for DOL_RUK from this
    // parameter.
    ASSERT_TRUE(session->oorg.SetParamAdmins("DOL_RUK_UBP", "Директор"));
    auto f = editor();
    EXPECT_TRUE(shown);
    EXPECT_EQ(listShown, 1) << "the template list comes before the window";
    EXPECT_EQ(f->caption(), "Создание: Уведомления об уточнении вида и принадлежности платежа...");
    ASSERT_GT(f->m_id_edit, 0);
    EXPECT_TRUE(f->m_Flag_DelDoc());
    EXPECT_EQ(f->h.DATE_UF, kWorking);
    EXPECT_EQ(f->h.DATE_POD, kWorking);
    EXPECT_EQ(f->h.DOL_RUK, "Директор");
    EXPECT_EQ(
        count("SELECT count(*) FROM UF_Docum WHERE ID = ? AND ID_Org = ?", {f->m_id_edit, kOrg}),
        1);
    // A line with -1 is a clarified document; the next one, made with its key, is a new detail
    // under it. Both levels must go with the notice.
    const auto a = line(f->m_id_edit, -1);
    line(f->m_id_edit, a);
    // A cancelled editor answers -1 in place of a key.
    EXPECT_EQ(f->cancel(), -1);
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table"), 0);
}

TEST_F(NoticeEditor, ClosingANewNoticeUnsavedLeavesNothing) {
    std::int64_t id = 0;
    {
        // No cancel here: the editor just goes out of scope, so the clearing up has to happen on
        // destruction as well.
        auto f = editor();
        id = f->m_id_edit;
        line(id, -1);
    }
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum WHERE ID = ?", {id}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table"), 0);
}

TEST_F(NoticeEditor, CancelOnAStoredNoticeKeepsItsHeaderAndLines) {
    const auto id = notice("5", QDate(2024, 3, 1));
    ASSERT_TRUE(
        db->exec(u"UPDATE UF_Docum SET NAME_BUD = 'Бюджет', DOL_RUK = '' WHERE ID = ?", {id}));
    ASSERT_TRUE(session->oorg.SetParamAdmins("DOL_RUK_UBP", "Директор"));
    auto f = editor(id);
    EXPECT_EQ(listShown, 0);
    EXPECT_EQ(f->caption(),
              "Редактирование: Уведомления об уточнении вида и принадлежности платежа...");
    EXPECT_FALSE(f->m_Flag_DelDoc());
    EXPECT_EQ(f->h.DOL_RUK, "") << "the stored value, empty too, over the parameter";
    f->h.NAME_BUD = "Другой";
    // Lines are stored at once, apart from the header. Cancel drops the header typed in the window
    // but does not take back lines of a stored notice.
    line(id, -1);
    f->cancel();
    f.reset();
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum WHERE ID = ? AND NAME_BUD = 'Бюджет'", {id}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table WHERE ID_Docum = ?", {id}), 1);
}

TEST_F(NoticeEditor, SaveWritesTheHeaderUnderTheWorkingOrganisation) {
    const auto id = notice("5", QDate(2024, 3, 1), kOrg + 1);
    auto f = editor(id);
    f->h.NOM_UF = "  6 ";
    // The position in the list is one more than the stored code, so position 4 is written as
    // FUND_SOURCE '3'.
    f->h.fundPosition = 4;
    f->h.PASP2 = "выдан";
    // The notice was made under another organisation. Saving returns its key and moves it to the
    // working one, with the spaces around the number cut off.
    EXPECT_EQ(f->save(), int(id));
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum WHERE ID = ? AND ID_Org = ? AND NOM_UF = '6' "
                    "AND FUND_SOURCE = '3' AND PASP2 = 'выдан'",
                    {id, kOrg}),
              1);
}

// The registry lists a notice under the month of its date: without one it would stand in no
// month's list.
TEST_F(NoticeEditor, ANoticeIsNotSavedWithoutItsDate) {
    const auto id = notice("5", QDate(2024, 3, 1));
    auto f = editor(id);
    f->h.DATE_UF = QDate();
    // Changed along with the date, so that the '5' found below proves that no part of the header
    // was written.
    f->h.NOM_UF = "6";
    test::ScriptedAnswers answers;
    answers.expect("Введите дату уведомления");
    EXPECT_EQ(f->save(), std::nullopt);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum WHERE ID = ? AND NOM_UF = '5' AND "
                    "DATE_UF = '2024-03-01'",
                    {id}),
              1);
}

TEST_F(NoticeEditor, ANoticeDeletedOnAnotherWorkstationIsNotSaved) {
    const auto id = notice("5", QDate(2024, 3, 1));
    auto f = editor(id);
    ASSERT_TRUE(db->exec(u"DELETE FROM UF_Docum WHERE ID = ?", {id}));
    test::ScriptedAnswers answers;
    answers.expect("Уведомление не найдено: оно удалено на другом рабочем месте.");
    // An UPDATE that meets no row is no error in SQL, so the editor has to notice it itself. It
    // must not bring the deleted notice back either.
    EXPECT_EQ(f->save(), std::nullopt);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum"), 0);
}

// Another workstation's change made while the window was open is not written over; the
// editor's own saves one after another go through.
TEST_F(NoticeEditor, AChangeMadeElsewhereWhileOpenIsNotWrittenOver) {
    const auto id = notice("5", QDate(2024, 3, 1));
    auto f = editor(id);
    // The other workstation changes a different field from the one edited here, and the save is
    // still refused: the row is judged as a whole, not field by field.
    ASSERT_TRUE(db->exec(u"UPDATE UF_Docum SET NAME_ISP = 'Петрова' WHERE ID = ?", {id}));
    f->h.NOM_UF = "6";
    test::ScriptedAnswers answers;
    answers.expect(test::kChangedElsewhere);
    EXPECT_EQ(f->save(), std::nullopt);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum WHERE ID = ? AND NOM_UF = '5' AND "
                    "NAME_ISP = 'Петрова'",
                    {id}),
              1);
    // What was typed stays in the window after the refusal.
    EXPECT_EQ(f->h.NOM_UF, "6");

    auto g = editor(id);
    g->h.NOM_UF = "7";
    ASSERT_TRUE(g->save());
    g->h.NOM_UF = "8";
    // The first save changed the row too. The editor must take its own result as the new state to
    // compare with, or this second save would be refused as a change made elsewhere.
    EXPECT_TRUE(g->save());
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum WHERE ID = ? AND NOM_UF = '8'", {id}), 1);
}

TEST_F(NoticeEditor, PrintSavesANewNoticeAndClosesOnlyWhenItPrinted) {
    auto f = editor();
    const auto id = f->m_id_edit;
    printAnswer = false;
    EXPECT_FALSE(f->cmdPrint()) << "the choice of form left: the window stays";
    EXPECT_EQ(printed, std::vector<std::int64_t>{id});
    // The notice is saved before the form is chosen, so it is kept even though nothing was
    // printed.
    EXPECT_FALSE(f->m_Flag_DelDoc());
    printAnswer = true;
    EXPECT_TRUE(f->cmdPrint());
    f->cancel();
    f.reset();
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum WHERE ID = ?", {id}), 1)
        << "printed is saved: a later cancel keeps it";
}

TEST_F(NoticeEditor, ThePrintFlagPrintsWithoutAWindow) {
    const auto id = notice("5", QDate(2024, 3, 1));
    // With the print flag, open prints the stored notice itself and shows neither the window nor
    // the template list.
    auto f = editor(id, true);
    EXPECT_FALSE(shown);
    EXPECT_EQ(printed, std::vector<std::int64_t>{id});
    EXPECT_EQ(listShown, 0);
}

TEST_F(NoticeEditor, ACopyIsANewRowWithEveryHeaderValueAndNoLines) {
    const auto id = notice("5", QDate(2024, 3, 1), kOrg, "2");
    // The source has a line, so the count of 0 at the end shows that lines are not copied.
    line(id, -1);
    auto f = editor(id, false, true);
    EXPECT_EQ(f->caption(),
              "Копирование: Уведомления об уточнении вида и принадлежности платежа...");
    ASSERT_GT(f->m_id_edit, id);
    EXPECT_TRUE(f->m_Flag_DelDoc());
    // The copy keeps the source's number and date; it does not take the next free number or the
    // working date.
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum WHERE ID = ? AND NOM_UF = '5' AND "
                    "DATE_UF = '2024-03-01' AND FUND_SOURCE = '2'",
                    {f->m_id_edit}),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table WHERE ID_Docum = ?", {f->m_id_edit}), 0);
}

TEST_F(NoticeEditor, ThePayerFillsAccountInnAndKppOverWhatWasTyped) {
    const auto payer = requisites("ООО Плательщик", "40702810", "7701", "770101");
    const auto participant = requisites("Школа", "03101");
    const auto body = requisites("Финорган", "02101");
    auto f = editor();
    // Typed first, to show that choosing a payer replaces what stands in these fields.
    f->h.BS_PL = "typed";
    f->h.INN_PL = "typed";
    EXPECT_TRUE(f->setPayer(payer));
    EXPECT_EQ(f->h.BS_PL, "40702810");
    EXPECT_EQ(f->h.INN_PL, "7701");
    EXPECT_EQ(f->h.KPP_PL, "770101");
    // -1 means no payer. The call answers false and resets ID_PL, but leaves the account, INN and
    // KPP as they are.
    EXPECT_FALSE(f->setPayer(-1));
    EXPECT_EQ(f->h.ID_PL, -1);
    EXPECT_EQ(f->h.INN_PL, "7701") << "clearing keeps them";
    // Neither LS_UBP nor LS_FO is filled yet. One of the two is enough to turn the mark white, as
    // the next steps show from each side.
    EXPECT_EQ(f->accountsMark(), form_uf_docum::kYellow);
    EXPECT_TRUE(f->setParticipant(participant));
    EXPECT_EQ(f->h.LS_UBP, "03101");
    EXPECT_EQ(f->accountsMark(), form_uf_docum::kWhite) << "either account will do";
    f->h.LS_UBP.clear();
    EXPECT_TRUE(f->setFinancialBody(body));
    EXPECT_EQ(f->h.LS_FO, "02101");
    EXPECT_EQ(f->accountsMark(), form_uf_docum::kWhite);
    // A value of spaces alone counts as not filled in.
    EXPECT_EQ(form_uf_docum::neededMark(" "), form_uf_docum::kLightYellow);
}

TEST_F(NoticeEditor, TemplatesKeepTheirDatesAsDaysFromTheWorkingDate) {
    const auto payer = requisites("ООО Плательщик", "40702810", "7701", "770101");
    // The list's Add button stores the header as a template. This runs at the opening of a new
    // notice and again on cmdTemplate.
    listAnswer = [](grids::form_select_any2& list) {
        list.m_BtAdd();
        return list.result;
    };
    {
        auto f = editor();
        EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Template"), 1) << "made from the defaults";
        // Removes the template made at opening, so that the one stored by cmdTemplate is the only
        // row.
        ASSERT_TRUE(db->exec(u"DELETE FROM UF_Docum_Template"));
        f->h.DATE_UF = kWorking.addDays(3);
        f->h.DATE_ZF = QDate();
        f->h.DATE_POD = kWorking.addDays(-100);
        f->h.NOM_UF.clear();
        f->setPayer(payer);
        // Changed after the payer was chosen, to see later which of the two values a template
        // brings back.
        f->h.INN_PL = "свой";
        f->h.fundPosition = 3;
        f->cmdTemplate();
        f->cancel();
    }
    // DATE_UF lies 3 days after the working date, so 3 is stored. A missing date is stored as
    // -100, the same value as a real date 100 days before.
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Template WHERE ID_Org = ? AND NAME = 'Мой "
                    "шаблон' AND Rang = 0 AND DATE_UF = 3 AND DATE_ZF = -100 AND DATE_POD = -100",
                    {kOrg}),
              1);
    const auto id = count("SELECT ID FROM UF_Docum_Template");

    // Another working date shows that the stored offset is counted anew: 3 days from 20 May is 23
    // May.
    session->odate.SetCurDate(QDate(2024, 5, 20));
    // From here the list is answered with OK, which applies the template it stands on.
    listAnswer = [](grids::form_select_any2& list) {
        list.cmdOk();
        return list.result;
    };
    auto f = editor();
    EXPECT_EQ(f->h.DATE_UF, QDate(2024, 5, 23));
    EXPECT_EQ(f->h.DATE_ZF, QDate());
    EXPECT_EQ(f->h.DATE_POD, QDate()) << "100 days before reads back as no date";
    EXPECT_EQ(f->h.NOM_UF, "") << "an empty template number clears the number";
    EXPECT_EQ(f->h.ID_PL, payer);
    EXPECT_EQ(f->h.INN_PL, "свой") << "the template's value over what the picker filled";
    EXPECT_EQ(f->h.fundPosition, 1) << "a template holds no kind of funds";
    // Applying a template raises its Rang, here from 0 to 1; the list puts the most used first.
    EXPECT_EQ(count("SELECT Rang FROM UF_Docum_Template WHERE ID = ?", {id}), 1);

    ASSERT_TRUE(db->exec(u"UPDATE UF_Docum_Template SET NOM_UF = '77'"));
    f->h.NOM_UF = "8";
    f->applyTemplate(id);
    // Only an empty number in the template has an effect, as seen above; '77' does not replace the
    // 8.
    EXPECT_EQ(f->h.NOM_UF, "8") << "a template's number is not taken";

    // Overwrite keeps the name and raises the use.
    f->h.NAME_BUD = "Новое имя бюджета";
    listAnswer = [](grids::form_select_any2& list) {
        list.m_BtUpdate();
        return list.result;
    };
    f->cmdTemplate();
    // Rang has gone up three times: the choice at opening, applyTemplate, and this overwrite. The
    // row keeps its ID, so it was updated and not replaced.
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Template WHERE ID = ? AND Rang = 3 AND "
                    "NAME = 'Мой шаблон' AND NAME_BUD = 'Новое имя бюджета'",
                    {id}),
              1);
}

TEST_F(NoticeEditor, TheTemplateListShowsOnlyTheOrganisationsByUseThenName) {
    NoticeTemplates mine(*db, kOrg, kWorking);
    NoticeTemplates theirs(*db, kOrg + 1, kWorking);
    NoticeHeader h;
    // Added out of alphabetical order, so that the order of insertion cannot pass for the order by
    // name.
    ASSERT_TRUE(mine.add("Б", h));
    ASSERT_TRUE(mine.add("А", h));
    ASSERT_TRUE(mine.add("В", h));
    ASSERT_TRUE(theirs.add("Чужой", h));
    ASSERT_TRUE(db->exec(u"UPDATE UF_Docum_Template SET Rang = 2 WHERE NAME = 'В'"));
    auto list = mine.list(answers);
    QStringList names;
    for (int r = 0; r < list->list().rowCount(); ++r) {
        names << list->list().text(r, 1).trimmed();
    }
    // "В" leads with its Rang of 2; "А" and "Б" both have 0 and follow by name. The other
    // organisation's template is absent.
    EXPECT_EQ(names, QStringList({"В", "А", "Б"}));
}

TEST_F(NoticeEditor, TheUpperListChoosesTheLowerListsClarifiedDocument) {
    auto f = editor();
    const auto id = f->m_id_edit;
    // Entered first but numbered 2, so the upper list shows its order by number and not by entry.
    const auto b = line(id, -1,
                        {{"KOD_DOC", "PP"},
                         {"NAME_PP", "Платежное поручение"},
                         {"NOM_PP", "2"},
                         {"SUM_PP", 5.0},
                         {"KBK", "07507010000000000244225"},
                         {"TYPE_KBK", "10"}});
    const auto a = line(id, -1, {{"KOD_DOC", "PP"}, {"NOM_PP", "1"}, {"PURPOSE", "Оплата"}});
    line(id, a, {{"SUM_PP", 7.0}, {"СNAME_PP", "Новый"}});
    line(id, b, {{"SUM_PP", 3.0}});
    line(id, b, {{"SUM_PP", 1.0}});
    lists(*f);
    EXPECT_EQ(shownColumn(*upper, "NOM_PP"), QStringList({"1", "2"}));
    // The code and the name of the document joined; without a name only the code is left, once
    // shownColumn has trimmed it.
    EXPECT_EQ(shownColumn(*upper, "doc"), QStringList({"PP", "PP Платежное поручение"}));
    // The 23 digits are shown in groups of 3, 4, 10, 3 and 3, and an empty code stays empty
    // without dashes.
    EXPECT_EQ(shownColumn(*upper, "kbk_view"), QStringList({"", "075-0701-0000000000-244-225"}));
    EXPECT_EQ(upper->headers().first(), "Тип") << "the running number stands under Тип";
    EXPECT_EQ(upper->headers().last(), "платежа");
    // After Init the first row is already chosen, so the lower list has a document to show without
    // a click.
    EXPECT_EQ(f->Id_docum_table, a);
    EXPECT_EQ(shownColumn(*lower, "СNAME_PP"), QStringList({"Новый"}));
    EXPECT_EQ(lower->headers().first(), "№");
    upper->rowChanged(1);
    EXPECT_EQ(f->Id_docum_table, b);
    // Entered as 3 and then 1 but shown as 1, 3.
    EXPECT_EQ(shownColumn(*lower, "SUM_PP"), QStringList({"1", "3"}));
}

TEST_F(NoticeEditor, DeletingAClarifiedDocumentTakesItsNewDetails) {
    auto f = editor();
    const auto id = f->m_id_edit;
    const auto a = line(id, -1, {{"NOM_PP", "1"}});
    line(id, a);
    line(id, a);
    const auto b = line(id, -1, {{"NOM_PP", "2"}});
    line(id, b);
    lists(*f);
    // The question comes up within the click, so its answer is queued first.
    answers.expect("Вы уверены", ui::kAnswerYes);
    upper->clicked(panels::GridPanelState::Delete);
    EXPECT_EQ(
        count("SELECT count(*) FROM UF_Docum_Table WHERE ID = ? OR ID_Docum_Table = ?", {a, a}), 0);
    // Five lines were stored; the document and its two details are gone, which leaves the second
    // document with its one.
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table"), 2);
    // The choice moves to the document that is left, and the lower list loads its details. An
    // Id_docum_table still naming the deleted document would hang new details on a line that no
    // longer exists.
    EXPECT_EQ(f->Id_docum_table, b);
    EXPECT_EQ(lower->model().rowCount(), 1);
    answers.expect("Вы уверены", ui::kAnswerYes);
    lower->clicked(panels::GridPanelState::Delete);
    EXPECT_EQ(count("SELECT count(*) FROM UF_Docum_Table WHERE ID = ?", {b}), 1)
        << "new details go alone";
    EXPECT_EQ(lower->model().rowCount(), 0);
}

TEST_F(NoticeEditor, TheLowerListsAddWithoutAClarifiedDocumentMakesOne) {
    auto f = editor();
    f->h.fundPosition = 3;
    // Plays the line editor: it writes a line under the clarified document it is given. With -1
    // the line becomes a clarified document itself.
    lineToWrite = [this](std::int64_t notice, std::int64_t clarified) {
        return int(line(notice, clarified, {{"NOM_PP", "9"}}));
    };
    lists(*f);
    EXPECT_EQ(upper->model().rowCount(), 0);
    lower->clicked(panels::GridPanelState::Add);
    // No document is chosen yet, so -1 is passed as the clarified one, together with the fund
    // position of the header.
    EXPECT_EQ(opened, QStringList({QStringLiteral("%1 - -1 3").arg(f->m_id_edit)}));
    // The upper list has to load again after an Add in the lower one, as the line made here
    // belongs to it.
    EXPECT_EQ(shownColumn(*upper, "NOM_PP"), QStringList({"9"}));
    EXPECT_GT(f->Id_docum_table, 0);
    lower->clicked(panels::GridPanelState::Add);
    // The second Add finds the document just made, passes its key, and the line goes into the
    // lower list.
    EXPECT_EQ(opened.last(), QStringLiteral("%1 - %2 3").arg(f->m_id_edit).arg(f->Id_docum_table));
    EXPECT_EQ(lower->model().rowCount(), 1);
    upper->clicked(panels::GridPanelState::Add);
    // The upper list's Add passes neither a clarified document nor a fund, only the notice.
    EXPECT_EQ(opened.last(), QStringLiteral("%1 - - -").arg(f->m_id_edit));
}

}  // namespace
}  // namespace vorn::treasury
