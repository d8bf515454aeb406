/*
 * Holds the state behind the month grid: the month, view, day-cell mode, focused cell and the data
 * source that feeds the rows. A change of view or month runs through ApplyView into BuildView,
 * which stores the old layout, picks the source, builds the bands and lays the stored layout, sort
 * and open groups over them. Larger changes run inside ChangeGrid, which joins nested changes into
 * one, finds the focused cell again and only then calls the owner's hooks. Code running inside
 * such a change must therefore not count on those hooks having been called yet.
 */
#include "views/month/kuugraafikwndmodel.h"

#include <QFile>

#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/boeripaev.h"
#include "model/bokalender.h"
#include "model/botnhmeetod.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grplaan.h"
#include "schedule/scheduleinternal.h"
#include "schedule/userrights.h"

namespace qor {

namespace {

// Answers null only for an unknown id; other errors pass on. The model works without a calendar:
// day types then fall back to ptToopaev.
std::shared_ptr<TBOKalender> FindCalendar(vix::opf::IOPF& dm, vix::TBOID id) {
  try {
    std::shared_ptr<TBOKalender> calendar = vix::opf::GetBOOf<TBOKalender>(dm, id);
    if (calendar) calendar->Name();  // loads it: an identity without a row raises here
    return calendar;
  } catch (const vix::opf::EOPFErrorUnknownBOID&) {
    return nullptr;
  }
}

TGridColors Colors(std::int32_t text, std::int32_t back) { return TGridColors{text, back}; }

}  // namespace

TKuuGraafikWndModel::TKuuGraafikWndModel(vix::opf::IOPF& dm, std::shared_ptr<TBOSysSetup> setup)
    : dm_(dm), setup_(std::move(setup)), user_(std::dynamic_pointer_cast<TBOSysUser>(dm.GetCurrentUser())) {
  if (!user_) throw vix::Exception(QStringLiteral("No current user"));
  calendar_ = FindCalendar(dm_, 1);
  const TUserRights rights = RightsOf(*user_);
  menus_ =
      BuildKuuGraafikMenus(rights.GraafikuSisestamine(), rights.LisatasudeSisestamine(), rights.PlaaniKinnitamine());
  grid_.EmptyText = kEmptyText.toString();
  schedules_ = std::make_unique<TGraafikuteListDataSource>(dm_);
  schedules_->OnGetSumList = [this](TGraafikuVaade view) { return GetSumList(view); };
  current_ = schedules_.get();
  grid_.SetSource(current_);
  // Selected ranges are row and column numbers, which mean nothing after a reset. ShowFoundCells
  // fills them in again once the cells are found.
  QObject::connect(&grid_, &QAbstractItemModel::modelReset, [this] { selection_.clear(); });
  // Set after the first SetSource, so attaching the initial source does not run GridWasReset on a
  // half-built model.
  grid_.OnReset = [this] { GridWasReset(); };
  ApplyUserOptions();
}

// The context points at specialDays_, so later changes to that list are seen through it. The
// markings pointer and the export flag are copies: after either changes, the grid must be given a
// new context.
TMonthCellContext TKuuGraafikWndModel::CellContext() {
  TMonthCellContext context;
  context.DayLooks = true;
  context.SpecialDays = &specialDays_;
  context.AbsenceCodes = absenceCodes_;
  context.Markings = markings_.get();
  context.DefaultDayType = [this](vix::TIntDate d) { return calendar_ ? calendar_->GetPaevaTyyp(d) : ptToopaev; };
  context.Exporting = exporting_;
  return context;
}

TKuuGraafikWndModel::TDayHint TKuuGraafikWndModel::DayHeaderHint(int day) {
  // Answers an empty hint before a month is set and for days the month lacks, such as 31 in April.
  if (year_ == 0 || day < 1 || day > vix::lib::DaysInMonth(year_, month_)) return {};
  const vix::TIntDate date = vix::lib::EncodeDate(year_, month_, day);
  TDayHint hint{vix::lib::FormatDateTime(QStringLiteral("dddd, d mmmm"), date), {}};
  // The focused row's calendar decides here, so the same day can have another hint after the focus
  // moves. The special days below are the same for all rows.
  if (const std::shared_ptr<TBOKalender> calendar = FocusedCalendar()) {
    const TPaevaTyyp type = calendar->GetPaevaTyyp(date);
    if (type == ptLyhendatud) hint.Lines << QStringLiteral("Pühadeeelne lühendatud tööpäev");
    if (type == ptRiigipyha)
      for (const TPyhaPaev& p : calendar->GetPyhad(date, date))
        if (p.Pyha) hint.Lines << p.Pyha->Name();
  }
  for (const TSpecialDay& s : specialDays_)
    if (s.Date == date) hint.Lines << s.Name;
  return hint;
}

void TKuuGraafikWndModel::ApplyMarkings(const vix::opf::IAnyBOList& markings) {
  // Nothing to show and nothing to clear. A null list when a manager exists goes on, since the old
  // markings must still be removed.
  if (!markings && !markings_) return;
  if (!markings_) markings_ = std::make_unique<TMargistuseManager>();
  activeMarkings_ = markings;
  markings_->ClearColumnMarkings();
  markings_->ClearItemMarkings();
  markings_->AddMarkings(markings);
  TMargistuseManager* manager = markings_.get();
  ChangeGrid(
      [&] {
        // A marked column is made visible so that its marking can be seen. The loop runs over a
        // copy because SetColumnVisible changes the band's columns. Negative tags, such as the
        // plan column and the row numbers, are passed over.
        if (!grid_.Bands().empty() && grid_.Bands().front().Tag == gbEmployee)
          for (const TGridColumnDef& c : std::vector<TGridColumnDef>(grid_.Bands().front().Columns))
            if (c.Tag >= 0 && manager->HasColumnMarkings(c.Tag) && !c.Visible) grid_.SetColumnVisible(0, c.Tag, true);
        // Must follow the loop above, which may have shown a marked field that the user has no
        // right to see.
        HideUnseenFields();
        grid_.SetCellContext(CellContext());
        NotifyBands();
      },
      false, false);
}

namespace {

// The band index of the first band with `tag`; -1 when none.
int BandIndexOf(const TMonthGridModel& grid, int tag) {
  for (std::size_t b = 0; b < grid.Bands().size(); ++b)
    if (grid.Bands()[b].Tag == tag) return int(b);
  return -1;
}

// A missing band or column counts as not visible, so the result of BandIndexOf can be passed in
// unchecked.
bool ColumnVisible(const TMonthGridModel& grid, int band, int tag) {
  if (band < 0) return false;
  for (const TGridColumnDef& c : grid.Bands()[std::size_t(band)].Columns)
    if (c.Tag == tag) return c.Visible;
  return false;
}

// The choosers handle fields as plain ordinals. ContractFields turns them back, and both keep the
// order, which is what the user is choosing.
std::vector<std::uint8_t> FieldOrdinals(const TOrderOfToolepinguAndmevaljad& order) {
  std::vector<std::uint8_t> out;
  for (const TToolepinguAndmevali f : order) out.push_back(std::uint8_t(f));
  return out;
}
TOrderOfToolepinguAndmevaljad ContractFields(const std::vector<std::uint8_t>& ordered) {
  TOrderOfToolepinguAndmevaljad out;
  for (const std::uint8_t f : ordered) out.push_back(TToolepinguAndmevali(f));
  return out;
}

[[noreturn]] void NoChooser(const QString& caption) {
  throw vix::Exception(caption + QStringLiteral(": waits on the chooser"));
}

}  // namespace

// Works in one of three ways. In the versions view by contract, the employee band's fields are
// picked in order. The sums of gvVahetus and gvSnapshots are a list in the user's options. Other
// bands get a set of ticks that shows or hides their columns.
void TKuuGraafikWndModel::ChooseColumns(int bandTag) {
  const int band = BandIndexOf(grid_, bandTag);
  if (band < 0) return;
  const QString caption = QStringLiteral("Vali veerud...");
  if (bandTag == gbEmployee && VersionsByContract()) {
    // The fields of the rows' employee text, in order.
    if (!Choosers.PickOrdered) NoChooser(caption);
    std::vector<std::uint8_t> ordered = FieldOrdinals(snapshots_->GetDisplayOrder());
    if (!PickContractFields(ordered, false)) return;
    if (ordered.empty()) return;
    snapshots_->SetDisplayOrder(ContractFields(ordered));
    return;
  }
  if (bandTag == gbSums && (view_ == gvVahetus || view_ == gvSnapshots)) {
    if (!Choosers.EditOrder) NoChooser(caption);
    const vix::opf::IAnyBOList chosen =
        Choosers.EditOrder(user_->Options().SumCols(), RightsOf(*user_).AllowedCalcVariables(dm_));
    // Null or an empty list leaves the user's sums as they were.
    if (!chosen || chosen->GetCount() == 0) return;
    user_->Options().SetSumCols(chosen);
    // The sum band is built from the chosen list, so the view has to be built again; sort and open
    // groups survive because the view stays the same.
    ApplyView(view_, dayInfo_);
    return;
  }
  if (!Choosers.PickSet) NoChooser(caption);
  QStringList captions;
  std::vector<bool> hidden;
  // Entry i of the captions stands for the column with tag first + i, so with 0 the third caption
  // is column 2. The captions must therefore stay in tag order.
  int first = 0;
  bool allowEmpty = true;
  bool startEmpty = false;
  switch (bandTag) {
    case gbEmployee: {
      captions = ToolepinguAndmevaljadeNimed();
      const TToolepinguAndmevaljad seen = RightsOf(*user_).TootajaValjad();
      // Fields outside the user's rights are marked hidden for the chooser, and are also kept
      // unticked before and after it.
      for (int f = 0; f < captions.size(); ++f) hidden.push_back(!seen.contains(TToolepinguAndmevali(f)));
      allowEmpty = false;
      break;
    }
    case gbShift:
      for (const QStringView c : VahetusePropertyCaptions()) captions << c.toString();
      break;
    case gbSums:
      for (const QStringView c : VahetuseReaSummaCaptions()) captions << c.toString();
      // The sums start with no ticks, and the loop below only shows what is ticked. Leaving a sum
      // unticked does not hide it.
      startEmpty = true;
      break;
    default:
      return;
  }
  std::vector<bool> set(std::size_t(captions.size()), false);
  for (int i = 0; i < captions.size() && !startEmpty; ++i)
    set[std::size_t(i)] = ColumnVisible(grid_, band, first + i) && (hidden.empty() || !hidden[std::size_t(i)]);
  if (!Choosers.PickSet(set, captions, allowEmpty, hidden)) return;
  // The employee band must keep at least one column, so an empty answer is dropped even if the
  // chooser lets it through.
  if (!allowEmpty && std::none_of(set.begin(), set.end(), [](bool b) { return b; })) return;
  ChangeGrid(
      [&] {
        for (int i = 0; i < captions.size(); ++i) {
          const bool chosen = set[std::size_t(i)] && (hidden.empty() || !hidden[std::size_t(i)]);
          if (bandTag == gbSums && !chosen) continue;  // the chosen sums become visible
          if (ColumnVisible(grid_, band, first + i) != chosen) grid_.SetColumnVisible(band, first + i, chosen);
        }
        NotifyBands();
      },
      false, false);
}

void TKuuGraafikWndModel::TogglePlanColumn() {
  const int band = BandIndexOf(grid_, gbEmployee);
  // Tag -2 is the plan column and -3 the row numbers; MenuState reads the same tags for the menu's
  // state.
  if (band >= 0) grid_.SetColumnVisible(band, -2, !ColumnVisible(grid_, band, -2));
  NotifyBands();
}

void TKuuGraafikWndModel::ToggleRowNumbers() {
  const int band = BandIndexOf(grid_, gbEmployee);
  if (band < 0) return;
  ChangeGrid(
      [&] {
        if (ColumnVisible(grid_, band, -3)) {
          grid_.SetColumnVisible(band, -3, false);
        } else {
          // Shown first: the layout's visible columns with -3 in front.
          TMonthGridLayout layout = grid_.Layout();
          if (TGridBandLayout* employee = layout.FindBand(gbEmployee)) {
            // An entry left from an earlier showing is removed first, so that the column is not in
            // the layout twice.
            std::erase_if(employee->Columns, [](const TGridColumnLayout& c) { return c.Tag == -3; });
            employee->Columns.insert(employee->Columns.begin(), TGridColumnLayout{-3, 0});
          }
          grid_.ApplyLayout(layout);
        }
        NotifyBands();
      },
      false, false);
}

bool TKuuGraafikWndModel::VersionsByContract() const {
  return view_ == gvSnapshots && versionsMode_ == 0 && snapshots_;
}

// Calls the chooser without testing that it is set, so callers check Choosers.PickOrdered first.
// All fields are offered; `ordered` brings the preset in and the choice out, and false means that
// nothing should change.
bool TKuuGraafikWndModel::PickContractFields(std::vector<std::uint8_t>& ordered, bool allowEmpty) {
  const QStringList captions = ToolepinguAndmevaljadeNimed();
  return Choosers.PickOrdered(std::vector<bool>(std::size_t(captions.size()), true), ordered, allowEmpty, captions);
}

void TKuuGraafikWndModel::SortByFields() {
  if (!Choosers.PickOrdered) NoChooser(QStringLiteral("Sorteeri..."));
  if (VersionsByContract()) {
    // The order of the rows' keys, which the versions grouping follows.
    std::vector<std::uint8_t> ordered = FieldOrdinals(snapshots_->GetKeyOrder());
    if (!PickContractFields(ordered, true)) return;
    snapshots_->SetKeyOrder(ContractFields(ordered));
    return;
  }
  // The list starts empty, not with the present sort. Picking field 3 and then field 0 sorts by 3
  // first and by 0 within it; confirming an empty list clears the sort.
  std::vector<std::uint8_t> ordered;
  if (!PickContractFields(ordered, true)) return;
  std::vector<TGridSortKey> sort;
  for (std::uint8_t field : ordered) sort.push_back(TGridSortKey{gbEmployee, int(field), gsoAscending});
  grid_.SetSort(std::move(sort));
}

void TKuuGraafikWndModel::ToggleFooter() {
  grid_.SetFooter(!grid_.Footer());
  NotifyBands();
}

void TKuuGraafikWndModel::SetSameDayWidth(int keptWidth) {
  const int width = SameDayWidth(keptWidth);
  if (width == 0) return;
  // Kept for the next build of the week bands, which would otherwise return to the old width.
  dayColumnWidth_ = width;
  // Runs to 31 in any month; days without a column, such as 31 in April, answer a negative index
  // and are skipped.
  for (int day = 1; day <= 31; ++day)
    if (const int column = grid_.ColumnOf(gbDays, day); column >= 0) grid_.SetColumnWidth(column, width);
  NotifyBands();
}

void TKuuGraafikWndModel::ToggleFixed(int bandTag) {
  const int band = BandIndexOf(grid_, bandTag);
  if (band < 0) return;
  const TBandFixed now = grid_.Bands()[std::size_t(band)].Fixed;
  // A fixed band is let go. A free one is fixed at its own side: the sums at the right, others at
  // the left.
  grid_.SetBandFixed(band, now != bfNone ? bfNone : bandTag == gbSums ? bfRight : bfLeft);
  NotifyBands();
}

TGridMenuState TKuuGraafikWndModel::MenuState(int bandTag) const {
  TGridMenuState state;
  state.View = view_;
  const int employee = BandIndexOf(grid_, gbEmployee);
  state.PlanColumn = ColumnVisible(grid_, employee, -2);
  state.RowNumbers = ColumnVisible(grid_, employee, -3);
  const int band = BandIndexOf(grid_, bandTag);
  state.Fixed = band >= 0 && grid_.Bands()[std::size_t(band)].Fixed != bfNone;
  state.Footer = grid_.Footer();
  return state;
}

void TKuuGraafikWndModel::RunMargistus() {
  if (!MargistusEnabled()) return;
  if (!OnShowMarkingsManager) throw vix::Exception(QStringLiteral("Märgistused: waits on the markings manager"));
  ApplyMarkings(OnShowMarkingsManager(activeMarkings_));
}

TKuuGraafikWndModel::~TKuuGraafikWndModel() {
  // The hook goes before the source, so that detaching the source cannot call back into a model
  // being destroyed.
  grid_.OnReset = nullptr;
  grid_.SetSource(nullptr);
}

vix::opf::IAnyBOList TKuuGraafikWndModel::GetSumList(TGraafikuVaade view) {
  // Only these two views have sums chosen by the user; for the others the sources get null.
  return view == gvVahetus || view == gvSnapshots ? user_->Options().SumCols() : nullptr;
}

void TKuuGraafikWndModel::SetMonth(int year, int month) {
  if (year == year_ && month == month_) return;
  vix::lib::EncodeDate(year, month, 1);  // a month outside 1..12 raises before any change
  year_ = year;
  month_ = month;
  // Must come before ApplyView, which builds the day headers from the special days.
  LoadSpecialDays();
  if (current_ && view_ != gvNone) ApplyView(view_, dayInfo_);
}

void TKuuGraafikWndModel::LoadSpecialDays() {
  specialDays_.clear();
  const vix::TIntDate first = vix::lib::EncodeDate(year_, month_, 1);
  const vix::TIntDate last = first + vix::lib::DaysInMonth(year_, month_) - 1;
  const vix::opf::TGUID guid = TBOEripaev::StaticClass().GUID();
  vix::opf::IFilterPtr query = dm_.CreateFilterFor(guid);
  vix::opf::IFilterNodePtr root = query->GetRoot();
  // Kuupaev serves as both start and end of the range, so a day is found when it lies within the
  // month, both ends included.
  root->AddAND(root->NewRangeOverlap(guid, QStringLiteral("Kuupaev"), QStringLiteral("Kuupaev"), first, last));
  query->AddOrderBy(guid, QStringLiteral("Kuupaev"), false);
  query->SetIDsOnly(false);
  const auto found = vix::opf::BOListCast<TBOEripaev>(query->Execute());
  for (int i = 0; found && i < found->GetCount(); ++i) {
    const auto day = found->GetItem(i);
    specialDays_.push_back(TSpecialDay{day->Kuupaev(), day->Name(), Colors(day->TxtColor(), day->BkColor()),
                                       Colors(day->HdrTxtColor(), day->HdrBkColor())});
  }
  // A stable sort keeps the query's order among special days of one date, and the hint lists them
  // in that order.
  std::stable_sort(specialDays_.begin(), specialDays_.end(),
                   [](const TSpecialDay& a, const TSpecialDay& b) { return a.Date < b.Date; });
}

void TKuuGraafikWndModel::SetFilter(IBOFilter filter) {
  ChangeGrid([&] {
    LetGoneGroupingGo();
    // Taken before the reload: the stored layout restored below may carry an older sort and other
    // open groups, and RestoreOrder then puts back what the user had on screen.
    const TKeptOrder order = KeepOrder();
    Current().SetFilter(filter);  // reloads the rows
    RestoreViewLayout(view_);
    RestoreOrder(order);
  });
}

TKuuGraafikWndModel::TKeptOrder TKuuGraafikWndModel::KeepOrder() const {
  // An unset Expanded means "leave the layout's groups alone", while an empty list means that all
  // groups were closed. RestoreOrder treats the two differently.
  TKeptOrder order{grid_.Sort(), std::nullopt};
  // Without rows (the window opening before its filter) no group was opened or closed:
  // the restored layout's open groups stand.
  if (grid_.rowCount() > 0)
    order.Expanded = view_ == gvVahetus && !grid_.Grouping().empty() ? grid_.ExpandedGroups() : QStringList();
  return order;
}

void TKuuGraafikWndModel::RestoreOrder(const TKeptOrder& order) {
  // Sort keys whose column is not in the present bands are dropped, as happens when a sum column
  // sorted by was taken out of the list.
  std::vector<TGridSortKey> sort;
  for (const TGridSortKey& key : order.Sort)
    if (std::any_of(grid_.Bands().begin(), grid_.Bands().end(), [&](const TGridBandDef& b) {
          return b.Tag == key.BandTag && std::any_of(b.Columns.begin(), b.Columns.end(),
                                                     [&](const TGridColumnDef& c) { return c.Tag == key.ColumnTag; });
        }))
      sort.push_back(key);
  if (sort != grid_.Sort()) grid_.SetSort(std::move(sort));
  if (view_ == gvVahetus && !grid_.Grouping().empty() && order.Expanded) {
    // Compared as sets, so a mere difference in order does not open and close the groups again.
    const QSet<QString> kept(order.Expanded->begin(), order.Expanded->end());
    const QStringList now = grid_.ExpandedGroups();
    if (kept != QSet<QString>(now.begin(), now.end())) grid_.SetExpandedGroups(*order.Expanded);
  }
}

vix::opf::TFilterParameterList TKuuGraafikWndModel::GetFilterParams() {
  return current_ ? current_->GetFilterParams() : vix::opf::TFilterParameterList{};
}

void TKuuGraafikWndModel::ShowView(TGraafikuVaade view) {
  const std::optional<TGrDayInfo> stored = OnLoadDayInfo ? OnLoadDayInfo(view) : std::nullopt;
  // Without a stored mode the view opens with gdiATooH.
  ApplyView(view, stored.value_or(gdiATooH));
}

void TKuuGraafikWndModel::ApplyView(TGraafikuVaade view, TGrDayInfo dayInfo) {
  ChangeGrid([&] { BuildView(view, dayInfo); });
}

void TKuuGraafikWndModel::BuildView(TGraafikuVaade view, TGrDayInfo dayInfo) {
  // The same view built again (a new month, new sum columns) keeps the sort and the open
  // groups the user chose, whether or not the layout was stored.
  std::optional<TKeptOrder> order;
  if (view == view_) order = KeepOrder();
  // Has to run before view_ and the bands change: the layout is read from the grid, which still
  // shows the old view here.
  if (layoutSaving_ && view_ != gvNone) SaveViewLayout(view_);
  // The same view built again (a new month) keeps its grouping.
  if (view != view_) viewSettings_ = OnLoadViewSettings ? OnLoadViewSettings(view) : TMonthViewSettings{};
  // A named grouping deleted since it was applied or stored groups the rows no more.
  if (view == gvVahetus && GroupingGone(viewSettings_.Grouping)) viewSettings_.Grouping = nullptr;
  // The model's own mode overrides the one in the loaded settings, so the two cannot differ.
  viewSettings_.VersionsMode = versionsMode_;
  dayColumnWidth_ = viewSettings_.DayColumnWidth;
  if (view == gvVahetus) schedules_->SetGrouping(viewSettings_.Grouping);
  view_ = view;
  dayInfo_ = dayInfo;
  switch (view) {
    case gvVahetus:
      // If the schedules have no filter yet, they take over that of the view being left.
      if (!schedules_->GetFilter() && current_ != schedules_.get()) schedules_->SetFilter(current_->GetFilter());
      current_ = schedules_.get();
      break;
    case gvTootaja:
      if (!shifts_) shifts_ = std::make_unique<TVahetusteListDataSource>(dm_);
      current_ = shifts_.get();
      shifts_->TimeTexts() = schedules_->TimeTexts();
      // A source made on its first use gets the month and filter here. Once it has a filter, it
      // keeps its own when the view is opened again.
      if (!shifts_->GetFilter() && year_ != 0) {
        shifts_->SetMonth(year_, month_);
        shifts_->SetFilter(schedules_->GetFilter());
      }
      break;
    case gvPlaan:
    case gvSnapshots:
      MakePlanSources(view);
      break;
    default:
      break;
  }
  // Both hooks serve the versions view only. They are cleared on each build, or the next view
  // would be sorted and labelled by its rules.
  grid_.OnCompareValues = nullptr;
  grid_.OnGetGroupText = nullptr;
  if (view == gvSnapshots) {
    if (versionsMode_ == 0) snapshots_->SetDisplayOrder(viewSettings_.DisplayOrder);
    grid_.OnGetGroupText = [this](int tag, const QString& key) {
      // Groups by tag -4 have a key that is not meant for reading, so the employee text is looked
      // up; other groups show the key itself.
      return tag == -4 ? snapshots_->EmployeeTextOfKey(key) : key;
    };
  }
  current_->SetViewKind(view, dayInfo);
  // Only the current source follows a month change. If the plan view was left in March and the
  // month moved to April elsewhere, its source still holds March on return and is moved here.
  const bool reloaded = year_ != 0 && (current_->Year() != year_ || current_->Month() != month_);
  if (reloaded) current_->SetMonth(year_, month_);  // reloads the rows
  grid_.SetSource(current_);
  // The old grouping and sort name columns of the old bands, so they are cleared before the new
  // bands come in.
  grid_.SetGrouping({});
  grid_.SetSort({});
  grid_.SetDayInfo(dayInfo);
  grid_.SetBands(BuildBands(view));
  if (view == gvSnapshots) grid_.SetFooter(false);
  RestoreViewLayout(view);
  if (view == gvVahetus) ApplyMarkings(user_->Options().ActiveMarkings());
  // The rows as RefreshGrid shows them, the layout restored over them; a month change
  // reloaded them before the layout was restored.
  if (!reloaded) {
    current_->ReloadRows();
    RestoreViewLayout(view);
  }
  // Comes last because each restoring of the layout above can replace the sort and the open
  // groups.
  if (order) RestoreOrder(*order);
}

TGridBands TKuuGraafikWndModel::BuildBands(TGraafikuVaade view) {
  TGridBands bands;
  const auto dayType = [this](vix::TIntDate d) { return DayType(d); };
  const auto weeks = [&] {
    // Before a month is set there are no days to show, so no week bands are made.
    if (year_ == 0) return;
    for (TGridBandDef& b : WeekBands(year_, month_, dayColumnWidth_, dayInfo_, specialDays_, dayType, styles_))
      bands.push_back(std::move(b));
  };
  switch (view) {
    case gvVahetus:
      bands.push_back(EmployeeBand(schedules_->GetGrouping() != nullptr));
      weeks();
      bands.push_back(SumBand(current_->GetSumList()));
      break;
    case gvTootaja:
      bands.push_back(ShiftBand());
      weeks();
      bands.push_back(ShiftSumsBand());
      break;
    case gvKuupaev:
      bands.push_back(EmployeeBand(false));
      bands.push_back(SumBand(current_->GetSumList()));
      break;
    case gvPlaan:
      // A band whose plan is not chosen yet gets an empty caption; SetPlanOfBand fills it in
      // later.
      bands = PlanBands(plan_->GetFirstPlan() ? plan_->GetFirstPlan()->Name() : QString(),
                        plan_->GetSecondPlan() ? plan_->GetSecondPlan()->Name() : QString(),
                        PlanShiftWidth(gridClientWidth_, indicatorWidth_, dayColumnWidth_));
      break;
    case gvSnapshots: {
      bands.push_back(VersionsBand());
      weeks();
      const vix::opf::IAnyBOList sums = current_->GetSumList();
      // The versions view leaves out the sum band when no sums are chosen, whereas gvVahetus and
      // gvKuupaev add it regardless.
      if (sums && sums->GetCount() > 0) bands.push_back(SumBand(sums));
      break;
    }
    default:
      break;
  }
  if (!bands.empty() && bands.front().Tag == gbEmployee)
    for (TGridColumnDef& c : bands.front().Columns)
      if (c.Tag == coltNimi) c.Visible = true;  // a fresh layout shows the name
  return bands;
}

// Follows the focused row's annex to its norm method and that method's calendar. If a link is
// missing, the default calendar is used, which may itself be null.
std::shared_ptr<TBOKalender> TKuuGraafikWndModel::FocusedCalendar() {
  if (const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(GetFocusedRow()))
    if (const auto method = annex->NormHMeetod())
      if (auto calendar = method->Kalender()) return calendar;
  return calendar_;
}

TPaevaTyyp TKuuGraafikWndModel::DayType(vix::TIntDate date) {
  const std::shared_ptr<TBOKalender> calendar = FocusedCalendar();
  return calendar ? calendar->GetPaevaTyyp(date) : ptToopaev;
}

void TKuuGraafikWndModel::SetDayInfo(TGrDayInfo dayInfo) {
  ChangeGrid([&] {
    dayInfo_ = dayInfo;
    TGridBands bands = grid_.Bands();
    for (TGridBandDef& b : bands)
      if (b.Tag == gbDays)
        for (TGridColumnDef& c : b.Columns) {
          c.LeftAligned = dayInfo == gdiName;
          c.RightAligned = !c.LeftAligned;
        }
    current_->SetViewKind(view_, dayInfo);
    grid_.SetDayInfo(dayInfo);
    // Taken before SetBands and applied after it, so that the user's column arrangement outlives
    // the replaced bands.
    const TMonthGridLayout layout = grid_.Layout();
    grid_.SetBands(std::move(bands));
    grid_.ApplyLayout(layout);
    NotifyBands();
  });
}

void TKuuGraafikWndModel::RefreshGrid() {
  ChangeGrid(
      [this] {
        LetGoneGroupingGo();
        current_->ReloadRows();
        RestoreViewLayout(view_);
      },
      true);
}

// Runs a change so that the views see one reset and the owner one call. With keepPlace the focused
// record is looked for again with pmNear, and without it with pmExact. Calls may nest: ApplyView
// reaches ApplyMarkings, which calls this again, and only the outermost call finds the cells and
// tells the owner.
void TKuuGraafikWndModel::ChangeGrid(const std::function<void()>& change, bool keepPlace, bool tellOwner) {
  const bool outer = gridChanges_ == 0;
  std::optional<TGridPlace> place;
  if (outer) {
    resetSeen_ = false;
    ownerToTell_ = false;
    if (keepPlace) {
      place = place_;
      // The selection is turned into a place now, while its row numbers still fit the grid.
      place->Selection = KeepGridPlace(grid_, {-1, -1, selection_}).Selection;
    }
  }
  // One request is enough: if the outer call wants the owner told, a nested call passing false
  // does not cancel it.
  ownerToTell_ = ownerToTell_ || tellOwner;
  try {
    // Its destructor ends the update and lowers the count on a normal end as well as on an
    // exception, so a failed change cannot leave the grid locked in an update.
    struct TEnd {
      TKuuGraafikWndModel& m;
      std::optional<TMonthGridModel::TUpdate> update;
      ~TEnd() {
        update.reset();  // the views' one reset, before the widget lays the bands out
        if (--m.gridChanges_ == 0 && m.bandsPending_) {
          m.bandsPending_ = false;
          m.NotifyBands();
        }
      }
    } end{*this, std::nullopt};
    ++gridChanges_;
    end.update.emplace(grid_);
    change();
    // Set after the change, since the change may have set or removed the filter that decides
    // between the two texts.
    grid_.EmptyText = (GetFilter() ? kNoRowsText : kEmptyText).toString();
    NotifyBands();
  } catch (...) {
    // The views lost their current cell with the reset: they show the kept one again.
    if (outer && resetSeen_) ShowFoundCells(ExactCells());
    throw;
  }
  if (!outer) return;
  // The place is found once the views saw the reset, before the panel follows the focus.
  if (place)
    ShowFoundCells(FindGridPlace(grid_, *place, pmNear));
  else if (resetSeen_)
    ShowFoundCells(ExactCells());
  // The owner gets one of the two calls, not both: OnGridChanged when a change was to be told,
  // otherwise OnGridReset if the rows were reset on the way.
  if (ownerToTell_) {
    if (OnGridChanged) OnGridChanged();
  } else if (resetSeen_ && OnGridReset) {
    OnGridReset();
  }
}

void TKuuGraafikWndModel::GridWasReset() {
  // Within ChangeGrid the reset is only noted, as the bands and rows may be half changed. A reset
  // from elsewhere, such as RefreshRow, is dealt with at once.
  if (gridChanges_ > 0) {
    resetSeen_ = true;
    return;
  }
  ShowFoundCells(ExactCells());
  if (OnGridReset) OnGridReset();
}

TGridCells TKuuGraafikWndModel::ExactCells() const {
  TGridCells cells = FindGridPlace(grid_, place_, pmExact);
  // The selection shrinks to the one cell found again.
  if (cells.Row >= 0) cells.Selection = {{cells.Row, cells.Column, cells.Row, cells.Column}};
  return cells;
}

void TKuuGraafikWndModel::ShowFoundCells(const TGridCells& cells) {
  // Copied first because SetFocusedCell overwrites place_ with what the new cell stands for.
  const TGridPlace kept = place_;
  SetFocusedCell(cells.Row, cells.Column);
  // The group row of a closed group stands in for the record kept: its place stays, for
  // when the group opens or goes.
  if (cells.Row >= 0 && grid_.IsGroupRow(cells.Row) && kept.RowKey) {
    place_ = kept;
    place_.Row = cells.Row;
    place_.Column = cells.Column;
  }
  selection_ = cells.Selection;
  if (OnPlaceKept) OnPlaceKept(cells);
}

void TKuuGraafikWndModel::PrepareForExport(bool on) {
  if (on == exporting_) return;
  exporting_ = on;
  // The grid holds a copy of the export flag, so changing exporting_ alone would have no effect on
  // the cells.
  grid_.SetCellContext(CellContext());
}

QString TKuuGraafikWndModel::SaveScreen(const QString& fileName, int filterIndex) {
  PrepareForExport(true);
  QByteArray bytes;
  try {
    // The content is complete before the file is opened, so a failing export does not truncate an
    // existing file. Export mode is ended on both ways out.
    bytes = WriteGridExport(ReadGridForExport(grid_), GridExportKindOf(filterIndex));
  } catch (...) {
    PrepareForExport(false);
    throw;
  }
  PrepareForExport(false);
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    throw vix::Exception(QStringLiteral("Faili \"%1\" ei saa kirjutada: %2").arg(fileName, file.errorString()));
  return kScreenExportDone.toString() + QStringLiteral(" \"") + fileName + QLatin1Char('"');
}

void TKuuGraafikWndModel::ReloadData() {
  // The rows' months read again: whatever shows them (the details panel) follows only now,
  // not at a refresh of the grid before the reload.
  ChangeGrid(
      [this] {
        ReadGroupingAgain();
        current_->RefreshData();
      },
      true);
}

bool TKuuGraafikWndModel::IsMonthLocked() {
  // With no month shown there is nothing to edit, so it counts as locked. Without a system setup
  // no month is.
  if (!current_ || year_ == 0) return true;
  return setup_ && IsMonthLockedBy(year_, month_, setup_->GetLockDate());
}

// Copies the options into the model and on to the grid. styles_ is also kept for later builds of
// the week bands, so a change of options reaches both the present cells and the next month's
// headers.
void TKuuGraafikWndModel::ApplyUserOptions() {
  TUserOptions& o = user_->Options();
  styles_.CellWeekend = o.GrNVBC();
  styles_.CellHoliday = o.GrPyBC();
  styles_.CellPreHoliday = o.GrPEBC();
  styles_.HeaderPreHoliday = Colors(o.clPE(), o.clPEB());
  styles_.HeaderWeekend = Colors(o.clNV(), o.clNVB());
  styles_.HeaderHoliday = Colors(o.clPy(), o.clPyB());
  styles_.NegValue = Colors(o.clNN(), kColorNone);
  styles_.PosValue = Colors(o.clNP(), kColorNone);
  options_ = TMonthGridOptions{o.GrFF(), o.GrFS(), o.GrSFR(), o.GrHS()};
  const TGrTimeTexts texts = TGrTimeTexts::FromOptions(o);
  if (current_) current_->TimeTexts() = texts;
  absenceCodes_ = o.GrPuuduTah();
  timeFormat_ = o.TimeFmt() == 1 ? vix::lib::tfHours : vix::lib::tfTime;
  grid_.SetStyles(styles_);
  grid_.SetTimeFormat(timeFormat_);
  grid_.SetCellContext(CellContext());
  if (view_ == gvVahetus) ApplyMarkings(o.ActiveMarkings());
}

// Connects the model to a lasting store. Without one, layouts are kept only in layouts_, for as
// long as the model lives.
void TKuuGraafikWndModel::AttachLayoutStore(std::shared_ptr<vix::lib::ISetupStore> windowStore) {
  store_ = std::make_unique<TMonthLayoutStore>(std::move(windowStore));
  store_->SetLayoutSaving(layoutSaving_);
  versionsMode_ = store_->LoadVersionsMode();
  OnLoadDayInfo = [this](TGraafikuVaade view) { return std::optional(store_->LoadDayInfo(view)); };
  OnLoadViewSettings = [this](TGraafikuVaade view) { return store_->LoadViewSettings(view, &dm_); };
  OnSaveViewLayout = [this](TGraafikuVaade view, const TMonthGridLayout& layout) {
    // Passed on at each save because the switch may have changed since the store was attached.
    store_->SetLayoutSaving(layoutSaving_);
    // The user may have picked other fields since the settings were loaded, so the order is taken
    // from the source itself.
    if (view == gvSnapshots && snapshots_) viewSettings_.DisplayOrder = snapshots_->GetDisplayOrder();
    store_->SaveViewLayout(view, dayInfo_, viewSettings_, layout);
  };
  OnRestoreViewLayout = [this](TGraafikuVaade view) {
    return std::optional(store_->RestoreViewLayout(view, viewSettings_));
  };
}

void TKuuGraafikWndModel::StoreSettings() {
  if (layoutSaving_ && view_ != gvNone) SaveViewLayout(view_);
}

void TKuuGraafikWndModel::SaveViewLayout(TGraafikuVaade view) {
  const TMonthGridLayout layout = grid_.Layout();
  if (OnSaveViewLayout)
    OnSaveViewLayout(view, layout);
  else
    layouts_[view] = layout;
}

void TKuuGraafikWndModel::RestoreViewLayout(TGraafikuVaade view) {
  std::optional<TMonthGridLayout> layout;
  if (OnRestoreViewLayout)
    layout = OnRestoreViewLayout(view);
  else if (const auto kept = layouts_.find(view); kept != layouts_.end())
    layout = kept->second;
  // With nothing stored, the bands stay as they were built.
  if (layout) grid_.ApplyLayout(*layout);
  if (view == gvVahetus && view_ == gvVahetus) {
    const std::vector<int> tags = GroupingColumnTags(view, viewSettings_);
    // Grouping is applied only when the layout left other group columns than the settings ask for.
    if (grid_.Grouping() != tags) ApplyGrouping();
  }
  // Must follow ApplyLayout: a layout stored under wider rights could otherwise bring back fields
  // that the user may no longer see.
  HideUnseenFields();
  if (view == gvSnapshots && view_ == gvSnapshots) {
    if (grid_.Sort().empty()) grid_.SetSort({TGridSortKey{gbEmployee, -6, gsoAscending}});
    ApplyVersionsGrouping();
  }
}

void TKuuGraafikWndModel::MakePlanSources(TGraafikuVaade view) {
  TBaseQORDataSource* source = nullptr;
  if (view == gvPlaan) {
    if (!plan_) plan_ = std::make_unique<TGraafikuPlaanDataSource>(dm_);
    source = plan_.get();
  } else {
    if (!snapshots_) {
      snapshots_ = std::make_unique<TSnapshotsDataSource>(dm_);
      snapshots_->OnGetSumList = [this](TGraafikuVaade v) { return GetSumList(v); };
    }
    source = snapshots_.get();
  }
  source->TimeTexts() = schedules_->TimeTexts();
  if (!source->GetFilter() && year_ != 0) {
    source->SetMonth(year_, month_);
    // current_ is still the source of the view being left, which is why it is replaced only at the
    // end.
    source->SetFilter(current_->GetFilter());
  }
  current_ = source;
}

void TKuuGraafikWndModel::ApplyVersionsGrouping() {
  if (view_ != gvSnapshots || !snapshots_) return;
  const int tag = TSnapshotsDataSource::GroupColumnTag(versionsMode_ == 1);
  grid_.OnCompareValues = nullptr;
  // By contract the order is turned round, so the grid's ascending sort lists greater values
  // first.
  if (versionsMode_ == 0)
    grid_.OnCompareValues = [](const TGridColumn& column, const QVariant& a, const QVariant& b) {
      // A row without a value in column -6 comes before those with one: for an empty a and a
      // filled b this is 0 - 1 = -1.
      if (column.BandTag == gbEmployee && column.Tag == -6 && (!a.isValid() || !b.isValid()))
        return int(a.isValid()) - int(b.isValid());
      return -CompareGridValues(a, b);
    };
  const int band = BandIndexOf(grid_, gbEmployee);
  // The group rows already show this value, so its column is hidden.
  if (band >= 0) grid_.SetColumnVisible(band, tag, false);
  grid_.SetGrouping({tag});
  grid_.ExpandAll();
}

// Switches the versions view between its two groupings; a mode other than 1 counts as 0. The
// layout is stored first, while the grid still shows the old grouping.
void TKuuGraafikWndModel::SetVersionsGrouping(int mode) {
  if (layoutSaving_ && view_ != gvNone) SaveViewLayout(view_);
  versionsMode_ = mode == 1 ? 1 : 0;
  if (store_) store_->SaveVersionsMode(versionsMode_);
  if (view_ != gvSnapshots) return;
  const bool saving = layoutSaving_;
  // The layout has just been stored, so BuildView must not store it again. The switch is put back
  // even when the rebuild raises.
  layoutSaving_ = false;
  try {
    ApplyView(view_, dayInfo_);
  } catch (...) {
    layoutSaving_ = saving;
    throw;
  }
  layoutSaving_ = saving;
}

void TKuuGraafikWndModel::SetPlanOfBand(int which, const IBOSnapshotName& plan) {
  // Does nothing until the plan view has been opened once, since that creates the source.
  if (!plan_ || !plan) return;
  if (which == 0)
    plan_->SetFirstPlan(plan);
  else
    plan_->SetSecondPlan(plan);
  if (view_ != gvPlaan) return;
  ChangeGrid([&] {
    TGridBands bands = grid_.Bands();
    for (TGridBandDef& b : bands)
      if (b.Tag == (which == 0 ? gbFirstPlan : gbShift)) b.Caption = plan->Name();
    const TMonthGridLayout layout = grid_.Layout();
    grid_.SetBands(std::move(bands));
    grid_.ApplyLayout(layout);
    NotifyBands();
  });
}

void TKuuGraafikWndModel::HideUnseenFields() {
  const int band = BandIndexOf(grid_, gbEmployee);
  if (band < 0) return;
  const TToolepinguAndmevaljad seen = RightsOf(*user_).TootajaValjad();
  // Only tags from coltNimi to coltPiirang are fields under rights; the helper columns with other
  // tags stay as they are. The loop runs over a copy because hiding changes the columns.
  for (const TGridColumnDef& c : std::vector<TGridColumnDef>(grid_.Bands()[std::size_t(band)].Columns))
    if (c.Tag >= coltNimi && c.Tag <= coltPiirang && c.Visible && !seen.contains(TToolepinguAndmevali(c.Tag)))
      grid_.SetColumnVisible(band, c.Tag, false);
}

void TKuuGraafikWndModel::NotifyBands() {
  if (gridChanges_ > 0) {
    // Several changes within one ChangeGrid lead to a single OnBandsChanged, sent when the
    // outermost one ends.
    bandsPending_ = true;
    return;
  }
  if (OnBandsChanged) OnBandsChanged();
}

void TKuuGraafikWndModel::SetFocusedCell(int row, int column) {
  // Read before focusedRow_ changes, because FocusedCalendar looks at the focused row.
  const std::shared_ptr<TBOKalender> before = FocusedCalendar();
  focusedRow_ = row;
  focusedColumn_ = column;
  if (row >= 0 && column >= 0) {
    place_ = KeepGridPlace(grid_, {row, column, {}});
  } else {
    // No cell is current now: what the last one stood for stays, for when it is shown again.
    place_.Row = -1;
    place_.Column = -1;
  }
  if (FocusedCalendar() == before || year_ == 0) return;
  // Day headers follow the focused row's calendar.
  TGridBands bands = grid_.Bands();
  const TGridBands fresh = WeekBands(
      year_, month_, dayColumnWidth_, dayInfo_, specialDays_, [this](vix::TIntDate d) { return DayType(d); }, styles_);
  std::size_t w = 0;
  // The nth days band on the grid takes its styles from the nth fresh week. Columns are matched by
  // tag, so their order may differ. Only header styles are handed over, and the layout is left
  // alone.
  for (TGridBandDef& b : bands)
    if (b.Tag == gbDays && w < fresh.size()) {
      for (TGridColumnDef& c : b.Columns)
        for (const TGridColumnDef& f : fresh[w].Columns)
          if (f.Tag == c.Tag) c.HeaderStyle = f.HeaderStyle;
      ++w;
    }
  grid_.SetHeaderStyles(bands);
}

vix::TIntDate TKuuGraafikWndModel::GetFocusedDate() {
  const int record = grid_.RecordOf(focusedRow_);
  if (!current_ || record < 0 || focusedColumn_ < 0) return vix::NoDate;
  const TGridColumn column = grid_.GridColumnAt(focusedColumn_);
  return column.BandTag == gbDays ? current_->GetCellDate(record, column) : vix::NoDate;
}

vix::opf::IBaseBO TKuuGraafikWndModel::GetFocusedRow() {
  const int record = grid_.RecordOf(focusedRow_);
  return current_ && record >= 0 ? current_->GetRowBO(record) : nullptr;
}

vix::opf::IBOList<TBOGraafikuItem> TKuuGraafikWndModel::GetFocusedDayItems() {
  if (!current_ || focusedColumn_ < 0) return nullptr;
  // With a column but no row focused, record 0 is asked; a focused row that stands for no record
  // gives null.
  const int record = focusedRow_ < 0 ? 0 : grid_.RecordOf(focusedRow_);
  return record >= 0 ? current_->GetCellItems(record, grid_.GridColumnAt(focusedColumn_)) : nullptr;
}

int TKuuGraafikWndModel::GetFocusedBandKind() {
  return focusedColumn_ >= 0 ? grid_.GridColumnAt(focusedColumn_).BandTag : 0;
}

IBOGraafikuSnapshot TKuuGraafikWndModel::GetFocusedSnapshot() {
  // Null in other views; in the versions view, null marks the row of the live schedule.
  if (view_ != gvSnapshots || !snapshots_) return nullptr;
  return snapshots_->GetRowSnapshot(grid_.RecordOf(focusedRow_));
}

void TKuuGraafikWndModel::RefreshRow() {
  // The grid's reset finds the current cell again (GridWasReset).
  if (current_) current_->ReportChanged();
}

void TKuuGraafikWndModel::RefreshContractRows(const IBOTooleping& contract) {
  if (!current_) return;
  const std::vector<int> records = contract ? current_->RecordsOfContract(contract->GetID()) : std::vector<int>();
  // When none of the contract's rows is found, the whole grid is refreshed. Otherwise each of its
  // rows is reported, as one contract can have several.
  if (records.empty()) RefreshRow();
  for (int record : records) current_->ReportChanged(record);
}

std::optional<TRowObject> TKuuGraafikWndModel::GetFocusedRowObject() {
  const int record = grid_.RecordOf(focusedRow_);
  if (!current_ || record < 0) return std::nullopt;
  return current_->GetRowObject(record);
}

IGraafikugaObjektPtr TKuuGraafikWndModel::GetFocusedGraafikugaObjekt() {
  const int record = grid_.RecordOf(focusedRow_);
  if (!current_ || record < 0) return nullptr;
  return current_->GetRowGraafikugaObjekt(record, grid_.GridColumnAt(focusedColumn_));
}

bool TKuuGraafikWndModel::IsEditablePlan(const IBOSnapshotName& plan) {
  if (view_ == gvVahetus) return IsLivePlan(plan);
  // The versions view edits the plan its focused row shows: a saved plan's, or the live
  // schedule on the live row.
  if (view_ != gvSnapshots || !GetFocusedRow()) return false;
  const IBOGraafikuSnapshot snapshot = GetFocusedSnapshot();
  if (!snapshot) return IsLivePlan(plan);
  // Compared by id, since the same plan may be held by two different objects.
  return plan && vix::opf::IdOf(plan) == vix::opf::IdOf(snapshot->Nimi());
}

}  // namespace qor
