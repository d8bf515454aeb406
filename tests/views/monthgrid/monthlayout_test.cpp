// The month window's layout store over a settings store in memory: the stored keys with
// their bytes, defaults, the sort stream, widths, the saving switch, expanded groups and the
// conversion of old keys. The round trip through a user's record is monthlayout_user_test.cpp.
#include "views/monthgrid/monthlayout.h"

#include <gtest/gtest.h>

#include <ostream>

#include "lib/exception.h"
#include "lib/setup.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"
#include "views/monthgrid/dsbase.h"

namespace qor {

// GoogleTest finds PrintTo by argument-dependent lookup, which does not see into the unnamed
// namespace below, so both overloads stay outside it. A failed vector comparison then shows tags
// and widths instead of raw bytes.
void PrintTo(const TGridColumnLayout& c, std::ostream* os) { *os << "{" << c.Tag << ", " << c.Width << "}"; }
void PrintTo(const TGridSortKey& k, std::ostream* os) {
  *os << "{band " << k.BandTag << ", " << k.ColumnTag << ", " << int(k.Order) << "}";
}

namespace {

using vix::lib::TSetupStore;
using vix::test::hex;

// The layout store and the test share one settings store, so a test can save a layout and look at
// the raw keys, or plant keys and restore them. `setup` must be declared before `store`: members
// are initialised in declaration order and `store` is built from it. Saving is switched on because
// SaveViewLayout writes nothing and answers false while it is off.
struct Fixture {
  std::shared_ptr<TSetupStore> setup = std::make_shared<TSetupStore>();
  TMonthLayoutStore store{setup};
  Fixture() { store.SetLayoutSaving(true); }

  QByteArray binary(const QString& name) const {
    QByteArray bytes;
    return setup->GetBinary(name, bytes) ? bytes : QByteArray("<none>");
  }
  // Each call runs a full restore with default settings, not a plain read. It can convert or
  // delete old keys, so two calls in a row may answer differently. A missing band and a band
  // without columns both give an empty vector.
  std::vector<TGridColumnLayout> restoredBand(TGraafikuVaade view, int bandTag) {
    const TMonthGridLayout layout = store.RestoreViewLayout(view, {});
    const TGridBandLayout* band = layout.FindBand(bandTag);
    return band ? band->Columns : std::vector<TGridColumnLayout>{};
  }
};

// The employee band with Tags 0 and -3 and a sort on Tag 2 ascending, then Tag 1 descending.
TMonthGridLayout VahetusGrid() {
  TMonthGridLayout grid;
  // The days and sums bands are here to be left out: after a save and restore of this grid for
  // gvVahetus, the employee band alone comes back.
  grid.Bands = {{gbEmployee, gbfLeft, {{0, 120}, {-3, 20}}},
                {gbDays, gbfNone, {{1, 43}, {2, 43}}},
                {gbSums, gbfRight, {{0, 40}}}};
  // The sorted Tags 2 and 1 are not among the employee columns above, so the sort must survive
  // without its columns being stored.
  grid.Sort = {{gbEmployee, 2, gsoAscending}, {gbEmployee, 1, gsoDescending}};
  return grid;
}

TEST(MonthLayoutStore, FreshStoreGivesTheDefaults) {
  Fixture f;
  const TMonthViewSettings vahetus = f.store.LoadViewSettings(gvVahetus, nullptr);
  EXPECT_EQ(vahetus.DayColumnWidth, 43);
  EXPECT_TRUE(vahetus.GroupBy.empty());
  EXPECT_EQ(vahetus.Grouping, nullptr);
  EXPECT_EQ(f.store.LoadDayInfo(gvVahetus), gdiATooH);

  const TMonthGridLayout v = f.store.RestoreViewLayout(gvVahetus, vahetus);
  ASSERT_EQ(v.Bands.size(), 1u);
  EXPECT_EQ(v.Bands[0].Tag, gbEmployee);
  EXPECT_EQ(v.Bands[0].Columns, (std::vector<TGridColumnLayout>{{coltNimi, 0}}));
  EXPECT_TRUE(v.Sort.empty());
  EXPECT_TRUE(v.GroupBy.empty());
  EXPECT_TRUE(v.ExpandedGroups.isEmpty());
  EXPECT_FALSE(v.PlanChecked);
  EXPECT_FALSE(v.RowNumberChecked);

  EXPECT_EQ(f.restoredBand(gvTootaja, gbShift), (std::vector<TGridColumnLayout>{{1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(f.restoredBand(gvTootaja, gbSums), (std::vector<TGridColumnLayout>{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(f.store.LoadViewSettings(gvKuupaev, nullptr).DayColumnWidth, 43);
  EXPECT_EQ(f.store.LoadViewSettings(gvPlaan, nullptr).DayColumnWidth, 70);
  EXPECT_TRUE(f.store.RestoreViewLayout(gvKuupaev, {}).Bands.empty());
  // Reading changed nothing in the store.
  EXPECT_EQ(f.setup->SaveToBytes(), TSetupStore().SaveToBytes());
}

TEST(MonthLayoutStore, SavesTheKeysAsBytesAndRestoresThem) {
  Fixture f;
  TMonthViewSettings settings;
  settings.DayColumnWidth = 50;
  ASSERT_TRUE(f.store.SaveViewLayout(gvVahetus, gdiTime, settings, VahetusGrid()));

  // Tags are stored as one signed byte each in column order: 0 is 00, and -3 is 256 - 3 = 253 =
  // FD. The widths form a second array in the same order, 120 = 78 and 20 = 14, so a width belongs
  // to the Tag at the same index.
  EXPECT_EQ(f.binary(QStringLiteral("_I_gvVahetus_MBC")), hex("00 FD"));
  EXPECT_EQ(f.binary(QStringLiteral("_I_gvVahetus_MCW")), hex("78 14"));
  // One band byte leads, then each key adds a Tag and an order: 01 for gbEmployee, 02 01 for Tag 2
  // ascending, 01 02 for Tag 1 descending.
  EXPECT_EQ(f.binary(QStringLiteral("gvVahetus_Sort")), hex("01 02 01 01 02"));
  EXPECT_EQ(f.setup->GetInteger(QStringLiteral("gvVahetus_DayInf"), -1), gdiTime);
  EXPECT_EQ(f.setup->GetInteger(QStringLiteral("gvVahetus_DCW"), -1), 50);
  // Nothing to group by: no grouping keys.
  EXPECT_EQ(f.setup->GetValueKinds(QStringLiteral("gvVahetus_GrBy")), 0);
  EXPECT_EQ(f.setup->GetValueKinds(QStringLiteral("gvVahetus_Group")), 0);
  EXPECT_EQ(f.setup->GetValueKinds(QStringLiteral("gvVahetus_ExG")), 0);

  EXPECT_EQ(f.store.LoadDayInfo(gvVahetus), gdiTime);
  EXPECT_EQ(f.store.LoadViewSettings(gvVahetus, nullptr).DayColumnWidth, 50);
  const TMonthGridLayout back = f.store.RestoreViewLayout(gvVahetus, {});
  ASSERT_EQ(back.Bands.size(), 1u);
  EXPECT_EQ(back.Bands[0].Columns, VahetusGrid().Bands[0].Columns);
  EXPECT_EQ(back.Sort, VahetusGrid().Sort);
  // The check marks follow from the restored Tags: -3 is in the band, so row numbers are checked,
  // while -2 is not there until it is added further down.
  EXPECT_TRUE(back.RowNumberChecked);
  EXPECT_FALSE(back.PlanChecked);

  // gvTootaja keeps its own: the shift band and the shift sums band.
  TMonthGridLayout tootaja;
  tootaja.Bands = {{gbShift, gbfLeft, {{vcolTahis, 60}, {vcolKestus, 40}}},
                   {gbDays, gbfNone, {{1, 43}}},
                   {gbSums, gbfRight, {{vrsCount, 30}}}};
  ASSERT_TRUE(f.store.SaveViewLayout(gvTootaja, gdiCount, {}, tootaja));
  // vcolTahis is stored as 00 and vcolKestus as 04. Unlike gvVahetus, this view also gets its sums
  // band back, from a separate pair of keys: vrsCount as 01 and the width 30 as 1e.
  EXPECT_EQ(f.binary(QStringLiteral("_I_gvTootaja_MBC")), hex("00 04"));
  EXPECT_EQ(f.binary(QStringLiteral("_I_gvTootaja_SBC")), hex("01"));
  EXPECT_EQ(f.binary(QStringLiteral("_I_gvTootaja_SCW")), hex("1e"));
  EXPECT_EQ(f.binary(QStringLiteral("gvTootaja_Sort")), QByteArray("<none>"));
  EXPECT_EQ(f.restoredBand(gvTootaja, gbShift), tootaja.Bands[0].Columns);
  EXPECT_EQ(f.restoredBand(gvTootaja, gbSums), tootaja.Bands[2].Columns);
  // Both views write to the same settings store, so saving gvTootaja must leave the keys of
  // gvVahetus as they were.
  EXPECT_EQ(f.restoredBand(gvVahetus, gbEmployee), VahetusGrid().Bands[0].Columns);

  // The plan state column checks "plaan".
  TMonthGridLayout plan = VahetusGrid();
  plan.Bands[0].Columns.push_back({-2, 20});
  ASSERT_TRUE(f.store.SaveViewLayout(gvVahetus, gdiTime, settings, plan));
  EXPECT_TRUE(f.store.RestoreViewLayout(gvVahetus, {}).PlanChecked);
}

// The sort stream keeps the first sorted column's band only.
TEST(MonthLayoutStore, SortStream) {
  struct Case {
    const char* name;
    std::vector<TGridSortKey> sort;
    const char* bytes;  // nullptr: no key
  };
  // In "several bands" the first key settles band 1, so the key of band 3 is dropped while Tag 1
  // still follows. In "first in the days" band 2 wins: Tag 31 is 1f, descending is 02, and the key
  // of band 1 is lost.
  const Case cases[] = {
      {"one band", {{1, 2, gsoAscending}, {1, 1, gsoDescending}}, "01 02 01 01 02"},
      {"several bands", {{1, 2, gsoAscending}, {3, 5, gsoDescending}, {1, 1, gsoDescending}}, "01 02 01 01 02"},
      {"first in the days", {{2, 31, gsoDescending}, {1, 0, gsoAscending}}, "02 1f 02"},
      {"negative tag", {{1, -3, gsoAscending}}, "01 fd 01"},
      {"unsorted entries skipped", {{1, 4, gsoNone}, {1, 0, gsoAscending}}, "01 00 01"},
      {"nothing sorted", {}, nullptr},
      {"outside the bands", {{gbNone, 1, gsoAscending}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSetupStore store;
    store.SetBinary(QStringLiteral("K"), hex("01 07 01"));  // an older sort is replaced or deleted
    StoreSortOrder(store, QStringLiteral("K"), c.sort);
    QByteArray bytes;
    // With nothing to store, the planted key must be gone altogether; if it stayed, the next
    // restore would bring back a sort that no longer applies.
    EXPECT_EQ(store.GetBinary(QStringLiteral("K"), bytes), c.bytes != nullptr);
    if (c.bytes) {
      EXPECT_EQ(bytes, hex(c.bytes));
    }
  }

  struct Read {
    const char* name;
    const char* bytes;
    std::vector<TGridSortKey> keys;
  };
  // A pair with an unusable order does not stop the reading. In the last row the band byte 01 is
  // followed by the pairs (02, 00), (03, 03) and (fd, 02); the first two are passed over, and fd
  // is read as the signed Tag -3, descending.
  const Read reads[] = {
      {"pairs in order", "01 02 01 01 02", {{1, 2, gsoAscending}, {1, 1, gsoDescending}}},
      {"band byte only", "03", {}},
      {"empty", "", {}},
      {"a last byte without its pair", "01 02 01 05", {{1, 2, gsoAscending}}},
      {"orders 0 and 3 skipped", "01 02 00 03 03 fd 02", {{1, -3, gsoDescending}}},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(r.name);
    TSetupStore store;
    store.SetBinary(QStringLiteral("K"), hex(r.bytes));
    EXPECT_EQ(RestoreSortOrder(store, QStringLiteral("K")), r.keys);
  }
  // A missing key reads like an empty one: no sort, and no exception.
  EXPECT_TRUE(RestoreSortOrder(TSetupStore(), QStringLiteral("K")).empty());
}

// Widths are one byte each: a wider column is kept as 255; a first-band width of 9 or less
// is not restored (0: the column keeps its own), a shift sums width always is.
TEST(MonthLayoutStore, Widths) {
  struct Case {
    int saved;
    std::uint8_t stored;
    int firstBand;  // restored
    int sumsBand;
  };
  // The rows stand on both sides of each limit. A bare cast to a byte would turn 256 into 0 and -5
  // into 251, so the value has to be limited to 0..255 before it is stored.
  const Case cases[] = {{9, 9, 0, 9},         {10, 10, 10, 10},     {255, 255, 255, 255},
                        {256, 255, 255, 255}, {300, 255, 255, 255}, {-5, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Fixture f;
    TMonthGridLayout grid;
    // One save puts the same width into both bands, which sets the two restore rules side by side:
    // 9 is stored as 9 in both keys, but comes back as 0 in the shift band and as 9 in the sums
    // band.
    grid.Bands = {{gbShift, gbfLeft, {{1, c.saved}}}, {gbSums, gbfRight, {{0, c.saved}}}};
    ASSERT_TRUE(f.store.SaveViewLayout(gvTootaja, gdiATooH, {}, grid));
    EXPECT_EQ(f.binary(QStringLiteral("_I_gvTootaja_MCW")), QByteArray(1, char(c.stored)));
    EXPECT_EQ(f.binary(QStringLiteral("_I_gvTootaja_SCW")), QByteArray(1, char(c.stored)));
    EXPECT_EQ(f.restoredBand(gvTootaja, gbShift), (std::vector<TGridColumnLayout>{{1, c.firstBand}}));
    EXPECT_EQ(f.restoredBand(gvTootaja, gbSums), (std::vector<TGridColumnLayout>{{0, c.sumsBand}}));
  }
  // Fewer widths than Tags: the rest keep their own.
  Fixture f;
  // The array calls name the keys without the _I_ that the binary reads use. Tag 0 takes the width
  // 90; Tag 2 has no byte at its index and gets 0.
  f.setup->SetDynArray(QStringLiteral("gvVahetus_MBC"), std::vector<std::int8_t>{0, 2});
  f.setup->SetDynArray(QStringLiteral("gvVahetus_MCW"), std::vector<std::uint8_t>{90});
  EXPECT_EQ(f.restoredBand(gvVahetus, gbEmployee), (std::vector<TGridColumnLayout>{{0, 90}, {2, 0}}));
}

TEST(MonthLayoutStore, NothingIsSavedWhileTheSwitchIsOff) {
  Fixture f;
  f.store.SetLayoutSaving(false);
  EXPECT_FALSE(f.store.SaveViewLayout(gvVahetus, gdiTime, {}, VahetusGrid()));
  EXPECT_FALSE(f.store.SaveViewLayout(gvTootaja, gdiTime, {}, VahetusGrid()));
  // Comparing with the bytes of a new store shows that no key at all was written, whatever its
  // name.
  EXPECT_EQ(f.setup->SaveToBytes(), TSetupStore().SaveToBytes());
  // The switch takes effect on the next save of the same store object; nothing has to be rebuilt.
  f.store.SetLayoutSaving(true);
  EXPECT_TRUE(f.store.SaveViewLayout(gvVahetus, gdiTime, {}, VahetusGrid()));
  EXPECT_EQ(f.binary(QStringLiteral("_I_gvVahetus_MBC")), hex("00 FD"));
}

TEST(MonthLayoutStore, GroupingColumnsAndExpandedGroups) {
  Fixture f;
  TMonthViewSettings settings;
  settings.GroupBy = {coltAmet, coltAllyksus};
  TMonthGridLayout grid = VahetusGrid();
  grid.ExpandedGroups = {QStringLiteral("A"), QStringLiteral("B")};
  ASSERT_TRUE(f.store.SaveViewLayout(gvVahetus, gdiATooH, settings, grid));
  // The group names are joined with a tilde that also opens and closes the text, while the
  // grouping columns are kept as enumeration member names separated by commas, in grouping order.
  EXPECT_EQ(f.setup->GetString(QStringLiteral("gvVahetus_ExG"), {}), QStringLiteral("~A~B~"));
  EXPECT_EQ(f.setup->GetString(QStringLiteral("_I_gvVahetus_GrBy"), {}), QStringLiteral("coltAmet,coltAllyksus"));

  const TMonthViewSettings loaded = f.store.LoadViewSettings(gvVahetus, nullptr);
  EXPECT_EQ(loaded.GroupBy, settings.GroupBy);
  // The loaded settings are passed on because the restored layout answers the grouping too, as
  // plain column Tags rather than enumeration values.
  const TMonthGridLayout back = f.store.RestoreViewLayout(gvVahetus, loaded);
  EXPECT_EQ(back.GroupBy, (std::vector<int>{coltAmet, coltAllyksus}));
  EXPECT_EQ(back.ExpandedGroups, grid.ExpandedGroups);

  // A stored member name the enumeration lacks is skipped.
  f.setup->SetString(QStringLiteral("_I_gvVahetus_GrBy"), QStringLiteral("coltAmet,coltPuudub,coltNimi"));
  EXPECT_EQ(f.store.LoadViewSettings(gvVahetus, nullptr).GroupBy,
            (std::vector<TToolepinguAndmevali>{coltAmet, coltNimi}));

  // Ungrouped: the grouping keys go, expanded groups with them.
  ASSERT_TRUE(f.store.SaveViewLayout(gvVahetus, gdiATooH, {}, grid));
  // The grid still lists A and B as expanded here; the empty GroupBy in the settings decides that
  // both keys are removed.
  EXPECT_EQ(f.setup->GetValueKinds(QStringLiteral("gvVahetus_GrBy")), 0);
  EXPECT_EQ(f.setup->GetValueKinds(QStringLiteral("gvVahetus_ExG")), 0);
  EXPECT_TRUE(f.store.RestoreViewLayout(gvVahetus, {}).ExpandedGroups.isEmpty());
  // Grouped with nothing expanded: no "_ExG".
  grid.ExpandedGroups.clear();
  ASSERT_TRUE(f.store.SaveViewLayout(gvVahetus, gdiATooH, settings, grid));
  EXPECT_EQ(f.setup->GetValueKinds(QStringLiteral("gvVahetus_ExG")), 0);

  // Only gvVahetus groups.
  EXPECT_TRUE(GroupingColumnTags(gvTootaja, settings).empty());
}

TEST(MonthLayoutStore, OldKeysAreConvertedOnceAndDeleted) {
  Fixture f;
  // The old form spreads the first band over several keys: a list of member names, two flags and a
  // width array. All of them are planted so that one restore has to merge them.
  f.setup->SetString(QStringLiteral("_I_gvVahetus_TLC"), QStringLiteral("coltAmet,coltNimi"));
  f.setup->SetBoolean(QStringLiteral("gvVahetus_RIC"), true);
  f.setup->SetBoolean(QStringLiteral("gvVahetus_GPC"), true);
  f.setup->SetBinary(QStringLiteral("_I_gvVahetus_ICW"), hex("50 50"));
  f.setup->SetString(QStringLiteral("_I_gvTootaja_VaC"), QStringLiteral("vcolTahis,vcolKestus"));

  const TMonthGridLayout v = f.store.RestoreViewLayout(gvVahetus, {});
  // The listed columns come first in their old order, then the flags add -3 and -2 at the end. The
  // widths are 0 although an old width key was planted, since old widths are not carried over.
  const std::vector<TGridColumnLayout> converted{{coltAmet, 0}, {coltNimi, 0}, {-3, 0}, {-2, 0}};
  EXPECT_EQ(v.Bands.at(0).Columns, converted);
  EXPECT_TRUE(v.PlanChecked);
  EXPECT_TRUE(v.RowNumberChecked);
  // The restore itself writes the new key: coltAmet is 0b, coltNimi 00, -3 is fd and -2 is fe.
  EXPECT_EQ(f.binary(QStringLiteral("_I_gvVahetus_MBC")), hex("0b 00 fd fe"));
  for (const char* gone : {"gvVahetus_TLC", "gvVahetus_RIC", "gvVahetus_GPC", "gvVahetus_ICW"}) {
    SCOPED_TRACE(gone);
    EXPECT_EQ(f.setup->GetValueKinds(QString::fromLatin1(gone)), 0);
  }
  EXPECT_EQ(f.restoredBand(gvTootaja, gbShift), (std::vector<TGridColumnLayout>{{vcolTahis, 0}, {vcolKestus, 0}}));
  EXPECT_EQ(f.setup->GetValueKinds(QStringLiteral("gvTootaja_VaC")), 0);

  // Once: a later restore reads "_MBC" with its widths.
  f.setup->SetDynArray(QStringLiteral("gvVahetus_MCW"), std::vector<std::uint8_t>{70, 80, 20, 20});
  const std::vector<TGridColumnLayout> withWidths{{coltAmet, 70}, {coltNimi, 80}, {-3, 20}, {-2, 20}};
  EXPECT_EQ(f.restoredBand(gvVahetus, gbEmployee), withWidths);
  // Old widths alone are dropped, and no widths are restored that time.
  f.setup->SetBinary(QStringLiteral("_I_gvVahetus_ICW"), hex("50"));
  // The order of these two calls matters. The first meets the old width key, deletes it and
  // answers without widths; the second no longer finds it and reads the four widths stored above,
  // which were left untouched.
  EXPECT_EQ(f.restoredBand(gvVahetus, gbEmployee), converted);
  EXPECT_EQ(f.restoredBand(gvVahetus, gbEmployee), withWidths);
}

TEST(MonthLayoutStore, DayInfoAndEmptyView) {
  Fixture f;
  // The high bit of a stored value is ignored, so 0x80 | gdiTime still reads as gdiTime. 0x7F
  // matches no mode and falls back to the default gdiATooH.
  const struct {
    int stored;
    TGrDayInfo mode;
  } cases[] = {{gdiName, gdiName}, {0x80 | gdiTime, gdiTime}, {gdiTH_Time, gdiTH_Time}, {0x7F, gdiATooH}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    f.setup->SetInteger(QStringLiteral("gvTootaja_DayInf"), c.stored);
    EXPECT_EQ(f.store.LoadDayInfo(gvTootaja), c.mode);
  }
  // gvNone reads defaults and writes nothing.
  EXPECT_FALSE(f.store.SaveViewLayout(gvNone, gdiTime, {}, VahetusGrid()));
  EXPECT_TRUE(f.store.RestoreViewLayout(gvNone, {}).Bands.empty());
}

TEST(MonthLayoutStore, VersionsKeepAFirstBandPerGroupingMode) {
  Fixture f;
  // Restores the first band of gvSnapshots for the mode given in the settings, whatever mode is
  // stored, so both modes can be compared at any point of the test.
  auto first = [&](int mode) {
    TMonthViewSettings settings;
    settings.VersionsMode = mode;
    const TMonthGridLayout layout = f.store.RestoreViewLayout(gvSnapshots, settings);
    const TGridBandLayout* band = layout.FindBand(gbEmployee);
    return band ? band->Columns : std::vector<TGridColumnLayout>{};
  };
  EXPECT_EQ(first(0), (std::vector<TGridColumnLayout>{{-5, 0}, {-6, 0}}));
  EXPECT_EQ(first(1), (std::vector<TGridColumnLayout>{{0, 0}, {-6, 0}}));
  EXPECT_EQ(f.store.LoadVersionsMode(), 0);
  TMonthViewSettings byPlan;
  byPlan.VersionsMode = 1;
  TMonthGridLayout grid;
  grid.Bands = {{gbEmployee, gbfLeft, {{11, 90}, {-6, 100}}}};
  grid.Sort = {{gbEmployee, -6, gsoDescending}};
  // The save goes to the band of the mode in `byPlan`, although the stored mode is still 0.
  // SaveVersionsMode is a separate step, and the checks after it show that the columns of mode 0
  // keep their defaults.
  ASSERT_TRUE(f.store.SaveViewLayout(gvSnapshots, gdiTime, byPlan, grid));
  f.store.SaveVersionsMode(1);
  EXPECT_EQ(first(1), (std::vector<TGridColumnLayout>{{11, 90}, {-6, 100}}));
  EXPECT_EQ(first(0), (std::vector<TGridColumnLayout>{{-5, 0}, {-6, 0}}));
  EXPECT_EQ(f.store.LoadVersionsMode(), 1);
  // The mode is kept as a boolean in which false means mode 1. The default passed here is true, so
  // the check fails if the key was never written.
  EXPECT_FALSE(f.setup->GetBoolean(QStringLiteral("SS_GBy"), true));
  // Mode 0 keeps the display order of the employee text.
  TMonthViewSettings byContract;
  EXPECT_EQ(byContract.DisplayOrder, (std::vector<TToolepinguAndmevali>{coltIsikExtID, coltEesnimi, coltPerenimi}));
  byContract.DisplayOrder = {coltAmet, coltNimi};
  ASSERT_TRUE(f.store.SaveViewLayout(gvSnapshots, gdiTime, byContract, grid));
  // LoadViewSettings takes no mode argument and the stored mode is still 1 from above, so mode 0
  // is stored before the display order is read back.
  f.store.SaveVersionsMode(0);
  EXPECT_EQ(f.store.LoadViewSettings(gvSnapshots, nullptr).DisplayOrder,
            (std::vector<TToolepinguAndmevali>{coltAmet, coltNimi}));
}

}  // namespace
}  // namespace qor
