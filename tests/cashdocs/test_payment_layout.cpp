// The payment order drawn as form 0401060 from the print values.

#include "cashdocs/payment/form_viddok_platpor.h"
#include "cashdocs/payment/payment_layout.h"
#include "cashdocs/payment/payment_print.h"
#include "documents/editor_fixture.h"
#include "platform/report/form_layout_ui.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using cashdocs::PrintValues;

class PaymentLayout : public EditorDatabase {
protected:
    PrintValues values() {
        cashdocs::form_viddok_platpor f(*session);
        f.Init(std::nullopt, {"15", QDate(2024, 3, 5), Money::fromDouble(1500.25)});
        f.shown.org = "МБОУ Школа № 1";
        f.shown.inn = "7100000001";
        f.shown.orgp = "ООО Поставщик";
        f.shown.n104 = "182 1 01 02010 01 1000 110";
        f.shown.purpose = "Оплата по счету № 7\nНДС не облагается";
        f.vplIndex = 3;
        return cashdocs::printValues(f);
    }
};

TEST_F(PaymentLayout, EveryPrintValueHasItsPlaceAndThePdfShowsThem) {
    const report::form::Layout layout = cashdocs::report_viddok_platpor();
    EXPECT_EQ(layout.name, "report_viddok_platpor");
    const PrintValues v = values();
    std::set<QString> placed;
    for (const report::form::Item& i : layout.items) {
        if (i.kind == report::form::Item::Kind::Value) {
            EXPECT_TRUE(v.count(i.text)) << i.text.toStdString();
            placed.insert(i.text);
            // Everything stands on the page.
            EXPECT_TRUE(QRectF(QPointF(0, 0), layout.pageMm).contains(i.mm))
                << i.text.toStdString();
        }
    }
    for (const auto& [name, value] : v) {
        EXPECT_TRUE(placed.count(name)) << name.toStdString();
    }
    auto read = [&v](const QString& name) {
        const auto it = v.find(name);
        return it == v.end() ? QString() : it->second;
    };
    const QString pdf = prog.file("report_viddok_platpor.pdf");
    QString error;
    ASSERT_TRUE(report::form::writePdf(layout, read, pdf, &error)) << error.toStdString();
    // The page as an image, for review beside the other windows' pictures.
    const double k = 5;
    QImage img(int(layout.pageMm.width() * k), int(layout.pageMm.height() * k),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        report::form::render(p, layout, read, k);
    }
    const QString shots = QStringLiteral(GOLDEN_ACTUAL_DIR) + "/cashdocs";
    QDir().mkpath(shots);
    img.save(shots + "/report_viddok_platpor.png");
    QFile::remove(shots + "/report_viddok_platpor.pdf");
    QFile::copy(pdf, shots + "/report_viddok_platpor.pdf");
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed: the PDF's text is not read back";
    }
    QProcess p;
    p.start(tool, {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* expected :
         {"ПЛАТЕЖНОЕ ПОРУЧЕНИЕ", "0401060", "05.03.2024", "1500-25", "МБОУ Школа № 1",
          "ООО Поставщик", "18210102010011000110", "Оплата по счету № 7", "НДС не облагается"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    }
}

}  // namespace
}  // namespace vorn::test
