#pragma once

// The windows of a power of attorney: the editor with its goods panel, the goods line and the
// employee's passport data. Each is modal; Esc presses its " Отмена".

#include "treasury/attorney/form_doverennost2.h"
#include "treasury/attorney/form_doverennost_naim.h"
#include "treasury/attorney/form_doverennost_pasport.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vorn::controls {
class cls_text_an;
class cls_txt_spr_bankrek;
}  // namespace vorn::controls
namespace vorn::panels {
class m_date_panel;
class m_grid_panel;
class m_slovar_panel;
struct PanelUtility;
}  // namespace vorn::panels

namespace vorn::treasury {

using ExecDialog = std::function<int(QDialog&)>;

class DoverennostNaimDialog : public QDialog {
    Q_OBJECT
public:
    DoverennostNaimDialog(form_doverennost_naim& form, shell::Session& session,
                          QWidget* parent = nullptr);

    QLineEdit* naimenovanie;
    panels::m_slovar_panel* M_slovar_panel1;
    QLineEdit* kol_vo;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

    // The quantity box's text as thousandths; nothing when it is not a quantity it takes.
    static std::optional<Quantity> readQuantity(const QString& text);

private:
    void save();

    form_doverennost_naim& form_;
    shell::Session& session_;
};

class DoverennostPasportDialog : public QDialog {
    Q_OBJECT
public:
    DoverennostPasportDialog(form_doverennost_pasport& form, shell::Session& session,
                             QWidget* parent = nullptr);
    ~DoverennostPasportDialog() override;

    QLineEdit* dolgnost;
    QLineEdit* seria;
    QLineEdit* nomer;
    panels::m_date_panel* M_date_panel1;
    QPlainTextEdit* kem_vidan;
    QLineEdit* txtPadej_datel;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

private:
    form_doverennost_pasport& form_;
    shell::Session& session_;
    std::unique_ptr<panels::PanelUtility> utility_;  // the date panel's
};

class Doverennost2Dialog : public QDialog {
    Q_OBJECT
public:
    Doverennost2Dialog(form_doverennost2& form, shell::Session& session, QWidget* parent,
                       ExecDialog execDialog);
    ~Doverennost2Dialog() override;

    QLineEdit* txtNomer_dover;
    panels::m_date_panel* M_date_panel2;
    panels::m_date_panel* M_date_panel1;
    controls::cls_text_an* Cls_text_an1;
    QLineEdit* txtVidana;
    controls::cls_txt_spr_bankrek* Cls_txt_spr_bankrek2;
    controls::cls_txt_spr_bankrek* Cls_txt_spr_bankrek1;
    QLineEdit* txtNa_poluchenie;
    QLineEdit* txtDocument;
    QLineEdit* txtNomer_dok;
    panels::m_date_panel* M_date_panel3;
    panels::m_grid_panel* M_grid_panel1;
    QPushButton* cmdPasport;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdPrint;

    // What G_Return holds when the window has closed; nothing when it stays as it was.
    std::optional<int> result() const { return result_; }

    void reject() override;

private:
    void takeBoxes();
    void showTexts();

    form_doverennost2& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    std::unique_ptr<panels::PanelUtility> utility_;  // the date panels'
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    std::optional<int> result_;
};

// The editor of the list: (id, mode, copy) as the list gives them; what G_Return takes.
std::optional<int> openDoverennost2(shell::Session& session, std::int64_t id, int mode, bool copy,
                                    QWidget* parent, const ExecDialog& execDialog);

}  // namespace vorn::treasury
