#pragma once

// form_stat_analitika: the analytic articles of the economic articles of the working year,
// as a tree of articles with their codes, to maintain them or to pick one. The plain half:
// the nodes, the pick and every change of table_stat_an; the widget draws the nodes.

#include <QString>

#include <optional>
#include <vector>

namespace vorn::shell {
class Session;
}

namespace vorn::reference {

struct StatAnNode {
    QString key;     // "r_" + article, or "c_" + article + code
    QString text;    // "code - name"
    QString parent;  // empty for an article
    bool bold = false;
    bool marker = false;  // the default code of its article
    bool isCode() const { return key.startsWith(u"c_"); }
    QString article() const { return key.mid(2, 3); }
    QString code() const { return isCode() ? key.mid(5) : QString(); }
};

class form_stat_analitika {
public:
    // Picker mode with an article; list mode without.
    form_stat_analitika(shell::Session& session, QString lStat = {}, QString lAn = {},
                        bool lCheck = false);

    void Init();
    const std::vector<StatAnNode>& nodes() const { return nodes_; }
    const StatAnNode* node(const QString& key) const;
    QString selected;  // the key of the selected node

    // Pick: true when the window closes with m_return_value set.
    bool cmdOk();
    // Whether a new code has an article to go under; when the year has none, the user is told.
    bool canAddCode();
    // New code under the selected article; the entered code loses every blank.
    bool addCode(const QString& kod, const QString& im);
    // Change of the selected code; a new code is carried in one transaction into the
    // operations, balances and plan rows of the working year and into the templates.
    bool changeCode(const QString& kod, const QString& im);
    // Delete of the selected code unless something of the working year or a template uses it.
    bool cmdDelete();
    bool cmdMark();
    // Every code of the selected article of the working year, used or not.
    bool deleteallan();

    std::optional<QString> m_return_value;

private:
    QString selectedArticle() const;
    bool codeExists(const QString& stat, const QString& kod);
    void reloadCache();

    shell::Session& session_;
    QString SaveStat, SaveAn;
    bool CheckStat = false;
    std::vector<StatAnNode> nodes_;
};

}  // namespace vorn::reference
