#pragma once

// The windows of a statement of estimate assignments: the header with its three pages of
// lines, and the line editor. Each is modal; Esc presses its "Отмена".

#include "treasury/statements/form_sm_docum.h"
#include "treasury/statements/form_sm_table.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/panels/panel_utility_ui.h"

#include <QDialog>
#include <QVariantList>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vorn::controls {
class base_sum;
class m_bank_rec_select;
class m_kod_bk;
}  // namespace vorn::controls
namespace vorn::grids {
class m_srch_select;
}
namespace vorn::panels {
class m_date_panel;
class m_grid_panel;
}  // namespace vorn::panels

namespace vorn::treasury {

using ExecDialog = std::function<int(QDialog&)>;

class StatementLineDialog : public QDialog {
    Q_OBJECT
public:
    StatementLineDialog(form_sm_table& form, shell::Session& session, QWidget* parent,
                        ExecDialog execDialog);

    QLineEdit* m_NOM_NR;
    controls::m_kod_bk* m_KBK;
    QComboBox* m_PERIOD_TYPE;
    QLineEdit* m_PERIOD;
    controls::base_sum* m_SUM_DOH;
    QLineEdit* m_KOD_IF;
    QLineEdit* m_NAME_IF;
    QLineEdit* m_KOD_NI;
    QLineEdit* m_NAME_NI;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

    void reject() override;

private:
    void typeChanged(const QString& type);
    void periodChanged();
    void save();

    form_sm_table& form_;
    ExecDialog execDialog_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    // Each field's caption, its two boxes and their two small labels.
    std::array<QWidget*, 5> source_{};
    std::array<QWidget*, 5> direction_{};
};

class StatementDialog : public QDialog {
    Q_OBJECT
public:
    StatementDialog(form_sm_docum& form, shell::Session& session, QWidget* parent,
                    ExecDialog execDialog);
    ~StatementDialog() override;

    QTabWidget* pages;
    QLineEdit* m_GOD_SM;
    QLineEdit* m_NOM_SM;
    panels::m_date_panel* m_DATE_SM;
    controls::m_bank_rec_select* m_BP_PBS;
    grids::m_srch_select* m_LS_PBS;
    controls::m_bank_rec_select* m_TOFK;
    QLineEdit* m_GLAVA_GRBS;
    controls::base_sum* m_SUM_OST;
    QLineEdit* m_SUM_DOH;
    QLineEdit* m_SUM_RASH;
    QLineEdit* m_SUM_IST;
    QLineEdit* m_DOL_ISP;
    QLineEdit* m_FIO_ISP;
    QLineEdit* m_TEL_ISP;
    panels::m_date_panel* m_DATE_POD;
    // The pages "Доходы", "Расходы" and "Источники": the panel and its total.
    std::array<panels::m_grid_panel*, 3> linePanels{};
    std::array<QLineEdit*, 3> pageTotals{};

    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* m_Templates;
    QPushButton* cmdPrint;

    // The boxes read into the form, as "Записать" and the templates read them.
    bool takeBoxes();
    // The template dialog, and what its answer does to the header.
    void templates();
    void reject() override;

private:
    void showHeader();
    void showTotals();

    form_sm_docum& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    grids::CodeLookupWindow lookup_;
    controls::PickerContext context_;
    panels::PanelUtility utility_;
};

// form_sm_table with its arguments (kind, statement, line, copy): what G_Return takes.
std::optional<int> openStatementLine(shell::Session& session, const QVariantList& args,
                                     QWidget* parent, const ExecDialog& execDialog);
// form_sm_docum with its arguments (statement, copy, print): what G_Return takes; nothing
// when the window did not open.
std::optional<int> openStatement(shell::Session& session, const QVariantList& args, QWidget* parent,
                                 const ExecDialog& execDialog);

}  // namespace vorn::treasury
