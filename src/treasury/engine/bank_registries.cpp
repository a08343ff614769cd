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
#include <array>
#include <tuple>
#include <unordered_map>

namespace vorn::treasury {

using shell::XValue;

namespace {

const QString kBalances = QStringLiteral("rp_bank_registry");

// The parts are trimmed already.
QString joinedName(QStringView f, QStringView n, QStringView o) {
    QString out;
    out.reserve(f.size() + n.size() + o.size() + 2);
    for (const QStringView* part : {&f, &n, &o}) {
        if (!part->isEmpty()) {
            if (!out.isEmpty()) {
                out += u' ';
            }
            out += *part;
        }
    }
    return out;
}

QString trimmedText(const db::StreamedRow& row, int column) {
    const std::string_view bytes = row.bytes(column);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).trimmed();
}

}  // namespace

std::vector<RegistryLine> registryLines(db::Database& db, shell::ParentalFees& fees,
                                        const QString& kind, const QDate& today,
                                        std::optional<int> onlyOrganisation) {
    const long long balances = fees.GetBalans(kBalances, today.addDays(-1), today);
    const bool perOrganisation = kind == u"BC1";
    const bool perParent = kind == u"BC2";
    const bool withAddress = kind == u"BC";
    // The few organisations' names, each read once rather than joined to every child.
    std::unordered_map<qint64, QString> organisations;
    if (perOrganisation) {
        db.forEachRow(QStringLiteral("SELECT c_tab, organ FROM konfigb"), {},
                      [&](const db::StreamedRow& row) {
                          organisations.emplace(row.integer(0), trimmedText(row, 1));
                      });
    }
    // Only what the registry writes or orders by is read.
    QString sql = QStringLiteral(
                      "SELECT d.ID, d.Sch, d.NameF, d.NameN, d.NameO, %1, %2, b.ID_Org, "
                      "b.NachBal, b.FnNach, b.FnVipl, b.FnPer "
                      "FROM %3 b JOIN RP_Deti d ON d.ID = b.ID_Dety "
                      "WHERE NOT coalesce(d.Ignore_KB, 0) AND trim(coalesce(d.Sch, '')) <> ''")
                      .arg(perParent ? QStringLiteral("d.NameRod") : QStringLiteral("''"),
                           withAddress ? QStringLiteral("d.Adress") : QStringLiteral("''"),
                           db::Database::quoteName(kBalances));
    db::Args args;
    if (onlyOrganisation) {
        sql += QStringLiteral(" AND b.ID_Org = ?");
        args.push_back(*onlyOrganisation);
    }
    // Every child's line in the order read, with what orders it: the names first, then what
    // tells the lines apart (the child itself where the registry keeps children apart).
    std::vector<RegistryLine> read;
    std::vector<qint64> children;
    read.reserve(std::size_t(std::max(balances, 0LL)));
    children.reserve(read.capacity());
    // The parts of a name are trimmed in buffers that every child reuses; a registry keeps
    // them only where it orders by them.
    const bool keepsParts = !perOrganisation && !perParent;
    std::array<QString, 3> parts;
    std::array<QStringView, 3> trimmed;
    static const QString none;
    db.forEachRow(sql, args, [&](const db::StreamedRow& row) {
        RegistryLine line;
        line.account = trimmedText(row, 1);
        for (int i = 0; i < 3; ++i) {
            const std::string_view bytes = row.bytes(2 + i);
            const QByteArrayView in(bytes.data(), qsizetype(bytes.size()));
            // Decoded as QString::fromUtf8 decodes: a mark of byte order kept as a character.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                          QStringDecoder::Flag::ConvertInitialBom);
            QString& part = parts[std::size_t(i)];
            part.resize(utf8.requiredSpace(in.size()));
            const QChar* end = utf8.appendToBuffer(part.data(), in);
            part.truncate(end - part.constData());
            trimmed[std::size_t(i)] = QStringView(part).trimmed();
        }
        line.fullName = joinedName(trimmed[0], trimmed[1], trimmed[2]);
        if (keepsParts) {
            line.surname = trimmed[0].toString();
            line.firstName = trimmed[1].toString();
            line.patronymic = trimmed[2].toString();
        }
        if (perParent) {
            line.parentName = trimmedText(row, 5);
        }
        if (withAddress) {
            line.address = trimmedText(row, 6);
        }
        if (perOrganisation) {
            // A balance of a group that is gone has no organisation, as the join gave none.
            const auto found = row.type(7) == db::StreamedRow::Type::Null
                                   ? organisations.end()
                                   : organisations.find(row.integer(7));
            line.organisation = found == organisations.end() ? none : found->second;
        }
        const Money amount = row.value(8).fixed<2>() + row.value(9).fixed<2>() -
                             row.value(10).fixed<2>() + row.value(11).fixed<2>();
        line.amount = amount;
        read.push_back(std::move(line));
        children.push_back(keepsParts ? row.value(0).integer() : 0);
    });
    auto key = [&](std::size_t i) {
        const RegistryLine& l = read[i];
        if (perOrganisation) {
            return std::tie(l.fullName, l.account, l.organisation, children[i]);
        }
        if (perParent) {
            return std::tie(l.fullName, l.account, l.parentName, children[i]);
        }
        return std::tie(l.surname, l.firstName, l.patronymic, children[i]);
    };
    // A stable order, so that of the lines merged into one the first read gives its texts.
    std::vector<std::size_t> order(read.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    // The lines are told apart before any is moved out.
    std::vector<bool> merged(order.size(), false);
    for (std::size_t n = 1; n < order.size(); ++n) {
        merged[n] = key(order[n]) == key(order[n - 1]);
    }
    std::vector<RegistryLine> out;
    out.reserve(read.size());
    for (std::size_t n = 0; n < order.size(); ++n) {
        if (merged[n]) {
            out.back().amount += read[order[n]].amount;
        } else {
            out.push_back(std::move(read[order[n]]));
        }
    }
    return out;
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
    const std::vector<RegistryLine> lines =
        db_ && org_ ? registryLines(*db_, *org_, kind, today, only) : std::vector<RegistryLine>{};
    count_lines = int(lines.size());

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
    for (const RegistryLine& l : lines) {
        row[0] = text(l.account);
        row[1] = text(l.fullName);
        if (kind == u"BC") {
            row[2] = text(l.address);
        } else if (kind == u"BC1") {
            row[2] = text(l.organisation);
        } else if (kind == u"BC2") {
            row[3] = text(l.parentName);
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
