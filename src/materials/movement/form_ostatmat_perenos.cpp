#include "materials/movement/form_ostatmat_perenos.h"

#include "platform/db/sql_condition.h"
#include "shell/services/cls_material.h"
#include "shell/services/session.h"

#include <algorithm>

namespace vorn::materials {

const std::vector<form_ostatmat_perenos::Column>& form_ostatmat_perenos::columns() {
    static const std::vector<Column> c = {
        {"v Материал", "kodmat", {"kodmat", "kodxr", "kodmol", "sch"}},
        {"v Наименование Материала", "immat", {"immat", "imxr", "immol", "sch"}},
        {"Кол-во", "kolm", {}},
        {"Сумма", "summ", {}},
        {"МОЛ", "kodmol", {}},
        {"v Наименование", "immol", {"immol", "imxr", "immat", "sch"}},
        {"Склад", "kodxr", {}},
        {"v Наименование", "imxr", {"imxr", "immol", "immat", "sch"}},
        {"v Дата", "datoper", {"datoper", "kodmat", "kodxr", "kodmol", "sch"}},
        {"ВБ", "vidb", {}},
        {"v Счет", "sch", {"sch", "kodmat", "kodxr", "kodmol"}},
    };
    return c;
}

form_ostatmat_perenos::form_ostatmat_perenos(shell::Session& session)
    : source(session.database(), session.pub, session.oadm),
      target(session.database(), session.pub, session.oadm),
      s_(session),
      handler_(session.database(), session.oerror) {}

void form_ostatmat_perenos::Init() {
    marked_.clear();
    str_order = columns()[0].order;
    m_recno_om_p1 = m_recno_om_p2 = -1;
    source.Init();
    target.Init();
    accounts_ = materialAccountGroups(s_.database(), s_.pub.m_year);
    accounts_.insert(accounts_.begin(), AccountGroup{QStringLiteral("Все"), {}});
    cboSch = cboSch2 = 0;
    const QDate today = s_.odate.GetDate();
    month = today.isValid() ? today.month() : 1;
    grid_refresh();
    focus = Focus::UpperGrid;
}

QString form_ostatmat_perenos::account(int row) const {
    return row > 0 && row < int(accounts_.size()) ? accounts_[std::size_t(row)].sch : QString();
}

bool form_ostatmat_perenos::grid_refresh() {
    const QStringList kinds = source.getvidbcodes();
    if (kinds.isEmpty()) {
        s_.ui().messageBox(QString::fromUtf8(kNoKinds), ui::kOk + ui::kIconExclamation,
                           QStringLiteral(" Ошибка"));
        focus = Focus::SourceKinds;
        return false;
    }
    const QDate first(s_.pub.m_year, std::clamp(month, 1, 12), 1);
    db::Args args{first, first.addMonths(1).addDays(-1)};
    for (const QString& k : kinds) {
        args.emplace_back(k);
    }
    const QString where =
        QStringLiteral("b.datoper >= ? AND b.datoper <= ? AND b.vidb IN (%1)")
            .arg(db::placeholders(kinds.size()));
    const QString sch = account(cboSch);
    upper_.clear();
    lower_.clear();
    for (OpeningRow& r : readOpeningRows(s_.database(), s_.pub.m_kodorg, where, args, str_order)) {
        if (marked_.count(r.c_tab)) {
            lower_.push_back(std::move(r));
        } else if (sch.isEmpty() || r.sch == sch) {
            upper_.push_back(std::move(r));
        }
    }
    auto clampRow = [](int row, std::size_t n) {
        return n == 0 ? -1 : std::clamp(row, 0, int(n) - 1);
    };
    m_recno_om_p1 = clampRow(m_recno_om_p1, upper_.size());
    m_recno_om_p2 = clampRow(m_recno_om_p2, lower_.size());
    return true;
}

bool form_ostatmat_perenos::sortBy(int column) {
    if (column < 0 || column >= int(columns().size()) || columns()[column].order.isEmpty()) {
        return false;
    }
    str_order = columns()[column].order;
    return grid_refresh();
}

void form_ostatmat_perenos::apply() {
    marked_.clear();
    grid_refresh();
}

bool form_ostatmat_perenos::mark() {
    if (m_recno_om_p1 < 0 || m_recno_om_p1 >= int(upper_.size())) {
        return false;
    }
    marked_.insert(upper_[std::size_t(m_recno_om_p1)].c_tab);
    grid_refresh();
    return true;
}

bool form_ostatmat_perenos::unmark() {
    if (m_recno_om_p2 < 0 || m_recno_om_p2 >= int(lower_.size())) {
        return false;
    }
    marked_.erase(lower_[std::size_t(m_recno_om_p2)].c_tab);
    grid_refresh();
    focus = Focus::UpperGrid;
    return true;
}

bool form_ostatmat_perenos::transfer() {
    auto refuse = [&](const char* text) {
        s_.ui().messageBox(QString::fromUtf8(text), ui::kOk + ui::kIconExclamation,
                           QStringLiteral(" Предупреждение..."));
        return false;
    };
    const QString kind = target.get_kod().trimmed();
    if (kind.isEmpty()) {
        return refuse(kNoTarget);
    }
    const QString to = account(cboSch2);
    if (!to.isEmpty()) {
        const QString from = account(cboSch);
        if (from.isEmpty()) {
            return refuse(kNoSource);
        }
        auto sameGroup = [&to](const QString& sch) {
            return (sch.left(3) == to.left(3) && sch.mid(5, 1) == to.mid(5, 1)) ||
                   (sch.startsWith(u"102") && to.startsWith(u"102"));
        };
        if (!sameGroup(from)) {
            return refuse(kOtherGroup);
        }
        // Rows marked under another source account keep their place in the list: each takes
        // the new account only within its own group.
        if (!marked_.empty()) {
            db::Args args{s_.pub.m_kodorg};
            args.insert(args.end(), marked_.begin(), marked_.end());
            const auto accounts = s_.database().query(
                QStringLiteral(
                    "SELECT DISTINCT sch FROM ostatmat WHERE c_org = ? AND c_tab IN (%1)")
                    .arg(db::placeholders(qsizetype(marked_.size()))),
                args);
            if (!accounts) {
                return false;
            }
            for (const auto& row : accounts->data) {
                if (!sameGroup(row[0].text().trimmed())) {
                    return refuse(kOtherGroup);
                }
            }
        }
    }
    // The balances are of the balance date: a closed period keeps them.
    const shell::cls_Material material(s_.database(), s_.pub, s_.oadm);
    if (!s_.oadm.CheckDateClosePeriod(material.balanceDate())) {
        return false;
    }
    if (!marked_.empty()) {
        db::Database& db = s_.database();
        db::Args args{kind};
        QString set = QStringLiteral("vidb = ?");
        if (!to.isEmpty()) {
            set += QStringLiteral(", sch = ?");
            args.emplace_back(to);
        }
        args.emplace_back(s_.pub.m_kodorg);
        args.insert(args.end(), marked_.begin(), marked_.end());
        db::Transaction t(db);
        const bool ok =
            t.isActive() &&
            db.exec(QStringLiteral("UPDATE ostatmat SET %1 WHERE c_org = ? AND c_tab IN (%2)")
                        .arg(set, db::placeholders(qsizetype(marked_.size()))),
                    args) &&
            (!beforeCommit || beforeCommit()) && t.commit();
        if (!ok) {
            t.rollback();
            s_.ui().messageBox(QStringLiteral("Запись не произведена, повторите попытку еще раз."),
                               ui::kOk + ui::kIconStop, QStringLiteral(" Ошибка"));
            return false;
        }
    }
    marked_.clear();
    grid_refresh();
    return true;
}

}  // namespace vorn::materials
