#include "documents/operation_templates.h"

#include "shell/services/session.h"
#include "ui/controls/select_columns.h"

namespace vorn::documents {

OperationTemplates::OperationTemplates(shell::Session& session, form_enteroper& form,
                                       controls::RecordLookup& list, NameEntry askName)
    : session_(session),
      form_(form),
      list_(list),
      askName_(std::move(askName)),
      set_(session, form) {}

bool OperationTemplates::cmdSaveTemplate() {
    const QString kind = form_.header.koddok;
    if (kind.trimmed().isEmpty() || !askName_) {
        return false;
    }
    const auto typed = askName_(form_.header.soder.trimmed());
    if (!typed || typed->trimmed().isEmpty()) {
        return false;
    }
    const Operation& o = form_.panel;
    return session_.database().insert(kTemplateTable, {{"im", typed->trimmed()},
                                                       {"c_org", session_.pub.m_kodorg},
                                                       {"koddok", kind},
                                                       {"schd", o.schd.trimmed()},
                                                       {"kodad", o.kodad.trimmed()},
                                                       {"schk", o.schk.trimmed()},
                                                       {"kodak", o.kodak.trimmed()},
                                                       {"podrazd", o.podrazd.trimmed()},
                                                       {"stat", o.stat.trimmed()},
                                                       {"statadm", o.statadm.trimmed()},
                                                       {"vidb", o.vidb.trimmed()},
                                                       {"kodandopd", o.kodandopd},
                                                       {"kodandopk", o.kodandopk},
                                                       {"statdop", o.statdop.trimmed()},
                                                       {"statan", o.statan.trimmed()},
                                                       {"statan2", o.statan2.trimmed()},
                                                       {"statan3", o.statan3.trimmed()},
                                                       {"koran", o.koran.trimmed()},
                                                       {"koran2", o.koran2.trimmed()},
                                                       {"koran3", o.koran3.trimmed()},
                                                       {"dkd", o.dkd.trimmed()},
                                                       {"rasdd", o.rasdd.trimmed()}});
}

controls::RecordLookupRequest OperationTemplates::listRequest(int top, int left) const {
    controls::RecordLookupRequest r;
    r.top = top;
    r.left = left;
    controls::RecordBook& b = r.book;
    b.save_caption = QStringLiteral("Выберите Шаблон Операции");
    const QString account = QStringLiteral("999 XX XXX");
    b.save_array(controls::toCells({
        {"c_tab", {}, 0, {}, false, {}},
        {"vidb", "ВБ", 25, "vidb, schd, schk, im", false, {}},
        {"schd", "Дебет", 80, "schd, schk, vidb, im", true, account},
        {"kodad", "Ан", 60, "kodad, schd, schk", true, {}},
        {"schk", "Кредит", 80, "schk, schd, vidb, im", true, account},
        {"kodak", "Ан", 60, "kodak, schd, schk", true, {}},
        {"im", "Наименование", 250, "im, vidb, schd, schk", true, {}},
        {"podrazd", "Подразд-е", 80, "podrazd, schd, schk, im", true, "9999999999"},
        {"stat", "ЭКР", 40, "stat, im", true, "999"},
        {"kodandopd", "код Д.", 160, "kodandopd, schd, schk", true, {}},
        {"kodandopk", "код К.", 160, "kodandopk, schk, schd", true, {}},
        {"koran", "Кор.Ан.1", 80, "koran, im", true, {}},
        {"koran2", "Кор.Ан.2", 80, "koran2, im", true, {}},
        {"koran3", "Кор.Ан.3", 80, "koran3, im", true, {}},
        {"statan", "Ан.ст.1", 60, "statan, im", true, {}},
        {"statan2", "Ан.ст.2", 60, "statan2, im", true, {}},
        {"statan3", "Ан.ст.3", 60, "statan3, im", true, {}},
        {"statdop", "Ан.Доп.", 80, "statdop, im", true, {}},
    }));
    b.save_keyfield = QStringLiteral("c_tab");
    b.save_value = db::Value();
    b.save_fieldim = QStringLiteral("im");
    b.save_table = kTemplateTable;
    // The kind compared as a value: "21" and "21 " are one kind.
    b.save_where = {QStringLiteral("trim(koddok) = ? AND c_org = ?"),
                    {form_.header.koddok.trimmed(), session_.pub.m_kodorg}};
    b.save_order = QStringLiteral("im, schd, schk");
    b.save_editformname = QStringLiteral("form_enter_string4");
    b.save_var1 = kTemplateTable;
    b.save_var2 = QStringLiteral("c_tab");
    b.save_var3 = QStringLiteral("im");
    return r;
}

bool OperationTemplates::cmdOpenTemplate(int top, int left) {
    focusAfter = ShortcutFocus::None;
    if (form_.header.koddok.trimmed().isEmpty()) {
        return false;
    }
    const auto chosen = list_.choose(listRequest(top, left));
    if (!chosen || chosen->isNull()) {
        return false;
    }
    if (!form_.panelOpen() && !form_.cmdDokNew()) {
        return false;
    }
    focusAfter = ShortcutFocus::Sum;
    return fill(chosen->integer());
}

bool OperationTemplates::fill(std::int64_t c_tab) {
    auto rs = session_.database().query(
        QStringLiteral("SELECT * FROM %1 WHERE c_tab = ?").arg(kTemplateTable), {c_tab});
    if (!rs || rs->empty()) {
        return false;
    }
    const auto r = (*rs)[0];
    auto text = [&r](const char* column) { return r[column].text(); };
    Operation& o = form_.panel;
    set_.setAccounts(text("schd").trimmed(), text("schk").trimmed());
    set_.setVidb(text("vidb"));
    set_.setCorrespondent(1, text("koran"));
    set_.setCorrespondent(2, text("koran2"));
    set_.setCorrespondent(3, text("koran3"));
    o.dkd = text("dkd");
    o.rasdd = text("rasdd");
    o.kodad = text("kodad");
    o.kodak = text("kodak");
    for (bool debit : {true, false}) {
        const QString code = text(debit ? "kodandopd" : "kodandopk");
        set_.setExtra(debit, code.left(3).trimmed(), code.mid(4).trimmed());
    }
    set_.setArticle(text("stat"), text("statadm"), false);
    set_.setSubdivision(text("podrazd"));
    set_.setPurpose(text("statdop"));
    o.statan = text("statan");
    o.statan2 = text("statan2");
    set_.setIncomeSection(text("statan3"));
    if (form_.header.soder.trimmed().isEmpty()) {
        form_.header.soder = text("im");
    }
    o.sumop = Money();
    o.nds = Money();
    return true;
}

void OperationTemplates::variantChanged(bool debit, const QString& variant) {
    if (!form_.panelOpen()) {
        return;
    }
    (debit ? form_.panel.andopd : form_.panel.andopk) = variant;
    (debit ? form_.panel.kodandopd : form_.panel.kodandopk).clear();
    (debit ? form_.open.debitExtra : form_.open.creditExtra) = !variant.isEmpty();
    form_.kor_sch_refresh();
}

}  // namespace vorn::documents
