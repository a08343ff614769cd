// The editor that the drill-down of the journals of operations and of the general ledger opens
// on a posting's document is the record windows' edit form, registered with the program's print
// windows: its print opens the window of the document's kind, as the journal's editor does.

#include "cashdocs/cashdocs_forms_ui.h"
#include "cashdocs/payment/form_viddok_platpor_ui.h"
#include "documents/editor_fixture.h"
#include "documents/form_enteroper_ui.h"
#include "support/testsupport.h"
#include "ui/grids/record_edit_forms.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

class DrillDownEditor : public EditorDatabase {
protected:
    void SetUp() override {
        EditorDatabase::SetUp();
        storeFirstStartParameters();
        // Printing from the editor is the workstation's option.
        session->oadm.SelectParameterLocSet(QStringLiteral("printop_enabled"), 0, 0, "0");
        session->oadm.UpdateParameterLocSet(QStringLiteral("printop_enabled"), "1");
        ScriptedAnswers written;
        auto form = open();
        form->header.koddok = "21";
        form->header.numdok = "44";
        enter(*form, posting("401 20 226", "302 26 730", 250));
        written.expect("Записать документ ?", ui::kAnswerYes);
        ASSERT_TRUE(form->cmdDokSave());
        counter = form->result().m_return_value;
        ASSERT_GT(counter, 0);
    }
    std::int64_t counter = 0;
};

TEST_F(DrillDownEditor, ThePrintOfAPaymentOrderOpensThePaymentWindow) {
    QWidget parent;
    grids::RecordEditForms editForms;
    QStringList opened;
    std::function<int(QDialog&)> exec = [&](QDialog& d) {
        if (auto* editor = qobject_cast<documents::EnterOperDialog*>(&d)) {
            opened << "editor " + editor->txtNumDok->text();
            editor->cmdPrint->click();
            editor->cmdDokCancel->click();
        } else if (qobject_cast<cashdocs::PlatporDialog*>(&d)) {
            opened << d.objectName() + " " + d.findChild<QLineEdit*>("txtNdp")->text();
            if (const QByteArray to = qgetenv("VORN_SHOT"); !to.isEmpty()) {
                d.show();
                QTest::qWaitForWindowExposed(&d);
                d.grab().save(QString::fromLocal8Bit(to) + "/drill.form_viddok_platpor.png");
            }
        } else {
            opened << d.metaObject()->className();
        }
        return int(QDialog::Rejected);
    };
    // As the program registers it, with the print windows every editor has.
    documents::registerRecordEditForms(editForms, *session, parent,
                                       cashdocs::printWindows(*session, &parent, exec, &editForms),
                                       exec);
    // What the drill-down asks of it for a listed posting's document.
    ScriptedAnswers answers;
    editForms.open("form_enteroper", {qlonglong(counter), "E"});
    EXPECT_EQ(opened.join(" | "), "editor 44 | form_viddok_platpor 44");
}

}  // namespace
}  // namespace vorn::test
