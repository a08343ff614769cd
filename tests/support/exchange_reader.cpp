/*
 * Reads exchange files of several kinds into lines with named fields and checks their structure.
 * Most readers hand eachTagged a callback that judges whether a tag may stand where it does, picks
 * the field names for that tag and version, and has named pair them with the values by position.
 * The registry reader splits its lines itself, since they carry no tags. The callbacks and the
 * helpers write to one error string, where a later fault replaces an earlier one, and reading goes
 * on after a fault.
 */
#include "support/exchange_reader.h"

#include "platform/codepage/codepage.h"

#include <QStringList>

#include <functional>

namespace vorn::test {

namespace {

// The title line of a directory file, whose tag is the directory's own kind.
const QStringList kTitle = {"GUID_FK", "NAME_BUD", "DATE_FORM", "DOL_ISP", "NAME_ISP", "TEL_ISP"};
const QStringList kFK = {"NUM_VER", "FORMER", "FORM_VER", "NORM_DOC"};
// The two ends that most files name: an institution (FROM) and a Treasury body (TO).
const QStringList kUbp = {"BUDG_LEVEL", "KOD_UBP", "NAME_UBP"};
const QStringList kTofk = {"KOD_TOFK", "NAME_TOFK"};
// The same five names as in the next list, in another order. Values are matched by position, so
// the two cannot be swapped: the count would still agree and the values would land under the wrong
// names.
const QStringList kFromMost = {"KOD_TOFK", "NAME_TOFK", "BUDG_LEVEL", "KOD_UBP", "NAME_UBP"};
const QStringList kToMost = {"BUDG_LEVEL", "KOD_UBP", "NAME_UBP", "KOD_TOFK", "NAME_TOFK"};

// The field names of one line of a directory file, in file order. An unknown tag gives an empty
// list, which makes named report a wrong count as soon as the line has a field.
QStringList directoryFields(const QString& kind, const QString& tag) {
    if (tag == u"FK") {
        return kFK;
    }
    if (tag == u"FROM") {
        return kind == u"FF" ? QStringList{"KOD_TOFK", "NAME_TOFK"} : kFromMost;
    }
    if (tag == u"TO") {
        return kToMost;
    }
    if (tag == kind) {
        return kTitle;
    }
    // The entry lines: for kind FD the tag is FDST. DK has twelve fields, with a type, a code and
    // a limit of its own; the other kinds share ten and differ only in the name of the fourth.
    if (tag == kind + QStringLiteral("ST")) {
        if (kind == u"DK") {
            return {"GUID", "GUID_PARENT", "KOD_TOFK_C", "TYPE_KBK", "KBK",    "CNAME",
                    "NAME", "LIMIT",       "DATE_BEGIN", "DATE_END", "STATUS", "DATE_CHANGE"};
        }
        // A kind other than FD, FF and FC gets VID here, so a further directory with another code
        // field needs its own branch.
        const QString code = kind == u"FD"   ? QStringLiteral("GLAVA")
                             : kind == u"FF" ? QStringLiteral("RAZDEL")
                             : kind == u"FC" ? QStringLiteral("STATIA")
                                             : QStringLiteral("VID");
        return {"GUID", "GUID_PARENT", "KOD_TOFK_C", code,     "CNAME",
                "NAME", "DATE_BEGIN",  "DATE_END",   "STATUS", "DATE_CHANGE"};
    }
    return {};
}

// The lines of a file, or an error when one does not end in CR LF.
QStringList linesOf(const QByteArray& bytes, QString& error) {
    const QString text = codepage::fromCp1251(bytes);
    if (!text.endsWith(QStringLiteral("\r\n"))) {
        error = QStringLiteral("the file does not end in CR LF");
    }
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Drops the empty string that the split leaves after the final CR LF. When that CR LF is
    // absent, the unfinished last line is dropped instead, with the error already set.
    lines.removeLast();
    for (const QString& line : lines) {
        if (line.contains(u'\n') || line.contains(u'\r')) {
            error = QStringLiteral("a line break that is not CR LF: ") + line;
        }
    }
    return lines;
}

// Pairs names and values by position: for TO, "TO|0100|Name|" gives KOD_TOFK 0100 and NAME_TOFK
// Name. If the counts differ, nothing is paired, since a shift would put values under wrong names;
// the line is returned with its tag and no fields, so callers still see it in its place. An error
// already set is left alone when the counts agree.
ReadLine named(const QString& tag, const QStringList& names, const QStringList& values,
               QString& error, const QString& line) {
    ReadLine out{tag, {}};
    if (names.size() != values.size()) {
        // The line goes in last, because a "%1" inside its text would otherwise be taken for a
        // placeholder by a later arg().
        error = QStringLiteral("%1 fields where %2 belong: %3")
                    .arg(values.size())
                    .arg(names.size())
                    .arg(line);
        return out;
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        out.fields.insert(names[i], values[i]);
    }
    return out;
}

// Each line of a tagged file (the tag first, every field followed by "|") to `take` with its
// place among the lines, its tag and its fields; a line without its last separator is an
// error and passed over. The file's lines.
QStringList eachTagged(const QByteArray& bytes, QString& error,
                       const std::function<void(qsizetype, const QString&, const QStringList&,
                                                const QString&)>& take) {
    // The caller passes the same error string that its callback writes to, so whichever of them
    // finds a fault last decides the message.
    const QStringList lines = linesOf(bytes, error);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        if (!line.endsWith(u'|')) {
            error = QStringLiteral("a field without its separator: ") + line;
            // The index still moves past the skipped line, so the places that the callback gets
            // remain places in the file, and a reader that expects a tag at a fixed index is not
            // shifted.
            continue;
        }
        // The closing separator is cut first, or the split would add an empty field. An empty last
        // field survives: "A|x||" becomes "A|x|" and gives the tag A with the two fields "x" and
        // "".
        QStringList parts = line.left(line.size() - 1).split(u'|');
        const QString tag = parts.takeFirst();
        take(n, tag, parts, line);
    }
    return lines;
}

// The request line of every version, in the order of the fields, one column a version group:
// 1.0, 3.0, 6.0 and 7.0, 8.0, 9.0 and 11.0, 12.0 to 25.0, 29.0, 31.0 and 33.0. "r" required,
// "o" optional, "t" required while the request has a tax status, "g" optional and left out
// while the 53-field option is on, "-" not in the version.
struct RequestField {
    // One character for each column that requestColumn can return, so every string must be eight
    // long; a shorter one would be read past its end.
    const char* name;
    const char* marks;
};
// The row order is the order of the fields in the file. VID_OSN, NOM_OSN, DATE_OSN and OSN stand
// here only for the first two columns; from the third on the same names belong to the ZROSN lines
// that requestLayout describes.
const RequestField kRequestFields[] = {
    {"GUID_FK", "oooooooo"},     {"TYPE", "--rrrrrr"},         {"NOM_ZR", "rrrrrrrr"},
    {"DATE_ZR", "rrrrrrrr"},     {"KOD_UBP_PAY", "oooooooo"},  {"NAME_UBP_PAY", "rrrrrrrr"},
    {"LS_UBP_PAY", "rrrrrrrr"},  {"INN_UBP", "--oooooo"},      {"KPP_UBP", "--oooooo"},
    {"GLAVA_GRS", "rrrroooo"},   {"NAME_UBP_GRS", "rroooooo"}, {"NAME_BUD", "rrrroooo"},
    {"NAME_FO", "rroooooo"},     {"OKPO_FO", "-----ooo"},      {"KOD_TOFK", "rrrrrrrr"},
    {"NAME_TOFK", "rrrrrrrr"},   {"DATE_ISP", "rooooooo"},     {"GUID_SV", "----gooo"},
    {"NOM_BO", "oooooooo"},      {"KOD_ISP", "oooooooo"},      {"PR_ISP", "oooooooo"},
    {"FAIP_CODE", "-----ooo"},   {"SUM_V", "rrrrrrrr"},        {"KOD_V", "rrrrrrrr"},
    {"SUM_DOC", "oooooooo"},     {"TYPE_AP", "rrrrrrrr"},      {"SUM_V_NDS", "ooooo---"},
    {"ORDER_PL", "rrrrrrrr"},    {"VID_PL", "rrrrrrrr"},       {"PURPOSE", "rrrrrrrr"},
    {"VID_OSN", "oo------"},     {"NOM_OSN", "oo------"},      {"DATE_OSN", "oo------"},
    {"OSN", "oo------"},         {"KOD_INCOME", "-------o"},   {"NAME_RCP", "rrrrrrrr"},
    {"INN_RCP", "oorrrrrr"},     {"KPP_RCP", "oorrrrrr"},      {"LS_UBP_RCP", "oooooooo"},
    {"BS_RCP", "oooooooo"},      {"NAME_BIC_RCP", "rrrrrrrr"}, {"BIC_RCP", "oooooooo"},
    {"KS_BIC_RCP", "oooooooo"},  {"PAYSTATUS", "oooooooo"},    {"KDOH", "ootttttt"},
    {"OKATO", "ootttttt"},       {"OSN_PL", "ootttttt"},       {"NAL_PER", "ootttttt"},
    {"NOM_DOK", "ootttttt"},     {"DATE_DOK", "ootttttt"},     {"TYPE_PL", "ootttttt"},
    {"ID_PP", "------oo"},       {"PERIOD_PAY", "------oo"},   {"JNT_LS", "------oo"},
    {"ID_ZHKU", "------oo"},     {"DOL_RUK_UBP", "rooooooo"},  {"NAME_RUK_UBP", "rrrrrrrr"},
    {"DOL_BUH_UBP", "oooooooo"}, {"NAME_BUH_UBP", "oooooooo"}, {"DATE_POD_UBP", "rrrrrrrr"},
    {"NOM_ZR_FK", "oooooooo"},   {"DATE_FK", "oooooooo"},      {"DOL_ISP_FK", "oooooooo"},
    {"NAME_ISP_FK", "oooooooo"}, {"TEL_ISP_FK", "oooooooo"},
};

// The column of a version in the table above; -1 for a version that is not published.
int requestColumn(const QString& version) {
    // The match is on the exact text: "12.0" is found and "12" is not. Versions that share a
    // column have the same ZR fields, but not necessarily the same other lines, as ZRCONTR shows.
    static const QMap<QString, int> columns = {{"1.0", 0},  {"3.0", 1},  {"6.0", 2},  {"7.0", 2},
                                               {"8.0", 3},  {"9.0", 4},  {"11.0", 4}, {"12.0", 5},
                                               {"16.0", 5}, {"20.0", 5}, {"22.0", 5}, {"25.0", 5},
                                               {"29.0", 6}, {"31.0", 7}, {"33.0", 7}};
    return columns.value(version, -1);
}

// Removes the "(0)" that requestLayout puts on names that may be empty, so KBK_PAY(0) becomes
// KBK_PAY, the key under which the value is stored. Each name is copied first because remove()
// changes the string in place.
QStringList namesOf(const QStringList& layout) {
    QStringList names;
    for (const QString& f : layout) {
        names << QString(f).remove(QStringLiteral("(0)"));
    }
    return names;
}

}  // namespace

// The fields of one line of a request file in file order, with "(0)" after a name whose value may
// be empty. The list is empty for an unknown version and for a tag that the version does not have,
// and readRequestFile relies on that to refuse such lines. The taxed flag changes only the "(0)"
// marks, never which fields there are or their order; without53 does change the number of fields.
QStringList requestLayout(const QString& version, const QString& tag, bool taxed, bool without53) {
    const int column = requestColumn(version);
    if (column < 0) {
        return {};
    }
    if (tag == u"FK") {
        return {"NUM_VER", "FORMER(0)", "FORM_VER(0)", "NORM_DOC(0)"};
    }
    if (tag == u"FROM") {
        return kUbp;
    }
    if (tag == u"TO") {
        return kTofk;
    }
    if (tag == u"ZR") {
        QStringList fields;
        for (const RequestField& f : kRequestFields) {
            const char mark = f.marks[column];
            const QString name = QString::fromLatin1(f.name);
            // For version 12.0, KDOH has the mark "t" and comes out as KDOH when taxed and as
            // KDOH(0) otherwise. GUID_SV has "g" only in the column of 9.0 and 11.0: those
            // versions have 54 fields with it and 53 when without53 leaves it out. A "-" matches
            // neither branch and adds nothing.
            if (mark == 'r' || (mark == 't' && taxed)) {
                fields << name;
            } else if (mark == 'o' || mark == 't' || (mark == 'g' && !without53)) {
                fields << name + QStringLiteral("(0)");
            }
        }
        return fields;
    }
    if (tag == u"ZRCONTR") {
        // Tested by version and not by column, because 31.0 shares the column of 33.0 but has no
        // such line.
        return version == u"33.0" ? QStringList{"NOM_REGISTER(0)", "ID_DOC(0)", "VID_REESTR(0)"}
                                  : QStringList{};
    }
    if (tag == u"ZROSN") {
        // Columns 0 and 1 keep these details in the ZR line itself, so they have no ZROSN. From
        // 8.0 the date may be empty, and from 9.0 OSN_PLAT comes first, which moves the other
        // fields by one place.
        switch (column) {
            case 0:
            case 1:
                return {};
            case 2:
                return {"VID_OSN", "NOM_OSN", "DATE_OSN", "OSN(0)"};
            case 3:
                return {"VID_OSN", "NOM_OSN", "DATE_OSN(0)", "OSN(0)"};
            default:
                return {"OSN_PLAT(0)", "VID_OSN", "NOM_OSN", "DATE_OSN(0)", "OSN(0)"};
        }
    }
    if (tag == u"ZRST") {
        return {"KOD_IST_KBK",  "TYPE_KBK_PAY(0)",  "KBK_PAY(0)",       "TYPE_KBK_RCP(0)",
                "KBK_RCP(0)",   "ADD_KLASS_PAY(0)", "ADD_KLASS_RCP(0)", "SUM_V_KBK",
                "SUM_R_KBK(0)", "PURPOSE_KBK(0)",   "NOTE_KBK(0)"};
    }
    return {};
}

// Checks the three header lines and then the order of lines within each request. The layout is
// asked for with taxed false, since only the names are needed here and the "(0)" marks are
// stripped; whether a required field is filled is not checked. An unknown version returns at once
// with no lines.
ReadFile readRequestFile(const QByteArray& bytes, const QString& version, bool without53) {
    ReadFile file;
    if (requestColumn(version) < 0) {
        file.error = QStringLiteral("no published version ") + version;
        return file;
    }
    // What may follow a line: a request's own lines in their order, then the next request.
    const QStringList order = {"ZR", "ZRCONTR", "ZROSN", "ZRST"};
    int last = -1;  // the place in `order` of the line before, -1 in the header
    eachTagged(
        bytes, file.error,
        [&](qsizetype n, const QString& tag, const QStringList& parts, const QString& line) {
            const QStringList header = {"FK", "FROM", "TO"};
            // The first three lines must be FK, FROM and TO in that order, and none of these tags
            // may come back later. The test of n comes first in the inner condition, so header[n]
            // is read only for indexes 0 to 2.
            if (n < 3 || header.contains(tag)) {
                if (n >= 3 || tag != header[n]) {
                    file.error = QStringLiteral("line %1 is %2 in the header").arg(n + 1).arg(tag);
                }
            } else {
                const int place = int(order.indexOf(tag));
                const QStringList fields = requestLayout(version, tag, false, without53);
                // An empty field list means that the version lacks this line, for example ZROSN in
                // 1.0, even though the tag has a place in the order.
                if (place < 0 || fields.isEmpty()) {
                    file.error =
                        QStringLiteral("line %1: %2 is no line of %3").arg(n + 1).arg(tag, version);
                } else if (place != 0 && (last < 0 || place < last || (place == 1 && last != 0))) {
                    // ZR may come at any point after the header and starts a new request. ZROSN
                    // and ZRST may repeat but not go back: the places 0, 1, 2, 2, 3, 0 pass, while
                    // 3 followed by 2 fails. ZRCONTR must directly follow a ZR, so a request has
                    // at most one.
                    file.error = QStringLiteral("line %1: %2 out of its place").arg(n + 1).arg(tag);
                }
                // An unknown tag sets this back to -1, as in the header, and then only a ZR is
                // accepted next.
                last = place;
            }
            file.lines.push_back(named(tag, namesOf(requestLayout(version, tag, false, without53)),
                                       parts, file.error, line));
        });
    return file;
}

// Four fixed lines come first, then entries to the end: for kind FD the tags are FK, FROM, TO, FD
// and after that FDST for each line. The number of entries is not checked, and none at all is
// accepted.
ReadFile readDirectoryFile(const QByteArray& bytes, const QString& kind) {
    ReadFile file;
    const QStringList order = {"FK", "FROM", "TO", kind};
    eachTagged(
        bytes, file.error,
        [&](qsizetype n, const QString& tag, const QStringList& parts, const QString& line) {
            const QString expected = n < order.size() ? order[n] : kind + QStringLiteral("ST");
            if (tag != expected) {
                file.error = QStringLiteral("line %1 is %2, not %3").arg(n + 1).arg(tag, expected);
            }
            file.lines.push_back(named(tag, directoryFields(kind, tag), parts, file.error, line));
        });
    return file;
}

namespace {

// The fields of a line of a single-document file in a version (its number as a figure).
QStringList documentFields(const QString& kind, const QString& tag, double v) {
    // In AP files both ends use this one order, unlike the directory files, where FROM and TO
    // differ.
    const QStringList five = {"KOD_TOFK", "NAME_TOFK", "BUDG_LEVEL", "KOD_UBP", "NAME_UBP"};
    if (tag == u"FK") {
        return kFK;
    }
    if (kind == u"AP") {
        if (tag == u"FROM" || tag == u"TO") {
            return five;
        }
        if (tag == u"AP") {
            QStringList f = {"GUID_FK_R", "NOM_R_RR", "DATE_R_RR",  "KOD_UBP",  "NAME_UBP",
                             "GLAVA_GRS", "NAME_GRS", "LS_UBP",     "KOD_TOFK", "NAME_TOFK",
                             "NAME_BUD",  "NAME_FO",  "DOL_RUK",    "NAME_RUK", "DOL_ISP",
                             "NAME_ISP",  "TEL_ISP",  "DATA_POD_RR"};
            // DATE_BU goes before DATE_UTV_R_R and DATA_POD_RR_ISP after it, so the line has 19
            // fields below version 6 and 21 from it on.
            if (v >= 6) {
                f << "DATE_BU";
            }
            f << "DATE_UTV_R_R";
            if (v >= 6) {
                f << "DATA_POD_RR_ISP";
            }
            return f;
        }
        if (tag == u"APRC") {
            return {"GUID_FK",   "NOM_RR",     "DATE_FORM_RR", "DATE_UTV_RR",  "VID_RR",
                    "KOD_UBP",   "NAME_UBP",   "LS_UBP",       "KOD_TOFK",     "NAME_TOFK",
                    "NOTE_RR",   "NOTE_CODE",  "TYPE_KBK",     "SUM_BA_1Y",    "SUM_BA_2Y",
                    "SUM_BA_3Y", "SUM_LBO_1Y", "SUM_LBO_2Y",   "SUM_LBO_3Y",   "SUM_POF_1Y",
                    "NOM_PP",    "DATE_PP",    "DATE_UTV_BA",  "DATE_UTV_LBO", "DATE_UTV_POF"};
        }
        if (tag == u"APBASTR") {
            return {"KBK", "ADD_KLASS", "SUM_BA_Y1", "SUM_BA_Y2", "SUM_BA_Y3", "NOTE_BASTR"};
        }
        if (tag == u"APLBOSTR") {
            QStringList f = {"KBK",        "ADD_KLASS",  "SUM_LBO_Y1",
                             "SUM_LBO_Y2", "SUM_LBO_Y3", "NOTE_LBOSTR"};
            // From version 28 the new code leads the line, which moves the six other fields one
            // place to the right.
            if (v >= 28) {
                f.prepend("FAIP_CODE");
            }
            return f;
        }
        if (tag == u"APPOFSTR") {
            return {"KBK", "ADD_KLASS", "SUM_POF_Y1", "NOTE_POFSTR"};
        }
        return {};
    }
    if (tag == u"FROM") {
        return kUbp;
    }
    if (tag == u"TO") {
        return kTofk;
    }
    if (tag == u"UF") {
        QStringList f = {"GUID_FK", "NOM_UF",   "DATE_UF",   "NAME_UBP", "KOD_UBP",
                         "LS_UBP",  "NAME_GRS", "GLAVA_GRS", "NAME_BUD", "NAME_UBP_FO"};
        // The additions fall inside the line and not at its end: 32 fields below version 6, 33
        // with FUND_SOURCE from 6, and 34 with OKPO_FO from 12.
        if (v >= 12) {
            f << "OKPO_FO";
        }
        f << "LS_FO"
          << "NAME_TOFK"
          << "KOD_TOFK";
        if (v >= 6) {
            f << "FUND_SOURCE";
        }
        f << QStringList{"NOM_ZF",        "DATE_ZF",      "CNAME_PL",      "INN_PL",
                         "KPP_PL",        "PASP",         "BS_PL",         "DOL_RUK",
                         "NAME_RUK",      "DOL_ISP",      "NAME_ISP",      "TEL_ISP",
                         "DATE_POD",      "DOL_RUK_TOFK", "NAME_RUK_TOFK", "DOL_ISP_TOFK",
                         "NAME_ISP_TOFK", "TEL_ISP_TOFK", "DATE_TOFK"};
        return f;
    }
    if (tag == u"UFPP") {
        QStringList f = {"LINE_NOM", "GUID",     "KOD_DOC", "NAME_PP", "NOM_PP",
                         "DATE_PP",  "CNAME_PP", "INN_PP",  "KPP_PP",  "OKATO"};
        // The opposite case: this field is dropped from version 6 on, so the line shrinks from 19
        // fields to 18, while UFPP_N below gains one at its end.
        if (v < 6) {
            f << "LS_UBP";
        }
        f << QStringList{"KBK",     "TYPE_KBK", "ADD_KLASS", "SUM_PP",
                         "PURPOSE", "NOM_ZR",   "DATE_ZR",   "NOTE"};
        return f;
    }
    if (tag == u"UFPP_N") {
        QStringList f = {"LINE_NOM", "CNAME_UBP", "INN_UBP",   "KPP_UBP", "OKATO",  "LS_UBP",
                         "KBK",      "TYPE_KBK",  "ADD_KLASS", "SUM",     "PURPOSE"};
        if (v >= 6) {
            f << "FUND_SOURCE";
        }
        return f;
    }
    return {};
}

// Whether a line of the tag may follow one of the tag before it.
bool mayFollow(const QString& kind, const QString& before, const QString& tag) {
    static const QMap<QString, QStringList> ap = {
        {"", {"FK"}},
        {"FK", {"FROM"}},
        {"FROM", {"TO"}},
        {"TO", {"AP"}},
        {"AP", {"APRC"}},
        {"APRC", {"APBASTR", "APLBOSTR", "APPOFSTR", "AP"}},
        {"APBASTR", {"APBASTR", "APLBOSTR", "APPOFSTR", "AP"}},
        {"APLBOSTR", {"APLBOSTR", "APPOFSTR", "AP"}},
        {"APPOFSTR", {"APPOFSTR", "AP"}},
    };
    static const QMap<QString, QStringList> uf = {
        {"", {"FK"}},           {"FK", {"FROM"}}, {"FROM", {"TO"}},
        {"TO", {"UF"}},         {"UF", {"UFPP"}}, {"UFPP", {"UFPP", "UFPP_N"}},
        {"UFPP_N", {"UFPP_N"}},
    };
    // A tag that is not in the map gives an empty list, so after an unknown line the next one is
    // reported as well, whatever it is.
    return (kind == u"AP" ? ap : uf).value(before).contains(tag);
}

}  // namespace

ReadFile readDocumentFile(const QByteArray& bytes, const QString& kind, const QString& version) {
    ReadFile file;
    // Compared as a number in documentFields, so "28.0" reaches the thresholds at 6, 12 and 28.
    // Text that is not a number becomes 0 and selects the oldest layout.
    const double v = version.toDouble();
    QString before;
    eachTagged(
        bytes, file.error,
        [&](qsizetype, const QString& tag, const QStringList& parts, const QString& line) {
            if (!mayFollow(kind, before, tag)) {
                file.error =
                    QStringLiteral("%1 after %2").arg(tag, before.isEmpty() ? "the start" : before);
            }
            // Moves on even when the tag was out of place, so the next line is judged against what
            // really stood before it.
            before = tag;
            file.lines.push_back(named(tag, documentFields(kind, tag, v), parts, file.error, line));
        });
    // The tags a file may end on. FK, FROM and AP are not among them, since a further line must
    // follow each, while TO is, so a file with only its header is accepted. An empty file is left
    // to the errors that linesOf sets.
    if (!before.isEmpty() &&
        !QStringList{"TO", "APRC", "APBASTR", "APLBOSTR", "APPOFSTR", "UF", "UFPP", "UFPP_N"}
             .contains(before)) {
        file.error = QStringLiteral("the file ends after ") + before;
    }
    return file;
}

// Reads registries whose data lines have no tag and no closing separator: seven fields of kind DC
// mean six separators, and one more would count as an eighth field. Data lines are stored under
// the tag "Данные" and the closing control line under "=". The count and total in the control line
// are only named here, not compared with the rows above. A kind other than DC, BC and BC1 gets the
// last layout.
ReadFile readRegistryFile(const QByteArray& bytes, const QString& kind) {
    ReadFile file;
    const bool semicolons = kind == u"BC1" || kind == u"BC2";
    const QChar separator = semicolons ? u';' : u'|';
    QStringList data;
    QStringList control;
    if (kind == u"DC") {
        data = {"Лицевой_счёт_ребёнка", "ФИО_Ребёнка",   "Нас_пункт", "Код_Услуги",
                "Наим_услуги",          "Период_оплаты", "Сумма"};
        control = {"КПП", "КБК", "ОКАТО", "ЛИЦЕВОЙ_СЧЁТ", "КОЛ_СТРОК", "ОБЩАЯ_СУММА"};
    } else if (kind == u"BC") {
        data = {"Лицевой_счёт_ребёнка", "ФИО_Ребёнка",   "Адрес",  "Код_Услуги",
                "Наим_услуги",          "Период_оплаты", "Поле_7", "Сумма"};
        control = {"КОЛ_СТРОК", "ОБЩАЯ_СУММА"};
    } else if (kind == u"BC1") {
        data = {"Лицевой_счёт_ребёнка",
                "ФИО_Ребёнка",
                "Нас_пункт",
                "ГРУППА",
                "КБК",
                "ОКТМО",
                "SUMMA_RP"};
        control = {"КОЛ_СТРОК", "ЛИЦЕВОЙ_СЧЁТ", "SUMMA_RP_ITOG"};
    } else {
        data = {"Лицевой_счёт_ребёнка",
                "ФИО_Ребёнка",
                "Наим_услуги",
                "ФИО_Плательщика",
                "КБК",
                "ОКТМО",
                "SUMMA_RP"};
        control = {"КОЛ_СТРОК", "ЛИЦЕВОЙ_СЧЁТ", "SUMMA_RP_ITOG"};
    }
    const QStringList lines = linesOf(bytes, file.error);
    // The empty test must come first, as last() needs at least one line. This message replaces one
    // that linesOf may have set.
    if (lines.isEmpty() || !lines.last().startsWith(u'=')) {
        file.error = QStringLiteral("no control line at the end");
    }
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        // Only the last line can be the control line; an earlier line that starts with "=" is
        // split and named as data.
        if (n + 1 == lines.size() && line.startsWith(u'=')) {
            // The bank's text registries run the count straight on from the sign.
            const QString rest = semicolons ? line.mid(1) : line.mid(1);
            if (!semicolons && !rest.startsWith(u'|')) {
                file.error = QStringLiteral("the control line lacks its separator: ") + line;
            }
            // The semicolon kinds start with the count itself: "=12;40702;100.00" gives КОЛ_СТРОК
            // 12, ЛИЦЕВОЙ_СЧЁТ 40702 and SUMMA_RP_ITOG 100.00. The others have a separator after
            // the sign, so for BC "=|2|300.00" loses two characters before it is split into 2 and
            // 300.00.
            const QStringList parts = (semicolons ? rest : rest.mid(1)).split(separator);
            file.lines.push_back(named(QStringLiteral("="), control, parts, file.error, line));
            continue;
        }
        file.lines.push_back(
            named(QStringLiteral("Данные"), data, line.split(separator), file.error, line));
    }
    return file;
}

namespace {

// The card cash request's records as the format publishes them, version by version.
QStringList cardRequestFields(const QString& tag, const QString& version) {
    const int major = version.section(u'.', 0, 0).toInt();
    if (tag == u"FK") {
        return kFK;
    }
    if (tag == u"FROM") {
        return kUbp;
    }
    if (tag == u"TO") {
        return kTofk;
    }
    if (tag == u"ZN") {
        QStringList f = {"GUID_FK",  "NOM_ZN",   "DATE_ZN",   "KOD_UBP",
                         "NAME_UBP", "KOD_TOFK", "NAME_TOFK", "LS"};
        // The ZN line has 23 fields below version 10, 24 with NOM_BO from 10, and 26 from 15, when
        // FAIP_CODE and ID_CONTR come in at two separate places.
        if (major >= 10) {
            f << "NOM_BO";
        }
        if (major >= 15) {
            f << "FAIP_CODE";
        }
        f << "INN_UBP"
          << "KPP"
          << "CARD_NUM"
          << "NAME_V_SR";
        if (major >= 15) {
            f << "ID_CONTR";
        }
        f << "DOL_ISP"
          << "ISP_F"
          << "ISP_I"
          << "ISP_O"
          << "DOL_RUK"
          << "NAME_RUK"
          << "DOL_BUH"
          << "NAME_BUH"
          << "DATE_POD"
          << "SUMMA_ITOG"
          << "SUMMA_R2";
        return f;
    }
    if (tag == u"ZNKBK") {
        QStringList f = {"POR_NUM", "KBK", "TYPE_KBK", "ADD_CLASS", "PURPOSE", "SUMMA", "NOTE"};
        if (major >= 28) {
            f << "SYMBOL_KAS";
        }
        return f;
    }
    return {};
}

}  // namespace

// Expects FK, FROM, TO and ZN once each at the top, and ZNKBK for each line after them. The field
// names follow the version that the caller gives, not the one written in the file.
ReadFile readCardRequestFile(const QByteArray& bytes, const QString& version) {
    ReadFile file;
    const QStringList order = {"FK", "FROM", "TO", "ZN"};
    eachTagged(bytes, file.error,
               [&](qsizetype n, const QString& tag, const QStringList& parts, const QString& line) {
                   const QString expected = n < order.size() ? order[n] : QStringLiteral("ZNKBK");
                   if (tag != expected) {
                       file.error =
                           QStringLiteral("line %1 is %2, not %3").arg(n + 1).arg(tag, expected);
                   }
                   file.lines.push_back(
                       named(tag, cardRequestFields(tag, version), parts, file.error, line));
               });
    // Only asks that NUM_VER is filled, not that it equals the version passed in. An FK line with
    // a wrong number of fields has no named values at all, so it ends up here too and this message
    // replaces the one about the count. The size test keeps an empty file from being indexed.
    if (file.lines.size() >= 1 && file.lines[0].fields.value(QStringLiteral("NUM_VER")).isEmpty()) {
        file.error = QStringLiteral("no version in FK");
    }
    return file;
}

namespace {

QStringList statementFields(const QString& tag, const QString& version) {
    // Only this version has the code and name pair in the SMSTD and SMSTR lines. They come
    // directly after NOM_NR and make eight fields of six; SMSTI has its ten in every version.
    const bool first = version == u"2.0";
    if (tag == u"FK") {
        return kFK;
    }
    if (tag == u"FROM") {
        return kUbp;
    }
    if (tag == u"TO") {
        return kTofk;
    }
    if (tag == u"SM") {
        return {"GUID_FK",    "GOD_SM",    "NOM_SM",     "DATE_SM",     "NAME_BUD", "NAME_FO",
                "GLAVA_GRBS", "NAME_GRBS", "KOD_BP_PBS", "NAME_BP_PBS", "LS_PBS",   "KOD_TOFK",
                "NAME_TOFK",  "SUM_OST",   "SUM_DOH",    "SUM_RASH",    "SUM_IST",  "DOL_ISP",
                "FIO_ISP",    "TEL_ISP",   "DATE_POD"};
    }
    const QStringList period = {"PERIOD_TYPE", "PERIOD"};
    if (tag == u"SMSTD") {
        return QStringList{"NOM_NR"} + (first ? QStringList{"KOD_IF", "NAME_IF"} : QStringList{}) +
               QStringList{"TYPE_KBK_D", "KBK_D"} + period + QStringList{"SUM_DOH"};
    }
    if (tag == u"SMSTR") {
        return QStringList{"NOM_NR"} + (first ? QStringList{"KOD_NI", "NAME_NI"} : QStringList{}) +
               QStringList{"TYPE_KBK_R", "KBK_R"} + period + QStringList{"SUM_RASH"};
    }
    if (tag == u"SMSTI") {
        return QStringList{"NOM_NR",  "KOD_IF",     "NAME_IF", "KOD_NI",
                           "NAME_NI", "TYPE_KBK_I", "KBK_I"} +
               period + QStringList{"SUM_IST"};
    }
    return {};
}

}  // namespace

// The first four lines are fixed. After them the detail lines form groups in the order of `kinds`,
// where a group may be of any length or be left out.
ReadFile readStatementFile(const QByteArray& bytes, const QString& version) {
    ReadFile file;
    const QStringList order = {"FK", "FROM", "TO", "SM"};
    // The line records follow in this order of kinds, each kind once.
    const QStringList kinds = {"SMSTD", "SMSTR", "SMSTI"};
    int kind = 0;
    eachTagged(
        bytes, file.error,
        [&](qsizetype n, const QString& tag, const QStringList& parts, const QString& line) {
            if (n < order.size()) {
                if (tag != order[n]) {
                    file.error =
                        QStringLiteral("line %1 is %2, not %3").arg(n + 1).arg(tag, order[n]);
                }
            } else {
                // The index only moves forward. After SMSTD and SMSTI it stands at 2; a later
                // SMSTR pushes it to 3, past the end, and is reported. It stays there, so each
                // line after that is reported too, and the message names the last of them.
                while (kind < kinds.size() && kinds[kind] != tag) {
                    ++kind;
                }
                if (kind == kinds.size()) {
                    file.error =
                        QStringLiteral("line %1, %2, out of its place").arg(n + 1).arg(tag);
                }
            }
            file.lines.push_back(
                named(tag, statementFields(tag, version), parts, file.error, line));
        });
    return file;
}

namespace {

// As in the other layouts, a field that a version adds sits inside the line: ZV grows from 24
// fields to 26 at version 12, ZVDOC from 10 to 11 at version 8, and ZVDOCPOL from 8 to 10 at
// version 12.
QStringList refundFields(const QString& tag, const QString& version) {
    const int major = version.section(u'.', 0, 0).toInt();
    if (tag == u"FK") {
        return kFK;
    }
    if (tag == u"FROM") {
        return kUbp;
    }
    if (tag == u"TO") {
        return kTofk;
    }
    if (tag == u"ZV") {
        QStringList f = {"GUID_FK", "NOM_ZV",  "DATE_ZV",  "NAME_UBP",  "KOD_UBP",  "LS_UBP",
                         "INN_UBP", "KPP_UBP", "NAME_GRS", "GLAVA_GRS", "NAME_BUD", "NAME_FO"};
        if (major >= 12) {
            f << "OKPO_FO";
        }
        f << "KOD_TOFK"
          << "NAME_TOFK";
        if (major >= 12) {
            f << "FAIP_CODE";
        }
        f << "DOL_RUK"
          << "NAME_RUK"
          << "DOL_BUH"
          << "NAME_BUH"
          << "DATE_POD"
          << "NOM_ZV_TOFK"
          << "DOL_ISP_TOFK"
          << "NAME_ISP_TOFK"
          << "TEL_ISP_TOFK"
          << "DATE_TOFK";
        return f;
    }
    if (tag == u"ZVDOC") {
        QStringList f = {"TYPE_KBK", "KBK"};
        if (major >= 8) {
            f << "ADD_KLASS";
        }
        f << "VID_S"
          << "OKATO"
          << "SUM_V"
          << "KOD_V"
          << "SUM_R"
          << "SEQ"
          << "VID_PL"
          << "NAZN_PL";
        return f;
    }
    if (tag == u"ZVDOCOSN") {
        // Only version 25 has the leading identifier; earlier and later ones have the three plain
        // fields, so this is a test for equality and not a threshold.
        return (major == 25 ? QStringList{"GUID_DO"} : QStringList{}) +
               QStringList{"VID_DO", "NOM_DO", "DATE_DO"};
    }
    if (tag == u"ZVDOCVOZ") {
        return {"GUID", "NOM_DOC", "DATE_DOC", "SUM_M", "INN", "KPP"};
    }
    if (tag == u"ZVDOCPOL") {
        QStringList f = {"NAME_POL", "INN_POL", "KPP_POL"};
        if (major >= 12) {
            f << "KBK_RCP"
              << "OKATO";
        }
        f << "LS_POL"
          << "BS_POL"
          << "NAME_BIC"
          << "BIC_BANK"
          << "BS_KS_BANK";
        return f;
    }
    return {};
}

}  // namespace

// A refund file holds one document, so the tags are checked against a single pass through `order`,
// with `at` as the place of the next tag expected.
ReadFile readRefundFile(const QByteArray& bytes, const QString& version) {
    ReadFile file;
    // ZVDOCOSN and ZVDOCVOZ are each there or not; the rest in this order, once.
    const QStringList order = {"FK",    "FROM",     "TO",       "ZV",
                               "ZVDOC", "ZVDOCOSN", "ZVDOCVOZ", "ZVDOCPOL"};
    qsizetype at = 0;
    eachTagged(
        bytes, file.error,
        [&](qsizetype n, const QString& tag, const QStringList& parts, const QString& line) {
            // Steps over the two optional tags when the line is something else. After ZVDOC the
            // index is 5; if ZVDOCPOL comes next, it passes 5 and 6, matches at 7 and ends at 8.
            // The bound is tested first because a line after ZVDOCPOL arrives with the index
            // already at the end.
            while (at < order.size() && order[at] != tag &&
                   (order[at] == u"ZVDOCOSN" || order[at] == u"ZVDOCVOZ")) {
                ++at;
            }
            if (at == order.size() || order[at] != tag) {
                file.error = QStringLiteral("line %1, %2, out of its place").arg(n + 1).arg(tag);
            } else {
                // Only a match moves past a required tag. A misplaced line leaves the index
                // waiting for that tag, so the right line can still follow.
                ++at;
            }
            file.lines.push_back(named(tag, refundFields(tag, version), parts, file.error, line));
        });
    // ZVDOCPOL is the last tag and is required, so the index reaches the end only when that line
    // was found in its place. Otherwise this message replaces whatever was recorded before.
    if (at < order.size()) {
        file.error = QStringLiteral("the file ends before ") + order.last();
    }
    return file;
}

namespace payment_orders {

// The order's fields of the newest version; the older ones lack some of them.
const QStringList kOrder34 = {
    "NOM_PP",        "DATE_PP",     "SUM_PP",        "VID_PL",       "VID_OPER",     "INN_PAY",
    "KPP_PAY",       "CNAME_PAY",   "BS_PAY",        "BIC_PAY",      "NAME_BIC_PAY", "BS_KS_PAY",
    "INN_RCP",       "KPP_RCP",     "СNAME_UBP_RCP", "BS_RCP",       "BIC_RCP",      "NAME_BIC_RCP",
    "BS_KS_RCP",     "DATE_PAY",    "KOD_INCOME",    "ORDER_PAY",    "UIN",          "PURPOSE",
    "PAYSTATUS",     "KBK",         "OKATO",         "OSNPLAT",      "NAL_PER",      "NUM_DOK",
    "DATE_DOK",      "TYPE_PL",     "ID_CONTR",      "NUM_AKK",      "ID_PP",        "GUID_FO",
    "PERIOD_PAY",    "JNT_LS",      "ID_ZHKU",       "SUM_NDS_ITOG", "GUID_FK",      "KOD_TOFK_PAY",
    "NAME_TOFK_PAY", "KOD_UBP_PAY", "NAME_UBP_PAY",  "LS_PAY",       "LS_PAY_RCP",   "PRINT_KPP",
    "PRIZ"};

// Works on its own copy of the list, so kOrder34 stays whole, and the names that remain keep their
// order, which is what matching by position needs.
QStringList without(QStringList names, const QStringList& gone) {
    for (const QString& g : gone) {
        names.removeAll(g);
    }
    return names;
}

// Derives the older layouts by taking names out of the newest one. The tests run from the newest
// version down, so the first that holds is the right one. The line has 49 fields from version 34,
// 48 from 31, 47 from 29, 43 from 23, 40 from 12, 39 from 8 and 38 below that.
QStringList orderFields(double v) {
    if (v >= 34) {
        return kOrder34;
    }
    if (v >= 31) {
        return without(kOrder34, {"GUID_FO"});
    }
    if (v >= 29) {
        return without(kOrder34, {"GUID_FO", "KOD_INCOME"});
    }
    if (v >= 23) {
        return without(kOrder34,
                       {"GUID_FO", "KOD_INCOME", "ID_PP", "PERIOD_PAY", "JNT_LS", "ID_ZHKU"});
    }
    QStringList older = without(kOrder34, {"GUID_FO", "KOD_INCOME", "ID_PP", "PERIOD_PAY", "JNT_LS",
                                           "ID_ZHKU", "ID_CONTR", "NUM_AKK", "SUM_NDS_ITOG"});
    if (v < 12) {
        older.removeAll("UIN");
    }
    if (v < 8) {
        older.removeAll("LS_PAY_RCP");
    }
    return older;
}

// Below version 6 and from 8 up to 23 the line has nine fields alike, but the fourth is NUM_BO in
// the former and ADD_KLASS_RCP in the latter. The count check in named cannot tell these apart, so
// the right version matters.
QStringList postingFields(double v) {
    if (v >= 23) {
        return {"KBK",     "TYPE_KBK", "ADD_KLASS", "ADD_KLASS_RCP", "SUM",
                "SUM_NDS", "DIR_SUM",  "MES_FIN",   "REZERV",        "KOD_FIN"};
    }
    if (v >= 8) {
        return {"KBK",     "TYPE_KBK", "ADD_KLASS", "ADD_KLASS_RCP", "SUM",
                "DIR_SUM", "MES_FIN",  "REZERV",    "KOD_FIN"};
    }
    if (v >= 6) {
        return {"KBK", "TYPE_KBK", "ADD_KLASS", "SUM", "DIR_SUM", "MES_FIN", "REZERV", "KOD_FIN"};
    }
    return {"KBK",     "TYPE_KBK", "ADD_KLASS", "NUM_BO", "SUM",
            "DIR_SUM", "MES_FIN",  "REZERV",    "KOD_FIN"};
}

}  // namespace payment_orders

// After the four fixed lines come the orders, a PPT line each, followed by the PPST lines that
// divide it. KOL and SUM_TOTAL of the PP line are stored but not compared with the orders, and a
// PPT with no PPST after it is accepted.
ReadFile readPaymentOrderFile(const QByteArray& bytes, const QString& version) {
    ReadFile file;
    const double v = version.toDouble();
    const QStringList head = {"FK", "FROM", "TO", "PP"};
    QString previous;
    eachTagged(bytes, file.error,
               [&](qsizetype n, const QString& tag, const QStringList& parts, const QString& line) {
                   QStringList names;
                   if (n < head.size()) {
                       if (tag != head[n]) {
                           file.error =
                               QStringLiteral("line %1 is %2, not %3").arg(n + 1).arg(tag, head[n]);
                       }
                       // Chosen by the tag actually found, not the one expected, so a header line
                       // in the wrong place is still named by its own layout. Anything but FK,
                       // FROM and TO gets the three fields of PP.
                       names = tag == u"FK"     ? kFK
                               : tag == u"FROM" ? kUbp
                               : tag == u"TO"   ? kTofk
                                                : QStringList{"DATE", "KOL", "SUM_TOTAL"};
                   } else if (tag == u"PPT") {
                       names = payment_orders::orderFields(v);
                   } else if (tag == u"PPST") {
                       // A PPST belongs to the nearest PPT above it, with only other PPST lines
                       // between them. One that comes straight after PP has no order to belong to.
                       if (previous != u"PPT" && previous != u"PPST") {
                           file.error =
                               QStringLiteral("line %1: PPST without its order").arg(n + 1);
                       }
                       names = payment_orders::postingFields(v);
                   } else {
                       // The names stay empty here, so if the line has fields, named replaces this
                       // message with one about their count.
                       file.error = QStringLiteral("line %1 is %2").arg(n + 1).arg(tag);
                   }
                   previous = tag;
                   file.lines.push_back(named(tag, names, parts, file.error, line));
               });
    return file;
}

namespace {

// The lines of a tagged file: each tag's fields as `fieldsOf` names them, the first tags in
// the order given, the later ones among `rest`.
ReadFile readTagged(const QByteArray& bytes, const QStringList& order, const QStringList& rest,
                    const std::function<QStringList(const QString&)>& fieldsOf) {
    ReadFile file;
    eachTagged(bytes, file.error,
               [&](qsizetype n, const QString& tag, const QStringList& parts, const QString& line) {
                   // The condition is a choice between two tests: inside the fixed head the tag
                   // must equal the one at its index, and after it the tag need only be among
                   // `rest`, in any order and number. order[n] is thus never read past its end.
                   if (n < order.size() ? tag != order[n] : !rest.contains(tag)) {
                       file.error = QStringLiteral("line %1 is %2").arg(n + 1).arg(tag);
                   }
                   file.lines.push_back(named(tag, fieldsOf(tag), parts, file.error, line));
               });
    return file;
}

}  // namespace

ReadFile readWithdrawalFile(const QByteArray& bytes, const QString& version) {
    // From version 12 the ZS line has OKPO_FO after NAME_UBP_FO and ID_CONTR after NOM_BO, which
    // makes 33 fields of 31. The other lines do not depend on the version.
    const bool late = version.toDouble() >= 12.0;
    return readTagged(
        bytes, {"FK", "FROM", "TO", "ZS"}, {"ZSCH1", "ZSCH2"}, [late](const QString& tag) {
            if (tag == u"FK") {
                return kFK;
            }
            if (tag == u"FROM") {
                return kUbp;
            }
            if (tag == u"TO") {
                return kTofk;
            }
            if (tag == u"ZS") {
                QStringList f = {"GUID_FK", "NOM_ZVK", "DATE_ZVK", "NAME_BUD", "NAME_UBP_FO"};
                if (late) {
                    f << "OKPO_FO";
                }
                f << "NAME_GRBS"
                  << "GLAVA_GRBS"
                  << "NAME_UBP_PAY"
                  << "KOD_UBP_PAY"
                  << "LS_PAY"
                  << "NAME_TOFK_PAY"
                  << "KOD_TOFK_PAY"
                  << "DATE_LIM"
                  << "NOM_BO";
                if (late) {
                    f << "ID_CONTR";
                }
                f << "DOL_RUK"
                  << "NAME_RUK"
                  << "DOL_BUH"
                  << "NAME_BUH"
                  << "DATE_POD"
                  << "DOL_ISP_DOV"
                  << "NAME_ISP_DOV"
                  << "NAME_DOV"
                  << "NOM_DOC"
                  << "ORG_DOC"
                  << "DATE_DOC"
                  << "SUM_ITOG"
                  << "NOM_ZS_FK"
                  << "DATE_FK"
                  << "DOL_ISP_FK"
                  << "NAME_ISP_FK"
                  << "TEL_ISP_FK";
                return f;
            }
            if (tag == u"ZSCH1") {
                // The type is spelled out because the return type of the lambda is deduced from
                // its return statements, and a bare braced list gives nothing to deduce from.
                return QStringList{"SUMR_ZVK",   "CHECK_NOM",      "CHECK_SER",
                                   "DATE_CHECK", "DATE_CHECK_LIM", "CHECK_KAS"};
            }
            if (tag == u"ZSCH2") {
                return QStringList{"KOD_IST",  "KBK",     "TYPE_KBK", "ADD_KLASS",
                                   "SUMR_KBK", "PURPOSE", "NOTE"};
            }
            return QStringList{};
        });
}

// This form has no FROM and TO lines and no version parameter. Its FK starts with FORMAT where kFK
// has NUM_VER, so it needs a list of its own.
ReadFile readOldWithdrawalFile(const QByteArray& bytes) {
    return readTagged(bytes, {"FK", "PP"}, {"PPST"}, [](const QString& tag) {
        if (tag == u"FK") {
            return QStringList{"FORMAT", "FORMER", "FORM_VER", "NORM_DOC"};
        }
        if (tag == u"PP") {
            return QStringList{
                "NUM_ZVK",      "DATE_ZVK",   "VID_PL",      "SUM_ZVK",   "INN_PAY",
                "KPP_PAY",      "KOD_BP_PAY", "NAME_BP_PAY", "NAME_PAY",  "NUM_LS_PAY",
                "KOD_TOFK_PAY", "INN_OK_PAY", "NM_OK_PAY",   "RS_PAY",    "BIK_PAY",
                "BANK_PAY",     "FILIAL_PAY", "KS_PAY",      "INN_RCP",   "KPP_RCP",
                "NAME_RCP",     "INN_OK_RCP", "NM_OK_RCP",   "RS_RCP",    "LS_RCP",
                "BIK_RCP",      "BANK_RCP",   "FILIAL_RCP",  "KS_RCP",    "TIME_PAY",
                "ORDER_PAY",    "PURPOSE",    "PRINT_KPP",   "CHECK_SER", "CHECK_NOM",
                "CHECK_DATE",   "DOL_DOV",    "NAME_DOV",    "NAME_DOC",  "NOM_DOC",
                "ORG_DOC",      "DATE_DOC",   "NAME_RUK",    "NAME_BUH",  "COMM",
                "DOL_ISP",      "NAME_ISP"};
        }
        if (tag == u"PPST") {
            return QStringList{"GLAVA",  "RAZDEL", "STATIA",    "VID",     "E_KLASS",
                               "KKIVNF", "KKIVF",  "ADD_KLASS", "KOD_FIN", "SUM"};
        }
        return QStringList{};
    });
}

ReadFile readRegisterFile(const QByteArray& bytes, const QString& format) {
    ReadFile file;
    // These three formats share one layout and any other text selects the second. The first has 42
    // fields in PP, with NAME_BUDG at the end, and 14 in PPST; the second has 41 and 13, without
    // KOD_FIN and with ADD_KLASS before E_KLASS.
    const bool groupA = format == u"2005.12" || format == u"2007.07" || format == u"2008.03";
    QStringList pp = {"NUM_PP",     "DATE_PP",    "VID_PL",     "SUM_PP",       "INN_PAY",
                      "KPP_PAY",    "KOD_BP_PAY", "NAME_BP_PAY", "NAME_PAY",    "NUM_LS_PAY",
                      "KOD_TOFK_PAY", "INN_OK_PAY", "NM_OK_PAY", "RS_PAY",      "BIK_PAY",
                      "BANK_PAY",   "FILIAL_PAY", "KS_PAY",     "INN_RCP",      "KPP_RCP",
                      "NAME_RCP",   "INN_OK_RCP", "NM_OK_RCP",  "RS_RCP",       "LS_RCP",
                      "BIK_RCP",    "BANK_RCP",   "FILIAL_RCP", "KS_RCP",       "TIME_PAY",
                      "ORDER_PAY",  "PURPOSE",    "PRINT_KPP",  "PAYSTATUS",    "KBKD",
                      "PAYOKATO",   "OSNPLAT",    "NAL_PER",    "N_DOK",        "D_DOK",
                      "TYPE_PL"};
    QStringList ppst;
    if (groupA) {
        pp << "NAME_BUDG";
        ppst = {"GLAVA", "RAZDEL",  "STATIA", "VID",     "E_KLASS", "KKIVNF",  "KKIVF",
                "KDOH",  "ADD_KLASS", "KOD_FIN", "NUM_BO", "MON_FIN", "SUM_STR", "REZERV"};
    } else {
        ppst = {"GLAVA", "RAZDEL", "STATIA", "VID",     "ADD_KLASS", "E_KLASS", "KKIVNF",
                "KKIVF", "KDOH",   "NUM_BO", "MON_FIN", "SUM_STR",   "REZERV"};
    }
    const QStringList lines = eachTagged(
        bytes, file.error,
        [&](qsizetype n, const QString& tag, const QStringList& parts, const QString& line) {
            // After FK the lines come in pairs, PP at the odd indexes and PPST at the even ones,
            // so each order has exactly one posting line. Index 0 is tested first because it is
            // even as well.
            const QString expected = n == 0  ? QStringLiteral("FK")
                                     : n % 2 ? QStringLiteral("PP")
                                             : QStringLiteral("PPST");
            if (tag != expected) {
                file.error = QStringLiteral("line %1 is %2, not %3").arg(n + 1).arg(tag, expected);
            }
            const QStringList& names = tag == u"FK" ? kFK : tag == u"PP" ? pp : ppst;
            file.lines.push_back(named(tag, names, parts, file.error, line));
        });
    // One FK and whole pairs make an odd number of lines: two orders give 1 + 4 = 5. An even
    // number means that the last pair is incomplete, and an empty file, with 0 lines, is refused
    // here too. The count is of the lines eachTagged returns, which include those it passed over
    // and which file.lines does not hold.
    if (lines.size() % 2 == 0) {
        file.error = QStringLiteral("a PP line without its PPST line");
    }
    return file;
}

}  // namespace vorn::test
