/*
 * Checks the typed object lists over the in-memory database: membership, merging, texts, sorting,
 * refused elements, and the special rules of filter results and child lists. Plain lists are
 * filled by hand, filter results come from executing a filter, and child lists are reached through
 * their owner, whose state they change. The child list tests also count database queries, so the
 * order in which objects are first touched matters there.
 */
#include "fixture.h"
#include "opf/errors.h"

namespace vix::opf::test {
namespace {

class ListTest : public OpfTest {
 protected:
  IBOList<TTestNamed> NamedList(std::initializer_list<const char*> names) {
    auto list = std::make_shared<TBaseBOList<TTestNamed>>();
    // Each name is first stored as a row and then fetched as an object, so the elements have
    // identities.
    for (const char* n : names) list->Add(Named(AddNamed(QString::fromUtf8(n))));
    return list;
  }
};

TEST_F(ListTest, MembershipCountsOneObjectOnce) {
  auto a = Named(AddNamed(QStringLiteral("A")));
  auto list = std::make_shared<TBaseBOList<TTestNamed>>();
  list->Add(a);
  list->Add(Named(a->GetID()));  // the same cached object
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_TRUE(list->Contains(a));
  // With the object at positions 0 and 1, IndexOf answers the last one.
  EXPECT_EQ(list->IndexOf(a), 1);
  EXPECT_FALSE(list->Contains(nullptr));
  // A clone is another object, so it is not a member, although it was made from one.
  EXPECT_FALSE(list->Contains(a->Clone()));
  EXPECT_EQ(list->IndexOf(a->Clone()), -1);

  // A copy takes each object once, so the doubled entry shrinks to one. Adding the list to itself
  // then finds nothing new and leaves both entries as they are.
  EXPECT_EQ(list->Copy()->GetCount(), 1);
  list->AddList(list);
  EXPECT_EQ(list->GetCount(), 2);

  // Removes both entries at once, hence the count of 0 and the false answer to the second call.
  EXPECT_TRUE(list->Remove(a));
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_FALSE(list->Remove(a));
}

TEST_F(ListTest, AddListKeepsOrderAndSkipsMembersAtAnySize) {
  // A short and a longer list have to behave alike. For size 3, a holds objects 0 to 3 and b holds
  // 3, 4, 5 and 0; merging appends only 4 and 5, which gives 0 to 5 in order.
  for (int size : {3, 40}) {
    SCOPED_TRACE(size);
    std::vector<std::shared_ptr<TTestNamed>> objects;
    for (int i = 0; i < 2 * size; ++i) objects.push_back(NewNamed(QString::number(i)));
    auto a = std::make_shared<TBaseBOList<TTestNamed>>();
    auto b = std::make_shared<TBaseBOList<TTestNamed>>();
    for (int i = 0; i < size + size / 2; ++i) a->Add(objects[i]);
    for (int i = size; i < 2 * size; ++i) b->Add(objects[i]);
    b->Add(objects[0]);
    a->AddList(b);
    ASSERT_EQ(a->GetCount(), 2 * size);
    for (int i = 0; i < 2 * size; ++i) EXPECT_EQ(a->GetItem(i), objects[i]);
    EXPECT_TRUE(a->Remove(objects[size]));
    EXPECT_FALSE(a->Contains(objects[size]));
    EXPECT_TRUE(a->Contains(objects[size + 1]));
    // The removal moved later elements down by one: for size 3 the last object goes from index 5
    // to 4.
    EXPECT_EQ(a->IndexOf(objects[2 * size - 1]), 2 * size - 2);
    a->Clear();
    // Clearing has to empty whatever membership is looked up in, not just the sequence of
    // elements.
    EXPECT_FALSE(a->Contains(objects[1]));
  }
}

TEST_F(ListTest, TextsOfTheElements) {
  auto list = NamedList({"A", "B", "C"});
  EXPECT_EQ(list->GetCaptions(QStringLiteral(", ")), QStringLiteral("A, B, C"));
  EXPECT_EQ(
      list->GetPropertyTexts(QStringLiteral("Name"), QStringLiteral(";"), QStringLiteral("<"), QStringLiteral(">")),
      QStringLiteral("<A>;<B>;<C>"));
  // The identities are 1 to 3 because every test starts with an empty database of its own.
  EXPECT_EQ(list->GetPropertyTexts(QStringLiteral("ID"), QStringLiteral("+")), QStringLiteral("1+2+3"));
  EXPECT_EQ(list->NewEmpty()->GetCaptions(QStringLiteral(", ")), QString());
  QStringList lines{QStringLiteral("0")};
  // Appends to the given lines, so the '0' already there stays in front.
  list->AddCaptionsTo(lines);
  EXPECT_EQ(lines, QStringList({QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(ListTest, SortSelectAndCopiesAreTyped) {
  auto list = NamedList({"b", "c", "a"});
  const TComparison<TTestNamed> byName = [](const auto& x, const auto& y) {
    return QString::compare(x->Name(), y->Name());
  };
  auto sorted = list->SortedCopy(byName);
  EXPECT_EQ(sorted->GetCaptions(QStringLiteral("")), QStringLiteral("abc"));
  EXPECT_EQ(list->GetCaptions(QStringLiteral("")), QStringLiteral("bca"));
  // Select keeps the order of its source: b, c, a without c is b, a.
  auto selected = list->Select([](const std::shared_ptr<TTestNamed>& x) { return x->Name() != QStringLiteral("c"); });
  EXPECT_EQ(selected->GetCaptions(QStringLiteral("")), QStringLiteral("ba"));
  selected->Add(NewNamed(QStringLiteral("d")));  // results are plain editable lists
  EXPECT_EQ(selected->GetCount(), 3);

  struct Desc : IComparer<TTestNamed> {
    int Compare(const std::shared_ptr<TTestNamed>& x, const std::shared_ptr<TTestNamed>& y) const override {
      return QString::compare(y->Name(), x->Name());
    }
  };
  // Sorts in place, unlike SortedCopy; the comparer swaps its arguments, which gives descending
  // order.
  list->Sort(Desc());
  EXPECT_EQ(list->GetCaptions(QStringLiteral("")), QStringLiteral("cba"));
}

// A standard sort given an inconsistent comparison has undefined behaviour and may run past the
// end of the range. The list's Sort takes comparisons from its callers, so it has to keep every
// element whatever they answer.
TEST_F(ListTest, SortStaysInsideTheListWhateverTheComparisonAnswers) {
  constexpr int kCount = 200;  // far beyond the few elements a plain insertion handles
  std::vector<std::shared_ptr<TTestNamed>> objects;
  for (int i = 0; i < kCount; ++i) objects.push_back(NewNamed(QString::number(i)));
  int calls = 0;
  // The last case contradicts itself: for two one-digit names it gives 2 % 3 - 1 = 1 in either
  // order, so each should come after the other.
  struct Case {
    const char* name;
    TComparison<TTestNamed> comparison;
  };
  const Case cases[] = {
      {"always before", [](const auto&, const auto&) { return -1; }},
      {"always after", [](const auto&, const auto&) { return 1; }},
      {"alternating", [&calls](const auto&, const auto&) { return ++calls % 2 ? -1 : 1; }},
      {"not transitive", [](const auto& x, const auto& y) { return (x->Name().size() + y->Name().size()) % 3 - 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = std::make_shared<TBaseBOList<TTestNamed>>();
    for (const auto& o : objects) list->Add(o);
    list->Sort(c.comparison);
    ASSERT_EQ(list->GetCount(), kCount);
    // With the count unchanged, finding all the distinct objects means none was lost or doubled.
    for (const auto& o : objects) EXPECT_TRUE(list->Contains(o));
  }
}

TEST_F(ListTest, SortKeepsTheOrderOfEqualElementsAndAFailedSortChangesNothing) {
  auto list = std::make_shared<TBaseBOList<TTestNamed>>();
  // Names run 0-0, 1-1, 2-2, 0-3 and so on. Only the first character is compared, so the number
  // after the dash shows the original order within a group.
  for (int i = 0; i < 60; ++i) list->Add(NewNamed(QString::number(i % 3) + QStringLiteral("-") + QString::number(i)));
  const auto key = [](const std::shared_ptr<TTestNamed>& x) { return x->Name().left(1); };
  list->Sort([&](const auto& x, const auto& y) { return QString::compare(key(x), key(y)); });
  for (int i = 1; i < list->GetCount(); ++i) {
    const QString a = list->GetItem(i - 1)->Name(), b = list->GetItem(i)->Name();
    ASSERT_TRUE(key(list->GetItem(i - 1)) < key(list->GetItem(i)) ||
                (key(list->GetItem(i - 1)) == key(list->GetItem(i)) && a.mid(2).toInt() < b.mid(2).toInt()))
        << a.toStdString() << " before " << b.toStdString();
  }
  const QString before = list->GetCaptions(QStringLiteral(","));
  int calls = 0;
  EXPECT_THROW(list->Sort([&](const auto& x, const auto& y) {
    // Ordering 60 elements takes at least 59 comparisons, so the 50th is surely reached, in the
    // middle of the work. The captions afterwards have to be the same as before it.
    if (++calls == 50) throw EBOListError(QStringLiteral("katki"));
    return QString::compare(y->Name(), x->Name());
  }),
               EBOListError);
  EXPECT_EQ(list->GetCaptions(QStringLiteral(",")), before);
}

TEST_F(ListTest, RefusedElements) {
  auto list = std::make_shared<TBaseBOList<TTestNamed>>();
  EXPECT_THROW_MSG(list->Add(nullptr), EBOListError, QStringLiteral("BO peab olema määratud!"));
  EXPECT_THROW_MSG(list->AddBO(NewBOOf<TTestItem>(*dm)), EBOListError,
                   QStringLiteral("BO doesnt support {B0B0B0B0-0009-FFFF-FFFF-FFFFFFFFFFFF}"));
  EXPECT_THROW_MSG(list->GetItem(0), EBOListError, QStringLiteral("List index out of bounds (0)"));
  EXPECT_THROW_MSG(TBaseBOList<TTestPlain> plain, EBOListError,
                   QStringLiteral("BO Interface type must have TypeData and GUID"));

  // The list needs an element first: as the two messages show, it is the stored element that is
  // asked to compare itself, not the argument.
  list->Add(NewNamed(QStringLiteral("A")));
  EXPECT_THROW_MSG(list->Contains(std::make_shared<TTestPlain>()), EBOError,
                   QStringLiteral("TTestNamed.IsSameBO() is not implemented"));
  auto mixed = std::make_shared<TBaseBOList<TBaseBO>>();
  mixed->Add(std::make_shared<TTestPlain>());
  EXPECT_THROW_MSG(mixed->Contains(list->GetItem(0)), EBOError,
                   QStringLiteral("TTestPlain.IsSameBO() is not implemented"));
}

TEST_F(ListTest, FilterResultsTakeElementsOnlyInLoadMode) {
  AddNamed(QStringLiteral("A"));
  IFilterPtr filter = dm->CreateFilterFor(BOClassGUID(9));
  auto result = BOListCast<TTestNamed>(filter->Execute());
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->IsFilterResult());
  EXPECT_EQ(result->GetCount(), 1);
  EXPECT_THROW_MSG(result->Add(NewNamed(QStringLiteral("B"))), EBOListError,
                   QStringLiteral("List is not in a load mode"));
  // The null check comes before the load mode check, so null gets the same message as in a plain
  // list.
  EXPECT_THROW_MSG(result->Add(nullptr), EBOListError, QStringLiteral("BO peab olema määratud!"));
  // AddList is accepted where Add is refused, and Copy gives a plain list that can be edited
  // again.
  result->AddList(NamedList({"C"}));
  EXPECT_EQ(result->GetCaptions(QStringLiteral(",")), QStringLiteral("A,C"));
  auto copy = result->Copy();
  EXPECT_FALSE(copy->IsFilterResult());
  copy->Add(NewNamed(QStringLiteral("D")));
  EXPECT_EQ(copy->GetCount(), 3);
}

TEST_F(ListTest, ChildListsLoadByTheirLinkAndTrackRemovals) {
  const TBOID ownerID = AddOwner(QStringLiteral("Omanik"));
  // Stored as 3, 1, 2 but expected as 1, 2, 3, so the list has an order of its own. The item of
  // the next owner identity must not show up.
  for (int arv : {3, 1, 2}) AddItem(ownerID, arv);
  AddItem(ownerID + 1, 9);
  auto owner = GetBOOf<TTestOwner>(*dm, ownerID);
  auto items = owner->Items();
  EXPECT_EQ(db.queries, 1);
  EXPECT_EQ(items->GetPropertyTexts(QStringLiteral("Arv"), QStringLiteral(",")), QStringLiteral("1,2,3"));
  EXPECT_EQ(items->GetLinkProperty(), QStringLiteral("Omanik"));
  EXPECT_EQ(items->GetOwner(), owner);
  ASSERT_NE(items->GetDeletedList(), nullptr);
  EXPECT_EQ(items->GetDeletedList()->GetCount(), 0);
  // Reading a property loads the owner, so that its change to boChanged can be seen below.
  owner->Name();

  auto fresh = NewBOOf<TTestItem>(*dm);
  items->AddChild(fresh);
  EXPECT_EQ(items->GetCount(), 4);
  EXPECT_EQ(owner->GetState(), boChanged);
  // Adding the same child again is ignored without an error.
  items->AddChild(fresh);
  EXPECT_EQ(items->GetCount(), 4);

  // Refreshing and reading again brings the owner back to boData, so the next check shows the
  // effect of RemoveChild alone. The list itself keeps its four items.
  owner->Refresh();
  owner->Name();
  items->RemoveChild(fresh);  // never saved: dropped silently
  EXPECT_EQ(owner->GetState(), boData);
  ASSERT_NE(items->GetDeletedList(), nullptr);
  EXPECT_EQ(items->GetDeletedList()->GetCount(), 0);

  auto stored = items->GetItem(0);
  // A stored child is remembered among the deleted ones and marks the owner as changed. Of the
  // four items two are now gone.
  items->RemoveChild(stored);
  EXPECT_EQ(owner->GetState(), boChanged);
  ASSERT_NE(items->GetDeletedItems(), nullptr);
  EXPECT_EQ(items->GetDeletedItems()->GetItem(0), stored);
  EXPECT_EQ(items->GetCount(), 2);

  EXPECT_THROW_MSG(items->RemoveChild(stored), EBOListError,
                   QStringLiteral("Alamobjekt \"Test rida\" ei kuulu antud nimekirja"));
  EXPECT_THROW_MSG(items->RemoveChild(NewNamed(QStringLiteral("X"))), EBOListError,
                   QStringLiteral("Object doesn't support child interface"));
  // An object of the wrong class is passed over silently here, whereas RemoveChild raises for it.
  items->AddLoaded(NewNamed(QStringLiteral("X")));
  EXPECT_EQ(items->GetCount(), 2);
  // Plain list operations on a child list neither notify nor record.
  owner->Refresh();
  auto again = owner->Items();
  owner->Name();
  again->Remove(again->GetItem(0));
  again->Clear();
  EXPECT_EQ(owner->GetState(), boData);
  ASSERT_NE(again->GetDeletedList(), nullptr);
  EXPECT_EQ(again->GetDeletedList()->GetCount(), 0);
}

TEST_F(ListTest, ChildListWithoutLinkStartsEmptyWithoutQuery) {
  auto owner = NewBOOf<TTestOwner>(*dm);
  EXPECT_EQ(owner->Items()->GetCount(), 0);
  // A new owner has no stored children to look for, so even the first access to the list sends no
  // query.
  EXPECT_EQ(db.queries, 0);
  // The deleted children answer an empty list of the element class, never nullptr.
  ASSERT_NE(owner->Items()->GetDeletedItems(), nullptr);
  EXPECT_EQ(owner->Items()->GetDeletedItems()->GetCount(), 0);
  ASSERT_NE(owner->GetChildList(), nullptr);
  ASSERT_NE(owner->GetChildList()->GetDeletedList(), nullptr);
  EXPECT_EQ(owner->GetChildList()->GetDeletedList()->GetCount(), 0);
}

}  // namespace
}  // namespace vix::opf::test
