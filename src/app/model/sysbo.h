#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/bofwd.h"
#include "model/enums.h"
#include "model/useroptions.h"
#include "opf/bolist.h"
#include "opf/filter.h"
#include "opf/namedbo.h"

// Program users, user roles and the system settings.
namespace vix::lib {
class ISetupStore;
class TSetupStore;
}  // namespace vix::lib

namespace qor {

// The save rule of the program user and the system settings: they write whatever their
// state (loading them first when only identified), unlike other objects that write only
// when new or changed, because their settings stores change without marking them changed.
class TSysBOAlwaysSaved : public vix::opf::TBasePersistentBO {
 public:
  void Save() override;
};

// The flag QuotedIdentifiers of a program user: a write stores it and marks the user
// changed, but a read always answers true, so user names always reach the database as
// quoted identifiers, spelled exactly as given ("Test1" and "TEST1" are two users).
class TQuotedIdentifiersField : public vix::opf::TField<bool> {
 public:
  using TField::TField;
  bool operator()() const {
    TField::operator()();
    return true;
  }
};

// The persistent base of a program user: the database user name (exactly as the server
// spells it), a password to set (never loaded; empty when unchanged), the role, the
// connection count and the settings stream (opf_Seaded). The properties are fields
// (opf/field.h): reading loads the object first, Set marks it changed when the value
// differs.
class TSysBOSysUser : public TSysBOAlwaysSaved {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TTextField UserName{this};
  // Kept exactly as typed (never trimmed): validation refuses blanks at either end.
  vix::opf::TField<QString> Password{this};
  vix::opf::TRefField<TSysBOSysRole> Role{this};
  vix::opf::TField<std::int32_t> ConnectionCount{this, 0};
  TQuotedIdentifiersField QuotedIdentifiers{this, false};
  vix::opf::TField<QByteArray> opf_Seaded{this};
  vix::opf::IBaseBO Clone() override;
  // The user's name, as the users' register shows it (the class caption while it has none).
  QString GetCaption() override;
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
class TSysBOSysSetup : public TSysBOAlwaysSaved {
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
  // A new user for the register's clone command: the source's role, allowed subunits,
  // static list and visibility filter (whatever its shape); no name, password or settings.
  vix::opf::IBaseBO Clone() override;
  // A role, not the administrator's unless this is the administrator (identity 1), a user
  // name, a password for a new user, and a password without blanks at either end (it is
  // never trimmed: a changed password would lock the user out).
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;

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

  // The user's settings store, read from opf_Seaded on first use (after loading the user)
  // and written back into it when the user is saved. It is the user's settings of this
  // session: the object and its contents survive a re-read of the user (a save ends with
  // one), so windows and options that hold it keep writing into the store the next save
  // writes.
  std::shared_ptr<vix::lib::ISetupStore> SettingsStore();
  // A named section of the store ("UserOptions", "GUI." + computer, "DlgSelectBO", ...).
  std::shared_ptr<vix::lib::ISetupStore> SettingsSection(const QString& name);
  // The user's options over the store, for this computer.
  TUserOptions& Options();
  void Save() override;

 protected:
  void ClearData() override;

 private:
  vix::opf::IAnyBOList allyksused_;
  std::shared_ptr<vix::lib::TSetupStore> settings_;
  std::unique_ptr<TUserOptions> options_;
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
  // The named-object findings, then: role 1 (the administrator's) may not be changed, a
  // name, and entering extra pay needs seeing it.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;

  // The seven right flags (TRoleFlag, bits of opf_URFlags). A write that changes nothing
  // leaves the role unchanged; switching schedule entry off also drops the days-back limit
  // (GrEditDays 0).
  bool LisatasudeNagemine() { return RightFlag(rfLisatasudeNagemine); }
  bool LisatasudeSisestamine() { return RightFlag(rfLisatasudeSisestamine); }
  bool PlaaniKinnitamine() { return RightFlag(rfPlaaniKinnitamine); }
  bool GraafikuSisestamine() { return RightFlag(rfGraafikuSisestamine); }
  bool Lukustamine() { return RightFlag(rfLukustamine); }
  bool TyypGraafikuteHaldus() { return RightFlag(rfTyypGraafikuteHaldus); }
  bool TootajateHaldus() { return RightFlag(rfTootajateHaldus); }
  void SetLisatasudeNagemine(bool on) { SetRightFlag(rfLisatasudeNagemine, on); }
  void SetLisatasudeSisestamine(bool on) { SetRightFlag(rfLisatasudeSisestamine, on); }
  void SetPlaaniKinnitamine(bool on) { SetRightFlag(rfPlaaniKinnitamine, on); }
  void SetGraafikuSisestamine(bool on);
  void SetLukustamine(bool on) { SetRightFlag(rfLukustamine, on); }
  void SetTyypGraafikuteHaldus(bool on) { SetRightFlag(rfTyypGraafikuteHaldus, on); }
  void SetTootajateHaldus(bool on) { SetRightFlag(rfTootajateHaldus, on); }

  // The reports the role may run: an editable list of reports (class 35), made empty on
  // first use and dropped with the object's data.
  vix::opf::IAnyBOList GetReports();
  // Gives the role the reports of `reports`; the same reports in any order change nothing,
  // otherwise the role gets a new list of them and is marked changed.
  void SetReports(const vix::opf::IAnyBOList& reports);

  // The employee data fields the role shows, kept in opf_Valjad as their member names
  // joined by commas; a stored empty text shows every field.
  TToolepinguAndmevaljad TootajaValjad();
  void SetTootajaValjad(TToolepinguAndmevaljad fields);

 protected:
  void ClearData() override;

 private:
  bool RightFlag(TRoleFlag flag) { return (opf_URFlags() >> flag & 1) != 0; }
  void SetRightFlag(TRoleFlag flag, bool on);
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

  // The pairs to save, without settings 2 and 3: first the program's settings, each with
  // its held value or its default (integers 6, 7, 11, 14, 15; binaries 9 and 16), then any
  // other setting that was loaded or set.
  std::vector<std::pair<int, std::int32_t>> GetIntValueEnumerator();
  std::vector<TBinValue> GetBinValueEnumerator();

  // The program's settings (syssetup.cpp). The setters hold the value without marking the
  // object changed; Save stores what is held.
  static constexpr int kIdleTimeout = 6, kAutoLockMonths = 7, kSumLists = 9, kKeepLogsMonths = 11, kReportsVersion = 14,
                       kRemotePort = 15, kRemoteHost = 16, kReportMemoryMB = 17;
  // Setting 3: schedules and extra pay on or before this day are locked (NoDate: none).
  std::int32_t GetLockDate();
  // Runs the data manager's lock command with `day` when it differs from the held date,
  // then holds it.
  void SetLockDate(std::int32_t day);
  // Setting 2: the database structure version.
  std::uint8_t GetDBVersion();
  // Setting 7, months: above 11 counts as 12.
  std::uint16_t GetAutoLockMonths();
  void SetAutoLockMonths(std::uint16_t months);
  // Setting 6, milliseconds (0: never): a value up to 60 counts as minutes; a larger one is
  // clamped to 300000..3600000. A stored value reads through the same rule.
  std::uint32_t GetIdleTimeout();
  void SetIdleTimeout(std::uint32_t value);
  // Setting 11, months (0: logs kept): above 35 counts as 36.
  std::uint16_t GetKeepLogsMonths();
  void SetKeepLogsMonths(std::uint16_t months);
  // Setting 17, MB: how much a report script's run may make the program's memory grow;
  // none or 0: 512, below 16: 16. A site whose reports need more stores a larger number.
  int GetReportMemoryMB();
  void SetReportMemoryMB(int mb);
  // Setting 14: the version of the report definitions registered from the program.
  std::uint8_t GetReportsVersion();
  void SetReportsVersion(std::uint8_t version);
  // Settings 16 and 15 of remote support; the port is stored as a number (a text that is
  // none as 0, which reads back empty).
  QString GetRemoteHost();
  void SetRemoteHost(const QString& host);
  QString GetRemotePort();
  void SetRemotePort(const QString& port);
  // Setting 9: the calculated variables (class 25) the monthly-sums export adds, per
  // contract and per annex, of schedules and of extra pay; nullptr when none is held.
  // Setting nullptr or an empty list holds none.
  vix::opf::IAnyBOList GetTLGr() { return SumList(0); }
  vix::opf::IAnyBOList GetLLGr() { return SumList(1); }
  vix::opf::IAnyBOList GetTLLT() { return SumList(2); }
  vix::opf::IAnyBOList GetLLLT() { return SumList(3); }
  void SetTLGr(const vix::opf::IAnyBOList& list) { SetSumList(0, list); }
  void SetLLGr(const vix::opf::IAnyBOList& list) { SetSumList(1, list); }
  void SetTLLT(const vix::opf::IAnyBOList& list) { SetSumList(2, list); }
  void SetLLLT(const vix::opf::IAnyBOList& list) { SetSumList(3, list); }

 protected:
  void ClearData() override;

 private:
  std::int32_t IntOr(int number, std::int32_t def);
  void HoldInt(int number, std::int32_t value);
  vix::opf::IAnyBOList SumList(int index);
  void SetSumList(int index, const vix::opf::IAnyBOList& list);
  void ReadSumLists();
  QByteArray SumListsStream();

  std::map<int, std::int32_t> ints_;
  std::map<int, std::optional<QByteArray>> bins_;
  bool logGr_ = false;
  std::optional<QString> portText_;
  bool sumListsRead_ = false;
  std::array<vix::opf::IAnyBOList, 4> sumLists_;
};

// What the system settings ask of the data manager.
class IOPFSystemInternal {
 public:
  virtual ~IOPFSystemInternal() = default;
  // Locks schedules and extra pay up to `day` (the lock command).
  virtual void SetLukusKuu(std::int32_t day) = 0;
};

}  // namespace qor
