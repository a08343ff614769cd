#include "admin/corrections/form_changekods_ui.h"

#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/controls/text_mask.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::admin::corrections {

using F = form_changekods;

namespace {

// Every code box selects its whole content when it is entered.
class SelectAll : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            if (auto* e = qobject_cast<QLineEdit*>(watched)) {
                QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

QLabel* label(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

}  // namespace

ChangeKodsWindow::ChangeKodsWindow(std::unique_ptr<form_changekods> form, shell::Session& session,
                                   QWidget* parent)
    : QDialog(parent), form_(std::move(form)), session_(session), lookup_(session, this),
      records_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_changekods"));
    setWindowTitle(QStringLiteral(" Глобальная замена кодов"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* top = new QVBoxLayout(this);

    auto* shared = new QHBoxLayout;
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->lblCaption->setText(QStringLiteral("Б-т:"));
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    Cls_daterange1 = new controls::cls_daterange(filterContext_, session.odate, session.ui(),
                                                 controls::CalendarOpener(), this);
    Cls_daterange1->lbl1->setText(QStringLiteral("за период с:"));
    Cls_daterange1->lbl2->setText(QStringLiteral("по:"));
    Cls_daterange1->setMinimumSize(Cls_daterange1->size());
    shared->addWidget(Cls_vidb1);
    shared->addWidget(Cls_daterange1);
    shared->addStretch();
    top->addLayout(shared);

    // The code part.
    auto* codes = new QGroupBox(this);
    auto* cg = new QGridLayout(codes);
    const char* const kinds[] = {"  Подразделение", "  Раздел",         "  Эконом. статья",
                                 "  Целевая статья", "  Вид расходов",   "  Код доходов",
                                 "  Код источников", "  Вид Бюджета"};
    for (int i = 0; i < 8; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(kinds[i]), codes);
        c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        codeKinds_.push_back(c);
        cg->addWidget(c, i % 4, i / 4);
        connect(c, &QCheckBox::clicked, this, [this, i] {
            read();
            form_->clickCodeKind(F::CodeKind(i));
            showCodeKind();
            focusOn(form_->focus);
        });
    }
    txtKod1 = box("txtKod1", F::maskOf(F::Podrazd), 220);
    txtKod2 = box("txtKod2", F::maskOf(F::Podrazd), 220);
    cg->addWidget(label(QStringLiteral("Что найти:"), codes), 0, 2);
    cg->addWidget(txtKod1, 0, 3);
    cg->addWidget(label(QStringLiteral("На что заменить:"), codes), 1, 2);
    cg->addWidget(txtKod2, 1, 3);
    Command2 = new QPushButton(QStringLiteral("  Выполнить"), codes);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    cg->addWidget(Command2, 3, 3);
    connect(Command2, &QPushButton::clicked, this, [this] {
        read();
        form_->Command2();
        focusOn(form_->focus);
    });
    top->addWidget(codes);

    // The administrator part.
    auto* admin = new QGroupBox(QStringLiteral("Код администратора:"), this);
    auto* ag = new QGridLayout(admin);
    const char* const names[] = {"chkKod1", "chkKod2", "chkKod3", "chkMeansType"};
    const char* const captions[] = {"  на доходы", "  на источники", "  на расходы",
                                    "  Тип Средств    "};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(captions[i]), admin);
        c->setObjectName(QString::fromLatin1(names[i]));
        adminKinds_.push_back(c);
        ag->addWidget(c, i, 0);
        connect(c, &QCheckBox::clicked, this, [this, i] {
            read();
            form_->clickAdminKind(F::AdminKind(i));
            showAdminKind();
            focusOn(form_->focus);
        });
    }
    txtKodAdmOld = box("txtKodAdmOld", QStringLiteral("999"), 50);
    txtKodAdmNew = box("txtKodAdmNew", QStringLiteral("999"), 50);
    txtKodAdmNew->installEventFilter(this);
    ag->addWidget(label(QStringLiteral("КодАдм:"), admin), 0, 1);
    ag->addWidget(txtKodAdmOld, 0, 2);
    ag->addWidget(label(QStringLiteral("На что заменить:"), admin), 1, 1);
    ag->addWidget(txtKodAdmNew, 1, 2);
    lblMeansType = label(QStringLiteral("ТипСр.:"), admin);
    lblMeansType->setObjectName(QStringLiteral("lblMeansType"));
    lblMeansType->installEventFilter(this);
    const auto means = [&](const char* name) {
        auto* e = new controls::cls_txt_spr_enum(context_, records_, admin);
        e->setObjectName(QString::fromLatin1(name));
        e->book.save_field_gr_value = QStringLiteral("010");
        e->book.save_field_view = QStringLiteral("kod");
        e->setToolTip(QStringLiteral(" Тип Средств "));
        e->setMinimumWidth(120);
        return e;
    };
    cls_txt_spr_enum_old = means("cls_txt_spr_enum_old");
    cls_txt_spr_enum_new = means("cls_txt_spr_enum_new");
    ag->addWidget(lblMeansType, 3, 1);
    ag->addWidget(cls_txt_spr_enum_old, 3, 2);
    ag->addWidget(cls_txt_spr_enum_new, 3, 3);
    auto* selection = new QGroupBox(QStringLiteral("Параметры отбора:"), admin);
    auto* sg = new QGridLayout(selection);
    txtRazdel = box("txtRazdel", QStringLiteral("9999"), 60);
    txtPodrazd = box("txtPodrazd", QStringLiteral("9999999999"), 110);
    txtCstat = box("txtCstat", {}, 110);
    txtCstat->setMaxLength(10);
    txtVrash = box("txtVrash", QStringLiteral("999"), 50);
    txtStat = box("txtStat", QStringLiteral("999"), 50);
    txtSch = box("txtSch", QStringLiteral("999 XX XXX"), 110);
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"ФКР:", txtRazdel}, {"Подразд-е:", txtPodrazd}, {"КЦСР:", txtCstat},
        {"КВР:", txtVrash},  {"ЭКР:", txtStat},          {"Счет:", txtSch}};
    int n = 0;
    for (const auto& [caption, e] : boxes) {
        sg->addWidget(label(QString::fromUtf8(caption), selection), n / 3, (n % 3) * 2);
        sg->addWidget(e, n / 3, (n % 3) * 2 + 1);
        ++n;
    }
    ag->addWidget(selection, 4, 0, 1, 4);
    txtKodEnd = box("txtKodEnd", QStringLiteral("999"), 50);
    ag->addWidget(label(QStringLiteral("Хвостик:"), admin), 5, 0);
    ag->addWidget(txtKodEnd, 5, 1);
    chkPlan = new QCheckBox(QStringLiteral("  с заменой плана"), admin);
    chkPlan->setObjectName(QStringLiteral("chkPlan"));
    ag->addWidget(chkPlan, 5, 2);
    Command1 = new QPushButton(QStringLiteral("  Выполнить"), admin);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    ag->addWidget(Command1, 5, 3);
    connect(Command1, &QPushButton::clicked, this, [this] {
        read();
        form_->Command1();
        focusOn(form_->focus);
    });
    top->addWidget(admin);

    auto* bottom = new QHBoxLayout;
    auto* warning = label(QStringLiteral("Важно !!!"), this);
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    bottom->addWidget(warning);
    bottom->addWidget(
        label(QStringLiteral("  -  При внесением именений обязательно сделайте резервную копию !!!"),
              this));
    bottom->addStretch();
    auto* exit = new QPushButton(QStringLiteral("  Закрыть"), this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(exit);
    top->addLayout(bottom);

    form_->Init();
    showCodeKind();
    showAdminKind();
    adjustSize();
    setFixedSize(sizeHint());
}

ChangeKodsWindow::~ChangeKodsWindow() = default;

QLineEdit* ChangeKodsWindow::box(const char* name, const QString& mask, int width) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setInputMask(controls::qtInputMask(mask));
    e->setFixedWidth(width);
    e->installEventFilter(new SelectAll(e));
    // While the box has no mask its length is limited: a longer paste is refused whole.
    controls::refuseLongPastes(*e);
    return e;
}

void ChangeKodsWindow::read() {
    form_->date1 = Cls_daterange1->get_date1();
    form_->date2 = Cls_daterange1->get_date2();
    form_->budgetKinds = Cls_vidb1->getvidbcodes();
    form_->singleKind = Cls_vidb1->get_kod();
    form_->txtKod1 = txtKod1->text();
    form_->txtKod2 = txtKod2->text();
    form_->txtKodAdmOld = txtKodAdmOld->text();
    form_->txtKodAdmNew = txtKodAdmNew->text();
    form_->meansOld = cls_txt_spr_enum_old->key();
    form_->meansNew = cls_txt_spr_enum_new->key();
    form_->txtRazdel = txtRazdel->text();
    form_->txtPodrazd = txtPodrazd->text();
    form_->txtCstat = txtCstat->text();
    form_->txtVrash = txtVrash->text();
    form_->txtStat = txtStat->text();
    form_->txtSch = txtSch->text();
    form_->txtKodEnd = txtKodEnd->text();
    form_->chkPlan = chkPlan->isChecked();
}

void ChangeKodsWindow::showCodeKind() {
    for (int i = 0; i < 8; ++i) {
        codeKinds_[i]->setChecked(i == form_->codeKind);
    }
    const QString mask = controls::qtInputMask(F::maskOf(form_->codeKind));
    for (QLineEdit* e : {txtKod1, txtKod2}) {
        e->setInputMask(mask);
        e->setMaxLength(mask.isEmpty() ? 10 : 32767);
    }
    txtKod1->setText(form_->txtKod1);
    txtKod2->setText(form_->txtKod2);
}

void ChangeKodsWindow::showAdminKind() {
    for (int i = 0; i < 4; ++i) {
        adminKinds_[i]->setChecked(i == form_->adminKind);
    }
    const bool means = form_->adminKind == F::MeansType;
    txtKodAdmNew->setVisible(!means);
    lblMeansType->setVisible(means);
    cls_txt_spr_enum_old->setVisible(means);
    cls_txt_spr_enum_new->setVisible(means);
    txtKodAdmNew->setText(form_->txtKodAdmNew);
}

void ChangeKodsWindow::focusOn(F::Focus focus) {
    QWidget* target = nullptr;
    switch (focus) {
    case F::Focus::Kod1:
        target = txtKod1;
        break;
    case F::Focus::Kod2:
        target = txtKod2;
        break;
    case F::Focus::AdmOld:
        target = txtKodAdmOld;
        break;
    case F::Focus::AdmNew:
        target = txtKodAdmNew;
        break;
    case F::Focus::MeansOld:
        target = cls_txt_spr_enum_old;
        break;
    case F::Focus::MeansNew:
        target = cls_txt_spr_enum_new;
        break;
    case F::Focus::None:
        break;
    }
    if (target) {
        target->setFocus();
    }
    form_->focus = F::Focus::None;
}

bool ChangeKodsWindow::eventFilter(QObject* watched, QEvent* event) {
    // A double click on "ТипСр.:" clears the old lookup to none.
    if (watched == lblMeansType && event->type() == QEvent::MouseButtonDblClick) {
        cls_txt_spr_enum_old->set_value(db::Value(0));
        cls_txt_spr_enum_old->set_im(QString());
        return true;
    }
    // Leaving the new administrator box with fewer than three characters keeps the focus.
    if (watched == txtKodAdmNew && event->type() == QEvent::FocusOut && txtKodAdmNew->isVisible()) {
        read();
        if (!form_->leaveAdmNew()) {
            QMetaObject::invokeMethod(txtKodAdmNew, [this] { txtKodAdmNew->setFocus(); },
                                      Qt::QueuedConnection);
        }
        form_->focus = F::Focus::None;
    }
    return QDialog::eventFilter(watched, event);
}

void registerChangeKods(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                        const std::function<int(QDialog&)>& execDialog) {
    forms.add(QStringLiteral("form_changekods"), [&session, &parent, execDialog](const QVariantList&) {
        ChangeKodsWindow window(std::make_unique<form_changekods>(session), session, &parent);
        execDialog(window);
    });
}

}  // namespace vorn::admin::corrections
