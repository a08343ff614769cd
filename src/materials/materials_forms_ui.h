#pragma once

// The forms of the materials that the main menu and other forms open by name.

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class Blokirovka;
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::controls {
class MarkingDialogs;
}

namespace vorn::materials {

// form_materspr: the directory of materials and fixed assets, beside other windows; its item
// card form_materspr_edit opens modally through `execDialog` (registerRecordEditForms of
// form_materspr_edit_ui adds the card to the record windows' edit forms).
// Its material-group filter marks the groups in `marking`'s dialog.
// form_komissiya: the commission of the organisation, modal through `execDialog`.
// form_roadsheets: the waybills, modal through `execDialog` with their editor.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog,
                   controls::MarkingDialogs* marking);

// form_ostatmat: the opening balances of materials, whose lines the material line editor
// edits (with the record windows' edit forms), modal through `execDialog`.
void registerOpeningForms(shell::FormRegistry& forms, const grids::RecordEditForms& editForms,
                          shell::Session& session, QWidget& parent,
                          const std::function<int(QDialog&)>& execDialog);

// form_opermat_move: the registry of internal moves beside other windows, the menu locked
// while it is open; its header step and the line editor open modally through `execDialog`.
// form_opermat: the month's registry of material lines, the same way, with the line editor.
// form_menu_treb: the registry of menu requisitions beside other windows, without the menu
// lock; its editor, the item card and the posting open modally through `execDialog`.
void registerMoveForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                       const std::function<int(QDialog&)>& execDialog,
                       shell::Blokirovka& menuLock);

// form_akt_spis: the write-off acts and issue statements of a month, beside other windows,
// holding `menuLock` while it is open.
void registerWriteOffActForms(shell::FormRegistry& forms, shell::Session& session,
                              QWidget& parent, shell::Blokirovka& menuLock);

}  // namespace vorn::materials
