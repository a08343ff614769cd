/*
 * Turns lists of values into lines of separated fields and writes them, in the Windows-1251 code
 * page, to files named from a code, a day, a month and a free number. Writers are registered by
 * name in the constructor; import_file and import_1c_pp look one up and hand it a parameter list
 * of fixed length. file_create must succeed before any line is written, since it opens the file
 * and resets the per-file state: layouts, tag tables, line count and failure flag. A line's mask
 * becomes a Layout, its fields are appended to pending_, and flush moves these bytes to the file
 * in large pieces. file_close writes what is left and tells whether any write since file_create
 * failed. Header values come from the organisation's parameters through param_file_load, which
 * also puts the creation date back to today.
 */
#include "treasury/engine/fk_import.h"

#include "platform/codepage/codepage.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "platform/write_refusal.h"
#include "shell/services/cls_org.h"
#include "shell/services/public_vars.h"
#include "treasury/cardrequests/card_request_files.h"
#include "treasury/docfiles/request_files.h"
#include "treasury/engine/file_name.h"
#include "treasury/engine/record_layouts.h"
#include "treasury/engine/tag_dictionary.h"
#include "treasury/notices/notice_files.h"
#include "treasury/payfiles/client_bank_file.h"
#include "treasury/payfiles/order_files.h"
#include "treasury/refunds/refund_files.h"
#include "treasury/requestfiles/cash_request_files.h"
#include "treasury/schedules/schedule_files.h"
#include "treasury/statements/statement_files.h"
#include "ui/panels/ad_main_functions.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace vorn::treasury {

namespace {

using shell::XValue;

const QString kPlaceholder = QStringLiteral("<номер>");
constexpr int kDefaultWidth = 50;

// A name the folder already holds, as a file, a folder or a link, even one leading nowhere.
bool isTaken(const QString& path) {
    // exists() follows a link, so a link leading nowhere counts as absent there; isSymLink() is
    // what catches it.
    const QFileInfo at(path);
    return at.exists() || at.isSymLink();
}

// Cuts spaces at the end alone; leading spaces and tabs stay. Kinds and versions are compared in
// this form, so "1.0 " matches "1.0".
QString rightTrimmed(QString text) {
    while (text.endsWith(QLatin1Char(' '))) {
        text.chop(1);
    }
    return text;
}

// A text longer than the width is cut to it, because leftJustified is told to truncate. Width 0
// leaves the text as it is.
QString padded(const QString& text, int width) {
    return width > 0 ? text.leftJustified(width, u' ', true) : text;
}

// How many parameters each set hands on.
int setSize(ParamSet set) {
    // import_file cuts or fills a parameter list to this count, so it has to agree with the
    // positions the set's writers read. The version, where an entry asks for it, comes after these
    // and is not counted.
    switch (set) {
        case ParamSet::Payment:
            return 7;
        case ParamSet::DocumentPair:
            return 2;
        case ParamSet::CashTriple:
        case ParamSet::ScheduleTriple:
        case ParamSet::Directory:
            return 3;
        case ParamSet::DirectoryCoded:
            return 4;
    }
    return 0;
}

// One row ties a text member to the two parameter names it is read by and to its default. The
// account is appended to accountName, so account "123" asks for "BUDG123"; orgName is used as it
// stands.
struct HeaderValue {
    QString m_class_fk_import::*member;
    const char* accountName;
    const char* orgName;
    const char* byDefault;
};

// The five values of the FROM and TO lines.
const HeaderValue kLineValues[] = {
    {&m_class_fk_import::budg_level, "BUDG", "BUDG_LEVEL", "3"},
    {&m_class_fk_import::kod_ubp, "KOD_U", "KOD_UBP", "00000"},
    {&m_class_fk_import::name_ubp, "NAME", "NAME_UBP", ""},
    {&m_class_fk_import::kod_tofk, "KOD_T", "KOD_TOFK", "0000"},
    {&m_class_fk_import::name_tofk, "TOFK", "NAME_TOFK", ""},
};

// The values of the records, read through the account name even for the organisation as a
// whole (the bare prefix then).
const HeaderValue kRecordValues[] = {
    {&m_class_fk_import::name_bud, "Н_бюд", "Наим_бюджета", ""},
    {&m_class_fk_import::dol_isp, "D_ISP", "DOL_ISP", ""},
    {&m_class_fk_import::tel_isp, "T_ISP", "TEL_ISP", ""},
    {&m_class_fk_import::name_isp, "N_ISP", "NAME_ISP", ""},
};

}  // namespace

// file_date_create calls today before today_ takes it over by move. Members are initialised in the
// order of their declaration, so file_date_create has to stay declared before today_. The writers
// are registered in the body because registration reads db_, org_ and vars_.
m_class_fk_import::m_class_fk_import(shell::cls_Org* org, shell::PublicVars& vars, ui::Ui& ui,
                                     std::function<QDate()> today, WriterSources sources)
    : file_date_create(today()),
      org_(org),
      db_(sources.db),
      parameters_(sources.parameters),
      now_(std::move(sources.now)),
      workingDate_(std::move(sources.workingDate)),
      windows_(sources.windows),
      vars_(vars),
      ui_(ui),
      today_(std::move(today)),
      dictionary_(&fieldTags()) {
    readCleaningFlags();
    registerOwnWriters();
}

void m_class_fk_import::registerOwnWriters() {
    // Gives a missing value for a position beyond the list, so a writer called with too few
    // parameters does not read past its end.
    auto at = [](const std::vector<XValue>& p, std::size_t i) {
        return i < p.size() ? p[i] : XValue();
    };
    registerWriter(QStringLiteral("import_dk_090925"),
                   [at](m_class_fk_import& o, const std::vector<XValue>& p) -> WriterResult {
                       return o.import_dk_090925(at(p, 0), at(p, 1), at(p, 2), at(p, 3));
                   });
    using Directory = bool (m_class_fk_import::*)(const XValue&, const XValue&, const XValue&);
    // These writers share one signature, so a single loop can register them. The lambda captures
    // the member pointer by value, as the loop's variable is gone by the time the writer runs.
    const std::pair<const char*, Directory> directories[] = {
        {"import_fd_090925", &m_class_fk_import::import_fd_090925},
        {"import_ff_090925", &m_class_fk_import::import_ff_090925},
        {"import_fc_090925", &m_class_fk_import::import_fc_090925},
        {"import_fn_090925", &m_class_fk_import::import_fn_090925},
    };
    for (const auto& [name, writer] : directories) {
        registerWriter(
            QString::fromLatin1(name),
            [at, writer](m_class_fk_import& o, const std::vector<XValue>& p) -> WriterResult {
                return (o.*writer)(at(p, 0), at(p, 1), at(p, 2));
            });
    }
    registerOrderFileWriters(*this);
    registerClientBankWriter(*this);
    // The writers of the requests and of the single documents read their rows and their
    // signatures themselves.
    if (db_ && org_) {
        registerCashRequestWriters(*this, *db_, *org_);
        registerScheduleFileWriters(*this, *db_, *org_);
        registerNoticeFileWriters(*this, *db_, *org_);
        registerRefundWriters(*this, *db_, *org_);
        registerStatementWriters(*this, *db_, *org_);
        registerCardRequestWriters(*this, *db_, *org_);
        installRequestWriters(*this, *db_, *org_, vars_);
    }
}

// Calls the writer registered under this name with exactly seven parameters: five given become
// seven with two missing values at the end, nine given lose the last two. A numeric result counts
// as success when above zero. If no such writer is registered the answer is false, with no
// message.
bool m_class_fk_import::import_1c_pp(const std::vector<XValue>& params) {
    const auto writer = writers_.find(QStringLiteral("import_1c_pp"));
    if (writer == writers_.end()) {
        return false;
    }
    std::vector<XValue> args(params.begin(),
                             params.begin() + std::min<std::size_t>(params.size(), 7));
    args.resize(7);
    const WriterResult result = writer->second(*this, args);
    const bool* written = std::get_if<bool>(&result);
    return written ? *written : std::get<double>(result) > 0;
}

m_class_fk_import::~m_class_fk_import() {
    Destroy();
}

// The arguments are told apart by type, so the folder and the date may come in either order. The
// defaults have to be set first: they clear the folder and, through param_file_load, put the date
// back to today. A refused folder shows in error_flag, not in the result.
bool m_class_fk_import::Init(const XValue& first, const XValue& second) {
    _set_default_data(true);
    for (const XValue* a : {&first, &second}) {
        if (a->isText()) {
            set_patch_out(*a);
        } else if (a->isDate()) {
            set_create_file_date(*a);
        }
    }
    return true;
}

// Brings the object back to its starting state, including the error state and both folders. With
// loadHeader false the header values and the creation date keep what they had.
bool m_class_fk_import::_set_default_data(bool loadHeader) {
    file_name.clear();
    file_ver.clear();
    file_ver_dop.clear();
    file_log_error.clear();
    file_.reset();
    _set_error();
    return_.clear();
    file_patch_out.clear();
    file_patch_home.clear();
    if (loadHeader) {
        param_file_load();
    }
    readCleaningFlags();
    kod_v = QStringLiteral("643");
    return true;
}

// A flag is on when its parameter reads exactly "T"; any other text turns it off. "T" is also
// handed over as the default, and without an organisation both flags are on. The parameters are
// asked for organisation 0, not for the working one.
void m_class_fk_import::readCleaningFlags() {
    if (!org_) {
        fl_str_del_space = fl_str_replace_n = true;
        return;
    }
    fl_str_del_space =
        org_->GetParamAdmins(QStringLiteral("ФЛ_Удал_Проб"), QStringLiteral("T"), 0) == u"T";
    fl_str_replace_n =
        org_->GetParamAdmins(QStringLiteral("ФЛ_Заменять_№-N"), QStringLiteral("T"), 0) == u"T";
}

// Keeps the folder with a slash at its end, which outputPath relies on when it joins folder and
// name by plain concatenation. A value that is blank or not text sets the error and leaves the
// earlier folder in place.
bool m_class_fk_import::set_patch_out(const XValue& folder) {
    if (!folder.isText() || folder.text().trimmed().isEmpty()) {
        _set_error(QStringLiteral("не задан путь, куда выгрузить файл"));
        return false;
    }
    // A folder kept in the Windows form names the same folder here, relative to the process's
    // current folder as a folder without a drive is.
    QString path = paths::local(folder.text().trimmed(), QDir::currentPath());
    if (!path.endsWith(u'/')) {
        path += u'/';
    }
    file_patch_out = path;
    // Set the first time a folder is accepted; later calls keep it until _set_default_data clears
    // it.
    if (file_patch_home.isEmpty()) {
        file_patch_home = QDir::currentPath() + u'/';
    }
    return true;
}

// A value that is not a valid date is refused and the earlier date stays. The date decides the day
// and month parts of the file's name, so it has to be set before file_create, or be given to it.
bool m_class_fk_import::set_create_file_date(const XValue& date) {
    if (!date.isDate() || !date.date().isValid()) {
        return false;
    }
    file_date_create = date.date();
    return true;
}

// The name is compared exactly, case included, and an unknown one gives false with nothing
// changed.
bool m_class_fk_import::set_parametrs(const QString& name, const XValue& value) {
    static const std::pair<const char*, QString m_class_fk_import::*> texts[] = {
        {"KOD_UBP_PAY", &m_class_fk_import::kod_ubp_pay},
        {"LS_UBP_PAY", &m_class_fk_import::ls_ubp_pay},
        {"GLAVA_GRS", &m_class_fk_import::glava_grs},
        {"NAME_UBP_GRS", &m_class_fk_import::name_ubp_grs},
        {"NAME_BUD", &m_class_fk_import::name_bud},
        {"KOD_V", &m_class_fk_import::kod_v},
        {"DOL_RUK_UBP", &m_class_fk_import::dol_ruk_ubp},
        {"NAME_RUK_UBP", &m_class_fk_import::name_ruk_ubp},
        {"DOL_BUH_UBP", &m_class_fk_import::dol_buh_ubp},
        {"NAME_BUH_UBP", &m_class_fk_import::name_buh_ubp},
    };
    // Kept as the value it came as, while the names of the table are turned into text.
    if (name == u"DATE_ISP") {
        date_isp = value;
        return true;
    }
    for (const auto& [tag, member] : texts) {
        if (name == QLatin1String(tag)) {
            // A number becomes text with up to 15 significant digits, so 12345 gives "12345". A
            // value that is neither text nor number empties the member.
            this->*member = value.isText()     ? value.text()
                            : value.isNumber() ? QString::number(value.number(), 'g', 15)
                                               : QString();
            return true;
        }
    }
    return false;
}

// A text is added to error_text, so several errors pile up, and is shown on the main window
// between two rows of stars. A value that is not text clears the flag and the texts. The flag
// outlasts the call that set it: file_create refuses a numbered file while it is up.
void m_class_fk_import::_set_error(const XValue& message) {
    if (!message.isText()) {
        error_flag = false;
        error_text.clear();
        return;
    }
    const QString entry = QStringLiteral("m_class_fk_import\n     | ") + message.text() + u'\n';
    error_flag = true;
    error_text += entry;
    const QString stars(63, u'*');
    QStringList lines{stars, QStringLiteral("!!! ОШИБКА:")};
    lines << entry.split(u'\n', Qt::SkipEmptyParts);
    lines << stars;
    ui_.printOnMainWindow(lines);
}

// With no folder set the file goes to the process's current folder. file_patch_out ends with a
// slash, so the name can follow it directly.
QString m_class_fk_import::outputPath(const QString& name) const {
    return file_patch_out.isEmpty() ? QDir::current().filePath(name) : file_patch_out + name;
}

// Builds the name with the number still open: code, day part, placeholder, dot, kind, month part.
// From 2017 on a five-character code is widened to eight, "12345" becoming "00012345"; codes of
// other lengths stay as they are.
QString m_class_fk_import::namePattern(const QString& kind) const {
    QString code = fileNamePart(kod_ubp.trimmed());
    if (vars_.m_year >= 2017 && code.size() == 5) {
        code.prepend(QStringLiteral("000"));
    }
    return code + dayLetter(file_date_create.day()) + kPlaceholder + u'.' + kind +
           monthLetter(file_date_create.month());
}

// Tries the numbers from zero up and returns the first name the output folder does not hold. With
// size 2 they run from "00" to "99". The name is not reserved: another process can take it before
// the file is opened, which file_create allows for. A pattern without the mark sets the error and
// comes back unchanged.
QString m_class_fk_import::file_get_name_num(const XValue& pattern, const XValue& size,
                                             const XValue& placeholder) {
    if (!pattern.isText()) {
        _set_error(QStringLiteral("File_Get_Name_Num - _cFile_Mask не текст"));
        return {};
    }
    if (pattern.text().isEmpty()) {
        _set_error(QStringLiteral("File_Get_Name_Num - _cFile_Mask пуст"));
        return {};
    }
    const int digits = size.isNumber() && size.number() > 0 ? int(size.number()) : 2;
    const QString mark =
        placeholder.isText() && !placeholder.text().isEmpty() ? placeholder.text() : kPlaceholder;
    if (!pattern.text().contains(mark)) {
        _set_error(QStringLiteral("File_Get_Name_Num - В файле нет маски номера: _cNum_Mask=") +
                   mark + QStringLiteral("   _cFile_Mask=") + pattern.text());
        return pattern.text();
    }
    // Nine digits is the most an int can count through in full, so a greater size gives wider
    // padding but no more numbers.
    const int last = int(std::pow(10, std::min(digits, 9))) - 1;
    for (int n = 0; n <= last; ++n) {
        QString candidate = pattern.text();
        candidate.replace(mark, QString::number(n).rightJustified(digits, u'0'));
        if (!isTaken(outputPath(candidate))) {
            return candidate;
        }
    }
    // Every number is taken: no name, rather than one that exists.
    return {};
}

// Works in two ways. A forced name is opened as given and an existing file is emptied; a numbered
// name is built from kind, code and date and must not exist yet. All checks of the arguments come
// before the earlier file is closed.
bool m_class_fk_import::file_create(const XValue& kind, const XValue& version, const XValue& date,
                                    const XValue& forcedName) {
    // Read again for each file, so that a parameter changed since the last one takes effect here.
    readCleaningFlags();
    const QDate created = date.isDate() && date.date().isValid() ? date.date() : file_date_create;
    QString name;
    QString fullCode;
    QString label;
    const QString versionText = version.isText() ? version.text() : QStringLiteral("1.0");
    // What an earlier file left is not this one's, whether this one is made or refused.
    auto refuse = [this] {
        file_name.clear();
        count_lines = 0;
        file_log_error.clear();
        return false;
    };
    if (!forcedName.isEmpty()) {
        name =
            forcedName.isText() ? forcedName.text() : QString::number(forcedName.number(), 'g', 15);
        label = kind.isText() ? kind.text() : QString();
    } else {
        if (!kind.isText()) {
            _set_error(QStringLiteral("File_Create - _cTipFile не текст"));
            return refuse();
        }
        if (kind.text().size() != 2) {
            _set_error(QStringLiteral("File_Create - _cTipFile не из двух знаков: _cTipFile=") +
                       kind.text());
            return refuse();
        }
        // An error still standing from an earlier call stops a numbered file. A forced name does
        // not pass this check.
        if (error_flag) {
            return refuse();
        }
        label = kind.text();
        // The first entry with the same version, blanks at the end aside, gives the full code and
        // the label. If none matches, the full code stays empty and the label is the kind itself.
        for (const FileVersion& v : versionsOf(kind.text())) {
            if (rightTrimmed(QString::fromUtf8(v.version)) == rightTrimmed(versionText)) {
                fullCode = QString::fromLatin1(v.fullCode);
                label = QString::fromLatin1(v.label);
                break;
            }
        }
        // Has to be set before namePattern is called, since the day and month parts of the name
        // are taken from this member.
        file_date_create = created;
        name = file_get_name_num(namePattern(kind.text()), 2);
        if (name.isEmpty()) {
            _set_error(QStringLiteral("File_Create - нет свободного номера файла"));
            return refuse();
        }
    }
    // The earlier file is closed before the state is reset: closing still writes its pending bytes
    // and may raise writeFailed_, which must not carry over to the new file.
    file_close();
    file_name = name;
    file_date_create = created;
    file_ver = versionText;
    file_ver_dop = fullCode;
    file_tip = label;
    file_log_error.clear();
    count_lines = 0;
    // These three go together: the layouts hold positions in teg_tables, and lineLayouts_ holds
    // pointers to the layouts. Clearing one alone would leave stale positions or pointers in
    // another.
    teg_tables.clear();
    lineLayouts_.clear();
    layouts_.clear();
    writeFailed_ = false;
    // A folder that is gone or refuses the file is told with the file and the reason; the name
    // goes, so that the report of the write neither counts nor removes a file of that name.
    auto refused = [&](const QFile& file, int error) {
        const QString why = paths::writeRefusal(error, file.errorString());
        ui_.messageBox(QStringLiteral("Немогу создать файл ") +
                           QDir::toNativeSeparators(file.fileName()) + u'\n' + why,
                       ui::kOk | ui::kIconStop, QStringLiteral("Ошибка:"));
        return refuse();
    };
    auto file = std::make_unique<QFile>(outputPath(name));
    // Cleared first, so that what is read after a failed open does not come from some earlier
    // call.
    errno = 0;
    if (!forcedName.isEmpty()) {
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return refused(*file, errno);
        }
        file_ = std::move(file);
        return true;
    }
    // A numbered name is taken only while nothing has it: another workstation writing the
    // day's files into the same folder may have made that file since the folder was looked
    // at, and a link of that name would lead the file out of the folder. The next free number
    // is taken instead.
    while (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // Saved at once, since the look at the folder in isTaken may change errno.
        const int error = errno;
        // A failure on a name nobody has is a real refusal, such as a missing folder or missing
        // rights. Trying again would fail the same way without end, so the loop stops here.
        if (!isTaken(file->fileName())) {
            return refused(*file, error);
        }
        const QString next = file_get_name_num(namePattern(kind.text()), 2);
        if (next.isEmpty()) {
            _set_error(QStringLiteral("File_Create - нет свободного номера файла"));
            return refuse();
        }
        // file_name was set to the first candidate above and has to follow the number really
        // taken.
        file_name = next;
        file = std::make_unique<QFile>(outputPath(next));
    }
    file_ = std::move(file);
    return true;
}

// Can be called with no file open or more than once. The answer covers every write since
// file_create, because writeFailed_ is raised by any failed flush and lowered again when the next
// file is set up.
bool m_class_fk_import::file_close() {
    flush();
    if (file_) {
        if (!file_->flush()) {
            writeFailed_ = true;
        }
        file_->close();
        // Looked at after close, because bytes still buffered may fail to reach the disk at that
        // moment.
        if (file_->error() != QFileDevice::NoError) {
            writeFailed_ = true;
        }
        file_.reset();
    }
    return !writeFailed_;
}

// Number 0 asks how many versions the kind has; 1 and above ask for that version's text, padded or
// cut to the width, 50 if none is given. A found version also leaves its full code in return_ and
// its label in file_tip. Errors come back as a text starting with "ОШИБКА" and also set the error
// state.
XValue m_class_fk_import::get_ver_file(const XValue& kindArg, const XValue& n,
                                       const XValue& width) {
    return_.clear();
    if (!kindArg.isText()) {
        _set_error(QStringLiteral("недопустимое значение _cTipFile (1)"));
        return QStringLiteral("ОШИБКА: недопустимое значение _cTipFile (1)");
    }
    if (!n.isNumber()) {
        _set_error(QStringLiteral("недопустимое значение _nNum (2)"));
        return QStringLiteral("ОШИБКА: недопустимое значение _nNum (2)");
    }
    const int w = width.isNumber() && width.number() >= 0 ? int(width.number()) : kDefaultWidth;
    const QString kind = kindArg.text().trimmed().toUpper();
    const auto versions = versionsOf(kind);
    const int index = int(n.number());
    if (versions.empty()) {
        _set_error(QStringLiteral("неизвестный тип файла _cTipFile=") + kind);
        // The count is still a number for an unknown kind, so a caller looping up to it does
        // nothing; the error is set all the same.
        if (index == 0) {
            return 0;
        }
        return QStringLiteral("ОШИБКА: неизвестный тип файла _cTipFile=") + kind;
    }
    if (index == 0) {
        return int(versions.size());
    }
    // The last condition refuses a number with a fraction: 1.5 is cut to 1, which no longer equals
    // 1.5.
    if (index < 1 || index > int(versions.size()) || double(index) != n.number()) {
        _set_error(QStringLiteral("вышел за границы значений"));
        return padded(QStringLiteral("ОШИБКА: вышел за границы значений"), w);
    }
    const FileVersion& v = versions[std::size_t(index - 1)];
    return_ = QString::fromLatin1(v.fullCode);
    file_tip = QString::fromLatin1(v.label);
    return padded(QString::fromUtf8(v.version), w);
}

QString m_class_fk_import::readOrg(const QString& name, const QString& byDefault, int org) {
    return org_->GetParamAdmins(name, byDefault, org);
}

QString m_class_fk_import::readFile(const QString& accountName, const QString& orgName,
                                    const QString& byDefault, int org) {
    return org_->GetFileParam(accountName, orgName, byDefault, org);
}

// A number names the organisation and a text the account, in either order; with neither, the
// working organisation is read as a whole. A date set earlier is lost here, so
// set_create_file_date has to come after.
void m_class_fk_import::param_file_load(const XValue& first, const XValue& second) {
    int org = vars_.m_kodorg;
    QString account;
    for (const XValue* a : {&first, &second}) {
        if (a->isNumber()) {
            org = int(a->number());
        } else if (a->isText()) {
            account = a->text().trimmed();
        }
    }
    former = QStringLiteral("kestro НП");
    form_ver = vars_.m_caption_date.isValid()
                   ? vars_.m_caption_date.toString(QStringLiteral("dd.MM.yyyy"))
                   : QString();
    norm_doc.clear();
    file_date_create = today_();
    rsch = account;
    // Without an organisation there is nothing to ask, and each value takes the default from its
    // row.
    if (!org_) {
        for (const HeaderValue& h : kLineValues) {
            this->*h.member = QString::fromUtf8(h.byDefault);
        }
        for (const HeaderValue& h : kRecordValues) {
            this->*h.member = QString::fromUtf8(h.byDefault);
        }
        fl_word_del = false;
        return;
    }
    for (const HeaderValue& h : kLineValues) {
        const QString orgName = QString::fromUtf8(h.orgName);
        const QString byDefault = QString::fromUtf8(h.byDefault);
        // The organisation as a whole reads the organisation's names alone.
        this->*h.member = account.isEmpty() ? readOrg(orgName, byDefault, org)
                                            : readFile(QString::fromUtf8(h.accountName) + account,
                                                       orgName, byDefault, org);
    }
    for (const HeaderValue& h : kRecordValues) {
        this->*h.member =
            readFile(QString::fromUtf8(h.accountName) + account, QString::fromUtf8(h.orgName),
                     QString::fromUtf8(h.byDefault), org);
    }
    fl_word_del = readFile(QStringLiteral("ZR_GR") + account, QStringLiteral("ZR_GR"),
                           QStringLiteral("F"), org) == u"T";
}

// Answers -1 when no writer fits, 0 when the writer reports failure, the number of lines or at
// least 1 when it reports success, and the writer's own number when it gives one.
double m_class_fk_import::import_file(const QString& kindArg, const QString& versionArg,
                                      const std::vector<XValue>& params) {
    const QString kind = rightTrimmed(kindArg);
    const QString version = rightTrimmed(versionArg);
    const FileVersion* entry = nullptr;
    // The kind is matched as it is given: a kind in lower case has no writer.
    if (kind == kind.toUpper()) {
        for (const FileVersion& v : versionsOf(kind)) {
            // A kind of directory takes its first entry whatever version is asked for; other kinds
            // need the same version, blanks at the end aside.
            if (isDirectoryKind(kind) || rightTrimmed(QString::fromUtf8(v.version)) == version) {
                entry = &v;
                break;
            }
        }
    }
    // An entry may carry an empty writer name; it is treated like a version that is not in the
    // table.
    const auto writer = entry && *entry->writer ? writers_.find(QString::fromLatin1(entry->writer))
                                                : writers_.end();
    if (writer == writers_.end()) {
        ui_.messageBox(QStringLiteral("нет такого формата\n_cTipFile=") + kindArg +
                           QStringLiteral("\n_cVerFile=") + versionArg,
                       ui::kOk, QString());
        return -1;
    }
    // The list is brought to the set's exact length. For a payment, five parameters are filled up
    // to seven with missing values and nine are cut to seven, so the version added below lands at
    // index 7 in either case.
    std::vector<XValue> args(
        params.begin(),
        params.begin() + std::min<std::size_t>(params.size(), std::size_t(setSize(entry->set))));
    args.resize(std::size_t(setSize(entry->set)));
    if (entry->withVersion) {
        args.emplace_back(version);
    }
    const WriterResult result = writer->second(*this, args);
    if (const bool* written = std::get_if<bool>(&result)) {
        // A writer that succeeded without counting a line gives 1, as 0 would read as a failure.
        return *written ? (count_lines > 0 ? count_lines : 1) : 0;
    }
    return std::get<double>(result);
}

// Adds text to pending_; the file itself is touched in flush. Without an open file the text is
// dropped.
void m_class_fk_import::write(QStringView text) {
    if (!file_) {
        return;
    }
    // The separator between every two fields, the same byte in the code page.
    if (text.size() == 1 && text.front().unicode() < 0x80) {
        pending_.append(char(text.front().unicode()));
        return;
    }
    codepage::appendCp1251Replacing(pending_, text);
}

// A write that takes fewer bytes than given counts as a failure, and it is remembered for
// file_close rather than returned. The buffer is emptied in either case, so failed bytes are not
// tried again and bytes pending without a file are dropped.
void m_class_fk_import::flush() {
    if (file_ && !pending_.isEmpty() && file_->write(pending_) != pending_.size()) {
        writeFailed_ = true;
    }
    pending_.truncate(0);
}

// Writes the first three lines of the header layout. ar_return is shared by the _get_array calls,
// so each line has to be written before the next list is made.
bool m_class_fk_import::writeHeaderLines() {
    const auto lines = headerLayout().lines;
    _get_array({XValue(file_ver_dop), XValue(former), XValue(form_ver), XValue(norm_doc)});
    bool ok = _str_to_file(1, ar_return, maskOf(lines[0]));
    _get_array({XValue(budg_level), XValue(kod_ubp), XValue(name_ubp)});
    // The call stands before "&& ok", so the line is written even when an earlier one failed; the
    // other way round it would be skipped.
    ok = _str_to_file(1, ar_return, maskOf(lines[1])) && ok;
    _get_array({XValue(kod_tofk), XValue(name_tofk)});
    return _str_to_file(1, ar_return, maskOf(lines[2])) && ok;
}

// The two usual separators are shared strings, so no new text is built for each line. Callers pass
// the result on as a view; the string lives until their full expression ends, which covers the
// writeFields call.
QString m_class_fk_import::separatorOf(const LayoutLine& line) {
    static const QString bar = QStringLiteral("|");
    static const QString semicolon = QStringLiteral(";");
    return qstrcmp(line.separator, "|") == 0   ? bar
           : qstrcmp(line.separator, ";") == 0 ? semicolon
                                               : QString::fromUtf8(line.separator);
}

// start counts from 1: with start 3, the first field takes values[2]. Fields beyond the list, and
// every field when start is below 1, get a missing value.
bool m_class_fk_import::writeLayoutLine(const LayoutLine& line, int start,
                                        const std::vector<XValue>& values) {
    const std::size_t from = std::size_t(start - 1);
    return writeFields<false>(
        layoutOf(line), !line.tagged, separatorOf(line), [&](std::size_t i) -> const XValue* {
            return start >= 1 && from + i < values.size() ? &values[from + i] : nullptr;
        });
}

// The form that remembers: fields whose value repeats from line to line are copied as ready bytes.
// The values come as pointers, and a null pointer or a list that is too short gives a missing
// value.
bool m_class_fk_import::writeLayoutLine(const LayoutLine& line,
                                        std::span<const XValue* const> values) {
    return writeFields<true>(layoutOf(line), !line.tagged, separatorOf(line), [&](std::size_t i) {
        return i < values.size() ? values[i] : nullptr;
    });
}

// Without a dictionary every name comes back as a marker entry, so callers get an entry in both
// cases.
FieldEntry m_class_fk_import::_find_teg(const XValue& field, const XValue& lineKind) const {
    const QString name = field.isText() ? field.text() : QString();
    const QString kind = lineKind.isText() ? lineKind.text() : QString();
    return dictionary_ ? dictionary_->find(kind, name, *this)
                       : FieldEntry{kMarkerType, {}, 0, tagKey(name)};
}

// A marker has no description in the dictionary, so the field's own name stands in for it.
QString m_class_fk_import::get_teg_opis(const XValue& field, const XValue& lineKind) const {
    const FieldEntry entry = _find_teg(field, lineKind);
    return isMarker(entry) ? (field.isText() ? field.text() : QString()) : entry.description;
}

int m_class_fk_import::workingYear() const {
    return vars_.m_year;
}

int m_class_fk_import::targetItemWidth() const {
    return vars_.m_size_cstat;
}

// Adds a tag unless it is there already, "(0)" in a stored name being ignored: a stored "AB(0)"
// also refuses "AB". The word count starts at 1 for the tag itself, and writeFields raises it
// field by field.
bool m_class_fk_import::registerTag(const QString& tag) {
    for (const TagTables::Tag& t : teg_tables.tags) {
        if (t.tag == tag || (t.tag.contains(QStringLiteral("(0)")) &&
                             QString(t.tag).remove(QStringLiteral("(0)")) == tag)) {
            return false;
        }
    }
    teg_tables.tags.push_back({tag, 1, {}, {}});
    return true;
}

// Writes a single value outside any mask. The length rule and the plan are worked out on each
// call, where a line takes them ready from its layout. A separator that is not text becomes a bar.
bool m_class_fk_import::_inner_file_data(const XValue& value, const QString& type,
                                         const QString& comparison, const XValue& bound,
                                         const XValue& headingArg, const XValue& requiredArg,
                                         const XValue& separatorArg) {
    return writeField(value, type, planField(type, lengthRule(comparison, bound)),
                      headingArg.isText() ? headingArg.text() : QString(),
                      requiredArg.isLogical() && requiredArg.logical(),
                      separatorArg.isText() ? QStringView(separatorArg.text()) : QStringView(u"|"));
}

// Appends one field and its separator to pending_. With no open file, or for a type appendField
// does not know, it sets the error and returns false without writing the separator.
bool m_class_fk_import::writeField(const XValue& value, const QString& type, const FieldPlan& plan,
                                   const QString& heading, bool required, QStringView separator) {
    if (!file_) {
        _set_error(QStringLiteral("не открыт файл"));
        return false;
    }
    const TextOptions options{fl_str_del_space, fl_str_replace_n};
    // Every type gives its text trimmed already, so the blanks' option has nothing left to trim.
    const auto length = appendField(pending_, value, plan, options);
    if (!length) {
        ui_.messageBox(QStringLiteral("Inner_File_Data: ОШИБКА - неизвестный тип\r_cTip=") +
                           type.toUpper() + QStringLiteral("\r_cPrim=") + heading,
                       ui::kOk, QString());
        _set_error(QStringLiteral("неизвестный тип"));
        return false;
    }
    // The remark needs the text itself; only a value that may break its rule is made again.
    if (plan.rule && (required || *length > 0) && mayBreak(*length, *plan.rule, required)) {
        const auto formatted = formatField(value, plan, options);
        appendLengthRemark(file_log_error, formatted->text, *plan.rule, heading, required);
    }
    write(separator);
    return true;
}

bool m_class_fk_import::_str_to_file(int start, const std::vector<XValue>& values,
                                     const QString& maskText, bool tagSwitch,
                                     const XValue& separatorArg) {
    return writeLine(start, values, maskText, tagSwitch,
                     separatorArg.isText() ? QStringView(separatorArg.text()) : QStringView(u"|"));
}

// The entries and plans are kept in the order of the mask's fields, so one index serves all three
// lists.
m_class_fk_import::Layout& m_class_fk_import::layoutOf(const QString& maskText) {
    // A mask, the dictionary's entries of its fields and their plans are worked out once per
    // file.
    auto layout = layouts_.find(maskText);
    if (layout == layouts_.end()) {
        Layout l;
        l.mask = parseMask(maskText);
        // The dictionary is asked with the tag trimmed and in capitals, while the line itself is
        // written with the tag as the mask has it.
        const QString kind = l.mask.tag.trimmed().toUpper();
        for (const MaskField& f : l.mask.fields) {
            l.entries.push_back(dictionary_ ? dictionary_->find(kind, f.name, *this)
                                            : FieldEntry{kMarkerType, {}, 0, tagKey(f.name)});
            const FieldEntry& e = l.entries.back();
            l.plans.push_back(planField(e.type, lengthRule(e.comparison, e.bound)));
        }
        layout = layouts_.emplace(maskText, std::move(l)).first;
    }
    return layout->second;
}

m_class_fk_import::Layout& m_class_fk_import::layoutOf(const LayoutLine& line) {
    // A line's mask is the same text for as long as the program runs, so its layout is found
    // by the line alone after its first record of the file.
    const auto found = lineLayouts_.find(&line);
    if (found != lineLayouts_.end()) {
        return *found->second;
    }
    Layout& layout = layoutOf(maskOf(line));
    // The address of the layout is kept, so layouts_ has to be a container that leaves its
    // elements in place as it grows. The key is an address too: a LayoutLine passed here must not
    // be a temporary, or another line could later be found under its address.
    lineLayouts_.emplace(&line, &layout);
    return layout;
}

bool m_class_fk_import::writeLine(int start, const std::vector<XValue>& values,
                                  const QString& maskText, bool tagSwitch, QStringView separator) {
    const std::size_t from = std::size_t(start - 1);
    return writeFields<false>(
        layoutOf(maskText), tagSwitch, separator, [&](std::size_t i) -> const XValue* {
            return start >= 1 && from + i < values.size() ? &values[from + i] : nullptr;
        });
}

// Whether a field's value gives the text it gave before: the same kind holding the same
// thing. A date-time is never taken for another, its zone being part of what it writes.
bool m_class_fk_import::FieldMemo::Kept::holdsEqual(const XValue& value) const {
    if (kind != value.kind()) {
        return false;
    }
    switch (kind) {
        case XValue::Kind::Missing:
        case XValue::Kind::Null:
            return true;
        case XValue::Kind::Text: {
            const QString& t = value.text();
            // Two strings sharing the same data and size are equal without a look at their
            // characters; the full comparison runs when that quick test fails.
            return (t.isSharedWith(text) && t.constData() == text.constData() &&
                    t.size() == text.size()) ||
                   t == text;
        }
        case XValue::Kind::Date:
            return value.date() == date;
        case XValue::Kind::Money:
            return value.money() == money;
        case XValue::Kind::Logical:
        case XValue::Kind::Number:
            // Bit for bit: minus zero is not written as zero.
            return std::bit_cast<std::uint64_t>(value.number()) ==
                   std::bit_cast<std::uint64_t>(number);
        case XValue::Kind::DateTime:
        case XValue::Kind::Object:
            return false;
    }
    return false;
}

// Every part is overwritten whatever the kind, so nothing of the value kept here before remains.
// The hash is stored along with the text for findOther, which would otherwise compute it on each
// search.
void m_class_fk_import::FieldMemo::Kept::keep(const XValue& value) {
    kind = value.kind();
    text = value.isText() ? value.text() : QString();
    textHash = qHash(text);
    number = value.number();
    date = value.date();
    money = value.money();
}

// Looks through the kept values except the one at last, which the caller must have tried already.
// Gives its place, or -1 when there is none.
int m_class_fk_import::FieldMemo::findOther(const XValue& value) const {
    if (!value.isText()) {
        for (int k = 0; k < count; ++k) {
            if (k != last && kept[std::size_t(k)].holds(value)) {
                return k;
            }
        }
        return -1;
    }
    // A text is looked for among the others as the very text first, which a writer handing
    // the texts of a pool gives again, then by its hash before its characters.
    const QString& t = value.text();
    for (int k = 0; k < count; ++k) {
        const Kept& c = kept[std::size_t(k)];
        if (k != last && c.kind == XValue::Kind::Text && t.isSharedWith(c.text) &&
            t.constData() == c.text.constData() && t.size() == c.text.size()) {
            return k;
        }
    }
    const std::size_t hash = qHash(t);
    for (int k = 0; k < count; ++k) {
        const Kept& c = kept[std::size_t(k)];
        // Different texts can share a hash, so the characters are still compared before a place is
        // given.
        if (k != last && c.kind == XValue::Kind::Text && c.textHash == hash && c.text == t) {
            return k;
        }
    }
    return -1;
}

// Writes a field from the bytes kept for an equal value, or makes it through writeField and keeps
// the result. The kept bytes include the separator.
bool m_class_fk_import::writeRemembered(FieldMemo& memo, const XValue& value, const QString& type,
                                        const FieldPlan& plan, const QString& heading,
                                        bool required, QStringView separator) {
    const TextOptions options{fl_str_del_space, fl_str_replace_n};
    // The separator is one character but after the last field of a line.
    if (!memo.keepsTo(options, separator)) {
        memo.count = memo.last = memo.next = 0;
        memo.options = options;
        memo.separator = separator.toString();
    }
    // Without a file the search is skipped, so that writeField is reached and reports the error.
    if (const int k = file_ ? memo.find(value) : -1; k >= 0) {
        const FieldMemo::Kept& hit = memo.kept[std::size_t(k)];
        memo.last = k;
        memo.misses = 0;
        const qsizetype at = pending_.size();
        pending_.resize(at + hit.bytes.size());
        std::memcpy(pending_.data() + at, hit.bytes.constData(), std::size_t(hit.bytes.size()));
        // The remark is repeated with the bytes, so a value breaking its length rule is logged for
        // each line it stands on, not just the first.
        if (!hit.remark.isEmpty()) {
            file_log_error += hit.remark;
        }
        return true;
    }
    // Both ends are noted so that what writeField adds can be cut out afterwards. This holds
    // because writeField appends to pending_ and does not flush it; a flush in between would make
    // the positions wrong.
    const qsizetype bytesFrom = pending_.size();
    const qsizetype remarkFrom = file_log_error.size();
    if (!writeField(value, type, plan, heading, required, separator)) {
        return false;
    }
    if (++memo.misses >= FieldMemo::kMissesBeforeSkip) {
        // One more line without a value kept after the skipped ones skips again.
        memo.skipped = FieldMemo::kSkipped;
        memo.misses = FieldMemo::kMissesBeforeSkip - 1;
    }
    // The places are used in a ring: after place kKept - 1 comes place 0, so a new value replaces
    // the one made longest ago, however often that one has been reused. count grows until the ring
    // is full and then stays.
    const int k = memo.next;
    memo.next = (k + 1) % FieldMemo::kKept;
    memo.count = std::max(memo.count, k + 1);
    memo.last = k;
    FieldMemo::Kept& made = memo.kept[std::size_t(k)];
    made.keep(value);
    // The buffer of the bytes kept before is taken again.
    const qsizetype size = pending_.size() - bytesFrom;
    made.bytes.resize(size);
    std::memcpy(made.bytes.data(), pending_.constData() + bytesFrom, std::size_t(size));
    if (file_log_error.size() == remarkFrom) {
        made.remark.clear();
    } else {
        made.remark = file_log_error.sliced(remarkFrom);
    }
    return true;
}

// Writes a whole line: the tag unless tagSwitch is set, then every field of the mask, then the
// line end. valueAt gives the value for a field's index, or null for a missing one. With
// remembered set, repeated values are copied from the layout's memos; the written bytes are meant
// to be the same in both forms.
template <bool remembered, class ValueAt>
bool m_class_fk_import::writeFields(Layout& layout, bool tagSwitch, QStringView separator,
                                    ValueAt valueAt) {
    const RecordMask& mask = layout.mask;
    const std::vector<FieldEntry>& entries = layout.entries;
    const auto& plans = layout.plans;
    if constexpr (remembered) {
        // There is one memo per field and one more at the back for the tag. The sizes differ the
        // first time a layout is used this way, and the memos are made then.
        if (layout.memos.size() != mask.fields.size() + 1) {
            layout.memos.assign(mask.fields.size() + 1, FieldMemo());
            layout.tag = XValue(mask.tag);
        }
    }
    if (!tagSwitch) {
        static const FieldPlan tag = planField(QStringLiteral("TEG"), std::nullopt);
        static const QString tagType = QStringLiteral("TEG");
        // A tag of "=" in a line separated by ";" is followed directly by the first field; any
        // other tag is followed by a bar, whatever the line's separator.
        const bool bare = mask.tag == u"=" && separator == u";";
        if constexpr (remembered) {
            writeRemembered(layout.memos.back(), layout.tag, tagType, tag, QString(), false,
                            bare ? QStringView() : QStringView(u"|"));
        } else {
            writeField(XValue(mask.tag), tagType, tag, QString(), false,
                       bare ? QStringView() : QStringView(u"|"));
        }
    }
    // The tag tables hold each tag once: a tag found there before is looked at again alone.
    auto& tags = teg_tables.tags;
    // The remembered place is checked against the tag itself, since it holds nothing useful before
    // the layout's first line.
    const bool known = layout.tagPlace < tags.size() && tags[layout.tagPlace].tag == mask.tag;
    const bool fresh = !known && registerTag(mask.tag);
    if (fresh) {
        layout.tagPlace = tags.size() - 1;
    } else if (!known) {
        for (std::size_t k = 0; k < tags.size(); ++k) {
            if (tags[k].tag == mask.tag) {
                layout.tagPlace = k;
                break;
            }
        }
    }
    static const XValue kNone;
    // The fields set down as they were the last time gather here, and go to the file's bytes
    // together before a field made anew and at the end of the line.
    [[maybe_unused]] const TextOptions options{fl_str_del_space, fl_str_replace_n};
    // Repeated fields are mostly short, so they are collected here and appended to pending_ in one
    // piece. Whatever writes to pending_ directly has to call handOver first, or the fields would
    // come out in the wrong order.
    [[maybe_unused]] char gathered[4096];
    [[maybe_unused]] std::size_t held = 0;
    const auto handOver = [&] {
        if constexpr (remembered) {
            if (held > 0) {
                pending_.append(gathered, qsizetype(held));
                held = 0;
            }
        }
    };
    for (std::size_t i = 0; i < mask.fields.size(); ++i) {
        const MaskField& f = mask.fields[i];
        const FieldEntry& entry = entries[i];
        const XValue* given = valueAt(i);
        const XValue& value = given ? *given : kNone;
        // The descriptions are taken from the first line with this tag; later lines leave them
        // alone. "(0)" in front marks a field that is not required, and words counts the tag as
        // well, so three fields give 4.
        if (fresh) {
            TagTables::Tag& t = tags.back();
            t.descriptions << (f.required ? QString() : QStringLiteral("(0)")) +
                                  (isMarker(entry) ? f.name : entry.description);
            t.words = int(i) + 2;
        }
        const bool last = i + 1 == mask.fields.size();
        // The last field gets a separator only if the mask itself ends with one.
        const QStringView after = last && !mask.endsWithSeparator ? QStringView() : separator;
        if constexpr (remembered) {
            FieldMemo& memo = layout.memos[i];
            // After too many misses in a row the memo is left aside for a number of lines, so that
            // a field whose value keeps changing does not pay for searching and keeping.
            if (memo.skipped > 0) {
                --memo.skipped;
                handOver();
                writeField(value, entry.type, plans[i], entry.description, f.required, after);
                continue;
            }
            // The value of the line before is tried here first, without a call, as it is the
            // cheapest hit; the other kept values are searched in writeRemembered.
            if (memo.count > 0 && file_ && memo.keepsTo(options, after) &&
                memo.kept[std::size_t(memo.last)].holds(value)) {
                const FieldMemo::Kept& same = memo.kept[std::size_t(memo.last)];
                const std::size_t size = std::size_t(same.bytes.size());
                // With 4000 bytes held, a field of 200 would need 4200 of the 4096, so the held
                // ones are handed over first.
                if (held + size > sizeof gathered) {
                    handOver();
                }
                // A field larger than the whole array goes straight to pending_. The order holds,
                // because the test above has just emptied the array.
                if (size > sizeof gathered) {
                    pending_.append(same.bytes);
                } else {
                    std::memcpy(gathered + held, same.bytes.constData(), size);
                    held += size;
                }
                if (!same.remark.isEmpty()) {
                    file_log_error += same.remark;
                }
                memo.misses = 0;
                continue;
            }
            // The field made anew is appended to pending_ directly, so the fields gathered before
            // it have to go there first.
            handOver();
            writeRemembered(memo, value, entry.type, plans[i], entry.description, f.required,
                            after);
        } else {
            writeField(value, entry.type, plans[i], entry.description, f.required, after);
        }
    }
    handOver();
    if (!file_) {
        _set_error(QStringLiteral("не открыт файл"));
        return false;
    }
    write(u"\r\n");
    // The lines go to the file in large pieces, not one by one.
    if (pending_.size() >= 64 * 1024) {
        flush();
    }
    return true;
}

}  // namespace vorn::treasury
