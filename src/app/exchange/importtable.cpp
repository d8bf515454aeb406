/*
 * Reads value texts into integers, four-decimal fixed point and date-times, writes such values
 * back as text, and holds the rows of an import source. A data set keeps the current row number,
 * and its fields look that row up in the table each time they are asked, converting the value on
 * request. The table answers from stored rows or from row blocks, of which it keeps the last one
 * read. Parsers answer nothing for a text they cannot read, and the fields turn that into an error
 * naming line, column and text. Empty values convert to zero instead.
 */
#include "exchange/importtable.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "lib/errors.h"
#include "lib/intdate.h"

namespace qor {

namespace {

const TImportValue kEmpty;

// Compares with ASCII digits, so digits of other scripts are refused and subtracting '0' gives 0
// to 9.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Digits at `pos`: at least `minDigits`, at most `maxDigits`, greedy.
bool ReadNumber(QStringView text, qsizetype& pos, int minDigits, int maxDigits, int& out) {
  int n = 0;
  int value = 0;
  while (n < maxDigits && pos < text.size() && IsDigit(text[pos])) {
    value = value * 10 + (text[pos].unicode() - u'0');
    ++pos;
    ++n;
  }
  out = value;
  // With too few digits, pos and out have already moved; the callers give up on the text then.
  return n >= minDigits;
}

// The length of the run of `c` at `pos` in the picture.
qsizetype RunOf(const QString& picture, qsizetype pos, QChar c) {
  // The picture is lowered for the comparison, so c must be a lower-case letter.
  qsizetype n = 0;
  while (pos + n < picture.size() && picture[pos + n].toLower() == c) ++n;
  return n;
}

// Walks picture and text side by side, each token taking digits and each other character having to
// match exactly. With "dd.mm.yyyy", "5.3.2024" gives day 5, month 3, year 2024.
std::optional<vix::TDateTime> ParseByPicture(QStringView text, const QString& picture) {
  // -1 marks a date part the picture did not supply, which refuses the text at the end; missing
  // time parts stay at midnight.
  int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0;
  qsizetype pos = 0;
  qsizetype p = 0;
  while (p < picture.size()) {
    if (picture[p] == u'\'') {  // a quoted literal
      const qsizetype close = picture.indexOf(u'\'', p + 1);
      // A quote left open makes the rest of the picture literal.
      const qsizetype end = close < 0 ? picture.size() : close;
      for (qsizetype k = p + 1; k < end; ++k, ++pos)
        if (pos >= text.size() || text[pos] != picture[k]) return std::nullopt;
      p = close < 0 ? end : close + 1;
      continue;
    }
    const QChar c = picture[p].toLower();
    int* target = nullptr;
    if (c == u'y') {
      const qsizetype run = RunOf(picture, p, c);
      int value = 0;
      // Four letters take exactly four digits. A run of three is read as a two-digit year followed
      // by a literal "y".
      if (run >= 4) {
        if (!ReadNumber(text, pos, 4, 4, value)) return std::nullopt;
        year = value;
        p += 4;
      } else if (run >= 2) {
        if (!ReadNumber(text, pos, 2, 2, value)) return std::nullopt;
        // Two-digit years fall in 1950 to 2049: 49 is 2049 and 50 is 1950.
        year = value < 50 ? 2000 + value : 1900 + value;
        p += 2;
      } else {
        if (pos >= text.size() || text[pos] != picture[p]) return std::nullopt;
        ++pos;
        ++p;
      }
      continue;
    }
    // "m" is the month wherever it stands, so minutes are written "n".
    if (c == u'd')
      target = &day;
    else if (c == u'm')
      target = &month;
    else if (c == u'h')
      target = &hour;
    else if (c == u'n')
      target = &minute;
    else if (c == u's')
      target = &second;
    if (target) {
      p += RunOf(picture, p, c) >= 2 ? 2 : 1;
      // One or two letters both accept one or two digits, read greedily. Without separators the
      // text therefore needs its leading zeros: "ddmmyyyy" reads "05032024", but takes 53 as the
      // day of "5032024" when written "532024".
      if (!ReadNumber(text, pos, 1, 2, *target)) return std::nullopt;
      continue;
    }
    if (pos >= text.size() || text[pos] != picture[p]) return std::nullopt;
    ++pos;
    ++p;
  }
  // The text must be used up. "05.03.2024 10:20" fails the date-only form with 10 of 16 characters
  // read, and so reaches the form with a time.
  if (pos != text.size() || year < 0 || month < 0 || day < 0) return std::nullopt;
  vix::TIntDate date = 0;
  if (!vix::lib::TryEncodeDate(year, month, day, date)) return std::nullopt;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return vix::lib::EncodeDateTime(date, hour, minute, second);
}

}  // namespace

// The result is a view into the caller's text, which must outlive it.
QStringView TrimBlanks(QStringView text) {
  while (!text.isEmpty() && text.front().unicode() <= 0x20) text = text.mid(1);
  while (!text.isEmpty() && text.back().unicode() <= 0x20) text.chop(1);
  return text;
}

const QStringList& ImportDateTimeForms() {
  static const QStringList forms{
      QStringLiteral("dd.mm.yyyy"),          QStringLiteral("dd.mm.yyyy hh:nn"),
      QStringLiteral("dd.mm.yyyy hh:nn:ss"), QStringLiteral("yyyy-mm-dd"),
      QStringLiteral("yyyy-mm-dd hh:nn"),    QStringLiteral("yyyy-mm-dd hh:nn:ss"),
      QStringLiteral("yyyy-mm-dd'T'hh:nn"),  QStringLiteral("yyyy-mm-dd'T'hh:nn:ss"),
  };
  return forms;
}

std::optional<std::int64_t> ParseImportInteger(QStringView text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
    negative = text.front() == u'-';
    text = text.mid(1);
  }
  if (text.isEmpty()) return std::nullopt;
  std::uint64_t value = 0;
  // The negative side reaches one further, to 2^63.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  for (const QChar c : text) {
    if (!IsDigit(c)) return std::nullopt;
    const unsigned digit = c.unicode() - u'0';
    // Tested before multiplying, so value cannot pass the limit. For a positive number,
    // 922337203685477580 may take a 7 as its next digit, but an 8 is refused.
    if (value > (limit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  // 2^63 does not fit a signed 64-bit integer, so the minimum is answered directly instead of by
  // negation.
  if (negative)
    return value == (std::uint64_t{1} << 63) ? std::numeric_limits<std::int64_t>::min()
                                             : -static_cast<std::int64_t>(value);
  return static_cast<std::int64_t>(value);
}

std::optional<vix::Currency> ParseImportDecimal(QStringView text, QChar decimalSymbol) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
    negative = text.front() == u'-';
    text = text.mid(1);
  }
  qsizetype sep = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (IsDigit(c)) continue;
    const bool isSeparator = decimalSymbol.isNull() ? (c == u',' || c == u'.') : c == decimalSymbol;
    // A second separator refuses the text, so "1.234,5" is no number even when both characters are
    // allowed.
    if (!isSeparator || sep >= 0) return std::nullopt;
    sep = i;
  }
  const QStringView whole = sep < 0 ? text : text.left(sep);
  const QStringView fraction = sep < 0 ? QStringView() : text.mid(sep + 1);
  // One side may be missing: "5," and ",5" are read, a lone "," or sign is not.
  if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
  // The whole part times 10000 must fit, with room for the fraction and its rounding.
  constexpr std::int64_t maxWhole = std::numeric_limits<std::int64_t>::max() / vix::Currency::Scale - 1;
  std::int64_t units = 0;
  for (const QChar c : whole) {
    units = units * 10 + (c.unicode() - u'0');
    // Checked after each digit, which keeps the next multiplication by ten within 64 bits however
    // long the text is.
    if (units > maxWhole) return std::nullopt;
  }
  std::int64_t raw = units * vix::Currency::Scale;
  std::int64_t four = 0;
  // Missing decimals count as zeros: "1,5" gives 5000 here and 15000 in all.
  for (qsizetype i = 0; i < 4; ++i) four = four * 10 + (i < fraction.size() ? fraction[i].unicode() - u'0' : 0);
  raw += four;
  if (fraction.size() > 4) {
    // Half to even on the digits after the fourth.
    const QStringView rest = fraction.mid(4);
    const int first = rest.front().unicode() - u'0';
    bool beyond = false;
    for (qsizetype i = 1; i < rest.size(); ++i) beyond = beyond || rest[i] != u'0';
    // "0,12345" is a tie on even 1234 and stays, "0,12355" goes from 1235 to 1236, and "0,123451"
    // lies beyond the tie and becomes 1235.
    if (first > 5 || (first == 5 && (beyond || (raw % 2) != 0))) ++raw;
  }
  // The sign is applied after rounding, so a number and its negative round alike.
  return vix::Currency::fromRaw(negative ? -raw : raw);
}

std::optional<vix::TDateTime> ParseImportDateTime(QStringView text, const QString& picture) {
  text = TrimBlanks(text);
  // A given picture is the only one tried; the default forms are no fallback for it.
  if (!picture.isEmpty()) return ParseByPicture(text, picture);
  for (const QString& form : ImportDateTimeForms())
    if (auto v = ParseByPicture(text, form)) return v;
  return std::nullopt;
}

QString ImportCurrencyText(vix::Currency value) {
  const std::int64_t raw = value.raw;
  const bool negative = raw < 0;
  // Negated as unsigned, because the smallest 64-bit value has no positive signed counterpart.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  QString text = QString::number(magnitude / vix::Currency::Scale);
  std::uint64_t fraction = magnitude % vix::Currency::Scale;
  if (fraction != 0) {
    // Padding keeps the place of the decimals: raw 10500 leaves 500, written "0500", and the text
    // becomes "1,05".
    QString digits = QString::number(fraction).rightJustified(4, u'0');
    while (digits.endsWith(u'0')) digits.chop(1);
    text += u',' + digits;
  }
  return negative ? u'-' + text : text;
}

QString ImportDateTimeText(vix::TDateTime value) {
  const vix::lib::TDayTime split = vix::lib::SplitDateTime(value);
  const vix::lib::TYearMonthDay ymd = vix::lib::DecodeDate(split.Day);
  QString text = QStringLiteral("%1.%2.%3")
                     .arg(ymd.Day, 2, 10, QLatin1Char('0'))
                     .arg(ymd.Month, 2, 10, QLatin1Char('0'))
                     .arg(ymd.Year, 4, 10, QLatin1Char('0'));
  if (split.MSecs != 0) {
    // Parts of a second are dropped. 3723000 milliseconds are 3723 seconds, written 01:02:03.
    const int seconds = split.MSecs / 1000;
    text += QStringLiteral(" %1:%2:%3")
                .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                .arg(seconds % 60, 2, 10, QLatin1Char('0'));
  }
  return text;
}

// -- Table ------------------------------------------------------------------------------------

const std::vector<TImportValue>& TImportTable::Row(int row) const {
  if (!blocks_) return rows_.at(static_cast<size_t>(row));
  // Checked here because the row picks the block to read: row 130 is row 2 of block 2.
  if (row < 0 || row >= blocks_->RowCount()) throw std::out_of_range("TImportTable: no such row");
  const int block = row / TRowBlocks::kBlockRows;
  if (block != block_) {
    block_ = -1;  // a block that fails to read is not kept
    blocks_->ReadBlock(block, picked_, blockLines_, blockRows_);
    block_ = block;
  }
  // The reference into the block holds until a row of another block is asked for.
  return blockRows_.at(static_cast<size_t>(row % TRowBlocks::kBlockRows));
}

int TImportTable::RowLine(int row) const {
  if (!blocks_) return lines_.at(static_cast<size_t>(row));
  // Called for its effect: it checks the row and loads the block whose lines are read next.
  Row(row);
  return blockLines_.at(static_cast<size_t>(row % TRowBlocks::kBlockRows));
}

TImportValue TImportTable::Value(int row, int column) const {
  // The row is looked up first, so a bad row raises even when the column is out of range too.
  const std::vector<TImportValue>& values = Row(row);
  if (column < 0 || column >= ColumnCount()) return kEmpty;
  // A block holds the picked columns only, in their order.
  const size_t source = static_cast<size_t>(blocks_ || picked_.empty() ? column : picked_[static_cast<size_t>(column)]);
  // Answered as a copy, which stays valid after another block replaces this one.
  return source < values.size() ? values[source] : kEmpty;
}

void TImportTable::AddRow(int line, std::vector<TImportValue> values) {
  if (values.size() > static_cast<size_t>(ColumnCount()))
    throw EImportSourceError(
        QStringLiteral("Rida %1: %2 välja, veerge on %3").arg(line).arg(values.size()).arg(ColumnCount()));
  // Rows and lines grow together; RowCount counts the lines.
  rows_.push_back(std::move(values));
  lines_.push_back(line);
}

void TImportTable::SelectColumns(const std::vector<int>& columns, const QStringList& names) {
  std::vector<int> picked;
  picked.reserve(columns.size());
  // The indexes refer to the columns as they are now, so a repeated selection is traced back to
  // the source's columns. After {3, 1, 0}, picking {2, 0} gives {0, 3}.
  for (int column : columns) picked.push_back(picked_.empty() ? column : picked_.at(static_cast<size_t>(column)));
  picked_ = std::move(picked);
  // There must be as many names as columns, since ColumnCount counts the names.
  columns_ = names;
  block_ = -1;  // a block read has the columns of before
}

// -- Data set ---------------------------------------------------------------------------------

TImportDataSet::TImportDataSet(TImportTable table) : table_(std::move(table)) {
  fields_.reserve(static_cast<size_t>(table_.ColumnCount()));
  // Each field keeps a pointer to this data set, which therefore must stay at its address;
  // OpenImportSource hands it out by unique_ptr.
  for (int i = 0; i < table_.ColumnCount(); ++i) fields_.emplace_back(*this, i);
}

const QString& TImportField::FieldName() const { return set_->Table().ColumnName(column_); }

TImportValue TImportField::Value() const {
  // Past the last row a field reads as empty instead of raising.
  if (set_->Eof()) return kEmpty;
  return set_->Table().Value(set_->RecNo(), column_);
}

void TImportField::Refuse(const char* what) const {
  const int line = set_->Eof() ? 0 : set_->Table().RowLine(set_->RecNo());
  throw vix::lib::EConvertError(QStringLiteral("Rida %1, veerg \"%2\": \"%3\" ei ole %4")
                                    .arg(line)
                                    .arg(FieldName(), Value().Text, QString::fromUtf8(what)));
}

vix::TDateTime TImportField::AsDateTime() const {
  const TImportValue v = Value();
  switch (v.Kind) {
    case TImportValueKind::Empty:
      return 0;
    case TImportValueKind::DateTime:
      return v.DateTime;
    default:
      // Numbers come here as well and are read by their text, not as a count of days: an integer
      // 20240305 is a date under the picture "yyyymmdd".
      if (auto parsed = ParseImportDateTime(v.Text, set_->Table().Format().DateTimeFormat)) return *parsed;
      Refuse("kuupäev");
  }
}

std::int64_t TImportField::AsInteger() const {
  const TImportValue v = Value();
  switch (v.Kind) {
    case TImportValueKind::Empty:
      return 0;
    case TImportValueKind::Integer:
      return v.Number;
    case TImportValueKind::Currency: {
      const std::int64_t whole = v.Number / vix::Currency::Scale;
      const std::int64_t rest = v.Number % vix::Currency::Scale;
      const std::int64_t half = vix::Currency::Scale / 2;
      // Raw 25000 (2,5) is a tie on even 2 and stays 2, 35000 gives 4. The remainder has the sign
      // of the value, so -35000 takes the next line and gives -4.
      if (rest > half || (rest == half && whole % 2 != 0)) return whole + 1;
      if (rest < -half || (rest == -half && whole % 2 != 0)) return whole - 1;
      return whole;
    }
    case TImportValueKind::DateTime:
      Refuse("täisarv");
    case TImportValueKind::Text:
      break;
  }
  // Text is stricter than fixed point: "2,5" is refused here, not rounded.
  if (auto parsed = ParseImportInteger(v.Text)) return *parsed;
  Refuse("täisarv");
}

vix::Currency TImportField::AsCurrency() const {
  const TImportValue v = Value();
  switch (v.Kind) {
    case TImportValueKind::Empty:
      return {};
    case TImportValueKind::Currency:
      return vix::Currency::fromRaw(v.Number);
    case TImportValueKind::Integer: {
      constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / vix::Currency::Scale;
      // The product must fit 64 bits, so integers beyond 922337203685477 either way are refused.
      if (v.Number > limit || v.Number < -limit) Refuse("arv");
      return vix::Currency::fromRaw(v.Number * vix::Currency::Scale);
    }
    case TImportValueKind::DateTime:
      Refuse("arv");
    case TImportValueKind::Text:
      break;
  }
  if (auto parsed = ParseImportDecimal(v.Text, set_->Table().Format().DecimalSymbol)) return *parsed;
  Refuse("arv");
}

}  // namespace qor
