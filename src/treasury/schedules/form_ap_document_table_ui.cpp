/*
 * Shows one line of an expense schedule for editing and carries the boxes to and from a
 * form_ap_document_table, which does the arithmetic and the save. An amount typed in a box is read
 * when the box is left, handed to the form, and then the five amount boxes are written again from
 * the form's values. The code, subdivision, target code and purpose are copied to the form only
 * when the save is pressed. A save that succeeds closes the form and accepts the dialog, and every
 * other way out goes through reject().
 */
#include "treasury/schedules/form_ap_document_table_ui.h"

#include "shell/services/session.h"
#include "treasury/records/editor_boxes_ui.h"
#include "ui/controls/budget_code_ui.h"
#include "ui/controls/number_mask.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/window_keys_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

// Built at the first call and kept. Amounts are whole units with two decimals, so 1234 units stand
// for 12.34; percentages use the same scale.
const controls::NumberMask& amountMask() {
    static const controls::NumberMask mask(QStringLiteral("999 999 999 999.99"));
    return mask;
}

QLineEdit* box(QWidget* parent, const char* name, int most) {
    return lineBox(parent, name, most);
}

// The limit of 20 leaves room for the mask's 18 characters, blanks between the groups included.
QLineEdit* amountBox(QWidget* parent, const char* name) {
    auto* b = box(parent, name, 20);
    b->setAlignment(Qt::AlignRight);
    return b;
}

}  // namespace

// The parameter execDialog has been moved from by the time lookup_ is built, so lookup_ is given
// the member. context_ in turn takes lookup_, so the header must go on declaring execDialog_,
// lookup_ and context_ in this order.
ApDocumentTableDialog::ApDocumentTableDialog(form_ap_document_table& form, shell::Session& session,
                                             QWidget* parent, ExecDialog execDialog)
    : QDialog(parent),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      lookup_(session, this, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_ap_document_table"));
    setWindowTitle(form.caption());
    m_kod_bk = new controls::m_kod_bk(context_, this);
    m_kod_bk->setMinimumSize(620, 60);
    m_kod_bk->m_set_tip_kbk(form.typeKbk);
    // The code type is the one the form was opened with; it is shown but cannot be changed for a
    // single line.
    m_kod_bk->m_Tip_KBK->setEnabled(false);
    if (!form.kbk.isEmpty()) {
        m_kod_bk->m_set_kbk({form.kbk});
    }
    if (!form.podKod.isEmpty()) {
        m_kod_bk->m_set_podrazdel(form.podKod);
    }
    m_ADD_KLASS = box(this, "m_ADD_KLASS", 22);
    m_ADD_KLASS->setText(form.addKlass);
    m_SUM_1Y = amountBox(this, "m_SUM_1Y");
    m_R1 = amountBox(this, "m_R1");
    m_SUM_2Y = amountBox(this, "m_SUM_2Y");
    m_R2 = amountBox(this, "m_R2");
    m_SUM_3Y = amountBox(this, "m_SUM_3Y");
    for (QLineEdit* r : {m_R1, m_R2}) {
        r->setFocusPolicy(Qt::ClickFocus);  // the Tab key passes the percentages by
    }
    m_NOTE = box(this, "m_NOTE", 254);
    m_NOTE->setText(form.note);
    chkRemember = new QCheckBox(QStringLiteral("Запоминать КБК"), this);
    chkRemember->setChecked(form.remember);
    cmdSave = new QPushButton(QStringLiteral("Записать"), this);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    for (auto* b : {cmdSave, cmdCancel}) {
        // Qt makes the buttons of a dialog auto-default, and Enter in a line box would then press
        // one of them.
        b->setAutoDefault(false);
    }

    auto* g = new QGridLayout;
    // r is the grid row being filled; the last widget put in a row moves it on with r++.
    int r = 0;
    g->addWidget(m_kod_bk, r++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Код цели:"), this), r, 0);
    g->addWidget(m_ADD_KLASS, r++, 1, 1, 2);
    auto* coefficientHead = new QLabel(QStringLiteral("(коэффициент)"), this);
    auto* sumHead = new QLabel(QStringLiteral("(сумма)"), this);
    g->addWidget(coefficientHead, r, 1);
    g->addWidget(sumHead, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Сумма:"), this), r, 0);
    g->addWidget(m_SUM_1Y, r++, 2);
    auto* firstYear = new QLabel(QStringLiteral("Сумма на 1 год:"), this);
    auto* secondYear = new QLabel(QStringLiteral("Сумма на 2 год:"), this);
    g->addWidget(firstYear, r, 0);
    g->addWidget(m_R1, r, 1);
    g->addWidget(m_SUM_2Y, r++, 2);
    g->addWidget(secondYear, r, 0);
    g->addWidget(m_R2, r, 1);
    g->addWidget(m_SUM_3Y, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Назначение платежа:"), this), r, 0);
    g->addWidget(m_NOTE, r++, 1, 1, 2);
    // Financing carries the current year alone.
    if (form.kind() == LineKind::POF) {
        // These boxes are hidden but still built, so showSums(), valueOf() and the connections
        // below need no case for financing.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 coefficientHead, sumHead, firstYear, secondYear, m_R1, m_R2, m_SUM_2Y, m_SUM_3Y}) {
            w->hide();
        }
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkRemember);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(buttons);
    showSums();

    // editingFinished comes from the user leaving the box or pressing Enter, not from setText(),
    // so the rewriting of all five boxes in take() does not call take() again.
    for (QLineEdit* b : {m_SUM_1Y, m_SUM_2Y, m_SUM_3Y, m_R1, m_R2}) {
        connect(b, &QLineEdit::editingFinished, this, [this, b] { take(b); });
    }
    connect(chkRemember, &QCheckBox::toggled, this, [this](bool on) { form_.remember = on; });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        // Ctrl+S presses the save with the focus left in the box typed in: the amount there is
        // read first, as when the box is left, and one that is no amount stops the save.
        auto* typed = qobject_cast<QLineEdit*>(focusWidget());
        // For a box that holds no amount, such as m_NOTE, shown() returns the box's own text, so
        // the two are equal and take() is not called on it. An amount box goes to take() only if
        // its text has changed since it was last shown: 100.00 typed over with 250 is read, 100.00
        // left alone is not.
        if (typed && typed->text() != shown(typed) && !take(typed)) {
            typed->setFocus();
            typed->selectAll();
            return;
        }
        // The form must hold these four before cmdSave(), which knows nothing of the boxes.
        form_.kbk = m_kod_bk->m_get_kbk();
        form_.podKod = m_kod_bk->m_get_podrazdel();
        form_.addKlass = m_ADD_KLASS->text();
        form_.note = m_NOTE->text();
        if (form_.cmdSave()) {
            form_.close();
            // check() is asked again to tell a refused line from a failed write. Both leave the
            // window open with what was typed, but only a refusal moves the focus to m_Podr.
            accept();
        } else if (form_.check() != form_ap_document_table::Refusal::None) {
            m_kod_bk->m_Podr->setFocus();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, &ApDocumentTableDialog::reject);
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, cmdSave, &QPushButton::click);
    controls::takeProgramKeys(*this);
}

// Only parses and reports: the form is left alone here, and nullopt tells the caller that the user
// has already seen the message.
std::optional<Money> ApDocumentTableDialog::amountOf(QLineEdit* b) {
    const auto reading = amountMask().read(b->text());
    if (!reading.number) {
        session_.ui().messageBox(amountMask().refusalText(reading.refusal, b->text()),
                                 ui::kOk | ui::kIconExclamation, form_ap_document_table::kWarning);
        return std::nullopt;
    }
    return Money::fromUnits(reading.number->units);
}

// Boxes are told apart by pointer. sums[0] is the current year, so plan year 1 is sums[1] but
// coefficients[0], and plan year 2 is sums[2] but coefficients[1].
std::optional<Money> ApDocumentTableDialog::valueOf(const QLineEdit* b) const {
    if (b == m_SUM_1Y) {
        return form_.sums[0];
    }
    if (b == m_SUM_2Y) {
        return form_.sums[1];
    }
    if (b == m_SUM_3Y) {
        return form_.sums[2];
    }
    if (b == m_R1) {
        return form_.coefficients[0];
    }
    if (b == m_R2) {
        return form_.coefficients[1];
    }
    return std::nullopt;
}

// showSums() writes this same text into the boxes, so a box whose text differs from it has been
// typed in since. The save relies on that, and a change of format has to be made here for both.
QString ApDocumentTableDialog::shown(const QLineEdit* b) const {
    const auto m = valueOf(b);
    return m ? amountMask().display(controls::ScaledNumber{m->units(), 2}).trimmed() : b->text();
}

// Pass only one of the five amount boxes: whatever is not a sum box or m_R1 is taken for the
// percentage of plan year 2.
bool ApDocumentTableDialog::take(QLineEdit* b) {
    const auto m = amountOf(b);
    if (m) {
        if (b == m_SUM_1Y) {
            form_.sumTyped(*m);
        } else if (b == m_SUM_2Y || b == m_SUM_3Y) {
            form_.planSumTyped(b == m_SUM_2Y ? 1 : 2, *m);
        } else {
            form_.coefficientTyped(b == m_R1 ? 1 : 2, *m);
        }
    }
    // Needed in both cases. After a good amount the form may have recomputed other sums or
    // percentages, and after a bad one the box gets the form's value back.
    showSums();
    return m.has_value();
}

void ApDocumentTableDialog::showSums() {
    for (QLineEdit* b : {m_SUM_1Y, m_SUM_2Y, m_SUM_3Y, m_R1, m_R2}) {
        b->setText(shown(b));
    }
}

// Cancel, Esc and the window's close button all end here, as QDialog sends them to reject(), so
// the form is cancelled and closed whichever is used.
void ApDocumentTableDialog::reject() {
    form_.cmdCancel();
    form_.close();
    QDialog::reject();
}

void openApDocumentTable(shell::Session& session, const QVariantList& args, QWidget* parent,
                         const ApDocumentTableDialog::ExecDialog& execDialog) {
    // Set before anything can fail, so a caller that reads G_Return after unusable arguments finds
    // -1 and not the answer of an earlier form.
    session.pub.G_Return = -1;
    const auto a = form_ap_document_table::arguments(args);
    if (!a) {
        return;
    }
    // The dialog keeps a reference to the form, so the form is declared first and destroyed last.
    form_ap_document_table form(session);
    form.open(*a);
    ApDocumentTableDialog dialog(form, session, parent, execDialog);
    execDialog(dialog);
}

}  // namespace vorn::treasury
