/*
 * Decides which kinds, conditions and controls the calculated-variable editor offers, and carries
 * its values between the controls and the variable. TCalcVarBuilderRules reads the variable once,
 * in its constructor, into public fields and list indexes; Write later turns these back into
 * attributes. The chosen kind, kindIndex_, is the shared state: the visibility tests, MainObjects,
 * OKAllowed and Write depend on it, and SetKindIndex keeps the holiday mark in step with it. The
 * free functions at the end list the register's variables and answer what the user's rights allow.
 */
#include "views/filters/calcvarbuilder.h"

#include "lib/exception.h"
#include "model/bocalcvar.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "schedule/userrights.h"
#include "views/base/registerrights.h"

namespace qor {

namespace {

constexpr std::uint32_t bits(std::initializer_list<int> members) { return FilterBitsOf(members); }

constexpr TFilterObjProperties kItemProps =
    bits({fopAlates, fopKuni, fopAllyksus, fopTooliik, fopTasuliik, fopAnalyytika, fopAnnabTooH, fopVotabNormH, fopYleH,
          fopTooliigiKlass});

}  // namespace

std::vector<TCalcVarKindItem> CalcVarKinds(bool lisatasudeNagemine) {
  std::vector<TCalcVarKindItem> kinds = {
      {QStringLiteral("tunnid"), cvkMinutes},
      {QStringLiteral("graafiku elementide arv"), cvkItemCount},
      {QStringLiteral("vahetuste arv"), cvkRootCount},
      {QStringLiteral("kuupäevade arv"), cvkDateCount},
  };
  if (lisatasudeNagemine) kinds.push_back({QStringLiteral("lisatasude summa"), cvkRaha});
  return kinds;
}

QString AllHourKindsCaption() { return QStringLiteral("< kõik liigid >"); }

TFilterMainObjects CalcVarMainObjects(TCalcVarKind kind) {
  switch (kind) {
    case cvkRaha:
      return bits({fmoLepLisa, fmoLisatasu});
    case cvkDateCount:
      return bits({fmoLepLisa, fmoGrItem, fmoGrVahetus, fmoGrToo, fmoLisatasu, fmoPaev});
    default:
      return bits({fmoLepLisa, fmoGrItem, fmoGrVahetus, fmoGrToo, fmoLisatasu});
  }
}

TFilterObjProperties CalcVarProperties(TFilterMainObject mo) {
  switch (mo) {
    case fmoIsik:
      return bits({fopIsik, fopNimi_1, fopNimi_2, fopIsikukood, fopKood});
    case fmoTooleping:
      return bits({fopKood, fopAlates, fopKuni, fopPlaan});
    case fmoLepLisa:
      return bits({fopKood, fopAlates, fopKuni, fopAmet, fopAllyksus, fopTooHMeetod, fopNormHMeetod, fopKoormus,
                   fopNormPH, fopYleHPerLen});
    case fmoGrItem:
    case fmoGrToo:
      return kItemProps;
    case fmoGrVahetus:
      return kItemProps | bits({fopTooH});
    case fmoLisatasu:
      return bits({fopAllyksus, fopTasuliik});
    case fmoPaev:
      return bits({fopTooH});
    default:
      return 0;
  }
}

TCalcVarBuilderRules::TCalcVarBuilderRules(IBOCalcVariable variable, vix::opf::IAnyBOList hourKinds,
                                           bool lisatasudeNagemine, bool readOnly)
    : variable_(std::move(variable)), kinds_(CalcVarKinds(lisatasudeNagemine)), readOnly_(readOnly) {
  if (hourKinds)
    for (const vix::opf::IBaseBO& bo : hourKinds->Items())
      if (auto kind = std::dynamic_pointer_cast<TBOTootundideLiik>(bo)) hourKinds_.push_back(kind);
  Name = variable_->Name();
  Kood = variable_->Kood();
  int index = -1;
  for (std::size_t i = 0; i < kinds_.size(); ++i)
    if (kinds_[i].Kind == variable_->Liik()) index = static_cast<int>(i);
  // The kind goes first because SetPyhad asks PyhadVisible, which reads it: a variable of kind
  // cvkRaha that holds cvfPyha gets an unchecked box when that kind is offered.
  SetKindIndex(index);
  SetPyhad(variable_->Flags().contains(cvfPyha));
  HourKindIndex = static_cast<int>(hourKinds_.size());  // every kind
  const IBOTootundideLiik own = variable_->TooHLiik();
  // A variable without an hour kind skips the loop and keeps the entry set above. Comparing
  // identities as well as pointers finds the kind when the list holds another object for it.
  for (std::size_t i = 0; own && i < hourKinds_.size(); ++i)
    if (hourKinds_[i] == own || hourKinds_[i]->GetID() == own->GetID()) HourKindIndex = static_cast<int>(i);
}

QStringList TCalcVarBuilderRules::KindCaptions() const {
  QStringList captions;
  for (const TCalcVarKindItem& k : kinds_) captions << k.Caption;
  return captions;
}

QStringList TCalcVarBuilderRules::HourKindCaptions() const {
  QStringList captions;
  for (const IBOTootundideLiik& k : hourKinds_) captions << k->Name();
  captions << AllHourKindsCaption();
  return captions;
}

// An index outside the list counts as no kind. Switching to extra pay clears the mark for good:
// going back to another kind shows the box again, but unchecked.
void TCalcVarBuilderRules::SetKindIndex(int index) {
  kindIndex_ = index >= 0 && index < static_cast<int>(kinds_.size()) ? index : -1;
  if (!PyhadVisible()) Pyhad = false;
}

bool TCalcVarBuilderRules::PyhadVisible() const {
  return kindIndex_ < 0 || kinds_[static_cast<std::size_t>(kindIndex_)].Kind != cvkRaha;
}

bool TCalcVarBuilderRules::HourKindVisible() const {
  return kindIndex_ >= 0 && kinds_[static_cast<std::size_t>(kindIndex_)].Kind == cvkMinutes;
}

TFilterMainObjects TCalcVarBuilderRules::MainObjects() const {
  return kindIndex_ < 0 ? 0 : CalcVarMainObjects(kinds_[static_cast<std::size_t>(kindIndex_)].Kind);
}

bool TCalcVarBuilderRules::OKAllowed(const TBuildFilterModel& conditions) const {
  return !readOnly_ && !Name.trimmed().isEmpty() && kindIndex_ >= 0 && conditions.OKAllowed();
}

// Both refusals come before the first setter. The name and the conditions are not checked here, so
// the caller asks OKAllowed first.
void TCalcVarBuilderRules::Write(const vix::opf::IFilterNodePtr& expression) {
  if (readOnly_) throw vix::Exception(QStringLiteral("Sul ei ole õigust seda summat muuta."));
  if (kindIndex_ < 0) throw vix::Exception(QStringLiteral("Summa liik on valimata"));
  const TCalcVarKind kind = kinds_[static_cast<std::size_t>(kindIndex_)].Kind;
  TCalcVarFlags flags;
  if (Pyhad && PyhadVisible()) flags.insert(cvfPyha);
  IBOTootundideLiik hourKind;
  // The entry for every kind has the index hourKinds_.size(), so it fails the range test and
  // hourKind stays null. With three hour kinds, 0 to 2 name a kind and 3 means every kind.
  if (HourKindVisible() && HourKindIndex >= 0 && HourKindIndex < static_cast<int>(hourKinds_.size()))
    hourKind = hourKinds_[static_cast<std::size_t>(HourKindIndex)];
  variable_->SetExpression(expression);
  variable_->Name.Set(Name);
  variable_->Kood.Set(Kood);
  variable_->Liik.Set(kind);
  variable_->Flags.Set(flags);
  // The source follows from the kind and must change with it, since ExportSumCandidates separates
  // extra-pay sums from schedule sums by it.
  variable_->Source.Set(kind == cvkRaha ? cvsLisatasu : cvsGraafik);
  variable_->TooHLiik.Set(hourKind);
}

vix::opf::IAnyBOList CalcVarRegisterList(vix::opf::IOPF& dm) {
  const vix::opf::TGUID cls = vix::opf::BOClassGUID(cid::IBOCalcVariable);
  auto filter = dm.CreateFilterFor(cls);
  // The comparison is strict: identity 100 is left out, 101 is listed.
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("ID"), vix::opf::ftoGT, vix::opf::TVariant(std::int32_t{100}));
  filter->AddOrderBy(cls, QStringLiteral("Name"), false);
  const vix::opf::IAnyBOList list = filter->Execute();
  vix::opf::ReloadBOs(dm, list);  // what the database holds now, also of variables read before
  return list;
}

bool CalcVarCanAdd(const TUserRights* rights) { return RegisterRightAllows(rights, roAdd, cid::IBOCalcVariable); }
bool CalcVarCanSave(const TUserRights* rights) { return RegisterRightAllows(rights, roEdit, cid::IBOCalcVariable); }
// When this is false and CalcVarKinds gets it, a variable of kind cvkRaha opens with no kind
// chosen, which keeps OK off until another is picked.
bool CalcVarOffersRaha(const TUserRights* rights) { return !rights || rights->LisatasudeNagemine(); }

}  // namespace qor
