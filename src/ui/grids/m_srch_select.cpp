#include "ui/grids/m_srch_select.h"

namespace vorn::grids {

SrchSelectState::SrchSelectState(db::Database& db, const QString& controlName)
    : db_(db), cursor_(db.nextCursorName(controlName + QStringLiteral("_Cur"))) {}

SrchSelectState::~SrchSelectState() {
    db_.dropCursor(cursor_);
}

bool SrchSelectState::Init(int m_kodorg, controls::ColourNumber ownBackColour) {
    backcolor_empty_ = ownBackColour;
    text_.clear();
    return db_.createCursor(cursor_,
                            u"SELECT trim(rsch) AS rsch, trim(im) AS im FROM table_rsch "
                            u"WHERE c_org = ? ORDER BY rowid",
                            {m_kodorg});
}

bool SrchSelectState::set_value(const shell::XValue& value) {
    if (!value.isText()) {
        return false;
    }
    QString wanted = value.text();
    while (wanted.endsWith(QLatin1Char(' '))) {
        wanted.chop(1);
    }
    if (!listOnly || accounts().contains(wanted)) {
        text_ = value.text();
    }
    return true;
}

bool SrchSelectState::set_backcolor_empty(const shell::XValue& colour) {
    if (!colour.isNumber()) {
        return false;
    }
    backcolor_empty_ = controls::ColourNumber{int(colour.number())};
    return true;
}

void SrchSelectState::setText(const QString& typed) {
    text_ = typed.left(kMaxLength);
}

QStringList SrchSelectState::accounts() const {
    QStringList out;
    if (auto rows = db_.query(QStringLiteral("SELECT rsch FROM %1 ORDER BY rowid")
                                  .arg(db::Database::quoteName(cursor_)))) {
        for (auto r : *rows) {
            out << r[0].text();
        }
    }
    return out;
}

controls::ColourNumber SrchSelectState::backColour() const {
    return get_value().isEmpty() ? backcolor_empty_ : kWhite;
}

}  // namespace vorn::grids
