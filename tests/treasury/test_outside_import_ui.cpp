// The import windows opened from their bars of the main menu: a file chosen and its rows shown
// with what they become, the accounts typed, the load, and a file refused.

#include "platform/codepage/codepage.h"
#include "shell/app/forms.h"
#include "shell/app/mainmenu.h"
#include "shell/services/menu_lock.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"
#include "treasury/imports/outside_import_ui.h"
#include "treasury/treasury_forms_ui.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace vorn::treasury {
namespace {

// With VORN_SHOT, the window as it is shown, saved under its name.
void shoot(QWidget& w, const QString& name) {
    // An empty value counts as unset, so an ordinary run neither shows the window nor waits for
    // it.
    if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
        w.show();
        QTest::qWaitForWindowExposed(&w);
        // The variable's value is a folder: "/tmp/shots" and "form_budb_import" give
        // "/tmp/shots/form_budb_import.png". The result of the save is ignored, so a picture that
        // could not be written does not fail a test.
        w.grab().save(QString::fromLocal8Bit(to) + "/" + name + ".png");
    }
}

// The bars of the menu that open `program`, with their arguments.
std::vector<const shell::MenuBar*> barsOf(const QString& program) {
    // Holds pointers into the menu's own tree, not copies, so they are good only while the bars
    // behind pads() stay in place.
    std::vector<const shell::MenuBar*> out;
    // A std::function and not auto, because the lambda has to call itself by name for the nested
    // popups.
    std::function<void(const std::vector<shell::MenuBar>&)> walk =
        [&](const std::vector<shell::MenuBar>& bars) {
            for (const auto& bar : bars) {
                if (bar.action.program == program) {
                    out.push_back(&bar);
                }
                // Goes down after the bar itself was recorded, which keeps the result in menu
                // order from top to bottom. The tests rely on that when they pick bars[0] and
                // bars[1]. A bar with an empty popup ends the descent.
                walk(bar.popup);
            }
        };
    for (const auto& pad : shell::MainMenu::pads()) {
        walk(pad.bars);
    }
    return out;
}

// Opens the import windows without a modal loop: the forms are registered with a callback that
// hands each dialog to onDialog and then reports it as rejected. A test therefore sets onDialog
// first, with its clicks and checks inside, and then chooses the bar.
class ImportWindows : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 1;
        session->pub.m_year = 2024;
        session->oorg.SetConsolidate(1);
        // The row's c_tab is the organisation number set in m_kodorg above; the two have to stay
        // equal.
        ASSERT_TRUE(db->exec(u"INSERT INTO konfigb (c_tab, organfull) VALUES (1, 'Школа')"));
        // The two account pairs the tests type later: this one for the payment orders, the next
        // one for the income.
        ASSERT_TRUE(test::ensurePair(*db, 2024, QStringLiteral("302 26 830"),
                                     QStringLiteral("304 05 226")));
        ASSERT_TRUE(test::ensurePair(*db, 2024, QStringLiteral("201 11 510"),
                                     QStringLiteral("205 21 660")));
        // A message no test has announced becomes a failure that carries its text.
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        registerForms(registry, *session, main, [this](QDialog& d) {
            // Looked up when a dialog opens, not at registration, so a test may replace the
            // handler between two choices. With no handler set the dialog is just dismissed.
            if (onDialog) {
                onDialog(d);
            }
            return int(QDialog::Rejected);
        });
    }

    // Writes the text as UTF-8 and returns its full path. The QFile closes on return, so the
    // content is on disk before a window reads it. The check is EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    QString file(const QString& name, const QString& text) {
        const QString path = folder.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }

    // One payment order with one line. The sum is spelled "1250,50" in the head and "1250.50" in
    // the line, so both decimal signs get read.
    static QString payments() {
        return QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><KristaExchange><DocumentsList><Caption>"
            "<R><V Name=\"ID\">1</V><V Name=\"DocumentNumber\">15</V>"
            "<V Name=\"DocumentDate\">05.03.2024</V><V Name=\"Summa\">1250,50</V>"
            "<V Name=\"Note\">Оплата услуг</V><V Name=\"ClsType\">2</V></R></Caption><Detail00>"
            "<R><V Name=\"RecordIndex\">1</V><V Name=\"Summa\">1250.50</V>"
            "<V Name=\"SourceKVSR\">075</V><V Name=\"SourceKFSR\">0701</V>"
            "<V Name=\"SourceKCSR\">0110000590</V><V Name=\"SourceKVR\">244</V>"
            "<V Name=\"SourceKESR\">226</V></R></Detail00></DocumentsList></KristaExchange>");
    }

    shell::FormRegistry registry;
    shell::Blokirovka lock;
    QWidget main;
    std::function<void(QDialog&)> onDialog;
    QTemporaryDir folder;
    test::ScriptedAnswers answers;
};

TEST_F(ImportWindows, PaymentOrdersFromTheirBar) {
    const QString path = file(QStringLiteral("plp.xml"), payments());
    shell::MainMenu menu(registry, lock);
    const auto bars = barsOf(QStringLiteral("form_import_krista_plp"));
    ASSERT_EQ(bars.size(), 2u);
    // Without this flag a handler that never ran would skip its checks unnoticed.
    bool shown = false;
    onDialog = [&](QDialog& d) {
        auto* w = qobject_cast<OutsideImportWindow*>(&d);
        ASSERT_NE(w, nullptr);
        shown = true;
        EXPECT_EQ(w->windowTitle(), "Импорт расходных платежных поручений из УРМ");
        EXPECT_FALSE(w->cmdLoad->isEnabled());
        // Queued before the click, since the click itself asks for the file and needs the answer
        // ready.
        answers.answerDialog(path);
        QTest::mouseClick(w->cmdFile, Qt::LeftButton);
        ASSERT_EQ(w->grid->rowCount(), 1);
        EXPECT_EQ(w->grid->item(0, 0)->text(), "№ 15 от 05.03.2024");
        EXPECT_EQ(w->grid->item(0, 2)->text(), "1250,50");
        // Typing alone must refresh the row: its last column is checked right after, with no file
        // read again.
        QTest::keyClicks(w->txtDebit, "302 26 830");
        QTest::keyClicks(w->txtCredit, "304 05 226");
        EXPECT_EQ(w->grid->item(0, 3)->text(), "ПП: Дт 302 26 830 Кт 304 05 226");
        EXPECT_EQ(w->lblState->text(), "Документов в файле: 1, новых: 1.");
        shoot(*w, "form_import_krista_plp");
        answers.expect(QStringLiteral("Загружено из файла plp.xml: 1."));
        QTest::mouseClick(w->cmdLoad, Qt::LeftButton);
        // The row turns to loaded in the open window and the button goes off, so the same file
        // cannot be posted twice by a second click.
        EXPECT_EQ(w->grid->item(0, 3)->text(), "уже загружен");
        EXPECT_FALSE(w->cmdLoad->isEnabled());
        // A file that is not an export: named with the reader's message, the rows gone.
        const QString bad = file(QStringLiteral("bad.xml"), QStringLiteral("<KristaExchange>"));
        answers.answerDialog(bad);
        answers.expect(QStringLiteral("Файл bad.xml не загружен."));
        QTest::mouseClick(w->cmdFile, Qt::LeftButton);
        EXPECT_EQ(w->grid->rowCount(), 0);
        EXPECT_TRUE(w->txtFile->text().isEmpty());
    };
    EXPECT_TRUE(menu.isAvailable(*bars[0]));
    ASSERT_TRUE(menu.choose(*bars[0]));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(answers.finished());
    // The operation is there although the dialog ended as rejected: the load button writes, not
    // the dialog's result.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM operab")->integer(), 1);
    // The second bar opens the cash requests' import.
    onDialog = [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Импорт заявки на кассовый расход из ИИС");
        // Both bars open one program, so the second picture takes a suffix to keep the first from
        // being overwritten.
        shoot(d, "form_import_krista_plp_2");
    };
    ASSERT_TRUE(menu.choose(*bars[1]));
}

// Enter ends the typing of an account: it neither loads the file's documents into the ledger
// nor opens the file dialog.
TEST_F(ImportWindows, EnterInAnAccountRunsNoCommand) {
    const QString path = file(QStringLiteral("plp.xml"), payments());
    shell::MainMenu menu(registry, lock);
    const auto bars = barsOf(QStringLiteral("form_import_krista_plp"));
    ASSERT_FALSE(bars.empty());
    QStringList opened;
    onDialog = [&](QDialog& d) {
        auto* w = qobject_cast<OutsideImportWindow*>(&d);
        ASSERT_NE(w, nullptr);
        // Enter is handled by the dialog as a whole, which may click a default button, so the
        // window is really on screen before keys are sent.
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        answers.answerDialog(path);
        QTest::mouseClick(w->cmdFile, Qt::LeftButton);
        QTest::keyClicks(w->txtDebit, "302 26 830");
        QTest::keyClicks(w->txtCredit, "304 05 226");
        // With the load button disabled, Enter could not trigger it and the test would prove
        // nothing.
        ASSERT_TRUE(w->cmdLoad->isEnabled());
        opened = test::pressEnterInWidgets(*w, std::vector<QWidget*>{w->txtDebit, w->txtCredit});
    };
    ASSERT_TRUE(menu.choose(*bars[0]));
    EXPECT_EQ(opened.join(u',').toStdString(), "");
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM operab")->integer(), 0);
    EXPECT_TRUE(answers.finished());
}

TEST_F(ImportWindows, AllocationsFromTheirBar) {
    shell::MainMenu menu(registry, lock);
    const auto bars = barsOf(QStringLiteral("form_budb_import"));
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_TRUE(menu.isAvailable(*bars[0]));
    const QString path = file(
        QStringLiteral("plan.xml"),
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><KristaExchange><DocumentsList><Caption>"
            "<R><V Name=\"ID\">7</V><V Name=\"DocNumber\">Р-1</V><V Name=\"DocDate\">10.01.2024</V>"
            "<V Name=\"ClsType\">2</V></R></Caption><Detail00><R><V Name=\"RecordIndex\">7</V>"
            "<V Name=\"KESR\">226</V><V Name=\"KFSR\">0701</V><V Name=\"Quarter1\">300</V>"
            "<V Name=\"Month1\">300</V></R></Detail00></DocumentsList></KristaExchange>"));
    onDialog = [&](QDialog& d) {
        auto* w = qobject_cast<OutsideImportWindow*>(&d);
        ASSERT_NE(w, nullptr);
        // This window has no account fields and the pointer is null, so code shared by the imports
        // has to test it before use.
        EXPECT_EQ(w->txtDebit, nullptr);
        // Reads the file directly, without the file dialog, so no dialog answer is queued here.
        w->readFile(path);
        ASSERT_EQ(w->grid->rowCount(), 1);
        EXPECT_EQ(w->grid->item(0, 3)->text(), "Ассигнования по расходам, вид бюджета 2");
        shoot(*w, "form_budb_import");
        answers.expect(QStringLiteral("Загружено из файла plan.xml: 1."));
        QTest::mouseClick(w->cmdLoad, Qt::LeftButton);
    };
    ASSERT_TRUE(menu.choose(*bars[0]));
    EXPECT_TRUE(answers.finished());
    // The Month1 value of the file, 300, ends up in the month1 column.
    EXPECT_EQ(db->scalar(u"SELECT month1 FROM budb")->real(), 300);
}

TEST_F(ImportWindows, IncomeFromItsBar) {
    shell::MainMenu menu(registry, lock);
    const auto bars = barsOf(QStringLiteral("form_import_krista_doh"));
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_TRUE(menu.isAvailable(*bars[0]));
    const QString path = folder.path() + QStringLiteral("/kl_to_1c.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Encoded as CP1251, which is why the UTF-8 helper of the fixture is not used here.
    f.write(codepage::toCp1251Replacing(QStringLiteral(
        "1CClientBankExchange\r\nСекцияДокумент=Платежное поручение\r\nНомер=311\r\n"
        "Дата=14.05.2024\r\nСумма=1500,00\r\nДатаПоступило=15.05.2024\r\n"
        "ПоказательКБК=07511105035050000120\r\nКонецДокумента\r\nКонецФайла\r\n")));
    // Closed by hand because f lives to the end of the test, and buffered text would otherwise be
    // missing when the window reads the file.
    f.close();
    onDialog = [&](QDialog& d) {
        auto* w = qobject_cast<OutsideImportWindow*>(&d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Импорт доходов из УРМ / СУФД");
        EXPECT_EQ(w->txtStat, nullptr);
        answers.answerDialog(path);
        QTest::mouseClick(w->cmdFile, Qt::LeftButton);
        ASSERT_EQ(w->grid->rowCount(), 1);
        // The 20 digits 07511105035050000120 are shown in groups of 3, 1, 2, 5, 2, 4 and 3.
        EXPECT_EQ(w->grid->item(0, 1)->text(), "075 1 11 05035 05 0000 120");
        // No accounts typed: said so, nothing written.
        answers.expect(QStringLiteral("Укажите счета дебета и кредита операций."));
        QTest::mouseClick(w->cmdLoad, Qt::LeftButton);
        // The refused load kept the rows, so typing the accounts is enough and the file is not
        // chosen again.
        QTest::keyClicks(w->txtDebit, "201 11 510");
        QTest::keyClicks(w->txtCredit, "205 21 660");
        shoot(*w, "form_import_krista_doh");
        answers.expect(QStringLiteral("Загружено из файла kl_to_1c.txt: 1."));
        QTest::mouseClick(w->cmdLoad, Qt::LeftButton);
    };
    ASSERT_TRUE(menu.choose(*bars[0]));
    EXPECT_TRUE(answers.finished());
    // The code is stored with the same blanks the grid shows, not as the bare digits of the file.
    EXPECT_EQ(db->scalar(u"SELECT kodandopk FROM operab")->text(), "075 1 11 05035 05 0000 120");
}

}  // namespace
}  // namespace vorn::treasury
