#pragma once

// form_budb: the plan window over the allocations or the obligation limits of one plan kind
// ("D" income, "R" expenditure, "I" sources) of the working organisation and year. It lists
// the rows of the chosen budget kinds (and, for expenditure, of the chosen subdivision), keeps
// the row it returns to after every rebuild, copies the previous year, hands a row to the
// amendments and deletes it with them; its edit panel adds and changes one row. The plain
// half: the widget (form_budb_ui.h) lays out the filters, the grid, the totals and the panel,
// copies the panel's boxes into `panel` before a save and shows what it finds here after it.

#include "budget/plan/plan_rows.h"
#include "shell/services/record_stamp.h"
#include "ui/controls/filter_controls.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::budget {

// One row of tmp_cursor_budb, in its order of columns.
struct PlanGridRow {
    QString razdel;  // the code column: statadm and stat for expenditure, the whole code else
    QString statan, statan2, statdop;
    QString razd;  // the section of an expenditure row
    QString cstat, vrash;
    QString koran, koran2, koran3;
    QString meanstype;  // sixty blanks when the row has no type of means
    QString im;
    Money sum1, sum2, sum3, sum4, on_god, year2, year3, year4;
    std::int64_t c_tab = 0;
    std::int64_t id_means = 0;
    // The economic article of an expenditure row as stored: the code column joins them with
    // a blank, whatever their widths, so it cannot be cut back into them.
    QString statadm, stat;
};

// The columns of the grid in their visible order.
struct PlanColumn {
    const char* header;
    const char* field;
};
const std::vector<PlanColumn>& planColumns();

struct Subdivision {
    QString kod;
    QString org;  // the name with two blanks before it
};

class form_budb {
public:
    form_budb(shell::Session& session, const QString& kind, bool limits);

    // CheckOpenYear (its own message when it fails: the window does not open), then the
    // properties, the subdivisions and the first rows.
    bool Init();
    void Destroy();

    // --- properties set when it opens -----------------------------------------------------
    QString str_budb;
    bool fl_lim = false;
    QString table_budb;
    QString table_budb_history;
    bool addnew_dop = false;
    bool validbudb = true;
    std::int64_t int_counter_for_set = 0;

    QString caption() const;
    QString codeHeader() const;    // "ст.дохода", "ст.ист.", "ст.расх."
    QString statanHeader() const;  // "Косгу" or "ст.А1"; empty when hidden
    bool expenditure() const { return str_budb == kExpenditurePlan; }
    // "на 2024 год" and the three years after.
    QStringList yearHeaders() const;
    // "2025 год:" and the two years after, for the panel's plan-year fields.
    QStringList panelYearCaptions() const;

    // --- the filters ------------------------------------------------------------------------
    controls::VidbFilter vidb;
    // Choosing a budget-kind entry rebuilds; the remembered row stays.
    void chooseVidb(int row);
    std::vector<Subdivision> podrazd;
    int podrazdChosen = -1;
    QString podrazdCode() const;
    QString lblPodrazd;
    void refresh_podrazd();
    // The subdivision handler: its name, the remembered row forgotten, a rebuild, and the
    // panel's section, target article and expense kind from its sprpodrb row.
    void choosePodrazd(int row);
    // While a row is edited the filters stay as they were: a subdivision changed meanwhile
    // would leave the save no row to update.
    bool filtersEnabled() const { return !editing_; }

    // --- the grid -----------------------------------------------------------------------------
    void refreshrecordsource();
    const std::vector<PlanGridRow>& tmp_cursor_budb() const { return rows_; }
    int current = -1;  // -1: no row
    const PlanGridRow* currentRow() const;
    bool readFailed() const { return readFailed_; }
    bool cmdCopyToNextYearVisible = false;
    struct Totals {
        Money sum1, sum2, sum3, sum4, year, year2, year3, year4;
    };
    Totals totals() const;
    // The name's tooltip: its first 127 characters.
    static QString nameTip(const QString& im) { return im.left(127); }
    static QString kQuarterNotice;
    // A right click on a quarter column: the sums are amended in their own window.
    void quarterNotice();

    // --- commands ------------------------------------------------------------------------------
    void cmdCopyToNextYear();
    // Command1: the label of the current row and its key (0 and blanks for none); the key
    // becomes the remembered row. The widget opens the amendments and then calls
    // refreshrecordsource.
    QString amendmentLabel() const;
    std::int64_t takeAmendmentKey();
    // cmdDelete in browse state: its two messages, the row and its amendments.
    bool deleteRow();

    // --- the edit panel ---------------------------------------------------------------------
    struct Panel {
        QString statadm, stat;    // the economic article's administrator and code
        QString docAdm, docCode;  // income or source picker: administrator; body, programme, tail
        QString section, cstat, vrash;
        QString kosgu;  // the KOSGU of an income row
        QString statan, statan2, statdop;
        QString koran, koran2, koran3;
        std::int64_t id_means = 0;
        QString meansText;
        Money sum1, sum2, sum3, sum4, year2, year3, year4;
    };
    Panel panel;
    bool editing() const { return editing_; }
    // Where the last action put the focus; the widget moves it.
    enum class Focus { None, Grid, Ekr, Doh, Section, Cstat, Vrash };
    Focus focus = Focus::None;
    // The button texts of the state.
    QString cmdAddCaption() const {
        return editing_ ? QStringLiteral("Сохранить") : QStringLiteral("Новая.");
    }
    QString cmdDeleteCaption() const {
        return editing_ ? QStringLiteral("Отменить") : QStringLiteral("Удалить.");
    }
    bool cmdChangeEnabled() const { return !editing_; }
    // The keys: Ctrl+N, Ctrl+M, Ctrl+Del in browse; Ctrl+S, Esc in edit.
    void cmdAdd();     // "Новая." or "Сохранить"
    void cmdChange();  // "Изменить."
    void cmdDelete();  // "Удалить." or "Отменить"
    void startAdd();
    bool startChange();
    // The save in its order of checks; true when the row was written and browse came back.
    bool save();
    void cancel();
    // The checks of the fields when the focus leaves them: false keeps the focus there. An
    // analytic article belongs to the economic article the panel shows as it is left, which
    // the panel's own copy has not taken yet while the row is typed.
    bool leaveStAn(const QString& text, const QString& stat) const;
    bool leaveStDop(const QString& text) const;
    // `n` 1 to 3: the message for a code that the book lacks; the focus may leave.
    void leaveKorAn(int n, const QString& text);
    // A double click on "тип средств".
    void clearMeans();

private:
    bool ask(const QString& question);
    void notice(const QString& text, int icon, const QString& caption);
    bool duplicate(const QString& vidbCode, const std::vector<std::pair<QString, db::Value>>& v);
    void panelToBrowse();

    shell::Session& s_;
    PlanTables tables_;
    std::vector<PlanGridRow> rows_;
    bool readFailed_ = false;
    bool editing_ = false;
    bool open_ = false;
    // The row being changed as the panel read it: a save over a row that another workstation
    // changed or deleted since is refused.
    shell::RecordStamp read_;
};

}  // namespace vorn::budget
