#include "documents/operation_check.h"

#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"

namespace vorn::documents {
namespace {

// The accounts are "SSS GG KKK"; the positions below count from 1 as the accountants do.
QString part(const QString& account, int from, int length) {
    return account.mid(from - 1, length);
}

bool isEmptyAccount(const QString& account) {
    const QString a = account.trimmed();
    return a.isEmpty() || a == u"000 00 000";
}

bool oneOf(const QString& value, std::initializer_list<const char16_t*> list) {
    for (const char16_t* item : list) {
        if (value == QStringView(item)) {
            return true;
        }
    }
    return false;
}

bool settlementSynthetic(const QString& account) {
    return oneOf(part(account, 1, 3), {u"206", u"208", u"302"});
}

}  // namespace

QString OperationCheck::warningText(const QString& message) {
    return message + QStringLiteral("\n\nПодтвердите запись проводки.");
}

bool OperationCheck::correspondenceAllowed(const QString& d, const QString& k) {
    const QString table = db::Database::quoteName(vars_.m_gl_korschb);
    std::optional<db::Value> found;
    if (d.startsWith(QLatin1Char('5')) && k.startsWith(QLatin1Char('5'))) {
        // Class 5 accounts agree whatever the first digit of their analytic group.
        found =
            db_.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE fl_year = ? AND "
                                      "substr(schd, 1, 3) = ? AND substr(schd, 6, 5) = ? AND "
                                      "substr(schk, 1, 3) = ? AND substr(schk, 6, 5) = ? "
                                      "LIMIT 1")
                           .arg(table),
                       {vars_.m_year, part(d, 1, 3), part(d, 6, 5), part(k, 1, 3), part(k, 6, 5)});
    } else {
        found = db_.scalar(
            QStringLiteral("SELECT 1 FROM %1 WHERE fl_year = ? AND schd = ? AND schk = ? LIMIT 1")
                .arg(table),
            {vars_.m_year, d, k});
    }
    return found.has_value();
}

std::vector<Finding> OperationCheck::findings(const Operation& op, const OpenFields& open,
                                              const QString& koddok) {
    const QString d = op.schd.trimmed();
    const QString k = op.schk.trimmed();
    const QString a = op.stat.trimmed();
    const QString v = op.vrash.trimmed();
    const int year = vars_.m_year;

    std::vector<Finding> out;
    auto refuse = [&](int test, bool when, const QString& message, PanelField focus) {
        if (when && out.empty()) {
            out.push_back({test, false, message, focus});
        }
        return !out.empty();
    };
    if (refuse(1, isEmptyAccount(d), QStringLiteral("Введите Дебет"), PanelField::Debit) ||
        refuse(2, isEmptyAccount(k), QStringLiteral("Введите Кредит"), PanelField::Credit)) {
        return out;
    }
    // An internal move ("90") carries the accounts of both sides as they are.
    const bool move = koddok.trimmed() == u"90";
    const bool kosgu = !move;
    if (refuse(3, kosgu && !oerror_.Check_SCH_KOSGU(d, QStringLiteral("D"), false), {},
               PanelField::Debit) ||
        refuse(4, kosgu && !oerror_.Check_SCH_KOSGU(k, QStringLiteral("K"), false), {},
               PanelField::Credit)) {
        return out;
    }
    const bool extraD = open.debitExtra && oneOf(op.andopd, {u"Д", u"И"});
    const bool extraK = open.creditExtra && oneOf(op.andopk, {u"Д", u"И"});
    // The extra code is "adm code": its code part is what follows the administrator.
    auto extraCode = [](const QString& code) { return code.mid(4).trimmed(); };
    if (refuse(5, open.debitAnalytic && op.kodad.trimmed().isEmpty(),
               QStringLiteral("Введите Аналитику на Дебет"), PanelField::DebitAnalytic) ||
        refuse(6, open.creditAnalytic && op.kodak.trimmed().isEmpty(),
               QStringLiteral("Введите Аналитику на Кредит"), PanelField::CreditAnalytic) ||
        refuse(7, extraD && extraCode(op.kodandopd).isEmpty(),
               QStringLiteral("Введите дополнительную аналитику на Дебет"),
               PanelField::DebitExtra) ||
        refuse(8, extraK && extraCode(op.kodandopk).isEmpty(),
               QStringLiteral("Введите дополнительную аналитику на Кредит"),
               PanelField::CreditExtra) ||
        refuse(9, open.budgetKind && op.vidb.trimmed().isEmpty(),
               QStringLiteral("Введите Вид бюджета на Проводку"), PanelField::BudgetKind) ||
        refuse(10, open.article && a.isEmpty(), QStringLiteral("Введите Статью на Проводку"),
               PanelField::Article) ||
        refuse(11, open.subdivision && op.podrazd.trimmed().isEmpty(),
               QStringLiteral("Введите Подразделение на Проводку"), PanelField::Subdivision) ||
        refuse(12, open.section && op.razdel.trimmed().isEmpty(),
               QStringLiteral("Введите Раздел на Проводку"), PanelField::Section) ||
        refuse(13, !(move && generatedMoves) && !correspondenceAllowed(d, k),
               QStringLiteral("Такой проводки нет в корреспонденции счетов !"),
               PanelField::Debit)) {
        return out;
    }

    oerror_.fill_ArrProv1();
    auto disagrees = [&](const QString& account) {
        return oerror_.compare_ArrProv1(part(account, 5, 2), a);
    };
    auto warn = [&](int test, bool when, const QString& message, PanelField focus) {
        if (when) {
            out.push_back({test, true, message, focus});
        }
    };
    // The tail of a funding or settlement account names the article it is paid by.
    auto tailDisagrees = [&](const QString& x, const QString& other) {
        QStringList heads = {QStringLiteral("304 05"), QStringLiteral("401 20")};
        if (year <= 2015) {
            heads << QStringLiteral("402 20");
        }
        return !a.isEmpty() && heads.contains(part(x, 1, 6)) && part(x, 8, 1) == u"2" &&
               part(x, 8, 3) != a && a.startsWith(QLatin1Char('2')) &&
               !(settlementSynthetic(other) && !disagrees(other));
    };
    const QString tail = QStringLiteral("статья ЭКР - не соответствует хвостику счета !!!");
    warn(14, tailDisagrees(d, k), tail, PanelField::Debit);
    warn(15, tailDisagrees(k, d), tail, PanelField::Credit);
    const QString middle = QStringLiteral("статья ЭКР - не соответствует серединке счета !!!");
    warn(16, !a.isEmpty() && settlementSynthetic(d) && disagrees(d), middle, PanelField::Debit);
    warn(17, !a.isEmpty() && settlementSynthetic(k) && disagrees(k), middle, PanelField::Credit);
    auto is303 = [](const QString& x) { return oneOf(part(x, 1, 6), {u"303 02", u"303 06"}); };
    warn(18, a == u"211" && (is303(d) || is303(k)),
         QStringLiteral("303-й счет и 211-я статья - не должны существовать вместе !!!"),
         PanelField::Debit);
    auto kvrDisagrees = [&](const QString& x) {
        return year >= 2016 && !v.isEmpty() && part(x, 1, 6) == u"402 20" && part(x, 8, 3) != v;
    };
    const QString kvr = QStringLiteral("Хвостик счета 402 20 должен быть одинаков с КВР !!!");
    warn(19, kvrDisagrees(d), kvr, PanelField::Debit);
    warn(20, kvrDisagrees(k), kvr, PanelField::Credit);
    if (year >= 2022 && oerror_.IS_Peredacha(d, k)) {
        const QString kind = op.statan2.trimmed();
        warn(21, kind.isEmpty(),
             QStringLiteral("при безвозмездной передаче - КВР передачи должен быть заполнен !!!"),
             PanelField::TransferKind);
        warn(22, !kind.isEmpty() && !oerror_.Check_KVR_Peredacha(d, k, kind),
             QStringLiteral("при безвозмездной передаче - КВР передачи должен быть \"") +
                 oerror_.Get_KVR_Peredacha(d, k) + QStringLiteral("\" !"),
             PanelField::TransferKind);
    }
    return out;
}

std::optional<Finding> OperationCheck::ask(const Operation& op, const OpenFields& open,
                                           const QString& koddok) {
    for (const Finding& f : findings(op, open, koddok)) {
        if (!f.warning) {
            if (f.message.isEmpty()) {
                // The KOSGU test tells the expected form of the account itself.
                oerror_.Check_SCH_KOSGU(f.test == 3 ? op.schd.trimmed() : op.schk.trimmed(),
                                        f.test == 3 ? QStringLiteral("D") : QStringLiteral("K"),
                                        true);
            } else {
                ui_.messageBox(f.message, ui::kOk + ui::kIconExclamation,
                               QStringLiteral(" Ошибка"));
            }
            return f;
        }
        if (ui_.messageBox(warningText(f.message), ui::kYesNo + ui::kIconStop + ui::kDefault2,
                           QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
            return f;
        }
    }
    return std::nullopt;
}

}  // namespace vorn::documents
