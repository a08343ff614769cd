#include "treasury/registries/form_rf_slovar.h"

#include "platform/db/database.h"
#include "platform/text.h"
#include "platform/ui/ui.h"
#include "shell/app/forms.h"
#include "shell/services/calendar_names.h"
#include "shell/services/cls_error.h"
#include "shell/services/session.h"
#include "treasury/registries/cash_request_print.h"
#include "treasury/registries/registry_lists.h"
#include "treasury/requests/funding_sources.h"
#include "ui/panels/m_grid_panel.h"

namespace vorn::treasury {

namespace {

const QString kFileSave = QStringLiteral("form_rf_filesave");
const QString kTemplates = QStringLiteral("RF_ZayvkaTemplate");

QStringList headersOf(const RegistryListShape& shape) {
    QStringList pieces =
        shape.captions.isEmpty() ? QStringList() : shape.captions.split(QLatin1Char(','));
    QStringList out;
    for (int i = 0; i < shape.shown; ++i) {
        out << (i < pieces.size() ? pieces[i] : QString());
    }
    return out;
}

int keyColumn(const db::Rows& rows) {
    return rows.column(u"ID");
}

}  // namespace

const QStringList& form_rf_slovar::buttonCaptions() {
    static const QStringList captions{
        QStringLiteral("Добавить..."),   QStringLiteral("Редактировать..."),
        QStringLiteral("Копировать..."), QStringLiteral("Отчёт..."),
        QStringLiteral("Сохранить..."),  QStringLiteral("Удалить")};
    return captions;
}

const QStringList& form_rf_slovar::lineButtonCaptions() {
    static const QStringList captions{QStringLiteral("Добавить..."),
                                      QStringLiteral("Редактировать..."),
                                      QStringLiteral("Скопировать..."), QStringLiteral("Удалить")};
    return captions;
}

form_rf_slovar::form_rf_slovar(shell::Session& session, shell::FormRegistry& forms)
    : s_(session), forms_(forms) {}

form_rf_slovar::~form_rf_slovar() {
    if (opened_) {
        const auto flag = [](bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); };
        s_.oorg.SetParamAdmins(kStartKey, flag(m_Start), kAllOrganisations);
        s_.oorg.SetParamAdmins(kFinishKey, flag(m_Finish), kAllOrganisations);
    }
    if (settings_) {
        settings_->store();
    }
}

bool form_rf_slovar::Init(const QVariant& kindArgument) {
    const bool number = kindArgument.isValid() && !kindArgument.isNull() &&
                        kindArgument.typeId() != QMetaType::QString;
    const bool emptyText =
        kindArgument.typeId() == QMetaType::QString && kindArgument.toString().trimmed().isEmpty();
    const int kind = number ? kindArgument.toInt() : -1;
    if (!kindArgument.isValid() || kindArgument.isNull() || emptyText || (number && kind == 0) ||
        kind == 4) {
        return false;
    }
    G_iIDActivTable = -1;
    m_iSlovar = -1;
    opened_ = true;
    settings_ = std::make_unique<CashPrintSettingsPanel>(s_.oorg);
    // The filter: the working month, each switch as it was left (on when never stored).
    const QDate work = s_.odate.GetDate();
    m_DateSt = QDate(work.year(), work.month(), 1);
    m_DateFn = m_DateSt.addMonths(1).addDays(-1);
    m_Start = s_.oorg.GetParamAdmins(kStartKey, QStringLiteral("T"), kAllOrganisations) == u"T";
    m_Finish = s_.oorg.GetParamAdmins(kFinishKey, QStringLiteral("T"), kAllOrganisations) == u"T";

    kind_ = registryKind(kind);
    if (!kind_) {
        caption_ = kUnknownCaption;
        return true;
    }
    caption_ = kind_->caption;
    label_ = kind_->labelText + shell::lowerCase(shell::monthNames()).value(work.month() - 1) +
             QLatin1Char(':');
    m_iSlovar = kind;
    m_updategrild1();
    return true;
}

bool form_rf_slovar::Activate() {
    if (caption_ != kUnknownCaption) {
        return false;
    }
    s_.ui().messageBox(kUnknownText, ui::kOk | ui::kIconStop, kUnknownTitle);
    return true;
}

bool form_rf_slovar::editorBuilt(const RegistryEditor& e) const {
    return !e.form.isEmpty() && forms_.has(e.form);
}

bool form_rf_slovar::isEnabled(Button b) const {
    if (!kind_ || m_iSlovar < 0) {
        return false;
    }
    switch (b) {
        case Add:
            return editorBuilt(kind_->add);
        case Edit:
            return editorBuilt(kind_->edit);
        case CopyItem:
            return kind_->copyShown && editorBuilt(kind_->copy);
        case Report:
            if (!kind_->reportEnabled) {
                return false;
            }
            // Kind 2 prints its forms itself; the others through their editors.
            return kind_->kind == 2 || editorBuilt(kind_->print) ||
                   (kind_->kind == 5 && forms_.has(QStringLiteral("form_ap_document")));
        case Save:
            return forms_.has(kFileSave);
        case Delete:
            return bool(kind_->remove);
        default:
            return false;
    }
}

QString form_rf_slovar::toolTip(Button b) const {
    if (!kind_ || isEnabled(b)) {
        return {};
    }
    QString form;
    switch (b) {
        case Add:
            form = kind_->add.form;
            break;
        case Edit:
            form = kind_->edit.form;
            break;
        case CopyItem:
            form = kind_->copy.form;
            break;
        case Save:
            form = kFileSave;
            break;
        case Report:
            form = kind_->print.form;
            break;
        default:
            return {};
    }
    return form.isEmpty() ? QString() : QStringLiteral("Эта форма ещё не построена (%1)").arg(form);
}

QString form_rf_slovar::cellText(const db::Rows& rows, const RegistryListShape& shape, int row,
                                 int column) const {
    if (row < 0 || row >= int(rows.size()) || column < 0 || column >= int(shape.columns.size())) {
        return {};
    }
    const db::Value& v = rows.data[std::size_t(row)][std::size_t(column)];
    switch (shape.columns[std::size_t(column)].cell) {
        case RegistryCell::Date: {
            const QDate d = v.date();
            return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        }
        case RegistryCell::Money:
            return v.money().toString();
        case RegistryCell::Key:
            return QString::number(v.integer());
        case RegistryCell::Text:
        default:
            return v.text();
    }
}

QString form_rf_slovar::masterText(int row, int column) const {
    return kind_ ? cellText(master_, kind_->master, row, column) : QString();
}

QString form_rf_slovar::detailText(int row, int column) const {
    return kind_ ? cellText(detail_, kind_->detail, row, column) : QString();
}

QStringList form_rf_slovar::masterHeaders() const {
    return kind_ ? headersOf(kind_->master) : QStringList();
}

QStringList form_rf_slovar::detailHeaders() const {
    return kind_ ? headersOf(kind_->detail) : QStringList();
}

std::int64_t form_rf_slovar::currentKey() const {
    return currentRow().id;
}

RegistryRow form_rf_slovar::currentRow() const {
    RegistryRow r;
    if (masterRow_ < 0 || masterRow_ >= int(master_.size())) {
        return r;
    }
    const auto& values = master_.data[std::size_t(masterRow_)];
    const int id = keyColumn(master_);
    const int doc = master_.column(u"ID_Doc");
    r.id = id >= 0 ? values[std::size_t(id)].integer() : 0;
    r.idDoc = doc >= 0 ? values[std::size_t(doc)].integer() : 0;
    return r;
}

int form_rf_slovar::rowOfKey(std::int64_t key) const {
    const int id = keyColumn(master_);
    for (std::size_t i = 0; id >= 0 && i < master_.size(); ++i) {
        if (master_.data[i][std::size_t(id)].integer() == key) {
            return int(i);
        }
    }
    return -1;
}

void form_rf_slovar::m_updategrild1(std::int64_t id) {
    if (!kind_) {
        return;
    }
    const std::int64_t before = id != 0 ? currentKey() : 0;
    RegistryBounds bounds;
    if (m_Start) {
        bounds.from = m_DateSt;
    }
    if (m_Finish) {
        bounds.to = m_DateFn;
    }
    auto rows = registryMaster(s_.database(), kind_->kind, s_.pub.m_kodorg, bounds);
    master_ = rows ? std::move(*rows) : db::Rows{};
    if (id == 0) {
        masterRow_ = master_.empty() ? -1 : 0;
    } else {
        masterRow_ = rowOfKey(id);
        if (masterRow_ < 0 && before != 0) {
            masterRow_ = rowOfKey(before);
        }
    }
    m_updategrild2();
    focus_ = Focus::Grid;
}

void form_rf_slovar::m_updategrild2(std::int64_t id) {
    if (!hasDetail()) {
        detail_ = {};
        detailRow_ = -1;
        return;
    }
    const int idColumn = detail_.column(u"ID");
    std::int64_t before = 0;
    if (id != 0 && idColumn >= 0 && detailRow_ >= 0 && detailRow_ < int(detail_.size())) {
        before = detail_.data[std::size_t(detailRow_)][std::size_t(idColumn)].integer();
    }
    const RegistryRow master = currentRow();
    detail_ = registryDetail(s_.database(), s_.oorg, kind_->kind, master.id, master.idDoc,
                             {s_.pub.m_kodorg, s_.pub.m_year});
    const auto rowOf = [this](std::int64_t key) {
        const int c = detail_.column(u"ID");
        for (std::size_t i = 0; c >= 0 && i < detail_.size(); ++i) {
            if (detail_.data[i][std::size_t(c)].integer() == key) {
                return int(i);
            }
        }
        return -1;
    };
    if (id == 0) {
        detailRow_ = detail_.empty() ? -1 : 0;
    } else {
        detailRow_ = rowOf(id);
        if (detailRow_ < 0 && before != 0) {
            detailRow_ = rowOf(before);
        }
    }
}

void form_rf_slovar::setMasterRow(int row) {
    if (row < -1 || row >= int(master_.size()) || row == masterRow_) {
        return;
    }
    masterRow_ = row;
    m_updategrild2();
}

void form_rf_slovar::setDetailRow(int row) {
    if (row >= -1 && row < int(detail_.size())) {
        detailRow_ = row;
    }
}

int form_rf_slovar::openEditor(const QString& form, const QVariantList& args) {
    s_.pub.G_Return = -1;
    if (form.isEmpty() || !forms_.open(form, args)) {
        return -1;
    }
    return s_.pub.G_Return;
}

void form_rf_slovar::afterEditor(int answer, std::int64_t remembered, Focus focus) {
    if (kind_->editorSetsActive) {
        G_iIDActivTable = answer;
    }
    if (answer > 0) {
        G_iIDActivTable = answer;
    }
    m_updategrild1(G_iIDActivTable != -1 ? G_iIDActivTable : remembered);
    focus_ = focus;
}

void form_rf_slovar::cmdAdd() {
    // A request, a schedule or a notice belongs to the working organisation: one made for none
    // would be listed by no registry.
    if (!isEnabled(Add) || !s_.oadm.CheckOrganisationChosen()) {
        return;
    }
    const RegistryRow row = currentRow();
    s_.pub.G_Return = -1;
    int answer = -1;
    if (kind_->kind == 2) {
        grids::form_select_any2 list(
            s_.database(), s_.ui(), {}, {}, {}, QStringLiteral("ID"),
            QStringLiteral("cNameTemplate"), kTemplates, {}, {}, {},
            db::SqlCondition{QStringLiteral("ID_Org = ? OR ID_Org < 0"), {s_.pub.m_kodorg}},
            {{QStringLiteral("iRang"), true}, {QStringLiteral("cNameTemplate"), false}});
        const grids::SelectAny2Result chosen =
            chooseTemplate ? chooseTemplate(list) : grids::SelectAny2Result{};
        if (chosen.m_Flag_SelectAny) {
            const std::int64_t key = std::int64_t(chosen.m_Number_SelectAny);
            const auto name = s_.database().scalar(
                u"SELECT cNameTemplate FROM RF_ZayvkaTemplate WHERE ID = ?", {key});
            if (name && name->text().trimmed() == kCopyTemplate) {
                answer = openEditor(kind_->addCopy.form, kind_->addCopy.args(row));
            } else {
                answer = openEditor(kind_->add.form, {false, false, qlonglong(key)});
            }
        } else {
            answer = openEditor(kind_->add.form, kind_->add.args(row));
        }
    } else if (kind_->kind == 5) {
        grids::form_select_any_arr list({}, {},
                                        {{QStringLiteral("1"), QStringLiteral("Не заполненый ...")},
                                         {QStringLiteral("2"), QStringLiteral("Скопировать...")}},
                                        2, QStringLiteral("20,600"), {});
        const grids::SelectAnyArrResult chosen =
            chooseVariant ? chooseVariant(list) : grids::SelectAnyArrResult{};
        if (!chosen.m_Flag_SelectAny) {
            return;
        }
        if (chosen.m_String_SelectAny == u"2") {
            answer = openEditor(kind_->addCopy.form, kind_->addCopy.args(row));
        } else if (chosen.m_String_SelectAny == u"1") {
            answer = openEditor(kind_->add.form, kind_->add.args(row));
        } else {
            return;
        }
    } else {
        answer = openEditor(kind_->add.form, kind_->add.args(row));
    }
    afterEditor(answer, row.id, Focus::Add);
}

void form_rf_slovar::cmdEdit() {
    if (!isEnabled(Edit) || masterRow_ < 0) {
        return;
    }
    const RegistryRow row = currentRow();
    G_iIDActivTable = row.id;
    const int answer = openEditor(kind_->edit.form, kind_->edit.args(row));
    afterEditor(answer, row.id, Focus::Edit);
}

void form_rf_slovar::cmdCopy() {
    if (!isEnabled(CopyItem) || masterRow_ < 0) {
        return;
    }
    const RegistryRow row = currentRow();
    G_iIDActivTable = row.id;
    const int answer = openEditor(kind_->copy.form, kind_->copy.args(row));
    if (answer > 0) {
        G_iIDActivTable = answer;
    }
    if (G_iIDActivTable != -1) {
        m_updategrild1(G_iIDActivTable);
    }
    focus_ = Focus::CopyItem;
}

void form_rf_slovar::cmdDelete() {
    if (!isEnabled(Delete) || masterRow_ < 0) {
        return;
    }
    using panels::GridPanelState;
    if (s_.ui().messageBox(GridPanelState::kConfirm,
                           ui::kYesNo | ui::kIconExclamation | ui::kDefault2,
                           GridPanelState::kWarning) != ui::kAnswerYes) {
        return;
    }
    removeWithTries(kind_->remove, currentKey());
    // The row after the deleted one, or the first after the last.
    const int after = masterRow_ + 1 < int(master_.size()) ? masterRow_ + 1 : 0;
    const int id = keyColumn(master_);
    const std::int64_t next =
        id >= 0 ? master_.data[std::size_t(after)][std::size_t(id)].integer() : 0;
    m_updategrild1(next);
    focus_ = Focus::Delete;
}

void form_rf_slovar::removeWithTries(const std::function<bool(db::Database&, std::int64_t)>& remove,
                                     std::int64_t key) {
    using panels::GridPanelState;
    db::Database& db = s_.database();
    // A failed statement only raises the flag: the attempt is made again.
    bool failed = false;
    shell::ErrorHandlerScope quiet(
        db, [&failed](const db::DbError&, const std::source_location&) { failed = true; });
    db::Transaction transaction(db);
    for (int attempt = 1; attempt <= GridPanelState::kDeleteTries; ++attempt) {
        failed = !transaction.isActive();
        if (!failed && !remove(db, key)) {
            failed = true;
        }
        if (!failed) {
            break;
        }
        if (attempt == GridPanelState::kDeleteTries) {
            // Undone before it is told: the message does not hold the others' writes.
            transaction.rollback();
            s_.ui().messageBox(GridPanelState::kDeleteFailed, ui::kOk | ui::kIconStop,
                               GridPanelState::kDeleteFailedCaption);
        }
    }
    // An end that cannot be written undoes the delete as a fourth failure does, and is told
    // the same way.
    if (transaction.isActive() && !transaction.commit()) {
        transaction.rollback();
        s_.ui().messageBox(GridPanelState::kDeleteFailed, ui::kOk | ui::kIconStop,
                           GridPanelState::kDeleteFailedCaption);
    }
}

void form_rf_slovar::cmdSave() {
    const std::int64_t key = currentKey();
    if (!isEnabled(Save) || key <= 0) {
        return;
    }
    forms_.open(kFileSave, {qlonglong(key), kind_->fileKind});
}

void form_rf_slovar::closeFilter() {
    filterShown_ = false;
    focus_ = Focus::MasterPanel;
}

void form_rf_slovar::setStart(bool on) {
    m_Start = on;
    m_updategrild1();
}

void form_rf_slovar::setFinish(bool on) {
    m_Finish = on;
    m_updategrild1();
}

void form_rf_slovar::dateStLeft() {
    if (m_Start) {
        m_updategrild1();
    }
}

void form_rf_slovar::dateFnLeft() {
    if (m_Finish) {
        m_updategrild1();
    }
}

void form_rf_slovar::findTextEdited(const QString& text) {
    findText_ = text;
    find();
}

void form_rf_slovar::find() {
    if (!kind_) {
        return;
    }
    const QString text = findText_.trimmed();
    if (text.isEmpty()) {
        return;
    }
    // The text columns in column order, the hidden ones too; the first column in which some
    // row begins with the text decides.
    const auto& columns = kind_->master.columns;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].cell != RegistryCell::Text) {
            continue;
        }
        for (std::size_t r = 0; r < master_.size(); ++r) {
            if (text::beginsFolded(master_.data[r][c].text(), text)) {
                if (int(r) != masterRow_) {
                    masterRow_ = int(r);
                    m_updategrild2();
                }
                focus_ = Focus::Find;
                return;
            }
        }
    }
    findText_ = text.chopped(1);
    focus_ = Focus::Find;
}

bool form_rf_slovar::gridKey(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
        return false;
    }
    if (key == Qt::Key_Backspace) {
        findText_.chop(1);
        find();
        return true;
    }
    // Any printable character but the space.
    if (text.size() != 1 || !text[0].isPrint() || text[0].isSpace()) {
        return false;
    }
    findText_ = findText_.trimmed() + text;
    find();
    return true;
}

QString form_rf_slovar::m_get_kod_ist(const QVariant& code) const {
    const QString blanks(100, QLatin1Char(' '));
    bool number = false;
    const double value = code.typeId() == QMetaType::QString ? 0 : code.toDouble(&number);
    if (!code.isValid() || !number) {
        return blanks;
    }
    const int n = int(value);
    if (n >= 1 && n <= 6 && double(n) == value) {
        const bool local = s_.oorg.GetParamAdmins(QStringLiteral("ZS_KOD_IST_1"),
                                                  QStringLiteral("F"), kAllOrganisations) == u"T";
        // The list's entries begin with their code and " - ".
        const QString entry = fundingSources(local).value(n - 1);
        return entry.mid(entry.indexOf(QStringLiteral(" - ")) + 3) + blanks;
    }
    return QString::number(value, 'g', 15) + blanks;
}

}  // namespace vorn::treasury

namespace vorn::treasury {

std::optional<QString> form_rf_slovar::choose(const std::vector<QStringList>& rows, int columns,
                                              const QString& current) {
    grids::form_select_any_arr list({}, {}, rows, columns, QStringLiteral("20,600"), current);
    const grids::SelectAnyArrResult chosen =
        chooseVariant ? chooseVariant(list) : grids::SelectAnyArrResult{};
    if (!chosen.m_Flag_SelectAny) {
        return std::nullopt;
    }
    return chosen.m_String_SelectAny;
}

void form_rf_slovar::cmdReport() {
    if (!isEnabled(Report)) {
        return;
    }
    const RegistryRow row = currentRow();
    if (row.id <= 0) {
        s_.ui().messageBox(kNoDocument, ui::kOk | ui::kIconStop, kUnknownCaption);
        return;
    }
    if (kind_->kind == 2) {
        const CashPrintResult r = printCashRequest(
            s_, row.id, settings_->values(),
            [this](const std::vector<QStringList>& rows, const QString& current) {
                return choose(rows, 3, current);
            },
            printFolders);
        if (r == CashPrintResult::Settings) {
            settings_->show();
        }
        return;
    }
    if (kind_->kind == 5) {
        const std::vector<QStringList> rows{
            {QStringLiteral("1"), QStringLiteral("Реест расходных расписаний")},
            {QStringLiteral("2"), QStringLiteral("Расходное расписание")},
            {QStringLiteral("3"), QStringLiteral("Расходное расписание (на 1 странице)")}};
        const auto chosen =
            choose(rows, 2, s_.oorg.GetParamAdmins(kPrintChoiceKey, QStringLiteral("1")));
        if (!chosen) {
            return;
        }
        const QString code = chosen->trimmed();
        s_.oorg.SetParamAdmins(kPrintChoiceKey, code);
        if (code == u"1") {
            forms_.open(kind_->print.form, kind_->print.args(row));
        } else if (code == u"2" || code == u"3") {
            // The schedule current in the detail list; the editor finds none for an empty one.
            forms_.open(QStringLiteral("form_ap_document"),
                        {qlonglong(row.id), qlonglong(currentLine()), true, code});
        }
        return;
    }
    forms_.open(kind_->print.form, kind_->print.args(row));
}

// --- the detail list ---------------------------------------------------------------------

bool form_rf_slovar::lineEditorBuilt(const RegistryLineEditor& e) const {
    return !e.form.isEmpty() && forms_.has(e.form);
}

bool form_rf_slovar::isEnabled(LineButton b) const {
    if (!kind_ || m_iSlovar < 0 || !hasDetail()) {
        return false;
    }
    switch (b) {
        case LineAdd:
            // A line belongs to the current document; without one it would be saved where no
            // list shows it.
            return lineEditorBuilt(kind_->lineAdd) && currentKey() > 0;
        case LineEdit:
            return lineEditorBuilt(kind_->lineEdit);
        case LineCopy:
            return kind_->lineCopy && lineEditorBuilt(kind_->lineEdit);
        case LineDelete:
            return bool(kind_->lineRemove);
        default:
            return false;
    }
}

std::int64_t form_rf_slovar::currentLine() const {
    const int c = detail_.column(u"ID");
    if (c < 0 || detailRow_ < 0 || detailRow_ >= int(detail_.size())) {
        return 0;
    }
    return detail_.data[std::size_t(detailRow_)][std::size_t(c)].integer();
}

void form_rf_slovar::afterLineEditor(int answer, std::int64_t remembered, Focus focus) {
    if (answer > 0) {
        G_iIDActivTable = answer;
    }
    m_updategrild2(G_iIDActivTable != -1 ? G_iIDActivTable : remembered);
    focus_ = focus;
}

void form_rf_slovar::cmdLineAdd() {
    if (!kind_) {
        return;
    }
    if (!lineEditorBuilt(kind_->lineAdd)) {
        s_.ui().messageBox(kNoFunction, ui::kOk | ui::kIconStop, QStringLiteral("Ошибка: Add"));
        return;
    }
    if (currentKey() <= 0) {
        return;
    }
    const std::int64_t remembered = currentLine();
    G_iIDActivTable = -1;
    const int answer =
        openEditor(kind_->lineAdd.form, kind_->lineAdd.args(currentRow(), remembered));
    afterLineEditor(answer, remembered, Focus::LineAdd);
}

void form_rf_slovar::cmdLineEdit() {
    const std::int64_t line = currentLine();
    if (!kind_ || !lineEditorBuilt(kind_->lineEdit) || line == 0) {
        return;
    }
    G_iIDActivTable = line;
    const int answer = openEditor(kind_->lineEdit.form, kind_->lineEdit.args(currentRow(), line));
    afterLineEditor(answer, line, Focus::LineEdit);
}

void form_rf_slovar::cmdLineCopy() {
    if (!kind_) {
        return;
    }
    if (!kind_->lineCopy || !lineEditorBuilt(kind_->lineEdit)) {
        s_.ui().messageBox(kNoFunction, ui::kOk | ui::kIconStop, QStringLiteral("Ошибка: Copy"));
        return;
    }
    const std::int64_t line = currentLine();
    if (line == 0) {
        return;
    }
    G_iIDActivTable = line;
    QVariantList args = kind_->lineEdit.args(currentRow(), line);
    args << true;
    const int answer = openEditor(kind_->lineEdit.form, args);
    afterLineEditor(answer, line, Focus::LineCopy);
}

void form_rf_slovar::cmdLineDelete() {
    if (!kind_) {
        return;
    }
    if (!kind_->lineRemove) {
        s_.ui().messageBox(kNoFunction, ui::kOk | ui::kIconStop,
                           QStringLiteral("Ошибка: Delete"));
        return;
    }
    const std::int64_t line = currentLine();
    if (line == 0) {
        return;
    }
    using panels::GridPanelState;
    if (s_.ui().messageBox(GridPanelState::kConfirm,
                           ui::kYesNo | ui::kIconExclamation | ui::kDefault2,
                           GridPanelState::kWarning) != ui::kAnswerYes) {
        return;
    }
    removeWithTries(kind_->lineRemove, line);
    // The row after the deleted one in the list as it was, or the first after the last.
    const int after = detailRow_ + 1 < int(detail_.size()) ? detailRow_ + 1 : 0;
    const int c = detail_.column(u"ID");
    const std::int64_t next = c >= 0 ? detail_.data[std::size_t(after)][std::size_t(c)].integer() : 0;
    m_updategrild2(next);
    focus_ = Focus::LineDelete;
}

}  // namespace vorn::treasury
