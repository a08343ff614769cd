/*
 * Holds the version tables of the exchange files as constant data and answers questions about them
 * by walking those tables. versionsOf picks the table of a kind, and writerServes searches just
 * that table, so a version number has meaning only within its kind. registerKinds gives the kinds
 * to a caller that walks the whole register, while isDirectoryKind keeps a list of its own. The
 * functions share no changing state and may be called in any order. A new kind needs a table, a
 * branch in versionsOf and a place in kKinds, and a directory also a place in isDirectoryKind.
 */
#include "treasury/engine/file_register.h"

#include <QStringList>

namespace vorn::treasury {

namespace {

using S = ParamSet;
// One writer may serve several rows: import_zn_150101 is called for 15.0, 20.0, 22.0 and 25.0.
// Those rows have the last field true, so the writer is handed the version text and can tell which
// of the four was asked for. A row added for a shared writer has to keep the writer's parameter
// set and this flag, since together they fix the arguments of the call.
constexpr FileVersion kZN[] = {
    {"ZN", "8.0", "TXZN120101", "ZN_2012.01_8.0", "import_zn_120101", S::DocumentPair, false},
    {"ZN", "10.0", "TXZN130101", "ZN_2013.01_10.0", "import_zn_130101", S::DocumentPair, true},
    {"ZN", "11.0", "TXZN130701", "ZN_2013.07_11.0", "import_zn_130101", S::DocumentPair, true},
    {"ZN", "15.0", "TXZN150101", "ZN_2015.01_15.0", "import_zn_150101", S::DocumentPair, true},
    {"ZN", "20.0", "TXZN160101", "ZN_2016.01_20.0", "import_zn_150101", S::DocumentPair, true},
    {"ZN", "22.0", "TXZN170101", "ZN_2017.01_22.0", "import_zn_150101", S::DocumentPair, true},
    {"ZN", "25.0", "TXZN180528", "ZN_2018.05_25.0", "import_zn_150101", S::DocumentPair, true},
    {"ZN", "28.0", "TXZN190101", "ZN_2019.01_28.0", "import_zn_190101", S::DocumentPair, true},
};

// A directory kind has a single row, whose version is a plain run of digits with no point in it.
// Code that takes versions apart at the point can't count on finding one.
constexpr FileVersion kFN[] = {
    {"FN", "090925", "TXFN090925", "FN_090925", "import_fn_090925", S::Directory, false},
};

constexpr FileVersion kFC[] = {
    {"FC", "090925", "TXFC090925", "FC_090925", "import_fc_090925", S::Directory, false},
};

constexpr FileVersion kFF[] = {
    {"FF", "090925", "TXFF090925", "FF_090925", "import_ff_090925", S::Directory, false},
};

constexpr FileVersion kFD[] = {
    {"FD", "090925", "TXFD090925", "FD_090925", "import_fd_090925", S::Directory, false},
};

// The one table with DirectoryCoded: its writer takes a code type between the period and the
// account, so it can't be called the way the other directory writers are.
constexpr FileVersion kDK[] = {
    {"DK", "090925", "TXDK090925", "DK_090925", "import_dk_090925", S::DirectoryCoded, false},
};

// Row order is the order offered to the user, and nothing sorts it later. The version text is
// passed on from 9.0 upwards; import_zr_140101 alone serves five rows, 12.0 to 25.0.
constexpr FileVersion kZR[] = {
    {"ZR", "1.0", "TXZR090101", "ZR_2009.01_1.0", "import_zr_1_0", S::Payment, false},
    {"ZR", "3.0", "TXZR090810", "ZR_2009.08_3.0", "import_zr_3_0", S::Payment, false},
    {"ZR", "6.0", "TXZR100701", "ZR_2010.07_6.0", "import_zr_100701", S::Payment, false},
    {"ZR", "7.0", "TXZR110101", "ZR_2011.01_7.0", "import_zr_110101", S::Payment, false},
    {"ZR", "8.0", "TXZR120101", "ZR_2012.01_8.0", "import_zr_120101", S::Payment, false},
    {"ZR", "9.0", "TXZR120701", "ZR_2012.07_9.0", "import_zr_120701", S::Payment, true},
    {"ZR", "11.0", "TXZR130701", "ZR_2013.07_11.0", "import_zr_120701", S::Payment, true},
    {"ZR", "12.0", "TXZR140101", "ZR_2014.01_12.0", "import_zr_140101", S::Payment, true},
    {"ZR", "16.0", "TXZR150101", "ZR_2015.01_16.0", "import_zr_140101", S::Payment, true},
    {"ZR", "20.0", "TXZR160328", "ZR_2016.01_20.0", "import_zr_140101", S::Payment, true},
    {"ZR", "22.0", "TXZR170101", "ZR_2017.01_22.0", "import_zr_140101", S::Payment, true},
    {"ZR", "25.0", "TXZR180101", "ZR_2018.01_25.0", "import_zr_140101", S::Payment, true},
    {"ZR", "29.0", "TXZR190513", "ZR_2019.05_29.0", "import_zr_190513", S::Payment, true},
    {"ZR", "31.0", "TXZR200601", "ZR_2020.06_31.0", "import_zr_200601", S::Payment, true},
    {"ZR", "33.0", "TXZR220401", "ZR_2022.04_33.0", "import_zr_220401", S::Payment, true},
};

// The parameter set is the same in each row, whatever the version; the rows differ in the writer
// and in whether the version text follows. Version 8.0 is the first to pass it, and its writer
// import_zs_120101 also serves 11.0.
constexpr FileVersion kZS[] = {
    {"ZS", "1.0", "TXZS090101", "ZS_2009.01_1.0", "import_zs_1_0", S::CashTriple, false},
    {"ZS", "3.0", "TXZS090810", "ZS_2009.08_3.0", "import_zs_3_0", S::CashTriple, false},
    {"ZS", "6.0", "TXZS100701", "ZS_2010.07_6.0", "import_zs_100701", S::CashTriple, false},
    {"ZS", "8.0", "TXZS120101", "ZS_2012.01_8.0", "import_zs_120101", S::CashTriple, true},
    {"ZS", "11.0", "TXZS130701", "ZS_2013.07_11.0", "import_zs_120101", S::CashTriple, true},
    {"ZS", "12.0", "TXZS140101", "ZS_2014.01_12.0", "import_zs_140101", S::CashTriple, true},
    {"ZS", "20.0", "TXZS160101", "ZS_2016.01_20.0", "import_zs_140101", S::CashTriple, true},
    {"ZS", "22.0", "TXZS170101", "ZS_2017.01_22.0", "import_zs_140101", S::CashTriple, true},
    {"ZS", "25.0", "TXZS180528", "ZS_2018.05_25.0", "import_zs_140101", S::CashTriple, true},
};

// Numbers are skipped where this kind has no row: 8.0, listed for other kinds, is absent here, so
// writerServes answers false for it whichever writer is named.
constexpr FileVersion kAP[] = {
    {"AP", "1.0", "TXAP090101", "AP_2009.01_1.0", "import_ap_1_0", S::ScheduleTriple, false},
    {"AP", "3.0", "TXAP090810", "AP_2009.08_3.0", "import_ap_3_0", S::ScheduleTriple, false},
    {"AP", "4.0", "TXAP090925", "AP_2009.09_4.0", "import_ap_4_0", S::ScheduleTriple, false},
    {"AP", "6.0", "TXAP100701", "AP_2010.07_6.0", "import_ap_100701", S::ScheduleTriple, false},
    {"AP", "9.0", "TXAP120701", "AP_2012.07_9.0", "import_ap_120701", S::ScheduleTriple, true},
    {"AP", "12.0", "TXAP140101", "AP_2014.01_12.0", "import_ap_120701", S::ScheduleTriple, true},
    {"AP", "22.0", "TXAP170101", "AP_2017.01_22.0", "import_ap_120701", S::ScheduleTriple, true},
    {"AP", "25.0", "TXAP180101", "AP_2018.01_25.0", "import_ap_120701", S::ScheduleTriple, true},
    {"AP", "28.0", "TXAP190101", "AP_2019.01_28.0", "import_ap_190101", S::ScheduleTriple, true},
};

// The versions are texts, not whole numbers: 12.2 stands between 12.0-style neighbours, and a
// plain text sort would put "8.0" after "34.0". The code, the label and the writer's name are
// independent columns as well. Row 16.0 has a code ending in 160328, a label with 2015.01 and a
// writer ending in 140331, so none of them can be worked out from another.
constexpr FileVersion kPP[] = {
    {"PP", "1.0", "TXPP090101", "PP_2009.01_1.0", "import_pp_1_0", S::Payment, false},
    {"PP", "6.0", "TXPP100701", "PP_2010.07_6.0", "import_pp_100701", S::Payment, false},
    {"PP", "7.0", "TXPP110101", "PP_2011.01_7.0", "import_pp_110101", S::Payment, false},
    {"PP", "8.0", "TXPP120701", "PP_2012.01_8.0", "import_pp_120101", S::Payment, true},
    {"PP", "11.0", "TXPP130701", "PP_2013.07_11.0", "import_pp_120101", S::Payment, true},
    {"PP", "12.2", "TXPP140331", "PP_2014.03_12.2", "import_pp_140331", S::Payment, true},
    {"PP", "13.0", "TXPP140701", "PP_2014.07_13.0", "import_pp_140331", S::Payment, true},
    {"PP", "16.0", "TXPP160328", "PP_2015.01_16.0", "import_pp_140331", S::Payment, true},
    {"PP", "22.0", "TXPP170101", "PP_2017.01_22.0", "import_pp_140331", S::Payment, true},
    {"PP", "23.0", "TXPP170701", "PP_2017.07_23.0", "import_pp_170701", S::Payment, true},
    {"PP", "29.0", "TXPP190513", "PP_2019.05_29.0", "import_pp_190513", S::Payment, true},
    {"PP", "31.0", "TXPP200601", "PP_2020.06_31.0", "import_pp_200601", S::Payment, true},
    {"PP", "34.0", "TXPP230101", "PP_2023.01_34.0", "import_pp_230101", S::Payment, true},
};

constexpr FileVersion kUF[] = {
    {"UF", "1.0", "TXUF090101", "UF_2009.01_1.0", "import_uf_1_0", S::DocumentPair, false},
    {"UF", "3.0", "TXUF090810", "UF_2009.08_3.0", "import_uf_3_0", S::DocumentPair, false},
    {"UF", "4.0", "TXUF090925", "UF_2009.09_4.0", "import_uf_4_0", S::DocumentPair, false},
    {"UF", "6.0", "TXUF100701", "UF_2010.07_6.0", "import_uf_100701", S::DocumentPair, false},
    {"UF", "8.0", "TXUF120101", "UF_2012.01_8.0", "import_uf_120101", S::DocumentPair, false},
    {"UF", "12.0", "TXUF140101", "UF_2014.01_12.0", "import_uf_140101", S::DocumentPair, false},
    {"UF", "22.0", "TXUF170101", "UF_2017.01_22.0", "import_uf_140101", S::DocumentPair, false},
    {"UF", "25.0", "TXUF180101", "UF_2018.01_25.0", "import_uf_140101", S::DocumentPair, false},
};

// Row 28.0 has an empty writer. versionsOf still yields it, so a caller must look at the writer
// field before counting on a call, and writerServes answers false for 28.0 when given the name of
// any writer in this table. Row 29.0 goes back to import_zv_140101.
constexpr FileVersion kZV[] = {
    {"ZV", "1.0", "TXZV090101", "ZV_2009.01_1.0", "import_zv_1_0", S::DocumentPair, false},
    {"ZV", "3.0", "TXZV090810", "ZV_2009.08_3.0", "import_zv_3_0", S::DocumentPair, false},
    {"ZV", "6.0", "TXZV100701", "ZV_2010.07_6.0", "import_zv_100701", S::DocumentPair, false},
    {"ZV", "8.0", "TXZV120101", "ZV_2012.01_8.0", "import_zv_120101", S::DocumentPair, false},
    {"ZV", "9.0", "TXZV120701", "ZV_2012.07_9.0", "import_zv_120701", S::DocumentPair, true},
    {"ZV", "11.0", "TXZV130701", "ZV_2013.07_11.0", "import_zv_120701", S::DocumentPair, true},
    {"ZV", "12.0", "TXZV160328", "ZV_2014.01_12.0", "import_zv_140101", S::DocumentPair, true},
    {"ZV", "22.0", "TXZV170101", "ZV_2017.01_22.0", "import_zv_140101", S::DocumentPair, true},
    {"ZV", "25.0", "TXZV180101", "ZV_2018.01_25.0", "import_zv_140101", S::DocumentPair, true},
    {"ZV", "28.0", "TXZV190101", "ZV_2019.01_28.0", "", S::DocumentPair, true},
    {"ZV", "29.0", "TXZV190513", "ZV_2019.05_29.0", "import_zv_140101", S::DocumentPair, true},
};

constexpr FileVersion kSM[] = {
    {"SM", "2.0", "TXSM090101", "SM_2009.01_2.0", "import_sm_2_0", S::DocumentPair, false},
    {"SM", "6.0", "TXSM100701", "SM_2010.07_6.0", "import_sm_100701", S::DocumentPair, false},
};

// The order matches that of the tables above. A kind missing here can still be found through
// versionsOf, as PF is, but a walk over registerKinds passes it by; listing PF too would make such
// a walk meet the PP rows twice.
constexpr const char* kKinds[] = {"ZN", "FN", "FC", "FF", "FD", "DK", "ZR",
                                  "ZS", "AP", "PP", "UF", "ZV", "SM"};

}  // namespace

// Both the writer and the version have to match in the same row. For ZN, import_zn_150101 with
// "20.0" gives true, while the same writer with "11.0" gives false, because that row names
// import_zn_130101. Directories get no exception here: their one listed version is the one that
// matches.
bool writerServes(const QString& kind, const char* writer, const QString& version) {
    // Blanks are cut at both ends, and then the texts are compared exactly: "8" does not match
    // "8.0".
    const QString asked = version.trimmed();
    // An unknown kind gives an empty span, so the loop does not run and the answer is false.
    for (const FileVersion& v : versionsOf(kind)) {
        if (qstrcmp(v.writer, writer) == 0 && QLatin1String(v.version) == asked) {
            return true;
        }
    }
    return false;
}

// The comparison is exact, so "zn" in small letters finds nothing. The spans point into constant
// arrays that last as long as the program, so a caller may keep them without copying.
std::span<const FileVersion> versionsOf(const QString& kind) {
    if (kind == QLatin1String("ZN")) {
        return kZN;
    }
    if (kind == QLatin1String("FN")) {
        return kFN;
    }
    if (kind == QLatin1String("FC")) {
        return kFC;
    }
    if (kind == QLatin1String("FF")) {
        return kFF;
    }
    if (kind == QLatin1String("FD")) {
        return kFD;
    }
    if (kind == QLatin1String("DK")) {
        return kDK;
    }
    if (kind == QLatin1String("ZR")) {
        return kZR;
    }
    if (kind == QLatin1String("ZS")) {
        return kZS;
    }
    if (kind == QLatin1String("AP")) {
        return kAP;
    }
    // Rows returned for PF carry "PP" in their kind field, so a caller that needs to know which
    // was asked for must keep its own text.
    if (kind == QLatin1String("PP") || kind == QLatin1String("PF")) {
        return kPP;
    }
    if (kind == QLatin1String("UF")) {
        return kUF;
    }
    if (kind == QLatin1String("ZV")) {
        return kZV;
    }
    if (kind == QLatin1String("SM")) {
        return kSM;
    }
    // The empty span has no first element; a caller has to test for emptiness before taking one.
    return {};
}

std::span<const char* const> registerKinds() {
    return kKinds;
}

bool isDirectoryKind(const QString& kind) {
    // Built on the first call and kept. It must agree with the tables whose set is Directory or
    // DirectoryCoded, as nothing derives one from the other.
    static const QStringList directories = {QStringLiteral("DK"), QStringLiteral("FD"),
                                            QStringLiteral("FF"), QStringLiteral("FC"),
                                            QStringLiteral("FN")};
    return directories.contains(kind);
}

const char* paramSetName(ParamSet set) {
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // at a new set without a name here. The empty text after the switch answers a value outside
    // the enumeration.
    switch (set) {
        case ParamSet::Payment:
            return "payment";
        case ParamSet::DocumentPair:
            return "document pair";
        case ParamSet::CashTriple:
            return "cash-request triple";
        case ParamSet::ScheduleTriple:
            return "schedule triple";
        case ParamSet::Directory:
            return "directory";
        case ParamSet::DirectoryCoded:
            return "directory with code type";
    }
    return "";
}

}  // namespace vorn::treasury
