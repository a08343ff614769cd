#include "reporting/update_notice.h"

#include "platform/xml/xml_reader.h"

#include <QFile>
#include <QTime>

namespace vorn::reporting {

bool otuvRunsCheck(qint64 otuv) {
    const QString written = QStringLiteral("%1").arg(otuv, 2);
    return written.size() == 2 && written.endsWith(QLatin1Char('1'));
}

QString comparedProgramName(const QDate& today) {
    const int year = today.month() == 1 ? today.year() - 1 : today.year();
    return QStringLiteral("rkch%1").arg(year % 100, 2, 10, QLatin1Char('0')) +
           QLatin1String("1.exe");
}

QString digitGroups(const QString& number) {
    QString digits = number.trimmed();
    QString sign;
    if (digits.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        digits.remove(0, 1);
    }
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += QLatin1Char(' ');
        }
        out += digits[i];
    }
    return sign + out;
}

namespace {

QDate descriptorDate(const QString& text) {
    return QDate(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.mid(0, 2).toInt());
}

// Hours, minutes and seconds at their positions; a blank or missing part counts as zero.
QTime partsTime(const QString& text) {
    const QTime t(text.mid(0, 2).trimmed().toInt(), text.mid(3, 2).trimmed().toInt(),
                  text.mid(6, 2).trimmed().toInt());
    return t.isValid() ? t : QTime(0, 0);
}

void readEntry(const xml::Element& file, DescriptorEntry& entry) {
    for (const xml::Element& c : file.children()) {
        const QString name = c.name();
        if (name == QLatin1String("Version")) {
            entry.version = c.text();
        } else if (name == QLatin1String("Size")) {
            entry.size = c.text();
        } else if (name == QLatin1String("Date")) {
            entry.date = c.text();
        } else if (name == QLatin1String("Time")) {
            entry.time = c.text();
        }
    }
}

}  // namespace

std::optional<Descriptor> readDescriptor(const QString& path, const QString& programName,
                                         QString* error) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && f.read(1 << 20).contains(QByteArrayLiteral("<!DOCTYPE"))) {
        if (error) {
            *error = QStringLiteral("%1: объявление типа документа не принимается").arg(path);
        }
        return std::nullopt;
    }
    f.close();
    const auto doc = xml::Document::load(path, error, xml::LoadLimits{1 << 20});
    if (!doc) {
        return std::nullopt;
    }
    Descriptor d;
    for (const xml::Element& section : doc->select(QStringLiteral("/Settings/Sections/Section"))) {
        if (section.attribute("name") != QStringLiteral("VornPlusOtchet")) {
            continue;
        }
        for (const xml::Element& file : section.child("Files").children()) {
            if (file.name() != QLatin1String("File")) {
                continue;
            }
            const auto name = file.attribute("name");
            if (name == programName) {
                readEntry(file, d.program);
            } else if (name == QStringLiteral("VornNew.zip")) {
                readEntry(file, d.archive);
            }
        }
        const xml::Element description = section.child("Description");
        if (!d.description && !description.isNull()) {
            d.description = description.text();
        }
    }
    return d;
}

std::optional<QString> updateNotice(const Descriptor& d, const QDateTime& local, QString* error) {
    const QDate published = descriptorDate(d.program.date);
    const QDate localDate = local.isValid() ? local.date() : published;
    const QString localTime =
        local.isValid() ? local.time().toString(QStringLiteral("HH:mm:ss")) : QString(8, u' ');
    const bool possible =
        published.isValid() && localDate.isValid() &&
        ((localTime < d.program.time && localDate == published) || localDate < published);
    if (!possible) {
        return std::nullopt;
    }
    if (!d.description) {
        if (error) {
            *error = QStringLiteral("в описании обновления нет элемента Description");
        }
        return std::nullopt;
    }
    const QDateTime publishedAt(published, partsTime(d.program.time));
    const QDateTime localAt(localDate, partsTime(localTime));
    if (localAt.secsTo(publishedAt) <= 60) {
        return std::nullopt;
    }
    return QStringLiteral("Доступно обновление от ") + d.program.date + QStringLiteral("  ") +
           d.program.time + QLatin1Char('\r') + QStringLiteral("Размер архива VornNew.zip  ") +
           digitGroups(QString::number(qint64(d.archive.size.trimmed().toDouble()))) +
           QStringLiteral(" байт.") + QLatin1Char('\r') + *d.description;
}

QString descriptorErrorText(int number, const QString& message) {
    return QStringLiteral("error №: %1 message: %2 !!!").arg(number).arg(message);
}

}  // namespace vorn::reporting
