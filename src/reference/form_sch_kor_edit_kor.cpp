#include "reference/form_sch_kor_edit_kor.h"

#include "platform/text.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"

namespace vorn::reference {
namespace {

const QString kCaptionError = QStringLiteral(" Ошибка");
const QString kCaptionConfirm = QStringLiteral(" Подтверждение");
const QString kExists = QStringLiteral("Такая корреспонденция уже существует !!!");

bool same(const QString& a, const QString& b) {
    return a.trimmed() == b.trimmed();
}

}  // namespace

const std::vector<SectionItem>& sectionItems() {
    static const std::vector<SectionItem> items = {
        {QStringLiteral(" "), QStringLiteral("  нет группы")},
        {QStringLiteral("1"), QStringLiteral("  1 - Нефинансовые активы")},
        {QStringLiteral("2"), QStringLiteral("  2 - Финансовые активы")},
        {QStringLiteral("3"), QStringLiteral("  3 - Обязательства")},
        {QStringLiteral("4"), QStringLiteral("  4 - Финансовый результат")},
        {QStringLiteral("5"), QStringLiteral("  5 - Санкционирование расходов")},
    };
    return items;
}

QString joinListzur(const QStringList& codes) {
    QStringList trimmed;
    for (const QString& c : codes) {
        trimmed << c.trimmed();
    }
    return trimmed.join(QStringLiteral(", "));
}

QStringList splitListzur(const QString& listzur) {
    QStringList parts;
    if (listzur.trimmed().isEmpty()) {
        return parts;
    }
    for (const QString& p : listzur.split(QLatin1Char(','))) {
        parts << p.trimmed();
    }
    return parts;
}

QString joinDopsch(const std::vector<std::int64_t>& keys) {
    QStringList out;
    for (std::int64_t k : keys) {
        out << QString::number(k);
    }
    return out.join(QLatin1Char(','));
}

std::vector<std::int64_t> splitDopsch(const QString& dopsch) {
    std::vector<std::int64_t> keys;
    for (const QString& p : dopsch.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const std::int64_t k = p.trimmed().toLongLong(&ok);
        if (ok) {
            keys.push_back(k);
        }
    }
    return keys;
}

form_sch_kor_edit_kor::form_sch_kor_edit_kor(shell::Session& session) : session_(session) {}

form_sch_kor_edit_kor::~form_sch_kor_edit_kor() {
    if (!candidates_.isEmpty()) {
        session_.database().dropCursor(candidates_);
    }
}

void form_sch_kor_edit_kor::Init(std::int64_t lCounter) {
    auto& db = session_.database();
    const int year = session_.pub.m_year;
    journals_ = journalItems(db);
    row = {};
    journalIndex = 0;
    key_ = 0;
    second_.clear();
    listed_.clear();
    kor_gruppa.clear();
    sectionIndex_ = 0;
    groupSection_ = QStringLiteral("0");
    read_ = {};
    if (lCounter <= 0) {
        row.types = institutionTypesOfOrganisation(session_.oadm);
        return;
    }
    read_ = shell::RecordStamp::row(db, u"korschb", u"c_tab", lCounter);
    auto rows = db.query(
        u"SELECT schd, schk, im, dopsch, kor_razdel, kor_gruppa, zur, listzur, is_k, is_b, "
        u"is_a, kbk_r FROM korschb WHERE c_tab = ?",
        {lCounter});
    if (!rows || rows->empty()) {
        return;
    }
    auto r = (*rows)[0];
    key_ = lCounter;
    row.schd = r[0].text();
    row.schk = r[1].text();
    row.im = r[2].text();
    row.types = {r[8].logical(), r[9].logical(), r[10].logical()};
    row.kbk_r = r[11].logical();
    journalIndex = journalIndexOf(journals_, r[6].text());
    int section = 0;
    const auto& sections = sectionItems();
    for (std::size_t i = 1; i < sections.size(); ++i) {
        if (!r[4].text().trimmed().isEmpty() && same(sections[i].code, r[4].text())) {
            section = int(i);
            break;
        }
    }
    // The section first, so that the stored group is shown under it.
    setSection(section);
    kor_gruppa = r[5].text().trimmed();
    for (std::int64_t k : splitDopsch(r[3].text())) {
        // A key whose row has gone, or belongs to another year, is not listed.
        auto pair =
            db.query(u"SELECT schd, schk FROM korschb WHERE c_tab = ? AND fl_year = ?", {k, year});
        if (pair && !pair->empty()) {
            second_.push_back({(*pair)[0][0].text(), (*pair)[0][1].text()});
        }
    }
    const QStringList parts = splitListzur(r[7].text());
    if (!parts.isEmpty()) {
        if (auto all = db.query(u"SELECT zur, im FROM zurnals ORDER BY c_tab")) {
            for (auto j : *all) {
                if (parts.contains(j[0].text().trimmed())) {
                    listed_.push_back(
                        {QLatin1Char(' ') + j[0].text().trimmed(), QLatin1Char(' ') + j[1].text()});
                }
            }
        }
    }
}

void form_sch_kor_edit_kor::setSection(int index) {
    const auto& sections = sectionItems();
    if (index < 0 || index >= int(sections.size())) {
        index = 0;
    }
    sectionIndex_ = index;
    const QString code = index == 0 ? QStringLiteral("0") : sections[index].code;
    if (code != groupSection_) {
        kor_gruppa.clear();
    }
    groupSection_ = code;
}

QString form_sch_kor_edit_kor::groupName() {
    const QString code = kor_gruppa.trimmed();
    if (code.isEmpty()) {
        return {};
    }
    if (code.startsWith(groupSection_)) {
        if (auto name = session_.database().scalar(
                u"SELECT im FROM table_imoperations WHERE rtrim(kod) = ? LIMIT 1", {code})) {
            return name->text();
        }
    }
    return QStringLiteral("код относится не к данному разделу или его нет в справочнике !!!");
}

QString form_sch_kor_edit_kor::accountName(const QString& code) {
    return reference::accountName(session_.database(), session_.pub, session_.oadm, code);
}

bool form_sch_kor_edit_kor::refuse(const QString& text, Focus focus) {
    focus_ = focus;
    session_.ui().messageBox(text, ui::kOk | ui::kIconExclamation, kCaptionError);
    return false;
}

std::int64_t form_sch_kor_edit_kor::pairKey(const QString& debit, const QString& credit,
                                            std::int64_t except) {
    auto key = session_.database().scalar(
        u"SELECT c_tab FROM korschb WHERE fl_year = ? AND trim(schd) = ? AND trim(schk) = ? "
        u"AND c_tab <> ? ORDER BY c_tab LIMIT 1",
        {session_.pub.m_year, debit.trimmed(), credit.trimmed(), except});
    return key ? key->integer() : 0;
}

std::optional<db::Rows> form_sch_kor_edit_kor::secondEntryCandidates() {
    focus_ = Focus::Unchanged;
    if (row.schd.trimmed().isEmpty()) {
        refuse(QStringLiteral("Введите сначала дебетовый счет."), Focus::Debit);
        return std::nullopt;
    }
    if (row.schk.trimmed().isEmpty()) {
        refuse(QStringLiteral("Введите сначала кредитовый счет."), Focus::Credit);
        return std::nullopt;
    }
    auto rows = session_.database().query(
        u"SELECT c_tab, schd, schk, im FROM korschb WHERE fl_year = ? AND trim(schd) <> ? "
        u"AND trim(schk) <> ? ORDER BY schd, schk",
        {session_.pub.m_year, row.schd.trimmed(), row.schk.trimmed()});
    if (!rows || rows->empty()) {
        refuse(QStringLiteral("Нет данных для ввода дополнительных проводок."), Focus::Unchanged);
        return std::nullopt;
    }
    return rows;
}

std::optional<QString> form_sch_kor_edit_kor::secondEntryCursor() {
    if (!secondEntryCandidates()) {
        return std::nullopt;
    }
    if (candidates_.isEmpty()) {
        candidates_ = session_.oadm.GetNameCursor(QStringLiteral("cur_dopsch_"));
    }
    session_.database().createCursor(
        candidates_,
        u"SELECT c_tab, schd, schk, im FROM korschb WHERE fl_year = ? AND trim(schd) <> ? "
        u"AND trim(schk) <> ? ORDER BY schd, schk",
        {session_.pub.m_year, row.schd.trimmed(), row.schk.trimmed()});
    return candidates_;
}

bool form_sch_kor_edit_kor::addSecondEntry(std::int64_t key) {
    auto pair = session_.database().query(u"SELECT schd, schk FROM korschb WHERE c_tab = ?", {key});
    if (!pair || pair->empty()) {
        return false;
    }
    const QString d = (*pair)[0][0].text();
    const QString k = (*pair)[0][1].text();
    for (const auto& e : second_) {
        if (same(e.schd, d) && same(e.schk, k)) {
            return refuse(QStringLiteral("Данная проводка уже находится в дополнительных."),
                          Focus::SecondEntries);
        }
    }
    second_.push_back({d, k});
    focus_ = Focus::SecondEntries;
    return true;
}

bool form_sch_kor_edit_kor::removeSecondEntry(int index) {
    if (index < 0 || index >= int(second_.size())) {
        return false;
    }
    const auto& e = second_[index];
    const int answer = session_.ui().messageBox(
        QStringLiteral("Удалить проводку  \" ") + e.schd.trimmed() + QStringLiteral(" - ") +
            e.schk.trimmed() + QStringLiteral(" \"  из дополнительных ?"),
        ui::kYesNo | ui::kIconQuestion | ui::kDefault1, kCaptionConfirm);
    if (answer != ui::kAnswerYes) {
        return false;
    }
    second_.erase(second_.begin() + index);
    focus_ = Focus::SecondEntries;
    return true;
}

bool form_sch_kor_edit_kor::addJournal(const QString& code) {
    for (const auto& j : listed_) {
        if (same(j.code, code)) {
            return refuse(QStringLiteral("Данный журнал уже находится в списке."), Focus::Journals);
        }
    }
    auto name = session_.database().scalar(
        u"SELECT im FROM zurnals WHERE trim(zur) = ? ORDER BY c_tab LIMIT 1", {code.trimmed()});
    if (!name) {
        return false;
    }
    listed_.push_back({QLatin1Char(' ') + code.trimmed(), QLatin1Char(' ') + name->text()});
    return true;
}

bool form_sch_kor_edit_kor::removeJournal(int index) {
    if (index < 0 || index >= int(listed_.size())) {
        return false;
    }
    const int answer = session_.ui().messageBox(
        QStringLiteral("Удалить Журнал  \" ") + listed_[index].code.trimmed() +
            QStringLiteral(" \"  из списка ?"),
        ui::kYesNo | ui::kIconQuestion | ui::kDefault1, kCaptionConfirm);
    if (answer != ui::kAnswerYes) {
        return false;
    }
    listed_.erase(listed_.begin() + index);
    return true;
}

bool form_sch_kor_edit_kor::Save() {
    auto& db = session_.database();
    const int year = session_.pub.m_year;
    focus_ = Focus::Unchanged;
    if (row.schd.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Введите дебет."), Focus::Debit);
    }
    if (row.schk.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Введите кредит."), Focus::Credit);
    }
    std::vector<std::int64_t> keys;
    for (const auto& e : second_) {
        // An entry whose pair has gone since it was listed is dropped.
        if (std::int64_t k = pairKey(e.schd, e.schk)) {
            keys.push_back(k);
        }
    }
    QStringList codes;
    for (const auto& j : listed_) {
        codes << j.code;
    }
    const QString section =
        sectionIndex_ == 0 ? QString() : sectionItems()[sectionIndex_].code.trimmed();
    const QString zur = journals_.empty() ? QString() : journals_[journalIndex].code.trimmed();
    const std::vector<std::pair<QString, db::Value>> values = {
        {QStringLiteral("schd"), text::rightTrimmed(row.schd)},
        {QStringLiteral("schk"), text::rightTrimmed(row.schk)},
        {QStringLiteral("im"), row.im.trimmed()},
        {QStringLiteral("dopsch"), joinDopsch(keys)},
        {QStringLiteral("kor_razdel"), section},
        {QStringLiteral("zur"), zur},
        {QStringLiteral("listzur"), joinListzur(codes)},
        {QStringLiteral("kor_gruppa"), kor_gruppa.trimmed()},
        {QStringLiteral("is_k"), row.types.is_k},
        {QStringLiteral("is_b"), row.types.is_b},
        {QStringLiteral("is_a"), row.types.is_a},
        {QStringLiteral("kbk_r"), row.kbk_r},
    };
    if (isNew()) {
        if (pairKey(row.schd, row.schk) != 0) {
            return refuse(kExists, Focus::Debit);
        }
        auto all = values;
        all.emplace_back(QStringLiteral("fl_year"), year);
        all.emplace_back(QStringLiteral("fl_user"), false);
        if (!db.insert(u"korschb", all)) {
            return false;
        }
        key_ = session_.oorg.iGetIdNew(QStringLiteral("korschb"), QStringLiteral("c_tab"));
    } else {
        auto stored = db.query(u"SELECT schd, schk FROM korschb WHERE c_tab = ?", {key_});
        if (stored && !stored->empty()) {
            const QString oldD = (*stored)[0][0].text();
            const QString oldK = (*stored)[0][1].text();
            // Only a change of both sides makes it another pair; one side alone asks nothing.
            if (!same(oldD, row.schd) && !same(oldK, row.schk) &&
                pairUsedInPostings(db, year, oldD, oldK)) {
                const int answer = session_.ui().messageBox(
                    QStringLiteral("Корреспонденция    \" ") + oldD.trimmed() +
                        QStringLiteral("  -  ") + oldK.trimmed() +
                        QStringLiteral(" \"  привязана на некоторые проводки !!!\r\r"
                                       "           Действительно удалить её  ?"),
                    ui::kYesNo | ui::kIconExclamation | ui::kDefault2,
                    QStringLiteral(" Предупреждение"));
                if (answer != ui::kAnswerYes) {
                    return false;
                }
            }
        }
        db::Transaction t(db);
        if (!t.isActive() || read_.refuses(t, session_.ui())) {
            return false;
        }
        if (pairKey(row.schd, row.schk, key_) != 0) {
            t.rollback();
            return refuse(kExists, Focus::Unchanged);
        }
        if (!db.update(u"korschb", values, u"c_tab = ?", {key_}) || !t.commit()) {
            return false;
        }
        read_.retake();
    }
    // The operation editor's pickers read the cached pairs while the cache is on.
    if (session_.pub.m_gl_korschb.startsWith(QLatin1String("tmp_m_"), Qt::CaseInsensitive)) {
        session_.oadm.ReloadTmpTables(QStringLiteral("korschb"), false);
    }
    m_return_value = key_;
    return true;
}

}  // namespace vorn::reference
