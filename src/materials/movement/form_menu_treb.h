#pragma once

// form_menu_treb: the registry of the menu requisitions of the working organisation for a
// range of dates, with the product lines of the current one, without its window. New, edit,
// copy and delete go through the editor; the posting through its form; the roll-back of a
// posting deletes its document through the write of documents.

#include "materials/movement/menu_requisitions.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

struct MenuRequisition {
    std::int64_t id = 0;
    std::int64_t idProvod = -1;
    QString numer;
    QDate date;
    QString opis;
    int kolDet = 0;
    Money total;
    bool posted() const { return idProvod != -1; }
};

// An entry of "От кого" or "Кому"; id 0 is the blank entry that stands for all.
struct MenuSide {
    std::int64_t id = 0;
    QString name;
};

class form_menu_treb {
public:
    static constexpr const char* kCaption = "Меню - требования";

    // The editor opened on nothing (a new requisition), on a requisition, or on one to copy;
    // what it leaves for iFindID.
    using EditorOpener = std::function<std::int64_t(std::optional<std::int64_t> id, bool copy)>;
    // The posting form opened on a requisition; what it leaves for iFindID.
    using PostingOpener = std::function<std::int64_t(std::int64_t id)>;

    // The opening: the repair of postings, the lists of both sides, the working month, the
    // first row.
    form_menu_treb(shell::Session& session, EditorOpener editor, PostingOpener posting);

    // A requisition of any organisation whose posting document is gone is not posted again.
    static void repairPostings(db::Database& db);

    const std::vector<MenuSide>& otkogo() const { return otkogo_; }
    const std::vector<MenuSide>& komu() const { return komu_; }

    // The filter: the chosen entries' ids (0: all) and the boxes "С" and "по".
    std::int64_t otkogoId = 0, komuId = 0;
    QDate from, to;

    std::int64_t iFindID = -10;
    std::int64_t iFindIDLast = 1;

    // m_updatetable: the list read afresh and the cursor placed.
    void m_updatetable();
    // A filter changed: the first row.
    void filterChanged();

    const std::vector<MenuRequisition>& rows() const { return rows_; }
    int current() const { return current_; }
    // Another current row (-1 for none): its lines read.
    void setCurrent(int row);
    const std::vector<MenuLine>& lines() const { return lines_; }
    // "Сумма": the lines of every listed requisition.
    Money total() const { return total_; }

    // The post button's face for the current row.
    QString postTip() const;
    QString postPicture() const;

    void cmdAdd();
    void cmdEdit();
    void cmdCopy();
    void cmdDelete();
    // "Провести" or "Откатить", by the current row.
    void cmdPost();
    // "Печать" after the choice: the form of value `variant` (menuPrintChoices) filled and
    // shown; nothing without a current row. The list is not read again.
    bool cmdPrint(int variant);

    // A test's hand on the retried statements of the delete and the roll-back.
    AttemptHook attempt;

private:
    // A copy: the list may be read again while a question or a form is open over it.
    std::optional<MenuRequisition> currentRow() const;
    // The roll-back of a posting: refused, after the message, in a closed period and for a
    // user whose kinds leave out the posting's kind, as the journal refuses its delete.
    bool rollBackAllowed(const MenuRequisition& row);
    void rollBack(const MenuRequisition& row);
    std::vector<MenuSide> sides(const QString& type);

    shell::Session& s_;
    EditorOpener editor_;
    PostingOpener posting_;
    std::vector<MenuSide> otkogo_, komu_;
    std::vector<MenuRequisition> rows_;
    std::vector<MenuLine> lines_;
    Money total_;
    int current_ = -1;
};

}  // namespace vorn::materials
