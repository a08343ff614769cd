#include "materials/movement/form_menu_provodki_ui.h"

#include "materials/movement/form_menu_treb_ui.h"
#include "shell/services/session.h"
#include "ui/controls/base_text_ui.h"
#include "ui/controls/filter_controls_ui.h"
#include "ui/controls/picture_ui.h"
#include "ui/controls/place_pickers_ui.h"
#include "ui/controls/record_pickers_ui.h"
#include "ui/panels/paneldate_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::materials {

MenuProvodkiDialog::MenuProvodkiDialog(form_menu_provodki& form, shell::Session& session,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      form_(form),
      lookup_(session, this),
      records_(session, this),
      context_{session.database(), session.pub, session.oadm, lookup_, session.oorg, session.ui()},
      filterContext_(std::make_unique<controls::FilterContext>(
          controls::FilterContext{session.database(), session.pub, session.oadm, nullptr})) {
    setObjectName(QStringLiteral("form_menu_provodki"));
    setWindowTitle(QString::fromUtf8(form_menu_provodki::kCaption));
    setModal(true);
    setMinimumSize(320, 320);

    txtNumber = new QLineEdit(form_.number, this);
    txtNumber->setObjectName(QStringLiteral("txtNumber"));
    txtNumber->setMaxLength(30);
    controls::refuseLongPastes(*txtNumber);
    txtDate = new panels::paneldate(session.odate, this);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    // A typed day past its month is put right by the box, and the user is told so.
    panels::tellCorrections(*txtDate, session.ui());
    txtDate->Init(panels::XValue(form_.date));
    txtDate->m_setdata(panels::XValue(form_.date));
    txtNote = new QLineEdit(form_.note, this);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setMaxLength(254);
    controls::refuseLongPastes(*txtNote);
    txtOpis = new QLineEdit(form_.opis, this);
    txtOpis->setObjectName(QStringLiteral("txtOpis"));
    txtOpis->setMaxLength(254);
    controls::refuseLongPastes(*txtOpis);
    txtOpis->setFocusPolicy(Qt::ClickFocus);  // left out of the tab order
    txtKolDet = new QLineEdit(QString::number(form_.kolDet), this);
    txtKolDet->setObjectName(QStringLiteral("txtKolDet"));
    txtKolDet->setValidator(new QIntValidator(0, 99999, txtKolDet));
    txtKolDet->setMaximumWidth(70);
    Cls_vidb1 = new controls::cls_vidb(*filterContext_, this);
    Cls_vidb1->setMinimumSize(Cls_vidb1->size());
    Cls_vidb1->lblCaption->hide();  // the form's own "Вид бюджета:" stands before it
    Cls_vidb1->set_vidb(form_.budjet);
    Cls_text_xr1 = new controls::cls_text_xr(context_, this);
    Cls_text_mol1 = new controls::cls_text_mol(context_, this);
    controls::pairPlaceAndPerson(*Cls_text_xr1, *Cls_text_mol1);
    Cls_text_xr1->set_kod(form_.place);
    Cls_text_mol1->set_kod(form_.person);
    lblMeans = new QLabel(QStringLiteral("ТипСр.:"), this);
    lblMeans->installEventFilter(this);
    Cls_txt_spr_enum1 = new controls::cls_txt_spr_enum(context_, records_, this);
    Cls_txt_spr_enum1->book.save_field_gr_value = QStringLiteral("010");
    Cls_txt_spr_enum1->book.save_field_view = QStringLiteral("kod");
    Cls_txt_spr_enum1->setToolTip(QStringLiteral(" Тип Средств "));
    Cls_txt_spr_enum1->setMinimumWidth(160);
    Cls_txt_spr_enum1->set_value(db::Value(form_.means));
    auto* cmdSaveDefaultValues = new QToolButton(this);
    cmdSaveDefaultValues->setObjectName(QStringLiteral("cmdSaveDefaultValues"));
    cmdSaveDefaultValues->setToolTip(QStringLiteral(" сохранить значения по умолчанию "));
    cmdSaveDefaultValues->setIcon(
        controls::pictureIcon(QStringLiteral("grafic\\wizbmps\\wzsave.bmp")));
    if (cmdSaveDefaultValues->icon().isNull()) {
        cmdSaveDefaultValues->setText(QStringLiteral("S"));
    }

    grdLines = new QTableWidget(this);
    grdLines->setObjectName(QStringLiteral("grdLines"));
    grdLines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLines->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLines->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLines->setColumnCount(6);
    grdLines->setHorizontalHeaderLabels(menuLineHeaders());
    grdLines->horizontalHeader()->setStretchLastSection(true);
    grdLines->setColumnWidth(1, 240);
    grdLines->setColumnWidth(3, 130);
    auto* cmdRecalc =
        new QPushButton(QStringLiteral(" Пересчитать среднюю стоимость на текущую дату"), this);
    cmdRecalc->setObjectName(QStringLiteral("cmdRecalc"));
    cmdRecalc->setToolTip(
        QStringLiteral("Расчитывает среднию стоимость продукта на дату "
                       "записанную в документе и помещает её в поле цена"));
    cmdPost = new QPushButton(QStringLiteral("Провести"), this);
    cmdPost->setObjectName(QStringLiteral("cmdPost"));
    cmdCancel = new QPushButton(QStringLiteral("Отменить"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdRecalc, cmdPost, cmdCancel}) {
        b->setAutoDefault(false);
    }

    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Номер документа:"), this), 0, 0);
    header->addWidget(txtNumber, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Дата:"), this), 0, 2);
    header->addWidget(txtDate, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("Примечание:"), this), 1, 0);
    header->addWidget(txtNote, 1, 1, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Описание:"), this), 2, 0);
    header->addWidget(txtOpis, 2, 1, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Кол. детей:"), this), 3, 0);
    header->addWidget(txtKolDet, 3, 1, Qt::AlignLeft);
    header->addWidget(new QLabel(QStringLiteral("Вид бюджета:"), this), 4, 0);
    header->addWidget(Cls_vidb1, 4, 1, 1, 3);
    header->setColumnStretch(1, 1);
    auto* side = new QHBoxLayout;
    side->addWidget(Cls_text_xr1, 1);
    side->addWidget(Cls_text_mol1, 1);
    auto* means = new QHBoxLayout;
    means->addWidget(lblMeans);
    means->addWidget(Cls_txt_spr_enum1);
    means->addWidget(cmdSaveDefaultValues);
    means->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdPost);
    bottom->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(side);
    layout->addLayout(means);
    layout->addWidget(grdLines, 1);
    layout->addWidget(cmdRecalc, 0, Qt::AlignLeft);
    layout->addLayout(bottom);

    connect(txtNumber, &QLineEdit::editingFinished, this, [this] {
        readBoxes();
        form_.numberLeft();
        txtNote->setText(form_.note);
    });
    connect(grdLines, &QTableWidget::currentCellChanged, this,
            [this](int row) { form_.currentLine = row; });
    connect(cmdSaveDefaultValues, &QToolButton::clicked, this, [this] {
        readBoxes();
        form_.cmdSaveDefaultValues();
    });
    connect(cmdRecalc, &QPushButton::clicked, this, [this] {
        readBoxes();
        form_.cmdRecalc();
        showLines();
    });
    connect(cmdPost, &QPushButton::clicked, this, [this] {
        readBoxes();
        if (form_.cmdPost()) {
            accept();
        } else {
            applyFocus();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    showLines();
    resize(760, 560);
    txtNumber->setFocus();
}

MenuProvodkiDialog::~MenuProvodkiDialog() = default;

void MenuProvodkiDialog::readBoxes() {
    form_.number = txtNumber->text();
    form_.date = txtDate->m_getdata();
    form_.note = txtNote->text();
    form_.opis = txtOpis->text();
    form_.kolDet = txtKolDet->text().toInt();
    form_.budjet = Cls_vidb1->get_value();
    form_.setPlace(Cls_text_xr1->get_kod());
    form_.person = Cls_text_mol1->get_kod();
    form_.means = Cls_txt_spr_enum1->key();
}

void MenuProvodkiDialog::showLines() {
    QSignalBlocker block(grdLines);
    fillMenuLines(grdLines, form_.lines());
    if (form_.currentLine >= 0) {
        grdLines->setCurrentCell(form_.currentLine, 0);
    }
}

void MenuProvodkiDialog::applyFocus() {
    using F = form_menu_provodki::Focus;
    switch (form_.focus) {
        case F::Number:
            txtNumber->setFocus();
            break;
        case F::Date:
            txtDate->m_Edit->m_Date->setFocus();
            break;
        case F::Place:
            Cls_text_xr1->setFocus();
            break;
        case F::Person:
            Cls_text_mol1->setFocus();
            break;
        case F::None:
            break;
    }
    form_.focus = F::None;
}

bool MenuProvodkiDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblMeans && event->type() == QEvent::MouseButtonDblClick) {
        Cls_txt_spr_enum1->set_value(db::Value(0));
        form_.means = 0;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::int64_t openMenuProvodki(shell::Session& session, std::int64_t id, QWidget* parent,
                              const std::function<int(QDialog&)>& execDialog) {
    form_menu_provodki form(session, id);
    MenuProvodkiDialog dialog(form, session, parent);
    execDialog ? execDialog(dialog) : dialog.exec();
    return form.iFindID();
}

}  // namespace vorn::materials
