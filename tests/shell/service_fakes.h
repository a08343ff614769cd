#pragma once

#include "shell/services/cls_adm_services.h"
#include "shell/services/cls_org_services.h"

#include <QHash>

namespace vorn::test {

// The general key layout kept in memory: a missing key is stored with the caller's default.
inline QString storedParameter(QHash<QString, QString>& params, const QString& name,
                               const QString& byDefault, std::optional<int> org,
                               std::optional<int> year) {
    QString key = name + (year ? QString::number(*year % 100) + "_" : QString()) +
                  (org ? QString::number(*org) : QString());
    if (!params.contains(key)) {
        params.insert(key, byDefault);
    }
    return params.value(key);
}

// The services over a parameter store kept in memory, with the store's rule that a missing
// key is stored with the caller's default.
class Adm : public shell::cls_AdmServices {
public:
    explicit Adm(shell::PublicVars& v) : cls_AdmServices(v) {}
    QHash<QString, QString> params;
    QHash<int, QString> masks;
    QDate work{2024, 3, 15};

protected:
    QString parameter(const QString& name, const QString& byDefault, std::optional<int> org,
                      std::optional<int> year) override {
        return storedParameter(params, name, byDefault, org, year);
    }
    QString fieldMask(int kind, int) override { return masks.value(kind); }
    QDate workDate() const override { return work; }
};

// The organisation services over the same kind of store; the per-organisation store keeps
// keys as name + "_" + organisation and does not store defaults.
class Org : public shell::cls_OrgServices {
public:
    explicit Org(shell::PublicVars& v) : cls_OrgServices(v) {}
    QHash<QString, QString> params;
    QHash<QString, QString> orgParams;

protected:
    QString parameter(const QString& name, const QString& byDefault, std::optional<int> org,
                      std::optional<int> year) override {
        return storedParameter(params, name, byDefault, org, year);
    }
    QString orgParameter(const QString& name, const QString& byDefault, int org) override {
        return orgParams.value(name + "_" + QString::number(org), byDefault);
    }
    bool setOrgParameter(const QString& name, const QString& value, int org) override {
        orgParams.insert(name + "_" + QString::number(org), value);
        return true;
    }
};

}  // namespace vorn::test
