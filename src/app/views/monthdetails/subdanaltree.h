#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "lib/timefmt.h"
#include "lib/types.h"
#include "opf/dm.h"
#include "schedule/analyytikakombinatsioonid.h"
#include "schedule/calcvar.h"
#include "schedule/userrights.h"
#include "views/monthdetails/subdetailscallbacks.h"

namespace vix::lib {
class ISetupStore;
}

// The analysis panes under the details panel's "Summad" list: the focused sum of the
// focused record broken down by a user-ordered list of analysis levels (subunit, pay type,
// work type, weekday, analytics). A pane's model builds the combination tree of the shown
// month, gives each node its texts and sort values, hides the nodes without a value, sorts
// by a column and keeps the level order ("LevelsOrderBy", packed by PackAnalyticsLevels) in
// the pane's settings store, written as soon as it changes.
namespace qor {

// One shown node: a combination, its texts (one per column) and the sort values of the
// columns after the first (Keys[c - 1] for column c).
struct TAnalTreeNode {
  IBaseAnalyytikaKombinatsiooniElementPtr Element;
  TGrAnalyytikaItem Level = gaiNone;
  QStringList Texts;
  std::vector<std::int64_t> Keys;
  std::vector<TAnalTreeNode> Children;
};

// What both analysis panes share: the level order, the rebuild and the sorting.
class TBaseAnalTreeModel {
 public:
  // `allowed` the levels the pane offers; `timeFormat` the user's time format of minutes.
  TBaseAnalTreeModel(TGrAnalyytikaItems allowed, vix::lib::TTimeFormatKind timeFormat);
  TBaseAnalTreeModel(const TBaseAnalTreeModel&) = delete;
  TBaseAnalTreeModel& operator=(const TBaseAnalTreeModel&) = delete;
  virtual ~TBaseAnalTreeModel();

  virtual int ColumnCount() const = 0;
  virtual QStringList ColumnCaptions() const = 0;
  TGrAnalyytikaItems AllowedLevels() const { return allowed_; }
  // The time format of the texts the next rebuild makes (the user's options change it).
  void SetTimeFormat(vix::lib::TTimeFormatKind timeFormat) { timeFormat_ = timeFormat; }

  // The level order, top first; the captions joined by " » "; the hint: one level per
  // line, each further line three blanks deeper than the one before and starting " » ".
  const TOrderOfGrAnalyysLevels& Levels() const { return levels_; }
  QString OrderText() const;
  QString OrderHint() const;
  // Takes the order (levels the pane does not offer and repeats are dropped), writes it to
  // "LevelsOrderBy" of the attached store at once and rebuilds.
  void SetLevels(const TOrderOfGrAnalyysLevels& levels);
  // The ordered chooser over the allowed levels with their captions, the current order
  // preselected: true and the new order taken (SetLevels) on OK.
  using TOrderPicker = std::function<bool(const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered,
                                          const QStringList& captions)>;
  bool ChooseOrder(const TOrderPicker& pick);

  // The pane's settings store, where changes are written at once (nullptr: not written).
  void AttachStore(std::shared_ptr<vix::lib::ISetupStore> store) { store_ = std::move(store); }
  // Reads the pane's keys and rebuilds. A stored order that cannot be read, or levels the
  // pane does not offer, are left out.
  virtual void LoadSettings(const vix::lib::ISetupStore& store);
  virtual void SaveSettings(vix::lib::ISetupStore& store) const;

  // Takes the focused schedule owner, the shown month's bounds, the focused variable and
  // hour kind from the panel, and rebuilds.
  void Refresh(const TSubDetailsCallbacks& callbacks);
  // Empties the tree and forgets the sort column; then, with an owner, a month, a variable
  // and at least one level, builds the combinations and keeps the nodes with a value.
  // Errors of the computations pass on and leave the tree empty.
  void Rebuild();
  const std::vector<TAnalTreeNode>& Roots() const { return roots_; }
  // The number of shown nodes at every depth.
  int NodeCount() const;

  // Sorts every node's children by `column`: the sort column again reverses the direction,
  // another keeps it (ascending at first). Column 0 compares weekday nodes by their weekday
  // number (Monday first) and other nodes by their texts without regard to case; the other
  // columns by their values.
  void SortBy(int column);
  int SortColumn() const { return sortColumn_; }
  bool Descending() const { return descending_; }

 protected:
  // The combination tree of the month (nullptr: none).
  virtual IAnalyytikaKombinatsioonidPtr BuildTree() = 0;
  // Fills the node's texts and keys from its combination; false hides it (and its subtree).
  virtual bool Evaluate(TAnalTreeNode& node) = 0;
  // Minutes in the user's time format, empty for 0.
  QString MinutesText(int minutes) const;

  IGraafikugaObjektPtr owner_;
  vix::TIntDate firstDay_ = vix::NoDate, lastDay_ = vix::NoDate;
  IBOCalcVariable calcVar_;
  IBOTootundideLiik hourKind_;
  std::shared_ptr<vix::lib::ISetupStore> store_;

 private:
  void AddNodes(const IBaseAnalyytikaKombinatsiooniElementPtr& element, std::vector<TAnalTreeNode>& into);
  void SortNodes(std::vector<TAnalTreeNode>& nodes) const;

  TGrAnalyytikaItems allowed_;
  vix::lib::TTimeFormatKind timeFormat_;
  TOrderOfGrAnalyysLevels levels_;
  std::vector<TAnalTreeNode> roots_;
  int sortColumn_ = -1;
  bool descending_ = false;
};

// The worked-hours pane: the schedule items' combinations; for worked hours and downtime
// the minutes of the focused hour kind (all kinds without one) of the variable's hours
// within the combination, for the three counts the variable's count; sorted by the total
// minutes or the count.
class TSubDSumTooHModel : public TBaseAnalTreeModel {
 public:
  using TBaseAnalTreeModel::TBaseAnalTreeModel;
  int ColumnCount() const override { return 2; }
  QStringList ColumnCaptions() const override { return {QString(), QString()}; }

 protected:
  IAnalyytikaKombinatsioonidPtr BuildTree() override;
  bool Evaluate(TAnalTreeNode& node) override;
};

// The extra-pay pane: the extra pays' combinations (no work-type level: set 1006), the
// amount ("%g") and the minutes of the variable's extra pays within each; "Summa" and
// "Tunnid" shown as "ColS" and "ColT" say (both on at first), each written at once.
class TSubDLTasuModel : public TBaseAnalTreeModel {
 public:
  // The levels the pane offers: every level but gaiNone and gaiTooliik.
  static constexpr TGrAnalyytikaItems kLevels{1006};
  explicit TSubDLTasuModel(vix::lib::TTimeFormatKind timeFormat) : TBaseAnalTreeModel(kLevels, timeFormat) {}
  int ColumnCount() const override { return 3; }
  QStringList ColumnCaptions() const override;

  // Column 1 "Summa" or 2 "Tunnid": shown or not; setting writes its key at once.
  bool ColumnShown(int column) const;
  void SetColumnShown(int column, bool shown);

  void LoadSettings(const vix::lib::ISetupStore& store) override;
  void SaveSettings(vix::lib::ISetupStore& store) const override;

 protected:
  IAnalyytikaKombinatsioonidPtr BuildTree() override;
  bool Evaluate(TAnalTreeNode& node) override;

 private:
  bool showSumma_ = true, showTunnid_ = true;
};

// The analysis levels the logged-in user of `dm` may group by. Raises vix::Exception "No
// current user" without one.
TGrAnalyytikaItems AllowedAnalysisLevelsOfCurrentUser(vix::opf::IOPF& dm);

}  // namespace qor
