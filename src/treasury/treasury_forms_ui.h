#pragma once

// The forms of the Treasury exchange and the powers of attorney that other forms open by
// name.

#include <QVariantList>

#include <functional>

class QDialog;
class QWidget;

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::grids {
class RecordEditForms;
}

namespace vorn::treasury {

// form_file_settings (file kind, account): the kind is accepted and not read; an account
// given as text is shown first. form_print_24_zr_documosn (request, row, copy): one basis
// document of a saved request. form_ap_reestr (register, print, copy): a register of expense
// schedules; form_ap_document ([chapter code], register, schedule, print, copy): one of its
// schedules; form_ap_document_table (chapter code, kind, code type, schedule, line, copy): a
// line of a schedule. form_zv_docum (request, copy, print): a refund request. form_sm_docum
// (statement, copy, print) and form_sm_table (kind, statement, line, copy): a statement of
// estimate assignments and one of its lines. form_rf_slovar (kind): the registry of one kind of
// Treasury document, whose editors are opened by name. form_import_krista_plp (1 the
// workplace's payment orders, 2 the procurement system's cash request), form_import_krista_doh
// and form_budb_import: the imports of outside files. form_tickets: the receipts. Opened modally over `parent` through
// `execDialog`.
void registerForms(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                   const std::function<int(QDialog&)>& execDialog);

// form_select_list (top, left): the export of the day's payment files, from the journal.
void openSelectList(shell::Session& session, int top, int left, QWidget* parent,
                    const std::function<int(QDialog&)>& execDialog);

// The same window, opened directly.
void openFileSettings(shell::Session& session, const QVariantList& args, QWidget* parent,
                      const std::function<int(QDialog&)>& execDialog);

// form_doverennosti_all: the list of powers of attorney, beside other windows; its editors
// open modally through `execDialog`.
void openDoverennosti(shell::Session& session, QWidget* parent,
                      const std::function<int(QDialog&)>& execDialog);

// The contracts: their editor form_dogovor_edit among the edit forms of the record windows,
// the main menu's contract list (oorg.ViewSpr over table_dogovors), which opens it, and the
// journal of budget obligations (form_limiti), beside other windows.
void registerContractForms(shell::FormRegistry& forms, grids::RecordEditForms& editForms,
                           shell::Session& session, QWidget& parent,
                           const std::function<int(QDialog&)>& execDialog);

}  // namespace vorn::treasury
