#pragma once

// The operations of a printed document and their material lines with their items, read once
// for a form; the forms pick and group them by their own rules.

#include "platform/db/fixed.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn::db {
class Database;
}

namespace vorn::output {

struct OperationRow {
    std::int64_t id = 0;
    Money sumop;
    QString vidb, schd, schk, kspad, kodad, kspak, kodak;
    QString statadm, razdel, cstat, vrash, statan2;
    QString andopd, kodandopd, andopk, kodandopk;
};

// The item of a line from the directory: `found` false when its code is not there; the
// extension rows each when the item has one.
struct Item {
    bool found = false;
    QString immat, numinv, edizm;
    Money cena;
    bool hasDop = false;
    QDate datizg, datpost, datvvod;
    QString zav_num, im_orgizg;
    bool hasDop2 = false;
    QString okof;
    double nizn = 0;
    int mes_isp = 0;
};

struct MaterialLine {
    OperationRow op;
    std::int64_t c_tab = 0;
    QString oper;  // "20" a receipt, "30" an issue
    QString kodmat;
    Quantity kolm;
    Money summ;
    QString kodxr, kodmol;
    Item item;

    bool receipt() const { return oper == u"20"; }
    bool issue() const { return oper == u"30"; }
};

// In storage order.
std::vector<OperationRow> operationsOf(db::Database& db, std::int64_t counter);
// In the order of the operations, and within one in storage order.
std::vector<MaterialLine> materialLinesOf(db::Database& db, std::int64_t counter);

}  // namespace vorn::output
