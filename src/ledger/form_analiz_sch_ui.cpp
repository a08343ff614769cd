#include "ledger/form_analiz_sch_ui.h"

#include "ledger/drill_window_ui.h"
#include "platform/paths.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"
#include "ui/grids/record_lookup_window_ui.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vorn::ledger {

AnalizSchWindow::AnalizSchWindow(std::unique_ptr<form_analiz_sch> form, shell::Session& session,
                                 QMainWindow* main, controls::MarkingDialogs* marking,
                                 const grids::RecordEditForms* editForms,
                                 std::function<int(QDialog&)> execDialog, QWidget* parent)
    : StatementWindow(*form, session, main, marking, form_analiz_sch::kCaption,
                      form_analiz_sch::kHeading, parent),
      form_(std::move(form)) {
    setObjectName(QStringLiteral("form_analiz_sch"));
    if (!execDialog) {
        execDialog = [](QDialog& d) { return d.exec(); };
    }
    ownRecords_ = std::make_unique<grids::RecordLookupWindow>(session, this, editForms,
                                                              std::move(execDialog));
    records_ = ownRecords_.get();
    sch = new AccountBox(form_->sch, this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Счет:"), this));
    row->addWidget(sch->txtSch);
    row->addWidget(sch->lblSch, 1);
    own()->addLayout(row);
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    auto* prints = new QHBoxLayout;
    prints->addStretch();
    prints->addWidget(cmdPrint);
    own()->addLayout(prints);
    sch->openLookup = [this] { accountLookup(); };
    connect(cmdGo, &QPushButton::clicked, this, &AnalizSchWindow::go);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    browseShown = [this](report::BrowseWindow& browse, report::PrintToolbar& toolbar) {
        wire(browse);
        if (afterShown) {
            afterShown(browse, toolbar);
        }
    };
    finishLayout(sch->txtSch);
}

AnalizSchWindow::~AnalizSchWindow() = default;

void AnalizSchWindow::go() {
    sch->sync();
    form_->cmdGo(filters());
    if (form_->focusAccount) {
        sch->txtSch->setFocus();
    }
}

void AnalizSchWindow::accountLookup() {
    if (takeAccount(*sch, form_->sch, false)) {
        form_->sch.valid();
        sch->shown();
    }
}

shell::ExcelResult AnalizSchWindow::print() {
    sch->sync();
    form_->sch.valid();
    AnalysisPrint p;
    p.organfull = session_.oorg.GetCur_organfull();
    p.workingDate = session_.odate.GetDate();
    p.cellByCell =
        session_.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {}, QStringLiteral("0"))
            .trimmed() != QLatin1String("0");
    const QDir program(paths::programFolder());
    p.templatesFolder = program.filePath(QStringLiteral("templates"));
    p.outputFolder = paths::local(QStringLiteral("Выходные формы"));
    p.cursorName = session_.oadm.GetNameCursor(QStringLiteral("tmp_analiz_sch_print_"));
    // The engine has told the user what went wrong with the template.
    const shell::ExcelResult r = form_->cmdPrint(filters(), p);
    if (form_->focusAccount) {
        sch->txtSch->setFocus();
    }
    return r;
}

bool AnalizSchWindow::drill(report::BrowseWindow& browse, int row) {
    const auto list = form_->drillDown(row, session_.pub.m_gl_enumerate);
    if (!list || !records_) {
        return false;
    }
    QTableView& grid = *browse.grid();
    return showPostings(*records_, browse, grid, grid.columnViewportPosition(2),
                        QStringLiteral("1"), *list);
}

void AnalizSchWindow::wire(report::BrowseWindow& browse) {
    QTableView* grid = browse.grid();
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    const auto amounts = [](int position) { return position == 3 || position == 4; };
    connect(grid, &QWidget::customContextMenuRequested, &browse,
            [this, &browse, grid, amounts](const QPoint& at) {
                const int row = grid->indexAt(at).row();
                if (form_->drillDown(row, {}) &&
                    drillMenu(*grid, browse, at, amounts,
                              QStringLiteral("Расшифровка по документам"))) {
                    drill(browse, row);
                }
            });
    connect(grid, &QAbstractItemView::doubleClicked, &browse,
            [this, &browse](const QModelIndex& i) { drill(browse, i.row()); });
}

void registerAnalizSchForm(shell::FormRegistry& forms, shell::Session& session, QWidget& parent,
                           shell::Blokirovka& menuLock, controls::MarkingDialogs* marking,
                           const grids::RecordEditForms* editForms,
                           std::function<int(QDialog&)> execDialog) {
    forms.add(QStringLiteral("form_analiz_sch"), [&session, &parent, &menuLock, marking, editForms,
                                                  execDialog](const QVariantList&) {
        StatementContext context{session.database(), session.ui(), menuLock, session.oadm,
                                 session.pub};
        auto* main = qobject_cast<QMainWindow*>(&parent);
        auto* window = new AnalizSchWindow(std::make_unique<form_analiz_sch>(context), session,
                                           main, marking, editForms, execDialog, &parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    });
}

}  // namespace vorn::ledger
