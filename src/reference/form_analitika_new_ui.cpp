#include "reference/form_analitika_new_ui.h"

#include "reference/list_view_ui.h"
#include "shell/services/session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn::reference {

AnalitikaDialog::AnalitikaDialog(form_analitika_new& form, shell::Session& session, QWidget* parent)
    : QDialog(parent), form_(form), session_(session) {
    setWindowTitle(form_.caption());
    auto* outer = new QHBoxLayout(this);

    auto* leftBox = new QVBoxLayout;
    auto* leftButtons = new QHBoxLayout;
    connect(button("Добавить", " Добавить запись ", leftButtons), &QToolButton::clicked, this,
            [this] {
                form_.add_edit_spr_line(true);
                showLists();
            });
    connect(button("Изменить", " Редактировать запись ", leftButtons), &QToolButton::clicked, this,
            [this] {
                form_.add_edit_spr_line(false);
                showLists();
            });
    connect(button("Удалить", " Удалить запись ", leftButtons), &QToolButton::clicked, this,
            [this] {
                form_.cmdDeleteSpr();
                showLists();
            });
    leftButtons->addStretch();
    leftBox->addLayout(leftButtons);
    QStringList fields, headings;
    for (const DictionaryColumn& c : form_.leftColumns()) {
        fields << c.field;
        headings << (c.caption.isEmpty() ? c.field : c.caption);
    }
    left_ = new ListView(session.database(), form_.left(), fields, headings, this);
    for (int i = 0; i < int(form_.leftColumns().size()); ++i) {
        const DictionaryColumn& c = form_.leftColumns()[std::size_t(i)];
        left_->setColumnHidden(i, c.hidden());
        left_->setColumnWidth(i, c.width);
    }
    left_->setColumnWidth(
        2, std::max(left_->columnWidth(2), fontMetrics().horizontalAdvance("000000")));
    left_->setMinimumWidth(form_.Save_kod_spr() == 2 ? 420 : 270);
    left_->moved = [this](int row) {
        form_.setLeftCurrent(row);
        layRight();
    };
    connect(left_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        form_.set_order_left_table(form_.leftColumns()[std::size_t(section)].field);
        showLists();
    });
    leftBox->addWidget(left_);
    outer->addLayout(leftBox);

    rightBox_ = new QVBoxLayout;
    auto* rightButtons = new QHBoxLayout;
    connect(button("Добавить", " Добавить запись ", rightButtons), &QToolButton::clicked, this,
            [this] {
                form_.add_edit_grid_line(true);
                layRight();
            });
    connect(button("Изменить", " Редактировать запись ", rightButtons), &QToolButton::clicked, this,
            [this] {
                form_.add_edit_grid_line(false);
                layRight();
            });
    connect(button("Удалить", " Удалить запись ", rightButtons), &QToolButton::clicked, this,
            [this] {
                form_.delete_grid_line();
                layRight();
            });
    rightButtons->addStretch();
    connect(button("Выход", " Выход ", rightButtons), &QToolButton::clicked, this,
            &QDialog::reject);
    rightBox_->addLayout(rightButtons);
    outer->addLayout(rightBox_, 1);

    form_.load_left_table();
    showLists();
    resize(900, 560);
}

QToolButton* AnalitikaDialog::button(const QString& caption, const QString& tip, QHBoxLayout* row) {
    // The program folder has no pictures for these commands: they show their names.
    auto* b = new QToolButton(this);
    b->setToolTip(tip);
    b->setText(caption);
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
    return b;
}

void AnalitikaDialog::layRight() {
    // The columns follow the kind: a new layout takes a new view over the same cursor.
    if (form_.Save_variant_columns() != rightLayout_) {
        delete right_;
        const auto columns = form_analitika_new::gridColumns(form_.Save_variant_columns());
        QStringList fields, headings;
        for (const DictionaryColumn& c : columns) {
            fields << c.field;
            headings << c.caption;
        }
        right_ = new ListView(session_.database(), form_.right(), fields, headings, this);
        for (int i = 0; i < int(columns.size()); ++i) {
            right_->setColumnHidden(i, columns[std::size_t(i)].hidden());
            right_->setColumnWidth(i, columns[std::size_t(i)].width);
        }
        right_->moved = [this](int row) { form_.right().setCurrent(row); };
        right_->activated = [this] {
            form_.add_edit_grid_line(false);
            layRight();
        };
        rightBox_->addWidget(right_);
        rightLayout_ = form_.Save_variant_columns();
    }
    right_->showCursor();
}

void AnalitikaDialog::showLists() {
    left_->showCursor();
    layRight();
}

void AnalitikaDialog::orgrefresh() {
    form_.load_left_table();
    showLists();
    left_->setFocus();
}

void AnalitikaDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vorn::reference
