#pragma once

// form_rod_plata_slovar: the register hub of the parental fees. One window shows one register
// of the table (register_table.h) as one or two stacked panels: panel 1 the register's
// records, panel 2 the details of panel 1's current row. It starts on the register it is
// given, switches registers through its chooser, and serves the editors as a picker whose
// choice is its result G_Return. The plain half; the window is form_rod_plata_slovar_ui.h.

#include "parentalfees/hub/register_table.h"
#include "parentalfees/records/fee_records.h"
#include "shell/services/cls_counter.h"
#include "ui/panels/m_grid_panel.h"

#include <QRect>
#include <QSize>
#include <QVariantList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorn::shell {
class ParentalFees;
}

namespace vorn::parentalfees {

class FeeLedger;

class form_rod_plata_slovar {
public:
    static inline const QString kCaption = QStringLiteral("Словари");
    static inline const QString kErrorCaption = QStringLiteral("Ошибка:");
    static inline const QString kUnknown =
        QStringLiteral("Вызван неизвестный словарь.\nОбратитесь к разработчику.");
    static inline const QString kUnknownCaption = QStringLiteral("Ошибка: Activate");
    static inline const QString kOk = QStringLiteral("Выбрать");
    static inline const QString kExit = QStringLiteral("Закрыть");
    static inline const QString kFind = QStringLiteral("Поиск:");
    static inline const QString kCopy = QStringLiteral("Скопировать");
    static inline const QString kEdit = QStringLiteral("Редактировать");
    static inline const QString kAddCaption = QStringLiteral("Добавить");
    static inline const QString kFormaOplaty = QStringLiteral("РодПлатаФормаОплаты");

    // The arguments of the window, in order; anything but a logical counts as no picker, and
    // anything but a number as no group or child.
    struct Arguments {
        int iNum = 0;
        std::optional<std::int64_t> _ID;
        bool _lButton = false;
        std::optional<std::int64_t> _Par_1;
        std::optional<std::int64_t> _Par_2;
    };
    static Arguments arguments(const QVariantList& args);

    // What the window uses besides the database: the working date, the database parameter
    // "РодПлатаФормаОплаты" (read at every start), whether a form is built (a form not built
    // leaves its button disabled) and the opening of a form by name, which answers the key
    // that the form saved (its G_iIDActivTable), or nothing.
    struct Services {
        std::function<QDate()> workDate;
        std::function<QString()> formaOplaty;
        std::function<bool(const QString& form)> formBuilt;
        std::function<std::optional<int>(const QString& form, const QVariantList& args)> openForm;
        // The rows of the panels that the month's balances and corrections fill; a panel of
        // such a source is left empty while none is given.
        std::function<panels::BoundSql(Source source, const panels::PanelRow& row1,
                                       const Month& month)>
            computedRows;
        // Called once the panel has read the rows of such a source, to close the sets they
        // were computed in.
        std::function<void(Source source)> releaseRows;
        // The bank's payment registry read into register 11 (its panel 1's delete button);
        // the button stays disabled while none is given.
        std::function<void()> registryImport;
        // The fee service's deletion test of a correction line; without it no correction is
        // deleted.
        shell::ParentalFees* fees = nullptr;
        // The postings in the ledger: their roll-back and the editor of a posted document;
        // without it the menus post but neither roll back nor open a document.
        FeeLedger* ledger = nullptr;
    };

    enum Panel { Panel1 = 0, Panel2 = 1 };
    enum Button { Add, Edit, Third, Delete, ButtonCount };

    form_rod_plata_slovar(db::Database& db, shell::PublicVars& pub,
                          panels::ad_main_functions& ad_main_functions1, ui::Ui& ui,
                          Services services);
    ~form_rod_plata_slovar();

    // --- the window's methods ---------------------------------------------------------------
    void Init(const Arguments& args);
    // False when the window is to close: a register outside the table, said to the user.
    bool Activate();
    void Destroy();
    // Loads panel 1 on the key (else on its current row), then panel 2; the month's bounds
    // are taken again first.
    // Without a key the first row becomes current; with one, the row of that key, else (panel
    // 2) the row of the second key, else the row that was current before; when none of them
    // is there no row is current.
    void m_updategrild1(const std::optional<std::int64_t>& iActivID = std::nullopt);
    void m_updategrild2(const std::optional<std::int64_t>& iActivID = std::nullopt,
                        const std::optional<std::int64_t>& nActivID2 = std::nullopt);
    static QString rp_viplata_tip(const QVariant& cTip) {
        return parentalfees::rp_viplata_tip(cTip);
    }

    // --- what the user does -----------------------------------------------------------------
    // An entry of the register chooser (0 to 11): the window starts again on that register in
    // normal mode.
    void chooseRegister(int entry);
    // An entry of panel 2's chooser (register 2).
    void chooseLower(int entry);
    // The add, edit and copy buttons: the register's form opened with its arguments; the
    // panels loaded again on the key it saved, or on the rows they were on.
    void add(Panel panel);
    void edit(Panel panel, bool copy = false);
    // The picker's "Выбрать" (or a double click on panel 1): G_Return becomes the current row
    // of panel 1, 0 when there is none; "Закрыть": -1. Either closes the window.
    void choose();
    void exit();
    // The delete button: the guard, the register's own checks, the question, up to four
    // attempts in one transaction, then the row after the deleted one.
    void remove(Panel panel);
    // Panel 1's third button: the report chooser (register 9) or the bank's file (11).
    void tool();
    // A double click on a grid.
    void doubleClicked(Panel panel);
    // The right mouse button released over a grid: true when the panel has a menu, whose
    // program `runMenu` runs with m_NumMenuPanel set to the panel's number.
    bool rightReleased(Panel panel, const std::function<void(const QString& menu)>& runMenu);
    // The bars of a context menu, in their order: a separator, a button of the panel the menu
    // was popped in (Add, Edit, Delete) or a command of m_menu.
    struct MenuBar {
        enum class Kind { Separator, Button, Command };
        Kind kind = Kind::Separator;
        QString caption;
        int value = 0;  // the Button, or the command number
    };
    static std::vector<MenuBar> menuBars(const QString& menu);
    // A bar chosen in the pop-up of the menu (while m_NumMenuPanel names its panel).
    void menuChosen(const QString& menu, int bar);
    // The commands of the menus, by register and panel: posting, roll-back, the document of a
    // posting, the de-registration of a child; every other combination does nothing.
    void m_menu(int n);
    static inline const QString kNotPosted = QStringLiteral("Выделенное начисление не проведено.");
    static inline const QString kMenuCaption = QStringLiteral("Предупреждение...");
    static inline const QString kSureDelete =
        QStringLiteral("Вы уверены, что хотите удалить выделенную запись ?");
    static inline const QString kSureRollBack =
        QStringLiteral("Вы уверены, что хотите откатить проводку ?");

    // The space key in a grid of register 8: the current row marked or unmarked (a line of
    // a write-off against the budget never), then the next row current.
    void mark(Panel panel);
    // A key typed into panel 1's grid: Backspace takes the last character off the search
    // text, a printable character other than the blank, typed without a modifier but Shift,
    // is added to it; true when the search text changed (and the search ran).
    bool gridKey(int key, const QString& text, Qt::KeyboardModifiers modifiers);
    // The search box edited: panel 1 shows the rows that match every word of the text.
    void findEdited(const QString& text);
    QString findText() const { return findText_; }
    // Whether the row is marked, and the colour it is drawn in (red, green, blue).
    bool marked(Panel panel, std::int64_t key) const;
    std::array<int, 3> rowColour(Panel panel, int row) const;
    bool closeRequested() const { return closeRequested_; }

    // The call of a button with its arguments taken now; nothing when the button has none.
    std::optional<std::pair<QString, QVariantList>> callOf(Panel panel, Button button,
                                                           bool copy = false) const;

    // --- what the window shows --------------------------------------------------------------
    QString caption() const { return caption_; }
    const RegisterDefinition* definition() const { return definition_ ? &*definition_ : nullptr; }
    const PanelDefinition& panelDefinition(Panel p) const { return panels_[p].def; }
    panels::GridPanelState& panel(Panel p) { return *panels_[p].state; }
    const panels::GridPanelState& panel(Panel p) const { return *panels_[p].state; }
    bool panelVisible(Panel p) const { return panels_[p].def.hasRows(); }
    QString label(Panel p) const { return panels_[p].def.label; }
    // Panel 1 shows the register chooser except in picker mode, where its label stands.
    bool labelVisible(Panel p) const;
    bool chooserVisible(Panel p) const;
    QStringList chooserItems(Panel p) const;
    int chooserIndex(Panel p) const { return panels_[p].chooserIndex; }
    QString buttonCaption(Panel p, Button b) const;
    bool buttonEnabled(Panel p, Button b) const;
    bool pickerButtonsVisible() const { return m_lbutton; }

    // --- layout ------------------------------------------------------------------------------
    // The splitter's position held within 30 % and 70 % of the window's height.
    static int clampSplitter(int position, int height);
    // The window's place at its start from the main window's size: wider than 850 it takes
    // that width less 26 and stands 8 from the left; higher than 600 its height less 40 and
    // stands 6 from the top.
    static QRect startGeometry(const QRect& current, const QSize& mainWindow);
    // Lays out the panels in the window: the picker buttons in the bottom right corner, the
    // panels above them, panel 1 alone filling the height when panel 2 has no query.
    struct Layout {
        QRect panel1, splitter, panel2, ok, exit;
        int minimumHeight = 0;
    };
    Layout Resize(const QSize& window, int splitterPosition) const;

    // --- properties ---------------------------------------------------------------------------
    int m_iSlovar = 0;
    bool m_lbutton = false;
    QDate m_DateSt;
    QDate m_DateFn;
    QString m_activstr1;
    QString m_activstr;
    int m_NumMenuPanel = -1;
    std::unique_ptr<shell::cls_Counter> oCounter;
    // The results handed between the hub and the forms it opens: the key the last editor
    // saved, and the picker's choice.
    int G_iIDActivTable = -1;
    int G_Return = -1;

private:
    struct PanelSlot {
        PanelDefinition def;
        std::unique_ptr<panels::GridPanelState> state;
        int chooserIndex = 0;
    };

    void resetPanel(Panel p, const PanelDefinition& def);
    void takeBounds();
    db::Value valueOf(const Arg& a) const;
    QVariant formValueOf(const Arg& a) const;
    panels::BoundSql boundSelect(Panel p) const;
    bool formBuilt(const FormCall& c) const;
    void afterForm(Panel panel, std::optional<std::int64_t> previous);
    void load(Panel p, const std::optional<std::int64_t>& id,
              const std::optional<std::int64_t>& second);
    void applyColours(Panel p);
    bool runTarget(const DeleteTarget& t);
    void pressButton(Panel panel, Button button);
    bool sure(const QString& question);
    void postAccrual();
    void rollBackAccrual();
    void postBatches();
    void rollBackBatches();
    void postWriteOff();
    void postLines();
    void rollBackLine();
    void deregisterChild();
    void openPosted(std::int64_t counter);

    db::Database& db_;
    shell::PublicVars& pub_;
    panels::ad_main_functions& f_;
    ui::Ui& ui_;
    Services services_;
    Arguments args_;
    std::optional<RegisterDefinition> definition_;
    PanelSlot panels_[2];
    QString caption_ = kCaption;
    bool closeRequested_ = false;
    QString findText_;
};

}  // namespace vorn::parentalfees
