#include "admin/corrections/asset_numbers.h"

#include "admin/bulk_change.h"
#include "admin/corrections/corrections_run.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <QDate>

#include <vector>

namespace vorn::admin::corrections {

const QString kNumbersQuestion =
    QStringLiteral("Добавить реестровые номера в ОС, при их отсутствии ???");
const QString kNumbersDone = QStringLiteral("В текущем году у ОС номера проставлены !");
const QString kCardsQuestion =
    QStringLiteral("Добавить номера карточек в ОС, при их отсутствии ???");
const QString kCardsDone = QStringLiteral("В текущем году у ОС номера карточек проставлены !");
const QString kNumberTooLarge = QStringLiteral(
    "Номер ОС больше 9999 не помещается в 4 знака. Номера не проставлены.");

namespace {

// The keys of the organisation's fixed assets of the year: in its balances or in the material
// lines of its documents, once each, in key order.
std::optional<std::vector<std::int64_t>> yearAssets(db::Database& db, int organisation, int year,
                                                    const QString& extra) {
    const QDate first(year, 1, 1);
    const QDate last(year, 12, 31);
    auto rows = db.query(
        QStringLiteral(
            "SELECT m.c_tab FROM materspr m WHERE substr(m.sch, 1, 3) = '101' AND m.kod IN "
            "(SELECT kodmat FROM ostatmat WHERE c_org = ? AND datoper BETWEEN ? AND ? UNION "
            "SELECT v.kodmat FROM dvimat v JOIN documents d ON d.counter = v.counter WHERE "
            "d.c_org = ? AND d.datdok BETWEEN ? AND ?) %1")
            .arg(extra),
        {organisation, first, last, organisation, first, last});
    if (!rows) {
        return std::nullopt;
    }
    std::vector<std::int64_t> keys;
    for (const auto& r : rows->data) {
        keys.push_back(r[0].integer());
    }
    return keys;
}

}  // namespace

QString fourDigits(std::int64_t n) {
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

bool greatestNumber(db::Database& db, const QString& column, int organisation, const QString& items,
                    const db::Args& args, std::optional<std::int64_t>& greatest) {
    // The leading digits of the text; blanks before them do not count.
    db::Args all = {organisation};
    all.insert(all.end(), args.begin(), args.end());
    auto v = db.scalar(QStringLiteral("SELECT max(CAST(ltrim(coalesce(d.%1, ''), ' ') AS "
                                      "INTEGER)) FROM materspr_dop2 d JOIN materspr m ON m.c_tab "
                                      "= d.c_mat WHERE coalesce(m.c_org, 0) IN (0, ?) AND (%2)")
                           .arg(column, items),
                       all);
    if (!v) {
        return false;
    }
    greatest = v->isNull() ? std::nullopt : std::optional<std::int64_t>(v->integer());
    return true;
}

std::optional<QString> addRegisterNumbers(db::Database& db, int organisation, int year) {
    const auto assets = yearAssets(
        db, organisation, year,
        QStringLiteral("AND EXISTS (SELECT 1 FROM materspr_dop2 d WHERE d.c_mat = m.c_tab AND "
                       "(trim(coalesce(d.num_sch, '')) = '' OR trim(coalesce(d.num_all, '')) = "
                       "'')) ORDER BY m.c_tab"));
    if (!assets) {
        return std::nullopt;
    }
    for (std::int64_t key : *assets) {
        auto sch = db.scalar(u"SELECT sch FROM materspr WHERE c_tab = ?", {key});
        if (!sch) {
            return std::nullopt;
        }
        // Read again for each asset, so that the assets of one account follow one another.
        // No item counted (an asset of another organisation): numbering starts at 1.
        std::optional<std::int64_t> inAccount;
        std::optional<std::int64_t> overall;
        if (!greatestNumber(db, QStringLiteral("num_sch"), organisation,
                            QStringLiteral("m.sch = ?"), {sch->text()}, inAccount) ||
            !greatestNumber(db, QStringLiteral("num_all"), organisation,
                            QStringLiteral("substr(m.sch, 1, 3) <> '105'"), {}, overall)) {
            return std::nullopt;
        }
        const std::int64_t nextInAccount = inAccount.value_or(0) + 1;
        const std::int64_t nextOverall = overall.value_or(0) + 1;
        if (nextInAccount > kLargestNumber || nextOverall > kLargestNumber) {
            return kNumberTooLarge;
        }
        if (!db.exec(u"UPDATE materspr_dop2 SET num_sch = ?, num_all = ? WHERE c_mat = ?",
                     {fourDigits(nextInAccount), fourDigits(nextOverall), key})) {
            return std::nullopt;
        }
    }
    return QString();
}

std::optional<QString> addCardNumbers(db::Database& db, int organisation, int year) {
    // An empty date of receipt comes first; among equal dates the earlier entered.
    const auto rows = yearAssets(
        db, organisation, year,
        QStringLiteral("AND EXISTS (SELECT 1 FROM materspr_dop p WHERE p.c_mat = m.c_tab) AND "
                       "EXISTS (SELECT 1 FROM materspr_dop2 d WHERE d.c_mat = m.c_tab AND "
                       "coalesce(d.num_card, 0) = 0) ORDER BY (SELECT min(coalesce(p.datpost, '')) "
                       "FROM materspr_dop p WHERE p.c_mat = m.c_tab), m.c_tab"));
    if (!rows) {
        return std::nullopt;
    }
    if (rows->empty()) {
        return QString();
    }
    auto top = db.scalar(u"SELECT max(coalesce(d.num_card, 0)) FROM materspr_dop2 d JOIN "
                         u"materspr m ON m.c_tab = d.c_mat WHERE coalesce(m.c_org, 0) IN (0, ?) "
                         u"AND substr(m.sch, 1, 3) <> '105'",
                         {organisation});
    if (!top) {
        return std::nullopt;
    }
    std::int64_t next = top->isNull() ? 1 : top->integer() + 1;
    for (std::int64_t key : *rows) {
        if (!db.exec(u"UPDATE materspr_dop2 SET num_card = ? WHERE c_mat = ? AND "
                     u"coalesce(num_card, 0) = 0",
                     {next++, key})) {
            return std::nullopt;
        }
    }
    return QString();
}

namespace {

bool runNumbers(shell::Session& session, const QString& question, const QString& done,
                std::optional<QString> (*work)(db::Database&, int, int)) {
    if (session.ui().messageBox(question, ui::kYesNo | ui::kIconStop | ui::kDefault2,
                                QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    return runGuarded(
        session,
        [&session, work](BulkChange&) {
            const auto refusal =
                work(session.database(), session.pub.m_kodorg, session.pub.m_year);
            if (!refusal) {
                return Work::Failed;
            }
            if (!refusal->isEmpty()) {
                session.ui().messageBox(*refusal, ui::kIconExclamation, QStringLiteral(" Ошибка"));
                return Work::Stopped;
            }
            return Work::Done;
        },
        done);
}

}  // namespace

bool runRegisterNumbers(shell::Session& session) {
    return runNumbers(session, kNumbersQuestion, kNumbersDone, &addRegisterNumbers);
}

bool runCardNumbers(shell::Session& session) {
    return runNumbers(session, kCardsQuestion, kCardsDone, &addCardNumbers);
}

}  // namespace vorn::admin::corrections
