#pragma once
// A saved employee filter that selects every annex of the month benchmark database (all
// persons' first name is "A"), in a category of its own.
#include <QString>

#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "schedule/botleplisa.h"

namespace qor::bench {

inline IBOFilter SaveAllAnnexesFilter(vix::opf::IOPF& dm, const QString& category, const QString& name) {
  auto folder = vix::opf::NewBOOf<TBOFilterCategory>(dm);
  folder->Name.Set(category);
  folder->Save();
  IBOFilter filter = vix::opf::NewBOOf<TBOFilter>(dm);
  filter->Name.Set(name);
  filter->BOClassID.Set(cid::IBOToolepinguLisa);
  filter->Category.Set(folder);
  auto query =
      std::dynamic_pointer_cast<TTootajateFilterCore>(dm.CreateFilterFor(TBOToolepinguLisa::StaticClass().GUID()));
  query->GetTootajaRoot()->AddTerm(fmoIsik, fopNimi_1, vix::opf::TVariant(QStringLiteral("A")), vix::opf::ftoEq);
  filter->SetFilterExpression(query->GetRoot());
  filter->Save();
  return filter;
}

}  // namespace qor::bench
