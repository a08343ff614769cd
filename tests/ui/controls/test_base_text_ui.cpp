#include "ui/controls/base_text_ui.h"

#include "shell/shell_fixture.h"
#include "ui/controls/base_button_ui.h"
#include "ui/controls/base_combo_ui.h"
#include "ui/controls/control_palette_ui.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using namespace vorn;
using namespace vorn::controls;

namespace {

// A field whose lookup and check a test can watch, as a container fills them in.
class WatchedText : public base_text {
public:
    using base_text::base_text;
    bool Valid(bool) override {
        ++checks;
        return accept;
    }
    void RightClick(int top, int left) override { lookups.push_back({top, left}); }
    std::vector<std::pair<int, int>> lookups;
    int checks = 0;
    bool accept = true;
};

class BaseControls : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        admParameters.InsertParameter("txt_backcolor_p", "15263425");
        admParameters.InsertParameter("txt_forecolor_p", "5177344");
        admParameters.InsertParameter("txt_backcolor_a", "16448150");
        admParameters.InsertParameter("txt_forecolor_a", "5177344");
    }
    // Shows the window and waits until it is active, so that fields can take the focus.
    void show() {
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    static QColor base(const QWidget& w) {
        return w.palette().color(QPalette::Active, QPalette::Base);
    }

    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
};

TEST_F(BaseControls, TheFocusPaintsTheActivePairAndKeepsTheValueItHadThen) {
    auto* field = new base_text(admParameters, &window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    field->setText("401 10");
    EXPECT_EQ(base(*field), QColor(193, 230, 232));
    show();  // the first field of the window takes the focus
    field->setFocus();
    EXPECT_EQ(base(*field), QColor(150, 250, 250));
    EXPECT_EQ(field->gotfocus_value(), "401 10");
    QTest::keyClicks(field, "5");
    EXPECT_EQ(field->text(), "401 105");
    EXPECT_EQ(field->gotfocus_value(), "401 10");  // the value of the moment of focus
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(base(*field), QColor(193, 230, 232));
    EXPECT_EQ(field->gotfocus_value(), "");
}

TEST_F(BaseControls, AFieldKeepsTheColoursOfTheSettingsItWasMadeWith) {
    auto* before = new base_text(admParameters, &window);
    admParameters.UpdateParameter("txt_backcolor_p",
                                  QString::number(ColourNumber::fromRgb(255, 0, 0).value));
    auto* after = new base_text(admParameters, &window);
    EXPECT_EQ(base(*before), QColor(193, 230, 232));
    EXPECT_EQ(base(*after), QColor(255, 0, 0));
}

TEST_F(BaseControls, F1AsksForTheLookupAtTenAndTen) {
    auto* watched = new WatchedText(admParameters, &window);
    auto* plain = new base_text(admParameters, &window);
    layout->addWidget(watched);
    layout->addWidget(plain);
    show();
    watched->setFocus();
    QTest::keyClick(watched, Qt::Key_F1);
    ASSERT_EQ(watched->lookups.size(), 1u);
    EXPECT_EQ(watched->lookups[0], std::pair(10, 10));
    // A plain field has nobody to ask: F1 changes nothing.
    int asked = 0;
    plain->setText("x");
    QObject::connect(plain, &base_text::lookupRequested, [&](int, int) { ++asked; });
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_F1);
    EXPECT_EQ(plain->text(), "x");
    EXPECT_EQ(asked, 1);
}

TEST_F(BaseControls, ARefusedValueKeepsTheFocusInTheField) {
    auto* watched = new WatchedText(admParameters, &window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(watched);
    layout->addWidget(other);
    watched->setText("1");
    show();
    watched->setFocus();
    watched->accept = false;
    QTest::keyClicks(watched, "2");
    QTest::keyClick(watched, Qt::Key_Tab);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(watched->checks, 1);
    EXPECT_TRUE(watched->hasFocus());
    EXPECT_EQ(watched->gotfocus_value(), "1");  // still the value of the first focus
    watched->accept = true;
    QTest::keyClick(watched, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(BaseControls, TheComboOnlyChoosesAndTheButtonTakesItsPictureOnce) {
    base_combo combo(admParameters);
    EXPECT_FALSE(combo.isEditable());
    EXPECT_EQ(combo.maxVisibleItems(), 20);
    EXPECT_EQ(base(combo), QColor(193, 230, 232));
    admParameters.InsertParameter("pic_sprtext", "1");
    base_button back(admParameters);
    admParameters.UpdateParameter("pic_sprtext", "2");
    base_button history(admParameters);
    EXPECT_EQ(back.picture(), kPictureBack);
    EXPECT_EQ(history.picture(), kPictureHistory);
    EXPECT_TRUE(back.text().isEmpty());
    EXPECT_FALSE(back.icon().isNull());  // a standard picture when the folder has none
}

// A box of digits takes a paste whole or refuses it with a word: the toolkit's validator would
// drop a paste with a blank or a dash in it without one, and the length would keep its start.
TEST_F(BaseControls, ABoxOfDigitsTakesAPasteWholeOrSaysWhyNot) {
    auto* code = new QLineEdit(&window);
    takeDigits(*code, 6);
    // A box with a validator of its own that only checks what is pasted.
    auto* tax = new QLineEdit(&window);
    tax->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,12}")), tax));
    refuseNonDigitPastes(*tax);
    layout->addWidget(code);
    layout->addWidget(tax);
    show();
    const QString longText = QStringLiteral("7701 ") + QString(60, u'9');
    const struct {
        QLineEdit* box;
        QString pasted;
        QString after;
        QString told;
    } cases[] = {
        {code, "3456", "123456", {}},
        {code, "34567", "12", pasteRefused(5, 4)},
        {code, "3 4", "12", pasteNotDigits("3 4")},
        {code, "ab", "12", pasteNotDigits("ab")},
        {tax, "7701-234", "12", pasteNotDigits("7701-234")},
        {tax, "7701234", "127701234", {}},
        {tax, longText, "12", pasteNotDigits(longText)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        c.box->setText("12");
        c.box->setFocus();
        c.box->end(false);
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keySequence(c.box, QKeySequence::Paste);
        EXPECT_EQ(c.box->text(), c.after);
        if (!c.told.isEmpty()) {
            EXPECT_EQ(QToolTip::text(), c.told);
        }
    }
    // The words name a long paste by its start.
    EXPECT_EQ(pasteNotDigits(longText), QStringLiteral("Текст «7701 ") + QString(35, u'9') +
                                            QStringLiteral("…» не вставлен: поле принимает "
                                                           "только цифры."));
    QToolTip::hideText();
}

// A box fitted to its column refuses a paste it has no room for, as a box of digits does: the
// toolkit would keep the paste's start and drop the rest without a word.
TEST_F(BaseControls, ABoxFittedToItsColumnRefusesAPasteItHasNoRoomFor) {
    auto* number = new QLineEdit(&window);
    fitToColumn(*number, u"documents", u"numdok");
    auto* digits = new QLineEdit(&window);
    takeDigits(*digits, 4);
    fitToColumn(*digits, u"documents", u"numdok");
    layout->addWidget(number);
    layout->addWidget(digits);
    show();
    const int width = number->maxLength();
    ASSERT_GT(width, 2);
    const QString fits(width - 2, u'7');
    const QString over(width - 1, u'7');
    const struct {
        QLineEdit* box;
        QString pasted;
        QString after;
        QString told;
    } cases[] = {
        {number, fits, "12" + fits, {}},
        {number, over, "12", pasteRefused(over.size(), width - 2)},
        // Fitted after it was made a box of digits, it still refuses what is no digits.
        {digits, "a", "12", pasteNotDigits("a")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        c.box->setText("12");
        c.box->setFocus();
        c.box->end(false);
        QToolTip::hideText();
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keySequence(c.box, QKeySequence::Paste);
        EXPECT_EQ(c.box->text(), c.after);
        if (!c.told.isEmpty()) {
            EXPECT_EQ(QToolTip::text(), c.told);
        }
    }
    QToolTip::hideText();
}

}  // namespace
