#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "views/filters/buildfilter.h"

namespace vix::opf {
class IOPF;
}

// The calculated-variable builder "Graafiku summa" and the register "Graafiku summad"
// without their windows: the kinds offered, the controls each kind shows, the conditions each
// kind offers, the OK rule and what OK writes into the variable, and the register's list and
// rights. The widgets are shell/filters/dlgbuildcalcvar.h and dlgreglistcalcvar.h.
namespace qor {

class TUserRights;

// A kind of the builder's "&Leia" list.
struct TCalcVarKindItem {
  QString Caption;
  TCalcVarKind Kind;
};
// "tunnid" 0, "graafiku elementide arv" 1, "vahetuste arv" 2, "kuupäevade arv" 3 and, only
// for a user who sees extra pay, "lisatasude summa" 8.
std::vector<TCalcVarKindItem> CalcVarKinds(bool lisatasudeNagemine);
// The last item of the hour-kind list: every kind.
QString AllHourKindsCaption();  // "< kõik liigid >"

// The conditions a kind offers: extra pay only the annex and the extra pay; the date count
// also the day; the others the annex, the three schedule-item objects and the extra pay.
TFilterMainObjects CalcVarMainObjects(TCalcVarKind kind);
// The properties of each main object (none for a main object no kind offers).
TFilterObjProperties CalcVarProperties(TFilterMainObject mo);

// The builder's state beside its conditions.
class TCalcVarBuilderRules {
 public:
  // `variable` the variable edited; `hourKinds` the hour kinds (class 23) in list order;
  // `lisatasudeNagemine` whether extra pay is offered; `readOnly` when the user may not save
  // the variable (OK never allowed). Loads the controls' values from the variable: a kind
  // not offered leaves no kind chosen; the hour kind of the variable when listed, else
  // "< kõik liigid >".
  TCalcVarBuilderRules(IBOCalcVariable variable, vix::opf::IAnyBOList hourKinds, bool lisatasudeNagemine,
                       bool readOnly);

  const IBOCalcVariable& Variable() const { return variable_; }
  const std::vector<TCalcVarKindItem>& Kinds() const { return kinds_; }
  QStringList KindCaptions() const;
  // The hour kinds' names, then "< kõik liigid >".
  QStringList HourKindCaptions() const;
  bool ReadOnly() const { return readOnly_; }

  QString Name;
  QString Kood;
  // The chosen kind's index in Kinds, -1 for none (SetKindIndex keeps the boxes right).
  int KindIndex() const { return kindIndex_; }
  void SetKindIndex(int index);
  // The holiday box: visible unless the kind is extra pay; hidden means unchecked.
  bool Pyhad = false;
  bool PyhadVisible() const;
  void SetPyhad(bool on) { Pyhad = on && PyhadVisible(); }
  // The hour kind: visible only for "tunnid"; its index in HourKindCaptions.
  int HourKindIndex = 0;
  bool HourKindVisible() const;

  // The conditions of the chosen kind (none without a kind).
  TFilterMainObjects MainObjects() const;

  // OK: not read-only, a name, a kind, a combination and at least one condition.
  bool OKAllowed(const TBuildFilterModel& conditions) const;
  // Writes `expression` and the controls into the variable: Expression, Name, Kood, Liik,
  // Flags (cvfPyha when checked), Source (cvsLisatasu for extra pay, else cvsGraafik),
  // TooHLiik (none for "< kõik liigid >" or a hidden list). Nothing is saved. Raises
  // vix::Exception "Sul ei ole õigust seda summat muuta." when read-only, "Summa liik on
  // valimata" without a kind, and leaves the variable as it was.
  void Write(const vix::opf::IFilterNodePtr& expression);

 private:
  IBOCalcVariable variable_;
  std::vector<IBOTootundideLiik> hourKinds_;
  std::vector<TCalcVarKindItem> kinds_;
  bool readOnly_;
  int kindIndex_ = -1;
};

// The register's variables: class 25 with identity above 100, by name.
vix::opf::IAnyBOList CalcVarRegisterList(vix::opf::IOPF& dm);
// The register's commands by the user's rights (nullptr: the administrator's): "Lisa uus"
// with the add right of class 25; "Muuda" saves with the edit right, else the builder opens
// read-only.
bool CalcVarCanAdd(const TUserRights* rights);
bool CalcVarCanSave(const TUserRights* rights);
// Whether the builder offers extra pay (nullptr rights: yes).
bool CalcVarOffersRaha(const TUserRights* rights);

}  // namespace qor
