#include "output/journal_print_ui.h"

#include "output/journal_print.h"
#include "output/writeoff.h"
#include "ui/grids/form_select_any_arr_ui.h"

namespace vorn::output {

documents::JournalPrintCommand journalPrintCommand(shell::Session& session,
                                                   documents::PrintWindows windows) {
    registerWriteOffActFiller();
    return [&session, windows](QWidget& journal, std::int64_t counter) {
        JournalPrint print(session, windows,
                           [&journal](grids::form_select_any_arr& menu) -> std::optional<QString> {
                               const grids::SelectAnyArrResult r =
                                   grids::SelectAnyArrDialog::run(menu, &journal);
                               if (!r.m_Flag_SelectAny) {
                                   return std::nullopt;
                               }
                               return r.m_String_SelectAny;
                           });
        print.cmdPrint(counter);
    };
}

}  // namespace vorn::output
