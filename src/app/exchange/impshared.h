#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "exchange/basedataimporter.h"
#include "exchange/importoptions.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/persistentbo.h"

// Helpers the importers of people, contracts, annexes, subunits, analytics codes, vacation
// balances and door codes share.
namespace qor::imp {

// Texts equal without regard to case.
inline bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The same object: the same instance, or two instances of one stored identity.
inline bool SameBO(const vix::opf::TBasePersistentBO* a, const vix::opf::TBasePersistentBO* b) {
  return a == b || (a && b && a->GetID() != 0 && a->GetID() == b->GetID());
}

// Whether a row made or changed the object (it is new or changed).
inline bool IsNewOrChanged(const vix::opf::TBasePersistentBO& bo) {
  return bo.GetState() == vix::opf::boNew || bo.GetState() == vix::opf::boChanged;
}

// A check box option: at left 7 and top + 8, as wide as the panel less its left and 10
// pixels, showing `value`; top becomes the box's bottom. Answers the option's index in the
// panel.
inline int AddOptionCheckBox(TImportOptionPanel& panel, int& top, const QString& caption, bool value) {
  TImportOption box;
  box.Kind = TImportOptionKind::CheckBox;
  box.Caption = caption;
  box.Value = value ? 1 : 0;
  box.Control = TOptionRect{7, top + 8, panel.Width() - 7 - 10, panel.Metrics().CheckBoxHeight};
  box.AnchorRight = true;
  top = box.Control.Top + box.Control.Height;
  const int index = panel.Count();
  panel.Add(std::move(box));
  return index;
}

// The value of option `index` of the panel; `fallback` when the panel has no such option.
inline int OptionValue(const TImportOptionPanel& panel, int index, int fallback) {
  return index >= 0 && index < panel.Count() ? panel.Option(index).Value : fallback;
}

// Every stored object of the class T in one statement (full rows), ordered by `orderBy`
// (empty: as the database gives them) and then by identity.
template <class T>
std::vector<std::shared_ptr<T>> LoadAll(vix::opf::IOPF& dm, const QString& orderBy = QString(),
                                        bool descending = false) {
  const vix::opf::TGUID cls = T::StaticClass().GUID();
  vix::opf::IFilterPtr filter = dm.CreateFilterFor(cls);
  filter->SetIDsOnly(false);
  if (!orderBy.isEmpty()) filter->AddOrderBy(cls, orderBy, descending);
  filter->AddOrderBy(cls, QStringLiteral("ID"), false);
  std::vector<std::shared_ptr<T>> out;
  const vix::opf::IAnyBOList found = filter->Execute();
  for (const vix::opf::IBaseBO& bo : found->Items())
    if (auto typed = std::dynamic_pointer_cast<T>(bo)) out.push_back(std::move(typed));
  return out;
}

}  // namespace qor::imp
