#include "shell/services/xvalue.h"

namespace vorn::shell {

bool XValue::isEmpty() const {
    switch (kind_) {
        case Kind::Missing:
        case Kind::Null:
            return true;
        case Kind::Logical:
        case Kind::Number:
        case Kind::Money:
            return number_ == 0;
        case Kind::Text:
            return text_.trimmed().isEmpty();
        case Kind::Date:
            return !date_.isValid();
        case Kind::DateTime:
            return !dateTime_.isValid();
        case Kind::Object:
            return false;
    }
    return true;
}

QChar XValue::typeCode() const {
    switch (kind_) {
        case Kind::Missing:
            return u'U';
        case Kind::Null:
            return u'X';
        case Kind::Logical:
            return u'L';
        case Kind::Number:
            return u'N';
        case Kind::Text:
            return u'C';
        case Kind::Date:
            return u'D';
        case Kind::DateTime:
            return u'T';
        case Kind::Money:
            return u'Y';
        case Kind::Object:
            return u'O';
    }
    return u'U';
}

}  // namespace vorn::shell
