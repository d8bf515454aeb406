/*
 * Turns enumeration values into text and back by position: an entry's index in its array is the
 * ordinal it stands for. The constant arrays come first, identifiers and then captions. Each
 * enumNames specialization wraps one identifier array in an EnumNames, whose name() goes from
 * ordinal to identifier and ordinal() the other way, ignoring ASCII case. The enumCaptions
 * specializations hand out the caption arrays directly, for the enumerations that have one.
 * Nothing here changes at run time, so the returned references and spans stay valid for the whole
 * process.
 */
#include "model/enums.h"

namespace qor {

namespace {

// Compares two texts code unit by code unit, treating only a-z and A-Z as equal. No locale is
// involved, so "TLTOO" equals "tlToo" on any machine, while a letter such as "ä" matches nothing
// but itself.
bool sameAsciiCase(QStringView a, QStringView b) {
  // Unequal lengths end the comparison first, which also keeps b[i] in range in the loop. A name
  // that is merely the start of another, such as gaiAnalKlass and gaiAnalKlassid, therefore never
  // matches it.
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a[i].unicode(), y = b[i].unicode();
    // Lower case lies 32 above upper case in ASCII: "t" (116) becomes "T" (84). The subtraction
    // yields an int, hence the cast back.
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Entry order is the data in these arrays: tlToo is 0 and tlPuudumine 8. Inserting or moving an
// entry shifts the ordinals after it, and a caption array for the same enumeration must change in
// step.
constexpr QStringView kTTegevuseLiik[] = {u"tlToo",      u"tlPuhkus",     u"tlHaigus",  u"tlLahetus",  u"tlTooluus",
                                          u"tlPeatatud", u"tlKellTagasi", u"tlVahetus", u"tlPuudumine"};
constexpr QStringView kTNormHMeetod[] = {u"nhmPeatatud", u"nhmGraafik", u"nhmEkuniR",    u"nhmFix",
                                         u"nhmTooH",     u"nhmPlaanH",  u"nhmFixGraafik"};
constexpr QStringView kTTooajaKuuluvus[] = {u"thkAlgus", u"thkTapne", u"thkLopp"};
// calUnknown is an ordinary entry with ordinal 0. Text that matches no name gives -1 from
// ordinal(), not this value, so callers have to treat the two separately.
constexpr QStringView kTCalcAlgoLiik[] = {u"calUnknown", u"calFixDate", u"calXthWDay", u"calEaster", u"calMonthly"};
constexpr QStringView kTPaevaTyyp[] = {u"ptToopaev", u"ptNadalavahetus", u"ptLyhendatud", u"ptRiigipyha"};
constexpr QStringView kTCalcVarKind[] = {u"cvkMinutes", u"cvkItemCount",   u"cvkRootCount", u"cvkDateCount",
                                         u"cvkNormH",   u"cvkKuuYleH",     u"cvkPerYleH",   u"cvkLuusH",
                                         u"cvkRaha",    u"cvkPuhkuseSaldo"};
constexpr QStringView kTCalcVarSource[] = {u"cvsGraafik", u"cvsPlaan", u"cvsLisatasu"};
constexpr QStringView kTCalcVarFlag[] = {u"cvfPyha"};
constexpr QStringView kTGraafikuSnapshotOlek[] = {u"gsoKinnitatud", u"gsoMuudetud", u"gsoStandalone"};
constexpr QStringView kTGrGenerParamFlag[] = {u"ggpfIgnore", u"ggpfDefault", u"ggpfReplace", u"ggpfAdd"};
// The weekdays come first, from tgoEsmaspaev (0) to tgoPyhapaev (6), so a day number that counts
// Monday as 1 is one higher than the ordinal here. The last three entries, 7 to 9, are not
// weekdays.
constexpr QStringView kTTyypGrOption[] = {u"tgoEsmaspaev", u"tgoTeisipaev", u"tgoKolmapaev", u"tgoNeljapaev",
                                          u"tgoReede",     u"tgoLaupaev",   u"tgoPyhapaev",  u"tgoLyhendatud",
                                          u"tgoPyhadel",   u"tgoSkipPyha"};
constexpr QStringView kTGrAnalyytikaItem[] = {u"gaiNone",       u"gaiAllyksus",   u"gaiKuluYksus",   u"gaiTasuliik",
                                              u"gaiTooliik",    u"gaiNadalapaev", u"gaiAnalKlassid", u"gaiAnalKlass",
                                              u"gaiAnalyytika", u"gaiAnalKood"};
// The rows hold five names each until the last, so a row's first ordinal is a multiple of five:
// coltLisaKuni is 10, coltNormpaev 15, and coltPiirang, alone in its row, 20.
constexpr QStringView kTToolepinguAndmevali[] = {
    u"coltNimi",     u"coltEesnimi",   u"coltPerenimi",    u"coltIsikukood",     u"coltIsikExtID",
    u"coltLepKood",  u"coltLepAlates", u"coltLepKuni",     u"coltLisaKood",      u"coltLisaAlates",
    u"coltLisaKuni", u"coltAmet",      u"coltAllyksus",    u"coltTooHMeetod",    u"coltNormHMeetod",
    u"coltNormpaev", u"coltKoormus",   u"coltYleHPeriood", u"coltYleHPerAlgkuu", u"coltUksekood",
    u"coltPiirang"};
constexpr QStringView kTRutiiniTooAlgus[] = {
    u"rtaFixAlgus",  u"rtaKysi",        u"rtaPaevVabaKoht", u"rtaVahAlgusest", u"rtaVahLopust",
    u"rtaVahKeskel", u"rtaVahVabaKoht", u"rtaNormToopaev",  u"rtaVahNormTooH", u"rtaVahPealeTooH"};
// Several endings recur from kTRutiiniTooAlgus at other positions: rtaNormToopaev is 7 but
// rtlNormToopaev is 3, and rtaVahPealeTooH is 9 but rtlVahPealeTooH is 5. An ordinal of one
// enumeration cannot be reused for the other.
constexpr QStringView kTRutiiniTooLopp[] = {u"rtlKysiKell",    u"rtlKysiKestus",  u"rtlVahLopp",
                                            u"rtlNormToopaev", u"rtlVahNormTooH", u"rtlVahPealeTooH"};
constexpr QStringView kTLogiItemSplitKind[] = {u"ispIgnore", u"ispUncut", u"ispSplit"};
constexpr QStringView kTLogiItemSplitRule[] = {u"isrUnknown", u"isrPick", u"isrOverlap", u"isrFilterH", u"isrDuration"};
constexpr QStringView kTLogiItemSplitRuleOperator[] = {u"sroNone",  u"sroSuurem",  u"sroVaiksem",
                                                       u"sroAlgus", u"sroKeskelt", u"sroLopust"};
// Entries 8 to 11 end in the short forms "Alg" and "Lop", unlike the rest. Lookup compares whole
// names, so "avpLyhemVahAlgus" gives -1 while "avpLyhemVahAlg" gives 8.
constexpr QStringView kTAjavahemikuPunkt[] = {
    u"avpPlanVahAlgus", u"avpLogiVahAlgus", u"avpPlanVahLopp", u"avpLogiVahLopp", u"avpVarasemAlgus",
    u"avpHilisemAlgus", u"avpVarasemLopp",  u"avpHilisemLopp", u"avpLyhemVahAlg", u"avpPikemVahAlg",
    u"avpLyhemVahLop",  u"avpPikemVahLop",  u"avpKattubAlgus", u"avpKattubLopp"};
constexpr QStringView kTSynteesitavKesus[] = {u"skPlanKestus",   u"skLogiKestus",       u"skPlanFilter",
                                              u"skLogiFilter",   u"skKattuvFilterPlan", u"skKattuvFilterLogi",
                                              u"skKattuvKestus", u"skNormpaev",         u"skFixKestus"};
constexpr QStringView kTSynthesisAllyksus[] = {u"staNone", u"staPlannedItem", u"staLogItem", u"staCustomItem",
                                               u"staTooleping"};
// Ordinals 0 to 3 run parallel to kTSynthesisAllyksus: staLogItem and srLogItem are both 2. That
// array's fifth entry, staTooleping (4), has no partner here, and name(4) on this table returns an
// empty view.
constexpr QStringView kTSynthesisResult[] = {u"srNone", u"srPlannedItem", u"srLogItem", u"srCustomItem"};
constexpr QStringView kTMergeMatchRuleUnit[] = {u"mmuPercent", u"mmuMinute"};
constexpr QStringView kTLopHetkeLiik[] = {u"lhlAjahetk", u"lhlKestus"};
constexpr QStringView kTNoMatchSynthesisRule[] = {u"nmsrIgnore", u"nmsrLogItem", u"nmsrLogPlus", u"nmsrCustom"};
// The names are matched as spelt here, including the "csk" that begins the sixth one, whose
// ordinal is 5.
constexpr QStringView kTSysCommandKind[] = {u"sckDBMaintenance",   u"sckImport",         u"sckLukusKuu",
                                            u"sckGrPlaanOlek",     u"sckSetRoleReports", u"cskConnectionCount",
                                            u"sckMaterialiseeriGr"};

// Captions are indexed by the same ordinal as the identifiers: tlLahetus and "Lähetus" both stand
// at 3. Unlike the identifiers, captions contain letters outside ASCII, so the compiler has to
// read this source in the encoding it is saved in.
constexpr QStringView kTTegevuseLiikCaptions[] = {u"Tegevus",  u"Puhkus",         u"Haigus",  u"Lähetus",    u"Tööluus",
                                                  u"Peatatud", u"Kellakeeramine", u"Vahetus", u"tlPuudumine"};
constexpr QStringView kTNormHMeetodCaptions[] = {
    u"Tööleping peatatud",       u"Vastavalt graafikule", u"Tööpäevad esmaspäev .. reede", u"Fikseeritud normtunnid",
    u"Norm võrdne töötundidega", u"Planeeritud tunnid",   u"Fikseeritud normiga graafik"};
constexpr QStringView kTTooajaKuuluvusCaptions[] = {u"töötunnid vahetuse alguse kuus", u"töötunnid täpselt kuu piires",
                                                    u"töötunnid vahetuse lõppkuus"};
constexpr QStringView kTRutiiniTooAlgusCaptions[] = {u"fikseeritud algusaeg",
                                                     u"sisestatakse",
                                                     u"vaba koht antud päeval",
                                                     u"peale vahetuse algust",
                                                     u"enne vahetuse lõppu",
                                                     u"vahetuse keskel",
                                                     u"vaba koht vahetusel",
                                                     u"normtööpäeva pikkus vahetuse algusest",
                                                     u"päeva normtöötundide täitumine vahetuse algusest",
                                                     u"peale töötundide täitumist"};
// Two of these texts also occur among the captions of kTRutiiniTooAlgus, at different positions:
// "peale töötundide täitumist" is 5 here and 9 there. A caption identifies a value only together
// with its enumeration.
constexpr QStringView kTRutiiniTooLoppCaptions[] = {u"sisestatakse lõppkellaaeg",
                                                    u"sisestatakse kestus",
                                                    u"vahetuse lõpuni",
                                                    u"normtööpäeva pikkus",
                                                    u"päeva normtöötundide täitumine vahetuse algusest",
                                                    u"peale töötundide täitumist"};
// The empty entries keep the array as long as kTSynthesisResult, so ordinals 1 to 3 can be indexed
// and give an empty caption. Dropping them would put those indexes out of range.
constexpr QStringView kTSynthesisResultCaptions[] = {u"mitte midagi (vaba aeg)", u"", u"", u""};
constexpr QStringView kTMergeMatchRuleUnitCaptions[] = {u"% (protsendi)", u"minuti"};
constexpr QStringView kTNoMatchSynthesisRuleCaptions[] = {
    u"graafikusse ei lisata midagi", u"lisa Logi vahetus graafikusse", u"lisa graafikusse Logi vahetus ja lisategevus",
    u"lisa graafikusse tegevus"};

}  // namespace

// The range test comes before the cast to an unsigned index, as -1 would otherwise become a huge
// one. An ordinal outside 0..count()-1 gives a null view, so the -1 of a failed ordinal() can be
// passed in directly.
QStringView EnumNames::name(int ordinal) const {
  return ordinal >= 0 && ordinal < count() ? names_[static_cast<std::size_t>(ordinal)] : QStringView();
}

// Searches from the start and returns the first match, so the cost grows with the table, the
// longest here having 21 names. Empty or unknown text gives -1, because no array above contains an
// empty name. "tlhaigus" in TTegevuseLiik's table gives 2.
int EnumNames::ordinal(QStringView name) const {
  for (int i = 0; i < count(); ++i)
    if (sameAsciiCase(names_[static_cast<std::size_t>(i)], name)) return i;
  return -1;
}

// This and the following specializations share one pattern. The table is built at compile time, so
// a call does no set-up and needs no lock, and static storage keeps the returned reference valid.
// The string repeats the type's name by hand and has to be kept equal to it when a block is copied
// for a new enumeration.
template <>
const EnumNames& enumNames<TTegevuseLiik>() {
  static constexpr EnumNames table(u"TTegevuseLiik", kTTegevuseLiik);
  return table;
}

template <>
const EnumNames& enumNames<TNormHMeetod>() {
  static constexpr EnumNames table(u"TNormHMeetod", kTNormHMeetod);
  return table;
}

template <>
const EnumNames& enumNames<TTooajaKuuluvus>() {
  static constexpr EnumNames table(u"TTooajaKuuluvus", kTTooajaKuuluvus);
  return table;
}

template <>
const EnumNames& enumNames<TCalcAlgoLiik>() {
  static constexpr EnumNames table(u"TCalcAlgoLiik", kTCalcAlgoLiik);
  return table;
}

template <>
const EnumNames& enumNames<TPaevaTyyp>() {
  static constexpr EnumNames table(u"TPaevaTyyp", kTPaevaTyyp);
  return table;
}

template <>
const EnumNames& enumNames<TCalcVarKind>() {
  static constexpr EnumNames table(u"TCalcVarKind", kTCalcVarKind);
  return table;
}

template <>
const EnumNames& enumNames<TCalcVarSource>() {
  static constexpr EnumNames table(u"TCalcVarSource", kTCalcVarSource);
  return table;
}

// A single-entry array works like the longer ones: ordinal 0 gives cvfPyha and any other ordinal
// an empty view.
template <>
const EnumNames& enumNames<TCalcVarFlag>() {
  static constexpr EnumNames table(u"TCalcVarFlag", kTCalcVarFlag);
  return table;
}

template <>
const EnumNames& enumNames<TGraafikuSnapshotOlek>() {
  static constexpr EnumNames table(u"TGraafikuSnapshotOlek", kTGraafikuSnapshotOlek);
  return table;
}

template <>
const EnumNames& enumNames<TGrGenerParamFlag>() {
  static constexpr EnumNames table(u"TGrGenerParamFlag", kTGrGenerParamFlag);
  return table;
}

template <>
const EnumNames& enumNames<TTyypGrOption>() {
  static constexpr EnumNames table(u"TTyypGrOption", kTTyypGrOption);
  return table;
}

template <>
const EnumNames& enumNames<TGrAnalyytikaItem>() {
  static constexpr EnumNames table(u"TGrAnalyytikaItem", kTGrAnalyytikaItem);
  return table;
}

template <>
const EnumNames& enumNames<TToolepinguAndmevali>() {
  static constexpr EnumNames table(u"TToolepinguAndmevali", kTToolepinguAndmevali);
  return table;
}

template <>
const EnumNames& enumNames<TRutiiniTooAlgus>() {
  static constexpr EnumNames table(u"TRutiiniTooAlgus", kTRutiiniTooAlgus);
  return table;
}

template <>
const EnumNames& enumNames<TRutiiniTooLopp>() {
  static constexpr EnumNames table(u"TRutiiniTooLopp", kTRutiiniTooLopp);
  return table;
}

template <>
const EnumNames& enumNames<TLogiItemSplitKind>() {
  static constexpr EnumNames table(u"TLogiItemSplitKind", kTLogiItemSplitKind);
  return table;
}

template <>
const EnumNames& enumNames<TLogiItemSplitRule>() {
  static constexpr EnumNames table(u"TLogiItemSplitRule", kTLogiItemSplitRule);
  return table;
}

template <>
const EnumNames& enumNames<TLogiItemSplitRuleOperator>() {
  static constexpr EnumNames table(u"TLogiItemSplitRuleOperator", kTLogiItemSplitRuleOperator);
  return table;
}

template <>
const EnumNames& enumNames<TAjavahemikuPunkt>() {
  static constexpr EnumNames table(u"TAjavahemikuPunkt", kTAjavahemikuPunkt);
  return table;
}

template <>
const EnumNames& enumNames<TSynteesitavKesus>() {
  static constexpr EnumNames table(u"TSynteesitavKesus", kTSynteesitavKesus);
  return table;
}

template <>
const EnumNames& enumNames<TSynthesisAllyksus>() {
  static constexpr EnumNames table(u"TSynthesisAllyksus", kTSynthesisAllyksus);
  return table;
}

template <>
const EnumNames& enumNames<TSynthesisResult>() {
  static constexpr EnumNames table(u"TSynthesisResult", kTSynthesisResult);
  return table;
}

template <>
const EnumNames& enumNames<TMergeMatchRuleUnit>() {
  static constexpr EnumNames table(u"TMergeMatchRuleUnit", kTMergeMatchRuleUnit);
  return table;
}

template <>
const EnumNames& enumNames<TLopHetkeLiik>() {
  static constexpr EnumNames table(u"TLopHetkeLiik", kTLopHetkeLiik);
  return table;
}

template <>
const EnumNames& enumNames<TNoMatchSynthesisRule>() {
  static constexpr EnumNames table(u"TNoMatchSynthesisRule", kTNoMatchSynthesisRule);
  return table;
}

// The type argument, the string and the array are three separate mentions of the enumeration. The
// compiler does not check that they agree, so a wrong array would silently give another
// enumeration's names.
template <>
const EnumNames& enumNames<TSysCommandKind>() {
  static constexpr EnumNames table(u"TSysCommandKind", kTSysCommandKind);
  return table;
}

// The array converts to a span that takes its length from the array, so adding a caption needs no
// change here. The span views static data and can be kept. Indexing it is not range-checked as
// name() is: test an ordinal for -1 first.
template <>
std::span<const QStringView> enumCaptions<TTegevuseLiik>() {
  return kTTegevuseLiikCaptions;
}

template <>
std::span<const QStringView> enumCaptions<TNormHMeetod>() {
  return kTNormHMeetodCaptions;
}

template <>
std::span<const QStringView> enumCaptions<TTooajaKuuluvus>() {
  return kTTooajaKuuluvusCaptions;
}

template <>
std::span<const QStringView> enumCaptions<TRutiiniTooAlgus>() {
  return kTRutiiniTooAlgusCaptions;
}

template <>
std::span<const QStringView> enumCaptions<TRutiiniTooLopp>() {
  return kTRutiiniTooLoppCaptions;
}

// The span covers all four entries, empty ones included, so its size is the number of values and
// not the number of captions with text.
template <>
std::span<const QStringView> enumCaptions<TSynthesisResult>() {
  return kTSynthesisResultCaptions;
}

template <>
std::span<const QStringView> enumCaptions<TMergeMatchRuleUnit>() {
  return kTMergeMatchRuleUnitCaptions;
}

// Enumerations with no block in this group have identifiers only. Giving one captions takes both a
// caption array in ordinal order and a specialization like this one.
template <>
std::span<const QStringView> enumCaptions<TNoMatchSynthesisRule>() {
  return kTNoMatchSynthesisRuleCaptions;
}

}  // namespace qor
