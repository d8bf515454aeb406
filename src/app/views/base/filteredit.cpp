/*
 * Runs a filter edit apart from its window. A command gets a filter or a value from the UI
 * interface, the holder takes the filter in Show, and Reload then caches the holder's parameters
 * in params_ and notifies. Text, ParamEdits and PickParamValue work on that cache, while Save and
 * RestoreParams ask the holder through ShownParams. Setting a value writes into the parameter
 * objects the filter itself reads, so the cache is taken anew only when the set of parameters or
 * their texts must be rebuilt.
 */
#include "views/base/filteredit.h"

#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "opf/persistentbo.h"

namespace qor {

namespace {

using vix::opf::TFilterParameter;
using vix::opf::TVariant;

// The text of a parameter's value as its edit shows it: an object by its caption.
QString ParamValueText(const TFilterParameter& parameter) {
  const TVariant value = parameter.GetValue();
  if (value.IsEmptyOrNull()) return {};
  // varUnknown covers a single object as well as a list of them; only the single object has a
  // caption to show, and a list falls through to the parameter's own text.
  if (value.VarType() == vix::opf::varUnknown && !value.IsBOList()) {
    const vix::opf::IBaseBO bo = value.ToBO();
    return bo ? bo->GetCaption() : QString();
  }
  return parameter.GetValueText();
}

// An object parameter whose class the program knows (it can be picked).
bool IsPickableParam(const TFilterParameter& parameter) {
  return parameter.GetValueKind() == vix::opf::fvkBO && vix::opf::BOClassIDOfGUID(parameter.GetValueClass()) != 0xFFFF;
}

QString ParamKey(const TFilterParameter& parameter) { return QStringLiteral("fpv_") + parameter.GetName(); }

}  // namespace

TFilterEditModel::TFilterEditModel(vix::opf::IOPF& dm, IFilterEditUI& ui, std::function<QDate()> today)
    : dm_(dm), ui_(ui), today_(std::move(today)) {}

void TFilterEditModel::SetCurrent(const IBOFilter& filter) {
  if (!filter || !Show(filter)) return;
  Reload();
}

void TFilterEditModel::Reload() {
  // Taken before the notification, so that a handler of Changed already sees the new parameters.
  params_ = ShownParams();
  CallIfSet(Changed);
}

QString TFilterEditModel::Text() const {
  const IBOFilter filter = Current();
  if (!filter) return {};
  return filter->Name().isEmpty() ? filter->GetConditionText(&params_) : filter->Name();
}

std::vector<TParamEdit> TFilterEditModel::ParamEdits() const {
  std::vector<TParamEdit> edits;
  for (int index = 0; index < int(params_.size()) && int(edits.size()) < MaxParamEdits; ++index) {
    const TFilterParameter& parameter = *params_[std::size_t(index)];
    // The index is the position in params_, not among the edits, because parameters that cannot be
    // picked are skipped. With a text parameter first and an object parameter second, the only
    // edit carries index 1, which is what PickParamValue expects.
    if (IsPickableParam(parameter)) edits.push_back({index, parameter.GetName(), ParamValueText(parameter)});
  }
  return edits;
}

bool TFilterEditModel::ChooseStored(const QString& searchText) {
  // A cancelled picker and an object that is not a filter both give nullptr here, and the current
  // filter stays.
  const IBOFilter chosen = std::dynamic_pointer_cast<TBOFilter>(ui_.PickFilter(searchText, ChoiceClassId()));
  if (!chosen) return false;
  SetCurrent(chosen);
  return true;
}

void TFilterEditModel::AskParams() {
  if (!ui_.AskFilterParams(params_)) return;
  // The holder reacts first, so that whatever it changes is in the parameters Reload takes.
  ParamsAsked();
  Reload();
}

void TFilterEditModel::BuildAdHoc() { SetCurrent(ui_.BuildFilter(cid::IBOToolepinguLisa)); }

void TFilterEditModel::ButtonClick(int index, const QString& searchText) {
  switch (index) {
    case btnChoose:
      ChooseStored(searchText);
      break;
    case btnParams:
      AskParams();
      break;
    case btnAdHoc:
      BuildAdHoc();
      break;
    default:
      break;
  }
}

void TFilterEditModel::PickParamValue(int index, const QString& searchText) {
  if (index < 0 || index >= int(params_.size())) return;
  // Held by its own pointer rather than by index, so the chosen object reaches the same parameter
  // even if params_ is taken anew while the modal picker is open.
  const vix::opf::IFilterParameter parameter = params_[std::size_t(index)];
  // The edit button's blank is no search.
  const vix::opf::IBaseBO chosen = ui_.PickBO(parameter->GetValueClass(), searchText.trimmed());
  if (!chosen) return;
  parameter->SetValue(TVariant(chosen));
  CallIfSet(TextsChanged);
  CallIfSet(RefreshLater);
}

void TFilterEditModel::Save(vix::lib::ISetupStore& store) const {
  const IBOFilter filter = Current();
  // A filter without an identity (an ad hoc query) leaves the stored one as it was.
  if (!filter || filter->GetID() == 0) return;
  store.SetInteger(QStringLiteral("Filter"), filter->GetID());
  for (const vix::opf::IFilterParameter& p : ShownParams()) {
    const TVariant value = p->GetValue();
    const QString key = ParamKey(*p);
    switch (p->GetValueKind()) {
      case vix::opf::fvkBO:
        // An empty value, a list or an object not yet saved (identity 0) writes nothing, so an
        // earlier value under the key stays.
        if (value.VarType() == vix::opf::varUnknown && !value.IsBOList())
          if (auto bo = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(value.ToBO()); bo && bo->GetID() != 0)
            store.SetInteger(key, bo->GetID());
        break;
      case vix::opf::fvkText:
        // Unlike the other kinds, a text is written in every case: a value that is not a string
        // overwrites the key with an empty text.
        store.SetString(key, value.IsString() ? value.ToString() : QString());
        break;
      case vix::opf::fvkNumber:
        if (value.IsOrdinal()) store.SetInteger(key, value.ToInt32());
        break;
      case vix::opf::fvkDate:
        // The date may be held as a whole number or as a float; both are read as a double and
        // reduced to the day number.
        if (value.IsOrdinal() || value.IsFloat()) store.SetInteger(key, vix::lib::DateOf(value.ToDouble()));
        break;
      default:
        break;
    }
  }
}

void TFilterEditModel::Restore(vix::lib::ISetupStore* store, int ownFilterID) {
  // A stored filter that no longer exists loads nothing: the user's own list applies then.
  IBOFilter filter;
  if (store)
    if (const int id = store->GetInteger(QStringLiteral("Filter"), 0); id != 0)
      filter = vix::opf::FindBOOf<TBOFilter>(dm_, id);
  if (filter) {
    // The filter must be shown before its values are restored, because RestoreParams finds the
    // parameters through the holder. Once a stored filter is found, the user's own one is not
    // considered.
    SetCurrent(filter);
    RestoreParams(*store);
    return;
  }
  if (ownFilterID != 0) filter = vix::opf::FindBOOf<TBOFilter>(dm_, ownFilterID);
  if (filter) SetCurrent(filter);
}

void TFilterEditModel::RestoreParams(vix::lib::ISetupStore& store) {
  const vix::opf::TFilterParameterList parameters = ShownParams();
  for (const vix::opf::IFilterParameter& p : parameters) {
    const QString key = ParamKey(*p);
    switch (p->GetValueKind()) {
      case vix::opf::fvkBO:
        // An object deleted since leaves the parameter as the filter has it.
        if (const int id = store.GetInteger(key, 0); id != 0 && IsPickableParam(*p)) {
          vix::opf::IBaseBO bo;
          dm_.FindBO(p->GetValueClass(), id, bo);
          if (bo) p->SetValue(TVariant(bo));
        }
        break;
      case vix::opf::fvkText:
        // A text or number without a stored value does not keep the filter's own: it becomes an
        // empty text or 0.
        p->SetValue(TVariant(store.GetString(key, QString())));
        break;
      case vix::opf::fvkNumber:
        p->SetValue(TVariant(store.GetInteger(key, 0)));
        break;
      case vix::opf::fvkDate:
        p->SetValue(TVariant::OfDate(store.GetInteger(key, vix::lib::FromQDate(today_()))));
        break;
      default:
        break;
    }
    // Removed for every kind and also when the object was not found, so a stored value is applied
    // at most once until Save writes it again.
    store.DeleteValue(key, vix::lib::svkInteger | vix::lib::svkString | vix::lib::svkBoolean);
  }
  if (parameters.empty()) return;
  // SetCurrent has already reloaded, but with the values the filter came with; this second pass
  // shows the restored ones. A filter without parameters needs neither this nor the refresh.
  Reload();
  CallIfSet(RefreshLater);
}

bool TOwnFilterEditModel::Show(const IBOFilter& filter) {
  filter_ = filter;
  return true;
}

vix::opf::TFilterParameterList TOwnFilterEditModel::ShownParams() const {
  return filter_ ? filter_->GetParameters() : vix::opf::TFilterParameterList{};
}

}  // namespace qor
