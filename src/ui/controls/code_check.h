#pragma once

// What every code picker shares without a widget: the settings of the book that a code box
// is checked against and opens (the save_ properties of cls_text), the way it asks for the
// code reference window, and the checks that say whether a typed code belongs to its book,
// with the text and colour of the name label and the status that hosts read before they
// save. The widgets only lay out boxes and call these.

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "shell/services/parameter_stores.h"
#include "shell/services/public_vars.h"
#include "ui/controls/control_look.h"

#include <QString>

#include <optional>

namespace vorn::controls {

// A condition on a book's rows: hosts narrow a picker with one (save_where).
using BookCondition = db::SqlCondition;

// The settings of a code box's book, with the defaults of a new container. The widths of the
// window's columns are 0 where the window keeps its own.
struct CodeBook {
    QString save_field1;  // code field
    QString save_field2;  // name field
    QString save_field3;  // "fl_itog" marks summary codes; another name is a default mark
    QString save_table;   // a table, its cached copy, or a prepared cursor
    BookCondition save_where;
    QString save_order;
    QString save_caption;
    bool save_nomodify = true;
    QString save_editformname;
    QString save_maskkod;
    QString save_lenghtkod;  // empty: the window's 30
    bool save_strtrankod = false;
    QString save_maskim;
    QString save_lenghtim;  // empty: the dialog's 254
    bool save_ret_urn = false;
    bool save_c_org = false;
    int save_col_width1 = 0;
    int save_col_width2 = 0;
    bool save_year = false;
    bool save_padr = false;  // read by the checks that support it
    QString save_field_c_tab;
};

// One opening of the code reference window over a book.
struct LookupRequest {
    CodeBook book;
    QString code;  // the starting code: the box's text, trimmed
    // The anchor in the coordinates of the form (the window that holds the box): the pointer's
    // offset, or the given offsets, plus the top and left of the box and its containers.
    int top = 0;
    int left = 0;
    // What a prepared list stands for while it is open, so that the window writes its new and
    // changed rows there: the storage place of the persons, the chart section of the
    // correspondence groups, the payment order field of the codes.
    QString m_tmp_xr{};
    QString m_tmp_op{};
    db::Value m_tmp_gr{};
};

// The code reference window as a picker sees it: modal, it opens over the book at the
// starting code and gives back the code the user chose (as stored, trailing blanks and all),
// or nothing when it was closed without a choice.
class CodeLookup {
public:
    virtual ~CodeLookup() = default;
    virtual std::optional<QString> choose(const LookupRequest& request) = 0;
};

// What a check shows in the name label, and its status: 1 an empty or valid code, 2 a wrong
// or summary code. No colour leaves the label's colour as it was.
struct CheckShown {
    QString text;
    std::optional<ColourNumber> colour;
    int status = 1;
    friend bool operator==(const CheckShown&, const CheckShown&) = default;
};

inline const QString kWrongCode = QStringLiteral("НЕВЕРНЫЙ КОД !!!");
inline const QString kSummaryCode = QStringLiteral("ИТОГОВЫЙ КОД !!!");
inline const QString kWrongAccount = QStringLiteral("НЕВЕРНЫЙ СЧЕТ !!!");
inline const QString kAllAnalytics = QStringLiteral("Все коды аналитики.");

// The item of analb that a key shows: its kind and its code.
struct AnalyticItem {
    QString kind;
    QString code;
};

// The checks of the pickers. The tables are those the book names, or for the analytics the
// names that the m_gl_ variables hold at the moment of the check; the label colours are read
// from the parameters at each check, so a change of the settings shows at the next one.
class CodeCheck {
public:
    CodeCheck(db::Database& db, const shell::PublicVars& vars, shell::ParameterReader& parameters)
        : db_(db), vars_(vars), parameters_(parameters) {}

    // The standard check of a code against its book.
    CheckShown standard(const CodeBook& book, const QString& code);
    // Whether the book holds the code (under its condition and year), an empty one too.
    bool holds(const CodeBook& book, const QString& code);

    // The chart-of-accounts check: accounts beginning with "5" are compared without their
    // characters 4 and 5; there is no summary test, and an empty code is looked up like any.
    CheckShown account(const CodeBook& book, const QString& code);
    // The account as save_padr makes it: "", "0", "00" and codes beginning "000" become
    // empty; any other loses its trailing blanks and is filled with "0" to ten characters.
    static QString padAccount(const QString& code);
    // The working year's condition on the chart (fl_year).
    BookCondition yearCondition() const;
    // The plan kind of the organisation and year (parameter 2011_plan_sch_, default "1"):
    // is_k, is_b or is_a set; nothing for any other value.
    BookCondition planKindCondition();
    // A field of the working year's chart row of the account; nothing when there is none.
    std::optional<db::Value> accountField(const QString& account, const QString& field);

    // The analytic item check under a kind of the current organisation. emptyIsEmpty is
    // fl_empty_im_with_empty_kod.
    CheckShown analyticItem(const QString& kind, const QString& code, const BookCondition& where,
                            bool emptyIsEmpty);
    // The analytic kind the working year's chart gives the account (read from schetab itself,
    // compared exactly); nothing when the chart has no such account.
    std::optional<QString> accountKind(const QString& account);
    // The key c_tab, and the requisites key c_brek, of the item with the code under the kind of
    // the current organisation; 0 when either is empty or there is no such item.
    std::int64_t itemKey(const QString& kind, const QString& code);
    std::int64_t itemBankrek(const QString& kind, const QString& code);
    // The kind and code of the item with a key, whatever organisation its kind belongs to;
    // both empty when the key has no row.
    AnalyticItem itemOfKey(std::int64_t key);
    // The items of one kind of the current organisation, written into the cursor the item list
    // opens over (tmp_cursor_an); false when it could not be made.
    bool prepareItems(const QString& cursor, const QString& kind);

    // A found name in the normal colour, status 1; a refusal in the error colour, status 2.
    CheckShown found(const QString& name) { return {name, colour(kNormal), 1}; }
    CheckShown refused(const QString& text) { return {text, colour(kError), 2}; }

private:
    ColourNumber colour(const QString& key);
    std::optional<db::Rows> bookRow(const CodeBook& book, const QString& code);
    std::optional<db::Value> itemField(const QString& field, const QString& kind,
                                       const QString& code);

    static inline const QString kNormal = QStringLiteral("lbl_forecolor_nor");
    static inline const QString kError = QStringLiteral("lbl_forecolor_err");

    db::Database& db_;
    const shell::PublicVars& vars_;
    shell::ParameterReader& parameters_;
};

}  // namespace vorn::controls
