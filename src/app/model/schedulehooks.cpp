#include "model/schedulehooks.h"

#include <atomic>

#include "lib/exception.h"
#include "opf/bo.h"

namespace qor {

namespace {

std::atomic<IScheduleHooks*>& installed() {
  static std::atomic<IScheduleHooks*> hooks{nullptr};
  return hooks;
}

}  // namespace

IIsikuLeping& IsikuLeping(vix::opf::TBaseBO& leping) {
  if (auto* contract = dynamic_cast<IIsikuLeping*>(&leping)) return *contract;
  throw vix::Exception(leping.ClassName() + QStringLiteral(" is not a contract of the schedule side"));
}

void IScheduleHooks::VarviTooliigiItemid(vix::opf::TBasePersistentBO&, vix::TIntDate, vix::TIntDate, const IBOTooliik&,
                                         std::int32_t) {
  throw vix::Exception(QStringLiteral("VarviTooliigiItemid: the installed schedule side colours no items"));
}

void InstallScheduleHooks(IScheduleHooks& hooks) { installed().store(&hooks); }

IScheduleHooks& ScheduleHooks(QStringView caller) {
  if (IScheduleHooks* hooks = installed().load()) return *hooks;
  throw vix::Exception(caller.toString() +
                       QStringLiteral(": the schedule side is not installed (qor::RegisterClasses installs it)"));
}

}  // namespace qor
