#pragma once

// m_class_fk_import: the exchange object that writes the Treasury's exchange files. One sits on
// each form that writes them. Every writer goes through the same life of one file: the header
// values loaded, the file created and named by the Treasury's rule, the header lines and the
// records written, the file closed. The object records its errors instead of raising them: the
// first one flags it, and while it is flagged no file named by the register is created.

#include "shell/services/xvalue.h"
#include "treasury/engine/file_register.h"
#include "treasury/engine/record_layouts.h"
#include "treasury/engine/record_line.h"

#include <QDate>
#include <QFile>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vorn::shell {
class cls_Org;
class ParameterReader;
struct PublicVars;
}  // namespace vorn::shell

namespace vorn::ui {
class Ui;
}

namespace vorn::panels {
class ad_main_functions;
class PanelWindows;
}  // namespace vorn::panels

namespace vorn::db {
class Database;
}

namespace vorn::treasury {

class m_class_fk_import;

// What the object's own writers read beyond the parameter service.
struct WriterSources {
    db::Database* db = nullptr;
    // The general store of the program's options (the registries' choice of organisations).
    shell::ParameterReader* parameters = nullptr;
    // The computer's moment; by default today's date at the clock's time.
    std::function<QDateTime()> now;
    // The working date; by default the computer's.
    std::function<QDate()> workingDate;
    // Where the writers' progress window opens (the host's windows); none shows without.
    panels::PanelWindows* windows = nullptr;
};

// What a writer answers: true or false, or a number of its own.
using WriterResult = std::variant<bool, double>;
// A writer of one kind and version range: given the object and the parameters of its set
// (followed by the version text where the register says so).
using Writer =
    std::function<WriterResult(m_class_fk_import&, const std::vector<shell::XValue>& params)>;

class m_class_fk_import {
public:
    // `org` is the parameter service the header values are read from; without one every
    // header value takes its default. `today` gives the computer's date.
    // `sources` is what the writers of the directories, the registries and the document sums
    // read; without them they find no rows.
    m_class_fk_import(
        shell::cls_Org* org, shell::PublicVars& vars, ui::Ui& ui,
        std::function<QDate()> today = [] { return QDate::currentDate(); },
        WriterSources sources = {});
    ~m_class_fk_import();
    m_class_fk_import(const m_class_fk_import&) = delete;
    m_class_fk_import& operator=(const m_class_fk_import&) = delete;

    // --- the object's state (the names as the writers know them, without leading underscores)
    QString file_patch_out;   // ends in a separator once set
    QString file_patch_home;  // the process's folder when the output folder was first set
    QString file_name;        // the file being written or written last, without folder
    QDate file_date_create;
    QString file_ver;
    QString file_ver_dop;  // NUM_VER: "TX", the kind and six digits
    QString file_tip;      // the kind label; the kind itself for a file with a forced name
    int count_lines = 0;
    QString file_log_error;
    bool error_flag = false;
    QString error_text;
    QString return_;  // the full version code of the last register lookup
    bool fl_str_del_space = true;
    bool fl_str_replace_n = true;
    bool fl_word_del = false;
    bool fl_view = true;
    QString vid_pl_1c = QStringLiteral("F");
    QString kod_v = QStringLiteral("643");
    // Header values (loaded by param_file_load).
    QString former, form_ver, norm_doc, budg_level, kod_ubp, name_ubp, kod_tofk, name_tofk, rsch,
        name_bud, dol_isp, tel_isp, name_isp;
    // Document values that writers set before their records.
    QString kod_ubp_pay, ls_ubp_pay, glava_grs, name_ubp_grs, dol_ruk_ubp, name_ruk_ubp,
        dol_buh_ubp, name_buh_ubp;
    shell::XValue date_isp;

    // What the writers registered from outside the object read: the database, the general
    // store of options, the organisation's parameters, the program's variables and the
    // computer's moment.
    db::Database* database() const { return db_; }
    shell::ParameterReader* parameterStore() const { return parameters_; }
    shell::cls_Org* orgService() const { return org_; }
    const shell::PublicVars& publicVars() const { return vars_; }
    QDateTime currentMoment() const { return moment(); }

    // -1 when no file is open.
    int file_handle() const { return file_ ? 1 : -1; }
    // The open file, for the line writer, with every line written so far in it; nullptr when
    // none is open.
    QFile* file() {
        flush();
        return file_.get();
    }

    // --- set-up and tear-down
    // Either argument a text (the output folder) or a date (the creation date). Resets the
    // object and loads the organisation's header values.
    bool Init(const shell::XValue& first = {}, const shell::XValue& second = {});
    void Destroy() { file_close(); }
    bool _set_default_data(bool loadHeader);

    bool set_patch_out(const shell::XValue& folder);
    bool set_create_file_date(const shell::XValue& date);
    bool set_parametrs(const QString& name, const shell::XValue& value);
    // With a text: records an error and flags the object. Without one: clears both.
    void _set_error(const shell::XValue& message = {});

    // --- one file
    bool file_create(const shell::XValue& kind, const shell::XValue& version = {},
                     const shell::XValue& date = {}, const shell::XValue& forcedName = {});
    // False when some of the file's bytes did not reach the disk.
    bool file_close();
    // The first name of the pattern under which the output folder has no file.
    QString file_get_name_num(const shell::XValue& pattern, const shell::XValue& size = {},
                              const shell::XValue& placeholder = {});
    // The name of the file the register would give, as the pieces of the Treasury's rule.
    QString namePattern(const QString& kind) const;

    // --- record lines
    // The row that _get_array fills for header and total lines.
    std::vector<shell::XValue> ar_return;
    TagTables teg_tables;
    // The dictionary the fields are looked up in: the program's own unless another is given;
    // without one every field is unknown.
    void setDictionary(const TagDictionary* dictionary) { dictionary_ = dictionary; }
    // The entry of a field under a line kind (a kind that is not a text counts as empty).
    FieldEntry _find_teg(const shell::XValue& field, const shell::XValue& lineKind = {}) const;
    // The field's description, or the name as given when the dictionary lacks it.
    QString get_teg_opis(const shell::XValue& field, const shell::XValue& lineKind = {}) const;
    // What the dictionary reads of the working year.
    int workingYear() const;
    int targetItemWidth() const;
    // Turns the Treasury's description of one line's fields (a tab-separated text) into
    // entries of the dictionary's notation, appended to the output and, for the fields the
    // dictionary lacks, to its "_2" twin. Without a mask it deletes both outputs.
    bool export_teg(const shell::XValue& mask, const shell::XValue& descriptionFile = {},
                    const shell::XValue& outputFile = {});
    // One line: the mask's fields take the values from position `start` (counted from 1).
    bool _str_to_file(int start, const std::vector<shell::XValue>& values, const QString& mask,
                      bool tagSwitch = false, const shell::XValue& separator = QStringLiteral("|"));
    // One field with its separator; false when no file is open or the type is unknown.
    bool _inner_file_data(const shell::XValue& value, const QString& type,
                          const QString& comparison, const shell::XValue& bound,
                          const shell::XValue& heading = {}, const shell::XValue& required = false,
                          const shell::XValue& separator = QStringLiteral("|"));
    void _get_array(std::vector<shell::XValue> values) { ar_return = std::move(values); }
    // One line of a record layout, with its separator and its tag written or not as the
    // layout says.
    bool writeLayoutLine(const LayoutLine& line, int start,
                         const std::vector<shell::XValue>& values);
    // The same line from values kept where the writer holds them, one for each field in the
    // line's order (a field beyond them written empty): no row is copied for it.
    bool writeLayoutLine(const LayoutLine& line, std::span<const shell::XValue* const> values);
    // The three header lines FK, FROM and TO of the file being written, from the object's
    // header values.
    bool writeHeaderLines();

    // --- the register
    // n 0: the count of the kind's versions; n within the count: the version text padded to
    // the width (0: unpadded), the code going to return_ and the label to file_tip.
    shell::XValue get_ver_file(const shell::XValue& kind, const shell::XValue& n,
                               const shell::XValue& width = {});

    // --- header values
    // Arguments in either order: a number the organisation (default m_kodorg), a text the
    // personal account (default none).
    void param_file_load(const shell::XValue& first = {}, const shell::XValue& second = {});
    void param_file_save() {}

    // --- after the file: the report, the tag tables, the field filter and its marks
    // The report of the write: the count and the remarks, the empty file deleted, the file
    // offered to the viewer (mode 0) or to the desktop's text program (mode 1); a file whose
    // bytes did not all reach the disk is deleted and reported as not written. The remarks.
    QString get_error_log(const shell::XValue& mode = {});
    // The viewer the report opens on Yes in mode 0; the widget layer gives it. Without one
    // nothing is shown, as when the file has no line kinds.
    void setViewer(std::function<void(m_class_fk_import&)> viewer) { viewer_ = std::move(viewer); }
    shell::XValue get_teg_list(const shell::XValue& line, const shell::XValue& column = {});
    shell::XValue get_teg_check(const shell::XValue& line, const shell::XValue& column = {});
    bool set_teg_check(const shell::XValue& line, const shell::XValue& number,
                       const shell::XValue& flag);
    QString set_filter_text(const shell::XValue& text) const;
    // The file as its bytes read in code page 1251; empty on failure.
    QString file_read(const shell::XValue& path = {});
    // Rewrites the file in code page 1251. A character the code page lacks is refused (the
    // error names it) and nothing is written.
    bool file_save(const shell::XValue& text, const shell::XValue& path = {});
    QString get_file_name() const { return file_name; }
    bool load_settings_file(const shell::XValue& account = {}, const shell::XValue& label = {});
    bool save_settings_file(const shell::XValue& account = {}, const shell::XValue& label = {});

    // --- helpers of the writers
    // The bank's name without its town part, while fl_word_del is set; a length above 0
    // pads or cuts the result.
    QString _word_del(const shell::XValue& text,
                      const shell::XValue& sequence = QStringLiteral(" г"),
                      const shell::XValue& length = -1) const;
    // The sum of the payment rows of a document; 0.00 for a key that is not a number above 0.
    Money get_docum_sum(const shell::XValue& key) const;
    // The digit of a payment kind's name.
    QString get_docum_vid_pl(const shell::XValue& name);
    // The payment kind of an order as the payment files write it: while vid_pl_1c is "F" its
    // code ("0" to "4"; for a kind with none of the words or none at all "0" with the
    // new-formats flag, "3" without), else the kind itself ("Электронно" for none).
    QString _get_vid_pl(const shell::XValue& kind, const shell::XValue& newFormats = {}) const;

    // --- the budget-classification directories of the working year's plan
    // The start date (default 1 January of the working year), the end date (default none),
    // for DK the code type ("10", "20", "31"; anything else all three) and the personal
    // account whose header values head the file. False when the file cannot be created.
    bool import_dk_090925(const shell::XValue& start = {}, const shell::XValue& end = {},
                          const shell::XValue& codeType = {}, const shell::XValue& account = {});
    bool import_fd_090925(const shell::XValue& start = {}, const shell::XValue& end = {},
                          const shell::XValue& account = {});
    bool import_ff_090925(const shell::XValue& start = {}, const shell::XValue& end = {},
                          const shell::XValue& account = {});
    bool import_fc_090925(const shell::XValue& start = {}, const shell::XValue& end = {},
                          const shell::XValue& account = {});
    bool import_fn_090925(const shell::XValue& start = {}, const shell::XValue& end = {},
                          const shell::XValue& account = {});
    // A logical sets whether the report of a write asks in a dialog; anything else is ignored.
    void set_log_view(const shell::XValue& flag);
    // The progress window of the writers: the panels' progress operation of a utility object
    // made on the first call over the sources' windows and kept with the object, or what
    // setProgress gave in its place; with neither nothing shows.
    using Progress =
        std::function<bool(const shell::XValue&, const shell::XValue&, const shell::XValue&,
                           const shell::XValue&, const shell::XValue&)>;
    void setProgress(Progress progress) { progress_ = std::move(progress); }
    bool progres(const shell::XValue& value = {}, const shell::XValue& text1 = {},
                 const shell::XValue& mask1 = {}, const shell::XValue& text2 = {},
                 const shell::XValue& mask2 = {});

    // --- the parental-fee registries for the bank, each with its own name in the output
    // folder; false when the file cannot be created.
    // DC: the first non-blank character of the argument is the name's sequence ("1").
    bool import_rp_1_0(const shell::XValue& sequence = {});
    // BC1 when the format's third character is "1" or it is not a text, else BC2.
    bool import_rp_txt_1_0(const shell::XValue& format = {});
    bool import_rp_bc_1_0();

    // --- dispatch
    // The client-bank file of the day's payment orders (the writer registered under
    // "import_1c_pp"), with the parameters of the payment set; false without that writer.
    bool import_1c_pp(const std::vector<shell::XValue>& params);
    void registerWriter(const QString& name, Writer writer) { writers_[name] = std::move(writer); }
    // The count written, 0 when the writer failed, -1 when the pair has no writer.
    double import_file(const QString& kind, const QString& version,
                       const std::vector<shell::XValue>& params);

private:
    QString outputPath(const QString& name) const;
    QString readOrg(const QString& name, const QString& byDefault, int org);
    QString readFile(const QString& accountName, const QString& orgName, const QString& byDefault,
                     int org);
    void readCleaningFlags();
    void write(QStringView text);
    void flush();
    bool writeField(const shell::XValue& value, const QString& type, const FieldPlan& plan,
                    const QString& heading, bool required, QStringView separator);
    bool writeLine(int start, const std::vector<shell::XValue>& values, const QString& mask,
                   bool tagSwitch, QStringView separator);
    bool registerTag(const QString& tag);

    shell::cls_Org* org_;
    db::Database* db_ = nullptr;
    shell::ParameterReader* parameters_ = nullptr;
    std::function<QDateTime()> now_;
    std::function<QDate()> workingDate_;
    shell::PublicVars& vars_;
    ui::Ui& ui_;
    std::function<QDate()> today_;
    std::unique_ptr<QFile> file_;
    // Some of the file's bytes did not reach the disk (no room, no rights): its report says so.
    bool writeFailed_ = false;
    std::map<QString, Writer> writers_;
    const TagDictionary* dictionary_ = nullptr;
    // The lines written and not yet handed to the file, in code page 1251.
    QByteArray pending_;
    // What one field of a layout set down for its latest values: each value, the bytes it gave
    // and the remark it made, for a writer that hands the same values line after line (codes
    // and notes that come back every few lines among them).
    struct FieldMemo {
        struct Kept {
            // The value, of a kind whose text depends on what is held alone.
            shell::XValue::Kind kind = shell::XValue::Kind::Missing;
            QString text;
            std::size_t textHash = 0;
            double number = 0;
            QDate date;
            Money money;
            QByteArray bytes;  // with the separator after the field
            QString remark;
            bool holds(const shell::XValue& value) const {
                // A text handed again is most often the very text kept.
                if (kind == shell::XValue::Kind::Text && value.isText()) {
                    const QString& t = value.text();
                    if (t.isSharedWith(text) && t.constData() == text.constData() &&
                        t.size() == text.size()) {
                        return true;
                    }
                }
                return holdsEqual(value);
            }
            bool holdsEqual(const shell::XValue& value) const;
            void keep(const shell::XValue& value);
        };
        static constexpr int kKept = 8;
        // A field whose values have not come back on the last lines is set down anew on the
        // next ones, without looking for them among those kept, and then looked for again.
        static constexpr int kMissesBeforeSkip = 4;
        static constexpr int kSkipped = 32;
        int misses = 0;   // of the lines in a row whose value was not kept
        int skipped = 0;  // of the next lines whose value is set down anew
        TextOptions options;
        QString separator;
        std::array<Kept, kKept> kept;
        int count = 0;  // of `kept` in use
        int last = 0;   // the one set down last
        int next = 0;   // the one a new value takes
        // Whether the field is set down under these options and separator still.
        bool keepsTo(const TextOptions& o, QStringView after) const {
            return options.squeezeBlanks == o.squeezeBlanks &&
                   options.replaceNumber == o.replaceNumber && separator.size() == after.size() &&
                   (after.isEmpty() || (after.size() == 1 ? separator.front() == after.front()
                                                          : QStringView(separator) == after));
        }
        // The one that holds the value, -1 for none.
        int find(const shell::XValue& value) const {
            return count == 0 ? -1 : kept[std::size_t(last)].holds(value) ? last : findOther(value);
        }
        int findOther(const shell::XValue& value) const;
    };
    struct Layout {
        RecordMask mask;
        std::vector<FieldEntry> entries;
        std::vector<FieldPlan> plans;
        // The place of the mask's tag in the tag tables, once the tag is there.
        std::size_t tagPlace = std::size_t(-1);
        // The tag, and each field's last value, for the lines of values held by their writer.
        shell::XValue tag;
        std::vector<FieldMemo> memos;
    };
    std::map<QString, Layout> layouts_;
    // The layouts of the record layouts' lines written in this file, by line.
    std::unordered_map<const LayoutLine*, Layout*> lineLayouts_;
    Layout& layoutOf(const QString& mask);
    Layout& layoutOf(const LayoutLine& line);
    static QString separatorOf(const LayoutLine& line);
    // One line of a layout; `valueAt(i)` gives the value of field i, nullptr for none.
    // With `remembered`, a field whose value is the one it had on the line before is set down
    // with the bytes and the remark it gave then.
    template <bool remembered, class ValueAt>
    bool writeFields(Layout& layout, bool tagSwitch, QStringView separator, ValueAt valueAt);
    bool writeRemembered(FieldMemo& memo, const shell::XValue& value, const QString& type,
                         const FieldPlan& plan, const QString& heading, bool required,
                         QStringView separator);
    std::function<void(m_class_fk_import&)> viewer_;
    Progress progress_;
    panels::PanelWindows* windows_ = nullptr;
    std::unique_ptr<panels::ad_main_functions> ad_main_functions1_;
    bool writeDirectory(const QString& kind, const shell::XValue& start, const shell::XValue& end,
                        const QString& codeType, const shell::XValue& account);
    void registerOwnWriters();
    bool writeRegistry(const QString& kind, const QString& sequence);
    QString ownPath() const { return outputPath(file_name); }
    // The computer's moment, taken once per file by the writers that stamp their lines.
    QDateTime moment() const;
    QString accountOf(const shell::XValue& account) const;
    QString tagOfPlace(int k) const;
    int placeOfTag(const QString& tag) const;
};

}  // namespace vorn::treasury
