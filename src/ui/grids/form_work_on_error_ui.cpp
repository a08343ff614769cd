/*
 * Shows the list of suspicious postings in a table and opens the listing behind the current row
 * from the button, a double click, Enter or the context menu. The form holds the current counter:
 * the grid reports row changes to it, and syncCurrent() sets the grid from it. When a listing has
 * changed the form's generation, the list is read again.
 */
#include "ui/grids/form_work_on_error_ui.h"

#include "shell/services/session.h"
#include "ui/controls/control_look.h"
#include "ui/grids/grid_menus_ui.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>

namespace vorn::grids {

namespace {

constexpr int kDesignWidth = 760;
constexpr int kDesignHeight = 420;
constexpr int kStrip = 57;
// 30 + 96 + 60, the widths set in layOut(); they change together, since the description column
// takes what is left.
constexpr int kFirstColumns = 186;  // the width that the number, danger and count take

QIcon stored(const char* file) {
    const QString path = controls::pictureFile(QString::fromLatin1(file));
    return path.isEmpty() ? QIcon() : QIcon(path);
}

}  // namespace

WorkOnErrorDialog::WorkOnErrorDialog(shell::form_work_on_error& form, shell::Session& session,
                                     QWidget* parent)
    : QDialog(parent), form_(form), session_(session) {
    setObjectName(QStringLiteral("form_work_on_error"));
    setWindowTitle(shell::form_work_on_error::kCaption);
    setWindowIcon(stored("grafic\\book.ico"));
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);

    lblMod1_ = new QLabel(QStringLiteral("Варианты ошибочных данных:"), this);
    lblMod1_->setObjectName(QStringLiteral("lblMod1"));
    grdList_ = new QTableView(this);
    grdList_->setObjectName(QStringLiteral("grdList"));
    model_ = new QSqlQueryModel(this);
    grdList_->setModel(model_);
    grdList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdList_->verticalHeader()->hide();
    grdList_->verticalHeader()->setDefaultSectionSize(17);
    // The current row stays marked when the grid has not the focus.
    QPalette p = grdList_->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    grdList_->setPalette(p);
    // Keys arrive at the grid and mouse events at its viewport, so eventFilter() watches both.
    grdList_->installEventFilter(this);
    grdList_->viewport()->installEventFilter(this);

    cmdRun_ = new QPushButton(stored("grafic\\add\\run.bmp"), QStringLiteral("Показать"), this);
    cmdRun_->setObjectName(QStringLiteral("cmdRun"));
    cmdRun_->setAutoDefault(false);
    cmdCancel_ =
        new QPushButton(stored("grafic\\wizbmps\\wzclose.bmp"), QStringLiteral(" Выход"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setAutoDefault(false);
    connect(cmdRun_, &QPushButton::clicked, this, &WorkOnErrorDialog::call_documents);
    connect(cmdCancel_, &QPushButton::clicked, this, &WorkOnErrorDialog::reject);
    connect(grdList_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (shell::form_work_on_error::columnOpensListing(i.column() + 1)) {
            call_documents();
        }
    });

    // setModel() gives the view a new selection model, so this connection comes after it; it comes
    // before reload() so that the first selection reaches the form. Column 0 holds the counter,
    // the number the form keeps.
    connect(grdList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                form_.setCurrent(
                    current.isValid()
                        ? std::optional<int>(model_->index(current.row(), 0).data().toInt())
                        : std::nullopt);
            });
    form_.Init();
    reload();
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(kDesignWidth, kDesignHeight);
    layOut();
    grdList_->setFocus();
}

WorkOnErrorDialog::~WorkOnErrorDialog() = default;

// Notes the generation of the list it reads, which call_documents() later compares. Resetting the
// model drops the grid's selection, so syncCurrent() restores it from the form.
void WorkOnErrorDialog::reload() {
    generation_ = form_.generation();
    QSqlQuery q(session_.database().qtConnection());
    q.exec(QStringLiteral("SELECT counter, warning, num_err, descript FROM %1 ORDER BY counter")
               .arg(shell::form_work_on_error::kList));
    model_->setQuery(std::move(q));
    static const char* const headers[] = {"№", "Опасность", "кол-во", "Описание возможных ошибок"};
    for (int c = 0; c < 4; ++c) {
        // Titles come after the query, as the model accepts none for a column it does not have.
        model_->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(headers[c]));
    }
    syncCurrent();
}

// Takes counter n to stand on row n - 1, so counter 5 selects row 4; this needs counters that run
// from 1 without gaps. With no current counter, both grid and form are left without one.
void WorkOnErrorDialog::syncCurrent() {
    const auto current = form_.current();
    if (!current) {
        grdList_->clearSelection();
        grdList_->setCurrentIndex({});
        form_.setCurrent(std::nullopt);
        return;
    }
    // The model may load its rows in portions of 256; for counter 300 a second portion is fetched
    // before row 299 can be selected.
    while (model_->canFetchMore() && model_->rowCount() < *current) {
        model_->fetchMore();
    }
    grdList_->selectRow(*current - 1);
}

// Gives the form the left edge of the current column in window coordinates, or of column 1 when
// there is none; with the widths of layOut() column 2 lies at 126. A changed generation afterwards
// means that the rows shown are out of date.
void WorkOnErrorDialog::call_documents() {
    const int column = grdList_->currentIndex().isValid() ? grdList_->currentIndex().column() : 1;
    const int left = grdList_->x() + grdList_->columnViewportPosition(column);
    const auto before = form_.current();
    grdList_->setFocus();
    form_.call_documents(left);
    if (form_.generation() != generation_) {
        reload();
        if (!form_.current() && before) {
            grdList_->setCurrentIndex({});
        }
    }
    grdList_->setFocus();
}

bool WorkOnErrorDialog::menuCall(const QString& call, const QVariantList&) {
    if (call == QLatin1String("call_documents")) {
        call_documents();
        return true;
    }
    return false;
}

bool WorkOnErrorDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed even on a column that opens nothing, so it does not go on to the grid.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int column = grdList_->currentIndex().column() + 1;
            if (shell::form_work_on_error::columnOpensListing(column)) {
                call_documents();
            }
            return true;
        }
    }
    if (watched == grdList_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex idx = grdList_->indexAt(mouse->position().toPoint());
            if (idx.isValid()) {
                // The clicked row becomes current before the menu opens, because the menu's entry
                // comes back through menuCall() to call_documents(), which works on the current
                // row.
                grdList_->setCurrentIndex(idx);
                if (shell::form_work_on_error::columnOpensListing(idx.column() + 1)) {
                    showGridMenu(gridMenu(QStringLiteral("menu_call_documents")), *this,
                                 mouse->globalPosition().toPoint(), this);
                }
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void WorkOnErrorDialog::layOut() {
    const int w = width();
    const int h = height();
    lblMod1_->setGeometry(6, 2, w - 12, 18);
    grdList_->setGeometry(0, 20, w, h - kStrip - 20);
    grdList_->setColumnWidth(0, 30);
    grdList_->setColumnWidth(1, 96);
    grdList_->setColumnWidth(2, 60);
    // At the design width the description gets 760 - 186 - 20 = 554; the floor of 100 applies
    // below a width of 306.
    grdList_->setColumnWidth(3, std::max(100, w - kFirstColumns - 20));
    cmdCancel_->setGeometry(6, h - kStrip + 14, 110, 30);
    cmdRun_->setGeometry(w - 116, h - kStrip + 14, 110, 30);
}

void WorkOnErrorDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
}

void WorkOnErrorDialog::done(int r) {
    // The model's query reads the form's list, so it is released before Destroy runs.
    model_->clear();
    form_.Destroy();
    QDialog::done(r);
}

}  // namespace vorn::grids
