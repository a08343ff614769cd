#include "output/journal_print.h"

#include "output/asset_forms.h"
#include "output/single_forms.h"
#include "output/writeoff.h"
#include "shell/services/session.h"

namespace vorn::output {

namespace {

bool oneOf(const QString& kind, const QStringList& kinds) {
    return kinds.contains(kind);
}

grids::SelectArray rows(std::initializer_list<std::pair<const char*, const char*>> items) {
    grids::SelectArray out;
    for (const auto& [code, caption] : items) {
        out.push_back(
            {QString::fromLatin1(code), QStringLiteral("   ") + QString::fromUtf8(caption)});
    }
    return out;
}

}  // namespace

PrintTarget printTarget(const QString& koddok) {
    const QString k = koddok.trimmed();
    if (oneOf(k, {"31", "32", "92"})) {
        return PrintTarget::Invoice;
    }
    if (k == u"24") {
        return PrintTarget::CashRequest;
    }
    if (oneOf(k, {"41", "42", "43", "46", "47", "51", "90"})) {
        return PrintTarget::FormMenu;
    }
    if (k == u"61") {
        return PrintTarget::Correction;
    }
    if (k == u"40") {
        return PrintTarget::AdvanceReport;
    }
    if (k == u"38") {
        return PrintTarget::Memorial;
    }
    if (oneOf(k, {"33", "34", "35"})) {
        return PrintTarget::Requisitions;
    }
    if (oneOf(k, {"01", "22", "26"})) {
        return PrintTarget::CashReceipt;
    }
    if (oneOf(k, {"02", "23", "27"})) {
        return PrintTarget::CashOut;
    }
    if (k == u"21") {
        return PrintTarget::PaymentOrder;
    }
    return PrintTarget::Nothing;
}

grids::SelectArray formMenu(const QString& koddok) {
    const QString k = koddok.trimmed();
    if (k == u"90") {
        return rows({{"6", "Накладная-требование (Ф-0504204)"},
                     {"20", "Накладная на отпуск материалов на сторону (Ф-0504205)"},
                     {"19", "Накладная-требование (Ф-0504234)"},
                     {"21", "Арм. карточка (книга)(Ф-0504206)"}});
    }
    if (k == u"51") {
        return rows({{"3", "Извещение (Ф-0504805) в ред. Приказа 69н"},
                     {"7", "Извещение (Ф-0504805) (2-й вариант)"}});
    }
    if (!oneOf(k, {"41", "42", "43", "46", "47"})) {
        return {};
    }
    return rows({
        {"1", "Акт о приеме-передаче объектов нефинансовых активов (Ф-0504101) на 1-м листе"},
        {"30", "Акт о приеме-передаче объектов нефинансовых активов (Ф-0504101) на 2-х листах"},
        {"32", "Акт о приеме-передаче объектов нефинансовых активов (Ф-0504101) с кол-вом"},
        {"3", "Извещение (Ф-0504805) в ред. Приказа 69н"},
        {"7", "Извещение (Ф-0504805) (2-й вариант)"},
        {"4", "Акт о приеме-передаче ТМЦ (свободная форма)"},
        {"6", "Накладная-требование (Ф-0504204)"},
        {"20", "Накладная на отпуск материалов на сторону (Ф-0504205)"},
        {"19", "Накладная-требование (Ф-0504234)"},
        {"31", "Акт о списании материальных запасов (Ф-0504230)"},
        {"9", "Акт о списании мягкого и хоз.инвентаря (Ф-0504143)"},
        {"10", "Ведомость выдачи материалов v1"},
        {"11", "Ведомость выдачи материалов v2 (Ф-0504210)"},
        {"12", "Ведомость выдачи материалов v3"},
        {"13", "Акт о списани, кроме транспортных средств (Ф-0504104)"},
        {"14", "Акт о списании транспортного средства (Ф-0504105)"},
        {"15", "Акт о списании объектов ОС-4 (Б)"},
        {"16", "Акт о списании объектов ОС-4а (Б) (авто)"},
        {"17", "Акт о списании групп объектов ОС-4б (Ф-0306033)"},
        {"29", "Акт о списании библиотечного фонда (Ф-0504144)"},
        {"21", "Арм. карточка (книга)(Ф-0504206)"},
    });
}

grids::form_select_any_arr formMenuDialog(const QString& koddok) {
    return grids::form_select_any_arr({}, {}, formMenu(koddok), 2, QStringLiteral("0,600"),
                                      QStringLiteral("1"), 380);
}

bool isFrameCode(const QString& code) {
    return !templateOf(code).isEmpty();
}

void JournalPrint::cmdPrint(std::int64_t counter) {
    if (counter == 0) {
        return;
    }
    const std::optional<JournalDocument> doc = readDocument(session_.database(), counter);
    if (!doc) {
        return;
    }
    switch (printTarget(doc->koddok)) {
        case PrintTarget::Invoice:
            if (windows_.form_viddok_sfak) {
                windows_.form_viddok_sfak(counter);
            }
            return;
        case PrintTarget::CashRequest:
            if (windows_.form_print_24_zr) {
                windows_.form_print_24_zr(counter, false, {}, {}, {});
            }
            return;
        case PrintTarget::AdvanceReport:
            if (windows_.form_viddok_avans) {
                windows_.form_viddok_avans(counter);
            }
            return;
        case PrintTarget::FormMenu: {
            grids::form_select_any_arr menu = formMenuDialog(doc->koddok);
            const std::optional<QString> code = choose_ ? choose_(menu) : std::nullopt;
            if (!code || code->isEmpty()) {
                return;
            }
            if (isFrameCode(*code)) {
                printForm(*doc, *code);
            } else if (isWriteOffCode(*code)) {
                printWriteOff(session_, *doc, *code);
            }
            return;
        }
        case PrintTarget::Correction:
            exportForm(session_, *doc, {}, FrameHeader{}, correctionCertificate(session_, *doc));
            return;
        case PrintTarget::Memorial:
            exportForm(session_, *doc, {}, FrameHeader{}, memorialOrder(session_, *doc));
            return;
        case PrintTarget::Requisitions: {
            grids::form_select_any_arr menu = stockMenuDialog();
            const std::optional<QString> code = choose_ ? choose_(menu) : std::nullopt;
            if (!code || code->isEmpty()) {
                return;
            }
            if (*code == u"3") {
                if (windows_.form_viddok_sfak) {
                    windows_.form_viddok_sfak(counter);
                }
                return;
            }
            if (const std::optional<FormContent> form = stockForm(session_, *doc, *code)) {
                exportForm(session_, *doc, {}, FrameHeader{}, *form);
            }
            return;
        }
        case PrintTarget::CashReceipt:
        case PrintTarget::CashOut:
        case PrintTarget::PaymentOrder:
            // The values live as long as the window: they are handed to it, not kept.
            if (windows_.cash) {
                windows_.cash(documents::EditorPrint::cashForm(doc->koddok), counter,
                              platPor(session_, *doc));
            }
            return;
        case PrintTarget::Nothing:
            return;
    }
}

shell::ExcelResult JournalPrint::printForm(const JournalDocument& doc, const QString& code) {
    const FrameHeader header = frameHeader(session_, doc, code);
    const std::optional<FormContent> content = assetForm(session_, doc, header, code);
    if (!content) {
        return {};
    }
    return exportForm(session_, doc, code, header, *content);
}

}  // namespace vorn::output
