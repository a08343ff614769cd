#pragma once

// form_enter_string3: the small dialog in which a new code and name, or the corrected code
// and name of a row, are typed for a two-column reference book. It checks nothing and
// writes nothing: the confirmed texts go back to the caller, which checks and writes them.

#include <QString>

#include <optional>

namespace vorn::grids {

struct EnterString3Args {
    int nLeft = 0;  // 0: not set
    int nTop = 0;
    QString nRootFormName;
    QString nMaskKod;
    int nLenghtKod = 0;  // 0: no limit of its own
    bool nStrtranKod = false;
    QString nMaskIm;
    int nLenghtIm = 0;  // 0: 254
};

struct CodeAndName {
    QString m_String_Kod;
    QString m_String_Im;
    friend bool operator==(const CodeAndName&, const CodeAndName&) = default;
};

class form_enter_string3 {
public:
    // The name's length when the caller gives none.
    static constexpr int kNameLength = 254;

    // `shown`: the code and name that the boxes start with (empty for a new row).
    form_enter_string3(EnterString3Args args, CodeAndName shown);

    const EnterString3Args& args() const { return args_; }
    const CodeAndName& shown() const { return shown_; }
    int codeLength() const { return args_.nLenghtKod; }
    int nameLength() const { return args_.nLenghtIm > 0 ? args_.nLenghtIm : kNameLength; }
    const QString& str_rootformname() const { return args_.nRootFormName; }

    // The confirm button: the texts trimmed, and the code without any blank when asked.
    void cmdGo(const QString& code, const QString& name);
    // The confirmed texts (m_Flag_OK); nothing after Esc.
    const std::optional<CodeAndName>& result() const { return result_; }

private:
    EnterString3Args args_;
    CodeAndName shown_;
    std::optional<CodeAndName> result_;
};

}  // namespace vorn::grids
