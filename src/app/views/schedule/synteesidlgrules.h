#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bo.h"
#include "opf/bolist.h"
#include "opf/dm.h"

// The rules of the schedule-synthesis rule dialogs that need no window: the rule set's
// no-match list, the split rule's items and OK rule, the match rule's sign, unit and result,
// the activity template's lists by class and its pay-type and subunit placeholders, and the
// signed offset edit's key rules and text.
namespace qor {

class TTooHItemAnalyytika;

// The rule set dialog's no-match list, by TNoMatchSynthesisRule ordinal.
QStringList NoMatchRuleCaptions();
// The no-match template applies (its edit is enabled, it is written) for nmsrLogPlus and
// nmsrCustom only.
bool NoMatchTooApplies(int noMatchRule);

// One item of the split-rule lists: its caption and the (SplitRule, SplitOperator) pair.
struct TSplitRuleItem {
  QString Caption;
  TLogiItemSplitRule Rule;
  TLogiItemSplitRuleOperator Operator;
};
// "Loe see Logi vahetus kattuvaks ainult ühe Planeeringu vahetusega": eight items.
const std::vector<TSplitRuleItem>& UncutRuleItems();
// "Jaga see Logi vahetus Planeeringu vahetuste vahel": six items.
const std::vector<TSplitRuleItem>& SplitRuleItems();

// The split-rule dialog's state: the checked radio (a TLogiItemSplitKind ordinal, -1 for
// none), the chosen item of each list (-1 for none) and whether a calculated variable is
// chosen in the edit of the checked radio.
struct TSplitRuleState {
  int Kind = -1;
  int UCItem = -1;
  int SpItem = -1;
  bool HasCalcVar = false;

  // The chosen item of the checked radio's list; nullptr when none (or "ignore").
  const TSplitRuleItem* Chosen() const;
  // A variable edit is enabled with its radio and an isrFilterH item chosen in its list.
  bool UCFilterEnabled() const;
  bool SpFilterEnabled() const;
  // OK: "ignore", or a chosen item that is not an isrFilterH item without a variable.
  bool CanOK() const;
  // The rule set's split values (the variable is not part of the state: HasCalcVar tells
  // whether the rule set holds one).
  static TSplitRuleState Of(TBOGrSynthesisRule& rule);
  // SplitKind with its pair (0, 0 for "ignore"; an unchosen list leaves the pair), then
  // SplitCalcVar = `calcVar` for an isrFilterH rule, else none.
  void WriteTo(TBOGrSynthesisRule& rule, const IBOCalcVariable& calcVar) const;
  // The same on the dialog's object: nothing when it is not a rule set.
  void WriteTo(const vix::opf::IBaseBO& bo, const IBOCalcVariable& calcVar) const;
};
// The split-rule dialog's values of the rule set `bo`: its state and the variable it holds;
// nullopt when `bo` is not a rule set.
struct TSplitRuleValues {
  TSplitRuleState State;
  IBOCalcVariable CalcVar;
};
std::optional<TSplitRuleValues> SplitRuleValuesOf(const vix::opf::IBaseBO& bo);

// The rule set dialog's work on its object (in memory; saved with the rule set). Made for
// the dialog's object: without a rule set (operator bool false) the answers are empty and
// the commands do nothing.
class TSynthesisRuleSetEdit {
 public:
  explicit TSynthesisRuleSetEdit(const vix::opf::IBaseBO& bo);
  explicit operator bool() const { return set_ != nullptr; }

  // The match rules by zOrder, each as its list row: zOrder and caption.
  struct TRow {
    QString Nr, Caption;
  };
  std::vector<TRow> Rows() const;
  // The match rule at `index`; nullptr outside the list.
  vix::opf::IBaseBO Rule(int index) const;
  // The position of `rule`; -1 when it is not one of the set's.
  int IndexOf(const vix::opf::IBaseBO& rule) const;
  // A new match rule, or a copy of `rule`, owned by the set with zOrder count + 1 but not
  // yet among its rules (Append); nullptr when none could be made.
  vix::opf::IBaseBO NewRule(vix::opf::IOPF& dm) const;
  vix::opf::IBaseBO CloneRule(const vix::opf::IBaseBO& rule) const;
  // AppendMatchRule, DeleteMatchRule and MoveMatchRule on the set.
  void Append(const vix::opf::IBaseBO& rule) const;
  void Delete(const vix::opf::IBaseBO& rule) const;
  bool Move(const vix::opf::IBaseBO& rule, bool later) const;
  // The split rule as its edit shows it (GetSplitRuleText).
  QString SplitRuleText() const;
  // The no-match rule (a TNoMatchSynthesisRule ordinal) and its activity template.
  int NoMatchRule() const;
  vix::opf::IBaseBO NoMatchToo() const;
  // Writes the no-match rule and, when it applies (NoMatchTooApplies), `too`.
  void SetNoMatch(int noMatchRule, const vix::opf::IBaseBO& too) const;

 private:
  std::shared_ptr<TBOGrSynthesisRule> set_;
};
// A new no-match activity template (class 58); nullptr when none could be made.
vix::opf::IBaseBO NewNoMatchToo(vix::opf::IOPF& dm);

// The rule set's match rules as the rule set dialog changes them (in memory; saved with the
// rule set). A confirmed new rule or clone joins last with zOrder = count + 1 and the rule
// set as its owner.
void AppendMatchRule(TBOGrSynthesisRule& set, const IBOMergeMatchRule& rule);
// Removes the rule and numbers the others 1..n by position, so that the next rule added
// takes a zOrder no other rule has.
void DeleteMatchRule(TBOGrSynthesisRule& set, const IBOMergeMatchRule& rule);
// Moves the rule one place earlier (`later` false) or later (SwapRulePos); false, and
// nothing changed, for the first rule moved earlier or the last moved later.
bool MoveMatchRule(TBOGrSynthesisRule& set, const IBOMergeMatchRule& rule, bool later);
// The calculated variables the synthesis dialogs offer: of the schedule (cvsGraafik) and of
// kind cvkMinutes or cvkLuusH, by name.
vix::opf::IAnyBOList SynteesiCalcVars(vix::opf::IOPF& dm);
// The work kinds of an activity template: tlToo, tlLahetus and tlTooluus, system kinds
// too, by name.
vix::opf::IAnyBOList SynteesiTooliigid(vix::opf::IOPF& dm);

// The match rule dialog's lists.
QStringList MatchSignCaptions();       // "alla", "üle"
QStringList MatchUnitCaptions();       // by TMergeMatchRuleUnit ordinal
QStringList SynteesiReegelCaptions();  // by TSynthesisResult ordinal
// The threshold from the value edit and the sign (position 0 "alla" negates it).
std::int32_t MatchVaartus(int value, int signPosition);
// The sign's position for a stored threshold: "alla" (0) when negative, else "üle" (1).
int MatchSignPosition(std::int32_t vaartus);
// "Lisa tegevus": a result other than "mitte midagi (vaba aeg)" chosen (a TSynthesisResult
// ordinal, -1 for none).
bool MatchRuleTakesTemplates(int synteesiReegel);
// Gives the match rule the templates `tood` in that order (the match rule dialog keeps its
// additions and deletions until OK, so that its Cancel leaves the rule as it was): the
// rule's templates not in `tood` are removed (a stored one goes with the rule set's save),
// the new ones appended with the rule as owner, and zOrder numbered 1..n by position.
void SetMatchRuleTemplates(TBOMergeMatchRule& rule, const std::vector<IBOSynteesitavToo>& tood);

// The match rule dialog's values. SynteesiReegel and Yhik are ordinals, -1 for none chosen
// (then they are not written); Tood the rule's activity templates as the list shows them.
struct TMatchRuleValues {
  IBOCalcVariable PlanCalcVar, LogiCalcVar;
  std::int32_t Vaartus = 0;
  int SynteesiReegel = -1;
  int Yhik = -1;
  std::vector<vix::opf::IBaseBO> Tood;
};
// The values of `bo`; nullopt when it is not a match rule.
std::optional<TMatchRuleValues> MatchRuleValuesOf(const vix::opf::IBaseBO& bo);
// Writes `values` into `bo`, the templates by SetMatchRuleTemplates; nothing when `bo` is not
// a match rule.
void SetMatchRuleValues(const vix::opf::IBaseBO& bo, const TMatchRuleValues& values);
bool IsMatchRule(const vix::opf::IBaseBO& bo);
// A new activity template (class 56) owned by the match rule `rule` at position `zOrder`;
// nullptr when `rule` is not a match rule or none could be made.
vix::opf::IBaseBO NewMatchRuleToo(const vix::opf::IBaseBO& rule, vix::opf::IOPF& dm, int zOrder);

// The activity template dialog (class 56 of a match rule, 58 the no-match template).
// The class of the dialog's object: 58 for the no-match template, else 56.
int TemplateClassId(const vix::opf::IBaseBO& bo);
// The dialog's values of a template. The pay type and subunit are those of the rules
// srCustomItem and staCustomItem (else nullptr, and they are written only then); AlgHetk,
// LopHetkeLiik and LopValue (LopKestus for lhlKestus, else LopHetk) are written only when
// set.
struct TTemplateValues {
  IBOTooliik Tooliik;
  int TasuliikReegel = 0;  // a TSynthesisResult ordinal
  int AllyksusReegel = 0;  // a TSynthesisAllyksus ordinal
  IBOTasuliik Tasuliik;
  IBOAllyksus Allyksus;
  std::optional<TAjavahemikuPunkt> AlgHetk;
  std::int32_t AlgMinut = 0;
  std::optional<TLopHetkeLiik> LopHetkeLiik;
  std::optional<int> LopValue;
  std::int32_t LopMinut = 0;
  IBOCalcVariable LopHetkCalcVar;
  TSynthesisResults AnalyytikaReegel;
};
// The values of `bo`; nullopt when it is not an activity template.
std::optional<TTemplateValues> TemplateValuesOf(const vix::opf::IBaseBO& bo);
void SetTemplateValues(const vix::opf::IBaseBO& bo, const TTemplateValues& values);
// The template's own analytics codes; nullptr when `bo` is not an activity template.
std::shared_ptr<TTooHItemAnalyytika> TemplateAnalytics(const vix::opf::IBaseBO& bo);

// The time points offered, in list order: all fourteen for 56, the log shift's start and
// end for 58.
std::vector<TAjavahemikuPunkt> TemplatePoints(int classId);
// The durations offered: all nine for 56; skLogiKestus, skLogiFilter, skNormpaev and
// skFixKestus for 58.
std::vector<TSynteesitavKesus> TemplateDurations(int classId);
// The captions of the time points and durations in the lists.
QString TemplatePointCaption(TAjavahemikuPunkt point);
QString TemplateDurationCaption(TSynteesitavKesus duration);
QStringList LopHetkeLiikCaptions();  // "Lõpphetk", "Kestus"
// "Tu&nnid" applies to an end by a duration of the hours (ordinals 2 to 5).
bool TemplateTunnidEnabled(TLopHetkeLiik liik, int kestus);
// The end's edit is a clock edit for skFixKestus, the signed offset edit otherwise.
bool TemplateKestusIsClock(TLopHetkeLiik liik, int kestus);

// A menu item of the pay-type and subunit edits: its caption and the rule it sets.
struct TReegelMenuItem {
  QString Caption;
  int Reegel;
};
// "Planeeringu vahetuse tasuliik" (only for 56), "Logi vahetuse tasuliik", "Tasuliik jääb
// määramata".
std::vector<TReegelMenuItem> TasuliikMenu(int classId);
// "Planeeringu vahetuse allüksus" (only for 56), "Logi vahetuse allüksus", "Töölepingu
// allüksus", "Allüksus jääb määramata".
std::vector<TReegelMenuItem> AllyksusMenu(int classId);
// What the edits show without an object: "<Planeeringu tasuliik>", "<Logi tasuliik>",
// "<Planeeringu allüksus>", "<Logi allüksus>", "<Töölepingu allüksus>", else nothing.
QString TasuliikPlaceholder(TSynthesisResult reegel);
QString AllyksusPlaceholder(TSynthesisAllyksus reegel);
// The analytics boxes as the rule's set: "&Planeeringu analüütika" srPlannedItem (2),
// "&Logi analüütika" srLogItem (4).
TSynthesisResults AnalyytikaReegel(bool plan, bool log);

// The signed offset edits: "([+-]?\d):[0-5]\d".
inline constexpr const char* OffsetMask = "([+-]?\\d):[0-5]\\d";
// "%d:%.2d" of the minutes truncated toward zero and the absolute remainder, "-" before
// the values -59..-1: -30 "-0:30", -90 "-1:30", 15 "0:15".
QString OffsetText(std::int32_t minutes);
// ParseTimeToMinutes of the text; 0 for an empty or blank one.
std::int32_t OffsetMinutes(const QString& text);
// A key typed into an offset edit: whether it passes to the edit as it is, and otherwise
// the edit's new text and selection.
struct TOffsetKey {
  bool Passes = true;
  bool InsertColon = false;  // typed as ":" at the caret
  QString Text;              // else the new text, with SelStart/SelLength selected
  int SelStart = 0;
  int SelLength = 0;
};
// "+", "-", digits, ":" and control keys pass; another printable key turns an empty or
// wholly selected text into "+0:00" with the first minute digit selected, adds ":00" when
// the caret is at the end (the first digit after ":" selected), and otherwise counts as ":".
TOffsetKey OffsetKeyPress(const QString& text, const QString& selected, int cursor, QChar typed);

}  // namespace qor
