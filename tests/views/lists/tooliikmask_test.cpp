#include "views/lists/tooliikmask.h"

#include <gtest/gtest.h>

namespace qor {
namespace {

using A = TTooliikKindAction;
using M = TTegevuseLiigid;

// Each command from a mask: the mask after it and whether "Muud vahetused" shows checked.
TEST(TooliikMask, KindCommandsAsATable) {
  struct Case {
    M from;
    A action;
    M to;
  };
  const M all{tlToo, tlPuhkus, tlHaigus, tlLahetus, tlTooluus, tlPeatatud, tlKellTagasi, tlVahetus, tlPuudumine};
  const Case cases[] = {
      {TooliikInitialMask, A::SHToo, M{tlVahetus}},
      {M{tlVahetus}, A::SHToo, TooliikInitialMask},
      {TooliikInitialMask, A::SHPuhkus, M{tlToo, tlPuhkus, tlVahetus}},
      {M{tlHaigus}, A::SHHaigus, M{}},
      {TooliikInitialMask, A::SHVahetus, M{tlToo}},
      // "Muud vahetused": one of the five in the mask takes all five out ...
      {M{tlToo, tlPeatatud}, A::SHMisc, M{tlToo}},
      {all, A::SHMisc, M{tlToo, tlPuhkus, tlHaigus, tlVahetus}},
      // ... none of them puts all five in.
      {TooliikInitialMask, A::SHMisc, M{tlToo, tlVahetus, tlLahetus, tlTooluus, tlPeatatud, tlKellTagasi, tlPuudumine}},
      // The "alone" commands.
      {all, A::LiikToo, M{tlToo}},
      {TooliikInitialMask, A::LiikPuhkus, M{tlPuhkus}},
      {M{}, A::LiikHaigus, M{tlHaigus}},
      {all, A::LiikVahetus, M{tlVahetus}},
      {TooliikInitialMask, A::LiikMisc, MuudVahetused},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyKindAction(c.from, c.action).bits(), c.to.bits()) << int(c.action);

  // Alt+P shows only vacations; Ctrl+T then adds work activities.
  EXPECT_EQ(ApplyKindAction(ApplyKindAction(TooliikInitialMask, A::LiikPuhkus), A::SHToo), (M{tlToo, tlPuhkus}));
}

TEST(TooliikMask, TogglesCheckedByTheirKind) {
  EXPECT_TRUE(KindActionChecked(TooliikInitialMask, A::SHToo));
  EXPECT_FALSE(KindActionChecked(TooliikInitialMask, A::SHPuhkus));
  EXPECT_TRUE(KindActionChecked(TooliikInitialMask, A::SHVahetus));
  // "Muud vahetused" follows tlLahetus alone.
  EXPECT_FALSE(KindActionChecked(M{tlPeatatud, tlPuudumine}, A::SHMisc));
  EXPECT_TRUE(KindActionChecked(M{tlLahetus}, A::SHMisc));
  EXPECT_FALSE(KindActionChecked(M{tlToo}, A::LiikToo));
}

}  // namespace
}  // namespace qor
