/*
 * Turns one account's payment orders of a day into rows of a 57-column DBF table, then writes the
 * table and, on request, a text log. composeRegisterTable reads each selected order from tplat and
 * its first posting from operab, pushes the values through Row and gathers remarks on those that
 * break a rule. Values have no column names attached: the order of the pushes must match
 * registerTableFields, and both must be given the same targetWidth. writeRegisterTable touches the
 * disk only after the whole day is composed, and leaves the earlier table alone when a read failed
 * or no rows came out.
 */
#include "treasury/payfiles/register_table.h"

#include "platform/codepage/codepage.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "treasury/payfiles/day_orders.h"
#include "treasury/payfiles/register_file.h"
#include "treasury/payfiles/register_texts.h"

#include <QDir>
#include <QSaveFile>

namespace vorn::treasury {

namespace {

// The widest amount SumPP holds: ten characters with the point and two decimals.
constexpr qint64 kSumPPUnits = 999999999;   // 9 999 999.99
// The minus sign takes one of the ten characters, so a negative sum has one digit fewer:
// "-999999.99" fills the column, while "-1000000.00" would need eleven.
constexpr qint64 kSumPPNegative = 99999999;  // -999 999.99

// Builds one record by appending, so each call fills the next column and a call left out or added
// shifts all that follow. It keeps references only: the record, the report and the flag must
// outlive it.
class Row {
public:
    Row(dbf::Record& record, QStringList& report, bool& remarks)
        : record_(record), report_(report), remarks_(remarks) {}
    // A text column cut to its width.
    void text(const QString& value, int width) { record_.push_back(value.left(width)); }
    // For the columns that are not text: the row number, the dates and the sums. Nothing is cut or
    // measured here, so the caller must make sure the value fits, as is done for SumPP.
    void value(db::Value v) { record_.push_back(std::move(v)); }
    // Only reports, and pushes no column: the value is written by a separate call, cut if need be.
    // `tested` should be the uncut value, so that the remark shows what the column loses. The flag
    // raised here is what keeps the report from being replaced by the clean line at the end.
    void check(bool fails, const char* remark, const QString& tested) {
        if (fails) {
            report_.append(QString::fromUtf8(remark) + QStringLiteral("( ") + tested +
                           QStringLiteral(" )"));
            remarks_ = true;
        }
    }

private:
    dbf::Record& record_;
    QStringList& report_;
    bool& remarks_;
};

}  // namespace

// The order here is the order in which composeRegisterTable pushes its values, and the text widths
// are repeated there by hand. A column added, moved or resized has to be changed in both places,
// and in the list of empty widths for orders without a posting.
std::vector<dbf::Field> registerTableFields(int targetWidth) {
    using F = dbf::Field;
    return {
        F::I("ID"),           F::C("NumPP", 10),    F::D("DatePP"),       F::C("VidPL", 1),
        F::F("SumPP", 10, 2), F::C("InnP", 12),     F::C("KppP", 9),      F::C("KodBpP", 5),
        F::C("NameBpP", 254), F::C("NameP", 160),   F::C("NumLsP", 11),   F::C("KodTofkP", 4),
        F::C("InnOkP", 12),   F::C("NmOkP", 120),   F::C("RsP", 20),      F::C("BikP", 9),
        F::C("BankP", 50),    F::C("FilialP", 50),  F::C("KsP", 20),      F::C("InnRcp", 12),
        F::C("KppRcp", 9),    F::C("NameRcp", 160), F::C("InnOkRcp", 12), F::C("NmOkRcp", 120),
        F::C("RsRcp", 20),    F::C("LsRcp", 11),    F::C("BikRcp", 9),    F::C("BankRcp", 50),
        F::C("FilialRcp", 50), F::C("KsRcp", 20),   F::D("TimeRcp"),      F::C("OrderP", 1),
        F::C("Purpose", 210), F::C("PrintKpp", 1),  F::C("Paystatus", 2), F::C("Kbkd", 20),
        F::C("Payokato", 11), F::C("Osnplat", 3),   F::C("NalPer", 10),   F::C("NDok", 10),
        F::C("Ddok", 10),     F::C("TypePl", 2),    F::C("NameBudg", 254), F::C("Glava", 3),
        F::C("Razdel", 4),    F::C("Statia", targetWidth), F::C("Vid", 3), F::C("EKlass", 3),
        F::C("Kkivnf", 20),   F::C("Kkivf", 20),    F::C("Kdoh", 20),     F::C("AddKlass", 20),
        F::C("KodFin", 1),    F::C("NumBo", 10),    F::C("MonFin", 2),    F::B("SumStr", 2),
        F::C("Rezerv", 40),
    };
}

// Composes in memory only, one record per order. A failed query ends the loop with `complete`
// false and the rows gathered so far, so the caller must look at `complete` before using rows or
// report.
RegisterTable composeRegisterTable(db::Database& db, int organisation, QDate date,
                                   const RegisterSettings& s, int targetWidth) {
    RegisterTable out;
    int id = 0;
    for (const DayOrder& doc : dayPaymentOrders(db, {organisation, date, s.account, true})) {
        const auto orders = db.query(
            u"SELECT vpl, sumpl, inn, kpp, org, nrs, mfo, imbank, knrs, innp, kppp, orgp, nrsp, "
            u"lschp, mfop, imbankp, knrsp, opl, naznplat1, naznplat2, n101, n104, n105, n106, "
            u"n107, n108, n109, n110 FROM tplat WHERE counter = ? ORDER BY rowid LIMIT 1",
            {doc.counter});
        // A failed query and an empty answer are kept apart: the first makes the whole day
        // incomplete, the second, just below, drops one order and goes on.
        if (!orders) {
            out.complete = false;
            break;
        }
        if (orders->empty()) {
            continue;  // gone since the selection
        }
        const db::Row o = (*orders)[0];
        // Only the posting with the lowest id counts: an order spread over several postings takes
        // its whole classification from that one. No posting at all is no failure, and leaves
        // those columns empty.
        const auto postings = db.query(
            u"SELECT statadm, razdel, cstat, vrash, stat, statdop, vidb FROM operab "
            u"WHERE counter = ? ORDER BY id LIMIT 1",
            {doc.counter});
        if (!postings) {
            out.complete = false;
            break;
        }
        const bool posted = !postings->empty();

        const QString number = doc.number.trimmed();
        // Every order gets its heading, with or without remarks, so that a remark can be traced to
        // the order above it. It is added after both queries, so an order that could not be read
        // leaves no heading.
        out.report.append(QStringLiteral("Номер =") + number + u':');
        dbf::Record record;
        record.reserve(57);
        Row row(record, out.report, out.remarks);
        auto t = [&](const char* column) { return o[column].text(); };

        // Counted only here, after the skips, so the IDs run 1, 2, 3 without gaps even when an
        // order has vanished since the selection.
        row.value(++id);
        // The pattern for most columns below: measure the whole value, then write it cut. The
        // number "123456789012" is reported in full and stored as "1234567890".
        row.check(number.size() > 10, "!    Номер платёжного поручения больше 10 символов", number);
        row.text(number, 10);
        row.value(doc.date);
        // With `false` the word "срочно" is not recognised: it gives code "0" and a remark. An
        // empty kind also gives "0", but counts as known and leaves none.
        const RegisterKind kind = registerPaymentKind(t("vpl"), false);
        row.check(!kind.known, "!    Неизвестный вид платежа.", kind.read);
        row.text(kind.code, 1);
        const Money sum = o["sumpl"].money();
        // Compared in units of a kopeck: 10 000 000.00 is 1000000000 units, one more than the
        // limit, and -1 000 000.00 is -100000000, one below the negative limit. Both limits
        // themselves still fit.
        const bool fits = sum.units() <= kSumPPUnits && sum.units() >= -kSumPPNegative;
        // Never cut: a sum SumPP cannot hold leaves it empty, and SumStr holds it whole.
        row.check(!fits, "!    Сумма платёжного поручения не помещается в поле SumPP",
                  sum.toString());
        row.value(fits ? db::Value(sum) : db::Value());
        const QString inn = t("inn").trimmed();
        row.check(inn.size() > 12, "     ИНН ПБС или ФО больше 12 символов", inn);
        row.text(inn, 12);
        const QString kpp = t("kpp").trimmed();
        // A test for an exact length also catches an empty value, so an order without this code
        // gets a remark with nothing between the brackets.
        row.check(kpp.size() != 9, "     КПП ПБС или ФО не равен 9 символам", kpp);
        row.text(kpp, 9);
        // The code comes already filled up with zeros, "123" as "00123", so a short one causes no
        // remark; one longer than five characters does, and is cut.
        const QString code = registerWithoutBlanks(registerOrganisationCode(s.organisationCode));
        row.check(code.size() != 5, "     Код бюджета получалеля не равен 5 символам.", code);
        row.text(code, 5);
        const QString name = registerSqueezed(t("org"));
        // The same name fills two columns, NameBpP and then NameP. The shorter one may cut it, and
        // unlike the recipient's name further down this leaves no remark.
        row.text(name, 254);
        row.text(name, 160);
        const QString ls = registerWithoutBlanks(s.account);
        row.check(ls.size() != 11, "!    Лицевой счёт плательщика не равен 11 символам.", ls);
        row.text(ls, 11);
        // The three treasury values come from the settings, not from the order, so they are the
        // same in every row. They are cut without a remark.
        row.text(s.treasuryCode.trimmed(), 4);
        row.text(s.treasuryInn.trimmed(), 12);
        row.text(s.treasuryName.trimmed(), kRegisterTreasuryName);
        const QString rs = registerWithoutBlanks(t("nrs"));
        row.check(rs.size() != 20,
                  "!    Расчётный счёт органа ФК плательщика не равен 20 символам.", rs);
        row.text(rs, 20);
        const QString bik = registerWithoutBlanks(t("mfo"));
        row.check(bik.size() != 9, "!    БИК банка плательщика не равен 9 символам.", bik);
        row.text(bik, 9);
        row.text(registerSqueezed(t("imbank")), 50);
        // FilialP has no source here, but its place must be filled: without this empty push KsP
        // and everything after it would move one column to the left.
        row.text({}, 50);
        const QString ks = registerSqueezed(t("knrs"));
        row.check(ks.size() != 20, "     Коррсчёт банка Плательщика в РКЦ не равен 20 символам",
                  ks);
        row.text(ks, 20);

        const QString innRcp = registerWithoutBlanks(t("innp"));
        row.check(innRcp.size() > 12, "     ИНН получателя больше 12 символов", innRcp);
        row.text(innRcp, 12);
        // Cut here because PrintKpp is decided from it later. The check therefore strips the
        // stored text again: measured on the cut value, a code of ten characters would pass as
        // nine.
        const QString kppRcp = registerWithoutBlanks(t("kppp")).left(9);
        row.check(registerWithoutBlanks(t("kppp")).size() != 9,
                  "     КПП получателя не равен 9 символам", registerWithoutBlanks(t("kppp")));
        row.text(kppRcp, 9);
        const QString nameRcp = registerSqueezed(t("orgp"));
        // The column holds 160 characters: what it loses is told with the whole name.
        row.check(nameRcp.size() > 160, "     Наименование получателя больше 160 символов",
                  nameRcp);
        row.text(nameRcp, 160);
        // InnOkRcp and NmOkRcp stay empty; the two pushes hold their places before RsRcp.
        row.text({}, 12);
        row.text({}, 120);
        const QString rsRcp = registerWithoutBlanks(t("nrsp"));
        row.check(rsRcp.size() != 20, "     Расчётный счёт получателя не равен 20 символам",
                  rsRcp);
        row.text(rsRcp, 20);
        const QString lsRcp = registerWithoutBlanks(t("lschp"));
        row.check(lsRcp.size() != 11, "     Лицевой счёт получателя не равен 11 символам", lsRcp);
        row.text(lsRcp, 11);
        const QString bikRcp = registerWithoutBlanks(t("mfop"));
        row.check(bikRcp.size() != 9, "!    БИК банка получателя не равен 9 символам.", bikRcp);
        row.text(bikRcp, 9);
        row.text(registerSqueezed(t("imbankp")), 50);
        row.text({}, 50);
        const QString ksRcp = registerWithoutBlanks(t("knrsp"));
        row.check(ksRcp.size() != 20, "     Коррсчёт банка получателя в РКЦ не равен 20 символам",
                  ksRcp);
        row.text(ksRcp, 20);
        // A null date holds the place of TimeRcp, which nothing in the order fills.
        row.value(QDate());

        // registerNumber gives 0 for empty or non-numeric text, and 0 is in range, so such a
        // priority is written as "0" without a remark. A value such as 12 or -1 is reported and
        // written as "1".
        const qint64 priority = registerNumber(t("opl"));
        const bool inRange = priority >= 0 && priority < 10;
        row.check(!inRange, "!    Очерёдность платежа больше 1 символа.",
                  QString::number(priority));
        row.text(inRange ? QString::number(priority) : QStringLiteral("1"), 1);
        // The two halves are joined with nothing between them and squeezed as one text, so blanks
        // that meet at the joint become one: "оплата " and " по счёту" give "оплата по счёту".
        // Squeezing comes before the length test, so only characters that would be written count
        // towards the 210.
        const QString purpose = registerSqueezed(t("naznplat1") + t("naznplat2"));
        row.check(purpose.size() > 210, "!    Назначение платежа больше 210 символов", purpose);
        row.text(purpose, 210);
        row.text(kppRcp.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"), 1);
        const QString status = t("n101").trimmed();
        row.check(status.size() != 2, "     Статус юридического лица не равен 2 символам", status);
        row.text(status, 2);
        const QString kbk = registerWithoutBlanks(t("n104"));
        row.check(kbk.size() != 20,
                  "     Код бюджетной классификации доходов не равен 20 символам", kbk);
        row.text(kbk, 20);
        const QString okato = registerWithoutBlanks(t("n105"));
        row.check(okato.size() != 11, "     Код ОКАТО не равен 11 символам", okato);
        row.text(okato, 11);
        const QString basis = t("n106").trimmed();
        // Two lengths are valid here, so the remark needs both comparisons to fail: "ТП" passes,
        // while an empty value or a single "0" does not.
        row.check(basis.size() != 2 && basis.size() != 3,
                  "     Показатель основания платежа не равен 2 или 3 символам", basis);
        row.text(basis, 3);
        const QString period = registerWithoutBlanks(t("n107"));
        row.check(period.size() != 10, "     Показатель налогового периода не равен 10 символам",
                  period);
        row.text(period, 10);
        const QString docNumber = registerWithoutBlanks(t("n108"));
        // An upper limit only, so an empty document number passes, whereas the period above must
        // have exactly ten characters. The n109 value that follows is cut without being measured.
        row.check(docNumber.size() > 10, "     Показатель номера документа больше 10 символов",
                  docNumber);
        row.text(docNumber, 10);
        row.text(registerWithoutBlanks(t("n109")), 10);
        const QString type = registerWithoutBlanks(t("n110"));
        row.check(type.size() != 2, "     Тип платежа не равен 2 символам", type);
        row.text(type, 2);
        row.text(registerSqueezed(s.budgetName).left(kRegisterBudgetName), 254);

        // Stands for an order without a posting and for a posting whose vidb is not one of the
        // codes accepted below.
        QString kodFin = QStringLiteral("2");
        if (posted) {
            const db::Row p = (*postings)[0];
            const QString statadm = p["statadm"].text().trimmed();
            // The posting's own code wins unless it reads as zero: "073" is kept, while "000", an
            // empty text or one that is no number gives way to the chapter of the settings. The
            // choice is made for each order, so one table can hold both.
            const QString glava =
                registerWithoutBlanks(statadm.toLongLong() != 0 ? statadm : s.chapter);
            row.check(glava.size() != 3, "     Код по ППП не равен 3 символам", glava);
            row.text(glava, 3);
            const QString razdel = registerWithoutBlanks(p["razdel"].text());
            row.check(razdel.size() != 4, "     Код по ФКР не равен 4 символам", razdel);
            row.text(razdel, 4);
            const QString statia = registerWithoutBlanks(p["cstat"].text());
            // Written out by hand because the required length is part of the message and changes
            // with the working year, while check takes a fixed text. The flag must therefore be
            // set here too, or the remark would be thrown away with the report at the end.
            if (statia.size() != targetWidth) {
                out.report.append(QStringLiteral("     Код по КЦСР не равен %1 символам( %2 )")
                                      .arg(targetWidth)
                                      .arg(statia));
                out.remarks = true;
            }
            row.text(statia, targetWidth);
            const QString vid = registerWithoutBlanks(p["vrash"].text());
            row.check(vid.size() != 3, "     Код по КВР не равен 3 символам", vid);
            row.text(vid, 3);
            const QString eKlass = registerWithoutBlanks(p["stat"].text());
            row.check(eKlass.size() != 3, "     Код по ЭКР не равен 3 символам", eKlass);
            row.text(eKlass, 3);
            // Kkivnf, Kkivf and Kdoh are not taken from the posting; they stay empty so that
            // AddKlass lands in its own column.
            row.text({}, 20);
            row.text({}, 20);
            row.text({}, 20);
            const QString add = registerWithoutBlanks(p["statdop"].text());
            row.check(add.size() > 20,
                      "     Дополнительная бюджетная классификация больше 20 символов", add);
            row.text(add, 20);
            const QString vidb = p["vidb"].text().trimmed();
            // Only these three replace the default. A vidb of "2" ends as "2" anyway, and an empty
            // or unexpected one does so too, without a remark.
            if (vidb == u"0" || vidb == u"1" || vidb == u"3") {
                kodFin = vidb;
            }
        } else {
            // The nine columns from Glava to AddKlass, left empty and without remarks. The widths
            // have no effect on empty text; it is their number that must equal the pushes of the
            // branch above, or the rest of the row shifts.
            for (int width : {3, 4, targetWidth, 3, 3, 20, 20, 20, 20}) {
                row.text({}, width);
            }
        }
        row.text(kodFin, 1);
        row.text({}, 10);
        row.text({}, 2);
        // Pushed for every order, whether SumPP took the sum or was left empty.
        row.value(db::Value(sum));
        row.text({}, 40);
        // The record is moved out only after its last column; `row` still refers to it, so nothing
        // may be pushed through `row` after this line.
        out.rows.push_back(std::move(record));
    }
    // Without a single remark the headings are of no use, and one line takes the place of the
    // whole report. One remark in any order keeps the headings of all of them.
    if (!out.remarks) {
        out.report = QStringList{QStringLiteral("Файл записан без ошибок")};
    }
    return out;
}

// Composes first and writes afterwards, telling the user about every outcome in a message box.
// `path` is filled only when the table was written; otherwise `kind` says why not.
RegisterTableOutcome writeRegisterTable(db::Database& db, ui::Ui& ui, int organisation, QDate date,
                                        const RegisterSettings& settings, int targetWidth,
                                        const QString& folder) {
    RegisterTableOutcome outcome;
    outcome.table = composeRegisterTable(db, organisation, date, settings, targetWidth);
    const QString path = QDir(folder).filePath(QString::fromLatin1(kRegisterTableName));
    // Tested before the empty case: if the very first order could not be read there are no rows
    // either, and the user would be told that the day has no orders.
    if (!outcome.table.complete) {
        // Part of the day's orders is no table to send: the earlier table stays as it was.
        outcome.kind = RegisterTableOutcome::CannotCreate;
        ui.messageBox(QStringLiteral("Немогу создать файл ") + QDir::toNativeSeparators(path) +
                          QStringLiteral("\nПлатёжные поручения на дату ") +
                          date.toString(QStringLiteral("dd/MM/yy")) +
                          QStringLiteral(" не прочитаны, таблица не записана."),
                      ui::kIconInformation, QStringLiteral("Ошибка:"));
        return outcome;
    }
    // `kind` keeps its initial NoOrders. This is also reached when orders were selected but all of
    // them were gone by the time they were read.
    if (outcome.table.rows.empty()) {
        ui.messageBox(QStringLiteral("на дату ") + date.toString(QStringLiteral("dd/MM/yy")) +
                          QStringLiteral(" нет платежек."),
                      ui::kIconInformation, QStringLiteral(" Информация"));
        return outcome;
    }
    dbf::Error error;
    // The fields are built with the same targetWidth as the rows, so the Statia values, cut to
    // that width, fit their column.
    if (!dbf::Table::create(path, registerTableFields(targetWidth), outcome.table.rows, &error)) {
        outcome.kind = RegisterTableOutcome::CannotCreate;
        ui.messageBox(QStringLiteral("Немогу создать файл ") + QDir::toNativeSeparators(path) +
                          u'\n' + error.text(),
                      ui::kIconInformation, QStringLiteral("Ошибка:"));
        return outcome;
    }
    outcome.kind = RegisterTableOutcome::Written;
    outcome.path = path;
    const QString logPath = QDir(folder).filePath(QString::fromLatin1(kRegisterTableLog));
    // The log comes after the table and cannot undo it: if it fails, the user gets an extra
    // message and the outcome stays Written.
    if (settings.writeLog) {
        QSaveFile log(logPath);
        // join puts CR LF between the lines only, so the one added after it ends the last line.
        const QByteArray bytes = codepage::toCp1251Replacing(
            outcome.table.report.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        // QSaveFile writes to a temporary file and puts it in place at commit. A failure in any of
        // these steps, which stop at the first that fails, leaves an earlier log as it was.
        if (!log.open(QIODevice::WriteOnly) || log.write(bytes) != bytes.size() || !log.flush() ||
            !log.commit()) {
            ui.messageBox(QStringLiteral("Немогу создать файл ") +
                              QDir::toNativeSeparators(logPath),
                          ui::kIconInformation, QStringLiteral("Ошибка:"));
        }
    }
    // Where the table went: the folder of the dialog is not where it lies.
    const QString where = QStringLiteral("\n\nТаблица: ") + QDir::toNativeSeparators(path) +
                          (settings.writeLog ? QStringLiteral("\nОтчёт: ") +
                                                   QDir::toNativeSeparators(logPath)
                                             : QString());
    // Remarks do not stop the write: the table is already in place, and the full report is shown
    // whether or not a log was asked for.
    if (outcome.table.remarks) {
        ui.messageBox(outcome.table.report.join(u'\n') + where, ui::kIconStop,
                      QStringLiteral("Следующие данные не соответствуют формату файла:"));
    } else {
        ui.messageBox(QStringLiteral("Файл записан без ошибок") + where, ui::kIconInformation,
                      QStringLiteral("Сообщение:"));
    }
    return outcome;
}

}  // namespace vorn::treasury
