/*
 * Carries one document and one of its operations between forms, filled either by the setters or
 * from the database. FillValues starts from Init, which empties everything and stores the keys,
 * and then overwrites only what its queries find. Nothing of a previously held document can
 * therefore remain after a load, even when a row is missing.
 */
#include "shell/services/cls_document.h"

namespace vorn::shell {

void cls_Document::Init(std::int64_t counter, std::int64_t id) {
    // Must come before the keys are stored, since ClearValues zeroes them too.
    ClearValues();
    counter_ = counter;
    id_ = id;
}

void cls_Document::clearDocument() {
    d_datdok_ = QDate();
    d_koddok_.clear();
    d_numdok_.clear();
    d_soder_.clear();
    d_rsch_.clear();
}

void cls_Document::clearOperation() {
    o_sumop_ = Money();
    for (QString* s :
         {&o_schd_, &o_kspad_, &o_kodad_, &o_schk_, &o_kspak_, &o_kodak_, &o_podrazd_, &o_stat_,
          &o_razdel_, &o_cstat_, &o_vrash_, &o_vidb_, &o_koran_, &o_koran2_, &o_koran3_}) {
        s->clear();
    }
    o_id_means_ = 0;
}

void cls_Document::ClearValues() {
    counter_ = 0;
    id_ = 0;
    clearDocument();
    clearOperation();
}

void cls_Document::FillValues(bool documentOnly, std::int64_t counter, std::int64_t id) {
    Init(counter, id);
    auto doc = db_.query(
        u"SELECT datdok, koddok, numdok, soder, rsch FROM documents WHERE counter = ? LIMIT 1",
        {counter_});
    // A failed query and one without rows are treated alike: the values stay as Init cleared them,
    // and the caller gets no signal of either.
    if (doc && !doc->empty()) {
        auto r = (*doc)[0];
        d_datdok_ = r["datdok"].date();
        d_koddok_ = r["koddok"].text();
        d_numdok_ = r["numdok"].text();
        d_soder_ = r["soder"].text();
        d_rsch_ = r["rsch"].text();
    }
    // The operation fields were already cleared by Init, so they are empty here rather than left
    // over from an earlier load.
    if (documentOnly) {
        return;
    }
    // An operation is found by both keys together. This query runs even when the document row was
    // not found.
    auto op = db_.query(
        u"SELECT sumop, schd, kspad, kodad, schk, kspak, kodak, podrazd, stat, razdel, cstat, "
        u"vrash, vidb, koran, koran2, koran3, id_means FROM operab "
        u"WHERE counter = ? AND id = ? LIMIT 1",
        {counter_, id_});
    if (op && !op->empty()) {
        auto r = (*op)[0];
        o_sumop_ = r["sumop"].money();
        o_schd_ = r["schd"].text();
        o_kspad_ = r["kspad"].text();
        o_kodad_ = r["kodad"].text();
        o_schk_ = r["schk"].text();
        o_kspak_ = r["kspak"].text();
        o_kodak_ = r["kodak"].text();
        o_podrazd_ = r["podrazd"].text();
        o_stat_ = r["stat"].text();
        o_razdel_ = r["razdel"].text();
        o_cstat_ = r["cstat"].text();
        o_vrash_ = r["vrash"].text();
        o_vidb_ = r["vidb"].text();
        o_koran_ = r["koran"].text();
        o_koran2_ = r["koran2"].text();
        o_koran3_ = r["koran3"].text();
        o_id_means_ = r["id_means"].integer();
    }
}

QString cls_Document::Get_d_imkoddok(const QString& koddok) const {
    // Blanks only decide which kind is used; a code that is not blank goes into the query
    // untrimmed. The result is empty when the query fails or finds no such kind.
    QString kind = koddok.trimmed().isEmpty() ? d_koddok_ : koddok;
    auto v = db_.scalar(u"SELECT viddok FROM viddokb WHERE kod = ? LIMIT 1", {kind});
    return v ? v->text() : QString();
}

}  // namespace vorn::shell
