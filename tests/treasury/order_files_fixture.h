#pragma once

// A working day of payment orders for the payment order files and the client-bank file: two
// orders numbered 10 and 9, one whose linked payer has lost its bank, one of financing lines
// alone, and posting lines of every kind a budget code is chosen for.

#include "platform/ui/scriptedui.h"
#include "shell/shelltest.h"
#include "support/exchange_reader.h"
#include "support/testsupport.h"
#include "treasury/engine/fk_import.h"

#include <QDir>
#include <QTemporaryDir>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vorn::treasury {

using shell::XValue;

inline const QString kOrderAccount = QStringLiteral("03463001230");
inline const QDate kOrderDay(2024, 3, 11);

class OrderDay : public test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        session->pub.m_size_cstat = 10;
        session->pub.m_caption_date = QDate(2024, 1, 15);
        out = folder.path() + QLatin1Char('/');
        auto& org = session->oorg;
        org.SetParamAdmins(QStringLiteral("KOD_UBP"), QStringLiteral("12345"), 5);
        org.SetParamAdmins(QStringLiteral("NAME_UBP"), QStringLiteral("МБДОУ № 5"), 5);
        org.SetParamAdmins(QStringLiteral("KOD_TOFK"), QStringLiteral("4600"), 5);
        org.SetParamAdmins(QStringLiteral("NAME_TOFK"), QStringLiteral("УФК по Липецкой области"),
                           5);
        ASSERT_TRUE(
            db->execScript(uR"(
            INSERT INTO table_bank (c_tab, bik, im, korsch, bregion) VALUES
                (7, '044206001', 'Отделение Липецк г. Липецк', '', 'г. Липецк'),
                (8, '044525225', 'ПАО Сбербанк г. Москва', '30101810400000000225', 'г. Москва');
            INSERT INTO bankrekb (c_tab, inn, kpp, org, orgbankname, nrs, lnrs, kod_tofk, mn_ok,
                                  kod_bp, c_bank) VALUES
                (11, '4824000001', '482401001', 'МБДОУ № 5', '', '40102810945370000039',
                 '03463001230', '4600', 'УФК по Липецкой области', '00123', 7),
                (12, '7700000001', '770001001', 'ООО «Ромашка»', '', '40702810000000000001',
                 '20466Ц12345', '', '', '', 8),
                (13, '4824000001', '482401001', 'МБДОУ № 5', '', '40102810945370000039',
                 '03463001230', '4600', 'УФК по Липецкой области', '00123', 99);
            INSERT INTO documents (counter, c_org, koddok, datdok, numdok, rsch) VALUES
                (1, 5, '21', '2024-03-11', '9',  '03463001230'),
                (2, 5, '21', '2024-03-11', '10', '03463001230'),
                (3, 5, '21', '2024-03-11', '11', '03463001230'),
                (4, 5, '21', '2024-03-11', '12', '03463001230'),
                (5, 5, '21', '2024-03-11', '13', '03463001230');
            INSERT INTO tplat (counter, ddp, sumpl, vpl, opl, srok, uin, naznplat1, naznplat2,
                               n101, n104, n105, n106, n107, n108, n109, n110,
                               inn, kpp, org, nrs, mfo, imbank, knrs,
                               innp, kppp, orgp, nrsp, mfop, imbankp, knrsp, lschp,
                               c_tab_org, c_tab_orgp) VALUES
                (1, '2024-03-11', 1500.5, 'Электронно', '5', '2024-03-12', '0', 'Оплата по договору № 7',
                 'за март', '', '', '', '', '', '', '', '',
                 'копия', '', 'копия', '', '', '', '', '', '', '', '', '', '', '', '', 11, 12),
                (2, '2024-03-11', 200, '', '5', '', '', 'Налог', '',
                 '02', '182 1 01 02010 01 1000 110', '42701000', 'ТП', 'МС.03.2024', '0', '0', '',
                 '', '', '', '', '', '', '',
                 '4825000002', '482501001', 'УФНС по Липецкой области', '03100643000000014600',
                 '014206212', 'ОТДЕЛЕНИЕ ЛИПЕЦК', '40102810945370000039', '',
                 13, 0),
                (3, '2024-03-11', 0.05, 'Прочее', '5', '', '', 'Финансирование', '',
                 '', '', '', '', '', '', '', '',
                 '', '', '', '', '', '', '', '', '', 'Учредитель', '', '', '', '', '', 11, 0),
                (5, '2024-03-10', 99, '', '5', '', '', 'Вчерашнее', '',
                 '', '', '', '', '', '', '', '',
                 '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', 11, 12);
            INSERT INTO operab (id, counter, sumop, schd, schk, statadm, razdel, cstat, vrash, stat,
                                statdop, vidb, andopd, kodandopd) VALUES
                (1, 1, 1000, '030234000', '020111000', '075', '0701', '0210100590', '611', '241',
                 'ЦС-01', '1', '', ''),
                (2, 1, 300, '020111000', '040110000', '', '', '', '', '', '', '2', 'Д',
                 '075 1130 2995 05 0000 130'),
                (3, 1, 100, '030234000', '020111000', '075', '0701', '0210100590', '611', '', '',
                 '1', 'И', '075 01050201 05 0000 510'),
                (4, 1, 100.5, '030234000', '020111000', '', '', '', '', '', '', '1', '',
                 '075 01050201 05 0000 510'),
                (5, 1, 1500.5, '031', '', '', '', '', '', '', '', '1', '', ''),
                (6, 2, 200, '030301000', '020111000', '075', '', '0210059', '851', '291', '', '2',
                 '', ''),
                (7, 3, 0.05, '031', '000', '075', '0701', '0210100590', '611', '241', '', '1', '',
                 ''),
                (8, 3, 0.05, '040110000', '000', '075', '0701', '0210100590', '611', '241', '', '1',
                 '', '');
        )"));
    }

    std::unique_ptr<m_class_fk_import> object() {
        auto o = std::make_unique<m_class_fk_import>(
            &session->oorg, session->pub, answers, [] { return kOrderDay; },
            WriterSources{.db = db, .parameters = &session->oadm, .now = [] {
                              return QDateTime(QDate(2024, 3, 11), QTime(9, 5, 7));
                          }});
        o->Init();
        o->set_patch_out(XValue(out));
        o->set_log_view(false);
        return o;
    }

    // The file a writer made for the version, read back; the object is kept for its remarks.
    QByteArray write(const QString& version, bool zeroing = false, QDate day = kOrderDay,
                     double* result = nullptr) {
        last = object();
        const double n =
            last->import_file(QStringLiteral("PP"), version,
                              {XValue(kOrderAccount), XValue(day), XValue(5), XValue("ППП"),
                               XValue("Бюджет"), XValue(-1), XValue(zeroing)});
        if (result) {
            *result = n;
        }
        return test::readFile(out + last->file_name);
    }

    QTemporaryDir folder;
    QString out;
    ui::ScriptedUi answers;
    std::unique_ptr<m_class_fk_import> last;
};

}  // namespace vorn::treasury
