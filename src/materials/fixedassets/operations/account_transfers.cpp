#include "materials/fixedassets/operations/account_transfers.h"

#include "materials/fixedassets/operations/fixedasset_postings.h"
#include "shell/services/cls_date.h"
#include "shell/services/session.h"

#include <map>
#include <memory>
#include <tuple>

namespace vorn::materials::fixedassets {
namespace {

const QString kInformation = QStringLiteral(" Информация");
const QString kWarning = QStringLiteral(" Предупреждение");
const QString kFailed =
    QStringLiteral("При выполнении операции возникли ошибки. Операция не выполнена.");
// The additional income code of an acceptance from the treasury accounts.
const QString kTreasuryIncomeCode = QStringLiteral("000 2 07 05030 10 0000 150");

// The first six characters of an account without the blank: 101 34 000 gives 10134.
QString accountPart(const QString& account) {
    return account.trimmed().left(6).remove(QLatin1Char(' '));
}

bool noDepreciationAccount(const QString& account) {
    const QString a = account.trimmed();
    return a.isEmpty() || a == u"000";
}

documents::MaterialLine line(const char* oper, const SourceRow& r, bool quantity, Money summ,
                             const QString& kodxr, const QString& kodmol) {
    documents::MaterialLine l;
    l.kodoper = QString::fromLatin1(oper);
    l.kodmat = r.kodmat;
    l.kolmat = quantity ? r.kolm_ok : Quantity();
    l.summat = summ;
    l.kodxr = kodxr;
    l.kodmol = kodmol;
    return l;
}

// A place's subdivision with its codes of the working year.
struct Classification {
    QString podrazd, razdel, cstat, vrash;
    bool found = false;
};

Classification classificationOf(shell::Session& s, const QString& place) {
    Classification c;
    auto sub =
        s.database().scalar(u"SELECT podrazd FROM mestxr WHERE trim(kod) = ? AND c_org = ? LIMIT 1",
                            {place.trimmed(), s.pub.m_kodorg});
    if (!sub) {
        return c;
    }
    auto row = s.database().query(
        u"SELECT cstat, vrash FROM sprpodrb WHERE trim(kod) = ? AND c_org = ? AND fl_year = ? "
        u"LIMIT 1",
        {sub->text().trimmed(), s.pub.m_kodorg, s.pub.m_year});
    if (!row || row->empty()) {
        return c;
    }
    c.podrazd = sub->text().trimmed();
    c.razdel = c.podrazd.left(4);
    c.cstat = (*row)[0][0].text().trimmed();
    c.vrash = (*row)[0][1].text().trimmed();
    c.found = true;
    return c;
}

void classify(documents::Operation& o, const Classification& c) {
    o.podrazd = c.podrazd;
    o.razdel = c.razdel;
    o.cstat = c.cstat;
    o.vrash = c.vrash;
}

// One place group of a pair with what its four rows take.
struct PairGroup {
    PlaceGroup place;
    Classification source, target;
    TransferAccounts accounts;
};

struct Side {
    QString account, kind, item;
};

// The four rows of a place group in the disposal (0) and acceptance (1) documents, with the
// material lines of its items; the depreciation rows left out when `depreciation` is unset.
struct PairRows {
    Side d1, k2, k3, d4;  // the correspondent sides of rows 1 to 4
    QString vidb1, vidb3, statadm1, statadm3;
    QString andop3, andop4;
    bool depreciation = true;
};

void appendGroup(std::vector<GeneratedDocument>& pair, const PairGroup& g, const PairRows& p,
                 const QString& targetPlace, const QString& targetPerson, bool ownPlace) {
    const auto base = [&](const Classification& c, const QString& vidb, const QString& statadm) {
        documents::Operation o;
        classify(o, c);
        o.vidb = vidb;
        o.statadm = statadm;
        o.stat = g.accounts.stat;
        o.koran = g.place.koran;
        o.koran2 = g.place.koran2;
        o.koran3 = g.place.koran3;
        o.kspad = o.kspak = QStringLiteral("00");
        return o;
    };
    documents::OperationValue r1, r2, r3, r4;
    r1.row.op = base(g.source, p.vidb1, p.statadm1);
    r1.row.op.schd = p.d1.account;
    r1.row.op.kspad = p.d1.kind;
    r1.row.op.kodad = p.d1.item;
    r1.row.op.schk = g.accounts.disposal;
    r2.row.op = base(g.source, p.vidb1, p.statadm1);
    r2.row.op.schd = g.accounts.disposalDepreciation;
    r2.row.op.schk = p.k2.account;
    r2.row.op.kspak = p.k2.kind;
    r2.row.op.kodak = p.k2.item;
    r3.row.op = base(g.target, p.vidb3, p.statadm3);
    r3.row.op.schd = g.accounts.receiving;
    r3.row.op.schk = p.k3.account;
    r3.row.op.kspak = p.k3.kind;
    r3.row.op.kodak = p.k3.item;
    if (!p.andop3.isEmpty()) {
        r3.row.op.andopk = QStringLiteral("Д");
        r3.row.op.kodandopk = p.andop3;
    }
    r4.row.op = base(g.target, p.vidb3, p.statadm3);
    r4.row.op.schd = p.d4.account;
    r4.row.op.kspad = p.d4.kind;
    r4.row.op.kodad = p.d4.item;
    r4.row.op.schk = g.accounts.receivingDepreciation;
    if (!p.andop4.isEmpty()) {
        r4.row.op.andopd = QStringLiteral("Д");
        r4.row.op.kodandopd = p.andop4;
    }
    for (const SourceRow& r : g.place.items) {
        const QString place = ownPlace ? r.kodxr : targetPlace;
        const QString person = ownPlace ? r.kodmol : targetPerson;
        r1.lines.push_back(line("30", r, true, r.cena_ok, r.kodxr, r.kodmol));
        r3.lines.push_back(line("20", r, true, r.cena_ok, place, person));
        r1.row.op.sumop += r.cena_ok;
        r3.row.op.sumop += r.cena_ok;
        if (!r.am_nach.isZero()) {
            r2.lines.push_back(line("20", r, false, r.am_nach, r.kodxr, r.kodmol));
            r4.lines.push_back(line("30", r, false, r.am_nach, place, person));
            r2.row.op.sumop += r.am_nach;
            r4.row.op.sumop += r.am_nach;
        }
    }
    pair[0].operations.push_back(std::move(r1));
    if (p.depreciation) {
        pair[0].operations.push_back(std::move(r2));
    }
    pair[1].operations.push_back(std::move(r3));
    if (p.depreciation) {
        pair[1].operations.push_back(std::move(r4));
    }
}

Money depreciationOf(const PlaceGroup& g) {
    Money a;
    for (const SourceRow& r : g.items) {
        a += r.am_nach;
    }
    return a;
}

std::vector<GeneratedDocument> documentPair(const QDate& date, const QString& from,
                                            const QString& to) {
    std::vector<GeneratedDocument> pair(2);
    for (GeneratedDocument& d : pair) {
        d.koddok = QStringLiteral("43");
        d.date = date;
    }
    pair[0].fixedNumber = QStringLiteral("1 - ") + accountPart(from);
    pair[0].soder = QStringLiteral("Выбытие по счету ") + accountPart(from);
    pair[1].fixedNumber = QStringLiteral("2 - ") + accountPart(to);
    pair[1].soder = QStringLiteral("Прием по счету ") + accountPart(to);
    return pair;
}

}  // namespace

QString treasuryIncome(int year) {
    return year >= 2018 ? QString::fromLatin1(kTreasuryIncome) : QStringLiteral("401 10 180");
}

TransferAccounts toTreasury(const shell::cls_Error& rules, const QString& account) {
    const QString a = account.trimmed();
    const QString part = accountPart(a);
    TransferAccounts t;
    t.stat = QStringLiteral("310");
    const QString code = a.startsWith(u"102")   ? QStringLiteral("420")
                         : a.startsWith(u"103") ? QStringLiteral("430")
                                                : QStringLiteral("410");
    t.disposal = a.left(6) + QLatin1Char(' ') + code;
    t.disposalDepreciation = rules.get_sch_os_amort(t.disposal, QStringLiteral("K"));
    const auto depreciationOf = [&](const char* treasury) {
        return rules.get_sch_os_amort(QString::fromLatin1(treasury), QStringLiteral("K"));
    };
    const QChar fifth = part.size() >= 5 ? part.at(4) : QChar();
    if (part.startsWith(u"101") && (fifth == u'1' || fifth == u'2' || fifth == u'3')) {
        t.receiving = QStringLiteral("108 51 310");
        t.receivingDepreciation = depreciationOf("108 51 000");
    } else if (part.startsWith(u"102")) {
        t.receiving = QStringLiteral("108 54 320");
        t.receivingDepreciation = depreciationOf("108 54 000");
    } else if (part.startsWith(u"103")) {
        t.receiving = QStringLiteral("108 55 330");
        t.receivingDepreciation = QStringLiteral("000");
    } else {
        t.receiving = QStringLiteral("108 52 310");
        t.receivingDepreciation = depreciationOf("108 52 000");
    }
    return t;
}

TransferAccounts fromTreasury(const shell::cls_Error& rules, const QString& account,
                              const QString& directoryAccount) {
    const QString a = account.trimmed();
    const QString six = a.left(6);
    TransferAccounts t;
    t.stat = six == u"108 54"   ? QStringLiteral("320")
             : six == u"108 55" ? QStringLiteral("330")
                                : QStringLiteral("310");
    t.disposal = six + QLatin1Char(' ') + QLatin1Char('4') + t.stat.right(2);
    t.disposalDepreciation = rules.get_sch_os_amort(t.disposal, QStringLiteral("K"));
    const QString dir = directoryAccount.trimmed().left(6);
    const QChar x = dir.size() >= 6 ? dir.at(5) : QLatin1Char('0');
    QString head;
    QString codes = QStringLiteral("1");
    if (dir == u"101 01" || dir == u"101 02" || dir == u"101 03") {
        head = QStringLiteral("101 1") + x;
    } else if (dir.startsWith(u"101 0") && x >= u'4' && x <= u'8') {
        head = QStringLiteral("101 3") + x;
    } else if (dir.startsWith(u"102")) {
        head = QStringLiteral("102 30");
        codes = QStringLiteral("2");
    } else if (dir.startsWith(u"103")) {
        head = QStringLiteral("103 1") + x;
        codes = QStringLiteral("3");
    } else {
        head = dir;
    }
    t.receiving = head + QStringLiteral(" 3") + codes + QLatin1Char('0');
    t.receivingDepreciation = rules.get_sch_os_amort(
        head + QStringLiteral(" 4") + codes + QLatin1Char('0'), QStringLiteral("K"));
    return t;
}

std::optional<ConcessionAccounts> concessionAccounts(const QString& account) {
    const QString six = account.trimmed().left(6);
    if (six == u"108 51") {
        return ConcessionAccounts{QStringLiteral("310"), QStringLiteral("108 91 310"),
                                  QStringLiteral("108 51 410"), QStringLiteral("104 51 411")};
    }
    if (six == u"108 52") {
        return ConcessionAccounts{QStringLiteral("310"), QStringLiteral("108 92 310"),
                                  QStringLiteral("108 52 410"), QStringLiteral("104 52 411")};
    }
    if (six == u"108 55") {
        return ConcessionAccounts{QStringLiteral("330"), QStringLiteral("108 95 330"),
                                  QStringLiteral("108 55 430"), QStringLiteral("104 55 411")};
    }
    return std::nullopt;
}

QChar settlementDigit(const QString& kind, bool changing) {
    const bool first = kind.trimmed() == u"1";
    return (first != changing) ? QLatin1Char('1') : QLatin1Char('2');
}

bool withinTypeChange(const QDate& working, const QDate& changed) {
    if (!changed.isValid() || changed == shell::cls_Date::GetEmptyDate()) {
        return false;
    }
    return working <= changed.addDays(10);
}

bool AccountTransfers::runs(const QString& code) {
    const QString c = code.trimmed();
    return c == u"3" || c == u"17" || c == u"18" || c == u"11" || c == u"14";
}

bool AccountTransfers::run(const QString& code, const OperationScope& scope) {
    const QString c = code.trimmed();
    written.clear();
    if (c == u"3" || c == u"17") {
        return treasury(scope, c == u"17");
    }
    if (c == u"18") {
        return concession(scope);
    }
    if (c == u"11" || c == u"14") {
        return settlementPair(scope, c == u"14");
    }
    return false;
}

QString AccountTransfers::setting(const char* key, bool perOrganisation, const QString& byDefault) {
    return s_.oadm
        .SelectParameter(QString::fromLatin1(key),
                         perOrganisation ? shell::KeyPart(true) : shell::KeyPart(), {}, byDefault)
        .trimmed();
}

bool AccountTransfers::tell(const QString& text, const QString& caption) {
    s_.ui().messageBox(text, ui::kOk + ui::kIconInformation, caption);
    return false;
}

bool AccountTransfers::accountChecks(const OperationScope& scope, bool treasuryOnly) {
    if (scope.vidb.trimmed().isEmpty()) {
        return tell(QStringLiteral("Операцию можно проводить только по определенному виду "
                                   "бюджета !!!"),
                    kInformation);
    }
    const QString account = scope.account.trimmed();
    if (account.isEmpty()) {
        return tell(QStringLiteral("Операцию можно проводить только по определенному счету !!!"),
                    kInformation);
    }
    if (treasuryOnly && !account.startsWith(u"108")) {
        return tell(QStringLiteral("Операцию можно проводить только по счету казны !!!"),
                    kInformation);
    }
    if (account.size() < 6 || account.at(5) == u'0') {
        return tell(QStringLiteral("По итоговому счету операцию проводить нельзя !!!"),
                    kInformation);
    }
    return true;
}

bool AccountTransfers::writePair(std::vector<GeneratedDocument> pair, const QString& done) {
    GeneratedRun run(s_);
    run.failureMessage = kFailed;
    run.failureCaption = QStringLiteral(" Ошибка");
    run.beforeCommit = beforeCommit;
    auto out = run.write(std::move(pair));
    if (!out) {
        return false;
    }
    written = *out;
    tell(done, kInformation);
    return true;
}

bool AccountTransfers::treasury(const OperationScope& scope, bool back) {
    if (!s_.oadm.CheckDateClosePeriod(s_.odate.GetDate()) || !accountChecks(scope, back)) {
        return false;
    }
    const QString place = setting("set_par3_kodxr", true, {});
    const QString person = setting("set_par3_kodmol", true, {});
    const QString expense =
        setting("set_par3_schkor", false, QString::fromLatin1(kTreasuryExpense.value));
    const QString item = setting("set_par3_schan", true, {});
    if (!AssetOperations(s_).placeHasPerson(place, person)) {
        return tell(QStringLiteral("В \"Настройках\" не определен МОЛ, которому поставить на "
                                   "учет !!!"),
                    kInformation);
    }
    AssetOperations common(s_);
    const QString undo = QStringLiteral(
        "\n\nОткатить назад будет невозможно !!!, только из "
        "сохраненной копии.");
    if (!common.confirm((back ? QStringLiteral("Действительно вернуть все помеченные ОС со счета "
                                               "казны \"проводками\" ?")
                              : QStringLiteral("Действительно переместить все помеченные ОС на "
                                               "108-й счет \"проводками\" ?")) +
                        undo) ||
        !common.confirm(QStringLiteral("Подтвердите свое решение еще раз !\n\n") +
                        (back ? QStringLiteral("Выполнить перемещение всех помеченных объектов "
                                               "ОС со счета казны ?")
                              : QStringLiteral("Выполнить перемещение всех помеченных объектов "
                                               "ОС на 108-й счет ?")))) {
        return false;
    }
    if (!s_.oorg.Check_Podrazdel(place)) {
        return false;
    }
    const int year = s_.pub.m_year;
    const QString account = scope.account.trimmed();
    const Classification target = classificationOf(s_, place);
    const QString vidb = scope.vidb.trimmed();
    const QString statadm = s_.oorg.Get_statadm(s_.pub.m_kodorg, vidb);

    // The item's directory account splits the groups of a return.
    std::map<QString, QString> directory;
    const auto directoryOf = [&](const QString& kodmat) {
        auto found = directory.find(kodmat);
        if (found == directory.end()) {
            auto sch = s_.database().scalar(
                u"SELECT sch FROM materspr WHERE trim(kod) = ? ORDER BY c_tab LIMIT 1",
                {kodmat.trimmed()});
            found = directory.emplace(kodmat, sch ? sch->text().trimmed() : QString()).first;
        }
        return found->second;
    };
    const auto places = common.placeGroups(
        scope, [](const SourceRow& r) { return r.fl_sel && !r.kodmat.trimmed().isEmpty(); });
    std::vector<PairGroup> groups;
    QStringList leftOut;
    for (const PlaceGroup& p : places) {
        const Classification source = classificationOf(s_, p.kodxr);
        if (!source.found) {
            leftOut << p.kodxr;
            continue;
        }
        if (!back) {
            groups.push_back({p, source, target, toTreasury(s_.oerror, account)});
            continue;
        }
        std::map<QString, PlaceGroup> byDirectory;
        for (const SourceRow& r : p.items) {
            PlaceGroup& g = byDirectory[directoryOf(r.kodmat)];
            if (g.items.empty()) {
                g = p;
                g.items.clear();
            }
            g.items.push_back(r);
        }
        for (auto& [dir, g] : byDirectory) {
            groups.push_back({g, source, target, fromTreasury(s_.oerror, account, dir)});
        }
    }
    if (groups.empty()) {
        if (!leftOut.isEmpty()) {
            tell(QStringLiteral("Помеченные ОС мест хранения ") +
                     leftOut.join(QStringLiteral(", ")) +
                     QStringLiteral(" не перенесены: у подразделения нет данных на ") +
                     QString::number(year) + QStringLiteral(" год."),
                 kInformation);
        }
        return true;
    }
    std::vector<PlaceGroup> checked;
    for (const PairGroup& g : groups) {
        checked.push_back(g.place);
    }
    if (!common.subdivisionsValid(checked)) {
        return false;
    }
    const QString income = treasuryIncome(year);
    const QString expenseKind = item.isEmpty() ? QStringLiteral("00") : QStringLiteral("03");
    auto pair = documentPair(s_.odate.GetDate(), account, account);
    for (const PairGroup& g : groups) {
        PairRows p;
        p.d1 = p.k2 = {expense, expenseKind, item};
        p.k3 = p.d4 = {income, QStringLiteral("03"), item};
        p.vidb1 = p.vidb3 = vidb;
        p.statadm1 = p.statadm3 = statadm;
        p.andop3 = p.andop4 = kTreasuryIncomeCode;
        // An account with no depreciation account takes no depreciation rows, and an asset
        // with depreciation cannot go onto it.
        const QString* none =
            noDepreciationAccount(g.accounts.disposalDepreciation)    ? &g.accounts.disposal
            : noDepreciationAccount(g.accounts.receivingDepreciation) ? &g.accounts.receiving
                                                                      : nullptr;
        if (none) {
            if (!depreciationOf(g.place).isZero()) {
                return tell(QStringLiteral("Для счета ") + *none +
                                QStringLiteral(" не определен счет амортизации !!!"),
                            kInformation);
            }
            p.depreciation = false;
        }
        appendGroup(pair, g, p, place, person, false);
    }
    if (!writePair(std::move(pair), back ? QStringLiteral("Переброска ОС со счета казны по "
                                                          "помеченным ОС выполнена.")
                                         : QStringLiteral("Переброска ОС на 108-й счет по "
                                                          "помеченным ОС выполнена."))) {
        return false;
    }
    if (!leftOut.isEmpty()) {
        tell(QStringLiteral("Помеченные ОС мест хранения ") + leftOut.join(QStringLiteral(", ")) +
                 QStringLiteral(" не перенесены: у подразделения нет данных на ") +
                 QString::number(year) + QStringLiteral(" год."),
             kInformation);
    }
    return true;
}

bool AccountTransfers::concession(const OperationScope& scope) {
    AssetOperations common(s_);
    if (!common.commonChecks(scope)) {
        return false;
    }
    const QString account = scope.account.trimmed();
    if (!account.startsWith(u"108")) {
        return tell(QStringLiteral("Данную операцию можно проводить только по счетам казны !!!"),
                    kInformation);
    }
    const auto accounts = concessionAccounts(account);
    if (!accounts) {
        return tell(QStringLiteral("Передача в Концессию возможна только со счетов 108 51, 108 52, "
                                   "108 55 !!!"),
                    kInformation);
    }
    const QString place = setting("set_par8_kodxr", true, {});
    const QString person = setting("set_par8_kodmol", true, {});
    if (!common.placeHasPerson(place, person)) {
        return tell(QStringLiteral("Выберите МОЛ, на которого переносим ОС !!!"), kWarning);
    }
    if (!common.confirm(
            QStringLiteral("Действительно Передать помеченное ОС казны в Концессию ?"))) {
        return false;
    }
    auto groups = common.placeGroups(
        scope, [](const SourceRow& r) { return r.fl_sel && !r.kodmat.trimmed().isEmpty(); });
    if (groups.empty()) {
        tell(QStringLiteral("Нет помеченных ОС для данной операции !!!\n\nПометка производится "
                            "\"Пробелом\""),
             kInformation);
        return false;
    }
    if (!common.subdivisionsValid(groups)) {
        return false;
    }
    const QString vidb = scope.vidb.trimmed();
    const QString statadm = s_.oorg.Get_statadm(s_.pub.m_kodorg, vidb);
    GeneratedDocument doc;
    doc.koddok = QStringLiteral("41");
    doc.date = s_.odate.GetDate();
    doc.soder = QStringLiteral("Передача ОС казны в Концессию по сч. ") + account.left(6) +
                QStringLiteral(" (из оборотки)");
    struct OffBalance {
        std::size_t op;
        SourceRow row;
    };
    auto offBalance = std::make_shared<std::vector<OffBalance>>();
    for (const PlaceGroup& g : groups) {
        const Classification c = classificationOf(s_, g.kodxr);
        const auto base = [&] {
            documents::Operation o;
            o.podrazd = g.podrazd;
            o.razdel = g.podrazd.left(4);
            o.cstat = c.cstat;
            o.vrash = c.vrash;
            o.vidb = vidb;
            o.statadm = statadm;
            o.stat = accounts->stat;
            o.kspad = o.kspak = QStringLiteral("00");
            return o;
        };
        documents::OperationValue main, amort;
        main.row.op = base();
        main.row.op.schd = accounts->concession;
        main.row.op.schk = accounts->treasury;
        amort.row.op = base();
        amort.row.op.schd = accounts->depreciation;
        amort.row.op.schk = QStringLiteral("104 59 411");
        const std::size_t at = doc.operations.size();
        for (const SourceRow& r : g.items) {
            main.lines.push_back(line("20", r, true, r.cena_ok, place, person));
            main.lines.push_back(line("30", r, true, r.cena_ok, r.kodxr, r.kodmol));
            offBalance->push_back({at, r});
            main.row.op.sumop += r.cena_ok;
            if (!r.am_nach.isZero()) {
                amort.lines.push_back(line("20", r, false, r.am_nach, r.kodxr, r.kodmol));
                amort.lines.push_back(line("30", r, false, r.am_nach, place, person));
                amort.row.op.sumop += r.am_nach;
            }
        }
        const bool depreciation = !amort.lines.empty();
        doc.operations.push_back(std::move(main));
        if (depreciation) {
            doc.operations.push_back(std::move(amort));
        }
    }
    const int org = s_.pub.m_kodorg;
    const QDate date = doc.date;
    doc.rows = [offBalance, place, person, vidb, org, date](db::Database& db, std::int64_t counter,
                                                            const std::vector<std::int64_t>& ids) {
        for (const OffBalance& o : *offBalance) {
            if (!db.insert(u"table_mater_zabal", {{"counter", counter},
                                                  {"id", ids.at(o.op)},
                                                  {"kodmat", o.row.kodmat},
                                                  {"kolm", o.row.kolm_ok},
                                                  {"summ", o.row.cena_ok},
                                                  {"kodxr", place},
                                                  {"kodmol", person},
                                                  {"vidb", vidb},
                                                  {"sch", QStringLiteral("038")},
                                                  {"data", date},
                                                  {"c_org", org}})) {
                return false;
            }
        }
        return true;
    };
    common.beforeCommit = beforeCommit;
    if (!common.writeDocument(std::move(doc))) {
        return false;
    }
    written = {*common.written};
    return true;
}

bool AccountTransfers::settlementPair(const OperationScope& scope, bool changeOfKind) {
    if (!s_.oadm.CheckDateClosePeriod(s_.odate.GetDate())) {
        return false;
    }
    if (!changeOfKind &&
        s_.oadm.SelectParameter(QStringLiteral("2011_plan_sch_"), true, true, QStringLiteral("1"))
                .trimmed() == u"1") {
        return tell(QStringLiteral("Операцию можно проводить только в \"Автономных\" или "
                                   "\"Бюджетных (нового типа)\" учреждениях !!!"),
                    kInformation);
    }
    if (!accountChecks(scope, false)) {
        return false;
    }
    const char* prefix = changeOfKind ? "set_par12_" : "set_par11_";
    const auto key = [&](const char* name) { return QByteArray(prefix) + name; };
    const bool retarget =
        !changeOfKind && setting(key("retam").constData(), true, QStringLiteral("0")) == u"1";
    const QString place = retarget ? setting(key("kodxr").constData(), true, {}) : QString();
    const QString person = retarget ? setting(key("kodmol").constData(), true, {}) : QString();
    const QString settlement =
        setting(key("schkor").constData(), false,
                QString::fromLatin1(changeOfKind ? kBudgetKindSettlement.value
                                                 : kValuableSettlement.value));
    const QString item = setting(key("schan").constData(), true, {});
    const QString source = scope.vidb.trimmed();
    const QString receiving = changeOfKind ? setting("set_par12_vidb", true, QStringLiteral("1"))
                                           : (source == u"1" ? QStringLiteral("4") : source);
    if (retarget && !AssetOperations(s_).placeHasPerson(place, person)) {
        return tell(QStringLiteral("В \"Настройках\" не определен МОЛ/Склад, которому поставить "
                                   "на учет !!!"),
                    kInformation);
    }
    AssetOperations common(s_);
    const QString what = changeOfKind ? QStringLiteral("на другой Вид Бюджета")
                                      : QStringLiteral("в разряд особо ценных");
    if (!common.confirm(QStringLiteral("Действительно перенести все помеченные ОС ") + what +
                        QStringLiteral(" ?")) ||
        !common.confirm(QStringLiteral("Подтвердите свое решение еще раз !\n\nВыполнить перенос "
                                       "всех помеченных объектов ОС ") +
                        what + QStringLiteral(" ?"))) {
        return false;
    }
    if (retarget && !s_.oorg.Check_Podrazdel(place)) {
        return false;
    }
    const Classification target = retarget ? classificationOf(s_, place) : Classification{};
    const auto places = common.placeGroups(
        scope, [](const SourceRow& r) { return r.fl_sel && !r.kodmat.trimmed().isEmpty(); });
    if (places.empty()) {
        return true;
    }
    if (!common.subdivisionsValid(places)) {
        return false;
    }
    const QString account = scope.account.trimmed();
    QString receivingAccount = account;
    if (!changeOfKind && receivingAccount.size() > 4) {
        receivingAccount[4] = QLatin1Char('2');
    }
    const QString statadm1 = s_.oorg.Get_statadm(s_.pub.m_kodorg, source);
    const QString statadm3 =
        changeOfKind ? s_.oorg.Get_statadm(s_.pub.m_kodorg, receiving) : statadm1;

    // The correspondent sides: the debit and credit forms of each document.
    QString d1, k1, d3, k3, kind, analytic;
    if (settlement.startsWith(u"304 06")) {
        const QString d = s_.oerror.convert_sch_dk(settlement, QStringLiteral("D"));
        const QString k = s_.oerror.convert_sch_dk(settlement, QStringLiteral("K"));
        bool changing = true;
        if (!changeOfKind) {
            const QDate changed = shell::shortDateFromText(
                s_.oadm.SelectParameter(QStringLiteral("date_change_plan"), true, true,
                                        shell::shortDateText(shell::cls_Date::GetEmptyDate())));
            changing = withinTypeChange(s_.odate.GetDate(), changed);
        }
        const auto tenth = [&](QString a, const QString& vidb) {
            if (a.size() >= 10) {
                a[9] = settlementDigit(vidb, changing);
            }
            return a;
        };
        d1 = tenth(d, source);
        k1 = tenth(k, source);
        d3 = tenth(d, receiving);
        k3 = tenth(k, receiving);
        kind = QStringLiteral("03");
        analytic = GeneratedRun::kOwnItem;
    } else {
        d1 = k1 = d3 = k3 =
            s_.oerror.convert_sch_dk(settlement, QStringLiteral("D"), QStringLiteral("310"));
        analytic = item;
        kind = item.isEmpty() ? QStringLiteral("00") : QStringLiteral("03");
    }

    auto pair = documentPair(s_.odate.GetDate(), account, receivingAccount);
    TransferAccounts accounts;
    accounts.stat = QStringLiteral("310");
    accounts.disposal = s_.oerror.convert_sch_dk(account, QStringLiteral("K"));
    accounts.disposalDepreciation =
        s_.oerror.get_sch_os_amort(accounts.disposal, QStringLiteral("K"));
    accounts.receiving = s_.oerror.convert_sch_dk(receivingAccount, QStringLiteral("D"));
    accounts.receivingDepreciation =
        changeOfKind ? accounts.disposalDepreciation
                     : s_.oerror.get_sch_os_amort(
                           s_.oerror.convert_sch_dk(receivingAccount, QStringLiteral("K")),
                           QStringLiteral("K"));
    for (const PlaceGroup& p : places) {
        PairGroup g{p, classificationOf(s_, p.kodxr), {}, accounts};
        g.source.podrazd = p.podrazd;
        g.source.razdel = p.podrazd.left(4);
        g.target = retarget ? target : g.source;
        if (!retarget && receiving == u"4") {
            g.target.cstat = QStringLiteral("0000000000");
        }
        PairRows r;
        r.d1 = {d1, kind, analytic};
        r.k2 = {k1, kind, analytic};
        r.k3 = {k3, kind, analytic};
        r.d4 = {d3, kind, analytic};
        r.vidb1 = source;
        r.vidb3 = receiving;
        r.statadm1 = statadm1;
        r.statadm3 = statadm3;
        appendGroup(pair, g, r, place, person, !retarget);
    }
    return writePair(std::move(pair), changeOfKind
                                          ? QStringLiteral("Изменение Бюджета у помеченных ОС "
                                                           "выполнено.")
                                          : QStringLiteral("Перенос ОС в разряд особоценных, по "
                                                           "помеченным ОС выполнен."));
}

}  // namespace vorn::materials::fixedassets
