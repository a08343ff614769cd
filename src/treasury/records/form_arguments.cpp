/*
 * Judges an argument by the type its QVariant holds, so the text "12" is no number although it
 * would convert.
 */
#include "treasury/records/form_arguments.h"

namespace vorn::treasury {

bool isNumberArgument(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

}  // namespace vorn::treasury
