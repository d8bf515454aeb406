#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "opf/namedbo.h"

// Program users, user roles and the system settings.
namespace qor {

// The persistent base of a program user: the database user name, a password to set (never
// loaded; empty when unchanged), the role, the connection count and the settings stream
// (opf_Seaded). The properties are fields (opf/field.h): reading loads the object first,
// Set marks it changed when the value differs.
class TSysBOSysUser : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TTextField UserName{this};
  vix::opf::TTextField Password{this};
  vix::opf::TRefField<TSysBOSysRole> Role{this};
  vix::opf::TField<std::int32_t> ConnectionCount{this, 0};
  vix::opf::TField<bool> QuotedIdentifiers{this, false};
  vix::opf::TField<QByteArray> opf_Seaded{this};
  vix::opf::IBaseBO Clone() override;
};

// The persistent base of a user role: SysName is the database role's name, given by the
// database when the row is inserted (read-only for the program: the class table publishes
// no setter).
class TSysBOSysRole : public vix::opf::TBaseNamedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TTextField SysName{this};
  vix::opf::IBaseBO Clone() override;
};

// The persistent base of the system settings.
class TSysBOSysSetup : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A program user (class 24): the visibility filter stream (opf_Filter) and the identity of
// the user's static list (StaticFilterID, 0 when none).
class TBOSysUser : public TSysBOSysUser {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<QByteArray> opf_Filter{this};
  vix::opf::TField<std::int32_t> StaticFilterID{this, 0};
  vix::opf::IBaseBO Clone() override;
};

// A user role (class 30): the rights bits (opf_URFlags, column UR), the stream of the
// shown employee fields (opf_Valjad) and the days back that schedules may be edited
// (GrEditDays; 0 = no limit).
class TBOSysUserRole : public TSysBOSysRole {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<std::int32_t> opf_URFlags{this, 0};
  vix::opf::TField<QByteArray> opf_Valjad{this};
  vix::opf::TField<std::int32_t> GrEditDays{this, 0};
  vix::opf::IBaseBO Clone() override;
};

// The system settings (class 37, identity 1). The system manager loads and saves its
// numbered settings itself; the class maps no column.
class TBOSysSetup : public TSysBOSysSetup {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

}  // namespace qor
