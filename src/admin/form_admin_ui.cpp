#include "admin/form_admin_ui.h"

#include "shell/app/forms.h"
#include "ui/controls/control_look.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vorn::admin {
QString AdminWindow::toolName(const QString& button) {
    if (button == QLatin1String("cmdFindKod")) {
        return QStringLiteral("form_findkod");
    }
    if (button == QLatin1String("cmdChangeKods")) {
        return QStringLiteral("form_changekods");
    }
    return QStringLiteral("form_admin.") + button;
}

AdminWindow::AdminWindow(std::unique_ptr<form_admin> form, shell::FormRegistry& forms,
                         QWidget* parent)
    : QDialog(parent), form_(std::move(form)), forms_(forms) {
    setObjectName(QStringLiteral("form_admin"));
    setWindowTitle(QStringLiteral(" Администрирование"));
    if (const QString icon = controls::pictureFile(QStringLiteral("grafic\\Transfrm.ico"));
        !icon.isEmpty()) {
        setWindowIcon(QIcon(icon));
    }
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);

    auto* top = new QVBoxLayout(this);
    auto* archives = new QGridLayout;
    top->addLayout(archives);
    auto pathBox = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setMaxLength(form_admin::kPathLength);
        e->setMinimumWidth(360);
        return e;
    };
    QPushButton* copy =
        addButton(QStringLiteral("cmdCopy"), QStringLiteral("Резервное копирование"));
    txtSavePath_ = pathBox(QStringLiteral("txtSavePath"));
    QPushButton* getSave = addButton(QStringLiteral("cmdGetSavePath"), QStringLiteral("..."));
    QPushButton* restore =
        addButton(QStringLiteral("cmdRestore"), QStringLiteral("Восстановление базы"));
    txtReadPath_ = pathBox(QStringLiteral("txtReadPath"));
    QPushButton* getRead = addButton(QStringLiteral("cmdGetReadPath"), QStringLiteral("..."));
    archives->addWidget(copy, 0, 0);
    archives->addWidget(txtSavePath_, 0, 1);
    archives->addWidget(getSave, 0, 2);
    archives->addWidget(restore, 1, 0);
    archives->addWidget(txtReadPath_, 1, 1);
    archives->addWidget(getRead, 1, 2);
    connect(copy, &QPushButton::clicked, this, [this] {
        form_->cmdCopy();
        sync();
    });
    connect(getSave, &QPushButton::clicked, this, [this] {
        form_->cmdGetSavePath();
        sync();
    });
    connect(restore, &QPushButton::clicked, this, [this] {
        form_->cmdRestore();
        sync();
    });
    connect(getRead, &QPushButton::clicked, this, [this] {
        form_->cmdGetReadPath();
        sync();
    });

    auto* tools = new QGridLayout;
    top->addLayout(tools);
    int row = 0;
    auto place = [&](QWidget* w, int column, int span = 1) {
        tools->addWidget(w, row, column, 1, span);
    };
    // A tool's own tip is shown once it is built; until then the tip says it is not.
    auto toolButton = [&](const char* name, const QString& caption, bool hides = false,
                          const QString& tip = {}) {
        QPushButton* b = addButton(QString::fromLatin1(name), caption, tip);
        tool(b, toolName(b->objectName()), hides);
        return b;
    };
    QPushButton* checks = addButton(QStringLiteral("cmdChecks"), QStringLiteral("Проверки"));
    connect(checks, &QPushButton::clicked, this, [this] { form_->cmdChecks(); });
    place(checks, 0);
    place(toolButton("cmdCodeUpdate", QStringLiteral("Обновление Кодов")), 1);
    ++row;
    place(toolButton("cmdFindKod", QStringLiteral("Поиск - по - кодам"), true), 0);
    place(toolButton("cmdChangeKods", QStringLiteral("Глобальная замена кодов"), true), 1);
    ++row;
    QPushButton* logs =
        addButton(QStringLiteral("Command4"), QStringLiteral("Просмотр логов операций"));
    connect(logs, &QPushButton::clicked, this, [this] { form_->Command4(); });
    place(logs, 0);
    QPushButton* dropLogs = addButton(QStringLiteral("Command8"),
                                      QStringLiteral("Удаление ВСЕХ !!! логов до текущего года"));
    connect(dropLogs, &QPushButton::clicked, this, [this] { form_->Command8(); });
    place(dropLogs, 1);
    ++row;
    chkClearFolderDocs_ = new QCheckBox(QStringLiteral("Очищать \"Выходные документы\""), this);
    chkClearFolderDocs_->setObjectName(QStringLiteral("chkClearFolderDocs"));
    connect(chkClearFolderDocs_, &QCheckBox::clicked, this,
            [this](bool on) { form_->setChkClearFolderDocs(on); });
    place(chkClearFolderDocs_, 0);
    auto* network = new QPushButton(this);
    network->setObjectName(QStringLiteral("Command13"));
    network->setToolTip(QStringLiteral(" Журнал сетевых подключений "));
    const QString picture = controls::pictureFile(QStringLiteral("grafic\\003.png"));
    network->setIcon(picture.isEmpty() ? style()->standardIcon(QStyle::SP_DriveNetIcon)
                                       : QIcon(picture));
    connect(network, &QPushButton::clicked, this,
            [this, network] { form_->Command13(network->mapToGlobal(QPoint(0, 0))); });
    place(network, 1);
    ++row;
    place(toolButton("cmdOsToOrg",
                     QStringLiteral("Разделение ОС по организациям. (перед нажатием сделайте "
                                    "копию базы)")),
          0, 2);
    ++row;
    place(toolButton("Command2", QStringLiteral("Объединение одинаковых Наим. Мат. (перед "
                                                "нажатием сделайте копию базы)")),
          0, 2);
    ++row;
    place(toolButton("Command10", QStringLiteral("Группировка остатков Материалов (перед "
                                                 "нажатием сделайте копию базы)")),
          0, 2);
    ++row;
    // The clearing of the parental fees is shown only when the window opens on its service
    // date.
    QPushButton* clearing =
        toolButton("Command11",
                   QStringLiteral("Очистка базы Род. платы. (перед нажатием сделайте копию базы)"));
    clearing->setVisible(false);
    place(clearing, 0, 2);
    ++row;
    place(toolButton("Command12", QStringLiteral("Импорт данных Род. платы из другой базы")), 0);
    place(toolButton("Command15", QStringLiteral("Импорт РП из Барса")), 1);
    ++row;
    place(toolButton("Command14", QStringLiteral("Переход на коды ОКОФ 2017 г.")), 0);
    place(toolButton("cmdCodeUpdateDoh", QStringLiteral("Обновление кодов Доходов")), 1);
    ++row;
    place(toolButton("Command16", QStringLiteral("Корректировка Проводок по коду элемента Доходов "
                                                 "\"01\"     2017 г.")),
          0);
    place(toolButton("Command18",
                     QStringLiteral("Обновление корр. счетов \"Ошибки прошлых лет\"")),
          1);
    ++row;
    place(toolButton("cmd2018_10103_10102",
                     QStringLiteral("2018 г.   гр.сч. \"101 03\" -> \"101 02\"")),
          0);
    place(toolButton("cmd2018_10107_10108",
                     QStringLiteral("2018 г.   гр.сч. \"101 07\" -> \"101 08\"")),
          1);
    ++row;
    auto* label = new QLabel(QStringLiteral("Замена групп счетов осуществляется целиком по ВСЕЙ "
                                            "Базе, т.е. разом по ВСЕМ Организациям !!!"),
                             this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    place(label, 0);
    chkOnlyCurrentOrg_ = new QCheckBox(QStringLiteral("Только по текущей Орг-ции"), this);
    chkOnlyCurrentOrg_->setObjectName(QStringLiteral("chkOnlyCurrentOrg"));
    connect(chkOnlyCurrentOrg_, &QCheckBox::clicked, this,
            [this](bool on) { form_->setChkOnlyCurrentOrg(on); });
    place(chkOnlyCurrentOrg_, 1);
    ++row;
    place(toolButton("Command17", QStringLiteral("Истправление № в ОС"), false,
                     QStringLiteral("Добавление Реестровых Номеров к ОС (если их нет) (num_sch, "
                                    "num_all)")),
          0);
    place(toolButton("Command21", QStringLiteral("Истправление № Карт."), false,
                     QStringLiteral("Добавление Номера Карточки в ОС (если их нет) (num_card)")),
          1);
    ++row;
    place(toolButton("Command20", QStringLiteral("Импорт наим. КЦСР из Кристы")), 0);
    auto* exit = new QPushButton(this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    const QString closePicture =
        controls::pictureFile(QStringLiteral("grafic\\wizbmps\\wzclose.bmp"));
    exit->setIcon(closePicture.isEmpty() ? style()->standardIcon(QStyle::SP_DialogCloseButton)
                                         : QIcon(closePicture));
    connect(exit, &QPushButton::clicked, this, [this] { reject(); });
    place(exit, 1);

    form_->closeWindow = [this] { close(); };
    form_->Init();
    clearing->setVisible(form_->clearingShown());
    clearing->setEnabled(clearing->isEnabled() && form_->clearingShown());
    sync();
    // The window cannot be resized: its size is the one its controls ask for.
    adjustSize();
    setFixedSize(sizeHint());
}

AdminWindow::~AdminWindow() {
    form_->Destroy();
}

QPushButton* AdminWindow::addButton(const QString& name, const QString& caption,
                                    const QString& tip) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (!tip.isEmpty()) {
        b->setToolTip(tip);
    }
    return b;
}

void AdminWindow::tool(QPushButton* b, const QString& name, bool hidesWindow) {
    if (!forms_.has(name)) {
        b->setEnabled(false);
        b->setToolTip(QStringLiteral("Эта форма ещё не построена (%1)").arg(name));
        return;
    }
    connect(b, &QPushButton::clicked, this, [this, name, hidesWindow] {
        // The code windows stand in for this one while they are open; it stays open and
        // keeps the menu locked.
        if (hidesWindow) {
            hide();
        }
        // The group replacements are limited by the window's check box.
        QVariantList args;
        if (name.startsWith(QLatin1String("form_admin.cmd2018_"))) {
            args << form_->chkOnlyCurrentOrg();
        }
        forms_.open(name, args);
        if (hidesWindow) {
            show();
        }
        sync();
    });
}

QPushButton* AdminWindow::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

void AdminWindow::sync() {
    txtSavePath_->setText(form_->txtSavePath());
    txtReadPath_->setText(form_->txtReadPath());
    chkClearFolderDocs_->setChecked(form_->chkClearFolderDocs());
    chkOnlyCurrentOrg_->setChecked(form_->chkOnlyCurrentOrg());
}

void AdminWindow::done(int r) {
    form_->Destroy();
    QDialog::done(r);
}

}  // namespace vorn::admin
