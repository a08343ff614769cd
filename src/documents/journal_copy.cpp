#include "documents/journal_copy.h"

#include "documents/numbering.h"
#include "shell/services/cls_document.h"
#include "shell/services/session.h"

namespace vorn::documents {

bool JournalCopy::prepare(std::int64_t source, shell::cls_Document& oDocument) {
    auto row = session_.database().query(
        u"SELECT koddok, soder, rsch FROM documents WHERE counter = ?", {source});
    if (!row || row->empty()) {
        return false;
    }
    const QString koddok = (*row)[0][0].text();
    const QString rsch = (*row)[0][2].text();
    oDocument.ClearValues();
    oDocument.SetCounter(source);
    oDocument.Set_d_datdok(session_.odate.GetDate());
    oDocument.Set_d_koddok(koddok);
    oDocument.Set_d_soder((*row)[0][1].text());
    oDocument.Set_d_rsch(rsch);
    DocumentNumbering numbering(session_.database(), session_.pub, session_.oadm);
    oDocument.Set_d_numdok(numbering.copyRule(koddok, rsch, session_.odate.GetDate()));
    return true;
}

std::int64_t JournalCopy::cmdCopy(std::int64_t current) {
    if (current == 0 || !copyDialog || journal_.documentGone(current)) {
        return 0;
    }
    std::int64_t m_tmp_copy_doc_newcounter = 0;
    {
        shell::cls_Document oDocument(session_.database());
        if (!prepare(current, oDocument)) {
            return 0;
        }
        m_tmp_copy_doc_newcounter = copyDialog(oDocument);
    }
    if (m_tmp_copy_doc_newcounter == 0) {
        return 0;
    }
    // The editor opens on the copy; the journal then stands on the source.
    return journal_.cmdEdit(current, m_tmp_copy_doc_newcounter, current);
}

QPoint JournalCopy::selectListAt(QPoint journal, QPoint container, QPoint button) {
    const QPoint sum = journal + container + button;
    return {sum.x() - 356, sum.y() - 390};
}

}  // namespace vorn::documents
