#include "shell/services/calendar_names.h"

namespace vorn::shell {

const QStringList& monthNames() {
    static const QStringList names = {
        QStringLiteral("Январь"),  QStringLiteral("Февраль"), QStringLiteral("Март"),
        QStringLiteral("Апрель"),  QStringLiteral("Май"),     QStringLiteral("Июнь"),
        QStringLiteral("Июль"),    QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
        QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"),  QStringLiteral("Декабрь")};
    return names;
}

const QStringList& monthNamesGenitive() {
    static const QStringList names = {
        QStringLiteral("Января"),  QStringLiteral("Февраля"), QStringLiteral("Марта"),
        QStringLiteral("Апреля"),  QStringLiteral("Мая"),     QStringLiteral("Июня"),
        QStringLiteral("Июля"),    QStringLiteral("Августа"), QStringLiteral("Сентября"),
        QStringLiteral("Октября"), QStringLiteral("Ноября"),  QStringLiteral("Декабря")};
    return names;
}

const QStringList& monthNamesShort() {
    static const QStringList names = {
        QStringLiteral("Янв"), QStringLiteral("Фев"), QStringLiteral("Мар"), QStringLiteral("Апр"),
        QStringLiteral("Май"), QStringLiteral("Июн"), QStringLiteral("Июл"), QStringLiteral("Авг"),
        QStringLiteral("Сен"), QStringLiteral("Окт"), QStringLiteral("Ноя"), QStringLiteral("Дек")};
    return names;
}

const QStringList& weekdayNames() {
    static const QStringList names = {QStringLiteral("Понедельник"), QStringLiteral("Вторник"),
                                      QStringLiteral("Среда"),       QStringLiteral("Четверг"),
                                      QStringLiteral("Пятница"),     QStringLiteral("Суббота"),
                                      QStringLiteral("Воскресенье")};
    return names;
}

const QStringList& weekdayNamesGenitive() {
    static const QStringList names = {QStringLiteral("Понедельника"), QStringLiteral("Вторника"),
                                      QStringLiteral("Среды"),        QStringLiteral("Четверга"),
                                      QStringLiteral("Пятницы"),      QStringLiteral("Субботы"),
                                      QStringLiteral("Воскресенья")};
    return names;
}

const QStringList& weekdayNamesShort() {
    static const QStringList names = {
        QStringLiteral("ПН"), QStringLiteral("ВТ"), QStringLiteral("СР"), QStringLiteral("ЧТ"),
        QStringLiteral("ПТ"), QStringLiteral("СБ"), QStringLiteral("ВС")};
    return names;
}

QStringList lowerCase(const QStringList& names) {
    QStringList lower;
    lower.reserve(names.size());
    for (const QString& name : names) {
        lower.push_back(name.toLower());
    }
    return lower;
}

}  // namespace vorn::shell
