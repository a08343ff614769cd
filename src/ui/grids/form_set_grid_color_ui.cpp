#include "ui/grids/form_set_grid_color_ui.h"

#include "ui/controls/control_palette_ui.h"

#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace vorn::grids {

namespace {

// Without its picture in the program folder a button shows a short text, so that it can
// still be seen and pressed.
QToolButton* pictureButton(QWidget* parent, const char* name, const char* picture,
                           const QString& fallback, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    const QString file = controls::pictureFile(QString::fromLatin1(picture));
    if (file.isEmpty()) {
        b->setText(fallback);
    } else {
        b->setIcon(QIcon(file));
    }
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

GridColourDialog::GridColourDialog(form_set_grid_color& form, std::optional<int> left,
                                   std::optional<int> top, QWidget* parent)
    : CentredDialog(parent, shell::kNoWindowButtons), form_(form), left_(left), top_(top) {
    setObjectName(QStringLiteral("form_set_grid_color"));
    setWindowTitle(form_set_grid_color::kCaption);
    setModal(true);
    form_.Init();
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 6; ++i) {
        const auto& s = form_.samples()[std::size_t(i)];
        auto* sample = new QLineEdit(s.text, this);
        sample->setObjectName(QString::fromLatin1(s.name));
        sample->setReadOnly(true);
        sample->setFocusPolicy(Qt::NoFocus);
        sample->setMinimumWidth(220);
        samples_[std::size_t(i)] = sample;
        auto* paint = pictureButton(this, s.paintButton, "grafic\\rxm\\paint_rxm.bmp",
                                    QStringLiteral("..."), QStringLiteral("Выбрать цвет"));
        auto* byDefault = pictureButton(this, s.defaultButton, "grafic\\rxm\\undo1.bmp",
                                        QStringLiteral("↺"), QStringLiteral("Цвет по умолчанию"));
        connect(paint, &QToolButton::clicked, this, [this, i] {
            form_.paint(i);
            paintSamples();
        });
        connect(byDefault, &QToolButton::clicked, this, [this, i] {
            form_.setDefault(i);
            paintSamples();
        });
        grid->addWidget(sample, i, 0);
        grid->addWidget(paint, i, 1);
        grid->addWidget(byDefault, i, 2);
    }
    auto* ok = shell::button(this, "cmdOk", QStringLiteral("  ОК"));
    const QString save = controls::pictureFile(QStringLiteral("grafic\\rxm\\save_new.bmp"));
    if (!save.isEmpty()) {
        ok->setIcon(QIcon(save));
    }
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        form_.cmdOk();
        accept();
    });
    grid->addWidget(ok, 6, 0, 1, 3, Qt::AlignHCenter);
    paintSamples();
    ok->setFocus();
    setFixedSize(sizeHint());
}

void GridColourDialog::paintSamples() {
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        QPalette p = samples_[i]->palette();
        p.setColor(QPalette::Base, controls::toColor(form_.samples()[i].colour));
        samples_[i]->setPalette(p);
    }
}

void GridColourDialog::showEvent(QShowEvent* event) {
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!top_) {
        CentredDialog::showEvent(event);
        return;
    }
    const QSize area = main ? main->size() : screen()->availableGeometry().size();
    const QPoint at = placeNear(left_, top_, frameGeometry().size(), area, QPoint());
    move(main ? main->mapToGlobal(at) : at);
    QDialog::showEvent(event);
}

bool GridColourDialog::run(shell::AdmParameters& oadm, ui::Ui& ui, std::optional<int> left,
                           std::optional<int> top, QWidget* parent) {
    form_set_grid_color form(oadm, ui);
    GridColourDialog dialog(form, left, top, parent);
    dialog.exec();
    return form.m_return_value;
}

}  // namespace vorn::grids
