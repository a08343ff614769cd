#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vorn::shell {

struct PublicVars;

// The services of oadm that forms all over the system share: cursor names, the
// reference-table cache, the workstation rows of table_network, the head-bar lock, the
// closed-period and open-year guards, the small code helpers, and the operation log with
// the document history. cls_Adm adds the parameter stores, which these services read
// through the three hooks below.
class cls_AdmServices {
public:
    explicit cls_AdmServices(PublicVars& vars) : vars_(vars) {}
    virtual ~cls_AdmServices() = default;
    cls_AdmServices(const cls_AdmServices&) = delete;
    cls_AdmServices& operator=(const cls_AdmServices&) = delete;

    // A cursor name never given out before: the prefix (or "cur_") and a running number.
    QString GetNameCursor(const QString& prefix = {});

    // The reference-table cache.
    void SetCacheSpr(bool on) { p_cachespr = on; }
    bool GetCacheSpr() const { return p_cachespr; }
    // Every public name of the cache names its real table again.
    void SetDefaultSprNames();
    // Builds the cached cursor of one reference table again ("analb" and "tmp_cursor_an"
    // rebuild the analytic kinds and items). With `newName` the public name first gets a new
    // cursor name; without it, only a public name that already names a cursor is rebuilt.
    // False for a table that the cache does not hold, or when the query failed.
    bool ReloadTmpTables(const QString& table, bool newName);
    // What the document journal does around its operation editor: opens every cached cursor
    // when the cache is on, and afterwards drops them and names the real tables again.
    void OpenSprCache();
    void CloseSprCache();
    // Leaves the parameter store reading `admin`; no operation names another table.
    void ClearToDefaultTableAdmin() { p_cursoradmin = QStringLiteral("admin"); }

    // The row of this workstation and user in table_network.
    bool SessionOn();
    bool SessionOff();

    // Enables or disables the organisation and date controls of the head bar, which listens
    // through setHeadBarListener.
    void LockHeadBar(bool enabled);
    bool HeadBarEnabled() const { return headBarEnabled_; }
    void setHeadBarListener(std::function<void(bool)> listener) {
        headBarListener_ = std::move(listener);
    }

    // True when data of that date may change; false, after the message, in the closed period.
    bool CheckDateClosePeriod(const QDate& date);
    // The same for the date of a document; a document that does not exist is refused.
    bool CheckDateClosePeriod(std::int64_t counter);
    // True when the chart of accounts and the correspondences of the year (the working year
    // when none is given) hold at least 50 rows each; false, after a message unless quiet.
    bool CheckOpenYear(std::optional<int> year = std::nullopt, bool quiet = false);
    // Nothing to close between forms: the database holds no table open. Reads the switch all
    // the same, so that it is stored with its default. Always true.
    bool UseInTables();

    // The next free number of a four-digit item code of an analytic kind of the current
    // organisation. Taken inside the transaction that inserts the item, so that no other
    // workstation can take the same number before the commit; nothing without one.
    std::optional<int> NewKodAnalb(const db::Transaction& transaction, const QString& kind);

    // The code laid into a mask ("X" takes the next character of the code). With a field
    // kind 1 to 6 the mask is the stored one of that kind and year.
    QString ModifyKodOnMask(const QString& code, std::optional<int> kind = std::nullopt,
                            const QString& mask = {}, std::optional<int> year = std::nullopt);
    static QString ReplaceSymbols(QString text, const QString& from, const QString& to);
    // The three-digit KOSGU of an income code for a budget kind ("1" when empty).
    static QString GetDohKosgu(const QString& code, const QString& vidb = {});
    // The largest value of a key column, deleted rows included; 0 for an empty table;
    // nothing for a table or column that the catalog does not know.
    std::optional<std::int64_t> GetMaxId(const QString& table, const QString& column);
    static QString GetStrGroupAmort(std::optional<int> group);
    static QString GetStrMetodAmort(std::optional<int> method);

    // The operation log, written after the commit of a save and before a delete: one entry
    // with copies of the document, its history row, its operations and material lines. Its
    // log_id, or 0 when the log is off or the key is 0.
    std::int64_t SaveOperation(std::int64_t counter, const QString& action);
    // The history row of a document (documents_dop), inside the transaction that writes it.
    bool InsertDocumentsHistory(std::int64_t counter, bool changed = false);
    bool UpdateDocumentsHistory(std::int64_t counter);
    // Computer # date and time # user code # user name.
    QString GetUserInfoFullString() const;

    // Tests fix the clock of the stamps and log entries.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

protected:
    // The parameter store (SelectParameter): name, default, the organisation and the year
    // when the parameter is kept per organisation or per year.
    virtual QString parameter(const QString& name, const QString& byDefault,
                              std::optional<int> organisation, std::optional<int> year) = 0;
    // The stored mask of a budget-code field kind for a year.
    virtual QString fieldMask(int kind, int year) = 0;
    // The working date.
    virtual QDate workDate() const = 0;

    QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }
    db::Database* database() const;
    PublicVars& vars_;

private:
    bool reloadOne(const QString& table, bool newName);

    int inumforcursors = 0;
    bool p_cachespr = false;
    QString p_cursoradmin = QStringLiteral("admin");
    bool headBarEnabled_ = true;
    std::function<void(bool)> headBarListener_;
    std::function<QDateTime()> clock_;
};

}  // namespace vorn::shell
