#include "parentalfees/hub/register_table.h"

#include "parentalfees/records/fee_records.h"

namespace vorn::parentalfees {

namespace {

using A = Arg;

const QString kGroupsLabel = QStringLiteral("Список групп:");
const QString kChildrenLabel = QStringLiteral("Список детей:");

// The kinds of payment lines and their texts.
struct KindText {
    const char* code;
    const char* text;
};
constexpr KindText kKindTexts[] = {
    {"в", "Возврат родительской платы"},
    {"с", "Списание по бюджету"},
    {"б", "Из системы клиент-банк"},
};
constexpr int kKindWidth = 30;

QString fio(const QString& alias) {
    return fullNameSql(alias);
}

// The kind's text as a column of a query, its texts bound.
Statement kindColumn(const QString& column) {
    Statement s;
    s.sql = QStringLiteral("CASE ") + column;
    for (const auto& k : kKindTexts) {
        s.sql += QStringLiteral(" WHEN ? THEN ?");
        s.args.push_back(A::constant(QString::fromUtf8(k.code)));
        s.args.push_back(A::constant(rp_viplata_tip(QString::fromUtf8(k.code))));
    }
    s.sql += QStringLiteral(" ELSE ? END");
    s.args.push_back(A::constant(rp_viplata_tip(QVariant())));
    return s;
}

// "Непроведён" while the link is 0 or less, else "Проведён".
QString postedColumn(const QString& link) {
    return QStringLiteral("CASE WHEN %1 <= 0 THEN 'Непроведён' ELSE 'Проведён' END").arg(link);
}

DeleteTarget rowsOf(const QString& table, const QString& where, std::vector<Arg> args) {
    return {table, {where, std::move(args)}, false};
}

DeleteTarget own() {
    return {{}, {}, true};
}

DeleteGuard always() {
    return {DeleteGuard::Kind::Always, {}};
}

DeleteGuard unless(const QString& query, std::vector<Arg> args) {
    return {DeleteGuard::Kind::Query, {query, std::move(args)}};
}

FormCall call(const QString& form, std::vector<Arg> args = {}) {
    return {form, std::move(args)};
}

QString monthCaption(const QString& head, const QDate& date) {
    const int m = date.isValid() ? date.month() : 1;
    return head + monthNames()[m - 1] + QStringLiteral(" :");
}

// The group's delete of registers 2 and 9: its tariffs, then the group, refused while any
// stay names it.
void groupDelete(PanelDefinition& p) {
    p.m_cTableAdd = call(QStringLiteral("form_rod_plata_grup"));
    p.m_cTableEdit = call(QStringLiteral("form_rod_plata_grup"), {A::row1("ID")});
    p.m_cTableDelet1 =
        rowsOf(QStringLiteral("RP_Tarif"), QStringLiteral("ID_Grup = ?"), {A::row1("ID")});
    p.m_cTableDelet = rowsOf(QStringLiteral("RP_Grup"), QStringLiteral("ID = ?"), {A::row1("ID")});
    p.m_cTableDeletIF =
        unless(QStringLiteral("ID FROM RP_Uchet WHERE ID_Grup = ?"), {A::row1("ID")});
}

PanelDefinition tariffs() {
    PanelDefinition p;
    p.m_cTableSelect = {
        QStringLiteral("t.Date, t.Summa, CASE t.Tip WHEN 'м' THEN 'месяц' WHEN 'д' THEN 'день' "
                       "WHEN 'ч' THEN 'час' ELSE 'итог' END AS Period, t.ID FROM RP_Tarif t "
                       "WHERE t.ID_Grup = ? ORDER BY t.Date DESC, t.ID DESC"),
        {A::row1("ID")}};
    p.m_iTableCount = 3;
    p.m_cColumnName = QStringLiteral("Дата,Сумма,Период");
    p.hidden = {QStringLiteral("ID")};
    p.m_cTableAdd = call(QStringLiteral("form_rod_plata_tarif2"), {A::row1("ID")});
    p.m_cTableEdit = call(QStringLiteral("form_rod_plata_tarif2"), {A::row1("ID"), A::row2("ID")});
    p.m_cTableDelet = rowsOf(QStringLiteral("RP_Tarif"), QStringLiteral("ID = ?"), {A::row2("ID")});
    // The other tariffs of the group: none left refuses, so a group keeps its last tariff.
    p.m_cTableDeletIF = unless(QStringLiteral("ID FROM RP_Tarif WHERE ID_Grup = ? AND ID <> ?"),
                               {A::row1("ID"), A::row2("ID")});
    p.m_cTableDeletIF1 = false;
    return p;
}

PanelDefinition groupChildren() {
    PanelDefinition p;
    // Registered on the month's first day (registeredOnSql takes the day twice).
    const std::vector<Arg> args{A::row1("ID"), A::dateSt(), A::dateSt()};
    p.m_cTableSelect = {
        QStringLiteral("d.Sch, d.NameF, d.NameN, d.NameO, d.NameRod, coalesce((SELECT -o.Summa "
                       "FROM RP_ViplateList o WHERE o.ID_Viplate = 0 AND o.Data = '' AND "
                       "o.ID_Deti = d.ID AND o.ID_Nachisl = u.ID_Grup ORDER BY o.ID LIMIT 1), "
                       "0.0) AS NachBal, d.Opis, d.ID FROM RP_Uchet u JOIN RP_Deti d ON d.ID = "
                       "u.ID_Deti WHERE u.ID_Grup = ? AND ") +
            registeredOnSql(QStringLiteral("u")) + QStringLiteral(" ORDER BY ") + fio("d"),
        args};
    // The number column is among the headers, so the panel's own numbering fills it.
    p.m_iTableCount = 8;
    p.m_cColumnName =
        QStringLiteral("№,Лиц. счёт,Фамилия,Имя,Отчество,Родитель,Нач. баланс,Примечание");
    p.hidden = {QStringLiteral("ID")};
    p.m_cTableAdd = call(QStringLiteral("form_rod_plata_uchet_group"), {A::row1("ID")});
    p.m_cTableEdit = call(QStringLiteral("form_rod_plata_deti"), {A::row2("ID")});
    return p;
}

RegisterDefinition children(const RegisterStart& start) {
    RegisterDefinition r;
    r.caption = QStringLiteral("Личные карточки детей:");
    PanelDefinition& p = r.panel1;
    p.label = kChildrenLabel;
    p.m_iTableCount = 6;
    p.m_cColumnName = QStringLiteral("Лицевой счёт,Фамилия,Имя,Отчество,Родитель,Примечание");
    p.hidden = {QStringLiteral("ID")};
    const QString columns =
        QStringLiteral("d.Sch, d.NameF, d.NameN, d.NameO, d.NameRod, d.Opis, d.ID");
    if (start.picker) {
        // A picker of the children of a group during the month: no add, edit or delete; a
        // child with two stays there is listed twice.
        if (start.par1) {
            p.m_cTableSelect = {columns +
                                    QStringLiteral(" FROM RP_Uchet u JOIN RP_Deti d ON d.ID = "
                                                   "u.ID_Deti WHERE u.ID_Grup = ? AND ") +
                                    registeredDuringSql(QStringLiteral("u")) +
                                    QStringLiteral(" ORDER BY d.Sch, u.ID"),
                                {A::par1(), A::dateFn(), A::dateSt()}};
        } else {
            p.m_cTableSelect = {
                columns + QStringLiteral(" FROM RP_Deti d WHERE d.ID_Org = ? ORDER BY d.NameF, "
                                         "d.NameN, d.NameO"),
                {A::kodOrg()}};
        }
        return r;
    }
    p.m_cTableSelect = {columns + QStringLiteral(" FROM RP_Deti d WHERE d.ID_Org = ? ORDER BY "
                                                 "d.NameF, d.NameN, d.NameO"),
                        {A::kodOrg()}};
    p.m_cTableAdd = call(QStringLiteral("form_rod_plata_deti"));
    p.m_cTableEdit = call(QStringLiteral("form_rod_plata_deti"), {A::row1("ID")});
    p.m_cTableDelet = rowsOf(QStringLiteral("RP_Deti"), QStringLiteral("ID = ?"), {A::row1("ID")});
    p.m_cTableDeletIF = always();

    PanelDefinition& s = r.panel2;
    s.label = QStringLiteral("История операций для выбранного ребёнка:");
    s.m_cTableSelect = {
        QStringLiteral("u.DateSt, u.DateFn, g.Name AS GrupName, l.Name AS LgotName, l.Kof, "
                       "coalesce((SELECT -o.Summa FROM RP_ViplateList o WHERE o.ID_Viplate = 0 "
                       "AND o.Data = '' AND o.ID_Deti = u.ID_Deti AND o.ID_Nachisl = u.ID_Grup "
                       "ORDER BY o.ID LIMIT 1), 0.0) AS NachBal, u.Opis, u.ID, u.ID_Grup FROM "
                       "RP_Uchet u JOIN RP_Grup g ON g.ID = u.ID_Grup JOIN RP_Lgot l ON l.ID = "
                       "u.ID_Lgota WHERE u.ID_Deti = ? ORDER BY u.DateSt DESC, u.ID DESC"),
        {A::row1("ID")}};
    s.m_iTableCount = 7;
    s.m_cColumnName = QStringLiteral(
        "Дата постановки на учёт,Дата снятия,Группа,Категория льготы,Коэффициент,Нач. "
        "баланс,Примечание");
    s.hidden = {QStringLiteral("ID"), QStringLiteral("ID_Grup")};
    s.m_cTableAdd = call(QStringLiteral("form_rod_plata_uchet_menu"),
                         {A::row1("ID"), A::row2("ID_Grup"), A::row2("ID")});
    s.m_cTableEdit = call(QStringLiteral("form_rod_plata_uchet"), {A::row1("ID"), A::row2("ID")});
    s.m_cTableDelet = rowsOf(QStringLiteral("RP_Uchet"), QStringLiteral("ID = ?"), {A::row2("ID")});
    s.m_cTableDeletIF = always();
    s.m_cTableDeletIF1 = false;
    r.add2Caption = QStringLiteral("Доп. функции");
    return r;
}

RegisterDefinition groups() {
    RegisterDefinition r;
    r.caption = QStringLiteral("Группы:");
    PanelDefinition& p = r.panel1;
    p.label = kGroupsLabel;
    p.m_cTableSelect = {
        QStringLiteral("g.Group_Num, g.Name, r.Name AS GrafName, g.Opis, g.ID FROM RP_Grup g JOIN "
                       "RP_GrafRab r ON r.ID = g.ID_GrafRab WHERE g.ID_Org = ? ORDER BY "
                       "g.Group_Num, g.Name"),
        {A::kodOrg()}};
    p.m_iTableCount = 4;
    p.m_cColumnName = QStringLiteral("Номер,Название_группы,График_работы,Примечание");
    p.hidden = {QStringLiteral("ID")};
    groupDelete(p);
    r.panel2 = tariffs();
    r.lowerChooser = {{QStringLiteral("Список тарифов выбранной группы:"), tariffs()},
                      {QStringLiteral("Список детей выбранной группы:"), groupChildren()}};
    return r;
}

RegisterDefinition schedules() {
    RegisterDefinition r;
    r.caption = QStringLiteral("График работы:");
    PanelDefinition& p = r.panel1;
    p.label = QStringLiteral("График работы:");
    p.m_cTableSelect = {QStringLiteral("r.Name, r.D_PN, r.D_VT, r.D_SR, r.D_CHT, r.D_PT, r.D_SB, "
                                       "r.D_VS, r.ID FROM RP_GrafRab r ORDER BY r.Name"),
                        {}};
    p.m_iTableCount = 8;
    p.m_cColumnName =
        QStringLiteral("Название,Понедельник,Вторник,Среда,Четверг,Пятница,Суббота,Воскресенье");
    p.hidden = {QStringLiteral("ID")};
    p.m_cTableAdd = call(QStringLiteral("form_rod_plata_grrab"));
    p.m_cTableEdit = call(QStringLiteral("form_rod_plata_grrab"), {A::row1("ID")});
    p.m_cTableDelet =
        rowsOf(QStringLiteral("RP_GrafRab"), QStringLiteral("ID = ?"), {A::row1("ID")});
    p.m_cTableDeletIF =
        unless(QStringLiteral("ID FROM RP_Grup WHERE ID_GrafRab = ?"), {A::row1("ID")});
    return r;
}

RegisterDefinition coefficients() {
    RegisterDefinition r;
    r.caption = QStringLiteral("Коэффициент оплаты:");
    PanelDefinition& p = r.panel1;
    p.label = QStringLiteral("Список коэффициентов:");
    p.m_cTableSelect = {QStringLiteral("l.Name, l.Kof, l.ID FROM RP_Lgot l ORDER BY l.Name"), {}};
    p.m_iTableCount = 2;
    p.m_cColumnName = QStringLiteral("Название,Коэффициент");
    p.hidden = {QStringLiteral("ID")};
    p.m_cTableAdd = call(QStringLiteral("form_rod_plata_lgot"));
    p.m_cTableEdit = call(QStringLiteral("form_rod_plata_lgot"), {A::row1("ID")});
    p.m_cTableDelet = rowsOf(QStringLiteral("RP_Lgot"), QStringLiteral("ID = ?"), {A::row1("ID")});
    // Only ID_Lgota guards: a coefficient used as a second benefit alone may go.
    p.m_cTableDeletIF =
        unless(QStringLiteral("ID FROM RP_Uchet WHERE ID_Lgota = ?"), {A::row1("ID")});
    return r;
}

RegisterDefinition holidays() {
    RegisterDefinition r;
    r.caption = QStringLiteral("Праздничные дни:");
    PanelDefinition& p = r.panel1;
    p.label = QStringLiteral("Список праздничных дней:");
    p.m_cTableSelect = {
        QStringLiteral("p.Date, p.Name, p.Work, p.ID FROM RP_Prazd p ORDER BY p.Date"), {}};
    p.m_iTableCount = 3;
    p.m_cColumnName = QStringLiteral("Дата,Название,Кол. раб. часов");
    p.hidden = {QStringLiteral("ID")};
    p.m_cTableAdd = call(QStringLiteral("form_rod_plata_prazd"));
    p.m_cTableEdit = call(QStringLiteral("form_rod_plata_prazd"), {A::row1("ID")});
    p.m_cTableDelet = rowsOf(QStringLiteral("RP_Prazd"), QStringLiteral("ID = ?"), {A::row1("ID")});
    p.m_cTableDeletIF = always();
    return r;
}

// Headers of the month: dated on or after its first day and before its last (they are dated
// the first day of their month).
const QString kOfMonth = QStringLiteral("g.ID_Org = ? AND %1 >= ? AND %1 < ?");

RegisterDefinition sheets(const RegisterStart& start) {
    RegisterDefinition r;
    r.caption = monthCaption(QStringLiteral("Табель посещаемости за "), start.workDate);
    PanelDefinition& p = r.panel1;
    p.label = kGroupsLabel;
    p.m_cTableSelect = {QStringLiteral("s.DateOtr, g.Name, s.ID FROM RP_Posech s JOIN RP_Grup g "
                                       "ON g.ID = s.ID_Grup WHERE ") +
                            kOfMonth.arg(QStringLiteral("s.Date")) +
                            QStringLiteral(" ORDER BY s.DateOtr, g.Name"),
                        {A::kodOrg(), A::dateSt(), A::dateFn()}};
    p.m_iTableCount = 2;
    p.m_cColumnName = QStringLiteral("Дата отработки,Группа");
    p.hidden = {QStringLiteral("ID")};
    p.m_cTableAdd = call(QStringLiteral("form_rod_plata_posech2"));
    p.m_cTableEdit = call(QStringLiteral("form_rod_plata_posech2"), {A::row1("ID")});
    p.m_cTableDelet =
        rowsOf(QStringLiteral("RP_Posech"), QStringLiteral("ID = ?"), {A::row1("ID")});
    p.m_cTableDeletIF = always();

    PanelDefinition& s = r.panel2;
    s.label = QStringLiteral("Список детей выбранной группы:");
    s.m_cTableSelect = {QStringLiteral("%1 AS FIO, l.Day, l.Clock, l.ID FROM RP_PosechList l JOIN "
                                       "RP_Deti d ON d.ID = l.ID_Dety WHERE l.ID_Posech = ? "
                                       "ORDER BY FIO")
                            .arg(fio("d")),
                        {A::row1("ID")}};
    s.m_iTableCount = 3;
    s.m_cColumnName = QStringLiteral("ФИО,Кол. дней,Кол. часов");
    s.hidden = {QStringLiteral("ID")};
    return r;
}

RegisterDefinition accruals(const RegisterStart& start) {
    RegisterDefinition r;
    r.caption = monthCaption(QStringLiteral("Начисления за "), start.workDate);
    PanelDefinition& p = r.panel1;
    p.label = kGroupsLabel;
    p.m_cTableMenu = QStringLiteral("menu_rp_nach1");
    p.m_cTableSelect = {
        QStringLiteral("g.Name, ") + postedColumn(QStringLiteral("n.ID_Provodka")) +
            QStringLiteral(" AS Doc, n.ID_Provodka, n.ID_Posech, n.ID FROM "
                           "RP_Nachisl n JOIN RP_Grup g ON g.ID = n.ID_Grup WHERE ") +
            kOfMonth.arg(QStringLiteral("n.Date")) + QStringLiteral(" ORDER BY g.Name"),
        {A::kodOrg(), A::dateSt(), A::dateFn()}};
    p.m_iTableCount = 2;
    p.m_cColumnName = QStringLiteral("Группа,Документ");
    p.hidden = {QStringLiteral("ID_Provodka"), QStringLiteral("ID_Posech"), QStringLiteral("ID")};
    p.m_cTableAdd = call(QStringLiteral("form_rod_plata_nachisl"));
    p.m_cTableEdit = call(QStringLiteral("form_rod_plata_nachisl"), {A::row1("ID")});
    p.m_cTableDelet =
        rowsOf(QStringLiteral("RP_Nachisl"), QStringLiteral("ID = ?"), {A::row1("ID")});
    p.m_cTableDeletIF = unless(
        QStringLiteral("ID FROM RP_Nachisl WHERE ID = ? AND ID_Provodka > 0"), {A::row1("ID")});

    PanelDefinition& s = r.panel2;
    s.label = QStringLiteral("Список детей которым была начислена выплата:");
    s.m_cTableSelect = {
        QStringLiteral("%1 AS FIO, l.Kof, l.Day, l.Clock, l.Summa, d.Opis, l.ID FROM "
                       "RP_NachislList l JOIN RP_Deti d ON d.ID = l.ID_Dety WHERE l.ID_Nachisl = ? "
                       "AND l.DateKor = '' ORDER BY FIO")
            .arg(fio("d")),
        {A::row1("ID")}};
    s.m_iTableCount = 5;
    s.m_cColumnName = QStringLiteral("ФИО,Коэф. оплаты,Кол. дней,Кол. часов,Сумма");
    s.hidden = {QStringLiteral("Opis"), QStringLiteral("ID")};
    return r;
}

RegisterDefinition payments(const RegisterStart& start) {
    RegisterDefinition r;
    r.caption = monthCaption(QStringLiteral("Выплаты за "), start.workDate);
    PanelDefinition& p = r.panel1;
    p.label = kGroupsLabel;
    p.m_cTableMenu = QStringLiteral("menu_rp_viplata");
    p.m_cTableSelect = {QStringLiteral("g.Name, v.ID FROM RP_Viplate v JOIN RP_Grup g ON g.ID = "
                                       "v.ID_Grup WHERE ") +
                            kOfMonth.arg(QStringLiteral("v.Data")) +
                            QStringLiteral(" ORDER BY g.Name"),
                        {A::kodOrg(), A::dateSt(), A::dateFn()}};
    p.m_iTableCount = 1;
    p.m_cColumnName = QStringLiteral("Группа");
    p.hidden = {QStringLiteral("ID")};
    p.m_cTableAdd = call(start.formaOplaty == u"0" ? QStringLiteral("form_rod_plata_viplata")
                                                   : QStringLiteral("form_rod_plata_viplata2"));
    p.m_cTableEdit = call(QStringLiteral("form_rod_plata_viplata"), {A::row1("ID")});
    p.m_cTableDelet =
        rowsOf(QStringLiteral("RP_Viplate"), QStringLiteral("ID = ?"), {A::row1("ID")});
    p.m_cTableDeletIF = always();

    PanelDefinition& s = r.panel2;
    s.label = kChildrenLabel;
    s.m_cTableMenu = QStringLiteral("menu_rp_viplata");
    const Statement kind = kindColumn(QStringLiteral("l.Tip"));
    s.m_cTableSelect.sql = QStringLiteral("%1 AS FIO, l.Data, l.Summa, ").arg(fio("d")) +
                           postedColumn(QStringLiteral("l.ID_Nachisl")) +
                           QStringLiteral(" AS Doc, ") + kind.sql +
                           QStringLiteral(
                               " AS Prim, l.ID_Nachisl, l.ID, l.Tip FROM "
                               "RP_ViplateList l JOIN RP_Deti d ON d.ID = l.ID_Deti "
                               "WHERE l.ID_Viplate = ? AND l.Data <> '' ORDER BY FIO, "
                               "l.Data");
    s.m_cTableSelect.args = kind.args;
    s.m_cTableSelect.args.push_back(A::row1("ID"));
    s.m_iTableCount = 5;
    s.m_cColumnName = QStringLiteral("ФИО,Дата,Сумма,Документ,Примечание");
    s.hidden = {QStringLiteral("ID_Nachisl"), QStringLiteral("ID"), QStringLiteral("Tip")};
    s.m_cTableAdd = call(QStringLiteral("form_rod_plata_oplat_add"), {A::row1("ID")});
    s.m_cTableEdit =
        call(QStringLiteral("form_rod_plata_oplat_add"), {A::row1("ID"), A::row2("ID")});
    s.m_cTableDelet =
        rowsOf(QStringLiteral("RP_ViplateList"), QStringLiteral("ID = ?"), {A::row2("ID")});
    // A posted line stays; one not posted (-1, or the 0 of the single-payment editor) may go.
    s.m_cTableDeletIF = unless(
        QStringLiteral("ID FROM RP_ViplateList WHERE ID = ? AND ID_Nachisl > 0"), {A::row2("ID")});
    s.m_cTableDeletIF1 = true;
    return r;
}

RegisterDefinition settlements() {
    RegisterDefinition r;
    r.caption = QStringLiteral("Расчёты по родительской плате:");
    r.thirdCall = call(QStringLiteral("form_rod_othet"),
                       {A::workDate(), A::constant(9), A::row1("ID"), A::row2("ID")});
    PanelDefinition& p = r.panel1;
    p.label = kGroupsLabel;
    p.source = Source::GroupBalances;
    p.m_iTableCount = 8;
    p.m_cColumnName = QStringLiteral(
        "Название группы,График работы,На начало месяца,Начислено,Переведено,Оплачено,На "
        "конец месяца,Примечание");
    p.hidden = {QStringLiteral("ID"), QStringLiteral("sort")};
    groupDelete(p);

    PanelDefinition& s = r.panel2;
    s.label = kChildrenLabel;
    s.source = Source::ChildBalances;
    s.m_cTableMenu = QStringLiteral("rp_form_rod_plata_slovar");
    s.m_iTableCount = 9;
    s.m_cColumnName = QStringLiteral(
        "Фамилия,Имя,Отчество,Остаток на начало,Начислено,Переведено,Оплачено,Остаток на "
        "конец,Примечание");
    s.hidden = {QStringLiteral("ID")};
    s.m_cTableEdit =
        call(QStringLiteral("form_rod_plata_deti_stat"), {A::row2("ID"), A::row1("ID")});
    r.copyFollowsEdit = false;
    return r;
}

RegisterDefinition transfers() {
    RegisterDefinition r;
    r.caption = QStringLiteral("История переводов детей:");
    PanelDefinition& p = r.panel1;
    p.label = QStringLiteral("Список переводов:");
    p.m_cTableSelect = {
        QStringLiteral("t.DateIn, gi.Name AS OldName, t.DateOut, gn.Name AS NewName, t.ID_GrupIn, "
                       "t.ID_GrupOut, vsum(t.Summa) AS Summa, 1 AS ID FROM RP_Transfer t JOIN "
                       "RP_Grup gi ON gi.ID = t.ID_GrupIn JOIN RP_Grup gn ON gn.ID = t.ID_GrupOut "
                       "WHERE t.ID_Org = ? GROUP BY t.DateIn, gi.Name, t.DateOut, gn.Name, "
                       "t.ID_GrupIn, t.ID_GrupOut ORDER BY t.DateIn, t.DateOut, gi.Name, gn.Name"),
        {A::kodOrg()}};
    p.m_iTableCount = 4;
    p.m_cColumnName =
        QStringLiteral("Дата снятия с учёта,Старая группа,Дата постановки на учёт,Новая группа");
    p.hidden = {QStringLiteral("ID_GrupIn"), QStringLiteral("ID_GrupOut"), QStringLiteral("Summa"),
                QStringLiteral("ID")};
    p.m_cTableAdd = call(QStringLiteral("form_rod_plata_uchet_group"));
    p.m_cTableDelet = own();
    p.m_cTableDeletIF = always();

    PanelDefinition& s = r.panel2;
    s.label = kChildrenLabel;
    s.m_cTableSelect = {
        QStringLiteral("d.NameF, d.NameN, d.NameO, t.Summa, t.ID, t.ID_Deti, t.ID_UchetIn, "
                       "t.ID_UchetOut, t.ID_GrupIn, t.DateIn FROM RP_Transfer t JOIN RP_Deti d ON "
                       "d.ID = t.ID_Deti WHERE t.ID_Org = ? AND t.DateIn = ? AND t.DateOut = ? AND "
                       "t.ID_GrupIn = ? AND t.ID_GrupOut = ? ORDER BY d.NameF, d.NameN, d.NameO"),
        {A::kodOrg(), A::row1("DateIn"), A::row1("DateOut"), A::row1("ID_GrupIn"),
         A::row1("ID_GrupOut")}};
    s.m_iTableCount = 4;
    s.m_cColumnName = QStringLiteral("Фамилия,Имя,Отчество,Сумма перевода");
    s.hidden = {QStringLiteral("ID"),         QStringLiteral("ID_Deti"),
                QStringLiteral("ID_UchetIn"), QStringLiteral("ID_UchetOut"),
                QStringLiteral("ID_GrupIn"),  QStringLiteral("DateIn")};
    s.m_cTableDelet = own();
    s.m_cTableDeletIF = always();
    return r;
}

RegisterDefinition clientBank() {
    RegisterDefinition r;
    r.caption = QStringLiteral("Расчёты по родительской плате:");
    r.thirdCaption = QStringLiteral("Выгрузить в файл...");
    r.thirdCall = call(QStringLiteral("form_rf_filesave"), {A::constant(1), A::constant(8)});
    r.deleteCaption = QStringLiteral("Загрузить из файла...");
    PanelDefinition& p = r.panel1;
    p.label = QStringLiteral("Бланс детей:");
    p.source = Source::ClientBank;
    p.m_iTableCount = 9;
    p.m_cColumnName = QStringLiteral(
        "Лиц.счёт,Фамилия,Имя,Отчество,На начало месяца,Начислено,Переведено,Оплачено,На "
        "конец месяца");
    p.hidden = {QStringLiteral("ID"), QStringLiteral("Ignore_KB")};
    p.m_cTableEdit = call(QStringLiteral("form_rod_plata_deti_stat"), {A::row1("ID")});
    // The bank's payment registry is read in place of a delete.
    p.m_cTableDelet = own();
    p.m_cTableDeletIF = always();
    return r;
}

RegisterDefinition corrections(const RegisterStart& start) {
    RegisterDefinition r;
    r.caption = monthCaption(QStringLiteral("Корректировки за "), start.workDate);
    PanelDefinition& p = r.panel1;
    p.label = QStringLiteral("Корректировки:");
    p.source = Source::Corrections;
    p.m_iTableCount = 10;
    p.m_cColumnName = QStringLiteral("Тип,Дата,Группа,Фамилия,Имя,Отчество,Льгота,Дни,Часы,Сумма");
    p.hidden = {QStringLiteral("ID"), QStringLiteral("sort1"), QStringLiteral("sort2"),
                QStringLiteral("sort3")};
    p.m_cTableAdd = call(QStringLiteral("form_rod_plata_korekt"));
    p.m_cTableEdit = call(QStringLiteral("form_rod_plata_edit_koreckt"),
                          {A::constant(QStringLiteral("RP_NachislList")), A::row1("ID")});
    p.m_cTableDelet =
        rowsOf(QStringLiteral("RP_NachislList"), QStringLiteral("ID = ?"), {A::row1("ID")});
    p.m_cTableDeletIF = always();
    return r;
}

RegisterDefinition accrualLines(const RegisterStart& start) {
    RegisterDefinition r;
    PanelDefinition& p = r.panel1;
    QString where = QStringLiteral("l.DateKor = '' AND g.ID_Org = ?");
    std::vector<Arg> args{A::kodOrg()};
    if (start.par2 && *start.par2 > 0) {
        where += QStringLiteral(" AND l.ID_Dety = ?");
        args.push_back(A::par2());
    } else if (start.par1 && *start.par1 > 0) {
        where += QStringLiteral(" AND n.ID_Grup = ?");
        args.push_back(A::par1());
    }
    p.m_cTableSelect = {
        QStringLiteral(
            "n.Date, g.Name, %1 AS FIO, l.Summa, l.ID_Dety, n.ID_Grup, l.ID FROM "
            "RP_NachislList l JOIN RP_Nachisl n ON n.ID = l.ID_Nachisl JOIN RP_Grup g ON "
            "g.ID = n.ID_Grup JOIN RP_Deti d ON d.ID = l.ID_Dety WHERE ")
                .arg(fio("d")) +
            where + QStringLiteral(" ORDER BY n.Date DESC, g.Name, FIO, l.Summa"),
        args};
    p.m_iTableCount = 4;
    p.m_cColumnName = QStringLiteral("Дата,Группа,ФИО,Сумма");
    p.hidden = {QStringLiteral("ID_Dety"), QStringLiteral("ID_Grup"), QStringLiteral("ID")};
    return r;
}

QString listArgs(const std::vector<Arg>& args) {
    QStringList out;
    for (const auto& a : args) {
        out << a.listing();
    }
    return out.join(QStringLiteral(", "));
}

QString listCall(const FormCall& c) {
    return c.isEmpty() ? QStringLiteral("none") : c.form + u'(' + listArgs(c.args) + u')';
}

QString listDelete(const DeleteTarget& d) {
    if (d.ownRoutine) {
        return QStringLiteral("1 (the register's own routine)");
    }
    if (d.isEmpty()) {
        return QStringLiteral("none");
    }
    return d.table + QStringLiteral(" WHERE ") + d.where.sql + QStringLiteral(" [") +
           listArgs(d.where.args) + u']';
}

QString listSource(Source s) {
    switch (s) {
        case Source::Query:
            break;
        case Source::GroupBalances:
            return QStringLiteral("the month's balances of the groups");
        case Source::ChildBalances:
            return QStringLiteral("the month's balances of the current group's children");
        case Source::ClientBank:
            return QStringLiteral("the month's balances of the children over all groups");
        case Source::Corrections:
            return QStringLiteral("the month's corrections with the lines they correct");
    }
    return {};
}

void listPanel(QStringList& out, const QString& title, const PanelDefinition& p, bool second) {
    out << QStringLiteral("  ") + title + QStringLiteral(": label \"") + p.label + u'"';
    if (!p.hasRows()) {
        out << QStringLiteral("    no query: hidden");
        return;
    }
    if (p.source == Source::Query) {
        out << QStringLiteral("    select ") + p.m_cTableSelect.sql;
        out << QStringLiteral("      values [") + listArgs(p.m_cTableSelect.args) + u']';
    } else {
        out << QStringLiteral("    rows: ") + listSource(p.source);
    }
    out << QStringLiteral("    shown %1: ").arg(p.m_iTableCount) +
               p.m_cColumnName.split(u',').join(QStringLiteral(" | "));
    out << QStringLiteral("    hidden: ") + p.hidden.join(QStringLiteral(", "));
    out << QStringLiteral("    add: ") + listCall(p.m_cTableAdd);
    out << QStringLiteral("    edit: ") + listCall(p.m_cTableEdit);
    out << QStringLiteral("    delete first: ") + listDelete(p.m_cTableDelet1);
    out << QStringLiteral("    delete: ") + listDelete(p.m_cTableDelet);
    QString guard;
    switch (p.m_cTableDeletIF.kind) {
        case DeleteGuard::Kind::Refuse:
            guard = QStringLiteral("empty (every deletion refused)");
            break;
        case DeleteGuard::Kind::Always:
            guard = QStringLiteral("T");
            break;
        case DeleteGuard::Kind::Query:
            guard = p.m_cTableDeletIF.query.sql + QStringLiteral(" [") +
                    listArgs(p.m_cTableDeletIF.query.args) + u']';
            if (second) {
                guard += p.m_cTableDeletIF1 ? QStringLiteral(", refused when found")
                                            : QStringLiteral(", refused when none");
            }
            break;
    }
    out << QStringLiteral("    guard: ") + guard;
    out << QStringLiteral("    menu: ") +
               (p.m_cTableMenu.isEmpty() ? QStringLiteral("none") : p.m_cTableMenu);
}

}  // namespace

QString Arg::listing() const {
    switch (kind) {
        case Kind::Row1:
            return QStringLiteral("panel1.") + field;
        case Kind::Row2:
            return QStringLiteral("panel2.") + field;
        case Kind::DateSt:
            return QStringLiteral("m_DateSt");
        case Kind::DateFn:
            return QStringLiteral("m_DateFn");
        case Kind::WorkDate:
            return QStringLiteral("odate.GetDate()");
        case Kind::KodOrg:
            return QStringLiteral("m_kodorg");
        case Kind::Par1:
            return QStringLiteral("_Par_1");
        case Kind::Par2:
            return QStringLiteral("_Par_2");
        case Kind::Constant:
            break;
    }
    if (value.typeId() == QMetaType::QString) {
        return u'"' + value.toString() + u'"';
    }
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return value.toString();
}

const std::vector<int>& registerNumbers() {
    static const std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40};
    return numbers;
}

std::optional<RegisterDefinition> registerDefinition(int number, const RegisterStart& start) {
    std::optional<RegisterDefinition> r;
    switch (number) {
        case 1:
            r = children(start);
            break;
        case 2:
            r = groups();
            break;
        case 3:
            r = schedules();
            break;
        case 4:
            r = coefficients();
            break;
        case 5:
            r = holidays();
            break;
        case 6:
            r = sheets(start);
            break;
        case 7:
            r = accruals(start);
            break;
        case 8:
            r = payments(start);
            break;
        case 9:
            r = settlements();
            break;
        case 10:
            r = transfers();
            break;
        case 11:
            r = clientBank();
            break;
        case 12:
            r = corrections(start);
            break;
        case 40:
            r = accrualLines(start);
            break;
        default:
            return std::nullopt;
    }
    r->number = number;
    return r;
}

const QStringList& chooserEntries() {
    static const QStringList entries{
        QStringLiteral("  1 Личные карточки детей:"),
        QStringLiteral("  2 Список групп:"),
        QStringLiteral("  3 График работы:"),
        QStringLiteral("  4 Коэффициент оплаты:"),
        QStringLiteral("  5 Праздничные дни:"),
        QStringLiteral("  6 Табель посещаемости:"),
        QStringLiteral("  7 Начисления:"),
        QStringLiteral("  8 Оплаты:"),
        QStringLiteral("  9 Расчёты по родительской плате:"),
        QStringLiteral("10 История переводов детей:"),
        QStringLiteral("11 Клиент банк:"),
        QStringLiteral("12 Корректировки начислений:"),
    };
    return entries;
}

const QStringList& monthNames() {
    static const QStringList names{
        QStringLiteral("январь"),  QStringLiteral("февраль"), QStringLiteral("март"),
        QStringLiteral("апрель"),  QStringLiteral("май"),     QStringLiteral("июнь"),
        QStringLiteral("июль"),    QStringLiteral("август"),  QStringLiteral("сентябрь"),
        QStringLiteral("октябрь"), QStringLiteral("ноябрь"),  QStringLiteral("декабрь"),
    };
    return names;
}

QString rp_viplata_tip(const QVariant& cTip) {
    QString text;
    if (cTip.typeId() == QMetaType::QString) {
        for (const auto& k : kKindTexts) {
            if (cTip.toString() == QString::fromUtf8(k.code)) {
                text = QString::fromUtf8(k.text);
            }
        }
    }
    return text.leftJustified(kKindWidth, u' ');
}

QString registerListing(const RegisterDefinition& r) {
    QStringList out;
    out << QStringLiteral("Register %1: caption \"%2\"").arg(r.number).arg(r.caption);
    out << QStringLiteral("  third button \"") + r.thirdCaption + QStringLiteral("\": ") +
               listCall(r.thirdCall);
    out << QStringLiteral("  delete button of panel 1 \"") + r.deleteCaption + u'"';
    out << QStringLiteral("  add button of panel 2 \"") + r.add2Caption + u'"';
    out << QStringLiteral("  copy of panel 2 follows its edit: ") +
               (r.copyFollowsEdit ? QStringLiteral("yes") : QStringLiteral("no"));
    listPanel(out, QStringLiteral("panel 1"), r.panel1, false);
    if (r.lowerChooser.empty()) {
        listPanel(out, QStringLiteral("panel 2"), r.panel2, true);
    }
    for (const auto& e : r.lowerChooser) {
        listPanel(out, QStringLiteral("panel 2, chooser entry \"") + e.text + u'"', e.panel, true);
    }
    return out.join(u'\n') + u'\n';
}

}  // namespace vorn::parentalfees
