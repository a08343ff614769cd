#pragma once

// The budget code of a Treasury document row by its type, without a widget: how the
// arguments of m_kod_bk become one code, how that code is cut into the entries of each type
// and joined back, the length guard of the expenditure parts, their checks against the
// working year's classification and the subdivision that fills them. S is the width of the
// target article (m_size_cstat) at the moment of the call.

#include "shell/services/xvalue.h"
#include "ui/controls/code_check.h"

#include <QStringList>

#include <vector>

namespace vorn::controls {

// The entries of the type list by position 1 to 5; the type is an entry's first two
// characters.
inline const QStringList kKbkTypeEntries = {
    QString(),
    QStringLiteral("10 - расходы"),
    QStringLiteral("20 - доходы"),
    QStringLiteral("31 - источники ВНУТРЕННЕГО финансирования дефицита бюджета"),
    QStringLiteral("32 - источники ВНЕШНЕГО финансирования дефицита бюджета"),
};
inline constexpr int kNoKbkType = 1;

// What m_set_tip_kbk does with its argument: the position it chooses (nothing: the list
// stays as it is) and what it gives.
struct KbkTypeChoice {
    std::optional<int> position;
    bool ok = false;
};
KbkTypeChoice kbkTypeChoice(const shell::XValue& type);
// m_get_tip_kbk: the type of a position by the kind "C" (two blanks for none) or "N" (the
// position); false for another kind.
shell::XValue kbkTypeOf(int position, const shell::XValue& kind);

// The arguments of m_set_kbk joined into one code: one (the whole code), two (administrator,
// rest) or five (administrator and the four parts), a part that is not text standing as
// zeros; nothing for another count or a result that is not text or is empty.
std::optional<QString> joinKbkArguments(const std::vector<shell::XValue>& args, int s);
// Without blanks, filled with zeros and cut to 13 + S characters.
QString normaliseKbk(const QString& joined, int s);

// The five expenditure parts: administrator, section, target article, expenditure kind and
// economic article.
struct KbkParts {
    QString ppp, razdel, cstat, vidr, stat;
    friend bool operator==(const KbkParts&, const KbkParts&) = default;
};
KbkParts cutExpenditure(const QString& normalised, int s);
// What the income and the source picker take from a normalised code: the administrator, and
// body, programme and tail with a blank between the groups of their layout.
struct KbkIncome {
    QString adm, value;
    friend bool operator==(const KbkIncome&, const KbkIncome&) = default;
};
KbkIncome cutIncome(const QString& normalised);
KbkIncome cutSource(const QString& normalised);
// The expenditure code of the parts: an empty part stands as zeros, the administrator as the
// organisation's head code or "000"; a part shorter than its width is taken as it is.
QString joinExpenditure(const KbkParts& parts, const QString& glava, int s);

// The widths of the parts in the order of KbkParts.
std::vector<int> kbkPartWidths(int s);

// A part field after a keystroke or a change the control made: its text cut to the width,
// light yellow while it is not full, white when it is.
struct GuardedPart {
    QString text;
    ColourNumber colour;
    friend bool operator==(const GuardedPart&, const GuardedPart&) = default;
};
inline const ColourNumber kPartIncomplete{8454143};
inline const ColourNumber kPartComplete{16777215};
inline const ColourNumber kPartWrong{255};
GuardedPart guardPart(const QString& text, int width);

// The four parts that are checked and listed.
enum class KbkPart { Section, TargetArticle, ExpenseKind, EconomicArticle };
struct KbkPartBook {
    QString table;  // the classification table itself
    QString field;
    QString header;   // the code column's header in the list
    QString title;    // the list's caption
    QString missing;  // the first line of the message for a code not found
};
KbkPartBook kbkPartBook(KbkPart part);
inline const QString kKbkSummary = QStringLiteral("На итоговые позиции разносить НЕЛЬЗЯ !");
inline const QString kKbkChoose = QStringLiteral("нажмите F1 или F2 для выбора из справочника");

class BudgetCodeParts {
public:
    BudgetCodeParts(db::Database& db, const shell::PublicVars& vars) : db_(db), vars_(vars) {}

    enum class Found { Valid, Summary, Missing };
    // The part's code against the working year's rows (the section by its first four
    // characters).
    Found check(KbkPart part, const QString& text);
    // The message a failed check shows while messages are on, its two lines joined by a
    // carriage return; empty for a valid code.
    static QString message(KbkPart part, Found found);

    // The list of a part over the working year's rows, the marked short list unless all rows
    // are asked (where the table marks rows at all), for the code reference window, read-only.
    CodeBook listBook(KbkPart part, bool allRows);

    // What a subdivision of the organisation and year gives the expenditure parts.
    struct SubdivisionFill {
        QString ppp, cstat, vrash;  // trimmed; empty ones leave their parts as they are
    };
    std::optional<SubdivisionFill> subdivisionFill(const QString& code);

private:
    db::Database& db_;
    const shell::PublicVars& vars_;
};

}  // namespace vorn::controls
