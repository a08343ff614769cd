#include "parentalfees/reports/vouchers.h"

#include "parentalfees/reports/report_rows.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/cls_date.h"
#include "shell/services/cls_org.h"

#include <algorithm>

namespace vorn::parentalfees::reports {

namespace {

QString childName(db::Database& db, long long child) {
    const auto r = rowsOf(db.query(u"SELECT NameF, NameN, NameO FROM RP_Deti WHERE ID = ?", {child}));
    return r.empty() ? QString() : fullNameOf(r[0], 0);
}

// The payee of the group: its requisites and their bank; a missing row gives empty texts.
struct Payee {
    QString org, kpp, inn, taxName, okato, account, bank, bik, korsch, group;
};

Payee payeeOf(db::Database& db, long long group) {
    Payee p;
    const auto r = rowsOf(db.query(
        u"SELECT coalesce(r.org, ''), coalesce(r.kpp, ''), coalesce(r.no_inn, ''), "
        u"coalesce(r.no_name, ''), coalesce(r.no_okato, ''), coalesce(r.nrs, ''), "
        u"coalesce(b.im, ''), coalesce(b.bik, ''), coalesce(b.korsch, ''), g.Name "
        u"FROM RP_Grup g LEFT JOIN bankrekb r ON r.c_tab = g.ID_Bank "
        u"LEFT JOIN table_bank b ON b.c_tab = r.c_bank WHERE g.ID = ?",
        {group}));
    if (r.empty()) {
        return p;
    }
    const auto t = [&](int i) { return r[0][i].text().trimmed(); };
    p = {t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9)};
    return p;
}

QString amountText(Money m) {
    return m.toString();  // two decimals, "." and no thousands separator
}

void setPayee(shell::CExportTableToExcel& x, const Payee& p) {
    x.SetText(1, p.org);
    x.SetList(1, p.kpp.left(9));
    x.SetList(2, p.inn.left(10));
    x.SetText(2, p.taxName);
    x.SetList(3, p.okato.left(11));
    x.SetList(4, p.account.left(20));
    x.SetText(3, p.bank);
    x.SetList(5, p.bik.left(9));
}

bool isTown(const FeeReport& r) {
    return r.name.contains(QStringLiteral("Тальмир"));
}

bool singleChild(const FeeReport& r) {
    return r.childGuard;
}

}  // namespace

Money childDebt(db::Database& db, long long child, long long group, const QDate& end) {
    const Money accrued =
        sumOf(db,
              u"SELECT coalesce(vsum(l.Summa), 0) FROM RP_NachislList l JOIN RP_Nachisl n ON n.ID "
              u"= l.ID_Nachisl "
              u"WHERE l.ID_Dety = ? AND n.ID_Grup = ? AND n.Date <> '' AND n.Date <= ?",
              {child, group, end});
    const Money paid =
        sumOf(db,
              u"SELECT coalesce(vsum(l.Summa), 0) FROM RP_ViplateList l JOIN RP_Viplate v ON v.ID "
              u"= l.ID_Viplate "
              u"WHERE l.ID_Viplate <> 0 AND l.ID_Deti = ? AND v.ID_Grup = ? AND l.Data <> '' "
              u"AND l.Data <= ?",
              {child, group, end});
    const Money opening = -sumOf(
        db,
        u"SELECT coalesce(vsum(Summa), 0) FROM RP_ViplateList WHERE ID_Viplate = 0 AND ID_Deti = ? "
        u"AND ID_Nachisl = ?",
        {child, group});
    const Money out = sumOf(
        db,
        u"SELECT coalesce(vsum(Summa), 0) FROM RP_Transfer WHERE ID_Deti = ? AND ID_GrupOut = ? "
        u"AND DateOut <> '' AND DateOut <= ?",
        {child, group, end});
    const Money in = sumOf(
        db,
        u"SELECT coalesce(vsum(Summa), 0) FROM RP_Transfer WHERE ID_Deti = ? AND ID_GrupIn = ? "
        u"AND DateIn <> '' AND DateIn <= ?",
        {child, group, end});
    return opening + accrued - paid + out - in;
}

std::vector<VoucherChild> debtorsOfGroup(db::Database& db, long long group, const QDate& end) {
    std::vector<VoucherChild> out;
    for (const auto& r : rowsOf(db.query(
             u"SELECT DISTINCT ID_Deti FROM RP_Uchet WHERE ID_Grup = ? ORDER BY ID_Deti",
             {group}))) {
        const long long child = r[0].integer();
        const Money d = childDebt(db, child, group, end);
        if (d > Money()) {
            out.push_back({child, d, childName(db, child)});
        }
    }
    return out;
}

std::vector<VoucherChild> townDebtorsOfGroup(db::Database& db, shell::cls_Org& oorg,
                                             long long group, const QDate& start,
                                             const QDate& end, Money prepayment) {
    const QString cursor = oorg.GetCurName(QStringLiteral("tmpVoucher"));
    oorg.GetBalans(cursor, start, end, shell::ParentalFees::BalansGroup(group));
    std::vector<VoucherChild> out;
    for (const auto& r : rowsOf(db.query(
             QStringLiteral(
                 "SELECT ID_Dety, coalesce(vsum(vround(FnNach - FnVipl + NachBal + FnPer, 2)), 0) "
                 "FROM %1 WHERE ID_Grup = ? AND Uchet GROUP BY ID_Dety")
                 .arg(db::Database::quoteName(cursor)),
             {group}))) {
        const Money amount = r[1].money() + prepayment;
        if (amount > Money()) {
            const long long child = r[0].integer();
            out.push_back({child, amount, childName(db, child)});
        }
    }
    db.dropCursor(cursor);
    oorg.lUseInMask(cursor + QStringLiteral("_*"));  // the service's working tables
    std::stable_sort(out.begin(), out.end(), [](const VoucherChild& a, const VoucherChild& b) {
        return byName(a.name, b.name);
    });
    return out;
}

bool printVouchers(db::Database& db, ui::Ui& ui, shell::cls_Org& oorg,
                   const shell::cls_Date& odate, const FeeReport& report, const PrintValues& v,
                   const OutputPlace& place, QString* saved) {
    const bool town = isTown(report);
    const bool single = singleChild(report);
    const Money prepayment = isPrepayment(report.name) ? v.prepayment : Money();
    std::vector<VoucherChild> children;
    if (single) {
        const bool registered =
            db.scalar(u"SELECT count(*) FROM RP_Uchet WHERE ID_Deti = ?", {v.child})
                .value_or(db::Value(0))
                .integer() > 0;
        const Money d = childDebt(db, v.child, v.group, v.dDateFn) + prepayment;
        if (registered && d > Money()) {
            children.push_back({v.child, d, childName(db, v.child)});
        }
        if (children.empty()) {
            ui.messageBox(QStringLiteral("У выбранного ребёнка нет задолженности"),
                          ui::kOk | ui::kIconInformation, QStringLiteral("Сообщение"));
            return false;
        }
    } else {
        children = town ? townDebtorsOfGroup(db, oorg, v.group, v.dDate, v.dDateFn, prepayment)
                        : debtorsOfGroup(db, v.group, v.dDateFn);
        if (children.empty()) {
            ui.messageBox(QStringLiteral("В выбранной группе нет задолженностей"),
                          ui::kOk | ui::kIconInformation, QStringLiteral("Сообщение"));
            return false;
        }
    }
    const Payee payee = payeeOf(db, v.group);
    const QString templateName =
        QStringLiteral("templates\\") + workbookFile(report.templates.value(0));
    shell::CExportTableToExcel x(db, templateName, v.dDate);
    x.SetPath(place.templates.isEmpty() ? shell::XValue() : shell::XValue(place.templates),
              place.output.isEmpty() ? shell::XValue() : shell::XValue(place.output));
    x.SetEnebleNull(v.bEnableNull);
    setPayee(x, payee);
    const int perSheet = report.templates.value(0).contains(QStringLiteral("v3")) ? 2 : 1;
    const auto withGroup = [&](const VoucherChild& c) {
        return QStringLiteral("%1 (%2)").arg(c.name, payee.group);
    };
    if (town) {
        for (int n : {5, 9, 10, 11, 12}) {
            x.SetText(n, QString());
        }
        x.SetList(7, QString());
        x.SetList(8, QString());
        x.SetList(6, oorg.cGetParamAdmins(QStringLiteral("РодПлатаКорСчет")));
        x.SetList(9, oorg.cGetParamAdmins(QStringLiteral("КодБюдКлассиф")));
        const QDate work = odate.GetDate();
        x.SetText(4, QStringLiteral("Родительская плата за %1.%2")
                         .arg(work.month())
                         .arg(work.year(), 4, 10, QLatin1Char('0')));
        x.SetText(7, oorg.GetCur_organ());
    } else {
        x.SetList(6, payee.korsch.left(21));
        x.SetText(4, QStringLiteral("РП - ") + payee.group);
        x.SetText(5, oorg.cGetParamAdmins(QStringLiteral("КодБюдКлассиф"),
                                          QStringLiteral("410-0701-4200000-327-340")));
        const QString zero = single ? QStringLiteral("0") : QStringLiteral("=0");
        for (int n : {9, 10, 11}) {
            x.SetText(n, zero);
        }
    }
    shell::ExcelResult result;
    for (std::size_t i = 0; i < children.size(); i += perSheet) {
        const VoucherChild& c = children[i];
        if (town) {
            x.SetText(13, amountText(c.amount));
            x.SetText(6, withGroup(c));
            if (perSheet == 2) {
                if (i + 1 < children.size()) {
                    x.SetText(14, withGroup(children[i + 1]));
                    x.SetText(15, amountText(children[i + 1].amount));
                } else {
                    x.SetText(14, QString());
                    x.SetText(15, QString());
                }
            }
        } else {
            const auto card = rowsOf(db.query(
                u"SELECT coalesce(NameRod, ''), coalesce(Adress, ''), coalesce(INN, ''), "
                u"coalesce(Sch, '') FROM RP_Deti WHERE ID = ?",
                {c.child}));
            const auto f = [&](int k) { return card.empty() ? QString() : card[0][k].text().trimmed(); };
            x.SetText(6, f(0).isEmpty() ? c.name : f(0));
            x.SetText(7, f(1));
            x.SetList(7, f(2).left(12));
            x.SetList(8, f(3).left(12));
            x.SetText(12, QStringLiteral("=") +
                              (single ? c.amount.to<0>().toString() : amountText(c.amount)));
        }
        const bool last = i + perSheet >= children.size();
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

}  // namespace vorn::parentalfees::reports
