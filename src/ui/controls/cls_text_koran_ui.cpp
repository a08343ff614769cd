/*
 * Lets the user choose a code of one small book, either typed into a box or picked from a combo,
 * and turns the choice into a condition for the host. fill_data has to run first: it sets kind_
 * and book_ and fixes the mode, and until then lookups and conditions come back empty-handed. In
 * combo mode the index of the list is also the index into rows_, from which code and name are
 * read. Each mode has its own refresh of the name label, checkCode for the box and comboChanged
 * for the list.
 */
#include "ui/controls/cls_text_koran_ui.h"

#include <QApplication>
#include <QCursor>
#include <QResizeEvent>

namespace vorn::controls {

namespace {

constexpr int kBoxWidth = 100;
constexpr int kSelWidth = 20;
constexpr int kSelRoom = 24;  // the marking button and its frame
constexpr int kHeight = 21;

}  // namespace

cls_text_koran::cls_text_koran(PickerContext& context, MarkingDialogs* marking, QWidget* parent)
    : QWidget(parent), context_(context), marking_(marking) {
    Cls_text1 = new cls_text(context.parameters, context.lookup, this);
    Cls_text1->Label1->setText(QStringLiteral("Кор.Ан.0:"));
    Base_combo1 = new base_combo(context.parameters, Cls_text1);
    Base_combo1->setObjectName(QStringLiteral("Base_combo1"));
    Shape1 = new QFrame(Cls_text1);
    Shape1->setFrameShape(QFrame::Box);
    cmdSelGroup = new QToolButton(Cls_text1);
    cmdSelGroup->setObjectName(QStringLiteral("cmdSelGroup"));
    cmdSelGroup->setText(QStringLiteral("..."));
    cmdSelGroup->setFocusPolicy(Qt::NoFocus);
    cmdSelGroup->setEnabled(false);

    Cls_text1->Base_text1->check = [this] { checkCode(); };
    // F1, the right button and the lookup button: the list's lookup in combo mode.
    Cls_text1->Base_text1->lookup = [this](std::optional<std::pair<int, int>> offsets) {
        if (!kind_) {
            return;
        }
        if (flag_combo) {
            // -1 stands for no offsets; comboLookup turns it back into an empty optional.
            comboLookup(offsets ? offsets->first : -1, offsets ? offsets->second : -1);
            return;
        }
        Cls_text1->standardOpening(offsets);
        checkCode();
    };
    connect(Base_combo1, &base_combo::lookupRequested, this,
            [this](int top, int left) { comboLookup(top, left); });
    // activated comes only from the user's choice, not from setCurrentIndex, so code that moves
    // the index calls comboChanged itself.
    connect(Base_combo1, &QComboBox::activated, this, [this] { comboChanged(); });
    connect(cmdSelGroup, &QToolButton::clicked, this, [this] { openMarking(); });
    connect(Cls_text1->Label1, &ClickLabel::doubleClicked, this, [this] { clear(); });

    Cls_text1->place(kBoxWidth, false);
    // Box and combo share one place; fill_data hides the one its mode does not use.
    Base_combo1->setGeometry(Cls_text1->Base_text1->geometry());
    const QRect button = Cls_text1->Base_button1->geometry();
    // right() is the last pixel inside the button, so +3 leaves two free pixels. With the frame's
    // 22 that makes the 24 of kSelRoom, by which the name moves right.
    Shape1->setGeometry(button.right() + 3, 0, kSelWidth + 2, kHeight);
    cmdSelGroup->setGeometry(button.right() + 4, 1, kSelWidth, kHeight - 2);
    Cls_text1->Label2->move(Cls_text1->Label2->x() + kSelRoom, 0);
    setMinimumHeight(kHeight);
}

void cls_text_koran::fill_data(int kind, bool combo, const BookCondition& condition) {
    kind_ = koranKind(kind);
    // An unknown kind returns before the mode or a widget is touched.
    if (!kind_) {
        return;
    }
    flag_combo = combo;
    static_cast<CodeBook&>(*Cls_text1) = kind_->book(condition);
    book_ = std::make_unique<KoranBook>(context_.db, *kind_, condition);
    Cls_text1->Label1->setText(kind_->label);
    if (combo) {
        Cls_text1->Base_text1->setEnabled(false);
        Cls_text1->Base_text1->hide();
        fill_combo(true);
        return;
    }
    Base_combo1->setEnabled(false);
    Base_combo1->hide();
    cmdSelGroup->setEnabled(false);
    cmdSelGroup->hide();
    Shape1->hide();
    QLabel* name = Cls_text1->Label2;
    // Without the marking button the name takes back its room, with the right edge unmoved: x 200
    // and width 100 become 176 and 124. The shift is relative, so a second call would move it
    // again.
    name->setGeometry(name->x() - kSelRoom, name->y(), name->width() + kSelRoom, name->height());
}

// Refilling drops the selection. Without firstRun the caller has to choose the row, for example
// through set_value, which also refreshes the name and the marking button.
void cls_text_koran::fill_combo(bool firstRun) {
    if (!book_) {
        return;
    }
    int starting = 0;
    rows_ = book_->list(&starting);
    Base_combo1->clear();
    for (const auto& row : rows_) {
        // The item text carries a leading space, so codes are taken from rows_ and not from the
        // combo's text.
        Base_combo1->addItem(QLatin1Char(' ') + row.code);
        Base_combo1->setItemData(Base_combo1->count() - 1, QLatin1Char(' ') + row.name,
                                 Qt::ToolTipRole);
    }
    if (firstRun) {
        Base_combo1->setCurrentIndex(starting);
        comboChanged();
    }
}

int cls_text_koran::currentRow() const {
    return flag_combo ? Base_combo1->currentIndex() : -1;
}

void cls_text_koran::comboChanged() {
    const int row = Base_combo1->currentIndex();
    Cls_text1->Label2->setText(row >= 0 && row < int(rows_.size()) ? rows_[std::size_t(row)].name
                                                                   : QString());
    // Marking makes sense only for the two rows that depend on marked codes, and only while the
    // combo is enabled.
    cmdSelGroup->setEnabled(Base_combo1->isEnabled() && (row == int(KoranRow::Selected) ||
                                                         row == int(KoranRow::AllButSelected)));
    // Runs last, so the host sees the new name and button state. It also runs on changes made by
    // code (set_value, get_im, set_enabled(true), clear); a hook that calls one of these in combo
    // mode would come back here without end.
    if (interactiveChange) {
        interactiveChange();
    }
}

QString cls_text_koran::get_value() const {
    if (!flag_combo) {
        return Cls_text1->Base_text1->text().trimmed();
    }
    const int row = Base_combo1->currentIndex();
    // The set rows come first in the list and yield an empty string, as does an index outside
    // rows_.
    return row >= kKoranSetRows && row < int(rows_.size()) ? rows_[std::size_t(row)].code
                                                           : QString();
}

QString cls_text_koran::chosenName() const {
    if (!flag_combo) {
        return {};
    }
    const int row = Base_combo1->currentIndex();
    return row >= kKoranSetRows && row < int(rows_.size()) ? rows_[std::size_t(row)].name.trimmed()
                                                           : QString();
}

void cls_text_koran::set_value(const QString& code) {
    if (!flag_combo) {
        Cls_text1->Base_text1->setText(code);
        checkCode();
        return;
    }
    // A code not in the list falls back to row 0, and an empty list to no row at all. The text
    // mode differs: it keeps an unknown code in the box.
    int found = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].code == code.trimmed()) {
            found = int(i);
            break;
        }
    }
    Base_combo1->setCurrentIndex(rows_.empty() ? -1 : found);
    comboChanged();
}

QString cls_text_koran::get_im() {
    if (flag_combo) {
        comboChanged();
    } else {
        checkCode();
    }
    return Cls_text1->Label2->text();
}

void cls_text_koran::set_enabled(bool enabled) {
    // The order matters: comboChanged asks isEnabled() of the combo, which is false while a parent
    // is disabled, so this widget and the combo are enabled before it runs.
    setEnabled(enabled);
    Cls_text1->Base_button1->setEnabled(enabled);
    if (flag_combo) {
        Base_combo1->setEnabled(enabled);
        if (enabled) {
            comboChanged();
        } else {
            cmdSelGroup->setEnabled(false);
        }
    } else {
        Cls_text1->Base_text1->setEnabled(enabled);
    }
}

std::int64_t cls_text_koran::get_c_tab(const QString& code) const {
    if (!book_) {
        return 0;
    }
    return book_->get_c_tab(code.trimmed().isEmpty() ? get_value() : code.trimmed());
}

BookCondition cls_text_koran::get_where_string(const QString& column, bool byKey) const {
    if (!book_) {
        return {};
    }
    return book_->condition(column, currentRow(), get_value(), byKey);
}

BookCondition cls_text_koran::condition(const QString& column, bool byKey) const {
    if (!book_) {
        return {};
    }
    if (byKey) {
        // A key of 0 counts as no key, and the decision passes to get_where_string, which goes by
        // the current row. With a key of 7 the result is the column = ? with 7 bound.
        if (const std::int64_t key = get_c_tab(); key != 0) {
            return {hostColumn(column) + QStringLiteral(" = ?"), {qint64(key)}};
        }
        return get_where_string(column, true);
    }
    if (const QString code = get_value(); !code.isEmpty()) {
        return {hostColumn(column) + QStringLiteral(" = ?"), {code}};
    }
    return get_where_string(column, false);
}

void cls_text_koran::checkCode() {
    const QString code = Cls_text1->Base_text1->text().trimmed();
    if (code.isEmpty() || !kind_) {
        Cls_text1->Label2->clear();
        return;
    }
    BookCondition where{db::Database::quoteName(kind_->codeField) + QStringLiteral(" = ?"), {code}};
    // The parentheses keep a host condition such as a = 1 OR b = 2 together as one term, so that
    // its OR cannot let in rows with another code.
    if (!book_->where().isEmpty()) {
        where.append(
            {QLatin1Char('(') + book_->where().sql + QLatin1Char(')'), book_->where().args});
    }
    auto name = context_.db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                                       .arg(db::Database::quoteName(kind_->nameField),
                                            db::Database::quoteName(kind_->table), where.sql),
                                   where.args);
    // Known or not, the code is taken: the label says which.
    CodeCheck check(context_.db, context_.vars, context_.parameters);
    // A row whose name is null is treated like a missing row.
    Cls_text1->show(name && !name->isNull() ? check.found(name->text().trimmed())
                                            : check.refused(kWrongCode));
}

void cls_text_koran::comboLookup(int top, int left) {
    if (!kind_) {
        return;
    }
    const int row = Base_combo1->currentIndex();
    const QString code =
        row >= 0 && row < int(rows_.size()) ? rows_[std::size_t(row)].code : QString();
    std::optional<std::pair<int, int>> offsets;
    // A negative top means that no position was given.
    if (top >= 0) {
        offsets = std::pair{top, left};
    }
    auto chosen = Cls_text1->ask(*Cls_text1, code, *Base_combo1, offsets);
    if (chosen) {
        // Goes through set_value so that index, name and marking button change together; a
        // cancelled lookup changes nothing.
        set_value(*chosen);
        Base_combo1->setFocus(Qt::OtherFocusReason);
    }
}

void cls_text_koran::openMarking() {
    if (!kind_ || !marking_) {
        return;
    }
    QWidget* form = cmdSelGroup->window();
    // The pointer is taken relative to the button and then moved into the form's coordinates. With
    // the pointer at (5, 5) in a button that lies at (300, 200) in the form and at x 150 in its
    // parent, the dialog gets (305 - 180, 205 - 20) = (125, 185).
    const QPoint pointer = cmdSelGroup->mapFromGlobal(QCursor::pos());
    const QPoint at =
        pointer + cmdSelGroup->mapTo(form, QPoint(0, 0)) - QPoint(cmdSelGroup->x() + 30, 20);
    marking_->consolidateAny(at.x(), at.y(), kind_->table, kind_->codeField, kind_->nameField,
                             book_->where());
}

void cls_text_koran::clear() {
    Cls_text1->Base_text1->clear();
    // With the box empty this only blanks the name; in combo mode comboChanged then writes that of
    // row 0.
    checkCode();
    if (flag_combo && !rows_.empty()) {
        Base_combo1->setCurrentIndex(0);
        comboChanged();
    }
}

void cls_text_koran::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Cls_text1->resize(width(), height());
    QLabel* name = Cls_text1->Label2;
    // The name takes all the width right of its left edge; when the control is narrower than that,
    // it keeps its size.
    if (const int w = width() - name->x(); w >= 0) {
        name->resize(w, std::max(height(), kHeight));
    }
}

}  // namespace vorn::controls
