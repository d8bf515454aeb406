/*
 * Checks that the business classes, the records of the class table, the published properties and
 * the database columns agree with one another. The plain tests read static class data, except for
 * the one that reads the schema of a test database and the last two, which pack and unpack flag
 * words on bare objects. The ProgramClasses tests put an in-memory data manager over an in-memory
 * database: they insert raw rows, fetch objects through the manager, and after Save look at the
 * stored row. State checks depend on the order of the calls, because a fetched object knows only
 * its id until a property is read.
 */
#include <gtest/gtest.h>

#include "fb/metadata.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/bokalender.h"
#include "model/botnhmeetod.h"
#include "model/classtable.h"
#include "model/enums.h"
#include "model/ids.h"
#include "model/iids.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/bogrmerge.h"
#include "schedule/borutiin.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/registerclasses.h"
#include "support/memopf.h"
#include "support/programmem.h"
#include "support/shorthand.h"
#include "support/testdb.h"

using namespace vix;
using namespace vix::opf;
using namespace qor;

namespace {

namespace mem = vix::opf::test;
using vix::test::s;
using vix::test::str;

// Records without a column map have no fields to compare, so the loops over mapped columns skip
// them; their class and registration are still tested.
bool isPlaceholderMap(const BOClassRecord& r) { return !hasColumnMap(r); }

// The class name of a base as the class table spells it, without template arguments
// ("TBaseTooajaItemBO<IBOGraafikuItem>" is the class TBaseTooajaItemBO).
QStringView withoutTemplateArguments(QStringView name) {
  // A name without '<' comes back whole. The result is a view into the caller's characters, so it
  // must not outlive them.
  const qsizetype lt = name.indexOf(u'<');
  return lt < 0 ? name : name.left(lt);
}

// ---------------------------------------------------------------------------------------
// Every class id has its class: GUID, class name and base as the class table gives them,
// a class the data manager can create, and every mapped property.

TEST(Classes, EveryClassIdHasItsClass) {
  for (const BOClassRecord& r : ClassTable()) {
    SCOPED_TRACE("class id " + std::to_string(r.id) + " " + str(r.className));
    const TBOClass* cls = BOClassOf(r.id);
    // Asserted because the lines below dereference cls; the first id without a class ends the
    // whole test, and the trace names it.
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->GUID(), BOClassGUID(r.id));
    EXPECT_EQ(BOClassIDOfGUID(cls->GUID()), r.id);
    EXPECT_EQ(cls->ClassName(), r.className);
    ASSERT_NE(cls->Parent(), nullptr);
    // Only the record's side is stripped: the class itself reports its parent's name without
    // template arguments.
    EXPECT_EQ(cls->Parent()->ClassName(), withoutTemplateArguments(r.baseClass));
    EXPECT_TRUE(cls->IsCreatable());
    EXPECT_TRUE(cls->InheritsFrom(TBasePersistentBO::StaticClass()));
    EXPECT_NE(cls->NewList(), nullptr);
  }
  // The ids just outside the table at both ends must give null, not a neighbouring class.
  EXPECT_EQ(BOClassOf(-1), nullptr);
  EXPECT_EQ(BOClassOf(qor::MaxBOClassID + 1), nullptr);
}

// Collects the misses in a list and expects it to be empty at the end, so one run names every
// property that is missing, not just the first. A property must also have a loading setter (Load);
// a missing Set is no error here, since read-only fields such as SysName have none.
TEST(Classes, EveryMappedPropertyIsPublished) {
  QStringList missing;
  for (const BOClassRecord& r : ClassTable()) {
    if (isPlaceholderMap(r)) continue;
    // Relies on the id having a class, which EveryClassIdHasItsClass checks.
    const TBOClass& cls = *BOClassOf(r.id);
    for (const ColumnMapEntry& e : splitColumnMap(r.columnMap)) {
      const TPropInfo* p = cls.FindProperty(e.property.toString());
      if (!p)
        missing << r.className.toString() + u'.' + e.property.toString();
      else if (!p->Load)
        missing << r.className.toString() + u'.' + e.property.toString() + QStringLiteral(" (no loading setter)");
    }
  }
  EXPECT_TRUE(missing.isEmpty()) << str(missing.join(u", "));
}

// A property that the database keeps by member name answers with the enumeration's own
// name table, in ordinal order.
TEST(Classes, EnumerationPropertiesCarryTheirNameTables) {
  struct Case {
    int id;
    const char16_t* prop;
    const EnumNames& names;
  };
  // TGrGenerParamFlag serves four properties of two classes, so each must point to the same name
  // table. Liik of IBOTooliik is an enumeration to its readers although its column holds an
  // ordinal; PackedAndOrdinalColumnsUnpackOnLoad shows that side.
  const Case cases[] = {
      {cid::IBOPyha, u"CalcAlgo", enumNames<TCalcAlgoLiik>()},
      {cid::IBOCalcVariable, u"Source", enumNames<TCalcVarSource>()},
      {cid::IBOToolepinguReziim, u"YksusFlag", enumNames<TGrGenerParamFlag>()},
      {cid::IBOTooDefaultSetup, u"AnalFlag", enumNames<TGrGenerParamFlag>()},
      {cid::IBOTooDefaultSetup, u"TasuFlag", enumNames<TGrGenerParamFlag>()},
      {cid::IBOTooDefaultSetup, u"YksusFlag", enumNames<TGrGenerParamFlag>()},
      {cid::IBOTooliik, u"Liik", enumNames<TTegevuseLiik>()},
      {cid::IBOSisestusRutiiniToo, u"AlguseLiik", enumNames<TRutiiniTooAlgus>()},
  };
  for (const Case& c : cases) {
    const TPropInfo* p = BOClassOf(c.id)->FindProperty(QString::fromUtf16(c.prop));
    ASSERT_NE(p, nullptr) << str(QStringView(c.prop));
    // Asserted, not just expected, because p->Enum is read below and only an enumeration property
    // is known to have it.
    ASSERT_EQ(p->Type, TPropType::Enum) << str(QStringView(c.prop));
    EXPECT_EQ(p->TypeName, c.names.typeName());
    QStringList expected;
    for (QStringView n : c.names.names()) expected << n.toString();
    // The list comparison depends on order, so two swapped names fail even though the same names
    // are present. A swap would give stored names the wrong ordinals.
    EXPECT_EQ(p->Enum->Names, expected) << str(QStringView(c.prop));
  }
}

// References name the class of the object they hold, which is where generic loads look
// the identity up.
TEST(Classes, ReferencesNameTheirClasses) {
  struct Case {
    int id;
    const char16_t* prop;
    int refersTo;
  };
  // The property name does not settle the class: Rule leads from IBOSynteesitavToo to
  // IBOMergeMatchRule, and from there to IBOGrSynthesisRule. Parent and Eelmine refer back to the
  // class that declares them.
  const Case cases[] = {
      {cid::IBOTooleping, u"Isik", cid::IBOIsik},
      {cid::IBOToolepinguLisa, u"Tooleping", cid::IBOTooleping},
      {cid::IBONormHMaarang, u"Tooleping", cid::IBOToolepinguLisa},  // column LepLisa: an annex
      {cid::IBOLisatasu, u"Tasuliik", cid::IBOLisatasuLiik},         // an extra-pay kind, not a pay type
      {cid::IBOGraafikuItem, u"Tasuliik", cid::IBOTasuliik},
      {cid::IBOGraafikuItem, u"Parent", cid::IBOGraafikuItem},
      {cid::IBOPlaneeringuItem, u"Parent", cid::IBOPlaneeringuItem},
      {cid::IBOTyypgraafikuItem, u"Parent", cid::IBOTyypgraafikuItem},
      {cid::IBOAllyksus, u"Parent", cid::IBOAllyksus},
      {cid::IBOPuhkus, u"Tooliik", cid::IBOTooliik},
      {cid::IBOHaigusleht, u"Eelmine", cid::IBOHaigusleht},
      {cid::IBOGraafikuSnapshot, u"Nimi", cid::IBOSnapshotName},
      {cid::IBOSynteesitavToo, u"Rule", cid::IBOMergeMatchRule},
      {cid::IBOMergeMatchRule, u"Rule", cid::IBOGrSynthesisRule},
      {cid::IBOGrSynthesisRule, u"NoMatchToo", cid::IBOSynteesitavTooNoMatch},
      {cid::IBOTooDefaultSetup, u"User", cid::IBOSystemUser},
      {cid::IBOReport, u"Category", cid::IBOReportCategory},
  };
  for (const Case& c : cases) {
    const TPropInfo* p = BOClassOf(c.id)->FindProperty(QString::fromUtf16(c.prop));
    ASSERT_NE(p, nullptr) << c.id << " " << str(QStringView(c.prop));
    EXPECT_EQ(p->Type, TPropType::BO) << c.id << " " << str(QStringView(c.prop));
    // The reference is kept as a class GUID, so the expected class id is translated before the
    // comparison.
    EXPECT_EQ(p->RefClassGUID, BOClassGUID(c.refersTo)) << c.id << " " << str(QStringView(c.prop));
  }
}

TEST(Classes, ClassesDeclareTheirInterfaces) {
  struct Case {
    int id;
    TGUID iid;
    bool declared;
  };
  // Interface ids and class GUIDs are asked for in the same way, as the IBOGrItemExtraData row
  // does. The two false rows at the end make sure that Declares does not simply answer yes.
  const Case cases[] = {
      {cid::IBOIsik, IID_IOwnerBO, true},
      {cid::IBOTooleping, IID_IOwnedBO, true},
      {cid::IBOToolepinguLisa, IID_IOwnedBO, true},
      {cid::IBOGraafikuItem, IID_ITooajaItem, true},
      {cid::IBOGraafikuItem, IID_IOwnerBO, true},
      {cid::IBOGraafikuItem, IID_IOwnedBO, true},
      {cid::IBOPuhkus, IID_IPuudumine, true},
      {cid::IBOLisatasu, IID_IBaseLisatasuBO, true},
      {cid::IBOSynteesitavTooNoMatch, IID_ISynteesitavToo, true},
      {cid::IBOAnalyytikaKlass, IID_ICategory, true},
      {cid::IBOAllyksus, IID_IHierarchicalBO, true},
      {cid::IBOSystemSetup, IID_IQORSystemSetup, true},
      {cid::TBOPlaanGrItemExtraData, BOClassGUID(cid::IBOGrItemExtraData), true},  // through its base
      {cid::IBOTasuliik, IID_IOwnerBO, false},
      {cid::IBOPuhkuseSaldo, IID_IPuudumine, false},
  };
  for (const Case& c : cases) EXPECT_EQ(BOClassOf(c.id)->Declares(c.iid), c.declared) << c.id;
}

// ---------------------------------------------------------------------------------------
// Each mapped property holds what its column holds in a new database.

// True when a property of `type` can be bound to and read from `col`.
bool compatible(const TPropInfo& p, const fb::ColumnInfo& col) {
  using fb::SqlType;
  // Compares the kind of storage only; lengths matter just for currency and Boolean. A mismatch
  // here means that values would be bound or read as another SQL type.
  switch (p.Type) {
    case TPropType::Integer:
      // A SmallInt column fits too, as its values are a subset of the Integer range.
      return col.type == SqlType::Integer || col.type == SqlType::SmallInt;
    case TPropType::Int64:
      return col.type == SqlType::BigInt;
    case TPropType::Float:
      return col.type == SqlType::Double || col.type == SqlType::Float;
    case TPropType::Currency:
      // Currency needs an eight-byte number with exactly four decimals. With scale -2, for
      // instance, the same raw integer would mean an amount a hundred times larger.
      return col.type == SqlType::Numeric && col.scale == -4 && col.byteLength == 8;
    case TPropType::String:
      return col.type == SqlType::VarChar || col.type == SqlType::Char || col.type == SqlType::TextBlob;
    case TPropType::IntDate:
      return col.type == SqlType::Integer;
    case TPropType::DateTime:
    case TPropType::Date:
    case TPropType::Time:
      // All three kinds share the Timestamp column type; a property that holds a date as a whole
      // number is IntDate and needs an Integer column instead.
      return col.type == SqlType::Timestamp;
    case TPropType::Boolean:
      return col.type == SqlType::Char && col.charLength == 1;
    case TPropType::Enum:
      return col.type == SqlType::VarChar;  // kept by member name
    case TPropType::BO:
      // The column holds the id of the object referred to, not its data.
      return col.type == SqlType::Integer;
    case TPropType::Stream:
      return col.type == SqlType::Blob;
  }
  // Reached by a property type without a case above, so a new type is reported as a mismatch until
  // it is given one.
  return false;
}

TEST(Classes, MappedPropertiesFitTheirColumns) {
  // A real database is needed here, since the in-memory one used further down takes rows without
  // declared column types.
  vix::test::TestDatabase db;
  const fb::Schema schema = fb::readSchema(db.attachment());
  QStringList wrong;
  for (const BOClassRecord& r : ClassTable()) {
    if (isPlaceholderMap(r)) continue;
    const fb::TableInfo* t = schema.table(r.table);
    // Without its table none of the record's columns could be looked up, so the test stops here.
    ASSERT_NE(t, nullptr) << str(r.table);
    const TBOClass& cls = *BOClassOf(r.id);
    for (const ColumnMapEntry& e : splitColumnMap(r.columnMap)) {
      const fb::ColumnInfo* col = t->column(e.column);
      const TPropInfo* p = cls.FindProperty(e.property.toString());
      if (!col || !p) continue;  // reported by the tests of columns and properties
      if (!compatible(*p, *col))
        wrong << r.table.toString() + u'.' + e.column.toString() + QStringLiteral(" = ") + r.className.toString() +
                     u'.' + e.property.toString() + QStringLiteral(" (") + p->TypeName + u')';
    }
  }
  EXPECT_TRUE(wrong.isEmpty()) << str(wrong.join(u", "));
}

// ---------------------------------------------------------------------------------------
// Registration of the three managers in an in-memory data manager.

class ProgramClasses : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so rows, cached objects and the manager never
  // carry over from one test to the next.
  void SetUp() override { dm = qor::test::ProgramDataManager(db); }
  // Returns the id of the new row, which the tests use both to fetch the object and as the value
  // of reference columns in other rows.
  TBOID Insert(const char16_t* table, const mem::TMemRow& row) { return db.Insert(QString::fromUtf16(table), row); }
  // Gives the stored row itself and not the object's view of it, so a check after Save sees what
  // was really written, under column names instead of property names.
  const mem::TMemRow& RowOf(const char16_t* table, TBOID id) { return db.Table(QString::fromUtf16(table)).rows.at(id); }

  // Declared before dm, so the fixture lets go of the manager first and the database is still
  // there at that point.
  mem::TMemDatabase db;
  std::shared_ptr<mem::TMemDataManager> dm;
};

TEST_F(ProgramClasses, EveryClassIsRegisteredWithItsRecord) {
  for (const BOClassRecord& r : ClassTable()) {
    SCOPED_TRACE(str(r.className));
    TOPFBOInfo info = dm->GetInfo(BOClassGUID(r.id));
    ASSERT_NE(info, nullptr);
    // Compares addresses: the manager must hold the very class object that BOClassOf returns, not
    // an equal description of it.
    EXPECT_EQ(info->BOClass, BOClassOf(r.id));
    EXPECT_EQ(info->Table, r.table);
    EXPECT_EQ(info->Caption, r.caption);
    EXPECT_EQ(dm->GetClassCaption(BOClassGUID(r.id)), r.caption);
    // The cast gives null for any cache that is not a TBOCacheNOP, so uncached is true only for
    // the cache that keeps nothing. It must be so exactly when the record says BOCacheKind::None.
    const bool uncached = dynamic_cast<TBOCacheNOP*>(info->Cache.get()) != nullptr;
    EXPECT_EQ(uncached, r.cache == BOCacheKind::None);
    if (isPlaceholderMap(r)) continue;
    // With equal counts and a PropInfo in every field, no mapped column was dropped or left
    // without its property. The loop alone would not notice a dropped one.
    EXPECT_EQ(info->Fields.size(), splitColumnMap(r.columnMap).size());
    for (const TOPFBOFieldInfoRec& f : info->Fields)
      EXPECT_NE(f.PropInfo, nullptr) << str(f.Column) << "=" << str(f.Property);
  }
}

TEST_F(ProgramClasses, UncachedClassesGiveANewObjectForEveryRequest) {
  const TBOID isik = Insert(u"TAB_Isik", {{s(u"Eesnimi"), TVariant(s(u"Mari"))}});
  const TBOID saldo = Insert(u"TAB_PuhkuseSaldo", {{s(u"Isik"), TVariant(isik)}});
  const TBOID setup = Insert(u"VIEW_User_Rep_Params", {});
  struct Case {
    TGUID cls;
    TBOID id;
    bool same;
  };
  const Case cases[] = {{BOClassGUID(cid::IBOPuhkuseSaldo), saldo, false},
                        {BOClassGUID(cid::TBONOXReportSetup), setup, false},
                        {BOClassGUID(cid::IBOIsik), isik, true}};
  // Both objects are held at the same time, so equal pointers really mean one shared object and
  // not an address used again after the first was freed.
  for (const Case& c : cases) {
    IBaseBO first, second;
    ASSERT_TRUE(dm->GetBO(c.cls, c.id, first));
    ASSERT_TRUE(dm->GetBO(c.cls, c.id, second));
    EXPECT_EQ(first == second, c.same) << str(GUIDToString(c.cls));
  }
}

TEST_F(ProgramClasses, NamedRegisterLoadsLazilyAndSavesItsColumns) {
  const TBOID id = Insert(u"TAB_Tasuliik", {{s(u"Name"), TVariant(s(u" Ületunnitasu "))},
                                            {s(u"ExtID"), TVariant(s(u"YT"))},
                                            {s(u"Yletunnid"), TVariant(true)}});
  auto tasuliik = GetBOOf<TBOTasuliik>(*dm, id);
  ASSERT_NE(tasuliik, nullptr);
  // Must come before any property is read: fetching by id reads no row yet, and the Yletunnid()
  // call below is what triggers the load and moves the state from boID to boData.
  EXPECT_EQ(tasuliik->GetState(), boID);
  EXPECT_TRUE(tasuliik->Yletunnid());
  EXPECT_EQ(tasuliik->GetState(), boData);
  EXPECT_EQ(tasuliik->Name(), u"Ületunnitasu");  // trimmed by the load
  EXPECT_EQ(tasuliik->Kood(), u"YT");

  tasuliik->Yletunnid.Set(true);
  EXPECT_EQ(tasuliik->GetState(), boData);  // the same value changes nothing
  tasuliik->Yletunnid.Set(false);
  // The spaces around the code must not reach the database: the row checked after Save holds "LT".
  // The property Kood is kept in the column ExtID.
  tasuliik->Kood.Set(QStringLiteral("  LT "));
  EXPECT_EQ(tasuliik->GetState(), boChanged);
  tasuliik->Save();
  EXPECT_EQ(RowOf(u"TAB_Tasuliik", id).value(s(u"Yletunnid")).ToBool(), false);
  EXPECT_EQ(RowOf(u"TAB_Tasuliik", id).value(s(u"ExtID")).ToString(), u"LT");
}

TEST_F(ProgramClasses, ReferencesLoadAsTheCachedObjects) {
  const TBOID isik =
      Insert(u"TAB_Isik", {{s(u"Eesnimi"), TVariant(s(u"Tõnis"))}, {s(u"Perenimi"), TVariant(s(u"Õun"))}});
  const TBOID lep = Insert(u"TAB_Tooleping", {{s(u"Isik"), TVariant(isik)}, {s(u"Alates"), TVariant(45383)}});
  // The person is fetched first and held, so the contract's reference can be compared with it by
  // identity.
  auto person = GetBOOf<TBOIsik>(*dm, isik);
  auto contract = GetBOOf<TBOTooleping>(*dm, lep);
  EXPECT_EQ(contract->Isik(), person);
  EXPECT_EQ(contract->GetOwner(), person);  // the person owns its contracts
  EXPECT_EQ(contract->Alates(), 45383);
  EXPECT_EQ(contract->Kuni(), NoDate);  // NULL: open-ended
  EXPECT_EQ(person->Taisnimi(), u"Tõnis Õun");

  auto other = NewBOOf<TBOIsik>(*dm);
  other->Eesnimi.Set(QStringLiteral("Mari"));
  other->Perenimi.Set(QStringLiteral("Mets"));
  other->Isikukood.Set(QStringLiteral("48001010000"));
  // Saved before the contract refers to it, so that the id written into the contract's row belongs
  // to a stored person.
  other->Save();
  contract->Isik.Set(other);
  EXPECT_EQ(contract->GetState(), boChanged);
  contract->Save();
  EXPECT_EQ(RowOf(u"TAB_Tooleping", lep).value(s(u"Isik")).ToInt32(), other->GetID());
}

TEST_F(ProgramClasses, EnumerationStoredByNameLoadsFromItsName) {
  const TBOID kalender = Insert(u"TAB_Kalender", {{s(u"Name"), TVariant(s(u"Eesti"))}});
  const TBOID pyha = Insert(u"TAB_Pyhad", {{s(u"Name"), TVariant(s(u"Suur reede"))},
                                           {s(u"Kalender"), TVariant(kalender)},
                                           {s(u"CalcAlgo"), TVariant(s(u"calEaster"))},
                                           {s(u"Paev"), TVariant(2)},
                                           {s(u"Param"), TVariant(-1)},
                                           {s(u"AlgAasta"), TVariant(1990)}});
  // The column holds the text "calEaster", and the load turns it into the enumeration value; the
  // reference in Kalender is resolved from its id.
  auto rule = GetBOOf<TBOPyha>(*dm, pyha);
  EXPECT_EQ(rule->CalcAlgo(), calEaster);
  EXPECT_EQ(rule->Kalender()->GetID(), kalender);
  EXPECT_EQ(rule->Paev(), 2);
  EXPECT_EQ(rule->Param(), -1);

  // A copy carries every field of the rule, the calendar included.
  auto copy = std::dynamic_pointer_cast<TBOPyha>(rule->Clone());
  ASSERT_NE(copy, nullptr);
  // The copy is a new object with values of its own, but its reference is the same calendar
  // object, not a clone of it.
  EXPECT_EQ(copy->GetState(), boNew);
  EXPECT_EQ(copy->Name(), u"Suur reede");
  EXPECT_EQ(copy->CalcAlgo(), calEaster);
  EXPECT_EQ(copy->Kalender(), rule->Kalender());
  EXPECT_EQ(copy->AlgAasta(), 1990);
  EXPECT_EQ(copy->Param(), -1);

  const TPropInfo* prop = TBOPyha::StaticClass().FindProperty(QStringLiteral("CalcAlgo"));
  // The generic setter takes the member name, as the database keeps it. An unknown name throws
  // instead of falling back to some default value, and the valid name after it still works.
  EXPECT_THROW(prop->Set(*rule, TVariant(s(u"calSomeday"))), EOPFError);
  prop->Set(*rule, TVariant(s(u"calFixDate")));
  EXPECT_EQ(rule->CalcAlgo(), calFixDate);
  EXPECT_EQ(rule->GetState(), boChanged);
}

TEST_F(ProgramClasses, CurrencyAndDatesRoundTrip) {
  const TBOID lep = Insert(u"TAB_Tooleping", {});
  // Koormus has four decimals, as compatible requires of currency columns, so raw 7500 is 0.75 and
  // the raw 10000 set later is 1. The test compares raw values, which avoids any rounding through
  // floating point.
  const TBOID lisa = Insert(u"TAB_ToolepLisa", {{s(u"Tooleping"), TVariant(lep)},
                                                {s(u"Koormus"), TVariant(Currency::fromRaw(7500))},
                                                {s(u"Alates"), TVariant(45383)},
                                                {s(u"NormPH"), TVariant(480)}});
  auto annex = GetBOOf<TBOToolepinguLisa>(*dm, lisa);
  EXPECT_EQ(annex->Koormus(), Currency::fromRaw(7500));
  EXPECT_EQ(annex->Alates(), 45383);
  EXPECT_EQ(annex->Kuni(), NoDate);
  EXPECT_EQ(annex->NormpaevaH(), 480);

  annex->NormHMeetod.Set(
      GetBOOf<TBONormtundideMeetod>(*dm, Insert(u"TAB_NrmHMeetod", {{s(u"Name"), TVariant(s(u"N"))}})));
  annex->TooHMeetod.Set(
      GetBOOf<TBOTootundideMeetod>(*dm, Insert(u"TAB_TooHMeetod", {{s(u"Name"), TVariant(s(u"T"))}})));
  annex->YleHPeriood.Set(1);
  annex->YleHPerAlgkuu.Set(1);
  // Goes from raw 7500 to 10000; the row is read back after Save to show that the amount passes
  // through unscaled.
  annex->Koormus.Set(Currency::fromRaw(10000));
  annex->Kuni.Set(0);  // 0 means no date
  EXPECT_EQ(annex->Kuni(), NoDate);
  annex->Kuni.Set(45747);
  annex->Save();
  EXPECT_EQ(RowOf(u"TAB_ToolepLisa", lisa).value(s(u"Koormus")).ToCurrency(), Currency::fromRaw(10000));
  EXPECT_EQ(RowOf(u"TAB_ToolepLisa", lisa).value(s(u"Kuni")).ToInt32(), 45747);
}

TEST_F(ProgramClasses, ScheduleItemKnowsItsParentWithoutHoldingIt) {
  const TBOID lep = Insert(u"TAB_Tooleping", {});
  const TBOID shift = Insert(u"TAB_Graafik", {{s(u"Tooleping"), TVariant(lep)},
                                              {s(u"AlgMinut"), TVariant(480)},
                                              {s(u"Kestus"), TVariant(480)},
                                              {s(u"Kuupaev"), TVariant(45390)}});
  const TBOID activity = Insert(u"TAB_Graafik", {{s(u"Parent"), TVariant(shift)},
                                                 {s(u"Tooleping"), TVariant(lep)},
                                                 {s(u"AlgMinut"), TVariant(60)},
                                                 {s(u"Kestus"), TVariant(120)},
                                                 {s(u"Kuupaev"), TVariant(45390)}});
  // Both objects stay held while the links are compared. Since the child does not hold its parent,
  // the parent must be kept alive by someone else, here by root.
  auto root = GetBOOf<TBOGraafikuItem>(*dm, shift);
  auto child = GetBOOf<TBOGraafikuItem>(*dm, activity);
  EXPECT_EQ(child->Parent(), root);
  EXPECT_EQ(child->GetOwner(), root);
  // The shift's row has no Parent value, which loads as a null reference.
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(root->AlgMinut(), 480);
  EXPECT_EQ(child->Tooleping()->GetID(), lep);
  // The parent is not kept alive by its child.
  std::weak_ptr<TBOGraafikuItem> gone = root;
  // The order matters: while root still holds the shift, no sweep could free it. After the reset
  // only the cache may keep it, and Sweep drops that; child is still alive here, so the expiry
  // proves that its link does not own the parent.
  root.reset();
  dm->GetInfo(BOClassGUID(cid::IBOGraafikuItem))->Cache->Sweep();
  EXPECT_TRUE(gone.expired());
}

// The values that are stored packed or as ordinals go through their column properties
// without marking a loaded object changed.
TEST_F(ProgramClasses, PackedAndOrdinalColumnsUnpackOnLoad) {
  const TBOID tooliik = Insert(u"TAB_Tooliik", {{s(u"Name"), TVariant(s(u"Öövahetus"))},
                                                {s(u"Liik"), TVariant(static_cast<std::int32_t>(tlVahetus))},
                                                {s(u"SysToo"), TVariant(true)}});
  auto tl = GetBOOf<TBOTooliik>(*dm, tooliik);
  EXPECT_EQ(tl->Liik(), tlVahetus);
  EXPECT_TRUE(tl->Systeemne());
  EXPECT_EQ(tl->AlgMinut(), -1);       // not in the row: the default
  EXPECT_EQ(tl->Color(), 0x1FFFFFFF);  // no colour
  EXPECT_TRUE(tl->AnnabTooH());
  // SetopfLiik is the column's path, not an edit: it changes Liik but leaves the state at boData,
  // where Liik.Set would be the way for a user's change.
  tl->SetopfLiik(tlPuhkus);
  EXPECT_EQ(tl->Liik(), tlPuhkus);
  EXPECT_EQ(tl->GetState(), boData);
  // An ordinal outside the enumeration is refused with an exception, so a bad number never becomes
  // a Liik value.
  EXPECT_THROW(tl->SetopfLiik(9), EBOError);
  // The row was loaded with SysToo true, and this setter refuses to take the mark away again.
  EXPECT_THROW(tl->SetSysteemne(false), EBOError);

  // One integer column carries three properties. 0x21000F splits into result 2 (srLogItem), unit 1
  // (mmuMinute), a clear sign bit and the amount 0x00F, hence -15 minutes.
  const TBOID rule = Insert(u"TAB_SynteesiReegel", {{s(u"Flags"), TVariant(std::int64_t{0x21000F})}});
  auto match = GetBOOf<TBOMergeMatchRule>(*dm, rule);
  EXPECT_EQ(match->Vaartus(), -15);
  EXPECT_EQ(match->Yhik(), mmuMinute);
  EXPECT_EQ(match->SynteesiReegel(), srLogItem);
  EXPECT_EQ(match->GetState(), boData);
}

// A role's SysName (given by the database) and a calculated variable's BLR (written by the
// variable's own behaviour) are fields the class table loads and resets but publishes
// without a setter, so a clone does not copy them.
TEST_F(ProgramClasses, ReadOnlyFieldsLoadAndResetWithoutASetter) {
  struct Case {
    int cls;
    const char16_t* prop;
    TVariant value;
    TVariant empty;
  };
  const Case cases[] = {
      {cid::IBOSystemRole, u"SysName", TVariant(s(u"QOR_ROLE_7")), TVariant(QString())},
      {cid::IBOCalcVariable, u"BLR", TVariant::OfBytes(QByteArray("\x01\x02", 2)), TVariant::OfBytes(QByteArray())}};
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.prop));
    const TPropInfo* p = BOClassOf(c.cls)->FindProperty(s(c.prop));
    ASSERT_NE(p, nullptr);
    // Set is empty, so the field cannot be written through the generic setter; Load and Reset are
    // separate functions and must still be there, as they are called below.
    EXPECT_FALSE(p->Set);
    ASSERT_TRUE(p->Load);
    ASSERT_TRUE(p->Reset);
    IBaseBO bo;
    ASSERT_TRUE(dm->NewBO(BOClassGUID(c.cls), bo));
    p->Load(*bo, c.value);
    EXPECT_EQ(p->Get(*bo), c.value);
    // Cloned while the original still holds the loaded value, so an empty result shows that the
    // value was not copied, not that there was nothing to copy.
    EXPECT_EQ(p->Get(*bo->Clone()), c.empty);
    p->Reset(*bo);
    EXPECT_EQ(p->Get(*bo), c.empty);
  }
}

TEST(Classes, PackedWordsOfSynthesisRules) {
  struct MatchCase {
    std::int32_t vaartus;
    TMergeMatchRuleUnit yhik;
    TSynthesisResult reegel;
    std::int64_t flags;
  };
  // The low 12 bits hold the size of Vaartus, bit 12 is set when it is not negative, the unit
  // starts at bit 16 and the result at bit 20. So 100 percent with srPlannedItem is 0x064 + 0x1000
  // + 0x100000 = 0x101064, and 4095 fills the 12 bits completely.
  const MatchCase matches[] = {
      {-15, mmuMinute, srLogItem, 0x21000F},
      {100, mmuPercent, srPlannedItem, 0x101064},
      {0, mmuPercent, srNone, 0x1000},  // zero counts as not negative
      {4095, mmuMinute, srCustomItem, 0x311FFF},
  };
  for (const MatchCase& c : matches) {
    // Made without a data manager, as packing needs only the object's own fields. Each case is
    // tested in both directions, so a mistake made alike in packing and unpacking still shows
    // against the literal word.
    auto rule = std::make_shared<TBOMergeMatchRule>();
    rule->Vaartus.Set(c.vaartus);
    rule->Yhik.Set(c.yhik);
    rule->SynteesiReegel.Set(c.reegel);
    EXPECT_EQ(rule->OPF_Flags(), c.flags) << c.vaartus;
    auto back = std::make_shared<TBOMergeMatchRule>();
    back->SetOPF_Flags(c.flags);
    EXPECT_EQ(back->Vaartus(), c.vaartus);
    EXPECT_EQ(back->Yhik(), c.yhik);
    EXPECT_EQ(back->SynteesiReegel(), c.reegel);
  }

  struct TooCase {
    TSynthesisResult tasu;
    TSynthesisAllyksus yksus;
    TAjavahemikuPunkt alg;
    TLopHetkeLiik lopLiik;
    TAjavahemikuPunkt lopHetk;
    TSynteesitavKesus lopKestus;
    TSynthesisResults anal;
    std::int64_t flags;
  };
  // The lowest four bits hold TasuliikReegel, and the set AnalyytikaReegel starts at bit 16 with
  // one bit per member ordinal: {srLogItem} is 1 << 2 = 4, and {srNone, srCustomItem} is 1 | 8 =
  // 9, the digits seen in 0x4DC43 and 0x10098121.
  const TooCase toos[] = {
      {srCustomItem, staTooleping, avpKattubAlgus, lhlAjahetk, avpKattubLopp, skPlanKestus, {srLogItem}, 0x4DC43},
      {srPlannedItem,
       staLogItem,
       avpLogiVahAlgus,
       lhlKestus,
       avpPlanVahAlgus,
       skFixKestus,
       {srNone, srCustomItem},
       0x10098121},
  };
  for (const TooCase& c : toos) {
    auto too = std::make_shared<TBOSynteesitavToo>();
    too->TasuliikReegel.Set(c.tasu);
    too->AllyksusReegel.Set(c.yksus);
    too->AlgHetk.Set(c.alg);
    too->LopHetkeLiik.Set(c.lopLiik);
    too->LopHetk.Set(c.lopHetk);
    too->LopKestus.Set(c.lopKestus);
    too->AnalyytikaReegel.Set(c.anal);
    EXPECT_EQ(too->OPF_Flags(), c.flags);
    auto back = std::make_shared<TBOSynteesitavToo>();
    back->SetOPF_Flags(c.flags);
    EXPECT_EQ(back->TasuliikReegel(), c.tasu);
    EXPECT_EQ(back->AllyksusReegel(), c.yksus);
    EXPECT_EQ(back->AlgHetk(), c.alg);
    EXPECT_EQ(back->LopHetkeLiik(), c.lopLiik);
    // The end is either a point in time or a duration, as LopHetkeLiik says, so only the value
    // that this kind uses is compared after unpacking.
    if (c.lopLiik == lhlAjahetk)
      EXPECT_EQ(back->LopHetk(), c.lopHetk);
    else
      EXPECT_EQ(back->LopKestus(), c.lopKestus);
    EXPECT_EQ(back->AnalyytikaReegel(), c.anal);
  }

  auto set = std::make_shared<TBOGrSynthesisRule>();
  // Shifts bind tighter than |, so each rule takes its own four bits: split kind, split rule,
  // operator and no-match rule, from the lowest up.
  EXPECT_EQ(set->OPF_Flags(), ispSplit | isrPick << 4 | sroAlgus << 8 | nmsrIgnore << 12);  // the defaults
  // Read from the right, the digits 0, 2, 5 and 3 are the four rules expected below, in the order
  // of the checks.
  set->SetOPF_Flags(0x3520);
  EXPECT_EQ(set->SplitKind(), ispIgnore);
  EXPECT_EQ(set->SplitRule(), isrOverlap);
  EXPECT_EQ(set->SplitOperator(), sroLopust);
  EXPECT_EQ(set->NoMatchRule(), nmsrCustom);
}

TEST(Classes, RoutineActivityRulesLiveInItsFlags) {
  auto too = std::make_shared<TBOSisestusRutiiniToo>();
  too->SetAlguseLiik(rtaVahKeskel);
  too->SetLopuLiik(rtlVahNormTooH);
  too->SetKysiTasuliik(true);
  // The start rule sits in the low four bits (5), KysiTasuliik is bit 5 (32) and the end rule
  // starts at bit 8 (4 << 8), which makes 1061.
  EXPECT_EQ(too->Flags(), 5 | 32 | 4 << 8);
  // The other direction: writing the whole word replaces all the rules at once. 9 is the start
  // rule, 2 the end rule and 16 sets KysiAllyksus; bit 5 is now clear, so the KysiTasuliik set
  // earlier must be gone.
  too->Flags.Set(16 | 9 | 2 << 8);
  EXPECT_EQ(too->AlguseLiik(), rtaVahPealeTooH);
  EXPECT_EQ(too->LopuLiik(), rtlVahLopp);
  EXPECT_TRUE(too->KysiAllyksus());
  EXPECT_FALSE(too->KysiTasuliik());
}

}  // namespace
