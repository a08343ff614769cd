#pragma once

// The grid panel m_grid_panel as its logic, with its older twin panelgrid as a flavour of the
// same class: the rows of a query that the host describes, numbered in a result cursor of
// the panel's own, found or filtered by the text of the find box, and the add, edit, copy and
// delete actions of its buttons with the host's hooks before each. The panel on screen is
// m_grid_panel_ui.h.
//
// What the host describes is never text that the panel evaluates: the query is a statement
// written by the host with its values bound, the forms are callables, the deletes are a table
// with a structured condition. Each is asked for when it is used, with the current row, so a
// description may read the host's state at that moment.

#include "platform/db/value.h"
#include "ui/grids/grid_model.h"
#include "ui/grids/value_filter.h"
#include "ui/panels/panel_values.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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

class ad_main_functions;

// A statement, or the part of one that follows SELECT, as the host writes it: a ? for each
// value, the values bound.
struct BoundSql {
    QString sql;
    db::Args args;

    bool isEmpty() const { return sql.trimmed().isEmpty(); }
};

// One delete of the panel: the rows of a table under a condition, or, without a table, a
// statement of the host's own.
struct PanelDelete {
    QString table;
    grids::SqlCondition where;
    BoundSql statement;

    static PanelDelete from(const QString& table, grids::SqlCondition where) {
        return {table, std::move(where), {}};
    }
    static PanelDelete run(BoundSql statement) { return {{}, {}, std::move(statement)}; }
    // Nothing to run: no table with a condition and no statement.
    bool isEmpty() const { return table.isEmpty() ? statement.isEmpty() : where.isEmpty(); }
};

// Whether a row may be deleted: never (the panel's default), always, or unless the query
// (the part after SELECT) finds a row.
struct DeletePermission {
    enum class Rule { Never, Always, UnlessFound };
    Rule rule = Rule::Never;
    BoundSql query;

    static DeletePermission never() { return {}; }
    static DeletePermission always() { return {Rule::Always, {}}; }
    static DeletePermission unlessFound(BoundSql query) {
        return {Rule::UnlessFound, std::move(query)};
    }
};

// The current row of the panel's result cursor as the host's descriptions read it.
class PanelRow {
public:
    PanelRow() = default;
    PanelRow(const grids::GridModel* model, int row) : model_(model), row_(row) {}

    bool isValid() const { return model_ && row_ >= 0 && row_ < model_->rowCount(); }
    // A field by name (case aside); null when there is no row or no such field.
    db::Value operator[](const QString& field) const {
        return isValid() ? model_->value(row_, field) : db::Value();
    }
    // The key ID; 0 when there is no row.
    std::int64_t key() const { return (*this)[QStringLiteral("ID")].integer(); }

private:
    const grids::GridModel* model_ = nullptr;
    int row_ = -1;
};

class GridPanelState : public QObject {
    Q_OBJECT
public:
    // The panel, or its older twin panelgrid: no hooks, no copy, no side container and no
    // error label, its cursor name used as the host gives it, its column count never derived.
    enum class Flavour { Panel, Older };
    enum class FindMode { Filter, Search };
    // The control that is to have the focus after an action.
    enum class Focus { Grid, Find, Add, Edit, Delete };
    // The buttons in the order the panel lays them out.
    enum Button { Add, Edit, Copy, Report, Save, Delete, ButtonCount };

    static inline const QString kTitle = QStringLiteral("--- --- --- --- --- ---");
    static inline const QString kErrorText = QStringLiteral("!!! ОШИБКА: не определен курсор !!!");
    static inline const QString kFilterCaption = QStringLiteral("Фильтр:");
    static inline const QString kSearchCaption = QStringLiteral("Поиск:");
    static inline const QString kNumberCaption = QStringLiteral("№");
    static inline const QString kRowNumber = QStringLiteral("nrow");
    static inline const QString kKey = QStringLiteral("ID");
    static inline const QString kRefused = QStringLiteral("Данная запись не может быть удалена.");
    static inline const QString kConfirm =
        QStringLiteral("Вы уверены, что хотите удалить выделенную запись ?");
    static inline const QString kWarning = QStringLiteral("Предупреждение...");
    static inline const QString kDeleteFailed = QStringLiteral(
        "Во время удаления произошла ошибка,\nпопробуйте перезапустить программу и повторить "
        "операцию");
    static inline const QString kDeleteFailedCaption = QStringLiteral("Ошибка: Delete");
    static constexpr int kDeleteTries = 4;

    // Cursors are those of `db`; `pub` holds G_Return, which carries keys between the panel
    // and the forms it opens; names of cursors come from `ad_main_functions1`; the panel's
    // questions and messages go through `ui`.
    GridPanelState(db::Database& db, shell::PublicVars& pub, ad_main_functions& ad_main_functions1,
                   ui::Ui& ui, Flavour flavour = Flavour::Panel, QObject* parent = nullptr);
    ~GridPanelState() override;  // the result cursor is closed

    Flavour flavour() const { return flavour_; }

    // --- what the host describes ----------------------------------------------------------
    // The query after SELECT: the visible columns first, a numeric key ID among the rest.
    std::function<BoundSql()> m_cTableSelect;
    QString m_cColumnName;  // captions separated by commas
    int m_iTableCount;      // visible columns; -1 (the older twin: 0) until known
    // The add form, and the edit form (asNew: the copy, to be saved as a new row). Each opens
    // its form modally and gives back what the form left in G_Return, or nothing when the
    // form did not touch it.
    std::function<std::optional<int>(const PanelRow& current)> m_cTableAdd;
    std::function<std::optional<int>(const PanelRow& current, bool asNew)> m_cTableEdit;
    // The main delete and the dependent one, run before it; the delete permission.
    std::function<PanelDelete(const PanelRow& current)> m_cTableDelet;
    std::function<PanelDelete(const PanelRow& current)> m_cTableDelet1;
    std::function<DeletePermission(const PanelRow& current)> m_cTableDeletIF;
    // The context menu of a right click in the grid.
    std::function<void(const PanelRow& current)> m_cTableMenu;
    // The base name of the result cursor; after Init the cursor's own name.
    QString m_cNameCursor;
    // Columns of the query that hold logicals, which the filter reads as yes and no; the
    // engine keeps them as numbers and cannot tell them from numbers itself.
    QStringList logicalColumns;

    // --- the hooks: true when the host has handled the action ----------------------------
    std::function<bool()> m_buton_add;
    std::function<bool()> m_buton_edit;
    std::function<bool()> m_buton_copy;
    std::function<bool()> m_buton_delete;
    std::function<bool()> m_buton_print;
    std::function<bool()> m_buton_save;
    std::function<bool()> m_grid_dbclick;
    std::function<void()> m_grid_update_item;
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> m_grild_keypress;
    // Run after every rebuild, where a host does more than the standard rebuild (totals, a
    // dependent panel).
    std::function<void()> afterUpdate;
    // The host's switch of its query by a filter choice; the panel never calls it itself.
    std::function<void(int choice)> m_filter_panel_update_hook;

    // --- operations -----------------------------------------------------------------------
    bool Init(const XValue& key = {});
    // Rebuilds the result cursor and selects the row with the key, else the one that was
    // current, else the first.
    void m_updategrid(const XValue& key = {});
    bool m_button_visible(const XValue& words);
    bool m_set_filter_buttons_text(const XValue& open = {}, const XValue& close = {});
    bool m_filter_panel_update(const XValue& choice);
    // Lays the panel out: the older twin takes its add, edit and delete states from the
    // descriptions here.
    void Resize();

    // --- what the user does -------------------------------------------------------------
    void findTextEdited(const QString& text);
    // Forgets the find text without applying it: the next rebuild shows every row.
    void dropFind() {
        findText_.clear();
        findCursor_ = 0;
    }
    void modeClicked();
    // The older twin's mode button called with a text: only the filter mode is set.
    void setFilterMode();
    // A key in the grid; true when the panel took it (the find text changed).
    bool gridKey(int key, const QString& text, Qt::KeyboardModifiers modifiers);
    void gridDoubleClicked();
    void gridRightReleased();
    void rowChanged(int row);
    void filterToggleClicked();
    void setFilterToggleCaption(int which);
    void clicked(Button button);

    // --- what the panel shows -----------------------------------------------------------
    grids::GridModel& model() { return model_; }
    const grids::GridModel& model() const { return model_; }
    PanelRow current() const { return PanelRow(&model_, currentRow_); }
    int currentRow() const { return currentRow_; }  // -1: none
    bool isOpen() const { return open_; }
    bool hasKey() const;
    QStringList headers() const { return headers_; }
    bool isEnabled(Button b) const { return enabled_[b]; }
    bool panelEnabled() const { return panelEnabled_; }
    bool errorShown() const { return errorShown_; }
    bool filterToggleShown() const { return toggleShown_; }
    bool filterPanelShown() const { return sideShown_; }
    QString filterToggleCaption() const { return toggleCaption_; }
    QString filterOpenCaption() const { return openText_; }
    QString filterCloseCaption() const { return closeText_; }
    QString findText() const { return findText_; }
    int findCursor() const { return findCursor_; }
    FindMode findMode() const { return mode_; }
    QString modeCaption() const {
        return mode_ == FindMode::Filter ? kFilterCaption : kSearchCaption;
    }

signals:
    // Something the panel shows changed.
    void changed();
    // The grid's rows, columns and headers are new.
    void rebuiltGrid();
    void focusRequested(GridPanelState::Focus focus);

private:
    bool older() const { return flavour_ == Flavour::Older; }
    bool hook(const std::function<bool()>& h) const { return !older() && h && h(); }
    int captionCount() const;
    void closeCursor();
    bool buildCursor(const BoundSql& select);
    void applyFind(bool userEdit);
    void selectRow(int row);
    // The first shown row whose key is `key`; -1 when none is, or the key is of no use.
    int rowOfKey(const XValue& key) const;
    std::int64_t currentKey() const;  // -1 without a row or without ID
    void setAddEditDeleteFromTexts(bool disableToo);
    void add();
    void edit(bool asNew);
    void remove();
    bool runDelete(const PanelDelete& d);

    db::Database& db_;
    shell::PublicVars& pub_;
    ad_main_functions& f_;
    ui::Ui& ui_;
    const Flavour flavour_;
    grids::GridModel model_;
    bool open_ = false;
    QString openName_;  // the cursor open now
    QStringList fields_;
    QStringList headers_;
    // The visible columns that the search compares (character columns).
    QStringList searchFields_;
    int currentRow_ = -1;
    bool enabled_[ButtonCount] = {};
    bool panelEnabled_ = true;
    bool errorShown_ = false;
    bool toggleShown_ = false;
    bool sideShown_ = false;
    QString openText_ = QStringLiteral("> Ф и л ь т р >");
    QString closeText_ = QStringLiteral("< Ф и л ь т р <");
    QString toggleCaption_ = openText_;
    QString findText_;
    int findCursor_ = 0;
    FindMode mode_ = FindMode::Filter;
    bool rebuilding_ = false;
};

}  // namespace vorn::panels
