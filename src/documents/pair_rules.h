#pragma once

// What the operation panel opens, closes, empties and proposes for a pair of accounts: the
// correspondence caption, the expense classification, the income section, the five flag
// boxes and the material lines. The rules are plain functions of the pair, the kinds of the
// extra codes, the pair's kbk_r and the working year; the window only applies the result.

#include "documents/operation_check.h"
#include "platform/db/database.h"

#include <QString>

#include <functional>

namespace vorn::shell {
struct PublicVars;
class cls_Error;
class cls_Org;
}  // namespace vorn::shell

namespace vorn::documents {

// One flag box with its label: to open it is to enable both.
struct FlagBox {
    bool enabled = false;
    bool checked = false;
    friend bool operator==(const FlagBox&, const FlagBox&) = default;
};

// The part of the panel that the rules read and set.
struct PairPanel {
    QString d, k;              // the debit and credit accounts
    QString vD, vK;            // kinds of the extra codes: "Р", "Д", "И" or empty
    bool saveEnabled = false;  // an operation is open on the panel

    QString caption;  // lblImKorSch

    // The expense classification opens and closes as one.
    bool expenseOpen = false;
    QString stat, statadm, razdel, podrazd, cstat, vrash, statan, statan2, kvrPeredacha;
    // The economic article wants the default administrator code of the budget kind.
    bool admDefaultWanted = false;
    // The subdivision took the organisation's default: its validation fills the section,
    // the target article and the expense kind.
    bool subdivisionDefaulted = false;

    bool incomeSectionOpen = false;
    QString incomeSection;  // Cls_text_fkrRD

    FlagBox backKass, backOldY, backOldD, boNext, notKassOp;

    bool matUchet = false;  // "мат. учет"
};

// What the database says about the pair, gathered before the rules run.
struct PairFacts {
    int year = 0;
    bool kbk_r = false;
    QString caption;             // the correspondence's name, or the "no such pair" text
    QString defaultSubdivision;  // empty when the organisation has none
    // The economic article of an analytic group; empty when the group has none.
    std::function<QString(const QString&)> groupArticle;
};

inline const QString kNoCorrespondence = QStringLiteral("Такой корреспонденции НЕТ !");

// The rules themselves. False, with the panel untouched, while a row of the list is being
// loaded or either account is empty.
bool applyPairRules(PairPanel& p, const PairFacts& facts, bool fl_TrueOrFalse = false);

class PairRules {
public:
    PairRules(db::Database& db, shell::PublicVars& vars, shell::cls_Error& oerror,
              shell::cls_Org& oorg)
        : db_(db), vars_(vars), oerror_(oerror), oorg_(oorg) {}

    // kbk_r of the exact pair of the working year; false when there is none.
    bool get_flag_kbk_r(const QString& schd, const QString& schk);
    // The name of the correspondence; class 5 pairs ignore the first digit of the group.
    QString caption(const QString& schd, const QString& schk);

    PairFacts facts(const QString& schd, const QString& schk);
    bool kor_sch_refresh(PairPanel& p, bool fl_TrueOrFalse = false);

    // From 2022 on: whether the pair is a gratuitous transfer, so that the panel shows the
    // transfer expense kind in place of analytic article 2. Nothing before 2022, when the
    // panel never switches.
    std::optional<bool> visible_kvr_peredacha(const QString& schd, const QString& schk) const;

private:
    db::Database& db_;
    shell::PublicVars& vars_;
    shell::cls_Error& oerror_;
    shell::cls_Org& oorg_;
};

}  // namespace vorn::documents
