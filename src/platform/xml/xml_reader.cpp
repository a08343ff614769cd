#include "platform/xml/xml_reader.h"

#include "platform/codepage/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <pugixml.hpp>

#include <algorithm>
#include <string>

namespace vorn::xml {

namespace {

pugi::xml_node nodeOf(void* p) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p));
}

QString fromUtf8(const char* s) {
    return QString::fromUtf8(s);
}

// The encoding the declaration names, in lower case; empty without one.
QByteArray declaredEncoding(const QByteArray& bytes) {
    if (!bytes.startsWith("<?xml")) {
        return {};
    }
    const qsizetype end = bytes.indexOf("?>");
    const QByteArray head = bytes.left(end < 0 ? 200 : end);
    static const QRegularExpression encoding(
        QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    const auto m = encoding.match(QString::fromLatin1(head));
    return m.hasMatch() ? m.captured(1).toLower().toLatin1() : QByteArray();
}

// Whether the bytes are read as UTF-8: a declaration of any encoding but windows-1251 (which
// is converted first) makes them so, and without one a file that opens with neither a mark nor
// the zero bytes of UTF-16 or UTF-32 is UTF-8 as XML says.
bool readAsUtf8(const QByteArray& bytes, const QByteArray& declared) {
    if (!declared.isEmpty()) {
        return true;
    }
    const auto byte = [&bytes](qsizetype i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x20;
    };
    return byte(0) != 0xFE && byte(0) != 0xFF && byte(0) != 0x00 && byte(1) != 0x00;
}

bool isText(const pugi::xml_node& n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// The text of an element: all of its text children, one after another. A CDATA section, or a
// comment the parser passes over, splits a text into parts; the parts are joined into the first
// the first time the text is asked for, so that every later read finds the one text.
const char* wholeText(pugi::xml_node element) {
    pugi::xml_node first = element.first_child();
    while (first && !isText(first)) {
        first = first.next_sibling();
    }
    if (!first) {
        return "";
    }
    pugi::xml_node next = first.next_sibling();
    while (next && !isText(next)) {
        next = next.next_sibling();
    }
    if (!next) {
        return first.value();
    }
    std::string all = first.value();
    for (pugi::xml_node c = next; c;) {
        const pugi::xml_node after = c.next_sibling();
        if (isText(c)) {
            all += c.value();
            element.remove_child(c);
        }
        c = after;
    }
    first.set_value(all.c_str());
    return first.value();
}

// The nodes the parser would make of the text, counted before it makes them: an element for
// each '<' that opens no end tag, an attribute for each '=', a text for each '>' that no '<'
// follows at once. Never fewer than it makes. A byte and the one after it decide, so the bytes
// go in blocks of a fixed length that the compiler takes many at a time: a day's file of some
// tens of megabytes is counted in a few milliseconds.
int startsNode(unsigned char c, unsigned char next) {
    return int(c == '=') | (int(c == '<') & int(next != '/')) | (int(c == '>') & int(next != '<'));
}

qint64 nodesOf(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::size_t size = std::size_t(bytes.size());
    constexpr std::size_t kBlock = 64;  // fits the count of a block in a byte
    qint64 n = 0;
    std::size_t i = 0;
    for (; i + kBlock < size; i += kBlock) {
        unsigned char block = 0;
        for (std::size_t k = 0; k < kBlock; ++k) {
            block += static_cast<unsigned char>(startsNode(p[i + k], p[i + k + 1]));
        }
        n += block;
    }
    for (; i + 1 < size; ++i) {
        n += startsNode(p[i], p[i + 1]);
    }
    // The last byte has no byte after it: only an attribute's '=' counts there.
    if (size > 0 && p[size - 1] == '=') {
        ++n;
    }
    return n;
}

}  // namespace

QString Element::name() const {
    return node_ ? fromUtf8(nodeOf(node_).name()) : QString();
}

QString Element::text() const {
    return node_ ? fromUtf8(wholeText(nodeOf(node_))) : QString();
}

std::optional<QString> Element::firstAttribute() const {
    if (!node_) {
        return std::nullopt;
    }
    const pugi::xml_attribute a = nodeOf(node_).first_attribute();
    return a ? std::optional<QString>(fromUtf8(a.value())) : std::nullopt;
}

std::optional<QString> Element::attributeAt(int index) const {
    if (!node_ || index < 0) {
        return std::nullopt;
    }
    pugi::xml_attribute a = nodeOf(node_).first_attribute();
    for (int i = 0; a && i < index; ++i) {
        a = a.next_attribute();
    }
    return a ? std::optional<QString>(fromUtf8(a.value())) : std::nullopt;
}

std::optional<QString> Element::attribute(const char* name) const {
    if (!node_) {
        return std::nullopt;
    }
    const pugi::xml_attribute a = nodeOf(node_).attribute(name);
    return a ? std::optional<QString>(fromUtf8(a.value())) : std::nullopt;
}

std::vector<Element> Element::children() const {
    std::vector<Element> out;
    if (!node_) {
        return out;
    }
    for (pugi::xml_node c = nodeOf(node_).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) {
            out.push_back(Element(c.internal_object()));
        }
    }
    return out;
}

void* Element::firstChildElement() const {
    if (!node_) {
        return nullptr;
    }
    pugi::xml_node c = nodeOf(node_).first_child();
    while (c && c.type() != pugi::node_element) {
        c = c.next_sibling();
    }
    return c ? c.internal_object() : nullptr;
}

void* Element::nextElement(void* node) {
    pugi::xml_node c = nodeOf(node).next_sibling();
    while (c && c.type() != pugi::node_element) {
        c = c.next_sibling();
    }
    return c ? c.internal_object() : nullptr;
}

const char* Element::firstAttributeOf(void* node) {
    const pugi::xml_attribute a = nodeOf(node).first_attribute();
    return a ? a.value() : nullptr;
}

const char* Element::textOf(void* node) {
    return wholeText(nodeOf(node));
}

Element Element::child(const char* name) const {
    if (!node_) {
        return {};
    }
    const pugi::xml_node c = nodeOf(node_).child(name);
    return c ? Element(c.internal_object()) : Element();
}

struct Document::Impl {
    QByteArray bytes;  // the parsed text, which the document's names and values point into
    pugi::xml_document doc;
};

Document::Document() : d(std::make_unique<Impl>()) {}
Document::~Document() = default;

std::unique_ptr<Document> Document::load(const QString& path, QString* error,
                                         const LoadLimits& limits) {
    auto fail = [&](const QString& reason) {
        if (error) {
            *error = QStringLiteral("Файл \"%1\": %2").arg(path, reason);
        }
        return nullptr;
    };
    const QFileInfo info(path);
    if (!info.isFile()) {
        return fail(QStringLiteral("нет файла"));
    }
    if (info.size() > limits.maxBytes) {
        return fail(QStringLiteral("файл больше %1 МБ").arg(limits.maxBytes / (1024 * 1024)));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(file.errorString());
    }
    QByteArray bytes = file.readAll();
    // No node without a byte of its own: a file of no more bytes than the limit is not counted.
    if (bytes.size() > limits.maxNodes && nodesOf(bytes) > limits.maxNodes) {
        return fail(QStringLiteral("в файле больше %1 элементов разметки").arg(limits.maxNodes));
    }
    const QByteArray encoding = declaredEncoding(bytes);
    // A file saved again in UTF-8 by an editor keeps the declaration it had. Its letters as
    // two-byte sequences are what text of code page 1251 never is (two Russian letters in a
    // row are no UTF-8), and converted, every letter would come out as two others.
    const bool savedAsUtf8 = QByteArrayView(bytes).isValidUtf8() &&
                             std::any_of(bytes.cbegin(), bytes.cend(), [](char b) {
                                 return static_cast<unsigned char>(b) >= 0x80;
                             });
    if ((encoding == "windows-1251" || encoding == "cp1251") && !savedAsUtf8) {
        bytes = codepage::fromCp1251(bytes).toUtf8();
    } else if (readAsUtf8(bytes, encoding) && !QByteArrayView(bytes).isValidUtf8()) {
        // The parser takes any bytes for UTF-8: the letters of another code page would come
        // out as marks of unreadable characters, in names and numbers alike.
        return fail(encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8"
                        ? QStringLiteral("текст не в кодировке UTF-8")
                        : QStringLiteral("текст не в кодировке UTF-8, а кодировка %1 не "
                                         "читается")
                              .arg(QString::fromLatin1(encoding)));
    }
    std::unique_ptr<Document> doc(new Document());
    // The document type declaration is skipped, not processed: no entity of its is defined
    // and nothing outside the file is read. The text is parsed where it was read, not copied.
    const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
    doc->d->bytes = std::move(bytes);
    QByteArray& text = doc->d->bytes;
    const pugi::xml_parse_result result = doc->d->doc.load_buffer_inplace(
        text.data(), std::size_t(text.size()), options,
        encoding.isEmpty() ? pugi::encoding_auto : pugi::encoding_utf8);
    if (!result) {
        return fail(
            QStringLiteral("%1 (байт %2)").arg(fromUtf8(result.description())).arg(result.offset));
    }
    if (!doc->d->doc.document_element()) {
        return fail(QStringLiteral("в файле нет корневого элемента"));
    }
    return doc;
}

Element Document::root() const {
    const pugi::xml_node r = d->doc.document_element();
    return r ? Element(r.internal_object()) : Element();
}

std::vector<Element> Document::select(const QString& path) const {
    const QStringList names = path.split(u'/', Qt::SkipEmptyParts);
    std::vector<Element> level;
    if (names.isEmpty()) {
        return level;
    }
    const Element r = root();
    if (r.isNull() || r.name() != names.front()) {
        return level;
    }
    level.push_back(r);
    for (qsizetype i = 1; i < names.size(); ++i) {
        const QByteArray name = names[i].toUtf8();
        std::vector<Element> next;
        for (const Element& e : level) {
            for (pugi::xml_node c = nodeOf(e.node_).child(name.constData()); c;
                 c = c.next_sibling(name.constData())) {
                next.push_back(Element(c.internal_object()));
            }
        }
        level = std::move(next);
    }
    return level;
}

}  // namespace vorn::xml
