#pragma once

// form_uv_findlist, "Выбор документа": the payment documents of the working organisation in
// one month whose details a notice line takes over, of one source kind at a time (operations
// of payment orders, of cash expense requests, of the documents a cash-withdrawal request
// points to, or the new details of earlier notices). It writes nothing; it answers with the
// chosen row's key and the kind's number. The kind and month shown last are kept by the
// window's owner for the run (FindListMemory), so the next opening shows them again. The
// plain half; the window is form_uv_findlist_ui.

#include "ui/panels/m_grid_panel.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::treasury {

// What a run remembers between openings: the kind and the month box's date (an empty date
// too); nothing until the window first closed.
struct FindListMemory {
    int filter = 1;
    std::optional<QDate> date;
};

class form_uv_findlist {
public:
    static inline const QString kCaption = QStringLiteral("Выбор документа");
    static inline const QString kShowSettings = QStringLiteral("> Н а с т р о й к и >");
    static inline const QString kHideSettings = QStringLiteral("< Н а с т р о й к и <");
    static inline const QString kMonthCaption = QStringLiteral("Просматриваемый месяц:");
    static constexpr int kOptions = 6;
    // The labels of the six options and the list captions of the four that list anything.
    static const std::array<QString, kOptions>& labels();
    static QString listCaption(int option);
    static bool optionEnabled(int option) { return option >= 1 && option <= 4; }

    struct Arguments {
        int kind = 3;
        std::int64_t key = -1;
        bool select = false;
        QDate month;  // the month when the box holds none; invalid: the working date's
    };
    // Nothing when the kind is not a number: the window does not open.
    static std::optional<Arguments> arguments(const QVariantList& args);

    // What the caller gets: the row's key (0 on an empty list, -1 for "Закрыть") and the kind.
    struct Choice {
        std::int64_t G_Return = -1;
        int G_Return_Tip_Doc = 0;
    };

    form_uv_findlist(shell::Session& session, FindListMemory& memory, const Arguments& args);
    ~form_uv_findlist();  // the kind and month go into the memory

    int m_nTip;
    bool m_bselect;
    QDate m_date_st;
    QDate m_date_fn;
    int option() const { return option_; }
    // The month box's date: empty when the user cleared it.
    QDate monthBox() const { return box_; }

    // The list's rows; given a panel, the window shows it. load() reads the list of the
    // option and month shown, the first time standing on the key it was given.
    void describe(panels::GridPanelState& panel);
    void load();
    // The statement of the option's list for the month shown, its values bound.
    panels::BoundSql listSql(int option) const;
    QString columnNames(int option) const;

    // An option button or its label.
    void setOption(int option);
    // The month box changed: a date of another month reloads the list; the same month or an
    // empty box leaves it.
    void setMonthBox(const QDate& date);

    // "Выбрать" and the double click with the select flag.
    Choice choose() const;
    // "Закрыть".
    Choice close() const { return {-1, 0}; }

private:
    void setMonth(const QDate& any);

    shell::Session& session_;
    FindListMemory& memory_;
    int option_ = 1;
    QDate box_;
    std::int64_t key_ = -1;
    panels::GridPanelState* panel_ = nullptr;
};

}  // namespace vorn::treasury
