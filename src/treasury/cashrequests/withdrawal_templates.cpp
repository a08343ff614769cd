#include "treasury/cashrequests/withdrawal_templates.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "shell/services/session.h"
#include "treasury/cashrequests/form_rf_add_platp.h"
#include "treasury/records/day_offsets.h"

#include <cmath>

namespace vorn::treasury {

namespace {

// The texts a template keeps, in the order the editor's fields take them.
struct TextField {
    const char* column;
    QString WithdrawalHeader::*field;
};
const TextField kPersons[] = {
    {"Dol_Dov", &WithdrawalHeader::Dol_Dov},   {"Name_Dov", &WithdrawalHeader::Name_Dov},
    {"Name_Doc", &WithdrawalHeader::Name_Doc}, {"Nom_Doc", &WithdrawalHeader::Nom_Doc},
    {"ORG_Doc", &WithdrawalHeader::ORG_Doc},
};
const TextField kSigners[] = {
    {"Name_Ruk", &WithdrawalHeader::Name_Ruk}, {"Dol_Ruk", &WithdrawalHeader::Dol_Ruk},
    {"Name_Buh", &WithdrawalHeader::Name_Buh}, {"Dol_Buh", &WithdrawalHeader::Dol_Buh},
    {"Comm", &WithdrawalHeader::Comm},         {"Dol_Isp", &WithdrawalHeader::Dol_Isp},
    {"Name_Isp", &WithdrawalHeader::Name_Isp},
};

}  // namespace

QString WithdrawalTemplates::proposedName(const WithdrawalHeader& header) {
    return header.LS_PAY.trimmed() + QLatin1Char(' ') + header.Name_Dov.trimmed();
}

std::vector<std::pair<QString, db::Value>> WithdrawalTemplates::values(
    const form_rf_add_platp& form) const {
    const WithdrawalHeader& h = form.header;
    const QDate base = h.Date_ZVK;
    const auto date = [](const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(); };
    std::vector<std::pair<QString, db::Value>> v = {
        {"Vid_PL", h.Vid_PL.trimmed().left(1)},
        {"ID_Org_PAY", h.ID_Org_PAY > 0 ? h.ID_Org_PAY : -1},
        {"ID_Org_RCP", h.ID_Org_RCP > 0 ? h.ID_Org_RCP : -1},
        {"Date_Doc", date(h.Date_Doc)},
        {"Table_Null", h.Table_Null},
        {"NAME_BUD", h.NAME_BUD.trimmed()},
        {"Delta_DATE_LIM", dayOffset(h.DATE_LIM, base, kNoDate)},
        {"NOM_BO", h.NOM_BO.trimmed()},
        {"Delta_DATE_CHECK_LIM", dayOffset(h.DATE_CHECK_LIM, base, kNoDate)},
        {"LS_PAY", h.LS_PAY.trimmed()},
        {"GLAVA_GRBS", h.GLAVA_GRBS.trimmed()},
        {"Check_Date_Delta", dayOffset(h.Check_Date, base, kNoDate)},
    };
    for (const auto* group : {std::begin(kPersons), std::begin(kSigners)}) {
        const auto* end = group == std::begin(kPersons) ? std::end(kPersons) : std::end(kSigners);
        for (const auto* t = group; t != end; ++t) {
            v.emplace_back(QString::fromLatin1(t->column), (h.*(t->field)).trimmed());
        }
    }
    return v;
}

std::optional<std::int64_t> WithdrawalTemplates::create(const form_rf_add_platp& form,
                                                        const QString& name) {
    db::Database& db = session_.database();
    // One kept for no organisation would be neither common nor anyone's own: listed only while
    // none is chosen, and neither overwritten nor deleted there.
    if (!session_.oadm.CheckOrganisationChosen()) {
        return std::nullopt;
    }
    // The proposed name (account and recipient) may already be longer than the column.
    if (name.trimmed().size() > kNameWidth) {
        session_.ui().messageBox(
            QStringLiteral("Имя шаблона не может быть длиннее %1 знаков.").arg(kNameWidth),
            ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        return std::nullopt;
    }
    auto row = values(form);
    row.emplace_back(QStringLiteral("cNameTemplate"), name.trimmed());
    row.emplace_back(QStringLiteral("iRang"), 0);
    row.emplace_back(QStringLiteral("ID_Org"), session_.pub.m_kodorg);
    if (!db.insert(u"RF_ZayvkaTemplate", row)) {
        return std::nullopt;
    }
    return db.lastInsertId();
}

bool WithdrawalTemplates::overwrite(const form_rf_add_platp& form, std::int64_t id) {
    db::Database& db = session_.database();
    const auto rows = db.query(u"SELECT ID_Org FROM RF_ZayvkaTemplate WHERE ID = ?", {id});
    if (!rows) {
        return false;
    }
    if (rows->empty()) {
        // Deleted from the list on another workstation since the picker read it.
        session_.ui().messageBox(QStringLiteral("Шаблон не найден: он удалён на другом рабочем "
                                                "месте. Изменения в шаблон не записаны."),
                                 ui::kOk | ui::kIconExclamation, QStringLiteral("Оповещение:"));
        return false;
    }
    const db::Value* owner = &(*rows)[0][0];
    if (owner->isNull() || owner->integer() <= 0) {
        session_.ui().messageBox(kRefused, ui::kOk | ui::kIconInformation,
                                 QStringLiteral("Оповещение:"));
        return false;
    }
    return db.update(u"RF_ZayvkaTemplate", values(form), u"ID = ?", {id});
}

bool WithdrawalTemplates::apply(form_rf_add_platp& form, std::int64_t id) {
    db::Database& db = session_.database();
    db.exec(u"UPDATE RF_ZayvkaTemplate SET iRang = coalesce(iRang, 0) + 1 WHERE ID = ?", {id});
    auto rows = db.query(
        u"SELECT Vid_PL, ID_Org_PAY, ID_Org_RCP, Dol_Dov, Name_Dov, Name_Doc, Nom_Doc, ORG_Doc, "
        u"Date_Doc, Name_Ruk, Dol_Ruk, Name_Buh, Dol_Buh, Comm, Dol_Isp, Name_Isp, Table_Null, "
        u"NAME_BUD, Delta_DATE_LIM, NOM_BO, Delta_DATE_CHECK_LIM, LS_PAY, GLAVA_GRBS, "
        u"Check_Date_Delta FROM RF_ZayvkaTemplate WHERE ID = ?",
        {id});
    if (!rows || rows->empty()) {
        return false;
    }
    const auto& r = (*rows)[0];
    const auto t = [&r](int i) { return r[i].text().trimmed(); };
    const auto key = [&r](int i) {
        return r[i].isNull() || r[i].integer() <= 0 ? std::int64_t(-1) : r[i].integer();
    };
    const auto offset = [&r](int i) { return r[i].isNull() ? kNoDate : int(r[i].integer()); };
    WithdrawalHeader& h = form.header;
    const QDate base = h.Date_ZVK;
    const QString kind = t(0);
    if (kind.size() == 1 && kind[0] >= QLatin1Char('0') && kind[0] <= QLatin1Char('4')) {
        h.Vid_PL = kind;
    }
    h.ID_Org_PAY = key(1);
    // The client's own account fills an empty box; the template's replaces it below.
    form.clientChosen(key(2));
    int i = 3;
    for (const auto& f : kPersons) {
        h.*f.field = t(i++);
    }
    h.Date_Doc = r[8].isNull() ? QDate() : r[8].date();
    i = 9;
    for (const auto& f : kSigners) {
        h.*f.field = t(i++);
    }
    h.Table_Null = !r[16].isNull() && r[16].integer() != 0;
    h.NAME_BUD = t(17);
    h.DATE_LIM = dateFromOffset(offset(18), base, kNoDate);
    h.NOM_BO = t(19);
    h.DATE_CHECK_LIM = dateFromOffset(offset(20), base, kNoDate);
    h.LS_PAY = t(21);
    h.GLAVA_GRBS = t(22);
    h.Check_Date = dateFromOffset(offset(23), base, kNoDate);
    return true;
}

void WithdrawalTemplates::m_setdocumtemplate(form_rf_add_platp& form,
                                             std::optional<std::int64_t> id, const Picker& picker) {
    if (id) {
        form._id_template = *id;
        apply(form, *id);
        return;
    }
    session_.pub.G_Return = 0;
    const shell::XValue answer =
        picker ? picker(form._id_template, proposedName(form.header)) : shell::XValue(0);
    if (answer.isNumber() && answer.number() > 0) {
        const auto key = std::int64_t(std::llround(answer.number()));
        form._id_template = key;
        apply(form, key);
    } else if (answer.isNumber() && answer.number() < 0) {
        const auto key = std::int64_t(std::llround(-answer.number()));
        form._id_template = key;
        overwrite(form, key);
    } else if (answer.isText() && !answer.text().trimmed().isEmpty()) {
        form._id_template = 0;
        create(form, answer.text());
    } else {
        form._id_template = 0;
    }
}

}  // namespace vorn::treasury
