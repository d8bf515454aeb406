#include <gtest/gtest.h>

#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "model/corecontext.h"
#include "model/ids.h"
#include "model/schedulehooks.h"
#include "opf/guid.h"
#include "support/expect_throw.h"
#include "support/memopf.h"

// The model's seams towards the schedule side, in a program that links the model alone
// (no schedule library): before the program's core context names the hooks every use
// raises a clear error, and once it is installed the person and the norm-hours method use
// them. The installed context does not change.

using namespace vix;
using namespace vix::opf;
using namespace qor;

namespace {

namespace mem = vix::opf::test;

// Answers an empty contract list and no matcher, and counts the requests.
class CountingHooks : public IScheduleHooks {
 public:
  std::shared_ptr<TBOList> NewLepingud(TBasePersistentBO&) override {
    ++lists;
    return std::make_shared<TBOList>(BOClassGUID(cid::IBOTooleping));
  }
  std::shared_ptr<ITootajaFilterMatcher> NormiVahendajad() override {
    ++matchers;
    return nullptr;
  }
  int lists = 0;
  int matchers = 0;
};

TEST(ScheduleHooks, RaiseBeforeTheScheduleSideIsInstalledAndAreUsedAfter) {
  mem::TMemDatabase db;
  auto bom = std::make_shared<mem::TMemBOManager>(db);
  bom->Declare(TBOIsik::StaticClass(), QStringLiteral("Töötaja"), QStringLiteral("Eesnimi=Eesnimi"),
               QStringLiteral("TAB_Isik"));
  bom->Declare(TBONormtundideMeetod::StaticClass(), QStringLiteral("Normtundide meetod"), QStringLiteral("Name=Name"),
               QStringLiteral("TAB_NrmHMeetod"));
  auto dm = MakeDataManager<mem::TMemDataManager>(db, std::vector<std::shared_ptr<IOPFBOManager>>{bom});
  const IBOIsik isik = NewBOOf<TBOIsik>(*dm);
  const IBONormtundideMeetod meetod = NewBOOf<TBONormtundideMeetod>(*dm);

  const char* notInstalled = ": the schedule side is not installed (the program's core context names it)";
  EXPECT_THROW_MSG(isik->LepinguteArv(), vix::Exception, std::string("TBOIsik.GetLepingud") + notInstalled);
  EXPECT_THROW_MSG(isik->IsAegVaba(45000, 480, 60), vix::Exception, std::string("TBOIsik.GetLepingud") + notInstalled);
  EXPECT_EQ(isik->GetChildList(), nullptr);
  EXPECT_THROW_MSG(meetod->GetNormiVahendajad(), vix::Exception,
                   std::string("TBONormtundideMeetod.GetNormiVahendajad") + notInstalled);

  static CountingHooks hooks, others;
  ASSERT_FALSE(CoreContextInstalled());
  TCoreContext context, other;
  context.ScheduleHooks = &hooks;
  other.ScheduleHooks = &others;
  InstallCoreContext(context);
  // Installed once: a second installation raises and the first stays.
  EXPECT_THROW_MSG(InstallCoreContext(other), vix::Exception,
                   "InstallCoreContext: the program's core context is installed already and does not change");
  EXPECT_TRUE(CoreContextInstalled());
  EXPECT_EQ(CoreContext().ScheduleHooks, &hooks);
  EXPECT_EQ(isik->LepinguteArv(), 0);
  EXPECT_TRUE(isik->IsAegVaba(45000, 480, 60));  // a person without contracts is free
  EXPECT_EQ(hooks.lists, 1);                     // the person keeps the list it got
  EXPECT_EQ(meetod->GetNormiVahendajad(), nullptr);
  EXPECT_EQ(hooks.matchers, 1);
  EXPECT_EQ(others.lists + others.matchers, 0);
}

}  // namespace
