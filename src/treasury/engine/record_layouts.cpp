#include "treasury/engine/record_layouts.h"

#include <QHash>

namespace vorn::treasury {

namespace {

constexpr LayoutLine kHeader[] = {
    {"FK|NUM_VER|FORMER(0)|FORM_VER(0)|NORM_DOC(0)|"},
    {"FROM|BUDG_LEVEL|KOD_UBP|NAME_UBP|"},
    {"TO|KOD_TOFK|NAME_TOFK|"},
};

// The directories name their sender and addressee with the fields of both, mostly optional.
constexpr LayoutLine kDirectoryDK[] = {
    {"FK|NUM_VER|FORMER(0)|FORM_VER(0)|NORM_DOC(0)|"},
    {"FROM|KOD_TOFK(0)|NAME_TOFK(0)|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|"},
    {"TO|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|KOD_TOFK(0)|NAME_TOFK(0)|"},
    {"DK|GUID_FK(0)|NAME_BUD|DATE_FORM|DOL_ISP(0)|NAME_ISP(0)|TEL_ISP(0)|"},
    {"DKST|GUID(0)|GUID_PARENT(0)|KOD_TOFK_C(0)|TYPE_KBK|KBK|CNAME(0)|NAME(0)|LIMIT(0)|"
     "DATE_BEGIN|DATE_END(0)|STATUS|DATE_CHANGE|"},
};

constexpr LayoutLine kDirectoryFD[] = {
    {"FK|NUM_VER|FORMER(0)|FORM_VER(0)|NORM_DOC(0)|"},
    {"FROM|KOD_TOFK(0)|NAME_TOFK(0)|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|"},
    {"TO|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|KOD_TOFK(0)|NAME_TOFK(0)|"},
    {"FD|GUID_FK(0)|NAME_BUD|DATE_FORM|DOL_ISP(0)|NAME_ISP(0)|TEL_ISP(0)|"},
    {"FDST|GUID(0)|GUID_PARENT(0)|KOD_TOFK_C(0)|GLAVA|CNAME(0)|NAME|DATE_BEGIN|DATE_END(0)|"
     "STATUS|DATE_CHANGE|"},
};

constexpr LayoutLine kDirectoryFC[] = {
    {"FK|NUM_VER|FORMER(0)|FORM_VER(0)|NORM_DOC(0)|"},
    {"FROM|KOD_TOFK(0)|NAME_TOFK(0)|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|"},
    {"TO|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|KOD_TOFK(0)|NAME_TOFK(0)|"},
    {"FC|GUID_FK(0)|NAME_BUD|DATE_FORM|DOL_ISP(0)|NAME_ISP(0)|TEL_ISP(0)|"},
    {"FCST|GUID(0)|GUID_PARENT(0)|KOD_TOFK_C(0)|STATIA|CNAME(0)|NAME|DATE_BEGIN|DATE_END(0)|"
     "STATUS|DATE_CHANGE|"},
};

constexpr LayoutLine kDirectoryFN[] = {
    {"FK|NUM_VER|FORMER(0)|FORM_VER(0)|NORM_DOC(0)|"},
    {"FROM|KOD_TOFK(0)|NAME_TOFK(0)|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|"},
    {"TO|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|KOD_TOFK(0)|NAME_TOFK(0)|"},
    {"FN|GUID_FK(0)|NAME_BUD|DATE_FORM|DOL_ISP(0)|NAME_ISP(0)|TEL_ISP(0)|"},
    {"FNST|GUID(0)|GUID_PARENT(0)|KOD_TOFK_C(0)|VID|CNAME(0)|NAME|DATE_BEGIN|DATE_END(0)|"
     "STATUS|DATE_CHANGE|"},
};

// The sections come from the Treasury office itself, to the participant.
constexpr LayoutLine kDirectoryFF[] = {
    {"FK|NUM_VER|FORMER(0)|FORM_VER(0)|NORM_DOC(0)|"},
    {"FROM|KOD_TOFK|NAME_TOFK|"},
    {"TO|BUDG_LEVEL(0)|KOD_UBP(0)|NAME_UBP(0)|KOD_TOFK(0)|NAME_TOFK(0)|"},
    {"FF|GUID_FK(0)|NAME_BUD|DATE_FORM|DOL_ISP(0)|NAME_ISP(0)|TEL_ISP(0)|"},
    {"FFST|GUID|GUID_PARENT(0)|KOD_TOFK_C|RAZDEL|CNAME(0)|NAME|DATE_BEGIN|DATE_END(0)|STATUS|"
     "DATE_CHANGE|"},
};

// The bank registries have no header lines, their data lines no tag, and their last field
// no separator after it.
constexpr LayoutLine kRegistryDC[] = {
    {"Данные|Лицевой_счёт_ребёнка|ФИО_Ребёнка(0)|Нас_пункт(0)|Код_Услуги|Наим_услуги(0)|"
     "Период_оплаты(0)|Сумма",
     "|", false},
    {"=|КПП(0)|КБК(0)|ОКАТО(0)|ЛИЦЕВОЙ_СЧЁТ(0)|КОЛ_СТРОК|ОБЩАЯ_СУММА"},
};

constexpr LayoutLine kRegistryBC[] = {
    {"Данные|Лицевой_счёт_ребёнка|ФИО_Ребёнка(0)|Адрес(0)|Код_Услуги|Наим_услуги|"
     "Период_оплаты(0)|Поле_7(0)|Сумма",
     "|", false},
    {"=|КОЛ_СТРОК|ОБЩАЯ_СУММА"},
};

constexpr LayoutLine kRegistryBC1[] = {
    {"Данные|Лицевой_счёт_ребёнка|ФИО_Ребёнка(0)|Нас_пункт|ГРУППА|КБК|ОКТМО|SUMMA_RP", ";", false},
    {"=|КОЛ_СТРОК|ЛИЦЕВОЙ_СЧЁТ(0)|SUMMA_RP_ITOG", ";"},
};

constexpr LayoutLine kRegistryBC2[] = {
    {"Данные|Лицевой_счёт_ребёнка|ФИО_Ребёнка(0)|Наим_услуги|ФИО_Плательщика|КБК|ОКТМО|SUMMA_RP",
     ";", false},
    {"=|КОЛ_СТРОК|ЛИЦЕВОЙ_СЧЁТ(0)|SUMMA_RP_ITOG", ";"},
};

constexpr RecordLayout kLayouts[] = {
    {"FK FROM TO", kHeader},     {"DK 090925", kDirectoryDK}, {"FD 090925", kDirectoryFD},
    {"FC 090925", kDirectoryFC}, {"FN 090925", kDirectoryFN}, {"FF 090925", kDirectoryFF},
    {"DC", kRegistryDC},         {"BC", kRegistryBC},         {"BC1", kRegistryBC1},
    {"BC2", kRegistryBC2},
};

QString tagOf(const LayoutLine& line) {
    const QString mask = QString::fromUtf8(line.mask);
    return mask.left(mask.indexOf(u'|')).trimmed();
}

}  // namespace

std::span<const RecordLayout> recordLayouts() {
    return kLayouts;
}

const RecordLayout* recordLayout(const QString& name) {
    for (const RecordLayout& l : kLayouts) {
        if (QString::fromLatin1(l.name) == name) {
            return &l;
        }
    }
    return nullptr;
}

const LayoutLine* layoutLine(const RecordLayout& layout, const QString& tag) {
    for (const LayoutLine& line : layout.lines) {
        if (tagOf(line) == tag) {
            return &line;
        }
    }
    return nullptr;
}

const RecordLayout& headerLayout() {
    return kLayouts[0];
}

const QString& maskOf(const LayoutLine& line) {
    // The writers ask for a line's mask once per record; the text is made at the first.
    static const QHash<const LayoutLine*, QString> masks = [] {
        QHash<const LayoutLine*, QString> m;
        for (const RecordLayout& l : kLayouts) {
            for (const LayoutLine& line : l.lines) {
                m.insert(&line, QString::fromUtf8(line.mask));
            }
        }
        return m;
    }();
    static const QString none;
    const auto it = masks.constFind(&line);
    return it == masks.constEnd() ? none : it.value();
}

}  // namespace vorn::treasury
