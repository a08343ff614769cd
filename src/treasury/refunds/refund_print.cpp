#include "treasury/refunds/refund_print.h"

#include "platform/db/database.h"
#include "shell/excel/c_export_table_to_excel.h"
#include "shell/services/session.h"

namespace vorn::treasury {

const QStringList RefundPrint::kForms = {
    QStringLiteral("Заявка на возврат (1 лист = 1 раздел)"),
    QStringLiteral("Заявка на возврат (1 лист = 1,2 раздел)"),
    QStringLiteral("Заявка на возврат (1 лист = 1 раздел) + Приложение №3..."),
};

const std::array<QString, 3> RefundPrint::kTemplates = {
    QStringLiteral("templates\\ZV_Заявка на возврат.xlt"),
    QStringLiteral("templates\\ZV_Заявка на возврат 2.xlt"),
    QStringLiteral("templates\\ZV_Заявка на возврат 3.xlt"),
};

QString RefundPrint::requisitesField(std::int64_t key, const QString& field) const {
    if (key <= 0) {
        return {};
    }
    // The field is one of this file's own names, never outside text.
    auto v = session_.database().scalar(QStringLiteral("SELECT %1 FROM bankrekb WHERE c_tab = ?")
                                            .arg(db::Database::quoteName(field)),
                                        {key});
    return v ? v->text().trimmed() : QString();
}

QString RefundPrint::requisitesName(std::int64_t key) const {
    // The names of the dictionary keep "_" where a blank was meant.
    return requisitesField(key, QStringLiteral("org")).replace(QLatin1Char('_'), QLatin1Char(' '));
}

std::array<QString, RefundPrint::kTagCount + 1> RefundPrint::tags(const RefundRequest& r) const {
    db::Database& db = session_.database();
    const shell::CExportTableToExcel engine(db, {}, r.DATE_ZV);
    const auto amount = [&engine](Money m) { return engine.cSetNumToStr(m, 2).trimmed(); };
    const auto parameter = [this](const char* key) {
        return session_.oorg.cGetParamAdmins(QString::fromUtf8(key)).trimmed();
    };
    std::array<QString, kTagCount + 1> t;
    t[1] = r.NOM_ZV;
    t[2] = requisitesName(r.ID_UBP);
    t[3] = requisitesField(r.ID_UBP, QStringLiteral("kod_bp"));
    t[4] = r.LS_UBP;
    t[5] = r.INN_UBP;
    t[6] = r.KPP_UBP;
    t[7] = requisitesName(r.ID_GRS);
    t[8] = r.GLAVA_GRS;
    t[9] = parameter("Наим_бюджета");
    t[10] = requisitesName(r.ID_FO);
    t[11] = requisitesName(r.ID_TOFK);
    t[12] = requisitesField(r.ID_TOFK, QStringLiteral("kod_bp"));
    t[13] = r.KBK;
    t[14] = form_zv_docum::storedPosition(r.VID_S);
    t[15] = r.OKATO;
    t[16] = amount(r.SUM_V);
    t[17] = r.KOD_V;
    t[18] = amount(r.SUM_R);
    t[19] = form_zv_docum::storedPosition(r.SEQ);
    t[20] = form_zv_docum::storedVidPl(r.VID_PL);
    t[21] = r.NAZN_PL;
    if (r.DO_Enable) {
        t[22] = r.VID_DO;
        t[23] = r.NOM_DO;
        t[24] = r.DATE_DO.isValid() ? r.DATE_DO.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    t[25] = parameter("DOL_RUK_UBP");
    t[26] = parameter("NAME_RUK_UBP");
    t[27] = parameter("DOL_BUH_UBP");
    t[28] = parameter("NAME_BUH_UBP");
    t[30] = engine.GetDateStr(kSigningMask, r.DATE_POD);
    t[31] = requisitesName(r.ID_POL);
    t[32] = r.INN_POL;
    t[33] = r.KPP_POL;
    t[34] = r.LS_POL;
    t[35] = r.BS_POL;
    t[36] = r.NAME_BIC;
    t[37] = r.BIC_BANK;
    t[38] = r.BS_KS_BANK;
    return t;
}

bool RefundPrint::m_print(const shell::XValue& key) {
    saved_.clear();
    if (!key.isNumber()) {
        return false;
    }
    const QString chosen = session_.oorg.GetListSelect(kListKey, kForms);
    bool ok = false;
    const int entry = chosen.toInt(&ok);
    if (!ok || entry < 1 || entry > int(kTemplates.size())) {
        return false;
    }
    const std::optional<RefundRequest> r =
        readRefundRequest(session_.database(), std::int64_t(key.number()));
    if (!r) {
        return true;
    }
    shell::CExportTableToExcel excel(session_.database(), kTemplates[std::size_t(entry - 1)],
                                     r->DATE_ZV);
    const auto t = tags(*r);
    for (int i = 1; i <= kTagCount; ++i) {
        if (!t[std::size_t(i)].isEmpty()) {
            excel.SetText(i, t[std::size_t(i)]);
        }
    }
    static_cast<void>(excel.ExportToExel(true));
    saved_ = excel.savedFile();
    return true;
}

}  // namespace vorn::treasury
