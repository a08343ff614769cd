#pragma once

// The field writer of the exchange files.

#include "platform/db/value.h"
#include "platform/ui/ui.h"

#include <QIODevice>
#include <QString>

#include <optional>

namespace vorn::shell {

struct PublicVars;

class ExchangeFields {
public:
    explicit ExchangeFields(ui::Ui& ui) : ui_(ui) {}
    ExchangeFields(const ExchangeFields&) = delete;
    ExchangeFields& operator=(const ExchangeFields&) = delete;

    // Writes one field of an exchange file (the formatted value and "|") and returns its note
    // for the end-of-write report. `sign` and `bound` check the length; nothing for either
    // means no check.
    QString Inner_File_Data(QIODevice& file, const db::Value& value, const QString& type,
                            std::optional<QString> sign, std::optional<double> bound,
                            const QString& prefix = {});

private:
    ui::Ui& ui_;
};

}  // namespace vorn::shell
