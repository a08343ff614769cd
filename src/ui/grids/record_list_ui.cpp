/*
 * Shows the rows of a RecordList in a modal dialog and returns the key of the confirmed one. The
 * constructor runs the list's query once, then sets up the columns, the name box, the total and
 * the signals from the finished result. Description rows and result columns differ by one, so each
 * access goes through RecordList::resultColumn. A choice is copied out of the model before the
 * dialog closes, because closing clears the model.
 */
#include "ui/grids/record_list_ui.h"

#include "platform/db/database.h"
#include "shell/services/session.h"
#include "ui/grids/window_place.h"

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>

namespace vorn::grids {

namespace {

constexpr int kDesignWidth = 760;
constexpr int kDesignHeight = 440;

// Maps a database value to what QSqlQuery can bind: integers, floating point numbers and text keep
// their type, and whatever else the value holds becomes an invalid QVariant.
QVariant toVariant(const db::Value& v) {
    const auto& s = v.storage();
    if (std::holds_alternative<std::int64_t>(s)) {
        return QVariant(qlonglong(std::get<std::int64_t>(s)));
    }
    if (std::holds_alternative<double>(s)) {
        return QVariant(std::get<double>(s));
    }
    if (std::holds_alternative<QString>(s)) {
        return QVariant(std::get<QString>(s));
    }
    return QVariant();
}

// The rows as the query gives them, dates shown as the program writes them.
class ListModel : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    // Only the display role is changed, and only for text shaped like an ISO date that is also a
    // real one: "2024-03-05" shows as "05.03.2024", while "2024-13-05" has the shape but fails
    // isValid() and stays as it is.
    QVariant data(const QModelIndex& index, int role) const override {
        QVariant v = QSqlQueryModel::data(index, role);
        if (role == Qt::DisplayRole && v.typeId() == QMetaType::QString) {
            const QString text = v.toString();
            if (text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
                const QDate d = QDate::fromString(text, Qt::ISODate);
                if (d.isValid()) {
                    return d.toString(QStringLiteral("dd.MM.yyyy"));
                }
            }
        }
        return v;
    }
};

}  // namespace

RecordListDialog::RecordListDialog(RecordList& list, shell::Session& session, QWidget* parent)
    : QDialog(parent), list_(list) {
    setObjectName(QStringLiteral("form_spr_grid_any"));
    setWindowTitle(list.request().caption.trimmed());
    setSizeGripEnabled(true);
    model_ = new ListModel(this);
    QSqlQuery q(session.database().qtConnection());
    q.prepare(list.viewSql());
    // Values are bound by position, so their order must be that of the placeholders in the
    // statement.
    for (const db::Value& v : list.viewArgs()) {
        q.addBindValue(toVariant(v));
    }
    q.exec();
    // The model takes over the executed query here. The header texts and column settings below
    // need this to come first, since they apply only to columns that the model already has.
    model_->setQuery(std::move(q));
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdSpr"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->verticalHeader()->hide();
    grid_->setColumnHidden(0, true);  // the flag fl_def
    const auto& columns = list.request().columns;
    for (int i = 0; i < int(columns.size()); ++i) {
        // Description row 0 lands in result column 1, behind the hidden flag.
        const int c = RecordList::resultColumn(i);
        const auto& d = columns[i];
        model_->setHeaderData(c, Qt::Horizontal, d.caption.isEmpty() ? d.field : d.caption);
        // A width of 0 hides the column; a negative one leaves it visible at the view's default
        // width.
        grid_->setColumnHidden(c, d.width == 0);
        if (d.width > 0) {
            grid_->setColumnWidth(c, d.width);
        }
    }
    // Result columns beyond the description are hidden as well: with 3 described columns the loop
    // starts at column 4.
    for (int c = RecordList::resultColumn(int(columns.size())); c < model_->columnCount(); ++c) {
        grid_->setColumnHidden(c, true);
    }
    edtIm_ = new QPlainTextEdit(this);
    edtIm_->setReadOnly(true);
    edtIm_->setFocusPolicy(Qt::NoFocus);
    lblTotal_ = new QLabel(this);
    lblTotal_->setObjectName(QStringLiteral("lblTotal"));
    // Without a total the label stays empty.
    if (auto total = list.total()) {
        lblTotal_->setText(QStringLiteral("Итого: ") + total->toString());
    }
    cmdOk_ = new QPushButton(QStringLiteral("  ОК "), this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdOk_->setAutoDefault(false);
    cmdCancel_ = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setAutoDefault(false);
    connect(cmdOk_, &QPushButton::clicked, this, &RecordListDialog::choose);
    connect(cmdCancel_, &QPushButton::clicked, this, &RecordListDialog::reject);
    connect(grid_, &QTableView::doubleClicked, this, &RecordListDialog::choose);
    // The selection model exists only after setModel, so this connection cannot come earlier. It
    // must also precede the selectRow below, or the name box would stay empty for the first row. A
    // missing row or name column empties the box.
    connect(
        grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) {
            const int name = list_.nameRow();
            edtIm_->setPlainText(
                current.isValid() && name >= 0
                    ? model_->index(current.row(), RecordList::resultColumn(name)).data().toString()
                    : QString());
        });
    if (model_->rowCount() > 0) {
        grid_->selectRow(0);
    }
    resize(kDesignWidth, kDesignHeight);
    grid_->setFocus();
}

// Reached from the OK button and from a double click. Without a current row or a described key
// column it does nothing and the window stays open.
void RecordListDialog::choose() {
    const QModelIndex current = grid_->currentIndex();
    const int key = list_.keyRow();
    if (!current.isValid() || key < 0) {
        return;
    }
    // Text keys stay text and every other type is read as a 64-bit integer, so a null key becomes
    // 0 and is turned down below.
    const QVariant v = model_->index(current.row(), RecordList::resultColumn(key)).data();
    // An empty key or 0 is no choice.
    shell::XValue value = v.typeId() == QMetaType::QString ? shell::XValue(v.toString())
                                                           : shell::XValue(v.toLongLong());
    if (value.isEmpty()) {
        return;
    }
    // The value is stored before accept(), which runs done() and so clears the model.
    m_return_value_ = value;
    accept();
}

// Places the children by hand, as the dialog has no layout object. The bottom 96 pixels are kept
// for the name box and the buttons: at a height of 440 the grid takes 344, the name box runs from
// 346 to 394 and the buttons from 400 to 428.
void RecordListDialog::layOut() {
    const int w = width();
    const int h = height();
    grid_->setGeometry(0, 0, w, h - 96);
    edtIm_->setGeometry(0, h - 94, w, 48);
    lblTotal_->setGeometry(6, h - 40, 300, 28);
    cmdOk_->setGeometry(w - 190, h - 40, 90, 28);
    cmdCancel_->setGeometry(w - 96, h - 40, 90, 28);
}

void RecordListDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
}

// Places the window on its first show only, so a later show leaves it where the user moved it. The
// top offset alone decides: with top 0 the window is centred on the screen even if left is set.
// Offsets are relative to the main window and are mapped to screen coordinates.
void RecordListDialog::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
        const auto& r = list_.request();
        if (main && r.top != 0) {
            move(main->mapToGlobal(placeNear({r.left, r.top}, size(), main->size())));
        } else if (screen()) {
            move(screen()->availableGeometry().center() - rect().center());
        }
    }
    QDialog::showEvent(event);
}

// OK, cancel and Esc all end here. Clearing the model lets go of the query as soon as the window
// closes, without waiting for the dialog's destruction.
void RecordListDialog::done(int r) {
    model_->clear();
    QDialog::done(r);
}

RecordListWindow::RecordListWindow(shell::Session& session, QWidget* parent,
                                   std::function<int(QDialog&)> execDialog)
    : session_(session), parent_(parent), execDialog_(std::move(execDialog)) {}

// The list is declared before the dialog because the dialog keeps a reference to it and has to be
// destroyed first. After a cancel the result is still the initial false.
shell::XValue RecordListWindow::open(const controls::RecordWindowRequest& request) {
    RecordList list(session_.database(), request);
    RecordListDialog dialog(list, session_, parent_);
    execDialog_(dialog);
    return dialog.m_return_value();
}

}  // namespace vorn::grids
