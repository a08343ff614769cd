#include "materials/inventories/form_simpleobor_set_view.h"

#include "shell/services/local_settings.h"
#include "shell/shelltest.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vorn::materials::inventories {
namespace {

class SetView : public test::ShellDatabase {
protected:
    // The workstation table's rows of the dialog's keys, in file order.
    QString stored() {
        shell::local_settings::Access table({}, QString(), false);
        const auto rows = table.rows();
        QString out;
        for (const auto& [name, value] : rows.value()) {
            if (form_simpleobor_set_view::find(name.trimmed())) {
                out += name.trimmed() + QStringLiteral(" = ") + value.trimmed() + u'\n';
            }
        }
        return out;
    }
    QString read(const char* key) {
        return session->oadm.SelectParameterLocSet(QString::fromLatin1(key)).trimmed();
    }
    void store(const char* key, const char* value) {
        if (!session->oadm.UpdateParameterLocSet(QString::fromLatin1(key),
                                                 QString::fromLatin1(value))) {
            session->oadm.InsertParameterLocSet(QString::fromLatin1(key),
                                                QString::fromLatin1(value));
        }
    }
};

TEST_F(SetView, TheKeysAsDeclared) {
    EXPECT_EQ(test::goldenDiff(QStringLiteral("materials/set_view_keys.txt"),
                               form_simpleobor_set_view::keysListing().toUtf8()),
              "");
    EXPECT_EQ(form_simpleobor_set_view::keys().size(), 26u);
}

TEST_F(SetView, TheFirstOpeningCreatesEveryKeyWithItsDefault) {
    form_simpleobor_set_view f(session->oadm);
    f.Init();
    EXPECT_EQ(stored().toStdString(), R"(ob_var1_kod = 0
ob_var3_ved = 1
ob_var3_kod = 0
ob_var3_sum = 0
ob_var3_kol = 0
ob_var3_ost = 0
ob_var3_allstr = 0
ob_var3_vidb = 1
ob_var4_kod = 0
ob_var4_kol = 0
ob_var4_sum = 0
ob_var5_ost = 0
ob_var5_cena = 0
ob_var5_allstr = 0
ob_var5_vidb = 1
ob_var5_grmat = 0
1mm_var6_ost = 0
1mm_var6_assig = 0
1mm_var6_30404 = 0
1mm_var6_40220 = 1
1mm_var6_031 = 1
1mm_var6_vsego = 0
1mm_var6_ispol = 0
1mm_var6_fakt = 0
1mm_var6_ved = 0
5mm_var7_ved = 1
)");
    // A second opening adds no row.
    form_simpleobor_set_view again(session->oadm);
    again.Init();
    EXPECT_EQ(stored().count(u'\n'), 26);
}

TEST_F(SetView, EachOpeningStoresTheKeysBackInTheirNormalForm) {
    struct Case {
        const char* key;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"ob_var5_grmat", "2", "0"},   // a check box other than 1 is unticked
        {"ob_var5_cena", "abc", "0"},  // text counts as 0
        {"ob_var5_ost", " 1", "1"},    // the number after the blanks
        {"ob_var5_vidb", "0", "0"},   {"ob_var3_ved", "0", "0"},  // the first option
        {"ob_var3_kod", "7", "1"},                                // anything but 0 is the second
        {"ob_var4_sum", "", "1"},     {"5mm_var7_ved", "3", "3"},
        {"5mm_var7_ved", "9", "1"},  // no such button: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        store(c.key, c.stored);
        form_simpleobor_set_view f(session->oadm);
        f.Init();
        EXPECT_EQ(f.value(QString::fromLatin1(c.key)), QString::fromLatin1(c.shown));
        EXPECT_EQ(read(c.key), QString::fromLatin1(c.shown));
    }
}

TEST_F(SetView, AChangeIsStoredAtOnce) {
    form_simpleobor_set_view f(session->oadm);
    f.Init();
    EXPECT_TRUE(f.setValue(QStringLiteral("ob_var5_grmat"), QStringLiteral("1")));
    EXPECT_EQ(read("ob_var5_grmat"), "1");
    // The label beside a box toggles it.
    f.toggle(QStringLiteral("ob_var5_vidb"));
    EXPECT_EQ(read("ob_var5_vidb"), "0");
    f.toggle(QStringLiteral("ob_var5_vidb"));
    EXPECT_EQ(read("ob_var5_vidb"), "1");
    EXPECT_TRUE(f.setValue(QStringLiteral("5mm_var7_ved"), QStringLiteral("2")));
    EXPECT_EQ(read("5mm_var7_ved"), "2");
    // What no control can hold is refused and leaves the stored value.
    EXPECT_FALSE(f.setValue(QStringLiteral("5mm_var7_ved"), QStringLiteral("4")));
    EXPECT_FALSE(f.setValue(QStringLiteral("ob_var5_cena"), QStringLiteral("2")));
    EXPECT_FALSE(f.setValue(QStringLiteral("no_such_key"), QStringLiteral("1")));
    EXPECT_EQ(read("5mm_var7_ved"), "2");
    EXPECT_EQ(read("ob_var5_cena"), "0");
    // Esc leaves the caller's value; OK sets it.
    EXPECT_FALSE(f.m_return_value);
    f.cmdOk();
    EXPECT_TRUE(f.m_return_value);
}

TEST_F(SetView, TheTurnoverLayoutEnablesTheCodeAndSumChoices) {
    form_simpleobor_set_view f(session->oadm);
    f.Init();
    EXPECT_FALSE(f.var3Enabled());  // the inventory layout by default
    f.setValue(QStringLiteral("ob_var3_ved"), QStringLiteral("0"));
    EXPECT_TRUE(f.var3Enabled());
    f.setValue(QStringLiteral("ob_var3_kod"), QStringLiteral("1"));
    f.setValue(QStringLiteral("ob_var3_ved"), QStringLiteral("1"));
    EXPECT_FALSE(f.var3Enabled());
    EXPECT_EQ(read("ob_var3_kod"), "1");  // disabled, it keeps its value
}

TEST(SetViewPlace, VariantAndPlacement) {
    using F = form_simpleobor_set_view;
    EXPECT_EQ(F::variant(std::nullopt), 7);
    EXPECT_EQ(F::variant(3), 3);
    EXPECT_EQ(F::variant(0), 7);
    EXPECT_EQ(F::variant(8), 7);
    const QSize dialog(300, 200);
    const QSize main(1000, 700);
    struct Case {
        int left;
        std::optional<int> top;
        std::optional<QPoint> at;
    } cases[] = {
        {100, 50, QPoint(100, 50)},        {-20, -5, QPoint(0, 0)},
        {700, 500, QPoint(700, 500)},  // fits exactly
        {701, 501, QPoint(693, 474)},  // 7 inside the right edge, 26 above the bottom
        {950, 0, QPoint(693, 0)},          {0, 690, QPoint(0, 474)},
        {100, std::nullopt, std::nullopt},  // no top: the designed place
    };
    for (const Case& c : cases) {
        EXPECT_EQ(F::place(c.left, c.top, dialog, main), c.at) << c.left;
    }
}

}  // namespace
}  // namespace vorn::materials::inventories
