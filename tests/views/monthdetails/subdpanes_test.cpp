// The norm, overtime-period and vacation-balance panes under the details panel without
// their widgets, over the month grid's database with the panes' own people: the labels and
// rows each pane shows for the focused annex and the shown month.
#include <gtest/gtest.h>

#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/userrights.h"
#include "support/shorthand.h"
#include "views/monthdetails/panefixture.h"
#include "views/monthdetails/subdnormh.h"
#include "views/monthdetails/subdperyh.h"
#include "views/monthdetails/subdpuhkusesaldo.h"

namespace qor::test {
namespace {

using vix::test::Day;

// The callbacks of a focus on annex `annexID` (the row and the schedule owner) in a month.
struct Focus {
  Focus(PaneSession& s, int annexID, int year, int month)
      : annex(vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, annexID)) {
    cb.OnGetFocusedRow = [this] { return vix::opf::IBaseBO(annex); };
    cb.OnGetFocusedGraafikugaObjekt = [this] { return IGraafikugaObjektPtr(annex); };
    cb.OnGetShownMonth = [year, month] { return std::pair{year, month}; };
  }
  IBOToolepinguLisa annex;
  TSubDetailsCallbacks cb;
};

TUserRights Rights(PaneSession& s) { return RightsOf(*std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser())); }

struct Line {
  QString caption, value;
  bool visible;
  friend bool operator==(const Line&, const Line&) = default;
  friend void PrintTo(const Line& l, std::ostream* os) {
    *os << '"' << l.caption.toStdString() << "\" \"" << l.value.toStdString() << '"' << (l.visible ? "" : " hidden");
  }
};
std::vector<Line> Lines(const std::vector<TSubDPaneRow>& rows) {
  std::vector<Line> out;
  for (const TSubDPaneRow& r : rows) out.push_back({r.Caption, r.Value, r.Visible});
  return out;
}

TEST(NormPane, FullLoadShowsSevenRowsWithTheZeroesEmpty) {
  PaneSession s;
  TSubDNormHModel pane(Rights(s), vix::lib::tfTime);
  // Jüri in March 2024: "E-R" over a calendar without holidays, 8 hours a day, load 1, one
  // vacation day on a Saturday.
  Focus jyri(s, 3003, 2024, 3);
  pane.Refresh(jyri.cb);
  EXPECT_EQ(pane.LabNHM(), (TSubDLabel{"E-R", "Normtundide meetod: E-R"}));
  EXPECT_EQ(pane.LabNPH(), (TSubDLabel{"Normpäev: 8:00", "Töölepingulisas normpäev 8:00"}));
  EXPECT_EQ(pane.LabKoormus().Text, QStringLiteral("Koormus: 1,00"));
  ASSERT_NE(pane.Norm(), nullptr);
  const std::vector<Line> expected = {
      {"Tööpäevi kalendris", "21", true},
      {"Lühendatud päevi kalendris", "", true},
      {"Algnorm", "168:00", true},
      {"Algnorm 1", "168:00", false},
      {"Pühadeelne lühendus", "", true},
      {"Muud lühendused", "", true},
      {"Puhkused", "", true},
      {"Haiguslehed", "", true},
  };
  EXPECT_EQ(Lines(pane.Rows()), expected);
  int shown = 0;
  for (const TSubDPaneRow& r : pane.Rows()) shown += r.Visible;
  EXPECT_EQ(shown, 7);
}

TEST(NormPane, PartLoadShowsTheLoadedNormAndTheRangeIsClippedToTheAnnex) {
  PaneSession s;
  TSubDNormHModel pane(Rights(s), vix::lib::tfTime);
  // Olev at load 0,5 in March 2024: the base norm and its half.
  Focus olev(s, kOlev, 2024, 3);
  pane.Refresh(olev.cb);
  EXPECT_EQ(pane.LabKoormus().Text, QStringLiteral("Koormus: 0,50"));
  ASSERT_EQ(pane.Rows().size(), std::size_t{TSubDNormHModel::nrCount});
  const TSubDPaneRow& loaded = pane.Rows()[TSubDNormHModel::nrAlgnormKoormus];
  EXPECT_TRUE(loaded.Visible);
  EXPECT_EQ(loaded.Caption, QStringLiteral("Algnorm 0,5"));
  EXPECT_EQ(pane.Rows()[TSubDNormHModel::nrAlgnorm].Value, QStringLiteral("168:00"));
  EXPECT_EQ(loaded.Value, QStringLiteral("84:00"));
  // Mari's first annex ends on 15 March: its days are 1..15 March (11 working days).
  Focus mari(s, 3001, 2024, 3);
  pane.Refresh(mari.cb);
  EXPECT_EQ(pane.FirstDay(), Day(2024, 3, 1));
  EXPECT_EQ(pane.LastDay(), Day(2024, 3, 15));
  // Without a month or a row: all empty.
  Focus none(s, 3003, 2024, 13);
  pane.Refresh(none.cb);
  EXPECT_TRUE(pane.Rows().empty());
  EXPECT_EQ(pane.LabNHM(), TSubDLabel{});
  EXPECT_EQ(pane.LabNPH(), TSubDLabel{});
  pane.Refresh(TSubDetailsCallbacks{});
  EXPECT_TRUE(pane.Rows().empty());
}

TEST(PeriodPane, MonthCaptionsCarryTheYearAtTheTurnOfTheYear) {
  struct Case {
    int year, month, index, count;
    const char* caption;
  };
  const Case cases[] = {
      {2023, 11, 0, 3, "november"}, {2023, 12, 1, 3, "detsember 2023"}, {2024, 1, 2, 3, "jaanuar 2024"},
      {2024, 1, 0, 3, "jaanuar"},   {2024, 12, 11, 12, "detsember"},    {2024, 12, 0, 1, "detsember"},
      {2024, 3, 1, 3, "märts"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PeriodMonthCaption(c.year, c.month, c.index, c.count), QString::fromUtf8(c.caption))
        << c.year << '/' << c.month << " row " << c.index << " of " << c.count;
}

TEST(PeriodPane, ThreeMonthsFromNovemberWithTheShownMonthSelected) {
  PaneSession s;
  TSubDPerYHModel pane(Rights(s), vix::lib::tfTime, 255, 0);
  Focus olev(s, kOlev, 2023, 12);
  pane.Refresh(olev.cb);
  EXPECT_EQ(pane.LabInf1().Text, QStringLiteral("3: veebr; mai; aug; nov"));
  EXPECT_EQ(pane.LabInf2().Text, QStringLiteral("1. nov 2023 .. 31. jaan 2024"));
  ASSERT_EQ(pane.Rows().size(), 3U);
  QStringList captions;
  for (const TSubDPaneRow& r : pane.Rows()) {
    captions << r.Caption;
    ASSERT_EQ(r.Children.size(), 2U);
    EXPECT_EQ(r.Children[0].Caption, QStringLiteral("Töötunnid"));
    EXPECT_EQ(r.Children[1].Caption, QStringLiteral("Normtunnid"));
    // No month fulfils its norm: each is short of it, expanded and negative.
    EXPECT_TRUE(r.Expanded) << r.Caption.toStdString();
    EXPECT_TRUE(TSubDPerYHModel::IsNegative(r.Value)) << r.Value.toStdString();
  }
  EXPECT_EQ(captions, (QStringList{"november", "detsember 2023", "jaanuar 2024"}));
  EXPECT_FALSE(pane.Rows()[0].Selected);
  EXPECT_TRUE(pane.Rows()[1].Selected);
  EXPECT_FALSE(pane.Rows()[2].Selected);
  // November: 10 hours worked; each month's range is its part of the period.
  EXPECT_EQ(pane.Rows()[0].Children[0].Value, QStringLiteral("10:00"));
  EXPECT_EQ(pane.Rows()[1].Children[0].Value, QStringLiteral("0:00"));
  EXPECT_EQ(pane.Months()[2].Alates, Day(2024, 1, 1));
  EXPECT_EQ(pane.Months()[2].Kuni, Day(2024, 1, 31));
  // The overtime is the worked hours less the norm.
  const auto& nov = *pane.Months()[0].Yletunnid;
  EXPECT_EQ(nov.GetYletundeKokku(), 600 - nov.GetNormInfo()->GetNormtunnid());
  EXPECT_EQ(pane.Rows()[0].Children[1].Value,
            vix::lib::MinutesToText(nov.GetNormInfo()->GetNormtunnid(), vix::lib::tfTime));
}

TEST(PeriodPane, OneMonthPeriod) {
  PaneSession s;
  TSubDPerYHModel pane(Rights(s), vix::lib::tfTime, 255, 0);
  Focus ulle(s, kUlle, 2024, 3);
  pane.Refresh(ulle.cb);
  EXPECT_EQ(pane.LabInf1().Text, QStringLiteral("Ühekuuline periood"));
  EXPECT_EQ(pane.LabInf2().Text, QStringLiteral("1. märts 2024 .. 31. märts 2024"));
  ASSERT_EQ(pane.Rows().size(), 1U);
  EXPECT_EQ(pane.Rows()[0].Caption, QStringLiteral("märts"));
  EXPECT_TRUE(pane.Rows()[0].Selected);
  // Without a month: nothing.
  Focus none(s, kUlle, 1900, 3);
  pane.Refresh(none.cb);
  EXPECT_TRUE(pane.Rows().empty());
  EXPECT_EQ(pane.LabInf1(), TSubDLabel{});
}

TEST(BalancePane, VacationPeriodsAreConsecutiveDaysOfOneWorkType) {
  PaneSession s;
  TSubDPuhkuseSaldoModel pane;
  // Ülle: "Puhkus" on 3, 4 and 6 March, "Õppepuhkus" on 7 March.
  Focus ulle(s, kUlle, 2024, 3);
  pane.Refresh(ulle.cb);
  ASSERT_NE(pane.Balance(), nullptr);
  EXPECT_EQ(pane.LabInf1().Text, QStringLiteral("Algsaldo 01.01.2024: 0"));
  EXPECT_EQ(pane.LabInf2().Text, QStringLiteral("Lepingu päevi 91"));
  const std::vector<Line> expected = {
      {"Puhkus 03.03.2024 .. 04.03.2024", "2", true},
      {"Puhkus 06.03.2024", "1", true},
      {"Õppepuhkus 07.03.2024", "1", true},
  };
  EXPECT_EQ(Lines(pane.Rows()), expected);
}

TEST(BalancePane, PeriodsOfItemsOutOfOrderAndOfTwoWorkTypes) {
  PaneSession s;
  const auto puhkus = vix::opf::GetBOOf<TBOTooliik>(*s.dm, kPuhkus);
  const auto oppe = vix::opf::GetBOOf<TBOTooliik>(*s.dm, kOppepuhkus);
  const auto list = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
  const auto add = [&](vix::TIntDate day, const IBOTooliik& type) {
    auto item = vix::opf::NewBOOf<TBOGraafikuItem>(*s.dm);
    item->SetKuupaev(day);
    item->Tooliik.Set(type);
    list->Add(item);
  };
  // Given out of order; the day after a period but of another type opens a new one, and
  // so does the same type after a gap.
  add(Day(2024, 3, 4), puhkus);
  add(Day(2024, 3, 3), puhkus);
  add(Day(2024, 3, 5), oppe);
  add(Day(2024, 3, 6), oppe);
  add(Day(2024, 3, 8), oppe);
  const std::vector<TPuhkuseInfo> periods = PuhkusePerioodid(list);
  ASSERT_EQ(periods.size(), 3U);
  EXPECT_EQ(periods[0].Alates, Day(2024, 3, 3));
  EXPECT_EQ(periods[0].Kuni, Day(2024, 3, 4));
  EXPECT_EQ(periods[1].Tooliik, oppe);
  EXPECT_EQ(periods[1].Kuni, Day(2024, 3, 6));
  EXPECT_EQ(periods[2].Alates, Day(2024, 3, 8));
  EXPECT_TRUE(PuhkusePerioodid(nullptr).empty());
}

TEST(BalancePane, TheFirstLabelInItsThreeForms) {
  PaneSession s;
  TSubDPuhkuseSaldoModel pane;
  struct Case {
    int annex;
    const char* label;
  };
  // Olev's contract began in 2023: his balance continues the one computed at the end of
  // 2023 (28 days a year, a whole year counted, no vacation). Peep's rests on the balance
  // recorded on 1 February; Ülle's starts with her contract.
  const Case cases[] = {
      {kOlev, "Saldo 01.01.2024 ≈ 28,00"},
      {kPeep, "Saldo 01.02.2024 = 10,00"},
      {kUlle, "Algsaldo 01.01.2024: 0"},
  };
  for (const Case& c : cases) {
    Focus f(s, c.annex, 2024, 3);
    pane.Refresh(f.cb);
    EXPECT_EQ(pane.LabInf1().Text, QString::fromUtf8(c.label)) << c.annex;
  }
  // Without an owner: nothing.
  pane.Refresh(TSubDetailsCallbacks{});
  EXPECT_EQ(pane.LabInf1(), TSubDLabel{});
  EXPECT_TRUE(pane.Rows().empty());
}

}  // namespace
}  // namespace qor::test
