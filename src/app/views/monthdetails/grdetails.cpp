/*
 * Works out what a details panel shows for the focused place in a month grid: its tabs, a list
 * with columns and nodes, and the sub-pane for the focused node. SetView handles a change of view,
 * tab or band, while RefreshDetails refills the content for the view and tab already set. Both end
 * with ChoosePane and SetPane, because the pane depends on the list and focus prepared before.
 * Grid data comes in through cb_, and changes are announced through the On... handlers.
 */
#include "views/monthdetails/grdetails.h"

#include <QBuffer>
#include <QHash>

#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"
#include "views/monthgrid/grvahetus.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IBaseBO;

QString SubPaneClassName(TSubPaneClass pane) {
  switch (pane) {
    case spPaev:
      return QStringLiteral("TFSubDPaevWnd");
    case spSumTooH:
      return QStringLiteral("TFSubDSumTooHWnd");
    case spNormH:
      return QStringLiteral("TFSubDNormHWnd");
    case spPerYH:
      return QStringLiteral("TFSubDPerYHWnd");
    case spLTasu:
      return QStringLiteral("TFSubDLTasuWnd");
    case spPuhkuseSaldo:
      return QStringLiteral("TFSubDPuhkuseSaldoWnd");
    case spNone:
      break;
  }
  return {};
}

QString TGrDetailsModel::TabCaption(TDetailsTab tab) {
  switch (tab) {
    case dtTootaja:
      return QStringLiteral("Töötaja");
    case dtVahetus:
      return QStringLiteral("Vahetus");
    case dtPaev:
      return QStringLiteral("Päev");
    case dtSummad:
      return QStringLiteral("Summad");
    case dtNone:
    case dtFirstPlan:
      break;
  }
  return {};
}

namespace {

// The views whose rows are employees; they share the same set of lists in BuildList and
// RefreshDetails.
bool EmployeeView(TGraafikuVaade v) { return v == gvVahetus || v == gvPlaan || v == gvSnapshots; }
bool ShiftTab(int tab) { return tab == dtVahetus || tab == dtFirstPlan; }
// The tab numbers under which a list of the focused day's items can be shown.
bool DayListTab(int tab) { return tab == dtPaev || ShiftTab(tab); }

}  // namespace

TGrDetailsModel::TGrDetailsModel(vix::opf::IOPF& dm, std::shared_ptr<TBOSysSetup> setup,
                                 vix::opf::IUserQuestions& questions, const TGrDetailsCallbacks& callbacks)
    : dm_(dm), setup_(std::move(setup)), questions_(questions), cb_(callbacks) {
  user_ = std::dynamic_pointer_cast<TBOSysUser>(dm.GetCurrentUser());
  // The colours, the time format and the rights all read user_ without a test, so a model without
  // a user must not come into being.
  if (!user_) throw vix::Exception(QStringLiteral("No current user"));
  rights_ = std::make_unique<TUserRights>(RightsOf(*user_));
  sumList_ = user_->Options().SumList();
}

// Defined here, where TUserRights is a complete type, as a unique_ptr needs in order to delete it.
TGrDetailsModel::~TGrDetailsModel() = default;

std::int32_t TGrDetailsModel::NegativeColour() const { return user_->Options().clNN(); }
std::int32_t TGrDetailsModel::PositiveColour() const { return user_->Options().clNP(); }
vix::lib::TTimeFormatKind TGrDetailsModel::TimeFormat() const {
  return user_->Options().TimeFmt() == 1 ? vix::lib::tfHours : vix::lib::tfTime;  // as the grid's
}

// The range test comes first, so a value such as dtNone answers false and never indexes
// tabVisible_.
bool TGrDetailsModel::TabVisible(TDetailsTab tab) const { return tab > dtNone && tab <= dtVahetus && tabVisible_[tab]; }

std::vector<TDetailsTab> TGrDetailsModel::VisibleTabs() const {
  std::vector<TDetailsTab> out;
  for (TDetailsTab t : kTabOrder)
    if (TabVisible(t)) out.push_back(t);
  return out;
}

// The caller chooses the answer for when no tab is visible: SetView passes the shown tab to stay
// on it, or dtTootaja as a default.
TDetailsTab TGrDetailsModel::FirstVisibleTab(TDetailsTab none) const {
  for (TDetailsTab t : kTabOrder)
    if (TabVisible(t)) return t;
  return none;
}

void TGrDetailsModel::SetView(TGraafikuVaade view, int tab) {
  // A hidden current "Päev" asks for the first visible tab once more; never deeper.
  if (depth_ > 2) return;
  ++depth_;
  // Lowers depth_ on every way out, the early return and exceptions included. Without it the count
  // would only grow, and after three calls SetView would do nothing any more.
  struct Depth {
    int& d;
    ~Depth() { --d; }
  } guard{depth_};
  // The list is rebuilt only for a new view or tab. A call with the same pair still updates the
  // tabs, the day's items and the pane, as the focused band or day may have changed.
  if (view != view_ || tab != tab_) {
    // One height is kept per pair of view and tab: view 1 with tab 3 uses the key "H1_3".
    const auto key = [](int v, int t) { return QStringLiteral("H%1_%2").arg(v).arg(t); };
    if (store_) {
      // Stored under the old pair, so it has to come before view_ and tab_ are overwritten.
      if (view_ != gvNone && OnGetSubHeight) store_->SetInteger(key(view_, tab_), OnGetSubHeight());
      // The default for a pair with no stored height: a panel of 600 gives 300, and 0 stands in
      // when the handler is unset.
      const int half = OnGetPanelHeight ? OnGetPanelHeight() / 2 : 0;
      if (OnSetSubHeight) OnSetSubHeight(store_->GetInteger(key(view, tab), half));
    }
    // Reads the old list_, view_ and tab_; after the lines below, the column changes made in the
    // old list would be gone.
    KeepColumnLayout();
    view_ = view;
    tab_ = tab;
    focused_ = {};
    BuildList();
    // The tab to show.
    TDetailsTab shown = dtNone;
    // The tab asked for and the tab shown can differ: gvPlaan with dtFirstPlan shows dtPaev, while
    // tab_ keeps dtFirstPlan for the later tests.
    if (((view == gvVahetus || view == gvPlaan) && ShiftTab(tab)) || (view == gvTootaja && tab == dtPaev))
      shown = dtPaev;
    else if (tab >= dtTootaja && tab <= dtVahetus)
      shown = static_cast<TDetailsTab>(tab);
    if (shown == dtNone) shown = FirstVisibleTab(dtTootaja);
    // Lasts only for dtSummad; the flags of the other three tabs are set anew below.
    tabVisible_[shown] = true;
    shownTab_ = shown;
  }
  // Which tabs show for the view and the focused band.
  const int band = cb_.FocusedBandKind();
  tabVisible_[dtVahetus] = view == gvTootaja;
  tabVisible_[dtTootaja] = EmployeeView(view);
  tabVisible_[dtPaev] = ((view == gvVahetus || view == gvTootaja || view == gvSnapshots) && band == gbDays) ||
                        (view == gvPlaan && (band == gbShift || band == gbFirstPlan));
  // Only a shown dtPaev that the band has just hidden takes the other branch, which switches to
  // the first visible tab.
  if (shownTab_ != dtPaev || tabVisible_[dtPaev]) {
    if (((view == gvVahetus || view == gvSnapshots) && DayListTab(tab)) || (view == gvTootaja && tab == dtPaev))
      ReloadDayList();
    if (!tabVisible_[shownTab_]) shownTab_ = FirstVisibleTab(shownTab_);
    Notify(OnTabsChanged);
  } else {
    // Taken before the handlers run, so nothing they do alters the choice.
    const TDetailsTab first = FirstVisibleTab();
    Notify(OnTabsChanged);
    // The nested call chooses the pane itself, hence the return without SetPane.
    if (first != dtNone) SetView(view, first);
    return;
  }
  SetPane(ChoosePane());
}

// Only the activities list has a remembered layout. For other lists it returns early and leaves
// columnLayout_ alone, so the layout last kept survives a visit to another tab.
void TGrDetailsModel::KeepColumnLayout() {
  if (list_.Kind != dlkActivities || !EmployeeView(view_) || !DayListTab(tab_)) return;
  const TVTHeaderState header = ColumnHeader();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  WriteColumnLayout(header, buffer);
  columnLayout_ = buffer.data();
}

void TGrDetailsModel::ApplyColumnLayout() {
  // Up to 8 bytes count as no layout, and the designed columns stay.
  if (columnLayout_.size() <= 8) return;
  // The layout is read into a copy, so an exception halfway through leaves list_.Columns
  // untouched.
  TVTHeaderState header = ColumnHeader();
  QBuffer buffer(&columnLayout_);
  buffer.open(QIODevice::ReadOnly);
  try {
    ReadColumnLayout(header, buffer);
  } catch (const vix::Exception&) {
    return;  // an unreadable layout leaves the designed columns
  }
  // Entries and columns are paired by index, up to the shorter of the two.
  for (std::size_t i = 0; i < header.size() && i < list_.Columns.size(); ++i) {
    list_.Columns[i].Visible = header[i].Visible;
    list_.Columns[i].Width = header[i].Width;
    list_.Columns[i].Position = header[i].Position;
  }
}

TVTHeaderState TGrDetailsModel::ColumnHeader() const {
  TVTHeaderState header;
  for (const TDetailsColumn& c : list_.Columns) header.push_back({c.Tag, c.Width, c.Position, c.Visible});
  return header;
}

// Changes the list alone; the remembered bytes follow at the next KeepColumnLayout. An unknown tag
// changes nothing.
void TGrDetailsModel::SetColumnVisible(int tag, bool on) {
  for (TDetailsColumn& c : list_.Columns)
    if (c.Tag == tag) c.Visible = on;
}

void TGrDetailsModel::SetColumnWidth(int tag, int width) {
  for (TDetailsColumn& c : list_.Columns)
    if (c.Tag == tag) c.Width = width;
}

// Replaces the bytes only when the store has some. A list already built keeps its columns until
// BuildActivities runs again.
void TGrDetailsModel::LoadSettings(const vix::lib::ISetupStore& store) {
  QByteArray bytes;
  if (store.GetBinary(QStringLiteral("DDGL"), bytes)) columnLayout_ = bytes;
}

void TGrDetailsModel::SaveSettings(vix::lib::ISetupStore& store) {
  // Takes in the column changes of the list now shown, which may not have reached columnLayout_
  // yet.
  KeepColumnLayout();
  store.SetBinary(QStringLiteral("DDGL"), columnLayout_);
}

// Starts from a blank list, so no column, node or popup of the former tab remains. The two day
// lists get only their columns here; ReloadDayList adds their nodes.
void TGrDetailsModel::BuildList() {
  list_ = TDetailsList{};
  if (EmployeeView(view_)) {
    if (tab_ == dtTootaja)
      BuildTootaja();
    else if (tab_ == dtSummad)
      BuildSummad();
    else
      BuildActivities();
  } else if (view_ == gvTootaja) {
    if (tab_ == dtPaev)
      BuildShiftPaev();
    else if (tab_ == dtSummad)
      BuildShiftSummad();
    else if (ShiftTab(tab_))
      BuildShiftVahetus();
  }
  Notify(OnListChanged);
}

void TGrDetailsModel::BuildTootaja() {
  list_.Kind = dlkTootaja;
  list_.Columns = {{QString(), 0, 0, false, true, false, 0}, {QString(), 1, 0, false, true, true, 1}};
  const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(cb_.FocusedRow());
  const TToolepinguAndmevaljad shown = rights_->TootajaValjad();
  // Each field gets a node, and one the user may not see is only marked invisible. The node's
  // index thus stays the field minus coltEesnimi whatever the rights are. When the focused row is
  // no annex, the values are empty.
  for (int f = coltEesnimi; f <= coltPiirang; ++f) {
    const auto field = static_cast<TToolepinguAndmevali>(f);
    TDetailsNode node;
    node.Texts = {GetToolepinguAndmevaliNimi(field), annex ? rights_->AnnexFieldText(*annex, field) : QString()};
    node.Visible = shown.contains(field);
    list_.Roots.push_back(std::move(node));
  }
}

void TGrDetailsModel::BuildSummad() {
  list_.Kind = dlkSummad;
  list_.Popup = dpSum;
  list_.Columns = {{QString(), 0, 0, false, true, true, 0}, {QString(), 1, 60, true, true, false, 1}};
  // Kept apart from the columns so that RefreshDetails can refill the nodes alone.
  FillSummadRoots();
}

void TGrDetailsModel::BuildActivities() {
  list_.Kind = dlkActivities;
  static const std::array<const char16_t*, 8> captions{
      u"Algus", u"Lõpp", u"Tegevus", u"Kestus", u"Tasuliik", u"Allüksus", u"Analüütika nimi", u"Analüütika kood"};
  for (int i = 0; i < 8; ++i) {
    TDetailsColumn c;
    c.Caption = QString::fromUtf16(captions[i]);
    c.Tag = i;
    c.Position = i;
    // The designed state: column 3, "Kestus", is 45 wide, right-aligned and visible, while columns
    // 4 to 7 start hidden.
    c.Width = i < 2 ? 40 : 45;
    c.RightAligned = i == 0 || i == 1 || i == 3;
    c.Visible = i < 4;
    c.AutoSize = i == 2;
    list_.Columns.push_back(c);
  }
  // Must follow the loop: it overwrites the designed width, position and visibility with the
  // remembered ones.
  ApplyColumnLayout();
  list_.HeaderMenu = true;
  list_.TreeLines = true;
  list_.Indent = 12;
  list_.TreeColumn = 2;
  // gvVahetus gets the popup in any case, the other employee views only while the plan is
  // editable. RefreshDetails asks again, as the answer can change while the list stays.
  list_.Popup = view_ == gvVahetus || cb_.IsEditablePlan(nullptr) ? dpListOps : dpNone;
}

void TGrDetailsModel::BuildShiftPaev() {
  list_.Kind = dlkShiftPaev;
  list_.Columns = {{QStringLiteral("Töötajad"), 0, 0, false, true, true, 0}};
}

void TGrDetailsModel::BuildShiftSummad() {
  list_.Kind = dlkShiftSummad;
  list_.Columns = {{QString(), 0, 0, false, true, true, 0}, {QString(), 1, 60, true, true, false, 1}};
  const IGraafikuVahetus row = FocusedShiftRow();
  const auto captions = VahetuseReaSummaCaptions();
  // The captions are indexed by the enum value, so their order has to match TVahetuseReaSumma.
  // Without a focused shift row the captions still show, with empty values.
  for (int s = vrsTooH; s <= vrsUniqueItems; ++s) {
    QString value;
    if (row) {
      const int v = row->GetRowSum(static_cast<TVahetuseReaSumma>(s));
      // Zero is blank for vrsTooH but "0" for the other sums, which are plain numbers and not
      // minutes.
      value = s == vrsTooH ? (v == 0 ? QString() : Minutes(v)) : QString::number(v);
    }
    TDetailsNode node;
    node.Texts = {captions[std::size_t(s)].toString(), value};
    list_.Roots.push_back(std::move(node));
  }
}

void TGrDetailsModel::BuildShiftVahetus() {
  list_.Kind = dlkShiftVahetus;
  list_.Columns = {{QString(), 0, 0, false, true, false, 0}, {QString(), 1, 0, false, true, true, 1}};
  const IGraafikuVahetus row = FocusedShiftRow();
  const auto captions = VahetusePropertyCaptions();
  for (int p = vcolTahis; p <= vcolLiik; ++p) {
    TDetailsNode node;
    node.Texts = {captions[std::size_t(p)].toString(),
                  row ? row->GetPropertyText(static_cast<TVahetuseProperty>(p)) : QString()};
    list_.Roots.push_back(std::move(node));
  }
}

// The focused row is a variant; no row, or a row of another type, gives nullptr, which the
// builders show as empty values.
IGraafikuVahetus TGrDetailsModel::FocusedShiftRow() const {
  const std::optional<TRowObject> row = cb_.FocusedRowObject();
  if (!row) return nullptr;
  if (const auto* shift = std::get_if<IGraafikuVahetus>(&*row)) return *shift;
  return nullptr;
}

// Replaces only the nodes; the columns made by BuildList and the user's changes to them stay. No
// items for the day leaves an empty list without focus.
void TGrDetailsModel::ReloadDayList() {
  list_.Roots.clear();
  focused_ = {};
  const vix::opf::IBOList<TBOGraafikuItem> items = cb_.FocusedDayItems();
  if (items) {
    if (view_ == gvTootaja) {
      // Each contract once, in the order first met.
      QHash<const TBOTooleping*, bool> seen;
      for (int i = 0; i < items->GetCount(); ++i) {
        const IBOGraafikuItem item = items->GetItem(i);
        const IBOTooleping contract = item->Tooleping();
        // Contracts are told apart by object address, so three items of one contract object give
        // one line. Items without a contract are passed over.
        if (!contract || seen.contains(contract.get())) continue;
        seen.insert(contract.get(), true);
        const IBOIsik person = contract->Isik();
        TDetailsNode node;
        node.Texts = {person ? person->Eesnimi() + QStringLiteral(" ") + person->Perenimi() : QString()};
        list_.Roots.push_back(std::move(node));
      }
    } else {
      for (int i = 0; i < items->GetCount(); ++i) list_.Roots.push_back(ActivityNode(items->GetItem(i)));
    }
  }
  // The first node focused and selected, also in the widget that shows the list; the
  // callers choose the pane for it next.
  if (!list_.Roots.empty()) focused_.Index = {0};
  // Sent after the focus is set, so a handler that reads the model finds nodes and focus in
  // agreement.
  Notify(OnListChanged);
}

void TGrDetailsModel::RefreshDetails() {
  if (EmployeeView(view_)) {
    if (tab_ == dtTootaja) {
      BuildList();
    } else if (tab_ == dtSummad) {
      // Read before the refill, because the focused path is resolved through the present nodes.
      const IBOCalcVariable keep = FocusedCalcVar();
      FillSummadRoots();
      focused_ = {};
      // The focus follows the variable and not its position: if it moves from index 2 to 4, the
      // path becomes {4}. If it is gone, nothing is focused.
      for (std::size_t i = 0; i < list_.Roots.size(); ++i)
        if (keep && list_.Roots[i].Variable == keep) focused_.Index = {int(i)};
      Notify(OnListChanged);
    } else {
      ReloadDayList();
    }
    if (list_.Kind == dlkActivities)
      list_.Popup = view_ == gvVahetus || cb_.IsEditablePlan(nullptr) ? dpListOps : dpNone;
  } else if (view_ == gvTootaja) {
    if (tab_ == dtPaev)
      ReloadDayList();
    else
      BuildList();
  }
  SetPane(ChoosePane());
}

void TGrDetailsModel::RowChanged(const IBaseBO& row, TIntDate date) {
  // The row comes first, so that the details are then built from its refreshed state.
  cb_.RefreshRow(row, date);
  RefreshDetails();
}

// Walks one level per index: {2, 0} is the first child of the third root. An empty path or an
// index out of range gives nullptr. The pointer leads into list_ and must not be kept across a
// rebuild.
const TDetailsNode* TGrDetailsModel::Node(const TNodePath& path) const {
  const std::vector<TDetailsNode>* level = &list_.Roots;
  const TDetailsNode* node = nullptr;
  for (int i : path.Index) {
    if (i < 0 || i >= int(level->size())) return nullptr;
    node = &(*level)[std::size_t(i)];
    level = &node->Children;
  }
  return node;
}

IBOGraafikuItem TGrDetailsModel::GetCurrentItem() const {
  // The day lists of gvPlaan and gvTootaja answer nullptr as well, even with a node focused.
  if ((view_ != gvVahetus && view_ != gvSnapshots) || shownTab_ != dtPaev) return nullptr;
  const TDetailsNode* node = Node(focused_);
  return node ? node->Item : nullptr;
}

void TGrDetailsModel::FocusNode(const TNodePath& path) {
  focused_ = path;
  // The pane is chosen when the call runs, so with several queued each uses the latest focus. It
  // holds this, so the model must outlive whatever Post has queued.
  const auto choose = [this] { SetPane(ChoosePane()); };
  if (Post)
    Post(choose);
  else
    choose();
}

IBOCalcVariable TGrDetailsModel::FocusedCalcVar() const {
  if (list_.Kind != dlkSummad) return nullptr;
  // Uses the root of the path, so a focused child answers the variable it lies under: {1, 3} gives
  // that of root 1.
  const TDetailsNode* root = Node(TNodePath{std::vector<int>{focused_.Root()}});
  return root ? root->Variable : nullptr;
}

IBOTootundideLiik TGrDetailsModel::FocusedHourKind() const {
  // Hour kinds are looked for on the second level only; a focused variable itself answers nullptr.
  if (list_.Kind != dlkSummad || focused_.Depth() != 2) return nullptr;
  const TDetailsNode* node = Node(focused_);
  return node ? node->HourKind : nullptr;
}

TSubPaneClass TGrDetailsModel::ChoosePane() const {
  if ((view_ == gvVahetus || view_ == gvSnapshots) && DayListTab(tab_)) return spPaev;
  if (EmployeeView(view_) && tab_ == dtSummad) {
    const IBOCalcVariable variable = FocusedCalcVar();
    if (!variable) return spNone;
    // The mask drops bit 7 before the comparison: 0x83 and 0x03 both count as kind 3 and get the
    // same pane.
    switch (static_cast<TCalcVarKind>(variable->Liik() & 0x7F)) {
      case cvkMinutes:
      case cvkItemCount:
      case cvkRootCount:
      case cvkDateCount:
      case cvkLuusH:
        return spSumTooH;
      case cvkNormH:
        return spNormH;
      case cvkPerYleH:
        return spPerYH;
      case cvkRaha:
        return spLTasu;
      case cvkPuhkuseSaldo:
        return spPuhkuseSaldo;
      // Falls through to spNone, so this kind shows no pane.
      case cvkKuuYleH:
        break;
    }
  }
  return spNone;
}

void TGrDetailsModel::SetPane(TSubPaneClass pane) {
  pane_ = pane;
  // Sent even when the pane class is unchanged, since the node it belongs to may be another one.
  Notify(OnPaneChanged);
}

}  // namespace qor
