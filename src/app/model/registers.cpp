#include "model/registers.h"

#include "model/bodecl.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBaseRegisterBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseRegisterBO>(QStringLiteral("TBaseRegisterBO"), &vix::opf::TBaseNamedBO::StaticClass(), {})
          .Build();
  return cls;
}

const TBOClass& TBaseCategoryBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseCategoryBO>(QStringLiteral("TBaseCategoryBO"), &TBaseRegisterBO::StaticClass(), {})
          .Declares(IID_ICategory)
          .Build();
  return cls;
}

const TBOClass& TNameHierarchy::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TNameHierarchy>(QStringLiteral("TNameHierarchy"), &vix::opf::TBaseNamedExBO::StaticClass(), {})
          .Declares(IID_IHierarchicalBO)
          .Declares(IID_IHierarchyNode)
          .Property(TPropType::Integer, QStringLiteral("ID_Left"), &TNameHierarchy::ID_Left,
                    &TNameHierarchy::SetID_Left, &TNameHierarchy::SetID_Left)
          .Property(TPropType::Integer, QStringLiteral("ID_Right"), &TNameHierarchy::ID_Right,
                    &TNameHierarchy::SetID_Right, &TNameHierarchy::SetID_Right)
          .Build();
  return cls;
}

void TNameHierarchy::ClearData() {
  vix::opf::TBaseNamedExBO::ClearData();
  parent_.reset();
  idLeft_ = -1;
  idRight_ = -1;
}

void TNameHierarchy::SetParentNode(const std::shared_ptr<TNameHierarchy>& value) {
  bo::SetWeakRef(*this, parent_, value);
}

const TBOClass& TBOAmet::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOAmet>(QStringLiteral("TBOAmet"), &TNameHierarchy::StaticClass(), BOClassGUID(4))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Parent"), BOClassGUID(4), &TBOAmet::Parent, &TBOAmet::LoadParent,
                     &TBOAmet::SetParent)
          .Build();
  return cls;
}

IBaseBO TBOAmet::Clone() { return bo::CopyOwnProperties(TNameHierarchy::Clone(), *this, StaticClass()); }

IBOAmet TBOAmet::Parent() {
  EnsureLoaded();
  return std::static_pointer_cast<TBOAmet>(parent_.lock());
}

const TBOClass& TBOAllyksus::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOAllyksus>(QStringLiteral("TBOAllyksus"), &TNameHierarchy::StaticClass(), BOClassGUID(5))
          .Creatable()
          .Lists()
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBOAllyksus::Alates,
                    bo::LoadDate(&TBOAllyksus::alates_), &TBOAllyksus::SetAlates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBOAllyksus::Kuni, bo::LoadDate(&TBOAllyksus::kuni_),
                    &TBOAllyksus::SetKuni)
          .Reference(QStringLiteral("Parent"), BOClassGUID(5), &TBOAllyksus::Parent, &TBOAllyksus::LoadParent,
                     &TBOAllyksus::SetParent)
          .Build();
  return cls;
}

IBaseBO TBOAllyksus::Clone() { return bo::CopyOwnProperties(TNameHierarchy::Clone(), *this, StaticClass()); }

void TBOAllyksus::ClearData() {
  TNameHierarchy::ClearData();
  alates_ = vix::NoDate;
  kuni_ = vix::NoDate;
}

IBOAllyksus TBOAllyksus::Parent() {
  EnsureLoaded();
  return std::static_pointer_cast<TBOAllyksus>(parent_.lock());
}

const TBOClass& TBOTasuliik::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOTasuliik>(QStringLiteral("TBOTasuliik"),
                                                           &vix::opf::TBaseNamedExBO::StaticClass(), BOClassGUID(6))
                                  .Creatable()
                                  .Lists()
                                  .Property(TPropType::Boolean, QStringLiteral("Yletunnid"), &TBOTasuliik::Yletunnid,
                                            bo::LoadTo(&TBOTasuliik::yletunnid_), &TBOTasuliik::SetYletunnid)
                                  .Build();
  return cls;
}

IBaseBO TBOTasuliik::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedExBO::Clone(), *this, StaticClass()); }

void TBOTasuliik::ClearData() {
  vix::opf::TBaseNamedExBO::ClearData();
  yletunnid_ = false;
}

const TBOClass& TBOTooliik::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTooliik>(QStringLiteral("TBOTooliik"), &vix::opf::TBaseNamedExBO::StaticClass(),
                                  BOClassGUID(7))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Enum(QStringLiteral("Liik"), bo::EnumInfo<TTegevuseLiik>(), &TBOTooliik::Liik,
                bo::LoadTo(&TBOTooliik::liik_), &TBOTooliik::SetLiik)
          .Property(TPropType::Integer, QStringLiteral("opfLiik"), &TBOTooliik::opfLiik, &TBOTooliik::SetopfLiik,
                    &TBOTooliik::SetopfLiik)
          .Property(TPropType::Boolean, QStringLiteral("Systeemne"), &TBOTooliik::Systeemne,
                    bo::LoadTo(&TBOTooliik::systeemne_), nullptr)
          .Reference(QStringLiteral("Tasuliik"), BOClassGUID(6), &TBOTooliik::Tasuliik,
                     bo::LoadTo(&TBOTooliik::tasuliik_), &TBOTooliik::SetTasuliik)
          .Property(TPropType::Boolean, QStringLiteral("AnnabTooH"), &TBOTooliik::AnnabTooH,
                    bo::LoadTo(&TBOTooliik::annabTooH_), &TBOTooliik::SetAnnabTooH)
          .Property(TPropType::Boolean, QStringLiteral("VahendabNormH"), &TBOTooliik::VahendabNormH,
                    bo::LoadTo(&TBOTooliik::vahendabNormH_), &TBOTooliik::SetVahendabNormH)
          .Property(TPropType::Integer, QStringLiteral("AlgMinut"), &TBOTooliik::AlgMinut,
                    bo::LoadTo(&TBOTooliik::algMinut_), &TBOTooliik::SetAlgMinut)
          .TypeName(QStringLiteral("TAlgMinut"))
          .Property(TPropType::Integer, QStringLiteral("Kestus"), &TBOTooliik::Kestus, bo::LoadTo(&TBOTooliik::kestus_),
                    &TBOTooliik::SetKestus)
          .TypeName(QStringLiteral("TKestus"))
          .Property(TPropType::Integer, QStringLiteral("Color"), &TBOTooliik::Color, bo::LoadTo(&TBOTooliik::color_),
                    &TBOTooliik::SetColor)
          .TypeName(QStringLiteral("TColor"))
          .Build();
  return cls;
}

void TBOTooliik::SetTasuliik(const IBOTasuliik& value) { SetBOField(tasuliik_, value); }

IBaseBO TBOTooliik::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedExBO::Clone(), *this, StaticClass()); }

void TBOTooliik::ClearData() {
  vix::opf::TBaseNamedExBO::ClearData();
  liik_ = tlToo;
  systeemne_ = false;
  tasuliik_ = {};
  annabTooH_ = true;
  vahendabNormH_ = false;
  algMinut_ = -1;
  kestus_ = 0;
  color_ = 0x1FFFFFFF;
}

void TBOTooliik::SetopfLiik(std::int32_t value) {
  if (value < 0 || value > tlPuudumine) throw EBOError(QStringLiteral("Ord(Liik) out of range: %1").arg(value));
  liik_ = static_cast<TTegevuseLiik>(value);
}

void TBOTooliik::SetSysteemne(bool value) {
  if (GetState() != boLoading) throw EBOError(QStringLiteral("Only OPF may assign TBOTooliik.Systeemne"));
  systeemne_ = value;
}

const TBOClass& TBOAnalyytikaKood::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOAnalyytikaKood>(QStringLiteral("TBOAnalyytikaKood"), &vix::opf::TBaseNamedExBO::StaticClass(),
                                         BOClassGUID(21))
          .Declares(IID_ICategoryMember)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Category"), BOClassGUID(31), &TBOAnalyytikaKood::Category,
                     bo::LoadTo(&TBOAnalyytikaKood::category_), &TBOAnalyytikaKood::SetCategory)
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBOAnalyytikaKood::Alates,
                    bo::LoadDate(&TBOAnalyytikaKood::alates_), &TBOAnalyytikaKood::SetAlates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBOAnalyytikaKood::Kuni,
                    bo::LoadDate(&TBOAnalyytikaKood::kuni_), &TBOAnalyytikaKood::SetKuni)
          .Build();
  return cls;
}

void TBOAnalyytikaKood::SetCategory(const IBOAnalyytikaKlass& value) { SetBOField(category_, value); }

IBaseBO TBOAnalyytikaKood::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBaseNamedExBO::Clone(), *this, StaticClass());
}

void TBOAnalyytikaKood::ClearData() {
  vix::opf::TBaseNamedExBO::ClearData();
  category_ = {};
  alates_ = vix::NoDate;
  kuni_ = vix::NoDate;
}

const TBOClass& TBOLisatasuLiik::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOLisatasuLiik>(QStringLiteral("TBOLisatasuLiik"), &vix::opf::TBaseNamedExBO::StaticClass(),
                                       BOClassGUID(28))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

const TBOClass& TBOAnalyytikaKlass::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOAnalyytikaKlass>(QStringLiteral("TBOAnalyytikaKlass"),
                                                                  &TBaseCategoryBO::StaticClass(), BOClassGUID(31))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

TGUID TBOAnalyytikaKlass::GetItemClassGUID() const { return BOClassGUID(21); }

const TBOClass& TBOTyypgraafikuCategory::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOTyypgraafikuCategory>(QStringLiteral("TBOTyypgraafikuCategory"),
                                                                       &TBaseCategoryBO::StaticClass(), BOClassGUID(32))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

TGUID TBOTyypgraafikuCategory::GetItemClassGUID() const { return BOClassGUID(26); }

const TBOClass& TBOSnapshotName::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOSnapshotName>(QStringLiteral("TBOSnapshotName"),
                                                               &TBaseRegisterBO::StaticClass(), BOClassGUID(50))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

const TBOClass& TBaseDateRngBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseDateRngBO>(QStringLiteral("TBaseDateRngBO"), &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBaseDateRngBO::Alates,
                    bo::LoadDate(&TBaseDateRngBO::alates_), &TBaseDateRngBO::SetAlates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBaseDateRngBO::Kuni,
                    bo::LoadDate(&TBaseDateRngBO::kuni_), &TBaseDateRngBO::SetKuni)
          .Property(TPropType::Integer, QStringLiteral("Paevi"), &TBaseDateRngBO::Paevi, nullptr, nullptr)
          .TypeName(QStringLiteral("Word"))
          .Build();
  return cls;
}

IBaseBO TBaseDateRngBO::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBaseDateRngBO::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  alates_ = vix::NoDate;
  kuni_ = vix::NoDate;
}

std::int32_t TBaseDateRngBO::Paevi() {
  EnsureLoaded();
  if (alates_ == NoDate || kuni_ == NoDate) return 0;
  return static_cast<std::uint16_t>(kuni_ - alates_ + 1);
}

}  // namespace qor
