/*
 * Holds the state and page rules of a four-step import dialog and talks to its window only through
 * callbacks and the question and progress interfaces. Leaving the first page checks the input,
 * makes an importer and opens the source; the mapping of source columns to importer fields then
 * feeds a row pass, whose objects are listed for review and finally saved. The open source, the
 * importer, the option descriptors and the mapping depend on each other, so they are released in a
 * fixed order and a new importer starts with none of the old ones left. The importer holds the
 * selection that gets saved, and the review rows mirror it. Refusals are shown as questions or
 * error boxes and keep the current page.
 */
#include "views/wizards/wizimpordi.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "dm/dm.h"
#include "exchange/impgraafik.h"
#include "exchange/importers.h"
#include "exchange/importlog.h"
#include "exchange/importsetup.h"
#include "exchange/importsource.h"
#include "exchange/importtable.h"
#include "lib/exception.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/questions.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"

namespace qor {

namespace {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

// The message of an error a step of the wizard raised.
QString MessageOf(const std::exception& e) {
  // The cast is made on a pointer, so a foreign exception gives null here and falls back to
  // what(), read as UTF-8.
  const auto* own = dynamic_cast<const vix::Exception*>(&e);
  return own ? own->message() : QString::fromUtf8(e.what());
}

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

// Without a setup file no folder is there to read a missing or relative folder of text files
// against: the working folder would be a guess, so the field is refused saying what it takes.
void CheckTextFolderGiven(const QString& source) {
  // Only text sources are tested; the program's own database needs no folder. A folder such as
  // "andmed/sisse" is refused, while "/home/kasutaja/andmed" passes.
  const TImportDriver parsed = ParseImportDriver(source);
  if (parsed.Provider != TImportDriver::TProvider::Text) return;
  // Backslashes are turned only in this local copy, so the absolute path test and the message see
  // one kind of separator; the source text itself stays as typed.
  const QString folder = QString(parsed.DataSource).replace(u'\\', u'/');
  if (!folder.isEmpty() && QDir::isAbsolutePath(folder)) return;
  const QString what = folder.isEmpty()
                           ? QStringLiteral("Tekstifailide kaust on määramata.")
                           : QStringLiteral("Tekstifailide kaust %1 ei ole täielik tee.").arg(Quoted(folder));
  throw EImportSourceError(
      what + QStringLiteral(" Kirjuta väljale \"Andmebaas\" kausta täielik tee (näiteks "
                            "/home/kasutaja/andmed) või programmi andmebaasi jaoks \"Provider=Database\". "
                            "Suhteline kaust loetakse seadistusfaili kausta suhtes."));
}

}  // namespace

// The kind's number is the index into the table, so the entries must stay in the order of the enum
// and a new kind needs its entry at the same position. The table is built once and lives as long
// as the program, which is why callers may keep the returned reference.
const std::vector<TImportReviewColumn>& ImportReviewColumns(TImporditavObjekt kind) {
  using C = std::vector<TImportReviewColumn>;
  const QString nimi = QStringLiteral("Nimi"), kood = QStringLiteral("Kood"), alates = QStringLiteral("Alates"),
                kuni = QStringLiteral("Kuni"), name = QStringLiteral("Name"), isik = QStringLiteral("Isik"),
                tootaja = QString::fromUtf8("Töötaja");
  static const std::vector<C> table = {
      /* ioAnalKlass */ C{{nimi, name, -1}},
      /* ioAnalKood */
      C{{nimi, name, -1},
        {QStringLiteral("Klass"), QStringLiteral("Category"), 100},
        {alates, alates, 80},
        {kuni, kuni, 80}},
      /* ioLisatasuLiik */ C{{nimi, name, -1}, {kood, kood, 80}},
      /* ioAmet */ C{{nimi, name, 150}, {kood, kood, 80}, {QStringLiteral("Struktuur"), QStringLiteral("Path"), -1}},
      /* ioAllyksus */ C{{nimi, name, -1}, {kood, kood, 80}, {alates, alates, 80}, {kuni, kuni, 80}},
      /* ioIsik */
      C{{QStringLiteral("Eesnimi"), QStringLiteral("Eesnimi"), 100},
        {QStringLiteral("Perenimi"), QStringLiteral("Perenimi"), -1},
        {QStringLiteral("Isikukood"), QStringLiteral("Isikukood"), 110},
        {kood, kood, 80}},
      /* ioTooleping */ C{{isik, isik, -1}, {kood, kood, 80}, {alates, alates, 80}, {kuni, kuni, 80}},
      /* ioLepingulisa */
      C{{isik, QStringLiteral("Tooleping.Isik"), -1}, {kood, kood, 80}, {alates, alates, 80}, {kuni, kuni, 80}},
      /* ioGraafik */
      C{{tootaja, QStringLiteral("Tooleping.Isik"), -1},
        {alates, QStringLiteral("AlgHetk"), 130},
        {kuni, QStringLiteral("LopHetk"), 130},
        {QStringLiteral("Tegevus"), QStringLiteral("Tooliik"), 180}},
      /* ioPuhkuseSaldo */
      C{{tootaja, isik, -1},
        {QString::fromUtf8("Kuupäev"), QStringLiteral("Kuupaev"), 80},
        {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 60}},
      /* ioUksekood */ C{{tootaja, isik, -1}, {QStringLiteral("Uksekood"), QStringLiteral("Uksekood"), 100}},
  };
  // A kind beyond the table raises std::out_of_range instead of reading past its end.
  return table.at(static_cast<size_t>(kind));
}

// Works in two passes: the fixed widths are summed first, then the spare width goes to one column.
// With widths -1 and 80 in a list 400 wide, the columns start as 80 and 80, the sum is 160, and
// the first one grows by 400 - 160 - 2 = 238 to 318.
TReviewLayout LayoutReviewColumns(const std::vector<TImportReviewColumn>& columns, int listWidth) {
  TReviewLayout layout;
  int stretch = -1;
  int sum = 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    int width = columns[i].Width;
    // If several columns are marked -1, each gets 80 pixels but the last one marked becomes the
    // stretch column.
    if (width == -1) {
      width = 80;
      stretch = static_cast<int>(i);
    }
    layout.Widths.push_back(width);
    sum += width;
  }
  // Without a marked column the first one stretches. For an empty column list this is still 0, so
  // the index may be used only after checking that there are columns, as the branch below does.
  layout.Stretch = stretch < 0 ? 0 : stretch;
  if (columns.size() == 1) {
    layout.AutoSize = true;
  } else if (columns.size() > 1 && sum < listWidth) {
    // Reached only when the columns are narrower than the list; wider columns keep their widths.
    layout.Widths[static_cast<size_t>(layout.Stretch)] += listWidth - sum - 2;
  }
  return layout;
}

TImportSourceChoice ImportSourceChoiceOf(const QString& driver) {
  TImportSourceChoice choice;
  try {
    const TImportDriver parsed = ParseImportDriver(driver);
    choice.Database = parsed.Provider == TImportDriver::TProvider::Database;
    // The folder is kept only for a text source; for the database it stays empty.
    if (!choice.Database) choice.Folder = parsed.DataSource;
  } catch (const vix::Exception&) {
    // A text the chooser cannot read starts it empty; the text stays until OK.
  }
  return choice;
}

QString ImportDriverText(const TImportSourceChoice& choice) {
  if (choice.Database) return QStringLiteral("Provider=Database");
  // A semicolon separates the parts of a driver text, so a folder containing one has to be quoted
  // to stay in one piece: /a;b becomes Provider=Text;Data Source="/a;b".
  const QString folder = choice.Folder.contains(u';') ? Quoted(choice.Folder) : choice.Folder;
  return QStringLiteral("Provider=Text;Data Source=") + folder;
}

std::shared_ptr<TBaseDataImporter> CreateWizardImporter(TImporditavObjekt kind,
                                                        const std::shared_ptr<TDataMngrFireBirdUIB>& dataManager,
                                                        const IBOSnapshotName& targetPlan) {
  // The target plan is handed over only for the schedule kind; for the others a null plan goes in,
  // even if one is still chosen on the first page.
  std::shared_ptr<TBaseDataImporter> importer =
      CreateImporter(kind, dataManager, kind == ioGraafik ? targetPlan : IBOSnapshotName());
  if (!importer)
    throw vix::Exception(ImporditavObjektCaption(kind) + QStringLiteral(" import ei ole veel programmi lisatud."));
  return importer;
}

// -- The model -----------------------------------------------------------------------------

TImpordiModel::TImpordiModel(TWizardEnv env) : env_(std::move(env)) {
  destGraafik_ = vix::opf::GetBOOf<TBOSnapshotName>(env_.Dm, ReservedPlanName2Id);
}

TImpordiModel::~TImpordiModel() {
  // The source first (the field array points into it), then the option descriptors the
  // importer's handlers see, then the importer, whose release refreshes its objects.
  rows_.clear();
  data_.reset();
  options_.reset();
  importer_.reset();
}

std::shared_ptr<TDataMngrFireBirdUIB> TImpordiModel::DataManager() const {
  // The cast is not checked at run time: the wizard must be given a data manager that really is of
  // this class and is owned by a shared_ptr.
  return std::static_pointer_cast<TDataMngrFireBirdUIB>(env_.Dm.shared_from_this());
}

QString TImpordiModel::PageHelp(int page) {
  switch (page) {
    case ipSrc:
      return QStringLiteral(
          "Palun vali andmeallikas ja objekti liik mida soovid importida ning sisesta SQL lause millega "
          "imporditavad objektid andmeallikast loetakse.");
    case ipSetup:
      return QStringLiteral("Palun vali importimise parameetrid.");
    case ipData:
      return QStringLiteral("Palun vali veerud milles objekti andmed asuvad.");
    case ipSelBO:
      return QString::fromUtf8("Palun märgi linnukesega need andmeread mida soovid importida.");
    default:
      return {};
  }
}

bool TImpordiModel::PageIsComplete(int page) const {
  // Tests only that the three inputs are there. Whether the source can be read, the log may be
  // written or a plan is chosen is decided later by LeaveSource.
  if (page == ipSrc) return !source_.isEmpty() && !sql_.isEmpty() && kind_.has_value();
  return true;
}

bool TImpordiModel::PageIsUsed(int page) const {
  // The importer exists only after the first page was left successfully, so before that the
  // options page counts as unused. The answer has to be asked for again after each such step.
  if (page == ipSetup) return importer_ && importer_->HasOptions() > 0;
  return true;
}

QStringList TImpordiModel::KindCaptions() {
  QStringList captions;
  // A caption's position in the list equals the numeric value of its kind, so an index picked in
  // the list can be cast back to the kind.
  for (int i = 0; i < kImporditavObjektCount; ++i)
    captions << ImporditavObjektCaption(static_cast<TImporditavObjekt>(i));
  return captions;
}

// -- The first page --------------------------------------------------------------------------

void TImpordiModel::ChooseSource() {
  if (!SourceChooser) return;
  TImportSourceChoice choice = ImportSourceChoiceOf(source_);
  // The chooser edits the local copy; the source text is rewritten only when it returns true, so a
  // cancel keeps even a text that could not be parsed.
  if (SourceChooser(choice)) source_ = ImportDriverText(choice);
}

void TImpordiModel::BrowseSetupFile() {
  vix::opf::TFileQuestion question;
  question.Filter = QStringLiteral("INI failid (*.ini);;") + QString::fromUtf8("Kõik failid (*)");
  question.Selected = QStringLiteral("INI failid (*.ini)");
  question.FileName = setupFile_;
  const QString file = Questions().ChooseOpenFile(question);
  // An empty name means that nothing was chosen. An error raised while loading is not caught here
  // and passes to the caller.
  if (!file.isEmpty()) LoadSetupFile(file);
}

void TImpordiModel::LoadSetupFile(const QString& fileName) {
  // The file is read and the plan name looked up into locals before the first member is written,
  // so an error in either step leaves the page as it was.
  const TImportSetup setup = TImportSetup::Read(fileName);
  IBOSnapshotName plan = vix::opf::GetBOOf<TBOSnapshotName>(env_.Dm, ReservedPlanName2Id);
  const QString planName = setup.Ini().ReadString(QStringLiteral("setup"), QStringLiteral("GraafikuNimi"));
  if (!planName.isEmpty()) plan = TGraafikImporter::FindPlanName(env_.Dm, planName, ReservedPlanName1Id);
  setupFile_ = fileName;
  source_ = setup.Driver();
  sql_ = setup.Sql();
  logFile_ = setup.LogPath();
  if (const std::optional<TImporditavObjekt> kind = ImporditavObjektFromName(setup.Obj())) kind_ = kind;
  SetDestGraafik(plan);
}

void TImpordiModel::BrowseLogFile() {
  vix::opf::TFileQuestion question;
  question.Filter =
      QStringLiteral("Tekstifailid (*.txt);;Logi failid (*.log);;") + QString::fromUtf8("Kõik failid (*)");
  question.Selected = QStringLiteral("Tekstifailid (*.txt)");
  question.FileName = logFile_;
  const QString file = Questions().ChooseSaveFile(question);
  // Only the name is kept at this point. LeaveSource checks it and FillReview writes the file.
  if (!file.isEmpty()) logFile_ = file;
}

void TImpordiModel::SetDestGraafik(const IBaseBO& plan) {
  destGraafik_ = std::dynamic_pointer_cast<TBOSnapshotName>(plan);
}

QString TImpordiModel::DestGraafikText() const { return destGraafik_ ? destGraafik_->Name() : QString(); }

IAnyBOList TImpordiModel::GetSnapshotNames() const {
  const IAnyBOList all = env_.Dm.GetAllBOsOrdered(TBOSnapshotName::StaticClass().GUID(), {QStringLiteral("Name")});
  IAnyBOList list = all->NewEmpty();
  // Identity 1 is left out because LeaveSource refuses it as the target of a schedule import.
  for (const IBaseBO& bo : all->Items())
    if (const auto plan = std::dynamic_pointer_cast<TBOSnapshotName>(bo); plan && plan->GetID() != ReservedPlanName1Id)
      list->AddBO(bo);
  return list;
}

void TImpordiModel::PickDestGraafik() {
  const IAnyBOList names = GetSnapshotNames();
  if (IBaseBO chosen = env_.UI.PickFromList(names)) SetDestGraafik(chosen);
}

// -- Page rules ------------------------------------------------------------------------------

bool TImpordiModel::PageLeaving(int page, bool forward) {
  // Going back checks nothing. The descriptors are freed when the options page is left backwards,
  // because the next way forward brings a new importer to which they would not belong.
  if (!forward) {
    if (page == ipSetup) FreeOptions();
    return true;
  }
  switch (page) {
    case ipSrc:
      return LeaveSource();
    case ipSetup:
      // Without descriptors there is nothing to ask the importer about, so the page lets go.
      if (!importer_ || !options_) return true;
      if (!importer_->CanImport(*options_)) return false;
      // The fields that must have a column stand for the columns the next page maps.
      return !RefusedForHiddenData(importer_->HiddenDataRefusal([this](int f) { return importer_->IsRequired(f); }));
    case ipData:
      return RunRowPass();
    default:
      return true;
  }
}

bool TImpordiModel::LeaveSource() {
  // Only the first missing input is reported. The test for a kind has to come before the test for
  // the plan, which applies to the schedule kind alone.
  QString refusal;
  if (source_.isEmpty())
    refusal = QStringLiteral("Andmebaasi connection string peab olema sisestatud.");
  else if (sql_.isEmpty())
    refusal = QString::fromUtf8("SELECT käsk peab olema sisestatud.");
  else if (!kind_)
    refusal = QStringLiteral("Imporditav objekt peab olema valitud.");
  else if (kind_ == ioGraafik && (!destGraafik_ || destGraafik_->GetID() == ReservedPlanName1Id))
    refusal = QStringLiteral("Graafiku planeering peab olema valitud.");
  if (!refusal.isEmpty()) {
    Questions().Error(refusal);
    return false;
  }
  // A new importer each time; the previous one is released (its objects refreshed).
  CloseSource();
  // The descriptors and rows go before the importer, since the descriptors' handlers and the rows'
  // ticks work through it. This is the order the destructor keeps too.
  FreeOptions();
  rows_.clear();
  importer_.reset();
  // Cleared together with the importer, so that after a failed attempt ReviewColumns gives no
  // columns instead of those of the previous kind.
  importerKind_.reset();
  try {
    if (setupFile_.isEmpty()) CheckTextFolderGiven(source_);
    // The folder that relative paths are read against: that of the setup file if there is one.
    // Without a setup file a relative text folder has already been refused by the line above.
    const QString base = setupFile_.isEmpty() ? QDir::currentPath() : QFileInfo(setupFile_).absolutePath();
    // A log that would replace the database, the setup or a source keeps the first page
    // before anything is read or written.
    const std::optional<TImportSetup> setup =
        setupFile_.isEmpty() ? std::nullopt : std::optional(TImportSetup::Read(setupFile_));
    CheckImportLogPath(logFile_, setup ? &*setup : nullptr, source_, sql_, base, &env_.Dm.GetDatabase());
    std::shared_ptr<TBaseDataImporter> importer = CreateWizardImporter(*kind_, DataManager(), destGraafik_);
    if (!setupFile_.isEmpty()) importer->ReadSetup(setupFile_);
    // The source opens here, so that one that cannot be read keeps the first page.
    data_ = OpenImportSource(source_, sql_, base, &env_.Dm.GetDatabase());
    // The importer becomes a member only after the source has opened. A failure before this drops
    // the local one and leaves both members empty, so an open source implies that an importer is
    // there; MapColumns relies on that.
    importer_ = std::move(importer);
    // Remembers the kind the importer was made for. The user can go back and change kind_ while
    // this importer still exists, so the review and Finish go by this copy.
    importerKind_ = kind_;
  } catch (const std::exception& e) {
    data_.reset();
    Questions().Error(MessageOf(e));
    return false;
  }
  CallIfSet(ColumnsChanged);
  return true;
}

bool TImpordiModel::RefusedForHiddenData(const QString& refusal) {
  if (refusal.isEmpty()) return false;
  Questions().Error(refusal);
  return true;
}

void TImpordiModel::PageShown(int page, bool forward) {
  switch (page) {
    case ipSrc:
      // The source is closed whenever the first page appears, also on the way back. The importer
      // stays until LeaveSource replaces it.
      CloseSource();
      break;
    case ipSetup:
      // Coming back from the data page finds the descriptors still there and keeps them with the
      // values chosen; they are built only after FreeOptions or for a new importer.
      if (forward && importer_ && !options_) {
        options_ = std::make_unique<TImportOptionPanel>(panelWidth_, metrics_);
        int top = 10;
        importer_->BuildOptions(*options_, top, -1);
        optionsBottom_ = top;
        CallIfSet(OptionsChanged);
      }
      break;
    case ipData:
      // Mapping by name runs once per opened source, so the columns a user picked by hand survive
      // going back to the options and forward again.
      if (forward && data_ && !mapped_) MapColumns();
      break;
    case ipSelBO:
      if (forward) FillReview();
      break;
    default:
      break;
  }
}

void TImpordiModel::CloseSource() {
  // Listeners are told only if something was open or mapped, and only after all three members are
  // cleared, so a handler never sees a mapping without its source.
  const bool had = data_ || mapped_;
  data_.reset();
  mapped_ = false;
  fieldColumns_.clear();
  if (had) CallIfSet(ColumnsChanged);
}

void TImpordiModel::FreeOptions() {
  if (!options_) return;
  options_.reset();
  optionsBottom_ = 0;
  CallIfSet(OptionsChanged);
}

void TImpordiModel::PickOptionPlan(int index) {
  if (!options_) return;
  TImportOption& option = options_->Option(index);
  auto names = std::make_shared<vix::opf::TBaseBOList<TBOSnapshotName>>();
  // An option without a Choices function leads to an empty pick list.
  if (option.Choices)
    for (const IBaseBO& bo : option.Choices()) names->AddBO(bo);
  if (IBaseBO chosen = env_.UI.PickFromList(names)) {
    // The plan is stored before the change handler runs, so the handler already sees the new
    // value.
    option.Plan = std::move(chosen);
    if (option.OnChange) option.OnChange();
  }
}

void TImpordiModel::SetOptionPanelSize(int width, TOptionMetrics metrics) {
  // Used the next time the options page builds its descriptors; those already built are not
  // changed.
  panelWidth_ = width;
  metrics_ = std::move(metrics);
}

// -- The data page ----------------------------------------------------------------------------

void TImpordiModel::MapColumns() {
  // One entry per importer field, holding a column number or -1. If the source has the columns F1,
  // X, F0, F1 and the importer the fields F0, F1, F2, the result is 2, 0, -1: X matches no field,
  // and the second F1 is passed over because the first match stays.
  fieldColumns_.assign(static_cast<size_t>(importer_->FieldCount()), -1);
  for (int c = 0; c < data_->FieldCount(); ++c) {
    const int f = importer_->FieldIndex(data_->Field(c).FieldName());
    if (f >= 0 && fieldColumns_[static_cast<size_t>(f)] < 0) fieldColumns_[static_cast<size_t>(f)] = c;
  }
  mapped_ = true;
  CallIfSet(ColumnsChanged);
}

int TImpordiModel::ColumnCount() const { return data_ ? data_->FieldCount() : 0; }

QString TImpordiModel::ColumnName(int column) const { return data_ ? data_->Field(column).FieldName() : QString(); }

int TImpordiModel::ColumnField(int column) const {
  const auto it = std::find(fieldColumns_.begin(), fieldColumns_.end(), column);
  // A negative column would match the -1 of an unmapped field, hence the extra test. With the
  // mapping 2, 0, -1, column 2 gives field 0 and column 1 gives -1.
  return it == fieldColumns_.end() || column < 0 ? -1 : static_cast<int>(it - fieldColumns_.begin());
}

QString TImpordiModel::ColumnCaption(int column) const {
  const int field = ColumnField(column);
  // A field is found only in a filled mapping, and the mapping is cleared before the importer is
  // released, so the importer needs no test here.
  return field < 0 ? QString() : importer_->FieldName(field);
}

QStringList TImpordiModel::FieldNames() const {
  QStringList names;
  for (int f = 0; importer_ && f < importer_->FieldCount(); ++f) names << importer_->FieldName(f);
  return names;
}

bool TImpordiModel::ChooseField(int column, int field) {
  // Before MapColumns has run the mapping is empty, so every field number is refused here.
  if (!importer_ || field < 0 || field >= static_cast<int>(fieldColumns_.size()) || column < 0 ||
      column >= ColumnCount())
    return false;
  const int old = fieldColumns_[static_cast<size_t>(field)];
  // The column is already the field's own: success, but no question and no ColumnsChanged.
  if (old == column) return true;
  // Column names compare without regard to case: a column of the same name is no other.
  if (old >= 0 && QString::compare(ColumnName(old), ColumnName(column), Qt::CaseInsensitive) != 0) {
    const QString question = QString::fromUtf8("Välja ") + Quoted(importer_->FieldName(field)) +
                             QStringLiteral(" andmeveeruks on juba valitud veerg ") + Quoted(ColumnName(old)) +
                             QStringLiteral(". Kas soovid selle asendada veeruga ") + Quoted(ColumnName(column)) + u'?';
    if (!Questions().Confirm(question)) return false;
  }
  // Frees the column from any other field first, so that one column never serves two fields. With
  // the mapping 2, 0, -1, giving column 0 to field 2 takes it from field 1 and leaves 2, -1, 0.
  for (int& c : fieldColumns_)
    if (c == column) c = -1;
  fieldColumns_[static_cast<size_t>(field)] = column;
  CallIfSet(ColumnsChanged);
  return true;
}

// The array holds pointers to fields of the open source, so it may be used only until the source
// is closed. Unmapped fields are not set.
TFieldArray TImpordiModel::DBCols() const {
  TFieldArray fields(static_cast<int>(fieldColumns_.size()));
  for (size_t f = 0; f < fieldColumns_.size(); ++f)
    if (data_ && fieldColumns_[f] >= 0) fields.Set(static_cast<int>(f), &data_->Field(fieldColumns_[f]));
  return fields;
}

bool TImpordiModel::RunRowPass() {
  if (!importer_ || !data_) return false;
  QStringList missing;
  // All unmapped required fields are collected first, so that one message names them together.
  for (int f = 0; f < importer_->FieldCount(); ++f)
    if (importer_->IsRequired(f) && fieldColumns_.at(static_cast<size_t>(f)) < 0)
      missing << Quoted(importer_->FieldName(f));
  if (!missing.isEmpty()) {
    Questions().Error((missing.size() == 1 ? QString::fromUtf8("Välja ") : QString::fromUtf8("Väljade ")) +
                      missing.join(QStringLiteral(", ")) + QString::fromUtf8(" andmeveerg on määramata!") + u'\n' +
                      QString::fromUtf8("Palun määra kõikide väljade andmeveerud."));
    return false;
  }
  const TFieldArray fields = DBCols();
  // The options page could ask only about the required fields; here the real mapping is known,
  // including optional fields the user has mapped.
  if (RefusedForHiddenData(importer_->HiddenDataRefusal(fields))) return false;
  bool complete = false;
  const bool ran = env_.UI.RunWithProgress([&](vix::opf::IProgressIndicator& indicator) {
    TImportDataSet& data = *data_;
    indicator.SetStepCount(data.RecordCount());
    indicator.SetText(QStringLiteral("Töötlemist ootavad ") + QString::number(data.RecordCount()) +
                      QStringLiteral(" kirjet"));
    complete = ImportMappedRows(*importer_, data, fields, &indicator);
  });
  // Both must hold: the progress run reports success and the pass itself, through the captured
  // local, says it got to the end. Otherwise the data page stays.
  return ran && complete;
}

// -- The review page ----------------------------------------------------------------------------

const std::vector<TImportReviewColumn>& TImpordiModel::ReviewColumns() const {
  // An empty list with static lifetime, because the method returns a reference also when there is
  // no importer.
  static const std::vector<TImportReviewColumn> none;
  return importerKind_ ? ImportReviewColumns(*importerKind_) : none;
}

QString TImpordiModel::CellText(const IBaseBO& bo, const QString& path) const {
  // A position's structure is its path in the tree of positions, not a stored property.
  if (path == QLatin1String("Path"))
    if (const auto node = std::dynamic_pointer_cast<TNameHierarchy>(bo)) return node->Path();
  return bo->GetPropertyText(path);
}

void TImpordiModel::FillReview() {
  rows_.clear();
  // The rows come in the importer's order, so an earlier sort no longer describes them.
  sortColumn_ = -1;
  ascending_ = true;
  if (importer_) {
    const std::vector<TImportReviewColumn>& columns = ReviewColumns();
    for (const IBaseBO& bo : importer_->ImportedItems()->Items()) {
      TReviewRow row;
      row.BO = bo;
      // The texts are taken once here; display and sorting use these copies and do not read the
      // object again.
      for (const TImportReviewColumn& column : columns) row.Texts << CellText(bo, column.Path);
      row.Checked = true;
      // Each tick is set both in the row and in the importer. Finish asks the importer for the
      // selected objects, so a change made only to the row would not affect what is saved.
      importer_->SetSelected(bo, true);
      rows_.push_back(std::move(row));
    }
  }
  CallIfSet(RowsChanged);
  // The pass's log; a file that cannot be written is told, the rows stay.
  if (importer_ && !logFile_.isEmpty()) {
    try {
      importer_->SaveLog(logFile_);
    } catch (const std::exception& e) {
      Questions().Error(MessageOf(e));
    }
  }
}

void TImpordiModel::SetRowChecked(int row, bool checked) {
  // The number is the row's position in the current sort order. The range test also covers a
  // missing importer, since rows exist only while their importer does.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  TReviewRow& r = rows_[static_cast<size_t>(row)];
  importer_->SetSelected(r.BO, checked);
  r.Checked = checked;
  CallIfSet(ChecksChanged);
}

void TImpordiModel::SetAllChecked(bool checked) {
  for (TReviewRow& r : rows_) {
    importer_->SetSelected(r.BO, checked);
    r.Checked = checked;
  }
  CallIfSet(ChecksChanged);
}

void TImpordiModel::SortBy(int column) {
  if (column < 0 || column >= static_cast<int>(ReviewColumns().size())) return;
  // The direction has to be worked out before the sort column is overwritten. Clicking column 1
  // twice gives ascending, then descending; clicking column 0 and then column 1 again starts
  // ascending.
  ascending_ = column == sortColumn_ ? !ascending_ : true;
  sortColumn_ = column;
  const auto c = static_cast<qsizetype>(column);
  // The stable sort keeps rows with equal texts in their previous order, so sorting by one column
  // and then by another leaves the first as the order within equal values.
  std::stable_sort(rows_.begin(), rows_.end(), [&](const TReviewRow& a, const TReviewRow& b) {
    const int order = QString::compare(a.Texts.at(c), b.Texts.at(c), Qt::CaseInsensitive);
    // Descending uses its own comparison instead of negating the ascending one, which would return
    // true for equal texts and break the strict ordering std::stable_sort requires.
    return ascending_ ? order < 0 : order > 0;
  });
  CallIfSet(RowsChanged);
}

// -- Finish -------------------------------------------------------------------------------------

TImpordiModel::TFinish TImpordiModel::Finish() {
  if (!importer_) return TFinish::Stay;
  // Fetched before saving, because the same list is walked afterwards to refresh the schedules.
  const IAnyBOList selected = importer_->SelectedItems();
  if (!selected || selected->GetCount() == 0) {
    const bool leave =
        Questions().Confirm(QString::fromUtf8("Ühtegi importimiseks sobivat objekti ei ole valitud!") + u'\n' +
                            QStringLiteral("Kas soovid importimise lõpetada ilma ühtegi objekti salvestamata?"));
    // Agreeing to leave ends the wizard as cancelled, with nothing saved; otherwise the review
    // page stays so that rows can be ticked.
    return leave ? TFinish::Cancel : TFinish::Stay;
  }
  bool saved = false;
  const bool schedule = importerKind_ == ioGraafik;
  const bool ran = env_.UI.RunWithProgress([&](vix::opf::IProgressIndicator& indicator) {
    saved = importer_->SaveSelected(&indicator);
    // Only a schedule import that was saved has months to refresh; after a failed save the cached
    // days are left alone.
    if (!saved || !schedule) return;
    // The month views read the saved days again.
    indicator.SetText(QStringLiteral("Värskendan graafikuid..."));
    // Each saved item resets its own date on its contract; items of another class or without a
    // contract are skipped.
    for (const IBaseBO& bo : selected->Items())
      if (const auto item = std::dynamic_pointer_cast<TBOGraafikuItem>(bo))
        if (const IBOTooleping leping = item->Tooleping()) leping->ResetPaev(item->Kuupaev());
  });
  if (ran && saved) {
    Questions().Message(QStringLiteral("Valmis!"));
    return TFinish::Ok;
  }
  Questions().Message(QStringLiteral("Andmete importimine katkestati!"));
  // The importer, the rows and their ticks are kept, so OK can be pressed again from the same
  // page.
  return TFinish::Stay;
}

}  // namespace qor
