/*
 * Draws the filter controls of report headers and ties their boxes to the filter objects and list
 * functions that hold the data. A control fills its combo box from the rows in their order, so the
 * index in the box is the index in the filter. For the set filters, a click or a set call first
 * changes the filter, and changed() then refreshes labels and button and tells the host through
 * interactiveChange. The marking buttons open a dialog through context_.marking, and its result
 * comes back by way of the marks in the database. The controls keep a reference to the context,
 * the database or the variables, which therefore must outlive them.
 */
#include "ui/controls/filter_controls_ui.h"

#include "shell/services/cls_date.h"
#include "ui/controls/control_palette_ui.h"

#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

namespace vorn::controls {

namespace {

// The height of one row. Labels start 2 lower and are 4 shorter, so 17 high and centred in the 21.
constexpr int kHeight = 21;

// A list that shows its rows in columns when it is open, and the first column when shut;
// every cell with one leading blank.
void fillColumns(QComboBox& box, const std::vector<QStringList>& rows,
                 const std::vector<int>& widths) {
    // Model and view belong to the box. Setting the model also resets the current row, so callers
    // set the index after this call and not before.
    auto* model = new QStandardItemModel(int(rows.size()), int(widths.size()), &box);
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(widths.size()); ++c) {
            const QStringList& cells = rows[std::size_t(r)];
            // A row with fewer cells than columns gets blanks for the rest. Because of the leading
            // blank the cell's text is not the code; the controls look codes up by row index
            // instead.
            model->setItem(
                r, c,
                new QStandardItem(QLatin1Char(' ') + (c < cells.size() ? cells[c] : QString())));
        }
    }
    auto* view = new QTableView(&box);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    box.setModel(model);
    box.setView(view);
    int total = 0;
    // The widths come after the model is in place, since a header without sections ignores them.
    for (int c = 0; c < int(widths.size()); ++c) {
        view->setColumnWidth(c, widths[std::size_t(c)]);
        total += widths[std::size_t(c)];
    }
    // The open list may be wider than the shut box: the widths 32, 39 and 220 make 291, and with
    // 20 to spare the view is at least 311 wide.
    view->setMinimumWidth(total + 20);
}

// The button starts disabled and takes no focus, so a click on it leaves the focus where it was.
// The control's changed() decides when it is enabled.
QToolButton* dots(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(false);
    return b;
}

// Where the marking dialog opens: the control's place in the form plus the button's, three
// to the right and twenty down.
QPoint besideButton(const QWidget& control, const QToolButton& button) {
    // A control at (10, 40) in its window with its button at (116, 1) gives the point (129, 61).
    // The result is in window coordinates, not screen coordinates.
    return control.mapTo(control.window(), QPoint(0, 0)) + button.pos() + QPoint(3, 20);
}

}  // namespace

// --- cls_vidb -------------------------------------------------------------------------------

cls_vidb::cls_vidb(FilterContext& context, QWidget* parent)
    : QWidget(parent), context_(context), filter_(context.db, context.vars, context.parameters) {
    // The child widgets have to exist before changed() runs at the end, as it writes to the labels
    // and the button.
    lblCaption = new QLabel(QStringLiteral("Бюджет:"), this);
    cboVidb = new QComboBox(this);
    cboVidb->setObjectName(QStringLiteral("cboVidb"));
    lblVidbSign = new QLabel(this);
    lblVidbIm = new QLabel(this);
    cmdVidb = dots(this);
    cmdVidb->setObjectName(QStringLiteral("cmdVidb"));
    txtVidb = new QLineEdit(this);
    txtVidb->setObjectName(QStringLiteral("txtVidb"));
    txtVidb->setReadOnly(true);
    txtVidb->hide();
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    // The frame is drawn around the marking button and over it: the clicks go through to it.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The colours are kept because eventFilter paints them again whenever the focus moves.
    colours_ = FocusColours::read(context.parameters);
    paintFocusColours(*cboVidb, colours_, false);
    paintFocusColours(*txtVidb, colours_, false);
    cboVidb->installEventFilter(this);

    // Init has to come before the rows are copied, as it fills them and makes the default choice
    // shown below.
    filter_.Init();
    std::vector<QStringList> rows;
    for (const FilterRow& r : filter_.rows()) {
        rows.push_back({r.code, r.sign, r.name});
    }
    fillColumns(*cboVidb, rows, {32, 39, 220});
    cboVidb->setCurrentIndex(filter_.chosen());
    // The signal activated comes from the user's choice only. Calling setCurrentIndex from code
    // does not raise it, which is why set_vidb calls changed() itself.
    connect(cboVidb, &QComboBox::activated, this, [this](int row) {
        filter_.choose(row);
        changed();
    });
    connect(cmdVidb, &QToolButton::clicked, this, [this] { select(); });

    // The caption as wide as its text needs; what follows it moves along, the kind's name
    // giving up the room, so that the control keeps its width in its host.
    const int caption =
        std::max(50, lblCaption->fontMetrics().horizontalAdvance(lblCaption->text()));
    // With a caption 58 wide, d is 8: the box moves from 52 to 60, and the name starts at 182 with
    // a width of 192. Its right edge stays at 374 either way.
    const int d = caption - 50;
    lblCaption->setGeometry(0, 2, caption, kHeight - 4);
    cboVidb->setGeometry(52 + d, 0, 60, kHeight);
    txtVidb->setGeometry(52 + d, 0, 200, kHeight);
    Shape1->setGeometry(114 + d, 0, 24, kHeight);
    cmdVidb->setGeometry(116 + d, 1, 20, kHeight - 2);
    lblVidbSign->setGeometry(142 + d, 2, 30, kHeight - 4);
    lblVidbIm->setGeometry(174 + d, 2, 200 - d, kHeight - 4);
    resize(380, kHeight);
    changed();
}

// The event is only watched and then passed on, so the box still handles its own focus change.
bool cls_vidb::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboVidb &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        paintFocusColours(*cboVidb, colours_, event->type() == QEvent::FocusIn);
    }
    return QWidget::eventFilter(watched, event);
}

// Runs after a click and after a choice made by code, so interactiveChange reports both. A host
// that calls set_vidb from that callback would come back here.
void cls_vidb::changed() {
    const int row = filter_.chosen();
    const auto& rows = filter_.rows();
    lblVidbSign->setText(row < int(rows.size()) ? rows[std::size_t(row)].sign.trimmed()
                                                : QString());
    lblVidbIm->setText(row < int(rows.size()) ? rows[std::size_t(row)].name : QString());
    // cmdVidbEnabled is false in text mode, where the button must stay usable, hence the separate
    // test.
    cmdVidb->setEnabled(filter_.fl_textbox || filter_.cmdVidbEnabled());
    if (interactiveChange) {
        interactiveChange();
    }
}

void cls_vidb::set_vidb(const QString& code) {
    filter_.set_vidb(code);
    // The row is read back from the filter because an unknown code ends on another row than the
    // one asked for.
    cboVidb->setCurrentIndex(filter_.chosen());
    changed();
}

// The argument serves only as a switch: any non-blank text turns text mode on, and the text itself
// is not stored. Switching on clears the labels and does not call interactiveChange; switching off
// refreshes them through changed(), which does.
void cls_vidb::set_textview(const QString& code) {
    const bool on = !code.trimmed().isEmpty();
    filter_.set_textview(on);
    txtVidb->setVisible(on);
    cboVidb->setVisible(!on);
    cmdVidb->setEnabled(on);
    if (on) {
        lblVidbSign->clear();
        lblVidbIm->clear();
    } else {
        changed();
    }
}

// Both copies are set together: the filter takes its codes from its own text, and the user sees
// the one in the widget.
void cls_vidb::set_textbox_value(const QString& value) {
    filter_.set_textbox_value(value);
    txtVidb->setText(value);
}

// In text mode the order is box to filter, filter to marks, dialog, then marks back to the box. In
// list mode only the dialog opens, because the filter reads the marks when the host asks for the
// codes.
void cls_vidb::select() {
    if (filter_.fl_textbox) {
        filter_.set_textbox_value(txtVidb->text());
        // The database's handler has told why; the dialog would show marks other than the
        // box's and then put them into the box in place of what was typed.
        if (!filter_.markListed()) {
            return;
        }
    }
    // Without a marking service no dialog opens, but in text mode the box is still rewritten from
    // the marks below, ordered by kind and without codes the year does not have.
    if (context_.marking) {
        const QPoint at = besideButton(*this, *cmdVidb);
        context_.marking->consolidateVidb(at.x(), at.y());
    }
    if (filter_.fl_textbox) {
        filter_.listMarked();
        txtVidb->setText(filter_.txtVidb);
        lblVidbSign->clear();
        lblVidbIm->clear();
    }
}

// --- cls_koran and cls_groupmat ---------------------------------------------------------------

cls_markedset::cls_markedset(FilterContext& context, const QString& table, const QString& caption,
                             QWidget* parent)
    : QWidget(parent), context_(context), filter_(context.db, table) {
    // The shared body of cls_koran and cls_groupmat, which differ only in the table and the
    // caption they pass.
    lblCaption = new QLabel(caption, this);
    cboSel = new QComboBox(this);
    cboSel->setObjectName(QStringLiteral("cboSel"));
    // The box never takes the focus, so its colours are painted once, for the unfocused state, and
    // are not kept.
    cboSel->setFocusPolicy(Qt::NoFocus);
    lblIm = new QLabel(this);
    cmdSel = dots(this);
    cmdSel->setObjectName(QStringLiteral("cmdSel"));
    paintFocusColours(*cboSel, FocusColours::read(context.parameters), false);

    filter_.Init();
    std::vector<QStringList> rows;
    for (const FilterRow& r : filter_.rows()) {
        // The sign is left out, as this filter does not fill it; the name therefore stands in the
        // second column.
        rows.push_back({r.code, r.name});
    }
    fillColumns(*cboSel, rows, {94, 300});
    cboSel->setCurrentIndex(filter_.chosen());
    connect(cboSel, &QComboBox::activated, this, [this](int row) {
        filter_.choose(row);
        changed();
    });
    connect(cmdSel, &QToolButton::clicked, this, [this] {
        if (context_.marking) {
            const QPoint at = besideButton(*this, *cmdSel);
            // The dialog gets the table of this filter and the names of its code and name columns.
            // Nothing is read back afterwards, since codes() queries the marks itself.
            context_.marking->consolidateAny(at.x(), at.y(), filter_.table(), QStringLiteral("kod"),
                                             QStringLiteral("im"), {});
        }
    });
    lblCaption->setGeometry(0, 2, 60, kHeight - 4);
    cboSel->setGeometry(62, 0, 100, kHeight);
    cmdSel->setGeometry(164, 1, 20, kHeight - 2);
    lblIm->setGeometry(190, 2, 250, kHeight - 4);
    resize(440, kHeight);
    changed();
}

// The button is enabled on row 1 only, the one row whose codes depend on the marks.
void cls_markedset::changed() {
    const int row = filter_.chosen();
    const auto& rows = filter_.rows();
    lblIm->setText(row < int(rows.size()) ? rows[std::size_t(row)].name : QString());
    cmdSel->setEnabled(filter_.cmdSelEnabled());
    if (interactiveChange) {
        interactiveChange();
    }
}

void cls_markedset::set(const QString& code) {
    filter_.set(code);
    // The filter may fall back to another row, so the box takes its index from there.
    cboSel->setCurrentIndex(filter_.chosen());
    changed();
}

// The table name passed here goes into the filter's queries as a quoted name and to the marking
// dialog as it is.
cls_koran::cls_koran(FilterContext& context, QWidget* parent)
    : cls_markedset(context, QStringLiteral("table_spr_koran"), QStringLiteral("Кор.Ан.:"),
                    parent) {}

cls_groupmat::cls_groupmat(FilterContext& context, QWidget* parent)
    : cls_markedset(context, QStringLiteral("table_mater_group"), QStringLiteral("Гр. Мат.:"),
                    parent) {}

// --- cls_xrmol --------------------------------------------------------------------------------

cls_xrmol::cls_xrmol(FilterContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* xr = new QLabel(QStringLiteral("Склад:"), this);
    auto* mol = new QLabel(QStringLiteral("МОЛ:"), this);
    cboXr = new QComboBox(this);
    cboXr->setObjectName(QStringLiteral("cboXr"));
    cboMol = new QComboBox(this);
    cboMol->setObjectName(QStringLiteral("cboMol"));
    lblXr = new QLabel(this);
    lblMol = new QLabel(this);
    // The places have to be loaded before placeChanged() runs at the end, because it looks up the
    // chosen place among them.
    fillPlaces();
    connect(cboXr, &QComboBox::activated, this, [this] { placeChanged(); });
    // A choice of person changes its label only; the host asks person() and personName() when it
    // needs them.
    connect(cboMol, &QComboBox::activated, this, [this](int row) {
        lblMol->setText(row >= 0 && row < int(persons_.size()) ? persons_[std::size_t(row)].name
                                                               : QString());
    });
    xr->setGeometry(0, 2, 44, kHeight - 4);
    cboXr->setGeometry(46, 0, 80, kHeight);
    lblXr->setGeometry(130, 2, 250, kHeight - 4);
    mol->setGeometry(0, kHeight + 6, 44, kHeight - 4);
    cboMol->setGeometry(46, kHeight + 4, 80, kHeight);
    lblMol->setGeometry(130, kHeight + 6, 250, kHeight - 4);
    resize(390, 2 * kHeight + 4);
    placeChanged();
}

void cls_xrmol::fillPlaces() {
    // The organisation is remembered so that followOrganisation can tell whether the list is out
    // of date.
    readFor_ = context_.vars.m_kodorg;
    places_ = storagePlaces(context_.db, readFor_);
    std::vector<QStringList> rows;
    for (const FilterRow& r : places_) {
        rows.push_back({r.code, r.name});
    }
    fillColumns(*cboXr, rows, {75, 303});
    cboXr->setCurrentIndex(0);
}

// Returns true when the lists were read anew. Both choices are then back on their first rows, so a
// host that has used the former place or person must ask again.
bool cls_xrmol::followOrganisation() {
    if (context_.vars.m_kodorg == readFor_) {
        return false;
    }
    fillPlaces();
    placeChanged();
    return true;
}

// The persons depend on the place, so they are read again on each change of place and the former
// choice of person is dropped.
void cls_xrmol::placeChanged() {
    const int row = cboXr->currentIndex();
    lblXr->setText(row >= 0 && row < int(places_.size()) ? places_[std::size_t(row)].name
                                                         : QString());
    persons_ = responsiblePersons(context_.db, context_.vars.m_kodorg, place());
    std::vector<QStringList> rows;
    for (const FilterRow& r : persons_) {
        rows.push_back({r.code, r.name});
    }
    fillColumns(*cboMol, rows, {75, 303});
    cboMol->setCurrentIndex(0);
    // On row 0 the list holds only the entry for all persons, so there is nothing to choose and
    // the box is disabled.
    cboMol->setEnabled(row > 0);
    // Setting the index by code raises no activated signal, so the label is written here. The
    // first row is always there, as responsiblePersons starts its list with it.
    lblMol->setText(persons_.front().name);
}

// With no valid row the answer is "*", the same as for the first row, so callers need no third
// case.
QString cls_xrmol::place() const {
    const int row = cboXr->currentIndex();
    return row >= 0 && row < int(places_.size()) ? places_[std::size_t(row)].code.trimmed()
                                                 : QStringLiteral("*");
}

QString cls_xrmol::person() const {
    const int row = cboMol->currentIndex();
    return row >= 0 && row < int(persons_.size()) ? persons_[std::size_t(row)].code.trimmed()
                                                  : QStringLiteral("*");
}

// On the first row this is the caption for all persons, not a person's name.
QString cls_xrmol::personName() const {
    const int row = cboMol->currentIndex();
    return row >= 0 && row < int(persons_.size()) ? persons_[std::size_t(row)].name : QString();
}

// --- cls_rub, cls_onmonth, cls_daterange ------------------------------------------------------

cls_rub::cls_rub(FilterContext& context, QWidget* parent) : QWidget(parent) {
    lblCaption = new QLabel(QStringLiteral("расчет:"), this);
    cboRub = new QComboBox(this);
    cboRub->setObjectName(QStringLiteral("cboRub"));
    for (const QString& unit : amountUnits()) {
        cboRub->addItem(QLatin1Char(' ') + unit);
    }
    // The values 1 to 3 stand for rows 0 to 2; one outside is shown as the nearest, so 0 shows row
    // 0 and 7 shows row 2.
    cboRub->setCurrentIndex(std::clamp(context.vars.m_rub, 1, 3) - 1);
    auto& vars = context.vars;
    // Connected only after the first index is set, so building the control does not write to
    // m_rub. From then on a change by code is stored as well as one by the user.
    connect(cboRub, &QComboBox::currentIndexChanged, this,
            [&vars](int row) { vars.m_rub = row + 1; });
    lblCaption->setGeometry(0, 2, 50, kHeight - 4);
    cboRub->setGeometry(52, 0, 110, kHeight);
    resize(164, kHeight);
}

cls_onmonth::cls_onmonth(const shell::cls_Date& date, QWidget* parent) : QWidget(parent) {
    auto* caption = new QLabel(QStringLiteral("на:"), this);
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboMonth->setMaxVisibleItems(12);
    for (const QString& month : monthRows(date)) {
        cboMonth->addItem(QLatin1Char(' ') + month);
    }
    // The months start at 1 and the rows at 0: a working date in December gives month 1 and so row
    // 0.
    cboMonth->setCurrentIndex(nextMonth(date.GetDate()) - 1);
    caption->setGeometry(0, 2, 24, kHeight - 4);
    cboMonth->setGeometry(26, 0, 126, kHeight);
    resize(154, kHeight);
}

cls_daterange::cls_daterange(FilterContext& context, const shell::cls_Date& date, ui::Ui& ui,
                             CalendarOpener calendar, QWidget* parent)
    : QWidget(parent) {
    lbl1 = new QLabel(QStringLiteral("за период с:"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl2 = new QLabel(QStringLiteral("по:"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    txtDateBegin = new cls_date(context.parameters, date, ui, calendar, this);
    txtDateBegin->setObjectName(QStringLiteral("txtDateBegin"));
    txtDateEnd = new cls_date(context.parameters, date, ui, calendar, this);
    txtDateEnd->setObjectName(QStringLiteral("txtDateEnd"));
    for (cls_date* box : {txtDateBegin, txtDateEnd}) {
        box->BASE_TEXT1->setFocusPolicy(Qt::ClickFocus);  // no tab stops
    }
    // Both boxes start with the bounds of the current period, which the date service works out
    // from its own state.
    txtDateBegin->set_value(date.GetBeginEndCurPeriod(QStringLiteral("begin")));
    txtDateEnd->set_value(date.GetBeginEndCurPeriod(QStringLiteral("end")));
    // Leaving the start moves on to the end.
    txtDateBegin->onLostFocus = [this] { txtDateEnd->BASE_TEXT1->setFocus(Qt::OtherFocusReason); };
    lbl1->setGeometry(0, 2, 80, kHeight - 4);
    txtDateBegin->setGeometry(82, 0, 110, kHeight + 1);
    lbl2->setGeometry(198, 2, 22, kHeight - 4);
    txtDateEnd->setGeometry(222, 0, 110, kHeight + 1);
    resize(334, kHeight + 1);
}

// Only a value that holds a QDate is accepted. A string or a QDateTime is not converted: the box
// keeps its date and the caller gets false.
bool cls_daterange::set_date1(const QVariant& value) {
    if (value.typeId() != QMetaType::QDate) {
        return false;
    }
    txtDateBegin->set_value(value.toDate());
    return true;
}

// The same rule for the end of the range; an empty QVariant is turned down too.
bool cls_daterange::set_date2(const QVariant& value) {
    if (value.typeId() != QMetaType::QDate) {
        return false;
    }
    txtDateEnd->set_value(value.toDate());
    return true;
}

}  // namespace vorn::controls
