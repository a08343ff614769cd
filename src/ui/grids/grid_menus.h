#pragma once

// The shortcut menus of the grids and reference windows. A menu knows nothing of the window
// that shows it but the names of the methods its entries call, so each is declared once here
// as data; tests/golden/ui/grids/menus.txt lists them for review. The window that shows a
// menu is its host and answers the calls by name.

#include <QString>
#include <QVariantList>

#include <vector>

namespace vorn::grids {

struct GridMenuEntry {
    QString prompt;  // as shown, leading blanks included; empty for a separator
    QString picture;
    QString call;  // the method called on the host
    QVariantList args;
    QString onlyWithMember;  // the call is made only when the host has this member object

    bool isSeparator() const { return prompt.isEmpty(); }
};

struct GridMenu {
    QString name;
    std::vector<GridMenuEntry> entries;
};

// The calls, named as the hosts' methods are.
namespace calls {
inline const QString cmdOk = QStringLiteral("cmdOk.Click");
inline const QString cmdNew = QStringLiteral("cmdNew.Click");
inline const QString cmdEdit = QStringLiteral("cmdEdit.Click");
inline const QString cmdDelete = QStringLiteral("cmdDelete.Click");
inline const QString cmdMark = QStringLiteral("cmdMark.Click");
inline const QString cmdFind = QStringLiteral("cmdFind.Click");
inline const QString optFiltr = QStringLiteral("optFiltr.opt1.Click");
inline const QString deleteallan = QStringLiteral("deleteallan");
inline const QString set_order = QStringLiteral("set_order");
}  // namespace calls

// menu_for_spr, menu_call_documents, menu_for_grid, menu_for_grid2, menu_for_grid_spr and
// the reference books' menu_for_statan.
const std::vector<GridMenu>& gridMenus();
// The menu of that name; an empty menu for a name that is none of them.
const GridMenu& gridMenu(const QString& name);
// Every menu as a reviewer reads it: a line per entry with its prompt, call and picture.
QString gridMenusListing();

// The window that a menu's entries call.
class GridMenuHost {
public:
    virtual ~GridMenuHost() = default;
    // Runs the named method; false when the host has none of that name.
    virtual bool menuCall(const QString& call, const QVariantList& args) = 0;
    virtual bool hasMember(const QString&) const { return false; }
};

// Runs one entry on the host. An entry whose member the host lacks does nothing.
void runMenuEntry(const GridMenuEntry& entry, GridMenuHost& host);

}  // namespace vorn::grids
