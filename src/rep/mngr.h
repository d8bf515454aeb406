#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "lib/memoryarchive.h"
#include "lib/types.h"
#include "opf/bolist.h"
#include "opf/variant.h"
#include "rep/engine.h"
#include "rep/enums.h"
#include "rep/reportbo.h"
#include "rep/reportsmenu.h"

namespace vix::opf {
class IOPF;
class IProgressIndicator;
class IUserQuestions;
class TBOClass;
}  // namespace vix::opf

// The report manager: the one object through which the program reaches its reports. This
// part holds what does not depend on the program: registering report definitions from
// archives into the catalogue, the reports menu, the parameters' defaults, the engines and
// the output files to delete. The program's manager names its catalogue classes, its
// business-object kinds, the user's allowed reports and builds the query.
namespace vix::rep {

// Whether a registration runs the archive's database script "postrrs.sql" at once (the
// program's own archive) or only after the user saw it and agreed (a package the user chose).
enum class TPostScriptRun { Unasked, AfterQuestion };

// What registering one definition gave: the report (nullptr when the archive lacks the
// member) and whether it was made new.
struct TRegisteredReport {
  std::shared_ptr<TBOReport> Report;
  bool Created = false;
};

class TVIXReportManager {
 public:
  // Keeps the data manager; the program's manager names its classes in its constructor.
  explicit TVIXReportManager(std::shared_ptr<vix::opf::IOPF> dataManager);
  // Deletes every file of TempFiles (a file that cannot be deleted is left).
  virtual ~TVIXReportManager();
  TVIXReportManager(const TVIXReportManager&) = delete;
  TVIXReportManager& operator=(const TVIXReportManager&) = delete;

  vix::opf::IOPF& DataManager() const { return *dataManager_; }
  const std::shared_ptr<vix::opf::IOPF>& SharedDataManager() const { return dataManager_; }
  // Who answers the registration's questions (not owned; must outlive its use). Without
  // one a request to cancel stops the registration and a package's script is not run.
  void SetQuestions(vix::opf::IUserQuestions* questions) { questions_ = questions; }

  // The class GUID of a business-object kind name; the all-FF GUID for an unknown name.
  virtual vix::opf::TGUID BOClassGUIDByName(const QString& name) = 0;
  // The value a handle name stands for; Null for an unknown name.
  virtual vix::opf::TVariant HandleValue(const QString& name) = 0;

  // A new engine of the kind, made with this manager and its data manager. The framework
  // makes none: vix::Exception "Unsupported report engine: " + the member name.
  virtual std::unique_ptr<TBaseReportEngine> CreateEngine(TReportEngine kind);
  // Fills the query data from its (closed) parameter window: the filter, its period and
  // order. Nothing without a window.
  virtual void ApplyDialogQuery(TBOReport& report, TQueryData& queryData) = 0;
  // Converts the parameters' default values for the window, in order:
  //  - rptBO: the class of `Items`; for a known class, a value whose text HandleValue
  //    resolves becomes the data manager's object of that class and identity, or Null when
  //    there is no such object; a text that resolves to nothing stays;
  //  - rptBOList: the value's text split like a comma text; no element: Null; otherwise an
  //    array of integers, HandleValue of each element (0 for one that resolves to nothing);
  //  - other types: unchanged.
  virtual void PrepareParamValues(TBOReport& report);

  // The reports menu: computed from the catalogue and AllowedReports, shown by `view`
  // (remembered, not owned; nullptr forgets it). RebuildReportsMenu shows the remembered
  // view the menu again (nothing while none is remembered). Database errors pass on.
  void BuildReportsMenu(IReportsMenuView* view);
  void RebuildReportsMenu();
  TReportsMenu ReportsMenuModel();
  // The identities of the reports the current user may run; nullopt: none.
  virtual std::optional<std::vector<vix::TBOID>> AllowedReports() = 0;
  // The one report of identity `id`; nullptr when the catalogue holds none (or several).
  std::shared_ptr<TBOReport> FindReport(vix::TBOID id);

  // Remembers a file for deletion when the manager is destroyed.
  void AddTempFile(const QString& fileName);
  const QStringList& TempFiles() const { return tempFiles_; }

  // Registers every definition of the archive `bytes` (`name` names it in error texts):
  //  1. with a progress the step count is 2 x members + 1;
  //  2. every member in archive order: its name as progress text; a ".css", ".js", ".dws"
  //     or ".pas" member is stored as the item of its name (saved at once);
  //  3. every member again: an ".ini" member is registered (RegisterReportIni); a ".vixrd"
  //     member is read as a zip whose first ".ini" member is registered with the package's
  //     own members as items (none: nothing); reports made new go into the answer;
  //  4. "Aruannete registreerimise järgse skripti käivitamine...": the first member named
  //     "postrrs.sql" (any case) runs through the data manager's RunSQLScript; with
  //     AfterQuestion only when the user answered Yes to "Aruandepakett sisaldab andmebaasi
  //     skripti "postrrs.sql". Kas soovid selle käivitada?", two line ends and the script
  //     (at most 4000 characters, then "..."); No shows "Aruannete registreerimise järgset
  //     skripti ei käivitatud.";
  //  5. "Registreeritud <n> uut aruannet".
  // Only plain file names count: a member named otherwise (a folder part "/", "\", ":", a
  // NUL, "." or ".." alone, empty) is skipped with the text "Vigane faili nimi arhiivis:
  // "<name>"". After each member's step a request to cancel asks "Kas soovid aruannete
  // registreerimise katkestada?"; Yes stops everything and answers nullptr, No goes on (the
  // progress's cancel flag is set to the answer).
  // Answers the reports made new (a list of the report class, empty when none). Errors of
  // the archive, the definitions and the database pass on; what was saved stays saved, and
  // nothing is ever deleted.
  vix::opf::IAnyBOList RegisterReportsFromArchive(vix::lib::TArchiveFormat format, const QByteArray& bytes,
                                                  const QString& name, vix::opf::IProgressIndicator* progress,
                                                  TPostScriptRun script);
  // Registers a report package file: ".vixrd" (any case) is read as zip, any other file by
  // the format libarchive finds in it; a file of no known format answers an empty list and
  // does nothing. The file is read whole first; its script runs only after the question.
  // Throws vix::Exception "Cannot read file "<file>": <reason>" when it cannot be read.
  vix::opf::IAnyBOList RegisterReportsFromFile(const QString& fileName, vix::opf::IProgressIndicator* progress);

  // Registers the definition member `memberName` of `archive`:
  //  1. the member is read (none: nothing, an empty answer);
  //  2. the report of [report] id (integer, 0) or name is found or made (FindOrCreateReport);
  //  3. its category is that of [report] category (FindOrCreateCategory; empty: none);
  //  4. the definition becomes its SetupData (which renames it);
  //  5. its items become those of the [uses] keys in order: each found or made by name, its
  //     Flags the key's integer (1), its Data the archive member of that name when there is
  //     one; a key that is no plain file name links nothing;
  //  6. the report is saved (with a new category and the new or changed items).
  TRegisteredReport RegisterReportIni(const QString& memberName, const vix::lib::TMemoryArchive& archive);

  // The report of identity `id`, or for id 0 the report named `name` (of several, the one
  // with the lowest identity); a new one when there is none: for an id the object of that
  // identity counting as loaded (a save inserts it under it), else a new object drawing its
  // identity when saved. Throws vix::Exception "Aruande ID voi nimi peab olema antud" for
  // id 0 and an empty name.
  TRegisteredReport FindOrCreateReport(vix::TBOID id, const QString& name);
  // The category or item of the name (of several, the one with the lowest identity), else a
  // new unsaved one of that name; nullptr for an empty name.
  std::shared_ptr<TBOReportCategory> FindOrCreateCategory(const QString& name);
  std::shared_ptr<TBOReportItem> FindOrCreateItem(const QString& name);

 protected:
  // Sets the catalogue classes (CategoryClass, ReportClass, ItemClass); the program's
  // manager calls it from its constructor.
  virtual void SetBOClasses() = 0;

  const vix::opf::TBOClass* CategoryClass = nullptr;
  const vix::opf::TBOClass* ReportClass = nullptr;
  const vix::opf::TBOClass* ItemClass = nullptr;

 private:
  // The stored object of `cls` named `name` with the lowest identity, or a new one of
  // that name; nullptr for an empty name.
  vix::opf::IBaseBO FindOrCreateNamed(const vix::opf::TBOClass* cls, const QString& name);
  // Steps the progress; true when the user asked to cancel and confirmed it.
  bool StepAndStop(vix::opf::IProgressIndicator* progress);
  void RunPostScript(const vix::lib::TMemoryArchive& archive, vix::opf::IProgressIndicator* progress,
                     TPostScriptRun script);

  std::shared_ptr<vix::opf::IOPF> dataManager_;
  vix::opf::IUserQuestions* questions_ = nullptr;
  QStringList tempFiles_;
  IReportsMenuView* reportsMenu_ = nullptr;
};

// True for a plain file name: not empty, not "." or "..", without "/", "\", ":" and NUL.
bool IsPlainFileName(const QString& name);

}  // namespace vix::rep
