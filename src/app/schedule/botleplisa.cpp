/*
 * Implements the rules of a contract annex: its caption and validation, its place among the
 * contract's other annexes, the clipping of periods to its validity and the norm of a day.
 * Questions about neighbours and overlaps go through the contract's annex list, which must be
 * ordered by start date. The annex keeps two kinds of derived data, the fixed norms and the month
 * cache, and Save, SetNormH and ClearData drop what their change makes stale. Fixed norms are read
 * for one annex on request or for many annexes by one filter, and both ways fill the same member.
 */
#include "schedule/botleplisa.h"

#include <map>

#include "lib/format.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/numeric.h"
#include "model/bodecl.h"
#include "model/boisik.h"
#include "model/bopiirangud.h"
#include "model/botnhmeetod.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/validity.h"
#include "schedule/botooleping.h"
#include "schedule/kehtivus.h"
#include "schedule/kuugraafik.h"
#include "schedule/normhmaarang.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOToolepinguLisa::StaticClass() {
  // Built once on the first call. Clone copies by this description, so data kept outside it, such
  // as the fixed norms, has to be handed over separately.
  static const TBOClass cls =
      TBOClassBuilder<TBOToolepinguLisa>(QStringLiteral("TBOToolepinguLisa"),
                                         &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(3))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tooleping"), BOClassGUID(2), &TBOToolepinguLisa::Tooleping)
          .Property(TPropType::String, QStringLiteral("Kood"), &TBOToolepinguLisa::Kood)
          .Reference(QStringLiteral("Amet"), BOClassGUID(4), &TBOToolepinguLisa::Amet)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBOToolepinguLisa::Allyksus)
          .Reference(QStringLiteral("Piirangud"), BOClassGUID(49), &TBOToolepinguLisa::Piirangud)
          .Reference(QStringLiteral("TooHMeetod"), BOClassGUID(18), &TBOToolepinguLisa::TooHMeetod)
          .Reference(QStringLiteral("NormHMeetod"), BOClassGUID(16), &TBOToolepinguLisa::NormHMeetod)
          .Property(TPropType::Integer, QStringLiteral("NormpaevaH"), &TBOToolepinguLisa::NormpaevaH)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Currency, QStringLiteral("Koormus"), &TBOToolepinguLisa::Koormus)
          .Property(TPropType::Integer, QStringLiteral("YleHPeriood"), &TBOToolepinguLisa::YleHPeriood)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("YleHPerAlgkuu"), &TBOToolepinguLisa::YleHPerAlgkuu)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBOToolepinguLisa::Alates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBOToolepinguLisa::Kuni)
          .Build();
  return cls;
}

// The contract is held weakly, so this gives nullptr once the contract is gone. Code that uses the
// owner has to test for that.
IBaseBO TBOToolepinguLisa::GetOwner() { return Tooleping.Raw().lock(); }

void TBOToolepinguLisa::SetOwner(const IBaseBO& owner) {
  // An owner of another type, like nullptr, clears the reference.
  Tooleping.Raw() = std::dynamic_pointer_cast<TBOTooleping>(owner);
}

IBaseBO TBOToolepinguLisa::Clone() {
  // The copy gets the same fixed-norm list object, not a duplicate, and that list was made for the
  // original annex. Save drops it when the copy is first stored. The month cache is not handed
  // over.
  IBaseBO copy = bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
  // The fixed norms built so far go with the copy.
  if (auto* lisa = dynamic_cast<TBOToolepinguLisa*>(copy.get())) lisa->normHMaarangud_ = normHMaarangud_;
  return copy;
}

namespace {
// Gives an annex without a work-hours method a definite kind, so that ClipPeriod can compare
// neighbours without treating the missing method separately.
TTooajaKuuluvus kuuluvusOf(TBOToolepinguLisa& lisa) {
  const IBOTootundideMeetod m = lisa.TooHMeetod();
  return m ? m->TooajaKuuluvus() : thkTapne;
}
}  // namespace

QString TBOToolepinguLisa::GetCaption() {
  QString text;
  if (!Kood().isEmpty()) text += u'[' + Kood() + QStringLiteral("] ");
  if (const IBOAmet a = Amet()) text += a->Name() + QStringLiteral(", ");
  if (const IBOAllyksus y = Allyksus()) text += y->Name() + QStringLiteral(", ");
  const int normpaev = NormpaevaH();
  // The norm day is kept in minutes and split into hours and two-digit minutes: 450 is shown as
  // 7:30 and 485 as 8:05.
  text += vix::lib::Format(QStringLiteral("%g/%d:%.2d"), Koormus(), normpaev / 60, normpaev % 60);
  text += QStringLiteral(" kehtib alates ") + vix::lib::DayText(Alates());
  if (Kuni() != NoDate) text += QStringLiteral(" kuni ") + vix::lib::DayText(Kuni());
  return text;
}

bool TBOToolepinguLisa::IsValid(IBOValidityInfoList& errors) {
  // Findings are collected in `errors` and the checks go on after a failure, so the user sees them
  // together. The final answer depends on the whole list, including entries present before this
  // call.
  vix::opf::TBasePersistentBO::IsValid(errors);
  const IBOTooleping leping = Tooleping();
  const TIntDate alates = Alates(), kuni = Kuni();
  if (!leping)
    errors->Add(ekRequired, QStringLiteral("Tööleping peab olema määratud"), QStringLiteral("Tooleping"), SharedThis());
  // Without a start date there is nothing to compare with, so the checks against the contract, the
  // other annexes and the subunit's period are skipped.
  if (alates == NoDate) {
    errors->Add(ekRequired, QStringLiteral("Lepingulisa alguskuupäev peab olema määratud"), QStringLiteral("Alates"),
                SharedThis());
  } else {
    // An end equal to the start passes, which allows an annex of a single day.
    if (kuni != NoDate && kuni < alates)
      errors->Add(ekRequired, QStringLiteral("Lõppkuupäev peab olema hilisem kui alguskuupäev"), QStringLiteral("Kuni"),
                  SharedThis());
    if (leping) {
      if (alates < leping->Alates())
        errors->Add(ekInvalid, QStringLiteral("Töölepingu alguskuupäev peab olema varasem kui lepingulisal"),
                    QStringLiteral("Alates"), SharedThis());
      // An open end counts as later than any date, so an annex without an end date is refused when
      // its contract has one.
      if (const TIntDate lepKuni = leping->Kuni(); lepKuni != NoDate && (kuni == NoDate || kuni > lepKuni))
        errors->Add(ekInvalid,
                    QStringLiteral("Lepingulisa lõppkuupäev ei saa olla hilisem kui töölepingul (") +
                        vix::lib::DayText(lepKuni) + u')',
                    QStringLiteral("Kuni"), SharedThis());
      const auto lisad = leping->GetLisad();
      for (int i = 0; i < lisad->GetCount(); ++i) {
        const IBOToolepinguLisa other = lisad->GetItem(i);
        // The contract's list can contain this annex itself, which would overlap its own period,
        // so it is skipped.
        if (other->IsSameBO(SharedThis()) || !other->OverlapsRange(alates, kuni)) continue;
        errors->AddError(other, QStringLiteral("Kehtivusaeg kattub olemasoleva lepingulisaga: ") + other->GetCaption(),
                         QStringLiteral("Alates"));
      }
    }
    if (const IBOAllyksus y = Allyksus()) {
      const QString kasutatav = QStringLiteral("Allüksus ") + y->Name() + QStringLiteral(" on kasutatav ");
      if (y->Alates() != NoDate && y->Alates() > alates)
        errors->Add(ekInvalid, kasutatav + QStringLiteral("alates ") + vix::lib::DayText(y->Alates()),
                    QStringLiteral("Alates"), SharedThis());
      // The two tests are separate and can both report. If the subunit's use ends on 31 March and
      // the annex runs from 1 April without an end, the start and the end each get a finding.
      if (const TIntDate yKuni = y->Kuni(); yKuni != NoDate) {
        const QString text = kasutatav + QStringLiteral("kuni ") + vix::lib::DayText(yKuni);
        if (yKuni < alates) errors->Add(ekInvalid, text, QStringLiteral("Alates"), SharedThis());
        if (kuni == NoDate || kuni > yKuni) errors->Add(ekInvalid, text, QStringLiteral("Kuni"), SharedThis());
      }
    }
  }
  if (!NormHMeetod())
    errors->Add(ekRequired, QStringLiteral("Normtundide meetod peab olema määratud"), QStringLiteral("NormHMeetod"),
                SharedThis());
  if (!TooHMeetod())
    errors->Add(ekRequired, QStringLiteral("Töötundide meetod peab olema määratud"), QStringLiteral("TooHMeetod"),
                SharedThis());
  // The raw value counts ten-thousandths: 5000 is half load, and 10000 is the full load that is
  // still accepted.
  if (Koormus().raw <= 0)
    errors->Add(ekRequired, QStringLiteral("Koormus peab olema määratud"), QStringLiteral("Koormus"), SharedThis());
  else if (Koormus().raw > 10000)
    errors->Add(ekInvalid, QStringLiteral("Koormus ei saa olla suurem kui 1 [0 < Koormus <= 1]"),
                QStringLiteral("Koormus"), SharedThis());
  if (NormpaevaH() == 0)
    errors->Add(ekRequired, QStringLiteral("Normpäeva pikkus peab olema määratud"), QStringLiteral("NormpaevaH"),
                SharedThis());
  if (YleHPeriood() == 0)
    errors->Add(ekRequired, QStringLiteral("Ületundide perioodi pikkus peab olema määratud"),
                QStringLiteral("YleHPeriood"), SharedThis());
  else if (YleHPeriood() > 12)
    errors->Add(ekInvalid, QStringLiteral("Ületundide perioodi pikkus ei või ületada 12 kuud"),
                QStringLiteral("YleHPeriood"), SharedThis());
  // Month 0 and months past 12 share one finding, since neither names a calendar month.
  if (YleHPerAlgkuu() == 0 || YleHPerAlgkuu() > 12)
    errors->Add(ekRequired, QStringLiteral("Ületundide perioodi algkuu peab olema määratud"),
                QStringLiteral("YleHPerAlgkuu"), SharedThis());
  return errors->GetCount() == 0;
}

void TBOToolepinguLisa::Save() {
  // The state is read before the inherited save because saving a new object changes it, and the
  // steps afterwards differ for new and stored annexes.
  const bool wasNew = GetState() == boNew;
  if (GetState() != boNew && GetState() != boChanged) return;
  vix::opf::TBasePersistentBO::Save();
  if (!wasNew) {
    // The cached months depend on the annex's dates and methods, which may just have changed, so
    // the whole cache goes and not a single month.
    ResetCache(0, 0);
    return;
  }
  // Norms kept before the first save were read without the annex's identity.
  normHMaarangud_.reset();
  // The raw reference is used so that a contract is not loaded just for this. Only a contract in
  // the unmodified state is refreshed, because reading it again would discard pending edits.
  if (const IBOTooleping leping = Tooleping.Raw().lock(); leping && leping->GetState() == boData) leping->Refresh();
}

TToolepinguAndmevaljad TBOToolepinguLisa::GetErinevused(const IBOToolepinguLisa& other) {
  TToolepinguAndmevaljad set;
  // A missing annex gives the same empty set as an equal one, so a caller that must tell them
  // apart has to test for nullptr first. The contract reference is not compared.
  if (!other) return set;
  if (Kood() != other->Kood()) set.insert(coltLisaKood);
  if (Alates() != other->Alates()) set.insert(coltLisaAlates);
  if (Kuni() != other->Kuni()) set.insert(coltLisaKuni);
  if (Koormus() != other->Koormus()) set.insert(coltKoormus);
  if (NormpaevaH() != other->NormpaevaH()) set.insert(coltNormpaev);
  if (YleHPeriood() != other->YleHPeriood()) set.insert(coltYleHPeriood);
  if (YleHPerAlgkuu() != other->YleHPerAlgkuu()) set.insert(coltYleHPerAlgkuu);
  if (BOsDiffer(Amet(), other->Amet())) set.insert(coltAmet);
  if (BOsDiffer(Allyksus(), other->Allyksus())) set.insert(coltAllyksus);
  if (BOsDiffer(TooHMeetod(), other->TooHMeetod())) set.insert(coltTooHMeetod);
  if (BOsDiffer(NormHMeetod(), other->NormHMeetod())) set.insert(coltNormHMeetod);
  if (BOsDiffer(Piirangud(), other->Piirangud())) set.insert(coltPiirang);
  return set;
}

bool TBOToolepinguLisa::IsValidOn(TIntDate kuupaev) { return ValidOnDay(Alates(), Kuni(), kuupaev); }

bool TBOToolepinguLisa::CoversMonth(int aasta, int kuu) { return ValidityCoversMonth(Alates(), Kuni(), aasta, kuu); }

bool TBOToolepinguLisa::CoversRange(TIntDate alates, TIntDate kuni) {
  // The validity must contain the range, not merely touch it: with an annex valid 1 January to 31
  // March, 15 March to 10 April is refused. For an annex without an end only the start is tested.
  if (alates < Alates()) return false;
  return Kuni() == NoDate || (alates <= Kuni() && kuni <= Kuni());
}

bool TBOToolepinguLisa::OverlapsRange(TIntDate alates, TIntDate kuni) {
  return ValidityOverlaps(Alates(), Kuni(), alates, kuni);
}

IBOToolepinguLisa TBOToolepinguLisa::GetEelmineLisa() {
  const IBOTooleping leping = Tooleping();
  if (!leping) return nullptr;
  const auto lisad = leping->GetLisad();
  // The search goes backwards from the second-last annex, because in a list ordered by start the
  // last one precedes none of the others. The first match is therefore the nearest: with starts in
  // January, April and July, the July annex finds April. The strict comparison passes over the
  // annex itself.
  for (int i = lisad->GetCount() - 2; i >= 0; --i)
    if (const IBOToolepinguLisa l = lisad->GetItem(i); l->Alates() < Alates()) return l;
  return nullptr;
}

IBOToolepinguLisa TBOToolepinguLisa::GetJargmineLisa() {
  const IBOTooleping leping = Tooleping();
  if (!leping) return nullptr;
  const auto lisad = leping->GetLisad();
  // Mirrors GetEelmineLisa: it goes forwards and skips the first annex, which follows no other, so
  // the first later start found is the nearest.
  for (int i = 1; i < lisad->GetCount(); ++i)
    if (const IBOToolepinguLisa l = lisad->GetItem(i); l->Alates() > Alates()) return l;
  return nullptr;
}

void TBOToolepinguLisa::ClipPeriod(TIntDate& alates, TIntDate& kuni, std::uint8_t& flags) {
  // Clipping has to come first, since the tests below recognise the annex's own first and last day
  // by comparing the clipped dates with the validity.
  ClipToValidity(Alates(), Kuni(), alates, kuni);
  const TTooajaKuuluvus own = kuuluvusOf(*this);
  flags = KuuluvuseFlags(own);
  // Only a range that begins on the annex's first day can meet another annex there. A missing
  // predecessor leaves the flag set, unlike the end, where a missing successor counts as a change
  // of kind.
  if (alates == Alates() && own != thkAlgus)
    if (const IBOToolepinguLisa prev = GetEelmineLisa(); prev && kuuluvusOf(*prev) != own)
      flags &= static_cast<std::uint8_t>(~kgfEelnev);
  if (kuni == Kuni() && own != thkAlgus) {
    const IBOToolepinguLisa next = GetJargmineLisa();
    // When the next annex has the same kind, it continues the rule and the flags stay as they are.
    // Otherwise the last day is closed here, and thkLopp gets kgfYleKeskoo in place of kgfLopuni.
    if (!next || kuuluvusOf(*next) != own) {
      flags &= static_cast<std::uint8_t>(~kgfLopuni);
      if (own == thkLopp) flags |= kgfYleKeskoo;
    }
  }
}

bool TBOToolepinguLisa::HasPuudumine(TIntDate alates, TIntDate kuni) {
  // ClipPeriod needs somewhere to put the flags, but only the clipped dates matter here. Both
  // dates are parameters by value, so the caller's range is unchanged.
  std::uint8_t flags = 0;
  ClipPeriod(alates, kuni, flags);
  const IBOTooleping leping = Tooleping();
  const IBOIsik isik = leping ? leping->Isik() : nullptr;
  // Clipping a range that lies outside the validity gives kuni before alates, which means there is
  // no absence to look for.
  if (!isik || kuni < alates) return false;
  const auto overlaps = [&](const auto& list) {
    for (int i = 0; list && i < list->GetCount(); ++i) {
      const auto p = list->GetItem(i);
      // Stopping here is correct only if the records that follow have also ended before the range,
      // so the lists must come with the latest first. A record without an end date does not stop
      // the search.
      if (p->Kuni() != NoDate && p->Kuni() < alates) break;
      if (p->Alates() <= kuni) return true;
    }
    return false;
  };
  // The sick leaves are loaded only when no vacation overlaps, which saves a read when the answer
  // is already known.
  return overlaps(isik->LoadPuhkused()) || overlaps(isik->LoadHaiguslehed());
}

std::shared_ptr<TNormHMaarangud> TBOToolepinguLisa::GetNormHMaarangud() {
  // The member is set only once Create returns, so an exception leaves it empty and the next
  // request tries again.
  if (!normHMaarangud_)
    normHMaarangud_ = TNormHMaarangud::Create(std::static_pointer_cast<TBOToolepinguLisa>(SharedThis()));
  return normHMaarangud_;
}

void TBOToolepinguLisa::LoadNormHMaarangud(const std::vector<IBOToolepinguLisa>& annexes) {
  std::map<vix::TBOID, TBOToolepinguLisa*> waiting;
  std::vector<vix::opf::TVariant> ids;
  for (const IBOToolepinguLisa& annex : annexes) {
    // Skipped are annexes that already keep their norms, those without a stored identity and
    // repeated identities. When two objects share an identity, the first one gets the list.
    if (!annex || annex->normHMaarangud_ || annex->GetID() == 0 || waiting.contains(annex->GetID())) continue;
    const IBONormtundideMeetod method = annex->NormHMeetod();
    // Only the two fixed-norm methods have such assignments. Leaving out the others also keeps
    // this from giving them a list that GetNormHMaarangud would refuse to create.
    if (!method || (method->Meetod() != nhmFix && method->Meetod() != nhmFixGraafik)) continue;
    waiting[annex->GetID()] = annex.get();
    ids.emplace_back(std::int32_t{annex->GetID()});
  }
  // Besides saving a query, this return ensures that `waiting` has a first element, from which the
  // data manager is taken next.
  if (ids.empty()) return;
  auto& dm = *waiting.begin()->second->GetDataManager();
  const vix::opf::TGUID guid = TBONormHMaarang::StaticClass().GUID();
  vix::opf::IFilterPtr filter = dm.CreateFilterFor(guid);
  filter->SetIDsOnly(false);
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Tooleping"), vix::opf::ftoIN,
                                vix::opf::TVariant::OfArray(vix::opf::varInteger, std::move(ids)));
  filter->AddOrderBy(guid, QStringLiteral("Alates"), false);
  const vix::opf::IAnyBOList found = filter->Execute();
  // Each annex's list as TNormHMaarangud::Create makes it, filled from the rows read.
  std::map<vix::TBOID, std::shared_ptr<TNormHMaarangud>> lists;
  // A list is made for every waiting annex before the rows are handed out. An annex without rows
  // thus keeps an empty list and is not read again by the next call.
  for (const auto& [id, annex] : waiting)
    lists[id] = std::make_shared<TNormHMaarangud>(std::static_pointer_cast<TBOToolepinguLisa>(annex->SharedThis()), 0,
                                                  QStringLiteral("Alates"), QStringLiteral("Tooleping"));
  for (int i = 0; found && i < found->GetCount(); ++i) {
    const auto norm = std::dynamic_pointer_cast<TBONormHMaarang>(found->GetItem(i));
    const IBOToolepinguLisa owner = norm ? norm->Tooleping() : nullptr;
    // Rows are matched to annexes by the contract annex identity they refer to; a row of another
    // class or without a known owner is passed over.
    if (owner && lists.contains(owner->GetID())) lists[owner->GetID()]->AddLoaded(norm);
  }
  // The annexes are changed only after all rows have been read and distributed, so an error on the
  // way leaves none of them with a partly filled list.
  for (const auto& [id, annex] : waiting) annex->normHMaarangud_ = lists[id];
}

void TBOToolepinguLisa::SetNormH(TIntDate alates, TIntDate kuni, int normH) {
  // The range is checked before anything is stored, so a refused call leaves both the stored norms
  // and the kept list untouched.
  if (!CoversRange(alates, kuni))
    throw vix::Exception(QStringLiteral("Lepingulisa ei kethi etteantud kuupäevade vahemikus (") +
                         vix::lib::DayText(alates) + QStringLiteral(" .. ") + vix::lib::DayText(kuni) + u')');
  GetNormHMaarangud()->SetNormH(alates, kuni, normH);
  // Rebuilt from the stored rows on the next request.
  normHMaarangud_.reset();
}

bool TBOToolepinguLisa::IsPeatatud() {
  const IBONormtundideMeetod meetod = NormHMeetod();
  // An annex without a norm-hours method does not count as suspended.
  return meetod && meetod->Meetod() == nhmPeatatud;
}

int TBOToolepinguLisa::GetPaevaNorm(TIntDate alates, TIntDate kuni) {
  const IBONormtundideMeetod meetod = NormHMeetod();
  if (!meetod) return 0;
  switch (meetod->Meetod()) {
    case nhmPeatatud:
      return 0;
    case nhmFix:
    case nhmFixGraafik: {
      const int paevi = meetod->GetTooPaevi(alates, kuni);
      if (paevi <= 0) return 0;
      // The division is done in floating point so that rounding sees the fraction: 9630 minutes
      // over 20 working days is 481.5, which gives 482, while whole-number division would give
      // 481.
      return static_cast<int>(vix::lib::Round(static_cast<double>(NormpaevaH()) / paevi));
    }
    case nhmGraafik:
    case nhmEkuniR:
    case nhmTooH:
    case nhmPlaanH:
      // For these methods the field already holds one day's norm, so the range passed in has no
      // influence.
      return NormpaevaH();
  }
  // Reached when the method holds a value that none of the cases names; such a day has no norm.
  return 0;
}

void TBOToolepinguLisa::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  // The kept norms and the cached months were derived from the fields just cleared, so they must
  // go too, or they would answer for the earlier data after a reload.
  normHMaarangud_.reset();
  ResetCache(0, 0);
}

}  // namespace qor
