#include "settings/form_parameters.h"

#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "platform/text.h"
#include "settings/direct_parameter.h"

#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/adm_parameters.h"
#include "shell/services/menu_lock.h"
#include "shell/services/registry_settings.h"
#include "shell/services/session.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace vorn::settings {

namespace {

const QString kPlPNum = QStringLiteral("par_plpnum");
const QString& kOrderPlP = shell::kRegistryOrderKey;
const QString kPassport = QStringLiteral("ЗФ_Дат_Пас");
const QString kKassNum = QStringLiteral("par_kassnum");
const char* const kOffsetKeys[3] = {"РФ_Дельта1", "РФ_Дельта2", "РФ_Дельта3"};
// The rows of the two registry lists of page 1.
constexpr int kPlPNumRows = 2;
constexpr int kOrderPlPRows = 2;
// What the text columns of the two stores hold (admin.parameter, the workstation's varvalue).
constexpr int kStoredPathLength = 254;

const QString& fixedPassport(int n) {
    static const QString entries[2] = {QStringLiteral("\"01\" января 2008 г. = \"d0\" MM2 YY г."),
                                       QStringLiteral("01.01.2008 г. = d0.mm.YY г.")};
    return entries[n];
}

// A stored row number as the list shows it: a row the list does not have shows row 1.
int rowOf(const QString& stored, int rows) {
    bool ok = false;
    const int n = stored.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= rows ? n : 1;
}

// A whole number of days as the offsets are stored; anything else counts as 0.
int daysOf(const QString& stored) {
    bool ok = false;
    const int n = stored.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

form_parameters::form_parameters(shell::Session& session, shell::Blokirovka& lock)
    : session_(session), lock_(lock), binder_(session) {}

form_parameters::~form_parameters() = default;

QString form_parameters::slot(int page, const QString& control) const {
    return QString::number(page) + QLatin1Char('.') + control;
}

QVariant form_parameters::value(int page, const QString& control) const {
    return shown_.value(slot(page, control));
}

int form_parameters::chosenRow(int page) const {
    return page >= 1 && page <= kPages ? chosen_[page] : 0;
}

int form_parameters::listedCode(int page) const {
    const int row = chosenRow(page);
    return row >= 1 && row <= int(orgs_.size()) ? orgs_[row - 1].c_tab : 0;
}

// --- opening and closing ---------------------------------------------------------------

void form_parameters::Init() {
    // The engine serves only the examples of the passport-date layouts: 1 January 2008.
    m_Exel = std::make_unique<shell::CExportTableToExcel>(
        session_.database(), shell::XValue(QStringLiteral("a")), shell::XValue(QDate(2008, 1, 1)));
    changeTypeOrgLabel_ =
        QStringLiteral(
            "на <CurrentYear> год произведена смена типа учреждения в межотчетный период")
            .replace(QStringLiteral("<CurrentYear>"), QString::number(session_.pub.m_year));

    // The keys of the whole database, of all organisations, of the working organisation and
    // of the workstation, page by page. One transaction for the reads and the defaults they
    // store, so that the engine's locks are taken once, not for each of some fifty keys; the
    // defaults are stored again at the next opening if it does not end.
    db::Transaction reads(session_.database());
    loadPlPNum();
    readWholeKeys(1);
    const bool whole = session_.oorg.RP_Get_Round() == 0;
    shown_[slot(1, QStringLiteral("Check5"))] = whole;
    stored_[slot(1, QStringLiteral("Check5"))] = whole;
    loadOffsets();
    readWholeKeys(2);
    loadPassports();
    readWholeKeys(3);

    // The lists, on the working organisation.
    orgs_.clear();
    if (auto rows = session_.database().query(
            u"SELECT c_tab, organ, organfull FROM konfigb ORDER BY c_tab")) {
        for (auto r : *rows) {
            // The card saves an organisation without its short name too: its full name then,
            // so that its row can be told from the others.
            QString name = text::rightTrimmed(r["organ"].text());
            if (name.trimmed().isEmpty()) {
                name = text::rightTrimmed(r["organfull"].text());
            }
            orgs_.push_back({int(r["c_tab"].integer()), QStringLiteral("  ") + name});
        }
    }
    int working = orgs_.empty() ? 0 : 1;
    for (std::size_t i = 0; i < orgs_.size(); ++i) {
        if (orgs_[i].c_tab == session_.pub.m_kodorg) {
            working = int(i) + 1;
            break;
        }
    }
    for (int page : {1, 3, 4}) {
        chosen_[page] = working;
    }
    m_norgnum = working;
    m_norgnumold = -1;
    loadPage3Org();
    initPage4();
    initPage5();
    activatePage(1);
    if (reads.isActive()) {
        reads.commit();
    }
}

void form_parameters::Destroy() {
    panelLeft();
    session_.oadm.ClearToDefaultTableAdmin();
    lock_.set(0);
}

void form_parameters::readWholeKeys(int page) {
    for (const SettingKey& k : SettingsBinder::page(page)) {
        const QString control = QString::fromUtf8(k.control);
        if (k.scope == Scope::Listed || (page == 2 && control.startsWith(u"m_D")) ||
            (page == 2 && control == u"m_TemplateDateDocum")) {
            continue;  // the lists' organisations, the panel and the layouts load their own
        }
        const QString text = binder_.readStored(k, 0);
        const QVariant v = shownValue(k.form, text);
        shown_[slot(page, control)] = v;
        stored_[slot(page, control)] = v;
        raw_[slot(page, control)] = text;
    }
}

void form_parameters::loadListed(int page) {
    const int code = listedCode(page);
    if (code == 0) {
        return;
    }
    for (const SettingKey& k : SettingsBinder::page(page)) {
        if (k.scope == Scope::Listed) {
            const QVariant v = binder_.read(k, code);
            shown_[slot(page, QString::fromUtf8(k.control))] = v;
            stored_[slot(page, QString::fromUtf8(k.control))] = v;
        }
    }
}

// --- the organisation lists ----------------------------------------------------------------

void form_parameters::activatePage(int page) {
    if (!hasList(page) || m_norgnum <= 0 || m_norgnum > int(orgs_.size())) {
        return;
    }
    chooseOrg(page, m_norgnum);
}

void form_parameters::chooseOrg(int page, int row) {
    if (!hasList(page) || row < 1 || row > int(orgs_.size())) {
        return;
    }
    chosen_[page] = row;
    m_norgnum = row;
    if (page == 1) {
        if (row != m_norgnumold) {
            m_norgnumold = row;
            loadPage1Org();
        }
    } else if (page == 3) {
        loadPage3Org();
    } else {
        loadListed(4);
    }
}

void form_parameters::loadPage1Org() {
    ++page1Loads_;
    db::Transaction reads(session_.database());
    loadOrderPlP(listedCode(1));
    loadListed(1);
    if (reads.isActive()) {
        reads.commit();
    }
}

void form_parameters::loadPage3Org() {
    loadListed(3);
    // A row number outside the option group shows its first option.
    const QString numbering = slot(3, QStringLiteral("m_NumReestrPP"));
    if (shown_.contains(numbering)) {
        const int n = shown_[numbering].toInt();
        shown_[numbering] = n >= 1 && n <= 2 ? n : 1;
    }
}

// --- page 1: the two lists kept in direct rows ------------------------------------------------

void form_parameters::loadPlPNum() {
    const QString at = slot(1, QStringLiteral("cboPlPNum"));
    shown_[at] =
        rowOf(directParameter(session_.database(), kPlPNum, QStringLiteral("1")), kPlPNumRows);
    stored_[at] = shown_[at];
}

void form_parameters::loadOrderPlP(int code) {
    if (code == 0) {
        return;
    }
    const QString at = slot(1, QStringLiteral("cboOrderPlP"));
    shown_[at] = rowOf(shell::registryOrder(session_.database(), code), kOrderPlPRows);
    stored_[at] = shown_[at];
}

// --- changes -------------------------------------------------------------------------------

void form_parameters::edit(int page, const QString& control, const QString& text) {
    shown_[slot(page, control)] = text;
}

bool form_parameters::storableDate(const QDate& date) {
    // The short date text keeps two digits of the year and reads them back in 2000 to 2099.
    return !date.isValid() || (date.year() >= 2000 && date.year() <= 2099);
}

QVariant form_parameters::change(int page, const QString& control, const QVariant& v) {
    const QString at = slot(page, control);
    const QVariant before = stored_.value(at);
    bool ok = false;
    QVariant now = v;
    const SettingKey* key = SettingsBinder::find(page, control);
    if (key && key->form == Form::Date && !storableDate(v.toDate())) {
        session_.ui().messageBox(
            QStringLiteral("Дата %1 не может быть сохранена: год должен быть от 2000 до 2099.")
                .arg(v.toDate().toString(QStringLiteral("dd.MM.yyyy"))),
            ui::kOk + ui::kIconExclamation, QStringLiteral(" Внимание"));
        return before;
    }
    if (page == 1 && control == QLatin1String("cboPlPNum")) {
        ok = setDirectParameter(session_.database(), kPlPNum, QString::number(v.toInt()));
    } else if (page == 1 && control == QLatin1String("cboOrderPlP")) {
        ok = listedCode(1) != 0 &&
             setDirectParameter(session_.database(), kOrderPlP + QString::number(listedCode(1)),
                                QString::number(v.toInt()));
    } else if (page == 1 && control == QLatin1String("Check5")) {
        // Whole roubles when ticked, kopecks when cleared; the rounding takes it at once.
        ok = session_.oorg.RP_Set_Round(db::Value(v.toBool() ? 0 : 2));
        if (!ok) {
            session_.oorg.RP_Set_Round(db::Value(before.toBool() ? 0 : 2));
        }
    } else if (page == 4 && control == QLatin1String("cboKassNum")) {
        ok = setDirectParameter(session_.database(), kKassNum, QString::number(v.toInt()));
    } else if (page == 4 && control == QLatin1String("chkLogPass")) {
        // The button follows the box for everybody; only the administrator's change is kept.
        logPassButton_ = v.toBool();
        if (session_.pub.m_kodlogin != 1) {
            shown_[at] = v;
            return v;
        }
        ok = writeKey(page, control, v);
    } else if (page == 4 && control == QLatin1String("spnDecimals")) {
        now = std::clamp(v.toInt(), 0, 2);
        ok = writeKey(page, control, now);
    } else if (page == 5 && (control == QLatin1String("Cls_date1") ||
                             control == QLatin1String("chkLogOperation"))) {
        // The closed period and the operation log are the administrator's.
        ok = session_.pub.m_kodlogin == 1 && writeKey(page, control, v);
    } else if (page == 5 && control == QLatin1String("Base_combo1")) {
        ok = changeChartKind(v.toInt());
    } else if (const SettingKey* k = SettingsBinder::find(page, control)) {
        if (k->scope == Scope::Listed && listedCode(page) == 0) {
            ok = false;  // no organisation in the list: nothing to store it for
        } else {
            ok = writeKey(page, control, v);
            now = shownValue(k->form, storedText(k->form, v));
        }
    }
    if (!ok) {
        now = before;
    }
    shown_[at] = now;
    stored_[at] = now;
    // The workstation switches act on the running program at once.
    if (page == 4 && control == QLatin1String("chkHelpEnabled")) {
        session_.pub.m_helpenabled = now.toBool();
    } else if (page == 4 && control == QLatin1String("chkErrLogEnabled")) {
        session_.pub.m_errlogenabled = now.toBool();
    } else if (page == 4 && control == QLatin1String("Check10")) {
        session_.oadm.SetCacheSpr(now.toBool());
    }
    return now;
}

bool form_parameters::writeBack(int page, const QString& control) {
    // What is stored is written again in the form the control writes; a text already in that
    // form would be written unchanged, so it is left as it is.
    const SettingKey* k = SettingsBinder::find(page, control);
    if (!k) {
        return false;
    }
    const QVariant v = value(page, control);
    if (raw_.value(slot(page, control)) == storedText(k->form, v)) {
        return true;
    }
    return writeKey(page, control, v);
}

bool form_parameters::writeKey(int page, const QString& control, const QVariant& v) {
    const SettingKey* k = SettingsBinder::find(page, control);
    return k && binder_.write(*k, v, listedCode(page));
}

// --- page 4 ------------------------------------------------------------------------------

namespace {

const char* const kColourKeys[form_parameters::kColours] = {
    "txt_backcolor_p", "txt_forecolor_p",   "txt_backcolor_a",
    "txt_forecolor_a", "lbl_forecolor_nor", "lbl_forecolor_err"};

}  // namespace

controls::ColourNumber form_parameters::defaultColour(Colour c) {
    switch (c) {
        case PassiveBack:
            return controls::ColourNumber::fromRgb(193, 230, 232);
        case ActiveBack:
            return controls::ColourNumber::fromRgb(150, 250, 250);
        case PassiveText:
        case ActiveText:
        case LabelNormal:
            return controls::ColourNumber::fromRgb(0, 0, 79);
        case LabelError:
            return controls::ColourNumber::fromRgb(128, 0, 0);
    }
    return {};
}

void form_parameters::initPage4() {
    const QString kass = slot(4, QStringLiteral("cboKassNum"));
    shown_[kass] = rowOf(directParameter(session_.database(), kKassNum, QStringLiteral("1")), 2);
    stored_[kass] = shown_[kass];
    readWholeKeys(4);
    loadListed(4);
    logPassButton_ = true;
    // The samples take the stored colours as they are: the start-up keeps their defaults.
    for (int c = 0; c < kColours; ++c) {
        appearance_.colours[c] = controls::ColourNumber::fromText(
            session_.oadm.SelectParameter(QString::fromLatin1(kColourKeys[c])));
    }
    appearance_.picture =
        session_.oadm.SelectParameter(QStringLiteral("pic_sprtext"), {}, {}, QStringLiteral("2"))
                    .trimmed() == QLatin1String("1")
            ? 1
            : 2;
    appearance_.enter = rowOf(session_.oadm.SelectParameter(QStringLiteral("spr_entervarious"), {},
                                                            {}, QStringLiteral("1")),
                              2);
    // These three write what they show as soon as they are made; the cache switch acts too.
    for (const char* control : {"cboPolAvans", "cboNumAvansToNull", "Check10"}) {
        writeBack(4, QString::fromLatin1(control));
    }
    session_.oadm.SetCacheSpr(value(4, QStringLiteral("Check10")).toBool());
}

QString form_parameters::usersAddOn() {
    return paths::local(QStringLiteral("add-ons\\app-09.app"));
}

bool form_parameters::runUsersAddOn() {
    if (session_.pub.m_kodlogin != 1) {
        return false;
    }
    const QString program = usersAddOn();
    if (!QFileInfo(program).isFile() || !desktop::startDetached(program, {})) {
        session_.ui().messageBox(
            QStringLiteral("Не удалось запустить программу настройки пользователей:\n%1")
                .arg(program),
            ui::kOk + ui::kIconExclamation, QStringLiteral(" Внимание"));
        return false;
    }
    return true;
}

void form_parameters::chooseColour(Colour c) {
    static const char* const captions[kColours] = {
        " Цвет фона пассивного поля ", " Цвет текста пассивного поля ",
        " Цвет фона активного поля ",  " Цвет текста активного поля ",
        " Цвет нормального описания ", " Цвет ошибочного описания "};
    const controls::ColourNumber now = appearance_.colours[c];
    const auto chosen = session_.ui().getColor({now.red(), now.green(), now.blue()},
                                               QString::fromUtf8(captions[c]));
    if (chosen) {
        appearance_.colours[c] =
            controls::ColourNumber::fromRgb(chosen->red, chosen->green, chosen->blue);
    }
}

void form_parameters::defaultColours(int sample) {
    switch (sample) {
        case 0:
            appearance_.colours[PassiveBack] = defaultColour(PassiveBack);
            appearance_.colours[PassiveText] = defaultColour(PassiveText);
            break;
        case 1:
            appearance_.colours[ActiveBack] = defaultColour(ActiveBack);
            appearance_.colours[ActiveText] = defaultColour(ActiveText);
            break;
        case 2:
            appearance_.colours[LabelNormal] = defaultColour(LabelNormal);
            break;
        case 3:
            appearance_.colours[LabelError] = defaultColour(LabelError);
            break;
        default:
            break;
    }
}

bool form_parameters::saveAppearance() {
    db::Transaction t(session_.database());
    if (!t.isActive()) {
        return false;
    }
    for (int c = 0; c < kColours; ++c) {
        if (!session_.oadm.UpdateParameter(QString::fromLatin1(kColourKeys[c]),
                                           QString::number(appearance_.colours[c].value))) {
            return false;
        }
    }
    return session_.oadm.UpdateParameter(QStringLiteral("pic_sprtext"),
                                         QString::number(appearance_.picture)) &&
           session_.oadm.UpdateParameter(QStringLiteral("spr_entervarious"),
                                         QString::number(appearance_.enter)) &&
           t.commit();
}

// --- page 5 ------------------------------------------------------------------------------

namespace {

struct DefaultCodeKey {
    const char* control;
    const char* key;
    const char* byDefault;
};
constexpr DefaultCodeKey kDefaultCodes[] = {
    {"Cls_text_doh130", "default_doh_130_", ""},
    {"Cls_text_doh180", "default_doh_180_", ""},
    {"Cls_text_ist810", "default_ist_810_", "000 01 03 01 00 10 0000 810"},
};

const DefaultCodeKey* defaultCodeKey(const QString& control) {
    for (const auto& d : kDefaultCodes) {
        if (control == QLatin1String(d.control)) {
            return &d;
        }
    }
    return nullptr;
}

const char* const kComboOrgKeys[][2] = {{"combo_org_to_031_402", "org_to_031_402"},
                                        {"combo_org_nalog_to_ufns", "org_nalog_to_ufns"}};

}  // namespace

bool form_parameters::isDefaultCode(const QString& control) {
    return defaultCodeKey(control) != nullptr;
}

void form_parameters::initPage5() {
    readWholeKeys(5);
    for (const auto& d : kDefaultCodes) {
        const QString stored = session_.oadm.SelectParameter(QString::fromLatin1(d.key), true, true,
                                                             QString::fromUtf8(d.byDefault));
        DefaultCode code;
        if (!stored.trimmed().isEmpty()) {
            code.adm = stored.left(3);
            code.code = stored.mid(4);
        }
        defaultCodes_[QString::fromLatin1(d.control)] = code;
    }
    // The rows as the table gives them: its key is the code, so they are the lists' rows.
    comboOrgs_ = orgs_;
    for (const auto& [control, key] : kComboOrgKeys) {
        bool ok = false;
        const QString text = session_.oadm.SelectParameter(QString::fromLatin1(key), true, {},
                                                           QString::number(session_.pub.m_kodorg));
        raw_[slot(5, QString::fromLatin1(control))] = text;
        const int code = text.trimmed().toInt(&ok);
        int row = 1;
        for (std::size_t i = 0; ok && i < comboOrgs_.size(); ++i) {
            if (comboOrgs_[i].c_tab == code) {
                row = int(i) + 1;
                break;
            }
        }
        comboRows_[QString::fromLatin1(control)] = row;
    }
    // These handlers run once as the page is made, so the opening writes their values back.
    for (const char* control : {"Check6", "Check7", "chkProv_205", "chk21002_40110", "Check28"}) {
        writeBack(5, QString::fromLatin1(control));
    }
    // The tax postings' organisation is stored as the combo shows it, also when the stored
    // code named an organisation that is gone.
    const QString ufns = QStringLiteral("combo_org_nalog_to_ufns");
    const int row = comboRow(ufns);
    if (row >= 1 && row <= int(comboOrgs_.size()) &&
        raw_.value(slot(5, ufns)) != QString::number(comboOrgs_[row - 1].c_tab)) {
        storeComboOrg(ufns);
    }
}

bool form_parameters::changeChartKind(int item) {
    db::Transaction t(session_.database());
    if (!t.isActive() || !session_.oadm.UpdateParameter(QStringLiteral("2011_plan_sch_"),
                                                        QString::number(item), true, true)) {
        return false;
    }
    const int year = session_.pub.m_year;
    if (year >= 2014) {
        // The year's budget kinds are the database's, not the organisation's: every
        // organisation reports them by the order the chart kind gives.
        const bool government = item == 1;
        if (!session_.database().exec(
                government ? u"UPDATE vidbudb SET prik = '191' WHERE fl_year = ?"
                           : u"UPDATE vidbudb SET prik = CASE WHEN trim(vidb) IN ('1', '3') "
                             u"THEN '191' ELSE '33' END WHERE fl_year = ?",
                {year})) {
            return false;
        }
        // Kept only where the exchange with the reporting program has made it.
        session_.oadm.UpdateParameter(QStringLiteral("autonomnoe_org"),
                                      government ? QStringLiteral("0") : QStringLiteral("1"), true,
                                      true);
    }
    return t.commit();
}

bool form_parameters::validateDefaultCode(const QString& control, const QString& adm,
                                          const QString& code) {
    const DefaultCodeKey* d = defaultCodeKey(control);
    if (!d) {
        return false;
    }
    DefaultCode typed{adm.trimmed(), code};
    if (typed.adm.isEmpty()) {
        typed.adm = session_.oorg.GetCur_kodadm();
    }
    if (!session_.oadm.UpdateParameter(QString::fromLatin1(d->key),
                                       typed.adm + QLatin1Char(' ') + typed.code, true, true)) {
        return false;
    }
    defaultCodes_[control] = typed;
    return true;
}

bool form_parameters::storeComboOrg(const QString& control) {
    for (const auto& [name, key] : kComboOrgKeys) {
        if (control == QLatin1String(name)) {
            const int row = comboRow(control);
            if (row < 1 || row > int(comboOrgs_.size())) {
                return false;
            }
            return session_.oadm.UpdateParameter(QString::fromLatin1(key),
                                                 QString::number(comboOrgs_[row - 1].c_tab), true);
        }
    }
    return false;
}

bool form_parameters::chooseComboOrg(const QString& control, int row) {
    if (row < 1 || row > int(comboOrgs_.size())) {
        return false;
    }
    const int before = comboRow(control);
    comboRows_[control] = row;
    if (!storeComboOrg(control)) {
        comboRows_[control] = before;
        return false;
    }
    return true;
}

bool form_parameters::isEnabled(int page, const QString& control) const {
    const auto on = [&](const char* name) {
        return value(page, QString::fromLatin1(name)).toBool();
    };
    if (page == 4) {
        if (control == QLatin1String("cmdLogPass")) {
            return logPassButton_;
        }
        if (control == QLatin1String("cmdPic1")) {
            return appearance_.picture == 1;
        }
        if (control == QLatin1String("cmdPic2")) {
            return appearance_.picture != 1;
        }
    } else if (page == 5) {
        if (control == QLatin1String("Cls_date1") || control == QLatin1String("chkLogOperation")) {
            return session_.pub.m_kodlogin == 1;
        }
        if (control == QLatin1String("combo_org_to_031_402")) {
            return on("Check6") || on("Check7");
        }
        if (control == QLatin1String("Cls_text_anOrgAdm")) {
            return on("chkProv_205") || on("chk21002_40110");
        }
        if (control == QLatin1String("combo_org_nalog_to_ufns") ||
            control == QLatin1String("Cls_text_anOrgAdm_ufns")) {
            return on("Check28");
        }
    }
    return true;
}

bool form_parameters::isVisible(int page, const QString& control) const {
    if (page == 5 && control == QLatin1String("Cls_text_anOrgAdm_ufns")) {
        const int row = comboRow(QStringLiteral("combo_org_nalog_to_ufns"));
        return row >= 1 && row <= int(comboOrgs_.size()) &&
               comboOrgs_[row - 1].c_tab == session_.pub.m_kodorg;
    }
    return true;
}

// --- page 1: the folder of the automatic saves --------------------------------------------

QString form_parameters::folderSetting(const QString& chosen) {
    QString path = chosen.trimmed();
    static const QRegularExpression driveRoot(QStringLiteral("^[A-Za-z]:[\\\\/]$"));
    const bool root = path == QLatin1String("/") || path == QLatin1String("\\") ||
                      driveRoot.match(path).hasMatch();
    if (!root && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) {
        path.chop(1);
    }
    return path;
}

bool form_parameters::storePath(int page, const QString& control, const QString& path) {
    if (path.size() > kStoredPathLength) {
        session_.ui().messageBox(
            QStringLiteral("Путь длиннее %1 символов и не может быть сохранён:\n%2")
                .arg(kStoredPathLength)
                .arg(path),
            ui::kOk + ui::kIconExclamation, QStringLiteral(" Внимание"));
        return false;
    }
    return change(page, control, path).toString() == path;
}

bool form_parameters::chooseAutosaveFolder() {
    const QString chosen = session_.ui().getDir(
        QStringLiteral(" Выбор папки:"), value(1, QStringLiteral("txtPathToAutoSave")).toString());
    if (chosen.trimmed().isEmpty()) {
        return false;
    }
    return storePath(1, QStringLiteral("txtPathToAutoSave"), folderSetting(chosen));
}

bool form_parameters::chooseEdoProgram() {
    const QString chosen = session_.ui().getFile(
        QStringLiteral("Путь к файлу Ворн.ЭДО:"),
        value(2, QStringLiteral("txtPathToVornEDO")).toString(), QStringLiteral("Программы (*)"));
    if (chosen.isEmpty()) {
        return false;
    }
    return storePath(2, QStringLiteral("txtPathToVornEDO"), text::rightTrimmed(chosen));
}

// --- page 2: the date-offset panel ----------------------------------------------------------

void form_parameters::loadOffsets() {
    QString texts[3];
    for (int d = 3; d >= 1; --d) {
        texts[d - 1] = session_.oorg.GetParamAdmins(QString::fromUtf8(kOffsetKeys[d - 1]),
                                                    QStringLiteral("0"), session_.pub.m_kodorg);
        offsets_[d - 1] = daysOf(texts[d - 1]);
    }
    mainDate_ = 1;
    for (int d = 1; d <= 3; ++d) {
        if (texts[d - 1] == QLatin1String("0")) {
            mainDate_ = d;
            break;
        }
    }
    rebase();
}

void form_parameters::rebase() {
    const int base = offsets_[mainDate_ - 1];
    for (int& o : offsets_) {
        o -= base;
    }
}

void form_parameters::pickMainDate(int date) {
    if (date < 1 || date > 3) {
        return;
    }
    mainDate_ = date;
    rebase();
}

void form_parameters::setOffset(int date, int days) {
    if (date >= 1 && date <= 3 && date != mainDate_) {
        offsets_[date - 1] = days;
    }
}

bool form_parameters::panelLeft() {
    bool ok = true;
    for (int d = 3; d >= 1; --d) {
        ok =
            session_.oorg.SetParamAdmins(QString::fromUtf8(kOffsetKeys[d - 1]),
                                         QString::number(offsets_[d - 1]), session_.pub.m_kodorg) &&
            ok;
    }
    return ok;
}

// --- page 2: the passport-date layouts ---------------------------------------------------------

void form_parameters::loadPassports() {
    const QString stored = session_.oorg.GetParamAdmins(kPassport, {}, 0);
    passportEntries_.clear();
    if (!stored.isEmpty()) {
        passportEntries_ << stored;
    }
    passportEntries_ << fixedPassport(0) << fixedPassport(1);
    passportChosen_ = 0;
}

void form_parameters::choosePassport(int index) {
    if (index >= 0 && index < passportEntries_.size()) {
        passportChosen_ = index;
    }
}

bool form_parameters::passportListLeft() {
    return session_.oorg.SetParamAdmins(kPassport, passportEntries_.value(passportChosen_), 0);
}

const std::vector<std::pair<QString, QString>>& form_parameters::passportTags() {
    static const std::vector<std::pair<QString, QString>> tags = {
        {QStringLiteral("d0"), QStringLiteral("d0 - число (01-31)")},
        {QStringLiteral("dd"), QStringLiteral("dd - число (1-31)")},
        {QStringLiteral("mm"), QStringLiteral("mm - месяц числом (01-12)")},
        {QStringLiteral("DD"), QStringLiteral("DD - день недели (понедельник - воскресенье)")},
        {QStringLiteral("MM1"), QStringLiteral("MM1 - месяц (январЬ - декабрЬ)")},
        {QStringLiteral("MM2"), QStringLiteral("MM2 - месяц (январЯ - декабрЯ)")},
        {QStringLiteral("yy"), QStringLiteral("yy - год двумя числами (08)")},
        {QStringLiteral("YY"), QStringLiteral("YY- год полностью (2008)")},
    };
    return tags;
}

void form_parameters::updateExample() {
    editor_.example =
        m_Exel ? m_Exel->GetDateStr(shell::XValue(editor_.layout), shell::XValue(QDate(2008, 1, 1)))
               : QString();
}

void form_parameters::editorOpen() {
    const QString entry = passportEntries_.value(passportChosen_);
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    // The layout follows the first "=" and the blank after it; an entry without one is all
    // layout.
    editor_.layout = eq < 0 ? entry : entry.mid(eq + 2);
    editor_.cursor = int(editor_.layout.size());
    editor_.shown = true;
    updateExample();
}

void form_parameters::editorSetLayout(const QString& layout, int cursor) {
    editor_.layout = layout;
    editor_.cursor = std::clamp(cursor, 0, int(layout.size()));
    updateExample();
}

void form_parameters::editorInsertTag(const QString& tag) {
    const int at = std::clamp(editor_.cursor, 0, int(editor_.layout.size()));
    editor_.layout.insert(at, tag);
    editor_.cursor = at + int(tag.size());
    updateExample();
}

void form_parameters::editorClear() {
    editor_.layout.clear();
    editor_.cursor = 0;
    updateExample();
}

void form_parameters::editorSave() {
    passportEntries_ << editor_.example.trimmed() + QStringLiteral(" = ") + editor_.layout;
    passportChosen_ = int(passportEntries_.size()) - 1;
    editor_.shown = false;
}

void form_parameters::editorCancel() {
    editor_.shown = false;
}

// --- the posting number examples ---------------------------------------------------------------

QString form_parameters::numberExampleOf(const QString& prefix, const QString& suffix) {
    return QStringLiteral("Пример: \"") + prefix + QLatin1Char('9') + suffix + QLatin1Char('"');
}

QString form_parameters::numberExample(int page, bool distribution) const {
    const QString one = distribution ? QStringLiteral("1") : QString();
    return numberExampleOf(value(page, QStringLiteral("m_Num_St") + one).toString(),
                           value(page, QStringLiteral("m_Num_Fn") + one).toString());
}

}  // namespace vorn::settings
