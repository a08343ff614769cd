/*
 * Checks the kind, date and budget kind typed at the top of the document editor and looks up the
 * names shown beside them. Codes are read from viddokb and vidbudb, the labels are kept in this
 * object, and the accepted settings go straight into the shared form_. Where a numbering rule
 * yields a number, it replaces form_.header.numdok; otherwise the number there stays. The two
 * lookups draw on the same restrictions as the checks: the user's list of kinds and the working
 * year.
 */
#include "documents/header_fields.h"

#include "documents/form_enteroper.h"
#include "platform/db/sql_condition.h"
#include "shell/services/session.h"
#include "ui/controls/select_columns.h"

namespace vorn::documents {
namespace {

const QString kError = QStringLiteral(" Ошибка");

}  // namespace

HeaderFields::HeaderFields(shell::Session& session, form_enteroper& form)
    : session_(session), form_(form), numbering_(session.database(), session.pub, session.oadm) {}

// An empty result means no restriction, so callers must test isEmpty() before looking a kind up in
// the list.
QStringList HeaderFields::userKinds() {
    if (session_.pub.m_kodlogin == 1) {
        return {};
    }
    QStringList kinds;
    // The stored list is comma-separated. Parts are trimmed and blank ones dropped, so "21,
    // 24,,41" gives 21, 24 and 41.
    for (const QString& k :
         session_.oadm.SelParamLogin(QStringLiteral("Field1"), session_.pub.m_kodlogin)
             .split(QLatin1Char(','))) {
        if (!k.trimmed().isEmpty()) {
            kinds << k.trimmed();
        }
    }
    // A user without a list has no kind at all, not every kind.
    return kinds.isEmpty() ? QStringList{QString()} : kinds;
}

bool HeaderFields::perAccountKind() const {
    const QString k = form_.header.koddok.trimmed();
    return (k == u"21" || k == u"24") && form_.par_plpnum;
}

bool HeaderFields::validKind() {
    // Labels and the account flag are reset first, so an emptied or refused kind leaves nothing of
    // the previous one showing.
    lblKodVid.clear();
    lblKodNaim.clear();
    form_.rschEnabled = false;
    const QString kind = form_.header.koddok.trimmed();
    // A blank kind is accepted, so the user can leave the field without choosing; no number is
    // proposed then.
    if (kind.isEmpty()) {
        return true;
    }
    const QStringList allowed = userKinds();
    auto rows = session_.database().query(
        u"SELECT viddok, imdok, rsch_en, trim(coalesce(prefix, '')) FROM viddokb "
        u"WHERE trim(kod) = ? LIMIT 1",
        {kind});
    // A failed query, an unknown code and a kind outside the user's list all end in the same
    // refusal. The list is consulted only when it is not empty, since empty means every kind is
    // open.
    if (!rows || rows->empty() || (!allowed.isEmpty() && !allowed.contains(kind))) {
        lblKodNaim = QStringLiteral(" НЕВЕРНЫЙ ТИП ДОКУМЕНТА !!!");
        session_.ui().messageBox(QStringLiteral("Тип документа введен неверно.\r"
                                                "нажмите F1 для выбора из справочника"),
                                 ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    auto r = (*rows)[0];
    lblKodVid = r[0].text();
    lblKodNaim = r[1].text();
    // Set before the numbering question is filled in, because the flag is passed on there as part
    // of it.
    form_.rschEnabled = r[2].logical();
    prefix = r[3].text();
    DocumentNumbering::KindAsk ask;
    ask.doc_counter = form_.doc_counter;
    ask.koddok = kind;
    ask.prefix = prefix;
    ask.numdok = form_.header.numdok;
    ask.par_plpnum = form_.par_plpnum;
    ask.rschEnabled = form_.rschEnabled;
    ask.rsch = form_.header.rsch;
    ask.workingDate = session_.odate.GetDate();
    if (auto number = numbering_.kindRule(ask)) {
        form_.header.numdok = *number;
    }
    return true;
}

void HeaderFields::rschChanged(const QString& rsch) {
    // The account must be stored first: validKind() reads it back from the header when it asks for
    // the number.
    form_.header.rsch = rsch;
    if (perAccountKind()) {
        validKind();
    }
}

// The date is only judged here; the working date is read and not moved. With a working date in
// March 2024, a date in April 2024 is accepted after Yes, one in March 2023 is refused without a
// question, and one in April 2023 is asked about first and refused even after Yes.
bool HeaderFields::validDate(const QDate& date) {
    const QDate working = session_.odate.GetDate();
    if (!date.isValid()) {
        session_.ui().messageBox(QStringLiteral("Дата должна быть заполнена."),
                                 ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    if (date.month() != working.month()) {
        const QString question = QStringLiteral("Месяц   ") +
                                 session_.odate.GetMonthStringWithParam(working.month()) +
                                 QStringLiteral("   изменяем на   ") +
                                 session_.odate.GetMonthStringWithParam(date.month()) +
                                 QStringLiteral("\r\rПодтвердите изменение месяца");
        // The second button is the default, so pressing Enter at once declines the change of
        // month.
        if (session_.ui().messageBox(question, ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                                     QStringLiteral(" Подтверждение")) != ui::kAnswerYes) {
            return false;
        }
    }
    if (date.year() != working.year()) {
        session_.ui().messageBox(QStringLiteral("Год   ") + QString::number(working.year()) +
                                     QStringLiteral("   изменять нельзя"),
                                 ui::kOk + ui::kIconExclamation, kError);
        return false;
    }
    return true;
}

HeaderFields::VidbOutcome HeaderFields::validVidb(const QString& vidb) {
    // With validation off, or for a stored document, the value passes without a lookup. `found`
    // stays false, so the caller leaves the administrator alone, and the stored number is not
    // proposed anew.
    if (!form_.fl_Valid || form_.doc_counter != 0) {
        return {true, false};
    }
    const auto label = kindLabel(vidb);
    if (!label) {
        lblVidb.clear();
        session_.ui().messageBox(QStringLiteral("Вид бюджета введен неверно.\r"
                                                "нажмите F1 для выбора из справочника"),
                                 ui::kOk + ui::kIconExclamation, kError);
        return {false, false};
    }
    lblVidb = *label;
    if (auto number = numbering_.budgetKindRule(form_.doc_counter, form_.header.koddok, vidb)) {
        form_.header.numdok = *number;
    }
    return {true, true};
}

std::optional<QString> HeaderFields::kindLabel(const QString& vidb) {
    auto rows = session_.database().query(
        u"SELECT sign, im FROM vidbudb WHERE trim(vidb) = ? AND fl_year = ? LIMIT 1",
        {vidb.trimmed(), session_.pub.m_year});
    // A failed query counts the same as a code that is not in the working year's list.
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    return (*rows)[0][0].text().trimmed() + QStringLiteral("  ") + (*rows)[0][1].text().trimmed();
}

void HeaderFields::newOperation(const QString& vidb) {
    // The name shown is the proposed kind's, not the one of the operation entered before.
    lblVidb.clear();
    // The same guard as in validVidb(), but the label is already cleared by now, so it stays blank
    // for a stored document.
    if (!form_.fl_Valid || form_.doc_counter != 0) {
        return;
    }
    const auto label = kindLabel(vidb);
    if (!label) {
        return;
    }
    lblVidb = *label;
    if (auto number = numbering_.budgetKindRule(form_.doc_counter, form_.header.koddok, vidb)) {
        form_.header.numdok = *number;
    }
}

controls::RecordLookupRequest HeaderFields::kindLookup(const QString& typed, int top, int left) {
    controls::RecordBook b;
    b.save_caption = QStringLiteral("Выберите Тип Документа");
    b.save_keyfield = QStringLiteral("kod");
    b.save_fieldim = QStringLiteral("imdok");
    b.save_table = QStringLiteral("viddokb");
    b.save_order = QStringLiteral("kod");
    b.save_value = typed.trimmed();
    // The condition is added only for a restricted user. It compares the trimmed code, as
    // validKind() does, so the rows offered are ones it will find in the list.
    if (const QStringList allowed = userKinds(); !allowed.isEmpty()) {
        b.save_where = db::SqlCondition::in(QStringLiteral("trim(kod)"),
                                            db::Args(allowed.begin(), allowed.end()));
    }
    b.save_array(controls::toCells({
        {QStringLiteral("kod"), QStringLiteral("КОД"), 40, QStringLiteral("kod"), false, {}},
        {QStringLiteral("viddok"), QStringLiteral("Тип"), 50, QStringLiteral("viddok"), false, {}},
        {QStringLiteral("imdok"),
         QStringLiteral("Наименование"),
         350,
         QStringLiteral("imdok, kod"),
         true,
         {}},
    }));
    return {b, top, left};
}

controls::RecordLookupRequest HeaderFields::vidbLookup(const QString& typed, int top, int left) {
    controls::RecordBook b;
    b.save_caption = QStringLiteral("Выберите Вид Бюджета");
    b.save_keyfield = QStringLiteral("vidb");
    b.save_fieldim = QStringLiteral("im");
    b.save_table = QStringLiteral("vidbudb");
    // The same year as in kindLabel(), so that a code picked from this list is also found when the
    // field is validated.
    b.save_where = {QStringLiteral("fl_year = ?"), {session_.pub.m_year}};
    b.save_order = QStringLiteral("vidb");
    b.save_value = typed.trimmed();
    b.save_array(controls::toCells({
        {QStringLiteral("vidb"), QStringLiteral("ВБ"), 25, QStringLiteral("vidb"), false, {}},
        {QStringLiteral("sign"), QStringLiteral("Тип"), 40, QStringLiteral("sign"), false, {}},
        {QStringLiteral("im"),
         QStringLiteral("Наименование"),
         300,
         QStringLiteral("im, vidb"),
         true,
         {}},
        {QStringLiteral("ppp"), QStringLiteral("ППП"), 30, QStringLiteral("ppp, vidb"), false, {}},
    }));
    return {b, top, left};
}

}  // namespace vorn::documents
