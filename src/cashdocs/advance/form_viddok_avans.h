#pragma once

// The window of the advance report of a written kind "40" document, without its widget: the
// header it edits, the figures it shows from the document's operations, the save that writes
// the header and the print of form 0504505.

#include "cashdocs/advance/advance_report.h"

#include <cstdint>
#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::cashdocs {

class form_viddok_avans {
public:
    static constexpr const char* kNoDocument =
        "Авансовый отчет печатается по записанному документу вида \"40\".";
    static constexpr const char* kDocumentGone = "Документ удален - авансовый отчет не записан.";
    static constexpr const char* kNoRequisites =
        "Выбранная организация удалена из справочника реквизитов. Выберите ее заново.";
    // %1 the field's caption, %2 the most characters it stores.
    static constexpr const char* kTooLong = "Поле \"%1\" длиннее %2 символов.";

    explicit form_viddok_avans(shell::Session& session);

    // Opens on the written document's counter: false, after the message, for a counter that
    // names no document of kind "40" (the window then does not open).
    bool Init(std::int64_t counter);

    output::JournalDocument document;
    AdvanceHeader shown;
    bool m_Edit = false;  // a stored header was found at opening
    AdvanceFigures figures;

    // A requisites row chosen in the lookup: the name and address take the row's.
    void takeRequisites(std::int64_t bankrekb);

    enum class Focus { None, Prim, ImOrg, AdrOrg, Org };
    Focus focus = Focus::Prim;
    // Сохранить: false, after the message, while a field is refused; the window stays open.
    bool cmdSave();
    // Печать: form 0504505 of the header as shown, written and shown by the engine.
    shell::ExcelResult cmdPrint();
    output::FormContent content() const;

private:
    bool refused(const QString& caption, const QString& column, const QString& text, Focus at);

    shell::Session& session_;
};

}  // namespace vorn::cashdocs
