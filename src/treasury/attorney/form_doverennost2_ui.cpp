/*
 * Shows three windows over the plain form classes: the power of attorney, one goods line and the
 * passport of the employee. Each constructor fills its boxes from the form, and the button
 * handlers copy the boxes back before calling a method of the form, so the form does the work and
 * the window only reflects it. The main window opens the other two through execDialog_, from the
 * goods panel and the passport button. Some methods of the form rewrite its texts, and after them
 * the handlers refresh the boxes. The windows hold references to their forms, so a form must
 * outlive its window.
 */
#include "treasury/attorney/form_doverennost2_ui.h"

#include "shell/services/session.h"
#include "treasury/records/editor_boxes_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/controls/window_keys_ui.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/m_grid_panel_ui.h"
#include "ui/panels/m_slovar_panel_ui.h"
#include "ui/panels/panel_utility_ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

// A date in words ("27 Сентября 2026") with the panel's two buttons.
constexpr int kDatePanelWidth = 180;

}  // namespace

// --- the goods line ---------------------------------------------------------------------

std::optional<Quantity> DoverennostNaimDialog::readQuantity(const QString& text) {
    // Blanks are dropped and a comma counts as the decimal point, so "1 234,5" is read as
    // "1234.5".
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // At most six digits before the point and three after it. A sign, a seventh digit or a fourth
    // decimal is refused, not rounded. Both halves may be missing, so an empty box reads as zero.
    static const QRegularExpression shape(QStringLiteral("^(\\d{0,6})(?:\\.(\\d{0,3}))?$"));
    const auto m = shape.match(t);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const std::int64_t whole = m.captured(1).toLongLong();
    // The decimals are filled up on the right to thousandths: "5" becomes 500, "05" becomes 50 and
    // nothing becomes 0. For 1234.5 the result is 1234 * 1000 + 500 = 1234500 units.
    const std::int64_t part = (m.captured(2) + QStringLiteral("000")).left(3).toLongLong();
    return Quantity::fromUnits(whole * 1000 + part);
}

DoverennostNaimDialog::DoverennostNaimDialog(form_doverennost_naim& form, shell::Session& session,
                                             QWidget* parent)
    : QDialog(parent), form_(form), session_(session) {
    setObjectName(QStringLiteral("form_doverennost_naim"));
    setWindowTitle(form_doverennost_naim::kCaption);
    auto* g = new QGridLayout(this);
    naimenovanie = lineBox(this, "naimenovanie", 254);
    naimenovanie->setMinimumWidth(360);
    naimenovanie->setText(form.naimenovanie);
    M_slovar_panel1 =
        new panels::m_slovar_panel(session, panels::DictionaryPanelState::Flavour::Panel, this);
    M_slovar_panel1->setObjectName(QStringLiteral("M_slovar_panel1"));
    M_slovar_panel1->setMinimumWidth(200);
    panels::DictionaryPanelState& units = M_slovar_panel1->state();
    units.m_cSelectText = [](const panels::DictionaryNames&) {
        return panels::BoundSql{form_doverennost_naim::unitsQuery(), {}};
    };
    units.m_cNameCursor = QStringLiteral("edizm_doverennost");
    units.m_setbuttonvisible(panels::DictionaryPanelState::Clear);
    // Done before onChange is set, so showing the stored unit cannot overwrite form_.ed_izm.
    M_slovar_panel1->Init(double(form.unitKey()));
    // Only a choice of the user changes the unit: a line whose unit has left the book keeps it.
    units.onChange = [this] { form_.ed_izm = M_slovar_panel1->state().comboValue().trimmed(); };
    kol_vo = lineBox(this, "kol_vo", 11);
    kol_vo->setInputMask(QString());
    // Units are thousandths: 1234500 is shown as "1234.500", a form readQuantity() accepts again.
    kol_vo->setText(QString::number(double(form.kol_vo.units()) / 1000.0, 'f', 3));
    g->addWidget(new QLabel(QStringLiteral("Наименование:"), this), 0, 0);
    g->addWidget(naimenovanie, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ед. измерения:"), this), 1, 0);
    g->addWidget(M_slovar_panel1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Количество:"), this), 2, 0);
    g->addWidget(kol_vo, 2, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cmdSave = formButton(this, "cmdSave", "Сохранить");
    cmdCancel = formButton(this, "cmdCancel", " Отмена");
    row->addWidget(cmdSave);
    row->addWidget(cmdCancel);
    g->addLayout(row, 3, 0, 1, 2);
    connect(cmdSave, &QPushButton::clicked, this, &DoverennostNaimDialog::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    controls::takeProgramKeys(*this);
}

// The quantity is checked before anything is copied, so a refused one leaves the form as it was.
// The unit is not read here, because onChange has already put it into the form.
void DoverennostNaimDialog::save() {
    const auto q = readQuantity(kol_vo->text());
    if (!q) {
        session_.ui().messageBox(QStringLiteral("Количество указывается числом до 999 999.999"),
                                 ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
        kol_vo->setFocus();
        return;
    }
    form_.naimenovanie = naimenovanie->text();
    form_.kol_vo = *q;
    form_.save();
    // A line the database did not take: the handler has said why, and the window stays with
    // what was typed.
    if (form_.saved()) {
        accept();
    }
}

// --- the passport ------------------------------------------------------------------------

DoverennostPasportDialog::~DoverennostPasportDialog() {
    // The panel works through the utility object: it goes first.
    delete M_date_panel1;
}

// The utility object is made in the initialiser list, as the date panel built in the body takes
// ad_main_functions1 from it.
DoverennostPasportDialog::DoverennostPasportDialog(form_doverennost_pasport& form,
                                                   shell::Session& session, QWidget* parent)
    : QDialog(parent),
      form_(form),
      session_(session),
      utility_(std::make_unique<panels::PanelUtility>(session, this)) {
    setObjectName(QStringLiteral("form_doverennost_pasport"));
    setWindowTitle(form_doverennost_pasport::kCaption);
    auto* g = new QGridLayout(this);
    dolgnost = lineBox(this, "dolgnost", 100);
    seria = lineBox(this, "seria", 10);
    nomer = lineBox(this, "nomer", 20);
    M_date_panel1 = new panels::m_date_panel(utility_->ad_main_functions1, this);
    M_date_panel1->setObjectName(QStringLiteral("M_date_panel1"));
    refuseImpossibleDates(*M_date_panel1, session.ui());
    M_date_panel1->setMinimumWidth(kDatePanelWidth);
    kem_vidan = new QPlainTextEdit(this);
    kem_vidan->setObjectName(QStringLiteral("kem_vidan"));
    kem_vidan->setMaximumHeight(70);
    txtPadej_datel = lineBox(this, "txtPadej_datel", 150);
    txtPadej_datel->setToolTip(form_doverennost_pasport::kDativeTip);
    txtPadej_datel->setMinimumWidth(320);
    // The form must already have been opened for its employee: the boxes are filled once, here,
    // from what it holds.
    const Passport& p = form.shown;
    dolgnost->setText(p.dolgnost);
    seria->setText(p.seria);
    nomer->setText(p.nomer);
    M_date_panel1->Init(shell::XValue(p.date_vidachi));
    kem_vidan->setPlainText(p.kem_vidan);
    txtPadej_datel->setText(p.padej_datel);
    // r moves on with the last box of each row. The series and the number share one row of four
    // columns, so the other long boxes span three columns to end at the same edge.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Должность"), this), r, 0);
    g->addWidget(dolgnost, r++, 1, 1, 3);
    // The first letter of the caption is the Latin c, as the window has always shown it.
    g->addWidget(new QLabel(QStringLiteral("cерия"), this), r, 0);
    g->addWidget(seria, r, 1);
    g->addWidget(new QLabel(QStringLiteral("номер"), this), r, 2);
    g->addWidget(nomer, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Дата выдачи"), this), r, 0);
    g->addWidget(M_date_panel1, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Кем выдан"), this), r, 0);
    g->addWidget(kem_vidan, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Дательный падеж"), this), r, 0);
    g->addWidget(txtPadej_datel, r++, 1, 1, 3);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cmdSave = formButton(this, "cmdSave", "Сохранить");
    cmdCancel = formButton(this, "cmdCancel", " Отмена");
    row->addWidget(cmdSave);
    row->addWidget(cmdCancel);
    g->addLayout(row, r, 0, 1, 4);
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        // The boxes go straight into the form, even if the length check below then refuses. That
        // does no harm to a second try, since each click copies all of them again; only
        // form_.save() stores them.
        Passport& s = form_.shown;
        s.dolgnost = dolgnost->text();
        s.seria = seria->text();
        s.nomer = nomer->text();
        s.date_vidachi = M_date_panel1->committedDate();
        // The box has no limit of its own: a longer text is refused, not cut.
        if (kem_vidan->toPlainText().size() > form_doverennost_pasport::kIssuedByWidth) {
            session_.ui().messageBox(QStringLiteral("\"Кем выдан\" - не более %1 символов")
                                         .arg(form_doverennost_pasport::kIssuedByWidth),
                                     ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
            kem_vidan->setFocus();
            return;
        }
        s.kem_vidan = kem_vidan->toPlainText();
        s.padej_datel = txtPadej_datel->text();
        // A save the database refused (the handler has said so) keeps what was typed.
        if (!form_.save()) {
            return;
        }
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    controls::takeProgramKeys(*this);
}

// --- the power of attorney ---------------------------------------------------------------

Doverennost2Dialog::Doverennost2Dialog(form_doverennost2& form, shell::Session& session,
                                       QWidget* parent, ExecDialog execDialog)
    : QDialog(parent),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      lookup_(session, this, execDialog_),
      records_(session, this, nullptr, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_doverennost2"));
    // A copy also counts as new, so the copy flag has to be asked inside that branch to get its
    // own title.
    const QString mode =
        form.isNew() ? (form._fcopy ? QStringLiteral("Копирование:") : QStringLiteral("Создание:"))
                     : QStringLiteral("Редактирование:");
    setWindowTitle(mode + form_doverennost2::kCaption);
    // Comes before the date panels, which the helper below builds on its ad_main_functions1.
    utility_ = std::make_unique<panels::PanelUtility>(session, this);
    const auto date = [&](const char* name) {
        auto* d = new panels::m_date_panel(utility_->ad_main_functions1, this);
        d->setObjectName(QString::fromLatin1(name));
        d->setMinimumWidth(kDatePanelWidth);
        refuseImpossibleDates(*d, session_.ui());
        return d;
    };
    txtNomer_dover = lineBox(this, "txtNomer_dover", form_doverennost2::kNumberWidth);
    txtNomer_dover->setMinimumWidth(80);
    // Lets in no more than six digits while typing; pastes are dealt with separately in the next
    // statement.
    txtNomer_dover->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,6}")), txtNomer_dover));
    controls::refuseNonDigitPastes(*txtNomer_dover);
    // The numbers do not follow the layout: M_date_panel2 holds the date of issue, M_date_panel1
    // the last day of validity, and M_date_panel3 the date of the basis document.
    M_date_panel2 = date("M_date_panel2");
    M_date_panel1 = date("M_date_panel1");
    Cls_text_an1 = new controls::cls_text_an(context_, this);
    Cls_text_an1->setObjectName(QStringLiteral("Cls_text_an1"));
    // The same kind of item that form_doverennost2::setEmployee() searches. The two must agree, or
    // a picked employee would not be found by the form.
    Cls_text_an1->set_an(QStringLiteral("04"));
    Cls_text_an1->Cls_text1->save_caption = form_doverennost2::kEmployeesCaption;
    Cls_text_an1->Base_text2->hide();
    // The row of the grid brings its own caption, "Сотрудник:".
    Cls_text_an1->Cls_text1->Label1->hide();
    Cls_text_an1->setMinimumSize(420, 24);
    txtVidana = lineBox(this, "txtVidana", 254);
    // Here too the numbers mislead: the control ending in 2 is the payer and the one ending in 1
    // is the supplier.
    Cls_txt_spr_bankrek2 = new controls::cls_txt_spr_bankrek(context_, records_, this);
    Cls_txt_spr_bankrek1 = new controls::cls_txt_spr_bankrek(context_, records_, this);
    for (auto* b : {Cls_txt_spr_bankrek2, Cls_txt_spr_bankrek1}) {
        b->setMinimumSize(420, 24);
    }
    txtNa_poluchenie = lineBox(this, "txtNa_poluchenie", 254);
    txtDocument = lineBox(this, "txtDocument", 254);
    txtNomer_dok = lineBox(this, "txtNomer_dok", 50);
    M_date_panel3 = date("M_date_panel3");
    M_grid_panel1 = new panels::m_grid_panel(session, panels::GridPanelState::Flavour::Panel, this);
    M_grid_panel1->m_Label->setText(QStringLiteral("Список наименований"));
    M_grid_panel1->setMinimumHeight(180);
    cmdPasport = formButton(this, "cmdPasport", " Паспортные данные");
    cmdSave = formButton(this, "cmdSave", "Сохранить");
    cmdCancel = formButton(this, "cmdCancel", " Отмена");
    cmdPrint = formButton(this, "cmdPrint", " Печать");

    auto* g = new QGridLayout;
    int r = 0;
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Доверенность №"), this));
    head->addWidget(txtNomer_dover);
    head->addWidget(new QLabel(QStringLiteral("от"), this));
    head->addWidget(M_date_panel2);
    head->addWidget(new QLabel(QStringLiteral("Действительна по:"), this));
    head->addWidget(M_date_panel1);
    head->addStretch(1);
    g->addLayout(head, r++, 0, 1, 2);
    // Each call takes the next row of the grid through the shared r, so the order of the calls is
    // the order on the screen.
    const auto labelled = [&](const char* caption, QWidget* w) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
        g->addWidget(w, r++, 1);
    };
    labelled("Сотрудник:", Cls_text_an1);
    labelled("Выдана:", txtVidana);
    labelled("Плательщик", Cls_txt_spr_bankrek2);
    labelled("Поставщик", Cls_txt_spr_bankrek1);
    labelled("На получение от:", txtNa_poluchenie);
    auto* basis = new QHBoxLayout;
    basis->addWidget(txtDocument, 1);
    basis->addWidget(new QLabel(QStringLiteral("№"), this));
    basis->addWidget(txtNomer_dok);
    basis->addWidget(new QLabel(QStringLiteral("от"), this));
    basis->addWidget(M_date_panel3);
    g->addWidget(new QLabel(QStringLiteral("По документу:"), this), r, 0);
    g->addLayout(basis, r++, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addWidget(M_grid_panel1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPasport);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(760, 560);

    // The boxes as the form holds them; the reactions of the pickers then keep the texts.
    txtNomer_dover->setText(form.txtNomer_dover);
    M_date_panel2->Init(shell::XValue(form.date_ot));
    M_date_panel1->Init(shell::XValue(form.date_do));
    // The pickers are filled before the handlers below are attached. Otherwise setEmployee() and
    // setSupplier() would run during the filling and replace the stored "Выдана:" and "На
    // получение от:" with looked-up names.
    Cls_text_an1->set_value(form.employeeCode);
    Cls_txt_spr_bankrek2->set_value(db::Value(form.payerKey));
    Cls_txt_spr_bankrek1->set_value(db::Value(form.supplierKey));
    txtDocument->setText(form.txtDocument);
    txtNomer_dok->setText(form.txtNomer_dok);
    M_date_panel3->Init(shell::XValue(form.date_doc_ot));
    showTexts();

    // The number passes through the form and comes back padded: "42" is shown as "000042" once the
    // box is left.
    connect(txtNomer_dover, &QLineEdit::editingFinished, this, [this] {
        form_.txtNomer_dover = txtNomer_dover->text();
        form_.numberLeft();
        txtNomer_dover->setText(form_.txtNomer_dover);
    });
    // The control's own check is kept and run first; the form then takes the code as the control
    // has left it. Replacing it without this call would lose whatever the control does there.
    auto employeeCheck = Cls_text_an1->Cls_text1->Base_text1->check;
    Cls_text_an1->Cls_text1->Base_text1->check = [this, employeeCheck] {
        if (employeeCheck) {
            employeeCheck();
        }
        form_.setEmployee(Cls_text_an1->get_value());
        txtVidana->setText(form_.txtVidana);
    };
    // Chained in the same way. The form is told whatever the value of chosen, so clearing the
    // supplier also empties "На получение от:".
    auto supplierValid = Cls_txt_spr_bankrek1->Cls_txt_spr1->valid;
    Cls_txt_spr_bankrek1->Cls_txt_spr1->valid = [this, supplierValid](bool chosen) {
        if (supplierValid) {
            supplierValid(chosen);
        }
        form_.setSupplier(Cls_txt_spr_bankrek1->key());
        txtNa_poluchenie->setText(form_.txtNa_poluchenie);
    };
    auto payerValid = Cls_txt_spr_bankrek2->Cls_txt_spr1->valid;
    Cls_txt_spr_bankrek2->Cls_txt_spr1->valid = [this, payerValid](bool chosen) {
        if (payerValid) {
            payerValid(chosen);
        }
        // No box needs refreshing here: the payer's name is used by the print and has no text of
        // its own in the window.
        form_.setPayer(Cls_txt_spr_bankrek2->key());
    };

    // The panel gets its query and its add, edit and delete actions here, before Init() below. The
    // line form and its window live only for this call, so execDialog_ must not return before the
    // window is closed: line.saved() is read straight after it.
    form.describeLines(M_grid_panel1->state(),
                       [this](std::int64_t lineId, int mode, std::int64_t dovKey,
                              bool copy) -> std::optional<int> {
                           form_doverennost_naim line(session_.database(), session_.ui());
                           line.open(lineId, mode, dovKey, copy);
                           DoverennostNaimDialog dialog(line, session_, this);
                           execDialog_(dialog);
                           // The grid reloads on the line it stood on, or on the edited one.
                           return line.saved() && mode == 1 && !copy
                                      ? std::optional<int>(int(lineId))
                                      : std::nullopt;
                       });
    M_grid_panel1->m_button_visible(
        QStringLiteral("init добавить редактировать копировать удалить"));
    M_grid_panel1->Init();

    connect(cmdPasport, &QPushButton::clicked, this, [this] {
        // The boxes are taken first, so that the employee's code is the one on the screen, even if
        // its box has not been checked yet.
        takeBoxes();
        form_.cmdPasport([this](std::int64_t id_sotr) {
            form_doverennost_pasport passport(session_.database());
            // Loads the passport before the window is built, as the constructor reads the values
            // at once.
            passport.open(id_sotr);
            DoverennostPasportDialog dialog(passport, session_, this);
            execDialog_(dialog);
        });
        // form_.cmdPasport() runs the employee's reaction at its end, which may have put the
        // dative form into the text.
        txtVidana->setText(form_.txtVidana);
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        takeBoxes();
        // The window closes on saved(), not on the returned value: a stored edit returns nothing,
        // just as a failed write does. After a failure the window stays open with what was typed.
        const auto saved = form_.save();
        if (form_.saved()) {
            result_ = saved;
            accept();
        }
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        takeBoxes();
        form_.print();
        // Printing validates the employee anew and can replace a hand-typed text, so the box is
        // brought in line with what was printed.
        txtVidana->setText(form_.txtVidana);
    });
    connect(cmdCancel, &QPushButton::clicked, this, &Doverennost2Dialog::reject);
    // The shortcuts press the buttons, so keyboard and mouse go through the same handlers,
    // takeBoxes() included.
    pressOn(this, QKeySequence(Qt::CTRL | Qt::Key_S), cmdSave);
    pressOn(this, QKeySequence(Qt::CTRL | Qt::Key_P), cmdPrint);
    controls::takeProgramKeys(*this);
}

// Left to Qt, child widgets are deleted by the base class destructor, which runs after members
// such as utility_ are already destroyed; hence the explicit deletes. Deleting a child also takes
// it out of its parent, so none is deleted twice.
Doverennost2Dialog::~Doverennost2Dialog() {
    // The panel calls the form's descriptions, the date panels the utility object: they go
    // before both do.
    delete M_grid_panel1;
    delete M_date_panel1;
    delete M_date_panel2;
    delete M_date_panel3;
}

// These two are the texts that the reactions of the form rewrite; the other boxes change only by
// the user's hand or in their own handlers.
void Doverennost2Dialog::showTexts() {
    txtVidana->setText(form_.txtVidana);
    txtNa_poluchenie->setText(form_.txtNa_poluchenie);
}

// Brings the form up to date with the screen before saving, printing or opening the passport. The
// payer and the supplier are not read here: their handlers pass each change to the form as it
// happens.
void Doverennost2Dialog::takeBoxes() {
    form_.txtNomer_dover = txtNomer_dover->text();
    form_.date_ot = M_date_panel2->committedDate();
    form_.date_do = M_date_panel1->committedDate();
    form_.employeeCode = Cls_text_an1->get_value().trimmed();
    form_.txtVidana = txtVidana->text();
    form_.txtNa_poluchenie = txtNa_poluchenie->text();
    form_.txtDocument = txtDocument->text();
    form_.txtNomer_dok = txtNomer_dok->text();
    form_.date_doc_ot = M_date_panel3->committedDate();
    // The employee's key is the item of the code shown, without its reaction on the texts.
    const QString vidana = form_.txtVidana;
    // setEmployee() also overwrites txtVidana, so the text is put aside and restored. Without
    // that, a wording typed by hand would be lost on every save.
    form_.setEmployee(form_.employeeCode);
    form_.txtVidana = vidana;
}

void Doverennost2Dialog::reject() {
    // " Отмена", Esc and the close box alike: the unsaved lines go.
    if (!form_.saved()) {
        // For a new power of attorney or a copy this gives -1, for an edited one its id. After a
        // successful save nothing may be cancelled, and result_ keeps what save() returned.
        result_ = form_.cancel();
    }
    QDialog::reject();
}

std::optional<int> openDoverennost2(shell::Session& session, std::int64_t id, int mode, bool copy,
                                    QWidget* parent, const ExecDialog& execDialog) {
    // The form is declared before the window and so destroyed after it; the callbacks of the goods
    // panel and the references in the window stay valid to the end. open() has to come before the
    // window is built, because the constructor reads the title, the boxes and the key of the lines
    // from the form.
    form_doverennost2 form(session);
    form.open(id, mode, copy);
    Doverennost2Dialog dialog(form, session, parent, execDialog);
    execDialog(dialog);
    return dialog.result();
}

}  // namespace vorn::treasury
