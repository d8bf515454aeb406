#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/childlist.h"
#include "opf/namedbo.h"

// Schedule synthesis rules: rule sets, match rules and activity templates.
namespace qor {

class TTooHItemAnalyytika;
class TGraafikuMuutusteList;

// Captions of the moments and durations of an activity template (the program's caption
// tables), empty outside them.
QStringView AjavahemikuPunktCaption(TAjavahemikuPunkt value);
QStringView SynteesitavKestusCaption(TSynteesitavKesus value);

// The match rules of a rule set and the activity templates of a match rule, by zOrder.
using TMergeMatchRules = vix::opf::TChildsBOList<TBOMergeMatchRule>;
using TSynteesitavTood = vix::opf::TChildsBOList<TBOSynteesitavToo>;

// A set of schedule synthesis rules (class 55): how a log shift over several plan shifts
// is split, what happens to a log shift that matches none (with the no-match activity
// NoMatchToo), and the calculated variable of the split by hours. OPF_Flags packs the four
// small values for the column map (bits 0-3 SplitKind, 4-7 SplitRule, 8-11 SplitOperator,
// 12-15 NoMatchRule); writing it unpacks them without marking the object changed.
class TBOGrSynthesisRule : public vix::opf::TBaseNamedBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<TLogiItemSplitKind> SplitKind{this, ispSplit};
  vix::opf::TField<TLogiItemSplitRule> SplitRule{this, isrPick};
  vix::opf::TField<TLogiItemSplitRuleOperator> SplitOperator{this, sroAlgus};
  vix::opf::TRefField<TBOCalcVar> SplitCalcVar{this};
  vix::opf::TField<TNoMatchSynthesisRule> NoMatchRule{this, nmsrIgnore};
  vix::opf::TRefField<TBOSynteesitavTooNoMatch> NoMatchToo{this};
  std::int64_t OPF_Flags();
  void SetOPF_Flags(std::int64_t value);
  // The published setter of NoMatchRule: a rule other than nmsrLogPlus or nmsrCustom drops
  // NoMatchToo.
  void SetNoMatchRule(TNoMatchSynthesisRule value);

  // The match rules (link Rule, by zOrder), made (and for a stored rule set read) on first
  // request; HeldReeglid answers nullptr while never made.
  std::shared_ptr<TMergeMatchRules> Reeglid();
  const std::shared_ptr<TMergeMatchRules>& HeldReeglid() const { return reeglid_; }
  // Moves the rule at list position From (1-based) to position To, the rules between
  // shifting by one towards From, then numbers the rules 1..N by position. Raises
  // Exception "Rule position out of range <From> -> <To>" when a position is outside 1..N.
  void SwapRulePos(int from, int to);
  // The split settings in words.
  QString GetSplitRuleText();
  // A new schedule of contract `leping` over alates..kuni from the planned shifts of plan
  // `plan` and the log shifts of plan `log` (nullptr or the plan of identity 2: the live
  // schedule), as a change list of new, unsaved schedule items (class 8) for the schedule
  // manager (SaveGraafikuMuudatused, or a plan's month save); nothing is written. Each log
  // shift goes to the planned shifts it overlaps, whole or cut by the split settings; each
  // planned shift takes what its first passing match rule gives; a log shift overlapping
  // none is handled by NoMatchRule. Raises vix::Exception when the system work type 98 or
  // 99 is missing, what the data manager and the plans raise, and what the calculated
  // variables' conditions raise; the rule set, the plans and the schedules are not changed.
  std::shared_ptr<TGraafikuMuutusteList> Synthesize(const IBOTooleping& leping, const IBOSnapshotName& plan,
                                                    const IBOSnapshotName& log, vix::TIntDate alates,
                                                    vix::TIntDate kuni);

  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return Reeglid(); }
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // The named clone with the split values, the same SplitCalcVar, NoMatchRule, a clone of
  // NoMatchToo and a clone of every match rule belonging to the new rule set.
  vix::opf::IBaseBO Clone() override;
  // Loaded match rules first, then itself.
  void Refresh() override;
  // A change made only to the no-match activity saves the rule set too.
  void Save() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TMergeMatchRules> reeglid_;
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

  vix::opf::TWeakRefField<TBOGrSynthesisRule> Rule{this};
  vix::opf::TRefField<TBOCalcVar> PlanCalcVar{this};
  vix::opf::TRefField<TBOCalcVar> LogiCalcVar{this};
  vix::opf::TField<std::int32_t> Vaartus{this, 0};
  vix::opf::TField<TMergeMatchRuleUnit> Yhik{this, mmuPercent};
  vix::opf::TField<TSynthesisResult> SynteesiReegel{this, srNone};
  vix::opf::TField<std::int32_t> zOrder{this, 0};
  std::int64_t OPF_Flags();
  void SetOPF_Flags(std::int64_t value);

  // The activity templates (link Rule, by zOrder), made (and for a stored rule read) on
  // first request; HeldTood answers nullptr while never made.
  std::shared_ptr<TSynteesitavTood> Tood();
  const std::shared_ptr<TSynteesitavTood>& HeldTood() const { return tood_; }

  void ChildChanged() override { Modified(); }
  // The list as held (nullptr while never made): the rule set's save writes a rule
  // before its templates and must not have it read again from the database.
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return tood_; }

  // The owner is Rule; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  // The rule in words: what is compared, the threshold, and what the schedule gets.
  QString GetCaption() override;
  // Filters, owner, threshold (a minute rule at most 2160 minutes either way; no value
  // above 4095 either way, which the stored word cannot hold), position, templates.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // The same values and a clone of every activity template belonging to the new rule.
  vix::opf::IBaseBO Clone() override;
  // Loaded activity templates first, then itself.
  void Refresh() override;

 protected:
  void ClearData() override;
  void BeforeChange() override;

 private:
  std::shared_ptr<TSynteesitavTood> tood_;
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

  vix::opf::TRefField<TBOTooliik> Tooliik{this};
  vix::opf::TRefField<TBOTasuliik> Tasuliik{this};
  vix::opf::TField<TSynthesisResult> TasuliikReegel{this, srNone};
  vix::opf::TRefField<TBOAllyksus> Allyksus{this};
  vix::opf::TField<TSynthesisAllyksus> AllyksusReegel{this, staNone};
  vix::opf::TField<TAjavahemikuPunkt> AlgHetk{this, avpPlanVahAlgus};
  vix::opf::TField<std::int32_t> AlgMinut{this, 0};
  vix::opf::TField<TLopHetkeLiik> LopHetkeLiik{this, lhlAjahetk};
  vix::opf::TField<TAjavahemikuPunkt> LopHetk{this, avpPlanVahAlgus};
  vix::opf::TField<TSynteesitavKesus> LopKestus{this, skPlanKestus};
  vix::opf::TField<std::int32_t> LopMinut{this, 0};
  vix::opf::TRefField<TBOCalcVar> LopHetkCalcVar{this};
  vix::opf::TField<TSynthesisResults> AnalyytikaReegel{this};
  std::int64_t OPF_Flags();
  void SetOPF_Flags(std::int64_t value);
  // The published setters of the two rules: a rule other than srCustomItem drops
  // Tasuliik, one other than staCustomItem drops Allyksus.
  void SetTasuliikReegel(TSynthesisResult value);
  void SetAllyksusReegel(TSynthesisAllyksus value);

  // The template's own analytics codes (used with srCustomItem in AnalyytikaReegel), made
  // on first request; HeldAnalyytika answers nullptr while never made.
  std::shared_ptr<TTooHItemAnalyytika> Analyytika();
  const std::shared_ptr<TTooHItemAnalyytika>& HeldAnalyytika() const { return analyytika_; }

  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  // A new, unsaved schedule item (class 8) of contract `leping` made by the template for
  // log shift `logShift` and planned shift `planShift`: the work type, the start and end
  // or duration from the two shifts, the subunit, pay type and codes by the template's
  // rules. A point or duration that names a shift not given (either may be nullptr, not
  // both) is taken from the other. Raises vix::Exception for a point outside the table
  // and when neither shift is given, and what a calculated variable's condition raises.
  IBOGraafikuItem CreateItem(const IBOTooleping& leping, const IBOGraafikuItem& logShift,
                             const IBOGraafikuItem& planShift);
  // The activity in words: work type, start, end or duration.
  QString GetCaption() override;
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // Every value, the codes too when they have been made.
  vix::opf::IBaseBO Clone() override;

 protected:
  // Besides the fields of the table: LopHetk becomes avpPlanVahLopp (unlike a new
  // template), AnalyytikaReegel empty, the codes dropped.
  void ClearData() override;

 private:
  std::shared_ptr<TTooHItemAnalyytika> analyytika_;
};

// An activity template of a match rule (class 56) at position zOrder; the match rule owns
// it.
class TBOSynteesitavToo : public TBaseSynteesitavTooBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOMergeMatchRule> Rule{this};
  vix::opf::TField<std::int32_t> zOrder{this, 0};

  // The owner is Rule; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  // The template's checks, then "Reegli owner peab olema määratud" (kind 0, Rule).
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  // A change tells the match rule (and through it the rule set).
  void BeforeChange() override;
};

// The activity template for log shifts that match no plan shift (class 58).
class TBOSynteesitavTooNoMatch : public TBaseSynteesitavTooBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

}  // namespace qor
