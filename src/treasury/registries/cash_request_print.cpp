#include "treasury/registries/cash_request_print.h"

#include "platform/db/database.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/excel/print_cursor.h"
#include "shell/services/session.h"
#include "treasury/docfiles/request_files.h"
#include "treasury/docfiles/request_lines.h"
#include "treasury/requests/funding_sources.h"

#include <algorithm>
#include <tuple>

namespace vorn::treasury {

namespace {

constexpr int kAll = 0;
const QString kPassportKey = QStringLiteral("ЗФ_Дат_Пас");
const QString kOfficeNameKey = QStringLiteral("ЗФ_НаимФК");
const QString kNoOkpoKey = QStringLiteral("ЗФ_ПечОКПО");
const QString kLongDate = QStringLiteral("\"d0\" MM2 YY г.");
const QString kShortDate = QStringLiteral("d0.mm.YY");

QString plain(const QString& text) {
    return QString(text).replace(u'_', u' ').trimmed();
}

QString firstUpper(const QString& text) {
    QString t = text.trimmed();
    if (!t.isEmpty()) {
        t[0] = t[0].toUpper();
    }
    return t;
}

// Where a form keeps its tables and signature lines: sheet and first row.
struct At {
    int sheet = 0;
    int row = 0;
};
struct CashLayout {
    At cheques;
    At lines;
    std::vector<At> head;
    std::vector<At> chief;
};

const CashLayout* layoutOf(int form) {
    static const CashLayout f78{{1, 21}, {2, 10}, {{1, 26}, {2, 23}}, {{1, 29}, {2, 26}}};
    static const CashLayout f9{{1, 21}, {1, 42}, {{1, 26}, {1, 55}}, {{1, 29}, {1, 58}}};
    static const CashLayout f10{
        {2, 10}, {3, 10}, {{1, 16}, {2, 15}, {3, 23}}, {{1, 19}, {2, 18}, {3, 26}}};
    switch (form) {
        case 7:
        case 8:
            return &f78;
        case 9:
            return &f9;
        case 10:
            return &f10;
        default:
            return nullptr;
    }
}

QString sourceText(int code, bool local) {
    const QString entry = fundingSources(local).value(code - 1);
    if (code < 1 || entry.isEmpty()) {
        return QString::number(code);
    }
    return entry.mid(entry.indexOf(QStringLiteral(" - ")) + 3).trimmed();
}

}  // namespace

const std::vector<CashFormEntry>& cashFormEntries() {
    const QString stem = QStringLiteral("ZS_Заявка на получение наличных");
    static const std::vector<CashFormEntry> all = {
        {QStringLiteral("1"),
         QStringLiteral("Заявка на получение наличных денег (2009.01) (стандартная форма)"), 7,
         stem + QStringLiteral(".xlsx")},
        {QStringLiteral("2"),
         QStringLiteral("Заявка на получение наличных денег (2009.01) с символом кассового плана"),
         8, stem + QStringLiteral("2.xlsx")},
        {QStringLiteral("3"),
         QStringLiteral("Заявка на получение наличных денег (2009.01) на 1 листе"), 9,
         stem + QStringLiteral("1.xlsx")},
        {QStringLiteral("4"),
         QStringLiteral("Заявка на получение наличных денег (2009.01) на 3х листах"), 10,
         stem + QStringLiteral("_3.xlsx")},
        {QStringLiteral("5"), QStringLiteral("--- Настройка печати ---"), kCashSettingsForm, {}},
    };
    return all;
}

const CashFormEntry* cashFormOf(int form) {
    for (const CashFormEntry& e : cashFormEntries()) {
        if (e.form == form && !e.file.isEmpty()) {
            return &e;
        }
    }
    return nullptr;
}

int budgetCells(int form) {
    return form == 8 ? 145 : 137;
}

std::map<int, std::vector<shell::RowCut>> cashRequestCuts(int form, int chequeRows,
                                                          int budgetRows, bool dropHead,
                                                          bool dropChief) {
    std::map<int, std::vector<shell::RowCut>> cuts;
    const CashLayout* l = layoutOf(form);
    if (!l) {
        return cuts;
    }
    // A table of n rows above a row on its sheet moves it by the rows the engine put in.
    const auto filled = [&](At at) {
        int row = at.row;
        for (const auto& [table, n] : {std::pair{l->cheques, chequeRows}, {l->lines, budgetRows}}) {
            if (table.sheet == at.sheet && table.row < at.row && n > 3) {
                row += n - 3;
            }
        }
        return row;
    };
    for (const auto& [table, n] : {std::pair{l->cheques, chequeRows}, {l->lines, budgetRows}}) {
        if (n < 3) {
            const int first = filled(table) + std::max(n, 0);
            cuts[table.sheet].push_back({first, filled(table) + 2});
        }
    }
    const auto drop = [&](const std::vector<At>& lines) {
        for (const At& at : lines) {
            const int first = filled(at);
            cuts[at.sheet].push_back({first, first + 2});
        }
    };
    if (dropHead) {
        drop(l->head);
    }
    if (dropChief) {
        drop(l->chief);
    }
    for (auto& [sheet, list] : cuts) {
        std::sort(list.begin(), list.end(),
                  [](const shell::RowCut& a, const shell::RowCut& b) { return a.first < b.first; });
    }
    return cuts;
}

QString CashRequestForm::tag(const QString& name) const {
    for (const auto& [t, v] : tags) {
        if (t == name) {
            return v;
        }
    }
    return {};
}

QString CashRequestForm::cell(const db::Args& row, int n) {
    if (n < 1 || n > int(row.size())) {
        return {};
    }
    const db::Value& v = row[std::size_t(n - 1)];
    if (n == 88 || n == 119) {
        const QDate d = v.date();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    return v.text();
}

std::optional<CashRequestForm> computeCashRequest(shell::Session& session, std::int64_t id,
                                                  int form, const CashPrintSettings& s) {
    const CashFormEntry* entry = cashFormOf(form);
    if (!entry) {
        return std::nullopt;
    }
    db::Database& db = session.database();
    const auto found = db.query(u"SELECT * FROM RF_Zayvka WHERE ID = ?", {id});
    if (!found || found->empty()) {
        return std::nullopt;
    }
    const db::Row z = (*found)[0];
    const auto raw = [&z](const char* f) { return z[f].text(); };
    const auto requisites = [&db](std::int64_t key) -> std::optional<db::Rows> {
        if (key <= 0) {
            return std::nullopt;
        }
        auto rows = db.query(
            u"SELECT org, KOD_BP, inn, lnrs, kod_tofk, mn_ok FROM bankrekb WHERE c_tab = ?", {key});
        return rows && !rows->empty() ? rows : std::nullopt;
    };
    const auto client = requisites(z["ID_Org_RCP"].integer());
    const auto office = requisites(z["ID_Org_PAY"].integer());
    const auto of = [](const std::optional<db::Rows>& r, const char* f) {
        return r ? (*r)[0][f].text() : QString();
    };

    CashRequestForm f;
    f.form = form;
    f.file = entry->file;
    f.date = z["Date_ZVK"].date();
    shell::CExportTableToExcel texts(db, {}, shell::XValue(f.date));

    const RequestLines lines =
        requestLines(db, id, {RequestLineScope::Subdivisions{session.pub.m_kodorg,
                                                             session.pub.m_year}});
    if (!lines.complete) {
        return std::nullopt;  // told by the handler; no form is made short of its lines
    }
    const Money total = lines.total;
    const QString sign = s.decimalSign();
    const auto amount = [&](const Money& m) {
        return texts.cSetNumToStr(shell::XValue(m), 2, sign, QStringLiteral(" ")).trimmed();
    };

    // --- the header ------------------------------------------------------------------------
    const bool noOkpo = session.oorg.GetParamAdmins(kNoOkpoKey, QStringLiteral("F"), kAll) == u"T";
    const bool officeShort =
        session.oorg.GetParamAdmins(kOfficeNameKey, QStringLiteral("F"), kAll) != u"F";
    QString passport = session.oorg.GetParamAdmins(
        kPassportKey, QStringLiteral("\"01\" января 2008 г. = ") + kLongDate, kAll);
    const qsizetype eq = passport.indexOf(u'=');
    passport = eq >= 0 ? passport.mid(eq + 2) : QString();
    if (passport.isEmpty()) {
        passport = kLongDate;
    }
    QString account = raw("LS_PAY").trimmed();
    if (account.isEmpty()) {
        account = of(client, "lnrs").trimmed();
    }
    auto& t = f.texts;
    t[1] = plain(raw("Num_ZVK"));
    t[2] = plain(of(client, "org"));
    t[3] = plain(office ? of(office, officeShort ? "mn_ok" : "org") : of(client, "mn_ok"));
    t[4] = noOkpo ? QString() : plain(of(client, "KOD_BP"));
    t[5] = plain(of(client, "inn"));
    t[6] = plain(account);
    t[7] = plain(office ? of(office, "KOD_BP") : of(client, "kod_tofk"));
    t[8] = texts.cSetNumToStr(shell::XValue(total), 2, QStringLiteral(","), QStringLiteral(" "))
               .trimmed();
    t[9] = plain(raw("Check_Ser"));
    t[10] = plain(raw("Check_Nom"));
    t[11] = texts.GetDateStr(kShortDate, shell::XValue(z["Check_Date"].date()));
    t[12] = plain(raw("Dol_Dov").trimmed() + QStringLiteral(", ") + raw("Name_Dov").trimmed());
    t[13] = plain(raw("Name_Doc").trimmed() + u' ' + raw("Nom_Doc").trimmed());
    t[14] = plain(raw("ORG_Doc"));
    t[15] = texts.GetDateStr(passport, shell::XValue(z["Date_Doc"].date()));
    t[16] = s.ZS_Ruk_FIO ? plain(raw("Name_Ruk")) : QString();
    t[17] = s.ZS_Buch_FIO ? plain(raw("Name_Buh")) : QString();
    t[18] = texts.GetPropis(shell::XValue(total), 1);
    t[19] = plain(raw("Comm"));
    t[20] = plain(raw("Dol_Isp"));
    t[21] = plain(raw("Name_Isp"));
    t[22] = texts.GetDateStr(kLongDate, shell::XValue(z["Time_PAY"].date()));
    t[23] = s.ZS_Ruk_Dol ? firstUpper(raw("Dol_Ruk")) : QString();
    t[24] = s.ZS_Buch_Dol ? firstUpper(raw("Dol_Buh")) : QString();
    t[25] = noOkpo ? QString() : QStringLiteral("по ОКПО");
    t[26] = raw("Nom_Doc").trimmed();

    const auto set = [&f](const char* tag, const QString& value) {
        f.tags.emplace_back(QString::fromLatin1(tag), value);
    };
    const QString acc = account;
    set("<NAME_BUD>", raw("NAME_BUD").trimmed());
    set("<DATE_LIM>", texts.GetDateStr(kShortDate, shell::XValue(z["DATE_LIM"].date())));
    set("<NOM_BO>", raw("NOM_BO").trimmed());
    set("<NAME_FO>", plain(session.oorg.GetFileParam(QStringLiteral("N_FO") + acc,
                                                     QStringLiteral("NAME_FO"))));
    set("<NAME_UBP_GRS>", plain(session.oorg.GetFileParam(QStringLiteral("NU_GR") + acc,
                                                          QStringLiteral("NAME_UBP_GRS"))));
    set("<GLAVA_GRBS>", raw("GLAVA_GRBS"));
    set("<DOCUM_VID>", raw("Name_Doc").trimmed());
    set("<DOCUM_NUM>", raw("Nom_Doc").trimmed());

    // --- the cheque table ----------------------------------------------------------------------
    struct Cheque {
        QString symbol;
        Money sum;
    };
    std::vector<Cheque> cheques;
    for (const RequestLine& l : lines.lines) {
        const auto same = std::find_if(cheques.begin(), cheques.end(),
                                       [&](const Cheque& c) { return c.symbol == l.checkKas; });
        if (s.groupBySymbol() && same != cheques.end()) {
            same->sum += l.amount;
        } else {
            cheques.push_back({l.checkKas, l.amount});
        }
    }
    std::stable_sort(cheques.begin(), cheques.end(),
                     [](const Cheque& a, const Cheque& b) { return a.symbol < b.symbol; });
    texts.iGetCount(1);
    Money chequeSum;
    for (const Cheque& c : cheques) {
        db::Args row(kChequeCells, db::Value(QString()));
        row[0] = db::Value(QString::number(texts.iGetCount()));
        row[14] = db::Value(amount(c.sum));
        row[34] = db::Value(raw("Check_Nom"));
        row[64] = db::Value(raw("Check_Ser"));
        row[87] = db::Value(z["Check_Date"].date());
        row[118] = db::Value(z["DATE_CHECK_LIM"].date());
        row[136] = db::Value(c.symbol);
        f.cheques.push_back(std::move(row));
        chequeSum += c.sum;
    }
    set("<Sum_CHECK_KASS>", cheques.empty() ? QString() : amount(chequeSum));

    // --- the budget lines ----------------------------------------------------------------------
    struct Printed {
        const RequestLine* line;
        QString source;
        QString code;
    };
    const bool offBudget = z["Table_Null"].logical();
    const QString orgChapter = session.oorg.GetCur_glava();
    std::vector<Printed> printed;
    for (const RequestLine& l : lines.lines) {
        printed.push_back({&l, sourceText(l.kodIst, s.ZS_KOD_IST_1),
                           requestBudgetCode(l.glava, orgChapter, l.razdel, l.statia, l.vid,
                                             l.eclass, offBudget, 7 + session.pub.m_size_cstat,
                                             0)});
    }
    const bool posted = lines.posted;
    std::stable_sort(printed.begin(), printed.end(), [posted](const Printed& a, const Printed& b) {
        const RequestLine& x = *a.line;
        const RequestLine& y = *b.line;
        if (x.checkKas != y.checkKas) {
            return x.checkKas < y.checkKas;
        }
        if (x.amount != y.amount) {
            return x.amount < y.amount;
        }
        if (posted) {
            return std::tie(x.razdel, x.statia, x.vid, x.eclass) <
                   std::tie(y.razdel, y.statia, y.vid, y.eclass);
        }
        return std::tie(a.source, a.code) < std::tie(b.source, b.code);
    });
    const QString separator = s.separator();
    const int cells = budgetCells(form);
    texts.iGetCount(1);
    for (const Printed& p : printed) {
        const QString add = p.line->addClass.trimmed();
        QString code = !separator.isEmpty()
                           ? session.oorg.ViewKBK(p.code, add, QStringLiteral("10"), separator)
                                 .trimmed()
                           : p.code + (add.isEmpty() ? QString() : u'-' + add);
        code = code.left(50);
        db::Args row(static_cast<std::size_t>(cells), db::Value(QString()));
        row[0] = db::Value(QString::number(texts.iGetCount()));
        row[9] = db::Value(p.source);
        row[29] = db::Value(code);
        row[70] = db::Value(amount(p.line->amount));
        row[101] = db::Value(p.line->purpose);
        if (form == 8) {
            row[136] = db::Value(p.line->checkKas);
            row[144] = db::Value(p.line->note);
        } else {
            row[136] = db::Value(p.line->note);
        }
        f.lines.push_back(std::move(row));
    }

    f.cuts = cashRequestCuts(form, int(f.cheques.size()), int(f.lines.size()), s.ZS_Ruk_Del,
                             s.ZS_Buch_Del);
    return f;
}

bool printCashRequestForm(shell::Session& session, const CashRequestForm& form,
                          const SchedulePrintFolders& folders) {
    db::Database& db = session.database();
    shell::CExportTableToExcel excel(db, form.file, shell::XValue(form.date));
    setFolders(excel, folders);
    for (int n = 1; n < int(form.texts.size()); ++n) {
        excel.SetText(n, form.texts[std::size_t(n)]);
    }
    for (const auto& [tag, value] : form.tags) {
        excel.Set_Teg_Param(tag, value);
    }
    // The date cells of the cheque table hold dates.
    const auto columns = [](int n, bool dates) {
        std::vector<db::Column> c = shell::PrintCursor::textColumns(n);
        if (dates) {
            c[87] = db::col::D(QStringLiteral("c88"));
            c[118] = db::col::D(QStringLiteral("c119"));
        }
        return c;
    };
    shell::PrintCursor cheques(db, QStringLiteral("zs_cheques_"), columns(kChequeCells, true));
    shell::PrintCursor lines(db, QStringLiteral("zs_lines_"),
                             columns(budgetCells(form.form), false));
    for (const db::Args& r : form.cheques) {
        if (!cheques.add(r)) {
            return false;  // a row left out would print a wrong request
        }
    }
    for (const db::Args& r : form.lines) {
        if (!lines.add(r)) {
            return false;
        }
    }
    excel.SetEnableNull(false);
    const shell::ExcelResult r =
        excel.ExportTablesToExel(cheques.name() + u',' + lines.name(), true, true);
    if (!r || !r.workbook) {
        return false;
    }
    for (const auto& [sheet, cuts] : form.cuts) {
        shell::cutRows(excel, sheet, cuts);
    }
    return bool(excel.SaveAndShow());
}

CashPrintResult printCashRequest(shell::Session& session, std::int64_t id,
                                 const CashPrintSettings& settings, const ChooseCashForm& choose,
                                 const SchedulePrintFolders& folders) {
    std::vector<QStringList> rows;
    for (const CashFormEntry& e : cashFormEntries()) {
        rows.push_back({e.code, e.title});
    }
    // The stored form code stands for its entry, so that the list opens on the form last used.
    const QString stored = session.oorg.GetParamAdmins(kCashFormKey, QStringLiteral("1"));
    const CashFormEntry* last = cashFormOf(stored.trimmed().toInt());
    const std::optional<QString> chosen =
        choose ? choose(rows, last ? last->code : stored) : std::nullopt;
    if (!chosen) {
        return CashPrintResult::Cancelled;
    }
    const int form = chosen->trimmed().toInt() + 6;
    if (form == kCashSettingsForm) {
        return CashPrintResult::Settings;
    }
    if (!cashFormOf(form)) {
        return CashPrintResult::Cancelled;
    }
    session.oorg.SetParamAdmins(kCashFormKey, QString::number(form));
    const std::optional<CashRequestForm> f = computeCashRequest(session, id, form, settings);
    if (!f) {
        return CashPrintResult::Gone;
    }
    return printCashRequestForm(session, *f, folders) ? CashPrintResult::Printed
                                                      : CashPrintResult::Failed;
}

}  // namespace vorn::treasury
