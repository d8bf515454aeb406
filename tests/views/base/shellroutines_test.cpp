// The shell routines that run without a window: list conversions, shift pieces, analytics
// levels, clipboard framing and the texts of the database's refusals, over one database.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QHash>

#include "dm/errors.h"
#include "lib/exception.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/boexport.h"
#include "opf/progress.h"
#include "opf/questions.h"
#include "schedule/analyyslevels.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grslice.h"
#include "schedule/listconvert.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/items.h"
#include "support/memclipboard.h"
#include "support/shorthand.h"
#include "views/base/clipboardstream.h"
#include "views/base/dberrortext.h"
#include "views/base/editrunner.h"
#include "views/base/qorutils.h"

namespace qor {
namespace {

using vix::opf::IAnyBOList;
using vix::opf::TBOClass;
using vix::test::Day;
using vix::test::hex;

constexpr int kPersons = 3000;
constexpr int kToo = 200, kPaus = 201, kVahetus = 210, kTyhiVahetus = 211, kPuhkus = 212, kTunnivahetus = 220,
              kMuuVahetus = 221;

// Persons 10001..13000 ("E<i> P<i>"), each with contract 20000 + i ("K<i>", from
// 1.1.2024) holding four annexes 100000 + 4i + k: k = 0 January to February, 1 from 1 to
// 15 March, 2 from 16 to 21 March, 3 from 22 March on. Person 9999 has only contract
// 29999 of 2023 with annex 39999. Work types of every kind the slicing asks about.
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (201, 'Paus', 0, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (210, 'Öövahetus', 7, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (211, 'Valve', 7, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (212, 'Puhkus', 1, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (220, 'Tunnivahetus', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (221, 'Muu vahetus', 0, 'F', 'F', 'F');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (9999, 'Vana', 'Olev');
INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates, Kuni) VALUES (29999, 9999, 'V1', 44927, 45291);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (39999, 29999, 44927, 45291);
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE i INTEGER = 1;
BEGIN
  WHILE (i <= 3000) DO
  BEGIN
    INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (10000 + :i, 'E' || :i, 'P' || :i);
    INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates) VALUES (20000 + :i, 10000 + :i, 'K' || :i, 45292);
    INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (100000 + 4 * :i, 20000 + :i, 45292, 45351);
    INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (100001 + 4 * :i, 20000 + :i, 45352, 45366);
    INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (100002 + 4 * :i, 20000 + :i, 45367, 45372);
    INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (100003 + 4 * :i, 20000 + :i, 45373);
    i = i + 1;
  END
END^
SET TERM ; ^
)sql";

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}
using Session = test::SessionOn<Db>;

template <class T>
IAnyBOList IdsOf(TDataMngrFireBirdUIB& dm, const std::vector<int>& ids) {
  auto list = std::make_shared<vix::opf::TBaseBOList<T>>();
  for (int id : ids) list->Add(vix::opf::GetBOOf<T>(dm, id));
  return list;
}
std::vector<int> IdsIn(const IAnyBOList& list) {
  std::vector<int> out;
  for (int i = 0; list && i < list->GetCount(); ++i)
    out.push_back(std::static_pointer_cast<vix::opf::TBasePersistentBO>(list->GetItem(i))->GetID());
  return out;
}

// -- List conversions ------------------------------------------------------------------

TEST(ListConvert, ThousandsOfPersonsToAnnexesOfMarchLoadInBulk) {
  Session s;
  const IAnyBOList persons = s.dm->GetAllBOs(TBOIsik::StaticClass().GUID());  // identities only
  ASSERT_EQ(persons->GetCount(), kPersons + 1);
  vix::opf::TLogProgress progress;
  IAnyBOList annexes;
  // Every load runs in a transaction of its own: 24 transactions (a bulk load per 1000
  // objects of each class and one filter per class of children) show that the conversion
  // reads in bulk; reading per object took 15 000.
  const QString nextTransaction = QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE");
  const int before = Db().queryInt(nextTransaction);
  ConvertList(persons, TBOToolepinguLisa::StaticClass().GUID(), Day(2024, 3, 1), annexes, &progress, Day(2024, 3, 31));
  EXPECT_LT(Db().queryInt(nextTransaction) - before, 40);
  // The three March annexes of each person's contract, person by person, in Alates order;
  // none of the old contract, none of January to February.
  std::vector<int> expected;
  for (int i = 1; i <= kPersons; ++i)
    for (int k = 1; k <= 3; ++k) expected.push_back(100000 + 4 * i + k);
  std::vector<int> got = IdsIn(annexes);
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(progress.StepCount(), kPersons + 1);
  EXPECT_EQ(progress.Steps(), kPersons + 1);
  EXPECT_EQ(progress.Lines(), QStringList{QStringLiteral("Töötlen nimekirja...")});
  // Everything the conversion read came in bulk: the persons, their contract lists and the
  // contracts' annex lists are held, with data.
  for (int i = 0; i < persons->GetCount(); ++i) {
    auto p = std::static_pointer_cast<TBOIsik>(persons->GetItem(i));
    ASSERT_EQ(p->GetState(), vix::opf::boData) << p->GetID();
    ASSERT_TRUE(p->HasLepinguList()) << p->GetID();
  }
  auto first = vix::opf::GetBOOf<TBOTooleping>(*s.dm, 20001);
  EXPECT_TRUE(first->HasLisad());
  EXPECT_EQ(first->LisadeArv(), 4);
}

TEST(ListConvert, TargetsByKindAndPeriod) {
  Session s;
  const auto isik = TBOIsik::StaticClass().GUID();
  const auto leping = TBOTooleping::StaticClass().GUID();
  const auto lisa = TBOToolepinguLisa::StaticClass().GUID();
  struct Case {
    const char* name;
    IAnyBOList source;
    vix::opf::TGUID target;
    vix::TIntDate alates, kuni;
    std::vector<int> expected;
  };
  const Case cases[] = {
      // two annexes of one contract give the contract once
      {"annexes to contracts",
       IdsOf<TBOToolepinguLisa>(*s.dm, {100005, 100006, 100009}),
       leping,
       vix::NoDate,
       vix::NoDate,
       {20001, 20002}},
      {"annexes to persons",
       IdsOf<TBOToolepinguLisa>(*s.dm, {100006, 39999, 100007}),
       isik,
       vix::NoDate,
       vix::NoDate,
       {10001, 9999}},
      {"persons of March",
       IdsOf<TBOIsik>(*s.dm, {9999, 10002, 10001}),
       isik,
       Day(2024, 3, 1),
       Day(2024, 3, 31),
       {10002, 10001}},
      {"persons of 2023", IdsOf<TBOIsik>(*s.dm, {9999, 10002}), isik, Day(2023, 6, 1), Day(2023, 6, 30), {9999}},
      {"contracts, open start", IdsOf<TBOIsik>(*s.dm, {9999, 10003}), leping, vix::NoDate, Day(2023, 1, 1), {29999}},
      {"annexes starting and ending inside",
       IdsOf<TBOTooleping>(*s.dm, {20001}),
       lisa,
       Day(2024, 3, 17),
       Day(2024, 3, 20),
       {100006}},
      {"annexes over the period's edges",
       IdsOf<TBOTooleping>(*s.dm, {20001}),
       lisa,
       Day(2024, 2, 29),
       Day(2024, 3, 16),
       {100004, 100005, 100006}},
      {"annexes to annexes, twice listed",
       IdsOf<TBOToolepinguLisa>(*s.dm, {100007, 100007, 100004}),
       lisa,
       Day(2024, 4, 1),
       vix::NoDate,
       {100007}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IAnyBOList out;
    ConvertList(c.source, c.target, c.alates, out, nullptr, c.kuni);
    EXPECT_EQ(IdsIn(out), c.expected);
    EXPECT_EQ(out->GetElementGUID(), c.target);
  }
  // Without a test every related object is taken; another target class leaves the list.
  IAnyBOList all;
  ConvertBOListWithEngine(IdsOf<TBOIsik>(*s.dm, {10001}), lisa, nullptr, all, nullptr);
  EXPECT_EQ(IdsIn(all), (std::vector<int>{100004, 100005, 100006, 100007}));
  ConvertBOListWithEngine(IdsOf<TBOIsik>(*s.dm, {10001}), vix::opf::BOClassGUID(cid::IBOAmet), nullptr, all, nullptr);
  EXPECT_EQ(IdsIn(all), (std::vector<int>{100004, 100005, 100006, 100007}));
}

TEST(FilterRoutines, ContractFilterAndFilterRuns) {
  Session s;
  // An annex gives a static list of its contract, named by the person and the code.
  auto filter = FilterForContract(*s.dm, vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, 100009));
  ASSERT_NE(filter, nullptr);
  EXPECT_TRUE(filter->IsStaticList());
  EXPECT_EQ(filter->GetID(), 0);
  EXPECT_EQ(filter->BOClassID(), cid::IBOTooleping);
  EXPECT_EQ(filter->Name(), "E2 P2 K2");
  ASSERT_EQ(filter->GetItems()->GetCount(), 1);
  EXPECT_EQ(filter->GetItems()->GetItem(0)->Item()->GetID(), 20002);
  // A filter without parameters runs without asking.
  const auto all = s.dm->CreateFilterFor(TBOTooleping::StaticClass().GUID());
  EXPECT_EQ(RunFilterWithParams(all, nullptr)->GetCount(), kPersons + 1);
  // Another object: an empty list without a class.
  auto none = FilterForContract(*s.dm, vix::opf::GetBOOf<TBOIsik>(*s.dm, 10001));
  EXPECT_EQ(none->BOClassID(), 65535);
  EXPECT_EQ(none->GetItems()->GetCount(), 0);
  EXPECT_EQ(RunFilterWithParams(nullptr, nullptr), nullptr);
  EXPECT_THROW_MSG(FindPersonsByQuickSearch(nullptr), vix::Exception,
                   "Töölepingute kiirotsing ei ole veel programmi lisatud.");
  EXPECT_EQ(FindPersonsByQuickSearch([] { return vix::opf::IFilterPtr(); }), nullptr);
}

// -- Shift pieces and slices ------------------------------------------------------------

struct Piece {
  vix::TIntDate day;
  int start, length;
  QString item;
  bool operator==(const Piece&) const = default;
};
void PrintTo(const Piece& p, std::ostream* os) {
  *os << "{" << p.day << ", " << p.start << ", " << p.length << ", " << p.item.toStdString() << "}";
}

// A night shift 22:00-06:00 of work type `tooliik` with a break 01:00-01:30 and an
// activity 02:00-04:00 that holds a break 03:00-03:30; items named by their caption roles.
struct NightShift {
  IBOGraafikuItem shift, pause, work, inner;
  QHash<const TBOGraafikuItem*, QString> names;
  NightShift(TDataMngrFireBirdUIB& dm, vix::TIntDate day, int tooliik = kVahetus) {
    shift = test::NewItem(dm, 20001, day, 22 * 60, 480, tooliik);
    pause = test::NewItem(dm, 20001, day, 180, 30, kPaus, shift);
    work = test::NewItem(dm, 20001, day, 240, 120, kToo, shift);
    inner = test::NewItem(dm, 20001, day, 60, 30, kPaus, work);
    names = {{shift.get(), "S"}, {pause.get(), "P"}, {work.get(), "T"}, {inner.get(), "G"}};
  }
  std::vector<Piece> Pieces(const IBOGraafikuItem& root, const QHash<const TBOGraafikuItem*, QString>& known) const {
    std::vector<Piece> out;
    for (const TTooInfo& p : FlattenShift(root))
      out.push_back({p.day, p.start, p.length, known.value(p.item.get(), QStringLiteral("?"))});
    return out;
  }
};

TEST(ShiftPieces, NightShiftFlattensIntoGapsAndActivities) {
  Session s;
  const vix::TIntDate d = Day(2024, 3, 4);
  NightShift n(*s.dm, d);
  EXPECT_EQ(n.Pieces(n.shift, n.names), (std::vector<Piece>{{d, 1320, 180, "S"},
                                                            {d, 1500, 30, "P"},
                                                            {d, 1530, 30, "S"},
                                                            {d, 1560, 60, "T"},
                                                            {d, 1620, 30, "G"},
                                                            {d, 1650, 30, "T"},
                                                            {d, 1680, 120, "S"}}));
  auto day = test::NewItem(*s.dm, 20001, d, 8 * 60, 540, kToo);
  auto act = test::NewItem(*s.dm, 20001, d, 60, 180, kToo, day);
  EXPECT_EQ(n.Pieces(day, {{day.get(), "S"}, {act.get(), "A"}}),
            (std::vector<Piece>{{d, 480, 60, "S"}, {d, 540, 180, "A"}, {d, 720, 300, "S"}}));
}

TEST(ShiftPieces, SlicesOfANightShift) {
  Session s;
  const vix::TIntDate d = Day(2024, 3, 4);
  const auto tunni = vix::opf::GetBOOf<TBOTooliik>(*s.dm, kTunnivahetus);
  const auto muu = vix::opf::GetBOOf<TBOTooliik>(*s.dm, kMuuVahetus);
  struct Case {
    const char* name;
    int tooliik, offset, length;
    bool none;
    vix::TIntDate day;
    int alg, kestus, newTooliik;
    std::vector<Piece> pieces;  // of the slice: its own gaps "C", copies by source name
  };
  const Case cases[] = {
      {"after midnight, cut by the shift's end",
       kVahetus,
       180,
       600,
       false,
       d + 1,
       60,
       300,
       kTunnivahetus,
       {{d + 1, 60, 30, "P"},
        {d + 1, 90, 30, "C"},
        {d + 1, 120, 60, "T"},
        {d + 1, 180, 30, "G"},
        {d + 1, 210, 30, "T"},
        {d + 1, 240, 120, "C"}}},
      {"inside the activity",
       kVahetus,
       250,
       60,
       false,
       d + 1,
       130,
       60,
       kTunnivahetus,
       {{d + 1, 130, 50, "T"}, {d + 1, 180, 10, "G"}}},
      {"a shift without hours", kTyhiVahetus, 0, 120, false, d, 1320, 120, kMuuVahetus, {{d, 1320, 120, "C"}}},
      {"a work item keeps its work type", kToo, 0, 60, false, d, 1320, 60, kToo, {{d, 1320, 60, "C"}}},
      {"offset at the end", kVahetus, 480, 60, true, 0, 0, 0, 0, {}},
      {"an absence", kPuhkus, 0, 60, true, 0, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NightShift n(*s.dm, d, c.tooliik);
    const IBOGraafikuItem slice =
        SliceItem(n.shift, static_cast<std::int16_t>(c.offset), static_cast<std::uint16_t>(c.length), tunni, muu);
    if (c.none) {
      EXPECT_EQ(slice, nullptr);
      continue;
    }
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(slice->GetID(), 0);
    EXPECT_EQ(slice->Kuupaev(), c.day);
    EXPECT_EQ(slice->AlgMinut(), c.alg);
    EXPECT_EQ(slice->Kestus(), c.kestus);
    EXPECT_EQ(slice->Tooliik()->GetID(), c.newTooliik);
    EXPECT_EQ(slice->Tooleping(), n.shift->Tooleping());
    // Name each copy after the source item it was made from (by work type and nesting).
    QHash<const TBOGraafikuItem*, QString> known{{slice.get(), "C"}};
    for (int i = 0; i < slice->ChildCount(); ++i) {
      auto child = slice->GetChild(i);
      known.insert(child.get(), child->Tooliik()->GetID() == kPaus ? "P" : "T");
      for (int j = 0; j < child->ChildCount(); ++j) known.insert(child->GetChild(j).get(), "G");
    }
    EXPECT_EQ(n.Pieces(slice, known), c.pieces);
    // The source is left as it was.
    EXPECT_EQ(n.shift->Kestus(), 480);
    EXPECT_EQ(n.shift->ChildCount(), 2);
  }
}

TEST(ShiftPieces, OverlappingItemsAreTheItemsOfTheFirstList) {
  Session s;
  const vix::TIntDate d = Day(2024, 3, 4);
  auto a1 = test::NewItem(*s.dm, 20001, d, 8 * 60, 120, kToo);       // 8-10
  auto a2 = test::NewItem(*s.dm, 20001, d, 12 * 60, 120, kToo);      // 12-14
  auto a3 = test::NewItem(*s.dm, 20001, d - 1, 23 * 60, 120, kToo);  // 23-01 of the day before
  auto b1 = test::NewItem(*s.dm, 20001, d, 9 * 60, 240, kToo);       // 9-13
  auto b2 = test::NewItem(*s.dm, 20001, d, 0, 30, kToo);             // 0-0:30
  auto b3 = test::NewItem(*s.dm, 20001, d, 10 * 60, 60, kToo);       // 10-11
  const auto out = CollectOverlappingItems(test::ListOf({a1, a2, a3, a1}), test::ListOf({b1, b2, b3}));
  ASSERT_EQ(out->GetCount(), 3);
  EXPECT_EQ(out->GetItem(0), a1);
  EXPECT_EQ(out->GetItem(1), a2);
  EXPECT_EQ(out->GetItem(2), a3);
  EXPECT_EQ(CollectOverlappingItems(test::ListOf({b3}), test::ListOf({a1}))->GetCount(), 0);  // 10:00 meets 10:00
}

// -- Analytics levels -------------------------------------------------------------------

TEST(AnalyticsLevels, PackAndUnpack) {
  using L = TOrderOfGrAnalyysLevels;
  struct Good {
    std::uint32_t value;
    L levels;
  };
  const Good good[] = {{0x831, {gaiAllyksus, gaiTasuliik, gaiAnalyytika}},
                       {0x9, {gaiAnalKood}},
                       {0x98765432,
                        {TGrAnalyytikaItem(2), TGrAnalyytikaItem(3), TGrAnalyytikaItem(4), TGrAnalyytikaItem(5),
                         TGrAnalyytikaItem(6), TGrAnalyytikaItem(7), TGrAnalyytikaItem(8), TGrAnalyytikaItem(9)}}};
  for (const Good& g : good) {
    EXPECT_EQ(PackAnalyticsLevels(g.levels), g.value);
    EXPECT_EQ(UnpackAnalyticsLevels(g.value), g.levels);
  }
  EXPECT_EQ(PackAnalyticsLevels({}), 0u);
  EXPECT_THROW_MSG(PackAnalyticsLevels(L(9, gaiAllyksus)), vix::Exception, "Cant pack more than 8 levels to 32 bits!");
  const std::pair<std::uint32_t, const char*> bad[] = {
      {0x22, "Korduv analyysi level $2 tasemetel 1 ja 0 : $00000000"},
      {0x11, "Cant decode analyysiLevels handle $00000011"},
      {0xA, "Cant decode analyysiLevels handle $0000000A"},
      {0, "Cant decode analyysiLevels handle $00000000"},
      {0x98765433, "Cant decode analyysiLevels handle $98765433"},
      {0x98765422, "Korduv analyysi level $2 tasemetel 1 ja 0 : $00987654"},
      {0x1A3, "Unknown analyysi level[1]: $A"},
      {0x203, "Unknown analyysi level[1]: $0"},
      {0x98765431u + 0x10000000u, "Cant decode analyysiLevels handle $A8765431"},
  };
  for (const auto& [value, message] : bad) {
    SCOPED_TRACE(message);
    EXPECT_THROW_MSG(UnpackAnalyticsLevels(value), vix::Exception, message);
  }
}

// -- Clipboard framing ------------------------------------------------------------------

using test::TMemClipboard;

class TFixedExporter : public vix::opf::IExporter {
 public:
  explicit TFixedExporter(QByteArray bytes) : bytes_(std::move(bytes)) {}
  void ExportToFile(const QString&) override {}
  void ExportToStream(QIODevice& stream) override { stream.write(bytes_); }
  int GetCount() const override { return bytes_.isEmpty() ? 0 : 1; }

 private:
  QByteArray bytes_;
};

TEST(ClipboardStream, FramedExactlyAndReadBack) {
  TMemClipboard clip;
  TFixedExporter exporter(hex("01ff0002"));
  WriteClipboardStream(exporter, clip, kClipboardDayFormat);
  EXPECT_EQ(clip.data.value(kClipboardDayFormat), hex("08000000"
                                                      "01ff0002"));
  // A reader takes the size word's bytes only, whatever the block holds beyond them.
  clip.data[kClipboardDayFormat].append(hex("eeee"));
  QByteArray read;
  ReadClipboardStream(clip, kClipboardDayFormat, [&](QIODevice& s) { read = s.readAll(); });
  EXPECT_EQ(read, hex("01ff0002"));
  // An exporter that writes nothing leaves the clipboard as it was.
  TFixedExporter empty{QByteArray()};
  WriteClipboardStream(empty, clip, kClipboardMonthFormat);
  EXPECT_TRUE(clip.HasFormat(kClipboardDayFormat));
  // A size word of 4 hands an empty stream on.
  clip.data[kClipboardMonthFormat] = hex("04000000");
  read = "x";
  ReadClipboardStream(clip, kClipboardMonthFormat, [&](QIODevice& s) { read = s.readAll(); });
  EXPECT_TRUE(read.isEmpty());
}

TEST(ClipboardStream, MissingFormatAndBadSizeAreRefused) {
  TMemClipboard clip;
  auto never = [](QIODevice&) { FAIL() << "read"; };
  EXPECT_THROW_MSG(ReadClipboardStream(clip, kClipboardMonthFormat, never), vix::Exception,
                   "No data on clipboard in expected format");
  clip.data[kClipboardMonthFormat] =
      hex("09000000"
          "0102");
  EXPECT_THROW_MSG(ReadClipboardStream(clip, kClipboardMonthFormat, never), vix::Exception,
                   "Clipboard block of 6 bytes holds a size of 9");
  clip.data[kClipboardMonthFormat] = hex("0200");
  EXPECT_THROW_MSG(ReadClipboardStream(clip, kClipboardMonthFormat, never), vix::Exception,
                   "Clipboard block of 2 bytes holds a size of 0");
  QBuffer stream;
  stream.setData(hex("00ab7f"));
  stream.open(QIODevice::ReadOnly);
  stream.seek(2);
  CopyStreamAsSqlHexLiteral(stream, clip);
  EXPECT_EQ(clip.text, "x'00AB7F'");
}

// -- Database refusals ------------------------------------------------------------------

template <class E>
E Refusal(const QString& message) {
  return E(vix::fb::Error(message, -836, {}));
}

TEST(DatabaseRefusals, TextsOfRealRefusals) {
  Session s;
  const vix::TIntDate d = Day(2024, 3, 12);
  auto first = test::NewItem(*s.dm, 20002, d, 8 * 60, 480, kToo);
  first->Save();
  std::vector<QString> shown;
  auto show = [&](const QString& t) { shown.push_back(t); };
  auto overlapping = test::NewItem(*s.dm, 20002, d, 10 * 60, 60, kToo);
  // Written as a list, without the item's own check, so that the database refuses it; the
  // refusal must be one of the two the texts are for.
  auto refuse = [&](const IBOGraafikuItem& item) {
    auto list = test::ListOf({item});
    try {
      s.dm->SaveMonthSchedule(list, nullptr);
      ADD_FAILURE() << "not refused";
    } catch (const EQORDMError& e) {
      EXPECT_TRUE(dynamic_cast<const EQOROPFKattuvGrItemError*>(&e) || dynamic_cast<const EQOROPFKuuOnLukusError*>(&e));
      EXPECT_TRUE(ReportDatabaseError(e, *s.dm, show));
    }
  };
  refuse(overlapping);
  Db().execute(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(%1)").arg(Day(2024, 3, 31)));
  struct Restore {
    ~Restore() { Db().execute(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(-693594)")); }
  } restore;
  auto locked = test::NewItem(*s.dm, 20003, Day(2024, 3, 10), 8 * 60, 60, kToo);
  refuse(locked);
  EXPECT_EQ(shown, (std::vector<QString>{
                       QStringLiteral("Ei saa töötajale E2 P2 vahetust lisada kuna tema graafikus on kattuv vahetus "
                                      "\"Töö 08:00 .. 16:00\" (tööleping K2 kehtib alates 01.01.2024)."),
                       QStringLiteral("Ei saa kuupäeva 10. märts 2024 graafikut muuta kuna kuupäevad kuni 31. märts "
                                      "2024 on lukus! ")}));
}

TEST(DatabaseRefusals, LockKindsAndUndecodablePayloads) {
  Session s;
  const QString L = QStringLiteral("31. märts 2024"), D = QStringLiteral("5. aprill 2024");
  const std::pair<const char*, std::optional<QString>> locks[] = {
      {"@4@45387@45382@", "Ei saa kuupäeva " + D + " lisatasusid muuta kuna kuupäevad kuni " + L + " on lukus!"},
      {"@2@45382@", "Ei saa töölepingu andmeid muuta kuna see mõjutab kuid mis on lukus (" + L + ")!"},
      {"@3@45382@", "Lukus kuude (" + L + ") normtundide määranguid ei saa muuta!"},
      {"@5@45382@", "Lukus kuude (" + L + ") graafiku planeeringut ei saa muuta!"},
      {"@6@", QStringLiteral("Ei saa normtundide meetodi definitsiooni muuta kuna seda kasutavad töölepingud millel "
                             "on olemas graafik lukustatud kuus!")},
      {"@7@", QStringLiteral("Ei saa töötundide meetodi definitsiooni muuta kuna seda kasutavad töölepingud millel "
                             "on olemas graafik lukustatud kuus!")},
      {"@8@", QStringLiteral("Ei saa riigipüha definitsiooni muuta kuna see kehtib ka kuus mis on juba lukustatud!")},
      {"@9@", QStringLiteral("Ei saa tööaja piirangu definitsiooni muuta kuna see on kasutusel kuus mis on juba "
                             "lukustatud!")},
      // not recognised: the caller passes the database's own refusal on
      {"@10@", std::nullopt},
      {"Kuu on lukus", std::nullopt},
      {"@1@45387@", std::nullopt},
      {"@1@x@45382@", std::nullopt},
      {"@2@4.5@", std::nullopt},
  };
  for (const auto& [message, text] : locks) {
    SCOPED_TRACE(message);
    EXPECT_EQ(DatabaseErrorText(Refusal<EQOROPFKuuOnLukusError>(QString::fromUtf8(message)), *s.dm), text);
  }
  for (const char* message : {"@1@E1 P1@45387@999999@", "@1@E1 P1@45387@abc@", "@1@"}) {
    SCOPED_TRACE(message);
    const auto e = Refusal<EQOROPFKattuvGrItemError>(QString::fromUtf8(message));
    EXPECT_EQ(DatabaseErrorText(e, *s.dm), std::nullopt);
    EXPECT_FALSE(ReportDatabaseError(e, *s.dm, [](const QString&) { FAIL(); }));
  }
  EXPECT_THROW_MSG(ReportDatabaseError(vix::Exception(QStringLiteral("muu")), *s.dm, nullptr), vix::Exception,
                   "Cant't handle exception:\r\nmuu");
}

// The database's days-back refusal carries the program's own text, and its refusal of a row
// outside the user's views names what was refused: the month window's commands and the
// edit runner show each as it is, without the statement the save adds to the error.
TEST(DatabaseRefusals, TheDaysBackRefusalShowsItsOwnText) {
  Session s;
  const auto error = [](const QString& text, const char* name) {
    return vix::fb::Error(text + QStringLiteral("\r\n\r\nINSERT INTO TAB_Graafik ..."), -836, {},
                          QString::fromLatin1(name), text);
  };
  const QString daysBack = QStringLiteral("Sinu roll ei luba muuta graafikuid enne kuupäeva 08.03.2024.");
  const QString hidden = QStringLiteral("Graafikut ei saa muuta: tööleping 902 ei ole kasutajale nähtav.");
  QStringList shown;
  const auto show = [&](const QString& t) { shown << t; };
  EXPECT_TRUE(ReportDatabaseError(EQOROPFPaevadTagasiError(error(daysBack, "EXP_PAEVADTAGASI")), *s.dm, show));
  EXPECT_TRUE(ReportDatabaseError(EQOROPFPoleNahtavError(error(hidden, "EXP_POLENAHTAV")), *s.dm, show));
  EXPECT_EQ(shown, QStringList({daysBack, hidden}));
}

// -- The edit runner without a window ------------------------------------------------------

// A dialog that presses OK (or cancel) each time it is shown, up to `presses` OKs, and
// counts what the runner asked of it.
struct TScriptedDialog : IBOEditDialog {
  int* oks;
  int* shown;
  std::function<bool()> save;
  void SetIsReadOnly(bool) override {}
  void SetCheckOnOK(bool) override {}
  void SetSaveOnOK(std::function<bool()> s) override { save = std::move(s); }
  void SetOKCaption(const QString&) override {}
  bool Execute() override {
    ++*shown;
    // OK until the save goes through or the script runs out, then cancel.
    while (*oks > 0) {
      --*oks;
      if (!save || save()) return true;
    }
    return false;
  }
};

struct TRecordedQuestions : vix::opf::IUserQuestions {
  QStringList errors;
  bool Confirm(const QString&) override { return false; }
  void Message(const QString&) override {}
  void Error(const QString& text) override { errors << text; }
};

TEST(EditRunner, RefusalsAreShownAndTheObjectIsReread) {
  Session s;
  int oks = 0, shown = 0;
  TBOEditorClass editor{QStringLiteral("TFDlgGrTooWnd"),
                        [&](const vix::opf::IBaseBO&) {
                          auto d = std::make_unique<TScriptedDialog>();
                          d->oks = &oks;
                          d->shown = &shown;
                          return d;
                        },
                        nullptr};
  TRecordedQuestions questions;
  const TEditContext context{*s.dm, questions};
  Db().execute(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(%1)").arg(Day(2024, 3, 31)));
  struct Restore {
    ~Restore() { Db().execute(QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(-693594)")); }
  } restore;
  // Two OKs refused by the database, then cancel: the refusal shown each time, the new item
  // empty again afterwards and nothing written.
  auto item = test::NewItem(*s.dm, 20004, Day(2024, 3, 10), 8 * 60, 60, kToo);
  oks = 2;
  EXPECT_FALSE(EditBO(editor, item, false, context));
  EXPECT_EQ(shown, 1);
  const QString refusal =
      QStringLiteral("Ei saa kuupäeva 10. märts 2024 graafikut muuta kuna kuupäevad kuni 31. märts 2024 on lukus! ");
  EXPECT_EQ(questions.errors, (QStringList{refusal, refusal}));
  EXPECT_EQ(item->GetID(), 0);
  EXPECT_EQ(item->Kestus(), 0);
  // No persistent object: nothing is shown.
  EXPECT_FALSE(EditBO(editor, vix::opf::IBaseBO(), false, context));
  EXPECT_EQ(shown, 1);
}

// A dialog that reads the object, lets `type` change it as a user types, presses OK once and
// then, still open, lets `whileOpen` look at the object before it is cancelled.
struct TTypingDialog : IBOEditDialog {
  std::function<bool()> save;
  std::function<void()> type, whileOpen;
  void SetIsReadOnly(bool) override {}
  void SetCheckOnOK(bool) override {}
  void SetSaveOnOK(std::function<bool()> s) override { save = std::move(s); }
  void SetOKCaption(const QString&) override {}
  bool Execute() override {
    type();
    if (save()) return true;
    whileOpen();
    return false;
  }
};

TEST(EditRunner, AnotherUsersSaveInBetweenIsShownAndWhatWasTypedStaysUntilCancelled) {
  Db().execute(QStringLiteral("INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (70, 'Kokk', 'K1')"));
  Session mine, other;
  mine.dm->SetChecksStoredRows(true);  // as on a server
  auto amet = vix::opf::GetBOOf<TBOAmet>(*mine.dm, 70);
  QStringList whileOpen;
  TBOEditorClass editor{QStringLiteral("TFRegisterDlg"),
                        [&](const vix::opf::IBaseBO&) {
                          auto d = std::make_unique<TTypingDialog>();
                          d->type = [&] {
                            amet->Name();  // the dialog shows what is stored
                            auto theirs = vix::opf::GetBOOf<TBOAmet>(*other.dm, 70);
                            theirs->Kood.Set(QStringLiteral("K2"));
                            theirs->Save();  // the other user saves while the dialog is open
                            amet->Name.Set(QStringLiteral("Peakokk"));
                          };
                          d->whileOpen = [&] { whileOpen << amet->Name() + u'|' + amet->Kood(); };
                          return d;
                        },
                        nullptr};
  TRecordedQuestions questions;
  EXPECT_FALSE(EditBO(editor, amet, false, {*mine.dm, questions}));
  EXPECT_EQ(questions.errors,
            QStringList(QStringLiteral("Salvestamine katkestati: teine kasutaja on vahepeal muutnud või kustutanud "
                                       "objekti Amet \"Peakokk\". Midagi ei salvestatud. Värskenda andmeid, et näha "
                                       "andmebaasis olevat, ja tee oma muudatused uuesti.")));
  // the open dialog keeps what he typed; once cancelled, the object shows what is stored
  EXPECT_EQ(whileOpen, QStringList(QStringLiteral("Peakokk|K1")));
  EXPECT_EQ(amet->Name() + u'|' + amet->Kood(), QStringLiteral("Kokk|K2"));
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT Name || '|' || ExtID FROM TAB_Amet WHERE UID = 70")),
            QStringLiteral("Kokk|K2"));
}

}  // namespace
}  // namespace qor
