/*
 * Builds the modal window over a form_vidbudb, which holds the rows, the edit copy and the state,
 * while the widgets here mirror them. take() carries the typed text into form_.edit, and
 * showState() draws the grid, the fields, the enabled controls and the focus back from the form.
 * The command bar gets both as callbacks; the mark button, orgrefresh() and an Esc during an edit
 * change the form first and then call showState(). The name of the grid's cursor is read once, in
 * the constructor, so the form must already have it by then.
 */
#include "reference/form_vidbudb_ui.h"

#include "reference/book_command_bar_ui.h"
#include "reference/check_columns_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/grids/cursor_model.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::reference {

// The form is kept as a reference, so it has to outlive the window.
VidbudbWindow::VidbudbWindow(form_vidbudb& form, db::Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      form_(form) {
    setObjectName(QStringLiteral("form_vidbudb"));
    setWindowTitle(QStringLiteral(" Виды бюджетов"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    grdVidb = new QTableView(this);
    grdVidb->setObjectName(QStringLiteral("grdVidb"));
    grdVidb->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVidb->setSelectionMode(QAbstractItemView::SingleSelection);
    grdVidb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVidb->verticalHeader()->hide();
    grdVidb->setMinimumSize(600, 220);
    // A name's place in this list is its column number, which the headings, the widths and the set
    // of tick columns follow: 0 in the set is fl_def. A field put in front would shift all three.
    model_ = std::make_unique<CheckColumnsModel>(
        db, form_.cNameCursor(),
        QStringList{"fl_def", "vidb", "sign", "im", "ppp", "vbrefer", "vbkass", "prik"},
        QSet<int>{0});
    model_->setHeadings({QString(), QStringLiteral("Код"), QStringLiteral("Об."),
                         QStringLiteral("Наименование"), QStringLiteral("ППП"),
                         QStringLiteral("От."), QStringLiteral("Касс."), QStringLiteral("Приказ")});
    grdVidb->setModel(model_.get());
    const int widths[] = {24, 40, 40, 230, 50, 40, 45, 60};
    for (int c = 0; c < 8; ++c) {
        grdVidb->setColumnWidth(c, widths[c]);
    }
    // Connected after setModel(), which gives the view a new selection model. During an edit the
    // form keeps its own current row, whatever the selection does.
    connect(grdVidb->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (form_.state() == form_vidbudb::State::Browsing) {
                    form_.current = now.row();
                }
            });
    layout->addWidget(grdVidb);
    auto* grid = new QGridLayout;
    // Each box gets either an input mask or the refusal of long pastes, not both.
    auto box = [this](int length, const char* name, const QString& mask = {}) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(length);
        if (!mask.isEmpty()) {
            controls::setMaskedEntry(*b, mask);
        } else {
            controls::refuseLongPastes(*b);
        }
        return b;
    };
    txtVidb = box(1, "txtVidb");
    txtSign = box(3, "txtSign");
    txtIm = box(30, "txtIm");
    txtIm->setMinimumWidth(260);
    txtPPP = box(3, "txtPPP", QStringLiteral("999"));
    txtVBRefer = box(1, "txtVBRefer", QStringLiteral("9"));
    txtPrik = box(3, "txtPrik", QStringLiteral("999"));
    cboKass = new QComboBox(this);
    cboKass->setObjectName(QStringLiteral("cboKass"));
    cboKass->setToolTip(QStringLiteral("Номер раздела для Отчета"));
    // The items follow the order of cashBookItems(), so the index in the box is the form's
    // cashIndex and no code has to be looked up.
    for (const auto& item : cashBookItems()) {
        cboKass->addItem(item.code + QStringLiteral("  ") + item.text);
    }
    int line = 0;
    // line is captured by reference, so each ++line below moves the next pairs down. A pair takes
    // two grid columns: column 2 puts the caption in 2 and the widget in 3.
    auto add = [&](const QString& caption, QWidget* w, int column) {
        grid->addWidget(new QLabel(caption, this), line, column);
        grid->addWidget(w, line, column + 1);
    };
    add(QStringLiteral("Код:"), txtVidb, 0);
    add(QStringLiteral("Код ППП:"), txtPPP, 2);
    ++line;
    add(QStringLiteral("Обозначение:"), txtSign, 0);
    add(QStringLiteral("Учет в отчете:"), txtVBRefer, 2);
    ++line;
    add(QStringLiteral("Наименование:"), txtIm, 0);
    add(QStringLiteral("в кассовой кн.:"), cboKass, 2);
    ++line;
    add(QStringLiteral("Приказ:"), txtPrik, 2);
    layout->addLayout(grid);
    cmdMarkDefault = new QPushButton(QStringLiteral(" Пометить"), this);
    cmdMarkDefault->setObjectName(QStringLiteral("cmdMarkDefault"));
    cmdMarkDefault->setToolTip(QStringLiteral(" Пометить используемым по умолчанию "));
    bar_ = std::make_unique<BookCommandBar>(this, layout,
                                            std::initializer_list<QPushButton*>{cmdMarkDefault});
    cmdNew = bar_->cmdNew;
    cmdChange = bar_->cmdChange;
    cmdDelete = bar_->cmdDelete;
    cmdExit = bar_->cmdExit;
    bar_->runOn(
        form_, [this] { take(); }, [this] { showState(); });
    // No take() here: showState() disables this button during an edit, so there is no typed text
    // to collect.
    connect(cmdMarkDefault, &QPushButton::clicked, this, [this] {
        form_.cmdMarkDefault();
        showState();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        form_.Destroy();
        done(QDialog::Accepted);
    });
    showState();
    // Measured once, when every widget is in the layout; the user cannot resize the window
    // afterwards.
    setFixedSize(sizeHint());
}

// Defined here, where the classes behind the two unique_ptr members are complete; the header only
// declares them.
VidbudbWindow::~VidbudbWindow() = default;

void VidbudbWindow::orgrefresh() {
    form_.orgrefresh();
    showState();
}

void VidbudbWindow::take() {
    form_.edit.vidb = txtVidb->text();
    form_.edit.sign = txtSign->text();
    form_.edit.im = txtIm->text();
    form_.edit.ppp = txtPPP->text();
    form_.edit.vbrefer = txtVBRefer->text();
    form_.edit.prik = txtPrik->text();
    // With nothing chosen the index is -1 and the form's cashIndex stays as it is. A stored
    // section the list lacks is shown as -1, so unless the user picks another one the form still
    // has -1 at the save.
    if (cboKass->currentIndex() >= 0) {
        form_.cashIndex = cboKass->currentIndex();
    }
}

// Overwrites the boxes from form_.edit, so typed text that take() has not copied is lost here.
void VidbudbWindow::showState() {
    const bool editing = form_.state() != form_vidbudb::State::Browsing;
    model_->reload();
    if (form_.current >= 0) {
        model_->text(form_.current, 0);  // reads the pages up to the row
        grdVidb->selectRow(form_.current);
    }
    grdVidb->setEnabled(!editing);
    const auto& e = form_.edit;
    txtVidb->setText(e.vidb);
    txtSign->setText(e.sign);
    txtIm->setText(e.im);
    txtPPP->setText(e.ppp);
    txtVBRefer->setText(e.vbrefer);
    txtPrik->setText(e.prik);
    cboKass->setCurrentIndex(form_.cashIndex);  // -1 shows none for a section it lacks
    for (QWidget* w : std::initializer_list<QWidget*>{txtVidb, txtSign, txtIm, txtPPP, txtVBRefer,
                                                      cboKass, txtPrik}) {
        w->setEnabled(editing);
    }
    bar_->showState(editing);
    cmdMarkDefault->setEnabled(!editing);
    using F = form_vidbudb::Focus;
    // The focus is set after the enabling above, because Qt gives no focus to a disabled widget.
    switch (form_.focus()) {
        case F::Grid:
            grdVidb->setFocus();
            break;
        case F::Code:
            txtVidb->setFocus();
            break;
        case F::Designation:
            txtSign->setFocus();
            break;
        case F::Name:
            txtIm->setFocus();
            break;
    }
}

// The base reject() is not called, so Esc while browsing leaves the window open.
void VidbudbWindow::reject() {
    if (form_.state() != form_vidbudb::State::Browsing) {
        form_.Cancel();
        showState();
    }
}

// QDialog's own handler would call reject(), which here does not close, and would then ignore the
// event. So the form is shut down first and the dialog ended with done() directly.
void VidbudbWindow::closeEvent(QCloseEvent* event) {
    form_.Destroy();
    event->accept();
    done(QDialog::Rejected);
}

}  // namespace vorn::reference
