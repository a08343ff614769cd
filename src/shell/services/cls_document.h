#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace vorn::shell {

// One document of `documents` and one of its operations of `operab`, held so that one form
// can hand them to the next and read back what that form changed. It never writes: the
// caller saves the document itself.
class cls_Document {
public:
    explicit cls_Document(db::Database& db) : db_(db) {}

    // Holds the keys (0 for a key that is not given) and empties every other value.
    void Init(std::int64_t counter = 0, std::int64_t id = 0);
    void ClearValues();
    // Loads the document with `counter` and, unless `documentOnly`, its operation `id`; a row
    // that is not found leaves its values empty, the keys stay as passed.
    void FillValues(bool documentOnly, std::int64_t counter, std::int64_t id = 0);

    void SetCounter(std::int64_t v) { counter_ = v; }
    void SetId(std::int64_t v) { id_ = v; }
    std::int64_t GetCounter() const { return counter_; }
    std::int64_t GetId() const { return id_; }

    // The name of a document kind: of `koddok` when it is not blank, else of the held kind.
    QString Get_d_imkoddok(const QString& koddok = {}) const;

#define VORN_HELD(type, name)        \
    void Set_##name(const type& v) { \
        name##_ = v;                 \
    }                                \
    type Get_##name() const {        \
        return name##_;              \
    }
    VORN_HELD(QDate, d_datdok)
    VORN_HELD(QString, d_koddok)
    VORN_HELD(QString, d_numdok)
    VORN_HELD(QString, d_soder)
    VORN_HELD(QString, d_rsch)
    VORN_HELD(Money, o_sumop)
    VORN_HELD(QString, o_schd)
    VORN_HELD(QString, o_kspad)
    VORN_HELD(QString, o_kodad)
    VORN_HELD(QString, o_schk)
    VORN_HELD(QString, o_kspak)
    VORN_HELD(QString, o_kodak)
    VORN_HELD(QString, o_podrazd)
    VORN_HELD(QString, o_stat)
    VORN_HELD(QString, o_razdel)
    VORN_HELD(QString, o_cstat)
    VORN_HELD(QString, o_vrash)
    VORN_HELD(QString, o_vidb)
    VORN_HELD(QString, o_koran)
    VORN_HELD(QString, o_koran2)
    VORN_HELD(QString, o_koran3)
    VORN_HELD(std::int64_t, o_id_means)
#undef VORN_HELD

private:
    void clearDocument();
    void clearOperation();

    db::Database& db_;
    std::int64_t counter_ = 0;
    std::int64_t id_ = 0;
    QDate d_datdok_;
    QString d_koddok_, d_numdok_, d_soder_, d_rsch_;
    Money o_sumop_;
    QString o_schd_, o_kspad_, o_kodad_, o_schk_, o_kspak_, o_kodak_, o_podrazd_, o_stat_,
        o_razdel_, o_cstat_, o_vrash_, o_vidb_, o_koran_, o_koran2_, o_koran3_;
    std::int64_t o_id_means_ = 0;
};

}  // namespace vorn::shell
