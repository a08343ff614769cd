/*
 * Shows the document kinds in a grid over their edit fields and leaves the rules to a
 * form_viddokb. take() copies the widgets into form_.edit, and showState() redraws the grid, the
 * fields, the enabled controls and the focus from the form. The three linked-code boxes also pass
 * through eventFilter(), which opens a picker on F1 or a right click and checks the code when the
 * focus leaves. The Exit button can be refused during an edit, while the close box cannot. The
 * constructor reads the cursor's name, so the form's Init() must have run before.
 */
#include "reference/form_viddokb_ui.h"

#include "ui/controls/base_text_ui.h"

#include "reference/book_command_bar_ui.h"
#include "reference/check_columns_ui.h"
#include "ui/grids/cursor_model.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::reference {
namespace {

QLineEdit* field(int length, QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setMaxLength(length);
    controls::refuseLongPastes(*box);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

ViddokbWindow::ViddokbWindow(form_viddokb& form, db::Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      form_(form),
      db_(db) {
    setObjectName(QStringLiteral("form_viddokb"));
    setWindowTitle(QStringLiteral(" Типы документов"));
    auto* layout = new QVBoxLayout(this);
    grdViddok = new QTableView(this);
    grdViddok->setObjectName(QStringLiteral("grdViddok"));
    grdViddok->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdViddok->setSelectionMode(QAbstractItemView::SingleSelection);
    grdViddok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdViddok->verticalHeader()->hide();
    grdViddok->setMinimumSize(640, 260);
    // Of the three linked codes the grid shows only dopkod; the others appear in the edit fields.
    // The set counts columns from 0, so 4 is repeatnum and 6 is rsch_en, the two logical fields.
    model_ = std::make_unique<CheckColumnsModel>(
        db, form_.cursorName(),
        QStringList{"kod", "viddok", "imdok", "dopkod", "repeatnum", "for", "rsch_en", "prefix"},
        QSet<int>{4, 6});
    model_->setHeadings({QStringLiteral("Код"), QStringLiteral("Об."),
                         QStringLiteral("Наименование"), QStringLiteral("Прив."),
                         QStringLiteral("Повт."), QStringLiteral("Форма"), QStringLiteral("р./сч."),
                         QStringLiteral("Префикс")});
    grdViddok->setModel(model_.get());
    const int widths[] = {40, 40, 290, 50, 50, 50, 50, 70};
    for (int c = 0; c < 8; ++c) {
        grdViddok->setColumnWidth(c, widths[c]);
    }
    // showState() selects form_.current again, so a row change during an edit must not overwrite
    // it.
    connect(grdViddok->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (!form_.m_Edit()) {
                    form_.current = now.row();
                }
            });
    layout->addWidget(grdViddok);
    auto* grid = new QGridLayout;
    txtKod = field(2, this, "txtKod");
    controls::takeDigits(*txtKod, 2);
    txtViddok = field(3, this, "txtViddok");
    txtImdok = field(60, this, "txtImdok");
    txtImdok->setMinimumWidth(360);
    for (int i = 0; i < 3; ++i) {
        txtDopkod[i] = field(2, this, "txtDopkod");
        // Replaces the shared name given by field(): the boxes become txtDopkod, txtDopkod2 and
        // txtDopkod3, like the fields they edit.
        txtDopkod[i]->setObjectName(
            QStringLiteral("txtDopkod%1").arg(i == 0 ? QString() : QString::number(i + 1)));
        txtDopkod[i]->setMaximumWidth(40);
        txtDopkod[i]->installEventFilter(this);
        // With this policy Qt opens no menu and hands the right button's events to the box, where
        // eventFilter() turns the release into the picker.
        txtDopkod[i]->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    chkRepeatnum = new QCheckBox(this);
    chkRepeatnum->setToolTip(
        QStringLiteral(" Возможность повторения номеров документов данного типа "));
    txtFor = field(3, this, "txtFor");
    txtFor->setToolTip(QStringLiteral(" Печатная форма "));
    chkRsch_en = new QCheckBox(this);
    chkRsch_en->setToolTip(QStringLiteral(" Привязка расчетного счета на тип документа "));
    txtPrefix = field(8, this, "txtPrefix");
    int line = 0;
    auto add = [&](const QString& caption, QWidget* w, int column = 0) {
        grid->addWidget(new QLabel(caption, this), line, column);
        grid->addWidget(w, line, column + 1);
    };
    add(QStringLiteral("Код:"), txtKod);
    add(QStringLiteral("Повторение:"), chkRepeatnum, 2);
    ++line;
    add(QStringLiteral("Обозначение:"), txtViddok);
    add(QStringLiteral("Форма:"), txtFor, 2);
    ++line;
    add(QStringLiteral("Наименование:"), txtImdok);
    add(QStringLiteral("Расч. счет:"), chkRsch_en, 2);
    ++line;
    // The three boxes share one grid cell, and the stretch after them keeps them together at the
    // left.
    auto* linked = new QHBoxLayout;
    for (auto* box : txtDopkod) {
        linked->addWidget(box);
    }
    linked->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Привязка:"), this), line, 0);
    grid->addLayout(linked, line, 1);
    add(QStringLiteral("Префикс при\nавтонумерации:"), txtPrefix, 2);
    layout->addLayout(grid);
    bar_ = std::make_unique<BookCommandBar>(this, layout, std::initializer_list<QPushButton*>{});
    cmdNew = bar_->cmdNew;
    cmdChange = bar_->cmdChange;
    cmdDelete = bar_->cmdDelete;
    cmdExit = bar_->cmdExit;
    bar_->runOn(
        form_, [this] { take(); }, [this] { showState(); });
    // A refusal does not call showState(), which would overwrite text not yet copied by take().
    // The focus goes to cmdNew, the button that saves during an edit.
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (form_.cmdExit()) {
            done(QDialog::Accepted);
        } else {
            cmdNew->setFocus();
        }
    });
    showState();
    // Fixed after showState() has filled the fields and every widget is in place.
    setFixedSize(sizeHint());
}

// The unique_ptr members need their complete classes to be deleted, and those are included here,
// not in the header.
ViddokbWindow::~ViddokbWindow() = default;

// Copies every edit field, so one call is enough before the form saves or checks anything.
void ViddokbWindow::take() {
    form_.edit.kod = txtKod->text().trimmed();
    form_.edit.viddok = txtViddok->text();
    form_.edit.imdok = txtImdok->text();
    form_.edit.dopkod = txtDopkod[0]->text();
    form_.edit.dopkod2 = txtDopkod[1]->text();
    form_.edit.dopkod3 = txtDopkod[2]->text();
    form_.edit.repeatnum = chkRepeatnum->isChecked();
    form_.edit.for_ = txtFor->text();
    form_.edit.rsch_en = chkRsch_en->isChecked();
    form_.edit.prefix = txtPrefix->text();
}

// The form must be up to date before this runs, since every box is overwritten from form_.edit.
// After Cancel() that empties the fields.
void ViddokbWindow::showState() {
    const bool editing = form_.m_Edit();
    model_->reload();
    if (form_.current >= 0) {
        model_->text(form_.current, 0);  // reads the pages up to the row
        grdViddok->selectRow(form_.current);
    }
    grdViddok->setEnabled(!editing);
    const auto& e = form_.edit;
    txtKod->setText(e.kod);
    txtViddok->setText(e.viddok);
    txtImdok->setText(e.imdok);
    txtDopkod[0]->setText(e.dopkod);
    txtDopkod[1]->setText(e.dopkod2);
    txtDopkod[2]->setText(e.dopkod3);
    chkRepeatnum->setChecked(e.repeatnum);
    txtFor->setText(e.for_);
    chkRsch_en->setChecked(e.rsch_en);
    txtPrefix->setText(e.prefix);
    // Disabling a box that has the focus makes it lose it. By then the form is back in Browsing,
    // so eventFilter() does not check the linked code.
    for (QWidget* w : std::initializer_list<QWidget*>{txtKod, txtViddok, txtImdok, txtDopkod[0],
                                                      txtDopkod[1], txtDopkod[2], chkRepeatnum,
                                                      txtFor, chkRsch_en, txtPrefix}) {
        w->setEnabled(editing);
    }
    bar_->showState(editing);
    using F = form_viddokb::Focus;
    // Comes after the enabling, as a disabled box cannot take the focus.
    switch (form_.focus()) {
        case F::Grid:
            grdViddok->setFocus();
            break;
        case F::Code:
            txtKod->setFocus();
            break;
        case F::Designation:
            txtViddok->setFocus();
            break;
        case F::Name:
            txtImdok->setFocus();
            break;
        case F::SaveButton:
            cmdNew->setFocus();
            break;
        case F::Linked:
            txtDopkod[form_.linkedField()]->setFocus();
            break;
    }
}

// Puts the chosen code into the box alone; form_.edit gets it with the next take(). Closing the
// picker without a choice leaves the box as it was.
void ViddokbWindow::pickLinked(int field) {
    bar_->holdSave(true);  // the picker's keys are its own
    QDialog picker(this);
    picker.setObjectName(QStringLiteral("viddokb_picker"));
    picker.setWindowTitle(QStringLiteral(" Выберите тип документа; Выбор: ПрКнМыш, Enter"));
    auto* layout = new QVBoxLayout(&picker);
    // pickerCursor() is built again for each opening, so the list has the kinds as they are now.
    grids::CursorModel kinds(db_, form_.pickerCursor(), {"kod", "viddok", "imdok"});
    kinds.setHeadings(
        {QStringLiteral("Код"), QStringLiteral("Вид"), QStringLiteral("Наименование")});
    auto* list = new QTableView(&picker);
    list->setModel(&kinds);
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setColumnWidth(2, 320);
    list->setMinimumSize(460, 260);
    // pickerStart() gives 0 even when there are no rows, so an empty list is left without a
    // current row.
    if (kinds.totalRows() > 0) {
        const int start = form_.pickerStart(txtDopkod[field]->text());
        kinds.text(start, 0);  // reads the pages up to it
        list->setCurrentIndex(kinds.index(start, 0));
    }
    layout->addWidget(list);
    // The custom policy turns a right click into a signal, which here accepts the current row
    // instead of opening a menu. Enter arrives through activated.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, &picker, &QDialog::accept);
    connect(list, &QTableView::activated, &picker, &QDialog::accept);
    // The picker can be accepted with no current row, for instance by a right click in an empty
    // list; then nothing is copied.
    if (execDialog(picker) == QDialog::Accepted && list->currentIndex().isValid()) {
        txtDopkod[field]->setText(kinds.text(list->currentIndex().row(), 0).trimmed());
    }
    // Reached after a choice and after a cancel alike, so the hold set at the top does not outlast
    // the picker.
    bar_->holdSave(false);
}

bool ViddokbWindow::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 3; ++i) {
        if (watched != txtDopkod[i]) {
            continue;
        }
        // Accepting ShortcutOverride tells Qt not to run a shortcut for this key but to send it to
        // the box as a KeyPress, which the next test catches.
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            event->accept();  // the field's F1 goes before the window's silenced one
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            pickLinked(i);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            pickLinked(i);
            return true;
        }
        // Skipped while browsing, when there is no edit to check, and while the window is hidden,
        // so that closing brings up no message.
        if (event->type() == QEvent::FocusOut && form_.m_Edit() && isVisible()) {
            // leaveLinked() reads form_.edit, so the typed code has to be copied there first.
            take();
            if (!form_.leaveLinked(i)) {
                txtDopkod[i]->setFocus();
            }
        }
    }
    // A loss of focus is passed on even after a refusal, so the box still does its own handling of
    // it.
    return QDialog::eventFilter(watched, event);
}

// Esc while browsing does nothing, as the base reject() is not called.
void ViddokbWindow::reject() {
    if (form_.m_Edit()) {
        form_.Cancel();
        showState();
    }
}

void ViddokbWindow::closeEvent(QCloseEvent* event) {
    // The close box closes even during an edit; the edit is lost.
    form_.Destroy();
    event->accept();
    // done() is called directly because reject() here does not close. Destroy() has already put
    // the form back to Browsing, so a linked box that loses the focus as the window hides is not
    // checked.
    done(QDialog::Rejected);
}

}  // namespace vorn::reference
