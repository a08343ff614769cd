#include "documents/editor_print.h"

#include "documents/reference_card.h"
#include "shell/services/session.h"

namespace vorn::documents {
namespace {

bool oneOf(const QString& kind, std::initializer_list<const char*> kinds) {
    for (const char* k : kinds) {
        if (kind == QLatin1String(k)) {
            return true;
        }
    }
    return false;
}

bool receipt(const QString& kind) {
    return oneOf(kind, {"01", "22", "26"});
}

bool disbursement(const QString& kind) {
    return oneOf(kind, {"02", "23", "27"});
}

}  // namespace

QString EditorPrint::printTable(const QString& koddok) {
    const QString kind = koddok.trimmed();
    if (kind == u"21") {
        return QStringLiteral("tplat");
    }
    if (disbursement(kind)) {
        return QStringLiteral("table_viddok_rko");
    }
    if (receipt(kind)) {
        return QStringLiteral("table_viddok_pko");
    }
    return {};
}

QString EditorPrint::cashForm(const QString& koddok) {
    const QString kind = koddok.trimmed();
    if (kind == u"21") {
        return QStringLiteral("form_viddok_platpor");
    }
    if (disbursement(kind)) {
        return QStringLiteral("form_viddok_rko");
    }
    if (receipt(kind)) {
        return QStringLiteral("form_viddok_pko");
    }
    return {};
}

PlatPor EditorPrint::platPor() const {
    db::Database& db = session_.database();
    const QString list = db::Database::quoteName(kOperationList);
    PlatPor p;
    p.m_PlatPor_ndp = form_.header.numdok.trimmed();
    p.m_PlatPor_ddp = form_.header.datecreate;
    // Off-balance accounts have three characters and are no part of a payment.
    if (auto sum = db.scalar(
            QStringLiteral("SELECT vsum(sumop) FROM %1 WHERE length(trim(schd)) > 6").arg(list))) {
        p.m_PlatPor_sumpl = sum->money();
    }
    auto group = db.query(QStringLiteral("SELECT schd, schk, kspad, kodad, kspak, kodak FROM %1 "
                                         "GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6 "
                                         "LIMIT 1")
                              .arg(list));
    if (!group || group->empty()) {
        return p;
    }
    const auto g = (*group)[0];
    p.m_PlatPor_schd = g[0].text();
    p.m_PlatPor_schk = g[1].text();
    const QString kind = form_.header.koddok.trimmed();
    if (disbursement(kind)) {
        p.m_PlatPor_give = analyticItemName(session_, g[2].text(), g[3].text());
    } else if (receipt(kind)) {
        p.m_PlatPor_give = analyticItemName(session_, g[4].text(), g[5].text());
    } else {
        p.m_PlatPor_give = QString();
    }
    return p;
}

void EditorPrint::invoice() {
    const std::int64_t remembered = form_.current.value_or(0);
    if (form_.cmdDokSave(true)) {
        const std::optional<InvoiceTotals> totals = windows_.form_viddok_sfak(form_.doc_counter);
        // The invoice writes a contract chosen in it into the document itself.
        if (auto contract = session_.database().scalar(
                u"SELECT c_dogovor FROM documents WHERE counter = ?", {form_.doc_counter})) {
            form_.contractWritten(contract->integer());
        }
        const auto rows = form_.lists().rows();
        std::optional<std::int64_t> at;
        for (const ListRow& r : rows) {
            if (remembered != 0 && r.tmpEdit_id == remembered) {
                at = r.tmpEdit_id;
            }
        }
        if (!at && !rows.empty()) {
            at = rows.front().tmpEdit_id;
        }
        form_.showRow(at);
        if (totals && at) {
            auto row = form_.lists().row(*at);
            // Material and fixed-asset operations keep their own sums whatever the invoice says.
            if (row && !row->op.schd.startsWith(u'1') && !row->op.schk.startsWith(u'1')) {
                Operation op = row->op;
                op.sumop = totals->m_store_sumop;
                op.nds = totals->m_store_sumnds;
                form_.lists().overwrite(*at, op);
                form_.showRow(at);
            }
        }
    }
    form_.refresh_list();
    form_.focus = {form_enteroper::Focus::Where::Grid};
}

void EditorPrint::cash(const QString& kind) {
    const PlatPor values = platPor();
    // Recorded even with no operation to start from: what the window keeps is the document's
    // all the same, to be tied to it by the write or dropped by the cancel.
    form_.save_printform = printTable(kind);
    windows_.cash(cashForm(kind), form_.doc_counter > 0 ? form_.doc_counter : form_.printKey,
                  values);
}

void EditorPrint::cmdPrint() {
    ui::Ui& ui = session_.ui();
    if (session_.oadm
            .SelectParameterLocSet(QStringLiteral("printop_enabled"), 0, 0, QStringLiteral("0"))
            .trimmed() == u"0") {
        ui.messageBox(QString::fromUtf8(kSwitchedOff), ui::kOk + ui::kIconInformation,
                      QStringLiteral(" Информация"));
        return;
    }
    const QString kind = form_.header.koddok.trimmed();
    if (kind.isEmpty()) {
        return;
    }
    if (oneOf(kind, {"31", "32"})) {
        if (windows_.form_viddok_sfak) {
            invoice();
        }
    } else if (kind == u"40") {
        if (windows_.form_viddok_avans && form_.cmdDokSave(true)) {
            windows_.form_viddok_avans(form_.doc_counter);
        }
    } else if (kind == u"24") {
        if (windows_.form_print_24_zr) {
            // A document never written hands the key of its unsaved rows, which no other
            // workstation's pending request carries.
            const std::int64_t key = windows_.form_print_24_zr(
                form_.doc_counter > 0 ? form_.doc_counter : form_.printKey, true,
                form_.header.numdok, form_.header.datdok,
                QLatin1Char(' ') + form_.header.rsch.trimmed());
            if (key > 0) {
                form_.m_doc_print_24_zr = key;
            }
        }
    } else if (!cashForm(kind).isEmpty()) {
        if (windows_.cash) {
            cash(kind);
        }
    }
}

}  // namespace vorn::documents
