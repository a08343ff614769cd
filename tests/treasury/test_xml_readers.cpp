/*
 * Writes small XML files into a temporary folder, reads them through cls_import_xml and compares
 * the resulting database cursor row by row. For the exchange format a set_struct_ call must choose
 * the template before read_file; the procurement format goes through read_file_iis_zakupki and
 * needs none. Success gives the name of a cursor, which may have no rows, while failure gives an
 * empty text and a message through the scripted answers. The string builders record, krista,
 * procurement and request make the input, and rows turns a cursor into comparable texts.
 */
#include "platform/codepage/codepage.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "treasury/readers/import_xml.h"

#include <QFile>
#include <QTemporaryDir>

namespace vorn::treasury {
namespace {

class XmlReaders : public test::ShellDatabase {
protected:
    // The base SetUp has to run first: db and session, which the reader's constructor takes, come
    // from it. The hook turns a message that no test expected into a failure showing its text.
    void SetUp() override {
        ShellDatabase::SetUp();
        answers.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        reader = std::make_unique<cls_import_xml>(*db, session->oadm, session->oadm, answers);
    }

    // Writes the text as UTF-8 whatever its declaration says, so tests of other encodings write
    // their bytes themselves. The function returns a value, which rules out ASSERT_TRUE; the QFile
    // is closed on return, before a reader opens the path.
    QString file(const QString& name, const QString& text) {
        const QString path = folder.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }

    // The result as rows of "column=value" for the named columns, in the order of the query.
    std::vector<QStringList> rows(const QString& cursor, const QStringList& columns,
                                  const QString& order = QStringLiteral("rowid")) {
        std::vector<QStringList> out;
        // The three-argument arg fills all places in one pass, so a "%" inside a name is not taken
        // for another place. Only the cursor name is quoted; columns and order enter the SQL as
        // written, which lets order be a list such as "id, numdok, sumop".
        const auto r = db->query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                     .arg(columns.join(u','), db::Database::quoteName(cursor), order));
        // A failed query is reported here and gives no rows, so a comparison fails as well instead
        // of the program stopping on an empty result.
        if (!r) {
            ADD_FAILURE() << "no cursor " << cursor.toStdString();
            return out;
        }
        for (const db::Row row : *r) {
            QStringList values;
            for (int c = 0; c < columns.size(); ++c) {
                // NULL is spelled out to keep it apart from an empty text: a document without
                // lines has NULL in its line columns, while a line lacking a field has "".
                values << (row[c].isNull() ? QStringLiteral("NULL") : row[c].text());
            }
            out.push_back(values);
        }
        return out;
    }

    // Values go in without escaping. That lets a test pass CDATA sections and comments as a value,
    // but a plain "&" or "<" would break the XML.
    static QString record(const std::vector<std::pair<const char*, const char*>>& fields) {
        QString r = QStringLiteral("<R>");
        for (const auto& [name, value] : fields) {
            r += QStringLiteral("<V Name=\"%1\">%2</V>").arg(QString::fromUtf8(name), QString::fromUtf8(value));
        }
        return r + QStringLiteral("</R>");
    }

    // Caption carries the documents, which template 1 describes, and Detail00 their lines, which
    // template 2 describes. Either may be empty.
    static QString krista(const QString& heads, const QString& lines) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><KristaExchange>"
                              "<DocumentsList><Caption>%1</Caption><Detail00>%2</Detail00>"
                              "</DocumentsList></KristaExchange>")
            .arg(heads, lines);
    }

    QTemporaryDir folder;
    ui::ScriptedUi answers;
    std::unique_ptr<cls_import_xml> reader;
};

// The first document checks the cuts and the names: its number keeps ten characters, "45" becomes
// "4", the field Unknown is passed over, and "summa" in small letters does not replace 12.50 with
// 99. The empty fourth record gives no row. ID 1 appears twice among the documents and twice among
// the lines, so the join yields four rows; the line with RecordIndex 9 has no document and
// disappears.
TEST_F(XmlReaders, PaymentsJoinedWithTheirLines) {
    reader->set_struct_urm_krista();
    const QString path = file(
        QStringLiteral("pay.xml"),
        krista(record({{"ID", "1"},
                       {"DocumentNumber", "123456789012"},
                       {"DocumentDate", "05.03.2021"},
                       {"PayDate", "06.03.2021"},
                       {"Summa", "12.50"},
                       {"ClsType", "45"},
                       {"Unknown", "x"},
                       {"summa", "99"}}) +
                   record({{"ID", "2"}, {"DocumentDate", "2021-03-05"}, {"Summa", "12,50"}}) +
                   record({{"ID", "1"}, {"DocumentNumber", "twin"}, {"Summa", ""}}) +
                   QStringLiteral("<R></R>"),
               record({{"RecordIndex", "1"},
                       {"Summa", "7,25"},
                       {"DestKD", "07511302995050000130"},
                       {"SourceIFS", "07501050201050000510"},
                       {"SourceTransfertCls", "123456789"},
                       {"SourceKCSR", "0210100590"}}) +
                   record({{"RecordIndex", "1"},
                       {"Summa", "5.25"},
                       {"DestKD", "0751130"},
                       {"SourceTransfertCls", "1234567890AB"}}) +
                   record({{"RecordIndex", "9"}, {"Summa", "1"}})));
    const QString cursor = reader->read_file(path);
    ASSERT_FALSE(cursor.isEmpty());
    EXPECT_TRUE(cursor.startsWith(QStringLiteral("tmpCur_result_")));
    // Both documents with ID 1 take both lines, so number and line amount are needed to fix the
    // order of the four rows.
    const auto got = rows(cursor,
                          {"id", "numdok", "datecreate", "PayDate", "d_sum", "vidb", "sumop",
                           "DestKD", "SourceIFS", "SourceTransfertCls", "cstat"},
                          QStringLiteral("id, numdok, sumop"));
    // A twenty-digit code is split by its kind: DestKD into 3, 1, 2, 5, 2, 4 and 3 digits,
    // SourceIFS into 3, 2, 2, 2, 2, 2, 4 and 3. A short one is split as far as it goes, so 0751130
    // becomes "075 1 13 0". The transfer class gets points after its third and sixth characters,
    // and the rest follows uncut, as in 123.456.7890AB.
    const std::vector<QStringList> want = {
        {"1", "1234567890", "2021-03-05", "2021-03-06", "12.5", "4", "5.25", "075 1 13 0",
         "", "123.456.7890AB", ""},
        {"1", "1234567890", "2021-03-05", "2021-03-06", "12.5", "4", "7.25",
         "075 1 13 02995 05 0000 130", "075 01 05 02 01 05 0000 510", "123.456.789",
         "0210100590"},
        {"1", "twin", "", "", "0", "", "5.25", "075 1 13 0", "", "123.456.7890AB", ""},
        {"1", "twin", "", "", "0", "", "7.25", "075 1 13 02995 05 0000 130",
         "075 01 05 02 01 05 0000 510", "123.456.789", "0210100590"},
        // A document without lines keeps one row, its line columns null; the year-month-day
        // date is none.
        {"2", "", "", "", "12.5", "", "NULL", "NULL", "NULL", "NULL", "NULL"},
    };
    EXPECT_EQ(got, want);
    // The work tables are gone; the object reads again.
    EXPECT_FALSE(db->cursorExists(QStringLiteral("tmp_cur_head")));
    EXPECT_FALSE(db->cursorExists(QStringLiteral("tmp_cur_body")));
    // Reading the same file again gives a cursor under another name.
    EXPECT_NE(reader->read_file(path), cursor);

    // The plan template after the payments': its columns only.
    reader->set_struct_urm_krista_plan();
    const QString plan = reader->read_file(file(
        QStringLiteral("plan.xml"),
        krista(record({{"ID", "3"}, {"DocNumber", "П-1"}, {"Ba_LBO", "1"}}),
               record({{"RecordIndex", "3"}, {"Quarter2", "10,5"}, {"Month12", "1.5"},
                       {"KD", "07511302995050000130"}, {"KFSR", "0701"}}))));
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_EQ(rows(plan, {"numdok", "lbo", "sum2", "Month12", "KD", "razdel"}),
              (std::vector<QStringList>{
                  {"П-1", "1", "10.5", "1.5", "075 1 13 02995 05 0000 130", "0701"}}));
    // Choosing a template replaces the one before it: a payments column left behind would show up
    // here or raise the count of 40 below.
    EXPECT_FALSE(db->columnsOf(plan).contains(QStringLiteral("PayDate"), Qt::CaseInsensitive));
    EXPECT_EQ(db->columnsOf(plan).size(), 9 + 31);

    reader->set_struct_urm_krista_utochnenie();
    const QString clarified = reader->read_file(file(
        QStringLiteral("ut.xml"),
        krista(record({{"ID", "4"}, {"BudgetRef", "1234567890XYZ"}, {"InputDate", "01.02.2021"}}),
               record({{"RecordIndex", "4"}, {"IFS", "07501050201050000510"}, {"Note", "уточнение"},
                       {"TransfertCls", "987654321"}}))));
    // The width of a column belongs to the template, not to its name: vidb keeps ten characters of
    // BudgetRef here, while the payments template kept one of ClsType.
    EXPECT_EQ(rows(clarified, {"vidb", "datecreate", "IFS", "Note", "TransfertCls"}),
              (std::vector<QStringList>{{"1234567890", "2021-02-01",
                                         "075 01 05 02 01 05 0000 510", "уточнение",
                                         "987.654.321"}}));
}

TEST_F(XmlReaders, FilesThatCannotBeReadAndAFieldWithoutItsName) {
    reader->set_struct_urm_krista();
    struct Case {
        const char* what;
        QString path;
    };
    // The files are written while this array is being built, so they are all in place before the
    // loop; the first path is left without a file on purpose.
    const Case cases[] = {
        {"missing", folder.path() + QStringLiteral("/нет.xml")},
        {"text", file(QStringLiteral("plain.txt"), QStringLiteral("просто текст\r\n"))},
        {"no name", file(QStringLiteral("noname.xml"),
                         krista(QStringLiteral("<R><V>1</V></R>"), QString()))},
        {"not closed", file(QStringLiteral("broken.xml"), QStringLiteral("<KristaExchange><a>"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each failure must give exactly this one message, an empty result and no work table left
        // over, since the same reader goes on to the next case.
        answers.expect(QStringLiteral("error №: "));
        EXPECT_EQ(reader->read_file(c.path), "");
        EXPECT_TRUE(answers.finished());
        EXPECT_FALSE(db->cursorExists(QStringLiteral("tmp_cur_head")));
        ASSERT_EQ(answers.shown().back().caption, " Error !");
    }
    // A later read on the object works; a file with no record at the path is an empty cursor.
    const QString empty = reader->read_file(file(QStringLiteral("empty.xml"), krista({}, {})));
    ASSERT_FALSE(empty.isEmpty());
    EXPECT_TRUE(rows(empty, {"id"}).empty());
    // No template chosen: the message, and nothing.
    cls_import_xml bare(*db, session->oadm, session->oadm, answers);
    answers.expect(QStringLiteral("шаблон"));
    EXPECT_EQ(bare.read_file(file(QStringLiteral("x.xml"), krista({}, {}))), "");
    // The declared code page of an export is read as such.
    reader->set_struct_urm_krista();
    const QString path = folder.path() + QStringLiteral("/cp.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The mid call strips the UTF-8 declaration that krista writes, by its length, and a
    // windows-1251 one takes its place. The literal must match the one in krista character for
    // character, or the cut lands in the wrong spot.
    f.write(codepage::toCp1251Replacing(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>") +
        krista(record({{"ID", "1"}, {"Note", "Оплата"}}), {}).mid(QStringLiteral(
                                                                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>")
                                                                   .size())));
    // Closing writes out what QFile still buffers; without it the reader could find a file that is
    // empty or cut short.
    f.close();
    EXPECT_EQ(rows(reader->read_file(path), {"naznplat"}), (std::vector<QStringList>{{"Оплата"}}));
}

// A file is read in the encoding it declares, UTF-8 without a declaration: one whose bytes are
// not of that encoding is refused, where it once gave its letters as marks of unreadable
// characters in the document's number and purpose.
TEST_F(XmlReaders, AFileNotInTheEncodingItIsReadInIsRefused) {
    reader->set_struct_urm_krista();
    // Built by hand instead of with krista, because each case brings its own declaration or none.
    // There is no Detail00 at all, and the document still comes out as a row.
    const QString body = QStringLiteral("<KristaExchange><DocumentsList><Caption>") +
                         record({{"ID", "1"}, {"DocumentNumber", "Ю-1"}, {"Note", "Оплата"}}) +
                         QStringLiteral("</Caption></DocumentsList></KristaExchange>");
    // The arg call applies to the declaration alone; the body is appended afterwards and is not
    // searched for places to fill.
    const auto declared = [&body](const char* encoding) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>")
                   .arg(QString::fromLatin1(encoding)) +
               body;
    };
    // Little-endian UTF-16: the mark FF FE, then the low byte of each unit before the high one, so
    // Ю (U+042E) becomes 2E 04. Bytes are added one at a time because the zero high byte of a
    // Latin letter would end a C string.
    const QByteArray utf16 = [&body] {
        QByteArray b("\xFF\xFE", 2);
        for (const QChar c : body) {
            b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        }
        return b;
    }();
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* says;  // empty: read
    };
    // The bytes weigh more than the declaration: text that is valid UTF-8 is read as such even
    // when declared windows-1251. Code page 1251 is accepted only under its own declaration, whose
    // letter case does not matter, and an encoding the reader does not know is named in the
    // message.
    const Case cases[] = {
        {"code page 1251 declared as UTF-8", codepage::toCp1251Replacing(declared("utf-8")),
         "текст не в кодировке UTF-8"},
        {"code page 1251 without a declaration", codepage::toCp1251Replacing(body),
         "текст не в кодировке UTF-8"},
        {"code page 1251 declared as another",
         codepage::toCp1251Replacing(declared("windows-1252")),
         "текст не в кодировке UTF-8, а кодировка windows-1252 не читается"},
        {"code page 1251 declared so", codepage::toCp1251Replacing(declared("Windows-1251")), ""},
        {"saved again in UTF-8, declared as code page 1251", declared("windows-1251").toUtf8(), ""},
        {"saved again in UTF-8 with its mark, declared as code page 1251",
         QByteArray("\xEF\xBB\xBF") + declared("windows-1251").toUtf8(), ""},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + declared("UTF-8").toUtf8(), ""},
        {"UTF-8 without a declaration", body.toUtf8(), ""},
        {"UTF-16 with its mark", utf16, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.path() + QStringLiteral("/enc.xml");
        QFile f(path);
        // All cases share one path, and WriteOnly empties the file first, so nothing of a longer
        // earlier case stays behind.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        // An empty says means the file must be read; otherwise the whole message is checked,
        // including its number 1 and the path.
        if (*c.says) {
            answers.expect(QStringLiteral("error №: 1 message: Файл \"%1\": %2")
                               .arg(path, QString::fromUtf8(c.says)));
            EXPECT_EQ(reader->read_file(path), "");
            EXPECT_TRUE(answers.finished());
        } else {
            EXPECT_EQ(rows(reader->read_file(path), {"numdok", "naznplat"}),
                      (std::vector<QStringList>{{"Ю-1", "Оплата"}}));
        }
    }
}

// Texts cut to their column in letters, whatever bytes a letter takes, and amounts with blanks
// or a sign before them: the row holds what the field's conversion gives for the text.
TEST_F(XmlReaders, FieldsOfEveryKindOfTextComeAsTheirConversionGivesThem) {
    reader->set_struct_urm_krista();
    struct Case {
        const char* what;
        const char* number;  // DocumentNumber, c(10)
        const char* sum;     // Summa
        const char* id;      // ID, a whole number
        QString wantNumber;
        const char* wantSum;
    };
    // A comma and a point both serve as the decimal sign, and a second one ends the number:
    // "1,2.3" gives 1.2. A text without digits gives 0. The cut to ten counts UTF-16 units, not
    // bytes, so twelve euro signs of three bytes each leave ten whole ones.
    const Case cases[] = {
        {"cyrillic, cut", "Платежка№123", " 12.50", "1", QStringLiteral("Платежка№1"), "12.5"},
        {"three-byte letters", "€€€€€€€€€€€€", "-3,5", "2", QStringLiteral("€€€€€€€€€€"), "-3.5"},
        // The cut falls inside the pair of a letter beyond the basic plane: its first half
        // is stored as "?".
        {"beyond the plane", "123456789😀", "\t7", "3", QStringLiteral("123456789?"), "7"},
        {"short", "№5", "1,2.3", "4,9", QStringLiteral("№5"), "1.2"},
        {"no digits", "", "+", "x", QString(), "0"},
        // Leading zeros, however many, read as none: they once filled the digits read, and the
        // number came out as 0.
        {"leading zeros", "№6",
         "000000000000000000000000000000000000000000000000000000000000000000000012.5",
         "00000000000000000000000000000000000000000000000000000000000000000000006",
         QStringLiteral("№6"), "12.5"},
        // A blank between groups of three digits goes on with the amount; it once ended it,
        // and "1 234 567,89" came in as 1.
        {"digit groups", "№7", " 1 234 567,89", "7", QStringLiteral("№7"), "1234567.89"},
        {"no-break groups", "№8", "1\u00A0500.50", "8", QStringLiteral("№8"), "1500.5"},
        {"not a group", "№9", "12 5000", "9", QStringLiteral("№9"), "12"},
        // Half a kopeck rounds away from zero as written; through its double 1,005 was 1.00.
        {"half a kopeck", "№10", "1,005", "10", QStringLiteral("№10"), "1.01"},
        {"half a kopeck less", "№11", "-0.285", "11", QStringLiteral("№11"), "-0.29"},
    };
    // Every case becomes one document of a single file. With no lines to join, each keeps exactly
    // one row, and row i belongs to case i.
    QString heads;
    for (const Case& c : cases) {
        heads += record({{"ID", c.id}, {"DocumentNumber", c.number}, {"Summa", c.sum}});
    }
    const QString cursor = reader->read_file(file(QStringLiteral("kinds.xml"), krista(heads, {})));
    ASSERT_FALSE(cursor.isEmpty());
    const auto got = rows(cursor, {"id", "numdok", "d_sum"});
    // Must stop the test on a mismatch, because the loop indexes cases by row number.
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // The expected key comes from the reader's own conversion of a single value, so the check
        // is that reading a file agrees with get_field_value, also for keys like "4,9" and "x".
        EXPECT_EQ(got[i][0], QString::number(reader->get_field_value(1, "ID", c.id).integer()));
        EXPECT_EQ(got[i][1], c.wantNumber.isNull() ? QString() : c.wantNumber);
        EXPECT_EQ(got[i][2], QString::fromUtf8(c.wantSum));
    }
}

// An amount or a key past what the reading keeps exactly stops it with its error, before any
// row: read on, an amount of twenty digits would wrap round to a negative one and two
// different keys would meet on one number, joining a document with the lines of another.
TEST_F(XmlReaders, ANumberPastWhatItsColumnKeepsIsAnErrorNotAnotherNumber) {
    reader->set_struct_urm_krista();
    // The template columns of a document and of a line are tested apart, so a case carries both
    // halves of the file and the field its message must name.
    struct Case {
        const char* what;
        QString heads;
        QString lines;
        const char* says;  // empty: read
    };
    const auto head = [](const char* id, const char* sum) {
        return record({{"ID", id}, {"DocumentNumber", "1"}, {"Summa", sum}});
    };
    const auto line = [](const char* id, const char* sum) {
        return record({{"RecordIndex", id}, {"Summa", sum}});
    };
    // Keys are accepted up to 9007199254740991, which is 2^53 - 1, the end of the range where each
    // integer has a double of its own. Amounts are accepted up to 9999999999999.99 on either side
    // of zero. The messages show the number as a double, hence 1e+20 for twenty nines;
    // 99999999999999999998 rounds to the same double, which is how two keys could meet.
    const Case cases[] = {
        {"a header's amount", head("1", "99999999999999999999"), line("1", "1"),
         "поле Summa: число 1e+20 вне допустимых пределов"},
        {"a line's amount", head("1", "1"), line("1", "10000000000000"),
         "поле Summa: число 10000000000000 вне допустимых пределов"},
        {"an amount after a blank that is not ASCII", head("1", "\u00A0 99999999999999999999"),
         line("1", "1"), "поле Summa: число 1e+20 вне допустимых пределов"},
        {"two keys past the integers", head("99999999999999999999", "1"),
         line("99999999999999999998", "1"), "поле ID: число 1e+20 вне допустимых пределов"},
        // Read as a double, it would meet its neighbour 9007199254740992.
        {"a key past the exact integers", head("9007199254740993", "1"), line("1", "1"),
         "поле ID: число 9007199254740992 вне допустимых пределов"},
        {"a line's key", head("1", "1"), line("-99999999999999999999", "1"),
         "поле RecordIndex: число -1e+20 вне допустимых пределов"},
        {"just inside", head("9007199254740991", "9999999999999.99"),
         line("9007199254740991", "-9999999999999.99"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(QStringLiteral("n.xml"), krista(c.heads, c.lines));
        if (*c.says) {
            // Number 2 marks a value out of range, where a file in the wrong encoding gives number
            // 1.
            answers.expect(QStringLiteral("error №: 2 message: ") + QString::fromUtf8(c.says));
            EXPECT_EQ(reader->read_file(path), "");
            EXPECT_TRUE(answers.finished());
            // The reading stops halfway here, so the work table has to be removed on this path
            // too.
            EXPECT_FALSE(db->cursorExists(QStringLiteral("tmp_cur_head")));
        } else {
            const QString cursor = reader->read_file(path);
            ASSERT_FALSE(cursor.isEmpty());
            // Both limits must come back to the last hundredth, with the sign kept.
            EXPECT_EQ(rows(cursor, {"id", "d_sum", "sumop"}),
                      (std::vector<QStringList>{
                          {"9007199254740991", "9999999999999.99", "-9999999999999.99"}}));
        }
    }
}

TEST_F(XmlReaders, LookupsTakeTheTemplateFirst) {
    reader->set_struct_urm_krista();
    // The first argument picks the template, 1 for documents and 2 for lines, so one XML name can
    // lead to two columns. Names match by exact case, and an unknown template or name gives an
    // empty text.
    EXPECT_EQ(reader->get_field_name(1, "Summa"), "d_sum");
    EXPECT_EQ(reader->get_field_name(2, "Summa"), "sumop");
    EXPECT_EQ(reader->get_field_name(3, "Summa"), "");
    EXPECT_EQ(reader->get_field_name(1, "summa"), "");
    // The fraction is dropped, not rounded: 12,9 gives 12, and the letters after the number are
    // ignored. A text without a number gives 0.
    EXPECT_EQ(reader->get_field_value(1, "ID", "12,9 шт").integer(), 12);
    EXPECT_EQ(reader->get_field_value(1, "ID", "нет").integer(), 0);
    // Without a matching field there is no conversion, and the text comes back as it went in.
    EXPECT_EQ(reader->get_field_value(3, "ID", "12,9").text(), "12,9");
}

// The root binds the prefixes ns3 and self, so anything made by request has to be placed inside it
// to be well-formed.
QString procurement(const QString& kinds) {
    return QStringLiteral("<?xml version=\"1.0\"?><ns3:export xmlns:ns3=\"urn:a\" "
                          "xmlns:self=\"urn:b\">%1</ns3:export>")
        .arg(kinds);
}

// The kind is used for both the opening and the closing tag. The inner text sits directly in
// MSC_ApplCashFlow, which a test below uses to close that element and open a second one.
QString request(const char* kind, const QString& inner) {
    return QStringLiteral("<ns3:%1><documentInfo><self:MSC_ApplCashFlow>%2</self:MSC_ApplCashFlow>"
                          "</documentInfo></ns3:%1>")
        .arg(QString::fromLatin1(kind), inner);
}

// The place %1 takes the KBK, so each use goes through arg, which returns a new string and leaves
// this one unchanged. Decoys are built in: a second AcntNmbr, and two later twins of ZR_RqstNm,
// one in small letters and one with a prefix, which must not replace 17. The three items have a
// one-digit code, no code attribute, and a two-digit code with an empty amount.
const QString kRequest = QStringLiteral(
    "<ZR_RqstNm>17</ZR_RqstNm><ZR_NumDocAcceptStage>А-5</ZR_NumDocAcceptStage>"
    "<ZR_MSC_Cstmr><AcntNmbr>03456Ц78901</AcntNmbr><AcntNmbr>другой</AcntNmbr></ZR_MSC_Cstmr>"
    "<ZR_DctDtISP>2021-03-05T10:00:00+03:00</ZR_DctDtISP><ZR_SgngDtPOD>2021-03-04</ZR_SgngDtPOD>"
    "<ZR_AmntV>100.50</ZR_AmntV><ZR_MSC_Pmnt><Prps>Оплата</Prps></ZR_MSC_Pmnt>"
    "<ZR_MSC_Cntrctr><Nm>ООО Ромашка</Nm></ZR_MSC_Cntrctr>"
    "<zr_rqstnm>не то</zr_rqstnm><self:ZR_RqstNm>и не то</self:ZR_RqstNm>"
    "<ZRST>"
    "<ZRST_ITEM><MSC_FndsSrc code=\"4\"/><MSC_KBKPyr><KBK>%1</KBK></MSC_KBKPyr>"
    "<AmntCrrPrpsl>60,25</AmntCrrPrpsl><PyPrps>Первая</PyPrps></ZRST_ITEM>"
    "<ZRST_ITEM><MSC_FndsSrc other=\"2\"/><AmntCrrPrpsl>40.25</AmntCrrPrpsl></ZRST_ITEM>"
    "<ZRST_ITEM><MSC_FndsSrc code=\"56\"/><AmntCrrPrpsl></AmntCrrPrpsl></ZRST_ITEM>"
    "</ZRST>");

TEST_F(XmlReaders, ProcurementRequests) {
    // Sixty characters, ten more than the column keeps, so the cut to fifty shows.
    const QString kbk = QString(60, u'7');
    const QStringList columns = {"id",      "ls",     "im_org", "numdok", "numdok2",
                                 "datecreate", "datdok", "d_sum", "nplat_doc", "id_op",
                                 "o_sum",   "vidb",   "kbk",    "nplat_op"};
    const QString registered = request("zkrRegistred", kRequest.arg(kbk));
    const QString cursor = reader->read_file_iis_zakupki(
        file(QStringLiteral("zr.xml"), procurement(registered)));
    ASSERT_FALSE(cursor.isEmpty());
    const auto got = rows(cursor, columns);
    ASSERT_EQ(got.size(), 3u);
    // The id is 1 although the request's number is 17, so it does not come from that field. Of the
    // timestamp 2021-03-05T10:00:00+03:00 only the day is kept, and the first AcntNmbr is the one
    // taken.
    EXPECT_EQ(got[0], (QStringList{"1", "03456Ц78901", "ООО Ромашка", "17", "А-5", "2021-03-04",
                                   "2021-03-05", "100.5", "Оплата", "1", "60.25", "4",
                                   kbk.left(50), "Первая"}));
    // Each line starts from the defaults: no code gives "1", no KBK nothing of the line before.
    EXPECT_EQ(got[1].mid(9), (QStringList{"2", "40.25", "1", "", ""}));
    // Code "56" is cut to its first character, and an empty amount gives 0. Position 9 in the list
    // of columns is id_op, where the columns of the line begin.
    EXPECT_EQ(got[2].mid(9), (QStringList{"3", "0", "5", "", ""}));

    // Executed alone; both kinds (the registered first); two requests (the first alone).
    const QString executed = request("zkrExecuted", kRequest.arg(QStringLiteral("1")).replace(
                                                        QStringLiteral(">17<"), QStringLiteral(">99<")));
    // The replace works on the temporary string that arg returned, turning the number into 99 so
    // that the executed request can be told from the registered one.
    EXPECT_EQ(rows(reader->read_file_iis_zakupki(file("e.xml", procurement(executed))), {"numdok"}).size(), 3u);
    // The executed request stands first in the file, yet 17 comes out: the kind decides, not the
    // position.
    EXPECT_EQ(rows(reader->read_file_iis_zakupki(file("b.xml", procurement(executed + registered))),
                   {"numdok"})
                  .front()
                  .front(),
              "17");
    // The text between the two copies closes the wrapper's element and opens another, which gives
    // two requests under one documentInfo.
    const QString two = request(
        "zkrRegistred",
        kRequest.arg(kbk) + QStringLiteral("</self:MSC_ApplCashFlow><self:MSC_ApplCashFlow>") +
            kRequest.arg(kbk).replace(QStringLiteral(">17<"), QStringLiteral(">18<")));
    const auto first = rows(reader->read_file_iis_zakupki(file("two.xml", procurement(two))), {"numdok"});
    // Three rows, not six: the lines of the second request are left out along with its number.
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(first.front().front(), "17");
    // A day.month.year date is none.
    const QString dotted = request("zkrRegistred", QString(kRequest.arg(kbk)).replace(
                                                       QStringLiteral("2021-03-04"), QStringLiteral("04.03.2021")));
    EXPECT_EQ(rows(reader->read_file_iis_zakupki(file("d.xml", procurement(dotted))), {"datecreate"})
                  .front()
                  .front(),
              "");
    // No line, and no request at all: an empty cursor, not the empty text.
    for (const QString& text :
         {procurement(request("zkrRegistred", QStringLiteral("<ZR_RqstNm>1</ZR_RqstNm><ZRST/>"))),
          procurement(QStringLiteral("<ns3:other/>"))}) {
        // An item list with nothing in it and an export with no known request both count as
        // successful reads.
        const QString c = reader->read_file_iis_zakupki(file("n.xml", text));
        ASSERT_FALSE(c.isEmpty());
        EXPECT_TRUE(rows(c, {"id"}).empty());
    }
    // The object's templates are not touched.
    EXPECT_TRUE(reader->arr_head.empty());
    answers.expect(QStringLiteral("error №"));
    EXPECT_EQ(reader->read_file_iis_zakupki(folder.path() + QStringLiteral("/нет.xml")), "");
}

// A field's text is all of its text: a part written as a CDATA section, or standing after a
// comment, once went missing, the field keeping only what came before it.
TEST_F(XmlReaders, AFieldsTextIsWholeWhateverSplitsIt) {
    reader->set_struct_urm_krista();
    // The pieces are joined as they stand, blanks included, before the field is converted. The
    // amount 1, a comment and 5,5 give 15.5, and the dash inside the comment is not taken for a
    // sign. In CDATA the "&" and the quotation marks are plain characters.
    const QString cursor = reader->read_file(
        file(QStringLiteral("split.xml"),
             krista(record({{"ID", "1"},
                            {"DocumentNumber", "<![CDATA[12]]>34"},
                            {"Note", "ООО <![CDATA[\"Ромашка & К\"]]> за <!-- март -->март"},
                            {"Summa", "1<!-- - -->5,5"}}),
                    record({{"RecordIndex", "1"}, {"SourceKCSR", "01<![CDATA[2]]>3"}}))));
    ASSERT_FALSE(cursor.isEmpty());
    EXPECT_EQ(rows(cursor, {"numdok", "naznplat", "d_sum", "cstat"}),
              (std::vector<QStringList>{{"1234", "ООО \"Ромашка & К\" за март", "15.5", "0123"}}));
    // The procurement system's request alike.
    const QString asked = reader->read_file_iis_zakupki(file(
        QStringLiteral("split_zr.xml"),
        procurement(request(
            "zkrRegistred",
            QStringLiteral(
                "<ZR_RqstNm>1<![CDATA[7]]></ZR_RqstNm><ZR_MSC_Pmnt><Prps>Оплата <![CDATA[<по "
                "счёту>]]> "
                "5</Prps></ZR_MSC_Pmnt><ZRST><ZRST_ITEM><PyPrps>Первая<!-- x --> строка</PyPrps>"
                "</ZRST_ITEM></ZRST>")))));
    ASSERT_FALSE(asked.isEmpty());
    // The brackets around "по счёту" come from the CDATA section and are kept as text, not read as
    // an element.
    EXPECT_EQ(rows(asked, {"numdok", "nplat_doc", "nplat_op"}),
              (std::vector<QStringList>{{"17", "Оплата <по счёту> 5", "Первая строка"}}));
}

}  // namespace
}  // namespace vorn::treasury
