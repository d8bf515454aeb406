#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/namedbo.h"

// Schedule synthesis rules: rule sets, match rules and activity templates.
namespace qor {

// A set of schedule synthesis rules (class 55): how a log shift over several plan shifts
// is split, what happens to a log shift that matches none (with the no-match activity
// NoMatchToo), and the calculated variable of the split by hours. OPF_Flags packs the four
// small values for the column map (bits 0-3 SplitKind, 4-7 SplitRule, 8-11 SplitOperator,
// 12-15 NoMatchRule); writing it unpacks them without marking the object changed.
class TBOGrSynthesisRule : public vix::opf::TBaseNamedBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  TLogiItemSplitKind SplitKind() {
    EnsureLoaded();
    return splitKind_;
  }
  void SetSplitKind(TLogiItemSplitKind value) { SetField(splitKind_, value); }
  TLogiItemSplitRule SplitRule() {
    EnsureLoaded();
    return splitRule_;
  }
  void SetSplitRule(TLogiItemSplitRule value) { SetField(splitRule_, value); }
  TLogiItemSplitRuleOperator SplitOperator() {
    EnsureLoaded();
    return splitOperator_;
  }
  void SetSplitOperator(TLogiItemSplitRuleOperator value) { SetField(splitOperator_, value); }
  IBOCalcVariable SplitCalcVar() {
    EnsureLoaded();
    return splitCalcVar_;
  }
  void SetSplitCalcVar(const IBOCalcVariable& value);
  TNoMatchSynthesisRule NoMatchRule() {
    EnsureLoaded();
    return noMatchRule_;
  }
  void SetNoMatchRule(TNoMatchSynthesisRule value) { SetField(noMatchRule_, value); }
  IBOSynteesitavTooNoMatch NoMatchToo() {
    EnsureLoaded();
    return noMatchToo_;
  }
  void SetNoMatchToo(const IBOSynteesitavTooNoMatch& value);
  std::int64_t OPF_Flags();
  void SetOPF_Flags(std::int64_t value);

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  TLogiItemSplitKind splitKind_ = ispSplit;
  TLogiItemSplitRule splitRule_ = isrPick;
  TLogiItemSplitRuleOperator splitOperator_ = sroAlgus;
  std::shared_ptr<TBOCalcVar> splitCalcVar_;
  TNoMatchSynthesisRule noMatchRule_ = nmsrIgnore;
  std::shared_ptr<TBOSynteesitavTooNoMatch> noMatchToo_;
};

// A match rule of a synthesis rule set (class 57), at position zOrder: when the log
// shift's hours (LogiCalcVar) against the plan shift's (PlanCalcVar) pass the threshold
// Vaartus (percent or minutes, Yhik), SynteesiReegel says what the new schedule takes.
// OPF_Flags packs Vaartus (bits 0-11 its absolute value, bit 12 set when not negative),
// Yhik (bits 16-19) and SynteesiReegel (bits 20-23); writing it unpacks them without
// marking the object changed. The rule set owns its rules.
class TBOMergeMatchRule : public vix::opf::TBasePersistentBO, public vix::opf::IOwnerBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOGrSynthesisRule Rule() {
    EnsureLoaded();
    return rule_.lock();
  }
  void SetRule(const IBOGrSynthesisRule& value);
  IBOCalcVariable PlanCalcVar() {
    EnsureLoaded();
    return planCalcVar_;
  }
  void SetPlanCalcVar(const IBOCalcVariable& value);
  IBOCalcVariable LogiCalcVar() {
    EnsureLoaded();
    return logiCalcVar_;
  }
  void SetLogiCalcVar(const IBOCalcVariable& value);
  std::int32_t Vaartus() {
    EnsureLoaded();
    return vaartus_;
  }
  void SetVaartus(std::int32_t value) { SetField(vaartus_, value); }
  TMergeMatchRuleUnit Yhik() {
    EnsureLoaded();
    return yhik_;
  }
  void SetYhik(TMergeMatchRuleUnit value) { SetField(yhik_, value); }
  TSynthesisResult SynteesiReegel() {
    EnsureLoaded();
    return synteesiReegel_;
  }
  void SetSynteesiReegel(TSynthesisResult value) { SetField(synteesiReegel_, value); }
  std::int32_t zOrder() {
    EnsureLoaded();
    return zOrder_;
  }
  void SetzOrder(std::int32_t value) { SetField(zOrder_, value); }
  std::int64_t OPF_Flags();
  void SetOPF_Flags(std::int64_t value);

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }

  // The owner is Rule; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::weak_ptr<TBOGrSynthesisRule> rule_;
  std::shared_ptr<TBOCalcVar> planCalcVar_;
  std::shared_ptr<TBOCalcVar> logiCalcVar_;
  std::int32_t vaartus_ = 0;
  TMergeMatchRuleUnit yhik_ = mmuPercent;
  TSynthesisResult synteesiReegel_ = srNone;
  std::int32_t zOrder_ = 0;
};

// An activity template of synthesis: the work type, pay type and subunit of the activity
// to create with the rules for where they come from, its start (a moment AlgHetk plus
// AlgMinut) and its end (a moment LopHetk or a duration LopKestus, by LopHetkeLiik, plus
// LopMinut; column Kestus), the calculated variable of the hour durations and the sources
// of analytics codes. OPF_Flags packs the rules for the column map (bits 0-3
// TasuliikReegel, 4-7 AllyksusReegel, 8-11 AlgHetk, 12-15 LopHetk or LopKestus, 16-19
// AnalyytikaReegel, bit 28 LopHetkeLiik); writing it unpacks them without marking the
// object changed.
class TBaseSynteesitavTooBO : public vix::opf::TBasePersistentBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOTooliik Tooliik() {
    EnsureLoaded();
    return tooliik_;
  }
  void SetTooliik(const IBOTooliik& value);
  IBOTasuliik Tasuliik() {
    EnsureLoaded();
    return tasuliik_;
  }
  void SetTasuliik(const IBOTasuliik& value);
  TSynthesisResult TasuliikReegel() {
    EnsureLoaded();
    return tasuliikReegel_;
  }
  void SetTasuliikReegel(TSynthesisResult value) { SetField(tasuliikReegel_, value); }
  IBOAllyksus Allyksus() {
    EnsureLoaded();
    return allyksus_;
  }
  void SetAllyksus(const IBOAllyksus& value);
  TSynthesisAllyksus AllyksusReegel() {
    EnsureLoaded();
    return allyksusReegel_;
  }
  void SetAllyksusReegel(TSynthesisAllyksus value) { SetField(allyksusReegel_, value); }
  TAjavahemikuPunkt AlgHetk() {
    EnsureLoaded();
    return algHetk_;
  }
  void SetAlgHetk(TAjavahemikuPunkt value) { SetField(algHetk_, value); }
  std::int32_t AlgMinut() {
    EnsureLoaded();
    return algMinut_;
  }
  void SetAlgMinut(std::int32_t value) { SetField(algMinut_, value); }
  TLopHetkeLiik LopHetkeLiik() {
    EnsureLoaded();
    return lopHetkeLiik_;
  }
  void SetLopHetkeLiik(TLopHetkeLiik value) { SetField(lopHetkeLiik_, value); }
  TAjavahemikuPunkt LopHetk() {
    EnsureLoaded();
    return lopHetk_;
  }
  void SetLopHetk(TAjavahemikuPunkt value) { SetField(lopHetk_, value); }
  TSynteesitavKesus LopKestus() {
    EnsureLoaded();
    return lopKestus_;
  }
  void SetLopKestus(TSynteesitavKesus value) { SetField(lopKestus_, value); }
  std::int32_t LopMinut() {
    EnsureLoaded();
    return lopMinut_;
  }
  void SetLopMinut(std::int32_t value) { SetField(lopMinut_, value); }
  IBOCalcVariable LopHetkCalcVar() {
    EnsureLoaded();
    return lopHetkCalcVar_;
  }
  void SetLopHetkCalcVar(const IBOCalcVariable& value);
  TSynthesisResults AnalyytikaReegel() {
    EnsureLoaded();
    return analyytikaReegel_;
  }
  void SetAnalyytikaReegel(TSynthesisResults value) { SetField(analyytikaReegel_, value); }
  std::int64_t OPF_Flags();
  void SetOPF_Flags(std::int64_t value);

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TBOTooliik> tooliik_;
  std::shared_ptr<TBOTasuliik> tasuliik_;
  TSynthesisResult tasuliikReegel_ = srNone;
  std::shared_ptr<TBOAllyksus> allyksus_;
  TSynthesisAllyksus allyksusReegel_ = staNone;
  TAjavahemikuPunkt algHetk_ = avpPlanVahAlgus;
  std::int32_t algMinut_ = 0;
  TLopHetkeLiik lopHetkeLiik_ = lhlAjahetk;
  TAjavahemikuPunkt lopHetk_ = avpPlanVahAlgus;
  TSynteesitavKesus lopKestus_ = skPlanKestus;
  std::int32_t lopMinut_ = 0;
  std::shared_ptr<TBOCalcVar> lopHetkCalcVar_;
  TSynthesisResults analyytikaReegel_;
};

// An activity template of a match rule (class 56) at position zOrder; the match rule owns
// it.
class TBOSynteesitavToo : public TBaseSynteesitavTooBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOMergeMatchRule Rule() {
    EnsureLoaded();
    return rule_.lock();
  }
  void SetRule(const IBOMergeMatchRule& value);
  std::int32_t zOrder() {
    EnsureLoaded();
    return zOrder_;
  }
  void SetzOrder(std::int32_t value) { SetField(zOrder_, value); }

  // The owner is Rule; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::weak_ptr<TBOMergeMatchRule> rule_;
  std::int32_t zOrder_ = 0;
};

// The activity template for log shifts that match no plan shift (class 58).
class TBOSynteesitavTooNoMatch : public TBaseSynteesitavTooBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

}  // namespace qor
