#include "admin/corrections/account_groups.h"

#include "admin/admin_parameters.h"
#include "admin/bulk_change.h"
#include "admin/corrections/asset_numbers.h"
#include "admin/corrections/corrections_run.h"
#include "platform/db/database.h"
#include "platform/text.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <QDate>

#include <map>

namespace vorn::admin::corrections {

const QString kGroupsBefore2018 =
    QStringLiteral("Замену счетов Можно производить только начиная с 2018-го года !");
const QString kCodeExists = QStringLiteral(
    "Не получается автоматически создать код материала; Сгенерированный код уже существует !!!");

QString GroupReplacement::flagKey() const {
    QString key = QStringLiteral("%1_1010%2_1010%3").arg(year).arg(from).arg(to);
    if (limited) {
        key += QStringLiteral("_%1").arg(organisation);
    }
    return key;
}

namespace {

// The fields of an item's attribute rows that its copy takes.
const QString kDopFields = QStringLiteral(
    "prim1, datpost, datvvod, datizg, groupmat, groupmat2, groupmat3, model, zav_num, "
    "im_orgizg, katnal, sum_uchet");
const QString kDop2Fields = QStringLiteral(
    "kodizn, nizn, date_out, okof, mes_isp, oldcena, id_gr_amort, metod_amort, group_uchet, "
    "mesto, naznach, okof3, oldnizn, kadastrcena, svedpost, sved_out, pravoobl, ogranich, "
    "ch_date, ch_prich, ch_name, nsvedpost, nsved_out, num_card");

class Replacement {
public:
    Replacement(db::Database& db, const GroupReplacement& run)
        : db_(db), run_(run), first_(run.year, 1, 1), last_(run.year, 12, 31),
          target_(QStringLiteral("101 0") + run.to) {}

    GroupResult run() {
        const QString from(run_.from);
        const QString to(run_.to);
        // Account balances of the year.
        if (!exec(QStringLiteral("UPDATE ostatb SET sch = substr(sch, 1, 5) || ? || ' 000' WHERE "
                                 "data BETWEEN ? AND ? AND substr(sch, 1, 3) IN ('101', '104') "
                                 "AND substr(sch, 6, 1) = ?"),
                  {to, first_, last_, from})) {
            return GroupResult::Failed;
        }
        // The copy markers of the items already in the target group.
        if (!exec(QStringLiteral("UPDATE materspr SET tmp_kod = '', tmp_c_tab = 0 WHERE "
                                 "substr(sch, 1, 3) = '101' AND substr(sch, 6, 1) = ?"),
                  {to})) {
            return GroupResult::Failed;
        }
        auto pairs = db_.query(
            QStringLiteral("SELECT DISTINCT kodmat, sch FROM ostatmat WHERE datoper BETWEEN ? AND "
                           "? AND ((substr(sch, 1, 3) = '101' AND substr(sch, 6, 1) = ?) OR "
                           "substr(sch, 1, 3) = '108')%1 ORDER BY kodmat, sch")
                .arg(limit()),
            withOrganisation({first_, last_, from}));
        if (!pairs) {
            return GroupResult::Failed;
        }
        for (const auto& p : pairs->data) {
            const GroupResult r = pair(p[0].text(), p[1].text());
            if (r != GroupResult::Done) {
                return r;
            }
        }
        return setExactParameter(db_, run_.flagKey(), QStringLiteral("1")) ? GroupResult::Done
                                                                            : GroupResult::Failed;
    }

private:
    // " AND c_org = ?" in a limited run.
    QString limit(const QString& column = QStringLiteral("c_org")) const {
        return run_.limited ? QStringLiteral(" AND %1 = ?").arg(column) : QString();
    }
    db::Args withOrganisation(db::Args args) const {
        if (run_.limited) {
            args.push_back(run_.organisation);
        }
        return args;
    }
    // The statement with the organisation's condition in a limited run.
    bool exec(const QString& sql, const db::Args& args) {
        return db_.exec(sql + limit(), withOrganisation(args));
    }

    GroupResult pair(const QString& code, const QString& account) {
        auto item = db_.query(u"SELECT c_tab, sch, coalesce(c_org, 0) FROM materspr WHERE kod = ? "
                              u"ORDER BY c_tab LIMIT 1",
                              {code});
        if (!item) {
            return GroupResult::Failed;
        }
        if (item->data.empty()) {
            return GroupResult::Done;  // an item the directory lacks keeps its balances
        }
        const std::int64_t key = item->data[0][0].integer();
        const QString itemAccount = text::rightTrimmed(item->data[0][1].text());
        const std::int64_t owner = item->data[0][2].integer();
        const bool accumulated = account.startsWith(QLatin1String("108"));
        QString newAccount = account;
        if (accumulated) {
            if (!itemAccount.startsWith(QLatin1String("101")) || itemAccount.size() < 6 ||
                itemAccount[5] != run_.from) {
                return GroupResult::Done;
            }
        } else {
            newAccount = account.left(5) + run_.to + QStringLiteral(" 000");
        }
        const QString ofYear = QStringLiteral("datoper BETWEEN ? AND ?");
        if (itemAccount == target_) {
            if (!accumulated &&
                !exec(QStringLiteral("UPDATE ostatmat SET sch = ? WHERE kodmat = ? AND sch = ? AND ") +
                          ofYear,
                      {newAccount, code, account, first_, last_})) {
                return GroupResult::Failed;
            }
            return GroupResult::Done;
        }
        QString copy;
        if (const auto made = copies_.find(code); made != copies_.end()) {
            copy = made->second;
        } else {
            const GroupResult r = makeCopy(key, owner, copy);
            if (r != GroupResult::Done) {
                return r;
            }
            copies_[code] = copy;
        }
        if (!exec(QStringLiteral("UPDATE ostatmat SET kodmat = ?, sch = ? WHERE kodmat = ? AND "
                                 "sch = ? AND ") +
                      ofYear,
                  {copy, newAccount, code, account, first_, last_})) {
            return GroupResult::Failed;
        }
        return db_.exec(QStringLiteral("UPDATE dvimat SET kodmat = ? WHERE kodmat = ? AND counter "
                                       "IN (SELECT counter FROM documents WHERE datdok BETWEEN ? "
                                       "AND ?%1)")
                            .arg(limit()),
                        withOrganisation({copy, code, first_, last_}))
                   ? GroupResult::Done
                   : GroupResult::Failed;
    }

    GroupResult makeCopy(std::int64_t key, std::int64_t owner, QString& copy) {
        QString prefix = target_;
        prefix.remove(u' ');
        auto top = db_.scalar(u"SELECT max(CAST(substr(kod, 6) AS INTEGER)) FROM materspr WHERE "
                              u"rtrim(sch) = ?",
                              {target_});
        if (!top) {
            return GroupResult::Failed;
        }
        const std::int64_t next = top->isNull() ? 1 : top->integer() + 1;
        copy = prefix + QStringLiteral("%1").arg(next, 7, 10, QLatin1Char('0'));
        auto taken = db_.scalar(u"SELECT count(*) FROM materspr WHERE kod = ?", {copy});
        if (!taken) {
            return GroupResult::Failed;
        }
        if (taken->integer() > 0 || next > 9999999) {
            return GroupResult::CodeExists;
        }
        if (!db_.exec(u"INSERT INTO materspr (sch, kod, numinv, imma, immat, edizm, kod_zak, cena, "
                      u"pruch, c_org, tmp_c_tab, tmp_kod) SELECT ?, ?, numinv, imma, immat, edizm, "
                      u"kod_zak, cena, pruch, c_org, c_tab, kod FROM materspr WHERE c_tab = ?",
                      {target_, copy, key})) {
            return GroupResult::Failed;
        }
        const std::int64_t copyKey = db_.lastInsertId();
        const bool library = run_.from == u'7' && run_.to == u'8';
        if (!db_.exec(QStringLiteral("INSERT INTO materspr_dop (c_mat, %1, bib_fond) SELECT ?, %1, "
                                     "? FROM materspr_dop WHERE c_mat = ? ORDER BY rowid LIMIT 1")
                          .arg(kDopFields),
                      {copyKey, library, key})) {
            return GroupResult::Failed;
        }
        auto numbered = db_.scalar(u"SELECT count(*) FROM materspr_dop2 WHERE c_mat = ?", {key});
        if (!numbered) {
            return GroupResult::Failed;
        }
        if (numbered->integer() == 0) {
            return GroupResult::Done;
        }
        // The register numbers as the numbering of the fixed assets counts them, over the
        // items of the copy's organisation and the shared ones.
        std::optional<std::int64_t> inAccount;
        std::optional<std::int64_t> overall;
        if (!greatestNumber(db_, QStringLiteral("num_sch"), int(owner),
                            QStringLiteral("rtrim(m.sch) = ?"), {target_}, inAccount) ||
            !greatestNumber(db_, QStringLiteral("num_all"), int(owner),
                            QStringLiteral("substr(m.sch, 1, 3) <> '105'"), {}, overall)) {
            return GroupResult::Failed;
        }
        const auto number = [](const std::optional<std::int64_t>& n) {
            return n ? db::Value(fourDigits(*n + 1)) : db::Value(QString());
        };
        if ((inAccount && *inAccount + 1 > kLargestNumber) ||
            (overall && *overall + 1 > kLargestNumber)) {
            return GroupResult::NumberTooLarge;
        }
        return db_.exec(QStringLiteral("INSERT INTO materspr_dop2 (c_mat, %1, num_sch, num_all) "
                                       "SELECT ?, %1, ?, ? FROM materspr_dop2 WHERE c_mat = ? "
                                       "ORDER BY rowid LIMIT 1")
                            .arg(kDop2Fields),
                        {copyKey, number(inAccount), number(overall), key})
                   ? GroupResult::Done
                   : GroupResult::Failed;
    }

    db::Database& db_;
    const GroupReplacement& run_;
    QDate first_;
    QDate last_;
    QString target_;
    std::map<QString, QString> copies_;  // the copies made in this run, by the item's code
};

}  // namespace

GroupResult replaceAccountGroup(db::Database& db, const GroupReplacement& run) {
    return Replacement(db, run).run();
}

bool change_gr_sch(shell::Session& session, QChar from, QChar to, bool onlyCurrentOrg) {
    ui::Ui& ui = session.ui();
    const QString information = QStringLiteral(" Информация");
    if (session.pub.m_year < 2018) {
        ui.messageBox(kGroupsBefore2018, ui::kIconInformation, information);
        return false;
    }
    GroupReplacement run{session.pub.m_year, session.pub.m_kodorg, onlyCurrentOrg, from, to};
    db::Database& db = session.database();
    // Read by its exact key: a prefix would take a limited run's flag for the whole
    // database's, and organisation 12's for organisation 1's.
    const QString key = run.flagKey();
    const auto flag = exactParameter(db, key);
    if (!flag) {
        setExactParameter(db, key, QStringLiteral("0"));
    }
    const QString groups =
        QStringLiteral("Замена группы счета 1010%1 на группу счета 1010%2").arg(from).arg(to);
    if (flag && flag->trimmed().toInt() == 1) {
        ui.messageBox(groups + QStringLiteral(" уже выполнена.\r\rПовторять замену - нет "
                                              "необходимости."),
                      ui::kIconInformation, information);
        return false;
    }
    const int ask = ui::kYesNo | ui::kIconInformation | ui::kDefault2;
    const QString confirm = QStringLiteral(" Подтверждение");
    if (ui.messageBox(groups + QStringLiteral(" выполняется для ВСЕХ Организаций в текущей Базе "
                                              "!\r\rУдостоверьтесь, что перенесены ВСЕ остатки "
                                              "по ВСЕМ Организациям в Счетах и в Материальном "
                                              "учете ?"),
                      ask, confirm) != ui::kAnswerYes ||
        ui.messageBox(QStringLiteral("Действительно выполнить замену группы счета 1010%1 на "
                                     "группу счета 1010%2 ?")
                          .arg(from)
                          .arg(to),
                      ask, confirm) != ui::kAnswerYes) {
        return false;
    }
    return runGuarded(
        session,
        [&](BulkChange&) {
            switch (replaceAccountGroup(db, run)) {
            case GroupResult::Done:
                return Work::Done;
            case GroupResult::CodeExists:
                ui.messageBox(kCodeExists, ui::kIconExclamation, QStringLiteral(" Ошибка"));
                return Work::Stopped;
            case GroupResult::NumberTooLarge:
                ui.messageBox(kNumberTooLarge, ui::kIconExclamation, QStringLiteral(" Ошибка"));
                return Work::Stopped;
            case GroupResult::Failed:
                break;
            }
            return Work::Failed;
        },
        groups + QStringLiteral(" выполнена успешно по ВСЕМ Организациям текущей Базы."));
}

}  // namespace vorn::admin::corrections
