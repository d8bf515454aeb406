#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "lib/exception.h"
#include "lib/types.h"

// What an import source gives the importers: a table of values read and checked whole when
// the source opens, walked row by row through a data set whose fields are its columns.
namespace qor {

// A source that cannot be read: an unsupported driver, a refused query, a table outside the
// data folder, a malformed file or schema.ini, a limit exceeded.
class EImportSourceError : public vix::Exception {
 public:
  using vix::Exception::Exception;
};

// The kinds of values: empty (NULL), text, integer, fixed point with four decimals
// (Currency) and date-time.
enum class TImportValueKind : std::uint8_t { Empty, Text, Integer, Currency, DateTime };

struct TImportValue {
  TImportValueKind Kind = TImportValueKind::Empty;
  // The text as the source gave it (a typed value of a file keeps its field's text; a
  // database value has its text written as the program writes numbers and dates).
  QString Text;
  std::int64_t Number = 0;  // Integer: the number; Currency: the value times 10000
  double DateTime = 0;      // DateTime: days since 1899-12-30
};

// How the texts of a source read as numbers and dates.
struct TImportFormat {
  // The decimal separator; null: both "," and "." (no thousands separator either way).
  QChar DecimalSymbol;
  // The picture of date-times (tokens d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss; other
  // characters literal); empty: the default forms (ImportDateTimeForms).
  QString DateTimeFormat;
};

// `text` without the characters up to and including the space (U+0000..U+0020) at both
// ends, as the business objects trim their texts.
QStringView TrimBlanks(QStringView text);

// The pictures tried for a date-time without DateTimeFormat, in order.
const QStringList& ImportDateTimeForms();

// Readers of value texts; each takes the text trimmed of blanks and answers nothing when it
// is no such value.
// An integer: an optional sign and decimal digits, within 64 bits.
std::optional<std::int64_t> ParseImportInteger(QStringView text);
// A decimal number with `decimalSymbol` (null: "," or ".") as fixed point with four
// decimals; more decimals are rounded half to even.
std::optional<vix::Currency> ParseImportDecimal(QStringView text, QChar decimalSymbol);
// A date-time by `picture` (empty: the default forms).
std::optional<vix::TDateTime> ParseImportDateTime(QStringView text, const QString& picture);

// The text of a database value: integers as digits, fixed point with "," and without
// trailing zeros, date-times "dd.mm.yyyy" with " hh:nn:ss" when the time is not midnight.
QString ImportCurrencyText(vix::Currency value);
QString ImportDateTimeText(vix::TDateTime value);

// The table a source read: named columns and rows of values. A row shorter than the
// columns reads empty values in the rest. The rows are either kept as values (AddRow) or
// kept by the source in its own form and made into values when asked (TRowBlocks), so
// that a large file is not held as one value object per field.
class TImportTable {
 public:
  // Rows a source keeps in its own form, made into values a block of kBlockRows rows at a
  // time.
  class TRowBlocks {
   public:
    static constexpr int kBlockRows = 64;
    virtual ~TRowBlocks() = default;
    virtual int RowCount() const = 0;
    // The lines and values of the rows of block `block`: rows block * kBlockRows on, as many
    // as there are up to kBlockRows. A row's values are those of the source's columns
    // `columns`, in that order (a column beyond the row's fields empty); with no columns
    // listed, of every column the row has.
    virtual void ReadBlock(int block, const std::vector<int>& columns, std::vector<int>& lines,
                           std::vector<std::vector<TImportValue>>& rows) const = 0;
  };

  TImportTable() = default;
  // A table whose rows AddRow adds.
  TImportTable(QStringList columns, TImportFormat format) : columns_(std::move(columns)), format_(format) {}
  // A table of the rows of `blocks`, whose columns are `columns`.
  TImportTable(QStringList columns, TImportFormat format, std::shared_ptr<const TRowBlocks> blocks)
      : columns_(std::move(columns)), format_(format), blocks_(std::move(blocks)) {}

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const QString& ColumnName(int column) const { return columns_.at(column); }
  const QStringList& ColumnNames() const { return columns_; }
  const TImportFormat& Format() const { return format_; }

  int RowCount() const { return blocks_ ? blocks_->RowCount() : static_cast<int>(lines_.size()); }
  // The number messages give the row: its first line in a file, its number from 1 in a
  // query's result. A row beyond the table raises std::out_of_range.
  int RowLine(int row) const;
  // The value of a row beyond the table raises std::out_of_range; a column beyond the
  // row's values is empty.
  TImportValue Value(int row, int column) const;

  // Appends a row to a table without row blocks, before any SelectColumns; `values` may be
  // shorter than the columns, never longer.
  void AddRow(int line, std::vector<TImportValue> values);
  // Keeps only the listed columns, in that order and under those names.
  void SelectColumns(const std::vector<int>& columns, const QStringList& names);

 private:
  // The values of `row` (a row of the table), read with its block when the rows are in
  // blocks.
  const std::vector<TImportValue>& Row(int row) const;

  QStringList columns_;
  TImportFormat format_;
  // The source's column of each column; empty: the same. Rows in blocks are read with only
  // these columns; rows AddRow added are kept whole and read through it.
  std::vector<int> picked_;
  std::vector<std::vector<TImportValue>> rows_;
  std::vector<int> lines_;
  std::shared_ptr<const TRowBlocks> blocks_;
  // The block of rows read last (blocks_ only).
  mutable int block_ = -1;
  mutable std::vector<std::vector<TImportValue>> blockRows_;
  mutable std::vector<int> blockLines_;
};

class TImportDataSet;

// One column of an open source seen at the data set's current row (the platform's
// data-set field). A value that does not convert raises vix::lib::EConvertError
// "Rida " + line + ", veerg \"" + column + "\": \"" + text + "\" ei ole kuupäev" (or
// "täisarv", "arv").
class TImportField {
 public:
  TImportField(const TImportDataSet& set, int column) : set_(&set), column_(column) {}
  const QString& FieldName() const;
  int Index() const { return column_; }
  TImportValue Value() const;
  bool IsNull() const { return Value().Kind == TImportValueKind::Empty; }
  // The value's text (empty for an empty value).
  QString AsString() const { return Value().Text; }
  // A date-time, or a text read by the source's date-time picture; 0 for an empty value.
  vix::TDateTime AsDateTime() const;
  // An integer, fixed point rounded half to even, or a text read as an integer; 0 for an
  // empty value.
  std::int64_t AsInteger() const;
  // Fixed point, an integer, or a text read as a decimal number; 0 for an empty value.
  vix::Currency AsCurrency() const;

 private:
  [[noreturn]] void Refuse(const char* what) const;
  const TImportDataSet* set_;
  int column_;
};

// The rows of a source, one current row at a time (First, Next, Eof), with one field per
// column.
class TImportDataSet {
 public:
  explicit TImportDataSet(TImportTable table);
  TImportDataSet(const TImportDataSet&) = delete;
  TImportDataSet& operator=(const TImportDataSet&) = delete;

  int FieldCount() const { return table_.ColumnCount(); }
  const TImportField& Field(int column) const { return fields_.at(static_cast<size_t>(column)); }
  int RecordCount() const { return table_.RowCount(); }
  void First() { row_ = 0; }
  void Next() { ++row_; }
  bool Eof() const { return row_ >= table_.RowCount(); }
  int RecNo() const { return row_; }
  const TImportTable& Table() const { return table_; }

 private:
  TImportTable table_;
  std::vector<TImportField> fields_;
  int row_ = 0;
};

}  // namespace qor
