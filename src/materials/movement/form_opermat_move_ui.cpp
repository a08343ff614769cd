/*
 * Connects the controls of two windows to the form objects that hold the rules: a modal dialog for
 * the header of an internal move, and a registry window that lists such moves. The dialog copies
 * its boxes into its form, lets cmdNext decide and closes when that returns true. The registry
 * window reads its filters into its form, runs a command there and then fills the grid again from
 * rows(). The grid and the form share the selected row through form_.current. Both windows hold
 * the form by reference, so it has to outlive them.
 */
#include "materials/movement/form_opermat_move_ui.h"

#include "materials/material_accounts.h"
#include "materials/movement/journal_window_ui.h"
#include "materials/movement/move_prints.h"
#include "ui/grids/form_select_any_arr_ui.h"
#include "shell/services/date_entry.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/cls_date_ui.h"
#include "ui/controls/cls_text_sch_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorn::materials {

namespace {

// The account box over the material account groups of the working year.
void restrictToGroups(controls::cls_text_sch& box, int year) {
    // The condition is appended, so whatever save_where already holds stays in force. For the
    // dialog this is not the last word: cmdNext compares the account with the groups of the year
    // once more.
    box.Cls_text1->save_where.append(materialGroupCondition(year));
    box.Cls_text1->save_caption = QStringLiteral(" НЕФИНАНСОВЫЕ АКТИВЫ");
}

}  // namespace

// lookup_ is declared before context_ in the class, so it is already built when context_ takes it;
// members are initialised in declaration order, whatever order this list has. CustomizeWindowHint
// without further hints drops the default title bar buttons.
OpermatSignatureDialog::OpermatSignatureDialog(form_opermat_signature& form,
                                               shell::Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint),
      form_(form),
      lookup_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_opermat_signature"));
    setWindowTitle(QString());
    setModal(true);
    txtDate = new controls::cls_date(session.oadm, session.odate, session.ui(),
                                     controls::CalendarOpener(), this);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    txtDate->set_value(form_.date);
    auto* kindCode = new QLineEdit(form_.kindCode(), this);
    kindCode->setReadOnly(true);
    auto* kindName = new QLineEdit(form_.kindName(), this);
    kindName->setEnabled(false);
    txtNumber = new QLineEdit(form_.number, this);
    txtNumber->setObjectName(QStringLiteral("txtNumber"));
    controls::fitToColumn(*txtNumber, u"documents", u"numdok");
    controls::refuseLongPastes(*txtNumber);
    txtContent = new QLineEdit(form_.content, this);
    txtContent->setObjectName(QStringLiteral("txtContent"));
    controls::fitToColumn(*txtContent, u"documents", u"soder");
    controls::refuseLongPastes(*txtContent);
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    // The size the control has after construction becomes its minimum, so the layout cannot
    // squeeze it below that.
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    Cls_vidb1->set_vidb(form_.vidb);
    Cls_text_sch1 = new controls::cls_text_sch(context_, false, this);
    restrictToGroups(*Cls_text_sch1, session.pub.m_year);
    Cls_text_sch1->set_value(form_.account);
    // A document that came with a debit account has already given the group, so the box shows it
    // without letting it be edited. The value still passes through next() and the checks of
    // cmdNext like a typed one.
    Cls_text_sch1->set_enabled(!form_.accountFixed());

    auto* group = new QGridLayout;
    group->addWidget(new QLabel(QStringLiteral("Дата операции :"), this), 0, 0);
    group->addWidget(txtDate, 0, 1);
    group->addWidget(new QLabel(QStringLiteral("Тип документа :"), this), 1, 0);
    auto* kind = new QHBoxLayout;
    kind->addWidget(kindCode);
    kind->addWidget(kindName, 1);
    group->addLayout(kind, 1, 1);
    group->addWidget(new QLabel(QStringLiteral("Номер документа :"), this), 2, 0);
    group->addWidget(txtNumber, 2, 1);
    group->addWidget(new QLabel(QStringLiteral("Содержание :"), this), 3, 0);
    group->addWidget(txtContent, 3, 1);
    auto* frame = new QLabel(QStringLiteral("Документ"), this);
    auto* next = new QPushButton(QStringLiteral("Далее   ->"), this);
    next->setObjectName(QStringLiteral("cmdNext"));
    // A push button in a QDialog is auto-default unless told otherwise, and then Enter in one of
    // the line boxes would press it and start the line editor.
    next->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(group);
    layout->addWidget(Cls_vidb1);
    layout->addWidget(Cls_text_sch1);
    layout->addWidget(next, 0, Qt::AlignRight);
    connect(next, &QPushButton::clicked, this, [this] { this->next(); });
}

// Moves the boxes into the form, runs its cmdNext and acts on the two answers it leaves: the
// return value says whether to close, and form_.focus says which box to go back to.
void OpermatSignatureDialog::next() {
    // The date as typed, whole: one that does not exist is refused, the focus back in it.
    const std::optional<QDate> date =
        shell::WholeDateEntry(context_.ui).take(txtDate->BASE_TEXT1->text());
    // The test stands before the first assignment to form_, so a refused date leaves the form as
    // it was.
    if (!date) {
        txtDate->BASE_TEXT1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Number, content and account go over exactly as they stand in the boxes, without trimming;
    // the checks for blank values are in cmdNext.
    form_.date = *date;
    form_.number = txtNumber->text();
    form_.content = txtContent->text();
    form_.vidb = Cls_vidb1->get_kod();
    form_.account = Cls_text_sch1->get_value();
    const bool closes = form_.cmdNext();
    // cmdNext resets focus to None at its start, so Account here belongs to this call and not to
    // an earlier refusal.
    if (form_.focus == form_opermat_signature::Focus::Account) {
        Cls_text_sch1->Cls_text1->Base_text1->setFocus(Qt::OtherFocusReason);
    }
    // Closing does not mean saved: cmdNext also returns true when the line editor was left without
    // saving. The caller tells the two apart by m_what_run_of_dvimat, not by the dialog's result.
    if (closes) {
        accept();
    }
}

void OpermatSignatureDialog::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the form's result code untouched, so the caller sees the step as not saved.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Ctrl+N, Ctrl+M, Ctrl+S and Ctrl+Del do nothing here.
    if (event->modifiers() & Qt::ControlModifier) {
        // An accepted event goes no further, neither to QDialog nor to the parent. Editing keys
        // that a line box handles itself, such as Ctrl+C, do not get this far.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int openOpermatSignature(shell::Session& session, shell::cls_Document& oDocument,
                         documents::MaterialWindow editor, QWidget* parent,
                         const std::function<int(QDialog&)>& execDialog) {
    // The form is declared before the dialog because the dialog keeps a reference to it; locals
    // are destroyed in reverse order, so the dialog goes first.
    form_opermat_signature form(session, oDocument, std::move(editor));
    OpermatSignatureDialog dialog(form, session, parent);
    // A given execDialog runs the dialog in place of exec(), and an empty one falls back to
    // exec(). Its return value is dropped, as the outcome is read from the form: 88 after a
    // successful write, otherwise 5.
    execDialog ? execDialog(dialog) : dialog.exec();
    return form.m_what_run_of_dvimat;
}

// The order of the steps matters: the controls take their starting values from the form, the grid
// and its signals follow, and the first reading of the filters comes last, when every control it
// touches exists.
OpermatMoveWindow::OpermatMoveWindow(form_opermat_move& form, shell::Session& session,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window),
      form_(form),
      session_(session),
      lookup_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_{session.database(), session.pub, session.oadm, nullptr} {
    setObjectName(QStringLiteral("form_opermat_move"));
    setWindowTitle(QString::fromUtf8(form_opermat_move::kCaption));
    const controls::CalendarOpener noCalendar;
    Cls_daterange1 = new controls::cls_daterange(filterContext_, session.odate, session.ui(),
                                                 noCalendar, this);
    Cls_daterange1->lbl1->setText(QStringLiteral("за период с:"));
    Cls_daterange1->lbl2->setText(QStringLiteral("по:"));
    // The period has to be put into the boxes here, because readFilters at the end of the
    // constructor reads it back; without this the control's own dates would replace those of the
    // form.
    Cls_daterange1->set_date1(form_.filter.from);
    Cls_daterange1->set_date2(form_.filter.to);
    Cls_daterange1->setMinimumSize(Cls_daterange1->size());
    Cls_vidb1 = new controls::cls_vidb(filterContext_, this);
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    Cls_text_sch1 = new controls::cls_text_sch(context_, false, this);
    restrictToGroups(*Cls_text_sch1, session.pub.m_year);
    Cls_xrmol1 = new controls::cls_xrmol(filterContext_, this);
    Cls_xrmol1->setMinimumSize(Cls_xrmol1->size());
    auto* apply = new QPushButton(QStringLiteral("применить"), this);
    apply->setFlat(true);
    apply->setObjectName(QStringLiteral("lblApply"));

    grdOperMat = journalGrid(this, form_opermat_move::columnHeaders());
    connect(grdOperMat->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // Just two headers sort: column 0 by date and column 7 by item. A click on another header
        // changes nothing.
        if (c == 0 || c == 7) {
            form_.sortBy(c == 0 ? form_opermat_move::Order::Date : form_opermat_move::Order::Item);
            refreshGrid();
        }
    });
    // Keeps form_.current on the row the user stands on, which is how the form knows the selected
    // move. A row of -1 means that no cell is current.
    connect(grdOperMat, &QTableWidget::currentCellChanged, this,
            [this](int row) { form_.current = row; });

    struct Button {
        const char* name;
        const char* text;
        const char* tip;
        std::function<void()> run;
    };
    const Button buttons[] = {
        {"cmdDelete", "Удалить", " Удаление документа перемещений материалов ",
         [this] { form_.cmdDelete(); }},
        {"cmdChange", "Изменить", " Изменение документа перемещений материалов ",
         [this] { form_.cmdChange(); }},
        {"cmdNew", "Новый", " Новый документ перемещений материалов ",
         [this] { form_.cmdNew(); }},
        {"cmdPrint", "Печать", " Печать ", [this] { print(); }},
        {"cmdExit", "Выход", " Выход ", [this] { close(); }},
    };
    auto* row = new QHBoxLayout;
    for (const Button& b : buttons) {
        auto* button = journalButton(this, b.name, b.text, b.tip);
        // The lambda needs its own copy of the action, since b refers to an array that is gone
        // once the constructor returns.
        auto run = b.run;
        // Every button but the exit one gets the filters read before its action and the grid
        // filled after it; the exit button just closes the window.
        const bool changes = QLatin1String(b.name) != QLatin1String("cmdExit");
        connect(button, &QPushButton::clicked, this, [this, run, changes] {
            if (changes) {
                // The form sees the current boxes even if "применить" was not pressed, but apply()
                // is not called here, so reading the filters does not by itself rebuild the list.
                readFilters();
            }
            run();
            if (changes) {
                refreshGrid();
            }
        });
        row->addWidget(button);
    }
    auto* filters = new QGridLayout;
    filters->addWidget(Cls_daterange1, 0, 0);
    filters->addWidget(Cls_vidb1, 0, 1);
    filters->addWidget(Cls_text_sch1, 1, 0);
    filters->addWidget(Cls_xrmol1, 1, 1);
    filters->addWidget(apply, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grdOperMat, 1);
    layout->addLayout(row);
    connect(apply, &QPushButton::clicked, this, [this] {
        readFilters();
        form_.apply();
        refreshGrid();
    });
    readFilters();
    form_.apply();
    refreshGrid();
    resize(1000, 560);
}

// The form is closed when the window object is destroyed, not when the window is merely hidden, so
// the form must still exist at that moment.
OpermatMoveWindow::~OpermatMoveWindow() {
    form_.close();
}

// Offers the print choices in a selection dialog. The number of a choice travels as text and is
// turned back afterwards: a value of 2 goes in as "2" and reaches cmdPrint as 2. When nothing was
// selected, cmdPrint is not called.
void OpermatMoveWindow::print() {
    grids::SelectArray list;
    for (const MovePrintChoice& c : movePrintChoices()) {
        list.push_back({QString::number(c.value), QString::fromUtf8(c.caption)});
    }
    grids::form_select_any_arr choice({}, {}, std::move(list), 2, QStringLiteral("0,520"), 1);
    grids::SelectAnyArrDialog dialog(choice, this);
    dialog.exec();
    if (choice.result.m_Flag_SelectAny) {
        form_.cmdPrint(choice.result.m_String_SelectAny.toInt());
    }
}

// Translates the controls into the form's filter, where an empty string stands for no restriction.
// It does not rebuild the list; that takes apply().
void OpermatMoveWindow::readFilters() {
    form_.filter.from = Cls_daterange1->get_date1();
    form_.filter.to = Cls_daterange1->get_date2();
    form_.filter.vidbs = Cls_vidb1->getvidbcodes();
    // An account of blanks alone counts as none. Any other text is passed untrimmed, because the
    // spaces inside a group account such as "NNN NN 000" belong to it.
    form_.filter.account = Cls_text_sch1->get_value().trimmed().isEmpty()
                               ? QString()
                               : Cls_text_sch1->get_value();
    const QString place = Cls_xrmol1->place();
    // The place control gives "*" for all places, which becomes an empty string; the person below
    // is treated alike. The place goes through setPlace and not straight into the filter, and the
    // person is stored after it.
    form_.setPlace(place == u"*" ? QString() : place);
    const QString person = Cls_xrmol1->person();
    form_.filter.person = person == u"*" ? QString() : person;
}

void OpermatMoveWindow::orgrefresh() {
    // Place and person belong to an organisation, so they are cleared when the control reports
    // that it followed to another one. After a mere change of date they stay. The other filters
    // keep the values last read, as the boxes are not read here.
    if (Cls_xrmol1->followOrganisation()) {
        form_.setPlace(QString());
        form_.filter.person.clear();
    }
    form_.apply();
    refreshGrid();
}

void OpermatMoveWindow::refreshGrid() {
    const auto& rows = form_.rows();
    // The row is remembered before the grid is touched, as rebuilding it can move the current
    // cell.
    const int keep = form_.current;
    // Without the blocker setRowCount and setCurrentCell would emit currentCellChanged, and its
    // handler would overwrite form_.current halfway through the refill.
    QSignalBlocker block(grdOperMat);
    grdOperMat->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < grdOperMat->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(form_opermat_move::cell(rows[size_t(r)], c));
            if (c == 10 || c == 11) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The table owns the item from here on and deletes the one that stood in the cell
            // before.
            grdOperMat->setItem(r, c, item);
        }
    }
    form_.current = keep;
    // A negative value means no selected row, and the grid's current cell is then left alone.
    if (keep >= 0) {
        grdOperMat->setCurrentCell(keep, 0);
    }
}

void OpermatMoveWindow::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // The shortcuts follow the same path as the buttons: filters, command, grid.
    if (ctrl && (event->key() == Qt::Key_N || event->key() == Qt::Key_M ||
                 event->key() == Qt::Key_Delete)) {
        // A key leaves the focus in the period box it was typed in.
        if (!controls::cls_date::takeFocused(*this)) {
            // The date being typed was not taken, so the command is dropped before the filters are
            // read from the boxes.
            return;
        }
        readFilters();
        if (event->key() == Qt::Key_N) {
            form_.cmdNew();
        } else if (event->key() == Qt::Key_M) {
            form_.cmdChange();
        } else {
            form_.cmdDelete();
        }
        refreshGrid();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vorn::materials
