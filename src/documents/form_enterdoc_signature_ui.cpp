/*
 * Shows the values of a prepared copy in a modal window and carries the user's changes back to the
 * form that does the copying. The constructor reads the form's fields once, so the form has to be
 * initialised before the window is built. From then on the widgets hold the edits, and the form
 * sees them only when the copy button runs the handler. A refused or failed copy leaves the window
 * open with what was typed, and a successful one closes it. The caller learns the outcome from the
 * new counter kept in the form.
 */
#include "documents/form_enterdoc_signature_ui.h"

#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace vorn::documents {

CopyDocumentDialog::CopyDocumentDialog(form_enterdoc_signature& form, shell::Session& session,
                                       QWidget* parent)
    : shell::CentredDialog(parent, shell::kNoWindowButtons), form_(form) {
    setObjectName(QStringLiteral("form_enterdoc_signature"));
    setWindowTitle(QString());
    setModal(true);
    auto& params = session.oadm;
    auto* grid = new QGridLayout(this);
    auto* heading = new QLabel(QString::fromUtf8(form_enterdoc_signature::kHeading), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    grid->addWidget(heading, 0, 0, 1, 3, Qt::AlignHCenter);

    // Boxes that only display a value also refuse the focus, so Tab passes from one editable field
    // to the next.
    auto readOnly = [this](const QString& text) {
        auto* box = new QLineEdit(text, this);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    txtVidDok = readOnly(form_.txtVidDok);
    txtVidDok->setMaximumWidth(60);
    txtImVidDok = readOnly(form_.txtImVidDok);
    grid->addWidget(label("Тип документа :"), 1, 0, Qt::AlignRight);
    grid->addWidget(txtVidDok, 1, 1);
    grid->addWidget(txtImVidDok, 1, 2);

    // The period and the copy's date are typed: they have no calendar.
    const controls::CalendarOpener noCalendar;
    txtDatDok = new controls::cls_date(params, session.odate, session.ui(), noCalendar, this);
    txtDatDok->set_value(form_.txtDatDok);
    grid->addWidget(label("на дату :"), 2, 0, Qt::AlignRight);
    grid->addWidget(txtDatDok, 2, 1, 1, 2, Qt::AlignLeft);

    txtNumDok = new controls::base_text(params, this);
    controls::fitToColumn(*txtNumDok, u"documents", u"numdok");
    txtNumDok->setText(form_.txtNumDok);
    grid->addWidget(label("Номер документа :"), 3, 0, Qt::AlignRight);
    grid->addWidget(txtNumDok, 3, 1, 1, 2);

    txtSoder = new controls::base_text(params, this);
    controls::fitToColumn(*txtSoder, u"documents", u"soder");
    txtSoder->setText(form_.txtSoder);
    grid->addWidget(label("Содержание :"), 4, 0, Qt::AlignRight);
    grid->addWidget(txtSoder, 4, 1, 1, 2);

    txtSumop = new controls::base_sum(params, session.ui(), this);
    txtSumop->set_null_value(Money());
    // The amount is handed over as whole units with two decimal places: 12345 units show as
    // 123.45.
    txtSumop->setValue(controls::ScaledNumber{form_.txtSumop.units(), 2});
    txtSumop->setEnabled(form_.txtSumopEnabled);
    // The note is long: it wraps in its frame rather than scroll in a box.
    txtImSumop = new QLabel(form_.txtImSumop, this);
    txtImSumop->setWordWrap(true);
    txtImSumop->setFrameShape(QFrame::StyledPanel);
    txtImSumop->setMinimumHeight(txtSumop->sizeHint().height());
    QLabel* sumLabel = label("Сумма :");
    // The label is as tall as the amount box and its text is centred vertically, so the two stay
    // level when a wrapped note makes the row taller.
    sumLabel->setMinimumHeight(txtSumop->sizeHint().height());
    grid->addWidget(sumLabel, 5, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(txtSumop, 5, 1, Qt::AlignTop);
    grid->addWidget(txtImSumop, 5, 2);

    cmdNext = shell::button(this, "cmdNext", QStringLiteral("Создать Копию  ->"));
    grid->addWidget(cmdNext, 6, 2, Qt::AlignRight);
    grid->setColumnMinimumWidth(2, 360);
    connect(cmdNext, &QPushButton::clicked, this, &CopyDocumentDialog::next);

    // The editor's and the journal's keys do nothing while the copy is open; Esc closes it.
    for (const QKeySequence& k :
         {QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_N),
          QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::CTRL | Qt::Key_S),
          QKeySequence(Qt::CTRL | Qt::Key_Delete)}) {
        // No slot is connected: the shortcut takes the key while this window is active and does
        // nothing with it. The dialog owns it.
        new QShortcut(k, this);
    }
    txtNumDok->setFocus();
    // Comes last, because the size hint has to count every row and the minimum width of the note's
    // column.
    setFixedSize(sizeHint());
}

void CopyDocumentDialog::next() {
    // An amount still being edited is taken first. If it is rejected, the form is left untouched
    // and the window stays open.
    if (txtSumop->hasFocus() && !txtSumop->take()) {
        return;
    }
    form_.txtDatDok = txtDatDok->get_value();
    form_.txtNumDok = txtNumDok->text();
    form_.txtSoder = txtSoder->text();
    // With several operations the amount is disabled, and the form keeps the value it already had.
    if (form_.txtSumopEnabled) {
        form_.txtSumop = txtSumop->money();
    }
    if (form_.cmdNext()) {
        accept();
        return;
    }
    // A refusal over the number takes precedence over an invalid date; after any other failure the
    // focus stays where it was.
    if (form_.focusNumber) {
        txtNumDok->setFocus();
    } else if (!form_.txtDatDok.isValid()) {
        txtDatDok->BASE_TEXT1->setFocus();
    }
}

std::int64_t runCopyDialog(shell::Session& session, const shell::cls_Document& oDocument,
                           QWidget* parent, const std::function<int(QDialog&)>& execDialog) {
    // The dialog keeps a reference to the form, so the form is declared first and destroyed last.
    form_enterdoc_signature form(session);
    form.Init(oDocument);
    CopyDocumentDialog dialog(form, session, parent);
    // The dialog's return code is ignored: a cancelled window leaves the counter unset, which
    // becomes 0 below.
    execDialog(dialog);
    return form.m_tmp_copy_doc_newcounter.value_or(0);
}

}  // namespace vorn::documents
