/*
 * Builds template schedules and their items as new objects linked in memory. Neither function
 * saves; a caller that needs rows in the database has to do so.
 */
#include "support/tyypitems.h"

#include "model/registers.h"
#include "opf/dm.h"

namespace qor::test {

IBOTyypgraafik NewTemplate(TDataMngrFireBirdUIB& dm, const QString& name, int category, int paevi,
                           TTyypGrOptions options) {
  auto t = vix::opf::NewBOOf<TBOTyypgraafik>(dm);
  t->Name.Set(name);
  t->Category.Set(vix::opf::GetBOOf<TBOTyypgraafikuCategory>(dm, category));
  t->Paevi.Set(paevi);
  t->SetOptions(options);
  return t;
}

IBOTyypgraafikuItem NewGrItem(TDataMngrFireBirdUIB& dm, const IBOTyypgraafik& t, int paev, int alg, int kestus,
                              int tooliik, TTyypGrOptions options, const IBOTyypgraafikuItem& parent) {
  auto item = vix::opf::NewBOOf<TBOTyypgraafikuItem>(dm);
  item->Tyypgraafik.Set(t);
  item->Tooliik.Set(vix::opf::GetBOOf<TBOTooliik>(dm, tooliik));
  item->AlgMinut.Set(alg);
  item->Kestus.Set(kestus);
  item->SetOptions(options);
  // An activity joins only its parent's children, and paev is ignored for it; a shift takes the
  // day and joins the template's list.
  if (parent) {
    parent->AddChild(item);
  } else {
    item->SetPaev(paev);
    t->Paevad()->AddChild(item);
  }
  return item;
}

}  // namespace qor::test
