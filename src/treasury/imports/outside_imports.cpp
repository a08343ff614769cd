/*
 * Reads payment, cash request, income and budget allocation files into records with lines, marks
 * those the database already holds, and writes the rest. read() lets a reader put the file into a
 * temporary cursor, turns its rows into records, checks them and compares them with the database;
 * any refusal empties the records, so write() meets only a file that passed whole. write() goes
 * one of two ways, documents with operations or rows of the budget table. Both look for duplicates
 * again while writing, and both mark the records as loaded only after success.
 */
#include "treasury/imports/outside_imports.h"

#include "materials/generated_documents.h"
#include "platform/text.h"
#include "shell/services/session.h"
#include "treasury/readers/import_txt.h"
#include "treasury/readers/import_xml.h"
#include "ui/controls/income_code.h"

#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>
#include <set>

namespace vorn::treasury {

namespace {

const QString kCaption = QStringLiteral(" Импорт");

// The reader's messages, caught to be told with the file's name rather than shown alone.
class CaughtMessages : public ui::Ui {
public:
    // Message boxes are collected in texts and answered with OK at once; the other calls go
    // through to the real interface, which must outlive this object.
    explicit CaughtMessages(ui::Ui& shown) : shown_(shown) {}
    int messageBox(const QString& text, int, const QString&) override {
        texts << text;
        return ui::kAnswerOk;
    }
    void waitWindow(const QString& text) override { shown_.waitWindow(text); }
    QString getFile(const QString& c, const QString& f, const QString& x) override {
        return shown_.getFile(c, f, x);
    }
    QString putFile(const QString& c, const QString& p, const QString& x) override {
        return shown_.putFile(c, p, x);
    }
    QString getDir(const QString& c, const QString& f) override { return shown_.getDir(c, f); }
    void printOnMainWindow(const QStringList& lines) override { shown_.printOnMainWindow(lines); }
    std::optional<ui::Rgb> getColor(const ui::Rgb& i, const QString& c) override {
        return shown_.getColor(i, c);
    }
    QStringList texts;

private:
    ui::Ui& shown_;
};

QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("(без даты)");
}

QString documentText(const ImportedRecord& r) {
    return QStringLiteral("№ %1 от %2").arg(r.numdok, dateText(r.datecreate));
}

QString moneyText(Money m) { return m.toString(QLatin1Char(',')); }

QString trimmed(const db::Value& v) { return text::rightTrimmed(v.text()).trimmed(); }

// A null becomes an invalid date, which headerOf and its callers test for.
QDate dateOf(const db::Value& v) { return v.isNull() ? QDate() : v.date(); }

// A record's number and its two dates, each standing in for the other where the file gives
// one only.
ImportedRecord headerOf(const db::Row& r) {
    // With only the creation date given, say 05.03, the document date becomes 05.03 too, and the
    // other way round. With neither, both stay invalid and the caller refuses the record.
    ImportedRecord rec;
    rec.numdok = trimmed(r["numdok"]);
    rec.datecreate = dateOf(r["datecreate"]);
    rec.datdok = dateOf(r["datdok"]);
    if (!rec.datdok.isValid()) {
        rec.datdok = rec.datecreate;
    }
    if (!rec.datecreate.isValid()) {
        rec.datecreate = rec.datdok;
    }
    return rec;
}

// The rows of a reader's cursor in an order of its columns.
std::optional<db::Rows> cursorRows(db::Database& db, const QString& cursor, const QString& order) {
    return db.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                        .arg(db::Database::quoteName(cursor), order));
}

// The codes of a line as the window shows them.
QString codesText(const ImportedLine& l) {
    // Empty codes are left out, the rest keep this order. readPlans uses the same text in its key
    // for repeated lines, so a change of what is shown here also changes which lines count as
    // repeated.
    QStringList parts;
    if (!l.income.isEmpty()) {
        parts << l.income;
    }
    for (const QString& p : {l.statadm, l.razdel, l.cstat, l.vrash, l.stat}) {
        if (!p.isEmpty()) {
            parts << p;
        }
    }
    return parts.join(QLatin1Char(' '));
}

// The result cursor dropped whatever way the reading ends.
struct CursorGuard {
    db::Database& db;
    QString name;
    // An empty name means the reader made no cursor, and there is nothing to drop.
    ~CursorGuard() {
        if (!name.isEmpty()) {
            db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + db::Database::quoteName(name));
        }
    }
};

}  // namespace

QString OutsideImport::caption(ImportKind kind) {
    switch (kind) {
    case ImportKind::WorkplacePayments:
        return QStringLiteral("Импорт расходных платежных поручений из УРМ");
    case ImportKind::ProcurementRequest:
        return QStringLiteral("Импорт заявки на кассовый расход из ИИС");
    case ImportKind::Income:
        return QStringLiteral("Импорт доходов из УРМ / СУФД");
    case ImportKind::Allocations:
        return QStringLiteral("Импорт бюджетных ассигнований из УРМ");
    }
    return {};
}

// Any number other than these two gives no kind, and the caller has to deal with that.
std::optional<ImportKind> OutsideImport::paymentsOf(int argument) {
    if (argument == 1) {
        return ImportKind::WorkplacePayments;
    }
    if (argument == 2) {
        return ImportKind::ProcurementRequest;
    }
    return std::nullopt;
}

QString OutsideImport::fileFilter(ImportKind kind) {
    return kind == ImportKind::Income
               ? QStringLiteral("Выгрузки УРМ и файлы обмена с клиентом банка (*.xml *.txt);;Все "
                                "файлы (*)")
               : QStringLiteral("Файлы XML (*.xml);;Все файлы (*)");
}

namespace {

// A client-bank exchange file opens with its format's name.
bool isClientBankFile(const QString& path) {
    QFile f(path);
    // The signature is exactly the twenty bytes read. The content decides and not the extension; a
    // file that cannot be opened is not taken for this format and goes on to the XML reader.
    return f.open(QIODevice::ReadOnly) && f.read(20).startsWith("1CClientBankExchange");
}

}  // namespace

// Payment orders and income share the code 21, so the duplicate search cannot tell them apart by
// code and compares the sum as well.
QString OutsideImport::koddok() const {
    return kind_ == ImportKind::ProcurementRequest ? QStringLiteral("24") : QStringLiteral("21");
}

// Empties the records so that no part of a refused file can be written. The text is complete
// before the call, but a caller's reference into records_ is dead after it: return at once. file_
// is cleared last because the message names it. The result is false so that callers can return the
// call itself.
bool OutsideImport::refuse(const QString& why) {
    records_.clear();
    s_.ui().messageBox(QStringLiteral("Файл %1 не загружен.\n\n%2").arg(file_, why),
                       ui::kOk + ui::kIconExclamation, kCaption);
    file_.clear();
    return false;
}

// Replaces whatever was read before, even when the new file is refused. The order matters: the
// cursor is read into records, then the checks common to the kinds run, and the comparison with
// the database comes last, on records known to be complete.
bool OutsideImport::read(const QString& path) {
    records_.clear();
    file_ = QFileInfo(path).fileName();
    CaughtMessages caught(s_.ui());
    cls_import_xml reader(s_.database(), s_.oadm, s_.oadm, caught);
    QString cursor;
    // Only the income import accepts two formats, so only it looks into the file first.
    const bool clientBank = kind_ == ImportKind::Income && isClientBankFile(path);
    switch (kind_) {
    case ImportKind::Income:
        if (clientBank) {
            cls_import_txt text(s_.database(), s_.oadm, caught);
            text.set_struct_template();
            cursor = text.read_file(path);
            break;
        }
        // Income in XML has the same structure as the workplace's payments and is read by the same
        // reader; the difference comes later, in readPayments and readIncome.
        [[fallthrough]];
    case ImportKind::WorkplacePayments:
        reader.set_struct_urm_krista();
        cursor = reader.read_file(path);
        break;
    case ImportKind::ProcurementRequest:
        cursor = reader.read_file_iis_zakupki(path);
        break;
    case ImportKind::Allocations:
        reader.set_struct_urm_krista_plan();
        cursor = reader.read_file(path);
        break;
    }
    // Set before the first return below, so the cursor is dropped on refusal as well as on
    // success.
    CursorGuard guard{s_.database(), cursor};
    if (cursor.isEmpty()) {
        return refuse(caught.texts.isEmpty() ? QStringLiteral("Файл не прочитан.")
                                             : caught.texts.join(QLatin1Char('\n')));
    }
    // The other two formats need no such check: each client-bank row is a document of its own, and
    // a request file is read as a single document. Neither is grouped by the file's code.
    if (kind_ != ImportKind::ProcurementRequest && !clientBank) {
        // The join gives each of two headers of one code every line of that code: the
        // headers alone, read once more, tell such a file.
        reader.field_id_body.clear();
        CursorGuard heads{s_.database(), reader.read_file(path)};
        // Take two headers of code 7 and two lines of that code, 100 and 50: the join gives four
        // rows of id 7, which readPayments would fold into one record with lines worth 300.
        const auto twice = heads.name.isEmpty()
                               ? std::nullopt
                               : s_.database().scalar(
                                     QStringLiteral("SELECT id FROM %1 GROUP BY id HAVING "
                                                    "count(*) > 1 LIMIT 1")
                                         .arg(db::Database::quoteName(heads.name)));
        if (heads.name.isEmpty()) {
            return refuse(caught.texts.isEmpty() ? QStringLiteral("Файл не прочитан.")
                                                 : caught.texts.join(QLatin1Char('\n')));
        }
        if (twice) {
            return refuse(QStringLiteral("Код документа %1 повторяется.").arg(twice->integer()));
        }
    }
    bool ok = false;
    switch (kind_) {
    case ImportKind::Income:
        // The income check runs only after the records were read without a refusal, so the user
        // gets one message and not two.
        ok = (clientBank ? readClientBank(cursor) : readPayments(cursor)) && readIncome();
        break;
    case ImportKind::WorkplacePayments:
        ok = readPayments(cursor);
        break;
    case ImportKind::ProcurementRequest:
        ok = readRequest(cursor);
        break;
    case ImportKind::Allocations:
        ok = readPlans(cursor);
        break;
    }
    // The refusal has been shown by the method that failed.
    if (!ok) {
        return false;
    }
    if (records_.empty() && !caught.texts.isEmpty()) {
        // A file the text reader could not open: its message.
        return refuse(caught.texts.join(QLatin1Char('\n')));
    }
    // A cursor without rows is no failure to the methods above; it ends here with a message of its
    // own.
    if (records_.empty()) {
        return refuse(kind_ == ImportKind::Allocations
                          ? QStringLiteral("В файле нет плановых документов.")
                          : QStringLiteral("В файле нет документов."));
    }
    if (postsDocuments()) {
        // The books of another year are not the working year's: the document window refuses
        // such a date ("Год ... изменять нельзя"), and the import does not go round it.
        for (const ImportedRecord& rec : records_) {
            if (rec.datdok.year() != s_.pub.m_year) {
                return refuse(QStringLiteral("Документ %1 проводится %2, не в рабочем %3 году.")
                                  .arg(documentText(rec), dateText(rec.datdok))
                                  .arg(s_.pub.m_year));
            }
        }
    }
    return markAlready();
}

// Each cursor row carries a header and one of its lines, so the header repeats from row to row.
// The first row of a code makes the record, and further rows only add lines. The totals are
// checked afterwards, when the lines are complete.
bool OutsideImport::readPayments(const QString& cursor) {
    const auto rows = cursorRows(s_.database(), cursor, QStringLiteral("id, rowid"));
    if (!rows) {
        return refuse(QStringLiteral("Файл не прочитан."));
    }
    // Maps the file's code to an index, not to a pointer or reference: records_ grows in the loop
    // and may move its elements.
    std::map<std::int64_t, std::size_t> byId;
    for (const db::Row r : *rows) {
        const std::int64_t id = r["id"].integer();
        auto it = byId.find(id);
        if (it == byId.end()) {
            ImportedRecord rec = headerOf(r);
            rec.sum = r["d_sum"].money();
            rec.soder = trimmed(r["naznplat"]);
            rec.vidb = trimmed(r["vidb"]);
            if (rec.numdok.isEmpty() || !rec.datdok.isValid()) {
                return refuse(QStringLiteral("У документа с кодом %1 нет номера или даты: это не "
                                             "выгрузка платежных документов.")
                                  .arg(id));
            }
            byId.emplace(id, records_.size());
            records_.push_back(rec);
            it = byId.find(id);
        }
        // A header without lines comes with a null sum. Its record is kept, so that the check
        // below can refuse it by number and date.
        if (r["sumop"].isNull()) {
            continue;
        }
        ImportedLine line;
        line.sum = r["sumop"].money();
        line.statadm = trimmed(r["statadm"]);
        line.razdel = trimmed(r["razdel"]);
        line.cstat = trimmed(r["cstat"]);
        line.vrash = trimmed(r["vrash"]);
        line.stat = trimmed(r["stat"]);
        // Only income lines carry an income code; for other payments the column is not read.
        if (kind_ == ImportKind::Income) {
            line.income = trimmed(r["DestKD"]);
        }
        // The budget kind stands in the header, but the operations are built from lines, so each
        // line gets a copy.
        line.vidb = records_[it->second].vidb;
        records_[it->second].lines.push_back(line);
    }
    for (const ImportedRecord& rec : records_) {
        if (rec.lines.empty()) {
            return refuse(QStringLiteral("У документа %1 нет строк.").arg(documentText(rec)));
        }
        Money total;
        for (const ImportedLine& l : rec.lines) {
            total += l.sum;
        }
        // The comparison allows no difference: a document of 150.00 whose lines make 149.99 is
        // refused, and the whole file with it.
        if (total != rec.sum) {
            return refuse(QStringLiteral("Сумма строк документа %1 (%2) не равна его сумме (%3).")
                              .arg(documentText(rec), moneyText(total), moneyText(rec.sum)));
        }
    }
    return true;
}

// One row is one document with a single line of the full sum, so there are no totals to compare
// and a document cannot lack lines.
bool OutsideImport::readClientBank(const QString& cursor) {
    const auto rows = cursorRows(s_.database(), cursor, QStringLiteral("rowid"));
    if (!rows) {
        return refuse(QStringLiteral("Файл не прочитан."));
    }
    for (const db::Row r : *rows) {
        ImportedRecord rec = headerOf(r);
        rec.sum = r["d_sum"].money();
        rec.soder = trimmed(r["naznplat"]);
        // Without a number or date the document is named by its place in the file, counted from 1.
        if (rec.numdok.isEmpty() || !rec.datdok.isValid()) {
            return refuse(QStringLiteral("У платежного поручения %1 нет номера или даты.")
                              .arg(records_.size() + 1));
        }
        // The code as the file gives it, twenty characters without blanks, laid into the
        // mask of income codes.
        QString kbk = trimmed(r["kbk"]);
        kbk.remove(QLatin1Char(' '));
        ImportedLine line;
        line.sum = rec.sum;
        // A code of another length is kept as it is, so that readIncome can refuse it and show
        // what the file gave.
        line.income = kbk.size() == 20 ? s_.oadm.ModifyKodOnMask(kbk, 3) : kbk;
        rec.lines.push_back(line);
        records_.push_back(rec);
    }
    return true;
}

// One check serves both income formats. It tests the length of the code alone, not whether such a
// code exists; a code of 19 characters was left unmasked and fails here.
bool OutsideImport::readIncome() {
    for (const ImportedRecord& rec : records_) {
        for (const ImportedLine& l : rec.lines) {
            // Twenty digits laid into the mask: 26 characters.
            if (l.income.size() != 26) {
                return refuse(l.income.isEmpty()
                                  ? QStringLiteral("У строки документа %1 нет кода дохода.")
                                        .arg(documentText(rec))
                                  : QStringLiteral("Код дохода строки документа %1 (\"%2\") не "
                                                   "из двадцати знаков.")
                                        .arg(documentText(rec), l.income));
            }
        }
    }
    return true;
}

// The whole cursor is one document: its header is taken from the first row and each row gives a
// line. The rows are ordered by id_op, which also names a line in the refusal.
bool OutsideImport::readRequest(const QString& cursor) {
    const auto rows = cursorRows(s_.database(), cursor, QStringLiteral("id_op, rowid"));
    if (!rows) {
        return refuse(QStringLiteral("Файл не прочитан."));
    }
    // Must come before the first row is taken; read() then reports a file without documents.
    if (rows->empty()) {
        return true;
    }
    const db::Row head = (*rows)[0];
    ImportedRecord rec = headerOf(head);
    rec.sum = head["d_sum"].money();
    rec.soder = trimmed(head["nplat_doc"]);
    if (rec.numdok.isEmpty() || !rec.datdok.isValid()) {
        return refuse(QStringLiteral("У заявки нет номера или даты."));
    }
    Money total;
    for (const db::Row r : *rows) {
        ImportedLine line;
        line.sum = r["o_sum"].money();
        line.vidb = trimmed(r["vidb"]);
        // The payer's code: the chapter, the section, the target article and the kind of
        // expense, twenty characters without blanks.
        QString kbk = trimmed(r["kbk"]);
        kbk.remove(QLatin1Char(' '));
        // The cuts below rely on this length. The message shows the code as the file has it, with
        // its blanks.
        if (kbk.size() != 20) {
            return refuse(QStringLiteral("Код бюджетной классификации строки %1 заявки (\"%2\") не "
                                         "из двадцати знаков.")
                              .arg(r["id_op"].integer())
                              .arg(trimmed(r["kbk"])));
        }
        // The parts take 3, 4, 10 and 3 characters: "00101049900000190244" gives 001, 0104,
        // 9900000190 and 244. The line gets no expense article here, so writeDocuments fills in
        // the one typed in the window.
        line.statadm = kbk.left(3);
        line.razdel = kbk.mid(3, 4);
        line.cstat = kbk.mid(7, 10);
        line.vrash = kbk.mid(17, 3);
        total += line.sum;
        rec.lines.push_back(line);
    }
    if (total != rec.sum) {
        return refuse(QStringLiteral("Сумма строк заявки %1 (%2) не равна ее сумме (%3).")
                          .arg(documentText(rec), moneyText(total), moneyText(rec.sum)));
    }
    // Added only when the sums agree, so records_ holds one complete request or none.
    records_.push_back(rec);
    return true;
}

// Groups rows by the file's code as readPayments does, but there is no document sum to compare
// with. The checks are on the year, the budget kind, the months against their quarters and
// repeated codes.
bool OutsideImport::readPlans(const QString& cursor) {
    const auto rows = cursorRows(s_.database(), cursor, QStringLiteral("id, rowid"));
    if (!rows) {
        return refuse(QStringLiteral("Файл не прочитан."));
    }
    std::map<std::int64_t, std::size_t> byId;
    for (const db::Row r : *rows) {
        const std::int64_t id = r["id"].integer();
        auto it = byId.find(id);
        if (it == byId.end()) {
            ImportedRecord rec = headerOf(r);
            rec.vidb = trimmed(r["vidb"]);
            rec.soder = trimmed(r["naznplat"]);
            if (rec.numdok.isEmpty() || !rec.datecreate.isValid()) {
                return refuse(QStringLiteral("У документа с кодом %1 нет номера или даты: это не "
                                             "выгрузка плановых документов.")
                                  .arg(id));
            }
            // This date is stored with each allocation, and linesThere searches within the working
            // year. A row of another year would never be found again, and the file could be loaded
            // twice.
            if (rec.datecreate.year() != s_.pub.m_year) {
                return refuse(QStringLiteral("Документ %1 - план не рабочего %2 года.")
                                  .arg(documentText(rec))
                                  .arg(s_.pub.m_year));
            }
            // The budget kind is part of what identifies an allocation, both in the file and in
            // the database.
            if (rec.vidb.isEmpty()) {
                return refuse(
                    QStringLiteral("У документа %1 не указан вид бюджета.").arg(documentText(rec)));
            }
            byId.emplace(id, records_.size());
            records_.push_back(rec);
            it = byId.find(id);
        }
        // A header without lines; the loop after this one refuses the document.
        if (r["sum1"].isNull()) {
            continue;
        }
        // The reference holds for the rest of this pass, as records_ grows only above.
        ImportedRecord& rec = records_[it->second];
        ImportedLine line;
        line.income = trimmed(r["KD"]);
        line.razdel = trimmed(r["razdel"]);
        line.statadm = trimmed(r["statadm"]);
        line.cstat = trimmed(r["cstat"]);
        line.vrash = trimmed(r["vrash"]);
        line.stat = trimmed(r["stat"]);
        line.vidb = rec.vidb;
        // Becomes true with the first month that is not zero. A file with quarters only has zero
        // months and must not be measured against them.
        bool anyMonth = false;
        for (int q = 0; q < 4; ++q) {
            line.quarters[q] = r[QStringLiteral("sum%1").arg(q + 1)].money();
            line.years[q] = r[QStringLiteral("year%1").arg(q + 1)].money();
            line.sum += line.quarters[q];
        }
        for (int m = 0; m < 12; ++m) {
            line.months[m] = r[QStringLiteral("Month%1").arg(m + 1)].money();
            anyMonth = anyMonth || line.months[m] != Money();
        }
        // The months, where the file gives them, make up their quarters.
        if (anyMonth) {
            // One month given is enough to have all four quarters checked. For the second quarter
            // q is 1 and months 3, 4 and 5 are added, April to June: 10, 20 and 30 need a quarter
            // of 60.
            for (int q = 0; q < 4; ++q) {
                const Money months = line.months[3 * q] + line.months[3 * q + 1] +
                                     line.months[3 * q + 2];
                if (months != line.quarters[q]) {
                    return refuse(QStringLiteral("В строке %1 документа %2 сумма месяцев %3 "
                                                 "квартала (%4) не равна сумме квартала (%5).")
                                      .arg(codesText(line), documentText(rec))
                                      .arg(q + 1)
                                      .arg(moneyText(months), moneyText(line.quarters[q])));
                }
            }
        }
        // allocationKey treats a line without an income code as an expense, so such a line must at
        // least name its article.
        if (line.income.isEmpty() && line.stat.isEmpty()) {
            return refuse(QStringLiteral("В строке %1 документа %2 нет ни кода дохода, ни статьи "
                                         "расходов.")
                              .arg(codesText(line), documentText(rec)));
        }
        rec.lines.push_back(line);
    }
    // One allocation per codes of a plan kind and budget kind in a year: a file that gives
    // the same codes twice is not taken.
    std::set<QString> keys;
    // The keys are gathered across the documents, so two documents of one budget kind may not
    // share a line either. An expense line of kind 1 has the key "1||001 0104 9900000190 244 211",
    // with the place of the income code empty.
    for (const ImportedRecord& rec : records_) {
        if (rec.lines.empty()) {
            return refuse(QStringLiteral("У документа %1 нет строк.").arg(documentText(rec)));
        }
        for (const ImportedLine& l : rec.lines) {
            if (!keys.insert(rec.vidb + u'|' + l.income + u'|' + codesText(l)).second) {
                return refuse(QStringLiteral("Строка %1 вида бюджета %2 повторяется в файле.")
                                  .arg(codesText(l), rec.vidb));
            }
        }
    }
    return true;
}

namespace {

// The two columns of the budget table that depend on the side of the budget. For income the razdel
// column holds the income code.
struct AllocationKey {
    QString fl_what, razdel;
};

// The income code decides: a line that has one is stored as "D" under that code, and its own
// section is not stored. Other lines are "R" under their section.
AllocationKey allocationKey(const ImportedLine& l) {
    if (!l.income.isEmpty()) {
        return {QStringLiteral("D"), l.income};
    }
    return {QStringLiteral("R"), l.razdel};
}

}  // namespace

// Sets the already flag of each record and writes nothing. Documents are matched as a whole, plan
// documents line by line. A failed query refuses the file, because an unknown state must not pass
// for new.
bool OutsideImport::markAlready() {
    db::Database& db = s_.database();
    for (ImportedRecord& rec : records_) {
        if (postsDocuments()) {
            // A document of the kind, number, date and sum: the payments and the income of one
            // day may share a number, not all three.
            const auto found = db.query(
                u"SELECT 1 FROM documents d WHERE d.c_org = ? AND d.koddok = ? AND "
                u"rtrim(d.numdok) = ? AND d.datdok = ? AND round((SELECT coalesce(vsum(o.sumop), "
                u"0) "
                u"FROM operab o WHERE o.counter = d.counter), 2) = round(?, 2) LIMIT 1",
                {s_.pub.m_kodorg, koddok(), rec.numdok, rec.datdok, rec.sum});
            if (!found) {
                return refuse(QStringLiteral("Документы базы не прочитаны."));
            }
            rec.already = !found->empty();
            continue;
        }
        // A plan document is there when each of its lines is: a row of the same codes, as
        // the allocation window refuses a second one.
        const auto there = linesThere(rec);
        if (!there) {
            return refuse(QStringLiteral("Ассигнования базы не прочитаны."));
        }
        // Some lines there and some not: the rows were changed or entered by hand since, and
        // which of them stand for the file is not for the import to guess.
        if (*there != 0 && *there != rec.lines.size()) {
            return refuse(QStringLiteral("Часть строк документа %1 уже есть в ассигнованиях.")
                              .arg(documentText(rec)));
        }
        // The count is now either none or the full number of lines. Of three lines, 0 found means
        // new, 3 means loaded, and 1 or 2 was refused above.
        rec.already = *there != 0;
    }
    return true;
}

// Counts the lines that have at least one row in the working year, whatever its day and its sums:
// a row with the same codes and other amounts counts as present. Rows with further analytic codes
// filled in are not matched. No value means the query failed, which callers must not take for 0.
std::optional<std::size_t> OutsideImport::linesThere(const ImportedRecord& rec) {
    db::Database& db = s_.database();
    std::size_t there = 0;
    for (const ImportedLine& l : rec.lines) {
        const AllocationKey k = allocationKey(l);
        const auto found = db.query(
            u"SELECT 1 FROM budb WHERE c_org = ? AND data BETWEEN ? AND ? AND vidb = ? AND "
            u"fl_what = ? AND coalesce(id_means, 0) = 0 AND rtrim(razdel) = ? AND "
            u"rtrim(stat) = ? AND rtrim(statadm) = ? AND rtrim(cstat) = ? AND "
            u"rtrim(vrash) = ? AND rtrim(statan) = '' AND rtrim(statan2) = '' AND "
            u"rtrim(statdop) = '' AND rtrim(koran) = '' AND rtrim(koran2) = '' AND "
            u"rtrim(koran3) = '' AND trim(podrazd) = '' LIMIT 1",
            {s_.pub.m_kodorg, QDate(s_.pub.m_year, 1, 1), QDate(s_.pub.m_year, 12, 31),
             rec.vidb, k.fl_what, k.razdel, l.stat, l.statadm, l.cstat, l.vrash});
        if (!found) {
            return std::nullopt;
        }
        there += found->empty() ? 0 : 1;
    }
    return there;
}

// Reads the posting at the moment of the call, which is why the window redraws its rows after each
// change of an account.
QString OutsideImport::becomes(const ImportedLine& line) const {
    if (kind_ == ImportKind::Allocations) {
        const AllocationKey k = allocationKey(line);
        return k.fl_what == QLatin1String("D")
                   ? QStringLiteral("Ассигнования по доходам, вид бюджета %1").arg(line.vidb)
                   : QStringLiteral("Ассигнования по расходам, вид бюджета %1").arg(line.vidb);
    }
    return QStringLiteral("%1: Дт %2 Кт %3")
        .arg(kind_ == ImportKind::ProcurementRequest ? QStringLiteral("ЗКР") : QStringLiteral("ПП"),
             posting.debit.trimmed(), posting.credit.trimmed());
}

// Gives one row per line, so a document of several lines repeats its name and its flag.
std::vector<ImportRow> OutsideImport::rows() const {
    std::vector<ImportRow> out;
    for (const ImportedRecord& rec : records_) {
        for (const ImportedLine& l : rec.lines) {
            out.push_back({documentText(rec), codesText(l), l.sum,
                           rec.already ? QStringLiteral("уже загружен") : becomes(l), rec.already});
        }
    }
    return out;
}

// Counts documents, not lines; 0 also when nothing was read.
int OutsideImport::newRecords() const {
    int n = 0;
    for (const ImportedRecord& rec : records_) {
        n += rec.already ? 0 : 1;
    }
    return n;
}

// No value means nothing was written because of a refusal or failure, 0 that the file holds
// nothing new. The records stay after a write, marked as loaded, so that the window can go on
// showing them.
std::optional<int> OutsideImport::write() {
    if (records_.empty()) {
        s_.ui().messageBox(QStringLiteral("Выберите файл для загрузки."),
                           ui::kOk + ui::kIconInformation, kCaption);
        return std::nullopt;
    }
    if (newRecords() == 0) {
        s_.ui().messageBox(QStringLiteral("Все документы файла %1 уже загружены.").arg(file_),
                           ui::kOk + ui::kIconInformation, kCaption);
        return 0;
    }
    return postsDocuments() ? writeDocuments() : writeAllocations();
}

// Prepares a document for each new record and hands them over in one run. The accounts are checked
// before anything is built, so a refusal here leaves the database untouched.
std::optional<int> OutsideImport::writeDocuments() {
    const QString debit = posting.debit.trimmed();
    const QString credit = posting.credit.trimmed();
    if (debit.isEmpty() || credit.isEmpty()) {
        s_.ui().messageBox(QStringLiteral("Укажите счета дебета и кредита операций."),
                           ui::kOk + ui::kIconExclamation, kCaption);
        return std::nullopt;
    }
    // The income code goes to each side whose account takes income codes.
    bool debitIncome = false, creditIncome = false;
    if (kind_ == ImportKind::Income) {
        controls::IncomeCodeCheck codes(s_.database(), s_.pub, s_.oadm);
        // An account for which no variants are found counts as one that takes no income code.
        const auto takes = [&codes](const QString& account) {
            const auto v = codes.variantsOf(account);
            return v && v->andop_def.trimmed() == controls::kIncome;
        };
        debitIncome = takes(debit);
        creditIncome = takes(credit);
        // With neither side taking the code, the operations would be posted without it and the
        // code of the file would be lost.
        if (!debitIncome && !creditIncome) {
            s_.ui().messageBox(QStringLiteral("Ни счет дебета, ни счет кредита не принимают код "
                                              "дохода: укажите счет доходов."),
                               ui::kOk + ui::kIconExclamation, kCaption);
            return std::nullopt;
        }
    }
    std::vector<materials::GeneratedDocument> docs;
    // The documents of this run, and why a document of the file was refused inside it.
    auto ofThisRun = std::make_shared<std::set<std::int64_t>>();
    // Shared pointers, because each document's callbacks keep their own copy of the pointer and
    // have to see one common set and one common text.
    auto refusal = std::make_shared<QString>();
    for (const ImportedRecord& rec : records_) {
        if (rec.already) {
            continue;
        }
        materials::GeneratedDocument d;
        d.koddok = koddok();
        d.date = rec.datdok;
        d.soder = rec.soder;
        d.fixedNumber = rec.numdok;
        // Looked for again inside the run, now that no other workstation writes: the same
        // file imported there since this one was read is not written twice.
        d.rows = [this, rec, ofThisRun, refusal](db::Database& db, std::int64_t counter,
                                                 const std::vector<std::int64_t>&) {
            // The document being written is left out by its counter. There is no LIMIT: a document
            // of this run may match first, and one from elsewhere may stand behind it.
            const auto found = db.query(
                u"SELECT d.counter FROM documents d WHERE d.c_org = ? AND d.koddok = ? AND "
                u"rtrim(d.numdok) = ? AND d.datdok = ? AND d.counter <> ? AND "
                u"round((SELECT coalesce(vsum(o.sumop), 0) FROM operab o WHERE o.counter = "
                u"d.counter), 2) = round(?, 2)",
                {s_.pub.m_kodorg, koddok(), rec.numdok, rec.datdok, counter, rec.sum});
            if (!found) {
                return false;
            }
            for (const auto& r : *found) {
                // Two payments in one file may agree in number, date and sum. The second then
                // finds the first, whose counter is in the set, and is let through; any other
                // counter is a document that came from outside this run.
                if (!ofThisRun->count(r[0].integer())) {
                    *refusal = QStringLiteral("Документ %1 уже загружен с другого рабочего "
                                              "места. Документы файла %2 не записаны.")
                                   .arg(documentText(rec), file_);
                    return false;
                }
            }
            // Entered after the search has passed, so that the next documents of the file
            // recognise this one.
            ofThisRun->insert(counter);
            return true;
        };
        // Reads the text when it is asked for: it is still empty at this point and is filled only
        // if the search above finds a foreign document.
        d.refusal = [refusal] { return *refusal; };
        for (const ImportedLine& l : rec.lines) {
            documents::OperationValue o;
            o.row.op.schd = posting.debit;
            o.row.op.schk = posting.credit;
            o.row.op.sumop = l.sum;
            o.row.op.statadm = l.statadm;
            o.row.op.razdel = l.razdel;
            o.row.op.cstat = l.cstat;
            o.row.op.vrash = l.vrash;
            // The article from the file wins. The typed one serves lines without an article, and
            // never those of an income import.
            o.row.op.stat =
                l.stat.isEmpty() && kind_ != ImportKind::Income ? posting.stat.trimmed() : l.stat;
            // Client-bank lines carry no budget kind and get "1"; a longer value is cut to its
            // first character.
            o.row.op.vidb = l.vidb.isEmpty() ? QStringLiteral("1") : l.vidb.left(1);
            // The sides are independent: if both accounts take income codes, both get the code.
            if (debitIncome) {
                o.row.op.andopd = controls::kIncome;
                o.row.op.kodandopd = l.income;
            }
            if (creditIncome) {
                o.row.op.andopk = controls::kIncome;
                o.row.op.kodandopk = l.income;
            }
            d.operations.push_back(o);
        }
        docs.push_back(std::move(d));
    }
    materials::GeneratedRun run(s_);
    run.failureCaption = kCaption;
    run.failureMessage = QStringLiteral("Документы файла %1 не записаны, повторите попытку еще раз.")
                             .arg(file_);
    run.beforeCommit = beforeCommit;
    const auto written = run.write(std::move(docs));
    // The flags stay as they were, so the same file can be tried again without being read anew.
    if (!written) {
        return std::nullopt;
    }
    // Records skipped above were in the database before and the others are there now, so the flag
    // holds for the whole list.
    for (ImportedRecord& rec : records_) {
        rec.already = true;
    }
    return int(written->size());
}

// Writes the new plan documents in one transaction: a failure at any line takes back the lines and
// documents before it.
std::optional<int> OutsideImport::writeAllocations() {
    if (!documents::DocumentWrite::organisationChosen(s_.pub, s_.ui())) {
        return std::nullopt;
    }
    db::Database& db = s_.database();
    db::Transaction t(db);
    // A transaction that did not start is treated like a failed insert: the loop passes over the
    // records and the common failure branch answers.
    bool ok = t.isActive();
    int count = 0;
    QString refusal;
    for (const ImportedRecord& rec : records_) {
        if (rec.already || !ok) {
            continue;
        }
        // Looked for again inside the transaction, now that no other workstation writes: the
        // same file imported there since this one was read is not written twice.
        const auto there = linesThere(rec);
        if (!there) {
            ok = false;
            break;
        }
        // Even one line present stops the whole file. The flag said none was there when the file
        // was read, so the rows have come in since.
        if (*there != 0) {
            refusal = QStringLiteral("Документ %1 уже загружен с другого рабочего места. "
                                     "Ассигнования файла %2 не записаны.")
                          .arg(documentText(rec), file_);
            ok = false;
            break;
        }
        for (const ImportedLine& l : rec.lines) {
            if (!ok) {
                break;
            }
            const AllocationKey k = allocationKey(l);
            // The codes written here have to agree with what linesThere looks for, or the same
            // file would not be recognised as loaded at its next reading.
            std::vector<std::pair<QString, db::Value>> values{
                {"c_org", s_.pub.m_kodorg}, {"data", rec.datecreate}, {"vidb", rec.vidb},
                {"fl_what", k.fl_what},     {"razdel", k.razdel},     {"stat", l.stat},
                {"statadm", l.statadm},     {"cstat", l.cstat},       {"vrash", l.vrash},
                {"podrazd", QString()}};
            for (int q = 0; q < 4; ++q) {
                values.push_back({QStringLiteral("sum%1").arg(q + 1), l.quarters[q]});
                values.push_back({QStringLiteral("year%1").arg(q + 1), l.years[q]});
            }
            for (int m = 0; m < 12; ++m) {
                values.push_back({QStringLiteral("month%1").arg(m + 1), l.months[m]});
            }
            ok = db.insert(u"budb", values);
            // Counts rows of the budget table: two documents of three lines each give 6.
            count += ok ? 1 : 0;
        }
    }
    // The order of the tests matters: the hook is asked only when every insert went through, and
    // the commit is tried only when the hook, if set, agrees. A false at any point leads to the
    // rollback.
    ok = ok && (!beforeCommit || beforeCommit()) && t.commit();
    if (!ok) {
        t.rollback();
        // The particular reason is shown when there is one; failed queries, inserts, the hook and
        // the commit share the general text.
        s_.ui().messageBox(
            !refusal.isEmpty()
                ? refusal
                : QStringLiteral("Ассигнования файла %1 не записаны, повторите попытку еще раз.")
                      .arg(file_),
            ui::kOk + ui::kIconInformation, kCaption);
        return std::nullopt;
    }
    // Done only after the commit, so after a failure the records still count as new and can be
    // written again.
    for (ImportedRecord& rec : records_) {
        rec.already = true;
    }
    return count;
}

}  // namespace vorn::treasury
