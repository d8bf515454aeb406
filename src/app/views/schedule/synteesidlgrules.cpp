/*
 * Supplies the synthesis rule dialogs with list contents, enabling conditions and text
 * conversions, and carries their values to and from the business objects without touching a
 * window. A dialog takes a value struct from its object, changes that copy and hands it to the
 * matching writer. Objects arrive as general IBaseBO pointers and are cast to the class needed; a
 * failed cast usually gives an empty answer or no write. Match rules and activity templates are
 * ordered by zOrder counted from 1, which the adding, removing and moving functions maintain.
 * Creating a rule or template sets its owner, while joining the owner's list is a separate call.
 */
#include "views/schedule/synteesidlgrules.h"

#include <algorithm>
#include <cstdlib>

#include "model/bocalcvar.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "schedule/bogrmerge.h"
#include "views/base/guitypes.h"
#include "views/base/mainwndui.h"
#include "views/registers/workkindregister.h"

namespace qor {

// The position in this list is the stored value: SetNoMatch casts the number straight back to the
// enum, so reordering the captions would change what a choice means.
QStringList NoMatchRuleCaptions() {
  return {QStringLiteral("graafikusse ei lisata midagi"), QStringLiteral("lisa Logi vahetus graafikusse"),
          QStringLiteral("lisa graafikusse Logi vahetus ja lisategevus"), QStringLiteral("lisa graafikusse tegevus")};
}

// Shared by the dialog's enabling and by SetNoMatch, so that the template is written under the
// same condition as it can be edited.
bool NoMatchTooApplies(int noMatchRule) { return noMatchRule == nmsrLogPlus || noMatchRule == nmsrCustom; }

// UCItem is a position in this list. An operator alone does not identify an item, since sroSuurem
// occurs under isrPick, isrOverlap and isrFilterH; the pair must stay unique, because FindItem
// returns the first match.
const std::vector<TSplitRuleItem>& UncutRuleItems() {
  // Built once and kept for the life of the program, so the item pointers handed out by Chosen
  // stay valid.
  static const std::vector<TSplitRuleItem> items{
      {QStringLiteral("Logi vahetus loetakse kattuvaks pikema vahetusega"), isrPick, sroSuurem},
      {QStringLiteral("Logi vahetus loetakse kattuvaks lühema vahetusega"), isrPick, sroVaiksem},
      {QStringLiteral("Logi vahetus loetakse kattuvaks planeeringu vahetusega millel see algab"), isrPick, sroAlgus},
      {QStringLiteral("Logi vahetus loetakse kattuvaks planeeringu vahetusega millel see lõppeb"), isrPick, sroLopust},
      {QStringLiteral("Logi vahetus loetakse kattuvaks planeeringu vahetusega millega on suurem kattuvus"), isrOverlap,
       sroSuurem},
      {QStringLiteral("Logi vahetus loetakse kattuvaks planeeringu vahetusega millega on väiksem kattuvus"), isrOverlap,
       sroVaiksem},
      {QStringLiteral("Logi vahetus loetakse kattuvaks planeeringu vahetusega millel on rohkem filtri tunde"),
       isrFilterH, sroSuurem},
      {QStringLiteral("Logi vahetus loetakse kattuvaks planeeringu vahetusega millel on vähem filtri tunde"),
       isrFilterH, sroVaiksem},
  };
  return items;
}

// SpItem is a position in this list. A pair can also occur in the uncut list: (isrPick, sroAlgus)
// is position 0 here and position 2 there, so a stored pair can be read only together with its
// split kind.
const std::vector<TSplitRuleItem>& SplitRuleItems() {
  static const std::vector<TSplitRuleItem> items{
      {QStringLiteral("poolita logi vahetus planeeritud vahetuse alguses"), isrPick, sroAlgus},
      {QStringLiteral("poolita logi vahetus planeeritud vahetuste vahel"), isrPick, sroKeskelt},
      {QStringLiteral("poolita logi vahetus planeeritud vahetuse lõpus"), isrPick, sroLopust},
      {QStringLiteral("Jaga Logi vahetus Planeeringu vahetuste vahel täpselt kokkulangevas osas"), isrOverlap, sroNone},
      {QStringLiteral("Jaga Logi vahetus Planeeringu vahetuste vahel kohast kus täituvad tunnid"), isrFilterH, sroNone},
      {QStringLiteral("Jaga Logi vahetus Planeeringu vahetuste vahel kohast kus täitub planeeritud vahetuse kestus"),
       isrDuration, sroNone},
  };
  return items;
}

namespace {

// Turns a list position into its item. The lower bound also catches -1, the value for nothing
// chosen, before it is used as an index.
const TSplitRuleItem* ItemAt(const std::vector<TSplitRuleItem>& items, int position) {
  return position >= 0 && position < static_cast<int>(items.size()) ? &items[position] : nullptr;
}

// The reverse of ItemAt, from a stored pair to its position. Both halves must match; a pair the
// list does not hold gives -1, which the dialog shows as no choice.
int FindItem(const std::vector<TSplitRuleItem>& items, TLogiItemSplitRule rule, TLogiItemSplitRuleOperator op) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].Rule == rule && items[i].Operator == op) return static_cast<int>(i);
  return -1;
}

// Accepts nullptr, so callers can pass the result of ItemAt or Chosen without testing it first.
bool IsFilterH(const TSplitRuleItem* item) { return item && item->Rule == isrFilterH; }

}  // namespace

// Both lists may keep a choice at the same time, and Kind decides which one counts. With Kind =
// ispSplit, UCItem = 3 and SpItem = 1, the answer is the second split item.
const TSplitRuleItem* TSplitRuleState::Chosen() const {
  switch (Kind) {
    case ispUncut:
      return ItemAt(UncutRuleItems(), UCItem);
    case ispSplit:
      return ItemAt(SplitRuleItems(), SpItem);
    // Covers ispIgnore, which has no list, as well as -1 for no radio checked.
    default:
      return nullptr;
  }
}

// The test of Kind keeps this variable edit disabled while the other radio is checked, even if an
// hours item is still chosen in this list.
bool TSplitRuleState::UCFilterEnabled() const {
  return Kind == ispUncut && IsFilterH(ItemAt(UncutRuleItems(), UCItem));
}

bool TSplitRuleState::SpFilterEnabled() const {
  return Kind == ispSplit && IsFilterH(ItemAt(SplitRuleItems(), SpItem));
}

// With no radio checked, or a radio checked but nothing chosen in its list, Chosen gives nullptr
// and OK stays off. An item of another rule than isrFilterH needs no variable.
bool TSplitRuleState::CanOK() const {
  if (Kind == ispIgnore) return true;
  const TSplitRuleItem* item = Chosen();
  return item && (!IsFilterH(item) || HasCalcVar);
}

TSplitRuleState TSplitRuleState::Of(TBOGrSynthesisRule& rule) {
  TSplitRuleState s;
  s.Kind = rule.SplitKind();
  // Only the list of the stored kind is searched; the other keeps its default of -1, because the
  // stored pair says nothing about it.
  if (s.Kind == ispUncut) s.UCItem = FindItem(UncutRuleItems(), rule.SplitRule(), rule.SplitOperator());
  if (s.Kind == ispSplit) s.SpItem = FindItem(SplitRuleItems(), rule.SplitRule(), rule.SplitOperator());
  // Taken from the object whatever its rule is. CanOK looks at it just for isrFilterH items, so it
  // has no effect on the others.
  s.HasCalcVar = rule.SplitCalcVar() != nullptr;
  return s;
}

void TSplitRuleState::WriteTo(TBOGrSynthesisRule& rule, const IBOCalcVariable& calcVar) const {
  // Ignoring needs no pair, so the old one is reset here rather than left behind from an earlier
  // kind.
  if (Kind == ispIgnore) {
    rule.SplitKind.Set(ispIgnore);
    rule.SplitRule.Set(isrUnknown);
    rule.SplitOperator.Set(sroNone);
  } else if (Kind == ispUncut || Kind == ispSplit) {
    rule.SplitKind.Set(static_cast<TLogiItemSplitKind>(Kind));
    // Without a chosen item the kind is written but the stored rule and operator stay as they
    // were. A Kind of -1 reaches neither branch and changes none of the three.
    if (const TSplitRuleItem* item = Chosen()) {
      rule.SplitRule.Set(item->Rule);
      rule.SplitOperator.Set(item->Operator);
    }
  }
  // Reads the rule back from the object instead of from the chosen item, so that the variable
  // agrees with what is now stored, also when the pair above was left unchanged. For another rule
  // an empty pointer clears the variable.
  rule.SplitCalcVar.Set(rule.SplitRule() == isrFilterH ? calcVar : IBOCalcVariable());
}

// `rule` must not be null, and `set` must be held by a shared_ptr, since the owner is obtained
// through shared_from_this.
void AppendMatchRule(TBOGrSynthesisRule& set, const IBOMergeMatchRule& rule) {
  const auto rules = set.Reeglid();
  rule->SetOwner(std::dynamic_pointer_cast<TBOGrSynthesisRule>(set.shared_from_this()));
  // Counted before AddChild, so the new rule is not included: a set of three rules gives it 4.
  rule->zOrder.Set(rules->GetCount() + 1);
  rules->AddChild(rule);
}

void DeleteMatchRule(TBOGrSynthesisRule& set, const IBOMergeMatchRule& rule) {
  const auto rules = set.Reeglid();
  rules->RemoveChild(rule);
  // Closes the gap left by the removed rule. Removing the second of 1, 2, 3 leaves 1, 3, and the
  // rule at index 1 gets 2. Numbers that are already right are not set again.
  for (int i = 0; i < rules->GetCount(); ++i)
    if (rules->GetItem(i)->zOrder() != i + 1) rules->GetItem(i)->zOrder.Set(i + 1);
}

bool MoveMatchRule(TBOGrSynthesisRule& set, const IBOMergeMatchRule& rule, bool later) {
  const auto rules = set.Reeglid();
  // Positions here count from 1, as zOrder does. A rule the set does not hold gives IndexOf -1,
  // hence 0, and is refused by the next test.
  const int pos = rules->IndexOf(rule) + 1;
  if (pos < 1) return false;
  const int to = later ? pos + 1 : pos - 1;
  // Stops at both ends: with three rules, moving the third later gives 4, which is above the
  // count, and moving the first earlier gives 0.
  if (to < 1 || to > rules->GetCount()) return false;
  set.SwapRulePos(pos, to);
  return true;
}

vix::opf::IAnyBOList SynteesiCalcVars(vix::opf::IOPF& dm) {
  const vix::opf::IAnyBOList all = dm.GetAllBOsByName(TBOCalcVar::StaticClass().GUID());
  // The objects' data is loaded for the whole list before the loop reads Source and Liik_ORD from
  // them.
  dm.LoadBOData(all);
  vix::opf::IAnyBOList out = TBOCalcVar::StaticClass().NewList();
  // Matches are added in the order of the full list, so its sorting carries over to the result.
  for (const auto& bo : all->Items()) {
    const auto var = std::dynamic_pointer_cast<TBOCalcVar>(bo);
    if (var && var->Source() == cvsGraafik && (var->Liik_ORD() == cvkMinutes || var->Liik_ORD() == cvkLuusH))
      out->AddBO(bo);
  }
  return out;
}

vix::opf::IAnyBOList SynteesiTooliigid(vix::opf::IOPF& dm) {
  TWorkKindRegisterArgs args;
  // Each work kind is selected by the bit at its own ordinal, so another kind is admitted by
  // adding its bit here.
  args.KindMask = (1 << tlToo) | (1 << tlLahetus) | (1 << tlTooluus);
  args.Systeemne = 2;
  return WorkKindRegisterList(dm, args);
}

QStringList MatchSignCaptions() { return {QStringLiteral("alla"), QStringLiteral("üle")}; }

QStringList MatchUnitCaptions() { return {QStringLiteral("% (protsendi)"), QStringLiteral("minuti")}; }

QStringList SynteesiReegelCaptions() {
  return {QStringLiteral("mitte midagi (vaba aeg)"),
          QStringLiteral("\"Planeeringu\" vahetus ja alljärgnevad tegevused"),
          QStringLiteral("\"Logi\" vahetus ja alljärgnevad tegevused"), QStringLiteral("alljärgnevad tegevused")};
}

// The sign lives in the stored number itself: 15 with position 0 becomes -15, with position 1 it
// stays 15. The value edit is expected to supply the size without a sign.
std::int32_t MatchVaartus(int value, int signPosition) { return signPosition == 0 ? -value : value; }

// Zero carries no sign and therefore shows as position 1.
int MatchSignPosition(std::int32_t vaartus) { return vaartus < 0 ? 0 : 1; }

// The lower bound rejects both srNone and -1 for no choice. The range relies on the enum order,
// with srCustomItem as its last value.
bool MatchRuleTakesTemplates(int synteesiReegel) { return synteesiReegel > srNone && synteesiReegel <= srCustomItem; }

// Brings the rule's list to `tood` in three steps: drop, append, renumber. With A, B, C held and
// C, D, A given, B is removed, D is appended, and the numbers become C 1, D 2, A 3. The entries of
// `tood` must not be null, as they are dereferenced.
void SetMatchRuleTemplates(TBOMergeMatchRule& rule, const std::vector<IBOSynteesitavToo>& tood) {
  const auto list = rule.Tood();
  // Runs backwards because removing a child shifts those after it; counting up would skip the one
  // that moves into the freed place.
  for (int i = list->GetCount() - 1; i >= 0; --i) {
    const IBOSynteesitavToo held = list->GetItem(i);
    if (std::find(tood.begin(), tood.end(), held) == tood.end()) list->RemoveChild(held);
  }
  const auto self = std::dynamic_pointer_cast<TBOMergeMatchRule>(rule.shared_from_this());
  for (const IBOSynteesitavToo& too : tood)
    if (list->IndexOf(too) < 0) {
      too->SetOwner(self);
      list->AddChild(too);
    }
  // Numbers by position in `tood`, not in the rule's list, where kept templates come before
  // appended ones. This is what records the order chosen in the dialog.
  for (std::size_t i = 0; i < tood.size(); ++i)
    if (tood[i]->zOrder() != static_cast<int>(i) + 1) tood[i]->zOrder.Set(static_cast<int>(i) + 1);
}

// Class 58 is used when a log shift has no planned counterpart, so it gets just the points of the
// log shift.
std::vector<TAjavahemikuPunkt> TemplatePoints(int classId) {
  if (classId == 58) return {avpLogiVahAlgus, avpLogiVahLopp};
  std::vector<TAjavahemikuPunkt> points;
  // Offers the whole enum range between the two bounds, so a value inserted between them appears
  // in the list without a change here.
  for (int p = avpPlanVahAlgus; p <= avpKattubLopp; ++p) points.push_back(static_cast<TAjavahemikuPunkt>(p));
  return points;
}

// The list for class 58 leaves out the durations drawn from a planned shift or an overlap.
std::vector<TSynteesitavKesus> TemplateDurations(int classId) {
  if (classId == 58) return {skLogiKestus, skLogiFilter, skNormpaev, skFixKestus};
  std::vector<TSynteesitavKesus> durations;
  for (int k = skPlanKestus; k <= skFixKestus; ++k) durations.push_back(static_cast<TSynteesitavKesus>(k));
  return durations;
}

QStringList LopHetkeLiikCaptions() { return {QStringLiteral("Lõpphetk"), QStringLiteral("Kestus")}; }

// Compares ordinals, so the hour-based durations must stay next to each other in the enum. An
// unchosen duration of -1 falls below the range.
bool TemplateTunnidEnabled(TLopHetkeLiik liik, int kestus) {
  return liik == lhlKestus && kestus >= skPlanFilter && kestus <= skKattuvFilterLogi;
}

bool TemplateKestusIsClock(TLopHetkeLiik liik, int kestus) { return liik == lhlKestus && kestus == skFixKestus; }

// srCustomItem has no entry here, since that rule stands for a pay type picked as an object. The
// planned shift's entry is left out for class 58.
std::vector<TReegelMenuItem> TasuliikMenu(int classId) {
  std::vector<TReegelMenuItem> items;
  if (classId != 58) items.push_back({QStringLiteral("Planeeringu vahetuse tasuliik"), srPlannedItem});
  items.push_back({QStringLiteral("Logi vahetuse tasuliik"), srLogItem});
  items.push_back({QStringLiteral("Tasuliik jääb määramata"), srNone});
  return items;
}

// Reegel is a plain int because the same item type carries a TSynthesisResult in the pay-type menu
// and a TSynthesisAllyksus here.
std::vector<TReegelMenuItem> AllyksusMenu(int classId) {
  std::vector<TReegelMenuItem> items;
  if (classId != 58) items.push_back({QStringLiteral("Planeeringu vahetuse allüksus"), staPlannedItem});
  items.push_back({QStringLiteral("Logi vahetuse allüksus"), staLogItem});
  items.push_back({QStringLiteral("Töölepingu allüksus"), staTooleping});
  items.push_back({QStringLiteral("Allüksus jääb määramata"), staNone});
  return items;
}

QString TasuliikPlaceholder(TSynthesisResult reegel) {
  switch (reegel) {
    case srPlannedItem:
      return QStringLiteral("<Planeeringu tasuliik>");
    case srLogItem:
      return QStringLiteral("<Logi tasuliik>");
    default:
      return {};
  }
}

QString AllyksusPlaceholder(TSynthesisAllyksus reegel) {
  switch (reegel) {
    case staPlannedItem:
      return QStringLiteral("<Planeeringu allüksus>");
    case staLogItem:
      return QStringLiteral("<Logi allüksus>");
    case staTooleping:
      return QStringLiteral("<Töölepingu allüksus>");
    default:
      return {};
  }
}

// With neither box checked the result is an empty set, not a set holding srNone.
TSynthesisResults AnalyytikaReegel(bool plan, bool log) {
  TSynthesisResults r;
  if (plan) r.insert(srPlannedItem);
  if (log) r.insert(srLogItem);
  return r;
}

QString OffsetText(std::int32_t minutes) {
  // Division truncates toward zero, so -30 / 60 is 0 and would lose its minus. From -60 down the
  // quotient is negative and brings its own sign, as in "-1:00".
  const QString sign = minutes < 0 && minutes > -60 ? QStringLiteral("-") : QString();
  // The remainder of a negative number is negative too, so abs keeps a second minus from appearing
  // after the colon.
  return sign + QStringLiteral("%1:%2").arg(minutes / 60).arg(std::abs(minutes % 60), 2, 10, QLatin1Char('0'));
}

std::int32_t OffsetMinutes(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() ? 0 : ParseTimeToMinutes(t);
}

TOffsetKey OffsetKeyPress(const QString& text, const QString& selected, int cursor, QChar typed) {
  TOffsetKey k;
  // Keys without a printable character, such as control keys, leave here with Passes still true,
  // so the edit handles them itself.
  if (!typed.isPrint() || typed.isDigit() || typed == u'+' || typed == u'-' || typed == u':') return k;
  k.Passes = false;
  // Tested before the caret case, because in an empty text the caret is also at the end and the
  // result would be ":00" without an hour.
  if (text.isEmpty() || selected == text) {
    k.Text = QStringLiteral("+0:00");
    // In "+0:00" index 3 is the first digit after the colon, so the next digit typed replaces it.
    k.SelStart = 3;
    k.SelLength = 1;
  } else if (cursor == text.size() && selected.isEmpty()) {
    k.Text = text + QStringLiteral(":00");
    // Skips the added colon: "5" becomes "5:00" with the selection starting at 2.
    k.SelStart = static_cast<int>(text.size()) + 1;
    k.SelLength = 1;
  } else {
    // The caret is inside the text or a part is selected. Text stays empty here, so the caller
    // must look at InsertColon before using it.
    k.InsertColon = true;
  }
  return k;
}

void TSplitRuleState::WriteTo(const vix::opf::IBaseBO& bo, const IBOCalcVariable& calcVar) const {
  if (const auto set = std::dynamic_pointer_cast<TBOGrSynthesisRule>(bo)) WriteTo(*set, calcVar);
}

std::optional<TSplitRuleValues> SplitRuleValuesOf(const vix::opf::IBaseBO& bo) {
  const auto set = std::dynamic_pointer_cast<TBOGrSynthesisRule>(bo);
  if (!set) return std::nullopt;
  return TSplitRuleValues{TSplitRuleState::Of(*set), set->SplitCalcVar()};
}

// Shares ownership of the rule set, which therefore lives at least as long as this object. A
// failed cast leaves set_ null, and the methods test for that.
TSynthesisRuleSetEdit::TSynthesisRuleSetEdit(const vix::opf::IBaseBO& bo)
    : set_(std::dynamic_pointer_cast<TBOGrSynthesisRule>(bo)) {}

// Row i belongs to the rule at index i, so a selected row number can be passed to Rule as it is.
std::vector<TSynthesisRuleSetEdit::TRow> TSynthesisRuleSetEdit::Rows() const {
  std::vector<TRow> rows;
  if (!set_) return rows;
  const auto rules = set_->Reeglid();
  for (int i = 0; i < rules->GetCount(); ++i) {
    const auto rule = rules->GetItem(i);
    rows.push_back({QString::number(rule->zOrder()), rule->GetCaption()});
  }
  return rows;
}

vix::opf::IBaseBO TSynthesisRuleSetEdit::Rule(int index) const {
  if (!set_) return nullptr;
  const auto rules = set_->Reeglid();
  return index >= 0 && index < rules->GetCount() ? rules->GetItem(index) : nullptr;
}

int TSynthesisRuleSetEdit::IndexOf(const vix::opf::IBaseBO& rule) const {
  const auto matchRule = std::dynamic_pointer_cast<TBOMergeMatchRule>(rule);
  return set_ && matchRule ? set_->Reeglid()->IndexOf(matchRule) : -1;
}

// The rule knows its set but the set does not list it yet, so dropping the pointer leaves the
// set's rules unchanged. AppendMatchRule sets owner and number again from the count at that time.
vix::opf::IBaseBO TSynthesisRuleSetEdit::NewRule(vix::opf::IOPF& dm) const {
  if (!set_) return nullptr;
  auto rule = vix::opf::NewBOOf<TBOMergeMatchRule>(dm);
  if (!rule) return nullptr;
  rule->SetOwner(set_);
  rule->zOrder.Set(set_->Reeglid()->GetCount() + 1);
  return rule;
}

vix::opf::IBaseBO TSynthesisRuleSetEdit::CloneRule(const vix::opf::IBaseBO& rule) const {
  if (!set_ || !rule) return nullptr;
  auto copy = std::dynamic_pointer_cast<TBOMergeMatchRule>(rule->Clone());
  if (!copy) return nullptr;
  copy->SetOwner(set_);
  // The copy is numbered after the last rule instead of keeping its source's place: cloning the
  // first of three gives 4.
  copy->zOrder.Set(set_->Reeglid()->GetCount() + 1);
  return copy;
}

void TSynthesisRuleSetEdit::Append(const vix::opf::IBaseBO& rule) const {
  if (set_) AppendMatchRule(*set_, std::dynamic_pointer_cast<TBOMergeMatchRule>(rule));
}

void TSynthesisRuleSetEdit::Delete(const vix::opf::IBaseBO& rule) const {
  if (set_) DeleteMatchRule(*set_, std::dynamic_pointer_cast<TBOMergeMatchRule>(rule));
}

bool TSynthesisRuleSetEdit::Move(const vix::opf::IBaseBO& rule, bool later) const {
  return set_ && MoveMatchRule(*set_, std::dynamic_pointer_cast<TBOMergeMatchRule>(rule), later);
}

QString TSynthesisRuleSetEdit::SplitRuleText() const { return set_ ? set_->GetSplitRuleText() : QString(); }

// Without a rule set the answer is nmsrIgnore, for which NoMatchTooApplies is false.
int TSynthesisRuleSetEdit::NoMatchRule() const { return set_ ? static_cast<int>(set_->NoMatchRule()) : nmsrIgnore; }

vix::opf::IBaseBO TSynthesisRuleSetEdit::NoMatchToo() const { return set_ ? set_->NoMatchToo() : nullptr; }

// When the rule takes no template, the one already stored is left as it is rather than cleared.
// When it does, a `too` of another class casts to null, and null is stored.
void TSynthesisRuleSetEdit::SetNoMatch(int noMatchRule, const vix::opf::IBaseBO& too) const {
  if (!set_) return;
  set_->NoMatchRule.Set(static_cast<TNoMatchSynthesisRule>(noMatchRule));
  if (NoMatchTooApplies(noMatchRule)) set_->NoMatchToo.Set(std::dynamic_pointer_cast<TBOSynteesitavTooNoMatch>(too));
}

vix::opf::IBaseBO NewNoMatchToo(vix::opf::IOPF& dm) { return vix::opf::NewBOOf<TBOSynteesitavTooNoMatch>(dm); }

std::optional<TMatchRuleValues> MatchRuleValuesOf(const vix::opf::IBaseBO& bo) {
  const auto rule = std::dynamic_pointer_cast<TBOMergeMatchRule>(bo);
  if (!rule) return std::nullopt;
  TMatchRuleValues values;
  values.LogiCalcVar = rule->LogiCalcVar();
  values.PlanCalcVar = rule->PlanCalcVar();
  values.SynteesiReegel = static_cast<int>(rule->SynteesiReegel());
  values.Vaartus = rule->Vaartus();
  values.Yhik = static_cast<int>(rule->Yhik());
  const auto tood = rule->Tood();
  // Collects pointers to the templates themselves. Adding to or removing from this vector leaves
  // the rule alone, but a change made to a template is made to the rule's own object.
  for (int i = 0; i < tood->GetCount(); ++i) values.Tood.push_back(tood->GetItem(i));
  return values;
}

// `values` must carry the complete template list, since templates missing from Tood are removed
// from the rule; an empty Tood removes them all.
void SetMatchRuleValues(const vix::opf::IBaseBO& bo, const TMatchRuleValues& values) {
  const auto rule = std::dynamic_pointer_cast<TBOMergeMatchRule>(bo);
  if (!rule) return;
  rule->PlanCalcVar.Set(values.PlanCalcVar);
  rule->LogiCalcVar.Set(values.LogiCalcVar);
  rule->Vaartus.Set(values.Vaartus);
  if (values.SynteesiReegel >= 0) rule->SynteesiReegel.Set(static_cast<TSynthesisResult>(values.SynteesiReegel));
  if (values.Yhik >= 0) rule->Yhik.Set(static_cast<TMergeMatchRuleUnit>(values.Yhik));
  std::vector<IBOSynteesitavToo> tood;
  // Entries that are not activity templates of a match rule are dropped here, which also keeps
  // null pointers out of SetMatchRuleTemplates.
  for (const vix::opf::IBaseBO& too : values.Tood)
    if (auto template_ = std::dynamic_pointer_cast<TBOSynteesitavToo>(too)) tood.push_back(std::move(template_));
  SetMatchRuleTemplates(*rule, tood);
}

bool IsMatchRule(const vix::opf::IBaseBO& bo) { return std::dynamic_pointer_cast<TBOMergeMatchRule>(bo) != nullptr; }

// The template is not added to the rule's list; it joins when SetMatchRuleValues is given it in
// Tood, and is then numbered afresh by its position there.
vix::opf::IBaseBO NewMatchRuleToo(const vix::opf::IBaseBO& rule, vix::opf::IOPF& dm, int zOrder) {
  const auto owner = std::dynamic_pointer_cast<TBOMergeMatchRule>(rule);
  if (!owner) return nullptr;
  auto too = vix::opf::NewBOOf<TBOSynteesitavToo>(dm);
  if (!too) return nullptr;
  too->SetOwner(owner);
  too->zOrder.Set(zOrder);
  return too;
}

// Anything that is not a no-match template, null included, is answered with the match rule
// template's class.
int TemplateClassId(const vix::opf::IBaseBO& bo) {
  return std::dynamic_pointer_cast<TBOSynteesitavTooNoMatch>(bo) ? cid::IBOSynteesitavTooNoMatch
                                                                 : cid::IBOSynteesitavToo;
}

std::optional<TTemplateValues> TemplateValuesOf(const vix::opf::IBaseBO& bo) {
  // Casts to the base class, so that templates of a match rule and the no-match template are read
  // by the same code.
  const auto too = std::dynamic_pointer_cast<TBaseSynteesitavTooBO>(bo);
  if (!too) return std::nullopt;
  TTemplateValues values;
  values.Tooliik = too->Tooliik();
  values.TasuliikReegel = static_cast<int>(too->TasuliikReegel());
  values.AllyksusReegel = static_cast<int>(too->AllyksusReegel());
  // The object is passed on just for the custom rule; under another rule the edit shows a
  // placeholder or nothing.
  values.Tasuliik = values.TasuliikReegel == srCustomItem ? too->Tasuliik() : nullptr;
  values.Allyksus = values.AllyksusReegel == staCustomItem ? too->Allyksus() : nullptr;
  values.AlgHetk = too->AlgHetk();
  values.AlgMinut = too->AlgMinut();
  values.LopHetkeLiik = too->LopHetkeLiik();
  // One int holds either of two enums, so LopValue has a meaning only together with LopHetkeLiik.
  values.LopValue = too->LopHetkeLiik() == lhlKestus ? int(too->LopKestus()) : int(too->LopHetk());
  values.LopMinut = too->LopMinut();
  values.LopHetkCalcVar = too->LopHetkCalcVar();
  values.AnalyytikaReegel = too->AnalyytikaReegel();
  return values;
}

void SetTemplateValues(const vix::opf::IBaseBO& bo, const TTemplateValues& values) {
  const auto too = std::dynamic_pointer_cast<TBaseSynteesitavTooBO>(bo);
  if (!too) return;
  too->Tooliik.Set(values.Tooliik);
  too->SetTasuliikReegel(static_cast<TSynthesisResult>(values.TasuliikReegel));
  too->SetAllyksusReegel(static_cast<TSynthesisAllyksus>(values.AllyksusReegel));
  // Under another rule `values` holds no pay type of its own, so the object is not written from
  // here.
  if (values.TasuliikReegel == srCustomItem) too->Tasuliik.Set(values.Tasuliik);
  if (values.AllyksusReegel == staCustomItem) too->Allyksus.Set(values.Allyksus);
  if (values.AlgHetk) too->AlgHetk.Set(*values.AlgHetk);
  too->AlgMinut.Set(values.AlgMinut);
  // Without a kind of end, LopValue is ignored too, since the kind decides which enum it is cast
  // to and which field receives it. The field of the other kind is not written.
  if (values.LopHetkeLiik) {
    too->LopHetkeLiik.Set(*values.LopHetkeLiik);
    if (values.LopValue) {
      if (*values.LopHetkeLiik == lhlKestus)
        too->LopKestus.Set(static_cast<TSynteesitavKesus>(*values.LopValue));
      else
        too->LopHetk.Set(static_cast<TAjavahemikuPunkt>(*values.LopValue));
    }
  }
  too->LopMinut.Set(values.LopMinut);
  too->LopHetkCalcVar.Set(values.LopHetkCalcVar);
  too->AnalyytikaReegel.Set(values.AnalyytikaReegel);
}

// Hands out the template's own analytics object, not a copy, so changes to it do not wait for
// SetTemplateValues.
std::shared_ptr<TTooHItemAnalyytika> TemplateAnalytics(const vix::opf::IBaseBO& bo) {
  const auto too = std::dynamic_pointer_cast<TBaseSynteesitavTooBO>(bo);
  return too ? too->Analyytika() : nullptr;
}

QString TemplatePointCaption(TAjavahemikuPunkt point) { return AjavahemikuPunktCaption(point).toString(); }

QString TemplateDurationCaption(TSynteesitavKesus duration) { return SynteesitavKestusCaption(duration).toString(); }

}  // namespace qor
