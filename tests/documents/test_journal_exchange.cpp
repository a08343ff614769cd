// The journal's archive commands: what the journal lists for its period and kind is what is
// exported, and an import shows in the journal at once.

#include "documents/form_enterdoc_new.h"

#include "journal_fixture.h"

#include <QTemporaryDir>

namespace vorn::test {
namespace {

// Three documents chosen so that period and kind each exclude something: the journal's period is
// March 2024, so number 3 of April stays out, and kind "10" then leaves number 1 alone.
class JournalExchange : public JournalDatabase {
protected:
    void SetUp() override {
        JournalDatabase::SetUp();
        // The kinds need rows here because kindRow looks them up in the journal's list of kinds.
        for (const char* kind : {"10", "21"}) {
            ASSERT_TRUE(db->insert(u"viddokb", {{"kod", kind}, {"imdok", kind}}));
        }
        const auto a = doc(QDate(2024, 3, 5), "10", "1", QStringLiteral("Перемещение"));
        op(a, {"101 12 310", "302 26 730", 30});
        const auto b = doc(QDate(2024, 3, 6), "21", "2", QStringLiteral("Оплата"));
        op(b, {"201 11 510", "401 10 172", 100});
        doc(QDate(2024, 4, 2), "10", "3", QStringLiteral("Апрель"));
    }

    // Codes are compared trimmed, as a stored code may be padded. An unknown kind records a
    // failure and returns row 0, so the test goes on with the wrong kind but is already marked as
    // failed.
    int kindRow(const documents::form_enterdoc_new& j, const char* kind) {
        for (int i = 0; i < int(j.kinds.size()); ++i) {
            if (j.kinds[std::size_t(i)].kod.trimmed() == QLatin1String(kind)) {
                return i;
            }
        }
        ADD_FAILURE() << "no kind " << kind;
        return 0;
    }

    QTemporaryDir work;
};

TEST_F(JournalExchange, TheExportTakesThePeriodAndKindShownAndTheImportReloads) {
    auto j = journal();
    j->chooseKind(kindRow(*j, "10"));
    ASSERT_EQ(column(j->cNameCursor, "numdok"), QStringList{"1"});
    const QString path = work.filePath("march.zip");
    ScriptedAnswers answers;
    // Question, file dialog and closing message are scripted in the order in which the export
    // brings them up.
    answers.expect("Выгрузить выбранные документы ???", ui::kAnswerYes)
        .answerDialog(path)
        .expect("Файл создан.");
    ASSERT_TRUE(j->cmdExport());

    answers.expect("Загрузить документы из файла ???", ui::kAnswerYes)
        .answerDialog(path)
        .expect("Импорт выполнен.");
    ASSERT_TRUE(j->cmdImport());
    // The March document of kind "10" came in once more, and the journal lists it at once.
    EXPECT_EQ(count("documents"), 4);
    // The same number twice: the import adds a new document and does not replace the one it was
    // exported from, hence 3 + 1 = 4 above.
    EXPECT_EQ(column(j->cNameCursor, "numdok"), (QStringList{"1", "1"}));
    EXPECT_EQ(column(j->cNameCursor, "soder"), (QStringList{"Перемещение", "Перемещение"}));
}

TEST_F(JournalExchange, AnImportRefusedLeavesTheJournalAsItWas) {
    auto j = journal();
    ScriptedAnswers answers;
    // No file dialog is scripted, since a No must end the import before a file is asked for.
    answers.expect("Загрузить документы из файла ???", ui::kAnswerNo);
    EXPECT_FALSE(j->cmdImport());
    EXPECT_EQ(column(j->cNameCursor, "numdok"), (QStringList{"1", "2"}));
}

TEST_F(JournalExchange, TheScopeCarriesTheRightsOfTheLogin) {
    ASSERT_TRUE(db->insert(u"table_logins", {{"c_tab", 7}, {"Field1", "10,24"}}));
    {
        auto j = journal();
        EXPECT_FALSE(j->exportScope().allowedKinds) << "the administrator sees every kind";
    }
    // The login is changed before the second journal is built. Its stored "10,24" becomes the list
    // of two kinds, while the kind stays empty until one is chosen.
    session->pub.m_kodlogin = 7;
    auto j = journal();
    const documents::ExportScope all = j->exportScope();
    EXPECT_EQ(all.from, QDate(2024, 3, 1));
    EXPECT_EQ(all.to, QDate(2024, 3, 31));
    EXPECT_TRUE(all.kind.isEmpty());
    EXPECT_EQ(all.allowedKinds, (QStringList{"10", "24"}));
    j->chooseKind(kindRow(*j, "10"));
    EXPECT_EQ(j->exportScope().kind, "10");
}

}  // namespace
}  // namespace vorn::test
