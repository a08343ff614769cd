/*
 * Keeps the grids' shortcut menus as one table and runs their entries by method name. gridMenus()
 * builds the table on its first call, gridMenu() finds a menu in it by name, and
 * gridMenusListing() prints it as text. Once an entry is picked, runMenuEntry passes its call name
 * and arguments to the host. A name in the table must be spelled as the host answers to it, since
 * the compiler cannot check it.
 */
#include "ui/grids/grid_menus.h"

#include <QStringList>

namespace vorn::grids {

namespace {

// Decodes the literals as UTF-8, which the Cyrillic prompts need; a Latin-1 conversion would turn
// each of their letters into two characters.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The values fill GridMenuEntry by position, so a change in the order of its fields must be
// followed here. An empty member means that the call has no condition.
GridMenuEntry entry(const char* prompt, const char* picture, const QString& call,
                    QVariantList args = {}, const char* member = "") {
    return {u(prompt), u(picture), call, std::move(args), u(member)};
}

// An empty prompt is what marks a separator, so a real entry needs a prompt.
GridMenuEntry separator() {
    return {};
}

const char* const kOk = "grafic\\add\\ok.bmp";
const char* const kNew = "grafic\\wizbmps\\wznew.bmp";
const char* const kEdit = "grafic\\wizbmps\\wzedit.bmp";
const char* const kDelete = "grafic\\wizbmps\\wzdelete.bmp";
const char* const kMark = "grafic\\login_s.bmp";
const char* const kClear = "grafic\\new\\_cancel.bmp";
const char* const kFind = "grafic\\wizbmps\\wzlocate.bmp";
const char* const kFilter = "grafic\\wizbmps\\filter.bmp";
const char* const kOrder = "grafic\\add\\down2.bmp";
const char* const kDocuments = "grafic\\wizbmps\\wzopen.bmp";
const char* const kRun = "grafic\\wizbmps\\wzrun.bmp";
const char* const kFunctions = "grafic\\wizbmps\\wzprint.bmp";
const char* const kLock = "grafic\\add\\lock.bmp";
const char* const kColours = "grafic\\add\\colors.bmp";
const char* const kCopy = "grafic\\wizbmps\\wzcopy.bmp";

// The entries that the journal grid's two menus share, from "Найти" to the colours.
std::vector<GridMenuEntry> journalGridTail() {
    // Each call makes a new list, so that build can move the entries out of it for both menus.
    return {
        entry("   Найти", kFind, QStringLiteral("func_find")),
        entry("   Фильтр (установить/снять)", kFilter, QStringLiteral("func_filtr"), {true}),
        entry("   Фильтр по значению", kFilter, QStringLiteral("func_filtr_on_value")),
        separator(),
        entry("   Сортировка", kOrder, calls::set_order),
        entry("   Закрепить / снять закрепление", kLock, QStringLiteral("set_lockcolumns")),
        separator(),
        entry("   Цветовая схема", kColours, QStringLiteral("grid_color_settings")),
    };
}

std::vector<GridMenu> build() {
    // Menu names must differ, since gridMenu stops at the first match.
    std::vector<GridMenu> m;
    // The new, edit and filter calls carry true here, while menu_for_statan sends the new and edit
    // calls without arguments, so a host that shows both menus must expect both forms.
    m.push_back({QStringLiteral("menu_for_spr"),
                 {entry("  Выбрать", kOk, calls::cmdOk), separator(),
                  entry(" Сортировка", kOrder, calls::set_order), separator(),
                  entry(" Новая позиция", kNew, calls::cmdNew, {true}),
                  entry(" Изменить позицию", kEdit, calls::cmdEdit, {true}),
                  entry(" Удалить позицию", kDelete, calls::cmdDelete), separator(),
                  entry(" Найти", kFind, calls::cmdFind),
                  entry(" Фильтр", kFilter, calls::optFiltr, {true})}});
    m.push_back(
        {QStringLiteral("menu_call_documents"),
         {entry("    Расшифровка по документам", kDocuments, QStringLiteral("call_documents"))}});
    // Five items of its own, the last a separator, and the eight of the shared tail make 13.
    GridMenu grid{
        QStringLiteral("menu_for_grid"),
        {entry("   Расшифровка по документам", kDocuments, QStringLiteral("call_documents")),
         separator(),
         entry("   Дополнительные функции", kRun, QStringLiteral("show_select_window"), {},
               "call_dop_functions1"),
         entry("   Печатные формы", kFunctions, QStringLiteral("show_print_forms"), {},
               "call_print_forms1"),
         separator()}};
    for (auto& e : journalGridTail()) {
        grid.entries.push_back(std::move(e));
    }
    m.push_back(std::move(grid));
    m.push_back(
        {QStringLiteral("menu_for_grid2"),
         {entry("  изменить значение", kEdit, QStringLiteral("func_change_value")), separator(),
          entry("  удалить строку", kDelete, QStringLiteral("func_delete_string"))}});
    // New and edit call the same method; the first argument tells them apart, true for new and
    // false for edit.
    GridMenu gridSpr{
        QStringLiteral("menu_for_grid_spr"),
        {entry("   Новая позиция", kNew, QStringLiteral("add_edit_grid_line"), {true, true}),
         entry("   Изменить позицию", kEdit, QStringLiteral("add_edit_grid_line"), {false, true}),
         entry("   Удалить позицию", kDelete, QStringLiteral("delete_grid_line")), separator(),
         entry("   Копировать запись", kCopy, QStringLiteral("copy_grid_line")), separator()}};
    for (auto& e : journalGridTail()) {
        gridSpr.entries.push_back(std::move(e));
    }
    m.push_back(std::move(gridSpr));
    m.push_back({QStringLiteral("menu_for_statan"),
                 {entry("  Выбрать", kOk, calls::cmdOk), separator(),
                  entry(" Новая позиция", kNew, calls::cmdNew),
                  entry(" Изменить позицию", kEdit, calls::cmdEdit),
                  entry(" Удалить позицию", kDelete, calls::cmdDelete), separator(),
                  entry(" Пометить (по умолчанию)", kMark, calls::cmdMark), separator(),
                  entry(" Очистить ветвь", kClear, calls::deleteallan), separator(),
                  entry(" Найти", kFind, calls::cmdFind),
                  entry(" Фильтр", kFilter, calls::optFiltr, {true})}});
    return m;
}

QString argText(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) {
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return v.toString();
}

}  // namespace

// The table lives until the program ends and is constant, so references to its menus and entries
// stay valid.
const std::vector<GridMenu>& gridMenus() {
    static const std::vector<GridMenu> menus = build();
    return menus;
}

const GridMenu& gridMenu(const QString& name) {
    // Static, so that the reference returned for an unknown name stays valid too.
    static const GridMenu none;
    for (const auto& m : gridMenus()) {
        if (m.name == name) {
            return m;
        }
    }
    return none;
}

QString gridMenusListing() {
    QString out;
    for (const auto& m : gridMenus()) {
        out += m.name + QLatin1Char('\n');
        for (const auto& e : m.entries) {
            if (e.isSeparator()) {
                out += QStringLiteral("    ---\n");
                continue;
            }
            QStringList args;
            for (const auto& a : e.args) {
                args << argText(a);
            }
            // All three values go in at once, so a % followed by a digit in a prompt is not taken
            // for a place mark.
            out += QStringLiteral("    \"%1\" -> %2(%3)").arg(e.prompt, e.call, args.join(u", "));
            if (!e.onlyWithMember.isEmpty()) {
                out += QStringLiteral(" with ") + e.onlyWithMember;
            }
            out += QStringLiteral(" [%1]\n").arg(e.picture);
        }
    }
    return out;
}

// The member is tested when the entry is run, not when the popup is built, so the popup shows the
// entry in either case. A host that does not override hasMember answers false and gets no call
// from such an entry.
void runMenuEntry(const GridMenuEntry& entry, GridMenuHost& host) {
    if (entry.isSeparator()) {
        return;
    }
    if (!entry.onlyWithMember.isEmpty() && !host.hasMember(entry.onlyWithMember)) {
        return;
    }
    host.menuCall(entry.call, entry.args);
}

}  // namespace vorn::grids
