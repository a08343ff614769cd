#include "budget/plan/form_budb.h"

#include "platform/text.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "ui/controls/budget_code.h"
#include "ui/controls/income_code.h"

namespace vorn::budget {

namespace {

const QString kInformation = QStringLiteral(" Информация");
const QString kError = QStringLiteral(" Ошибка");
const QString kWarning = QStringLiteral(" Предупреждение");
const QString kReadFailed = QStringLiteral(
    "Не удается выбрать данные ! Возможно не заполнены справочники Кодов "
    "бюджетной классификации.");
const QString kWriteFailed = QStringLiteral("Запись не произведена, повторите попытку еще раз.");

QString trimmed(const QString& s) {
    return s.trimmed();
}

}  // namespace

QString form_budb::kQuarterNotice =
    QStringLiteral("Уточнения ведутся в отдельной форме (кнопочка сверху)");

const std::vector<PlanColumn>& planColumns() {
    static const std::vector<PlanColumn> columns = {
        {"ст.расх.", "razdel"},
        {"ст.А1", "statan"},
        {"ст.А2", "statan2"},
        {"код Ц.", "statdop"},
        {"ФКР", "razd"},
        {"КЦСР", "cstat"},
        {"КВР", "vrash"},
        {"к.Ан1", "koran"},
        {"к.Ан2", "koran2"},
        {"к.Ан3", "koran3"},
        {"ТипСр-в", "meanstype"},
        {"Наименование", "im"},
        {"1 кв.", "sum1"},
        {"2 кв.", "sum2"},
        {"3 кв.", "sum3"},
        {"4 кв.", "sum4"},
        {"на год", "on_god"},
        {"", "year2"},
        {"", "year3"},
        {"", "year4"},
    };
    return columns;
}

form_budb::form_budb(shell::Session& session, const QString& kind, bool limits)
    : vidb(session.database(), session.pub, session.oadm), s_(session) {
    str_budb = kind.trimmed().isEmpty() ? kExpenditurePlan : kind.trimmed();
    fl_lim = limits;
    tables_ = planTables(limits);
    table_budb = tables_.table;
    table_budb_history = tables_.history;
}

bool form_budb::Init() {
    if (!s_.oadm.CheckOpenYear()) {
        return false;
    }
    open_ = true;
    addnew_dop = false;
    validbudb = true;
    int_counter_for_set = 0;
    vidb.Init();
    // The panel's administrators start from the organisation's own codes.
    if (str_budb == kIncomePlan) {
        panel.docAdm = s_.oorg.Get_kodadm(s_.pub.m_kodorg);
    } else if (str_budb == kSourcesPlan) {
        panel.docAdm = s_.oorg.Get_istadm(s_.pub.m_kodorg);
    }
    if (expenditure()) {
        refresh_podrazd();
    } else {
        refreshrecordsource();
    }
    focus = Focus::Grid;
    return true;
}

void form_budb::Destroy() {
    if (open_) {
        rows_.clear();
        s_.oadm.UseInTables();
        open_ = false;
    }
}

QString form_budb::caption() const {
    const QString what = fl_lim ? QStringLiteral(" Бюджетные лимиты по ")
                                : QStringLiteral(" Бюджетные ассигнования по ");
    if (str_budb == kIncomePlan) {
        return what + QStringLiteral("доходам");
    }
    if (str_budb == kSourcesPlan) {
        return what + QStringLiteral("источникам");
    }
    return what + QStringLiteral("расходам");
}

QString form_budb::codeHeader() const {
    if (str_budb == kIncomePlan) {
        return QStringLiteral("ст.дохода");
    }
    if (str_budb == kSourcesPlan) {
        return QStringLiteral("ст.ист.");
    }
    return QStringLiteral("ст.расх.");
}

QString form_budb::statanHeader() const {
    if (str_budb == kIncomePlan) {
        return QStringLiteral("Косгу");
    }
    return expenditure() ? QStringLiteral("ст.А1") : QString();
}

QStringList form_budb::yearHeaders() const {
    QStringList out;
    for (int i = 0; i < 4; ++i) {
        out << QStringLiteral("на %1 год").arg(s_.pub.m_year + i);
    }
    return out;
}

QStringList form_budb::panelYearCaptions() const {
    QStringList out;
    for (int i = 1; i <= 3; ++i) {
        out << QStringLiteral("%1 год:").arg(s_.pub.m_year + i);
    }
    return out;
}

void form_budb::chooseVidb(int row) {
    vidb.choose(row);
    refreshrecordsource();
}

QString form_budb::podrazdCode() const {
    if (podrazdChosen < 0 || podrazdChosen >= int(podrazd.size())) {
        return {};
    }
    return podrazd[std::size_t(podrazdChosen)].kod;
}

void form_budb::refresh_podrazd() {
    podrazd.clear();
    podrazdChosen = -1;
    auto rows = s_.database().query(
        u"SELECT kod, org FROM sprpodrb WHERE c_org = ? AND fl_year = ? ORDER BY kod",
        {s_.pub.m_kodorg, s_.pub.m_year});
    if (rows) {
        for (const auto& r : *rows) {
            podrazd.push_back({r[0].text(), QStringLiteral("  ") + r[1].text()});
        }
    }
    choosePodrazd(podrazd.empty() ? -1 : 0);
}

void form_budb::choosePodrazd(int row) {
    podrazdChosen = row >= 0 && row < int(podrazd.size()) ? row : -1;
    lblPodrazd = podrazdChosen < 0 ? QString() : podrazd[std::size_t(podrazdChosen)].org;
    int_counter_for_set = 0;
    refreshrecordsource();
    if (podrazdChosen < 0) {
        return;
    }
    auto fill = s_.database().query(
        u"SELECT cstat, vrash FROM sprpodrb WHERE c_org = ? AND fl_year = ? AND rtrim(kod) = ? "
        u"LIMIT 1",
        {s_.pub.m_kodorg, s_.pub.m_year, text::rightTrimmed(podrazdCode())});
    if (fill && !fill->empty()) {
        panel.cstat = (*fill)[0][0].text();
        panel.vrash = (*fill)[0][1].text();
        panel.section = podrazdCode().left(4);
    }
}

void form_budb::refreshrecordsource() {
    const int year = s_.pub.m_year;
    const KindsCondition kinds = kindsCondition(QStringLiteral("b.vidb"), vidb.getvidbcodes());
    const QString table = db::Database::quoteName(table_budb);
    const QString planYear = QStringLiteral("CAST(substr(b.data, 1, 4) AS INTEGER)");
    QString codeColumns;
    QString name;
    QString order;
    QString extra;
    db::Args args{s_.pub.m_kodorg, QDate(year, 1, 1), QDate(year, 12, 31), str_budb};
    args.insert(args.end(), kinds.args.begin(), kinds.args.end());
    if (expenditure()) {
        codeColumns = QStringLiteral(
            "b.statadm || ' ' || b.stat, b.statan, b.statan2, b.statdop, "
            "b.razdel");
        name = QStringLiteral(
                   "(SELECT n.im FROM tsp14 n WHERE n.stat = b.stat AND n.fl_year = %1 "
                   "LIMIT 1)")
                   .arg(planYear);
        order = QStringLiteral("b.razdel, b.stat, b.cstat, b.vrash");
        extra = QStringLiteral(" AND trim(b.podrazd) = ?");
        args.push_back(podrazdCode().trimmed());
    } else {
        codeColumns = str_budb == kIncomePlan
                          ? QStringLiteral("b.razdel, b.statan, ' ', b.statdop, ' '")
                          : QStringLiteral("b.razdel, ' ', ' ', b.statdop, ' '");
        name = QStringLiteral(
                   "(SELECT n.im FROM %1 n WHERE n.fl_year = %2 AND %3 ORDER BY "
                   "n.razdel LIMIT 1)")
                   .arg(namingClassifier(str_budb), planYear,
                        codeNameCondition(str_budb, QStringLiteral("b"), QStringLiteral("n")));
        order = QStringLiteral("b.razdel");
    }
    const QString sql =
        QStringLiteral(
            "SELECT %1, b.cstat, b.vrash, b.koran, b.koran2, b.koran3, "
            "coalesce((SELECT e.kod FROM table_enumerate e WHERE e.gr = '010' AND e.c_tab = "
            "b.id_means LIMIT 1), ?) AS meanstype, coalesce(%2, '') AS im, b.sum1, b.sum2, "
            "b.sum3, b.sum4, b.year2, b.year3, b.year4, b.c_tab, coalesce(b.id_means, 0), "
            "coalesce(b.statadm, ''), coalesce(b.stat, '') FROM %3 b WHERE b.c_org = ? AND b.data "
            "BETWEEN ? AND ? AND b.fl_what = ? AND %4%5 "
            "ORDER BY %6")
            .arg(codeColumns, name, table, kinds.sql, extra, order);
    args.insert(args.begin(), QString(60, QLatin1Char(' ')));
    auto result = s_.database().query(sql, args);
    rows_.clear();
    readFailed_ = !result.has_value();
    if (result) {
        for (const auto& r : *result) {
            PlanGridRow g;
            QString* texts[] = {&g.razdel, &g.statan, &g.statan2,   &g.statdop,
                                &g.razd,   &g.cstat,  &g.vrash,     &g.koran,
                                &g.koran2, &g.koran3, &g.meanstype, &g.im};
            int i = 0;
            for (QString* t : texts) {
                *t = r[i++].text();
            }
            Money* sums[] = {&g.sum1, &g.sum2, &g.sum3, &g.sum4, &g.year2, &g.year3, &g.year4};
            for (Money* m : sums) {
                *m = r[i++].fixed<2>();
            }
            g.on_god = g.sum1 + g.sum2 + g.sum3 + g.sum4;
            g.c_tab = r[i++].integer();
            g.id_means = r[i++].integer();
            g.statadm = r[i++].text();
            g.stat = r[i++].text();
            rows_.push_back(std::move(g));
        }
    } else {
        notice(kReadFailed, ui::kIconInformation, kInformation);
        // The one empty row of the grid's columns; the commands see no row in it.
        rows_.push_back(PlanGridRow{});
    }
    current = -1;
    if (!rows_.empty()) {
        if (int_counter_for_set == 0) {
            current = 0;
        } else {
            for (std::size_t i = 0; i < rows_.size(); ++i) {
                if (rows_[i].c_tab == int_counter_for_set) {
                    current = int(i);
                    break;
                }
            }
        }
    }
    cmdCopyToNextYearVisible = year > 2021 && !yearHasRows(s_.database(), tables_, s_.pub.m_kodorg,
                                                           year, str_budb, vidb.getvidbcodes());
}

const PlanGridRow* form_budb::currentRow() const {
    if (current < 0 || current >= int(rows_.size())) {
        return nullptr;
    }
    return &rows_[std::size_t(current)];
}

form_budb::Totals form_budb::totals() const {
    Totals t;
    for (const PlanGridRow& r : rows_) {
        t.sum1 = t.sum1 + r.sum1;
        t.sum2 = t.sum2 + r.sum2;
        t.sum3 = t.sum3 + r.sum3;
        t.sum4 = t.sum4 + r.sum4;
        t.year = t.year + r.on_god;
        t.year2 = t.year2 + r.year2;
        t.year3 = t.year3 + r.year3;
        t.year4 = t.year4 + r.year4;
    }
    return t;
}

void form_budb::quarterNotice() {
    notice(kQuarterNotice, ui::kIconInformation, kInformation);
}

void form_budb::cmdCopyToNextYear() {
    // A failure is told by the error handler; the copy's transaction leaves the year empty.
    copyPreviousYear(s_.database(), tables_, s_.pub.m_kodorg, s_.pub.m_year, str_budb,
                     vidb.getvidbcodes());
    refreshrecordsource();
    focus = Focus::Grid;
}

QString form_budb::amendmentLabel() const {
    const PlanGridRow* r = currentRow();
    const PlanGridRow none;
    const PlanGridRow& row = r ? *r : none;
    const QString code = trimmed(row.razdel);
    return code.left(3) + QStringLiteral("  ") + trimmed(row.razd) + QLatin1Char(' ') +
           trimmed(row.cstat) + QLatin1Char(' ') + trimmed(row.vrash) + QStringLiteral("  ") +
           code.mid(4, 3);
}

std::int64_t form_budb::takeAmendmentKey() {
    const PlanGridRow* r = currentRow();
    int_counter_for_set = r ? r->c_tab : 0;
    return int_counter_for_set;
}

bool form_budb::deleteRow() {
    const PlanGridRow* r = currentRow();
    if (!r || trimmed(r->razdel).isEmpty()) {
        notice(QStringLiteral("Не выбрана запись для удаления"), ui::kIconExclamation, kError);
        return false;
    }
    if (s_.ui().messageBox(QStringLiteral("Удалить запись ?"),
                           ui::kYesNo | ui::kIconQuestion | ui::kDefault1,
                           QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    const std::int64_t key = r->c_tab;
    const int at = current;
    if (!deletePlanRow(s_.database(), tables_, key)) {
        return false;
    }
    if (rows_.size() <= 1) {
        int_counter_for_set = 0;
    } else if (at + 1 < int(rows_.size())) {
        int_counter_for_set = rows_[std::size_t(at + 1)].c_tab;
    } else {
        int_counter_for_set = rows_[std::size_t(at - 1)].c_tab;
    }
    refreshrecordsource();
    if (int_counter_for_set == 0) {
        current = -1;
    }
    focus = Focus::Grid;
    return true;
}

// --- the edit panel ------------------------------------------------------------------------

void form_budb::cmdAdd() {
    if (editing_) {
        save();
    } else {
        startAdd();
    }
}

void form_budb::cmdChange() {
    if (!editing_) {
        startChange();
    }
}

void form_budb::cmdDelete() {
    if (editing_) {
        cancel();
    } else {
        deleteRow();
    }
}

void form_budb::startAdd() {
    const PlanGridRow* r = currentRow();
    int_counter_for_set = r ? r->c_tab : 0;
    Money* sums[] = {&panel.sum1,  &panel.sum2,  &panel.sum3, &panel.sum4,
                     &panel.year2, &panel.year3, &panel.year4};
    for (Money* m : sums) {
        *m = Money();
    }
    editing_ = true;
    addnew_dop = true;
    focus = expenditure() ? Focus::Ekr : Focus::Doh;
}

bool form_budb::startChange() {
    const PlanGridRow* r = currentRow();
    if (!r || trimmed(r->razdel).isEmpty()) {
        notice(QStringLiteral("Не выбрана запись для изменения"), ui::kIconExclamation, kError);
        return false;
    }
    const std::int64_t key = r->c_tab;
    int_counter_for_set = key;
    read_ = shell::RecordStamp(s_.database(), {{QStringLiteral("SELECT * FROM %1 WHERE c_tab = ?")
                                                    .arg(db::Database::quoteName(table_budb)),
                                                {key}}});
    // The panel takes the row as it is now, read after the stamp: what another workstation
    // saved since the grid was read is shown, and what it saves from now on is noticed.
    refreshrecordsource();
    r = currentRow();
    if (!r || r->c_tab != key) {
        notice(QStringLiteral("Запись удалена с другого рабочего места. Список обновлен."),
               ui::kIconExclamation, kError);
        int_counter_for_set = 0;
        refreshrecordsource();
        return false;
    }
    editing_ = true;
    addnew_dop = false;
    if (expenditure()) {
        panel.statadm = r->statadm.trimmed();
        panel.stat = r->stat.trimmed();
        panel.section = r->razd.trimmed();
        panel.cstat = r->cstat.trimmed();
        panel.vrash = r->vrash.trimmed();
    } else {
        panel.docAdm = r->razdel.left(3);
        panel.docCode = r->razdel.mid(4);
        if (str_budb == kIncomePlan) {
            panel.kosgu = r->statan.trimmed();
        }
    }
    if (str_budb != kSourcesPlan) {
        panel.statan = r->statan.trimmed();
        panel.statan2 = r->statan2.trimmed();
    }
    panel.statdop = r->statdop.trimmed();
    panel.koran = r->koran.trimmed();
    panel.koran2 = r->koran2.trimmed();
    panel.koran3 = r->koran3.trimmed();
    panel.id_means = r->id_means;
    panel.meansText = r->meanstype.trimmed();
    panel.sum1 = r->sum1;
    panel.sum2 = r->sum2;
    panel.sum3 = r->sum3;
    panel.sum4 = r->sum4;
    panel.year2 = r->year2;
    panel.year3 = r->year3;
    panel.year4 = r->year4;
    focus = expenditure() ? Focus::Ekr : Focus::Doh;
    return true;
}

void form_budb::panelToBrowse() {
    // The codes stay for the next row, but its own article or income code.
    if (expenditure()) {
        panel.stat.clear();
    } else {
        panel.docCode.clear();
    }
    Money* sums[] = {&panel.sum1,  &panel.sum2,  &panel.sum3, &panel.sum4,
                     &panel.year2, &panel.year3, &panel.year4};
    for (Money* m : sums) {
        *m = Money();
    }
    editing_ = false;
    addnew_dop = false;
}

void form_budb::cancel() {
    panelToBrowse();
    refreshrecordsource();
    focus = Focus::Grid;
}

bool form_budb::duplicate(const QString& vidbCode,
                          const std::vector<std::pair<QString, db::Value>>& v) {
    // The table is asked, not the grid: a row that another workstation saved meanwhile counts.
    const char* const compared[] = {"razdel",  "stat",    "statadm", "cstat",  "vrash", "statan",
                                    "statan2", "statdop", "koran",   "koran2", "koran3"};
    QString sql = QStringLiteral(
                      "SELECT 1 FROM %1 WHERE c_org = ? AND data BETWEEN ? AND ? AND vidb = ? AND "
                      "fl_what = ? AND coalesce(id_means, 0) = ?")
                      .arg(db::Database::quoteName(table_budb));
    std::int64_t means = 0;
    for (const auto& [c, value] : v) {
        if (c == QLatin1String("id_means")) {
            means = value.integer();
        }
    }
    db::Args args{s_.pub.m_kodorg,
                  QDate(s_.pub.m_year, 1, 1),
                  QDate(s_.pub.m_year, 12, 31),
                  vidbCode,
                  str_budb,
                  means};
    for (const char* name : compared) {
        for (const auto& [c, value] : v) {
            if (c == QLatin1String(name)) {
                sql += QStringLiteral(" AND rtrim(%1) = ?").arg(c);
                args.push_back(text::rightTrimmed(value.text()));
            }
        }
    }
    if (expenditure()) {
        sql += QStringLiteral(" AND trim(podrazd) = ?");
        args.push_back(podrazdCode().trimmed());
    }
    if (!addnew_dop) {
        sql += QStringLiteral(" AND c_tab <> ?");
        args.push_back(int_counter_for_set);
    }
    return s_.database().scalar(sql + QStringLiteral(" LIMIT 1"), args).has_value();
}

bool form_budb::save() {
    if (!editing_) {
        return false;
    }
    if (!s_.oadm.CheckOrganisationChosen()) {
        return false;
    }
    const QString kind = vidb.get_kod();
    if (kind.isEmpty()) {
        notice(QStringLiteral("Выберите вид бюджета, на который занести данные."),
               ui::kIconInformation, kInformation);
        return false;
    }
    QString razdel, podr, statadm, stat, cstat, vrash, statan, statan2;
    const QString statdop = panel.statdop.trimmed();
    if (expenditure()) {
        podr = podrazdCode().trimmed();
        statadm = panel.statadm.trimmed();
        stat = panel.stat.trimmed();
        razdel = panel.section.trimmed();
        cstat = panel.cstat.trimmed();
        vrash = panel.vrash.trimmed();
        statan = panel.statan.trimmed();
        statan2 = panel.statan2.trimmed();
        if (stat.isEmpty()) {
            notice(QStringLiteral("Выберите статью экономической классификации расходов."),
                   ui::kIconExclamation, kError);
            focus = Focus::Ekr;
            return false;
        }
        if (cstat.isEmpty()) {
            notice(QStringLiteral("Целевую статью желательно поставить сразу !!!"),
                   ui::kIconInformation, kWarning);
        }
        if (vrash.isEmpty()) {
            notice(QStringLiteral("Вид расходов желательно поставить сразу !!!"),
                   ui::kIconInformation, kWarning);
        }
    } else {
        // The administrator holds its three places even typed short: the code starts at the
        // fifth, where every reader of razdel looks for it.
        razdel =
            text::rightTrimmed(panel.docAdm.leftJustified(3) + QLatin1Char(' ') + panel.docCode);
        if (str_budb == kIncomePlan) {
            statan = panel.kosgu.trimmed();
        }
    }
    if (razdel.trimmed().isEmpty()) {
        notice(QStringLiteral("Раздел должен быть заполнен !!!"), ui::kIconInformation, kWarning);
        focus = expenditure() ? Focus::Section : Focus::Doh;
        return false;
    }
    std::vector<std::pair<QString, db::Value>> values{
        {"razdel", razdel},       {"stat", stat},
        {"statadm", statadm},     {"cstat", cstat},
        {"vrash", vrash},         {"statan", statan},
        {"statan2", statan2},     {"statdop", statdop},
        {"koran", panel.koran},   {"koran2", panel.koran2},
        {"koran3", panel.koran3}, {"id_means", panel.id_means},
        {"sum1", panel.sum1},     {"sum2", panel.sum2},
        {"sum3", panel.sum3},     {"sum4", panel.sum4},
        {"year2", panel.year2},   {"year3", panel.year3},
        {"year4", panel.year4},   {"data", s_.odate.GetDate()}};
    if (duplicate(kind, values)) {
        notice(QStringLiteral("Такая статья уже существует !!!"), ui::kIconExclamation, kError);
        focus = expenditure() ? Focus::Ekr : Focus::Doh;
        return false;
    }
    // Codes the year's classification lacks are written only when the user says so.
    struct Wrong {
        bool wrong;
        QString text;
        Focus at;
    };
    std::vector<Wrong> asked;
    if (expenditure()) {
        controls::BudgetCodeParts parts(s_.database(), s_.pub);
        auto wrong = [&parts](controls::KbkPart p, const QString& code) {
            return !code.trimmed().isEmpty() &&
                   parts.check(p, code) != controls::BudgetCodeParts::Found::Valid;
        };
        asked = {
            {wrong(controls::KbkPart::EconomicArticle, stat),
             QStringLiteral("Код Экономической статьи классификации расходов - некорректен !!!"),
             Focus::Ekr},
            {wrong(controls::KbkPart::Section, razdel),
             QStringLiteral("Код Раздела функциональной классификации расходов - некорректен !!!"),
             Focus::Section},
            {wrong(controls::KbkPart::TargetArticle, cstat),
             QStringLiteral("Код Целевой статьи расходов - некорректен !!!"), Focus::Cstat},
            {wrong(controls::KbkPart::ExpenseKind, vrash),
             QStringLiteral("Код вида расходов - некорректен !!!"), Focus::Vrash},
        };
    } else {
        const QString variant = str_budb == kIncomePlan ? controls::kIncome : controls::kSource;
        controls::IncomeCodeCheck check(s_.database(), s_.pub, s_.oadm);
        const auto parts = controls::splitIncomeValue(variant, panel.docCode);
        const auto found =
            check.check(controls::incomeVariant(variant, s_.pub).book, parts.body, parts.xvostik);
        asked = {{found.shown.status == 2,
                  QStringLiteral("Код ") +
                      (str_budb == kIncomePlan ? QStringLiteral("Доходов")
                                               : QStringLiteral("Источников")) +
                      QStringLiteral(" - некорректен !!!"),
                  Focus::Doh}};
    }
    for (const Wrong& w : asked) {
        if (w.wrong && !ask(w.text + QStringLiteral("\n\nПодтвердите запись."))) {
            focus = w.at;
            return false;
        }
    }
    db::Database& db = s_.database();
    db::Transaction t(db);
    if (!t.isActive()) {
        notice(kWriteFailed, ui::kIconExclamation, kError);
        return false;
    }
    if (!addnew_dop && read_.refuses(t, s_.ui())) {
        // The panel stays in edit state with what was typed.
        return false;
    }
    // Asked again under the write lock: another workstation may have saved the same article
    // while the questions were on the screen.
    if (duplicate(kind, values)) {
        t.rollback();
        notice(QStringLiteral("Такая статья уже существует !!!"), ui::kIconExclamation, kError);
        focus = expenditure() ? Focus::Ekr : Focus::Doh;
        return false;
    }
    bool written = false;
    if (addnew_dop) {
        values.insert(
            values.end(),
            {{"c_org", s_.pub.m_kodorg}, {"vidb", kind}, {"podrazd", podr}, {"fl_what", str_budb}});
        written = db.insert(table_budb, values);
        if (written) {
            int_counter_for_set = s_.oorg.iGetIdNew(table_budb, QStringLiteral("c_tab"));
            written = int_counter_for_set > 0 && t.commit();
        }
    } else {
        written = db.update(table_budb, values, u"c_tab = ?", {int_counter_for_set}) &&
                  db.changes() == 1 && t.commit();
    }
    if (!written) {
        t.rollback();
    }
    if (!written) {
        notice(kWriteFailed, ui::kIconExclamation, kError);
        return false;
    }
    cancel();
    return true;
}

bool form_budb::leaveStAn(const QString& text, const QString& stat) const {
    if (!editing_ || !validbudb || text.trimmed().isEmpty() || !expenditure()) {
        return true;
    }
    return s_.database()
        .scalar(
            u"SELECT 1 FROM table_stat_an WHERE rtrim(stat) = ? AND rtrim(kod) = ? AND "
            u"fl_year = ? LIMIT 1",
            {stat.trimmed(), text.trimmed(), s_.pub.m_year})
        .has_value();
}

bool form_budb::leaveStDop(const QString& text) const {
    if (!editing_ || !validbudb || text.trimmed().isEmpty()) {
        return true;
    }
    return s_.database()
        .scalar(u"SELECT 1 FROM table_stat_dop WHERE rtrim(kod) = ? LIMIT 1", {text.trimmed()})
        .has_value();
}

void form_budb::leaveKorAn(int n, const QString& text) {
    if (text.trimmed().isEmpty() || n < 1 || n > 3) {
        return;
    }
    const QString table =
        n == 1 ? QStringLiteral("table_spr_koran") : QStringLiteral("table_spr_koran%1").arg(n);
    if (!s_.database()
             .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE rtrim(kod) = ? LIMIT 1").arg(table),
                     {text.trimmed()})
             .has_value()) {
        notice(QStringLiteral("нет такой позиции \"Кор.Ан.%1\" в справочнике !").arg(n),
               ui::kIconInformation, kError);
    }
}

void form_budb::clearMeans() {
    panel.id_means = 0;
    panel.meansText.clear();
}

bool form_budb::ask(const QString& question) {
    return s_.ui().messageBox(question, ui::kYesNo | ui::kIconStop | ui::kDefault2,
                              QStringLiteral(" Подтверждение")) == ui::kAnswerYes;
}

void form_budb::notice(const QString& text, int icon, const QString& caption) {
    s_.ui().messageBox(text, ui::kOk | icon, caption);
}

}  // namespace vorn::budget
