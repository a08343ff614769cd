#include "settings/form_parameters.h"

#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/adm_parameters.h"
#include "shell/services/menu_lock.h"
#include "shell/services/session.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace vorn::settings {

namespace {

const QString kPlPNum = QStringLiteral("par_plpnum");
const QString kOrderPlP = QStringLiteral("order_plp_");
const QString kPassport = QStringLiteral("ЗФ_Дат_Пас");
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
    if (auto rows = session_.database().query(u"SELECT c_tab, organ FROM konfigb ORDER BY c_tab")) {
        for (auto r : *rows) {
            QString name = r["organ"].text();
            while (name.endsWith(QLatin1Char(' '))) {
                name.chop(1);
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
            control == u"m_TemplateDateDocum") {
            continue;  // the lists' organisations, the panel and the layouts load their own
        }
        const QVariant v = binder_.read(k, 0);
        shown_[slot(page, QString::fromUtf8(k.control))] = v;
        stored_[slot(page, QString::fromUtf8(k.control))] = v;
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
    }
    // Page 4 has no values of an organisation of its own yet.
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
    db::Database& db = session_.database();
    const QString at = slot(1, QStringLiteral("cboPlPNum"));
    auto v = db.scalar(
        u"SELECT parameter FROM admin WHERE kod >= ? AND kod < ? AND trim(kod) = ? "
        u"ORDER BY id LIMIT 1",
        {kPlPNum, shell::prefixEnd(kPlPNum), kPlPNum});
    if (!v) {
        db.insert(u"admin", {{QStringLiteral("kod"), kPlPNum},
                             {QStringLiteral("parameter"), QStringLiteral("1")}});
        shown_[at] = 1;
    } else {
        shown_[at] = rowOf(v->text(), kPlPNumRows);
    }
    stored_[at] = shown_[at];
}

void form_parameters::loadOrderPlP(int code) {
    if (code == 0) {
        return;
    }
    db::Database& db = session_.database();
    const QString at = slot(1, QStringLiteral("cboOrderPlP"));
    // The rest of the key after its name, trailing blanks cut, is the organisation's code.
    auto v = db.scalar(
        u"SELECT parameter FROM admin WHERE kod >= ? AND kod < ? AND "
        u"substr(kod, 1, ?) = ? AND rtrim(substr(kod, ?)) = ? ORDER BY id LIMIT 1",
        {kOrderPlP, shell::prefixEnd(kOrderPlP), int(kOrderPlP.size()), kOrderPlP,
         int(kOrderPlP.size()) + 1, QString::number(code)});
    if (!v) {
        db.insert(u"admin", {{QStringLiteral("kod"), kOrderPlP + QString::number(code)},
                             {QStringLiteral("parameter"), QStringLiteral("1")}});
        shown_[at] = 1;
    } else {
        shown_[at] = rowOf(v->text(), kOrderPlPRows);
    }
    stored_[at] = shown_[at];
}

bool form_parameters::writeDirect(const QString& key, const QString& value) {
    db::Database& db = session_.database();
    if (!db.exec(u"UPDATE admin SET parameter = ? WHERE kod >= ? AND kod < ? AND trim(kod) = ?",
                 {value, key, shell::prefixEnd(key), key})) {
        return false;
    }
    return db.changes() > 0;
}

// --- changes -------------------------------------------------------------------------------

void form_parameters::edit(int page, const QString& control, const QString& text) {
    shown_[slot(page, control)] = text;
}

QVariant form_parameters::change(int page, const QString& control, const QVariant& v) {
    const QString at = slot(page, control);
    const QVariant before = stored_.value(at);
    bool ok = false;
    QVariant now = v;
    if (page == 1 && control == QLatin1String("cboPlPNum")) {
        ok = writeDirect(kPlPNum, QString::number(v.toInt()));
    } else if (page == 1 && control == QLatin1String("cboOrderPlP")) {
        ok = listedCode(1) != 0 &&
             writeDirect(kOrderPlP + QString::number(listedCode(1)), QString::number(v.toInt()));
    } else if (page == 1 && control == QLatin1String("Check5")) {
        // Whole roubles when ticked, kopecks when cleared; the rounding takes it at once.
        ok = session_.oorg.RP_Set_Round(db::Value(v.toBool() ? 0 : 2));
        if (!ok) {
            session_.oorg.RP_Set_Round(db::Value(before.toBool() ? 0 : 2));
        }
    } else if (const SettingKey* k = SettingsBinder::find(page, control)) {
        if (k->scope == Scope::Listed && listedCode(page) == 0) {
            ok = false;  // no organisation in the list: nothing to store it for
        } else {
            ok = binder_.write(*k, v, listedCode(page));
            now = shownValue(k->form, storedText(k->form, v));
        }
    }
    if (!ok) {
        now = before;
    }
    shown_[at] = now;
    stored_[at] = now;
    return now;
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
    QString path = chosen;
    while (path.endsWith(QLatin1Char(' '))) {
        path.chop(1);
    }
    return storePath(2, QStringLiteral("txtPathToVornEDO"), path);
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
