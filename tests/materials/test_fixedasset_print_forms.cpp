// The print forms of the fixed-asset statement by places: the list and its guard, the
// register's data export to a free table, and the inventory list by objects (form 0510466)
// with its header, its two numbered tables and its workbook read back by LibreOffice.

#include "fixedasset_print_fixture.h"
#include "materials/fixedassets/printforms/print_forms.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn::materials::fixedassets {
namespace {

// Checks the printing side of the statement by places: the list of forms, the export of its rows
// to a dbf table, and form 0510466 from its two tables and header to the finished workbook. The
// two plain tests need no database, while the others share a fixture that seeds places, persons
// and balances. Export and inventory tables read the cursor behind grid_, so the tests that use
// them call compute() first, after their own changes to the balances. Tests that meet dialogs
// queue the answers before the call that asks. Rows are mostly compared as joined strings, so a
// failure shows them together.
QString names(const std::vector<dbf::Field>& fields) {
    QStringList n;
    for (const dbf::Field& f : fields) {
        n << f.name;
    }
    // The order is kept, so comparing the joined string checks the sequence of the fields as well
    // as their presence.
    return n.join(u',');
}

TEST(PrintFormsList, TwentyNineFormsWithTheInventoryListOfParusStoodOn) {
    ASSERT_EQ(printForms().size(), 29u);
    QStringList codes;
    for (const PrintFormEntry& f : printForms()) {
        EXPECT_TRUE(QString::fromUtf8(f.caption).startsWith(u"  ")) << f.code;
        // Looked up before the code is added, so a repeated code fails at its second appearance.
        EXPECT_FALSE(codes.contains(QLatin1String(f.code))) << f.code;
        codes << QLatin1String(f.code);
    }
    EXPECT_EQ(codes.join(u','),
              u"22,25,27,1,2,18,28,3,11,4,5,6,19,7,10,29,8,20,23,9,12,13,14,15,16,17,24,26,21");
    grids::form_select_any_arr list = printFormsDialog(QPoint(10, 20));
    EXPECT_EQ(list.selected(), 3);
    EXPECT_EQ(list.widths(), (std::vector<int>{0, 600}));
    EXPECT_EQ(list.size().height(), 400);
    EXPECT_EQ(QString::fromUtf8(printForm("28")->file),
              u"Инвентаризационная опись по объектам НФА (Ф-0510466).xlt");
    // A code outside the list gives a null pointer, so a caller may use ->file directly only with
    // a code known to be listed, as "28" is here.
    EXPECT_EQ(printForm("99"), nullptr);
    // Year first and months and days padded to two digits: 5 March 2024 gives 2024.03.05, so such
    // names sort by date.
    EXPECT_EQ(registerFileName(QDate(2024, 3, 5)), u"данные_для_реестра_2024.03.05.dbf");
}

TEST(PrintFormsRegister, TheFieldsWithAndWithoutTheBudgetKindAndTheMonthsDepreciation) {
    const QString tail = QStringLiteral(
        "svedpost,sved_out,ogranich,kadastrcen,mesto,mes_isp,zav_num,model,datizg,id_mat,prim1");
    const QString head = QStringLiteral("c_tab,gr,gr2,gr3,kodxr,imxr,kodmol,immol,kodmat,");
    const QString middle = QStringLiteral(
        "sch,numinv,immat,datvvod,datvvod_st,date_out,date_out_s,imxr_str,immol_str,kolm_o1,"
        "summ_o1,cena_o1,kolm_on,summ_on,cena_on,kolm_d,summ_d,cena_d,kolm_k,summ_k,cena_k,"
        "kolm_ok,summ_ok,cena_ok,am_nach,pr_izn,");
    // With both optional columns present, vidb goes in after kodmat and am_mes after pr_izn.
    // summ_oo comes out beside am_mes although it was not among the columns passed in.
    EXPECT_EQ(names(registerFields({"vidb", "am_mes"})),
              head + "vidb," + middle + "am_mes,summ_oo,fl_sel," + tail);
    // An empty column list still gives the whole fixed set: the argument only decides about the
    // optional fields.
    EXPECT_EQ(names(registerFields({})), head + middle + "fl_sel," + tail);
    const auto f = registerFields({"vidb"});
    // Searches f by reference and returns a copy of the field; n has to be a name that f contains.
    auto field = [&](const char* n) {
        return *std::find_if(f.begin(), f.end(), [&](const dbf::Field& x) { return x.name == n; });
    };
    EXPECT_EQ(field("cena_ok").type, 'N');
    // Precision belongs to the field, not to the numeric type: 5 decimals for cena_ok, 3 for
    // kolm_ok and 2 for kadastrcen.
    EXPECT_EQ(field("cena_ok").decimals, 5);
    EXPECT_EQ(field("kolm_ok").decimals, 3);
    EXPECT_EQ(field("datvvod").type, 'D');
    EXPECT_EQ(field("fl_sel").type, 'L');
    EXPECT_EQ(field("kadastrcen").decimals, 2);
    EXPECT_EQ(field("mesto").length, 100);
}

// Seeds four balances that the inventory list has to turn into three rows: quantities 1 and 2 of
// one budget kind merge into 3, the second kind stays apart with 1, and the second item adds 1.
// The export, by contrast, keeps all four.
class PrintForms : public test::FixedAssetPrintDatabase {
protected:
    // The base SetUp runs first because the seeding below uses db, and each place is created
    // before its persons, who are attached to the value place() returns.
    void SetUp() override {
        FixedAssetPrintDatabase::SetUp();
        const auto a = place(1, "01", "Склад А");
        person(a, "001", "Иванов");
        person(a, "002", "Петров");
        const auto b = place(1, "02", "Склад Б");
        person(b, "003", "Сидоров");
        // Ties the unit's name to its code: the list's okei column shows 796 for the item measured
        // in this unit.
        ASSERT_TRUE(db->insert(u"edizm", {{"kod", "796"}, {"im", "шт"}}));
        // Станок held by two persons of one place, and under a second budget kind.
        item({.kod = "101340000001", .sch = "101 04", .immat = "Станок", .cena = 100000,
              .numinv = "ОС-1"});
        // Only this item gets a unit. The second is left without one, which is how the tests below
        // see blank unit columns.
        ASSERT_TRUE(db->exec(u"UPDATE materspr SET edizm = 'шт' WHERE kod = '101340000001'"));
        balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 60000});
        balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 2, .summ = 120000,
                 .kodmol = "002"});
        balance({.kodmat = "101340000001", .sch = "101 34 000", .kolm = 1, .summ = 60000,
                 .vidb = "2"});
        item({.kod = "101360000002", .sch = "101 06", .immat = "Компьютер", .cena = 50000,
              .numinv = "ОС-2"});
        balance({.kodmat = "101360000002", .sch = "101 36 000", .kolm = 1, .summ = 40000,
                 .kodxr = "02", .kodmol = "003"});
    }
    // Fixes view 3, the one mayOpen() accepts, and both seeded budget kinds. The base name is
    // qualified because this overload hides it: an unqualified call with arguments would not
    // compile.
    void compute() { FixedAssetPrintDatabase::compute(3, {QStringLiteral("1"), QStringLiteral("2")}); }
    // Reads the cursor name and the filter from grid_ at the moment of the call, so it has to be
    // called after compute() and again after each change of the filter.
    PrintFormsPreparation preparation() const {
        PrintFormsPreparation p;
        p.statement = grid_->cNameCursor();
        p.gridFilter = grid_->model().filter();
        p.from = QDate(2024, 3, 1);
        p.to = QDate(2024, 3, 31);
        return p;
    }
    // Gives "kodmat/vidb" for each record in file order. A table that does not open is reported
    // here and yields an empty list, so the caller's comparison fails too instead of the test
    // crashing.
    QStringList dbfCodes(const QString& path) {
        dbf::Error e;
        auto t = dbf::Table::open(path, &e);
        EXPECT_TRUE(t) << e.text().toStdString();
        QStringList codes;
        if (!t) {
            return codes;
        }
        const int k = t->fieldIndex(u"kodmat");
        const auto all = t->readAll(&e);
        // Records that could not be read count as none. The conditional makes a temporary vector,
        // which the range-for keeps alive for the whole loop.
        for (const dbf::Record& r : all ? *all : std::vector<dbf::Record>{}) {
            codes << r[std::size_t(k)].text() + u'/' + r[std::size_t(t->fieldIndex(u"vidb"))].text();
        }
        return codes;
    }
};

TEST_F(PrintForms, TheListOpensOnViewThreeOnly) {
    test::ScriptedAnswers answers;
    StatementPrintForms forms(*session);
    // A false first argument refuses without a message, even on view 3, which is why nothing is
    // queued yet.
    EXPECT_FALSE(forms.mayOpen(false, 3));
    answers.expect("Печать выполняется из \"Группировки по складам\"");
    EXPECT_FALSE(forms.mayOpen(true, 1));
    EXPECT_TRUE(forms.mayOpen(true, 3));
    // The one queued message was used up by the refusal on view 1; the permitted call had none to
    // show.
    EXPECT_TRUE(answers.finished());
}

TEST_F(PrintForms, TheRegisterTakesEveryItemRowWhateverTheGridFilters) {
    compute();
    // Narrows the grid to one person's single row. An export that followed the filter would write
    // one record instead of four.
    grid_->filter_outer = grids::GridCondition::equal("immol", QStringLiteral("Сидоров"));
    grid_->set_filter();
    test::ScriptedAnswers answers;
    StatementPrintForms forms(*session);
    const QString path = prog.file("реестр.dbf");
    // The answers are queued in the order the export asks: the confirmation, the file name, then
    // the closing message.
    answers.expect("Выгрузить данные ???", ui::kAnswerYes);
    answers.answerDialog(path);
    answers.expect("Файл сохранен.");
    EXPECT_EQ(forms.exportRegister(grid_->cNameCursor(), QDate(2024, 3, 5)), path);
    EXPECT_TRUE(answers.finished());
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_TRUE(answers.shown().back().text.contains(QFileInfo(path).fileName()))
        << answers.shown().back().text.toStdString();
    // Persons are not merged here: 101340000001/1 stands twice, once for each of its two holders,
    // with the second budget kind between them.
    EXPECT_EQ(dbfCodes(path).join(u',').toStdString(),
              "101340000001/1,101340000001/2,101340000001/1,101360000002/1");
    // No, or a cancelled dialog: nothing written, nothing more said.
    QFile::remove(path);
    answers.expect("Выгрузить данные ???", ui::kAnswerNo);
    EXPECT_TRUE(forms.exportRegister(grid_->cNameCursor(), QDate(2024, 3, 5)).isEmpty());
    answers.expect("Выгрузить данные ???", ui::kAnswerYes);
    // An empty path stands for the cancelled file dialog.
    answers.answerDialog(QString());
    EXPECT_TRUE(forms.exportRegister(grid_->cNameCursor(), QDate(2024, 3, 5)).isEmpty());
    // The file of the successful export was removed beforehand, so one found here could come only
    // from the two refused runs.
    EXPECT_FALSE(QFileInfo::exists(path));
    // A folder that cannot be written: the error.
    answers.expect("Выгрузить данные ???", ui::kAnswerYes);
    // The parent folders do not exist and the export does not create them: it reports the error
    // and returns an empty path.
    answers.answerDialog(prog.file("нет/такой/папки/реестр.dbf"));
    answers.expect("Возникли ошибки, при создании файла данных.");
    EXPECT_TRUE(forms.exportRegister(grid_->cNameCursor(), QDate(2024, 3, 5)).isEmpty());
    EXPECT_TRUE(answers.finished());
}

TEST_F(PrintForms, AnEmptyStatementExportsAnEmptyTableWithAllItsFields) {
    // Emptied before compute(), since the cursor takes its rows from the balances at that moment.
    ASSERT_TRUE(db->exec(u"DELETE FROM ostatmat"));
    compute();
    test::ScriptedAnswers answers;
    const QString path = prog.file("пусто.dbf");
    answers.expect("Выгрузить данные ???", ui::kAnswerYes);
    answers.answerDialog(path);
    answers.expect("Файл сохранен.");
    StatementPrintForms forms(*session);
    EXPECT_EQ(forms.exportRegister(grid_->cNameCursor(), QDate(2024, 3, 5)), path);
    EXPECT_TRUE(answers.finished());
    dbf::Error e;
    auto t = dbf::Table::open(path, &e);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->recordCount(), 0u);
    // The file's names are lowered before comparing, so their case in the dbf does not matter. The
    // expected fields come from the cursor's own columns, which exist even when it has no rows.
    EXPECT_EQ(names(t->fields()).toLower().toStdString(),
              names(registerFields(db->columnsOf(grid_->cNameCursor()))).toStdString());
}

TEST_F(PrintForms, TheInventoryListMergesPersonsKeepsKindsApartAndNumbersEachTable) {
    compute();
    ASSERT_TRUE(buildInventoryListTables(*db, preparation(), "t1", "t2"));
    // sum_bal is the quantity times the item's price, not the sum of the balances: the first row
    // gives 3 x 100000 = 300000, while its summ values would add up to 60000 + 120000 = 180000.
    // The item without a unit has an empty edizm and an okei of blanks.
    const QStringList one = rows("t1", {"c_tab", "immat", "numinv", "imxr", "sch", "edizm", "okei",
                                        "kolm_ok", "sum_bal"});
    // The two persons of Склад А give one row; the second budget kind its own.
    EXPECT_EQ(one.join(u'\n'),
              QStringLiteral("1|Станок|ОС-1|Склад А|101 34|шт|796|3.0|300000.0\n"
                             "2|Станок|ОС-1|Склад А|101 34|шт|796|1.0|100000.0\n"
                             "3|Компьютер|ОС-2|Склад Б|101 36||                    |1.0|50000.0"))
        << one.join(u'\n').toStdString();
    // The second table holds the same rows and starts its own numbering at 1.
    EXPECT_EQ(rows("t2", {"c_tab", "immat", "kolm_ok"}),
              (QStringList{"1|Станок|3.0", "2|Станок|1.0", "3|Компьютер|1.0"}));
    // Each value at its position.
    const QStringList columns = db->columnsOf("t1");
    // The count is asserted first so that the indexes below stay in range. They start from zero,
    // so columns[6] is the seventh column, and a column inserted or dropped earlier would shift
    // all those after it.
    ASSERT_EQ(columns.size(), 150);
    EXPECT_EQ(columns[6], u"immat");
    EXPECT_EQ(columns[36], u"numinv");
    EXPECT_EQ(columns[59], u"imxr");
    EXPECT_EQ(columns[89], u"sch");
    EXPECT_EQ(columns[112], u"edizm");
    EXPECT_EQ(columns[126], u"okei");
    EXPECT_EQ(columns[137], u"kolm_ok");
    EXPECT_EQ(columns[149], u"sum_bal");
    const QStringList second = db->columnsOf("t2");
    // Narrower than the first table, so the same names stand at other positions; kolm_ok is the
    // last column here, at 98 of 99.
    ASSERT_EQ(second.size(), 99);
    EXPECT_EQ(second[30], u"numinv");
    EXPECT_EQ(second[52], u"imxr");
    EXPECT_EQ(second[74], u"edizm");
    EXPECT_EQ(second[87], u"okei");
    EXPECT_EQ(second[98], u"kolm_ok");
    // The totals-only filter leaves both tables empty.
    grid_->filter_outer = *form_card_simpleobor_osn::totalsFilter(3, true);
    grid_->set_filter();
    // preparation() is called again to pick up the new filter, which this list obeys, unlike the
    // export. The same table names are used again, so the build has to replace the earlier
    // contents.
    ASSERT_TRUE(buildInventoryListTables(*db, preparation(), "t1", "t2"));
    EXPECT_TRUE(rows("t1", {"c_tab"}).isEmpty());
    EXPECT_TRUE(rows("t2", {"c_tab"}).isEmpty());
}

TEST_F(PrintForms, TheInventoryListAddsFractionsOfItsPersonsExactly) {
    // Two persons of one place hold 0.1 and 0.2 of an item priced at one rouble: added as
    // doubles they would give 0.30000000000000004, which the list's cells would keep.
    item({.kod = "101340000003", .sch = "101 04", .immat = "Кабель", .cena = 1, .numinv = "ОС-3"});
    balance({.kodmat = "101340000003", .sch = "101 34 000", .kolm = 0.1, .summ = 0.1});
    balance(
        {.kodmat = "101340000003", .sch = "101 34 000", .kolm = 0.2, .summ = 0.2, .kodmol = "002"});
    compute();
    ASSERT_TRUE(buildInventoryListTables(*db, preparation(), "t1", "t2"));
    for (const char* table : {"t1", "t2"}) {
        const auto kolm =
            db->scalar(QStringLiteral("SELECT kolm_ok FROM %1 WHERE immat = 'Кабель'").arg(table));
        ASSERT_TRUE(kolm && !kolm->isNull()) << table;
        // Compared exactly, without a tolerance, because the rounding tail is the very thing under
        // test; 17 digits in the message are enough to tell any two doubles apart.
        EXPECT_EQ(kolm->real(), 0.3)
            << table << ": " << QString::number(kolm->real(), 'g', 17).toStdString();
    }
    // At a price of 1 the value equals the quantity, so it must be the same exact 0.3.
    const auto value = db->scalar(u"SELECT sum_bal FROM t1 WHERE immat = 'Кабель'");
    ASSERT_TRUE(value && !value->isNull());
    EXPECT_EQ(value->real(), 0.3) << QString::number(value->real(), 'g', 17).toStdString();
}

TEST_F(PrintForms, TheInventoryListHeaderAndItsFallbacks) {
    ASSERT_TRUE(db->exec(u"UPDATE konfigb SET glavdolg = 'Гл. бухгалтер', glavfio = 'Кузнецова  ', "
                         "rukfio = 'Орлов', okpo = '12345678' WHERE c_tab = 1"));
    // Reads the organisation's values again after the UPDATE, so that the session sees the new
    // names.
    ASSERT_TRUE(session->oorg.FillValues());
    auto set = [&](const QString& key, const QString& value) {
        session->oadm.SelectParameter(key, true, {}, QString());
        session->oadm.UpdateParameter(key, value, true);
    };
    set(QStringLiteral("АС_ПредКомФИО_"), QStringLiteral("Председатель Ф."));
    set(QStringLiteral("АС_ЧКФИО4_"), QStringLiteral("Член Четвёртый"));
    set(QStringLiteral("АС_ЧКФИО5_"), QStringLiteral("Член Пятый"));
    set(QStringLiteral("АС_ПРИКАЗ_Номер_"), QStringLiteral("17"));
    // The header needs no statement, filter or period here, only the place; the person is left
    // empty until the second half of the test.
    PrintFormsPreparation p;
    p.placeCode = QStringLiteral("01");
    p.placeName = QStringLiteral("Склад А");
    auto h = inventoryListHeader(*session, p);
    // One date in three shapes: in words, in digits, and split into day, month and two-digit year
    // in texts 13 to 15.
    EXPECT_EQ(h.texts[2], u"20 марта 2024 г.");
    EXPECT_EQ(h.texts[4], u"20.03.2024");
    EXPECT_EQ(h.texts[13], u"20");
    EXPECT_EQ(h.texts[14], u"марта");
    EXPECT_EQ(h.texts[15], u"24");
    // Empty executor settings: the chief accountant's post setting and name.
    EXPECT_EQ(h.texts[16], u"Главный Бухгалтер");
    // The name was stored with two trailing spaces and comes out trimmed.
    EXPECT_EQ(h.texts[17], u"Кузнецова");
    EXPECT_EQ(h.texts[24], u"Склад А");
    // No person was chosen, so both the name and the post stay empty.
    EXPECT_TRUE(h.texts[25].isEmpty());
    EXPECT_TRUE(h.texts[26].isEmpty());
    EXPECT_EQ(h.texts[31], u"Председатель Ф.");
    EXPECT_EQ(h.texts[39], u"Член Четвёртый");
    EXPECT_TRUE(h.texts[41].isEmpty()) << "members past the fourth are not on the form";
    EXPECT_TRUE(h.texts[49].isEmpty());
    EXPECT_TRUE(h.texts[50].isEmpty());
    EXPECT_EQ(h.tags[QStringLiteral("<KOMISS_PRIKAZ_NUMBER>")], u"17");
    // Only the presence of the tag is asked here; its value is compared with the listing below.
    EXPECT_TRUE(h.tags.count(QStringLiteral("<VID_IMUSH>")));
    // The whole header as a listing.
    QByteArray listing;
    // Numbered texts first, then tags, one per line. The listing is taken before the executor
    // settings are filled in, so the stored file describes the header with its fallbacks, and an
    // intended change to any text or tag has to be made there too.
    for (const auto& [n, text] : h.texts) {
        listing += QByteArray::number(n) + ": " + text.toUtf8() + '\n';
    }
    for (const auto& [tag, value] : h.tags) {
        listing += tag.toUtf8() + ": " + value.toUtf8() + '\n';
    }
    EXPECT_EQ(test::goldenDiff(QStringLiteral("materials/inventory_list_0510466_header.txt"), listing),
              "");
    set(QStringLiteral("isp_dlg_"), QStringLiteral("Бухгалтер"));
    set(QStringLiteral("isp_fio_"), QStringLiteral("Смирнова"));
    // The post is not part of the preparation: the header has to find it in mol by the person's
    // code.
    ASSERT_TRUE(db->exec(u"UPDATE mol SET dolgnost = 'Кладовщик' WHERE kodmol = '002'"));
    p.personCode = QStringLiteral("002");
    p.personName = QStringLiteral("Петров");
    h = inventoryListHeader(*session, p);
    // With the executor settings filled in, they take the place of the chief accountant's post and
    // name.
    EXPECT_EQ(h.texts[16], u"Бухгалтер");
    EXPECT_EQ(h.texts[17], u"Смирнова");
    EXPECT_EQ(h.texts[25], u"Петров");
    EXPECT_EQ(h.texts[26], u"Кладовщик");
}

TEST_F(PrintForms, TheInventoryListReadsBackFromItsWorkbook) {
    ASSERT_TRUE(session->oorg.FillValues());
    compute();
    // QFile::copy does not create folders, so the target folder has to exist before the template
    // is copied.
    QDir(prog.path()).mkpath(QStringLiteral("templates"));
    // The copied template is an .xlsx, while the list entry passed to the exporter below names an
    // .xlt: the form has to come out in spite of the different extension.
    const QString file = QStringLiteral("Инвентаризационная опись по объектам НФА (Ф-0510466).xlsx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + file, prog.file("templates/" + file)));
    shell::CExportTableToExcel excel(*db, QString::fromUtf8(printForm("28")->file),
                                     QDate(2024, 3, 20));
    excel.SetEnableNull(true);
    excel.SetPath(prog.file("templates"), prog.file("Выходные формы"));
    // The institution's name is set by the caller, not by to_print(); it is what the first line
    // read back shows. It relies on FillValues() above.
    excel.SetText(1, session->oorg.GetCur_organfull());
    ASSERT_TRUE(to_print(*session, QStringLiteral("28"), excel, preparation()));
    // Form 27 is refused with the same preparation and leaves no document behind, so the count
    // below is still one.
    EXPECT_FALSE(to_print(*session, QStringLiteral("27"), excel, preparation()));
    ASSERT_EQ(desktop::shown().size(), 1);
    keep(desktop::shown().front(), QStringLiteral("inventory_0510466.xlsx"));
    const auto read = readBack(desktop::shown().front(),
                               {"Станок", "Компьютер", "Итого", "Учреждение"}, true);
    // Without a reading from LibreOffice the test is skipped rather than failed, as the contents
    // cannot be judged.
    if (!read) {
        GTEST_SKIP() << "LibreOffice gave no verdict";
    }
    const QStringList& found = *read;
    // The totals add up the three rows: 3 + 1 + 1 = 5 and 300,000 + 100,000 + 50,000 = 450,000.
    // The third row has two parts fewer because its blank unit and code are missing from the text
    // read back.
    EXPECT_EQ(found.join(u'\n'),
              QStringLiteral("Учреждение: Организация 1\n"
                             "1|Станок|ОС-1|Склад А|101 34|шт|796|3|300,000.00\n"
                             "2|Станок|ОС-1|Склад А|101 34|шт|796|1|100,000.00\n"
                             "3|Компьютер|ОС-2|Склад Б|101 36|1|50,000.00\n"
                             "Итого|5|450,000.00"))
        << found.join(u'\n').toStdString();
}

}  // namespace
}  // namespace vorn::materials::fixedassets
