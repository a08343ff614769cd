// The single-document writers that read the database beside the same lines written from rows
// held in memory: a register of expense schedules (AP 9.0) and a notice on clarifying payments
// (UF 12.0). Both sides create, fill and close the same file; the files must agree.
//   build/bin/bench_document_files                      300 schedules of 50 lines, 1,000 documents
//   build/bin/bench_document_files --schedules 30 --documents 100   a quick look
//   BENCH_KEEP=/tmp/f build/bin/bench_document_files   keeps every file written, /tmp/f0 on

#include "bench_database.h"
#include "bench_support.h"
#include "platform/db/database.h"
#include "platform/ui/scriptedui.h"
#include "shell/maintenance/start_check.h"
#include "shell/schema/schema.h"
#include "shell/services/cls_error.h"
#include "shell/services/session.h"
#include "treasury/engine/fk_import.h"
#include "treasury/notices/notice_files.h"
#include "treasury/schedules/schedule_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;
using shell::XValue;

namespace {

constexpr int kYear = 2024;
// Serves both as the session's working date and as the clock handed to the exchange object, so a
// date taken from either does not change with the day of the run.
const QDate kDay(kYear, 3, 15);

// The database rows store sums as plain doubles while the lines in memory hold Money, so an
// expected sum passes through here before it is put into a line.
Money money(double x) {
    return Money::fromStored(x);
}

// What one schedule and its lines hold, made the same for the database and for memory.
QDate formDate(int s) {
    // The dates cycle through 1 to 20 March: schedules 0 and 20 both get 1 March. The latest date
    // derived from it, four days on, is 24 March, so all of them stay within the month.
    return QDate(kYear, 3, 1).addDays(s % 20);
}
// Here k is 1, 2 or 3 for the BA, LBO and POF sums, so schedule 2 with k = 3 gives 1023.25. The
// quarter has an exact binary form, so the double itself adds no rounding difference between the
// two sides.
double total(int s, int k) {
    return 1000 + s * 10 + k + 0.25;
}
// Gives 1, 2, 3, 1, 2, 3 and so on for successive lines. The result must stay within 1 to 3,
// because main uses it less one as an index into an array of three layout lines.
int tipOf(int j) {
    return 1 + j % 3;
}
QString codeOf(int j) {
    return QStringLiteral("07507010210100590%1").arg(600 + j % 100);
}
double lineSum(int s, int j, int year) {
    return s + j * 0.5 + year;
}

// Pairs the key that the AP writer is given with the values that the other side writes directly.
// The vectors aprc and lines run in parallel: main loops over the first and uses the same index in
// the second, so both must grow by one for each schedule.
struct Register {
    std::int64_t key = 0;
    std::vector<XValue> ap;
    std::vector<std::vector<XValue>> aprc;
    // Per schedule, its lines in the file's order, each with its tip.
    std::vector<std::vector<std::pair<int, std::vector<XValue>>>> lines;
};

// Builds both forms in a single pass, so a change to a stored column needs the same change in the
// matching position of the expected line. The values in memory have no names; their order alone
// ties them to the fields of the layout.
Register schedules(db::Database& db, int count, int perSchedule) {
    Register r;
    // One transaction covers all the inserts, so there is one commit instead of one for each of
    // the 15,000 lines of a default run.
    db.exec(u"BEGIN");
    db.insert(u"bankrekb", {{"org", "МБДОУ Детский сад № 5"},
                            {"kod_bp", "03123"},
                            {"kod_tofk", "4801"},
                            {"mn_ok", "ОФК по району"}});
    // The key has to be read before the next insert replaces it. The register and its schedules
    // all refer to this one participant.
    const auto participant = db.lastInsertId();
    // ID_Org matches the organisation code that main puts into the session's variables. The
    // references set to -1 point to no row inserted here.
    db.insert(u"AP_Reestr", {{"ID_Org", 5},
                             {"NOM_R_RR", "12"},
                             {"DATE_R_RR", QDate(kYear, 3, 1)},
                             {"ID_UBP", participant},
                             {"ID_GRS", -1},
                             {"ID_TOFK", -1},
                             {"ID_FO", -1},
                             {"LS_UBP", "03123000011"},
                             {"KOD_PPP", "075"},
                             {"NAME_BUD", "Бюджет города"},
                             {"NAME_RUK", "Петрова О.И."},
                             {"DOL_ISP", "Бухгалтер"},
                             {"NAME_ISP", "Иванова А.А."},
                             {"TEL_ISP", "22-33-44"},
                             {"DATE_POD_RR", QDate(kYear, 3, 2)},
                             {"DATE_UTV_R_R", QDate(kYear, 3, 4)},
                             {"DATE_POD_RR_ISP", QDate(kYear, 3, 3)}});
    r.key = db.lastInsertId();
    const XValue none{QString()};
    // The participant's code and name, and the office 4801 with its name, come from the bankrekb
    // row and not from AP_Reestr itself. A text field with no value is none, while an absent date
    // is an empty QDate, so the two kinds of blank keep their own types.
    r.ap = {none,
            XValue("12"),
            XValue(QDate(kYear, 3, 1)),
            XValue("03123"),
            XValue("МБДОУ Детский сад № 5"),
            XValue("075"),
            none,
            XValue("03123000011"),
            XValue("4801"),
            XValue("ОФК по району"),
            XValue("Бюджет города"),
            none,
            none,
            XValue("Петрова О.И."),
            XValue("Бухгалтер"),
            XValue("Иванова А.А."),
            XValue("22-33-44"),
            XValue(QDate(kYear, 3, 2)),
            XValue(QDate()),
            XValue(QDate(kYear, 3, 4)),
            XValue(QDate(kYear, 3, 3))};
    for (int s = 0; s < count; ++s) {
        db.insert(u"AP_Docum", {{"ID_Reestr", r.key},
                                {"NOM_RR", QString::number(s + 1)},
                                {"DATE_FORM_RR", formDate(s)},
                                {"DATE_UTV", formDate(s).addDays(1)},
                                {"VID_RR", "0"},
                                {"ID_UBP", participant},
                                {"LS_UBP", "03123000011"},
                                {"NOTE_RR", "Особые указания"},
                                {"TYPE_KBK", "10"},
                                {"SUM_BA_1Y", total(s, 1)},
                                {"SUM_LBO_1Y", total(s, 2)},
                                {"SUM_POF_1Y", total(s, 3)},
                                {"Enable_BA", true},
                                {"Enable_LBO", true},
                                {"Enable_POF", true},
                                {"DATE_UTV_BA", formDate(s).addDays(2)},
                                {"DATE_UTV_LBO", formDate(s).addDays(3)},
                                {"DATE_UTV_POF", formDate(s).addDays(4)}});
        // Taken before the lines are inserted, since each of those inserts moves the last key on.
        const auto schedule = db.lastInsertId();
        // Only first-year sums are stored above, and the sums of the later BA and LBO years are
        // expected as zero Money, not as blanks. The three approval dates come last, 2, 3 and 4
        // days after the form date: 3, 4 and 5 March for schedule 0.
        r.aprc.push_back({none,
                          XValue(QString::number(s + 1)),
                          XValue(formDate(s)),
                          XValue(formDate(s).addDays(1)),
                          XValue("0"),
                          XValue("03123"),
                          XValue("МБДОУ Детский сад № 5"),
                          XValue("03123000011"),
                          XValue("4801"),
                          XValue("ОФК по району"),
                          XValue("Особые указания"),
                          none,
                          XValue("10"),
                          XValue(money(total(s, 1))),
                          XValue(money(0)),
                          XValue(money(0)),
                          XValue(money(total(s, 2))),
                          XValue(money(0)),
                          XValue(money(0)),
                          XValue(money(total(s, 3))),
                          none,
                          XValue(QDate()),
                          XValue(formDate(s).addDays(2)),
                          XValue(formDate(s).addDays(3)),
                          XValue(formDate(s).addDays(4))});
        std::vector<std::pair<int, std::vector<XValue>>> lines;
        for (int j = 0; j < perSchedule; ++j) {
            // Rows are stored in the order of j, with the three tips interleaved, which is not the
            // order the file has them in.
            db.insert(u"AP_Docum_Table", {{"ID_Docum", schedule},
                                          {"Tip", tipOf(j)},
                                          {"Year", kYear},
                                          {"Enable", true},
                                          {"KBK", codeOf(j)},
                                          {"ADD_KLASS", "22-001"},
                                          {"SUM_1Y", lineSum(s, j, 1)},
                                          {"SUM_2Y", lineSum(s, j, 2)},
                                          {"SUM_3Y", lineSum(s, j, 3)},
                                          {"NOTE", "Примечание"}});
        }
        // Regroups the lines by tip, keeping the order of j within a group. With five lines the
        // tips are 1, 2, 3, 1, 2, so the file's order is j = 0, 3, then 1, 4, then 2.
        for (int tip = 1; tip <= 3; ++tip) {
            for (int j = 0; j < perSchedule; ++j) {
                if (tipOf(j) != tip) {
                    continue;
                }
                std::vector<XValue> v = {XValue(codeOf(j)), XValue("22-001"),
                                         XValue(money(lineSum(s, j, 1)))};
                // A line of tip 3 has a sum for the first year only, which makes four values
                // against six for the other tips. The second and third sums are still stored in
                // its database row, but have no place in its expected line.
                if (tip != 3) {
                    v.push_back(XValue(money(lineSum(s, j, 2))));
                    v.push_back(XValue(money(lineSum(s, j, 3))));
                }
                v.push_back(XValue("Примечание"));
                lines.emplace_back(tip, std::move(v));
            }
        }
        // Pushed even when the schedule has no lines, which keeps the index in step with aprc.
        r.lines.push_back(std::move(lines));
    }
    db.exec(u"COMMIT");
    return r;
}

// Holds one notice, with its clarified documents and their details in two flat lists. A detail is
// tied to its document by its first value, the document's line number, and not by its position in
// the list.
struct Notice {
    std::int64_t key = 0;
    std::vector<XValue> uf;
    std::vector<std::vector<XValue>> documents;
    std::vector<std::vector<XValue>> details;
};

Notice notice(db::Database& db, int count) {
    Notice n;
    db.exec(u"BEGIN");
    db.insert(u"bankrekb", {{"org", "УФК по области"}, {"kod_bp", "4800"}});
    // The two bankrekb rows play different parts below: this key goes into ID_TOFK and the next
    // into ID_UBP_FO. Swapping them would change the names and codes expected in the notice's
    // line.
    const auto office = db.lastInsertId();
    db.insert(u"bankrekb", {{"org", "Финансовое управление"}, {"okpo", "02290012"}});
    const auto finance = db.lastInsertId();
    db.insert(u"UF_Docum", {{"ID_Org", 5},
                            {"NOM_UF", "3"},
                            {"DATE_UF", QDate(kYear, 3, 4)},
                            {"ID_UBP", -1},
                            {"ID_GRS", -1},
                            {"ID_PL", -1},
                            {"ID_UBP_FO", finance},
                            {"ID_TOFK", office},
                            {"LS_UBP", "03123000011"},
                            {"NAME_BUD", "Бюджет города"},
                            {"FUND_SOURCE", "1"},
                            {"NAME_RUK", "Петрова О.И."},
                            {"DOL_ISP", "Бухгалтер"},
                            {"NAME_ISP", "Иванова А.А."},
                            {"TEL_ISP", "22-33-44"},
                            {"DATE_POD", QDate(kYear, 3, 4)}});
    n.key = db.lastInsertId();
    const XValue none{QString()};
    // The names and codes of the finance body and the office are taken from the two bankrekb rows.
    // The three references stored as -1 leave their fields blank, and the remaining blanks hold
    // the places of fields that have no value, so none may be dropped.
    n.uf = {none,
            XValue("3"),
            XValue(QDate(kYear, 3, 4)),
            none,
            none,
            XValue("03123000011"),
            none,
            none,
            XValue("Бюджет города"),
            XValue("Финансовое управление"),
            XValue("02290012"),
            none,
            XValue("УФК по области"),
            XValue("4800"),
            XValue("1"),
            none,
            XValue(QDate()),
            none,
            none,
            none,
            none,
            none,
            none,
            XValue("Петрова О.И."),
            XValue("Бухгалтер"),
            XValue("Иванова А.А."),
            XValue("22-33-44"),
            XValue(QDate(kYear, 3, 4)),
            none,
            none,
            none,
            none,
            none,
            none};
    // Each turn adds three rows to one table, a document and two details, and the matching three
    // lines in memory. For d = 0 the document has number 100, date 1 February, amount 500.50 and
    // line number 1.
    for (int d = 0; d < count; ++d) {
        const QString number = QString::number(100 + d);
        const double amount = 500 + d + 0.5;
        // A zero in ID_Docum_Table marks the document itself; the two detail rows below carry the
        // document's key there instead.
        db.insert(u"UF_Docum_Table", {{"ID_Docum", n.key},
                                      {"ID_Docum_Table", 0},
                                      {"KOD_DOC", "PP"},
                                      {"NAME_PP", "Платёжное поручение"},
                                      {"NOM_PP", number},
                                      {"DATE_PP", QDate(kYear, 2, 1).addDays(d % 28)},
                                      {"СNAME_PP", "ООО Ромашка"},
                                      {"INN_PP", "4800111111"},
                                      {"KPP_PP", "480001001"},
                                      {"KBK", "07507010210100590611"},
                                      {"TYPE_KBK", "10"},
                                      {"SUM_PP", amount},
                                      {"PURPOSE", "Оплата по договору"}});
        // Both details need this key, so it is saved before the first of them is inserted.
        const auto document = db.lastInsertId();
        const int line = d + 1;
        n.documents.push_back({XValue(line), none, XValue("PP"), XValue("Платёжное поручение"),
                               XValue(number), XValue(QDate(kYear, 2, 1).addDays(d % 28)),
                               XValue("ООО Ромашка"), XValue("4800111111"), XValue("480001001"),
                               none, XValue("07507010210100590611"), XValue("10"), none,
                               XValue(money(amount)), XValue("Оплата по договору"), none,
                               XValue(QDate()), none});
        // A code of its own with part of the amount, and a recipient of its own with the rest.
        db.insert(u"UF_Docum_Table", {{"ID_Docum", n.key},
                                      {"ID_Docum_Table", document},
                                      {"KBK", "07507010210100590244"},
                                      {"TYPE_KBK", "10"},
                                      {"SUM_PP", 100}});
        // This row is stored without a sum or a code. Its expected line shows the document's whole
        // amount, 500.50 for the first document, with the 100 of the code row not taken off.
        db.insert(u"UF_Docum_Table", {{"ID_Docum", n.key},
                                      {"ID_Docum_Table", document},
                                      {"СNAME_PP", "ООО Василёк"},
                                      {"INN_PP", "4800222222"}});
        // The recipient's line comes before the code's line, the reverse of the order in which the
        // rows were inserted. Its code type is three spaces and not a blank value, and the
        // comparison of bytes depends on that difference.
        n.details.push_back({XValue(line), XValue("ООО Василёк"), XValue("4800222222"), none, none,
                             none, none, XValue("   "), none, XValue(money(amount)), none, none});
        n.details.push_back({XValue(line), none, none, none, none, none,
                             XValue("07507010210100590244"), XValue("10"), none, XValue(money(100)),
                             none, none});
    }
    db.exec(u"COMMIT");
    return n;
}

}  // namespace

// Returns 0 when both pairs of files agree, 1 when either differs and 2 when the database cannot
// be created.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Line buffering lets each finished line appear at once, even when the output goes to a pipe
    // or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int count = int(bench::option(argc, argv, "--schedules", 300));
    const int perSchedule = int(bench::option(argc, argv, "--lines", 50));
    const int documents = int(bench::option(argc, argv, "--documents", 1000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    // Holds the database and the written files, and removes them when it is destroyed. It is
    // declared before the session, so it goes after it, once the session has let go of the
    // database.
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("db")));
    auto db = bench::freshDatabase(home.filePath(QStringLiteral("db")));
    if (!db) {
        std::fprintf(stderr, "no database\n");
        return 2;
    }
    const Register reg = schedules(*db, count, perSchedule);
    const Notice uf = notice(*db, documents);
    // The pointer is moved into the session below, so the writers reach the database through this
    // reference. It stays good only while the session lives.
    db::Database& data = *db;
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    vars.m_kodorg = 5;
    vars.m_year = kYear;
    shell::Session session(std::move(db), vars, answers, kDay);
    // The closing slash is needed because file names are appended to this text directly.
    const QString out = home.filePath(QStringLiteral("out")) + u'/';
    QDir().mkpath(out);
    // Makes a new object for each run, so no state passes from one file to the next. Both sides
    // start with this call and register the same writers, so the cost of setting up falls on both
    // alike.
    auto exchange = [&] {
        auto o = std::make_unique<treasury::m_class_fk_import>(
            &session.oorg, session.pub, answers, [] { return kDay; },
            treasury::WriterSources{.db = &data, .parameters = &session.oadm});
        o->Init();
        o->set_patch_out(XValue(out));
        o->set_log_view(false);
        treasury::registerScheduleFileWriters(*o, data, session.oorg);
        treasury::registerNoticeFileWriters(*o, data, session.oorg);
        return o;
    };
    // The file's bytes, the folder emptied for the next run.
    auto take = [&](treasury::m_class_fk_import& o, bench::Stopwatch& watch) {
        watch.stop();
        QFile f(out + o.file_name);
        QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        f.close();
        if (const char* keep = std::getenv("BENCH_KEEP")) {
            // The counter is shared by all the runs of both comparisons, so the kept files are
            // numbered in the order they were written and the notice's files follow the
            // register's.
            static int n = 0;
            QFile copy(QString::fromLocal8Bit(keep) + QString::number(n++));
            if (copy.open(QIODevice::WriteOnly)) {
                copy.write(bytes);
            }
        }
        for (const QString& name : QDir(out).entryList(QDir::Files)) {
            QFile::remove(out + name);
        }
        return bytes;
    };
    // Writes the three opening lines, FK, FROM and TO, from the object's own fields, so it is
    // called after param_file_load and file_create. The tags must exist in the layout, since the
    // pointer found is dereferenced at once.
    auto header = [](treasury::m_class_fk_import& o, const treasury::RecordLayout& layout,
                     bool five) {
        // The layout's own line: a mask is known by the line it belongs to.
        const auto line = [&layout](const char* tag) -> const treasury::LayoutLine& {
            return *treasury::layoutLine(layout, QString::fromLatin1(tag));
        };
        o.writeLayoutLine(
            line("FK"), 1,
            {XValue(o.file_ver_dop), XValue(o.former), XValue(o.form_ver), XValue(o.norm_doc)});
        const XValue none{QString()};
        // In the AP layout FROM and TO have five values each, with blanks first in FROM and last
        // in TO. In the UF layout they have three and two.
        if (five) {
            o.writeLayoutLine(
                line("FROM"), 1,
                {none, none, XValue(o.budg_level), XValue(o.kod_ubp), XValue(o.name_ubp)});
            o.writeLayoutLine(line("TO"), 1,
                              {XValue(o.kod_tofk), XValue(o.name_tofk), none, none, none});
        } else {
            o.writeLayoutLine(line("FROM"), 1,
                              {XValue(o.budg_level), XValue(o.kod_ubp), XValue(o.name_ubp)});
            o.writeLayoutLine(line("TO"), 1, {XValue(o.kod_tofk), XValue(o.name_tofk)});
        }
    };

    const auto ap = bench::alternate<QByteArray>(
        rounds,
        [&](bench::Stopwatch& watch) {
            auto o = exchange();
            // The key travels as a double, which holds whole numbers exactly up to 2^53, far above
            // the keys made here.
            o->import_file(QStringLiteral("AP"), QStringLiteral("9.0"),
                           {XValue(double(reg.key)), false, false});
            return take(*o, watch);
        },
        [&](bench::Stopwatch& watch) {
            auto o = exchange();
            o->param_file_load();
            o->file_create(XValue(QStringLiteral("AP")), XValue(QStringLiteral("9.0")));
            const auto& layout = *treasury::recordLayout(QStringLiteral("AP"), "9.0");
            header(*o, layout, true);
            // The order follows the tips: 1 is APBASTR, 2 is APLBOSTR and 3 is APPOFSTR. The lines
            // are looked up once, ahead of the loop, so the loop times writing and not searching.
            const treasury::LayoutLine* tables[] = {
                treasury::layoutLine(layout, QStringLiteral("APBASTR")),
                treasury::layoutLine(layout, QStringLiteral("APLBOSTR")),
                treasury::layoutLine(layout, QStringLiteral("APPOFSTR"))};
            const auto& apLine = *treasury::layoutLine(layout, QStringLiteral("AP"));
            const auto& aprcLine = *treasury::layoutLine(layout, QStringLiteral("APRC"));
            for (std::size_t s = 0; s < reg.aprc.size(); ++s) {
                // The register's line is repeated before each schedule, not written once at the
                // top, so 300 schedules give 300 AP lines.
                o->writeLayoutLine(apLine, 1, reg.ap);
                o->writeLayoutLine(aprcLine, 1, reg.aprc[s]);
                for (const auto& [tip, values] : reg.lines[s]) {
                    o->writeLayoutLine(*tables[tip - 1], 1, values);
                }
            }
            o->file_close();
            return take(*o, watch);
        });
    std::printf("%d schedules of %d lines, %lld bytes\n", count, perSchedule,
                (long long)ap.result.size());
    bench::print("register of expense schedules", "the AP writer", "the lines from memory", ap);

    const auto notices = bench::alternate<QByteArray>(
        rounds,
        [&](bench::Stopwatch& watch) {
            auto o = exchange();
            o->import_file(QStringLiteral("UF"), QStringLiteral("12.0"),
                           {XValue(double(uf.key)), false});
            return take(*o, watch);
        },
        [&](bench::Stopwatch& watch) {
            auto o = exchange();
            o->param_file_load();
            o->file_create(XValue(QStringLiteral("UF")), XValue(QStringLiteral("12.0")));
            const auto& layout = *treasury::recordLayout(QStringLiteral("UF"), "12.0");
            header(*o, layout, false);
            o->writeLayoutLine(*treasury::layoutLine(layout, QStringLiteral("UF")), 1, uf.uf);
            const auto& document = *treasury::layoutLine(layout, QStringLiteral("UFPP"));
            // All the documents are written first and all the details after them, not each
            // document with its own two. The line number in a detail is what leads back to its
            // document.
            for (const auto& d : uf.documents) {
                o->writeLayoutLine(document, 1, d);
            }
            const auto& details = *treasury::layoutLine(layout, QStringLiteral("UFPP_N"));
            for (const auto& d : uf.details) {
                o->writeLayoutLine(details, 1, d);
            }
            o->file_close();
            return take(*o, watch);
        });
    std::printf("%d clarified documents with 2 new details each, %lld bytes\n", documents,
                (long long)notices.result.size());
    bench::print("notice on clarifying payments", "the UF writer", "the lines from memory",
                 notices);
    return ap.agree && notices.agree ? 0 : 1;
}
