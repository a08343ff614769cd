#include "platform/dbf/dbf.h"

#include "platform/codepage/codepage.h"
#include "platform/db/fixed.h"
#include "platform/paths.h"
#include "platform/write_refusal.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace vorn::dbf {
namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr int kBacklinkSize = 263;  // Visual FoxPro keeps the database container's name here
constexpr char kTerminator = 0x0D;
constexpr char kEof = 0x1A;
constexpr unsigned char kRussianWindows = 0xC9;  // the language driver of code page 1251

quint32 le32(const char* p) {
    auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}
quint16 le16(const char* p) {
    auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint16(u[0] | u[1] << 8);
}
quint32 be32(const char* p) {
    auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | quint32(u[3]);
}
quint16 be16(const char* p) {
    auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint16(u[0] << 8 | u[1]);
}
void putLe32(char* p, quint32 v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = char((v >> (8 * i)) & 0xFF);
    }
}
void putLe16(char* p, quint16 v) {
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}

bool isVisualFoxPro(int version) {
    return version == 0x30 || version == 0x31 || version == 0x32;
}
bool usesFpt(int version) {
    return isVisualFoxPro(version) || version == 0xF5 || version == 0xFB;
}
bool knownVersion(int v) {
    switch (v) {
        case 0x02:
        case 0x03:
        case 0x30:
        case 0x31:
        case 0x32:
        case 0x43:
        case 0x63:
        case 0x83:
        case 0x8B:
        case 0xCB:
        case 0xF5:
        case 0xFB:
            return true;
        default:
            return false;
    }
}

bool isMemoType(const Field& f, int version) {
    switch (f.type) {
        case 'M':
        case 'G':
        case 'P':
        case 'W':
            return true;
        case 'B':
            return !isVisualFoxPro(version) && f.length == 10;
        default:
            return false;
    }
}

// Types the reader knows, with the lengths that their binary forms need.
bool knownType(const Field& f, int version, QString* why) {
    auto need = [&](int len) {
        if (f.length != len) {
            *why = QStringLiteral("поле %1 типа %2 длиной %3 (ожидалось %4)")
                       .arg(f.name, QChar(f.type))
                       .arg(f.length)
                       .arg(len);
            return false;
        }
        return true;
    };
    switch (f.type) {
        case 'C':
        case 'N':
        case 'F':
            return true;
        case 'D':
            return need(8);
        case 'L':
            return need(1);
        case 'I':
            return need(4);
        case 'O':
        case 'Y':
        case 'T':
        case '@':
            return need(8);
        case 'B':
            if (isVisualFoxPro(version)) {
                return need(8);
            }
            if (f.length == 8 || f.length == 10) {
                return true;
            }
            return need(8);
        case 'M':
        case 'G':
        case 'P':
        case 'W':
            if (f.length == 4 || f.length == 10) {
                return true;
            }
            return need(10);
        default:
            *why = QStringLiteral("поле %1 неизвестного типа \"%2\"")
                       .arg(f.name, QString::fromLatin1(&f.type, 1));
            return false;
    }
}

QString decodeText(const QByteArray& bytes) {
    return codepage::fromCp1251(bytes);
}

const QRegularExpression& fieldNamePattern() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,9}$"));
    return re;
}

}  // namespace

QString Error::text() const {
    return QStringLiteral("Файл %1: %2").arg(file, message);
}

Table::~Table() = default;

bool Table::fail(Error* error, const QString& message, int number) const {
    if (error) {
        *error = Error{path_, message, number};
    }
    return false;
}

int Table::fieldIndex(QStringView name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

std::unique_ptr<Table> Table::open(const QString& path, Error* error, bool writable,
                                   const Limits& limits) {
    std::unique_ptr<Table> t(new Table);
    t->path_ = path;
    t->limits_ = limits;
    t->file_ = std::make_unique<QFile>(path);
    if (!QFileInfo::exists(path)) {
        t->fail(error, QStringLiteral("файл не найден"), 1);
        return nullptr;
    }
    // A table written in place writes straight to the file: what the disk refused is known at
    // the write that it refused, and nothing is left in a buffer to reach the file later, when
    // the record it belongs to has been taken back.
    if (!t->file_->open(writable ? QIODevice::ReadWrite | QIODevice::Unbuffered
                                 : QIODevice::ReadOnly)) {
        t->fail(error, QStringLiteral("нет доступа к файлу (%1)").arg(t->file_->errorString()),
                1705);
        return nullptr;
    }
    if (!t->readHeader(error)) {
        return nullptr;
    }
    return t;
}

bool Table::readHeader(Error* error) {
    fileSize_ = file_->size();
    if (fileSize_ < kHeaderSize) {
        return fail(error,
                    QStringLiteral("файл короче заголовка таблицы (%1 байт)").arg(fileSize_));
    }
    file_->seek(0);
    QByteArray h = file_->read(kHeaderSize);
    if (h.size() != kHeaderSize) {
        return fail(error, QStringLiteral("не удалось прочитать заголовок"));
    }
    version_ = static_cast<unsigned char>(h[0]);
    if (!knownVersion(version_)) {
        return fail(error, QStringLiteral("неизвестный формат таблицы (версия 0x%1)")
                               .arg(version_, 2, 16, QLatin1Char('0')));
    }
    count_ = le32(h.constData() + 4);
    headerLength_ = le16(h.constData() + 8);
    recordLength_ = le16(h.constData() + 10);
    ldid_ = static_cast<unsigned char>(h[29]);
    if (headerLength_ < kHeaderSize + kDescriptorSize + 1 || headerLength_ > fileSize_) {
        return fail(error, QStringLiteral("длина заголовка %1 не соответствует файлу длиной %2")
                               .arg(headerLength_)
                               .arg(fileSize_));
    }
    QByteArray d = file_->read(headerLength_ - kHeaderSize);
    if (d.size() != headerLength_ - kHeaderSize) {
        return fail(error, QStringLiteral("не удалось прочитать описание полей"));
    }
    int descriptorsEnd = 0;  // just past the terminator
    int offset = 1;          // the deleted mark comes first
    int nextNullBit = 0;
    fields_.clear();
    offsets_.clear();
    nullBits_.clear();
    nullFlagsField_ = -1;
    for (int pos = 0; pos < d.size(); pos += kDescriptorSize) {
        if (d[pos] == kTerminator) {
            descriptorsEnd = kHeaderSize + pos + 1;
            break;
        }
        if (pos + kDescriptorSize > d.size()) {
            break;
        }
        const char* p = d.constData() + pos;
        Field f;
        int nameLen = 0;
        while (nameLen < 11 && p[nameLen] != 0) {
            ++nameLen;
        }
        f.name = decodeText(QByteArray(p, nameLen)).trimmed();
        f.type = char(std::toupper(static_cast<unsigned char>(p[11])));
        f.length = static_cast<unsigned char>(p[16]);
        f.decimals = static_cast<unsigned char>(p[17]);
        unsigned char flags = static_cast<unsigned char>(p[18]);
        if (f.length == 0) {
            return fail(error, QStringLiteral("поле %1 нулевой длины").arg(f.name));
        }
        if (isVisualFoxPro(version_) && f.type == '0') {
            // The hidden null marks; read with the record, never shown as a field.
            nullFlagsField_ = offset;
            nullFlagsLength_ = f.length;
            offset += f.length;
            continue;
        }
        QString why;
        if (!knownType(f, version_, &why)) {
            return fail(error, why);
        }
        // Only numbers spend their length on the decimals: a double keeps its eight bytes
        // whatever it shows, and some writers keep the high byte of a long character field
        // there.
        if ((f.type == 'N' || f.type == 'F') && f.decimals >= f.length) {
            return fail(error, QStringLiteral("поле %1: знаков после запятой %2 при длине поля %3")
                                   .arg(f.name)
                                   .arg(f.decimals)
                                   .arg(f.length));
        }
        f.nullable = isVisualFoxPro(version_) && (flags & 0x02);
        fields_.push_back(f);
        offsets_.push_back(offset);
        nullBits_.push_back(f.nullable ? nextNullBit++ : -1);
        offset += f.length;
    }
    if (descriptorsEnd == 0) {
        return fail(error, QStringLiteral("описание полей не завершено"));
    }
    // Past the terminator a header holds at most the database container's name that Visual
    // FoxPro keeps there and a filler byte that some writers add; records that begin further
    // on are a header length gone wrong.
    if (headerLength_ - descriptorsEnd > kBacklinkSize + 1) {
        return fail(error,
                    QStringLiteral("длина заголовка %1 байт, а описание полей кончается на %2")
                        .arg(headerLength_)
                        .arg(descriptorsEnd));
    }
    if (fields_.empty()) {
        return fail(error, QStringLiteral("в таблице нет полей"));
    }
    if (offset != recordLength_) {
        return fail(error, QStringLiteral("длина записи в заголовке %1, а по описанию полей %2")
                               .arg(recordLength_)
                               .arg(offset));
    }
    if (nextNullBit > 0 && (nullFlagsField_ < 0 || nextNullBit > nullFlagsLength_ * 8)) {
        return fail(error, QStringLiteral("нет отметок пустых значений для полей, где они нужны"));
    }
    return checkSize(error);
}

// The records fill the file to its end, with at most the end mark after them. Rows beyond
// the header's count are refused as a cut file is: the next append would write over the
// first of them, and a reader would never see them.
bool Table::checkSize(Error* error) {
    fileSize_ = file_->size();
    const qint64 needed = qint64(headerLength_) + qint64(count_) * recordLength_;
    if (fileSize_ == needed) {
        return true;
    }
    if (fileSize_ == needed + 1) {
        char last = 0;
        if (file_->seek(needed) && file_->getChar(&last) && last == kEof) {
            return true;
        }
    }
    const qint64 rows = (fileSize_ - headerLength_) / recordLength_;
    if (fileSize_ < needed) {
        return fail(error, QStringLiteral("файл обрезан: в заголовке %1 записей, в файле %2")
                               .arg(count_)
                               .arg(rows));
    }
    if (rows > qint64(count_)) {
        return fail(error, QStringLiteral("в файле %1 записей, а в заголовке учтены только %2")
                               .arg(rows)
                               .arg(count_));
    }
    return fail(error, QStringLiteral("длина файла %1 байт не соответствует заголовку: %2 "
                                      "записей по %3 байт после заголовка в %4 байт")
                           .arg(fileSize_)
                           .arg(count_)
                           .arg(recordLength_)
                           .arg(headerLength_));
}

bool Table::openMemo(Error* error) {
    if (memoOpened_) {
        return memo_ != nullptr || fail(error, QStringLiteral("нет файла memo-полей"));
    }
    memoOpened_ = true;
    QFileInfo info(path_);
    memoIsFpt_ = usesFpt(version_);
    QString base = info.completeBaseName();
    QString wanted = base + (memoIsFpt_ ? QStringLiteral(".fpt") : QStringLiteral(".dbt"));
    QString memoPath = paths::findIgnoringCase(info.absolutePath(), wanted);
    if (memoPath.isEmpty()) {
        // A writer that names its memo file by the other convention.
        QString other = base + (memoIsFpt_ ? QStringLiteral(".dbt") : QStringLiteral(".fpt"));
        memoPath = paths::findIgnoringCase(info.absolutePath(), other);
        if (!memoPath.isEmpty()) {
            memoIsFpt_ = !memoIsFpt_;
        }
    }
    if (memoPath.isEmpty()) {
        return fail(error, QStringLiteral("нет файла memo-полей %1").arg(wanted));
    }
    auto memo = std::make_unique<QFile>(memoPath);
    if (!memo->open(QIODevice::ReadOnly)) {
        return fail(error, QStringLiteral("нет доступа к файлу memo-полей %1").arg(memoPath));
    }
    QByteArray h = memo->read(32);
    if (h.size() < 32) {
        return fail(error, QStringLiteral("файл memo-полей %1 короче заголовка").arg(memoPath));
    }
    if (memoIsFpt_) {
        memoBlockSize_ = be16(h.constData() + 6);
        if (memoBlockSize_ == 0) {
            memoBlockSize_ = 1;
        }
    } else {
        quint16 bs = le16(h.constData() + 20);  // dBASE IV; dBASE III leaves it 0
        memoBlockSize_ = (bs == 0 || bs > 32768 || version_ == 0x83) ? 512 : bs;
    }
    memo_ = std::move(memo);
    return true;
}

std::optional<db::Value> Table::readMemo(quint32 block, bool binary, quint32 index, const Field& f,
                                         Error* error) {
    if (block == 0) {
        return db::Value(binary ? db::Value(QByteArray()) : db::Value(QString()));
    }
    if (!openMemo(error)) {
        return std::nullopt;
    }
    auto where = [&](const QString& what) {
        fail(error, QStringLiteral("запись %1, поле %2: %3").arg(index + 1).arg(f.name, what));
        return std::nullopt;
    };
    qint64 size = memo_->size();
    qint64 start = qint64(block) * memoBlockSize_;
    if (start >= size) {
        return where(QStringLiteral("ссылка на блок %1 за концом файла memo-полей").arg(block));
    }
    memo_->seek(start);
    QByteArray data;
    if (memoIsFpt_) {
        QByteArray h = memo_->read(8);
        if (h.size() < 8) {
            return where(QStringLiteral("блок memo обрезан"));
        }
        quint32 type = be32(h.constData());
        qint64 len = be32(h.constData() + 4);
        if (len > limits_.maxMemoBytes) {
            return where(QStringLiteral("memo длиной %1 байт больше допустимого").arg(len));
        }
        if (start + 8 + len > size) {
            return where(QStringLiteral("memo длиной %1 байт выходит за конец файла").arg(len));
        }
        data = memo_->read(len);
        binary = binary || type != 1;
    } else {
        QByteArray h = memo_->read(8);
        if (h.size() == 8 && static_cast<unsigned char>(h[0]) == 0xFF &&
            static_cast<unsigned char>(h[1]) == 0xFF && h[2] == 0x08 && h[3] == 0x00) {
            qint64 len = qint64(le32(h.constData() + 4)) - 8;  // the length counts its 8 bytes
            if (len < 0 || len > limits_.maxMemoBytes) {
                return where(QStringLiteral("неверная длина memo %1").arg(len));
            }
            if (start + 8 + len > size) {
                return where(QStringLiteral("memo длиной %1 байт выходит за конец файла").arg(len));
            }
            data = memo_->read(len);
        } else {
            // dBASE III: the text runs to its end mark (or the end of the file).
            memo_->seek(start);
            while (!memo_->atEnd()) {
                QByteArray chunk = memo_->read(512);
                qsizetype end = chunk.indexOf(kEof);
                if (end >= 0) {
                    data += chunk.left(end);
                    break;
                }
                data += chunk;
                if (data.size() > limits_.maxMemoBytes) {
                    return where(QStringLiteral("memo больше допустимого размера"));
                }
            }
        }
    }
    if (binary) {
        return db::Value(data);
    }
    return db::Value(decodeText(data));
}

bool Table::decode(const QByteArray& raw, quint32 index, Record& record, Error* error,
                   const std::vector<int>* only) {
    record.clear();
    record.reserve(fields_.size());
    if (only) {
        // The fields asked for alone; the others stay null in their places.
        record.resize(fields_.size());
        Record one;
        for (int i : *only) {
            if (!decodeField(raw, index, std::size_t(i), one, error)) {
                return false;
            }
            record[std::size_t(i)] = std::move(one.back());
            one.clear();
        }
        return true;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!decodeField(raw, index, i, record, error)) {
            return false;
        }
    }
    return true;
}

bool Table::decodeField(const QByteArray& raw, quint32 index, std::size_t i, Record& record,
                        Error* error) {
    auto bad = [&](const Field& f, const QString& what) {
        return fail(error,
                    QStringLiteral("запись %1, поле %2: %3").arg(index + 1).arg(f.name, what));
    };
    {
        const Field& f = fields_[i];
        const char* p = raw.constData() + offsets_[i];
        const QByteArray bytes = QByteArray::fromRawData(p, f.length);
        if (nullBits_[i] >= 0) {
            int bit = nullBits_[i];
            auto flags = static_cast<unsigned char>(raw[nullFlagsField_ + bit / 8]);
            if (flags & (1 << (bit % 8))) {
                record.emplace_back();
                return true;
            }
        }
        if (isMemoType(f, version_)) {
            quint32 block = 0;
            if (f.length == 4) {
                block = le32(p);
            } else {
                QByteArray digits = bytes.trimmed();
                bool ok = true;
                block = digits.isEmpty() ? 0 : digits.toUInt(&ok);
                if (!ok) {
                    return bad(f, QStringLiteral("неверная ссылка на memo \"%1\"")
                                      .arg(QString::fromLatin1(digits)));
                }
            }
            bool binary = f.type != 'M';
            auto v = readMemo(block, binary, index, f, error);
            if (!v) {
                return false;
            }
            record.push_back(*v);
            return true;
        }
        switch (f.type) {
            case 'C': {
                // Trailing blanks go before the text is decoded: most fields are mostly blank.
                qsizetype n = bytes.size();
                while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == '\0')) {
                    --n;
                }
                record.emplace_back(decodeText(QByteArray::fromRawData(p, n)));
                break;
            }
            case 'N':
            case 'F': {
                QByteArray t = bytes.trimmed();
                t.replace(',', '.');
                if (t.isEmpty()) {
                    record.emplace_back();
                    break;
                }
                bool ok = false;
                if (!t.contains('.') && !t.contains('e') && !t.contains('E')) {
                    qlonglong n = t.toLongLong(&ok);
                    if (ok) {
                        record.emplace_back(n);
                        break;
                    }
                }
                double x = t.toDouble(&ok);
                // "nan" and "inf" read as numbers, but no amount or count is either, and the
                // database would keep them as no value at all.
                if (!ok || !std::isfinite(x)) {
                    return bad(f, QStringLiteral("\"%1\" не число").arg(QString::fromLatin1(t)));
                }
                record.emplace_back(x);
                break;
            }
            case 'D': {
                QByteArray t = bytes.trimmed();
                if (t.isEmpty() || t == "00000000") {
                    record.emplace_back(QDate());
                    break;
                }
                QDate d = QDate::fromString(QString::fromLatin1(t), QStringLiteral("yyyyMMdd"));
                if (!d.isValid()) {
                    return bad(f, QStringLiteral("\"%1\" не дата").arg(QString::fromLatin1(t)));
                }
                record.emplace_back(d);
                break;
            }
            case 'L':
                switch (bytes[0]) {
                    case 'T':
                    case 't':
                    case 'Y':
                    case 'y':
                        record.emplace_back(true);
                        break;
                    case 'F':
                    case 'f':
                    case 'N':
                    case 'n':
                        record.emplace_back(false);
                        break;
                    default:
                        record.emplace_back();
                }
                break;
            case 'I':
                record.emplace_back(qint32(le32(p)));
                break;
            case 'B':
            case 'O': {
                double x;
                static_assert(sizeof(double) == 8);
                quint64 u = quint64(le32(p)) | quint64(le32(p + 4)) << 32;
                std::memcpy(&x, &u, 8);
                if (!std::isfinite(x)) {
                    return bad(f, QStringLiteral("не число"));
                }
                record.emplace_back(x);
                break;
            }
            case 'Y': {
                qint64 u = qint64(quint64(le32(p)) | quint64(le32(p + 4)) << 32);
                record.emplace_back(double(u) / 10000.0);
                break;
            }
            case 'T':
            case '@': {
                quint32 julian = le32(p);
                quint32 ms = le32(p + 4);
                if (julian == 0 || bytes.trimmed().isEmpty()) {
                    record.emplace_back(QDateTime());
                    break;
                }
                QDate d = QDate::fromJulianDay(julian);
                QTime t = QTime::fromMSecsSinceStartOfDay(int(ms % 86400000u));
                if (!d.isValid()) {
                    return bad(f, QStringLiteral("неверная дата-время"));
                }
                record.emplace_back(QDateTime(d, t));
                break;
            }
            default:
                return bad(f, QStringLiteral("неизвестный тип"));
        }
    }
    return true;
}

bool Table::read(quint32 index, Record& record, bool* deleted, Error* error) {
    if (index >= count_) {
        return fail(error,
                    QStringLiteral("нет записи %1, в таблице их %2").arg(index + 1).arg(count_));
    }
    file_->seek(qint64(headerLength_) + qint64(index) * recordLength_);
    QByteArray raw = file_->read(recordLength_);
    if (raw.size() != recordLength_) {
        return fail(error, QStringLiteral("запись %1 обрезана").arg(index + 1));
    }
    if (deleted) {
        *deleted = raw[0] == '*';
    }
    return decode(raw, index, record, error);
}

qint64 heldBytes(const Record& record) {
    qint64 bytes = qint64(sizeof(Record)) + qint64(record.size() * sizeof(db::Value));
    for (const db::Value& v : record) {
        if (v.isText()) {
            // The text's own block: its header and its characters.
            bytes += 32 + 2 * std::get<QString>(v.storage()).size();
        } else if (v.isBlob()) {
            bytes += 32 + std::get<QByteArray>(v.storage()).size();
        }
    }
    return bytes;
}

bool Table::forEach(const std::function<bool(quint32 index, Record& record)>& each, Error* error,
                    const std::vector<int>* only) {
    // Re-read the count: another program may have appended since the table was opened.
    if (!readHeader(error)) {
        return false;
    }
    // Records are read a block at a time: one read of the file for some hundreds of them.
    const quint32 perBlock = quint32(std::max(1, (1 << 20) / std::max(1, recordLength_)));
    Record r;
    for (quint32 first = 0; first < count_; first += perBlock) {
        const quint32 n = std::min(perBlock, count_ - first);
        if (!file_->seek(qint64(headerLength_) + qint64(first) * recordLength_)) {
            return fail(error, QStringLiteral("запись %1 обрезана").arg(first + 1));
        }
        const QByteArray block = file_->read(qint64(n) * recordLength_);
        if (block.size() != qint64(n) * recordLength_) {
            return fail(error, QStringLiteral("запись %1 обрезана")
                                   .arg(first + quint32(block.size() / recordLength_) + 1));
        }
        for (quint32 k = 0; k < n; ++k) {
            const QByteArray raw = QByteArray::fromRawData(
                block.constData() + qsizetype(k) * recordLength_, recordLength_);
            if (raw[0] == '*') {
                continue;
            }
            if (!decode(raw, first + k, r, error, only)) {
                return false;
            }
            if (!each(first + k, r)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<std::vector<Record>> Table::readAll(Error* error) {
    if (!readHeader(error)) {
        return std::nullopt;
    }
    // The values alone of the counted records, before any text: a table that cannot fit is
    // refused without reading it.
    const qint64 least =
        qint64(count_) * qint64(sizeof(Record) + fields_.size() * sizeof(db::Value));
    auto tooLarge = [&] {
        fail(error, QStringLiteral("таблица из %1 записей слишком велика, чтобы прочитать её "
                                   "целиком (больше %2 МБ в памяти)")
                        .arg(count_)
                        .arg(limits_.maxHeldBytes >> 20));
        return std::nullopt;
    };
    if (least > limits_.maxHeldBytes) {
        return tooLarge();
    }
    std::vector<Record> out;
    qint64 held = 0;
    bool over = false;
    const bool read = forEach(
        [&](quint32, Record& r) {
            held += heldBytes(r);
            if (held > limits_.maxHeldBytes) {
                over = true;
                return false;
            }
            out.push_back(std::move(r));
            return true;
        },
        error);
    if (over) {
        return tooLarge();
    }
    if (!read) {
        return std::nullopt;
    }
    return out;
}

namespace {

// A value the writer refuses is named by its record as well as its field, as the reader
// names what it cannot read: a table of many records is otherwise searched by hand for the
// one value that stopped it.
bool ofRecord(Error* error, quint32 index) {
    if (error) {
        error->message =
            QStringLiteral("запись %1, %2").arg(QString::number(index + 1), error->message);
    }
    return false;
}

}  // namespace

bool Table::encodeField(const Field& f, const db::Value& v, QByteArray& out, Error* error) const {
    auto bad = [&](const QString& what) {
        return fail(error, QStringLiteral("поле %1: %2").arg(f.name, what), 0);
    };
    switch (f.type) {
        case 'C': {
            auto r = codepage::toCp1251(v.text());
            if (!r.ok) {
                return bad(r.errorText());
            }
            QByteArray b = r.bytes.left(f.length);
            b.append(QByteArray(f.length - b.size(), ' '));
            out += b;
            return true;
        }
        case 'N':
        case 'F': {
            QByteArray t;
            if (!v.isNull() && !(v.isText() && v.text().trimmed().isEmpty())) {
                std::int64_t units = 0;
                // Numbers are scaled to whole units in 64 bits: 10^18 is the last power
                // that fits, and a value that the scaling would wrap round cannot fit the
                // field anyway.
                if (f.decimals > 18) {
                    return bad(QStringLiteral("слишком много знаков после запятой"));
                }
                if (v.isInteger()) {
                    if (__builtin_mul_overflow(v.integer(), fixed_detail::pow10(f.decimals),
                                               &units)) {
                        return bad(QStringLiteral("число %1 не помещается в %2 знаков")
                                       .arg(v.integer())
                                       .arg(f.length));
                    }
                } else if (v.isReal()) {
                    if (f.decimals > 9) {
                        return bad(QStringLiteral("слишком много знаков после запятой"));
                    }
                    units = std::llround(roundHalfAway(v.real(), f.decimals) *
                                         double(fixed_detail::pow10(f.decimals)));
                } else if (auto u = fixed_detail::parseUnits(v.text(), f.decimals)) {
                    units = *u;
                } else {
                    return bad(QStringLiteral("\"%1\" не число").arg(v.text()));
                }
                t = fixed_detail::unitsToText(units, f.decimals, QLatin1Char('.')).toLatin1();
            }
            if (t.size() > f.length) {
                return bad(QStringLiteral("число %1 не помещается в %2 знаков")
                               .arg(QString::fromLatin1(t))
                               .arg(f.length));
            }
            out += QByteArray(f.length - t.size(), ' ') + t;
            return true;
        }
        case 'D': {
            if (v.isNull() || v.text().isEmpty()) {
                out += QByteArray(8, ' ');
                return true;
            }
            QDate d = v.date();
            if (!d.isValid()) {
                return bad(QStringLiteral("\"%1\" не дата").arg(v.text()));
            }
            out += d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            return true;
        }
        case 'L': {
            if (v.isNull()) {
                out += '?';
                return true;
            }
            bool b;
            if (v.isText()) {
                QString t = v.text().trimmed().toUpper();
                b = t == QLatin1String(".T.") || t == QLatin1String("T") || t == QLatin1String("Y");
            } else {
                b = v.logical();
            }
            out += b ? 'T' : 'F';
            return true;
        }
        case 'I': {
            std::int64_t n = v.isNull() ? 0 : v.integer();
            if (n < INT32_MIN || n > INT32_MAX) {
                return bad(QStringLiteral("число %1 вне пределов целого поля").arg(n));
            }
            char b[4];
            putLe32(b, quint32(qint32(n)));
            out.append(b, 4);
            return true;
        }
        case 'B': {
            if (!isVisualFoxPro(version_)) {
                break;
            }
            double x = v.isNull() ? 0.0 : v.real();
            quint64 u;
            std::memcpy(&u, &x, 8);
            char b[8];
            putLe32(b, quint32(u));
            putLe32(b + 4, quint32(u >> 32));
            out.append(b, 8);
            return true;
        }
        case 'T': {
            char b[8] = {0, 0, 0, 0, 0, 0, 0, 0};
            if (!v.isNull() && !v.text().isEmpty()) {
                QDateTime t = v.dateTime();
                if (!t.isValid()) {
                    return bad(QStringLiteral("\"%1\" не дата-время").arg(v.text()));
                }
                putLe32(b, quint32(t.date().toJulianDay()));
                putLe32(b + 4, quint32(t.time().msecsSinceStartOfDay()));
            }
            out.append(b, 8);
            return true;
        }
        default:
            break;
    }
    return bad(QStringLiteral("поля типа %1 не записываются").arg(QChar(f.type)));
}

bool Table::create(const QString& path, const std::vector<Field>& fields,
                   const std::vector<Record>& records, Error* error) {
    Table t;
    t.path_ = path;
    if (fields.empty()) {
        return t.fail(error, QStringLiteral("у таблицы нет полей"), 0);
    }
    bool foxpro = false;
    int recordLength = 1;
    for (const Field& f : fields) {
        if (!fieldNamePattern().match(f.name).hasMatch()) {
            return t.fail(error, QStringLiteral("недопустимое имя поля \"%1\"").arg(f.name), 0);
        }
        int expected = 0;
        switch (f.type) {
            case 'C':
                if (f.length < 1 || f.length > 254) {
                    return t.fail(error,
                                  QStringLiteral("поле %1: длина %2").arg(f.name).arg(f.length), 0);
                }
                break;
            case 'N':
            case 'F':
                if (f.length < 1 || f.length > 20 || f.decimals < 0 || f.decimals > 9 ||
                    (f.decimals > 0 && f.decimals > f.length - 2)) {
                    return t.fail(error,
                                  QStringLiteral("поле %1: длина %2.%3")
                                      .arg(f.name)
                                      .arg(f.length)
                                      .arg(f.decimals),
                                  0);
                }
                break;
            case 'D':
                expected = 8;
                break;
            case 'L':
                expected = 1;
                break;
            case 'I':
                expected = 4;
                foxpro = true;
                break;
            case 'B':
            case 'T':
                expected = 8;
                foxpro = true;
                break;
            default:
                return t.fail(error,
                              QStringLiteral("поля типа %1 не записываются").arg(QChar(f.type)), 0);
        }
        if (expected && f.length != expected) {
            return t.fail(error,
                          QStringLiteral("поле %1 типа %2 должно иметь длину %3")
                              .arg(f.name, QChar(f.type))
                              .arg(expected),
                          0);
        }
        recordLength += f.length;
    }
    if (recordLength > 65535) {
        return t.fail(error, QStringLiteral("запись длиннее 65535 байт"), 0);
    }
    // Files with only the dBASE III types stay dBASE III, which every reader opens; the
    // binary types need the Visual FoxPro layout.
    t.version_ = foxpro ? 0x30 : 0x03;
    t.fields_ = fields;
    int headerLength =
        kHeaderSize + kDescriptorSize * int(fields.size()) + 1 + (foxpro ? kBacklinkSize : 0);
    QByteArray out(headerLength, '\0');
    QDate today = QDate::currentDate();
    out[0] = char(t.version_);
    out[1] = char(today.year() - 1900);
    out[2] = char(today.month());
    out[3] = char(today.day());
    putLe32(out.data() + 4, quint32(records.size()));
    putLe16(out.data() + 8, quint16(headerLength));
    putLe16(out.data() + 10, quint16(recordLength));
    out[29] = char(kRussianWindows);
    int offset = 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        char* p = out.data() + kHeaderSize + kDescriptorSize * int(i);
        QByteArray name = fields[i].name.toUpper().toLatin1();
        std::memcpy(p, name.constData(), name.size());
        p[11] = fields[i].type;
        if (foxpro) {
            putLe32(p + 12, quint32(offset));
        }
        p[16] = char(fields[i].length);
        p[17] = char(fields[i].type == 'N' || fields[i].type == 'F' || fields[i].type == 'B'
                         ? fields[i].decimals
                         : 0);
        offset += fields[i].length;
    }
    out[kHeaderSize + kDescriptorSize * int(fields.size())] = kTerminator;
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (records[r].size() != fields.size()) {
            return t.fail(error,
                          QStringLiteral("в записи %1 %2 значений, а полей %3")
                              .arg(r + 1)
                              .arg(records[r].size())
                              .arg(fields.size()),
                          0);
        }
        out += ' ';
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!t.encodeField(fields[i], records[r][i], out, error)) {
                return ofRecord(error, quint32(r));
            }
        }
    }
    out += kEof;
    // Flushed before the commit: a buffer that the disk did not take whole is a write that
    // failed, which the commit alone lets pass.
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.flush() || !f.commit()) {
        return t.fail(error,
                      QStringLiteral("не удалось записать файл (%1)")
                          .arg(paths::writeRefusal(errno, f.errorString())),
                      1705);
    }
    return true;
}

bool Table::touchHeader(Error* error) {
    QDate today = QDate::currentDate();
    char h[8];
    h[0] = char(version_);
    h[1] = char(today.year() - 1900);
    h[2] = char(today.month());
    h[3] = char(today.day());
    putLe32(h + 4, count_);
    if (!file_->seek(0) || file_->write(h, 8) != 8) {
        return fail(error, QStringLiteral("не удалось записать заголовок"), 1705);
    }
    return true;
}

bool Table::update(quint32 index, int field, const db::Value& value, Error* error) {
    if (!(file_->openMode() & QIODevice::WriteOnly)) {
        return fail(error, QStringLiteral("таблица открыта только для чтения"));
    }
    if (index >= count_ || field < 0 || field >= int(fields_.size())) {
        return fail(error,
                    QStringLiteral("нет записи %1 или поля %2").arg(index + 1).arg(field + 1));
    }
    const Field& f = fields_[field];
    if (isMemoType(f, version_)) {
        return fail(error, QStringLiteral("поле %1: memo-поля не записываются").arg(f.name));
    }
    QByteArray bytes;
    if (!encodeField(f, value, bytes, error)) {
        return ofRecord(error, index);
    }
    qint64 start = qint64(headerLength_) + qint64(index) * recordLength_;
    if (!file_->seek(start + offsets_[field]) || file_->write(bytes) != bytes.size()) {
        return fail(error, QStringLiteral("не удалось записать запись %1").arg(index + 1));
    }
    if (nullBits_[field] >= 0) {
        int bit = nullBits_[field];
        qint64 at = start + nullFlagsField_ + bit / 8;
        file_->seek(at);
        QByteArray b = file_->read(1);
        unsigned char flags = b.isEmpty() ? 0 : static_cast<unsigned char>(b[0]);
        flags = value.isNull() ? (flags | (1 << (bit % 8))) : (flags & ~(1 << (bit % 8)));
        file_->seek(at);
        file_->write(reinterpret_cast<const char*>(&flags), 1);
    }
    return touchHeader(error) && file_->flush();
}

bool Table::append(const Record& record, Error* error) {
    if (!(file_->openMode() & QIODevice::WriteOnly)) {
        return fail(error, QStringLiteral("таблица открыта только для чтения"));
    }
    if (record.size() != fields_.size()) {
        return fail(error, QStringLiteral("в записи %1 значений, а полей %2")
                               .arg(record.size())
                               .arg(fields_.size()));
    }
    // The count may have grown in another program since this table was opened.
    if (!file_->seek(0)) {
        return fail(error, QStringLiteral("не удалось прочитать заголовок"));
    }
    QByteArray h = file_->read(kHeaderSize);
    if (h.size() == kHeaderSize) {
        count_ = le32(h.constData() + 4);
    }
    if (!checkSize(error)) {
        return false;
    }
    QByteArray raw(recordLength_, ' ');
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        QByteArray bytes;
        if (isMemoType(f, version_)) {
            if (!record[i].isNull() && !record[i].text().isEmpty()) {
                return fail(error,
                            QStringLiteral("поле %1: memo-поля не записываются").arg(f.name));
            }
            bytes = f.length == 4 ? QByteArray(4, '\0') : QByteArray(f.length, ' ');
        } else if (!encodeField(f, record[i], bytes, error)) {
            return ofRecord(error, count_);
        }
        raw.replace(offsets_[i], f.length, bytes);
    }
    if (nullFlagsField_ >= 0) {
        QByteArray flags(nullFlagsLength_, '\0');
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (nullBits_[i] >= 0 && record[i].isNull()) {
                flags[nullBits_[i] / 8] = char(flags[nullBits_[i] / 8] | (1 << (nullBits_[i] % 8)));
            }
        }
        raw.replace(nullFlagsField_, nullFlagsLength_, flags);
    }
    qint64 start = qint64(headerLength_) + qint64(count_) * recordLength_;
    raw += kEof;
    // A record that the disk took in part, or that the header does not count, would leave a
    // table that no reader opens: the file is put back as it was.
    const qint64 sizeBefore = file_->size();
    const quint32 countBefore = count_;
    auto takeBack = [&] {
        file_->resize(sizeBefore);
        if (sizeBefore > start && file_->seek(start)) {
            file_->write(&kEof, 1);
        }
        if (h.size() == kHeaderSize && file_->seek(0)) {
            file_->write(h.constData(), 8);
        }
        count_ = countBefore;
        fileSize_ = file_->size();
    };
    if (!file_->seek(start) || file_->write(raw) != raw.size()) {
        takeBack();
        return fail(error, QStringLiteral("не удалось дописать запись"), 1705);
    }
    ++count_;
    if (!touchHeader(error) || !file_->flush()) {
        takeBack();
        return false;
    }
    fileSize_ = std::max(fileSize_, start + raw.size());
    return true;
}

bool Table::setDeleted(quint32 index, bool deleted, Error* error) {
    if (!(file_->openMode() & QIODevice::WriteOnly) || index >= count_) {
        return fail(error, QStringLiteral("нельзя отметить запись %1").arg(index + 1));
    }
    char mark = deleted ? '*' : ' ';
    if (!file_->seek(qint64(headerLength_) + qint64(index) * recordLength_) ||
        file_->write(&mark, 1) != 1) {
        return fail(error, QStringLiteral("не удалось отметить запись %1").arg(index + 1));
    }
    return touchHeader(error) && file_->flush();
}

QString fieldName(const QString& column) {
    return column.left(10).toLower();
}

Field fieldFor(const db::Column& c) {
    const QString name = fieldName(c.name);
    switch (c.type) {
        case db::ColumnType::Char:
            return Field::C(name, qBound(1, c.width, 254));
        case db::ColumnType::Int:
        case db::ColumnType::AutoInt:
            return Field::I(name);
        case db::ColumnType::Num:
            return Field::N(name, 18, c.decimals);
        case db::ColumnType::Date:
            return Field::D(name);
        case db::ColumnType::DateTime:
            return Field::T(name);
        case db::ColumnType::Logical:
            return Field::L(name);
        case db::ColumnType::Memo:
            break;
    }
    return Field::C(name, 254);
}

}  // namespace vorn::dbf
