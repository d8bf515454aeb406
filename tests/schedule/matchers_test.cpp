/*
 * Runs the schedule filter matchers against hand-built schedule items, mostly through tables whose
 * rows pair a matcher and an item with the expected answer. The matchers covered decide by work
 * type and pay type, by subunit with a fallback to the contract's annex for the day, by combining
 * other matchers, or by calling one wrapped function. A question that a matcher cannot answer must
 * raise an exception with a known message instead of returning false, so misuse is not mistaken
 * for a rejected item.
 */
#include "schedule/matchers.h"

#include "items_fixture.h"
#include "schedule/bolisatasu.h"
#include "schedule/filtertl2blr.h"
#include "support/expect_throw.h"

namespace qor::itest {
namespace {

class MatchersTest : public ItemsTest {
 protected:
  IBOTasuliik Tasuliik(bool yletunnid) {
    auto t = std::make_shared<TBOTasuliik>();
    t->Yletunnid.Set(yletunnid);
    return t;
  }
};

TEST_F(MatchersTest, WorkTypeAndPayTypeMatchers) {
  auto too = Tooliik(u"P", tlToo);
  auto paus = Tooliik(u"L", tlToo, false);
  // The four items differ in one respect each: plain is given no pay type, overtime and
  // ordinaryPay get one with Yletunnid true and false, and noHours has an overtime pay type on a
  // work type created with false, which keeps it out of worked hours.
  auto plain = Item(too, 480, 60);
  auto overtime = Item(too, 480, 60);
  overtime->Tasuliik.Set(Tasuliik(true));
  auto ordinaryPay = Item(too, 480, 60);
  ordinaryPay->Tasuliik.Set(Tasuliik(false));
  auto noHours = Item(paus, 480, 60);
  noHours->Tasuliik.Set(Tasuliik(true));
  // These three work types all have VahendabNormH set. Created with true, the type belongs to the
  // shortened-day matcher; created with false, to the norm-reducing one. The tlPuhkus type is
  // refused by the latter despite having the same flags, so the class matters too.
  auto lyhendatud = Tooliik(u"Lühendatud", tlToo, true, 35);
  lyhendatud->VahendabNormH.Set(true);
  auto vahendab = Tooliik(u"Koolitus", tlToo, false, 36);
  vahendab->VahendabNormH.Set(true);
  auto vahendabPuhkus = Tooliik(u"Puhkus", tlPuhkus, false, 37);
  vahendabPuhkus->VahendabNormH.Set(true);
  auto luus = Tooliik(u"Seisak", tlTooluus);

  struct Case {
    const char* name;
    const ITootajaFilterMatcherPtr& matcher;
    IBOGraafikuItem item;
    bool accepts;
  } cases[] = {
      {"worked", SharedTootunnidFilter(), plain, true},
      {"worked", SharedTootunnidFilter(), noHours, false},
      {"overtime to find", SharedYleHLeidmiseksFilter(), plain, true},
      {"overtime to find", SharedYleHLeidmiseksFilter(), ordinaryPay, true},
      {"overtime to find", SharedYleHLeidmiseksFilter(), overtime, false},
      {"overtime to find", SharedYleHLeidmiseksFilter(), noHours, false},
      {"overtime paid", SharedYleHTasuliigigaFilter(), overtime, true},
      {"overtime paid", SharedYleHTasuliigigaFilter(), plain, false},
      {"overtime paid", SharedYleHTasuliigigaFilter(), ordinaryPay, false},
      {"overtime paid", SharedYleHTasuliigigaFilter(), noHours, false},
      {"norm reducing", SharedNormtundeVahendavadFilter(), Item(vahendab, 480, 60), true},
      {"norm reducing", SharedNormtundeVahendavadFilter(), Item(lyhendatud, 480, 60), false},
      {"norm reducing", SharedNormtundeVahendavadFilter(), Item(vahendabPuhkus, 0, 1440), false},
      {"norm reducing", SharedNormtundeVahendavadFilter(), plain, false},
      {"shortened day", SharedLyhendatudPaevFilter(), Item(lyhendatud, 480, 60), true},
      {"shortened day", SharedLyhendatudPaevFilter(), Item(vahendab, 480, 60), false},
      {"downtime", SharedTooluusFilter(), Item(luus, 480, 60), true},
      {"downtime", SharedTooluusFilter(), plain, false},
  };
  // The case name is printed on failure, since the line number is the same for every row.
  for (const Case& c : cases) EXPECT_EQ(c.matcher->MatchesGrItem(c.item), c.accepts) << c.name;

  // This matcher goes by membership in the given set of classes: tlToo and tlVahetus pass,
  // tlPuhkus does not.
  auto klassid = std::make_shared<TTooliigiKlassidFilter>(TTegevuseLiigid{tlToo, tlVahetus});
  EXPECT_TRUE(klassid->MatchesGrItem(plain));
  EXPECT_TRUE(klassid->MatchesGrItem(Item(Tooliik(u"Öö", tlVahetus), 1320, 480)));
  EXPECT_FALSE(klassid->MatchesGrItem(Item(vahendabPuhkus, 0, 1440)));

  // The wrapper needs both conditions: plain gives hours but fails the inner downtime matcher, and
  // the downtime item created with false is refused because it gives no hours.
  TTootunnidFilterEx ex(SharedTooluusFilter());
  EXPECT_TRUE(ex.MatchesGrItem(Item(luus, 480, 60)));
  EXPECT_FALSE(ex.MatchesGrItem(plain));
  EXPECT_FALSE(ex.MatchesGrItem(Item(Tooliik(u"Seisak", tlTooluus, false), 480, 60)));
  // Compares pointers, not contents: repeated calls must hand out the same instance.
  EXPECT_EQ(SharedTootunnidFilter(), SharedTootunnidFilter());
}

// The message text is part of each check, so rewording it in the matchers means rewording it here.
TEST_F(MatchersTest, TestsAMatcherDoesNotAnswerRaise) {
  auto lisatasu = std::make_shared<TBOLisatasu>();
  for (const ITootajaFilterMatcherPtr& m : {SharedTootunnidFilter(), SharedYleHLeidmiseksFilter(),
                                            SharedNormtundeVahendavadFilter(), SharedTooluusFilter()}) {
    EXPECT_THROW_MSG(m->MatchesIsik(isik), vix::Exception, "souldn't be called");
    EXPECT_THROW_MSG(m->MatchesTooleping(leping), vix::Exception, "souldn't be called");
    EXPECT_THROW_MSG(m->MatchesLepinguLisa(lisa), vix::Exception, "souldn't be called");
    EXPECT_THROW_MSG(m->MatchesLisatasu(lisatasu), vix::Exception, "souldn't be called");
  }
  TTooHKuluAllyksusFilter kulu(nullptr);
  EXPECT_THROW_MSG(kulu.MatchesIsik(isik), vix::Exception, "souldn't be called");
  // A person or a contract comes without a day, and the subunit rule needs a day to choose the
  // annex, so this matcher raises instead of guessing.
  TAllyksuseFilter yksus(nullptr);
  EXPECT_THROW_MSG(yksus.MatchesIsik(isik), vix::Exception, "Can't detect allyksus for isik");
  EXPECT_THROW_MSG(yksus.MatchesTooleping(leping), vix::Exception, "Can't detect allyksus for tooleping");
}

TEST_F(MatchersTest, SubunitRule) {
  auto ladu = std::make_shared<TBOAllyksus>(), kontor = std::make_shared<TBOAllyksus>();
  auto ladusLisa = std::make_shared<TBOToolepinguLisa>();
  ladusLisa->Allyksus.Set(ladu);
  // Three days now cover the three annex states: D15 has an annex without a subunit, D15 + 1 has
  // one with ladu, and D15 + 2 has none.
  leping->lisad[D15 + 1] = ladusLisa;
  leping->lisad.erase(D15 + 2);
  auto too = Tooliik(u"P", tlToo);
  // Builds an item with its own subunit on a given day; null means the item has none and the annex
  // decides.
  auto own = [&](const IBOAllyksus& a, TIntDate day) {
    auto item = Item(too, 480, 60, nullptr, day);
    item->Allyksus.Set(a);
    return item;
  };
  // A matcher made with null is not a wildcard: it accepts only what resolves to no subunit, and a
  // day without an annex does not count as that.
  TAllyksuseFilter none(nullptr), laos(ladu);
  TTooHKuluAllyksusFilter kuluLaos(ladu);
  struct Case {
    const char* name;
    // The rows refer to the local matchers above, so those must be declared before the table and
    // outlive it.
    ITootajaFilterMatcher& matcher;
    IBOGraafikuItem item;
    bool accepts;
  } cases[] = {
      {"nil: no own, annex without", none, own(nullptr, D15), true},
      {"nil: no annex on the day", none, own(nullptr, D15 + 2), false},
      {"nil: own subunit", none, own(kontor, D15), false},
      {"nil: annex with one", none, own(nullptr, D15 + 1), false},
      {"set: own is it", laos, own(ladu, D15 + 2), true},
      {"set: own is another", laos, own(kontor, D15 + 1), false},
      {"set: annex has it", laos, own(nullptr, D15 + 1), true},
      {"set: annex without", laos, own(nullptr, D15), false},
      {"set: no annex", laos, own(nullptr, D15 + 2), false},
      {"cost: gives hours", kuluLaos, own(nullptr, D15 + 1), true},
  };
  // The item's own subunit wins over the annex. With kontor on D15 + 1, laos refuses although that
  // day's annex has ladu; with ladu on D15 + 2, it accepts although there is no annex.
  for (const Case& c : cases) EXPECT_EQ(c.matcher.MatchesGrItem(c.item), c.accepts) << c.name;
  // The subunit fits here, so the differing answers show that the cost matcher also requires a
  // work type that gives hours.
  auto pause = own(ladu, D15);
  pause->Tooliik.Set(Tooliik(u"L", tlToo, false));
  EXPECT_FALSE(kuluLaos.MatchesGrItem(pause));
  EXPECT_TRUE(laos.MatchesGrItem(pause));

  EXPECT_TRUE(none.MatchesLepinguLisa(lisa));
  EXPECT_FALSE(none.MatchesLepinguLisa(ladusLisa));
  EXPECT_TRUE(laos.MatchesLepinguLisa(ladusLisa));

  // Extra pays follow the same order: with no subunit of its own, the annex of D15 + 1 supplies
  // ladu and it matches; setting kontor then overrides the annex.
  auto lisatasu = std::make_shared<TBOLisatasu>();
  lisatasu->Tooleping.Set(leping);
  lisatasu->Kuupaev.Set(D15 + 1);
  EXPECT_TRUE(kuluLaos.MatchesLisatasu(lisatasu));
  lisatasu->Allyksus.Set(kontor);
  EXPECT_FALSE(kuluLaos.MatchesLisatasu(lisatasu));
}

// The combinators evaluate left to right and stop as soon as the answer is known; a
// delegated matcher answers only the test it was made for.
TEST_F(MatchersTest, CombinatorsShortCircuitAndDelegatedMatcherAnswersOneTest) {
  auto item = Item(Tooliik(u"P", tlToo), 480, 60);
  int asked = 0;
  // Each wrapped matcher returns a fixed answer and adds one to the shared counter, which makes
  // skipped operands visible. For false AND x the count stays at 1, while true AND false needs
  // both operands and reaches 2.
  auto answer = [&asked](bool value) {
    return TTootajaFilterEngine::WrapGraafikuMatcher([&asked, value](const IBOGraafikuItem&) {
      ++asked;
      return value;
    });
  };
  struct Case {
    const char* name;
    ITootajaFilterMatcherPtr matcher;
    bool accepts;
    int asked;
  } cases[] = {
      {"false AND x", TTootajaFilterEngine::CreateAND(answer(false), answer(true)), false, 1},
      {"true AND false", TTootajaFilterEngine::CreateAND(answer(true), answer(false)), false, 2},
      {"true OR x", TTootajaFilterEngine::CreateOR(answer(true), answer(false)), true, 1},
      {"false OR true", TTootajaFilterEngine::CreateOR(answer(false), answer(true)), true, 2},
      {"NOT true", std::make_shared<TMatchFilterNOT>(answer(true)), false, 1},
  };
  for (const Case& c : cases) {
    // The counter is shared by all rows, so it must be cleared before each one.
    asked = 0;
    EXPECT_EQ(c.matcher->MatchesGrItem(item), c.accepts) << c.name;
    EXPECT_EQ(asked, c.asked) << c.name;
  }
  // Only an item test was wrapped, so asking about an extra pay raises, and the message names the
  // missing test.
  auto onlyItems = answer(true);
  EXPECT_THROW_MSG(onlyItems->MatchesLisatasu(std::make_shared<TBOLisatasu>()), vix::Exception,
                   "Can't match: TDelegatedFilterMatcher has no extra pay test");
}

}  // namespace
}  // namespace qor::itest
