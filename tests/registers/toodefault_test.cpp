// A user's entry defaults: their text, their save and load with analytics codes, and the
// set a user starts from.
#include <gtest/gtest.h>

#include "dm/managers.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "schedule/botoodefault.h"
#include "userregs.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::UserSession;

// The text joins the names of the parts that are set and not ignored with " | ". With ggpfIgnore
// on the subunit, Ladu is left out although the object is there, and with both flags active but no
// objects the text is empty. The three other flag values used here do not change the wording.
TEST(TooDefault, DefaultsText) {
  UserSession s;
  struct {
    TGrGenerParamFlag yksusFlag;
    int allyksus;
    TGrGenerParamFlag tasuFlag;
    int tasuliik;
    const char* text;
  } cases[] = {
      {ggpfReplace, test::kLadu, ggpfDefault, test::kPohipalk, "Ladu | Põhipalk"},
      {ggpfIgnore, test::kLadu, ggpfDefault, test::kPohipalk, "Põhipalk"},
      {ggpfAdd, test::kLadu, ggpfIgnore, test::kPohipalk, "Ladu"},
      {ggpfReplace, 0, ggpfAdd, 0, ""},
      {ggpfIgnore, 0, ggpfDefault, test::kLisatasu, "Lisatasu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto set = NewBOOf<TBOTooDefaultSetup>(*s.dm);
    set->YksusFlag.Set(c.yksusFlag);
    set->TasuFlag.Set(c.tasuFlag);
    // A zero in the table means no object: the reference is left unset instead of being looked up
    // by id 0.
    if (c.allyksus) set->Allyksus.Set(GetBOOf<TBOAllyksus>(*s.dm, c.allyksus));
    if (c.tasuliik) set->Tasuliik.Set(GetBOOf<TBOTasuliik>(*s.dm, c.tasuliik));
    EXPECT_EQ(set->GetDefaultsText().toStdString(), c.text);
    EXPECT_TRUE(test::Findings(*set).isEmpty());
  }
}

// Ids are sorted as text, so the comparison does not depend on the order in which the list holds
// or loads the codes.
QString Codes(TBOTooDefaultSetup& set) {
  QStringList ids;
  for (int i = 0; i < set.GetItemAnalyytika()->GetCount(); ++i)
    ids << QString::number(set.GetItemAnalyytika()->GetItem(i)->GetID());
  ids.sort();
  return ids.join(u',');
}

// Only the id passes from one session to the next. The values compared in the second and third
// sessions therefore come from the stored rows, not from the object that was filled in.
TEST(TooDefault, SavedAndLoadedWithAnalyticsCodes) {
  int id = 0;
  {
    UserSession s;
    auto set = NewBOOf<TBOTooDefaultSetup>(*s.dm);
    set->User.Set(s.dm->CurrentUser());
    set->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, test::kToo));
    set->Tasuliik.Set(GetBOOf<TBOTasuliik>(*s.dm, test::kPohipalk));
    // Minutes from midnight and a length in minutes: 480 is 08:00, and 240 more end at 12:00.
    set->AlgMinut.Set(480);
    set->Kestus.Set(240);
    set->TasuFlag.Set(ggpfReplace);
    set->AnalFlag.Set(ggpfAdd);
    set->GetItemAnalyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, test::kKood1));
    set->GetItemAnalyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, test::kKood2));
    set->Save();
    id = set->GetID();
    ASSERT_NE(id, 0);
  }
  {
    UserSession s;
    auto set = GetBOOf<TBOTooDefaultSetup>(*s.dm, id);
    EXPECT_EQ(set->User()->GetID(), 1);
    EXPECT_EQ(set->Tooliik()->GetID(), test::kToo);
    EXPECT_EQ(set->AlgMinut(), 480);
    EXPECT_EQ(set->Kestus(), 240);
    EXPECT_EQ(set->TasuFlag(), ggpfReplace);
    EXPECT_EQ(set->AnalFlag(), ggpfAdd);
    // YksusFlag was not set before the save, so this is the value a new set starts with, carried
    // through the database.
    EXPECT_EQ(set->YksusFlag(), ggpfIgnore);
    EXPECT_EQ(Codes(*set), QStringLiteral("321,322"));
    set->TasuFlag.Set(ggpfReplace);  // the same value: not changed
    EXPECT_EQ(set->GetState(), boData);
    set->GetItemAnalyytika()->Remove(GetBOOf<TBOAnalyytikaKood>(*s.dm, test::kKood1));
    set->Save();
    // the user's set is the stored one
    EXPECT_EQ(s.dm->ScheduleManager()->GetUserTooDefaults(s.dm->CurrentUser()), set);
  }
  UserSession s;
  EXPECT_EQ(Codes(*GetBOOf<TBOTooDefaultSetup>(*s.dm, id)), QStringLiteral("322"));
  // Counting the rows directly shows that removing a code deleted its link row, and that the link
  // to 322 stayed.
  EXPECT_EQ(test::UserDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM SYS_UserTooDefAnal WHERE TooDef = :T"),
                                    {{u"T", id}}),
            1);
}

// A user without a stored set gets a new one. Exactly one permitted subunit becomes the default
// with ggpfReplace; with two there is no single choice, so the subunit stays empty and its flag is
// ggpfIgnore.
TEST(TooDefault, NewSetOfAUserWithOneSubunit) {
  UserSession s;
  auto mari = GetBOOf<TBOSysUser>(*s.dm, test::kMari);
  test::UserDb().execute(QStringLiteral("INSERT INTO SYS_UserAY (UserID, Allyksus) VALUES (17, 300)"));
  auto one = s.dm->ScheduleManager()->GetUserTooDefaults(mari);
  EXPECT_EQ(one->GetState(), boNew);
  EXPECT_EQ(one->User(), mari);
  ASSERT_NE(one->Allyksus(), nullptr);
  EXPECT_EQ(one->Allyksus()->GetID(), test::kLadu);
  EXPECT_EQ(one->YksusFlag(), ggpfReplace);
  EXPECT_EQ(one->GetDefaultsText(), QStringLiteral("Ladu"));

  // The first set was not saved, so the second call builds another one and has to read the user's
  // subunits again to notice this row.
  test::UserDb().execute(QStringLiteral("INSERT INTO SYS_UserAY (UserID, Allyksus) VALUES (17, 301)"));
  auto two = s.dm->ScheduleManager()->GetUserTooDefaults(mari);
  EXPECT_EQ(two->Allyksus(), nullptr);
  EXPECT_EQ(two->YksusFlag(), ggpfIgnore);
}

}  // namespace
}  // namespace qor
