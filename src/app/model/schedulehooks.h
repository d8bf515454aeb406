#pragma once
#include <QStringView>
#include <cstdint>
#include <memory>

#include "lib/types.h"
#include "model/bofwd.h"

namespace vix::opf {
class TBOList;
class TBaseBO;
class TBasePersistentBO;
}  // namespace vix::opf

// The seams between this library and the schedule side (src/app/schedule, library
// qor_schedule), which builds on it. The model never includes a schedule header: what a
// person, its absences and a norm-hours method need of contracts and schedule items goes
// through the interfaces here, which the schedule side implements. Its IScheduleHooks
// reaches the model as a member of the program's core context, which the program's start
// installs before it makes a data manager.
namespace qor {

class ITootajaFilterMatcher;

// What a person and its absences ask of each of the person's contracts. The contract
// (TBOTooleping) implements it beside its base class; the person finds it with a
// dynamic_cast of each element of its contract list (IsikuLeping). Dates are TIntDate,
// times minutes from the start of the day.
class IIsikuLeping {
 public:
  virtual ~IIsikuLeping() = default;
  // True when the contract's validity meets alates..kuni (an open end meets everything
  // after its start).
  virtual bool OverlapsRange(vix::TIntDate alates, vix::TIntDate kuni) = 0;
  // A schedule change of the month: the contract drops what it keeps of the month.
  virtual void ResetKuu(int aasta, int kuu) = 0;
  // True when no live item of the contract overlaps kuupaev + algMinut for kestus minutes.
  virtual bool IsAegVaba(vix::TIntDate kuupaev, std::int32_t algMinut, std::int32_t kestus) = 0;
  // True when `item` may stand in the plan's schedule of the contract; `conflicting` is
  // the overlapping item last met (the forbidden one after False), nullptr when none.
  virtual bool IsItemVaba(const IBOGraafikuItem& item, const IBOSnapshotName& plan, IBOGraafikuItem& conflicting) = 0;
};

// The contract side of `leping`, an element of a person's contract list. Raises
// vix::Exception "<class name> is not a contract of the schedule side" for an object that
// does not implement IIsikuLeping.
IIsikuLeping& IsikuLeping(vix::opf::TBaseBO& leping);

// The person's question over all of its contracts, as schedule items ask it. The person
// (TBOIsik) implements it beside its base class.
class IGraafikuIsik {
 public:
  virtual ~IGraafikuIsik() = default;
  // True when `item` overlaps no other item of the person in the schedule of `plan`
  // (allowed overlaps aside); `conflicting` is set to the item that overlaps, or
  // nullptr.
  virtual bool IsItemVaba(const IBOGraafikuItem& item, const IBOSnapshotName& plan, IBOGraafikuItem& conflicting) = 0;
};

// What the model needs of the schedule side as a whole: the objects it makes for the
// model's classes without knowing the schedule classes.
class IScheduleHooks {
 public:
  virtual ~IScheduleHooks() = default;
  // A new child list of the contracts (class 2) of `isik`, a person, ordered by Alates:
  // a stored person's contracts are read at once (database errors pass on), a new
  // person's list starts empty.
  virtual std::shared_ptr<vix::opf::TBOList> NewLepingud(vix::opf::TBasePersistentBO& isik) = 0;
  // The matcher of the schedule items that reduce norm hours (work types 4 and 7 and the
  // class tlPeatatud), one object shared by the whole program.
  virtual std::shared_ptr<ITootajaFilterMatcher> NormiVahendajad() = 0;
  // Sets BkColor of the live items of alates..kuni of each of the person's contracts
  // (`isik`) whose work type is `tooliik` and saves the items it coloured in one
  // operation; nothing is saved when none matches. The base raises vix::Exception: the
  // schedule side answers it.
  virtual void VarviTooliigiItemid(vix::opf::TBasePersistentBO& isik, vix::TIntDate alates, vix::TIntDate kuni,
                                   const IBOTooliik& tooliik, std::int32_t color);
};

// The hooks of the program's core context (model/corecontext.h). Raises vix::Exception
// "<caller>: the schedule side is not installed (the program's core context names it)"
// while the installed context names none.
IScheduleHooks& ScheduleHooks(QStringView caller);

}  // namespace qor
