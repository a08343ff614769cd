#include "reference/form_sch_kor_edit_sch.h"

#include "platform/text.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

namespace vorn::reference {
namespace {

const QChar kIncome(u'Д');
const QChar kExpense(u'Р');
const QChar kSources(u'И');

const QString kCaptionError = QStringLiteral(" Ошибка");
const QString kExists = QStringLiteral("Такой счет уже существует !!!");

// The whole layout of an account, or the three digits of an off-balance account: a code the
// mask took only a part of (a letter typed for a digit is not taken) names no account.
bool wholeAccount(const QString& code) {
    auto digits = [&](qsizetype from, qsizetype count) {
        for (qsizetype i = from; i < from + count; ++i) {
            if (!code[i].isDigit() || code[i].unicode() > 127) {
                return false;
            }
        }
        return true;
    };
    if (code.size() == 3) {
        return digits(0, 3);
    }
    return code.size() == 10 && digits(0, 3) && code[3] == QLatin1Char(' ') && digits(4, 2) &&
           code[6] == QLatin1Char(' ') && digits(7, 3);
}

}  // namespace

form_sch_kor_edit_sch::form_sch_kor_edit_sch(shell::Session& session) : session_(session) {}

void form_sch_kor_edit_sch::Init(std::int64_t lCounter) {
    auto& db = session_.database();
    journals_ = journalItems(db);
    row = {};
    journalIndex = 0;
    key_ = 0;
    read_ = {};
    readAn_.clear();
    if (lCounter > 0) {
        read_ = shell::RecordStamp::row(db, u"schetab", u"c_tab", lCounter);
        auto rows = db.query(
            u"SELECT fl_itog, sch, imsch, an, andop_d, andop_r, andop_i, is_k, is_b, is_a, zur, "
            u"andop_def FROM schetab WHERE c_tab = ?",
            {lCounter});
        if (rows && !rows->empty()) {
            auto r = (*rows)[0];
            key_ = lCounter;
            row.fl_itog = r[0].logical();
            row.sch = r[1].text();
            row.imsch = r[2].text();
            row.an = r[3].text();
            row.andop_d = r[4].logical();
            row.andop_r = r[5].logical();
            row.andop_i = r[6].logical();
            row.types = {r[7].logical(), r[8].logical(), r[9].logical()};
            journalIndex = journalIndexOf(journals_, r[10].text());
            // Shown as stored: the rules of the default kind apply to later clicks only.
            row.andop_def = r[11].text();
            readAn_ = row.an.trimmed();
            leaveAnalytic();
            return;
        }
        // No row has the key: the form opens empty, and saves as an existing row would not.
        return;
    }
    row.types = institutionTypesOfOrganisation(session_.oadm);
}

bool form_sch_kor_edit_sch::kindTicked(QChar kind) const {
    return kind == kIncome ? row.andop_d : kind == kExpense ? row.andop_r : row.andop_i;
}

void form_sch_kor_edit_sch::setKindAllowed(QChar kind, bool ticked) {
    bool& box = kind == kIncome ? row.andop_d : kind == kExpense ? row.andop_r : row.andop_i;
    box = ticked;
    if (ticked) {
        if (row.andop_def.trimmed().isEmpty()) {
            row.andop_def = kind;
        }
        return;
    }
    if (row.andop_def.trimmed() != QString(kind)) {
        return;
    }
    // The kind that was the default goes: the next one in the order the accounts prefer.
    const QChar order[3][2] = {
        {kExpense, kSources},  // after income
        {kIncome, kSources},   // after expenditure
        {kExpense, kIncome},   // after sources
    };
    const int at = kind == kIncome ? 0 : kind == kExpense ? 1 : 2;
    row.andop_def.clear();
    for (QChar next : order[at]) {
        if (kindTicked(next)) {
            row.andop_def = next;
            break;
        }
    }
}

void form_sch_kor_edit_sch::dblClickKind(QChar kind) {
    if (kindTicked(kind)) {
        row.andop_def = kind;
    }
}

QString form_sch_kor_edit_sch::defaultKindTooltip() {
    return QStringLiteral(
        " Чтобы сделать один из допустимых КБК основным - двойной щелчек по \"КДБ\", \"КРБ\" или "
        "\"КИФ\" ");
}

QString form_sch_kor_edit_sch::accountName() {
    return reference::accountName(session_.database(), session_.pub, session_.oadm, row.sch);
}

bool form_sch_kor_edit_sch::leaveAnalytic() {
    const QString kind = row.an.trimmed();
    if (kind.isEmpty()) {
        analyticName_.clear();
        return true;
    }
    auto name = session_.database().scalar(
        u"SELECT im FROM spanalb WHERE kod = ? AND c_org = ? ORDER BY c_tab LIMIT 1",
        {kind, session_.pub.m_kodorg});
    if (!name) {
        analyticName_ = QStringLiteral("!!!  Неверный код аналитики !!!");
        return false;
    }
    analyticName_ = name->text();
    return true;
}

bool form_sch_kor_edit_sch::refuse(const QString& text, Focus focus) {
    focus_ = focus;
    session_.ui().messageBox(text, ui::kOk | ui::kIconExclamation, kCaptionError);
    return false;
}

bool form_sch_kor_edit_sch::Save() {
    auto& db = session_.database();
    const int year = session_.pub.m_year;
    focus_ = Focus::Unchanged;
    const QString code = text::rightTrimmed(row.sch);
    if (code.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Введите счет."), Focus::Account);
    }
    if (!wholeAccount(code)) {
        return refuse(QStringLiteral("Счет \"") + code.trimmed() +
                          QStringLiteral("\" введен не полностью.\nВведите все цифры счета "
                                         "(999 99 999) или три цифры забалансового счета."),
                      Focus::Account);
    }
    // The analytic kind's box cannot be left with a kind the organisation lacks, but a save by
    // key, or by the click that took the focus from the box, comes without that leaving. The
    // chart is every organisation's: a kind kept as it was read is not this one's to refuse.
    if (row.an.trimmed() != readAn_ && !leaveAnalytic()) {
        focus_ = Focus::Analytic;
        return false;
    }
    const QString zur = journals_.empty() ? QString() : journals_[journalIndex].code.trimmed();
    const std::vector<std::pair<QString, db::Value>> values = {
        {QStringLiteral("fl_itog"), row.fl_itog},
        {QStringLiteral("sch"), code},
        {QStringLiteral("imsch"), row.imsch.trimmed()},
        {QStringLiteral("an"), row.an.trimmed()},
        {QStringLiteral("andop_def"), row.andop_def.trimmed()},
        {QStringLiteral("andop_d"), row.andop_d},
        {QStringLiteral("andop_r"), row.andop_r},
        {QStringLiteral("andop_i"), row.andop_i},
        {QStringLiteral("is_k"), row.types.is_k},
        {QStringLiteral("is_b"), row.types.is_b},
        {QStringLiteral("is_a"), row.types.is_a},
        {QStringLiteral("zur"), zur},
    };
    auto otherWithCode = [&] {
        auto found = db.scalar(
            u"SELECT count(*) FROM schetab WHERE fl_year = ? AND rtrim(sch) = ? AND c_tab <> ?",
            {year, code, key_});
        return found && found->integer() > 0;
    };
    if (isNew()) {
        if (otherWithCode()) {
            return refuse(kExists, Focus::Account);
        }
        auto all = values;
        all.emplace_back(QStringLiteral("fl_year"), year);
        all.emplace_back(QStringLiteral("fl_user"), false);
        if (!db.insert(u"schetab", all)) {
            return false;
        }
        key_ = session_.oorg.iGetIdNew(QStringLiteral("schetab"), QStringLiteral("c_tab"));
    } else {
        auto stored = db.scalar(u"SELECT sch FROM schetab WHERE c_tab = ?", {key_});
        const QString old = stored ? text::rightTrimmed(stored->text()) : QString();
        if (old != code && accountUsedInPostings(db, year, old)) {
            const int answer = session_.ui().messageBox(
                QStringLiteral("Счет    \" ") + old.trimmed() +
                    QStringLiteral(" \"  привязан на некоторые проводки !!!\r\r"
                                   "           Действительно удалить его  ?"),
                ui::kYesNo | ui::kIconExclamation | ui::kDefault2,
                QStringLiteral(" Предупреждение"));
            if (answer != ui::kAnswerYes) {
                return false;
            }
        }
        db::Transaction t(db);
        if (!t.isActive() || read_.refuses(t, session_.ui())) {
            return false;
        }
        if (otherWithCode()) {
            t.rollback();
            return refuse(kExists, Focus::Unchanged);
        }
        if (!db.update(u"schetab", values, u"c_tab = ?", {key_}) || !t.commit()) {
            return false;
        }
        read_.retake();
    }
    m_return_value = key_;
    return true;
}

}  // namespace vorn::reference
