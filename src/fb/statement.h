#pragma once
#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "fb/params.h"
#include "lib/types.h"

namespace vix::fb {

class Transaction;

// The SQL type of a parameter or column as the server describes it.
enum class SqlType {
  Unknown,
  SmallInt,
  Integer,
  BigInt,
  Float,
  Double,
  Numeric,
  Date,
  Time,
  Timestamp,
  Char,
  VarChar,
  TextBlob,
  Blob,
  Boolean,
  Null
};

// A value bound to a parameter. Text is kept as UTF-8 bytes.
struct ParamValue {
  enum class Kind { Null, Int, Int64, Double, Currency, Date, Time, Timestamp, Text, Bool, Blob };
  Kind kind = Kind::Null;
  std::int64_t i = 0;  // Int, Int64, Bool, Date (TIntDate), Currency (raw)
  double d = 0;        // Double, Time, Timestamp (TDateTime)
  QByteArray bytes;    // Text (UTF-8), Blob; Null: a text setText refused (UTF-8, each lone
                       // surrogate as U+FFFD), kept for error messages only
};

// A prepared statement with ":Name" parameters (see translateNamedParams).
//
// Parameters are bound by name or by their index among the distinct names; a bound
// value keeps its own type and the server converts it to the column's. Unbound
// parameters are NULL. After execute() a statement with RETURNING has its one row
// readable; a SELECT is read with fetch() until it answers false. Reading a column
// of the wrong kind converts where that is exact (integers, numerics, text of numbers
// is not converted) and throws UsageError otherwise.
//
// The statement lives inside its transaction; it must not outlive it. A statement the
// attachment keeps (KeptStatements) is lent to one transaction after another.
class Statement {
 public:
  Statement(Transaction& tr, const QString& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  const QString& sql() const;  // the text as given, with ":Name" parameters

  // -- parameters
  int paramCount() const;
  const QString& paramName(int index) const;
  int paramIndex(QStringView name) const;  // -1 when there is none
  bool hasParam(QStringView name) const { return paramIndex(name) >= 0; }

  void setNull(int index);
  void setInt(int index, std::int32_t v);
  void setInt64(int index, std::int64_t v);
  void setDouble(int index, double v);
  void setCurrency(int index, Currency v);
  void setDate(int index, TIntDate v);  // NoDate is not special here: bind NULL yourself
  void setTimestamp(int index, TDateTime v);
  void setTime(int index, TDateTime v);  // the fraction of a day
  // A text holding a lone UTF-16 surrogate (UTF-8 has no form for it) is refused:
  // vix::Exception "Parameetri <name> tekstis on paaritu UTF-16 surrogaat (märk <n>):
  // teksti ei saa salvestada"; the parameter is left NULL, the refused text in its
  // paramValue() for messages.
  void setText(int index, const QString& v);
  void setBool(int index, bool v);
  void setBlob(int index, const QByteArray& v);  // binary or UTF-8 text for a text blob
  // by name: throw UsageError when the statement has no such parameter
  void setNull(QStringView n) { setNull(need(n)); }
  void setInt(QStringView n, std::int32_t v) { setInt(need(n), v); }
  void setInt64(QStringView n, std::int64_t v) { setInt64(need(n), v); }
  void setDouble(QStringView n, double v) { setDouble(need(n), v); }
  void setCurrency(QStringView n, Currency v) { setCurrency(need(n), v); }
  void setDate(QStringView n, TIntDate v) { setDate(need(n), v); }
  void setTimestamp(QStringView n, TDateTime v) { setTimestamp(need(n), v); }
  void setTime(QStringView n, TDateTime v) { setTime(need(n), v); }
  void setText(QStringView n, const QString& v) { setText(need(n), v); }
  void setBool(QStringView n, bool v) { setBool(need(n), v); }
  void setBlob(QStringView n, const QByteArray& v) { setBlob(need(n), v); }
  void clearParams();

  // The SQL type the server expects for a parameter (of its first place in the text).
  SqlType paramSqlType(int index) const;
  // The value bound to a parameter (Null when unbound), for error reports.
  const ParamValue& paramValue(int index) const;

  // -- running
  // Runs the statement. For a SELECT it opens the cursor (read with fetch()); for a
  // statement with RETURNING its row becomes the current row. Throws Error.
  void execute();
  // Next row of a SELECT (executes first when needed). false at the end.
  bool fetch();
  // Fetches the rows that follow now and keeps them for fetch(), which answers them one by
  // one and after them the end or the failure (Error) that came next, without calling the
  // server: as many rows as fit in `bytes` (at least one), fewer once `budget` has passed.
  // Executes first when needed, as fetch() does; the current row stays as it is. Nothing
  // while rows, an end or a failure fetched ahead are unanswered. For a fetch that must be
  // made elsewhere (CancellableCalls) once per batch instead of once per row.
  void fetchAhead(std::size_t bytes, std::chrono::steady_clock::duration budget);
  // Whether the next fetch() answers from what fetchAhead() fetched.
  bool hasFetchedAhead() const;
  void close();  // closes an open cursor; the statement can run again
  bool isSelect() const;
  std::int64_t rowsAffected() const;  // of the last execute() of an INSERT/UPDATE/DELETE

  // -- columns of the current row
  int columnCount() const;
  QString columnName(int index) const;      // alias as the server reports it (upper case)
  int columnIndex(QStringView name) const;  // -1 when there is none; ASCII case ignored
  SqlType columnType(int index) const;
  // The decimal scale of a SMALLINT, INTEGER, BIGINT or NUMERIC column: 0, or minus the
  // number of decimals (-2 for NUMERIC(9,2)); 0 for other types.
  int columnScale(int index) const;
  bool isNull(int index) const;
  std::int32_t asInt(int index) const;
  std::int64_t asInt64(int index) const;
  // The integer of a SMALLINT, INTEGER, BIGINT or NUMERIC column as stored, before its scale
  // (12345 for 123.45 in NUMERIC(9,2)); other types throw UsageError.
  std::int64_t asUnscaledInt64(int index) const;
  double asDouble(int index) const;
  Currency asCurrency(int index) const;
  TIntDate asDate(int index) const;        // DATE or the day of a TIMESTAMP
  TDateTime asTimestamp(int index) const;  // TIMESTAMP, DATE or TIME (fraction only)
  QString asText(int index) const;         // CHAR keeps its padding; numbers as decimal
  bool asBool(int index) const;            // BOOLEAN, or a text whose trimmed value is "T"
  QByteArray asBlob(int index) const;      // blob contents (read now), or text bytes
  // A hash of the value in column `index` that every read of the same stored value gives
  // alike, whichever statement read it (a table, a view over it, an UPDATE's RETURNING
  // OLD.column): NULL one value; SMALLINT, INTEGER, BIGINT and NUMERIC by their unscaled
  // integer and scale; floating numbers by their bits; texts by their bytes (CHAR without
  // its trailing blanks); dates, times and time stamps as stored; Boolean by its value; a
  // blob by its identity, not its contents (a blob written again has a new identity).
  // Nothing is read from the server.
  std::uint64_t columnHash(int index) const;
  // What columnHash answers for a non-NULL integer column of scale 0 holding `value`, and
  // for NULL.
  static std::uint64_t intHash(std::int64_t value);
  static constexpr std::uint64_t kNullHash = 0x6e756c6c6e756c6cULL;

 private:
  friend class KeptStatements;
  // Moves a closed statement to another transaction of the same attachment.
  void rebind(Transaction& tr);
  void executeIfClosed();  // a SELECT whose cursor is not open
  int need(QStringView name) const;
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Runs a statement text as it stands (no parameters, nothing rewritten): DDL, PSQL
// bodies with ":variables", SET statements. A statement that answers rows (a SELECT, a
// procedure with output values) runs and its rows are dropped. Throws Error.
void executeImmediate(Transaction& tr, const QString& sql);

}  // namespace vix::fb
