#include "output/single_forms.h"

#include "documents/reference_card.h"
#include "platform/db/database.h"
#include "platform/text.h"
#include "shell/services/cls_counter.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"

#include <algorithm>

namespace vorn::output {

namespace {}  // namespace

std::vector<CorrectionLine> correctionLines(db::Database& db, int org, int year,
                                            std::int64_t counter) {
    const db::Rows rows = rowsOf(
        db.query(u"SELECT o.razdel, o.podrazd, s.org, o.schd, o.schk, o.sumop FROM operab o "
                 u"JOIN sprpodrb s ON s.kod = o.podrazd AND s.c_org = ? AND s.fl_year = ? "
                 u"WHERE o.counter = ? ORDER BY o.razdel, o.podrazd, o.schd, o.schk, o.sumop",
                 {org, year, counter}));
    std::vector<CorrectionLine> out;
    for (const db::Row& r : rows) {
        CorrectionLine l;
        l.razdel = r["razdel"].text();
        l.podrazd = r["podrazd"].text();
        l.heading = QStringLiteral("по ") + r["org"].text().trimmed() +
                    QStringLiteral("    код  ") + l.razdel;
        l.schd = r["schd"].text();
        l.schk = r["schk"].text();
        l.sumop = r["sumop"].money();
        out.push_back(std::move(l));
    }
    return out;
}

FormContent correctionCertificate(shell::Session& session, const JournalDocument& doc) {
    shell::CExportTableToExcel e(session.database());
    const QDate d = doc.datdok;
    const QString n = doc.numdok;
    FormContent c;
    c.templateName = QStringLiteral("Исправительная справка (Ф.0504833).xlt");
    c.date = d;
    auto date = [&](const char* mask) { return e.GetDateStr(QString::fromUtf8(mask), d); };
    c.texts = {
        {1, date("MM1")},
        {2, date("yy")},
        {3, date("d0.mm.YY")},
        {4, session.oorg.GetCur_organfull()},
        {5, n},
        {6, date("d0.mm.YY")},
        {7, QStringLiteral("Согласно уведомления по произведенным кассовым выплатам №") + n +
                QStringLiteral(" от ") + date("d0.mm.YY") +
                QStringLiteral("г. Провести следующие проводки")},
        {8, QStringLiteral("Гл. бухгалтер")},
        {9, session.oorg.GetCur_glavfio()},
        {10, date("d0")},
        {11, date("MM2")},
        {12, QStringLiteral("СПРАВКА №") + n},
    };
    Block b;
    b.kinds = QString(94, QLatin1Char('C')) + QLatin1Char('M');
    // A heading stands on the first row of its run only.
    shell::cls_Counter repeat(0);
    std::int64_t recno = 0;
    for (const CorrectionLine& l : correctionLines(session.database(), session.pub.m_kodorg,
                                                   session.pub.m_year, doc.counter)) {
        db::Args row(95, QString());
        row[0] = repeat.CheckRepeat(++recno, l.heading) ? l.heading : QString();
        row[70] = l.schd;
        row[82] = l.schk;
        row[94] = l.sumop;
        b.rows.push_back(std::move(row));
    }
    c.blocks = {b};
    c.cellByCell = true;
    return c;
}

std::vector<MemorialLine> memorialLines(db::Database& db, int year, std::int64_t counter) {
    const db::Rows rows = rowsOf(db.query(
        // A pair the table holds twice still prints its operation once.
        u"SELECT (SELECT k.im FROM korschb k WHERE k.schd = o.schd AND k.schk = o.schk AND "
        u"k.fl_year = ?1 ORDER BY k.c_tab LIMIT 1) AS im, o.vidb, o.schd, o.schk, o.razdel, "
        u"o.stat, o.cstat, o.vrash, o.sumop FROM operab o WHERE o.counter = ?2 AND EXISTS "
        u"(SELECT 1 FROM korschb k WHERE k.schd = o.schd AND k.schk = o.schk AND k.fl_year = ?1) "
        u"ORDER BY o.vidb, o.razdel, o.stat, o.schd, o.schk",
        {year, counter}));
    std::vector<MemorialLine> out;
    for (const db::Row& r : rows) {
        out.push_back({r["im"].text(), r["vidb"].text(), r["schd"].text(), r["schk"].text(),
                       r["razdel"].text(), r["stat"].text(), r["cstat"].text(), r["vrash"].text(),
                       r["sumop"].money()});
    }
    return out;
}

FormContent memorialOrder(shell::Session& session, const JournalDocument& doc) {
    shell::CExportTableToExcel e(session.database());
    FormContent c;
    c.templateName = QStringLiteral("Мемориальный Ордер (простой).xlt");
    c.date = doc.datdok;
    c.texts = {
        {1, session.oorg.GetCur_organfull()},
        {2, doc.numdok},
        {3, QStringLiteral("за ") + e.GetDateStr(QStringLiteral("MM1"), doc.datdok) +
                QLatin1Char(' ') + e.GetDateStr(QStringLiteral("YY"), doc.datdok) +
                QStringLiteral(" г.")},
        {4, session.oorg.GetCur_glavfio()},
        {5, e.GetDateStr(QStringLiteral("d0 MM2 YY г."), doc.datdok)},
    };
    Block b;
    b.kinds = QStringLiteral("CCCCCCCCM");
    for (const MemorialLine& l :
         memorialLines(session.database(), session.pub.m_year, doc.counter)) {
        b.rows.push_back(
            {l.im, l.vidb, l.schd, l.schk, l.razdel, l.stat, l.cstat, l.vrash, l.sumop});
    }
    c.blocks = {b};
    c.cellByCell = false;
    return c;
}

namespace {

QString stockCode(const db::Row& r, const QString& account) {
    return r["statadm"].text() + QLatin1Char('.') + r["razdel"].text().left(4) +
           withoutBlanks(r["cstat"].text()) + r["vrash"].text().left(3) + QStringLiteral("  ") +
           r["vidb"].text() + QLatin1Char('.') + withoutBlanks(account.left(6)) +
           QStringLiteral("  ") + account.mid(7);
}

}  // namespace

std::vector<StockLine> stockLines(shell::Session& session, std::int64_t counter) {
    const db::Rows rows = rowsOf(session.database().query(
        u"SELECT o.statadm, o.razdel, o.cstat, o.vrash, o.vidb, o.schd, o.schk, "
        u"coalesce(v.oper, '') AS oper, v.kolm, v.summ, v.kodmat, m.immat, m.numinv, m.edizm, "
        u"x.im AS imxr, p.im AS immol FROM operab o "
        u"LEFT JOIN dvimat v ON v.id = o.id "
        u"LEFT JOIN materspr m ON m.kod = v.kodmat "
        u"LEFT JOIN mestxr x ON x.c_org = ? AND x.kod = v.kodxr "
        u"LEFT JOIN mol p ON p.c_xr = x.c_tab AND p.kodmol = v.kodmol "
        u"WHERE o.counter = ? ORDER BY o.id, v.c_tab",
        {session.pub.m_kodorg, counter}));
    std::vector<StockLine> out;
    for (const db::Row& r : rows) {
        const QString schd = r["schd"].text();
        const QString schk = r["schk"].text();
        // The issue half of a move out of investments into assets.
        if (schd.startsWith(u"1") && schk.startsWith(u"106") && r["oper"].text() == u"30") {
            continue;
        }
        StockLine l;
        l.immat = r["immat"].text();
        l.numinv = r["numinv"].text();
        l.edizm = r["edizm"].text();
        l.kodmat = r["kodmat"].text();
        l.schd = stockCode(r, schd);
        l.schk = stockCode(r, schk);
        l.kolm = r["kolm"].quantity();
        l.summ = r["summ"].money();
        l.sumed = priceOf(l.summ, l.kolm);
        l.imxr = r["imxr"].text();
        l.immol = r["immol"].text();
        l.schd_part = r["vidb"].text() + QLatin1Char(' ') + schd.left(6);
        l.schk_part = r["vidb"].text() + QLatin1Char(' ') + schk.left(6);
        out.push_back(std::move(l));
    }
    return out;
}

grids::form_select_any_arr stockMenuDialog() {
    grids::SelectArray rows = {
        {QStringLiteral("1"), QStringLiteral("Накладная-Требование (Ф-0504234)")},
        {QStringLiteral("2"), QStringLiteral("Требование-Накладная (Ф-0315006)")},
        {QStringLiteral("4"),
         QStringLiteral("Накладная (Ф-0315007) - отпуск материалов на сторону")},
        {QStringLiteral("3"), QStringLiteral("Выдать форму Счет-Фактуры")},
    };
    return grids::form_select_any_arr({}, {}, rows, 2, QStringLiteral("0,800"),
                                      QStringLiteral("1"));
}

std::optional<FormContent> stockForm(shell::Session& session, const JournalDocument& doc,
                                     const QString& code) {
    FormContent c;
    if (code == u"1") {
        c.templateName = QStringLiteral("Накладная-требование (Ф-0504234).xlt");
    } else if (code == u"2") {
        c.templateName = QStringLiteral("Накладная-требование (Ф-0315006).xlt");
    } else if (code == u"4") {
        c.templateName = QStringLiteral("Накладная (Ф-0315007).xlt");
    } else {
        return std::nullopt;
    }
    shell::CExportTableToExcel e(session.database());
    auto& oorg = session.oorg;
    // The output name carries the working date.
    c.date = session.odate.GetDate();
    c.zerosBlank = true;
    c.texts = {
        {1, oorg.GetCur_organfull()},
        {2, e.GetDateStr(QStringLiteral("d0 MM2 YY г."), doc.datdok)},
        {3, doc.numdok},
        {4, e.GetDateStr(QStringLiteral("d0.mm.YY"), doc.datdok)},
        {8, text::rightTrimmed(oorg.GetCur_rukfio())},
        {10, oorg.GetCur_okpo()},
    };
    const std::vector<StockLine> lines = stockLines(session, doc.counter);
    if (!lines.empty()) {
        c.texts[5] = text::rightTrimmed(lines[0].immol);
        c.texts[6] = text::rightTrimmed(lines[0].immol);
        c.texts[7] = QString();
        // Who took the goods on the requisition note: the one person of the document.
        c.texts[19] = text::rightTrimmed(lines[0].immol);
        c.texts[9] = lines[0].schd;
    }
    Block b;
    if (code == u"1") {
        b.kinds = QStringLiteral("CCCCQQMM");
        for (const StockLine& l : lines) {
            b.rows.push_back({l.immat, l.edizm, l.schd, l.schk, l.kolm, l.kolm, l.sumed, l.summ});
        }
        c.cellByCell = false;
    } else if (code == u"2") {
        b.kinds = QStringLiteral("CCCCCCQQMMC");
        b.formatLine = true;
        Quantity q;
        Money sum;
        std::vector<const StockLine*> sorted;
        for (const StockLine& l : lines) {
            sorted.push_back(&l);
            q += l.kolm;
            sum += l.summ;
        }
        std::stable_sort(sorted.begin(), sorted.end(), [](const StockLine* a, const StockLine* b) {
            return a->immat < b->immat;
        });
        for (const StockLine* l : sorted) {
            b.rows.push_back({l->schk, QStringLiteral("..."), l->immat, QString(), l->edizm,
                              QString(), l->kolm, l->kolm, l->sumed, l->summ, QString(), 0});
        }
        b.rows.push_back({QString(), QString(), QString(), QString(), QString(),
                          QStringLiteral("Итого:  "), q, q, Money(), sum, QString(), 1});
        c.cellByCell = false;
    } else {
        b.kinds = QStringLiteral("CCCCCCCCCCCQQMMMM");
        b.formatLine = true;
        Money total;
        int withItem = 0;
        std::vector<const StockLine*> sorted;
        for (const StockLine& l : lines) {
            sorted.push_back(&l);
            total += l.summ;
            withItem += l.kodmat.trimmed().isEmpty() ? 0 : 1;
        }
        std::stable_sort(sorted.begin(), sorted.end(), [](const StockLine* a, const StockLine* b) {
            return a->immat < b->immat;
        });
        for (const StockLine* l : sorted) {
            const auto unit = session.database().scalar(
                u"SELECT kod FROM edizm WHERE im = ? ORDER BY c_tab LIMIT 1", {l->edizm});
            b.rows.push_back({l->schk_part, l->kodmat, QString(), l->immat, QString(), QString(),
                              QString(), l->numinv, QString(),
                              unit ? unit->text() : QStringLiteral("   "), l->edizm, l->kolm,
                              l->kolm, l->sumed, l->summ, Money(), l->summ, 0});
        }
        c.texts[15] = oorg.GetCur_glavfio();
        c.texts[16] = oorg.GetCur_dolg();
        c.texts[17] = shell::propis(total, true);
        c.texts[18] = shell::propis_variable(withItem, QStringLiteral("наименований"),
                                             QStringLiteral("наименования"),
                                             QStringLiteral("наименование"), shell::Gender::Neuter);
        c.cellByCell = true;
    }
    c.blocks = {b};
    return c;
}

documents::PlatPor platPor(shell::Session& session, const JournalDocument& doc) {
    db::Database& db = session.database();
    documents::PlatPor p;
    p.m_PlatPor_ndp = doc.numdok;
    p.m_PlatPor_ddp = doc.datdok;
    const QString cash = QStringLiteral(
        "(substr(schd, 1, 6) IN ('201 34', '201 35', '210 03') OR "
        "substr(schk, 1, 6) IN ('201 34', '201 35', '210 03'))");
    if (const auto sum = db.scalar(
            QStringLiteral("SELECT vsum(sumop) FROM operab WHERE counter = ? AND ") + cash,
            {doc.counter})) {
        p.m_PlatPor_sumpl = sum->money();
    }
    const db::Rows group = rowsOf(db.query(
        QStringLiteral("SELECT schd, schk, kspad, kodad, kspak, kodak FROM operab WHERE "
                       "counter = ? AND ") +
            cash + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6 LIMIT 1"),
        {doc.counter}));
    if (group.empty()) {
        return p;
    }
    const db::Row& g = group[0];
    p.m_PlatPor_schd = g["schd"].text();
    p.m_PlatPor_schk = g["schk"].text();
    const QString kind = doc.koddok.trimmed();
    if (kind == u"02" || kind == u"23" || kind == u"27") {
        p.m_PlatPor_give =
            documents::analyticItemName(session, g["kspad"].text(), g["kodad"].text());
    } else if (kind == u"01" || kind == u"22" || kind == u"26") {
        p.m_PlatPor_give =
            documents::analyticItemName(session, g["kspak"].text(), g["kodak"].text());
    } else {
        p.m_PlatPor_give = QString();
    }
    return p;
}

}  // namespace vorn::output
