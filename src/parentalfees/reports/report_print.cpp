#include "parentalfees/reports/report_print.h"

#include "platform/db/catalog.h"
#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/cls_date.h"
#include "shell/services/cls_org.h"
#include "parentalfees/reports/quarterly.h"
#include "parentalfees/reports/balance_lists.h"
#include "parentalfees/reports/receipts.h"
#include "parentalfees/reports/statements.h"
#include "parentalfees/reports/town_order.h"
#include "parentalfees/reports/vouchers.h"

namespace vorn::parentalfees::reports {

namespace {

db::TableDef layoutOf(const QString& name, const OrderPrint& p) {
    const QString& kinds = p.kinds;
    using namespace db::col;
    db::TableDef def;
    def.name = name;
    for (int i = 0; i < kinds.size(); ++i) {
        const QString c = i < p.names.size() ? p.names[i] : QStringLiteral("c%1").arg(i + 1);
        switch (kinds[i].unicode()) {
            case 'M':
                def.columns.push_back(B(c, 2));
                break;
            case 'Q':
                def.columns.push_back(B(c, 3));
                break;
            case 'K':
                def.columns.push_back(B(c, 4));
                break;
            case 'I':
                def.columns.push_back(I(c));
                break;
            default:
                def.columns.push_back(C(c, 254));
        }
    }
    if (p.formatLines) {
        def.columns.push_back(I(QStringLiteral("FormatLine")));
    }
    return def;
}

}  // namespace

OrderPrint memorialPrint(db::Database& db, shell::cls_Org& oorg, int kodorg,
                         const FeeReport& report, const PrintValues& v) {
    OrderPrint p;
    p.templateName = QStringLiteral("templates\\") + workbookFile(report.templates.value(0));
    p.texts[1] = oorg.GetCur_organfull();
    p.texts[10] = v.cNameGlBuh;
    p.texts[11] = v.cNameRuk;
    const bool perChild =
        report.body == Body::MemorialGroup || report.body == Body::MemorialGroupDays;
    if (perChild) {
        if (auto name = db.scalar(u"SELECT Name FROM RP_Grup WHERE ID = ?", {v.group})) {
            p.texts[2] = name->text().trimmed();
        }
    }
    switch (report.body) {
        case Body::MemorialGroups:
            p.kinds = QString::fromLatin1(kGroupsColumns);
            p.rows = ordersByGroups(db, kodorg, v.dDate, v.dDateFn);
            break;
        case Body::MemorialGroup:
            p.kinds = QString::fromLatin1(kChildrenColumns);
            p.rows = ordersByChildren(db, v.group, v.dDate, v.dDateFn, false);
            break;
        case Body::MemorialGroupsDays:
            p.kinds = QString::fromLatin1(kGroupsDaysColumns);
            p.rows = ordersByGroupsWithDays(db, oorg, kodorg, v.dDate, v.dDateFn);
            break;
        case Body::MemorialGroupDays:
            p.kinds = QString::fromLatin1(kChildrenDaysColumns);
            p.rows = ordersByChildren(db, v.group, v.dDate, v.dDateFn, true);
            break;
        default:
            break;
    }
    return p;
}

OrderPrint townPrint(db::Database& db, shell::cls_Org& oorg, int kodorg, const PrintValues& v) {
    OrderPrint p;
    p.templateName = QStringLiteral("templates\\") +
                     workbookFile(QStringLiteral("РП_Ордер15 Тальмир.XLT"));
    p.texts[1] = oorg.GetCur_organfull();
    p.texts[10] = v.cNameGlBuh;
    p.texts[11] = v.cNameRuk;
    p.kinds = QString::fromLatin1(kTownColumns);
    p.names = townColumnNames();
    p.rows = townOrderRows(db, oorg, kodorg, v.dDate, v.dDateFn);
    return p;
}

OrderPrint compensationPrint(db::Database& db, shell::cls_Org& oorg, const shell::cls_Date& odate,
                             int kodorg, const PrintValues& v) {
    OrderPrint p;
    p.templateName = QStringLiteral("templates\\") +
                     workbookFile(QStringLiteral("РП_Компенсация квартальная.XLT"));
    const Quarter q = quarterOf(v.dDate);
    p.texts[1] = oorg.GetCur_organfull();
    for (int i = 0; i < 3; ++i) {
        p.texts[2 + i] = odate.GetMonthStringWithParam(q.firstMonth + i);
    }
    p.kinds = QString::fromLatin1(kCompensationColumns);
    p.names = {"FIO", "sum1", "sum2", "sum3", "sum_it"};
    p.formatLines = false;
    p.rows = compensationRows(db, kodorg, q);
    return p;
}

OrderPrint quarterlyPrint(db::Database& db, shell::cls_Org& oorg, int kodorg,
                          const FeeReport& report, const PrintValues& v, bool newLayout) {
    OrderPrint p;
    p.templateName = QStringLiteral("templates\\") +
                     workbookFile(report.templates.value(newLayout ? 1 : 0));
    QuarterOptions o;
    o.variant = report.number == 8   ? QuarterOptions::Variant::Grouped
                : report.number == 9 ? QuarterOptions::Variant::Selected
                                     : QuarterOptions::Variant::All;
    o.group = v.group;
    o.dayPrice = v.dayPrice;
    o.merge = v.mergeChildren;
    o.hideFree = v.hideFree;
    o.sort = v.sortOrder;
    const Period period =
        quarterPeriod(v.dDate, v.endGiven ? std::optional<QDate>(v.dDateFn) : std::nullopt);
    p.texts[1] = oorg.GetCur_organfull();
    if (o.variant == QuarterOptions::Variant::Selected) {
        if (auto name = db.scalar(u"SELECT Name FROM RP_Grup WHERE ID = ?", {v.group})) {
            p.texts[2] = name->text().trimmed();
        }
    }
    p.texts[3] = QStringLiteral("- %1г.").arg(period.end.toString(QStringLiteral("dd.MM.yyyy")));
    p.texts[10] = v.dayPrice ? QStringLiteral("Установленная родительская плата за день")
                             : QStringLiteral("Установленная родительская плата в месяц");
    const QuarterPrint q = quarterRows(db, quarterList(db, oorg, kodorg, period, o), o);
    if (!q.rows.empty()) {
        p.amounts[20] = q.days;
        p.amounts[21] = q.accrued.toStored();
        p.amounts[22] = q.paid.toStored();
        p.amounts[23] = q.compensation.toStored();
    }
    p.kinds = newLayout ? QStringLiteral("ICCCMKQMMM") : QStringLiteral("ICCMKQMMM");
    long long number = 0;
    for (const QuarterRow& r : q.rows) {
        OrderRow row;
        row.cells.push_back(r.kind == kQuarterChild ? ++number : 0);
        row.cells.push_back(r.nameRod);
        if (newLayout) {
            row.cells.push_back(r.numStrah);
        }
        row.cells.push_back(r.nameDety);
        row.cells.push_back(r.tariff ? db::Value(*r.tariff) : db::Value());
        row.cells.push_back(r.kof);
        row.cells.push_back(r.days);
        row.cells.push_back(r.accrued);
        row.cells.push_back(r.paid);
        row.cells.push_back(r.compensation);
        row.formatLine = r.kind;
        p.rows.push_back(std::move(row));
    }
    return p;
}

bool exportPrint(db::Database& db, const OrderPrint& print, const QDate& date, bool zerosEmpty,
                 const OutputPlace& place, QString* saved) {
    shell::CExportTableToExcel excel(db, print.templateName, date);
    excel.SetPath(place.templates.isEmpty() ? shell::XValue() : shell::XValue(place.templates),
                  place.output.isEmpty() ? shell::XValue() : shell::XValue(place.output));
    excel.SetEnebleNull(zerosEmpty);
    if (!print.marks.isEmpty()) {
        excel.SetMarkTable(print.marks);
    }
    for (const auto& [n, text] : print.texts) {
        excel.SetText(n, text);
    }
    for (const auto& [n, amount] : print.amounts) {
        excel.SetText(n, shell::XValue(amount), shell::XValue(10), shell::XValue(2));
    }
    const QString cursor = QStringLiteral("tmp_fee_order");
    if (!db.createCursor(cursor, layoutOf(cursor, print))) {
        return false;
    }
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(db::Database::quoteName(cursor),
                                    db::placeholders(int(print.kinds.size()) + (print.formatLines ? 1 : 0)));
    for (const OrderRow& row : print.rows) {
        db::Args args(row.cells.begin(), row.cells.end());
        if (print.formatLines) {
            args.push_back(row.formatLine);
        }
        if (!db.exec(insert, args)) {
            db.dropCursor(cursor);
            return false;
        }
    }
    excel.SelectCursor(cursor);
    const shell::ExcelResult result = excel.ExportToExel();
    db.dropCursor(cursor);
    if (saved) {
        *saved = excel.savedFile();
    }
    return bool(result);
}

form_rod_othet::RunBody reportBodies(db::Database& db, ui::Ui& ui, shell::cls_Org& oorg,
                                     const shell::cls_Date& odate, int kodorg,
                                     OutputPlace place) {
    return [&db, &ui, &oorg, &odate, kodorg, place](const FeeReport& report, PrintValues& v) {
        switch (report.body) {
            case Body::MemorialGroups:
            case Body::MemorialGroup:
            case Body::MemorialGroupsDays:
            case Body::MemorialGroupDays:
                // An engine that failed has told the user; the window closes all the same.
                exportPrint(db, memorialPrint(db, oorg, kodorg, report, v), v.dDate,
                            v.bEnableNull, place);
                return true;
            case Body::TownOrder:
                exportPrint(db, townPrint(db, oorg, kodorg, v), v.dDate, v.bEnableNull, place);
                return true;
            case Body::Quarterly: {
                const bool newLayout =
                    ui.messageBox(QStringLiteral("Вывести новую версию отчёта ?"),
                                  ui::kYesNo | ui::kIconQuestion | ui::kDefault1,
                                  QStringLiteral("Вопрос...")) == ui::kAnswerYes;
                oorg.SetParamAdmins(QString::fromUtf8(form_rod_othet::kSortOption),
                                    QString::number(v.sortOrder));
                exportPrint(db, quarterlyPrint(db, oorg, kodorg, report, v, newLayout), v.dDate,
                            v.bEnableNull, place);
                return true;
            }
            case Body::Compensation:
                exportPrint(db, compensationPrint(db, oorg, odate, kodorg, v), v.dDate,
                            v.bEnableNull, place);
                return true;
            case Body::Vouchers:
                return printVouchers(db, ui, oorg, odate, report, v, place);
            case Body::Receipts:
                return printReceipts(db, ui, oorg, report, v, place);
            case Body::Statements:
                if (report.number == 10 || report.number == 11 || report.number == 12) {
                    exportPrint(db,
                                report.number == 10   ? paymentsAcceptedPrint(db, v)
                                : report.number == 11 ? debtStatementPrint(db, v)
                                                      : rosterPrint(db, v),
                                v.dDate, v.bEnableNull, place);
                    return true;
                }
                if (const auto sheet = timesheetPrint(db, oorg, v)) {
                    exportPrint(db, *sheet, v.dDate, v.bEnableNull, place);
                    return true;
                }
                ui.messageBox(QStringLiteral("Табель печатается по 28, 29, 30 или 31 число месяца: "
                                             "измените дату окончания периода."),
                              ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
                return false;
            case Body::Lists:
                switch (report.number) {
                    case 27:
                        exportPrint(db, childTurnoverPrint(db, v), v.dDate, v.bEnableNull, place);
                        return true;
                    case 28:
                        exportPrint(db, personalAccountsPrint(db, oorg, v), v.dDate,
                                    v.bEnableNull, place);
                        return true;
                    case 29:
                        exportPrint(db, groupBalancesPrint(db, oorg, v), v.dDate, v.bEnableNull,
                                    place);
                        return true;
                    case 30:
                        if (const auto all = allGroupsBalancesPrint(db, v)) {
                            exportPrint(db, *all, v.dDate, v.bEnableNull, place);
                        }
                        return true;
                    default:
                        // The site export always prints its zeros.
                        exportPrint(db, siteExportPrint(db, v), v.dDate, false, place);
                        return true;
                }
            default:
                ui.messageBox(QStringLiteral("Отчёт \"%1\" в этой версии программы не печатается.")
                                  .arg(report.name),
                              ui::kOk | ui::kIconExclamation, QStringLiteral("Предупреждение"));
                return false;
        }
    };
}

}  // namespace vorn::parentalfees::reports
