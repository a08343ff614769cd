#pragma once

// form_uf_docum_table: one line of a notice, written as soon as it is saved. A clarified
// document line holds the payment as it was executed: typed, taken from a recipient's
// requisites or from a source document. A new-details line starts from its clarified
// document's values, which it remembers: a field that equals them is shown grey and stored
// empty (the sum as 0), so that the line keeps only what is to change. The plain half; the
// window hides what the mode does not use.

#include "shell/services/record_stamp.h"
#include "treasury/notices/notice_records.h"
#include "ui/controls/control_look.h"

#include <QVariantList>

#include <cstdint>
#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

class form_uf_docum_table {
public:
    static inline const QString kClarifiedCaption =
        QStringLiteral("Реквизитов уточняемого платёжного документа...");
    static inline const QString kNewDetailsCaption =
        QStringLiteral("Новых реквизитов платёжного документа...");
    static constexpr controls::ColourNumber kLightYellow{255 + 256 * 255 + 65536 * 128};
    static constexpr controls::ColourNumber kGrey{192 + 256 * 192 + 65536 * 192};
    static constexpr controls::ColourNumber kWhite{255 + 256 * 255 + 65536 * 255};

    // The opening arguments: the notice (a number, else the window does not open), the line
    // to edit, the clarified document of new details (above 0: new-details mode), the
    // position of the notice's kind of funds, the copy flag.
    struct Arguments {
        std::int64_t notice = -1;
        std::int64_t line = -1;
        std::int64_t clarified = -1;
        std::optional<int> fundPosition;
        bool copy = false;
    };
    static std::optional<Arguments> arguments(const QVariantList& args);

    explicit form_uf_docum_table(shell::Session& session);

    void open(const Arguments& args);

    bool newDetails() const { return ID_Docum_Table > 0; }
    QString caption() const {
        return modePrefix + (newDetails() ? kNewDetailsCaption : kClarifiedCaption);
    }

    std::int64_t ID_Docum = -1;
    std::int64_t ID_Docum_Table = -1;
    std::int64_t m_id_edit = -1;
    std::int64_t m_DocID = -1;
    QString modePrefix;

    // What the boxes show: the line's fields (KOD_DOC through kindPosition, FUND_SOURCE
    // through fundPosition).
    NoticeLine v;
    int kindPosition = 1;  // of documentKindItems()
    int fundPosition = 1;  // of fundSourceItems()

    // The fields that new details compare with their clarified document, in the order of
    // the restore buttons.
    enum class Field { Sum, AddKlass, Kbk, Inn, Kpp, Okato, Name, Account, Purpose, Fund };
    // The clarified document's values. A clarified document has none: nothing it holds is
    // taken for "unchanged".
    struct Remembered {
        QString CName_PP, INN_PP, KPP_PP, OKATO, LS_UBP, KBK, TYPE_KBK, ADD_KLASS, PURPOSE;
        Money SUM_PP;
        int FUND_SOURCE = 1;
    };
    std::optional<Remembered> remembered;
    bool equalsRemembered(Field f) const;
    // The colour of a field's box: in new-details mode grey while it equals its remembered
    // value; the recipient's name, INN and KPP light yellow while empty; white otherwise.
    controls::ColourNumber mark(Field f) const;
    // The kind, name and number boxes: light yellow while empty.
    static controls::ColourNumber neededMark(const QString& text);

    // A kind chosen in the list: the name takes its text (the empty item changes nothing).
    void chooseKind(int position);
    // The recipient picker: a key that differs is taken, and a key above 0 fills the
    // recipient's name, account, INN, KPP and OKATO from its requisites. True when the
    // account box is to take the focus.
    bool setRecipient(std::int64_t key);
    // A restore button: the remembered value back into its field.
    void restore(Field f);

    // Loads the line into the boxes: with `overlay` only its non-empty values; with
    // `remember` its details become the remembered values. False when there is no such line.
    bool m_edit_table(std::int64_t id, bool overlay, bool remember);

    // "Документ": the row chosen in the source-document choice and its list (1 payment
    // orders, 2 cash expense requests, 3 cash-withdrawal requests, 4 new details of notices);
    // a key not above 0 changes nothing.
    void takeSource(std::int64_t id, int list);

    // "Записать": the line written; the G_Return it leaves (the line's key), nothing when the
    // write failed or a purpose longer than the line keeps was refused with a message.
    std::optional<int> save();
    // What the line keeps of a purpose; one taken from a payment order may be longer.
    static int purposeWidth();
    // What it keeps of a number; the number of a document chosen may be longer.
    static int numberWidth();
    // The line as save() would write it.
    NoticeLine toStore() const;

private:
    QString& text(Field f);
    const QString* rememberedText(Field f) const;

    shell::Session& session_;
    // What was read of the stored line, for the save to tell a change made elsewhere.
    shell::RecordStamp read_;
};

}  // namespace vorn::treasury
