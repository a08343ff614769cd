#include "materials/fixedassets/operations/asset_operations.h"

#include "shell/services/session.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace vorn::materials::fixedassets {
namespace {

const QString kInformation = QStringLiteral(" Информация");
const QString kWarning = QStringLiteral(" Предупреждение");

// The rows of a document beside its operations: off-balance rows and item attributes, each
// tied to an operation by its place in the document's list.
struct OffBalance {
    std::size_t op = 0;
    QString kodmat;
    Quantity kolm;
    Money summ;
    QString kodxr, kodmol;  // an arrival on the off-balance account
};
struct Extras {
    QDate date;
    QString vidb;
    QString sch;
    int org = 0;
    std::vector<OffBalance> arrivals;
    QStringList disposed;        // date_out set to the document date
    std::optional<bool> leased;  // fl_arenda of these items, with the note
    QStringList leasedItems;
    std::vector<std::pair<std::size_t, QString>> returned;  // the departures found for them
};

QString itemCondition() {
    return QStringLiteral("c_mat IN (SELECT c_tab FROM materspr WHERE trim(kod) = ?)");
}

bool writeExtras(db::Database& db, const Extras& e, std::int64_t counter,
                 const std::vector<std::int64_t>& ids) {
    for (const OffBalance& a : e.arrivals) {
        if (!db.insert(u"table_mater_zabal", {{"counter", counter},
                                              {"id", ids.at(a.op)},
                                              {"kodmat", a.kodmat},
                                              {"kolm", a.kolm},
                                              {"summ", a.summ},
                                              {"kodxr", a.kodxr},
                                              {"kodmol", a.kodmol},
                                              {"vidb", e.vidb},
                                              {"sch", e.sch},
                                              {"data", e.date},
                                              {"c_org", e.org}})) {
            return false;
        }
    }
    for (const auto& [op, kodmat] : e.returned) {
        // What the item holds on the lease accounts up to the document's date, per place,
        // person, account and budget kind; the first total that is not nil goes back.
        auto held = db.query(
            u"SELECT place, person, sch, vidb, vsumq(kolm) AS kolm, vsum(summ) AS summ FROM ("
            u" SELECT trim(kodxr) AS place, trim(kodmol) AS person, trim(sch) AS sch,"
            u" trim(vidb) AS vidb, kolm, summ FROM table_mater_zabal"
            u" WHERE c_org = ? AND trim(kodmat) = ? AND trim(sch) IN ('025', '026') AND data <= ?"
            u" AND trim(kodxr) <> ''"
            u" UNION ALL"
            u" SELECT trim(kodxr2), trim(kodmol2), trim(sch), trim(vidb), -kolm, -summ"
            u" FROM table_mater_zabal"
            u" WHERE c_org = ? AND trim(kodmat) = ? AND trim(sch) IN ('025', '026') AND data <= ?"
            u" AND trim(kodxr2) <> '')"
            u" GROUP BY place, person, sch, vidb ORDER BY place, person, sch, vidb",
            {e.org, kodmat.trimmed(), e.date, e.org, kodmat.trimmed(), e.date});
        if (!held) {
            return false;
        }
        for (const auto& r : *held) {
            const Quantity kolm = r[4].quantity();
            const Money summ = r[5].money();
            if (kolm.isZero() && summ.isZero()) {
                continue;
            }
            if (!db.insert(u"table_mater_zabal", {{"counter", counter},
                                                  {"id", ids.at(op)},
                                                  {"kodmat", kodmat},
                                                  {"kolm", kolm},
                                                  {"summ", summ},
                                                  {"kodxr2", r[0].text()},
                                                  {"kodmol2", r[1].text()},
                                                  {"vidb", r[3].text()},
                                                  {"sch", r[2].text()},
                                                  {"data", e.date},
                                                  {"c_org", e.org}})) {
                return false;
            }
            break;
        }
    }
    for (const QString& kodmat : e.disposed) {
        if (!db.exec(
                QStringLiteral("UPDATE materspr_dop2 SET date_out = ? WHERE ") + itemCondition(),
                {e.date, kodmat.trimmed()})) {
            return false;
        }
    }
    if (e.leased) {
        const QString line =
            (*e.leased ? QStringLiteral("Сдано в Аренду ") : QStringLiteral("Возврат из Аренды ")) +
            e.date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("\r\n");
        for (const QString& kodmat : e.leasedItems) {
            // The new line above the earlier notes, which lose their outer blanks.
            if (!db.exec(QStringLiteral("UPDATE materspr_dop SET fl_arenda = ?, km_arenda = ? || "
                                        "trim(coalesce(km_arenda, '')) WHERE ") +
                             itemCondition(),
                         {*e.leased, line, kodmat.trimmed()})) {
                return false;
            }
        }
    }
    return true;
}

std::shared_ptr<Extras> extrasOf(const QDate& date, const OperationScope& scope,
                                 const QString& offAccount, int org) {
    auto e = std::make_shared<Extras>();
    e->date = date;
    e->vidb = scope.vidb.trimmed();
    e->sch = offAccount;
    e->org = org;
    return e;
}

documents::MaterialLine materialLine(const char* oper, const QString& kodmat, Quantity kolm,
                                     Money summ, const QString& kodxr, const QString& kodmol) {
    documents::MaterialLine l;
    l.kodoper = QString::fromLatin1(oper);
    l.kodmat = kodmat;
    l.kolmat = kolm;
    l.summat = summ;
    l.kodxr = kodxr;
    l.kodmol = kodmol;
    return l;
}

}  // namespace

QString assetOperationCode(const QString& account, bool intangible) {
    const QString a = account.trimmed();
    QString code = QStringLiteral("310");
    if (a.startsWith(u"102") || a.left(6) == u"108 54") {
        code = QStringLiteral("320");
    }
    if (a.startsWith(u"103") || a.left(6) == u"108 55") {
        code = QStringLiteral("330");
    }
    if (intangible && a.left(5) == u"111 6") {
        code = QStringLiteral("352");
    }
    return code;
}

Money lowerLimit(int year) {
    return Money::fromWhole(year >= 2018 ? 10000 : 3000);
}

bool unitWithin(Money balance, Quantity quantity, Money limit) {
    // balance / quantity <= limit, with no rounding of the quotient: both sides at 10^-5.
    const __int128 left = static_cast<__int128>(balance.units()) * 1000;
    const __int128 right = static_cast<__int128>(limit.units()) * quantity.units();
    return left <= right;
}

bool AssetOperations::runs(const QString& code) {
    const QString c = code.trimmed();
    return c == u"2" || c == u"7" || c == u"8" || c == u"15" || c == u"16";
}

bool AssetOperations::run(const QString& code, const OperationScope& scope) {
    const QString c = code.trimmed();
    written.reset();
    if (c == u"2" || c == u"7") {
        return writeOff(scope, c == u"7");
    }
    if (c == u"8") {
        return move(scope);
    }
    if (c == u"15" || c == u"16") {
        return lease(scope, c == u"16");
    }
    return false;
}

QString AssetOperations::setting(const char* key, bool perOrganisation, const char* byDefault) {
    return s_.oadm
        .SelectParameter(QString::fromLatin1(key),
                         perOrganisation ? shell::KeyPart(true) : shell::KeyPart(), {},
                         QString::fromUtf8(byDefault))
        .trimmed();
}

void AssetOperations::warning(const QString& text) {
    s_.ui().messageBox(text, ui::kOk + ui::kIconInformation, kWarning);
}

void AssetOperations::noMarkedRows() {
    s_.ui().messageBox(QStringLiteral("Нет помеченных ОС для данной операции !!!\n\nПометка "
                                      "производится \"Пробелом\""),
                       ui::kOk + ui::kIconInformation, kInformation);
}

bool AssetOperations::commonChecks(const OperationScope& scope) {
    if (!s_.oadm.CheckDateClosePeriod(s_.odate.GetDate())) {
        return false;
    }
    const auto tell = [&](const char* text) {
        s_.ui().messageBox(QString::fromUtf8(text), ui::kOk + ui::kIconInformation, kInformation);
        return false;
    };
    if (scope.vidb.trimmed().isEmpty()) {
        return tell("Данную операцию можно проводить только по определенному виду бюджета !!!");
    }
    const QString account = scope.account.trimmed();
    if (account.isEmpty()) {
        return tell("Данную операцию можно проводить только по определенному счету !!!");
    }
    if (account.size() < 6 || account.at(5) == u'0') {
        return tell("По итоговому счету операцию проводить нельзя !!!");
    }
    return true;
}

bool AssetOperations::confirm(const QString& question) {
    return s_.ui().messageBox(question, ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                              QStringLiteral(" Подтверждение")) == ui::kAnswerYes;
}

std::vector<PlaceGroup> AssetOperations::placeGroups(
    const OperationScope& scope, const std::function<bool(const SourceRow&)>& take) {
    using Key = std::tuple<QString, QString, QString, QString, QString>;
    std::map<Key, PlaceGroup> groups;
    std::map<QString, std::optional<QString>> subdivisions;  // a place's, or none elsewhere
    for (const SourceRow& r : scope.rows) {
        // An asset written off or passed on within the period keeps its row, which Ctrl+A
        // marks with the others; it holds nothing to write off, move or lease again.
        if (!take(r) || (r.kolm_ok.isZero() && r.summ_ok.isZero() && r.cena_ok.isZero())) {
            continue;
        }
        const QString place = r.kodxr.trimmed();
        auto found = subdivisions.find(place);
        if (found == subdivisions.end()) {
            auto sub = s_.database().scalar(
                u"SELECT podrazd FROM mestxr WHERE trim(kod) = ? AND c_org = ? LIMIT 1",
                {place, s_.pub.m_kodorg});
            found = subdivisions
                        .emplace(place, sub ? std::optional(sub->text().trimmed()) : std::nullopt)
                        .first;
        }
        if (!found->second) {
            continue;
        }
        const bool band = scope.filterOnKoran;
        const Key key{place, *found->second, band ? r.koran.trimmed() : QString(),
                      band ? r.koran2.trimmed() : QString(), band ? r.koran3.trimmed() : QString()};
        PlaceGroup& g = groups[key];
        std::tie(g.kodxr, g.podrazd, g.koran, g.koran2, g.koran3) = key;
        g.items.push_back(r);
    }
    std::vector<PlaceGroup> out;
    for (auto& [key, g] : groups) {
        out.push_back(std::move(g));
    }
    return out;
}

std::optional<std::vector<PlaceGroup>> AssetOperations::markedGroups(const OperationScope& scope) {
    auto groups = placeGroups(scope, [](const SourceRow& r) { return r.fl_sel; });
    if (groups.empty()) {
        noMarkedRows();
        return std::nullopt;
    }
    if (!subdivisionsValid(groups)) {
        return std::nullopt;
    }
    return groups;
}

bool AssetOperations::subdivisionsValid(const std::vector<PlaceGroup>& groups) {
    for (const PlaceGroup& g : groups) {
        if (!s_.oorg.Check_Podrazdel(g.kodxr)) {
            return false;
        }
    }
    return true;
}

bool AssetOperations::placeHasPerson(const QString& place, const QString& person) {
    return !place.trimmed().isEmpty() && !person.trimmed().isEmpty() &&
           !s_.oorg.Get_mol_param(place.trimmed(), person.trimmed(), QStringLiteral("kodmol"))
                .text()
                .trimmed()
                .isEmpty();
}

bool AssetOperations::offBalanceAccount(const QString& account, bool lease) {
    const QString list = lease ? QStringLiteral("substr(sch, 1, 3) IN ('025', '026')")
                               : QStringLiteral(
                                     "substr(sch, 1, 1) = '0' AND substr(sch, 2, 2) "
                                     "NOT IN ('00', '31')");
    const auto found = s_.database().scalar(
        QStringLiteral("SELECT count(*) FROM %1 WHERE fl_year = ? AND trim(sch) = ? AND ")
                .arg(s_.pub.m_gl_schetab) +
            list,
        {s_.pub.m_year, account.trimmed()});
    return !account.trimmed().isEmpty() && found && found->integer() > 0;
}

documents::Operation AssetOperations::classified(const PlaceGroup& g, const OperationScope& scope,
                                                 const QString& statadm) {
    documents::Operation o;
    o.vidb = scope.vidb.trimmed();
    o.podrazd = g.podrazd;
    o.razdel = g.podrazd.left(4);
    o.cstat = s_.oorg.Get_podrazd_param(g.podrazd, QStringLiteral("cstat")).text().trimmed();
    o.vrash = s_.oorg.Get_podrazd_param(g.podrazd, QStringLiteral("vrash")).text().trimmed();
    o.statadm = statadm;
    o.koran = g.koran;
    o.koran2 = g.koran2;
    o.koran3 = g.koran3;
    o.kspad = o.kspak = QStringLiteral("00");
    return o;
}

bool AssetOperations::writeDocument(GeneratedDocument doc) {
    GeneratedRun run(s_);
    run.beforeCommit = beforeCommit;
    const auto done = run.write({std::move(doc)});
    if (!done || done->empty()) {
        return false;
    }
    written = done->front();
    s_.ui().messageBox(QStringLiteral("Акт проведен в документе № \"") + written->numdok +
                           QStringLiteral("\" датой ") +
                           written->date.toString(QStringLiteral("dd.MM.yy")) + QStringLiteral("."),
                       ui::kOk + ui::kIconInformation, kInformation);
    return true;
}

bool AssetOperations::writeOff(const OperationScope& scope, bool lowValue) {
    if (!commonChecks(scope)) {
        return false;
    }
    const int year = s_.pub.m_year;
    const QString account = scope.account.trimmed();
    const QString code = assetOperationCode(account);
    QString expense;
    QString analytic, incomeOn, income, kvr;
    QString variant = QStringLiteral("1");
    QString offBalance, offAccount, samePerson, offPlace, offPerson, onlyMarked, dateOut;
    if (lowValue) {
        expense = setting("set_par7_schkor", false, "401 20 271");
        offBalance = setting("set_par7_chkzab", false, "0");
        offAccount = setting("set_par7_schzab", false, "021");
        samePerson = setting("set_par7_chkmol", false, "1");
        offPlace = setting("set_par7_kodxr", true, "");
        offPerson = setting("set_par7_kodmol", true, "");
        onlyMarked = setting("set_par7_chksel", false, "0");
    } else {
        expense = setting("set_par2_schk", false, "401 20 242");
        analytic = setting("set_par2_schan", true, "");
        variant = setting("set_par2_var_prov", false, "1");
        incomeOn = setting("set_par2_doh_ena", false, "0");
        income = setting("set_par2_doh_val", false, "000 2 07 05000 10 0000 180");
        offBalance = setting("set_par2_chkzab", false, "0");
        offAccount = setting("set_par2_schzab", false, "021");
        if (year >= 2022) {
            kvr = setting("set_par2_kvr_per", true, "");
        }
        dateOut = setting("save_date_out_in_obor", false, "0");
    }
    if (offBalance == u"1" && !offBalanceAccount(offAccount)) {
        warning(QStringLiteral("Выберите счет Забаланса !!!"));
        return false;
    }
    if (lowValue && offBalance == u"1" && samePerson != u"1" &&
        !placeHasPerson(offPlace, offPerson)) {
        warning(QStringLiteral("Выберите МОЛ при передаче на Забаланс !!!"));
        return false;
    }
    const bool writeOffVariant = lowValue || variant == u"1";
    const bool from2018 = year >= 2018;
    const QString question =
        lowValue
            ? (from2018 ? QStringLiteral(
                              "Действительно списать все ОС стоимостью до 10 т.р. из выборки ?")
                        : QStringLiteral(
                              "Действительно списать все ОС стоимостью до 3 т.р. из выборки ?"))
            : QStringLiteral("Действительно ") +
                  (writeOffVariant ? QStringLiteral("списать") : QStringLiteral("передать")) +
                  QStringLiteral(" помеченные ОС ?");
    if (!confirm(question)) {
        return false;
    }
    std::function<bool(const SourceRow&)> take = [](const SourceRow& r) { return r.fl_sel; };
    if (lowValue) {
        const Money limit = lowerLimit(year);
        const bool marked = onlyMarked == u"1";
        // From 2018 the library fund stays unless the rows are marked.
        QStringList library;
        if (from2018 && !marked) {
            if (auto rows = s_.database().query(
                    u"SELECT DISTINCT trim(m.kod) FROM materspr m JOIN materspr_dop d ON "
                    u"d.c_mat = m.c_tab WHERE d.bib_fond")) {
                for (const auto& r : *rows) {
                    library << r[0].text();
                }
            }
        }
        take = [limit, marked, library](const SourceRow& r) {
            return r.gr3 == 1 && r.kolm_ok > Quantity() && r.cena_ok >= Money() &&
                   r.summ_ok >= Money() && unitWithin(r.cena_ok, r.kolm_ok, limit) &&
                   (!marked || r.fl_sel) && !library.contains(r.kodmat.trimmed());
        };
    }
    const std::vector<PlaceGroup> groups = placeGroups(scope, take);
    if (groups.empty()) {
        if (lowValue) {
            s_.ui().messageBox(
                from2018 ? QStringLiteral("В текущей выборке нет ОС стоимостью до 10 т.р. !!!")
                         : QStringLiteral("В текущей выборке нет ОС стоимостью до 3 т.р. !!!"),
                ui::kOk + ui::kIconInformation, kInformation);
        } else {
            noMarkedRows();
        }
        return false;
    }
    if (!subdivisionsValid(groups)) {
        return false;
    }

    GeneratedDocument doc;
    const QString kindPart = expense.mid(7, 3);
    doc.koddok = lowValue ? QStringLiteral("43")
                 : (kindPart == u"241" || kindPart == u"242" || kindPart == u"251")
                     ? QStringLiteral("41")
                     : QStringLiteral("43");
    doc.date = lowValue ? s_.odate.GetEndDay(scope.upper.month()).addDays(-1) : s_.odate.GetDate();
    doc.soder =
        lowValue ? (from2018 ? QStringLiteral("Акт списания ОС до 10 т.р. по сч. ")
                             : QStringLiteral("Акт списания ОС до 3 т.р. по сч. "))
                 : QStringLiteral("Акт ") +
                       (writeOffVariant ? QStringLiteral("списания") : QStringLiteral("передачи")) +
                       QStringLiteral(" ОС по сч. ");
    doc.soder += account.left(6) + QStringLiteral(" (из оборотки)");
    const QString statadm = s_.oorg.Get_statadm(s_.pub.m_kodorg, scope.vidb.trimmed());
    const QString credit = account.left(7) + QLatin1Char('4') + code.right(2);
    const QString debit = expense.startsWith(u"304 06") ? QStringLiteral("304 06 830") : expense;
    const QString depreciation = s_.oerror.get_sch_os_amort(credit, QStringLiteral("K"));
    const QString statan2 =
        (!lowValue && year >= 2022 && s_.oerror.IS_Peredacha(expense, QStringLiteral("101")))
            ? kvr
            : QString();
    const bool onDebitPlace = debit.startsWith(u"104") || debit.startsWith(u"106");

    auto extras = extrasOf(doc.date, scope, offAccount, s_.pub.m_kodorg);
    for (const PlaceGroup& g : groups) {
        documents::OperationValue main;
        main.row.op = classified(g, scope, statadm);
        main.row.op.schd = debit;
        main.row.op.schk = credit;
        main.row.op.stat = code;
        main.row.op.statan2 = statan2;
        if (!lowValue && !analytic.isEmpty()) {
            main.row.op.kspad = QStringLiteral("03");
            main.row.op.kodad = analytic;
        }
        if (!lowValue && incomeOn == u"1") {
            main.row.op.andopd = QStringLiteral("Д");
            main.row.op.kodandopd = income;
        }
        documents::OperationValue amort;
        amort.row.op = classified(g, scope, statadm);
        amort.row.op.schd = depreciation;
        amort.row.op.stat = code;
        amort.row.op.statan2 = statan2;
        if (writeOffVariant) {
            amort.row.op.schk = credit;
        } else {
            amort.row.op.schk =
                expense.startsWith(u"304 06") ? QStringLiteral("304 06 730") : expense;
        }
        if (!amort.row.op.schk.startsWith(u'1')) {
            amort.row.op.kspak = main.row.op.kspad;
            amort.row.op.kodak = main.row.op.kodad;
            amort.row.op.andopk = main.row.op.andopd;
            amort.row.op.kodandopk = main.row.op.kodandopd;
        }
        const std::size_t mainAt = doc.operations.size();
        bool anyDepreciation = false;
        for (const SourceRow& r : g.items) {
            const Money value = writeOffVariant ? r.summ_ok : r.cena_ok;
            if (onDebitPlace) {
                main.lines.push_back(
                    materialLine("20", r.kodmat, r.kolm_ok, value, r.kodxr, r.kodmol));
            }
            main.lines.push_back(materialLine("30", r.kodmat, r.kolm_ok, value, r.kodxr, r.kodmol));
            if (writeOffVariant && offBalance == u"1") {
                const bool own = !lowValue || samePerson == u"1";
                extras->arrivals.push_back({mainAt, r.kodmat, r.kolm_ok, r.cena_ok,
                                            own ? r.kodxr : offPlace, own ? r.kodmol : offPerson});
            }
            if (!r.am_nach.isZero()) {
                anyDepreciation = true;
                amort.lines.push_back(
                    materialLine("20", r.kodmat, Quantity(), r.am_nach, r.kodxr, r.kodmol));
                if (writeOffVariant) {
                    amort.lines.push_back(
                        materialLine("30", r.kodmat, Quantity(), r.am_nach, r.kodxr, r.kodmol));
                }
                amort.row.op.sumop += r.am_nach;
            }
            if (!lowValue && dateOut == u"1") {
                extras->disposed << r.kodmat;
            }
            main.row.op.sumop += value;
        }
        doc.operations.push_back(std::move(main));
        if (anyDepreciation) {
            doc.operations.push_back(std::move(amort));
        }
    }
    doc.rows = [extras](db::Database& db, std::int64_t counter,
                        const std::vector<std::int64_t>& ids) {
        return writeExtras(db, *extras, counter, ids);
    };
    return writeDocument(std::move(doc));
}

bool AssetOperations::move(const OperationScope& scope) {
    if (!commonChecks(scope)) {
        return false;
    }
    const QString place = setting("set_par8_kodxr", true, "");
    const QString person = setting("set_par8_kodmol", true, "");
    if (!placeHasPerson(place, person)) {
        warning(QStringLiteral("Выберите МОЛ, на которого переносим ОС !!!"));
        return false;
    }
    if (!confirm(QStringLiteral("Действительно переместить помеченные ОС ?"))) {
        return false;
    }
    const auto found = markedGroups(scope);
    if (!found) {
        return false;
    }
    const std::vector<PlaceGroup>& groups = *found;
    const QString account = scope.account.trimmed();
    const QString code = assetOperationCode(account);
    GeneratedDocument doc;
    doc.koddok = QStringLiteral("90");
    doc.date = s_.odate.GetDate();
    doc.soder = QStringLiteral("Вн. перемещение ОС по сч. ") + account.left(6) +
                QStringLiteral(" (из оборотки)");
    const QString statadm = s_.oorg.Get_statadm(s_.pub.m_kodorg, scope.vidb.trimmed());
    for (const PlaceGroup& g : groups) {
        documents::OperationValue main;
        main.row.op = classified(g, scope, statadm);
        main.row.op.schd = main.row.op.schk = account.left(7) + code;
        main.row.op.stat = code;
        for (const SourceRow& r : g.items) {
            main.lines.push_back(materialLine("20", r.kodmat, r.kolm_ok, r.summ_ok, place, person));
            main.lines.push_back(
                materialLine("30", r.kodmat, r.kolm_ok, r.summ_ok, r.kodxr, r.kodmol));
        }
        doc.operations.push_back(std::move(main));
    }
    return writeDocument(std::move(doc));
}

bool AssetOperations::lease(const OperationScope& scope, bool back) {
    if (!commonChecks(scope)) {
        return false;
    }
    const QString place = setting("set_par14_kodxr", true, "");
    const QString person = setting("set_par14_kodmol", true, "");
    const QString offAccount = setting("set_par14_schzab", false, "025");
    if (!placeHasPerson(place, person)) {
        warning(QStringLiteral("Выберите МОЛ, на которого переносим ОС !!!"));
        return false;
    }
    if (!back && !offBalanceAccount(offAccount, true)) {
        warning(QStringLiteral("Выберите счет Забаланса !!!"));
        return false;
    }
    if (!confirm(back ? QStringLiteral("Действительно Вернуть помеченное арендованное ОС ?")
                      : QStringLiteral("Действительно Передать помеченное ОС в Аренду ?"))) {
        return false;
    }
    const auto found = markedGroups(scope);
    if (!found) {
        return false;
    }
    const std::vector<PlaceGroup>& groups = *found;
    const QString account = scope.account.trimmed();
    // A 111 6 account keeps 310 here.
    const QString code = assetOperationCode(account, false);
    GeneratedDocument doc;
    doc.koddok = QStringLiteral("90");
    doc.date = s_.odate.GetDate();
    doc.soder = (back ? QStringLiteral("Возврат арендованного ОС по сч. ")
                      : QStringLiteral("Передача ОС в Аренду по сч. ")) +
                account.left(6) + QStringLiteral(" (из оборотки)");
    const QString statadm = s_.oorg.Get_statadm(s_.pub.m_kodorg, scope.vidb.trimmed());
    auto extras = extrasOf(doc.date, scope, offAccount, s_.pub.m_kodorg);
    extras->leased = !back;
    for (const PlaceGroup& g : groups) {
        documents::OperationValue op;
        op.row.op = classified(g, scope, statadm);
        op.row.op.schd = account.left(7) + code;
        op.row.op.schk = account.left(7) + QLatin1Char('4') + code.right(2);
        op.row.op.stat = code;
        const std::size_t at = doc.operations.size();
        for (const SourceRow& r : g.items) {
            op.lines.push_back(materialLine("20", r.kodmat, r.kolm_ok, r.summ_ok, place, person));
            op.lines.push_back(
                materialLine("30", r.kodmat, r.kolm_ok, r.summ_ok, r.kodxr, r.kodmol));
            if (back) {
                extras->returned.emplace_back(at, r.kodmat);
            } else {
                extras->arrivals.push_back({at, r.kodmat, r.kolm_ok, r.cena_ok, place, person});
            }
            extras->leasedItems << r.kodmat;
        }
        doc.operations.push_back(std::move(op));
    }
    doc.rows = [extras](db::Database& db, std::int64_t counter,
                        const std::vector<std::int64_t>& ids) {
        return writeExtras(db, *extras, counter, ids);
    };
    return writeDocument(std::move(doc));
}

}  // namespace vorn::materials::fixedassets
