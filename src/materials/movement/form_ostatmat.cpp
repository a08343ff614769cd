#include "materials/movement/form_ostatmat.h"

#include "platform/db/sql_condition.h"
#include "shell/services/cls_material.h"
#include "shell/services/session.h"

namespace vorn::materials {

form_ostatmat::form_ostatmat(shell::Session& session)
    : vidb(session.database(), session.pub, session.oadm), s_(session) {}

void form_ostatmat::Init() {
    vidb.Init();
    accounts_ = materialAccountGroups(s_.database(), s_.pub.m_year);
    account = accounts_.empty() ? -1 : 0;
    load();
}

QDate form_ostatmat::balanceDate() const {
    return shell::cls_Material(s_.database(), s_.pub, s_.oadm).balanceDate();
}

QString form_ostatmat::accountCode() const {
    return account >= 0 && account < int(accounts_.size()) ? accounts_[std::size_t(account)].sch
                                                           : QString();
}

void form_ostatmat::takePicked(const std::optional<SelectedMol>& picked) {
    if (picked) {
        narrowed = *picked;
        load();
    }
}

void form_ostatmat::clearNarrowing() {
    narrowed = {};
    load();
}

bool form_ostatmat::load() {
    rows_.clear();
    const QString sch = accountCode();
    const QString kind = vidb.get_kod().trimmed();
    if (sch.isEmpty() || kind.isEmpty()) {
        current = -1;
        return true;
    }
    QString where = QStringLiteral("b.datoper = ? AND b.sch = ? AND b.vidb = ?");
    db::Args args{balanceDate(), sch, kind};
    if (!narrowed.kodxr.isEmpty()) {
        where += QStringLiteral(" AND trim(b.kodxr) = ?");
        args.emplace_back(narrowed.kodxr);
    }
    if (!narrowed.kodmol.isEmpty()) {
        where += QStringLiteral(" AND trim(b.kodmol) = ?");
        args.emplace_back(narrowed.kodmol);
    }
    rows_ = readOpeningRows(s_.database(), s_.pub.m_kodorg, where, args,
                            {QStringLiteral("kodmat"), QStringLiteral("kodxr"),
                             QStringLiteral("kodmol")});
    current = rows_.empty() ? -1 : std::clamp(current, 0, int(rows_.size()) - 1);
    return true;
}

std::optional<DviMatCall> form_ostatmat::editCall() {
    if (!s_.oadm.CheckOrganisationChosen()) {
        return std::nullopt;
    }
    // The balances are of the balance date: a closed period keeps them.
    if (!s_.oadm.CheckDateClosePeriod(balanceDate())) {
        return std::nullopt;
    }
    const QString sch = accountCode();
    const QString kind = vidb.get_kod().trimmed();
    if (sch.isEmpty() || kind.isEmpty()) {
        s_.ui().messageBox(QStringLiteral("Выберите счет и один вид бюджета."),
                           ui::kOk + ui::kIconExclamation, QStringLiteral(" Предупреждение"));
        return std::nullopt;
    }
    DviMatCall call;
    call.m_what_run_of_dvimat = 1;
    call.lSch = sch;
    call.lVidb = kind;
    Handed handed{sch, kind, {}};
    for (const OpeningRow& r : readOpeningRows(s_.database(), s_.pub.m_kodorg,
                                               QStringLiteral("b.datoper = ? AND b.sch = ? AND "
                                                              "b.vidb = ?"),
                                               {balanceDate(), sch, kind},
                                               {QStringLiteral("kodmat"), QStringLiteral("kodxr"),
                                                QStringLiteral("kodmol")})) {
        DviMatRow row;
        row.kodoper = QStringLiteral("10");
        row.kodmat = r.kodmat;
        row.kolmat = r.kolm;
        row.summat = r.summ;
        row.kodxr = r.kodxr;
        row.kodmol = r.kodmol;
        row.koran = r.koran;
        row.koran2 = r.koran2;
        row.koran3 = r.koran3;
        row.id_means = r.id_means;
        call.tmpEditMat.push_back(row);
        handed.keys.push_back(r.c_tab);
    }
    handed_ = std::move(handed);
    return call;
}

bool form_ostatmat::store(const DviMatResult& result) {
    if (!handed_ || !result.saved || result.m_what_run_of_dvimat != 99) {
        return false;
    }
    const Handed handed = *handed_;
    handed_.reset();
    db::Database& db = s_.database();
    const QDate date = balanceDate();
    // The period may have been closed while the editor was open.
    if (!s_.oadm.CheckDateClosePeriod(date)) {
        return false;
    }
    db::Transaction t(db);
    bool ok = t.isActive();
    // Another workstation may have changed the same balances since the editor was opened:
    // its rows are gone from under the handed keys or moved to another kind, or it entered
    // the same item, place and person of the kind. Written over, the item's balance would
    // stand twice, or a transfer be undone.
    bool changedElsewhere = false;
    if (ok && !handed.keys.empty()) {
        // Only rows still of the account and kind: one moved to another kind meanwhile stays.
        db::Args args{s_.pub.m_kodorg, date, handed.sch, handed.vidb};
        args.insert(args.end(), handed.keys.begin(), handed.keys.end());
        ok = db.exec(QStringLiteral("DELETE FROM ostatmat WHERE c_org = ? AND datoper = ? AND "
                                    "sch = ? AND vidb = ? AND c_tab IN (%1)")
                         .arg(db::placeholders(qsizetype(handed.keys.size()))),
                     args);
        changedElsewhere = ok && db.changes() != int(handed.keys.size());
    }
    for (const DviMatRow& r : result.tmpEditMat) {
        if (!ok || changedElsewhere) {
            break;
        }
        if (r.kodoper.trimmed() != u"10") {
            continue;
        }
        const auto stored = db.scalar(
            u"SELECT count(*) FROM ostatmat WHERE c_org = ? AND datoper = ? AND trim(kodmat) = ? "
            u"AND trim(kodxr) = ? AND trim(kodmol) = ? AND vidb = ?",
            {s_.pub.m_kodorg, date, r.kodmat.trimmed(), r.kodxr.trimmed(), r.kodmol.trimmed(),
             handed.vidb});
        ok = bool(stored);
        if (ok && stored->integer() > 0) {
            changedElsewhere = true;
            break;
        }
        ok = db.insert(u"ostatmat", {{"c_org", s_.pub.m_kodorg},
                                     {"datoper", date},
                                     {"kodmat", r.kodmat.trimmed()},
                                     {"kodxr", r.kodxr.trimmed()},
                                     {"kodmol", r.kodmol.trimmed()},
                                     {"vidb", handed.vidb},
                                     {"sch", handed.sch},
                                     {"kolm", r.kolmat},
                                     {"summ", r.summat},
                                     {"koran", r.koran},
                                     {"koran2", r.koran2},
                                     {"koran3", r.koran3},
                                     {"id_means", r.id_means}});
    }
    if (ok && changedElsewhere) {
        t.rollback();
        s_.ui().messageBox(
            QStringLiteral("Остатки по счету %1 изменены на другом рабочем месте, пока шел ввод. "
                           "Запись не произведена: откройте ввод еще раз.")
                .arg(handed.sch),
            ui::kOk + ui::kIconExclamation, QStringLiteral(" Предупреждение"));
        load();
        return false;
    }
    ok = ok && (!beforeCommit || beforeCommit()) && t.commit();
    if (!ok) {
        t.rollback();
        s_.ui().messageBox(QStringLiteral("Запись не произведена, повторите попытку еще раз."),
                           ui::kOk + ui::kIconStop, QStringLiteral(" Ошибка"));
        load();
        return false;
    }
    load();
    return true;
}

}  // namespace vorn::materials
