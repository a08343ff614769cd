// The layout printer: texts and values in their boxes, drawn on a page and written as PDF.

#include "platform/report/form_layout_ui.h"
#include "support/testsupport.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

report::form::Layout sample() {
    report::form::Layout l;
    l.name = "sample";
    l.pageMm = QSizeF(100, 50);
    report::form::Item text;
    text.mm = QRectF(5, 5, 40, 8);
    text.text = "Сумма";
    l.items.push_back(text);
    report::form::Item value;
    value.kind = report::form::Item::Kind::Value;
    value.mm = QRectF(50, 5, 45, 8);
    value.text = "m_sum";
    value.frame = true;
    l.items.push_back(value);
    report::form::Item frame;
    frame.kind = report::form::Item::Kind::Frame;
    frame.mm = QRectF(5, 30, 90, 15);
    l.items.push_back(frame);
    return l;
}

QString values(const QString& name) {
    return name == "m_sum" ? QStringLiteral("12-50") : QString();
}

// Dark pixels inside a rectangle of the image, in millimetres at `k` dots per millimetre.
int darkIn(const QImage& img, const QRectF& mm, double k) {
    int n = 0;
    const QRect r(int(mm.x() * k), int(mm.y() * k), int(mm.width() * k), int(mm.height() * k));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            n += qGray(img.pixel(x, y)) < 128;
        }
    }
    return n;
}

TEST(ReportLayout, TextsValuesAndFramesInTheirBoxes) {
    const report::form::Layout l = sample();
    EXPECT_EQ(report::form::texts(l, values), (std::vector<QString>{"Сумма", "12-50"}));
    EXPECT_EQ(report::form::texts(l, {}), (std::vector<QString>{"Сумма", ""}));
    const double k = 4;
    QImage img(int(100 * k), int(50 * k), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        report::form::render(p, l, values, k);
    }
    EXPECT_GT(darkIn(img, QRectF(5, 5, 40, 8), k), 20);
    EXPECT_GT(darkIn(img, QRectF(51, 6, 43, 6), k), 20);
    // Nothing is drawn where no item stands, and a frame is only its border.
    EXPECT_EQ(darkIn(img, QRectF(5, 16, 90, 12), k), 0);
    EXPECT_EQ(darkIn(img, QRectF(7, 32, 86, 11), k), 0);
    EXPECT_GT(darkIn(img, QRectF(4, 29, 92, 2), k), 100);
}

// A basis of 255 characters on the one line a cash order gives it is drawn smaller, whole
// inside its box: no line of it is cut at the box's edge, nothing runs past it.
TEST(ReportLayout, ALongValueIsDrawnWholeInsideItsBox) {
    report::form::Builder b;
    b.value(20, 15, 150, 5, "m_long", 9);
    report::form::Layout l = b.layout;
    l.pageMm = QSizeF(200, 40);
    QString words;
    while (words.size() < 255) {
        words += QStringLiteral("основание выдачи ");
    }
    words.truncate(255);
    const double k = 8;
    QImage img(int(200 * k), int(40 * k), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        report::form::render(
            p, l, [&](const QString&) { return words; }, k);
    }
    EXPECT_GT(darkIn(img, QRectF(20, 15, 150, 5), k), 100);
    // The box's top and bottom edges cross no letter.
    EXPECT_EQ(darkIn(img, QRectF(20, 15, 150, 0.25), k), 0);
    EXPECT_EQ(darkIn(img, QRectF(20, 19.75, 150, 0.25), k), 0);
    EXPECT_EQ(darkIn(img, QRectF(0, 0, 200, 15), k), 0);
    EXPECT_EQ(darkIn(img, QRectF(0, 20, 200, 20), k), 0);
    EXPECT_EQ(darkIn(img, QRectF(170, 0, 30, 40), k), 0);
}

TEST(ReportLayout, ThePdfHoldsTheTexts) {
    ProgramFolder folder;
    const QString pdf = folder.file("sample.pdf");
    QString error;
    ASSERT_TRUE(report::form::writePdf(sample(), values, pdf, &error)) << error.toStdString();
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed: the PDF's text is not read back";
    }
    QProcess p;
    p.start(tool, {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Сумма")) << text.toStdString();
    EXPECT_TRUE(text.contains("12-50")) << text.toStdString();
    EXPECT_FALSE(
        report::form::writePdf(sample(), values, folder.file("no/such/folder/x.pdf"), &error));
}

}  // namespace
}  // namespace vorn::test
