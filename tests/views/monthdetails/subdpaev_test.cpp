// The day pane under the details panel without its widget, over a database of its own: the
// time label by work type kind, the labels, hints and remarks, the analytics grouped and
// flat, the extra pays of the day with their rights, and editing and deleting them.
#include "views/monthdetails/subdpaev.h"

#include <gtest/gtest.h>

#include "model/sysbo.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/userrights.h"
#include "support/expect_throw.h"
#include "support/scriptedquestions.h"
#include "support/shorthand.h"
#include "views/monthdetails/daypanefixture.h"

namespace qor::test {
namespace {

using vix::test::Day;

using Session = DayPaneSession;

// The pane's model on the annex's row, with the item `itemID` (none for 0) and the focused
// date; the user's role with the two extra-pay rights given.
struct Pane {
  explicit Pane(Session& s, int itemID, vix::TIntDate date, bool see = true, bool enter = true) {
    auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
    auto role = std::dynamic_pointer_cast<TBOSysUserRole>(user->Role());
    role->SetLisatasudeNagemine(see);
    role->SetLisatasudeSisestamine(enter);
    row = vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, 3001);
    if (itemID) item = vix::opf::GetBOOf<TBOGraafikuItem>(*s.dm, itemID);
    cb.OnGetFocusedRow = [this] { return row; };
    cb.OnGetCurrentItem = [this] { return item; };
    cb.OnGetFocusedDate = [date] { return date; };
    model = std::make_unique<TSubDPaevModel>(cb, RightsOf(*user), questions, vix::lib::tfTime);
    model->Refresh();
  }
  QStringList PayTexts(int column) const {
    QStringList out;
    for (const TDayExtraPayRow& r : model->ExtraPays())
      out << (column == 0 ? r.Tasuliik : column == 1 ? r.Summa : r.Tunnid);
    return out;
  }
  static QStringList Captions(const std::vector<TDayAnalNode>& nodes) {
    QStringList out;
    for (const TDayAnalNode& n : nodes) {
      out << n.Caption;
      if (!n.Children.empty()) out << "[" + Captions(n.Children).join(u',') + "]";
    }
    return out;
  }
  vix::opf::IBaseBO row;
  IBOGraafikuItem item;
  TSubDetailsCallbacks cb;
  ScriptedQuestions questions;
  std::unique_ptr<TSubDPaevModel> model;
};

int PaysOn(vix::TIntDate date) {
  return DayPaneDb().queryInt(
      QStringLiteral("SELECT COUNT(*) FROM TAB_Lisatasu WHERE Tooleping = 2001 AND Kuupaev = :D"), {{u"D", date}});
}

TEST(DayPane, TheTimeLabelFollowsTheWorkTypesKind) {
  Session s;
  struct Case {
    int item;
    const char16_t* text;
  } cases[] = {
      {5001, u"T 5. märts, 22:00 .. 6. märts 06:00"},  // ends the next day
      {5002, u"N 7. märts"},                           // vacation: the date only
      {5003, u"R 8. märts"},                           // sickness
      {5004, u"L 9. märts"},                           // suspension
      {5005, u"P 10. märts, 08:00 .. 16:00"},          // a business trip has times
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Pane p(s, c.item, vix::NoDate);
    EXPECT_EQ(p.model->TimeText, vix::test::s(c.text));
    EXPECT_TRUE(p.model->TimeBold);
  }
  // Without an item: the focused date with the year, not bold; nothing without a date.
  Pane day(s, 0, Day(2024, 3, 12));
  EXPECT_EQ(day.model->TimeText, QStringLiteral("T 12. märts 2024"));
  EXPECT_FALSE(day.model->TimeBold);
  EXPECT_EQ(day.model->WorkType, QString());
  Pane none(s, 0, vix::NoDate);
  EXPECT_EQ(none.model->TimeText, QString());
  EXPECT_TRUE(none.model->ExtraPays().empty());
}

TEST(DayPane, ShowsTheItemsLabelsHintsRemarksAndAnalytics) {
  Session s;
  Pane p(s, 5001, Day(2024, 3, 5));
  TSubDPaevModel& m = *p.model;
  EXPECT_EQ(m.WorkType, QStringLiteral("Öö"));
  EXPECT_EQ(m.WorkTypeHint, QStringLiteral("Tööliik: Öö"));
  EXPECT_EQ(m.Subunit, QStringLiteral("Ladu"));
  EXPECT_EQ(m.SubunitHint, QStringLiteral("Allüksus: Ladu"));
  EXPECT_EQ(m.PayType, QStringLiteral("Põhipalk"));
  EXPECT_EQ(m.PayTypeHint, QStringLiteral("Tasuliik: Põhipalk"));
  EXPECT_EQ(m.Remarks, QStringLiteral("Võtmed valvurilt"));
  EXPECT_TRUE(m.RemarksBold);
  // Grouped: the classes in order of their first code, each with its codes; flat: the codes.
  EXPECT_EQ(Pane::Captions(m.Analytics()), (QStringList{"Projekt", "[P1,P2]", "Objekt", "[O1]"}));
  m.SetGroupAnal(false);
  EXPECT_EQ(Pane::Captions(m.Analytics()), (QStringList{"P1", "O1", "P2"}));
  // An item without subunit, pay type, codes or remarks leaves them empty and the title normal.
  Pane plain(s, 5005, vix::NoDate);
  EXPECT_EQ(plain.model->Subunit, QString());
  EXPECT_EQ(plain.model->SubunitHint, QString());
  EXPECT_EQ(plain.model->PayType, QString());
  EXPECT_EQ(plain.model->Remarks, QString());
  EXPECT_FALSE(plain.model->RemarksBold);
  EXPECT_TRUE(plain.model->Analytics().empty());
}

TEST(DayPane, ListsTheExtraPaysOfTheItemsDayByRight) {
  Session s;
  Pane p(s, 5001, Day(2024, 3, 12));  // the item's date wins over the focused one
  EXPECT_EQ(p.model->Date(), Day(2024, 3, 5));
  EXPECT_EQ(p.PayTexts(0), (QStringList{"Õhtutasu", "Ööboonus"}));
  EXPECT_EQ(p.PayTexts(1), (QStringList{"12,50", "3,00"}));
  EXPECT_EQ(p.PayTexts(2), (QStringList{"1:30", ""}));
  EXPECT_EQ(p.model->ExtraPayTitle(true), QStringLiteral("Lisatasud"));
  EXPECT_EQ(p.model->ExtraPayTitle(false), QStringLiteral("Lisatasud (2)"));
  // Without an item the focused date's.
  Pane day(s, 0, Day(2024, 3, 10));
  EXPECT_EQ(day.PayTexts(0), QStringList{"Ööboonus"});
  // Seeing extra pays is a right; entering them another.
  Pane blind(s, 5001, vix::NoDate, false, false);
  EXPECT_FALSE(blind.model->ShowsExtraPays());
  EXPECT_TRUE(blind.model->ExtraPays().empty());
  Pane viewer(s, 5001, vix::NoDate, true, false);
  EXPECT_TRUE(viewer.model->ShowsExtraPays());
  EXPECT_FALSE(viewer.model->EditsExtraPays());
  EXPECT_EQ(viewer.model->ExtraPays().size(), 2U);
  EXPECT_TRUE(p.model->EditsExtraPays());
}

TEST(DayPane, DeletesAnExtraPayOnlyAfterTheQuestion) {
  Session s;
  Pane p(s, 5002, vix::NoDate);
  ASSERT_EQ(p.model->ExtraPays().size(), 1U);
  int changed = 0;
  p.model->OnExtraPaysChanged = [&] { ++changed; };
  // No (the default) changes nothing.
  p.model->DeletePay(0);
  const QString question =
      QStringLiteral("Kas soovid töötaja Anu Aas lisatasu \"07.03.2024 Õhtutasu 7,00\" kustutada?");
  EXPECT_EQ(p.questions.confirmsDefaultNo, QStringList{question});
  EXPECT_EQ(p.model->ExtraPays().size(), 1U);
  EXPECT_EQ(PaysOn(Day(2024, 3, 7)), 1);
  // Yes deletes it and reloads the day.
  p.questions.answer = true;
  p.model->DeletePay(0);
  EXPECT_TRUE(p.model->ExtraPays().empty());
  EXPECT_EQ(p.model->ExtraPayTitle(false), QStringLiteral("Lisatasud (0)"));
  EXPECT_EQ(PaysOn(Day(2024, 3, 7)), 0);
  EXPECT_EQ(changed, 1);
  // Without the right to enter extra pays nothing is asked.
  Pane viewer(s, 5001, vix::NoDate, true, false);
  viewer.model->DeletePay(0);
  EXPECT_TRUE(viewer.questions.confirmsDefaultNo.isEmpty());
}

TEST(DayPane, EditsAnExtraPayAndReadsItAgainWhenCancelled) {
  Session s;
  Pane p(s, 5005, vix::NoDate);
  ASSERT_EQ(p.PayTexts(1), QStringList{"5,00"});
  EXPECT_THROW_MSG(p.model->EditPay(0), vix::Exception, "Muuda lisatasu: waits on the extra-pay editor");
  // Cancelled after a change: the pay is read again.
  p.model->EditExtraPay = [](const IBOLisatasu& pay) {
    pay->Summa.Set(vix::Currency::fromRaw(90000));
    return false;
  };
  p.model->EditPay(0);
  EXPECT_EQ(p.PayTexts(1), QStringList{"5,00"});
  // Saved: the list shows the new amount.
  p.model->EditExtraPay = [](const IBOLisatasu& pay) {
    pay->Summa.Set(vix::Currency::fromRaw(90000));
    pay->Tunnid.Set(45);
    pay->Save();
    return true;
  };
  p.model->EditPay(0);
  EXPECT_EQ(p.PayTexts(1), QStringList{"9,00"});
  EXPECT_EQ(p.PayTexts(2), QStringList{"0:45"});
  // Outside the list nothing happens.
  p.model->EditExtraPay = [](const IBOLisatasu&) -> bool { throw vix::Exception(QStringLiteral("not expected")); };
  p.model->EditPay(3);
}

}  // namespace
}  // namespace qor::test
