/*
 * Writes a payment's amount into its purpose text, moves templates between the table plpor_sh and
 * PaymentTemplate, and runs the dialog that names a template before it is stored. Reading joins
 * the two purpose columns into one text and storing splits it again, so callers handle a single
 * purpose. The naming touches no table itself: it learns of a taken name through a callback and
 * returns the overwrite flag that storeTemplate takes. The queries by name compare it trimmed on
 * both sides.
 */
#include "cashdocs/payment/payment_templates.h"

#include "cashdocs/payment/payment_order.h"

namespace vorn::cashdocs {
namespace {

// Takes the ASCII figures alone; QChar::isDigit would also accept digits of other scripts.
bool digit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

// Scans the figures after the first "=", letting one other character of whatever kind pass as the
// separator, and replaces that stretch. With 1234.56, "НДС=10-00, прочее" becomes "НДС=1234-56,
// прочее", while "НДС=10, прочее" becomes "НДС=1234, прочее", because a blank and not a figure
// follows the comma.
QString writeAmount(const QString& purpose, Money amount) {
    const qsizetype eq = purpose.indexOf(QLatin1Char('='));
    if (eq < 0) {
        return purpose;
    }
    const qsizetype from = eq + 1;
    qsizetype at = from;
    std::optional<QChar> separator;
    while (at < purpose.size()) {
        const QChar c = purpose.at(at);
        if (digit(c)) {
            ++at;
            continue;
        }
        if (!separator) {
            separator = c;
            ++at;
            continue;
        }
        break;
    }
    // A separator with no figure after it belongs to the text, not to the amount.
    if (separator && at < purpose.size() && purpose.at(at - 1) == *separator &&
        !digit(purpose.at(at))) {
        separator.reset();
        --at;
    }
    // No figures were found, as in "=abc", where the letter first taken for a separator has been
    // given back.
    if (at == from) {
        return purpose;
    }
    // The sign is dropped, so the purpose shows the size of the amount. Kopecks keep two digits: 5
    // is written as 05.
    const std::int64_t units = amount.units() < 0 ? -amount.units() : amount.units();
    QString figures = QString::number(units / 100);
    if (separator) {
        figures += *separator + QStringLiteral("%1").arg(units % 100, 2, 10, QLatin1Char('0'));
    }
    return purpose.left(from) + figures + purpose.mid(at);
}

// A failed query and a key without a row look the same to the caller: nothing comes back.
std::optional<PaymentTemplate> readTemplate(db::Database& db, std::int64_t c_tab) {
    auto rows = db.query(u"SELECT * FROM plpor_sh WHERE c_tab = ?", {qlonglong(c_tab)});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const db::Row r = (*rows)[0];
    PaymentTemplate t;
    t.im = r["im"].text().trimmed();
    t.vpl = r["vpl"].text();
    t.vidpl = r["vidpl"].text();
    t.opl = r["opl"].text();
    t.n101 = r["n101"].text().trimmed();
    t.n104 = r["n104"].text();
    t.n105 = r["n105"].text();
    t.n106 = r["n106"].text().trimmed();
    t.n107 = r["n107"].text();
    t.n108 = r["n108"].text();
    t.n109 = r["n109"].text();
    t.n110 = r["n110"].text().trimmed();
    t.withnul = r["withnul"].text() == u"1";
    t.purpose = joinPurpose(r["naznplat1"].text(), r["naznplat2"].text());
    return t;
}

// Where several rows bear the name, the lowest key is returned.
std::int64_t templateNamed(db::Database& db, const QString& name) {
    const auto key = db.scalar(
        u"SELECT c_tab FROM plpor_sh WHERE trim(im) = ? ORDER BY c_tab LIMIT 1", {name.trimmed()});
    return key ? key->integer() : 0;
}

bool storeTemplate(db::Database& db, const PaymentTemplate& t, bool overwrite) {
    // Blanks are cut from the end before the split, so none of them counts towards the two
    // columns.
    QString purpose = t.purpose;
    while (purpose.endsWith(QLatin1Char(' '))) {
        purpose.chop(1);
    }
    const auto [head, rest] = splitPurpose(purpose);
    auto trimLeading = [](const QString& s) {
        qsizetype i = 0;
        while (i < s.size() && s.at(i).isSpace()) {
            ++i;
        }
        return s.mid(i);
    };
    std::vector<std::pair<QString, db::Value>> values{
        {"vpl", t.vpl},
        {"vidpl", t.vidpl},
        {"opl", t.opl},
        {"n101", trimLeading(t.n101)},
        {"n106", trimLeading(t.n106)},
        {"n110", trimLeading(t.n110)},
        {"n104", t.n104},
        {"n105", t.n105},
        {"n107", t.n107},
        {"n108", t.n108},
        {"n109", t.n109},
        {"withnul", t.withnul ? QStringLiteral("1") : QString()},
        {"naznplat1", head},
        {"naznplat2", rest},
    };
    // The update finds its row by the trimmed name, so no key is needed and the stored name stays
    // as it is. If several rows bear that name, all of them take the values.
    if (overwrite) {
        return db.update(u"plpor_sh", values, u"trim(im) = ?", {t.im.trimmed()});
    }
    values.insert(values.begin(), {"im", t.im.trimmed()});
    return db.insert(u"plpor_sh", values);
}

std::optional<TemplateName> nameTemplate(
    ui::Ui& ui, QString& m_NewString,
    const std::function<std::optional<QString>(const QString&)>& ask,
    const std::function<bool(const QString&)>& exists, DuplicateName duplicate) {
    // Kept from before the first dialog, because m_NewString takes on whatever is typed. It
    // decides what an empty answer means: after a blank starting text the saving ends, after a
    // suggested name the dialog comes back.
    const QString noted = m_NewString;
    const QString info = QStringLiteral(" Информация");
    for (;;) {
        const std::optional<QString> typed = ask(m_NewString);
        // Esc leaves m_NewString at the text of the round before.
        if (!typed) {
            return std::nullopt;
        }
        m_NewString = *typed;
        const QString name = typed->trimmed();
        if (name.isEmpty()) {
            if (noted.trimmed().isEmpty()) {
                ui.messageBox(QStringLiteral("Ничего не введено."), ui::kOk + ui::kIconInformation,
                              info);
                return std::nullopt;
            }
            ui.messageBox(QStringLiteral("Введите хоть что-нибудь."),
                          ui::kOk + ui::kIconInformation, info);
            continue;
        }
        // A name the column cannot hold whole is refused, not stored cut: the dialog opens
        // again on the text typed.
        if (name.size() > kTemplateNameWidth) {
            ui.messageBox(QStringLiteral("Имя шаблона не может быть длиннее %1 знаков.")
                              .arg(kTemplateNameWidth),
                          ui::kOk | ui::kIconExclamation, QStringLiteral(" Внимание"));
            continue;
        }
        if (exists(name) && duplicate == DuplicateName::AskAgain) {
            ui.messageBox(QStringLiteral("Такое Наименование уже существует."),
                          ui::kOk + ui::kIconInformation, info);
            continue;
        }
        if (exists(name)) {
            const QString question = QStringLiteral(
                "Такое Наименование уже существует.\n\nПерезаписать старый шаблон текущими "
                "данными ? или ввести новое название шаблона ?\n\n\"Да\"    -  "
                "Перезаписать.\n\"Нет\"  -  Ввести новое название.");
            // "Нет" is the default button, so a bare Enter overwrites nothing. An answer other
            // than "Да" goes back to the name dialog.
            if (ui.messageBox(question, ui::kYesNo + ui::kIconQuestion + ui::kDefault2,
                              QStringLiteral(" Выбор")) == ui::kAnswerYes) {
                return TemplateName{name, true};
            }
            continue;
        }
        return TemplateName{name, false};
    }
}

}  // namespace vorn::cashdocs
