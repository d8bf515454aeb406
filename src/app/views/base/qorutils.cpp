/*
 * Runs filters and builds a filter around one contract, leaving the dialogs to callbacks. A null
 * result passes up as the sign of a cancel or of no filter, so callers must test for it.
 */
#include "views/base/qorutils.h"

#include "lib/exception.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"

namespace qor {

vix::opf::IAnyBOList RunFilterWithParams(const vix::opf::IFilterPtr& filter, const TAskFilterParams& ask) {
  if (!filter) return nullptr;
  vix::opf::TFilterParameterList parameters = filter->GetParameters();
  // A filter without parameters runs without `ask`, which may then be empty.
  if (!parameters.empty() && !(ask && ask(parameters))) return nullptr;
  return filter->Execute();
}

std::shared_ptr<TBOFilter> FilterForContract(vix::opf::IOPF& dm, const vix::opf::IBaseBO& bo) {
  auto filter = vix::opf::NewBOOf<TBOFilter>(dm);
  if (!filter) return nullptr;
  filter->IsStaticList.Set(true);
  IBOTooleping leping = std::dynamic_pointer_cast<TBOTooleping>(bo);
  // An annex replaces the result of the first cast with its own contract; if that is null, the
  // filter goes back empty below, before a class or name is set.
  if (auto lisa = std::dynamic_pointer_cast<TBOToolepinguLisa>(bo)) leping = lisa->Tooleping();
  if (!leping) return filter;
  filter->BOClassID.Set(cid::IBOTooleping);
  const IBOIsik isik = leping->Isik();
  // Without a person the name is a blank and the code, such as " T12".
  filter->Name.Set((isik ? isik->Taisnimi() : QString()) + QLatin1Char(' ') + leping->Kood());
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOTooleping>>();
  list->Add(leping);
  filter->AddItems(list, vix::NoDate, vix::NoDate);
  return filter;
}

vix::opf::IFilterPtr AskQuickSearch(const TQuickSearch& quickSearch) {
  if (!quickSearch) throw vix::Exception(QStringLiteral("Töölepingute kiirotsing ei ole veel programmi lisatud."));
  return quickSearch();
}

vix::opf::IAnyBOList FindPersonsByQuickSearch(const TQuickSearch& quickSearch) {
  const vix::opf::IFilterPtr filter = AskQuickSearch(quickSearch);
  return filter ? filter->Execute() : nullptr;
}

}  // namespace qor
