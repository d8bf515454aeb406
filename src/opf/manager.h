#pragma once
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>

#include "opf/info.h"

// Business-object managers: they load, save and delete the objects of their classes,
// by generic SQL from the class record or by named methods (Load<ClassName>,
// Save<ClassName>, Delete<ClassName>, SaveInTrn<ClassName>) that they publish in a
// TPublishedMethods table.
namespace vix::opf {

class IOPFBOManagerService;

// Kinds of GetMethod.
enum TBOMethodKind : std::uint8_t { bmkLoad = 0, bmkSave = 1, bmkDelete = 2 };

// "Load", "Save", "Delete".
QString BOMethodPrefix(TBOMethodKind kind);

// The transaction that an owner-with-children save runs its children's SaveInTrn methods
// in; the database binding derives it.
class TOPFTrnContext {
 public:
  virtual ~TOPFTrnContext() = default;
};
using TOPFBOInTrnMethod = std::function<void(const IPersistentBO& bo, TOPFBOInfoRec& info, TOPFTrnContext& trn)>;

// A manager's table of named methods; names compare without regard to case (A-Z).
class TPublishedMethods {
 public:
  void Publish(const QString& name, TOPFBOMethod method);
  void PublishInTrn(const QString& name, TOPFBOInTrnMethod method);
  const TOPFBOMethod* Find(const QString& name) const;            // nullptr when none
  const TOPFBOInTrnMethod* FindInTrn(const QString& name) const;  // nullptr when none
  // Looks up BOMethodPrefix(kind) + boClass's class name; without one, `generic`.
  void GetMethod(const TBOClass& boClass, TBOMethodKind kind, const TOPFBOMethod& generic, TOPFBOMethod& method,
                 bool& isGeneric) const;

 private:
  QHash<QString, TOPFBOMethod> methods_;
  QHash<QString, TOPFBOInTrnMethod> inTrn_;
};

class IOPFBOManager {
 public:
  virtual ~IOPFBOManager() = default;
  // The method of `kind` for objects of `boClass`: the published "<prefix><ClassName>"
  // (isGeneric False) or the manager's generic one (isGeneric True).
  virtual void GetMethod(const TBOClass& boClass, TBOMethodKind kind, TOPFBOMethod& method, bool& isGeneric) = 0;
  // Registers every class of the manager with service.RegisterBOClass (records from
  // NewBOInfo). Called once, by the data manager's AddManager.
  virtual void RegisterClasses(IOPFBOManagerService& service) = 0;
};

}  // namespace vix::opf
