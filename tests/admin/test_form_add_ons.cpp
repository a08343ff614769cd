// The add-ons: the descriptions of add-ons\ read into the two lists, the modules and functions
// run as scripts with the program's database, and a function's description deleted.

#include "admin/addons/form_add_ons.h"
#include "admin_test.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace vorn::admin::addons {
namespace {

class AddOns : public test::AdminTest {
protected:
    QString addOns(const QString& name = {}) const {
        return QDir(prog.file(QStringLiteral("add-ons"))).filePath(name);
    }
    void put(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(test::writeFile(addOns(name), bytes));
    }
    // A function's description: five values, the fifth "true" to list it, and its code.
    static QByteArray function(const QByteArray& code, const QByteArray& listed = "true",
                               const QByteArray& descript = "Функция") {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data>\n <Function n=\"f\">\n"
               "  <Path a=\"1\" b=\"2\" v=\"c:\\fn\\\"/>\n  <Date a=\"1\" b=\"2\" "
               "v=\"01.02.2024\"/>\n"
               "  <Version a=\"1\" b=\"2\" v=\"1.0\"/>\n  <Descript a=\"1\" b=\"2\" v=\"" +
               descript + "\"/>\n  <Show a=\"1\" b=\"2\" v=\"" + listed +
               "\"/>\n </Function>\n <Code><![CDATA[" + code + "]]></Code>\n</Data>\n";
    }
    // A module element: its file, then folder, date, version and description, each the third
    // attribute of its child; `children` of them written.
    static QByteArray module(const QByteArray& file, const QByteArray& folder, int children = 4) {
        const QByteArray values[] = {folder, "05.06.2023", "2.1", "Модуль " + file};
        QByteArray out = "<Module file=\"" + file + "\">";
        for (int k = 0; k < children; ++k) {
            out += "<P x=\"\" y=\"\" v=\"" + values[k] + "\"/>";
        }
        return out + "</Module>\n";
    }
    static QByteArray modules(const QByteArray& elements) {
        return "<?xml version=\"1.0\"?>\n<Data>\n" + elements + "</Data>\n";
    }
    std::unique_ptr<form_add_ons> open() {
        auto form = std::make_unique<form_add_ons>(*session, menuLock);
        form->Init();
        return form;
    }
    // Both lists, one row a line.
    static QString listing(const form_add_ons& f) {
        QString out;
        const auto rows = [&out](const char* title, const std::vector<AddOnRow>& list) {
            out += QString::fromLatin1(title) + u'\n';
            for (const AddOnRow& r : list) {
                out += QStringLiteral("%1|%2|%3|%4|%5|%6\n")
                           .arg(r.counter)
                           .arg(r.name, r.date, r.version, r.descript, r.path);
            }
        };
        rows("tmp_listmoduls", f.tmp_listmoduls());
        rows("tmp_listfunctions", f.tmp_listfunctions());
        return out;
    }
    qint64 marks(const QString& kod = QStringLiteral("addon_mark")) {
        return count(QStringLiteral("SELECT count(*) FROM admin WHERE kod = ?"), {kod});
    }
    int functionRow(const form_add_ons& f, const QString& name) {
        for (std::size_t i = 0; i < f.tmp_listfunctions().size(); ++i) {
            if (f.tmp_listfunctions()[i].name == name) {
                return int(i);
            }
        }
        return -1;
    }
};

const QByteArray kWriteMark =
    "db.exec(\"INSERT INTO admin (kod, parameter) VALUES (?, ?)\", [\"addon_mark\", "
    "String(pub.m_year)]);";

// The descriptions of a folder with the cases the lists must get right, against their listing:
// numbers running over the files, used up by what fails or is not listed, texts cut to their
// widths and shown as written, and the files that are no descriptions passed over.
TEST_F(AddOns, ListsOfAFolderOfDescriptions) {
    put("01_two.xml", modules(module("a.js", "mods\\") + module("b.js", "")));
    // The third module lacks its fourth child: its number is used up, the rest of the file too.
    put("02_three.XML", modules(module("c.js", "") + module("d.js", "") + module("e.js", "", 3) +
                                module("never.js", "")));
    // A module element with no attribute fails before it is numbered.
    put("03_bare.xml", modules(module("f.js", "") + "<Module/>\n" + module("never.js", "")));
    put("04_long.xml", modules(module("a_module_file_name_that_is_much_longer_than_forty.js",
                                      "a\\folder\\that\\is\\longer\\than\\forty\\characters\\")));
    put("10_listed.xml", function("1;"));
    put("11_false.xml", function("1;", "false"));
    put("12_True.xml", function("1;", "True"));
    put("13_Upper_Case.XML", function("1;", "true  "));
    put("14_a_function_description_of_a_long_name.xml", function("1;"));
    put("15_texts.xml", function("1;", "true", QByteArray(300, 'x')));
    // Not descriptions: not well-formed, another root, another first child, not .xml, a
    // sub-folder's file.
    put("20_broken.xml", "<Data><Function>");
    put("21_other_root.xml", "<Other><Module file=\"x\"/></Other>");
    put("22_other_child.xml", "<Data><Table/></Data>");
    put("23_readme.txt", modules(module("x.js", "")));
    put("sub/24_inner.xml", modules(module("x.js", "")));
    // Data without a child is an error.
    put("25_empty.xml", "<Data/>");
    // A function without its fifth value is an error, and its number is used.
    put("26_short.xml",
        "<Data><Function><A a='' b='' c='p'/><B a='' b='' c='d'/><C a='' b='' c='v'/>"
        "<D a='' b='' c='t'/></Function><Code>1;</Code></Data>");
    put("27_after.xml", function("1;"));

    answers
        .expect(
            "error №: 2 message: в файле \"02_three.XML\" у элемента \"Module\" нет 4-го "
            "вложенного элемента !!!")
        .expect("error №: 2 message: в файле \"03_bare.xml\" у элемента \"Module\" нет атрибутов")
        .expect("error №: 2 message: в файле \"25_empty.xml\" у элемента \"Data\" нет ни одного")
        .expect("error №: 2 message: в файле \"26_short.xml\" у элемента \"Function\" нет 5-го");
    auto f = open();
    for (const auto& shown : answers.shown()) {
        EXPECT_EQ(shown.caption, " Error !");
        EXPECT_EQ(shown.flags, ui::kOk | ui::kIconStop);
    }
    EXPECT_EQ(test::goldenDiff(QStringLiteral("admin/add_ons_lists.txt"), listing(*f).toUtf8()),
              "");
    EXPECT_EQ(f->currentModule, 0);
    EXPECT_EQ(f->currentFunction, 0);
}

// A description over the size limit and one that declares entities: the first is refused with
// its message, the second read with nothing of its declaration taken, and the other files read.
TEST_F(AddOns, HostileDescriptions) {
    QByteArray big = function("1;");
    big.insert(big.indexOf("<Code>"), "<Pad>" + QByteArray(10 * 1024 * 1024, 'a') + "</Pad>");
    put("big.xml", big);
    ASSERT_TRUE(test::writeFile(prog.file("secret.txt"), "SECRET"));
    put("entity.xml",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Data [\n<!ENTITY ext SYSTEM \"" +
            QUrl::fromLocalFile(prog.file("secret.txt")).toEncoded() +
            "\">\n<!ENTITY lol \"lol\">\n<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;\">\n]>\n" +
            function("1;", "true", "&ext;&lol2;").mid(22));
    put("plain.xml", function("1;"));
    answers.expect("error №: 3 message: Файл \"" + addOns("big.xml") + "\": файл больше 4 МБ !!!");
    auto f = open();
    ASSERT_EQ(f->tmp_listfunctions().size(), 2u);
    const AddOnRow& entity = f->tmp_listfunctions()[0];
    EXPECT_EQ(entity.name, "entity.xml");
    EXPECT_FALSE(entity.descript.contains("SECRET"));
    EXPECT_FALSE(entity.descript.contains("lollol"));
    EXPECT_EQ(entity.descript, " &ext;&lol2;");
    EXPECT_EQ(f->tmp_listfunctions()[1].name, "plain.xml");
    EXPECT_EQ(f->tmp_listfunctions()[1].counter, 2);
}

// No folder, or an empty one: both lists empty, and nothing to run or delete.
TEST_F(AddOns, NoDescriptions) {
    for (bool folder : {false, true}) {
        if (folder) {
            ASSERT_TRUE(QDir().mkpath(addOns()));
        }
        auto f = open();
        EXPECT_TRUE(f->tmp_listmoduls().empty());
        EXPECT_TRUE(f->tmp_listfunctions().empty());
        EXPECT_EQ(f->currentFunction, -1);
        f->run_app();
        f->run_func();
        f->cmdDelete2();
        EXPECT_TRUE(answers.shown().empty());
    }
}

// The window holds the menu lock while it is open.
TEST_F(AddOns, MenuLockWhileOpen) {
    auto f = open();
    EXPECT_TRUE(menuLock.locked());
    f->Destroy();
    EXPECT_FALSE(menuLock.locked());
    f.reset();
    EXPECT_FALSE(menuLock.locked());
}

// A function's code runs with the program's database and public variables, from a program
// file of this run in add-ons\tmp\ that holds the code as written.
TEST_F(AddOns, FunctionWritesThroughTheDatabase) {
    const QByteArray code =
        "\n" + kWriteMark +
        "\nvar r = db.query(\"SELECT parameter FROM admin WHERE kod = ?\", "
        "[\"addon_mark\"]);\nui.messageBox(\"read \" + r[0].parameter + \" \" + "
        "db.query(\"SELECT ? AS v\", [\"a'b\"])[0].v, 64, \" Тест\");\n";
    put("run.xml", function(code));
    answers.expect("read 2024 a'b");
    auto f = open();
    f->run_func();
    EXPECT_EQ(marks(), 1);
    const QString program = f->programFile();
    EXPECT_TRUE(program.startsWith(addOns("tmp/tmp_function_"))) << program.toStdString();
    EXPECT_EQ(test::readFile(program), code);
    // The next run replaces this run's file; the window's closing removes it.
    answers.expect("read 2024 a'b");
    f->run_func();
    EXPECT_EQ(marks(), 2);
    EXPECT_FALSE(QFile::exists(program));
    const QString second = f->programFile();
    f->Destroy();
    EXPECT_FALSE(QFile::exists(second));
}

// The services a script is given: the parameters, the working date and the public variables,
// which it cannot change.
TEST_F(AddOns, ServicesOfAScript) {
    ASSERT_TRUE(session->odate.SetCurDate(QDate(2024, 3, 15)));
    put("services.xml", function("var was = oadm.SelectParameter('addon_p', false, false, 'def');\n"
                                 "oadm.UpdateParameter('addon_p', 'new');\n"
                                 "ui.messageBox(odate.GetDate() + '|' + was + '|' + "
                                 "oadm.SelectParameter('addon_p') + '|' + pub.m_kodorg);\n"));
    put("strict.xml", function("'use strict';\npub.m_year = 1999;\n"));
    answers.expect("2024-03-15|def|new|" + QString::number(session->pub.m_kodorg))
        .expect("error №: 16 message: tmp_function_");
    auto f = open();
    f->currentFunction = functionRow(*f, "services.xml");
    f->run_func();
    f->currentFunction = functionRow(*f, "strict.xml");
    f->run_func();
    EXPECT_TRUE(answers.shown().back().text.contains("строка 2"))
        << answers.shown().back().text.toStdString();
    EXPECT_EQ(session->pub.m_year, 2024);
    EXPECT_EQ(session->oadm.SelectParameter("addon_p"), "new");
}

// What fails in a function is told with its number and line, and leaves the database as it
// was: a syntax error runs none of the code, an exception inside a transaction takes back its
// writes, a failed statement is the script's error.
TEST_F(AddOns, FailuresOfAFunction) {
    struct Case {
        const char* name;
        QByteArray code;
        const char* message;
        qint64 marks;
    } cases[] = {
        {"syntax.xml", kWriteMark + "\nthis is not a script;\n", "error №: 15 message: ", 0},
        {"throws.xml",
         "db.transaction(function () {\n  " + kWriteMark + "\n  throw new Error('стоп');\n});\n",
         "строка 3: Error: стоп !!!", 0},
        {"commits.xml", "db.transaction(function () {\n  " + kWriteMark + "\n});\n", nullptr, 1},
        {"statement.xml", kWriteMark + "\ndb.exec('INSERT INTO no_such_table VALUES (?)', [1]);\n",
         "ошибка запроса: ", 1},
        {"reference.xml", "\n\nundefinedName();\n", "error №: 14 message: ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db->exec(u"DELETE FROM admin WHERE kod = 'addon_mark'"));
        ASSERT_TRUE(QDir(addOns()).removeRecursively() || !QDir(addOns()).exists());
        put(QString::fromLatin1(c.name), function(c.code));
        if (c.message) {
            answers.expect(QString::fromUtf8(c.message));
        }
        auto f = open();
        f->run_func();
        EXPECT_EQ(marks(), c.marks);
        EXPECT_TRUE(answers.finished());
    }
    EXPECT_TRUE(answers.shown()[1].text.contains("строка 3"))
        << answers.shown()[1].text.toStdString();
}

// A program file that cannot be made: the passing notice, then the error; nothing runs.
TEST_F(AddOns, ProgramFileCannotBeMade) {
    put("run.xml", function(kWriteMark));
    put("tmp", "a file where the folder should be");
    answers.expect("error №: 4 message: программный файл функции \"run.xml\" не записан");
    auto f = open();
    f->run_func();
    EXPECT_EQ(answers.waitTexts(), QStringList{"Cannot open or create output file"});
    EXPECT_EQ(marks(), 0);
}

// A function description without Code as the second child of Data, or gone from the disk, or
// whose name was cut in the list: nothing runs and nothing is shown.
TEST_F(AddOns, FunctionThatIsNotFound) {
    QByteArray noCode = function(kWriteMark);
    noCode.replace("<Code>", "<Text>").replace("</Code>", "</Text>");
    put("nocode.xml", noCode);
    put("gone.xml", function(kWriteMark));
    put("a_function_description_of_a_long_name.xml", function(kWriteMark));
    auto f = open();
    ASSERT_TRUE(QFile::remove(addOns("gone.xml")));
    for (const char* name :
         {"nocode.xml", "gone.xml", "a_function_description_of_a_long_name.xm"}) {
        f->currentFunction = functionRow(*f, QString::fromLatin1(name));
        ASSERT_GE(f->currentFunction, 0) << name;
        f->run_func();
    }
    EXPECT_EQ(marks(), 0);
    EXPECT_TRUE(answers.shown().empty());
}

// A module is a script file in the folder its description names; one that is not there, or
// that fails, is told.
TEST_F(AddOns, Modules) {
    put("mods.xml", modules(module("write.js", "scripts\\") + module("Missing.js", "scripts\\") +
                            module("fails.js", "")));
    ASSERT_TRUE(test::writeFile(prog.file("scripts/WRITE.js"), kWriteMark));
    ASSERT_TRUE(test::writeFile(prog.file("fails.js"), "\nnull.x;\n"));
    answers
        .expect("error №: 1 message: Файл \"" +
                QDir::toNativeSeparators(prog.file("scripts/Missing.js")) + "\" не найден !!!")
        .expect("error №: 16 message: fails.js, строка 2: TypeError");
    auto f = open();
    for (int row = 0; row < 3; ++row) {
        f->currentModule = row;
        f->run_app();
    }
    EXPECT_EQ(marks(), 1);
}

// Deleting asks twice; No to either leaves the file and the list; Yes to both removes both,
// and a file already gone, or not found under a cut name, loses only its row.
TEST_F(AddOns, DeletingAFunction) {
    put("del.xml", function("1;"));
    put("gone.xml", function("1;"));
    put("a_function_description_of_a_long_name.xml", function("1;"));
    auto f = open();
    const QString first = "Удалить функцию \"del.xml\" ?";
    const QString second =
        "Данная функция будет удалена с жёсткого диска безвозвратно !!!\n\n"
        "Подтвердите выполнение операции удаления.";
    struct Answers {
        int first;
        int second;
    };
    for (Answers a : {Answers{ui::kAnswerNo, 0}, Answers{ui::kAnswerYes, ui::kAnswerNo}}) {
        answers.expect(first, a.first);
        if (a.second) {
            answers.expect(second, a.second);
        }
        f->currentFunction = functionRow(*f, "del.xml");
        f->cmdDelete2();
        EXPECT_TRUE(QFile::exists(addOns("del.xml")));
        EXPECT_EQ(f->tmp_listfunctions().size(), 3u);
    }
    for (const auto& shown : answers.shown()) {
        EXPECT_EQ(shown.caption, " Подтверждение");
        EXPECT_EQ(shown.flags, ui::kYesNo | ui::kIconQuestion | ui::kDefault2);
    }
    answers.expect(first, ui::kAnswerYes).expect(second, ui::kAnswerYes);
    f->currentFunction = functionRow(*f, "del.xml");
    f->cmdDelete2();
    EXPECT_FALSE(QFile::exists(addOns("del.xml")));
    EXPECT_EQ(functionRow(*f, "del.xml"), -1);

    ASSERT_TRUE(QFile::remove(addOns("gone.xml")));
    answers.expect("\"gone.xml\"", ui::kAnswerYes).expect(second, ui::kAnswerYes);
    f->currentFunction = functionRow(*f, "gone.xml");
    f->cmdDelete2();
    answers.expect("\"a_function_description_of_a_long_name.xm\"", ui::kAnswerYes)
        .expect(second, ui::kAnswerYes);
    f->currentFunction = 0;
    f->cmdDelete2();
    EXPECT_TRUE(f->tmp_listfunctions().empty());
    EXPECT_EQ(f->currentFunction, -1);
    EXPECT_TRUE(QFile::exists(addOns("a_function_description_of_a_long_name.xml")));
}

}  // namespace
}  // namespace vorn::admin::addons
