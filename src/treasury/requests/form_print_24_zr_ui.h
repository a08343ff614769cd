#pragma once

// The window of form_print_24_zr: the pages "Заявка" (the header) and "Расшифровка" (the lines
// of the operations), and the buttons "Отмена", "Записать" and "Печать".

#include "treasury/requests/form_print_24_zr.h"
#include "ui/controls/picker_books.h"
#include "ui/grids/code_lookup_window_ui.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDate>
#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vorn::controls {
class cls_date;
class cls_text_plpkod;
class cls_txt_spr_dogovor;
class cls_txt_spr_enum;
class m_bank_rec_select;
}  // namespace vorn::controls
namespace vorn::panels {
class PanelWindows;
class ad_main_functions;
class m_grid_panel;
}  // namespace vorn::panels

namespace vorn::treasury {

class CashRequestDialog : public QDialog {
    Q_OBJECT
public:
    using ExecDialog = std::function<int(QDialog&)>;
    // The print of the request (the key saved); true when the window is to close. Without it
    // the editor's own m_print.
    using Print = std::function<bool(std::int64_t key)>;

    CashRequestDialog(form_print_24_zr& form, shell::Session& session, ExecDialog execDialog,
                      QWidget* parent = nullptr, Print print = {});
    ~CashRequestDialog() override;

    QTabWidget* pages;
    controls::m_bank_rec_select* m_UBP_PAY;
    controls::m_bank_rec_select* m_RCP;
    QComboBox* m_VID_PL;
    QComboBox* m_KOD_IST_KBK;
    QComboBox* m_KOD_INCOME;
    QCheckBox* m_TYPE_AP;
    QCheckBox* m_TYPE;
    QLineEdit* m_SUM_DOC;
    QCheckBox* m_Upd_NDS;
    QLineEdit* m_Stavka_NDS;
    QLineEdit* m_SUM_V_NDS;
    QLineEdit* m_PURPOSE;
    QCheckBox* ZR_Purpose_KBK;
    QCheckBox* chk_ReesrNumKontrakt;
    QLineEdit* m_ORDER_PL;
    QLineEdit* m_NOM_BO;
    // Hidden: the contracts that carry an obligation, opened by the right click on m_NOM_BO.
    controls::cls_txt_spr_dogovor* Cls_txt_spr_dogovor1;
    controls::cls_date* m_DATE_ISP;
    QLineEdit* m_NOM_REESTR;
    // "Вид реестра:": an item of the enumeration group "013", shown and stored by its code.
    controls::cls_txt_spr_enum* Cls_txt_spr_enum_VidReestr;
    QLineEdit* m_ID_DOC;
    QCheckBox* m_VneBud;
    QPushButton* m_Templates;
    QTabWidget* m_Doc_Panel;
    QLineEdit* m_VID_OSN;
    QLineEdit* m_NOM_OSN;
    controls::cls_date* m_DATE_OSN;
    QLineEdit* m_OSN;
    QRadioButton* m_OSN_PLAT[3];
    QPushButton* Command1;  // "Добавить документ ещё документ"
    panels::m_grid_panel* M_grid_panel1;  // the list of basis documents
    // The purpose settings m_Setting_KBK, shown by "Настройки".
    QPushButton* m_Settings_KBK;
    QWidget* m_Setting_KBK;
    QLineEdit* AP_KBK_Templates;
    QLineEdit* AP_Mask_10;
    QLineEdit* AP_Mask_20;
    QLineEdit* AP_Mask_30;
    QLineEdit* m_NDS_Templates;
    QLineEdit* m_NDS_Not_Templates;
    QCheckBox* m_NDS_Enable;
    QPushButton* m_Setting_Close;  // "Закрыть"
    controls::cls_text_plpkod* m_PAYSTATU;
    QLineEdit* m_KDOH;
    QLineEdit* m_OKATO;
    controls::cls_text_plpkod* m_OSN_PL;
    QLineEdit* m_NAL_PER;
    QLineEdit* m_NOM_DOK;
    QLineEdit* m_DATE_DOK;
    controls::cls_text_plpkod* m_TYPE_PL;
    QLineEdit* m_DOL_RUK;
    QLineEdit* m_NAME_RUK;
    QLineEdit* m_DOL_BUH;
    QLineEdit* m_NAME_BUH;
    panels::m_grid_panel* m_grid_panel1;
    QPushButton* cmdCancel;
    QPushButton* cmdSave;
    QPushButton* cmdPrint;

    QLabel* m_PURPOSE_Count;

    // The print options m_Setting_Print, shown by the print list's last entry; each box is
    // named by its option.
    QWidget* m_Setting_Print;
    std::vector<std::pair<const RequestPrintOptions::Box*, QCheckBox*>> printBoxes;
    std::array<QRadioButton*, 3> ZR_SumRazdel{};
    std::array<QRadioButton*, 3> ZR_SumNull{};
    QPushButton* m_Setting_Print_Close;  // "Закрыть"
    // The list of the print's layouts; by default the list window over the editor.
    ChooseRequestForm chooseForm;
    // "Печать" after the save: the list, then the print or the options; true when the window
    // is to close.
    bool m_print(std::int64_t key);

    // The boxes into the form; false, with a message, for an amount the boxes do not take.
    bool takeBoxes();
    // The VAT rate and the VAT sum typed, as their boxes take them when left: false after the
    // message when refused, the box showing the value held again.
    bool takeRate();
    bool takeVat();
    // The purpose box left: what it held are the user's own words, and it shows the composed
    // purpose again.
    void takePurpose();
    // The income code list of the tax page: the marked codes, or all of them.
    void chooseKdoh(bool allRows);
    // The right click on the obligation number: its contract picked, the register data taken.
    void chooseObligation();
    // The register kind by its code.
    void showRegisterKind(const QString& code);
    void reject() override;

    // The editor of one line, which the page of lines opens.
    std::function<std::optional<std::int64_t>(std::int64_t posting, std::int64_t line, bool tmp,
                                              const QString& purpose)>
        openLine;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Ctrl+S and Ctrl+P write and print once the income code list has been open, as the
    // buttons do; before it they are nobody's here.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildSettings(QWidget* parent);
    void closeSettings();
    void buildPrintSettings(QWidget* parent);
    void showPrintSettings();
    void closePrintSettings();
    void nameFirstSource();
    void showBasis();
    void showPurpose();
    // The purpose box shows `text` whole: a composed purpose may be longer than the words
    // that can be typed into it.
    void showInPurposeBox(const QString& text);
    void showBoxes();
    void showTotals();
    void save();
    void print();

    form_print_24_zr& form_;
    shell::Session& session_;
    ExecDialog execDialog_;
    Print print_;
    // The calendar of the date boxes.
    std::unique_ptr<panels::PanelWindows> windows_;
    std::unique_ptr<panels::ad_main_functions> adMain_;
    grids::CodeLookupWindow lookup_;
    grids::RecordLookupWindow records_;
    controls::PickerContext context_;
    bool commandKeys_ = false;
};

// The header templates' picker over `parent`.
form_print_24_zr::TemplatePicker templatePicker(shell::Session& session, QWidget* parent,
                                                const CashRequestDialog::ExecDialog& execDialog);

// The editor opened by its callers: (document key, temporary mode, number, date, account);
// G_Return: the key of the request saved, -1 otherwise.
std::int64_t openCashRequest(shell::Session& session, std::int64_t documentKey, bool tmpMode,
                             const QString& number, const QDate& date, const QString& account,
                             QWidget* parent, const CashRequestDialog::ExecDialog& execDialog);

}  // namespace vorn::treasury
