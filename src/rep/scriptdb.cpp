#include "rep/scriptdb.h"

#include <cmath>
#include <vector>

#include "fb/cancellable.h"
#include "fb/readonlysql.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/exception.h"
#include "lib/format.h"
#include "lib/formatdatetime.h"

namespace vix::rep {

using vix::fb::SqlType;

QString ScriptDBReadOnlyText() { return QStringLiteral("Report scripts may only read the database"); }

struct TScriptDataSet::Impl {
  Impl(vix::fb::Attachment& att, std::shared_ptr<vix::fb::CancellableCalls> c)
      : calls(std::move(c)), tr(att, vix::fb::TrMode::ReadOnly) {}
  std::shared_ptr<vix::fb::CancellableCalls> calls;
  vix::fb::Transaction tr;
  std::unique_ptr<vix::fb::Statement> st;  // dies before its transaction
};

namespace {

void Bind(vix::fb::Statement& st, int index, const TScriptDBValue& v) {
  const SqlType type = st.paramSqlType(index);
  const bool day = type == SqlType::Date || type == SqlType::Timestamp;
  switch (v.kind) {
    case TScriptDBValue::Kind::Null:
      st.setNull(index);
      break;
    case TScriptDBValue::Kind::Integer:
      if (day)
        st.setTimestamp(index, static_cast<double>(v.i));
      else
        st.setInt64(index, v.i);
      break;
    case TScriptDBValue::Kind::Float:
      if (type == SqlType::Date)
        st.setDate(index, static_cast<vix::TIntDate>(std::floor(v.f)));
      else if (type == SqlType::Timestamp)
        st.setTimestamp(index, v.f);
      else
        st.setDouble(index, v.f);
      break;
    case TScriptDBValue::Kind::String:
      st.setText(index, v.s);
      break;
    case TScriptDBValue::Kind::Boolean:
      st.setBool(index, v.b);
      break;
  }
}

}  // namespace

TScriptDataSet::TScriptDataSet(vix::fb::Attachment& att, const QString& sql, const std::vector<TScriptDBValue>& params,
                               std::shared_ptr<vix::fb::CancellableCalls> calls)
    : d(std::make_unique<Impl>(att, std::move(calls))) {
  if (vix::fb::changesAttachmentState(sql)) throw vix::Exception(ScriptDBReadOnlyText());
  d->st = std::make_unique<vix::fb::Statement>(d->tr, sql);
  if (!d->st->isSelect()) throw vix::Exception(ScriptDBReadOnlyText());
  const int places = d->st->paramCount();
  if (static_cast<int>(params.size()) > places)
    throw vix::Exception(
        QStringLiteral("DataSet: %1 parameters given, the statement has %2").arg(params.size()).arg(places));
  for (int k = 0; k < static_cast<int>(params.size()); ++k) Bind(*d->st, k, params[static_cast<size_t>(k)]);
  for (int k = 0; k < d->st->columnCount(); ++k) names_ << d->st->columnName(k);
  Fetch();  // runs the query
}

TScriptDataSet::~TScriptDataSet() {
  try {
    Close();
  } catch (...) {  // the transaction rolls back with its destructor
  }
}

bool TScriptDataSet::IsOpen() const { return d->st != nullptr; }

void TScriptDataSet::Fetch() {
  current_ = d->calls ? d->calls->fetch(*d->st) : d->st->fetch();
  if (!current_) Close();
}

void TScriptDataSet::Next() {
  if (current_) Fetch();
}

bool TScriptDataSet::Step() {
  if (stepped_)
    Next();
  else
    stepped_ = true;
  return current_;
}

void TScriptDataSet::Close() {
  current_ = false;
  if (!d->st) return;
  d->st.reset();
  if (d->tr.isActive()) d->tr.commit();
}

const QString& TScriptDataSet::FieldName(int index) const {
  if (index < 0 || index >= names_.size())
    throw vix::Exception(QStringLiteral("DataSet: field index %1 out of range").arg(index));
  return names_[index];
}

int TScriptDataSet::FieldIndex(const QString& name) const {
  for (int k = 0; k < names_.size(); ++k)
    if (names_[k].compare(name, Qt::CaseInsensitive) == 0) return k;
  return -1;
}

void TScriptDataSet::CheckRow(int index) const {
  FieldName(index);
  if (!current_) throw vix::Exception(QStringLiteral("DataSet: no current row"));
}

TScriptDBValue TScriptDataSet::Value(int index) const {
  CheckRow(index);
  const vix::fb::Statement& st = *d->st;
  TScriptDBValue v;
  if (st.isNull(index)) return v;
  switch (st.columnType(index)) {
    case SqlType::SmallInt:
    case SqlType::Integer:
    case SqlType::BigInt:
      v.kind = TScriptDBValue::Kind::Integer;
      v.i = st.asInt64(index);
      break;
    case SqlType::Float:
    case SqlType::Double:
    case SqlType::Numeric:
    case SqlType::Time:
    case SqlType::Timestamp:
      v.kind = TScriptDBValue::Kind::Float;
      v.f = st.asDouble(index);
      break;
    case SqlType::Date:
      v.kind = TScriptDBValue::Kind::Float;
      v.f = st.asDate(index);
      break;
    case SqlType::Boolean:
      v.kind = TScriptDBValue::Kind::Boolean;
      v.b = st.asBool(index);
      break;
    case SqlType::TextBlob:
      v.kind = TScriptDBValue::Kind::String;
      v.s = QString::fromUtf8(st.asBlob(index));
      break;
    default:
      v.kind = TScriptDBValue::Kind::String;
      v.s = st.asText(index);
      break;
  }
  return v;
}

QString TScriptDataSet::AsString(int index) const {
  const TScriptDBValue v = Value(index);
  switch (v.kind) {
    case TScriptDBValue::Kind::Null:
      return {};
    case TScriptDBValue::Kind::Integer:
      return QString::number(v.i);
    case TScriptDBValue::Kind::Float:
      switch (d->st->columnType(index)) {
        case SqlType::Date:
          return vix::lib::FormatDateTime(QStringLiteral("dd.mm.yyyy"), v.f);
        case SqlType::Timestamp:
          return vix::lib::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), v.f);
        case SqlType::Time:
          return vix::lib::FormatDateTime(QStringLiteral("hh:nn:ss"), v.f);
        default:
          return vix::lib::FloatToStr(v.f);
      }
    case TScriptDBValue::Kind::Boolean:
      return v.b ? QStringLiteral("True") : QStringLiteral("False");
    case TScriptDBValue::Kind::String:
      return v.s;
  }
  return {};
}

}  // namespace vix::rep
