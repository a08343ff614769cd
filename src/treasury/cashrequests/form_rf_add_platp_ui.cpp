/*
 * Builds the dialog that edits one withdrawal request and connects it to the form object that
 * holds the data and the rules. Values travel both ways through one pair of methods: showHeader
 * paints the form's header into the controls, takeHeader reads the controls back. Handlers that
 * repaint the header first take it, then call the form, then repaint, because a repaint overwrites
 * whatever has been typed. Focus moves drive the side panels: the event filter tells the form
 * which person or field was entered or left, and showPanels follows the form's answer. The two
 * free functions at the end run the whole exchange for a caller and adapt a registered form into
 * the line editor callback.
 */
#include "treasury/cashrequests/form_rf_add_platp_ui.h"

#include "reference/form_slovar_templates_ui.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "treasury/records/editor_boxes_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/controls/requisites_lookups_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/form_select_any.h"
#include "ui/grids/form_select_any_ui.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

using Mode = form_rf_add_platp::Mode;
using shell::XValue;

// The name under which lineEditorByName asks the form registry for the editor of a single line.
const QString kLineEditor = QStringLiteral("form_rf_add_zayvka_table");

// Makes an empty read-only grid owned by its parent. One whole row is selected at a time, because
// the handlers below work on a single current row and pass its index to the form.
QTableWidget* table(QWidget* parent, const char* name, const QStringList& headers) {
    auto* t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    return t;
}

QWidget* panel(QWidget* parent, const char* name) {
    auto* p = new QGroupBox(parent);
    p->setObjectName(QString::fromLatin1(name));
    return p;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here.
// lookup_ and records_ are given the member execDialog_, as the parameter has been moved from, and
// context_ is given lookup_, so those declarations must keep that order.
WithdrawalDialog::WithdrawalDialog(form_rf_add_platp& form, shell::Session& session,
                                   QWidget* parent, ExecDialog execDialog, OpenLine openLine)
    : QDialog(parent),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      openLine_(std::move(openLine)),
      lookup_(session, this, execDialog_),
      records_(session, this, nullptr, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      utility_(session, this) {
    setObjectName(QStringLiteral("form_rf_add_platp"));
    setWindowTitle(form.caption());
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const auto datePanel = [this](QWidget* page, const char* name) {
        auto* d = new panels::m_date_panel(utility_.ad_main_functions1, page);
        d->setObjectName(QString::fromLatin1(name));
        d->setMinimumWidth(190);
        refuseImpossibleDates(*d, session_.ui());
        return d;
    };
    // A second kind of date control, started from the session's date. It is not an m_date_panel,
    // so the loop at the top of takeHeader, which commits an edit in progress, does not cover the
    // dates made here.
    const auto dateBox = [this](QWidget* page, const char* name) {
        auto* d = new panels::paneldate(session_.odate, page);
        panels::tellCorrections(*d, session_.ui());
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };

    // The header.
    m_Num = codeBox(this, "m_Num", 10);
    m_Date = datePanel(this, "m_Date");
    m_VidPL = new QComboBox(this);
    m_VidPL->setObjectName(QStringLiteral("m_VidPL"));
    // The order of these texts matters. takeHeader stores the first character of the chosen text
    // and showHeader uses that digit as the index, so the text at index 2 has to begin with 2 for
    // a stored value to come back as the same row.
    m_VidPL->addItems(form_rf_add_platp::kPaymentKinds);
    m_lsch = new QComboBox(this);
    m_lsch->setObjectName(QStringLiteral("m_lsch"));
    // Has to come before the lines that follow: lineEdit() is null until the box is editable, and
    // a completer can be set only on an editable box.
    m_lsch->setEditable(true);
    m_lsch->lineEdit()->setMaxLength(20);
    controls::refuseLongPastes(*m_lsch->lineEdit());
    QStringList accounts;
    for (const auto& a : form.accounts()) {
        // The row shows account and name together, while the bare account goes into the item data,
        // from which the activated handler below puts it into the edit field.
        m_lsch->addItem(a.rsch + QStringLiteral("  ") + a.name, a.rsch);
        accounts << a.rsch;
    }
    // Typing is completed from the accounts alone: the list's own completion would add the
    // name shown beside the account, and the box would store that as the account.
    auto* completer = new QCompleter(accounts, m_lsch);
    // Inline completion writes the rest of a matching account into the field itself instead of
    // opening a popup.
    completer->setCompletionMode(QCompleter::InlineCompletion);
    m_lsch->setCompleter(completer);
    // The box shows the account alone, whichever row was chosen.
    connect(m_lsch, &QComboBox::activated, this,
            [this](int i) { m_lsch->setEditText(m_lsch->itemData(i).toString()); });
    yellowWhileEmpty(m_lsch->lineEdit());
    m_KOD_PPP = codeBox(this, "m_KOD_PPP", 3);
    m_Name_RCP = requisitesPicker(context_, session_, this, execDialog_, this, "m_Name_RCP", 3);
    m_Name_RCP_Pay =
        requisitesPicker(context_, session_, this, execDialog_, this, "m_Name_RCP_Pay", 3);
    m_Name_RCP->state.m_c_str_emty_org = QString();
    m_Name_RCP_Pay->state.m_c_str_emty_org =
        QStringLiteral("ФК берётся из бюджетных реквизитов клиента");
    // Shown again with these texts: a choice of no row takes them.
    m_Name_RCP->m_set_org(qlonglong(0));
    m_Name_RCP_Pay->m_set_org(qlonglong(0));
    m_Null = new QCheckBox(QStringLiteral("Внебюджетная деятельность"), this);
    m_Null->setObjectName(QStringLiteral("m_Null"));

    // The cheque.
    m_CheckPanel = panel(this, "m_CheckPanel");
    m_Summa = lineBox(m_CheckPanel, "m_Summa", 20);
    // The sum is derived: showGrid fills it with the form's total of the lines, and takeHeader
    // does not read it back.
    m_Summa->setReadOnly(true);
    m_Ser = lineBox(m_CheckPanel, "m_Ser", 30);
    m_Nom = lineBox(m_CheckPanel, "m_Nom", 15);
    m_CheckDate = dateBox(m_CheckPanel, "m_CheckDate");
    {
        auto* g = new QHBoxLayout(m_CheckPanel);
        g->addWidget(new QLabel(QStringLiteral("Сумма:"), m_CheckPanel));
        g->addWidget(m_Summa);
        g->addWidget(new QLabel(QStringLiteral("серия:"), m_CheckPanel));
        g->addWidget(m_Ser);
        g->addWidget(new QLabel(QStringLiteral("номер:"), m_CheckPanel));
        g->addWidget(m_Nom);
        g->addWidget(new QLabel(QStringLiteral("Дата:"), m_CheckPanel));
        g->addWidget(m_CheckDate);
    }

    // The persons and their panels.
    m_Poluch = lineBox(this, "m_Poluch", 50);
    m_ClearPoluch = new QPushButton(this);
    m_ClearPoluch->setObjectName(QStringLiteral("m_ClearPoluch"));
    m_ClearPoluch->setFixedWidth(24);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter pressed in a
    // field could trigger this one and clear the recipient.
    m_ClearPoluch->setAutoDefault(false);
    m_PoluchPanel = panel(this, "m_PoluchPanel");
    m_PoluchDolg = lineBox(m_PoluchPanel, "m_Dolg", 50);
    m_NameDoc = lineBox(m_PoluchPanel, "m_NameDoc", 254);
    m_DocNum = lineBox(m_PoluchPanel, "m_DocNum", 20);
    m_DocOrg = lineBox(m_PoluchPanel, "m_DocOrg", 254);
    m_DocDate = dateBox(m_PoluchPanel, "m_DocDate");
    {
        auto* f = new QFormLayout(m_PoluchPanel);
        f->addRow(QStringLiteral("Должность:"), m_PoluchDolg);
        f->addRow(QStringLiteral("Документ:"), m_NameDoc);
        f->addRow(QStringLiteral("Номер документа:"), m_DocNum);
        f->addRow(QStringLiteral("Орг., выдавшая документ:"), m_DocOrg);
        f->addRow(QStringLiteral("Дата:"), m_DocDate);
    }
    // Makes a panel with a single post box and hands the box back through the reference. These
    // boxes and the recipient's post box share the object name m_Dolg, so a search by object name
    // has to start from the panel to find the right one.
    const auto postPanel = [this](const char* name, QLineEdit*& post) {
        QWidget* p = panel(this, name);
        post = lineBox(p, "m_Dolg", 50);
        auto* f = new QFormLayout(p);
        f->addRow(QStringLiteral("Должность:"), post);
        return p;
    };
    m_Ruk = lineBox(this, "m_Ruk", 50);
    m_RukPanel = postPanel("m_RukPanel", m_RukDolg);
    m_GlavBuh = lineBox(this, "m_GlavBuh", 50);
    m_GlavBuhPanel = postPanel("m_GlavBuhPanel", m_GlavBuhDolg);
    m_Ispol = lineBox(this, "m_Ispol", 50);
    m_IspolPanel = postPanel("m_IspolPanel", m_IspolDolg);
    m_IspDa = dateBox(this, "m_IspDa");
    m_Comm = lineBox(this, "m_Comm", 254);

    m_Docum_Dop_Pole = panel(this, "m_Docum_Dop_Pole");
    m_NAME_BUD = lineBox(m_Docum_Dop_Pole, "m_NAME_BUD", 254);
    m_DATE_LIM = datePanel(m_Docum_Dop_Pole, "m_DATE_LIM");
    m_NUM_BO = lineBox(m_Docum_Dop_Pole, "m_NUM_BO", 16);
    m_DATE_CHECH_LIM = datePanel(m_Docum_Dop_Pole, "m_DATE_CHECH_LIM");
    // This control is hidden and gets no row in the layout. It serves as the engine behind
    // budgetObligation, which loads it with the number on screen, opens its list and reads the
    // result.
    bo_ = new controls::cls_txt_spr_dogovor(context_, records_, m_Docum_Dop_Pole);
    bo_->set_sved_bo_flag(true);
    bo_->hide();
    {
        auto* f = new QFormLayout(m_Docum_Dop_Pole);
        f->addRow(QStringLiteral("Наименовани бюджета:"), m_NAME_BUD);
        f->addRow(QStringLiteral("Предельная дата исполнения:"), m_DATE_LIM);
        auto* bo = new QLabel(QStringLiteral("Номер бюджетного обязательства:"), m_Docum_Dop_Pole);
        bo->setObjectName(QStringLiteral("m_NUM_BO_label"));
        // A right click on the label opens the same list as one on the box. The label is a local
        // variable, so the event filter recognises it by the object name set above; renaming it
        // there would cut the link.
        bo->installEventFilter(this);
        f->addRow(bo, m_NUM_BO);
        f->addRow(QStringLiteral("Срок действия чека:"), m_DATE_CHECH_LIM);
    }
    // Suppresses the edit box's own context menu, since the right button is used by the event
    // filter to open the list of obligations.
    m_NUM_BO->setContextMenuPolicy(Qt::PreventContextMenu);
    m_NUM_BO->installEventFilter(this);

    m_Date_DocLabel = new QLabel(QStringLiteral("Дата проводки:"), this);
    m_Date_Doc = datePanel(this, "m_Date_Doc");

    // The list of remembered persons.
    m_List = panel(this, "m_List");
    m_ListTitle = new QLabel(QStringLiteral("Список людей:"), m_List);
    m_ListGrid = table(m_List, "m_ListGrid", {QStringLiteral("ФИО"), QStringLiteral("Должность")});
    // Clicking the list must not take the focus from the person's box. Otherwise the box would get
    // a FocusOut, and leftPerson would run before the clicked row reaches picked.
    m_ListGrid->setFocusPolicy(Qt::NoFocus);
    m_ListClose = formButton(m_List, "m_ListClose", "X");
    m_ListDelete = formButton(m_List, "m_ListDelete", "Удалить");
    // The same holds for the two list buttons: the focus stays in the person's box while the list
    // is closed or a person is deleted from it.
    m_ListClose->setFocusPolicy(Qt::NoFocus);
    m_ListDelete->setFocusPolicy(Qt::NoFocus);
    {
        auto* v = new QVBoxLayout(m_List);
        auto* top = new QHBoxLayout;
        top->addWidget(m_ListTitle, 1);
        top->addWidget(m_ListDelete);
        top->addWidget(m_ListClose);
        v->addLayout(top);
        v->addWidget(m_ListGrid, 1);
    }

    // The lines.
    m_Grild = table(this, "m_Grild",
                    {QStringLiteral("Номер"), QStringLiteral("Код"),
                     QStringLiteral("Код_бюд_классификации"), QStringLiteral("Сумма"),
                     QStringLiteral("Назначение_платежа"), QStringLiteral("Примечание")});
    m_ButAddLine = formButton(this, "m_ButAddLine", "Добавить...");
    m_ButEditLine = formButton(this, "m_ButEditLine", "Редактировать...");
    m_ButDelLine = formButton(this, "m_ButDelLine", "Удалить");
    m_ButCopyLine = formButton(this, "m_ButCopyLine", "Копировать...");
    m_ButTemplate = formButton(this, "m_ButTemplate", "Шаблон");
    m_ButAdd = formButton(this, "m_ButAdd", "Сохранить");
    m_ButCancel = formButton(this, "m_ButCancel", "Отменить");
    // Without a line editor callback the buttons that need one are disabled, while deleting a line
    // stays possible because the form does it alone.
    const bool lineEditorBuilt = static_cast<bool>(openLine_);
    for (QPushButton* b : {m_ButAddLine, m_ButEditLine, m_ButCopyLine}) {
        b->setEnabled(lineEditorBuilt);
    }
    // Enabled once the window is given the templates.
    m_ButTemplate->setEnabled(false);
    // Pressing this button leaves the focus where it was, so takeHeader still finds a date panel
    // that is being edited and commits it before the template is applied.
    m_ButTemplate->setFocusPolicy(Qt::NoFocus);
    connect(m_ButTemplate, &QPushButton::clicked, this, [this] {
        if (!templates_) {
            return;
        }
        // What has been typed goes into the form first. The template then works on current values,
        // and the showHeader that follows does not replace typed text with older header values.
        takeHeader();
        templates_->m_setdocumtemplate(form_, std::nullopt, picker_);
        showHeader();
        showPanels();
        m_Num->setFocus();
    });

    // The layout: the header on the left, the panels and the list on the right, the lines
    // below.
    auto* left = new QFormLayout;
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(m_Num);
    numberRow->addWidget(new QLabel(QStringLiteral("Дата:"), this));
    numberRow->addWidget(m_Date);
    numberRow->addWidget(new QLabel(QStringLiteral("Вид платежа:"), this));
    numberRow->addWidget(m_VidPL);
    numberRow->addStretch(1);
    left->addRow(QStringLiteral("Номер заявки:"), numberRow);
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(m_lsch, 1);
    accountRow->addWidget(new QLabel(QStringLiteral("Код по БК:"), this));
    accountRow->addWidget(m_KOD_PPP);
    left->addRow(QStringLiteral("Лицевой счёт:"), accountRow);
    left->addRow(QStringLiteral("Наименование клиента:"), m_Name_RCP);
    left->addRow(QStringLiteral("Наименование органа ФК:"), m_Name_RCP_Pay);
    left->addRow(QString(), m_Null);
    left->addRow(m_CheckPanel);
    auto* recipientRow = new QHBoxLayout;
    recipientRow->addWidget(m_Poluch, 1);
    recipientRow->addWidget(m_ClearPoluch);
    left->addRow(QStringLiteral("Получатель:"), recipientRow);
    left->addRow(QStringLiteral("Руководитель:"), m_Ruk);
    left->addRow(QStringLiteral("Главный бухгалтер:"), m_GlavBuh);
    auto* executorRow = new QHBoxLayout;
    executorRow->addWidget(m_Ispol, 1);
    executorRow->addWidget(new QLabel(QStringLiteral("Дата:"), this));
    executorRow->addWidget(m_IspDa);
    left->addRow(QStringLiteral("Исполнитель:"), executorRow);
    left->addRow(QStringLiteral("Специальные указания:"), m_Comm);
    auto* postingRow = new QHBoxLayout;
    postingRow->addWidget(m_Date_Doc);
    postingRow->addStretch(1);
    left->addRow(m_Date_DocLabel, postingRow);

    auto* right = new QVBoxLayout;
    // The panels share one column. Hidden widgets take no room in a layout, so whichever of them
    // showPanels leaves visible moves up to the top.
    for (QWidget* w : {m_PoluchPanel, m_RukPanel, m_GlavBuhPanel, m_IspolPanel, m_Docum_Dop_Pole}) {
        right->addWidget(w);
    }
    right->addWidget(m_List, 1);
    right->addStretch(0);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addLayout(right, 2);
    auto* lineButtons = new QHBoxLayout;
    for (QPushButton* b : {m_ButAddLine, m_ButEditLine, m_ButDelLine, m_ButCopyLine}) {
        lineButtons->addWidget(b);
    }
    lineButtons->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ButTemplate);
    buttons->addStretch(1);
    buttons->addWidget(m_ButAdd);
    buttons->addWidget(m_ButCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_Grild, 1);
    layout->addLayout(lineButtons);
    layout->addLayout(buttons);

    for (QLineEdit* b :
         {m_Ser, m_Nom, m_Poluch, m_Ruk, m_Ispol, m_NameDoc, m_DocNum, m_DocOrg, m_NAME_BUD}) {
        yellowWhileEmpty(b);
    }
    // The date panel is not a line edit, so yellowWhileEmpty cannot take it; its light yellow is
    // set through the panel's own state.
    m_DATE_CHECH_LIM->state().m_ncolor = controls::ColourNumber::fromRgb(255, 255, 128);

    // Which list and panels the focus entering a control gives.
    const std::optional<int> none;
    // An empty mode is still an entry: the filter hands it to m_viewlist, as it does Mode::kNone
    // for the next group. A control missing from the map changes nothing when entered. That is why
    // the recipient's post and document boxes are left out, and their panel stays as it is while
    // the user moves through it.
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_Num, m_Date, m_VidPL, m_Comm, m_ButAddLine, m_ButEditLine, m_ButDelLine,
             m_ButCopyLine, m_ButTemplate, m_ButAdd, m_ButCancel, m_ClearPoluch}) {
        focusModes_[w] = none;
    }
    for (QWidget* w : {static_cast<QWidget*>(m_Ser), static_cast<QWidget*>(m_Nom),
                       static_cast<QWidget*>(m_RukDolg), static_cast<QWidget*>(m_GlavBuhDolg),
                       static_cast<QWidget*>(m_IspolDolg), static_cast<QWidget*>(m_Grild)}) {
        focusModes_[w] = int(Mode::kNone);
    }
    focusModes_[m_Poluch] = int(Mode::kRecipient);
    focusModes_[m_Ruk] = int(Mode::kHead);
    focusModes_[m_GlavBuh] = int(Mode::kAccountant);
    focusModes_[m_Ispol] = int(Mode::kExecutor);
    focusModes_[m_CheckDate] = int(Mode::kExtras);
    for (const auto& [w, mode] : focusModes_) {
        w->installEventFilter(this);
    }
    // The focus of a composite control lands on one of its inner widgets, and an event filter sees
    // only the objects it is installed on. The inner widgets are therefore registered too, with
    // the mode of their panel. Children created after this point would not be covered.
    for (QWidget* w : m_Date->findChildren<QWidget*>()) {
        focusModes_[w] = none;
        w->installEventFilter(this);
    }
    for (QWidget* w : m_CheckDate->findChildren<QWidget*>()) {
        focusModes_[w] = int(Mode::kExtras);
        w->installEventFilter(this);
    }
    // Leaving a person records it.
    leavePersons_[m_Poluch] = Mode::kRecipient;
    // A second map, used for FocusOut, says whose data is recorded when a box is left. Post and
    // document boxes map to the person they belong to, so leaving the head's post counts as
    // leaving the head.
    leavePersons_[m_Ruk] = Mode::kHead;
    leavePersons_[m_RukDolg] = Mode::kHead;
    leavePersons_[m_GlavBuh] = Mode::kAccountant;
    leavePersons_[m_Ispol] = Mode::kExecutor;
    for (QWidget* w : {static_cast<QWidget*>(m_PoluchDolg), static_cast<QWidget*>(m_NameDoc),
                       static_cast<QWidget*>(m_DocNum), static_cast<QWidget*>(m_DocOrg)}) {
        leavePersons_[w] = Mode::kRecipient;
    }
    // Some boxes are in both maps and get the filter a second time. Qt does not stack the same
    // filter twice on one object, so each event still arrives once.
    for (const auto& [w, mode] : leavePersons_) {
        w->installEventFilter(this);
    }

    showHeader();

    // Reactions come after the stored values are shown.
    m_Date->state().m_interactive_change = [this] {
        // While showHeader fills the controls, a change of date is not the user's and must not
        // reach the form.
        if (showing_) {
            return;
        }
        form_.requestDateSet(m_Date->m_getdata());
        // The form may have adjusted the posting date along with the request date, so that control
        // is read back from the form instead of being left with its old value.
        m_Date_Doc->m_setdata(XValue(form_.m_Date_Doc));
    };
    m_Name_RCP->state.m_name_org_interactive_change = [this](std::int64_t key, std::int64_t) {
        if (showing_) {
            return true;
        }
        // The account on screen may have been typed since the last takeHeader, so it is handed
        // over before the form decides. If clientChosen answers true, the form's account is shown
        // and the focus goes there for the user to check or change.
        form_.header.LS_PAY = m_lsch->currentText();
        if (form_.clientChosen(key)) {
            m_lsch->setEditText(form_.header.LS_PAY);
            m_lsch->setFocus();
        }
        return true;
    };
    // textEdited reports the user's typing only. The setText calls in showHeader and in typed do
    // not raise it, so these handlers cannot call themselves again.
    connect(m_Poluch, &QLineEdit::textEdited, this, [this] { typed(m_Poluch, Mode::kRecipient); });
    connect(m_Ruk, &QLineEdit::textEdited, this, [this] { typed(m_Ruk, Mode::kHead); });
    connect(m_GlavBuh, &QLineEdit::textEdited, this,
            [this] { typed(m_GlavBuh, Mode::kAccountant); });
    connect(m_Ispol, &QLineEdit::textEdited, this, [this] { typed(m_Ispol, Mode::kExecutor); });
    connect(m_ListGrid, &QTableWidget::cellClicked, this, [this](int row, int) { picked(row); });
    connect(m_ListClose, &QPushButton::clicked, this, [this] { m_List->hide(); });
    connect(m_ListDelete, &QPushButton::clicked, this, [this] {
        // Takes the typed values before the form changes its list. The row passed on is -1 when
        // the list has no current row; showPanels afterwards refills the list if the form still
        // wants it shown.
        takeHeader();
        form_.deletePerson(m_ListGrid->currentRow());
        showPanels();
    });
    connect(m_ClearPoluch, &QPushButton::clicked, this, [this] {
        takeHeader();
        form_.clearRecipient();
        showHeader();
        m_Poluch->setFocus();
    });
    // This fires for more than clicks: showGrid can raise it too when it removes or selects rows,
    // so the form may be told of a row in the middle of a repaint. The row is -1 when no cell is
    // current.
    connect(m_Grild, &QTableWidget::currentCellChanged, this,
            [this](int row) { form_.setCurrentRow(row); });
    connect(m_Grild, &QTableWidget::cellDoubleClicked, this, [this] {
        // A double click works even where the buttons are disabled, so the callback is checked
        // here as well as the current line.
        if (openLine_ && form_.currentLine()) {
            lineEditor({-1, qlonglong(*form_.currentLine())});
        }
    });
    // An empty argument list means a new line. Editing passes -1 and the line's key, and copying
    // adds true after them; lineEditor puts the lines cursor in front in each case.
    connect(m_ButAddLine, &QPushButton::clicked, this, [this] { lineEditor({}); });
    connect(m_ButEditLine, &QPushButton::clicked, this, [this] {
        if (form_.currentLine()) {
            lineEditor({-1, qlonglong(*form_.currentLine())});
        }
    });
    connect(m_ButCopyLine, &QPushButton::clicked, this, [this] {
        if (form_.currentLine()) {
            lineEditor({-1, qlonglong(*form_.currentLine()), true});
        }
    });
    connect(m_ButDelLine, &QPushButton::clicked, this, &WithdrawalDialog::deleteLine);
    connect(m_ButAdd, &QPushButton::clicked, this, &WithdrawalDialog::save);
    connect(m_ButCancel, &QPushButton::clicked, this, &WithdrawalDialog::reject);
    pressOn(this, QKeySequence(Qt::CTRL | Qt::Key_S), m_ButAdd);
    controls::takeProgramKeys(*this);

    showGrid();
    showPanels();
    m_Num->setFocus();
    // expandedTo takes the larger value in each direction, so a size hint of 900 by 800 opens the
    // window at 1100 by 800.
    resize(sizeHint().expandedTo(QSize(1100, 760)));
}

WithdrawalDialog::~WithdrawalDialog() = default;

// Paints the form's header into the controls, replacing their contents. A caller that must keep
// what was typed runs takeHeader first. showing_ is raised for the duration, and the date and
// client handlers return early while it is set.
void WithdrawalDialog::showHeader() {
    showing_ = true;
    const WithdrawalHeader& h = form_.header;
    m_Num->setText(h.Num_ZVK);
    m_Date->m_setdata(XValue(h.Date_ZVK));
    // A stored "2" selects index 2 and an empty value selects index 3. A first character that is
    // not a digit converts to 0 and so selects the first row.
    m_VidPL->setCurrentIndex(h.Vid_PL.isEmpty() ? 3 : h.Vid_PL.left(1).toInt());
    m_lsch->setEditText(h.LS_PAY);
    m_KOD_PPP->setText(h.GLAVA_GRBS);
    m_Name_RCP->m_set_org(qlonglong(h.ID_Org_RCP));
    m_Name_RCP_Pay->m_set_org(qlonglong(h.ID_Org_PAY));
    m_Null->setChecked(h.Table_Null);
    m_Ser->setText(h.Check_Ser);
    m_Nom->setText(h.Check_Nom);
    m_CheckDate->m_setdata(XValue(h.Check_Date));
    m_Poluch->setText(h.Name_Dov);
    m_PoluchDolg->setText(h.Dol_Dov);
    m_NameDoc->setText(h.Name_Doc);
    m_DocNum->setText(h.Nom_Doc);
    m_DocOrg->setText(h.ORG_Doc);
    m_DocDate->m_setdata(XValue(h.Date_Doc));
    m_Ruk->setText(h.Name_Ruk);
    m_RukDolg->setText(h.Dol_Ruk);
    m_GlavBuh->setText(h.Name_Buh);
    m_GlavBuhDolg->setText(h.Dol_Buh);
    m_Ispol->setText(h.Name_Isp);
    m_IspolDolg->setText(h.Dol_Isp);
    m_IspDa->m_setdata(XValue(h.Time_PAY));
    m_Comm->setText(h.Comm);
    m_NAME_BUD->setText(h.NAME_BUD);
    m_DATE_LIM->m_setdata(XValue(h.DATE_LIM));
    m_NUM_BO->setText(h.NOM_BO);
    m_DATE_CHECH_LIM->m_setdata(XValue(h.DATE_CHECK_LIM));
    m_Date_Doc->m_setdata(XValue(form_.m_Date_Doc));
    // The form decides whether the posting date is offered. Hiding it affects the display alone:
    // the value is still set above and read back by takeHeader.
    m_Date_Doc->setVisible(form_.postingDateShown());
    m_Date_DocLabel->setVisible(form_.postingDateShown());
    // A return added anywhere above this line would leave showing_ raised, and the date and client
    // handlers would stop reacting.
    showing_ = false;
}

// The reverse of showHeader: reads the controls into the form's header without checking them. The
// two lists of fields must stay in step, because a field painted but not taken here would lose its
// typed text at the next repaint.
void WithdrawalDialog::takeHeader() {
    // A panel that holds the focus may contain an unfinished edit, so it is told to update its
    // date before the values are read below. The focus usually sits in an inner widget, hence the
    // ancestor test.
    for (panels::m_date_panel* d : {m_Date, m_DATE_LIM, m_DATE_CHECH_LIM, m_Date_Doc}) {
        if (d->hasFocus() || d->isAncestorOf(focusWidget())) {
            d->state().m_updatedate();
        }
    }
    WithdrawalHeader& h = form_.header;
    h.Num_ZVK = m_Num->text();
    h.Date_ZVK = m_Date->m_getdata();
    // Only the leading character is kept, which is what showHeader turns back into the row index.
    h.Vid_PL = m_VidPL->currentText().left(1);
    h.LS_PAY = m_lsch->currentText();
    h.GLAVA_GRBS = m_KOD_PPP->text();
    h.ID_Org_RCP = chosenRequisites(m_Name_RCP);
    h.ID_Org_PAY = chosenRequisites(m_Name_RCP_Pay);
    h.Table_Null = m_Null->isChecked();
    h.Check_Ser = m_Ser->text();
    h.Check_Nom = m_Nom->text();
    h.Check_Date = m_CheckDate->m_getdata();
    h.Name_Dov = m_Poluch->text();
    h.Dol_Dov = m_PoluchDolg->text();
    h.Name_Doc = m_NameDoc->text();
    h.Nom_Doc = m_DocNum->text();
    h.ORG_Doc = m_DocOrg->text();
    h.Date_Doc = m_DocDate->m_getdata();
    h.Name_Ruk = m_Ruk->text();
    h.Dol_Ruk = m_RukDolg->text();
    h.Name_Buh = m_GlavBuh->text();
    h.Dol_Buh = m_GlavBuhDolg->text();
    h.Name_Isp = m_Ispol->text();
    h.Dol_Isp = m_IspolDolg->text();
    h.Time_PAY = m_IspDa->m_getdata();
    h.Comm = m_Comm->text();
    h.NAME_BUD = m_NAME_BUD->text();
    h.DATE_LIM = m_DATE_LIM->m_getdata();
    h.NOM_BO = m_NUM_BO->text();
    h.DATE_CHECK_LIM = m_DATE_CHECH_LIM->m_getdata();
    form_.m_Date_Doc = m_Date_Doc->m_getdata();
}

// Makes the visible panels match the form's present mode. It decides nothing itself, so it has to
// run after the call that changes the mode, such as m_viewlist. The list is refilled only when it
// is shown.
void WithdrawalDialog::showPanels() {
    m_PoluchPanel->setVisible(form_.panelShown(Mode::kRecipient));
    m_RukPanel->setVisible(form_.panelShown(Mode::kHead));
    m_GlavBuhPanel->setVisible(form_.panelShown(Mode::kAccountant));
    m_IspolPanel->setVisible(form_.panelShown(Mode::kExecutor));
    m_Docum_Dop_Pole->setVisible(form_.panelShown(Mode::kExtras));
    m_List->setVisible(form_.listShown());
    if (form_.listShown()) {
        showPeople();
    }
}

// Rows keep the order of form_.people(), because the row index is what pickPerson and deletePerson
// receive; sorting the grid would make them act on another person. setItem takes ownership of the
// new item and deletes the one it replaces.
void WithdrawalDialog::showPeople() {
    const auto& people = form_.people();
    m_ListGrid->setRowCount(int(people.size()));
    for (int i = 0; i < int(people.size()); ++i) {
        m_ListGrid->setItem(i, 0, new QTableWidgetItem(people[size_t(i)].name));
        m_ListGrid->setItem(i, 1, new QTableWidgetItem(people[size_t(i)].post));
    }
    m_ListGrid->resizeColumnsToContents();
    // A negative row means the form has no matching person, and then no row is selected here.
    if (form_.personRow() >= 0) {
        m_ListGrid->selectRow(form_.personRow());
    }
}

// Rebuilds the lines from the form and refreshes the total, so it must follow any change to the
// lines. As in the list of persons, a row's position in the grid is its index in the form.
void WithdrawalDialog::showGrid() {
    const auto& rows = form_.grid();
    m_Grild->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const WithdrawalGridRow& r = rows[size_t(i)];
        const QStringList cells = {QString::number(r.number), r.code,    r.kbk,
                                   r.sum.toString(),          r.purpose, r.note};
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Column 3 holds the sum, aligned right so that the amounts can be compared.
            if (c == 3) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            m_Grild->setItem(i, c, item);
        }
    }
    m_Grild->resizeColumnsToContents();
    if (form_.currentRow() >= 0) {
        m_Grild->selectRow(form_.currentRow());
    }
    m_Summa->setText(form_.total().toString());
}

// Runs after each keystroke in a person's name. The form gets the text and answers with what the
// box should show, which can differ from what was typed.
void WithdrawalDialog::typed(QLineEdit* box, int mode) {
    // setText moves the caret to the end, so its position is kept and restored. If two letters are
    // typed and a longer name comes back, the caret stays at 2 and the next key goes in after the
    // second letter.
    const int caret = box->cursorPosition();
    takeHeader();
    const QString shown = form_.typedName(mode, box->text());
    if (shown != box->text()) {
        box->setText(shown);
        box->setCursorPosition(caret);
    }
    // Just the two posts are refreshed, because a full showHeader would set the text of the box
    // being typed in and move its caret to the end.
    m_RukDolg->setText(form_.header.Dol_Ruk);
    m_GlavBuhDolg->setText(form_.header.Dol_Buh);
    if (form_.listShown() && form_.personRow() >= 0) {
        m_ListGrid->selectRow(form_.personRow());
    }
}

void WithdrawalDialog::picked(int row) {
    // The mode is read before anything else, since the setFocus calls below reach the event
    // filter, which can give the form another mode.
    const int mode = form_.m_viewlistmode();
    takeHeader();
    form_.pickPerson(row);
    showHeader();
    // Moves the user on to the next thing to fill in: from the head to the accountant, from the
    // accountant to the executor, and for the recipient and the executor to their own post. No
    // showPanels is needed here, as entering a control with a registered mode runs it, and the
    // recipient's panel is meant to stay.
    switch (mode) {
        case Mode::kRecipient:
            m_PoluchDolg->setFocus();
            break;
        case Mode::kHead:
            m_GlavBuh->setFocus();
            break;
        case Mode::kAccountant:
            m_Ispol->setFocus();
            break;
        case Mode::kExecutor:
            m_IspolDolg->setFocus();
            break;
        default:
            break;
    }
}

// Lets the user choose the obligation from a list. The result is read right after openList, so
// this relies on that call returning when the choice is over. The helper starts with the number on
// screen, so if the list leaves it unchanged, the same number comes back with outer spaces
// trimmed.
void WithdrawalDialog::budgetObligation() {
    bo_->set_sved_bo_num(m_NUM_BO->text().trimmed());
    bo_->set_im(m_NUM_BO->text());
    bo_->openList();
    m_NUM_BO->setText(bo_->get_im().trimmed());
}

// Watches focus and mouse events of the registered controls. Focus events are observed and passed
// on, so the controls behave normally; a right press on the obligation number or its label is the
// one event consumed.
bool WithdrawalDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto found = focusModes_.find(watched); found != focusModes_.end()) {
            // The typed values go into the form before the mode changes, because the showHeader
            // below would otherwise put older values over them.
            takeHeader();
            form_.m_viewlist(found->second);
            if (watched == m_Poluch) {
                // Entering the recipient is treated as if its present text had just been typed.
                // The returned text is not used here; showHeader paints what the form now holds.
                form_.typedName(Mode::kRecipient, m_Poluch->text());
            }
            if (watched == m_Poluch || watched == m_Ruk || watched == m_GlavBuh ||
                watched == m_Ispol) {
                showHeader();
            }
            showPanels();
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (auto found = leavePersons_.find(watched); found != leavePersons_.end()) {
            // The recipient's panel counts as left when the focus goes out of it.
            QWidget* next = focusWidget();
            // Moving from the document number to the issuing organisation stays within the panel
            // and records nothing, while going from there to the head does. Leaving the
            // recipient's name box counts as leaving even when the focus goes into the panel, so
            // the name is recorded before its details are filled in.
            const bool withinPanel =
                watched != m_Poluch && next && m_PoluchPanel->isAncestorOf(next);
            if (!withinPanel) {
                takeHeader();
                form_.leftPerson(found->second);
            }
        }
    } else if (event->type() == QEvent::MouseButtonPress &&
               (watched == m_NUM_BO || watched->objectName() == QLatin1String("m_NUM_BO_label"))) {
        // Other buttons fall through to the base class, so a left click still places the caret in
        // the box.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            budgetObligation();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Opens the editor for one line, with the form's lines cursor as the first argument. Editing the
// line with key 57 sends the cursor, -1 and 57; adding sends the cursor alone. The header controls
// are not repainted, so text typed there stays as it is.
void WithdrawalDialog::lineEditor(const QVariantList& args) {
    if (!openLine_) {
        return;
    }
    QVariantList all{form_.linesCursor()};
    all.append(args);
    const std::optional<std::int64_t> line = openLine_(all);
    // An empty result, when the editor gives no line, is passed on as well, and the form decides
    // what that means for the table. The grid is redrawn in either case.
    form_.m_updatetable(line);
    showGrid();
    showPanels();
}

void WithdrawalDialog::deleteLine() {
    // A false answer means that no line was deleted, so the grid and the panels are left alone.
    if (form_.deleteLine()) {
        showGrid();
        showPanels();
    }
}

// Turns the field named by the form after a failed save into the control to put the focus on; None
// leaves the focus where it is.
void WithdrawalDialog::focusOn(form_rf_add_platp::Focus focus) {
    using Focus = form_rf_add_platp::Focus;
    switch (focus) {
        case Focus::Number:
            m_Num->setFocus();
            break;
        case Focus::Series:
            m_Ser->setFocus();
            break;
        case Focus::ChequeNumber:
            m_Nom->setFocus();
            break;
        case Focus::RecipientDocument:
            m_NameDoc->setFocus();
            break;
        case Focus::RecipientNumber:
            m_DocNum->setFocus();
            break;
        case Focus::RecipientOrganisation:
            m_DocOrg->setFocus();
            break;
        case Focus::Executor:
            m_Ispol->setFocus();
            break;
        case Focus::Date:
            // The panel is a composite, so the focus goes to the date box inside it.
            m_Date->m_Date->setFocus();
            break;
        case Focus::None:
            break;
    }
}

// Hands the typed values to the form and closes the dialog only if the form returns a key. On
// failure the dialog stays open for correction.
void WithdrawalDialog::save() {
    takeHeader();
    const auto key = form_.save();
    if (!key) {
        // The form may have changed values while it tried to save, so they are shown again. The
        // panels come before the focus, because a box inside a hidden panel does not receive the
        // keyboard.
        showHeader();
        showPanels();
        focusOn(form_.focus());
        return;
    }
    // The key is what saved() reports to the caller, and it also tells reject that closing() has
    // already run.
    saved_ = key;
    form_.closing();
    accept();
}

// The dialog keeps the bare pointer and does not own the templates, so they must outlive it.
// Passing null turns the button off again.
void WithdrawalDialog::setTemplates(WithdrawalTemplates* templates,
                                    WithdrawalTemplates::Picker picker) {
    templates_ = templates;
    picker_ = std::move(picker);
    m_ButTemplate->setEnabled(templates_ != nullptr);
}

// Cancel, Esc and the window's close button all come through here. Unless a save has already done
// so, the form gets the final values and then its closing() call, in that order.
void WithdrawalDialog::reject() {
    if (!saved_) {
        takeHeader();
        form_.closing();
    }
    QDialog::reject();
}

// Opens a request from start to finish and returns its key, or nothing if it could not be opened
// or was closed without saving. The templates, the form and the dialog are locals that refer to
// one another, so each is declared after those it uses and destroyed before them.
std::optional<std::int64_t> openWithdrawalRequest(shell::Session& session, const QVariantList& args,
                                                  QWidget* parent,
                                                  const WithdrawalDialog::ExecDialog& execDialog,
                                                  const WithdrawalDialog::OpenLine& openLine) {
    // The personal account of a new posting, chosen from the organisation's accounts.
    const auto chooseAccount = [&session, parent](
                                   const std::vector<form_rf_add_platp::Account>&,
                                   const QString& preselected) -> std::optional<QString> {
        // The account list passed in is ignored; this selection queries the table itself, limited
        // to the session's organisation through a bound parameter, and starts on the preselected
        // account.
        grids::form_select_any list(session.database(), XValue(preselected), XValue(-1), XValue(-1),
                                    QStringLiteral("rsch"), QStringLiteral("table_rsch"),
                                    QStringLiteral("im"), {}, {},
                                    {QStringLiteral("c_org = ?"), {session.pub.m_kodorg}},
                                    XValue(QStringLiteral("Выберите лицевой счёт:")));
        const grids::SelectAnyResult r = grids::SelectAnyDialog::run(list, parent);
        if (!r.m_Flag_SelectAny) {
            return std::nullopt;
        }
        return r.m_String_SelectAny;
    };
    WithdrawalTemplates templates(session);
    form_rf_add_platp form(
        session, chooseAccount,
        [&templates](form_rf_add_platp& f, std::int64_t id) { return templates.apply(f, id); });
    // Opening may already ask for the account through chooseAccount. If it returns false, no
    // dialog is built.
    if (!form.open(args)) {
        return std::nullopt;
    }
    WithdrawalDialog dialog(form, session, parent, execDialog, openLine);
    // The picker uses the dialog as parent of the template window, so it can be supplied only once
    // the dialog exists. An answer without a value becomes 0.
    dialog.setTemplates(
        &templates, [&session, &dialog, execDialog](std::int64_t standOn, const QString& proposed) {
            const auto answer = reference::openSlovarTemplates(
                session, {QStringLiteral("RF_ZayvkaTemplate"), qlonglong(standOn), true}, proposed,
                &dialog, execDialog);
            return answer.value_or(shell::XValue(0));
        });
    // saved() is read straight after this call, so execDialog must not return before the dialog
    // has finished.
    execDialog(dialog);
    return dialog.saved();
}

// Adapts a form opened by name to the OpenLine callback. The result holds references to the
// registry and the session, so both must outlive the dialog that uses it.
WithdrawalDialog::OpenLine lineEditorByName(shell::FormRegistry& forms, shell::Session& session) {
    return [&forms, &session](const QVariantList& args) -> std::optional<std::int64_t> {
        // The opened form reports its line through this shared session field. It is reset first so
        // that a value left by an earlier form is not taken for this one's answer.
        session.pub.G_Return = -1;
        // Only a positive value counts as a line: 57 is returned as 57, while 0, or the -1 set
        // above, means that no line was given.
        if (!forms.open(kLineEditor, args) || session.pub.G_Return <= 0) {
            return std::nullopt;
        }
        return session.pub.G_Return;
    };
}

}  // namespace vorn::treasury
