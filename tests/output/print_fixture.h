#pragma once

// A session working for organisation 5 in 2024 with its requisites, a bank, a counterparty of
// kind "03" with requisites, a storage place with two persons, and helpers that store
// documents with their operations and material lines; the print of a form read back by
// LibreOffice.

#include "documents/editor_fixture.h"
#include "output/journal_print.h"
#include "platform/db/database.h"
#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::test {

class PrintDatabase : public EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        ASSERT_TRUE(db->insert(u"konfigb", {{"c_tab", 5},
                                            {"organfull", "МБОУ Школа № 1"},
                                            {"okpo", "12345678"},
                                            {"inn", "7100000001"},
                                            {"kpp", "710001001"},
                                            {"glavfio", "Петрова А.А."},
                                            {"rukfio", "Сидоров С.С.  "}}));
        ASSERT_TRUE(session->oorg.FillValues());
        ASSERT_TRUE(db->insert(
            u"table_bank",
            {{"im", "Отделение Тула"}, {"bik", "047003001"}, {"korsch", "40102810445370000059"}}));
        const auto bank = db->scalar(u"SELECT max(c_tab) FROM table_bank")->integer();
        ASSERT_TRUE(db->insert(u"bankrekb", {{"org", "МБОУ Школа № 1"},
                                             {"nrs", "03234643700000006600"},
                                             {"adress", "г. Тула, ул. Ленина, 1"},
                                             {"okpo", "12345678"},
                                             {"inn", "7100000001"},
                                             {"kpp", "710001001"},
                                             {"c_bank", bank},
                                             {"org_def", 5}}));
        ASSERT_TRUE(db->insert(u"bankrekb", {{"org", "МБОУ Лицей № 2"},
                                             {"nrs", "03234643700000006601"},
                                             {"adress", "г. Тула, ул. Мира, 2"},
                                             {"okpo", "87654321"},
                                             {"inn", "7100000002"},
                                             {"kpp", "710002002"},
                                             {"c_bank", bank}}));
        const auto lyceum = db->scalar(u"SELECT max(c_tab) FROM bankrekb")->integer();
        ASSERT_TRUE(db->insert(u"spanalb", {{"kod", "03"}, {"im", "Контрагенты"}, {"c_org", 5}}));
        const auto kind = db->scalar(u"SELECT max(c_tab) FROM spanalb")->integer();
        ASSERT_TRUE(db->insert(
            u"analb",
            {{"c_an", kind}, {"kodan", "0007"}, {"im", "Лицей № 2"}, {"c_brek", lyceum}}));
        ASSERT_TRUE(db->insert(u"mestxr", {{"c_org", 5}, {"kod", "01"}, {"im", "Склад"}}));
        const auto place = db->scalar(u"SELECT max(c_tab) FROM mestxr")->integer();
        ASSERT_TRUE(db->insert(
            u"mol",
            {{"c_xr", place}, {"kodmol", "01"}, {"im", "Иванов И.И."}, {"dolgnost", "Кладовщик"}}));
        ASSERT_TRUE(db->insert(
            u"mol",
            {{"c_xr", place}, {"kodmol", "02"}, {"im", "Орлова О.О."}, {"dolgnost", "Завхоз"}}));
        ASSERT_TRUE(db->insert(u"edizm", {{"kod", "796"}, {"im", "шт"}}));
    }

    std::int64_t document(const char* koddok, QDate date = QDate(2024, 3, 5),
                          const char* numdok = " 12 ") {
        EXPECT_TRUE(
            db->insert(u"documents",
                       {{"c_org", 5}, {"datdok", date}, {"koddok", koddok}, {"numdok", numdok}}));
        return db->scalar(u"SELECT max(counter) FROM documents")->integer();
    }

    struct Op {
        const char* schd;
        const char* schk;
        double sum = 0;
        const char* kspad = "";
        const char* kodad = "";
        const char* kspak = "";
        const char* kodak = "";
        const char* vidb = "4";
    };
    using Fields = std::vector<std::pair<QString, db::Value>>;
    std::int64_t operation(std::int64_t counter, const Op& o, const Fields& extra = {}) {
        Fields values = {{"counter", counter}, {"schd", o.schd},   {"schk", o.schk},
                         {"sumop", o.sum},     {"kspad", o.kspad}, {"kodad", o.kodad},
                         {"kspak", o.kspak},   {"kodak", o.kodak}, {"vidb", o.vidb},
                         {"statadm", "075"},   {"razdel", "0702"}, {"cstat", "0210011590"},
                         {"vrash", "244"}};
        for (const auto& [name, value] : extra) {
            for (auto& v : values) {
                if (v.first == name) {
                    v.second = value;
                }
            }
            if (std::none_of(values.begin(), values.end(),
                             [&](const auto& v) { return v.first == name; })) {
                values.push_back({name, value});
            }
        }
        EXPECT_TRUE(db->insert(u"operab", values));
        return db->scalar(u"SELECT max(id) FROM operab")->integer();
    }

    void line(std::int64_t counter, std::int64_t id, const char* oper, const char* kodmat,
              double kolm, double summ, const char* kodmol = "01") {
        EXPECT_TRUE(db->insert(u"dvimat", {{"counter", counter},
                                           {"id", id},
                                           {"oper", oper},
                                           {"kodmat", kodmat},
                                           {"kolm", kolm},
                                           {"summ", summ},
                                           {"kodxr", "01"},
                                           {"kodmol", kodmol}}));
    }

    // An item of the directory, with both extension rows unless `extensions` is false.
    void item(const char* kod, const char* name, double price, QDate commissioned = {},
              bool extensions = true, const char* unit = "шт", int life = 60) {
        EXPECT_TRUE(db->insert(u"materspr", {{"kod", kod},
                                             {"immat", name},
                                             {"numinv", QString("И-") + kod},
                                             {"edizm", unit},
                                             {"cena", price},
                                             {"c_org", 5}}));
        if (!extensions) {
            return;
        }
        const auto key = db->scalar(u"SELECT max(c_tab) FROM materspr")->integer();
        EXPECT_TRUE(db->insert(u"materspr_dop", {{"c_mat", key},
                                                 {"datvvod", commissioned},
                                                 {"datizg", QDate(2019, 6, 1)},
                                                 {"zav_num", QString("З-") + kod},
                                                 {"im_orgizg", "Завод"}}));
        EXPECT_TRUE(db->insert(u"materspr_dop2",
                               {{"c_mat", key}, {"okof", "320.26.20.11"}, {"mes_isp", life}}));
    }

    output::JournalDocument doc(std::int64_t counter) {
        return *output::readDocument(*db, counter);
    }

    // The templates of the program, copied into the test's program folder.
    void templates() {
        QDir(prog.path()).mkpath("templates");
        for (const QString& name : QDir(QStringLiteral(TEMPLATES_DIR)).entryList(QDir::Files)) {
            if (!QFile::exists(prog.file("templates/" + name))) {
                QFile::copy(QStringLiteral(TEMPLATES_DIR "/") + name,
                            prog.file("templates/" + name));
            }
        }
    }

    // The program's template `file` as an accountant left it: each of `names` pointing at the
    // #REF! that a spreadsheet program leaves when the cell's row or sheet is deleted, and then
    // `edit` done to it.
    void editTemplate(const QString& file, const QStringList& names,
                      const std::function<void(xlsx::Workbook&)>& edit = {}) {
        const QString path = prog.file("templates/" + file);
        QString error;
        auto book = xlsx::Workbook::open(path, &error);
        ASSERT_TRUE(book) << error.toStdString();
        for (xlsx::DefinedName n : book->definedNames()) {
            if (names.contains(n.name)) {
                n.formula = QStringLiteral("#REF!");
                book->setDefinedName(n);
            }
        }
        if (edit) {
            edit(*book);
        }
        ASSERT_TRUE(book->save(path, &error)) << error.toStdString();
    }

    // The form printed and read back by LibreOffice (its first sheet), a row of fields per
    // line without the empty ones; nothing when LibreOffice gave no verdict.
    std::optional<std::vector<QStringList>> printed(std::int64_t counter, const QString& code,
                                                    QString* savedName = nullptr) {
        return printedBy(
            [&] {
                output::JournalPrint print(*session, {}, {});
                return bool(print.printForm(doc(counter), code));
            },
            code, savedName);
    }

    // The same for any print that writes one workbook into the output folder; `sheet` reads
    // that sheet (1 the first) in place of the first.
    template <typename Print>
    std::optional<std::vector<QStringList>> printedBy(Print print, const QString& tag,
                                                      QString* savedName = nullptr, int sheet = 0) {
        const QString code = tag;
        templates();
        const QDir out(prog.file("Выходные Формы"));
        const QStringList before = out.entryList(QDir::Files);
        EXPECT_TRUE(print());
        QStringList made = out.entryList(QDir::Files);
        for (const QString& f : before) {
            made.removeAll(f);
        }
        EXPECT_EQ(made.size(), 1);
        if (made.size() != 1) {
            return std::vector<QStringList>{};
        }
        if (savedName) {
            *savedName = made[0];
        }
        const QString saved = out.filePath(made[0]);
        expectOtherReaderAccepts(saved);
        const QString office = prog.file(QStringLiteral("office-") + code);
        QDir().mkpath(office);
        QString filter = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76");
        if (sheet > 0) {
            filter += QStringLiteral(",1,,0,false,true,true,false,false,%1").arg(sheet);
        }
        const auto lo = convertWithOffice(saved, filter, office, prog.file("profile"));
        if (lo.verdict == OtherProgram::Verdict::NoVerdict) {
            return std::nullopt;
        }
        EXPECT_EQ(lo.verdict, OtherProgram::Verdict::Accepted) << lo.text.toStdString();
        const QString base = QFileInfo(saved).completeBaseName();
        QString file = base + ".csv";
        if (sheet > 0) {
            // A chosen sheet is written under the workbook's name and the sheet's.
            const QStringList named =
                QDir(office).entryList({base + "-*.csv"}, QDir::Files, QDir::Name);
            EXPECT_EQ(named.size(), 1) << named.join(", ").toStdString();
            file = named.value(0);
        }
        const QString csv = QString::fromUtf8(readFile(QDir(office).filePath(file)));
        std::vector<QStringList> rows;
        for (QStringList& row : officeCsvRows(csv)) {
            row.removeAll(QString());
            if (!row.isEmpty()) {
                rows.push_back(std::move(row));
            }
        }
        return rows;
    }

    static bool anyContains(const std::vector<QStringList>& rows, const QString& text) {
        for (const QStringList& r : rows) {
            for (const QString& f : r) {
                if (f.contains(text)) {
                    return true;
                }
            }
        }
        return false;
    }
    // The first row that holds a field equal to `text`.
    static QStringList rowWith(const std::vector<QStringList>& rows, const QString& text) {
        for (const QStringList& r : rows) {
            if (r.contains(text)) {
                return r;
            }
        }
        return {};
    }
};

}  // namespace vorn::test
