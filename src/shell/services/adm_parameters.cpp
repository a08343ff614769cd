#include "shell/services/adm_parameters.h"
#include "platform/text.h"

#include "platform/db/database.h"
#include "shell/services/local_settings.h"
#include "shell/services/public_vars.h"

#include <cmath>

namespace vorn::shell {
namespace {

const QString kAdmin = QStringLiteral("admin");

// The year as keys carry it: its third and fourth digits.
QString yearDigits(int year) {
    return QString::number(year).rightJustified(4, QLatin1Char(' ')).mid(2, 2);
}

KeyPart keyPart(std::optional<int> part) {
    return part ? KeyPart(*part) : KeyPart();
}

}  // namespace

QString prefixEnd(const QString& prefix) {
    // Above every character the keys' order knows, so every key that begins with the prefix
    // sorts below it.
    return prefix + QString::fromUcs4(U"\U0010FFFF");
}

QString parameterText(double value) {
    return QString::number(std::llround(value));
}

QString AdmParameters::composeKey(const QString& name, int organisation, int year) {
    QString key = name;
    if (year != 0) {
        key += yearDigits(year) + QLatin1Char('_');
    }
    if (organisation != 0) {
        key += QString::number(organisation);
    }
    return key;
}

bool AdmParameters::keyMatches(const QString& stored, const QString& name, int organisation,
                               int year) {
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

std::optional<std::vector<AdmParameters::Match>> AdmParameters::matchingRows(const QString& name,
                                                                             int organisation,
                                                                             int year) {
    std::vector<Match> out;
    // The statement narrows to the keys that begin with the name, through the index of the
    // keys; the rest of the rule is applied here, row by row, in the order in which the rows
    // were stored.
    auto rows = db_.query(
        u"SELECT id, kod, parameter FROM admin WHERE kod >= ? AND kod < ? AND "
        u"substr(kod, 1, ?) = ? ORDER BY id",
        {name, prefixEnd(name), int(name.size()), name});
    if (!rows) {
        return std::nullopt;
    }
    for (auto r : *rows) {
        if (keyMatches(r["kod"].text(), name, organisation, year)) {
            // A value the organisation's store wrote reads here with its blanks too.
            QString value = r["parameter"].text();
            value.replace(kBlankPair, QStringLiteral("  "));
            out.push_back({r["id"].integer(), text::rightTrimmed(value)});
        }
    }
    return out;
}

void AdmParameters::insertRow(const QString& name, const QString& value, int organisation,
                              int year) {
    db_.insert(kAdmin, {{QStringLiteral("kod"), composeKey(name, organisation, year)},
                        {QStringLiteral("parameter"), value}});
}

bool AdmParameters::updateRows(const QString& name, const QString& value, int organisation,
                               int year) {
    auto rows = matchingRows(name, organisation, year);
    if (!rows || rows->empty()) {
        return false;
    }
    db::Transaction t(db_);
    if (!t.isActive()) {
        return false;
    }
    for (const auto& r : *rows) {
        if (!db_.update(kAdmin, {{QStringLiteral("parameter"), value}}, u"id = ?", {r.id})) {
            return false;
        }
    }
    return t.commit();
}

QString AdmParameters::SelectParameter(const QString& name, KeyPart organisation, KeyPart year,
                                       const QString& byDefault) {
    int org = organisation.resolve(vars_.m_kodorg);
    int y = year.resolve(vars_.m_year);
    auto rows = matchingRows(name, org, y);
    if (!rows) {
        return byDefault;  // no database, or the read failed: nothing to add to
    }
    if (!rows->empty()) {
        return rows->front().value;
    }
    insertRow(name, byDefault, org, y);
    return byDefault;
}

bool AdmParameters::UpdateParameter(const QString& name, const QString& value, KeyPart organisation,
                                    KeyPart year) {
    return updateRows(name, value, organisation.resolve(vars_.m_kodorg),
                      year.resolve(vars_.m_year));
}

bool AdmParameters::UpdateParameter(const QString& name, double value, KeyPart organisation,
                                    KeyPart year) {
    return UpdateParameter(name, parameterText(value), organisation, year);
}

void AdmParameters::InsertParameter(const QString& name, const QString& value, KeyPart organisation,
                                    KeyPart year) {
    insertRow(name, value, organisation.resolve(vars_.m_kodorg), year.resolve(vars_.m_year));
}

void AdmParameters::InsertParameter(const QString& name, double value, KeyPart organisation,
                                    KeyPart year) {
    InsertParameter(name, parameterText(value), organisation, year);
}

QString AdmParameters::parameter(const QString& name, const QString& byDefault,
                                 std::optional<int> organisation, std::optional<int> year) {
    return SelectParameter(name, keyPart(organisation), keyPart(year), byDefault);
}

std::optional<QString> AdmParameters::storedParameter(const QString& name,
                                                      std::optional<int> organisation,
                                                      std::optional<int> year) {
    auto rows = matchingRows(name, keyPart(organisation).resolve(vars_.m_kodorg),
                             keyPart(year).resolve(vars_.m_year));
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    return rows->front().value;
}

QString AdmParameters::fieldMask(int kind, int year) {
    return bkMask(BKField(kind), year);
}

// --- budget-code fields ----------------------------------------------------------------

BKField::BKField(const QString& name) {
    static const QString names[] = {QStringLiteral("sch"),          QStringLiteral("cstat"),
                                    QStringLiteral("doh_with_adm"), QStringLiteral("doh_not_adm"),
                                    QStringLiteral("ist_with_adm"), QStringLiteral("ist_not_adm")};
    for (int i = 0; i < 6; ++i) {
        if (names[i] == name) {
            number_ = i + 1;
        }
    }
}

int AdmParameters::bkSize(BKField field, int year) {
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

QString AdmParameters::bkMask(BKField field, int year) {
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

QVariant AdmParameters::GetBKParam(const QString& what, BKField field, int year) {
    if (year == 0) {
        year = vars_.m_year;
    }
    if (what == QLatin1String("size")) {
        return bkSize(field, year);
    }
    return bkMask(field, year);
}

// --- table_logins ------------------------------------------------------------------------

QString AdmParameters::SelParamLogin(const QString& column, int user) {
    const QString table = QStringLiteral("table_logins");
    QString actual;
    for (const QString& c : db_.columnsOf(table)) {
        if (c.compare(column, Qt::CaseInsensitive) == 0) {
            actual = c;
        }
    }
    if (actual.isEmpty()) {
        // The name goes into the statement, so only a column the table really has may.
        if (db_.errorHandler()) {
            db_.errorHandler()(
                db::DbError{
                    1806, QStringLiteral("В таблице %1 нет поля %2").arg(table, column), 0, {}},
                std::source_location::current());
        }
        return {};
    }
    auto v = db_.scalar(QStringLiteral("SELECT %1 FROM table_logins WHERE c_tab = ?")
                            .arg(db::Database::quoteName(actual)),
                        {user});
    return v ? text::rightTrimmed(v->text()) : QString();
}

}  // namespace vorn::shell
