/*
 * Exercises the viewer of an exported text file, first through its logic object and then through
 * the Qt dialog laid over it. The fixture writes a small tagged file in code page 1251 and fills
 * the importer's tag tables; Init builds the view from that importer. Ticking a box rebuilds the
 * text from what was read, moving the caret selects a hint and a page, and save encodes the text
 * and writes it back. Tests get a fresh importer, folder and set of scripted answers, and a dialog
 * that was not announced counts as a failure.
 */
#include "treasury/engine/fk_file_view.h"

#include "platform/codepage/codepage.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "treasury/engine/fk_file_view_ui.h"
#include "treasury/engine/fk_import.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of QString, outside vorn::treasury.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {
namespace {

using shell::XValue;

const QString kFile = QStringLiteral(
    "FK|TX00000|kestro||\r\n"
    "FROM|3|00012345|Школа|\r\n"
    "TO|1234|УФК по области|\r\n"
    "ZR|1|100.00|\r\n"
    "ZR|2|50.00|\r\n");

class View : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        o = std::make_unique<m_class_fk_import>(&session->oorg, session->pub, answers);
        o->Init(XValue(dir.path()));
        answers.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        o->file_name = QStringLiteral("00012345500.ZR3");
        o->file_tip = QStringLiteral("ZR_2022.04_33.0");
        // The word count includes the tag itself: FK with its three fields gets 4.
        auto tag = [](const char* t, QStringList d) {
            return TagTables::Tag{QString::fromLatin1(t), int(d.size()) + 1, d, {}};
        };
        // A leading "(0)" makes a field optional. It is stripped from captions and hints, and a
        // field without it is reported as mandatory.
        o->teg_tables.tags = {
            tag("FK", {"Номер версии", "(0)Программа", "(0)Версия"}),
            tag("FROM", {"Уровень", "Код", "Наименование"}),
            tag("TO", {"Код ТОФК", "Наименование ТОФК"}),
            tag("ZR", {"Номер", "(0)Сумма"}),
        };
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(codepage::toCp1251(kFile).bytes);
    }
    QString path() const { return dir.path() + QLatin1Char('/') + o->file_name; }
    QByteArray onDisk() const { return test::readFile(path()); }

    QTemporaryDir dir;
    ui::ScriptedUi answers;
    // Declared last and so destroyed first, while the answers and the folder handed to it still
    // exist.
    std::unique_ptr<m_class_fk_import> o;
};

TEST_F(View, OpensOnTheLineKindsWithTheMarksApplied) {
    // Marks are field numbers between underscores; this one blanks the second field of ZR, the
    // amount, so the view must open with "ZR|1||".
    o->teg_tables.tags[3].marks = "_2_";
    auto v = m_class_fk_file_view::Init(o.get(), answers);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->caption(), "Редактирование текстового файла: <00012345500.ZR3>");
    // Pages count from 1 and the line kinds come first, so a tag's page is its place plus one: TO,
    // the third tag, is page 4.
    EXPECT_EQ(v->pages().join(","), "Строчки,FK,FROM,TO,ZR");
    ASSERT_EQ(v->boxes().size(), 4u);
    EXPECT_EQ(v->boxes()[0].caption, "1 FK");
    EXPECT_EQ(v->boxes()[2].caption, "3 TO");
    EXPECT_EQ(v->columnsInUse(), 4);
    EXPECT_TRUE(v->text().contains("ZR|1||\r\n"));

    o->teg_tables.clear();
    EXPECT_FALSE(m_class_fk_file_view::Init(o.get(), answers));
    EXPECT_FALSE(m_class_fk_file_view::Init(nullptr, answers));
}

TEST_F(View, BoxesChangeTheTextFromTheFileAsRead) {
    auto v = m_class_fk_file_view::Init(o.get(), answers);
    ASSERT_TRUE(v);
    // Box numbers mean fields of the tag on a tag's page, but whole line kinds on page 1. Box 2
    // here is the name in TO; box 4 on page 1 further down removes both ZR lines.
    v->m_update_teg_list(4);
    ASSERT_TRUE(v->m_checkclick(2, true));
    EXPECT_TRUE(v->text().contains("TO|1234||\r\n"));
    v->setDisplayText(v->displayText() + "правка\n");
    ASSERT_TRUE(v->m_checkclick(2, false));
    EXPECT_EQ(v->text(), kFile) << "the hand edit is replaced, the name comes back";
    v->m_update_teg_list(1);
    ASSERT_TRUE(v->m_checkclick(4, true));
    EXPECT_EQ(v->text(),
              "FK|TX00000|kestro||\r\nFROM|3|00012345|Школа|\r\nTO|1234|УФК по области|\r\n");
}

TEST_F(View, HintForTheFieldUnderTheCaret) {
    auto v = m_class_fk_file_view::Init(o.get(), answers);
    ASSERT_TRUE(v);
    const QString shown = v->displayText();
    const int zr = int(shown.indexOf("ZR|1"));
    v->m_updatetext(shown, zr + 1);
    EXPECT_EQ(v->hint(), "0) ! ZR\n   !!! поле ОБЯЗАТЕЛЬНОЕ для заполнения !!!");
    // In "ZR|1|100.00" offset 5 is the first digit of the amount, so offset 6 lies inside field 2;
    // the tag itself is field 0.
    v->m_updatetext(shown, zr + 6);  // in "100.00"
    EXPECT_EQ(v->hint(), "2)   Сумма");
    EXPECT_EQ(v->activePage(), 5);
    EXPECT_TRUE(v->boxes()[1].active);
    EXPECT_TRUE(v->boxes()[1].optional);
    // The same field of another line of the kind: nothing is redrawn.
    v->m_update_teg_list(1);
    // Page 1 was chosen by hand just before. It stays because kind and field equal those of the
    // last caret position, so the caret does not pull the user off a page on every move.
    v->m_updatetext(shown, int(shown.indexOf("ZR|2")) + 6);
    EXPECT_EQ(v->activePage(), 1);
    // Behind the last separator: the next number, no name.
    v->m_updatetext(shown, int(shown.indexOf("|\nZR|1")) + 1);
    // TO has two named fields, so the empty rest behind its last separator is number 3. Without a
    // name there is no "(0)" either, hence the mandatory wording.
    EXPECT_EQ(v->hint(), "3) ! \n   !!! поле ОБЯЗАТЕЛЬНОЕ для заполнения !!!");
}

TEST_F(View, SaveWritesTheTextAsShownAndRefusesWhatTheCodePageLacks) {
    auto v = m_class_fk_file_view::Init(o.get(), answers);
    ASSERT_TRUE(v);
    const QByteArray before = onDisk();
    ASSERT_TRUE(v->save());
    EXPECT_EQ(onDisk(), before) << "saved unchanged, byte for byte";

    // Named by its line and its place in it, as the box shows them, not by its index in the
    // file with the carriage returns of the five lines before it.
    v->setDisplayText(v->displayText() + "ab日\n");
    answers.expect("Символ \"日\" (строка 6, позиция 3)");
    EXPECT_FALSE(v->save());
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(session->oorg.GetParamAdmins("Счёт_Мак", "-"), "1") << "the first save only";

    v->setDisplayText(v->displayText().replace("日", "ручная правка"));
    ASSERT_TRUE(v->save());
    // The box works with bare line feeds; saving puts the carriage returns back.
    EXPECT_TRUE(codepage::fromCp1251(onDisk()).endsWith("ручная правка\r\n"));
}

// A save that cannot be written whole (a full disk, as the limit of the process stands for
// here) keeps the file as it was and says so; the window stays open with the edits.
TEST_F(View, ASaveThatCannotBeWrittenKeepsTheFileAndSaysSo) {
    auto v = m_class_fk_file_view::Init(o.get(), answers);
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->save());  // the marks stored, so that the store is not written again
    const QByteArray before = onDisk();
    v->setDisplayText(v->displayText() + "ручная правка\n");
    test::FileSizeLimit full(8);
    answers.expect("не записан");
    const bool saved = v->save();
    // Lifted before the checks, so that only the save itself runs under the limit.
    full.lift();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(onDisk(), before);
}

TEST_F(View, ASaveTheFolderRefusesIsToldAndTheWindowStaysOpen) {
    auto v = m_class_fk_file_view::Init(o.get(), answers);
    ASSERT_TRUE(v);
    // The file's name taken by a folder meanwhile: nothing can be written under it.
    ASSERT_TRUE(QFile::remove(path()));
    // A folder blocks the name whatever rights the test runs with.
    ASSERT_TRUE(QDir(dir.path()).mkdir(o->file_name));
    answers.expect("00012345500.ZR3 не записан");
    EXPECT_FALSE(v->save());
    EXPECT_TRUE(answers.finished());
}

TEST_F(View, TheWindowDrivesTheSameLogic) {
    auto v = m_class_fk_file_view::Init(o.get(), answers);
    ASSERT_TRUE(v);
    FileViewDialog dialog(*v);
    dialog.resize(1000, 700);
    dialog.show();
    EXPECT_EQ(dialog.pages()->count(), 5);
    EXPECT_EQ(dialog.box(3)->text(), "3 TO");
    EXPECT_FALSE(dialog.box(5)->isVisible());
    dialog.pages()->setCurrentIndex(3);
    // setCurrentIndex does not emit tabBarClicked, which Qt sends for mouse presses, so the click
    // is signalled by hand. Tab indexes count from 0: 3 is the TO page.
    emit dialog.pages()->tabBarClicked(3);
    EXPECT_EQ(dialog.box(2)->text(), "2 Наименование ТОФК");
    dialog.box(2)->setChecked(true);
    EXPECT_TRUE(dialog.textBox()->toPlainText().contains("TO|1234||\n"));
    // The caret moved by an arrow key into the amount of a ZR line: its hint and its page.
    QTextCursor caret = dialog.textBox()->textCursor();
    // One place short of the tested offset; the arrow key makes the last step, so the hint has to
    // come from key handling.
    caret.setPosition(int(dialog.textBox()->toPlainText().indexOf("ZR|1")) + 5);
    dialog.textBox()->setTextCursor(caret);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(dialog.textBox(), &right);
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(dialog.textBox(), &released);
    EXPECT_EQ(dialog.hintBox()->toPlainText(), "2)   Сумма");
    EXPECT_EQ(dialog.pages()->currentIndex(), 4);
    // The caret's field is both active and optional, and its box shows that in bold and italic.
    EXPECT_TRUE(dialog.box(2)->font().bold());
    EXPECT_TRUE(dialog.box(2)->font().italic());
    // With VORN_SHOT set to a file name, a picture of the window is saved there for looking at by
    // eye.
    if (!qEnvironmentVariable("VORN_SHOT").isEmpty()) {
        dialog.grab().save(qEnvironmentVariable("VORN_SHOT"));
    }
    // Cancel: nothing stored, the file as written.
    dialog.reject();
    // "-" is the default passed in, so getting it back means that no slot counter was ever stored.
    EXPECT_EQ(session->oorg.GetParamAdmins("Счёт_Мак", "-"), "-");
    EXPECT_EQ(codepage::fromCp1251(onDisk()), kFile);
}

}  // namespace
}  // namespace vorn::treasury
