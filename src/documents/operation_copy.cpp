#include "documents/operation_copy.h"

#include "shell/services/cls_document.h"
#include "shell/services/session.h"

namespace vorn::documents {
namespace {

// A receipt from 105 38 to 105 39 is not issued from the credit side.
bool inventoryToWork(const QString& d, const QString& k) {
    return d.startsWith(u"105 38") && k.startsWith(u"105 39");
}

}  // namespace

int dvimatMode(const QString& schd, const QString& schk) {
    const QString d = schd.trimmed();
    const QString k = schk.trimmed();
    if (d.startsWith(u'1') && k.startsWith(u'1') && !inventoryToWork(d, k) &&
        !d.startsWith(u"109") && !k.startsWith(u"109")) {
        return 4;
    }
    int mode = 0;
    if (d.startsWith(u'1') && !d.startsWith(u"109")) {
        mode = 2;
    }
    if (k.startsWith(u'1') && !k.startsWith(u"105 39") && !k.startsWith(u"109")) {
        mode = 3;
    }
    return mode;
}

std::optional<Money> amountFromLines(const QString& schd, const QString& schk,
                                     const std::vector<MaterialLine>& lines) {
    const QString d = schd.trimmed();
    const QString k = schk.trimmed();
    // A move within one account leaves the amount as entered.
    const bool recomputed = d.left(3) != k.left(3) || inventoryToWork(d, k) ||
                            (k.startsWith(u"105 37") && d.left(6) != k.left(6));
    if (!recomputed || lines.empty()) {
        return std::nullopt;
    }
    Money total;
    for (const MaterialLine& l : lines) {
        total += l.summat;
    }
    // A move has each line once as a receipt and once as an issue.
    const bool move = !d.isEmpty() && !k.isEmpty() && d.front() == k.front() &&
                      !inventoryToWork(d, k) && !d.startsWith(u"109") && !k.startsWith(u"109");
    return move ? Money::fromUnits(fixed_detail::roundDiv(total.units(), 2)) : total;
}

bool OperationCopy::cmdProvCopy() {
    if (form_.panelOpen()) {
        return false;
    }
    if (form_.lists().empty()) {
        session_.ui().messageBox(QStringLiteral("Не выбрана проводка для клонирования"),
                                 ui::kOk + ui::kIconExclamation, QStringLiteral(" Ошибка"));
        return false;
    }
    if (!form_.cmdDokChange()) {
        return false;
    }
    // Stored, it is appended under the next key and the row it came from stays as it was.
    form_.fl_NewProv = true;
    return true;
}

std::int64_t OperationCopy::materialKey() const {
    return form_.fl_NewProv || !form_.current ? 0 : *form_.current;
}

void OperationCopy::fillDocument(shell::cls_Document& oDocument) const {
    oDocument.ClearValues();
    const DocumentHeader& h = form_.header;
    oDocument.Set_d_datdok(h.datecreate);
    oDocument.Set_d_koddok(h.koddok);
    oDocument.Set_d_numdok(h.numdok);
    oDocument.Set_d_soder(h.soder);
    const Operation& o = form_.panel;
    oDocument.Set_o_sumop(o.sumop);
    oDocument.Set_o_schd(o.schd);
    oDocument.Set_o_kspad(o.kspad);
    oDocument.Set_o_kodad(o.kodad);
    oDocument.Set_o_schk(o.schk);
    oDocument.Set_o_kspak(o.kspak);
    oDocument.Set_o_kodak(o.kodak);
    oDocument.Set_o_podrazd(o.podrazd);
    oDocument.Set_o_stat(o.stat);
    oDocument.Set_o_razdel(o.razdel);
    oDocument.Set_o_cstat(o.cstat);
    oDocument.Set_o_vrash(o.vrash);
    oDocument.Set_o_vidb(o.vidb);
    oDocument.Set_o_koran(o.koran);
    oDocument.Set_o_koran2(o.koran2);
    oDocument.Set_o_koran3(o.koran3);
    oDocument.Set_o_id_means(o.id_means);
    oDocument.SetCounter(form_.doc_counter);
    oDocument.SetId(materialKey());
}

bool OperationCopy::cmdProvMat(shell::cls_Document& oDocument, const MaterialWindow& form_dvimat) {
    if (!form_.panelOpen() || !form_dvimat) {
        return false;
    }
    fillDocument(oDocument);
    const Operation& o = form_.panel;
    bool put = true;
    if (auto saved = form_dvimat(oDocument, dvimatMode(o.schd, o.schk), form_.lists().lines())) {
        put = form_.lists().setLines(*saved);
    }
    // Also after the window was closed without saving: the lines it left decide.
    if (auto sum = amountFromLines(o.schd, o.schk, form_.lists().lines(materialKey()))) {
        form_.panel.sumop = *sum;
    }
    return put;
}

}  // namespace vorn::documents
