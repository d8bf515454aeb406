#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace vix::fb {
class Attachment;
class CancellableCalls;
}  // namespace vix::fb

// The database access of report scripts: read-only queries over an attachment the program
// already holds. A script never opens, closes or frees the attachment and never writes:
// every query runs in its own read-only transaction, and a statement that is not a SELECT
// (a selectable procedure's "SELECT ... FROM proc(...)" is one) is refused before it runs,
// as is one that would change the attachment although the transaction is read-only:
// advancing a sequence (GEN_ID with a step other than the number 0, NEXT VALUE FOR),
// setting a context variable (RDB$SET_CONTEXT) or running SQL text from inside (EXECUTE
// BLOCK, EXECUTE STATEMENT), wherever outside string literals and comments it stands.
namespace vix::rep {

// What a script binds to a "?" parameter or reads from a column.
struct TScriptDBValue {
  enum class Kind { Null, Integer, Float, String, Boolean };
  Kind kind = Kind::Null;
  std::int64_t i = 0;
  double f = 0;
  QString s;
  bool b = false;
};

// "Report scripts may only read the database"
QString ScriptDBReadOnlyText();

// One query's rows, read as the script steps. Owns its read-only transaction, which ends
// (committed: it wrote nothing) when the data set is closed, read to the end or destroyed.
// The attachment must outlive the data set.
class TScriptDataSet {
 public:
  // Prepares `sql` in a new read-only transaction on `att`; anything but a SELECT, and a
  // SELECT that changes the attachment (above), is the vix::Exception
  // ScriptDBReadOnlyText() before it runs. Binds `params` to the "?" places
  // in order (missing ones NULL; more values than places: vix::Exception "DataSet: <n>
  // parameters given, the statement has <m>"), runs it and reads the first row. A number
  // bound to a DATE or TIMESTAMP place is a day number (days since 1899-12-30, the
  // fraction the time of day). Server errors pass on as vix::fb::Error; the transaction is
  // rolled back then. With `calls` the query's execute and fetches run through them (the
  // rows fetched ahead a batch at a time, CancellableCalls::fetch), so a user's cancel stops
  // a query the server is still working on (the error then has the GDS code
  // vix::fb::Attachment::kCancelledCode).
  TScriptDataSet(vix::fb::Attachment& att, const QString& sql, const std::vector<TScriptDBValue>& params,
                 std::shared_ptr<vix::fb::CancellableCalls> calls = nullptr);
  ~TScriptDataSet();
  TScriptDataSet(const TScriptDataSet&) = delete;
  TScriptDataSet& operator=(const TScriptDataSet&) = delete;

  bool Eof() const { return !current_; }
  // Moves to the next row; past the last one the data set closes. Nothing at Eof.
  void Next();
  // Answers whether a row is current: the first call stays on the first row, later calls
  // move on first.
  bool Step();
  // Ends the transaction; the data set is at Eof from then on. Closing again does nothing.
  void Close();
  bool IsOpen() const;

  int FieldCount() const { return static_cast<int>(names_.size()); }
  // vix::Exception "DataSet: field index <i> out of range" for a bad index.
  const QString& FieldName(int index) const;
  // The index of a column by name without regard to case; -1 when there is none.
  int FieldIndex(const QString& name) const;

  // The current row's value of a column: NULL is Null; integers Integer; NUMERIC, floating
  // point, DATE and TIMESTAMP (as day numbers) Float; text and text blobs String; BOOLEAN
  // Boolean. A bad index as FieldName; at Eof vix::Exception "DataSet: no current row".
  TScriptDBValue Value(int index) const;
  // The column's text: '' for NULL, DATE as "dd.mm.yyyy", TIMESTAMP as "dd.mm.yyyy
  // hh:nn:ss", floating point and NUMERIC through FloatToStr (the program's format).
  QString AsString(int index) const;

 private:
  void Fetch();
  void CheckRow(int index) const;

  struct Impl;
  std::unique_ptr<Impl> d;
  bool current_ = false;
  bool stepped_ = false;
  QStringList names_;
};

}  // namespace vix::rep
