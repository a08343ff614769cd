#include "shell/app/forms.h"

namespace vorn::shell {

bool FormRegistry::open(const QString& name, const QVariantList& args) const {
    auto it = forms_.find(name);
    if (it == forms_.end()) {
        return false;
    }
    it.value()(args);
    return true;
}

}  // namespace vorn::shell
