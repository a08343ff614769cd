#include "treasury/engine/file_name.h"

#include "platform/ui/ui.h"

#include <QDir>

namespace vorn::treasury {

namespace {

bool isSequenceCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
}

// One sequence character counted on: after "9" comes "A", after "Z" "0" again.
QChar nextCharacter(QChar c, bool& carried) {
    carried = false;
    if (c == u'9') {
        return u'A';
    }
    if (c == u'Z') {
        carried = true;
        return u'0';
    }
    return QChar(char16_t(c.unicode() + 1));
}

// A part of a name as the folder's name filter reads it: each character that the filter takes
// as a wildcard or as the start of a set stands in a set of its own, and so only for itself.
QString literalInFilter(const QString& part) {
    QString out;
    for (QChar c : part) {
        if (c == u'*' || c == u'?' || c == u'[') {
            out += u'[' + QString(c) + u']';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

QChar dayLetter(int day) {
    return day < 10 ? QChar(u'0' + day) : QChar(char16_t(day + 55));
}

QString fileNamePart(const QString& code) {
    QString out = code;
    for (QChar& c : out) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' ||
            c == u'<' || c == u'>' || c == u'|' || c.unicode() < 32) {
            c = u'_';
        }
    }
    return out;
}

QChar monthLetter(int month) {
    return month < 10 ? QChar(u'0' + month) : QChar(char16_t(u'A' + month - 10));
}

void CFileName::Init(const QString& folder, const QString& extension, const QString& code,
                     const QDate& date) {
    m_cpatchfile = folder;
    m_cextension = extension;
    m_ckod_orgrp = code;
    m_ddate = date.isValid() ? date : workingDate_;
}

QString CFileName::сGetFileName() {
    const QString extension = m_cextension.trimmed();
    const QString head = m_ckod_orgrp + dayLetter(m_ddate.day());
    QString tail = QLatin1Char('.') + extension;
    if (extension.size() < 3) {
        tail += monthLetter(m_ddate.month());
    }
    const QString highest =
        сGetCount(literalInFilter(head) + QLatin1Char('*') + literalInFilter(tail));
    if (highest == QLatin1String("ZZ")) {
        // Counting on would come round to 00 and then to names the folder already holds.
        ui_.messageBox(QStringLiteral("Все номера файлов за день заняты (до ZZ): ") + head +
                           QStringLiteral("??") + tail,
                       ui::kOk | ui::kIconStop, QStringLiteral("Ошибка"));
        return {};
    }
    return head + сAddCount(highest) + tail;
}

QString CFileName::сGetCount(const QString& pattern) {
    // The folder is listed where it is: the process's current folder is never changed.
    QDir folder(m_cpatchfile.isEmpty() ? QStringLiteral(".") : m_cpatchfile);
    while (!folder.exists() || !folder.isReadable()) {
        const int answer = ui_.messageBox(
            QStringLiteral("Пожалуйста вставте дискету, или убедитесь что путь введённый вами путь "
                           "правильный\r          Повторить попытку ?"),
            ui::kYesNo | ui::kIconQuestion, QStringLiteral("Путь введён неправильно..."));
        if (answer != ui::kAnswerYes) {
            return QStringLiteral("00");
        }
        folder.refresh();
    }
    // Every name the folder holds counts, a link that leads nowhere too.
    const QStringList names = folder.entryList(
        {pattern}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // The sequence stands right after the code and the day letter (the 7th and 8th
    // characters for the five-character codes the callers pass).
    const qsizetype at = m_ckod_orgrp.size() + 1;
    QString highest = QStringLiteral("00");
    for (const QString& name : names) {
        const QString upper = name.toUpper();
        if (upper.size() < at + 2 || !isSequenceCharacter(upper[at]) ||
            !isSequenceCharacter(upper[at + 1])) {
            continue;  // a name that only the wildcard matched counts for nothing
        }
        highest = сСompareCount(upper.mid(at, 2), highest);
    }
    return highest;
}

QString CFileName::сСompareCount(const QString& a, const QString& b) {
    if (a[0] != b[0]) {
        return a[0] > b[0] ? a : b;
    }
    return a[1] > b[1] ? a : b;
}

QString CFileName::сAddCount(const QString& sequence) {
    bool carried = false;
    const QChar second = nextCharacter(sequence[1], carried);
    QChar first = sequence[0];
    if (carried) {
        first = nextCharacter(first, carried);
    }
    return QString(first) + second;
}

}  // namespace vorn::treasury
