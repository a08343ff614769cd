/*
 * Drives the window of the advance report: it loads a document, takes the user's edits to the
 * header, checks and saves them, and prints the form. Init must succeed first, since saving and
 * printing work on the document, header and figures it leaves behind. The header being edited is
 * shared by all the steps, so printing shows edits that are not yet saved.
 */
#include "cashdocs/advance/form_viddok_avans.h"

#include "shell/schema/schema.h"
#include "shell/services/session.h"

namespace vorn::cashdocs {
namespace {

const QString kError = QStringLiteral(" Ошибка");

}  // namespace

form_viddok_avans::form_viddok_avans(shell::Session& session) : session_(session) {}

// A counter of zero or less is refused without a query. On refusal the members keep their former
// values, because they are assigned after the check.
bool form_viddok_avans::Init(std::int64_t counter) {
    db::Database& db = session_.database();
    const std::optional<output::JournalDocument> doc =
        counter > 0 ? output::readDocument(db, counter) : std::nullopt;
    if (!doc || doc->koddok != u"40") {
        session_.ui().messageBox(QString::fromUtf8(kNoDocument), ui::kOk + ui::kIconExclamation,
                                 kError);
        return false;
    }
    document = *doc;
    const std::optional<AdvanceHeader> stored = readAdvanceHeader(db, counter);
    m_Edit = stored.has_value();
    shown = stored.value_or(AdvanceHeader{});
    // Reckoned once here and reused for each print, so operations changed later show up after
    // another Init.
    figures = advanceFigures(db, session_.pub.m_kodorg, document, advanceRules(session_));
    focus = Focus::Prim;
    return true;
}

void form_viddok_avans::takeRequisites(std::int64_t bankrekb) {
    // The reference is taken even when its requisites cannot be read; the old name and address
    // then stay, and cmdSave checks the reference again.
    shown.c_tab_org = bankrekb;
    if (const std::optional<output::Requisites> r =
            output::requisitesOf(session_.database(), bankrekb)) {
        shown.im_org2 = r->name;
        shown.adr_org2 = r->address;
    }
}

bool form_viddok_avans::refused(const QString& caption, const QString& column, const QString& text,
                                Focus at) {
    const int most = shell::schema::textWidth(u"table_viddok_avans", column);
    // A width of zero or less sets no limit. With a width of 50, a text of 50 characters passes
    // and one of 51 is refused.
    if (most <= 0 || text.size() <= most) {
        return false;
    }
    session_.ui().messageBox(QString::fromUtf8(kTooLong).arg(caption).arg(most),
                             ui::kOk + ui::kIconExclamation, kError);
    focus = at;
    return true;
}

bool form_viddok_avans::cmdSave() {
    // A text is stored whole or not at all: the box may hold what a paste or a test put in.
    if (refused(QStringLiteral("Назначение аванса"), QStringLiteral("s_prim"), shown.s_prim,
                Focus::Prim) ||
        refused(QStringLiteral("Наименование"), QStringLiteral("im_org2"), shown.im_org2,
                Focus::ImOrg) ||
        refused(QStringLiteral("Адрес"), QStringLiteral("adr_org2"), shown.adr_org2,
                Focus::AdrOrg)) {
        return false;
    }
    db::Database& db = session_.database();
    ui::Ui& ui = session_.ui();
    // Zero means no organisation was chosen and is accepted; any other reference must still lead
    // to requisites.
    if (shown.c_tab_org != 0 && !output::requisitesOf(db, shown.c_tab_org)) {
        ui.messageBox(QString::fromUtf8(kNoRequisites), ui::kOk + ui::kIconExclamation, kError);
        focus = Focus::Org;
        return false;
    }
    const AdvanceSave saved = storeAdvanceHeader(db, document.counter, shown);
    if (saved == AdvanceSave::NoDocument) {
        // The journal of another workstation deleted the document since the window opened.
        ui.messageBox(QString::fromUtf8(kDocumentGone), ui::kOk + ui::kIconExclamation, kError);
    }
    // A vanished document also ends here, after its message. A plain failure gets no message from
    // this window, since the connection's handler has already reported it.
    if (saved != AdvanceSave::Saved) {
        focus = Focus::None;
        return false;
    }
    // A row now exists for the document, whether it was updated or inserted.
    m_Edit = true;
    return true;
}

output::FormContent form_viddok_avans::content() const {
    return advanceForm(session_, document, shown, figures);
}

shell::ExcelResult form_viddok_avans::cmdPrint() {
    return output::exportForm(session_, document, {}, output::FrameHeader{}, content());
}

}  // namespace vorn::cashdocs
