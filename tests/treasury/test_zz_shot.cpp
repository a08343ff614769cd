/*
 * Fills a test database with one notice, its requisites and three lines, opens the notice dialog
 * and the line dialog over them and saves their looks as PNG files. The ids that the helpers
 * return are what the dialogs are opened with, so the rows are written first. The one assertion in
 * the test is on the UPDATE; the pictures are compared with nothing.
 */
#include "treasury/notices/form_uf_docum_ui.h"

#include "notice_fixture.h"
#include "ui/panels/m_grid_panel_ui.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace vorn::treasury {
namespace {

class Shot : public test::NoticeDatabase {};

TEST_F(Shot, Take) {
    const auto rcp = requisites("ООО Ромашка", "40702810000000000001", "7701000001", "770101001",
                                "45000000000");
    const auto n = notice("12", kWorking, kOrg, "2");
    ASSERT_TRUE(db->exec(u"UPDATE UF_Docum SET NAME_BUD = 'Бюджет города', LS_UBP = '03123', "
                         u"DOL_RUK = 'Директор', NAME_RUK = 'Иванов И.И.' WHERE ID = ?",
                         {n}));
    const auto c = line(n, -1, {{"KOD_DOC", "PP"}, {"NAME_PP", "Платежное поручение"},
                                {"NOM_PP", "15"}, {"DATE_PP", QDate(2024, 2, 1)}, {"ID_PP", rcp},
                                {"СNAME_PP", "ООО Ромашка"}, {"INN_PP", "7701000001"},
                                {"KPP_PP", "770101001"}, {"KBK", "07507010000000000244225"},
                                {"TYPE_KBK", "10"}, {"SUM_PP", 1500.0}, {"PURPOSE", "Оплата"}});
    line(n, -1, {{"KOD_DOC", "ZR"}, {"NAME_PP", "Заявка на кассовый расход"}, {"NOM_PP", "16"},
                 {"SUM_PP", 200.0}});
    // Names line c where the other two pass -1, so c has to be inserted earlier and its id kept.
    const auto d = line(n, c, {{"KOD_DOC", "PP"}, {"СNAME_PP", "ООО Лютик"}, {"SUM_PP", 700.0},
                               {"FUND_SOURCE", "4"}});
    // The folder has to exist already, since saving a pixmap does not create one.
    const QString out = qEnvironmentVariable("SHOT_DIR", "/tmp");
    openNotice(*session, {qlonglong(n), false}, nullptr, [&](QDialog& dlg) {
        dlg.show();
        // grab() takes the dialog as it stands, so the event loop runs first to let it lay itself
        // out.
        QTest::qWait(300);
        dlg.grab().save(out + "/notice_main.png");
        // The cast is unchecked and relies on openNotice() handing over a NoticeDialog. Tabs count
        // from 0, so this is the second page.
        static_cast<NoticeDialog&>(dlg).pages->setCurrentIndex(1);
        QTest::qWait(300);
        dlg.grab().save(out + "/notice_lines.png");
        static_cast<NoticeDialog&>(dlg).pages->setCurrentIndex(2);
        QTest::qWait(300);
        dlg.grab().save(out + "/notice_more.png");
        return 0;
    });
    openNoticeLine(*session, {qlonglong(n), qlonglong(c)}, nullptr, [&](QDialog& dlg) {
        dlg.show();
        QTest::qWait(300);
        dlg.grab().save(out + "/line_clarified.png");
        return 0;
    });
    openNoticeLine(*session, {qlonglong(n), qlonglong(d), qlonglong(c), 3}, nullptr,
                   [&](QDialog& dlg) {
                       dlg.show();
                       QTest::qWait(300);
                       dlg.grab().save(out + "/line_details.png");
                       return 0;
                   });
}

}  // namespace
}  // namespace vorn::treasury
