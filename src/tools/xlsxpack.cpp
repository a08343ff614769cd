// Packs a template's unpacked XML (templates-src/<name>/) into its .xlsx. The content types
// and the package relationship are made here when the folder leaves them out, so that a
// template's folder holds only what a reviewer needs to read.

#include "platform/xlsx/zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTextStream>

#include <algorithm>

using vorn::xlsx::ZipEntries;

namespace {

// Builds the [Content_Types].xml text from the part names alone; the data of the parts is not
// looked at. The two Default entries cover every .rels and .xml part, and the loop adds an
// Override for the parts that need a more exact type.
QByteArray contentTypes(const ZipEntries& parts) {
    QByteArray out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    const QByteArray ml = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    for (const auto& [name, data] : parts) {
        QByteArray type;
        if (name == QLatin1String("xl/workbook.xml")) {
            // The workbook is declared as a template, not as an ordinary workbook.
            type = ml + "template.main+xml";
        } else if (name.startsWith(QLatin1String("xl/worksheets/sheet"))) {
            type = ml + "worksheet+xml";
        } else if (name == QLatin1String("xl/styles.xml")) {
            type = ml + "styles+xml";
        } else if (name == QLatin1String("xl/sharedStrings.xml")) {
            type = ml + "sharedStrings+xml";
        }
        // A part without a type of its own gets no Override and falls under the Default of its
        // extension: xl/theme/theme1.xml stays plain application/xml.
        if (!type.isEmpty()) {
            out += "<Override PartName=\"/" + name.toUtf8() + "\" ContentType=\"" + type + "\"/>";
        }
    }
    return out + "</Types>";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        QTextStream(stderr) << "usage: xlsxpack <unpacked folder> <output.xlsx>\n";
        return 2;
    }
    QDir src(QString::fromLocal8Bit(argv[1]));
    ZipEntries parts;
    // Hidden files are asked for because _rels/.rels begins with a dot and would be passed over on
    // Unix.
    QDirIterator it(src.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "cannot read " << path << "\n";
            return 1;
        }
        parts.emplace_back(src.relativeFilePath(path), f.readAll());
    }
    // Directory iteration has no promised order; sorting by name gives the same folder the same
    // order of parts each time.
    std::sort(parts.begin(), parts.end());
    auto has = [&](const char* name) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const auto& p) { return p.first == QLatin1String(name); });
    };
    if (!has("_rels/.rels")) {
        parts.emplace_back(
            QStringLiteral("_rels/.rels"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    }
    if (!has("[Content_Types].xml")) {
        // The list goes in front of the other parts. A list supplied in the folder is kept as it
        // is, and then nothing is derived from the names.
        parts.insert(parts.begin(), {QStringLiteral("[Content_Types].xml"), contentTypes(parts)});
    }
    QString error;
    if (!vorn::xlsx::writeZip(QString::fromLocal8Bit(argv[2]), parts, &error)) {
        QTextStream(stderr) << "cannot write " << argv[2] << ": " << error << "\n";
        return 1;
    }
    return 0;
}
