/*
 * Holds the state and rules of the dialog that saves one exchange file, apart from its controls.
 * open() picks the kind from a table, builds the version list and loads the stored choices; the
 * public fields then carry what the user changes. save() stores them and passes the document key
 * and options to the exchange object or to the early-format writer, and close() releases that
 * object. code() reads the chosen kind, so methods that use it need a successful open() or test
 * the kind first.
 */
#include "treasury/docfiles/form_rf_filesave.h"

#include "platform/ui/ui.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"
#include "treasury/docfiles/request_old_files.h"
#include "treasury/engine/fk_import.h"

namespace vorn::treasury {

using shell::XValue;

namespace {

// The flags are, in order, option container, versions from the register, client button. Kind 8
// alone has a fixed version list; kinds 10 to 13 have no container, so save() stores neither
// options nor a version position for them.
constexpr FileSaveKind kKinds[] = {
    {1, "RF", u"Сохранение реестра финансирования/распределения в файл...", true, true, true},
    {2, "ZS", u"Сохранение заявки в файл...", true, true, true},
    {3, "UR", u"Сохранение уведомления в файл...", true, true, false},
    {4, "AP", u"Сохранение реестр расходного расписания...", true, true, true},
    {5, "UF", u"Сохранение уведомления в файл...", true, true, true},
    {6, "ZV", u"Сохранение заявки на возврат...", true, true, true},
    {7, "SM", u"Сохранение сведений о сметных назначениях...", true, true, true},
    {8, "RP", u"Сохранение баланса детей...", true, false, false},
    {9, "DK", u"Сохранение справочника...", true, true, false},
    {10, "FD", u"Сохранение справочника...", false, true, false},
    {11, "FF", u"Сохранение справочника...", false, true, false},
    {12, "FC", u"Сохранение справочника...", false, true, false},
    {13, "FN", u"Сохранение справочника...", false, true, false},
    {14, "ZN", u"Сохранение заявки...", true, true, false},
};

// The cash-withdrawal request's early formats, which head its list.
const char* const kOldFormats[] = {"2005.12", "2007.07", "2008.03"};
// save() tells these apart by the letters BC: BC1 and BC2 go to import_rp_txt_1_0() with the
// version passed on, DC goes to import_rp_1_0().
const char* const kRpFormats[] = {"DC", "BC1", "BC2"};

// The one-off choice of versions for an organisation, before anything was stored.
const std::pair<const char*, const char*> kSeeds[] = {
    {"RF_Вер_Файла", "3"}, {"ZS_Вер_Файла", "4"}, {"UR_Вер_Файла", "2"}, {"AP_Вер_Файла", "1"},
    {"UF_Вер_Файла", "1"}, {"ZV_Вер_Файла", "1"}, {"SM_Вер_Файла", "1"},
};

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// The leading whole number of a text, as the stored position reads; 0 without digits.
int leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative || t.startsWith(u'+')) {
        i = 1;
    }
    long long n = 0;
    // The bound ends the loop once n has seven digits, so the largest result is 9999999, which
    // fits an int. "12abc" gives 12, "-3" gives -3 and "abc" gives 0.
    for (; i < t.size() && t[i].isDigit() && n < 1000000; ++i) {
        n = n * 10 + t[i].digitValue();
    }
    return int(negative ? -n : n);
}

}  // namespace

std::span<const FileSaveKind> fileSaveKinds() {
    return kKinds;
}

form_rf_filesave::form_rf_filesave(Services services) : s_(std::move(services)) {}

// Defined here, where m_class_fk_import is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it. close() writes through the organisation object,
// which therefore has to outlive the form.
form_rf_filesave::~form_rf_filesave() {
    close();
}

QString form_rf_filesave::param(const QString& key, const QString& byDefault) const {
    return s_.org.GetParamAdmins(key, byDefault);
}

void form_rf_filesave::setParam(const QString& key, const QString& value) {
    s_.org.SetParamAdmins(key, value);
}

bool form_rf_filesave::open(const XValue& key, const XValue& kindNumber) {
    // 1.
    if (!key.isNumber() || !kindNumber.isNumber()) {
        return false;
    }
    // 2.
    m_iddocum = std::int64_t(key.number());
    // 3. Before the kind is tested, as it always was.
    if (param(u8("XX_Вер_Файла"), QStringLiteral("0")) == u"0") {
        // The XX key marks an organisation that already has these defaults. It is written after
        // the loop, so an exception part-way leaves the mark unset and the next opening writes
        // them again; once it is set, later choices are not overwritten.
        for (const auto& [k, v] : kSeeds) {
            setParam(u8(k), u8(v));
        }
        setParam(u8("XX_Вер_Файла"), QStringLiteral("1"));
    }
    // 4.
    const double n = kindNumber.number();
    kind_ = nullptr;
    // The number is compared as a double, so 2.5 matches no kind instead of being cut to 2.
    for (const FileSaveKind& k : kKinds) {
        if (double(k.number) == n) {
            kind_ = &k;
        }
    }
    if (!kind_) {
        return false;
    }
    // Read with a third argument of 0, unlike param(); close() writes with the same argument, and
    // the two have to stay alike.
    dkLogView = s_.org.GetParamAdmins(u8("DK_Log_View"), QStringLiteral("F"), 0) == u"T";
    versions_.clear();
    // The early formats come first, so for ZS the register's versions start at position 4. The
    // seeded position 4 therefore selects index 3, the first register version, or falls back to
    // index 0 when the register gives none.
    if (kind_->number == 2) {
        for (const char* v : kOldFormats) {
            versions_ << QString::fromLatin1(v);
        }
    } else if (!kind_->fromRegister) {
        for (const char* v : kRpFormats) {
            versions_ << QString::fromLatin1(v);
        }
    }
    // 5.
    m_numfile = kind_->number;
    // Without a factory the object stays null: the list then holds just the fixed formats, if the
    // kind has some, and save() can write only the early formats.
    exchange_ = s_.makeExchange ? s_.makeExchange() : nullptr;
    // 6.
    if (kind_->fromRegister && exchange_) {
        // Asked for entry 0, the object gives the number of versions; entries from 1 to that
        // number give their texts. An answer that is not a number counts as no versions.
        const XValue count = exchange_->get_ver_file(XValue(code()), XValue(0));
        const int total = count.isNumber() ? int(count.number()) : 0;
        for (int i = 1; i <= total; ++i) {
            versions_ << exchange_->get_ver_file(XValue(code()), XValue(i)).text();
        }
    }
    // 7.
    dateSt = QDate(s_.vars.m_year, 1, 1);
    dateFn = QDate();
    if (kind_->container) {
        loadOptions();
    }
    // 8. A stored position beyond the list shows its first entry; an empty list shows none.
    const QString stored = param(code() + u8("_Вер_Файла"), QStringLiteral("1"));
    // Stored positions count from 1, and an empty text counts as 1. With 5 versions, "3" gives
    // index 2, while "9" and "abc" both give index 0.
    const int position = stored.trimmed().isEmpty() ? 1 : leadingNumber(stored);
    selectVersion(versions_.isEmpty()                                  ? -1
                  : position >= 1 && position <= int(versions_.size()) ? position - 1
                                                                       : 0);
    // 10.
    folder = param(u8("ПутьРеестры") + QString::number(m_numfile), s_.defaultFolder);
    return true;
}

// The tests of the kind here and in storeOptions() mirror each other: an option added to one must
// be added to the other under the same key, or the choice is lost between openings.
void form_rf_filesave::loadOptions() {
    const QString c = code();
    auto ticked = [this](const QString& key) { return param(key, QStringLiteral("F")) == u"T"; };
    if (c == u"RF" || c == u"ZS") {
        // This switch reads the other way round from ticked(): anything but F turns it on, and a
        // missing value counts as F.
        fileLog = param(c + u8("_ЛогФайл"), QStringLiteral("F")) != u"F";
    }
    if (c == u"ZS" || c == u"UR") {
        fileVariant = param(c + u8("_Вариант_Файла"), QStringLiteral("1")) == u"1" ? 1 : 2;
    }
    if (c == u"ZS") {
        zsModeFile = param(QStringLiteral("ZS_Mode_File"), QStringLiteral("T")) == u"T";
    }
    if (c == u"ZS" || c == u"AP" || c == u"UF" || c == u"ZV" || c == u"SM" || c == u"ZN") {
        pocht = ticked(c + QStringLiteral("_Pocht"));
    }
    if (c == u"UR") {
        optZV = ticked(u8("УВ_Инфо_ПП"));
    }
    if (c == u"AP") {
        apFullFromTo = ticked(QStringLiteral("AP_FullFromTo"));
        apFullFrom = ticked(QStringLiteral("AP_FullFrom"));
        apFullTo = ticked(QStringLiteral("AP_FullTo"));
        apToVidB = ticked(QStringLiteral("AP_To_VidB"));
    }
    if (c == u"UF") {
        ufFull = ticked(QStringLiteral("UF_UFPP_Full"));
        ufFindSource = ticked(QStringLiteral("UF_UFPP_N_F_S"));
    }
    if (c == u"RP") {
        rpKpp = param(QStringLiteral("RP_KPP"), {});
        rpKbk = param(QStringLiteral("RP_KBK"), {});
        rpOkato = param(QStringLiteral("RP_OKATO"), {});
        rpSch = param(QStringLiteral("RP_Sch"), {});
        rpNasPunkt = param(QStringLiteral("RP_Nas_punkt"), {});
        rpUslKod = param(QStringLiteral("RP_Usl_Kod"), {});
        rpUslName = param(QStringLiteral("RP_Usl_Name"), {});
        rpPod = param(QStringLiteral("RP_Pod"), {});
    }
}

void form_rf_filesave::storeOptions() {
    const QString c = code();
    // Saved counting from 1, as open() reads it. With no version chosen index_ is -1 and 0 is
    // stored, which open() later takes as the first entry of a list that has entries.
    setParam(c + u8("_Вер_Файла"), QString::number(index_ + 1));
    if (c == u"RF" || c == u"ZS") {
        setParam(c + u8("_ЛогФайл"), flag(fileLog));
    }
    if (c == u"ZS" || c == u"UR") {
        setParam(c + u8("_Вариант_Файла"),
                 fileVariant == 1 ? QStringLiteral("1") : QStringLiteral("2"));
    }
    if (c == u"ZS") {
        setParam(QStringLiteral("ZS_Mode_File"), flag(zsModeFile));
    }
    if (c == u"ZS" || c == u"AP" || c == u"UF" || c == u"ZV" || c == u"SM" || c == u"ZN") {
        setParam(c + QStringLiteral("_Pocht"), flag(pocht));
    }
    if (c == u"UR") {
        setParam(u8("УВ_Инфо_ПП"), flag(optZV));
    }
    if (c == u"AP") {
        setParam(QStringLiteral("AP_FullFromTo"), flag(apFullFromTo));
        setParam(QStringLiteral("AP_FullFrom"), flag(apFullFrom));
        setParam(QStringLiteral("AP_FullTo"), flag(apFullTo));
        setParam(QStringLiteral("AP_To_VidB"), flag(apToVidB));
    }
    if (c == u"UF") {
        setParam(QStringLiteral("UF_UFPP_Full"), flag(ufFull));
        setParam(QStringLiteral("UF_UFPP_N_F_S"), flag(ufFindSource));
    }
    if (c == u"RP") {
        setParam(QStringLiteral("RP_KPP"), rpKpp);
        setParam(QStringLiteral("RP_KBK"), rpKbk);
        setParam(QStringLiteral("RP_OKATO"), rpOkato);
        setParam(QStringLiteral("RP_Sch"), rpSch.trimmed());
        setParam(QStringLiteral("RP_Nas_punkt"), rpNasPunkt);
        setParam(QStringLiteral("RP_Usl_Kod"), rpUslKod);
        setParam(QStringLiteral("RP_Usl_Name"), rpUslName);
        setParam(QStringLiteral("RP_Pod"), rpPod);
    }
}

// A key of -1 means that no document is given. open() accepts it as a number, so the refusal comes
// here, once the dialog is on screen.
bool form_rf_filesave::activate() {
    if (m_iddocum == -1) {
        s_.ui.messageBox(QStringLiteral("Не выбран реестр"), ui::kOk | ui::kIconStop,
                         QStringLiteral("Ошибка..."));
        return false;
    }
    return true;
}

void form_rf_filesave::selectVersion(int index) {
    index_ = index >= 0 && index < int(versions_.size()) ? index : -1;
}

void form_rf_filesave::setApFullFromTo(bool on) {
    apFullFromTo = on;
}

void form_rf_filesave::setDk(bool on) {
    dk = on;
}

void form_rf_filesave::pochInf() {
    if (kind_ && kind_->number != 8 && s_.openFileSettings) {
        s_.openFileSettings(code());
    }
}

void form_rf_filesave::browse() {
    // The dialog takes one caption, which carries the prompt too.
    const QString chosen = s_.ui.getDir(
        QStringLiteral("Выбор папки: Путь, куда будет сохранён созданный файл:"), folder);
    if (!chosen.isEmpty()) {
        folder = chosen;
    }
}

QString form_rf_filesave::versionText() const {
    return index_ >= 0 ? versions_[index_].trimmed() : QString();
}

bool form_rf_filesave::visible(FileSaveControl control) const {
    using C = FileSaveControl;
    if (!kind_) {
        return false;
    }
    const QString c = code();
    // For ZS the options follow the chosen version: an early format shows the direction group and
    // the log switch, a later one shows the mail and file-mode switches instead. The dialog
    // therefore has to ask again after a change of version.
    const bool old = c == u"ZS" && isOldRequestFormat(versionText());
    switch (control) {
        case C::RF_Container:
            return c == u"RF";
        case C::ZS_Container:
            return c == u"ZS";
        case C::UR_Container:
            return c == u"UR";
        case C::AP_Container:
            return c == u"AP";
        case C::UF_Container:
            return c == u"UF";
        case C::ZV_Container:
            return c == u"ZV";
        case C::SM_Container:
            return c == u"SM";
        case C::RP_Container:
            return c == u"RP";
        case C::DK_Container:
            return c == u"DK";
        case C::ZN_Container:
            return c == u"ZN";
        case C::FileVerGroup:
            return c == u"UR" || old;
        case C::FileLog:
            return c == u"RF" || old;
        case C::Pocht:
            return c == u"AP" || c == u"UF" || c == u"ZV" || c == u"SM" || c == u"ZN" ||
                   (c == u"ZS" && !old);
        case C::ZsModeFile:
            return c == u"ZS" && !old;
        case C::UfFindSource:
            // Index 3 is the fourth version in the list; with one of the first three chosen the
            // option is hidden.
            return c == u"UF" && index_ >= 3;
        case C::ApFullFrom:
        case C::ApFullTo:
            return c == u"AP";
        case C::DkFile3:
            return c == u"DK";
        case C::PochInf:
            return c != u"RP";
        case C::SedDef:
            return kind_->clientButton;
    }
    return false;
}

bool form_rf_filesave::enabled(FileSaveControl control) const {
    using C = FileSaveControl;
    switch (control) {
        case C::ApFullFrom:
        case C::ApFullTo:
            return !apFullFromTo;
        case C::DkFile3:
            // directoryRun() reads the three-file option only when DK is ticked, so it can be
            // changed only then.
            return dk;
        case C::SedDef:
            return false;
        default:
            return true;
    }
}

// Choices are stored before the writing starts, so they are kept even when the writer then
// refuses. Only the early-format branch can return false; an unsupported format brings up a
// message and still returns true, which lets the dialog close.
bool form_rf_filesave::save() {
    if (!kind_) {
        return true;
    }
    const QString c = code();
    // 1.
    const QString version = versionText();
    // 2.
    if (kind_->container) {
        storeOptions();
    }
    // 3.
    setParam(u8("ПутьРеестры") + QString::number(m_numfile), folder.trimmed());
    // 4.
    if (c != u"RP" && isOldRequestFormat(version)) {
        // Decided before the exchange object is tested, because this branch does not use it.
        return writeOldFormat(version);
    }
    if (!exchange_) {
        return true;
    }
    // 5.
    exchange_->set_patch_out(XValue(folder));
    // 6.
    double result = 1;
    const XValue key{double(m_iddocum)};
    if (c == u"ZS") {
        result = exchange_->import_file(c, version, {key, XValue(pocht), XValue(zsModeFile)});
    } else if (c == u"AP") {
        result = exchange_->import_file(c, version, {key, XValue(apFullFromTo), XValue(pocht)});
    } else if (c == u"UR") {
        // Nothing is written for this kind.
    } else if (c == u"RP") {
        if (version.contains(u"BC")) {
            exchange_->import_rp_txt_1_0(XValue(version));
        } else {
            exchange_->import_rp_1_0();
        }
    } else if (c == u"DK") {
        directoryRun();
    } else {
        // RF and the single directories FD, FF, FC and FN also come this way; for them the value
        // after the key is always false.
        const bool perAccount = c == u"UF" || c == u"ZV" || c == u"SM" || c == u"ZN";
        result = exchange_->import_file(c, version, {key, XValue(perAccount && pocht)});
    }
    // 7.
    if (result < 0) {
        // Branches that do not set the result leave it at 1 and bring up no message; only a
        // negative answer from import_file() counts as an unsupported format.
        s_.ui.messageBox(QStringLiteral("Данный формат не поддерживается :(\ncTipFile=") + c +
                             QStringLiteral("\ncFormatFile=") + version,
                         ui::kOk, QString());
    }
    // 8.
    return true;
}

// Needs the exchange object, which save() has tested. All directories use the one chosen version
// and period: with everything ticked this makes 5 calls, or 7 when DK is split into its three
// types.
void form_rf_filesave::directoryRun() {
    exchange_->set_log_view(XValue(dkLogView));
    const XValue start(dateSt);
    const XValue end(dateFn);
    const QString version = versionText();
    if (dk) {
        if (dkFile3) {
            for (const char* type : {"10", "20", "31"}) {
                exchange_->import_file(QStringLiteral("DK"), version,
                                       {start, end, XValue(QString::fromLatin1(type))});
            }
        } else {
            exchange_->import_file(QStringLiteral("DK"), version, {start, end});
        }
    }
    const std::pair<bool, const char*> directories[] = {
        {fd, "FD"}, {ff, "FF"}, {fc, "FC"}, {fn, "FN"}};
    for (const auto& [ticked, kind] : directories) {
        if (ticked) {
            exchange_->import_file(QString::fromLatin1(kind), version, {start, end});
        }
    }
}

bool form_rf_filesave::writeOldFormat(const QString& version) {
    OldRequestFile file;
    file.requestId = m_iddocum;
    file.format = version;
    file.variant = fileVariant;
    file.log = fileLog;
    file.folder = folder;
    const OldRequestSources in{s_.db,
                               s_.org,
                               s_.ui,
                               s_.workingDate ? s_.workingDate() : QDate::currentDate(),
                               s_.vars.m_caption_date,
                               s_.vars.m_year,
                               s_.vars.m_size_cstat};
    // The answer goes back through save(): false keeps the dialog open, so the user can change
    // something and try again.
    return writeOldRequestFile(file, in).written;
}

// Called from the dialog's end, from openFileSave() and from the destructor; the first call does
// the work and later ones return at once. After a failed open() there is no kind, so nothing is
// stored.
void form_rf_filesave::close() {
    if (closed_ || !kind_) {
        return;
    }
    closed_ = true;
    s_.org.SetParamAdmins(u8("DK_Log_View"), flag(dkLogView), 0);
    exchange_.reset();
}

}  // namespace vorn::treasury
