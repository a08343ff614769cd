#include "reference/form_sch_kor_edit_sch_ui.h"

#include "reference/editor_keys_ui.h"
#include "shell/services/session.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/placement_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

namespace vorn::reference {

ChartEntryDialog::ChartEntryDialog(form_sch_kor_edit_sch& form, shell::Session& session,
                                   controls::CodeLookup& lookup, std::optional<QPoint> at,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      form_(form),
      lookup_(lookup),
      vars_(session.pub),
      at_(at) {
    setObjectName(QStringLiteral("form_sch_kor_edit_sch"));
    setModal(true);
    setWindowTitle(QString());
    auto* grid = new QGridLayout(this);
    int line = 0;
    auto label = [&](const QString& text) { grid->addWidget(new QLabel(text, this), line, 0); };
    context_.reset(new controls::PickerContext{session.database(), session.pub, session.oadm,
                                               lookup, session.oorg, session.ui()});
    auto* context = context_.get();
    label(QStringLiteral("Счет:"));
    txtSch = new controls::cls_text_sch(*context, false, this);
    txtSch->Cls_text1->Label1->hide();
    // An account of the chart is digits in every place: a letter for a look-alike digit ("l"
    // for 1, "O" for 0) would make an account that no posting can reach.
    controls::setFoxMask(*txtSch->Cls_text1->Base_text1, QStringLiteral("999 99 999"));
    grid->addWidget(txtSch, line++, 1, 1, 3);
    label(QStringLiteral("Наименование:"));
    txtIm = new QLineEdit(form_.row.imsch, this);
    txtIm->setObjectName(QStringLiteral("txtIm"));
    txtIm->setMinimumWidth(380);
    grid->addWidget(txtIm, line++, 1, 1, 3);
    label(QStringLiteral("Аналитика:"));
    txtAn = new QLineEdit(form_.row.an, this);
    txtAn->setObjectName(QStringLiteral("txtAn"));
    txtAn->setMaximumWidth(40);
    txtAn->installEventFilter(this);
    lblAn = new QLabel(this);
    grid->addWidget(txtAn, line, 1);
    grid->addWidget(lblAn, line++, 2, 1, 2);
    chkItog = new QCheckBox(QStringLiteral("Итоговый счет"), this);
    chkItog->setChecked(form_.row.fl_itog);
    grid->addWidget(chkItog, line++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Допустимые КБК"), this), line++, 0, 1, 4);
    auto kindBox = [&](const QString& caption, bool ticked, QCheckBox*& box,
                       controls::ClickLabel*& text) {
        auto* row = new QHBoxLayout;
        box = new QCheckBox(this);
        box->setChecked(ticked);
        text = new controls::ClickLabel(caption, this);
        row->addWidget(box);
        row->addWidget(text);
        row->addStretch(1);
        return row;
    };
    auto* kinds = new QHBoxLayout;
    kinds->addLayout(kindBox(QStringLiteral("КДБ (Доходы)"), form_.row.andop_d, chkD, lblD));
    kinds->addLayout(kindBox(QStringLiteral("КРБ (Расходы)"), form_.row.andop_r, chkR, lblR));
    kinds->addLayout(kindBox(QStringLiteral("КИФ (Источники)"), form_.row.andop_i, chkI, lblI));
    grid->addLayout(kinds, line++, 0, 1, 4);
    label(QStringLiteral("По умолчанию"));
    txtDef = new QLineEdit(form_.row.andop_def, this);
    txtDef->setObjectName(QStringLiteral("txtDef"));
    txtDef->setReadOnly(true);
    txtDef->setMaximumWidth(40);
    txtDef->setToolTip(form_sch_kor_edit_sch::defaultKindTooltip());
    grid->addWidget(txtDef, line++, 1);
    label(QStringLiteral("Остатки в:"));
    cboZur = new QComboBox(this);
    cboZur->setObjectName(QStringLiteral("cboZur"));
    for (const auto& j : form_.journals()) {
        cboZur->addItem(j.code);
    }
    cboZur->setCurrentIndex(form_.journalIndex);
    lblZur = new QLabel(form_.journals()[form_.journalIndex].name, this);
    grid->addWidget(cboZur, line, 1);
    grid->addWidget(lblZur, line++, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Принадлежность к типу учреждения:"), this), line++,
                    0, 1, 4);
    chkK = new QCheckBox(QStringLiteral("Казенное Учреждение"), this);
    chkB = new QCheckBox(QStringLiteral("Бюджетное Учреждение"), this);
    chkA = new QCheckBox(QStringLiteral("Автономное Учреждение"), this);
    chkK->setChecked(form_.row.types.is_k);
    chkB->setChecked(form_.row.types.is_b);
    chkA->setChecked(form_.row.types.is_a);
    auto* types = new QHBoxLayout;
    for (QCheckBox* box : {chkItog, chkD, chkR, chkI, chkK, chkB, chkA}) {
        box->setFocusPolicy(Qt::ClickFocus);  // Tab passes them by
        if (box == chkK || box == chkB || box == chkA) {
            types->addWidget(box);
        }
    }
    grid->addLayout(types, line++, 0, 1, 4);
    std::tie(cmdSave, cmdCancel) = addSaveCancelRow(this, grid, line++, 4);

    if (!form_.row.sch.isEmpty()) {
        txtSch->set_value(form_.row.sch);
    }
    lblAn->setText(form_.analyticName());
    connect(cboZur, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) {
            form_.journalIndex = i;
            lblZur->setText(form_.journals()[i].name);
        }
    });
    const std::pair<QCheckBox*, QChar> boxes[] = {{chkD, u'Д'}, {chkR, u'Р'}, {chkI, u'И'}};
    for (const auto& [box, kind] : boxes) {
        connect(box, &QCheckBox::toggled, this, [this, kind = kind](bool on) {
            form_.setKindAllowed(kind, on);
            txtDef->setText(form_.row.andop_def);
        });
    }
    const std::pair<controls::ClickLabel*, QChar> captions[] = {
        {lblD, u'Д'}, {lblR, u'Р'}, {lblI, u'И'}};
    for (const auto& [text, kind] : captions) {
        connect(text, &controls::ClickLabel::doubleClicked, this, [this, kind = kind] {
            form_.dblClickKind(kind);
            txtDef->setText(form_.row.andop_def);
        });
    }
    connect(cmdSave, &QPushButton::clicked, this, &ChartEntryDialog::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    installEditorKeys(this, [this] { save(); });
    setFixedSize(sizeHint());
}

ChartEntryDialog::~ChartEntryDialog() = default;

void ChartEntryDialog::takeKinds() {
    form_.row.sch = txtSch->get_value();
    form_.row.imsch = txtIm->text();
    form_.row.an = txtAn->text();
    form_.row.fl_itog = chkItog->isChecked();
    form_.row.types = {chkK->isChecked(), chkB->isChecked(), chkA->isChecked()};
}

void ChartEntryDialog::save() {
    takeKinds();
    if (form_.Save()) {
        accept();
        return;
    }
    if (form_.focus() == form_sch_kor_edit_sch::Focus::Account) {
        txtSch->Cls_text1->Base_text1->setFocus();
    } else if (form_.focus() == form_sch_kor_edit_sch::Focus::Analytic) {
        lblAn->setText(form_.analyticName());
        txtAn->setFocus();
    }
}

bool ChartEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAn && event->type() == QEvent::ContextMenu) {
        // The organisation's analytic kinds, read-only, at the field; the name beside the
        // field follows at its next check.
        controls::LookupRequest request;
        request.book = controls::analyticKindBook(vars_);
        request.book.save_nomodify = true;
        request.code = txtAn->text().trimmed();
        const QPoint at = controls::inMainArea(txtAn);
        request.top = at.y();
        request.left = at.x();
        if (auto code = lookup_.choose(request)) {
            txtAn->setText(code->trimmed());
        }
        return true;
    }
    if (watched == txtAn && event->type() == QEvent::FocusOut) {
        form_.row.an = txtAn->text();
        const bool ok = form_.leaveAnalytic();
        lblAn->setText(form_.analyticName());
        if (!ok && isVisible()) {
            txtAn->setFocus();  // a kind the organisation lacks cannot be left
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ChartEntryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (at_) {
        controls::moveNear(this, *at_ - controls::mainArea(this).topLeft(), 20, 10);
    }
}

}  // namespace vorn::reference
