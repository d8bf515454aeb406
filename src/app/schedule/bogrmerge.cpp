#include "schedule/bogrmerge.h"

#include "model/bocalcvar.h"
#include "model/bodecl.h"
#include "model/registers.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOGrSynthesisRule::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOGrSynthesisRule>(QStringLiteral("TBOGrSynthesisRule"), &vix::opf::TBaseNamedBO::StaticClass(),
                                          BOClassGUID(55))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Enum(QStringLiteral("SplitKind"), bo::EnumInfo<TLogiItemSplitKind>(), &TBOGrSynthesisRule::SplitKind,
                bo::LoadTo(&TBOGrSynthesisRule::splitKind_), &TBOGrSynthesisRule::SetSplitKind)
          .Enum(QStringLiteral("SplitRule"), bo::EnumInfo<TLogiItemSplitRule>(), &TBOGrSynthesisRule::SplitRule,
                bo::LoadTo(&TBOGrSynthesisRule::splitRule_), &TBOGrSynthesisRule::SetSplitRule)
          .Enum(QStringLiteral("SplitOperator"), bo::EnumInfo<TLogiItemSplitRuleOperator>(),
                &TBOGrSynthesisRule::SplitOperator, bo::LoadTo(&TBOGrSynthesisRule::splitOperator_),
                &TBOGrSynthesisRule::SetSplitOperator)
          .Reference(QStringLiteral("SplitCalcVar"), BOClassGUID(25), &TBOGrSynthesisRule::SplitCalcVar,
                     bo::LoadTo(&TBOGrSynthesisRule::splitCalcVar_), &TBOGrSynthesisRule::SetSplitCalcVar)
          .Enum(QStringLiteral("NoMatchRule"), bo::EnumInfo<TNoMatchSynthesisRule>(), &TBOGrSynthesisRule::NoMatchRule,
                bo::LoadTo(&TBOGrSynthesisRule::noMatchRule_), &TBOGrSynthesisRule::SetNoMatchRule)
          .Reference(QStringLiteral("NoMatchToo"), BOClassGUID(58), &TBOGrSynthesisRule::NoMatchToo,
                     bo::LoadTo(&TBOGrSynthesisRule::noMatchToo_), &TBOGrSynthesisRule::SetNoMatchToo)
          .Property(TPropType::Int64, QStringLiteral("OPF_Flags"), &TBOGrSynthesisRule::OPF_Flags,
                    &TBOGrSynthesisRule::SetOPF_Flags, &TBOGrSynthesisRule::SetOPF_Flags)
          .TypeName(QStringLiteral("Cardinal"))
          .Build();
  return cls;
}

void TBOGrSynthesisRule::SetSplitCalcVar(const IBOCalcVariable& value) { SetBOField(splitCalcVar_, value); }

void TBOGrSynthesisRule::SetNoMatchToo(const IBOSynteesitavTooNoMatch& value) { SetBOField(noMatchToo_, value); }

IBaseBO TBOGrSynthesisRule::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass());
}

void TBOGrSynthesisRule::ClearData() {
  vix::opf::TBaseNamedBO::ClearData();
  splitKind_ = ispSplit;
  splitRule_ = isrPick;
  splitOperator_ = sroAlgus;
  splitCalcVar_ = {};
  noMatchRule_ = nmsrIgnore;
  noMatchToo_ = {};
}

std::int64_t TBOGrSynthesisRule::OPF_Flags() {
  EnsureLoaded();
  return (splitKind_ & 0xF) | (splitRule_ & 0xF) << 4 | (splitOperator_ & 0xF) << 8 | (noMatchRule_ & 0xF) << 12;
}

void TBOGrSynthesisRule::SetOPF_Flags(std::int64_t value) {
  splitKind_ = static_cast<TLogiItemSplitKind>(value & 0xF);
  splitRule_ = static_cast<TLogiItemSplitRule>(value >> 4 & 0xF);
  splitOperator_ = static_cast<TLogiItemSplitRuleOperator>(value >> 8 & 0xF);
  noMatchRule_ = static_cast<TNoMatchSynthesisRule>(value >> 12 & 0xF);
}

const TBOClass& TBOMergeMatchRule::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOMergeMatchRule>(QStringLiteral("TBOMergeMatchRule"),
                                         &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(57))
          .Declares(IID_IOwnerBO)
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Rule"), BOClassGUID(55), &TBOMergeMatchRule::Rule,
                     bo::LoadWeak(&TBOMergeMatchRule::rule_), &TBOMergeMatchRule::SetRule)
          .Reference(QStringLiteral("PlanCalcVar"), BOClassGUID(25), &TBOMergeMatchRule::PlanCalcVar,
                     bo::LoadTo(&TBOMergeMatchRule::planCalcVar_), &TBOMergeMatchRule::SetPlanCalcVar)
          .Reference(QStringLiteral("LogiCalcVar"), BOClassGUID(25), &TBOMergeMatchRule::LogiCalcVar,
                     bo::LoadTo(&TBOMergeMatchRule::logiCalcVar_), &TBOMergeMatchRule::SetLogiCalcVar)
          .Property(TPropType::Integer, QStringLiteral("Vaartus"), &TBOMergeMatchRule::Vaartus,
                    bo::LoadTo(&TBOMergeMatchRule::vaartus_), &TBOMergeMatchRule::SetVaartus)
          .Enum(QStringLiteral("Yhik"), bo::EnumInfo<TMergeMatchRuleUnit>(), &TBOMergeMatchRule::Yhik,
                bo::LoadTo(&TBOMergeMatchRule::yhik_), &TBOMergeMatchRule::SetYhik)
          .Enum(QStringLiteral("SynteesiReegel"), bo::EnumInfo<TSynthesisResult>(), &TBOMergeMatchRule::SynteesiReegel,
                bo::LoadTo(&TBOMergeMatchRule::synteesiReegel_), &TBOMergeMatchRule::SetSynteesiReegel)
          .Property(TPropType::Integer, QStringLiteral("zOrder"), &TBOMergeMatchRule::zOrder,
                    bo::LoadTo(&TBOMergeMatchRule::zOrder_), &TBOMergeMatchRule::SetzOrder)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Int64, QStringLiteral("OPF_Flags"), &TBOMergeMatchRule::OPF_Flags,
                    &TBOMergeMatchRule::SetOPF_Flags, &TBOMergeMatchRule::SetOPF_Flags)
          .TypeName(QStringLiteral("Cardinal"))
          .Build();
  return cls;
}

void TBOMergeMatchRule::SetRule(const IBOGrSynthesisRule& value) { bo::SetWeakRef(*this, rule_, value); }

void TBOMergeMatchRule::SetPlanCalcVar(const IBOCalcVariable& value) { SetBOField(planCalcVar_, value); }

void TBOMergeMatchRule::SetLogiCalcVar(const IBOCalcVariable& value) { SetBOField(logiCalcVar_, value); }

IBaseBO TBOMergeMatchRule::GetOwner() { return rule_.lock(); }

void TBOMergeMatchRule::SetOwner(const IBaseBO& owner) { rule_ = std::dynamic_pointer_cast<TBOGrSynthesisRule>(owner); }

IBaseBO TBOMergeMatchRule::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBOMergeMatchRule::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  rule_ = {};
  planCalcVar_ = {};
  logiCalcVar_ = {};
  vaartus_ = 0;
  yhik_ = mmuPercent;
  synteesiReegel_ = srNone;
  zOrder_ = 0;
}

std::int64_t TBOMergeMatchRule::OPF_Flags() {
  EnsureLoaded();
  const std::int64_t magnitude = (vaartus_ < 0 ? -static_cast<std::int64_t>(vaartus_) : vaartus_) & 0xFFF;
  return magnitude | (vaartus_ >= 0 ? 1 << 12 : 0) | (yhik_ & 0xF) << 16 | (synteesiReegel_ & 0xF) << 20;
}

void TBOMergeMatchRule::SetOPF_Flags(std::int64_t value) {
  const auto magnitude = static_cast<std::int32_t>(value & 0xFFF);
  vaartus_ = (value & 1 << 12) ? magnitude : -magnitude;
  yhik_ = static_cast<TMergeMatchRuleUnit>(value >> 16 & 0xF);
  synteesiReegel_ = static_cast<TSynthesisResult>(value >> 20 & 0xF);
}

const TBOClass& TBaseSynteesitavTooBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseSynteesitavTooBO>(QStringLiteral("TBaseSynteesitavTooBO"),
                                             &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Declares(IID_ISynteesitavToo)
          .Declares(IID_IOwnerBO)
          .Reference(QStringLiteral("Tooliik"), BOClassGUID(7), &TBaseSynteesitavTooBO::Tooliik,
                     bo::LoadTo(&TBaseSynteesitavTooBO::tooliik_), &TBaseSynteesitavTooBO::SetTooliik)
          .Reference(QStringLiteral("Tasuliik"), BOClassGUID(6), &TBaseSynteesitavTooBO::Tasuliik,
                     bo::LoadTo(&TBaseSynteesitavTooBO::tasuliik_), &TBaseSynteesitavTooBO::SetTasuliik)
          .Enum(QStringLiteral("TasuliikReegel"), bo::EnumInfo<TSynthesisResult>(),
                &TBaseSynteesitavTooBO::TasuliikReegel, bo::LoadTo(&TBaseSynteesitavTooBO::tasuliikReegel_),
                &TBaseSynteesitavTooBO::SetTasuliikReegel)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBaseSynteesitavTooBO::Allyksus,
                     bo::LoadTo(&TBaseSynteesitavTooBO::allyksus_), &TBaseSynteesitavTooBO::SetAllyksus)
          .Enum(QStringLiteral("AllyksusReegel"), bo::EnumInfo<TSynthesisAllyksus>(),
                &TBaseSynteesitavTooBO::AllyksusReegel, bo::LoadTo(&TBaseSynteesitavTooBO::allyksusReegel_),
                &TBaseSynteesitavTooBO::SetAllyksusReegel)
          .Enum(QStringLiteral("AlgHetk"), bo::EnumInfo<TAjavahemikuPunkt>(), &TBaseSynteesitavTooBO::AlgHetk,
                bo::LoadTo(&TBaseSynteesitavTooBO::algHetk_), &TBaseSynteesitavTooBO::SetAlgHetk)
          .Property(TPropType::Integer, QStringLiteral("AlgMinut"), &TBaseSynteesitavTooBO::AlgMinut,
                    bo::LoadTo(&TBaseSynteesitavTooBO::algMinut_), &TBaseSynteesitavTooBO::SetAlgMinut)
          .Enum(QStringLiteral("LopHetkeLiik"), bo::EnumInfo<TLopHetkeLiik>(), &TBaseSynteesitavTooBO::LopHetkeLiik,
                bo::LoadTo(&TBaseSynteesitavTooBO::lopHetkeLiik_), &TBaseSynteesitavTooBO::SetLopHetkeLiik)
          .Enum(QStringLiteral("LopHetk"), bo::EnumInfo<TAjavahemikuPunkt>(), &TBaseSynteesitavTooBO::LopHetk,
                bo::LoadTo(&TBaseSynteesitavTooBO::lopHetk_), &TBaseSynteesitavTooBO::SetLopHetk)
          .Enum(QStringLiteral("LopKestus"), bo::EnumInfo<TSynteesitavKesus>(), &TBaseSynteesitavTooBO::LopKestus,
                bo::LoadTo(&TBaseSynteesitavTooBO::lopKestus_), &TBaseSynteesitavTooBO::SetLopKestus)
          .Property(TPropType::Integer, QStringLiteral("LopMinut"), &TBaseSynteesitavTooBO::LopMinut,
                    bo::LoadTo(&TBaseSynteesitavTooBO::lopMinut_), &TBaseSynteesitavTooBO::SetLopMinut)
          .Reference(QStringLiteral("LopHetkCalcVar"), BOClassGUID(25), &TBaseSynteesitavTooBO::LopHetkCalcVar,
                     bo::LoadTo(&TBaseSynteesitavTooBO::lopHetkCalcVar_), &TBaseSynteesitavTooBO::SetLopHetkCalcVar)
          .Property(TPropType::Int64, QStringLiteral("OPF_Flags"), &TBaseSynteesitavTooBO::OPF_Flags,
                    &TBaseSynteesitavTooBO::SetOPF_Flags, &TBaseSynteesitavTooBO::SetOPF_Flags)
          .TypeName(QStringLiteral("Cardinal"))
          .Build();
  return cls;
}

void TBaseSynteesitavTooBO::SetTooliik(const IBOTooliik& value) { SetBOField(tooliik_, value); }

void TBaseSynteesitavTooBO::SetTasuliik(const IBOTasuliik& value) { SetBOField(tasuliik_, value); }

void TBaseSynteesitavTooBO::SetAllyksus(const IBOAllyksus& value) { SetBOField(allyksus_, value); }

void TBaseSynteesitavTooBO::SetLopHetkCalcVar(const IBOCalcVariable& value) { SetBOField(lopHetkCalcVar_, value); }

IBaseBO TBaseSynteesitavTooBO::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBaseSynteesitavTooBO::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  tooliik_ = {};
  tasuliik_ = {};
  tasuliikReegel_ = srNone;
  allyksus_ = {};
  allyksusReegel_ = staNone;
  algHetk_ = avpPlanVahAlgus;
  algMinut_ = 0;
  lopHetkeLiik_ = lhlAjahetk;
  lopKestus_ = skPlanKestus;
  lopMinut_ = 0;
  lopHetkCalcVar_ = {};
  lopHetk_ = avpPlanVahLopp;  // unlike a new template
  analyytikaReegel_ = {};
}

std::int64_t TBaseSynteesitavTooBO::OPF_Flags() {
  EnsureLoaded();
  const int end = lopHetkeLiik_ == lhlAjahetk ? static_cast<int>(lopHetk_) : static_cast<int>(lopKestus_);
  return (tasuliikReegel_ & 0xF) | (allyksusReegel_ & 0xF) << 4 | (algHetk_ & 0xF) << 8 | (end & 0xF) << 12 |
         static_cast<std::int64_t>(analyytikaReegel_.bits() & 0xF) << 16 |
         static_cast<std::int64_t>(lopHetkeLiik_ & 1) << 28;
}

void TBaseSynteesitavTooBO::SetOPF_Flags(std::int64_t value) {
  tasuliikReegel_ = static_cast<TSynthesisResult>(value & 0xF);
  allyksusReegel_ = static_cast<TSynthesisAllyksus>(value >> 4 & 0xF);
  algHetk_ = static_cast<TAjavahemikuPunkt>(value >> 8 & 0xF);
  analyytikaReegel_ = TSynthesisResults(static_cast<std::uint8_t>(value >> 16 & 0xF));
  lopHetkeLiik_ = static_cast<TLopHetkeLiik>(value >> 28 & 1);
  if (lopHetkeLiik_ == lhlAjahetk)
    lopHetk_ = static_cast<TAjavahemikuPunkt>(value >> 12 & 0xF);
  else
    lopKestus_ = static_cast<TSynteesitavKesus>(value >> 12 & 0xF);
}

const TBOClass& TBOSynteesitavToo::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOSynteesitavToo>(QStringLiteral("TBOSynteesitavToo"),
                                                                 &TBaseSynteesitavTooBO::StaticClass(), BOClassGUID(56))
                                  .Declares(IID_IOwnedBO)
                                  .Creatable()
                                  .Lists()
                                  .Reference(QStringLiteral("Rule"), BOClassGUID(57), &TBOSynteesitavToo::Rule,
                                             bo::LoadWeak(&TBOSynteesitavToo::rule_), &TBOSynteesitavToo::SetRule)
                                  .Property(TPropType::Integer, QStringLiteral("zOrder"), &TBOSynteesitavToo::zOrder,
                                            bo::LoadTo(&TBOSynteesitavToo::zOrder_), &TBOSynteesitavToo::SetzOrder)
                                  .TypeName(QStringLiteral("Word"))
                                  .Build();
  return cls;
}

void TBOSynteesitavToo::SetRule(const IBOMergeMatchRule& value) { bo::SetWeakRef(*this, rule_, value); }

IBaseBO TBOSynteesitavToo::GetOwner() { return rule_.lock(); }

void TBOSynteesitavToo::SetOwner(const IBaseBO& owner) { rule_ = std::dynamic_pointer_cast<TBOMergeMatchRule>(owner); }

IBaseBO TBOSynteesitavToo::Clone() {
  return bo::CopyOwnProperties(TBaseSynteesitavTooBO::Clone(), *this, StaticClass());
}

void TBOSynteesitavToo::ClearData() {
  TBaseSynteesitavTooBO::ClearData();
  rule_ = {};
  zOrder_ = 0;
}

const TBOClass& TBOSynteesitavTooNoMatch::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOSynteesitavTooNoMatch>(QStringLiteral("TBOSynteesitavTooNoMatch"),
                                                &TBaseSynteesitavTooBO::StaticClass(), BOClassGUID(58))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

}  // namespace qor
