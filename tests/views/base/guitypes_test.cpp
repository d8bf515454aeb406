/*
 * Pins down how typed times are read, completed and masked, and how view enumerations are named,
 * stored and captioned. The time tests run tables of texts against functions that differ in
 * strictness: a duration may be negative or exceed a day, a clock time may not. The enumeration
 * tests tie member names to the settings store and member values to positions in the caption
 * tables.
 */
#include "views/base/guitypes.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "lib/errors.h"
#include "lib/setup.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

using vix::lib::TTimeFormatKind;

TEST(TimeTexts, ParseTimeToMinutes) {
  // Text without a colon counts as hours, so "90" is 90 * 60 = 5400. The minus covers the whole
  // text: "-2:15" is -(120 + 15) = -135, and "-0:45" keeps its sign although its hour is zero.
  const struct {
    const char* text;
    int minutes;
  } cases[] = {{"90", 5400}, {"1:5", 65},  {"0:45", 45},   {"-0:45", -45}, {"-2:15", -135}, {"-1:30", -90},
               {"8", 480},   {"-2", -120}, {"12:30", 750}, {" 7", 420},    {"24:00", 1440}, {"0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseTimeToMinutes(QString::fromUtf8(c.text)), c.minutes);
  }
  // The message quotes just the part that failed to convert, which is empty when nothing stands
  // before the colon.
  EXPECT_THROW_MSG(ParseTimeToMinutes(QString()), vix::lib::EConvertError, "'' is not a valid integer value");
  EXPECT_THROW_MSG(ParseTimeToMinutes(QStringLiteral("8:x")), vix::lib::EConvertError,
                   "'x' is not a valid integer value");
  EXPECT_THROW_MSG(ParseTimeToMinutes(QStringLiteral(":30")), vix::lib::EConvertError,
                   "'' is not a valid integer value");
}

// Every cell of the completion table (trimmed length x position of the first colon).
TEST(TimeTexts, CompleteTimeText) {
  // Hours are padded on the left and a single minute digit on the right: "8:3" becomes "08:30" and
  // ":5" becomes "00:50". Texts that fit no form, such as "1:300" or "123:4", come back unchanged,
  // and a blank text even keeps its spaces.
  const struct {
    const char* text;
    const char* completed;
  } cases[] = {
      {"8", "08:00"},     {":", "00:00"},     {"12", "12:00"},    {":5", "00:50"},    {"8:", "08:00"},
      {"123", "123:00"},  {":30", "00:30"},   {"8:3", "08:30"},   {"12:", "12:00"},   {"1234", "1234:00"},
      {":300", ":300"},   {"8:30", "08:30"},  {"12:3", "12:30"},  {"123:", "123:00"}, {"12345", "12345:00"},
      {"12:30", "12:30"}, {"1:300", "1:300"}, {"123:4", "123:4"}, {" 8 ", "08:00"},   {"\t12:3 ", "12:30"},
      {"", ""},           {"   ", "   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CompleteTimeText(QString::fromUtf8(c.text)), QString::fromUtf8(c.completed));
  }
}

// What a clock edit reads from what is typed: the forms of a time of day, the empty text,
// and texts that are none.
TEST(TimeTexts, TypedClockMinutes) {
  // Three or four digits without a colon split before the last two: "1730" is 17 * 60 + 30 = 1050.
  // "24:00" wraps to 0, while "24:01" is refused. Blank text gives -1, which callers must tell
  // apart from the nullopt of an unreadable text.
  const struct {
    const char* text;
    int minutes;
  } times[] = {{"8", 480},     {"08", 480},     {"08:00", 480}, {"8:00", 480}, {"800", 480}, {"0800", 480},
               {"1730", 1050}, {"17:3", 1050},  {"6:00", 360},  {"8:", 480},   {":5", 50},   {":", 0},
               {"0", 0},       {"23:59", 1439}, {"24:00", 0},   {" 9 ", 540},  {"", -1},     {"  ", -1}};
  for (const auto& t : times) EXPECT_EQ(TypedClockMinutes(QString::fromUtf8(t.text)), t.minutes) << t.text;
  for (const char* none : {"24:01", "25", "2400x", "860", "8:60", "12345", "8:300", "123:4", "8.30", "-1", "a"})
    EXPECT_EQ(TypedClockMinutes(QString::fromUtf8(none)), std::nullopt) << none;
}

// The pattern is anchored because an unanchored search would accept "8:60" on the strength of its
// "8" alone.
bool matches(const QString& mask, const char* text) {
  return QRegularExpression(QRegularExpression::anchoredPattern(mask)).match(QString::fromUtf8(text)).hasMatch();
}

TEST(TimeTexts, TimeInputMaskUsesTheDecimalSeparatorOfTheFormatSettings) {
  // Kind and format choose the mask together. A leading zero passes in "07:15" but not in "08,5",
  // and tikDecimal expects a decimal number even under tfTime, with at most two decimals.
  const struct {
    std::uint8_t kind;
    TTimeFormatKind format;
    std::vector<const char*> accepted, refused;
  } cases[] = {
      {tikDuration, vix::lib::tfTime, {"0:30", "12:05", "125", "0", "07:15"}, {"1:60", "1,5", "-1:00", ":30"}},
      {tikClockTime, vix::lib::tfTime, {"0:30", "23:59", "8", "08:05"}, {"24:00", "25", "8:60"}},
      {tikDuration, vix::lib::tfHours, {"8,5", "0", "12,25"}, {"8.5", "8:30", "08,5"}},
      {tikClockTime, vix::lib::tfHours, {"8,5"}, {"8.5"}},
      {tikDuration, vix::lib::tfMinutes, {"", "480"}, {"8:00", "-5"}},
      {tikDecimal, vix::lib::tfTime, {"-12,50", "12", "0,5"}, {"12,505", "12.50", "1 000"}},
  };
  for (const auto& c : cases) {
    const QString mask = TimeInputMask(c.kind, c.format);
    SCOPED_TRACE(mask.toStdString());
    for (const char* t : c.accepted) EXPECT_TRUE(matches(mask, t)) << t;
    for (const char* t : c.refused) EXPECT_FALSE(matches(mask, t)) << t;
  }
  EXPECT_EQ(TimeInputMask(tikDuration, vix::lib::tfHours), QStringLiteral("(0|[1-9]+\\d*)(\\,\\d+)?"));
  EXPECT_EQ(TimeInputMask(tikDuration, vix::lib::tfShortTime), QString());
  EXPECT_EQ(TimeInputMask(tikClockTime, vix::lib::tfShortHours), QString());
  EXPECT_EQ(TimeInputMask(3, vix::lib::tfTime), QString());

  vix::lib::TFormatSettings point = vix::lib::EstonianFormatSettings();
  point.DecimalSeparator = u'.';
  // Masks built from here on use the point, so checks that expect a comma have to stand above this
  // line.
  vix::lib::ScopedFormatSettings scoped(point);
  EXPECT_TRUE(matches(TimeInputMask(tikDuration, vix::lib::tfHours), "8.5"));
  // An unescaped point in the pattern would match any character and let "8,5" through.
  EXPECT_FALSE(matches(TimeInputMask(tikDuration, vix::lib::tfHours), "8,5"));
  EXPECT_TRUE(matches(TimeInputMask(tikDecimal, vix::lib::tfTime), "-0.25"));
}

// The member names are what settings keep: a column order written as names reads back.
TEST(ViewEnumerations, MemberNamesAreTheStoredValues) {
  EXPECT_EQ(enumNames<TGraafikuVaade>().count(), 6);
  EXPECT_EQ(enumName(gvSnapshots), u"gvSnapshots");
  EXPECT_EQ(enumName(gdiTH_Time), u"gdiTH_Time");
  EXPECT_EQ(enumNames<TVahetuseProperty>().count(), 8);
  EXPECT_EQ(enumName(vrsUniqueItems), u"vrsUniqueItems");
  EXPECT_EQ(enumNames<TImporditavObjekt>().count(), 11);
  EXPECT_EQ(enumName(ioUksekood), u"ioUksekood");
  // Looking a member up by name ignores case.
  EXPECT_EQ(enumFromName<TGrDayInfo>(u"GDITIME4"), gdiTime4);

  vix::lib::TSetupStore store;
  QStringList names;
  for (QStringView n : enumNames<TVahetuseProperty>().names()) names << n.toString();
  const TOrderOfVahetuseProperty order{vcolLiik, vcolTahis, vcolKestus};
  store.SetDynArray(QStringLiteral("Order"), order, names);
  // The store puts its own prefix before the key, yet reading back takes the plain "Order" again.
  EXPECT_EQ(store.GetString(QStringLiteral("_I_Order"), {}), QStringLiteral("vcolLiik,vcolTahis,vcolKestus"));
  EXPECT_EQ(store.GetDynArray<TVahetuseProperty>(QStringLiteral("Order"), names), order);
  // An empty order is written and read back without touching any element.
  store.SetDynArray(QStringLiteral("Order"), TOrderOfVahetuseProperty{}, names);
  EXPECT_TRUE(store.GetDynArray<TVahetuseProperty>(QStringLiteral("Order"), names).empty());
}

TEST(ViewEnumerations, CaptionTables) {
  // The size is asserted first because the enumeration member is used directly as an index; table
  // order must therefore follow the enumeration.
  ASSERT_EQ(VahetusePropertyCaptions().size(), 8u);
  EXPECT_EQ(VahetusePropertyCaptions()[vcolNormH], u"Vähendab normtunde");
  EXPECT_EQ(VahetuseReaSummaCaptions()[vrsUniqueItems], u"Töötajaid");
  ASSERT_EQ(TegevuseLiikCaptions().size(), 9u);
  EXPECT_EQ(TegevuseLiikCaptions()[tlHaigus], u"Haigusleht");
  EXPECT_EQ(TegevuseLiikCaptions()[tlKellTagasi], u"Kellakeeramine tagasi");
  EXPECT_EQ(TegevuseLiikCaptions()[tlPuudumine], u"Puudumine");
}

}  // namespace
}  // namespace qor
