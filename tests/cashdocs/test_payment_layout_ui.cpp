// The preview of the payment order's layout: it opens over the window with the page drawn and
// closes without printing.

#include "cashdocs/payment/payment_layout.h"
#include "platform/report/form_layout_ui.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

TEST(PaymentLayoutPreview, OpensWithThePageAndClosesWithoutPrinting) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        auto* page = dialog->findChild<QPrintPreviewWidget*>();
        ASSERT_TRUE(page);
        page->updatePreview();
        EXPECT_EQ(page->pageCount(), 1);
        EXPECT_EQ(dialog->windowTitle(), "Платежное поручение");
        dialog->resize(900, 1000);
        const QString shots = QStringLiteral(GOLDEN_ACTUAL_DIR) + "/cashdocs";
        QDir().mkpath(shots);
        dialog->grab().save(shots + "/report_viddok_platpor_preview.png");
        seen = true;
        dialog->close();
    });
    report::form::preview(cashdocs::report_viddok_platpor(), [](const QString& name) {
        return name == "m_PlatPor_ndp" ? QStringLiteral("15") : QString();
    });
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace vorn::test
