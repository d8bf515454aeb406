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
          .Enum(QStringLiteral("SplitKind"), bo::EnumInfo<TLogiItemSplitKind>(), &TBOGrSynthesisRule::SplitKind)
          .Enum(QStringLiteral("SplitRule"), bo::EnumInfo<TLogiItemSplitRule>(), &TBOGrSynthesisRule::SplitRule)
          .Enum(QStringLiteral("SplitOperator"), bo::EnumInfo<TLogiItemSplitRuleOperator>(),
                &TBOGrSynthesisRule::SplitOperator)
          .Reference(QStringLiteral("SplitCalcVar"), BOClassGUID(25), &TBOGrSynthesisRule::SplitCalcVar)
          .Enum(QStringLiteral("NoMatchRule"), bo::EnumInfo<TNoMatchSynthesisRule>(), &TBOGrSynthesisRule::NoMatchRule)
          .Reference(QStringLiteral("NoMatchToo"), BOClassGUID(58), &TBOGrSynthesisRule::NoMatchToo)
          .Property(TPropType::Int64, QStringLiteral("OPF_Flags"), &TBOGrSynthesisRule::OPF_Flags,
                    &TBOGrSynthesisRule::SetOPF_Flags, &TBOGrSynthesisRule::SetOPF_Flags)
          .TypeName(QStringLiteral("Cardinal"))
          .Build();
  return cls;
}

IBaseBO TBOGrSynthesisRule::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass());
}

std::int64_t TBOGrSynthesisRule::OPF_Flags() {
  EnsureLoaded();
  return (SplitKind.Raw() & 0xF) | (SplitRule.Raw() & 0xF) << 4 | (SplitOperator.Raw() & 0xF) << 8 |
         (NoMatchRule.Raw() & 0xF) << 12;
}

void TBOGrSynthesisRule::SetOPF_Flags(std::int64_t value) {
  SplitKind.Raw() = static_cast<TLogiItemSplitKind>(value & 0xF);
  SplitRule.Raw() = static_cast<TLogiItemSplitRule>(value >> 4 & 0xF);
  SplitOperator.Raw() = static_cast<TLogiItemSplitRuleOperator>(value >> 8 & 0xF);
  NoMatchRule.Raw() = static_cast<TNoMatchSynthesisRule>(value >> 12 & 0xF);
}

const TBOClass& TBOMergeMatchRule::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOMergeMatchRule>(QStringLiteral("TBOMergeMatchRule"),
                                         &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(57))
          .Declares(IID_IOwnerBO)
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Rule"), BOClassGUID(55), &TBOMergeMatchRule::Rule)
          .Reference(QStringLiteral("PlanCalcVar"), BOClassGUID(25), &TBOMergeMatchRule::PlanCalcVar)
          .Reference(QStringLiteral("LogiCalcVar"), BOClassGUID(25), &TBOMergeMatchRule::LogiCalcVar)
          .Property(TPropType::Integer, QStringLiteral("Vaartus"), &TBOMergeMatchRule::Vaartus)
          .Enum(QStringLiteral("Yhik"), bo::EnumInfo<TMergeMatchRuleUnit>(), &TBOMergeMatchRule::Yhik)
          .Enum(QStringLiteral("SynteesiReegel"), bo::EnumInfo<TSynthesisResult>(), &TBOMergeMatchRule::SynteesiReegel)
          .Property(TPropType::Integer, QStringLiteral("zOrder"), &TBOMergeMatchRule::zOrder)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Int64, QStringLiteral("OPF_Flags"), &TBOMergeMatchRule::OPF_Flags,
                    &TBOMergeMatchRule::SetOPF_Flags, &TBOMergeMatchRule::SetOPF_Flags)
          .TypeName(QStringLiteral("Cardinal"))
          .Build();
  return cls;
}

IBaseBO TBOMergeMatchRule::GetOwner() { return Rule.Raw().lock(); }

void TBOMergeMatchRule::SetOwner(const IBaseBO& owner) {
  Rule.Raw() = std::dynamic_pointer_cast<TBOGrSynthesisRule>(owner);
}

IBaseBO TBOMergeMatchRule::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

std::int64_t TBOMergeMatchRule::OPF_Flags() {
  EnsureLoaded();
  const std::int32_t vaartus = Vaartus.Raw();
  const std::int64_t magnitude = (vaartus < 0 ? -static_cast<std::int64_t>(vaartus) : vaartus) & 0xFFF;
  return magnitude | (vaartus >= 0 ? 1 << 12 : 0) | (Yhik.Raw() & 0xF) << 16 | (SynteesiReegel.Raw() & 0xF) << 20;
}

void TBOMergeMatchRule::SetOPF_Flags(std::int64_t value) {
  const auto magnitude = static_cast<std::int32_t>(value & 0xFFF);
  Vaartus.Raw() = (value & 1 << 12) ? magnitude : -magnitude;
  Yhik.Raw() = static_cast<TMergeMatchRuleUnit>(value >> 16 & 0xF);
  SynteesiReegel.Raw() = static_cast<TSynthesisResult>(value >> 20 & 0xF);
}

const TBOClass& TBaseSynteesitavTooBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseSynteesitavTooBO>(QStringLiteral("TBaseSynteesitavTooBO"),
                                             &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Declares(IID_ISynteesitavToo)
          .Declares(IID_IOwnerBO)
          .Reference(QStringLiteral("Tooliik"), BOClassGUID(7), &TBaseSynteesitavTooBO::Tooliik)
          .Reference(QStringLiteral("Tasuliik"), BOClassGUID(6), &TBaseSynteesitavTooBO::Tasuliik)
          .Enum(QStringLiteral("TasuliikReegel"), bo::EnumInfo<TSynthesisResult>(),
                &TBaseSynteesitavTooBO::TasuliikReegel)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBaseSynteesitavTooBO::Allyksus)
          .Enum(QStringLiteral("AllyksusReegel"), bo::EnumInfo<TSynthesisAllyksus>(),
                &TBaseSynteesitavTooBO::AllyksusReegel)
          .Enum(QStringLiteral("AlgHetk"), bo::EnumInfo<TAjavahemikuPunkt>(), &TBaseSynteesitavTooBO::AlgHetk)
          .Property(TPropType::Integer, QStringLiteral("AlgMinut"), &TBaseSynteesitavTooBO::AlgMinut)
          .Enum(QStringLiteral("LopHetkeLiik"), bo::EnumInfo<TLopHetkeLiik>(), &TBaseSynteesitavTooBO::LopHetkeLiik)
          .Enum(QStringLiteral("LopHetk"), bo::EnumInfo<TAjavahemikuPunkt>(), &TBaseSynteesitavTooBO::LopHetk)
          .Enum(QStringLiteral("LopKestus"), bo::EnumInfo<TSynteesitavKesus>(), &TBaseSynteesitavTooBO::LopKestus)
          .Property(TPropType::Integer, QStringLiteral("LopMinut"), &TBaseSynteesitavTooBO::LopMinut)
          .Reference(QStringLiteral("LopHetkCalcVar"), BOClassGUID(25), &TBaseSynteesitavTooBO::LopHetkCalcVar)
          .Property(TPropType::Int64, QStringLiteral("OPF_Flags"), &TBaseSynteesitavTooBO::OPF_Flags,
                    &TBaseSynteesitavTooBO::SetOPF_Flags, &TBaseSynteesitavTooBO::SetOPF_Flags)
          .TypeName(QStringLiteral("Cardinal"))
          .Build();
  return cls;
}

IBaseBO TBaseSynteesitavTooBO::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBaseSynteesitavTooBO::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  LopHetk.Raw() = avpPlanVahLopp;  // unlike a new template
  AnalyytikaReegel.Reset();
}

std::int64_t TBaseSynteesitavTooBO::OPF_Flags() {
  EnsureLoaded();
  const TLopHetkeLiik liik = LopHetkeLiik.Raw();
  const int end = liik == lhlAjahetk ? static_cast<int>(LopHetk.Raw()) : static_cast<int>(LopKestus.Raw());
  return (TasuliikReegel.Raw() & 0xF) | (AllyksusReegel.Raw() & 0xF) << 4 | (AlgHetk.Raw() & 0xF) << 8 |
         (end & 0xF) << 12 | static_cast<std::int64_t>(AnalyytikaReegel.Raw().bits() & 0xF) << 16 |
         static_cast<std::int64_t>(liik & 1) << 28;
}

void TBaseSynteesitavTooBO::SetOPF_Flags(std::int64_t value) {
  TasuliikReegel.Raw() = static_cast<TSynthesisResult>(value & 0xF);
  AllyksusReegel.Raw() = static_cast<TSynthesisAllyksus>(value >> 4 & 0xF);
  AlgHetk.Raw() = static_cast<TAjavahemikuPunkt>(value >> 8 & 0xF);
  AnalyytikaReegel.Raw() = TSynthesisResults(static_cast<std::uint8_t>(value >> 16 & 0xF));
  LopHetkeLiik.Raw() = static_cast<TLopHetkeLiik>(value >> 28 & 1);
  if (LopHetkeLiik.Raw() == lhlAjahetk)
    LopHetk.Raw() = static_cast<TAjavahemikuPunkt>(value >> 12 & 0xF);
  else
    LopKestus.Raw() = static_cast<TSynteesitavKesus>(value >> 12 & 0xF);
}

const TBOClass& TBOSynteesitavToo::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOSynteesitavToo>(QStringLiteral("TBOSynteesitavToo"),
                                                                 &TBaseSynteesitavTooBO::StaticClass(), BOClassGUID(56))
                                  .Declares(IID_IOwnedBO)
                                  .Creatable()
                                  .Lists()
                                  .Reference(QStringLiteral("Rule"), BOClassGUID(57), &TBOSynteesitavToo::Rule)
                                  .Property(TPropType::Integer, QStringLiteral("zOrder"), &TBOSynteesitavToo::zOrder)
                                  .TypeName(QStringLiteral("Word"))
                                  .Build();
  return cls;
}

IBaseBO TBOSynteesitavToo::GetOwner() { return Rule.Raw().lock(); }

void TBOSynteesitavToo::SetOwner(const IBaseBO& owner) {
  Rule.Raw() = std::dynamic_pointer_cast<TBOMergeMatchRule>(owner);
}

IBaseBO TBOSynteesitavToo::Clone() {
  return bo::CopyOwnProperties(TBaseSynteesitavTooBO::Clone(), *this, StaticClass());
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
