/*
 * Checks the tables that link enumeration members to their names and captions, and the sets that
 * pack members into bits. Each name table is walked from ordinal 0 to its last member, turning
 * ordinal into name and back again. Names that are stored and captions that are displayed are then
 * compared literally, because a round trip cannot notice a wrong spelling. The set tests depend on
 * the same ordinals, as a member's ordinal is the number of its bit.
 */
#include "model/enums.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

using namespace qor;

namespace {

// One name table with its expected size and the names at ordinals 0 and count - 1. For a
// single-member enumeration such as TCalcVarFlag both ends are the same name.
struct TableCase {
  const EnumNames& table;
  int count;
  const char16_t* first;
  const char16_t* last;
};

// Every table: its size and both ends (a member added, dropped or moved shows here),
// names unique, and each name leads back to its own ordinal.
TEST(EnumNamesTest, EveryTableRoundTripsAndKeepsItsEnds) {
  const TableCase cases[] = {
      {enumNames<TTegevuseLiik>(), 9, u"tlToo", u"tlPuudumine"},
      {enumNames<TNormHMeetod>(), 7, u"nhmPeatatud", u"nhmFixGraafik"},
      {enumNames<TTooajaKuuluvus>(), 3, u"thkAlgus", u"thkLopp"},
      {enumNames<TCalcAlgoLiik>(), 5, u"calUnknown", u"calMonthly"},
      {enumNames<TPaevaTyyp>(), 4, u"ptToopaev", u"ptRiigipyha"},
      {enumNames<TCalcVarKind>(), 10, u"cvkMinutes", u"cvkPuhkuseSaldo"},
      {enumNames<TCalcVarSource>(), 3, u"cvsGraafik", u"cvsLisatasu"},
      {enumNames<TCalcVarFlag>(), 1, u"cvfPyha", u"cvfPyha"},
      {enumNames<TGraafikuSnapshotOlek>(), 3, u"gsoKinnitatud", u"gsoStandalone"},
      {enumNames<TGrGenerParamFlag>(), 4, u"ggpfIgnore", u"ggpfAdd"},
      {enumNames<TTyypGrOption>(), 10, u"tgoEsmaspaev", u"tgoSkipPyha"},
      {enumNames<TGrAnalyytikaItem>(), 10, u"gaiNone", u"gaiAnalKood"},
      {enumNames<TToolepinguAndmevali>(), 21, u"coltNimi", u"coltPiirang"},
      {enumNames<TRutiiniTooAlgus>(), 10, u"rtaFixAlgus", u"rtaVahPealeTooH"},
      {enumNames<TRutiiniTooLopp>(), 6, u"rtlKysiKell", u"rtlVahPealeTooH"},
      {enumNames<TLogiItemSplitKind>(), 3, u"ispIgnore", u"ispSplit"},
      {enumNames<TLogiItemSplitRule>(), 5, u"isrUnknown", u"isrDuration"},
      {enumNames<TLogiItemSplitRuleOperator>(), 6, u"sroNone", u"sroLopust"},
      {enumNames<TAjavahemikuPunkt>(), 14, u"avpPlanVahAlgus", u"avpKattubLopp"},
      {enumNames<TSynteesitavKesus>(), 9, u"skPlanKestus", u"skFixKestus"},
      {enumNames<TSynthesisAllyksus>(), 5, u"staNone", u"staTooleping"},
      {enumNames<TSynthesisResult>(), 4, u"srNone", u"srCustomItem"},
      {enumNames<TMergeMatchRuleUnit>(), 2, u"mmuPercent", u"mmuMinute"},
      {enumNames<TLopHetkeLiik>(), 2, u"lhlAjahetk", u"lhlKestus"},
      {enumNames<TNoMatchSynthesisRule>(), 4, u"nmsrIgnore", u"nmsrCustom"},
      {enumNames<TSysCommandKind>(), 7, u"sckDBMaintenance", u"sckMaterialiseeriGr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table.typeName().toString().toStdString());
    // Fatal, because the expected count is used below as an index for the last name and for the
    // first ordinal past the end.
    ASSERT_EQ(c.table.count(), c.count);
    EXPECT_EQ(c.table.name(0), QStringView(c.first));
    EXPECT_EQ(c.table.name(c.count - 1), QStringView(c.last));
    QSet<QString> seen;
    for (int i = 0; i < c.table.count(); ++i) {
      const QStringView n = c.table.name(i);
      EXPECT_FALSE(n.isEmpty()) << i;
      // Names keep their lower-case prefix, as in tlToo; a name entered without it would usually
      // start with a capital and fail here.
      EXPECT_TRUE(n.front().isLower()) << n.toString().toStdString();
      EXPECT_FALSE(seen.contains(n.toString())) << n.toString().toStdString();
      seen.insert(n.toString());
      // Lookup ignores case, so this also catches two names that differ in case alone: both would
      // lead to the same ordinal, and one of them would be wrong.
      EXPECT_EQ(c.table.ordinal(n), i) << n.toString().toStdString();
    }
    // An ordinal outside the table, on either side, gives an empty name and not an error.
    EXPECT_TRUE(c.table.name(-1).isEmpty());
    EXPECT_TRUE(c.table.name(c.count).isEmpty());
  }
}

// Names stored in the database or looked up by name, checked member by member.
TEST(EnumNamesTest, StoredNamesAreExact) {
  // The table test pins the two ends alone. If two middle names such as ggpfDefault and
  // ggpfReplace changed places, it would still pass, while stored values would be read back as the
  // wrong member.
  EXPECT_EQ(enumName(ggpfIgnore), u"ggpfIgnore");
  EXPECT_EQ(enumName(ggpfDefault), u"ggpfDefault");
  EXPECT_EQ(enumName(ggpfReplace), u"ggpfReplace");
  EXPECT_EQ(enumName(ggpfAdd), u"ggpfAdd");
  EXPECT_EQ(enumName(calXthWDay), u"calXthWDay");
  EXPECT_EQ(enumName(cvsPlaan), u"cvsPlaan");
  EXPECT_EQ(enumName(coltIsikExtID), u"coltIsikExtID");
  EXPECT_EQ(enumName(coltYleHPerAlgkuu), u"coltYleHPerAlgkuu");
  EXPECT_EQ(enumName(cskConnectionCount), u"cskConnectionCount");
  EXPECT_EQ(enumName(tlKellTagasi), u"tlKellTagasi");
  EXPECT_EQ(enumName(avpKattubAlgus), u"avpKattubAlgus");
  EXPECT_EQ(enumName(skKattuvFilterLogi), u"skKattuvFilterLogi");
}

TEST(EnumNamesTest, LookupIgnoresAsciiCaseOnly) {
  struct Case {
    const char16_t* text;
    std::optional<TGrGenerParamFlag> expected;
  };
  // Letter case is the one difference forgiven. Surrounding blanks are not trimmed, a bare prefix
  // such as "ggpf" does not match, and empty or unknown text gives no value instead of a default
  // member.
  const Case cases[] = {
      {u"ggpfReplace", ggpfReplace}, {u"GGPFREPLACE", ggpfReplace}, {u"ggpfadd", ggpfAdd}, {u"ggpfNone", std::nullopt},
      {u" ggpfAdd", std::nullopt},   {u"ggpfAdd ", std::nullopt},   {u"", std::nullopt},   {u"ggpf", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(enumFromName<TGrGenerParamFlag>(QStringView(c.text)), c.expected)
        << QString::fromUtf16(c.text).toStdString();
  // The same rule holds for a lookup on the table itself: the last of nine members has ordinal 8.
  EXPECT_EQ(enumNames<TTegevuseLiik>().ordinal(u"TLPUUDUMINE"), 8);
}

TEST(EnumCaptionsTest, CaptionsAreExact) {
  struct Case {
    QStringView actual;
    const char16_t* expected;
  };
  // Two entries are special: tlPuudumine has its own member name as its caption, and srLogItem has
  // an empty one. Code that displays captions has to expect both.
  const Case cases[] = {
      {enumCaption(tlToo), u"Tegevus"},
      {enumCaption(tlLahetus), u"Lähetus"},
      {enumCaption(tlTooluus), u"Tööluus"},
      {enumCaption(tlKellTagasi), u"Kellakeeramine"},
      {enumCaption(tlVahetus), u"Vahetus"},
      {enumCaption(tlPuudumine), u"tlPuudumine"},
      {enumCaption(nhmPeatatud), u"Tööleping peatatud"},
      {enumCaption(nhmEkuniR), u"Tööpäevad esmaspäev .. reede"},
      {enumCaption(nhmTooH), u"Norm võrdne töötundidega"},
      {enumCaption(nhmFixGraafik), u"Fikseeritud normiga graafik"},
      {enumCaption(thkAlgus), u"töötunnid vahetuse alguse kuus"},
      {enumCaption(thkTapne), u"töötunnid täpselt kuu piires"},
      {enumCaption(thkLopp), u"töötunnid vahetuse lõppkuus"},
      {enumCaption(rtaPaevVabaKoht), u"vaba koht antud päeval"},
      {enumCaption(rtaVahNormTooH), u"päeva normtöötundide täitumine vahetuse algusest"},
      {enumCaption(rtaVahPealeTooH), u"peale töötundide täitumist"},
      {enumCaption(rtlKysiKell), u"sisestatakse lõppkellaaeg"},
      {enumCaption(rtlVahLopp), u"vahetuse lõpuni"},
      {enumCaption(srNone), u"mitte midagi (vaba aeg)"},
      {enumCaption(srLogItem), u""},
      {enumCaption(mmuPercent), u"% (protsendi)"},
      {enumCaption(mmuMinute), u"minuti"},
      {enumCaption(nmsrLogPlus), u"lisa graafikusse Logi vahetus ja lisategevus"},
      {enumCaption(nmsrCustom), u"lisa graafikusse tegevus"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, QStringView(c.expected)) << c.actual.toString().toStdString();

  // The list above samples captions. Comparing sizes covers the rest, so a member added without a
  // caption, or a caption without a member, fails even if it is not sampled.
  struct Count {
    std::size_t captions;
    int members;
  };
  const Count counts[] = {
      {enumCaptions<TTegevuseLiik>().size(), enumNames<TTegevuseLiik>().count()},
      {enumCaptions<TNormHMeetod>().size(), enumNames<TNormHMeetod>().count()},
      {enumCaptions<TTooajaKuuluvus>().size(), enumNames<TTooajaKuuluvus>().count()},
      {enumCaptions<TRutiiniTooAlgus>().size(), enumNames<TRutiiniTooAlgus>().count()},
      {enumCaptions<TRutiiniTooLopp>().size(), enumNames<TRutiiniTooLopp>().count()},
      {enumCaptions<TSynthesisResult>().size(), enumNames<TSynthesisResult>().count()},
      {enumCaptions<TMergeMatchRuleUnit>().size(), enumNames<TMergeMatchRuleUnit>().count()},
      {enumCaptions<TNoMatchSynthesisRule>().size(), enumNames<TNoMatchSynthesisRule>().count()},
  };
  for (const auto& c : counts) EXPECT_EQ(c.captions, static_cast<std::size_t>(c.members));
}

TEST(EnumSetTest, BitsFollowOrdinals) {
  // 201 is 128 + 64 + 8 + 1, so the set holds ordinals 7, 6, 3 and 0. tlPuudumine has ordinal 8
  // and would add 256. Inserting a member in the middle of the enumeration would shift these bits.
  EXPECT_EQ(PiiranguteTooklassid.bits(), 201);
  EXPECT_TRUE(PiiranguteTooklassid.contains(tlVahetus));
  EXPECT_FALSE(PiiranguteTooklassid.contains(tlTooluus));
  EXPECT_FALSE(PiiranguteTooklassid.contains(tlPuudumine));

  TToolepinguAndmevaljad all;
  for (int i = 0; i < enumNames<TToolepinguAndmevali>().count(); ++i) all.insert(static_cast<TToolepinguAndmevali>(i));
  // With 21 members the bits 0 to 20 are all set, which is 2097151.
  EXPECT_EQ(all.bits(), (1u << 21) - 1);
  // Erasing the lowest member clears bit 0 and must leave the highest, bit 20, alone.
  all.erase(coltNimi);
  EXPECT_FALSE(all.contains(coltNimi));
  EXPECT_TRUE(all.contains(coltPiirang));

  TTyypGrOptions o{tgoLaupaev, tgoSkipPyha};
  // The ordinals are 5 and 9, so the value is 32 + 512 = 544, or 0x220. The next line builds an
  // equal set from that raw number, the way back from a stored word.
  EXPECT_EQ(o.bits(), (1u << 5) | (1u << 9));
  EXPECT_EQ(o, TTyypGrOptions(0x220));
  EXPECT_TRUE(TCalcVarFlags().empty());
}

}  // namespace
