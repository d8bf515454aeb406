#include "rep/scriptdb.h"

#include <cmath>
#include <vector>

#include "fb/cancellable.h"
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

// The words, quoted identifiers, numbers and marks of a statement, without its string
// literals (also q'<...>' ones) and comments. Words in upper case.
struct SqlToken {
  enum class Kind { Word, Quoted, Number, Mark };
  Kind kind;
  QString text;
};

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

QChar ClosingOf(QChar open) {
  switch (open.unicode()) {
    case '(':
      return QLatin1Char(')');
    case '[':
      return QLatin1Char(']');
    case '{':
      return QLatin1Char('}');
    case '<':
      return QLatin1Char('>');
    default:
      return open;
  }
}

std::vector<SqlToken> SqlTokens(const QString& sql) {
  std::vector<SqlToken> out;
  const qsizetype n = sql.size();
  qsizetype i = 0;
  // The position after the quote at `from` that `quote` ends (a doubled one is inside).
  const auto endOfQuoted = [&](qsizetype from, QChar quote) {
    qsizetype k = from + 1;
    while (k < n) {
      if (sql[k] == quote) {
        if (k + 1 < n && sql[k + 1] == quote) {
          k += 2;
          continue;
        }
        return k + 1;
      }
      ++k;
    }
    return n;
  };
  while (i < n) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
      while (i < n && sql[i] != QLatin1Char('\n')) ++i;
    } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
      const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
      i = end < 0 ? n : end + 2;
    } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && i + 2 < n && sql[i + 1] == QLatin1Char('\'') &&
               (i == 0 || !IsWordChar(sql[i - 1]))) {
      const QChar close = ClosingOf(sql[i + 2]);
      qsizetype k = i + 3;
      while (k + 1 < n && !(sql[k] == close && sql[k + 1] == QLatin1Char('\''))) ++k;
      i = k + 1 < n ? k + 2 : n;
    } else if (c == QLatin1Char('\'')) {
      i = endOfQuoted(i, c);
    } else if (c == QLatin1Char('"')) {
      const qsizetype end = endOfQuoted(i, c);
      out.push_back(
          {SqlToken::Kind::Quoted, sql.mid(i + 1, end - i - 2).replace(QLatin1String("\"\""), QLatin1String("\""))});
      i = end;
    } else if (IsWordChar(c)) {
      qsizetype k = i;
      while (k < n && (IsWordChar(sql[k]) || (c.isDigit() && sql[k] == QLatin1Char('.')))) ++k;
      out.push_back({c.isDigit() ? SqlToken::Kind::Number : SqlToken::Kind::Word, sql.mid(i, k - i).toUpper()});
      i = k;
    } else {
      out.push_back({SqlToken::Kind::Mark, QString(c)});
      ++i;
    }
  }
  return out;
}

// True for a statement that changes the attachment's state although a read-only
// transaction runs it: a sequence advanced (GEN_ID with another step than 0, NEXT VALUE
// FOR), a context variable set (RDB$SET_CONTEXT), or SQL run from inside (EXECUTE BLOCK,
// EXECUTE STATEMENT, whose text no check sees). String literals and comments do not count.
bool ChangesState(const QString& sql) {
  const std::vector<SqlToken> t = SqlTokens(sql);
  const auto is = [&](size_t k, SqlToken::Kind kind, QStringView text) {
    return k < t.size() && t[k].kind == kind && t[k].text == text;
  };
  const auto function = [&](size_t k, QStringView name) {
    return (is(k, SqlToken::Kind::Word, name) || is(k, SqlToken::Kind::Quoted, name)) &&
           is(k + 1, SqlToken::Kind::Mark, u"(");
  };
  for (size_t k = 0; k < t.size(); ++k) {
    if (is(k, SqlToken::Kind::Word, u"EXECUTE") || function(k, u"RDB$SET_CONTEXT")) return true;
    if (is(k, SqlToken::Kind::Word, u"NEXT") && is(k + 1, SqlToken::Kind::Word, u"VALUE") &&
        is(k + 2, SqlToken::Kind::Word, u"FOR"))
      return true;
    if (function(k, u"GEN_ID")) {
      // The step: what follows the first comma at the call's own depth, up to its ")".
      int depth = 0;
      std::vector<const SqlToken*> step;
      bool afterComma = false;
      for (size_t j = k + 1; j < t.size(); ++j) {
        if (is(j, SqlToken::Kind::Mark, u"(")) ++depth;
        if (is(j, SqlToken::Kind::Mark, u")") && --depth == 0) break;
        if (depth == 1 && is(j, SqlToken::Kind::Mark, u",")) {
          afterComma = true;
          continue;
        }
        if (afterComma) step.push_back(&t[j]);
      }
      bool zero = step.size() == 1 && step[0]->kind == SqlToken::Kind::Number;
      if (zero)
        for (QChar ch : step[0]->text) zero = zero && (ch == QLatin1Char('0') || ch == QLatin1Char('.'));
      if (!zero) return true;
    }
  }
  return false;
}

}  // namespace

TScriptDataSet::TScriptDataSet(vix::fb::Attachment& att, const QString& sql, const std::vector<TScriptDBValue>& params,
                               std::shared_ptr<vix::fb::CancellableCalls> calls)
    : d(std::make_unique<Impl>(att, std::move(calls))) {
  if (ChangesState(sql)) throw vix::Exception(ScriptDBReadOnlyText());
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
