/*
 * Turns a report's parameters into descriptions of window controls, and turns what the user
 * entered back into parameter values. BuildRepParamControls starts from the parameter's default,
 * which for many types gives way to a value kept in the setup store under the parameter's name.
 * ReadRepParamControl writes the entered value into the report and the store. The control's
 * ParamIndex ties the two directions together. Both sides must agree on the stored form: an
 * rptList keeps its item index there, other types the value itself.
 */
#include "views/reports/repparamcontrols.h"

#include <algorithm>

#include "lib/fnc.h"
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/enums.h"
#include "model/ids.h"
#include "model/strconstee.h"
#include "opf/guid.h"
#include "opf/persistentbo.h"
#include "reports/reportnames.h"
#include "reports/reportparams.h"

namespace qor {

using vix::lib::ISetupStore;
using vix::lib::VarValue;
using vix::opf::TVariant;
using vix::rep::TReportParameter;
using namespace vix::rep;

namespace {

const vix::opf::TGUID kNoClass{0xFFFFFFFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// A value as the text a control shows; empty for Null.
QString TextOf(const TVariant& v) {
  if (v.IsString()) return v.ToString();
  if (v.VarType() == vix::opf::varBoolean) return v.ToBool() ? QStringLiteral("True") : QStringLiteral("False");
  if (v.IsOrdinal()) return QString::number(v.ToInt64());
  if (v.IsFloat()) return QString::number(v.ToDouble());
  return {};
}

// An integer of a value or a stored text; nullopt when there is none or it cannot be read.
std::optional<int> IntOf(const TVariant& v) {
  if (v.IsOrdinal()) return v.ToInt32();
  // The fraction is cut off, not rounded: 7.9 gives 7.
  if (v.IsFloat()) return int(v.ToDouble());
  if (!v.IsString()) return std::nullopt;
  try {
    return vix::lib::StrToInt(v.ToString());
  } catch (const vix::Exception&) {
    return std::nullopt;
  }
}

// A stored value of another type, Null included, counts as nothing stored, so the callers keep
// their default.
std::optional<int> StoredInt(const ISetupStore& store, const QString& name) {
  const VarValue v = store.GetVariant(name);
  if (v.type() == vix::lib::varInteger) return int(v.intValue());
  if (v.type() == vix::lib::varUString) return IntOf(TVariant(v.text()));
  return std::nullopt;
}

// The identities of a comma list; nullopt when an item is no integer.
std::optional<std::vector<int>> Identities(const QString& text) {
  std::vector<int> ids;
  try {
    for (const QString& item : vix::lib::SplitCommaText(text)) ids.push_back(vix::lib::StrToInt(item));
  } catch (const vix::Exception&) {
    // One unreadable item rejects the whole list: "3,x,5" gives nullopt, not 3 and 5.
    return std::nullopt;
  }
  return ids;
}

// A class set on the parameter wins. With the kNoClass marker the class comes from the kind named
// in Items, or from the id -1 when that kind is unknown.
vix::opf::TGUID ClassOf(const TReportParameter& p) {
  if (!(p.BOClassGUID == kNoClass)) return p.BOClassGUID;
  return vix::opf::BOClassGUID(BOKindClassID(p.Items).value_or(-1));
}

int FindItem(const std::vector<TRepItem>& items, const QString& value) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].Value.compare(value, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

// With three items, 2 stays 2, while 3 and -4 both become -1, the mark for no choice.
int InRange(int index, std::size_t count) { return index >= 0 && index < int(count) ? index : -1; }

QString Joined(const QStringList& parts) { return parts.join(QLatin1Char(',')); }

// Fills the part of a control that depends on the parameter's type. The same field serves
// different ends by type: MinValue is the lower bound of an integer, the Rows of a list and the
// filter index of a file name.
void BuildControl(TRepParamControl& c, const TReportParameter& p, ISetupStore& store, vix::opf::IOPF& dm,
                  vix::TIntDate today) {
  const TVariant& v = p.Value;
  const QString& n = p.Name;
  switch (p.ParamType) {
    case rptString:
      c.Kind = p.Mask.isEmpty() ? TRepParamControlKind::Edit : TRepParamControlKind::MaskEdit;
      c.Mask = p.Mask;
      c.MaxLength = p.MaxValue;
      c.Text = store.GetString(n, TextOf(v));
      break;
    case rptInteger: {
      c.Kind = TRepParamControlKind::Spin;
      c.Min = p.MinValue;
      c.Max = p.MaxValue;
      std::optional<int> value = IntOf(v);
      // An unreadable stored text leaves the default in place. With neither, the field starts
      // blank rather than with 0.
      if (const std::optional<int> stored = StoredInt(store, n)) value = stored;
      c.Text = value ? QString::number(*value) : QString();
      break;
    }
    case rptBoolean:
      c.Kind = TRepParamControlKind::CheckBox;
      // A text default counts as ticked when it reads "true" in any letter case. The empty test
      // comes first, so ToBool is not asked of a Null.
      c.Ticked = store.GetBoolean(
          n, !v.IsEmptyOrNull() &&
                 (v.IsString() ? v.ToString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 : v.ToBool()));
      break;
    case rptBO:
      c.Kind = TRepParamControlKind::BOEdit;
      c.ClassGUID = ClassOf(p);
      if (c.ClassGUID == vix::opf::BOClassGUID(cid::IBOCalcVariable)) c.Mask = p.Mask;
      if (const vix::opf::IBaseBO bo = v.VarType() == vix::opf::varUnknown ? v.ToBO() : nullptr) {
        c.Text = bo->GetCaption();
        c.Tag = vix::opf::IdOf(bo);
      }
      break;
    case rptBOList: {
      c.Kind = TRepParamControlKind::ListBox;
      c.ClassGUID = ClassOf(p);
      c.Rows = p.MinValue;
      // The default: a comma list, or the array of identities the launch makes of handles.
      std::optional<std::vector<int>> ids = Identities(repparam::Text(v));
      // A stored list replaces the default if it is a text whose items are all integers; otherwise
      // ids stays as it is.
      if (store.GetValueKinds(n) & vix::lib::svkString)
        if (std::optional<std::vector<int>> stored = Identities(store.GetString(n, {}))) ids = stored;
      for (int id : ids.value_or(std::vector<int>{})) {
        vix::opf::IBaseBO bo;
        // An identity whose object is not found drops out here, so ValueOf will not write it back.
        if (dm.GetBO(c.ClassGUID, id, bo) && bo) c.Objects.push_back(bo);
      }
      break;
    }
    case rptDate:
      c.Kind = TRepParamControlKind::DateEdit;
      // A float date loses its time of day: 45000.75 becomes 45000. A text that is no integer
      // becomes NoDate, which ValueOf turns into Null.
      if (!v.IsEmptyOrNull()) c.Date = vix::TIntDate(v.IsFloat() ? v.ToDouble() : IntOf(v).value_or(vix::NoDate));
      if (const std::optional<int> stored = StoredInt(store, n)) c.Date = *stored;
      break;
    case rptMonth: {
      c.Kind = TRepParamControlKind::MonthEdit;
      vix::TIntDate day = today;
      if (v.IsFloat()) day = vix::TIntDate(v.ToDouble());
      const vix::lib::TYearMonthDay ymd = vix::lib::DecodeDate(day);
      c.Year = ymd.Year;
      c.Month = ymd.Month;
      break;
    }
    case rptList:
    case rptEditList:
      c.Kind = p.ParamType == rptList ? TRepParamControlKind::Combo : TRepParamControlKind::EditCombo;
      c.Items = ParseRepItems(p.Items);
      c.Rows = p.MinValue;
      c.ItemIndex = FindItem(c.Items, TextOf(v));
      if (p.ParamType == rptList) {
        // The store holds the position, not the value. A position beyond the current items becomes
        // -1 and leaves nothing chosen, even if the default matched an item.
        if (const std::optional<int> stored = StoredInt(store, n)) c.ItemIndex = InRange(*stored, c.Items.size());
      } else {
        c.Text = store.GetString(n, c.ItemIndex >= 0 ? c.Items[std::size_t(c.ItemIndex)].Caption : QString());
      }
      break;
    case rptCheckList: {
      c.Kind = TRepParamControlKind::CheckList;
      c.Items = ParseRepItems(p.Items);
      c.Rows = p.MinValue;
      const QStringList values = store.GetString(n, TextOf(v)).split(QLatin1Char(','));
      // Whole values are compared with their letter case, unlike in FindItem: "a,c" ticks the
      // items with the values a and c. ItemTicked gets one entry per item, in the same order.
      for (const TRepItem& item : c.Items) c.ItemTicked.push_back(values.contains(item.Value));
      break;
    }
    case rptFileName:
      c.Kind = TRepParamControlKind::FileEdit;
      c.FileFilter = p.Items;
      c.FileFilterIndex = p.MinValue;
      break;
    case rptCustom: {
      c.Kind = TRepParamControlKind::CustomEdit;
      const int kind = RepEnumInfo<TCustomRepParamKind>().ValueOf(p.Items);
      // A negative number means that Items names no known kind. CustomKind is then left unset, so
      // this flag has to be read first.
      c.CustomKindValid = kind >= 0;
      if (kind >= 0) c.CustomKind = TCustomRepParamKind(kind);
      break;
    }
    default:
      RaiseUnknownParamType(p.ParamType);
  }
}

// Dates and identities go in as integers and comma lists as text, the forms StoredInt and
// Identities read back. What fits no case, such as a float, is stored as Null.
VarValue StoredForm(const TVariant& v) {
  if (v.IsEmptyOrNull()) return VarValue::Null();
  if (v.VarType() == vix::opf::varBoolean) return VarValue::Bool(v.ToBool());
  if (v.IsOrdinal()) return VarValue::Int(v.ToInt32());
  if (v.IsString()) return VarValue::String(v.ToString());
  return VarValue::Null();
}

// The value a control holds, by its parameter's type.
TVariant ValueOf(const TRepParamControl& c, const TReportParameter& p) {
  const TVariant null = TVariant::Null();
  switch (p.ParamType) {
    case rptString:
    case rptEditList:
      return TVariant(c.Text);
    case rptInteger:
      // Blank text and text that is no integer both give Null, which ReadRepParamControl reports
      // when a value is needed.
      if (const std::optional<int> i = c.Text.trimmed().isEmpty() ? std::nullopt : IntOf(TVariant(c.Text)))
        return TVariant(std::int32_t{*i});
      return null;
    case rptBoolean:
      return TVariant(c.Ticked);
    case rptBO:
      return c.Tag == 0 ? null : TVariant(std::int32_t{c.Tag});
    case rptBOList: {
      QStringList ids;
      for (const auto& bo : c.Objects) ids << QString::number(vix::opf::IdOf(bo));
      return ids.isEmpty() ? null : TVariant(Joined(ids));
    }
    case rptDate:
      return c.Date == vix::NoDate ? null : TVariant(std::int32_t{c.Date});
    case rptMonth:
      // A month is passed on as its first day: May 2024 becomes the date of 1 May 2024.
      return TVariant(std::int32_t{vix::lib::EncodeDate(c.Year, c.Month, 1)});
    case rptList:
      return c.ItemIndex < 0 || c.ItemIndex >= int(c.Items.size()) ? null
                                                                   : TVariant(c.Items[std::size_t(c.ItemIndex)].Value);
    case rptCheckList: {
      QStringList values;
      for (std::size_t i = 0; i < c.Items.size(); ++i)
        if (i < c.ItemTicked.size() && c.ItemTicked[i]) values << c.Items[i].Value;
      return values.isEmpty() ? null : TVariant(Joined(values));
    }
    case rptFileName:
      return c.Text.isEmpty() ? null : TVariant(c.Text);
    case rptCustom:
      // A custom value is already in the parameter, put there for instance by
      // ChooseRepParamLevels, so it is handed back unchanged.
      return p.Value;
    default:
      RaiseUnknownParamType(p.ParamType);
  }
}

}  // namespace

void TRepParamControl::MoveItem(int index, int delta) {
  const int to = index + delta;
  // A move past either end is ignored: with three items, index 2 and delta 1 give 3, and nothing
  // changes.
  if (index < 0 || index >= int(Items.size()) || to < 0 || to >= int(Items.size())) return;
  std::swap(Items[std::size_t(index)], Items[std::size_t(to)]);
  // Ticks go by position, so they change places with the items; otherwise a tick would pass to
  // another item. A control without ticks skips this.
  if (ItemTicked.size() == Items.size()) {
    const bool t = ItemTicked[std::size_t(index)];
    ItemTicked[std::size_t(index)] = ItemTicked[std::size_t(to)];
    ItemTicked[std::size_t(to)] = t;
  }
}

// Packs up to eight levels into one number, four bits each, the first in the lowest bits: {3, 1}
// gives 3 + 1 * 16 = 19. Further levels are dropped, and a level above 15 loses its high bits. An
// eighth level of 8 or more sets the sign bit, so the result can be negative.
std::int32_t PackAnalyticsLevels(const std::vector<std::uint8_t>& levels) {
  std::uint32_t packed = 0;
  for (std::size_t i = 0; i < levels.size() && i < 8; ++i) packed |= std::uint32_t(levels[i] & 0xF) << (4 * i);
  return std::int32_t(packed);
}

QStringList AnalyticsLevelCaptions() {
  QStringList captions;
  for (QStringView caption : strGrAnalyytikaItem) captions << caption.toString();
  return captions;
}

void ChooseRepParamLevels(TRepParamControl& c, TBOReport& report, std::vector<std::uint8_t> levels) {
  const QStringList captions = AnalyticsLevelCaptions();
  QStringList shown;
  // value() gives an empty text for a level without a caption, where plain indexing would run out
  // of range.
  for (std::uint8_t level : levels) shown << captions.value(level);
  c.Levels = std::move(levels);
  c.Text = shown.join(QStringLiteral(" » "));
  // Written into the report at once, because ValueOf takes a custom value from there. It packs
  // c.Levels, as the parameter has been moved from above.
  report.Params(c.ParamIndex).Value = TVariant(PackAnalyticsLevels(c.Levels));
}

void RaiseUnknownParamType(TReportParamType type) {
  throw vix::Exception(QStringLiteral("Tundmatu parameetri tyyp: ") + RepEnumName(type));
}

// Parameters of the kind None get no control, so positions can differ: if the second of three is
// skipped, the controls carry ParamIndex 0 and 2.
std::vector<TRepParamControl> BuildRepParamControls(TBOReport& report, ISetupStore& store, vix::opf::IOPF& dm,
                                                    vix::TIntDate today) {
  std::vector<TRepParamControl> controls;
  for (int i = 0; i < report.ParamCount(); ++i) {
    const TReportParameter& p = report.Params(i);
    if (p.ReqKind == TParamReqKind::None) continue;
    TRepParamControl c;
    c.ParamIndex = i;
    c.Caption = p.Caption;
    c.Hint = p.Hint;
    c.Required = p.ReqKind == TParamReqKind::Required;
    c.HasCheck = p.ReqKind == TParamReqKind::Checked;
    if (c.HasCheck) c.Checked = store.GetBoolean(p.Name + QStringLiteral(".Checked"), false);
    BuildControl(c, p, store, dm, today);
    controls.push_back(std::move(c));
  }
  return controls;
}

// Answers nullopt when the value is accepted, or the message for the user when a needed one is
// missing. In the second case the parameter already holds Null.
std::optional<QString> ReadRepParamControl(const TRepParamControl& c, TBOReport& report, ISetupStore& store) {
  TReportParameter& p = report.Params(c.ParamIndex);
  if (c.HasCheck) {
    store.SetBoolean(p.Name + QStringLiteral(".Checked"), c.Checked);
    // An unticked parameter is cleared in the report and the store, and leaves before the test for
    // a missing value.
    if (!c.Checked) {
      p.Value = TVariant::Null();
      store.SetVariant(p.Name, VarValue::Null());
      return std::nullopt;
    }
  }
  p.Value = ValueOf(c, p);
  // The store gets the index and the report the value: with the values 10 and 20 and the second
  // chosen, 1 is stored and the report gets "20". This happens before the test below, so an empty
  // choice is remembered too.
  if (p.ParamType == rptList) store.SetInteger(p.Name, c.ItemIndex);
  if ((c.Required || c.HasCheck) && p.Value.IsNull())
    return QStringLiteral("Parameetri \"") + QString(p.Caption).remove(QLatin1Char('&')) +
           QStringLiteral("\" väärtus peab olema määratud!");
  // Placed after the test, so a missing required value does not overwrite the stored one.
  if (p.ParamType != rptList) store.SetVariant(p.Name, StoredForm(p.Value));
  return std::nullopt;
}

vix::opf::IAnyBOList CalcVarsOfMask(vix::opf::IOPF& dm, const QString& mask) {
  std::vector<TCalcVarKind> kinds;
  // Unknown names are passed over. If none is known, kinds stays empty and the result is an empty
  // list, not all variables.
  for (const QString& name : mask.split(u',', Qt::SkipEmptyParts))
    if (const auto kind = enumFromName<TCalcVarKind>(QStringView(name).trimmed())) kinds.push_back(*kind);
  auto chosen = std::make_shared<vix::opf::TBaseBOList<TBOCalcVar>>();
  const vix::opf::IAnyBOList all = dm.GetAllBOs(vix::opf::BOClassGUID(cid::IBOCalcVariable));
  for (int i = 0; i < all->GetCount(); ++i) {
    const auto variable = std::dynamic_pointer_cast<TBOCalcVar>(all->GetItem(i));
    // The cast gives null for an object of another class, so the pointer is tested before its
    // source and kind are read.
    if (variable && variable->Source() == cvsGraafik &&
        std::find(kinds.begin(), kinds.end(), variable->Liik()) != kinds.end())
      chosen->AddBO(variable);
  }
  return chosen;
}

}  // namespace qor
