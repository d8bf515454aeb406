#include "model/registers.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "dm/errors.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "model/tooajaanal.h"
#include "opf/errors.h"
#include "schedule/botyypgr.h"
#include "session.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::Db;
using test::Findings;
using test::Names;
using test::Session;
using vix::NoDate;
using vix::TBOID;
using vix::TIntDate;

template <class C>
std::shared_ptr<C> Named(Session& s, const QString& name, const QString& kood = {}) {
  auto bo = NewBOOf<C>(*s.dm);
  bo->Name.Set(name);
  if constexpr (std::is_base_of_v<TBaseNamedExBO, C>) bo->Kood.Set(kood);
  return bo;
}

IBOAnalyytikaKood SavedKood(Session& s, const QString& name, const IBOAnalyytikaKlass& klass, TIntDate alates = NoDate,
                            TIntDate kuni = NoDate) {
  auto k = Named<TBOAnalyytikaKood>(s, name);
  k->Category.Set(klass);
  k->Alates.Set(alates);
  k->Kuni.Set(kuni);
  k->Save();
  return k;
}

// The letters A-Z in upper case, every other character as it is.
QString AsciiUpper(QString s) {
  for (QChar& c : s)
    if (c >= u'a' && c <= u'z') c = c.toUpper();
  return s;
}

QStringList CodeNames(const ITooajaItemAnalyytika& codes) {
  QStringList out;
  for (int i = 0; i < codes->GetCount(); ++i) out << codes->GetItem(i)->Name();
  out.sort();
  return out;
}

TEST(Tooliik, ValidationPerActivityClass) {
  const QString allDay = QStringLiteral("1|AlgMinut|Puhkus/Haigus/Puudumine peab kestma kogu päeva");
  const QString noStart = QStringLiteral("0|AlgMinut|Alguse kellaaeg peab olema määratud");
  const QString noLength = QStringLiteral("0|Kestus|Vahetuse kestus peab olema määratud");
  struct Case {
    TTegevuseLiik liik;
    int algMinut, kestus;
    QStringList findings;
  };
  const Case cases[] = {
      {tlPuhkus, 0, 1440, {}},         {tlPuhkus, 0, 1439, {allDay}},
      {tlHaigus, 60, 1440, {allDay}},  {tlPeatatud, 0, 1440, {}},
      {tlPeatatud, -1, 0, {allDay}},   {tlPuudumine, 0, 0, {allDay}},
      {tlPuudumine, 0, 1440, {}},      {tlVahetus, -1, 0, {noStart, noLength}},
      {tlVahetus, 480, 0, {noLength}}, {tlVahetus, -1, 480, {noStart}},
      {tlVahetus, 0, 480, {}},         {tlToo, -1, 0, {}},
      {tlLahetus, 30, 7, {}},          {tlTooluus, -1, 0, {}},
      {tlKellTagasi, 180, 60, {}},
  };
  Session s;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << enumName(k.liik).toString().toStdString() << " " << k.algMinut << " "
                                    << k.kestus);
    auto t = Named<TBOTooliik>(s, QStringLiteral("Tööliik"));
    t->Liik.Set(k.liik);
    t->AlgMinut.Set(k.algMinut);
    t->Kestus.Set(k.kestus);
    EXPECT_EQ(Findings(*t), k.findings);
  }
  // The named rules come first.
  auto unnamed = NewBOOf<TBOTooliik>(*s.dm);
  unnamed->Liik.Set(tlVahetus);
  unnamed->AlgMinut.Set(480);
  EXPECT_EQ(Findings(*unnamed), (QStringList{QStringLiteral("0|Name|Nimi peab olema määratud"), noLength}));
}

TEST(Tooliik, CaptionsOfActivityClassesAndDefaults) {
  const char* captions[] = {"Tegevus",  "Puhkus",         "Haigus",  "Lähetus",    "Tööluus",
                            "Peatatud", "Kellakeeramine", "Vahetus", "tlPuudumine"};
  Session s;
  auto t = NewBOOf<TBOTooliik>(*s.dm);
  EXPECT_EQ(t->Liik(), tlToo);
  EXPECT_TRUE(t->AnnabTooH());
  EXPECT_FALSE(t->VahendabNormH());
  EXPECT_FALSE(t->Systeemne());
  EXPECT_EQ(t->AlgMinut(), -1);
  EXPECT_EQ(t->Kestus(), 0);
  EXPECT_EQ(t->Color(), 0x1FFFFFFF);
  EXPECT_EQ(t->Analyytika()->GetCount(), 0);
  for (int i = 0; i <= tlPuudumine; ++i) {
    t->Liik.Set(static_cast<TTegevuseLiik>(i));
    EXPECT_EQ(t->LiikDescription(), QString::fromUtf8(captions[i]));
  }
  EXPECT_THROW_MSG(t->SetSysteemne(true), EBOError, "Only OPF may assign TBOTooliik.Systeemne");
  EXPECT_THROW_MSG(t->SetopfLiik(9), EBOError, "Ord(Liik) out of range: 9");
  EXPECT_THROW_MSG(t->SetopfLiik(-1), EBOError, "Ord(Liik) out of range: -1");
}

TEST(Tooliik, SystemWorkTypesComeFromTheDatabase) {
  Session s;
  auto hooldus = GetBOOf<TBOTooliik>(*s.dm, 15);
  EXPECT_TRUE(hooldus->Systeemne());
  EXPECT_EQ(hooldus->Liik(), tlPuhkus);
  EXPECT_FALSE(hooldus->AnnabTooH());
  EXPECT_TRUE(hooldus->VahendabNormH());
  auto synt = GetBOOf<TBOTooliik>(*s.dm, 98);
  EXPECT_TRUE(synt->Systeemne());
  EXPECT_EQ(synt->Liik(), tlToo);
  EXPECT_FALSE(synt->AnnabTooH());
}

TEST(Tooliik, SavedAndLoadedWithItsAnalyticsCodes) {
  TBOID id, tasuID, c1, c2, c3;
  {
    Session s;
    auto klass = Named<TBOAnalyytikaKlass>(s, QStringLiteral("Kulukoht"));
    klass->Save();
    c1 = SavedKood(s, QStringLiteral("K-100"), klass)->GetID();
    c2 = SavedKood(s, QStringLiteral("K-200"), klass)->GetID();
    c3 = SavedKood(s, QStringLiteral("K-300"), klass)->GetID();
    auto tasu = Named<TBOTasuliik>(s, QStringLiteral("Öötasu"), QStringLiteral("ÖT"));
    tasu->Save();
    tasuID = tasu->GetID();
    auto t = Named<TBOTooliik>(s, QStringLiteral("Öövahetus"), QStringLiteral("ÖV"));
    t->Liik.Set(tlVahetus);
    t->AlgMinut.Set(1320);
    t->Kestus.Set(480);
    t->Color.Set(0x00FF8000);
    t->Tasuliik.Set(tasu);
    t->AnnabTooH.Set(false);
    t->VahendabNormH.Set(true);
    t->Analyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, c1));
    t->Analyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, c2));
    t->Save();
    id = t->GetID();
    ASSERT_NE(id, 0);
  }
  const QString links = QStringLiteral("SELECT COUNT(*) FROM TAB_TooliigiAnalyytika WHERE Tooliik = :T");
  EXPECT_EQ(Db().queryText(links, {{u"T", id}}), QStringLiteral("2"));
  {
    Session s;
    auto t = GetBOOf<TBOTooliik>(*s.dm, id);
    EXPECT_EQ(t->Name(), QStringLiteral("Öövahetus"));
    EXPECT_EQ(t->Kood(), QStringLiteral("ÖV"));
    EXPECT_EQ(t->Liik(), tlVahetus);
    EXPECT_EQ(t->AlgMinut(), 1320);
    EXPECT_EQ(t->Kestus(), 480);
    EXPECT_EQ(t->Color(), 0x00FF8000);
    EXPECT_EQ(t->Tasuliik()->GetID(), tasuID);
    EXPECT_FALSE(t->AnnabTooH());
    EXPECT_TRUE(t->VahendabNormH());
    EXPECT_FALSE(t->Systeemne());
    EXPECT_EQ(CodeNames(t->Analyytika()), (QStringList{QStringLiteral("K-100"), QStringLiteral("K-200")}));
    EXPECT_EQ(t->GetState(), boData);
    EXPECT_EQ(t->Analyytika()->GetKlassid()->GetCount(), 1);

    // Changing the codes changes the work type; the save replaces the link rows.
    t->Analyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, c2));  // already there: no change
    EXPECT_EQ(t->GetState(), boData);
    t->Analyytika()->Remove(GetBOOf<TBOAnalyytikaKood>(*s.dm, c1));
    EXPECT_EQ(t->GetState(), boChanged);
    t->Analyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, c3));
    t->Save();
    EXPECT_EQ(CodeNames(t->Analyytika()), (QStringList{QStringLiteral("K-200"), QStringLiteral("K-300")}));
    // The copy has the same codes.
    auto copy = std::dynamic_pointer_cast<TBOTooliik>(t->Clone());
    EXPECT_TRUE(copy->Analyytika()->SameCodes(t->Analyytika()));
    EXPECT_TRUE(copy->IsEqual(t));
  }
  {
    Session s;
    auto t = GetBOOf<TBOTooliik>(*s.dm, id);
    EXPECT_EQ(CodeNames(t->Analyytika()), (QStringList{QStringLiteral("K-200"), QStringLiteral("K-300")}));
    t->Analyytika()->Clear();
    t->Save();
  }
  EXPECT_EQ(Db().queryText(links, {{u"T", id}}), QStringLiteral("0"));
}

// A code that was never saved cannot be linked: the whole save is rolled back and the
// work type stays new.
TEST(Tooliik, FailedSaveLeavesNoRowAndTheObjectNew) {
  Session s;
  auto klass = Named<TBOAnalyytikaKlass>(s, QStringLiteral("Tagasi"));
  klass->Save();
  auto unsaved = Named<TBOAnalyytikaKood>(s, QStringLiteral("Salvestamata"));
  unsaved->Category.Set(klass);
  auto t = Named<TBOTooliik>(s, QStringLiteral("Tagasivõetav"));
  t->Analyytika()->Add(unsaved);
  EXPECT_THROW(t->Save(), vix::Exception);
  EXPECT_EQ(t->GetID(), 0);
  EXPECT_EQ(t->GetState(), boNew);
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT COUNT(*) FROM TAB_Tooliik WHERE Name = 'Tagasivõetav'")),
            QStringLiteral("0"));
  // With a saved code the retry inserts.
  unsaved->Save();
  t->Save();
  EXPECT_NE(t->GetID(), 0);
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT COUNT(*) FROM TAB_TooliigiAnalyytika WHERE Tooliik = :T"),
                           {{u"T", t->GetID()}}),
            QStringLiteral("1"));
}

TEST(Tooliik, BulkLoadFillsFieldsAndAnalyticsOfUnloadedWorkTypes) {
  std::vector<TBOID> ids;
  TBOID code;
  {
    Session s;
    auto klass = Named<TBOAnalyytikaKlass>(s, QStringLiteral("Hulgi"));
    klass->Save();
    auto kood = SavedKood(s, QStringLiteral("H-1"), klass);
    code = kood->GetID();
    for (int i = 0; i < 3; ++i) {
      auto t = Named<TBOTooliik>(s, QStringLiteral("Hulgi %1").arg(i), QStringLiteral("H%1").arg(i));
      t->Kestus.Set(60 * (i + 1));
      if (i != 1) t->Analyytika()->Add(kood);
      t->Save();
      ids.push_back(t->GetID());
    }
  }
  Session s;
  auto edited = GetBOOf<TBOTooliik>(*s.dm, ids[2]);
  edited->Kestus.Set(5);  // loaded and changed before the bulk load: kept as it is
  IAnyBOList list = s.dm->CreateListFor(BOClassGUID(cid::IBOTooliik));
  for (TBOID id : ids) list->AddBO(GetBOOf<TBOTooliik>(*s.dm, id));
  s.dm->LoadBOData(list);
  for (int i = 0; i < 3; ++i) {
    auto t = GetBOOf<TBOTooliik>(*s.dm, ids[i]);
    SCOPED_TRACE(i);
    EXPECT_EQ(t->GetState(), i == 2 ? boChanged : boData);
    EXPECT_EQ(t->Kood(), QStringLiteral("H%1").arg(i));
    EXPECT_EQ(t->Kestus(), i == 2 ? 5 : 60 * (i + 1));
    ASSERT_EQ(t->Analyytika()->GetCount(), i == 1 ? 0 : 1);
    if (i != 1) {
      EXPECT_EQ(t->Analyytika()->GetItem(0)->GetID(), code);
    }
  }
}

TEST(Tasuliik, OvertimeFlagSavedLoadedAndStreamed) {
  TBOID id;
  {
    Session s;
    auto t = Named<TBOTasuliik>(s, QStringLiteral("Ületunnitasu"), QStringLiteral("ÜT"));
    t->Yletunnid.Set(true);
    t->Save();
    id = t->GetID();
  }
  Session s;
  auto t = GetBOOf<TBOTasuliik>(*s.dm, id);
  EXPECT_TRUE(t->Yletunnid());
  for (bool yletunnid : {true, false}) {
    t->Yletunnid.Set(yletunnid);
    QBuffer whole, named;
    whole.open(QIODevice::WriteOnly);
    named.open(QIODevice::WriteOnly);
    t->SaveToStream(whole);
    t->TBaseNamedExBO::SaveToStream(named);
    EXPECT_EQ(whole.data(), named.data() + QByteArray(1, yletunnid ? '\1' : '\0'));
  }
  // Bulk rows fill the object as loaded.
  auto row = NewBOOf<TBOTasuliik>(*s.dm);
  row->AssignRow(QStringLiteral("Rida"), QStringLiteral("R"), true);
  EXPECT_EQ(row->GetState(), boData);
  EXPECT_TRUE(row->Yletunnid());
  EXPECT_EQ(row->Kood(), QStringLiteral("R"));
}

TEST(AnalyytikaKood, SameNameInOverlappingPeriodsIsRefused) {
  Session s;
  auto projektid = Named<TBOAnalyytikaKlass>(s, QStringLiteral("Projektid"));
  projektid->Save();
  auto teine = Named<TBOAnalyytikaKlass>(s, QStringLiteral("Muud projektid"));
  teine->Save();
  auto p1 = SavedKood(s, QStringLiteral("P1"), projektid, 100, 200);
  SavedKood(s, QStringLiteral("P2"), projektid);  // no bounds: overlaps every period

  const QString inUse = QStringLiteral("2|Name|Kattuvate kuupäevade vahemikus on juba selle nimega kood");
  const QString reversed = QStringLiteral("1|Alates|Alguskuupäev peab olema varasem kui lõppkuupäev");
  const QString noClass = QStringLiteral("0|Category|Klass peab olema määratud");
  struct Case {
    const char* name;
    IBOAnalyytikaKlass klass;
    TIntDate alates, kuni;
    QStringList findings;
  };
  const TIntDate N = NoDate;
  const Case cases[] = {
      {"P1", projektid, 201, 300, {}},         {"P1", projektid, 50, 99, {}},
      {"P1", projektid, 200, 300, {inUse}},    {"P1", projektid, 50, 100, {inUse}},
      {"P1", projektid, N, 100, {inUse}},      {"P1", projektid, 150, N, {inUse}},
      {"P1", projektid, N, N, {inUse}},        {"P1", projektid, N, 99, {}},
      {"P2", projektid, 1, 2, {inUse}},        {"P1", teine, 150, 160, {}},
      {"P3", projektid, 300, 200, {reversed}}, {"P1", projektid, 200, 150, {inUse, reversed}},
      {"P1", nullptr, 150, 160, {noClass}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.name << " " << k.alates << ".." << k.kuni);
    auto kood = Named<TBOAnalyytikaKood>(s, QString::fromUtf8(k.name));
    kood->Category.Set(k.klass);
    kood->Alates.Set(k.alates);
    kood->Kuni.Set(k.kuni);
    EXPECT_EQ(Findings(*kood), k.findings);
  }
  // The stored code is not in its own way.
  p1->Kuni.Set(250);
  EXPECT_EQ(Findings(*p1), QStringList());
  p1->Save();
  EXPECT_THROW_MSG(SavedKood(s, QStringLiteral("P1"), projektid, 250, 260), EBOError,
                   "Vigased andmed:\r\n - Kattuvate kuupäevade vahemikus on juba selle nimega kood\r\n");
}

TEST(AnalyytikaKlass, MembersByNameRefreshedWhenACodeIsSaved) {
  Session s;
  auto klass = Named<TBOAnalyytikaKlass>(s, QStringLiteral("Tegevusalad"));
  klass->Save();
  SavedKood(s, QStringLiteral("Müük"), klass);
  SavedKood(s, QStringLiteral("Hooldus"), klass);
  EXPECT_EQ(Names(klass->GetItems()), (QStringList{QStringLiteral("Hooldus"), QStringLiteral("Müük")}));
  EXPECT_EQ(klass->GetItemClassGUID(), BOClassGUID(cid::IBOAnalyytikaKood));
  auto uus = SavedKood(s, QStringLiteral("Arendus"), klass);
  EXPECT_EQ(Names(klass->GetItems()),
            (QStringList{QStringLiteral("Arendus"), QStringLiteral("Hooldus"), QStringLiteral("Müük")}));
  EXPECT_EQ(uus->GetCategory().get(), klass.get());
}

TEST(TyypgraafikuCategory, ListsItsTemplateSchedules) {
  Session s;
  auto cat = Named<TBOTyypgraafikuCategory>(s, QStringLiteral("Vahetustega"));
  cat->Save();
  // Rows of the category (a template saved through the program also needs weekdays and days).
  Db().execute(QStringLiteral("INSERT INTO TAB_Tyypgraafik(UID, Nimi, Category, Paevi, Flags) "
                              "VALUES(7200, 'Öö-päev', :C, 0, 0)"),
               {{u"C", cat->GetID()}});
  Db().execute(QStringLiteral("INSERT INTO TAB_Tyypgraafik(UID, Nimi, Category, Paevi, Flags) "
                              "VALUES(7201, 'Kaks-kaks', :C, 0, 0)"),
               {{u"C", cat->GetID()}});
  cat->Refresh();
  const IBOList<TBOTyypgraafik> list = cat->GetTyypgraafikud();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Names(list), (QStringList{QStringLiteral("Kaks-kaks"), QStringLiteral("Öö-päev")}));
}

// The plain registers: saved, read back in another session, listed by name and compared.
TEST(Registers, PlainRegistersSavedLoadedListedAndCompared) {
  struct Case {
    int classID;
    const char* name;
    const char* kood;
  };
  const Case cases[] = {
      {cid::IBOLisatasuLiik, "Õhtutasu", "ÕT"},
      {cid::IBOSnapshotName, "Kevadplaan", ""},
      {cid::IBOTyypgraafikuCategory, "Kontoritöö", ""},
      {cid::IBOAnalyytikaKlass, "Objektid", ""},
      {cid::IBOAmet, "Õmbleja", "ÕM"},
      {cid::IBOTasuliik, "Põhipalk", "PP"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TBOID id;
    {
      Session s;
      IBaseBO bo;
      ASSERT_TRUE(s.dm->NewBO(BOClassGUID(k.classID), bo));
      auto named = std::dynamic_pointer_cast<TBaseNamedBO>(bo);
      named->Name.Set(QStringLiteral("  %1  ").arg(QString::fromUtf8(k.name)));  // trimmed
      if (auto ex = std::dynamic_pointer_cast<TBaseNamedExBO>(bo)) ex->Kood.Set(QString::fromUtf8(k.kood));
      named->Save();
      id = named->GetID();
    }
    Session s;
    IBaseBO bo;
    ASSERT_TRUE(s.dm->GetBO(BOClassGUID(k.classID), id, bo));
    auto named = std::dynamic_pointer_cast<TBaseNamedBO>(bo);
    EXPECT_EQ(named->Name(), QString::fromUtf8(k.name));
    EXPECT_TRUE(s.dm->GetAllBOsByName(BOClassGUID(k.classID))->Contains(bo));
    IBaseBO twin;
    ASSERT_TRUE(s.dm->NewBO(BOClassGUID(k.classID), twin));
    auto other = std::dynamic_pointer_cast<TBaseNamedBO>(twin);
    other->Name.Set(AsciiUpper(QString::fromUtf8(k.name)));
    if (auto ex = std::dynamic_pointer_cast<TBaseNamedExBO>(twin)) ex->Kood.Set(QString::fromUtf8(k.kood));
    EXPECT_TRUE(named->IsEqual(twin));
    other->Name.Set(QStringLiteral("Midagi muud"));
    EXPECT_FALSE(named->IsEqual(twin));
  }
  // The reserved plan names are in every database.
  Session s;
  EXPECT_EQ(GetBOOf<TBOSnapshotName>(*s.dm, 1)->Name(), QStringLiteral("Plaan"));
  EXPECT_EQ(GetBOOf<TBOSnapshotName>(*s.dm, 2)->Name(), QStringLiteral("Graafik"));
}

// The plan names 1 and 2 are the program's own: the database refuses to delete them, by
// the object or by any other statement, with a message fit to show as it is.
TEST(SnapshotName, ReservedNamesRefuseADelete) {
  Session s;
  for (const TBOID id : {TBOID{1}, TBOID{2}}) {
    SCOPED_TRACE(id);
    auto name = GetBOOf<TBOSnapshotName>(*s.dm, id);
    const QString text =
        QStringLiteral("Planeeringu nime \"%1\" ei saa kustutada: programm kasutab seda").arg(name->Name());
    const auto e = vix::test::Caught<EQOROPFPlaaniNimiError>([&] { name->Delete(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->exceptionText(), text);
    EXPECT_TRUE(e->message().startsWith(text)) << e->message().toStdString();
    EXPECT_THROW(Db().execute(QStringLiteral("DELETE FROM TAB_GrSnapshotName WHERE UID = %1").arg(id)), vix::fb::Error);
  }
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_GrSnapshotName WHERE UID IN (1, 2)")), 2);
  // A name of the users' own goes.
  auto own = Named<TBOSnapshotName>(s, QStringLiteral("Suveplaan"));
  own->Save();
  const TBOID id = own->GetID();
  own->Delete();
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_GrSnapshotName WHERE UID = %1").arg(id)), 0);
}

TEST(DateRange, CoverageDaysAndValidation) {
  const TIntDate N = NoDate;
  struct Case {
    TIntDate alates, kuni;
    TIntDate a, b, d;
    bool covers, contains;
    int paevi;
    QStringList findings;
  };
  const QString required = QStringLiteral("0|Alates|Alguskuupäev peab olema määratud");
  const QString reversed = QStringLiteral("1|Alates|Alguskuupäev peab olema lõppkuupäevast varasem");
  const Case cases[] = {
      {100, 100, 100, 100, 100, true, true, 1, {}},
      {100, 110, 99, 110, 111, false, false, 11, {}},
      {100, N, 150, 5000, 100, true, true, 0, {}},
      {100, 90, 100, 90, 95, true, false, static_cast<std::uint16_t>(-9), {reversed}},
      {N, 110, 1, 110, 50, true, true, 0, {required}},
      {N, N, 1, 2, 3, true, true, 0, {required}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.alates << ".." << k.kuni);
    auto p = std::make_shared<TBOPuhkus>();
    p->Alates.Set(k.alates);
    p->Kuni.Set(k.kuni);
    EXPECT_EQ(p->CoversRange(k.a, k.b), k.covers);
    EXPECT_EQ(p->ContainsDate(k.d), k.contains);
    EXPECT_EQ(p->Paevi(), k.paevi);
    vix::opf::IBOValidityInfoList errors;
    p->TBaseDateRngBO::IsValid(errors);
    QStringList got;
    for (int i = 0; i < errors->GetCount(); ++i)
      got << QStringLiteral("%1|%2|%3")
                 .arg(errors->GetItem(i)->GetKind())
                 .arg(errors->GetItem(i)->GetPropName(), errors->GetItem(i)->GetMessage());
    EXPECT_EQ(got, k.findings);
  }
}

}  // namespace
}  // namespace qor
