#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/tootajatefilter.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "support/dmsession.h"
#include "support/seed.h"
#include "views/month/kuugraafikwnd.h"

// What the main window's tests share: a database of four annexes and a stored filter, and
// the filters made over them.
namespace qor::test {

// Annexes 921..923 of positions "Kokk" (801), 924 of "Abikokk" (802); nobody is "Kelner"
// (803). Filter 700 "Kõik lepingud" of class 3 is stored; the filter category 710 holds the
// tests' own.
inline constexpr const char* kMainWndAnnexesSeed = R"sql(
INSERT INTO TAB_Filter (UID, Name, BOClass, IsStatic) VALUES (700, 'Kõik lepingud', 3, 'F');
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (710, 'Testid');
INSERT INTO TAB_Amet (UID, Name) VALUES (801, 'Kokk');
INSERT INTO TAB_Amet (UID, Name) VALUES (802, 'Abikokk');
INSERT INTO TAB_Amet (UID, Name) VALUES (803, 'Kelner');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (901, 'Anu', 'Aas');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (902, 'Berit', 'Baas');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (903, 'Cärol', 'Caas');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (904, 'Dan', 'Daas');
INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates) VALUES (911, 901, 'L1', 45292);
INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates) VALUES (912, 902, 'L2', 45292);
INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates) VALUES (913, 903, 'L3', 45292);
INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates) VALUES (914, 904, 'L4', 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Amet, Alates) VALUES (921, 911, 801, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Amet, Alates) VALUES (922, 912, 801, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Amet, Alates) VALUES (923, 913, 801, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Amet, Alates) VALUES (924, 914, 802, 45292);
)sql";

// The seeds of the main window's database: the day and night hours (work-hours methods 700,
// 701) and the annexes above.
inline QStringList MainWndSeeds() {
  return {QString::fromUtf8(kDayAndNightHoursSeed), QString::fromUtf8(kMainWndAnnexesSeed)};
}

inline vix::opf::IBaseBO BOOf(DmSession& s, int classId, int id) {
  vix::opf::IBaseBO bo;
  s.dm->GetBO(vix::opf::BOClassGUID(classId), id, bo);
  return bo;
}

// One term of an annex filter: the annex's property compared with `value`; a parameter
// when `param` is given.
struct AnnexTerm {
  TFilterObjProperty prop;
  vix::opf::TVariant value;
  QString param;
};

// An unsaved filter of annexes over the terms (all must hold), in the filter category 710.
inline IBOFilter AnnexFilter(DmSession& s, const QString& name, const std::vector<AnnexTerm>& terms) {
  auto filter = vix::opf::NewBOOf<TBOFilter>(*s.dm);
  filter->Name.Set(name);
  filter->BOClassID.Set(3);
  filter->Category.Set(vix::opf::GetBOOf<TBOFilterCategory>(*s.dm, 710));
  auto query = std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(vix::opf::BOClassGUID(3)));
  for (const AnnexTerm& t : terms) {
    auto term = query->GetTootajaRoot()->AddTerm(fmoLepLisa, t.prop, t.value, vix::opf::ftoEq);
    if (!t.param.isEmpty()) std::dynamic_pointer_cast<vix::opf::IFilterTerm>(term)->SetParamName(t.param);
  }
  filter->SetFilterExpression(query->GetRoot());
  return filter;
}

// The month window's parameter values as text: objects by identity, texts as they are,
// anything else empty.
inline QStringList ParamValues(IKuuGraafikWnd& month) {
  QStringList out;
  for (const auto& p : month.GetFilterParams()) {
    const vix::opf::TVariant v = p->GetValue();
    const bool object = v.VarType() == vix::opf::varUnknown && !v.IsBOList();
    if (auto bo = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(object ? v.ToBO() : nullptr))
      out << p->GetName() + u'=' + QString::number(bo->GetID());
    else
      out << p->GetName() + u'=' + (v.IsString() ? v.ToString() : QString());
  }
  return out;
}

// The identity of the one contract a filter of the plan view holds; 0 otherwise.
inline int ShownContract(const IBOFilter& shown) {
  if (!shown || !shown->GetItems() || shown->GetItems()->GetCount() != 1) return 0;
  return std::static_pointer_cast<vix::opf::TBasePersistentBO>(shown->GetItems()->GetItem(0)->Item())->GetID();
}

}  // namespace qor::test
