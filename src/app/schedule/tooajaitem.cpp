#include "schedule/tooajaitem.h"

#include "lib/timefmt.h"
#include "model/bodecl.h"
#include "model/hierarchypath.h"
#include "model/iids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/childlist.h"
#include "opf/validity.h"

namespace qor {

using namespace vix::opf;

namespace {

const QChar kQuote = QLatin1Char('"');

QString quoted(const QString& text) { return kQuote + text + kQuote; }

TTegevuseLiik liikOf(const IBOTooliik& tooliik) { return tooliik->Liik(); }

bool showsTimes(TTegevuseLiik liik) {
  return liik == tlToo || liik == tlLahetus || liik == tlTooluus || liik == tlKellTagasi || liik == tlVahetus;
}

}  // namespace

bool AnnabTooH(const IBOTooliik& tooliik) { return tooliik && tooliik->AnnabTooH(); }

const TBOClass& TBaseTooajaItemBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseTooajaItemBO>(QStringLiteral("TBaseTooajaItemBO"),
                                         &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Declares(IID_ITooajaItem)
          .Declares(IID_IHierarchyNode)
          .Declares(IID_IOwnerBO)
          .Reference(QStringLiteral("Tooliik"), BOClassGUID(7), &TBaseTooajaItemBO::Tooliik)
          .Reference(QStringLiteral("Tasuliik"), BOClassGUID(6), &TBaseTooajaItemBO::Tasuliik)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBaseTooajaItemBO::Allyksus)
          .Property(TPropType::Integer, QStringLiteral("AlgMinut"), &TBaseTooajaItemBO::AlgMinut)
          .TypeName(QStringLiteral("TAlgMinut"))
          .Property(TPropType::Integer, QStringLiteral("Kestus"), &TBaseTooajaItemBO::Kestus)
          .TypeName(QStringLiteral("TKestus"))
          .Property(TPropType::Integer, QStringLiteral("AlgMinutVahetusest"), &TBaseTooajaItemBO::AlgMinutVahetusest,
                    nullptr, nullptr)
          .TypeName(QStringLiteral("TAlgMinut"))
          .Property(TPropType::Integer, QStringLiteral("LopMinutVahetusest"), &TBaseTooajaItemBO::LopMinutVahetusest,
                    nullptr, nullptr)
          .TypeName(QStringLiteral("TLopMinut"))
          .Property(TPropType::Boolean, QStringLiteral("LoppebJargminePaev"), &TBaseTooajaItemBO::LoppebJargminePaev,
                    nullptr, nullptr)
          .Declares(IID_IOwnedBO)
          .Build();
  return cls;
}

void TBaseTooajaItemBO::SetOwner(const IBaseBO& owner) {
  if (owner && owner->Implements(GetClassGUID()))
    ParentItem.Raw() = std::dynamic_pointer_cast<TBaseTooajaItemBO>(owner);
}

void TBaseTooajaItemBO::AssignFields(const IBOTooliik& tooliik, const IBOTasuliik& tasuliik,
                                     const IBOAllyksus& allyksus, std::int32_t algMinut, std::int32_t kestus) {
  Tooliik.Raw() = tooliik;
  Tasuliik.Raw() = tasuliik;
  Allyksus.Raw() = allyksus;
  AlgMinut.Raw() = algMinut;
  Kestus.Raw() = kestus;
}

std::int32_t TBaseTooajaItemBO::AlgMinutVahetusest() {
  EnsureLoaded();
  auto parent = ParentItem.Raw().lock();
  if (!parent) return AlgMinut.Raw();
  return static_cast<std::int16_t>(AlgMinut.Raw() + parent->AlgMinutVahetusest());
}

std::int32_t TBaseTooajaItemBO::LopMinutVahetusest() {
  const std::int32_t alg = AlgMinutVahetusest();
  return static_cast<std::int16_t>(alg + Kestus.Raw());
}

bool TBaseTooajaItemBO::LoppebJargminePaev() {
  const std::int32_t alg = AlgMinutVahetusest();
  return alg % 1440 + Kestus.Raw() > 1440;
}

std::shared_ptr<TTooHItemAnalyytika> TBaseTooajaItemBO::GetItemAnalyytika() {
  EnsureLoaded();
  if (!analyytika_) analyytika_ = std::make_shared<TTooHItemAnalyytika>(SharedThis());
  return analyytika_;
}

IAnyBOList TBaseTooajaItemBO::ChildList() {
  if (!children_) children_ = CreateChildList();
  return children_;
}

int TBaseTooajaItemBO::ChildCount() {
  auto list = ChildList();
  return list ? list->GetCount() : 0;
}

ITooajaItem TBaseTooajaItemBO::GetChildItem(int index) {
  auto list = ChildList();
  if (!list) throw EBOListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return std::static_pointer_cast<TBaseTooajaItemBO>(list->GetItem(index));
}

void TBaseTooajaItemBO::AssignChildItems(const IAnyBOList& list) { children_ = list; }

std::shared_ptr<IChildsBOList> TBaseTooajaItemBO::GetChildList() {
  return std::dynamic_pointer_cast<IChildsBOList>(ChildList());
}

void TBaseTooajaItemBO::AddChild(const ITooajaItem& child) {
  auto list = GetChildList();
  if (!list) throw EBOError(ClassName() + QStringLiteral(" has no child items"));
  list->AddChild(child);
  child->ParentItem.Raw() = std::static_pointer_cast<TBaseTooajaItemBO>(SharedThis());
  Modified();
}

void TBaseTooajaItemBO::CollectItems(TBOList& list) {
  list.AddBO(SharedThis());
  for (int i = 0; i < ChildCount(); ++i) GetChildItem(i)->CollectItems(list);
}

bool TBaseTooajaItemBO::HasAncestor(const IBaseBO& x) {
  for (auto p = ParentItem(); p; p = p->ParentItem())
    if (p->IsSameBO(x)) return true;
  return false;
}

QString TBaseTooajaItemBO::PathText(const QString& separator, bool rootFirst) {
  return HierarchyPathText(
      this, ParentItem(), [](TBaseTooajaItemBO& i) { return i.ParentItem(); },
      [](TBaseTooajaItemBO& i) { return i.GetCaption(); }, separator, rootFirst);
}

IAnyBOList TBaseTooajaItemBO::GetSubtree() {
  IAnyBOList list = GetBOClass().NewList();
  if (!list) list = std::make_shared<TBOList>(IID_ITooajaItem);
  CollectItems(*list);
  return list;
}

void TBaseTooajaItemBO::AssignFrom(const ITooajaItem& source) {
  EnsureLoaded();
  BeforeChange();
  AssignFields(source->Tooliik(), source->Tasuliik(), source->Allyksus(), source->AlgMinut(), source->Kestus());
  auto own = GetItemAnalyytika();
  own->Clear();
  own->AddList(source->GetItemAnalyytika());
}

bool TBaseTooajaItemBO::RemoveDescendant(const ITooajaItem& item) {
  auto list = GetChildList();
  if (!list) return false;
  if (ChildList()->Contains(item)) {
    list->RemoveChild(item);
    return true;
  }
  for (int i = 0; i < ChildCount(); ++i)
    if (GetChildItem(i)->RemoveDescendant(item)) return true;
  return false;
}

ITooajaItem TBaseTooajaItemBO::FindCoveringItem(std::int32_t start, std::int32_t length, const IBaseBO& exclude) {
  if (start < AlgMinutVahetusest() || LopMinutVahetusest() < start + length || IsSameBO(exclude)) return nullptr;
  for (int i = 0; i < ChildCount(); ++i)
    if (auto found = GetChildItem(i)->FindCoveringItem(start, length, exclude)) return found;
  return std::static_pointer_cast<TBaseTooajaItemBO>(SharedThis());
}

bool TBaseTooajaItemBO::ContainsItem(const ITooajaItem& other) {
  if (!other || AlgMinut() == -1 || Kestus() == 0 || other->AlgMinut() == -1 || other->Kestus() == 0) return false;
  return other->AlgMinut() >= AlgMinut() && AlgMinut() + Kestus() >= other->AlgMinut() + other->Kestus();
}

bool TBaseTooajaItemBO::OverlapsItem(const ITooajaItem& other) {
  if (!other || AlgMinut() == -1 || Kestus() == 0 || other->AlgMinut() == -1 || other->Kestus() == 0) return false;
  const std::int32_t a = AlgMinut(), b = other->AlgMinut();
  return (a >= b && a < b + other->Kestus()) || (b >= a && b < a + Kestus());
}

std::int32_t TBaseTooajaItemBO::WorkedMinutes() {
  const bool own = AnnabTooH(Tooliik());
  auto parent = ParentItem();
  std::int32_t result = 0;
  if (parent && own == AnnabTooH(parent->Tooliik()))
    result = 0;
  else if (own)
    result = Kestus();
  else if (parent)
    result = -Kestus();
  for (int i = 0; i < ChildCount(); ++i) result += GetChildItem(i)->WorkedMinutes();
  return result;
}

void TBaseTooajaItemBO::ApplyAllyksus(const IBOAllyksus& value, std::uint8_t mode) {
  if (mode == ggpfIgnore) return;
  if ((mode == ggpfDefault && !Allyksus()) || mode == ggpfReplace) Allyksus.Set(value);
  for (int i = 0; i < ChildCount(); ++i) GetChildItem(i)->ApplyAllyksus(value, mode);
}

void TBaseTooajaItemBO::ApplyTasuliik(const IBOTasuliik& value, std::uint8_t mode) {
  if (mode == ggpfIgnore) return;
  if (AnnabTooH(Tooliik()) && ((mode == ggpfDefault && !Tasuliik()) || mode == ggpfReplace)) Tasuliik.Set(value);
  for (int i = 0; i < ChildCount(); ++i) GetChildItem(i)->ApplyTasuliik(value, mode);
}

void TBaseTooajaItemBO::ApplyAnalyytika(const IAnyBOList& codes, std::uint8_t mode) {
  if (mode == ggpfIgnore) return;
  if (AnnabTooH(Tooliik())) {
    auto own = GetItemAnalyytika();
    if (mode == ggpfDefault && own->GetCount() == 0)
      own->AddList(codes);
    else if (mode == ggpfReplace) {
      own->Clear();
      own->AddList(codes);
    } else if (mode == ggpfAdd)
      own->AddList(codes);
  }
  for (int i = 0; i < ChildCount(); ++i) GetChildItem(i)->ApplyAnalyytika(codes, mode);
}

std::uint8_t TBaseTooajaItemBO::GetDiffMask(const ITooajaItem& other, std::uint8_t ignoreMask) {
  std::uint8_t mask = 0;
  if (BOsDiffer(Tooliik(), other->Tooliik())) mask |= difTooliik;
  if (BOsDiffer(Tasuliik(), other->Tasuliik())) mask |= difTasuliik;
  if (BOsDiffer(Allyksus(), other->Allyksus())) mask |= difAllyksus;
  if (AlgMinut() != other->AlgMinut()) mask |= difAlgMinut;
  if (Kestus() != other->Kestus()) mask |= difKestus;
  if (!(ignoreMask & difAnalyytika) && !SameAnalyytika(OwnCodes(), other->OwnCodes())) mask |= difAnalyytika;
  return mask & static_cast<std::uint8_t>(~ignoreMask);
}

QString TBaseTooajaItemBO::GetCaption() {
  auto tooliik = Tooliik();
  if (!tooliik) return {};
  QString caption = tooliik->Name();
  if (showsTimes(liikOf(tooliik)))
    caption += QLatin1Char(' ') + vix::lib::MinutesToText(AlgMinutVahetusest(), vix::lib::tfTime) +
               QStringLiteral("..") + vix::lib::MinutesToText(LopMinutVahetusest() % 1440, vix::lib::tfTime);
  return caption;
}

bool TBaseTooajaItemBO::IsEqual(const IBaseBO& other) {
  auto item = std::dynamic_pointer_cast<TBaseTooajaItemBO>(other);
  if (!item) return TBasePersistentBO::IsEqual(other);
  EnsureLoaded();
  item->EnsureLoaded();
  return AlgMinut.Raw() == item->AlgMinut.Raw() && Kestus.Raw() == item->Kestus.Raw() &&
         !BOsDiffer(Tooliik.Raw(), item->Tooliik.Raw()) && !BOsDiffer(Allyksus.Raw(), item->Allyksus.Raw()) &&
         !BOsDiffer(Tasuliik.Raw(), item->Tasuliik.Raw()) && SameAnalyytika(analyytika_, item->analyytika_);
}

bool TBaseTooajaItemBO::IsValid(IBOValidityInfoList& errors) {
  EnsureLoaded();
  TBasePersistentBO::IsValid(errors);
  if (!Tooliik.Raw()) errors->Add(ekRequired, QStringLiteral("Tööliik peab olema määratud"), QStringLiteral("Tooliik"));
  if (AlgMinut.Raw() == -1)
    errors->Add(ekRequired, QStringLiteral("Alguse kellaaeg peab olema määratud"), QStringLiteral("AlgMinut"));
  if (Kestus.Raw() == 0)
    errors->Add(ekRequired, QStringLiteral("Tegevuse kestus peab olema määratud"), QStringLiteral("Kestus"));
  if (auto parent = ParentItem.Raw().lock()) {
    if (auto ptl = parent->Tooliik()) {
      const TTegevuseLiik liik = ptl->Liik();
      if (liik == tlPuhkus || liik == tlHaigus || liik == tlTooluus || liik == tlPeatatud)
        errors->Add(ekInvalid, quoted(ptl->Name()) + QStringLiteral(" ei saa omada alamtegevusi"),
                    QStringLiteral("Parent"));
    }
    if (Tooliik.Raw()) {
      const TTegevuseLiik liik = Tooliik.Raw()->Liik();
      if (liik == tlPuhkus || liik == tlHaigus || liik == tlPeatatud || liik == tlKellTagasi || liik == tlVahetus)
        errors->Add(ekInvalid, quoted(Tooliik.Raw()->Name()) + QStringLiteral(" ei saa olla alamtegevuseks"),
                    QStringLiteral("Parent"));
    }
    if (parent->Kestus() < AlgMinut.Raw() + Kestus.Raw())
      errors->Add(
          ekInvalid,
          QStringLiteral("Tegevus ") + quoted(GetCaption()) + QStringLiteral(" peab jääma ") +
              quoted(parent->GetCaption()) +
              QStringLiteral(" piiridesse (b:%1+%2>%3)").arg(AlgMinut.Raw()).arg(Kestus.Raw()).arg(parent->Kestus()),
          QStringLiteral("Kestus"));
  } else if (AlgMinut.Raw() > 1439) {
    errors->Add(ekInvalid, QStringLiteral("Vahetus ei saa alata ") + quoted(QStringLiteral("järgmisel päeval")),
                QStringLiteral("AlgMinut"));
  }
  const int count = ChildCount();
  for (int i = 0; i < count; ++i) {
    auto a = GetChildItem(i);
    for (int j = i + 1; j < count; ++j) {
      auto b = GetChildItem(j);
      if (a->OverlapsItem(b))
        errors->Add(ekInvalid,
                    QStringLiteral("Tegevuste toimumisaeg ei tohi kattuda (") + quoted(a->GetCaption()) +
                        QStringLiteral(" ja ") + quoted(b->GetCaption()) + QLatin1Char(')'),
                    QStringLiteral("Kestus"));
    }
  }
  for (int i = 0; i < count; ++i) {
    IBOValidityInfoList childErrors;
    if (!GetChildItem(i)->IsValid(childErrors)) errors->AddList(childErrors.get());
  }
  return errors->GetCount() == 0;
}

IBaseBO TBaseTooajaItemBO::Clone() {
  auto copy = std::static_pointer_cast<TBaseTooajaItemBO>(TBasePersistentBO::Clone());
  copy->Tooliik.Set(Tooliik());
  copy->Tasuliik.Set(Tasuliik());
  copy->Allyksus.Set(Allyksus());
  copy->Kestus.Set(Kestus());
  copy->AlgMinut.Set(AlgMinutVahetusest());
  if (analyytika_ && analyytika_->GetCount() > 0) copy->GetItemAnalyytika()->AddList(analyytika_);
  return copy;
}

void TBaseTooajaItemBO::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  ParentItem.Reset();
  analyytika_.reset();
  children_.reset();
}

}  // namespace qor
