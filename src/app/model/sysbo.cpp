#include "model/sysbo.h"

#include "model/bodecl.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TSysBOSysUser::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TSysBOSysUser>(QStringLiteral("TSysBOSysUser"), &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Property(TPropType::String, QStringLiteral("UserName"), &TSysBOSysUser::UserName)
          .Property(TPropType::String, QStringLiteral("Password"), &TSysBOSysUser::Password)
          .Reference(QStringLiteral("Role"), BOClassGUID(30), &TSysBOSysUser::Role)
          .Property(TPropType::Integer, QStringLiteral("ConnectionCount"), &TSysBOSysUser::ConnectionCount)
          .Property(TPropType::Boolean, QStringLiteral("QuotedIdentifiers"), &TSysBOSysUser::QuotedIdentifiers)
          .Property(TPropType::Stream, QStringLiteral("opf_Seaded"), &TSysBOSysUser::opf_Seaded)
          .Build();
  return cls;
}

IBaseBO TSysBOSysUser::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

const TBOClass& TSysBOSysRole::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TSysBOSysRole>(QStringLiteral("TSysBOSysRole"), &vix::opf::TBaseNamedBO::StaticClass(), {})
          .Property(TPropType::String, QStringLiteral("SysName"), &TSysBOSysRole::SysName)
          .ReadOnly()
          .Build();
  return cls;
}

IBaseBO TSysBOSysRole::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass()); }

const TBOClass& TSysBOSysSetup::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TSysBOSysSetup>(QStringLiteral("TSysBOSysSetup"), &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Build();
  return cls;
}

const TBOClass& TBOSysUser::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOSysUser>(QStringLiteral("TBOSysUser"), &TSysBOSysUser::StaticClass(), BOClassGUID(24))
          .Creatable()
          .Lists()
          .Property(TPropType::Stream, QStringLiteral("opf_Filter"), &TBOSysUser::opf_Filter)
          .Property(TPropType::Integer, QStringLiteral("StaticFilterID"), &TBOSysUser::StaticFilterID)
          .TypeName(QStringLiteral("TBOID"))
          .Build();
  return cls;
}

IBaseBO TBOSysUser::Clone() { return bo::CopyOwnProperties(TSysBOSysUser::Clone(), *this, StaticClass()); }

const TBOClass& TBOSysUserRole::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOSysUserRole>(QStringLiteral("TBOSysUserRole"), &TSysBOSysRole::StaticClass(), BOClassGUID(30))
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("opf_URFlags"), &TBOSysUserRole::opf_URFlags)
          .Property(TPropType::Stream, QStringLiteral("opf_Valjad"), &TBOSysUserRole::opf_Valjad)
          .Property(TPropType::Integer, QStringLiteral("GrEditDays"), &TBOSysUserRole::GrEditDays)
          .TypeName(QStringLiteral("Word"))
          .Build();
  return cls;
}

IBaseBO TBOSysUserRole::Clone() { return bo::CopyOwnProperties(TSysBOSysRole::Clone(), *this, StaticClass()); }

const TBOClass& TBOSysSetup::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOSysSetup>(QStringLiteral("TBOSysSetup"), &TSysBOSysSetup::StaticClass(), BOClassGUID(37))
          .Declares(IID_IQORSystemSetup)
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

}  // namespace qor
