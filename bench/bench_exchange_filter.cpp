// The field filter over a written exchange file of about 20 MB: one line kind dropped and four
// fields blanked, beside one plain pass that copies the lines and cuts the same fields out of
// each one it splits.
//   build/bin/bench_exchange_filter                     about 20 MB, 3 rounds
//   build/bin/bench_exchange_filter --megabytes 2       a quick look

#include "bench_support.h"
#include "platform/ui/scriptedui.h"
#include "shell/services/public_vars.h"
#include "treasury/engine/fk_import.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <cstdio>

using namespace vorn;
using shell::XValue;

namespace {

QString fileOf(qsizetype size) {
    QString text;
    text.reserve(size + 200);
    text += QStringLiteral("FK|TX00000|kestro||\r\nFROM|3|00012345|Школа|\r\nTO|1234|УФК|\r\n");
    for (int n = 0; text.size() < size; ++n) {
        text += QStringLiteral(
                    "ZR|%1|%2.00|03123456789|Получатель %1|40702810|044525225|"
                    "Назначение платежа по договору %1|\r\n")
                    .arg(n)
                    .arg(n * 7);
        for (int s = 0; s < 3; ++s) {
            text += QStringLiteral("ZRST|0312|07020000000|%1|244|%2.50|Строка %3|\r\n")
                        .arg(s)
                        .arg(n + s)
                        .arg(n);
        }
        text += QStringLiteral("ZRDOC|%1|01.02.2024|Договор|\r\n").arg(n);
    }
    return text;
}

QByteArray digestOf(const QString& text) {
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * 2),
        QCryptographicHash::Sha1);
}

// The same filter written out for this file's layout alone.
QString copied(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QStringView line : QStringView(text).split(QStringLiteral("\r\n"))) {
        if (line.isEmpty()) {
            continue;
        }
        const QList<QStringView> fields = line.split(u'|');
        const QStringView tag = fields.front();
        if (tag == u"ZRDOC") {
            continue;
        }
        const bool zr = tag == u"ZR";
        const bool zrst = tag == u"ZRST";
        for (qsizetype k = 0; k < fields.size(); ++k) {
            if (k > 0) {
                out += u'|';
            }
            const bool blank = (zr && (k == 2 || k == 5)) || (zrst && (k == 1 || k == 3));
            if (!blank) {
                out += fields[k];
            }
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const qsizetype megabytes = bench::option(argc, argv, "--megabytes", 20);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    // Characters of code page 1251 are one byte each in the file.
    const QString text = fileOf(megabytes * 1024 * 1024);
    ui::ScriptedUi answers;
    shell::PublicVars vars;
    treasury::m_class_fk_import o(nullptr, vars, answers);
    for (const char* tag : {"FK", "FROM", "TO", "ZR", "ZRST", "ZRDOC"}) {
        o.teg_tables.tags.push_back({QString::fromLatin1(tag), 1, {}, {}});
    }
    o.set_teg_check(XValue(1), XValue(6), XValue(true));
    o.set_teg_check(XValue("ZR"), XValue(2), XValue(true));
    o.set_teg_check(XValue("ZR"), XValue(5), XValue(true));
    o.set_teg_check(XValue("ZRST"), XValue(1), XValue(true));
    o.set_teg_check(XValue("ZRST"), XValue(3), XValue(true));
    const XValue input(text);
    const auto r = bench::alternate<QByteArray>(
        rounds, [&] { return digestOf(o.set_filter_text(input)); },
        [&] { return digestOf(copied(text)); });
    std::printf("%lld characters, five marks\n", static_cast<long long>(text.size()));
    bench::print("field filter", "the filter", "one pass copying the lines", r);
    return r.agree ? 0 : 1;
}
