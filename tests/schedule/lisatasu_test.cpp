/*
 * Checks how a TBOLisatasu object behaves from validation to deletion: messages and their order,
 * captions, state changes when properties are written, copying with AssignFrom, and the days on
 * which a contract's extra pays are reset. Most cases build their object with one helper, from a
 * contract and a day, and then vary the part under test. The contract leping is the shared state:
 * its lisad map from day to annex decides whether a date is valid, and its resetLisatasud vector
 * records the resets that saving and deleting cause.
 */
#include "items_fixture.h"
#include "model/tooajaanal.h"
#include "opf/validity.h"
#include "schedule/bolisatasu.h"

namespace qor::itest {
namespace {

class LisatasuTest : public ItemsTest {
 protected:
  // The object is returned unsaved, so a test that needs an ID or a reset must call Save itself.
  // The contract may be null, which the missing-contract case relies on.
  IBOLisatasu Lisatasu(const IBOTooleping& contract, TIntDate day) {
    auto l = NewBOOf<TBOLisatasu>(*dm);
    l->Tasuliik.Set(liik);
    l->Tooleping.Set(contract);
    l->Kuupaev.Set(day);
    return l;
  }
  // The base set-up comes first because the lines after it use dm. No row is saved for liik; it is
  // placed in its class's cache under ID 3, already marked as loaded.
  void SetUp() override {
    ItemsTest::SetUp();
    liik = std::make_shared<TBOLisatasuLiik>();
    liik->Name.Set(s(u"Õhtutasu"));
    liik->InitWithID(3);
    liik->SetLoaded();
    dm->GetInfo(BOClassGUID(cid::IBOLisatasuLiik))->Cache->Add(liik);
  }
  IBOLisatasuLiik liik;
};

TEST_F(LisatasuTest, ValidationInItsOrder) {
  // The same list goes into every IsValid call. The exact comparisons after each call hold only
  // because messages from an earlier call do not stay in it.
  IBOValidityInfoList errors;
  EXPECT_FALSE(NewBOOf<TBOLisatasu>(*dm)->IsValid(errors));
  EXPECT_EQ(Messages(errors), (QStringList{s(u"Lisatasu liik peab olema määratud"), s(u"Tööleping peab olema määratud"),
                                           s(u"Kuupäev peab olema määratud")}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(errors->GetItem(i)->GetKind(), ekRequired);

  auto peatatud = std::make_shared<TBONormtundideMeetod>();
  peatatud->Meetod.Set(nhmPeatatud);
  auto suspended = std::make_shared<TBOToolepinguLisa>();
  suspended->NormHMeetod.Set(peatatud);
  // D15 + 1 gets an annex whose norm-hours method is nhmPeatatud and D15 + 2 gets none. Both must
  // give the same message, so a suspended annex counts as no valid annex.
  leping->lisad[D15 + 1] = suspended;
  leping->lisad.erase(D15 + 2);
  const QString noAnnex = s(u"Töölepingul puudub kehtiv lepingulisa sellel kuupäeval");
  for (TIntDate day : {D15 + 1, D15 + 2}) {
    EXPECT_FALSE(Lisatasu(leping, day)->IsValid(errors));
    EXPECT_EQ(Messages(errors), QStringList{noAnnex});
    EXPECT_EQ(errors->GetItem(0)->GetKind(), ekInvalid);
    EXPECT_EQ(errors->GetItem(0)->GetPropName(), s(u"Kuupaev"));
  }
  // D15 still has the fixture's annex, so the same contract passes there and the day alone made
  // the difference.
  EXPECT_TRUE(Lisatasu(leping, D15)->IsValid(errors));

  // Without a contract the annex is not looked at; the subunit still is, on Kuupaev.
  auto ladu = std::make_shared<TBOAllyksus>();
  ladu->Name.Set(s(u"Ladu"));
  // The subunit's last day is D15 - 1, three days before the extra pay's day D15 + 2, so it is no
  // longer active.
  ladu->Kuni.Set(D15 - 1);
  auto l = Lisatasu(nullptr, D15 + 2);
  l->Allyksus.Set(ladu);
  EXPECT_FALSE(l->IsValid(errors));
  EXPECT_EQ(Messages(errors), (QStringList{s(u"Tööleping peab olema määratud"),
                                           s(u"Allüksus \"Ladu\" ei ole sellel kuupäeval aktiivne")}));
  EXPECT_EQ(errors->GetItem(1)->GetPropName(), s(u"Kuupaev"));
}

TEST_F(LisatasuTest, CaptionsAndChangeMarks) {
  auto l = Lisatasu(leping, D15);
  // The raw value counts ten-thousandths: 125000 / 10000 = 12.5, shown as 12,50.
  l->Summa.Set(vix::Currency::fromRaw(125000));
  EXPECT_EQ(l->GetCaption(), s(u"15.04.2024 Õhtutasu 12,50"));
  // The qualified call bypasses the override, which shows that the date prefix is added by the
  // derived class.
  EXPECT_EQ(l->TBaseLisatasuBO::GetCaption(), s(u"Õhtutasu 12,50"));
  l->Save();

  // Known only by identity: the write loads the object first, so the change is kept.
  auto known = GetBOOf<TBOLisatasu>(*dm, l->GetID());
  ASSERT_EQ(known->GetState(), boID);
  known->Summa.Set(vix::Currency::fromRaw(99900));
  EXPECT_EQ(known->GetState(), boChanged);
  // A second write to an already changed object must not load it again, or the unsaved Summa would
  // be lost; the values read back after Refresh confirm that both writes were stored.
  known->Tunnid.Set(90);
  EXPECT_EQ(known->GetState(), boChanged);
  known->Save();
  known->Refresh();
  EXPECT_EQ(known->Tunnid(), 90);
  EXPECT_EQ(known->Summa(), vix::Currency::fromRaw(99900));
  // Writing the value it holds leaves the object unchanged.
  known->Summa.Set(vix::Currency::fromRaw(99900));
  EXPECT_EQ(known->GetState(), boData);

  auto kood = std::make_shared<TBOAnalyytikaKood>();
  known->Refresh();
  known->Analyytika();
  EXPECT_EQ(known->GetState(), boData);
  known->Analyytika()->Add(kood);
  EXPECT_EQ(known->GetState(), boChanged);
  known->Refresh();
  known->Analyytika()->Add(kood);
  // SetLoaded returns the state to boData while the code stays in the collection, so a change mark
  // after the next Add could come only from the duplicate.
  known->SetLoaded();
  known->Analyytika()->Add(kood);  // already there
  EXPECT_EQ(known->GetState(), boData);
}

TEST_F(LisatasuTest, AssignFromMarksChangedOnlyThroughCodes) {
  auto source = Lisatasu(leping, D15);
  source->Summa.Set(vix::Currency::fromRaw(70000));
  source->Save();
  auto target = Lisatasu(leping, D15);
  target->Save();
  target->Analyytika();  // loads
  target->AssignFrom(source);
  // Summa was copied, yet the state is still boData: copying plain properties does not mark the
  // target.
  EXPECT_EQ(target->GetState(), boData);
  EXPECT_EQ(target->Summa(), vix::Currency::fromRaw(70000));
  source->Analyytika()->Add(std::make_shared<TBOAnalyytikaKood>());
  target->AssignFrom(source);
  EXPECT_EQ(target->GetState(), boChanged);
  EXPECT_EQ(target->Analyytika()->GetCount(), 1);
}

TEST_F(LisatasuTest, SaveAndDeleteResetTheExtraPaysOfOldAndNewPlaces) {
  auto l = Lisatasu(leping, D15);
  l->Save();
  EXPECT_EQ(leping->resetLisatasud, std::vector<TIntDate>{D15});

  auto other = Contract(6);
  // The extra pay needs an annex on its new day to be valid under the new contract.
  other->lisad[D15 + 2] = lisa;
  leping->resetLisatasud.clear();
  l->Kuupaev.Set(D15 + 2);
  l->Tooleping.Set(other);
  l->Save();
  EXPECT_EQ(other->resetLisatasud, std::vector<TIntDate>{D15 + 2});
  // The old place is the contract and day as last saved, so leping is reset for D15 and not for
  // D15 + 2, although Kuupaev was changed before Tooleping.
  EXPECT_EQ(leping->resetLisatasud, std::vector<TIntDate>{D15});

  other->resetLisatasud.clear();
  auto refused = Lisatasu(other, D15 + 2);
  db.FailNextSave(s(u"TAB_Lisatasu"), s(u"ei"));
  EXPECT_THROW(refused->Save(), vix::Exception);
  // A reset follows only a successful write. The injected failure applies to one save, so the
  // retry below goes through.
  EXPECT_TRUE(other->resetLisatasud.empty());
  refused->Save();
  other->resetLisatasud.clear();
  refused->Delete();
  EXPECT_EQ(other->resetLisatasud, std::vector<TIntDate>{D15 + 2});
}

}  // namespace
}  // namespace qor::itest
