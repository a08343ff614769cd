#pragma once

// form_print_24_zr_table: the line of one operation in a cash expense request: the payer's
// and the recipient's budget code with its type and target code, the line's purpose and its
// note. A new line takes the payer's half from the operation by the rule the rebuild of the
// lines follows; the payer's half is the operation's unless the settings let the codes be
// edited by hand. Saving writes the line and points the operation at it at once, in the
// editor's working list for a document not yet written. The window is
// form_print_24_zr_table_ui.h.

#include "ui/controls/budget_code.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

// One half of the line as its boxes hold it.
struct RequestCodeHalf {
    int typeEntry = 0;  // 0 no type, 1 "10", 2 "20", 3 "31", 4 "32" (controls::kKbkTypeEntries)
    controls::KbkParts parts;    // the expense parts area: chapter, section, target article...
    controls::KbkIncome income;  // the income code entry: administrator and the rest in groups
    controls::KbkIncome source;  // the source code entry
    QString addKlass;            // "Код цели:"

    QString type() const { return controls::kKbkTypeEntries.value(typeEntry).left(2); }
};

class form_print_24_zr_table {
public:
    static inline const QString kCaption = QStringLiteral("Строки заявки на кассовый расход...");
    static constexpr int kAddKlassWidth = 20;
    static constexpr int kPurposeWidth = 210;
    static constexpr int kNoteWidth = 254;

    explicit form_print_24_zr_table(shell::Session& session);

    // The operation's key (ID of operab, tmpEdit_ID of tmpEdit), the line's key (-1: none),
    // the temporary mode and the request's purpose.
    void Init(std::int64_t postingKey, std::int64_t lineKey = -1, bool tmpMode = false,
              const QString& purpose = {});

    bool editMode() const { return m_nid_edit > 0; }
    QString caption() const;
    // The payer's half is open to the user only when the settings say so.
    bool payerEditable() const { return payerEditable_; }

    std::int64_t m_nid_zr_docum = -1;
    std::int64_t m_nid_edit = -1;
    bool m_lTmpMode = false;
    QString m_NaznPlat;

    RequestCodeHalf payer;
    RequestCodeHalf recipient;
    QString m_PURPOSE_KBK;
    QString m_NOTE_KBK;

    // The half's type and code as they are stored.
    struct Composed {
        QString type;
        QString code;
        friend bool operator==(const Composed&, const Composed&) = default;
    };
    Composed compose(const RequestCodeHalf& half) const;

    // A part's check against the working year's classifier; the message it shows once
    // messages are on (m_StopVal) is BudgetCodeParts::message.
    controls::BudgetCodeParts::Found check(controls::KbkPart part, const QString& text);
    controls::CodeBook listBook(controls::KbkPart part, bool allRows);
    // The width of a part's box, chapter included.
    int partWidth(controls::KbkPart part) const;

    // "Скопировать из заявки".
    void copyPurpose() { m_PURPOSE_KBK = m_NaznPlat; }
    // "Сохранить": the operation's key (G_Return), or nothing when the database refused.
    std::optional<std::int64_t> save();
    std::int64_t G_Return() const { return G_Return_; }

private:
    void fillHalf(RequestCodeHalf& half, const QString& code);

    shell::Session& session_;
    controls::BudgetCodeParts parts_;
    bool payerEditable_ = false;
    bool found_ = false;
    std::int64_t G_Return_ = -1;
};

}  // namespace vorn::treasury
