#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace vorn::shell {

struct PublicVars;

// A condition on an organisation column: the text that follows the column's name and the
// values it binds, in order. Empty when every organisation counts.
struct OrgCondition {
    QString sql;
    db::Args args;
    bool isEmpty() const { return sql.isEmpty(); }
};

// An item of materspr: its key c_tab, or its code kod.
using MaterialRef = std::variant<std::int64_t, QString>;

// The organisation side of oorg: the requisites of the current organisation, the
// consolidation mode, the lookups of codes and names, the keys of new rows, cursor names,
// the row counter and running sum, long texts in SL_Text and the exchange-file field writer.
// cls_Org adds the per-organisation parameter stores, which these services read through the
// hooks below.
class cls_OrgServices {
public:
    explicit cls_OrgServices(PublicVars& vars) : vars_(vars) {}
    virtual ~cls_OrgServices() = default;
    cls_OrgServices(const cls_OrgServices&) = delete;
    cls_OrgServices& operator=(const cls_OrgServices&) = delete;

    // Consolidation mode 0 and the counters back to 0.
    void Init();

    // Requisites of the current organisation. FillValues keeps the previous ones when the
    // organisation has no row.
    bool FillValues();
    QString GetCur_okpo() const { return p_okpo; }
    QString GetCur_organfull() const { return p_organfull; }
    QString GetCur_rk() const { return p_rk; }
    QString GetCur_imrk() const { return p_imrk; }
    QString GetCur_inn() const { return p_inn; }
    QString GetCur_krn() const { return p_krn; }
    QString GetCur_rukfio() const { return p_rukfio; }
    QString GetCur_glavfio() const { return p_glavfio; }
    QString GetCur_glavdolg() const { return p_glavdolg; }
    QString GetCur_dolg() const { return p_dolg; }
    QString GetCur_organ() const { return p_organ; }
    QString GetCur_kassirfio() const { return p_kassirfio; }
    QString GetCur_twobuhfio() const { return p_twobuhfio; }
    QString GetCur_kpp() const { return p_kpp; }
    QString GetCur_adrpr() const { return p_adrpr; }
    QString GetCur_glava() const { return p_glava; }
    QString GetCur_kodadm() const { return p_kodadm; }
    QString GetCur_statadm() const { return p_statadm; }
    QString GetCur_istadm() const { return p_istadm; }

    // Consolidation: 1 the current organisation, 2 all, 3 the marked ones; 0 none chosen.
    void SetConsolidate(int mode) { p_consolidate = mode; }
    int GetConsolidate() const { return p_consolidate; }
    // The organisation codes of the mode, joined by ",".
    QString GetConsolidateString();
    // The condition that follows an organisation column's name in a query.
    OrgCondition get_where_string() const;

    // Lookups of subdivisions, classification names, storage places and persons.
    QString Get_podr_description(const QString& code);
    QString Get_razdel_description(const QString& code = {}, int directory = 1);
    QString Get_kod_podrazd(const QString& razdel, const QString& cstat, const QString& vrash,
                            std::optional<int> org = std::nullopt, bool severalAllowed = false,
                            const QString& typeOfMeans = {});
    QString Get_podrazd_def(std::optional<int> org = std::nullopt);
    db::Value Get_podrazd_param(const QString& code, const QString& column = QStringLiteral("org"),
                                std::optional<int> size = std::nullopt,
                                std::optional<int> org = std::nullopt);
    db::Value Get_mestxr_param(const QString& place, const QString& column = QStringLiteral("im"));
    db::Value Get_mol_param(const QString& place, const QString& person,
                            const QString& column = QStringLiteral("im"));
    // True when the storage place's subdivision carries this year's codes; false after a
    // message.
    bool Check_Podrazdel(const QString& place);
    QString Get_SchZur(const QString& account, std::optional<int> year = std::nullopt);
    QString Get_andop_def(const QString& account, std::optional<int> year = std::nullopt);
    QString Get_kodadm(int org);
    QString Get_istadm(int org);
    QString Get_statadm(std::optional<int> org = std::nullopt, const QString& vidb = {});
    QString Get_imorg_on_rsch(const QString& account);
    // A column of an organisation's row; nothing when the organisation or column is unknown.
    std::optional<db::Value> GetFieldOnKonfig(int org, const QString& column);
    // A column of an item (table 1 materspr, 2 materspr_dop, 3 materspr_dop2).
    std::optional<db::Value> GetFieldOnMaterial(const MaterialRef& item,
                                                const QString& column = QStringLiteral("immat"),
                                                int table = 1);
    // The item's price less the modernisations dated after `date`.
    Money GetBalansCenaOnDate(const MaterialRef& item, std::optional<QDate> date = std::nullopt,
                              std::optional<Money> price = std::nullopt);
    // The counterparty requisites that stand for an organisation; 0 when none.
    std::int64_t Get_org_def(int org);
    // The analytic item that stands for the organisation among the counterparties, made
    // with its requisites when missing, inside the caller's transaction so that no other
    // workstation makes the same code. Empty when it cannot be found or made.
    QString Get_kodan_on_bankrek(const db::Transaction& transaction,
                                 std::optional<int> org = std::nullopt,
                                 const QString& kind = QStringLiteral("03"),
                                 std::optional<std::int64_t> requisites = std::nullopt);
    // A budget code in display form, exactly 50 characters.
    QString ViewKBK(const QString& code, const QString& addClass = QString(21, QLatin1Char(' ')),
                    const QString& type = QStringLiteral("10"),
                    const QString& separator10 = QStringLiteral("-"),
                    const QString& separator20 = QStringLiteral(" "),
                    const QString& separator31 = QStringLiteral(" "));
    // A column of counterparty requisites, trimmed and padded to `size`.
    QString GetNameOrg(std::optional<std::int64_t> key,
                       const QString& column = QStringLiteral("org"),
                       std::optional<int> size = 250);

    // The key of the row that this program inserted last into `table` (lower-cased, without
    // ".dbf"); -1 for an empty, unknown or path-given table name, or when this program has
    // inserted no row there.
    std::int64_t iGetIdNew(const QString& table, const QString& keyColumn = QStringLiteral("ID"));

    // Cursor names of this object: the prefix, "_" and a running number from 0.
    QString GetCurName(const QString& prefix = QStringLiteral("TmpCur"));
    QString cGetCursor(const QString& prefix = QStringLiteral("TmpCur")) {
        return GetCurName(prefix);
    }
    // Drops the cursor of that name, or with "*" every cursor whose name begins with the rest
    // (case ignored). True when one was dropped.
    bool lUseInMask(const QString& nameOrPattern);

    // The row of a cursor whose column holds `value`, or else `second`: its position (1 for
    // the first row, in the cursor's order), which a list puts its pointer on; nothing when
    // neither is found, and the list goes to its first row. The column must be the cursor's.
    std::optional<std::int64_t> FindCursor(const QString& cursor, const QString& column,
                                           const db::Value& value, const db::Value& second = {});

    // The row counter: the value before the call; then the step is added, or the counter is
    // set to `newValue`, or it grows by 1.
    double iGetCount(std::optional<double> newValue = std::nullopt,
                     std::optional<double> step = std::nullopt);
    void SetCount(std::optional<double> value = std::nullopt) { m_icount = value.value_or(0); }
    // The running sum: no amount resets it; the first `skip` calls after a reset add nothing.
    Money nGetSumma(std::optional<Money> amount = std::nullopt, std::optional<int> skip = 0);

    // The first value that is not null; null when there is none.
    static db::Value oGetNotNull(std::initializer_list<db::Value> values);
    // The smallest value (numbers by value, text and dates by their text); a null first
    // value gives null; nothing when no value is given.
    static std::optional<db::Value> oGetMin(std::initializer_list<db::Value> values);
    // Sort key of a dotted number: each part padded with "0" to `width`, then `size` in all.
    static QString cGetNum(const QString& text, const QString& separator = QStringLiteral("."),
                           int width = 10, int size = 50);
    // A name cut at its town part (when forced, or when the parameter flag_cutgorod is "1")
    // and to the length.
    QString cGetWord(const QString& text, std::optional<int> length = 50,
                     const QString& marker = QStringLiteral(" г"), bool force = false);
    // A header value of an exchange file: the first key, else the second, else the default.
    QString GetFileParam(const QString& first, const QString& second = {},
                         const QString& byDefault = {}, std::optional<int> org = std::nullopt);

    // A year and month, from a date (the empty date is year 0, month 0) or given as numbers.
    struct YearMonth {
        YearMonth(const QDate& d)
            : year(d.isValid() ? d.year() : 0), month(d.isValid() ? d.month() : 0) {}
        YearMonth(int y, int m) : year(y), month(m) {}
        int year;
        int month;
    };
    // Compares two year-month pairs with "=", "!=" or "<>", "<", ">", "<=", ">="; false for
    // any other operator or a negative number.
    static bool Date_Oper(const YearMonth& a, const QString& op, const YearMonth& b);

    // Long texts in SL_Text, cut into pieces of 250 characters.
    QString Get_Text(std::optional<std::int64_t> key, const QString& byDefault = {});
    std::int64_t Set_Text(const QString& text = {}, std::optional<std::int64_t> key = -1);
    std::int64_t Copy_Text(std::optional<std::int64_t> key);

    // Writes one field of an exchange file (the formatted value and "|") and returns its note
    // for the end-of-write report. `sign` and `bound` check the length; nothing for either
    // means no check.
    QString Inner_File_Data(QIODevice& file, const db::Value& value, const QString& type,
                            std::optional<QString> sign, std::optional<double> bound,
                            const QString& prefix = {});

    // A numbered choice among `items` that remembers the last answer per organisation under
    // the list's name: the chosen number as text, or "-" on cancel.
    QString GetListSelect(const QString& listName, const QStringList& items);
    // The list dialog: the rows (number, text) and the row to select first; the chosen
    // row's number, or nothing on cancel.
    using ListChooser = std::function<std::optional<QString>(const QList<QStringList>& rows,
                                                             const QString& current)>;
    void setListChooser(ListChooser chooser) { chooser_ = std::move(chooser); }

protected:
    // The parameter store (SelectParameter of oadm).
    virtual QString parameter(const QString& name, const QString& byDefault,
                              std::optional<int> organisation, std::optional<int> year) = 0;
    // The per-organisation store (GetParamAdmins / SetParamAdmins).
    virtual QString orgParameter(const QString& name, const QString& byDefault,
                                 int organisation) = 0;
    virtual bool setOrgParameter(const QString& name, const QString& value, int organisation) = 0;

    db::Database* database() const;
    int org(std::optional<int> o) const;
    int year(std::optional<int> y) const;
    PublicVars& vars_;

private:
    std::optional<std::int64_t> materialKey(const MaterialRef& item);

    QString p_okpo, p_organfull, p_rk, p_imrk, p_inn, p_krn, p_rukfio, p_glavfio, p_glavdolg,
        p_dolg, p_organ, p_kassirfio, p_twobuhfio, p_kpp, p_adrpr, p_glava, p_kodadm, p_statadm,
        p_istadm;
    int p_consolidate = 0;
    Money m_nsumm;
    int m_ncount = 0;
    int m_ncountcursor = 0;
    double m_icount = 0;
    ListChooser chooser_;
};

}  // namespace vorn::shell
