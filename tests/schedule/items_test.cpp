/*
 * Exercises schedule items from creation to saving: derived times and captions, validation, the
 * date and contract that activities take from their shift, extra data, copying and moving,
 * comparison, counted minutes and the day resets on contracts. The tests build items with the
 * fixture's Item, or Loaded for ones standing as stored, mostly on day D15, and read results back
 * through the items or the fixture's contract and person. A start is given in minutes, counted
 * from the parent's start for a nested item. Validation tests pass one error list to successive
 * IsValid calls, and Messages then holds what the latest call reported.
 */
#include "items_fixture.h"
#include "model/tooajaanal.h"
#include "opf/validity.h"
#include "schedule/botyyppaev.h"
#include "schedule/matchers.h"

namespace qor::itest {
namespace {

TEST_F(ItemsTest, DerivedTimesAndCaptions) {
  auto n = Tooliik(u"N", tlToo);
  // The end may pass 1440: 1320 + 480 = 1800 minutes, which is 360 into the next day, shown as
  // 06:00 and equal to D15 + 1.25.
  auto shift = Item(n, 1320, 480);
  EXPECT_EQ(shift->GetCaption(), s(u"N 22:00 .. 06:00"));
  EXPECT_EQ(shift->LopMinutVahetusest(), 1800);
  EXPECT_TRUE(shift->LoppebJargminePaev());
  EXPECT_DOUBLE_EQ(shift->AlgHetk(), D15 + 1320.0 / 1440);
  EXPECT_DOUBLE_EQ(shift->LopHetk(), D15 + 1.25);

  // The start of 30 counts from the shift's start, so the activity runs from 1320 + 30 = 1350 to
  // 1470. It ends on the next day although its own 30 + 120 stays far below 1440.
  auto child = Item(Tooliik(u"T", tlToo), 30, 120, shift);
  EXPECT_EQ(child->AlgMinutVahetusest(), 1350);
  EXPECT_EQ(child->LopMinutVahetusest(), 1470);
  EXPECT_TRUE(child->LoppebJargminePaev());
  EXPECT_EQ(child->Kuupaev(), D15);
  EXPECT_EQ(child->Vahetus(), shift);

  // Absences show no times; the time-item caption of other item kinds writes "22:00..6:00".
  EXPECT_EQ(Item(Tooliik(u"Puhkus", tlPuhkus), 0, 1440)->GetCaption(), s(u"Puhkus"));
  // For tlPuudumine the two item classes differ: this one writes the times, while the
  // TBOTyyppaevaItem below writes the name alone.
  EXPECT_EQ(Item(Tooliik(u"Puudub", tlPuudumine), 480, 60)->GetCaption(), s(u"Puudub 08:00 .. 09:00"));
  auto typical = NewBOOf<TBOTyyppaevaItem>(*dm);
  typical->Tooliik.Set(n);
  typical->AlgMinut.Set(1320);
  typical->Kestus.Set(480);
  EXPECT_EQ(typical->GetCaption(), s(u"N 22:00..6:00"));
  // Start and length stay set at 1320 and 480, so the times vanish because of the work type and
  // not because of empty fields.
  typical->Tooliik.Set(Tooliik(u"Puudub", tlPuudumine));
  EXPECT_EQ(typical->GetCaption(), s(u"Puudub"));
  // An item without a work type must still answer a caption, an empty one.
  EXPECT_EQ(NewBOOf<TBOGraafikuItem>(*dm)->GetCaption(), QString());
}

TEST_F(ItemsTest, ReachesDayAndEndsOnNextDay) {
  struct Case {
    std::int32_t alg, kestus;
    TIntDate day;
    bool reaches;
  } cases[] = {
      {1320, 120, D15 + 1, false},  // ends exactly at midnight
      {1320, 121, D15 + 1, true},  {1320, 121, D15 + 2, false}, {480, 480, D15, true},
      {480, 480, D15 - 1, false},  {0, 2160, D15 + 1, true},
  };
  // The end minute is exclusive: 1320 + 120 = 1440 does not reach D15 + 1, while one minute more
  // does. The item of 2160 minutes covers a day and a half, and so reaches the next day as well.
  for (const Case& c : cases) {
    auto item = Item(Tooliik(u"N", tlToo), c.alg, c.kestus);
    EXPECT_EQ(item->ReachesDay(c.day), c.reaches) << c.alg << "+" << c.kestus << " day " << c.day - D15;
    // This answer does not depend on the day asked about, so it is checked against the sum alone,
    // with the same strict limit at 1440.
    EXPECT_EQ(item->LoppebJargminePaev(), c.alg + c.kestus > 1440);
  }
}

TEST_F(ItemsTest, RootValidationMessages) {
  IBOValidityInfoList errors;
  auto empty = NewBOOf<TBOGraafikuItem>(*dm);
  EXPECT_FALSE(empty->IsValid(errors));
  // Validation does not stop at the first missing field. The list is compared in order, so a
  // change in the order of the checks shows up here too.
  EXPECT_EQ(Messages(errors), (QStringList{s(u"Tööliik peab olema määratud"), s(u"Alguse kellaaeg peab olema määratud"),
                                           s(u"Tegevuse kestus peab olema määratud"),
                                           s(u"Tööleping peab olema määratud"), s(u"Kuupäev peab olema määratud")}));
  EXPECT_EQ(errors->GetItem(0)->GetKind(), ekRequired);

  auto t = Tooliik(u"P", tlToo);
  // 1439 is the last start allowed for a root item. Only the start is limited to the day: this
  // item ends at 1499, in the next day, and is valid.
  EXPECT_TRUE(Item(t, 1439, 60)->IsValid(errors)) << errors->GetText().toStdString();
  EXPECT_FALSE(Item(t, 1440, 60)->IsValid(errors));
  EXPECT_EQ(Messages(errors), QStringList{s(u"Vahetus ei saa alata \"järgmisel päeval\"")});
  EXPECT_EQ(errors->GetItem(0)->GetPropName(), s(u"AlgMinut"));

  // The work type made with 33 is refused as a root item, and the one made with 32 below is
  // refused as an activity.
  EXPECT_FALSE(Item(Tooliik(u"Kella keeramine", tlToo, true, 33), 480, 60)->IsValid(errors));
  EXPECT_EQ(Messages(errors), QStringList{s(u"\"Kella keeramine\" ei saa olla iseseisev vahetus")});
  auto shift = Item(t, 480, 480);
  // The returned pointer can be dropped because the shift keeps its activity. The error then comes
  // from validating the shift, which checks its activities too.
  Item(Tooliik(u"Eraldi", tlToo, true, 32), 0, 60, shift);
  EXPECT_FALSE(shift->IsValid(errors));
  EXPECT_EQ(Messages(errors), QStringList{s(u"\"Eraldi\" peab olema iseseisev vahetus")});
}

TEST_F(ItemsTest, ChildValidationMessages) {
  IBOValidityInfoList errors;
  auto p = Tooliik(u"P", tlToo);
  auto shift = Item(p, 480, 480);
  auto inside = Item(Tooliik(u"L", tlToo, false), 400, 80, shift);  // ends exactly with the shift
  EXPECT_TRUE(shift->IsValid(errors)) << errors->GetText().toStdString();
  inside->Kestus.Set(81);
  EXPECT_FALSE(shift->IsValid(errors));
  // One minute too many gives two messages, differing only in the part in brackets, and both are
  // expected in this order. The captions use clock times: 480 + 400 = 880 is 14:40, and 881 + 80 =
  // 961 is 16:01.
  EXPECT_EQ(Messages(errors),
            (QStringList{s(u"Tegevus \"L 14:40 .. 16:01\" peab jääma \"P 08:00 .. 16:00\" piiridesse (b:400+81>480)"),
                         s(u"Tegevus \"L 14:40 .. 16:01\" peab jääma \"P 08:00 .. 16:00\" piiridesse (g:400:81)")}));

  // [60, 120) and [120, 180) touch; [60, 121) overlaps.
  auto shift2 = Item(p, 480, 480);
  auto a = Item(Tooliik(u"A", tlToo), 60, 60, shift2);
  Item(Tooliik(u"B", tlToo), 120, 60, shift2);
  EXPECT_TRUE(shift2->IsValid(errors)) << errors->GetText().toStdString();
  // A now ends at 480 + 60 + 61 = 601, which is 10:01, one minute after B starts at 600.
  a->Kestus.Set(61);
  EXPECT_FALSE(shift2->IsValid(errors));
  EXPECT_EQ(Messages(errors),
            QStringList{s(u"Tegevuste toimumisaeg ei tohi kattuda (\"A 09:00 .. 10:01\" ja \"B 10:00 .. 11:00\")")});

  auto vacation = Item(Tooliik(u"Puhkus", tlPuhkus), 0, 1440);
  Item(Tooliik(u"Öö", tlVahetus), 0, 60, vacation);
  EXPECT_FALSE(vacation->IsValid(errors));
  // The parent that may not have activities and the child that may not be one are reported
  // separately, so neither check hides the other.
  EXPECT_EQ(Messages(errors),
            (QStringList{s(u"\"Puhkus\" ei saa omada alamtegevusi"), s(u"\"Öö\" ei saa olla alamtegevuseks")}));
}

TEST_F(ItemsTest, ContractAnnexAndSubunitChecks) {
  IBOValidityInfoList errors;
  auto t = Tooliik(u"P", tlToo);
  auto peatatud = std::make_shared<TBONormtundideMeetod>();
  peatatud->Meetod.Set(nhmPeatatud);
  auto suspended = std::make_shared<TBOToolepinguLisa>();
  suspended->NormHMeetod.Set(peatatud);
  // Each day is set up to be refused for its own reason: D15 + 2 has a suspended annex, D15 + 3
  // has none and D15 + 5 lies after the contract's end. The subunit is active up to D15 + 1, so it
  // passes on D15 and is refused on D15 + 2.
  leping->lisad[D15 + 2] = suspended;
  leping->lisad.erase(D15 + 3);
  leping->kuni = D15 + 4;
  auto allyksus = std::make_shared<TBOAllyksus>();
  allyksus->Name.Set(s(u"Ladu"));
  allyksus->Kuni.Set(D15 + 1);
  struct Case {
    TIntDate day;
    bool withSubunit;
    QString message;
  } cases[] = {
      {D15, true, {}},
      {D15 + 2, false, s(u"Tööleping \"L-1 kehtib alates 01.01.2024\" on kuupäeval 17.04.2024 peatatud")},
      {D15 + 3, false,
       s(u"Töölepingul \"L-1 kehtib alates 01.01.2024\" puudub kehtiv lepingulisa kuupäeval 18.04.2024")},
      {D15 + 5, false, s(u"Tööleping \"L-1 kehtib alates 01.01.2024\" ei kehti kuupäeval 20.04.2024")},
      {D15 + 2 - 0, true, s(u"Allüksus \"Ladu\" ei ole 17.04.2024 aktiivne")},
  };
  for (const Case& c : cases) {
    auto item = Item(t, 480, 480, nullptr, c.day);
    if (c.withSubunit) item->Allyksus.Set(allyksus);
    item->IsValid(errors);
    QStringList messages = Messages(errors);
    if (c.withSubunit) {
      // Only the first message is compared, because on D15 + 2 the contract is suspended as well
      // and the subunit's message has to come first. With no messages value(0) answers an empty
      // string, which is what the case on D15 expects.
      EXPECT_EQ(messages.value(0), c.message) << c.day - D15;
      if (!c.message.isEmpty()) {
        EXPECT_EQ(errors->GetItem(0)->GetPropName(), s(u"Allyksus"));
      }
    } else {
      EXPECT_EQ(messages, QStringList{c.message}) << c.day - D15;
      EXPECT_EQ(errors->GetItem(0)->GetPropName(), s(u"Tooleping"));
    }
  }
}

TEST_F(ItemsTest, BusyPersonIsRefusedWithTheOverlappingShift) {
  IBOValidityInfoList errors;
  auto too = Tooliik(u"P", tlToo);
  // The person's answer is set by hand: vaba refuses the day, and conflict is the shift named in
  // the message and handed back as the error's source. Here 600 to 720 lies within 480 to 960.
  isik->conflict = Item(too, 480, 480);
  isik->vaba = false;
  auto item = Item(too, 600, 120);
  EXPECT_FALSE(item->IsValid(errors));
  EXPECT_EQ(Messages(errors),
            QStringList{
                s(u"Töötaja \"Mari Maasikas\" ei ole kuupäeval 15.04.2024 vaba. Kattuv vahetus \"P 08:00 .. 16:00\"")});
  EXPECT_EQ(errors->GetItem(0)->GetKind(), ekAdded);
  EXPECT_EQ(errors->GetItem(0)->GetSource(), isik->conflict);
  EXPECT_EQ(errors->GetItem(0)->GetPropName(), s(u"Tooleping"));

  // The person is still not free, so the item stays refused, and the message merely ends without
  // naming a shift.
  isik->conflict = nullptr;
  EXPECT_FALSE(item->IsValid(errors));
  EXPECT_EQ(Messages(errors), QStringList{s(u"Töötaja \"Mari Maasikas\" ei ole kuupäeval 15.04.2024 vaba.")});

  // The clock-back hour may lie over work, and work over it.
  isik->conflict = Item(too, 0, 480);
  // vaba is still false, so these two items pass because of the work types of the pair and not
  // because the person became free.
  EXPECT_TRUE(Item(Tooliik(u"KT", tlKellTagasi), 180, 60)->IsValid(errors)) << errors->GetText().toStdString();
  isik->conflict = Item(Tooliik(u"KT", tlKellTagasi), 180, 60);
  EXPECT_TRUE(Item(Tooliik(u"L", tlLahetus), 0, 480)->IsValid(errors)) << errors->GetText().toStdString();

  // A plan item never asks.
  const int asked = isik->asked;
  auto plan = NewBOOf<TBOPlaneeringuItem>(*dm);
  plan->Tooliik.Set(too);
  plan->AlgMinut.Set(480);
  plan->Kestus.Set(60);
  plan->SetTooleping(leping);
  plan->SetKuupaev(D15);
  // The person would still refuse, with vaba false and a conflict set. The unchanged counter below
  // shows that the plan item passes without asking.
  EXPECT_TRUE(plan->IsValid(errors)) << errors->GetText().toStdString();
  EXPECT_EQ(isik->asked, asked);
}

TEST_F(ItemsTest, DateAndContractFollowTheShift) {
  auto shift = Item(Tooliik(u"P", tlToo), 480, 480);
  auto child = Item(Tooliik(u"A", tlToo), 60, 120, shift);
  auto grandchild = Item(Tooliik(u"B", tlToo), 0, 30, child);
  // Setting the date on an activity has no effect, since it answers the date of its shift. Only a
  // change on the shift moves it, together with the items nested deeper.
  child->SetKuupaev(D15 + 3);
  EXPECT_EQ(child->Kuupaev(), D15);
  shift->SetKuupaev(D15 + 1);
  EXPECT_EQ(child->Kuupaev(), D15 + 1);
  EXPECT_EQ(grandchild->Kuupaev(), D15 + 1);
  auto other = std::make_shared<FakeLeping>();
  shift->SetTooleping(other);
  EXPECT_EQ(grandchild->Tooleping(), other);
  // Starts add up through the levels: 480 + 60 + 0 = 540 minutes, on the shift's new day.
  EXPECT_EQ(grandchild->AlgHetk(), D15 + 1 + 540.0 / 1440);
}

TEST_F(ItemsTest, ColourAndRemarksFollowFlags) {
  auto too = Tooliik(u"P", tlToo);
  too->Color.Set(0x00FF00);
  auto item = Loaded(7, too, 480, 480, leping, D15);
  // Clearing a colour that was never set must not create extra data or mark the item changed, or
  // it would count as having something to save.
  item->SetBkColor(clNone);
  EXPECT_FALSE(item->HasExtraData());
  EXPECT_EQ(item->BkColor(), 0x00FF00);
  EXPECT_EQ(item->GetState(), boData);
  item->SetBkColor(0x0000FF);
  ASSERT_TRUE(item->HasExtraData());
  EXPECT_EQ(item->BkColor(), 0x0000FF);
  EXPECT_EQ(item->GetState(), boChanged);

  // Stored extra data (bit 4) is fetched by the item's identity; clNone there shows the
  // work type's colour.
  auto stored = GetBOOf<TBOGrItemExtraData>(*dm, 8);
  stored->SetLoaded();
  stored->BkColor.Set(clNone);
  auto withColour = Loaded(8, too, 480, 480, leping, D15, 4);
  EXPECT_EQ(withColour->BkColor(), 0x00FF00);
  EXPECT_EQ(withColour->ExtraData(), stored);
  // The item reads the colour through the shared extra data object, so a later change there shows
  // at once.
  stored->BkColor.Set(0x123456);
  EXPECT_EQ(withColour->BkColor(), 0x123456);
  EXPECT_EQ(withColour->GetOwnBkColor(), 0x123456);

  // Emptying the remarks of an item with bit 16 clears the bit and keeps the extra data.
  auto remarks = GetBOOf<TBOGrItemExtraData>(*dm, 9);
  remarks->SetLoaded();
  remarks->SetMarkused(s(u"vana"));
  auto withRemarks = Loaded(9, too, 480, 480, leping, D15, 16);
  EXPECT_TRUE(withRemarks->HasMarkused(false));
  EXPECT_EQ(withRemarks->Markused(), s(u"vana"));
  // Text of blanks alone counts as no remarks.
  withRemarks->SetMarkused(s(u"  "));
  EXPECT_EQ(withRemarks->Flags(), 0);
  EXPECT_TRUE(withRemarks->HasExtraData());
  EXPECT_EQ(withRemarks->Markused(), QString());
  EXPECT_EQ(withRemarks->GetState(), boChanged);

  // Remarks on a shift's activity count for the shift when asked deeply.
  auto shift = Loaded(10, too, 480, 480, leping, D15);
  auto child = Loaded(11, too, 60, 60, leping, D15, 16);
  // Loaded takes no parent, so the shift's list of activities is built and filled here.
  shift->AssignChildItems(std::make_shared<TChildsBOList<TBOGraafikuItem>>(shift, 0, s(u"AlgMinut"), QString()));
  shift->GetChildList()->AddChild(child);
  EXPECT_FALSE(shift->HasMarkused(false));
  EXPECT_TRUE(shift->HasMarkused(true));
}

TEST_F(ItemsTest, CopiesAndMoves) {
  auto too = Tooliik(u"P", tlToo);
  auto shift = Item(too, 480, 480);
  auto child = Item(Tooliik(u"A", tlToo), 30, 60, shift);
  auto copy = std::static_pointer_cast<TBOGraafikuItem>(child->Clone());
  // The copy has no parent, so its start is counted from the day: 480 + 30 = 510. It also has to
  // carry the date and contract itself, which the original took from its shift.
  EXPECT_EQ(copy->AlgMinut(), 510);
  EXPECT_EQ(copy->Parent(), nullptr);
  EXPECT_EQ(copy->Kuupaev(), D15);
  EXPECT_EQ(copy->Tooleping(), leping);

  // A new activity moved into a shift of another day takes that day and a start from it.
  auto target = Item(too, 420, 600, nullptr, D15 + 1);
  EXPECT_EQ(child->MoveInto(target), shift);
  EXPECT_EQ(shift->ChildCount(), 0);
  ASSERT_EQ(target->ChildCount(), 1);
  EXPECT_EQ(target->GetChild(0), child);
  EXPECT_EQ(child->Kuupaev(), D15 + 1);
  // The move keeps the moment and recounts the start from the target. The activity began at minute
  // 510 of D15 and the target begins 1440 + 420 = 1860 minutes after the start of D15, so the new
  // start is -1350. It is not cut off at 0.
  EXPECT_EQ(child->AlgMinut(), 30 + 480 - 420 - 1440);
  EXPECT_EQ(child->Parent(), target);
}

TEST_F(ItemsTest, PathNamesTheEnclosingItemsAndSubtreeHoldsTheDescendants) {
  auto shift = Item(Tooliik(u"P", tlToo), 480, 480);
  auto first = Item(Tooliik(u"A", tlToo), 30, 120, shift);
  auto inner = Item(Tooliik(u"B", tlToo), 10, 20, first);
  auto second = Item(Tooliik(u"C", tlToo), 200, 60, shift);
  struct Case {
    IBOGraafikuItem item;
    const char16_t* path;
    const char16_t* rootFirst;  // PathText(" / ", true)
    std::vector<IBOGraafikuItem> subtree;
  };
  // Path runs from the nearest enclosing item outwards and ends with its arrow, while the
  // root-first text begins with its separator. Neither includes the item itself. The subtree does,
  // and lists each item before its descendants, so inner comes before second.
  const Case cases[] = {
      {shift, u"", u"", {shift, first, inner, second}},
      {first, u"P 08:00 .. 16:00 <- ", u" / P 08:00 .. 16:00", {first, inner}},
      {inner, u"A 08:30 .. 10:30 <- P 08:00 .. 16:00 <- ", u" / P 08:00 .. 16:00 / A 08:30 .. 10:30", {inner}},
      {second, u"P 08:00 .. 16:00 <- ", u" / P 08:00 .. 16:00", {second}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item->GetCaption().toStdString());
    EXPECT_EQ(c.item->Path(), s(c.path));
    EXPECT_EQ(c.item->PathText(s(u" / "), true), s(c.rootFirst));
    const IAnyBOList subtree = c.item->GetSubtree();
    ASSERT_NE(BOListCast<TBOGraafikuItem>(subtree), nullptr);
    // The sizes must agree before the loop, which indexes the expected items by the list's count.
    ASSERT_EQ(subtree->GetCount(), static_cast<int>(c.subtree.size()));
    for (int i = 0; i < subtree->GetCount(); ++i) EXPECT_EQ(subtree->GetItem(i), c.subtree[static_cast<size_t>(i)]);
  }
  // The subtree is a list of its own: changing it leaves the items' children as they are.
  shift->GetSubtree()->Clear();
  EXPECT_EQ(shift->ChildCount(), 2);
}

TEST_F(ItemsTest, EqualityAndDiffMask) {
  auto too = Tooliik(u"P", tlToo);
  auto a = Item(too, 480, 480), b = Item(too, 480, 480);
  auto kood = std::make_shared<TBOAnalyytikaKood>();
  EXPECT_TRUE(a->IsEqual(b));
  b->GetItemAnalyytika()->Add(kood);
  EXPECT_FALSE(a->IsEqual(b));
  EXPECT_EQ(a->GetDiffMask(b, 0), 128);
  // The second argument holds the bits to leave out of the comparison, so the difference in codes,
  // 128, disappears.
  EXPECT_EQ(a->GetDiffMask(b, 128), 0);
  b->SetKuupaev(D15 + 1);
  b->Kestus.Set(60);
  // The new date and the new length add 32 and 16 between them. Below, 16 is left out and the
  // missing contract adds 64.
  EXPECT_EQ(a->GetDiffMask(b, 0), 128 | 32 | 16);
  b->SetTooleping(nullptr);
  EXPECT_EQ(a->GetDiffMask(b, 16), 128 | 64 | 32);
}

TEST_F(ItemsTest, WorkedAndCombinationMinutes) {
  auto shift = Item(Tooliik(u"P", tlToo), 480, 480);
  Item(Tooliik(u"Lõuna", tlToo, false), 240, 30, shift);
  // The break's work type gives no hours, so its 30 minutes are taken out of the shift's 480.
  EXPECT_EQ(shift->WorkedMinutes(), 450);
  EXPECT_EQ(shift->CombinationMinutes(*SharedTootunnidFilter()), 450);
  TTooliigiKlassFilter vahetus(tlVahetus);
  auto night = Item(Tooliik(u"Öö", tlVahetus, false), 1320, 480);
  Item(Tooliik(u"Töö", tlToo), 60, 120, night);
  EXPECT_EQ(night->WorkedMinutes(), 120);
  // The activity takes its 120 minutes away from the shift that encloses it, so 480 - 120 = 360
  // are left for tlVahetus. The night's own type gives no hours, which is why only those 120 count
  // as worked above.
  EXPECT_EQ(night->CombinationMinutes(vahetus), 360);
}

TEST_F(ItemsTest, ApplyReachesChildrenAndRespectsMode) {
  auto tasu = std::make_shared<TBOTasuliik>(), muu = std::make_shared<TBOTasuliik>();
  auto shift = Item(Tooliik(u"P", tlToo), 480, 480);
  auto child = Item(Tooliik(u"A", tlToo), 30, 60, shift);
  auto pause = Item(Tooliik(u"L", tlToo, false), 120, 30, shift);
  shift->Tasuliik.Set(tasu);
  // Mode 1 fills only where no pay type is set: the shift keeps its own, and the activity without
  // one takes the new one.
  shift->ApplyTasuliik(muu, 1);
  EXPECT_EQ(shift->Tasuliik(), tasu);
  EXPECT_EQ(child->Tasuliik(), muu);
  EXPECT_EQ(pause->Tasuliik(), nullptr);  // gives no hours
  // Passing no pay type in mode 0 leaves the activity's pay type in place.
  shift->ApplyTasuliik(nullptr, 0);
  EXPECT_EQ(child->Tasuliik(), muu);
  auto allyksus = std::make_shared<TBOAllyksus>();
  // The subunit reaches the break too, unlike the pay type, which skipped it for giving no hours.
  shift->ApplyAllyksus(allyksus, 2);
  EXPECT_EQ(pause->Allyksus(), allyksus);
}

TEST_F(ItemsTest, SaveAndDeleteResetTheDaysOfOldAndNewPlaces) {
  auto too = Tooliik(u"P", tlToo);
  // A new shift from 20:00 lasting 300 minutes also resets the next day.
  auto shift = Item(too, 1200, 300);
  shift->Save();
  EXPECT_EQ(leping->resetPaev, (std::vector<TIntDate>{D15, D15 + 1}));
  EXPECT_NE(shift->GetID(), 0);

  // Moved to another day and contract: both places are reset.
  leping->resetPaev.clear();
  auto other = Contract(6);
  // The contract needs an annex on the day the item moves to, as validation refuses a day without
  // one.
  other->lisad[D15 + 3] = lisa;
  // This item stands for the saved shift but is loaded as 480 + 480, ending the same day. The old
  // place is taken from these loaded values, so only D15 is reset on the old contract and not D15
  // + 1.
  auto item = Loaded(shift->GetID(), too, 480, 480, leping, D15);
  item->SetKuupaev(D15 + 3);
  item->SetTooleping(other);
  item->Save();
  EXPECT_EQ(other->resetPaev, std::vector<TIntDate>{D15 + 3});
  EXPECT_EQ(leping->resetPaev, std::vector<TIntDate>{D15});

  // Deleting a shift that runs into the next day resets the next day too.
  leping->resetPaev.clear();
  // 1320 + 180 = 1500 passes midnight by 60 minutes.
  auto night = Loaded(shift->GetID(), too, 1320, 180, leping, D15 + 10);
  night->Delete();
  EXPECT_EQ(leping->resetPaev, (std::vector<TIntDate>{D15 + 10, D15 + 11}));

  // A refused save resets nothing.
  leping->resetPaev.clear();
  auto refused = Item(too, 480, 60);
  // The days may be reset only after the write has succeeded, so a failure in the database must
  // leave the list empty.
  db.FailNextSave(s(u"TAB_Graafik"), s(u"ei"));
  EXPECT_THROW(refused->Save(), vix::Exception);
  EXPECT_TRUE(leping->resetPaev.empty());
}

}  // namespace
}  // namespace qor::itest
