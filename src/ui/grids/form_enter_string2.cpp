/*
 * Holds the logic of entering a replacement code, without widgets. A static table gives each
 * column its mask and reference table, and the constructor copies the entry for one code.
 * openLookup builds a database cursor of codes and names with a CursorModel over it, lookupCode
 * reads the chosen row, and closeLookup releases both, so the code has to be read before closing.
 * The database and the public variables are held by reference and must outlive the object.
 */
#include "ui/grids/form_enter_string2.h"

#include "platform/db/database.h"
#include "shell/services/public_vars.h"
#include "ui/grids/form_enter_string.h"
#include "ui/grids/grid_sql.h"

namespace vorn::grids {

const std::vector<ReplaceColumn>& form_enter_string2::columns() {
    using R = ReplaceColumn::Rows;
    // The values follow the member order of ReplaceColumn: schd is looked up in schetab, with its
    // code in sch and its name in imsch, among the rows of the working year. An empty mask means
    // free typing.
    static const std::vector<ReplaceColumn> c = {
        {"schd", "код Дебета", "999 XX XXX", "schetab", "sch", "imsch", R::WorkingYear},
        {"schk", "код Кредита", "999 XX XXX", "schetab", "sch", "imsch", R::WorkingYear},
        {"vidb", "код Вида бюджета", "", "vidbudb", "vidb", "im", R::WorkingYear},
        {"stat", "код Эк. Статьи", "", "tsp14", "stat", "im", R::WorkingYear},
        {"razdel", "код Раздела", "9999", "tsp1n", "razdel", "im", R::WorkingYear},
        {"cstat", "код Целевой статьи", "", "tsp12", "cstat", "im", R::WorkingYear},
        {"vrash", "код Вида расходов", "999", "tsp13", "vrash", "im", R::WorkingYear},
        {"statan3", "Раз. Д.", "", "", "", "", R::None},
        {"podrazd", "код Подразделения", "9999999999", "sprpodrb", "kod", "org",
         R::OrganisationAndYear},
        {"kodandopd_d", "код Доходов", "999 9 99 99999 99 9999 999", "tsp2n", "razdel", "im",
         R::WorkingYear},
        {"kodandopk_d", "код Доходов", "999 9 99 99999 99 9999 999", "tsp2n", "razdel", "im",
         R::WorkingYear},
        {"kodandopd_i", "код Источников", "999 99 99 99 99 99 9999 999", "tsp15", "razdel", "im",
         R::WorkingYear},
        {"kodandopk_i", "код Источников", "999 99 99 99 99 99 9999 999", "tsp15", "razdel", "im",
         R::WorkingYear},
        {"koran", "код Кор. Ан.", "", "table_spr_koran", "kod", "im", R::All},
        {"statadm", "код Адм-ра расходов", "999", "tsp11", "ved", "im", R::WorkingYear},
    };
    return c;
}

ReplaceColumn form_enter_string2::column(const QString& code) {
    for (const ReplaceColumn& c : columns()) {
        if (c.code == code) {
            return c;
        }
    }
    // The fallback keeps the code, and its empty table name makes openLookup return nothing.
    ReplaceColumn none;
    none.code = code;
    return none;
}

QString form_enter_string2::listing() {
    QString out;
    for (const ReplaceColumn& c : columns()) {
        const char* rows = c.rows == ReplaceColumn::Rows::WorkingYear ? "working year"
                           : c.rows == ReplaceColumn::Rows::OrganisationAndYear
                               ? "organisation and working year"
                           : c.rows == ReplaceColumn::Rows::All ? "all rows"
                                                                : "no lookup";
        // One arg call takes all seven texts, so a percent sign inside one of them is not read as
        // a place marker. A line looks like "vrash|код Вида расходов|999|tsp13|vrash|im|working
        // year".
        out += QStringLiteral("%1|%2|%3|%4|%5|%6|%7\n")
                   .arg(c.code, c.captionText, c.mask, c.table, c.codeField, c.nameField,
                        QString::fromLatin1(rows));
    }
    return out;
}

QString form_enter_string2::toolkitMask(const QString& mask) {
    if (mask.isEmpty()) {
        return {};
    }
    QString out;
    for (QChar c : mask) {
        if (c == QLatin1Char('9')) {
            out += QLatin1Char('0');
        } else if (c == QLatin1Char('X')) {
            out += QLatin1Char('x');
        } else {
            // The backslash makes the next character literal, since many letters and signs have a
            // meaning of their own in a Qt mask.
            out += QLatin1Char('\\');
            out += c;
        }
    }
    // What follows the semicolon is the character shown in places not typed, here a blank.
    return out + QStringLiteral("; ");
}

form_enter_string2::form_enter_string2(db::Database& db, const shell::PublicVars& pub,
                                       const XValue& left, const XValue& top,
                                       const QString& columnCode, const XValue& caption,
                                       const XValue& initial, EnterString2Result start)
    : result(std::move(start)),
      db_(db),
      pub_(pub),
      column_(column(columnCode)),
      left_(placedCoordinate(left)),
      top_(placedCoordinate(top)) {
    // A caption that is not text or is empty gives way to the built one, which needs column_ to be
    // set already.
    caption_ = caption.isText() && !caption.text().isEmpty()
                   ? caption.text()
                   : QStringLiteral(" Введите ") + column_.captionText;
    if (initial.isText()) {
        initial_ = initial.text();
    }
}

form_enter_string2::~form_enter_string2() {
    closeLookup();
}

QString form_enter_string2::caption() const {
    return caption_;
}

void form_enter_string2::confirm(const QString& boxValue) {
    result.m_KodReplace = boxValue;
    result.m_Flag_Select = true;
}

std::optional<int> form_enter_string2::openLookup(const QString& boxValue) {
    // Table and field names become part of the SQL text, because placeholders carry only values; a
    // name that is not plain ends the lookup here. A masked box with nothing typed holds blanks
    // and is not empty, so it passes and the list starts at row 0.
    if (boxValue.isEmpty() || column_.table.isEmpty() || !isPlainName(column_.table) ||
        !isPlainName(column_.codeField) || !isPlainName(column_.nameField)) {
        return std::nullopt;
    }
    // An earlier cursor has to go first, since its name is about to be overwritten.
    closeLookup();
    // The casts let the prefix be compared as text, and the aliases kod and im are the names that
    // the model and the queries below use.
    QString sql = QStringLiteral("SELECT CAST(%1 AS TEXT) AS kod, CAST(%2 AS TEXT) AS im FROM %3")
                      .arg(quotedField(column_.codeField), quotedField(column_.nameField),
                           quotedField(column_.table));
    db::Args args;
    // The arguments must stand in the order of the question marks in the added condition.
    switch (column_.rows) {
        case ReplaceColumn::Rows::WorkingYear:
            sql += QStringLiteral(" WHERE fl_year = ?");
            args = {pub_.m_year};
            break;
        case ReplaceColumn::Rows::OrganisationAndYear:
            sql += QStringLiteral(" WHERE c_org = ? AND fl_year = ?");
            args = {pub_.m_kodorg, pub_.m_year};
            break;
        default:
            break;
    }
    sql += QStringLiteral(" ORDER BY rowid");  // the table's stored order
    cursor_ = db_.nextCursorName(QStringLiteral("tmp_lookup_"));
    if (!db_.createCursor(cursor_, sql, args)) {
        // Without the name, closeLookup will not try to drop a cursor that was not created.
        cursor_.clear();
        return std::nullopt;
    }
    lookup_ = std::make_unique<CursorModel>(db_, cursor_, QStringList{"kod", "im"});
    // Only the outer blanks go: "201 34    " searches for codes that begin with "201 34", inner
    // blank included.
    const QString prefix = boxValue.trimmed();
    int start = 0;
    if (!prefix.isEmpty()) {
        // The number of rows before the first match is its row counted from 0: with three rows
        // ahead of it, start is 3. With no match start stays 0.
        auto at = db_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid < (SELECT "
                                            "min(rowid) FROM %1 WHERE substr(kod, 1, ?) = ?)")
                                 .arg(quotedField(cursor_)),
                             {int(prefix.size()), prefix});
        auto any = db_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE substr(kod, 1, ?) = ?")
                                  .arg(quotedField(cursor_)),
                              {int(prefix.size()), prefix});
        if (at && any && any->integer() > 0) {
            start = int(at->integer());
        }
    }
    lookup_->text(start, 0);  // read as far as the row to start on
    return start;
}

// Gives an empty text once the list is closed.
QString form_enter_string2::lookupCode(int row) {
    return lookup_ ? lookup_->text(row, 0).trimmed() : QString();
}

void form_enter_string2::closeLookup() {
    // The model goes before the cursor it reads. Clearing the name lets this run repeatedly, as
    // openLookup, the window and the destructor all call it.
    lookup_.reset();
    if (!cursor_.isEmpty()) {
        db_.dropCursor(cursor_);
        cursor_.clear();
    }
}

}  // namespace vorn::grids
