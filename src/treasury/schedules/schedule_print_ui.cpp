/*
 * Puts the settings panel of the schedule print on screen and supplies the editors with the
 * callables that start the two prints. The panel loads the stored settings into its controls,
 * follows the separator, article and sign controls as they change, gathers the blank fields on
 * closing and then stores everything. The schedule callable settles the variant first, through a
 * list if the caller gave none, and reads the settings only afterwards, so a print uses what is
 * stored at that moment. Both callables share one stored switch for cutting empty tables.
 */
#include "treasury/schedules/schedule_print_ui.h"

#include "shell/services/session.h"
#include "ui/grids/form_select_any_arr_ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorn::treasury {

namespace {

// Read anew for each print under all organisations, so a change applies to the next print without
// making the callables again. Any text other than exactly "T" leaves the tables uncut.
bool storedCut(shell::Session& session) {
    return session.oorg.GetParamAdmins(form_ap_reestr::kCutParameter, QStringLiteral("T"),
                                       kAllOrganisations) == u"T";
}

// The captions of the fields left blank, under their group's caption.
struct BlankCaption {
    // Must match the key that the settings use for the field, since it is both looked up in and
    // written back to the blanked set.
    const char* key;
    const char* caption;
    const char* group;
};
// Order here is order on screen. A group is named on its first row only; the rows after it carry
// nullptr and simply follow below.
constexpr BlankCaption kBlankCaptions[] = {
    {"AP_GRBS", "Главный распорядитель бюджетных средств", nullptr},
    {"AP_GRBS_BK", "Глава по БК", nullptr},
    {"AP_RBS", "Распорядитель бюджетных средств", nullptr},
    {"AP_RBS_Kod", "Код по сводному реестру", nullptr},
    {"AP_RBS_Sch", "Лицевой счёт", nullptr},
    {"AP_FO", "Финансовый орган", nullptr},
    {"AP_FO_Kod", "Код по сводному реестру", nullptr},
    {"AP_FK", "Орган ФК (Откуда)", nullptr},
    {"AP_FK_Kod", "Код по КОФК", nullptr},
    {"AP_UBP", "Участник бюджентного процесса (УБП) (кому)", nullptr},
    {"AP_UBP_Kod", "Код по сводному реестру", nullptr},
    {"AP_UBP_Sch", "Лицевой счёт", nullptr},
    {"AP_FK_In", "Орган ФК (Куда)", nullptr},
    {"AP_FK_In_Kod", "Код по КОФК", nullptr},
    {"AP_DATE_UTV_RR", "Дата введения в действие", nullptr},
    {"AP_Doc_Num", "№ (номер)", nullptr},
    {"AP_Date", "Дата", nullptr},
    {"AP_Ruk_Dol", "Должность ", "Руководитель:"},
    {"AP_Ruk_FIO", "ФИО", nullptr},
    {"AP_Isp_Dol", "Должность ", "От. исполнитель:"},
    {"AP_Isp_FIO", "ФИО", nullptr},
    {"AP_Isp_Telefon", "Телефон", nullptr},
};

}  // namespace

SchedulePrintSettingsDialog::SchedulePrintSettingsDialog(shell::Session& session, QWidget* parent)
    : QDialog(parent), session_(session), settings_(SchedulePrintSettings::load(session)) {
    setObjectName(QStringLiteral("m_Setting_Print_AP"));
    setWindowTitle(QStringLiteral("Настройки печати:"));
    auto* top = new QVBoxLayout(this);
    dashes_ = new QCheckBox(QStringLiteral("КБК с разделителями 000-0000-0000000-000-000"));
    dashes_->setObjectName(SchedulePrintSettings::kDashKey);
    points_ = new QCheckBox(QStringLiteral("КБК с разделителями 000.0000.0000000.000.000"));
    points_->setObjectName(SchedulePrintSettings::kPointKey);
    article_ = new QCheckBox(QStringLiteral("КБК со статьёй (ЭКР)"));
    article_->setObjectName(SchedulePrintSettings::kArticleKey);
    // Checked before the handlers are connected, so showing the stored values does not run them.
    dashes_->setChecked(settings_.dashes);
    points_->setChecked(settings_.points);
    article_->setChecked(settings_.article);
    top->addWidget(dashes_);
    top->addWidget(points_);
    top->addWidget(article_);
    // With points on, ticking dashes clears points in the settings and then unticks the other box.
    // That box's own handler runs in turn, but finds this one already matching, and setChecked
    // with an unchanged value emits nothing, so the exchange ends.
    connect(dashes_, &QCheckBox::toggled, this, [this](bool on) {
        settings_.setDashes(on);
        points_->setChecked(settings_.points);
    });
    connect(points_, &QCheckBox::toggled, this, [this](bool on) {
        settings_.setPoints(on);
        dashes_->setChecked(settings_.dashes);
    });
    connect(article_, &QCheckBox::toggled, this, [this](bool on) { settings_.article = on; });

    auto* signBox = new QGroupBox(QStringLiteral("Разделитель рублей и копеек:"));
    signBox->setObjectName(SchedulePrintSettings::kSignKey);
    auto* signs = new QHBoxLayout(signBox);
    const char* captions[] = {"100,01 (запятая)", "100.01 (точка)", "100-01 (тире)"};
    for (int i = 0; i < 3; ++i) {
        signs_[i] = new QRadioButton(QString::fromUtf8(captions[i]));
        // Button i stands for sign i + 1, so sign 2 checks the second button. A stored sign
        // outside 1 to 3, such as 0, shows as the comma.
        signs_[i]->setChecked(settings_.sign == i + 1 ||
                              (i == 0 && (settings_.sign < 1 || settings_.sign > 3)));
        signs->addWidget(signs_[i]);
        // A change of choice fires toggled on two buttons; only the one switched on may set the
        // sign.
        connect(signs_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) {
                settings_.sign = i + 1;
            }
        });
    }
    top->addWidget(signBox);

    top->addWidget(new QLabel(QStringLiteral("НЕ ВЫВОДИТЬ на печать:")));
    auto* grid = new QGridLayout;
    int row = 0;
    for (const BlankCaption& b : kBlankCaptions) {
        // A group caption takes a grid row of its own: the 17 fields before the first group fill
        // rows 0 to 16, its caption row 17 and its first box row 18.
        if (b.group) {
            grid->addWidget(new QLabel(QString::fromUtf8(b.group)), row++, 0);
        }
        auto* box = new QCheckBox(QString::fromUtf8(b.caption));
        const QString key = QString::fromLatin1(b.key);
        box->setObjectName(key);
        box->setChecked(settings_.blank(key));
        grid->addWidget(box, row++, 0);
        blanks_.emplace_back(key, box);
    }
    top->addLayout(grid);
    auto* close = new QPushButton(QStringLiteral("Закрыть"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    top->addWidget(close, 0, Qt::AlignRight);
}

// Accept, reject and closing the window all end here, so the settings are stored whichever way the
// panel is left; there is no way to discard changes.
void SchedulePrintSettingsDialog::done(int result) {
    // Rebuilt from the boxes, as they have no handlers of their own; an unticked key thus drops
    // out.
    settings_.blanked.clear();
    for (const auto& [key, box] : blanks_) {
        if (box->isChecked()) {
            settings_.blanked.insert(key);
        }
    }
    settings_.store(session_);
    QDialog::done(result);
}

// The callable keeps a reference to the session and the bare parent pointer, so both must outlive
// it.
form_ap_document::PrintSchedule schedulePrint(shell::Session& session, QWidget* parent) {
    return [&session, parent](std::int64_t id, const QString& variant) {
        QString chosen = variant.trimmed();
        // A variant of blanks only counts as none and brings up the list; a named one skips it and
        // is not remembered here.
        if (chosen.isEmpty()) {
            bool settingsChosen = false;
            const ChooseVariant choose = [parent](
                                             const std::vector<QStringList>& rows,
                                             const QString& current) -> std::optional<QString> {
                grids::form_select_any_arr list({}, {}, rows, 2, QStringLiteral("20,600"), current);
                const grids::SelectAnyArrResult r = grids::SelectAnyArrDialog::run(list, parent);
                if (!r.m_Flag_SelectAny) {
                    return std::nullopt;
                }
                return r.m_String_SelectAny;
            };
            const std::optional<QString> v =
                chooseScheduleVariant(session, choose, &settingsChosen);
            // Choosing the settings yields no variant, so after the panel closes the call returns
            // false without printing, and the user starts the print again.
            if (settingsChosen) {
                SchedulePrintSettingsDialog dialog(session, parent);
                dialog.exec();
            }
            if (!v) {
                return false;
            }
            chosen = *v;
        }
        return printSchedule(session, id, chosen, SchedulePrintSettings::load(session),
                             storedCut(session));
    };
}

// Holds the session by reference, like the schedule callable, and drops the print's result, so the
// caller does not learn whether anything was printed.
form_ap_reestr::PrintRegister registerPrint(shell::Session& session) {
    return [&session](std::int64_t id) { printRegister(session, id, storedCut(session)); };
}

}  // namespace vorn::treasury
