#include "documents/reference_card.h"

#include "platform/db/catalog.h"
#include "platform/db/sql_condition.h"
#include "platform/paths.h"
#include "shell/services/session.h"

#include <QDir>

#include <map>
#include <set>

namespace vorn::documents {
namespace {

constexpr int kLayout1Columns = 15;
constexpr int kLayout2Columns = 99;

db::TableDef layoutOf(const QString& name, int layout) {
    using namespace db::col;
    db::TableDef def;
    def.name = name;
    const int columns = layout == 1 ? kLayout1Columns : kLayout2Columns;
    for (int i = 1; i < columns; ++i) {
        def.columns.push_back(C(QStringLiteral("c%1").arg(i), 254));
    }
    def.columns.push_back(B(QStringLiteral("c%1").arg(columns), 2));
    if (layout == 1) {
        def.columns.push_back(I(QStringLiteral("formatline")));
    }
    return def;
}

}  // namespace

grids::SelectArray ReferenceCard::layouts() {
    return {{QStringLiteral("1"), QStringLiteral("   Бухгалтерская справка (Ф-0504833)")},
            {QStringLiteral("2"), QStringLiteral("   Бухгалтерская справка (Ф-0504833) новая")}};
}

ReferenceCard::SideCodes ReferenceCard::codes(const Operation& op, bool debit, int sizeCstat) {
    const QString& account = debit ? op.schd : op.schk;
    const QString income = (debit ? op.kodandopd : op.kodandopk).trimmed();
    SideCodes c;
    if (income.isEmpty()) {
        c.code1 = op.statadm + u'.' + op.razdel.left(4) + u'.' + op.cstat.left(sizeCstat) + u'.' +
                  op.vrash.left(3);
    } else {
        // The administrator, then the rest of the code without its blanks.
        c.code1 = income.left(3) + u'.' + income.mid(4).remove(u' ');
    }
    c.code2 = op.vidb + u'.' + account.left(3) + account.mid(4, 2);
    c.code3 = account.mid(7, 3);
    return c;
}

ReferenceCard::Pair ReferenceCard::pair(const Operation& op) const {
    Pair p;
    auto rows = session_.database().query(
        QStringLiteral("SELECT im, zur FROM %1 WHERE fl_year = ? AND trim(schd) = ? AND "
                       "trim(schk) = ? ORDER BY c_tab LIMIT 1")
            .arg(db::Database::quoteName(session_.pub.m_gl_korschb)),
        {session_.pub.m_year, op.schd.trimmed(), op.schk.trimmed()});
    if (rows && !rows->empty()) {
        p.allowed = true;
        p.im = (*rows)[0][0].text();
        p.zur = (*rows)[0][1].text();
    }
    return p;
}

QString analyticItemName(shell::Session& session, const QString& kind, const QString& item) {
    auto name = session.database().scalar(
        QStringLiteral("SELECT a.im FROM %1 s JOIN %2 a ON a.c_an = s.c_tab WHERE s.c_org = ? AND "
                       "trim(s.kod) = ? AND trim(a.kodan) = ? LIMIT 1")
            .arg(db::Database::quoteName(session.pub.m_gl_spanalb),
                 db::Database::quoteName(session.pub.m_gl_analb)),
        {session.pub.m_kodorg, kind.trimmed(), item.trimmed()});
    return name ? name->text() : QString();
}

QString ReferenceCard::subdivision() const {
    std::map<QString, QString> found;
    for (const ListRow& r : lists_.rows()) {
        const QString code = r.op.podrazd.trimmed();
        if (code.isEmpty() || found.count(code)) {
            continue;
        }
        auto name = session_.database().scalar(
            QStringLiteral("SELECT org FROM %1 WHERE c_org = ? AND fl_year = ? AND trim(kod) = ? "
                           "LIMIT 1")
                .arg(db::Database::quoteName(session_.pub.m_gl_sprpodrb)),
            {session_.pub.m_kodorg, session_.pub.m_year, code});
        if (name) {
            found[code] = name->text();
        }
    }
    return found.size() == 1 ? found.begin()->second : QString();
}

QString ReferenceCard::journals() const {
    std::set<QString> zur;
    for (const ListRow& r : lists_.rows()) {
        const Pair p = pair(r.op);
        if (p.allowed && !p.zur.trimmed().isEmpty()) {
            zur.insert(p.zur.trimmed());
        }
    }
    QStringList joined(zur.begin(), zur.end());
    return joined.join(u',');
}

std::vector<db::Args> ReferenceCard::rows(int layout) const {
    const int size = session_.pub.m_size_cstat;
    std::vector<db::Args> out;
    if (layout == 2) {
        for (const ListRow& r : lists_.rows()) {
            db::Args row(kLayout2Columns, QString());
            const SideCodes d = codes(r.op, true, size);
            const SideCodes k = codes(r.op, false, size);
            row[58] = d.code1 + QStringLiteral("  ") + d.code2 + QStringLiteral("  ") + d.code3;
            row[78] = k.code1 + QStringLiteral("  ") + k.code2 + QStringLiteral("  ") + k.code3;
            row[98] = r.op.sumop;
            out.push_back(std::move(row));
        }
        return out;
    }
    Money total;
    int number = 0;
    for (const ListRow& r : lists_.rows()) {
        // An operation whose pair the year does not allow is not on the card, nor in its total.
        const Pair p = pair(r.op);
        if (!p.allowed) {
            continue;
        }
        db::Args heading(kLayout1Columns + 1, QString());
        heading[0] = p.im;
        heading[14] = Money();
        heading[15] = 1;
        out.push_back(std::move(heading));

        const SideCodes d = codes(r.op, true, size);
        const SideCodes k = codes(r.op, false, size);
        db::Args line(kLayout1Columns + 1, QString());
        line[0] = ++number;
        line[1] = p.zur;
        line[2] = d.code1;
        line[3] = d.code2;
        line[4] = d.code3;
        line[5] = analyticItemName(session_, r.op.kspad, r.op.kodad);
        line[8] = k.code1;
        line[9] = k.code2;
        line[10] = k.code3;
        line[11] = analyticItemName(session_, r.op.kspak, r.op.kodak);
        line[14] = r.op.sumop;
        line[15] = 0;
        out.push_back(std::move(line));
        total += r.op.sumop;
    }
    db::Args last(kLayout1Columns + 1, QString());
    last[0] = QStringLiteral("Итого по документу");
    last[14] = total;
    last[15] = 2;
    out.push_back(std::move(last));
    return out;
}

shell::ExcelResult ReferenceCard::print(int layout, const Document& doc) {
    db::Database& db = session_.database();
    const QString subdivisionName = subdivision();
    const QString tmpTable = session_.oadm.GetNameCursor(QStringLiteral("tmpTable_"));
    if (!db.createCursor(tmpTable, layoutOf(tmpTable, layout))) {
        return {};
    }
    const int columns = layout == 1 ? kLayout1Columns + 1 : kLayout2Columns;
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(db::Database::quoteName(tmpTable), db::placeholders(columns));
    for (const db::Args& row : rows(layout)) {
        if (!db.exec(insert, row)) {
            db.dropCursor(tmpTable);
            return {};
        }
    }

    shell::CExportTableToExcel excel(db, QString::fromUtf8(layout == 1 ? kTemplate1 : kTemplate2),
                                     doc.datecreate);
    // Zero amounts are printed as the numbers they are.
    excel.SetEnableNull(false);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")),
                  program.filePath(QStringLiteral("Выходные Формы")));
    auto& adm = session_.oadm;
    auto& org = session_.oorg;
    const QDate date = doc.datecreate;
    auto orgParameter = [&adm](const char* key) {
        return adm.SelectParameter(QString::fromLatin1(key), true, {}, QString());
    };
    excel.SetText(1, excel.GetDateStr(QStringLiteral("за dd MM2 YY г."), date));
    excel.SetText(2, org.GetCur_organfull());
    excel.SetText(3, subdivisionName);
    excel.SetText(4, doc.soder.trimmed());
    excel.SetText(5, excel.GetDateStr(QStringLiteral("d0.mm.YY"), date));
    excel.SetText(6, orgParameter("isp_fio_"));
    excel.SetText(7, doc.numdok.trimmed());
    excel.SetText(8, org.GetCur_okpo());
    excel.SetText(9, orgParameter("isp_dlg_"));
    excel.SetText(10, excel.GetDateStr(QStringLiteral("d0"), date));
    excel.SetText(11, excel.GetDateStr(QStringLiteral("MM2"), date));
    excel.SetText(12, excel.GetDateStr(QStringLiteral("yy"), date));
    excel.SetText(18, org.GetCur_inn());
    excel.SetText(20, org.GetCur_kpp());
    excel.SetText(21, orgParameter("otvisp_dlg_"));
    excel.SetText(22, orgParameter("otvisp_fio_"));
    excel.SetText(23, org.GetCur_glavfio());
    excel.SetText(24, QStringLiteral("в Ж/О №") + journals() + QStringLiteral(" за ") +
                          excel.GetDateStr(QStringLiteral("MM2 YY г."), date));
    excel.SelectCursor(tmpTable);
    shell::ExcelResult result = excel.ExportToExel(true);
    db.dropCursor(tmpTable);
    return result;
}

}  // namespace vorn::documents
