#include "treasury/schedules/schedule_files.h"

#include "platform/db/database.h"
#include "platform/db/streamed_values.h"
#include "shell/services/org_parameters.h"
#include "treasury/engine/file_register.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/layout_values.h"

#include <limits>

namespace vorn::treasury {

namespace {

using shell::XValue;

// The writers of the register, with what sets one apart from another beside its layouts.
struct ScheduleWriter {
    const char* name;
    const char* firstVersion;  // written when the version given is none of the writer's
    int codeWidth;             // 0: a line's budget code whole, else its first characters
};

constexpr ScheduleWriter kWriters[] = {
    {"import_ap_1_0", "1.0", 0},     {"import_ap_3_0", "3.0", 0},
    {"import_ap_4_0", "4.0", 0},     {"import_ap_100701", "6.0", 0},
    {"import_ap_120701", "9.0", 20}, {"import_ap_190101", "28.0", 20},
};

const ScheduleWriter* writerOf(const QString& name) {
    for (const ScheduleWriter& w : kWriters) {
        if (name == QLatin1String(w.name)) {
            return &w;
        }
    }
    return nullptr;
}

// The version the writer writes for the text given.
QString versionFor(const ScheduleWriter& w, const XValue& version) {
    if (version.isText() && writerServes(QStringLiteral("AP"), w.name, version.text())) {
        return version.text().trimmed();
    }
    return QString::fromLatin1(w.firstVersion);
}

bool isTrue(const XValue& v) {
    return v.isLogical() && v.logical();
}

XValue text(const db::Value& v) {
    return XValue(v.text());
}
XValue date(const db::Value& v) {
    return XValue(v.date());
}

const XValue kEmpty{QString()};
const XValue kNoDate{QDate()};

// The register with its four requisites rows; a row that is missing gives the fallbacks of the
// layout (blank text, which the file writes as an empty field).
constexpr auto kRegisterSql =
    u"SELECT r.LS_UBP, r.NOM_R_RR, r.DATE_R_RR, COALESCE(u.kod_bp, '     '), "
    u"COALESCE(u.org, ' '), r.KOD_PPP, COALESCE(g.org, ' '), "
    u"COALESCE(t.kod_bp, u.kod_tofk, '    '), COALESCE(t.org, u.mn_ok, ' '), r.NAME_BUD, "
    u"COALESCE(f.org, ' '), r.DOL_RUK, r.NAME_RUK, r.DOL_ISP, r.NAME_ISP, r.TEL_ISP, "
    u"r.DATE_POD_RR, r.DATE_UTV_R_R, r.DATE_POD_RR_ISP "
    u"FROM AP_Reestr r LEFT JOIN bankrekb u ON u.c_tab = r.ID_UBP "
    u"LEFT JOIN bankrekb g ON g.c_tab = r.ID_GRS LEFT JOIN bankrekb t ON t.c_tab = r.ID_TOFK "
    u"LEFT JOIN bankrekb f ON f.c_tab = r.ID_FO WHERE r.ID = ?";

// The schedules in key order: the tables keep no order of their own, and the same register
// must give the same file.
constexpr auto kSchedulesSql =
    u"SELECT d.ID, d.NOM_RR, d.DATE_FORM_RR, d.DATE_UTV, d.VID_RR, COALESCE(s.kod_bp, '     '), "
    u"COALESCE(s.org, ' '), d.LS_UBP, COALESCE(s.kod_tofk, '    '), COALESCE(s.mn_ok, ' '), "
    u"d.NOTE_RR, d.NOTE_CODE, d.TYPE_KBK, d.SUM_BA_1Y, d.SUM_BA_2Y, d.SUM_BA_3Y, d.SUM_LBO_1Y, "
    u"d.SUM_LBO_2Y, d.SUM_LBO_3Y, d.SUM_POF_1Y, d.NOM_PP, d.DATE_PP, d.Enable_BA, "
    u"d.DATE_UTV_BA, d.Enable_LBO, d.DATE_UTV_LBO, d.Enable_POF, d.DATE_UTV_POF "
    u"FROM AP_Docum d LEFT JOIN bankrekb s ON s.c_tab = d.ID_UBP WHERE d.ID_Reestr = ? "
    u"ORDER BY d.ID";

// The enabled lines of every schedule of the register, schedule by schedule, each schedule's in
// key order: the order the indexes give, so the engine sorts nothing; the writer puts a
// schedule's tables BA, LBO and POF in turn, and leaves out a line of no table, whose table
// it reads anyway.
constexpr auto kLinesSql =
    u"SELECT d.ID, l.Tip, l.KBK, l.ADD_KLASS, l.SUM_1Y, l.SUM_2Y, l.SUM_3Y, l.NOTE "
    u"FROM AP_Docum d JOIN AP_Docum_Table l ON l.ID_Docum = d.ID "
    u"WHERE d.ID_Reestr = ? AND l.Enable <> 0 "
    u"ORDER BY d.ID, l.ID";

// The table of a line, 0 to 2 for BA, LBO and POF, as the engine compares a stored table with
// 1 and 3: a whole or fractional number between them, a fraction taken whole. -1 for no table
// (a text, a blob, none, or a number outside).
int tableOf(const db::StreamedRow& row, int column) {
    const db::StreamedRow::Number n = row.number(column);
    switch (n.type) {
        case db::StreamedRow::Type::Integer:
            return n.integer >= 1 && n.integer <= 3 ? int(n.integer - 1) : -1;
        case db::StreamedRow::Type::Real:
            return n.real >= 1 && n.real <= 3 ? int(n.real) - 1 : -1;
        default:
            return -1;
    }
}

// The field tags each record's values are filled under, in the order the writer fills them.
constexpr const char* kRegisterFields[] = {
    "GUID_FK_R", "NOM_R_RR",     "DATE_R_RR",      "KOD_UBP",   "NAME_UBP", "GLAVA_GRS",
    "NAME_GRS",  "LS_UBP",       "KOD_TOFK",       "NAME_TOFK", "NAME_BUD", "NAME_FO",
    "DOL_RUK",   "NAME_RUK",     "DOL_ISP",        "NAME_ISP",  "TEL_ISP",  "DATA_POD_RR",
    "DATE_BU",   "DATE_UTV_R_R", "DATA_POD_RR_ISP"};
constexpr const char* kScheduleFields[] = {
    "GUID_FK",   "NOM_RR",     "DATE_FORM_RR", "DATE_UTV_RR",  "VID_RR",
    "KOD_UBP",   "NAME_UBP",   "LS_UBP",       "KOD_TOFK",     "NAME_TOFK",
    "NOTE_RR",   "NOTE_CODE",  "TYPE_KBK",     "SUM_BA_1Y",    "SUM_BA_2Y",
    "SUM_BA_3Y", "SUM_LBO_1Y", "SUM_LBO_2Y",   "SUM_LBO_3Y",   "SUM_POF_1Y",
    "NOM_PP",    "DATE_PP",    "DATE_UTV_BA",  "DATE_UTV_LBO", "DATE_UTV_POF"};
constexpr const char* kFiveFields[] = {"KOD_TOFK", "NAME_TOFK", "BUDG_LEVEL", "KOD_UBP",
                                       "NAME_UBP"};
constexpr const char* kVersionFields[] = {"NUM_VER", "FORMER", "FORM_VER", "NORM_DOC"};
// The lines of the three tables: the code, the target code, the years' sums and the note; the
// LBO table of 28.0 puts an empty object code first.
constexpr const char* kBaFields[] = {"FAIP_CODE", "KBK",       "ADD_KLASS", "SUM_BA_Y1",
                                     "SUM_BA_Y2", "SUM_BA_Y3", "NOTE_BASTR"};
constexpr const char* kLboFields[] = {"FAIP_CODE",  "KBK",        "ADD_KLASS",  "SUM_LBO_Y1",
                                      "SUM_LBO_Y2", "SUM_LBO_Y3", "NOTE_LBOSTR"};
constexpr const char* kPofFields[] = {"FAIP_CODE",  "KBK",        "ADD_KLASS",  "SUM_POF_Y1",
                                      "SUM_POF_Y2", "SUM_POF_Y3", "NOTE_POFSTR"};

struct Lines {
    LayoutValues fk, from, to, ap, aprc, ba, lbo, pof;
};

std::optional<Lines> linesOf(const QString& version) {
    const RecordLayout* layout = recordLayout(QStringLiteral("AP"), version);
    if (!layout) {
        return std::nullopt;
    }
    const RecordLayout& l = *layout;
    return Lines{
        LayoutValues(l, "FK", kVersionFields),    LayoutValues(l, "FROM", kFiveFields),
        LayoutValues(l, "TO", kFiveFields),       LayoutValues(l, "AP", kRegisterFields),
        LayoutValues(l, "APRC", kScheduleFields), LayoutValues(l, "APBASTR", kBaFields),
        LayoutValues(l, "APLBOSTR", kLboFields),  LayoutValues(l, "APPOFSTR", kPofFields),
    };
}

}  // namespace

bool writeScheduleFile(m_class_fk_import& file, db::Database& db, shell::OrgParameters& parameters,
                       const QString& writerName, const XValue& key, const XValue& fullFromTo,
                       const XValue& perAccount, const XValue& versionArg) {
    const ScheduleWriter* writer = writerOf(writerName);
    if (!writer) {
        file._set_error(QStringLiteral("нет такого формата: ") + writerName);
        return false;
    }
    const QString version = versionFor(*writer, versionArg);
    const db::Args id{key.isNumber() ? key.number() : -1.0};
    std::optional<db::Rows> reg = db.query(kRegisterSql, id);
    const bool found = reg && !reg->empty();

    // The header values of the register's personal account, when the dialog asks for them and
    // the register has one; the organisation's otherwise.
    const QString account = isTrue(perAccount) && found ? (*reg)[0][0].text().trimmed() : QString();
    file.param_file_load(account.isEmpty() ? XValue() : XValue(account));

    bool fullFrom = true;
    bool fullTo = true;
    bool levelTo = true;
    if (!isTrue(fullFromTo)) {
        fullFrom =
            parameters.GetParamAdmins(QStringLiteral("AP_FullFrom"), QStringLiteral("F")) == u"T";
        fullTo =
            parameters.GetParamAdmins(QStringLiteral("AP_FullTo"), QStringLiteral("F")) == u"T";
        levelTo = fullTo || parameters.GetParamAdmins(QStringLiteral("AP_To_VidB"),
                                                      QStringLiteral("F")) == u"T";
    }

    if (!file.file_create(XValue(QStringLiteral("AP")), XValue(version))) {
        file.get_error_log(0);
        return false;
    }
    auto lines = linesOf(version);
    if (!lines) {
        file.file_close();
        file._set_error(QStringLiteral("нет разметки файла AP ") + version);
        file.get_error_log(0);
        return false;
    }
    const XValue tofk(file.kod_tofk), tofkName(file.name_tofk), level(file.budg_level),
        ubp(file.kod_ubp), ubpName(file.name_ubp);
    file.writeLayoutLine(lines->fk.line(), 1,
                         lines->fk.arrange({XValue(file.file_ver_dop), XValue(file.former),
                                            XValue(file.form_ver), XValue(file.norm_doc)}));
    file.writeLayoutLine(lines->from.line(), 1,
                         lines->from.arrange({fullFrom ? tofk : kEmpty,
                                              fullFrom ? tofkName : kEmpty, level, ubp, ubpName}));
    file.writeLayoutLine(lines->to.line(), 1,
                         lines->to.arrange({tofk, tofkName, levelTo ? level : kEmpty,
                                            fullTo ? ubp : kEmpty, fullTo ? ubpName : kEmpty}));

    // The schedules' own values are taken as the schedules are read, and wait for the
    // register's line ahead of them. The texts that repeat from schedule to schedule (the
    // participant, the office, the notes) are each made once.
    struct Schedule {
        std::int64_t key;
        std::vector<XValue> aprc;
    };
    std::vector<Schedule> schedules;
    // A register whose schedules or lines cannot be read is not sent with those read before: it
    // counts as one that could not be read, and its file goes.
    bool read = true;
    if (found) {
        db::TextPool scheduleTexts;
        read = db.forEachRow(kSchedulesSql, id, [&](const db::StreamedRow& s) {
            const auto t = [&](int i) { return XValue(scheduleTexts.get(s, i)); };
            const auto d = [&s](int i) { return XValue(db::streamedDate(s, i)); };
            const auto m = [&s](int i) { return XValue(s.money(i)); };
            const auto enabledDate = [&](int flag) {
                return s.integer(flag) != 0 ? d(flag + 1) : kNoDate;
            };
            schedules.push_back({s.integer(0),
                                 {kEmpty,
                                  t(1),
                                  d(2),
                                  d(3),
                                  t(4),
                                  t(5),
                                  t(6),
                                  t(7),
                                  t(8),
                                  t(9),
                                  t(10),
                                  t(11),
                                  t(12),
                                  m(13),
                                  m(14),
                                  m(15),
                                  m(16),
                                  m(17),
                                  m(18),
                                  m(19),
                                  t(20),
                                  d(21),
                                  enabledDate(22),
                                  enabledDate(24),
                                  enabledDate(26)}});
        });
    }
    const std::size_t count = read ? schedules.size() : 0;
    file.count_lines = int(count);
    if (count > 0) {
        // The report finds its field filter under the register's account.
        file.rsch = (*reg)[0][0].text().trimmed();

        const db::Row r = (*reg)[0];
        const QString chapter = r[5].text().trimmed();
        const bool registerDate =
            lines->ap.has("DATE_BU") && parameters.GetParamAdmins(QStringLiteral("РФ_Ф_DATE_BU"),
                                                                  QStringLiteral("F"), 0) == u"T";
        // The register's line is the same ahead of every schedule.
        const std::vector<XValue> apLine = {
            kEmpty,
            text(r[1]),
            date(r[2]),
            text(r[3]),
            text(r[4]),
            chapter.isEmpty() ? XValue(QStringLiteral("   ")) : XValue(chapter),
            text(r[6]),
            text(r[0]),
            text(r[7]),
            text(r[8]),
            text(r[9]),
            text(r[10]),
            text(r[11]),
            text(r[12]),
            text(r[13]),
            text(r[14]),
            text(r[15]),
            date(r[16]),
            registerDate ? date(r[16]) : kNoDate,
            date(r[17]),
            date(r[18])};

        std::size_t next = 0;
        // Writes the register's and the schedule's lines of every schedule up to the key.
        auto headsUpTo = [&](std::int64_t scheduleKey) {
            for (; next < count && schedules[next].key <= scheduleKey; ++next) {
                lines->ap.write(file, apLine);
                lines->aprc.write(file, schedules[next].aprc);
            }
        };
        LayoutValues* byTable[] = {&lines->ba, &lines->lbo, &lines->pof};
        // The values of a line of each table, in the order of the table's names.
        std::vector<XValue> byTip[] = {std::vector<XValue>(std::size(kBaFields), kEmpty),
                                       std::vector<XValue>(std::size(kLboFields), kEmpty),
                                       std::vector<XValue>(std::size(kPofFields), kEmpty)};
        // The lines of the LBO and POF tables wait for the end of their schedule's BA lines.
        struct Waiting {
            QString code, extra, note;
            Money y1, y2, y3;
        };
        std::vector<Waiting> waiting[2];
        auto writeLine = [&](std::size_t tip, const QString& code, const QString& extra, Money y1,
                             Money y2, Money y3, const QString& note) {
            std::vector<XValue>& values = byTip[tip];
            // A code no longer than the width is the pool's own text.
            if (writer->codeWidth > 0 && code.size() > writer->codeWidth) {
                setText(values[1], code.left(writer->codeWidth));
            } else {
                setText(values[1], code);
            }
            setText(values[2], extra);
            values[3] = XValue(y1);
            if (tip < 2) {
                values[4] = XValue(y2);
                values[5] = XValue(y3);
            }
            setText(values.back(), note);
            byTable[tip]->write(file, values);
        };
        auto flushWaiting = [&] {
            for (std::size_t t = 0; t < 2; ++t) {
                for (const Waiting& w : waiting[t]) {
                    writeLine(t + 1, w.code, w.extra, w.y1, w.y2, w.y3, w.note);
                }
                waiting[t].clear();
            }
        };
        std::int64_t current = std::numeric_limits<std::int64_t>::min();
        // The codes, the target codes and the notes, each made once however often it repeats.
        db::TextPool texts;
        read = db.forEachRow(kLinesSql, id, [&](const db::StreamedRow& row) {
            const std::int64_t schedule = row.integer(0);
            if (schedule != current) {
                flushWaiting();
                headsUpTo(schedule);
                current = schedule;
            }
            const int table = tableOf(row, 1);
            if (table < 0) {
                return;
            }
            const std::size_t tip = std::size_t(table);
            // The POF table has the first year's sum alone.
            const Money y1 = row.money(4);
            const Money y2 = tip < 2 ? row.money(5) : Money();
            const Money y3 = tip < 2 ? row.money(6) : Money();
            if (tip == 0) {
                writeLine(0, texts.held(row, 2), texts.held(row, 3), y1, y2, y3,
                          texts.held(row, 7));
            } else {
                waiting[tip - 1].push_back(
                    {texts.held(row, 2), texts.held(row, 3), texts.held(row, 7), y1, y2, y3});
            }
        });
        flushWaiting();
        headsUpTo(std::numeric_limits<std::int64_t>::max());
        if (!read) {
            file.count_lines = 0;
        }
    }
    file.file_close();
    file.file_log_error += QChar(13) + QStringLiteral("Выгружено");
    file.get_error_log(0);
    return true;
}

QStringList scheduleFieldsUnknown(const QString& version) {
    const auto lines = linesOf(version);
    return lines ? LayoutValues::gaps({&lines->fk, &lines->from, &lines->to, &lines->ap,
                                       &lines->aprc, &lines->ba, &lines->lbo, &lines->pof})
                 : QStringList{QStringLiteral("no layout")};
}

void registerScheduleFileWriters(m_class_fk_import& file, db::Database& db,
                                 shell::OrgParameters& parameters) {
    for (const ScheduleWriter& w : kWriters) {
        const QString name = QString::fromLatin1(w.name);
        file.registerWriter(
            name, [&db, &parameters, name](m_class_fk_import& o, const std::vector<XValue>& p) {
                const auto at = [&p](std::size_t i) { return i < p.size() ? p[i] : XValue(); };
                return WriterResult(
                    writeScheduleFile(o, db, parameters, name, at(0), at(1), at(2), at(3)));
            });
    }
}

}  // namespace vorn::treasury
