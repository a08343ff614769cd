/*
 * Shows the two line editors as modal windows over the plain forms and hands out the functions
 * that run them. Each constructor builds the boxes, fills them from a form already opened and only
 * then connects the signals. On OK the boxes are read back into the form, whose own ok() checks
 * and stores the line; the window closes if that succeeds and otherwise stays open. The goods
 * window also passes its numbers through the form whenever the sum or price box is left. The
 * caller learns the result from the form's m_return_value.
 */
#include "treasury/contracts/contract_line_editors_ui.h"

#include "reference/editor_keys_ui.h"
#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_doh_ui.h"
#include "ui/controls/cls_text_koran_ui.h"
#include "ui/controls/cls_text_kosgu_ui.h"
#include "ui/controls/cls_txt_spr_sprmat_ui.h"
#include "ui/controls/cls_txt_spr_ui.h"
#include "ui/controls/cls_txt_tree_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/placement_ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

// The edit forms open 20 to the left of and 10 above the point they are given.
constexpr int kEditDx = 20;
constexpr int kEditDy = 10;

// The labels stand in the order of financingSums(): month i captions txtSums[i], and plan year i
// below captions txtSums[12 + i].
const char* const kMonths[] = {
    "январь:", "февраль:", "март:",     "апрель:",  "май:",    "июнь:",
    "июль:",   "август:",  "сентябрь:", "октябрь:", "ноябрь:", "декабрь:"};
const char* const kPlanYears[] = {
    "первый год:", "второй год:", "третий год:", "четвертый год:", "пятый год:"};

QLabel* label(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

controls::base_sum* amountBox(shell::Session& session, QWidget* parent, const QString& name) {
    auto* s = new controls::base_sum(session.oadm, session.ui(), parent);
    s->setObjectName(name);
    return s;
}

// Quantities have three decimals where amounts have two, so this box needs its own mask, and its
// values are set with scale 3.
controls::base_sum* quantityBox(shell::Session& session, QWidget* parent) {
    auto* s = amountBox(session, parent, QStringLiteral("txtKolm"));
    s->set_null_value(Quantity());
    s->set_inputmask(controls::kQuantityMask);
    return s;
}

// The code reference window over `edizm`, as the unit boxes open it.
controls::CodeBook unitBook() {
    controls::CodeBook b;
    b.save_field1 = QStringLiteral("kod");
    b.save_field2 = QStringLiteral("im");
    b.save_table = QStringLiteral("edizm");
    b.save_order = QStringLiteral("kod");
    b.save_caption = QStringLiteral("единицы измерения");
    b.save_maskkod = QStringLiteral("999");
    b.save_lenghtkod = QStringLiteral("3");
    b.save_lenghtim = QStringLiteral("10");
    return b;
}

// A y of 0 counts as no position: for the point (300, 0) the window is left where it would open by
// itself. Callers that hold a plain QPoint can thus pass an empty one.
void placeAt(QWidget* window, std::optional<QPoint> at) {
    if (at && at->y() != 0) {
        controls::moveNear(window, *at, kEditDx, kEditDy);
    }
}

}  // namespace

// The unit boxes hold a name, while the reference window works by code. The shown name is
// therefore turned into a code to stand on, and the chosen code back into a name. Nothing is
// returned when the choice is cancelled or the chosen code has no row, and the callers then leave
// their box alone.
std::optional<QString> chooseUnit(controls::CodeLookup& lookup, db::Database& db,
                                  const QString& shown) {
    controls::LookupRequest request;
    request.book = unitBook();
    // A name typed by hand may match no row; the request then goes out without a code, and the
    // window still opens.
    if (auto code = db.scalar(u"SELECT kod FROM edizm WHERE rtrim(im) = ? ORDER BY c_tab LIMIT 1",
                              {shown.trimmed()})) {
        request.code = code->text().trimmed();
    }
    auto chosen = lookup.choose(request);
    if (!chosen) {
        return std::nullopt;
    }
    auto name = db.scalar(u"SELECT im FROM edizm WHERE rtrim(kod) = ? ORDER BY c_tab LIMIT 1",
                          {chosen->trimmed()});
    return name ? std::optional<QString>(name->text().trimmed()) : std::nullopt;
}

// --- the financing line -----------------------------------------------------------------

DogovorCenaDialog::DogovorCenaDialog(form_dogovor_cena& form, shell::Session& session,
                                     QWidget* parent, ExecDialog execDialog)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      lookup_(session, this, execDialog_),
      trees_(session, this, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    // The execDialog parameter has been moved from by now; code in this body has to use the member
    // execDialog_.
    setObjectName(QStringLiteral("form_dogovor_cena"));
    setWindowTitle(kLineEditorCaption);
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    // The size the control was built with becomes its minimum, so the layout cannot squeeze it.
    // The other composite controls here are treated alike.
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    txtYear = amountBox(session, this, QStringLiteral("txtYear"));
    txtYear->set_null_value(0);
    txtYear->set_inputmask(controls::kWholeMask);
    txtCena = amountBox(session, this, QStringLiteral("txtCena"));
    cboTypeKbk = new QComboBox(this);
    cboTypeKbk->setObjectName(QStringLiteral("cboTypeKbk"));
    // The item data holds the bare code that the form stores. The captions are padded for display,
    // so reading and comparing go through the data and not the text.
    cboTypeKbk->addItem(QStringLiteral(" 10 - расходы "), QStringLiteral("10"));
    cboTypeKbk->addItem(QStringLiteral(" 31 - ИВФДБ   "), QStringLiteral("31"));
    cboTypeKbk->addItem(QStringLiteral(" 32 - ИВнФДБ  "), QStringLiteral("32"));

    codePanels = new QStackedWidget(this);
    auto* budget = new QWidget(codePanels);
    Cls_text_fkr1 = new controls::cls_text_fkr(context_, false, budget);
    Cls_text_kvr1 = new controls::cls_text_kvr(context_, false, budget);
    Cls_text_podr1 = new controls::cls_text_podr(context_, false, budget);
    Cls_text_ekr1 = new controls::cls_text_ekr(context_, false, budget);
    Cls_text_kcsr1 = new controls::cls_text_kcsr(context_, false, budget);
    for (controls::CodePicker* p : std::initializer_list<controls::CodePicker*>{
             Cls_text_fkr1, Cls_text_kvr1, Cls_text_podr1, Cls_text_ekr1, Cls_text_kcsr1}) {
        p->Cls_text1->Label2->hide();
        p->setMinimumSize(p->size());
    }
    {
        auto* g = new QGridLayout(budget);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(Cls_text_ekr1, 0, 0);
        g->addWidget(Cls_text_fkr1, 0, 1);
        g->addWidget(Cls_text_kcsr1, 1, 0);
        g->addWidget(Cls_text_kvr1, 1, 1);
        g->addWidget(Cls_text_podr1, 2, 0);
    }
    auto* source = new QWidget(codePanels);
    Cls_text_doh1 = new controls::cls_text_doh(context_, source);
    Cls_text_doh1->clear_values(QStringLiteral("И"));
    Cls_text_doh1->flag_ChangeVariant = false;
    Cls_text_doh1->setMinimumSize(Cls_text_doh1->size());
    (new QVBoxLayout(source))->addWidget(Cls_text_doh1);
    // The order matters: showType() picks the pages by index, 0 for the budget codes and 1 for the
    // source code.
    codePanels->addWidget(budget);
    codePanels->addWidget(source);

    txtAddKlass = new controls::base_text(session.oadm, this);
    txtAddKlass->setObjectName(QStringLiteral("txtAddKlass"));
    txtAddKlass->setMaxLength(20);
    txtNote = new QLineEdit(this);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setMaxLength(254);
    controls::refuseLongPastes(*txtNote);
    txtKolm = quantityBox(session, this);
    txtEdizm = new controls::base_text(session.oadm, this);
    txtEdizm->setObjectName(QStringLiteral("txtEdizm"));
    txtEdizm->setMaxLength(20);
    Cls_txt_tree_okp1 =
        new controls::cls_txt_tree_okp(session.database(), session.pub, session.oadm, trees_, this);
    Cls_txt_tree_okp1->setMinimumSize(Cls_txt_tree_okp1->size());
    // Each box is named after its column and has the index of the form's `sums`, which is what
    // lets the filling and reading loops run without a table of names.
    for (int i = 0; i < int(txtSums.size()); ++i) {
        txtSums[i] = amountBox(session, this, financingSums()[i]);
    }
    cmdOk = shell::button(this, "cmdOk", QStringLiteral("  ОК"));
    cmdCancel = shell::button(this, "cmdCancel", QStringLiteral(" Отмена"));

    // The row counter is advanced by the last widget of a row only, so a widget added to a row has
    // to go before the one with r++.
    auto* g = new QGridLayout;
    int r = 0;
    g->addWidget(Cls_vidb1, r++, 0, 1, 4);
    g->addWidget(label(this, QStringLiteral("Текущий финансовый год:")), r, 0);
    g->addWidget(txtYear, r, 1);
    g->addWidget(label(this, QStringLiteral("Сумма (годовая):")), r, 2);
    g->addWidget(txtCena, r++, 3);
    g->addWidget(label(this, QStringLiteral("Тип КБК:")), r, 0);
    g->addWidget(cboTypeKbk, r++, 1);
    g->addWidget(label(this, QStringLiteral("Код бюджетной классификации:")), r++, 0, 1, 4);
    g->addWidget(codePanels, r++, 0, 1, 4);
    g->addWidget(label(this, QStringLiteral("Код цели:")), r, 0);
    g->addWidget(txtAddKlass, r++, 1);
    g->addWidget(label(this, QStringLiteral("Примечание:")), r, 0);
    g->addWidget(txtNote, r++, 1, 1, 3);
    g->addWidget(label(this, QStringLiteral("Кол-во:")), r, 0);
    g->addWidget(txtKolm, r, 1);
    g->addWidget(label(this, QStringLiteral("Ед.изм.:")), r, 2);
    g->addWidget(txtEdizm, r++, 3);
    g->addWidget(Cls_txt_tree_okp1, r++, 0, 1, 4);
    auto* months = new QGroupBox(this);
    auto* m = new QGridLayout(months);
    // The months run down two blocks of six rows, each block a label column and a box column.
    // August has i = 7: row 1, label in column 2, box in column 3.
    for (int i = 0; i < 12; ++i) {
        m->addWidget(label(months, QString::fromUtf8(kMonths[i])), i % 6, (i / 6) * 2);
        m->addWidget(txtSums[i], i % 6, (i / 6) * 2 + 1);
    }
    auto* plan = new QGroupBox(QStringLiteral("На плановый период:"), this);
    auto* p = new QGridLayout(plan);
    // The plan years follow the twelve months in the same array: i = 0 is txtSums[12] and i = 4 is
    // txtSums[16], the last.
    for (int i = 0; i < 5; ++i) {
        p->addWidget(label(plan, QString::fromUtf8(kPlanYears[i])), i, 0);
        p->addWidget(txtSums[12 + i], i, 1);
    }
    auto* sums = new QHBoxLayout;
    sums->addWidget(months, 2);
    sums->addWidget(plan, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(sums);
    layout->addLayout(buttons);

    // The line as the form holds it.
    if (!form.vidb.isEmpty()) {
        // An empty kind means that the form holds no single one; the chooser then keeps its
        // initial state.
        Cls_vidb1->set_vidb(form.vidb);
    }
    Cls_text_ekr1->set_adm(form.statadm);
    Cls_text_ekr1->set_value(form.stat);
    Cls_text_fkr1->set_value(form.razdel);
    Cls_text_kcsr1->set_value(form.cstat);
    Cls_text_kvr1->set_value(form.vrash);
    // setValue takes a whole number of units and its scale. The year has scale 0; an amount of
    // 1234.50 goes in as 123450 with scale 2; a quantity of 1.5 as 1500 with scale 3. A wrong
    // scale would shift the decimal point.
    txtYear->setValue({form.i_year, 0});
    txtCena->setValue({form.cena.units(), 2});
    // findData gives -1 for a type not in the list, which would leave the box with no selection;
    // the first row is taken instead.
    cboTypeKbk->setCurrentIndex(std::max(0, cboTypeKbk->findData(form.type_kbk)));
    txtAddKlass->setText(form.add_klass);
    txtNote->setText(form.note);
    txtKolm->setValue({form.kolm.units(), 3});
    txtEdizm->setText(form.edizm);
    Cls_txt_tree_okp1->set_value(form.kod_okp);
    Cls_text_doh1->set_adm(form.istAdm);
    Cls_text_doh1->set_value(form.istCode);
    for (int i = 0; i < int(txtSums.size()); ++i) {
        txtSums[i]->setValue({form.sums[i].units(), 2});
    }
    // Called by hand because the signal is not connected yet, and because setting an index that is
    // already current emits nothing. The connections come after the filling so that loading a line
    // does not set off the handlers below.
    showType();

    connect(cboTypeKbk, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { showType(); });
    // The subdivision only helps to fill in the others: takeValues() does not read this picker,
    // and the line has no column for it. The form works out the three codes, and the pickers must
    // be refreshed from it, since on OK the pickers' contents are what counts.
    connect(Cls_text_podr1, &controls::cls_text_podr::checked, this, [this](const QString& code) {
        form_.subdivisionChosen(code);
        // For an empty code the form has changed nothing, and its fields may be older than what
        // the pickers now show, so copying them would undo the user's entries.
        if (!code.trimmed().isEmpty()) {
            Cls_text_fkr1->set_value(form_.razdel);
            Cls_text_kcsr1->set_value(form_.cstat);
            Cls_text_kvr1->set_value(form_.vrash);
        }
    });
    connect(txtAddKlass, &controls::base_text::lookupRequested, this, [this] {
        controls::LookupRequest request;
        request.book.save_field1 = QStringLiteral("kod");
        request.book.save_field2 = QStringLiteral("im");
        request.book.save_table = QStringLiteral("table_stat_dop");
        request.book.save_order = QStringLiteral("kod");
        request.book.save_caption = QStringLiteral(" дополнительные коды (подвиды)");
        request.code = txtAddKlass->text().trimmed();
        // A cancelled choice gives no value and leaves the typed code as it is.
        if (auto chosen = lookup_.choose(request)) {
            txtAddKlass->setText(chosen->trimmed());
        }
    });
    connect(txtEdizm, &controls::base_text::lookupRequested, this, [this] {
        if (auto unit = chooseUnit(lookup_, session_.database(), txtEdizm->text())) {
            txtEdizm->setText(*unit);
        }
    });
    connect(cmdOk, &QPushButton::clicked, this, &DogovorCenaDialog::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Goes through the button's click, so the key does what the mouse does, and nothing while the
    // button is disabled.
    reference::installEditorKeys(this, [this] { cmdOk->click(); });
    // The window is fitted to its finished layout and then frozen, so widgets must be added before
    // this point. The stacked pages need no later resize, since a QStackedWidget asks for room for
    // its largest page.
    adjustSize();
    setFixedSize(size());
}

// Types 31 and 32 share the source-code page. Only the visible page changes; what was entered on
// the other is kept.
void DogovorCenaDialog::showType() {
    codePanels->setCurrentIndex(cboTypeKbk->currentData().toString() == QLatin1String("10") ? 0
                                                                                            : 1);
}

// Works in two passes: each number box must first accept its text, and only then is the form
// written. A number that is refused thus leaves the form as it was, with the focus on the first
// box at fault.
bool DogovorCenaDialog::takeValues() {
    std::vector<controls::base_sum*> boxes = {txtYear, txtCena, txtKolm};
    boxes.insert(boxes.end(), txtSums.begin(), txtSums.end());
    for (controls::base_sum* b : boxes) {
        if (!b->take()) {
            b->setFocus();
            return false;
        }
    }
    form_dogovor_cena& f = form_;
    f.vidb = Cls_vidb1->get_kod();
    // The box's value carries its own scale; brought to scale 0, its units are the year itself.
    f.i_year = int(txtYear->value().rescaled(0).units);
    f.cena = txtCena->money();
    f.type_kbk = cboTypeKbk->currentData().toString();
    f.statadm = Cls_text_ekr1->get_adm();
    f.stat = Cls_text_ekr1->get_value();
    f.razdel = Cls_text_fkr1->get_value();
    f.cstat = Cls_text_kcsr1->get_value();
    f.vrash = Cls_text_kvr1->get_value();
    // The source code is read whatever the type, as the budget codes are above, so a line keeps
    // both sets even though one page is shown at a time.
    f.istAdm = Cls_text_doh1->get_adm();
    f.istCode = Cls_text_doh1->get_value();
    f.add_klass = txtAddKlass->text();
    f.note = txtNote->text();
    f.kolm = txtKolm->quantity();
    f.edizm = txtEdizm->text();
    f.kod_okp = Cls_txt_tree_okp1->get_value();
    for (int i = 0; i < int(txtSums.size()); ++i) {
        f.sums[i] = txtSums[i]->money();
    }
    return true;
}

void DogovorCenaDialog::ok() {
    if (!takeValues()) {
        return;
    }
    if (form_.ok()) {
        accept();
        return;
    }
    // The window stays open with the entries in place. None means that the list did not take the
    // line, and the focus then stays where it is.
    switch (form_.focus) {
        case form_dogovor_cena::Focus::Year:
            txtYear->setFocus();
            break;
        case form_dogovor_cena::Focus::Sum:
            txtCena->setFocus();
            break;
        case form_dogovor_cena::Focus::BudgetKind:
            Cls_vidb1->cboVidb->setFocus();
            break;
        case form_dogovor_cena::Focus::None:
            break;
    }
}

// --- the goods or services line ---------------------------------------------------------

DogovorMatDialog::DogovorMatDialog(form_dogovor_mat& form, shell::Session& session, QWidget* parent,
                                   ExecDialog execDialog)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      lookup_(session, this, execDialog_),
      records_(session, this, nullptr, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_dogovor_mat"));
    setWindowTitle(kLineEditorCaption);
    // One of two pickers is made, by variant. The rest of the window tells goods from services by
    // whether Cls_txt_spr_sprmat1 is set, so it must stay null for services.
    QWidget* item = nullptr;
    if (form.variant == form_dogovor_mat::kGoods) {
        Cls_txt_spr_sprmat1 = new controls::cls_txt_spr_sprmat(
            session.database(), session.pub, session.oadm, session.oorg, records_, this);
        item = Cls_txt_spr_sprmat1;
    } else {
        Cls_text_koran1 = new controls::cls_text_koran(context_, nullptr, this);
        // The same group '00' that itemValidated() searches, so a code picked here can be found
        // there.
        Cls_text_koran1->fill_data(10, false, {QStringLiteral("rtrim(gr) = ?"), {"00"}});
        controls::setMaskedEntry(*Cls_text_koran1->Cls_text1->Base_text1, QStringLiteral("999999"));
        item = Cls_text_koran1;
    }
    // The picker gets at least 420 by 24: one built 300 wide is widened, one built 500 wide keeps
    // its width.
    item->setMinimumSize(std::max(420, item->width()), std::max(24, item->height()));
    txtEdizm = new controls::base_text(session.oadm, this);
    txtEdizm->setObjectName(QStringLiteral("txtEdizm"));
    txtEdizm->setMaxLength(20);
    // The unit of goods follows the item.
    txtEdizm->setReadOnly(form.variant == form_dogovor_mat::kGoods);
    txtKolm = quantityBox(session, this);
    txtSumm = amountBox(session, this, QStringLiteral("txtSumm"));
    txtPrice = amountBox(session, this, QStringLiteral("txtPrice"));
    cmdOk = shell::button(this, "cmdOk", QStringLiteral("  ОК"));
    cmdCancel = shell::button(this, "cmdCancel", QStringLiteral(" Отмена"));
    auto* g = new QGridLayout(this);
    int r = 0;
    g->addWidget(item, r++, 0, 1, 4);
    g->addWidget(label(this, QStringLiteral("Ед. изм.:")), r, 0);
    g->addWidget(txtEdizm, r++, 1);
    g->addWidget(label(this, QStringLiteral("Кол-во:")), r, 0);
    g->addWidget(txtKolm, r++, 1);
    g->addWidget(label(this, QStringLiteral("Сумма:")), r, 0);
    g->addWidget(txtSumm, r, 1);
    g->addWidget(label(this, QStringLiteral("Цена/ед.:")), r, 2);
    g->addWidget(txtPrice, r++, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    g->addLayout(buttons, r, 0, 1, 4);

    if (Cls_txt_spr_sprmat1) {
        // The code is set before the handler is replaced below, so the filling does not run
        // itemChanged(); the form was already validated in open().
        Cls_txt_spr_sprmat1->set_value(form.kod);
        // The picker has a single handler slot, so its previous handler is kept and called first,
        // and itemChanged() then reads the picker's value. Assigning without the chain would drop
        // the earlier handler. The test guards against calling an empty function, which would
        // throw.
        auto valid = Cls_txt_spr_sprmat1->Cls_txt_spr1->valid;
        Cls_txt_spr_sprmat1->Cls_txt_spr1->valid = [this, valid](bool chosen) {
            if (valid) {
                valid(chosen);
            }
            itemChanged();
        };
    } else {
        Cls_text_koran1->set_value(form.kod);
    }
    txtEdizm->setText(form.edizm);
    showNumbers();

    connect(txtEdizm, &controls::base_text::lookupRequested, this, [this] {
        if (auto unit = chooseUnit(lookup_, session_.database(), txtEdizm->text())) {
            txtEdizm->setText(*unit);
        }
    });
    // editingFinished also comes when a box is left unchanged, which is why the form keeps the
    // unrounded price: merely passing through the price box must not alter the sum. The quantity
    // box has no handler of its own; a new quantity is taken up when the sum or price box is next
    // left, or by OK.
    connect(txtSumm, &QLineEdit::editingFinished, this, [this] { numberLeft(txtSumm); });
    connect(txtPrice, &QLineEdit::editingFinished, this, [this] { numberLeft(txtPrice); });
    connect(cmdOk, &QPushButton::clicked, this, &DogovorMatDialog::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    reference::installEditorKeys(this, [this] { cmdOk->click(); });
    adjustSize();
    setFixedSize(size());
}

// For goods only, as it reads the goods picker without a test. The form looks the code up and
// supplies the unit, which replaces whatever the box showed.
void DogovorMatDialog::itemChanged() {
    form_.kod = Cls_txt_spr_sprmat1->get_value();
    form_.itemValidated();
    txtEdizm->setText(form_.edizm);
}

void DogovorMatDialog::numberLeft(controls::base_sum* box) {
    // Saved before takeNumbers() overwrites them, since a refusal in the form comes only after the
    // new numbers are in its fields.
    const Quantity kolm = form_.kolm;
    const Money summ = form_.summ;
    const Money price = form_.price;
    if (!takeNumbers()) {
        return;
    }
    // The box that was left decides the direction: the sum box recalculates the price, the price
    // box the sum. A refusal leaves the form's unrounded price untouched, so restoring these three
    // fields brings back a matching set.
    if (!(box == txtSumm ? form_.sumLeft() : form_.priceLeft())) {
        // The number that would not give a line is put back, and the box is to be typed again.
        form_.kolm = kolm;
        form_.summ = summ;
        form_.price = price;
        // Put off until the event loop runs again: the focus may still be moving to another box,
        // and a setFocus made now could be overridden. The window is activated because the message
        // has taken that from it. With the box as the timer's context, the call is dropped if the
        // box is destroyed first.
        QTimer::singleShot(0, box, [box] {
            box->window()->activateWindow();
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
        });
    }
    // Runs after success and refusal alike: it shows either the newly calculated number or the old
    // ones put back.
    showNumbers();
}

void DogovorMatDialog::showNumbers() {
    txtKolm->setValue({form_.kolm.units(), 3});
    txtSumm->setValue({form_.summ.units(), 2});
    txtPrice->setValue({form_.price.units(), 2});
}

// All three boxes must accept their text before the form is touched, so it never holds a mixture
// of old and new numbers. The price taken here is the rounded one from the box; priceLeft()
// compares it with the shown price to tell whether it was typed.
bool DogovorMatDialog::takeNumbers() {
    for (controls::base_sum* b : {txtKolm, txtSumm, txtPrice}) {
        if (!b->take()) {
            return false;
        }
    }
    form_.kolm = txtKolm->quantity();
    form_.summ = txtSumm->money();
    form_.price = txtPrice->money();
    return true;
}

void DogovorMatDialog::ok() {
    if (!takeNumbers()) {
        return;
    }
    // The code is read again here because the services picker has no change handler in this
    // window. For goods the unit set below is replaced in the form's ok() by the directory's; for
    // services the typed one is stored.
    form_.kod = Cls_txt_spr_sprmat1 ? Cls_txt_spr_sprmat1->get_value()
                                    : Cls_text_koran1->get_value().trimmed();
    form_.edizm = txtEdizm->text();
    if (form_.ok()) {
        accept();
        return;
    }
    // The item is the one field the form can refuse on OK, so the focus goes to its box without
    // asking form_.focus.
    if (Cls_txt_spr_sprmat1) {
        Cls_txt_spr_sprmat1->Cls_txt_spr1->Base_text1->setFocus();
    } else {
        Cls_text_koran1->Cls_text1->Base_text1->setFocus();
    }
}

// The returned functions hold the session by reference and the parent by pointer, so both must
// outlive them; execDialog is copied into each.
ContractLineEditors contractLineEditors(shell::Session& session, QWidget* parent,
                                        const ExecDialog& execDialog) {
    ContractLineEditors e;
    e.financing = [&session, parent, execDialog](WorkingLines& lines, std::int64_t key,
                                                 QPoint at) -> std::optional<std::int64_t> {
        form_dogovor_cena form(session, lines);
        // The line has to be loaded before the window is built, because the constructor copies the
        // form's fields into the boxes. The form is declared first so that it outlives the window,
        // which refers to it.
        form.open(key);
        DogovorCenaDialog dialog(form, session, parent, execDialog);
        placeAt(&dialog, at);
        execDialog(dialog);
        // The dialog's own result is not needed: m_return_value is set by a successful ok() alone,
        // so a cancelled window gives nullopt.
        return form.m_return_value;
    };
    e.goods = [&session, parent, execDialog](WorkingLines& lines, std::int64_t key, QPoint at,
                                             int variant) -> std::optional<std::int64_t> {
        form_dogovor_mat form(session, lines, variant);
        // Loading also looks the item up and works out the price, so the window opens with the
        // unit and price of the stored line in place.
        form.open(key);
        DogovorMatDialog dialog(form, session, parent, execDialog);
        placeAt(&dialog, at);
        execDialog(dialog);
        return form.m_return_value;
    };
    return e;
}

}  // namespace vorn::treasury
