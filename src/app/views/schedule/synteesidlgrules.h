#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "opf/dm.h"

// The rules of the schedule-synthesis rule dialogs that need no window: the rule set's
// no-match list, the split rule's items and OK rule, the match rule's sign, unit and result,
// the activity template's lists by class and its pay-type and subunit placeholders, and the
// signed offset edit's key rules and text.
namespace qor {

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
};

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

// The activity template dialog (class 56 of a match rule, 58 the no-match template).
// The time points offered, in list order: all fourteen for 56, the log shift's start and
// end for 58.
std::vector<TAjavahemikuPunkt> TemplatePoints(int classId);
// The durations offered: all nine for 56; skLogiKestus, skLogiFilter, skNormpaev and
// skFixKestus for 58.
std::vector<TSynteesitavKesus> TemplateDurations(int classId);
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
