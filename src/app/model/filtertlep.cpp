#include "model/filtertlep.h"

#include <array>
#include <initializer_list>

#include "model/ids.h"

namespace qor {

using namespace vix::opf;

namespace {

constexpr std::array<const char16_t*, 9> kMainObjectNames{u"fmoUnknown", u"fmoIsik",     u"fmoTooleping",
                                                          u"fmoLepLisa", u"fmoGrItem",   u"fmoGrVahetus",
                                                          u"fmoGrToo",   u"fmoLisatasu", u"fmoPaev"};
constexpr std::array<const char16_t*, 9> kMainObjectCaptions{
    u"?",        u"Isiku",    u"Töölepingu", u"Lepingulisa", u"Graafiku elemendi",
    u"Vahetuse", u"Tegevuse", u"Lisatasu",   u"Päeva"};

struct TPropRow {
  const char16_t* name;
  const char16_t* caption;
  TFilterValueKind kind;
  int classID;  // -1: no object
};
constexpr std::array<TPropRow, 32> kProps{{
    {u"fopUnknown", u"?", fvkOther, -1},
    {u"fopIsik", u"isik", fvkBO, 1},
    {u"fopTooleping", u"tööleping", fvkBO, 2},
    {u"fopLepingulisa", u"lepingulisa", fvkBO, 3},
    {u"fopNimi_1", u"eesnimi", fvkText, -1},
    {u"fopNimi_2", u"perenimi", fvkText, -1},
    {u"fopIsikukood", u"isikukood", fvkText, -1},
    {u"fopKood", u"kood", fvkText, -1},
    {u"fopKuupaev", u"kuupäev", fvkDate, -1},
    {u"fopAlates", u"alguskuupäev", fvkDate, -1},
    {u"fopKuni", u"lõppkuupäev", fvkDate, -1},
    {u"fopAmet", u"amet", fvkBO, 4},
    {u"fopAllyksus", u"allüksus", fvkBO, 5},
    {u"fopTooHMeetod", u"töötundide meetod", fvkBO, 18},
    {u"fopNormHMeetod", u"normtundide meetod", fvkBO, 16},
    {u"fopKoormus", u"koormus", fvkOther, -1},
    {u"fopNormPH", u"normpäeva pikkus", fvkOther, -1},
    {u"fopYleHPerLen", u"ületundide periood", fvkNumber, -1},
    {u"fopYleHPAlgKuu", u"ületundide perioodi algkuu", fvkOther, -1},
    {u"fopTooliik", u"tööliik", fvkBO, 7},
    {u"fopTasuliik", u"tasuliik", fvkBO, 6},
    {u"fopAnalyytika", u"analüütika", fvkBO, 21},
    {u"fopAnnabTooH", u"tööliik annab töötunde", fvkOther, -1},
    {u"fopVotabNormH", u"tööliik vähendab normtunde", fvkOther, -1},
    {u"fopYleH", u"tasuliik on ületundide tasuliik", fvkOther, -1},
    {u"fopPlaan", u"graafiku planeering", fvkOther, -1},
    {u"fopTooliigiKlass", u"tööliigi klass", fvkOther, -1},
    {u"fopNimekiri", u"nimekiri", fvkBO, 0},
    {u"fopUksekood", u"uksekood", fvkText, -1},
    {u"fopPiirang", u"tööaja piirang", fvkBO, 49},
    {u"fopTooH", u"töötunnid", fvkOther, -1},
    {u"fopCalc", u"summa", fvkOther, -1},
}};

constexpr std::array<const char16_t*, 21> kStdOperatorCaptions{u"konstant",
                                                               u"on",
                                                               u"on väiksem kui",
                                                               u"on suurem kui",
                                                               u"on väiksem või võrdne",
                                                               u"on suurem või võrdne",
                                                               u"ei ole",
                                                               u"on vahemikus",
                                                               u"ei ole vahemikus",
                                                               u"on määramata",
                                                               u"ei ole määramata",
                                                               u"algab",
                                                               u"ei alga",
                                                               u"sisaldab",
                                                               u"ei sisalda",
                                                               u"nagu",
                                                               u"ei ole nagu",
                                                               u"eksisteerib",
                                                               u"ei eksisteeri",
                                                               u"on üks järgnevatest",
                                                               u"ei ole üks järgnevatest"};

constexpr std::array<const char16_t*, 9> kTegevuseLiik{
    u"Tegevus", u"Puhkus",   u"Haigusleht", u"Lähetus", u"Tööluus", u"Tööleping peatatud", u"Kellakeeramine tagasi",
    u"Vahetus", u"Puudumine"};

constexpr std::uint32_t bits(std::initializer_list<int> members) {
  std::uint32_t m = 0;
  for (int b : members) m |= 1u << b;
  return m;
}

constexpr std::uint32_t kEqNe = bits({ftoEq, ftoNotEq});
constexpr std::uint32_t kNulls = bits({ftoIsNULL, ftoNotNULL});
constexpr std::uint32_t kIns = bits({ftoIN, ftoNotIN});
constexpr std::uint32_t kCompare = bits({ftoEq, ftoLT, ftoGT, ftoLTEq, ftoGTEq, ftoNotEq});
constexpr std::uint32_t kText = kCompare | bits({ftoStarting, ftoNotStarting, ftoContaining, ftoNotContaining});
constexpr std::uint32_t kContains = bits({ftoContaining, ftoNotContaining});
constexpr std::uint32_t kLikes = bits({ftoLike, ftoNotLike});

bool isItem(int mo) { return mo == fmoGrItem || mo == fmoGrVahetus || mo == fmoGrToo; }
bool isEmployee(int mo) { return mo == fmoIsik || mo == fmoTooleping || mo == fmoLepLisa; }

}  // namespace

QString FilterMainObjectName(int mo) {
  return mo >= 0 && mo <= MaxFilterMainObject ? QString::fromUtf16(kMainObjectNames[mo]) : QString::number(mo);
}

QString FilterObjPropertyName(int prop) {
  return prop >= 0 && prop <= MaxFilterObjProperty ? QString::fromUtf16(kProps[prop].name) : QString::number(prop);
}

QString FilterMainObjectCaption(int mo) {
  return mo >= 0 && mo <= MaxFilterMainObject ? QString::fromUtf16(kMainObjectCaptions[mo]) : QString();
}

QString FilterObjPropertyCaption(int prop) {
  return prop >= 0 && prop <= MaxFilterObjProperty ? QString::fromUtf16(kProps[prop].caption) : QString();
}

QString FilterStdOperatorCaption(int op) {
  return op >= 0 && op <= MaxFilterTermOperator ? QString::fromUtf16(kStdOperatorCaptions[op]) : QString();
}

QString FilterOperatorCaption(int prop, int op) {
  switch (prop) {
    case fopAllyksus:
      if (op == ftoContaining) return QStringLiteral("kuulub struktuuri");
      if (op == ftoNotContaining) return QStringLiteral("ei kuulu struktuuri");
      if (op == ftoLike) return QStringLiteral("on sama mis töölepingulisas");
      if (op == ftoNotLike) return QStringLiteral("ei ole sama mis töölepingulisas");
      break;
    case fopAnalyytika:
      if (op == ftoLike) return QStringLiteral("klass on");
      if (op == ftoNotLike) return QStringLiteral("klass ei ole");
      break;
    case fopAnnabTooH:
    case fopVotabNormH:
    case fopYleH:
      if (op == ftoEq) return QStringLiteral("jah");
      if (op == ftoNotEq) return QStringLiteral("ei");
      break;
    case fopPlaan:
      if (op == ftoEq) return QStringLiteral("ei erine graafikust");
      if (op == ftoNotEq) return QStringLiteral("erineb graafikust");
      if (op == ftoIsNULL) return QStringLiteral("ei ole kinnitatud");
      if (op == ftoNotNULL) return QStringLiteral("on kinnitatud");
      break;
    case fopNimekiri:
      if (op == ftoIN) return QStringLiteral("on");
      if (op == ftoNotIN) return QStringLiteral("ei ole");
      break;
    default:
      break;
  }
  return FilterStdOperatorCaption(op);
}

TFilterValueKind FilterPropertyValueKind(int prop) {
  return prop >= 0 && prop <= MaxFilterObjProperty ? kProps[prop].kind : fvkOther;
}

TGUID FilterPropertyBOClassGUID(int mo, int prop) {
  prop %= 128;
  if (prop < 0 || prop > MaxFilterObjProperty || kProps[prop].classID < 0) return TGUID();
  if (prop == fopTasuliik && mo == fmoLisatasu) return BOClassGUID(cid::IBOLisatasuLiik);
  return BOClassGUID(kProps[prop].classID);
}

std::uint32_t FilterPropertyOperators(int mo, int prop) {
  switch (prop) {
    case fopIsik:
      return kEqNe;
    case fopTooleping:
    case fopLepingulisa:
    case fopAmet:
    case fopTasuliik:
    case fopPiirang:
      return kEqNe | kNulls | kIns;
    case fopNimi_1:
    case fopNimi_2:
    case fopIsikukood:
    case fopKood:
    case fopUksekood:
      return kText;
    case fopKuupaev:
    case fopAlates:
    case fopKuni:
      if (isEmployee(mo)) return kCompare | (prop == fopKuni ? kNulls : 0);
      if (isItem(mo)) return kEqNe;
      return 0;
    case fopAllyksus:
      return kEqNe | kNulls | kContains | (isItem(mo) ? kLikes : 0);
    case fopTooHMeetod:
    case fopNormHMeetod:
    case fopYleHPAlgKuu:
    case fopAnnabTooH:
    case fopVotabNormH:
    case fopYleH:
    case fopTooliigiKlass:
      return kEqNe;
    case fopKoormus:
    case fopNormPH:
    case fopYleHPerLen:
    case fopTooH:
    case fopCalc:
      return kCompare;
    case fopTooliik:
      return kEqNe | kIns;
    case fopAnalyytika:
      return kNulls | kContains | kLikes;
    case fopPlaan:
      return kEqNe | kNulls;
    case fopNimekiri:
      return kIns;
    default:
      return 0;
  }
}

std::uint32_t FilterMainObjectProperties(int mo) {
  switch (mo) {
    case fmoIsik:
      return bits({fopIsik, fopNimi_1, fopNimi_2, fopIsikukood, fopKood, fopNimekiri});
    case fmoTooleping:
      return bits({fopKood, fopAlates, fopKuni, fopPlaan, fopNimekiri, fopUksekood});
    case fmoLepLisa:
      return bits({fopKood, fopAlates, fopKuni, fopAmet, fopAllyksus, fopTooHMeetod, fopNormHMeetod, fopKoormus,
                   fopNormPH, fopYleHPerLen, fopNimekiri, fopPiirang});
    case fmoGrItem:
    case fmoGrVahetus:
    case fmoGrToo:
      return bits({fopAlates, fopKuni, fopAllyksus, fopTooliik, fopTasuliik, fopAnalyytika, fopAnnabTooH, fopVotabNormH,
                   fopYleH, fopTooliigiKlass, fopTooH});
    case fmoLisatasu:
      return bits({fopAllyksus, fopTasuliik});
    case fmoPaev:
      return bits({fopTooH, fopCalc});
    default:
      return 0;
  }
}

void FillFilterMainObjectStrings(TFilterStrings& strings, std::uint16_t mask) {
  for (int mo = 1; mo <= MaxFilterMainObject; ++mo)
    if (mask >> mo & 1u) strings.emplace_back(FilterMainObjectCaption(mo), mo);
}

void FillFilterPropertyStrings(TFilterStrings& strings, std::uint32_t mask) {
  for (int prop = 0; prop <= MaxFilterObjProperty; ++prop)
    if (mask >> prop & 1u) strings.emplace_back(FilterObjPropertyCaption(prop), prop);
}

void FillFilterOperatorStrings(TFilterStrings& strings, int prop, std::uint32_t mask) {
  for (int op = 0; op <= MaxFilterTermOperator; ++op)
    if (mask >> op & 1u) strings.emplace_back(FilterOperatorCaption(prop, op), op);
}

QString FilterTegevuseLiikCaption(int kind) {
  return kind >= 0 && kind < static_cast<int>(kTegevuseLiik.size()) ? QString::fromUtf16(kTegevuseLiik[kind])
                                                                    : QString();
}

}  // namespace qor
