#pragma once

// form_ap_document: one expense schedule of a register: its header, its three tables of
// allocations, obligation limits and financing volumes with their totals, the copy of one
// table into another, and the link to the document that posts it. A new schedule or a copy
// is written the moment the editor opens, so that its lines can point at it, and goes again
// with its lines unless a write keeps it. The plain half; the window is form_ap_document_ui.h.

#include "shell/services/record_stamp.h"
#include "treasury/records/pending_record.h"
#include "treasury/schedules/header_templates.h"
#include "treasury/schedules/schedule_records.h"

#include <QStringList>
#include <QVariantList>

#include <functional>

namespace vorn::shell {
class Session;
}
namespace vorn::panels {
class GridPanelState;
}

namespace vorn::treasury {

class form_ap_document {
public:
    static inline const QString kCaption = QStringLiteral("Расходного расписания...");
    static inline const QString kTotalCaption = QStringLiteral("ИТОГО:");
    static inline const QString kCreatePosting = QStringLiteral("Создать проводку");
    static inline const QString kUpdatePosting = QStringLiteral("Обновить проводку");
    static inline const QStringList kSecrecy = {
        QStringLiteral("0 - не секретно"), QStringLiteral("1 - ДСП"),
        QStringLiteral("2 - секретно"), QStringLiteral("3 - совершенно секретно")};
    static inline const QStringList kCodeTypes = {
        QStringLiteral("10 - расходы"),
        QStringLiteral("31 - источники ВНУТРЕННЕГО финансирования дефицита бюджета"),
        QStringLiteral("32 - источники ВНЕШНЕГО финансирования дефицита бюджета")};
    // The function the grids lay codes out with.
    static inline const QString kViewFunction = QStringLiteral("ap_view_kbk");

    enum class Mode { New, Edit, Copy, Print };

    // The arguments of the callers: [chapter code], register, [schedule], [print], [copy flag or
    // print variant]; without the code every argument stands one place to the left and the
    // code is the organisation's.
    struct Arguments {
        QString kodppp;
        std::int64_t reestr = -1;
        std::int64_t id = -1;
        bool print = false;
        bool copy = false;
        QString variant = QStringLiteral("1");
    };
    static Arguments arguments(const QVariantList& args, const QString& glava);

    // The print of a schedule in a variant (its own form; without a variant the user chooses
    // one), true when it printed; the line editor and the posting form, each answering what it
    // left in G_Return.
    using PrintSchedule = std::function<bool(std::int64_t id, const QString& variant)>;
    using OpenForm = std::function<std::optional<int>(const QVariantList& args)>;

    form_ap_document(shell::Session& session, PrintSchedule print);
    ~form_ap_document();

    // False when there is no window to show: no register, print mode, or a new schedule or
    // copy that could not be written.
    bool open(const Arguments& args, const TemplateDialogs& dialogs);

    Mode mode() const { return mode_; }
    QString caption() const;
    bool pending() const { return guard_.pending(); }

    std::int64_t m_id_edit = -1;
    std::int64_t m_id_reestr = -1;
    QString m_kodppp;
    std::int64_t m_ID_Doc_PP = -1;

    // The header and the pages as the screen holds them; the totals are the pages' totals.
    ScheduleHeader header;
    // "Номер" and "Дата" of the cash request.
    bool numberTicked = true;
    bool dateTicked = true;

    // The totals of page 1: a row per table (a table switched off shows zeros; financing the
    // current year only) and "ИТОГО:" (the current year of every table on, the plan years of
    // allocations and limits).
    struct Summary {
        std::array<KindTotals, 3> rows{};
        KindTotals total{};
    };
    Summary m_update_sum() const;
    // A page's totals anew from every line of its kind.
    void reloadTotals(LineKind kind);

    // The reactions of page 1.
    void accountChanged(const QString& account);
    // True when the participant filled the empty account.
    bool participantChosen(std::int64_t key);
    void noteCodeChanged(const QString& code);
    void entryDateChanged(const QDate& date);
    // The dictionary of special instructions: code and text, by the lower-cased code.
    std::vector<std::pair<QString, QString>> noteCodes() const;

    HeaderTemplates::Outcome cmdTemplate(const TemplateDialogs& dialogs);

    // "Записать" (and every silent write): false when nothing was written.
    bool cmdSave();
    // "Печать": a silent write, then the print with the variant list; true when it printed and
    // the editor is to close.
    bool cmdPrint();
    // '"Резать" печатную форму': read at the opening, kept at the closing.
    bool cutPrint = true;
    void cmdCancel();
    // The editor closes: a schedule still marked goes with its lines.
    void close();

    // The posting box.
    QString postingCaption() const { return m_ID_Doc_PP > 0 ? kUpdatePosting : kCreatePosting; }
    void m_update_pp();
    // The posting button: a silent write, then the posting form with ("AP", posting, schedule).
    void cmdPosting(const OpenForm& posting);

    // "Скопировать в ..." of the page of `from`: the questions in order, each clearing with its
    // copy in one transaction. The kinds whose lines changed.
    std::vector<LineKind> copyInto(LineKind from);

    // A page's grid: the lines of its kind, opened in the line editor.
    void describeLines(panels::GridPanelState& panel, LineKind kind, OpenForm lineEditor);

private:
    bool write();
    void adoptStoredPosting();
    void storeCut();
    void defaults();
    bool runCopy(LineKind from, LineKind to, bool clear, bool copy);

    shell::Session& session_;
    PrintSchedule print_;
    Mode mode_ = Mode::New;
    PendingRecord guard_;
    // What was read of the stored header, for the save to tell a change made elsewhere.
    shell::RecordStamp read_;
    bool closed_ = false;
};

}  // namespace vorn::treasury
