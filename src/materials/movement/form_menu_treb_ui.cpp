/*
 * Draws two Qt windows over form objects that hold the working data, and carries user input into
 * those objects and their answers back to the screen. The handlers follow one cycle: copy what the
 * user entered into the form, call a form method, then redraw from the form through the show
 * functions. Because both directions use the same widgets, redraws of the grids block their
 * signals so that a refresh is not taken for a user's choice. openMenuTreb ties the two together:
 * it builds the registry window and gives its form a callback that runs the editor modally and
 * returns the id the editor's form reports. Both windows keep plain references to their forms, so
 * a form must outlive its window.
 */
#include "materials/movement/form_menu_treb_ui.h"

#include "shell/services/session.h"
#include "ui/controls/base_sum_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picture_ui.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/panel_windows_ui.h"
#include "ui/panels/paneldate_ui.h"
#include "ui/panels/tmp_date_dialog_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::materials {

namespace {

const QColor kEmpty(255, 255, 128);  // the light yellow of an empty box

// Builds a read-only table where a click selects one whole row. Handlers rely on this: they use
// the row of the current cell and ignore the column.
QTableWidget* grid(const QStringList& headers, QWidget* parent) {
    auto* g = new QTableWidget(parent);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setColumnCount(int(headers.size()));
    g->setHorizontalHeaderLabels(headers);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The row must already exist, so callers set the row count first. The table takes ownership of
// each new item and deletes the one it replaces, which lets the same row be filled again. `right`
// holds the column indexes to align right.
void fill(QTableWidget* g, int row, const QStringList& cells, const QList<int>& right = {}) {
    for (int c = 0; c < int(cells.size()); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (right.contains(c)) {
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        g->setItem(row, c, item);
    }
}

// A style sheet, since the number boxes repaint their palette whenever the focus moves.
void paint(QWidget* box, bool empty) {
    // For an empty box kEmpty.name() gives "#ffff80"; a filled one gets plain white. The selector
    // limits the colour to line edits, so other child widgets are not touched.
    box->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }")
                           .arg(empty ? kEmpty.name() : QStringLiteral("white")));
}

// Brings the value to four decimals before taking its units, so the units are ten-thousandths
// whatever scale the box holds: 1.5 kept as 150 at scale 2 becomes 15000 at scale 4.
MenuQuantity quantityOf(const controls::base_sum* box) {
    return MenuQuantity::fromUnits(box->value().rescaled(4).units);
}

}  // namespace

// The order here must match the cell list in fillMenuLines, which also right-aligns columns 2 and
// 4, the quantity and the sum, by index. Moving a header means changing both.
QStringList menuLineHeaders() {
    return {QStringLiteral("Код"),        QStringLiteral("Наименование"),
            QStringLiteral("Количество"), QStringLiteral("Единица измерения"),
            QStringLiteral("Сумма"),      QStringLiteral("Примечание")};
}

// Setting the row count first drops rows left from a longer list and makes room for new ones; an
// empty vector leaves just the headers. Both windows use this, so their line grids stay alike.
// Numbers are written with a decimal comma.
void fillMenuLines(QTableWidget* g, const std::vector<MenuLine>& lines) {
    g->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r) {
        const MenuLine& l = lines[size_t(r)];
        fill(g, r,
             {l.kod, l.immat, l.kol.toString(QLatin1Char(',')), l.edizm,
              l.cena.toString(QLatin1Char(',')), l.opis},
             {2, 4});
    }
}

// The editor.

MenuAddDokumDialog::MenuAddDokumDialog(form_menu_add_dokum& form, shell::Session& session,
                                       std::function<QString()> newItem, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      form_(form),
      newItem_(std::move(newItem)),
      filterContext_(std::make_unique<controls::FilterContext>(
          controls::FilterContext{session.database(), session.pub, session.oadm, nullptr})) {
    // The dialog keeps a reference to the form and writes into it as the user works, so cancelling
    // does not by itself restore the form's fields. The window flags leave out a close box, which
    // fits the empty reject() and the ignored Escape key.
    setObjectName(QStringLiteral("form_menu_add_dokum"));
    setWindowTitle(form_.caption());
    setModal(true);
    setMinimumSize(320, 320);

    txtNumber = new QLineEdit(form_.number, this);
    txtNumber->setObjectName(QStringLiteral("txtNumber"));
    txtNumber->setMaxLength(30);
    controls::refuseLongPastes(*txtNumber);
    txtDate = new panels::paneldate(session.odate, this);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    // A typed day past its month is put right by the box, and the user is told so.
    panels::tellCorrections(*txtDate, session.ui());
    txtDate->Init(panels::XValue(form_.date));
    txtDate->m_setdata(panels::XValue(form_.date));
    txtOpis = new QLineEdit(form_.opis, this);
    txtOpis->setObjectName(QStringLiteral("txtOpis"));
    txtOpis->setMaxLength(254);
    controls::refuseLongPastes(*txtOpis);
    txtOpis->setFocusPolicy(Qt::ClickFocus);  // left out of the tab order
    txtKolDet = new QLineEdit(QString::number(form_.kolDet), this);
    txtKolDet->setObjectName(QStringLiteral("txtKolDet"));
    // Limits the count to 0 through 99999. An empty box is still possible while typing, and
    // toInt() then gives 0, which is what the form receives.
    txtKolDet->setValidator(new QIntValidator(0, 99999, txtKolDet));
    txtKolDet->setMaximumWidth(70);
    txtCost = new QLineEdit(this);
    txtCost->setObjectName(QStringLiteral("txtCost"));
    txtCost->setReadOnly(true);
    Cls_vidb1 = new controls::cls_vidb(*filterContext_, this);
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    Cls_vidb1->lblCaption->hide();  // the form's own "Вид бюджета:" stands before it
    // In New mode the form takes over whatever the budget box starts with, so the two agree before
    // the user touches it. In the other modes the document's own value goes into the box instead.
    if (form_.mode() == form_menu_add_dokum::Mode::New) {
        form_.budjet = Cls_vidb1->get_value();
    } else {
        Cls_vidb1->set_vidb(form_.budjet);
    }

    grdLines = grid(menuLineHeaders(), this);
    grdLines->setObjectName(QStringLiteral("grdLines"));
    lblItems = new QLabel(QStringLiteral("Продукты:"), this);
    grdItems = grid({QStringLiteral("Код"), QStringLiteral("Наименование"),
                     QStringLiteral("Единица измерения")},
                    this);
    grdItems->setObjectName(QStringLiteral("grdItems"));
    // Row r shows form_.items()[r]. itemChosen() and currentItem() pass row numbers straight
    // through, so this grid must not be sorted or filtered on its own.
    grdItems->setRowCount(int(form_.items().size()));
    for (int r = 0; r < int(form_.items().size()); ++r) {
        const MenuItem& i = form_.items()[size_t(r)];
        fill(grdItems, r, {i.kod, i.immat, i.edizm});
    }
    grdItems->setColumnWidth(1, 300);
    // Hidden until the product box first gets the focus; the focus watch below then swaps this
    // list with the lines grid.
    lblItems->hide();
    grdItems->hide();

    txtProduct = new QLineEdit(this);
    txtProduct->setObjectName(QStringLiteral("txtProduct"));
    auto* cmdNewItem = new QPushButton(QStringLiteral("Добавить в список продукт"), this);
    cmdNewItem->setObjectName(QStringLiteral("cmdNewItem"));
    txtKol = new controls::base_sum(session.oadm, session.ui(), this);
    txtKol->setObjectName(QStringLiteral("txtKol"));
    // Zero at scale 4 goes with the four decimals of the mask and with quantityOf(), so a quantity
    // keeps the same precision from the box to the form and back.
    txtKol->set_null_value(controls::ScaledNumber{0, 4});
    txtKol->set_inputmask(QStringLiteral("999 999 999.9999"));
    lblUnit = new QLabel(this);
    lblUnit->setObjectName(QStringLiteral("lblUnit"));
    lblPer = new QLabel(this);
    txtPrice = new controls::base_sum(session.oadm, session.ui(), this);
    txtPrice->setObjectName(QStringLiteral("txtPrice"));
    txtSum = new controls::base_sum(session.oadm, session.ui(), this);
    txtSum->setObjectName(QStringLiteral("txtSum"));
    auto* cmdAverage = new QPushButton(QStringLiteral("Расчитать среднюю стоимость"), this);
    cmdAverage->setObjectName(QStringLiteral("cmdAverage"));
    cmdAverage->setToolTip(
        QStringLiteral("Расчитывает среднию стоимость продукта на дату "
                       "записанную в документе и помещает её в поле цена"));
    txtNote = new QLineEdit(this);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setMaxLength(254);
    controls::refuseLongPastes(*txtNote);
    auto* cmdAdd = new QPushButton(QStringLiteral("Добавить новую запись"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setToolTip(QStringLiteral("Добавляет в документ новую запись"));
    cmdChange = new QPushButton(QStringLiteral("Внести изменения"), this);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    cmdChange->setToolTip(QStringLiteral("В носит изменения в выбранную запись"));
    auto* cmdDelete = new QPushButton(QStringLiteral("Удалить выделенную запись"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setToolTip(QStringLiteral("Удаляет выбранную запись из документа"));
    // In Edit mode the cancel button is hidden and the remaining one reads as a close button, but
    // it still goes through form_.cmdCreate() and can be refused like a creation.
    const bool edit = form_.mode() == form_menu_add_dokum::Mode::Edit;
    cmdCreate = new QPushButton(edit ? QStringLiteral("Закрыть") : QStringLiteral("Создать"), this);
    cmdCreate->setObjectName(QStringLiteral("cmdCreate"));
    cmdCancel = new QPushButton(QStringLiteral("Отменить"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setVisible(!edit);
    for (QPushButton* b :
         {cmdNewItem, cmdAverage, cmdAdd, cmdChange, cmdDelete, cmdCreate, cmdCancel}) {
        // Buttons in a QDialog are auto-default unless told otherwise, so Enter in an entry box
        // would press one of them. Here Enter should just finish the box being edited.
        b->setAutoDefault(false);
    }

    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Номер документа:"), this), 0, 0);
    header->addWidget(txtNumber, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Дата:"), this), 0, 2);
    header->addWidget(txtDate, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("Описание:"), this), 1, 0);
    header->addWidget(txtOpis, 1, 1, 1, 3);
    auto* children = new QHBoxLayout;
    children->addWidget(txtKolDet);
    children->addWidget(new QLabel(QStringLiteral("Стоим. детодня:"), this));
    children->addWidget(txtCost, 1);
    header->addWidget(new QLabel(QStringLiteral("Кол. детей:"), this), 2, 0);
    header->addLayout(children, 2, 1, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Вид бюджета:"), this), 3, 0);
    header->addWidget(Cls_vidb1, 3, 1, 1, 3);
    header->setColumnStretch(1, 1);

    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Продукт:"), this), 0, 0);
    entry->addWidget(txtProduct, 0, 1, 1, 4);
    entry->addWidget(cmdNewItem, 0, 5);
    entry->addWidget(new QLabel(QStringLiteral("Количество:"), this), 1, 0);
    entry->addWidget(txtKol, 1, 1);
    entry->addWidget(lblUnit, 1, 2, 1, 4);
    entry->addWidget(new QLabel(QStringLiteral("Цена:"), this), 2, 0);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(lblPer);
    amounts->addWidget(txtPrice);
    amounts->addWidget(new QLabel(QStringLiteral(" итого:"), this));
    amounts->addWidget(txtSum);
    amounts->addStretch(1);
    entry->addLayout(amounts, 2, 1, 1, 4);
    entry->addWidget(cmdAverage, 2, 5);
    entry->addWidget(new QLabel(QStringLiteral("Примечание:"), this), 3, 0);
    entry->addWidget(txtNote, 3, 1, 1, 5);
    entry->setColumnStretch(1, 1);

    auto* lineButtons = new QHBoxLayout;
    lineButtons->addWidget(cmdAdd);
    lineButtons->addWidget(cmdChange);
    lineButtons->addWidget(cmdDelete);
    lineButtons->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdCreate);
    bottom->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(lblItems);
    layout->addWidget(grdItems, 1);
    layout->addWidget(grdLines, 1);
    layout->addLayout(entry);
    layout->addLayout(lineButtons);
    layout->addLayout(bottom);

    // The item list is there only while the product box has the focus (or the list itself,
    // while the user picks in it).
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // Moving from the product box into the list counts as staying in the product entry, so
            // the list stays up and productLeft() is not called. Any other target, including none
            // when the application loses the focus, hides the list and brings the lines back.
            const bool list = now == txtProduct || now == grdItems;
            lblItems->setVisible(list);
            grdItems->setVisible(list);
            grdLines->setVisible(!list);
            if (now == txtProduct) {
                form_.productEntered();
                cmdChange->setEnabled(form_.changeEnabled());
            }
            // Leaving for the list is excluded because the user is still choosing. The redraw
            // follows productLeft() so that the box shows the product as the form settled it, not
            // the text as typed.
            if (old == txtProduct && now != grdItems) {
                form_.productLeft();
                showItem();
            }
        });
    // textEdited is emitted for typing but not for setText(), so the redraws of this box in
    // showItem() and showLine() do not come back here.
    connect(txtProduct, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.productTyped(text);
        paint(txtProduct, text.isEmpty());
        // Without the blocker, moving the current cell would run itemChosen() and showItem(),
        // which would overwrite the text the user is still typing.
        QSignalBlocker block(grdItems);
        grdItems->setCurrentCell(form_.currentItem(), 1);
        cmdChange->setEnabled(form_.changeEnabled());
    });
    // Runs for the user's own moves in the list, since the code that sets its current cell blocks
    // signals. Each arrow key step therefore already chooses an item, and Enter merely moves on.
    connect(grdItems, &QTableWidget::currentCellChanged, this, [this](int row) {
        form_.itemChosen(row);
        showItem();
    });
    grdItems->installEventFilter(this);
    // The signal also fires when only the column changes. Comparing with the form's current line
    // keeps such a move from choosing the line again and refilling the entry boxes over unsaved
    // input.
    connect(grdLines, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row != form_.currentLine()) {
            form_.lineChosen(row);
            showLine();
        }
    });
    // The cost depends on the number of children, so it is refreshed at each keystroke and not
    // when the box is left.
    connect(txtKolDet, &QLineEdit::textEdited, this, [this] {
        form_.kolDet = txtKolDet->text().toInt();
        showCost();
    });
    // A refused amount puts the boxes back as they were, the focus in the box.
    const auto shown = [this](bool taken) {
        // The whole line is redrawn even after an accepted amount, since quantity, price and sum
        // all come back from the form and a change to one may alter another.
        showLine();
        if (!taken) {
            applyFocus();
        }
    };
    // editingFinished comes on Enter and on leaving the box. The form is told only if take()
    // returns true; otherwise neither the form nor the other boxes are touched.
    connect(txtKol, &QLineEdit::editingFinished, this, [this, shown] {
        if (txtKol->take()) {
            shown(form_.quantityChanged(quantityOf(txtKol)));
        }
    });
    connect(txtSum, &QLineEdit::editingFinished, this, [this, shown] {
        if (txtSum->take()) {
            shown(form_.sumChanged(txtSum->money()));
        }
    });
    connect(txtPrice, &QLineEdit::editingFinished, this, [this, shown] {
        if (txtPrice->take()) {
            shown(form_.priceChanged(txtPrice->money()));
        }
    });
    // The note goes to the form at each keystroke so that the change button can follow at once;
    // waiting for the box to be left would keep the button's state behind the text.
    connect(txtNote, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.noteChanged(text);
        cmdChange->setEnabled(form_.changeEnabled());
    });
    // The unit labels are asked for again after the form has the new budget kind, so the
    // assignment must come first.
    Cls_vidb1->interactiveChange = [this] {
        form_.budjet = Cls_vidb1->get_value();
        showUnit();
    };
    connect(cmdAverage, &QPushButton::clicked, this, [this] {
        // The form works from its own fields, not from the widgets, so the date and the rest of
        // the header must be copied before the average is asked for.
        readHeader();
        form_.cmdAverage();
        showLine();
    });
    connect(cmdNewItem, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so without an opener the button does nothing.
        if (!newItem_) {
            return;
        }
        const QString kod = newItem_();
        // The form is told of the result even when the code is blank; the list is rebuilt only for
        // a real code. The rows are filled again in full because the new item may stand anywhere
        // in items(), and currentItem() is then used to find the row to mark.
        form_.itemAdded(kod);
        if (!kod.trimmed().isEmpty()) {
            grdItems->setRowCount(int(form_.items().size()));
            for (int r = 0; r < int(form_.items().size()); ++r) {
                const MenuItem& i = form_.items()[size_t(r)];
                fill(grdItems, r, {i.kod, i.immat, i.edizm});
            }
            {
                QSignalBlocker block(grdItems);
                grdItems->setCurrentCell(form_.currentItem(), 1);
            }
            showItem();
            applyFocus();
        }
    });
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        readHeader();
        // readHeader() does not copy the product text, so it is taken here. The quantity, price
        // and sum have reached the form through their own handlers.
        form_.product = txtProduct->text();
        // The grid and cost are redrawn only if a line was added. On refusal the entry boxes keep
        // their contents, and applyFocus() goes to the box the form asks for, if it names one.
        if (form_.cmdAddLine()) {
            showLines();
            showCost();
        }
        applyFocus();
    });
    connect(cmdChange, &QPushButton::clicked, this, [this] {
        readHeader();
        // A refused change leaves the grid and entry boxes as they are, so the user's input is
        // kept. The button state is refreshed either way.
        if (form_.cmdChangeLine()) {
            showLines();
            showCost();
        }
        cmdChange->setEnabled(form_.changeEnabled());
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        form_.cmdDeleteLine();
        showLines();
        showCost();
    });
    connect(cmdCreate, &QPushButton::clicked, this, [this] {
        readHeader();
        // The dialog closes only when the form agrees. On refusal it stays open with the input
        // intact and the focus where the form points.
        if (form_.cmdCreate()) {
            accept();
        } else {
            applyFocus();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        form_.cmdCancel();
        // Calls done() directly because reject() is overridden to do nothing and would leave the
        // window open.
        done(QDialog::Rejected);
    });

    // Both redraws come after all widgets are made and connected, since they touch nearly every
    // box.
    showLines();
    showCost();
    resize(760, 600);
}

MenuAddDokumDialog::~MenuAddDokumDialog() {
    // The boxes go after this, and a box that goes with the focus moves it: the watch would
    // then run over the item list already gone.
    disconnect(focusWatch_);
}

// Copies header fields and the note, but not the product or the amounts. A handler that needs the
// product must copy it itself, as the add button does.
void MenuAddDokumDialog::readHeader() {
    form_.number = txtNumber->text();
    form_.date = txtDate->m_getdata();
    form_.opis = txtOpis->text();
    form_.kolDet = txtKolDet->text().toInt();
    form_.budjet = Cls_vidb1->get_value();
    form_.note = txtNote->text();
}

void MenuAddDokumDialog::showLines() {
    {
        // Filling the grid and setting its current cell would otherwise fire currentCellChanged
        // midway and choose a line while the rows are half replaced.
        QSignalBlocker block(grdLines);
        fillMenuLines(grdLines, form_.lines());
        grdLines->setColumnWidth(1, 240);
        grdLines->setColumnWidth(3, 130);
        if (form_.currentLine() >= 0) {
            grdLines->setCurrentCell(form_.currentLine(), 0);
        }
    }
    // With the signal blocked the form has not been told of the choice, so it is told here. This
    // must precede showLine(), which reads the product, amounts and note from the form.
    if (form_.currentLine() >= 0) {
        form_.lineChosen(form_.currentLine());
    }
    showLine();
}

// Overwrites all the entry boxes from the form, so whatever was typed but not yet passed to the
// form is lost. The units are paired with their scale: a quantity of 1.5 is 15000 at 4, a price of
// 12.50 is 1250 at 2.
void MenuAddDokumDialog::showLine() {
    txtProduct->setText(form_.product);
    paint(txtProduct, form_.product.isEmpty());
    txtKol->setValue(controls::ScaledNumber{form_.kol.units(), 4});
    paint(txtKol, form_.kol.isZero());
    txtPrice->setValue(controls::ScaledNumber{form_.price.units(), 2});
    txtSum->setValue(controls::ScaledNumber{form_.sum.units(), 2});
    txtNote->setText(form_.note);
    {
        QSignalBlocker block(grdItems);
        grdItems->setCurrentCell(form_.currentItem(), 1);
    }
    cmdChange->setEnabled(form_.changeEnabled());
    showUnit();
}

// A narrower redraw than showLine(): quantity, price, sum and note are left alone, so choosing
// another product does not disturb amounts already typed.
void MenuAddDokumDialog::showItem() {
    txtProduct->setText(form_.product);
    paint(txtProduct, form_.product.isEmpty());
    cmdChange->setEnabled(form_.changeEnabled());
    showUnit();
}

void MenuAddDokumDialog::showUnit() {
    // Although this is a display function, it writes the date from the box into the form, so that
    // unitText() is answered for the date now on screen. Every showLine() and showItem() therefore
    // updates the form's date too.
    form_.date = txtDate->m_getdata();
    lblUnit->setText(form_.unitText());
    lblPer->setText(QStringLiteral("за 1 ") + form_.unit() + QStringLiteral(":"));
}

void MenuAddDokumDialog::showCost() {
    txtCost->setText(form_.childDayText());
}

// Carries out a focus request left by the form and then clears it, so a later call does not jump
// to an old box. setFocus() can run the focus watch at once, and a request made during that call
// is cleared as well.
void MenuAddDokumDialog::applyFocus() {
    using F = form_menu_add_dokum::Focus;
    switch (form_.focus) {
        case F::Number:
            txtNumber->setFocus();
            break;
        case F::Date:
            // The date box is a composite, so the focus goes to the edit field inside it.
            txtDate->m_Edit->m_Date->setFocus();
            break;
        case F::Product:
            txtProduct->setFocus();
            break;
        case F::Quantity:
            txtKol->setFocus();
            break;
        case F::Price:
            txtPrice->setFocus();
            break;
        case F::Sum:
            txtSum->setFocus();
            break;
        case F::None:
            break;
    }
    form_.focus = F::None;
}

bool MenuAddDokumDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the item list ends the choice and moves to the quantity; the focus watch then hides
    // the list. Returning true keeps the key from the table. Key_Return is the main key and
    // Key_Enter the one on the keypad.
    if (watched == grdItems && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtKol->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MenuAddDokumDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        return;  // no close box: nothing closes the window but its buttons
    }
    QDialog::keyPressEvent(event);
}

// The registry.

MenuTrebWindow::MenuTrebWindow(form_menu_treb& form, shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      form_(form),
      windows_(std::make_unique<panels::QtPanelWindows>(session.ui(), this)),
      adMain_(
          std::make_unique<panels::ad_main_functions>(session.database(), session.pub, *windows_)) {
    // adMain_ is built from *windows_, so windows_ has to be declared before it in the class:
    // members are initialised in declaration order and destroyed in reverse.
    setObjectName(QStringLiteral("form_menu_treb"));
    setWindowTitle(QString::fromUtf8(form_menu_treb::kCaption));
    setMinimumSize(320, 320);

    grdList = grid({QStringLiteral("Проведён"), QStringLiteral("Номер"), QStringLiteral("Дата"),
                    QStringLiteral("Детодень"), QStringLiteral("Описание")},
                   this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdLines = grid(menuLineHeaders(), this);
    grdLines->setObjectName(QStringLiteral("grdLines"));
    grdLines->setColumnWidth(1, 260);
    grdLines->setColumnWidth(3, 130);

    cboOtkogo = new QComboBox(this);
    cboOtkogo->setObjectName(QStringLiteral("cboOtkogo"));
    cboKomu = new QComboBox(this);
    cboKomu->setObjectName(QStringLiteral("cboKomu"));
    // Each entry carries its id as item data, which filter() reads back through currentData(). The
    // activated signal comes from the user's choice only, so filling the boxes does not start a
    // filter.
    for (auto [box, sides] : {std::pair{cboOtkogo, &form_.otkogo()}, {cboKomu, &form_.komu()}}) {
        for (const MenuSide& s : *sides) {
            box->addItem(s.name, QVariant::fromValue<qlonglong>(s.id));
        }
        box->setMinimumWidth(140);
        connect(box, &QComboBox::activated, this, [this] { filter(); });
    }
    const controls::CalendarOpener calendar = panels::tmp_date_dialog::opener(*adMain_, this);
    txtFrom = new controls::cls_date(session.oadm, session.odate, session.ui(), calendar, this);
    txtFrom->setObjectName(QStringLiteral("txtFrom"));
    txtTo = new controls::cls_date(session.oadm, session.odate, session.ui(), calendar, this);
    txtTo->setObjectName(QStringLiteral("txtTo"));
    for (controls::cls_date* d : {txtFrom, txtTo}) {
        // The dates are set before the callbacks are attached, so putting in the form's starting
        // period cannot trigger filter().
        d->set_value(d == txtFrom ? form_.from : form_.to);
        // The whole date stays in sight when the bar is short of room.
        d->BASE_TEXT1->setMinimumWidth(
            d->BASE_TEXT1->fontMetrics().horizontalAdvance(QStringLiteral(" 00.00.0000 ")) + 8);
        d->onLostFocus = [this] {
            // Only a leaving within the window: a question or a form opened over it takes
            // the focus for a while without the box being left.
            if (isActiveWindow() && !QApplication::activeModalWidget()) {
                filter();
            }
        };
        d->onClick = [this] { filter(); };
    }
    txtSum = new QLineEdit(this);
    txtSum->setObjectName(QStringLiteral("txtSum"));
    txtSum->setReadOnly(true);
    txtSum->setAlignment(Qt::AlignRight);
    // Room for the largest total an amount column holds.
    txtSum->setFixedWidth(
        txtSum->fontMetrics().horizontalAdvance(QStringLiteral(" 999999999999,99 ")) + 8);

    struct Button {
        const char* name;
        const char* tip;
        const char* picture;
        std::function<void()> command;
    };
    const Button buttons[] = {
        {"cmdAdd", "Добавить", "grafic\\wizbmps\\wznew.bmp", [this] { form_.cmdAdd(); }},
        {"cmdEdit", "Редактировать", "grafic\\wizbmps\\wzedit.bmp", [this] { form_.cmdEdit(); }},
        {"cmdDelete", "Удалить", "grafic\\wizbmps\\wzdelete.bmp", [this] { form_.cmdDelete(); }},
        {"cmdCopy", "Скопировать", "grafic\\copy.bmp", [this] { form_.cmdCopy(); }},
        {"cmdPost", "Провести", "grafic\\notebook.bmp", [this] { form_.cmdPost(); }},
        {"cmdPrint", "Печать", "grafic\\wizbmps\\wzprint.bmp", [this] { print(); }},
    };
    // The filters and the total on one row, the buttons on the next: on one row they need more
    // than the window's width.
    auto* bar = new QHBoxLayout;
    auto* buttonRow = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("От кого"), this));
    bar->addWidget(cboOtkogo);
    bar->addWidget(new QLabel(QStringLiteral("Кому"), this));
    bar->addWidget(cboKomu);
    bar->addWidget(new QLabel(QStringLiteral("С"), this));
    bar->addWidget(txtFrom);
    bar->addWidget(new QLabel(QStringLiteral("по"), this));
    bar->addWidget(txtTo);
    bar->addWidget(new QLabel(QStringLiteral("Сумма"), this));
    bar->addWidget(txtSum);
    for (const Button& b : buttons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setIcon(controls::pictureIcon(QString::fromUtf8(b.picture)));
        button->setIconSize(QSize(24, 24));
        // If the picture cannot be loaded the button shows the first letter of its tip, for
        // example "Д" for "Добавить", so that it does not appear blank.
        if (button->icon().isNull()) {
            button->setText(QString::fromUtf8(b.tip).left(1));
        }
        // showLines() sets the tip and picture of this button, so it must be assigned before the
        // first showList() at the end of the constructor.
        if (QLatin1String(b.name) == QLatin1String("cmdPost")) {
            cmdPost = button;
        }
        // The command is copied into the connection because the buttons array is local and gone
        // once the constructor returns.
        auto command = b.command;
        if (QLatin1String(b.name) == QLatin1String("cmdPrint")) {
            // The list is not read again after a print.
            connect(button, &QToolButton::clicked, this, [command] { command(); });
        } else {
            connect(button, &QToolButton::clicked, this, [this, command] { run(command); });
        }
        buttonRow->addWidget(button);
    }
    bar->addStretch(1);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(buttonRow);
    layout->addWidget(new QLabel(QStringLiteral("Меню - требования:"), this));
    layout->addWidget(grdList, 1);
    layout->addWidget(new QLabel(QStringLiteral("Продукты питания:"), this));
    layout->addWidget(grdLines, 1);

    connect(grdList, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Skips moves between columns of the same row. For a new row the form must be told first,
        // since showLines() draws the lines of the form's current requisition.
        if (row != form_.current()) {
            form_.setCurrent(row);
            showLines();
        }
    });
    showList();
    resize(980, 620);
}

MenuTrebWindow::~MenuTrebWindow() = default;

void MenuTrebWindow::m_updatetable() {
    form_.m_updatetable();
    showList();
}

// Reads all four filter fields whichever one changed, so the form never filters on a mix of old
// and new values. An empty combo box has no current data and gives the id 0.
void MenuTrebWindow::filter() {
    form_.otkogoId = cboOtkogo->currentData().toLongLong();
    form_.komuId = cboKomu->currentData().toLongLong();
    form_.from = txtFrom->get_value();
    form_.to = txtTo->get_value();
    form_.filterChanged();
    showList();
}

void MenuTrebWindow::print() {
    grids::SelectArray list;
    for (const MovePrintChoice& c : menuPrintChoices()) {
        // The value travels through the selection dialog as text and is turned back by toInt()
        // below: 2 becomes "2" and then 2 again. If nothing was chosen the flag is false and
        // nothing is printed.
        list.push_back({QString::number(c.value), QString::fromUtf8(c.caption)});
    }
    grids::form_select_any_arr choice({}, {}, std::move(list), 2, QStringLiteral("0,320"), 1);
    grids::SelectAnyArrDialog dialog(choice, this);
    dialog.exec();
    if (choice.result.m_Flag_SelectAny) {
        form_.cmdPrint(choice.result.m_String_SelectAny.toInt());
    }
}

// Redraws after every command, even one that changed nothing. It does not reload the data, so a
// command must leave form_.rows() and the current row up to date itself.
void MenuTrebWindow::run(const std::function<void()>& command) {
    command();
    showList();
}

void MenuTrebWindow::showList() {
    const auto& rows = form_.rows();
    {
        // Changing the row count can move the current cell, and the handler would then overwrite
        // form_.current() before it is used below to restore the position.
        QSignalBlocker block(grdList);
        grdList->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            const MenuRequisition& m = rows[size_t(r)];
            fill(grdList, r,
                 {m.posted() ? QStringLiteral("да") : QStringLiteral("нет"), m.numer,
                  m.date.toString(QStringLiteral("dd.MM.yyyy")), childDayCost(m.total, m.kolDet),
                  m.opis},
                 {3});
        }
        grdList->clearSelection();
        grdList->setCurrentCell(form_.current(), 0);
    }
    txtSum->setText(form_.total().toString(QLatin1Char(',')));
    // Called directly because the blocked signal did not refresh the lower grid, and because the
    // lines may have changed while the current row number stayed the same.
    showLines();
}

// The posting button is refreshed along with the lines because its tip and picture are asked from
// the form anew whenever the current requisition changes.
void MenuTrebWindow::showLines() {
    fillMenuLines(grdLines, form_.lines());
    cmdPost->setToolTip(form_.postTip());
    cmdPost->setIcon(controls::pictureIcon(form_.postPicture()));
}

void openMenuTreb(shell::Session& session, QWidget* parent,
                  const std::function<int(QDialog&)>& execDialog, std::function<QString()> newItem,
                  form_menu_treb::PostingOpener posting) {
    // A window already open under this parent is brought forward and the other arguments are
    // ignored. Without a parent there is nothing to search, so each call opens another window.
    if (auto* open = parent ? parent->findChild<MenuTrebWindow*>(QStringLiteral("form_menu_treb"))
                            : nullptr) {
        open->raise();
        open->activateWindow();
        return;
    }
    // The editor callback needs the registry window as its parent, yet the form takes the callback
    // before that window exists. The shared slot starts null and is filled once the window is
    // built; the callback reads it only when it runs.
    std::shared_ptr<QWidget*> window = std::make_shared<QWidget*>(nullptr);
    // The session is captured by reference and must outlive the registry window, while the
    // callbacks are held by value and survive this function's return.
    auto editor = [&session, execDialog, newItem, window](std::optional<std::int64_t> id,
                                                          bool copy) -> std::int64_t {
        // The form is declared before the dialog, so the dialog is destroyed first and its
        // reference stays valid. The dialog's result code is ignored; the caller learns the
        // outcome from iFindID().
        form_menu_add_dokum form(session, id, copy);
        MenuAddDokumDialog dialog(form, session, newItem, *window);
        execDialog ? execDialog(dialog) : dialog.exec();
        return form.iFindID();
    };
    auto form = std::make_shared<form_menu_treb>(session, editor, std::move(posting));
    // The window holds just a reference to the form. The shared pointer captured in the destroyed
    // connection below keeps the form alive until the window's own destructor has run, and
    // releases it when the connection goes.
    auto* w = new MenuTrebWindow(*form, session, parent);
    *window = w;
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The form lives as long as its window.
    QObject::connect(w, &QObject::destroyed, [form] {});
    w->show();
}

}  // namespace vorn::materials
