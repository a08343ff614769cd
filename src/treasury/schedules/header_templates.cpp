/*
 * Stores register and schedule headers as an organisation's named templates and fills headers from
 * them. Either button shows the list through choose, and the two flags of its result decide
 * between overwriting, saving anew, applying and doing nothing. Dates are kept as day offsets from
 * a base taken from the header, so a template can be applied to a header of another date.
 * Overwriting and applying both raise the template's Rang, by which the list is ordered. The
 * column names written by registerValues and scheduleValues must match those read by applyRegister
 * and applySchedule.
 */
#include "treasury/schedules/header_templates.h"

#include "platform/db/database.h"
#include "treasury/records/day_offsets.h"

namespace vorn::treasury {

namespace {

// The queries in applyRegister and applySchedule spell these table names out again, so a renamed
// table has to be changed there as well.
const QString kRegisterTable = QStringLiteral("AP_Reestr_Template");
const QString kScheduleTable = QStringLiteral("AP_Docum_Template");

// The code types a schedule's lines can have.
bool isScheduleCodeType(const QString& type) {
    return type == u"10" || type == u"31" || type == u"32";
}

std::int64_t chosenKey(const grids::SelectAny2Result& r) {
    return std::int64_t(r.m_Number_SelectAny);
}

}  // namespace

QString templateTable(TemplateKind kind) {
    return kind == TemplateKind::Register ? kRegisterTable : kScheduleTable;
}

// Lists only the templates of organisation_, ordered by Rang and then by NAME. The list object
// lives on this stack, so dialogs.list must be finished with it when it returns. Without a list
// dialog the answer is a default result.
grids::SelectAny2Result HeaderTemplates::choose(TemplateKind kind, const TemplateDialogs& dialogs) {
    grids::form_select_any2 list(
        db_, ui_, {}, {}, {}, QStringLiteral("ID"), QStringLiteral("NAME"), templateTable(kind), {},
        {}, {}, db::SqlCondition{QStringLiteral("ID_Org = ?"), {organisation_}},
        {{QStringLiteral("Rang"), true}, {QStringLiteral("NAME"), false}}, true, {}, dialogs.name);
    return dialogs.list ? dialogs.list(list) : grids::SelectAny2Result{};
}

// Two flags give four cases: a name and a chosen row overwrite that row, a name alone saves a new
// template, a row alone applies it, and neither does nothing. The double case is tested first,
// because either single test would also match it. A failed write or read answers Nothing, just as
// leaving the list does.
HeaderTemplates::Outcome HeaderTemplates::registerButton(RegisterHeader& header,
                                                         const TemplateDialogs& dialogs) {
    const grids::SelectAny2Result r = choose(TemplateKind::Register, dialogs);
    if (r.m_FlagString && r.m_Flag_SelectAny) {
        return overwriteRegister(chosenKey(r), header) ? Outcome::Overwritten : Outcome::Nothing;
    }
    if (r.m_FlagString) {
        return saveRegister(r.m_NewString, header) ? Outcome::Saved : Outcome::Nothing;
    }
    if (r.m_Flag_SelectAny) {
        return applyRegister(chosenKey(r), header) ? Outcome::Applied : Outcome::Nothing;
    }
    return Outcome::Nothing;
}

HeaderTemplates::Outcome HeaderTemplates::scheduleButton(
    ScheduleHeader& header, const TemplateDialogs& dialogs,
    const std::function<void(ScheduleHeader&)>& refreshTotals) {
    const grids::SelectAny2Result r = choose(TemplateKind::Schedule, dialogs);
    if (r.m_FlagString) {
        // Totals are brought up to date before either way of storing them. Applying skips this,
        // since the template's totals replace the header's. The callback may be empty, and then
        // the totals go in as the header holds them.
        if (refreshTotals) {
            refreshTotals(header);
        }
        if (r.m_Flag_SelectAny) {
            return overwriteSchedule(chosenKey(r), header) ? Outcome::Overwritten
                                                           : Outcome::Nothing;
        }
        return saveSchedule(r.m_NewString, header) ? Outcome::Saved : Outcome::Nothing;
    }
    if (r.m_Flag_SelectAny) {
        return applySchedule(chosenKey(r), header) ? Outcome::Applied : Outcome::Nothing;
    }
    return Outcome::Nothing;
}

HeaderTemplates::Values HeaderTemplates::registerValues(const RegisterHeader& h) const {
    // The dates in this header share one base, so their distances from each other survive: a
    // signing date three days after the base comes back three days after the base of the header
    // the template is applied to.
    const QDate base = offsetBase(h.DATE_R_RR, working_);
    return {
        {QStringLiteral("NOM_R_RR"), h.NOM_R_RR.trimmed()},
        {QStringLiteral("DATE_R_RR"), dayOffset(h.DATE_R_RR, base)},
        {QStringLiteral("DATE_POD_RR"), dayOffset(h.DATE_POD_RR, base)},
        {QStringLiteral("DATE_POD_RR_ISP"), dayOffset(h.DATE_POD_RR_ISP, base)},
        {QStringLiteral("DATE_UTV_R_R"), dayOffset(h.DATE_UTV_R_R, base)},
        {QStringLiteral("ID_UBP"), h.ID_UBP},
        {QStringLiteral("ID_GRS"), h.ID_GRS},
        {QStringLiteral("ID_FO"), h.ID_FO},
        {QStringLiteral("ID_TOFK"), h.ID_TOFK},
        {QStringLiteral("KOD_PPP"), h.KOD_PPP.trimmed()},
        {QStringLiteral("LS_UBP"), h.LS_UBP.trimmed()},
        {QStringLiteral("NAME_BUD"), h.NAME_BUD.trimmed()},
        {QStringLiteral("DOL_RUK"), h.DOL_RUK.trimmed()},
        {QStringLiteral("NAME_RUK"), h.NAME_RUK.trimmed()},
        {QStringLiteral("DOL_ISP"), h.DOL_ISP.trimmed()},
        {QStringLiteral("NAME_ISP"), h.NAME_ISP.trimmed()},
        {QStringLiteral("TEL_ISP"), h.TEL_ISP.trimmed()},
    };
}

HeaderTemplates::Values HeaderTemplates::scheduleValues(const ScheduleHeader& h) const {
    const QDate base = offsetBase(h.DATE_FORM_RR, working_);
    // The code type is cut to its first two characters, so "31 and a caption" is stored as "31",
    // the form isScheduleCodeType compares with when the template is applied.
    Values v = {
        {QStringLiteral("NOM_RR"), h.NOM_RR.trimmed()},
        {QStringLiteral("DATE_FORM_RR"), dayOffset(h.DATE_FORM_RR, base)},
        {QStringLiteral("DATE_UTV"), dayOffset(h.DATE_UTV, base)},
        {QStringLiteral("VID_RR"), h.VID_RR.trimmed()},
        {QStringLiteral("ID_UBP"), h.ID_UBP},
        {QStringLiteral("LS_UBP"), h.LS_UBP.trimmed()},
        {QStringLiteral("RASP_SCH"), h.RASP_SCH},
        {QStringLiteral("NOTE_CODE"), h.NOTE_CODE.trimmed()},
        {QStringLiteral("NOTE_RR"), h.NOTE_RR.trimmed()},
        {QStringLiteral("TYPE_KBK"), h.TYPE_KBK.left(2)},
        // The posting belongs to the schedule, never to a template.
        {QStringLiteral("ID_PP"), -1},
        {QStringLiteral("NOM_PP"), h.NOM_PP.trimmed()},
        {QStringLiteral("DATE_PP"), dayOffset(h.DATE_PP, base)},
    };
    // Each line kind has its own set of columns, named from its stem. They are written for a
    // disabled kind as well, with no date and empty totals, so that overwriting a template clears
    // what it held before.
    for (LineKind kind : kLineKinds) {
        const int k = lineKindIndex(kind);
        const QString stem = lineKindStem(kind);
        const bool on = h.enabled[std::size_t(k)];
        v.push_back({QStringLiteral("Enable_") + stem, on});
        v.push_back({QStringLiteral("DATE_UTV_") + stem,
                     on ? dayOffset(h.enteredOn[std::size_t(k)], base) : kNoDateOffset});
        for (int y = 0; y < 3; ++y) {
            // Financing is kept for the current year only.
            const bool kept = on && (kind != LineKind::POF || y == 0);
            // Years count from 0 in the header and from 1 in the column names: y = 0 goes to the
            // column ending in _1Y, y = 2 to _3Y. For an enabled POF only _1Y gets its total; _2Y
            // and _3Y get an empty Money.
            v.push_back({QStringLiteral("SUM_%1_%2Y").arg(stem).arg(y + 1),
                         kept ? h.totals[std::size_t(k)][std::size_t(y)] : Money()});
        }
    }
    return v;
}

// values is taken by copy so that the columns only a new template sets can be added. overwrite
// leaves these three alone, so a template keeps its organisation and name. Rang starts at 0 and
// not at null, because in SQL null + 1 stays null and raiseRank would have no effect.
std::optional<std::int64_t> HeaderTemplates::insert(TemplateKind kind, const QString& name,
                                                    Values values) {
    values.push_back({QStringLiteral("ID_Org"), organisation_});
    values.push_back({QStringLiteral("Rang"), 0});
    values.push_back({QStringLiteral("NAME"), name});
    if (!db_.insert(templateTable(kind), values)) {
        return std::nullopt;
    }
    return db_.lastInsertId();
}

// The new values and the raised rank go in together or not at all. The first step that fails ends
// the chain before the commit.
bool HeaderTemplates::overwrite(TemplateKind kind, std::int64_t id, const Values& values) {
    db::Transaction tx(db_);
    return tx.isActive() && db_.update(templateTable(kind), values, u"ID = ?", {id}) &&
           raiseRank(kind, id) && tx.commit();
}

// The database does the adding, so two users raising the same rank at once both count. A table
// name cannot be a bound parameter, so it is quoted into the text, while the id is bound.
bool HeaderTemplates::raiseRank(TemplateKind kind, std::int64_t id) {
    return db_.exec(QStringLiteral("UPDATE %1 SET Rang = Rang + 1 WHERE ID = ?")
                        .arg(db::Database::quoteName(templateTable(kind))),
                    {id});
}

std::optional<std::int64_t> HeaderTemplates::saveRegister(const QString& name,
                                                          const RegisterHeader& header) {
    return insert(TemplateKind::Register, name, registerValues(header));
}

bool HeaderTemplates::overwriteRegister(std::int64_t id, const RegisterHeader& header) {
    return overwrite(TemplateKind::Register, id, registerValues(header));
}

std::optional<std::int64_t> HeaderTemplates::saveSchedule(const QString& name,
                                                          const ScheduleHeader& header) {
    return insert(TemplateKind::Schedule, name, scheduleValues(header));
}

bool HeaderTemplates::overwriteSchedule(std::int64_t id, const ScheduleHeader& header) {
    return overwrite(TemplateKind::Schedule, id, scheduleValues(header));
}

// h is first touched after the row has been read, so a false answer leaves the header as it was. A
// template deleted since the list was shown ends at the empty result. The row is read by position:
// r[0] to r[16] follow the order of the SELECT list, and a column added in the middle shifts those
// after it.
bool HeaderTemplates::applyRegister(std::int64_t id, RegisterHeader& h) {
    if (!raiseRank(TemplateKind::Register, id)) {
        return false;
    }
    auto rows = db_.query(
        u"SELECT NOM_R_RR, DATE_R_RR, DATE_POD_RR, DATE_POD_RR_ISP, DATE_UTV_R_R, KOD_PPP, "
        u"ID_TOFK, ID_UBP, ID_GRS, ID_FO, LS_UBP, NAME_BUD, DOL_RUK, NAME_RUK, DOL_ISP, "
        u"NAME_ISP, TEL_ISP FROM AP_Reestr_Template WHERE ID = ?",
        {id});
    if (!rows || rows->empty()) {
        return false;
    }
    const auto& r = (*rows)[0];
    // A template's number only says whether the register is to have one: the proposed
    // number stays, an empty one clears it.
    if (r[0].text().trimmed().isEmpty()) {
        h.NOM_R_RR.clear();
    }
    // Taken before the next line replaces DATE_R_RR. The other dates must be counted from the
    // header's earlier date and not from the one just set.
    const QDate base = offsetBase(h.DATE_R_RR, working_);
    h.DATE_R_RR = dateFromOffset(int(r[1].integer()), base);
    h.DATE_POD_RR = dateFromOffset(int(r[2].integer()), base);
    h.DATE_POD_RR_ISP = dateFromOffset(int(r[3].integer()), base);
    h.DATE_UTV_R_R = dateFromOffset(int(r[4].integer()), base);
    const auto key = [](const db::Value& v) {
        return v.integer() > 0 ? v.integer() : kNoRequisites;
    };
    h.KOD_PPP = r[5].text().trimmed();
    h.ID_TOFK = key(r[6]);
    h.ID_UBP = key(r[7]);
    h.ID_GRS = key(r[8]);
    h.ID_FO = key(r[9]);
    h.LS_UBP = r[10].text().trimmed();
    h.NAME_BUD = r[11].text().trimmed();
    h.DOL_RUK = r[12].text().trimmed();
    h.NAME_RUK = r[13].text().trimmed();
    h.DOL_ISP = r[14].text().trimmed();
    h.NAME_ISP = r[15].text().trimmed();
    h.TEL_ISP = r[16].text().trimmed();
    return true;
}

bool HeaderTemplates::applySchedule(std::int64_t id, ScheduleHeader& h) {
    if (!raiseRank(TemplateKind::Schedule, id)) {
        return false;
    }
    // Every column is fetched and read by name, because the names of the line kinds' columns are
    // put together from their stems below.
    auto rows = db_.query(u"SELECT * FROM AP_Docum_Template WHERE ID = ?", {id});
    if (!rows || rows->empty()) {
        return false;
    }
    const auto& r = (*rows)[0];
    const QDate base = offsetBase(h.DATE_FORM_RR, working_);
    const auto text = [&r](const char* field) {
        return r[QString::fromLatin1(field)].text().trimmed();
    };
    const auto date = [&r, &base](const QString& field) {
        return dateFromOffset(int(r[field].integer()), base);
    };
    // The same rule as for a register: the template's own number is not copied, but an empty one
    // clears the header's.
    if (text("NOM_RR").isEmpty()) {
        h.NOM_RR.clear();
    }
    h.DATE_FORM_RR = date(QStringLiteral("DATE_FORM_RR"));
    h.DATE_UTV = date(QStringLiteral("DATE_UTV"));
    h.VID_RR = text("VID_RR");
    const std::int64_t ubp = r[u"ID_UBP"].integer();
    h.ID_UBP = ubp > 0 ? ubp : kNoRequisites;
    // Set before the box below is worked out from it: an account starting with 03 ticks the box,
    // any other or an empty one clears it.
    h.LS_UBP = text("LS_UBP");
    // The account decides the organisation-account box, as typing it does, whatever the
    // template kept there.
    h.RASP_SCH = h.LS_UBP.startsWith(u"03");
    h.NOTE_CODE = text("NOTE_CODE");
    h.NOTE_RR = text("NOTE_RR");
    // A type outside the three known codes, an empty one included, leaves the header's type
    // unchanged.
    if (const QString type = text("TYPE_KBK"); isScheduleCodeType(type)) {
        h.TYPE_KBK = type;
    }
    for (LineKind kind : kLineKinds) {
        const auto k = std::size_t(lineKindIndex(kind));
        const QString stem = lineKindStem(kind);
        h.enabled[k] = r[QStringLiteral("Enable_") + stem].logical();
        h.enteredOn[k] = date(QStringLiteral("DATE_UTV_") + stem);
        for (int y = 0; y < 3; ++y) {
            // The rule scheduleValues stores by: for POF, years two and three come back empty
            // whatever the row holds.
            const bool kept = kind != LineKind::POF || y == 0;
            h.totals[k][std::size_t(y)] =
                kept ? r[QStringLiteral("SUM_%1_%2Y").arg(stem).arg(y + 1)].money() : Money();
        }
    }
    return true;
}

}  // namespace vorn::treasury
