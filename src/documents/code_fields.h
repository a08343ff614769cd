#pragma once

// The code fields of the operation panel: what each one's validation looks up, and what it
// fills or clears in the others. None of them holds the focus; a wrong code is stopped by
// the check of the whole operation. The widget hands a field's value here when it is left
// and shows back the operation and the names.

#include "documents/operation_check.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "ui/controls/code_check.h"
#include "ui/controls/record_lookup.h"

#include <QString>
#include <QStringList>

namespace vorn::shell {
struct PublicVars;
class cls_Adm;
class cls_Error;
}  // namespace vorn::shell

namespace vorn::documents {

class OperationCodeFields {
public:
    OperationCodeFields(db::Database& db, shell::PublicVars& vars, shell::cls_Adm& oadm,
                        shell::cls_Error& oerror, ui::Ui& ui)
        : db_(db), vars_(vars), oadm_(oadm), oerror_(oerror), ui_(ui) {}

    // --- the budget classification --------------------------------------------------------
    // A subdivision typed short is filled up with zeros on the right to its ten digits.
    static QString padSubdivision(const QString& typed);
    // The subdivision's validation: the code padded, then the section (its first four
    // digits), target article and expense kind from its row, or all three cleared; the type
    // of means too when the row carries one and the setting says so. False when the code is
    // not a subdivision of the organisation in the working year.
    bool validSubdivision(Operation& o);
    // The article's validation: an empty subdivision takes the organisation's default, and
    // the subdivision's validation follows.
    void validArticle(Operation& o);
    // The sections that begin a subdivision code of the organisation in the working year:
    // the only ones the income section offers.
    QStringList incomeSections();

    // --- the additional codes of an account -------------------------------------------------
    enum class Side { Debit, Credit };
    struct ExtraCode {
        QString adm;
        QString code;
        bool admToDefault = false;  // the picker is to take the organisation's default
    };
    // The defaults the account's variant ("И", "Д", "Р" or empty) brings; a code already
    // present is never replaced.
    ExtraCode extraDefaults(Side side, const QString& account, const QString& variant,
                            ExtraCode held);
    // For an expense account: whether the article's administrator goes back to the budget
    // kind's default (only when the first three characters of the account changed).
    static bool resetsArticleAdm(const QString& accountOnEntry, const QString& account);
    // Whether the account's analytic items must carry a territory code.
    bool itemsNeedOkato(const QString& account);
    // The condition the account puts on its item lookup: only items with a territory code
    // when it needs one, none otherwise.
    controls::BookCondition itemCondition(const QString& account);

    // --- the lookups ----------------------------------------------------------------------
    // An account's lookup while the other side holds an account: the working year's
    // correspondences with that other side, standing on the first whose account on this side
    // begins with what is typed. The key chosen is the correspondence's c_tab.
    controls::RecordLookupRequest correspondenceLookup(Side side, const QString& typed,
                                                       const QString& other, int top, int left);
    // This side's account of the chosen correspondence; empty when there is none.
    QString correspondenceAccount(Side side, const db::Value& key);
    // The books of the plain boxes: the purpose codes and the correspondent analytics (1, 2
    // or 3).
    static controls::CodeBook purposeBook();
    static controls::CodeBook correspondentBook(int which);
    // The sections' book of the income section: only those that begin a subdivision code of
    // the organisation in the working year (incomeSections).
    controls::CodeBook incomeSectionBook() const;

    // --- the names and the messages of the plain fields -------------------------------------
    // The analytic article's name under the operation's economic article; empty when none.
    QString analyticArticleName(const QString& stat, const QString& kod);
    // The subsidy code's name; empty when none.
    QString subsidyName(const QString& dkd);
    // The purpose code's name; an absent one is told, and its value stays.
    QString validPurpose(const QString& statdop);
    // A correspondent analytic (1, 2 or 3); an absent one is told, and its value stays.
    void validCorrespondent(int which, const QString& kod, bool fl_Valid);

private:
    QString setting(const QString& name, bool scoped, const QString& byDefault);

    db::Database& db_;
    shell::PublicVars& vars_;
    shell::cls_Adm& oadm_;
    shell::cls_Error& oerror_;
    ui::Ui& ui_;
};

}  // namespace vorn::documents
