#pragma once

// form_enter_rsch: one account of an organisation, entered or changed for the card. It
// touches no table: the card hands it the five values and takes back what Save gives.

#include <QString>

#include <optional>
#include <vector>

namespace vorn::settings {

// The exchange values of the dialog, under the names the card gives them.
struct RschValues {
    QString m_call_form_enter_rsch_rsch;     // the number; empty: nothing to store
    QString m_call_form_enter_rsch_im;       // the name
    QString m_call_form_enter_rsch_imorg;    // the heading printed for the account's documents
    QString m_call_form_enter_rsch_typesch;  // "R" settlement, "L" personal
    QString m_call_form_enter_rsch_flsch;    // "Б" budget, "П" business activity
};

class form_enter_rsch {
public:
    static constexpr const char* kCaption = "  Введите параметры расчетного счета";
    static constexpr int kNameLength = 254;
    static constexpr int kNumberLength = 20;

    // A row of the two drop-down lists: its code and its description, as shown.
    struct Choice {
        QString code;
        QString description;
    };
    static const std::vector<Choice>& typeRows();
    static const std::vector<Choice>& signRows();

    explicit form_enter_rsch(const RschValues& values);

    QString txtRsch;
    QString txtIm;
    QString txtImOrg;
    // The chosen rows of the lists; nothing when the given code is neither of the two.
    std::optional<int> typeRow() const { return typeRow_; }
    std::optional<int> signRow() const { return signRow_; }
    void chooseType(int row);
    void chooseSign(int row);
    // The labels beside the lists: the chosen row's description without its leading blanks.
    QString lblTypesch() const;
    QString lblFlSch() const;

    // The values handed back: the texts trimmed, the codes of the chosen rows without blanks
    // (empty for a list without a chosen row). Nothing is tested.
    RschValues cmdSave() const;

private:
    std::optional<int> typeRow_;
    std::optional<int> signRow_;
};

}  // namespace vorn::settings
