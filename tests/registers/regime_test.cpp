#include <gtest/gtest.h>

#include <functional>

#include "model/ids.h"
#include "model/registers.h"
#include "schedule/botlreziim.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "session.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::Db;
using test::Findings;
using test::Session;
using vix::NoDate;
using vix::TBOID;

struct Stored {
  TBOID regime, contract, template_, subunit;
};

// One contract with a regime: next day 45000, cycle day 3, a template and a subunit.
Stored StoredRegime(int n) {
  Stored st{};
  st.contract = 7000 + n;
  Db().execute(QStringLiteral("INSERT INTO TAB_Isik(UID, Eesnimi, Perenimi) VALUES(:U, 'Mari', 'Maasikas')"),
               {{u"U", st.contract}});
  Db().execute(QStringLiteral("INSERT INTO TAB_Tooleping(UID, Isik, Alates) VALUES(:U, :U2, 40000)"),
               {{u"U", st.contract}, {u"U2", st.contract}});
  // The template is only referred to: its row is enough (a template saved through the
  // program needs a category, weekdays and days).
  Db().execute(QStringLiteral("INSERT INTO TAB_Tyypgraafik(UID, Nimi, Paevi, Flags) "
                              "VALUES(:U, 'Kaks-kaks ' || CAST(:N AS VARCHAR(11)), 0, 0)"),
               {{u"U", 7100 + n}, {u"N", n}});
  Session s;
  auto tyyp = GetBOOf<TBOTyypgraafik>(*s.dm, 7100 + n);
  auto yksus = NewBOOf<TBOAllyksus>(*s.dm);
  yksus->Name.Set(QStringLiteral("Generaatori allüksus %1").arg(n));
  yksus->Save();
  auto r = NewBOOf<TBOToolepinguReziim>(*s.dm);
  EXPECT_EQ(Findings(*r), QStringList());  // no rules of its own
  r->Tooleping.Set(GetBOOf<TBOTooleping>(*s.dm, st.contract));
  r->SetKuupaev(45000);
  r->SetDayIndex(3);
  r->Reziim.Set(tyyp);
  r->YksusFlag.Set(ggpfReplace);
  r->Allyksus.Set(yksus);
  r->Save();
  st.regime = r->GetID();
  st.template_ = tyyp->GetID();
  st.subunit = yksus->GetID();
  return st;
}

TEST(ToolepinguReziim, NewRegimeDefaults) {
  Session s;
  auto r = NewBOOf<TBOToolepinguReziim>(*s.dm);
  EXPECT_EQ(r->Kuupaev(), NoDate);
  EXPECT_EQ(r->DayIndex(), 0);
  EXPECT_EQ(r->YksusFlag(), ggpfIgnore);
  EXPECT_EQ(r->Tooleping(), nullptr);
  EXPECT_EQ(r->Reziim(), nullptr);
  EXPECT_EQ(r->Allyksus(), nullptr);
  EXPECT_EQ(Findings(*r), QStringList());
  // The date is stored as given: 0 is not made "no date".
  r->SetKuupaev(0);
  EXPECT_EQ(r->Kuupaev(), 0);
  // The cycle day is a 16-bit value.
  r->SetDayIndex(65536 + 7);
  EXPECT_EQ(r->DayIndex(), 7);
}

TEST(ToolepinguReziim, SavedWithTheFlagAsItsMemberNameAndLoaded) {
  const Stored st = StoredRegime(1);
  EXPECT_EQ(
      Db().queryText(QStringLiteral("SELECT YksusFlag FROM TAB_ToolepinguReziim WHERE UID = :U"), {{u"U", st.regime}}),
      QStringLiteral("ggpfReplace"));
  EXPECT_EQ(
      Db().queryText(QStringLiteral("SELECT NextDay FROM TAB_ToolepinguReziim WHERE UID = :U"), {{u"U", st.regime}}),
      QStringLiteral("45000"));
  Session s;
  auto r = GetBOOf<TBOToolepinguReziim>(*s.dm, st.regime);
  EXPECT_EQ(r->Tooleping()->GetID(), st.contract);
  EXPECT_EQ(r->Kuupaev(), 45000);
  EXPECT_EQ(r->DayIndex(), 3);
  EXPECT_EQ(r->Reziim()->GetID(), st.template_);
  EXPECT_EQ(r->YksusFlag(), ggpfReplace);
  EXPECT_EQ(r->Allyksus()->GetID(), st.subunit);
  EXPECT_EQ(r->GetState(), boData);
}

// A value written to a regime known only by its identity survives: the setter loads the
// object first, so the load cannot overwrite the new value, and the save writes it with
// the stored others.
TEST(ToolepinguReziim, WritesBeforeTheFirstReadAreKept) {
  const Stored st = StoredRegime(2);
  struct Case {
    const char* what;
    std::function<void(TBOToolepinguReziim&)> write;
    vix::TIntDate kuupaev;
    int dayIndex;
    TGrGenerParamFlag flag;
  };
  const Case cases[] = {
      {"Kuupaev", [](TBOToolepinguReziim& r) { r.SetKuupaev(45100); }, 45100, 3, ggpfReplace},
      {"DayIndex", [](TBOToolepinguReziim& r) { r.SetDayIndex(5); }, 45100, 5, ggpfReplace},
      {"YksusFlag", [](TBOToolepinguReziim& r) { r.YksusFlag.Set(ggpfAdd); }, 45100, 5, ggpfAdd},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    {
      Session s;
      auto r = GetBOOf<TBOToolepinguReziim>(*s.dm, st.regime);
      ASSERT_EQ(r->GetState(), boID);
      k.write(*r);
      EXPECT_EQ(r->GetState(), boChanged);
      EXPECT_EQ(r->Kuupaev(), k.kuupaev);
      EXPECT_EQ(r->DayIndex(), k.dayIndex);
      EXPECT_EQ(r->YksusFlag(), k.flag);
      r->Save();
    }
    Session s;
    auto r = GetBOOf<TBOToolepinguReziim>(*s.dm, st.regime);
    EXPECT_EQ(r->Kuupaev(), k.kuupaev);
    EXPECT_EQ(r->DayIndex(), k.dayIndex);
    EXPECT_EQ(r->YksusFlag(), k.flag);
    EXPECT_EQ(r->Tooleping()->GetID(), st.contract);
    EXPECT_EQ(r->Reziim()->GetID(), st.template_);
  }
}

TEST(ToolepinguReziim, WritingTheStoredValueChangesNothing) {
  const Stored st = StoredRegime(3);
  Session s;
  auto r = GetBOOf<TBOToolepinguReziim>(*s.dm, st.regime);
  r->SetDayIndex(3);
  r->SetDayIndex(65536 + 3);  // the same 16-bit value
  r->SetKuupaev(45000);
  r->YksusFlag.Set(ggpfReplace);
  r->Reziim.Set(GetBOOf<TBOTyypgraafik>(*s.dm, st.template_));
  EXPECT_EQ(r->GetState(), boData);
}

}  // namespace
}  // namespace qor
