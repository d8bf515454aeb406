/*
 * Builds the importer for a kind of object, passes the rows of a source through it and runs a
 * whole setup file from start to log. RunImportSetupFile drives the rest: it reads the setup, gets
 * an importer from CreateImporter, opens the source, hands both to ImportRows, then saves the
 * selected items and writes the log. ImportRows ties columns to fields with MapColumns, and
 * ImportMappedRows keeps the rows between BeginImport and EndImport. A stop travels up through the
 * same calls as a thrown TRunStopped, so during the row pass it unwinds through EndImport just as
 * an error does.
 */
#include "exchange/importers.h"

#include <QFileInfo>

#include "dm/dm.h"
#include "dm/errors.h"
#include "exchange/impallyksus.h"
#include "exchange/impamet.h"
#include "exchange/impanalkood.h"
#include "exchange/impgraafik.h"
#include "exchange/impisik.h"
#include "exchange/impnamedbo.h"
#include "exchange/importlog.h"
#include "exchange/importsource.h"
#include "exchange/imppsaldo.h"
#include "exchange/imptllisa.h"
#include "exchange/imptoolep.h"
#include "exchange/impuksekood.h"
#include "lib/errors.h"
#include "lib/setup.h"
#include "model/ids.h"
#include "opf/errors.h"
#include "opf/guid.h"
#include "opf/progress.h"

namespace qor {

namespace {

template <class E>
bool Is(const std::exception& e) {
  // The pointer form of the cast gives null on a mismatch instead of throwing, and it also matches
  // classes derived from E.
  return dynamic_cast<const E*>(&e) != nullptr;
}

// The class names of the import log, most derived first.
struct TErrorClass {
  bool (*Is)(const std::exception&);
  const char* Name;
};
// ImportErrorClassName takes the first match, so a derived class must stand above its base; placed
// below, its row could not be reached and the log would show the base's name.
constexpr TErrorClass kErrorClasses[] = {
    {&Is<EQOROPFKattuvGrItemError>, "EQOROPFKattuvGrItemError"},
    {&Is<EQOROPFKuuOnLukusError>, "EQOROPFKuuOnLukusError"},
    {&Is<EQOROPFPlaaniOlekError>, "EQOROPFPlaaniOlekError"},
    {&Is<EQORDMError>, "EQORDMError"},
    {&Is<vix::fb::Error>, "EDatabaseError"},
    {&Is<vix::opf::EBOError>, "EBOError"},
    {&Is<vix::opf::EBOListError>, "EBOListError"},
    {&Is<vix::opf::EOPFErrorUnknownBOID>, "EOPFErrorUnknownBOID"},
    {&Is<vix::opf::EOPFError>, "EOPFError"},
    {&Is<vix::lib::EConvertError>, "EConvertError"},
    {&Is<vix::lib::ESetupStoreError>, "ESetupStoreError"},
    {&Is<EImportSourceError>, "EImportSourceError"},
};

}  // namespace

// Only the ioGraafik importer receives targetPlan; for the other kinds it has no effect.
std::shared_ptr<TBaseDataImporter> CreateImporter(TImporditavObjekt kind,
                                                  const std::shared_ptr<TDataMngrFireBirdUIB>& dataManager,
                                                  const IBOSnapshotName& targetPlan) {
  switch (kind) {
    case ioAnalKlass:
      return std::make_shared<TNamedBOImporter>(dataManager, vix::opf::BOClassGUID(cid::IBOAnalyytikaKlass));
    case ioLisatasuLiik:
      return std::make_shared<TNamedExBOImporter>(dataManager, vix::opf::BOClassGUID(cid::IBOLisatasuLiik));
    case ioAmet:
      return std::make_shared<TAmetinimiBOImporter>(dataManager);
    // The registers, people and their contracts.
    case ioAnalKood:
      return std::make_shared<TAnalyytikakoodBOImporter>(dataManager);
    case ioAllyksus:
      return std::make_shared<TAllyksusBOImporter>(dataManager);
    case ioIsik:
      return std::make_shared<TIsikBOImporter>(dataManager);
    case ioTooleping:
      return std::make_shared<TToolepingBOImporter>(dataManager);
    case ioLepingulisa:
      return std::make_shared<TToolepingulisaBOImporter>(dataManager);
    case ioPuhkuseSaldo:
      return std::make_shared<TPuhkuseSaldoBOImporter>(dataManager);
    case ioUksekood:
      return std::make_shared<TUksekoodImporter>(dataManager);
    case ioGraafik:
      return std::make_shared<TGraafikImporter>(dataManager, targetPlan);
    default:
      return nullptr;
  }
}

QString ImportErrorClassName(const std::exception& error) {
  for (const TErrorClass& c : kErrorClasses)
    if (c.Is(error)) return QString::fromLatin1(c.Name);
  return QStringLiteral("Exception");
}

// The entries point at the fields of the data set, so the array must not be used after that set is
// gone. With columns A, X, A, where only A names a field, column 0 is kept, column 1 gives a
// negative index, and column 2 finds its entry already taken. A field no column names keeps an
// empty entry.
TFieldArray MapColumns(const TBaseDataImporter& importer, const TImportDataSet& data) {
  TFieldArray fields(importer.FieldCount());
  for (int c = 0; c < data.FieldCount(); ++c) {
    const int f = importer.FieldIndex(data.Field(c).FieldName());
    if (f >= 0 && !fields[f]) fields.Set(f, &data.Field(c));
  }
  return fields;
}

bool ImportMappedRows(TBaseDataImporter& importer, TImportDataSet& data, const TFieldArray& fields,
                      vix::opf::IProgressIndicator* indicator) {
  bool complete = false;
  // Stands outside the try, so an importer whose BeginImport raises gets no EndImport.
  importer.BeginImport();
  try {
    for (data.First(); !data.Eof(); data.Next()) {
      if (indicator && indicator->IsCancelled()) break;
      // A fresh reference for each row keeps one row's object from showing up as the result of the
      // next.
      vix::opf::IBaseBO bo;
      importer.ImportSourceRow(fields, bo);
      if (indicator) indicator->Step();
    }
    // A cancel leaves the loop with rows remaining, so Eof is false; a source without rows counts
    // as complete.
    complete = data.Eof();
  } catch (...) {
    importer.EndImport();
    throw;
  }
  importer.EndImport();
  return complete;
}

// The result of ImportMappedRows is dropped here, so a caller that must tell a cancelled pass from
// a full one has to use that function itself.
void ImportRows(TBaseDataImporter& importer, TImportDataSet& data, vix::opf::IProgressIndicator* indicator) {
  const TFieldArray fields = MapColumns(importer, data);
  if (const QString refusal = importer.HiddenDataRefusal(fields); !refusal.isEmpty()) throw vix::Exception(refusal);
  ImportMappedRows(importer, data, fields, indicator);
}

namespace {

// A stop of the run on its way up from where it was asked. No std::exception, so that
// nothing on the way takes it for an error of its own; a transaction it leaves is rolled
// back.
struct TRunStopped {
  TImportStop Stop;
};

// The run's progress indicator: it shows nothing, and every question it is asked (before
// and after each row, for each object saved) asks the run's stop.
class TStopIndicator final : public vix::opf::IProgressIndicator {
 public:
  // Only a reference is kept: the function passed in must outlive the indicator.
  // RunImportSetupFile passes a member of env, which lasts for the whole run.
  explicit TStopIndicator(const std::function<std::optional<TImportStop>()>& stop) : stop_(stop) {}
  void SetText(const QString&) override {}
  void SetStepCount(int) override {}
  void Step() override { Check(); }
  // The answer is never true: a stop leaves by exception, so the pass cannot end quietly halfway
  // and let the rows read so far be saved.
  bool IsCancelled() override {
    Check();
    return false;
  }
  // Raises TRunStopped when the run is to stop.
  void Check() const {
    if (!stop_) return;
    if (std::optional<TImportStop> stop = stop_()) throw TRunStopped{std::move(*stop)};
  }

 private:
  const std::function<std::optional<TImportStop>()>& stop_;
};

// Writes the run's log; when it cannot be written the error passes on, saying that the
// rows were saved when they were.
void SaveRunLog(TBaseDataImporter& importer, const QString& path, bool saved) {
  try {
    importer.SaveLog(path);
  } catch (const vix::Exception& e) {
    // Before a save the original error goes on unchanged; after one its message is extended, so
    // that nobody imports the same rows again thinking they were lost.
    if (!saved) throw;
    throw vix::Exception(e.message() + QStringLiteral(". Imporditud andmed on andmebaasi salvestatud."));
  }
}

}  // namespace

int RunImportSetupFile(const QString& fileName, const std::shared_ptr<TDataMngrFireBirdUIB>& dataManager,
                       const TImportRunEnv& env) {
  std::shared_ptr<TBaseDataImporter> importer;
  // Stays empty until the log path has been checked and an importer exists. The handlers below
  // write a log only when both are there, so an earlier failure leaves no log file.
  QString logPath;
  bool saved = false;
  TStopIndicator stop(env.Stop);
  vix::opf::IProgressIndicator* const stopIndicator = env.Stop ? &stop : nullptr;
  try {
    stop.Check();
    const TImportSetup setup = TImportSetup::Read(fileName);
    const std::optional<TImporditavObjekt> kind = ImporditavObjektFromName(setup.Obj());
    // A plain return, not an error: the caller gets 32 and nothing is sent to env.Errors.
    if (!kind || !ImportsOnCommandLine(*kind)) return kImportNoImporter;
    const QString driver = setup.Driver();
    const QString sql = setup.Sql();
    // A log that would replace the database, the setup or a source is refused before
    // anything else is read or written, and none is written.
    const QString log = setup.LogPath();
    // A refusal raises here while logPath is still empty, so the handler reports it to env.Errors
    // but cannot write to the refused file.
    CheckImportLogPath(log, &setup, driver, sql, setup.Folder(), &dataManager->GetDatabase());
    IBOSnapshotName target;
    if (*kind == ioGraafik) {
      // The plan name matters for schedules only; an empty one leaves target null.
      const QString name = setup.Ini().ReadString(QStringLiteral("setup"), QStringLiteral("GraafikuNimi"));
      if (!name.isEmpty()) {
        target = TGraafikImporter::FindPlanName(*dataManager, name, ReservedPlanName1Id);
        if (!target) return kImportPlanNotFound;
      }
    }
    importer = CreateImporter(*kind, dataManager, target);
    if (!importer) return kImportNoImporter;
    if (env.Clock) importer->SetClock(env.Clock);
    // From here on, errors and stops are written to the log too, including those of ReadSetup and
    // of opening the source.
    logPath = log;
    importer->ReadSetup(fileName);
    stop.Check();
    std::unique_ptr<TImportDataSet> data = OpenImportSource(driver, sql, setup.Folder(), &dataManager->GetDatabase());
    ImportRows(*importer, *data, stopIndicator);
    data.reset();
    if (importer->SelectedItems()->GetCount() > 0) {
      stop.Check();
      importer->SaveSelected(stopIndicator);
      // Set only after SaveSelected has returned. Nothing after it in the try can raise, so both
      // handlers can pass false to SaveRunLog.
      saved = true;
    }
  } catch (const TRunStopped& stopped) {
    if (env.Errors) env.Errors(stopped.Stop.Reason);
    if (importer && !logPath.isEmpty()) {
      importer->AppendLog(stopped.Stop.Reason);
      SaveRunLog(*importer, logPath, false);
    }
    return stopped.Stop.Result;
  } catch (const std::exception& e) {
    const auto* own = dynamic_cast<const vix::Exception*>(&e);
    // The library's own exceptions carry their text as a QString; for others the bytes of what()
    // are read as UTF-8.
    const QString line =
        ImportErrorClassName(e) + QStringLiteral(": ") + (own ? own->message() : QString::fromUtf8(e.what()));
    if (env.Errors) env.Errors(line);
    if (importer && !logPath.isEmpty()) {
      importer->AppendLog(line);
      SaveRunLog(*importer, logPath, false);  // the save is the last step: nothing was saved
    }
    return kImportError;
  }
  // Outside the try on purpose of the result: an unwritable log passes on to the caller instead of
  // becoming kImportError. With nothing selected the log is still written, with saved false.
  if (!logPath.isEmpty()) SaveRunLog(*importer, logPath, saved);
  return kImportDone;
}

}  // namespace qor
