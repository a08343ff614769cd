#pragma once

// The purpose of payment of a cash expense request as the Treasury receives it: the contract
// register prefix, a code part naming the first line's budget code with its target code, the
// sum and the payer's account, the user's own words and a VAT part. The code and VAT parts
// come from templates with tags; [sections] of a template count only when one of their tags
// has a value. One function of its inputs, so that the editor, its templates and the tests
// compose the same text.

#include "platform/db/fixed.h"

#include <QString>

#include <optional>

namespace vorn::panels {
class ad_main_functions;
}

namespace vorn::treasury {

// The templates and masks of the panel "Настройки", each kept for all organisations.
struct PurposeSettings {
    static inline const QString kCodeTemplate =
        QStringLiteral("<КБК>[-<Код цели>]=<Сумма>[ л/с <Лицевой счёт>]");
    static inline const QString kMask10 = QStringLiteral("000-0000-0000000-000-000");
    static inline const QString kMask10From2016 = QStringLiteral("000-0000-0000000000-000");
    static inline const QString kMask20 = QStringLiteral("000 0 00 00000 00 0000 000");
    static inline const QString kMask30 = QStringLiteral("000 00 00 00 00 00 0000 000");
    static inline const QString kVatTemplate = QStringLiteral("НДС <НДС_Сумма_Ц>[,<НДС_Сумма_К>]");
    static inline const QString kNoVatTemplate = QStringLiteral("НДС нет");

    QString AP_KBK_Templates = kCodeTemplate;
    QString AP_Mask_10 = kMask10;
    QString AP_Mask_20 = kMask20;
    QString AP_Mask_30 = kMask30;
    QString m_NDS_Templates = kVatTemplate;
    QString m_NDS_Not_Templates = kNoVatTemplate;
    bool m_NDS_Enable = true;

    // The expense mask as the editor opens it: from 2016 the default mask of old takes the
    // longer target article and leaves the operation code out.
    static QString openingMask10(const QString& stored, int year);
    // A mask box left with fewer than 20 zeros gets zeros at its end up to 20.
    static QString completeMask(const QString& mask);
    // The reset of the expense mask: twenty zeros from 2016, the mask of old before.
    static QString resetMask10(int year);
};

// The first line of the request's lines as the purpose reads it.
struct PurposeLine {
    QString code;
    QString addKlass;
    QString type;
};

struct PurposeInputs {
    std::optional<PurposeLine> firstLine;  // nothing: the lines are not loaded or empty
    Money sum;
    Money vat;
    Money rate;
    QString account;
    bool ZR_Purpose_KBK = true;
    bool m_Upd_NDS = true;
    QString m_purpose;    // the user's own words
    QString m_numreestr;  // the register number and a blank, or empty
};

struct PurposeParts {
    QString m_KBK;
    QString m_NDS;
    QString purpose;  // the whole text of the box
    friend bool operator==(const PurposeParts&, const PurposeParts&) = default;
};

// Nothing when the composition stops without a change: the codes are asked for and the first
// line is missing or has no code type of the four.
std::optional<PurposeParts> composePurpose(const PurposeInputs& in, const PurposeSettings& s,
                                           panels::ad_main_functions& numbers);

// The purpose box's whole text: the register prefix, the code part, the own words and the VAT
// part, one blank between the parts.
QString joinPurpose(const QString& numreestr, const QString& kbk, const QString& own,
                    const QString& nds);

// The code laid out by the mask: each "0" takes the code's next character.
QString layOutByMask(const QString& code, const QString& mask);

}  // namespace vorn::treasury
