/*
 * Puts the plain editor form on screen: the dialog copies the form's members into boxes, copies
 * the boxes back when OK is pressed and lets the form decide whether the window may close. The
 * constructor builds the boxes, runs the form's Init and only then shows the values. After a
 * refused OK the same filling step runs again and puts the focus where the form wants it. The two
 * open functions own the form for the length of one modal run and turn its result into what their
 * callers expect.
 */
#include "reference/form_analitika_edit_ui.h"

#include "reference/editor_keys_ui.h"
#include "shell/forms/dialog_ui.h"
#include "shell/schema/schema.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/placement_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/grids/form_spr_grid.h"

#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace vorn::reference {

namespace {

// Digits, no more of them than the column keeps.
void digitsOnly(controls::base_text* box, QStringView column) {
    controls::takeDigits(*box, shell::schema::textWidth(u"analb", column));
}

}  // namespace

// The order of the members matters: context_ is built from lookup_, which must exist by then.
// `form` is kept by reference and has to outlive the dialog.
AnalitikaEditDialog::AnalitikaEditDialog(form_analitika_edit& form, shell::Session& session,
                                         QWidget* parent, std::function<int(QDialog&)> execDialog)
    : QDialog(parent, shell::kNoWindowButtons),
      form_(form),
      lookup_(session, this, execDialog),
      records_(session, this, nullptr, execDialog),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_analitika_edit"));
    setWindowTitle(QStringLiteral("  Введите/измените параметры"));
    auto text = [&](const char* name) {
        auto* t = new controls::base_text(session.oadm, this);
        t->setObjectName(QString::fromLatin1(name));
        return t;
    };
    txtKod_ = text("txtKod");
    txtIm_ = text("txtIm");
    txtIm_->setMinimumWidth(360);
    controls::fitToColumn(*txtIm_, u"analb", u"im");
    txtOkato_ = text("txtOkato");
    digitsOnly(txtOkato_, u"okato");
    txtVed_ = text("txtVed");
    digitsOnly(txtVed_, u"ved");
    txtDolgnost_ = text("txtDolgnost");
    txtDolgnost_->setMaxLength(100);
    bankrek_ = new controls::cls_txt_spr_bankrek(context_, records_, this);
    bankrek_->setObjectName(QStringLiteral("cls_txt_spr_bankrek1"));
    lblOkatoDolgnost_ = new QLabel(form_.okatoLabel(), this);
    lblOkatoDolgnost_->setObjectName(QStringLiteral("lblOkatoDolgnost"));
    label3_ = new QLabel(QStringLiteral("Вед-во:"), this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label5_ = new QLabel(QStringLiteral("Б.рекв.:"), this);
    label5_->setObjectName(QStringLiteral("Label5"));
    // QLabel has no signal for a double click, so eventFilter catches it.
    label5_->installEventFilter(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Код:"), this), 0, 0);
    grid->addWidget(txtKod_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Наим-е:"), this), 1, 0);
    grid->addWidget(txtIm_, 1, 1, 1, 3);
    grid->addWidget(lblOkatoDolgnost_, 2, 0);
    // The post takes the territory code's place when it shows.
    grid->addWidget(txtOkato_, 2, 1);
    grid->addWidget(txtDolgnost_, 2, 1, 1, 3);
    grid->addWidget(label3_, 2, 2, Qt::AlignRight);
    grid->addWidget(txtVed_, 2, 3);
    grid->addWidget(label5_, 3, 0);
    grid->addWidget(bankrek_, 3, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOk_ = shell::button(this, "cmdOk", QStringLiteral("  ОК"));
    cmdClose_ = shell::button(this, "cmdClose", QStringLiteral(" Отмена"));
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdClose_);
    grid->addLayout(buttons, 4, 0, 1, 4);

    connect(cmdOk_, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { reject(); });
    // A typed "7" turns into "0007" as soon as the box is left. takeEntries repeats this for an OK
    // that comes before the box has finished editing.
    connect(txtKod_, &QLineEdit::editingFinished, this, [this] {
        if (!txtKod_->isEnabled()) {
            return;
        }
        form_.txtKod = txtKod_->text();
        form_.leaveKod();
        txtKod_->setText(form_.txtKod);
    });
    // The empty function means that Ctrl+S is taken while the window is open but saves nothing;
    // only OK writes.
    installEditorKeys(this, [] {});

    form_.Init();
    showForm();
    // Hidden fields are disabled as well, so that no key reaches them.
    const bool okato = form_.okatoShown();
    // The post's box overlaps the territory and department codes in the grid, so the post wins if
    // a call asks for both.
    const bool post = form_.dolgnostShown();
    for (QWidget* w : std::initializer_list<QWidget*>{txtOkato_, txtVed_, label3_}) {
        w->setVisible(okato && !post);
        w->setEnabled(okato && !post);
    }
    txtDolgnost_->setVisible(post);
    txtDolgnost_->setEnabled(post);
    lblOkatoDolgnost_->setVisible(form_.okatoLabelShown());
    // Measured last, as a layout gives hidden widgets no room and the size depends on which fields
    // were hidden above.
    setFixedSize(sizeHint());
}

AnalitikaEditDialog::~AnalitikaEditDialog() = default;

// Runs once from the constructor and again after each refused OK, so that what the form changed,
// such as a padded code, becomes visible.
void AnalitikaEditDialog::showForm() {
    // A code typed here is four characters, and the box takes no more, so that leaving it
    // never cuts what was typed; a code that came stored or from the caller shows whole.
    txtKod_->setMaxLength(form_.kodEnabled() ? 4 : QLineEdit().maxLength());
    txtKod_->setText(form_.txtKod);
    txtIm_->setText(form_.txtIm);
    txtOkato_->setText(form_.txtOkato);
    txtVed_->setText(form_.txtVed);
    txtDolgnost_->setText(form_.txtDolgnost);
    bankrek_->set_value(db::Value(qlonglong(form_.c_brek)));
    txtKod_->setEnabled(form_.kodEnabled());
    // Comes after setEnabled, because Qt ignores setFocus on a disabled widget.
    switch (form_.focus()) {
        case form_analitika_edit::Field::Kod:
            txtKod_->setFocus();
            break;
        case form_analitika_edit::Field::Im:
            txtIm_->setFocus();
            break;
        case form_analitika_edit::Field::Okato:
            txtOkato_->setFocus();
            break;
        case form_analitika_edit::Field::Ved:
            txtVed_->setFocus();
            break;
        case form_analitika_edit::Field::Dolgnost:
            txtDolgnost_->setFocus();
            break;
    }
}

// A call without lTop leaves the placing to Qt; lLeft alone has no effect.
void AnalitikaEditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const auto& call = form_.call(); call.lTop) {
        controls::moveNear(this, QPoint(call.lLeft.value_or(0), *call.lTop), 20, 10);
    }
}

// A double click on the label removes the bank requisite. Form, key and shown name are cleared
// together; with the key left in the picker, takeEntries would bring it back into the form on OK.
bool AnalitikaEditDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label5_ && event->type() == QEvent::MouseButtonDblClick) {
        form_.clearBankRequisite();
        bankrek_->set_value(db::Value(qlonglong(0)));
        bankrek_->set_im({});
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AnalitikaEditDialog::takeEntries() {
    // The code field is left before OK: a typed code is made four characters first.
    if (txtKod_->isEnabled()) {
        form_.txtKod = txtKod_->text();
        form_.leaveKod();
    }
    form_.txtIm = txtIm_->text();
    form_.txtOkato = txtOkato_->text();
    form_.txtVed = txtVed_->text();
    form_.txtDolgnost = txtDolgnost_->text();
    form_.c_brek = bankrek_->key();
}

// The form sees only its own members, so the boxes have to be copied first. accept() follows a
// committed write; on a refusal the window stays open with the entries kept.
void AnalitikaEditDialog::ok() {
    takeEntries();
    if (form_.cmdOk()) {
        accept();
        return;
    }
    showForm();
}

// Cancel and Esc come through here, while OK goes through accept(); so a key is handed back only
// after a save.
void AnalitikaEditDialog::reject() {
    form_.cmdClose();
    QDialog::reject();
}

std::optional<std::int64_t> openAnalitikaEdit(shell::Session& session,
                                              const AnalitikaEditCall& call, QWidget* parent,
                                              const std::function<int(QDialog&)>& execDialog) {
    // Declared before the dialog, so that it is destroyed after the dialog that refers to it. The
    // exec result is not needed: m_return_value is filled by a successful cmdOk alone.
    form_analitika_edit form(session, call);
    AnalitikaEditDialog dialog(form, session, parent, execDialog);
    execDialog(dialog);
    return form.m_return_value;
}

std::optional<grids::SprEditResult> openAnalitikaEditForList(
    shell::Session& session, const grids::SprEditRequest& request, QWidget* parent,
    const std::function<int(QDialog&)>& execDialog) {
    AnalitikaEditVars vars;
    vars.m_tmp_an = request.m_tmp_an;
    // When adding, code and name stay empty, which makes Init propose a new code; otherwise they
    // identify the item to change.
    if (!request.adding) {
        vars.m_String_Kod = request.shown.m_String_Kod.trimmed();
        vars.m_String_Im = request.shown.m_String_Im.trimmed();
    }
    // At the pointer, a little lower, as the list opens its editors.
    AnalitikaEditCall call;
    const QPoint at = QCursor::pos();
    call.lLeft = at.x();
    call.lTop = at.y() + 10;
    form_analitika_edit form(session, call, &vars);
    AnalitikaEditDialog dialog(form, session, parent, execDialog);
    execDialog(dialog);
    // The flag, not the exec result, tells whether the save went through; vars then holds the
    // trimmed entries in place of the ones asked for.
    if (!vars.m_Flag_OK) {
        return std::nullopt;
    }
    return grids::SprEditResult{{vars.m_String_Kod, vars.m_String_Im},
                                vars.m_String_Okato,
                                vars.m_String_Ved,
                                vars.m_String_Dolgnost};
}

}  // namespace vorn::reference
