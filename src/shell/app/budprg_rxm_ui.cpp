#include "shell/app/budprg_rxm_ui.h"

#include "platform/codepage/codepage.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/ui.h"
#include "shell/app/head_bar_ui.h"
#include "shell/app/mainmenu_ui.h"
#include "shell/app/mainwindow_ui.h"
#include "shell/app/orgrefresh_ui.h"
#include "shell/forms/form_changedate.h"
#include "shell/forms/form_changedate_ui.h"
#include "shell/forms/form_select_db.h"
#include "shell/forms/form_select_db_ui.h"
#include "shell/forms/form_select_login.h"
#include "shell/forms/form_select_login_ui.h"
#include "shell/services/session.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMenuBar>
#include <QSessionManager>
#include <QShortcut>

namespace vorn::shell {

budprg_rxm::budprg_rxm(MainWindow& main, ui::Ui& ui) : main_(main), ui_(ui) {}

budprg_rxm::~budprg_rxm() {
    main_.exitHandler = nullptr;
    blokirovka_.onChange = nullptr;
    if (session_) {
        session_->oadm.setHeadBarListener(nullptr);
        session_->odate.setCaptionSink({});
    }
}

QString budprg_rxm::comwinText(const PublicVars& pub) {
    return QStringLiteral(
               "База данных: %1\rВерсия программы: %2\rРабочее место: %3\rПользователь: %4")
        .arg(QDir::toNativeSeparators(paths::local(pub.m_pathdat)),
             pub.m_caption_date.toString(QStringLiteral("dd.MM.yyyy")), pub.m_computername,
             pub.m_username);
}

bool budprg_rxm::openDatabase() {
    form_select_db form(startVars_, ui_);
    form.Init();
    SelectDbDialog dialog(form, &main_);
    execDialog(dialog);
    auto database = form.takeDatabase();
    if (startVars_.m_pathdat.isEmpty() || !database) {
        return false;
    }
    // 8: the calendar starts from today.
    session_ = std::make_unique<Session>(std::move(database), startVars_, ui_, today());
    // For the rest of the run: the information window on Shift+F12.
    auto* comwin = new QShortcut(QKeySequence(QStringLiteral("Shift+F12")), &main_);
    comwin->setContext(Qt::ApplicationShortcut);
    QObject::connect(comwin, &QShortcut::activated, &main_, [this] {
        ui_.messageBox(comwinText(session_->pub), ui::kIconInformation, QStringLiteral(" comwin"));
    });
    return true;
}

bool budprg_rxm::login() {
    Session& s = *session_;
    s.pub.m_kodlogin = 1;
    QString logpass;
    {
        // The schema is brought up to date only after the login (the first run of the
        // working-date dialog): on a new data folder there is no table admin yet, and the
        // default stands without a word.
        ErrorHandlerScope quiet(s.database(), db::ErrorHandler());
        logpass =
            s.oadm.SelectParameter(QStringLiteral("flag_logpass"), {}, {}, QStringLiteral("0"));
    }
    if (logpass != QLatin1String("1")) {
        return true;
    }
    form_select_login form(s.database(), s.pub, ui_);
    LoginDialog dialog(form, &main_);
    execDialog(dialog);
    return s.pub.m_kodlogin != 0;
}

bool budprg_rxm::codePageRefused() {
    const auto probe = codepage::toCp1251(QStringLiteral("Ёё"));
    if (codepage::cp1251Available() && probe.ok && probe.bytes == QByteArray("\xA8\xB8")) {
        return false;
    }
    ui_.messageBox(QStringLiteral("Программа была запущена с некорректной кодовой страницей ! "
                                  "Работа невозможна !\r\rПроверьте наличие файлика "
                                  "\"gconv-modules\""),
                   ui::kOk + ui::kIconStop, QStringLiteral(" Ошибка Программы"));
    return true;
}

bool budprg_rxm::changeDate() {
    // The dialog frees the menu as it closes; opened from the toolbar over a window that
    // locks the menu, it gives the menu back as that window holds it.
    const int held = blokirovka_.get();
    form_changedate form(*session_, blokirovka_);
    form.today = today;
    form.headBarDate = [this](const QDate& d) {
        if (bar_) {
            bar_->setDate(d);
        }
        if (barWidget_) {
            barWidget_->sync();
        }
    };
    ChangeDateDialog dialog(form, &main_);
    const bool accepted = execDialog(dialog) == QDialog::Accepted;
    blokirovka_.set(held);
    return accepted;
}

bool budprg_rxm::applyDate(const QDate& date) {
    // The confirmation of the working-date dialog, without its window; a date it refuses,
    // or another year the user does not want, leaves the working date as it was. The menu
    // lock is as a form that is open has set it, before and after.
    const int held = blokirovka_.get();
    form_changedate form(*session_, blokirovka_);
    form.today = today;
    form.headBarDate = [this](const QDate& d) {
        if (bar_) {
            bar_->setDate(d);
        }
    };
    form.Init();
    const bool applied = form.leaveDateBox(date) && form.btnOk();
    if (!applied) {
        form.btnCancel();
    }
    form.Destroy();
    blokirovka_.set(held);
    return applied;
}

void budprg_rxm::registerForms() {
    forms_.add(QStringLiteral("form_changedate"), [this](const QVariantList&) { changeDate(); });
    // The form launcher: the form named by its first argument, given the rest.
    forms_.add(QStringLiteral("prog_do_form"), [this](const QVariantList& args) {
        if (!args.isEmpty()) {
            forms_.open(args.front().toString(), args.mid(1));
        }
    });
    forms_.add(QStringLiteral("progr_exit"), [this](const QVariantList&) {
        if (exitProgram() && quit) {
            quit();
        }
    });
    for (const auto& add : subsystemForms) {
        add(forms_, *session_, main_, [this](QDialog& d) { return execDialog(d); });
    }
}

bool budprg_rxm::exitProgram() {
    if (leaving_) {
        return true;  // the handler is gone: the final quit asks nothing
    }
    if (session_ && !progr_exit(session_->database(), session_->oadm, ui_)) {
        return false;
    }
    leaving_ = true;
    return true;
}

bool budprg_rxm::start() {
    // 1: numbers with a decimal comma, dates day.month.year, the 24-hour clock.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // 2, 3: the window and the public variables.
    main_.setWindowTitle(kMainCaption);
    const MachineNames names = splitMachineIdentification(machineIdentification());
    startVars_ = PublicVars{};
    startVars_.m_computername = names.computer;
    startVars_.m_username = names.user;
    startVars_.m_kodorg = 0;
    startVars_.m_year = today().year();
    startVars_.m_helpenabled = false;
    startVars_.m_errlogenabled = false;
    // 5, 6: the database, then the menu stays locked until the working date is confirmed.
    if (!openDatabase()) {
        return false;
    }
    blokirovka_.set(1);
    Session& s = *session_;
    // 9: the calendar's caption on the main window.
    s.odate.SetDate();
    s.odate.setCaptionSink([this](const QString& c) { main_.setWindowTitle(c); });
    s.pub.m_size_cstat = s.oadm.GetBKParam(QStringLiteral("size"), BKField("cstat")).toInt();
    // 10, 11: the user.
    if (!login()) {
        return false;
    }
    // 12 to 14: refusals.
    if (codePageRefused()) {
        return false;
    }
    makeWorkingFolders();
    if (!instance_.acquire(paths::programFolder())) {
        ui_.messageBox(SingleInstance::kRefusal, ui::kOk + ui::kIconInformation,
                       QStringLiteral(" Ошибка"));
        return false;
    }
    // 15, 16: the shutdown handler and the menu, locked.
    main_.exitHandler = [this] {
        if (!exitProgram()) {
            return false;
        }
        if (quit) {
            quit();
        }
        return true;
    };
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &main_,
                     [this](QSessionManager& session) {
                         if (!main_.exitHandler || !main_.exitHandler()) {
                             session.cancel();
                         }
                     });
    registerForms();
    menu_ = std::make_unique<MainMenu>(forms_, blokirovka_);
    fillMenuBar(main_.menuBar(), *menu_);
    // 17, 18: the working date, with the first-start work.
    s.pub.m_for_first_click_dateform = true;
    changeDate();
    blokirovka_.set(0);
    // 19: the toolbar docked on top.
    bar_ = std::make_unique<head_bar>(s.database(), s.pub, ui_);
    bar_->changeDate = [this] { return changeDate(); };
    bar_->applyDate = [this](const QDate& d) { return applyDate(d); };
    bar_->fillValues = [&s] { s.oorg.FillValues(); };
    bar_->setConsolidate = [&s](int mode) { s.oorg.SetConsolidate(mode); };
    bar_->orgrefresh = [this] {
        QList<QWidget*> open;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != &main_ && w->isVisible() && w->isWindow()) {
                open << w;
            }
        }
        prog_orgrefresh(open, QApplication::activeWindow());
    };
    bar_->load();
    bar_->setDate(s.odate.GetDate());
    barWidget_ = new HeadBarWidget(*bar_, &main_);
    main_.addToolBar(Qt::TopToolBarArea, barWidget_);
    s.oadm.setHeadBarListener([this](bool enabled) {
        bar_->setEnabled(enabled);
        barWidget_->sync();
    });
    // 20, 21: the reference cache switch, and the reference names on the tables themselves.
    s.oadm.SetCacheSpr(s.oadm.SelectParameterLocSet(QStringLiteral("cache_tables"), 0, 0,
                                                    QStringLiteral("0")) != QLatin1String("0"));
    s.oadm.SetDefaultSprNames();
    return true;
}

}  // namespace vorn::shell
