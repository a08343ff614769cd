// The product-classifier picker over a small classifier file in the program folder.

#include "ui/controls/okp_book.h"

#include "platform/dbf/dbf.h"
#include "platform/paths.h"
#include "shell/shell_fixture.h"

#include <QDir>

using namespace vorn;
using namespace vorn::controls;

namespace {

const ColourNumber kNameColour = ColourNumber::fromRgb(0, 0, 79);
const ColourNumber kErrorColour = ColourNumber::fromRgb(128, 0, 0);

// A classifier file is not written in SetUp, so a test chooses whether the picker finds one. SetUp
// puts in admParameters the two label colours that the expected results are compared with.
class Okp : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        admParameters.InsertParameter("lbl_forecolor_nor", QString::number(kNameColour.value));
        admParameters.InsertParameter("lbl_forecolor_err", QString::number(kErrorColour.value));
    }
    // An ASSERT in this helper leaves the helper alone, and the calling test runs on. The rows
    // stand out of code order on purpose of the tree test, which expects 010000 first.
    void writeClassifier() {
        const QString file = paths::local(OkpBook::kStoredPath);
        // The table is created inside this folder, so the folder has to exist first; mkpath also
        // succeeds when it is already there.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        dbf::Error e;
        ASSERT_TRUE(dbf::Table::create(
            file,
            {dbf::Field::C("kod", 6), dbf::Field::C("kod_parent", 6), dbf::Field::C("im", 100),
             dbf::Field::N("num_pic", 2), dbf::Field::L("fl_return")},
            {{"150000", "", "Продукция машиностроения", 1, false},
             {"151000", "150000", "Оборудование энергетическое", 2, true},
             {"010000", "", "Продукция топливная", 1, false}},
            &e))
            << e.text().toStdString();
    }

    // Built before SetUp runs, so db must be set by the base class's constructor, while the
    // colours reach admParameters only after the book exists.
    OkpBook book{*db, vars, admParameters};
};

TEST_F(Okp, ATypedCodeIsStoredAndNamedOrMarkedWrong) {
    writeClassifier();
    struct Case {
        const char* typed;
        const char* stored;
        const char* label;
        std::optional<ColourNumber> colour;
    };
    const Case cases[] = {
        {"151000", "151000", "Оборудование энергетическое", kNameColour},
        {"999999", "999999", "НЕВЕРНЫЙ КОД !!!", kErrorColour},
        {"", "", "", std::nullopt},
    };
    // One book serves all the cases in turn, so the empty code also shows that the message and
    // colour left by 999999 are taken away.
    for (const auto& c : cases) {
        book.box = c.typed;
        book.check(false);
        EXPECT_EQ(book.save_value, c.stored) << c.typed;
        EXPECT_EQ(book.label.text, c.label) << c.typed;
        EXPECT_EQ(book.label.colour, c.colour) << c.typed;
    }
    // The last case left save_value empty, so finding 999999 there afterwards shows that get_im()
    // itself stores the box's code.
    book.box = "999999";
    EXPECT_EQ(book.get_im(), "НЕВЕРНЫЙ КОД !!!");
    EXPECT_EQ(book.save_value, "999999") << "a wrong code stays stored";
}

TEST_F(Okp, SetValueAndClearing) {
    writeClassifier();
    book.set_value("150000");
    EXPECT_EQ(book.box, "150000");
    EXPECT_EQ(book.label.text, "Продукция машиностроения");
    book.set_value("");
    EXPECT_EQ(book.box, "");
    EXPECT_EQ(book.label.text, "");
    // A code is set again because the box is already empty here, and clear() would otherwise have
    // nothing to remove.
    book.set_value("010000");
    book.clear();
    EXPECT_EQ(book.save_value, "");
    EXPECT_EQ(book.box, "");
    EXPECT_EQ(book.label.text, "");
}

TEST_F(Okp, TheTreeWindowReadsEveryRowByParentAndCode) {
    writeClassifier();
    const TreeBook b = book.book("151000");
    EXPECT_EQ(b.save_caption, " Справочник ОКП");
    EXPECT_EQ(b.save_value, "151000");
    EXPECT_EQ(b.save_field_fl_pic, "num_pic");
    EXPECT_EQ(b.save_field_fl_return, "fl_return");
    EXPECT_FALSE(b.save_fl_no_kod_to_text);
    // No check ran before book(), so its SQL and arguments must work without one.
    auto rows = db->query(b.save_sql, b.save_sqlArgs);
    ASSERT_TRUE(rows);
    QStringList order;
    for (auto r : *rows) {
        order << r["kod"].text() + "<" + r["kod_parent"].text() + ":" +
                     QString::number(r["fl_return"].integer());
    }
    EXPECT_EQ(order, QStringList({"010000<:0", "150000<:0", "151000<150000:1"}));
}

// Relies on no classifier file lying in the program folder. A missing file is no error: the query
// succeeds with no rows and nothing is added to errors.
TEST_F(Okp, WithoutTheFileEveryCodeIsWrongAndTheTreeEmpty) {
    book.box = "151000";
    book.check(false);
    EXPECT_EQ(book.label.text, "НЕВЕРНЫЙ КОД !!!");
    EXPECT_EQ(book.save_value, "151000");
    auto rows = db->query(book.book({}).save_sql);
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
