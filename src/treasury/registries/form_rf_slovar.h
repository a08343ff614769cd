#pragma once

// form_rf_slovar: the registry of one kind of Treasury document of the working organisation,
// its master list above the lines of the current document, with the commands that add, edit,
// copy, delete and write a document to an exchange file, the filter by dates and the find
// box. The plain half; the window (form_rf_slovar_ui.h) lays out the two lists and the
// buttons and asks the choices of the add command.
//
// The editors are opened by their names among the program's forms and answer in G_Return
// (the key they saved, -1 for none); an editor that is not built yet leaves its buttons
// disabled.

#include "platform/db/value.h"
#include "treasury/registries/cash_print_settings.h"
#include "treasury/registries/registry_kinds.h"
#include "treasury/schedules/schedule_print.h"
#include "ui/grids/form_select_any2.h"
#include "ui/grids/form_select_any_arr.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vorn::db {
class Database;
}

namespace vorn::shell {
class FormRegistry;
class Session;
}  // namespace vorn::shell

namespace vorn::treasury {

class form_rf_slovar {
public:
    static inline const QString kUnknownCaption = QStringLiteral("Ошибка:");
    static inline const QString kUnknownText =
        QStringLiteral("Вызван неизвестный словарь.\nОбратитесь к разработчику.");
    static inline const QString kUnknownTitle = QStringLiteral("Ошибка: Activate");
    static inline const QString kCopyTemplate = QStringLiteral("Скопировать запись");
    static inline const QString kFilterLabel = QStringLiteral("Фильтр:");
    static inline const QString kStartCaption = QStringLiteral("Начальный период");
    static inline const QString kFinishCaption = QStringLiteral("Конечный период   ");
    static inline const QString kFindLabel = QStringLiteral("Поиск:");
    static inline const QString kStartKey = QStringLiteral("m_Start");
    static inline const QString kFinishKey = QStringLiteral("m_Finish");

    static inline const QString kNoDocument = QStringLiteral("Создайте реестр финансирования");
    static inline const QString kNoFunction =
        QStringLiteral("Данная функция недоступна ?\nОбратитесь к разработчику.");
    static inline const QString kPrintChoiceKey = QStringLiteral("AP_ПечФорма");

    enum Button { Add, Edit, CopyItem, Report, Save, Delete, ButtonCount };
    static const QStringList& buttonCaptions();
    // The buttons of the detail list.
    enum LineButton { LineAdd, LineEdit, LineCopy, LineDelete, LineButtonCount };
    static const QStringList& lineButtonCaptions();
    // The control that takes the focus after a command.
    enum class Focus {
        Grid,
        Add,
        Edit,
        CopyItem,
        Delete,
        Find,
        MasterPanel,
        LineAdd,
        LineEdit,
        LineCopy,
        LineDelete
    };

    // The choice of a template of kind 2 and of the add variant of kind 5: the list dialogs,
    // modal; a test answers them itself.
    using ChooseTemplate = std::function<grids::SelectAny2Result(grids::form_select_any2&)>;
    using ChooseVariant = std::function<grids::SelectAnyArrResult(grids::form_select_any_arr&)>;

    // `forms` holds the editors and the save dialog by name.
    form_rf_slovar(shell::Session& session, shell::FormRegistry& forms);
    // The filter switches are stored when the form closes.
    ~form_rf_slovar();
    form_rf_slovar(const form_rf_slovar&) = delete;
    form_rf_slovar& operator=(const form_rf_slovar&) = delete;

    ChooseTemplate chooseTemplate;
    // The list dialogs of the add command of kind 5 and of the print choices.
    ChooseVariant chooseVariant;
    // Where the print of kind 2 finds its templates and leaves its workbooks; the program's
    // own folders when empty.
    SchedulePrintFolders printFolders;

    // The opening with the kind: false (the form does not open) for no kind or the kind 4. An
    // unknown kind opens under the caption "Ошибка:" and closes on its first activation.
    bool Init(const QVariant& kind);
    // The first activation: true when the form is to close (after its message).
    bool Activate();

    int m_iSlovar = -1;
    const RegistryKind* kind() const { return kind_; }
    QString caption() const { return caption_; }
    QString masterLabel() const { return label_; }
    QString detailLabel() const { return kind_ ? kind_->detailLabel : QString(); }
    bool hasDetail() const { return kind_ && !kind_->detail.columns.empty(); }

    bool isEnabled(Button b) const;
    bool isShown(Button b) const { return b != CopyItem || (kind_ && kind_->copyShown); }
    bool isEnabled(LineButton b) const;
    bool isShown(LineButton b) const { return b != LineCopy || !kind_ || !kind_->lineCopyHidden; }
    // Why a button is disabled while its editor is not built; empty otherwise.
    QString toolTip(Button b) const;

    // --- the lists ------------------------------------------------------------------------
    const db::Rows& master() const { return master_; }
    const db::Rows& detail() const { return detail_; }
    int masterRow() const { return masterRow_; }  // -1: none
    int detailRow() const { return detailRow_; }
    // What a shown cell says.
    QString masterText(int row, int column) const;
    QString detailText(int row, int column) const;
    int masterShown() const { return kind_ ? kind_->master.shown : 0; }
    int detailShown() const { return kind_ ? kind_->detail.shown : 0; }
    // The captions of the shown columns: m_cColumnName cut at its commas, empty beyond.
    QStringList masterHeaders() const;
    QStringList detailHeaders() const;
    // The key ID of the current row; 0 without one.
    std::int64_t currentKey() const;

    void m_updategrild1(std::int64_t id = 0);
    void m_updategrild2(std::int64_t id = 0);
    // The grid's current row changed: the detail list follows.
    void setMasterRow(int row);
    void setDetailRow(int row);

    // --- the commands ---------------------------------------------------------------------
    void cmdAdd();
    void cmdEdit();  // also the double click
    void cmdCopy();
    void cmdDelete();
    void cmdSave();
    // "Отчёт...": the print of the current document as its kind prints it.
    void cmdReport();
    // The detail list's commands; the double click on it edits.
    void cmdLineAdd();
    void cmdLineEdit();
    void cmdLineCopy();
    void cmdLineDelete();
    Focus focus() const { return focus_; }

    // The print settings panel of the cash-withdrawal request forms (m_Setting_Print_ZS): read
    // when the form opens, whatever its kind, and stored when it closes.
    CashPrintSettingsPanel* m_Setting_Print_ZS() { return settings_.get(); }

    // The key to stand on after an editor; -1 none. Kept between commands.
    std::int64_t G_iIDActivTable = -1;

    // --- the filter -----------------------------------------------------------------------
    bool m_Start = true;
    bool m_Finish = true;
    QDate m_DateSt;
    QDate m_DateFn;
    bool filterShown() const { return filterShown_; }
    void toggleFilter() { filterShown_ = !filterShown_; }
    void closeFilter();
    void setStart(bool on);
    void setFinish(bool on);
    // A date entry that loses the focus re-reads the list while its switch is on.
    void dateStLeft();
    void dateFnLeft();

    // --- the find box ---------------------------------------------------------------------
    QString findText() const { return findText_; }
    int findCursor() const { return findText_.size(); }
    void findTextEdited(const QString& text);
    // A key typed in the master grid; true when the find box took it.
    bool gridKey(int key, const QString& text, Qt::KeyboardModifiers modifiers);

    // The text of a source of funds followed by 100 blanks; 100 blanks for anything but a
    // number.
    QString m_get_kod_ist(const QVariant& code) const;

private:
    QString cellText(const db::Rows& rows, const RegistryListShape& shape, int row,
                     int column) const;
    RegistryRow currentRow() const;
    bool editorBuilt(const RegistryEditor& e) const;
    // Opens the editor with its arguments; what it left in G_Return (-1 when it is not built).
    int openEditor(const QString& form, const QVariantList& args);
    void afterEditor(int answer, std::int64_t remembered, Focus focus);
    int rowOfKey(std::int64_t key) const;
    void find();
    std::int64_t currentLine() const;
    // The delete in one transaction, tried up to four times; a fourth failure is told and
    // rolled back.
    void removeWithTries(const std::function<bool(db::Database&, std::int64_t)>& remove,
                         std::int64_t key);
    void afterLineEditor(int answer, std::int64_t remembered, Focus focus);
    bool lineEditorBuilt(const RegistryLineEditor& e) const;
    std::optional<QString> choose(const std::vector<QStringList>& rows, int columns,
                                  const QString& current);

    shell::Session& s_;
    shell::FormRegistry& forms_;
    const RegistryKind* kind_ = nullptr;
    bool opened_ = false;
    QString caption_;
    QString label_;
    db::Rows master_;
    db::Rows detail_;
    int masterRow_ = -1;
    int detailRow_ = -1;
    Focus focus_ = Focus::Grid;
    bool filterShown_ = false;
    QString findText_;
    std::unique_ptr<CashPrintSettingsPanel> settings_;
};

}  // namespace vorn::treasury
