// Saved filters and static lists in memory: what they refuse, their members and texts.
#include <gtest/gtest.h>

#include "fixture.h"
#include "model/sysbo.h"
#include "opf/validity.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::NoDate;
using vix::test::Day;

class SavedFilter : public EmployeeFilterTest {
 protected:
  std::shared_ptr<TBOFilter> NewList(int classID) {
    auto f = NewBOOf<TBOFilter>(*dm);
    f->Name.Set(QStringLiteral("Köök"));
    f->BOClassID.Set(classID);
    f->IsStaticList.Set(true);
    f->Category.Set(NewBOOf<TBOFilterCategory>(*dm));
    return f;
  }
  IAnyBOList Persons(std::initializer_list<IBaseBO> items) {
    IAnyBOList list = dm->CreateListFor(BOClassGUID(1));
    for (const IBaseBO& bo : items) list->AddBO(bo);
    return list;
  }
  std::shared_ptr<TBOIsik> Person(const QString& name) {
    auto p = NewBOOf<TBOIsik>(*dm);
    p->Perenimi.Set(name);
    return p;
  }
  QStringList Findings(TBaseBO& bo) {
    IBOValidityInfoList errors = std::make_shared<TBOValidityInfoList>(nullptr);
    bo.IsValid(errors);
    QStringList out;
    for (int i = 0; i < errors->GetCount(); ++i)
      out << QStringLiteral("%1|%2|%3")
                 .arg(errors->GetItem(i)->GetKind())
                 .arg(errors->GetItem(i)->GetPropName(), errors->GetItem(i)->GetMessage());
    return out;
  }
};

TEST_F(SavedFilter, AddItemsSkipsAnObjectAlreadyListedForAnOverlappingPeriod) {
  auto list = NewList(1);
  auto mari = Person(QStringLiteral("Mari")), juri = Person(QStringLiteral("Jüri"));
  list->AddItems(Persons({mari}), Day(2024, 1, 1), Day(2024, 1, 31));
  list->AddItems(Persons({mari, juri}), Day(2024, 1, 15), NoDate);  // Mari overlaps: skipped
  list->AddItems(Persons({mari}), Day(2024, 2, 1), NoDate);         // disjoint: a second member
  auto items = list->GetItems();
  ASSERT_EQ(items->GetCount(), 3);
  EXPECT_EQ(items->GetItem(0)->Item(), mari);
  EXPECT_EQ(items->GetItem(1)->Item(), juri);
  EXPECT_EQ(items->GetItem(2)->Item(), mari);
  EXPECT_EQ(items->GetItem(2)->Alates(), Day(2024, 2, 1));
  EXPECT_EQ(items->GetItem(2)->Filter(), list);
  EXPECT_TRUE(Findings(*list).isEmpty());
  // A second member of the same person over the same days is a finding of that member.
  items->GetItem(2)->Alates.Set(Day(2024, 1, 20));
  EXPECT_EQ(Findings(*items->GetItem(2)),
            QStringList{QStringLiteral("3|Item|\"%1\" on juba nimekirjas").arg(mari->GetCaption())});
}

TEST_F(SavedFilter, MembersRefuseWhatDoesNotFitTheirList) {
  auto dynamic = NewBOOf<TBOFilter>(*dm);
  dynamic->BOClassID.Set(1);
  EXPECT_THROW_MSG(dynamic->AddItems(Persons({Person(QStringLiteral("Mari"))}), NoDate, NoDate), vix::Exception,
                   "Can't add items into dynamic filter");
  auto list = NewList(2);
  EXPECT_THROW_MSG(list->AddItems(Persons({Person(QStringLiteral("Mari"))}), NoDate, NoDate), EBOError,
                   "Vale BO class (expected 2)");
  EXPECT_EQ(list->GetItems()->GetCount(), 0);

  auto member = NewBOOf<TBOStaticFilterItem>(*dm);
  member->Filter.Set(list);
  EXPECT_THROW_MSG(member->SetItem(Person(QStringLiteral("Mari"))), EBOError, "Filtri itemi tyyp ei klapi");
  member->Filter.Set(dynamic);
  EXPECT_THROW_MSG(member->SetItem(Person(QStringLiteral("Mari"))), EBOError,
                   "Itemeid saab lisada ainult staatilsse filtrisse");
  EXPECT_EQ(member->Item(), nullptr);

  EXPECT_THROW_MSG(list->SetFilterExpression(NewFilter(2)->GetRoot()), vix::Exception,
                   "Cant set filter expression for static filter");
  list->BOClassID.Set(9);
  EXPECT_THROW_MSG(list->CreateFilter(), vix::Exception, "Cant create static filter for boClass $09");
}

TEST_F(SavedFilter, MemberPeriodsOverlapWithOpenEnds) {
  struct Case {
    vix::TIntDate a, k, from, until;
    bool overlaps;
  };
  const Case cases[] = {
      {NoDate, NoDate, Day(2024, 6, 1), Day(2024, 6, 30), true},
      {Day(2024, 1, 1), NoDate, Day(2024, 6, 1), Day(2024, 6, 30), true},
      {Day(2024, 1, 1), Day(2024, 1, 31), Day(2024, 2, 1), NoDate, false},
      {Day(2024, 1, 1), Day(2024, 1, 31), Day(2024, 1, 31), Day(2024, 2, 5), true},
      {NoDate, Day(2024, 1, 31), Day(2024, 2, 1), Day(2024, 2, 5), false},
      {Day(2024, 3, 1), Day(2024, 3, 31), NoDate, Day(2024, 2, 28), false},
      {Day(2024, 3, 1), Day(2024, 3, 31), Day(2024, 1, 1), Day(2024, 12, 31), true},
  };
  for (const Case& c : cases) {
    auto member = NewBOOf<TBOStaticFilterItem>(*dm);
    member->Alates.Set(c.a);
    member->Kuni.Set(c.k);
    EXPECT_EQ(member->Overlaps(c.from, c.until), c.overlaps)
        << c.a << ".." << c.k << " / " << c.from << ".." << c.until;
  }
}

TEST_F(SavedFilter, ValidationTextsAndCaptions) {
  auto f = NewBOOf<TBOFilter>(*dm);
  f->Name.Set(QStringLiteral("X"));
  EXPECT_EQ(Findings(*f), (QStringList{QStringLiteral("0|BOClassID|BOClassID peab olema määratud"),
                                       QStringLiteral("0|Category|Filtri kategooria peab olema määratud")}));
  f->BOClassID.Set(3);
  EXPECT_EQ(Findings(*f).value(0), QStringLiteral("0|FilterExpression|Filtri tingimus peab olema määratud"));
  f->IsStaticList.Set(true);
  EXPECT_EQ(Findings(*f).value(0), QStringLiteral("0|FilterExpression|Objektide nimekiri ei tohi olla tühi"));
  EXPECT_EQ(f->GetConditionText(nullptr), QStringLiteral("{filter puudub}"));

  // Without a name the caption is the condition's sentence.
  auto d = NewBOOf<TBOFilter>(*dm);
  d->BOClassID.Set(1);
  auto query = NewFilter(1);
  query->GetTootajaRoot()->AddTerm(fmoIsik, fopNimi_1, TVariant(QStringLiteral("Mari")), ftoEq);
  d->SetFilterExpression(query->GetRoot());
  EXPECT_EQ(d->GetCaption(), QStringLiteral("(Isiku eesnimi on Mari)"));
  EXPECT_EQ(d->GetConditionText(nullptr), QStringLiteral("(Isiku eesnimi on Mari)"));
  // CreateFilter answers an independent copy of the tree.
  auto copy = std::dynamic_pointer_cast<IFilterInternal>(d->CreateFilter());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Save(*copy), d->StreamForSave());
  EXPECT_NE(copy->GetRoot(), d->GetFilterExpression());
  auto clone = std::dynamic_pointer_cast<TBOFilter>(d->Clone());
  ASSERT_NE(clone->GetFilterExpression(), nullptr);
  EXPECT_NE(clone->GetFilterExpression(), d->GetFilterExpression());
  EXPECT_EQ(clone->GetConditionText(nullptr), QStringLiteral("(Isiku eesnimi on Mari)"));

  auto member = NewBOOf<TBOStaticFilterItem>(*dm);
  member->Alates.Set(Day(2024, 2, 1));
  member->Kuni.Set(Day(2024, 1, 1));
  EXPECT_EQ(Findings(*member),
            (QStringList{QStringLiteral("0|Filter|Filter peab olema määratud"),
                         QStringLiteral("0|Item|Subjekt peab olema määratud"),
                         QStringLiteral("1|Alates|Alguskuupäev ei saa olla hilisem kui lõppkuupäev")}));
}

TEST_F(SavedFilter, ANewFilterCanBeEditedByAnyone) {
  auto f = NewBOOf<TBOFilter>(*dm);
  auto user = NewBOOf<TBOSysUser>(*dm);
  user->UserName.Set(QStringLiteral("mari"));
  EXPECT_TRUE(f->CanEdit(*user));
}

TEST_F(SavedFilter, PeriodOfContractsAddsAnOverlapConditionAndNeedsAStart) {
  auto filter = NewFilter(2);
  EXPECT_THROW_MSG(filter->SetPeriod(NoDate, Day(2024, 1, 31)), vix::Exception, "Alguskuupaev peab olema maaratud");
  EXPECT_EQ(filter->Alates(), 0);
  filter->SetPeriod(Day(2024, 1, 1), NoDate);
  EXPECT_EQ(filter->Alates(), Day(2024, 1, 1));
  ASSERT_EQ(filter->GetRoot()->GetKind(), fnkAND);
  EXPECT_EQ(filter->GetRoot()->GetChild(0)->GetKind(), fnkOR);  // Kuni IS NULL OR Kuni >= start
  auto persons = NewFilter(1);
  persons->SetPeriod(Day(2024, 1, 1), Day(2024, 1, 31));
  EXPECT_EQ(persons->GetRoot()->GetCount(), 0);  // nothing added for persons
  EXPECT_EQ(persons->Kuni(), Day(2024, 1, 31));
}

}  // namespace
}  // namespace qor::test
