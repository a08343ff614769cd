/*
 * Drives the file-saving dialog's logic without a window, from opening by document key and kind to
 * the stored settings and the written files. The fixture passes in the services the dialog depends
 * on, among them a factory for the exchange object, whose writers are either recorders or the
 * program's own. A test opens a form, sets its choices and saves, then compares the stored
 * parameters, the recorded calls and the output folder. Parameters outlive a form within a test,
 * so a second opening shows what the first one stored. Expected messages have to be queued before
 * the step that raises them.
 */
#include "request_files_fixture.h"

#include "treasury/docfiles/form_rf_filesave.h"
#include "treasury/docfiles/request_files.h"
#include "treasury/engine/fk_import.h"

#include <QDir>

namespace vorn::treasury {
namespace {

using shell::XValue;
using C = FileSaveControl;

// Turns a writer's argument into a word for the recorded call: an invalid date becomes "empty", a
// logical T or F, the number 10.0 "10", and a value of none of the known types "-".
QString shown(const XValue& v) {
    if (v.isDate()) {
        return v.date().isValid() ? v.date().toString(Qt::ISODate) : QStringLiteral("empty");
    }
    if (v.isLogical()) {
        return v.logical() ? QStringLiteral("T") : QStringLiteral("F");
    }
    if (v.isNumber()) {
        return QString::number(v.number());
    }
    return v.isText() ? v.text() : QStringLiteral("-");
}

// Builds the dialog with a real exchange object behind it and keeps what the dialog asked for in
// calls and settingsOpened. The lambdas hold a pointer to the fixture, so a form must not outlive
// its test.
class FileSave : public test::RequestFiles {
protected:
    // The writers that the dispatcher reaches in these tests record their calls instead.
    const QStringList recorded = {"import_dk_090925", "import_fd_090925", "import_ff_090925",
                                  "import_fc_090925", "import_fn_090925", "import_ap_1_0",
                                  "import_uf_1_0",    "import_uf_4_0",    "import_zs_140101"};

    // With `programs`, the writers every exchange object has; else the recorders in their place.
    bool programs = false;

    std::unique_ptr<form_rf_filesave> form() {
        form_rf_filesave::Services s{
            *db,
            session->oorg,
            session->pub,
            answers,
            [this] {
                auto o = std::make_unique<m_class_fk_import>(
                    &session->oorg, session->pub, answers, [] { return kToday; },
                    WriterSources{.db = db});
                // Switched off first, so "view" in a recorded call means that the dialog turned it
                // on.
                o->set_log_view(false);
                // Read when the dialog asks for the object and not when the form is built; a test
                // that needs the program's writers sets it before saving.
                if (programs) {
                    return o;
                }
                for (const QString& name : recorded) {
                    // Registered under the name the dispatcher looks up, so choosing the writer
                    // from kind and version is still the real code's work. The name is captured by
                    // value because the loop variable ends before the call.
                    o->registerWriter(name, [this, name](m_class_fk_import& object,
                                                         const std::vector<XValue>& p) {
                        QStringList call{name};
                        for (const XValue& v : p) {
                            call << shown(v);
                        }
                        // Both fields are read at the moment of the call, which shows that the
                        // dialog had set the log view and the folder before it started the writer.
                        call << (object.fl_view ? "view" : "notice") << object.file_patch_out;
                        calls << call.join(u' ');
                        return WriterResult(true);
                    });
                }
                return o;
            },
            [this](const QString& code) { settingsOpened << code; },
            [] { return QDate(2024, 7, 20); },
            QStringLiteral("/home/user")};
        return std::make_unique<form_rf_filesave>(std::move(s));
    }

    // The key goes in as a double and the kind as an integer. A failed opening is recorded as a
    // test failure, but the form is returned all the same.
    std::unique_ptr<form_rf_filesave> opened(int kind, std::int64_t key = 1) {
        auto f = form();
        EXPECT_TRUE(f->open(XValue(double(key)), XValue(kind)));
        return f;
    }

    QString param(const char* key, int org = kOrg) {
        return session->oorg.GetParamAdmins(QString::fromUtf8(key), QStringLiteral("<none>"), org);
    }

    QStringList calls;
    QStringList settingsOpened;
};

TEST_F(FileSave, KindsAndTheirFirstOpening) {
    // The first opening seeds the choice of versions: ZS on its fourth entry, the register's
    // first; the kinds the seeding leaves take their first entry.
    const struct {
        // The index counts from 0 and is -1 for the two kinds without versions; count is the
        // length of the version list.
        int kind;
        const char* code;
        int index;
        const char* version;
        int count;
    } cases[] = {
        {2, "ZS", 3, "1.0", 12},   {4, "AP", 0, "1.0", 9}, {5, "UF", 0, "1.0", 8},
        {6, "ZV", 0, "1.0", 11},   {7, "SM", 0, "2.0", 2}, {14, "ZN", 0, "8.0", 8},
        {9, "DK", 0, "090925", 1}, {8, "RP", 0, "DC", 3},  {10, "FD", 0, "090925", 1},
        {1, "RF", -1, "", 0},      {3, "UR", -1, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto f = opened(c.kind);
        EXPECT_EQ(f->code(), QString::fromLatin1(c.code));
        EXPECT_EQ(f->versions().size(), c.count);
        EXPECT_EQ(f->versionIndex(), c.index);
        EXPECT_EQ(f->versionText(), QString::fromLatin1(c.version));
        EXPECT_EQ(f->folder, QStringLiteral("/home/user"));
        // Kind 8 alone hides the button for the header values.
        EXPECT_EQ(f->visible(C::PochInf), c.kind != 8);
        EXPECT_FALSE(f->enabled(C::SedDef));
    }
    // Opening forms was enough to store these. Stored positions count from 1, unlike versionIndex,
    // and RF gets one although kind 1 offers no versions.
    EXPECT_EQ(param("XX_Вер_Файла"), QStringLiteral("1"));
    EXPECT_EQ(param("RF_Вер_Файла"), QStringLiteral("3"));
    // The register's texts come padded, as it gives them; Save trims the one chosen.
    QStringList head = opened(2)->versions().mid(0, 4);
    for (QString& v : head) {
        v = v.trimmed();
    }
    EXPECT_EQ(head, (QStringList{"2005.12", "2007.07", "2008.03", "1.0"}));
    EXPECT_EQ(opened(2)->caption(), QStringLiteral("Сохранение заявки в файл..."));
    EXPECT_TRUE(opened(2)->visible(C::SedDef));
    EXPECT_FALSE(opened(14)->visible(C::SedDef));
}

TEST_F(FileSave, WhatIsRefusedBeforeAnythingShows) {
    // Kinds 15 and 0 lie outside the range, and a text key, a text kind and a fractional kind are
    // refused too. open just returns false, without a message.
    auto f = form();
    EXPECT_FALSE(f->open(XValue(1), XValue(15)));
    EXPECT_FALSE(f->open(XValue(1), XValue(0)));
    EXPECT_FALSE(f->open(XValue(QStringLiteral("1")), XValue(2)));
    EXPECT_FALSE(f->open(XValue(1), XValue(QStringLiteral("2"))));
    EXPECT_FALSE(f->open(XValue(1), XValue(2.5)));
    EXPECT_TRUE(answers.shown().empty());
    // The key -1 opens and refuses as soon as the dialog is active.
    auto none = opened(2, -1);
    // The opening itself succeeds with -1; the refusal comes from activate, so a caller has to
    // check both results.
    answers.expect(QStringLiteral("Не выбран реестр"));
    EXPECT_FALSE(none->activate());
    EXPECT_EQ(answers.shown().back().caption, QStringLiteral("Ошибка..."));
    EXPECT_EQ(answers.shown().back().flags, ui::kOk | ui::kIconStop);
    EXPECT_TRUE(opened(2, 7)->activate());
}

TEST_F(FileSave, TheChosenVersionIsKeptPerOrganisation) {
    auto f = opened(2, posted);
    // Index 8 is stored as "9", since the parameter counts from 1.
    f->selectVersion(8);  // 12.0
    f->folder = out;
    EXPECT_TRUE(f->save());
    f->close();
    EXPECT_EQ(param("ZS_Вер_Файла"), QStringLiteral("9"));
    EXPECT_EQ(param("ПутьРеестры2"), out);
    ASSERT_EQ(calls.size(), 1);
    // The recorded words are the writer, the document key, two flags, the version, the log mode
    // and the folder.
    EXPECT_EQ(calls[0],
              QStringLiteral("import_zs_140101 %1 F T 12.0 notice %2").arg(posted).arg(out));
    EXPECT_EQ(opened(2)->versionText(), QStringLiteral("12.0"));
    // Another organisation has its own.
    session->pub.m_kodorg = 6;
    EXPECT_EQ(opened(2)->versionIndex(), 3);
    // A stored position beyond the list, or that is not a number, shows the first entry.
    session->oorg.SetParamAdmins(QStringLiteral("SM_Вер_Файла"), QStringLiteral("40"));
    EXPECT_EQ(opened(7)->versionIndex(), 0);
    session->oorg.SetParamAdmins(QStringLiteral("SM_Вер_Файла"), QStringLiteral("два"));
    EXPECT_EQ(opened(7)->versionIndex(), 0);
    session->oorg.SetParamAdmins(QStringLiteral("SM_Вер_Файла"), QStringLiteral(""));
    EXPECT_EQ(opened(7)->versionIndex(), 0);
    session->oorg.SetParamAdmins(QStringLiteral("SM_Вер_Файла"), QStringLiteral("2"));
    EXPECT_EQ(opened(7)->versionIndex(), 1);
}

TEST_F(FileSave, TheRequestsEarlyFormatsShowTheirOptionsAndWriteThemselves) {
    auto f = opened(2, unposted);
    // Versions 2007.07 and 3.0 show opposite sets of options, so going from one to the other and
    // back changes the four controls checked here.
    f->selectVersion(1);  // 2007.07
    EXPECT_TRUE(f->visible(C::FileVerGroup));
    EXPECT_TRUE(f->visible(C::FileLog));
    EXPECT_FALSE(f->visible(C::Pocht));
    EXPECT_FALSE(f->visible(C::ZsModeFile));
    f->selectVersion(4);  // 3.0
    EXPECT_FALSE(f->visible(C::FileVerGroup));
    EXPECT_FALSE(f->visible(C::FileLog));
    EXPECT_TRUE(f->visible(C::Pocht));
    EXPECT_TRUE(f->visible(C::ZsModeFile));
    f->selectVersion(1);
    f->fileVariant = 2;
    f->fileLog = true;
    // This option is hidden for 2007.07, yet its value is still stored below: visibility does not
    // decide what is saved.
    f->pocht = true;
    f->zsModeFile = false;
    f->folder = out;
    answers.expect(QStringLiteral("Файл сохранён, но есть замечания:"));
    EXPECT_TRUE(f->save());
    EXPECT_TRUE(answers.finished());
    // No recorder was reached, as this format is written without the dispatcher. The log file
    // beside the result comes from fileLog.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"03123K01.ZS7", "03123K01.ZS7.log"}));
    EXPECT_EQ(param("ZS_Вер_Файла"), QStringLiteral("2"));
    EXPECT_EQ(param("ZS_Вариант_Файла"), QStringLiteral("2"));
    EXPECT_EQ(param("ZS_ЛогФайл"), QStringLiteral("T"));
    EXPECT_EQ(param("ZS_Pocht"), QStringLiteral("T"));
    EXPECT_EQ(param("ZS_Mode_File"), QStringLiteral("F"));
    // The next opening shows them again.
    auto again = opened(2);
    EXPECT_EQ(again->fileVariant, 2);
    EXPECT_TRUE(again->fileLog && again->pocht && !again->zsModeFile);
    // A refusal keeps the dialog open with its choices.
    auto missing = opened(2, 9999);
    missing->folder = out;
    answers.expect(QStringLiteral("Документ ненайден"));
    EXPECT_FALSE(missing->save());
}

TEST_F(FileSave, NoticeAndScheduleOptions) {
    auto uf = opened(5);
    uf->selectVersion(2);
    EXPECT_FALSE(uf->visible(C::UfFindSource));
    uf->selectVersion(3);
    EXPECT_TRUE(uf->visible(C::UfFindSource));
    // Back to the first entry, whose writer is among the recorders. The flag set next reaches it
    // as the T after the key.
    uf->selectVersion(0);
    uf->ufFindSource = true;
    uf->pocht = true;
    uf->folder = out;
    EXPECT_TRUE(uf->save());
    EXPECT_EQ(param("UF_UFPP_N_F_S"), QStringLiteral("T"));
    EXPECT_EQ(calls.value(0), QStringLiteral("import_uf_1_0 1 T notice ") + out);

    auto ap = opened(4);
    ap->apFullFrom = true;
    // Turning on the combined option disables both single ones but leaves their values alone:
    // apFullFrom stays true and is stored as T.
    ap->setApFullFromTo(true);
    EXPECT_FALSE(ap->enabled(C::ApFullFrom));
    EXPECT_FALSE(ap->enabled(C::ApFullTo));
    EXPECT_TRUE(ap->apFullFrom);
    EXPECT_TRUE(ap->save());
    EXPECT_EQ(param("AP_FullFromTo"), QStringLiteral("T"));
    EXPECT_EQ(param("AP_FullFrom"), QStringLiteral("T"));
    EXPECT_EQ(param("AP_FullTo"), QStringLiteral("F"));
    // Index 1, because the notice saved above is call 0. The comparison stops after the two flags,
    // before the folder, which this form was not given.
    EXPECT_EQ(calls.value(1).section(u' ', 0, 3), QStringLiteral("import_ap_1_0 1 T F"));
    auto apAgain = opened(4);
    EXPECT_FALSE(apAgain->enabled(C::ApFullFrom));
}

TEST_F(FileSave, TheParentalFeeRegistries) {
    auto dc = opened(8);
    EXPECT_FALSE(dc->visible(C::PochInf));
    // For kind 8 the call does nothing, so hiding the button is not the sole guard.
    dc->pochInf();
    EXPECT_TRUE(settingsOpened.isEmpty());
    dc->rpKpp = QStringLiteral("482601001");
    // The spaces around the account are removed when it is stored.
    dc->rpSch = QStringLiteral(" 03234643210 ");
    dc->folder = out;
    // Having no records to write is reported but does not count as a failure: save still returns
    // true.
    answers.expect(QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
    EXPECT_TRUE(dc->save());
    // Stored before the writer read them.
    EXPECT_EQ(param("RP_KPP"), QStringLiteral("482601001"));
    EXPECT_EQ(param("RP_Sch"), QStringLiteral("03234643210"));
    EXPECT_EQ(param("RP_Вер_Файла"), QStringLiteral("1"));

    auto bc = opened(8);
    EXPECT_EQ(bc->rpKpp, QStringLiteral("482601001"));
    // The last of the three versions; it gives the same message and also bypasses the dispatcher.
    bc->selectVersion(2);
    bc->folder = out;
    answers.expect(QStringLiteral("!!! В файл НЕ ВЫГРУЖЕНО НЕ ОДНОЙ ЗАПИСИ !!!"));
    EXPECT_TRUE(bc->save());
    EXPECT_TRUE(answers.finished());
    // Neither writer asked the dispatcher.
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(FileSave, TheDirectoryRun) {
    auto all = opened(9);
    // The period starts on 1 January with an open end, which the writers receive as an invalid
    // date, recorded as "empty".
    EXPECT_EQ(all->dateSt, QDate(2024, 1, 1));
    EXPECT_FALSE(all->dateFn.isValid());
    EXPECT_TRUE(all->enabled(C::DkFile3));
    all->dkFile3 = true;
    all->dkLogView = true;
    all->folder = out;
    EXPECT_TRUE(all->save());
    const QString tail = QStringLiteral(" view ") + out;
    // The order matters as well as the content: the DK writer runs three times, with 10, 20 and
    // 31, and then the other four directories follow.
    EXPECT_EQ(calls, (QStringList{
                         "import_dk_090925 2024-01-01 empty 10 -" + tail,
                         "import_dk_090925 2024-01-01 empty 20 -" + tail,
                         "import_dk_090925 2024-01-01 empty 31 -" + tail,
                         "import_fd_090925 2024-01-01 empty -" + tail,
                         "import_ff_090925 2024-01-01 empty -" + tail,
                         "import_fc_090925 2024-01-01 empty -" + tail,
                         "import_fn_090925 2024-01-01 empty -" + tail,
                     }));
    all->close();
    EXPECT_EQ(param("DK_Log_View", 0), QStringLiteral("T"));

    // Emptied so that the next comparison sees the second run alone.
    calls.clear();
    auto some = opened(9);
    EXPECT_TRUE(some->dkLogView);
    some->dkFile3 = true;
    // Switching DK off disables its sub-option and drops its calls, although dkFile3 was set to
    // true just before.
    some->setDk(false);
    EXPECT_FALSE(some->enabled(C::DkFile3));
    some->ff = some->fc = false;
    some->dateFn = QDate(2024, 12, 31);
    some->dkLogView = false;
    // No folder was set on this form; the one in the recorded calls was remembered from the first
    // run.
    EXPECT_TRUE(some->save());
    EXPECT_EQ(calls, (QStringList{"import_fd_090925 2024-01-01 2024-12-31 - notice " + out,
                                  "import_fn_090925 2024-01-01 2024-12-31 - notice " + out}));

    // Cancel stores the switch too, and nothing else.
    auto cancelled = opened(9);
    cancelled->dkLogView = true;
    cancelled->folder = QStringLiteral("/elsewhere");
    cancelled->close();
    EXPECT_EQ(param("DK_Log_View", 0), QStringLiteral("T"));
    EXPECT_EQ(param("ПутьРеестры9"), out);
}

TEST_F(FileSave, KindsAndVersionsWithoutWriter) {
    // The dispatcher's notice, then the dialog's own; the position was stored before.
    auto zv = opened(6);
    zv->selectVersion(9);  // 28.0
    // Two messages in this order for one save: first the dispatcher's, then the dialog's with the
    // kind and version filled in.
    answers.expect(QStringLiteral("нет такого формата"));
    answers.expect(
        QStringLiteral("Данный формат не поддерживается :(\ncTipFile=ZV\ncFormatFile=28.0"));
    // An unsupported format still returns true, so the result alone does not prove that a file was
    // written.
    EXPECT_TRUE(zv->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(answers.shown().back().caption, QString());
    EXPECT_EQ(answers.shown().back().flags, ui::kOk);
    EXPECT_EQ(param("ZV_Вер_Файла"), QStringLiteral("10"));

    auto rf = opened(1);
    EXPECT_TRUE(rf->versions().isEmpty());
    answers.expect(QStringLiteral("нет такого формата"));
    // Kind 1 has no versions, so the message ends right after the equals sign.
    answers.expect(QStringLiteral("Данный формат не поддерживается :(\ncTipFile=RF\ncFormatFile="));
    EXPECT_TRUE(rf->save());
    EXPECT_TRUE(answers.finished());

    // UR writes nothing and stores its options and folder.
    auto ur = opened(3);
    ur->optZV = true;
    ur->fileVariant = 2;
    ur->folder = out;
    EXPECT_TRUE(ur->save());
    EXPECT_TRUE(answers.finished());
    EXPECT_EQ(param("УВ_Инфо_ПП"), QStringLiteral("T"));
    EXPECT_EQ(param("UR_Вариант_Файла"), QStringLiteral("2"));
    EXPECT_EQ(param("ПутьРеестры3"), out);
    EXPECT_TRUE(QDir(out).isEmpty());
}

TEST_F(FileSave, TheHeaderValuesAndTheFolderChoice) {
    auto f = opened(14);
    f->pochInf();
    EXPECT_EQ(settingsOpened, QStringList{"ZN"});
    // An empty answer is a cancelled folder choice and keeps the folder the form had.
    answers.answerDialog(QString());
    f->browse();
    EXPECT_EQ(f->folder, QStringLiteral("/home/user"));
    answers.answerDialog(out);
    f->browse();
    EXPECT_EQ(f->folder, out);
}

TEST_F(FileSave, TheProgramsWritersAreReached) {
    // Set before saving, because the factory reads it when it makes the exchange object.
    programs = true;
    auto zs = opened(2, posted);
    zs->selectVersion(8);  // 12.0
    zs->folder = out;
    EXPECT_TRUE(zs->save());
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 1);
    // The other kinds' writers answer for themselves (a document that is not there), never
    // the dispatcher's "no such format".
    for (int kind : {4, 5, 6, 7, 14}) {
        SCOPED_TRACE(kind);
        // No document has the key 9999, so each writer gives its own answer. save returns true
        // here, unlike the early request format, which returns false for a missing document.
        auto other = opened(kind, 9999);
        other->folder = out;
        EXPECT_TRUE(other->save());
        // The list of shown messages grows over the loop, so later rounds check the earlier ones
        // again, which does no harm.
        for (const auto& box : answers.shown()) {
            EXPECT_FALSE(box.text.contains(QStringLiteral("нет такого формата")));
        }
    }
}

}  // namespace
}  // namespace vorn::treasury
