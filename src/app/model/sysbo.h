#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/bofwd.h"
#include "opf/bolist.h"
#include "opf/filter.h"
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

  // The subunits the user may assign: an editable list of subunits (class 5), made empty
  // on first use and dropped with the object's data. The system manager fills it when it
  // loads a user who is not the administrator and writes it when the administrator saves
  // another user.
  vix::opf::IAnyBOList GetAllyksused();

  // The user's visibility filter: the employee filter tree read from opf_Filter (after
  // loading the user), a new tree on every call, so a caller may combine it with its own
  // conditions; nullptr when the user has none. A corrupt stream raises the filter
  // reader's error naming the stream.
  vix::opf::IFilterNodePtr GetVisibilityFilter();

 protected:
  void ClearData() override;

 private:
  vix::opf::IAnyBOList allyksused_;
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

  // The reports the role may run: an editable list of reports (class 35), made empty on
  // first use and dropped with the object's data.
  vix::opf::IAnyBOList GetReports();

 protected:
  void ClearData() override;

 private:
  vix::opf::IAnyBOList reports_;
};

// The system settings (class 37, identity 1): numbered integer and binary settings (the rows
// of SYS_Params) and the log switch (whether the nine schedule log triggers are active). The
// system manager loads and saves them itself; the class maps no column.
//
// While the manager loads the object it hands over every stored row (SetIntValue,
// SetBinValue) and the trigger state (SetLogGr); the program reads and changes values with
// the same setters, which load the object first and mark it changed when a value differs.
// Saving writes the pairs of GetIntValueEnumerator and GetBinValueEnumerator, and the log
// switch. Settings 2 (structure version, written by the upgrade scripts) and 3 (lock date,
// written by the lock command) are kept as loaded but never given back for saving, so a
// save cannot undo a lock another user set meanwhile.
class TBOSysSetup : public TSysBOSysSetup {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  static constexpr int kStructureVersion = 2;
  static constexpr int kLockDate = 3;

  // A binary setting to save: its bytes, or none (stored as NULL).
  struct TBinValue {
    int Number = 0;
    std::optional<QByteArray> Data;
  };

  void SetIntValue(int number, std::int32_t value);
  // Takes the whole of `stream` from position 0 (the caller keeps and reuses the stream).
  void SetBinValue(int number, QIODevice& stream);
  void SetBinValue(int number, const std::optional<QByteArray>& data);
  void SetLogGr(bool active);

  // The held value; none when the setting has no such value.
  std::optional<std::int32_t> GetIntValue(int number);
  std::optional<QByteArray> GetBinValue(int number);
  bool GetLogGr();

  // The pairs to save, by setting number, without settings 2 and 3.
  std::vector<std::pair<int, std::int32_t>> GetIntValueEnumerator();
  std::vector<TBinValue> GetBinValueEnumerator();

  // Writes whatever the state (the setters of other settings do not always mark it changed).
  void Save() override;

 protected:
  void ClearData() override;

 private:
  std::map<int, std::int32_t> ints_;
  std::map<int, std::optional<QByteArray>> bins_;
  bool logGr_ = false;
};

}  // namespace qor
