/*
 * Lays out the subdivision window and carries values and actions between its widgets and the form
 * object, which holds the state. Text typed in the boxes stays in the widgets until takeEntries
 * copies it into the form's fields. An action then runs on the form, and showForm or showFields
 * writes the result back over the boxes, so entries not taken first would be lost. Boxes are found
 * by object name, and the same names tie them to the form's members. Keys and mouse gestures end
 * in the same buttons and form calls.
 */
#include "reference/form_sprpodrb_ui.h"

#include "reference/list_view_ui.h"
#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn::reference {

namespace {

// The boxes of the fields, by the form's names, with their captions and widths.
struct Box {
    // Doubles as the widget's object name and as the key that member() and field() search by.
    const char* name;
    const char* caption;
    // Counted in characters: it becomes the box's maximum length, not its size on screen.
    int width;
    const char* digits;  // a digits-only pattern, or none
};
// The order is that of the rows on screen and must match the array in member(). The patterns start
// at zero digits so that an empty or half-filled box still counts as acceptable; QLineEdit
// withholds editingFinished from unacceptable text, and the rule for leaving "kod" would then not
// run.
const Box kBoxes[] = {
    {"razdel", "Раздел:", 4, "\\d{0,4}"},
    {"kod", "Код:", 6, "\\d{0,6}"},
    {"org", "Наименование подразделения:", 150, nullptr},
    {"cstat", "КЦСР:", 10, nullptr},
    {"vrash", "КВР:", 3, "\\d{0,3}"},
    {"pnorg", "Наименование (распределения)", 254, nullptr},
    {"pnsch", "Р/с распределения:", 11, nullptr},
    {"cKod1", "Код получателя:", 5, nullptr},
    {"pnorg2", "Наименование (финансирования)", 254, nullptr},
    {"pnsch2", "Р/с финансирования:", 11, nullptr},
    {"cKod2", "Код получателя:", 5, nullptr},
    {"cPPP", "Код ППП:", 3, nullptr},
    {"pnruk", "ФИО Руководителя:", 30, nullptr},
    {"pnglb", "ФИО Гл. Бухгалтера:", 30, nullptr},
    {"pninn", "ИНН Подразделения:", 12, "\\d{0,12}"},
    {"pnnmb", "№ банка:", 3, "\\d{0,3}"},
};

// Pairs the two arrays by position: "org" is entry 2 of kBoxes, so the result is all[2], the
// address of f.org. A row added to or moved in one array must be added or moved in the other, or
// text lands in the wrong member. The pointer refers into f and lives no longer than it; an
// unknown name gives null.
QString* member(SubdivisionFields& f, const QString& name) {
    QString* all[] = {&f.razdel, &f.kod,   &f.org,    &f.cstat,  &f.vrash, &f.pnorg,
                      &f.pnsch,  &f.cKod1, &f.pnorg2, &f.pnsch2, &f.cKod2, &f.cPPP,
                      &f.pnruk,  &f.pnglb, &f.pninn,  &f.pnnmb};
    for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
        if (name == QLatin1String(kBoxes[i].name)) {
            return all[i];
        }
    }
    return nullptr;
}

}  // namespace

// The form and the session are kept by reference, so both must outlive the window. The boxes are
// created before the connections, because field() finds a box once text() has registered it.
SprpodrbDialog::SprpodrbDialog(form_sprpodrb& form, shell::Session& session, QWidget* parent)
    : QDialog(parent, shell::kNoWindowButtons), form_(form), session_(session) {
    setObjectName(QStringLiteral("form_sprpodrb"));
    setWindowTitle(QString::fromUtf8(form_sprpodrb::kCaption));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    cmdNew_ = shell::button(this, "cmdNew", form_.newCaption());
    cmdChange_ = shell::button(this, "cmdChange", QStringLiteral("Изменить."));
    cmdDelete_ = shell::button(this, "cmdDelete", form_.deleteCaption());
    cmdPrint_ = shell::iconButton(this, "cmdPrint", QStyle::SP_FileDialogDetailedView,
                                  QStringLiteral(" Печать "));
    cmdClose_ = shell::iconButton(this, "cmdClose", QStyle::SP_DialogCloseButton,
                                  QStringLiteral(" Закрыть "));
    for (QWidget* w : std::initializer_list<QWidget*>{cmdNew_, cmdChange_, cmdDelete_, cmdPrint_}) {
        bar->addWidget(w);
    }
    bar->addStretch();
    bar->addWidget(cmdClose_);
    outer->addLayout(bar);

    auto* body = new QHBoxLayout;
    list_ =
        new ListView(session.database(), form_.list(),
                     {QStringLiteral("kod"), QStringLiteral("org"), QStringLiteral("cstat"),
                      QStringLiteral("vrash"), QStringLiteral("means")},
                     {QStringLiteral("Подразделение"), QStringLiteral("Наименование Подразделения"),
                      QStringLiteral("Целевая статья"), QStringLiteral("Вид расходов"),
                      QStringLiteral("ТипСредств")},
                     this);
    list_->setObjectName(QStringLiteral("grdList"));
    list_->fitColumns({110, 300, 100, 90, 90}, 1);
    body->addWidget(list_);

    fields_ = new QWidget(this);
    auto* grid = new QFormLayout(fields_);
    grid->setLabelAlignment(Qt::AlignRight);
    grid->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const Box& b : kBoxes) {
        auto* t = text(b.name, fields_);
        t->setMaxLength(b.width);
        if (b.digits) {
            t->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QString::fromLatin1(b.digits)), t));
        }
        // The section box shares its row with the label for the section's name, so it is added
        // through its own layout and skips the general addRow below.
        if (QLatin1String(b.name) == QLatin1String("razdel")) {
            auto* row = new QHBoxLayout;
            razdelName_ = new QLabel(fields_);
            razdelName_->setObjectName(QStringLiteral("lblRazdel"));
            t->setMaximumWidth(60);
            row->addWidget(t);
            row->addWidget(razdelName_, 1);
            grid->addRow(QString::fromUtf8(b.caption), row);
            continue;
        }
        grid->addRow(QString::fromUtf8(b.caption), t);
        // The kind of means and the default mark are placed after this box but have no entry in
        // kBoxes, so takeEntries and showFields treat them separately.
        if (QLatin1String(b.name) == QLatin1String("vrash")) {
            meansLabel_ = new QLabel(QStringLiteral("ТипСр.:"), fields_);
            meansLabel_->installEventFilter(this);
            meansCode_ = new QLabel(fields_);
            meansCode_->setObjectName(QStringLiteral("lblMeans"));
            meansCode_->setToolTip(QStringLiteral(" Тип Средств "));
            grid->addRow(meansLabel_, meansCode_);
            defLabel_ = new QLabel(QStringLiteral("Автовыбор:"), fields_);
            defLabel_->installEventFilter(this);
            chkDef_ = new QCheckBox(fields_);
            chkDef_->setObjectName(QStringLiteral("chkDef"));
            chkDef_->setFocusPolicy(Qt::ClickFocus);
            chkDef_->setToolTip(
                QStringLiteral(" Если стоит галочка, то данное подразделение будет проставляться "
                               "автоматически при разнесении операций "));
            grid->addRow(defLabel_, chkDef_);
        }
    }
    body->addWidget(fields_, 1);
    outer->addLayout(body);

    list_->moved = [this](int row) { form_.listRowChanged(row); };
    connect(cmdNew_, &QPushButton::clicked, this, [this] {
        // This button also saves, and the form sees its own fields rather than the boxes, so the
        // entries go over first. While browsing the call does nothing.
        takeEntries();
        form_.cmdNew();
        showForm();
    });
    connect(cmdChange_, &QPushButton::clicked, this, [this] {
        form_.cmdChange();
        showForm();
    });
    // No entries are taken here: during an edit this button cancels, and what was typed is to be
    // dropped.
    connect(cmdDelete_, &QPushButton::clicked, this, [this] {
        form_.cmdDelete();
        showForm();
    });
    connect(cmdPrint_, &QToolButton::clicked, this, [this] { form_.print(); });
    connect(cmdClose_, &QToolButton::clicked, this, [this] { reject(); });
    auto leave = [this](const char* name, void (form_sprpodrb::*rule)()) {
        connect(field(name), &QLineEdit::editingFinished, this, [this, rule] {
            // A box left as an edit is abandoned keeps the emptied entries.
            if (!form_.editing()) {
                return;
            }
            // The rule works on the form's fields, so the box is copied in before it and written
            // back after it.
            takeEntries();
            (form_.*rule)();
            showFields();
        });
    };
    leave("kod", &form_sprpodrb::leaveKod);
    leave("pnsch", &form_sprpodrb::leavePnsch);
    leave("pnsch2", &form_sprpodrb::leavePnsch2);
    auto lookup = [this](const char* name, form_sprpodrb::Lookup which) {
        connect(field(name), &controls::base_text::lookupRequested, this, [this, which](int, int) {
            // The lookup ends in showForm, which rewrites the boxes; without this step, text typed
            // in the others would revert to the form's older values.
            takeEntries();
            form_.pick(which);
            showForm();
        });
    };
    lookup("razdel", form_sprpodrb::Lookup::Razdel);
    lookup("cstat", form_sprpodrb::Lookup::Cstat);
    lookup("vrash", form_sprpodrb::Lookup::Vrash);
    meansCode_->installEventFilter(this);
    // The numbers and codes are retyped whole rather than edited.
    for (const char* name : {"pninn", "pnsch", "pnsch2", "cKod1", "cKod2", "pnnmb", "cPPP"}) {
        field(name)->installEventFilter(this);
    }
    // razdelName() takes no argument and reads the form's state, so the typed section is stored
    // before the name is asked for. This keeps the name in step with typing, without waiting for
    // the box to be left.
    connect(field("razdel"), &QLineEdit::textChanged, this, [this](const QString& t) {
        form_.fields.razdel = t;
        razdelName_->setText(form_.razdelName());
    });
    form_.changed = [this] { showForm(); };
    setFixedSize(1180, 600);
    showForm();
}

controls::base_text* SprpodrbDialog::text(const char* name, QWidget* parent) {
    auto* t = new controls::base_text(session_.oadm, parent);
    t->setObjectName(QString::fromLatin1(name));
    texts_.push_back(t);
    return t;
}

// Gives null for a name that text() never registered. The callers here use the result untested, so
// their names must be in kBoxes.
controls::base_text* SprpodrbDialog::field(const char* name) const {
    for (auto* t : texts_) {
        if (t->objectName() == QLatin1String(name)) {
            return t;
        }
    }
    return nullptr;
}

// Does nothing while browsing, so the boxes cannot overwrite the form's fields then. The kind of
// means is not collected, since its id is held by the form alone.
void SprpodrbDialog::takeEntries() {
    if (!form_.editing()) {
        return;
    }
    for (auto* t : texts_) {
        if (QString* m = member(form_.fields, t->objectName())) {
            *m = t->text();
        }
    }
    form_.fields.fl_def = chkDef_->isChecked();
}

// The fields are shown first because that enables or disables the widgets, and Qt does not give
// focus to a disabled one.
void SprpodrbDialog::showForm() {
    showFields();
    switch (form_.focus()) {
        case form_sprpodrb::Field::List:
            list_->setFocus();
            break;
        case form_sprpodrb::Field::Razdel:
            field("razdel")->setFocus();
            break;
        case form_sprpodrb::Field::Kod:
            field("kod")->setFocus();
            break;
        case form_sprpodrb::Field::Org:
            field("org")->setFocus();
            break;
    }
}

void SprpodrbDialog::showFields() {
    const bool editing = form_.editing();
    for (auto* t : texts_) {
        if (QString* m = member(form_.fields, t->objectName())) {
            // Keeps this write from reaching the textChanged handler of the section box, which is
            // meant for typing; the section's name is therefore set separately below.
            const QSignalBlocker quiet(t);
            t->setText(*m);
        }
        t->setEnabled(editing);
    }
    razdelName_->setText(form_.fields.razdel.isEmpty() ? QString() : form_.razdelName());
    meansCode_->setText(form_.meansCode());
    chkDef_->setChecked(form_.fields.fl_def);
    chkDef_->setEnabled(editing);
    cmdNew_->setText(form_.newCaption());
    cmdDelete_->setText(form_.deleteCaption());
    cmdChange_->setEnabled(!editing);
    list_->setEnabled(!editing);
    list_->setFixedWidth(form_.listWidth());
    list_->showCursor();
}

void SprpodrbDialog::orgrefresh() {
    form_.orgrefresh();
}

// Selecting on focus works in any state and lets the event pass on. The mouse gestures on the
// labels need an edit in progress and consume the event by returning true.
bool SprpodrbDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* t = qobject_cast<controls::base_text*>(watched)) {
            // Deferred because the filter runs before the box handles the event, and a mouse click
            // that brought the focus would clear the selection again. With the box as context, the
            // call is dropped if the box is destroyed.
            QTimer::singleShot(0, t, [t] { t->selectAll(); });
        }
    }
    // The labels are not disabled while browsing, so this test is what keeps clicks on them from
    // changing the record.
    if (!form_.editing()) {
        return QDialog::eventFilter(watched, event);
    }
    if (watched == defLabel_ && event->type() == QEvent::MouseButtonRelease) {
        chkDef_->toggle();
        return true;
    }
    if ((watched == meansLabel_ || watched == meansCode_) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        takeEntries();
        form_.pick(form_sprpodrb::Lookup::Means);
        showForm();
        return true;
    }
    // Clears the one label instead of calling showFields, which would put older values over text
    // not yet taken from the boxes.
    if (watched == meansLabel_ && event->type() == QEvent::MouseButtonDblClick) {
        form_.clearMeans();
        meansCode_->clear();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Shortcuts click the buttons, so they follow the same path as the mouse, and a disabled button
// ignores them. During an edit Ctrl+S goes to the first button and Esc to the delete button,
// matching the captions these carry then.
void SprpodrbDialog::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool editing = form_.editing();
    if (editing && ((ctrl && event->key() == Qt::Key_S) || event->key() == Qt::Key_Escape)) {
        (event->key() == Qt::Key_Escape ? cmdDelete_ : cmdNew_)->click();
        return;
    }
    if (!editing && ctrl &&
        (event->key() == Qt::Key_N || event->key() == Qt::Key_M ||
         event->key() == Qt::Key_Delete)) {
        (event->key() == Qt::Key_N   ? cmdNew_
         : event->key() == Qt::Key_M ? cmdChange_
                                     : cmdDelete_)
            ->click();
        return;
    }
    // QDialog would take Esc as a reject and close the window.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1) {
        return;  // browsing: Esc and F1 do nothing
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vorn::reference
