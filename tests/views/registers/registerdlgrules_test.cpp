// The register edit dialogs' rules without a window: the norm-hours method's shortening
// boxes, the clocks of day parts and shifts, and the work-kind registers by mask.
#include "views/registers/registerdlgrules.h"

#include <gtest/gtest.h>

#include "model/registers.h"
#include "support/expect_throw.h"
#include "views/registers/workkindregister.h"

namespace qor {
namespace {

// Gives the bare minute count, so 22 * 60 reads "1320" in a failure's trace. It is a label only
// and takes no part in the clock rules checked below.
QString clock(int minutes) { return QStringLiteral("%1").arg(minutes); }

// The seven methods with both boxes checked and both unchecked before the choice.
TEST(RegisterDlgRules, NormHMeetodBoxesForEveryMethod) {
  struct Case {
    int meetod;
    bool eelEnabled, maxEnabled;
  };
  // Only nhmEkuniR expects the two boxes to differ, so it is the row that notices them being
  // swapped. The -1 stands for no known method and must leave both boxes disabled.
  const Case cases[] = {{nhmPeatatud, false, false}, {nhmGraafik, true, true}, {nhmEkuniR, false, true},
                        {nhmFix, false, false},      {nhmTooH, false, false},  {nhmPlaanH, false, false},
                        {nhmFixGraafik, true, true}, {-1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meetod);
    // Both earlier states are needed: a disabled box must reach its fixed state from either one.
    // For nhmFix, before = false must still give a checked pre-holiday box, and before = true an
    // unchecked maximum box.
    for (bool before : {false, true}) {
      const TNormHMeetodBoxes b = NormHMeetodBoxes(c.meetod, before, before);
      EXPECT_EQ(b.PyhEelLyhEnabled, c.eelEnabled);
      EXPECT_EQ(b.PyhLyhMaxEnabled, c.maxEnabled);
      // An applying box keeps its state; one that does not is checked (pre-holiday) or
      // unchecked (maximum).
      EXPECT_EQ(b.PyhEelLyhChecked, c.eelEnabled ? before : true);
      EXPECT_EQ(b.PyhLyhMaxChecked, c.maxEnabled ? before : false);
    }
  }
}

TEST(RegisterDlgRules, DayPartClocks) {
  struct Case {
    int start, end, kestus;
  };
  // Everything is in minutes. From 22:00 to 6:00 is 360 - 1320 = -960, and a day added makes 480.
  // Equal clocks give 1440, never 0, at midnight as well as at 8:00.
  const Case cases[] = {{22 * 60, 6 * 60, 480}, {8 * 60, 8 * 60, 1440}, {0, 0, 1440}, {8 * 60, 16 * 60 + 30, 510}};
  for (const Case& c : cases) {
    SCOPED_TRACE(clock(c.start).toStdString());
    EXPECT_EQ(DayPartKestus(c.start, c.end), c.kestus);
    // The way back wraps at midnight: 1320 + 480 = 1800, less 1440 is 360, the 6:00 the row began
    // with.
    EXPECT_EQ(DayPartLopp(c.start, c.kestus), c.end);
  }
  // A stored duration of 0 is read as a whole day; the other value passes through unchanged.
  EXPECT_EQ(DayPartStoredKestus(0), 1440);
  EXPECT_EQ(DayPartStoredKestus(480), 480);
  EXPECT_EQ(ClockText(22 * 60), "22:00");
  // 30 hours are shown as the clock of the next day, 30 - 24 = 6, without a leading zero.
  EXPECT_EQ(ClockText(30 * 60), "6:00");
}

TEST(RegisterDlgRules, ShiftTimes) {
  // A shift past midnight.
  TShiftTimes t = TShiftTimes::Of(22 * 60, 600);
  EXPECT_EQ(t.AlgKell, 22 * 60);
  // 1320 + 600 = 1920 minutes, less a day of 1440, is 480.
  EXPECT_EQ(t.LopKell, 8 * 60);
  EXPECT_EQ(t.Kestus, "10:00");
  // No start: all empty.
  t = TShiftTimes::Of(-1, 0);
  EXPECT_EQ(t.AlgKell, -1);
  EXPECT_EQ(t.LopKell, -1);
  EXPECT_TRUE(t.Kestus.isEmpty());
  // Equal clocks are a whole day, as in time items and day parts.
  t.AlgKell = t.LopKell = 8 * 60;
  // The clocks are plain fields, so assigning them leaves Kestus stale until ClocksChanged derives
  // it again.
  t.ClocksChanged();
  EXPECT_EQ(t.Kestus, "24:00");
  EXPECT_EQ(t.KestusMinutes(), 1440);
  // A duration over 36 hours is cut, and the end follows.
  t.Kestus = QStringLiteral("40:00");
  t.KestusLeft();
  EXPECT_EQ(t.Kestus, "36:00");
  // The end is counted from the kept start and the cut duration: 480 + 2160 = 2640, less 1440 is
  // 1200, which is 20:00.
  EXPECT_EQ(t.LopKell, 20 * 60);
  // "8" completes to 8:00.
  t.Kestus = QStringLiteral("8");
  t.KestusLeft();
  EXPECT_EQ(t.Kestus, "8:00");
  EXPECT_EQ(t.LopKell, 16 * 60);
  // An emptied duration counts as 0 minutes, for the work type's validation to name.
  t.Kestus.clear();
  EXPECT_EQ(t.KestusMinutes(), 0);
  t.Kestus = QStringLiteral("x");
  // Unreadable text counts as 0 too and does not throw.
  EXPECT_EQ(t.KestusMinutes(), 0);
}

TEST(WorkKindRegisters, ByMask) {
  using K = TWorkKindRegisterKind;
  struct Case {
    int mask;
    K kind;
    QStringList captions;
    QList<int> widths;
    const char* caption;
    const char* editor;
  };
  const Case cases[] = {
      {WorkKindMask, K::Work, {"Nimi", "Tähis", "Töö h", "– Norm h"}, {-1, 50, 50, 60}, "", ""},
      {ShiftKindMask,
       K::Shift,
       {"Nimi", "Tähis", "Algus", "Lõpp", "Kestus"},
       {-1, 50, 50, 50, 60},
       "Register «Vahetus»",
       "TFDlgVahetusWnd"},
      {AbsenceKindMask,
       K::Absence,
       {"Nimi", "Tähis", "Liik"},
       {-1, 50, 60},
       "Register «Puudumised»",
       "TFDlgPuudumineWnd"},
  };
  // A mask has one bit for each class of work type, 1 << class. The shift class is 7, as the
  // message in the AbsenceKinds test shows, hence 128; 262 is 256 + 4 + 2, three classes together.
  EXPECT_EQ(ShiftKindMask, 128);
  EXPECT_EQ(AbsenceKindMask, 262);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(WorkKindRegisterKindOf(c.mask), c.kind);
    QStringList captions;
    QList<int> widths;
    // Captions and widths are gathered into lists first, so a failed comparison prints the whole
    // set of columns and also notices a missing or extra one.
    for (const TColDefRec& col : WorkKindRegisterColumns(c.kind)) {
      captions << col.Caption;
      widths << col.Width;
    }
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(widths, c.widths);
    EXPECT_EQ(WorkKindRegisterCaption(c.kind), QString::fromUtf8(c.caption));
    EXPECT_EQ(WorkKindRegisterEditorName(c.kind), QString::fromUtf8(c.editor));
  }
  // Sick leaves alone still open the absence register.
  EXPECT_EQ(WorkKindRegisterKindOf(1 << tlHaigus), K::Absence);
}

QString cellText(int minutes) { return QStringLiteral("%1 min").arg(minutes); }

TEST(WorkKindRegisters, CellTextsAndNewDefaults) {
  TBOTooliik shift;
  ApplyNewWorkKindDefaults(shift, TWorkKindRegisterKind::Shift);
  EXPECT_EQ(shift.Liik(), tlVahetus);
  EXPECT_EQ(WorkKindCellText(shift, QStringLiteral("Algus"), &cellText), "");
  shift.AlgMinut.Set(22 * 60);
  shift.Kestus.Set(600);
  EXPECT_EQ(WorkKindCellText(shift, QStringLiteral("Algus"), &cellText), "22:00");
  // The end is not set anywhere; it is worked out from the start and the duration, 1320 + 600 -
  // 1440 = 480.
  EXPECT_EQ(WorkKindCellText(shift, QStringLiteral("Lopp"), &cellText), "8:00");
  EXPECT_EQ(WorkKindCellText(shift, QStringLiteral("KestusText"), &cellText), "600 min");

  TBOTooliik absence;
  ApplyNewWorkKindDefaults(absence, TWorkKindRegisterKind::Absence);
  EXPECT_EQ(absence.Liik(), tlPuhkus);
  EXPECT_FALSE(absence.AnnabTooH());
  EXPECT_TRUE(absence.VahendabNormH());
  const std::pair<TTegevuseLiik, const char*> kinds[] = {
      {tlPuhkus, "Puhkus"}, {tlHaigus, "Haigusleht"}, {tlPuudumine, "Puudumine"}, {tlToo, ""}};
  for (const auto& [liik, text] : kinds) {
    // The same object is given one class after another, so the text must follow the current Liik.
    // A class that is no absence gives an empty text here, whereas AbsenceKindIndex throws for it.
    absence.Liik.Set(liik);
    EXPECT_EQ(WorkKindCellText(absence, QStringLiteral("LiikText"), &cellText), QString::fromUtf8(text));
  }

  TBOTooliik work;
  ApplyNewWorkKindDefaults(work, TWorkKindRegisterKind::Work);
  EXPECT_EQ(work.Liik(), tlToo);
  EXPECT_TRUE(work.AnnabTooH());
  EXPECT_FALSE(work.VahendabNormH());
}

TEST(WorkKindRegisters, AbsenceKinds) {
  const auto& kinds = AbsenceKinds();
  // The test stops here on a wrong size, since the lines below index the list directly.
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[0].Caption, "Puhkus");
  EXPECT_EQ(kinds[0].DefaultColor, 0xC0DCC0);
  EXPECT_TRUE(kinds[0].VahendabNormH);
  EXPECT_EQ(kinds[1].Caption, "Haigus");
  EXPECT_EQ(kinds[1].DefaultColor, 0xFFCCCC);
  EXPECT_TRUE(kinds[1].VahendabNormH);
  EXPECT_EQ(kinds[2].Caption, "Puudumine");
  EXPECT_EQ(kinds[2].DefaultColor, 0xCDCDCD);
  EXPECT_FALSE(kinds[2].VahendabNormH);
  // The index is the position in AbsenceKinds(), so reordering that list changes these numbers as
  // well.
  EXPECT_EQ(AbsenceKindIndex(tlHaigus), 1);
  EXPECT_EQ(AbsenceKindIndex(tlPuudumine), 2);
  EXPECT_THROW_MSG(AbsenceKindIndex(tlToo), vix::Exception, "Tundmatu tooliigi klass 0");
  EXPECT_THROW_MSG(AbsenceKindIndex(tlVahetus), vix::Exception, "Tundmatu tooliigi klass 7");
}

}  // namespace
}  // namespace qor
