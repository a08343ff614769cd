#include "parentalfees/reports/report_list.h"

namespace vorn::parentalfees::reports {

namespace {

FeeReport r(int number, const char* name, QStringList templates, const char* guards, Body body) {
    FeeReport f;
    f.number = number;
    f.name = QString::fromUtf8(name);
    f.templates = std::move(templates);
    const QString g = QString::fromUtf8(guards);
    f.groupGuard = g.contains(u'g');
    f.childGuard = g.contains(u'c');
    f.body = body;
    return f;
}

QStringList timesheets() {
    QStringList out;
    for (int day = 28; day <= 31; ++day) {
        out << QStringLiteral("РП_Табель посещаемости%1.XLT").arg(day);
    }
    return out;
}

QString bodyName(Body b) {
    switch (b) {
        case Body::MemorialGroups: return QStringLiteral("memorial groups");
        case Body::MemorialGroup: return QStringLiteral("memorial group");
        case Body::MemorialGroupsDays: return QStringLiteral("memorial groups with days");
        case Body::MemorialGroupDays: return QStringLiteral("memorial group with days");
        case Body::TownOrder: return QStringLiteral("town order");
        case Body::Compensation: return QStringLiteral("compensation");
        case Body::Quarterly: return QStringLiteral("quarterly");
        case Body::Vouchers: return QStringLiteral("vouchers");
        case Body::Receipts: return QStringLiteral("receipts");
        case Body::Statements: return QStringLiteral("statements");
        case Body::Lists: return QStringLiteral("lists");
    }
    return {};
}

}  // namespace

const std::vector<FeeReport>& feeReports() {
    using B = Body;
    static const std::vector<FeeReport> list = {
        r(1, "Мемориальный ордер №15 (по группам)", {"РП_Ордер15(по группам).XLT"}, "",
          B::MemorialGroups),
        r(2, "Мемориальный ордер №15 (по выбранной группе)", {"РП_Ордер15(по группе).XLT"}, "",
          B::MemorialGroup),
        r(3, "Мемориальный ордер №15 с днями (по группам)", {"РП_Ордер15(по группам)2.XLT"}, "",
          B::MemorialGroupsDays),
        r(4, "Мемориальный ордер №15 с днями (по выбранной группе)",
          {"РП_Ордер15(по группе)2.XLT"}, "", B::MemorialGroupDays),
        r(5, "Мемориальный ордер №15 Тальмир", {"РП_Ордер15 Тальмир.XLT"}, "", B::TownOrder),
        r(6, "Компенсация квартальная", {"РП_Компенсация квартальная.XLT"}, "", B::Compensation),
        r(7, "Квартальный отчёт (все группы)",
          {"РП_Квартальный отчёт.XLT", "РП_Квартальный отчёт2_.XLT"}, "", B::Quarterly),
        r(8, "Квартальный отчёт (все группы) с групировкой по группам",
          {"РП_Квартальный отчёт.XLT", "РП_Квартальный отчёт2_.XLT"}, "", B::Quarterly),
        r(9, "Квартальный отчёт (по выбранной группе)",
          {"РП_Квартальный отчёт.XLT", "РП_Квартальный отчёт2_.XLT"}, "", B::Quarterly),
        r(10, "Ведомость на приём родительской платы", {"РП_ВедомостьОплаты.XLT"}, "g",
          B::Statements),
        r(11, "Ведомость задолженностей и начислений", {"РП_ВедЗадолженности.XLT"}, "g",
          B::Statements),
        r(12, "Списочный состав группы", {"РП_СписочныйСостав.XLT"}, "g", B::Statements),
        r(13, "Табель учёта посещаемости детей", timesheets(), "g", B::Statements),
        r(14, "Платёжки (на группу)", {"РП_Квитанция.XLT"}, "g", B::Vouchers),
        r(15, "Платёжки (на группу) Тальмир", {"РП_Квитанция v2.XLT"}, "g", B::Vouchers),
        r(16, "Платёжки (на группу) Тальмир с учетом предоплаты", {"РП_Квитанция v2.XLT"}, "g",
          B::Vouchers),
        r(17, "Платёжки (на группу) Тальмир с учетом предоплаты (по 2)",
          {"РП_Квитанция v3.XLT"}, "g", B::Vouchers),
        r(18, "Платёжка (на 1 человека)", {"РП_Квитанция.XLT"}, "gc", B::Vouchers),
        r(19, "Платёжка (на 1 человека) Тальмир", {"РП_Квитанция v2.XLT"}, "gc", B::Vouchers),
        r(20, "Платёжка (на 1 человека) Тальмир с учетом предоплаты", {"РП_Квитанция v2.XLT"},
          "gc", B::Vouchers),
        r(21, "Упрощённая квитанция (на группу)", {"РП_Квитанция_упрощённая.xlt"}, "gc",
          B::Receipts),
        r(22, "Упрощённая квитанция (на 1 человека)", {"РП_Квитанция_упрощённая.xlt"}, "gc",
          B::Receipts),
        r(23, "Упрощённая квитанция 2 (на группу)", {"РП_Упрощённая квитанция_2.xlt"}, "gc",
          B::Receipts),
        r(24, "Упрощённая квитанция 2 (на 1 человека)", {"РП_Упрощённая квитанция_2.xlt"}, "gc",
          B::Receipts),
        r(25, "Упрощённая квитанция 3 (на группу)", {"РП_Упрощённая квитанция_3.xlt"}, "gc",
          B::Receipts),
        r(26, "Упрощённая квитанция 3 (на 1 человека)", {"РП_Упрощённая квитанция_3.xlt"}, "gc",
          B::Receipts),
        r(27, "Оборотная ведомость по ребёнку", {"РП_Оборотная ведомость.XLT"}, "gc", B::Lists),
        r(28, "Список детей с лиц. счетами", {"РП_Список детей с лиц. счетами.XLT"}, "",
          B::Lists),
        r(29, "Список детей по группе (конечное сальдо)",
          {"РП_Список детей по группе (конечное сальдо).XLT"}, "", B::Lists),
        r(30, "Список детей по всем группам, выбранных организаций (конечное сальдо)",
          {"РП_Список детей по всем группам, выбранных организаций (конечное сальдо).XLT"}, "",
          B::Lists),
        r(31, "Начисления на группу (для выгрузки на сайт)",
          {"РП_Начисления на группу (для выгрузки на сайт).XLT"}, "", B::Lists),
    };
    return list;
}

bool sameName(const QString& a, const QString& b) {
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

const FeeReport* feeReport(const QString& name) {
    for (const FeeReport& f : feeReports()) {
        if (sameName(f.name, name)) {
            return &f;
        }
    }
    return nullptr;
}

QString workbookFile(const QString& templateName) {
    QString base = templateName.normalized(QString::NormalizationForm_C);
    const int dot = base.lastIndexOf(u'.');
    if (dot > 0 && base.mid(dot + 1).compare(QStringLiteral("xlt"), Qt::CaseInsensitive) == 0) {
        base.truncate(dot);
    }
    return base + QStringLiteral(".xlsx");
}

bool isQuarterly(const QString& name) {
    return name.normalized(QString::NormalizationForm_C).contains(QStringLiteral("Квартальный отчёт"));
}

bool isPrepayment(const QString& name) {
    return name.normalized(QString::NormalizationForm_C)
        .contains(QStringLiteral("Тальмир с учетом предоплаты"));
}

QString reportListing() {
    QString out;
    for (const FeeReport& f : feeReports()) {
        QStringList guards;
        if (f.groupGuard) {
            guards << QStringLiteral("group");
        }
        if (f.childGuard) {
            guards << QStringLiteral("child");
        }
        QStringList files;
        for (const QString& t : f.templates) {
            files << workbookFile(t);
        }
        out += QStringLiteral("%1|%2|%3|%4|%5\n")
                   .arg(f.number)
                   .arg(f.name, files.join(QStringLiteral(", ")),
                        guards.isEmpty() ? QStringLiteral("-") : guards.join(u','),
                        bodyName(f.body));
    }
    return out;
}

}  // namespace vorn::parentalfees::reports
