#include "parentalfees/reports/receipts.h"

#include "parentalfees/reports/report_rows.h"

#include "parentalfees/reports/vouchers.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/cls_org.h"

namespace vorn::parentalfees::reports {

namespace {

struct ReceiptPayee {
    QString org, personal, inn, okato, korsch, group;
    bool groupFound = false;
};

ReceiptPayee receiptPayee(db::Database& db, long long group) {
    ReceiptPayee p;
    const auto r =
        rowsOf(db.query(u"SELECT coalesce(r.org, ''), coalesce(r.lnrs, ''), coalesce(r.inn, ''), "
                        u"coalesce(r.no_okato, ''), coalesce(b.korsch, ''), coalesce(g.Name, '') "
                        u"FROM RP_Grup g LEFT JOIN bankrekb r ON r.c_tab = g.ID_Bank "
                        u"LEFT JOIN table_bank b ON b.c_tab = r.c_bank WHERE g.ID = ?",
                        {group}));
    if (!r.empty()) {
        const auto t = [&](int i) { return r[0][i].text().trimmed(); };
        p = {t(0), t(1), t(2), t(3), t(4), t(5), true};
    }
    return p;
}

QString shortNameOf(const QString& f, const QString& n, const QString& o) {
    return QStringLiteral("%1 %2 %3").arg(f.trimmed(), n.trimmed().left(1), o.trimmed().left(1));
}

shell::XValue whole(Money m) {
    return shell::XValue(m.toStored());  // the engine prints a number without width whole
}

void message(ui::Ui& ui, const QString& text) {
    ui.messageBox(text, ui::kOk | ui::kIconInformation, QStringLiteral("Сообщение"));
}

void placeIn(shell::CExportTableToExcel& x, const OutputPlace& place) {
    x.SetPath(place.templates.isEmpty() ? shell::XValue() : shell::XValue(place.templates),
              place.output.isEmpty() ? shell::XValue() : shell::XValue(place.output));
}

}  // namespace

Money monthTariff(db::Database& db, long long group, const QDate& start) {
    const QDate first(start.year(), start.month(), 1);
    double hours = 0;
    int days = 0;
    const auto s = rowsOf(
        db.query(u"SELECT r.D_PN, r.D_VT, r.D_SR, r.D_CHT, r.D_PT, r.D_SB, r.D_VS FROM RP_Grup g "
                 u"JOIN RP_GrafRab r ON r.ID = g.ID_GrafRab WHERE g.ID = ?",
                 {group}));
    if (!s.empty()) {
        for (QDate d = first; d.month() == first.month(); d = d.addDays(1)) {
            const double h = s[0][d.dayOfWeek() - 1].real();
            hours += h;
            days += h != 0 ? 1 : 0;
        }
    }
    const auto t = rowsOf(db.query(
        u"SELECT Summa, trim(coalesce(Tip, '')) FROM RP_Tarif WHERE ID_Grup = ? AND Date <> '' "
        u"AND Date <= ? ORDER BY Date DESC, ID DESC LIMIT 1",
        {group, first}));
    if (t.empty()) {
        return {};
    }
    const Money sum = t[0][0].money();
    const QString tip = t[0][1].text();
    if (tip == QStringLiteral("д")) {
        return sum * days;
    }
    if (tip == QStringLiteral("ч")) {
        return Money::fromDouble(sum.toStored() * hours);
    }
    return sum;
}

std::vector<ReceiptRow> receiptRows(db::Database& db, shell::cls_Org& oorg, long long group,
                                    const QDate& start, const QDate& end, long long child) {
    const QString cursor = oorg.GetCurName(QStringLiteral("tmpReceipt"));
    oorg.GetBalans(cursor, start, end, shell::ParentalFees::BalansGroup(group));
    const Money m = monthTariff(db, group, start);
    std::vector<ReceiptRow> out;
    for (const auto& r : rowsOf(db.query(
             QStringLiteral("SELECT b.ID_Dety, d.NameF, d.NameN, d.NameO, coalesce(d.Sch, ''), "
                            "coalesce(d.NameRod, ''), "
                            "vround(b.StNach - b.FnVipl + b.NachBal + b.FnPer, 2), "
                            "vround(b.FnNach - b.StNach, 2), "
                            "(SELECT l.Kof FROM RP_Uchet u JOIN RP_Lgot l ON l.ID = u.ID_Lgota "
                            " WHERE u.ID = b.ID_Uchet) "
                            "FROM %1 b JOIN RP_Deti d ON d.ID = b.ID_Dety "
                            "WHERE b.ID_Grup = ? AND b.Uchet AND (? = 0 OR b.ID_Dety = ?) "
                            "ORDER BY b.ID_Dety")
                 .arg(db::Database::quoteName(cursor)),
             {group, child, child}))) {
        ReceiptRow row;
        row.child = r[0].integer();
        row.shortName = shortNameOf(r[1].text(), r[2].text(), r[3].text());
        row.account = r[4].text().trimmed();
        row.parent = r[5].text().trimmed();
        row.balance = r[6].money();
        row.fee = r[7].money();
        if (row.fee.isZero()) {
            const double k = r[8].isNull() ? 1.0 : r[8].real();
            row.fee = Money::fromDouble(m.toStored() * k);
        }
        out.push_back(row);
    }
    db.dropCursor(cursor);
    oorg.lUseInMask(cursor + QStringLiteral("_*"));  // the service's working tables
    return out;
}

bool printReceipts(db::Database& db, ui::Ui& ui, shell::cls_Org& oorg, const FeeReport& report,
                   const PrintValues& v, const OutputPlace& place, QString* saved) {
    const bool single = report.name.contains(QStringLiteral("на 1 человека"));
    const QString templateName =
        QStringLiteral("templates\\") + workbookFile(report.templates.value(0));
    const ReceiptPayee payee = receiptPayee(db, v.group);
    shell::ExcelResult result;
    if (report.number <= 22) {
        std::vector<VoucherChild> children;
        if (single) {
            const bool registered =
                db.scalar(u"SELECT count(*) FROM RP_Uchet WHERE ID_Deti = ?", {v.child})
                    .value_or(db::Value(0))
                    .integer() > 0;
            const Money d = childDebt(db, v.child, v.group, v.dDateFn);
            if (registered && d > Money()) {
                children.push_back({v.child, d, {}});
            }
        } else {
            children = debtorsOfGroup(db, v.group, v.dDateFn);
        }
        if (children.empty()) {
            message(ui, QStringLiteral("У выбранного ребёнка нет задолженности"));
            return false;
        }
        shell::CExportTableToExcel x(db, templateName, v.dDate);
        placeIn(x, place);
        x.SetEnebleNull(v.bEnableNull);
        for (int o : {0, 10, 20}) {
            x.SetText(o + 10, oorg.GetCur_organ());
            x.SetText(o + 1, payee.org);
            x.SetText(o + 2, payee.korsch);
            x.SetText(o + 5, payee.group);
        }
        for (std::size_t i = 0; i < children.size(); i += 3) {
            for (int p = 0; p < 3; ++p) {
                const int o = 10 * p;
                if (i + p < children.size()) {
                    const VoucherChild& c = children[i + p];
                    const auto card = rowsOf(db.query(
                        u"SELECT NameF, NameN, NameO, coalesce(Sch, '') FROM RP_Deti WHERE ID = ?",
                        {c.child}));
                    x.SetText(o + 3, card.empty() ? QString() : fullNameOf(card[0], 0));
                    x.SetText(o + 4, card.empty() ? QString() : card[0][3].text().trimmed());
                    x.SetText(o + 8, whole(c.amount));
                } else {
                    x.SetText(o + 3, QString());
                    x.SetText(o + 4, QString());
                    x.SetText(o + 8, QString());
                }
            }
            const bool last = i + 3 >= children.size();
            result = last ? x.lAddList(QString()) : x.lAddList(true, true);
            if (!result) {
                return true;  // the engine has said why
            }
        }
        if (saved) {
            *saved = x.savedFile();
        }
        return true;
    }
    const int height = report.templates.value(0).contains(QStringLiteral("_2")) ? 10 : 12;
    const auto rows = receiptRows(db, oorg, v.group, v.dDate, v.dDateFn, single ? v.child : 0);
    if (rows.empty()) {
        message(ui, single
                        ? QStringLiteral("Выбранный ребёнок не состоит в группе на конец периода")
                        : QStringLiteral("В выбранной группе нет детей на конец периода"));
        return false;
    }
    shell::CExportTableToExcel x(db, templateName, v.dDate);
    placeIn(x, place);
    x.SetEnebleNull(v.bEnableNull);
    x.SetMaxTEXT(60);
    x.SetText(1, oorg.GetCur_organ());
    if (payee.groupFound) {
        x.SetText(2, payee.org);
        x.SetText(3, payee.korsch);
        x.SetText(4, payee.group);
        x.SetText(6, payee.personal);
        x.SetText(7, payee.inn);
        x.SetText(8, payee.okato);
    }
    int sheet = 0;
    int onSheet = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ReceiptRow& r = rows[i];
        const int n = int(i % 5) + 1;
        x.SetText(10 * n, r.shortName);
        x.SetText(10 * n + 1, r.account);
        x.SetText(10 * n + 2, whole(r.balance));
        x.SetText(10 * n + 3, whole(r.fee));
        x.SetText(10 * n + 4, r.parent);
        onSheet = n;
        const bool last = i + 1 == rows.size();
        if (n == 5 || last) {
            ++sheet;
            // A last sheet with places left over stays hidden until they are gone, so that
            // the workbook shown is the one without them.
            result = last ? x.lAddList(QString(), false, n < 5) : x.lAddList(true, true);
            if (!result) {
                return true;
            }
        }
    }
    if (onSheet < 5) {
        // The sheet the receipts were copied from goes, and the blocks after the last
        // receipt: rows m×L + 1 to 5×L.
        x.dropPatternSheets();
        x.DelLine(sheet, onSheet * height + 1, 5 * height - onSheet * height - 1);
        if (!x.SaveAndShow()) {
            return true;  // the engine has said why
        }
    }
    if (saved) {
        *saved = x.savedFile();
    }
    return true;
}

}  // namespace vorn::parentalfees::reports
