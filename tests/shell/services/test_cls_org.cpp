/*
 * Checks the two stores behind cls_Org: organisation parameters, kept as rows of the admin table,
 * and workstation settings, kept in a local dbf file. Parameter values are cut into rows of 250
 * characters, so many cases look at the rows themselves through pieceLengths() or adminRows() and
 * not only at the value read back. Workstation cases compare localRows() or the bytes of the file
 * in the same way. The current organisation of the fixture is 5, which is why parameter names
 * written without an organisation end in "_5".
 */
#include "shell/services/cls_error.h"
#include "shell/services/cls_org.h"
#include "shell/shell_fixture.h"

#include <QFile>

using namespace vorn;
using namespace vorn::shell;

namespace {

class OrgParameters : public test::ShellFixture {
protected:
    // Lists every row of the table whatever its name, so that pieces left over from a longer value
    // would show up. It therefore suits tests that write a single parameter.
    QStringList pieceLengths() {
        QStringList out;
        auto rows = db->query(u"SELECT num, length(parameter) FROM admin ORDER BY num");
        for (auto r : *rows) {
            out << r[0].text() + ":" + r[1].text();
        }
        return out;
    }
    // This initialiser runs before SetUp, so db must already be open when the constructor of
    // ShellFixture ends.
    cls_Org org{*db, vars, admParameters, date, ui};
};

TEST_F(OrgParameters, LongValuesTakeAsManyRowsAsTheyNeedAndNoMore) {
    QString six(600, QChar(u'Ж'));
    org.SetParamAdmins("АС_ПРИКАЗ", six);
    // 600 characters make 250 + 250 + 100, numbered from 0.
    EXPECT_EQ(pieceLengths(), QStringList({"0:250", "1:250", "2:100"}));
    EXPECT_EQ(org.GetParamAdmins("АС_ПРИКАЗ", "none"), six);
    org.SetParamAdmins("АС_ПРИКАЗ", QString(100, QChar(u'ы')));
    // Rows 1 and 2 of the longer value must be gone; otherwise their text would be joined to the
    // new value on reading.
    EXPECT_EQ(pieceLengths(), QStringList({"0:100"}));
    EXPECT_EQ(org.cGetParamAdmins("АС_ПРИКАЗ"), QString(100, QChar(u'ы')));
    EXPECT_EQ(adminRows().front().left(12), "АС_ПРИКАЗ_5=");
}

TEST_F(OrgParameters, BlanksSurviveAndLineBreaksAreDropped) {
    // Outer blanks are trimmed and inner ones kept. The rows are 250 long, so after 249 letters
    // the blank is the last character of the first row, and after 250 letters it opens the second.
    // The last case puts at least one row of nothing but blanks in the middle of the value.
    struct Case {
        QString value;
        QString readBack;
    } cases[] = {
        {"  Приказ  №  12   от 01.02.2024  ", "Приказ  №  12   от 01.02.2024"},
        {"первая\r\nвторая\n", "перваявторая"},
        // A single blank that falls where a row ends is kept.
        {QString(249, 'a') + " " + QString(10, 'b'), QString(249, 'a') + " " + QString(10, 'b')},
        {QString(250, 'a') + " " + QString(10, 'b'), QString(250, 'a') + " " + QString(10, 'b')},
        {QString(300, ' ') + "x" + QString(600, ' ') + "y", "x" + QString(600, ' ') + "y"},
    };
    int key = 0;
    for (const auto& c : cases) {
        // Written once under a key of its own and once over an older value.
        for (const QString& name : {QString("text%1").arg(++key), QString("text")}) {
            org.SetParamAdmins(name, c.value, 0);
            EXPECT_EQ(org.GetParamAdmins(name, "default", 0), c.readBack) << c.value.size();
        }
    }
}

TEST_F(OrgParameters, TheGeneralStoreReadsAValueWithItsBlanksAsTheOrganisationsStoreDoes) {
    // The print forms read the commission through the general store, under the key with
    // the organisation's code; a name or post with two blanks reads there as it was typed.
    const QString cases[] = {"Иванов  И.И.", "Зам.   директора  по АХЧ", "Петрова П.П."};
    for (const QString& value : cases) {
        org.SetParamAdmins("АС_ЧКФИО1", value);
        // The key is passed with its closing underscore because the row's name is the key, an
        // underscore and the code, here АС_ЧКФИО1_5.
        EXPECT_EQ(admParameters.SelectParameter("АС_ЧКФИО1_", true, {}, QString()), value);
        EXPECT_EQ(admParameters.storedParameter("АС_ЧКФИО1_", 5, std::nullopt), value);
        EXPECT_EQ(org.cGetParamAdmins("АС_ЧКФИО1"), value);
    }
}

TEST_F(OrgParameters, OrganisationsAreMatchedWholeAndZeroMeansAll) {
    org.SetParamAdmins("flag", "T", 55);
    // Only flag_55 exists at this point; matching by the beginning of the name would wrongly find
    // it for organisation 5.
    EXPECT_EQ(org.GetParamAdmins("flag", "F"), "F");  // the current organisation is 5
    EXPECT_EQ(org.GetParamAdmins("flag", "F", 55), "T");
    org.SetParamAdmins("flag", "T");
    org.SetParamAdmins("flag", "F", 0);
    // Writing for organisation 0 makes a row of its own, flag_0, and leaves the value of
    // organisation 5 as it was.
    EXPECT_EQ(org.GetParamAdmins("flag", "x", 5), "T");
    EXPECT_EQ(org.GetParamAdmins("flag", "x", 0), "F");
    EXPECT_EQ(adminRows(), QStringList({"flag_55=T", "flag_5=T", "flag_0=F"}));
}

TEST_F(OrgParameters, MissingEmptyAndNamelessValues) {
    // The default is trimmed just as a stored value is.
    EXPECT_EQ(org.GetParamAdmins("absent", "  default  "), "default");
    EXPECT_TRUE(adminRows().isEmpty());  // reads never write
    org.SetParamAdmins("blank", "");
    EXPECT_EQ(adminRows(), QStringList({"blank_5="}));
    // An empty stored value counts as found, so the default is not used.
    EXPECT_EQ(org.GetParamAdmins("blank", "default"), "");
    org.SetParamAdmins("", "lost");
    EXPECT_EQ(adminRows().size(), 1);
    // Without a name nothing is written, and a read gives the trimmed default.
    EXPECT_EQ(org.GetParamAdmins("", "  x "), "x");
}

TEST_F(OrgParameters, AValueWhoseTransactionCannotBeginIsNotWrittenPieceByPiece) {
    org.SetParamAdmins("АС_ПРИКАЗ", QString(600, QChar(u'Ж')));
    const QStringList before = adminRows();
    // A second connection to the same folder; its open transaction keeps ours from beginning.
    auto other = test::freshDatabase(data.path());
    ASSERT_TRUE(other);
    db::Transaction theirs(*other);  // another workstation is writing
    ASSERT_TRUE(theirs.isActive());
    // Keeps the wait for the lock short, so the begin gives up after 50 ms.
    db->setBusyTimeout(50);
    // The other workstation finishes the moment our begin gives up: from then on each write
    // of the value would go through on its own, and a failure among them would leave it
    // half old and half new.
    ErrorHandlerScope onBusy(*db, [&](const db::DbError& e, const std::source_location&) {
        errors.push_back(e);
        theirs.rollback();
    });
    org.SetParamAdmins("АС_ПРИКАЗ", QString(600, QChar(u'ы')));
    // A single error means that the call stopped at the failed begin and tried none of the pieces.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].number, 108);
    EXPECT_EQ(adminRows(), before);
    EXPECT_FALSE(db->inTransaction());
}

class OrgWorkstation : public test::ShellFixture {
protected:
    cls_Org org{*db, vars, admParameters, date, ui};
};

TEST_F(OrgWorkstation, EitherOperationMakesAMissingTableWithItsOneRow) {
    EXPECT_EQ(org.GetLocalSettings("absent", "default"), "default");
    // The read itself created the file with its path_to_db row, but did not add the name it was
    // asked for.
    EXPECT_EQ(localRows(), QStringList({"path_to_db|dat\\|T|"}));  // nothing added
    QFile::remove(local_settings::path());
    EXPECT_TRUE(org.SetLocalSettings("help_enabled", "1"));
    EXPECT_EQ(localRows(), QStringList({"path_to_db|dat\\|T|", "help_enabled|1|F|"}));
    // The third argument picks the column to read: the stored T comes back as true although the
    // default is false.
    EXPECT_EQ(org.GetLocalSettings("path_to_db", false, "vardefault"), true);
}

TEST_F(OrgWorkstation, ANewTableHasTheLayoutOtherVersionsRead) {
    org.GetLocalSettings("absent", "");
    QByteArray got = test::readFile(local_settings::path());
    // Bytes 1 to 3 of a dbf header change with the day of writing, so they are set to zero, as in
    // the golden file.
    got.replace(1, 3, QByteArray(3, '\0'));  // the date of the last change
    EXPECT_EQ(
        got.toHex(' '),
        test::readFile(QStringLiteral(GOLDEN_DIR "/shell/table_local_settings.dbf")).toHex(' '));
}

TEST_F(OrgWorkstation, ValuesComeBackInTheTypeOfTheDefault) {
    EXPECT_TRUE(org.SetLocalSettings("sum", 1234.5));
    EXPECT_TRUE(org.SetLocalSettings("count", 7));
    EXPECT_TRUE(org.SetLocalSettings("day", QDate(2024, 3, 5)));
    EXPECT_TRUE(org.SetLocalSettings("on", true));
    EXPECT_TRUE(org.SetLocalSettings("off", false));
    EXPECT_TRUE(org.SetLocalSettings("text", "Касса", "varother"));
    // Values are stored as text: numbers ten characters wide with a decimal comma and two places,
    // dates as dd/mm/yy, logicals as .T. or .F. The type of the default later decides how that
    // text is read.
    EXPECT_EQ(localRows().mid(1),
              QStringList({"sum|   1234,50|F|", "count|      7,00|F|", "day|05/03/24|F|",
                           "on|.T.|F|", "off|.F.|F|", "text||F|Касса"}));
    EXPECT_EQ(org.GetLocalSettings("sum", 0.0), 1234.5);
    EXPECT_EQ(org.GetLocalSettings("count", 0), 7);
    EXPECT_EQ(org.GetLocalSettings("day", QDate()), QDate(2024, 3, 5));
    EXPECT_EQ(org.GetLocalSettings("on", false), true);
    EXPECT_EQ(org.GetLocalSettings("off", true), false);
    EXPECT_EQ(org.GetLocalSettings("sum", false), false);  // only ".T." is true
    EXPECT_EQ(org.GetLocalSettings("text", "x", "varother"), "Касса");
    // The text went to varother alone, so the main column is empty, and that is returned in place
    // of the default.
    EXPECT_EQ(org.GetLocalSettings("text", "x"), "");
    EXPECT_EQ(org.GetLocalSettings("absent", 2.5), 2.5);
}

TEST_F(OrgWorkstation, SettingChangesEveryRowOfTheNameAndNamelessCallsTouchNothing) {
    EXPECT_TRUE(org.SetLocalSettings("path_to_db", "1", "varother"));
    EXPECT_EQ(localRows(), QStringList({"path_to_db|dat\\|T|1"}));
    QByteArray before = test::readFile(local_settings::path());
    EXPECT_FALSE(org.SetLocalSettings("", "x"));
    // A nameless read gives false even though the default is true, unlike an unknown name, which
    // gives the default.
    EXPECT_EQ(org.GetLocalSettings("", true), false);
    EXPECT_EQ(test::readFile(local_settings::path()), before);
    // A column that does not exist makes the call return false and report one error, with the file
    // unchanged to the byte.
    EXPECT_FALSE(org.SetLocalSettings("x", "y", "no_such_column"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(test::readFile(local_settings::path()), before);
}

}  // namespace
