#include "admin/corrections/corrections_buttons.h"

#include "admin/corrections/account_groups.h"
#include "admin/corrections/asset_numbers.h"
#include "admin/corrections/asset_split.h"
#include "admin/corrections/kcsr_names.h"
#include "admin/corrections/material_corrections.h"
#include "admin/corrections/parentalfee_clearing.h"
#include "admin/corrections/parentalfee_import.h"
#include "admin/corrections/posting_corrections.h"
#include "platform/paths.h"
#include "shell/app/forms.h"
#include "shell/services/session.h"

namespace vorn::admin::corrections {

void registerButtons(shell::FormRegistry& forms, shell::Session& session, ShowResult show) {
    const auto group = [&session](QChar from, QChar to) {
        return [&session, from, to](const QVariantList& args) {
            change_gr_sch(session, from, to, !args.isEmpty() && args.front().toBool());
        };
    };
    forms.add(QStringLiteral("form_admin.cmd2018_10103_10102"), group(u'3', u'2'));
    forms.add(QStringLiteral("form_admin.cmd2018_10107_10108"), group(u'7', u'8'));
    forms.add(QStringLiteral("form_admin.Command16"),
              [&session](const QVariantList&) { runIncomeCorrection(session); });
    forms.add(QStringLiteral("form_admin.Command18"), [&session](const QVariantList&) {
        runCorrespondenceUpdate(session, paths::local(QStringLiteral("update\\")));
    });
    forms.add(QStringLiteral("form_admin.Command17"),
              [&session](const QVariantList&) { runRegisterNumbers(session); });
    forms.add(QStringLiteral("form_admin.Command21"),
              [&session](const QVariantList&) { runCardNumbers(session); });
    forms.add(QStringLiteral("form_admin.cmdOsToOrg"), [&session, show](const QVariantList&) {
        AssetSplit(session, paths::local(session.pub.m_pathdat + QStringLiteral("tmp\\")), show)
            .run();
    });
    forms.add(QStringLiteral("form_admin.Command2"),
              [&session](const QVariantList&) { runMerge(session); });
    forms.add(QStringLiteral("form_admin.Command10"),
              [&session](const QVariantList&) { runGrouping(session); });
    forms.add(QStringLiteral("form_admin.Command11"),
              [&session](const QVariantList&) { runParentalFeeClearing(session); });
    forms.add(QStringLiteral("form_admin.Command12"),
              [&session](const QVariantList&) { runFeeImport(session); });
    forms.add(QStringLiteral("form_admin.Command20"),
              [&session](const QVariantList&) { runKcsrNamesImport(session); });
}

}  // namespace vorn::admin::corrections
