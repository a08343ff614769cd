#include "settings/form_parameters_ui.h"

#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn::settings {

namespace {

QString slotOf(int page, const QString& name) {
    return QString::number(page) + QLatin1Char('.') + name;
}

// The offsets are days; a year either way is more than any request needs.
constexpr int kOffsetLimit = 366;

}  // namespace

ParametersDialog::ParametersDialog(form_parameters& form, shell::Session& session, QWidget* parent)
    : shell::CentredDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint),
      form_(form),
      session_(session) {
    setObjectName(QStringLiteral("form_parameters"));
    // The window has no caption of its own.
    setWindowTitle(QStringLiteral(" "));
    auto* layout = new QVBoxLayout(this);
    m_Settings_ = new QTabWidget(this);
    m_Settings_->setObjectName(QStringLiteral("m_Settings"));
    layout->addWidget(m_Settings_);
    m_Settings_->addTab(page1(), QStringLiteral("Общие"));
    m_Settings_->addTab(page2(), QStringLiteral("Заявка на получение наличных средств"));
    m_Settings_->addTab(page3(), QStringLiteral("Реестр финансирования/распределения"));
    m_Settings_->addTab(page4(), QStringLiteral("Разное"));
    m_Settings_->addTab(page5(), QStringLiteral("Разное 2"));
    // The two last pages' options are not built yet; their tabs say so instead of opening
    // empty pages.
    for (int i : {3, 4}) {
        m_Settings_->setTabEnabled(i, false);
        m_Settings_->setTabToolTip(i, QStringLiteral("Эта страница ещё не построена"));
    }
    for (int page = 1; page <= 3; ++page) {
        showPage(page);
    }
    showPanel();
    showPassports();
    showEditor();
    showExamples();
    connect(m_Settings_, &QTabWidget::currentChanged, this, &ParametersDialog::pageActivated);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The date-offset panel stores its offsets when the focus leaves it.
        if (panel_ && old && panel_->isAncestorOf(old) && !(now && panel_->isAncestorOf(now))) {
            form_.panelLeft();
        }
    });
    layout->activate();
    setFixedSize(sizeHint());
    if (lists_[1]) {
        lists_[1]->setFocus();
    }
}

QWidget* ParametersDialog::control(int page, const QString& name) const {
    return controls_.value(slotOf(page, name));
}

// --- building blocks ---------------------------------------------------------------------

QListWidget* ParametersDialog::orgList(int page, QWidget* parent) {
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
    connect(list, &QListWidget::currentRowChanged, this, [this, page](int row) {
        if (row < 0) {
            return;
        }
        form_.chooseOrg(page, row + 1);
        showPage(page);
    });
    return list;
}

QAbstractButton* ParametersDialog::check(int page, const char* name, const QString& caption,
                                         QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    const QString n = QString::fromUtf8(name);
    box->setObjectName(n);
    controls_.insert(slotOf(page, n), box);
    connect(box, &QCheckBox::clicked, this, [this, page, n, box](bool on) {
        const bool now = form_.change(page, n, on).toBool();
        QSignalBlocker quiet(box);
        box->setChecked(now);
    });
    return box;
}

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
        const QString now = form_.change(page, n, box->text()).toString();
        QSignalBlocker quiet(box);
        box->setText(now);
        showExamples();
    });
    return box;
}

QComboBox* ParametersDialog::combo(int page, const char* name, const QStringList& rows,
                                   QWidget* parent) {
    auto* box = new QComboBox(parent);
    const QString n = QString::fromUtf8(name);
    box->setObjectName(n);
    box->addItems(rows);
    box->setFocusPolicy(Qt::ClickFocus);
    controls_.insert(slotOf(page, n), box);
    connect(box, &QComboBox::activated, this, [this, page, n, box](int index) {
        const int now = form_.change(page, n, index + 1).toInt();
        QSignalBlocker quiet(box);
        box->setCurrentIndex(now - 1);
    });
    return box;
}

void ParametersDialog::addRow(QGridLayout* grid, int row, const QString& label, QWidget* field) {
    grid->addWidget(new QLabel(label, field->parentWidget()), row, 0);
    grid->addWidget(field, row, 1);
}

// --- page 1 ------------------------------------------------------------------------------

QWidget* ParametersDialog::page1() {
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
    int row = 2;
    for (const auto& [name, label] : texts) {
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
        const QString caption =
            QStringLiteral("Автонумерация \"%1\"-го типа").arg(QString::fromLatin1(name).right(2));
        auto* box = check(1, name, caption, page);
        box->setFocusPolicy(Qt::ClickFocus);
        autonum->addWidget(box);
    }
    autonum->addWidget(new QLabel(QStringLiteral("автонумерацию Фактур:"), page));
    autonum->addStretch();
    switches->addLayout(autonum, 5, 0, 1, 2);
    auto* type = check(1, "chkChangeTypeOrg", form_.changeTypeOrgLabel(), page);
    type->setFocusPolicy(Qt::ClickFocus);
    switches->addWidget(type, 6, 0, 1, 2);
    right->addLayout(switches);

    auto* autosave = new QHBoxLayout;
    autosave->addWidget(new QLabel(QStringLiteral("путь для АвтоСохранений:"), page));
    QLineEdit* path = text(1, "txtPathToAutoSave", 0, page);
    path->setReadOnly(true);
    autosave->addWidget(path, 1);
    auto* choose = shell::button(page, "cmdPathToAutoSave", QStringLiteral("..."));
    choose->setFixedWidth(30);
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
        controls_.insert(slotOf(2, days->objectName()), days);
        panel->addWidget(days, d, 1);
        connect(days, &QSpinBox::valueChanged, this,
                [this, d](int value) { form_.setOffset(d, value); });
    }
    controls_.insert(slotOf(2, QStringLiteral("m_RFMainDate")), panel_);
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
    passports_->installEventFilter(this);
    controls_.insert(slotOf(2, passports_->objectName()), passports_);
    connect(passports_, &QComboBox::activated, this,
            [this](int index) { form_.choosePassport(index); });
    passport->addWidget(passports_, 1);
    auto* open = shell::iconButton(page, "Command1", QStyle::SP_FileDialogDetailedView, {});
    controls_.insert(slotOf(2, QStringLiteral("Command1")), open);
    connect(open, &QToolButton::clicked, this, [this] {
        form_.editorOpen();
        showEditor();
        layout_->setFocus();
    });
    passport->addWidget(open);
    layout->addLayout(passport);

    editor_ = new QFrame(page);
    editor_->setObjectName(QStringLiteral("m_TemplateDateDocum_Contener"));
    static_cast<QFrame*>(editor_)->setFrameShape(QFrame::StyledPanel);
    auto* ed = new QGridLayout(editor_);
    layout_ = new controls::base_text(session_.oadm, editor_);
    layout_->setObjectName(QStringLiteral("m_TemplateDateDocum2"));
    controls_.insert(slotOf(2, layout_->objectName()), layout_);
    connect(layout_, &QLineEdit::textEdited, this, [this](const QString& t) {
        form_.editorSetLayout(t, layout_->cursorPosition());
        example_->setText(form_.editor().example);
    });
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
    example_->setEnabled(false);
    controls_.insert(slotOf(2, example_->objectName()), example_);
    ed->addWidget(example_, 1, 1, 1, 3);
    int n = 0;
    for (const auto& [tag, caption] : form_parameters::passportTags()) {
        auto* b = new QPushButton(caption, editor_);
        b->setObjectName(QStringLiteral("Tag%1").arg(n + 1));
        controls_.insert(slotOf(2, b->objectName()), b);
        const QString t = tag;
        connect(b, &QPushButton::clicked, this, [this, t] {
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
    connect(save, &QPushButton::clicked, this, [this] {
        form_.editorSetLayout(layout_->text(), layout_->cursorPosition());
        form_.editorSave();
        showPassports();
        showEditor();
        passports_->setFocus();
    });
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
    for (const char* name : {"m_Num_St", "m_Num_Fn"}) {
        QLineEdit* box = text(2, name, 0, page);
        box->setFixedWidth(60);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& t) {
            form_.edit(2, box->objectName(), t);
            showExamples();
        });
        number->addWidget(box);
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
    for (int r = 0; r < 2; ++r) {
        const QString one = r == 0 ? QString() : QStringLiteral("1");
        numbers->addWidget(new QLabel(QString::fromUtf8(registries[r]), page), r, 0);
        int column = 1;
        for (const QString& base : {QStringLiteral("m_Num_St"), QStringLiteral("m_Num_Fn")}) {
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
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("m_Page4"));
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(orgList(4, page));
    layout->addStretch();
    return page;
}

QWidget* ParametersDialog::page5() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page5"));
    return page;
}

// --- showing the form's values ---------------------------------------------------------------

void ParametersDialog::showPage(int page) {
    if (QListWidget* list = lists_[page]) {
        QSignalBlocker quiet(list);
        list->setCurrentRow(form_.chosenRow(page) - 1);
    }
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        if (!it.key().startsWith(QString::number(page) + QLatin1Char('.'))) {
            continue;
        }
        const QString name = it.key().mid(2);
        const QVariant v = form_.value(page, name);
        if (!v.isValid()) {
            continue;
        }
        QWidget* w = it.value();
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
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
        if (auto* b = numbering_->button(form_.value(3, QStringLiteral("m_NumReestrPP")).toInt())) {
            QSignalBlocker quiet(numbering_);
            b->setChecked(true);
        }
    }
    // Without an organisation in the list, its values have nobody to belong to.
    const bool listed = form_.listedCode(page) != 0;
    for (const SettingKey& k : SettingsBinder::page(page)) {
        if (k.scope == Scope::Listed) {
            if (QWidget* w = control(page, QString::fromUtf8(k.control))) {
                w->setEnabled(listed);
            }
        }
    }
    if (page == 1) {
        if (QWidget* w = control(1, QStringLiteral("cboOrderPlP"))) {
            w->setEnabled(listed);
        }
    }
    showExamples();
}

void ParametersDialog::showPanel() {
    QSignalBlocker quiet(mainDate_);
    if (auto* b = mainDate_->button(form_.mainDate())) {
        b->setChecked(true);
    }
    for (int d = 1; d <= 3; ++d) {
        QSignalBlocker quietBox(offsets_[d - 1]);
        offsets_[d - 1]->setValue(form_.offset(d));
        offsets_[d - 1]->setEnabled(form_.offsetEnabled(d));
    }
}

void ParametersDialog::showPassports() {
    QSignalBlocker quiet(passports_);
    passports_->clear();
    passports_->addItems(form_.passportEntries());
    passports_->setCurrentIndex(form_.passportChosen());
}

void ParametersDialog::showEditor() {
    const auto& e = form_.editor();
    editor_->setVisible(e.shown);
    QSignalBlocker quiet(layout_);
    layout_->setText(e.layout);
    layout_->setCursorPosition(e.cursor);
    example_->setText(e.example);
}

void ParametersDialog::showExamples() {
    if (primer2_) {
        primer2_->setText(form_.numberExample(2));
    }
    if (primer3_) {
        primer3_->setText(form_.numberExample(3));
    }
    if (primer31_) {
        primer31_->setText(form_.numberExample(3, true));
    }
}

void ParametersDialog::pageActivated(int index) {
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
    if (watched == passports_ && event->type() == QEvent::FocusOut) {
        form_.passportListLeft();
    } else if (event->type() == QEvent::FocusIn) {
        // The number boxes select their whole text when they get the focus.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    }
    return shell::CentredDialog::eventFilter(watched, event);
}

void ParametersDialog::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    // A text box still being edited stores what it holds before the window goes.
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) {
        emit box->editingFinished();
    }
    form_.Destroy();
}

void ParametersDialog::done(int result) {
    // The close box and Esc alike.
    finish();
    shell::CentredDialog::done(result);
}

}  // namespace vorn::settings
