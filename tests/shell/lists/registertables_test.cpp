#include "views/base/registertables.h"

#include "model/boisik.h"
#include "opf/persistentbo.h"
#include "shell/lists/listfixture.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

using vix::opf::IAnyBOList;

// Every class a register window or picker opens has columns; the first caption and the count
// of a few tables, and the programming errors of unsupported classes.
TEST(RegisterTables, ColumnsManagersAndErrors) {
  const int registers[] = {0,  1,  2,  3,  4,  5,  6,  7,  9,  11, 13, 15, 16, 18, 20, 21,
                           23, 24, 25, 26, 28, 30, 31, 32, 35, 43, 46, 49, 50, 54, 55};
  for (int id : registers) EXPECT_TRUE(RegisterColumnsOfClass(id).has_value()) << id;
  struct Case {
    int id;
    const char* first;
    std::size_t count;
    TRegisterManagerKind manager;
  };
  for (const Case& c :
       {Case{1, "Eesnimi", 4, TRegisterManagerKind::Isik}, Case{7, "Nimi", 4, TRegisterManagerKind::Tooliik},
        Case{24, "Nimi", 3, TRegisterManagerKind::None}, Case{54, "Kuupäev", 2, TRegisterManagerKind::None},
        Case{23, "Nimi", 2, TRegisterManagerKind::NamedEx}}) {
    const auto columns = RegisterColumnsOfClassOrRaise(c.id);
    EXPECT_EQ(columns.front().Caption, QString::fromUtf8(c.first)) << c.id;
    EXPECT_EQ(columns.size(), c.count) << c.id;
    EXPECT_EQ(RegisterManagerKindOfClass(c.id), c.manager) << c.id;
  }
  EXPECT_EQ(RegisterColumnsOfClassOrRaise(24)[2].PropName, QStringLiteral("ConnectionCount"));
  EXPECT_THROW_MSG(RegisterColumnsOfClassOrRaise(10), vix::Exception, "Puudub veergude definitsioon klassile $0A");
  EXPECT_EQ(CategoryClassOf(21), 31);
  EXPECT_THROW_MSG(CategoryClassOf(7), vix::Exception, "Ei tea objekti kategooriat: $07");
}

class RegisterLists : public test::ListTest {};

TEST_F(RegisterLists, ListsByClassAndUnknownClass) {
  const IAnyBOList roots = RegisterListOfClass(*s.dm, 5, 1);
  EXPECT_EQ(roots->GetCaptions(QStringLiteral(",")), QStringLiteral("Kassa,Kauplus,Ladu"));
  EXPECT_EQ(RegisterListOfClass(*s.dm, 1, 1)->GetCount(), 300);
  EXPECT_THROW_MSG(RegisterListOfClass(*s.dm, 47, 1), vix::Exception, "Tundmatu BO class: TDummy.GetBOList($2F)");
}

// Only-identified objects are completed from the last to the first in batches, each once;
// loaded ones are not asked again.
TEST_F(RegisterLists, LoadUnloadedItemsInBatches) {
  IAnyBOList list = std::make_shared<vix::opf::TBOList>(TBOIsik::StaticClass().GUID());
  for (int id = 1000; id < 1300; ++id) list->AddBO(vix::opf::GetBOOf<TBOIsik>(*s.dm, id));
  list->AddBO(list->GetItem(5));  // twice in the list
  std::vector<int> sizes;
  std::vector<vix::TBOID> firstOfBatch;
  auto load = [&](const IAnyBOList& batch) {
    sizes.push_back(batch->GetCount());
    firstOfBatch.push_back(batch->ItemAs<TBOIsik>(0)->GetID());
    s.dm->LoadBOData(batch);
  };
  LoadUnloadedItems(list, load, 130);
  EXPECT_EQ(sizes, (std::vector<int>{130, 130, 40}));
  EXPECT_EQ(firstOfBatch.front(), 1005);  // the duplicate at the end is met first
  EXPECT_EQ(list->ItemAs<TBOIsik>(0)->GetState(), vix::opf::boData);
  sizes.clear();
  LoadUnloadedItems(list, load, 130);
  EXPECT_TRUE(sizes.empty());
}

}  // namespace
}  // namespace qor
