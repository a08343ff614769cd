/*
 * Answers the codes of an operation from the directories of the current organisation and working
 * year, which are read from the shared public variables at each call. The validations that take an
 * Operation rewrite it in place: validArticle supplies a default subdivision and passes on to
 * validSubdivision, which derives the dependent codes. The other methods return names, defaults,
 * or the books and conditions that the lookup controls use. correspondenceLookup and
 * correspondenceAccount belong together, since the key chosen in the first is read back by the
 * second from the same table. A failed query is handled like an absent row.
 */
#include "documents/code_fields.h"

#include "shell/services/cls_adm.h"
#include "shell/services/cls_error.h"
#include "shell/services/public_vars.h"
#include "ui/controls/picker_books.h"
#include "ui/controls/select_columns.h"

namespace vorn::documents {
namespace {

const QString kError = QStringLiteral(" Ошибка");
// validSubdivision compares the padded code with the whole of kod, so a shorter code would not
// meet a row that is stored at this width.
constexpr int kSubdivisionDigits = 10;

}  // namespace

// The two middle arguments of SelectParameter go together: both true for a scoped parameter, both
// left empty (not false) for the rest.
QString OperationCodeFields::setting(const QString& name, bool scoped, const QString& byDefault) {
    return scoped ? oadm_.SelectParameter(name, true, true, byDefault)
                  : oadm_.SelectParameter(name, {}, {}, byDefault);
}

// An empty code stays empty instead of becoming ten zeros, so validSubdivision can still tell that
// nothing was typed. "0104" becomes "0104000000"; a code longer than ten characters is not cut, as
// leftJustified does not truncate by default.
QString OperationCodeFields::padSubdivision(const QString& typed) {
    const QString code = typed.trimmed();
    return code.isEmpty() ? code : code.leftJustified(kSubdivisionDigits, QLatin1Char('0'));
}

// The padded code stays in the operation even when the lookup then fails. A failure clears the
// three derived codes but leaves id_means and meanstype as they were.
bool OperationCodeFields::validSubdivision(Operation& o) {
    o.podrazd = padSubdivision(o.podrazd);
    auto clear = [&o] {
        o.razdel.clear();
        o.cstat.clear();
        o.vrash.clear();
    };
    if (o.podrazd.isEmpty()) {
        clear();
        return false;
    }
    auto rows = db_.query(
        u"SELECT cstat, vrash, coalesce(id_means, 0) FROM sprpodrb "
        u"WHERE trim(kod) = ? AND c_org = ? AND fl_year = ? LIMIT 1",
        {o.podrazd, vars_.m_kodorg, vars_.m_year});
    if (!rows || rows->empty()) {
        clear();
        return false;
    }
    auto r = (*rows)[0];
    // The section is cut from the code itself, not read from the row: "0104000000" gives "0104".
    o.razdel = o.podrazd.left(4);
    o.cstat = r[0].text().trimmed();
    o.vrash = r[1].text().trimmed();
    const std::int64_t means = r[2].integer();
    // The query turns a NULL id_means into 0, so 0 stands for no type of means. The setting is
    // looked up after that test, for rows that carry one.
    if (means != 0 &&
        setting(QStringLiteral("means_from_podr"), false, QStringLiteral("0")) == u"1") {
        o.id_means = means;
        auto kod = db_.scalar(u"SELECT trim(kod) FROM table_enumerate WHERE c_tab = ?", {means});
        o.meanstype = kod ? kod->text() : QString();
    }
    return true;
}

// A subdivision that is already filled is left alone and is not validated here. When several rows
// are flagged fl_def, the lowest kod is taken, so the choice does not vary between calls.
void OperationCodeFields::validArticle(Operation& o) {
    if (!o.podrazd.trimmed().isEmpty()) {
        return;
    }
    auto def = db_.scalar(
        u"SELECT trim(kod) FROM sprpodrb WHERE c_org = ? AND fl_year = ? AND "
        u"fl_def ORDER BY kod LIMIT 1",
        {vars_.m_kodorg, vars_.m_year});
    if (!def || def->text().isEmpty()) {
        return;
    }
    o.podrazd = def->text();
    // Called for the codes it fills; its answer does not matter here.
    validSubdivision(o);
}

// Codes "0104000000" and "0104990000" give one section "0104". incomeSectionBook repeats this
// filter in its own condition, so a change to one belongs in both.
QStringList OperationCodeFields::incomeSections() {
    QStringList sections;
    if (auto rows = db_.query(u"SELECT DISTINCT substr(trim(kod), 1, 4) FROM sprpodrb "
                              u"WHERE c_org = ? AND fl_year = ? AND trim(kod) <> '' ORDER BY 1",
                              {vars_.m_kodorg, vars_.m_year})) {
        for (auto r : *rows) {
            sections << r[0].text();
        }
    }
    return sections;
}

// The caller's codes come in by value and go back with the defaults added. A variant other than
// "И" and "Д" changes nothing but admToDefault, which is reset to false.
OperationCodeFields::ExtraCode OperationCodeFields::extraDefaults(Side side, const QString& account,
                                                                  const QString& variant,
                                                                  ExtraCode held) {
    held.admToDefault = false;
    const QString v = variant.trimmed();
    if (v == u"И") {
        // The administrator and the code are judged separately, so a missing administrator is
        // flagged even when the code is present, and the other way round.
        held.admToDefault = held.adm.trimmed().isEmpty();
        if (held.code.trimmed().isEmpty()) {
            // Stored as administrator, a blank, the code.
            const QString name = side == Side::Debit ? QStringLiteral("default_istd_")
                                                     : QStringLiteral("default_istk_");
            // Dropping four characters skips a three-character administrator and the blank: "001
            // 510" gives "510". The stored administrator itself is not used here.
            held.code = setting(name, true, {}).mid(4).trimmed();
        }
    } else if (v == u"Д" && held.code.trimmed().isEmpty()) {
        // The parameter's name takes the eighth to tenth characters of the account: "1234567890"
        // asks for "default_doh_890_".
        const QString value = setting(
            QStringLiteral("default_doh_") + account.mid(7, 3) + QLatin1Char('_'), true, {});
        // Administrator and code are taken as a pair from one value, so a stored pair also
        // replaces an administrator that was held. An empty parameter leaves both as they came.
        if (!value.trimmed().isEmpty()) {
            held.adm = value.left(3).trimmed();
            held.code = value.mid(4).trimmed();
        }
    }
    return held;
}

bool OperationCodeFields::resetsArticleAdm(const QString& accountOnEntry, const QString& account) {
    return accountOnEntry.left(3) != account.left(3);
}

// The fill runs before each check, so the answer does not depend on an earlier call having done
// it.
bool OperationCodeFields::itemsNeedOkato(const QString& account) {
    oerror_.fill_ArrProv2();
    return oerror_.valid_ArrProv2(account);
}

controls::BookCondition OperationCodeFields::itemCondition(const QString& account) {
    if (!itemsNeedOkato(account)) {
        return {};
    }
    // A NULL and a blank okato both count as no territory code.
    return {QStringLiteral("trim(coalesce(okato, '')) <> ''"), {}};
}

// For the debit side the rows are filtered by schk and ordered by schd; for the credit side the
// two columns change places.
controls::RecordLookupRequest OperationCodeFields::correspondenceLookup(Side side,
                                                                        const QString& typed,
                                                                        const QString& other,
                                                                        int top, int left) {
    const bool debit = side == Side::Debit;
    const QString mine = debit ? QStringLiteral("schd") : QStringLiteral("schk");
    const QString theirs = debit ? QStringLiteral("schk") : QStringLiteral("schd");
    controls::RecordBook b;
    b.save_caption = debit ? QStringLiteral("Выберите Дебет") : QStringLiteral("Выберите Кредит");
    b.save_keyfield = QStringLiteral("c_tab");
    b.save_fieldim = QStringLiteral("im");
    b.save_table = vars_.m_gl_korschb;
    b.save_where = {QStringLiteral("fl_year = ? AND trim(%1) = ?").arg(theirs),
                    {vars_.m_year, other.trimmed()}};
    b.save_order = mine;
    b.save_editformname = QStringLiteral("form_sch_kor_edit_kor");
    b.save_array(controls::toCells({
        {QStringLiteral("c_tab"), {}, 0, {}, false, {}},
        {QStringLiteral("schd"), QStringLiteral("Дебет"), 80, {}, false, {}},
        {QStringLiteral("schk"), QStringLiteral("Кредит"), 80, {}, false, {}},
        {QStringLiteral("im"), QStringLiteral("Наименование"), 360, {}, true, {}},
    }));
    // The masked box gives the typed part with the mask's blanks after it.
    const QString prefix = typed.trimmed();
    // The condition's two values are bound first, then the prefix twice, in the order of the
    // question marks. Prefix "302" compares the first three characters; an empty one compares ''
    // with '' and so stands on the first correspondence.
    auto first =
        db_.scalar(QStringLiteral("SELECT c_tab FROM %1 WHERE %2 AND substr(%3, 1, length(?)) = ? "
                                  "ORDER BY %3, c_tab LIMIT 1")
                       .arg(db::Database::quoteName(b.save_table), b.save_where.sql, mine),
                   {vars_.m_year, other.trimmed(), prefix, prefix});
    // An empty value means that no account begins with the prefix, and the book then opens without
    // a row to stand on.
    b.save_value = first ? *first : db::Value();
    return {b, top, left};
}

// The key must come from the book that correspondenceLookup opened: both methods read the table
// that m_gl_korschb names at the time of the call.
QString OperationCodeFields::correspondenceAccount(Side side, const db::Value& key) {
    auto account =
        db_.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE c_tab = ?")
                       .arg(side == Side::Debit ? QStringLiteral("schd") : QStringLiteral("schk"),
                            db::Database::quoteName(vars_.m_gl_korschb)),
                   {key});
    return account ? account->text().trimmed() : QString();
}

controls::CodeBook OperationCodeFields::purposeBook() {
    controls::CodeBook b;
    b.save_field1 = QStringLiteral("kod");
    b.save_field2 = QStringLiteral("im");
    b.save_table = QStringLiteral("table_stat_dop");
    b.save_order = QStringLiteral("kod");
    b.save_caption = QStringLiteral(" дополнительные коды (подвиды)");
    b.save_nomodify = false;
    return b;
}

// The first table has no number in its name: 1 gives table_spr_koran, 2 gives table_spr_koran2.
// The number goes into the name unchecked, so the caller keeps it within 1 to 3.
controls::CodeBook OperationCodeFields::correspondentBook(int which) {
    controls::CodeBook b;
    b.save_field1 = QStringLiteral("kod");
    b.save_field2 = QStringLiteral("im");
    b.save_field3 = QStringLiteral("fl_def");
    b.save_table = which == 1 ? QStringLiteral("table_spr_koran")
                              : QStringLiteral("table_spr_koran%1").arg(which);
    b.save_order = QStringLiteral("kod");
    b.save_caption =
        QStringLiteral(" Дополнительная аналитика для кореспонденции счетов v%1").arg(which);
    b.save_nomodify = false;
    return b;
}

// The assignment replaces any condition that the picker's book came with; the rest of the book is
// kept.
controls::CodeBook OperationCodeFields::incomeSectionBook() const {
    controls::CodeBook b =
        controls::classificationPicker(controls::Classification::Section, vars_).book;
    b.save_where = {QStringLiteral("trim(razdel) IN (SELECT substr(trim(kod), 1, 4) FROM sprpodrb "
                                   "WHERE c_org = ? AND fl_year = ? AND trim(kod) <> '')"),
                    {vars_.m_kodorg, vars_.m_year}};
    return b;
}

QString OperationCodeFields::analyticArticleName(const QString& stat, const QString& kod) {
    auto im = db_.scalar(
        u"SELECT im FROM table_stat_an WHERE trim(stat) = ? AND trim(kod) = ? "
        u"AND fl_year = ? LIMIT 1",
        {stat.trimmed(), kod.trimmed(), vars_.m_year});
    return im ? im->text().trimmed() : QString();
}

QString OperationCodeFields::subsidyName(const QString& dkd) {
    auto im = db_.scalar(u"SELECT im FROM tsp17 WHERE trim(dkd) = ? AND fl_year = ? LIMIT 1",
                         {dkd.trimmed(), vars_.m_year});
    return im ? im->text().trimmed() : QString();
}

// An empty result means either an empty code, which passes in silence, or an unknown one, which is
// told. The purpose codes are looked up without a year.
QString OperationCodeFields::validPurpose(const QString& statdop) {
    const QString code = statdop.trimmed();
    if (code.isEmpty()) {
        return {};
    }
    auto im = db_.scalar(u"SELECT im FROM table_stat_dop WHERE trim(kod) = ? LIMIT 1", {code});
    if (!im) {
        ui_.messageBox(QStringLiteral("Статья введена неверно.\r"
                                      "нажмите F1 или F2 для выбора из справочника"),
                       ui::kOk + ui::kIconExclamation, kError);
        return {};
    }
    return im->text().trimmed();
}

// A false fl_Valid, an empty code or a number outside 1 to 3 ends the check without a message. The
// range test also protects the table index below.
void OperationCodeFields::validCorrespondent(int which, const QString& kod, bool fl_Valid) {
    const QString code = kod.trimmed();
    if (!fl_Valid || code.isEmpty() || which < 1 || which > 3) {
        return;
    }
    static const char16_t* const kTables[] = {
        u"SELECT 1 FROM table_spr_koran WHERE trim(kod) = ?",
        u"SELECT 1 FROM table_spr_koran2 WHERE trim(kod) = ?",
        u"SELECT 1 FROM table_spr_koran3 WHERE trim(kod) = ?"};
    if (db_.scalar(QStringView(kTables[which - 1]), {code})) {
        return;
    }
    ui_.messageBox(QStringLiteral("нет такой позиции \"Кор.Ан.%1\" в справочнике !").arg(which),
                   ui::kOk + ui::kIconInformation, kError);
}

}  // namespace vorn::documents
