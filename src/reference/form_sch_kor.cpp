#include "reference/form_sch_kor.h"

#include "platform/ui/ui.h"
#include "shell/services/session.h"

#include <algorithm>

namespace vorn::reference {

form_sch_kor::form_sch_kor(shell::Session& session) : session_(session) {}

form_sch_kor::~form_sch_kor() {
    if (!cursor_.isEmpty()) {
        session_.database().dropCursor(cursor_);
    }
}

void form_sch_kor::Init(int mode) {
    mode_ = mode == 2 ? Mode::Correspondences : Mode::Chart;
    cursor_ = session_.oadm.GetNameCursor(QStringLiteral("cur_sch_kor_"));
    if (mode_ == Mode::Chart) {
        columns_ = {QStringLiteral("sch"), QStringLiteral("imsch"), QStringLiteral("an"),
                    QStringLiteral("zur")};
        headings_ = {QStringLiteral("Счет"), QStringLiteral("Наименование"), QStringLiteral("Ан."),
                     QStringLiteral("Журнал")};
    } else {
        columns_ = {QStringLiteral("schd"), QStringLiteral("schk"), QStringLiteral("im"),
                    QStringLiteral("zur"), QStringLiteral("listzur")};
        headings_ = {QStringLiteral("Дебет"), QStringLiteral("Кредит"),
                     QStringLiteral("Наименование"), QStringLiteral("Обороты"),
                     QStringLiteral("Журналы")};
    }
    reload();
}

QString form_sch_kor::caption() const {
    const QString year = QString::number(session_.pub.m_year);
    return mode_ == Mode::Chart ? QStringLiteral(" План счетов на ") + year
                                : QStringLiteral(" Корреспонденция счетов на ") + year;
}

QString form_sch_kor::editFormName() const {
    return mode_ == Mode::Chart ? QStringLiteral("form_sch_kor_edit_sch")
                                : QStringLiteral("form_sch_kor_edit_kor");
}

void form_sch_kor::reload(std::optional<std::int64_t> key) {
    auto& db = session_.database();
    if (mode_ == Mode::Chart) {
        db.createCursor(cursor_,
                        u"SELECT c_tab, sch, imsch, an, zur FROM schetab WHERE fl_year = ? "
                        u"ORDER BY sch, c_tab",
                        {session_.pub.m_year});
    } else {
        db.createCursor(cursor_,
                        u"SELECT c_tab, schd, schk, im, zur, listzur FROM korschb "
                        u"WHERE fl_year = ? ORDER BY schd, schk, c_tab",
                        {session_.pub.m_year});
    }
    auto n = db.scalar(QStringLiteral("SELECT count(*) FROM ") + db::Database::quoteName(cursor_));
    count_ = n ? int(n->integer()) : 0;
    if (key) {
        const int row = rowOfKey(*key);
        if (row >= 0) {
            current = row;
            return;
        }
    }
    current = count_ == 0 ? -1 : std::min(std::max(current, 0), count_ - 1);
}

std::int64_t form_sch_kor::keyAt(int row) const {
    if (row < 0 || row >= count_) {
        return 0;
    }
    auto key = session_.database().scalar(QStringLiteral("SELECT c_tab FROM ") +
                                              db::Database::quoteName(cursor_) +
                                              QStringLiteral(" ORDER BY rowid LIMIT 1 OFFSET ?"),
                                          {row});
    return key ? key->integer() : 0;
}

int form_sch_kor::rowOfKey(std::int64_t key) const {
    auto& db = session_.database();
    const QString name = db::Database::quoteName(cursor_);
    auto at = db.scalar(
        QStringLiteral("SELECT rowid FROM ") + name + QStringLiteral(" WHERE c_tab = ? LIMIT 1"),
        {key});
    if (!at) {
        return -1;
    }
    auto before = db.scalar(
        QStringLiteral("SELECT count(*) FROM ") + name + QStringLiteral(" WHERE rowid < ?"),
        {at->integer()});
    return before ? int(before->integer()) : -1;
}

void form_sch_kor::afterEdit(const std::optional<std::int64_t>& m_return_value) {
    if (m_return_value && *m_return_value > 0) {
        reload(*m_return_value);
    }
}

bool form_sch_kor::deleteCurrent() {
    const std::int64_t key = keyAt(current);
    if (key == 0) {
        return false;
    }
    auto& db = session_.database();
    QString what;
    if (mode_ == Mode::Chart) {
        auto code = db.scalar(u"SELECT sch FROM schetab WHERE c_tab = ?", {key});
        what = QStringLiteral("Удалить счет  \"") + (code ? code->text().trimmed() : QString()) +
               QStringLiteral("\"  ?");
    } else {
        auto pair = db.query(u"SELECT schd, schk FROM korschb WHERE c_tab = ?", {key});
        const bool has = pair && !pair->empty();
        what = QStringLiteral("Удалить корреспонденцию  \"") +
               (has ? (*pair)[0][0].text().trimmed() + QStringLiteral(" - ") +
                          (*pair)[0][1].text().trimmed()
                    : QString()) +
               QStringLiteral("\"  ?");
    }
    if (session_.ui().messageBox(what, ui::kYesNo | ui::kIconQuestion | ui::kDefault2,
                                 QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
        return false;
    }
    const bool ok = mode_ == Mode::Chart ? db.exec(u"DELETE FROM schetab WHERE c_tab = ?", {key})
                                         : db.exec(u"DELETE FROM korschb WHERE c_tab = ?", {key});
    reload();
    return ok;
}

}  // namespace vorn::reference
