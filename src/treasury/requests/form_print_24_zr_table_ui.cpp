/*
 * Builds the window of one request line and moves values between its boxes and
 * form_print_24_zr_table. The constructor makes both halves, wires them and then shows the form's
 * values; save() copies the boxes back and lets the form write them. In each half the type list
 * decides which code area is visible, while the hidden areas keep their contents and are copied
 * back as well. Part boxes are cut to width as they change and checked through the form, and
 * m_StopVal decides whether a failed check also shows a message.
 */
#include "treasury/requests/form_print_24_zr_table_ui.h"

#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/budget_code_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/window_keys_ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn::treasury {

using controls::KbkPart;

namespace {

// The chapter is missing here because it has no KbkPart value: it is cut to 3 characters but not
// checked and has no list.
constexpr KbkPart kChecked[] = {KbkPart::Section, KbkPart::TargetArticle, KbkPart::ExpenseKind,
                                KbkPart::EconomicArticle};

// The box of a checked part among the five: the chapter comes first.
std::size_t indexOf(KbkPart part) {
    // This holds while the enumerators count from 0 in the order of the boxes. The section, 0, is
    // then box 1, and the economic article, 3, is box 4.
    return std::size_t(part) + 1;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // QDialog makes its push buttons auto-default, and Enter in a box would then press one of
    // them.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The form must have been through Init, since the caption, the payer's lock and all values are
// read here. Members are built in the order of their declaration: execDialog_ is filled by a move,
// so lookup_ is given the member and not the emptied parameter, and context_ needs lookup_ to
// exist.
RequestLineDialog::RequestLineDialog(form_print_24_zr_table& form, shell::Session& session,
                                     ExecDialog execDialog, QWidget* parent)
    : QDialog(parent),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      lookup_(session, this, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_print_24_zr_table"));
    setWindowTitle(form.caption());
    payer = makeHalf(QStringLiteral("Плательщик:"), this);
    recipient = makeHalf(QStringLiteral("Получатель:"), this);
    payer.type->setObjectName(QStringLiteral("m_TYPE_KBK_PAY"));
    recipient.type->setObjectName(QStringLiteral("m_TYPE_KBK_RCP"));
    payer.addKlass->setObjectName(QStringLiteral("m_Add_Klass_PAY"));
    recipient.addKlass->setObjectName(QStringLiteral("m_Add_Klass_RCP"));
    m_PURPOSE_KBK = new QLineEdit(this);
    m_PURPOSE_KBK->setObjectName(QStringLiteral("m_PURPOSE_KBK"));
    m_PURPOSE_KBK->setMaxLength(form_print_24_zr_table::kPurposeWidth);
    controls::refuseLongPastes(*m_PURPOSE_KBK);
    m_NOTE_KBK = new QLineEdit(this);
    m_NOTE_KBK->setObjectName(QStringLiteral("m_NOTE_KBK"));
    m_NOTE_KBK->setMaxLength(form_print_24_zr_table::kNoteWidth);
    controls::refuseLongPastes(*m_NOTE_KBK);
    Command2 = button(this, "Command2", "Скопировать из заявки");
    // Click focus keeps the button out of the Tab order between the text boxes.
    Command2->setFocusPolicy(Qt::ClickFocus);
    m_ButtonAdd = button(this, "m_ButtonAdd", "Сохранить");
    Command3 = button(this, "Command3", "Отменить");

    auto* halves = new QHBoxLayout;
    for (Half* h : {&payer, &recipient}) {
        // The type list sits in the inner widget, which sits in the group box; two steps up reach
        // the frame that goes into the layout. Another nesting in makeHalf would need another
        // count here.
        halves->addWidget(h->type->parentWidget()->parentWidget(), 1);
    }
    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("Назначение платежа:"), this), 0, 0);
    texts->addWidget(m_PURPOSE_KBK, 0, 1);
    texts->addWidget(Command2, 0, 2);
    texts->addWidget(new QLabel(QStringLiteral("Примечание:"), this), 1, 0);
    texts->addWidget(m_NOTE_KBK, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ButtonAdd);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(halves);
    layout->addLayout(texts);
    layout->addLayout(buttons);

    // The payer's half is the operation's unless the codes are edited by hand.
    const bool editable = form.payerEditable();
    // Disabled boxes still show their values, and takeHalf still reads them, so a locked half is
    // saved as it was loaded.
    payer.type->setEnabled(editable);
    payer.expense->setEnabled(editable);
    payer.income->setEnabled(editable);
    payer.source->setEnabled(editable);
    payer.addKlass->setEnabled(editable);

    // The flag is down before the halves are filled, so a part that fails its check on opening
    // turns red without a message.
    m_StopVal = false;
    wire(payer);
    wire(recipient);
    showHalf(payer, form.payer);
    if (form.editMode()) {
        showHalf(recipient, form.recipient);
    } else {
        // A new line's recipient has no code yet, so its empty parts are not put through the
        // checks on opening. typeChanged is called by hand, as setCurrentIndex does not emit
        // activated.
        recipient.type->setCurrentIndex(form.recipient.typeEntry);
        recipient.addKlass->setText(form.recipient.addKlass);
        typeChanged(recipient);
    }
    m_PURPOSE_KBK->setText(form.m_PURPOSE_KBK);
    m_NOTE_KBK->setText(form.m_NOTE_KBK);

    connect(Command2, &QPushButton::clicked, this, [this] {
        // The request's purpose replaces what was typed and is not added to it. The box cuts it at
        // kPurposeWidth.
        form_.copyPurpose();
        m_PURPOSE_KBK->setText(form_.m_PURPOSE_KBK);
    });
    connect(m_ButtonAdd, &QPushButton::clicked, this, &RequestLineDialog::save);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    controls::takeProgramKeys(*this);
}

RequestLineDialog::Half RequestLineDialog::makeHalf(const QString& heading, QWidget* parent) {
    Half h{};
    auto* frame = new QGroupBox(heading, parent);
    auto* inner = new QWidget(frame);
    auto* v = new QVBoxLayout(frame);
    v->addWidget(inner);
    auto* g = new QGridLayout(inner);
    h.type = new QComboBox(inner);
    h.type->setEditable(false);
    h.type->addItems(controls::kKbkTypeEntries);
    g->addWidget(new QLabel(QStringLiteral("Тип КБК:"), inner), 0, 0);
    g->addWidget(h.type, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Код бюджетной классификации:"), inner), 1, 0, 1, 2);

    h.expense = new QWidget(inner);
    auto* eg = new QGridLayout(h.expense);
    eg->setContentsMargins(0, 0, 0, 0);
    const char* labels[] = {"Код по ППП:", "Раздел:", "Целевая ст.:", "Вид р.:", "Статья:"};
    // These are the limits for typing. guard() then cuts each part to the width the form gives,
    // which for the target article depends on the settings.
    const int widths[] = {3, 4, 10, 3, 3};
    for (int i = 0; i < 5; ++i) {
        auto* b = new controls::KbkPartBox(session_.oadm, h.expense);
        b->setMaxLength(widths[i]);
        h.parts[std::size_t(i)] = b;
        eg->addWidget(new QLabel(QString::fromUtf8(labels[i]), h.expense), 0, i);
        eg->addWidget(b, 1, i);
    }
    h.parts[0]->setObjectName(QStringLiteral("m_Glava"));
    h.parts[1]->setObjectName(QStringLiteral("m_razdel"));
    h.parts[2]->setObjectName(QStringLiteral("m_Statia"));
    h.parts[3]->setObjectName(QStringLiteral("m_vid"));
    h.parts[4]->setObjectName(QStringLiteral("m_EClass"));
    g->addWidget(h.expense, 2, 0, 1, 2);
    h.income = new controls::cls_text_doh(context_, inner);
    h.source = new controls::cls_text_doh(context_, inner);
    // Income and source use the same picker class, told apart by the variant, and lie in the same
    // grid cell. typeChanged shows at most one of them.
    for (auto [picker, variant] :
         {std::pair{h.income, controls::kIncome}, std::pair{h.source, controls::kSource}}) {
        picker->clear_values(variant);
        picker->flag_ChangeVariant = false;
        picker->setMinimumSize(360, 24);
        g->addWidget(picker, 3, 0, 1, 2);
    }
    h.hint = new QLabel(QStringLiteral("Что бы ввести КБК, вначале выберите его тип"), inner);
    g->addWidget(h.hint, 4, 0, 1, 2);
    h.addKlass = new QLineEdit(inner);
    h.addKlass->setMaxLength(form_print_24_zr_table::kAddKlassWidth);
    controls::refuseLongPastes(*h.addKlass);
    g->addWidget(new QLabel(QStringLiteral("Код цели:"), inner), 5, 0);
    g->addWidget(h.addKlass, 5, 1);
    return h;
}

// setText moves the cursor to the end, so its position is put back, limited to the new length:
// position 5 in a text cut to 3 characters becomes 3. The colour is set even when the text did not
// change, which replaces the red left by a failed check.
void RequestLineDialog::guard(controls::KbkPartBox& b, int width) {
    const controls::GuardedPart g = controls::guardPart(b.text(), width);
    if (g.text != b.text()) {
        const int at = std::min<int>(b.cursorPosition(), int(g.text.size()));
        b.setText(g.text);
        b.setCursorPosition(at);
    }
    b.setBack(g.colour);
}

// Success changes nothing here; red is taken off by guard(). Where both are run, guard() must
// therefore come first, or it would paint over the result of the check.
void RequestLineDialog::checkPart(Half& half, KbkPart part) {
    controls::KbkPartBox* b = half.parts[indexOf(part)];
    const auto found = form_.check(part, b->text());
    if (found != controls::BudgetCodeParts::Found::Valid) {
        b->setBack(controls::kPartWrong);
        if (m_StopVal) {
            session_.ui().messageBox(controls::BudgetCodeParts::message(part, found),
                                     ui::kOk | ui::kIconExclamation, QStringLiteral(" Ошибка"));
        }
    }
}

void RequestLineDialog::openList(Half& half, KbkPart part, bool allRows) {
    // Messages are held back while the list is open. They are turned on after it closes, whether
    // or not something was chosen.
    m_StopVal = false;
    controls::KbkPartBox* b = half.parts[indexOf(part)];
    controls::LookupRequest request{form_.listBook(part, allRows), b->text().trimmed()};
    const QPoint at = QPoint(10, 10) + b->mapTo(b->window(), QPoint(0, 0));
    request.top = at.y();
    request.left = at.x();
    const auto chosen = context_.lookup.choose(request);
    m_StopVal = true;
    // A cancelled list or a blank choice leaves the box as it was. Text set by the program does
    // not emit textEdited, so guard() is called directly.
    if (chosen && !chosen->trimmed().isEmpty()) {
        b->setText(chosen->trimmed());
        guard(*b, form_.partWidth(part));
    }
}

// With no type all three areas are hidden. Types "31" and "32" share the source area, so changing
// between them keeps the code in view.
void RequestLineDialog::typeChanged(Half& h) {
    const QString type = h.type->currentText().left(2);
    const bool expense = type == u"10";
    const bool income = type == u"20";
    const bool source = type == u"31" || type == u"32";
    h.expense->setVisible(expense);
    h.income->setVisible(income);
    h.source->setVisible(source);
}

// Fills the three areas whatever the type is, so that choosing another type shows what the code
// gives under that layout. typeChanged comes last because setting the index by program does not
// emit activated.
void RequestLineDialog::showHalf(Half& h, const RequestCodeHalf& values) {
    h.type->setCurrentIndex(values.typeEntry);
    h.addKlass->setText(values.addKlass);
    h.income->set_adm(values.income.adm);
    h.income->set_value(values.income.value);
    h.source->set_adm(values.source.adm);
    h.source->set_value(values.source.value);
    // The array is read through indexOf, so it must keep the order of the part boxes.
    const QString parts[] = {values.parts.ppp, values.parts.razdel, values.parts.cstat,
                             values.parts.vidr, values.parts.stat};
    h.parts[0]->setText(parts[0]);
    guard(*h.parts[0], 3);
    for (KbkPart part : kChecked) {
        controls::KbkPartBox* b = h.parts[indexOf(part)];
        b->setText(parts[indexOf(part)]);
        guard(*b, form_.partWidth(part));
        checkPart(h, part);
    }
    typeChanged(h);
}

// The callbacks hold a reference to the half, so it has to be one of the dialog's own members and
// not a copy.
void RequestLineDialog::wire(Half& h) {
    connect(h.type, &QComboBox::activated, this, [this, &h] { typeChanged(h); });
    connect(h.parts[0], &QLineEdit::textEdited, this, [this, &h] { guard(*h.parts[0], 3); });
    guard(*h.parts[0], 3);
    for (KbkPart part : kChecked) {
        controls::KbkPartBox* b = h.parts[indexOf(part)];
        guard(*b, form_.partWidth(part));
        b->check = [this, &h, part] { checkPart(h, part); };
        // The argument is ignored: openList works out the list's place from the box itself.
        b->lookup = [this, &h, part](std::optional<std::pair<int, int>>) {
            openList(h, part, false);
        };
        b->allRows = [this, &h, part] { openList(h, part, true); };
        connect(b, &QLineEdit::textEdited, this,
                [this, b, part] { guard(*b, form_.partWidth(part)); });
    }
}

// Copies the hidden areas as well; compose() picks the one that belongs to the type. The five
// texts are listed in the order of the members of KbkParts.
void RequestLineDialog::takeHalf(const Half& h, RequestCodeHalf& values) const {
    values.typeEntry = h.type->currentIndex();
    values.parts = {h.parts[0]->text(), h.parts[1]->text(), h.parts[2]->text(), h.parts[3]->text(),
                    h.parts[4]->text()};
    values.income = {h.income->get_adm(), h.income->get_value()};
    values.source = {h.source->get_adm(), h.source->get_value()};
    values.addKlass = h.addKlass->text();
}

void RequestLineDialog::save() {
    takeHalf(payer, form_.payer);
    takeHalf(recipient, form_.recipient);
    form_.m_PURPOSE_KBK = m_PURPOSE_KBK->text();
    form_.m_NOTE_KBK = m_NOTE_KBK->text();
    // A refused write has been reported; the window stays so that nothing typed is lost.
    if (form_.save()) {
        accept();
    }
}

// Init comes before the window, whose constructor reads the form. A result needs both an accepted
// window and a positive key, which the form sets after a successful commit.
std::optional<std::int64_t> openRequestLine(shell::Session& session, std::int64_t posting,
                                            std::int64_t line, bool tmpMode, const QString& purpose,
                                            QWidget* parent,
                                            const RequestLineDialog::ExecDialog& execDialog) {
    form_print_24_zr_table form(session);
    form.Init(posting, line, tmpMode, purpose);
    RequestLineDialog dialog(form, session, execDialog, parent);
    if (execDialog(dialog) != QDialog::Accepted || form.G_Return() <= 0) {
        return std::nullopt;
    }
    return form.G_Return();
}

}  // namespace vorn::treasury
