/*
 * Shows the save dialog and ties its controls to the form_rf_filesave object that holds the rules.
 * openFileSave() builds the services, opens the form and runs the dialog, which creates just the
 * option controls of the form's kind. Check boxes, text fields and radio buttons write changes
 * straight into the form's fields; the account and the dates are collected when the user saves.
 * After a choice that affects other options, showForm() asks the form what to show or enable. The
 * dialog keeps references into the form, so the form has to outlive it.
 */
#include "treasury/docfiles/form_rf_filesave_ui.h"

#include "shell/services/session.h"
#include "treasury/engine/fk_file_view_ui.h"
#include "treasury/engine/fk_import.h"
#include "treasury/records/editor_boxes_ui.h"
#include "treasury/treasury_forms_ui.h"
#include "ui/controls/base_text_ui.h"
#include "ui/grids/m_srch_select_ui.h"
#include "ui/panels/ad_main_functions.h"
#include "ui/panels/m_date_panel_ui.h"
#include "ui/panels/panel_windows_ui.h"

#include <QDir>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn::treasury {

using C = FileSaveControl;

namespace {

// A missing argument or one of another type gives an empty value, and open() decides whether it is
// acceptable. Integers pass through a double, which holds whole numbers exactly up to
// 9007199254740992.
shell::XValue argument(const QVariantList& args, int i) {
    if (i >= args.size()) {
        return {};
    }
    const QVariant& v = args[i];
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return shell::XValue(v.toDouble());
        case QMetaType::QString:
            return shell::XValue(v.toString());
        default:
            return {};
    }
}

}  // namespace

// The order of the locals matters: the form's callbacks keep references to windows, and the dialog
// is given form and functions. Destruction runs backwards, so the dialog goes first and windows
// last.
void openFileSave(shell::Session& session, const QVariantList& args, QWidget* parent,
                  const std::function<int(QDialog&)>& execDialog) {
    panels::QtPanelWindows windows(session.ui(), parent);
    panels::ad_main_functions functions(session.database(), session.pub, windows);
    // Filled by position, so the order has to follow the members of Services: four references,
    // three callbacks, then the default folder.
    form_rf_filesave::Services services{
        session.database(),
        session.oorg,
        session.pub,
        session.ui(),
        [&session, &windows, parent]() {
            auto o = std::make_unique<m_class_fk_import>(
                &session.oorg, session.pub, session.ui(), [] { return QDate::currentDate(); },
                WriterSources{.db = &session.database(),
                              .parameters = &session.oadm,
                              // one reading of the clock for the date and the time
                              .now = [] { return QDateTime::currentDateTime(); },
                              .workingDate = [&session] { return session.odate.GetDate(); },
                              .windows = &windows});
            o->setViewer([&session, parent](m_class_fk_import& shown) {
                showFileView(shown, session.ui(), parent);
            });
            return o;
        },
        [&session, parent, execDialog](const QString& code) {
            openFileSettings(session, {code}, parent, execDialog);
        },
        [&session] { return session.odate.GetDate(); },
        QDir::toNativeSeparators(QDir::homePath())};
    form_rf_filesave form(std::move(services));
    // A refused key or kind ends here, before a dialog is made: the dialog's constructor reads
    // form.kind(), which dereferences a pointer that stays null until a kind is found.
    if (!form.open(argument(args, 0), argument(args, 1))) {
        return;
    }
    FileSaveDialog dialog(form, session.database(), session.pub.m_kodorg, functions, parent);
    execDialog(dialog);
    // Repeats what done() does, for an execDialog that returns without ending the dialog; a second
    // close() returns at once.
    form.close();
}

// Option controls are created only for the kinds that use them and are entered in controls_ by
// name, where showForm() finds them. First values are set before the signals are connected, so
// building the dialog changes nothing in the form.
FileSaveDialog::FileSaveDialog(form_rf_filesave& form, db::Database& db, int kodOrg,
                               panels::ad_main_functions& functions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      form_(form) {
    setObjectName(QStringLiteral("form_rf_filesave"));
    setWindowTitle(form.caption());
    setModal(true);
    const QString code = form.code();

    auto* top = new QVBoxLayout(this);
    m_FormatList = new QComboBox(this);
    m_FormatList->setObjectName(QStringLiteral("m_FormatList"));
    m_FormatList->setEditable(false);
    m_FormatList->setMaxVisibleItems(15);
    m_FormatList->addItems(form.versions());
    top->addWidget(m_FormatList);

    // The kind's option container.
    if (form.kind().container) {
        auto* box = new QGroupBox(this);
        box->setObjectName(code + QStringLiteral("_Container"));
        container_ = box;
        auto* grid = new QVBoxLayout(box);
        if (code == u"ZS" || code == u"UR") {
            auto* group = new QGroupBox(box);
            group->setObjectName(QStringLiteral("m_FileVerGroup"));
            auto* rows = new QVBoxLayout(group);
            variant1_ = new QRadioButton(QStringLiteral("1 плательщик -> получатель"), group);
            variant2_ = new QRadioButton(QStringLiteral("2 получатель -> плательщик"), group);
            // The button ids 1 and 2 are the values of fileVariant, so the clicked id is stored as
            // it is. idClicked comes from the user's clicks, not from setChecked().
            auto* buttons = new QButtonGroup(group);
            buttons->addButton(variant1_, 1);
            buttons->addButton(variant2_, 2);
            rows->addWidget(variant1_);
            rows->addWidget(variant2_);
            (form.fileVariant == 1 ? variant1_ : variant2_)->setChecked(true);
            connect(buttons, &QButtonGroup::idClicked, this,
                    [this](int id) { form_.fileVariant = id; });
            controls_[QStringLiteral("m_FileVerGroup")] = group;
            grid->addWidget(group);
        }
        const QString pochtCaption =
            QStringLiteral("Изменять почтовую инф., в зависимости от лицевого счёта");
        // Built for ZS as well, but visible there only with an early format; m_Pocht and
        // m_ZS_Mode_File below are shown with the later ones.
        if (code == u"RF" || code == u"ZS") {
            grid->addWidget(check(box, "m_File_Log",
                                  QStringLiteral("Создавать файл отчёта (*.log)"), form.fileLog));
        }
        if (code == u"ZS") {
            grid->addWidget(check(box, "m_Pocht", pochtCaption, form.pocht));
            grid->addWidget(check(box, "m_ZS_Mode_File",
                                  QStringLiteral("2 вид файла (все ZSCH1, а потом ZSCH2)"),
                                  form.zsModeFile));
        }
        if (code == u"UR") {
            grid->addWidget(
                check(box, "m_OptZV", QStringLiteral("Убрать информацию о ПД"), form.optZV));
        }
        if (code == u"AP") {
            auto* all =
                check(box, "AP_FullFromTo",
                      QStringLiteral("Полный заголовок отправителя FROM + TO"), form.apFullFromTo);
            // check() has already connected the box to the field. This second connection runs
            // after that one, in order of connection, and refreshes the dialog so that AP_FullFrom
            // and AP_FullTo are locked or freed at once.
            connect(all, &QCheckBox::toggled, this, [this](bool on) {
                form_.setApFullFromTo(on);
                showForm();
            });
            grid->addWidget(all);
            grid->addWidget(check(box, "AP_FullFrom",
                                  QStringLiteral("Полностью заполнять только FROM|..."),
                                  form.apFullFrom));
            grid->addWidget(check(box, "AP_FullTo",
                                  QStringLiteral("Полностью заполнять только TO|..."),
                                  form.apFullTo));
            grid->addWidget(check(box, "AP_To_VidB",
                                  QStringLiteral("Выводить вид бюджета с строку (TO|...|...|3||)"),
                                  form.apToVidB));
            grid->addWidget(check(box, "m_Pocht", pochtCaption, form.pocht));
        }
        if (code == u"UF") {
            grid->addWidget(check(box, "m_Pocht", pochtCaption, form.pocht));
            grid->addWidget(check(box, "UF_UFPP_Full",
                                  QStringLiteral("Полностью выводить новые реквизиты."),
                                  form.ufFull));
            grid->addWidget(check(box, "UF_Find_Source",
                                  QStringLiteral("Выводить вид стредтв (уточнённого документа)"),
                                  form.ufFindSource));
        }
        if (code == u"ZV" || code == u"SM" || code == u"ZN") {
            grid->addWidget(check(box, "m_Pocht", pochtCaption, form.pocht));
        }
        if (code == u"RP") {
            auto* g = new QGridLayout;
            int row = 0;
            // Each call uses two rows, the caption above the field, both across two columns. КПП
            // takes rows 0 and 1, КБК rows 2 and 3; after five calls row is 10, where the two
            // captions of the service code share a line.
            const auto labelled = [&](const QString& caption, QWidget* w) {
                g->addWidget(new QLabel(caption, box), row++, 0, 1, 2);
                g->addWidget(w, row++, 0, 1, 2);
            };
            labelled(QStringLiteral("КПП:"),
                     text(box, "m_KPP", form_rf_filesave::kRpKpp, form.rpKpp));
            labelled(QStringLiteral("КБК:"),
                     text(box, "m_KBK", form_rf_filesave::kRpKbk, form.rpKbk));
            labelled(QStringLiteral("ОКТМО:"),
                     text(box, "m_OKATO", form_rf_filesave::kRpOkato, form.rpOkato));
            // Not bound to the form: what is typed or chosen here reaches rpSch only when save()
            // reads it.
            m_srch_select = new grids::m_srch_select(db, QStringLiteral("m_Sch"), false, box);
            m_srch_select->setObjectName(QStringLiteral("m_Sch"));
            m_srch_select->Init(kodOrg);
            m_srch_select->set_value(shell::XValue(form.rpSch));
            if (m_srch_select->lineEdit()) {
                m_srch_select->lineEdit()->setMaxLength(form_rf_filesave::kRpSch);
                controls::refuseLongPastes(*m_srch_select->lineEdit());
            }
            controls_[QStringLiteral("m_Sch")] = m_srch_select;
            labelled(QStringLiteral("ЛС:"), m_srch_select);
            labelled(QStringLiteral("Населённый пункт, наименование детского сада:"),
                     text(box, "m_Nas_punkt", form_rf_filesave::kRpNasPunkt, form.rpNasPunkt));
            g->addWidget(new QLabel(QStringLiteral("Услуга:"), box), row, 0);
            g->addWidget(new QLabel(QStringLiteral("(код)"), box), row, 1);
            ++row;
            g->addWidget(text(box, "m_Usl_Kod", form_rf_filesave::kRpUslKod, form.rpUslKod), row++,
                         0, 1, 2);
            labelled(QStringLiteral("(наименование)"),
                     text(box, "m_Usl_Name", form_rf_filesave::kRpUslName, form.rpUslName));
            labelled(QStringLiteral("Номер подразделения:"),
                     text(box, "m_Pod", form_rf_filesave::kRpPod, form.rpPod));
            grid->addLayout(g);
        }
        if (code == u"DK") {
            grid->addWidget(
                new QLabel(QStringLiteral("Отметьте справочники, которые выгрузить:"), box));
            auto* dk = check(
                box, "DK", QStringLiteral("Справочник кодов доходов, расходов и кодов источников"),
                form.dk);
            connect(dk, &QCheckBox::toggled, this, [this](bool on) {
                form_.setDk(on);
                showForm();
            });
            grid->addWidget(dk);
            grid->addWidget(check(box, "FD", QStringLiteral("Справочник кодов глав"), form.fd));
            grid->addWidget(check(box, "FF", QStringLiteral("Справочник кодов по ФКР"), form.ff));
            grid->addWidget(check(box, "FC", QStringLiteral("Справочник кодов по КЦСР"), form.fc));
            grid->addWidget(check(box, "FN", QStringLiteral("Справочник кодов по КВР"), form.fn));
            grid->addWidget(check(box, "DK_File_3",
                                  QStringLiteral("Каждый тип КБК в отдельный файл (3 файла)"),
                                  form.dkFile3));
            grid->addWidget(check(box, "DK_Log_View",
                                  QStringLiteral("Выводить сообщения о результатах выгрузки"),
                                  form.dkLogView));
            auto* dates = new QGridLayout;
            m_Date_St = new panels::m_date_panel(functions, box);
            m_Date_St->setObjectName(QStringLiteral("m_Date_St"));
            // The start is filled from the form and the end is left without a value, as open()
            // leaves dateFn. Both panels are read back in save().
            m_Date_St->Init(shell::XValue(form.dateSt));
            m_Date_Fn = new panels::m_date_panel(functions, box);
            m_Date_Fn->setObjectName(QStringLiteral("m_Date_Fn"));
            m_Date_Fn->Init();
            dates->addWidget(new QLabel(QStringLiteral("Дата начала:"), box), 0, 0);
            dates->addWidget(m_Date_St, 0, 1);
            dates->addWidget(new QLabel(QStringLiteral("Дата конца действия:"), box), 1, 0);
            dates->addWidget(m_Date_Fn, 1, 1);
            for (auto* panel : {m_Date_St, m_Date_Fn}) {
                refuseImpossibleDates(*panel, form.ui());
            }
            controls_[QStringLiteral("m_Date_St")] = m_Date_St;
            controls_[QStringLiteral("m_Date_Fn")] = m_Date_Fn;
            grid->addLayout(dates);
        }
        top->addWidget(box);
    }

    top->addWidget(new QLabel(QStringLiteral("Путь, куда сохранить файл:"), this));
    auto* folderRow = new QHBoxLayout;
    m_File = new QLineEdit(form.folder, this);
    m_File->setObjectName(QStringLiteral("m_File"));
    // Read-only, so the folder changes only through the choice dialog, and the field and the form
    // stay equal.
    m_File->setReadOnly(true);
    m_File->setMinimumWidth(360);
    m_ComBrows = new QPushButton(QStringLiteral("..."), this);
    m_ComBrows->setObjectName(QStringLiteral("m_ComBrows"));
    m_ComBrows->setFixedWidth(32);
    m_SED_Def = new QPushButton(QStringLiteral("СЭД"), this);
    m_SED_Def->setObjectName(QStringLiteral("m_SED_Def"));
    folderRow->addWidget(m_File, 1);
    folderRow->addWidget(m_ComBrows);
    folderRow->addWidget(m_SED_Def);
    top->addLayout(folderRow);

    auto* buttons = new QHBoxLayout;
    m_PochInf = new QPushButton(QStringLiteral("Почтовая информация"), this);
    m_PochInf->setObjectName(QStringLiteral("m_PochInf"));
    m_ComSave = new QPushButton(QStringLiteral("Сохранить"), this);
    m_ComSave->setObjectName(QStringLiteral("m_ComSave"));
    m_ComSave->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(m_PochInf);
    buttons->addStretch(1);
    buttons->addWidget(m_ComSave);
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);

    // activated comes only when the user picks an entry, so setCurrentIndex() in showForm() does
    // not call back here.
    connect(m_FormatList, &QComboBox::activated, this, [this](int index) {
        form_.selectVersion(index);
        showForm();
    });
    connect(m_ComBrows, &QPushButton::clicked, this, [this] {
        form_.browse();
        m_File->setText(form_.folder);
    });
    connect(m_PochInf, &QPushButton::clicked, this, [this] { form_.pochInf(); });
    connect(m_ComSave, &QPushButton::clicked, this, &FileSaveDialog::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Controls the version does not need are hidden first, because the size hint leaves hidden
    // ones out; the dialog is then fixed at that size.
    showForm();
    adjustSize();
    setFixedSize(sizeHint());
}

// The lambda keeps a reference to value, so it must be a variable that lives as long as the box;
// the callers pass fields of the form. The state is set before connecting, so the first setting is
// not written back.
QCheckBox* FileSaveDialog::check(QWidget* parent, const char* name, const QString& caption,
                                 bool& value) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(value);
    connect(box, &QCheckBox::toggled, this, [&value](bool on) { value = on; });
    controls_[box->objectName()] = box;
    return box;
}

QLineEdit* FileSaveDialog::text(QWidget* parent, const char* name, int length, QString& value) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(length);
    // A stored text longer than the box is shown whole, not cut behind the user's back.
    if (value.size() > length) {
        // Done before setText(), because QLineEdit cuts a text to the limit in force. A stored КПП
        // of 12 characters, over the limit of 9, raises the limit to 12 for this opening.
        edit->setMaxLength(int(value.size()));
    }
    edit->setText(value);
    controls::refuseLongPastes(*edit);
    // textEdited follows the user's edits and not setText(), so showing a stored value does not
    // write it back. The reference has to outlive the box, as in check().
    connect(edit, &QLineEdit::textEdited, this, [&value](const QString& t) { value = t; });
    controls_[edit->objectName()] = edit;
    return edit;
}

QWidget* FileSaveDialog::control(const QString& name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

// Called at the end of the constructor and after a change of version, AP_FullFromTo or DK, the
// three choices on which other controls depend. An index of -1 leaves the combo box without a
// chosen entry.
void FileSaveDialog::showForm() {
    m_FormatList->setCurrentIndex(form_.versionIndex());
    const std::pair<const char*, C> shown[] = {
        {"m_FileVerGroup", C::FileVerGroup},
        {"m_File_Log", C::FileLog},
        {"m_Pocht", C::Pocht},
        {"m_ZS_Mode_File", C::ZsModeFile},
        {"UF_Find_Source", C::UfFindSource},
    };
    // One table serves all kinds: names that this kind did not create give null and are skipped.
    for (const auto& [name, c] : shown) {
        if (QWidget* w = control(QString::fromLatin1(name))) {
            w->setVisible(form_.visible(c));
        }
    }
    const std::pair<const char*, C> enabled[] = {
        {"AP_FullFrom", C::ApFullFrom}, {"AP_FullTo", C::ApFullTo}, {"DK_File_3", C::DkFile3}};
    // These three stay on screen and are greyed while another option rules them out, instead of
    // being hidden.
    for (const auto& [name, c] : enabled) {
        if (QWidget* w = control(QString::fromLatin1(name))) {
            w->setEnabled(form_.enabled(c));
        }
    }
    m_PochInf->setVisible(form_.visible(C::PochInf));
    m_SED_Def->setVisible(form_.visible(C::SedDef));
    m_SED_Def->setEnabled(false);
    if (container_) {
        // The box keeps the height of the options it shows.
        container_->adjustSize();
        // A fixed size sets the minimum and maximum alike, so both are lifted before the dialog
        // can take its new size and be fixed again. The call from the constructor skips this,
        // since the dialog is not yet on screen and is sized there.
        if (isVisible()) {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            adjustSize();
            setFixedSize(sizeHint());
        }
    }
}

void FileSaveDialog::save() {
    // Values that no signal writes into the form are collected here, before the form stores and
    // uses them.
    if (m_srch_select) {
        form_.rpSch = m_srch_select->get_value();
    }
    // The two date panels are created together, so one test covers both; for kinds other than DK
    // the form's dates stay as open() set them.
    if (m_Date_St) {
        form_.dateSt = m_Date_St->state().m_getdata();
        form_.dateFn = m_Date_Fn->state().m_getdata();
    }
    // A false answer leaves the dialog open with its values. accept() leads through done(), which
    // closes the form.
    if (form_.save()) {
        accept();
    }
}

// The check for a missing document runs once, at the first show. The zero timer puts it off until
// control is back in the event loop, so the message and a possible reject() do not run inside the
// show event. With the dialog as its context, the timer is dropped if the dialog is destroyed
// first.
void FileSaveDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        QTimer::singleShot(0, this, [this] {
            if (!form_.activate()) {
                reject();
            }
        });
    }
}

// accept(), reject(), the Escape key and the window's close button all arrive here, so the form is
// closed however the user ends the dialog. Saving has to be finished by then, since close()
// releases the exchange object.
void FileSaveDialog::done(int result) {
    form_.close();
    QDialog::done(result);
}

}  // namespace vorn::treasury
