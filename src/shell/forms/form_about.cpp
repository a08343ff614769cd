#include "shell/forms/form_about.h"

#include <QDir>

#ifndef VORN_VERSION
#error "the build gives the program's version"
#endif

namespace vorn::shell {

QString form_about::version() {
    return QStringLiteral(VORN_VERSION);
}

QString form_about::text() const {
    const QString folder = pub_.m_pathdat.isEmpty() ? QStringLiteral("не выбрана")
                                                    : QDir::toNativeSeparators(pub_.m_pathdat);
    const QString workstation =
        pub_.m_computername.isEmpty() ? QStringLiteral("не определено") : pub_.m_computername;
    return kMainCaption.trimmed() + QStringLiteral("\n\nВерсия ") + version() +
           QStringLiteral(", сборка от ") + pub_.m_caption_date.toString(u"dd.MM.yyyy") +
           QStringLiteral("\nПапка базы данных: ") + folder +
           QStringLiteral("\nРабочее место: ") + workstation;
}

}  // namespace vorn::shell
