/*
 * Checks how Document::load treats awkward files: ones with too many nodes, ones declaring
 * entities, and damaged ones. Each test writes its bytes to a real file through the fixture, loads
 * it by path, then checks either the selected text or the error string. A refusal is expected to
 * name the file as well as the reason.
 */
#include "platform/xml/xml_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorn::xml;

namespace {

class XmlReader : public ::testing::Test {
protected:
    // Uses EXPECT because ASSERT needs a function returning void. The local QFile closes on
    // return, so the bytes are flushed before the path is loaded.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(XmlReader, AFileOfMoreNodesThanTheLimitIsRefusedBeforeItIsParsed) {
    // A hundred elements, attributes and texts: the root, 97 elements, an attribute and a
    // text.
    const QByteArray hundred = "<r>" + QByteArray("<a/>").repeated(96) + "<b c=\"1\">текст</b></r>";
    const QString path = write("hundred.xml", hundred);
    QString error;
    LoadLimits limits;
    limits.maxNodes = 100;
    const auto doc = Document::load(path, &error, limits);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_EQ(doc->select("/r/b").front().text(), QStringLiteral("текст"));
    // One below the file's count of 100, so together with the load above this pins the limit as
    // inclusive.
    limits.maxNodes = 99;
    EXPECT_FALSE(Document::load(path, &error, limits));
    EXPECT_TRUE(error.contains(path) && error.contains("больше 99 элементов разметки"))
        << error.toStdString();

    // 48 MB of empty elements, well within the size allowed, would take the parser over
    // three quarters of a gigabyte; the default refuses it.
    const QString bomb =
        write("bomb.xml", "<r>" + QByteArray("<a/>").repeated(12'000'000) + "</r>");
    EXPECT_FALSE(Document::load(bomb, &error));
    EXPECT_TRUE(error.contains("элементов разметки")) << error.toStdString();
}

TEST_F(XmlReader, DeclaredEntitiesAreNotExpandedAndDamageIsNamed) {
    QString error;
    // Nothing outside the file is read, and no entity grows into another.
    const QString entities =
        write("entities.xml",
              "<?xml version=\"1.0\"?>\n"
              "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">"
              "<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
              "<r><x>&x;</x><b>&b;</b></r>");
    const auto doc = Document::load(entities, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_EQ(doc->select("/r/x").front().text(), QStringLiteral("&x;"));
    // Full expansion would give 8 × 10 = 80 letters here.
    EXPECT_EQ(doc->select("/r/b").front().text(), QStringLiteral("&b;"));

    // The NUL cases pass explicit lengths, since a QByteArray built from a plain literal stops at
    // the first NUL. The space after \0 matters too: without it, \034 would be read as one octal
    // escape. In cp1251.xml, D1 opens a two-byte UTF-8 sequence but F3 cannot continue it.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"cut.xml", "<r><a>12</a><a>3", "байт"},
        {"nul.xml", QByteArray("<r><a>12\0 34</a></r>", 21), "байт"},
        {"nulattr.xml", QByteArray("<r a=\"1\0 2\"/>", 14), "байт"},
        {"cp1251.xml", "<r>\xD1\xF3\xEC\xEC\xE0</r>", "не в кодировке UTF-8"},
        {"empty.xml", "", "(байт 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.name, c.bytes);
        EXPECT_FALSE(Document::load(path, &error));
        EXPECT_TRUE(error.contains(path) && error.contains(QString::fromUtf8(c.says)))
            << error.toStdString();
    }
}

}  // namespace
