#include "treasury/payfiles/order_files.h"

#include "order_files_fixture.h"

namespace vorn::treasury {
namespace {

// The lines of one tag, in file order.
std::vector<QMap<QString, QString>> linesOf(const test::ReadFile& f, const char* tag) {
    std::vector<QMap<QString, QString>> out;
    for (const test::ReadLine& l : f.lines) {
        if (l.tag == QLatin1String(tag)) {
            out.push_back(l.fields);
        }
    }
    return out;
}

// One golden file per writer, each read back by the format's own reader.
TEST_F(OrderDay, GoldenFilesOfEveryWriter) {
    struct Case {
        const char* version;
        const char* numVer;
    };
    const Case cases[] = {{"1.0", "TXPP090101"},  {"6.0", "TXPP100701"},  {"7.0", "TXPP110101"},
                          {"8.0", "TXPP120701"},  {"12.2", "TXPP140331"}, {"23.0", "TXPP170701"},
                          {"29.0", "TXPP190513"}, {"31.0", "TXPP200601"}, {"34.0", "TXPP230101"}};
    for (const Case& c : cases) {
        const QString version = QString::fromLatin1(c.version);
        SCOPED_TRACE(c.version);
        double n = 0;
        const QByteArray bytes = write(version, false, kOrderDay, &n);
        EXPECT_EQ(n, 3.0);
        EXPECT_EQ(test::goldenDiff(QStringLiteral("treasury/orders/PP_%1.txt").arg(version), bytes),
                  "");
        const test::ReadFile f = test::readPaymentOrderFile(bytes, version);
        EXPECT_EQ(f.error, QString());
        ASSERT_GE(f.lines.size(), 4u);
        EXPECT_EQ(f.lines[0].fields.value("NUM_VER"), QString::fromLatin1(c.numVer));
        EXPECT_EQ(f.lines[0].fields.value("FORMER"), QStringLiteral("kestro НП"));
        EXPECT_EQ(f.lines[1].fields.value("NAME_UBP"), QStringLiteral("МБДОУ N 5"));
        EXPECT_EQ(f.lines[3].fields.value("KOL"), QStringLiteral("3"));
        // The financing order counts with its whole sum though it has no line.
        EXPECT_EQ(f.lines[3].fields.value("SUM_TOTAL"), QStringLiteral("1700.55"));
        const auto orders = linesOf(f, "PPT");
        ASSERT_EQ(orders.size(), 3u);
        EXPECT_EQ(orders[0].value("NOM_PP"), QStringLiteral("10"));
        EXPECT_EQ(orders[1].value("NOM_PP"), QStringLiteral("11"));
        EXPECT_EQ(orders[2].value("NOM_PP"), QStringLiteral("9"));
        EXPECT_EQ(orders[2].value("PRIZ"), QStringLiteral("0"));
        // The payer whose bank is gone keeps its row's name and the order's bank copies.
        EXPECT_EQ(orders[0].value("KOD_TOFK_PAY"), QStringLiteral("4600"));
        EXPECT_EQ(orders[0].value("BIC_PAY"), QString());
        EXPECT_EQ(orders[0].value("СNAME_UBP_RCP"), QStringLiteral("УФНС по Липецкой области"));
        EXPECT_EQ(orders[2].value("BIC_RCP"), QStringLiteral("044525225"));
        // Financing lines are never written: 1 line for "10", none for "11", 4 for "9".
        EXPECT_EQ(linesOf(f, "PPST").size(), 5u);
        EXPECT_EQ(f.lines[5].tag, QStringLiteral("PPST"));
        EXPECT_EQ(f.lines[6].tag, QStringLiteral("PPT"));
        EXPECT_EQ(f.lines[7].tag, QStringLiteral("PPT"));
    }
}

// Every field of every version's lines is one the writer fills, the recipient's Cyrillic С
// included.
TEST_F(OrderDay, TheWriterKnowsEveryFieldOfEveryVersion) {
    EXPECT_EQ(orderFileGaps(), QStringList());
    EXPECT_EQ(orderFileWriters().size(), 9u);
}

// Versions of one writer differ in the version code alone.
TEST_F(OrderDay, VersionsOfOneWriterDifferInTheirCodeAlone) {
    const std::pair<const char*, std::vector<std::pair<const char*, const char*>>> families[] = {
        {"8.0", {{"11.0", "TXPP130701"}}},
        {"12.2", {{"13.0", "TXPP140701"}, {"16.0", "TXPP160328"}, {"22.0", "TXPP170101"}}},
    };
    for (const auto& [base, others] : families) {
        QByteArray first = write(QString::fromLatin1(base));
        const QString firstName = last->file_name;
        first.replace(first.indexOf("TXPP"), 10, "TXPP??????");
        for (const auto& [version, code] : others) {
            SCOPED_TRACE(version);
            QByteArray bytes = write(QString::fromLatin1(version));
            EXPECT_NE(last->file_name, firstName);  // a file of its own
            EXPECT_EQ(bytes.mid(bytes.indexOf("TXPP"), 10), QByteArray(code));
            bytes.replace(bytes.indexOf("TXPP"), 10, "TXPP??????");
            EXPECT_EQ(bytes, first);
        }
    }
}

TEST_F(OrderDay, PaymentKindInBothModes) {
    auto o = object();
    struct Case {
        XValue kind;
        const char* fresh;
        const char* old;
    };
    const Case cases[] = {
        {XValue("Электронно"), "3", "3"},
        {XValue("Срочно"), "4", "4"},
        {XValue(""), "0", "3"},
        {XValue(nullptr), "0", "3"},
        {XValue("Почтой срочно"), "1", "1"},
        {XValue("  ТЕЛЕГРАФОМ "), "2", "2"},
        {XValue("пусто, срочно"), "0", "0"},
        {XValue("Курьером"), "0", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.isText() ? c.kind.text().toStdString() : "null");
        EXPECT_EQ(o->_get_vid_pl(c.kind, XValue(true)), QString::fromLatin1(c.fresh));
        EXPECT_EQ(o->_get_vid_pl(c.kind, XValue(false)), QString::fromLatin1(c.old));
        EXPECT_EQ(o->_get_vid_pl(c.kind), QString::fromLatin1(c.old));
    }
    // The words mode gives the kind as it is, and "Электронно" for none.
    o->vid_pl_1c = QStringLiteral("T");
    EXPECT_EQ(o->_get_vid_pl(XValue(" Срочно "), XValue(true)), QStringLiteral(" Срочно "));
    EXPECT_EQ(o->_get_vid_pl(XValue(""), XValue(true)), QString());
    EXPECT_EQ(o->_get_vid_pl(XValue(nullptr)), QStringLiteral("Электронно"));

    // In the files: an empty kind is "3" before 8.0 and "0" from it on.
    for (const auto& [version, code] :
         {std::pair{"1.0", "3"}, {"7.0", "3"}, {"8.0", "0"}, {"34.0", "0"}}) {
        const auto f = test::readPaymentOrderFile(write(QString::fromLatin1(version)),
                                                  QString::fromLatin1(version));
        const auto orders = linesOf(f, "PPT");
        ASSERT_EQ(orders.size(), 3u);
        EXPECT_EQ(orders[0].value("VID_PL"), QString::fromLatin1(code)) << version;
        EXPECT_EQ(orders[1].value("VID_PL"), QString::fromLatin1(code)) << version;  // unknown
        EXPECT_EQ(orders[2].value("VID_PL"), QStringLiteral("3")) << version;
    }
}

// The budget code of a line and its type, per version group, for the lines of order 9: an
// expense with a 10-character target article, an income line, a source line with codes, and an
// all-zero line with an extra code.
TEST_F(OrderDay, BudgetCodeRulePerVersion) {
    const char* expense23 = "07507010210100590611241";
    const char* expense20 = "07507010210100590611";
    const char* income = "07511302995050000130";
    const char* source = "07501050201050000510";
    const char* sourceAsExpense23 = "07507010210100590611000";
    const char* zeros20 = "00000000000000000000";
    struct Case {
        const char* version;
        std::array<std::pair<const char*, const char*>, 4> lines;
    };
    const Case cases[] = {
        {"1.0", {{{expense23, "10"}, {income, "20"}, {sourceAsExpense23, "10"}, {source, "31"}}}},
        {"7.0", {{{expense23, "10"}, {income, "20"}, {sourceAsExpense23, "10"}, {source, "31"}}}},
        {"8.0", {{{expense23, "10"}, {income, "20"}, {sourceAsExpense23, "10"}, {source, "31"}}}},
        {"12.2", {{{expense20, "10"}, {income, "20"}, {expense20, "10"}, {source, "31"}}}},
        {"23.0", {{{expense20, "10"}, {income, "20"}, {expense20, "10"}, {source, "31"}}}},
        {"29.0", {{{expense20, "10"}, {income, "20"}, {expense20, "10"}, {source, "31"}}}},
        {"31.0", {{{expense20, "10"}, {income, "20"}, {source, "31"}, {zeros20, "10"}}}},
        {"34.0", {{{expense20, "10"}, {income, "20"}, {source, "31"}, {zeros20, "10"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const QString version = QString::fromLatin1(c.version);
        const auto lines = linesOf(test::readPaymentOrderFile(write(version), version), "PPST");
        ASSERT_EQ(lines.size(), 5u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(lines[1 + i].value("KBK"), QString::fromLatin1(c.lines[i].first)) << i;
            EXPECT_EQ(lines[1 + i].value("TYPE_KBK"), QString::fromLatin1(c.lines[i].second)) << i;
        }
        // The 7-character target article gives 20 characters everywhere.
        EXPECT_EQ(lines[0].value("KBK"), QStringLiteral("07500000210059851291"));
        // A code of another length than 20 is written whole and remarked, "!!" where the code
        // is mandatory.
        const bool longCode = version.toDouble() < 12;
        EXPECT_EQ(last->file_log_error.contains(QStringLiteral("Значение = '") + expense23),
                  longCode);
        EXPECT_EQ(
            last->file_log_error.contains(QStringLiteral("!!        | Значение = '") + expense23),
            version.toDouble() < 8);
    }
}

// Blanks around and inside the parts of a code are dropped, a part of blanks alone takes its
// default, and a part in letters other than Latin is kept as it is.
TEST_F(OrderDay, BlanksAndLettersInTheCodeParts) {
    struct Case {
        const char16_t* update;
        const char* whole;  // as 8.0 writes it
        const char* cut;    // as 12.2 and later write it
    };
    const Case cases[] = {
        {u"UPDATE operab SET statadm = ' 0 75', razdel = ' \t ', cstat = '02101 00590', "
         u"vrash = '611 ', stat = '2 41', vidb = ' 1 ' WHERE id = 1;",
         "07500000210100590611241", "07500000210100590611"},
        {u"UPDATE operab SET statadm = 'Ф75', razdel = ' ', stat = ' 2 4' WHERE id = 1;",
         "Ф750000021010059061124", "Ф7500000210100590611"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.update).toStdString());
        ASSERT_TRUE(db->execScript(QString::fromUtf16(c.update)));
        for (const char* version : {"8.0", "12.2", "34.0"}) {
            SCOPED_TRACE(version);
            const QString v = QString::fromLatin1(version);
            const auto lines = linesOf(test::readPaymentOrderFile(write(v), v), "PPST");
            ASSERT_EQ(lines.size(), 5u);
            EXPECT_EQ(lines[1].value("KBK"), QString::fromUtf8(v == u"8.0" ? c.whole : c.cut));
            EXPECT_EQ(lines[1].value("TYPE_KBK"), QStringLiteral("10"));
            if (v == u"34.0") {
                EXPECT_EQ(lines[1].value("KOD_FIN"), QStringLiteral("1"));
            }
        }
    }
}

// The financing lines of 031 and 000 are left out with their accounts' trailing blanks; an
// account that only begins with those digits, or with a blank, is an order's line.
TEST_F(OrderDay, FinancingLinesWithBlanksAfterTheirAccounts) {
    struct Case {
        const char16_t* update;
        const char16_t* undo;
        std::size_t lines;
    };
    const char16_t* debit = u"UPDATE operab SET schd = '031' WHERE id = 5;";
    const char16_t* credit = u"UPDATE operab SET schk = '000' WHERE id = 8;";
    const Case cases[] = {
        {u"UPDATE operab SET schd = '031   ' WHERE id = 5;", debit, 5},
        {u"UPDATE operab SET schk = '000 ' WHERE id = 8;", credit, 5},
        {u"UPDATE operab SET schd = ' 031' WHERE id = 5;", debit, 6},
        {u"UPDATE operab SET schd = '0310' WHERE id = 5;", debit, 6},
        {u"UPDATE operab SET schk = '0001' WHERE id = 8;", credit, 6},
    };
    const QString version = QStringLiteral("34.0");
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.update).toStdString());
        ASSERT_TRUE(db->execScript(QString::fromUtf16(c.update)));
        EXPECT_EQ(linesOf(test::readPaymentOrderFile(write(version), version), "PPST").size(),
                  c.lines);
        ASSERT_TRUE(db->execScript(QString::fromUtf16(c.undo)));
    }
}

// A source line without its extra code has an empty budget code: mandatory, and so remarked,
// only in 1.0 to 7.0.
TEST_F(OrderDay, AnEmptyLineCode) {
    ASSERT_TRUE(db->execScript(u"UPDATE operab SET kodandopd = '' WHERE id = 4;"));
    for (const char* version : {"1.0", "6.0", "7.0", "8.0", "12.2", "23.0"}) {
        SCOPED_TRACE(version);
        const QString v = QString::fromLatin1(version);
        const auto lines = linesOf(test::readPaymentOrderFile(write(v), v), "PPST");
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[4].value("KBK"), QString());
        EXPECT_EQ(lines[4].value("TYPE_KBK"), QStringLiteral("31"));
        EXPECT_EQ(
            last->file_log_error.contains(QStringLiteral("!!        | Значение = ''\r"
                                                         "!!        | Его размер не равен 20")),
            v.toDouble() < 8);
    }
}

// The personal account is mandatory in 1.0 to 7.0 and optional from 8.0 on: an account of
// another length is written as it is and remarked, with "!!" only where it is mandatory.
TEST_F(OrderDay, AnAccountOfAnotherLength) {
    ASSERT_TRUE(db->execScript(u"UPDATE documents SET rsch = '0346300123';"));
    for (const char* version : {"1.0", "7.0", "8.0", "34.0"}) {
        SCOPED_TRACE(version);
        const QString v = QString::fromLatin1(version);
        last = object();
        EXPECT_EQ(last->import_file(QStringLiteral("PP"), v,
                                    {XValue("0346300123"), XValue(kOrderDay), XValue(5)}),
                  3.0);
        const auto orders =
            linesOf(test::readPaymentOrderFile(test::readFile(out + last->file_name), v), "PPT");
        ASSERT_EQ(orders.size(), 3u);
        EXPECT_EQ(orders[0].value("LS_PAY"), QStringLiteral("0346300123"));
        const QString mark = v.toDouble() < 8 ? QStringLiteral("!!   ") : QStringLiteral("     ");
        EXPECT_TRUE(last->file_log_error.contains(
            mark + QStringLiteral("Номер лицевого счета плательщика\r")));
    }
}

TEST_F(OrderDay, SectionZeroingFrom12_2) {
    for (const auto& [version, code] : {std::pair{"1.0", "07507010210100590611241"},
                                        {"11.0", "07507010210100590611241"},
                                        {"12.2", "07500000210100590611"},
                                        {"22.0", "07500000210100590611"},
                                        {"34.0", "07500000210100590611"}}) {
        SCOPED_TRACE(version);
        const QString v = QString::fromLatin1(version);
        const auto lines = linesOf(test::readPaymentOrderFile(write(v, true), v), "PPST");
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[1].value("KBK"), QString::fromLatin1(code));
    }
}

TEST_F(OrderDay, ReserveFieldAndItsKey) {
    auto stored = [&] {
        return session->oadm.storedParameter(QStringLiteral("pp_rezerv_stat"), 5, std::nullopt);
    };
    // Before 12.2 the key is never read, so never made.
    for (const char* version : {"1.0", "6.0", "8.0", "11.0"}) {
        write(QString::fromLatin1(version));
        EXPECT_FALSE(stored()) << version;
    }
    const auto first = linesOf(test::readPaymentOrderFile(write("12.2"), "12.2"), "PPST");
    ASSERT_EQ(stored(), std::optional<QString>(QStringLiteral("0")));
    for (const auto& l : first) {
        EXPECT_EQ(l.value("REZERV"), QString());
    }
    ASSERT_TRUE(
        session->oadm.UpdateParameter(QStringLiteral("pp_rezerv_stat"), QStringLiteral("1"), 5));
    for (const char* version : {"1.0", "8.0", "11.0", "12.2", "16.0", "23.0", "29.0", "34.0"}) {
        SCOPED_TRACE(version);
        const QString v = QString::fromLatin1(version);
        const auto lines = linesOf(test::readPaymentOrderFile(write(v), v), "PPST");
        ASSERT_EQ(lines.size(), 5u);
        const bool filled = v.toDouble() >= 12.2;
        EXPECT_EQ(lines[0].value("REZERV"), filled ? QStringLiteral("291") : QString());
        EXPECT_EQ(lines[1].value("REZERV"), filled ? QStringLiteral("241") : QString());
        // A line without economic article.
        EXPECT_EQ(lines[2].value("REZERV"), filled ? QStringLiteral("000") : QString());
    }
}

TEST_F(OrderDay, MonthOfTheFile) {
    for (const auto& [day, month] :
         {std::pair{QDate(2024, 1, 15), "01"}, std::pair{QDate(2024, 12, 31), "12"}}) {
        ASSERT_TRUE(db->execScript(
            QStringLiteral("UPDATE documents SET datdok = '%1'; UPDATE tplat SET ddp = '%1';")
                .arg(day.toString(Qt::ISODate))));
        const auto f = test::readPaymentOrderFile(write("34.0", false, day), "34.0");
        EXPECT_EQ(f.lines[3].fields.value("DATE"), day.toString(QStringLiteral("dd.MM.yyyy")));
        const auto lines = linesOf(f, "PPST");
        ASSERT_FALSE(lines.empty());
        for (const auto& l : lines) {
            EXPECT_EQ(l.value("MES_FIN"), QString::fromLatin1(month));
        }
    }
}

TEST_F(OrderDay, PurposesAndTaxCodes) {
    const QString long1 = QString(240, u'а');
    struct Case {
        QString first;
        QString second;
        QString written;
        bool remarked;
    };
    const Case cases[] = {
        {QStringLiteral("Только первая  "), QString(), QStringLiteral("Только первая"), false},
        {QStringLiteral(" Оплата "), QStringLiteral(" за март "), QStringLiteral("Оплата за март"),
         false},
        // Cut to 254 with the blank between the parts, then written whole past 210.
        {long1, QString(30, u'б'), long1 + u' ' + QString(13, u'б'), true},
        {QString(211, u'в'), QString(), QString(211, u'в'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.left(20).toStdString());
        ASSERT_TRUE(
            db->execScript(u"UPDATE documents SET datdok = CASE counter WHEN 1 THEN '2024-03-11' "
                           u"ELSE '2000-01-01' END;"));
        ASSERT_TRUE(db->exec(u"UPDATE tplat SET naznplat1 = ?, naznplat2 = ? WHERE counter = 1",
                             {c.first, c.second}));
        const auto orders = linesOf(test::readPaymentOrderFile(write("34.0"), "34.0"), "PPT");
        ASSERT_EQ(orders.size(), 1u);
        EXPECT_EQ(orders[0].value("PURPOSE"), c.written);
        EXPECT_EQ(last->file_log_error.contains(QStringLiteral("Его размер больше 210")),
                  c.remarked);
    }
    // The tax-field budget code keeps its blanks before 8.0 and loses them from it on.
    for (const auto& [version, code] : {std::pair{"1.0", "182 1 01 02010 01 1000 110"},
                                        {"7.0", "182 1 01 02010 01 1000 110"},
                                        {"8.0", "18210102010011000110"},
                                        {"34.0", "18210102010011000110"}}) {
        const QString v = QString::fromLatin1(version);
        ASSERT_TRUE(
            db->execScript(u"UPDATE documents SET datdok = CASE counter WHEN 2 THEN '2024-03-11' "
                           u"ELSE '2000-01-01' END;"));
        const auto orders = linesOf(test::readPaymentOrderFile(write(v), v), "PPT");
        ASSERT_EQ(orders.size(), 1u);
        EXPECT_EQ(orders[0].value("KBK"), QString::fromLatin1(code)) << version;
        EXPECT_EQ(orders[0].value("SUM_PP"), QStringLiteral("200.00"));
    }
}

TEST_F(OrderDay, EmptyValuesStayEmpty) {
    const auto f = test::readPaymentOrderFile(write("34.0"), "34.0");
    const auto orders = linesOf(f, "PPT");
    ASSERT_EQ(orders.size(), 3u);
    for (const auto& o : orders) {
        for (const char* field : {"SUM_NDS_ITOG", "GUID_FO", "GUID_FK", "PERIOD_PAY", "KOD_INCOME",
                                  "ID_CONTR", "NUM_AKK", "ID_PP"}) {
            EXPECT_EQ(o.value(field), QString()) << field;
        }
        EXPECT_EQ(o.value("LS_PAY"), kOrderAccount);
        EXPECT_EQ(o.value("PRINT_KPP"), QStringLiteral("1"));
    }
    for (const auto& l : linesOf(f, "PPST")) {
        EXPECT_EQ(l.value("SUM_NDS"), QString());
        EXPECT_EQ(l.value("DIR_SUM"), QStringLiteral("1"));
    }
    // The payer whose bank is gone has no BIC to give: written empty, remarked as mandatory.
    EXPECT_TRUE(last->file_log_error.contains(QStringLiteral("!!        | Его размер не равен 9")));
}

TEST_F(OrderDay, ADayWithoutOrders) {
    // Number 12 has no payment order and 13's is of the day before: neither is the day's.
    db->execScript(u"DELETE FROM documents WHERE counter < 4;");
    double n = 0;
    const QByteArray bytes = write("34.0", false, kOrderDay, &n);
    EXPECT_EQ(n, 1.0);  // written, with nothing in it
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(QFile::exists(out + last->file_name));
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_EQ(answers.shown().back().text,
              QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
    EXPECT_EQ(answers.shown().back().caption, QStringLiteral("Предупреждение:"));
    EXPECT_EQ(last->count_lines, 0);
    EXPECT_EQ(last->rsch, kOrderAccount);
}

// Postings that cannot be read do not leave their orders written without lines: the day is
// written as one without orders, after the database's own message.
TEST_F(OrderDay, PostingsThatCannotBeReadWriteNoOrders) {
    ASSERT_TRUE(db->execScript(u"ALTER TABLE operab RENAME COLUMN statdop TO statdop_gone;"));
    answers.expect("");
    double n = 0;
    const QByteArray bytes = write("34.0", false, kOrderDay, &n);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(QFile::exists(out + last->file_name));
    ASSERT_FALSE(answers.shown().empty());
    EXPECT_EQ(answers.shown().back().text,
              QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
    EXPECT_EQ(last->count_lines, 0);
}

TEST_F(OrderDay, ArgumentChecks) {
    struct Case {
        std::vector<XValue> args;
        const char* error;
    };
    const Case cases[] = {
        {{XValue(kOrderAccount), XValue(QDate()), XValue(5)}, "не задана дата _dDate"},
        {{XValue(kOrderAccount), XValue("11.03.2024"), XValue(5)}, "не задана дата _dDate"},
        {{XValue(kOrderAccount), XValue(kOrderDay), XValue(0)},
         "не задан ID номер организации (_nIDOrg)"},
        {{XValue(kOrderAccount), XValue(kOrderDay), XValue("5")},
         "не задан ID номер организации (_nIDOrg)"},
        {{XValue("   "), XValue(kOrderDay), XValue(5)}, "не задан счёт _cRsch"},
        {{XValue(5), XValue(kOrderDay), XValue(5)}, "не задан счёт _cRsch"},
        // The date is checked first.
        {{XValue(), XValue(), XValue()}, "не задана дата _dDate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        auto o = object();
        EXPECT_EQ(o->import_file(QStringLiteral("PF"), QStringLiteral("23.0"), c.args), 0.0);
        EXPECT_TRUE(o->error_flag);
        EXPECT_TRUE(o->error_text.contains(QString::fromUtf8(c.error)));
        EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
    }
}

}  // namespace
}  // namespace vorn::treasury
