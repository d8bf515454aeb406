#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "exchange/basedataimporter.h"
#include "exchange/importkinds.h"
#include "exchange/importoptions.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "views/wizards/wizardmodel.h"

// "Andmete import" without a window: a step dialog (not a contract wizard) over the
// importers of exchange/. The first page chooses the source, the object kind and the query
// (or opens a setup file that fills them), the second shows the importer's options (only
// for importers that have some), the third maps the source's columns to the importer's
// fields and runs the row pass, the last ticks the objects to keep; OK saves them. The
// importer is made anew each time the first page is left and released with the model, which
// refreshes every object it changed in memory: a cancelled wizard leaves the database and
// the cached objects as they were. Leaving the first page refuses a log file that would
// replace the database, the setup file or a source (CheckImportLogPath, the check command
// mode makes) before the importer reads its setup or the source opens. The "Andmebaas" text
// is a folder of text files as typed or a driver text (ParseImportDriver); without a setup
// file a text source whose folder is missing or relative is refused there, never looked for
// in the working folder. An import keyed on
// or writing personal data the user's role hides is refused in an error box where its
// option is chosen (the options page, as the required fields decide) and, over the mapped
// columns, before the row pass (the check command mode makes). Qt Core only.
namespace qor {

class TImportDataSet;

// One review column: caption, property path and width in pixels (-1: 80 pixels and the
// column that takes the spare width).
struct TImportReviewColumn {
  QString Caption;
  QString Path;
  int Width = 80;
};
// The review columns of a kind.
const std::vector<TImportReviewColumn>& ImportReviewColumns(TImporditavObjekt kind);

// The review list's column widths for a list `listWidth` pixels wide: -1 becomes 80 and
// marks the stretch column; with more than one column and spare width the stretch column
// (the first when none is marked) widens by the spare width less 2; a single column is the
// header's auto-size column (AutoSize).
struct TReviewLayout {
  std::vector<int> Widths;
  int Stretch = 0;
  bool AutoSize = false;
};
TReviewLayout LayoutReviewColumns(const std::vector<TImportReviewColumn>& columns, int listWidth);

// The source chooser's choice: text files of a folder, or the program's database.
struct TImportSourceChoice {
  bool Database = false;
  QString Folder;
};
// The choice a driver text names (an unreadable text: text files of no folder).
TImportSourceChoice ImportSourceChoiceOf(const QString& driver);
// The driver text of a choice: "Provider=Text;Data Source=<folder>" (the folder in double
// quotes when it holds a ";") or "Provider=Database".
QString ImportDriverText(const TImportSourceChoice& choice);

// The importer of a kind made by the wizard: the schedule importer with the target plan,
// every other kind's from CreateImporter. A kind without an importer in the program raises
// vix::Exception "<caption> import ei ole veel programmi lisatud.".
std::shared_ptr<TBaseDataImporter> CreateWizardImporter(TImporditavObjekt kind,
                                                        const std::shared_ptr<TDataMngrFireBirdUIB>& dataManager,
                                                        const IBOSnapshotName& targetPlan);

class TImpordiModel {
 public:
  enum TPage : int { ipSrc = 0, ipSetup = 1, ipData = 2, ipSelBO = 3 };
  enum class TFinish { Stay, Ok, Cancel };

  // The first page empty, no kind chosen, the target plan the reserved plan name 2.
  explicit TImpordiModel(TWizardEnv env);
  ~TImpordiModel();
  TImpordiModel(const TImpordiModel&) = delete;
  TImpordiModel& operator=(const TImpordiModel&) = delete;

  static QString Caption() { return QStringLiteral("Andmete import"); }
  // The grid's text for a query without rows.
  static QString EmptyGridText() { return QStringLiteral("Päringule vastavaid kirjeid ei ole"); }
  static QString PageHelp(int page);
  // The first page: a source, an SQL text and a kind; the others are complete.
  bool PageIsComplete(int page) const;
  // The options page only for an importer with options.
  bool PageIsUsed(int page) const;
  // Refusals go to the questions; false keeps the page.
  bool PageLeaving(int page, bool forward);
  void PageShown(int page, bool forward);
  // OK on the last page.
  TFinish Finish();

  // -- The first page -----------------------------------------------------------------------
  const QString& Source() const { return source_; }
  void SetSource(const QString& text) { source_ = text; }
  // The source chooser (button 0): its choice starts from the current text; on OK the text
  // becomes the choice's driver text. Without a chooser nothing happens.
  std::function<bool(TImportSourceChoice&)> SourceChooser;
  void ChooseSource();
  // Button 1: the file chooser "INI failid (*.ini)", "Kõik failid (*)"; a chosen file is
  // loaded (LoadSetupFile).
  void BrowseSetupFile();
  // The setup file fills the page: the source, the SQL, the log (its path expanded), the kind
  // when `obj` names one (else the choice stays) and the target plan: the reserved plan name
  // 2, or with [setup] GraafikuNimi the one plan name of that name other than 1, else none.
  // A file that cannot be read raises (nothing changes).
  void LoadSetupFile(const QString& fileName);
  const QString& SetupFile() const { return setupFile_; }
  const QString& Sql() const { return sql_; }
  void SetSql(const QString& text) { sql_ = text; }
  const QString& LogFile() const { return logFile_; }
  // A log file typed into its field (empty: no log).
  void SetLogFile(const QString& file) { logFile_ = file; }
  // The save chooser "Tekstifailid (*.txt)", "Logi failid (*.log)", "Kõik failid (*)"; a
  // chosen name becomes the log file.
  void BrowseLogFile();
  std::optional<TImporditavObjekt> Kind() const { return kind_; }
  void SetKind(std::optional<TImporditavObjekt> kind) { kind_ = kind; }
  // The eleven captions in member order.
  static QStringList KindCaptions();
  // The plan picker is shown for the schedule kind only.
  bool PlanVisible() const { return kind_ == ioGraafik; }
  const IBOSnapshotName& DestGraafik() const { return destGraafik_; }
  // Keeps a plan name (class 50) and shows its name; anything else clears both.
  void SetDestGraafik(const vix::opf::IBaseBO& plan);
  QString DestGraafikText() const;
  // The plan names other than identity 1, by name.
  vix::opf::IAnyBOList GetSnapshotNames() const;
  // The picker's button: the choice among GetSnapshotNames.
  void PickDestGraafik();

  // -- The importer and its options ----------------------------------------------------------
  TBaseDataImporter* Importer() const { return importer_.get(); }
  // The options page's width and measures (the widget's); the descriptors are built with them.
  void SetOptionPanelSize(int width, TOptionMetrics metrics);
  // The option descriptors while the options page holds them; nullptr otherwise.
  TImportOptionPanel* Options() const { return options_.get(); }
  // The bottom the descriptors reached (Top after BuildOptions).
  int OptionsBottom() const { return optionsBottom_; }
  // A plan chooser's button (option `index`): the choice among its Choices (UI.PickFromList);
  // a chosen plan name is kept and the option's change handler runs, cancel keeps the value.
  void PickOptionPlan(int index);

  // -- The data page ------------------------------------------------------------------------
  // The open source; nullptr while closed.
  const TImportDataSet* Data() const { return data_.get(); }
  int ColumnCount() const;
  QString ColumnName(int column) const;
  // The field the column is mapped to (-1: none) and the column's caption: that field's name,
  // else empty.
  int ColumnField(int column) const;
  QString ColumnCaption(int column) const;
  // The field each column maps to, per field the column (-1: none).
  const std::vector<int>& FieldColumns() const { return fieldColumns_; }
  QStringList FieldNames() const;
  // Maps `field` to `column`. When the field has another column the question "Välja "F"
  // andmeveeruks on juba valitud veerg "A". Kas soovid selle asendada veeruga "B"?" is asked:
  // No changes nothing (false). Else the field's old column and every field of this column
  // are cleared, and the field is mapped here.
  bool ChooseField(int column, int field);
  // The field array of the mapping over the open source.
  TFieldArray DBCols() const;

  // -- The review page ----------------------------------------------------------------------
  struct TReviewRow {
    vix::opf::IBaseBO BO;
    QStringList Texts;
    bool Checked = true;
  };
  const std::vector<TImportReviewColumn>& ReviewColumns() const;
  const std::vector<TReviewRow>& ReviewRows() const { return rows_; }
  // Ticks or clears a row (SetSelected of its object; ChecksChanged).
  void SetRowChecked(int row, bool checked);
  // "Vali kõik" (true), "Tühista kõik" (false) (ChecksChanged).
  void SetAllChecked(bool checked);
  // A header click: by the cell texts without regard to case; the sort column reverses.
  void SortBy(int column);
  int SortColumn() const { return sortColumn_; }
  bool SortAscending() const { return ascending_; }

  // The option descriptors were built or freed; the source opened or closed or its mapping
  // changed; the review rows changed (rows or order); only the review rows' ticks changed
  // (rows, order and texts as shown: a list shows them on its items, also from inside the
  // check box's own change).
  std::function<void()> OptionsChanged;
  std::function<void()> ColumnsChanged;
  std::function<void()> RowsChanged;
  std::function<void()> ChecksChanged;

 private:
  vix::opf::IUserQuestions& Questions() const { return env_.UI.Questions(); }
  bool LeaveSource();
  // An import keyed on or writing personal data the user's role hides
  // (TBaseDataImporter::HiddenDataRefusal): its refusal in an error box, true; an empty
  // refusal: false.
  bool RefusedForHiddenData(const QString& refusal);
  bool RunRowPass();
  void CloseSource();
  void FreeOptions();
  void MapColumns();
  void FillReview();
  QString CellText(const vix::opf::IBaseBO& bo, const QString& path) const;
  std::shared_ptr<TDataMngrFireBirdUIB> DataManager() const;

  TWizardEnv env_;
  QString source_;
  QString sql_;
  QString logFile_;
  QString setupFile_;
  std::optional<TImporditavObjekt> kind_;
  IBOSnapshotName destGraafik_;
  std::shared_ptr<TBaseDataImporter> importer_;
  std::optional<TImporditavObjekt> importerKind_;
  int panelWidth_ = 400;
  TOptionMetrics metrics_;
  std::unique_ptr<TImportOptionPanel> options_;
  int optionsBottom_ = 0;
  std::unique_ptr<TImportDataSet> data_;
  bool mapped_ = false;
  std::vector<int> fieldColumns_;
  std::vector<TReviewRow> rows_;
  int sortColumn_ = -1;
  bool ascending_ = true;
};

}  // namespace qor
