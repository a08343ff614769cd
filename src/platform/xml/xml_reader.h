#pragma once

// Reading an XML file that another program wrote: loaded whole, read-only, within a size
// limit, with no document type declaration processed and no outside entity fetched; a
// declared windows-1251 encoding is read as such, and a text read as UTF-8 (declared so, or
// without a declaration) whose bytes are not UTF-8 is refused. The elements are walked by name as
// the file writes them, prefixes and letter case included.

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace vorn::xml {

// One element of a loaded document; valid while its document lives.
class Element {
public:
    Element() = default;
    bool isNull() const { return node_ == nullptr; }
    QString name() const;
    // Its text: all of its text children, CDATA sections included, one after another; empty
    // without one.
    QString text() const;
    // The value of its first attribute, and whether it has one.
    std::optional<QString> firstAttribute() const;
    // The value of its attribute at `index` in the order the file writes them (0 the
    // first), and whether it has one there.
    std::optional<QString> attributeAt(int index) const;
    // The value of its first attribute of the name.
    std::optional<QString> attribute(const char* name) const;
    // Its child elements in document order.
    std::vector<Element> children() const;
    // Its first child element of the name; a null element for none.
    Element child(const char* name) const;
    // Each child element's first attribute value (null without one) and text, as the file's
    // UTF-8, without making strings: for the many small records of an export.
    template <class F>
    void forEachChildField(F&& f) const {
        for (void* c = firstChildElement(); c; c = nextElement(c)) {
            f(firstAttributeOf(c), textOf(c));
        }
    }

private:
    friend class Document;
    explicit Element(void* node) : node_(node) {}
    void* firstChildElement() const;
    static void* nextElement(void* node);
    static const char* firstAttributeOf(void* node);
    static const char* textOf(void* node);
    void* node_ = nullptr;
};

struct LoadLimits {
    qint64 maxBytes = 256LL * 1024 * 1024;
    // Elements, attributes and texts: each costs the parser many times its bytes, so that a
    // file of empty elements within maxBytes would take gigabytes.
    qint64 maxNodes = 12'000'000;
};

class Document {
public:
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Nothing, with the reason in *error (naming the file), when the file is missing,
    // unreadable, over the limit or not well-formed.
    static std::unique_ptr<Document> load(const QString& path, QString* error,
                                          const LoadLimits& limits = {});
    Element root() const;
    // The elements at a path of names from the root: "/a/b/c" is every c under every b under
    // the root a.
    std::vector<Element> select(const QString& path) const;

private:
    Document();
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace vorn::xml
