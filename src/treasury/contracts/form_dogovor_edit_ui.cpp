/*
 * Builds the contract editor window over a form_dogovor_edit and carries values between its boxes
 * and the form's fields. showValues copies form to screen and takeValues copies screen to form;
 * the handlers of the kind, number, date and obligation flag take the screen first, call the form,
 * then show what it decided. The three line lists are cursor models over the form's working lists,
 * reread by refreshGrid after a line button has changed them. openDogovorEdit is the way in: it
 * opens the form, runs the dialog and answers the saved key, while openContractList shows the list
 * of contracts.
 */
#include "treasury/contracts/form_dogovor_edit_ui.h"

#include "reference/editor_keys_ui.h"
#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "treasury/contracts/contract_print.h"
#include "treasury/records/editor_boxes_ui.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/contract_lookup.h"
#include "ui/controls/placement_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/grids/column_widths_ui.h"
#include "ui/grids/cursor_model.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

QLineEdit* box(QWidget* parent, const char* name, int most) {
    return lineBox(parent, name, most);
}

// The mark arrives as UTF-8 bytes, so fromUtf8 is required: read as Latin-1, a mark of several
// bytes would turn into several wrong characters. The fixed width keeps the buttons of a column
// equal whatever their mark.
QPushButton* lineButton(QWidget* parent, const char* name, const QString& tip, const char* mark) {
    auto* b = shell::button(parent, name, QString::fromUtf8(mark));
    b->setToolTip(tip);
    b->setFixedWidth(28);
    return b;
}

QLabel* label(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

// A grid's description: the field, its caption and its width, one row a shown column.
struct ColumnDescription {
    // A column name of the working list, plain Latin-1. The cursor model is built with these names
    // in row order, so a row's position here is also its column number in the grid.
    const char* field;
    // UTF-8 text of the heading; when it is empty the constructor puts the field name in its
    // place.
    const char* caption;
    // The least width of the column, which refreshGrid may widen. 0 hides the column, yet its
    // value stays readable through the model.
    int width;
};

// The key c_tab has to stay the first row: currentKey reads column 0 and refreshGrid searches the
// same column. The other rows may be reordered freely, since sums and quantities are recognised by
// field name and not by position. The table is built at the first call and copied into the grid's
// own description.
const std::vector<ColumnDescription>& financingDescription() {
    static const std::vector<ColumnDescription> d = {
        {"c_tab", "", 0},
        {"i_year", "Год", 30},
        {"vidb", "ВБ", 16},
        {"type_kbk", "тип", 15},
        {"kbk", "КБК", 124},
        {"add_klass", "Цель", 22},
        {"cena", "тек. Год", 80},
        {"kod_okp", "ОКП", 50},
        {"kolm", "кол-во", 60},
        {"edizm", "ед.изм.", 50},
        {"immat", "Наименование", 90},
        {"sum_jan", "январь", 80},
        {"sum_feb", "февраль", 80},
        {"sum_mar", "март", 80},
        {"sum_apr", "апрель", 80},
        {"sum_may", "май", 80},
        {"sum_jun", "июнь", 80},
        {"sum_jul", "июль", 80},
        {"sum_aug", "август", 80},
        {"sum_sep", "сентябрь", 80},
        {"sum_oct", "октябрь", 80},
        {"sum_nov", "ноябрь", 80},
        {"sum_dec", "декабрь", 80},
        {"sum_1_year", "1-й год", 80},
        {"sum_2_year", "2-й год", 80},
        {"sum_3_year", "3-й год", 80},
        {"sum_4_year", "4-й год", 80},
        {"sum_5_year", "5-й год", 80},
        {"note", "Примечание", 120},
    };
    return d;
}

// Materials and services share one set of fields; the flag changes just the heading and the width
// of the code column, 70 for materials and 50 for services. As in the financing list, the hidden
// key comes first because the row lookup depends on column 0.
std::vector<ColumnDescription> goodsDescription(bool services) {
    return {
        {"c_tab", "", 0},         {"kod", services ? "Код усл." : "Код мат.", services ? 50 : 70},
        {"kolm", "Кол-во", 60},   {"summ", "Сумма", 80},
        {"edizm", "Ед.изм.", 40}, {"im", "Наименование", 120},
    };
}

}  // namespace

// Ties one table view to one working list. The view belongs to the window and the list to the
// form; only the model is owned here. The button handlers keep references to a Grid, so it lives
// behind a unique_ptr and its address must not change while the dialog exists.
struct DogovorEditDialog::Grid {
    QTableView* view = nullptr;
    WorkingLines* lines = nullptr;
    std::vector<ColumnDescription> description;
    std::unique_ptr<grids::CursorModel> model;
};

// Answers the line key of the current row, whichever column the cursor stands in, by going back to
// column 0 of that row. No model, no current row, an empty list or a key that does not parse as a
// number all give nullopt, which editLine and deleteLine receive as no line chosen.
std::optional<std::int64_t> DogovorEditDialog::currentKey(QTableView& grid) {
    const QModelIndex current = grid.currentIndex();
    if (!grid.model() || !current.isValid() || grid.model()->rowCount() == 0) {
        return std::nullopt;
    }
    bool ok = false;
    const std::int64_t key =
        grid.model()->index(current.row(), 0).data().toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(key) : std::nullopt;
}

// The form must already be open, because its kinds, its working lists and its values are read
// here, and it must outlive the dialog, which holds it by reference. Members are initialised in
// their declaration order: windows_ has to be declared before adMain_, which dereferences it.
// Within the body the order matters too: boxes, then layouts, then grids, then showValues, and the
// handlers last.
DogovorEditDialog::DogovorEditDialog(form_dogovor_edit& form, shell::Session& session,
                                     QWidget* parent, ExecDialog execDialog,
                                     const grids::RecordEditForms* editForms,
                                     ContractLineEditors lineEditors)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      editForms_(editForms),
      lineEditors_(std::move(lineEditors)),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      adMain_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)),
      lookup_(session, this, execDialog_),
      records_(session, this, editForms, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_dogovor_edit"));
    setWindowTitle(form_dogovor_edit::kCaption);
    const controls::CalendarOpener calendar = panels::tmp_date_dialog::opener(*adMain_, this);
    // The three factories make their boxes as children of the dialog, not of a page. The page
    // takes them over when they are added to its layout, so a box that is created but never placed
    // would float over the dialog's corner instead of disappearing.
    const auto date = [&](const char* name) {
        auto* d = new controls::cls_date(session.oadm, session.odate, session.ui(), calendar, this);
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };
    const auto amount = [&](const char* name) {
        auto* s = new controls::base_sum(session.oadm, session.ui(), this);
        s->setObjectName(QString::fromLatin1(name));
        return s;
    };
    // The group selects which list of values the box offers. With byCode the box shows the code
    // field in place of its usual view field; of the boxes below, Cls_txt_spr_enum_TipSved alone
    // asks for that.
    const auto enumeration = [&](const char* name, const char* group, bool byCode = false) {
        auto* e = new controls::cls_txt_spr_enum(context_, records_, this);
        e->setObjectName(QString::fromLatin1(name));
        e->book.save_field_gr_value = QString::fromLatin1(group);
        if (byCode) {
            e->book.save_field_view = e->book.save_field_kod;
        }
        e->setMinimumSize(260, 24);
        return e;
    };

    // The counterparty block.
    Cls_text_an1 = new controls::cls_text_an(context_, this);
    Cls_text_an1->setObjectName(QStringLiteral("Cls_text_an1"));
    // The kind may be typed here.
    Cls_text_an1->Base_text2->setReadOnly(false);
    // The control's own label is hidden because the caption to its left in the head grid names the
    // row.
    Cls_text_an1->Cls_text1->Label1->hide();
    Cls_text_an1->setMinimumSize(620, 24);
    Cls_txt_spr_bankrek1 = new controls::cls_txt_spr_bankrek(context_, records_, this);
    Cls_txt_spr_bankrek1->setObjectName(QStringLiteral("Cls_txt_spr_bankrek1"));
    Cls_txt_spr_bankrek1->fl_Resize = true;
    Cls_txt_spr_bankrek1->setMinimumSize(620, 24);
    auto* head = new QGridLayout;
    head->addWidget(label(this, QStringLiteral("Контрагент:")), 0, 0);
    head->addWidget(Cls_text_an1, 0, 1, Qt::AlignLeft);
    head->addWidget(label(this, QStringLiteral("Реквизиты:")), 1, 0);
    head->addWidget(Cls_txt_spr_bankrek1, 1, 1, Qt::AlignLeft);
    head->setColumnStretch(1, 1);

    pgfMain = new QTabWidget(this);
    pgfMain->setObjectName(QStringLiteral("pgfMain"));

    // "Общие".
    auto* page1 = new QWidget(pgfMain);
    cboObVid = new QComboBox(page1);
    cboObVid->setObjectName(QStringLiteral("cboObVid"));
    // The rows must keep the order of form.kinds: the form knows a kind by its position counted
    // from 1, and the handler, showValues and takeValues convert with a plain plus or minus one.
    // Sorting or filtering this box would store a different kind from the one shown.
    cboObVid->addItems(form.kinds);
    cboObVid->setMinimumWidth(260);
    Cls_date_Ob = date("Cls_date_Ob");
    txtObNum = box(page1, "txtObNum", 45);
    txtObSum = amount("txtObSum");
    txtObAvans = amount("txtObAvans");
    txtObSoder = box(page1, "txtObSoder", 254);
    txtObNaznPlat = box(page1, "txtObNaznPlat", 254);
    Cls_txt_spr_enum_NaprD = enumeration("Cls_txt_spr_enum_NaprD", "001");
    Cls_txt_spr_enum_GrOb = enumeration("Cls_txt_spr_enum_GrOb", "002");
    Cls_date_BeginOb = date("Cls_date_BeginOb");
    Cls_date_EndOb = date("Cls_date_EndOb");
    txtObName = box(page1, "txtObName", 254);
    txtObRegNum = box(page1, "txtObRegNum", 20);
    txtKomment = box(page1, "txtKomment", 254);
    {
        auto* g = new QGridLayout(page1);
        // r is the row being filled. It stays put while a row gets its first widgets and is
        // advanced by the r++ in the call that places the last one, so a widget added to the end
        // of a row has to take over that r++.
        int r = 0;
        auto* kind = new QHBoxLayout;
        kind->addWidget(cboObVid, 1);
        kind->addWidget(label(page1, QStringLiteral("от:")));
        kind->addWidget(Cls_date_Ob);
        kind->addWidget(label(page1, QStringLiteral("№:")));
        kind->addWidget(txtObNum, 1);
        g->addWidget(label(page1, QStringLiteral("Вид обязательства :")), r, 0);
        g->addLayout(kind, r++, 1, 1, 3);
        g->addWidget(label(page1, QStringLiteral("на сумму:")), r, 0);
        g->addWidget(txtObSum, r, 1);
        g->addWidget(label(page1, QStringLiteral("аванс:")), r, 2);
        g->addWidget(txtObAvans, r++, 3);
        g->addWidget(label(page1, QStringLiteral("Краткое содержание:")), r, 0);
        g->addWidget(txtObSoder, r++, 1, 1, 3);
        g->addWidget(label(page1, QStringLiteral("Текст назначения платежа:")), r, 0);
        g->addWidget(txtObNaznPlat, r++, 1, 1, 3);
        g->addWidget(label(page1, QStringLiteral("Направление деятельности:")), r, 0);
        g->addWidget(Cls_txt_spr_enum_NaprD, r++, 1, 1, 3);
        g->addWidget(label(page1, QStringLiteral("Группа обязательств:")), r, 0);
        g->addWidget(Cls_txt_spr_enum_GrOb, r++, 1, 1, 3);
        g->addWidget(label(page1, QStringLiteral("Дата начала возникновения\nобязательства:")), r,
                     0);
        g->addWidget(Cls_date_BeginOb, r, 1);
        g->addWidget(label(page1, QStringLiteral("Дата окончания\nобязательства:")), r, 2);
        g->addWidget(Cls_date_EndOb, r++, 3);
        g->addWidget(label(page1, QStringLiteral("Наименование\n(для отображения):")), r, 0);
        g->addWidget(txtObName, r++, 1, 1, 3);
        g->addWidget(label(page1, QStringLiteral("Регистрационный\nномер:")), r, 0);
        g->addWidget(txtObRegNum, r++, 1);
        g->addWidget(label(page1, QStringLiteral("Комментарий:")), r, 0);
        g->addWidget(txtKomment, r++, 1, 1, 3);
        // r now points one past the last filled row. Giving this empty row the stretch lets it
        // swallow the spare height, which keeps the rows above together at the top.
        g->setRowStretch(r, 1);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
    pgfMain->addTab(page1, QStringLiteral("Общие"));

    // "График финансирования & Предмет контракта".
    auto* page2 = new QWidget(pgfMain);
    Cls_txt_spr_bankrek_Our = new controls::cls_txt_spr_bankrek(context_, records_, page2);
    Cls_txt_spr_bankrek_Our->setObjectName(QStringLiteral("Cls_txt_spr_bankrek_Our"));
    Cls_txt_spr_bankrek_Our->fl_Resize = true;
    Cls_txt_spr_bankrek_Our->setMinimumSize(620, 24);
    txtNameRuk = box(page2, "txtNameRuk", 150);
    // The limit given here is 150 while kManagerPostHeld is 60, and txtNumReestrBreak below has 60
    // against a kBreakNumberHeld of 30. The box limit is therefore not the stored limit; a save
    // can come back with Focus::ManagerPost or Focus::BreakNumber, and save() then leads the user
    // to the box.
    txtDolRuk = box(page2, "txtDolRuk", 150);
    grdCena = new QTableView(page2);
    grdCena->setObjectName(QStringLiteral("grdCena"));
    cmdCenaNew = lineButton(page2, "cmdCenaNew", QStringLiteral(" Добавить период и сумму "), "+");
    cmdCenaEdit = lineButton(page2, "cmdCenaEdit", QStringLiteral(" Изменить период и сумму "),
                             "\xe2\x9c\x8e");
    cmdCenaDelete = lineButton(page2, "cmdCenaDelete", QStringLiteral(" Удалить период и сумму "),
                               "\xe2\x88\x92");
    Cls_date_Break = date("Cls_date_Break");
    txtNumReestrBreak = box(page2, "txtNumReestrBreak", 60);
    txtOsnBreak = box(page2, "txtOsnBreak", 150);
    txtSumFactBreak = amount("txtSumFactBreak");
    {
        auto* g = new QGridLayout(page2);
        int r = 0;
        g->addWidget(label(page2, QStringLiteral("Заказчик\n(наша организация):")), r, 0);
        g->addWidget(Cls_txt_spr_bankrek_Our, r++, 1, 1, 3);
        g->addWidget(label(page2, QStringLiteral("руководитель или иное\nуполномоченное лицо:")), r,
                     0, 2, 1);
        g->addWidget(label(page2, QStringLiteral("ФИО:")), r, 1);
        g->addWidget(txtNameRuk, r++, 2, 1, 2);
        g->addWidget(label(page2, QStringLiteral("Должность:")), r, 1);
        g->addWidget(txtDolRuk, r++, 2, 1, 2);
        g->addWidget(label(page2, QStringLiteral("График финансирования :")), r++, 0, 1, 4);
        auto* lines = new QHBoxLayout;
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(cmdCenaNew);
        buttons->addWidget(cmdCenaEdit);
        buttons->addWidget(cmdCenaDelete);
        buttons->addStretch(1);
        lines->addLayout(buttons);
        lines->addWidget(grdCena, 1);
        g->addLayout(lines, r, 0, 1, 4);
        // On this page the stretch goes to the row of the financing list itself, so the list and
        // not an empty row grows with the page.
        g->setRowStretch(r++, 1);
        auto* breakBox = new QGroupBox(QStringLiteral("Прекращение действия контракта :"), page2);
        auto* b = new QGridLayout(breakBox);
        b->addWidget(label(breakBox, QStringLiteral("Дата:")), 0, 0);
        b->addWidget(Cls_date_Break, 0, 1);
        b->addWidget(label(breakBox, QStringLiteral("Номер реестровой записи:")), 0, 2);
        b->addWidget(txtNumReestrBreak, 0, 3);
        b->addWidget(label(breakBox, QStringLiteral("Основание и причина:")), 1, 0);
        b->addWidget(txtOsnBreak, 1, 1, 1, 3);
        b->addWidget(label(breakBox, QStringLiteral("Фактически оплачено:")), 2, 0);
        b->addWidget(txtSumFactBreak, 2, 1);
        g->addWidget(breakBox, r++, 0, 1, 4);
        g->setColumnStretch(3, 1);
        // The termination is entered rarely: Tab passes it by.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Cls_date_Break->BASE_TEXT1, txtNumReestrBreak, txtOsnBreak, txtSumFactBreak}) {
            // ClickFocus takes the boxes out of the Tab chain but still lets the mouse enter them.
            // For the date it is set on the inner edit, as that is the part that receives the
            // typing.
            w->setFocusPolicy(Qt::ClickFocus);
        }
    }
    // "&&": a single ampersand would make the next letter the page's mnemonic.
    pgfMain->addTab(page2, QStringLiteral("График финансирования && Предмет контракта"));

    // "Дополнительные хар-ки".
    auto* page3 = new QWidget(pgfMain);
    Cls_txt_spr_enum_TipSved = enumeration("Cls_txt_spr_enum_TipSved", "003", true);
    Cls_txt_spr_enum_IstFin = enumeration("Cls_txt_spr_enum_IstFin", "004");
    Cls_txt_spr_enum_NaimB = enumeration("Cls_txt_spr_enum_NaimB", "005");
    Cls_txt_spr_enum_VidVneb = enumeration("Cls_txt_spr_enum_VidVneb", "006");
    Cls_txt_spr_enum_SposRazm = enumeration("Cls_txt_spr_enum_SposRazm", "007");
    Cls_txt_spr_enum_TipIzm = enumeration("Cls_txt_spr_enum_TipIzm", "008");
    Cls_txt_spr_enum_VidReestr = enumeration("Cls_txt_spr_enum_VidReestr", "013");
    Cls_date_Auk = date("Cls_date_Auk");
    Cls_date_Auk->setToolTip(
        QStringLiteral(" дата подведения итогов конкурса, а укциона, запросов котировок "));
    // These captions start empty because their wording depends on the executive document;
    // applyExecutiveDocument fills them, first from showValues and again when the kind or the
    // check box changes.
    lblDocOsnK1 = label(page3, {});
    lblDocOsnK2 = label(page3, {});
    txtDocOsnK = box(page3, "txtDocOsnK", 254);
    lblDocOsnNum = label(page3, {});
    txtDocOsnNum = box(page3, "txtDocOsnNum", 15);
    Cls_date_DocOsnDate = date("Cls_date_DocOsnDate");
    txtNumTorg = box(page3, "txtNumTorg", 60);
    txtNumReestr = box(page3, "txtNumReestr", 60);
    chkIspolDoc = new QCheckBox(QStringLiteral("Исполнительный Документ:"), page3);
    chkIspolDoc->setObjectName(QStringLiteral("chkIspolDoc"));
    // Right to left puts the text before its box, so the check box reads like the captions in the
    // first column.
    chkIspolDoc->setLayoutDirection(Qt::RightToLeft);
    lblPostIspDoc =
        label(page3, QStringLiteral("Уведомление о поступлении исполнительного документа:"));
    lblPostIspDoc->setObjectName(QStringLiteral("lblPostIspDoc"));
    chkSMP = new QCheckBox(QStringLiteral("Субъект малого предпринимательства (СМП)"), page3);
    chkSMP->setObjectName(QStringLiteral("chkSMP"));
    {
        auto* g = new QGridLayout(page3);
        int r = 0;
        const auto row = [&](const QString& caption, QWidget* w) {
            g->addWidget(label(page3, caption), r, 0);
            g->addWidget(w, r++, 1, 1, 3);
        };
        row(QStringLiteral("Тип сведений:"), Cls_txt_spr_enum_TipSved);
        row(QStringLiteral("Источник финансирования\n контракта:"), Cls_txt_spr_enum_IstFin);
        row(QStringLiteral("Наименование бюджета:"), Cls_txt_spr_enum_NaimB);
        row(QStringLiteral("Вид внебюджетных средств:"), Cls_txt_spr_enum_VidVneb);
        row(QStringLiteral("Способ размещения заказа:"), Cls_txt_spr_enum_SposRazm);
        row(QStringLiteral("Тип изменения:"), Cls_txt_spr_enum_TipIzm);
        row(QStringLiteral("Вид реестра:"), Cls_txt_spr_enum_VidReestr);
        g->addWidget(label(page3, QStringLiteral("Дата подведения итогов:")), r, 0);
        g->addWidget(Cls_date_Auk, r++, 1);
        g->addWidget(chkIspolDoc, r, 0);
        g->addWidget(lblPostIspDoc, r++, 1, 1, 3);
        auto* captions = new QVBoxLayout;
        // Without spacing the two labels read as one caption broken over two lines, beside the
        // single box they describe.
        captions->setSpacing(0);
        captions->addWidget(lblDocOsnK1);
        captions->addWidget(lblDocOsnK2);
        g->addLayout(captions, r, 0);
        g->addWidget(txtDocOsnK, r++, 1, 1, 3);
        g->addWidget(lblDocOsnNum, r, 0, Qt::AlignRight);
        g->addWidget(txtDocOsnNum, r, 1);
        g->addWidget(label(page3, QStringLiteral("от:")), r, 2, Qt::AlignRight);
        g->addWidget(Cls_date_DocOsnDate, r++, 3);
        g->addWidget(label(page3, QStringLiteral("Номер извещения о проведении торгов:")), r, 0);
        g->addWidget(txtNumTorg, r++, 1, 1, 3);
        g->addWidget(label(page3, QStringLiteral("Номер реестровой записи:")), r, 0);
        g->addWidget(txtNumReestr, r++, 1, 1, 3);
        g->addWidget(chkSMP, r++, 0, 1, 4);
        g->setRowStretch(r, 1);
        g->setColumnStretch(3, 1);
    }
    pgfMain->addTab(page3, QStringLiteral("Дополнительные хар-ки"));

    // "Материалы".
    auto* page4 = new QWidget(pgfMain);
    grdMat = new QTableView(page4);
    grdMat->setObjectName(QStringLiteral("grdMat"));
    grdUsl = new QTableView(page4);
    grdUsl->setObjectName(QStringLiteral("grdUsl"));
    const QString addTip = QStringLiteral(" Добавить товар / работу / услугу ");
    const QString editTip = QStringLiteral(" Изменить товар / работу / услугу ");
    const QString deleteTip = QStringLiteral(" Удалить товар / работу / услугу ");
    cmdNewMat = lineButton(page4, "cmdNewMat", addTip, "+");
    cmdEditMat = lineButton(page4, "cmdEditMat", editTip, "\xe2\x9c\x8e");
    cmdDeleteMat = lineButton(page4, "cmdDeleteMat", deleteTip, "\xe2\x88\x92");
    cmdNewUsl = lineButton(page4, "cmdNewUsl", addTip, "+");
    cmdEditUsl = lineButton(page4, "cmdEditUsl", editTip, "\xe2\x9c\x8e");
    cmdDeleteUsl = lineButton(page4, "cmdDeleteUsl", deleteTip, "\xe2\x88\x92");
    {
        auto* v = new QVBoxLayout(page4);
        // Puts the caption above, the buttons in a column on the left and the grid beside them.
        // Both calls add their block with the same stretch, so the two lists share the height of
        // the page evenly.
        const auto list = [&](const QString& caption, QTableView* grid,
                              std::initializer_list<QPushButton*> buttons) {
            v->addWidget(label(page4, caption));
            auto* h = new QHBoxLayout;
            auto* b = new QVBoxLayout;
            for (QPushButton* p : buttons) {
                b->addWidget(p);
            }
            b->addStretch(1);
            h->addLayout(b);
            h->addWidget(grid, 1);
            v->addLayout(h, 1);
        };
        list(QStringLiteral("Материалы по договору :"), grdMat,
             {cmdNewMat, cmdEditMat, cmdDeleteMat});
        list(QStringLiteral("Услуги по договору :"), grdUsl, {cmdNewUsl, cmdEditUsl, cmdDeleteUsl});
    }
    pgfMain->addTab(page4, QStringLiteral("Материалы"));

    // The accepted budget obligation, outside the pages.
    chkSvedBOFlag = new QCheckBox(this);
    chkSvedBOFlag->setObjectName(QStringLiteral("chkSvedBOFlag"));
    chkSvedBOFlag->setToolTip(
        QStringLiteral(" Документ Сведения о принятом Бюджетном Обязательстве "));
    txtSvedBONum = box(this, "txtSvedBONum", 15);
    txtSvedBONum->setToolTip(QStringLiteral(" номер сведений об обязательстве "));
    Cls_date_SvedBODate = date("Cls_date_SvedBODate");
    Cls_date_SvedBODate->setToolTip(QStringLiteral(" дата составления "));
    // The text is a starting value only: showObligation rewrites it from the form's id_oper_bo,
    // already during the first showValues.
    cmdProvBOEdit = shell::button(this, "cmdProvBOEdit", QStringLiteral("Создать"));
    lblProvBOEdit = label(this, QStringLiteral("ПРОВЕДЕНО !"));
    lblProvBOEdit->setObjectName(QStringLiteral("lblProvBOEdit"));
    lblProvBOEdit->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    cmdSave = shell::button(this, "cmdSave", QStringLiteral(" Сохранить"));
    cmdCancel = shell::button(this, "cmdCancel", QStringLiteral(" Отменить "));
    cmdPrint = shell::button(this, "cmdPrint", QStringLiteral("   Печать "));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label(this, QStringLiteral("Сведения о принятом БО:")));
    bottom->addWidget(chkSvedBOFlag);
    bottom->addWidget(label(this, QStringLiteral("№:")));
    bottom->addWidget(txtSvedBONum);
    bottom->addWidget(label(this, QStringLiteral("от:")));
    bottom->addWidget(Cls_date_SvedBODate);
    bottom->addWidget(cmdProvBOEdit);
    bottom->addWidget(lblProvBOEdit);
    bottom->addStretch(1);
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdPrint);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(pgfMain, 1);
    layout->addLayout(bottom);

    // The grids over the working lists.
    cena_ = std::make_unique<Grid>(Grid{grdCena, &form.cena(), financingDescription(), nullptr});
    // The grid keeps a pointer to the form's list, not a copy, and the model is left null here
    // because it is made in the loop below from the list's name and the field names.
    mat_ = std::make_unique<Grid>(Grid{grdMat, &form.mat2(), goodsDescription(false), nullptr});
    usl_ = std::make_unique<Grid>(Grid{grdUsl, &form.usl2(), goodsDescription(true), nullptr});
    for (Grid* g : {cena_.get(), mat_.get(), usl_.get()}) {
        // Three parallel lists, one entry a described column. Each pass has to append to all
        // three, otherwise headings and masks slip against their fields.
        QStringList fields;
        QStringList captions;
        QStringList masks;
        for (const ColumnDescription& c : g->description) {
            const QString field = QString::fromLatin1(c.field);
            fields << field;
            captions << (c.caption[0] ? QString::fromUtf8(c.caption) : field);
            // Amounts are recognised by name: cena in the financing schedule, summ in the goods
            // lists, and the names in financingSums(). A new amount column that is in none of
            // these would be shown without the amount mask.
            const bool sum = field == QLatin1String("cena") || field == QLatin1String("summ") ||
                             financingSums().contains(field);
            masks << (sum                              ? controls::kAmountMask
                      : field == QLatin1String("kolm") ? controls::kQuantityMask
                                                       : QString());
        }
        // The model reads the working list through the database by its name. A line written by an
        // editor therefore does not appear by itself; refreshGrid has to reload the model.
        g->model =
            std::make_unique<grids::CursorModel>(session.database(), g->lines->name(), fields);
        g->model->setHeadings(captions);
        g->model->setMasks(masks);
        g->view->setModel(g->model.get());
        g->view->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->view->setSelectionMode(QAbstractItemView::SingleSelection);
        g->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->view->verticalHeader()->hide();
        g->view->verticalHeader()->setDefaultSectionSize(18);
        // Called once the model is set, since currentKey asks the view for it. Nothing is current
        // yet and no key is given, so the cursor lands on the first row, or nowhere in an empty
        // list.
        refreshGrid(*g, std::nullopt);
    }

    // The boxes are filled before the handlers below are attached, so the stored values cannot set
    // them off. Moved after the connections, this call would rely on loading_ alone, and the date
    // and number handlers do not look at it.
    showValues();

    // The reactions.
    connect(cboObVid, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // activated comes from a choice by the user and not from setCurrentIndex, so showValues
        // does not get here. The screen is taken first because chooseKind rebuilds the name from
        // the form's date and number, which may be older than what has been typed.
        takeValues();
        // List index to stored position: the second row has index 1 and goes to the form as 2,
        // which is kStateContract. That choice takes the executive document away, so the check box
        // and the third page are refreshed after the name.
        form_.chooseKind(index + 1);
        showName();
        applyExecutiveDocument();
    });
    connect(txtObNum, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the box merely loses the focus. isModified is true only
        // after typing, as setText resets it, so tabbing through the box does not rebuild the name
        // over one the user has written by hand.
        if (!txtObNum->isModified()) {
            return;
        }
        txtObNum->setModified(false);
        takeValues();
        form_.numberConfirmed();
        showName();
    });
    Cls_date_Ob->onValid = [this] {
        // The form reads the date from its own field, so the box is taken over before
        // dateConfirmed. The answer is a constant true: this hook follows the change and never
        // turns a date down.
        takeValues();
        form_.dateConfirmed();
        showName();
        return true;
    };
    // The control already may have a check of its own. It is copied out before being replaced and
    // runs first, so get_an and get_value below are read after it has done its work; dropping the
    // copy would silently remove that check.
    auto counterpartyCheck = Cls_text_an1->Cls_text1->Base_text1->check;
    Cls_text_an1->Cls_text1->Base_text1->check = [this, counterpartyCheck] {
        if (counterpartyCheck) {
            counterpartyCheck();
        }
        if (loading_) {
            return;
        }
        // The kind goes in before the code because an item is found by the two together; with the
        // old kind still in the form, the new code would be searched in the wrong place.
        // setCounterparty then settles c_brek, and the requisites box follows it, replacing what
        // was chosen for the previous counterparty.
        form_.counterpartyKind = Cls_text_an1->get_an();
        form_.setCounterparty(Cls_text_an1->get_value());
        Cls_txt_spr_bankrek1->set_value(db::Value(form_.c_brek));
    };
    connect(chkIspolDoc, &QCheckBox::toggled, this, [this](bool set) {
        if (loading_) {
            return;
        }
        // The form decides what the tick means for the page; applyExecutiveDocument then writes
        // the form's value back, so the box ends up showing what the form holds.
        form_.setIspolDoc(set);
        applyExecutiveDocument();
    });

    // Where the line editors open, counted from the main window's corner as they place
    // themselves.
    const auto at = [](QWidget* w) { return controls::inMainArea(w); };
    // The financing editor opens 60 to the right of and 30 below the dialog's corner, the goods
    // editors at their own add button. Without a line editor an empty function is passed, which
    // wireLines turns into disabled buttons.
    wireLines(*cena_, cmdCenaNew, cmdCenaEdit, cmdCenaDelete,
              lineEditors_.financing ? form_dogovor_edit::LineEditor([this, at](std::int64_t key) {
                  return lineEditors_.financing(form_.cena(), key, at(this) + QPoint(60, 30));
              })
                                     : form_dogovor_edit::LineEditor());
    // The list is captured by reference and refers to the form's own object, so the returned
    // function stays usable after this lambda has returned. The variant is handed to the editor
    // unchanged, 2 from the materials and 3 from the services.
    const auto goodsEditor = [this, at](WorkingLines& lines, QPushButton* b, int variant) {
        return lineEditors_.goods
                   ? form_dogovor_edit::LineEditor([this, &lines, b, at, variant](std::int64_t k) {
                         return lineEditors_.goods(lines, k, at(b), variant);
                     })
                   : form_dogovor_edit::LineEditor();
    };
    wireLines(*mat_, cmdNewMat, cmdEditMat, cmdDeleteMat, goodsEditor(form_.mat2(), cmdNewMat, 2));
    wireLines(*usl_, cmdNewUsl, cmdEditUsl, cmdDeleteUsl, goodsEditor(form_.usl2(), cmdNewUsl, 3));

    connect(chkSvedBOFlag, &QCheckBox::toggled, this, [this](bool set) {
        if (loading_) {
            return;
        }
        // Setting the flag fills an empty number and an empty date. Taking the screen first makes
        // the form see a number just typed; otherwise it would look empty, get the next free one,
        // and the setText below would overwrite the typed text.
        takeValues();
        form_.setSvedBoFlag(set);
        txtSvedBONum->setText(form_.sved_bo_num);
        Cls_date_SvedBODate->set_value(form_.sved_bo_date);
        showObligation();
    });
    connect(cmdProvBOEdit, &QPushButton::clicked, this, [this] {
        // The date being typed is settled before the values are taken, and a refusal of either
        // stops here, so no posting is made from values that differ from the screen.
        if (!controls::cls_date::takeFocused(*this) || !takeValues()) {
            return;
        }
        form_.cmdProvBOEdit([this] { return choosePair(); },
                            [this](std::int64_t counter) {
                                // Without edit forms an existing posting is not opened and the
                                // click has no visible effect. The arguments are the posting's
                                // key, the mode text and the place on the screen, in that order.
                                if (editForms_) {
                                    const QPoint at = controls::inMainArea(cmdProvBOEdit);
                                    editForms_->open(
                                        QStringLiteral("form_enteroper"),
                                        {qlonglong(counter), shell::XValue("E"), at.x(), at.y()});
                                }
                            });
        // The form may have written a posting or found the linked one gone, so the button text and
        // the mark are worked out again from id_oper_bo.
        showObligation();
    });
    connect(cmdSave, &QPushButton::clicked, this, &DogovorEditDialog::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdPrint, &QPushButton::clicked, this, &DogovorEditDialog::print);
    auto* printKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(printKey, &QShortcut::activated, this, &DogovorEditDialog::print);
    // The key goes through the button and not straight to save(): click() does nothing on a
    // disabled button, so disabling cmdSave also blocks the keyboard.
    reference::installEditorKeys(this, [this] { cmdSave->click(); });

    setFixedSize(920, 640);
    // Centred on the screen, as the editor has always opened.
    if (const QScreen* screen = this->screen()) {
        // The size has to be fixed before this, because rect() is half of the sum. On an available
        // area of 1920 by 1040 at the origin the centre is (959, 519), the window's own centre is
        // (459, 319), and the corner goes to (500, 200).
        move(screen->availableGeometry().center() - rect().center());
    }
    // Set last, so that typing starts in the counterparty's code and not in the first widget
    // created.
    Cls_text_an1->Cls_text1->Base_text1->setFocus();
}

// The views are children of the dialog and are deleted by the base class after the members are
// gone, so each would for a moment outlive its model. Detaching them here, while both still exist,
// avoids that order.
DogovorEditDialog::~DogovorEditDialog() {
    // The grids read the working lists, which go with the form.
    for (Grid* g : {cena_.get(), mat_.get(), usl_.get()}) {
        g->view->setModel(nullptr);
    }
}

void DogovorEditDialog::refreshGrid(Grid& grid, std::optional<std::int64_t> standOn) {
    // Read before the reload, which may drop the view's current index together with the old rows.
    const std::optional<std::int64_t> was = currentKey(*grid.view);
    grid.model->reload();
    // The model hands out its rows in portions. They are fetched to the end so that findRow can
    // find a line far down and the widths are measured over the whole list.
    while (grid.model->canFetchMore({})) {
        grid.model->fetchMore({});
    }
    grid.view->resizeColumnsToContents();
    for (int i = 0; i < int(grid.description.size()); ++i) {
        const int width = grid.description[i].width;
        grid.view->setColumnHidden(i, width == 0);
        if (width > 0) {
            // The described width, widened where a heading or a value would be cut.
            grids::fitReadable(*grid.view, i, width);
        }
    }
    const std::optional<std::int64_t> target = standOn ? standOn : was;
    int row = target ? grid.model->findRow(0, QString::number(*target)) : -1;
    if (row < 0 && grid.model->rowCount() > 0) {
        row = 0;
    }
    if (row >= 0) {
        // Column 1 and not 0, because column 0 is the hidden key and a cursor there would stand on
        // a cell nobody sees.
        grid.view->setCurrentIndex(grid.model->index(row, 1));
    }
}

void DogovorEditDialog::wireLines(Grid& grid, QPushButton* add, QPushButton* edit,
                                  QPushButton* remove,
                                  const form_dogovor_edit::LineEditor& editor) {
    // Adding and changing need a line editor, so their buttons go dead without one. Deleting works
    // on the working list alone and its button is left as it is.
    add->setEnabled(bool(editor));
    edit->setEnabled(bool(editor));
    // The editor is captured by value: the caller passes a temporary that is gone once wireLines
    // returns. The grid is captured by reference and stays put in its unique_ptr.
    connect(add, &QPushButton::clicked, this, [this, &grid, editor] {
        // A key comes back when a line was written and nothing when the editor was cancelled; in
        // the second case the grid is neither reread nor given the focus, and the cursor stays
        // where it was.
        if (auto key = form_.newLine(editor)) {
            refreshGrid(grid, key);
            grid.view->setFocus();
        }
    });
    connect(edit, &QPushButton::clicked, this, [this, &grid, editor] {
        if (auto key = form_.editLine(currentKey(*grid.view), editor)) {
            refreshGrid(grid, key);
            grid.view->setFocus();
        }
    });
    connect(remove, &QPushButton::clicked, this, [this, &grid] {
        // After a deletion there is no key to stand on, so refreshGrid falls back from the
        // vanished line to the first row.
        if (form_.deleteLine(*grid.lines, currentKey(*grid.view))) {
            refreshGrid(grid, std::nullopt);
            grid.view->setFocus();
        }
    });
}

// The flag governs whether the boxes and the button can be used, and the link governs what the
// button says. They are independent: with the flag off and a posting still linked, the button is
// disabled but reads as for a change, and the mark stays visible.
void DogovorEditDialog::showObligation() {
    const bool posted = form_.id_oper_bo != 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtSvedBONum, Cls_date_SvedBODate, cmdProvBOEdit}) {
        w->setEnabled(form_.sved_bo_flag);
    }
    cmdProvBOEdit->setText(posted ? QStringLiteral("Изменить") : QStringLiteral("Создать"));
    lblProvBOEdit->setVisible(posted);
}

// Shows a two-row list built in a temporary cursor and answers the id of the chosen row, 1 or 2.
// The account columns are there for the user to read; the form receives only the id. nullopt
// stands both for a cursor that could not be made and for a window left without a choice, so the
// form cannot tell them apart.
std::optional<int> DogovorEditDialog::choosePair() {
    db::Database& db = session_.database();
    const QString cursor = QStringLiteral("cursor_prov");
    if (!db.createCursor(cursor,
                         u"SELECT 1 AS id, '501 13' AS schd, '502 11' AS schk, "
                         u"'без конкурса ' AS im UNION ALL SELECT 2, '502 17', "
                         u"'502 11', 'через конкурс'")) {
        return std::nullopt;
    }
    controls::RecordLookupRequest request;
    controls::RecordBook& b = request.book;
    b.save_caption = QStringLiteral("Выберите способ заключения контракта");
    b.save_keyfield = QStringLiteral("id");
    b.save_fieldim = QStringLiteral("im");
    b.save_table = cursor;
    // 0 equals neither id, so no way of concluding the contract is handed over as already chosen.
    b.save_value = 0;
    b.save_array({{"id", "", "0", "", "0", ""},
                  {"schd", "Дебет", "90", "", "0", ""},
                  {"schk", "Кредит", "90", "", "0", ""},
                  {"im", "Наименование", "330", "", "0", ""}});
    const QPoint at = controls::inMainArea(cmdProvBOEdit);
    request.top = std::max(1, at.y());
    request.left = at.x();
    // No edit forms: the list offers no adding, changing or deleting.
    grids::RecordLookupWindow window(session_, this, nullptr, execDialog_);
    const std::optional<db::Value> chosen = window.choose(request);
    // Dropped before the result is examined, so the cursor goes away on the cancelled path too and
    // its fixed name is free for the next click.
    db.dropCursor(cursor);
    if (!chosen || chosen->isNull()) {
        return std::nullopt;
    }
    return int(chosen->integer());
}

void DogovorEditDialog::showName() {
    txtObName->setText(form_.ob_name);
}

// Brings the third page in line with the form: the tick, what may be edited, the notice and the
// captions. The fields it disables keep their contents, and takeValues still reads them.
void DogovorEditDialog::applyExecutiveDocument() {
    const form_dogovor_edit::ExecutiveDocument e = form_.executiveDocument();
    {
        // Silences the box while the form's value is written into it; otherwise toggled would call
        // setIspolDoc and come back into this method. The inner block ends the silence right after
        // the tick, before the rest of the page is touched.
        const QSignalBlocker quiet(chkIspolDoc);
        chkIspolDoc->setChecked(form_.ispoldoc);
    }
    chkIspolDoc->setEnabled(e.boxEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{
             Cls_txt_spr_enum_TipSved, Cls_txt_spr_enum_IstFin, Cls_txt_spr_enum_NaimB,
             Cls_txt_spr_enum_VidVneb, Cls_txt_spr_enum_SposRazm, Cls_txt_spr_enum_TipIzm,
             Cls_txt_spr_enum_VidReestr, txtNumReestr, txtNumTorg, Cls_date_Auk}) {
        w->setEnabled(e.registerEnabled);
    }
    lblPostIspDoc->setVisible(e.noticeShown);
    lblDocOsnK1->setText(e.basisCaption1);
    lblDocOsnK2->setText(e.basisCaption2);
    lblDocOsnNum->setText(e.numberCaption);
}

// loading_ is raised for the whole copy. The counterparty, executive document and obligation
// handlers return while it is set, so stored values are not treated as input: a counterparty code
// put in the box must not replace the stored c_brek with the requisites linked to the item.
void DogovorEditDialog::showValues() {
    loading_ = true;
    const form_dogovor_edit& f = form_;
    Cls_text_an1->set_an(f.counterpartyKind);
    Cls_text_an1->set_value(f.counterpartyCode);
    Cls_txt_spr_bankrek1->set_value(db::Value(f.c_brek));
    // Position to index, with -1 for a kind outside the list. With three kinds, position 2 selects
    // index 1, while 0 or 5 leaves the box without a selection.
    cboObVid->setCurrentIndex(f.ob_vid >= 1 && f.ob_vid <= cboObVid->count() ? f.ob_vid - 1 : -1);
    Cls_date_Ob->set_value(f.ob_date);
    txtObNum->setText(f.ob_num);
    txtObSum->setValue({f.ob_sum.units(), 2});
    txtObAvans->setValue({f.ob_avans.units(), 2});
    txtObSoder->setText(f.ob_soder);
    txtObNaznPlat->setText(f.ob_naznplat);
    Cls_txt_spr_enum_NaprD->set_value(db::Value(f.ob_c_naprd));
    Cls_txt_spr_enum_GrOb->set_value(db::Value(f.ob_c_gr));
    Cls_date_BeginOb->set_value(f.ob_date_begin);
    Cls_date_EndOb->set_value(f.ob_date_end);
    txtObName->setText(f.ob_name);
    txtObRegNum->setText(f.ob_regnum);
    txtKomment->setText(f.komment);
    chkSvedBOFlag->setChecked(f.sved_bo_flag);
    txtSvedBONum->setText(f.sved_bo_num);
    Cls_date_SvedBODate->set_value(f.sved_bo_date);
    Cls_txt_spr_bankrek_Our->set_value(db::Value(f.c_our_org));
    txtNameRuk->setText(f.nameruk);
    txtDolRuk->setText(f.dolruk);
    Cls_date_Break->set_value(f.date_br);
    txtNumReestrBreak->setText(f.numr_br);
    txtOsnBreak->setText(f.osn_br);
    txtSumFactBreak->setValue({f.sum_br.units(), 2});
    Cls_txt_spr_enum_TipSved->set_value(db::Value(f.c_tipsved));
    Cls_txt_spr_enum_IstFin->set_value(db::Value(f.c_istfin));
    Cls_txt_spr_enum_NaimB->set_value(db::Value(f.c_naimb));
    Cls_txt_spr_enum_VidVneb->set_value(db::Value(f.c_vidvneb));
    Cls_txt_spr_enum_SposRazm->set_value(db::Value(f.c_sposrazm));
    Cls_txt_spr_enum_TipIzm->set_value(db::Value(f.c_tipizm));
    Cls_txt_spr_enum_VidReestr->set_value(db::Value(f.c_vidreestr));
    Cls_date_Auk->set_value(f.date_auk);
    txtDocOsnK->setText(f.docosnk);
    txtDocOsnNum->setText(f.docosnnum);
    Cls_date_DocOsnDate->set_value(f.docosndate);
    txtNumTorg->setText(f.numtorg);
    txtNumReestr->setText(f.numreestr);
    chkSMP->setChecked(f.fl_smp);
    // ispoldoc has no line of its own above because this call sets its box, with the signals held
    // back.
    applyExecutiveDocument();
    showObligation();
    loading_ = false;
}

// Copies the screen into the form and answers false when an amount cannot be taken. The three
// amounts are tested before the first assignment, so on a refusal the form keeps its earlier
// values as a whole, and the focus goes to the amount at fault. A field added to the window needs
// a line here and one in showValues.
bool DogovorEditDialog::takeValues() {
    for (controls::base_sum* s : {txtObSum, txtObAvans, txtSumFactBreak}) {
        if (!s->take()) {
            s->setFocus();
            return false;
        }
    }
    form_dogovor_edit& f = form_;
    f.counterpartyKind = Cls_text_an1->get_an();
    f.counterpartyCode = Cls_text_an1->get_value().trimmed();
    f.c_brek = Cls_txt_spr_bankrek1->key();
    // Without a selection the form's kind is left alone, so a stored position that the list does
    // not have survives opening and saving instead of becoming 0.
    if (cboObVid->currentIndex() >= 0) {
        f.ob_vid = cboObVid->currentIndex() + 1;
    }
    f.ob_date = Cls_date_Ob->get_value();
    f.ob_num = txtObNum->text();
    f.ob_sum = txtObSum->money();
    f.ob_avans = txtObAvans->money();
    f.ob_soder = txtObSoder->text();
    f.ob_naznplat = txtObNaznPlat->text();
    f.ob_c_naprd = Cls_txt_spr_enum_NaprD->key();
    f.ob_c_gr = Cls_txt_spr_enum_GrOb->key();
    f.ob_date_begin = Cls_date_BeginOb->get_value();
    f.ob_date_end = Cls_date_EndOb->get_value();
    f.ob_name = txtObName->text();
    f.ob_regnum = txtObRegNum->text();
    f.komment = txtKomment->text();
    f.sved_bo_flag = chkSvedBOFlag->isChecked();
    f.sved_bo_num = txtSvedBONum->text();
    f.sved_bo_date = Cls_date_SvedBODate->get_value();
    f.c_our_org = Cls_txt_spr_bankrek_Our->key();
    f.nameruk = txtNameRuk->text();
    f.dolruk = txtDolRuk->text();
    f.date_br = Cls_date_Break->get_value();
    f.numr_br = txtNumReestrBreak->text();
    f.osn_br = txtOsnBreak->text();
    f.sum_br = txtSumFactBreak->money();
    f.c_tipsved = Cls_txt_spr_enum_TipSved->key();
    f.c_istfin = Cls_txt_spr_enum_IstFin->key();
    f.c_naimb = Cls_txt_spr_enum_NaimB->key();
    f.c_vidvneb = Cls_txt_spr_enum_VidVneb->key();
    f.c_sposrazm = Cls_txt_spr_enum_SposRazm->key();
    f.c_tipizm = Cls_txt_spr_enum_TipIzm->key();
    f.c_vidreestr = Cls_txt_spr_enum_VidReestr->key();
    f.date_auk = Cls_date_Auk->get_value();
    f.docosnk = txtDocOsnK->text();
    f.docosnnum = txtDocOsnNum->text();
    f.docosndate = Cls_date_DocOsnDate->get_value();
    f.numtorg = txtNumTorg->text();
    f.numreestr = txtNumReestr->text();
    f.ispoldoc = chkIspolDoc->isChecked();
    f.fl_smp = chkSMP->isChecked();
    return true;
}

void DogovorEditDialog::save() {
    // A date box left holding an impossible date is refused here, not saved as no date.
    if (!controls::cls_date::takeFocused(*this) || !takeValues()) {
        return;
    }
    // On success the dialog closes and the key waits in the form's m_return_value, where
    // openDogovorEdit picks it up. On a refusal the window stays open with its contents, and the
    // form's focus names the box to go to.
    if (form_.save()) {
        accept();
        return;
    }
    if (form_.focus == form_dogovor_edit::Focus::Counterparty) {
        Cls_text_an1->Cls_text1->Base_text1->setFocus();
    } else if (form_.focus == form_dogovor_edit::Focus::ObligationNumber) {
        txtSvedBONum->setFocus();
    } else if (form_.focus == form_dogovor_edit::Focus::ManagerPost ||
               form_.focus == form_dogovor_edit::Focus::BreakNumber) {
        QLineEdit* box =
            form_.focus == form_dogovor_edit::Focus::ManagerPost ? txtDolRuk : txtNumReestrBreak;
        // Focusing a box does not bring its page forward, so the page that contains it is looked
        // up and opened first; both boxes sit on the second page, index 1. The counterparty and
        // the obligation number lie outside the pages and need no such step.
        for (int i = 0; i < pgfMain->count(); ++i) {
            if (pgfMain->widget(i)->isAncestorOf(box)) {
                pgfMain->setCurrentIndex(i);
            }
        }
        box->setFocus();
    }
}

void DogovorEditDialog::print() {
    // What is on the screen is printed, saved or not.
    if (!controls::cls_date::takeFocused(*this) || !takeValues()) {
        return;
    }
    grids::SelectArray forms;
    for (const ContractPrintChoice& c : ContractPrint::choices()) {
        forms.push_back({c.code, c.text});
    }
    // The list opens up and to the left of the print button, 260 across and 278 up, so that it
    // does not run off below the bottom row.
    const QPoint at = controls::inMainArea(cmdPrint) - QPoint(260, 278);
    // The first choice is proposed. choices() must therefore hold at least one entry, since
    // front() of an empty list is undefined.
    grids::form_select_any_arr list(at.y(), at.x(), std::move(forms), 2, QStringLiteral("0,500"),
                                    shell::XValue(ContractPrint::choices().front().code));
    const grids::SelectAnyArrResult chosen = grids::SelectAnyArrDialog::run(list, this);
    if (chosen.m_Flag_SelectAny) {
        // The printer is given the form, not the boxes, which is why the screen had to be taken
        // over at the start of this method.
        ContractPrint(session_, form_).print(chosen.m_String_SelectAny);
    }
}

// Answers the contract's key after a save and false otherwise; the result of execDialog is not
// consulted, the form's m_return_value decides. The form is declared before the dialog, so it is
// destroyed after it, as the dialog's destructor and its references require.
shell::XValue openDogovorEdit(shell::Session& session, const std::vector<shell::XValue>& args,
                              QWidget* parent, const ExecDialog& execDialog,
                              const grids::RecordEditForms* editForms,
                              const ContractLineEditors& lineEditors) {
    form_dogovor_edit form(session);
    // No arguments means a new contract: false is one of the empty values that open() reads that
    // way. Opening comes before the dialog is built because the constructor already shows the
    // form's values and lists.
    form.open(args.empty() ? shell::XValue(false) : args[0]);
    DogovorEditDialog dialog(form, session, parent, execDialog, editForms, lineEditors);
    execDialog(dialog);
    if (form.m_return_value) {
        return qlonglong(*form.m_return_value);
    }
    return false;
}

void openContractList(shell::Session& session, QWidget* parent, const ExecDialog& execDialog,
                      const grids::RecordEditForms* editForms) {
    controls::RecordLookupRequest request;
    request.book = controls::contractLookup(session.pub, false);
    // The order counts: the query is made from the condition that contractLookup has just put in
    // the book, and it is then stored in the same book with its arguments. The flag passed to both
    // calls should stay the same so that the two describe one list.
    const controls::ContractList list =
        controls::contractList(session.pub, false, request.book.save_where);
    request.book.save_sql = {list.sql, list.args};
    // Near the pointer, as the window places itself from a box's offsets.
    const QPoint at = parent ? parent->mapFromGlobal(QCursor::pos()) : QCursor::pos();
    // The pointer may lie outside the parent, which gives negative offsets. 40 to the left and 15
    // above becomes left 0 and top 1.
    request.top = std::max(1, at.y());
    request.left = std::max(0, at.x());
    grids::RecordLookupWindow window(session, parent, editForms, execDialog);
    // The choice is not used: the list is opened here for looking through and for the edit forms
    // it was given.
    window.choose(request);
}

}  // namespace vorn::treasury
