// The registers, the statements by documents and the reconciliation chosen from the statement
// window's list of print forms: what the window hands them (the chooser's budget kinds, the
// consolidation and the period of its last computation) reaches the workbooks.

#include "material_fixture.h"
#include "materials/fixedassets/printforms/print_forms.h"
#include "materials/fixedassets/statement/form_card_simpleobor_osn_ui.h"
#include "platform/shell/desktop.h"
#include "platform/xlsx/workbook.h"
#include "shell/services/menu_lock.h"
#include "support/testsupport.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>

namespace vorn::materials::fixedassets {
namespace {

// A window over a small database: two machines on hand and a third received on 4 March under the
// second budget kind. The test reads the workbooks back from the files the desktop was asked to
// show, and so sees what actually reached each form.
class RegistersWindow : public test::MaterialDatabase {
protected:
    void SetUp() override {
        MaterialDatabase::SetUp();
        session->odate.SetCurDate(QDate(2024, 3, 20));
        // A kind is inserted when the year lacks it, so one that is already in the fixture's
        // database does not get a second row.
        for (const char* kind : {"1", "2"}) {
            if (!db->scalar(u"SELECT count(*) FROM vidbudb WHERE fl_year = 2024 AND vidb = ?",
                            {kind})
                     ->integer()) {
                ASSERT_TRUE(db->insert(u"vidbudb", {{"fl_year", 2024}, {"vidb", kind}}));
            }
        }
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        person(a, "002", "Петров");
        item({.kod = "101340000001",
              .sch = "101 34",
              .immat = "Станок",
              .cena = 1000,
              .numinv = "ОС-1"});
        balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 2, .summ = 1500});
        // Bought in March, under the second budget kind.
        const auto op = operation(QDate(2024, 3, 4), "101 34 310", "302 34 730", 1000, "P1", 1,
                                  QStringLiteral("2"));
        line(op,
             {.oper = "20", .kodmat = "101340000001", .kolm = 1, .summ = 1000, .kodmol = "002"});
        ASSERT_TRUE(test::ensurePair(*db, 2024, "101 34 310", "302 34 730"));
        ASSERT_TRUE(db->exec(u"UPDATE korschb SET zur = '4' WHERE fl_year = 2024"));
        ASSERT_TRUE(db->exec(u"UPDATE operab SET statadm = ?",
                             {session->oorg.Get_statadm(1, QStringLiteral("2")).left(3)}));
        QDir(prog.path()).mkpath(QStringLiteral("templates"));
        // The form's own file name ends in .xlt, while the template copied here is the .xlsx of
        // the same name. A further code to be printed by a test belongs in this list too.
        for (const char* code : {"8", "12", "7"}) {
            const QString file = QString::fromUtf8(printForm(code)->file).replace(".xlt", ".xlsx");
            ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + file,
                                    prog.file("templates/" + file)));
        }
        // With showing switched off the paths still gather in desktop::shown(). That list is not a
        // member of the fixture, so it is emptied before the test counts on it.
        desktop::setShowingEnabled(false);
        desktop::clearShown();
    }
    std::unique_ptr<SimpleOborOsnWindow> window() {
        auto w = std::make_unique<SimpleOborOsnWindow>(
            std::make_unique<form_card_simpleobor_osn>(*session, lock), *session, nullptr, nullptr,
            [](QDialog& d) { return d.exec(); });
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The texts of a sheet's rows holding `mark`, cells joined by "|".
    static QStringList rowsWith(const QString& file, const QString& mark) {
        // A file that does not open fails the test and gives an empty list. The caller reads its
        // first row through value(0), which then yields an empty string and no access out of
        // range.
        QString error;
        const auto wb = xlsx::Workbook::open(file, &error);
        EXPECT_TRUE(wb) << error.toStdString();
        QStringList out;
        if (!wb) {
            return out;
        }
        const xlsx::Sheet s = wb->sheet(1);
        // The search covers the first 60 rows and 12 columns of the sheet; a mark beyond them is
        // not found.
        for (int r = 1; r <= 60; ++r) {
            QStringList cells;
            for (int c = 1; c <= 12; ++c) {
                cells << s.text(r, c).trimmed();
            }
            // Trailing empty cells go and inner ones stay, so an expected text keeps its column
            // positions: in "1|Станок||1" the third column is blank.
            while (!cells.isEmpty() && cells.back().isEmpty()) {
                cells.removeLast();
            }
            // An empty mark is contained in any text, which makes rowsWith(file, QString()) a dump
            // of the sheet for a failure message.
            if (cells.join(u'|').contains(mark)) {
                out << cells.join(u'|');
            }
        }
        return out;
    }
    shell::Blokirovka lock;
};

TEST_F(RegistersWindow, TheWindowHandsTheFormsItsKindsConsolidationAndPeriod) {
    test::ScriptedAnswers answers;
    auto w = window();
    grids::SelectAnyArrResult answer;
    // The hook holds `answer` by reference, so assigning a new code before the next
    // show_print_forms() picks another form without setting the hook again.
    w->choosePrintForm = [&](grids::form_select_any_arr&) { return answer; };
    w->Cls_vidb1->set_vidb(QStringLiteral("*"));
    w->cboVarView->setCurrentIndex(2);
    w->compute();
    // The statement by documents reads the last computation's period.
    answer = {true, QStringLiteral("8")};
    w->show_print_forms();
    ASSERT_EQ(desktop::shown().size(), 1);
    EXPECT_EQ(rowsWith(desktop::shown().front(), QStringLiteral("Станок")).value(0),
              u"1|Станок||1|1000||1000|№ 1 от 04.03.2024 г.")
        << rowsWith(desktop::shown().front(), QStringLiteral("Станок")).join(u'\n').toStdString();
    // The reconciliation reads the ledger under every kind of the chooser.
    desktop::clearShown();
    answer = {true, QStringLiteral("12")};
    w->show_print_forms();
    ASSERT_EQ(desktop::shown().size(), 1);
    const QStringList totals = rowsWith(desktop::shown().front(), QStringLiteral("Итого по ВБ 2"));
    ASSERT_EQ(totals.size(), 1)
        << rowsWith(desktop::shown().front(), QString()).join(u'\n').toStdString();
    // The second kind's closing value, the statement's beside the ledger's.
    EXPECT_EQ(totals[0], u"|Итого по ВБ 2|||||1000||1000") << totals[0].toStdString();
    // The register reads the inventory layout's setting.
    desktop::clearShown();
    session->oadm.SelectParameterLocSet(QStringLiteral("ob_var3_ved"), 0, 0, QStringLiteral("1"));
    session->oadm.UpdateParameterLocSet(QStringLiteral("ob_var3_ved"), QStringLiteral("0"));
    answer = {true, QStringLiteral("7")};
    answers.expect("В \"Настройках\" укажите \"Инвентарная ведомость\"");
    // The layout setting is now "0", so the register answers with the queued message and shows
    // nothing; the list of shown files, cleared above, has to stay empty.
    w->show_print_forms();
    EXPECT_TRUE(answers.finished());
    EXPECT_TRUE(desktop::shown().empty());
}

}  // namespace
}  // namespace vorn::materials::fixedassets
