/*
 * Maps an editor's mode to its caption prefix, and one opening argument to a number, text or
 * logical.
 */
#include "treasury/records/editor_modes.h"

namespace vorn::treasury {

QString modeCaption(EditorMode mode, const QString& caption) {
    switch (mode) {
        case EditorMode::Edit:
            return QStringLiteral("Редактирование: ") + caption;
        case EditorMode::Copy:
            return QStringLiteral("Копирование: ") + caption;
        case EditorMode::New:
            // New leaves the switch for the last return, which also serves a value outside the
            // enumeration.
            break;
    }
    return QStringLiteral("Создание: ") + caption;
}

shell::XValue formArgument(const QVariantList& args, int i) {
    if (i < 0 || i >= args.size()) {
        return {};
    }
    const QVariant& v = args[i];
    switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString();
        case QMetaType::Bool:
            return v.toBool();
        // Whole numbers of either sign and size become a double, which is exact up to 2^53.
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return v.toDouble();
        default:
            return {};
    }
}

}  // namespace vorn::treasury
