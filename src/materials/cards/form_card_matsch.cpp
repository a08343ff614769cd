#include "materials/cards/form_card_matsch.h"

#include "ledger/period_balance.h"
#include "platform/db/catalog.h"
#include "platform/db/cursor_rows.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/cls_date.h"
#include "shell/services/cls_material.h"
#include "shell/services/session.h"

#include <QDir>

namespace vorn::materials {

namespace {

// A side the account part is not on prints as a zero, which the print leaves blank.
db::Value sumOrZero(const std::optional<Money>& v) {
    return db::Value(v.value_or(Money()));
}

}  // namespace

bool writeCardCursor(db::Database& db, const QString& name, const CardMatSch& card) {
    using namespace db::col;
    db::TableDef layout;
    layout.name = name;
    layout.columns = {C("datdok", 8),  C("viddok", 254), C("numdok", 10), C("soder", 254),
                      C("kodmat", 30), C("immat", 254),  C("debit", 30),  B("sumd", 2),
                      C("credit", 30), B("sumk", 2),     I("formatline")};
    std::vector<db::Args> rows;
    rows.reserve(card.rows.size());
    for (const CardRow& r : card.rows) {
        const bool doc = r.formatline == 1;
        rows.push_back({doc ? shell::cls_Date::DateToStr(r.date, 2) : QString(), r.viddok.trimmed(),
                        r.numdok.trimmed(), r.soder.trimmed(), r.kodmat.trimmed(),
                        r.immat.trimmed(), r.debit, sumOrZero(r.debitSum), r.credit,
                        sumOrZero(r.creditSum), r.formatline});
    }
    return db::fillCursor(db, name, layout, rows);
}

bool printCardMatSch(db::Database& db, const CardMatSch& card, const std::vector<QString>& texts,
                     const CardOutput& out, QString* savedFile) {
    if (!writeCardCursor(db, out.cursorName, card)) {
        db.dropCursor(out.cursorName);
        return false;
    }
    shell::CExportTableToExcel excel(db, QString::fromUtf8(form_card_matsch::kTemplate),
                                     out.workingDate);
    // Zero numeric cells are left blank.
    excel.SetEnableNull(true);
    excel.SetPath(out.templatesFolder, out.outputFolder);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        excel.SetText(int(i) + 1, texts[i]);
    }
    excel.SelectCursor(out.cursorName);
    const shell::ExcelResult done = excel.ExportToExel(out.cellByCell);
    db.dropCursor(out.cursorName);
    if (savedFile) {
        *savedFile = excel.savedFile();
    }
    return bool(done);
}

form_card_matsch::form_card_matsch(shell::Session& session) : s_(session) {}

QStringList form_card_matsch::variantList() {
    return {QStringLiteral(" по счету").leftJustified(17),
            QStringLiteral(" по материалу").leftJustified(17)};
}

int form_card_matsch::storedVariant() {
    const QString v =
        s_.oadm.SelectParameter(QString::fromLatin1(kStoredVariant), {}, {}, QStringLiteral("1"))
            .trimmed();
    return v == u"2" ? 2 : 1;
}

void form_card_matsch::setVariant(int variant) {
    // The row is made with its default when there is none yet.
    s_.oadm.SelectParameter(QString::fromLatin1(kStoredVariant), {}, {}, QStringLiteral("1"));
    s_.oadm.UpdateParameter(QString::fromLatin1(kStoredVariant), QString::number(variant));
}

db::SqlCondition form_card_matsch::accountCondition() {
    return {QStringLiteral("substr(sch, 1, 1) = '1' AND substr(sch, 8, 3) = '000'"), {}};
}

db::SqlCondition form_card_matsch::itemPickerCondition(const QString& account) const {
    QString prefix = QStringLiteral("105");
    if (!account.trimmed().isEmpty()) {
        prefix = s_.oerror.get_sch_materspr(account);
    }
    return {QStringLiteral("substr(sch, 1, ?) = ?"), {int(prefix.size()), prefix}};
}

form_card_matsch::Result form_card_matsch::cmdGo(const CardRequest& r) {
    ui::Ui& ui = s_.ui();
    if (r.variant == 2) {
        ui.messageBox(QStringLiteral("Версия \"по материалу\" в данной карточке не "
                                     "реализована.\nИспользуйте варианты из Обороток."),
                      ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
        return Result::NotImplemented;
    }
    if (r.sch.trimmed().isEmpty()) {
        ui.messageBox(QString::fromUtf8(kNoAccount), ui::kOk + ui::kIconExclamation,
                      QStringLiteral(" Ошибка"));
        return Result::NoAccount;
    }
    // No kind chosen is not a card of no movement: it would print the account as holding
    // nothing.
    if (r.vidbs.isEmpty()) {
        ui.messageBox(QString::fromUtf8(kNoKinds), ui::kOk + ui::kIconExclamation,
                      QStringLiteral(" Ошибка"));
        return Result::NoKinds;
    }
    CardFilter f;
    f.from = r.from;
    f.to = r.to;
    // An account typed by hand and not in the chart is taken as typed.
    f.sch = r.sch;
    f.vidbs = r.vidbs;
    f.kodmat = r.kodmat;
    f.kodxr = r.kodxr;
    f.kodmol = r.kodmol;
    f.group = r.group;
    f.groupCode = r.groupCode;
    db::Database& db = s_.database();
    const QDate d0 = shell::cls_Material(db, s_.pub, s_.oadm).balanceDate();
    QString wrongMonth;
    const auto ledgerD0 = ledger::balanceDate(
        s_.oadm.SelectParameter(QStringLiteral("begin_month"), {}, {}, QStringLiteral("1")),
        s_.pub.m_year, &wrongMonth);
    if (!ledgerD0) {
        ui.messageBox(wrongMonth, ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return Result::Failed;
    }
    card_ = computeCardMatSch(db, s_.pub.m_kodorg, s_.pub.m_year, d0, *ledgerD0, f);
    if (!card_) {
        return Result::Failed;
    }
    CardTextInputs in;
    in.year = s_.pub.m_year;
    in.vidbCode = r.vidbCode;
    in.vidbMark = r.vidbMark;
    in.vidbSign = r.vidbSign;
    in.vidbName = r.vidbName;
    in.placeName = r.kodxr.trimmed().isEmpty() ? QString() : r.placeName;
    in.personName = r.kodmol.trimmed().isEmpty() ? QString() : r.personName;
    const QDir program(paths::programFolder());
    CardOutput out;
    out.templatesFolder = program.filePath(QStringLiteral("templates"));
    out.outputFolder = program.filePath(QStringLiteral("Выходные формы"));
    out.workingDate = s_.odate.GetDate();
    out.cellByCell =
        s_.oadm.SelectParameter(QStringLiteral("excel_fast"), {}, {}, QStringLiteral("0"))
            .trimmed() != u"0";
    out.cursorName = s_.oadm.GetNameCursor(QStringLiteral("tmpTable_card_"));
    savedFile_.clear();
    return printCardMatSch(db, *card_, cardTexts(*card_, f, in), out, &savedFile_) ? Result::Printed
                                                                                   : Result::Failed;
}

void form_card_matsch::close() {
    s_.oadm.UseInTables();
}

}  // namespace vorn::materials
