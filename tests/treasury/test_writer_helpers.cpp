/*
 * Drives CFileName against real files in a temporary folder, and three helpers of
 * m_class_fk_import against a test database. The folder is the state behind the naming tests:
 * touch puts a name there, next builds a fresh CFileName over it, and the number that comes back
 * is one past the highest found. Messages go to a ScriptedUi, so a test queues the text it
 * expects, with an answer where one is needed, before the call that raises it, and then checks
 * finished().
 */
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "treasury/engine/file_name.h"
#include "treasury/engine/fk_import.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

using shell::XValue;

// Opens the counting steps to the tests.
class Names : public CFileName {
public:
    using CFileName::CFileName;
    using CFileName::сAddCount;
    using CFileName::сСompareCount;
};

// GoogleTest builds the fixture anew for each test, so a test starts with an empty folder, and
// QTemporaryDir deletes it afterwards.
class FileNames : public ::testing::Test {
protected:
    // Only the name matters, so the file stays empty. ASSERT_TRUE returns from the function it
    // stands in, which must therefore be void; a failure here is recorded, but the calling test
    // goes on.
    void touch(const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The default date gives C for day 12 and 3 for March, as in 01234C01.PF3. The working date, 5
    // January, differs in both, so a name shows which date it was built from.
    QString next(const QString& extension, QDate date = QDate(2008, 3, 12)) {
        CFileName names(answers, QDate(2008, 1, 5));
        names.Init(dir.path() + QLatin1Char('/'), extension, QStringLiteral("01234"), date);
        // The first letter of сGetFileName is the Cyrillic с; typed in Latin letters the name does
        // not compile.
        return names.сGetFileName();
    }

    QTemporaryDir dir;
    ui::ScriptedUi answers;
};

TEST_F(FileNames, CountsOnFromTheHighestAndKeepsGaps) {
    // Numbering in an empty folder starts at 01, not 00.
    EXPECT_EQ(next(QStringLiteral("PF")), QStringLiteral("01234C01.PF3"));
    touch(QStringLiteral("01234C01.PF3"));
    // 0A is ten in base 36 and so ranks above 09: the next number is 0B, and the free 02 to 08 are
    // not filled.
    touch(QStringLiteral("01234c0a.pf3"));  // case does not matter
    touch(QStringLiteral("01234C09.PF3"));
    touch(QStringLiteral("01234C0Z.PP3"));  // another extension
    touch(QStringLiteral("01234D0Z.PF3"));  // another day
    touch(QStringLiteral("01235C0Z.PF3"));  // another participant
    EXPECT_EQ(next(QStringLiteral("PF")), QStringLiteral("01234C0B.PF3"));
    // Blanks around the extension are dropped before the month is added. The PP3 file holds 0Z,
    // and one past it carries to 10.
    EXPECT_EQ(next(QStringLiteral(" PP ")), QStringLiteral("01234C10.PP3"));
    // A three-character extension has no month letter; the working date stands in.
    EXPECT_EQ(next(QStringLiteral("TXT"), QDate()), QStringLiteral("0123450"
                                                                   "1.TXT"));
}

TEST_F(FileNames, ACodeWithAWildcardCharacterCountsOnlyItsOwnFiles) {
    // "[" opens a set of the folder's name filter: the code's own earlier file must still be
    // seen, and one of a code the set would stand for must not.
    auto nextOf = [&](const QString& code) {
        CFileName names(answers, QDate(2008, 1, 5));
        names.Init(dir.path() + QLatin1Char('/'), QStringLiteral("PF"), code, QDate(2008, 3, 12));
        return names.сGetFileName();
    };
    touch(QStringLiteral("0[1]C01.PF3"));
    // Where the number of a four-character code would stand, this name has 9A. Counted in by
    // mistake, it would give 9B instead of 02.
    touch(QStringLiteral("01C0Z9A.PF3"));
    EXPECT_EQ(nextOf(QStringLiteral("0[1]")), QStringLiteral("0[1]C02.PF3"));
    // Here the bracket is never closed, and the code's own 07 must still be found.
    touch(QStringLiteral("0[12C07.PF3"));
    EXPECT_EQ(nextOf(QStringLiteral("0[12")), QStringLiteral("0[12C08.PF3"));
}

TEST_F(FileNames, SequenceCountsInBase36) {
    // The right digit runs from 0 to 9, then A to Z, and carries into the left one: 0Z is 35 and
    // 10 is 36. ZZ wraps to 00, the one step here whose result is lower than its input.
    const std::pair<const char*, const char*> steps[] = {{"00", "01"}, {"09", "0A"}, {"0Z", "10"},
                                                         {"19", "1A"}, {"9Z", "A0"}, {"ZY", "ZZ"},
                                                         {"ZZ", "00"}};
    for (const auto& [from, to] : steps) {
        EXPECT_EQ(Names::сAddCount(QString::fromLatin1(from)), QString::fromLatin1(to)) << from;
    }
    // The greater of the two numbers comes back, whichever side it stands on, with letters ranking
    // above digits.
    EXPECT_EQ(Names::сСompareCount(QStringLiteral("0A"), QStringLiteral("09")),
              QStringLiteral("0A"));
    EXPECT_EQ(Names::сСompareCount(QStringLiteral("10"), QStringLiteral("0Z")),
              QStringLiteral("10"));
    EXPECT_EQ(Names::сСompareCount(QStringLiteral("05"), QStringLiteral("05")),
              QStringLiteral("05"));
}

TEST_F(FileNames, TheDaysLastNumberTakenNamesNoFile) {
    touch(QStringLiteral("01234CZZ.PF3"));
    // With ZZ taken the user gets a message, and the name is empty rather than one with the
    // wrapped number 00.
    answers.expect(QStringLiteral("заняты"));
    EXPECT_EQ(next(QStringLiteral("PF")), QString());
    EXPECT_TRUE(answers.finished());
}

TEST_F(FileNames, AFolderThatCannotBeReadIsAskedForAgain) {
    const QString before = QDir::currentPath();
    CFileName names(answers, QDate(2008, 1, 5));
    const QString missing = dir.filePath(QStringLiteral("disk"));
    names.Init(missing, QStringLiteral("PF"), QStringLiteral("01234"), QDate(2008, 3, 12));
    // The two questions are expected in this order. After Yes and then No, the name is the one an
    // empty folder would give.
    answers.expect(QStringLiteral("Пожалуйста вставте дискету"), ui::kAnswerYes);
    answers.expect(QStringLiteral("          Повторить попытку ?"), ui::kAnswerNo);
    EXPECT_EQ(names.сGetFileName(), QStringLiteral("01234C01.PF3"));
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(answers.shown().at(0).caption, QStringLiteral("Путь введён неправильно..."));
    EXPECT_EQ(answers.shown().at(0).flags, ui::kYesNo | ui::kIconQuestion);
    // Looking for the folder must leave the process's current directory alone, because relative
    // paths depend on it.
    EXPECT_EQ(QDir::currentPath(), before);
}

class Helpers : public test::ShellDatabase {
protected:
    // The date source returns a fixed day, so no result depends on the clock.
    std::unique_ptr<m_class_fk_import> object() {
        return std::make_unique<m_class_fk_import>(
            &session->oorg, session->pub, answers, [] { return QDate(2023, 5, 4); },
            WriterSources{.db = db});
    }
    ui::ScriptedUi answers;
};

TEST_F(Helpers, WordDelCutsTheTownOffABankName) {
    auto o = object();
    const XValue name(QStringLiteral("ПАО Банк г. Москва"));
    EXPECT_EQ(o->_word_del(name), QStringLiteral("ПАО Банк г. Москва"));  // flag not set
    // Without this flag the text comes back whole; the cases below need it set.
    o->fl_word_del = true;
    struct Case {
        XValue text;
        XValue sequence;
        XValue length;
        const char* result;
    };
    // The cut falls after the first character of the sequence, so the blank of " г" stays and "ПАО
    // Банк " keeps nine characters. Case is ignored, and the match counts when a blank, a point, a
    // comma or the end follows, which leaves "горный" whole. Length -1 changes nothing, 12 pads
    // with blanks and 3 cuts.
    const Case cases[] = {
        {name, QStringLiteral(" г"), -1, "ПАО Банк "},
        {QStringLiteral("ПАО БАНК Г.МОСКВА"), QStringLiteral(" г"), -1, "ПАО БАНК "},
        {QStringLiteral("Банк г, Тверь"), QStringLiteral(" г"), -1, "Банк "},
        {QStringLiteral("Банк горный"), QStringLiteral(" г"), -1, "Банк горный"},
        {QStringLiteral("Банк г"), QStringLiteral(" г"), -1, "Банк "},
        // The last occurrence followed by a blank wins over an earlier one.
        {QStringLiteral("Банк г Тверь, филиал г. Клин"), QStringLiteral(" г"), -1,
         "Банк г Тверь, филиал "},
        {QStringLiteral("Банк г. Тверь гордый"), QStringLiteral(" г"), -1, "Банк "},
        {name, QStringLiteral(" г"), 12, "ПАО Банк    "},
        {name, QStringLiteral(" г"), 3, "ПАО"},
        {name, 5, XValue(), "ПАО Банк "},  // not a text: the default sequence
        {QStringLiteral(""), QStringLiteral(" г"), -1, ""},
        {XValue(), QStringLiteral(" г"), -1, ""},
        {7, QStringLiteral(" г"), -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(o->_word_del(c.text, c.sequence, c.length), QString::fromUtf8(c.result))
            << c.result;
    }
}

TEST_F(Helpers, PaymentKindDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "0"},           {"Пустой", "0"}, {"ПОЧТОЙ", "1"},        {"телеграфом", "2"},
        {"Электронно", "3"}, {"срочно", "4"}, {"срочно почтой", "1"},  // the earlier test wins
    };
    for (const auto& [name, digit] : cases) {
        // A new object for each name, so an error flag raised by one case cannot show up in the
        // next.
        auto o = object();
        EXPECT_EQ(o->get_docum_vid_pl(QString::fromUtf8(name)), QString::fromLatin1(digit));
        EXPECT_FALSE(o->error_flag) << name;
    }
    auto o = object();
    EXPECT_EQ(o->get_docum_vid_pl(QStringLiteral("курьером")), QStringLiteral("0"));
    EXPECT_TRUE(o->error_flag);
    EXPECT_TRUE(o->error_text.endsWith(QStringLiteral("| Неизвестный вид платежа.\n")));
    auto p = object();
    // A number instead of a text also gives "0", but with an error text of its own.
    EXPECT_EQ(p->get_docum_vid_pl(3), QStringLiteral("0"));
    EXPECT_TRUE(
        p->error_text.endsWith(QStringLiteral("| Не правильный тип входного параметра _cVidPL\n")));
}

TEST_F(Helpers, DocumentSumIsExact) {
    // 0.10 and 0.20 have no exact binary form, so adding them as doubles could drift. The exact
    // total is 1234567.35, or 123456735 hundredths.
    for (const char* sum : {"0.10", "0.20", "1234567.05"}) {
        ASSERT_TRUE(db->exec(u"INSERT INTO tplat (counter, sumpl) VALUES (7, ?)",
                             {QString::fromLatin1(sum)}));
    }
    // A row of another counter, which must stay out of the sum.
    ASSERT_TRUE(db->exec(u"INSERT INTO tplat (counter, sumpl) VALUES (8, 5)"));
    auto o = object();
    EXPECT_EQ(o->get_docum_sum(7), Money::fromUnits(123456735));
    EXPECT_EQ(o->get_docum_sum(9), Money());
    EXPECT_EQ(o->get_docum_sum(0), Money());
    // The key as a text gives a zero sum although rows with counter 7 exist.
    EXPECT_EQ(o->get_docum_sum(QStringLiteral("7")), Money());
}

}  // namespace
}  // namespace vorn::treasury
