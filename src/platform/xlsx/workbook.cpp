#include "platform/xlsx/workbook.h"

#include "platform/write_refusal.h"
#include "platform/xlsx/refs.h"
#include "platform/xlsx/workbook_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringMatcher>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>

namespace vorn::xlsx {

namespace {

constexpr unsigned kParse =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
const char* const kSheetType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
const char* const kWorkbookType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
const char* const kSheetRel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

QString dirOf(const QString& part) {
    int slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

QString relsOf(const QString& part) {
    return dirOf(part) + QStringLiteral("_rels/") + part.mid(dirOf(part).size()) +
           QStringLiteral(".rels");
}

QString resolve(const QString& base, const QString& target) {
    if (target.startsWith(u'/')) {
        return target.mid(1);
    }
    return QDir::cleanPath(base + target);
}

bool loadXml(pugi::xml_document& doc, const QByteArray& data) {
    return doc.load_buffer(data.constData(), size_t(data.size()), kParse, pugi::encoding_utf8);
}

// Written straight into the part's bytes: a register's sheets come to many megabytes, and a
// string between would be copied once more.
struct BytesWriter : pugi::xml_writer {
    QByteArray out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), qsizetype(size));
    }
};

QByteArray saveXml(const pugi::xml_document& doc) {
    BytesWriter w;
    doc.save(w, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(w.out);
}

// What pugixml makes of a part at most, counted in one pass over its bytes without parsing
// them: every element, CDATA section or declaration opens with "<" ("</" closes one), every
// attribute has its "=" and every text follows a ">". The elements named c, row and si are
// counted apart.
struct XmlCount {
    qint64 nodes = 0, cells = 0, rows = 0, strings = 0;
};

XmlCount countXml(const QByteArray& xml) {
    XmlCount n;
    const char* p = xml.constData();
    const char* const end = p + xml.size();
    for (; p < end; ++p) {
        if (*p == '=') {
            ++n.nodes;
        } else if (*p == '>') {
            n.nodes += p + 1 < end && p[1] != '<';
        } else if (*p == '<' && p + 1 < end && p[1] != '/') {
            ++n.nodes;
            const char* name = p + 1;
            const char* e = name;
            while (e < end && *e != '>' && *e != '/' && *e != ' ' && *e != '\t' && *e != '\n' &&
                   *e != '\r') {
                ++e;
            }
            const std::string_view tag(name, std::size_t(e - name));
            n.cells += tag == "c";
            n.rows += tag == "row";
            n.strings += tag == "si";
        }
    }
    return n;
}

}  // namespace

std::string toStd(const QString& s) {
    return s.toStdString();
}
QString fromStd(const char* s) {
    return QString::fromUtf8(s);
}

double xmlNumber(const char* text, double fallback) {
    if (!text) {
        return fallback;
    }
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') {
        ++text;
    }
    if (*text == '+') {
        ++text;
    }
    double v = 0;
    const auto res = std::from_chars(text, text + std::strlen(text), v);
    return res.ec == std::errc() || res.ec == std::errc::result_out_of_range ? v : fallback;
}

std::string xmlNumberText(double v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

namespace {

bool isHex(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether an escape _xHHHH_ begins at `i`.
bool escapeAt(QStringView text, qsizetype i) {
    return i + 6 < text.size() && text[i] == u'_' && text[i + 1] == u'x' && isHex(text[i + 2]) &&
           isHex(text[i + 3]) && isHex(text[i + 4]) && isHex(text[i + 5]) && text[i + 6] == u'_';
}

// Whether another program could read an escape at `i`: LibreOffice takes one to four
// hexadecimal digits between "_x" and "_" (as in _x1F_), where the form itself has four.
bool readsAsEscape(QStringView text, qsizetype i) {
    if (i + 3 >= text.size() || text[i] != u'_' || text[i + 1] != u'x') {
        return false;
    }
    qsizetype j = i + 2;
    while (j < text.size() && j < i + 6 && isHex(text[j])) {
        ++j;
    }
    return j > i + 2 && j < text.size() && text[j] == u'_';
}

bool escaped(char16_t u) {
    return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF;
}

QString unescapedText(const QString& text) {
    if (!text.contains(QLatin1String("_x"))) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (escapeAt(text, i)) {
            // A NUL, which no cell can hold, is left as written rather than end a text early.
            const char16_t code = QStringView(text).mid(i + 2, 4).toUShort(nullptr, 16);
            if (code != 0) {
                out += QChar(code);
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace

std::string xmlText(const QString& text) {
    const bool plain = std::none_of(text.begin(), text.end(),
                                    [&](QChar c) { return escaped(c.unicode()) || c == u'_'; });
    if (plain) {
        return toStd(text);
    }
    QString out;
    out.reserve(text.size() + 14);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (escaped(u) || (u == u'_' && readsAsEscape(text, i))) {
            static const char digits[] = "0123456789ABCDEF";
            out += QLatin1String("_x");
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += QLatin1Char(digits[(u >> shift) & 0xF]);
            }
            out += u'_';
        } else {
            out += text[i];
        }
    }
    return toStd(out);
}

QString textOfXml(const char* xml) {
    return unescapedText(fromStd(xml));
}

std::string nodeXml(pugi::xml_node n) {
    StringWriter w;
    n.print(w, "", pugi::format_raw, pugi::encoding_utf8);
    return w.out;
}

// ---------------------------------------------------------------- fonts

Font parseFont(pugi::xml_node font, const char* nameTag) {
    Font f;
    auto flag = [&](const char* tag) {
        auto n = font.child(tag);
        if (!n) {
            return false;
        }
        auto v = n.attribute("val");
        return !v || (std::string(v.value()) != "0" && std::string(v.value()) != "false");
    };
    f.bold = flag("b");
    f.italic = flag("i");
    f.strike = flag("strike");
    f.outline = flag("outline");
    f.shadow = flag("shadow");
    if (auto u = font.child("u")) {
        std::string v = u.attribute("val") ? u.attribute("val").value() : "single";
        f.underline = v == "double"             ? Underline::Double
                      : v == "singleAccounting" ? Underline::SingleAccounting
                      : v == "doubleAccounting" ? Underline::DoubleAccounting
                      : v == "none"             ? Underline::None
                                                : Underline::Single;
    }
    f.vertAlign = fromStd(font.child("vertAlign").attribute("val").value());
    f.size = xmlNumber(font.child("sz").attribute("val").value());
    for (auto a : font.child("color").attributes()) {
        f.color.emplace_back(fromStd(a.name()), fromStd(a.value()));
    }
    f.name = fromStd(font.child(nameTag).attribute("val").value());
    f.family = font.child("family").attribute("val").as_int(0);
    f.charset = font.child("charset").attribute("val").as_int(-1);
    f.scheme = fromStd(font.child("scheme").attribute("val").value());
    return f;
}

void writeFont(pugi::xml_node p, const Font& f, const char* nameTag) {
    auto val = [&](const char* tag, const std::string& v) {
        p.append_child(tag).append_attribute("val").set_value(v.c_str());
    };
    if (f.bold) {
        p.append_child("b");
    }
    if (f.italic) {
        p.append_child("i");
    }
    if (f.strike) {
        p.append_child("strike");
    }
    if (f.outline) {
        p.append_child("outline");
    }
    if (f.shadow) {
        p.append_child("shadow");
    }
    switch (f.underline) {
        case Underline::None:
            break;
        case Underline::Single:
            p.append_child("u");
            break;
        case Underline::Double:
            val("u", "double");
            break;
        case Underline::SingleAccounting:
            val("u", "singleAccounting");
            break;
        case Underline::DoubleAccounting:
            val("u", "doubleAccounting");
            break;
    }
    if (!f.vertAlign.isEmpty()) {
        val("vertAlign", toStd(f.vertAlign));
    }
    if (f.size > 0) {
        val("sz", toStd(QString::number(f.size, 'g', 10)));
    }
    if (!f.color.empty()) {
        auto c = p.append_child("color");
        for (const auto& [k, v] : f.color) {
            c.append_attribute(toStd(k).c_str()).set_value(toStd(v).c_str());
        }
    }
    if (!f.name.isEmpty()) {
        val(nameTag, toStd(f.name));
    }
    if (f.family > 0) {
        val("family", std::to_string(f.family));
    }
    if (f.charset >= 0) {
        val("charset", std::to_string(f.charset));
    }
    if (!f.scheme.isEmpty()) {
        val("scheme", toStd(f.scheme));
    }
}

// ---------------------------------------------------------------- the workbook inside

void SheetData::index() {
    forgetCell();
    rows.clear();
    for (auto row : sheetData.children("row")) {
        rows[row.attribute("r").as_int()] = row;
    }
}

void SheetData::wrote(int row, int firstCol, int lastCol) {
    auto [it, added] = written.try_emplace(row, firstCol, lastCol);
    if (!added) {
        it->second.first = std::min(it->second.first, firstCol);
        it->second.second = std::max(it->second.second, lastCol);
    }
}

void SheetData::moved(int row, int col) {
    movedRow = std::min(movedRow, row);
    movedCol = std::min(movedCol, col);
}

bool SheetData::changed(const Range& r) const {
    if (r.last.row >= movedRow || r.last.col >= movedCol) {
        return true;
    }
    for (auto it = written.lower_bound(r.first.row); it != written.end() && it->first <= r.last.row;
         ++it) {
        if (it->second.first <= r.last.col && it->second.second >= r.first.col) {
            return true;
        }
    }
    return false;
}

QByteArray* Workbook::Impl::part(const QString& name) {
    for (auto& [n, data] : parts) {
        if (n == name) {
            return &data;
        }
    }
    return nullptr;
}

pugi::xml_node Workbook::Impl::cellXfs() {
    auto ss = styles.child("styleSheet");
    auto xfs = ss.child("cellXfs");
    if (!xfs) {
        xfs = ss.append_child("cellXfs");
        xfs.append_child("xf");
    }
    return xfs;
}

int Workbook::Impl::stringIndex(const QString& text) {
    if (auto it = sstPlain.constFind(text); it != sstPlain.constEnd()) {
        return *it;
    }
    pugi::xml_document tmp;
    auto t = tmp.append_child("t");
    if (!text.isEmpty() &&
        (text.front().isSpace() || text.back().isSpace() || text.contains(u'\n'))) {
        t.append_attribute("xml:space").set_value("preserve");
    }
    t.text().set(xmlText(text).c_str());
    int i = int(sst.size());
    sst.push_back(nodeXml(t));
    sstText.push_back(text);
    sstRich.push_back(false);
    sstPlain.insert(text, i);
    return i;
}

int Workbook::Impl::richIndex(const std::string& inner) {
    if (auto it = sstRichIndex.find(inner); it != sstRichIndex.end()) {
        return it->second;
    }
    pugi::xml_document tmp;
    std::string wrapped = "<si>" + inner + "</si>";
    tmp.load_buffer(wrapped.data(), wrapped.size(), kParse);
    QString plain;
    for (auto r : tmp.child("si").children("r")) {
        plain += textOfXml(r.child("t").text().get());
    }
    int i = int(sst.size());
    sst.push_back(inner);
    sstText.push_back(plain);
    sstRich.push_back(true);
    sstRichIndex[inner] = i;
    return i;
}

int Workbook::Impl::addUnique(pugi::xml_node parent, const char* child, const std::string& xml,
                              std::unordered_map<std::string, int>& index) {
    if (index.empty()) {
        int i = 0;
        for (auto n : parent.children(child)) {
            index.emplace(nodeXml(n), i++);
        }
    }
    if (auto it = index.find(xml); it != index.end()) {
        return it->second;
    }
    pugi::xml_document tmp;
    tmp.load_buffer(xml.data(), xml.size(), kParse);
    parent.append_copy(tmp.first_child());
    int i = int(std::distance(parent.children(child).begin(), parent.children(child).end())) - 1;
    index.emplace(xml, i);
    parent.attribute("count").set_value(i + 1);
    return i;
}

int Workbook::Impl::deriveXf(int xf, const std::function<void(pugi::xml_node)>& change) {
    auto xfs = cellXfs();
    pugi::xml_node base;
    int i = 0;
    for (auto n : xfs.children("xf")) {
        if (i++ == xf) {
            base = n;
            break;
        }
    }
    pugi::xml_document tmp;
    auto copy = base ? tmp.append_copy(base) : tmp.append_child("xf");
    change(copy);
    if (!copy.attribute("xfId")) {
        copy.append_attribute("xfId").set_value(0);
    }
    return addUnique(xfs, "xf", nodeXml(copy), xfIndex);
}

Font Workbook::Impl::fontOf(int xf) {
    if (auto it = fonts.find(xf); it != fonts.end()) {
        return it->second;
    }
    Font f = fontOfXf(xf);
    fonts[xf] = f;
    return f;
}

Font Workbook::Impl::fontOfXf(int xf) {
    int fontId = 0, i = 0;
    for (auto n : cellXfs().children("xf")) {
        if (i++ == xf) {
            fontId = n.attribute("fontId").as_int(0);
            break;
        }
    }
    i = 0;
    for (auto f : styles.child("styleSheet").child("fonts").children("font")) {
        if (i++ == fontId) {
            return parseFont(f, "name");
        }
    }
    Font f;
    f.name = QStringLiteral("Calibri");
    f.size = 11;
    return f;
}

QString Workbook::Impl::numFmtCode(int xf, int* id) {
    *id = 0;
    int i = 0;
    for (auto n : cellXfs().children("xf")) {
        if (i++ == xf) {
            *id = n.attribute("numFmtId").as_int(0);
            break;
        }
    }
    for (auto f : styles.child("styleSheet").child("numFmts").children("numFmt")) {
        if (f.attribute("numFmtId").as_int(-1) == *id) {
            return fromStd(f.attribute("formatCode").value());
        }
    }
    return {};
}

int Workbook::Impl::temporalXf(int xf) {
    if (auto it = temporalXfs.find(xf); it != temporalXfs.end()) {
        return it->second;
    }
    int id = 0;
    QString code = numFmtCode(xf, &id);
    int kind = 0;
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) {
        kind = kDatePart;
    } else if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) {
        kind = kTimePart;
    } else if (id == 22) {
        kind = kDatePart | kTimePart;
    } else if (!code.isEmpty()) {
        // Quoted text, colours and locales in brackets and escaped characters say nothing;
        // the elapsed hours of [h] do.
        static const QRegularExpression quoted(
            QStringLiteral("\"[^\"]*\"|\\[(?![hms]+\\])[^\\]]*\\]|\\\\."));
        code.remove(quoted);
        code = code.toLower();
        const bool time = code.contains(u'h') || code.contains(u's');
        const bool date =
            code.contains(u'd') || code.contains(u'y') || (code.contains(u'm') && !time);
        kind = (date ? kDatePart : 0) | (time ? kTimePart : 0);
    }
    temporalXfs[xf] = kind;
    return kind;
}

namespace {

// The key under which a name is looked up: the name with each character folded as a
// comparison without case folds it.
QString caselessKey(const QString& name) {
    QString key;
    key.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        const char32_t folded = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(folded)) {
            key += QChar(QChar::highSurrogate(folded));
            key += QChar(QChar::lowSurrogate(folded));
        } else {
            key += QChar(char16_t(folded));
        }
    }
    return key;
}

// Whether a formula may name `sheet` in a reference: every such reference has its "!" and
// spells the name, with an apostrophe doubled inside the quotes it then needs. The bytes of
// the XML are asked only for the "!", the text for the name. A formula
// that cannot is left as it is, which its rewriting would leave it too.
class SheetMention {
public:
    explicit SheetMention(QString sheet)
        : spelled_(sheet.replace(u'\'', QStringLiteral("''")), Qt::CaseInsensitive) {}
    bool in(const char* formula) const { return std::strchr(formula, '!') != nullptr; }
    bool in(const QString& formula) const { return spelled_.indexIn(formula) >= 0; }

private:
    QStringMatcher spelled_;
};

}  // namespace

void Workbook::Impl::Names::add(Name n) {
    byName[caselessKey(n.name)].push_back(list.size());
    list.push_back(std::move(n));
}

Workbook::Impl::Name* Workbook::Impl::Names::find(const QString& name, int sheet) {
    const auto at = byName.constFind(caselessKey(name));
    if (at == byName.constEnd()) {
        return nullptr;
    }
    Name* global = nullptr;
    for (const std::size_t i : *at) {
        Name& n = list[i];
        if (sheet != 0 && n.localSheet == sheet) {
            return &n;
        }
        if (n.localSheet == 0) {
            global = &n;
        }
    }
    return global;
}

Workbook::Impl::Names& Workbook::Impl::nameIndex() {
    if (names) {
        return *names;
    }
    Names& index = names.emplace();
    for (auto n : workbook.child("workbook").child("definedNames").children("definedName")) {
        Name entry;
        entry.node = n;
        entry.name = fromStd(n.attribute("name").value());
        entry.formula = fromStd(n.text().get());
        entry.localSheet =
            n.attribute("localSheetId") ? n.attribute("localSheetId").as_int() + 1 : 0;
        index.add(std::move(entry));
    }
    return index;
}

void Workbook::Impl::setFormula(Name& n, const QString& formula) {
    n.formula = formula;
    n.target.reset();
    n.node.text().set(toStd(formula).c_str());
}

void Workbook::Impl::shiftEverywhere(const QString& sheet, int at, int count, bool rows) {
    const SheetMention mention(sheet);
    for (auto& s : sheets) {
        const bool own = s->name.compare(sheet, Qt::CaseInsensitive) == 0;
        // Another sheet's formulas move only where they name the edited sheet.
        for (auto& [r, row] : s->rows) {
            if (!s->formulas) {
                break;
            }
            for (auto c : row.children("c")) {
                auto f = c.child("f");
                if (!f) {
                    continue;
                }
                if (*f.text().get() && (own || mention.in(f.text().get()))) {
                    QString old = fromStd(f.text().get());
                    if (own || mention.in(old)) {
                        QString now = rows ? shiftRows(old, s->name, sheet, at, count)
                                           : shiftColumns(old, s->name, sheet, at, count);
                        if (now != old) {
                            f.text().set(toStd(now).c_str());
                            s->edited();
                        }
                    }
                }
                if (auto ref = f.attribute("ref"); ref && s->name == sheet) {
                    if (auto rg = parseRange(fromStd(ref.value()))) {
                        if (auto m = shiftRange(*rg, at, count, rows)) {
                            ref.set_value(toStd(rangeName(*m)).c_str());
                            s->edited();
                        }
                    }
                }
            }
        }
        // The edited sheet's own rules move with their ranges (shiftSqrefs); another sheet's
        // keep their ranges, and their formulas follow the edited sheet's rows.
        if (!own) {
            shiftRuleFormulas(*s, sheet, at, count, rows);
        }
    }
    for (Name& n : nameIndex().list) {
        if (!mention.in(n.formula)) {
            continue;
        }
        // A defined name has no sheet of its own: its references always name their sheet.
        const QString now = rows ? shiftRows(n.formula, QString(), sheet, at, count)
                                 : shiftColumns(n.formula, QString(), sheet, at, count);
        if (now != n.formula) {
            setFormula(n, now);
        }
    }
}

void Workbook::Impl::renameEverywhere(const QString& from, const QString& to) {
    const SheetMention mention(from);
    for (auto& s : sheets) {
        if (!s->formulas) {
            continue;
        }
        for (auto& [r, row] : s->rows) {
            for (auto c : row.children("c")) {
                auto f = c.child("f");
                if (f && *f.text().get() && mention.in(f.text().get())) {
                    const QString old = fromStd(f.text().get());
                    if (mention.in(old)) {
                        const QString now = renameSheetRefs(old, from, to);
                        if (now != old) {
                            f.text().set(toStd(now).c_str());
                            s->edited();
                        }
                    }
                }
            }
        }
    }
    for (Name& n : nameIndex().list) {
        if (mention.in(n.formula)) {
            const QString now = renameSheetRefs(n.formula, from, to);
            if (now != n.formula) {
                setFormula(n, now);
            }
        }
    }
}

void Workbook::Impl::shiftDrawings(const SheetData& sheet, int at, int count) {
    QByteArray* rels = part(relsOf(sheet.part));
    if (!rels) {
        return;
    }
    pugi::xml_document r;
    loadXml(r, *rels);
    for (auto rel : r.child("Relationships").children("Relationship")) {
        if (!std::string(rel.attribute("Type").value()).ends_with("/drawing")) {
            continue;
        }
        QByteArray* drawing =
            part(resolve(dirOf(sheet.part), fromStd(rel.attribute("Target").value())));
        pugi::xml_document doc;
        if (!drawing || !loadXml(doc, *drawing)) {
            continue;
        }
        auto local = [](const char* name) {
            const char* colon = std::strchr(name, ':');
            return std::string(colon ? colon + 1 : name);
        };
        // Anchor rows count from 0; a picture pushed past the last row stays on it.
        const qint64 first = qint64(at) - 1;
        bool changed = false;
        for (auto anchor : doc.document_element().children()) {
            for (auto end : anchor.children()) {
                std::string which = local(end.name());
                if (which != "from" && which != "to") {
                    continue;
                }
                for (auto n : end.children()) {
                    if (local(n.name()) != "row") {
                        continue;
                    }
                    const qint64 row = n.text().as_llong();
                    const qint64 now = count > 0 ? std::min<qint64>(row + count, kLastRow - 1)
                                                 : std::max(first, row + count);
                    if (row >= first && now != row) {
                        n.text().set((long long)now);
                        changed = true;
                    }
                }
            }
        }
        // A drawing whose pictures all stay is kept as its writer wrote it.
        if (changed) {
            *drawing = saveXml(doc);
        }
    }
}

namespace {

std::string localName(const char* name) {
    const char* colon = std::strchr(name, ':');
    return std::string(colon ? colon + 1 : name);
}

// Each formula of a chart (its <c:f> references) through `rewrite`; the part is written again
// only when one changed. False when it is not XML.
bool rewriteChartFormulas(QByteArray& data, const std::function<QString(const QString&)>& rewrite) {
    pugi::xml_document doc;
    if (!loadXml(doc, data)) {
        return false;
    }
    bool changed = false;
    std::vector<pugi::xml_node> stack{doc.document_element()};
    while (!stack.empty()) {
        auto n = stack.back();
        stack.pop_back();
        for (auto ch : n.children()) {
            if (ch.type() == pugi::node_element) {
                stack.push_back(ch);
            }
        }
        if (localName(n.name()) != "f" || !*n.text().get()) {
            continue;
        }
        const QString old = fromStd(n.text().get());
        const QString now = rewrite(old);
        if (now != old) {
            n.text().set(toStd(now).c_str());
            changed = true;
        }
    }
    if (changed) {
        data = saveXml(doc);
    }
    return true;
}

// An anchor's row or column counted from 0, after rows or columns moved at `at` (from 1): one
// in the deleted span goes to its start, one pushed past the end stays on the last.
qint64 shiftAnchor(qint64 v, int at, int count, int last) {
    const qint64 first = qint64(at) - 1;
    if (v < first) {
        return v;
    }
    return count > 0 ? std::min<qint64>(v + count, last - 1) : std::max(first, v + count);
}

}  // namespace

QString Workbook::Impl::copyRelationship(const SheetData& sheet, const QString& id) {
    QByteArray* rels = part(relsOf(sheet.part));
    pugi::xml_document r;
    if (!rels || !loadXml(r, *rels)) {
        return {};
    }
    auto root = r.child("Relationships");
    pugi::xml_node found;
    std::set<std::string> taken;
    for (auto rel : root.children("Relationship")) {
        taken.insert(rel.attribute("Id").value());
        if (fromStd(rel.attribute("Id").value()) == id) {
            found = rel;
        }
    }
    if (!found) {
        return {};
    }
    std::string fresh;
    for (int n = 1; taken.contains(fresh = "rId" + std::to_string(n)); ++n) {
    }
    root.append_copy(found).attribute("Id").set_value(fresh.c_str());
    *rels = saveXml(r);
    return fromStd(fresh.c_str());
}

std::vector<QString> Workbook::Impl::relatedParts(const SheetData& sheet, const char* typeEnd) {
    std::vector<QString> out;
    QByteArray* rels = part(relsOf(sheet.part));
    if (!rels) {
        return out;
    }
    pugi::xml_document r;
    loadXml(r, *rels);
    for (auto rel : r.child("Relationships").children("Relationship")) {
        if (std::string(rel.attribute("Type").value()).ends_with(typeEnd) &&
            std::string(rel.attribute("TargetMode").value()) != "External") {
            out.push_back(resolve(dirOf(sheet.part), fromStd(rel.attribute("Target").value())));
        }
    }
    return out;
}

void Workbook::Impl::shiftSheetParts(const SheetData& sheet, int at, int count, bool rows) {
    const int last = rows ? kLastRow : kLastColumn;
    auto edit = [&](const QString& name, const std::function<bool(pugi::xml_document&)>& change) {
        QByteArray* data = part(name);
        pugi::xml_document doc;
        // A part another program wrote that is no well-formed XML is left as it is.
        if (data && loadXml(doc, *data) && change(doc)) {
            *data = saveXml(doc);
        }
    };
    // The cells whose comments went with their rows, counted from 0 as the boxes count them.
    std::set<std::pair<int, int>> gone;
    for (const QString& name : relatedParts(sheet, "/comments")) {
        edit(name, [&](pugi::xml_document& doc) {
            bool changed = false;
            auto list = doc.child("comments").child("commentList");
            for (auto c = list.first_child(); c;) {
                auto next = c.next_sibling();
                if (auto cell = parseRange(fromStd(c.attribute("ref").value()))) {
                    if (auto moved = shiftRange(*cell, at, count, rows)) {
                        if (!(*moved == *cell)) {
                            c.attribute("ref").set_value(toStd(rangeName(*moved)).c_str());
                            changed = true;
                        }
                    } else {
                        gone.insert({cell->first.row - 1, cell->first.col - 1});
                        list.remove_child(c);
                        changed = true;
                    }
                }
                c = next;
            }
            return changed;
        });
    }
    for (const QString& name : relatedParts(sheet, "/vmlDrawing")) {
        edit(name, [&](pugi::xml_document& doc) {
            bool changed = false;
            std::vector<pugi::xml_node> shapes;
            for (auto shape : doc.document_element().children()) {
                shapes.push_back(shape);
            }
            for (auto shape : shapes) {
                pugi::xml_node data;
                for (auto ch : shape.children()) {
                    if (localName(ch.name()) == "ClientData") {
                        data = ch;
                    }
                }
                if (!data) {
                    continue;
                }
                pugi::xml_node rowNode, colNode, anchorNode;
                for (auto ch : data.children()) {
                    const std::string n = localName(ch.name());
                    rowNode = n == "Row" ? ch : rowNode;
                    colNode = n == "Column" ? ch : colNode;
                    anchorNode = n == "Anchor" ? ch : anchorNode;
                }
                if (!rowNode || !colNode) {
                    continue;
                }
                const int row = rowNode.text().as_int(), col = colNode.text().as_int();
                if (gone.count({row, col})) {
                    shape.parent().remove_child(shape);
                    changed = true;
                    continue;
                }
                pugi::xml_node moving = rows ? rowNode : colNode;
                const qint64 v = moving.text().as_llong();
                if (v >= at - 1) {
                    moving.text().set((long long)(v + count));
                    changed = true;
                }
                // The box: left column, its offset, top row, its offset, right column ...
                if (anchorNode) {
                    QStringList parts = fromStd(anchorNode.text().get()).split(u',');
                    if (parts.size() == 8) {
                        const int moving[] = {rows ? 2 : 0, rows ? 6 : 4};
                        for (int i : moving) {
                            const qint64 now =
                                shiftAnchor(parts[i].trimmed().toLongLong(), at, count, last);
                            parts[i] = u' ' + QString::number(now);
                        }
                        anchorNode.text().set(toStd(parts.join(u',').trimmed()).c_str());
                        changed = true;
                    }
                }
            }
            return changed;
        });
    }
    for (const QString& name : relatedParts(sheet, "/table")) {
        edit(name, [&](pugi::xml_document& doc) {
            auto table = doc.child("table");
            auto ref = parseRange(fromStd(table.attribute("ref").value()));
            if (!ref) {
                return false;
            }
            auto moved = shiftRange(*ref, at, count, rows);
            if (!moved || *moved == *ref) {
                return false;  // a table whose every row went is left for the reader to drop
            }
            table.attribute("ref").set_value(toStd(rangeName(*moved)).c_str());
            if (auto filter = table.child("autoFilter").attribute("ref")) {
                if (auto f = parseRange(fromStd(filter.value()))) {
                    if (auto m = shiftRange(*f, at, count, rows)) {
                        filter.set_value(toStd(rangeName(*m)).c_str());
                    }
                }
            }
            // A deleted column of the table takes its column description along.
            if (!rows && count < 0 && at >= ref->first.col && at <= ref->last.col) {
                auto columns = table.child("tableColumns");
                int i = ref->first.col;
                for (auto c = columns.first_child(); c; ++i) {
                    auto next = c.next_sibling();
                    if (i >= at && i < at - count) {
                        columns.remove_child(c);
                    }
                    c = next;
                }
                columns.attribute("count").set_value(
                    int(std::distance(columns.children("tableColumn").begin(),
                                      columns.children("tableColumn").end())));
            }
            return true;
        });
    }
}

void Workbook::Impl::shiftCharts(const QString& sheet, int at, int count, bool rows) {
    const QByteArray named = sheet.toUtf8();
    for (auto& [name, data] : parts) {
        if (!name.contains(QLatin1String("/charts/")) || !name.endsWith(QLatin1String(".xml")) ||
            name.contains(QLatin1String("/_rels/")) || !data.contains(named)) {
            continue;
        }
        // A chart's references always name their sheet.
        rewriteChartFormulas(data, [&](const QString& f) {
            return rows ? shiftRows(f, QString(), sheet, at, count)
                        : shiftColumns(f, QString(), sheet, at, count);
        });
    }
}

// ---------------------------------------------------------------- opening and saving

namespace {

// A shared formula is written once and referred to by the cells that repeat it; once rows
// move and are copied, each cell needs its own. Every cell gets the formula as it reads
// at its place.
void unshareFormulas(SheetData& s) {
    struct Master {
        QString formula;
        int row, col;
    };
    std::map<int, Master> masters;
    for (auto& [r, row] : s.rows) {
        for (auto c : row.children("c")) {
            auto f = c.child("f");
            if (!f || std::string(f.attribute("t").value()) != "shared") {
                continue;
            }
            int si = f.attribute("si").as_int(-1);
            int col = colOf(c);
            if (*f.text().get()) {
                masters[si] = {fromStd(f.text().get()), r, col};
            } else if (auto m = masters.find(si); m != masters.end()) {
                f.text().set(
                    toStd(translate(m->second.formula, r - m->second.row, col - m->second.col))
                        .c_str());
            }
            f.remove_attribute("t");
            f.remove_attribute("si");
            f.remove_attribute("ref");
        }
    }
}

// The rows and cells of a sheet just read. A row or cell the writer left unnumbered is the
// one after the last, as a spreadsheet program reads it; a reference in lower case, with $
// or naming another row is written as the layer writes it. A number outside the sheet or a
// reference that is none refuses the workbook: every later step relies on them. So does a
// text cell naming a place the shared table of texts does not hold, which would otherwise
// read as an empty cell.
bool readCells(SheetData& s, std::size_t strings, QString* error) {
    int next = 1;
    for (auto row : s.sheetData.children("row")) {
        auto number = row.attribute("r");
        const int r = number ? parseRowNumber(number.value()).value_or(0) : next;
        if (r < 1 || r > kLastRow) {
            *error = QStringLiteral("лист \"%1\": строка \"%2\" вне листа (1..%3)")
                         .arg(s.name, number ? fromStd(number.value()) : QString::number(r),
                              QString::number(kLastRow));
            return false;
        }
        if (!number) {
            row.append_attribute("r").set_value(r);
        }
        next = r + 1;
        int col = 1;
        for (auto c : row.children("c")) {
            auto name = c.attribute("r");
            int cc = col;
            if (name) {
                auto ref = parseRef(std::string_view(name.value()));
                cc = ref ? ref->col : 0;
            }
            if (cc < 1 || cc > kLastColumn) {
                *error = QStringLiteral("лист \"%1\": ячейка \"%2\" вне листа (A1..%3)")
                             .arg(s.name, name ? fromStd(name.value()) : cellName(r, cc),
                                  cellName(kLastRow, kLastColumn));
                return false;
            }
            const std::string canonical = cellNameUtf8(r, cc);
            if (!name) {
                name = c.prepend_attribute("r");
            }
            if (canonical != name.value()) {
                name.set_value(canonical.c_str());
            }
            if (std::strcmp(c.attribute("t").value(), "s") == 0) {
                if (const auto v = c.child("v")) {
                    std::string_view text(v.text().get());
                    const auto from = text.find_first_not_of(" \t\r\n");
                    text = from == text.npos
                               ? std::string_view()
                               : text.substr(from, text.find_last_not_of(" \t\r\n") - from + 1);
                    std::size_t at = 0;
                    const auto [end, ec] =
                        std::from_chars(text.data(), text.data() + text.size(), at);
                    if (ec != std::errc() || end != text.data() + text.size() || at >= strings) {
                        *error = QStringLiteral(
                                     "лист \"%1\": ячейка \"%2\" ссылается на текст "
                                     "\"%3\", которого нет в таблице строк (%4)")
                                     .arg(s.name, fromStd(canonical.c_str()),
                                          fromStd(v.text().get()), QString::number(strings));
                        return false;
                    }
                }
            }
            s.formulas = s.formulas || c.child("f");
            col = cc + 1;
        }
    }
    s.index();
    return true;
}

// Cells of date type hold ISO 8601 text ("2024-03-05", "2024-03-05T10:30:00Z", "10:30:00"),
// which some writers use and older readers do not know. They are read as the numbers that
// every reader knows, shown as dates (or times) when their format shows none.
void readIsoDates(Workbook::Impl& d, SheetData& s) {
    const QDate base = d.date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    for (auto& [r, row] : s.rows) {
        for (auto c : row.children("c")) {
            if (std::strcmp(c.attribute("t").value(), "d") != 0) {
                continue;
            }
            const QString text = fromStd(c.child("v").text().get()).trimmed();
            QDate date;
            QTime time;
            if (text.contains(u'-')) {
                const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
                date = dt.isValid() ? dt.date() : QDate::fromString(text.left(10), Qt::ISODate);
                time = dt.isValid() ? dt.time() : QTime();
            } else {
                time = QTime::fromString(text.startsWith(u'T') ? text.mid(1) : text,
                                         Qt::ISODateWithMs);
            }
            c.remove_attribute("t");
            c.remove_child("v");
            if (!date.isValid() && !time.isValid()) {
                continue;  // no date at all: an empty cell, as a reader that cannot read it
            }
            const double days = (date.isValid() ? double(base.daysTo(date)) : 0.0) +
                                (time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0);
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf - 1, days);
            *res.ptr = 0;
            c.append_child("v").text().set(buf);
            const int xf = c.attribute("s").as_int(0);
            if (!d.isDateXf(xf)) {
                const int id = !date.isValid()                         ? 21
                               : time.isValid() && time != QTime(0, 0) ? 22
                                                                       : 14;
                const int shown = d.deriveXf(xf, [id](pugi::xml_node x) {
                    x.remove_attribute("numFmtId");
                    x.append_attribute("numFmtId").set_value(id);
                    x.remove_attribute("applyNumberFormat");
                    x.append_attribute("applyNumberFormat").set_value(1);
                });
                if (!c.attribute("s")) {
                    c.append_attribute("s");
                }
                c.attribute("s").set_value(shown);
            }
        }
    }
}

}  // namespace

namespace {

// Sheet numbers stay below the largest int, so that a copy's number (one more than the
// largest) is still one.
constexpr int kMaxSheetId = INT_MAX - 1;

// A number of the workbook's XML that names a sheet: digits only, from `least` to `most`.
bool identifier(const char* text, int least, int most) {
    const std::string_view t(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return !t.empty() && ec == std::errc() && end == t.data() + t.size() && t[0] != '-' &&
           value >= least && value <= most;
}

}  // namespace

Workbook::Workbook() : d(std::make_unique<Impl>()) {}
Workbook::~Workbook() = default;

std::unique_ptr<Workbook> Workbook::open(const QString& path, QString* error,
                                         const WorkbookLimits& limits) {
    QString dummy;
    if (!error) {
        error = &dummy;
    }
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("нет файла");
        return nullptr;
    }
    std::unique_ptr<Workbook> wb(new Workbook);
    Impl& d = *wb->d;
    ZipLimits zipLimits;
    zipLimits.maxEntry = limits.maxPart;
    zipLimits.maxTotal = limits.maxUnpacked;
    if (!readZip(path, &d.parts, error, zipLimits)) {
        return nullptr;
    }
    // Every part is counted before any is parsed, the ones read later too (drawings), and
    // pictures as well: a part's name does not tell that it is no XML. A picture adds about
    // one node for each hundred of its bytes.
    std::map<QString, XmlCount> counts;
    qint64 nodes = 0;
    for (const auto& [name, data] : d.parts) {
        nodes += (counts[name] = countXml(data)).nodes;
    }
    auto tooLarge = [&](qint64 limit, const char* what) {
        *error = QStringLiteral("книга слишком велика: больше %1 %2")
                     .arg(limit)
                     .arg(QString::fromUtf8(what));
        return nullptr;
    };
    if (nodes > limits.maxNodes) {
        return tooLarge(limits.maxNodes, "элементов разметки");
    }
    auto notWorkbook = [&](const QString& what) {
        *error = QStringLiteral("файл не является книгой xlsx (%1)").arg(what);
        return nullptr;
    };
    QByteArray* ct = d.part(QStringLiteral("[Content_Types].xml"));
    QByteArray* rootRels = d.part(QStringLiteral("_rels/.rels"));
    if (!ct || !rootRels || !loadXml(d.contentTypes, *ct)) {
        return notWorkbook(QStringLiteral("нет описания частей"));
    }
    pugi::xml_document rels;
    loadXml(rels, *rootRels);
    for (auto r : rels.child("Relationships").children("Relationship")) {
        if (std::string(r.attribute("Type").value()).ends_with("/officeDocument")) {
            d.workbookPart = resolve(QString(), fromStd(r.attribute("Target").value()));
        }
    }
    QByteArray* wbData = d.part(d.workbookPart);
    if (!wbData || !loadXml(d.workbook, *wbData)) {
        return notWorkbook(QStringLiteral("нет книги"));
    }
    d.workbookDir = dirOf(d.workbookPart);
    if (QByteArray* wr = d.part(relsOf(d.workbookPart))) {
        loadXml(d.workbookRels, *wr);
    }
    auto wbNode = d.workbook.child("workbook");
    d.date1904 = wbNode.child("workbookPr").attribute("date1904").as_bool(false);
    std::map<std::string, QString> targets;
    for (auto r : d.workbookRels.child("Relationships").children("Relationship")) {
        QString target = resolve(d.workbookDir, fromStd(r.attribute("Target").value()));
        std::string type = r.attribute("Type").value();
        targets[r.attribute("Id").value()] = target;
        if (type.ends_with("/styles")) {
            d.stylesPart = target;
        } else if (type.ends_with("/sharedStrings")) {
            d.sharedPart = target;
        }
    }
    if (QByteArray* st = d.stylesPart.isEmpty() ? nullptr : d.part(d.stylesPart)) {
        loadXml(d.styles, *st);
    }
    if (!d.styles.child("styleSheet")) {
        return notWorkbook(QStringLiteral("нет стилей"));
    }
    if (QByteArray* sh = d.sharedPart.isEmpty() ? nullptr : d.part(d.sharedPart)) {
        if (counts[d.sharedPart].strings > limits.maxStrings) {
            return tooLarge(limits.maxStrings, "текстов в таблице строк");
        }
        pugi::xml_document sst;
        loadXml(sst, *sh);
        for (auto si : sst.child("sst").children("si")) {
            std::string inner;
            for (auto ch : si.children()) {
                inner += nodeXml(ch);
            }
            bool rich = bool(si.child("r"));
            QString plain;
            if (rich) {
                for (auto r : si.children("r")) {
                    plain += textOfXml(r.child("t").text().get());
                }
            } else {
                plain = textOfXml(si.child("t").text().get());
            }
            int i = int(d.sst.size());
            d.sst.push_back(inner);
            d.sstText.push_back(plain);
            d.sstRich.push_back(rich);
            if (rich) {
                d.sstRichIndex.emplace(inner, i);
            } else if (!d.sstPlain.contains(plain)) {
                d.sstPlain.insert(plain, i);
            }
        }
    }
    // The numbers that name sheets: a sheet's own and the sheet of a local name. A writer
    // counts them from 1 and 0; one that no sheet could have, or that its copy could not go
    // past, is damage, and the arithmetic of a copy or a delete never sees it.
    int sheetNodes = 0;
    for (auto s : wbNode.child("sheets").children("sheet")) {
        ++sheetNodes;
        if (!identifier(s.attribute("sheetId").value(), 1, kMaxSheetId)) {
            return notWorkbook(QStringLiteral("лист \"%1\": неверный номер листа \"%2\"")
                                   .arg(fromStd(s.attribute("name").value()),
                                        fromStd(s.attribute("sheetId").value())));
        }
    }
    for (auto n : wbNode.child("definedNames").children("definedName")) {
        if (auto local = n.attribute("localSheetId");
            local && !identifier(local.value(), 0, sheetNodes - 1)) {
            return notWorkbook(
                QStringLiteral("имя \"%1\": неверный номер листа \"%2\"")
                    .arg(fromStd(n.attribute("name").value()), fromStd(local.value())));
        }
    }
    qint64 cells = 0, rows = 0;
    for (auto s : wbNode.child("sheets").children("sheet")) {
        auto data = std::make_unique<SheetData>();
        data->name = fromStd(s.attribute("name").value());
        data->relId = fromStd(s.attribute("r:id").value());
        auto it = targets.find(toStd(data->relId));
        if (it == targets.end()) {
            continue;
        }
        data->part = it->second;
        const XmlCount& count = counts[data->part];
        cells += count.cells;
        rows += count.rows;
        if (cells > limits.maxCells) {
            return tooLarge(limits.maxCells, "ячеек");
        }
        if (rows > limits.maxRows) {
            return tooLarge(limits.maxRows, "строк на листах");
        }
        QByteArray* bytes = d.part(data->part);
        if (!bytes || !loadXml(data->doc, *bytes)) {
            return notWorkbook(QStringLiteral("лист \"%1\" не читается").arg(data->name));
        }
        auto ws = data->doc.child("worksheet");
        data->sheetData = ws.child("sheetData");
        if (!data->sheetData) {
            auto anchor = ws.child("cols") ? ws.child("cols") : ws.child("sheetFormatPr");
            data->sheetData =
                anchor ? ws.insert_child_after("sheetData", anchor) : ws.prepend_child("sheetData");
        }
        if (!readCells(*data, d.sst.size(), error)) {
            return nullptr;
        }
        unshareFormulas(*data);
        readIsoDates(d, *data);
        d.sheets.push_back(std::move(data));
    }
    if (d.sheets.empty()) {
        *error = QStringLiteral("в книге нет ни одного листа");
        return nullptr;
    }
    return wb;
}

std::unique_ptr<Workbook> Workbook::create(const QString& sheetName) {
    // The smallest workbook that spreadsheet programs open without complaint.
    auto write = [](ZipEntries& parts, const char* name, const std::string& xml) {
        parts.emplace_back(QString::fromUtf8(name), QByteArray::fromStdString(xml));
    };
    ZipEntries parts;
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    write(parts, "[Content_Types].xml",
          head +
              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" "
              "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" +
              kWorkbookType +
              "\"/><Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + kSheetType +
              "\"/><Override PartName=\"/xl/styles.xml\" "
              "ContentType=\"application/"
              "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
              "<Override PartName=\"/xl/sharedStrings.xml\" "
              "ContentType=\"application/"
              "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>");
    write(parts, "_rels/.rels",
          head +
              "<Relationships "
              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
              "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    pugi::xml_document wbDoc;
    auto wbNode = wbDoc.append_child("workbook");
    wbNode.append_attribute("xmlns").set_value(
        "http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    wbNode.append_attribute("xmlns:r").set_value(
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    auto sh = wbNode.append_child("sheets").append_child("sheet");
    sh.append_attribute("name").set_value(toStd(sheetName).c_str());
    sh.append_attribute("sheetId").set_value(1);
    sh.append_attribute("r:id").set_value("rId1");
    write(parts, "xl/workbook.xml", head + nodeXml(wbNode));
    write(parts, "xl/_rels/workbook.xml.rels",
          head +
              "<Relationships "
              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"" +
              kSheetRel +
              "\" Target=\"worksheets/sheet1.xml\"/>"
              "<Relationship Id=\"rId2\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
              "styles\" Target=\"styles.xml\"/>"
              "<Relationship Id=\"rId3\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
              "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    write(parts, "xl/styles.xml",
          head +
              "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
              "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/>"
              "<family val=\"2\"/></font></fonts>"
              "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
              "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
              "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/>"
              "</border></borders>"
              "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
              "borderId=\"0\"/></cellStyleXfs>"
              "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
              "borderId=\"0\" xfId=\"0\"/></cellXfs>"
              "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
              "builtinId=\"0\"/></cellStyles></styleSheet>");
    write(parts, "xl/sharedStrings.xml",
          head +
              "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "count=\"0\" uniqueCount=\"0\"/>");
    write(parts, "xl/worksheets/sheet1.xml",
          head +
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              "<dimension ref=\"A1\"/><sheetViews><sheetView tabSelected=\"1\" "
              "workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>"
              "<sheetData/><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" "
              "bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>");
    QString tmp = QDir::temp().filePath(QStringLiteral("vorn-new-%1.xlsx").arg(quintptr(&parts)));
    QString err;
    writeZip(tmp, parts, &err);
    auto wb = open(tmp, &err);
    QFile::remove(tmp);
    return wb;
}

namespace {

// Strings that no cell uses any more (the tags that were replaced) are left out of the
// saved table, and the cells renumbered.
void pruneSharedStrings(Workbook::Impl& d) {
    std::vector<int> used(d.sst.size(), -1);
    std::vector<pugi::xml_node> refs;
    for (auto& sh : d.sheets) {
        for (auto& [r, row] : sh->rows) {
            forEachCell(row, [&](pugi::xml_node c) {
                // Most cells of a print are empty ones that carry only a style: a cell
                // without a value refers to no string, and its attributes need no reading.
                if (!c.first_child()) {
                    return;
                }
                pugi::xml_attribute type;
                for (auto a = c.first_attribute(); a; a = a.next_attribute()) {
                    if (isNamed(a.name(), "t")) {
                        type = a;
                        break;
                    }
                }
                const char* t = type.value();
                if (t[0] == 's' && t[1] == 0) {
                    int i = c.child("v").text().as_int(-1);
                    if (i >= 0 && i < int(d.sst.size())) {
                        used[i] = 0;
                        refs.push_back(c);
                    }
                }
            });
        }
    }
    int kept = 0;
    for (int& u : used) {
        if (u == 0) {
            u = kept++;
        }
    }
    if (kept == int(d.sst.size())) {
        return;
    }
    for (auto c : refs) {
        auto v = c.child("v");
        v.text().set(used[v.text().as_int()]);
    }
    std::vector<std::string> sst;
    std::vector<QString> text;
    std::vector<bool> rich;
    for (std::size_t i = 0; i < d.sst.size(); ++i) {
        if (used[i] >= 0) {
            sst.push_back(std::move(d.sst[i]));
            text.push_back(std::move(d.sstText[i]));
            rich.push_back(d.sstRich[i]);
        }
    }
    d.sst = std::move(sst);
    d.sstText = std::move(text);
    d.sstRich = std::move(rich);
    d.sstPlain.clear();
    d.sstRichIndex.clear();
    for (int i = 0; i < int(d.sst.size()); ++i) {
        if (d.sstRich[i]) {
            d.sstRichIndex.emplace(d.sst[i], i);
        } else if (!d.sstPlain.contains(d.sstText[i])) {
            d.sstPlain.insert(d.sstText[i], i);
        }
    }
}

// A formula's cached result is what a reader shows until it computes the formula again, and
// LibreOffice with its default settings does not compute on opening, whatever calcPr asks.
// So the results of the formulas that read a cell the layer wrote or moved, or read such a
// formula, are dropped: a reader must compute them, and the results left are true.
void dropStaleResults(Workbook::Impl& d) {
    bool any = d.namesOrSheetsChanged;
    for (const auto& s : d.sheets) {
        any = any || s->changedAny();
    }
    if (!any) {
        return;
    }
    struct Formula {
        SheetData* sheet;
        int row, col;
        pugi::xml_node cell;
        std::vector<std::pair<SheetData*, Range>> inputs;
        bool known;
    };
    auto sheetNamed = [&](const QString& name) -> SheetData* {
        for (auto& s : d.sheets) {
            if (s->name.compare(name, Qt::CaseInsensitive) == 0) {
                return s.get();
            }
        }
        return nullptr;
    };
    std::vector<Formula> formulas;
    for (auto& s : d.sheets) {
        if (!s->formulas) {
            continue;  // never held one: the cells of hundreds of such sheets need no look
        }
        for (auto& [r, row] : s->rows) {
            for (auto c : row.children("c")) {
                auto f = c.child("f");
                if (!f) {
                    continue;
                }
                const int col = colOf(c);
                if (!c.child("v")) {
                    s->wrote(r, col, col);  // no result yet: what reads it must be computed too
                    continue;
                }
                Formula fm{s.get(), r, col, c, {}, true};
                const FormulaInputs in = formulaInputs(fromStd(f.text().get()));
                fm.known = in.onlyRefs && *f.text().get() &&
                           std::string(f.attribute("t").value()) != "dataTable";
                for (const FoundRef& ref : in.refs) {
                    SheetData* on = ref.hasSheet ? sheetNamed(ref.sheet) : s.get();
                    if (!on) {
                        fm.known = false;
                        break;
                    }
                    const Ref last = ref.last.value_or(ref.first);
                    fm.inputs.push_back(
                        {on,
                         {{std::min(ref.first.row, last.row), std::min(ref.first.col, last.col)},
                          {std::max(ref.first.row, last.row), std::max(ref.first.col, last.col)}}});
                }
                formulas.push_back(std::move(fm));
            }
        }
    }
    std::vector<bool> stale(formulas.size(), false);
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t i = 0; i < formulas.size(); ++i) {
            Formula& fm = formulas[i];
            if (stale[i] ||
                (fm.known && std::none_of(fm.inputs.begin(), fm.inputs.end(), [](const auto& in) {
                     return in.first->changed(in.second);
                 }))) {
                continue;
            }
            stale[i] = true;
            progress = true;
            fm.sheet->wrote(fm.row, fm.col, fm.col);
            fm.cell.remove_child("v");
            fm.cell.remove_attribute("t");  // the type of the result that went
        }
    }
    for (auto& s : d.sheets) {
        s->written.clear();
        s->movedRow = s->movedCol = INT_MAX;
    }
    d.namesOrSheetsChanged = false;
}

}  // namespace

namespace {

// The XML of a sheet with streamed rows, made of the tree's XML with the rows' files in
// their places: the files are copied as they are, never read into nodes.
ZipStreamedPart streamedSheet(SheetData& s, pugi::xml_node merges) {
    const std::string rowsMark = "vorn-streamed-rows";
    const std::string mergesMark = "vorn-streamed-merges";
    std::vector<pugi::xml_node> marks;
    for (const auto& st : s.streams) {
        auto next = s.rows.upper_bound(st->last);
        auto m = next == s.rows.end()
                     ? s.sheetData.append_child(pugi::node_comment)
                     : s.sheetData.insert_child_before(pugi::node_comment, next->second);
        m.set_value(rowsMark.c_str());
        marks.push_back(m);
    }
    const bool anyMerges = std::any_of(s.streams.begin(), s.streams.end(),
                                       [](const auto& st) { return st->mergeCount > 0; });
    if (anyMerges) {
        auto m = merges.append_child(pugi::node_comment);
        m.set_value(mergesMark.c_str());
        marks.push_back(m);
    }
    const QByteArray xml = saveXml(s.doc);
    for (auto m : marks) {
        m.parent().remove_child(m);
    }
    struct Piece {
        qsizetype from = 0, to = 0;  // of the tree's XML
        QFile* file = nullptr;
        qint64 bytes = 0;
    };
    std::vector<Piece> pieces;
    qsizetype at = 0;
    auto textUpTo = [&](const std::string& mark) {
        const QByteArray whole = QByteArray("<!--") + mark.c_str() + "-->";
        const qsizetype found = xml.indexOf(whole, at);
        pieces.push_back({at, found, nullptr, 0});
        at = found + whole.size();
    };
    for (const auto& st : s.streams) {
        textUpTo(rowsMark);
        pieces.push_back({0, 0, st->rows.get(), st->rowBytes});
    }
    if (anyMerges) {
        textUpTo(mergesMark);
        for (const auto& st : s.streams) {
            pieces.push_back({0, 0, st->merges.get(), st->mergeBytes});
        }
    }
    pieces.push_back({at, xml.size(), nullptr, 0});
    ZipStreamedPart part;
    for (const Piece& p : pieces) {
        part.size += p.file ? p.bytes : p.to - p.from;
    }
    part.write = [xml, pieces](const std::function<bool(const char*, qint64)>& put,
                               QString* error) {
        QByteArray chunk;
        for (const Piece& p : pieces) {
            if (!p.file) {
                if (!put(xml.constData() + p.from, p.to - p.from)) {
                    return false;
                }
                continue;
            }
            if (!p.file->seek(0)) {
                *error = p.file->errorString();
                return false;
            }
            for (qint64 left = p.bytes; left > 0;) {
                chunk = p.file->read(std::min<qint64>(left, 1 << 20));
                if (chunk.isEmpty()) {
                    *error = p.file->errorString();
                    return false;
                }
                if (!put(chunk.constData(), chunk.size())) {
                    return false;
                }
                left -= chunk.size();
            }
        }
        return true;
    };
    return part;
}

}  // namespace

bool Workbook::save(const QString& path, QString* error) {
    QString dummy;
    if (!error) {
        error = &dummy;
    }
    Impl& d = *this->d;
    auto setPart = [&](const QString& name, QByteArray data) {
        if (QByteArray* p = d.part(name)) {
            *p = std::move(data);
        } else {
            d.parts.emplace_back(name, std::move(data));
        }
    };
    // A template saved becomes a workbook.
    for (auto o : d.contentTypes.child("Types").children("Override")) {
        if (fromStd(o.attribute("PartName").value()) == u'/' + d.workbookPart) {
            o.attribute("ContentType").set_value(kWorkbookType);
        }
    }
    auto wbNode = d.workbook.child("workbook");
    // Formulas may have moved: the reader computes them again.
    auto calc = wbNode.child("calcPr");
    if (!calc) {
        pugi::xml_node after;
        for (const char* tag : {"sheets", "functionGroups", "externalReferences", "definedNames"}) {
            if (auto n = wbNode.child(tag)) {
                after = n;
            }
        }
        calc = wbNode.insert_child_after("calcPr", after);
    }
    if (!calc.attribute("fullCalcOnLoad")) {
        calc.append_attribute("fullCalcOnLoad");
    }
    calc.attribute("fullCalcOnLoad").set_value("1");
    if (d.sharedPart.isEmpty()) {
        d.sharedPart = d.workbookDir + QStringLiteral("sharedStrings.xml");
        auto rels = d.workbookRels.child("Relationships");
        auto r = rels.append_child("Relationship");
        r.append_attribute("Id").set_value("rIdVornSst");
        r.append_attribute("Type").set_value(
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings");
        r.append_attribute("Target").set_value("sharedStrings.xml");
        auto o = d.contentTypes.child("Types").append_child("Override");
        o.append_attribute("PartName").set_value(toStd(u'/' + d.sharedPart).c_str());
        o.append_attribute("ContentType")
            .set_value(
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
    }
    // Saving edits every sheet: results dropped, strings renumbered, dimensions and counts.
    for (auto& s : d.sheets) {
        s->edited();
    }
    dropStaleResults(d);
    pruneSharedStrings(d);
    std::string sst =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "count=\"" +
        std::to_string(d.sst.size()) + "\" uniqueCount=\"" + std::to_string(d.sst.size()) + "\">";
    for (const auto& s : d.sst) {
        sst += "<si>";
        sst += s;
        sst += "</si>";
    }
    sst += "</sst>";
    setPart(d.sharedPart, QByteArray::fromStdString(sst));
    std::map<QString, ZipStreamedPart> streamed;
    for (auto& s : d.sheets) {
        for (const auto& st : s->streams) {
            if (!st->failure.isEmpty()) {
                *error = st->failure;
                return false;
            }
        }
        auto ws = s->doc.child("worksheet");
        CellRef last = Sheet(this, s.get()).lastUsedCell();
        auto dim = ws.child("dimension");
        if (!dim) {
            // The sheet's properties, when it has them, come first of all.
            auto properties = ws.child("sheetPr");
            dim = properties ? ws.insert_child_after("dimension", properties)
                             : ws.prepend_child("dimension");
        }
        if (!dim.attribute("ref")) {
            dim.append_attribute("ref");
        }
        dim.attribute("ref").set_value(
            last.row ? toStd(QStringLiteral("A1:") + cellName(last.row, last.col)).c_str() : "A1");
        int streamedMerges = 0;
        for (const auto& st : s->streams) {
            streamedMerges += st->mergeCount;
        }
        auto merges = streamedMerges > 0 ? mergeCellsOf(*s, true) : ws.child("mergeCells");
        if (merges) {
            int n = int(std::distance(merges.children("mergeCell").begin(),
                                      merges.children("mergeCell").end())) +
                    streamedMerges;
            if (n == 0) {
                ws.remove_child(merges);
            } else {
                if (!merges.attribute("count")) {
                    merges.append_attribute("count");
                }
                merges.attribute("count").set_value(n);
            }
        }
        if (s->streams.empty()) {
            setPart(s->part, saveXml(s->doc));
        } else {
            setPart(s->part, QByteArray());
            streamed.emplace(s->part, streamedSheet(*s, merges));
        }
    }
    auto xfs = d.cellXfs();
    xfs.attribute("count").set_value(
        int(std::distance(xfs.children("xf").begin(), xfs.children("xf").end())));
    setPart(d.stylesPart, saveXml(d.styles));
    setPart(d.workbookPart, saveXml(d.workbook));
    setPart(relsOf(d.workbookPart), saveXml(d.workbookRels));
    setPart(QStringLiteral("[Content_Types].xml"), saveXml(d.contentTypes));
    // The calculation chain lists the cells that hold formulas; after cells moved it would
    // be wrong, and readers rebuild it.
    QString chain;
    auto rels = d.workbookRels.child("Relationships");
    for (auto r = rels.first_child(); r;) {
        auto next = r.next_sibling();
        if (std::string(r.attribute("Type").value()).ends_with("/calcChain")) {
            chain = resolve(d.workbookDir, fromStd(r.attribute("Target").value()));
            rels.remove_child(r);
        }
        r = next;
    }
    if (!chain.isEmpty()) {
        setPart(relsOf(d.workbookPart), saveXml(d.workbookRels));
        std::erase_if(d.parts, [&](const auto& p) { return p.first == chain; });
        auto types = d.contentTypes.child("Types");
        for (auto o : types.children("Override")) {
            if (fromStd(o.attribute("PartName").value()) == u'/' + chain) {
                types.remove_child(o);
                break;
            }
        }
        setPart(QStringLiteral("[Content_Types].xml"), saveXml(d.contentTypes));
    }
    // The content types first, as readers expect.
    std::stable_partition(d.parts.begin(), d.parts.end(), [](const auto& p) {
        return p.first == QLatin1String("[Content_Types].xml");
    });

    QFileInfo target(path);
    // The file written before it takes the workbook's name is named after this process, not
    // after the workbook: a name as long as the folder takes leaves no room for more.
    static std::atomic<unsigned> saves{0};
    const QString tmp = target.absolutePath() + QStringLiteral("/.~vorn-%1-%2.part")
                                                    .arg(QCoreApplication::applicationPid())
                                                    .arg(saves.fetch_add(1) + 1);
    QFile::remove(tmp);
    if (!writeZip(tmp, d.parts, error, streamed)) {
        QFile::remove(tmp);
        return false;
    }
    if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        const int why = errno;
        *error = paths::writeRefusal(why);
        if (error->isEmpty()) {
            *error = QString::fromLocal8Bit(strerror(why));
        }
        QFile::remove(tmp);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- sheets of the workbook

int Workbook::sheetCount() const {
    return int(d->sheets.size());
}

Sheet Workbook::sheet(int index) const {
    return Sheet(const_cast<Workbook*>(this), d->sheets.at(index - 1).get());
}

std::optional<Sheet> Workbook::sheet(const QString& name) const {
    for (auto& s : d->sheets) {
        if (s->name.compare(name, Qt::CaseInsensitive) == 0) {
            return Sheet(const_cast<Workbook*>(this), s.get());
        }
    }
    return std::nullopt;
}

namespace {

// The number that ASCII digits spell, from 1 to `limit`, written as a number is written
// (no leading zero); 0 for anything else.
char32_t codeOf(QChar c) {
    return c.unicode();
}
char32_t codeOf(char c) {
    return static_cast<unsigned char>(c);
}

template <class View>
int canonicalNumber(View digits, int limit) {
    if (digits.empty() || digits.size() > 9 || digits[0] == '0') {
        return 0;
    }
    int n = 0;
    for (const auto c : digits) {
        const char32_t d = codeOf(c);
        if (d < U'0' || d > U'9') {
            return 0;
        }
        n = n * 10 + int(d - U'0');
    }
    return n <= limit ? n : 0;
}

// The number of a name that ends in " (n)", as the names of copies end, and the length of
// that ending; 0 when the name ends otherwise or the number is above `limit`.
int copyNumber(QStringView name, int limit, qsizetype* suffix) {
    if (!name.endsWith(u')')) {
        return 0;
    }
    const qsizetype open = name.lastIndexOf(QLatin1String(" ("));
    if (open < 0) {
        return 0;
    }
    const int n = canonicalNumber(name.mid(open + 2).chopped(1), limit);
    *suffix = name.size() - open;
    return n;
}

pugi::xml_node sheetNode(pugi::xml_document& wb, int index) {
    int i = 1;
    for (auto s : wb.child("workbook").child("sheets").children("sheet")) {
        if (i++ == index) {
            return s;
        }
    }
    return {};
}

}  // namespace

namespace {

// Whether parsing `xml`, as saveXml wrote it, makes again the tree that wrote it. Parsing
// leaves out what a read sheet never holds: comments, instructions, a doctype, an empty
// text, a text of spaces beside other nodes, and it reads a carriage return as a line
// feed. Any of those in the bytes, or a tree without its declaration (which saving adds),
// and the copy is made from the tree instead. Two texts side by side, or an empty text
// beside an element, would not show in the bytes: the layer writes a text only into an
// element without children, and a read sheet holds neither.
bool readsBackAsWritten(const pugi::xml_document& doc, const QByteArray& xml) {
    if (doc.first_child().type() != pugi::node_declaration || !xml.startsWith("<?xml") ||
        xml.contains('\r')) {
        return false;
    }
    const char* p = xml.constData();
    const char* const end = p + xml.size();
    // The end of a tag from just past its "<": attribute values are quoted, and a ">" in
    // one is written as it is.
    auto tagEnd = [end](const char* q) -> const char* {
        for (; q < end && *q != '>'; ++q) {
            if (*q == '"' || *q == '\'') {
                q = static_cast<const char*>(std::memchr(q + 1, *q, std::size_t(end - q - 1)));
                if (!q) {
                    return nullptr;
                }
            }
        }
        return q < end ? q : nullptr;
    };
    const char* declaration = tagEnd(p + 1);
    if (!declaration || declaration[-1] != '?') {
        return false;
    }
    p = declaration + 1;
    int depth = 0;
    bool openedLast = false;  // the last thing written was a start tag with children
    while (p < end) {
        if (*p != '<') {
            const char* text = p;
            while (p < end && *p != '<') {
                ++p;
            }
            const bool spaces =
                std::all_of(text, p, [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
            // Text outside the root, or spaces that are not an element's only child.
            if (depth == 0 || (spaces && !(openedLast && p + 1 < end && p[1] == '/'))) {
                return false;
            }
            openedLast = false;
            continue;
        }
        if (p + 1 >= end || p[1] == '!' || p[1] == '?') {
            return false;
        }
        const bool closing = p[1] == '/';
        if (closing && openedLast) {
            return false;  // "<v></v>": an empty text, which reads back as no node
        }
        const char* q = tagEnd(p + 1);
        if (!q) {
            return false;
        }
        if (closing) {
            --depth;
            openedLast = false;
        } else if (q[-1] == '/') {
            openedLast = false;
        } else {
            ++depth;
            openedLast = true;
        }
        p = q + 1;
    }
    return depth == 0;
}

// A copy of the sheet's tree, made from its XML when the sheet is copied again unchanged.
void copyTree(SheetData& src, pugi::xml_document& into) {
    using Source = SheetData::CopySource;
    if (src.copySource == Source::Tree) {
        src.copySource = Source::CopiedOnce;
    } else if (src.copySource == Source::CopiedOnce) {
        src.copySource = Source::Xml;
        QByteArray xml = saveXml(src.doc);
        if (readsBackAsWritten(src.doc, xml)) {
            src.copyXml = std::move(xml);
        }
    }
    if (src.copySource == Source::Xml && !src.copyXml.isEmpty() &&
        into.load_buffer(src.copyXml.constData(), std::size_t(src.copyXml.size()), kParse,
                         pugi::encoding_utf8)) {
        return;
    }
    into.reset(src.doc);
}

}  // namespace

namespace {

// Whether a part named by a relationship of this type belongs to the part that names it, and
// goes with it when it is copied: a sheet's drawing, comments with their boxes, tables, pivot
// tables and printer settings, a drawing's charts and a chart's own shapes, styles and data.
// Everything else (pictures, a pivot table's cache, the workbook's parts) is shared.
bool ownedRelationship(std::string_view type) {
    static const char* const owned[] = {"/drawing",         "/vmlDrawing",      "/comments",
                                        "/threadedComment", "/table",           "/pivotTable",
                                        "/printerSettings", "/chart",           "/chartUserShapes",
                                        "/chartStyle",      "/chartColorStyle", "/package"};
    for (const char* end : owned) {
        if (type.ends_with(end)) {
            return true;
        }
    }
    return false;
}

// The parts of one sheet copied for its copy, each under a name of its own and each renamed as
// a copy: the charts draw from the copy where they drew from the sheet, a table takes a name
// and a number that no other table of the workbook has, a box of a comment a shape number of
// its own.
class SheetPartsCopy {
public:
    SheetPartsCopy(Workbook::Impl& d, const QString& sheet, const QString& copy)
        : d_(d), sheet_(sheet), copy_(copy) {}

    // The tables renamed for the copy: (the sheet's name of each, the copy's).
    const std::vector<std::pair<QString, QString>>& tableNames() const { return tables_; }

    // Copies the part `from`, which a relationship of type `type` names, with the parts it owns;
    // the copy's name, or nothing when there is no such part.
    std::optional<QString> copy(const QString& from, std::string_view type, int depth = 0) {
        QByteArray* found = d_.part(from);
        if (!found || depth > 4) {
            return std::nullopt;
        }
        QByteArray bytes = *found;
        const QString to = freeName(from);
        names_->insert(to);  // taken before the parts it owns choose theirs
        if (type.ends_with("/table")) {
            renameTable(bytes);
        } else if (type.ends_with("/chart")) {
            drawFromCopy(bytes);
        } else if (type.ends_with("/vmlDrawing")) {
            renumberShapes(bytes);
        }
        std::optional<QByteArray> rels;
        if (QByteArray* r = d_.part(relsOf(from))) {
            rels = copyRelationships(*r, dirOf(from), depth);
        }
        d_.parts.emplace_back(to, std::move(bytes));
        if (rels) {
            d_.parts.emplace_back(relsOf(to), std::move(*rels));
            names_->insert(relsOf(to));
        }
        auto types = d_.contentTypes.child("Types");
        for (auto o : types.children("Override")) {
            if (fromStd(o.attribute("PartName").value()) == u'/' + from) {
                types.append_copy(o).attribute("PartName").set_value(toStd(u'/' + to).c_str());
                break;
            }
        }
        return to;
    }

    // The relationships of a part for its copy: what the part owns is copied, the rest shared.
    // `gone` receives the ids of those whose part is missing, which are left out.
    QByteArray copyRelationships(const QByteArray& rels, const QString& dir, int depth,
                                 std::set<std::string>* gone = nullptr) {
        pugi::xml_document r;
        if (!loadXml(r, rels)) {
            return rels;
        }
        auto root = r.child("Relationships");
        for (auto rel = root.first_child(); rel;) {
            auto next = rel.next_sibling();
            const std::string_view type = rel.attribute("Type").value();
            if (std::string_view(rel.attribute("TargetMode").value()) != "External" &&
                ownedRelationship(type)) {
                const QString target = fromStd(rel.attribute("Target").value());
                const std::optional<QString> to = copy(resolve(dir, target), type, depth + 1);
                if (!to) {
                    if (gone) {
                        gone->insert(rel.attribute("Id").value());
                    }
                    root.remove_child(rel);
                } else {
                    const QString name = target.left(target.lastIndexOf(u'/') + 1) +
                                         to->mid(to->lastIndexOf(u'/') + 1);
                    rel.attribute("Target").set_value(toStd(name).c_str());
                }
            }
            rel = next;
        }
        return saveXml(r);
    }

    // A formula of the copy names the copy's tables.
    QString renamedTables(QString formula) const {
        for (const auto& [from, to] : tables_) {
            formula = renameTableRefs(formula, from, to);
        }
        return formula;
    }

private:
    // The part's name with the first number free: "xl/charts/chart1.xml" copied as chart2.
    // The names are read once, when the sheet has a part to copy: most sheets that a register
    // copies hundreds of times have none.
    QString freeName(const QString& part) {
        if (!names_) {
            names_.emplace();
            for (const auto& [name, data] : d_.parts) {
                names_->insert(name);
            }
        }
        const qsizetype slash = part.lastIndexOf(u'/') + 1;
        qsizetype dot = part.lastIndexOf(u'.');
        if (dot < slash) {
            dot = part.size();
        }
        qsizetype stem = dot;
        while (stem > slash && part[stem - 1].isDigit()) {
            --stem;
        }
        const QString head = part.left(stem), tail = part.mid(dot);
        for (int n = 1;; ++n) {
            const QString name = head + QString::number(n) + tail;
            if (!names_->contains(name)) {
                return name;
            }
        }
    }

    // Every table of the workbook, read once: the names taken (compared without case, and the
    // workbook's defined names beside them, which share one space of names) and the largest id.
    void readTables() {
        if (tablesRead_) {
            return;
        }
        tablesRead_ = true;
        for (const auto& [name, data] : d_.parts) {
            if (!name.contains(QLatin1String("/tables/")) ||
                !name.endsWith(QLatin1String(".xml")) || name.contains(QLatin1String("/_rels/"))) {
                continue;
            }
            pugi::xml_document doc;
            if (loadXml(doc, data)) {
                auto t = doc.child("table");
                takenNames_.insert(fromStd(t.attribute("name").value()).toCaseFolded());
                takenNames_.insert(fromStd(t.attribute("displayName").value()).toCaseFolded());
                largestTableId_ = std::max(largestTableId_, t.attribute("id").as_int(0));
            }
        }
        for (const Workbook::Impl::Name& n : d_.nameIndex().list) {
            takenNames_.insert(n.name.toCaseFolded());
        }
    }

    // The table as the copy's: a new id, and its name with the first number after it that no
    // table or defined name has ("Коды" becomes "Коды2"), as a spreadsheet program names the
    // table of a copied sheet.
    void renameTable(QByteArray& bytes) {
        pugi::xml_document doc;
        if (!loadXml(doc, bytes)) {
            return;
        }
        readTables();
        auto t = doc.child("table");
        const QString shown = fromStd(t.attribute("displayName").value());
        QString base = shown;
        while (!base.isEmpty() && base.back().isDigit()) {
            base.chop(1);
        }
        if (base.isEmpty()) {
            base = QStringLiteral("Table");
        }
        QString fresh;
        for (int n = 2;; ++n) {
            fresh = base + QString::number(n);
            if (!takenNames_.contains(fresh.toCaseFolded())) {
                break;
            }
        }
        takenNames_.insert(fresh.toCaseFolded());
        auto set = [&](const char* attribute, const QString& value) {
            auto a = t.attribute(attribute);
            (a ? a : t.append_attribute(attribute)).set_value(toStd(value).c_str());
        };
        set("id", QString::number(++largestTableId_));
        set("name", fresh);
        set("displayName", fresh);
        tables_.emplace_back(shown, fresh);
        // Its columns' formulas name it too.
        for (auto column : t.child("tableColumns").children("tableColumn")) {
            for (const char* tag : {"calculatedColumnFormula", "totalsRowFormula"}) {
                if (auto f = column.child(tag)) {
                    const QString text = fromStd(f.text().get());
                    f.text().set(toStd(renameTableRefs(text, shown, fresh)).c_str());
                }
            }
        }
        bytes = saveXml(doc);
    }

    // A chart that drew from the sheet draws from the copy; one drawing from another sheet
    // keeps it.
    void drawFromCopy(QByteArray& bytes) const {
        if (bytes.contains(sheet_.toUtf8())) {
            rewriteChartFormulas(
                bytes, [this](const QString& f) { return renameSheetRefs(f, sheet_, copy_); });
        }
    }

    // The boxes of the comments take a block of shape numbers that no other sheet's boxes use
    // (spreadsheet programs number each sheet's boxes in a block of 1024 of its own).
    void renumberShapes(QByteArray& bytes) {
        static const QRegularExpression idmap(
            QStringLiteral("<(?:\\w+:)?idmap\\b[^>]*\\bdata=\"(\\d+)"));
        const QString text = QString::fromUtf8(bytes);
        const QRegularExpressionMatch own = idmap.match(text);
        if (!own.hasMatch()) {
            return;
        }
        if (largestBlock_ < 0) {
            for (const auto& [name, data] : d_.parts) {
                if (name.endsWith(QLatin1String(".vml"))) {
                    static const QRegularExpression blocks(
                        QStringLiteral("<(?:\\w+:)?idmap\\b[^>]*\\bdata=\"([\\d,]+)"));
                    const auto m = blocks.match(QString::fromUtf8(data));
                    for (const QString& b : m.captured(1).split(u',', Qt::SkipEmptyParts)) {
                        largestBlock_ = std::max(largestBlock_, b.toInt());
                    }
                }
            }
        }
        const int from = own.captured(1).toInt(), to = ++largestBlock_;
        QString out = text;
        out.replace(own.capturedStart(1), own.capturedLength(1), QString::number(to));
        // Shape numbers "_x0000_s1025" of the block move to the new one.
        static const QRegularExpression shape(QStringLiteral("_x0000_s(\\d+)"));
        QString renumbered;
        qsizetype at = 0;
        for (auto it = shape.globalMatch(out); it.hasNext();) {
            const auto m = it.next();
            const qint64 n = m.captured(1).toLongLong();
            renumbered += QStringView(out).mid(at, m.capturedStart(1) - at);
            renumbered += n / 1024 == from
                              ? QString::number(n - qint64(from) * 1024 + qint64(to) * 1024)
                              : m.captured(1);
            at = m.capturedEnd(1);
        }
        renumbered += QStringView(out).mid(at);
        bytes = renumbered.toUtf8();
    }

    Workbook::Impl& d_;
    const QString sheet_, copy_;
    std::optional<QSet<QString>> names_;
    bool tablesRead_ = false;
    QSet<QString> takenNames_;
    int largestTableId_ = 0;
    int largestBlock_ = -1;
    std::vector<std::pair<QString, QString>> tables_;
};

}  // namespace

int Workbook::copySheet(int index, int after) {
    Impl& d = *this->d;
    SheetData& src = *d.sheets.at(index - 1);
    src.settle();
    auto copy = std::make_unique<SheetData>();
    // The name a spreadsheet program gives a copy: "Лист1 (2)", "(3)" ... within 31 chars.
    QString base = src.name;
    static const QRegularExpression numbered(QStringLiteral("\\s\\(\\d+\\)$"));
    base.remove(numbered);
    // A copy takes the first number that no sheet's name ends in, in any letter case, as
    // its own name would: the numbers are read off the names once, since trying each number
    // against every name is quadratic over a register of hundreds of copies. Only the first
    // sheetCount() + 2 numbers can be the one a copy takes.
    const int limit = sheetCount() + 2;
    std::vector<bool> takenNumbers(std::size_t(limit) + 1);
    std::map<qsizetype, QString> foldedBases;  // by the length of the suffix they go with
    for (const auto& s : d.sheets) {
        qsizetype suffix = 0;
        const int n = copyNumber(s->name, limit, &suffix);
        if (n < 2) {
            continue;
        }
        auto folded = foldedBases.find(suffix);
        if (folded == foldedBases.end()) {
            folded = foldedBases.emplace(suffix, base.left(31 - suffix).toCaseFolded()).first;
        }
        // The suffix has no letters: it stands folded at the end of the folded name.
        if (QStringView(s->foldedName()).chopped(suffix) == folded->second) {
            takenNumbers[std::size_t(n)] = true;
        }
    }
    for (int n = 2;; ++n) {
        if (n > limit || !takenNumbers[std::size_t(n)]) {
            QString suffix = QStringLiteral(" (%1)").arg(n);
            copy->name = base.left(31 - suffix.size()) + suffix;
            break;
        }
    }
    // The first sheet part free, read off the part names in the same way.
    const QString partPrefix = d.workbookDir + QStringLiteral("worksheets/sheet");
    const int partLimit = int(d.parts.size()) + 1;
    std::vector<bool> takenParts(std::size_t(partLimit) + 1);
    for (const auto& [name, data] : d.parts) {
        if (name.startsWith(partPrefix) && name.endsWith(QLatin1String(".xml"))) {
            const QStringView digits = QStringView(name).mid(partPrefix.size()).chopped(4);
            if (const int n = canonicalNumber(digits, partLimit)) {
                takenParts[std::size_t(n)] = true;
            }
        }
    }
    for (int n = 1;; ++n) {
        if (n > partLimit || !takenParts[std::size_t(n)]) {
            copy->part = d.workbookDir + QStringLiteral("worksheets/sheet%1.xml").arg(n);
            break;
        }
    }
    d.parts.emplace_back(copy->part, QByteArray());
    copyTree(src, copy->doc);
    auto ws = copy->doc.child("worksheet");
    for (auto v : ws.child("sheetViews").children("sheetView")) {
        v.remove_attribute("tabSelected");
    }
    if (src.selected) {
        copy->selected = false;
    }
    // Every part the sheet owns goes with the copy as a part of its own, renamed as a copy: a
    // part with two owners would change under one sheet with what is done to the other.
    SheetPartsCopy owned(d, src.name, copy->name);
    std::set<std::string> gone;
    if (QByteArray* rels = d.part(relsOf(src.part))) {
        const QByteArray sheetRels = *rels;
        QByteArray copied = owned.copyRelationships(sheetRels, dirOf(src.part), 0, &gone);
        d.parts.emplace_back(relsOf(copy->part), std::move(copied));
    }
    // What names a part that is not there goes from the copy.
    auto dangling = [&](pugi::xml_node n) {
        auto id = n.attribute("r:id");
        return !d.part(relsOf(copy->part)) || (id && gone.count(id.value()));
    };
    for (const char* tag : {"drawing", "legacyDrawing", "legacyDrawingHF"}) {
        if (auto n = ws.child(tag); n && dangling(n)) {
            ws.remove_child(n);
        }
    }
    if (auto tables = ws.child("tableParts")) {
        for (auto t = tables.first_child(); t;) {
            auto next = t.next_sibling();
            if (dangling(t)) {
                tables.remove_child(t);
            }
            t = next;
        }
        const int left = int(std::distance(tables.children("tablePart").begin(),
                                           tables.children("tablePart").end()));
        if (left == 0) {
            ws.remove_child(tables);
        } else if (auto count = tables.attribute("count")) {
            count.set_value(left);
        }
    }
    copy->sheetData = ws.child("sheetData");
    copy->index();
    copy->formulas = src.formulas;
    copy->written = src.written;
    copy->movedRow = src.movedRow;
    copy->movedCol = src.movedCol;

    int largest = 0;
    for (auto s : d.workbook.child("workbook").child("sheets").children("sheet")) {
        largest = std::max(largest, s.attribute("sheetId").as_int(0));
    }
    // One past the largest, as spreadsheet programs number a new sheet; at the end of the
    // numbers the first one free.
    int sheetId = largest + 1;
    if (sheetId > kMaxSheetId) {
        std::set<int> ids;
        for (auto s : d.workbook.child("workbook").child("sheets").children("sheet")) {
            ids.insert(s.attribute("sheetId").as_int(0));
        }
        for (sheetId = 1; ids.contains(sheetId); ++sheetId) {
        }
    }
    auto rels = d.workbookRels.child("Relationships");
    std::vector<pugi::xml_node> relNodes;
    for (auto r : rels.children("Relationship")) {
        relNodes.push_back(r);
    }
    // The first "rIdN" free, read off the ids once.
    const int relLimit = int(relNodes.size()) + 1;
    std::vector<bool> takenRels(std::size_t(relLimit) + 1);
    for (auto r : relNodes) {
        const std::string_view id = r.attribute("Id").value();
        if (id.starts_with("rId")) {
            if (const int n = canonicalNumber(id.substr(3), relLimit)) {
                takenRels[std::size_t(n)] = true;
            }
        }
    }
    int relNo = 1;
    while (relNo <= relLimit && takenRels[std::size_t(relNo)]) {
        ++relNo;
    }
    const QString relId = QStringLiteral("rId%1").arg(relNo);
    copy->relId = relId;
    auto rel = rels.append_child("Relationship");
    rel.append_attribute("Id").set_value(toStd(relId).c_str());
    rel.append_attribute("Type").set_value(kSheetRel);
    rel.append_attribute("Target").set_value(toStd(copy->part.mid(d.workbookDir.size())).c_str());
    auto o = d.contentTypes.child("Types").append_child("Override");
    o.append_attribute("PartName").set_value(toStd(u'/' + copy->part).c_str());
    o.append_attribute("ContentType").set_value(kSheetType);

    auto sheets = d.workbook.child("workbook").child("sheets");
    auto anchor = sheetNode(d.workbook, after);
    auto node = anchor ? sheets.insert_child_after("sheet", anchor) : sheets.append_child("sheet");
    node.append_attribute("name").set_value(toStd(copy->name).c_str());
    node.append_attribute("sheetId").set_value(sheetId);
    // Some writers declare the relationships' prefix on each sheet rather than on the
    // workbook: the copy's then declares it too, or no reader takes the workbook.
    if (!d.workbook.child("workbook").attribute("xmlns:r")) {
        node.append_attribute("xmlns:r").set_value(
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    }
    node.append_attribute("r:id").set_value(toStd(relId).c_str());

    int position = std::clamp(after, 0, sheetCount());  // 0-based position of the copy
    // Names local to sheets after the copy move with them; the source's own local names
    // (print area, print titles) are copied for the copy.
    Impl::Names& names = d.nameIndex();
    std::vector<std::size_t> sourceNames;
    for (std::size_t i = 0; i < names.list.size(); ++i) {
        Impl::Name& n = names.list[i];
        if (n.localSheet == 0) {
            continue;
        }
        if (n.localSheet == index) {
            sourceNames.push_back(i);
        }
        if (n.localSheet > position) {
            n.node.attribute("localSheetId").set_value(n.localSheet);
            ++n.localSheet;
        }
    }
    auto namesNode = d.workbook.child("workbook").child("definedNames");
    for (const std::size_t i : sourceNames) {
        Impl::Name n = names.list[i];
        n.node = namesNode.append_copy(n.node);
        n.node.attribute("localSheetId").set_value(position);
        n.localSheet = position + 1;
        d.setFormula(n, renameSheetRefs(n.formula, src.name, copy->name));
        names.add(std::move(n));
    }
    SheetData* raw = copy.get();
    d.sheets.insert(d.sheets.begin() + position, std::move(copy));
    // A sheet that never held a formula has none to rename: most copies are of such sheets.
    if (!raw->formulas) {
        return position + 1;
    }
    for (auto& [r, row] : raw->rows) {
        for (auto c : row.children("c")) {
            auto f = c.child("f");
            if (f && *f.text().get()) {
                const QString formula =
                    renameSheetRefs(fromStd(f.text().get()), src.name, raw->name);
                f.text().set(toStd(owned.renamedTables(formula)).c_str());
            }
        }
    }
    return position + 1;
}

bool Workbook::deleteSheet(int index) {
    Impl& d = *this->d;
    if (index < 1 || index > sheetCount() || sheetCount() == 1) {
        return false;
    }
    SheetData& s = *d.sheets[index - 1];
    auto sheets = d.workbook.child("workbook").child("sheets");
    sheets.remove_child(sheetNode(d.workbook, index));
    auto rels = d.workbookRels.child("Relationships");
    for (auto r : rels.children("Relationship")) {
        if (fromStd(r.attribute("Id").value()) == s.relId) {
            rels.remove_child(r);
            break;
        }
    }
    auto types = d.contentTypes.child("Types");
    for (auto o : types.children("Override")) {
        if (fromStd(o.attribute("PartName").value()) == u'/' + s.part) {
            types.remove_child(o);
            break;
        }
    }
    QString part = s.part, partRels = relsOf(s.part);
    std::erase_if(d.parts, [&](const auto& p) { return p.first == part || p.first == partRels; });
    d.forgetNames();
    auto names = d.workbook.child("workbook").child("definedNames");
    for (auto n = names.first_child(); n;) {
        auto next = n.next_sibling();
        if (auto local = n.attribute("localSheetId")) {
            int id = local.as_int();
            if (id == index - 1) {
                names.remove_child(n);
            } else if (id > index - 1) {
                local.set_value(id - 1);
            }
        }
        n = next;
    }
    if (names && !names.first_child()) {
        d.workbook.child("workbook").remove_child(names);
    }
    d.sheets.erase(d.sheets.begin() + (index - 1));
    d.namesOrSheetsChanged = true;
    auto view = d.workbook.child("workbook").child("bookViews").child("workbookView");
    if (auto a = view.attribute("activeTab"); a && a.as_int() >= sheetCount()) {
        a.set_value(0);
    }
    if (auto a = view.attribute("firstSheet"); a && a.as_int() >= sheetCount()) {
        a.set_value(0);
    }
    return true;
}

void Workbook::selectSheet(int index) {
    for (int i = 1; i <= sheetCount(); ++i) {
        SheetData& s = *d->sheets[i - 1];
        const bool selected = index == 0 || i == index;
        if (s.selected == selected) {
            continue;
        }
        s.selected = selected;
        s.edited();
        auto ws = s.doc.child("worksheet");
        auto views = ws.child("sheetViews");
        if (!views) {
            auto before = ws.child("dimension") ? ws.child("dimension") : ws.child("sheetPr");
            views = before ? ws.insert_child_after("sheetViews", before)
                           : ws.prepend_child("sheetViews");
        }
        auto v = views.child("sheetView");
        if (!v) {
            v = views.append_child("sheetView");
            v.append_attribute("workbookViewId").set_value(0);
        }
        v.remove_attribute("tabSelected");
        if (selected) {
            v.prepend_attribute("tabSelected").set_value(1);
        }
    }
    if (index > 0) {
        auto wbNode = d->workbook.child("workbook");
        auto views = wbNode.child("bookViews");
        if (!views) {
            views = wbNode.insert_child_before("bookViews", wbNode.child("sheets"));
        }
        auto view = views.child("workbookView");
        if (!view) {
            view = views.append_child("workbookView");
        }
        if (!view.attribute("activeTab")) {
            view.append_attribute("activeTab");
        }
        view.attribute("activeTab").set_value(index - 1);
    }
}

void Workbook::selectAllSheets() {
    selectSheet(0);
}

int Workbook::activeSheet() const {
    const int tab = d->workbook.child("workbook")
                        .child("bookViews")
                        .child("workbookView")
                        .attribute("activeTab")
                        .as_int(0);
    return tab >= 0 && tab < sheetCount() ? tab + 1 : 1;
}

bool Workbook::sheetSelected(int index) const {
    return d->sheets.at(index - 1)
        ->doc.child("worksheet")
        .child("sheetViews")
        .child("sheetView")
        .attribute("tabSelected")
        .as_bool(false);
}

std::vector<DefinedName> Workbook::definedNames() const {
    std::vector<DefinedName> out;
    for (const Impl::Name& n : d->nameIndex().list) {
        out.push_back({n.name, n.formula, n.localSheet});
    }
    return out;
}

void Workbook::setDefinedName(const DefinedName& dn) {
    d->namesOrSheetsChanged = true;
    Impl::Names& index = d->nameIndex();
    if (const auto same = index.byName.constFind(caselessKey(dn.name));
        same != index.byName.constEnd()) {
        for (const std::size_t i : *same) {
            if (index.list[i].localSheet == dn.localSheet) {
                d->setFormula(index.list[i], dn.formula);
                return;
            }
        }
    }
    auto wbNode = d->workbook.child("workbook");
    auto names = wbNode.child("definedNames");
    if (!names) {
        auto after = wbNode.child("sheets");
        names = wbNode.insert_child_after("definedNames", after);
    }
    auto n = names.append_child("definedName");
    n.append_attribute("name").set_value(toStd(dn.name).c_str());
    if (dn.localSheet > 0) {
        n.append_attribute("localSheetId").set_value(dn.localSheet - 1);
    }
    n.text().set(toStd(dn.formula).c_str());
    index.add({n, dn.name, dn.formula, dn.localSheet, std::nullopt});
}

std::optional<std::pair<int, Range>> Workbook::namedRange(const QString& name, int sheet) const {
    Impl::Name* found = d->nameIndex().find(name, sheet);
    if (!found) {
        return std::nullopt;
    }
    Impl::Name& n = *found;
    if (!n.target) {
        std::optional<Impl::Name::Target> target;
        int refs = 0;
        rewriteRefs(n.formula, [&](const FoundRef& r) -> std::optional<QString> {
            ++refs;
            target = Impl::Name::Target{
                r.sheet,
                {{r.first.row, r.first.col},
                 {r.last ? r.last->row : r.first.row, r.last ? r.last->col : r.first.col}}};
            return std::nullopt;
        });
        n.target = refs == 1 ? target : std::nullopt;
    }
    if (!*n.target) {
        return std::nullopt;
    }
    // The sheet is looked for every time: sheets move and take other names.
    for (int i = 1; i <= sheetCount(); ++i) {
        if (d->sheets[i - 1]->name.compare((*n.target)->sheet, Qt::CaseInsensitive) == 0) {
            return std::make_pair(i, (*n.target)->range);
        }
    }
    return std::nullopt;
}

}  // namespace vorn::xlsx
