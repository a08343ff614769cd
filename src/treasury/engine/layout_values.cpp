#include "treasury/engine/layout_values.h"

#include "treasury/engine/record_line.h"

namespace vorn::treasury {

std::vector<shell::XValue> valuesInLineOrder(const LayoutLine& line, const NamedValues& values) {
    const RecordMask mask = parseMask(maskOf(line));
    std::vector<shell::XValue> row;
    row.reserve(mask.fields.size());
    for (const MaskField& field : mask.fields) {
        const auto it = values.constFind(field.name);
        row.push_back(it == values.constEnd() ? shell::XValue(QString()) : it.value());
    }
    return row;
}

}  // namespace vorn::treasury
