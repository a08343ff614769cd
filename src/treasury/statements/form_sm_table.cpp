/*
 * Loads one line of a statement into plain box fields and writes it back, with small static rules
 * tying a page's kind, a code type, the fields it opens and the period's colour. open() settles
 * what cmdSave() will do: it leaves a key in m_id_edit for an update or -1 for an insert, and a
 * stamp in read_ for telling a change made elsewhere. The boxes may be altered freely between the
 * two calls, since the save takes them as they stand.
 */
#include "treasury/statements/form_sm_table.h"

#include "platform/db/database.h"
#include "treasury/records/editor_modes.h"
#include "treasury/records/stored_row.h"
#include "treasury/statements/form_sm_docum.h"

namespace vorn::treasury {

// Each entry's position equals its leading digit, and open() checks a stored digit against this
// list's size, so a new entry goes at the end under the next digit.
const QStringList form_sm_table::kPeriodTypes = {
    QStringLiteral("0 - месяц"),
    QStringLiteral("1 - Квартал"),
    QStringLiteral("2 - год"),
};

QString form_sm_table::typeOfKind(const QString& kind) {
    if (kind == kIncomeLine) {
        return QStringLiteral("20");
    }
    if (kind == kSourceLine) {
        return QStringLiteral("31");
    }
    return QStringLiteral("10");
}

// Not a strict inverse of typeOfKind(): "32" gives a source line as "31" does. A blank or unknown
// type gives an empty kind, which writeStatement() matches to none of its records.
QString form_sm_table::kindOfType(const QString& type) {
    const QString t = type.trimmed();
    if (t == u"20") {
        return kIncomeLine;
    }
    if (t == u"10") {
        return kExpenseLine;
    }
    if (t == u"31" || t == u"32") {
        return kSourceLine;
    }
    return {};
}

form_sm_table::Opened form_sm_table::openedBy(const QString& type) {
    const QString t = type.trimmed();
    if (t == u"10") {
        return {false, true};
    }
    if (t == u"20") {
        return {true, false};
    }
    if (t == u"31" || t == u"32") {
        return {true, true};
    }
    return {};
}

form_sm_table::PeriodColour form_sm_table::periodColour(int periodType, int period) {
    if (period == 0) {
        return PeriodColour::Yellow;
    }
    // The last valid period is 12 for months, 4 for quarters and 1 for a year: period 5 is white
    // with type 0 but red with type 1. Negative periods are red too.
    const int last = periodType == 0 ? 12 : periodType == 1 ? 4 : 1;
    return period >= 1 && period <= last ? PeriodColour::White : PeriodColour::Red;
}

bool form_sm_table::open(const shell::XValue& kind, const shell::XValue& statement,
                         const shell::XValue& line, const shell::XValue& copy) {
    if (!kind.isText() || !statement.isNumber()) {
        return false;
    }
    const QString k = kind.text().trimmed();
    if (k != kIncomeLine && k != kExpenseLine && k != kSourceLine) {
        return false;
    }
    m_ID_Root = std::int64_t(statement.number());
    typeKbk = typeOfKind(k);
    const std::int64_t id = line.isNumber() ? std::int64_t(line.number()) : -1;
    const bool copying = copy.isLogical() && copy.logical();
    // The stamp is taken before the row is read, so a change made between the two reads differs
    // from the stamp at save instead of passing unnoticed.
    read_ = id > 0 && !copying ? shell::RecordStamp::row(db_, u"MS_Docum_Table", u"ID", id)
                               : shell::RecordStamp();
    auto rows = id > 0 ? db_.query(
                             u"SELECT NOM_NR, KOD_IF, NAME_IF, KOD_NI, NAME_NI, TYPE_KBK_D, "
                             u"POD_KBK, KBK_D, PERIOD_TYPE, PERIOD, SUM_DOH "
                             u"FROM MS_Docum_Table WHERE ID = ?",
                             {id})
                       : std::nullopt;
    // A line to edit that another workstation deleted meanwhile stays the line asked for, with
    // the boxes of a new one: its save is refused, rather than entering a line nobody asked
    // for.
    if (id > 0 && !copying && rows && rows->empty()) {
        caption_ = QStringLiteral("Редактирование: ") + kCaption;
        m_id_edit = id;
        return true;
    }
    // A copy whose source is gone also ends here as a new line, keeping the code type its page
    // gave.
    if (!rows || rows->empty()) {
        caption_ = modeCaption(EditorMode::New, kCaption);
        m_id_edit = -1;
        return true;
    }
    const auto& r = (*rows)[0];
    m_NOM_NR = r[0].text().trimmed();
    m_KOD_IF = r[1].text().trimmed();
    m_NAME_IF = r[2].text().trimmed();
    m_KOD_NI = r[3].text().trimmed();
    m_NAME_NI = r[4].text().trimmed();
    // The stored type replaces the one derived from the page, so a line stored as "32" is not
    // turned into "31" by opening it.
    typeKbk = r[5].text();
    podrazdel = r[6].text().trimmed();
    kbk = r[7].text().trimmed();
    bool ok = false;
    // Only the first character counts: "1 - Квартал" and "1" both give 1, while an empty text or
    // "7" falls back to 0.
    const int stored = r[8].text().trimmed().left(1).toInt(&ok);
    periodType = ok && stored >= 0 && stored < kPeriodTypes.size() ? stored : 0;
    period = int(r[9].integer());
    m_SUM_DOH = r[10].money();
    caption_ =
        (copying ? QStringLiteral("Копирование: ") : QStringLiteral("Редактирование: ")) + kCaption;
    // A copy keeps the values read but no key, so cmdSave() inserts it, under the statement passed
    // to open().
    m_id_edit = copying ? -1 : id;
    return true;
}

std::optional<std::int64_t> form_sm_table::cmdSave() {
    QString type = typeKbk.trimmed();
    if (type.isEmpty()) {
        type = QStringLiteral("  ");
    }
    // Blanks go before the cut to kCodeWidth, or they would take up places among the twenty
    // characters.
    QString code = kbk;
    code.remove(QLatin1Char(' '));
    const std::vector<std::pair<QString, db::Value>> values = {
        {"ID_Docum", m_ID_Root},
        {"Tip", kindOfType(type)},
        {"NOM_NR", m_NOM_NR.trimmed()},
        {"KOD_IF", m_KOD_IF.trimmed()},
        {"NAME_IF", m_NAME_IF.trimmed()},
        {"KOD_NI", m_KOD_NI.trimmed()},
        {"NAME_NI", m_NAME_NI.trimmed()},
        {"TYPE_KBK_D", type},
        // The column keeps the code's first twenty characters: an expense code with a target
        // article of ten loses its article, as the Treasury's layout of the line has it.
        {"KBK_D", code.left(kCodeWidth)},
        {"POD_KBK", podrazdel.trimmed()},
        {"PERIOD_TYPE", QString::number(periodType)},
        {"PERIOD", QString::number(period)},
        {"SUM_DOH", m_SUM_DOH},
    };
    if (m_id_edit > 0) {
        if (!updateStoredRow(db_, ui_, u"MS_Docum_Table", values, u"ID", m_id_edit,
                             QStringLiteral("Строка не найдена: она удалена на другом рабочем "
                                            "месте."),
                             &read_)) {
            return std::nullopt;
        }
    } else {
        const auto id =
            insertStoredLine(db_, ui_, u"MS_Docum_Table", values, u"MS_Docum", m_ID_Root,
                             QStringLiteral("Сведения о сметных назначениях не "
                                            "найдены: они удалены на другом рабочем "
                                            "месте."));
        if (!id) {
            return std::nullopt;
        }
        // From here the object edits the line it has just added: a second save updates that row
        // instead of adding another, and needs the fresh stamp for it.
        m_id_edit = *id;
        read_ = shell::RecordStamp::row(db_, u"MS_Docum_Table", u"ID", m_id_edit);
    }
    G_Return = int(m_id_edit);
    return m_id_edit;
}

}  // namespace vorn::treasury
