#pragma once

// The dictionary panel m_slovar_panel as its logic, with the dictionary select box m_selectbox
// as a flavour of the same class: the choice of one row of a short dictionary (or of several,
// in filter mode) from the rows of a query in the panel's cursor, or, in single-choice mode,
// the code of the one row whose id the host gave; and the clear, filter, new and edit buttons.
// The panel on screen is m_slovar_panel_ui.h.
//
// The host's query and forms are callables asked for when they are used, given the names
// the panel makes available at that moment (the id being chosen, the id chosen before, the
// kind, a new code typed by the user), so nothing typed ever becomes part of a statement.

#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_grid_panel.h"
#include "ui/panels/panel_values.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
struct PublicVars;
}

namespace vorn::ui {
class Ui;
}

namespace vorn::panels {

// What the host's queries may read when the panel runs them.
struct DictionaryNames {
    double _nID = -1;     // the id being chosen
    double nIDLast = -1;  // the id chosen before the update; -1 when none
    QString cTip;         // the panel's kind
    QString m_cFilter;    // the filter id list
};

// What the add form is given: the kind and, from a panel that allows typing, the new code.
struct DictionaryAdd {
    QString cTip;
    std::optional<QString> cKodNew;
};

// What the edit form is given: the id to edit (-1 when nothing is chosen) and the kind.
struct DictionaryEdit {
    double nIDEdit = -1;
    QString cTip;
};

class DictionaryPanelState : public QObject {
    Q_OBJECT
public:
    // The panel, or the select box m_selectbox: no kind and no filter action, the change
    // hook run at other moments, and its buttons frozen with its combo.
    enum class Flavour { Panel, SelectBox };
    // The buttons by the numbers m_setbuttonvisible takes.
    enum Button { Clear = 1, Filter = 2, New = 3, Edit = 4 };

    static inline const QString kConstText = QStringLiteral("Несколько значений");
    static inline const QString kNameCursor = QStringLiteral("TmpCursorSlovarPanel");
    static inline const QString kColumnWidths = QStringLiteral("100,200");
    static inline const QString kCreateNew = QStringLiteral("Создать новую запись ?");
    static inline const QString kWarning = QStringLiteral("Предупреждение...");
    static inline const QString kCode = QStringLiteral("Kod");
    static inline const QString kKey = QStringLiteral("ID");

    // The cursor is one of `db`; `pub` holds G_Return, in which the forms report the row they
    // saved or picked; the cursor's name and its searches come from `ad_main_functions1`; the
    // question before a new row goes through `ui`.
    DictionaryPanelState(db::Database& db, shell::PublicVars& pub,
                         ad_main_functions& ad_main_functions1, ui::Ui& ui,
                         Flavour flavour = Flavour::Panel, QObject* parent = nullptr);
    ~DictionaryPanelState() override;  // the cursor is closed

    Flavour flavour() const { return flavour_; }

    // --- what the host sets before Init -------------------------------------------------
    bool m_lEnable = false;  // single-choice mode
    // The list query after SELECT: Kod first, then display columns, a numeric ID, sort
    // columns; and the filter-mode query, its marked code first, with ID and Kod.
    std::function<BoundSql(const DictionaryNames&)> m_cSelectText;
    std::function<BoundSql(const DictionaryNames&)> m_cSelectFilter;
    QString m_cNameCursor = kNameCursor;
    QString m_ColumnWidths = kColumnWidths;
    int m_ColumnCount = 1;  // the columns the combo shows
    QString m_cTip;
    QString m_cConstText;
    // The add and edit forms, modal; each gives back what its form left in G_Return, or
    // nothing when the form did not touch it.
    std::function<std::optional<int>(const DictionaryAdd&)> m_cFormAdd;
    std::function<std::optional<int>(const DictionaryEdit&)> m_cFormEdit;
    // The filter dialog: given the kind, the filter id list and the current choice, it gives
    // back a new list (a text), a single id, or anything else for no change.
    std::function<XValue(const QString& cTip, const QString& filter, const XValue& current)>
        d_selectform;
    // The combo's style: typing allowed (a drop-down combo) with its maximum length.
    bool m_lTyping = false;
    int m_nMaxLength = 0;

    // The host's reaction to a change, run after the class's own m_comboboxupdate.
    std::function<void()> onChange;
    // Run at the end of every update, where a host reads more of the chosen row.
    std::function<void()> afterUpdate;

    // --- the panel's own state ----------------------------------------------------------
    QString m_cFilter;  // the filter id list; not empty: filter mode
    double m_nIDActiv = -1;
    bool m_lBlok = false;

    // --- methods --------------------------------------------------------------------------
    bool Init(const XValue& _nID = {});
    bool m_update(const XValue& value = {});
    XValue m_getcurid(bool _lFlagFirst = false) const;
    void m_clear() { m_update(-1); }
    void m_filter();
    bool m_addnew(bool _lCreatNew = false);
    bool m_edit();
    XValue m_setenabled(const XValue& _bEnabled);
    bool m_setbuttonvisible(const XValue& _nTeg, const XValue& _bVisible = true);
    void m_comboboxupdate();

    // --- what the user does -------------------------------------------------------------
    // A row of the list chosen in the combo (1 first).
    void chosen(std::int64_t recno);
    // Text typed into a combo that allows typing.
    void typed(const QString& text);
    void lostFocus();
    void buttonClicked(Button button);

    // --- what the panel shows -----------------------------------------------------------
    bool isOpen() const { return open_; }
    const QString& cursorName() const { return openName_; }
    std::int64_t currentRecno() const { return pointer_.recno; }
    // The combo's value: the chosen row's Kod, or what the user typed; empty for no choice.
    const QString& comboValue() const { return value_; }
    const QString& textBoxText() const { return text_; }
    bool comboShown() const { return !m_lEnable; }
    bool textBoxShown() const { return m_lEnable || !m_cFilter.isEmpty(); }
    bool comboEnabled() const { return comboEnabled_; }
    bool buttonsEnabled() const { return buttonsEnabled_; }
    bool buttonVisible(Button b) const { return visible_[b]; }
    // A field of the cursor's current row; null without one.
    db::Value field(const QString& name) const;
    // The widths of the combo's columns.
    QList<int> columnWidths() const;

signals:
    // The cursor was made anew: the combo's rows are new.
    void rowsChanged();
    // Anything else the panel shows.
    void changed();

private:
    bool selectBox() const { return flavour_ == Flavour::SelectBox; }
    void closeCursor();
    bool runInto(const BoundSql& sql);
    bool hasKey() const;
    std::int64_t rowCount() const;
    bool findKey(double id, double last);
    bool findBlankCode();
    void changeEvent() { m_comboboxupdate(); }
    void finish();

    db::Database& db_;
    shell::PublicVars& pub_;
    ad_main_functions& f_;
    ui::Ui& ui_;
    const Flavour flavour_;
    bool open_ = false;
    QString openName_;
    CursorPointer pointer_;
    QString value_;
    QString text_ = kConstText;
    bool comboEnabled_ = true;
    bool buttonsEnabled_ = true;
    bool visible_[5] = {};
};

}  // namespace vorn::panels
