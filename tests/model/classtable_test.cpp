/*
 * Checks the class table, the list of records that tie each class id to its names, database table,
 * caption, manager, cache kind and column map. The first tests treat the table as an index: ids
 * run without gaps, lookups land on the same records, and the managers' registration lists
 * together cover every id once. Later tests pin selected rows word for word, then sweep the whole
 * table for cache kind and map form. The last one feeds the map splitter short texts, since the
 * sweep relies on it.
 */
#include "model/classtable.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include "model/ids.h"
#include "support/shorthand.h"

using namespace qor;

namespace {

using vix::test::str;

TEST(ClassTableTest, IdsZeroTo58EachOnceInOrder) {
  const auto table = ClassTable();
  // The loop below indexes by position, so a wrong size stops the test here.
  ASSERT_EQ(table.size(), static_cast<std::size_t>(MaxBOClassID + 1));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].id, static_cast<int>(i));
    // Compares addresses, not contents: the lookup must return the very record that the table
    // exposes. A table handed out as a copy of its records would fail here.
    EXPECT_EQ(findBOClass(static_cast<int>(i)), &table[i]);
  }
  // Ids just outside both ends give null instead of a neighbouring record.
  EXPECT_EQ(findBOClass(-1), nullptr);
  EXPECT_EQ(findBOClass(MaxBOClassID + 1), nullptr);
}

TEST(ClassTableTest, EveryClassIsRegisteredOnceByItsManager) {
  struct Case {
    BOManager manager;
    std::size_t count;
  };
  // The three counts add up to 28 + 23 + 8 = 59, one for each id from 0 to 58.
  const Case cases[] = {{BOManager::Registers, 28}, {BOManager::Schedule, 23}, {BOManager::System, 8}};
  QSet<int> seen;
  for (const auto& c : cases) {
    const auto order = registrationOrder(c.manager);
    EXPECT_EQ(order.size(), c.count);
    for (int id : order) {
      // Fatal, because the next line dereferences the result of the same lookup.
      ASSERT_NE(findBOClass(id), nullptr) << id;
      EXPECT_EQ(findBOClass(id)->manager, c.manager) << id;
      EXPECT_FALSE(seen.contains(id)) << id;
      seen.insert(id);
    }
  }
  // No id came twice and each one was found in the table, so a matching total means that no class
  // is left without a manager.
  EXPECT_EQ(seen.size(), MaxBOClassID + 1);
  // Registration order is not id order.
  EXPECT_EQ(registrationOrder(BOManager::Registers).front(), cid::IBOAmet);
  EXPECT_EQ(registrationOrder(BOManager::Schedule).front(), cid::IBOTooliik);
  EXPECT_EQ(registrationOrder(BOManager::System).front(), cid::IBOSystemSetup);
  EXPECT_EQ(registrationOrder(BOManager::System).back(), cid::TBONOXReportSetup);
}

TEST(ClassTableTest, RowsAreExact) {
  struct Case {
    int id;
    const char16_t* interfaceName;
    const char16_t* className;
    const char16_t* table;
    const char16_t* caption;
    const char16_t* map;
  };
  const Case cases[] = {
      {cid::IBOFilter, u"IBOFilter", u"TBOFilter", u"VIEW_User_Filters", u"Filter",
       u"Name=Name,Category=Category,BOClass=BOClassID,BLR=BLR,Owner=OwnerID,IsStatic=IsStaticList"},
      {cid::IBOToolepinguLisa, u"IBOToolepinguLisa", u"TBOToolepinguLisa", u"TAB_ToolepLisa", u"Töölepingu lisa",
       u"Tooleping=Tooleping,Amet=Amet,Allyksus=Allyksus,Alates=Alates,Kuni=Kuni,YHPeriood=YleHPeriood,"
       u"YHPAlgKuu=YleHPerAlgkuu,ExtID=Kood,THMeetod=TooHMeetod,NHMeetod=NormHMeetod,NormPH=NormpaevaH,"
       u"Koormus=Koormus,Piirang=Piirangud"},
      {cid::IBOTooliik, u"IBOTooliik", u"TBOTooliik", u"TAB_Tooliik", u"Tööliik",
       u"Name=Name,Tahis=Kood,Tasuliik=Tasuliik,Liik=opfLiik,SysToo=Systeemne,TooH=AnnabTooH,"
       u"NegNH=VahendabNormH,BkColor=Color,AlgMinut=AlgMinut,Kestus=Kestus"},
      {cid::IBOTootundideLiik, u"IBOTootundideLiik", u"TBOTootundideLiik", u"TAB_TooHLiik", u"Tööliik",
       u"Name=Name,ExtID=Kood"},
      {cid::IBOGrItemExtraData, u"IBOGrItemExtraData", u"TBOGrItemExtraData", u"TAB_GrExtData", u"Tegevuse lisaandmed",
       u"c=p"},
      {cid::IBOCalcVariable, u"IBOCalcVariable", u"TBOCalcVar", u"TAB_CalcVar", u"Graafiku summa",
       u"Name=Name,ExtID=Kood,BLR=BLR,VarType=Liik_ORD,Flags=Flags_ORD,Source=Source,THLiik=TooHLiik"},
      {cid::TBONOXReportSetup, u"", u"TBONOXReportSetup", u"VIEW_User_Rep_Params", u"Aruande seaded", u"Setup=Data"},
      {cid::IBOSystemSetup, u"IBOSystemSetup", u"TBOSysSetup", u"SYS_Params", u"Süsteemi seaded", u""},
      {cid::IBOPuhkuseSaldo, u"IBOPuhkuseSaldo", u"TBOPuhkuseSaldo", u"TAB_PuhkuseSaldo", u"Puhkuse saldo",
       u"Isik=Isik,Kuupaev=Kuupaev,Saldo=Saldo"},
      {cid::TBOPlaanGrItemExtraData, u"", u"TBOPlaanGrItemExtraData", u"TAB_GrSSGrExtData",
       u"Planeeritud tegevuse lisaandmed", u"c=p"},
      {cid::IBOSynteesitavToo, u"IBOSynteesitavToo", u"TBOSynteesitavToo", u"TAB_SynteesiReegliToo",
       u"Tegevuse sünteesi reegel",
       u"SynRule=Rule,zOrder=zOrder,Flags=OPF_Flags,Tasuliik=Tasuliik,Allyksus=Allyksus,Tooliik=Tooliik,"
       u"AlgMinut=AlgMinut,Kestus=LopMinut,LopHFilter=LopHetkCalcVar"},
      {cid::IBOSynteesitavTooNoMatch, u"IBOSynteesitavTooNoMatch", u"TBOSynteesitavTooNoMatch",
       u"TAB_SynteesiReegelNMToo", u"Tegevuse sünteesi reegel",
       u"Flags=OPF_Flags,Tasuliik=Tasuliik,Allyksus=Allyksus,Tooliik=Tooliik,AlgMinut=AlgMinut,"
       u"Kestus=LopMinut,LopHFilter=LopHetkCalcVar"},
  };
  for (const auto& c : cases) {
    const BOClassRecord* r = findBOClass(c.id);
    // The checks below read through this pointer, so an unknown id must end the test first.
    ASSERT_NE(r, nullptr) << c.id;
    // The view is measured up to the terminating zero. An expected u"" therefore matches a class
    // that has no interface name.
    EXPECT_EQ(r->interfaceName, QStringView(c.interfaceName)) << c.id;
    EXPECT_EQ(r->className, QStringView(c.className)) << c.id;
    EXPECT_EQ(r->table, QStringView(c.table)) << c.id;
    EXPECT_EQ(r->caption, QStringView(c.caption)) << c.id;
    EXPECT_EQ(r->columnMap, QStringView(c.map)) << c.id;
  }
}

TEST(ClassTableTest, OnlyVacationBalancesAndReportSettingsAreNotCached) {
  for (const auto& r : ClassTable()) {
    const bool uncached = r.id == cid::IBOPuhkuseSaldo || r.id == cid::TBONOXReportSetup;
    // Comparing two booleans checks both directions: the two named classes must be uncached, and
    // no other class may be.
    EXPECT_EQ(r.cache == BOCacheKind::None, uncached) << r.id;
  }
}

TEST(ClassTableTest, GenericSqlSkipsOnlyTheClassesWithoutRealMap) {
  for (const auto& r : ClassTable()) {
    // Two forms count as having no map: the empty text of IBOSystemSetup and the placeholder "c=p"
    // of the two extra-data classes.
    const bool skipped =
        r.id == cid::IBOSystemSetup || r.id == cid::IBOGrItemExtraData || r.id == cid::TBOPlaanGrItemExtraData;
    EXPECT_EQ(hasColumnMap(r), !skipped) << r.id;
  }
}

// A map names each column once and binds each column to a property; every class has
// names and a table, and only 36 and 52 lack an interface.
TEST(ClassTableTest, MapsAreWellFormed) {
  for (const auto& r : ClassTable()) {
    SCOPED_TRACE(str(r.className));
    EXPECT_FALSE(r.className.isEmpty());
    EXPECT_FALSE(r.table.isEmpty());
    EXPECT_FALSE(r.caption.isEmpty());
    EXPECT_EQ(r.interfaceName.isEmpty(), r.id == cid::TBONOXReportSetup || r.id == cid::TBOPlaanGrItemExtraData);
    // Without this the placeholder "c=p" would be split and pass as a column c bound to a property
    // p.
    if (!hasColumnMap(r)) continue;
    QSet<QString> columns;
    for (const auto& e : splitColumnMap(r.columnMap)) {
      EXPECT_FALSE(e.column.isEmpty());
      EXPECT_FALSE(e.property.isEmpty()) << str(e.column);
      // The key column stays out of the maps; the schema test asks for it separately.
      EXPECT_NE(e.column.compare(u"UID", Qt::CaseInsensitive), 0);
      // Upper case makes Name and NAME one entry, as they are one column in unquoted SQL.
      EXPECT_FALSE(columns.contains(e.column.toString().toUpper())) << str(e.column);
      columns.insert(e.column.toString().toUpper());
    }
  }
}

TEST(ClassTableTest, SplitColumnMap) {
  struct Case {
    const char16_t* map;
    std::vector<std::pair<QString, QString>> expected;
  };
  // An empty map gives no entries, order is kept, and a part without an equals sign gets an empty
  // property. Just the first equals sign divides: A=B=C becomes column A with property B=C.
  const Case cases[] = {
      {u"", {}},
      {u"Setup=Data", {{"Setup", "Data"}}},
      {u"Isik=Isik,Kuupaev=Kuupaev,Saldo=Saldo", {{"Isik", "Isik"}, {"Kuupaev", "Kuupaev"}, {"Saldo", "Saldo"}}},
      {u"Tahis=Kood,X", {{"Tahis", "Kood"}, {"X", ""}}},
      {u"A=B=C", {{"A", "B=C"}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<QString, QString>> got;
    for (const auto& e : splitColumnMap(QStringView(c.map)))
      got.emplace_back(e.column.toString(), e.property.toString());
    EXPECT_EQ(got, c.expected) << QString::fromUtf16(c.map).toStdString();
  }
}

}  // namespace
