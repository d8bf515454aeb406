#pragma once
#include <QHash>
#include <QString>
#include <memory>

#include "lib/types.h"
#include "opf/bo.h"
#include "rep/script/host.h"

namespace vix::opf {
class IOPF;
}

// The script unit "VIX.Query": the database object `vixDatabase` (class TVIXDatabase) and the
// script classes that wrap business objects (TBaseBO and its descendants), with one script
// object per class id and identity for the whole run (the run's object cache).
//
// The program's unit derives from it: it adds a script class per class id (AddBOClass, which
// supplies GetBOClassID) and answers ScriptClassName. Objects of a class id without a script
// class, or of an id that names no class, are the error "Tundmatu BO class ID (<id>) " + the
// script method being evaluated.
namespace vix::rep {

// The business object a script object of TBaseBO wraps (its host value).
struct TScriptBO {
  vix::opf::IBaseBO BO;  // nullptr for handle 0
  vix::TBOID Handle = 0;
  int ClassID = 0;
};

class TdwsVIXQueryUnit {
 public:
  static constexpr int UnassignedDate = -693594;
  static constexpr int UnassignedBOID = 0;

  // Declares the unit under `unitName` ("VIX.Query"; the program's extension names its own).
  explicit TdwsVIXQueryUnit(std::shared_ptr<vix::opf::IOPF> dataManager,
                            const QString& unitName = QStringLiteral("VIX.Query"));
  virtual ~TdwsVIXQueryUnit();
  TdwsVIXQueryUnit(const TdwsVIXQueryUnit&) = delete;
  TdwsVIXQueryUnit& operator=(const TdwsVIXQueryUnit&) = delete;

  const std::shared_ptr<vix::script::HostUnit>& Unit() const { return unit_; }
  vix::opf::IOPF& DataManager() const { return *dataManager_; }

  // A script class over the class id (its GetBOClassID answers the id); `ancestor` is
  // TBaseBO or a class of this unit declared before.
  vix::script::HostClass& AddBOClass(const QString& name, const QString& ancestor, int classID);
  // Gives a class this unit declared itself (TBOKasutaja) the class id `classID`.
  vix::script::HostClass& BindBOClass(const QString& name, int classID);

  // Throws vix::Exception "Tundmatu BO class ID (<id>) <method>" for an id that names no
  // class; answers the cache key of the id's objects otherwise.
  QString ClassCache(int classID, const QString& method) const;
  // The script object of (class id, identity): nil for identity 0, the cached one, else a
  // new object of ScriptClassName(classID) bound to the data manager's object and cached.
  vix::script::Value ScriptObjectFor(vix::script::HostCall& call, int classID, vix::TBOID handle);
  // The script object of `bo`, an object the caller holds that the data manager cannot
  // find by class id and identity (a saved plan's item), as an object of `classID`'s
  // script class: nil for nullptr or identity 0, else cached apart from the id's own
  // objects under `kind`.
  vix::script::Value ScriptObjectOf(vix::script::HostCall& call, int classID, const vix::opf::IBaseBO& bo,
                                    const QString& kind);

  // The script class of a class id; empty when the id has none.
  virtual QString ScriptClassName(int classID) const = 0;
  // What TBaseBO.GetDescription answers: the object's caption. The program's unit may answer
  // less for objects a user may see only in part.
  virtual QString Description(const vix::opf::IBaseBO& bo);
  // A program user's name (TBOKasutaja.GetNimi, the current user of "VIX.Report"): a named
  // object's Name; any other user class waits on the program's unit, which knows its users
  // (vix::Exception saying so).
  virtual QString UserName(const vix::opf::IBaseBO& user);

 private:
  std::shared_ptr<TScriptBO> Bind(int classID, vix::TBOID handle) const;
  vix::script::Value GetBObyName(vix::script::HostCall& call);

  std::shared_ptr<vix::opf::IOPF> dataManager_;
  std::shared_ptr<vix::script::HostUnit> unit_;
  QHash<QString, int> classIDs_;           // script class name (case folded) -> class id
  mutable QHash<int, QString> cacheKeys_;  // the object cache's key of each class id met
};

}  // namespace vix::rep
