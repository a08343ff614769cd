#pragma once

// The window of form_spr_grid: the grid over the form's cursor, read through a lazy model,
// the name area, the two search boxes, the tool buttons and the toggles. Every action goes
// to the form; the window only shows what the form says.

#include "ui/grids/form_spr_grid.h"
#include "ui/grids/grid_menus.h"

#include <QDialog>
#include <QSqlQueryModel>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace vorn::shell {
class Session;
}

namespace vorn::controls {
class base_text;
}

namespace vorn::grids {

// The rows of the form's cursor as the grid shows them: the flag as a check box, the code
// and the name, the summary and superseded rows in their colours. Fetches as the grid
// scrolls; never copies the cursor.
class SprGridModel : public QSqlQueryModel {
    Q_OBJECT
public:
    SprGridModel(form_spr_grid& form, shell::Session& session, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Runs the form's statement anew; lets go of the cursor.
    void reload();
    void release();
    // The cursor's row behind a row of the grid; nothing past the rows fetched.
    std::optional<std::int64_t> ridAt(int row) const;
    // Fetches until the row at `position` is there; false when there are fewer rows.
    bool fetchTo(int position);

private:
    form_spr_grid& form_;
    shell::Session& session_;
};

class SprGridDialog : public QDialog, public GridMenuHost {
    Q_OBJECT
public:
    SprGridDialog(form_spr_grid& form, shell::Session& session, QWidget* parent = nullptr);
    ~SprGridDialog() override;

    // Every dialog that the window opens passes here; tests answer them.
    std::function<int(QDialog&)> execDialog = [](QDialog& d) { return d.exec(); };
    // A named edit dialog (the analytic item editor), when the system has one.
    std::function<std::optional<SprEditResult>(const SprEditRequest&)> namedEditDialog;

    bool menuCall(const QString& call, const QVariantList& args) override;
    SprColumn activeColumn() const { return activeColumn_; }
    form_spr_grid& form() const { return form_; }
    QTableView* grid() const { return grdSpr_; }
    SprGridModel* model() const { return model_; }

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose();
    void syncCurrent();
    void syncToggles();
    void fitColumns();
    int codeWidth() const;
    int widened() const;
    void layOut();
    void afterOperation();

    form_spr_grid& form_;
    shell::Session& session_;
    SprGridModel* model_;
    QTableView* grdSpr_;
    QPlainTextEdit* edtIm_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    QToolButton* cmdNew_;
    QToolButton* cmdEdit_;
    QToolButton* cmdDelete_;
    QToolButton* cmdMark_;
    QToolButton* cmdFind_;
    QToolButton* optFiltr_;
    QToolButton* optView_;
    QToolButton* optItog_;
    QToolButton* optRet_urn_;
    controls::base_text* txtFindKod_;
    controls::base_text* txtFindIm_;
    SprColumn activeColumn_ = SprColumn::Code;
    bool syncing_ = false;
    bool placed_ = false;
};

}  // namespace vorn::grids
