// The calculated-variable builder's kind rules and what its OK writes, and the register's
// list and rights, without their windows, over a real database.
#include "views/filters/calcvarbuilder.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/bocalcvar.h"
#include "model/botnhmeetod.h"
#include "model/filtertlepnode.h"
#include "opf/dm.h"
#include "opf/filternode.h"
#include "schedule/userrights.h"
#include "support/expect_throw.h"
#include "views/filters/personsfixture.h"

namespace qor {
namespace {

using namespace vix::opf;

// Short alias for the expected masks: listed members become one integer, so masks can be compared
// whole and joined with |.
constexpr auto Bits = FilterBitsOf;

// A leaf condition: the annex's code equals `code`. The rules tested here look at whether a
// condition is present, so one such leaf is enough.
IFilterNodePtr AnnexCode(const char* code) {
  return std::make_shared<TTootajaFilterNode>(fmoLepLisa, TVariant(QString::fromUtf8(code)), ftoEq, fopKood);
}

TBuildFilterModel OneCondition() {
  TBuildFilterModel conditions;
  conditions.Add(AnnexCode("L-1"));
  return conditions;
}

// Holds the session that builds variables and, in `back`, the one that reads them again. The hour
// kinds are loaded once, so an index into `hourKinds` means the same kind for the whole test.
struct CalcVarDb {
  test::PersonsSession s;
  IAnyBOList hourKinds;
  std::unique_ptr<test::PersonsSession> back;
  CalcVarDb() {
    for (const char* name : {"Päevatunnid", "Öötunnid"}) {
      auto kind = NewBOOf<TBOTootundideLiik>(*s.dm);
      // The suffix is the fixture's address modulo 100000, which varies names and codes between
      // fixtures on one database. With the remainder 12345 the first kind is "Päevatunnid12345"
      // with the code "Pä12345".
      kind->Name.Set(QString::fromUtf8(name) + QString::number(qintptr(this) % 100000));
      kind->Kood.Set(QString::fromUtf8(name).left(2) + QString::number(qintptr(this) % 100000));
      kind->Save();
    }
    // Loaded after both saves, so items 0 and 1, which the tests use, exist.
    hourKinds = s.dm->GetAllBOs(BOClassGUID(23));
  }
  // Finds the position in the offered list, which is not the enum value: extra pay has the value 8
  // but stands at index 4. Returns -1 for a kind that is not offered.
  int KindIndexOf(const TCalcVarBuilderRules& r, TCalcVarKind kind) {
    for (std::size_t i = 0; i < r.Kinds().size(); ++i)
      if (r.Kinds()[i].Kind == kind) return int(i);
    return -1;
  }
  // Builds a new variable of `kind`, saves it and reads it back in a new session.
  IBOCalcVariable BuildAndReadBack(TCalcVarKind kind, bool pyhad, int hourKind, const QString& name) {
    auto var = NewBOOf<TBOCalcVar>(*s.dm);
    TCalcVarBuilderRules r(var, hourKinds, true, false);
    r.Name = name;
    r.Kood = name.left(3);
    // The kind goes first because it decides whether the holiday box is shown, and SetPyhad
    // ignores a hidden box.
    r.SetKindIndex(KindIndexOf(r, kind));
    r.SetPyhad(pyhad);
    // Set even when the kind hides the list, so that Write has to leave the hour kind out by
    // itself.
    r.HourKindIndex = hourKind;
    EXPECT_TRUE(r.OKAllowed(OneCondition()));
    // Write only fills the variable's fields; the caller saves it, as the next line does.
    r.Write(OneCondition().BuildExpression());
    var->Save();
    // Assigning ends the session of an earlier call, so finish with one returned variable before
    // asking for the next.
    back = std::make_unique<test::PersonsSession>();  // reads from the database
    return GetBOOf<TBOCalcVar>(*back->dm, var->GetID());
  }
};

TEST(CalcVarBuilder, KindsAndTheirConditions) {
  const QStringList all{"tunnid", "graafiku elementide arv", "vahetuste arv", "kuupäevade arv", "lisatasude summa"};
  std::vector<int> values;
  QStringList captions;
  for (const auto& k : CalcVarKinds(true)) {
    captions << k.Caption;
    values.push_back(k.Kind);
  }
  EXPECT_EQ(captions, all);
  // Captions and values are compared in order because the combo's index is the position in this
  // list. The values jump from 3 to 8, so an index must not be cast to a kind.
  EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 8}));
  EXPECT_EQ(CalcVarKinds(false).size(), 4u);  // no extra pay without the right to see it

  // The objects that hours, item counts and shift counts share. Date counts add the day, while
  // extra pay keeps just the annex and the extra pay itself.
  const auto schedule = Bits({fmoLepLisa, fmoGrItem, fmoGrVahetus, fmoGrToo, fmoLisatasu});
  EXPECT_EQ(CalcVarMainObjects(cvkRaha), Bits({fmoLepLisa, fmoLisatasu}));
  EXPECT_EQ(CalcVarMainObjects(cvkDateCount), schedule | Bits({fmoPaev}));
  for (TCalcVarKind k : {cvkMinutes, cvkItemCount, cvkRootCount}) EXPECT_EQ(CalcVarMainObjects(k), schedule);

  const auto item = Bits({fopAlates, fopKuni, fopAllyksus, fopTooliik, fopTasuliik, fopAnalyytika, fopAnnabTooH,
                          fopVotabNormH, fopYleH, fopTooliigiKlass});
  EXPECT_EQ(CalcVarProperties(fmoLepLisa), Bits({fopKood, fopAlates, fopKuni, fopAmet, fopAllyksus, fopTooHMeetod,
                                                 fopNormHMeetod, fopKoormus, fopNormPH, fopYleHPerLen}));
  EXPECT_EQ(CalcVarProperties(fmoGrItem), item);
  EXPECT_EQ(CalcVarProperties(fmoGrToo), item);
  EXPECT_EQ(CalcVarProperties(fmoGrVahetus), item | Bits({fopTooH}));
  EXPECT_EQ(CalcVarProperties(fmoLisatasu), Bits({fopAllyksus, fopTasuliik}));
  EXPECT_EQ(CalcVarProperties(fmoPaev), Bits({fopTooH}));
  // An unknown object yields an empty mask, so no property is offered for it.
  EXPECT_EQ(CalcVarProperties(fmoUnknown), 0u);
}

TEST(CalcVarBuilder, ExtraPayHidesTheHolidayBoxAndIsStoredAsExtraPay) {
  CalcVarDb db;
  auto var = NewBOOf<TBOCalcVar>(*db.s.dm);
  // The last two arguments are whether extra pay is offered and whether the user is limited to
  // reading.
  TCalcVarBuilderRules r(var, db.hourKinds, true, false);
  r.SetKindIndex(db.KindIndexOf(r, cvkMinutes));
  r.SetPyhad(true);
  EXPECT_TRUE(r.Pyhad);
  EXPECT_TRUE(r.HourKindVisible());
  EXPECT_EQ(r.HourKindCaptions().last(), QStringLiteral("< kõik liigid >"));
  // "Every kind" is the last caption, one past the real kinds: with two hour kinds it has index 2.
  EXPECT_EQ(r.HourKindIndex, r.HourKindCaptions().size() - 1);  // a new variable: every kind
  r.SetKindIndex(db.KindIndexOf(r, cvkRaha));
  EXPECT_FALSE(r.PyhadVisible());
  EXPECT_FALSE(r.Pyhad);
  EXPECT_FALSE(r.HourKindVisible());
  r.SetPyhad(true);  // a hidden box stays unchecked
  EXPECT_FALSE(r.Pyhad);

  // Passes a checked holiday box and hour kind 0 although extra pay hides both. The flags of 0 and
  // the missing hour kind below show that neither is stored.
  const IBOCalcVariable back = db.BuildAndReadBack(cvkRaha, true, 0, QStringLiteral("Lisatasud kokku"));
  EXPECT_EQ(back->Liik(), cvkRaha);
  EXPECT_EQ(back->Source(), cvsLisatasu);
  EXPECT_EQ(back->Flags_ORD(), 0);
  EXPECT_FALSE(back->TooHLiik());  // the list was hidden
  ASSERT_TRUE(back->Expression());
  EXPECT_EQ(back->Name(), QStringLiteral("Lisatasud kokku"));
}

TEST(CalcVarBuilder, HourKindAndHolidayFlagAsStored) {
  CalcVarDb db;
  // The count is one past the last real index, which is where the entry for every kind stands.
  const int all = db.hourKinds->GetCount();
  struct Case {
    const char* name;
    TCalcVarKind kind;
    bool pyhad;
    int hourKind;  // index in the list; `all` for "< kõik liigid >"
    bool storesHourKind;
    int flags;
  } cases[] = {
      {"Kõik tunnid", cvkMinutes, false, all, false, 0},
      {"Ühe liigi tunnid", cvkMinutes, true, 0, true, 1},
      {"Vahetuste arv pühadel", cvkRootCount, true, 0, false, 1},  // the list shows only for hours
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IBOCalcVariable back = db.BuildAndReadBack(c.kind, c.pyhad, c.hourKind, QString::fromUtf8(c.name));
    EXPECT_EQ(back->Liik(), c.kind);
    EXPECT_EQ(back->Source(), cvsGraafik);
    EXPECT_EQ(back->Flags_ORD(), c.flags);
    // No stored hour kind covers two cases: every kind was chosen, or the list was hidden for this
    // kind.
    EXPECT_EQ(bool(back->TooHLiik()), c.storesHourKind);
    if (c.storesHourKind) {
      // Compared by identity because the two objects come from different sessions.
      EXPECT_EQ(back->TooHLiik()->GetID(), IdOf(db.hourKinds->GetItem(0)));
    }
  }
}

TEST(CalcVarBuilder, KindNotOfferedAndReadOnly) {
  CalcVarDb db;
  auto var = NewBOOf<TBOCalcVar>(*db.s.dm);
  var->Name.Set(QStringLiteral("Raha"));
  var->Liik.Set(cvkRaha);
  var->TooHLiik.Set(std::dynamic_pointer_cast<TBOTootundideLiik>(db.hourKinds->GetItem(1)));

  // A user who does not see extra pay: no kind chosen, OK disabled until one is.
  TCalcVarBuilderRules r(var, db.hourKinds, false, false);
  EXPECT_EQ(r.KindCaptions().size(), 4);
  EXPECT_EQ(r.KindIndex(), -1);
  EXPECT_EQ(r.HourKindIndex, 1);  // the variable's own hour kind
  EXPECT_FALSE(r.OKAllowed(OneCondition()));
  // Write checks for a chosen kind itself, so a caller that skips OKAllowed still gets an
  // exception.
  EXPECT_THROW_MSG(r.Write(OneCondition().BuildExpression()), vix::Exception, "Summa liik on valimata");
  r.SetKindIndex(0);
  EXPECT_TRUE(r.OKAllowed(OneCondition()));
  EXPECT_FALSE(r.OKAllowed(TBuildFilterModel()));  // no condition
  // A name of blanks counts as empty.
  r.Name = QStringLiteral("  ");
  EXPECT_FALSE(r.OKAllowed(OneCondition()));  // no name

  // Without the right to change: never OK, never written.
  TCalcVarBuilderRules ro(var, db.hourKinds, true, true);
  // Still extra pay, at index 4: the choice of index 0 on `r` stayed in that rules object, since
  // its Write threw before changing the variable.
  EXPECT_EQ(ro.KindIndex(), 4);
  EXPECT_FALSE(ro.OKAllowed(OneCondition()));
  EXPECT_THROW_MSG(ro.Write(OneCondition().BuildExpression()), vix::Exception, "Sul ei ole õigust seda summat muuta.");
  EXPECT_EQ(var->Name(), QStringLiteral("Raha"));
}

TEST(CalcVarRegister, ListsOnlyTheUsersOwnVariablesByName) {
  CalcVarDb db;
  // The name starts with "Aaa" so that it sorts before the other variables, which the check of the
  // first name needs.
  db.BuildAndReadBack(cvkMinutes, false, 0, QStringLiteral("Aaa tunnid"));
  const IAnyBOList list = CalcVarRegisterList(*db.s.dm);
  QStringList names;
  for (const IBaseBO& bo : list->Items()) {
    auto var = std::dynamic_pointer_cast<TBOCalcVar>(bo);
    // Identities up to 100 are kept out of the register: 102 is listed and 1 is not.
    EXPECT_GT(var->GetID(), 100) << var->Name().toStdString();
    names << var->Name();
  }
  EXPECT_TRUE(names.contains(QStringLiteral("Aaa tunnid")));
  EXPECT_TRUE(names.contains(QStringLiteral("Puhkused")));    // 102
  EXPECT_FALSE(names.contains(QStringLiteral("Töötunnid")));  // 1
  EXPECT_EQ(names.first(), QStringLiteral("Aaa tunnid"));

  // Not an administrator, but the role has the flag for seeing extra pay. The next user is the
  // reverse, which shows that adding and saving follow the administrator status and extra pay
  // follows the flag.
  const TUserRights plain(false, 1u << rfLisatasudeNagemine, 0, {});
  const TUserRights admin(true, 0, 0, {});
  EXPECT_FALSE(CalcVarCanAdd(&plain));
  EXPECT_FALSE(CalcVarCanSave(&plain));
  EXPECT_TRUE(CalcVarOffersRaha(&plain));
  EXPECT_TRUE(CalcVarCanAdd(&admin));
  EXPECT_TRUE(CalcVarCanSave(&admin));
  EXPECT_FALSE(CalcVarOffersRaha(&admin));  // the role's flag, not the administrator status
  // Without a rights object adding is allowed.
  EXPECT_TRUE(CalcVarCanAdd(nullptr));
}

}  // namespace
}  // namespace qor
