#include "reporting/form_call_vesko_ui.h"

#include "platform/report/report_browse_ui.h"
#include "shell/services/session.h"
#include "ui/controls/control_look.h"
#include "ui/controls/window_keys_ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vorn::reporting {

namespace {

QCheckBox* box(QWidget* parent, const char* name) {
    auto* b = new QCheckBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A box with its label on one row.
QHBoxLayout* option(QCheckBox* b, QLabel* l) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(b);
    row->addWidget(l);
    row->addStretch(1);
    return row;
}

}  // namespace

CallVeskoWindow::CallVeskoWindow(std::unique_ptr<form_call_vesko> form, shell::Session& session,
                                 controls::MarkingDialogs* marking, QWidget* parent)
    : QWidget(parent),
      form_(std::move(form)),
      session_(session),
      filterContext_{session.database(), session.pub, session.oadm, marking} {
    setObjectName(QStringLiteral("form_call_vesko"));
    setWindowTitle(QString::fromUtf8(form_call_vesko::kCaption));
    setWindowIcon(QIcon(controls::pictureFile(QStringLiteral("grafic\\Transfrm.ico"))));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* column = new QVBoxLayout(this);
    auto* folders = new QGridLayout;
    folders->addWidget(
        label(this, "Label5", QStringLiteral("Путь к программе \"ВОРН.Отчетность\":")), 0, 0, 1, 2);
    txtPath = new QLineEdit(this);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    txtPath->setReadOnly(true);
    txtPath->setToolTip(
        QStringLiteral("Без сохраненного пути - папка VornPlus в домашней папке пользователя"));
    cmdPath = new QPushButton(QStringLiteral("..."), this);
    cmdPath->setObjectName(QStringLiteral("cmdPath"));
    folders->addWidget(txtPath, 1, 0);
    folders->addWidget(cmdPath, 1, 1);
    folders->addWidget(
        label(this, "Label1", QStringLiteral("Путь к БД программы \"ВОРН.Отчетность\":")), 2, 0, 1,
        2);
    txtPathDB = new QLineEdit(this);
    txtPathDB->setObjectName(QStringLiteral("txtPathDB"));
    txtPathDB->setReadOnly(true);
    txtPathDB->installEventFilter(this);
    cmdPathDB = new QPushButton(QStringLiteral("..."), this);
    cmdPathDB->setObjectName(QStringLiteral("cmdPathDB"));
    folders->addWidget(txtPathDB, 3, 0);
    folders->addWidget(cmdPathDB, 3, 1);
    for (QPushButton* b : {cmdPath, cmdPathDB}) {
        b->setFixedWidth(28);
    }
    column->addLayout(folders);

    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->setObjectName(QStringLiteral("Cls_vidb1"));
    const controls::CalendarOpener noCalendar;
    Cls_daterange1 =
        new controls::cls_daterange(filterContext_, session.odate, session.ui(), noCalendar, this);
    Cls_daterange1->setObjectName(QStringLiteral("Cls_daterange1"));
    for (QWidget* w : std::initializer_list<QWidget*>{Cls_vidb1, Cls_daterange1}) {
        w->setMinimumSize(w->size());
        column->addWidget(w);
    }

    chkSpeedUp = box(this, "chkSpeedUp");
    auto* lblSpeedUp = label(this, "Label2", QStringLiteral("Ускорить расчет:"));
    for (QWidget* w : std::initializer_list<QWidget*>{chkSpeedUp, lblSpeedUp}) {
        w->setToolTip(QStringLiteral("Учет остатков для отчета"));
    }
    column->addLayout(option(chkSpeedUp, lblSpeedUp));
    chk5Plan = box(this, "chk5Plan");
    lbl5Plan_ = label(this, "Label13", QStringLiteral("5-й раздел из плана"));
    chk5Prov = box(this, "chk5Prov");
    lbl5Prov_ = label(this, "Label3", QStringLiteral("5-й раздел из проводок"));
    auto* plan = new QHBoxLayout;
    plan->addLayout(option(chk5Plan, lbl5Plan_));
    plan->addLayout(option(chk5Prov, lbl5Prov_));
    column->addLayout(plan);
    chkLimFromAssig = box(this, "chkLimFromAssig");
    lblLimFromAssig_chk =
        label(this, "lblLimFromAssig_chk", QStringLiteral("Лимиты из Ассигнований"));
    column->addLayout(option(chkLimFromAssig, lblLimFromAssig_chk));
    chkNextAssigFromCurrent = box(this, "chkNextAssigFromCurrent");
    lblNextAssigFromCurrent_chk = label(this, "lblNextAssigFromCurrent_chk",
                                        QStringLiteral("Ассигнования очередные из текущих"));
    column->addLayout(option(chkNextAssigFromCurrent, lblNextAssigFromCurrent_chk));
    chkAutonomnoeOrg = box(this, "chkAutonomnoeOrg");
    column->addLayout(
        option(chkAutonomnoeOrg,
               label(this, "Label9",
                     QStringLiteral("Автономное учреждение (или Бюджетное нового типа)"))));
    chkOldRun = box(this, "chkOldRun");
    column->addLayout(option(chkOldRun, label(this, "Label6", QStringLiteral("Расчет 2017 года"))));
    for (QLabel* l : {lbl5Plan_, lbl5Prov_, lblLimFromAssig_chk, lblNextAssigFromCurrent_chk}) {
        l->installEventFilter(this);
    }

    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape7"));
    shape->setFrameShape(QFrame::Box);
    shape->setToolTip(QStringLiteral(" Изменить можно в \"Настройках системы\" "));
    auto* notice = new QVBoxLayout(shape);
    auto* attention = label(shape, "Label10", QStringLiteral("!!! Внимание !!!"));
    attention->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    notice->addWidget(attention, 0, Qt::AlignHCenter);
    notice->addWidget(label(shape, "Label12", QStringLiteral("выгрузка происходит по")), 0,
                      Qt::AlignHCenter);
    Label11 = label(shape, "Label11", form_->Label11);
    Label11->setStyleSheet(QStringLiteral("font-weight: bold;"));
    notice->addWidget(Label11, 0, Qt::AlignHCenter);
    column->addWidget(shape);
    // The notice of an update of the reporting program, shown when the check finds one.
    lblObnovl = label(this, "lblObnovl", QStringLiteral("Новое обновление по Отчетности !!!"));
    lblObnovl->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    column->addWidget(lblObnovl);
    txtObnovl = new QPlainTextEdit(this);
    txtObnovl->setObjectName(QStringLiteral("txtObnovl"));
    txtObnovl->setReadOnly(true);
    txtObnovl->setFixedHeight(txtObnovl->fontMetrics().lineSpacing() * 4 + 8);
    column->addWidget(txtObnovl);

    cmdRun = new QPushButton(
        QStringLiteral(" Вызов программы отчетных форм (для месячного и годового Отчета)"), this);
    cmdRun->setObjectName(QStringLiteral("cmdRun"));
    cmdRun->setIcon(QIcon(controls::pictureFile(QStringLiteral("grafic\\add\\ok.bmp"))));
    cmdRun->setFocusPolicy(Qt::ClickFocus);
    cmdExit = new QPushButton(QStringLiteral("  Закрыть"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setIcon(QIcon(controls::pictureFile(QStringLiteral("grafic\\wizbmps\\wzclose.bmp"))));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRun, 1);
    buttons->addWidget(cmdExit);
    column->addLayout(buttons);

    // The form reads and sets the kinds of the window's chooser.
    form_->useKinds(Cls_vidb1->filter());
    form_->showList = [this](const ConsistencyList& list) { showList(list); };
    // After the updater is started the window closes, once the run has returned.
    form_->closeWindow = [this] {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    };
    form_->Init();
    lblObnovl->setVisible(form_->lblObnovl);
    txtObnovl->setVisible(form_->lblObnovl);
    txtObnovl->setPlainText(
        QString(form_->txtObnovl).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    Cls_vidb1->set_vidb(Cls_vidb1->get_value());
    showForm(*form_);

    connect(cmdPath, &QPushButton::clicked, this, [this] {
        if (form_->cmdPath_Click()) {
            txtPath->setText(form_->txtPath);
        }
    });
    connect(cmdPathDB, &QPushButton::clicked, this, [this] {
        if (form_->cmdPathDB_Click()) {
            txtPathDB->setText(form_->txtPathDB);
        }
    });
    connect(chkSpeedUp, &QCheckBox::toggled, this, [this](bool on) { form_->setSpeedUp(on); });
    connect(chkAutonomnoeOrg, &QCheckBox::toggled, this,
            [this](bool on) { form_->setAutonomnoeOrg(on); });
    connect(chkLimFromAssig, &QCheckBox::toggled, this,
            [this](bool on) { form_->setLimFromAssig(on); });
    connect(chkNextAssigFromCurrent, &QCheckBox::toggled, this,
            [this](bool on) { form_->setNextAssigFromCurrent(on); });
    connect(chkOldRun, &QCheckBox::toggled, this, [this](bool on) { form_->chkOldRun = on; });
    connect(chk5Plan, &QCheckBox::clicked, this, [this] {
        form_->click5Plan();
        showForm(*form_);
    });
    connect(chk5Prov, &QCheckBox::clicked, this, [this] {
        form_->click5Prov();
        showForm(*form_);
    });
    connect(cmdRun, &QPushButton::clicked, this, [this] {
        form_->cmdRun_Click();
        showForm(*form_);
    });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // The program's command keys are not this window's: it takes them from the program while
    // it is active.
    controls::takeProgramKeys(*this);
    adjustSize();
    setFixedSize(sizeHint());
}

CallVeskoWindow::~CallVeskoWindow() {
    if (!destroyed_) {
        form_->Destroy();
    }
}

void CallVeskoWindow::showForm(const form_call_vesko& f) {
    txtPath->setText(f.txtPath);
    txtPathDB->setText(f.txtPathDB);
    txtPathDB->setReadOnly(!f.txtPathDBEditable);
    Cls_daterange1->set_date1(f.periodFrom);
    Cls_daterange1->set_date2(f.periodTo);
    const std::pair<QCheckBox*, bool> boxes[] = {
        {chkSpeedUp, f.chkSpeedUp},
        {chk5Plan, f.chk5Plan},
        {chk5Prov, f.chk5Prov},
        {chkLimFromAssig, f.chkLimFromAssig},
        {chkNextAssigFromCurrent, f.chkNextAssigFromCurrent},
        {chkAutonomnoeOrg, f.chkAutonomnoeOrg},
        {chkOldRun, f.chkOldRun}};
    for (auto [b, on] : boxes) {
        const QSignalBlocker quiet(b);
        b->setChecked(on);
    }
    chkLimFromAssig->setEnabled(f.chkLimFromAssigEnabled);
    lblLimFromAssig_chk->setEnabled(f.chkLimFromAssigEnabled);
}

void CallVeskoWindow::orgrefresh() {
    form_->initpath();
    form_->orgrefresh();
    Cls_vidb1->set_vidb(Cls_vidb1->get_value());
    showForm(*form_);
}

bool CallVeskoWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPathDB) {
        if (event->type() == QEvent::MouseButtonDblClick && !form_->txtPathDBEditable) {
            form_->txtPathDB_DblClick();
            txtPathDB->setReadOnly(false);
        } else if (event->type() == QEvent::FocusOut) {
            form_->txtPathDB_LostFocus(txtPathDB->text());
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (watched == lbl5Plan_) {
            form_->click5Plan();
            showForm(*form_);
        } else if (watched == lbl5Prov_) {
            form_->click5Prov();
            showForm(*form_);
        } else if (watched == lblLimFromAssig_chk && chkLimFromAssig->isEnabled()) {
            chkLimFromAssig->toggle();
        } else if (watched == lblNextAssigFromCurrent_chk) {
            chkNextAssigFromCurrent->toggle();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CallVeskoWindow::closeEvent(QCloseEvent* event) {
    // Closed while a list of the run is shown, the window and its form would go while the run
    // goes on in them: it closes once the list's browse window has.
    if (browsing_) {
        event->ignore();
        return;
    }
    if (txtPathDB->hasFocus()) {
        form_->txtPathDB_LostFocus(txtPathDB->text());
    }
    form_->Destroy();
    destroyed_ = true;
    event->accept();
}

void CallVeskoWindow::showList(const ConsistencyList& list) {
    // Over the main window the form was opened from; without one there is nowhere to show them.
    auto* main = qobject_cast<QMainWindow*>(parentWidget());
    if (!main || !main->isVisible()) {
        return;
    }
    report::Report r;
    r.layout.name = QStringLiteral("call_vesko_check");
    r.layout.title = list.message.section(QLatin1Char('\r'), 0, 0);
    for (const QString& c : list.rows.columns) {
        r.layout.columns.push_back({c, 12});
    }
    for (const db::Row row : list.rows) {
        report::Row out;
        for (int i = 0; i < list.rows.columns.size(); ++i) {
            out.cells << row[i].text();
        }
        r.rows.push_back(std::move(out));
    }
    // The run waits for the list, and the window with it.
    setEnabled(false);
    browsing_ = true;
    report::browse(*main, r, 0, [this](report::BrowseWindow& w, report::PrintToolbar&) {
        if (listShown) {
            listShown(w);
        }
    });
    browsing_ = false;
    setEnabled(true);
}

}  // namespace vorn::reporting
