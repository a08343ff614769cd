#include "treasury/engine/bank_registries.h"

#include "platform/db/database.h"
#include "shell/services/cls_org.h"
#include "shell/services/parameter_stores.h"
#include "shell/services/public_vars.h"
#include "treasury/engine/file_name.h"
#include "treasury/engine/fk_import.h"
#include "treasury/engine/record_layouts.h"

#include <map>
#include <tuple>

namespace vorn::treasury {

using shell::XValue;

namespace {

const QString kBalances = QStringLiteral("rp_bank_registry");

// The parts are trimmed already.
QString joinedName(const QString& f, const QString& n, const QString& o) {
    QString out;
    out.reserve(f.size() + n.size() + o.size() + 2);
    for (const QString* part : {&f, &n, &o}) {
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
    fees.GetBalans(kBalances, today.addDays(-1), today);
    const bool perOrganisation = kind == u"BC1";
    const bool perParent = kind == u"BC2";
    QString sql = QStringLiteral(
                      "SELECT d.ID, d.Sch, d.NameF, d.NameN, d.NameO, d.NameRod, d.Adress, "
                      "coalesce(k.organ, ''), b.NachBal, b.FnNach, b.FnVipl, b.FnPer "
                      "FROM %1 b JOIN RP_Deti d ON d.ID = b.ID_Dety "
                      "LEFT JOIN konfigb k ON k.c_tab = b.ID_Org "
                      "WHERE NOT coalesce(d.Ignore_KB, 0) AND trim(coalesce(d.Sch, '')) <> ''")
                      .arg(db::Database::quoteName(kBalances));
    db::Args args;
    if (onlyOrganisation) {
        sql += QStringLiteral(" AND b.ID_Org = ?");
        args.push_back(*onlyOrganisation);
    }
    // The key orders the lines: the names first, then what tells the lines apart.
    using Key = std::tuple<QString, QString, QString, QString, QString, qint64>;
    std::map<Key, RegistryLine> lines;
    db.forEachRow(sql, args, [&](const db::StreamedRow& row) {
        RegistryLine line;
        line.account = trimmedText(row, 1);
        line.surname = trimmedText(row, 2);
        line.firstName = trimmedText(row, 3);
        line.patronymic = trimmedText(row, 4);
        line.fullName = joinedName(line.surname, line.firstName, line.patronymic);
        line.parentName = trimmedText(row, 5);
        line.address = trimmedText(row, 6);
        line.organisation = trimmedText(row, 7);
        const Money amount = row.value(8).fixed<2>() + row.value(9).fixed<2>() -
                             row.value(10).fixed<2>() + row.value(11).fixed<2>();
        Key key;
        if (perOrganisation) {
            key = {line.fullName, line.account, line.organisation, {}, {}, 0};
        } else if (perParent) {
            key = {line.fullName, line.account, line.parentName, {}, {}, 0};
        } else {
            key = {line.surname, line.firstName, line.patronymic, {}, {}, row.value(0).integer()};
        }
        auto [at, fresh] = lines.try_emplace(std::move(key));
        if (fresh) {
            line.amount = amount;
            at->second = std::move(line);
        } else {
            at->second.amount += amount;
        }
    });
    std::vector<RegistryLine> out;
    out.reserve(lines.size());
    for (auto& [key, line] : lines) {
        out.push_back(std::move(line));
    }
    return out;
}

QString registryText(const QString& text, const QString& kind) {
    if (kind != u"BC1" && kind != u"BC2") {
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
    Money total;
    for (const RegistryLine& l : lines) {
        if (kind == u"DC") {
            writeLayoutLine(
                data, 1,
                {text(l.account), text(l.fullName), text(place), text(service), text(serviceName),
                 XValue(working.toString(QStringLiteral("MMyyyy"))), XValue(l.amount)});
        } else if (kind == u"BC") {
            writeLayoutLine(data, 1,
                            {text(l.account), text(l.fullName), text(l.address), text(service),
                             text(serviceName), XValue(today.toString(QStringLiteral("MMyyyy"))),
                             XValue(QString()), XValue(l.amount)});
        } else if (kind == u"BC1") {
            writeLayoutLine(
                data, 1,
                {text(l.account), text(l.fullName), text(l.organisation),
                 XValue(QStringLiteral("Группа")), text(kbk), text(oktmo), XValue(l.amount)});
        } else {
            writeLayoutLine(
                data, 1,
                {text(l.account), text(l.fullName), XValue(QStringLiteral("родительская плата")),
                 text(l.parentName), text(kbk), text(oktmo), XValue(l.amount)});
        }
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
