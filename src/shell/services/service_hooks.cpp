// What the shared services of oadm and oorg read from the parameter stores and the calendar.

#include "shell/services/cls_adm.h"
#include "shell/services/cls_date.h"
#include "shell/services/cls_org.h"
#include "shell/services/globals.h"

namespace vorn::shell {
namespace {

KeyPart keyPart(std::optional<int> part) {
    return part ? KeyPart(*part) : KeyPart();
}

}  // namespace

QString cls_Adm::parameter(const QString& name, const QString& byDefault,
                           std::optional<int> organisation, std::optional<int> year) {
    return SelectParameter(name, keyPart(organisation), keyPart(year), byDefault);
}

QString cls_Adm::fieldMask(int kind, int year) {
    return bkMask(BKField(kind), year);
}

QDate cls_Adm::workDate() const {
    return odate.GetDate();
}

QString cls_Org::parameter(const QString& name, const QString& byDefault,
                           std::optional<int> organisation, std::optional<int> year) {
    return oadm.SelectParameter(name, keyPart(organisation), keyPart(year), byDefault);
}

QString cls_Org::orgParameter(const QString& name, const QString& byDefault, int organisation) {
    return GetParamAdmins(name, byDefault, organisation);
}

bool cls_Org::setOrgParameter(const QString& name, const QString& value, int organisation) {
    SetParamAdmins(name, value, organisation);
    return true;
}

}  // namespace vorn::shell
