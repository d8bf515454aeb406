#include "fb/statement.h"

#include <ibase.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "fb/connection.h"
#include "fb/detail.h"
#include "fb/error.h"
#include "fb/keptstatements.h"
#include "fb/transaction.h"
#include "lib/fnc.h"

namespace vix::fb {
using detail::Status;
using Kind = ParamValue::Kind;

namespace {

constexpr int kIscDateOffset = 15018;       // ISC_DATE of 1899-12-30 (days since 1858-11-17)
constexpr double kTimeUnits = 864000000.0;  // ISC_TIME units (1/10000 s) per day
constexpr unsigned kMaxVarChar = 32000;     // longer texts go as blobs
constexpr unsigned kCharsetUtf8 = 4;

SqlType sqlTypeOf(unsigned type, int scale, int subType) {
  switch (type & ~1u) {
    case SQL_SHORT:
      return scale < 0 ? SqlType::Numeric : SqlType::SmallInt;
    case SQL_LONG:
      return scale < 0 ? SqlType::Numeric : SqlType::Integer;
    case SQL_INT64:
      return scale < 0 ? SqlType::Numeric : SqlType::BigInt;
    case SQL_FLOAT:
      return SqlType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return SqlType::Double;
    case SQL_TYPE_DATE:
      return SqlType::Date;
    case SQL_TYPE_TIME:
      return SqlType::Time;
    case SQL_TIMESTAMP:
      return SqlType::Timestamp;
    case SQL_TEXT:
      return SqlType::Char;
    case SQL_VARYING:
      return SqlType::VarChar;
    case SQL_BLOB:
      return subType == 1 ? SqlType::TextBlob : SqlType::Blob;
    case SQL_BOOLEAN:
      return SqlType::Boolean;
    case SQL_NULL:
      return SqlType::Null;
    default:
      return SqlType::Unknown;
  }
}

std::int64_t pow10(int n) {
  std::int64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

struct Column {
  QString name;
  unsigned type = 0;  // without the nullable bit
  int scale = 0;
  int subType = 0;
  unsigned charset = 0;
  unsigned length = 0;
  unsigned offset = 0;
  unsigned nullOffset = 0;
};

// Binding description of one "?" place, compared to decide whether metadata can be reused.
struct Slot {
  unsigned type = 0;
  int scale = 0;
  int subType = 0;
  unsigned charset = 0;
  unsigned length = 0;
};

}  // namespace

struct Statement::Impl {
  Transaction* tr;
  QString sql;
  TranslatedSql t;
  Firebird::IStatement* stmt = nullptr;
  unsigned stmtType = 0;
  std::vector<SqlType> paramTypes;  // per distinct parameter
  std::vector<Slot> serverSlots;    // per "?" as the server described it
  std::vector<ParamValue> values;   // per distinct parameter
  Firebird::IMessageMetadata* inMeta = nullptr;
  std::vector<Slot> builtSlots;
  std::vector<unsigned> inOffsets, inNullOffsets;
  std::vector<unsigned char> inBuf;
  Firebird::IMessageMetadata* outMeta = nullptr;
  std::vector<Column> cols;
  std::vector<unsigned char> outBuf;
  Firebird::IResultSet* rs = nullptr;
  bool hasRow = false;
  std::int64_t affected = 0;
  Status fetchStatus;  // one status for every row: a status of its own per call would cost as much as the row
  // Rows fetched ahead, outBuf.size() bytes each: fetch() answers [aheadNext, aheadRows),
  // then the failure or the end met after them.
  std::vector<unsigned char> ahead;
  std::size_t aheadNext = 0, aheadRows = 0;
  bool aheadEnd = false;
  std::exception_ptr aheadError;

  explicit Impl(Transaction& tr_) : tr(&tr_) {}
  // The open cursor's next row into `row`: false at the end; a failure raises.
  bool fetchNext(unsigned char* row) {
    const int r = rs->fetchNext(&fetchStatus, row);
    if (fetchStatus.failed()) fetchStatus.raise();
    return r == Firebird::IStatus::RESULT_OK;
  }
  ~Impl() {
    if (detail::clientClosed()) return;  // the library has cleaned up: the handles are gone with it
    if (rs) rs->release();
    if (inMeta) inMeta->release();
    if (outMeta) outMeta->release();
    if (stmt) stmt->release();
  }

  const Column& col(int i) const {
    if (i < 0 || i >= static_cast<int>(cols.size()))
      throw UsageError(QStringLiteral("Veeru indeks %1 on väljaspool lubatut").arg(i));
    if (!hasRow) throw UsageError(QStringLiteral("Päringul ei ole jooksvat rida"));
    return cols[static_cast<size_t>(i)];
  }
  const unsigned char* data(const Column& c) const { return outBuf.data() + c.offset; }
  bool null(const Column& c) const { return *reinterpret_cast<const short*>(outBuf.data() + c.nullOffset) != 0; }
  [[noreturn]] void wrongType(const Column& c, const char* wanted) const {
    throw UsageError(QStringLiteral("Veergu %1 ei saa lugeda kui %2").arg(c.name, QLatin1String(wanted)));
  }

  Slot slotFor(size_t place) const {
    const ParamValue& v = values[static_cast<size_t>(t.positions[place])];
    Slot s;
    switch (v.kind) {
      case Kind::Null:
        return serverSlots[place];
      case Kind::Int:
        s.type = SQL_LONG;
        s.length = 4;
        break;
      case Kind::Int64:
        s.type = SQL_INT64;
        s.length = 8;
        break;
      case Kind::Currency:
        s.type = SQL_INT64;
        s.length = 8;
        s.scale = -4;
        break;
      case Kind::Double:
        s.type = SQL_DOUBLE;
        s.length = 8;
        break;
      case Kind::Date:
        s.type = SQL_TYPE_DATE;
        s.length = 4;
        break;
      case Kind::Time:
        s.type = SQL_TYPE_TIME;
        s.length = 4;
        break;
      case Kind::Timestamp:
        s.type = SQL_TIMESTAMP;
        s.length = 8;
        break;
      case Kind::Bool:
        s.type = SQL_BOOLEAN;
        s.length = 1;
        break;
      case Kind::Text:
        if (static_cast<unsigned>(v.bytes.size()) > kMaxVarChar) {
          s.type = SQL_BLOB;
          s.subType = 1;
          s.charset = kCharsetUtf8;
          s.length = 8;
        } else {
          s.type = SQL_VARYING;
          s.charset = kCharsetUtf8;
          // round up so that texts of similar length reuse the same metadata
          s.length = std::max<unsigned>(64, (static_cast<unsigned>(v.bytes.size()) + 63) / 64 * 64);
        }
        break;
      case Kind::Blob:
        s.type = SQL_BLOB;
        s.length = 8;
        break;
    }
    return s;
  }

  void buildInput() {
    const size_t places = t.positions.size();
    std::vector<Slot> slots(places);
    for (size_t p = 0; p < places; ++p) slots[p] = slotFor(p);
    // a text that no longer fits the built length needs new metadata
    bool reuse = inMeta && slots.size() == builtSlots.size();
    for (size_t p = 0; reuse && p < places; ++p) {
      const Slot& a = slots[p];
      const Slot& b = builtSlots[p];
      reuse = a.type == b.type && a.scale == b.scale && a.subType == b.subType && a.charset == b.charset &&
              (a.type == SQL_VARYING ? a.length <= b.length : a.length == b.length);
    }
    Status st;
    if (!reuse) {
      if (inMeta) inMeta->release();
      inMeta = nullptr;
      Firebird::IMessageMetadata* server = stmt->getInputMetadata(&st);
      st.check();
      Firebird::IMetadataBuilder* b = server->getBuilder(&st);
      server->release();
      st.check();
      for (unsigned p = 0; p < places; ++p) {
        const Slot& s = slots[p];
        b->setType(&st, p, s.type | 1u);
        b->setSubType(&st, p, s.subType);
        b->setScale(&st, p, s.scale);
        b->setCharSet(&st, p, s.charset);
        b->setLength(&st, p, s.length);
      }
      if (!st.failed()) inMeta = b->getMetadata(&st);
      b->release();
      st.check();
      builtSlots = slots;
      inOffsets.resize(places);
      inNullOffsets.resize(places);
      for (unsigned p = 0; p < places; ++p) {
        inOffsets[p] = inMeta->getOffset(&st, p);
        inNullOffsets[p] = inMeta->getNullOffset(&st, p);
      }
      inBuf.assign(inMeta->getMessageLength(&st), 0);
      st.check();
    }
    for (size_t p = 0; p < places; ++p) fillPlace(p);
  }

  void fillPlace(size_t p) {
    const ParamValue& v = values[static_cast<size_t>(t.positions[p])];
    unsigned char* dst = inBuf.data() + inOffsets[p];
    *reinterpret_cast<short*>(inBuf.data() + inNullOffsets[p]) = v.kind == Kind::Null ? -1 : 0;
    switch (v.kind) {
      case Kind::Null:
        break;
      case Kind::Int: {
        auto x = static_cast<std::int32_t>(v.i);
        std::memcpy(dst, &x, 4);
        break;
      }
      case Kind::Int64:
      case Kind::Currency:
        std::memcpy(dst, &v.i, 8);
        break;
      case Kind::Double:
        std::memcpy(dst, &v.d, 8);
        break;
      case Kind::Date: {
        ISC_DATE x = static_cast<ISC_DATE>(v.i + kIscDateOffset);
        std::memcpy(dst, &x, 4);
        break;
      }
      case Kind::Time: {
        double frac = v.d - std::floor(v.d);
        ISC_TIME x = static_cast<ISC_TIME>(std::llround(frac * kTimeUnits)) % static_cast<ISC_TIME>(kTimeUnits);
        std::memcpy(dst, &x, 4);
        break;
      }
      case Kind::Timestamp: {
        double day = std::floor(v.d);
        auto units = std::llround((v.d - day) * kTimeUnits);
        if (units >= static_cast<long long>(kTimeUnits)) {
          day += 1;
          units -= static_cast<long long>(kTimeUnits);
        }
        ISC_TIMESTAMP x{static_cast<ISC_DATE>(static_cast<long long>(day) + kIscDateOffset),
                        static_cast<ISC_TIME>(units)};
        std::memcpy(dst, &x, 8);
        break;
      }
      case Kind::Bool:
        *dst = v.i ? 1 : 0;
        break;
      case Kind::Text:
        if (builtSlots[p].type == SQL_BLOB) {
          writeBlob(dst, v.bytes);
        } else {
          auto len = static_cast<unsigned short>(v.bytes.size());
          std::memcpy(dst, &len, 2);
          std::memcpy(dst + 2, v.bytes.constData(), len);
        }
        break;
      case Kind::Blob:
        writeBlob(dst, v.bytes);
        break;
    }
  }

  void writeBlob(unsigned char* dst, const QByteArray& bytes) {
    Status st;
    ISC_QUAD id{};
    Firebird::IBlob* blob = tr->attachment().handle()->createBlob(&st, tr->handle(), &id, 0, nullptr);
    st.check();
    for (qsizetype pos = 0; pos < bytes.size() && !st.failed();) {
      const unsigned chunk = static_cast<unsigned>(std::min<qsizetype>(bytes.size() - pos, 32768));
      blob->putSegment(&st, chunk, bytes.constData() + pos);
      pos += chunk;
    }
    if (st.failed()) {
      blob->release();
      st.check();
    }
    blob->close(&st);
    st.check();
    std::memcpy(dst, &id, sizeof id);
  }

  void describeOutput() {
    Status st;
    outMeta = stmt->getOutputMetadata(&st);
    st.check();
    const unsigned n = outMeta->getCount(&st);
    cols.resize(n);
    for (unsigned i = 0; i < n; ++i) {
      Column& c = cols[i];
      const char* alias = outMeta->getAlias(&st, i);
      c.name = QString::fromUtf8(alias && *alias ? alias : outMeta->getField(&st, i));
      c.type = outMeta->getType(&st, i) & ~1u;
      c.scale = outMeta->getScale(&st, i);
      c.subType = outMeta->getSubType(&st, i);
      c.charset = outMeta->getCharSet(&st, i);
      c.length = outMeta->getLength(&st, i);
      c.offset = outMeta->getOffset(&st, i);
      c.nullOffset = outMeta->getNullOffset(&st, i);
    }
    outBuf.assign(outMeta->getMessageLength(&st), 0);
    st.check();
  }

  QByteArray readBlob(const Column& c) const {
    Status st;
    ISC_QUAD id;
    std::memcpy(&id, data(c), sizeof id);
    Firebird::IBlob* blob = tr->attachment().handle()->openBlob(&st, tr->handle(), &id, 0, nullptr);
    st.check();
    QByteArray out;
    char buf[65535];
    for (;;) {
      unsigned got = 0;
      const int r = blob->getSegment(&st, sizeof buf, buf, &got);
      if (r == Firebird::IStatus::RESULT_OK || r == Firebird::IStatus::RESULT_SEGMENT) {
        out.append(buf, got);
        continue;
      }
      break;
    }
    if (st.failed()) {
      blob->release();
      st.check();
    }
    blob->close(&st);
    st.check();
    return out;
  }

  // Integer value of an exact numeric column, with its scale.
  std::int64_t rawInt(const Column& c, int* scale) const {
    *scale = c.scale;
    switch (c.type) {
      case SQL_SHORT: {
        short x;
        std::memcpy(&x, data(c), 2);
        return x;
      }
      case SQL_LONG: {
        std::int32_t x;
        std::memcpy(&x, data(c), 4);
        return x;
      }
      case SQL_INT64: {
        std::int64_t x;
        std::memcpy(&x, data(c), 8);
        return x;
      }
      default:
        *scale = 1;
        return 0;
    }
  }
};

Statement::Statement(Transaction& tr, const QString& sql) : d(std::make_unique<Impl>(tr)) {
  d->sql = sql;
  d->t = translateNamedParams(sql);
  Status st;
  const QByteArray text = d->t.sql.toUtf8();
  d->stmt = tr.attachment().handle()->prepare(&st, tr.handle(), 0, text.constData(), SQL_DIALECT_V6,
                                              Firebird::IStatement::PREPARE_PREFETCH_METADATA);
  st.check();
  tr.attachment().count(Attachment::Counter::Prepares);
  d->stmtType = d->stmt->getType(&st);
  st.check();

  Firebird::IMessageMetadata* in = d->stmt->getInputMetadata(&st);
  st.check();
  const unsigned places = in->getCount(&st);
  if (places != d->t.positions.size()) {
    in->release();
    throw UsageError(QStringLiteral("Parameetrite arv ei klapi: %1").arg(sql));
  }
  d->serverSlots.resize(places);
  d->paramTypes.assign(static_cast<size_t>(d->t.names.size()), SqlType::Unknown);
  for (unsigned p = 0; p < places; ++p) {
    Slot& s = d->serverSlots[p];
    s.type = in->getType(&st, p) & ~1u;
    s.subType = in->getSubType(&st, p);
    s.scale = in->getScale(&st, p);
    s.charset = in->getCharSet(&st, p);
    s.length = in->getLength(&st, p);
    SqlType& pt = d->paramTypes[static_cast<size_t>(d->t.positions[p])];
    if (pt == SqlType::Unknown) pt = sqlTypeOf(s.type, s.scale, s.subType);
  }
  in->release();
  st.check();
  d->values.resize(static_cast<size_t>(d->t.names.size()));
  d->describeOutput();
}

Statement::~Statement() {
  try {
    close();
  } catch (...) {
  }
}

const QString& Statement::sql() const { return d->sql; }
int Statement::paramCount() const { return static_cast<int>(d->t.names.size()); }
const QString& Statement::paramName(int index) const { return d->t.names.at(index); }
int Statement::paramIndex(QStringView name) const {
  for (int i = 0; i < d->t.names.size(); ++i)
    if (QStringView(d->t.names[i]).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
int Statement::need(QStringView name) const {
  const int i = paramIndex(name);
  if (i < 0) throw UsageError(QStringLiteral("Lauses puudub parameeter %1").arg(name));
  return i;
}

static ParamValue& slot(std::vector<ParamValue>& v, int i) {
  if (i < 0 || i >= static_cast<int>(v.size()))
    throw UsageError(QStringLiteral("Parameetri indeks %1 on väljaspool lubatut").arg(i));
  return v[static_cast<size_t>(i)];
}

void Statement::setNull(int i) { slot(d->values, i) = ParamValue{}; }
void Statement::setInt(int i, std::int32_t v) { slot(d->values, i) = ParamValue{Kind::Int, v, 0, {}}; }
void Statement::setInt64(int i, std::int64_t v) { slot(d->values, i) = ParamValue{Kind::Int64, v, 0, {}}; }
void Statement::setDouble(int i, double v) { slot(d->values, i) = ParamValue{Kind::Double, 0, v, {}}; }
void Statement::setCurrency(int i, Currency v) { slot(d->values, i) = ParamValue{Kind::Currency, v.raw, 0, {}}; }
void Statement::setDate(int i, TIntDate v) { slot(d->values, i) = ParamValue{Kind::Date, v, 0, {}}; }
void Statement::setTimestamp(int i, TDateTime v) { slot(d->values, i) = ParamValue{Kind::Timestamp, 0, v, {}}; }
void Statement::setTime(int i, TDateTime v) { slot(d->values, i) = ParamValue{Kind::Time, 0, v, {}}; }
void Statement::setText(int i, const QString& v) {
  ParamValue& place = slot(d->values, i);
  // UTF-8 has no form for a lone surrogate (the conversion would write "?"): the text is
  // refused rather than stored changed.
  if (const qsizetype at = lib::LoneSurrogateAt(v); at >= 0) {
    place = ParamValue{Kind::Null, 0, 0, lib::LoneSurrogatesReplaced(v).toUtf8()};
    throw vix::Exception(
        QStringLiteral("Parameetri %1 tekstis on paaritu UTF-16 surrogaat (märk %2): teksti ei saa salvestada")
            .arg(paramName(i))
            .arg(at + 1));
  }
  place = ParamValue{Kind::Text, 0, 0, v.toUtf8()};
}
void Statement::setBool(int i, bool v) { slot(d->values, i) = ParamValue{Kind::Bool, v ? 1 : 0, 0, {}}; }
void Statement::setBlob(int i, const QByteArray& v) { slot(d->values, i) = ParamValue{Kind::Blob, 0, 0, v}; }
void Statement::clearParams() {
  for (auto& v : d->values) v = ParamValue{};
}

SqlType Statement::paramSqlType(int i) const { return d->paramTypes.at(static_cast<size_t>(i)); }
const ParamValue& Statement::paramValue(int i) const { return d->values.at(static_cast<size_t>(i)); }

bool Statement::isSelect() const {
  return d->stmtType == isc_info_sql_stmt_select || d->stmtType == isc_info_sql_stmt_select_for_upd;
}

void Statement::execute() {
  close();
  d->buildInput();
  Status st;
  Firebird::IMessageMetadata* in = d->t.positions.empty() ? nullptr : d->inMeta;
  const void* inBuf = d->t.positions.empty() ? nullptr : d->inBuf.data();
  d->tr->attachment().count(Attachment::Counter::Executes);
  if (isSelect()) {
    d->rs = d->stmt->openCursor(&st, d->tr->handle(), in, const_cast<void*>(inBuf), d->outMeta, 0);
    st.check();
    d->affected = 0;
    return;
  }
  const bool returns = !d->cols.empty();
  d->stmt->execute(&st, d->tr->handle(), in, const_cast<void*>(inBuf), returns ? d->outMeta : nullptr,
                   returns ? d->outBuf.data() : nullptr);
  st.check();
  d->hasRow = returns;
  d->affected = static_cast<std::int64_t>(d->stmt->getAffectedRecords(&st));
  st.check();
}

void Statement::executeIfClosed() {
  if (d->rs) return;
  if (!isSelect()) throw UsageError(QStringLiteral("Lause ei ole päring: %1").arg(d->sql));
  execute();
}

bool Statement::fetch() {
  if (d->aheadNext < d->aheadRows) {
    const std::size_t len = d->outBuf.size();
    std::memcpy(d->outBuf.data(), d->ahead.data() + d->aheadNext++ * len, len);
    return d->hasRow = true;
  }
  if (d->aheadError) {
    d->hasRow = false;
    std::rethrow_exception(std::exchange(d->aheadError, nullptr));
  }
  if (d->aheadEnd) return d->hasRow = false;
  executeIfClosed();
  d->hasRow = false;  // also when the fetch raises
  d->hasRow = d->fetchNext(d->outBuf.data());
  return d->hasRow;
}

void Statement::fetchAhead(std::size_t bytes, std::chrono::steady_clock::duration budget) {
  if (hasFetchedAhead()) return;
  executeIfClosed();
  const std::size_t len = d->outBuf.size();
  const std::size_t most = std::max<std::size_t>(1, bytes / len);
  const auto start = std::chrono::steady_clock::now();
  d->aheadNext = d->aheadRows = 0;
  try {
    while (d->aheadRows < most) {
      const std::size_t at = d->aheadRows * len;
      if (d->ahead.size() < at + len) d->ahead.resize(at + len);
      if (!d->fetchNext(d->ahead.data() + at)) {
        d->aheadEnd = true;
        return;
      }
      ++d->aheadRows;
      if (std::chrono::steady_clock::now() - start >= budget) return;
    }
  } catch (const Error&) {
    d->aheadError = std::current_exception();
  }
}

bool Statement::hasFetchedAhead() const { return d->aheadNext < d->aheadRows || d->aheadEnd || d->aheadError; }

void Statement::rebind(Transaction& tr) {
  close();
  d->tr = &tr;
  d->affected = 0;
}

void Statement::close() {
  d->hasRow = false;
  d->aheadNext = d->aheadRows = 0;
  d->aheadEnd = false;
  d->aheadError = nullptr;
  if (!d->rs) return;
  if (detail::clientClosed()) {  // the library has cleaned up: the cursor is gone with it
    d->rs = nullptr;
    return;
  }
  Status st;
  Firebird::IResultSet* rs = d->rs;
  d->rs = nullptr;
  rs->close(&st);
  if (st.failed()) rs->release();
  st.check();
}

std::int64_t Statement::rowsAffected() const { return d->affected; }

int Statement::columnCount() const { return static_cast<int>(d->cols.size()); }
QString Statement::columnName(int i) const { return d->cols.at(static_cast<size_t>(i)).name; }
int Statement::columnIndex(QStringView name) const {
  for (size_t i = 0; i < d->cols.size(); ++i)
    if (QStringView(d->cols[i].name).compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}
SqlType Statement::columnType(int i) const {
  const Column& c = d->cols.at(static_cast<size_t>(i));
  return sqlTypeOf(c.type, c.scale, c.subType);
}
bool Statement::isNull(int i) const { return d->null(d->col(i)); }

int Statement::columnScale(int i) const {
  const Column& c = d->cols.at(static_cast<size_t>(i));
  switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
      return c.scale;
    default:
      return 0;
  }
}

std::int64_t Statement::asUnscaledInt64(int i) const {
  const Column& c = d->col(i);
  if (d->null(c)) return 0;
  switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
      int scale;
      return d->rawInt(c, &scale);
    }
    default:
      d->wrongType(c, "täisarv");
  }
}

std::int64_t Statement::asInt64(int i) const {
  const Column& c = d->col(i);
  if (d->null(c)) return 0;
  switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
      int scale;
      const std::int64_t v = d->rawInt(c, &scale);
      return scale < 0 ? v / pow10(-scale) : v * pow10(scale);
    }
    case SQL_BOOLEAN:
      return *d->data(c) ? 1 : 0;
    default:
      d->wrongType(c, "täisarv");
  }
}

std::int32_t Statement::asInt(int i) const { return static_cast<std::int32_t>(asInt64(i)); }

double Statement::asDouble(int i) const {
  const Column& c = d->col(i);
  if (d->null(c)) return 0;
  switch (c.type) {
    case SQL_FLOAT: {
      float x;
      std::memcpy(&x, d->data(c), 4);
      return x;
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
      double x;
      std::memcpy(&x, d->data(c), 8);
      return x;
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
      int scale;
      const double v = static_cast<double>(d->rawInt(c, &scale));
      return scale < 0 ? v / static_cast<double>(pow10(-scale)) : v * static_cast<double>(pow10(scale));
    }
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIME:
      return asTimestamp(i);
    default:
      d->wrongType(c, "arv");
  }
}

Currency Statement::asCurrency(int i) const {
  const Column& c = d->col(i);
  if (d->null(c)) return {};
  switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
      int scale;
      const std::int64_t v = d->rawInt(c, &scale);
      const int shift = scale + 4;
      if (shift >= 0) return Currency::fromRaw(v * pow10(shift));
      const std::int64_t div = pow10(-shift);  // round half away from zero
      return Currency::fromRaw((v >= 0 ? v + div / 2 : v - div / 2) / div);
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return Currency::fromRaw(std::llround(asDouble(i) * Currency::Scale));
    default:
      d->wrongType(c, "rahasumma");
  }
}

TIntDate Statement::asDate(int i) const {
  const Column& c = d->col(i);
  if (d->null(c)) return 0;
  ISC_DATE x;
  switch (c.type) {
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
      std::memcpy(&x, d->data(c), 4);
      return static_cast<TIntDate>(x - kIscDateOffset);
    default:
      d->wrongType(c, "kuupäev");
  }
}

TDateTime Statement::asTimestamp(int i) const {
  const Column& c = d->col(i);
  if (d->null(c)) return 0;
  switch (c.type) {
    case SQL_TYPE_DATE:
      return asDate(i);
    case SQL_TYPE_TIME: {
      ISC_TIME t;
      std::memcpy(&t, d->data(c), 4);
      return t / kTimeUnits;
    }
    case SQL_TIMESTAMP: {
      ISC_TIMESTAMP ts;
      std::memcpy(&ts, d->data(c), 8);
      return static_cast<double>(ts.timestamp_date - kIscDateOffset) + ts.timestamp_time / kTimeUnits;
    }
    default:
      d->wrongType(c, "aeg");
  }
}

QString Statement::asText(int i) const {
  const Column& c = d->col(i);
  if (d->null(c)) return {};
  switch (c.type) {
    case SQL_TEXT: {
      const char* p = reinterpret_cast<const char*>(d->data(c));
      if (c.charset == 1) return QString::fromLatin1(p, c.length);
      // CHAR(n) in a multi-byte set is padded to n * bytes-per-character bytes:
      // keep n characters, as the column declares.
      QString s = QString::fromUtf8(p, c.length);
      const qsizetype chars = c.charset == kCharsetUtf8 ? c.length / 4 : c.charset == 3 ? c.length / 3 : s.size();
      if (s.size() > chars) s.truncate(chars);
      return s;
    }
    case SQL_VARYING: {
      unsigned short len;
      std::memcpy(&len, d->data(c), 2);
      const char* p = reinterpret_cast<const char*>(d->data(c)) + 2;
      return c.charset == 1 ? QString::fromLatin1(p, len) : QString::fromUtf8(p, len);
    }
    case SQL_BLOB:
      return QString::fromUtf8(d->readBlob(c));
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
      if (c.scale == 0) return QString::number(asInt64(i));
      return QString::number(asDouble(i), 'f', -c.scale);
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return QString::number(asDouble(i));
    case SQL_BOOLEAN:
      return *d->data(c) ? QStringLiteral("T") : QStringLiteral("F");
    default:
      d->wrongType(c, "tekst");
  }
}

bool Statement::asBool(int i) const {
  const Column& c = d->col(i);
  if (d->null(c)) return false;
  if (c.type == SQL_BOOLEAN) return *d->data(c) != 0;
  return asText(i).trimmed() == QLatin1String("T");
}

QByteArray Statement::asBlob(int i) const {
  const Column& c = d->col(i);
  if (d->null(c)) return {};
  if (c.type == SQL_BLOB) return d->readBlob(c);
  return asText(i).toUtf8();
}

namespace {

// splitmix64's finaliser: spreads every bit of the input over the whole result.
std::uint64_t mix64(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// FNV-1a over the bytes, finished by mix64; `kind` keeps texts apart from other values.
std::uint64_t bytesHash(const void* p, std::size_t n, std::uint64_t kind) {
  std::uint64_t h = 0xcbf29ce484222325ULL ^ kind;
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ULL;
  return mix64(h);
}

}  // namespace

std::uint64_t Statement::intHash(std::int64_t value) { return mix64(static_cast<std::uint64_t>(value) ^ 0x1ULL); }

std::uint64_t Statement::columnHash(int i) const {
  const Column& c = d->col(i);
  if (d->null(c)) return kNullHash;
  const unsigned char* p = d->data(c);
  switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
      int scale;
      const std::int64_t v = d->rawInt(c, &scale);
      return scale == 0 ? intHash(v) : mix64(intHash(v) + static_cast<std::uint64_t>(scale));
    }
    case SQL_TEXT: {
      std::size_t n = c.length;
      while (n > 0 && p[n - 1] == ' ') --n;
      return bytesHash(p, n, 2);
    }
    case SQL_VARYING: {
      unsigned short len;
      std::memcpy(&len, p, 2);
      std::size_t n = len;
      return bytesHash(p + 2, n, 2);
    }
    case SQL_FLOAT: {
      float x;
      std::memcpy(&x, p, 4);
      const double v = x;
      return bytesHash(&v, sizeof v, 3);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return bytesHash(p, 8, 3);
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
      return bytesHash(p, 4, c.type);
    case SQL_TIMESTAMP:
      return bytesHash(p, 8, 5);
    case SQL_BOOLEAN:
      return mix64(*p ? 7 : 8);
    case SQL_BLOB:
    case SQL_ARRAY:
      return bytesHash(p, 8, 9);
    default:
      return bytesHash(p, c.length, 10 + c.type);
  }
}

void executeImmediate(Transaction& tr, const QString& sql) {
  // A text run as it stands is mostly DDL, which a prepared statement holding its table
  // in use could make fail.
  tr.attachment().kept().releaseIdle();
  tr.attachment().count(Attachment::Counter::Executes);
  // Handles of one run, released whatever happens.
  struct Handles {
    Firebird::IStatement* stmt = nullptr;
    Firebird::IMessageMetadata* out = nullptr;
    Firebird::IResultSet* rs = nullptr;
    ~Handles() {
      if (detail::clientClosed()) return;
      if (rs) rs->release();
      if (out) out->release();
      if (stmt) stmt->release();
    }
  } h;
  Status st;
  const QByteArray text = sql.toUtf8();
  h.stmt = tr.attachment().handle()->prepare(&st, tr.handle(), 0, text.constData(), SQL_DIALECT_V6,
                                             Firebird::IStatement::PREPARE_PREFETCH_METADATA);
  st.check();
  h.out = h.stmt->getOutputMetadata(&st);
  st.check();
  const unsigned columns = h.out->getCount(&st);
  st.check();
  if (columns == 0) {
    h.stmt->execute(&st, tr.handle(), nullptr, nullptr, nullptr, nullptr);
    st.check();
    return;
  }
  // A statement with output (a SELECT, a procedure that returns values) runs and its
  // rows are read and dropped.
  std::vector<unsigned char> row(h.out->getMessageLength(&st));
  st.check();
  const unsigned flags = h.stmt->getFlags(&st);
  st.check();
  if ((flags & Firebird::IStatement::FLAG_HAS_CURSOR) == 0) {
    h.stmt->execute(&st, tr.handle(), nullptr, nullptr, h.out, row.data());
    st.check();
    return;
  }
  h.rs = h.stmt->openCursor(&st, tr.handle(), nullptr, nullptr, h.out, 0);
  st.check();
  while (h.rs->fetchNext(&st, row.data()) == Firebird::IStatus::RESULT_OK) {
  }
  st.check();
  Firebird::IResultSet* rs = h.rs;
  h.rs = nullptr;
  rs->close(&st);
  if (st.failed()) rs->release();
  st.check();
}

}  // namespace vix::fb
