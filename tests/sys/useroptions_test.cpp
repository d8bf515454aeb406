// A user's options over a settings store: defaults, writes that remove keys, the identity
// lists, and the lists read back through a real database.
#include "model/useroptions.h"

#include <gtest/gtest.h>

#include <functional>

#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/errors.h"
#include "opf/persistentbo.h"
#include "schedule/userrights.h"
#include "support/dmsession.h"

namespace qor::test {
namespace {

using vix::opf::IAnyBOList;

const char* kSeed = R"sql(
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (300, 'Ööd', 0, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (301, 'Pühad', 0, 0, 'cvsGraafik');
INSERT INTO TAB_Margistus (UID, Name, Owner) VALUES (410, 'Punased', 7);
INSERT INTO TAB_Margistus (UID, Name, Owner) VALUES (411, 'Kollased', 7);
INSERT INTO TAB_Margistus (UID, Name, Owner) VALUES (412, 'Teise oma', 8);
INSERT INTO TAB_Tyyppaev (UID, Name) VALUES (520, 'Öine');
INSERT INTO TAB_Tyyppaev (UID, Name) VALUES (521, 'Hommik');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (630, 'Projekt');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (631, 'Objekt');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (302, 'Lisatasusumma', 0, 0, 'cvsLisatasu');
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (640, 'P1', 630);
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (641, 'O1', 631);
)sql";

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}
using Session = SessionOn<Db>;

std::vector<int> IDs(const IAnyBOList& list) {
  std::vector<int> ids;
  for (const auto& bo : list->Items())
    ids.push_back(std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo)->GetID());
  return ids;
}

IAnyBOList ListOfVars(Session& s, std::initializer_list<int> ids) {
  IAnyBOList list = TBOCalcVar::StaticClass().NewList();
  for (int id : ids) list->AddBO(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
  return list;
}

struct Fixture {
  Session s;
  std::shared_ptr<vix::lib::TSetupStore> store = std::make_shared<vix::lib::TSetupStore>();
  TUserOptions options{[this] { return std::static_pointer_cast<vix::lib::ISetupStore>(store); }, *s.dm, 7,
                       QStringLiteral("tööjaam")};
  std::shared_ptr<vix::lib::ISetupStore> Section() { return store->GetSubStore(QStringLiteral("UserOptions")); }
  IAnyBOList ListOf(int classID, std::initializer_list<int> ids) {
    IAnyBOList list = s.dm->CreateFilterFor(vix::opf::BOClassGUID(classID))->GetElementTypeData().NewList();
    for (int id : ids) {
      vix::opf::IBaseBO bo;
      s.dm->GetBO(vix::opf::BOClassGUID(classID), id, bo);
      list->AddBO(bo);
    }
    return list;
  }
};

TEST(UserOptions, DefaultsAndWritesThatRemoveTheirKey) {
  Fixture f;
  TUserOptions& o = f.options;
  EXPECT_EQ(o.TimeFmt(), 0);
  EXPECT_EQ(o.GrFF(), QStringLiteral("Arial"));
  EXPECT_EQ(o.GrFS(), 8);
  EXPECT_EQ(o.GrNVBC(), kColorNone);
  EXPECT_EQ(o.GISe(), QStringLiteral("; "));
  EXPECT_EQ(o.GTSe(), QStringLiteral(".."));
  EXPECT_EQ(o.clNN(), 255);
  EXPECT_EQ(o.clPE(), 0xFF0000);
  EXPECT_EQ(o.clNV(), 0x8000);
  EXPECT_EQ(o.clPyB(), kColorDefault);
  EXPECT_TRUE(o.cmlTPGC());
  EXPECT_TRUE(o.AutoHideNHM());
  EXPECT_FALSE(o.AutoHidePH());

  // Each write: what the option reads back and whether its key is left in the store.
  struct Case {
    const char* key;
    std::function<void()> write;
    std::function<bool()> readsBack;
    bool stored;
  } cases[] = {
      {"GrFS", [&] { o.SetGrFS(4); }, [&] { return o.GrFS() == 6; }, true},
      {"AutoHideNHM", [&] { o.SetAutoHideNHM(false); }, [&] { return !o.AutoHideNHM(); }, true},
      {"AutoHideNHM", [&] { o.SetAutoHideNHM(true); }, [&] { return o.AutoHideNHM(); }, false},
      {"AutoHidePH", [&] { o.SetAutoHidePH(true); }, [&] { return o.AutoHidePH(); }, true},
      {"AutoHidePH", [&] { o.SetAutoHidePH(false); }, [&] { return !o.AutoHidePH(); }, false},
      {"DEC", [&] { o.SetDEC(false); }, [&] { return !o.DEC(); }, false},
      {"GISD", [&] { o.SetGISD(false); }, [&] { return !o.GISD(); }, true},
      {"clPyB", [&] { o.SetclPyB(0x123456); }, [&] { return o.clPyB() == 0x123456; }, true},
      {"clPyB", [&] { o.SetclPyB(kColorDefault); }, [&] { return o.clPyB() == kColorDefault; }, false},
      {"TimeFmt", [&] { o.SetTimeFmt(1); }, [&] { return o.TimeFmt() == 1; }, true},
  };
  for (const Case& c : cases) {
    c.write();
    EXPECT_TRUE(c.readsBack()) << c.key;
    EXPECT_EQ(f.Section()->GetValueKinds(QString::fromLatin1(c.key)) != 0, c.stored) << c.key;
  }
  f.Section()->SetInteger(QStringLiteral("GrFS"), 3);
  EXPECT_EQ(o.GrFS(), 6);

  // The viewers live in this computer's section, trimmed; another computer does not see them.
  o.SetPDFView(QStringLiteral("  evince  "));
  EXPECT_EQ(o.PDFView(), QStringLiteral("evince"));
  EXPECT_EQ(f.store->GetSubStore(QStringLiteral("PC.tööjaam"))->GetString(QStringLiteral("PDFView"), {}),
            QStringLiteral("evince"));
  TUserOptions elsewhere([&f] { return std::static_pointer_cast<vix::lib::ISetupStore>(f.store); }, *f.s.dm, 7, {});
  EXPECT_EQ(elsewhere.PDFView(), QString());
  elsewhere.SetHTMView(QStringLiteral("firefox"));
  EXPECT_TRUE(f.store->HasSubStore(QStringLiteral("PC.nemo")));
}

TEST(UserOptions, IdentityListFormat) {
  EXPECT_EQ(PackIdentityList({}), QByteArray("\0\0\0\0", 4));
  EXPECT_EQ(PackIdentityList({1, 0x01020304}), QByteArray("\2\0\0\0\1\0\0\0\4\3\2\1", 12));
  EXPECT_EQ(UnpackIdentityList(QByteArray("\2\0\0\0\1\0\0\0\4\3\2\1", 12)), (std::vector<int>{1, 0x01020304}));
  // A count larger than the value holds yields what is there; a short value nothing.
  EXPECT_EQ(UnpackIdentityList(QByteArray("\3\0\0\0\5\0\0\0", 8)), std::vector<int>{5});
  EXPECT_TRUE(UnpackIdentityList(QByteArray("\1\0", 2)).empty());
}

TEST(UserOptions, ListsThroughTheDatabase) {
  Fixture f;
  TUserOptions& o = f.options;
  // No sum columns stored: the calculated variable 1.
  EXPECT_EQ(IDs(o.SumCols()), std::vector<int>{1});
  EXPECT_TRUE(IDs(o.SumList()).empty());
  // Stored order kept; a deleted variable skipped; the cache dropped on write.
  f.Section()->SetBinary(QStringLiteral("SumList"), PackIdentityList({301, 999, 300}));
  EXPECT_TRUE(IDs(o.SumList()).empty());  // cached until cleared or written
  o.Clear();
  EXPECT_EQ(IDs(o.SumList()), (std::vector<int>{301, 300}));
  o.SetSumList(f.ListOf(cid::IBOCalcVariable, {300, 301}));
  EXPECT_EQ(IDs(o.SumList()), (std::vector<int>{300, 301}));
  o.SetSumCols(f.ListOf(cid::IBOCalcVariable, {300}));
  EXPECT_EQ(IDs(o.SumCols()), std::vector<int>{300});

  // Markings: only the user's own, in stored order; a count alone gives none.
  EXPECT_EQ(o.ActiveMarkings(), nullptr);
  f.Section()->SetBinary(QStringLiteral("AMup"), PackIdentityList({}));
  EXPECT_EQ(o.ActiveMarkings(), nullptr);
  f.Section()->SetBinary(QStringLiteral("AMup"), PackIdentityList({411, 412, 410}));
  EXPECT_EQ(IDs(o.ActiveMarkings()), (std::vector<int>{411, 410}));
  o.SetActiveMarkings(nullptr);
  EXPECT_EQ(o.ActiveMarkings(), nullptr);

  // Typical days by name, one stored day still a list.
  EXPECT_EQ(o.MenuTypicalDays(), nullptr);
  o.SetMenuTypicalDays(f.ListOf(cid::IBOTyyppaev, {520}));
  EXPECT_EQ(IDs(o.MenuTypicalDays()), std::vector<int>{520});
  o.SetMenuTypicalDays(f.ListOf(cid::IBOTyyppaev, {520, 521}));
  EXPECT_EQ(IDs(o.MenuTypicalDays()), (std::vector<int>{521, 520}));
  o.SetMenuTypicalDays(f.ListOf(cid::IBOTyyppaev, {}));
  EXPECT_FALSE(o.IdentityArray("cmlTyypP"));

  // Analytics classes: none stored is every class; an empty list stores 0 and allows none.
  EXPECT_EQ(o.AllowedAnalyticsClasses(), nullptr);
  o.SetAllowedAnalyticsClasses(f.ListOf(cid::IBOAnalyytikaKlass, {}));
  EXPECT_EQ(*o.IdentityArray("grAK"), std::vector<int>{0});
  ASSERT_NE(o.AllowedAnalyticsClasses(), nullptr);
  EXPECT_TRUE(IDs(o.AllowedAnalyticsClasses()).empty());
  o.SetAllowedAnalyticsClasses(f.ListOf(cid::IBOAnalyytikaKlass, {631}));
  EXPECT_EQ(IDs(o.AllowedAnalyticsClasses()), std::vector<int>{631});
  o.SetAllowedAnalyticsClasses(nullptr);
  EXPECT_EQ(o.AllowedAnalyticsClasses(), nullptr);
}

// The lists that limit what a user may pick or that the user owns, through the database.
TEST(UserRightsLists, AllowedAndOwnListsThroughTheDatabase) {
  Fixture f;
  auto contains = [](const IAnyBOList& list, int id) {
    const auto ids = IDs(list);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  TUserRights seesExtraPay(false, 1U << rfLisatasudeNagemine, 0, {});
  EXPECT_EQ(seesExtraPay.AllowedCalcVariables(*f.s.dm), nullptr);
  TUserRights plain(false, 0, 0, {});
  const IAnyBOList vars = plain.AllowedCalcVariables(*f.s.dm);
  EXPECT_TRUE(contains(vars, 300));
  EXPECT_FALSE(contains(vars, 302));

  EXPECT_EQ(TUserRights::AllowedAnalyticsCodes(*f.s.dm, f.ListOf(cid::IBOAnalyytikaKlass, {})), nullptr);
  EXPECT_EQ(IDs(TUserRights::AllowedAnalyticsCodes(*f.s.dm, f.ListOf(cid::IBOAnalyytikaKlass, {631}))),
            std::vector<int>{641});
  const IAnyBOList every = TUserRights::AllowedAnalyticsCodes(*f.s.dm, nullptr);
  EXPECT_TRUE(contains(every, 640) && contains(every, 641));

  EXPECT_EQ(IDs(TUserRights::OwnMarkings(*f.s.dm, 7)), (std::vector<int>{411, 410}));  // by name
  EXPECT_TRUE(IDs(TUserRights::OwnGroupings(*f.s.dm, 7)).empty());
  EXPECT_TRUE(IDs(TUserRights::OwnRoutines(*f.s.dm, 7)).empty());
}

// The user object keeps its options in its settings stream: written with the user, read
// back in the next session; a role's shown fields are stored as member names.
TEST(UserOptions, OptionsSurviveAUserSaveAndTheRoleKeepsItsFields) {
  {
    Session s;
    auto user = s.dm->CurrentUser();
    user->Options().SetGrFS(11);
    user->Options().SetAutoHideNHM(false);
    user->Options().SetSumList(ListOfVars(s, {301}));
    user->Save();
  }
  {
    Session s;
    auto user = s.dm->CurrentUser();
    EXPECT_EQ(user->Options().GrFS(), 11);
    EXPECT_FALSE(user->Options().AutoHideNHM());
    EXPECT_EQ(IDs(user->Options().SumList()), std::vector<int>{301});
  }
  Session s;
  const TUserRights admin = RightsOf(*s.dm->CurrentUser());
  EXPECT_TRUE(admin.IsAdmin());
  auto role = std::make_shared<TBOSysUserRole>();
  EXPECT_EQ(role->TootajaValjad().bits(), (1U << 21) - 1);  // nothing stored: every field
  role->SetTootajaValjad({coltNimi});
  EXPECT_EQ(role->opf_Valjad(), QByteArray("coltNimi"));
  role->SetTootajaValjad({coltNimi, coltAllyksus});
  EXPECT_EQ(role->opf_Valjad(), QByteArray("coltNimi,coltAllyksus"));
  EXPECT_EQ(role->TootajaValjad(), (TToolepinguAndmevaljad{coltNimi, coltAllyksus}));
}

// A user's save writes whatever its state: the settings held are written even when nothing
// marked the user changed (here the row lost them meanwhile).
TEST(UserObject, AnUnchangedUserStillWritesItsSettings) {
  {
    Session s;
    s.dm->CurrentUser()->Options().SetGrFS(13);
    s.dm->CurrentUser()->Save();
  }
  Session s;
  auto user = s.dm->CurrentUser();
  ASSERT_EQ(user->Options().GrFS(), 13);
  Db().execute(QStringLiteral("UPDATE SYS_User SET Setup = NULL WHERE UID = %1").arg(user->GetID()));
  user->Save();
  EXPECT_EQ(Session().dm->CurrentUser()->Options().GrFS(), 13);
}

// A role's findings in order; role 1, the administrator's, is never saved.
TEST(RoleObject, Validation) {
  Session s;
  auto role = vix::opf::NewBOOf<TBOSysUserRole>(*s.dm);
  role->opf_URFlags.Set(2);  // enters extra pay without seeing it
  EXPECT_EQ(Findings(*role), (QStringList{QStringLiteral("0|Name|Nimi peab olema määratud"),
                                          QStringLiteral("0|Name|Rolli nimi peab olema määratud"),
                                          QStringLiteral("0|LisatasudeNagemine|Lisatasude sisestamiseks peab omama "
                                                         "õigust neid ka näha")}));
  role->Name.Set(QStringLiteral("Sisestaja"));
  role->opf_URFlags.Set(3);
  EXPECT_TRUE(Findings(*role).isEmpty());

  auto admin = vix::opf::GetBOOf<TBOSysUserRole>(*s.dm, 1);
  admin->GrEditDays.Set(5);
  EXPECT_EQ(Findings(*admin), QStringList{QStringLiteral("1|ID|Rolli Administraator ei tohi muuta")});
  EXPECT_THROW(admin->Save(), vix::opf::EBOError);
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT GED FROM SYS_Role WHERE UID = 1")), 0);
}

// A user's findings and the clone for a new user.
TEST(UserObject, ValidationAndCloneForANewUser) {
  Session s;
  auto admin = s.dm->CurrentUser();
  auto role = vix::opf::NewBOOf<TBOSysUserRole>(*s.dm);
  role->Name.Set(QStringLiteral("Planeerija"));
  auto user = vix::opf::NewBOOf<TBOSysUser>(*s.dm);
  EXPECT_EQ(Findings(*user), (QStringList{QStringLiteral("0|Role|Roll peab olema määratud"),
                                          QStringLiteral("0|UserName|Kasutajanimi peab olema määratud"),
                                          QStringLiteral("0|Password|Uue kasutaja parool peab olema määratud")}));
  user->Role.Set(admin->Role());
  user->UserName.Set(QStringLiteral("MARI"));
  user->Password.Set(QStringLiteral(" salane "));
  EXPECT_EQ(Findings(*user),
            (QStringList{QStringLiteral("1|Role|Ei saa omistada kasutajale rolli ") + admin->Role()->Name(),
                         QStringLiteral("1|Password|Parool ei tohi alata ega lõppeda tühikuga")}));
  EXPECT_EQ(user->Password.Raw(), QStringLiteral(" salane "));  // never trimmed
  user->Role.Set(role);
  user->Password.Set(QStringLiteral("salane"));
  EXPECT_TRUE(Findings(*user).isEmpty());

  // The clone keeps role, static list and a one-condition visibility filter; not the name,
  // the password or the settings.
  user->StaticFilterID.Set(0);
  user->opf_Filter.Set(QByteArray("one condition"));
  user->opf_Seaded.Set(QByteArray("settings"));
  auto clone = std::dynamic_pointer_cast<TBOSysUser>(user->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->Role(), role);
  EXPECT_EQ(clone->opf_Filter(), QByteArray("one condition"));
  EXPECT_TRUE(clone->UserName().isEmpty());
  EXPECT_TRUE(clone->Password.Raw().isEmpty());
  EXPECT_TRUE(clone->opf_Seaded().isEmpty());
}

}  // namespace
}  // namespace qor::test
