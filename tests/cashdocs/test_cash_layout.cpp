// The cash orders drawn as the unified forms: every value the print gives has its place, one
// line per operation, the page growing for many operations, and the PDF read back.

#include "cashdocs/cash/cash_layout.h"
#include "output/print_fixture.h"
#include "platform/report/form_layout_ui.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <set>

namespace vorn::test {
namespace {

using cashdocs::cash_print;
using cashdocs::CashKind;
using cashdocs::form_viddok_cash;
using report::form::Item;

class CashLayout : public PrintDatabase {
protected:
    void SetUp() override {
        PrintDatabase::SetUp();
        ASSERT_TRUE(
            db->exec(u"UPDATE konfigb SET organ = 'Школа № 1', kassirfio = "
                     u"'Кассирова К.К.', dolg = 'Директор' WHERE c_tab = 5"));
        ASSERT_TRUE(session->oorg.FillValues());
    }
    // A window over a document of n cash operations of 100, 200, ... roubles.
    std::unique_ptr<form_viddok_cash> window(CashKind kind, int n) {
        const auto counter = document(kind == CashKind::Receipt ? "01" : "02");
        for (int i = 0; i < n; ++i) {
            operation(counter, {"208 12 560", "201 34 610", 100.0 * (i + 1), "", "", "", "", "5"},
                      {{"stat", "212"}, {"kspad", "03"}, {"kodad", "0007"}});
        }
        auto f = std::make_unique<form_viddok_cash>(*session, kind);
        documents::PlatPor v;
        v.m_PlatPor_ndp = "15";
        v.m_PlatPor_ddp = QDate(2024, 3, 5);
        v.m_PlatPor_sumpl = Money::fromDouble(1500.25);
        v.m_PlatPor_give = "Иванов Иван Иванович";
        f->Init(counter, v);
        f->shown.osnov = "Командировочные расходы";
        return f;
    }
    // The page as an image, for review beside the other windows' pictures.
    static void keepForReview(const report::form::Layout& layout,
                              const report::form::Values& values) {
        const double k = 5;
        QImage img(int(layout.pageMm.width() * k), int(layout.pageMm.height() * k),
                   QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            report::form::render(p, layout, values, k);
        }
        const QString shots = QStringLiteral(GOLDEN_ACTUAL_DIR) + "/cashdocs";
        QDir().mkpath(shots);
        img.save(shots + "/" + layout.name + ".png");
    }
    static std::set<QString> placed(const report::form::Layout& layout) {
        std::set<QString> names;
        for (const Item& i : layout.items) {
            if (i.kind == Item::Kind::Value) {
                names.insert(i.text);
            }
            // A line has no height, so its corners are what must be on the page.
            const QRectF page(QPointF(0, 0), layout.pageMm);
            EXPECT_TRUE(page.contains(i.mm.topLeft()) && page.contains(i.mm.bottomRight()))
                << layout.name.toStdString() << " " << i.text.toStdString() << " at " << i.mm.x()
                << "," << i.mm.y() << " " << i.mm.width() << "x" << i.mm.height();
        }
        return names;
    }
};

TEST_F(CashLayout, EachOrderPlacesWhatItsPrintGivesAndALinePerOperation) {
    const struct {
        CashKind kind;
        int operations;
        const char* name;
    } cases[] = {{CashKind::Receipt, 1, "report_viddok_pko"},
                 {CashKind::Receipt, 3, "report_viddok_pko2"},
                 {CashKind::Disbursement, 0, "report_viddok_rko"},
                 {CashKind::Disbursement, 3, "report_viddok_rko2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = window(c.kind, c.operations);
        const cashdocs::LayoutPrint print = cash_print(*session, *f).layout();
        const report::form::Layout layout = cashdocs::cashOrderLayout(c.kind, print);
        EXPECT_EQ(layout.name, c.name);
        keepForReview(layout, cashdocs::cashOrderValues(print));
        const std::set<QString> names = placed(layout);
        // A name the print does not give would print blank for ever.
        for (const QString& n : names) {
            const bool row = !print.named.count(n);
            if (row) {
                EXPECT_TRUE(print.several) << n.toStdString();
                EXPECT_FALSE(cashdocs::cashOrderValues(print)(n).isEmpty()) << n.toStdString();
            }
        }
        for (const char* n : {"m_PlatPor_ndp", "m_PlatPor_ddp_str", "m_PlatPor_naimorg",
                              "m_PlatPor_give", "m_PlatPor_osnov", "m_PlatPor_sumprop",
                              "m_PlatPor_glbuh", "m_PlatPor_givekass", "m_PlatPor_okpo"}) {
            EXPECT_TRUE(names.count(n)) << n;
        }
        EXPECT_EQ(
            names.count(c.kind == CashKind::Receipt ? "m_PlatPor_vtomchisle" : "m_PlatPor_po"), 1u);
        EXPECT_EQ(names.count("m_PlatPor_rukorg"), c.kind == CashKind::Disbursement ? 1u : 0u);
        const std::vector<QString> shown =
            report::form::texts(layout, cashdocs::cashOrderValues(print));
        const auto at = [&shown](const QString& t) {
            return std::find(shown.begin(), shown.end(), t) - shown.begin();
        };
        if (c.operations > 1) {
            // One line per operation, in the cursor's order, and no single line's amount.
            ASSERT_LT(at("300.00"), std::ptrdiff_t(shown.size()));
            EXPECT_LT(at("100.00"), at("200.00"));
            EXPECT_LT(at("200.00"), at("300.00"));
            EXPECT_EQ(names.count("m_PlatPor_sumpl"), 0u);
        } else {
            EXPECT_EQ(names.count("m_PlatPor_sumpl"), 1u);
            EXPECT_EQ(names.count("sumop1"), 0u);
        }
    }
}

TEST_F(CashLayout, ManyOperationsLengthenThePageAndTheLastIsOnIt) {
    for (CashKind kind : {CashKind::Receipt, CashKind::Disbursement}) {
        auto f = window(kind, 60);
        const cashdocs::LayoutPrint print = cash_print(*session, *f).layout();
        const report::form::Layout layout = cashdocs::cashOrderLayout(kind, print);
        EXPECT_GT(layout.pageMm.height(), 297);
        EXPECT_TRUE(placed(layout).count("sumop60"));
        EXPECT_EQ(cashdocs::cashOrderValues(print)("sumop60"), "6000.00");
        // Past the cursor, or a name of no kind, prints nothing.
        EXPECT_EQ(cashdocs::cashOrderValues(print)("sumop61"), "");
        EXPECT_EQ(cashdocs::cashOrderValues(print)("sumop0"), "");
        EXPECT_EQ(cashdocs::cashOrderValues(print)("schdx"), "");
        EXPECT_EQ(cashdocs::cashOrderValues(print)("m_PlatPor_none"), "");
    }
}

TEST_F(CashLayout, ThePdfOfTheDisbursementOrderShowsItsValues) {
    auto f = window(CashKind::Disbursement, 2);
    f->shown.own = "паспорт 70 00 123456";
    const cashdocs::LayoutPrint print = cash_print(*session, *f).layout();
    const report::form::Layout layout = cashdocs::cashOrderLayout(CashKind::Disbursement, print);
    const report::form::Values values = cashdocs::cashOrderValues(print);
    const QString pdf = prog.file("report_viddok_rko2.pdf");
    QString error;
    ASSERT_TRUE(report::form::writePdf(layout, values, pdf, &error)) << error.toStdString();
    keepForReview(layout, values);
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed: the PDF's text is not read back";
    }
    QProcess p;
    p.start(tool, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* expected :
         {"РАСХОДНЫЙ КАССОВЫЙ ОРДЕР", "0310002", "05.03.2024", "Школа № 1", "Иванов Иван Иванович",
          "Командировочные расходы", "паспорт 70 00 123456", "100.00", "200.00", "Директор"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    }
}

}  // namespace
}  // namespace vorn::test
