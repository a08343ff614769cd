#include "treasury/engine/bank_registries.h"

#include "platform/db/database.h"
#include "shell/services/cls_org.h"
#include "shell/services/parameter_stores.h"
#include "shell/services/public_vars.h"
#include "treasury/engine/file_name.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/record_layouts.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace vorn::treasury {

using shell::XValue;

namespace {

const QString kBalances = QStringLiteral("rp_bank_registry");

// Where a text of a line lies among the registry's texts while they still grow.
struct Span {
    std::uint32_t at = 0;
    std::uint32_t size = 0;
};

// The texts of a child's card that the lines show or are ordered by.
struct CardTexts {
    Span account, fullName, surname, firstName, patronymic, address, parentName;
};

// A line as read, with what orders it.
struct ReadLine : CardTexts {
    std::size_t organisation = 0;  // into the registry's names; 0 is the empty one
    qint64 child = 0;              // where the registry keeps children apart
    Money amount;
    std::optional<qint64> card;  // the child's card the balance is of, when it names one
    bool found = false;          // whether that card is among the registry's children
};

// Whether QChar::isSpace is false for the unit, told without the character tables: no blank
// lies among the printable ASCII characters or from U+0100 to U+167F, where the Cyrillic
// letters are.
bool plainlyNotBlank(char16_t u) {
    return (u > 0x20 && u < 0x7F) || (u >= 0x100 && u < 0x1680);
}

// The text decoded into `to` when it holds nothing but characters of one or two bytes, as
// names and accounts do; none when it holds anything else, which is then left to the full
// decoder. Such a character has only the one reading, so the two give the same units.
QChar* decodeShort(std::string_view bytes, QChar* to) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            *to++ = QChar(char16_t(b));
            ++p;
        } else if (b >= 0xC2 && b <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            *to++ = QChar(char16_t(((b & 0x1F) << 6) | (p[1] & 0x3F)));
            p += 2;
        } else {
            return nullptr;
        }
    }
    return to;
}

// The texts of the lines are gathered in one string, each decoded straight into it.
class TextStore {
public:
    explicit TextStore(QString& texts) : texts_(texts) {}

    // The column's text added at the end, trimmed as QString::trimmed trims.
    Span add(std::string_view bytes) {
        const qsizetype at = texts_.size();
        // A character of one or two bytes is one unit, so the bytes' count is room enough.
        texts_.resize(at + qsizetype(bytes.size()));
        QChar* begin = texts_.data() + at;
        const QChar* end = decodeShort(bytes, begin);
        if (!end) {
            const QByteArrayView in(bytes.data(), qsizetype(bytes.size()));
            texts_.resize(at + utf8_.requiredSpace(in.size()));
            begin = texts_.data() + at;
            end = utf8_.appendToBuffer(begin, in);
        }
        if (begin == end ||
            (plainlyNotBlank(begin->unicode()) && plainlyNotBlank(end[-1].unicode()))) {
            texts_.truncate(at + (end - begin));
            return {std::uint32_t(at), std::uint32_t(end - begin)};
        }
        const QStringView kept = QStringView(begin, end).trimmed();
        if (kept.data() != begin) {
            std::memmove(begin, kept.data(), std::size_t(kept.size()) * sizeof(QChar));
        }
        texts_.truncate(at + kept.size());
        return {std::uint32_t(at), std::uint32_t(kept.size())};
    }
    QStringView view(Span s) const { return QStringView(texts_.constData() + s.at, s.size); }

private:
    QString& texts_;
    // A stateless decoder carries nothing from one text to the next, so a mark of byte order
    // that begins a text is dropped, as QString::fromUtf8 drops it; kept, it would reach the
    // bank's file as "?".
    QStringDecoder utf8_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

}  // namespace

Registry registryLines(db::Database& db, shell::ParentalFees& fees, const QString& kind,
                       const QDate& today, std::optional<int> onlyOrganisation) {
    // The balances are read where they are computed; storing them first only to read them
    // back would cost as much again. A line shows no record of the child, so none is sought.
    const QString balances =
        fees.BalansSelect(kBalances, today.addDays(-1), today, /*withRecords=*/false);
    const bool perOrganisation = kind == u"BC1";
    const bool perParent = kind == u"BC2";
    const bool withAddress = kind == u"BC";
    const bool keepsParts = !perOrganisation && !perParent;
    Registry registry;
    TextStore store(registry.texts);
    registry.texts.reserve(256 * 1024);
    // The few organisations' names, each read once rather than joined to every child.
    registry.organisations.emplace_back();
    std::unordered_map<qint64, std::size_t> organisations;
    if (perOrganisation) {
        registry.complete &= db.forEachRow(
            QStringLiteral("SELECT c_tab, organ FROM konfigb"), {},
            [&](const db::StreamedRow& row) {
                if (organisations.emplace(row.integer(0), registry.organisations.size()).second) {
                    const Span name = store.add(row.text(1));
                    registry.organisations.push_back(store.view(name).toString());
                    registry.texts.truncate(name.at);
                }
            });
    }
    // The balances first, then the cards of their children: the cards are read in the order
    // they are kept, which costs less than seeking each balance's card, and each card once.
    QString sql = QStringLiteral(
                      "SELECT b.ID_Dety, b.ID_Org, b.NachBal, b.FnNach, b.FnVipl, b.FnPer "
                      "FROM (%1) b")
                      .arg(balances);
    db::Args args;
    if (onlyOrganisation) {
        sql += QStringLiteral(" WHERE b.ID_Org = ?");
        args.push_back(*onlyOrganisation);
    }
    // Room for a large institution's children; the pages are taken only as they are used.
    std::vector<ReadLine> read;
    read.reserve(8192);
    registry.complete &= db.forEachRow(sql, args, [&](const db::StreamedRow& row) {
        ReadLine& line = read.emplace_back();
        // The children's keys are whole numbers; any other value names no card, as it would
        // equal none in a join.
        if (row.type(0) == db::StreamedRow::Type::Integer) {
            line.card = row.integer(0);
        }
        if (perOrganisation && row.type(1) != db::StreamedRow::Type::Null) {
            // A balance of a group that is gone has no organisation, as the join gave none.
            const auto found = organisations.find(row.integer(1));
            line.organisation = found == organisations.end() ? 0 : found->second;
        }
        line.amount = row.money(2) + row.money(3) - row.money(4) + row.money(5);
    });
    // The lines by their cards, to be met as the cards come in their order.
    std::vector<std::uint32_t> byCard;
    byCard.reserve(read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (read[i].card) {
            byCard.push_back(std::uint32_t(i));
        }
    }
    std::sort(byCard.begin(), byCard.end(),
              [&](std::uint32_t x, std::uint32_t y) { return *read[x].card < *read[y].card; });
    if (!byCard.empty()) {
        // Only what the registry writes or orders by is read, of the children it may take.
        const QString cards =
            QStringLiteral(
                "SELECT ID, Sch, NameF, NameN, NameO, %1, %2 FROM RP_Deti "
                "WHERE ID BETWEEN ? AND ? AND NOT coalesce(Ignore_KB, 0) AND "
                "trim(coalesce(Sch, '')) <> '' ORDER BY ID")
                .arg(perParent ? QStringLiteral("NameRod") : QStringLiteral("''"),
                     withAddress ? QStringLiteral("Adress") : QStringLiteral("''"));
        std::size_t next = 0;
        registry.complete &= db.forEachRow(
            cards, {*read[byCard.front()].card, *read[byCard.back()].card},
            [&](const db::StreamedRow& row) {
                const qint64 id = row.integer(0);
                while (next < byCard.size() && *read[byCard[next]].card < id) {
                    ++next;
                }
                if (next == byCard.size() || *read[byCard[next]].card != id) {
                    return;  // a child without a balance of the day
                }
                CardTexts texts;
                texts.account = store.add(row.text(1));
                // The full name is the parts that are not empty with one blank between
                // them; the parts are kept as pieces of it.
                Span* pieces[3] = {&texts.surname, &texts.firstName, &texts.patronymic};
                texts.fullName.at = std::uint32_t(registry.texts.size());
                for (std::size_t i = 0; i < 3; ++i) {
                    const qsizetype before = registry.texts.size();
                    if (before > texts.fullName.at) {
                        registry.texts.append(u' ');
                    }
                    *pieces[i] = store.add(row.text(2 + int(i)));
                    if (pieces[i]->size == 0) {
                        registry.texts.truncate(before);
                        pieces[i]->at = std::uint32_t(before);
                    }
                }
                texts.fullName.size = std::uint32_t(registry.texts.size() - texts.fullName.at);
                if (perParent) {
                    texts.parentName = store.add(row.text(5));
                }
                if (withAddress) {
                    texts.address = store.add(row.text(6));
                }
                for (; next < byCard.size() && *read[byCard[next]].card == id; ++next) {
                    ReadLine& line = read[byCard[next]];
                    static_cast<CardTexts&>(line) = texts;
                    line.found = true;
                    if (keepsParts) {
                        line.child = id;
                    }
                }
            });
    }
    // A balance of a card that is gone, left out or without an account makes no line.
    std::erase_if(read, [](const ReadLine& line) { return !line.found; });
    // Ordered by the names first, then by what tells the lines apart; the texts compare as
    // QString compares them.
    auto compare = [&](std::uint32_t a, std::uint32_t b) {
        const ReadLine& x = read[a];
        const ReadLine& y = read[b];
        auto by = [&](Span ReadLine::*text) {
            return store.view(x.*text).compare(store.view(y.*text));
        };
        int c = 0;
        if (perOrganisation) {
            (c = by(&ReadLine::fullName)) || (c = by(&ReadLine::account)) ||
                (c = QStringView(registry.organisations[x.organisation])
                         .compare(registry.organisations[y.organisation]));
        } else if (perParent) {
            (c = by(&ReadLine::fullName)) || (c = by(&ReadLine::account)) ||
                (c = by(&ReadLine::parentName));
        } else {
            (c = by(&ReadLine::surname)) || (c = by(&ReadLine::firstName)) ||
                (c = by(&ReadLine::patronymic));
        }
        return c != 0 ? c : x.child < y.child ? -1 : x.child > y.child ? 1 : 0;
    };
    std::vector<std::uint32_t> order(read.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = std::uint32_t(i);
    }
    // A stable order, so that of the lines merged into one the first read gives its texts.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return compare(a, b) < 0; });
    registry.lines.reserve(read.size());
    for (std::size_t n = 0; n < order.size(); ++n) {
        const ReadLine& l = read[order[n]];
        if (n > 0 && compare(order[n], order[n - 1]) == 0) {
            registry.lines.back().amount += l.amount;
            continue;
        }
        RegistryLine& out = registry.lines.emplace_back();
        out.account = store.view(l.account);
        out.fullName = store.view(l.fullName);
        out.address = store.view(l.address);
        out.parentName = store.view(l.parentName);
        out.organisation = registry.organisations[l.organisation];
        out.amount = l.amount;
    }
    return registry;
}

QString registryText(const QString& text, const QString& kind) {
    if (!text.contains(u';') || (kind != u"BC1" && kind != u"BC2")) {
        return text;
    }
    QString out = text;
    out.replace(u';', u',');
    return out;
}

bool m_class_fk_import::import_rp_1_0(const XValue& sequence) {
    const QString given = sequence.isText() ? sequence.text().trimmed() : QString();
    return writeRegistry(QStringLiteral("DC"),
                         given.isEmpty() ? QStringLiteral("1") : given.left(1));
}

bool m_class_fk_import::import_rp_txt_1_0(const XValue& format) {
    const bool first = !format.isText() || format.text().mid(2, 1) == u"1";
    return writeRegistry(first ? QStringLiteral("BC1") : QStringLiteral("BC2"), {});
}

bool m_class_fk_import::import_rp_bc_1_0() {
    return writeRegistry(QStringLiteral("BC"), {});
}

bool m_class_fk_import::writeRegistry(const QString& kind, const QString& sequence) {
    const int org = vars_.m_kodorg;
    auto setting = [&](const char* name) {
        return org_ ? org_->GetParamAdmins(QString::fromUtf8(name), {}, org).trimmed() : QString();
    };
    const QString kpp = setting("RP_KPP");
    const QString oktmo = setting("RP_OKATO");
    const QString kbk = setting("RP_KBK");
    const QString account = setting("RP_Sch");
    const QString service = setting("RP_Usl_Kod");
    const QString serviceName = setting("RP_Usl_Name");
    const QString place = setting("RP_Nas_punkt");
    const QString sub = fileNamePart(setting("RP_Pod").rightJustified(3, u'0').right(3));
    const QDate today = today_();
    const QDate working = workingDate_ ? workingDate_() : today;

    std::optional<int> only;
    if (kind == u"BC1" || kind == u"BC2") {
        const QString all =
            parameters_ ? parameters_->parameter(QStringLiteral("РодПлатаВыгрузкаПоВсем"),
                                                 QStringLiteral("0"), std::nullopt, std::nullopt)
                        : QStringLiteral("0");
        if (all.trimmed() == u"0" || all.trimmed().isEmpty()) {
            only = org;
        }
    }
    // Read before the file is made: a DC registry of the day is written over the day's earlier
    // one, which a registry that cannot be read whole must leave as it was.
    Registry registry = db_ && org_ ? registryLines(*db_, *org_, kind, today, only) : Registry{};
    if (!registry.complete) {
        // Part of a registry is no registry to send: nothing is written.
        file_name.clear();
        file_log_error.clear();
        count_lines = 0;
        get_error_log(1);
        return true;
    }
    QString name;
    if (kind == u"DC") {
        name = QStringLiteral("DCNO") + sub + fileNamePart(sequence) + u'.' +
               QString::number(today.dayOfYear()).rightJustified(3, u'0');
    } else {
        const QString pattern =
            kind == u"BC"
                ? QStringLiteral("BC") + today.toString(QStringLiteral("ddMM")) +
                      QString::number(today.year() % 10) + QStringLiteral("<номер>.") + sub
                : QStringLiteral("DC_<номер>_") + sub + u'_' +
                      today.toString(QStringLiteral("MMdd")) + QStringLiteral(".txt");
        name = file_get_name_num(XValue(pattern), 1);
    }
    file_log_error.clear();
    if (name.isEmpty() || !file_create(XValue(kind), {}, {}, XValue(name))) {
        // Every number of the day taken, or the folder refuses the file.
        file_name.clear();
        count_lines = 0;
        get_error_log(1);
        return false;
    }
    const std::vector<RegistryLine>& lines = registry.lines;
    count_lines = int(lines.size());
    // Every text a line of BC1 or BC2 shows is among these, and each is written as
    // registryText gives it; the order was taken from the texts as they are.
    if (kind == u"BC1" || kind == u"BC2") {
        std::replace(registry.texts.begin(), registry.texts.end(), u';', u',');
        for (QString& name : registry.organisations) {
            name.replace(u';', u',');
        }
    }

    const RecordLayout* layout = recordLayout(kind);
    const LayoutLine& data = layout->lines[0];
    const LayoutLine& control = layout->lines[1];
    auto text = [&](const QString& value) { return XValue(registryText(value, kind)); };
    // What every line of the registry shares is set once; each child fills in the rest.
    std::vector<XValue> row;
    if (kind == u"DC") {
        row = {{},
               {},
               text(place),
               text(service),
               text(serviceName),
               XValue(working.toString(QStringLiteral("MMyyyy"))),
               {}};
    } else if (kind == u"BC") {
        row = {{},
               {},
               {},
               text(service),
               text(serviceName),
               XValue(today.toString(QStringLiteral("MMyyyy"))),
               XValue(QString()),
               {}};
    } else if (kind == u"BC1") {
        row = {{}, {}, {}, XValue(QStringLiteral("Группа")), text(kbk), text(oktmo), {}};
    } else {
        row = {{},          {}, XValue(QStringLiteral("родительская плата")), {}, text(kbk),
               text(oktmo), {}};
    }
    Money total;
    // The line's texts are lent to the writer, not copied.
    auto lent = [](QStringView v) { return XValue(QString::fromRawData(v.data(), v.size())); };
    // The text of its own that a registry adds to the account and the name, and its place.
    QStringView RegistryLine::*own = nullptr;
    std::size_t ownAt = 2;
    if (kind == u"BC") {
        own = &RegistryLine::address;
    } else if (kind == u"BC1") {
        own = &RegistryLine::organisation;
    } else if (kind == u"BC2") {
        own = &RegistryLine::parentName;
        ownAt = 3;
    }
    for (const RegistryLine& l : lines) {
        row[0] = lent(l.account);
        row[1] = lent(l.fullName);
        if (own) {
            row[ownAt] = lent(l.*own);
        }
        row.back() = XValue(l.amount);
        writeLayoutLine(data, 1, row);
        total += l.amount;
    }
    const XValue count(count_lines);
    if (kind == u"DC") {
        writeLayoutLine(control, 1,
                        {text(kpp), text(kbk), text(oktmo), text(account), count, XValue(total)});
    } else if (kind == u"BC") {
        writeLayoutLine(control, 1, {count, XValue(total)});
    } else {
        writeLayoutLine(control, 1, {count, text(account), XValue(total)});
    }
    file_close();
    get_error_log(1);
    return true;
}

}  // namespace vorn::treasury
