// The workplace export of payments through the XML reader beside loading and walking the same
// file with the parser alone. Goal: within 2x.
//   build/bin/bench_xml_reader                      20,000 documents of 5 lines
//   build/bin/bench_xml_reader --documents 2000     a quick look

#include "bench_database.h"
#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/ui/scriptedui.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/session.h"
#include "treasury/readers/import_xml.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <cstdio>

using namespace vorn;

namespace {

QByteArray exportOf(int documents, int lines) {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"utf-8\"?><KristaExchange><DocumentsList><Caption>";
    auto v = [&](const char* name, const QByteArray& value) {
        x += "<V Name=\"";
        x += name;
        x += "\">";
        x += value;
        x += "</V>";
    };
    for (int d = 1; d <= documents; ++d) {
        x += "<R>";
        v("ID", QByteArray::number(d));
        v("DocumentNumber", QByteArray::number(d));
        v("DocumentDate", "05.03.2021");
        v("AcceptDate", "06.03.2021");
        v("Summa", QByteArray::number(d % 1000) + ".50");
        v("Note", "Оплата по договору поставки");
        v("DestOrgName", "ООО Ромашка");
        v("ClsType", "4");
        x += "</R>";
    }
    x += "</Caption><Detail00>";
    for (int d = 1; d <= documents; ++d) {
        for (int l = 0; l < lines; ++l) {
            x += "<R>";
            v("RecordIndex", QByteArray::number(d));
            v("Summa", "10,10");
            v("SourceKCSR", "0210100590");
            v("SourceKFSR", "0701");
            v("SourceKVR", "244");
            v("SourceKESR", "226");
            v("DestKD", "07511302995050000130");
            x += "</R>";
        }
    }
    x += "</Detail00></DocumentsList></KristaExchange>";
    return x;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int documents = int(bench::option(argc, argv, "--documents", 20000));
    const int lines = int(bench::option(argc, argv, "--lines", 5));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    auto db = bench::freshDatabase(dir.path());
    if (!db) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    shell::PublicVars vars;
    ui::ScriptedUi quiet;
    shell::Session session(std::move(db), vars, quiet);
    db::Database& base = session.database();
    const QString path = dir.path() + QStringLiteral("/pay.xml");
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(exportOf(documents, lines));
    }
    treasury::cls_import_xml reader(base, session.oadm, session.oadm, quiet);
    reader.set_struct_urm_krista();
    const QByteArray file = path.toLocal8Bit();
    const auto runs = bench::alternate<long long>(
        rounds,
        [&] {
            const QString cursor = reader.read_file(path);
            const auto n = base.scalar(QStringLiteral("SELECT count(*) FROM ") +
                                       db::Database::quoteName(cursor));
            base.dropCursor(cursor);
            return n ? n->integer() : -1LL;
        },
        [&] {
            // The file loaded and every field of every record visited, lines counted.
            pugi::xml_document doc;
            doc.load_file(file.constData());
            long long rows = 0;
            const pugi::xml_node list = doc.child("KristaExchange").child("DocumentsList");
            std::size_t seen = 0;
            for (const pugi::xml_node r : list.child("Detail00").children("R")) {
                for (const pugi::xml_node f : r.children()) {
                    seen += std::strlen(f.first_attribute().value()) + std::strlen(f.text().get());
                }
                ++rows;
            }
            for (const pugi::xml_node r : list.child("Caption").children("R")) {
                for (const pugi::xml_node f : r.children()) {
                    seen += std::strlen(f.first_attribute().value()) + std::strlen(f.text().get());
                }
            }
            return seen > 0 ? rows : -1LL;
        });
    bench::print("workplace payments", "cls_import_xml", "parser alone", runs);
    std::printf("%d documents of %d lines, %lld rows\n", documents, lines, runs.result);
    return runs.agree ? 0 : 1;
}
