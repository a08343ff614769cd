#pragma once

// The requisites of the current organisation, the consolidation mode, and the lookups of
// codes and names that forms all over the system ask of oorg.

#include "platform/db/database.h"
#include "platform/db/fixed.h"
#include "platform/ui/ui.h"
#include "shell/services/parameter_stores.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace vorn::shell {

struct PublicVars;
class cls_Date;

// A condition on an organisation column: the text that follows the column's name and the
// values it binds, in order. Empty when every organisation counts.
struct OrgCondition {
    QString sql;
    db::Args args;
    bool isEmpty() const { return sql.isEmpty(); }
};

// An item of materspr: its key c_tab, or its code kod.
using MaterialRef = std::variant<std::int64_t, QString>;

class OrgRequisites {
public:
    OrgRequisites(db::Database& db, PublicVars& vars, ParameterReader& parameters,
                  const cls_Date& date, ui::Ui& ui)
        : db_(db), vars_(vars), parameters_(parameters), date_(date), ui_(ui) {}
    OrgRequisites(const OrgRequisites&) = delete;
    OrgRequisites& operator=(const OrgRequisites&) = delete;

    // Consolidation mode 0.
    void Init() { p_consolidate = 0; }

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

private:
    int org(std::optional<int> o) const;
    int year(std::optional<int> y) const;
    std::optional<std::int64_t> materialKey(const MaterialRef& item);

    db::Database& db_;
    PublicVars& vars_;
    ParameterReader& parameters_;
    const cls_Date& date_;
    ui::Ui& ui_;
    QString p_okpo, p_organfull, p_rk, p_imrk, p_inn, p_krn, p_rukfio, p_glavfio, p_glavdolg,
        p_dolg, p_organ, p_kassirfio, p_twobuhfio, p_kpp, p_adrpr, p_glava, p_kodadm, p_statadm,
        p_istadm;
    int p_consolidate = 0;
};

}  // namespace vorn::shell
