/*
 * Breaks the focused sum of a schedule owner down into a tree of analysis levels and sorts that
 * tree. Refresh copies the focus out of the callbacks into members; Refresh, a new level order and
 * loaded settings all end in Rebuild, which works from those members. Rebuild gets the
 * combinations from the subclass's BuildTree and passes the nodes it walks to the subclass's
 * Evaluate, which fills the texts and sort keys or hides the node. Sorting rearranges the finished
 * tree in place and lasts until the next rebuild.
 */
#include "views/monthdetails/subdanaltree.h"

#include <algorithm>

#include "lib/exception.h"
#include "lib/format.h"
#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/strconstee.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "schedule/analkombinatsioonielemendid.h"
#include "schedule/analyyslevels.h"
#include "schedule/lisatasudesumma.h"
#include "schedule/tootunnid.h"
#include "schedule/userrights.h"
#include "views/reports/repparamcontrols.h"

namespace qor {

namespace {

// Both panes write their level order under this one key, so each needs a store of its own to keep
// a different order.
const QString kLevelsKey = QStringLiteral("LevelsOrderBy");
const QString kColSKey = QStringLiteral("ColS");
const QString kColTKey = QStringLiteral("ColT");

// The weekday of a weekday node (1 Monday .. 7 Sunday); 0 for any other node.
int WeekdayOf(const TAnalTreeNode& node) {
  if (node.Level != gaiNadalapaev) return 0;
  const auto* day = dynamic_cast<const TAnalyytikaKombinatsioonNadalapaev*>(node.Element.get());
  return day ? day->GetValue() : 0;
}

// Returns a negative, zero or positive number, always in ascending sense; SortNodes applies the
// direction. Column c > 0 reads Keys[c - 1], because column 0 has only a text, and a missing key
// counts as 0. The caller must pass a column of 0 or more.
int Compare(const TAnalTreeNode& a, const TAnalTreeNode& b, int column) {
  if (column == 0) {
    if (a.Level == gaiNadalapaev && b.Level == gaiNadalapaev) return WeekdayOf(a) - WeekdayOf(b);
    return QString::compare(a.Texts.value(0), b.Texts.value(0), Qt::CaseInsensitive);
  }
  const auto at = static_cast<std::size_t>(column - 1);
  const std::int64_t x = at < a.Keys.size() ? a.Keys[at] : 0;
  const std::int64_t y = at < b.Keys.size() ? b.Keys[at] : 0;
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Only the low seven bits select the kind: 0x83 and 0x03 both give 3.
TCalcVarKind KindOf(TBOCalcVar& variable) { return static_cast<TCalcVarKind>(variable.Liik() & 0x7F); }

}  // namespace

// -- TBaseAnalTreeModel ----------------------------------------------------------------------

TBaseAnalTreeModel::TBaseAnalTreeModel(TGrAnalyytikaItems allowed, vix::lib::TTimeFormatKind timeFormat)
    : allowed_(allowed), timeFormat_(timeFormat) {}

TBaseAnalTreeModel::~TBaseAnalTreeModel() = default;

QString TBaseAnalTreeModel::OrderText() const {
  const QStringList captions = AnalyticsLevelCaptions();
  QStringList shown;
  for (TGrAnalyytikaItem level : levels_) shown << captions.value(level);
  return shown.join(QStringLiteral(" » "));
}

// The indent grows before each further line, so levels A, B, C give "A", then " » B" after three
// blanks, then " » C" after six.
QString TBaseAnalTreeModel::OrderHint() const {
  const QStringList captions = AnalyticsLevelCaptions();
  QStringList lines;
  QString indent;
  for (TGrAnalyytikaItem level : levels_) {
    if (lines.isEmpty()) {
      lines << captions.value(level);
    } else {
      indent += QStringLiteral("   ");
      lines << indent + QStringLiteral(" » ") + captions.value(level);
    }
  }
  return lines.join(QLatin1Char('\n'));
}

// Filters into a new list, keeping the first of any repeats: A, B, A becomes A, B. The order is
// written before the rebuild, so it is already stored if a computation in Rebuild throws.
void TBaseAnalTreeModel::SetLevels(const TOrderOfGrAnalyysLevels& levels) {
  TOrderOfGrAnalyysLevels kept;
  for (TGrAnalyytikaItem level : levels)
    if (level != gaiNone && allowed_.contains(level) && std::find(kept.begin(), kept.end(), level) == kept.end())
      kept.push_back(level);
  levels_ = std::move(kept);
  if (store_) store_->SetInteger(kLevelsKey, static_cast<std::int32_t>(PackAnalyticsLevels(levels_)));
  Rebuild();
}

bool TBaseAnalTreeModel::ChooseOrder(const TOrderPicker& pick) {
  // Indexed by level number. The loop starts at 1, so entry 0 stays false and is not offered.
  std::vector<bool> candidates(strGrAnalyytikaItem.size(), false);
  for (std::size_t i = 1; i < candidates.size(); ++i) candidates[i] = allowed_.contains(TGrAnalyytikaItem(i));
  std::vector<std::uint8_t> ordered(levels_.begin(), levels_.end());
  // `ordered` goes in as the current order and comes back as the chosen one. Without a picker, or
  // when it returns false, the levels and the store stay untouched.
  if (!pick || !pick(candidates, ordered, AnalyticsLevelCaptions())) return false;
  TOrderOfGrAnalyysLevels levels;
  for (std::uint8_t level : ordered) levels.push_back(static_cast<TGrAnalyytikaItem>(level));
  SetLevels(levels);
  return true;
}

void TBaseAnalTreeModel::LoadSettings(const vix::lib::ISetupStore& store) {
  TOrderOfGrAnalyysLevels levels;
  // 0 doubles as "nothing stored" and leaves the order empty, which makes Rebuild show no nodes.
  const std::int32_t packed = store.GetInteger(kLevelsKey, 0);
  if (packed != 0) try {
      levels = UnpackAnalyticsLevels(static_cast<std::uint32_t>(packed));
    } catch (const vix::Exception&) {
      levels.clear();  // a damaged value: no order until the user chooses one
    }
  // Unlike SetLevels, this does not write the filtered order back, so loading leaves the store as
  // it was.
  levels_.clear();
  for (TGrAnalyytikaItem level : levels)
    if (allowed_.contains(level)) levels_.push_back(level);
  Rebuild();
}

void TBaseAnalTreeModel::SaveSettings(vix::lib::ISetupStore& store) const {
  store.SetInteger(kLevelsKey, static_cast<std::int32_t>(PackAnalyticsLevels(levels_)));
}

void TBaseAnalTreeModel::Refresh(const TSubDetailsCallbacks& callbacks) {
  owner_ = callbacks.FocusedGraafikugaObjekt();
  // Without a shown month both days stay NoDate, and Rebuild then stops at an empty tree.
  firstDay_ = lastDay_ = vix::NoDate;
  if (const auto month = callbacks.ShownMonth()) {
    firstDay_ = vix::lib::EncodeDate(month->first, month->second, 1);
    lastDay_ = vix::lib::EncodeDate(month->first, month->second, vix::lib::DaysInMonth(month->first, month->second));
  }
  calcVar_ = callbacks.FocusedCalcVar();
  hourKind_ = callbacks.FocusedHourKind();
  Rebuild();
}

// The sort column is reset because new nodes come in the order of the combinations, but
// descending_ survives: the first sort afterwards uses the last direction.
void TBaseAnalTreeModel::Rebuild() {
  roots_.clear();
  sortColumn_ = -1;
  if (!owner_ || firstDay_ == vix::NoDate || !calcVar_ || levels_.empty()) return;
  const IAnalyytikaKombinatsioonidPtr tree = BuildTree();
  if (!tree) return;
  tree->NormalizeItems();
  // Nodes are collected in a local list and moved over at the end, so an exception half way leaves
  // roots_ empty and not partly filled.
  std::vector<TAnalTreeNode> roots;
  for (int i = 0; i < tree->GetCount(); ++i) AddNodes(tree->GetItem(i), roots);
  roots_ = std::move(roots);
}

// Depth first: the node is evaluated before its children, so a hidden node costs no evaluation of
// its subtree. It is moved into the parent's list only once its own children are complete.
void TBaseAnalTreeModel::AddNodes(const IBaseAnalyytikaKombinatsiooniElementPtr& element,
                                  std::vector<TAnalTreeNode>& into) {
  TAnalTreeNode node;
  node.Element = element;
  node.Level = element->GetLevel();
  if (!Evaluate(node)) return;
  for (int i = 0; i < element->GetCount(); ++i) AddNodes(element->GetItem(i), node.Children);
  into.push_back(std::move(node));
}

int TBaseAnalTreeModel::NodeCount() const {
  // A named std::function, captured by reference, lets the lambda call itself. Two roots, one of
  // them with three children, count as 5.
  const std::function<int(const std::vector<TAnalTreeNode>&)> count = [&](const std::vector<TAnalTreeNode>& nodes) {
    int n = 0;
    for (const TAnalTreeNode& node : nodes) n += 1 + count(node.Children);
    return n;
  };
  return count(roots_);
}

// With descending_ false at first, sorting by column 1 gives ascending, column 1 again descending,
// and column 2 after that is still descending. A column out of range changes nothing.
void TBaseAnalTreeModel::SortBy(int column) {
  if (column < 0 || column >= ColumnCount()) return;
  if (column == sortColumn_) descending_ = !descending_;
  sortColumn_ = column;
  SortNodes(roots_);
}

void TBaseAnalTreeModel::SortNodes(std::vector<TAnalTreeNode>& nodes) const {
  // Testing c > 0 for descending, instead of negating the ascending test, keeps the ordering
  // strict, as std::stable_sort requires. Nodes that compare equal keep their previous order in
  // both directions.
  std::stable_sort(nodes.begin(), nodes.end(), [this](const TAnalTreeNode& a, const TAnalTreeNode& b) {
    const int c = Compare(a, b, sortColumn_);
    return descending_ ? c > 0 : c < 0;
  });
  for (TAnalTreeNode& node : nodes) SortNodes(node.Children);
}

QString TBaseAnalTreeModel::MinutesText(int minutes) const {
  return minutes == 0 ? QString() : vix::lib::MinutesToText(minutes, timeFormat_);
}

// -- TSubDSumTooHModel -----------------------------------------------------------------------

IAnalyytikaKombinatsioonidPtr TSubDSumTooHModel::BuildTree() {
  return owner_->GetAnalyytikaKombinatsioonid(firstDay_, lastDay_, Levels(), nullptr);
}

// The matcher limits the calculation to the node's combination within the month. A node without
// hours or with a zero result is hidden along with everything below it.
bool TSubDSumTooHModel::Evaluate(TAnalTreeNode& node) {
  TCalcVariable calc(calcVar_);
  const ITootajaFilterMatcherPtr matcher = node.Element->GetMatcher();
  switch (KindOf(*calcVar_)) {
    case cvkMinutes:
    case cvkLuusH: {
      const ITootunnid hours = calc.GetElemendiTundideSumma(*owner_, firstDay_, lastDay_, matcher);
      if (!hours) return false;
      // With an hour kind focused, a combination that has only hours of other kinds gives 0 here
      // and disappears.
      const int minutes = hourKind_ ? hours->GetMinutid(hourKind_) : hours->GetKokku();
      if (minutes == 0) return false;
      node.Texts = {node.Element->GetText(), MinutesText(minutes)};
      node.Keys = {hours->GetKokku()};
      return true;
    }
    case cvkItemCount:
    case cvkRootCount:
    case cvkDateCount: {
      const int count = calc.GetValue(*owner_, firstDay_, lastDay_, matcher);
      if (count == 0) return false;
      node.Texts = {node.Element->GetText(), QString::number(count)};
      node.Keys = {count};
      return true;
    }
    default:
      return false;  // no breakdown of other kinds here
  }
}

// -- TSubDLTasuModel -------------------------------------------------------------------------

QStringList TSubDLTasuModel::ColumnCaptions() const {
  return {QString(), QStringLiteral("Summa"), QStringLiteral("Tunnid")};
}

// Column 0, like any number other than 1 and 2, counts as shown.
bool TSubDLTasuModel::ColumnShown(int column) const { return column == 1 ? showSumma_ : column != 2 || showTunnid_; }

// Changes only the flag and its key; the tree is not rebuilt, since Evaluate fills all three texts
// whether or not a column is shown.
void TSubDLTasuModel::SetColumnShown(int column, bool shown) {
  if (column != 1 && column != 2) return;
  (column == 1 ? showSumma_ : showTunnid_) = shown;
  if (store_) store_->SetBoolean(column == 1 ? kColSKey : kColTKey, shown);
}

// The flags are read first because the base method ends in a rebuild that may throw.
void TSubDLTasuModel::LoadSettings(const vix::lib::ISetupStore& store) {
  showSumma_ = store.GetBoolean(kColSKey, true);
  showTunnid_ = store.GetBoolean(kColTKey, true);
  TBaseAnalTreeModel::LoadSettings(store);
}

void TSubDLTasuModel::SaveSettings(vix::lib::ISetupStore& store) const {
  TBaseAnalTreeModel::SaveSettings(store);
  store.SetBoolean(kColSKey, showSumma_);
  store.SetBoolean(kColTKey, showTunnid_);
}

IAnalyytikaKombinatsioonidPtr TSubDLTasuModel::BuildTree() {
  return owner_->GetLisatasuKombinatsioonid(firstDay_, lastDay_, Levels(), nullptr);
}

bool TSubDLTasuModel::Evaluate(TAnalTreeNode& node) {
  TCalcVariable calc(calcVar_);
  const ILisatasudeSumma sums = calc.GetLisatasudeSummad(*owner_, firstDay_, lastDay_, node.Element->GetMatcher());
  if (!sums) return false;
  const vix::Currency amount = sums->GetSummaKokku();
  const int minutes = sums->GetMinutidKokku();
  // Either value alone keeps the node: an amount without minutes is shown with an empty minutes
  // text.
  if (amount.raw == 0 && minutes == 0) return false;
  // raw counts units of 1/Scale, so a raw value of one and a half times Scale becomes 1.5.
  const double value = static_cast<double>(amount.raw) / static_cast<double>(vix::Currency::Scale);
  node.Texts = {node.Element->GetText(), vix::lib::Format(QStringLiteral("%g"), value), MinutesText(minutes)};
  node.Keys = {amount.raw / vix::Currency::Scale, minutes};
  return true;
}

// Throws both when nobody is logged in and when the current user is not a TBOSysUser, as the cast
// gives null in either case.
TGrAnalyytikaItems AllowedAnalysisLevelsOfCurrentUser(vix::opf::IOPF& dm) {
  auto user = std::dynamic_pointer_cast<TBOSysUser>(dm.GetCurrentUser());
  if (!user) throw vix::Exception(QStringLiteral("No current user"));
  return RightsOf(*user).AllowedAnalysisItems();
}

}  // namespace qor
