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
          .Property(TPropType::String, QStringLiteral("UserName"), &TSysBOSysUser::UserName,
                    bo::LoadStr(&TSysBOSysUser::userName_), &TSysBOSysUser::SetUserName)
          .Property(TPropType::String, QStringLiteral("Password"), &TSysBOSysUser::Password,
                    bo::LoadStr(&TSysBOSysUser::password_), &TSysBOSysUser::SetPassword)
          .Reference(QStringLiteral("Role"), BOClassGUID(30), &TSysBOSysUser::Role, bo::LoadTo(&TSysBOSysUser::role_),
                     &TSysBOSysUser::SetRole)
          .Property(TPropType::Integer, QStringLiteral("ConnectionCount"), &TSysBOSysUser::ConnectionCount,
                    bo::LoadTo(&TSysBOSysUser::connectionCount_), &TSysBOSysUser::SetConnectionCount)
          .Property(TPropType::Boolean, QStringLiteral("QuotedIdentifiers"), &TSysBOSysUser::QuotedIdentifiers,
                    bo::LoadTo(&TSysBOSysUser::quotedIdentifiers_), &TSysBOSysUser::SetQuotedIdentifiers)
          .Property(TPropType::Stream, QStringLiteral("opf_Seaded"), &TSysBOSysUser::opf_Seaded,
                    bo::LoadTo(&TSysBOSysUser::seaded_), &TSysBOSysUser::Setopf_Seaded)
          .Build();
  return cls;
}

void TSysBOSysUser::SetRole(const ISystemRole& value) { SetBOField(role_, value); }

IBaseBO TSysBOSysUser::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TSysBOSysUser::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  userName_.clear();
  password_.clear();
  role_ = {};
  connectionCount_ = 0;
  quotedIdentifiers_ = false;
  seaded_.clear();
}

const TBOClass& TSysBOSysRole::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TSysBOSysRole>(QStringLiteral("TSysBOSysRole"), &vix::opf::TBaseNamedBO::StaticClass(), {})
          .Property(TPropType::String, QStringLiteral("SysName"), &TSysBOSysRole::SysName,
                    bo::LoadStr(&TSysBOSysRole::sysName_), nullptr)
          .Build();
  return cls;
}

IBaseBO TSysBOSysRole::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass()); }

void TSysBOSysRole::ClearData() {
  vix::opf::TBaseNamedBO::ClearData();
  sysName_.clear();
}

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
          .Property(TPropType::Stream, QStringLiteral("opf_Filter"), &TBOSysUser::opf_Filter,
                    bo::LoadTo(&TBOSysUser::filter_), &TBOSysUser::Setopf_Filter)
          .Property(TPropType::Integer, QStringLiteral("StaticFilterID"), &TBOSysUser::StaticFilterID,
                    bo::LoadTo(&TBOSysUser::staticFilterID_), &TBOSysUser::SetStaticFilterID)
          .TypeName(QStringLiteral("TBOID"))
          .Build();
  return cls;
}

IBaseBO TBOSysUser::Clone() { return bo::CopyOwnProperties(TSysBOSysUser::Clone(), *this, StaticClass()); }

void TBOSysUser::ClearData() {
  TSysBOSysUser::ClearData();
  filter_.clear();
  staticFilterID_ = 0;
}

const TBOClass& TBOSysUserRole::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOSysUserRole>(QStringLiteral("TBOSysUserRole"), &TSysBOSysRole::StaticClass(), BOClassGUID(30))
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("opf_URFlags"), &TBOSysUserRole::opf_URFlags,
                    bo::LoadTo(&TBOSysUserRole::urFlags_), &TBOSysUserRole::Setopf_URFlags)
          .Property(TPropType::Stream, QStringLiteral("opf_Valjad"), &TBOSysUserRole::opf_Valjad,
                    bo::LoadTo(&TBOSysUserRole::valjad_), &TBOSysUserRole::Setopf_Valjad)
          .Property(TPropType::Integer, QStringLiteral("GrEditDays"), &TBOSysUserRole::GrEditDays,
                    bo::LoadTo(&TBOSysUserRole::grEditDays_), &TBOSysUserRole::SetGrEditDays)
          .TypeName(QStringLiteral("Word"))
          .Build();
  return cls;
}

IBaseBO TBOSysUserRole::Clone() { return bo::CopyOwnProperties(TSysBOSysRole::Clone(), *this, StaticClass()); }

void TBOSysUserRole::ClearData() {
  TSysBOSysRole::ClearData();
  urFlags_ = 0;
  valjad_.clear();
  grEditDays_ = 0;
}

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
