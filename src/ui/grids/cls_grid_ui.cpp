#include "ui/grids/cls_grid_ui.h"

#include "ui/grids/column_widths_ui.h"

#include "ui/grids/grid_paint_ui.h"

#include <QHeaderView>

namespace vorn::grids {

cls_grid::cls_grid(db::Database& db, QWidget* parent)
    : cls_grid(*std::make_unique<GridModel>(db).release(), parent) {
    own_.reset(&model_);
}

cls_grid::cls_grid(GridModel& model, QWidget* parent)
    : QTableView(parent), model_(model), viewModel_(new GridViewModel(model_, this)) {
    setObjectName(QStringLiteral("cls_grid"));
    setModel(viewModel_);
    viewModel_->setBaseFont(font());
    // No colour rules here: the cells keep the plain white of a list.
    GridPalette plain = GridPalette::defaults();
    plain.back_color = kWhite;
    model_.setPalette(plain);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    QPalette p = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    }
    setPalette(p);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 1) {
            emit set_order(columnName(section + 1));
        }
    });
}

cls_grid::~cls_grid() {
    setModel(nullptr);
    viewModel_->setSourceModel(nullptr);
}

bool cls_grid::bind(const QString& cursor, const QString& markField, GridDescription columns,
                    const QString& order) {
    GridColumn mark;
    mark.field = markField;
    mark.caption = QStringLiteral("v");
    GridDescription all{mark};
    for (GridColumn& c : columns) {
        if (int(all.size()) == kColumns) {
            break;
        }
        if (c.caption.isEmpty()) {
            c.caption = kDefaultCaption;
        }
        all.push_back(std::move(c));
    }
    const bool ok = model_.attach(cursor, all, true, order);
    for (int c = 0; c < int(all.size()); ++c) {
        if (all[std::size_t(c)].width) {
            fitReadable(*this, c, *all[std::size_t(c)].width, all[std::size_t(c)].displayMask);
        }
        setColumnHidden(c, all[std::size_t(c)].hidden);
    }
    if (model_.rowCount() > 0) {
        setCurrentIndex(viewModel_->index(0, std::min(1, model_.columnCount() - 1)));
    }
    return ok;
}

}  // namespace vorn::grids
