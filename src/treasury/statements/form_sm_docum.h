#pragma once

// form_sm_docum: one statement of estimate assignments with its lines of income, expenses
// and sources. A new statement (a copy too) is written the moment the editor opens, so that
// its lines can point at it, and removed with them unless it is saved; lines are written at
// once by their own editor (form_sm_table). The header's templates keep the signing date as
// days from the statement's date. The plain half; the window is form_sm_docum_ui.h.

#include "platform/db/fixed.h"
#include "shell/services/record_stamp.h"
#include "shell/services/xvalue.h"
#include "treasury/records/pending_record.h"
#include "ui/grids/form_select_any2.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vorn::shell {
class Session;
}
namespace vorn::panels {
class GridPanelState;
}

namespace vorn::treasury {

// The header of a statement (MS_Docum); the pickers hold a c_tab of bankrekb, -1 for none.
struct EstimateStatement {
    int GOD_SM = 0;
    QString NOM_SM;
    QDate DATE_SM;
    QString GLAVA_GRBS;
    std::int64_t ID_BP_PBS = -1;
    QString LS_PBS;
    std::int64_t ID_TOFK = -1;
    Money SUM_OST;
    QString DOL_ISP;
    QString FIO_ISP;
    QString TEL_ISP;
    QDate DATE_POD;
};

// The kinds of line, each of its page.
inline const QString kIncomeLine = QStringLiteral("Д");
inline const QString kExpenseLine = QStringLiteral("Р");
inline const QString kSourceLine = QStringLiteral("И");

class form_sm_docum {
public:
    static inline const QString kCaption = QStringLiteral("Сведений о сметных назначениях...");
    static constexpr int kRecipientType = 4;
    static constexpr int kNumberWidth = 13;
    static constexpr int kTemplateNameWidth = 254;

    explicit form_sm_docum(shell::Session& session);
    // A statement still new when the editor goes is removed with its lines.
    ~form_sm_docum() = default;

    // The statement's ID (not a number: a new one), the copy flag and the print flag. False
    // when the window is not to open: with the print flag, which has no print to give.
    bool open(const shell::XValue& id = {}, const shell::XValue& copy = {},
              const shell::XValue& print = {});
    const QString& caption() const { return caption_; }
    std::int64_t id() const { return id_; }
    // Still marked new: it goes unless "Записать" keeps it.
    bool isNew() const { return pending_.pending(); }

    EstimateStatement shown;

    // The recipient chosen in its picker: its personal account; a cleared picker leaves it.
    void recipientChosen(std::int64_t key);

    // The totals of the lines by kind, read from the table (m_update_sum).
    Money m_SUM_DOH;
    Money m_SUM_RASH;
    Money m_SUM_IST;
    void m_update_sum();

    // "Записать": the header written; the key, or nothing when the write failed.
    std::optional<std::int64_t> cmdSave();
    // "Отмена", and every other way the window closes unsaved.
    void cmdCancel();
    // What the caller reads in G_Return and G_iIDActivTable.
    int G_Return = -1;

    // One above the largest leading number of the organisation's statements, every year.
    QString nextNumber() const;

    // The templates' list (form_select_any2 over MS_Docum_Template of the organisation, most
    // used first) and what its answer does: apply, add or overwrite a template.
    std::unique_ptr<grids::form_select_any2> templateList(ui::Ui& ui,
                                                          grids::form_select_any2::EnterName name);
    // A new template's name longer than its column holds is refused with a message.
    void m_Templates(const grids::SelectAny2Result& answer);
    // The date the templates' days count from: the statement's date, else the working date.
    QDate templateBase() const;

    // A line page: the lines of one kind, the line editor opened by `openLine` with the kind,
    // the statement and the line (0: a new one), giving back what it left in G_Return.
    using OpenLine = std::function<std::optional<int>(const QString& kind, std::int64_t statement,
                                                      std::int64_t line)>;
    void describeLines(panels::GridPanelState& panel, const QString& kind, OpenLine openLine);

private:
    std::vector<std::pair<QString, db::Value>> headerValues() const;
    std::vector<std::pair<QString, db::Value>> templateValues() const;
    bool load(std::int64_t id);
    void applyTemplate(std::int64_t key);

    shell::Session& session_;
    QString caption_;
    std::int64_t id_ = -1;
    // What was read of the stored header, for the save to tell a change made elsewhere.
    shell::RecordStamp read_;
    PendingRecord pending_;
};

// Removes a statement with all its lines, in one transaction.
bool dropStatement(db::Database& db, std::int64_t id);

}  // namespace vorn::treasury
