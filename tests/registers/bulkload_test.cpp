// The register manager's bulk loads: one call fills the unloaded objects of a list by
// their rows; an object without a row and an object already loaded or changed stay as
// they were.
#include <gtest/gtest.h>

#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/namedbo.h"
#include "schedule/botleplisa.h"
#include "schedule/registerclasses.h"
#include "userregs.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::UserSession;

TEST(BulkLoad, FillsOnlyUnloadedObjectsOfEachClass) {
  struct {
    int classID;
    std::vector<int> ids;  // the last one has no row
    const char* texts;     // each object's caption as the load left it
  } cases[] = {
      {cid::IBOTasuliik, {311, 310, 999}, "Põhipalk|Lisatasu|"},
      {cid::IBOTootundideLiik, {331, 330, 998}, "Päevatunnid|*muudetud*|"},
      {cid::IBOLisatasuLiik, {341, 340, 997}, "Õhtutasu|Ööpreemia|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.classID);
    UserSession s;
    IAnyBOList list = BOClassOf(c.classID)->NewList();
    for (int id : c.ids) {
      IBaseBO bo;
      ASSERT_TRUE(s.dm->GetBO(BOClassGUID(c.classID), id, bo));
      list->AddBO(bo);
    }
    if (c.classID == cid::IBOTootundideLiik)  // an unsaved edit the load must keep
      std::static_pointer_cast<TBaseNamedBO>(list->GetItem(0))->Name.Set(QStringLiteral("*muudetud*"));
    s.dm->LoadBOData(list);
    QStringList texts;
    for (const IBaseBO& bo : list->Items()) {
      auto named = std::static_pointer_cast<TBaseNamedBO>(bo);
      texts << (named->GetState() == boID ? QString() : named->Name());
    }
    EXPECT_EQ(texts.join(u'|').toStdString(), c.texts);
  }
  // annexes: their contract and dates
  UserSession s;
  IAnyBOList list = s.dm->CreateListFor(BOClassGUID(cid::IBOToolepinguLisa));
  for (int id : {603, 601, 600}) list->AddBO(GetBOOf<TBOToolepinguLisa>(*s.dm, id));
  s.dm->LoadBOData(list);
  for (const IBaseBO& bo : list->Items())
    EXPECT_EQ(std::static_pointer_cast<TBasePersistentBO>(bo)->GetState(), boData);
  auto first = std::static_pointer_cast<TBOToolepinguLisa>(list->GetItem(0));
  EXPECT_EQ(first->GetID(), 600);
  EXPECT_EQ(first->Alates(), 45292);
  EXPECT_EQ(first->Kuni(), 45322);
  EXPECT_EQ(std::static_pointer_cast<TBOToolepinguLisa>(list->GetItem(2))->Kuni(), vix::NoDate);
}

}  // namespace
}  // namespace qor
