#pragma once

// What the tests of the single-document Treasury files share: organisation 5 of 2024, an
// output folder of their own, an exchange object with the writers under test registered and
// the report of each write shown in the wait window, and the bytes a write left.

#include "platform/ui/scriptedui.h"
#include "shell/services/session.h"
#include "shell/shelltest.h"
#include "treasury/engine/fk_import.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <memory>

namespace vorn::treasury {

class DocumentFileTest : public vorn::test::ShellDatabase {
protected:
    void SetUp() override {
        ShellDatabase::SetUp();
        session->pub.m_kodorg = 5;
        session->pub.m_year = 2024;
        session->pub.m_caption_date = QDate(2024, 1, 15);
        out = folder.path() + QLatin1Char('/');
    }

    // Organisation parameters (header values, signatures) by name.
    void parameters(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            session->oorg.SetParamAdmins(QString::fromUtf8(name), QString::fromUtf8(value), 5);
        }
    }

    // An exchange object of 14 March 2024 writing into the output folder.
    std::unique_ptr<m_class_fk_import> exchangeObject(
        const std::function<void(m_class_fk_import&, db::Database&, shell::cls_Org&)>& writers) {
        auto o = std::make_unique<m_class_fk_import>(
            &session->oorg, session->pub, answers, [] { return QDate(2024, 3, 14); },
            WriterSources{.db = db, .parameters = &session->oadm});
        o->Init();
        o->set_patch_out(shell::XValue(out));
        o->set_log_view(false);
        writers(*o, *db, session->oorg);
        return o;
    }

    QByteArray written(const m_class_fk_import& o) const {
        QFile f(out + o.file_name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString out;
    ui::ScriptedUi answers;
};

}  // namespace vorn::treasury
