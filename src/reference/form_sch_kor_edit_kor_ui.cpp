#include "reference/form_sch_kor_edit_kor_ui.h"

#include "reference/editor_keys_ui.h"
#include "reference/pair_picker_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/placement_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <tuple>

namespace vorn::reference {
namespace {

QTableWidget* twoColumns(QWidget* parent) {
    auto* list = new QTableWidget(0, 2, parent);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setFocusPolicy(Qt::ClickFocus);  // Tab passes the lists by
    list->setMinimumHeight(90);
    return list;
}

QToolButton* image(const QString& tip, const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

CorrespondenceDialog::CorrespondenceDialog(form_sch_kor_edit_kor& form, shell::Session& session,
                                           controls::CodeLookup& lookup, std::optional<QPoint> at,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      form_(form),
      session_(session),
      lookup_(lookup),
      at_(at) {
    setObjectName(QStringLiteral("form_sch_kor_edit_kor"));
    setModal(true);
    pickSecondEntry = [this](const QString& cursor, QPoint point) {
        return choosePair(session_.database(), cursor,
                          QStringLiteral(" Выберите дополнительную проводку"), point, this);
    };
    context_.reset(new controls::PickerContext{session.database(), session.pub, session.oadm,
                                               lookup, session.oorg, session.ui()});
    auto* grid = new QGridLayout(this);
    int line = 0;
    auto label = [&](const QString& text) { grid->addWidget(new QLabel(text, this), line, 0); };
    label(QStringLiteral("Дебет:"));
    txtDebit = new controls::cls_text_sch(*context_, false, this);
    txtDebit->Cls_text1->save_field3 = QStringLiteral("fl_itog");
    txtDebit->Cls_text1->Label1->hide();
    grid->addWidget(txtDebit, line++, 1, 1, 3);
    label(QStringLiteral("Кредит:"));
    txtCredit = new controls::cls_text_sch(*context_, false, this);
    txtCredit->Cls_text1->save_field3 = QStringLiteral("fl_itog");
    txtCredit->Cls_text1->Label1->hide();
    grid->addWidget(txtCredit, line++, 1, 1, 3);
    label(QStringLiteral("Наименование:"));
    txtIm = new QLineEdit(form_.row.im, this);
    txtIm->setObjectName(QStringLiteral("txtIm"));
    txtIm->setMinimumWidth(420);
    grid->addWidget(txtIm, line++, 1, 1, 3);
    label(QStringLiteral("Раздел:"));
    cboRazdel = new QComboBox(this);
    cboRazdel->setObjectName(QStringLiteral("cboRazdel"));
    for (const auto& s : sectionItems()) {
        cboRazdel->addItem(s.code);
    }
    cboRazdel->setCurrentIndex(form_.sectionIndex());
    lblRazdel = new QLabel(sectionItems()[form_.sectionIndex()].text.trimmed(), this);
    grid->addWidget(cboRazdel, line, 1);
    grid->addWidget(lblRazdel, line++, 2, 1, 2);
    label(QStringLiteral("Группа:"));
    txtGroup = new QLineEdit(form_.kor_gruppa, this);
    txtGroup->setObjectName(QStringLiteral("txtGroup"));
    controls::takeDigits(*txtGroup, 4);
    txtGroup->setMaximumWidth(60);
    txtGroup->installEventFilter(this);
    lblGroup = new QLabel(this);
    grid->addWidget(txtGroup, line, 1);
    grid->addWidget(lblGroup, line++, 2, 1, 2);
    label(QStringLiteral("Обороты:"));
    cboZur = new QComboBox(this);
    cboZur->setObjectName(QStringLiteral("cboZur"));
    for (const auto& j : form_.journals()) {
        cboZur->addItem(j.code);
    }
    cboZur->setCurrentIndex(form_.journalIndex);
    lblZur = new QLabel(form_.journals()[form_.journalIndex].name, this);
    grid->addWidget(cboZur, line, 1);
    grid->addWidget(lblZur, line++, 2, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Дополнительные проводки:"), this), line, 0, 1, 2);
    grid->addWidget(
        new QLabel(QStringLiteral("Список журналов, в которые попадает данная проводка:"), this),
        line++, 2, 1, 2);
    lstDop = twoColumns(this);
    lstDop->setObjectName(QStringLiteral("lstDop"));
    lstZur = twoColumns(this);
    lstZur->setObjectName(QStringLiteral("lstZur"));
    for (QTableWidget* list : {lstDop, lstZur}) {
        list->installEventFilter(this);
    }
    cmdDopAdd = image(QStringLiteral("Добавить"), QStringLiteral("+"), this);
    cmdDopDel = image(QStringLiteral("Удалить"), QStringLiteral("−"), this);
    cmdZurAdd = image(QStringLiteral("Добавить"), QStringLiteral("+"), this);
    cmdZurDel = image(QStringLiteral("Удалить"), QStringLiteral("−"), this);
    auto withImages = [&](QTableWidget* list, QToolButton* add, QToolButton* del) {
        auto* box = new QHBoxLayout;
        box->addWidget(list, 1);
        auto* images = new QVBoxLayout;
        images->addWidget(add);
        images->addWidget(del);
        images->addStretch(1);
        box->addLayout(images);
        return box;
    };
    grid->addLayout(withImages(lstDop, cmdDopAdd, cmdDopDel), line, 0, 1, 2);
    grid->addLayout(withImages(lstZur, cmdZurAdd, cmdZurDel), line++, 2, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Принадлежность к типу учреждения:"), this), line++,
                    0, 1, 4);
    chkK = new QCheckBox(QStringLiteral("Казенное Учреждение"), this);
    chkB = new QCheckBox(QStringLiteral("Бюджетное Учреждение"), this);
    chkA = new QCheckBox(QStringLiteral("Автономное Учреждение"), this);
    chkKbk = new QCheckBox(QStringLiteral("Открывать расходную   классификацию доп-но"), this);
    chkKbk->setToolTip(
        QStringLiteral(" Если счета не расходной классификации, а нужно ее открыть "));
    chkK->setChecked(form_.row.types.is_k);
    chkB->setChecked(form_.row.types.is_b);
    chkA->setChecked(form_.row.types.is_a);
    chkKbk->setChecked(form_.row.kbk_r);
    auto* types = new QHBoxLayout;
    for (QCheckBox* box : {chkK, chkB, chkA, chkKbk}) {
        box->setFocusPolicy(Qt::ClickFocus);
        types->addWidget(box);
    }
    grid->addLayout(types, line++, 0, 1, 4);
    std::tie(cmdSave, cmdCancel) = addSaveCancelRow(this, grid, line++, 4);

    if (!form_.row.schd.isEmpty()) {
        txtDebit->set_value(form_.row.schd);
    }
    if (!form_.row.schk.isEmpty()) {
        txtCredit->set_value(form_.row.schk);
    }
    showGroup();
    showLists();
    connect(cboZur, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) {
            form_.journalIndex = i;
            lblZur->setText(form_.journals()[i].name);
        }
    });
    connect(cboRazdel, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) {
            return;
        }
        form_.kor_gruppa = txtGroup->text().trimmed();
        form_.setSection(i);
        lblRazdel->setText(sectionItems()[i].text.trimmed());
        txtGroup->setText(form_.kor_gruppa);
        showGroup();
    });
    connect(cmdDopAdd, &QToolButton::clicked, this, &CorrespondenceDialog::addSecond);
    connect(cmdDopDel, &QToolButton::clicked, this, [this] {
        take();
        if (form_.removeSecondEntry(lstDop->currentRow())) {
            showLists();
            lstDop->setFocus();
        }
    });
    connect(cmdZurAdd, &QToolButton::clicked, this, &CorrespondenceDialog::addJournal);
    connect(cmdZurDel, &QToolButton::clicked, this, [this] {
        if (form_.removeJournal(lstZur->currentRow())) {
            showLists();
        }
    });
    connect(cmdSave, &QPushButton::clicked, this, &CorrespondenceDialog::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    installEditorKeys(this, [this] { save(); });
    setFixedSize(sizeHint());
}

CorrespondenceDialog::~CorrespondenceDialog() = default;

void CorrespondenceDialog::take() {
    form_.row.schd = txtDebit->get_value();
    form_.row.schk = txtCredit->get_value();
    form_.row.im = txtIm->text();
    form_.kor_gruppa = txtGroup->text().trimmed();
    form_.row.types = {chkK->isChecked(), chkB->isChecked(), chkA->isChecked()};
    form_.row.kbk_r = chkKbk->isChecked();
}

void CorrespondenceDialog::showLists() {
    const auto pad = [](const QString& code) {
        return QStringLiteral("  ") + code.trimmed() + QStringLiteral("  ");
    };
    lstDop->setRowCount(int(form_.secondEntries().size()));
    for (int i = 0; i < lstDop->rowCount(); ++i) {
        lstDop->setItem(i, 0, new QTableWidgetItem(pad(form_.secondEntries()[i].schd)));
        lstDop->setItem(i, 1, new QTableWidgetItem(pad(form_.secondEntries()[i].schk)));
    }
    lstZur->setRowCount(int(form_.listedJournals().size()));
    for (int i = 0; i < lstZur->rowCount(); ++i) {
        lstZur->setItem(i, 0, new QTableWidgetItem(form_.listedJournals()[i].code));
        lstZur->setItem(i, 1, new QTableWidgetItem(form_.listedJournals()[i].name));
    }
}

void CorrespondenceDialog::showGroup() {
    form_.kor_gruppa = txtGroup->text().trimmed();
    lblGroup->setText(form_.groupName());
}

void CorrespondenceDialog::focusOn(form_sch_kor_edit_kor::Focus focus) {
    using F = form_sch_kor_edit_kor::Focus;
    switch (focus) {
        case F::Debit:
            txtDebit->Cls_text1->Base_text1->setFocus();
            break;
        case F::Credit:
            txtCredit->Cls_text1->Base_text1->setFocus();
            break;
        case F::SecondEntries:
            lstDop->setFocus();
            break;
        case F::Journals:
            lstZur->setFocus();
            break;
        case F::Unchanged:
            break;
    }
}

void CorrespondenceDialog::addSecond() {
    take();
    auto cursor = form_.secondEntryCursor();
    if (!cursor) {
        focusOn(form_.focus());
        return;
    }
    const QPoint point = cmdDopAdd->mapToGlobal(QPoint());
    if (auto key = pickSecondEntry(*cursor, point)) {
        form_.addSecondEntry(*key);
        showLists();
        lstDop->setFocus();
    }
}

void CorrespondenceDialog::addJournal() {
    controls::LookupRequest request;
    request.book.save_field1 = QStringLiteral("zur");
    request.book.save_field2 = QStringLiteral("im");
    request.book.save_table = QStringLiteral("zurnals");
    request.book.save_caption = QStringLiteral(" Журналы операций");
    request.book.save_nomodify = true;
    const int row = lstZur->currentRow();
    if (row >= 0 && row < int(form_.listedJournals().size())) {
        request.code = form_.listedJournals()[row].code.trimmed();
    }
    const QPoint at = controls::inMainArea(cmdZurAdd);
    request.top = at.y();
    request.left = at.x();
    if (auto code = lookup_.choose(request)) {
        if (form_.addJournal(*code)) {
            showLists();
        }
    }
}

void CorrespondenceDialog::save() {
    take();
    if (form_.Save()) {
        accept();
        return;
    }
    focusOn(form_.focus());
}

bool CorrespondenceDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtGroup && event->type() == QEvent::ContextMenu) {
        controls::LookupRequest request;
        request.book.save_field1 = QStringLiteral("kod");
        request.book.save_field2 = QStringLiteral("im");
        request.book.save_table = QStringLiteral("table_imoperations");
        request.book.save_order = QStringLiteral("kod");
        request.book.save_caption = QStringLiteral(" Группы корреспонденций");
        request.book.save_nomodify = true;
        request.code = txtGroup->text().trimmed();
        const QPoint at = controls::inMainArea(txtGroup);
        request.top = at.y();
        request.left = at.x();
        if (auto code = lookup_.choose(request)) {
            txtGroup->setText(code->trimmed());
            showGroup();
        }
        return true;
    }
    if (watched == txtGroup && event->type() == QEvent::FocusOut) {
        showGroup();
    }
    if ((watched == lstDop || watched == lstZur) && event->type() == QEvent::FocusIn) {
        auto* list = static_cast<QTableWidget*>(watched);
        if (list->rowCount() > 0 && list->currentRow() < 0) {
            list->setCurrentCell(0, 0);
        }
    }
    if ((watched == lstDop || watched == lstZur) && event->type() == QEvent::ShortcutOverride) {
        // The list's own keys go before the window's silenced ones.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_N || key->key() == Qt::Key_Delete)) {
            event->accept();
            return true;
        }
    }
    if ((watched == lstDop || watched == lstZur) && event->type() == QEvent::KeyPress) {
        // Ctrl+N and Ctrl+Del act on the list that has the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_N) {
            (watched == lstDop ? cmdDopAdd : cmdZurAdd)->click();
            return true;
        }
        if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_Delete) {
            (watched == lstDop ? cmdDopDel : cmdZurDel)->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CorrespondenceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (at_) {
        controls::moveNear(this, *at_ - controls::mainArea(this).topLeft(), 20, 10);
    }
}

}  // namespace vorn::reference
