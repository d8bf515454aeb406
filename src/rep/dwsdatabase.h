#pragma once
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "rep/script/host.h"

namespace vix::fb {
class Attachment;
}

// The script unit "System.Data": read-only SQL for report scripts over the program's own
// attachment.
//
//   uses System.Data;
//   var db := DataBase.Create('QOR');
//   var ds := db.Query('select UID, USERNAME from SYS_USER where UID >= ?', [20]);
//   while ds.Step do PrintLn(ds.AsString(1));
//
// `DataBase.Create(Driver; Parameters = [])` takes a driver registered by the program (the
// name without regard to case; the parameters are not used); another name is the run-time
// error "database driver "<name>" is not available". `Query(SQL; Params = [])` answers a
// `DataSet` (see rep/scriptdb.h for the rows, the values and the read-only rule); `Exec`
// always answers "Report scripts may only read the database". `DataSet` has `Eof`, `Next`,
// `Step`, `FieldCount`, `Fields[i]` (default), `FieldByName(Name)`, `AsString(i)`,
// `AsInteger(i)`, `AsFloat(i)`, `IsNull(i)` and `Close`; a `DataField` has `Name`,
// `AsString`, `AsInteger`, `AsFloat`, `AsBoolean`, `IsNull` and `Value` (a Variant, Null
// for NULL). NULL reads as '', 0, False and Null.
namespace vix::rep {

class TScriptDataSet;

// The database drivers that report scripts may name, each giving the attachment it reads.
// The program registers its own at start; the attachment is the program's and stays open.
class TScriptDatabaseDrivers {
 public:
  using TAttachmentFn = std::function<vix::fb::Attachment&()>;
  void Register(const QString& name, TAttachmentFn attachment);
  // nullptr when no driver has that name (without regard to case).
  const TAttachmentFn* Find(const QString& name) const;

 private:
  QHash<QString, TAttachmentFn> drivers_;  // by case-folded name
};

class TdwsDatabaseUnit {
 public:
  // The drivers must outlive the unit.
  explicit TdwsDatabaseUnit(const TScriptDatabaseDrivers& drivers);
  // Ends every query still open (CloseAll).
  ~TdwsDatabaseUnit();
  TdwsDatabaseUnit(const TdwsDatabaseUnit&) = delete;
  TdwsDatabaseUnit& operator=(const TdwsDatabaseUnit&) = delete;

  const std::shared_ptr<vix::script::HostUnit>& Unit() const { return unit_; }
  // Ends the transaction of every data set the scripts still hold (the end of a run).
  void CloseAll();
  // The data sets still open.
  int OpenCount() const;
  // Asked while a query waits on the server (at least every 50 ms); true stops the query
  // there (vix::fb::CancellableCalls). For the data bases created from then on; none: a
  // query runs to its end.
  void SetCancel(std::function<bool()> cancelled) { cancelled_ = std::move(cancelled); }

 private:
  vix::script::Value Query(vix::script::HostCall& c);

  const TScriptDatabaseDrivers& drivers_;
  std::shared_ptr<vix::script::HostUnit> unit_;
  std::vector<std::weak_ptr<TScriptDataSet>> dataSets_;
  std::function<bool()> cancelled_;
};

}  // namespace vix::rep
