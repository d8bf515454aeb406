/*
 * Carries values between business objects and Firebird statements in both directions, and turns a
 * statement into the text that error messages quote. On the way out, ParamFields resolves
 * parameter names once and BindProperties converts by the property's declared type, while
 * BindFilterParams goes by the variant's type. On the way in, FieldColumns resolves the columns
 * and FillProperties calls the loading setters; TIntRowFiller does the same from integers copied
 * out of the row beforehand. The resolved lists are matched by index, so they must come from the
 * same statement and class record they are later used with. ErrorContext reads the values back
 * from the statement, so it shows what binding has put there.
 */
#include "opf/firebird/fbbind.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <exception>

#include "fb/statement.h"
#include "lib/errors.h"
#include "lib/format.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/filter.h"
#include "opf/firebird/storedrow.h"
#include "opf/persistentbo.h"

namespace vix::opf {

namespace {

// NaN equals neither value, so it does not count as empty and goes on to checkedDate, which
// refuses it.
bool isEmptyDate(double v) { return v == 0 || v == NoDate; }

// A date value the server cannot take (NaN, infinite, a day beyond TIntDate) is refused
// before it is converted, naming the value and the parameter.
double checkedDate(const fb::Statement& st, int i, double v) {
  if (!lib::IsValidDateTime(v)) {
    // The shortest form that reads back as the same double is printed, so the message identifies
    // the exact value refused.
    throw lib::EConvertError(QStringLiteral("'%1' is not a valid date and time (parameter %2)")
                                 .arg(QString::number(v, 'g', QLocale::FloatingPointShortest), st.paramName(i)));
  }
  return v;
}

// PropInfo is null when the column map names a property the class does not have; raising here
// spares the callers a null check before they use the reference.
const TPropInfo& propOf(const TBaseBO& bo, const TOPFBOFieldInfoRec& field) {
  if (!field.PropInfo)
    throw EOPFError(QStringLiteral("Objekti \"%1\" välja \"%2\" ei ole olemas!").arg(bo.ClassName(), field.Property));
  return *field.PropInfo;
}

// Matches anywhere in the name and in either case, so a parameter such as OldPassword is masked as
// well as PASSWORD.
bool speaksOfPassword(const QString& name) {
  return name.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive) ||
         name.contains(QLatin1String("PASW"), Qt::CaseInsensitive) ||
         name.contains(QLatin1String("PAROOL"), Qt::CaseInsensitive);
}

// The format follows the SQL type of the parameter, not the kind of value bound to it: an integer
// 5 bound to a numeric parameter goes through asDouble and "%f", while the same 5 in a VARCHAR
// parameter goes through asText and shows as "5".
QString valueText(const fb::Statement& st, int i) {
  using fb::SqlType;
  using Kind = fb::ParamValue::Kind;
  const fb::ParamValue& v = st.paramValue(i);
  // A text the statement refused is shown as it was given (it was never bound).
  if (v.kind == Kind::Null) return v.bytes.isEmpty() ? QStringLiteral("NULL") : QString::fromUtf8(v.bytes);
  // Currency is held as a scaled integer with four decimals, so a raw 12500 becomes 1.25. The
  // default case covers the kinds that keep their value in the integer member.
  auto asDouble = [&]() -> double {
    switch (v.kind) {
      case Kind::Double:
      case Kind::Time:
      case Kind::Timestamp:
        return v.d;
      case Kind::Currency:
        return static_cast<double>(v.i) / Currency::Scale;
      case Kind::Text:
        // A text that is not a number gives 0 here, without an error.
        return v.bytes.toDouble();
      default:
        return static_cast<double>(v.i);
    }
  };
  auto asText = [&]() -> QString {
    switch (v.kind) {
      case Kind::Text:
        return QString::fromUtf8(v.bytes);
      case Kind::Bool:
        return v.i ? QStringLiteral("T") : QStringLiteral("F");
      case Kind::Double:
      case Kind::Time:
      case Kind::Timestamp:
        return lib::FloatToStr(v.d);
      case Kind::Currency:
        return lib::CurrToStr(Currency::fromRaw(v.i));
      case Kind::Blob:
        return QStringLiteral("uftBlob");
      default:
        return QString::number(v.i);
    }
  };
  switch (st.paramSqlType(i)) {
    case SqlType::Numeric:
    case SqlType::Float:
    case SqlType::Double:
      return lib::Format(QStringLiteral("%f"), asDouble());
    case SqlType::Char:
    case SqlType::VarChar:
      return asText();
    case SqlType::SmallInt:
    case SqlType::Integer:
    case SqlType::BigInt:
      // A text bound to an integer parameter is shown unchanged, since converting it would hide
      // what was really given.
      return v.kind == Kind::Text ? asText() : QString::number(static_cast<qint64>(asDouble()));
    case SqlType::Timestamp:
      return lib::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), asDouble());
    case SqlType::Date:
      // A value of kind Date holds a whole day number in the integer member; other kinds reach the
      // date format through asDouble.
      return v.kind == Kind::Date ? lib::FormatIntDate(QStringLiteral("dd.mm.yyyy"), static_cast<TIntDate>(v.i))
                                  : lib::FormatDateTime(QStringLiteral("dd.mm.yyyy"), asDouble());
    case SqlType::Time:
      return lib::FormatDateTime(QStringLiteral("hh:nn"), asDouble());
    case SqlType::TextBlob:
    case SqlType::Blob:
      return QStringLiteral("uftBlob");
    case SqlType::Boolean:
      return asText();
    default:
      return QStringLiteral("uftUnKnown");
  }
}

}  // namespace

void RaisePropTypeError(const TBaseBO& bo, const TPropInfo& prop) {
  // The marker %2 occurs twice and both places get the property name. The arg call with several
  // arguments fills all markers in one pass, so a percent sign inside a name is not expanded
  // again.
  throw EOPFError(QStringLiteral("Objekti \"%1\" välja \"%2\" lugemisel tundmatu andmetüüp!\r\n(%2: %3 [%4])")
                      .arg(bo.ClassName(), prop.Name, prop.TypeName, TypeKindName(prop.Type)));
}

std::vector<TOPFBOFieldInfo> ParamFields(const fb::Statement& st, const TOPFBOInfoRec& info) {
  std::vector<TOPFBOFieldInfo> out;
  out.reserve(st.paramCount());
  // Unmapped names keep their nullptr entry, so that position i still belongs to parameter i; the
  // error for them is raised at binding.
  for (int i = 0; i < st.paramCount(); ++i) out.push_back(FindFieldInfo(info, st.paramName(i)));
  return out;
}

namespace {

// Binds parameter `i` from the property `field` names (see BindProperties).
void BindProperty(fb::Statement& st, int i, TOPFBOFieldInfo field, TBasePersistentBO& bo) {
  if (!field)
    throw EOPFError(QStringLiteral("Objekti \"%1\" parameeter \"%2\" ei ole kaardistatud väli!")
                        .arg(bo.ClassName(), st.paramName(i)));
  const TPropInfo& prop = propOf(bo, *field);
  // The property is read once here and every case below converts this one variant.
  const TVariant v = prop.Get(bo);
  switch (prop.Type) {
    case TPropType::Integer:
      st.setInt(i, v.ToInt32());
      break;
    case TPropType::Int64:
      st.setInt64(i, v.ToInt64());
      break;
    case TPropType::IntDate: {
      const auto d = v.ToInt32();
      if (d == 0 || d == NoDate)
        st.setNull(i);
      else
        st.setInt(i, d);
      break;
    }
    case TPropType::Boolean:
      st.setText(i, v.ToBool() ? QStringLiteral("T") : QStringLiteral("F"));
      break;
    case TPropType::Enum: {
      const int ordinal = v.ToInt32();
      // An ordinal without a member name, or a property without enumeration data, is raised as an
      // error rather than written as an empty text.
      const QString member = prop.Enum ? prop.Enum->NameOf(ordinal) : QString();
      if (member.isEmpty()) RaisePropTypeError(bo, prop);
      st.setText(i, member);
      break;
    }
    case TPropType::Float:
      st.setDouble(i, v.ToDouble());
      break;
    case TPropType::DateTime:
    case TPropType::Date:
    case TPropType::Time: {
      const double d = v.ToDouble();
      // Emptiness is tested first, so that the two empty values become NULL and checkedDate judges
      // just the remaining ones.
      if (isEmptyDate(d))
        st.setNull(i);
      else
        st.setTimestamp(i, checkedDate(st, i, d));
      break;
    }
    case TPropType::Currency:
      st.setCurrency(i, v.ToCurrency());
      break;
    case TPropType::String: {
      const QString s = v.IsEmptyOrNull() ? QString() : v.ToString();
      if (s.isEmpty())
        st.setNull(i);
      else
        st.setText(i, s);
      break;
    }
    case TPropType::Stream: {
      const QByteArray b = v.ToBytes();
      if (b.isEmpty())
        st.setNull(i);
      else
        st.setBlob(i, b);
      break;
    }
    case TPropType::BO: {
      // The cast separates three cases: a persistent object binds its ID, an object of another
      // kind is an error because it has no ID to store, and no object at all binds NULL.
      const auto ref = std::dynamic_pointer_cast<TBasePersistentBO>(v.ToBO());
      if (ref)
        st.setInt(i, ref->GetID());
      else if (v.ToBO())
        RaisePropTypeError(bo, prop);
      else
        st.setNull(i);
      break;
    }
  }
}

}  // namespace

void BindProperties(fb::Statement& st, const std::vector<TOPFBOFieldInfo>& fields, TBasePersistentBO& bo) {
  // A value that cannot be bound does not stop the others: the error's context lists every
  // value the statement was given. The first failure passes on.
  std::exception_ptr failure;
  for (int i = 0; i < st.paramCount(); ++i) {
    try {
      // A list shorter than the parameter count yields nullptr, which BindProperty reports as an
      // unmapped parameter instead of reading past the end.
      BindProperty(st, i, static_cast<size_t>(i) < fields.size() ? fields[i] : nullptr, bo);
    } catch (...) {
      // Later failures are dropped: with parameters 2 and 5 failing, the caller sees the error of
      // parameter 2.
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

// Unlike BindProperties, this stops at the first failure, so the parameters after it are not
// bound.
void BindFilterParams(fb::Statement& st, const TFilterSQLParams& params) {
  for (int i = 0; i < st.paramCount(); ++i) {
    const QString& name = st.paramName(i);
    const TVariant v = params.Value(name);
    switch (v.BaseType()) {
      case varEmpty:
      case varNull:
        st.setNull(i);
        break;
      case varSmallint:
      case varShortInt:
      case varByte:
      case varInteger:
      case varWord:
        st.setInt(i, v.ToInt32());
        break;
      case varLongWord:
      case varInt64:
        st.setInt64(i, v.ToInt64());
        break;
      case varUInt64:
        st.setInt64(i, static_cast<std::int64_t>(v.ToUInt64()));
        break;
      case varSingle:
      case varDouble:
        st.setDouble(i, v.ToDouble());
        break;
      case varCurrency:
        st.setCurrency(i, v.ToCurrency());
        break;
      case varDate: {
        // The server describes the parameter by the column it meets: a time-stamp column
        // takes the moment, a day column (DOM_INTDATE) its day number.
        const double d = checkedDate(st, i, v.ToDouble());
        // The day number is the floor of the moment: 45000.75 binds as 45000. The check above has
        // to come first, because converting NaN or an out-of-range double to an integer is
        // undefined in C++.
        if (st.paramSqlType(i) == fb::SqlType::Timestamp)
          st.setTimestamp(i, d);
        else
          st.setInt(i, static_cast<std::int32_t>(std::floor(d)));
        break;
      }
      case varOleStr:
      case varStrArg:
      case varString:
      case varUString:
        st.setText(i, v.ToString());
        break;
      case varBoolean:
        st.setText(i, v.ToBool() ? QStringLiteral("T") : QStringLiteral("F"));
        break;
      case varUnknown: {
        auto bo = std::dynamic_pointer_cast<TBasePersistentBO>(v.ToBO());
        // An array is bound as NULL even when an object can be had from it, since one parameter
        // holds one ID.
        if (bo && !v.IsArray())
          st.setInt(i, bo->GetID());
        else
          st.setNull(i);
        break;
      }
      default:
        throw vix::Exception(QStringLiteral("Unknown variant \"%1\": %2").arg(name).arg(v.VarType()));
    }
  }
}

std::vector<int> FieldColumns(const fb::Statement& st, const TOPFBOInfoRec& info) {
  std::vector<int> out;
  out.reserve(info.Fields.size());
  // Missing columns stay in the list as -1, which keeps entry k in step with info.Fields[k].
  for (const TOPFBOFieldInfoRec& f : info.Fields) out.push_back(st.columnIndex(f.Column));
  return out;
}

void FillProperties(const fb::Statement& row, const std::vector<int>& columns, TBasePersistentBO& bo,
                    const TOPFBOInfoRec& info, IOPFBOManagerService& service) {
  for (size_t k = 0; k < info.Fields.size(); ++k) {
    const int c = k < columns.size() ? columns[k] : -1;
    // This test precedes propOf, so a field with no matching property raises an error only when
    // the row really holds a value for it.
    if (c < 0 || row.isNull(c)) continue;
    const TPropInfo& prop = propOf(bo, info.Fields[k]);
    if (!prop.Load) RaisePropTypeError(bo, prop);
    switch (prop.Type) {
      case TPropType::Integer:
      case TPropType::IntDate:
        prop.Load(bo, TVariant(row.asInt(c)));
        break;
      case TPropType::Int64:
        prop.Load(bo, TVariant(static_cast<std::int64_t>(row.asInt64(c))));
        break;
      case TPropType::Boolean:
        prop.Load(bo, TVariant(row.asBool(c)));
        break;
      case TPropType::Enum:
        // CHAR columns are padded with blanks by the server, and the padding must not become part
        // of the member name.
        prop.Load(bo, TVariant(row.asText(c).trimmed()));
        break;
      case TPropType::Float:
        prop.Load(bo, TVariant(row.asDouble(c)));
        break;
      case TPropType::DateTime:
      case TPropType::Date:
      case TPropType::Time:
        // OfDate marks the variant as a date, where the plain constructor would make it an
        // ordinary double.
        prop.Load(bo, TVariant::OfDate(row.asTimestamp(c)));
        break;
      case TPropType::Currency:
        prop.Load(bo, TVariant(row.asCurrency(c)));
        break;
      case TPropType::String:
        prop.Load(bo, TVariant(row.asText(c)));
        break;
      case TPropType::Stream:
        prop.Load(bo, TVariant::OfBytes(row.asBlob(c)));
        break;
      case TPropType::BO: {
        const TBOID id = row.asInt(c);
        // Leaves just the switch; the loop goes on with the next field.
        if (id == 0) break;
        IPersistentBO ref;
        service.GetPersistentBO(prop.RefClassGUID, id, ref);
        // When the service answers with no object, the property keeps the value it had.
        if (ref) prop.Load(bo, TVariant(std::static_pointer_cast<TBaseBO>(ref)));
        break;
      }
    }
  }
  // Recorded after the loop, so an object whose filling failed midway does not get a read record
  // from this row.
  if (service.ChecksStoredRows()) bo.SetReadRow(ReadRowOf(row, columns));
}

void FillUnloaded(const fb::Statement& row, const std::vector<int>& columns, TBasePersistentBO& bo,
                  const TOPFBOInfoRec& info, IOPFBOManagerService& service) {
  // Objects in other states may hold the user's changes, which the row must not overwrite.
  if (bo.GetState() != boID) return;
  try {
    FillProperties(row, columns, bo, info, service);
  } catch (...) {
    bo.Refresh();  // back to boID with nothing half-filled
    throw;
  }
  // Marked only after the whole row is in; before that, a failure has to find the object still
  // revertible by Refresh.
  bo.SetLoaded();
}

// The width is limited to 32 because Read reports NULLs in a 32-bit mask, one bit per column. The
// filler keeps pointers into info.Fields and a reference to the service, so both must outlive it
// and the Fields vector must not be changed meanwhile.
TIntRowFiller::TIntRowFiller(const fb::Statement& st, int first, int width, const TOPFBOInfoRec& info,
                             IOPFBOManagerService& service)
    : width_(std::clamp(width, 0, 32)), service_(service) {
  for (const TOPFBOFieldInfoRec& f : info.Fields) {
    // Columns are counted from the start of the group: with first 3 and width 2, row column 4
    // becomes 1, while column 2 becomes -1 and is left out, as is a column the row lacks.
    const int c = st.columnIndex(f.Column) - first;
    if (c < 0 || c >= width_) continue;
    Field field{&f, c, nullptr, static_cast<int>(&f - info.Fields.data())};
    // A field without a property is accepted here; propOf raises its error in FillUnloaded once a
    // row has a value for it.
    if (f.PropInfo) {
      switch (f.PropInfo->Type) {
        case TPropType::Integer:
        case TPropType::IntDate:
          break;
        case TPropType::BO:
          if (const TOPFBOInfo ref = service.GetInfo(f.PropInfo->RefClassGUID)) field.refInfo = ref;
          break;
        default:
          throw EOPFError(QStringLiteral("Välja \"%1\" ei saa täita täisarvust").arg(f.Property));
      }
    }
    fields_.push_back(field);
  }
}

// The array must have room for Width() integers. A group of three columns holding 7, NULL and 0
// gives the values 7, 0, 0 and the answer 2 (bit 1), which is how a NULL stays distinct from a
// stored 0.
std::uint32_t TIntRowFiller::Read(const fb::Statement& row, int at, std::int32_t* values) const {
  std::uint32_t nulls = 0;
  for (int c = 0; c < width_; ++c) {
    const bool null = row.isNull(at + c);
    values[c] = null ? 0 : row.asInt(at + c);
    if (null) nulls |= 1u << c;
  }
  return nulls;
}

// Takes the values and mask of one Read call; the statement itself is no longer needed.
void TIntRowFiller::FillUnloaded(const std::int32_t* values, std::uint32_t nulls, TBasePersistentBO& bo) const {
  if (bo.GetState() != boID) return;
  try {
    for (const Field& f : fields_) {
      if (nulls & (1u << f.column)) continue;
      const TPropInfo& prop = propOf(bo, *f.info);
      if (!prop.Load) RaisePropTypeError(bo, prop);
      const std::int32_t v = values[f.column];
      if (prop.Type != TPropType::BO) {
        prop.Load(bo, TVariant(v));
        continue;
      }
      if (v == 0) continue;
      IPersistentBO ref;
      // With the class record found in the constructor, the lookup by GUID is spared for each row;
      // without one, the service is asked by GUID.
      if (f.refInfo)
        service_.GetBOByInfo(*f.refInfo, v, ref);
      else
        service_.GetPersistentBO(prop.RefClassGUID, v, ref);
      if (ref) prop.Load(bo, TVariant(std::static_pointer_cast<TBaseBO>(ref)));
    }
  } catch (...) {
    // Returns the object to its unloaded state, so that a later attempt starts afresh.
    bo.Refresh();
    throw;
  }
  if (service_.ChecksStoredRows()) {
    // the integers hash as the columns they came from would (fb::Statement::columnHash)
    TReadRow read;
    // This loop runs over the NULL fields too, which the loop above skipped, because the read
    // record covers them as well.
    for (const Field& f : fields_) {
      // Fields from position 64 onward get no entry in the read record.
      if (f.k >= 64) continue;
      const bool null = (nulls & (1u << f.column)) != 0;
      // A NULL is hashed as NULL, not as the 0 that Read put in its place.
      read.Add(f.k, null ? fb::Statement::kNullHash : fb::Statement::intHash(values[f.column]));
    }
    bo.SetReadRow(read);
  }
  bo.SetLoaded();
}

// Line ends are made uniform: a carriage return already there is removed before "\r\n" is added,
// so it is not doubled. "A\nB" becomes "A\r\nB\r\n\r\n", the last pair being the blank line before
// the parameters.
QString ErrorContextOfText(const QString& sql) {
  QString out;
  for (const QString& line : sql.split(u'\n')) {
    QString l = line;
    if (l.endsWith(u'\r')) l.chop(1);
    out += l + QStringLiteral("\r\n");
  }
  return out + QStringLiteral("\r\n");
}

QString ErrorContext(const fb::Statement& st) {
  QString out = ErrorContextOfText(st.sql());
  for (int i = 0; i < st.paramCount(); ++i) {
    const QString& name = st.paramName(i);
    // The name is tested before valueText is called, so a masked value is not even formatted.
    out += name + QStringLiteral(" = ") + (speaksOfPassword(name) ? QStringLiteral("***") : valueText(st, i)) +
           QStringLiteral("\r\n");
  }
  return out;
}

// The exception is altered in place, so a handler that caught it by reference can rethrow it with
// its type kept.
void AddErrorContext(vix::Exception& e, const QString& separator, const fb::Statement& st) {
  e.setMessage(e.message() + separator + ErrorContext(st));
}

}  // namespace vix::opf
