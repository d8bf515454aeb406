/*
 * Turns a month view's grid layout and settings into values of a settings store and back.
 * SaveViewLayout splits a layout into keys that begin with the view's name; on the way in,
 * LoadViewSettings comes first and its result goes to RestoreViewLayout, where VersionsMode picks
 * the first band's keys and the grouping fields fill GroupBy. A band is kept as two parallel
 * arrays, Tags and widths, matched by index, so both must be written together. RestoreViewLayout
 * can also write: it converts old keys before it reads the current ones.
 */
#include "views/monthgrid/monthlayout.h"

#include <QByteArray>
#include <algorithm>
#include <utility>

#include "lib/exception.h"
#include "lib/setup.h"
#include "model/bogrupp.h"
#include "opf/dm.h"
#include "views/base/guitypes.h"
#include "views/monthgrid/dsbase.h"

namespace qor {

using vix::lib::ISetupStore;

const TGridBandLayout* TMonthGridLayout::FindBand(int tag) const {
  const auto it = std::find_if(Bands.begin(), Bands.end(), [tag](const TGridBandLayout& b) { return b.Tag == tag; });
  return it == Bands.end() ? nullptr : &*it;
}

// Shares the search of the const overload; the cast only takes off the const that as_const added.
// The pointer points into Bands, so it is invalid once Bands grows or is reassigned.
TGridBandLayout* TMonthGridLayout::FindBand(int tag) {
  return const_cast<TGridBandLayout*>(std::as_const(*this).FindBand(tag));
}

std::vector<int> GroupingColumnTags(TGraafikuVaade view, const TMonthViewSettings& settings) {
  if (view != gvVahetus) return {};
  // A named grouping wins over GroupBy, so with both set the result is just {-1}.
  if (settings.Grouping) return {-1};
  std::vector<int> tags;
  tags.reserve(settings.GroupBy.size());
  for (const TToolepinguAndmevali field : settings.GroupBy) tags.push_back(field);
  return tags;
}

// -- the sort stream

void StoreSortOrder(ISetupStore& store, const QString& key, const std::vector<TGridSortKey>& sort) {
  // Keys with gsoNone are passed over, so the first key that really sorts decides the band of the
  // whole stream.
  const auto first = std::find_if(sort.begin(), sort.end(), [](const TGridSortKey& k) { return k.Order != gsoNone; });
  if (first == sort.end() || first->BandTag == gbNone) {
    store.DeleteValue(key, vix::lib::svkBinary);
    return;
  }
  QByteArray bytes;
  bytes.append(static_cast<char>(first->BandTag));
  for (auto it = first; it != sort.end(); ++it) {
    // For example, the keys (1, 5, ascending), (2, 3, descending), (1, -2, descending) give the
    // bytes 1, 5, 1, -2, 2: the key of band 2 is dropped because the stream has room for one band
    // Tag only.
    if (it->BandTag != first->BandTag || it->Order == gsoNone) continue;
    bytes.append(static_cast<char>(it->ColumnTag));
    bytes.append(static_cast<char>(it->Order));
  }
  store.SetBinary(key, bytes);
}

std::vector<TGridSortKey> RestoreSortOrder(const ISetupStore& store, const QString& key) {
  QByteArray bytes;
  if (!store.GetBinary(key, bytes) || bytes.isEmpty()) return {};
  // Going through int8_t brings negative Tags back, whether or not plain char is signed on the
  // platform.
  const int band = static_cast<std::int8_t>(bytes[0]);
  std::vector<TGridSortKey> keys;
  // Pairs start at index 1, after the band byte. With 4 bytes only i = 1 is read; i = 3 fails the
  // test, so the lone last byte is never used as a Tag.
  for (qsizetype i = 1; i + 1 < bytes.size(); i += 2) {
    const auto order = static_cast<std::uint8_t>(bytes[i + 1]);
    if (order != gsoAscending && order != gsoDescending) continue;
    keys.push_back({band, static_cast<std::int8_t>(bytes[i]), static_cast<TGridSortOrder>(order)});
  }
  return keys;
}

// -- the store

namespace {

constexpr int kDefaultDayColumnWidth = 43;
constexpr int kDefaultPlanDayColumnWidth = 70;  // the plan view's days open wider
// Stored first-band widths up to this are not restored (the column keeps its own).
constexpr int kIgnoredWidth = 9;

QString ViewKey(TGraafikuVaade view, QStringView suffix) { return enumName(view).toString().append(suffix); }
// The key of a value kept per versions grouping mode ("gvSnapshots0_MBC"); other views as
// ViewKey.
QString ModeKey(TGraafikuVaade view, int mode, QStringView suffix) {
  QString key = enumName(view).toString();
  // Only gvSnapshots gets the digit. For the other views the result equals ViewKey, which is why
  // ConvertOldKeys can write "_MBC" through ViewKey and RestoreViewLayout finds it through
  // ModeKey.
  if (view == gvSnapshots) key += QString::number(mode);
  return key.append(suffix);
}
constexpr QStringView kVersionsModeKey = u"SS_GBy";
constexpr QStringView kDetailsWidthKey = u"PnlDetailsWidth";

QStringList MemberNames(const EnumNames& names) {
  QStringList out;
  for (const QStringView n : names.names()) out.append(n.toString());
  return out;
}

// The views with a stored first band, and that band's Tag.
int FirstBandTag(TGraafikuVaade view) {
  switch (view) {
    case gvVahetus:
      return gbEmployee;
    case gvTootaja:
      return gbShift;
    case gvSnapshots:
      return gbEmployee;
    default:
      return gbNone;
  }
}

// The Tags used when the stored list is missing or empty. A first band saved with no visible
// columns therefore comes back with these columns.
std::vector<std::int8_t> DefaultFirstBand(TGraafikuVaade view, int versionsMode) {
  if (view == gvTootaja) return {vcolNimi, vcolAlgKell, vcolLopKell};
  if (view == gvSnapshots)
    return versionsMode == 0 ? std::vector<std::int8_t>{-5, -6} : std::vector<std::int8_t>{0, -6};
  return {coltNimi};
}

// A stored width: one unsigned byte, a wider column kept as 255.
std::uint8_t StoredWidth(int width) { return static_cast<std::uint8_t>(std::clamp(width, 0, 255)); }

void WriteBand(ISetupStore& store, const QString& tagsKey, const QString& widthsKey, const TGridBandLayout& band) {
  std::vector<std::int8_t> tags;
  std::vector<std::uint8_t> widths;
  // One pass fills both arrays, so index i means the same column in each. Tags are narrowed to a
  // signed byte and must lie within -128 to 127.
  for (const TGridColumnLayout& c : band.Columns) {
    tags.push_back(static_cast<std::int8_t>(c.Tag));
    widths.push_back(StoredWidth(c.Width));
  }
  store.SetDynArray(tagsKey, tags);
  store.SetDynArray(widthsKey, widths);
}

// The columns of a stored list with the stored widths above `minWidth` (others 0: kept).
std::vector<TGridColumnLayout> Columns(const std::vector<std::int8_t>& tags, const std::vector<std::uint8_t>& widths,
                                       int minWidth) {
  std::vector<TGridColumnLayout> out;
  out.reserve(tags.size());
  for (std::size_t i = 0; i < tags.size(); ++i) {
    // The width list may be shorter than the Tags, or empty when widths are not to be restored;
    // the columns left over get 0. With minWidth 9, a stored 9 becomes 0 and a 10 stays 10.
    const int width = i < widths.size() ? widths[i] : 0;
    out.push_back({tags[i], width > minWidth ? width : 0});
  }
  return out;
}

// A value of any kind under name, and its array form.
void DeleteEverything(ISetupStore& store, const QString& name) {
  store.DeleteValue(name, vix::lib::svkAll);
  store.DeleteValue(ISetupStore::ArrayName(name), vix::lib::svkAll);
}

bool HasArray(const ISetupStore& store, const QString& name) {
  return (store.GetValueKinds(name) & vix::lib::svkArray) != 0;
}

// The enumeration array under name as Tags, names the enumeration lacks skipped.
template <class E>
std::vector<std::int8_t> EnumTags(const ISetupStore& store, const QString& name) {
  std::vector<std::int8_t> tags;
  for (const std::uint8_t member : store.GetEnumArray(name, MemberNames(enumNames<E>())))
    if (member < enumNames<E>().count()) tags.push_back(static_cast<std::int8_t>(member));
  return tags;
}

// The old keys of the first band, converted into "_MBC" and deleted; true when found.
bool ConvertOldKeys(ISetupStore& store, TGraafikuVaade view) {
  const QString mbc = ViewKey(view, u"_MBC");
  if (view == gvVahetus) {
    const QString tlc = ViewKey(view, u"_TLC");
    const QString ric = ViewKey(view, u"_RIC");
    const QString gpc = ViewKey(view, u"_GPC");
    if (!HasArray(store, tlc)) return false;
    std::vector<std::int8_t> tags = EnumTags<TToolepinguAndmevali>(store, tlc);
    if (store.GetBoolean(ric, false)) tags.push_back(-3);
    if (store.GetBoolean(gpc, false)) tags.push_back(-2);
    store.SetDynArray(mbc, tags);
    DeleteEverything(store, tlc);
    DeleteEverything(store, ric);
    DeleteEverything(store, gpc);
    return true;
  }
  if (view == gvTootaja) {
    const QString vac = ViewKey(view, u"_VaC");
    if (!HasArray(store, vac)) return false;
    store.SetDynArray(mbc, EnumTags<TVahetuseProperty>(store, vac));
    DeleteEverything(store, vac);
    return true;
  }
  return false;
}

}  // namespace

// The pointer must not be null, as the load and save methods dereference it.
TMonthLayoutStore::TMonthLayoutStore(std::shared_ptr<ISetupStore> store) : store_(std::move(store)) {}

int LoadDetailsPanelWidth(const vix::lib::ISetupStore& store, int designed) {
  const int stored = store.GetInteger(kDetailsWidthKey.toString(), 0);
  // The default of 0 makes a missing value take the same path as a stored 0 or a negative one.
  return stored > 0 ? stored : designed;
}

void SaveDetailsPanelWidth(vix::lib::ISetupStore& store, int width) {
  store.SetInteger(kDetailsWidthKey.toString(), width);
}

int TMonthLayoutStore::LoadVersionsMode() const {
  return store_->GetBoolean(kVersionsModeKey.toString(), true) ? 0 : 1;
}

// Any mode other than 0 is stored as false and so reads back as 1.
void TMonthLayoutStore::SaveVersionsMode(int mode) { store_->SetBoolean(kVersionsModeKey.toString(), mode == 0); }

TGrDayInfo TMonthLayoutStore::LoadDayInfo(TGraafikuVaade view) const {
  // The mask leaves 0 to 127, so a negative stored number cannot get through and only the upper
  // bound needs a test.
  const int mode = store_->GetInteger(ViewKey(view, u"_DayInf"), gdiATooH) & 0x7F;
  return mode <= gdiTH_Time ? static_cast<TGrDayInfo>(mode) : gdiATooH;
}

TMonthViewSettings TMonthLayoutStore::LoadViewSettings(TGraafikuVaade view, vix::opf::IOPF* dm) const {
  TMonthViewSettings settings;
  if (view == gvNone) return settings;
  settings.DayColumnWidth =
      store_->GetInteger(ViewKey(view, u"_DCW"), view == gvPlaan ? kDefaultPlanDayColumnWidth : kDefaultDayColumnWidth);
  if (view == gvVahetus) {
    // GroupBy is loaded even when a named grouping is set too; GroupingColumnTags later decides
    // between them.
    for (const std::int8_t tag : EnumTags<TToolepinguAndmevali>(*store_, ViewKey(view, u"_GrBy")))
      settings.GroupBy.push_back(static_cast<TToolepinguAndmevali>(tag));
    const TBOID grouping = store_->GetInteger(ViewKey(view, u"_Group"), 0);
    if (dm && grouping != 0) settings.Grouping = vix::opf::FindBOOf<TBOGrupp>(*dm, grouping);
  }
  if (view == gvSnapshots) {
    settings.VersionsMode = LoadVersionsMode();
    const QString grc = ModeKey(view, 0, u"_GRC");
    if (settings.VersionsMode == 0 && HasArray(*store_, grc)) {
      // DisplayOrder starts with its default members, so it is emptied before the stored ones are
      // added. Without a stored array the default stays.
      settings.DisplayOrder.clear();
      for (const std::int8_t tag : EnumTags<TToolepinguAndmevali>(*store_, grc))
        settings.DisplayOrder.push_back(static_cast<TToolepinguAndmevali>(tag));
    }
  }
  return settings;
}

bool TMonthLayoutStore::SaveViewLayout(TGraafikuVaade view, TGrDayInfo dayInfo, const TMonthViewSettings& settings,
                                       const TMonthGridLayout& grid) {
  if (!saving_ || view == gvNone) return false;
  ISetupStore& store = *store_;
  store.SetInteger(ViewKey(view, u"_DayInf"), dayInfo & 0x7F);
  store.SetInteger(ViewKey(view, u"_DCW"), settings.DayColumnWidth);
  StoreSortOrder(store, ViewKey(view, u"_Sort"), grid.Sort);
  const int mode = settings.VersionsMode;
  // When the grid has no such band, the values stored earlier stay untouched.
  if (const TGridBandLayout* first = grid.FindBand(FirstBandTag(view)))
    WriteBand(store, ModeKey(view, mode, u"_MBC"), ModeKey(view, mode, u"_MCW"), *first);
  if (view == gvSnapshots && mode == 0)
    store.SetEnumArray(ModeKey(view, 0, u"_GRC"),
                       std::vector<std::uint8_t>(settings.DisplayOrder.begin(), settings.DisplayOrder.end()),
                       MemberNames(enumNames<TToolepinguAndmevali>()));
  if (view == gvVahetus) {
    const QString grBy = ViewKey(view, u"_GrBy");
    if (settings.GroupBy.empty())
      store.DeleteArray(grBy, vix::lib::saeEnumeration);
    else
      store.SetEnumArray(grBy, std::vector<std::uint8_t>(settings.GroupBy.begin(), settings.GroupBy.end()),
                         MemberNames(enumNames<TToolepinguAndmevali>()));
    const QString group = ViewKey(view, u"_Group");
    const TBOID grouping = settings.Grouping ? settings.Grouping->GetID() : 0;
    // Identity 0 stands for no grouping, which is also how LoadViewSettings reads it.
    if (grouping != 0)
      store.SetInteger(group, grouping);
    else
      store.DeleteValue(group, vix::lib::svkInteger);
    const QString exg = ViewKey(view, u"_ExG");
    if ((settings.Grouping || !settings.GroupBy.empty()) && !grid.ExpandedGroups.isEmpty())
      store.SetString(exg, u'~' + grid.ExpandedGroups.join(u'~') + u'~');
    else
      store.DeleteValue(exg, vix::lib::svkString);
  }
  if (view == gvTootaja) {
    if (const TGridBandLayout* sums = grid.FindBand(gbSums))
      WriteBand(store, ViewKey(view, u"_SBC"), ViewKey(view, u"_SCW"), *sums);
  }
  return true;
}

TMonthGridLayout TMonthLayoutStore::RestoreViewLayout(TGraafikuVaade view, const TMonthViewSettings& settings) {
  TMonthGridLayout layout;
  if (view == gvNone) return layout;
  ISetupStore& store = *store_;
  if (const int bandTag = FirstBandTag(view); bandTag != gbNone) {
    // Must run before "_MBC" is read below, or the view would open with its default columns this
    // time. It does not depend on the layout-saving switch.
    const bool converted = ConvertOldKeys(store, view);
    bool widthsDropped = false;
    if (view == gvVahetus && store.GetValueKinds(ViewKey(view, u"_ICW")) != 0) {
      DeleteEverything(store, ViewKey(view, u"_ICW"));
      widthsDropped = true;
    }
    const int mode = settings.VersionsMode;
    std::vector<std::int8_t> tags = store.GetDynArray<std::int8_t>(ModeKey(view, mode, u"_MBC"));
    if (tags.empty()) tags = DefaultFirstBand(view, mode);
    std::vector<std::uint8_t> widths;
    // Widths belong to Tags by position, so after a conversion the stored ones could land on the
    // wrong columns; an empty list makes every column keep its own width.
    if (!converted && !widthsDropped) widths = store.GetDynArray<std::uint8_t>(ModeKey(view, mode, u"_MCW"));
    layout.Bands.push_back({bandTag, gbfLeft, Columns(tags, widths, kIgnoredWidth)});
    // The checks come from the list just used, defaults included, so they agree with the columns
    // given to the band.
    layout.PlanChecked = std::find(tags.begin(), tags.end(), -2) != tags.end();
    layout.RowNumberChecked = std::find(tags.begin(), tags.end(), -3) != tags.end();
  }
  if (view == gvVahetus) {
    layout.GroupBy = GroupingColumnTags(view, settings);
    const QString expanded = store.GetString(ViewKey(view, u"_ExG"), QString());
    layout.ExpandedGroups = expanded.split(u'~', Qt::SkipEmptyParts);
  }
  if (view == gvTootaja) {
    std::vector<std::int8_t> tags = store.GetDynArray<std::int8_t>(ViewKey(view, u"_SBC"));
    if (tags.empty()) tags = {vrsTooH, vrsCount, vrsUniqueItems};
    const auto widths = store.GetDynArray<std::uint8_t>(ViewKey(view, u"_SCW"));
    // With a minimum of 0 a stored width of 5 is restored here, while the first band would ignore
    // it.
    layout.Bands.push_back({gbSums, gbfRight, Columns(tags, widths, 0)});
  }
  layout.Sort = RestoreSortOrder(store, ViewKey(view, u"_Sort"));
  return layout;
}

}  // namespace qor
