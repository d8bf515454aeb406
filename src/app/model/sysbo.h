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
// (opf_Seaded).
class TSysBOSysUser : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  QString UserName() {
    EnsureLoaded();
    return userName_;
  }
  void SetUserName(const QString& value) { SetStrField(userName_, value); }
  QString Password() {
    EnsureLoaded();
    return password_;
  }
  void SetPassword(const QString& value) { SetStrField(password_, value); }
  ISystemRole Role() {
    EnsureLoaded();
    return role_;
  }
  void SetRole(const ISystemRole& value);
  std::int32_t ConnectionCount() {
    EnsureLoaded();
    return connectionCount_;
  }
  void SetConnectionCount(std::int32_t value) { SetField(connectionCount_, value); }
  bool QuotedIdentifiers() {
    EnsureLoaded();
    return quotedIdentifiers_;
  }
  void SetQuotedIdentifiers(bool value) { SetField(quotedIdentifiers_, value); }
  QByteArray opf_Seaded() {
    EnsureLoaded();
    return seaded_;
  }
  void Setopf_Seaded(const QByteArray& value) { SetField(seaded_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  QString userName_;
  QString password_;
  std::shared_ptr<TSysBOSysRole> role_;
  std::int32_t connectionCount_ = 0;
  bool quotedIdentifiers_ = false;
  QByteArray seaded_;
};

// The persistent base of a user role: SysName is the database role's name, given by the
// database when the row is inserted (read-only for the program).
class TSysBOSysRole : public vix::opf::TBaseNamedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  QString SysName() {
    EnsureLoaded();
    return sysName_;
  }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  QString sysName_;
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

  QByteArray opf_Filter() {
    EnsureLoaded();
    return filter_;
  }
  void Setopf_Filter(const QByteArray& value) { SetField(filter_, value); }
  std::int32_t StaticFilterID() {
    EnsureLoaded();
    return staticFilterID_;
  }
  void SetStaticFilterID(std::int32_t value) { SetField(staticFilterID_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  QByteArray filter_;
  std::int32_t staticFilterID_ = 0;
};

// A user role (class 30): the rights bits (opf_URFlags, column UR), the stream of the
// shown employee fields (opf_Valjad) and the days back that schedules may be edited
// (GrEditDays; 0 = no limit).
class TBOSysUserRole : public TSysBOSysRole {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  std::int32_t opf_URFlags() {
    EnsureLoaded();
    return urFlags_;
  }
  void Setopf_URFlags(std::int32_t value) { SetField(urFlags_, value); }
  QByteArray opf_Valjad() {
    EnsureLoaded();
    return valjad_;
  }
  void Setopf_Valjad(const QByteArray& value) { SetField(valjad_, value); }
  std::int32_t GrEditDays() {
    EnsureLoaded();
    return grEditDays_;
  }
  void SetGrEditDays(std::int32_t value) { SetField(grEditDays_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::int32_t urFlags_ = 0;
  QByteArray valjad_;
  std::int32_t grEditDays_ = 0;
};

// The system settings (class 37, identity 1). The system manager loads and saves its
// numbered settings itself; the class maps no column.
class TBOSysSetup : public TSysBOSysSetup {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

}  // namespace qor
