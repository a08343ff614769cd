#pragma once

// form_materspr_edit: the card of one item of the directory of materials and fixed assets,
// without its window: the item's row, the dates and group of its attributes and, outside
// account 105, its depreciation rate, useful life, OKOF code, depreciation group and method.
// A new item is numbered as every creator numbers one, in the transaction of its inserts.
//
// Its callers: the directory and the record lookups give the key (0 or false for a new item)
// and take back the key of the saved item; the inventories statement gives the code and "E"
// and takes back a value (the key) after a save; the menu requisitions give an empty code,
// "N" and "105 02" and take back the new item's code.

#include "shell/services/xvalue.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::materials {

class form_materspr_edit {
public:
    enum Field {
        sch, numinv, imma, immat, edizm, kod_zak, cena, pruch,   // materspr
        datpost, datvvod, groupmat,                              // materspr_dop
        nizn, mes_isp, okof, id_gr_amort, metod_amort,           // materspr_dop2
        kFieldCount
    };

    // `item` is the key (a number) or the code (a text); 0 or an empty code is a new item.
    form_materspr_edit(shell::Session& session, const shell::XValue& item, const QString& mode,
                       const QString& group);

    bool isNew() const { return key_ == 0; }
    const QString& code() const { return kod_; }
    std::array<QString, kFieldCount> fields;
    // The fixed-asset fields apply to the group in the field sch.
    bool assetFields() const;
    static QString caption(Field f);

    // What the card offers to choose from: the names of the units of measure, in order; the
    // depreciation groups of the classification by useful life (number and name).
    std::vector<QString> units() const;
    struct DepreciationGroup {
        int id = 0;
        QString im;
    };
    const std::vector<DepreciationGroup>& depreciationGroups() const { return groups_; }
    // The name of a depreciation group, empty when there is no such group.
    QString groupName(const QString& id) const;
    // The OKOF code's name and its depreciation group in the classifier (group 0 when it names
    // none); nothing when the classifier lacks the code.
    struct OkofEntry {
        QString im;
        int group = 0;
    };
    std::optional<OkofEntry> okofEntry(const QString& code) const;
    // Whether the database holds the OKOF classifier at all (read once, at opening).
    bool hasOkof() const { return hasOkof_; }

    // Checks every field and writes the item; false with the message shown when a field is
    // refused, false when a write failed (the handler has been told).
    bool save();
    // What the caller takes back in m_return_value: false until a save.
    shell::XValue returnValue() const;

private:
    bool refuse(const QString& text);
    bool write();

    shell::Session& s_;
    QString mode_;
    bool byCode_ = false;  // the caller named the item by its code
    std::int64_t key_ = 0;
    QString kod_;
    bool saved_ = false;
    std::vector<DepreciationGroup> groups_;
    bool hasOkof_ = false;
};

}  // namespace vorn::materials
