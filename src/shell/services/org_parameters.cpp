#include "shell/services/org_parameters.h"

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "shell/services/cls_date.h"
#include "shell/services/local_settings.h"
#include "shell/services/public_vars.h"

namespace vorn::shell {
namespace {

constexpr int kPiece = 250;
constexpr QChar kPair = kBlankPair;

}  // namespace

QString OrgParameters::composeKey(const QString& name, int organisation) {
    return name + QLatin1Char('_') + QString::number(organisation);
}

QStringList OrgParameters::storedPieces(const QString& value) {
    QString v = value;
    v.remove(QLatin1Char('\r'));
    v.remove(QLatin1Char('\n'));
    v = v.trimmed();
    QString folded;
    folded.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v.at(i) == QLatin1Char(' ') && i + 1 < v.size() && v.at(i + 1) == QLatin1Char(' ')) {
            folded += kPair;
            ++i;
        } else {
            folded += v.at(i);
        }
    }
    QStringList pieces;
    qsizetype at = 0;
    do {
        qsizetype length = std::min<qsizetype>(kPiece, folded.size() - at);
        // A single blank at the end of a piece would be lost with the piece's trailing
        // blanks; it starts the next piece instead. Folding left no two blanks side by side.
        if (at + length < folded.size() && length > 1 &&
            folded.at(at + length - 1) == QLatin1Char(' ')) {
            --length;
        }
        pieces << folded.mid(at, length);
        at += length;
    } while (at < folded.size());
    return pieces;
}

QString OrgParameters::GetParamAdmins(const QString& name, const QString& byDefault,
                                      std::optional<int> organisation) {
    if (name.isEmpty()) {
        return byDefault.trimmed();
    }
    QString text = byDefault;
    {
        auto rows = db_.query(u"SELECT parameter FROM admin WHERE kod = ? ORDER BY num, id",
                              {composeKey(name, organisation.value_or(vars_.m_kodorg))});
        if (rows && !rows->empty()) {
            // The pieces are joined as stored: a blank that begins a piece belongs to the text.
            text.clear();
            for (auto r : *rows) {
                text += r[0].text();
            }
        }
    }
    text.replace(kPair, QStringLiteral("  "));
    return text.trimmed();
}

QString OrgParameters::orgParameter(const QString& name, const QString& byDefault,
                                    int organisation) {
    return GetParamAdmins(name, byDefault, organisation);
}

bool OrgParameters::setOrgParameter(const QString& name, const QString& value, int organisation) {
    return SetParamAdmins(name, value, organisation);
}

QString OrgParameters::cGetParamAdmins(const QString& name, const QString& byDefault,
                                       std::optional<int> organisation) {
    return GetParamAdmins(name, byDefault, organisation);
}

bool OrgParameters::SetParamAdmins(const QString& name, const QString& value,
                                   std::optional<int> organisation) {
    if (name.isEmpty()) {
        return false;
    }
    const QString key = composeKey(name, organisation.value_or(vars_.m_kodorg));
    const QStringList pieces = storedPieces(value);
    // The rows of one value are written together or not at all.
    db::Transaction t(db_);
    if (!t.isActive()) {
        return false;
    }
    for (int n = 0; n < pieces.size(); ++n) {
        if (!db_.upsert(u"admin", {{QStringLiteral("kod"), key}, {QStringLiteral("num"), n}},
                        {{QStringLiteral("parameter"), pieces[n]}})) {
            return false;
        }
    }
    if (!db_.exec(u"DELETE FROM admin WHERE kod = ? AND num > ?", {key, int(pieces.size()) - 1})) {
        return false;
    }
    return t.commit();
}

// --- the workstation table ---------------------------------------------------------------

QString OrgParameters::numberText(double value) {
    return Money::fromDouble(value).toString(QLatin1Char(',')).rightJustified(10, QLatin1Char(' '));
}

double OrgParameters::numberFromText(const QString& text) {
    // As the program reads typed numbers: the leading number, with a comma or a point.
    QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+'))) {
        ++end;
    }
    bool point = false;
    while (end < t.size()) {
        QChar c = t.at(end);
        if (c.isDigit() && c.unicode() < 128) {
            ++end;
        } else if (!point && (c == QLatin1Char(',') || c == QLatin1Char('.'))) {
            point = true;
            ++end;
        } else {
            break;
        }
    }
    QString number = t.left(end);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double x = number.toDouble(&ok);
    return ok ? x : 0.0;
}

std::optional<QString> OrgParameters::readLocal(const QString& name, const QString& column) {
    local_settings::Access table(local_settings::reporterFor(db_), column, false);
    auto rows = table.ok() ? table.rows() : std::nullopt;
    if (rows) {
        for (const auto& [key, value] : *rows) {
            if (key == name) {
                return value.trimmed();
            }
        }
    }
    return std::nullopt;
}

QString OrgParameters::GetLocalSettings(const QString& name, const QString& byDefault,
                                        const QString& column) {
    if (name.isEmpty()) {
        return {};
    }
    return readLocal(name, column).value_or(byDefault);
}

QString OrgParameters::GetLocalSettings(const QString& name, const char* byDefault,
                                        const QString& column) {
    return GetLocalSettings(name, QString::fromUtf8(byDefault), column);
}

double OrgParameters::GetLocalSettings(const QString& name, double byDefault,
                                       const QString& column) {
    if (name.isEmpty()) {
        return 0.0;
    }
    auto v = readLocal(name, column);
    return v ? numberFromText(*v) : byDefault;
}

int OrgParameters::GetLocalSettings(const QString& name, int byDefault, const QString& column) {
    if (name.isEmpty()) {
        return 0;
    }
    auto v = readLocal(name, column);
    return v ? int(std::lround(numberFromText(*v))) : byDefault;
}

QDate OrgParameters::GetLocalSettings(const QString& name, const QDate& byDefault,
                                      const QString& column) {
    if (name.isEmpty()) {
        return {};
    }
    auto v = readLocal(name, column);
    return v ? shortDateFromText(*v) : byDefault;
}

bool OrgParameters::GetLocalSettings(const QString& name, bool byDefault, const QString& column) {
    if (name.isEmpty()) {
        return false;
    }
    auto v = readLocal(name, column);
    return v ? *v == QLatin1String(".T.") : byDefault;
}

bool OrgParameters::SetLocalSettings(const QString& name, const QString& value,
                                     const QString& column) {
    if (name.isEmpty()) {
        return false;
    }
    local_settings::Access table(local_settings::reporterFor(db_), column, true);
    if (!table.ok()) {
        return false;
    }
    auto written = table.update([&](const QString& key) { return key == name; }, value);
    if (!written) {
        return false;
    }
    return *written > 0 || table.append(name, value);
}

bool OrgParameters::SetLocalSettings(const QString& name, const char* value,
                                     const QString& column) {
    return SetLocalSettings(name, QString::fromUtf8(value), column);
}

bool OrgParameters::SetLocalSettings(const QString& name, double value, const QString& column) {
    return SetLocalSettings(name, numberText(value), column);
}

bool OrgParameters::SetLocalSettings(const QString& name, int value, const QString& column) {
    return SetLocalSettings(name, numberText(value), column);
}

bool OrgParameters::SetLocalSettings(const QString& name, const QDate& value,
                                     const QString& column) {
    return SetLocalSettings(name, shortDateText(value), column);
}

bool OrgParameters::SetLocalSettings(const QString& name, bool value, const QString& column) {
    return SetLocalSettings(name, value ? QStringLiteral(".T.") : QStringLiteral(".F."), column);
}

bool OrgParameters::inTransaction(const std::function<bool()>& work) {
    db::Transaction t(db_);
    if (!t.isActive() || !work()) {
        return false;
    }
    return t.commit();
}

}  // namespace vorn::shell
