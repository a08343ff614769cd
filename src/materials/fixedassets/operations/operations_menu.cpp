/*
 * Builds the operations menu and holds the rules around it: when it may open, which operations
 * call for a new computation, and how a row is found again afterwards. operationsMenu turns the
 * year, layout and column state in MenuScope into rows whose codes the caller dispatches on. The
 * three checks before opening report refusals through the Ui they are given, while remember and
 * matches read fields through a callback. Nothing here keeps state between calls.
 */
#include "materials/fixedassets/operations/operations_menu.h"

#include "shell/services/cls_org.h"

namespace vorn::materials::fixedassets {
namespace {

const QString kMarked = QStringLiteral(
    "Переносятся только помеченные ОС (помечать \"Пробелом\"), либо Ctrl+A (для пометки всей "
    "выборки)");
// Used by rows 15, 16 and 18; unlike kMarked it does not mention Ctrl+A.
const QString kMarkedOnly =
    QStringLiteral("Переносятся только помеченные ОС (помечать \"Пробелом\")");
const QString kWorkingDate = QStringLiteral("Документ проводится рабочей датой.");

// The variant is numbered apart from the row codes: row 14 opens variant 12, row 17 opens 3 and
// row 18 opens 8. Changing one to match the other would open a different dialog.
MenuDialog dialog(int variant, const QString& title, bool extra1 = false) {
    return {variant, title, extra1};
}

}  // namespace

std::vector<MenuRow> operationsMenu(const MenuScope& s) {
    // The year changes only the wording here: 2017 shows 3 thousand roubles, 2018 shows 10
    // thousand.
    const bool from2018 = s.year >= 2018;
    const QString lowValue = from2018 ? QStringLiteral("  Списание ОС стоимостью до 10-ти т.р.")
                                      : QStringLiteral("  Списание ОС стоимостью до 3-х т.р.");
    const QString treasuryNote = QStringLiteral(
        "Перебрасываются только помеченные ОС (помечать \"Пробелом\"), либо Ctrl+A "
        "(для пометки всей выборки)\nВажно !!! - перед переброской, обязательно "
        "сделайте копию Базы.");
    // The order is that of the display, not of the codes. A row with std::nullopt has no parameter
    // dialog, so the caller gives it no action. The dialog title of row 7 is its caption without
    // the two leading spaces, hence mid(2).
    std::vector<MenuRow> items = {
        {"2", "  Списание / Передача ОС", dialog(2, "Списание / Передача ОС"),
         "Списываются только помеченные ОС (помечать \"Пробелом\"), либо Ctrl+A (для пометки "
         "всей выборки)"},
        {"7", lowValue, dialog(7, lowValue.mid(2)),
         (from2018
              ? QStringLiteral("Списываются ВСЕ ОС из текущей выборки стоимостью до 10-ти т.р.")
              : QStringLiteral("Списываются ВСЕ ОС из текущей выборки стоимостью до 3-х т.р.")) +
             QStringLiteral("\nДокумент проводится последним числом месяца из верхней границы "
                            "периода выборки.")},
        {"8", "  Внутреннее перемещение ОС", dialog(8, "Внутреннее перемещение ОС"),
         "Перемещаются только помеченные ОС (помечать \"Пробелом\"), либо Ctrl+A (для пометки "
         "всей выборки)"},
        {"3",
         "  Переброска ОС на счета казны (108) безвозмездным выбытием и поступлением (в середине "
         "года).",
         dialog(3, "Переброска ОС на счета казны"), treasuryNote},
        {"17", "  Вернуть ОС из казны безвозмездным выбытием и поступлением (в середине года).",
         dialog(3, "Возврат ОС из казны"), treasuryNote},
        {"11", "  Перенос ОС в разряд особо ценных (\"101 20\"-е счета).",
         dialog(11, "Перенос ОС на особо ценные счета"),
         "Переносятся только помеченные ОС (помечать \"Пробелом\"), либо Ctrl+A (для пометки "
         "всей выборки)\nВажно !!! - перед переносом, обязательно сделайте копию Базы."},
        {"9", "  Сохранить данные для расчета Налога на имущество.", std::nullopt,
         "!!! Выборку делать по ВСЕМ Счетам, ВСЕМ Бюджетам и ВСЕМ Складам !!!\nПредварительно "
         "проставив отображение колонок Бюджета и Расчета амортизации в \"Настройках\"."},
        {"12", "  Перенос остатков на начало следующего года", std::nullopt,
         "Остатки выведенные на 31.12 текущего года переносятся в Остатки Инвентаризации на "
         "01.01 следующего года"},
        {"13", "  (не работает) Формирование остатков ОС на 4-й ВБ в момент смены типа организации",
         std::nullopt,
         "Остатки выведенные на дату формирования переносятся в Остатки Инвентаризации на 01.01 "
         "текущего года на 4-й ВБ"},
        {"14", "  Смена Бюджета, путем выбытия/принятия ОС", dialog(12, "Смена Бюджета у ОС"),
         kMarked + QStringLiteral("\nДокументы формируются на конечную дату выборки.")},
        {"15", "  Передать ОС в Аренду", dialog(14, "Передача ОС в Аренду"),
         kMarkedOnly + QLatin1Char('\n') + kWorkingDate},
        {"16", "  Вернуть арендованное ОС", dialog(14, "Возврат арендованного ОС", true),
         kMarkedOnly + QLatin1Char('\n') + kWorkingDate},
        {"18", "  Передать ОС казны в Концессию", dialog(8, "Передача ОС казны в Концессию"),
         kMarkedOnly + QLatin1Char('\n') + kWorkingDate},
    };
    // At most one of rows 4 and 5 is added, and only in the inventory layout. Posting (4) is
    // offered when the depreciation is on screen; otherwise 5 offers to show it first.
    if (s.inventoryLayout) {
        const QString month = QLatin1Char('"') + s.monthName + QLatin1Char('"');
        items.push_back(
            s.depreciationShown
                ? MenuRow{"4",
                          "  Провести рассчитанную амортизацию за " + month + " в операциях.",
                          std::nullopt,
                          {}}
                : MenuRow{"5", "  Рассчитать амортизацию за " + month + ".", std::nullopt, {}});
    }
    // The separator's code is empty, so choosing it runs nothing. One stands before each item and
    // one after the last: 13 items give 27 rows, 14 give 29.
    const MenuRow separator{{}, QString(135, QLatin1Char('-')), std::nullopt, {}};
    std::vector<MenuRow> rows;
    for (const MenuRow& r : items) {
        rows.push_back(separator);
        rows.push_back(r);
    }
    rows.push_back(separator);
    return rows;
}

// Only the first refusal speaks. A save_kodvar other than 3 returns false without a message, so
// the menu just does not appear.
bool menuOpens(shell::cls_Org& oorg, ui::Ui& ui, int save_kodvar) {
    if (oorg.GetConsolidate() != 1) {
        ui.messageBox(QStringLiteral("Операции можно проводить только если отбор стоит по "
                                     "текущей Организации.\nПримечание: \"собираем по ...\""),
                      ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
        return false;
    }
    return save_kodvar == 3;
}

// Only reports the flag; it is the caller that sets it.
bool statementCurrent(ui::Ui& ui, bool outdated) {
    if (outdated) {
        ui.messageBox(QStringLiteral("Ведомость изменилась после операции: постройте ее заново."),
                      ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
    }
    return !outdated;
}

bool statementOfOrganisation(ui::Ui& ui, int computedFor, int current) {
    // 0 stands for several organisations or none, so it is refused even when current is 0 too. A
    // statement computed for 5 is likewise refused once 7 is current.
    if (computedFor == 0 || computedFor != current) {
        ui.messageBox(
            QStringLiteral("Ведомость построена по другой организации: постройте ее заново."),
            ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
        return false;
    }
    return true;
}

// Any code not listed counts as changing the statement, so a new operation is recomputed after
// unless it is added here. Codes 9 and 12 write the tax base and next year's opening balances, and
// the statement on screen is kept.
bool recomputesAfter(const QString& code) {
    const QString c = code.trimmed();
    return c != u"5" && c != u"9" && c != u"12" && c != u"13";
}

// The codes are trimmed here and again in matches, so padding cannot keep equal codes apart.
RememberedRow remember(const std::function<db::Value(const QString&)>& field) {
    return {field(QStringLiteral("kodxr")).text().trimmed(),
            field(QStringLiteral("kodmol")).text().trimmed(),
            field(QStringLiteral("kodmat")).text().trimmed()};
}

bool RememberedRow::matches(const std::function<db::Value(const QString&)>& field) const {
    const auto same = [&](const QString& kept, const char* name) {
        // An empty kept code matches any value and its field is not read: with kodmat "15" and the
        // other two empty, the first row of item 15 matches in any place and with any person.
        return kept.isEmpty() || field(QString::fromLatin1(name)).text().trimmed() == kept;
    };
    // any() comes first because with all three codes empty every same() would hold, and the grid
    // would jump to its first row.
    return any() && same(kodxr, "kodxr") && same(kodmol, "kodmol") && same(kodmat, "kodmat");
}

}  // namespace vorn::materials::fixedassets
