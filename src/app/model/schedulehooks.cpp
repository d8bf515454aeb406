/*
 * Gives the model two ways to reach the schedule side, from a contract object and through the core
 * context, and turns a missing one into an exception.
 */
#include "model/schedulehooks.h"

#include "lib/exception.h"
#include "model/corecontext.h"
#include "opf/bo.h"

namespace qor {

IIsikuLeping& IsikuLeping(vix::opf::TBaseBO& leping) {
  // A cross-cast: TBaseBO does not derive from IIsikuLeping, so only the object's run-time type
  // can answer.
  if (auto* contract = dynamic_cast<IIsikuLeping*>(&leping)) return *contract;
  throw vix::Exception(leping.ClassName() + QStringLiteral(" is not a contract of the schedule side"));
}

void IScheduleHooks::VarviTooliigiItemid(vix::opf::TBasePersistentBO&, vix::TIntDate, vix::TIntDate, const IBOTooliik&,
                                         std::int32_t) {
  throw vix::Exception(QStringLiteral("VarviTooliigiItemid: the installed schedule side colours no items"));
}

IScheduleHooks& ScheduleHooks(QStringView caller) {
  // Looked up on each call and not kept, so the context installed at that moment counts.
  if (IScheduleHooks* hooks = CoreContext().ScheduleHooks) return *hooks;
  throw vix::Exception(caller.toString() +
                       QStringLiteral(": the schedule side is not installed (the program's core context names it)"));
}

}  // namespace qor
