#pragma once

// form_analitika_edit: one analytic item (analb) of one analytic kind of the organisation,
// added or changed and written by the editor itself. Two callers: the analytics dictionary
// by key, and the item list of the analytic picker by code and name. The plain half; the
// widget lays out the boxes and hands every action here.

#include "shell/services/record_stamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vorn::shell {
class Session;
}

namespace vorn::reference {

// The call by key.
struct AnalitikaEditCall {
    std::optional<int> lLeft, lTop;
    bool lNoValidOkato = false;  // an empty OKTMO code is accepted
    std::int64_t lId = 0;        // 0 for a new item
    QString lAn;                 // the kind's code; empty: the picker's m_tmp_an
    bool lNoVisibleOkato = false;
    bool lVisibleDolgnost = false;

    // The analytics dictionary's call for an item of kind `an` (key 0: a new one): the
    // territory code shows for kind 03, the post for 04, and neither is required.
    static AnalitikaEditCall ofDictionary(const QString& an, std::int64_t id);
};

// The call by code and name: what the item list hands in and reads back.
struct AnalitikaEditVars {
    QString m_tmp_an;
    QString m_String_Kod, m_String_Im;
    bool m_Flag_OK = false;
    QString m_String_Okato, m_String_Ved, m_String_Dolgnost;
};

class form_analitika_edit {
public:
    enum class Field { Kod, Im, Okato, Ved, Dolgnost };

    // With `vars` the call is by code and name, and OKTMO is required.
    form_analitika_edit(shell::Session& session, AnalitikaEditCall call,
                        AnalitikaEditVars* vars = nullptr);

    void Init();
    const AnalitikaEditCall& call() const { return call_; }

    // A code of exactly four characters: zeros on the left, or the first four.
    static QString fourChars(const QString& code);

    // --- the boxes ------------------------------------------------------------------------
    QString txtKod, txtIm, txtOkato, txtVed, txtDolgnost;
    std::int64_t c_brek = 0;  // the bank requisite's c_tab, 0 none
    bool kodEnabled() const { return kodEnabled_; }
    bool okatoShown() const { return !call_.lNoVisibleOkato; }
    bool dolgnostShown() const { return call_.lVisibleDolgnost; }
    // The label in OKTMO's place names the post when that shows.
    QString okatoLabel() const;
    bool okatoLabelShown() const { return okatoShown() || dolgnostShown(); }
    Field focus() const { return focus_; }

    // --- actions --------------------------------------------------------------------------
    void leaveKod();
    void clearBankRequisite() { c_brek = 0; }
    // OK: true when the item was written and the window closes.
    bool cmdOk();
    void cmdClose();

    // --- results --------------------------------------------------------------------------
    // The call by key: the saved row's key; nothing after a cancel.
    std::optional<std::int64_t> m_return_value;

    const QString& save_an() const { return save_an_; }
    const QString& save_old_kod() const { return save_old_kod_; }
    const QString& save_old_im() const { return save_old_im_; }

private:
    bool refuse(const QString& text, int icon, Field field);
    std::optional<std::int64_t> kindKey();
    void fillFrom(std::int64_t key);

    shell::Session& session_;
    AnalitikaEditCall call_;
    AnalitikaEditVars* vars_;
    QString save_an_, save_old_kod_, save_old_im_;
    // The stored item the editor shows, and what it read of it: a save over an item that
    // another workstation changed or deleted since is refused.
    std::int64_t readKey_ = 0;
    shell::RecordStamp read_;
    bool kodEnabled_ = true;
    Field focus_ = Field::Im;
};

}  // namespace vorn::reference
