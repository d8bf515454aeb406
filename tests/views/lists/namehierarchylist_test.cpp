#include "views/lists/namehierarchylist.h"

#include <gtest/gtest.h>

#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "support/programmem.h"

namespace qor {
namespace {

using namespace vix::opf;

// The switch between the tree and the flat list works only on a name hierarchy: over a flat
// list (persons), an empty list or none it is off whatever the view; its caption names the
// view it turns to.
TEST(TreeListSwitch, EnabledOnlyForANameHierarchy) {
  vix::opf::test::TMemDatabase db;
  const auto dm = qor::test::ProgramDataManager(db);
  const auto listOf = [&](int classId, const IBaseBO& item) {
    auto list = std::make_shared<TBOList>(BOClassGUID(classId));
    if (item) list->AddBO(item);
    return list;
  };
  struct Case {
    const char* what;
    IAnyBOList list;
    bool enabled;
  };
  const Case cases[] = {
      {"subunits", listOf(cid::IBOAllyksus, NewBOOf<TBOAllyksus>(*dm)), true},
      {"positions", listOf(cid::IBOAmet, NewBOOf<TBOAmet>(*dm)), true},
      {"persons", listOf(cid::IBOIsik, NewBOOf<TBOIsik>(*dm)), false},
      {"work types", listOf(cid::IBOTooliik, NewBOOf<TBOTooliik>(*dm)), false},
      {"empty subunits", listOf(cid::IBOAllyksus, nullptr), false},
      {"no list", nullptr, false},
  };
  for (const Case& c : cases)
    for (const bool tree : {true, false}) {
      const TTreeListSwitch s = TreeListSwitchOf(c.list, tree);
      EXPECT_EQ(s.Enabled, c.enabled) << c.what << " tree " << tree;
      EXPECT_EQ(IsNameHierarchyList(c.list), c.enabled) << c.what;
      EXPECT_EQ(s.Checked, tree) << c.what;
      EXPECT_EQ(s.Caption, tree ? QStringLiteral("Näita nimekirjana") : QStringLiteral("Näita struktuurina")) << c.what;
    }
}

}  // namespace
}  // namespace qor
