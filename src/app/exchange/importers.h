#pragma once
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "exchange/basedataimporter.h"
#include "exchange/importkinds.h"
#include "model/bofwd.h"

// What can be imported, the importer of each kind, and the command-line run of a setup
// file (docs/import-sources.md).
namespace qor {

class TDataMngrFireBirdUIB;

// The importer of a kind: analytics classes (class 31) by TNamedBOImporter, extra-pay kinds
// (class 28) by TNamedExBOImporter, positions by TAmetinimiBOImporter, analytics codes by
// TAnalyytikakoodBOImporter, subunits by TAllyksusBOImporter, persons by TIsikBOImporter,
// contracts by TToolepingBOImporter, contract annexes by TToolepingulisaBOImporter,
// vacation balances by TPuhkuseSaldoBOImporter, door codes by TUksekoodImporter, schedule
// activities by TGraafikImporter into `targetPlan` (nullptr: the live schedule); nullptr for
// a kind whose importer the program does not have yet.
std::shared_ptr<TBaseDataImporter> CreateImporter(TImporditavObjekt kind,
                                                  const std::shared_ptr<TDataMngrFireBirdUIB>& dataManager,
                                                  const IBOSnapshotName& targetPlan = nullptr);

// Result codes of the command-line run.
inline constexpr int kImportDone = 0;
inline constexpr int kImportNoImporter = 32;
inline constexpr int kImportPlanNotFound = 64;
inline constexpr int kImportError = 666;

// The class name an import log writes for an error, from one fixed table by type, most
// derived first: EQOROPFKattuvGrItemError, EQOROPFKuuOnLukusError, EQOROPFPlaaniOlekError,
// EQORDMError (other named database exceptions), "EDatabaseError" (other database errors),
// EBOError, EBOListError, EOPFErrorUnknownBOID, EOPFError, EConvertError, ESetupStoreError,
// EImportSourceError, any other "Exception".
QString ImportErrorClassName(const std::exception& error);

// The field array of a source: for each column in column order FieldIndex of its name; the
// first column that names a field becomes its entry, unmatched columns are ignored.
TFieldArray MapColumns(const TBaseDataImporter& importer, const TImportDataSet& data);
// The rows of a source through an importer over mapped fields: BeginImport, ImportSourceRow
// for every row from the first (with an indicator: stepped after each row, and the pass
// stops before the next row once it is cancelled), EndImport (also when a row raised; the
// error then passes on). True when every row was passed (the source at its end).
bool ImportMappedRows(TBaseDataImporter& importer, TImportDataSet& data, const TFieldArray& fields,
                      vix::opf::IProgressIndicator* indicator = nullptr);
// One row pass: the columns mapped; an import the connected user's role refuses over them
// (HiddenDataRefusal) raises vix::Exception with the refusal before BeginImport; else
// ImportMappedRows (with `indicator`).
void ImportRows(TBaseDataImporter& importer, TImportDataSet& data, vix::opf::IProgressIndicator* indicator = nullptr);

// Why a run ends before its end (command mode: a signal), and what it then answers.
struct TImportStop {
  QString Reason;  // the line for the log and for the run's errors
  int Result = 0;
};

struct TImportRunEnv {
  // Where errors of the run go besides the log file (command mode: standard error).
  std::function<void(const QString&)> Errors;
  // The clock of the log header; empty: the local time now.
  TBaseDataImporter::TClock Clock;
  // Asked as the run starts, before the source is opened, before and after every row,
  // before the save and for every object saved: a stop ends the run there. Nothing is
  // saved (a save under way is rolled back); its reason goes to Errors and, when an
  // importer exists and a log path is set, as the last line to the log, which is saved;
  // the run answers its Result. Empty: the run is never stopped.
  std::function<std::optional<TImportStop>()> Stop{};
};

// Runs one setup file (it exists): 1. the setup file read; the kind of [DataSource] obj
// (none or one command mode does not import: kImportNoImporter); the log path checked
// against the run's files (CheckImportLogPath: a refusal is an error of the run, and no log
// is written); 2. the importer (schedule activities: into the live schedule, or with
// [setup] GraafikuNimi into the plan name of that name other than the reserved name 1;
// unless exactly one is, kImportPlanNotFound at once, before any log, schema.ini or source);
// 3. none: kImportNoImporter; 4.-5. the importer's ReadSetup; 6.-7. the source opened (read
// whole and checked); 8.-9. the row pass (ImportRows: an import keyed on or writing
// personal data the user's role hides is an error of the run before any row); 10. the
// source closed; 11. SaveSelected without an indicator when something is selected; 12.
// SaveLog when a log path is set. A stop (env.Stop) ends the run as described there. Any
// error gives kImportError and the line "<class name>: <message>" to
// env.Errors, and, when an importer exists and a log path is set, appended to the log,
// which is saved. A log that cannot be written is an error that passes on (command mode:
// exit code 667), its message ending ". Imporditud andmed on andmebaasi salvestatud." when
// the rows had been saved.
int RunImportSetupFile(const QString& fileName, const std::shared_ptr<TDataMngrFireBirdUIB>& dataManager,
                       const TImportRunEnv& env);

}  // namespace qor
