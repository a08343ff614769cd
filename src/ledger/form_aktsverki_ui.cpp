#include "ledger/form_aktsverki_ui.h"

#include "ledger/glbook/form_glbook_new_ui.h"
#include "shell/services/session.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/control_look.h"
#include "ui/controls/placement_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn::ledger {

namespace {

constexpr int kPanelWidth = PanelAnimation::kOpenWidth - PanelAnimation::kClosedWidth;

QPushButton* pictureButton(QWidget* parent, const char* name, const char* caption,
                           const char* picture, const char* tip) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon(controls::pictureFile(QString::fromUtf8(picture))));
    b->setToolTip(QString::fromUtf8(tip));
    return b;
}

// A plain box of the signatures: typed over at will, no tab stop.
QLineEdit* signatureBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

}  // namespace

AktsverkiWindow::AktsverkiWindow(std::unique_ptr<form_aktsverki> form, shell::Session& session,
                                 controls::MarkingDialogs* marking, QWidget* parent)
    : QWidget(parent),
      form_(std::move(form)),
      session_(session),
      lookup_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, marking} {
    setObjectName(QStringLiteral("form_aktsverki"));
    setWindowTitle(QString::fromUtf8(form_aktsverki::kCaption));
    setWindowIcon(QIcon(controls::pictureFile(QStringLiteral("grafic\\Transfrm.ico"))));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    choosePrint = [this](grids::form_select_any_arr& menu) {
        return grids::SelectAnyArrDialog::run(menu, this);
    };

    // The first 390 pixels.
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("mainArea"));
    auto* column = new QVBoxLayout(main);
    column->setSpacing(4);

    cboSch = new QComboBox(main);
    cboSch->setObjectName(QStringLiteral("cboSch"));
    for (const ActAccountItem& item : kActAccountItems) {
        cboSch->addItem(QString::fromUtf8(item.text));
    }
    cboAn = new QComboBox(main);
    cboAn->setObjectName(QStringLiteral("cboAn"));
    auto* accounts = new QHBoxLayout;
    accounts->addWidget(new QLabel(QStringLiteral("по счету:"), main));
    accounts->addWidget(cboSch, 1);
    accounts->addSpacing(8);
    accounts->addWidget(new QLabel(QStringLiteral("аналитика:"), main));
    accounts->addWidget(cboAn);
    column->addLayout(accounts);

    Cls_text_an1 = new controls::cls_text_an(context_, main);
    Cls_text_an1->setObjectName(QStringLiteral("Cls_text_an1"));
    Cls_text_an1->Cls_text1->Label1->setText(QStringLiteral("Орг-ция:"));
    column->addWidget(Cls_text_an1);

    Cls_vidb1 = new controls::cls_vidb(filterContext_, main);
    const controls::CalendarOpener noCalendar;
    Cls_daterange1 =
        new controls::cls_daterange(filterContext_, session.odate, session.ui(), noCalendar, main);
    // The choosers place their members themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{Cls_vidb1, Cls_daterange1}) {
        w->setMinimumSize(w->size());
        column->addWidget(w);
    }

    optYes = new QRadioButton(QStringLiteral("  по датам"), main);
    optYes->setObjectName(QStringLiteral("optYes"));
    optNo = new QRadioButton(QStringLiteral("  свернуто"), main);
    auto* optExpanded = new QButtonGroup(this);
    optExpanded->addButton(optYes);
    optExpanded->addButton(optNo);
    auto* view = new QHBoxLayout;
    view->addWidget(optYes);
    view->addWidget(optNo);
    view->addStretch(1);
    column->addLayout(view);

    auto* options = new QGridLayout;
    options->setHorizontalSpacing(2);
    options->setVerticalSpacing(2);
    for (int i = 0; i < kActOptionCount; ++i) {
        const ActOption& o = kActOptions[i];
        chk[i] = new QCheckBox(main);
        chk[i]->setObjectName(QString::fromLatin1(o.box));
        chk[i]->setChecked(form_->option(i));
        lbl[i] = new OptionLabel(QString::fromUtf8(o.label), main);
        if (*o.tip) {
            chk[i]->setToolTip(QString::fromUtf8(o.tip));
            lbl[i]->setToolTip(QString::fromUtf8(o.tip));
        }
        connect(chk[i], &QCheckBox::toggled, this, [this, i](bool on) { form_->setOption(i, on); });
        connect(lbl[i], &OptionLabel::clicked, chk[i], &QCheckBox::toggle);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(2);
        pair->addWidget(chk[i]);
        pair->addWidget(lbl[i]);
        pair->addStretch(1);
        options->addLayout(pair, i % 3, i / 3);
    }
    column->addLayout(options);
    column->addStretch(1);

    cmdPrint = pictureButton(main, "cmdPrint", "  Акт сверки", "grafic\\print.bmp", " Акт сверки ");
    Command3 =
        pictureButton(main, "Command3", "  Карточка", "grafic\\print.bmp", " Карточка расчетов ");
    cmdExit = pictureButton(main, "cmdExit", "Выход", "grafic\\wizbmps\\wzclose.bmp", " Выход ");
    Command1 = pictureButton(main, "Command1", "...", "grafic\\book.ico", "");
    Command1->setFixedWidth(28);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(Command3);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    buttons->addWidget(Command1);
    column->addLayout(buttons);

    // The side panel beyond them: the signatures.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("sidePanel"));
    auto* panelRow = new QHBoxLayout(panel);
    auto* signatures = new QGroupBox(QStringLiteral("Подписи"), panel);
    auto* grid = new QGridLayout(signatures);
    grid->setVerticalSpacing(3);
    txtNaimSovet = signatureBox(signatures, "txtNaimSovet");
    txtGlBuhSovetDol = signatureBox(signatures, "txtGlBuhSovetDol");
    txtGlBuhSovet = signatureBox(signatures, "txtGlBuhSovet");
    txtNaimOrg = signatureBox(signatures, "txtNaimOrg");
    txtGlBuhOrgDol = signatureBox(signatures, "txtGlBuhOrgDol");
    txtGlBuhOrg = signatureBox(signatures, "txtGlBuhOrg");
    optGlBuh = new QRadioButton(QStringLiteral("  гл. бухгалтер"), signatures);
    optGlBuh->setObjectName(QStringLiteral("optGlBuh"));
    optRuk = new QRadioButton(QStringLiteral("  руководитель"), signatures);
    optRuk->setObjectName(QStringLiteral("optRuk"));
    auto* optPodpis = new QButtonGroup(this);
    optPodpis->addButton(optGlBuh);
    optPodpis->addButton(optRuk);
    int line = 0;
    auto row = [&](const char* caption, QLineEdit* box) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), signatures), line, 0);
        grid->addWidget(box, line++, 1);
    };
    auto* own = new QLabel(QStringLiteral("Организация:"), signatures);
    grid->addWidget(own, line++, 0, 1, 2);
    row("Наим. :", txtNaimSovet);
    row("Долж. :", txtGlBuhSovetDol);
    row("Гл. Бух. :", txtGlBuhSovet);
    auto* signs = new QHBoxLayout;
    signs->addWidget(optGlBuh);
    signs->addWidget(optRuk);
    signs->addStretch(1);
    grid->addLayout(signs, line++, 1);
    auto* theirs = new QLabel(QStringLiteral("Контрагент:"), signatures);
    grid->addWidget(theirs, line++, 0, 1, 2);
    row("Наим. :", txtNaimOrg);
    row("Долж. :", txtGlBuhOrgDol);
    row("Гл. Бух. :", txtGlBuhOrg);
    grid->setRowStretch(line, 1);
    panelRow->addWidget(signatures, 1);
    Command2 = pictureButton(panel, "Command2", "...", "", "");
    Command2->setFixedWidth(28);
    panelRow->addWidget(Command2, 0, Qt::AlignBottom);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(PanelAnimation::kIntervalMs);

    // The height is fixed at what the taller half needs; the width never goes below the first
    // 390 pixels, and the panel stays beyond them whatever the width.
    const int height = std::max(column->sizeHint().height(), panelRow->sizeHint().height());
    main->setGeometry(0, 0, PanelAnimation::kClosedWidth, height);
    panel->setGeometry(PanelAnimation::kClosedWidth, 0, kPanelWidth, height);
    setFixedHeight(height);
    setMinimumWidth(PanelAnimation::kClosedWidth);
    resize(PanelAnimation::kClosedWidth, height);

    // The counterparty's boxes follow every check of its code: on leaving the box, after a
    // pick from its list.
    auto& code = *Cls_text_an1->Cls_text1->Base_text1;
    code.check = [this, check = code.check] {
        check();
        counterpartyChecked();
    };
    code.lookup = [this, lookup = code.lookup](std::optional<std::pair<int, int>> offsets) {
        lookup(offsets);
        counterpartyChecked();
    };
    // Only the user's choice runs a list's handler.
    connect(cboSch, &QComboBox::activated, this, [this] { initfirmlist(); });
    connect(cboAn, &QComboBox::activated, this, [this] { initfirmlist(true); });
    connect(optGlBuh, &QRadioButton::clicked, this, [this] {
        form_->choosePodpis(false);
        showSignatory();
    });
    connect(optRuk, &QRadioButton::clicked, this, [this] {
        form_->choosePodpis(true);
        showSignatory();
    });
    connect(cmdPrint, &QPushButton::clicked, this, &AktsverkiWindow::print);
    connect(Command3, &QPushButton::clicked, this, &AktsverkiWindow::card);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(Command1, &QPushButton::clicked, this, &AktsverkiWindow::panelClick);
    connect(Command2, &QPushButton::clicked, this, &AktsverkiWindow::panelClick);
    connect(Timer1, &QTimer::timeout, this, &AktsverkiWindow::timerTick);

    // The opening: the program's keys taken, the period from 1 January, the first account and
    // its kinds, the view by dates and the own signatory.
    controls::takeProgramKeys(*this);
    Cls_daterange1->set_date1(form_->from);
    Cls_daterange1->set_date2(form_->to);
    cboSch->setCurrentIndex(form_->account);
    initfirmlist();
    optYes->setChecked(true);
    txtNaimSovet->setText(form_->txtNaimSovet);
    showSignatory();
    cboSch->setFocus();
}

AktsverkiWindow::~AktsverkiWindow() = default;

void AktsverkiWindow::initfirmlist(bool lFlagAn) {
    QString kind;
    if (lFlagAn) {
        kind = cboAn->currentText();
    } else {
        form_->account = std::max(0, cboSch->currentIndex());
        const bool shown = form_->show40141();
        chk[On40141]->setVisible(shown);
        lbl[On40141]->setVisible(shown);
        const QSignalBlocker quiet(cboAn);
        cboAn->clear();
        const QStringList kinds = form_->accountKinds();
        cboAn->addItems(kinds);
        if (kinds.isEmpty()) {
            kind = form_->noneKind();
        } else {
            cboAn->setCurrentIndex(0);
            kind = kinds.first();
        }
    }
    if (!form_->takeKind(kind)) {
        return;
    }
    Cls_text_an1->set_an(kind);
    if (Cls_text_an1->save_an != kind) {
        Cls_text_an1->save_an = kind;
        Cls_text_an1->Cls_text1->Base_text1->clear();
        Cls_text_an1->Cls_text1->Label2->clear();
        Cls_text_an1->check();
        counterpartyChecked();
    }
}

void AktsverkiWindow::orgrefresh() {
    if (form_->followOrganisation()) {
        txtNaimSovet->setText(form_->txtNaimSovet);
        showSignatory();
    }
    initfirmlist();
}

void AktsverkiWindow::counterpartyChecked() {
    const CounterpartyTexts t =
        form_->counterparty(Cls_text_an1->get_bankrek(), Cls_text_an1->Cls_text1->Label2->text());
    txtNaimOrg->setText(t.naimOrg);
    txtGlBuhOrgDol->setText(t.glBuhOrgDol);
    txtGlBuhOrg->setText(t.glBuhOrg);
}

void AktsverkiWindow::showSignatory() {
    const QSignalBlocker a(optGlBuh);
    const QSignalBlocker b(optRuk);
    (form_->headSigns() ? optRuk : optGlBuh)->setChecked(true);
    txtGlBuhSovetDol->setText(form_->txtGlBuhSovetDol);
    txtGlBuhSovet->setText(form_->txtGlBuhSovet);
}

void AktsverkiWindow::readChoosers() {
    form_->account = std::max(0, cboSch->currentIndex());
    form_->from = Cls_daterange1->get_date1();
    form_->to = Cls_daterange1->get_date2();
    form_->kinds = Cls_vidb1->getvidbcodes();
    form_->byDates = optYes->isChecked();
    // With no kind in the list, the one the picker was given.
    form_->kind = cboAn->count() > 0 ? cboAn->currentText() : Cls_text_an1->get_an();
    form_->kodan = Cls_text_an1->get_kodan();
    form_->bankrek = Cls_text_an1->get_bankrek();
    form_->txtNaimSovet = txtNaimSovet->text();
    form_->txtGlBuhSovetDol = txtGlBuhSovetDol->text();
    form_->txtGlBuhSovet = txtGlBuhSovet->text();
    form_->txtNaimOrg = txtNaimOrg->text();
    form_->txtGlBuhOrgDol = txtGlBuhOrgDol->text();
    form_->txtGlBuhOrg = txtGlBuhOrg->text();
}

void AktsverkiWindow::print() {
    // Beside the print button.
    const QPoint at = controls::inMainArea(cmdPrint, QPoint(cmdPrint->width(), 0));
    grids::form_select_any_arr menu(at.y(), at.x(), form_aktsverki::variantMenu(), 2,
                                    QStringLiteral("0,300"), QStringLiteral("1"), 110, 330);
    const grids::SelectAnyArrResult chosen = choosePrint(menu);
    if (!chosen.m_Flag_SelectAny) {
        return;
    }
    readChoosers();
    form_->cmdPrint(chosen.m_String_SelectAny.toInt());
}

void AktsverkiWindow::card() {
    readChoosers();
    form_->cardPrint();
}

void AktsverkiWindow::panelClick() {
    if (form_->panel.start()) {
        Timer1->start();
    }
}

void AktsverkiWindow::timerTick() {
    const PanelAnimation::Step step = form_->panel.tick();
    if (!step.finished && !form_->panel.formtimerenabled) {
        Timer1->stop();
        return;
    }
    move(pos() + QPoint(step.leftShift, 0));
    resize(step.width, height());
    if (step.finished) {
        Timer1->stop();
    }
}

void AktsverkiWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AktsverkiWindow::closeEvent(QCloseEvent* event) {
    Timer1->stop();
    form_->Destroy();
    QWidget::closeEvent(event);
}

}  // namespace vorn::ledger
