// What a user's role lets the user do and see: rights by operation and class, the days
// back a schedule may be edited, the employee field texts and the one-line descriptions.
#include "schedule/userrights.h"

#include "items_fixture.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"

namespace qor::itest {
namespace {

constexpr std::uint32_t Bit(TRoleFlag f) { return 1U << f; }

TToolepinguAndmevaljad AllFields() { return TToolepinguAndmevaljad((1U << 21) - 1); }

TEST(UserRights, RightsByOperationClassAndFlag) {
  const std::uint32_t haldus = Bit(rfTootajateHaldus), tyyp = Bit(rfTyypGraafikuteHaldus),
                      graafik = Bit(rfGraafikuSisestamine), nagemine = Bit(rfLisatasudeNagemine),
                      sisestus = Bit(rfLisatasudeSisestamine);
  struct Case {
    int classID;
    std::uint8_t op;
    std::uint32_t flags;
    bool admin, allowed;
  } cases[] = {
      {cid::IBOFilter, roDelete, 0, false, true},
      {cid::IBOIsik, roView, 0, false, true},
      {cid::IBOIsik, roEdit, 0, false, false},
      {cid::IBOIsik, roEdit, haldus, false, true},
      {cid::IBOIsik, 7, 0, false, true},  // above delete counts as view here
      {48, roAdd, haldus, false, true},
      {cid::IBOTooliik, roView, 0, false, true},
      {cid::IBOTooliik, roAdd, 0, true, false},  // the administrator's role decides
      {cid::IBOTooliik, roAdd, tyyp, false, true},
      {cid::IBOGraafikuItem, roEdit, graafik, false, true},
      {cid::IBOGraafikuItem, 9, 0, false, false},  // above delete counts as a change here
      {cid::IBOTyyppaev, roView, graafik, false, true},
      {cid::IBOTyyppaev, roEdit, graafik, false, false},
      {cid::IBOTyyppaev, roView, 0, false, false},
      {cid::IBOTyypgraafik, roEdit, tyyp, false, true},
      {cid::IBOLisatasu, roView, 0, false, false},
      {cid::IBOLisatasu, roView, nagemine, false, true},
      {cid::IBOLisatasu, roAdd, nagemine, false, false},
      {cid::IBOLisatasu, roAdd, sisestus, false, true},
      {38, roView, graafik, false, true},
      {38, roEdit, graafik, false, false},
      {38, roEdit, sisestus, false, true},
      {cid::IBOGrupp, roView, ~0U, true, false},
      {cid::IBOGrupp, roDelete, 0, false, true},
      {cid::IBOGrupp, roAdd, ~0U, true, false},
      {cid::IBOSisestusRutiin, roView, 0, false, false},
      {cid::IBOSisestusRutiin, roView, graafik, false, true},
      {cid::IBOCalcVariable, roView, 0, false, true},
      {cid::IBOCalcVariable, roEdit, ~0U, false, false},
      {cid::IBOCalcVariable, roEdit, 0, true, true},
      {70, roDelete, 0, true, true},
  };
  for (const Case& c : cases) {
    TUserRights rights(c.admin, c.flags, 0, {});
    EXPECT_EQ(rights.HasRight(c.op, c.classID), c.allowed)
        << "class " << c.classID << " op " << int(c.op) << " flags " << c.flags << " admin " << c.admin;
    EXPECT_EQ(rights.HasRight(c.op, BOClassGUID(c.classID)), c.allowed) << "by GUID, class " << c.classID;
  }
}

TEST(UserRights, EditableDatesBackFromToday) {
  const TIntDate today = vix::lib::EncodeDate(2024, 3, 15);
  const TIntDate mar8 = vix::lib::EncodeDate(2024, 3, 8), mar7 = mar8 - 1;
  TUserRights week(false, Bit(rfGraafikuSisestamine), 7, {});
  EXPECT_TRUE(week.CanEditDate(mar8, today));
  EXPECT_FALSE(week.CanEditDate(mar7, today));
  EXPECT_TRUE(week.CanEditDate(today + 30, today));
  TUserRights always(false, Bit(rfGraafikuSisestamine), 0, {});
  EXPECT_TRUE(always.CanEditDate(vix::lib::EncodeDate(2000, 1, 1), today));
  TUserRights never(false, 0, 0, {});
  EXPECT_FALSE(never.CanEditDate(today, today));
}

// A written date: the schedule right, a date, after the lock date and within the role's
// days back.
TEST(UserRights, WritableDatesAfterTheLockDate) {
  const TIntDate today = vix::lib::EncodeDate(2024, 3, 15), lock = vix::lib::EncodeDate(2024, 3, 10);
  const TUserRights week(false, Bit(rfGraafikuSisestamine), 7, {}), always(false, Bit(rfGraafikuSisestamine), 0, {}),
      reader(false, 0, 0, {});
  struct Case {
    const char* name;
    const TUserRights& rights;
    TIntDate date, lock;
    bool writable;
  } cases[] = {
      {"after the lock", always, lock + 1, lock, true},
      {"on the lock date", always, lock, lock, false},
      {"before the lock", always, lock - 5, lock, false},
      {"nothing locked", always, lock - 5, vix::NoDate, true},
      {"no date", always, vix::NoDate, vix::NoDate, false},
      {"days back reached", week, today - 7, vix::NoDate, true},
      {"beyond the days back", week, today - 8, vix::NoDate, false},
      {"after the lock, beyond the days back", week, today - 8, lock - 5, false},
      {"no schedule right", reader, lock + 1, lock, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rights.MayWriteDate(c.date, c.lock, today), c.writable) << c.name;
}

class UserFieldsTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    isik->Isikukood.Set(s(u"48001010000"));
    isik->Kood.Set(s(u"T-7"));
    leping->Kood.Set(s(u"L-1"));
    leping->Alates.Set(vix::lib::EncodeDate(2024, 1, 1));
    leping->Uksekood.Set(s(u"1234"));
    lisa->Tooleping.Set(std::static_pointer_cast<TBOTooleping>(leping));
    lisa->Kood.Set(s(u"1"));
    lisa->Alates.Set(vix::lib::EncodeDate(2024, 1, 1));
    lisa->NormpaevaH.Set(480);
    lisa->Koormus.Set(vix::Currency{5000});
    lisa->YleHPeriood.Set(3);
    lisa->YleHPerAlgkuu.Set(2);
    auto allyksus = std::make_shared<TBOAllyksus>();
    allyksus->Name.Set(s(u"Köök"));
    lisa->Allyksus.Set(allyksus);
  }
};

TEST_F(UserFieldsTest, FieldTextsFollowTheShownFields) {
  TUserRights all(false, 0, 0, AllFields());
  const auto& months = vix::lib::FormatSettings().ShortMonthNames;
  struct Case {
    TToolepinguAndmevali field;
    QString text;
  } cases[] = {
      {coltNimi, s(u"Mari Maasikas")},
      {coltIsikExtID, s(u"T-7")},
      {coltLepKood, s(u"L-1")},
      {coltLepAlates, s(u"01.01.2024")},
      {coltLepKuni, QString()},  // open end
      {coltUksekood, s(u"1234")},
      {coltLisaKood, s(u"1")},
      {coltAmet, QString()},  // none set
      {coltAllyksus, s(u"Köök")},
      {coltNormpaev, s(u"8:00")},
      {coltKoormus, QStringLiteral("0%1").arg(vix::lib::FormatSettings().DecimalSeparator) + s(u"5")},
      {coltYleHPeriood, s(u"3")},
      {coltYleHPerAlgkuu, QStringList{months[1], months[4], months[7], months[10]}.join(s(u"; "))},
  };
  for (const Case& c : cases) EXPECT_EQ(all.AnnexFieldText(*lisa, c.field), c.text) << int(c.field);
  EXPECT_EQ(all.ContractFieldText(*leping, coltLisaKood), QString());  // a contract has no annex fields
  EXPECT_EQ(all.PersonFieldText(*isik, coltLepKood), QString());
  EXPECT_TRUE(all.AnnexFieldValue(*lisa, coltAmet).IsEmpty());
  EXPECT_EQ(all.AnnexFieldValue(*lisa, coltLisaAlates), TVariant(std::int32_t{vix::lib::EncodeDate(2024, 1, 1)}));

  TUserRights namesOnly(false, 0, 0, {coltNimi});
  EXPECT_EQ(namesOnly.AnnexFieldText(*lisa, coltNimi), s(u"Mari Maasikas"));
  EXPECT_EQ(namesOnly.AnnexFieldText(*lisa, coltIsikukood), QString());
  EXPECT_TRUE(namesOnly.AnnexFieldValue(*lisa, coltLisaKood).IsEmpty());
}

TEST_F(UserFieldsTest, DescriptionsOfContractAndAnnex) {
  TUserRights all(false, 0, 0, AllFields());
  struct Case {
    TToolepinguAndmevaljad fields;
    QString contract, annex;
  } cases[] = {
      {{coltLepAlates}, s(u"leping alates 01.01.2024"), s(u"leping alates 01.01.2024")},
      {{coltIsikExtID, coltNimi, coltLepKood, coltLepAlates},
       s(u"T-7 Mari Maasikas, leping L-1 alates 01.01.2024"),
       s(u"T-7 Mari Maasikas, leping L-1 alates 01.01.2024")},
      {{coltUksekood}, s(u"uksekood \"1234\""), s(u"uksekood \"1234\"")},
      {{coltLisaKood, coltAmet, coltAllyksus}, QString(), s(u"1; amet määramata; Köök")},
      {{coltPerenimi, coltYleHPeriood}, s(u"Maasikas"), s(u"Maasikas; Üle.h.per. 3")},
      {{coltPiirang}, QString(), s(u"piirangud määramata")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(all.ContractDescription(*leping, c.fields), c.contract) << c.contract.toStdString();
    EXPECT_EQ(all.AnnexDescription(*lisa, c.fields), c.annex) << c.annex.toStdString();
  }
  // Fields the role does not show stay out even when asked for.
  TUserRights noCodes(false, 0, 0, {coltNimi});
  EXPECT_EQ(noCodes.ContractDescription(*leping, {coltNimi, coltLepKood}), s(u"Mari Maasikas"));
}

TEST(UserRights, AnalysisItemsWithoutTheSubunitField) {
  TUserRights all(false, 0, 0, AllFields());
  EXPECT_TRUE(all.AllowedAnalysisItems().contains(gaiKuluYksus));
  EXPECT_FALSE(all.AllowedAnalysisItems().contains(gaiNone));
  TUserRights noSubunit(false, 0, 0, {coltNimi});
  EXPECT_FALSE(noSubunit.AllowedAnalysisItems().contains(gaiAllyksus));
  EXPECT_FALSE(noSubunit.AllowedAnalysisItems().contains(gaiKuluYksus));
  EXPECT_TRUE(noSubunit.AllowedAnalysisItems().contains(gaiAnalKood));
}

}  // namespace
}  // namespace qor::itest
