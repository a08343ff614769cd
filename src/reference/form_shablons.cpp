#include "reference/form_shablons.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace vorn::reference {

form_shablons::form_shablons(int variant) : variant_(variant) {
    if (variant_ != 1) {
        return;
    }
    struct Candidate {
        const char* file;
        const char* descript;
    };
    static const Candidate appendices[] = {
        {"301220081.xlt", "Запрос на аннулирование заявки (консолидированной заявки)"},
        {"301220082.xlt", "Заявка на возврат"},
        {"301220083.xlt", "Заявка на кассовый расход"},
        {"301220084.xlt", "Заявка на получение наличных денег"},
        {"301220085.xlt", "Расходное расписание"},
        {"301220086.xlt", "Реестр расходных расписаний"},
        {"301220087.xlt", "Уведомление об уточнении вида и принадлежности платежа"},
    };
    const QString folder =
        paths::local(QStringLiteral("templates\\Приложения (Казначейство 2009)"));
    for (const Candidate& c : appendices) {
        const QString found = paths::findIgnoringCase(folder, QString::fromUtf8(c.file));
        if (found.isEmpty() || !QFileInfo(found).isFile()) {
            continue;
        }
        ShippedTemplate t;
        t.counter = int(rows_.size()) + 1;
        t.name = QFileInfo(found).completeBaseName();
        t.date = QStringLiteral("2008.12.30");
        t.version = QStringLiteral("01");
        t.descript = QString::fromUtf8(c.descript);
        t.path = folder;
        t.filename = QFileInfo(found).fileName();
        rows_.push_back(std::move(t));
    }
}

}  // namespace vorn::reference
