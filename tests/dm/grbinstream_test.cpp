// The schedule-item binary stream: a day of two shifts (one holding an activity) with
// their work types, pay types, a subunit three levels deep and two analytics codes of one
// class, written from one database and read back into it and into another one, where the
// register objects are matched by name and keys or made new; the record layout and the
// refusals.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>
#include <map>

#include "dm/grbinexport.h"
#include "dm/grbinimport.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/testdb.h"

namespace qor::test {
namespace {

using vix::opf::EOPFError;

// Day 45352 (1 March 2024) of contract 2001: shift 5001 8:00..16:00 "Päev" (whose pay type
// 401 no item names) with pay type 402, subunit 503 (under 502 under 501), codes 601 and
// 602 of class 650, colour 255 and remarks, holding activity 5003 (two hours in, one hour
// "Koosolek"); shift 5002 17:00..20:00 "Puhkus" (a vacation kind) without references.
const char* kSourceSeed = R"sql(
INSERT INTO TAB_Tasuliik (UID, Name, ExtID, Yletunnid) VALUES (401, 'Põhitasu', 'PT', 'F');
INSERT INTO TAB_Tasuliik (UID, Name, ExtID, Yletunnid) VALUES (402, 'Lisatasu', 'LT', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, Tasuliik, BkColor) VALUES (300, 'Päev', 'P', 0, 'F', 'T', 'F', 401, 255);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (301, 'Koosolek', 'K', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) VALUES (302, 'Puhkus', 'PH', 1, 'F', 'F', 'T', 65280);
INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (501, 'Firma', 'F');
INSERT INTO TAB_Allyksus (UID, Name, ExtID, Parent, Alates) VALUES (502, 'Osakond', 'O', 501, 45000);
INSERT INTO TAB_Allyksus (UID, Name, ExtID, Parent) VALUES (503, 'Rühm', 'R', 502);
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (650, 'Projekt');
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (601, 'Alfa', 'A', 650);
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category, Kuni) VALUES (602, 'Beeta', 'B', 650, 46000);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (1001, 'Anna', 'Allik');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2001, 1001, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (3001, 2001, 45292);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik, Tasuliik, Allyksus) VALUES (5001, 2001, 45352, 480, 480, 300, 402, 503);
INSERT INTO TAB_GrExtData (GrItem, BkColor, Markused) VALUES (5001, 255, 'Märkus');
INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (5001, 601);
INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (5001, 602);
INSERT INTO TAB_Graafik (UID, Parent, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5003, 5001, 2001, 45352, 120, 60, 301);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5002, 2001, 45352, 1020, 180, 302);
)sql";

// Another database: "Põhitasu" and "Päev" under other identities, identity 300 a work type
// with other keys, "Firma" at 701; no "Lisatasu", "Koosolek", "Puhkus", "Osakond", "Rühm",
// "Projekt" or its codes.
const char* kTargetSeed = R"sql(
INSERT INTO TAB_Tasuliik (UID, Name, ExtID, Yletunnid) VALUES (801, 'Põhitasu', 'pt', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (300, 'Muu', 'M', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, Tasuliik) VALUES (900, 'Päev', 'P', 0, 'F', 'T', 'F', 801);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (901, 'Koosolek', 'X', 0, 'F', 'T', 'F');
INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (701, 'Firma', 'F');
)sql";

vix::test::TestDatabase& SourceDb() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSourceSeed)});
  return db;
}
vix::test::TestDatabase& TargetDb() {
  static vix::test::TestDatabase db({QString::fromUtf8(kTargetSeed)});
  return db;
}
using SourceSession = SessionOn<SourceDb>;
using TargetSession = SessionOn<TargetDb>;

std::int32_t Int32At(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<std::int32_t>(bytes.constData() + at);
}

// The stream of the items, written after a 4-byte prefix as the clipboard does.
QByteArray Export(const std::vector<IBOGraafikuItem>& items) {
  TExporterBinGraafikBO exporter;
  for (const IBOGraafikuItem& item : items) exporter.AddBO(item);
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  buffer.write(QByteArray(4, '\0'));
  exporter.ExportToStream(buffer);
  return buffer.data();
}

QByteArray SourceDay() {
  SourceSession s;
  return Export({vix::opf::GetBOOf<TBOGraafikuItem>(*s.dm, 5001), vix::opf::GetBOOf<TBOGraafikuItem>(*s.dm, 5002)});
}

std::vector<IBOGraafikuItem> Import(const QByteArray& bytes, TQORBinImportManager& manager) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  buffer.seek(4);
  manager.Import(buffer);
  return manager.ImportedItems();
}

QStringList Codes(TBOGraafikuItem& item) {
  QStringList out;
  const auto codes = item.GetItemAnalyytika();
  for (int i = 0; i < codes->GetCount(); ++i) out << codes->GetItem(i)->Name();
  return out;
}

TEST(GrBinStream, ReadBackIntoTheWritingDatabaseFindsEveryRegisterObjectByIdentity) {
  const QByteArray bytes = SourceDay();
  SourceSession s;
  TQORBinImportManager manager(s.dm);
  const std::vector<IBOGraafikuItem> items = Import(bytes, manager);
  ASSERT_EQ(items.size(), 2u);
  const IBOGraafikuItem& day = items[0];
  EXPECT_EQ(day->GetID(), 0);
  EXPECT_EQ(day->GetState(), vix::opf::boNew);
  EXPECT_EQ(day->AlgMinut(), 480);
  EXPECT_EQ(day->Kestus(), 480);
  EXPECT_EQ(day->Kuupaev(), 45352);
  EXPECT_EQ(day->Tooliik(), vix::opf::GetBOOf<TBOTooliik>(*s.dm, 300));  // the session's one object
  EXPECT_EQ(day->Tasuliik(), vix::opf::GetBOOf<TBOTasuliik>(*s.dm, 402));
  EXPECT_EQ(day->Allyksus(), vix::opf::GetBOOf<TBOAllyksus>(*s.dm, 503));
  EXPECT_EQ(Codes(*day), QStringList({"Alfa", "Beeta"}));
  EXPECT_EQ(day->GetItemAnalyytika()->GetItem(0)->GetID(), 601);
  EXPECT_EQ(day->Markused(), "Märkus");
  EXPECT_EQ(day->GetOwnBkColor(), 255);
  ASSERT_EQ(day->ChildCount(), 1);
  const IBOGraafikuItem activity = day->GetChild(0);
  EXPECT_EQ(activity->GetID(), 0);
  EXPECT_EQ(activity->Parent(), day);
  EXPECT_EQ(activity->AlgMinut(), 120);
  EXPECT_EQ(activity->Kestus(), 60);
  EXPECT_EQ(activity->Kuupaev(), 45352);
  EXPECT_EQ(activity->Tooliik()->GetID(), 301);
  const IBOGraafikuItem& evening = items[1];
  EXPECT_EQ(evening->AlgMinut(), 1020);
  EXPECT_EQ(evening->Tooliik()->GetID(), 302);
  EXPECT_EQ(evening->Tasuliik(), nullptr);
  EXPECT_EQ(evening->Allyksus(), nullptr);
  EXPECT_EQ(evening->GetOwnBkColor(), 0x1FFFFFFF);  // the work type's colour is not made its own
  EXPECT_TRUE(Codes(*evening).isEmpty());
  EXPECT_EQ(evening->ChildCount(), 0);
}

TEST(GrBinStream, ReadIntoAnotherDatabaseMatchesByNameAndKeysOrMakesNewObjects) {
  const QByteArray bytes = SourceDay();
  TargetSession s;
  TQORBinImportManager manager(s.dm);
  const std::vector<IBOGraafikuItem> items = Import(bytes, manager);
  ASSERT_EQ(items.size(), 2u);
  const IBOGraafikuItem& day = items[0];
  // "Päev": identity 300 holds another work type; found by name with its pay type matched
  // by name and keys (the code without regard to case).
  EXPECT_EQ(day->Tooliik()->GetID(), 900);
  EXPECT_EQ(day->Tooliik()->Tasuliik()->GetID(), 801);
  const IBOTasuliik extra = day->Tasuliik();
  EXPECT_EQ(extra->GetID(), 0);
  EXPECT_EQ(extra->Name(), "Lisatasu");
  EXPECT_EQ(extra->Kood(), "LT");
  EXPECT_TRUE(extra->Yletunnid());
  // The subunit's chain: "Firma" found, the two below made new and linked.
  const IBOAllyksus group = day->Allyksus();
  EXPECT_EQ(group->GetID(), 0);
  EXPECT_EQ(group->Name(), "Rühm");
  const IBOAllyksus department = group->Parent();
  ASSERT_NE(department, nullptr);
  EXPECT_EQ(department->GetID(), 0);
  EXPECT_EQ(department->Alates(), 45000);
  EXPECT_EQ(department->Parent()->GetID(), 701);
  // Two new codes of one new class kept apart.
  const auto codes = day->GetItemAnalyytika();
  ASSERT_EQ(codes->GetCount(), 2);
  EXPECT_NE(codes->GetItem(0), codes->GetItem(1));
  EXPECT_EQ(Codes(*day), QStringList({"Alfa", "Beeta"}));
  EXPECT_EQ(codes->GetItem(1)->Kuni(), 46000);
  EXPECT_EQ(codes->GetItem(0)->Category(), codes->GetItem(1)->Category());
  EXPECT_EQ(codes->GetItem(0)->Category()->GetID(), 0);
  EXPECT_EQ(codes->GetItem(0)->Category()->Name(), "Projekt");
  // "Koosolek" exists with another code: a new work type.
  const IBOTooliik meeting = day->GetChild(0)->Tooliik();
  EXPECT_EQ(meeting->GetID(), 0);
  EXPECT_EQ(meeting->Kood(), "K");
  // A new work type keeps the record's kind and colour.
  const IBOTooliik vacation = items[1]->Tooliik();
  EXPECT_EQ(vacation->GetID(), 0);
  EXPECT_EQ(vacation->Liik(), tlPuhkus);
  EXPECT_EQ(vacation->Color(), 65280);
  EXPECT_FALSE(vacation->AnnabTooH());
  EXPECT_TRUE(vacation->VahendabNormH());
}

TEST(GrBinStream, SectionsAndCounts) {
  SourceSession s;
  // No items: nothing at all.
  EXPECT_EQ(Export({}).size(), 4);
  // An item without references: a root section, then a count of the five registered
  // sub-exporters although no section follows.
  auto bare = vix::opf::NewBOOf<TBOGraafikuItem>(*s.dm);
  bare->AlgMinut.Set(60);
  bare->Kestus.Set(30);
  bare->SetKuupaev(45352);
  const QByteArray lone = Export({bare});
  const qsizetype count = 4 + 20 + Int32At(lone, 4 + 16);
  EXPECT_EQ(Int32At(lone, 4), 1);        // format
  EXPECT_EQ(Int32At(lone, 4 + 4), 8);    // class id
  EXPECT_EQ(Int32At(lone, 4 + 8), 1);    // records
  EXPECT_EQ(Int32At(lone, 4 + 12), 24);  // data position, the prefix counted
  EXPECT_EQ(Int32At(lone, count), 5);
  EXPECT_EQ(lone.size(), count + 4);
  TQORBinImportManager manager(s.dm);
  const std::vector<IBOGraafikuItem> back = Import(lone, manager);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->AlgMinut(), 60);
  EXPECT_EQ(back[0]->Tooliik(), nullptr);
  // The day: the pay type of "Päev" has its section although no item names it; every
  // subunit of the chain and the codes' class too.
  const QByteArray day = SourceDay();
  TQORBinImportManager reader(s.dm);
  Import(day, reader);
  std::map<int, int> records;  // class id -> records of its section
  for (const vix::opf::TBODataHeader& h : reader.Directory()) records[h.ClassID] = h.Count;
  EXPECT_EQ(records, (std::map<int, int>{{5, 3}, {6, 2}, {7, 3}, {21, 2}, {31, 1}}));
}

TEST(GrBinStream, Refusals) {
  SourceSession s;
  // A name of 255 UTF-8 bytes cannot be written.
  const IBOGraafikuItem item = vix::opf::GetBOOf<TBOGraafikuItem>(*s.dm, 5002);
  item->Tooliik()->Name.Set(QString(127, u'õ') + u'x');
  EXPECT_THROW_MSG(Export({item}), EOPFError, "string pikem kui 255 marki");
  item->Tooliik()->Name.Set(QString(127, u'õ'));  // 254 bytes
  EXPECT_NO_THROW(Export({item}));
  // A root section of format 2: refused before any record is read.
  QByteArray bytes = SourceDay();
  qToLittleEndian<std::int32_t>(2, bytes.data() + 4);
  TQORBinImportManager manager(s.dm);
  EXPECT_THROW_MSG(Import(bytes, manager), EOPFError, "Binary stream: section at byte 4 has format 2, expected 1");
  EXPECT_EQ(manager.MainImporter(), nullptr);
  EXPECT_TRUE(manager.ImportedItems().empty());
  // No importer outside the six classes.
  EXPECT_THROW_MSG(manager.GetImporter(0x2A, 3), EOPFError, "Puudub importer klassile $2A [3]");
}

}  // namespace
}  // namespace qor::test
