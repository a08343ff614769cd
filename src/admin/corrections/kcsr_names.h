#pragma once

// The names of the target articles of the working year taken from the database of the
// financial body's workplace program: a Firebird file, read through Qt's Firebird driver in
// WIN1251. The engine writes to what it opens, so it opens a copy of the chosen file made in
// the data folder's tmp\; the workplace's own file is only read. One statement reads the whole
// table kcsr; the names of tsp12 of the working year are then written in one transaction.
// Only `im` changes, for every organisation (tsp12 is kept per year).

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::admin::corrections {

// A row of the workplace's kcsr as it is held: the code cut to 20 characters, the name cut to
// 254 and cleaned, the dates without their time of day.
struct WorkplaceArticle {
    QString code;
    QString name;
    QDate created;
    QDate deleted;
    std::optional<qint64> budgetref;
};

// A name as it is stored: the carriage return and line feed pairs, then the other line feeds
// and the characters of code 1 removed, each apostrophe made a double quote.
QString cleanArticleName(QString name);

// The name for each code: that of its latest creation date, rows without one last, the first
// read of equal dates. Keys are the codes without trailing blanks.
std::vector<std::pair<QString, QString>> latestNames(const std::vector<WorkplaceArticle>& rows);

class KcsrNamesImport {
public:
    explicit KcsrNamesImport(shell::Session& session);

    // The setting that holds the user name of the connection; its default.
    static constexpr const char* kUserSetting = "krista_fb_user";
    static constexpr const char* kDefaultUser = "SYSDBA";

    // The file dialog, then runFrom. False when cancelled, refused or failed.
    bool run();
    // The names from the workplace database `file`; the closing message on success. Nothing
    // changed, with the reason told, when the file is no such database or cannot be read.
    bool runFrom(const QString& file);
    // Step 5 alone: the names of the rows written into tsp12 of the working year, in one
    // transaction. False (nothing written) when a statement failed.
    bool applyNames(const std::vector<WorkplaceArticle>& rows);

    // The rows read by the latest run.
    const std::vector<WorkplaceArticle>& rows() const { return rows_; }

private:
    std::optional<std::vector<WorkplaceArticle>> read(const QString& copy, QString* error);
    void refuse(const QString& text);

    shell::Session& session_;
    std::vector<WorkplaceArticle> rows_;
};

bool runKcsrNamesImport(shell::Session& session);

}  // namespace vorn::admin::corrections
