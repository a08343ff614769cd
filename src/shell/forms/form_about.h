#pragma once

// form_about: what the program is, which version and build runs, where its database lies
// and on which workstation, as one informational box.

#include "shell/services/public_vars.h"

#include <QString>

namespace vorn::shell {

class form_about {
public:
    static inline const QString kCaption = QStringLiteral(" О программе");

    explicit form_about(const PublicVars& pub) : pub_(pub) {}

    // The program's version, as the build gives it.
    static QString version();
    // The text of the box: the program, its version and build (the release date), the
    // database's folder and the workstation.
    QString text() const;

private:
    const PublicVars& pub_;
};

}  // namespace vorn::shell
