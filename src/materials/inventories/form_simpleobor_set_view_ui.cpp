#include "materials/inventories/form_simpleobor_set_view_ui.h"

#include "shell/forms/dialog_ui.h"
#include "shell/services/session.h"
#include "ui/controls/picture_ui.h"
#include "ui/controls/window_keys_ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vorn::materials::inventories {

void ToggleLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

namespace {

using F = form_simpleobor_set_view;

// A check box with its clickable caption beside it.
QWidget* checkRow(QWidget* parent, QCheckBox*& box, ToggleLabel*& label, const QString& caption,
                  const QString& name) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    box = new QCheckBox(row);
    box->setObjectName(name);
    label = new ToggleLabel(caption, row);
    label->setObjectName(QStringLiteral("lbl") + name);
    h->addWidget(box);
    h->addWidget(label, 1);
    return row;
}

}  // namespace

SetViewDialog::SetViewDialog(form_simpleobor_set_view& form, int variant, QWidget* parent)
    : QDialog(parent, shell::kNoWindowButtons), form_(form) {
    setObjectName(QStringLiteral("form_simpleobor_set_view"));
    setWindowTitle(QString::fromUtf8(F::kCaption));
    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(QString::fromUtf8(F::kHeading), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    outer->addWidget(heading);

    for (int v = 1; v <= 7; ++v) {
        auto* c = new QFrame(this);
        c->setObjectName(QStringLiteral("contVar%1").arg(v));
        c->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(c);
        containers_[v] = c;
        if (v == 2) {
            // Shown as laid out, bound to nothing.
            const QStringList& captions = F::variant2Captions();
            for (int i = 0; i < captions.size(); ++i) {
                if (i == captions.size() - 1) {
                    auto* line = new QFrame(c);
                    line->setFrameShape(QFrame::HLine);
                    layout->addWidget(line);
                }
                auto* box = new QCheckBox(captions[i], c);
                box->setObjectName(QStringLiteral("chkVar2_%1").arg(i + 1));
                layout->addWidget(box);
            }
        }
        for (const F::Key& k : F::keys()) {
            if (k.container != v) {
                continue;
            }
            const QString key = QLatin1String(k.key);
            const QString control = QLatin1String(k.control);
            if (k.kind == F::Control::check) {
                QCheckBox* box = nullptr;
                ToggleLabel* label = nullptr;
                layout->addWidget(checkRow(c, box, label, k.captions.front(), control));
                box->setChecked(form_.checked(key));
                connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
                    form_.setValue(key, on ? QStringLiteral("1") : QStringLiteral("0"));
                });
                connect(label, &ToggleLabel::clicked, box, [box] { box->toggle(); });
                checks_[key] = box;
                labels_[key] = label;
                continue;
            }
            auto* group = new QFrame(c);
            group->setObjectName(control);
            auto* g = new QVBoxLayout(group);
            g->setContentsMargins(0, 0, 0, 0);
            const QString title = F::optionsLabel(k.control);
            if (!title.isEmpty()) {
                g->addWidget(new QLabel(title, group));
            }
            auto* buttons = new QButtonGroup(group);
            for (int i = 0; i < k.captions.size(); ++i) {
                auto* option = new QRadioButton(k.captions[i], group);
                option->setObjectName(QStringLiteral("%1_Option%2").arg(control).arg(i + 1));
                buttons->addButton(option, i);
                g->addWidget(option);
                if (k.values[i] == form_.value(key)) {
                    option->setChecked(true);
                }
            }
            connect(buttons, &QButtonGroup::idToggled, this, [this, key, &k](int id, bool on) {
                if (on) {
                    form_.setValue(key, k.values[id]);
                    if (key == u"ob_var3_ved") {
                        applyVar3();
                    }
                }
            });
            options_[key] = buttons;
            layout->addWidget(group);
            if (v == 3 && key == u"ob_var3_ved") {
                auto* sep = new QFrame(c);
                sep->setFrameShape(QFrame::HLine);
                layout->addWidget(sep);
            }
        }
        if (v == 3) {
            // Depreciation is always computed in the inventory layout: shown, never changed.
            QCheckBox* box = nullptr;
            ToggleLabel* label = nullptr;
            layout->addWidget(checkRow(c, box, label,
                                       QStringLiteral("Возможность начислять амортизацию"),
                                       QStringLiteral("chkVar3_amort")));
            box->setChecked(true);
            box->setEnabled(false);
            label->setEnabled(false);
        }
        layout->addStretch();
        c->setVisible(v == variant);
        outer->addWidget(c, 1);
    }
    applyVar3();

    cmdOk = shell::button(this, "cmdOk", QString::fromUtf8(F::kOk));
    cmdOk->setIcon(controls::pictureIcon(QStringLiteral("grafic\\rxm\\save_new.bmp"),
                                         style()->standardIcon(QStyle::SP_DialogSaveButton)));
    cmdOk->setDefault(true);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(cmdOk);
    outer->addLayout(bar);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        form_.cmdOk();
        accept();
    });
    // The program's keys rest while the dialog is open; Esc closes it.
    controls::takeProgramKeys(*this);
    setMinimumWidth(330);
    cmdOk->setFocus();
}

void SetViewDialog::applyVar3() {
    const bool on = form_.var3Enabled();
    for (const char* key : {"ob_var3_kod", "ob_var3_sum"}) {
        if (QButtonGroup* g = options(QString::fromLatin1(key))) {
            for (QAbstractButton* b : g->buttons()) {
                b->setEnabled(on);
            }
            if (auto* frame = qobject_cast<QWidget*>(g->parent())) {
                frame->setEnabled(on);
            }
        }
    }
}

QCheckBox* SetViewDialog::checkBox(const QString& key) const {
    const auto it = checks_.find(key);
    return it == checks_.end() ? nullptr : it->second;
}

ToggleLabel* SetViewDialog::label(const QString& key) const {
    const auto it = labels_.find(key);
    return it == labels_.end() ? nullptr : it->second;
}

QButtonGroup* SetViewDialog::options(const QString& key) const {
    const auto it = options_.find(key);
    return it == options_.end() ? nullptr : it->second;
}

QWidget* SetViewDialog::container(int variant) const {
    const auto it = containers_.find(variant);
    return it == containers_.end() ? nullptr : it->second;
}

bool form_simpleobor_set_view_open(shell::Session& session, QWidget& mainWindow,
                                   const std::function<int(QDialog&)>& execDialog,
                                   std::optional<int> variant, std::optional<QPoint> at) {
    form_simpleobor_set_view form(session.oadm);
    form.Init();
    SetViewDialog dialog(form, F::variant(variant), &mainWindow);
    dialog.adjustSize();
    const auto placed = F::place(at ? at->x() : 0, at ? std::optional<int>(at->y()) : std::nullopt,
                                 dialog.size(), mainWindow.size());
    if (placed) {
        dialog.move(mainWindow.mapToGlobal(*placed));
    }
    if (execDialog) {
        execDialog(dialog);
    } else {
        dialog.exec();
    }
    return form.m_return_value;
}

}  // namespace vorn::materials::inventories
