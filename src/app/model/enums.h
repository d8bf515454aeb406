#pragma once
#include <QStringView>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

// The domain enumerations. Ordinals are stored in the database and in streams, and many
// member names are stored as text (see enumNames), so neither the order nor the spelling
// of a member may ever change.
namespace qor {

// Minutes: a start or end minute from the day's midnight (-1 = not set) and a duration.
using TAlgMinut = int;  // -1 .. 2159
using TLopMinut = int;  // -1 .. 2159
using TKestus = int;    //  0 .. 2160
inline constexpr int AlgMinutMin = -1;
inline constexpr int AlgMinutMax = 2159;
inline constexpr int KestusMax = 2160;

// The role's flags as the role stores them (bits 0..6).
enum TRoleFlag : std::uint8_t {
  rfLisatasudeNagemine,     // see extra pay
  rfLisatasudeSisestamine,  // enter extra pay
  rfPlaaniKinnitamine,      // confirm schedule plans
  rfGraafikuSisestamine,    // enter schedules, within GrEditDays
  rfLukustamine,            // lock months
  rfTyypGraafikuteHaldus,   // manage typical days and template schedules
  rfTootajateHaldus,        // manage persons, contracts and annexes
};

enum TTegevuseLiik : std::uint8_t {
  tlToo,
  tlPuhkus,
  tlHaigus,
  tlLahetus,
  tlTooluus,
  tlPeatatud,
  tlKellTagasi,
  tlVahetus,
  tlPuudumine
};
enum TNormHMeetod : std::uint8_t { nhmPeatatud, nhmGraafik, nhmEkuniR, nhmFix, nhmTooH, nhmPlaanH, nhmFixGraafik };
enum TTooajaKuuluvus : std::uint8_t { thkAlgus, thkTapne, thkLopp };
enum TCalcAlgoLiik : std::uint8_t { calUnknown, calFixDate, calXthWDay, calEaster, calMonthly };
enum TPaevaTyyp : std::uint8_t { ptToopaev, ptNadalavahetus, ptLyhendatud, ptRiigipyha };
enum TCalcVarKind : std::uint8_t {
  cvkMinutes,
  cvkItemCount,
  cvkRootCount,
  cvkDateCount,
  cvkNormH,
  cvkKuuYleH,
  cvkPerYleH,
  cvkLuusH,
  cvkRaha,
  cvkPuhkuseSaldo
};
enum TCalcVarSource : std::uint8_t { cvsGraafik, cvsPlaan, cvsLisatasu };
enum TCalcVarFlag : std::uint8_t { cvfPyha };
enum TGraafikuSnapshotOlek : std::uint8_t { gsoKinnitatud, gsoMuudetud, gsoStandalone };
enum TGrGenerParamFlag : std::uint8_t { ggpfIgnore, ggpfDefault, ggpfReplace, ggpfAdd };
enum TTyypGrOption : std::uint8_t {
  tgoEsmaspaev,
  tgoTeisipaev,
  tgoKolmapaev,
  tgoNeljapaev,
  tgoReede,
  tgoLaupaev,
  tgoPyhapaev,
  tgoLyhendatud,
  tgoPyhadel,
  tgoSkipPyha
};
enum TGrAnalyytikaItem : std::uint8_t {
  gaiNone,
  gaiAllyksus,
  gaiKuluYksus,
  gaiTasuliik,
  gaiTooliik,
  gaiNadalapaev,
  gaiAnalKlassid,
  gaiAnalKlass,
  gaiAnalyytika,
  gaiAnalKood
};
enum TToolepinguAndmevali : std::uint8_t {
  coltNimi,
  coltEesnimi,
  coltPerenimi,
  coltIsikukood,
  coltIsikExtID,
  coltLepKood,
  coltLepAlates,
  coltLepKuni,
  coltLisaKood,
  coltLisaAlates,
  coltLisaKuni,
  coltAmet,
  coltAllyksus,
  coltTooHMeetod,
  coltNormHMeetod,
  coltNormpaev,
  coltKoormus,
  coltYleHPeriood,
  coltYleHPerAlgkuu,
  coltUksekood,
  coltPiirang
};
enum TRutiiniTooAlgus : std::uint8_t {
  rtaFixAlgus,
  rtaKysi,
  rtaPaevVabaKoht,
  rtaVahAlgusest,
  rtaVahLopust,
  rtaVahKeskel,
  rtaVahVabaKoht,
  rtaNormToopaev,
  rtaVahNormTooH,
  rtaVahPealeTooH
};
enum TRutiiniTooLopp : std::uint8_t {
  rtlKysiKell,
  rtlKysiKestus,
  rtlVahLopp,
  rtlNormToopaev,
  rtlVahNormTooH,
  rtlVahPealeTooH
};
enum TLogiItemSplitKind : std::uint8_t { ispIgnore, ispUncut, ispSplit };
enum TLogiItemSplitRule : std::uint8_t { isrUnknown, isrPick, isrOverlap, isrFilterH, isrDuration };
enum TLogiItemSplitRuleOperator : std::uint8_t { sroNone, sroSuurem, sroVaiksem, sroAlgus, sroKeskelt, sroLopust };
enum TAjavahemikuPunkt : std::uint8_t {
  avpPlanVahAlgus,
  avpLogiVahAlgus,
  avpPlanVahLopp,
  avpLogiVahLopp,
  avpVarasemAlgus,
  avpHilisemAlgus,
  avpVarasemLopp,
  avpHilisemLopp,
  avpLyhemVahAlg,
  avpPikemVahAlg,
  avpLyhemVahLop,
  avpPikemVahLop,
  avpKattubAlgus,
  avpKattubLopp
};
enum TSynteesitavKesus : std::uint8_t {
  skPlanKestus,
  skLogiKestus,
  skPlanFilter,
  skLogiFilter,
  skKattuvFilterPlan,
  skKattuvFilterLogi,
  skKattuvKestus,
  skNormpaev,
  skFixKestus
};
enum TSynthesisAllyksus : std::uint8_t { staNone, staPlannedItem, staLogItem, staCustomItem, staTooleping };
enum TSynthesisResult : std::uint8_t { srNone, srPlannedItem, srLogItem, srCustomItem };
enum TMergeMatchRuleUnit : std::uint8_t { mmuPercent, mmuMinute };
enum TLopHetkeLiik : std::uint8_t { lhlAjahetk, lhlKestus };
enum TNoMatchSynthesisRule : std::uint8_t { nmsrIgnore, nmsrLogItem, nmsrLogPlus, nmsrCustom };
enum TSysCommandKind : std::uint8_t {
  sckDBMaintenance,
  sckImport,
  sckLukusKuu,
  sckGrPlaanOlek,
  sckSetRoleReports,
  cskConnectionCount,
  sckMaterialiseeriGr
};

// A set of members of E as a bit word: bit n stands for the member with ordinal n.
template <typename E, typename Word>
class EnumSet {
 public:
  // Members with ordinals from Capacity on cannot be held.
  static constexpr unsigned Capacity = sizeof(Word) * 8;
  constexpr EnumSet() = default;
  constexpr explicit EnumSet(Word bits) : bits_(bits) {}
  constexpr EnumSet(std::initializer_list<E> members) {
    for (E m : members) insert(m);
  }
  constexpr bool contains(E m) const { return (bits_ >> static_cast<unsigned>(m)) & 1u; }
  constexpr void insert(E m) { bits_ = static_cast<Word>(bits_ | (Word{1} << static_cast<unsigned>(m))); }
  constexpr void erase(E m) { bits_ = static_cast<Word>(bits_ & ~(Word{1} << static_cast<unsigned>(m))); }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr Word bits() const { return bits_; }
  friend constexpr bool operator==(EnumSet a, EnumSet b) = default;

 private:
  Word bits_ = 0;
};

using TTegevuseLiigid = EnumSet<TTegevuseLiik, std::uint16_t>;
using TCalcVarFlags = EnumSet<TCalcVarFlag, std::uint8_t>;
using TTyypGrOptions = EnumSet<TTyypGrOption, std::uint16_t>;
using TSynthesisResults = EnumSet<TSynthesisResult, std::uint8_t>;
using TToolepinguAndmevaljad = EnumSet<TToolepinguAndmevali, std::uint32_t>;

// The activity classes that the working-time restrictions count as work (set value 201).
inline constexpr TTegevuseLiigid PiiranguteTooklassid{tlToo, tlLahetus, tlKellTagasi, tlVahetus};

// The member names of one enumeration, in ordinal order.
class EnumNames {
 public:
  constexpr EnumNames(QStringView typeName, std::span<const QStringView> names) : typeName_(typeName), names_(names) {}
  QStringView typeName() const { return typeName_; }
  int count() const { return static_cast<int>(names_.size()); }
  std::span<const QStringView> names() const { return names_; }
  // The member's name; empty outside 0..count()-1.
  QStringView name(int ordinal) const;
  // The ordinal of the member with this name, letters A-Z compared without regard to
  // case (as stored names are read back); -1 when there is none. No blanks are trimmed.
  int ordinal(QStringView name) const;

 private:
  QStringView typeName_;
  std::span<const QStringView> names_;
};

// The name table of E; defined for every enumeration above.
template <typename E>
const EnumNames& enumNames();

template <typename E>
QStringView enumName(E value) {
  return enumNames<E>().name(static_cast<int>(value));
}

template <typename E>
std::optional<E> enumFromName(QStringView name) {
  const int n = enumNames<E>().ordinal(name);
  if (n < 0) return std::nullopt;
  return static_cast<E>(n);
}

// Captions shown to users, in ordinal order, for the enumerations that have them:
// TTegevuseLiik, TNormHMeetod, TTooajaKuuluvus, TRutiiniTooAlgus, TRutiiniTooLopp,
// TSynthesisResult, TMergeMatchRuleUnit, TNoMatchSynthesisRule. A member without a caption
// of its own has an empty one, except tlPuudumine, whose caption is its identifier.
template <typename E>
std::span<const QStringView> enumCaptions();

template <typename E>
QStringView enumCaption(E value) {
  const auto c = enumCaptions<E>();
  const auto i = static_cast<std::size_t>(value);
  return i < c.size() ? c[i] : QStringView();
}

#define QOR_DECLARE_ENUM_NAMES(E) \
  template <>                     \
  const EnumNames& enumNames<E>();
QOR_DECLARE_ENUM_NAMES(TTegevuseLiik)
QOR_DECLARE_ENUM_NAMES(TNormHMeetod)
QOR_DECLARE_ENUM_NAMES(TTooajaKuuluvus)
QOR_DECLARE_ENUM_NAMES(TCalcAlgoLiik)
QOR_DECLARE_ENUM_NAMES(TPaevaTyyp)
QOR_DECLARE_ENUM_NAMES(TCalcVarKind)
QOR_DECLARE_ENUM_NAMES(TCalcVarSource)
QOR_DECLARE_ENUM_NAMES(TCalcVarFlag)
QOR_DECLARE_ENUM_NAMES(TGraafikuSnapshotOlek)
QOR_DECLARE_ENUM_NAMES(TGrGenerParamFlag)
QOR_DECLARE_ENUM_NAMES(TTyypGrOption)
QOR_DECLARE_ENUM_NAMES(TGrAnalyytikaItem)
QOR_DECLARE_ENUM_NAMES(TToolepinguAndmevali)
QOR_DECLARE_ENUM_NAMES(TRutiiniTooAlgus)
QOR_DECLARE_ENUM_NAMES(TRutiiniTooLopp)
QOR_DECLARE_ENUM_NAMES(TLogiItemSplitKind)
QOR_DECLARE_ENUM_NAMES(TLogiItemSplitRule)
QOR_DECLARE_ENUM_NAMES(TLogiItemSplitRuleOperator)
QOR_DECLARE_ENUM_NAMES(TAjavahemikuPunkt)
QOR_DECLARE_ENUM_NAMES(TSynteesitavKesus)
QOR_DECLARE_ENUM_NAMES(TSynthesisAllyksus)
QOR_DECLARE_ENUM_NAMES(TSynthesisResult)
QOR_DECLARE_ENUM_NAMES(TMergeMatchRuleUnit)
QOR_DECLARE_ENUM_NAMES(TLopHetkeLiik)
QOR_DECLARE_ENUM_NAMES(TNoMatchSynthesisRule)
QOR_DECLARE_ENUM_NAMES(TSysCommandKind)
#undef QOR_DECLARE_ENUM_NAMES

// Plan states as the schedule answers and takes them; the database keeps neither as such
// (no name tables). The plan row itself stores its TGraafikuSnapshotOlek ordinal.

// The state of a contract's month in a plan (TBOTooleping::GetKuuPlaaniOlek and the
// annex's cached one), from the plan row's state as GetGrSnapshotOlek answers it.
enum TKuuPlaaniOlek : std::uint8_t {
  kpoPuudub = 0,       // the annex does not cover the month
  kpoKinnitamata = 1,  // not confirmed: no plan row, or a stand-alone one (gsoStandalone)
  kpoKinnitatud = 2,   // confirmed, without items of its own (gsoKinnitatud)
  kpoMuudetud = 3,     // confirmed and changed since: it keeps its own items (gsoMuudetud)
};
// A change of the state of a contract's plan month (TBOTooleping::SetKuuPlaaniOlek).
enum TKuuPlaaniMuutus : std::uint8_t {
  kpmTyhista = 1,  // removes the confirmation
  kpmKinnita = 2,  // confirms the month anew as it stands
  kpmTaasta = 4,   // puts the plan's month back as the live schedule
};

template <>
std::span<const QStringView> enumCaptions<TTegevuseLiik>();
template <>
std::span<const QStringView> enumCaptions<TNormHMeetod>();
template <>
std::span<const QStringView> enumCaptions<TTooajaKuuluvus>();
template <>
std::span<const QStringView> enumCaptions<TRutiiniTooAlgus>();
template <>
std::span<const QStringView> enumCaptions<TRutiiniTooLopp>();
template <>
std::span<const QStringView> enumCaptions<TSynthesisResult>();
template <>
std::span<const QStringView> enumCaptions<TMergeMatchRuleUnit>();
template <>
std::span<const QStringView> enumCaptions<TNoMatchSynthesisRule>();

}  // namespace qor
