// Record lines of an exchange file: 100,000 lines of a layout of twenty fields (texts, amounts,
// dates) through the line writer and the program's dictionary, beside the same bytes built directly
// from the same values.
//   build/bin/bench_exchange_lines                      100,000 lines, 3 rounds
//   build/bin/bench_exchange_lines --lines 10000        a quick look

#include "bench_support.h"
#include "platform/codepage/codepage.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/public_vars.h"
#include "treasury/engine/fk_import.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vorn;
using shell::XValue;

namespace {

constexpr int kFields = 20;

// Twenty fields of the dictionary: amounts at every fourth place from the second, dates from
// the third, texts of at most 50 characters elsewhere.
const char* const kFieldNames[kFields] = {
    "NAME_RUK_UBP", "SUM_V",        "DATE_ZR",    "NAME_BUH_UBP", "NAME_ISP_FK",
    "SUM_DOC",      "DATE_ISP",     "TEL_ISP_FK", "NAME_RUK",     "SUM_V_KBK",
    "DATE_OSN",     "NAME_BUH",     "FORMER",     "SUM_R_KBK",    "DATE_POD_UBP",
    "VID_OSN",      "NAME_ISP_DOV", "SUM_ITOG",   "DATE_FK",      "TEL_ISP"};

std::vector<XValue> rowOf(int line) {
    std::vector<XValue> row;
    for (int f = 0; f < kFields; ++f) {
        if (f % 4 == 1) {
            row.emplace_back(Money::fromUnits(line * 37 + f));
        } else if (f % 4 == 2) {
            row.emplace_back(QDate(2024, 1, 1).addDays(line % 365));
        } else {
            row.emplace_back(QStringLiteral("Поле %1 строки  %2 №").arg(f).arg(line));
        }
    }
    return row;
}

QByteArray digestOf(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int lines = int(bench::option(argc, argv, "--lines", 100'000));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    QTemporaryDir dir;
    std::vector<std::vector<XValue>> rows;
    for (int i = 0; i < lines; ++i) {
        rows.push_back(rowOf(i));
    }
    QString mask = QStringLiteral("ZRST|");
    for (int f = 0; f < kFields; ++f) {
        mask += QString::fromLatin1(kFieldNames[f]) + u'|';
    }
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    const auto r = bench::alternate<QByteArray>(
        rounds,
        [&] {
            treasury::m_class_fk_import o(nullptr, vars, answers);
            o.Init(XValue(dir.path()));
            o.file_create(XValue(), XValue(), XValue(), XValue("ours.txt"));
            for (const auto& row : rows) {
                o._str_to_file(1, row, mask);
            }
            o.file_close();
            return digestOf(dir.path() + "/ours.txt");
        },
        [&] {
            QFile f(dir.path() + "/direct.txt");
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            for (const auto& row : rows) {
                QString line = QStringLiteral("ZRST|");
                for (int c = 0; c < kFields; ++c) {
                    const XValue& v = row[std::size_t(c)];
                    if (c % 4 == 1) {
                        line += v.money().toString();
                    } else if (c % 4 == 2) {
                        line += v.date().toString(QStringLiteral("dd.MM.yyyy"));
                    } else {
                        line += QString(v.text())
                                    .replace(u'№', u'N')
                                    .replace(QStringLiteral("  "), QStringLiteral(" "));
                    }
                    line += u'|';
                }
                line += QStringLiteral("\r\n");
                f.write(codepage::toCp1251Replacing(line));
            }
            f.close();
            return digestOf(dir.path() + "/direct.txt");
        });
    std::printf("%d lines of %d fields\n", lines, kFields);
    bench::print("exchange file lines", "the line writer", "the bytes built directly", r);
    return r.agree ? 0 : 1;
}
