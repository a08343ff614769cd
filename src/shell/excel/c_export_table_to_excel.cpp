#include "shell/excel/c_export_table_to_excel.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/shell/desktop.h"
#include "platform/ui/ui.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/excel_output.h"
#include "shell/services/calendar_names.h"
#include "shell/services/cls_error.h"
#include "shell/services/propis.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace vorn::shell {

namespace {

// A value put in by the tag pass stands in its cell as these private characters until the
// pass ends: the opening one, the digits of the value's number, the closing one.
constexpr char16_t kValueMarkOpen = 0xE000;
constexpr char16_t kValueMarkClose = 0xE001;
constexpr char16_t kValueMarkDigit = 0xE010;

const QString kTableSelect = QStringLiteral("<TableSelect");
const QString kTableName = QStringLiteral("<TableName");
const QString kTablePole = QStringLiteral("<TablePole");
const QString kTableSort = QStringLiteral("<TableSort");

// VAL of the engine's language: leading blanks skipped, then the leading digits.
int leadingNumber(QStringView s) {
    int i = 0;
    while (i < s.size() && s[i] == u' ') {
        ++i;
    }
    bool negative = i < s.size() && s[i] == u'-';
    if (negative || (i < s.size() && s[i] == u'+')) {
        ++i;
    }
    long long v = 0;
    while (i < s.size() && s[i].isDigit() && v < 1000000000) {
        v = v * 10 + s[i].digitValue();
        ++i;
    }
    return int(negative ? -v : v);
}

QString trimFolder(QString f) {
    f = f.trimmed();
    if (f.endsWith(u'\\') || f.endsWith(u'/')) {
        f.chop(1);
    }
    return f;
}

// A text written back into a cell reads as a spreadsheet program reads typed text: a
// formula stays a formula (its tags replaced), a plain number becomes a number (never one
// with leading zeros, which are codes, nor in a cell formatted as text), anything else is
// text. A text that only begins with "=" is not made a formula: a value could not then break
// the workbook. A cell of the general format shows a number in its shortest form: decimals
// that are all zeros go (a count written as 35.00 shows as 35, which the prints rely on), but
// a trailing zero after a significant decimal would leave an amount looking cut, so two such
// decimals take the format that shows them (an amount 600.50 would print as 600.5); other
// decimals stay a number all the same, for the sums of the template to add them up. Whole
// numbers of more than eleven digits stay text, as that format shows them with an exponent
// (a person's taxpayer number, a registration number).
void writeTyped(xlsx::Sheet& s, int row, int col, const QString& text) {
    constexpr int kGeneralFormat = 0;
    constexpr int kTwoDecimalsFormat = 2;  // the built-in "0.00"
    constexpr int kTextFormat = 49;        // the built-in "@"
    constexpr int kGeneralDigits = 11;
    const bool wasFormula = !s.formula(row, col).isEmpty();
    static const QRegularExpression plainNumber(
        QStringLiteral("^-?(0|[1-9][0-9]{0,14})(?:\\.([0-9]{1,9}))?$"));
    if (wasFormula && text.size() > 1 && text.startsWith(u'=')) {
        s.setFormula(row, col, text.mid(1));
        return;
    }
    const QRegularExpressionMatch number = plainNumber.match(text);
    const int format = number.hasMatch() ? s.numberFormat(row, col) : kTextFormat;
    if (format == kTextFormat) {
        s.setText(row, col, text);
        return;
    }
    if (format == kGeneralFormat) {
        const QStringView decimals = number.capturedView(2);
        const bool cutLooking = decimals.endsWith(u'0') && decimals.count(u'0') < decimals.size();
        if (cutLooking && decimals.size() == 2) {
            s.setNumber(row, col, text.toDouble());
            s.setNumberFormat(row, col, kTwoDecimalsFormat);
            return;
        }
        if (decimals.isEmpty() && number.capturedView(1).size() > kGeneralDigits) {
            s.setText(row, col, text);
            return;
        }
    }
    s.setNumber(row, col, text.toDouble());
}

// A cell's text rewritten by `change`. A text in several fonts is rewritten run by run, so
// that a value takes the font of the tag it replaces and the text around it keeps its own; a
// tag whose characters stand in two fonts makes the cell one text in the cell's font.
void rewrite(xlsx::Sheet& s, int row, int col,
             const std::function<QString(const QString&)>& change) {
    const QString whole = change(s.content(row, col));
    if (s.type(row, col) == xlsx::CellType::Text && s.formula(row, col).isEmpty()) {
        xlsx::RichText runs = s.richText(row, col);
        if (runs.size() > 1) {
            QString joined;
            for (xlsx::Run& r : runs) {
                r.text = change(r.text);
                joined += r.text;
            }
            if (joined == whole) {
                s.setRichText(row, col, runs);
                return;
            }
        }
    }
    writeTyped(s, row, col, whole);
}

// For each tag the first cell, row by row and A1 last, whose content begins with it in any
// letter case: what a search for the tag followed by "*" finds, for all of them in one reading.
std::vector<std::optional<xlsx::CellRef>> firstBeginning(const xlsx::Sheet& s,
                                                         const QStringList& tags) {
    QString common = tags.value(0);
    for (const QString& t : tags) {
        qsizetype n = 0;
        while (n < common.size() && n < t.size() && common[n].toLower() == t[n].toLower()) {
            ++n;
        }
        common.truncate(n);
    }
    std::vector<std::optional<xlsx::CellRef>> found(std::size_t(tags.size()));
    std::vector<bool> atStart(std::size_t(tags.size()), false);
    for (const auto& [c, text] : s.contentsContaining(common, false)) {
        for (qsizetype i = 0; i < tags.size(); ++i) {
            const std::size_t k = std::size_t(i);
            if ((found[k] && !atStart[k]) || !text.startsWith(tags[i], Qt::CaseInsensitive)) {
                continue;
            }
            if (c.row == 1 && c.col == 1) {
                if (!found[k]) {
                    found[k] = c;  // the start cell is searched last
                    atStart[k] = true;
                }
            } else {
                found[k] = c;
                atStart[k] = false;
            }
        }
    }
    return found;
}

std::vector<xlsx::CellRef> cellsContaining(const xlsx::Sheet& s, const QString& needle,
                                           Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    return s.cellsContaining(needle, cs == Qt::CaseSensitive);
}

// What a column of text holds when every value it has is of one kind: dates 'YYYY-MM-DD',
// dates with their time 'YYYY-MM-DD HH:MM:SS' or times 'HH:MM:SS' ('' being the empty one).
enum class Moment { None, Date, DateTime, Time };

Moment momentOf(const db::Value& v) {
    if (!v.isText()) {
        return Moment::None;
    }
    const QString t = v.text();
    if (t.size() == 10 && t[4] == u'-' && t[7] == u'-' && v.date().isValid()) {
        return Moment::Date;
    }
    if (t.size() == 19 && t[4] == u'-' && t[10] == u' ' && v.dateTime().isValid()) {
        return Moment::DateTime;
    }
    if ((t.size() == 8 || t.size() == 5) && t[2] == u':' &&
        QTime::fromString(t, t.size() == 8 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"))
            .isValid()) {
        return Moment::Time;
    }
    return Moment::None;
}

xlsx::CellValue momentValue(const db::Value& v, Moment m) {
    const QString t = v.text();
    switch (m) {
        case Moment::Date:
            return v.date();
        case Moment::DateTime:
            return v.dateTime();
        case Moment::Time:
            return QTime::fromString(
                t, t.size() == 8 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
        case Moment::None:
            break;
    }
    return t;
}

// The sheet columns of `count` values laid from `first` along `row`: a value goes into the
// first cell of a merge and steps over the cells the merge covers, so that a name column of
// two merged cells, as forms draw it, takes one value and the next value its own column.
std::vector<int> blockColumns(const xlsx::Sheet& s, int row, int first, int count) {
    std::vector<xlsx::Range> across;
    for (const xlsx::Range& m : s.merges()) {
        if (m.first.row <= row && row <= m.last.row && m.last.col > first) {
            across.push_back(m);
        }
    }
    std::vector<int> out;
    for (int col = first; int(out.size()) < count && col <= xlsx::kLastColumn; ++col) {
        const bool covered = std::any_of(across.begin(), across.end(), [&](const xlsx::Range& m) {
            return m.first.col < col && col <= m.last.col;
        });
        if (!covered) {
            out.push_back(col);
        }
    }
    return out;
}

}  // namespace

// Whether a column holds moments of one kind, decided value by value.
class MomentColumn {
public:
    void see(const db::Value& v) {
        if (none_ || (v.isText() && v.text().isEmpty())) {
            return;
        }
        const Moment m = momentOf(v);
        kind_ = !kind_ || *kind_ == m ? m : Moment::None;
        none_ = kind_ == Moment::None;
    }
    // A value read as the engine holds it is made only when its length could be a moment's.
    void see(const db::StreamedRow& r, int j) {
        if (none_) {
            return;
        }
        const std::size_t n = r.type(j) == db::StreamedRow::Type::Text ? r.bytes(j).size() : 1;
        if (n == 5 || n == 8 || n == 10 || n == 19 || n == 0) {
            see(r.value(j));
        } else {
            kind_ = Moment::None;
            none_ = true;
        }
    }
    Moment kind() const { return kind_.value_or(Moment::None); }

private:
    std::optional<Moment> kind_;
    bool none_ = false;
};

struct CExportTableToExcel::Block {
    db::Rows rows;
    // When not empty, the rows are not held: they are read from this statement as they are
    // written, `count` of them.
    QString sql;
    std::size_t count = 0;
    std::size_t size() const { return sql.isEmpty() ? rows.size() : count; }
    int formatLine = -1;          // the FormatLine column, -1 when none
    std::vector<Moment> moments;  // per column: dates, dates with time or times, or none
    int row = 0;
    int col = 0;
    QString table;  // the table or the tag, as the user is told of it
};

CExportTableToExcel::CExportTableToExcel(db::Database& db, const XValue& templateName,
                                         const XValue& date, const db::ReadBounds& bounds)
    : db_(db), bounds_(bounds) {
    for (int i = 0; i < 12; ++i) {
        m_amontharray[i] = monthNames().at(i).toLower();
        m_amontharray_ok[i] = monthNamesGenitive().at(i).toLower();
    }
    for (int i = 0; i < 7; ++i) {
        m_aweekarray[i] = weekdayNames().at(i).toLower();
    }
    if (templateName.isText() && !templateName.text().isEmpty()) {
        m_cnametemplates = templateName.text();
    }
    m_dcurdate = date.isDate() ? date.date() : QDate::currentDate();
    // The program folder is the current folder; the drive's root of the original is a
    // folder under it.
    m_cpathtotemplates = paths::programFolder();
    m_cpathtooutput = QDir(paths::programFolder()).filePath(QStringLiteral("Отчёты Excel"));
    if (!m_cpathtooutput.isEmpty() && !QFileInfo::exists(m_cpathtooutput)) {
        QDir().mkpath(m_cpathtooutput);
    }
    m_cnameexel = defaultOutputName();
    m_atext.assign(ntextsize, QString());
    m_alist.assign(ntextsize, QString());
    m_alistteg.reserve(m_nlisttegmax);
    m_asheetscountnumshablon.fill(-1);
    m_asheetscountnuminsert.fill(-1);
    m_asheetscountdelta.fill(-1);
}

CExportTableToExcel::~CExportTableToExcel() = default;

// ---------------------------------------------------------------- values

void CExportTableToExcel::SetPath(const XValue& templates, const XValue& output,
                                  const XValue& base) {
    // The forms name their folders as stored, in either case ("Выходные формы", "Выходные
    // Формы"): the folder that exists under another spelling is the one meant, so that one
    // folder holds every report.
    auto folder = [](const QString& stored) {
        const QString f = trimFolder(stored);
        return f.isEmpty() ? f : paths::local(f);
    };
    if (templates.isText()) {
        m_cpathtotemplates = folder(templates.text());
    }
    if (output.isText()) {
        m_cpathtooutput = folder(output.text());
    }
    if (base.isText()) {
        m_cpathtobase = folder(base.text());
    }
}

void CExportTableToExcel::SetName(const XValue& templateName, const XValue& outputName) {
    if (templateName.isText()) {
        m_cnametemplates = templateName.text();
    }
    m_cnameexel = outputName.isText() ? outputName.text() : defaultOutputName();
}

bool CExportTableToExcel::SetCurDate(const XValue& date) {
    if (!date.isDate()) {
        return false;
    }
    m_dcurdate = date.date();
    return true;
}

QString CExportTableToExcel::renderNumber(double v, int width, int decimals, QChar point) const {
    // A field too narrow loses decimals first; the whole part is never cut.
    QString s;
    for (int d = std::max(0, decimals); d >= 0; --d) {
        s = QString::number(roundHalfAway(v, d), 'f', d);
        if (s.size() <= width) {
            break;
        }
    }
    if (point != u'.') {
        s.replace(u'.', point);
    }
    return s;
}

bool CExportTableToExcel::SetText(int n, const XValue& value, const XValue& width,
                                  const XValue& decimals) {
    if (n < 1 || n > ntextsize) {
        return false;
    }
    QString t;
    switch (value.kind()) {
        case XValue::Kind::Logical:
            t = value.logical() ? QStringLiteral("Да") : QStringLiteral("Нет");
            break;
        case XValue::Kind::Date:
            t = value.date().isValid() ? value.date().toString(QStringLiteral("dd/MM/yy"))
                                       : QStringLiteral("/  /");
            break;
        case XValue::Kind::Number:
            if (width.isNumber() && decimals.isNumber()) {
                t = renderNumber(value.number(), int(width.number()), int(decimals.number()), u'.');
            } else {
                t = QString::number(roundHalfAway(value.number(), 0), 'f', 0);
            }
            break;
        case XValue::Kind::Text:
            t = value.text().trimmed();
            break;
        default:
            t = QStringLiteral("Ошибка, тип данных ") + value.typeCode();
    }
    t.remove(QStringLiteral("<TEXT%1>").arg(n));
    m_atext[n - 1] = t.trimmed();
    return true;
}

bool CExportTableToExcel::SetList(int n, const XValue& value, const XValue& width) {
    if (width.isNumber() && width.number() > 0) {
        m_ilistsize = int(width.number());
    }
    if (n < 1 || n > ntextsize) {
        return false;
    }
    QString t =
        value.isText() ? value.text() : QString::number(roundHalfAway(value.number(), 0), 'f', 0);
    t.remove(QStringLiteral("<LIST%1>").arg(n));
    m_alist[n - 1] = t.trimmed();
    return true;
}

bool CExportTableToExcel::SetMaxTEXT(const XValue& count) {
    if (!count.isNumber() || int(count.number()) <= ntextsize) {
        return false;
    }
    ntextsize = int(count.number());
    m_atext.resize(ntextsize);
    m_alist.resize(ntextsize);
    return true;
}

bool CExportTableToExcel::Set_Teg_Param(const XValue& tag, const XValue& value, const XValue& p1,
                                        const XValue& p2) {
    if (!tag.isText()) {
        return false;
    }
    QString v;
    switch (value.kind()) {
        case XValue::Kind::Text:
            v = value.text();
            break;
        case XValue::Kind::Number:
            v = renderNumber(value.number(), 10, p1.isNumber() ? int(p1.number()) : 0, u',');
            break;
        case XValue::Kind::Logical:
            if (value.logical()) {
                v = p1.isText() ? p1.text() : QStringLiteral("Да");
            } else {
                v = p2.isText() ? p2.text() : QStringLiteral("Нет");
            }
            break;
        case XValue::Kind::Date:
            v = GetDateStr(p1.isText() ? p1 : XValue("d0.mm.YY"), value);
            break;
        case XValue::Kind::Null:
            v = QStringLiteral("   <Ж>__NULL__</Ж>   ");
            break;
        default:
            return false;
    }
    m_alistteg.resize(m_nlisttegindex);
    m_alistteg.emplace_back(tag.text(), v);
    ++m_nlisttegindex;
    if (m_nlisttegindex >= m_nlisttegmax) {
        m_nlisttegmax += 10;
    }
    return true;
}

bool CExportTableToExcel::Set_Teg_List_Param(const XValue& pattern, const XValue& settings,
                                             const XValue& value, const XValue& p1,
                                             const XValue& p2) {
    if (!pattern.isText() || pattern.text().isEmpty()) {
        return false;
    }
    QString tag = pattern.text();
    if (!settings.isText() || settings.text().isEmpty() || !tag.contains(u'#') || !value.isText()) {
        return Set_Teg_Param(QString(tag).remove(u'#'), value, p1, p2);
    }
    int nStart = 1, nFinish = 1, nStep = 1, nStrLeng = -1;
    for (const QString& item : settings.text().split(u',')) {
        int eq = item.indexOf(u'=');
        if (eq < 0) {
            continue;
        }
        QString key = item.left(eq).trimmed().toLower();
        int v = leadingNumber(QStringView(item).mid(eq + 1));
        if (key == u"nstart") {
            nStart = v;
        } else if (key == u"nfinish") {
            nFinish = v;
        } else if (key == u"nstep") {
            nStep = v;
        } else if (key == u"nstrleng") {
            nStrLeng = v;
        }
    }
    if (nStep <= 0) {
        nStep = 1;  // a step that never advances would never end
    }
    QStringList words = value.text().split(u' ', Qt::SkipEmptyParts);
    int next = 0;
    bool first = true;
    for (int i = nStart - 1; i <= nFinish; i += nStep) {
        QString piece;
        if (nStrLeng > 0 && i == nFinish) {
            for (; next < words.size(); ++next) {
                piece += words[next] + u' ';
            }
        } else if (nStrLeng > 0) {
            while (next < words.size() &&
                   (piece.isEmpty() || (piece + words[next]).size() < nStrLeng)) {
                piece += words[next++] + u' ';
            }
            if (piece.isEmpty()) {
                piece = QStringLiteral(" ");
            }
        } else if (first) {
            piece = value.text();
        }
        QString name =
            first ? QString(tag).remove(u'#') : QString(tag).replace(u'#', QString::number(i));
        Set_Teg_Param(name, piece, p1, p2);
        first = false;
    }
    return true;
}

void CExportTableToExcel::SetListTegIndex(const XValue& count) {
    if (count.isNumber()) {
        m_nlisttegindex = std::clamp(int(count.number()), 0, int(m_alistteg.size()));
        m_alistteg.resize(m_nlisttegindex);
    }
}

void CExportTableToExcel::SetEnableNull(const XValue& on, const XValue& zeroText) {
    m_beneblenull = !on.isEmpty() || on.isText();
    if (on.isText()) {
        m_beneblenull = !on.text().isEmpty();
    }
    if (zeroText.isText()) {
        m_enable_str = zeroText.text();
    }
}

void CExportTableToExcel::SetMarkTable(const XValue& offsets, const XValue& colour) {
    m_cmarktable = offsets.isText() ? offsets.text() : QString();
    m_imarktablecolor =
        colour.isEmpty() ? QStringLiteral("100,100,100") : QString::number(colour.number(), 'f', 0);
}

QString CExportTableToExcel::text(int n) const {
    return n >= 1 && n <= ntextsize ? m_atext[n - 1] : QString();
}

QString CExportTableToExcel::list(int n) const {
    return n >= 1 && n <= ntextsize ? m_alist[n - 1] : QString();
}

// ---------------------------------------------------------------- text services

int CExportTableToExcel::iGetCount(const XValue& start, const XValue& step) {
    int old = m_icount;
    if (start.isNumber()) {
        m_icount = int(start.number());
    } else {
        m_icount += (step.isNumber() ? int(step.number()) : 0) + 1;
    }
    return old;
}

QString CExportTableToExcel::cSetNumToStr(const XValue& number, const XValue& decimals,
                                          const XValue& sign, const XValue& separator) const {
    int dec = decimals.isNumber() && int(decimals.number()) != 0 ? int(decimals.number()) : 2;
    dec = std::clamp(dec, 0, 9);
    QString point = sign.isText() && !sign.text().isEmpty() ? sign.text() : QStringLiteral(",");
    QString sep = separator.isText() ? separator.text() : QStringLiteral(" ");
    double v = number.isNumber() || number.kind() == XValue::Kind::Money ? number.number() : 0;
    QString out;
    if (v == 0) {
        out = u'0' + point + QString(dec, u'0');
    } else {
        QString digits = QString::number(roundHalfAway(std::fabs(v), dec), 'f', dec);
        QString whole = dec > 0 ? digits.left(digits.indexOf(u'.')) : digits;
        QString frac = dec > 0 ? digits.mid(digits.indexOf(u'.') + 1) : QString();
        QString grouped;
        for (int i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) {
                grouped += sep;
            }
            grouped += whole[i];
        }
        out = (v < 0 ? QStringLiteral("-") : QString()) + grouped + point + frac;
    }
    return out.size() < 20 ? out.rightJustified(20, u' ') : out;
}

QString CExportTableToExcel::GetDateStr(const XValue& mask, const XValue& date) const {
    QString m = mask.isText() ? mask.text() : QString();
    m.remove(QStringLiteral("<DATE>="));
    QDate d = date.isDate() ? date.date() : m_dcurdate;
    static const char* const codes[] = {"DD", "dd", "d0", "mm", "MM1", "MM2", "YY", "yy"};
    if (!d.isValid()) {
        for (const char* c : codes) {
            m.replace(QLatin1String(c), QStringLiteral(" "));
        }
        return m;
    }
    m.replace(QLatin1String("DD"), m_aweekarray[d.dayOfWeek() - 1]);
    m.replace(QLatin1String("dd"), QString::number(d.day()));
    m.replace(QLatin1String("d0"), QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')));
    m.replace(QLatin1String("mm"), QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')));
    m.replace(QLatin1String("MM1"), m_amontharray[d.month() - 1]);
    m.replace(QLatin1String("MM2"), m_amontharray_ok[d.month() - 1]);
    m.replace(QLatin1String("YY"), QString::number(d.year()));
    m.replace(QLatin1String("yy"),
              QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0')));
    return m;
}

QString CExportTableToExcel::GetPropis(const XValue& amount, const XValue& kopecks) const {
    Money m;
    if (amount.kind() == XValue::Kind::Money) {
        m = amount.money();
    } else if (amount.isNumber()) {
        m = Money::fromDouble(amount.number());
    }
    bool withKopecks = !(kopecks.isNumber() && kopecks.number() == 0);
    return propis(m, withKopecks);
}

// ---------------------------------------------------------------- names and folders

QString CExportTableToExcel::templateBaseName() const {
    QString name = m_cnametemplates;
    name = name.mid(std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/')) + 1);
    // Our templates are .xlsx: their names end before ".xls" as the older ones did before
    // ".xlt".
    int cut = name.lastIndexOf(QLatin1String(".xlt"), -1, Qt::CaseInsensitive);
    if (cut < 0) {
        cut = name.lastIndexOf(QLatin1String(".xls"), -1, Qt::CaseInsensitive);
    }
    return cut < 0 ? QString() : name.left(cut);
}

QString CExportTableToExcel::defaultOutputName() const {
    QDate d = m_dcurdate.isValid() ? m_dcurdate : QDate::currentDate();
    return GetDateStr(XValue("yymmd0 "), d) + templateBaseName();
}

QString CExportTableToExcel::templatePath() const {
    return shell::templateFile(m_cpathtotemplates, m_cnametemplates);
}

bool CExportTableToExcel::openTemplate() {
    QString path = templatePath();
    QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        ui::messageBox(QStringLiteral("Нет файла шаблона  \"%1\"  !!!").arg(shown),
                       ui::kOk + ui::kIconStop, QStringLiteral(" Ошибка"));
        return false;
    }
    QString error;
    auto wb = xlsx::Workbook::open(path, &error);
    if (!wb) {
        ui::messageBox(
            QStringLiteral("Невозможно открыть шаблон  \"%1\"  !!!\n%2").arg(shown, error),
            ui::kOk + ui::kIconStop, QStringLiteral(" Ошибка"));
        return false;
    }
    m_oexel = std::move(wb);
    m_savedpath.clear();
    return true;
}

ExcelResult CExportTableToExcel::failedOpening(bool giveHeld) {
    ui::messageBox(QStringLiteral("Не открываеться файл шаблона :( \n(%1)")
                       .arg(QDir::toNativeSeparators(templatePath())),
                   ui::kOk, QString());
    // ExportToExel alone hands back the workbook of an earlier export; the others fail.
    ExcelResult r;
    if (giveHeld) {
        r.ok = m_oexel != nullptr;
        r.workbook = m_oexel.get();
    }
    return r;
}

void CExportTableToExcel::countSheets() {
    // Counted once; a template opened again by the same object has no copies in it yet.
    if (m_oexel && (m_nsheetscount == 0 || m_nsheetscount > m_oexel->sheetCount())) {
        m_nsheetscount = m_oexel->sheetCount();
    }
}

// ---------------------------------------------------------------- the tag pass

void CExportTableToExcel::tagPass(int sheetNo, FilledCells* filled,
                                  const std::function<bool(int, int)>& skip) {
    xlsx::Sheet s = m_oexel->sheet(sheetNo);
    const auto kept = [&](int row, int col) { return !skip || !skip(row, col); };
    // Every tag but a user's own begins with "<": the cells that hold one, with their
    // contents kept as each rewrite leaves them, so that a sheet is read once, not once for
    // every tag registered.
    const auto templateTagged = [&] {
        std::vector<std::pair<xlsx::CellRef, QString>> out =
            s.contentsContaining(QStringLiteral("<"));
        std::erase_if(out, [&](const auto& cell) { return !kept(cell.first.row, cell.first.col); });
        return out;
    };
    std::vector<std::pair<xlsx::CellRef, QString>> tagged = templateTagged();
    const bool anyTagged = !tagged.empty();
    const auto plainCells = [&](const QString& tag) {
        std::vector<xlsx::CellRef> out = cellsContaining(s, tag);
        std::erase_if(out, [&](const xlsx::CellRef& c) { return !kept(c.row, c.col); });
        return out;
    };
    // The cells of `tagged` that hold `needle` now.
    auto holding = [&](const QString& needle) {
        std::vector<xlsx::CellRef> out;
        for (const auto& [c, text] : tagged) {
            if (text.contains(needle)) {
                out.push_back(c);
            }
        }
        return out;
    };
    // A value goes into its cell as a mark that no tag matches, so that a later step does not
    // take a tag that the user typed in a name or a purpose for one of the template's; the
    // marks become their values once every step has run.
    std::vector<QString> values;
    const auto mark = [&](const QString& value) {
        QString m{QChar(kValueMarkOpen)};
        for (QChar digit : QString::number(values.size())) {
            m += QChar(kValueMarkDigit + digit.digitValue());
        }
        values.push_back(value);
        return m + QChar(kValueMarkClose);
    };
    // The cells that the pass wrote: the rows that took a text in place of a tag grow, for a
    // long name in a wrapped cell would be cut at the row's border.
    FilledCells written;
    auto rewriteCell = [&](const xlsx::CellRef& c,
                           const std::function<QString(const QString&)>& change) {
        rewrite(s, c.row, c.col, change);
        written.insert({c.row, c.col});
    };
    // A tagged cell rewritten: its content as it now stands.
    auto rewriteTagged = [&](const xlsx::CellRef& c,
                             const std::function<QString(const QString&)>& change) {
        rewriteCell(c, change);
        for (auto& [at, text] : tagged) {
            if (at.row == c.row && at.col == c.col) {
                text = s.content(c.row, c.col);
                break;
            }
        }
    };
    if (!tagged.empty()) {
        // 1 and 2: dates by mask, the object's date and today's.
        for (const auto& c : holding(QStringLiteral("<DATE>="))) {
            rewriteTagged(c, [&](const QString& t) { return GetDateStr(t, m_dcurdate); });
        }
        for (const auto& c : holding(QStringLiteral("<DATE1>="))) {
            rewriteTagged(c, [&](const QString& t) {
                return GetDateStr(QString(t).remove(QStringLiteral("<DATE1>=")),
                                  QDate::currentDate());
            });
        }
        // 3: text slots, each cell read once, left to right.
        std::vector<QString> slotMarks(ntextsize);
        const auto textSlots = [&](const QString& t) {
            QString out;
            int i = 0;
            while (true) {
                int at = t.indexOf(QLatin1String("<TEXT"), i);
                if (at < 0) {
                    out += QStringView(t).mid(i);
                    break;
                }
                out += QStringView(t).mid(i, at - i);
                int close = t.indexOf(u'>', at + 5);
                if (close < 0) {
                    i = at + 5;  // "<TEXT" without ">" goes
                    continue;
                }
                int n = leadingNumber(QStringView(t).mid(at + 5, close - at - 5));
                if (n >= 1 && n <= ntextsize) {
                    const QString value = m_atext[n - 1].trimmed();
                    if (!value.isEmpty()) {
                        if (slotMarks[n - 1].isEmpty()) {
                            slotMarks[n - 1] = mark(value);
                        }
                        out += slotMarks[n - 1];
                    }
                }
                i = close + 1;
            }
            return out;
        };
        for (const auto& c : holding(QStringLiteral("<TEXT"))) {
            rewriteTagged(c, textSlots);
        }
    }
    // 4: user tags in the order of their registration; the first registration wins.
    for (int k = 0; k < m_nlisttegindex; ++k) {
        const auto& [tag, value] = m_alistteg[k];
        if (tag.isEmpty()) {
            continue;
        }
        const bool plain = !tag.contains(u'<');
        if (!plain && tagged.empty()) {
            continue;
        }
        const QString valueMark = mark(value);
        const auto replace = [&](const QString& t) { return QString(t).replace(tag, valueMark); };
        for (const auto& c : plain ? plainCells(tag) : holding(tag)) {
            rewriteTagged(c, replace);
        }
    }
    FilledCells lists;
    if (!tagged.empty()) {
        // 5: list slots, one piece per cell from the tag's cell to the right.
        static const QRegularExpression listTag(QStringLiteral("<LIST([0-9]+)>"));
        for (const auto& c : holding(QStringLiteral("<LIST"))) {
            if (lists.contains({c.row, c.col})) {
                continue;  // written over by an earlier list
            }
            QString t = s.content(c.row, c.col);
            int slot = 0;
            for (auto it = listTag.globalMatch(t); it.hasNext();) {
                int n = it.next().captured(1).toInt();
                if (n >= 1 && n <= ntextsize) {
                    slot = n;
                    break;
                }
            }
            QString value = slot ? m_alist[slot - 1] : QString();
            lists.insert({c.row, c.col});
            written.insert({c.row, c.col});
            if (value.isEmpty()) {
                s.clear(c.row, c.col);
                continue;
            }
            int width = std::max(1, m_ilistsize);
            for (int p = 0, col = c.col; p < value.size(); p += width, ++col) {
                s.setText(c.row, col, value.mid(p, width));
                lists.insert({c.row, col});
                written.insert({c.row, col});
            }
        }
        // 6: format lines are registered and their tags cleared; the pieces of a list are
        // what the list slot holds, not tags.
        for (int n = 1; n <= 10; ++n) {
            // The first cell, row by row, whose whole content is the tag (A1 searched last).
            const QString tag = QStringLiteral("<FormatLine%1>").arg(n);
            std::optional<xlsx::CellRef> found;
            for (const auto& [c, text] : tagged) {
                if (text == tag && !lists.contains({c.row, c.col})) {
                    found = c;
                    if (c.row != 1 || c.col != 1) {
                        break;
                    }
                }
            }
            if (found) {
                s.clear(found->row, found->col);
                m_aformatline[n] = {found->row, sheetNo};
                m_bactivformatline = true;
            }
        }
    }
    // The marks become the values they stand for. In the text of a formula ("...") a value
    // has its quotes doubled: one quote of a name would end the text there and leave a
    // formula that no spreadsheet program reads.
    if (!values.empty()) {
        bool formula = false;
        const auto expand = [&](const QString& t) {
            QString out;
            bool quoted = false;
            for (int i = 0; i < t.size(); ++i) {
                if (t[i] != QChar(kValueMarkOpen)) {
                    quoted = quoted != (formula && t[i] == u'"');
                    out += t[i];
                    continue;
                }
                std::size_t index = 0;
                while (++i < t.size() && t[i] != QChar(kValueMarkClose)) {
                    index = index * 10 + std::size_t(t[i].unicode() - kValueMarkDigit);
                }
                if (index < values.size()) {
                    out += quoted ? QString(values[index]).replace(u'"', QStringLiteral("\"\""))
                                  : values[index];
                }
            }
            return out;
        };
        for (const auto& [row, col] : written) {
            if (!lists.contains({row, col}) &&
                s.content(row, col).contains(QChar(kValueMarkOpen))) {
                formula = !s.formula(row, col).isEmpty();
                rewrite(s, row, col, expand);
            }
        }
    }
    // A sheet without a "<" (a filled block's thousands of cells) took only plain tags.
    std::set<int> rows;
    for (const auto& [row, col] : written) {
        if (anyTagged && !lists.contains({row, col})) {
            rows.insert(row);
        }
    }
    for (int row : rows) {
        s.growRowHeights(row, row);
    }
    if (filled) {
        filled->insert(written.begin(), written.end());
    }
}

void CExportTableToExcel::applyFontTags(int sheetNo) {
    xlsx::Sheet s = m_oexel->sheet(sheetNo);
    const std::vector<xlsx::CellRef> tagged = s.cellsContaining(QStringLiteral("<"));
    if (tagged.empty()) {
        return;
    }
    struct Tag {
        const char* text;
        std::function<void(xlsx::Font&)> apply;
    };
    auto style = [](bool bold, bool italic) {
        return [=](xlsx::Font& f) {
            f.bold = bold;
            f.italic = italic;
        };
    };
    auto underline = [](xlsx::Underline u) { return [=](xlsx::Font& f) { f.underline = u; }; };
    const std::vector<Tag> tags = {
        {"<ШрРазмер=", {}},
        {"<Об>", style(false, false)},
        {"<Кур>", style(false, true)},
        {"<Ж>", style(true, false)},
        {"<ЖКур>", style(true, true)},
        {"<Зач>", [](xlsx::Font& f) { f.strike = true; }},
        {"<Под0>", underline(xlsx::Underline::None)},
        {"<Под1>", underline(xlsx::Underline::Single)},
        {"<Под2>", underline(xlsx::Underline::Double)},
        {"<Под3>", underline(xlsx::Underline::SingleAccounting)},
        {"<Под4>", underline(xlsx::Underline::DoubleAccounting)},
    };
    for (const Tag& tag : tags) {
        const QString open = QString::fromUtf8(tag.text);
        const bool sizeTag = tag.apply == nullptr;
        bool stop = false;
        // Cells with the tag in another letter case only are left as they are.
        for (const auto& c : tagged) {
            if (!s.content(c.row, c.col).contains(open)) {
                continue;
            }
            xlsx::RichText runs = s.richText(c.row, c.col);
            QString text;
            std::vector<xlsx::Font> fonts;
            for (const auto& r : runs) {
                text += r.text;
                fonts.insert(fonts.end(), r.text.size(), r.font);
            }
            bool changed = false;
            while (true) {
                int at = text.indexOf(open);
                if (at < 0) {
                    break;
                }
                QString opening = open;
                std::function<void(xlsx::Font&)> apply = tag.apply;
                if (sizeTag) {
                    int close = text.indexOf(u'>', at + open.size());
                    if (close < 0) {
                        stop = true;
                        break;
                    }
                    QString size = text.mid(at + open.size(), close - at - open.size());
                    opening = text.mid(at, close - at + 1);
                    double pt = size.trimmed().toDouble();
                    apply = [pt](xlsx::Font& f) {
                        if (pt > 0) {
                            f.size = pt;
                        }
                    };
                }
                QString closing = QStringLiteral("</") + opening.mid(1);
                int end = text.indexOf(closing, at + opening.size());
                int last = end < 0 ? int(text.size()) : end;
                for (int i = at; i < last; ++i) {
                    apply(fonts[i]);
                }
                if (end >= 0) {
                    text.remove(end, closing.size());
                    fonts.erase(fonts.begin() + end, fonts.begin() + end + closing.size());
                }
                text.remove(at, opening.size());
                fonts.erase(fonts.begin() + at, fonts.begin() + at + opening.size());
                changed = true;
            }
            if (changed) {
                xlsx::RichText out;
                for (int i = 0; i < text.size(); ++i) {
                    if (!out.empty() && out.back().font == fonts[i]) {
                        out.back().text += text[i];
                    } else {
                        out.push_back({QString(text[i]), fonts[i]});
                    }
                }
                s.setRichText(c.row, c.col, out);
            }
            if (stop) {
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- table blocks

void CExportTableToExcel::reportTemplateError(const xlsx::Sheet& s, const QString& tag,
                                              const QString& cause) const {
    ui::messageBox(QStringLiteral("Ошибка в шаблоне  \"%1\"  !!!\nЛист \"%2\", тег %3\n%4")
                       .arg(QFileInfo(templatePath()).fileName(), s.name(), tag, cause),
                   ui::kOk + ui::kIconStop, QStringLiteral(" Ошибка"));
}

namespace {

// A failure of the database itself (busy, damaged, unreadable, out of reach) is the
// session's to tell and to act on, whatever statement met it; anything else that a
// template's query meets is the template's fault.
bool databaseTrouble(const db::DbError& e) {
    switch (e.number) {
        case 1:
        case 108:
        case 109:
        case 130:
        case 1104:
        case 1705:
        case 2091:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool CExportTableToExcel::loadBlock(xlsx::Sheet& s, int k, const QStringList& names, Block* b,
                                    bool stream) {
    m_ctagtablename = k == 0 ? QString() : QString::number(k);
    const QString selectTag = kTableSelect + m_ctagtablename + QStringLiteral(">=");
    const QString nameTag = kTableName + m_ctagtablename + QStringLiteral(">=");
    const QString poleTag = kTablePole + m_ctagtablename + QStringLiteral(">=");
    const QString sortTag = kTableSort + m_ctagtablename + QStringLiteral(">=");
    // The four tags of the block found in one reading of the sheet, each where a search for
    // the tag followed by anything would stop.
    const std::vector<std::optional<xlsx::CellRef>> at =
        firstBeginning(s, {selectTag, nameTag, poleTag, sortTag});
    std::optional<db::Rows> rows;
    bool selected = false;
    if (auto c = at[0]) {
        selected = true;
        QString query = s.content(c->row, c->col).remove(selectTag).toLower();
        query.remove(QStringLiteral("select"));
        s.setText(c->row, c->col, nameTag);
        b->table = selectTag;
        std::optional<db::DbError> refused;
        {
            const db::ErrorHandler outer = db_.errorHandler();
            ErrorHandlerScope own(db_, [&](const db::DbError& e, const std::source_location& at) {
                if (!databaseTrouble(e)) {
                    refused = e;
                } else if (outer) {
                    outer(e, at);
                }
            });
            rows = db_.queryReadOnly(QStringLiteral("SELECT ") + query, {}, bounds_);
        }
        if (refused) {
            reportTemplateError(s, selectTag,
                                QStringLiteral("Запрос не выполнен:\n%1").arg(refused->message));
        }
    } else if (auto c = at[1]) {
        QString table = s.content(c->row, c->col).remove(nameTag).trimmed();
        if (table.isEmpty() && k < names.size()) {
            table = names[k].trimmed();
        }
        if (table.isEmpty()) {
            table = m_cselected;
        }
        b->table = table;
        QString fields, order;
        if (auto p = at[2]) {
            fields = s.content(p->row, p->col).remove(poleTag);
            s.clear(p->row, p->col);
        }
        if (auto p = at[3]) {
            order = s.content(p->row, p->col).remove(sortTag);
            s.clear(p->row, p->col);
        }
        // The names come from a file: each must be a table and columns of it, and is
        // quoted into the statement, never pasted.
        // A print's block most often reads a cursor of its own: the few cursors are asked
        // before the hundreds of tables.
        if (table.isEmpty() || !(db_.cursorExists(table) || db_.tableExists(table))) {
            reportTemplateError(s, nameTag, QStringLiteral("Нет таблицы \"%1\"").arg(table));
        } else {
            // Asked for only when the template names fields or an order: a print of hundreds
            // of sheets fills hundreds of blocks, and the question costs a lock of the
            // database file each time.
            std::optional<QStringList> columns;
            auto column = [&](const QString& name) -> QString {
                if (!columns) {
                    columns = db_.columnsOf(table);
                }
                for (const QString& c : *columns) {
                    if (c.compare(name, Qt::CaseInsensitive) == 0) {
                        return db::Database::quoteName(c);
                    }
                }
                return {};
            };
            QStringList select, sort;
            bool bad = false;
            for (const QString& f : fields.split(u',', Qt::SkipEmptyParts)) {
                QString q = column(f.trimmed());
                bad = bad || q.isEmpty();
                select << q;
            }
            for (const QString& item : order.split(u',', Qt::SkipEmptyParts)) {
                QStringList parts = item.simplified().split(u' ');
                QString q = column(parts.value(0));
                QString dir = parts.value(1).toUpper();
                bad = bad || q.isEmpty() || parts.size() > 2 ||
                      !(dir.isEmpty() || dir == u"ASC" || dir == u"DESC");
                sort << (dir.isEmpty() ? q : q + u' ' + dir);
            }
            if (bad) {
                reportTemplateError(
                    s, nameTag,
                    QStringLiteral("Неверные поля или порядок: \"%1\" \"%2\"").arg(fields, order));
            } else {
                QString sql = QStringLiteral("SELECT ") +
                              (select.isEmpty() ? QStringLiteral("*") : select.join(u',')) +
                              QStringLiteral(" FROM ") + db::Database::quoteName(table);
                if (!sort.isEmpty()) {
                    sql += QStringLiteral(" ORDER BY ") + sort.join(u',');
                }
                if (stream) {
                    b->sql = sql;
                } else {
                    rows = db_.query(sql);
                }
            }
        }
    } else {
        return false;
    }
    // A query's tag became a name tag, which another name tag may stand before; a name tag
    // is where it was found.
    const std::optional<xlsx::CellRef> tag = selected ? s.find(nameTag + u'*', false) : at[1];
    b->row = tag ? tag->row : 1;
    b->col = tag ? tag->col : 1;
    if (rows) {
        b->rows = std::move(*rows);
    }
    // Dates are stored as text; a column is one of dates when every value it has is a date.
    std::vector<MomentColumn> kinds;
    if (!b->sql.isEmpty()) {
        // A first reading counts the rows and tells the kinds, holding none of them.
        const bool read = db_.forEachRow(b->sql, {}, [&](const db::StreamedRow& r) {
            if (b->count++ == 0) {
                for (int j = 0; j < r.columnCount(); ++j) {
                    b->rows.columns << r.name(j);
                }
                kinds.resize(std::size_t(r.columnCount()));
            }
            for (int j = 0; j < int(kinds.size()); ++j) {
                kinds[std::size_t(j)].see(r, j);
            }
        });
        if (!read) {
            b->sql.clear();  // told by the handler; the block is left empty
            b->count = 0;
            b->rows.columns.clear();
        }
    } else {
        kinds.resize(std::size_t(b->rows.columns.size()));
        for (const auto& r : b->rows.data) {
            for (std::size_t j = 0; j < kinds.size(); ++j) {
                kinds[j].see(r[j]);
            }
        }
    }
    b->moments.clear();
    for (const MomentColumn& k : kinds) {
        b->moments.push_back(k.kind());
    }
    b->formatLine = -1;
    for (int i = 0; i < b->rows.columns.size(); ++i) {
        if (b->rows.columns[i].compare(QLatin1String("FormatLine"), Qt::CaseInsensitive) == 0) {
            b->formatLine = i;
        }
    }
    return true;
}

void CExportTableToExcel::markColumns(xlsx::Sheet& s, int row, int col) {
    if (m_cmarktable.trimmed().isEmpty() || m_imarktablecolor.isEmpty()) {
        return;
    }
    for (const QString& m : m_cmarktable.split(u' ', Qt::SkipEmptyParts)) {
        for (int r = row; r <= row + 3; ++r) {
            s.setFillIndexed(r, col + m.toInt(), 15);
        }
    }
}

void CExportTableToExcel::shiftFormatLines(int sheet, int below, int count) {
    for (int n = 1; n <= 10; ++n) {
        if (m_aformatline[n].sheet == sheet && m_aformatline[n].row > below) {
            m_aformatline[n].row += count;
        }
    }
}

const CExportTableToExcel::FormatLine* CExportTableToExcel::formatLineOf(
    const Block& b, const std::vector<db::Value>& row) const {
    if (!m_bactivformatline || b.formatLine < 0) {
        return nullptr;
    }
    const int v = int(row[b.formatLine].integer());
    if (v < 1 || v > 10 || m_aformatline[v].row < 0) {
        return nullptr;  // 0 and numbers without a format line keep the block's format
    }
    return &m_aformatline[v];
}

void CExportTableToExcel::applyFormatLines(xlsx::Sheet& s, int firstRow, const Block& b,
                                           std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < std::min(to, b.rows.size()); ++i) {
        if (const FormatLine* f = formatLineOf(b, b.rows.data[i])) {
            s.copyRowFormat(m_oexel->sheet(f->sheet), f->row, firstRow + int(i));
        }
    }
}

void CExportTableToExcel::removeFormatLines() {
    for (int n = 1; n <= 10; ++n) {
        FormatLine f = m_aformatline[n];
        if (f.row < 0) {
            continue;
        }
        m_oexel->sheet(f.sheet).deleteRows(std::max(1, f.row - 1), f.row > 1 ? 3 : 2);
        m_aformatline[n] = {};
        for (int m = n + 1; m <= 10; ++m) {
            if (m_aformatline[m].sheet == f.sheet && m_aformatline[m].row > f.row + 1) {
                m_aformatline[m].row -= 3;
            }
        }
    }
}

void CExportTableToExcel::refuseBlock(const xlsx::Sheet& s, const QString& table) {
    ui::messageBox(QStringLiteral("Таблица \"%1\" не помещается на листе \"%2\" шаблона  \"%3\": "
                                  "её строки сдвинули бы заполненные ячейки за последнюю "
                                  "строку листа (%4).\nКнига не сохранена.")
                       .arg(table, s.name(), QFileInfo(templatePath()).fileName(),
                            QString::number(xlsx::kLastRow)),
                   ui::kOk + ui::kIconStop, QStringLiteral(" Ошибка"));
    m_blockrefused = true;
}

bool CExportTableToExcel::writeFast(xlsx::Sheet& s, Block& b) {
    const int n = int(b.size());
    const int T = b.row, L = b.col;
    if (n == 0) {
        s.clear(T, L);
        applyFormatLines(s, T, b);
        return true;
    }
    const int values = int(b.rows.columns.size()) - (b.formatLine >= 0 ? 1 : 0);
    const std::vector<int> columns = blockColumns(s, T, L, values);
    m_filledblock = {T, n, L, columns.empty() ? L : columns.back(), n > 3 ? n - 3 : 0};
    s.setText(T, L, QStringLiteral(" "));
    markColumns(s, T, L);
    // Each line is laid out in sheet columns from L; the cells that merges cover stay empty.
    const int width = columns.empty() ? 0 : columns.back() - L + 1;
    auto lineOf = [&](const std::vector<db::Value>& row) {
        std::vector<xlsx::CellValue> line(width, std::monostate());
        int k = 0;  // the FormatLine column is dropped and those after it move left
        for (int j = 0; j < int(row.size()) && k < int(columns.size()); ++j) {
            if (j == b.formatLine) {
                continue;
            }
            xlsx::CellValue& cell = line[columns[k++] - L];
            const db::Value& v = row[j];
            bool zero =
                (v.isInteger() || v.isReal()) ? v.real() == 0 : (v.isText() && v.text() == u"0");
            if (m_beneblenull && zero) {
                cell = m_enable_str;
            } else if (b.moments[j] != Moment::None) {
                if (!v.text().isEmpty()) {
                    cell = momentValue(v, b.moments[j]);
                }
            } else if (v.isInteger() || v.isReal()) {
                cell = v.real();
            } else {
                cell = v.text().trimmed();
            }
        }
        return line;
    };
    // The template's first row takes the first line and its last two the last two lines;
    // the lines between go into rows streamed below the first, which never stand in the
    // sheet's tree, so a block of any length holds one row in memory.
    std::unique_ptr<xlsx::RowWriter> middle;
    if (n > 3) {
        middle = s.streamRows(T, n - 3);
        if (!middle) {
            return false;  // a workbook with a block refused is not saved
        }
        shiftFormatLines(s.index(), T, n - 3);
    }
    int i = 0;
    auto put = [&](const std::vector<db::Value>& row) {
        if (i >= n) {
            return;
        }
        const FormatLine* f = formatLineOf(b, row);
        if (middle && i >= 1 && i < n - 2) {
            if (f) {
                const xlsx::Sheet from = m_oexel->sheet(f->sheet);
                middle->add(L, lineOf(row), &from, f->row);
            } else {
                middle->add(L, lineOf(row));
            }
        } else {
            s.writeBlock(T + i, L, {lineOf(row)});
            if (f) {
                s.copyRowFormat(m_oexel->sheet(f->sheet), f->row, T + i);
            }
        }
        ++i;
    };
    if (b.sql.isEmpty()) {
        for (const auto& row : b.rows.data) {
            put(row);
        }
    } else {
        std::vector<db::Value> row;
        db_.forEachRow(b.sql, {}, [&](const db::StreamedRow& r) {
            row.clear();
            for (int j = 0; j < r.columnCount(); ++j) {
                row.push_back(r.value(j));
            }
            put(row);
        });
    }
    if (middle) {
        middle->finish();
        s.fitRowHeights(T, T);
        s.fitRowHeights(T + n - 2, T + n);
    } else {
        s.fitRowHeights(T, T + 3);
    }
    return true;
}

bool CExportTableToExcel::writeCellByCell(xlsx::Sheet& s, Block& b) {
    const int n = int(b.rows.size());
    const int T = b.row, L = b.col;
    s.setText(T, L, QStringLiteral(" "));
    markColumns(s, T, L);
    if (n == 0) {
        applyFormatLines(s, T, b);
        return true;
    }
    if (n > 3) {
        if (!s.insertCopies(T + 1, T + 1, n - 3)) {
            return false;  // a workbook with a block refused is not saved
        }
        shiftFormatLines(s.index(), T, n - 3);
    }
    // Its sheet column is kept for the FormatLine column, which is left as it is.
    const std::vector<int> columns = blockColumns(s, T, L, int(b.rows.columns.size()));
    m_filledblock = {T, n, L, columns.empty() ? L : columns.back(), n > 3 ? n - 3 : 0};
    for (int i = 0; i < n; ++i) {
        const auto& row = b.rows.data[i];
        for (int j = 0; j < int(row.size()) && j < int(columns.size()); ++j) {
            if (j == b.formatLine) {
                continue;
            }
            const db::Value& v = row[j];
            const int r = T + i, c = columns[j];
            if (b.moments[j] != Moment::None) {
                if (v.text().isEmpty()) {
                    s.setText(r, c, m_enable_str);
                } else {
                    s.setValue(r, c, momentValue(v, b.moments[j]));
                }
            } else if (v.isInteger() || v.isReal()) {
                if (m_beneblenull && v.real() == 0) {
                    s.setText(r, c, m_enable_str);
                } else {
                    s.setNumber(r, c, v.real());
                }
            } else if (v.isNull()) {
                s.clear(r, c);
            } else {
                s.setText(r, c, v.text().trimmed());
            }
        }
    }
    applyFormatLines(s, T, b);
    // Every row of the block, as the fast way fits them: a long name is never cut.
    s.fitRowHeights(T, n > 3 ? T + n : T + 3);
    return true;
}

bool CExportTableToExcel::fillTable(int sheetNo, int k, const QStringList& names, bool cellByCell) {
    xlsx::Sheet s = m_oexel->sheet(sheetNo);
    Block b;
    if (!loadBlock(s, k, names, &b, !cellByCell)) {
        return false;
    }
    m_lastblock = {sheetNo, b.row};
    if (!(cellByCell ? writeCellByCell(s, b) : writeFast(s, b))) {
        refuseBlock(s, b.table);
    }
    return true;
}

int CExportTableToExcel::fillTablesFrom(int first, int last, const QStringList& names,
                                        bool cellByCell) {
    int k = 0;
    while (true) {
        bool found = false;
        for (int sh = first; sh <= last && !found; ++sh) {
            m_oexel->selectSheet(sh);
            found = fillTable(sh, k, names, cellByCell);
        }
        if (!found) {
            return k;
        }
        ++k;
        m_ntagtablenamenum = k + 1;
    }
}

// ---------------------------------------------------------------- exports

ExcelResult CExportTableToExcel::ExportToExel(bool cellByCell, bool keepHidden, bool handOver) {
    if (!openTemplate()) {
        return failedOpening(true);
    }
    countSheets();
    for (int sh = 1; sh <= m_nsheetscount; ++sh) {
        FilledCells filled;
        tagPass(sh, &filled);
        m_filledblock = {};
        fillTable(sh, 0, {}, cellByCell);
        // The second pass reads the template's text alone: neither what the first one put in
        // (moved down with the rows the block put in) nor the block's rows.
        const FilledBlock block = m_filledblock;
        FilledCells moved;
        for (const auto& [row, col] : filled) {
            moved.insert({row > block.row ? row + block.inserted : row, col});
        }
        tagPass(sh, nullptr, [&](int row, int col) {
            return moved.contains({row, col}) ||
                   (row >= block.row && row < block.row + block.rows && col >= block.col &&
                    col <= block.lastCol);
        });
        m_oexel->selectSheet(sh);
    }
    removeFormatLines();
    return finish(keepHidden, handOver);
}

ExcelResult CExportTableToExcel::ExportTablesToExel(const QString& tableNames, bool cellByCell,
                                                    bool keepHidden, bool handOver) {
    if (!openTemplate()) {
        return failedOpening(false);
    }
    countSheets();
    for (int sh = 1; sh <= m_nsheetscount; ++sh) {
        tagPass(sh);
    }
    fillTablesFrom(1, m_nsheetscount, tableNames.split(u','), cellByCell);
    removeFormatLines();
    return finish(keepHidden, handOver);
}

ExcelResult CExportTableToExcel::lAddList(const QString& tableNames, bool cellByCell,
                                          bool keepHidden) {
    const QStringList names = tableNames.split(u',');
    if (!m_oexel) {
        if (!openTemplate()) {
            return failedOpening(false);
        }
        countSheets();
        m_asheetscountmax = 0;
        for (int sh = 1; sh <= m_nsheetscount && m_asheetscountmax < 10; ++sh) {
            xlsx::Sheet s = m_oexel->sheet(sh);
            auto c = s.find(QStringLiteral("<COPY>=*"), true);
            if (!c) {
                continue;
            }
            int d = leadingNumber(QStringView(s.content(c->row, c->col)).mid(7));
            s.clear(c->row, c->col);
            int pattern = m_oexel->copySheet(sh, m_oexel->sheetCount());
            xlsx::Sheet p = m_oexel->sheet(pattern);
            QString name = p.name();
            p.setName(name.left(std::max<qsizetype>(0, name.size() - 3)) + QStringLiteral("(1)"));
            int i = m_asheetscountmax++;
            m_asheetscountnumshablon[i] = pattern;
            m_asheetscountnuminsert[i] = sh + d;
            m_asheetscountdelta[i] = d;
        }
        for (int sh = 1; sh <= m_nsheetscount; ++sh) {
            tagPass(sh);
        }
        fillTablesFrom(1, m_nsheetscount, names, cellByCell);
        removeFormatLines();
    } else {
        for (int i = 0; i < m_asheetscountmax; ++i) {
            // After the last page the patterns are gone: there is nothing to copy.
            if (m_asheetscountnumshablon[i] < 1 ||
                m_asheetscountnumshablon[i] > m_oexel->sheetCount()) {
                continue;
            }
            int inserted =
                m_oexel->copySheet(m_asheetscountnumshablon[i], m_asheetscountnuminsert[i]);
            for (int j = 0; j < m_asheetscountmax; ++j) {
                if (m_asheetscountnumshablon[j] >= inserted) {
                    ++m_asheetscountnumshablon[j];
                }
                // An insert position at the new sheet is meant to follow it: only those after move.
                if (j != i && m_asheetscountnuminsert[j] > inserted) {
                    ++m_asheetscountnuminsert[j];
                }
            }
            m_asheetscountnuminsert[i] = inserted + m_asheetscountdelta[i];
            ++m_nsheetscount;
            tagPass(inserted);
            for (int k = 0; fillTable(inserted, k, names, cellByCell); ++k) {
            }
            removeFormatLines();
            m_oexel->selectSheet(inserted);
        }
    }
    if (!keepHidden) {
        // The patterns go before the last page is saved.
        dropPatternSheets();
    }
    return finish(keepHidden, false);
}

void CExportTableToExcel::dropPatternSheets() {
    while (m_oexel && m_oexel->sheetCount() > m_nsheetscount) {
        m_oexel->deleteSheet(m_oexel->sheetCount());
    }
}

ExcelResult CExportTableToExcel::finish(bool keepHidden, bool handOver) {
    if (m_blockrefused) {
        m_blockrefused = false;
        return {};  // told when the block was refused
    }
    ExcelResult r{true, m_oexel.get(), {}};
    if (handOver) {
        QString path;
        if (!saveExcelFile(true, &path)) {
            return {};
        }
        r.path = path;
        m_oexel.reset();
        r.workbook = nullptr;
        return r;
    }
    if (!keepHidden) {
        if (!saveExcelFile(false, nullptr)) {
            return {};
        }
        m_oexel->selectSheet(1);
        r.shown = show();
        r.workbook = m_oexel.get();
    }
    return r;
}

ExcelResult CExportTableToExcel::SaveAndShow() {
    if (!saveExcelFile(false, nullptr)) {
        return {};
    }
    const bool shown = show();
    return {true, m_oexel.get(), m_savedpath, shown};
}

ExcelResult CExportTableToExcel::Save() {
    if (!saveExcelFile(false, nullptr)) {
        return {};
    }
    return {true, m_oexel.get(), m_savedpath, false};
}

bool CExportTableToExcel::saveExcelFile(bool handOver, QString* handedPath) {
    if (!m_oexel) {
        return false;
    }
    // Sheets selected together (Set_RightFooter) stay so: printing from the shown workbook
    // then prints every one of them.
    bool allSelected = true;
    for (int i = 1; i <= m_oexel->sheetCount() && allSelected; ++i) {
        allSelected = m_oexel->sheetSelected(i);
    }
    if (!allSelected) {
        m_oexel->selectSheet(1);
    }
    auto in = [&](const QString& name) {
        return m_cpathtooutput.isEmpty() ? name : QDir(m_cpathtooutput).filePath(name);
    };
    // A default name never replaces an older workbook: "-1", "-2" ... after the date.
    const bool given = m_cnameexel.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive) ||
                       m_cnameexel.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
    if (!given) {
        QDate d = m_dcurdate.isValid() ? m_dcurdate : QDate::currentDate();
        for (int i = 1; QFileInfo::exists(in(workbookFileName(m_cnameexel))); ++i) {
            m_cnameexel = GetDateStr(XValue("yymmd0"), d) + u'-' + QString::number(i) + u' ' +
                          templateBaseName();
        }
    }
    for (int sh = 1; sh <= m_oexel->sheetCount(); ++sh) {
        applyFontTags(sh);
    }
    if (!m_cpathtooutput.isEmpty()) {
        QDir().mkpath(m_cpathtooutput);
    }
    SavedWorkbook saved = saveReplacing(*m_oexel, m_cpathtooutput, workbookFileName(m_cnameexel));
    if (!saved.saved) {
        m_oexel.reset();  // closed without saving, as the user chose
        return false;
    }
    m_savedpath = saved.path;
    if (handedPath) {
        // A default name comes back without the extension that saving added to it.
        *handedPath = given ? saved.path : saved.path.left(saved.path.size() - 5);
    }
    (void)handOver;
    return true;
}

bool CExportTableToExcel::show() {
    return !m_savedpath.isEmpty() && showSavedWorkbook(m_savedpath);
}

bool CExportTableToExcel::DelLine(const XValue& sheet, const XValue& row, const XValue& count) {
    if (!sheet.isNumber() || !row.isNumber() || !m_oexel) {
        return false;
    }
    int sh = int(sheet.number());
    if (sh < 1 || sh > m_oexel->sheetCount()) {
        return false;
    }
    int n = count.isNumber() ? int(count.number()) : 0;
    m_oexel->sheet(sh).deleteRows(int(row.number()), n + 1);
    return true;
}

bool CExportTableToExcel::Set_RightFooter() {
    if (m_oexel) {
        m_oexel->selectAllSheets();
    }
    return true;
}

}  // namespace vorn::shell
