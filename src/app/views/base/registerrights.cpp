/*
 * Answers what the logged-in user may do or pick. A null `rights` pointer means the administrator,
 * while a null class list means no restriction by class.
 */
#include "views/base/registerrights.h"

#include "model/ids.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/guid.h"

namespace qor {

bool SeesExtraPays(const TUserRights* rights) { return !rights || rights->LisatasudeNagemine(); }

bool RegisterRightAllows(const TUserRights* rights, std::uint8_t op, int classId) {
  // Built once on the first call and used by reference, so no rights object is copied.
  static const TUserRights administrator(true, 0x7F, 0, {});
  return (rights ? *rights : administrator).HasRight(op, classId);
}

vix::opf::IAnyBOList AnalyticsCodesToPick(vix::opf::IOPF& dm, const vix::opf::IAnyBOList& allowedClasses,
                                          vix::TIntDate date) {
  if (date == vix::NoDate) return TUserRights::AllowedAnalyticsCodes(dm, allowedClasses);
  // An empty list allows nothing, unlike null; returning here keeps an IN condition over no
  // classes out of the filter built below.
  if (allowedClasses && allowedClasses->GetCount() == 0) return nullptr;
  const vix::opf::TGUID cls = vix::opf::BOClassGUID(cid::IBOAnalyytikaKood);
  auto filter = dm.CreateFilterFor(cls);
  auto root = filter->GetRoot();
  root->AddAND(root->NewOpenValidOnDate(cls, QStringLiteral("Alates"), QStringLiteral("Kuni"), date));
  if (allowedClasses) root->AddTermAND(cls, QStringLiteral("Category"), vix::opf::ftoIN, IdentityArray(allowedClasses));
  filter->AddOrderBy(cls, QStringLiteral("Name"), false);
  return filter->Execute();
}

}  // namespace qor
