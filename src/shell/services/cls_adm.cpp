/*
 * Keeps named settings as text under composed keys in two stores, the `admin` table and this
 * workstation's own table, and adds the sizes and masks of budget-code fields and a lookup in
 * table_logins. composeKey writes a key and keyMatches recognises it, so the two must agree on the
 * layout for both stores. The public parameter methods resolve organisation and year against the
 * session values in vars_ before they reach the row helpers, while the LocSet methods take plain
 * numbers. Reading a missing key is also a write: the default is added under that key.
 */
#include "shell/services/cls_adm.h"
#include "platform/text.h"

#include "platform/db/database.h"
#include "shell/services/globals.h"
#include "shell/services/local_settings.h"

#include <cmath>

namespace vorn::shell {
namespace {

const QString kAdmin = QStringLiteral("admin");

// The year as keys carry it: its third and fourth digits.
QString yearDigits(int year) {
    return QString::number(year).rightJustified(4, QLatin1Char(' ')).mid(2, 2);
}

}  // namespace

// Numbers are stored as whole numbers, with halves rounded away from zero: 2.5 becomes "3" and
// -2.5 becomes "-3".
QString parameterText(double value) {
    return QString::number(std::llround(value));
}

cls_Adm::cls_Adm(PublicVars& vars) : cls_AdmServices(vars) {}

// The layout is name, two year digits, an underscore, organisation. Name "abc" with organisation 5
// and year 2024 gives "abc24_5"; without the organisation it is "abc24_", and without the year
// "abc5". Zero leaves a part out. A change here needs the same change in the offsets of
// keyMatches.
QString cls_Adm::composeKey(const QString& name, int organisation, int year) {
    QString key = name;
    if (year != 0) {
        key += yearDigits(year) + QLatin1Char('_');
    }
    if (organisation != 0) {
        key += QString::number(organisation);
    }
    return key;
}

// A part given as zero is not compared, so with both at zero each key that begins with the name
// matches. For "abc24_5" and the name "abc", the year is read at offset 3 and the organisation
// from offset 6, past the two digits and the underscore.
bool cls_Adm::keyMatches(const QString& stored, const QString& name, int organisation, int year) {
    if (!stored.startsWith(name)) {
        return false;
    }
    const qsizetype length = name.size();
    if (year != 0 && text::rightTrimmed(stored.mid(length, 2)) != yearDigits(year)) {
        return false;
    }
    // The organisation part is the whole rest of the key, so 5 never matches 55. The
    // character after the year's digits is not looked at.
    if (organisation != 0 && text::rightTrimmed(stored.mid(year != 0 ? length + 3 : length)) !=
                                 QString::number(organisation)) {
        return false;
    }
    return true;
}

// Nothing means that the read could not be made, and an empty vector that it found no match.
// SelectParameter depends on the difference, because it adds a row in the second case and must not
// in the first. Comparing with substr takes an underscore in a name literally, where LIKE would
// treat it as a wildcard.
std::optional<std::vector<cls_Adm::Match>> cls_Adm::matchingRows(const QString& name,
                                                                 int organisation, int year) {
    std::vector<Match> out;
    if (!vars_.database) {
        return std::nullopt;
    }
    // The statement narrows to the keys that begin with the name; the rest of the rule is
    // applied here, row by row, in the order in which the rows were stored.
    auto rows = vars_.database->query(
        u"SELECT id, kod, parameter FROM admin WHERE substr(kod, 1, ?) = ? ORDER BY id",
        {int(name.size()), name});
    if (!rows) {
        return std::nullopt;
    }
    for (auto r : *rows) {
        if (keyMatches(r["kod"].text(), name, organisation, year)) {
            out.push_back({r["id"].integer(), text::rightTrimmed(r["parameter"].text())});
        }
    }
    return out;
}

// Does not look for an existing key first. SelectParameter comes here after an empty match, but
// InsertParameter comes here directly.
void cls_Adm::insertRow(const QString& name, const QString& value, int organisation, int year) {
    if (!vars_.database) {
        return;
    }
    vars_.database->insert(kAdmin, {{QStringLiteral("kod"), composeKey(name, organisation, year)},
                                    {QStringLiteral("parameter"), value}});
}

// Writes the value to each matching row, not just to the one that SelectParameter would return. A
// key that is absent stays absent, as nothing is inserted here.
void cls_Adm::updateRows(const QString& name, const QString& value, int organisation, int year) {
    if (!vars_.database) {
        return;
    }
    auto rows = matchingRows(name, organisation, year);
    if (!rows || rows->empty()) {
        return;
    }
    db::Transaction t(*vars_.database);
    for (const auto& r : *rows) {
        if (!vars_.database->update(kAdmin, {{QStringLiteral("parameter"), value}}, u"id = ?",
                                    {r.id})) {
            // Leaves before commit(), so a set of rows that was changed in part is not committed.
            return;
        }
    }
    t.commit();
}

QString cls_Adm::SelectParameter(const QString& name, KeyPart organisation, KeyPart year,
                                 const QString& byDefault) {
    int org = organisation.resolve(vars_.m_kodorg);
    int y = year.resolve(vars_.m_year);
    auto rows = matchingRows(name, org, y);
    if (!rows) {
        return byDefault;  // no database, or the read failed: nothing to add to
    }
    if (!rows->empty()) {
        // Rows come ordered by id, so among several matches the one with the lowest id supplies
        // the value.
        return rows->front().value;
    }
    insertRow(name, byDefault, org, y);
    return byDefault;
}

void cls_Adm::UpdateParameter(const QString& name, const QString& value, KeyPart organisation,
                              KeyPart year) {
    updateRows(name, value, organisation.resolve(vars_.m_kodorg), year.resolve(vars_.m_year));
}

void cls_Adm::UpdateParameter(const QString& name, double value, KeyPart organisation,
                              KeyPart year) {
    UpdateParameter(name, parameterText(value), organisation, year);
}

void cls_Adm::InsertParameter(const QString& name, const QString& value, KeyPart organisation,
                              KeyPart year) {
    insertRow(name, value, organisation.resolve(vars_.m_kodorg), year.resolve(vars_.m_year));
}

void cls_Adm::InsertParameter(const QString& name, double value, KeyPart organisation,
                              KeyPart year) {
    InsertParameter(name, parameterText(value), organisation, year);
}

// --- budget-code fields ----------------------------------------------------------------

BKField::BKField(const QString& name) {
    // The position in this list, counted from 1, is the number that bkSize and bkMask switch on,
    // so the order must not change. An unlisted name leaves number_ at its initial value.
    static const QString names[] = {QStringLiteral("sch"),          QStringLiteral("cstat"),
                                    QStringLiteral("doh_with_adm"), QStringLiteral("doh_not_adm"),
                                    QStringLiteral("ist_with_adm"), QStringLiteral("ist_not_adm")};
    for (int i = 0; i < 6; ++i) {
        if (names[i] == name) {
            number_ = i + 1;
        }
    }
}

// The sizes equal the number of X places in the built-in masks of bkMask: "XXX XX XXX" has 8, and
// "XX X XX XXXXX" has 10. Change both together. Year 0 is not resolved here and would count as
// before 2016; GetBKParam replaces it first.
int cls_Adm::bkSize(BKField field, int year) {
    switch (field.number()) {
        case 1:
            return 8;
        case 2:
            return year >= 2016 ? 10 : 7;
        case 3:
        case 5:
            return 20;
        case 4:
        case 6:
            return 17;
        default:
            return 0;
    }
}

QString cls_Adm::bkMask(BKField field, int year) {
    if (year == 0) {
        year = vars_.m_year;
    }
    switch (field.number()) {
        case 1:
            return QStringLiteral("XXX XX XXX");
        case 2: {
            QString byDefault = year >= 2016   ? QStringLiteral("XX X XX XXXXX")
                                : year >= 2014 ? QStringLiteral("XX X XXXX")
                                               : QStringLiteral("XXX XX XX");
            // The first read stores the default, and later reads return the stored text. Editing
            // the defaults above therefore does not alter a year whose mask is already stored.
            return SelectParameter(QStringLiteral("mask_cstat"), false, year, byDefault);
        }
        case 3:
            return QStringLiteral("XXX X XX XXXXX XX XXXX XXX");
        case 4:
            return QStringLiteral("X XX XXXXX XX XXXX XXX");
        case 5:
            return QStringLiteral("XXX XX XX XX XX XX XXXX XXX");
        case 6:
            return QStringLiteral("XX XX XX XX XX XXXX XXX");
        default:
            return {};
    }
}

// The variant holds an integer for "size" and the mask text for every other request, unknown words
// included.
QVariant cls_Adm::GetBKParam(const QString& what, BKField field, int year) {
    if (year == 0) {
        year = vars_.m_year;
    }
    if (what == QLatin1String("size")) {
        return bkSize(field, year);
    }
    return bkMask(field, year);
}

// --- table_logins ------------------------------------------------------------------------

QString cls_Adm::SelParamLogin(const QString& column, int user) {
    db::Database* db = vars_.database;
    if (!db) {
        return {};
    }
    const QString table = QStringLiteral("table_logins");
    QString actual;
    // The comparison ignores case, but the statement gets the spelling that the table itself uses,
    // not the caller's.
    for (const QString& c : db->columnsOf(table)) {
        if (c.compare(column, Qt::CaseInsensitive) == 0) {
            actual = c;
        }
    }
    if (actual.isEmpty()) {
        // The name goes into the statement, so only a column the table really has may.
        if (db->errorHandler()) {
            db->errorHandler()(
                db::DbError{
                    1806, QStringLiteral("В таблице %1 нет поля %2").arg(table, column), 0, {}},
                std::source_location::current());
        }
        return {};
    }
    auto v = db->scalar(QStringLiteral("SELECT %1 FROM table_logins WHERE c_tab = ?")
                            .arg(db::Database::quoteName(actual)),
                        {user});
    return v ? text::rightTrimmed(v->text()) : QString();
}

// --- the workstation table -----------------------------------------------------------------

namespace {
// Selector 2 picks varother; every other number falls back to varvalue.
QString localColumn(int selector) {
    return selector == 2 ? QStringLiteral("varother") : QStringLiteral("varvalue");
}
}  // namespace

QString cls_Adm::SelectParameterLocSet(const QString& name, int organisation, int year,
                                       const QString& byDefault, int column) {
    // Read without asking to write, so that a workstation table that cannot be written still
    // gives its stored values; only a missing key needs the table writable.
    {
        // The inner block ends the life of this reading access before the writing one is
        // constructed below. A failed open or read returns the default without trying to append,
        // since a key that could not be looked up may well exist.
        local_settings::Access table(vars_, localColumn(column), false);
        if (!table.ok()) {
            return byDefault;
        }
        auto rows = table.rows();
        if (!rows) {
            return byDefault;
        }
        // The first match in the order of rows() wins.
        for (const auto& [key, value] : *rows) {
            if (keyMatches(key, name, organisation, year)) {
                return text::rightTrimmed(value);
            }
        }
    }
    local_settings::Access table(vars_, localColumn(column), true);
    if (table.ok()) {
        table.append(composeKey(name, organisation, year), byDefault);
    }
    return byDefault;
}

// Uses the same keyMatches rule as the read. Organisation and year are taken as given: zero leaves
// the part uncompared and is not replaced by the session's value.
void cls_Adm::UpdateParameterLocSet(const QString& name, const QString& value, int organisation,
                                    int year, int column) {
    local_settings::Access table(vars_, localColumn(column), true);
    if (table.ok()) {
        table.update([&](const QString& key) { return keyMatches(key, name, organisation, year); },
                     value);
    }
}

// Appends without looking for the key, so a caller that wants to change a stored value needs
// UpdateParameterLocSet.
void cls_Adm::InsertParameterLocSet(const QString& name, const QString& value, int organisation,
                                    int year, int column) {
    local_settings::Access table(vars_, localColumn(column), true);
    if (table.ok()) {
        table.append(composeKey(name, organisation, year), value);
    }
}

}  // namespace vorn::shell
