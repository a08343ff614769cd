#pragma once

// form_rf_add_zayvka_table: one budget line of the cash-withdrawal request being edited, added,
// changed or copied in the request editor's working list of lines. The only thing it writes
// to the database is the pair of accounts it remembers for each budget kind. The window is
// form_rf_add_zayvka_table_ui.h.

#include "platform/db/fixed.h"
#include "ui/controls/budget_code.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

class form_rf_add_zayvka_table {
public:
    static inline const QString kAddCaption = QStringLiteral("Добавление строки...");
    static inline const QString kEditCaption = QStringLiteral("Редактирование строки...");
    static inline const QString kDefaultDebit = QStringLiteral("210 03 560");
    static inline const QString kDefaultCredit = QStringLiteral("304 05 ");
    static constexpr int kPurposeWidth = 210;
    static constexpr int kNoteWidth = 254;
    static constexpr int kSymbolWidth = 2;
    static constexpr int kRecipientWidth = 120;
    static constexpr int kAddClassWidth = 20;
    static constexpr std::int64_t kNotFound = -10;

    // The classification parts in the order of the line: chapter, section, target article,
    // kind of expenditure, economic class.
    enum Part { Chapter, Section, Article, Kind, EClass, kParts };
    enum class Colour { Incomplete, Complete, Wrong };

    struct BudgetKind {
        QString vidb, name, ppp;
        QString shown() const { return vidb + QStringLiteral("-") + name; }
    };
    struct Recipient {
        QString kod, pnsch2, pnorg2, cPPP, cstat, vrash, cKod2;
        std::int64_t c_tab = 0;
    };

    // The working list of lines it works on, by the name the request editor gave it.
    form_rf_add_zayvka_table(shell::Session& session, QString cursor);

    // The arguments after the working list's name: request id (-1 or none), line id (none or
    // empty: a new line), copy flag. False when the line asked for is not in the list (its
    // message shown, m_iidedit -10): the dialog closes at once.
    bool open(const QVariantList& args);

    const QString& caption() const { return caption_; }
    std::int64_t m_iidedit() const { return m_iidedit_; }
    bool m_StopVal = false;
    bool m_Error = true;

    const std::vector<BudgetKind>& kinds() const { return kinds_; }
    const std::vector<Recipient>& recipients() const { return recipients_; }
    // The cash-plan symbols of the symbol box, as its dictionary panel reads them (the
    // columns, source and order of the query).
    static QString symbolQuery();
    // The six sources of funds, the first by ZS_KOD_IST_1.
    const QStringList& sources() const { return sources_; }

    // --- the fields --------------------------------------------------------------------
    const QString& part(Part p) const { return parts_[p]; }
    Colour colour(Part p) const { return colours_[p]; }
    int width(Part p) const;
    // A part changed (typed or set here): its change rule, cut to its width.
    void setPart(Part p, const QString& text);
    // A part is left: its lookup check (the chapter has none); false when it failed, after
    // its message while messages are on.
    bool leavePart(Part p);
    // The lookup check of a checked part, its colour red and m_Error false when it fails.
    bool check(Part p);
    controls::CodeBook listBook(Part p, bool allRows);
    // A code taken in a picker of the part.
    void picked(Part p, const QString& code);

    QString addClass;
    void setAddClass(const QString& text) { addClass = text.left(kAddClassWidth); }

    int kindIndex() const { return kind_; }
    // A budget kind chosen (-1: none): the budget kind rule.
    void chooseKind(int index);

    QString debit;
    QString credit;
    // The credit completion rule: a 304 05 credit follows the economic class.
    void completeCredit();

    Money sum;
    int source = 0;  // the index of the chosen source, 0 to 5
    QString purpose;
    QString note;
    QString symbol;

    // --- the recipient -----------------------------------------------------------------
    const QString& recipientText() const { return recipientText_; }
    int recipientRow() const { return recipientRow_; }
    bool recipientEmpty() const { return recipientText_.trimmed().isEmpty(); }
    // The box changes: the list moves to the first name the text begins.
    void recipientTyped(const QString& text);
    // The box is left: it shows the current row's name, or nothing.
    void recipientLeft();
    // A click on a row of the list: the recipient and its classification parts.
    void pickRecipient(int row);
    // The subdivisions dictionary closed: the list again, its row of before refilled.
    void recipientsChanged();

    // --- save and cancel ---------------------------------------------------------------
    enum class Focus {
        None,
        Recipient,
        Section,
        Article,
        Kind,
        EClass,
        BudgetKind,
        Sum,
        Debit,
        Credit
    };
    // "Сохранить": the ID of the line written, nothing when the dialog stays open (after its
    // message; focus() names the field).
    std::optional<std::int64_t> save();
    Focus focus() const { return focus_; }
    // "Отменить".
    void cancel();

private:
    void loadLists();
    bool loadLine(std::int64_t id);
    void fillFromRecipient(int row, bool refill);
    QString parameterKey(const char* prefix) const;
    bool warn(const QString& text, Focus focus);
    static Focus focusOf(Part p);

    shell::Session& session_;
    QString cursor_;
    controls::BudgetCodeParts codes_;
    QString caption_ = kAddCaption;
    std::int64_t m_iidedit_ = -1;
    std::vector<BudgetKind> kinds_;
    std::vector<Recipient> recipients_;
    QStringList sources_;
    std::array<QString, kParts> parts_;
    std::array<Colour, kParts> colours_{};
    int kind_ = -1;
    QString recipientText_;
    int recipientRow_ = -1;
    Focus focus_ = Focus::None;
};

}  // namespace vorn::treasury
