#include "output/registry_print.h"

#include "output/print_frame.h"
#include "output/registry_assets.h"

#include "platform/db/database.h"
#include "platform/db/sql_condition.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "platform/xlsx/workbook.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/excel/prog_export_to_excel.h"
#include "shell/services/propis.h"
#include "shell/services/session.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <set>
#include <tuple>

namespace vorn::output {

namespace {

const QString kOutputFolder = QStringLiteral("Выходные Формы");

QString dotted(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

grids::SelectArray registryMenu() {
    const char* rows[][2] = {
        {" 1", "   Бухгалтерская справка (Ф-0504833) Реестр"},
        {" 5", "   Реестр Платежных Поручений"},
        {"", nullptr},
        {" 2", "   Акт о приеме-передаче объектов нефинансовых активов (Ф-0510448)"},
        {" 3", "   Накладная на внутреннее перемещение объектов нефинансовых активов (Ф-0510450)"},
        {" 4", "   Требование-Накладная (Ф-0510451)"},
        {" 6", "   Решение о признании объектов НФА (Ф-0510441)"},
        {" 7", "   Решение о прекращении признания объектов НФА (Ф-0510440)"},
        {" 8", "   Накладная на отпуск материальных ценностей на сторону (Ф-0510458)"},
        {" 9", "   Акт о списании материальных запасов (Ф-0510460)"},
        {" 10", "   Акт о списани объектов НФА (кроме транспортных средств) (Ф-0510454)"},
        {" 11", "   Акт о списании транспортного средства (Ф-0510456)"},
        {" 12", "   Лист голосования"},
    };
    grids::SelectArray menu;
    for (const auto& r : rows) {
        menu.push_back({QString::fromUtf8(r[0]),
                        r[1] ? QString::fromUtf8(r[1]) : QString(122, QLatin1Char('-'))});
    }
    return menu;
}

grids::form_select_any_arr registryMenuDialog(std::optional<QPoint> button) {
    shell::XValue top, left;
    if (button) {
        top = button->y() - 250;
        left = button->x() - 496;
    }
    return grids::form_select_any_arr(top, left, registryMenu(), 2, QStringLiteral("0,700"),
                                      QStringLiteral("1"), 456, 620);
}

std::optional<RegistryForm> registryForm(const QString& code) {
    static const std::map<QString, std::pair<const char*, const char*>> kForms = {
        {QStringLiteral("1"), {"Бухгалтерская справка (Ф-0504833) Реестр.xlt", "0504833"}},
        {QStringLiteral("2"), {"Акт о приеме-передачи объектов НА (Ф-0510448).xlt", "0510448"}},
        {QStringLiteral("3"),
         {"Накладная на внутреннее перемещение НА (Ф-0510450).xlt", "0510450"}},
        {QStringLiteral("4"), {"Требование-Накладная (Ф-0510451).xlt", "0510451"}},
        {QStringLiteral("6"), {"Решение о признании объектов НФА (Ф-0510441).xlt", "0510441"}},
        {QStringLiteral("7"),
         {"Решение о прекращении признания объектов НФА (Ф-0510440).xlt", "0510440"}},
        {QStringLiteral("8"),
         {"Накладная на отпуск материальных ценностей на сторону (Ф-0510458).xlt", "0510458"}},
        {QStringLiteral("9"), {"Акт о списании материальных запасов (Ф-0510460).xlt", "0510460"}},
        {QStringLiteral("10"),
         {"Акт о списани объектов НФА (кроме транспортных средств) (Ф-0510454).xlt", "0510454"}},
        {QStringLiteral("11"),
         {"Акт о списании транспортного средства (Ф-0510456).xlt", "0510456"}},
        {QStringLiteral("12"), {"Лист голосования.xlt", ""}},
    };
    const auto it = kForms.find(code);
    if (it == kForms.end()) {
        return std::nullopt;
    }
    return RegistryForm{QString::fromUtf8(it->second.first), QString::fromUtf8(it->second.second)};
}

bool readRegistryRow(shell::Session& session, RegistryJournal& row) {
    if (row.counter == 0) {
        return false;
    }
    const db::Rows rows = rowsOf(session.database().query(
        u"SELECT datdok, koddok, numdok, soder FROM documents WHERE counter = ?", {row.counter}));
    if (rows.empty()) {
        return false;
    }
    row.datdok = rows[0]["datdok"].date();
    row.koddok = rows[0]["koddok"].text().trimmed();
    row.numdok = rows[0]["numdok"].text().trimmed();
    row.soder = rows[0]["soder"].text().trimmed();
    return true;
}

RegistryHeader registryHeader(shell::Session& session, const RegistryJournal& row) {
    db::Database& db = session.database();
    shell::CExportTableToExcel dates(db);
    auto param = [&session](const QString& key) {
        return session.oadm.SelectParameter(key, true, {}, QString()).trimmed();
    };
    const shell::cls_Org& org = session.oorg;
    RegistryHeader h;
    auto& t = h.texts;
    for (int n = 1; n <= 80; ++n) {
        t[n] = QString();
    }
    t[1] = org.GetCur_organfull();
    t[2] = dates.GetDateStr(QStringLiteral("dd MM2 YY г."), row.datdok);
    t[3] = row.numdok;
    t[4] = dates.GetDateStr(QStringLiteral("d0.mm.YY"), row.datdok);
    t[6] = org.GetCur_glavdolg();
    t[7] = org.GetCur_glavfio();
    t[8] = org.GetCur_dolg();
    t[9] = org.GetCur_rukfio();
    t[10] = org.GetCur_okpo();
    t[11] = org.GetCur_inn();
    t[12] = org.GetCur_kpp();
    t[13] = dates.GetDateStr(QStringLiteral("d0"), row.datdok);
    t[14] = dates.GetDateStr(QStringLiteral("MM2"), row.datdok);
    t[15] = dates.GetDateStr(QStringLiteral("yy"), row.datdok);
    t[16] = param(QStringLiteral("otvisp_dlg_"));
    t[17] = param(QStringLiteral("otvisp_fio_"));
    t[66] = param(QStringLiteral("otvisp_tel_"));
    t[67] = param(QStringLiteral("otvisp_email_"));
    t[18] = param(QStringLiteral("isp_dlg_"));
    t[19] = param(QStringLiteral("isp_fio_"));
    t[20] = param(QStringLiteral("uchreditel_"));
    t[21] = param(QStringLiteral("raspor_"));
    t[22] = param(QStringLiteral("glraspor_"));
    t[23] = param(QStringLiteral("naimbudget_"));
    t[30] = param(QStringLiteral("АС_ПредКомДол_"));
    t[31] = param(QStringLiteral("АС_ПредКомФИО_"));
    for (int k = 1; k <= 8; ++k) {
        t[30 + 2 * k] = param(QStringLiteral("АС_ЧКДол%1_").arg(k));
        t[31 + 2 * k] = param(QStringLiteral("АС_ЧКФИО%1_").arg(k));
    }
    t[48] = org.GetCur_glava();
    const std::int64_t own = session.oorg.Get_org_def(session.pub.m_kodorg);
    if (own > 0) {
        t[49] = session.oorg.GetNameOrg(own, QStringLiteral("okato")).trimmed();
        t[50] = session.oorg.GetNameOrg(own, QStringLiteral("kod_bp")).trimmed();
    }
    // The appointing order as the commission editor keeps it: in the organisation's store,
    // where a long text spans several rows and pairs of blanks are folded.
    const auto order = [&session](const char* key) {
        return session.oorg.cGetParamAdmins(QString::fromUtf8(key));
    };
    h.tags[QStringLiteral("<KOMISS_PRIKAZ>")] = order("АС_ПРИКАЗ");
    h.tags[QStringLiteral("<KOMISS_PRIKAZ_NUMBER>")] = order("АС_ПРИКАЗ_Номер");
    h.tags[QStringLiteral("<KOMISS_PRIKAZ_DATE>")] = order("АС_ПРИКАЗ_Дата");
    return h;
}

// --- the registry of accounting certificates ----------------------------------------------

QString certificateCodeText(const QString& kodandop, const QString& statadm, const QString& razdel,
                            const QString& cstat, const QString& vrash, const QString& vidb,
                            const QString& account, int sizeCstat) {
    QString code;
    if (kodandop.trimmed().isEmpty()) {
        code = statadm + QLatin1Char('.') + razdel.left(4) + QLatin1Char('.') +
               cstat.left(sizeCstat) + QLatin1Char('.') + vrash.left(3);
    } else {
        code = kodandop.left(3) + QLatin1Char('.') + kodandop.mid(4, 19).remove(QLatin1Char(' '));
    }
    return code + QStringLiteral("  ") + vidb + QLatin1Char('.') + account.left(3) +
           account.mid(4, 2) + QStringLiteral("  ") + account.mid(7, 3);
}

std::vector<CertificateLine> certificateLines(shell::Session& session, const RegistryJournal& row) {
    db::Database& db = session.database();
    const db::Args args{session.pub.m_kodorg, row.from, row.to};
    std::set<std::int64_t> passing;
    if (row.filtered) {
        passing.insert(row.filtered->begin(), row.filtered->end());
    }
    const db::Rows rows = rowsOf(db.query(
        QStringLiteral(
            "SELECT d.counter, d.rsch, d.numdok, d.datdok, d.soder, coalesce((SELECT t.naznplat1 "
            "FROM "
            "tplat t WHERE t.counter = d.counter LIMIT 1), '') AS nazn, o.schd, o.schk, "
            "o.statadm, o.razdel, o.cstat, o.vrash, o.vidb, o.kodandopd, o.kodandopk, o.sumop "
            "FROM documents d JOIN operab o ON o.counter = d.counter WHERE "
            "d.c_org = ? AND d.koddok = '21' AND d.datdok BETWEEN ? AND ? AND "
            "substr(o.schd, 1, 1) <> '5' AND length(rtrim(o.schd)) > 3 "
            "ORDER BY d.datdok, d.numdok, o.id"),
        args));
    const int size = session.pub.m_size_cstat;
    std::vector<CertificateLine> lines;
    // The lines taken so far, by every field of theirs: a quarter's thousands of orders are
    // told apart at once instead of each against all the lines before it.
    using LineKey = std::tuple<QString, QString, QString, QDate, QString, QString, Money>;
    std::set<LineKey> taken;
    for (const db::Row r : rows) {
        if (row.filtered && !passing.contains(r["counter"].integer())) {
            continue;
        }
        auto t = [&r](const char* c) { return r[c].text(); };
        CertificateLine l;
        const QString purpose = t("nazn").trimmed();
        l.rsch = t("rsch").trimmed();
        l.content = (purpose.isEmpty() ? t("soder").trimmed() : purpose).left(254);
        l.numdok = t("numdok").trimmed();
        l.datdok = r["datdok"].date();
        l.debit = certificateCodeText(t("kodandopd"), t("statadm"), t("razdel"), t("cstat"),
                                      t("vrash"), t("vidb"), t("schd"), size);
        l.credit = certificateCodeText(t("kodandopk"), t("statadm"), t("razdel"), t("cstat"),
                                       t("vrash"), t("vidb"), t("schk"), size);
        l.sum = r["sumop"].money();
        if (taken.emplace(l.rsch, l.content, l.numdok, l.datdok, l.debit, l.credit, l.sum).second) {
            lines.push_back(std::move(l));
        }
    }
    // The number orders as text, as the registry has always printed it.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return std::pair(a.datdok, a.numdok) < std::pair(b.datdok, b.numdok);
    });
    return lines;
}

db::Args certificateRow(const CertificateLine& line) {
    db::Args row(33, QString());
    row[0] = line.content;
    row[15] = line.numdok;
    row[16] = dotted(line.datdok);
    row[19] = line.debit;
    row[26] = line.credit;
    row[32] = line.sum;
    return row;
}

// --- the registry of payment orders --------------------------------------------------------

QString sumWithHyphen(Money sum) {
    return shell::amountFigure(sum, true);
}

std::vector<PaymentLine> paymentLines(shell::Session& session, const QDate& day) {
    db::Database& db = session.database();
    const int org = session.pub.m_kodorg;
    // A cash request's off-balance rows (three-character accounts) repeat its amount, so
    // only its balance rows are summed. A line repeated is one document's own (an order whose
    // payment rows repeat one another); two orders alike in number, amount and payee are two.
    const db::Rows rows = rowsOf(db.query(
        u"SELECT DISTINCT * FROM ("
        u"SELECT d.counter, rtrim(d.rsch) AS rsch, d.datdok, d.numdok, t.sumpl, t.c_tab_orgp "
        u"FROM documents d JOIN tplat t ON t.counter = d.counter "
        u"WHERE d.c_org = ? AND d.koddok = '21' AND d.datdok = ? AND t.ddp = ? "
        u"UNION ALL "
        u"SELECT d.counter, rtrim(d.rsch), d.datdok, d.numdok, "
        u"(SELECT coalesce(vsum(o.sumop), 0) FROM operab o WHERE o.counter = d.counter AND "
        u"length(rtrim(o.schd)) <> 3 AND length(rtrim(o.schk)) <> 3), "
        u"(SELECT z.ID_RCP FROM ZR_Docum z WHERE z.ID_Docum = d.counter ORDER BY z.ID LIMIT 1) "
        u"FROM documents d WHERE d.c_org = ? AND d.koddok = '24' AND d.datdok = ? AND "
        u"EXISTS (SELECT 1 FROM ZR_Docum z WHERE z.ID_Docum = d.counter))",
        {org, day, day, org, day}));
    if (rows.empty()) {
        return {};
    }
    std::map<QString, QString> types;
    for (const db::Row r : rowsOf(db.query(
             u"SELECT rtrim(rsch) AS rsch, typesch FROM table_rsch WHERE c_org = ?", {org}))) {
        types.emplace(r["rsch"].text(), r["typesch"].text().trimmed());
    }
    const QString full = dotted(day);
    std::vector<PaymentLine> lines;
    std::map<QString, Money> totals;
    for (const db::Row r : rows) {
        PaymentLine l;
        l.rsch = r["rsch"].text();
        l.datdok = r["datdok"].date();
        l.datdokfull = full;
        l.numdok = r["numdok"].text().trimmed();
        l.sumpl = r["sumpl"].money();
        l.numdokSort = shell::cls_Org::cGetNum(l.numdok);
        l.c_tab_orgp = r["c_tab_orgp"].integer();
        totals[l.rsch] += l.sumpl;
        lines.push_back(std::move(l));
    }
    for (const auto& [rsch, sum] : totals) {
        PaymentLine t;
        t.id = 2;
        t.rsch = rsch;
        t.datdokfull = full;
        t.numdok = QStringLiteral("ИТОГО");
        t.sumpl = sum;
        t.numdokSort = shell::cls_Org::cGetNum(t.numdok);
        lines.push_back(std::move(t));
    }
    for (PaymentLine& l : lines) {
        l.sumplfull = sumWithHyphen(l.sumpl);
        const auto it = types.find(l.rsch);
        l.typesch = it == types.end() ? QString() : it->second;
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return std::tie(a.rsch, a.id, a.datdok, a.numdokSort) <
               std::tie(b.rsch, b.id, b.datdok, b.numdokSort);
    });
    return lines;
}

bool paymentCursor(db::Database& db, const QString& name, const std::vector<PaymentLine>& lines) {
    using namespace db::col;
    db::TableDef def;
    def.name = name;
    def.columns = {C(QStringLiteral("id"), 1),         C(QStringLiteral("rsch"), 20),
                   D(QStringLiteral("datdok")),        C(QStringLiteral("datdokfull"), 10),
                   C(QStringLiteral("numdok"), 20),    B(QStringLiteral("sumpl"), 2),
                   C(QStringLiteral("sumplfull"), 20), C(QStringLiteral("typesch"), 1),
                   C(QStringLiteral("numdoksort"), 60)};
    if (!db.createCursor(name, def)) {
        return false;
    }
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(db::Database::quoteName(name), db::placeholders(9));
    for (const PaymentLine& l : lines) {
        if (!db.exec(insert, {QString::number(l.id), l.rsch, l.datdok, l.datdokfull, l.numdok,
                              l.sumpl, l.sumplfull, l.typesch, l.numdokSort})) {
            db.dropCursor(name);
            return false;
        }
    }
    return true;
}

// --- the hand-off ----------------------------------------------------------------------------

QStringList HandOff::arguments(const QString& savedFile, const QString& database) const {
    return {QStringLiteral("2"),
            QStringLiteral("-1"),
            inn,
            QStringLiteral("-1"),
            okud,
            number,
            date,
            content,
            savedFile,
            database};
}

HandOff handOffOf(shell::Session& session, const RegistryJournal& row, const QString& code) {
    HandOff h;
    const std::optional<RegistryForm> form = registryForm(code);
    h.okud = form ? form->okud : QString();
    h.inn = session.oorg.GetCur_inn().trimmed();
    if (code == u"1") {
        h.number = QStringLiteral("*");
        h.date = shell::cls_Date::DateToStr(session.odate.GetDate(), 1);
        h.content = QStringLiteral("Бухгалтерская справка (Ф-0504833) Реестр");
    } else {
        h.number = row.numdok;
        h.date = shell::cls_Date::DateToStr(row.datdok, 1);
        h.content = row.soder;
    }
    return h;
}

QString handOffDatabase(const QString& programFolder, const QString& databaseFile) {
    QString file = databaseFile;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(file);
    if (info.isAbsolute()) {
        return QDir::cleanPath(file);
    }
    return QDir::cleanPath(QDir(programFolder).filePath(file));
}

// --- the click -------------------------------------------------------------------------------

void RegistryPrint::cmdPrintReestr(const RegistryJournal& row, std::optional<QPoint> button) {
    if (row.counter == 0) {
        return;
    }
    grids::form_select_any_arr menu = registryMenuDialog(button);
    const std::optional<Choice> choice = choose_(menu);
    if (!choice || choice->code.trimmed().isEmpty()) {
        return;
    }
    const QString code = choice->code.trimmed();
    if (code == u"5") {
        printPaymentRegistry();
        return;
    }
    const QString saved = printForm(row, code, choice->toEdo);
    if (choice->toEdo && !saved.isEmpty()) {
        handOver(row, code, saved);
    }
}

QString RegistryPrint::exportForm(const RegistryJournal& row, const QString& code,
                                  const std::map<int, QString>& texts,
                                  const std::map<QString, QString>& tags,
                                  const std::vector<Block>& blocks, bool toEdo) {
    db::Database& db = session_.database();
    const std::optional<RegistryForm> form = registryForm(code);
    if (!form) {
        return {};
    }
    QStringList cursors;
    auto dropAll = [&db, &cursors] {
        for (const QString& c : cursors) {
            db.dropCursor(c);
        }
    };
    for (const Block& b : blocks) {
        const QString name = session_.oadm.GetNameCursor(QStringLiteral("tmpTable"));
        const db::TableDef def = b.layout(name);
        if (!db.createCursor(name, def)) {
            dropAll();
            return {};
        }
        cursors << name;
        const QString insert =
            QStringLiteral("INSERT INTO %1 VALUES (%2)")
                .arg(db::Database::quoteName(name), db::placeholders(int(def.columns.size())));
        for (const db::Args& r : b.rows) {
            if (!db.exec(insert, r)) {
                dropAll();
                return {};
            }
        }
    }
    shell::CExportTableToExcel excel(db, form->templateFile, row.datdok);
    excel.SetEnebleNull(false);
    const QDir program(paths::programFolder());
    excel.SetPath(program.filePath(QStringLiteral("templates")), program.filePath(kOutputFolder));
    excel.SetMaxTEXT(80);
    for (const auto& [n, v] : texts) {
        excel.SetText(n, v);
    }
    for (const auto& [tag, v] : tags) {
        excel.Set_Teg_Param(tag, v);
    }
    const QString expected = QDir(excel.outputFolder()).filePath(excel.outputName());
    shell::ExcelResult r;
    if (cursors.size() == 1) {
        excel.SelectCursor(cursors[0]);
        r = excel.ExportToExel(true, false, toEdo);
    } else {
        r = excel.ExportTablesToExel(cursors.join(u','), true, false, toEdo);
    }
    dropAll();
    if (!r) {
        return {};
    }
    return toEdo ? r.path + QStringLiteral(".xlsx") : expected;
}

QString RegistryPrint::printForm(const RegistryJournal& row, const QString& code, bool toEdo) {
    if (!registryForm(code)) {
        return {};
    }
    RegistryHeader header = registryHeader(session_, row);
    std::vector<Block> blocks;
    if (code == u"1") {
        header.texts[2] = QStringLiteral("за период с ") + dotted(row.from) +
                          QStringLiteral(" по ") + dotted(row.to);
        Block b;
        b.kinds = QString(32, QLatin1Char('C')) + QLatin1Char('M');
        for (const CertificateLine& l : certificateLines(session_, row)) {
            b.rows.push_back(certificateRow(l));
        }
        blocks.push_back(std::move(b));
    } else {
        const RegistryContent c = code == u"12" ? votingSheet(session_, row)
                                  : isMaterialFormCode(code)
                                      ? materialForm(session_, row, code)
                                      : registryAssetForm(session_, row, code, header);
        for (const auto& [n, v] : c.texts) {
            header.texts[n] = v;
        }
        for (const auto& [t, v] : c.tags) {
            header.tags[t] = v;
        }
        blocks = c.blocks;
    }
    return exportForm(row, code, header.texts, header.tags, blocks, toEdo);
}

QString RegistryPrint::printPaymentRegistry() {
    const QDate day = session_.odate.GetDate();
    const std::vector<PaymentLine> lines = paymentLines(session_, day);
    if (lines.empty()) {
        session_.ui().messageBox(QStringLiteral("на дату ") +
                                     day.toString(QStringLiteral("dd/MM/yy")) +
                                     QStringLiteral(" нет платежек."),
                                 ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
        return {};
    }
    db::Database& db = session_.database();
    const QString cursor = session_.oadm.GetNameCursor();
    if (!paymentCursor(db, cursor, lines)) {
        return {};
    }
    const QString saved = shell::prog_export_to_excel(
        QStringLiteral("t_Реестр Платежек v8.xlt"),
        QStringLiteral("Реестр платежных поручений на ") + dotted(day) + QStringLiteral(".xls"),
        {cursor, QStringLiteral("12")});
    db.dropCursor(cursor);
    return saved;
}

void RegistryPrint::handOver(const RegistryJournal& row, const QString& code,
                             const QString& saved) {
    const QString program =
        session_.oadm.SelectParameterLocSet(QStringLiteral("path_to_vorn_edo"), 0, 0, QString())
            .trimmed();
    if (program.isEmpty()) {
        return;
    }
    const QStringList args =
        handOffOf(session_, row, code)
            .arguments(QDir::toNativeSeparators(saved),
                       handOffDatabase(paths::programFolder(), session_.database().filePath()));
    const QFileInfo exe(program);
    if (!exe.isFile() || !exe.isExecutable() || !start_(program, args)) {
        session_.ui().messageBox(QStringLiteral("Не удалось запустить программу электронного "
                                                "документооборота:\n") +
                                     program + QStringLiteral("\nФайл сохранен: ") + saved,
                                 ui::kOk + ui::kIconStop, QStringLiteral(" Ошибка"));
    }
}

}  // namespace vorn::output
