/*
 * Shows the state of a form_dvimat in a modal dialog and carries the user's input back to it.
 * Input makes one round: take() copies the boxes into the form, a form method does the work, and
 * refresh() repaints the boxes from the form, so typed values that were not taken first are lost
 * in the repaint. While refresh() writes to the widgets, showing_ is set, and the handlers that
 * check it ignore the signals this causes. The two functions at the end build form and dialog
 * together, run the dialog through the caller's execDialog and read the outcome from the form, not
 * from the dialog's return code.
 */
#include "materials/movement/form_dvimat_ui.h"

#include "shell/services/session.h"
#include "ui/grids/form_spr_grid_any_ui.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_text_sch_ui.h"
#include "ui/controls/cls_twosum_ui.h"
#include "ui/controls/cls_txt_spr_sprmat_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/record_pickers_ui.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::materials {

// The lines of the form as the grid shows them, read-only.
class DvimatModel : public QAbstractTableModel {
public:
    // The model keeps a reference and no copy of the lines, so the form has to outlive it, and
    // reset() has to follow a change of the lines before the view asks for cells again.
    explicit DvimatModel(const form_dvimat& form, QObject* parent)
        : QAbstractTableModel(parent), form_(form) {}
    int rowCount(const QModelIndex& = {}) const override { return int(form_.lines().size()); }
    int columnCount(const QModelIndex& = {}) const override {
        return int(form_dvimat::columnHeaders().size());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) {
            return form_dvimat::columnHeaders()[section];
        }
        return {};
    }
    // The row is used as an index without a check, which holds as long as the view asks within
    // rowCount(). The column numbers follow columnHeaders(): 4 is the quantity, 5 the sum, 14 the
    // recipient's name. The keys id_komu and id_means have no column, so a field's position in
    // DviMatLine is not its column number.
    QVariant data(const QModelIndex& index, int role) const override {
        const DviMatLine& l = form_.lines()[index.row()];
        if (role == Qt::TextAlignmentRole && (index.column() == 4 || index.column() == 5)) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        switch (index.column()) {
            case 0:
                return l.kodoper;
            case 1:
                return l.imoper;
            case 2:
                return l.kodmat;
            case 3:
                return l.immat;
            case 4:
                return l.kolmat.toString();
            case 5:
                return l.summat.toString();
            case 6:
                return l.kodmold;
            case 7:
                return l.immold;
            case 8:
                return l.kodxrd;
            case 9:
                return l.imxrd;
            case 10:
                return l.kodmolk;
            case 11:
                return l.immolk;
            case 12:
                return l.kodxrk;
            case 13:
                return l.imxrk;
            case 14:
                return l.im_komu;
            case 15:
                return l.koran;
            case 16:
                return l.koran2;
            case 17:
                return l.koran3;
            // Stands for column 18, the last of the 19 headers. A further header would land here
            // too and repeat the type of means until it had its own case.
            default:
                return l.meanstype;
        }
    }
    // With no copy of the old lines there is nothing to compare, so the view is told to read
    // everything anew. This also drops its selection and current row, which is why refresh()
    // selects the row again afterwards.
    void reset() {
        beginResetModel();
        endResetModel();
    }

private:
    const form_dvimat& form_;
};

namespace {

QLabel* caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

// Pads on the left to nine characters, so a text of six gets three spaces; a longer one is left
// whole, not cut. The balance labels use a fixed-width font, in which such padding lines up.
QString field(Quantity q) {
    return q.toString().rightJustified(9);
}
QString field(Money m) {
    return m.toString().rightJustified(10);
}

}  // namespace

// Members are initialised in the order of their declaration, so execDialog_ has to be declared
// ahead of lookup_ and records_, which are built from it, and lookup_ ahead of context_. In the
// body the widgets come first, then the connections that use them, and last the first refresh(),
// which touches nearly all of them.
DvimatDialog::DvimatDialog(form_dvimat& form, shell::Session& session,
                           const grids::RecordEditForms* editForms,
                           std::function<int(QDialog&)> execDialog, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      form_(form),
      session_(session),
      execDialog_(std::move(execDialog)),
      lookup_(session, this, execDialog_),
      records_(session, this, editForms, execDialog_),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()} {
    setObjectName(QStringLiteral("form_dvimat"));
    setWindowTitle(QString::fromUtf8(form_dvimat::kCaption));
    setModal(true);

    grdDviMat = new QTableView(this);
    grdDviMat->setObjectName(QStringLiteral("grdDviMat"));
    model_ = new DvimatModel(form_, this);
    grdDviMat->setModel(model_);
    grdDviMat->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDviMat->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDviMat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDviMat->verticalHeader()->setDefaultSectionSize(20);
    grdDviMat->verticalHeader()->hide();
    grdDviMat->horizontalHeader()->setStretchLastSection(true);
    // These columns hold the names of the item, the persons and the places, which need more room
    // than the codes beside them.
    for (int c : {3, 7, 9, 11, 13}) {
        grdDviMat->setColumnWidth(c, 160);
    }
    // Connected after setModel(), because setting a model gives the view a new selection model and
    // a connection to the earlier one would no longer report anything.
    connect(grdDviMat->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                // refresh() selects a row itself, so without showing_ this handler would call it
                // again from within. During an entry setCurrent() would overwrite the boxes of the
                // line being typed.
                if (showing_ || !now.isValid() || form_.m_edit) {
                    return;
                }
                form_.setCurrent(now.row());
                refresh();
            });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addWidget(grdDviMat, 1);
    layout->addWidget(buildEntry());

    cmdAddMat = new QPushButton(QStringLiteral("Новая"), this);
    cmdChangeMat = new QPushButton(QStringLiteral("Изменить"), this);
    cmdCopyMat = new QPushButton(QStringLiteral("Копировать"), this);
    cmdDeleteMat = new QPushButton(QStringLiteral("Удалить"), this);
    cmdRefresh = new QPushButton(QStringLiteral("Посчитать остатки"), this);
    cmdGetMatOstat = new QPushButton(QStringLiteral("Мат."), this);
    cmdSaveDok = new QPushButton(QStringLiteral("Записать"), this);
    cmdExit = new QPushButton(QStringLiteral("Выход"), this);
    // The order here is the order of the buttons on screen, and the position given to
    // insertStretch() below counts on it.
    const std::pair<QPushButton*, const char*> named[] = {
        {cmdAddMat, "cmdAddMat"},   {cmdChangeMat, "cmdChangeMat"},
        {cmdCopyMat, "cmdCopyMat"}, {cmdDeleteMat, "cmdDeleteMat"},
        {cmdRefresh, "cmdRefresh"}, {cmdGetMatOstat, "cmdGetMatOstat"},
        {cmdSaveDok, "cmdSaveDok"}, {cmdExit, "cmdExit"}};
    auto* buttons = new QHBoxLayout;
    for (const auto& [b, name] : named) {
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default, so Enter pressed in a number box would
        // otherwise click one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        if (b == cmdDeleteMat || b == cmdGetMatOstat) {
            buttons->addSpacing(16);
        }
    }
    // The two spacings count as items: four buttons are 0 to 3, a spacing 4, two buttons 5 and 6,
    // the second spacing 7. The stretch goes in at 7 and pushes save and exit to the right edge.
    // Adding a button or a spacing before them changes this number.
    buttons->insertStretch(7);
    layout->addLayout(buttons);
    cmdChangeMat->setToolTip(QStringLiteral(" Изменить "));
    cmdCopyMat->setToolTip(QStringLiteral(" Копировать "));
    cmdRefresh->setToolTip(QStringLiteral(" Посчитать остатки "));
    cmdSaveDok->setToolTip(QStringLiteral(" Записать "));
    cmdGetMatOstat->setToolTip(QStringLiteral(" Выбрать из остатков "));

    // The bool that the form's commands return is not needed here: run() repaints in either case,
    // and a refusal shows in the focus that the form has asked for.
    connect(cmdAddMat, &QPushButton::clicked, this, [this] { run([this] { form_.cmdAddMat(); }); });
    connect(cmdChangeMat, &QPushButton::clicked, this,
            [this] { run([this] { form_.cmdChangeMat(); }); });
    connect(cmdCopyMat, &QPushButton::clicked, this,
            [this] { run([this] { form_.cmdCopyMat(); }); });
    connect(cmdDeleteMat, &QPushButton::clicked, this,
            [this] { run([this] { form_.cmdDeleteMat(); }); });
    // Does not go through run(), as chooseFromBalances() has its own take() and refresh() around
    // the choice.
    connect(cmdGetMatOstat, &QPushButton::clicked, this, [this] { chooseFromBalances(); });
    connect(cmdRefresh, &QPushButton::clicked, this,
            [this] { run([this] { form_.cmdRefresh(); }); });
    connect(cmdSaveDok, &QPushButton::clicked, this, [this] {
        // The type of means and the classification may have been changed since the last command,
        // so they are read before the form builds its result. When the user says No, the window
        // stays open with its boxes as they are.
        take();
        if (form_.cmdSaveDok()) {
            accept();
        }
    });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    // The leaving of the three boxes couples quantity, price and sum.
    for (controls::base_sum* box : {txtKolMat, txtSumMat, txtCenaMat}) {
        // The pointer is captured by value, because the loop variable is gone by the time a box is
        // left. The signal comes on Enter as well as on loss of focus.
        connect(box, &QLineEdit::editingFinished, this, [this, box] { leaveNumber(*box); });
    }
    // A chosen item: its name and unit, then the quantity box's rule.
    auto inner = cls_txt_spr_sprmat1->Cls_txt_spr1->valid;
    // The picker's own handler is copied before it is replaced and is called first, so its
    // reaction to a choice is kept and the new handler does not call itself.
    cls_txt_spr_sprmat1->Cls_txt_spr1->valid = [this, inner](bool chosen) {
        inner(chosen);
        if (chosen && !showing_) {
            // The other boxes are taken before the item is set, since the refresh() that follows
            // writes the form's values over them.
            take();
            form_.setItem(cls_txt_spr_sprmat1->get_value());
            refresh();
            // Comes after refresh(), which may move the focus to where the form wants it; in the
            // other order the quantity box could lose it again.
            txtKolMat->setFocus();
        }
    };
    auto before = cls_txt_spr_sprmat1->Cls_txt_spr1->beforeOpening;
    cls_txt_spr_sprmat1->Cls_txt_spr1->beforeOpening = [this, before] {
        before();
        // Asked for at each opening and not once at construction, so the lookup works with the
        // condition that holds for the form at that moment.
        const form_dvimat::ItemFilter f = form_.itemFilter();
        cls_txt_spr_sprmat1->Cls_txt_spr1->save_where = f.where;
        cls_txt_spr_sprmat1->Cls_txt_spr1->save_order = QStringLiteral("immat, numinv, kod");
        // An empty prefix is passed as the value false and not as an empty text, so the item
        // editor receives a different type when there is no prefix.
        cls_txt_spr_sprmat1->Cls_txt_spr1->save_var1 =
            f.prefix.isEmpty() ? shell::XValue(false) : shell::XValue(f.prefix);
    };
    for (auto* place : {cls_text_xrD, cls_text_xrK}) {
        // The person box of a side is enabled by the place code held in the entry, so a checked
        // place has to reach the form and be repainted before a person can be chosen.
        connect(place, &controls::cls_text_xr::checked, this, [this] {
            if (!showing_) {
                take();
                refresh();
            }
        });
    }
    // take() does not read the subdivision box; its code reaches the form here. take() runs first,
    // so that the section, target article and expense kind which setPodrazd() derives are not
    // overwritten by the old texts of their boxes.
    connect(cls_text_podr1, &controls::cls_text_podr::checked, this, [this](const QString& code) {
        if (!showing_) {
            take();
            form_.setPodrazd(code);
            refresh();
        }
    });
    // Labels have no double-click signal and the analytics boxes are read-only, so their mouse
    // actions are caught in eventFilter().
    lblKomu->installEventFilter(this);
    lblMeans->installEventFilter(this);
    for (QLineEdit* box : txtKorAn) {
        box->installEventFilter(this);
    }

    // The designed size is the least; a larger screen gives most of its width and height.
    setMinimumSize(980, 600);
    resize(980, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        QRect at = geometry();
        if (s.width() > 850) {
            // The left edge is set before the width, because setLeft() keeps the right edge and so
            // changes the width. On a free area of 1920 by 1040 starting at 0, 0 the window lies
            // at 8, 6 and measures 1894 by 1000. On a screen 900 wide the result would be 874, and
            // the minimum width of 980 still holds.
            at.setLeft(s.left() + 8);
            at.setWidth(s.width() - 26);
        }
        if (s.height() > 600) {
            at.setTop(s.top() + 6);
            at.setHeight(s.height() - 40);
        }
        setGeometry(at);
    }
    refresh();
}

DvimatDialog::~DvimatDialog() = default;

// The labels, accounts and budget kind are filled here once, as refresh() does not write to them.
// The classification, the analytics, the type of means and the totals change with the form and are
// left to refresh().
QWidget* DvimatDialog::buildHeader() {
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    for (int i = 0; i < 5; ++i) {
        header_[i] = new QLabel(box);
    }
    header_[4]->setObjectName(QStringLiteral("lblSoder"));
    auto* top = new QHBoxLayout;
    for (QLabel* l : header_) {
        top->addWidget(l);
    }
    top->addStretch();
    g->addLayout(top, 0, 0, 1, 8);
    cls_text_schD = new controls::cls_text_sch(context_, false, box);
    cls_text_schK = new controls::cls_text_sch(context_, false, box);
    cls_text_schD->Cls_text1->Label1->setText(QStringLiteral("Д:"));
    cls_text_schK->Cls_text1->Label1->setText(QStringLiteral("К:"));
    cls_text_podr1 = new controls::cls_text_podr(context_, false, box);
    txtRazdel = new QLineEdit(box);
    txtCstat = new QLineEdit(box);
    txtVrash = new QLineEdit(box);
    // The section and the expense kind are digits; a target article may hold letters.
    controls::takeDigits(*txtRazdel, 4);
    controls::refuseLongPastes(*txtRazdel);
    txtCstat->setMaxLength(10);
    controls::refuseLongPastes(*txtCstat);
    controls::takeDigits(*txtVrash, 3);
    controls::refuseLongPastes(*txtVrash);
    txtVidB = new QLineEdit(box);
    txtVidB->setMaxLength(1);
    txtVidB->setReadOnly(true);
    txtVidB->setToolTip(QStringLiteral(" Вид Бюджета "));
    txtVidB->setFixedWidth(30);
    auto* analytics = new QHBoxLayout;
    // Both codes go into one arg() call, which replaces the markers in a single pass, so a percent
    // sign inside the first code cannot be taken for the place of the second.
    lblAnD =
        caption(QStringLiteral("Ан: %1 %2").arg(form_.header().kspad, form_.header().kodad), box);
    lblAnK =
        caption(QStringLiteral("Ан: %1 %2").arg(form_.header().kspak, form_.header().kodak), box);
    lblEkr = caption(QStringLiteral("ЭК: %1").arg(form_.header().stat), box);
    analytics->addWidget(lblAnD, 1);
    analytics->addWidget(lblAnK, 1);
    analytics->addWidget(lblEkr);
    g->addWidget(cls_text_schD, 1, 0, 1, 3);
    g->addWidget(cls_text_schK, 1, 3, 1, 3);
    g->addWidget(caption(QStringLiteral("ВБ:"), box), 1, 6);
    g->addWidget(txtVidB, 1, 7);
    g->addLayout(analytics, 2, 0, 1, 8);
    g->addWidget(cls_text_podr1, 3, 0, 1, 3);
    auto* codes = new QHBoxLayout;
    codes->addWidget(caption(QStringLiteral("Раздел:"), box));
    codes->addWidget(txtRazdel);
    codes->addWidget(caption(QStringLiteral("ЦС:"), box));
    codes->addWidget(txtCstat);
    codes->addWidget(caption(QStringLiteral("ВР:"), box));
    codes->addWidget(txtVrash);
    g->addLayout(codes, 3, 3, 1, 5);
    auto* extra = new QHBoxLayout;
    extra->addWidget(caption(QStringLiteral("Кор.Ан:"), box));
    for (int i = 0; i < 3; ++i) {
        txtKorAn[i] = new QLineEdit(box);
        txtKorAn[i]->setFixedWidth(110);
        // Nothing is typed here: a code comes from the lookup that the context menu event opens.
        // While a box is empty, its placeholder shows the number 1 to 3.
        txtKorAn[i]->setReadOnly(true);
        txtKorAn[i]->setPlaceholderText(QString::number(i + 1));
        txtKorAn[i]->setObjectName(i == 0 ? QStringLiteral("txtKorAn")
                                          : QStringLiteral("txtKorAn%1").arg(i + 1));
        extra->addWidget(txtKorAn[i]);
    }
    lblMeans = caption(QStringLiteral("ТипСр.:"), box);
    extra->addWidget(lblMeans);
    cls_txt_spr_enum_means = new controls::cls_txt_spr_enum(context_, records_, box);
    // The group decides which enumeration the picker offers: 010 here, 009 for the recipient in
    // buildEntry().
    cls_txt_spr_enum_means->book.save_field_gr_value = QStringLiteral("010");
    cls_txt_spr_enum_means->book.save_field_view = QStringLiteral("kod");
    cls_txt_spr_enum_means->setToolTip(QStringLiteral(" Тип Средств "));
    cls_txt_spr_enum_means->setMinimumWidth(160);
    extra->addWidget(cls_txt_spr_enum_means);
    extra->addStretch();
    cls_twosum1 = new controls::cls_twosum(session_.oadm, session_.ui(), box);
    cls_twosum1->setMinimumWidth(300);
    extra->addWidget(cls_twosum1);
    g->addLayout(extra, 4, 0, 1, 8);

    // Opening balances have no operation, so its accounts, classification and analytics captions
    // are hidden. The row with the additional analytics, the type of means and the totals stays,
    // as those belong to the lines as well.
    const bool balances = form_.mode() == 1;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cls_text_schD, cls_text_schK, txtVidB, cls_text_podr1,
                                         txtRazdel, txtCstat, txtVrash, lblAnD, lblAnK, lblEkr}) {
        w->setVisible(!balances);
    }
    if (balances) {
        // The caption of the budget kind is kept in no variable and is found by its cell, so
        // moving it in the grid means changing these numbers too.
        g->itemAtPosition(1, 6)->widget()->setVisible(false);
        for (int i = 0; i < codes->count(); ++i) {
            // Walking the row hides the captions along with the boxes; an item that is not a
            // widget gives null here.
            if (QWidget* w = codes->itemAt(i)->widget()) {
                w->setVisible(false);
            }
        }
    }
    const form_dvimat::Header& h = form_.header();
    header_[0]->setText(h.date);
    header_[1]->setText(form_.hasOperation() ? h.number : QString());
    header_[2]->setText(h.kindName);
    // A kind without a code arrives as a bare pair of brackets, which is not worth showing.
    header_[3]->setText(form_.hasOperation() && h.kindCode != u"()" ? h.kindCode : QString());
    header_[4]->setText(h.content);
    showing_ = true;
    cls_text_schD->set_value(h.schd);
    cls_text_schK->set_value(h.schk);
    txtVidB->setText(h.vidb);
    showing_ = false;
    cls_text_schD->set_enabled(false);
    cls_text_schK->set_enabled(false);
    return box;
}

// Builds the boxes of one line without deciding which are enabled; that depends on the state of
// the entry and is left to refresh(). The kind list is for display: it holds at most one entry,
// given by the mode, and take() does not read it, since the kind is in the form's entry.
QWidget* DvimatDialog::buildEntry() {
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    cboMatOp = new QComboBox(box);
    cboMatOp->setObjectName(QStringLiteral("cboMatOp"));
    if (!form_dvimat::kindEntry(form_.mode()).isEmpty()) {
        cboMatOp->addItem(form_dvimat::kindEntry(form_.mode()));
    }
    cls_txt_spr_sprmat1 = new controls::cls_txt_spr_sprmat(
        session_.database(), session_.pub, session_.oadm, session_.oorg, records_, box);
    cls_txt_spr_sprmat1->setMinimumWidth(420);
    lblEdizm = new QLabel(box);
    g->addWidget(cboMatOp, 0, 0, 1, 2);
    g->addWidget(cls_txt_spr_sprmat1, 0, 2, 1, 4);
    g->addWidget(lblEdizm, 0, 6);

    txtKolMat = new controls::base_sum(session_.oadm, session_.ui(), box);
    txtKolMat->setObjectName(QStringLiteral("txtKolMat"));
    // The same control serves all three numbers. This one works as a Quantity with its own mask
    // and is read with quantity(), while the sum and the price are read with money().
    txtKolMat->set_null_value(Quantity());
    txtKolMat->set_inputmask(controls::kQuantityMask);
    txtSumMat = new controls::base_sum(session_.oadm, session_.ui(), box);
    txtSumMat->setObjectName(QStringLiteral("txtSumMat"));
    txtSumMat->set_null_value(Money());
    txtCenaMat = new controls::base_sum(session_.oadm, session_.ui(), box);
    txtCenaMat->setObjectName(QStringLiteral("txtCenaMat"));
    txtCenaMat->set_null_value(Money());
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(caption(QStringLiteral("Кол-во"), box));
    numbers->addWidget(txtKolMat);
    numbers->addWidget(caption(QStringLiteral("Сумма"), box));
    numbers->addWidget(txtSumMat);
    numbers->addWidget(caption(QStringLiteral("Цена ед"), box));
    numbers->addWidget(txtCenaMat);
    g->addLayout(numbers, 1, 0, 1, 7);

    // Both sides are built by the same code, and the pointers are passed by reference so that the
    // dialog's own members get set. The place and the person are paired before use, because a
    // person is chosen within a place.
    auto side = [&](const QString& title, controls::cls_text_xr*& place,
                    controls::cls_text_mol*& person) {
        auto* panel = new QGroupBox(title, box);
        auto* v = new QVBoxLayout(panel);
        place = new controls::cls_text_xr(context_, panel);
        person = new controls::cls_text_mol(context_, panel);
        place->fl_empty_im_with_empty_kod = true;
        person->fl_empty_im_with_empty_kod = true;
        controls::pairPlaceAndPerson(*place, *person);
        v->addWidget(place);
        v->addWidget(person);
        return panel;
    };
    g->addWidget(side(QStringLiteral("дебет"), cls_text_xrD, cls_text_molD), 2, 0, 1, 3);
    g->addWidget(side(QStringLiteral("кредит"), cls_text_xrK, cls_text_molK), 2, 3, 1, 3);

    auto* right = new QGridLayout;
    lblKomu = caption(QStringLiteral("Кому:"), box);
    cls_txt_spr_enum1 = new controls::cls_txt_spr_enum(context_, records_, box);
    cls_txt_spr_enum1->book.save_field_gr_value = QStringLiteral("009");
    cls_txt_spr_enum1->book.save_field_view = QStringLiteral("kod");
    right->addWidget(lblKomu, 0, 0);
    right->addWidget(cls_txt_spr_enum1, 0, 1, 1, 2);
    for (int r = 1; r <= 2; ++r) {
        QLabel* c =
            caption(r == 1 ? QStringLiteral("по счету:") : QStringLiteral("по складу/МОЛ:"), box);
        // Fixes the caption at its natural width, so that the layout cannot squeeze the text when
        // the numbers beside it need room.
        c->setMinimumWidth(c->sizeHint().width());
        right->addWidget(c, r, 0);
    }
    for (int i = 0; i < 2; ++i) {
        lblOstSch[i] = new QLabel(box);
        lblOstXr[i] = new QLabel(box);
        for (QLabel* l : {lblOstSch[i], lblOstXr[i]}) {
            l->setFont(QFont(QStringLiteral("Monospace")));
            l->setMinimumWidth(90);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    right->addWidget(lblOstSch[0], 1, 1);
    right->addWidget(caption(QStringLiteral("ед."), box), 1, 2);
    right->addWidget(lblOstSch[1], 1, 3);
    right->addWidget(caption(QStringLiteral("руб."), box), 1, 4);
    right->addWidget(lblOstXr[0], 2, 1);
    right->addWidget(caption(QStringLiteral("ед."), box), 2, 2);
    right->addWidget(lblOstXr[1], 2, 3);
    right->addWidget(caption(QStringLiteral("руб."), box), 2, 4);
    g->addLayout(right, 2, 6, 1, 2);
    lblRefresh = new QLabel(QString::fromUtf8(form_dvimat::kShortage), box);
    lblRefresh->setObjectName(QStringLiteral("lblRefresh"));
    lblRefresh->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    g->addWidget(lblRefresh, 3, 0, 1, 8);
    return box;
}

// Copies the boxes into the form. The item and the price are left out on purpose of precision and
// order: the item goes through setItem(), and the price box shows two decimals, so reading it back
// would turn the price of 10.00 for 3 units into 3.33 and lose the rest. While viewing, the line's
// boxes merely display the current line and are not read. The type of means is read in both
// states, as its picker stays enabled.
void DvimatDialog::take() {
    form_dvimat::Entry& e = form_.entry;
    if (form_.m_edit) {
        e.kolmat = txtKolMat->quantity();
        e.summat = txtSumMat->money();
        e.kodxrD = cls_text_xrD->get_kod();
        e.kodmolD = cls_text_molD->get_kod();
        e.kodxrK = cls_text_xrK->get_kod();
        e.kodmolK = cls_text_molK->get_kod();
        e.id_komu = cls_txt_spr_enum1->key();
    }
    form_.id_means = cls_txt_spr_enum_means->key();
    // Without an operation key these boxes are disabled, and the form keeps the values it has.
    if (form_.classificationEditable()) {
        form_.razdel = txtRazdel->text();
        form_.cstat = txtCstat->text();
        form_.vrash = txtVrash->text();
    }
}

// Lets the user pick a balance for the line being entered. The grid form reads from a table, so
// the balances are written to a temporary one, numbered by c_tab; the key that comes back is then
// matched against the rows still in memory, and the form receives the row itself and not a copy
// read from the table.
void DvimatDialog::chooseFromBalances() {
    take();
    // Asked again after take(), because the button shows the answer of the last refresh() and the
    // boxes may have changed since.
    if (!form_.cmdGetMatOstatEnabled()) {
        return;
    }
    const bool materials = matOstatMaterials(form_.header().schk);
    const std::vector<MatOstatRow> rows = form_.cmdGetMatOstat();
    db::Database& db = session_.database();
    const QString cursor = session_.oadm.GetNameCursor(QStringLiteral("cur_mat_ostat_"));
    // The statements here need the quoted name, while the grid's parameters further down receive
    // the plain one.
    const QString table = db::Database::quoteName(cursor);
    // The INSERT below names no columns, so the order of these twelve has to match its twelve
    // values.
    if (!db.exec(QStringLiteral("CREATE TEMP TABLE %1 (c_tab INTEGER, kodmat TEXT, immat TEXT, "
                                "numinv TEXT, kodxr TEXT, imxr TEXT, kodmol TEXT, immol TEXT, "
                                "kolm NUMERIC, summ NUMERIC, cena NUMERIC, am_nach NUMERIC)")
                     .arg(table))) {
        return;
    }
    for (const MatOstatRow& r : rows) {
        db.exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(table),
                {r.c_tab, r.kodmat, r.immat, r.numinv, r.kodxr, r.imxr, r.kodmol, r.immol, r.kolm,
                 r.summ, r.cena, r.am_nach});
    }
    grids::SprGridAnyParams p;
    p.lCaption = QStringLiteral("Остатки материалов");
    for (const QStringList& c : matOstatColumns(materials)) {
        p.lNameArray.push_back(c);
    }
    p.lKeyField = QStringLiteral("c_tab");
    p.lFieldIm = QStringLiteral("immat");
    p.lTable = cursor;
    p.lFieldFind1 = QStringLiteral("immat");
    p.lFieldFind2 = QStringLiteral("kodmat");
    // The button's top left corner in screen coordinates, so that the list opens where the user
    // clicked.
    const QPoint at = cmdGetMatOstat->mapToGlobal(QPoint(0, 0));
    p.lTop = at.y();
    p.lLeft = at.x();
    std::optional<db::Value> chosen;
    {
        // The inner block ends the grid form and its dialog before the table they read is dropped;
        // the chosen key is declared outside so that it survives them.
        grids::form_spr_grid_any form(session_, p);
        grids::SprGridAnyDialog dialog(form, session_, nullptr, this);
        dialog.execDialog = execDialog_;
        execDialog_(dialog);
        chosen = form.m_return_value();
    }
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    if (chosen && !chosen->isNull()) {
        const std::int64_t key = chosen->integer();
        for (const MatOstatRow& r : rows) {
            // A key of 0 counts as no choice, just as a missing or null value does above.
            if (r.c_tab == key && key != 0) {
                form_.takeMatOstat(r);
                break;
            }
        }
    }
    // Runs after a cancelled choice too. After a choice it shows the new line and moves the focus
    // to where takeMatOstat() has put it.
    refresh();
}

// Handles one of the three number boxes being left. False means that a command must not go on: no
// line is being entered, the box did not take its text, or the form refused the number.
bool DvimatDialog::leaveNumber(controls::base_sum& box) {
    if (!form_.m_edit || !box.take()) {
        return false;
    }
    // Read separately because take() leaves the price out; leavePrice() compares it with the price
    // shown to decide whether the exact fraction stays.
    const Money typed = box.money();
    // Copied before take() writes the new number into the entry, so that a refusal can restore the
    // line as a whole, including what follows from the number.
    const form_dvimat::Entry before = form_.entry;
    take();
    const bool taken = &box == txtKolMat   ? form_.leaveQuantity()
                       : &box == txtSumMat ? form_.leaveSum()
                                           : form_.leavePrice(typed);
    if (!taken) {
        // The number that would not give a line is put back, and its box is to be typed again.
        form_.entry = before;
    }
    refresh();
    return taken;
}

void DvimatDialog::run(const std::function<void()>& command) {
    // A number still being typed (a key command leaves no box) is read as its leaving reads
    // it, with the price and the sum that follow; a refused one stops the command.
    auto* box = qobject_cast<controls::base_sum*>(focusWidget());
    // The check for an entry has to stay in front: outside one leaveNumber() returns false, and
    // the command would be stopped for no reason.
    if (form_.m_edit && box && box->isEnabled() && !leaveNumber(*box)) {
        return;
    }
    take();
    command();
    refresh();
}

// Balances that have not been counted leave the labels empty, which keeps them apart from a
// counted balance of zero.
void DvimatDialog::showBalances() {
    const auto& b = form_.balances();
    lblOstSch[0]->setText(b ? field(b->byAccount.kolm) : QString());
    lblOstSch[1]->setText(b ? field(b->byAccount.summ) : QString());
    lblOstXr[0]->setText(b ? field(b->byPlace.kolm) : QString());
    lblOstXr[1]->setText(b ? field(b->byPlace.summ) : QString());
    lblRefresh->setVisible(form_.shortageShown());
}

void DvimatDialog::showEntry() {
    const form_dvimat::Entry& e = form_.entry;
    cls_txt_spr_sprmat1->set_value(e.kodmat);
    lblEdizm->setText(e.kodmat.isEmpty() ? QString() : form_.itemUnit(e.kodmat));
    // The numbers are passed as whole units with their count of decimals: 12500 with 3 reads as
    // 12.500, and 1250 with 2 as 12.50.
    txtKolMat->setValue(controls::ScaledNumber{e.kolmat.units(), 3});
    txtSumMat->setValue(controls::ScaledNumber{e.summat.units(), 2});
    // Just the display is rounded to two decimals; the entry goes on holding its own price.
    txtCenaMat->setValue(controls::ScaledNumber{e.price.shown().units(), 2});
    // Each person after its place, so that it is looked up in the place of its line.
    cls_text_xrD->set_kod(e.kodxrD);
    cls_text_molD->save_xr = e.kodxrD;
    cls_text_molD->set_kod(e.kodmolD);
    cls_text_xrK->set_kod(e.kodxrK);
    cls_text_molK->save_xr = e.kodxrK;
    cls_text_molK->set_kod(e.kodmolK);
    cls_txt_spr_enum1->set_value(db::Value(e.id_komu));
}

// Brings the whole dialog in line with the form: grid, boxes, totals, balances, what is enabled,
// and last the focus. Whatever the user has typed must be in the form before this runs.
void DvimatDialog::refresh() {
    showing_ = true;
    model_->reset();
    // A current row of -1 means that there is none, and the grid then stays without a selection
    // after its reset.
    if (form_.current() >= 0) {
        grdDviMat->selectRow(form_.current());
    }
    showEntry();
    for (int i = 0; i < 3; ++i) {
        txtKorAn[i]->setText(i == 0 ? form_.koran : i == 1 ? form_.koran2 : form_.koran3);
    }
    cls_txt_spr_enum_means->set_value(db::Value(form_.id_means));
    cls_text_podr1->set_value(form_.podrazd);
    txtRazdel->setText(form_.razdel);
    txtCstat->setText(form_.cstat);
    txtVrash->setText(form_.vrash);
    cls_twosum1->set_sum1(form_.sum1());
    cls_twosum1->set_sum2(form_.sum2());
    // Compares the two sums, so it has to follow both setters.
    cls_twosum1->check_equals();
    showBalances();

    const bool entering = form_.m_edit;
    const QString kind = form_.entry.kodoper;
    // The current line must not change while it is being entered, so the grid is locked for that
    // time.
    grdDviMat->setEnabled(!entering);
    for (QWidget* w : std::initializer_list<QWidget*>{cboMatOp, txtKolMat, txtSumMat, txtCenaMat}) {
        w->setEnabled(entering);
    }
    cls_txt_spr_sprmat1->set_enabled(entering);
    cls_txt_spr_enum1->set_enabled(entering);
    const bool debit = entering && form_dvimat::usesDebit(kind);
    const bool credit = entering && form_dvimat::usesCredit(kind);
    cls_text_xrD->set_enabled(debit);
    // A person is looked up within a place, so this box waits for a place code. For a kind that
    // carries the debit side alone and an empty place, the debit place is enabled and the other
    // three boxes are not.
    cls_text_molD->set_enabled(debit && !form_.entry.kodxrD.isEmpty());
    cls_text_xrK->set_enabled(credit);
    cls_text_molK->set_enabled(credit && !form_.entry.kodxrK.isEmpty());
    // Two buttons change their meaning with the state: during an entry this one saves the line and
    // the delete button cancels it. The form's cmdAddMat() and cmdDeleteMat() make the same
    // distinction, so captions and actions have to change together.
    cmdAddMat->setToolTip(entering ? QStringLiteral(" Сохранить ") : QStringLiteral(" Новая "));
    cmdAddMat->setText(entering ? QStringLiteral("Сохранить") : QStringLiteral("Новая"));
    cmdDeleteMat->setToolTip(entering ? QStringLiteral(" Отмена ") : QStringLiteral(" Удалить "));
    cmdDeleteMat->setText(entering ? QStringLiteral("Отмена") : QStringLiteral("Удалить"));
    cmdChangeMat->setEnabled(!entering);
    cmdCopyMat->setEnabled(!entering);
    cmdGetMatOstat->setEnabled(form_.cmdGetMatOstatEnabled());
    const bool classification = form_.classificationEditable();
    cls_text_podr1->set_enabled(classification);
    for (QLineEdit* w : {txtRazdel, txtCstat, txtVrash}) {
        w->setEnabled(classification);
    }
    showing_ = false;

    switch (form_.focus) {
        case form_dvimat::Focus::Grid:
            grdDviMat->setFocus();
            break;
        case form_dvimat::Focus::KindList:
            cboMatOp->setFocus();
            break;
        case form_dvimat::Focus::Item:
            cls_txt_spr_sprmat1->Cls_txt_spr1->Base_text1->setFocus();
            break;
        case form_dvimat::Focus::Quantity:
            txtKolMat->setFocus();
            break;
        case form_dvimat::Focus::Sum:
            txtSumMat->setFocus();
            break;
        case form_dvimat::Focus::Price:
            txtCenaMat->setFocus();
            break;
        case form_dvimat::Focus::PlaceD:
            cls_text_xrD->Cls_text1->Base_text1->setFocus();
            break;
        // During an entry the button that adds a line is the one that saves it.
        case form_dvimat::Focus::SaveLine:
            cmdAddMat->setFocus();
            break;
        case form_dvimat::Focus::PersonD:
            cls_text_molD->Cls_text1->Base_text1->setFocus();
            break;
        case form_dvimat::Focus::PersonK:
            cls_text_molK->Cls_text1->Base_text1->setFocus();
            break;
        case form_dvimat::Focus::None:
            break;
    }
    // A request for the focus is used up once. If it stayed, each later refresh() would pull the
    // user back to the same box.
    form_.focus = form_dvimat::Focus::None;
}

// The number n, from 0 to 2, selects the table, the box and the form's field together; the caption
// counts from 1, so n = 2 reads v3. Without a choice nothing changes.
void DvimatDialog::chooseKoran(int n) {
    static const char* tables[] = {"table_spr_koran", "table_spr_koran2", "table_spr_koran3"};
    controls::LookupRequest request;
    request.book.save_field1 = QStringLiteral("kod");
    request.book.save_field2 = QStringLiteral("im");
    request.book.save_field3 = QStringLiteral("fl_def");
    request.book.save_table = QString::fromLatin1(tables[n]);
    request.book.save_order = QStringLiteral("kod");
    request.book.save_caption =
        QStringLiteral(" Дополнительная аналитика для кореспонденции счетов v%1").arg(n + 1);
    request.book.save_nomodify = false;
    request.code = txtKorAn[n]->text().trimmed();
    if (auto chosen = lookup_.choose(request)) {
        // Reads the other boxes before the repaint. It does not touch the analytics codes, so the
        // chosen one can be stored after it.
        take();
        (n == 0 ? form_.koran : n == 1 ? form_.koran2 : form_.koran3) = chosen->trimmed();
        refresh();
    }
}

bool DvimatDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == lblKomu && form_.m_edit) {
            // Clearing the picker is enough here, because the next take() of the entry reads its
            // key.
            cls_txt_spr_enum1->set_value(db::Value(0));
            return true;
        }
        if (watched == lblMeans) {
            cls_txt_spr_enum_means->set_value(db::Value(0));
            // Also written to the form at once, since this works while viewing as well, where
            // choosing another row repaints without a take() and would bring the old value back.
            form_.id_means = 0;
            return true;
        }
    }
    for (int n = 0; n < 3; ++n) {
        if (watched == txtKorAn[n] && event->type() == QEvent::ContextMenu) {
            chooseKoran(n);
            // Returning true ends the event here, so the text box does not open its own context
            // menu as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DvimatDialog::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_S) {
        if (form_.m_edit) {
            run([this] { form_.saveLine(); });
        } else {
            // Goes through the button, so the key takes the same path as the mouse: read the
            // boxes, ask, and close after a save.
            cmdSaveDok->click();
        }
        return;
    }
    // QDialog closes on Escape by default. Returning in both states prevents that: during an entry
    // the key cancels the line, and while viewing it does nothing.
    if (event->key() == Qt::Key_Escape) {
        if (form_.m_edit) {
            run([this] { form_.cancel(); });
        }
        return;  // no form-wide action
    }
    // Limited to viewing because the same commands mean something else during an entry: Ctrl+N
    // would save the line and Ctrl+Delete would cancel it.
    if (!form_.m_edit && ctrl) {
        switch (event->key()) {
            case Qt::Key_N:
                run([this] { form_.cmdAddMat(); });
                return;
            case Qt::Key_M:
                run([this] { form_.cmdChangeMat(); });
                return;
            case Qt::Key_Delete:
                run([this] { form_.cmdDeleteMat(); });
                return;
            default:
                break;
        }
    }
    QDialog::keyPressEvent(event);
}

// The dialog refers to the form, so the form is declared first and is destroyed last. The return
// code of execDialog is not used, since the form knows whether it was saved. An empty execDialog
// would throw when called.
DviMatResult openDvimat(shell::Session& session, DviMatCall call, QWidget* parent,
                        const grids::RecordEditForms* editForms,
                        const std::function<int(QDialog&)>& execDialog) {
    form_dvimat form(session, std::move(call));
    DvimatDialog dialog(form, session, editForms, execDialog, parent);
    execDialog(dialog);
    return form.result();
}

// The returned function holds the session by reference and the parent and edit forms as plain
// pointers, so all three have to live as long as it may be called. The operation's key is not set
// in the call, which leaves the classification boxes disabled when the window is opened this way.
documents::MaterialWindow materialWindow(shell::Session& session, QWidget* parent,
                                         const grids::RecordEditForms* editForms,
                                         std::function<int(QDialog&)> execDialog) {
    return
        [&session, parent, editForms, execDialog](const shell::cls_Document& oDocument, int mode,
                                                  const std::vector<documents::MaterialLine>& lines)
            -> std::optional<std::vector<documents::MaterialLine>> {
            DviMatCall call;
            call.m_what_run_of_dvimat = mode;
            call.oDocument.emplace(oDocument);
            for (const documents::MaterialLine& l : lines) {
                DviMatRow r;
                r.id = l.id;
                r.kodoper = l.kodoper;
                r.kodmat = l.kodmat;
                r.kolmat = l.kolmat;
                r.summat = l.summat;
                r.kodmol = l.kodmol;
                r.kodxr = l.kodxr;
                r.id_komu = l.id_komu;
                call.tmpEditMat.push_back(r);
            }
            const DviMatResult result =
                openDvimat(session, std::move(call), parent, editForms, execDialog);
            // No value means closed without saving, whereas an empty list means saved with no
            // lines left; the caller has to treat the two differently.
            if (!result.saved) {
                return std::nullopt;
            }
            std::vector<documents::MaterialLine> out;
            for (const DviMatRow& r : result.tmpEditMat) {
                // The values are matched to the fields of MaterialLine by position, so their order
                // has to follow its declaration. The analytics and the other parts handed back
                // with the result are not passed on.
                out.push_back(
                    {r.id, r.kodoper, r.kodmat, r.kolmat, r.summat, r.kodmol, r.kodxr, r.id_komu});
            }
            return out;
        };
}

}  // namespace vorn::materials
