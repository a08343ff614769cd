/*
 * Saves the header of a notice as a template row and turns such a row back into a header. On the
 * way in, values replaces the three dates with day offsets from working_; on the way out, take
 * applies the offsets to the working date of the object that reads them. Rang counts the uses: add
 * starts it at 0, overwrite and take raise it by one, and the list orders by it before the name.
 */
#include "treasury/notices/notice_templates.h"

#include "platform/db/database.h"
#include "treasury/records/day_offsets.h"

namespace vorn::treasury {

std::unique_ptr<grids::form_select_any2> NoticeTemplates::list(
    ui::Ui& ui, grids::form_select_any2::EnterName enterName) const {
    return std::make_unique<grids::form_select_any2>(
        db_, ui, shell::XValue(QString()), shell::XValue(), shell::XValue(), QStringLiteral("ID"),
        QStringLiteral("NAME"), QStringLiteral("UF_Docum_Template"), QString(), QString(),
        QString(), db::SqlCondition{QStringLiteral("ID_Org = ?"), {org_}},
        std::vector<grids::OrderTerm>{{QStringLiteral("Rang"), true},
                                      {QStringLiteral("NAME"), false}},
        true, grids::SelectAny2Result{}, std::move(enterName));
}

std::vector<std::pair<QString, db::Value>> NoticeTemplates::values(const NoticeHeader& h) const {
    // With a working date of 10 March, a DATE_UF of 12 March is kept as a distance of two days;
    // taken on 1 April, it becomes 3 April.
    auto v = headerValues(h, org_);
    v.push_back({"DATE_UF", dayOffset(h.DATE_UF, working_)});
    v.push_back({"DATE_ZF", dayOffset(h.DATE_ZF, working_)});
    v.push_back({"DATE_POD", dayOffset(h.DATE_POD, working_)});
    return v;
}

bool NoticeTemplates::add(const QString& name, const NoticeHeader& h) {
    auto row = values(h);
    row.push_back({"Rang", 0});
    row.push_back({"NAME", name.trimmed()});
    return db_.insert(u"UF_Docum_Template", row);
}

// NAME is not among the values, so the template keeps its name. Rang is raised by a separate
// statement because it builds on the stored number; the transaction makes both changes stand or
// fall together.
bool NoticeTemplates::overwrite(std::int64_t id, const NoticeHeader& h) {
    db::Transaction tx(db_);
    return tx.isActive() && db_.update(u"UF_Docum_Template", values(h), u"ID = ?", {id}) &&
           db_.exec(u"UPDATE UF_Docum_Template SET Rang = Rang + 1 WHERE ID = ?", {id}) &&
           tx.commit();
}

// The use is counted before the header is read, and a count that fails gives no header. For an id
// without a row there is nothing to raise, and the empty read below ends the call.
std::optional<NoticeHeader> NoticeTemplates::take(std::int64_t id) {
    if (!db_.exec(u"UPDATE UF_Docum_Template SET Rang = Rang + 1 WHERE ID = ?", {id})) {
        return std::nullopt;
    }
    auto rows = db_.query(
        u"SELECT DATE_UF, DATE_ZF, DATE_POD, NOM_UF, ID_UBP, LS_UBP, ID_GRS, GLAVA_GRS, NAME_BUD, "
        u"ID_UBP_FO, LS_FO, ID_TOFK, NOM_ZF, ID_PL, INN_PL, KPP_PL, PASP, PASP2, PASP3, BS_PL, "
        u"DOL_RUK, NAME_RUK, DOL_ISP, NAME_ISP, TEL_ISP FROM UF_Docum_Template WHERE ID = ?",
        {id});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    // The indexes below follow the order of the SELECT list, from 0 for DATE_UF to 24 for TEL_ISP;
    // change the two together.
    const auto& r = (*rows)[0];
    const auto t = [&r](int i) { return r[i].text().trimmed(); };
    NoticeHeader h;
    h.DATE_UF = dateFromOffset(int(r[0].integer()), working_);
    h.DATE_ZF = dateFromOffset(int(r[1].integer()), working_);
    h.DATE_POD = dateFromOffset(int(r[2].integer()), working_);
    h.NOM_UF = t(3);
    h.ID_UBP = r[4].integer();
    h.LS_UBP = t(5);
    h.ID_GRS = r[6].integer();
    h.GLAVA_GRS = t(7);
    h.NAME_BUD = t(8);
    h.ID_UBP_FO = r[9].integer();
    h.LS_FO = t(10);
    h.ID_TOFK = r[11].integer();
    h.NOM_ZF = t(12);
    h.ID_PL = r[13].integer();
    h.INN_PL = t(14);
    h.KPP_PL = t(15);
    h.PASP = t(16);
    h.PASP2 = t(17);
    h.PASP3 = t(18);
    h.BS_PL = t(19);
    h.DOL_RUK = t(20);
    h.NAME_RUK = t(21);
    h.DOL_ISP = t(22);
    h.NAME_ISP = t(23);
    h.TEL_ISP = t(24);
    return h;
}

}  // namespace vorn::treasury
