/*
 * Holds the fields of one table_bank row while it is edited and writes them back. A key of 0
 * stands for a new bank; a positive key loads the row and takes a stamp of it, which cmdSave
 * checks before updating. cmdSelect can fill the fields from a DBF classifier: pickBank returns a
 * BIK, and fillFrom looks it up in the file. Nothing reaches table_bank before cmdSave, which
 * leaves the saved row's key in m_return_value.
 */
#include "reference/form_bank_edit.h"

#include "platform/dbf/dbf.h"
#include "platform/paths.h"
#include "shell/services/cls_org.h"

#include <QFileInfo>

namespace vorn::reference {

form_bank_edit::form_bank_edit(db::Database& db, shell::cls_Org& oorg, ui::Ui& ui,
                               std::int64_t lCounter)
    : db_(db), oorg_(oorg), ui_(ui), save_counter_(lCounter > 0 ? lCounter : 0) {
    if (save_counter_ == 0) {
        return;
    }
    // The stamp is taken before the fields are read. A change made by someone else between the two
    // reads then differs from the stamp; in the opposite order it would be stamped as known while
    // the form showed the old values.
    read_ = shell::RecordStamp(
        db_, {{QStringLiteral("SELECT * FROM table_bank WHERE c_tab = ?"), {save_counter_}}});
    // The indexes 0 to 7 below follow the order of this column list, so the two must change
    // together.
    auto rows = db_.query(
        u"SELECT kod, im, bik, korsch, bregion, okpo, adress, bank_name "
        u"FROM table_bank WHERE c_tab = ?",
        {save_counter_});
    if (!rows || rows->empty()) {
        return;
    }
    const auto r = (*rows)[0];
    txtKod = r[0].text();
    txtIm = r[1].text();
    txtBik = r[2].text();
    txtKorsch = r[3].text();
    txtBregion = r[4].text();
    txtOkpo = r[5].text();
    txtAdress = r[6].text();
    txtBankName = r[7].text();
}

QString form_bank_edit::classifierPath() {
    return paths::local(QStringLiteral("add-ons\\tables\\tbl_fullb.dbf"));
}

// The returned function keeps references to db, ui and window, so all three must outlive it. `at`
// is copied and asked at each opening, which places the window by the position at that moment.
std::function<std::optional<QString>(const QString&, const QString&)> form_bank_edit::pickIn(
    db::Database& db, ui::Ui& ui, controls::RecordLookup& window, std::function<QPoint()> at) {
    return [&db, &ui, &window, at](const QString& classifier,
                                   const QString& bik) -> std::optional<QString> {
        dbf::Error error;
        auto table = dbf::Table::open(classifier, &error);
        auto rows = table ? table->readAll(&error) : std::nullopt;
        // Covers both a file that did not open and one that could not be read; `error` was passed
        // to both calls.
        if (!rows) {
            ui.messageBox(error.text(), ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
            return std::nullopt;
        }
        struct Column {
            const char* field;
            int width;
            const char* header;
            const char* order;
            const char* mask;
        };
        // The order here is also the order of the cursor's columns and of the INSERT's values. The
        // statement has six placeholders after the 0 for fl_def, so a column added here needs one
        // more there.
        static const Column columns[] = {
            {"bik", 10, "БИК", "bik", "9999999999"},
            {"bregion", 60, "Регион", "bregion,im", ""},
            {"im", 254, "Наименование", "im,bik", ""},
            {"korsch", 20, "кор. счет", "korsch", "99999999999999999999"},
            {"okpo", 9, "ОКПО", "okpo,bik", "999999999"},
            {"adress", 150, "Адрес", "adress,bik", ""},
        };
        db::TableDef layout;
        layout.columns.push_back(db::col::L("fl_def"));
        std::vector<int> from;
        controls::ColumnCells cells;
        for (const Column& c : columns) {
            layout.columns.push_back(db::col::C(QString::fromUtf8(c.field), c.width));
            from.push_back(table->fieldIndex(QString::fromUtf8(c.field)));
            cells.push_back({QString::fromUtf8(c.field),
                             QString::fromUtf8(c.header),
                             {},
                             QString::fromUtf8(c.order),
                             QStringLiteral("1"),
                             QString::fromUtf8(c.mask)});
        }
        const QString cursor = db.nextCursorName(QStringLiteral("tmp_fullb_"));
        if (!db.createCursor(cursor, layout)) {
            return std::nullopt;
        }
        const QString insert = QStringLiteral("INSERT INTO temp.%1 VALUES (0, ?, ?, ?, ?, ?, ?)")
                                   .arg(db::Database::quoteName(cursor));
        {
            // One transaction for the whole load spares a commit per row, and the inner block ends
            // it before the window opens and waits for the user.
            db::Transaction t(db);
            for (const dbf::Record& r : *rows) {
                db::Args args;
                for (int f : from) {
                    // A field the file lacks has a negative index and is loaded as empty text,
                    // which keeps the number of arguments at six.
                    args.push_back(f < 0 ? QString() : r[std::size_t(f)].text());
                }
                db.exec(insert, args);
            }
            t.commit();
        }
        controls::RecordLookupRequest request;
        request.book.save_caption = QStringLiteral(" Справочник банков (полный)");
        request.book.save_array(std::move(cells));
        request.book.save_keyfield = QStringLiteral("bik");
        request.book.save_fieldim = QStringLiteral("im");
        request.book.save_table = cursor;
        request.book.save_order = QStringLiteral("bik");
        request.book.save_value = bik.trimmed();
        const QPoint p = at ? at() : QPoint();
        request.top = p.y();
        request.left = p.x();
        const auto chosen = window.choose(request);
        // The cursor is dropped before the answer is examined, so a choice and a cancel both clean
        // it up.
        db.dropCursor(cursor);
        if (!chosen || chosen->isNull() || chosen->text().trimmed().isEmpty()) {
            return std::nullopt;
        }
        return chosen->text().trimmed();
    };
}

// Only the BIK comes back from the choice, so the file is read again for the other fields. Both
// sides are compared trimmed, since DBF text is padded with blanks, and the first match wins.
// Without a match the fields keep their values.
bool form_bank_edit::fillFrom(const QString& classifier, const QString& bik) {
    dbf::Error error;
    auto table = dbf::Table::open(classifier, &error);
    if (!table) {
        ui_.messageBox(error.text(), ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return false;
    }
    const int fBik = table->fieldIndex(u"bik");
    const int fRegion = table->fieldIndex(u"bregion");
    const int fIm = table->fieldIndex(u"im");
    const int fKorsch = table->fieldIndex(u"korsch");
    const int fOkpo = table->fieldIndex(u"okpo");
    const int fAdress = table->fieldIndex(u"adress");
    auto rows = table->readAll(&error);
    // The search cannot work without the bik field; any other missing field gives empty text
    // through `at`.
    if (fBik < 0 || !rows) {
        return false;
    }
    auto at = [](const dbf::Record& r, int f) {
        return f < 0 ? QString() : r[std::size_t(f)].text().trimmed();
    };
    for (const dbf::Record& r : *rows) {
        if (at(r, fBik) != bik.trimmed()) {
            continue;
        }
        txtBik = at(r, fBik);
        txtBregion = at(r, fRegion);
        txtKorsch = at(r, fKorsch);
        txtOkpo = at(r, fOkpo);
        txtAdress = at(r, fAdress);
        txtBankName = at(r, fIm);
        // Name "Банк" with region "Томск" gives "Банк Г. Томск"; with no region the name stands
        // alone.
        txtIm =
            txtBregion.isEmpty() ? txtBankName : txtBankName + QStringLiteral(" Г. ") + txtBregion;
        return true;
    }
    return false;
}

void form_bank_edit::cmdSelect() {
    const QString classifier = classifierPath();
    if (!QFileInfo(classifier).isFile()) {
        ui_.messageBox(QStringLiteral("Общий классификатор банков не найден."),
                       ui::kOk + ui::kIconInformation, QStringLiteral(" Информация"));
        return;
    }
    const auto bik = pickBank ? pickBank(classifier, txtBik) : std::nullopt;
    if (bik && fillFrom(classifier, *bik)) {
        // txtKod is the one field fillFrom leaves untouched, so the user continues there.
        focus_ = Field::Kod;
    }
}

bool form_bank_edit::cmdSave() {
    // The test trims, but the text is stored as typed.
    if (txtIm.trimmed().isEmpty()) {
        ui_.messageBox(QStringLiteral("Введите хотябы наименование."),
                       ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
        focus_ = Field::Im;
        return false;
    }
    const std::vector<std::pair<QString, db::Value>> values = {
        {"kod", txtKod},         {"im", txtIm},
        {"bik", txtBik},         {"korsch", txtKorsch},
        {"bregion", txtBregion}, {"okpo", txtOkpo},
        {"adress", txtAdress},   {"bank_name", txtBankName}};
    if (save_counter_ == 0) {
        if (!db_.insert(u"table_bank", values)) {
            return false;
        }
        // The hook runs between the insert and the reading of the key, so it is called even if no
        // key is then obtained.
        if (afterInsert) {
            afterInsert();
        }
        // The key of the row this connection inserted, not the largest: another workstation
        // may add a bank at the same moment.
        const std::int64_t key =
            oorg_.iGetIdNew(QStringLiteral("table_bank"), QStringLiteral("c_tab"));
        if (key <= 0) {
            return false;
        }
        m_return_value = key;
        return true;
    }
    // The stamp check and the update share one transaction, so that the row cannot change between
    // them. The early returns below leave it uncommitted.
    db::Transaction t(db_);
    if (!t.isActive()) {
        return false;
    }
    if (read_.refuses(t, ui_)) {
        return false;
    }
    if (!db_.update(u"table_bank", values, u"c_tab = ?", {save_counter_}) || !t.commit()) {
        return false;
    }
    // The stamp now has to describe the row as just saved; with the old one, a second save from
    // the same form would be refused because of its own first save.
    read_.retake();
    m_return_value = save_counter_;
    return true;
}

}  // namespace vorn::reference
