#include "reporting/run_values.h"

#include "ledger/period_balance.h"
#include "platform/paths.h"
#include "shell/services/cls_counter.h"
#include "shell/services/session.h"

#include <QFileInfo>

namespace vorn::reporting {

db::SqlCondition RunValues::monthWhere(const QString& dateColumn) const {
    return {QStringLiteral("CAST(strftime('%m', %1) AS INTEGER) <= ?").arg(dateColumn),
            {quarterLastMonth()}};
}

QString RunValues::yearPlanSum(const QString& alias) {
    return QStringLiteral("(%1.sum1 + %1.sum2 + %1.sum3 + %1.sum4)").arg(alias);
}

db::SqlCondition RunValues::orgIn(const QString& column) const {
    db::Args values;
    for (int org : organisations) {
        values.emplace_back(org);
    }
    return db::SqlCondition::in(column, values);
}

db::SqlCondition RunValues::kindIn(const QString& column) const {
    db::Args values;
    for (const QString& kind : kinds) {
        values.emplace_back(kind);
    }
    return db::SqlCondition::in(column, values);
}

QString containerPath(const QString& folder) {
    QString path = folder.trimmed();
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('\\')) && !path.endsWith(QLatin1Char('/'))) {
        path += path.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    }
    return path + QLatin1String(kContainerName);
}

QString refusalYear(int year) {
    return QStringLiteral("Месячный можно вызвать только находясь в %1-м году").arg(year);
}

QString refusalContainer() {
    return QStringLiteral(
        "По выбранному пути Базы Данных Отчетности не найдено !!!\r\r"
        "Если в текущем году Отчетность расчитываете впервые - нужно сформировать Базу "
        "Отчетности.\r"
        "Зайдите с рабочего стола в Отчетность, предварительно обновив ее до последней версии.\r"
        "Сервис - выбор базы данных - перещелкните год на текущий и Применить.");
}

QString refusalContainerShort() {
    return QStringLiteral("по выбранному пути Базы Данных Отчетности не найдено !!!");
}

QString refusalInn() {
    return QStringLiteral("Заполните ИНН");
}

QString refusalNoKinds() {
    return QStringLiteral("Не выбран ни один вид бюджета: выгружать нечего.");
}

RunCheck checksBeforeRun(shell::Session& session, const RunChoice& choice) {
    auto& pub = session.pub;
    const VariantSwitches& is = switches(choice.variant);
    if (is.useInTables) {
        session.oadm.UseInTables();
    }
    RunCheck out;
    const QString folder = choice.pathDb.trimmed();
    if (!folder.contains(QString::number(pub.m_year))) {
        out.refusal = refusalYear(pub.m_year);
        return out;
    }
    const QFileInfo container(paths::local(containerPath(folder)));
    if (!container.isFile()) {
        out.refusal = is.shortContainerRefusal ? refusalContainerShort() : refusalContainer();
        return out;
    }
    RunValues v;
    v.year = pub.m_year;
    v.sizeCstat = pub.m_size_cstat;
    v.reportMonth = session.odate.GetDate().month();
    v.orgList = session.oorg.GetConsolidateString();
    for (const QString& code : v.orgList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        v.organisations << code.trimmed().toInt();
    }
    v.kinds = choice.kinds;
    // No condition would take every kind, and an empty list takes none: the run would hand
    // over the balances of no kind at all.
    if (v.kinds.isEmpty()) {
        out.refusal = refusalNoKinds();
        return out;
    }
    v.inn = session.oorg.GetCur_inn().trimmed();
    if (v.inn.size() < 10) {
        out.refusal = refusalInn();
        return out;
    }
    if (is.ownCounter) {
        v.counter = std::make_shared<shell::cls_Counter>(db::Value(0));
    }
    QString wrongMonth;
    const auto balance = ledger::balanceDate(
        session.oadm.SelectParameter(QStringLiteral("begin_month"), {}, {}, QStringLiteral("1")),
        v.year, &wrongMonth);
    if (!balance) {
        out.refusal = wrongMonth;
        return out;
    }
    v.balanceDate = *balance;
    v.openingMonth = balance->month();
    v.planType =
        session.oadm
            .SelectParameter(QStringLiteral("2011_plan_sch_"), true, true, QStringLiteral("1"))
            .trimmed() == QLatin1String("1");
    v.reportQuarter = (v.reportMonth + 2) / 3;
    v.firstDay = QDate(v.year, 1, 1);
    v.emptyDate = shell::cls_Date::GetEmptyDate();
    v.endBound = QDate(v.year, v.reportMonth, 1).addMonths(1);
    v.autonomous = choice.autonomous;
    v.variant = choice.variant;
    v.typeChange = is.typeChange && session.oadm
                                            .SelectParameter(QStringLiteral("change_type_org"),
                                                             true, true, QStringLiteral("0"))
                                            .trimmed() == QLatin1String("1");
    out.values = v;
    return out;
}

std::int64_t nextCount(shell::Session& session, const RunValues& values) {
    return values.counter ? std::int64_t(values.counter->GetCounter())
                          : std::int64_t(session.oorg.iGetCount());
}

void countWith(shell::Session& session, const RunValues& values) {
    shell::cls_Org& org = session.oorg;
    std::shared_ptr<shell::cls_Counter> counter = values.counter;
    session.database().registerFunction(
        QStringLiteral("rep_count"), 0, false, [&org, counter](const db::Args&) -> db::Value {
            return counter ? std::int64_t(counter->GetCounter()) : std::int64_t(org.iGetCount());
        });
}

}  // namespace vorn::reporting
