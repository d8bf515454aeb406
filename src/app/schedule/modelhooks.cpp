#include "schedule/modelhooks.h"

#include "model/schedulehooks.h"
#include "opf/childlist.h"
#include "schedule/botooleping.h"
#include "schedule/matchers.h"

namespace qor {

namespace {

class TScheduleHooks final : public IScheduleHooks {
 public:
  std::shared_ptr<vix::opf::TBOList> NewLepingud(vix::opf::TBasePersistentBO& isik) override {
    return vix::opf::TChildsBOList<TBOTooleping>::Create(isik.SharedThis(), 0, QStringLiteral("Alates"),
                                                         isik.GetID() != 0 ? QStringLiteral("Isik") : QString());
  }
  std::shared_ptr<ITootajaFilterMatcher> NormiVahendajad() override { return SharedNormiVahendajadFilter(); }
};

}  // namespace

void InstallModelHooks() {
  static TScheduleHooks hooks;
  InstallScheduleHooks(hooks);
}

}  // namespace qor
