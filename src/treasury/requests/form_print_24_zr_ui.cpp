/*
 * Builds the editor of a cash expense request and carries its values between the boxes and the
 * form's header, which the form then saves or prints. showBoxes fills the window from the header
 * and takeBoxes reads it back with checks; saving, printing, templates and adding a basis document
 * all go through takeBoxes first. The purpose lives in two shapes: the user's own words while its
 * box has the focus, and the text composed by the form at other times. Two settings panels lie
 * over the first page and stay hidden until asked for. openCashRequest creates the form, runs the
 * window and returns the form's result.
 */
#include "treasury/requests/form_print_24_zr_ui.h"

#include "reference/counterparty_forms_ui.h"
#include "reference/form_slovar_templates_ui.h"
#include "shell/services/session.h"
#include "shell/services/xvalue.h"
#include "treasury/records/editor_boxes_ui.h"
#include "treasury/records/typed_amount.h"
#include "treasury/requests/form_print_24_zr_documosn_ui.h"
#include "treasury/requests/form_print_24_zr_table_ui.h"
#include "treasury/requests/funding_sources.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/payment_code_pickers_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/panel_windows_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn::treasury {

namespace {

// The digit in front is the stored code: takeBoxes keeps the first character and entryOf uses the
// number as the index. The entries must therefore stay in the order 0 to 4.
const QStringList kVidPl = {"0 - пустой", "1 - почтой", "2 - телеграфом", "3 - электронно",
                            "4 - срочно"};
// The income kinds: the code column, stored without its leading blank, and the text.
const std::pair<const char*, const char*> kIncome[] = {
    {"  ", " пусто"},
    {" 1",
     " при перечислении заработной платы и (или) иных доходов, в отношении которых "
     "статьей 99ФЗ от 02.10.2017 №229-ФЗ установлены ограничения размеров удержания"},
    {" 2",
     " при перечислении денежных средств, являющихся доходами, на которые в соответствии "
     "со статьей 101ФЗ от 02.10.2007 №229-ФЗ не может быть обращено взыскание"},
    {" 3",
     " при перечислении денежных средств, являющихся доходами, к которым в соответствии с "
     "частью 2 статьи 101ФЗ от 02.10.2007 №229-ФЗ ограничения по обращению взыскания не "
     "применяются"},
    {" 4",
     " при перечислении денежных средств, являющихся доходами, на которые в соответствии "
     "с частью 1 статьи 101ФЗ от 02.10.2007 №229-ФЗ не может быть обращено взыскание и "
     "которые имеют характер единовременных выплат"},
    {" 5",
     " при перечислении денежных средств, являющихся доходами, к которым в соответствии с "
     "частью 2 статьи 101ФЗ от 02.10.2007 №229-ФЗ ограничения по обращению взыскания не "
     "применяются и которые имеют характер единовременных выплат."},
};

// What the purpose box takes typed, and the most that the header's purpose holds.
constexpr int kPurposeTyped = 210;

// What the register number box takes typed; a contract's number may be longer, and the
// header holds this many.
constexpr int kRegisterTyped = 19;
constexpr int kRegisterHeld = 30;

// A box shows a value it was given whole, though typing in it stops at `typed` characters.
void showWhole(QLineEdit& box, const QString& text, int typed) {
    // The limit goes up before the text is set, because QLineEdit cuts a text longer than its
    // limit. A text of 250 characters with a typing limit of 210 gives 250; the next text of 100
    // brings the limit back to 210.
    box.setMaxLength(std::max<int>(typed, int(text.size())));
    box.setText(text);
}

QLineEdit* box(QWidget* parent, const char* name, int most) {
    return lineBox(parent, name, most);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Auto-default is taken off so that Enter does not press the button that happens to be
    // nearest; the save button is made the default explicitly.
    b->setAutoDefault(false);
    return b;
}

// Amounts are shown with the comma, as the grid of lines shows them.
QString moneyText(Money m) {
    return m.toString(QLatin1Char(','));
}

// An amount typed into a box: digits with at most two decimals, a comma or a point; nothing
// for anything else.
// The list entry of a stored code: the entry `offset` places after it, else the first.
int entryOf(const QString& code, int offset, int count) {
    // Code "3" with offset 0 gives entry 3, and "2" with offset -1 gives entry 1. Text that is no
    // number, such as a blank code, and an index outside the list, such as 7 of 5, both give entry
    // 0.
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    const int at = n + offset;
    return ok && at >= 0 && at < count ? at : 0;
}

}  // namespace

// Expects a form that has been through Init, since the boxes and panels are filled from it here.
// The widgets are built first, then filled, and the handlers that react to the user are mostly
// connected after that. Without a print function of the caller's, printing goes to m_print.
// execDialog_ takes over the parameter by a move, so the lookups are given the member.
CashRequestDialog::CashRequestDialog(form_print_24_zr& form, shell::Session& session,
                                     ExecDialog execDialog, QWidget* parent, Print print)
    : QDialog(parent),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      print_(print ? std::move(print) : Print([this](std::int64_t key) { return m_print(key); })),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      adMain_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)),
      lookup_(session, this, execDialog_),
      records_(session, this, nullptr, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_print_24_zr"));
    setWindowTitle(form_print_24_zr::kCaption);
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageFrame1"));

    // --- "Заявка" ----------------------------------------------------------------------
    auto* head = new QWidget(pages);
    // The callback returns nothing itself: the chosen key is left in session_.pub.G_Return, and -1
    // there means that nothing was chosen.
    const auto dictionary = [this](int mode, std::int64_t key, int tip) {
        const auto chosen =
            reference::openBankrek(session_, {mode, qlonglong(key), tip}, this, execDialog_);
        session_.pub.G_Return = chosen ? int(*chosen) : -1;
    };
    m_UBP_PAY = new controls::m_bank_rec_select(context_, dictionary, head);
    m_RCP = new controls::m_bank_rec_select(context_, dictionary, head);
    for (auto* chooser : {m_UBP_PAY, m_RCP}) {
        chooser->state.m_n_bank_rek_tip = 4;
        chooser->setMinimumSize(420, 24);
        chooser->Init();
    }
    m_UBP_PAY->setObjectName(QStringLiteral("m_UBP_PAY"));
    m_RCP->setObjectName(QStringLiteral("m_RCP"));
    m_VID_PL = new QComboBox(head);
    m_VID_PL->setObjectName(QStringLiteral("m_VID_PL"));
    m_VID_PL->addItems(kVidPl);
    m_KOD_IST_KBK = new QComboBox(head);
    m_KOD_IST_KBK->setObjectName(QStringLiteral("m_KOD_IST_KBK"));
    m_KOD_IST_KBK->addItems(fundingSources());
    // The list has just been filled with the default names; this puts the first one in line with
    // the print options.
    nameFirstSource();
    m_KOD_INCOME = new QComboBox(head);
    m_KOD_INCOME->setObjectName(QStringLiteral("m_KOD_INCOME"));
    // The entry shows the code with its blank, while its data holds the trimmed code. takeBoxes
    // stores the data, so the first entry is saved as an empty code.
    for (const auto& [code, text] : kIncome) {
        m_KOD_INCOME->addItem(QString::fromUtf8(code) + QString::fromUtf8(text),
                              QString::fromUtf8(code).trimmed());
    }
    m_KOD_INCOME->setMaximumWidth(420);
    m_TYPE_AP = new QCheckBox(QStringLiteral("Авансовый платёж"), head);
    m_TYPE = new QCheckBox(QStringLiteral("Сокращённая заявка"), head);
    m_SUM_DOC = box(head, "m_SUM_DOC", 20);
    // The sum is not typed here: showTotals fills it from the form's m_SUM_DOC.
    m_SUM_DOC->setReadOnly(true);
    m_Upd_NDS = new QCheckBox(QStringLiteral("Ставка НДС (%):"), head);
    m_Upd_NDS->setObjectName(QStringLiteral("m_Upd_NDS"));
    m_Stavka_NDS = box(head, "m_Stavka_NDS", 8);
    m_SUM_V_NDS = box(head, "m_SUM_V_NDS", 20);
    m_PURPOSE = box(head, "m_PURPOSE", kPurposeTyped);
    m_PURPOSE->setMinimumWidth(520);
    // The filter sees the focus come and go and swaps the composed purpose for the user's own
    // words and back.
    m_PURPOSE->installEventFilter(this);
    m_PURPOSE_Count = new QLabel(QStringLiteral("0"), head);
    m_PURPOSE_Count->setObjectName(QStringLiteral("m_PURPOSE_Count"));
    // textChanged also comes for text set by the program, so the counter and the colour follow
    // both typing and composed text.
    connect(m_PURPOSE, &QLineEdit::textChanged, this, [this] { showPurpose(); });
    ZR_Purpose_KBK = new QCheckBox(QStringLiteral("Выводить КБК в Наз. пл."), head);
    ZR_Purpose_KBK->setObjectName(QStringLiteral("ZR_Purpose_KBK"));
    m_ORDER_PL = box(head, "m_ORDER_PL", 1);
    m_NOM_BO = box(head, "m_NOM_BO", 19);
    m_NOM_BO->installEventFilter(this);
    // Without a context menu the right button is free for eventFilter, which opens the list of
    // contracts on its release.
    m_NOM_BO->setContextMenuPolicy(Qt::NoContextMenu);
    Cls_txt_spr_dogovor1 = new controls::cls_txt_spr_dogovor(context_, records_, head);
    Cls_txt_spr_dogovor1->setObjectName(QStringLiteral("Cls_txt_spr_dogovor1"));
    Cls_txt_spr_dogovor1->set_sved_bo_flag(true);
    // This picker is not shown: chooseObligation borrows its list and its result, while the number
    // itself is typed and shown in m_NOM_BO.
    Cls_txt_spr_dogovor1->hide();
    const controls::CalendarOpener calendar = panels::tmp_date_dialog::opener(*adMain_, this);
    m_DATE_ISP = new controls::cls_date(session.oadm, session.odate, session.ui(), calendar, head);
    m_DATE_ISP->setObjectName(QStringLiteral("m_DATE_ISP"));
    m_NOM_REESTR = box(head, "m_NOM_REESTR", kRegisterTyped);
    chk_ReesrNumKontrakt = new QCheckBox(QStringLiteral("Реестр.№ Контракта в Наз. пл."), head);
    chk_ReesrNumKontrakt->setObjectName(QStringLiteral("chk_ReesrNumKontrakt"));
    Cls_txt_spr_enum_VidReestr = new controls::cls_txt_spr_enum(context_, records_, head);
    Cls_txt_spr_enum_VidReestr->setObjectName(QStringLiteral("Cls_txt_spr_enum_VidReestr"));
    Cls_txt_spr_enum_VidReestr->book.save_field_gr_value = QStringLiteral("013");
    // The column to show is made the same as the code column, so the box shows the code of the
    // kind. This is also what lets showRegisterKind put a bare code there as text.
    Cls_txt_spr_enum_VidReestr->book.save_field_view =
        Cls_txt_spr_enum_VidReestr->book.save_field_kod;
    m_ID_DOC = box(head, "m_ID_DOC", 19);
    m_VneBud = new QCheckBox(QStringLiteral("Внебюджетная деятельность"), head);
    m_VneBud->setObjectName(QStringLiteral("m_VneBud"));
    m_VneBud->setFocusPolicy(Qt::ClickFocus);
    m_Templates = button(head, "m_Templates", "шаблон");
    m_Templates->setFocusPolicy(Qt::ClickFocus);

    m_Doc_Panel = new QTabWidget(head);
    m_Doc_Panel->setObjectName(QStringLiteral("m_Doc_Panel"));
    auto* basis = new QWidget(m_Doc_Panel);
    auto* bf = new QFormLayout(basis);
    m_VID_OSN = box(basis, "m_VID_OSN", 50);
    m_NOM_OSN = box(basis, "m_NOM_OSN", 45);
    m_DATE_OSN = new controls::cls_date(session.oadm, session.odate, session.ui(), calendar, basis);
    m_DATE_OSN->setObjectName(QStringLiteral("m_DATE_OSN"));
    // The column keeps 254 characters of the subject; a longer one would be cut unseen.
    m_OSN = box(basis, "m_OSN", 254);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(m_NOM_OSN, 1);
    numberRow->addWidget(new QLabel(QStringLiteral("от:"), basis));
    numberRow->addWidget(m_DATE_OSN);
    bf->addRow(QStringLiteral("Вид документа:"), m_VID_OSN);
    bf->addRow(QStringLiteral("Номер:"), numberRow);
    bf->addRow(QStringLiteral("Предмет документа:"), m_OSN);
    auto* options = new QHBoxLayout;
    auto* group = new QButtonGroup(basis);
    const char* optionNames[] = {"Нет", "основание платежа", "документ-основание"};
    for (int i = 0; i < 3; ++i) {
        m_OSN_PLAT[i] = new QRadioButton(QString::fromUtf8(optionNames[i]), basis);
        group->addButton(m_OSN_PLAT[i], i);
        options->addWidget(m_OSN_PLAT[i]);
    }
    bf->addRow(QStringLiteral("Признак основания платежа:"), options);
    Command1 = button(basis, "Command1", "Добавить документ ещё документ");
    bf->addRow(QString(), Command1);
    // Two panels differ in the case of one letter: M_grid_panel1 lists the basis documents on this
    // tab, and m_grid_panel1 holds the request's lines on the second page.
    M_grid_panel1 =
        new panels::m_grid_panel(session, panels::GridPanelState::Flavour::Panel, basis);
    M_grid_panel1->setObjectName(QStringLiteral("M_grid_panel1"));
    M_grid_panel1->m_Label->setText(QStringLiteral("Список документов основания:"));
    M_grid_panel1->m_BCopy->setText(QStringLiteral("вверх"));
    M_grid_panel1->m_BSave->setText(QStringLiteral("вниз"));
    M_grid_panel1->setMinimumHeight(140);
    bf->addRow(M_grid_panel1);
    m_Doc_Panel->addTab(basis, QStringLiteral("Документ-основание"));

    auto* tax = new QWidget(m_Doc_Panel);
    auto* tf = new QFormLayout(tax);
    // The coded fields of a tax payment, each over its group of table_plp_kods.
    const auto coded = [this, tax](const char* name, const char* group) {
        auto* c = new controls::cls_text_plpkod(context_, tax);
        c->setObjectName(QString::fromLatin1(name));
        c->save_gr = QString::fromLatin1(group);
        c->setMinimumSize(420, 24);
        return c;
    };
    m_PAYSTATU = coded("m_PAYSTATU", "101");
    // The mask has 3+1+2+5+2+4+3 = 20 digits and 6 blanks between the groups, which makes the 26
    // characters of the box.
    m_KDOH = box(tax, "m_KDOH", 26);
    controls::setMaskedEntry(*m_KDOH, QStringLiteral("999 9 99 99999 99 9999 999"));
    m_KDOH->installEventFilter(this);
    // The right button opens the list of codes through eventFilter, so the usual menu is turned
    // off here too.
    m_KDOH->setContextMenuPolicy(Qt::NoContextMenu);
    m_OKATO = box(tax, "m_OKATO", 12);
    m_OSN_PL = coded("m_OSN_PL", "106");
    m_NAL_PER = box(tax, "m_NAL_PER", 10);
    m_NOM_DOK = box(tax, "m_NOM_DOK", 15);
    m_DATE_DOK = box(tax, "m_DATE_DOK", 10);
    m_TYPE_PL = coded("m_TYPE_PL", "110");
    tf->addRow(QStringLiteral("Статус налогоплательщика:"), m_PAYSTATU);
    tf->addRow(QStringLiteral("Код бюджетной классификации"), m_KDOH);
    tf->addRow(QStringLiteral("Код ОКТМО"), m_OKATO);
    tf->addRow(QStringLiteral("Показатель основание платежа"), m_OSN_PL);
    tf->addRow(QStringLiteral("Показатель налогового периода"), m_NAL_PER);
    tf->addRow(QStringLiteral("Показатель номера  документа"), m_NOM_DOK);
    tf->addRow(QStringLiteral("Показатель даты  документа"), m_DATE_DOK);
    tf->addRow(QStringLiteral("Тип платежа"), m_TYPE_PL);
    m_Doc_Panel->addTab(tax, QStringLiteral("Если нет документ-основания"));

    auto* signatures = new QWidget(m_Doc_Panel);
    auto* sf = new QFormLayout(signatures);
    m_DOL_RUK = box(signatures, "m_DOL_RUK", 100);
    m_NAME_RUK = box(signatures, "m_NAME_RUK", 50);
    m_DOL_BUH = box(signatures, "m_DOL_BUH", 100);
    m_NAME_BUH = box(signatures, "m_NAME_BUH", 50);
    sf->addRow(QStringLiteral("Руководитель (уполномеченное лицо):"), new QWidget(signatures));
    sf->addRow(QStringLiteral("(должность)"), m_DOL_RUK);
    sf->addRow(QStringLiteral("(расшифровка подписи)"), m_NAME_RUK);
    sf->addRow(QStringLiteral("Главный бухгалтер (уполномеченное лицо)"), new QWidget(signatures));
    sf->addRow(QStringLiteral("(должность)"), m_DOL_BUH);
    sf->addRow(QStringLiteral("(расшифровка подписи)"), m_NAME_BUH);
    sf->addRow(
        new QLabel(QStringLiteral("Если оставить значения росписей пустыми, то они возьмутся "
                                  "из настроек сохранения файла"),
                   signatures));
    m_Doc_Panel->addTab(signatures, QStringLiteral("Подписи"));

    auto* g = new QGridLayout(head);
    int r = 0;
    // Puts a caption and its widget on the current row without moving on. The row counter is
    // captured by reference, and the caller raises it after the last widget of a row; a pair that
    // shares the row is given column 2.
    const auto labelled = [&](const QString& caption, QWidget* w, int column = 0) {
        g->addWidget(new QLabel(caption, head), r, column);
        g->addWidget(w, r, column + 1);
    };
    labelled(QStringLiteral("Плательщик:"), m_UBP_PAY);
    g->addWidget(m_VneBud, r++, 2, 1, 2);
    labelled(QStringLiteral("Получатель:"), m_RCP);
    ++r;
    labelled(QStringLiteral("Вид платежа:"), m_VID_PL);
    labelled(QStringLiteral("Очерёдность:"), m_ORDER_PL, 2);
    ++r;
    labelled(QStringLiteral("Источник средств:"), m_KOD_IST_KBK);
    g->addWidget(m_TYPE_AP, r, 2);
    g->addWidget(m_TYPE, r++, 3);
    labelled(QStringLiteral("Код вида дохода:"), m_KOD_INCOME);
    ++r;
    labelled(QStringLiteral("Сумма (руб.):"), m_SUM_DOC);
    ++r;
    auto* vat = new QHBoxLayout;
    vat->addWidget(m_Stavka_NDS);
    vat->addWidget(new QLabel(QStringLiteral("Сумма НДС:"), head));
    vat->addWidget(m_SUM_V_NDS);
    g->addWidget(m_Upd_NDS, r, 0);
    g->addLayout(vat, r++, 1);
    labelled(QStringLiteral("Назначение платежа:"), m_PURPOSE);
    g->addWidget(m_PURPOSE_Count, r, 2);
    g->addWidget(ZR_Purpose_KBK, r++, 3);
    labelled(QStringLiteral("№ обязательства:"), m_NOM_BO);
    labelled(QStringLiteral("Предельная дата исполнения:"), m_DATE_ISP, 2);
    ++r;
    labelled(QStringLiteral("№ реестр. записи:"), m_NOM_REESTR);
    labelled(QStringLiteral("Вид реестра:"), Cls_txt_spr_enum_VidReestr, 2);
    ++r;
    g->addWidget(chk_ReesrNumKontrakt, r++, 1);
    labelled(QStringLiteral("Идентификатор документа о приемке:"), m_ID_DOC);
    g->addWidget(m_Templates, r, 3);
    m_Settings_KBK = button(head, "m_Settings_KBK", "Настройки");
    g->addWidget(m_Settings_KBK, r++, 2);
    g->addWidget(m_Doc_Panel, r++, 0, 1, 4);
    buildSettings(head);
    // The panel is put over the same cells as the boxes, from row 0 across all rows and four
    // columns. It must be added after the last row, when r holds their number. The print panel
    // below is placed the same way.
    g->addWidget(m_Setting_KBK, 0, 0, r, 4);
    buildPrintSettings(head);
    g->addWidget(m_Setting_Print, 0, 0, r, 4);
    pages->addTab(head, QStringLiteral("Заявка"));

    // --- "Расшифровка" ------------------------------------------------------------------
    m_grid_panel1 =
        new panels::m_grid_panel(session, panels::GridPanelState::Flavour::Panel, pages);
    m_grid_panel1->setObjectName(QStringLiteral("m_grid_panel1"));
    m_grid_panel1->m_Label->setText(form_print_24_zr::kLinesTitle);
    m_grid_panel1->m_BCopy->setText(form_print_24_zr::kRefreshCaption);
    // openLine is set after the window has been built, so it is looked up when a line is opened
    // and not captured now; while it is unset, opening a line gives nothing. The header takes the
    // purpose box's text before the line editor starts.
    form.describeLines(m_grid_panel1->state(),
                       [this](std::int64_t posting, std::int64_t line, bool tmp,
                              const QString& purpose) -> std::optional<std::int64_t> {
                           form_.header.m_PURPOSE = m_PURPOSE->text();
                           return openLine ? openLine(posting, line, tmp, purpose) : std::nullopt;
                       });
    m_grid_panel1->m_button_visible(QStringLiteral("init редактировать удалить отчёт"));
    pages->addTab(m_grid_panel1, QStringLiteral("Расшифровка"));
    connect(pages, &QTabWidget::currentChanged, this, [this](int page) {
        // Going to the lines puts the focus into the grid itself, so the keyboard works on the
        // lines at once.
        if (page == 1) {
            m_grid_panel1->m_Grild->setFocus();
        }
    });

    cmdCancel = button(this, "cmdCancel", "Отмена");
    cmdSave = button(this, "cmdSave", "Записать");
    // This is the button that Enter presses, which is why takeBoxes has to reckon with a box that
    // still has the focus.
    cmdSave->setDefault(true);
    cmdPrint = button(this, "cmdPrint", "Печать");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    resize(900, 640);

    // The boxes are filled before the grid is. The form's changed callback is in place before the
    // panel's Init, so a change reported while the lines load reaches the boxes, and the
    // showTotals after it covers a load that reports none.
    showBoxes();
    form.changed = [this] { showTotals(); };
    m_grid_panel1->Init();
    showTotals();
    form.describeBasis(M_grid_panel1->state(),
                       [this](std::int64_t request, std::optional<std::int64_t> row, bool copy) {
                           // The arguments grow with the case: the request's key alone for a new
                           // document, and the key, the row and the copy flag for an existing one.
                           // The flag has no place without a row.
                           QVariantList args{qlonglong(request)};
                           if (row) {
                               args << qlonglong(*row) << copy;
                           }
                           return openBasisDocument(session_, args, this, execDialog_);
                       });
    M_grid_panel1->m_button_visible(
        QStringLiteral("init добавить редактировать копировать удалить отчёт сохранить"));
    M_grid_panel1->Init();
    // A rebuilt list can change the basis fields held in the header and whether the list is shown
    // at all, so both are read again.
    connect(&M_grid_panel1->state(), &panels::GridPanelState::rebuiltGrid, this,
            [this] { showBasis(); });
    showBasis();
    connect(Command1, &QPushButton::clicked, this, [this] {
        // The typed values go into the header first. showBasis afterwards writes the header's
        // basis fields over the boxes, and anything not taken would be lost; a refused value stops
        // the action.
        if (!takeBoxes()) {
            return;
        }
        form_.addBasisDocument([this](std::int64_t request, std::optional<std::int64_t>, bool) {
            return openBasisDocument(session_, {qlonglong(request)}, this, execDialog_);
        });
        showBasis();
    });
    connect(m_Settings_KBK, &QPushButton::clicked, this, [this] {
        m_Setting_KBK->show();
        m_Setting_KBK->raise();
        AP_KBK_Templates->setFocus();
    });
    connect(m_Setting_Close, &QPushButton::clicked, this, [this] { closeSettings(); });
    // The panel goes when the focus leaves it for another box of this window; what was typed
    // in it waits for "Закрыть" or the next change of the header.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The new widget is null when the whole application loses the focus, and isAncestorOf is
        // false for a widget of another window. In both cases the panel stays open, so a dialog or
        // a switch to another program does not close it.
        if (now && m_Setting_KBK->isVisible() && isAncestorOf(now) &&
            !m_Setting_KBK->isAncestorOf(now)) {
            m_Setting_KBK->hide();
        }
        if (now && m_Setting_Print->isVisible() && isAncestorOf(now) &&
            !m_Setting_Print->isAncestorOf(now)) {
            m_Setting_Print->hide();
        }
    });

    connect(cmdSave, &QPushButton::clicked, this, &CashRequestDialog::save);
    connect(cmdPrint, &QPushButton::clicked, this, &CashRequestDialog::print);
    connect(cmdCancel, &QPushButton::clicked, this, &CashRequestDialog::reject);
    // These boxes are connected by clicked, which comes from the user. The setChecked calls in
    // showBoxes do not emit it, so filling the window does not start the handlers.
    connect(m_VneBud, &QCheckBox::clicked, this, [this](bool on) { form_.setVneBud(on); });
    connect(m_Templates, &QPushButton::clicked, this, [this] {
        // showBoxes below rewrites the whole window from the header, so what was typed has to be
        // in the header before the template is applied.
        if (!takeBoxes()) {
            return;
        }
        form_.m_Templates(templatePicker(session_, this, execDialog_));
        showBoxes();
        showTotals();
    });
    connect(chk_ReesrNumKontrakt, &QCheckBox::clicked, this, [this](bool on) {
        // The form works from the header, so the number now in the box is stored before the
        // purpose is composed with it or without it.
        form_.header.NOM_REESTR = m_NOM_REESTR->text();
        form_.setRegisterNumberInPurpose(on);
        showTotals();
    });
    // The signatures show yellow while empty: an empty one is taken from the file settings.
    for (QLineEdit* b : {m_DOL_RUK, m_NAME_RUK, m_DOL_BUH, m_NAME_BUH}) {
        const auto paint = [b] {
            QPalette p = b->palette();
            p.setColor(QPalette::Base,
                       b->text().trimmed().isEmpty() ? QColor(255, 255, 128) : QColor(Qt::white));
            b->setPalette(p);
        };
        connect(b, &QLineEdit::textChanged, this, paint);
        // textChanged has not come for these values, which were filled before the connection, so
        // the first painting is done by hand.
        paint();
    }
    connect(ZR_Purpose_KBK, &QCheckBox::clicked, this, [this](bool on) {
        // The flag is stored first, then the purpose is composed by it, and then the result is
        // shown.
        form_.header.ZR_Purpose_KBK = on;
        form_.m_update_purpose();
        showTotals();
    });
    connect(m_Upd_NDS, &QCheckBox::clicked, this, [this](bool on) {
        form_.header.m_Upd_NDS = on;
        form_.refreshTotals();
    });
    connect(m_Stavka_NDS, &QLineEdit::editingFinished, this, [this] { takeRate(); });
    // A VAT typed by hand goes into the purpose at once; a sum the box does not take is
    // refused where it was typed.
    connect(m_SUM_V_NDS, &QLineEdit::editingFinished, this, [this] { takeVat(); });
    controls::takeProgramKeys(*this);
}

CashRequestDialog::~CashRequestDialog() {
    // The panels call the form's descriptions: they go before the form is destroyed.
    form_.changed = nullptr;
    // Deleting a child takes it off its parent's list, so Qt does not delete it a second time.
    // Left to Qt, the panels would go in the base class's destructor, after the dialog's own
    // members were already gone.
    delete m_grid_panel1;
    delete M_grid_panel1;
}

// The counterpart of takeBoxes: it overwrites every box with the header's value, and a new field
// has to be added to both. Callers that want to keep what is typed must run takeBoxes before it.
void CashRequestDialog::showBoxes() {
    const CashRequestHeader& h = form_.header;
    m_UBP_PAY->m_set_org(h.UBP_PAY);
    m_RCP->m_set_org(h.ID_RCP);
    m_VID_PL->setCurrentIndex(entryOf(h.VID_PL, 0, m_VID_PL->count()));
    // The source codes begin at 1 and the entries at 0, hence the offset of -1: code "1" selects
    // the first entry.
    m_KOD_IST_KBK->setCurrentIndex(entryOf(h.KOD_IST_KBK, -1, m_KOD_IST_KBK->count()));
    m_KOD_INCOME->setCurrentIndex(
        h.KOD_INCOME.trimmed().isEmpty() ? 0 : entryOf(h.KOD_INCOME, 0, m_KOD_INCOME->count()));
    m_TYPE_AP->setChecked(h.TYPE_AP);
    m_TYPE->setChecked(h.TYPE);
    m_Upd_NDS->setChecked(h.m_Upd_NDS);
    m_Stavka_NDS->setText(moneyText(h.Stavka_NDS));
    showInPurposeBox(h.m_PURPOSE);
    // Called by hand because textChanged stays silent when the text is the same as before. An
    // empty purpose in a fresh box would otherwise get neither its counter nor its yellow ground.
    showPurpose();
    ZR_Purpose_KBK->setChecked(h.ZR_Purpose_KBK);
    m_ORDER_PL->setText(h.ORDER_PL);
    m_NOM_BO->setText(h.NOM_BO);
    m_DATE_ISP->set_value(h.DATE_ISP);
    showWhole(*m_NOM_REESTR, h.NOM_REESTR, kRegisterTyped);
    showRegisterKind(h.VID_REESTR);
    // A new request without a kind from its contract or template starts at the default one.
    if (h.VID_REESTR.trimmed().isEmpty() && form_.m_n_ID() < 0) {
        Cls_txt_spr_enum_VidReestr->set_default();
    }
    m_ID_DOC->setText(h.ID_DOC);
    m_VneBud->setChecked(h.Vne_bud);
    m_VID_OSN->setText(h.VID_OSN);
    m_NOM_OSN->setText(h.NOM_OSN);
    m_DATE_OSN->set_value(h.DATE_OSN);
    m_OSN->setText(h.OSN);
    m_OSN_PLAT[entryOf(h.OSN_PLAT, 1, 3)]->setChecked(true);
    if (h.OSN_PLAT.trimmed().isEmpty()) {
        m_OSN_PLAT[0]->setChecked(true);
    }
    m_PAYSTATU->set_kod(h.PAYSTATUS);
    m_KDOH->setText(h.KDOH);
    m_OKATO->setText(h.OKATO);
    m_OSN_PL->set_kod(h.OSN_PL);
    m_NAL_PER->setText(h.NAL_PER);
    m_NOM_DOK->setText(h.NOM_DOK);
    m_DATE_DOK->setText(h.DATE_DOK);
    m_TYPE_PL->set_kod(h.TYPE_PL);
    m_DOL_RUK->setText(h.DOL_RUK);
    m_NAME_RUK->setText(h.NAME_RUK);
    m_DOL_BUH->setText(h.DOL_BUH);
    m_NAME_BUH->setText(h.NAME_BUH);
    // Mode_Doc counts the tabs from 1 and the tab widget from 0, so 1 opens the basis document.
    // takeBoxes adds the 1 back.
    m_Doc_Panel->setCurrentIndex(h.Mode_Doc - 1);
}

// Builds the panel of purpose templates from the form's settings. Its buttons change just the
// boxes: the settings themselves change when closeSettings reads the boxes, so the purpose is not
// composed again at each keystroke.
void CashRequestDialog::buildSettings(QWidget* parent) {
    m_Setting_KBK = new QGroupBox(QStringLiteral("Настройки"), parent);
    m_Setting_KBK->setObjectName(QStringLiteral("m_Setting_KBK"));
    m_Setting_KBK->setAutoFillBackground(true);
    auto* g = new QGridLayout(m_Setting_KBK);
    const PurposeSettings& p = form_.purposeSettings;
    const auto text = [this](const char* name, const QString& value) {
        auto* b = box(m_Setting_KBK, name, 254);
        b->setText(value);
        return b;
    };
    AP_KBK_Templates = text("AP_KBK_Templates", p.AP_KBK_Templates);
    AP_Mask_10 = text("AP_Mask_10", p.AP_Mask_10);
    AP_Mask_20 = text("AP_Mask_20", p.AP_Mask_20);
    AP_Mask_30 = text("AP_Mask_30", p.AP_Mask_30);
    m_NDS_Templates = text("m_NDS_Templates", p.m_NDS_Templates);
    m_NDS_Not_Templates = text("m_NDS_Not_Templates", p.m_NDS_Not_Templates);
    m_NDS_Enable = new QCheckBox(QStringLiteral("Добавлять в конце НДС"), m_Setting_KBK);
    m_NDS_Enable->setChecked(p.m_NDS_Enable);
    m_Setting_Close = button(m_Setting_KBK, "Command1", "Закрыть");
    // A tag goes in at the cursor, a preset replaces the text, a brush puts the default back.
    const auto insert = [this](QLineEdit* into, const QString& tag) {
        into->insert(tag);
        into->setFocus();
    };
    // Replaces the whole text and returns the focus to the box, so the focus does not stay on the
    // button that was pressed.
    const auto preset = [](QLineEdit* into, const QString& value) {
        into->setText(value);
        into->setCursorPosition(1);
        into->setFocus();
    };
    // Adds one button at the given cell and returns it, which lets the two template buttons below
    // get their long captions afterwards. It captures the local variables by reference and is used
    // during the building only; the action it is given is copied into the connection.
    const auto add = [&](int row, int column, const char* caption, std::function<void()> act) {
        auto* b = button(m_Setting_KBK, "", caption);
        connect(b, &QPushButton::clicked, this, act);
        g->addWidget(b, row, column);
        return b;
    };
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Шаблон:"), m_Setting_KBK), r, 0);
    g->addWidget(AP_KBK_Templates, r, 1, 1, 4);
    // The actions capture by copy, because they run long after this method has returned and its
    // local insert and preset are gone.
    add(r++, 5, "Сброс", [=] { preset(AP_KBK_Templates, PurposeSettings::kCodeTemplate); });
    add(r, 1, "КБК", [=] { insert(AP_KBK_Templates, QStringLiteral("<КБК>")); });
    add(r, 2, "Код цели", [=] { insert(AP_KBK_Templates, QStringLiteral("<Код цели>")); });
    add(r, 3, "Сумма", [=] { insert(AP_KBK_Templates, QStringLiteral("<Сумма>")); });
    add(r, 4, "Лицевой счёт", [=] { insert(AP_KBK_Templates, QStringLiteral("<Лицевой счёт>")); });
    add(r++, 5, "КОСГУ", [=] { insert(AP_KBK_Templates, QStringLiteral("<КОСГУ>")); });
    const QString old = QStringLiteral("[(<Код цели>) ](<КБК>=<Сумма>[ л/с <Лицевой счёт>])");
    const QString withKosgu =
        QStringLiteral("[(<Код цели>) ](<КБК> \"КОСГУ <КОСГУ>\" =<Сумма>[ л/с <Лицевой счёт>])");
    auto* oldButton = add(r, 1, "", [=] { preset(AP_KBK_Templates, old); });
    oldButton->setText(QStringLiteral("старый вариант ") + old);
    auto* kosguButton = add(r++, 3, "", [=] { preset(AP_KBK_Templates, withKosgu); });
    kosguButton->setText(withKosgu);
    const int year = session_.pub.m_year;
    const struct {
        const char* caption;
        QLineEdit* box;
        QString reset;
    } masks[] = {{"10 Расходы :", AP_Mask_10, PurposeSettings::resetMask10(year)},
                 {"20 Доходы:", AP_Mask_20, PurposeSettings::kMask20},
                 {"30 Источники:", AP_Mask_30, PurposeSettings::kMask30}};
    for (const auto& m : masks) {
        g->addWidget(new QLabel(QString::fromUtf8(m.caption), m_Setting_KBK), r, 0);
        g->addWidget(m.box, r, 1, 1, 4);
        // The box and the reset text are copied out of the loop's element, which does not outlive
        // the method, while the lambdas do.
        QLineEdit* b = m.box;
        const QString reset = m.reset;
        add(r++, 5, "Сброс", [=] { preset(b, reset); });
        // The mask is completed when the user leaves the box or presses Enter. setText does not
        // emit editingFinished, so the handler does not call itself.
        connect(b, &QLineEdit::editingFinished, this,
                [b] { b->setText(PurposeSettings::completeMask(b->text())); });
    }
    g->addWidget(new QLabel(QStringLiteral("Шаблон НДС:"), m_Setting_KBK), r, 0);
    g->addWidget(m_NDS_Templates, r, 1, 1, 4);
    add(r++, 5, "Сброс", [=] { preset(m_NDS_Templates, PurposeSettings::kVatTemplate); });
    add(r, 1, "НДС Сумма",
        [=] { insert(m_NDS_Templates, QStringLiteral("<НДС_Сумма_Ц>[,<НДС_Сумма_К>]")); });
    add(r, 2, "НДС %", [=] { insert(m_NDS_Templates, QStringLiteral("<НДС_Процент>")); });
    add(r, 3, "новый вариант (НДС 18,00%=100-00)", [=] {
        preset(m_NDS_Templates, QStringLiteral("НДС [<НДС_Процент>%=]<НДС_Сумма_Ц>-<НДС_Сумма_К>"));
    });
    add(r, 4, "новый вариант (НДС 18%=100-00)", [=] {
        preset(
            m_NDS_Templates,
            QStringLiteral("НДС <НДС_Процент_Ц>[,<НДС_Процент_К>]%=<НДС_Сумма_Ц>-<НДС_Сумма_К>"));
    });
    add(r++, 5, "старый вариант (НДС 100,99)",
        [=] { preset(m_NDS_Templates, PurposeSettings::kVatTemplate); });
    g->addWidget(new QLabel(QStringLiteral("Если нет НДС (0,00):"), m_Setting_KBK), r, 0);
    g->addWidget(m_NDS_Not_Templates, r, 1, 1, 4);
    add(r++, 5, "Сброс", [=] { preset(m_NDS_Not_Templates, PurposeSettings::kNoVatTemplate); });
    g->addWidget(m_NDS_Enable, r, 1, 1, 2);
    g->addWidget(m_Setting_Close, r, 5);
    m_Setting_KBK->hide();
}

// The boxes are stored first, since m_update_purpose composes by the stored settings, and
// showTotals then shows the new purpose. This is the one place where the panel's boxes reach the
// form.
void CashRequestDialog::closeSettings() {
    PurposeSettings& p = form_.purposeSettings;
    p.AP_KBK_Templates = AP_KBK_Templates->text().trimmed();
    p.AP_Mask_10 = AP_Mask_10->text().trimmed();
    p.AP_Mask_20 = AP_Mask_20->text().trimmed();
    p.AP_Mask_30 = AP_Mask_30->text().trimmed();
    p.m_NDS_Templates = m_NDS_Templates->text().trimmed();
    p.m_NDS_Not_Templates = m_NDS_Not_Templates->text().trimmed();
    p.m_NDS_Enable = m_NDS_Enable->isChecked();
    m_Setting_KBK->hide();
    form_.m_update_purpose();
    showTotals();
}

// Renames the first entry in place, which keeps the user's selection. The first character of an
// entry's text is what takeBoxes stores, so each name of this entry has to begin with its code.
void CashRequestDialog::nameFirstSource() {
    m_KOD_IST_KBK->setItemText(0, fundingSources(form_.printOptions.ZR_KOD_IST_1).front());
}

// Builds the print panel from the list of boxes that RequestPrintOptions gives. Unlike the purpose
// settings, each change goes straight into form_.printOptions, so closing the panel has nothing to
// store.
void CashRequestDialog::buildPrintSettings(QWidget* parent) {
    m_Setting_Print = new QGroupBox(QStringLiteral("Настройки печати:"), parent);
    m_Setting_Print->setObjectName(QStringLiteral("m_Setting_Print"));
    m_Setting_Print->setAutoFillBackground(true);
    auto* g = new QGridLayout(m_Setting_Print);
    RequestPrintOptions& o = form_.printOptions;
    // Finds a box by the key of its option and gives null for a key that is not in the list. The
    // results are used without a test, so each key named below has to be among
    // RequestPrintOptions::boxes().
    const auto boxOf = [this](const char* key) {
        for (const auto& [b, box] : printBoxes) {
            if (qstrcmp(b->key, key) == 0) {
                return box;
            }
        }
        return static_cast<QCheckBox*>(nullptr);
    };
    for (const RequestPrintOptions::Box& b : RequestPrintOptions::boxes()) {
        auto* box = new QCheckBox(QString::fromUtf8(b.caption), m_Setting_Print);
        box->setObjectName(QString::fromLatin1(b.key));
        // The state is set before the signal is connected, so loading an option is not taken for a
        // change by the user.
        box->setChecked(o.*b.value);
        // The address of the list's entry is kept and its key is read later, so the list returned
        // by boxes() must last as long as the window.
        printBoxes.emplace_back(&b, box);
        connect(box, &QCheckBox::toggled, this,
                [this, value = b.value](bool on) { form_.printOptions.*value = on; });
    }
    const auto group = [&](const QString& caption, const QString& key,
                           std::array<QRadioButton*, 3>& buttons, const QStringList& texts,
                           const QString& current) {
        auto* frame = new QGroupBox(caption, m_Setting_Print);
        frame->setObjectName(key);
        auto* v = new QVBoxLayout(frame);
        auto* ids = new QButtonGroup(frame);
        for (int i = 0; i < 3; ++i) {
            buttons[std::size_t(i)] = new QRadioButton(texts[i], frame);
            // The button ids run from 1 to 3, like the values stored as text: a stored "2" checks
            // the second button, and a click on the third stores "3". A value outside this range
            // stays stored until a button is clicked.
            ids->addButton(buttons[std::size_t(i)], i + 1);
            v->addWidget(buttons[std::size_t(i)]);
        }
        // A stored value outside the group shows the first choice, which it counts as.
        bool ok = false;
        const int n = current.toInt(&ok);
        buttons[std::size_t(ok && n >= 1 && n <= 3 ? n - 1 : 0)]->setChecked(true);
        return std::pair{frame, ids};
    };
    auto [signs, signIds] = group(
        QStringLiteral("Разделитель рублей и копеек:"), RequestPrintOptions::kSignKey, ZR_SumRazdel,
        {QStringLiteral("100,01 \",\" (запятая)"), QStringLiteral("100.01 \".\" (точка)"),
         QStringLiteral("100-01 \"-\" (тире)")},
        o.ZR_SumRazdel);
    auto [zeros, zeroIds] =
        group(QStringLiteral("Нулевое значение (0):"), RequestPrintOptions::kZeroKey, ZR_SumNull,
              {QStringLiteral("0.00 0,00 0-00"), QStringLiteral("0"),
               QStringLiteral(" (\"пустое значение\")")},
              o.ZR_SumNull);
    connect(signIds, &QButtonGroup::idClicked, this,
            [this](int id) { form_.printOptions.ZR_SumRazdel = QString::number(id); });
    connect(zeroIds, &QButtonGroup::idClicked, this,
            [this](int id) { form_.printOptions.ZR_SumNull = QString::number(id); });

    int r = 0;
    for (const char* key : {"ZR_KBK", "ZR_Table_Del", "ZR_4_Raz_Full"}) {
        g->addWidget(boxOf(key), r++, 0, 1, 2);
    }
    g->addWidget(signs, r, 0);
    g->addWidget(zeros, r++, 1);
    g->addWidget(boxOf("ZR_Copy_Purpose"), r, 0);
    g->addWidget(boxOf("ZR_Copy_Purpose_Not_KBK"), r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Подписи в документе:"), m_Setting_Print), r++, 0);
    g->addWidget(boxOf("ZR_Ruk_Dol"), r, 0);
    g->addWidget(boxOf("ZR_Ruk_FIO"), r++, 1);
    g->addWidget(boxOf("ZR_Buch_Dol"), r, 0);
    g->addWidget(boxOf("ZR_Buch_FIO"), r++, 1);
    for (const char* key :
         {"ZR_Summ_Null", "ZR_KOD_IST_1", "ZR_Pl_Kod_SR", "ZR_Not_Kod_C", "ZR_Not_Kod_C_5"}) {
        g->addWidget(boxOf(key), r++, 0, 1, 2);
    }
    g->addWidget(boxOf("ZR_Not_Kod_C5"), r, 0);
    g->addWidget(boxOf("ZR_Not_Kod_C6"), r++, 1);
    QCheckBox* own = boxOf("Check2");
    own->setEnabled(false);
    g->addWidget(own, r, 0);
    m_Setting_Print_Close = button(m_Setting_Print, "Command2", "Закрыть");
    m_Setting_Print_Close->setToolTip(QStringLiteral("Настройки печати"));
    g->addWidget(m_Setting_Print_Close, r, 1, Qt::AlignRight);

    QCheckBox* target = boxOf("ZR_Not_Kod_C_5");
    // ZR_Not_Kod_C_5, with the underscore before the 5, opens and closes the two boxes
    // ZR_Not_Kod_C5 and ZR_Not_Kod_C6. It is run once by hand, because toggled reports later
    // changes and not the state loaded. Closing the two boxes leaves their values as they are.
    const auto followers = [this, boxOf](bool on) {
        boxOf("ZR_Not_Kod_C5")->setEnabled(on);
        boxOf("ZR_Not_Kod_C6")->setEnabled(on);
    };
    followers(target->isChecked());
    connect(target, &QCheckBox::toggled, this, followers);
    // Qt emits toggled before clicked, so the option already holds its new value when the first
    // source is renamed by it.
    connect(boxOf("ZR_KOD_IST_1"), &QCheckBox::clicked, this, [this] { nameFirstSource(); });
    connect(m_Setting_Print_Close, &QPushButton::clicked, this, [this] { closePrintSettings(); });
    m_Setting_Print->hide();
}

// raise() is needed because the panel shares its cells with the boxes and has to lie above them.
// The focus goes into the panel so that leaving it can be noticed and the panel hidden.
void CashRequestDialog::showPrintSettings() {
    m_Setting_Print->show();
    m_Setting_Print->raise();
    printBoxes.front().second->setFocus();
}

void CashRequestDialog::closePrintSettings() {
    m_Setting_Print->hide();
    cmdPrint->setFocus();
}

// Prints a stored request and answers whether the window may close. The input is taken from the
// editor, with the source as the list shows it, and is then given the key of the saved request.
bool CashRequestDialog::m_print(std::int64_t key) {
    RequestPrintInput in = RequestPrintInput::fromEditor(form_, m_KOD_IST_KBK->currentText());
    in.request = key;
    ChooseRequestForm choose = chooseForm;
    // Without a chooser set from outside, the forms are offered in a list window; leaving it
    // without a choice gives nothing.
    if (!choose) {
        choose = [this](const std::vector<QStringList>& rows,
                        const QString& current) -> std::optional<QString> {
            grids::form_select_any_arr list({}, {}, rows, 2, QStringLiteral("20,400"), current);
            const grids::SelectAnyArrResult r = grids::SelectAnyArrDialog::run(list, this);
            if (!r.m_Flag_SelectAny) {
                return std::nullopt;
            }
            return r.m_String_SelectAny;
        };
    }
    switch (printRequest(session_, in, form_.printOptions, choose)) {
        // The print asks for its settings: the panel is opened, and the window stays so that the
        // user can change them and print again.
        case RequestPrintResult::Settings:
            showPrintSettings();
            return false;
        case RequestPrintResult::Failed:
            return false;
        // A cancelled choice closes the window just as a finished print does, since print() saved
        // the request before coming here.
        case RequestPrintResult::Cancelled:
        case RequestPrintResult::Printed:
            break;
    }
    return true;
}

// Refreshes the basis fields and not the whole window, so values typed into the other boxes and
// not yet taken are left alone.
void CashRequestDialog::showBasis() {
    const CashRequestHeader& h = form_.header;
    m_VID_OSN->setText(h.VID_OSN);
    m_NOM_OSN->setText(h.NOM_OSN);
    m_DATE_OSN->set_value(h.DATE_OSN);
    m_OSN->setText(h.OSN);
    M_grid_panel1->setVisible(form_.basisListShown());
}

// Shows what the form has worked out. Amounts are written by moneyText, and takeBoxes relies on
// this when it compares a box's text with the header to see whether something was typed.
void CashRequestDialog::showTotals() {
    m_SUM_DOC->setText(moneyText(form_.m_SUM_DOC));
    m_SUM_V_NDS->setText(moneyText(form_.header.SUM_V_NDS));
    // While the box is being typed in it holds the own words.
    if (!m_PURPOSE->hasFocus()) {
        showInPurposeBox(form_.header.m_PURPOSE);
    }
}

void CashRequestDialog::showPurpose() {
    // While the own words are typed the counter tells what the whole purpose will come to,
    // since that is what the Treasury file limits.
    const QString text = m_PURPOSE->text();
    // With the focus in the box its text is just the user's words, so the form is asked for the
    // length they would have when composed. Without the focus the box already holds the composed
    // text, and its own length counts.
    const qsizetype n = m_PURPOSE->hasFocus() ? form_.composedLength(text) : text.trimmed().size();
    m_PURPOSE_Count->setText(QString::number(n));
    // Up to 199 characters are black, 200 to 210 orange as a warning, and 211 is the first length
    // that no longer fits and shows red.
    const char* colour = n >= 211 ? "red" : n >= 200 ? "orange" : "black";
    m_PURPOSE_Count->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
    QPalette p = m_PURPOSE->palette();
    p.setColor(QPalette::Base, text.isEmpty() ? QColor(255, 255, 128) : QColor(Qt::white));
    m_PURPOSE->setPalette(p);
}

// Stores the user's words, lets the form compose the header's purpose from them and shows the
// result. It expects the box to hold the own words: run on a composed text, it would take the
// added parts for words of the user.
void CashRequestDialog::takePurpose() {
    form_.m_purpose = m_PURPOSE->text().trimmed();
    // Without lines to compose from, the box keeps the own words rather than a purpose that
    // no longer holds them.
    if (!form_.m_update_purpose()) {
        form_.header.m_PURPOSE = form_.m_purpose;
    }
    showInPurposeBox(form_.header.m_PURPOSE);
}

void CashRequestDialog::showInPurposeBox(const QString& text) {
    showWhole(*m_PURPOSE, text, kPurposeTyped);
}

void CashRequestDialog::showRegisterKind(const QString& code) {
    Cls_txt_spr_enum_VidReestr->set_kod(code);
    // A stored code that the group no longer lists stays shown, so that a save keeps it.
    if (Cls_txt_spr_enum_VidReestr->key() == 0) {
        Cls_txt_spr_enum_VidReestr->set_im(code);
    }
}

// Seeds the hidden picker with the typed number, as the number to look for and as its text, and
// opens its list. What the picker holds afterwards goes to the form in any case, and the number,
// the register entry and its kind are shown again from the header.
void CashRequestDialog::chooseObligation() {
    controls::cls_txt_spr_dogovor& picker = *Cls_txt_spr_dogovor1;
    const QString typed = m_NOM_BO->text();
    picker.set_sved_bo_num(typed);
    picker.set_im(typed);
    picker.openList();
    form_.takeObligation(picker.key(), picker.get_im(), chk_ReesrNumKontrakt->isChecked());
    m_NOM_BO->setText(form_.header.NOM_BO);
    // A contract can bring a register number longer than may be typed, so it is shown whole and
    // not cut by the box.
    showWhole(*m_NOM_REESTR, form_.header.NOM_REESTR, kRegisterTyped);
    showRegisterKind(form_.header.VID_REESTR);
    showTotals();
}

// Opens the list of income codes near the box, with the present text as the starting value. A
// cancelled or blank choice leaves the box unchanged.
void CashRequestDialog::chooseKdoh(bool allRows) {
    controls::LookupRequest request{form_print_24_zr::kdohBook(session_.database(), allRows),
                                    m_KDOH->text()};
    const QPoint at = m_KDOH->mapTo(this, QPoint(10, 10));
    request.top = at.y();
    request.left = at.x();
    const auto chosen = lookup_.choose(request);
    // Set once the list has closed, whatever the choice was: keyPressEvent answers Ctrl+S and
    // Ctrl+P only while this flag is up.
    commandKeys_ = true;
    if (chosen && !chosen->trimmed().isEmpty()) {
        m_KDOH->setText(*chosen);
    }
}

void CashRequestDialog::keyPressEvent(QKeyEvent* event) {
    // The modifiers must be Ctrl alone, so Ctrl+Shift+S goes on to QDialog. The keys click the
    // buttons and so take the same path as the mouse, but the focus stays in the box being typed
    // in.
    if (commandKeys_ && event->modifiers() == Qt::ControlModifier &&
        (event->key() == Qt::Key_S || event->key() == Qt::Key_P)) {
        (event->key() == Qt::Key_S ? cmdSave : cmdPrint)->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returning true ends the event before the box sees it, which is done for the keys and clicks that
// open a list. The purpose's focus events are handled and still passed on, because the box needs
// them for its cursor and selection.
bool CashRequestDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_KDOH) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_F1 || key == Qt::Key_F2) {
                // F1 opens the list with allRows off and F2 with it on; the right button does the
                // same as F1.
                chooseKdoh(key == Qt::Key_F2);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            chooseKdoh(false);
            return true;
        }
    }
    if (watched == m_NOM_BO && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        chooseObligation();
        return true;
    }
    if (watched == m_PURPOSE) {
        if (event->type() == QEvent::FocusIn) {
            // On entry the composed text gives way to the user's words, so codes and VAT added by
            // the form are not edited as if they had been typed. Leaving the box composes the text
            // again.
            showInPurposeBox(form_.m_purpose);
        } else if (event->type() == QEvent::FocusOut) {
            takePurpose();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Takes the typed rate into the header and has the totals worked out anew. A refused text is
// replaced by the header's rate, so the box does not keep a value that the form does not hold.
bool CashRequestDialog::takeRate() {
    const auto rate = typedAmount(m_Stavka_NDS->text());
    // A rate of -100 or below leaves no VAT to compute (the sum would be divided by zero).
    if (rate && *rate <= Money::fromWhole(-100)) {
        session_.ui().messageBox(QStringLiteral("Ставка НДС должна быть больше -100"),
                                 ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        m_Stavka_NDS->setText(moneyText(form_.header.Stavka_NDS));
        return false;
    }
    if (!rate) {
        session_.ui().messageBox(
            QStringLiteral("Ставка НДС указывается числом с двумя знаками после запятой"),
            ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        m_Stavka_NDS->setText(moneyText(form_.header.Stavka_NDS));
        return false;
    }
    form_.header.Stavka_NDS = *rate;
    form_.refreshTotals();
    return true;
}

bool CashRequestDialog::takeVat() {
    const auto vat = typedAmount(m_SUM_V_NDS->text());
    if (!vat) {
        session_.ui().messageBox(
            QStringLiteral("Сумма НДС указывается числом с двумя знаками после запятой"),
            ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        m_SUM_V_NDS->setText(moneyText(form_.header.SUM_V_NDS));
        return false;
    }
    // Passing through the box without changing the amount ends here, so the purpose is not
    // composed again for nothing.
    if (*vat == form_.header.SUM_V_NDS) {
        return true;
    }
    form_.header.SUM_V_NDS = *vat;
    form_.m_update_purpose();
    showTotals();
    return true;
}

// Checks the boxes and copies them into the header; false means that the user has been told and
// the caller must stop. The copying begins before the two length checks, so a refusal there leaves
// the header partly updated. The next successful call copies everything again.
bool CashRequestDialog::takeBoxes() {
    // Enter and Ctrl+S press the save and leave the focus in its box: a date typed there is
    // checked first, as when the box is left.
    if (!controls::cls_date::takeFocused(*this)) {
        return false;
    }
    // Ctrl+S leaves the focus in the VAT box typed in as well: what it holds is taken, or
    // refused, as when it is left, so that the purpose carries the VAT written.
    if (m_Stavka_NDS->hasFocus() && m_Stavka_NDS->text() != moneyText(form_.header.Stavka_NDS) &&
        !takeRate()) {
        return false;
    }
    if (m_SUM_V_NDS->hasFocus() && m_SUM_V_NDS->text() != moneyText(form_.header.SUM_V_NDS) &&
        !takeVat()) {
        return false;
    }
    CashRequestHeader& h = form_.header;
    // Read after the two steps above, which may have rewritten these boxes. Both amounts are
    // parsed before the first field of the header is set, so an unreadable one leaves the header's
    // other fields alone.
    const auto rate = typedAmount(m_Stavka_NDS->text());
    const auto vat = typedAmount(m_SUM_V_NDS->text());
    if (!rate || !vat) {
        session_.ui().messageBox(
            QStringLiteral("Ставка и сумма НДС указываются числом с двумя знаками после запятой"),
            ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        (rate ? m_SUM_V_NDS : m_Stavka_NDS)->setFocus();
        return false;
    }
    h.UBP_PAY = m_UBP_PAY->m_get_org();
    h.ID_RCP = m_RCP->m_get_org();
    // The first character of the entry is the code: "3 - электронно" is stored as "3".
    h.VID_PL = m_VID_PL->currentText().left(1);
    h.KOD_IST_KBK = m_KOD_IST_KBK->currentText().left(1);
    h.KOD_INCOME = m_KOD_INCOME->currentData().toString().trimmed();
    h.TYPE_AP = m_TYPE_AP->isChecked();
    h.TYPE = m_TYPE->isChecked();
    h.m_Upd_NDS = m_Upd_NDS->isChecked();
    h.Stavka_NDS = *rate;
    h.SUM_V_NDS = *vat;
    // While the focus is in the box it holds the own words, and the composed purpose has to be
    // made now. Otherwise it was already made when the box was left. The VAT fields are set above,
    // so the composition can use them.
    if (m_PURPOSE->hasFocus()) {
        takePurpose();
    }
    // The column and the Treasury's file hold 210 characters: a longer purpose would lose its
    // end unseen.
    if (h.m_PURPOSE.size() > kPurposeTyped) {
        session_.ui().messageBox(
            QStringLiteral("Назначение платежа длиннее %1 символов (%2): сократите текст "
                           "назначения или не выводите в него КБК")
                .arg(kPurposeTyped)
                .arg(h.m_PURPOSE.size()),
            ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        // The first page is brought forward before the focus is set, because the refusal may come
        // while the page of lines is open.
        pages->setCurrentIndex(0);
        m_PURPOSE->setFocus();
        return false;
    }
    // The box itself may hold more than its typing limit after a contract was chosen. A number of
    // 25 characters passes here, and one of 31 is refused.
    if (m_NOM_REESTR->text().size() > kRegisterHeld) {
        session_.ui().messageBox(
            QStringLiteral("Реестровый номер длиннее %1 символов: заявка его не вместит")
                .arg(kRegisterHeld),
            ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        pages->setCurrentIndex(0);
        m_NOM_REESTR->setFocus();
        return false;
    }
    h.ZR_Purpose_KBK = ZR_Purpose_KBK->isChecked();
    h.ORDER_PL = m_ORDER_PL->text();
    h.NOM_BO = m_NOM_BO->text();
    h.DATE_ISP = m_DATE_ISP->get_value();
    h.NOM_REESTR = m_NOM_REESTR->text();
    h.VID_REESTR = Cls_txt_spr_enum_VidReestr->get_kod().trimmed();
    h.ID_DOC = m_ID_DOC->text();
    h.Vne_bud = m_VneBud->isChecked();
    h.VID_OSN = m_VID_OSN->text();
    h.NOM_OSN = m_NOM_OSN->text();
    h.DATE_OSN = m_DATE_OSN->get_value();
    h.OSN = m_OSN->text();
    h.OSN_PLAT = m_OSN_PLAT[1]->isChecked()   ? QStringLiteral("1")
                 : m_OSN_PLAT[2]->isChecked() ? QStringLiteral("2")
                                              : QString();
    h.PAYSTATUS = m_PAYSTATU->get_kod().trimmed();
    h.KDOH = m_KDOH->text();
    h.OKATO = m_OKATO->text();
    h.OSN_PL = m_OSN_PL->get_kod().trimmed();
    h.NAL_PER = m_NAL_PER->text();
    h.NOM_DOK = m_NOM_DOK->text();
    h.DATE_DOK = m_DATE_DOK->text();
    h.TYPE_PL = m_TYPE_PL->get_kod().trimmed();
    h.DOL_RUK = m_DOL_RUK->text();
    h.NAME_RUK = m_NAME_RUK->text();
    h.DOL_BUH = m_DOL_BUH->text();
    h.NAME_BUH = m_NAME_BUH->text();
    // The open tab is stored as part of the request, counted from 1.
    h.Mode_Doc = m_Doc_Panel->currentIndex() + 1;
    return true;
}

void CashRequestDialog::save() {
    // A refused write has been reported by the error handler; the window stays so that
    // nothing typed is lost.
    if (takeBoxes() && form_.cmdSave()) {
        accept();
    }
}

// Saves first, because the print works from the key of a stored request. The request stays saved
// when the print fails or asks for its settings; in those cases the window remains open.
void CashRequestDialog::print() {
    if (!takeBoxes()) {
        return;
    }
    const auto key = form_.cmdSave(true);
    if (key && print_ && print_(*key)) {
        accept();
    }
}

// QDialog sends Esc and the closing of the window here as well as the cancel button, so the form's
// cmdCancel runs for each of these ways out.
void CashRequestDialog::reject() {
    form_.cmdCancel();
    QDialog::reject();
}

// Makes the function through which the form asks for a template. It keeps a reference to the
// session and the bare parent pointer, so both have to outlive it. A window closed without an
// answer gives the number 0, so the form gets a value in either case.
form_print_24_zr::TemplatePicker templatePicker(shell::Session& session, QWidget* parent,
                                                const CashRequestDialog::ExecDialog& execDialog) {
    return [&session, parent, execDialog](std::int64_t standOn, const QString& kbk,
                                          const QString& proposed) -> shell::XValue {
        const auto answer = reference::openSlovarTemplates(
            session, {QStringLiteral("ZR_Template_Docum"), qlonglong(standOn), true, {}, kbk, {}},
            proposed, parent, execDialog);
        return answer.value_or(shell::XValue(0));
    };
}

// The form is declared before the window and so outlives it, which the window's destructor needs.
// The answer of the window itself is not used: the form's G_Return tells the outcome, and it is
// read after Destroy.
std::int64_t openCashRequest(shell::Session& session, std::int64_t documentKey, bool tmpMode,
                             const QString& number, const QDate& date, const QString& account,
                             QWidget* parent, const CashRequestDialog::ExecDialog& execDialog) {
    form_print_24_zr form(session);
    // The picker has to be in place before Init, which may already ask for a template. There is no
    // request window yet, so the caller's window is the parent.
    form.openingPicker = templatePicker(session, parent, execDialog);
    form.Init(documentKey, tmpMode, number, date, account);
    CashRequestDialog dialog(form, session, execDialog, parent);
    // Set after the construction, because the line editor needs the finished window as its parent.
    // The reference to the window holds for as long as the window can call this.
    dialog.openLine = [&session, &dialog, execDialog](std::int64_t posting, std::int64_t line,
                                                      bool tmp, const QString& purpose) {
        return openRequestLine(session, posting, line, tmp, purpose, &dialog, execDialog);
    };
    execDialog(dialog);
    form.Destroy();
    return form.G_Return();
}

}  // namespace vorn::treasury
