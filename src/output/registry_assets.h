#pragma once

// The forms of non-financial assets of the registry menu: the asset forms (0510448, 0510441,
// 0510440, 0510454, 0510456) over the document's objects grouped per object, and the
// commission's voting sheet. Each gives the slots, tags and table blocks it fills over the
// shared header, as values.

#include "output/print_frame.h"
#include "output/registry_print.h"

namespace vorn::output {

// One object of the grouped asset cursor.
struct AssetGroup {
    QString name, unit, numinv, zav_num, model;
    QString datizg, datvvod, datpost;  // dd.mm.yyyy, empty when none
    QString period, groupName, methodName, endOfDepreciation, life;
    double monthlyRate = 0;
    QString location, registerNumber;
    Quantity quantity;
    Money balance, depreciation;

    Money unitPrice() const;
    Money residual() const { return balance - depreciation; }
};

// What an asset form fills: the header's slots it changes, its tags and its two blocks.
struct RegistryContent {
    std::map<int, QString> texts;
    std::map<QString, QString> tags;
    std::vector<Block> blocks;
};

// The grouped objects of the document, by name.
std::vector<AssetGroup> assetGroups(shell::Session& session, const RegistryJournal& row);
// Codes 2, 6, 7, 10 and 11.
RegistryContent registryAssetForm(shell::Session& session, const RegistryJournal& row,
                                  const QString& code, const RegistryHeader& header);
// A row of the material forms.
struct MaterialRow {
    QString vidb, kodmat, oper;
    QString immat, numinv, edizm, model;  // model: the factory number when it has none
    Quantity kolm;
    Money price, sum;
    QString placeIn, personIn, placeOut, personOut;          // codes
    QString imPlaceIn, imPersonIn, imPlaceOut, imPersonOut;  // names
    std::int64_t id_komu = 0;
};
std::vector<MaterialRow> materialRows(shell::Session& session, const RegistryJournal& row);
// Codes 3, 4, 8 and 9.
RegistryContent materialForm(shell::Session& session, const RegistryJournal& row,
                             const QString& code);
bool isMaterialFormCode(const QString& code);
// Code 12.
RegistryContent votingSheet(shell::Session& session, const RegistryJournal& row);

bool isAssetFormCode(const QString& code);

}  // namespace vorn::output
