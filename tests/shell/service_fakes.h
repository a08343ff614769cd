#pragma once

// The services of oadm and oorg over parameter stores kept in memory.

#include "shell/services/cls_adm.h"
#include "shell/services/cls_org.h"

#include <QHash>

namespace vorn::test {

// The general store keeps a missing key with the caller's default; the per-organisation
// store keeps keys as name + "_" + organisation and does not store defaults.
class MemoryParameters : public shell::ParameterReader, public shell::OrgParameterStore {
public:
    QHash<QString, QString> params;
    QHash<int, QString> masks;
    QHash<QString, QString> orgParams;

    QString parameter(const QString& name, const QString& byDefault, std::optional<int> org,
                      std::optional<int> year) override {
        QString key = name + (year ? QString::number(*year % 100) + "_" : QString()) +
                      (org ? QString::number(*org) : QString());
        if (!params.contains(key)) {
            params.insert(key, byDefault);
        }
        return params.value(key);
    }
    std::optional<QString> storedParameter(const QString& name, std::optional<int> org,
                                           std::optional<int> year) override {
        QString key = name + (year ? QString::number(*year % 100) + "_" : QString()) +
                      (org ? QString::number(*org) : QString());
        return params.contains(key) ? std::optional<QString>(params.value(key)) : std::nullopt;
    }
    QString fieldMask(int kind, int) override { return masks.value(kind); }
    QString orgParameter(const QString& name, const QString& byDefault, int org) override {
        return orgParams.value(name + "_" + QString::number(org), byDefault);
    }
    bool setOrgParameter(const QString& name, const QString& value, int org) override {
        orgParams.insert(name + "_" + QString::number(org), value);
        return true;
    }
};

// The shared services of oadm, each given the memory store.
class Adm : public MemoryParameters,
            public shell::ReferenceCache,
            public shell::WorkstationRows,
            public shell::PeriodGuards,
            public shell::CodeHelpers,
            public shell::OperationLog {
public:
    Adm(db::Database& db, shell::PublicVars& v, const shell::cls_Date& date, ui::Ui& ui)
        : ReferenceCache(db, v),
          WorkstationRows(db, v),
          PeriodGuards(db, v, *this, ui),
          CodeHelpers(db, v, *this),
          OperationLog(db, v, *this, date) {}
    void setClock(const std::function<QDateTime()>& clock) {
        WorkstationRows::setClock(clock);
        OperationLog::setClock(clock);
    }
};

// The organisation services, each given the memory stores.
class Org : public MemoryParameters,
            public shell::OrgRequisites,
            public shell::OrgKeys,
            public shell::LongTexts,
            public shell::ExchangeFields,
            public shell::ListChoice,
            public shell::OrgHelpers {
public:
    Org(db::Database& db, shell::PublicVars& v, const shell::cls_Date& date, ui::Ui& ui)
        : OrgRequisites(db, v, *this, date, ui),
          OrgKeys(db),
          LongTexts(db),
          ExchangeFields(ui),
          ListChoice(v, *this),
          OrgHelpers(v, *this, *this) {}
    void Init() {
        OrgRequisites::Init();
        resetCounters();
    }
};

}  // namespace vorn::test
