#include "materials/movement/form_select_mol.h"

#include "platform/ui/ui.h"
#include "shell/services/session.h"

namespace vorn::materials {

form_select_mol::form_select_mol(shell::Session& session) : s_(session) {}

std::vector<controls::FilterRow> form_select_mol::places() const {
    return controls::storagePlaces(s_.database(), s_.pub.m_kodorg);
}

std::vector<controls::FilterRow> form_select_mol::persons(const QString& place) const {
    return controls::responsiblePersons(s_.database(), s_.pub.m_kodorg, place);
}

std::optional<SelectedMol> form_select_mol::accept(const QString& place, const QString& person,
                                                   const QString& name) {
    const QString xr = place.trimmed(), mol = person.trimmed();
    const char* refusal = xr == u"*" || xr.isEmpty()    ? kNoPlace
                          : mol == u"*" || mol.isEmpty() ? kNoPerson
                                                         : nullptr;
    if (refusal) {
        s_.ui().messageBox(QString::fromUtf8(refusal), ui::kOk + ui::kIconInformation,
                           QStringLiteral(" Ошибка"));
        return std::nullopt;
    }
    return SelectedMol{xr, mol, name.trimmed()};
}

QPoint form_select_mol::position(QPoint designed, int nLeft, int nTop) {
    return {nLeft != 0 ? nLeft : designed.x(), nTop != 0 ? nTop : designed.y()};
}

}  // namespace vorn::materials
