#include "materials/movement/form_akt_spis_ui.h"

#include "shell/services/session.h"
#include "ui/grids/form_select_any_arr_ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorn::materials {

AktSpisWindow::AktSpisWindow(std::unique_ptr<form_akt_spis> form, shell::Session& session,
                             QWidget* parent)
    : QDialog(parent),
      form_(std::move(form)),
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_akt_spis"));
    setWindowTitle(QString::fromUtf8(form_akt_spis::kCaption));
    setModal(false);
    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(QString::fromUtf8(form_akt_spis::kHeading), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    outer->addWidget(heading);

    auto* grid = new QGridLayout;
    optByAccount = new QRadioButton(QStringLiteral(" по Счету"), this);
    optByDocument = new QRadioButton(QStringLiteral(" по Документу"), this);
    optByAccount->setObjectName(QStringLiteral("optAktType"));
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboSch = new QComboBox(this);
    cboSch->setObjectName(QStringLiteral("cboSch"));
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    cboNumDok = new QComboBox(this);
    cboNumDok->setObjectName(QStringLiteral("cboNumDok"));
    lblKodVid = new QLabel(this);
    lblKodNaim = new QLabel(this);
    cboXr = new QComboBox(this);
    cboXr->setObjectName(QStringLiteral("cboXr"));
    lblXr = new QLabel(this);
    cboMol = new QComboBox(this);
    cboMol->setObjectName(QStringLiteral("cboMol"));
    lblMol = new QLabel(this);
    auto* radios = new QHBoxLayout;
    radios->addWidget(optByAccount);
    radios->addWidget(optByDocument);
    radios->addStretch();
    grid->addLayout(radios, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("за:"), this), 1, 0);
    grid->addWidget(cboMonth, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("счет:"), this), 2, 0);
    grid->addWidget(cboSch, 2, 1, 1, 2);
    grid->addWidget(Cls_vidb1, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("№:"), this), 3, 0);
    grid->addWidget(cboNumDok, 3, 1);
    grid->addWidget(lblKodVid, 3, 2);
    grid->addWidget(lblKodNaim, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("Склад:"), this), 4, 0);
    grid->addWidget(cboXr, 4, 1);
    grid->addWidget(lblXr, 4, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("МОЛ:"), this), 5, 0);
    grid->addWidget(cboMol, 5, 1);
    grid->addWidget(lblMol, 5, 2, 1, 2);
    outer->addLayout(grid);

    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("m_PanelInfo"));
    auto* pg = new QGridLayout(panel);
    pg->addWidget(new QLabel(QStringLiteral("(должность)"), panel), 0, 1, Qt::AlignCenter);
    pg->addWidget(new QLabel(QStringLiteral("(расшифровка подписи)"), panel), 0, 2,
                  Qt::AlignCenter);
    for (int row = 0; row < 5; ++row) {
        pg->addWidget(new QLabel(row == 0 ? QStringLiteral("Председатель комиссии:")
                                          : QStringLiteral("Члены комиссии:"),
                                 panel),
                      row + 1, 0);
        for (int k = 0; k < 2; ++k) {
            auto* box = new QLineEdit(panel);
            box->setMinimumWidth(220);
            commission[row * 2 + k] = box;
            pg->addWidget(box, row + 1, k + 1);
        }
    }
    outer->addWidget(panel);

    auto* buttons = new QHBoxLayout;
    cmdGo = new QPushButton(QStringLiteral("   Вывести   "), this);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    Command1 = new QPushButton(QStringLiteral("  Закрыть"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    buttons->addStretch();
    buttons->addWidget(cmdGo);
    buttons->addWidget(Command1);
    outer->addLayout(buttons);

    // Init
    form_->Init();
    Cls_vidb1->set_vidb(form_->vidb.get_value());
    cboMonth->addItems(form_->monthList());
    cboMonth->setCurrentIndex(form_->month() - 1);
    showAccounts();
    showPlaces();
    showCommission();
    optByAccount->setChecked(true);
    showDocuments();
    showPersons();
    enableKind();

    connect(cboMonth, &QComboBox::currentIndexChanged, this, [this](int i) {
        form_->setMonth(i + 1);
        showDocuments();
    });
    connect(cboSch, &QComboBox::currentIndexChanged, this, [this](int i) { form_->account = i; });
    connect(cboNumDok, &QComboBox::currentIndexChanged, this, [this](int i) {
        form_->document = i;
        lblKodVid->setText(form_->lblKodVid());
        lblKodNaim->setText(form_->lblKodNaim());
    });
    connect(cboXr, &QComboBox::currentIndexChanged, this, [this](int i) {
        form_->setPlace(i);
        showPersons();
    });
    connect(cboMol, &QComboBox::currentIndexChanged, this, [this](int i) {
        form_->person = std::max(i, 0);
        lblMol->setText(form_->person > 0 ? form_->persons()[form_->person].im : QString());
    });
    connect(optByAccount, &QRadioButton::toggled, this, [this] { enableKind(); });
    connect(cmdGo, &QPushButton::clicked, this, &AktSpisWindow::go);
    connect(Command1, &QPushButton::clicked, this, &QDialog::close);
    setFixedSize(sizeHint());
    cmdGo->setFocus();
}

void AktSpisWindow::orgrefresh() {
    const bool otherOrganisation = form_->orgrefresh();
    showAccounts();
    if (otherOrganisation) {
        showPlaces();
        showPersons();
        showCommission();
    }
    showDocuments();
}

void AktSpisWindow::showAccounts() {
    const QSignalBlocker block(cboSch);
    cboSch->clear();
    for (const AccountGroup& a : form_->accounts()) {
        cboSch->addItem(a.sch + QStringLiteral("  ") + a.imsch);
    }
    cboSch->setCurrentIndex(form_->account);
}

void AktSpisWindow::showPlaces() {
    const QSignalBlocker block(cboXr);
    cboXr->clear();
    for (const auto& p : form_->places()) {
        cboXr->addItem(p.kod.isEmpty() ? p.im : p.kod + QStringLiteral("  ") + p.im);
    }
    cboXr->setCurrentIndex(form_->place());
}

void AktSpisWindow::showCommission() {
    for (int i = 0; i < int(commission.size()); ++i) {
        commission[i]->setText(form_->commission[i]);
    }
}

void AktSpisWindow::showDocuments() {
    const QSignalBlocker block(cboNumDok);
    cboNumDok->clear();
    for (const auto& d : form_->documents()) {
        cboNumDok->addItem(d.numdok.trimmed() + QStringLiteral("  ") + d.viddok.trimmed() +
                           QStringLiteral("  ") + d.soder.trimmed());
    }
    cboNumDok->setCurrentIndex(form_->document);
    lblKodVid->setText(form_->lblKodVid());
    lblKodNaim->setText(form_->lblKodNaim());
}

void AktSpisWindow::showPersons() {
    const QSignalBlocker block(cboMol);
    cboMol->clear();
    for (const auto& p : form_->persons()) {
        cboMol->addItem(p.kod.isEmpty() ? p.im : p.kod + QStringLiteral("  ") + p.im);
    }
    cboMol->setCurrentIndex(0);
    cboMol->setEnabled(form_->personEnabled());
    lblXr->setText(form_->place() > 0 ? form_->places()[form_->place()].im : QString());
    lblMol->clear();
}

void AktSpisWindow::enableKind() {
    const bool byAccount = optByAccount->isChecked();
    form_->byAccount = byAccount;
    cboSch->setEnabled(byAccount);
    Cls_vidb1->setEnabled(byAccount);
    cboNumDok->setEnabled(!byAccount);
    lblKodVid->setEnabled(!byAccount);
    lblKodNaim->setEnabled(!byAccount);
}

void AktSpisWindow::takeControls() {
    form_->vidb.choose(Cls_vidb1->filter().chosen());
    for (int i = 0; i < int(commission.size()); ++i) {
        form_->commission[i] = commission[i]->text();
    }
}

void AktSpisWindow::go() {
    takeControls();
    if (!form_->storeCommission()) {
        return;
    }
    const QPoint at = cmdGo->mapTo(window(), QPoint(0, 0)) + pos();
    grids::form_select_any_arr menu(at.y() - 150, at.x() - 400, form_akt_spis::variants(), 2,
                                    QStringLiteral("0,500"), QStringLiteral("1"));
    const grids::SelectAnyArrResult r = grids::SelectAnyArrDialog::run(menu, this);
    if (!r.m_Flag_SelectAny) {
        return;
    }
    form_->print(r.m_String_SelectAny.toInt());
}

}  // namespace vorn::materials
