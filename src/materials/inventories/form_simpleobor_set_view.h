#pragma once

// form_simpleobor_set_view: the workstation's column settings of the turnover statements and
// of two reports beside them, one container of controls per variant. Every key is a row of
// the workstation table, read when the dialog opens and stored back at once, in its normal
// form, and again at every change; the dialog keeps nothing of its own. The table of keys is
// the settings' one declaration: the statements name a key and take its default from here.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace vorn::shell {
class WorkstationSettings;
}

namespace vorn::materials::inventories {

class form_simpleobor_set_view {
public:
    static constexpr const char* kCaption = "  Настройка колонок таблицы";
    static constexpr const char* kHeading = "Дополнительные колонки в документе:";
    static constexpr const char* kOk = "  ОК";
    static constexpr int kDefaultVariant = 7;

    enum class Control { check, options };

    // One setting: its key, the container (variant) and control that keep it, the captions
    // of the control (one for a check box, one per option) with the value each option stores,
    // and the default a first reading stores.
    struct Key {
        const char* key;
        int container;
        const char* control;
        Control kind;
        QStringList captions;
        QStringList values;  // of the options; a check box stores "1" and "0"
        const char* byDefault;
    };
    static const std::vector<Key>& keys();
    static const Key* find(const QString& key);
    // The table as a reviewer reads it, one key a line.
    static QString keysListing();

    // The captions of variant 2's boxes, which keep no setting; the last stands below a line.
    static const QStringList& variant2Captions();
    // The label over the options of a container, when it has one ("Первая колонка:").
    static QString optionsLabel(const char* control);

    // The variant shown: 7 when none is given, or one outside 1 to 7.
    static int variant(std::optional<int> lVar);
    // Where the dialog opens: the wished place kept inside the main window, a negative one at
    // 0; nothing (the designed place) without a wished top.
    static std::optional<QPoint> place(int lLeft, std::optional<int> lTop, QSize dialog,
                                       QSize mainWindow);

    explicit form_simpleobor_set_view(shell::WorkstationSettings& settings);

    // Opening: every key of every container read and stored back normalised; a first opening
    // on a workstation so creates them all with their defaults.
    void Init();
    // The value of a key as the controls show it ("0"/"1", for 5mm_var7_ved "1" to "3").
    QString value(const QString& key) const;
    bool checked(const QString& key) const { return value(key) == u"1"; }
    // A change of a control, stored at once. A value the control cannot hold is refused.
    bool setValue(const QString& key, const QString& value);
    // A click on the label beside a check box: toggles it and stores it.
    void toggle(const QString& key);
    // The code and sum choices of variant 3 are enabled only in the turnover layout.
    bool var3Enabled() const { return value(QStringLiteral("ob_var3_ved")) == u"0"; }

    // "  ОК": the caller recomputes. Esc leaves m_return_value as the caller set it.
    bool m_return_value = false;
    void cmdOk() { m_return_value = true; }

private:
    shell::WorkstationSettings& settings_;
    std::map<QString, QString> values_;
};

}  // namespace vorn::materials::inventories
