#include "ledger/form_zabalans_ui.h"

#include "ledger/drill_window_ui.h"
#include "platform/paths.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::ledger {

ZabalansWindow::ZabalansWindow(std::unique_ptr<form_zabalans> form, shell::Session& session,
                               QMainWindow* main, controls::MarkingDialogs* marking,
                               const grids::RecordEditForms* editForms,
                               std::function<int(QDialog&)> execDialog, QWidget* parent)
    : StatementWindow(*form, session, main, marking, form_zabalans::kCaption,
                      form_zabalans::kHeading, parent),
      form_(std::move(form)) {
    setObjectName(QStringLiteral("form_zabalans"));
    if (!execDialog) {
        execDialog = [](QDialog& d) { return d.exec(); };
    }
    ownRecords_ = std::make_unique<grids::RecordLookupWindow>(session, this, editForms,
                                                              std::move(execDialog));
    records_ = ownRecords_.get();
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    auto* prints = new QHBoxLayout;
    prints->addStretch();
    prints->addWidget(cmdPrint);
    own()->addLayout(prints);
    connect(cmdGo, &QPushButton::clicked, this, &ZabalansWindow::go);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    browseShown = [this](report::BrowseWindow& browse, report::PrintToolbar& toolbar) {
        wire(browse);
        if (afterShown) {
            afterShown(browse, toolbar);
        }
    };
    finishLayout(cmdGo);
}

ZabalansWindow::~ZabalansWindow() = default;

void ZabalansWindow::go() {
    form_->cmdGo(filters());
}

shell::ExcelResult ZabalansWindow::print() {
    OffBalancePrint p;
    p.organfull = session_.oorg.GetCur_organfull();
    p.workingDate = session_.odate.GetDate();
    p.cellByCell =
        session_.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {}, QStringLiteral("0"))
            .trimmed() != QLatin1String("0");
    const QDir program(paths::programFolder());
    p.templatesFolder = program.filePath(QStringLiteral("templates"));
    p.outputFolder = paths::local(QStringLiteral("Выходные формы"));
    p.cursorName = session_.oadm.GetNameCursor(QStringLiteral("tmp_zabalans_print_"));
    // The engine has told the user what went wrong with the template.
    return form_->cmdPrint(filters(), p);
}

bool ZabalansWindow::drill(report::BrowseWindow& browse, int row, int position) {
    const auto list = form_->drillDown(row, position, session_.pub.m_gl_enumerate);
    if (!list || !records_) {
        return false;
    }
    QTableView& grid = *browse.grid();
    return showPostings(*records_, browse, grid, grid.columnViewportPosition(position - 1),
                        QStringLiteral("1"), *list);
}

void ZabalansWindow::wire(report::BrowseWindow& browse) {
    QTableView* grid = browse.grid();
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    const auto position = [grid](const QModelIndex& i) {
        return grid->horizontalHeader()->visualIndex(i.column()) + 1;
    };
    const auto amounts = [](int p) {
        return p == kOffBalanceReceiptPosition || p == kOffBalanceIssuePosition;
    };
    connect(grid, &QWidget::customContextMenuRequested, &browse,
            [this, &browse, grid, amounts, position](const QPoint& at) {
                const QModelIndex i = grid->indexAt(at);
                if (drillMenu(*grid, browse, at, amounts,
                              QStringLiteral("Расшифровка по документам"))) {
                    drill(browse, i.row(), position(i));
                }
            });
    connect(
        grid, &QAbstractItemView::doubleClicked, &browse,
        [this, &browse, position](const QModelIndex& i) { drill(browse, i.row(), position(i)); });
}

void registerZabalansForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                          shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                          const grids::RecordEditForms* editForms,
                          std::function<int(QDialog&)> execDialog) {
    forms.add(QStringLiteral("form_zabalans"), [&session, &parent, &menuLock, marking, editForms,
                                                execDialog](const QVariantList&) {
        StatementContext context{session.database(), session.ui(), menuLock, session.oadm,
                                 session.pub};
        auto* main = qobject_cast<QMainWindow*>(&parent);
        auto* window = new ZabalansWindow(std::make_unique<form_zabalans>(context), session, main,
                                          marking, editForms, execDialog, &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace vorn::ledger
