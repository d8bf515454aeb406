/*
 * Decides schedule items, extra pays and annexes by work type, pay type or subunit. All matchers
 * but TAllyksuseFilter build on TTootunnidFilter, which throws from the tests it has no answer
 * for, so a derived class overrides just the tests it can decide. Several of them first require
 * that the item gives hours and then narrow the choice. The subunit matchers hand items and extra
 * pays to KuluAllyksusRule, which may look up the contract's annex on the day.
 */
#include "schedule/matchers.h"

#include "lib/exception.h"
#include "model/ids.h"
#include "model/registers.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/grhooks.h"

namespace qor {

namespace {

// The work type of the lawfully shortened day.
constexpr vix::TBOID kLyhendatudPaevTooliikId = LyhendatudPaevTooliikId;

// Being noreturn, it lets the bool tests below consist of this call alone, without a return value.
[[noreturn]] void notAnswered() { throw vix::Exception(QStringLiteral("souldn't be called")); }

bool givesHours(const IBOGraafikuItem& item) { return AnnabTooH(item->Tooliik()); }

}  // namespace

bool TTootunnidFilter::MatchesIsik(const IBOIsik&) { notAnswered(); }
bool TTootunnidFilter::MatchesTooleping(const IBOTooleping&) { notAnswered(); }
bool TTootunnidFilter::MatchesLepinguLisa(const IBOToolepinguLisa&) { notAnswered(); }
bool TTootunnidFilter::MatchesLisatasu(const IBOLisatasu&) { notAnswered(); }
bool TTootunnidFilter::MatchesGrItem(const IBOGraafikuItem& item) { return givesHours(item); }

// Together with TTootunnidYleHTasuliigigaFilter this splits the items that give hours in two: each
// such item is accepted by exactly one of them. An item without a pay type falls on this side, so
// a change to one test needs the matching change in the other.
bool TTootunnidYleHLeidmiseksFilter::MatchesGrItem(const IBOGraafikuItem& item) {
  if (!givesHours(item)) return false;
  auto tasuliik = item->Tasuliik();
  return !tasuliik || !tasuliik->Yletunnid();
}

bool TTootunnidYleHTasuliigigaFilter::MatchesGrItem(const IBOGraafikuItem& item) {
  if (!givesHours(item)) return false;
  auto tasuliik = item->Tasuliik();
  return tasuliik && tasuliik->Yletunnid();
}

// The inner matcher is asked only about items that give hours, so one that throws or is costly for
// other items is not reached for them. It must not be null.
bool TTootunnidFilterEx::MatchesGrItem(const IBOGraafikuItem& item) {
  return givesHours(item) && matcher_->MatchesGrItem(item);
}

bool TTooHKuluAllyksusFilter::MatchesGrItem(const IBOGraafikuItem& item) {
  return givesHours(item) && KuluAllyksusRule(allyksus_, item->Allyksus(), item->Tooleping(), item->Kuupaev());
}

bool TTooHKuluAllyksusFilter::MatchesLisatasu(const IBOLisatasu& lisatasu) {
  return KuluAllyksusRule(allyksus_, lisatasu->Allyksus(), lisatasu->Tooleping(), lisatasu->Kuupaev());
}

bool TNormtundeVahendavadToodFilterEx::MatchesGrItem(const IBOGraafikuItem& item) {
  auto tooliik = item->Tooliik();
  // The shortened day is left out even when its work type reduces norm hours, because
  // TSeadusegaLyhendatudPaev accepts it; an item is thus never accepted by both.
  if (!tooliik || !tooliik->VahendabNormH() || tooliik->GetID() == kLyhendatudPaevTooliikId) return false;
  const TTegevuseLiik liik = tooliik->Liik();
  return liik != tlPuhkus && liik != tlHaigus && liik != tlPeatatud && liik != tlPuudumine;
}

bool TSeadusegaLyhendatudPaev::MatchesGrItem(const IBOGraafikuItem& item) {
  auto tooliik = item->Tooliik();
  return tooliik && tooliik->GetID() == kLyhendatudPaevTooliikId;
}

bool TTooliigiKlassFilter::MatchesGrItem(const IBOGraafikuItem& item) {
  auto tooliik = item->Tooliik();
  return tooliik && tooliik->Liik() == klass_;
}

bool TTooliigiKlassidFilter::MatchesGrItem(const IBOGraafikuItem& item) {
  auto tooliik = item->Tooliik();
  if (!tooliik) return false;
  const auto liik = static_cast<unsigned>(tooliik->Liik());
  // The range test must come first: a class value at or above the set's capacity, or a negative
  // one made large by the unsigned cast, is refused without asking the set.
  return liik < TTegevuseLiigid::Capacity && klassid_.contains(tooliik->Liik());
}

bool TAllyksuseFilter::MatchesIsik(const IBOIsik&) {
  throw vix::Exception(QStringLiteral("Can't detect allyksus for isik"));
}

bool TAllyksuseFilter::MatchesTooleping(const IBOTooleping&) {
  throw vix::Exception(QStringLiteral("Can't detect allyksus for tooleping"));
}

bool TAllyksuseFilter::MatchesLepinguLisa(const IBOToolepinguLisa& lisa) {
  auto own = lisa->Allyksus();
  return allyksus_ ? allyksus_->IsSameBO(own) : !own;
}

bool TAllyksuseFilter::MatchesGrItem(const IBOGraafikuItem& item) {
  return KuluAllyksusRule(allyksus_, item->Allyksus(), item->Tooleping(), item->Kuupaev());
}

bool TAllyksuseFilter::MatchesLisatasu(const IBOLisatasu& lisatasu) {
  return KuluAllyksusRule(allyksus_, lisatasu->Allyksus(), lisatasu->Tooleping(), lisatasu->Kuupaev());
}

// The item's own subunit settles the matter when present, and the annex is consulted only when it
// is missing. For example, with s = A, an item of subunit B is refused even if the annex on that
// day has A, while an item without a subunit is accepted through that annex.
bool KuluAllyksusRule(const IBOAllyksus& s, const IBOAllyksus& own, const IBOTooleping& leping, vix::TIntDate kuupaev) {
  if (s && own) return s->IsSameBO(own);
  if (!s && own) return false;
  IGraafikuLeping* hook = GraafikuLeping(leping);
  IBOToolepinguLisa lisa = hook ? hook->GetLisaKuupaeval(kuupaev) : nullptr;
  if (!lisa) return false;
  auto lisaAllyksus = lisa->Allyksus();
  return s ? s->IsSameBO(lisaAllyksus) : !lisaAllyksus;
}

const ITootajaFilterMatcherPtr& SharedTootunnidFilter() {
  // Initialisation of a function-local static runs once even when threads race for it, and the
  // returned reference stays valid until the program ends. The other shared matchers work the same
  // way.
  static const ITootajaFilterMatcherPtr matcher = std::make_shared<TTootunnidFilter>();
  return matcher;
}

const ITootajaFilterMatcherPtr& SharedNormtundeVahendavadFilter() {
  static const ITootajaFilterMatcherPtr matcher = std::make_shared<TNormtundeVahendavadToodFilterEx>();
  return matcher;
}

const ITootajaFilterMatcherPtr& SharedLyhendatudPaevFilter() {
  static const ITootajaFilterMatcherPtr matcher = std::make_shared<TSeadusegaLyhendatudPaev>();
  return matcher;
}

const ITootajaFilterMatcherPtr& SharedTooluusFilter() {
  static const ITootajaFilterMatcherPtr matcher = std::make_shared<TTooliigiKlassFilter>(tlTooluus);
  return matcher;
}

const ITootajaFilterMatcherPtr& SharedYleHLeidmiseksFilter() {
  static const ITootajaFilterMatcherPtr matcher = std::make_shared<TTootunnidYleHLeidmiseksFilter>();
  return matcher;
}

const ITootajaFilterMatcherPtr& SharedYleHTasuliigigaFilter() {
  static const ITootajaFilterMatcherPtr matcher = std::make_shared<TTootunnidYleHTasuliigigaFilter>();
  return matcher;
}

}  // namespace qor
