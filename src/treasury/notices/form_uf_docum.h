#pragma once

// form_uf_docum: one notice on clarifying a payment, its header on two pages and its lines
// in two lists (the clarified payment documents, and under the chosen one the new details it
// is to be booked with), its header templates and its print. A new notice or a copy is a row
// from the moment the editor opens, so that the line editor can write lines under it at once;
// unless the editor saves or prints it, the row goes with every line when the editor closes.
// The plain half: the window lays out the pages and the two panels.

#include "platform/db/value.h"
#include "shell/services/record_stamp.h"
#include "treasury/records/pending_record.h"
#include "ui/controls/control_look.h"
#include "ui/grids/form_select_any2.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}
namespace vorn::panels {
class GridPanelState;
}

namespace vorn::treasury {

// The header of a notice as the window shows it (UF_Docum); requisites keys -1 for none.
struct NoticeHeader {
    QString NOM_UF;
    QDate DATE_UF;
    std::int64_t ID_UBP = -1;
    QString LS_UBP;
    std::int64_t ID_GRS = -1;
    QString GLAVA_GRS;
    QString NAME_BUD;
    std::int64_t ID_UBP_FO = -1;
    QString LS_FO;
    std::int64_t ID_TOFK = -1;
    QString NOM_ZF;
    QDate DATE_ZF;
    std::int64_t ID_PL = -1;
    QString INN_PL;
    QString KPP_PL;
    QString BS_PL;
    QString PASP;
    QString PASP2;
    QString PASP3;
    QString DOL_RUK;
    QString NAME_RUK;
    QString DOL_ISP;
    QString NAME_ISP;
    QString TEL_ISP;
    QDate DATE_POD;
    int fundPosition = 1;  // of fundSourceItems()
};

// The header's columns that a notice and a saved template share, texts trimmed, under the
// organisation: all but the dates and the kind of funds.
std::vector<std::pair<QString, db::Value>> headerValues(const NoticeHeader& h, int org);

class form_uf_docum {
public:
    static inline const QString kCaption =
        QStringLiteral("Уведомления об уточнении вида и принадлежности платежа...");
    static inline const QString kUpperLabel = QStringLiteral("Реквизиты платёжного документа:");
    static inline const QString kLowerLabel = QStringLiteral("Изменить на реквизиты:");
    static inline const QString kUpperTitles = QStringLiteral(
        "Тип,Наименование документа,№ док.,Дата док.,Получатель,Код БК,Сумма,платежа");
    static inline const QString kLowerTitles = QStringLiteral("Получатель,Код БК,Сумма,платежа");
    static constexpr controls::ColourNumber kLightYellow{255 + 256 * 255 + 65536 * 128};
    static constexpr controls::ColourNumber kYellow{255 + 256 * 255};
    static constexpr controls::ColourNumber kWhite{255 + 256 * 255 + 65536 * 255};

    // The list of templates, shown over the list form: what the user asked of it.
    using RunTemplateList = std::function<grids::SelectAny2Result(grids::form_select_any2&)>;
    // The print of a stored notice (its key): true when it printed, false when the user left
    // the choice of form or opened the print settings.
    using PrintNotice = std::function<bool(std::int64_t id)>;
    // The line editor with the notice, the line to edit (nothing: a new line), the clarified
    // document the new details belong to (nothing: a clarified document) and the position of
    // the notice's kind of funds; what it left in G_Return (the saved line, -1 on cancel).
    using OpenLine =
        std::function<int(std::int64_t notice, std::optional<std::int64_t> line,
                          std::optional<std::int64_t> clarified, std::optional<int> fundPosition)>;

    // `enterName` asks for a new template's name.
    form_uf_docum(shell::Session& session, RunTemplateList runTemplates, PrintNotice print,
                  grids::form_select_any2::EnterName enterName = {});
    ~form_uf_docum();  // an unsaved notice goes with its lines

    // The arguments of the registry: the key (not above 0: a new notice), the print flag and
    // the copy flag. False when the window is not to be shown (the print flag: the notice
    // has been printed, or not, without it).
    bool open(std::int64_t id, bool print = false, bool copy = false);

    NoticeHeader h;
    QString modePrefix;  // "Создание: ", "Редактирование: ", "Копирование: "
    std::int64_t m_id_edit = -1;       // the notice's row; -1 until it exists
    std::int64_t Id_docum_table = -1;  // the clarified document chosen in the upper list
    bool m_Flag_DelDoc() const { return pending_.pending(); }
    QString caption() const { return modePrefix + kCaption; }

    // The requisites pickers: each key taken, and the fields its row fills (a key not above 0
    // fills nothing). True when the picker's own box is to take the focus after it.
    bool setParticipant(std::int64_t key);
    bool setPayer(std::int64_t key);
    bool setFinancialBody(std::int64_t key);
    void setChief(std::int64_t key) { h.ID_GRS = key; }
    void setTreasury(std::int64_t key) { h.ID_TOFK = key; }

    // The marks: a box that a notice needs light yellow while empty; the two personal
    // accounts yellow while both are empty (either one will do).
    static controls::ColourNumber neededMark(const QString& text);
    controls::ColourNumber accountsMark() const;

    // One above the largest number of the notices of every organisation dated in the
    // working year.
    QString proposedNumber() const;

    // "шаблон": the list over the organisation's templates (skipped when a template is
    // named), then the new template or the overwrite it asked for, or the chosen one applied.
    void cmdTemplate(std::optional<std::int64_t> templateId = std::nullopt);
    void applyTemplate(std::int64_t templateId);

    // "Записать": the header written; what G_Return takes (the notice's key), nothing when
    // the write failed. With keepOpen the window stays on the notice.
    std::optional<int> save(bool keepOpen = false);
    // "Печать": saved and printed; true when the window is to close.
    bool cmdPrint();
    // "Отмена": G_Return -1; an unsaved notice goes with its lines.
    int cancel();
    // G_Return as the window leaves it.
    int result() const { return result_; }

    // The two lists of the page "Реквизиты документов". The upper one's current row chooses
    // the lower one's clarified document.
    void describeLines(panels::GridPanelState& upper, panels::GridPanelState& lower,
                       OpenLine openLine);

private:
    void read(std::int64_t id);
    std::vector<std::pair<QString, db::Value>> values() const;
    QString requisite(std::int64_t key, const char* column) const;

    shell::Session& session_;
    RunTemplateList runTemplates_;
    PrintNotice print_;
    grids::form_select_any2::EnterName enterName_;
    // What was read of the stored header, for the save to tell a change made elsewhere.
    shell::RecordStamp read_;
    PendingRecord pending_;
    panels::GridPanelState* lower_ = nullptr;
    int result_ = -1;
};

}  // namespace vorn::treasury
