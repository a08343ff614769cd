#include "platform/ui/translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace vorn::ui {
namespace {

// Words of Qt's file dialogs that its Russian translation (of Qt 6.4) lacks: the type column
// would read "Folder" among Russian words. A later translation that has them wins, being
// searched first.
class MissingQtWords : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        static const QHash<QByteArray, QString> words = {
            {"QAbstractFileIconProvider\nFolder", QStringLiteral("Папка")},
            {"QAbstractFileIconProvider\nDrive", QStringLiteral("Диск")},
            {"QAbstractFileIconProvider\nShortcut", QStringLiteral("Ярлык")},
            {"QAbstractFileIconProvider\nUnknown", QStringLiteral("Неизвестно")},
        };
        return words.value(QByteArray(context) + '\n' + source);
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

void preferRussianDates() {
    if (!qEnvironmentVariableIsEmpty("LC_ALL")) {
        return;
    }
    const QString time = qEnvironmentVariableIsEmpty("LC_TIME") ? qEnvironmentVariable("LANG")
                                                                : qEnvironmentVariable("LC_TIME");
    // No language chosen: the toolkit would fall back on English.
    if (time.isEmpty() || time == u"C" || time.startsWith(QLatin1String("C.")) ||
        time == u"POSIX") {
        qputenv("LC_TIME", "ru_RU.UTF-8");
    }
}

bool installQtTranslations(QCoreApplication& app, const QLocale& locale) {
    auto* qtbase = new QTranslator(&app);
    if (!qtbase->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtbase;
        return false;
    }
    if (locale.language() == QLocale::Russian) {
        QCoreApplication::installTranslator(new MissingQtWords(&app));
    }
    return QCoreApplication::installTranslator(qtbase);
}

}  // namespace vorn::ui
