#pragma once

// The print settings of the cash-withdrawal request forms (the panel m_Setting_Print_ZS of the
// registry): each control keeps its value for every organisation under a key equal to its
// name, check boxes as "T" or "F", option groups as the number of the chosen option. The
// panel's rules (the two code layouts exclusive, a dropped signature line disabling its two
// boxes, the grouping and the wording of source 1 stored at once) are the plain class here;
// the registry's window shows it.

#include <QString>

#include <vector>

namespace vorn::shell {
class cls_Org;
}

namespace vorn::treasury {

struct CashPrintSettings {
    struct Box {
        const char* key;
        const char* caption;
        bool byDefault;
        bool CashPrintSettings::*value;
    };
    static const std::vector<Box>& boxes();
    static inline const QString kSignKey = QStringLiteral("ZS_SumRazdel");
    static inline const QString kGroupKey = QStringLiteral("ZS_SumGroup1");
    static inline const QString kSourceKey = QStringLiteral("ZS_KOD_IST_1");

    bool ZS_KBK = false;
    bool ZS_KBK2 = false;
    QString ZS_SumRazdel = QStringLiteral("1");  // 1 ",", 2 ".", 3 "-"; anything else: none
    QString ZS_SumGroup1 = QStringLiteral("1");  // 1 by cash-plan symbol, 2 one row per line
    bool ZS_KOD_IST_1 = false;
    bool ZS_Ruk_Dol = true;
    bool ZS_Ruk_FIO = true;
    bool ZS_Ruk_Del = false;
    bool ZS_Buch_Dol = true;
    bool ZS_Buch_FIO = true;
    bool ZS_Buch_Del = false;

    // The separator of the budget codes of the second table; empty: none ("." wins).
    QString separator() const;
    // The sign between rubles and kopecks; "," when no option is chosen.
    QString decimalSign() const;
    bool groupBySymbol() const { return ZS_SumGroup1 == u"1"; }

    static CashPrintSettings load(shell::cls_Org& oorg);
    void store(shell::cls_Org& oorg) const;
};

// The panel m_Setting_Print_ZS: hidden when the registry opens, shown by the settings entry of
// the print, hidden on "Закрыть" and when it loses the focus. Its values are read when the
// registry opens and stored when it closes.
class CashPrintSettingsPanel {
public:
    static inline const QString kTitle = QStringLiteral("Настройки печати:");
    static inline const QString kSignatures = QStringLiteral("Подписи в документе:");
    static inline const QString kSignGroup = QStringLiteral("Разделитель рублей и копеек:");
    static inline const QString kGroupGroup = QStringLiteral("Группировать 1 таблицу по:");
    static inline const QString kClose = QStringLiteral("Закрыть");
    static inline const QString kCloseTip = QStringLiteral("Настройки печати");
    static const QStringList& signOptions();
    static const QStringList& groupOptions();

    explicit CashPrintSettingsPanel(shell::cls_Org& oorg);
    const CashPrintSettings& values() const { return v_; }

    bool visible() const { return visible_; }
    void show() { visible_ = true; }
    void close() { visible_ = false; }      // "Закрыть"
    void focusLeft() { visible_ = false; }  // the focus left the panel

    // What the user does; each keeps the panel's rules.
    void setBox(const QString& key, bool on);
    void setSign(const QString& option);
    void setGroup(const QString& option);
    bool box(const QString& key) const;
    bool enabled(const QString& key) const;

    // The registry closes.
    void store() const { v_.store(oorg_); }

private:
    shell::cls_Org& oorg_;
    CashPrintSettings v_;
    bool visible_ = false;
};

}  // namespace vorn::treasury
