/*
 * Builds the settings of the bank and requisites lookups, reads names and fields of requisites
 * rows, and runs the counterparty chooser and its button layout without widgets. A choice comes
 * back from the dictionary in G_Return and goes through m_set_org to m_update_edit, where
 * _update_org settles the key with the host's hook before the name line is read again. Column
 * names that callers pass are looked up among the table's columns before they enter SQL text,
 * while keys are bound as values.
 */
#include "ui/controls/requisites_lookups.h"

#include "shell/services/checked_names.h"

namespace vorn::controls {

using shell::XValue;

RecordBook bankLookup() {
    RecordBook s;
    s.save_caption = QStringLiteral(" Справочник Банков");
    s.save_fieldim = QStringLiteral("im");
    s.save_table = QStringLiteral("table_bank");
    s.save_order = QStringLiteral("im,bik,kod");
    s.save_editformname = QStringLiteral("form_bank_edit");
    s.save_value = 0;
    s.save_array({
        {"c_tab", "", "0", "", "0", ""},
        {"bik", "БИК", "60", "bik,im", "1", "999999999"},
        {"kod", "Код", "60", "kod,im,bik", "1", ""},
        {"im", "Наименование", "330", "im,bik,kod", "1", ""},
    });
    return s;
}

RecordBook requisitesLookup() {
    RecordBook s;
    s.save_caption = QStringLiteral(" Банковские реквизиты");
    s.save_fieldim = QStringLiteral("org");
    s.save_table = QStringLiteral("bankrekb");
    s.save_where = {QStringLiteral("tip = ?"), {kMainRequisites}};
    s.save_order = QStringLiteral("org, nrs, lnrs");
    s.save_editformname = QStringLiteral("form_bankrek");
    s.save_value = 0;
    s.save_array({
        {"c_tab", "", "0", "", "0", ""},
        {"nrs", "расчетный счет", "130", "nrs,lnrs,org", "1", "99999999999999999999"},
        {"lnrs", "лиц. сч.", "60", "lnrs,nrs,org", "1", "999999999999"},
        {"org", "наименование", "330", "org,nrs,lnrs", "1", ""},
    });
    return s;
}

std::optional<QString> RequisitesLookups::nameOfKey(const RecordBook& lookup, std::int64_t key) {
    if (key == 0) {
        return std::nullopt;
    }
    // Table and column names cannot be bound as parameters, so they are quoted into the text; only
    // the key is bound.
    auto name = db_.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                               .arg(db::Database::quoteName(lookup.save_fieldim),
                                    db::Database::quoteName(lookup.save_table),
                                    db::Database::quoteName(lookup.save_keyfield)),
                           {key});
    return name ? name->text() : QString();
}

std::optional<db::Value> RequisitesLookups::field(std::int64_t key, const QString& name) {
    // An empty name falls back to org. A name that yields no column ends in nothing, without a
    // query on the row.
    auto column =
        shell::checkedColumn(db_, u"bankrekb", name.isEmpty() ? QStringLiteral("org") : name);
    if (!column || key == 0) {
        return std::nullopt;
    }
    return db_.scalar(
        QStringLiteral("SELECT %1 FROM bankrekb WHERE c_tab = ? LIMIT 1").arg(*column), {key});
}

std::optional<db::Value> RequisitesLookups::fieldBank(std::int64_t key, const QString& name) {
    // The name is checked against table_bank, not bankrekb, because the value is selected from the
    // joined bank row.
    auto column =
        shell::checkedColumn(db_, u"table_bank", name.isEmpty() ? QStringLiteral("im") : name);
    if (!column || key == 0) {
        return std::nullopt;
    }
    // A row without a bank keeps 0 there, which no bank has as its key.
    return db_.scalar(QStringLiteral("SELECT b.%1 FROM bankrekb r JOIN table_bank b "
                                     "ON b.c_tab = r.c_bank WHERE r.c_tab = ? LIMIT 1")
                          .arg(*column),
                      {key});
}

// Only a missing organisation is replaced by the current one; a given 0 is passed on as it is.
std::int64_t RequisitesLookups::ownRequisites(std::optional<int> organisation) {
    return org_.Get_org_def(organisation.value_or(vars_.m_kodorg));
}

XValue RequisitesLookups::m_get_table_org(const XValue& key, const XValue& field,
                                          const XValue& size) {
    // The size both pads and cuts: "abc" becomes "abc" and two blanks for size 5, and "ab" for
    // size 2.
    const int width = size.isNumber() && size.number() >= 0 ? int(size.number()) : 250;
    auto fitted = [width](const QString& text) {
        const QString trimmed = text.trimmed();
        return width > 0 ? trimmed.leftJustified(width, QLatin1Char(' '), true) : trimmed;
    };
    // The chooser's keys for no choice, -1 and -10, end here without a query.
    if (!key.isNumber() || key.number() <= 0) {
        return QString();
    }
    const QString name =
        field.isText() && !field.text().trimmed().isEmpty() ? field.text().trimmed() : "Org";
    // The row is looked for before the column, so a wrong column name is reported only for a key
    // that exists. Without this test a missing row would look like an empty field further down.
    if (!db_.scalar(u"SELECT 1 FROM bankrekb WHERE c_tab = ?", {qint64(key.number())})) {
        return QString(width, QLatin1Char(' '));
    }
    const db::TableDef* table = shell::catalogTable(db_, u"bankrekb");
    const db::Column* column = table ? table->column(name) : nullptr;
    if (!column) {
        return fitted(QStringLiteral("Ошибка: поле с именем \"%1\" не НАЙДЕНО").arg(name));
    }
    // The name comes from the catalog's entry, not from the caller's text.
    auto value = db_.scalar(QStringLiteral("SELECT %1 FROM bankrekb WHERE c_tab = ? LIMIT 1")
                                .arg(db::Database::quoteName(column->name)),
                            {qint64(key.number())});
    const db::Value v = value.value_or(db::Value());
    // The column's declared type decides what kind of value the host gets, even when the field is
    // null. Only texts and the types not listed are fitted to the size.
    switch (column->type) {
        case db::ColumnType::Int:
        case db::ColumnType::AutoInt:
            return static_cast<long long>(v.integer());
        case db::ColumnType::Num:
            return v.real();
        case db::ColumnType::Logical:
            return v.logical();
        case db::ColumnType::Date:
            return v.date();
        case db::ColumnType::DateTime:
            return v.dateTime();
        default:
            return fitted(v.text());
    }
}

namespace {

// Turns a field value into the name line's text: 12.6 becomes "13", 5 March 2024 becomes
// "05.03.24", and a value that is neither text, number nor date becomes the empty text.
QString asText(const XValue& v) {
    if (v.isText()) {
        return v.text();
    }
    if (v.isNumber()) {
        return QString::number(v.number(), 'f', 0);
    }
    if (v.isDate()) {
        return v.date().toString(QStringLiteral("dd.MM.yy"));
    }
    return {};
}

}  // namespace

// Returns true only when the key really changed and the hook did not refuse it. A key equal to the
// old one returns false without calling the hook.
bool BankRecChooser::_update_org(const XValue& key, const XValue& old) {
    const std::int64_t before = old.isNumber() ? std::int64_t(old.number()) : m_n_id_org;
    if (!key.isNumber() || std::int64_t(key.number()) == before) {
        return false;
    }
    // The new key is stored before the hook runs, so a hook that asks m_get_org already sees it; a
    // refusal puts the old key back.
    m_n_id_org = std::int64_t(key.number());
    if (m_name_org_interactive_change && !m_name_org_interactive_change(m_n_id_org, before)) {
        m_n_id_org = before;
        return false;
    }
    return true;
}

// The name line is rewritten only after an accepted change. Init passes -1 while the key still
// starts at -10, so it counts as a change and brings up the text for no organisation; a second -1
// does nothing. Size 0 asks for the name without padding.
void BankRecChooser::m_update_edit(const XValue& key) {
    if (!key.isNumber() || !_update_org(key, static_cast<long long>(m_n_id_org))) {
        return;
    }
    shown_ = m_n_id_org > 0 ? asText(lookups_.m_get_table_org(static_cast<long long>(m_n_id_org),
                                                              m_c_str_nameorg, 0))
                                  .trimmed()
                            : m_c_str_emty_org;
}

void BankRecChooser::choose() {
    dictionary_(4, m_n_id_org, m_n_bank_rek_tip);
    // An answer of 0 or less leaves the key and the name line as they were.
    if (vars_.G_Return > 0) {
        m_set_org(vars_.G_Return);
    }
}

void BankRecChooser::edit() {
    // With no requisites chosen there is no row to edit, so the button acts as the dictionary
    // button.
    if (m_n_id_org <= 0) {
        choose();
        return;
    }
    dictionary_(2, m_n_id_org, m_n_bank_rek_tip);
    if (vars_.G_Return > 0) {
        // The same key saved again is a change too: the host copies the edited fields.
        m_n_id_org = -1;
        m_set_org(vars_.G_Return);
    }
}

// For width 300, height 21 and all three usable, the buttons start at 279, 258 and 237, and the
// name line is 237 wide. For width 50 the first two start at 29 and 8, and the third is hidden
// because 8 is not larger than 21. An unusable button takes no room, so the next one moves to the
// right into its place.
ChooserLayout chooserLayout(int width, int height, std::array<bool, 3> usable) {
    ChooserLayout layout;
    int left = width;
    for (std::size_t i = 0; i < usable.size(); ++i) {
        if (usable[i] && left > height) {
            left = std::max(1, left - height);
            layout.buttonLeft[i] = left;
        }
    }
    layout.nameWidth = left;
    return layout;
}

}  // namespace vorn::controls
