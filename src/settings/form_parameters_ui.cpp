/*
 * Puts the settings form on screen as a dialog of five tabs and carries the user's changes back to
 * it. The page builders create the widgets, register them in one table under a page number and a
 * name, and connect them to the form; the show functions then copy the form's state into the
 * widgets with signals blocked, so that showing a value is not taken for a change. A changed
 * control hands its value to the form and displays whatever the form returns, so a refused change
 * falls back to the stored value. The form has to be filled before the constructor runs, because
 * the organisation lists are read while the pages are built. The appearance group is the exception
 * to storing at once: the form holds it until Save. Accepting and rejecting both pass through
 * done, which commits the text box still being edited and ends the form's work once.
 */
#include "settings/form_parameters_ui.h"

#include "shell/forms/dialog_ui.h"
#include "shell/forms/typed_date_ui.h"
#include "shell/services/cls_date.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/picture_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/text_mask.h"

#include <QApplication>
#include <QColor>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace vorn::settings {

namespace {

// The page number is part of the key because control names repeat: Check1 on page 4 becomes
// "4.Check1" and on page 5 "5.Check1". showPage matches the number and the dot as a prefix and
// cuts two characters to get the name back, so page numbers must stay one digit long.
QString slotOf(int page, const QString& name) {
    return QString::number(page) + QLatin1Char('.') + name;
}

// The offsets are days; a year either way is more than any request needs.
constexpr int kOffsetLimit = 366;

}  // namespace

// Construction runs in a fixed order: the pages are built, then filled from the form, then the tab
// signal is connected, and the size is taken last. The show functions use members that the page
// builders set, such as the button groups and the spin boxes, so they cannot run before the tabs
// exist.
ParametersDialog::ParametersDialog(form_parameters& form, shell::Session& session, QWidget* parent)
    : shell::CentredDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint),
      form_(form),
      session_(session),
      lookup_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_parameters"));
    // The window has no caption of its own.
    setWindowTitle(QStringLiteral(" "));
    auto* layout = new QVBoxLayout(this);
    m_Settings_ = new QTabWidget(this);
    m_Settings_->setObjectName(QStringLiteral("m_Settings"));
    layout->addWidget(m_Settings_);
    // The tabs are added in page order, because pageActivated takes the tab index plus one as the
    // page number. A tab inserted in between would shift the numbers used in the control keys.
    m_Settings_->addTab(page1(), QStringLiteral("Общие"));
    m_Settings_->addTab(page2(), QStringLiteral("Заявка на получение наличных средств"));
    m_Settings_->addTab(page3(), QStringLiteral("Реестр финансирования/распределения"));
    m_Settings_->addTab(page4(), QStringLiteral("Разное"));
    m_Settings_->addTab(page5(), QStringLiteral("Разное 2"));
    // Values with a control of their own are filled here. The appearance samples, the offset
    // panel, the passport list and the layout editor are kept by the form outside its plain
    // values, so the calls after the loop show them.
    for (int page = 1; page <= form_parameters::kPages; ++page) {
        showPage(page);
    }
    showAppearance();
    showRules();
    showPanel();
    showPassports();
    showEditor();
    showExamples();
    // Connected after the tabs are added, because QTabWidget reports a current page as soon as it
    // receives its first tab, and that would activate page 1 while the other pages do not exist
    // yet.
    connect(m_Settings_, &QTabWidget::currentChanged, this, &ParametersDialog::pageActivated);
    // Moving between two boxes of the panel stores nothing, since both widgets lie inside it. A
    // null new widget, as when the whole application loses the focus, counts as leaving. The
    // dialog is the context object, so the connection to the application ends with the dialog.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The date-offset panel stores its offsets when the focus leaves it.
        if (panel_ && old && panel_->isAncestorOf(old) && !(now && panel_->isAncestorOf(now))) {
            form_.panelLeft();
        }
    });
    // The layout is computed now so that the size hint covers the finished pages; the window is
    // not visible yet and would otherwise be laid out later.
    layout->activate();
    const QSize designed = sizeHint();
    // The frame's caption and borders that the window manager adds around the window.
    const QRect area = screen()->availableGeometry();
    // Eight pixels of width and forty of height are kept back for the frame. An available area of
    // 1366 by 728 leaves a room of 1358 by 688, and a design larger than that in either direction
    // gets the scroll area.
    const QSize room(area.width() - 8, area.height() - 40);
    if (designed.width() <= room.width() && designed.height() <= room.height()) {
        setFixedSize(designed);
    } else {
        // On a screen smaller than the design the pages scroll, so that the last rows of the
        // first page and page 4's buttons stay within reach.
        layout->removeWidget(m_Settings_);
        // The tab widget has just been taken out of the dialog's layout, and setWidget makes the
        // scroll area its parent, so it is managed in one place. The member pointer stays valid,
        // since the widget is moved and not rebuilt.
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("scrSettings"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(m_Settings_);
        layout->addWidget(scroll);
        // The thickness of a scroll bar is added both ways before the size is cut to the room, so
        // that a vertical bar does not take width from the page and force a horizontal one. With a
        // bar of 17, a design of 1300 by 900 in a room of 1358 by 688 becomes 1317 by 688.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        setFixedSize(designed.grownBy(QMargins(0, 0, bar, bar)).boundedTo(room));
    }
    if (lists_[1]) {
        lists_[1]->setFocus();
    }
}

// Gives null for a name that was never registered on that page, which is why the callers test the
// result before using it.
QWidget* ParametersDialog::control(int page, const QString& name) const {
    return controls_.value(slotOf(page, name));
}

// --- building blocks ---------------------------------------------------------------------

QListWidget* ParametersDialog::orgList(int page, QWidget* parent) {
    // Builds the organisation list for page 1, 3 or 4. The rows are added before the signal is
    // connected, so filling the list chooses nothing in the form. The list is kept twice: in
    // lists_ for the row handling and in the control table under its page.
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("lstOrg"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocusPolicy(Qt::ClickFocus);
    list->setMinimumWidth(220);
    for (const auto& row : form_.orgs()) {
        auto* item = new QListWidgetItem(row.shown, list);
        item->setData(Qt::UserRole, row.c_tab);
    }
    lists_[page] = list;
    controls_.insert(slotOf(page, QStringLiteral("lstOrg")), list);
    // The signal follows the current row, so the arrow keys choose an organisation just as a click
    // does. A row of -1 means that nothing is current and is ignored. The form counts from 1: the
    // third row arrives as 2 and is passed on as 3.
    connect(list, &QListWidget::currentRowChanged, this, [this, page](int row) {
        if (row < 0) {
            return;
        }
        form_.chooseOrg(page, row + 1);
        // The whole page is shown again because values on it belong to the chosen organisation.
        // showPage sets the same row with signals blocked, so this handler is not entered a second
        // time.
        showPage(page);
    });
    return list;
}

// Creates a check box bound to one key. The clicked signal comes from the user and not from
// setChecked, so filling the box in showPage stores nothing. The name must match the form's name
// for the control on that page, as it is the only link between the two.
QAbstractButton* ParametersDialog::check(int page, const char* name, const QString& caption,
                                         QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    const QString n = QString::fromUtf8(name);
    box->setObjectName(n);
    controls_.insert(slotOf(page, n), box);
    // The form answers with the state to show: if the user ticks the box and the store refuses,
    // the answer is false and the tick disappears. The blocker lives in its own scope, so the box
    // can signal again before the enabling rules are applied.
    connect(box, &QCheckBox::clicked, this, [this, page, n, box](bool on) {
        const bool now = form_.change(page, n, on).toBool();
        {
            QSignalBlocker quiet(box);
            box->setChecked(now);
        }
        // A switch may open or close another control (the password switch its button).
        showRules();
    });
    return box;
}

// Creates a text box that stores when it is left or Enter is pressed, not at each keystroke. A
// maxLength of 0 sets no limit here. Boxes that need a live example add their own textEdited
// handler on top of this one.
QLineEdit* ParametersDialog::text(int page, const char* name, int maxLength, QWidget* parent) {
    auto* box = new controls::base_text(session_.oadm, parent);
    const QString n = QString::fromUtf8(name);
    box->setObjectName(n);
    if (maxLength > 0) {
        box->setMaxLength(maxLength);
    }
    controls_.insert(slotOf(page, n), box);
    connect(box, &QLineEdit::editingFinished, this, [this, page, n, box] {
        if (box->isReadOnly()) {
            return;  // the paths change only through their dialogs
        }
        // The text is written back because the form may return something other than what was
        // typed, such as the stored value after a refusal. The examples are redrawn afterwards,
        // since the box may be a prefix or suffix of a posting number.
        const QString now = form_.change(page, n, box->text()).toString();
        QSignalBlocker quiet(box);
        box->setText(now);
        showExamples();
    });
    return box;
}

// Creates a list whose value is the row number counted from 1, while Qt counts from 0. Picking the
// second row sends 2; an answer of 2 leaves index 1 selected, and an answer of 1 after a refusal
// returns to index 0. The order of the rows is therefore part of the stored meaning and must not
// be changed.
QComboBox* ParametersDialog::combo(int page, const char* name, const QStringList& rows,
                                   QWidget* parent) {
    auto* box = new QComboBox(parent);
    const QString n = QString::fromUtf8(name);
    box->setObjectName(n);
    box->addItems(rows);
    // With click focus the Tab key passes over the list.
    box->setFocusPolicy(Qt::ClickFocus);
    controls_.insert(slotOf(page, n), box);
    connect(box, &QComboBox::activated, this, [this, page, n, box](int index) {
        const int now = form_.change(page, n, index + 1).toInt();
        QSignalBlocker quiet(box);
        box->setCurrentIndex(now - 1);
    });
    return box;
}

// The caption gets the field's parent as its own, so the field must already have a parent widget
// when it is passed in. The grid itself may still be unattached at this point.
void ParametersDialog::addRow(QGridLayout* grid, int row, const QString& label, QWidget* field) {
    grid->addWidget(new QLabel(label, field->parentWidget()), row, 0);
    grid->addWidget(field, row, 1);
}

// --- page 1 ------------------------------------------------------------------------------

QWidget* ParametersDialog::page1() {
    // The page has no parent yet; addTab in the constructor takes it over. The order of building
    // matters little here except for the grid rows, which the text boxes below count on.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("m_Page1"));
    auto* top = new QHBoxLayout(page);
    top->addWidget(orgList(1, page));

    auto* right = new QVBoxLayout;
    auto* grid = new QGridLayout;
    addRow(grid, 0, QStringLiteral("Нумерация ПлП:"),
           combo(1, "cboPlPNum",
                 {QStringLiteral("  Сквозная"), QStringLiteral("  по расчетному счету ")}, page));
    addRow(grid, 1, QStringLiteral("Сортировка в Реестрах ПлП:"),
           combo(1, "cboOrderPlP",
                 {QStringLiteral("  по Номеру ПлП         "),
                  QStringLiteral("  по Сумме в ПлП        ")},
                 page));
    // The order of this table decides more than the layout: the length limit of a box is derived
    // from the row it lands in. A new entry above the last four would move them and change which
    // boxes get the longer limit.
    const std::pair<const char*, const char*> texts[] = {
        {"txtRukNameForReestrPlP", "Название Руководителя в Реестрах ПлП:"},
        {"txtGlBuhNameForReestrPlP", "Название Гл.Бухгалтера в Реестрах ПлП:"},
        {"txtOtvIspFIO", "Ответственный Исполнитель ФИО:"},
        {"txtOtvIspDlg", "Должность Ответств. Исполнителя:"},
        {"txtOtvIspTelephone", "Телефон Ответств. Исполнителя:"},
        {"txtOtvIspEmail", "E-mail Ответств. Исполнителя:"},
        {"txtIspFIO", "Исполнитель ФИО:"},
        {"txtIspDlg", "Должность Исполнителя:"},
        {"txtUchreditel", "Учредитель:"},
        {"txtRaspor", "Распорядитель средств бюджета:"},
        {"txtGlRaspor", "Главный распорядитель средств бюджета:"},
        {"txtNaimBudget", "Наименование бюджета:"},
    };
    // Rows 0 and 1 hold the two lists, so the twelve texts take rows 2 to 13.
    int row = 2;
    for (const auto& [name, label] : texts) {
        // The first eight texts stand in rows 2 to 9 and accept 100 characters; the last four, in
        // rows 10 to 13, accept 250.
        const bool wide = row >= 10;  // the founder, the administrators and the budget
        QLineEdit* box = text(1, name, wide ? 250 : 100, page);
        box->setMinimumWidth(360);
        addRow(grid, row++, QString::fromUtf8(label), box);
    }
    right->addLayout(grid);

    auto* file = new QGroupBox(QStringLiteral("Настройки файла ПлП (ЗкР):"), page);
    auto* fileGrid = new QGridLayout(file);
    auto* c1 = check(1, "Check1", QStringLiteral("Сделать банк 160 символов:"), file);
    c1->setToolTip(
        QStringLiteral("При передаче в СЭД максимальная длина наименования банка будет "
                       "160 символов, незаисимо от выбранного формата."));
    fileGrid->addWidget(c1, 0, 0);
    fileGrid->addWidget(
        new QLabel(QStringLiteral("Оставлять переносы в назначение платежа:"), file), 1, 0);
    fileGrid->addWidget(check(1, "Check2", QStringLiteral("Перенос 1 (10)"), file), 2, 0);
    fileGrid->addWidget(check(1, "Check3", QStringLiteral("Перенос 2 (13)"), file), 3, 0);
    fileGrid->addWidget(
        check(1, "Check4", QStringLiteral(" Удалять двойные пробелы, при импорте в файл"), file), 0,
        1);
    fileGrid->addWidget(check(1, "Fl_Replace_N", QStringLiteral(" Заменять \"№\" -> \"N\""), file),
                        1, 1);
    auto* c6 =
        check(1, "Check6",
              QStringLiteral("КПП Контрагента ставить \"0\": (при пустом значении КПП)"), file);
    c6->setToolTip(QStringLiteral(
        "При передаче в СЭД, если КПП Контрагента пустое - то в файл ставить \"0\"."));
    fileGrid->addWidget(c6, 2, 1);
    fileGrid->addWidget(
        check(1, "Fl_KBK_Edit", QStringLiteral(" Редактировать КБК в заявке на кассовый расход"),
              file),
        3, 1);
    right->addWidget(file);

    auto* switches = new QGridLayout;
    auto* cut =
        check(1, "chkCutGorod", QStringLiteral("Обрезать \"город\"  в наименовании банка:"), page);
    cut->setToolTip(
        QStringLiteral("При передаче в СЭД в наименовании банка удалять \"г. Арвинск\", "
                       "!!! перед 'г' должен быть ПРОБЕЛ."));
    cut->setFocusPolicy(Qt::ClickFocus);
    switches->addWidget(cut, 0, 0);
    switches->addWidget(
        check(1, "Check7", QStringLiteral(" В Род.плате новая форма \"Оплаты\""), page), 1, 0);
    switches->addWidget(
        check(1, "Check8", QStringLiteral(" 5-й Журнал только для \"205 21\""), page), 2, 0);
    switches->addWidget(check(1, "Check9", QStringLiteral(" Активный поиск в справочниках"), page),
                        3, 0);
    switches->addWidget(
        check(1, "Check10", QStringLiteral(" У Земли вместо Инвентарного - Кадастровый"), page), 4,
        0);
    switches->addWidget(
        check(1, "Check11", QStringLiteral(" 8-й Журнал включает 500-е счета"), page), 0, 1);
    switches->addWidget(
        check(1, "Check12", QStringLiteral("Не заполнять наименование ФО в полных ЗкР:"), page), 1,
        1);
    switches->addWidget(
        check(1, "Check13", QStringLiteral(" В Род.плате выгрузка по всем организациям"), page), 2,
        1);
    switches->addWidget(check(1, "Check14", QStringLiteral(" Реестровый номер - свой"), page), 3,
                        1);
    switches->addWidget(check(1, "Check5", QStringLiteral(" В Род.плате округлять до целых"), page),
                        4, 1);
    auto* autonum = new QHBoxLayout;
    autonum->addWidget(new QLabel(QStringLiteral("Отключить"), page));
    for (const char* name : {"chkAutoNum31", "chkAutoNum32"}) {
        // The type number in the caption is cut from the end of the control's name, so
        // "chkAutoNum31" gives 31. A name added to this loop must end in its two-digit type.
        const QString caption =
            QStringLiteral("Автонумерация \"%1\"-го типа").arg(QString::fromLatin1(name).right(2));
        auto* box = check(1, name, caption, page);
        box->setFocusPolicy(Qt::ClickFocus);
        autonum->addWidget(box);
    }
    autonum->addWidget(new QLabel(QStringLiteral("автонумерацию Фактур:"), page));
    autonum->addStretch();
    switches->addLayout(autonum, 5, 0, 1, 2);
    // The caption comes from the form and is read once, while the page is built; showPage later
    // refreshes the tick but not the text.
    auto* type = check(1, "chkChangeTypeOrg", form_.changeTypeOrgLabel(), page);
    type->setFocusPolicy(Qt::ClickFocus);
    switches->addWidget(type, 6, 0, 1, 2);
    right->addLayout(switches);

    auto* autosave = new QHBoxLayout;
    autosave->addWidget(new QLabel(QStringLiteral("путь для АвтоСохранений:"), page));
    // The path box is made read-only after text has connected its handler. That handler checks the
    // flag when it runs, so leaving this box never sends its text to the form; the folder button
    // is the way to change it.
    QLineEdit* path = text(1, "txtPathToAutoSave", 0, page);
    path->setReadOnly(true);
    autosave->addWidget(path, 1);
    auto* choose = shell::button(page, "cmdPathToAutoSave", QStringLiteral("..."));
    choose->setFixedWidth(30);
    // The page is shown again whether or not a folder was chosen. After a cancel the form still
    // holds the old path, so the box keeps its text.
    connect(choose, &QPushButton::clicked, this, [this] {
        form_.chooseAutosaveFolder();
        showPage(1);
    });
    autosave->addWidget(choose);
    right->addLayout(autosave);
    right->addStretch();
    top->addLayout(right, 1);
    return page;
}

// --- page 2 ------------------------------------------------------------------------------

QWidget* ParametersDialog::page2() {
    // Combines four mechanisms that store at different moments: check boxes at once, the offset
    // panel when the focus leaves it, the passport list when it loses the focus, and the layout
    // editor through its own Save button.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("m_Page2"));
    auto* layout = new QVBoxLayout(page);

    panel_ = new QWidget(page);
    panel_->setObjectName(QStringLiteral("m_RF_Panel"));
    auto* panel = new QGridLayout(panel_);
    panel->addWidget(
        new QLabel(QStringLiteral("Основная дата в заявках на финансирование:"), panel_), 0, 0, 1,
        2);
    mainDate_ = new QButtonGroup(panel_);
    const char* captions[] = {"Документа", "Чека", "Подпись исполнителя"};
    // The date number runs from 1 to 3 and serves as the button id, the grid row and the argument
    // to the form; the array of boxes is indexed one lower, so date 3 uses offsets_[2].
    for (int d = 1; d <= 3; ++d) {
        auto* option = new QRadioButton(QString::fromUtf8(captions[d - 1]), panel_);
        option->setObjectName(QStringLiteral("m_RFMainDate_%1").arg(d));
        mainDate_->addButton(option, d);
        panel->addWidget(option, d, 0);
        auto* days = new QSpinBox(panel_);
        days->setObjectName(QStringLiteral("m_D%1").arg(d));
        days->setRange(-kOffsetLimit, kOffsetLimit);
        days->setFixedWidth(80);
        days->setToolTip(QStringLiteral("Разница дней с основной датой"));
        offsets_[d - 1] = days;
        // The offset boxes are registered for lookup by name, but showPage passes over them
        // because it fills just one spin box, the decimals one. Their values come from showPanel.
        controls_.insert(slotOf(2, days->objectName()), days);
        panel->addWidget(days, d, 1);
        // A changed number goes to the form's offsets without being stored. Storing waits until
        // the focus leaves the panel, so stepping through several values with the arrows does not
        // write each of them.
        connect(days, &QSpinBox::valueChanged, this,
                [this, d](int value) { form_.setOffset(d, value); });
    }
    controls_.insert(slotOf(2, QStringLiteral("m_RFMainDate")), panel_);
    // Another main date can change the offsets and moves the disabled box, so the whole panel is
    // read again from the form and not just the pressed button.
    connect(mainDate_, &QButtonGroup::idClicked, this, [this](int d) {
        form_.pickMainDate(d);
        showPanel();
    });
    layout->addWidget(panel_);

    layout->addWidget(
        new QLabel(QStringLiteral("Настройка  \"старой\" (до 2009) печатной формы:"), page));
    auto* fk = check(2, "chkCutGorod",
                     QStringLiteral("При печати в поле \"Наименование органа Федерального "
                                    "казначейства\" выводить наименование ФК, а не наименование "
                                    "организации"),
                     page);
    fk->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(fk);
    layout->addWidget(check(
        2, "Check1", QStringLiteral("Не печатать строчку \"Подпись доверенного лица\":"), page));
    layout->addWidget(check(
        2, "Check2", QStringLiteral("При печати не выводить \"Код по сводному реестру\""), page));
    layout->addWidget(
        check(2, "Check3",
              QStringLiteral("При печати не выводить примечание (последние 2 строчки)"), page));

    auto* passport = new QHBoxLayout;
    passport->addWidget(
        new QLabel(QStringLiteral("Формат даты получения паспорта (в печатной форме):"), page));
    passports_ = new QComboBox(page);
    passports_->setObjectName(QStringLiteral("m_TemplateDateDocum"));
    passports_->setMinimumWidth(320);
    // The filter lets the dialog see the list lose the focus, which is the moment when the chosen
    // entry is stored. The activated signal below only tells the form which entry is chosen.
    passports_->installEventFilter(this);
    controls_.insert(slotOf(2, passports_->objectName()), passports_);
    // The index is passed on unchanged: unlike the lists made by combo, the passport entries are
    // counted from 0 in the form as well.
    connect(passports_, &QComboBox::activated, this,
            [this](int index) { form_.choosePassport(index); });
    passport->addWidget(passports_, 1);
    auto* open = shell::iconButton(page, "Command1", QStyle::SP_FileDialogDetailedView, {});
    controls_.insert(slotOf(2, QStringLiteral("Command1")), open);
    // The layout box used here is created further down. That works because the lambda reads the
    // member when the button is clicked, long after the page is complete.
    connect(open, &QToolButton::clicked, this, [this] {
        form_.editorOpen();
        showEditor();
        layout_->setFocus();
    });
    passport->addWidget(open);
    layout->addLayout(passport);

    // The editor sits in the page permanently and is shown or hidden by showEditor according to
    // the form's state. The cast is needed because the frame shape belongs to QFrame, while the
    // member is used elsewhere as a plain widget.
    editor_ = new QFrame(page);
    editor_->setObjectName(QStringLiteral("m_TemplateDateDocum_Contener"));
    static_cast<QFrame*>(editor_)->setFrameShape(QFrame::StyledPanel);
    auto* ed = new QGridLayout(editor_);
    layout_ = new controls::base_text(session_.oadm, editor_);
    layout_->setObjectName(QStringLiteral("m_TemplateDateDocum2"));
    controls_.insert(slotOf(2, layout_->objectName()), layout_);
    // While the user types, only the example is refreshed. Calling showEditor here would write the
    // text and the cursor back into the box that is being edited.
    connect(layout_, &QLineEdit::textEdited, this, [this](const QString& t) {
        form_.editorSetLayout(t, layout_->cursorPosition());
        example_->setText(form_.editor().example);
    });
    // The form follows the cursor too, since a tag is inserted at the position it knows. Moving
    // with the arrow keys or the mouse changes no text and would not be reported by textEdited.
    connect(layout_, &QLineEdit::cursorPositionChanged, this,
            [this](int, int now) { form_.editorSetLayout(layout_->text(), now); });
    ed->addWidget(layout_, 0, 0, 1, 3);
    auto* clear = shell::iconButton(editor_, "Command11", QStyle::SP_DialogResetButton, {});
    controls_.insert(slotOf(2, QStringLiteral("Command11")), clear);
    connect(clear, &QToolButton::clicked, this, [this] {
        form_.editorClear();
        showEditor();
    });
    ed->addWidget(clear, 0, 3);
    ed->addWidget(new QLabel(QStringLiteral("Пример:"), editor_), 1, 0);
    example_ = new QLineEdit(editor_);
    example_->setObjectName(QStringLiteral("m_Primer"));
    // The example is output only, so the box is disabled.
    example_->setEnabled(false);
    controls_.insert(slotOf(2, example_->objectName()), example_);
    ed->addWidget(example_, 1, 1, 1, 3);
    // Counts the tag buttons, which fill the grid two to a line from row 2. Button 0 stands in row
    // 2, column 0, and button 3 in row 2 + 3/2 = 3, column (3 % 2) * 2 = 2. Eight tags end in row
    // 5, which leaves row 6 to Save and Cancel; a ninth tag would need those moved.
    int n = 0;
    for (const auto& [tag, caption] : form_parameters::passportTags()) {
        auto* b = new QPushButton(caption, editor_);
        b->setObjectName(QStringLiteral("Tag%1").arg(n + 1));
        controls_.insert(slotOf(2, b->objectName()), b);
        // The lambda keeps its own copy of the tag, so the click does not depend on the loop
        // variable.
        const QString t = tag;
        connect(b, &QPushButton::clicked, this, [this, t] {
            // The box's present text and cursor are given to the form first, so the tag goes where
            // the user left the cursor. showEditor then displays the result, and the focus returns
            // to the box so that typing can go on behind the tag.
            form_.editorSetLayout(layout_->text(), layout_->cursorPosition());
            form_.editorInsertTag(t);
            showEditor();
            layout_->setFocus();
        });
        ed->addWidget(b, 2 + n / 2, (n % 2) * 2, 1, 2);
        ++n;
    }
    auto* save = shell::button(editor_, "Command9", QStringLiteral("Сохранить"));
    auto* cancel = shell::button(editor_, "Command10", QStringLiteral("Отменить"));
    controls_.insert(slotOf(2, QStringLiteral("Command9")), save);
    controls_.insert(slotOf(2, QStringLiteral("Command10")), cancel);
    // The order counts: the form takes the box's final text, saves it, and then both the list and
    // the editor are shown anew, since saving can change either. The focus goes to the list, so
    // that leaving it afterwards triggers the storing of the chosen entry.
    connect(save, &QPushButton::clicked, this, [this] {
        form_.editorSetLayout(layout_->text(), layout_->cursorPosition());
        form_.editorSave();
        showPassports();
        showEditor();
        passports_->setFocus();
    });
    // The text in the box is not passed on. The form drops its editing state and showEditor
    // reflects that.
    connect(cancel, &QPushButton::clicked, this, [this] {
        form_.editorCancel();
        showEditor();
        passports_->setFocus();
    });
    ed->addWidget(save, 6, 0, 1, 2);
    ed->addWidget(cancel, 6, 2, 1, 2);
    layout->addWidget(editor_);

    auto* number = new QHBoxLayout;
    number->addWidget(
        new QLabel(QStringLiteral("При создание проводки делать номер в виде:"), page));
    // Each box has two handlers: textEdited hands every keystroke to the form unstored so that the
    // example keeps up, and the handler from text stores the value when the box is left. The event
    // filter selects the content on entry.
    for (const char* name : {"m_Num_St", "m_Num_Fn"}) {
        QLineEdit* box = text(2, name, 0, page);
        box->setFixedWidth(60);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& t) {
            form_.edit(2, box->objectName(), t);
            showExamples();
        });
        number->addWidget(box);
        // The label stands for the number itself and so is placed after the prefix box and before
        // the suffix box.
        if (QLatin1String(name) == QLatin1String("m_Num_St")) {
            number->addWidget(new QLabel(QStringLiteral("№ Номер"), page));
        }
    }
    primer2_ = new QLabel(page);
    primer2_->setObjectName(QStringLiteral("m_Label_Primer"));
    controls_.insert(slotOf(2, primer2_->objectName()), primer2_);
    number->addWidget(primer2_);
    number->addStretch();
    layout->addLayout(number);

    auto* edo = new QHBoxLayout;
    edo->addWidget(new QLabel(QStringLiteral("Программа ВОРН.ЭДО:"), page));
    QLineEdit* program = text(2, "txtPathToVornEDO", 0, page);
    program->setReadOnly(true);
    edo->addWidget(program, 1);
    auto* chooseProgram = shell::button(page, "cmdPathToVornEDO", QStringLiteral("..."));
    chooseProgram->setFixedWidth(30);
    // Shows page 2 again after the dialog, so the read-only box displays the path the form holds,
    // changed or not.
    connect(chooseProgram, &QPushButton::clicked, this, [this] {
        form_.chooseEdoProgram();
        showPage(2);
    });
    edo->addWidget(chooseProgram);
    layout->addLayout(edo);
    layout->addStretch();
    return page;
}

// --- page 3 ------------------------------------------------------------------------------

QWidget* ParametersDialog::page3() {
    // Holds the registry settings beside an organisation list of its own. The option group and the
    // number examples are not covered by the general filling loop: showPage handles the group
    // separately, and showExamples writes the labels.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("m_Page3"));
    auto* top = new QHBoxLayout(page);
    top->addWidget(orgList(3, page));
    auto* right = new QVBoxLayout;
    auto* grbs = new QGridLayout;
    grbs->addWidget(
        check(3, "m_RF_Fin",
              QStringLiteral("В реестрах финансирования, на печать выводить 'Счёт ГРБС' и"), page),
        0, 0);
    const QString fileTip = QStringLiteral(
        "Если галочка установлена, то в файл будет попадать счёт ГРБС, в противном случае нет");
    auto* finFile =
        check(3, "m_RF_FinFile", QStringLiteral("\"Счёт ГРБС\" сохранять в файл"), page);
    finFile->setToolTip(fileTip);
    grbs->addWidget(finFile, 0, 1);
    grbs->addWidget(
        check(3, "m_RF_Raspred",
              QStringLiteral("В реестрах распределения, на печать выводить \"Счёт ГРБС\" и"), page),
        1, 0);
    auto* rasFile =
        check(3, "m_RF_RaspredFile", QStringLiteral("\"Счёт ГРБС\" сохранять в файл"), page);
    rasFile->setToolTip(fileTip);
    grbs->addWidget(rasFile, 1, 1);
    right->addLayout(grbs);

    auto* numberingBox =
        new QGroupBox(QStringLiteral("Номерация в Реестрах Финансирования и Распределения:"), page);
    numberingBox->setObjectName(QStringLiteral("m_NumReestrPP"));
    // The group box is registered under the key's name so that the page's enabling can reach both
    // options at once. The radio buttons themselves are not in the table.
    controls_.insert(slotOf(3, numberingBox->objectName()), numberingBox);
    auto* numberingLayout = new QVBoxLayout(numberingBox);
    numbering_ = new QButtonGroup(numberingBox);
    const char* options[] = {" 1 Номерация зависит от счёта", " 2 Сквозная номерация"};
    for (int i = 1; i <= 2; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(options[i - 1]), numberingBox);
        option->setObjectName(QStringLiteral("m_NumReestrPP_%1").arg(i));
        numbering_->addButton(option, i);
        numberingLayout->addWidget(option);
    }
    // The button ids 1 and 2 are the values of the key. If the store refuses the choice, the
    // button for the returned value is checked again, and the exclusive group clears the other
    // one. An answer that matches no button leaves the group as it is.
    connect(numbering_, &QButtonGroup::idClicked, this, [this](int id) {
        const int now = form_.change(3, QStringLiteral("m_NumReestrPP"), id).toInt();
        if (auto* b = numbering_->button(now)) {
            QSignalBlocker quiet(numbering_);
            b->setChecked(true);
        }
    });
    right->addWidget(numberingBox);

    right->addWidget(new QLabel(QStringLiteral("Печатная форма:"), page));
    right->addWidget(
        check(3, "Check1", QStringLiteral("При печати переносить код цели в примечание"), page));
    right->addWidget(new QLabel(QStringLiteral("Запись в файл:"), page));
    right->addWidget(check(
        3, "Check2", QStringLiteral("При записи в файл переносить код цели в примечание"), page));
    right->addWidget(
        check(3, "Check3",
              QStringLiteral("Целевую статью выводить с разделителями (Пример: 123 45 67)"), page));
    right->addWidget(check(3, "Check4", QStringLiteral("Записывать примечание в файл"), page));
    right->addWidget(check(3, "Check5",
                           QStringLiteral("Выводить код цели в конце кода бюджетной классификации"),
                           page));
    right->addWidget(
        check(3, "Check6",
              QStringLiteral("Ставить Дату учета РР в органе ФК как Дату подписания РР"), page));

    right->addWidget(
        new QLabel(QStringLiteral("При создание проводки делать номер в виде:"), page));
    auto* numbers = new QGridLayout;
    const char* registries[] = {"Реестр финансирования:", "Реестр распределения:"};
    // Both registries use the same control names; the second adds "1", which gives m_Num_St and
    // m_Num_Fn for the first row and m_Num_St1 and m_Num_Fn1 for the second.
    for (int r = 0; r < 2; ++r) {
        const QString one = r == 0 ? QString() : QStringLiteral("1");
        numbers->addWidget(new QLabel(QString::fromUtf8(registries[r]), page), r, 0);
        // The column advances with what is placed: prefix in 1, the number label in 2, suffix in
        // 3, and the example in 4, the value left after the inner loop.
        int column = 1;
        for (const QString& base : {QStringLiteral("m_Num_St"), QStringLiteral("m_Num_Fn")}) {
            // The byte array must be a named variable, because text receives a bare pointer into
            // it. It is alive for the whole call, and text makes its own string from it.
            const QByteArray name = (base + one).toUtf8();
            QLineEdit* box = text(3, name.constData(), 0, page);
            box->setFixedWidth(60);
            box->installEventFilter(this);
            connect(box, &QLineEdit::textEdited, this, [this, box](const QString& t) {
                form_.edit(3, box->objectName(), t);
                showExamples();
            });
            numbers->addWidget(box, r, column++);
            if (base == QLatin1String("m_Num_St")) {
                numbers->addWidget(new QLabel(QStringLiteral("№ Номер"), page), r, column++);
            }
        }
        auto* primer = new QLabel(page);
        primer->setObjectName(QStringLiteral("m_Label_Primer") + one);
        controls_.insert(slotOf(3, primer->objectName()), primer);
        (r == 0 ? primer3_ : primer31_) = primer;
        numbers->addWidget(primer, r, column);
    }
    right->addLayout(numbers);
    right->addStretch();
    top->addLayout(right, 1);
    return page;
}

// --- pages 4 and 5 -------------------------------------------------------------------------

QWidget* ParametersDialog::page4() {
    // The left column holds the access and advance settings, the receipt details and the
    // appearance group with its Save and Cancel buttons; the right one holds switches, the
    // decimals, a date and an account. Except for the appearance group, what is changed here is
    // stored without Save.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("m_Page4"));
    auto* top = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);

    auto* access = new QGridLayout;
    // The configure button next to this switch depends on it: check calls showRules after each
    // click, and that asks the form whether the button is enabled.
    auto* logPass = check(4, "chkLogPass", QStringLiteral("Вход и доступ по паролю:"), page);
    logPass->setToolTip(
        QStringLiteral(" если \"активно\" - при входе в прграмму будет завпрашиваться пароль "));
    access->addWidget(logPass, 0, 0);
    auto* configure = shell::button(page, "cmdLogPass", QStringLiteral(" Настроить"));
    configure->setIcon(controls::pictureIcon(QStringLiteral("grafic\\wizbmps\\wzedit.bmp")));
    configure->setToolTip(QStringLiteral(
        " Привключении режима \"Пароля\" обязательно настройте допуск для пользователей "));
    controls_.insert(slotOf(4, QStringLiteral("cmdLogPass")), configure);
    connect(configure, &QPushButton::clicked, this, [this] { form_.runUsersAddOn(); });
    access->addWidget(configure, 0, 1);
    // The next free grid row, shared with the lambda below by reference. Row 0 is taken by the
    // password switch. The caption uses the row as it stands and the field beside it advances it,
    // so the two must be added in that order.
    int row = 1;
    const auto comboRow = [&](const char* name, const char* label, const QStringList& items) {
        access->addWidget(new QLabel(QString::fromUtf8(label), page), row, 0);
        access->addWidget(combo(4, name, items, page), row++, 1);
    };
    comboRow("cboKassNum", "Нумерация кассовой книги:",
             {QStringLiteral("  Сквозная"), QStringLiteral("  по Видам Бюджета   ")});
    comboRow("cboNumAvansToNull", "Нумерация Авансовых отчётов  обнуляется .. :",
             {QStringLiteral(" с начала года    "), QStringLiteral(" с начала месяца  ")});
    auto* byKind = check(4, "Check4", QStringLiteral("Нумерация Авансовых отчётов по ВБ:"), page);
    byKind->setToolTip(QStringLiteral(" Нумерация по Видам Бюджетов "));
    access->addWidget(byKind, row++, 0, 1, 2);
    comboRow(
        "cboOstAvans", "Расчёт показателей в Авансовых отчётах:",
        {QStringLiteral(" по человеку. (всего)"), QStringLiteral(" по используемым статьям.  ")});
    comboRow("cboPolAvans", "показатель \"Получен аванс\" в Авансовых отчётах:",
             {QStringLiteral(" показывать выданный в текущий день        "),
              QStringLiteral(" показывать выданный в день посл. выдачи   ")});
    access->addWidget(new QLabel(QStringLiteral("Доверенности +дней:"), page), row, 0);
    QLineEdit* days = text(4, "Text1", 0, page);
    days->setToolTip(QStringLiteral(" количество дней в действия Доверенности "));
    // Digits only: a number validator would also let digit groups through ("1,000"), which
    // the powers of attorney read as no number, and hold an emptied box back unstored.
    days->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), days));
    access->addWidget(days, row++, 1);
    left->addLayout(access);

    auto* receipt = new QHBoxLayout;
    receipt->addWidget(orgList(4, page));
    auto* receiptBoxes = new QGridLayout;
    receiptBoxes->addWidget(new QLabel(QStringLiteral("Код бюджетной классификации:"), page), 0, 0);
    receiptBoxes->addWidget(text(4, "m_KodBudjetKlaf", 0, page), 1, 0);
    receiptBoxes->addWidget(
        new QLabel(QStringLiteral("Кор/сч: (для квитанции в род. плате):"), page), 2, 0);
    receiptBoxes->addWidget(text(4, "m_KorSch", 0, page), 3, 0);
    receiptBoxes->setRowStretch(4, 1);
    receipt->addLayout(receiptBoxes, 1);
    // Only valid after orgList has run for page 4, which sets this pointer.
    lists_[4]->setMaximumHeight(120);
    left->addLayout(receipt);

    // The appearance group: only Save writes it.
    auto* look = new QGroupBox(page);
    auto* lookGrid = new QGridLayout(look);
    // One line of the appearance table. The order of the lines is a contract with the form: the
    // line index is passed to defaultColours, where 0 is passive, 1 active, 2 the normal and 3 the
    // error description. Within a line that has a background, the background button must come
    // first and the text button second.
    struct Sample {
        const char* name;
        const char* label;
        int back;  // the colour behind the text, or -1
        int fore;
        std::vector<std::pair<const char*, const char*>> buttons;  // name, tooltip
    };
    const Sample samples[] = {
        {"txtColorPassive",
         "Цвет пассивного поля:",
         form_parameters::PassiveBack,
         form_parameters::PassiveText,
         {{"cmdBackColorP", " Цвет фона пассивного поля "},
          {"cmdFontColorP", " Цвет текста пассивного поля "},
          {"cmdGetDefaultColorP", " Вернуть цвета (по умолчанию) пассивного поля "}}},
        {"txtColorActive",
         "Цвет активного поля:",
         form_parameters::ActiveBack,
         form_parameters::ActiveText,
         {{"cmdBackColorA", " Цвет фона активного поля "},
          {"cmdFontColorA", " Цвет текста активного поля "},
          {"cmdGetDefaultColorA", " Вернуть цвета (по умолчанию) активного поля "}}},
        {"txtColorLblNorm",
         "Цвет описания (норм.):",
         -1,
         form_parameters::LabelNormal,
         {{"cmdColorLblNorm", " Цвет нормального описания "},
          {"cmdColorLblNormDef", " Вернуть цвета (по умолчанию) нормального описания "}}},
        {"txtColorLblErr",
         "Цвет описания (error):",
         -1,
         form_parameters::LabelError,
         {{"cmdColorLblErr", " Цвет ошибочного описания "},
          {"cmdColorLblErrDef", " Вернуть цвета (по умолчанию) ошибочного описания "}}},
    };
    int sampleRow = 0;
    for (const Sample& sm : samples) {
        lookGrid->addWidget(new QLabel(QString::fromUtf8(sm.label), look), sampleRow, 0);
        auto* box = new QLineEdit(QStringLiteral("Пример"), look);
        box->setObjectName(QString::fromLatin1(sm.name));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setFixedWidth(90);
        controls_.insert(slotOf(4, box->objectName()), box);
        // Remembered with its two colour indexes, so that showAppearance can repaint the samples
        // without knowing their names.
        samples_.push_back({box, sm.back, sm.fore});
        lookGrid->addWidget(box, sampleRow, 1);
        int column = 2;
        // A constant copy for the lambda, because sampleRow moves on before any button can be
        // clicked.
        const int sampleIndex = sampleRow;
        for (const auto& [name, tip] : sm.buttons) {
            // Tells the reset buttons from the colour buttons by name: "cmdGetDefaultColorP" and
            // "cmdColorLblErrDef" contain "Def", "cmdBackColorP" does not. A new colour button
            // must avoid these letters, and a reset button needs them.
            const bool reset = QString::fromLatin1(name).contains(QLatin1String("Def"));
            auto* b = shell::iconButton(
                look, name, reset ? QStyle::SP_BrowserReload : QStyle::SP_DialogApplyButton,
                QString::fromUtf8(tip));
            // When no picture file is found the path is empty, and the button keeps the standard
            // icon it was created with.
            const QString picture =
                controls::pictureFile(reset ? QStringLiteral("grafic\\rxm\\undo1.bmp")
                                            : QStringLiteral("grafic\\rxm\\paint_rxm.bmp"));
            if (!picture.isEmpty()) {
                b->setIcon(QIcon(picture));
            }
            controls_.insert(slotOf(4, QString::fromLatin1(name)), b);
            // The button in column 2 changes the background if the line has one. In the passive
            // line, column 2 gives PassiveBack and column 3 PassiveText; in the description lines
            // back is -1, so column 2 gives the text colour. For a reset button the value is
            // computed but not used.
            const bool back = column == 2 && sm.back >= 0;
            const int colour = back ? sm.back : sm.fore;
            // Either action changes the form's copy of the colours, and the samples are then
            // repainted. The stored colours stay as they were until Save.
            connect(b, &QToolButton::clicked, this, [this, reset, colour, sampleIndex] {
                if (reset) {
                    form_.defaultColours(sampleIndex);
                } else {
                    form_.chooseColour(form_parameters::Colour(colour));
                }
                showAppearance();
            });
            lookGrid->addWidget(b, sampleRow, column++);
        }
        ++sampleRow;
    }
    lookGrid->addWidget(
        new QLabel(QStringLiteral("Картинка вызова справочника привязанного к полю:"), look),
        sampleRow, 0, 1, 2);
    pictures_ = new QButtonGroup(look);
    // After four samples sampleRow is 4: the caption takes row 4 and the two options rows 5 and 6,
    // which is why the row is moved on by 3 for the Enter setting below. The ids 1 and 2 are the
    // numbers the form uses for the pictures.
    for (int i = 1; i <= 2; ++i) {
        auto* option = new QRadioButton(look);
        option->setObjectName(QStringLiteral("optSet%1").arg(i));
        pictures_->addButton(option, i);
        lookGrid->addWidget(option, sampleRow + i, 0, Qt::AlignRight);
        auto* sampleButton = new QToolButton(look);
        sampleButton->setObjectName(QStringLiteral("cmdPic%1").arg(i));
        const QString picture =
            controls::pictureFile(i == 1 ? controls::kPictureBack : controls::kPictureHistory);
        // Without a picture file the button falls back to the style's own icon, so the two options
        // can still be told apart.
        sampleButton->setIcon(
            picture.isEmpty() ? style()->standardIcon(i == 1 ? QStyle::SP_ArrowBack
                                                             : QStyle::SP_FileDialogContentsView)
                              : QIcon(picture));
        controls_.insert(slotOf(4, sampleButton->objectName()), sampleButton);
        lookGrid->addWidget(sampleButton, sampleRow + i, 1);
    }
    // showAppearance also applies the enabling rules, so the sample buttons beside the options
    // follow the new choice immediately.
    connect(pictures_, &QButtonGroup::idClicked, this, [this](int id) {
        form_.setPicture(id);
        showAppearance();
    });
    sampleRow += 3;
    lookGrid->addWidget(new QLabel(QStringLiteral("Поведение по Enter-у в Справочниках:"), look),
                        sampleRow, 0, 1, 2);
    enter_ = new QComboBox(look);
    enter_->setObjectName(QStringLiteral("cboSprEnterVarious"));
    enter_->addItems({QStringLiteral(" Выбор значения"), QStringLiteral(" Игнорирование ")});
    enter_->setFocusPolicy(Qt::ClickFocus);
    controls_.insert(slotOf(4, enter_->objectName()), enter_);
    // The form counts the two behaviours from 1, hence the added one. Nothing is stored until
    // Save.
    connect(enter_, &QComboBox::activated, this,
            [this](int index) { form_.setEnterBehaviour(index + 1); });
    lookGrid->addWidget(enter_, sampleRow, 2, 1, 3);
    left->addWidget(look);
    auto* closing = new QHBoxLayout;
    auto* save = shell::button(page, "cmdSave", QStringLiteral(" Сохранить"));
    save->setIcon(controls::pictureIcon(QStringLiteral("grafic\\wizbmps\\wzsave.bmp")));
    auto* cancel = shell::button(page, "cmdCancel", QStringLiteral("  Отменить "));
    cancel->setIcon(controls::pictureIcon(QStringLiteral("grafic\\wizbmps\\wzclose.bmp")));
    // Typed dates are committed first; if one is refused the window stays open and the appearance
    // is not written. Only then is the group saved and the dialog accepted, which leads through
    // done to the form's closing work.
    connect(save, &QPushButton::clicked, this, [this] {
        if (!commitTypedDates()) {
            return;
        }
        form_.saveAppearance();
        accept();
    });
    // Drops just the appearance group. Changes made in the other controls were stored when they
    // happened and are not undone by this button.
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    closing->addStretch();
    closing->addWidget(save);
    closing->addWidget(cancel);
    left->addLayout(closing);
    left->addStretch();

    right->addWidget(check(4, "chkHelpEnabled", QStringLiteral("Справочная система"), page));
    right->addWidget(check(4, "chkPrintOperEnabled", QStringLiteral("Печать из операций"), page));
    right->addWidget(check(4, "chkErrLogEnabled", QStringLiteral("Логировать ошибки:"), page));
    right->addWidget(new QLabel(QStringLiteral("Облегченный режим работы:"), page));
    right->addWidget(check(4, "Check10", QStringLiteral("в справочниках"), page));
    right->addWidget(check(4, "chkWorkDvimat", QStringLiteral("в материалах"), page));
    right->addWidget(check(4, "chkHistoryLog", QStringLiteral("Вести историю"), page));
    auto* decimals = new QHBoxLayout;
    decimals->addWidget(
        new QLabel(QStringLiteral("Кол-во знаков после запятой месячной амортизации:"), page));
    spnDecimals_ = new QSpinBox(page);
    spnDecimals_->setObjectName(QStringLiteral("spnDecimals"));
    // Typed values are taken whole and brought to 0 to 2 when stored, as the box is left.
    spnDecimals_->setRange(-99, 99);
    // A step of 2 joins the two bounds: from 0 the arrow gives 2, and from 2 it gives 4, which the
    // valueChanged handler brings back to 2. From 1 the arrows reach 3 or -1 and end on 2 or 0.
    spnDecimals_->setSingleStep(2);
    spnDecimals_->setFocusPolicy(Qt::ClickFocus);
    spnDecimals_->setFixedWidth(60);
    controls_.insert(slotOf(4, spnDecimals_->objectName()), spnDecimals_);
    // The form's answer is put back into the box, so the box ends up with the value in force. The
    // blocker keeps this from running the clamping handler below.
    connect(spnDecimals_, &QSpinBox::editingFinished, this, [this] {
        const int now =
            form_.change(4, QStringLiteral("spnDecimals"), spnDecimals_->value()).toInt();
        QSignalBlocker quiet(spnDecimals_);
        spnDecimals_->setValue(now);
    });
    connect(spnDecimals_, &QSpinBox::valueChanged, this, [this](int v) {
        // The arrows step between the two bounds.
        if (v < 0 || v > 2) {
            // Setting the value inside its own change handler would call the handler again; the
            // blocker prevents that.
            QSignalBlocker quiet(spnDecimals_);
            spnDecimals_->setValue(std::clamp(v, 0, 2));
        }
    });
    decimals->addWidget(spnDecimals_);
    right->addLayout(decimals);
    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Дата актуальности остатков ОС и ТМЦ:"), page), 0,
                     0);
    dates->addWidget(dateBox(4, "txtDateOstatMat", page), 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Счет списания продуктов питания:"), page), 1, 0);
    // Page 5 has a picker of the same name for another key. The page number passed here keeps the
    // two apart in the control table.
    dates->addWidget(accountPicker(4, "Cls_text_sch1", page), 1, 1);
    right->addLayout(dates);
    right->addWidget(
        check(4, "Check2", QStringLiteral("Инвентарные номера сквозные по организациям"), page));
    right->addWidget(new QLabel(QStringLiteral("Расчет средней цены материалов:"), page));
    right->setSpacing(2);
    auto* byPerson = check(4, "Check3", QStringLiteral("по Конкретному МОЛ"), page);
    byPerson->setToolTip(QStringLiteral(
        " если галочка - то средняя будет считаться по тому Складу и МОЛ, которые выбраны, иначе "
        "- по всем Складам текущего ФИО, где встречается данный Материал "));
    right->addWidget(byPerson);
    auto* byBudget = check(4, "Check5", QStringLiteral("по Конкретному Бюджету"), page);
    byBudget->setToolTip(
        QStringLiteral(" если галочка - то средняя будет считаться по тому ВБ, "
                       "который выбран, иначе - по всем ВБ, где встречается данный "
                       "Материал "));
    right->addWidget(byBudget);
    auto* amort = check(4, "Check1",
                        QStringLiteral("Доначислить износ у ОС, стоимостью от 20000 до 40000,\n"
                                       "поступивших ранее 2011-го года:"),
                        page);
    amort->setToolTip(QStringLiteral(" Доничисление происходит в Первый месяц 2011-го года "));
    right->addWidget(amort);
    right->addWidget(check(
        4, "Check6", QStringLiteral("Проводить финансирование на фиктивный счет \"031\":"), page));
    right->addWidget(
        check(4, "Check7", QStringLiteral("Отбор в Оборотках с Кор.Аналитикой"), page));
    right->addWidget(
        check(4, "Check8", QStringLiteral("включить Казну в Реестр Мун.Имущества"), page));
    right->addWidget(check(
        4, "Check9",
        QStringLiteral("При списании ОС (из оборотки) ставить\nДату выбытия в Карточке:"), page));
    right->addWidget(check(4, "Check11", QStringLiteral("в Оборотках доп. колонки"), page));
    right->addStretch();
    // Has to come after the last check box of the page is created, since it walks the children
    // that exist now. Tab then moves between the entry fields without stopping at the switches.
    for (QAbstractButton* box : page->findChildren<QCheckBox*>()) {
        box->setFocusPolicy(Qt::ClickFocus);
    }
    return page;
}

QWidget* ParametersDialog::page5() {
    // Spreads the settings over three columns of grids. One row counter is reused for the grids in
    // turn, so each grid has to be completed before the counter is set back to 0.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page5"));
    auto* top = new QHBoxLayout(page);
    // Three columns of one width, so that the page fits the screen: long labels wrap.
    const auto column = [&] {
        // The holder is given a fixed width and no margins, so the column is exactly 400 pixels
        // wide whatever its longest caption. The layout returned belongs to the holder.
        auto* holder = new QWidget(page);
        holder->setFixedWidth(400);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        top->addWidget(holder);
        return layout;
    };
    auto* left = column();
    auto* right = column();
    auto* third = column();

    left->addWidget(check(5, "Check2",
                          QStringLiteral("Медленный режим вывода в MS Excel (если при\nпечати у "
                                         "больших сумм теряются копейки)"),
                          page));
    auto* general = new QGridLayout;
    int row = 0;
    // A caption beside its box wraps rather than widening the column.
    const auto caption = [&](const QString& text) {
        auto* label = new QLabel(text, page);
        label->setWordWrap(true);
        label->setMaximumWidth(180);
        return label;
    };
    // Puts a wrapped caption and its field in one row and advances the caller's counter, which is
    // why the row is taken by reference.
    const auto add = [&](QGridLayout* grid, int& r, const QString& label, QWidget* w) {
        grid->addWidget(caption(label), r, 0);
        grid->addWidget(w, r++, 1);
    };
    add(general, row, QStringLiteral("Дата закрытия периода"), dateBox(5, "Cls_date1", page));
    general->addWidget(
        check(5, "chkLogOperation", QStringLiteral("Логировать операции пользователя"), page),
        row++, 0, 1, 2);
    add(general, row, QStringLiteral("Работаем по:"),
        combo(5, "Base_combo1",
              {QStringLiteral("    Казенному Плану счетов        "),
               QStringLiteral("    Бюджетному Плану счетов       "),
               QStringLiteral("    Автономному Плану счетов      ")},
              page));
    auto* changeCaption = caption(QStringLiteral("Дата перехода"));
    changeCaption->setObjectName(QStringLiteral("lblDateChangePlan"));
    // The caption is a plain label and has no click signal, so the dialog filters its events.
    // eventFilter recognises it by the pointer kept below and stores an empty transition date on a
    // double click.
    changeCaption->installEventFilter(this);
    changePlanCaption_ = changeCaption;
    general->addWidget(changeCaption, row, 0);
    general->addWidget(dateBox(5, "Cls_dateChangePlan", page), row++, 1);
    add(general, row, QStringLiteral("Счет начисления Амортизации:"),
        accountPicker(5, "Cls_text_sch1", page));
    // Each code takes two rows, the caption above and the boxes below, both across the two
    // columns. The mask covers the code without the administrator, which has a separate box of
    // three digits.
    for (const auto& [name, label, mask] :
         {std::tuple{"Cls_text_doh130", "Доход по умолчанию на 130:", "X XX XXXXX XX XXXX XXX"},
          std::tuple{"Cls_text_doh180", "Доход по умолчанию на 180:", "X XX XXXXX XX XXXX XXX"},
          std::tuple{"Cls_text_ist810", "Источник на погашение кредита 810",
                     "XX XX XX XX XX XXXX XXX"}}) {
        general->addWidget(new QLabel(QString::fromUtf8(label), page), row++, 0, 1, 2);
        general->addWidget(defaultCodeBox(name, QString::fromLatin1(mask), page), row++, 0, 1, 2);
    }
    general->addWidget(check(5, "Check16", QStringLiteral("6-й журнал операций по НОВОМУ"), page),
                       row++, 0, 1, 2);
    general->addWidget(check(5, "Check18", QStringLiteral("7-й журнал операций с МОЛ"), page),
                       row++, 0, 1, 2);
    general->addWidget(
        check(5, "Check17", QStringLiteral("проставлять ТипСредств из Подразделения"), page), row++,
        0, 1, 2);
    add(general, row, QStringLiteral("Контроль наличия Материалов при списании:"),
        combo(5, "Base_combo3",
              {QStringLiteral("    Отсутствует                 "),
               QStringLiteral("    Выдаются предупреждения     "),
               QStringLiteral("    Полный контроль             ")},
              page));
    general->addWidget(
        check(5, "Check1", QStringLiteral("Округлять факт. списание в путевых листах"), page),
        row++, 0, 1, 2);
    general->addWidget(
        check(5, "Check3",
              QStringLiteral("Нумерация Путевых листов сквозная\nпо всем Организациям"), page),
        row++, 0, 1, 2);
    general->addWidget(check(5, "Check5", QStringLiteral("Двойная проводка квитанции"), page),
                       row++, 0, 1, 2);
    general->addWidget(check(5, "chkTerminal", QStringLiteral("Терминальный режим"), page), row++,
                       0, 1, 2);
    auto* excel = check(5, "Check19", QStringLiteral("пытаться вытаскивать MS Excel наружу"), page);
    excel->setToolTip(QStringLiteral(" если Excel прячется на панеле задач "));
    general->addWidget(excel, row++, 0, 1, 2);
    auto* version = check(5, "Check20", QStringLiteral("Не проверять версии из Интернета"), page);
    version->setToolTip(QStringLiteral(" если на сервере отключен доступ в Интернет "));
    general->addWidget(version, row++, 0, 1, 2);
    general->setColumnStretch(1, 1);
    left->addLayout(general);
    left->addStretch();

    // The import of payment orders and the automatic postings.
    auto* imp = new QGridLayout;
    row = 0;
    imp->addWidget(new QLabel(QStringLiteral("Импорт по всем Организациям (для ЦБ):"), page), row++,
                   0, 1, 4);
    // Two switches share a row of the four-column grid: the first covers columns 0 and 1 and
    // leaves the counter alone, the second covers columns 2 and 3 and advances it.
    imp->addWidget(check(5, "Check4", QStringLiteral("Расходных ПлП из УРМ"), page), row, 0, 1, 2);
    imp->addWidget(check(5, "Check8", QStringLiteral("Доходных ПлП из УРМ"), page), row++, 2, 1, 2);
    imp->addWidget(new QLabel(QStringLiteral("Импорт расходных ПлП из УРМ:"), page), row++, 0, 1,
                   4);
    // Creates a short code box. A null mask leaves plain text limited by the length; otherwise the
    // mask governs the entry, and the ";_" at its end makes Qt show an underscore in each unfilled
    // position.
    const auto codeBox = [&](const char* name, const char* mask, int length) {
        QLineEdit* box = text(5, name, length, page);
        if (mask) {
            controls::setMaskedEntry(
                *box, controls::qtInputMask(QString::fromLatin1(mask)) + QStringLiteral(";_"));
        }
        return box;
    };
    imp->addWidget(new QLabel(QStringLiteral("Автоподстановка:"), page), row++, 0, 1, 4);
    imp->addWidget(placePicker("Cls_text_podrImpPlpAuto", page), row++, 0, 1, 4);
    imp->addWidget(new QLabel(QStringLiteral("ППП:"), page), row, 2);
    imp->addWidget(codeBox("txtAdmImpPlpAuto", "999", 3), row++, 3);
    imp->addWidget(new QLabel(QStringLiteral("Тип док.:"), page), row, 2);
    imp->addWidget(codeBox("txtKodDokImpPlpAuto", nullptr, 2), row++, 3);
    const std::tuple<const char*, const char*, const char*> bindings[] = {
        {"Check9", "Привязка Подразделения к ТипуСредств",
         " Используют при одинаковых КБК, но разных подразделениях относительно ТипаСредств "},
        {"Check11", "Привязка Вида Бюджета к ТипуСредств",
         " Используют при одном лицевом счете, но разных Видов Бюджетов относительно ТипаСредств "},
        {"Check22", "Привязка Подразделения на КодЦелСредств",
         " Используют при одинаковых КБК, но разных подразделениях относительно Кода целевых "
         "средств "},
        {"Check24", "Привязка Вида Бюджета на КодЦелСредств",
         " Используют при одинаковых КБК, но разных кодов целевых средств "},
        {"Check27", "Привязка Подразделения на КЦСР (БУ, АУ)",
         " Используют при одинаковых КБК, но разных подразделениях относительно КЦСР"},
    };
    for (const auto& [name, caption, tip] : bindings) {
        auto* b = check(5, name, QString::fromUtf8(caption), page);
        b->setToolTip(QString::fromUtf8(tip));
        imp->addWidget(b, row++, 0, 1, 4);
    }
    // The first row means no binding, so the numbers run one ahead of the captions: "Кор.Ан.1" has
    // index 1 and reaches the form as 2. The same four rows serve three lists, and reordering them
    // would change the meaning of all three keys.
    const QStringList analytics = {
        QStringLiteral("    не привязывать    "), QStringLiteral("    Кор.Ан.1          "),
        QStringLiteral("    Кор.Ан.2          "), QStringLiteral("    Кор.Ан.3          ")};
    for (const auto& [name, label] : {std::pair{"Base_combo2", "Разносить КодСубсидии в:"},
                                      std::pair{"Base_combo4", "Разносить КодЦелевыхСредств в:"},
                                      std::pair{"Base_combo5", "Разносить СубКосгу в:"}}) {
        imp->addWidget(new QLabel(QString::fromUtf8(label), page), row, 0, 1, 2);
        imp->addWidget(combo(5, name, analytics, page), row++, 2, 1, 2);
        // The remark takes a row of its own under this list, so the counter advances once more and
        // the next list does not land on it.
        if (QLatin1String(name) == QLatin1String("Base_combo4")) {
            imp->addWidget(new QLabel(QStringLiteral("(не рекомендовано)"), page), row++, 2, 1, 2);
        }
    }
    imp->addWidget(check(5, "Check10", QStringLiteral("Возможность вводить Дебет вручную"), page),
                   row++, 0, 1, 4);
    imp->addWidget(new QLabel(QStringLiteral("Импорт доходных ПлП из УРМ:"), page), row++, 0, 1, 4);
    imp->addWidget(new QLabel(QStringLiteral("Автоподстановка на 210-й и 304-й счета:"), page),
                   row++, 0, 1, 4);
    imp->addWidget(placePicker("Cls_text_podrImpDohAuto", page), row++, 0, 1, 4);
    imp->addWidget(new QLabel(QStringLiteral("ППП:"), page), row, 2);
    imp->addWidget(codeBox("txtAdmImpDohAuto", "999", 3), row++, 3);
    imp->addWidget(new QLabel(QStringLiteral("ЭКР:"), page), row, 2);
    imp->addWidget(codeBox("txtStatImpDohAuto", "999", 3), row++, 3);
    imp->addWidget(new QLabel(QStringLiteral("Импорт доходных ПлП из УРМ:"), page), row++, 0, 1, 4);
    for (const auto& [name, caption] : {std::pair{"Check12", "Привязка ВБ к Л/С"},
                                        std::pair{"Check13", "Привязка ВБ к ТипуСредств"},
                                        std::pair{"Check23", "Привязка Подр. к ТипуСредств"},
                                        std::pair{"Check15", "Запоминание аналитики"},
                                        std::pair{"Check21", "Адм.-ры доходов - разные"}}) {
        imp->addWidget(check(5, name, QString::fromUtf8(caption), page), row++, 0, 1, 4);
    }
    right->addLayout(imp);
    auto* texts = new QGridLayout;
    texts->setVerticalSpacing(2);
    // From here on the pointer names the second text grid and the row count starts again; the
    // import grid has already been handed to the middle column. Further import rows must be added
    // above this point.
    imp = texts;
    row = 0;
    imp->addWidget(caption(QStringLiteral("Добавление символов к Номеру ПлП при импорте:")), row, 0,
                   1, 2);
    imp->addWidget(new QLabel(QStringLiteral("Р-в:"), page), row, 2);
    imp->addWidget(codeBox("txtImpPlpAddTextToNum", nullptr, 6), row++, 3);
    imp->addWidget(new QLabel(QStringLiteral("Д-в:"), page), row, 2);
    imp->addWidget(codeBox("txtImpDohAddTextToNum", nullptr, 6), row++, 3);
    imp->addWidget(new QLabel(QStringLiteral("к Содержанию:"), page), row, 0, 1, 2);
    imp->addWidget(new QLabel(QStringLiteral("Р-в:"), page), row, 2);
    imp->addWidget(codeBox("txtImpPlpAddTextToSoder", nullptr, 15), row++, 3);
    imp->addWidget(new QLabel(QStringLiteral("Д-в:"), page), row, 2);
    imp->addWidget(codeBox("txtImpDohAddTextToSoder", nullptr, 15), row++, 3);
    imp->addWidget(check(5, "Check29", QStringLiteral("Назначение платежа в содержание"), page),
                   row++, 0, 1, 4);
    imp->addWidget(
        check(5, "Check30", QStringLiteral("Вторые записи на налоги (при импорте ПлП)"), page),
        row++, 0, 1, 4);
    third->addLayout(texts);

    auto* postings = new QGridLayout;
    row = 0;
    postings->addWidget(check(5, "Check6", QStringLiteral("Автопроведение 402 - 202"), page), row++,
                        0, 1, 3);
    postings->addWidget(check(5, "Check7", QStringLiteral("Автопроведение 031 - 000"), page), row++,
                        0, 1, 3);
    postings->addWidget(new QLabel(QStringLiteral("Проводить по:"), page), row, 0);
    // The form keeps the choice of this list by organisation and not as a plain value, hence a
    // builder of its own. showRules decides whether it is enabled.
    postings->addWidget(orgCombo("combo_org_to_031_402", page), row++, 1, 1, 2);
    postings->addWidget(
        check(5, "chkProv_205", QStringLiteral("Автопроведение 205-го и 210-го"), page), row++, 0,
        1, 3);
    postings->addWidget(
        check(5, "chk21002_40110", QStringLiteral("Автопроведение 21002 - 40110110"), page), row++,
        0, 1, 3);
    postings->addWidget(analyticBox("Cls_text_anOrgAdm", page), row++, 0, 1, 3);
    postings->addWidget(check(5, "Check14", QStringLiteral("Автопроведение 205 - 40110"), page),
                        row++, 0, 1, 3);
    postings->addWidget(check(5, "Check25", QStringLiteral("Начисления аренды Земли"), page), row++,
                        0, 1, 3);
    postings->addWidget(check(5, "Check26", QStringLiteral("Начисления аренды Имущества"), page),
                        row++, 0, 1, 3);
    postings->addWidget(check(5, "Check28", QStringLiteral("Автопроведение налогов в УФНС"), page),
                        row++, 0, 1, 3);
    postings->addWidget(new QLabel(QStringLiteral("Проводить по:"), page), row, 0);
    postings->addWidget(orgCombo("combo_org_nalog_to_ufns", page), row++, 1, 1, 2);
    postings->addWidget(analyticBox("Cls_text_anOrgAdm_ufns", page), row++, 0, 1, 3);
    right->addStretch();
    third->addLayout(postings);
    third->addStretch();
    for (auto* grid : {general, imp, postings}) {
        grid->setVerticalSpacing(2);
    }
    // The lists' rows carry their blanks; the boxes need not be as wide as those.
    for (QComboBox* box : page->findChildren<QComboBox*>()) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(14);
    }

    for (QAbstractButton* box : page->findChildren<QCheckBox*>()) {
        box->setFocusPolicy(Qt::ClickFocus);
        // The switches whose state the enabling rules follow.
        connect(box, &QCheckBox::clicked, this, [this] { showRules(); });
    }
    return page;
}

// A picker's code box stands for the key as a text box does: shown from the form, stored when
// it is left, after the picker's own check, also a code that the check marks wrong.
void ParametersDialog::bindPicker(int page, const QString& name, controls::CodePicker* picker) {
    // Reaches the line edit inside the picker, renames it and registers it under the key. showPage
    // can then fill it through the ordinary line edit branch, without knowing about pickers.
    QLineEdit* box = picker->Cls_text1->Base_text1;
    box->setObjectName(name);
    controls_.insert(slotOf(page, name), box);
    connect(box, &QLineEdit::editingFinished, this, [this, page, name, picker, box] {
        const QString now = form_.change(page, name, box->text()).toString();
        // When the form returns another text than the box holds, for example after a refusal, the
        // value is set through the picker and not on the inner box. An accepted code is left as it
        // is.
        if (now != box->text()) {
            picker->set_value(now);
        }
    });
}

QWidget* ParametersDialog::accountPicker(int page, const char* name, QWidget* parent) {
    // Builds an account picker on the lookup context the dialog's pickers share. The context
    // refers to members of the dialog, so the picker must not outlive it; its parent on the page
    // takes care of that.
    auto* picker = new controls::cls_text_sch(context_, false, parent);
    picker->Cls_text1->save_caption = QStringLiteral(" Бухгалтерские счета");
    // The page's caption stands beside it; the picker's own labels are not shown.
    picker->Cls_text1->Label1->hide();
    // Room for the code and the start of its name beside a long caption.
    picker->setMinimumWidth(220);
    bindPicker(page, QString::fromLatin1(name), picker);
    return picker;
}

QWidget* ParametersDialog::placePicker(const char* name, QWidget* parent) {
    auto* picker = new controls::cls_text_podr(context_, false, parent);
    picker->Cls_text1->Label1->hide();
    // Place pickers occur on page 5 alone, so the page is fixed here instead of being a parameter.
    bindPicker(5, QString::fromLatin1(name), picker);
    return picker;
}

// Returns true when no date box refuses its text. It stops at the first refusal, so later boxes
// may still hold uncommitted typing; the next Save goes through them again. Save must not close
// the window after a false result.
bool ParametersDialog::commitTypedDates() {
    // A date box keeps what was typed until the user leaves it; a page turned moves the focus
    // without that, so the save reads every box first. A refused date's page is shown again.
    for (QWidget* w : std::as_const(controls_)) {
        auto* date = qobject_cast<shell::TypedDateBox*>(w);
        if (!date || date->commitChanged()) {
            continue;
        }
        // Finds the tab whose page contains the box and brings it forward before the focus is set,
        // because a widget on a hidden page cannot take the focus at once.
        for (int i = 0; i < m_Settings_->count(); ++i) {
            if (m_Settings_->widget(i)->isAncestorOf(date)) {
                m_Settings_->setCurrentIndex(i);
            }
        }
        date->setFocus();
        return false;
    }
    return true;
}

QWidget* ParametersDialog::dateBox(int page, const char* name, QWidget* parent) {
    auto* box = new shell::TypedDateBox(parent);
    const QString n = QString::fromUtf8(name);
    box->setObjectName(n);
    box->setFixedWidth(90);
    controls_.insert(slotOf(page, n), box);
    // Returns whether the typed text was accepted. Text that gives no valid date gets a message
    // here. A valid date the settings cannot keep, such as one in 1999, goes to the form, which
    // refuses it with its own message. Blank text with an empty date passes both checks and is
    // stored as no date.
    box->onCommit = [this, page, n, box](const QString& typed) {
        const QDate date = shell::shortDateFromText(typed);
        if (!typed.trimmed().isEmpty() && !date.isValid()) {
            session_.ui().messageBox(QStringLiteral("Дата введена неверно: %1").arg(typed),
                                     ui::kOk + ui::kIconExclamation, QStringLiteral(" Внимание"));
            return false;
        }
        if (!form_parameters::storableDate(date)) {
            form_.change(page, n, date);  // refused with its message; the box keeps the typing
            return false;
        }
        // The box shows the date the form returns, which is the stored one if the store refused
        // the change.
        box->setDate(form_.change(page, n, date).toDate());
        return true;
    };
    return box;
}

QWidget* ParametersDialog::defaultCodeBox(const char* name, const QString& mask, QWidget* parent) {
    // Builds the administrator and code boxes of one default code. They are registered as name.adm
    // and name.code, and are filled right here from the form's pair, because one key feeds two
    // boxes.
    auto* holder = new QWidget(parent);
    const QString n = QString::fromLatin1(name);
    holder->setObjectName(n);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto* adm = new controls::base_text(session_.oadm, holder);
    adm->setObjectName(n + QStringLiteral(".adm"));
    controls::setMaskedEntry(*adm,
                             controls::qtInputMask(QStringLiteral("999")) + QStringLiteral(";_"));
    adm->setFixedWidth(40);
    auto* code = new controls::base_text(session_.oadm, holder);
    code->setObjectName(n + QStringLiteral(".code"));
    controls::setMaskedEntry(*code, controls::qtInputMask(mask) + QStringLiteral(";_"));
    row->addWidget(adm);
    row->addWidget(code, 1);
    controls_.insert(slotOf(5, adm->objectName()), adm);
    controls_.insert(slotOf(5, code->objectName()), code);
    const auto shown = form_.defaultCode(n);
    adm->setText(shown.adm);
    code->setText(shown.code);
    // Only the validation of the code box stores; the administrator box alone writes nothing.
    connect(code, &QLineEdit::editingFinished, this, [this, n, adm, code] {
        // On success the administrator is read back: when that box was left empty, the form has
        // put in the administrator of the working organisation. After a failure both boxes keep
        // what was typed.
        if (form_.validateDefaultCode(n, adm->text(), code->text())) {
            adm->setText(form_.defaultCode(n).adm);
        }
    });
    return holder;
}

QComboBox* ParametersDialog::orgCombo(const char* name, QWidget* parent) {
    // The rows are in the order of the form's list, since the form identifies a choice by its
    // 1-based row and not by the code attached to the item.
    auto* box = new QComboBox(parent);
    const QString n = QString::fromLatin1(name);
    box->setObjectName(n);
    box->setFocusPolicy(Qt::ClickFocus);
    for (const auto& org : form_.comboOrgs()) {
        box->addItem(org.shown, org.c_tab);
    }
    box->setCurrentIndex(form_.comboRow(n) - 1);
    controls_.insert(slotOf(5, n), box);
    connect(box, &QComboBox::activated, this, [this, n, box](int index) {
        // The row is read back after the choice instead of being assumed: if the form did not take
        // it, the list returns to the previous one. The rules are applied again because they may
        // depend on the organisation.
        form_.chooseComboOrg(n, index + 1);
        QSignalBlocker quiet(box);
        box->setCurrentIndex(form_.comboRow(n) - 1);
        showRules();
    });
    return box;
}

QWidget* ParametersDialog::analyticBox(const char* name, QWidget* parent) {
    // Two boxes for one analytic: a two-digit kind and an item of up to 20 characters. Three keys
    // result: name.kind for the kind, the bare name for the item and name.holder for the pair.
    // showRules uses the last one to disable or hide both boxes together.
    auto* holder = new QWidget(parent);
    const QString n = QString::fromLatin1(name);
    holder->setObjectName(n);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // The temporary string built for the name lives until the end of this statement, which is long
    // enough because text copies it.
    QLineEdit* kind = text(5, (n + QStringLiteral(".kind")).toLatin1().constData(), 2, holder);
    controls::setMaskedEntry(*kind,
                             controls::qtInputMask(QStringLiteral("99")) + QStringLiteral(";_"));
    kind->setFixedWidth(36);
    QLineEdit* item = text(5, name, 20, holder);
    row->addWidget(kind);
    row->addWidget(item, 1);
    controls_.insert(slotOf(5, n + QStringLiteral(".holder")), holder);
    return holder;
}

// --- showing the form's values ---------------------------------------------------------------

void ParametersDialog::showPage(int page) {
    // Copies the form's values for one page into its widgets and sets the enabling that depends on
    // the listed organisation. The row is set with signals blocked; otherwise the list's handler
    // would choose the organisation again and call back into this function. A chosen row of 0
    // becomes -1, which selects nothing.
    if (QListWidget* list = lists_[page]) {
        QSignalBlocker quiet(list);
        list->setCurrentRow(form_.chosenRow(page) - 1);
    }
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        if (!it.key().startsWith(QString::number(page) + QLatin1Char('.'))) {
            continue;
        }
        // The prefix is one digit and a dot, so "4.Check1" gives "Check1" and
        // "5.Cls_text_anOrgAdm.kind" gives "Cls_text_anOrgAdm.kind".
        const QString name = it.key().mid(2);
        const QVariant v = form_.value(page, name);
        // The table also contains buttons, labels and holders. An invalid value means the form has
        // nothing to show for that name, and the widget is left alone.
        if (!v.isValid()) {
            continue;
        }
        QWidget* w = it.value();
        // The date test comes first, so that a date box is given a date and cannot fall into the
        // text branch. Spin boxes other than the decimals box and the passport list match no
        // branch, as showPanel and showPassports fill them with other numbering.
        if (auto* date = qobject_cast<shell::TypedDateBox*>(w)) {
            QSignalBlocker quiet(date);
            date->setDate(v.toDate());
        } else if (auto* spin = qobject_cast<QSpinBox*>(w); spin && spin == spnDecimals_) {
            QSignalBlocker quiet(spin);
            spin->setValue(v.toInt());
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            QSignalBlocker quiet(box);
            box->setChecked(v.toBool());
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            QSignalBlocker quiet(line);
            line->setText(v.toString());
        } else if (auto* list = qobject_cast<QComboBox*>(w); list && list != passports_) {
            QSignalBlocker quiet(list);
            list->setCurrentIndex(v.toInt() - 1);
        }
    }
    if (page == 3 && numbering_) {
        // The table holds the group box, which none of the branches above handles, so the option
        // is set through the button group. A value without a button changes nothing.
        if (auto* b = numbering_->button(form_.value(3, QStringLiteral("m_NumReestrPP")).toInt())) {
            QSignalBlocker quiet(numbering_);
            b->setChecked(true);
        }
    }
    // Without an organisation in the list, its values have nobody to belong to.
    const bool listed = form_.listedCode(page) != 0;
    // Goes by the scope in the key table, so a new key marked Listed is enabled and disabled with
    // the others without a change here. With an empty list the code is 0 and these controls are
    // switched off.
    for (const SettingKey& k : SettingsBinder::page(page)) {
        if (k.scope == Scope::Listed) {
            if (QWidget* w = control(page, QString::fromUtf8(k.control))) {
                w->setEnabled(listed);
            }
        }
    }
    if (page == 1) {
        // This list follows the chosen organisation as well and is switched by name, separately
        // from the loop over the scopes.
        if (QWidget* w = control(1, QStringLiteral("cboOrderPlP"))) {
            w->setEnabled(listed);
        }
    }
    showExamples();
}

void ParametersDialog::showAppearance() {
    // Shows the form's current choice, saved or not, which makes the samples a preview. A
    // description line has -1 for its background and keeps the base colour of its palette.
    const auto& look = form_.appearance();
    const auto colour = [](controls::ColourNumber c) {
        return QColor(c.red(), c.green(), c.blue());
    };
    for (const SampleBox& sample : samples_) {
        QPalette p = sample.box->palette();
        if (sample.back >= 0) {
            p.setColor(QPalette::Base, colour(look.colours[sample.back]));
        }
        p.setColor(QPalette::Text, colour(look.colours[sample.fore]));
        sample.box->setPalette(p);
    }
    if (pictures_) {
        QSignalBlocker quiet(pictures_);
        if (auto* b = pictures_->button(look.picture)) {
            b->setChecked(true);
        }
    }
    if (enter_) {
        QSignalBlocker quiet(enter_);
        enter_->setCurrentIndex(look.enter - 1);
    }
    // The buttons beside the picture options are subject to the enabling rules, so a change of
    // picture has to refresh them too.
    showRules();
}

void ParametersDialog::showRules() {
    // The form decides and this list says which widgets are asked about. A new rule therefore
    // needs both an answer in the form and an entry here. Names that are not registered are
    // skipped.
    for (const auto& [page, name] : {std::pair{4, "cmdLogPass"},
                                     {4, "cmdPic1"},
                                     {4, "cmdPic2"},
                                     {5, "Cls_date1"},
                                     {5, "chkLogOperation"},
                                     {5, "combo_org_to_031_402"},
                                     {5, "combo_org_nalog_to_ufns"}}) {
        if (QWidget* w = control(page, QString::fromLatin1(name))) {
            w->setEnabled(form_.isEnabled(page, QString::fromLatin1(name)));
        }
    }
    for (const char* name : {"Cls_text_anOrgAdm", "Cls_text_anOrgAdm_ufns"}) {
        // The widget is looked up with ".holder" but the form is asked by the bare name, because
        // the bare name in the table belongs to the item box alone.
        if (QWidget* w = control(5, QString::fromLatin1(name) + QStringLiteral(".holder"))) {
            w->setEnabled(form_.isEnabled(5, QString::fromLatin1(name)));
            w->setVisible(form_.isVisible(5, QString::fromLatin1(name)));
        }
    }
}

void ParametersDialog::showPanel() {
    // The group is silenced so that checking the button from here is not reported as a new choice
    // of main date.
    QSignalBlocker quiet(mainDate_);
    if (auto* b = mainDate_->button(form_.mainDate())) {
        b->setChecked(true);
    }
    for (int d = 1; d <= 3; ++d) {
        // Without the blocker, setting a box would report its value to the form as the user's
        // change while the remaining boxes still show old numbers. The main date's own box is
        // disabled: with main date 2, boxes 1 and 3 can be edited.
        QSignalBlocker quietBox(offsets_[d - 1]);
        offsets_[d - 1]->setValue(form_.offset(d));
        offsets_[d - 1]->setEnabled(form_.offsetEnabled(d));
    }
}

void ParametersDialog::showPassports() {
    // Rebuilding the list moves its current index on the way, and the blocker keeps those
    // intermediate positions quiet. The chosen index is set last, after the entries exist.
    QSignalBlocker quiet(passports_);
    passports_->clear();
    passports_->addItems(form_.passportEntries());
    passports_->setCurrentIndex(form_.passportChosen());
}

void ParametersDialog::showEditor() {
    const auto& e = form_.editor();
    editor_->setVisible(e.shown);
    // The blocker protects the cursor position. The editor state is held by reference, and setText
    // moves the cursor to the end; the resulting signal would hand that position to the form
    // before the next line has read the intended one.
    QSignalBlocker quiet(layout_);
    layout_->setText(e.layout);
    layout_->setCursorPosition(e.cursor);
    example_->setText(e.example);
}

void ParametersDialog::showExamples() {
    if (primer2_) {
        // The text is built by the form from the boxes as typed, including unstored keystrokes: a
        // prefix A and a suffix B give an example with A9B in quotes.
        primer2_->setText(form_.numberExample(2));
    }
    if (primer3_) {
        primer3_->setText(form_.numberExample(3));
    }
    if (primer31_) {
        // The true argument selects the distribution registry, whose boxes carry the "1" at the
        // end of their names.
        primer31_->setText(form_.numberExample(3, true));
    }
}

void ParametersDialog::pageActivated(int index) {
    // Tab indexes start at 0 and pages at 1. Pages 2 and 5 have no organisation list and keep what
    // they show. For the others the form is activated first, since that may change the chosen row
    // and its values, and showPage then displays the outcome.
    const int page = index + 1;
    if (!form_parameters::hasList(page)) {
        return;
    }
    form_.activatePage(page);
    showPage(page);
    if (page == 3 && lists_[3]) {
        lists_[3]->setFocus();
    }
}

// --- events ----------------------------------------------------------------------------------

bool ParametersDialog::eventFilter(QObject* watched, QEvent* event) {
    // Serves three kinds of watched widget: the caption of the transition date, the passport list,
    // and the prefix and suffix boxes on pages 2 and 3. Only the double click is consumed; the
    // other events still reach their widgets through the base class.
    if (watched == changePlanCaption_ && event->type() == QEvent::MouseButtonDblClick) {
        // The caption's double click stores the empty transition date.
        form_.change(5, QStringLiteral("Cls_dateChangePlan"), QDate());
        // Storing alone does not touch the date box, so the page is shown again to display the
        // emptied date.
        showPage(5);
        return true;
    }
    if (watched == passports_ && event->type() == QEvent::FocusOut) {
        form_.passportListLeft();
    } else if (event->type() == QEvent::FocusIn) {
        // The number boxes select their whole text when they get the focus.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // The selection waits until the event loop has finished the current event, because the
            // mouse press that brings the focus would place the cursor and clear it. The box is
            // the context object, so nothing runs if it is destroyed first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    }
    return shell::CentredDialog::eventFilter(watched, event);
}

void ParametersDialog::finish() {
    // The flag is set before anything else is done, so a second call, even one made while a
    // handler below is still running, returns at once and Destroy runs a single time.
    if (finished_) {
        return;
    }
    finished_ = true;
    // A text box still being edited stores what it holds before the window goes.
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) {
        // Sends the box through the same handler as leaving it would, including the form's checks.
        // It must come before Destroy, which ends the form's work with the store.
        emit box->editingFinished();
    }
    form_.Destroy();
}

// Qt leads accept and reject, and with them Save, Cancel, Esc and the close box, through this
// function, so the closing work is placed here and not in the button handlers. It runs before the
// base class hides the window and ends the dialog with the result.
void ParametersDialog::done(int result) {
    // The close box and Esc alike.
    finish();
    shell::CentredDialog::done(result);
}

}  // namespace vorn::settings
